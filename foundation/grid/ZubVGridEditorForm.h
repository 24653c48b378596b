#pragma once

// The grid's cell editor: a borderless form over the cell (or merged block),
// modal in its own way (Ruleaza), with one editor fitting the value's type, OK
// and Cancel buttons, and for text cells an optional choice list under the
// edit, filtered by the words typed.

#include "foundation/controls/ZubEditors.h"
#include "foundation/grid/ZubVGridEditorLogica.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QMouseEvent;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace glebar {

class TPazaFerestreAcoperite;

class TZubVGridEditorForm : public QDialog
{
    Q_OBJECT

public:
    explicit TZubVGridEditorForm(QWidget *owner);
    ~TZubVGridEditorForm() override;

    TZubNumEdit *Num = nullptr;
    QLineEdit *Ed = nullptr;
    QDateEdit *Date = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QToolButton *SpeedButton2 = nullptr;
    QWidget *PnListaDeVariante = nullptr;
    QTreeWidget *VT = nullptr;
    QLabel *LbNota = nullptr;
    QLabel *LbMesaj = nullptr;
    QFrame *BvCadru = nullptr;

    int IdAles = -1;
    QString Mesaj;
    QString UltimulTextPreluat;
    TListaLiniiDeDateFiltrareCautare &Lista() { return lista_; }
    // A typed text is refused, naming this field, when code page 1250 cannot
    // hold it or it is longer than LungimeMaxima (0: no limit).
    QString NumeCamp;
    int LungimeMaxima = 0;
    // The screen's check of the value about to be returned; raising refuses
    // it: the message is shown and the form stays open.
    std::function<void(const TZubValoareDate &)> Verificare;

    // Loads the value (and the typed starting text) into the editor of its type.
    void IncarcaValoare(const TZubValoareDate &valoare, const QString &textInitial);
    // Places the form over the cell (screen rectangle), with the list when it shows.
    void Aseaza(const QRect &celulaEcran, int josDesktop);
    // The edited value, set when the form closed with OK.
    const TZubValoareDate &Valoare() const { return valoare_; }

    void AlegeEditorul(QWidget *editor);
    void AfiseazaLista();
    void Filtreaza();
    bool ListaAfisata() const { return listaAfisata_; }
    // The choice-list line of the selected row (index into Lista().Linii), or -1.
    int LiniaSelectata() const;
    QWidget *EditorActiv() const { return editorActiv_; }

    void SpeedButton1Click();
    void SpeedButton2Click();

    // Shows the form in front with the keyboard, runs it in an event loop of
    // its own until it closes, and returns the result code. The windows shown
    // when it opened take no input meanwhile, yet the clerk's actions on them
    // are not lost: a key meant for them goes to the form's editor (the form
    // takes the keyboard back); a mouse press on them ends the edit as
    // DecideLaClicAlaturi says, the value checked as on OK (refused: the
    // message again, the form stays open with the keyboard and the press goes
    // nowhere), and is kept for TrimiteClicul; their releases, wheel and
    // closing do nothing while the form is open.
    int Ruleaza();
    // When the edit ended on a press elsewhere: that press (and its release,
    // when it came meanwhile), delivered to the widget it was aimed at (its
    // window brought to the front), once the value has gone to the cell.
    // Nothing otherwise, or when the widget is gone, hidden or disabled.
    bool AreClicAmanat() const { return clic_.has_value(); }
    void TrimiteClicul();
    // Brings the form to the front with the keyboard in its editor, the caret
    // after the text; after a refusal (whichever way its message closed) and
    // whenever a key went to the windows under the form.
    void ReiaTastatura();

protected:
    bool eventFilter(QObject *obiect, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    friend class TPazaFerestreAcoperite;
    struct TClicAmanat
    {
        QPointer<QWidget> Tinta;
        QPointF Local, Global;
        Qt::MouseButton Buton = Qt::NoButton;
        Qt::MouseButtons Butoane;
        Qt::KeyboardModifiers Modificatori;
        bool Eliberat = false; // its release came before it went on
        QPointF GlobalEliberare;
    };
    void ClicAlaturi(QWidget *tinta, const QMouseEvent &e);
    void AduInFata();

    void EdChange();
    void VTChange(QTreeWidgetItem *item);
    void SeteazaTextEd(const QString &text);
    bool CitesteValoarea();

    TListaLiniiDeDateFiltrareCautare lista_;
    TZubTipDeDateColoana tip_ = atString;
    TZubValoareDate valoare_;
    // The value as it came and the number's text as first shown: confirmed
    // unchanged, the value goes back whole (the editor shows fewer decimals
    // than an amount may hold).
    TZubValoareDate valoareIncarcata_;
    QString textNumericIncarcat_;
    QWidget *editorActiv_ = nullptr;
    bool listaAfisata_ = false;
    bool textDinProgram_ = false;
    bool selecteazaTot_ = true;
    std::optional<TClicAmanat> clic_;
    std::unique_ptr<TPazaFerestreAcoperite> paza_;
};

} // namespace glebar
