#pragma once

// The data-less grid of the program's cell tables. It holds no cell data:
// the screen keeps its rows as objects derived from TZubVirtualGridLine in the
// grid's owning list Linii (grid row r shows Linii[r - 1]) and answers the
// grid's events with typed values. Columns are described once (type, width,
// two levels of group captions, ten styles) and the geometry is rebuilt at the
// end of every batch of changes.

#include "foundation/grid/ZubGridHover.h"
#include "foundation/grid/ZubGridMerge.h"
#include "foundation/grid/ZubGridStiluri.h"
#include "foundation/grid/ZubGrids.h"
#include "foundation/grid/ZubVGridEditorLogica.h"
#include "foundation/text/ZubValoareDate.h"

#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace glebar {

class TZubVirtualGrid;
class TZubVirtualGridList;
class TZubVGridEditorForm;

// Cell images of a grid; the grid forgets the list when it is destroyed.
class TZubListaImagini : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    QList<QPixmap> Imagini;
    int Count() const { return int(Imagini.size()); }
};

// Base of every row class of the screens.
class TZubVirtualGridLine
{
public:
    explicit TZubVirtualGridLine(TZubVirtualGridList &lista) : Lista(&lista) {}
    virtual ~TZubVirtualGridLine() = default;

    TZubVirtualGridList *Lista;
    int Stil() const { return stil_; }
    // 1 to 10, else "Stil trebuie sa fie de la 1 la 10" and the style stays.
    void SetStil(int stil);
    TColor CuloareFundal = clNone;
    TColor CuloareText = clNone;
    std::uint8_t Format = 0;
    std::uint8_t Inaltime = 0; // 0: the default row height (24)

private:
    int stil_ = 1;
};

// The grid's owning list of row objects.
class TZubVirtualGridList
{
public:
    explicit TZubVirtualGridList(TZubVirtualGrid *grid) : grid_(grid) {}
    TZubVirtualGrid *Grid() const { return grid_; }

    int Count() const { return int(linii_.size()); }
    bool IsEmpty() const { return linii_.empty(); }
    TZubVirtualGridLine *GetItem(int index) const;
    TZubVirtualGridLine *operator[](int index) const { return GetItem(index); }
    int IndexOf(const TZubVirtualGridLine *linie) const;

    // Appends inside its own batch (outside a batch every addition rebuilds).
    TZubVirtualGridLine *Add(std::unique_ptr<TZubVirtualGridLine> linie);
    template <class T> T *Add(std::unique_ptr<T> linie)
    {
        T *p = linie.get();
        Add(std::unique_ptr<TZubVirtualGridLine>(std::move(linie)));
        return p;
    }
    // Frees every row inside its own batch.
    void Clear();
    // These do not rebuild: the screen wraps them in a batch.
    void Delete(int index);
    void Remove(TZubVirtualGridLine *linie);
    // Grows whenever rows are freed: an edit that started before knows its row is gone.
    quint64 Generatie() const { return generatie_; }

private:
    TZubVirtualGrid *grid_;
    std::vector<std::unique_ptr<TZubVirtualGridLine>> linii_;
    quint64 generatie_ = 0;
};

// Event types. Obj is the row object, Coloana the column's index from 0.
using TZubCitesteValoareGrid = std::function<void(TZubVirtualGridLine *Obj, int Coloana, TZubValoareDate &V)>;
using TZubStabilesteValoareGrid =
    std::function<void(TZubVirtualGridLine *Obj, int Coloana, TZubValoareDate &V)>;
// Checks an edited value before the editor closes; raising refuses it with the
// exception's message and keeps the editor open.
using TZubVerificaValoareGrid =
    std::function<void(TZubVirtualGridLine *Obj, int Coloana, const TZubValoareDate &V)>;
using TZubVGridPotEdita = std::function<void(TZubVirtualGridLine *Obj, int Coloana, bool &PotEdita)>;
using TZubVGridFormatCell =
    std::function<void(TZubVirtualGridLine *Obj, int Coloana, TColor &BkColor, TZubFont &Font)>;
using TZubGenText =
    std::function<void(TZubVirtualGridLine *Obj, const TZubValoareDate &V, int Coloana, QString &Text)>;
using TZubIndexImagine = std::function<void(TZubVirtualGridLine *Obj, int Coloana, int &IndexImagine)>;
using TZubPreiaVarianteTextPentruEditor =
    std::function<void(TZubVirtualGridLine *Obj, int Coloana, TListaLiniiDeDateFiltrareCautareLink &Texte,
                       QString &MesajDacaNuGasescNimic)>;
using TZubGetMergeID = std::function<void(TZubVirtualGridLine *Obj, int Coloana, QString &MergeID)>;
using TZubCitesteText = std::function<void(TZubVirtualGridLine *Obj, QString &CellText)>;
using TZubApeleazaEditor = std::function<void(TZubVirtualGridLine *Obj, bool &FolosesteEditorStandard)>;

