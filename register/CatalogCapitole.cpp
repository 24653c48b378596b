/*
 * Holds a fixed catalog of the register's chapter tables: each entry gives a data table, its
 * nomenclature, id column, value columns with their units, mention rules and formula use.
 * TabelCapitol and CapitolNomenclator search the catalog by name with strcmp. ConditieNomenclator
 * builds the SQL filter that separates tables sharing one nomenclature by its FORMULA column. The
 * catalog is a function-local static built on first use and returned by reference, so references
 * and pointers into it last for the program's life.
 */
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
        // Terenuri aflate in proprietate
        {.Capitol = 2, .Simbol = "02", .TabelDate = "TEREN_IN_PROP_FP", .Nomenclator = "CFG_CATEG_TEREN",
         .ColoanaId = "ID_CAT_TEREN", .Valori = teren,
         .Mentiuni = M::Optionale, .LungimeMentiuni = 1024},
        // Terenuri in proprietate (tabela veche): kept from the first versions of the
        // register; no page shows it, the yearly copy carries it and a category it
        // names cannot be deleted
        {.Capitol = 2, .Simbol = nullptr, .TabelDate = "TEREN_PROP", .Nomenclator = "CFG_CATEG_TEREN",
         .ColoanaId = "ID_CAT_TEREN", .Valori = teren,
         .Mentiuni = M::Optionale, .LungimeMentiuni = 1024},
        // Suprafetele parcelelor pe categorii de folosinta
        {.Capitol = 2, .Simbol = nullptr, .TabelDate = "SUPR_PARCELA", .Nomenclator = "CFG_CATEG_TEREN",
         .ColoanaId = "ID_CAT_TEREN", .Valori = {{"SUPR_EV", U::Suprafata}, {"SUPR_IV", U::Suprafata}},
         .AlteColoane = {"ID_PARCELA"}, .Mentiuni = M::Fara, .LungimeMentiuni = 0},
        // Modul de utilizare a suprafetei agricole
        {.Capitol = 3, .Simbol = "03", .TabelDate = "UTILIZARE_SUPR_AGR", .Nomenclator = "CFG_SUPR_AGR",
         .ColoanaId = "ID_MOD_UTIL", .Valori = {{"SUPR", U::Suprafata}},
         .Mentiuni = M::Optionale, .LungimeMentiuni = 1024},
        // Suprafata arabila dupa modul de folosinta
        {.Capitol = 4, .Simbol = "04.a", .TabelDate = "SUPR_ARABILA", .Nomenclator = "CFG_SUPR_ARABILA",
         .ColoanaId = "ID_SUPR_ARABILA", .Valori = {{"SUPR", U::Suprafata}},
         .Mentiuni = M::Optionale, .LungimeMentiuni = 1024},
        // Suprafata cultivata in sere si solarii
        {.Capitol = 4, .Simbol = "04.b", .TabelDate = "SUPR_SERE_SOLARII", .Nomenclator = "CFG_SUPR_SERE_SOLARII",
         .ColoanaId = "ID_SUPR_SERE_SOLARII", .Valori = {{"SUPR", U::Zecimal}},
         .Mentiuni = M::Obligatorii, .LungimeMentiuni = 512},
        // Suprafata cultivata in gradinile familiale
        {.Capitol = 4, .Simbol = "04.c", .TabelDate = "SUPR_GRADINI_FAM", .Nomenclator = "CFG_SUPR_GRADINI_FAM",
         .ColoanaId = "ID_SUPR_GRADINI_FAM", .Valori = {{"SUPR", U::Zecimal}},
         .Mentiuni = M::Obligatorii, .LungimeMentiuni = 512},
        // Pomi fructiferi razleti
        {.Capitol = 5, .Simbol = "05.a", .TabelDate = "POMI_FRUCTIFERI", .Nomenclator = "CFG_POMI_FRUCTIFERI",
         .ColoanaId = "ID_POMI_FRUCT", .Valori = {{"CANT_ROD", U::Intreg}, {"CANT_TIN", U::Intreg}},
         .Mentiuni = M::Optionale, .LungimeMentiuni = 1024},
        // Plantatii pomicole
        {.Capitol = 5, .Simbol = "05.b", .TabelDate = "PLANTATII_POMICOLE", .Nomenclator = "CFG_PLANTATII_POMICOLE",
         .ColoanaId = "ID_PLANTATII_POMICOLE", .Valori = {{"SUPR", U::Suprafata}, {"CANT", U::Intreg}},
         .Mentiuni = M::Obligatorii, .LungimeMentiuni = 256},
        // Plantatii pe terenuri agricole
        {.Capitol = 5, .Simbol = "05.c", .TabelDate = "PLANTATII_TEREN_AGR",
         .Nomenclator = "CFG_PLANTATII_TEREN_AGR", .ColoanaId = "ID_PLANTATII_TEREN_AGR",
         .Valori = {{"SUPR", U::Suprafata}},
         .Mentiuni = M::Obligatorii, .LungimeMentiuni = 256},
        // Vii, pepiniere viticole si hameisti
        {.Capitol = 5, .Simbol = "05.d", .TabelDate = "VII_PEP_VITICOLE_HAMEISTI",
         .Nomenclator = "CFG_VII_PEP_VITICOLE_HAMEISTI", .ColoanaId = "ID_VII_PEP_VITICOLE_HAMEISTI",
         .Valori = {{"SUPR", U::Suprafata}},
         .Mentiuni = M::Obligatorii, .LungimeMentiuni = 256},
        // Suprafete amenajate pentru irigat
        {.Capitol = 6, .Simbol = "06", .TabelDate = "SUPR_IRIGAT", .Nomenclator = "CFG_SUPR_IRIGAT",
         .ColoanaId = "ID_SUPR_IRIGAT",
         .Valori = {{"SUPR_TOTALA", U::Suprafata}, {"SUPR_INTRAVILANA", U::Suprafata},
                    {"SUPR_EXTRAVILANA", U::Suprafata}},
         .Mentiuni = M::Optionale, .LungimeMentiuni = 1024},
        // Animale domestice
        {.Capitol = 7, .Simbol = "07", .TabelDate = "ANIMALE_DOMESTICE", .Nomenclator = "CFG_ANIMALE_DOMESTICE",
         .ColoanaId = "ID_ANIMAL_DOM", .Valori = {{"CANT_S1", U::Intreg}, {"CANT_S2", U::Intreg}},
         .Mentiuni = M::Fara, .LungimeMentiuni = 0},
        // Evolutia efectivelor de animale
        {.Capitol = 8, .Simbol = "08", .TabelDate = "EVOLUTIA", .Nomenclator = "CFG_EVOLUTIA",
         .ColoanaId = "ID_EVOLUTIA", .Valori = {{"CANT_S1", U::Intreg}, {"CANT_S2", U::Intreg}},
         .Mentiuni = M::Optionale, .LungimeMentiuni = 1024, .Formula = F::Nefolosita},
        // Utilaje, instalatii si mijloace de transport
        {.Capitol = 9, .Simbol = "09", .TabelDate = "UTILAJE", .Nomenclator = "CFG_UTILAJE",
         .ColoanaId = "ID_UTILAJE", .Valori = {{"CANT", U::Intreg}},
         .Mentiuni = M::Optionale, .LungimeMentiuni = 1024, .Formula = F::Nefolosita},
        // Aplicarea ingrasamintelor, amendamentelor si pesticidelor
        {.Capitol = 10, .Simbol = "10.a", .TabelDate = "APL_INGR_AMEND_PEST",
         .Nomenclator = "CFG_APL_INGR_AMEND_PEST", .ColoanaId = "ID_APL_INGR_AMEND_PEST",
         .Valori = {{"SUPR", U::Zecimal}, {"CANT", U::Zecimal, 2}},
         .Mentiuni = M::Obligatorii, .LungimeMentiuni = 256},
        // Utilizarea ingrasamintelor chimice
        {.Capitol = 10, .Simbol = "10.b", .TabelDate = "UTIL_INGRASAMINTE_CH",
         .Nomenclator = "CFG_UTIL_INGRASAMINTE_CH", .ColoanaId = "ID_UTIL_INGRASAMINTE_CH",
         .Valori = {{"SUPR_T", U::Zecimal}, {"CANT_T", U::Zecimal, 2}, {"SUPR_A", U::Zecimal},
                    {"CANT_A", U::Zecimal, 2}, {"SUPR_F", U::Zecimal}, {"CANT_F", U::Zecimal, 2},
                    {"SUPR_P", U::Zecimal}, {"CANT_P", U::Zecimal, 2}},
         .Mentiuni = M::Obligatorii, .LungimeMentiuni = 256},
        // Cladiri anexe
        {.Capitol = 11, .Simbol = "11.02", .TabelDate = "CONSTRUCTII_ANEXE", .Nomenclator = "CFG_CONSTR",
         .ColoanaId = "ID_CONSTR", .Valori = {{"SUPRAFATA", U::Zecimal, 2}},
         .Mentiuni = M::Fara, .LungimeMentiuni = 0, .Formula = F::Felul, .Felul = "0"},
        // Cladiri de locuit
        {.Capitol = 11, .Simbol = nullptr, .TabelDate = "CONSTRUCTII_CU_EXP", .Nomenclator = "CFG_CONSTR",
         .ColoanaId = "ID_CONSTR", .Valori = {{"SUPRAFATA", U::Zecimal, 2}, {"ANUL", U::Intreg}},
         .AlteColoane = {"NR", "ID_MAT_CONSTR"}, .Mentiuni = M::Optionale, .LungimeMentiuni = 1024,
         .Formula = F::Felul, .Felul = "1"},
    };
    // clang-format on
    return catalog;
}

