#pragma once
// A nomenclature page of the configuration window and its add/modify
// dialog, both shaped by the page's descriptor (NomenclatoareConfigurare).

#include "administration/configuration/AdaugaCategorieGeneric.h"
#include "administration/configuration/GenericFrmConfigurareAgricol.h"
#include "administration/configuration/NomenclatoareConfigurare.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace glebar {

class TAdaugaCategorieNomenclator : public TAdaugaCategorieGeneric
{
    Q_OBJECT
public:
    TAdaugaCategorieNomenclator(QWidget *owner, const TDescriptorNomenclator &descriptor);

    // -1 adds a row; any other value is the row being modified (the code,
    // as a number, for kinship). After a row is added, its new id.
    int IdLinie = -1;
    // The record version of the row being modified, as the page read it.
    std::int64_t VersiuneLinie = 0;

    QLabel *Label3 = nullptr;            // "Unitatea de masura" (dwellings)
    QCheckBox *RzCheckBoxBifa = nullptr; // "Cu explicitare" or "mp"

    // Fills the dialog with a row to modify.
    void Modifica(const TLinieTabel &linie);

    // "OK": writes the row and closes with result 1, or shows why not and stays.
    void RzBitBtn1Click();

    TValoriNomenclator Valori() const;

private:
    TNomenclator nomenclator_;
};

class TFrmNomenclator : public TGenericFrmConfigurareAgricol
{
    Q_OBJECT
public:
    TFrmNomenclator(QWidget *owner, const QVariant &parametru, const TDescriptorNomenclator &descriptor);
    ~TFrmNomenclator() override;

    QTreeWidget *VT = nullptr;
    QPushButton *RzBitBtn1 = nullptr; // "Adauga"
    QPushButton *RzBitBtn2 = nullptr; // "Modifica"
    QPushButton *RzBitBtn3 = nullptr; // "Sterge"

    const TDescriptorNomenclator &Descriptor() const { return nomenclator_.Descriptor(); }
    const TListaLiniiTabel &Linii() const { return linii_; }
    // The selected row, nullptr when none.
    TLinieTabel *LinieSelectata() const;
    void Selecteaza(int index);

    void Incarca();
    void RzBitBtn1Click();
    void RzBitBtn2Click();
    void RzBitBtn3Click();

private:
    // The dialog, adding (nullptr) or modifying the row; reloads after OK.
    void ArataDialog(const TLinieTabel *linie);

    TNomenclator nomenclator_;
    TListaLiniiTabel linii_;
};

// The factory of a nomenclature page by its class name.
FabricaPaginaConfigurare FabricaFrmNomenclator(const char *pagina);

} // namespace glebar
