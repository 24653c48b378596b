#pragma once
// The "Localitati componente" page: the town hall's localities, and the
// places of the focused one, with the dialogs that add and change them.
#include "administration/configuration/GenericFrmConfigurareAgricol.h"
#include "administration/configuration/Localitati.h"
#include "foundation/controls/GlebarDialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace glebar {

struct TLocalitate;

// "Adauga localitate": a new locality (Id -1) or one loaded with Incarca.
class TAdaugaLocalitate : public TGlebarDialog
{
    Q_OBJECT
public:
    explicit TAdaugaLocalitate(QWidget *parent = nullptr);

    void Incarca(int id);
    // "Ok": saves in the data module's transaction and closes with OK; a
    // refusal is shown and the dialog stays open.
    void RzBitBtn1Click();

    int Id = -1;
    std::int64_t Versiune = 0;              // of the locality as Incarca read it
    QLineEdit *RzEdit1 = nullptr;           // "Siruta"
    QComboBox *RzComboBox1 = nullptr;       // "Judet"
    QLineEdit *RzEdit2 = nullptr;           // "Localitate"
    QRadioButton *RzRadioButton1 = nullptr; // "Resedinta"
    QRadioButton *RzRadioButton2 = nullptr; // "Subordonata"
    QRadioButton *RzRadioButton3 = nullptr; // "Altele"
};

// "Adauga loc": a place of a locality, new (IdLoc -1) or renamed.
class TAdaugaLoc : public TGlebarDialog
{
    Q_OBJECT
public:
    TAdaugaLoc(const QString &localitate, int idLocalitate, QWidget *parent = nullptr);

    void RzBitBtn1Click();

    int IdLocalitate = -1;
    int IdLoc = -1;
    // The place's record version as the page read it; after OK, the one it has now.
    std::int64_t Versiune = 0;
    int IdNou = -1;               // the new place's id after an add
    QLineEdit *RzEdit1 = nullptr; // "Localitate:" (read-only)
    QLineEdit *RzEdit2 = nullptr; // "Locul:"
};

class TFrmConfigurareLocalitati : public TGenericFrmConfigurareAgricol
{
    Q_OBJECT
public:
    TFrmConfigurareLocalitati(QWidget *owner, const QVariant &parametru);

    // Reloads the program's locality list and shows it in database order.
    void Umple();
    // The locality of the focused row, or none.
    TLocalitate *LocalitateFocalizata() const;
    // Selects the row of the locality with the id (places shown).
    void FocalizeazaLocalitatea(int id);
    // 1 by rank, 2 alphabetic (0 none).
    int ModSortare() const { return modSortare_; }
    void RzRadioButtonClick();

    void AdaugaLocalitate();
    void ModificaLocalitate();
    void StergeLocalitate();
    void AdaugaLoc();
    void ModificaLoc();
    void StergeLoc();

    QRadioButton *RzRadioButtonRang = nullptr;      // "dupa rang"
    QRadioButton *RzRadioButtonAlfabetic = nullptr; // "alfabetic"
    QTreeWidget *VTL = nullptr;
    QTreeWidget *VTDP = nullptr;
    QPushButton *RzBitBtnAdaugaLocalitate = nullptr;
    QPushButton *RzBitBtnModificaLocalitate = nullptr;
    QPushButton *RzBitBtnStergeLocalitate = nullptr;
    QPushButton *RzBitBtnAdaugaLoc = nullptr;
    QPushButton *RzBitBtnModificaLoc = nullptr;
    QPushButton *RzBitBtnStergeLoc = nullptr;

private:
    void AfiseazaLocalitati(const std::vector<TLocalitate *> &ordine);
    void VTLFocusChanged();
    void TexteLocalitate(QTreeWidgetItem *item);
    int modSortare_ = 0;
};

} // namespace glebar