// Linear search by exact, case-sensitive name; tabelDate must be a non-null, null-terminated
// string. Each TabelDate appears once in the catalog, so at most one entry matches. An unknown
// table raises an Exception naming it.
const TTabelCapitol &TabelCapitol(const char *tabelDate)
{
    for (const TTabelCapitol &t : CatalogCapitole())
        if (std::strcmp(t.TabelDate, tabelDate) == 0)
            return t;
    throw Exception(QStringLiteral("Tabela %1 nu este a niciunui capitol").arg(QLatin1String(tabelDate)));
}

// Several tables can share a nomenclature and only the first is returned; an unknown name gives
// nullptr, not an error.
const TTabelCapitol *CapitolNomenclator(const char *nomenclator)
{
    for (const TTabelCapitol &t : CatalogCapitole())
        if (std::strcmp(t.Nomenclator, nomenclator) == 0)
            return &t;
    return nullptr;
}

QString ConditieNomenclator(const TTabelCapitol &t, const QString &alias)
{
    // When Felul is null the condition is empty.
    if (!t.Felul)
        return {};
    const QString coloana = alias.isEmpty() ? QStringLiteral("FORMULA") : alias + QStringLiteral(".FORMULA");
    // Example: for CONSTRUCTII_CU_EXP with alias "N" this gives "N.FORMULA = '1'"; for
    // CONSTRUCTII_ANEXE with no alias it gives "FORMULA = '0'". Felul is inserted between quotes
    // as it stands.
    return QStringLiteral("%1 = '%2'").arg(coloana, QLatin1String(t.Felul));
}

// Eleven titles in chapter order, the first for chapter I. If NumarCapitoleRegistru is greater
// than eleven, the remaining entries are null pointers.
const char *const TitluriCapitole[NumarCapitoleRegistru] = {"Cap. I",  "Cap. II", "Cap. III", "Cap. IV",
                                                            "Cap. V",  "Cap. VI", "Cap. VII", "Cap. VIII",
                                                            "Cap. IX", "Cap. X",  "Cap. XI"};

} // namespace glebar
