#pragma once

// A short rich text in a small markup language, shown by the control
// TZubParagraf: paragraphs of four kinds (<p>, <h1>, <h2>, <h3>) with
// indentation (<ind>, </ind>), bold and italic runs and links that light up
// under the cursor and report a number when clicked:
//
//     <h1>Titlu</h1><ind><p>Text <b>gros</b> si <link><42>o legatura</link></p></ind>
//
// The markup is parsed into a page model (ParseazaParagrafe), laid out into
// positioned screen words (AseazaParagrafe, with the text measured by a
// function the caller gives) and painted by the control.

#include "platform/core/Color.h"

#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace glebar {

// ---- Page model ------------------------------------------------------------------

enum TipParagraf : std::uint8_t { zpP = 0, zpH1 = 1, zpH2 = 2, zpH3 = 3 };
enum FormatCuvinte : std::uint8_t { zfBold = 1, zfItalic = 2, zfLink = 4 };

// The first link of a text gets this id + 1.
inline constexpr std::int32_t PrimulIdLink = 10000;

struct TZubCuvantEcran;

struct TZubWordList
{
    std::uint8_t Format = 0;
    QStringList Cuvinte;
    std::int64_t LinkValue = -1; // the number given in the link's markup
    std::int32_t LinkId = -1;    // -1 when the list is not a link
    // The screen words laid out from the list (owned by the screen model).
    std::vector<TZubCuvantEcran *> CuvinteEcran;
};

struct TZubPageParagraf
{
    std::uint8_t Tip = zpP;
    std::int32_t Indentare = 0;
    std::vector<std::unique_ptr<TZubWordList>> Liste;
};

using TZubPageListaParagrafe = std::vector<std::unique_ptr<TZubPageParagraf>>;

// Parses the markup. A fault raises an Exception with the position of the
// offending character (counted from 1).
TZubPageListaParagrafe ParseazaParagrafe(const QString &text);

// ---- Screen model --------------------------------------------------------------------

struct TZubCuvantEcran
{
    // Neighbours in the same link (none outside links).
    TZubCuvantEcran *Anterior = nullptr;
    TZubCuvantEcran *Urmator = nullptr;
    int Stanga = 0, Sus = 0, Dreapta = 0, Jos = 0;
    QString Text;
    std::int64_t LinkValue = -1;
    bool Hover = false;
    int Nivel = 0; // highlight 0..25

    // Edges included.
    bool Contine(int x, int y) const { return x >= Stanga && x <= Dreapta && y >= Sus && y <= Jos; }
    TZubCuvantEcran *PrimulDinLink()
    {
        TZubCuvantEcran *c = this;
        while (c->Anterior)
            c = c->Anterior;
        return c;
    }
};

struct TZubListaCuvinteEcran
{
    std::vector<TZubCuvantEcran *> Cuvinte;
    int Sus = 0, Jos = 0;
};

// The screen words of every word list with one paragraph kind and format.
struct TZubSectiuneEcran
{
    std::uint8_t Tip = zpP;
    std::uint8_t Format = 0;
    std::vector<std::unique_ptr<TZubCuvantEcran>> Cuvinte; // owning, in layout order
    std::vector<TZubListaCuvinteEcran> Linii;              // the same words grouped by line

    void Adauga(std::unique_ptr<TZubCuvantEcran> cuvant);
};

struct TListaSectiuniEcran
{
    std::vector<std::unique_ptr<TZubSectiuneEcran>> Sectiuni;
    std::vector<TZubCuvantEcran *> Animate;
    TZubCuvantEcran *LinkSubCursor = nullptr;
    int Inaltime = 0; // the laid-out height (y after the last paragraph)

    // The link word whose rectangle holds the point, or none.
    TZubCuvantEcran *LinkLa(int x, int y) const;
};

// Spacing of one paragraph kind, in pixels.
struct SpatiereParagraf
{
    int SpaceBefore = 0;
    int SpaceAfter = 0;
    int FirstLineIndent = 0;
};

// Width and height of a text in the font of the paragraph kind and format.
using MasuraText = std::function<QSize(const QString &text, std::uint8_t tip, std::uint8_t format)>;

// Lays the page model out for a control of the given width: clears the word
// lists' screen words, builds the screen model and chains the words of each
// link.
std::unique_ptr<TListaSectiuniEcran> AseazaParagrafe(TZubPageListaParagrafe &pagina, int latimeControl,
                                                     const std::array<SpatiereParagraf, 4> &spatiere,
                                                     const MasuraText &masura);

// The 26 highlight colours from the background (level 0) to the lowered
// info-tip colour (level 25).
std::array<TColor, 26> RampaEvidentiere(TColor fundal);

// One animation step of a highlight level: 2 towards 25 when hovered, towards
// 0 when not, capped.
int PasEvidentiere(int nivel, bool hover);

// ---- Styles ------------------------------------------------------------------------------

struct TZubInfoUnParagraf
{
    QFont Font;
    TColor Culoare = clWindowText;
    SpatiereParagraf Spatiere;
};

struct TZubParagrafStyle
{
    TZubParagrafStyle();
    TZubInfoUnParagraf P, H1, H2, H3;
    const TZubInfoUnParagraf &Stil(std::uint8_t tip) const;
};

// ---- The control ----------------------------------------------------------------------------

class TZubParagraf : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool AutoHeight READ AutoHeight WRITE SetAutoHeight)
    Q_PROPERTY(QString WideText READ WideText WRITE SetWideText)

public:
    explicit TZubParagraf(QWidget *parent = nullptr);
    ~TZubParagraf() override;

    // Parses the markup (a fault raises and leaves the control unchanged),
    // then keeps it, lays it out and repaints.
    void SetText(const QString &markup);
    QString Text() const { return FText; }
    // The markup as it stands (Romanian letters kept).
    QString WideText() const { return FText; }
    void SetWideText(const QString &text) { SetText(text); }

    TColor BkColor() const { return FBkColor; }
    void SetBkColor(TColor culoare);
    bool AutoHeight() const { return FAutoHeight; }
    void SetAutoHeight(bool valoare);

    TZubParagrafStyle &Stil() { return FStil; }
    const TListaSectiuniEcran *Ecran() const { return FEcran.get(); }
    const TZubPageListaParagrafe &Pagina() const { return FPagina; }
    // Lays the text out again (after a change of style).
    void Aseaza();

signals:
    void OnLink(QObject *sender, std::int64_t valoare);
    void OnResize(QObject *sender);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QFont FontPentru(std::uint8_t tip, std::uint8_t format) const;
    void ExamineazaCursor(const QPoint &p);
    // Sets the hover flag of the link words from primul on, puts them on the
    // animating list and runs the timer.
    void Anima(TZubCuvantEcran *primul, bool hover);
    void ElibereazaLink();
    void Tic();

    QString FText;
    TZubPageListaParagrafe FPagina;
    std::unique_ptr<TListaSectiuniEcran> FEcran;
    TZubParagrafStyle FStil;
    QTimer FTimer;
    std::array<TColor, 26> FRampa{};
    TColor FBkColor = clWindow;
    bool FAutoHeight = false;
    bool FInPaint = false;
    bool FInResize = false;
};

} // namespace glebar