class TZubVirtualGridColumns;

class TZubVirtualGridColumn
{
public:
    explicit TZubVirtualGridColumn(TZubVirtualGridColumns *coloane);

    int Index() const;
    // "[i] name", or "[i] <fara nume>".
    QString DisplayName() const;
    // Copies every property and event (not the layout state).
    void Assign(const TZubVirtualGridColumn &alta);

    TZubTipDeDateColoana TipDeDate() const { return tip_; }
    const QString &NumeColoana() const { return nume_; }
    const QString &Umbrela1() const { return umbrela1_; }
    const QString &Umbrela2() const { return umbrela2_; }
    TColor CuloareHeader() const { return culoareHeader_; }
    TZubAliniere AliniereTextInHeader() const { return aliniereHeader_; }
    const TZubFont &FontUmbrela1() const { return fontUmbrela1_; }
    const TZubFont &FontUmbrela2() const { return fontUmbrela2_; }
    TColor CuloareUmbrela1() const { return culoareUmbrela1_; }
    TColor CuloareUmbrela2() const { return culoareUmbrela2_; }
    int Width() const { return width_; }
    const TZubCitesteText &OnGetText() const { return onGetText_; }

    void SetTipDeDate(TZubTipDeDateColoana tip);
    void SetNumeColoana(const QString &nume);
    void SetUmbrela1(const QString &text);
    void SetUmbrela2(const QString &text);
    void SetCuloareUmbrela2(TColor c);
    // Takes effect at once, also after the column was laid out.
    void SetWidth(int w);
    void SetOnGetText(TZubCitesteText ev);

    // Styles 1..10; any other number raises "Sunt definite stiluri de la 1 la 10".
    TZubCuloriColoana &GetStil(int numar);
    const TZubStiluriColoana &Stiluri() const { return stiluri_; }

    TZubIndexImagine OnGetImageIndex;
    TZubApeleazaEditor OnApeleazaEditor;
    bool AllowMultiLineGridPrint = false;
    // The characters a text typed into the column may have (0: no limit);
    // every typed text must also fit code page 1250 (VerificaTextDeStocat).
    int LungimeMaxima = 0;

    // The text of the column's cell for a data row object.
    QString TextCelula(TZubVirtualGridLine *obj) const;
    void InvalidateGrid() const;

    // Layout state kept by the grid.
    bool Asezata = false;
    int WidthInregistrat = 0;
    int LatimeAfisataInregistrata = 0;

private:
    TZubVirtualGrid *Grid() const;

    TZubVirtualGridColumns *coloane_;
    TZubTipDeDateColoana tip_ = atString;
    QString nume_, umbrela1_, umbrela2_;
    TColor culoareHeader_ = RGB(207, 216, 247);
    TZubAliniere aliniereHeader_ = taCenter;
    TZubFont fontUmbrela1_{QStringLiteral("Arial"), 8, 238, clNavy};
    TZubFont fontUmbrela2_{QStringLiteral("Arial"), 8, 238, clNavy};
    TColor culoareUmbrela1_ = clNone;
    TColor culoareUmbrela2_ = clNone;
    TZubStiluriColoana stiluri_;
    int width_ = 128;
    TZubCitesteText onGetText_;
};

class TZubVirtualGridColumns
{
public:
    explicit TZubVirtualGridColumns(TZubVirtualGrid *grid) : grid_(grid) {}
    TZubVirtualGrid *Grid() const { return grid_; }

    int Count() const { return int(coloane_.size()); }
    TZubVirtualGridColumn *GetItem(int index) const;
    TZubVirtualGridColumn *operator[](int index) const { return GetItem(index); }
    int IndexOf(const TZubVirtualGridColumn *c) const;

    // Adding, deleting or extracting rebuilds the grid at once and again
    // from the event loop.
    TZubVirtualGridColumn *Add();
    void Delete(int index);
    std::unique_ptr<TZubVirtualGridColumn> Extract(int index);
    void Clear();
    void Assign(const TZubVirtualGridColumns &alte);

private:
    void Schimbat();

    TZubVirtualGrid *grid_;
    std::vector<std::unique_ptr<TZubVirtualGridColumn>> coloane_;
};

class TZubVirtualGrid : public TZubCustomDrawGrid
{
    Q_OBJECT

public:
    enum TZubGridOption { goSelectezLinia = 1, goNuAfisezLiniiVerticale = 2, goNuAfisezLiniiOrizontale = 4 };
    static constexpr int InaltimeRandImplicita = 24;

    explicit TZubVirtualGrid(QWidget *parent = nullptr);
    ~TZubVirtualGrid() override;

    TZubVirtualGridColumns &Coloane() { return coloane_; }
    TZubVirtualGridList &Linii() { return linii_; }
    const TZubVirtualGridList &Linii() const { return linii_; }

