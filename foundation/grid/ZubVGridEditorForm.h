#pragma once

// The grid's cell editor: a borderless modal form over the cell (or merged
// block) with one editor fitting the value's type, OK and Cancel buttons, and
// for text cells an optional choice list under the edit, filtered by the words
// typed.

#include "foundation/controls/ZubEditors.h"
#include "foundation/grid/ZubVGridEditorLogica.h"

#include <QDialog>

#include <functional>

class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace glebar {

class TZubVGridEditorForm : public QDialog
{
    Q_OBJECT

public:
    explicit TZubVGridEditorForm(QWidget *owner);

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

protected:
    bool eventFilter(QObject *obiect, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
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
};

} // namespace glebar
