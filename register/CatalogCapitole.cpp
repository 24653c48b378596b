#include "register/CatalogCapitole.h"

#include "platform/core/Exceptions.h"

#include <QString>

#include <cstring>

namespace glebar {

namespace {

using U = TUnitateCamp;
using M = TMentiuniCapitol;
using F = TFormulaCapitol;

} // namespace

const std::vector<TTabelCapitol> &CatalogCapitole()
{
    // the areas of land held, on the place and beyond it
    const std::vector<TValoareCapitol> teren = {
        {"SUPR", U::Suprafata}, {"SUPR_LOCAL", U::Suprafata}, {"SUPR_EXTRA", U::Suprafata}};
    // clang-format off
    static const std::vector<TTabelCapitol> catalog = {
        {2, "02", "Terenuri aflate in proprietate",
         "TEREN_IN_PROP_FP", "CFG_CATEG_TEREN", "ID_CAT_TEREN", teren, {}, M::Optionale, 1024},
        // kept from the first versions of the register: no page shows it, the
        // yearly copy carries it and a category it names cannot be deleted
        {2, nullptr, "Terenuri in proprietate (tabela veche)",
         "TEREN_PROP", "CFG_CATEG_TEREN", "ID_CAT_TEREN", teren, {}, M::Optionale, 1024},
        {2, nullptr, "Suprafetele parcelelor pe categorii de folosinta",
         "SUPR_PARCELA", "CFG_CATEG_TEREN", "ID_CAT_TEREN",
         {{"SUPR_EV", U::Suprafata}, {"SUPR_IV", U::Suprafata}}, {"ID_PARCELA"}, M::Fara, 0},
        {3, "03", "Modul de utilizare a suprafetei agricole",
         "UTILIZARE_SUPR_AGR", "CFG_SUPR_AGR", "ID_MOD_UTIL",
         {{"SUPR", U::Suprafata}}, {}, M::Optionale, 1024},
        {4, "04.a", "Suprafata arabila dupa modul de folosinta",
         "SUPR_ARABILA", "CFG_SUPR_ARABILA", "ID_SUPR_ARABILA",
         {{"SUPR", U::Suprafata}}, {}, M::Optionale, 1024},
        {4, "04.b", "Suprafata cultivata in sere si solarii",
         "SUPR_SERE_SOLARII", "CFG_SUPR_SERE_SOLARII", "ID_SUPR_SERE_SOLARII",
         {{"SUPR", U::Zecimal}}, {}, M::Obligatorii, 512},
        {4, "04.c", "Suprafata cultivata in gradinile familiale",
         "SUPR_GRADINI_FAM", "CFG_SUPR_GRADINI_FAM", "ID_SUPR_GRADINI_FAM",
         {{"SUPR", U::Zecimal}}, {}, M::Obligatorii, 512},
        {5, "05.a", "Pomi fructiferi razleti",
         "POMI_FRUCTIFERI", "CFG_POMI_FRUCTIFERI", "ID_POMI_FRUCT",
         {{"CANT_ROD", U::Intreg}, {"CANT_TIN", U::Intreg}}, {}, M::Optionale, 1024},
        {5, "05.b", "Plantatii pomicole",
         "PLANTATII_POMICOLE", "CFG_PLANTATII_POMICOLE", "ID_PLANTATII_POMICOLE",
         {{"SUPR", U::Suprafata}, {"CANT", U::Intreg}}, {}, M::Obligatorii, 256},
        {5, "05.c", "Plantatii pe terenuri agricole",
         "PLANTATII_TEREN_AGR", "CFG_PLANTATII_TEREN_AGR", "ID_PLANTATII_TEREN_AGR",
         {{"SUPR", U::Suprafata}}, {}, M::Obligatorii, 256},
        {5, "05.d", "Vii, pepiniere viticole si hameisti",
         "VII_PEP_VITICOLE_HAMEISTI", "CFG_VII_PEP_VITICOLE_HAMEISTI", "ID_VII_PEP_VITICOLE_HAMEISTI",
         {{"SUPR", U::Suprafata}}, {}, M::Obligatorii, 256},
        {6, "06", "Suprafete amenajate pentru irigat",
         "SUPR_IRIGAT", "CFG_SUPR_IRIGAT", "ID_SUPR_IRIGAT",
         {{"SUPR_TOTALA", U::Suprafata}, {"SUPR_INTRAVILANA", U::Suprafata}, {"SUPR_EXTRAVILANA", U::Suprafata}},
         {}, M::Optionale, 1024},
        {7, "07", "Animale domestice",
         "ANIMALE_DOMESTICE", "CFG_ANIMALE_DOMESTICE", "ID_ANIMAL_DOM",
         {{"CANT_S1", U::Intreg}, {"CANT_S2", U::Intreg}}, {}, M::Fara, 0},
        {8, "08", "Evolutia efectivelor de animale",
         "EVOLUTIA", "CFG_EVOLUTIA", "ID_EVOLUTIA",
         {{"CANT_S1", U::Intreg}, {"CANT_S2", U::Intreg}}, {}, M::Optionale, 1024, F::Nefolosita},
        {9, "09", "Utilaje, instalatii si mijloace de transport",
         "UTILAJE", "CFG_UTILAJE", "ID_UTILAJE",
         {{"CANT", U::Intreg}}, {}, M::Optionale, 1024, F::Nefolosita},
        {10, "10.a", "Aplicarea ingrasamintelor, amendamentelor si pesticidelor",
         "APL_INGR_AMEND_PEST", "CFG_APL_INGR_AMEND_PEST", "ID_APL_INGR_AMEND_PEST",
         {{"SUPR", U::Zecimal}, {"CANT", U::Zecimal, 2}}, {}, M::Obligatorii, 256},
        {10, "10.b", "Utilizarea ingrasamintelor chimice",
         "UTIL_INGRASAMINTE_CH", "CFG_UTIL_INGRASAMINTE_CH", "ID_UTIL_INGRASAMINTE_CH",
         {{"SUPR_T", U::Zecimal}, {"CANT_T", U::Zecimal, 2}, {"SUPR_A", U::Zecimal}, {"CANT_A", U::Zecimal, 2},
          {"SUPR_F", U::Zecimal}, {"CANT_F", U::Zecimal, 2}, {"SUPR_P", U::Zecimal}, {"CANT_P", U::Zecimal, 2}},
         {}, M::Obligatorii, 256},
        {11, "11.02", "Cladiri anexe",
         "CONSTRUCTII_ANEXE", "CFG_CONSTR", "ID_CONSTR",
         {{"SUPRAFATA", U::Zecimal, 2}}, {}, M::Fara, 0, F::Felul, "0"},
        {11, nullptr, "Cladiri de locuit",
         "CONSTRUCTII_CU_EXP", "CFG_CONSTR", "ID_CONSTR",
         {{"SUPRAFATA", U::Zecimal, 2}, {"ANUL", U::Intreg}}, {"NR", "ID_MAT_CONSTR"}, M::Optionale, 1024,
         F::Felul, "1"},
    };
    // clang-format on
    return catalog;
}

const TTabelCapitol &TabelCapitol(const char *tabelDate)
{
    for (const TTabelCapitol &t : CatalogCapitole())
        if (std::strcmp(t.TabelDate, tabelDate) == 0)
            return t;
    throw Exception(QStringLiteral("Tabela %1 nu este a niciunui capitol").arg(QLatin1String(tabelDate)));
}

const TTabelCapitol *CapitolNomenclator(const char *nomenclator)
{
    for (const TTabelCapitol &t : CatalogCapitole())
        if (std::strcmp(t.Nomenclator, nomenclator) == 0)
            return &t;
    return nullptr;
}

QString ConditieNomenclator(const TTabelCapitol &t, const QString &alias)
{
    if (!t.Felul)
        return {};
    const QString coloana = alias.isEmpty() ? QStringLiteral("FORMULA") : alias + QStringLiteral(".FORMULA");
    return QStringLiteral("%1 = '%2'").arg(coloana, QLatin1String(t.Felul));
}

const char *const TitluriCapitole[NumarCapitoleRegistru] = {"Cap. I",  "Cap. II", "Cap. III", "Cap. IV",
                                                            "Cap. V",  "Cap. VI", "Cap. VII", "Cap. VIII",
                                                            "Cap. IX", "Cap. X",  "Cap. XI"};

} // namespace glebar