    int HeaderHeight() const { return headerHeight_; }
    void SetHeaderHeight(int h);
    void SetNrColoaneFixe(int n);
    int Optiuni() const { return optiuni_; }
    void SetOptiuni(int o);
    TZubListaImagini *ListaDeImagini() const { return imagini_; }
    void SetListaDeImagini(TZubListaImagini *lista);

    TZubCitesteValoareGrid OnGetCellValue;
    TZubStabilesteValoareGrid OnSetCellValue;
    TZubVerificaValoareGrid OnVerificaValoare;
    TZubVGridPotEdita OnPotEdita;
    TZubVGridFormatCell OnFormatCell;
    TZubGenText OnCustomText;
    TZubIndexImagine OnGetImageIndex;
    TZubPreiaVarianteTextPentruEditor OnGetVarianteText;
    TZubGetMergeID OnGetMergeID;

    // The id of the choice-list line picked in the last edit, -1 when none.
    int IdVariantaAleasa = -1;
    // The text typed to open the edit being asked for (empty for Enter); set
    // before OnPotEdita and emptied when the edit ends, so that a screen that
    // edits the cell its own way starts from it too.
    QString TextTastat;
    // The row object of the current row, or none.
    TZubVirtualGridLine *LiniaCurenta() const;

    void BeginUpdate();
    // "EndUpdate fara BeginUpdate" without an open batch.
    void EndUpdate();
    int NivelActualizare() const { return batch_; }
    void Reconstruieste();

    // The value of a data cell as the screen gives it (atAuto when none).
    TZubValoareDate ValoareCelula(int col, int row);
    static bool AreValoare(const TZubValoareDate &v) { return v.Tip != atAuto && v.Tip != atAsk; }
    // The text a cell shows.
    QString TextCelula(int col, int row);
    // The width column col needs to show the text of every row on one line,
    // in the fonts the cells are drawn with.
    int LatimeContinut(int col);
    // Gives every row the height its wrapped cells (columns with
    // AllowMultiLineGridPrint) need, at least the default, and lays the grid out.
    void PotrivesteInaltimileRandurilor();
    QString IdMerge(int col, int row);
    TZubSelectieGrid BlocMerge(int col, int row);
    void InvalideazaCelulaMerge(int col, int row, const QString &motiv);

    // Opens the cell editor (the Enter and typed-key paths come here after
    // their checks).
    void EditeazaCelula(int col, int row, const QString &textInitial, TZubVirtualGridLine *obj,
                        TZubValoareDate valoare);
    // Runs the editor form (TZubVGridEditorForm::Ruleaza); tests put a script
    // here. Returns the result code.
    std::function<int(TZubVGridEditorForm &)> RulareEditor;

    // Hover: the records, and one fade step (run every 100 ms while any is left).
    const TZubListaCeluleGrid &Hover() const { return hover_; }
    void PasHover();
    bool TickActiv() const { return tick_.isActive(); }

    void InvalidateGrid(const QString &motiv) override;
    void InvalidateCol(int col) override;
    void InvalidateRow(int row) override;
    void MoveCurrent(int col, int row, bool mutaAncora, bool arata) override;

protected:
    void DrawCell(QPainter &p, int col, int row, const QRect &rect, int stare) override;
    void InceputPictare() override;
    void SfarsitPictare() override;
    void keyPressEvent(QKeyEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void leaveEvent(QEvent *e) override;

private:
    friend class TZubVirtualGridColumn;
    friend class TZubVirtualGridColumns;

    TZubVirtualGridLine *LiniePentruRand(int row) const;
    // The fonts a data cell may be drawn with: outside and inside the selection
    // (one when both are the same).
    std::vector<QFont> FonturiCelula(int col, TZubVirtualGridLine *obj);
    QRect DreptunghiBloc(int col, int row, const QRect &rect, TZubSelectieGrid &bloc);
    void DeseneazaCelulaDate(QPainter &p, int col, int row, QRect rect, int stare);
    void DeseneazaHeader(QPainter &p, int col, const QRect &rect);
    void EroareLaPictare(const std::exception &e);
    void FaFierbinte(int col, int row);
    std::optional<TZubCoordGrid> CelulaFierbinte();
    bool TastaDeschideEditor(QKeyEvent *e);
    void PosteazaReconstruire();

    TZubVirtualGridColumns coloane_;
    TZubVirtualGridList linii_;
    int headerHeight_ = 48;
    int nrColoaneFixe_ = 1;
    int optiuni_ = 0;
    QPointer<TZubListaImagini> imagini_;
    int batch_ = 0;
    bool distrugere_ = false;
    bool reconstruirePostata_ = false;
    TZubCacheMerge merge_;
    TZubListaCeluleGrid hover_;
    QTimer tick_;
    std::optional<QPoint> mouse_;
    QSet<QString> eroriAratate_;
    std::vector<QString> eroriDeAratat_;
};

} // namespace glebar
