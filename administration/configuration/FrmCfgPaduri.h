#pragma once
// The "Paduri" page: the forests of the working year with the households
// associated with each, filtered by locality and by association; the forest
// dialog; the forests report.
#include "administration/configuration/GenericFrmConfigurareAgricol.h"
#include "administration/configuration/Paduri.h"
#include "foundation/controls/GlebarDialog.h"

#include <functional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace glebar {

class TZubNumEdit;

// Prints the forests of a locality (-1: every locality) for "Tipareste". The
// reports stand beside the administration, not below it, so the application
// sets the forests report here when it starts (app/main.cpp); unset, the
// button prints nothing.
using TTiparirePaduri = std::function<void(QWidget *owner, int filtruLocalitate)>;
void SeteazaTiparirePaduri(TTiparirePaduri tiparire);

// "Editor padure": a new forest (IdPadure -1) or one loaded with IncarcaPadure.
class TEditorPadure : public TGlebarDialog
{
    Q_OBJECT
public:
    explicit TEditorPadure(QWidget *parent = nullptr);

    void IncarcaPadure(int id);
    // "Ok": checks and saves in the data module's transaction and closes with
    // OK; a refusal is shown and the dialog stays open.
    void RzBitBtn1Click();

    int IdPadure = -1;
    std::int64_t Versiune = 0;          // of the forest as IncarcaPadure read it
    int IdNou = -1;                     // the new forest's id after an add
    QComboBox *RzComboBox1 = nullptr;   // "Localitatea" (item data: the locality's id)
    QLineEdit *RzEdit1 = nullptr;       // "Unitatea de productie:"
    QLineEdit *RzEdit2 = nullptr;       // "Unitatea de amenajistică:"
    TZubNumEdit *ZubNumEdit1 = nullptr; // total, ha
    TZubNumEdit *ZubNumEdit2 = nullptr; // total, ares
    TZubNumEdit *ZubNumEdit3 = nullptr; // group II, ha
    TZubNumEdit *ZubNumEdit4 = nullptr; // group II, ares
    QPlainTextEdit *RzMemo1 = nullptr;  // "Menţiuni:"
};

class TFrmCfgPaduri : public TGenericFrmConfigurareAgricol
{
    Q_OBJECT
public:
    TFrmCfgPaduri(QWidget *owner, const QVariant &parametru);

    // Reads the forests of the working year (all localities when -1).
    void IncarcaPaduri(int filtruLocalitate);
    // Rebuilds the list from the forests read last (read again when asked),
    // selecting the forest with the id (none for -1).
    void AfiseazaPaduri(int filtruLocalitate, int idPadure, bool citesteDinNou);
    // -1 for "Toate localităţile", otherwise the chosen locality's id.
    int FiltruLocalitate() const;
    configurare::TFiltruAsociere FiltruAsociere() const;
    // The forest of the selected line; an association line gives its forest.
    configurare::TLiniePadure *PadureSelectata() const;
    const configurare::TListaLiniiPaduri &Paduri() const { return paduri_; }

    void Adauga();
    void Editeaza();
    void Sterge();
    void Tipareste();

    QComboBox *RzComboBox1 = nullptr;
    QRadioButton *RzRadioButton1 = nullptr; // "Toate:"
    QRadioButton *RzRadioButton2 = nullptr; // "cu asociere"
    QRadioButton *RzRadioButton3 = nullptr; // "fara asociere"
    QPushButton *RzBitBtnTipareste = nullptr;
    QTreeWidget *VT = nullptr;
    QPushButton *RzBitBtnAdauga = nullptr;
    QPushButton *RzBitBtnEditeaza = nullptr;
    QPushButton *RzBitBtnSterge = nullptr;

private:
    void Filtreaza();
    configurare::TListaLiniiPaduri paduri_;
};

} // namespace glebar
