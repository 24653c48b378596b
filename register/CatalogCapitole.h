#pragma once

// The register's chapters in one table. Each row is one table of household
// data kept against a yearly nomenclature: the chapter it belongs to (I to
// XI), the symbol of its rows in the chapter definitions (cfg_cap.bin), the
// data table, the nomenclature table and the id column both share, the value
// columns with their units, the remarks column, what the nomenclature's
// FORMULA means and the level at which the yearly copy takes both tables.
//
// The household editor's pages, the configuration's nomenclature pages, the
// standard rows, the yearly copy and deletion, the centralisations, the
// register totals, the household sheets and the data generator find their
// tables and columns here. A new chapter is one row below and the upgrade
// step that creates its tables; tst_catalogcapitole holds the rows against a
// freshly created register.

#include <QString>

#include <vector>

namespace glebar {

// How a value column of a data table is held.
enum class TUnitateCamp {
    Intreg,    // heads, pieces: a 32-bit whole number
    Suprafata, // square metres in the table; whole hectares and ares on the page
    Zecimal,   // a fixed-point number, stored as it is
};

struct TValoareCapitol
{
    const char *Coloana; // column of the data table ("SUPR", "CANT_S1")
    TUnitateCamp Unitate;
    int Zecimale = 4; // fixed-point and area columns: the decimals the column keeps
};

// The remarks column of a data table.
enum class TMentiuniCapitol {
    Fara,        // the table has none
    Optionale,   // MENTIUNI may be NULL
    Obligatorii, // MENTIUNI is NOT NULL: no remarks are written as ''
};

// What the nomenclature's FORMULA holds for this data table.
enum class TFormulaCapitol {
    Totaluri, // total rows: "SUM(02:09)", "R01-R02" ...
    Nefolosita,
    Felul, // which data table a row belongs to ("0" annexes, "1" dwellings)
};

// The levels of the yearly copy: nomenclatures first, household data after
// the household records, deleted in the opposite order.
inline constexpr int NivelNomenclatorCapitol = 100;
inline constexpr int NivelDateCapitol = 300;

struct TTabelCapitol
{
    int Capitol;             // 1..11, the chapters I..XI of the register
    const char *Simbol;      // its rows in the chapter definitions; nullptr: the row of another table
    const char *TabelDate;   // household data ("SUPR_IRIGAT"), by AN, ID_R and the id column
    const char *Nomenclator; // the yearly nomenclature ("CFG_SUPR_IRIGAT")
    const char *ColoanaId;   // the id column of both; its generator is "G_" + the column
    std::vector<TValoareCapitol> Valori; // every value column of the data table
    // Further columns of the data table that are neither keys nor values (a
    // dwelling's number and material).
    std::vector<const char *> AlteColoane = {};
    TMentiuniCapitol Mentiuni = TMentiuniCapitol::Obligatorii;
    int LungimeMentiuni = 0; // the length of MENTIUNI
    TFormulaCapitol Formula = TFormulaCapitol::Totaluri;
    // With Formula Felul: the FORMULA of the nomenclature rows this table
    // keeps data for ("0" annexes, "1" dwellings); nullptr: every row.
    const char *Felul = nullptr;
};

// Every row, in the order of the chapters and of their symbols.
const std::vector<TTabelCapitol> &CatalogCapitole();

// The row of a data table; raises glebar::Exception for a table not in it.
const TTabelCapitol &TabelCapitol(const char *tabelDate);

// The first row whose nomenclature is the given one; nullptr for none.
const TTabelCapitol *CapitolNomenclator(const char *nomenclator);

// The condition on the nomenclature's rows this table keeps data for, its
// columns named through the alias ("N.FORMULA = '0'"; without an alias
// "FORMULA = '0'"); empty when it keeps data for every row.
QString ConditieNomenclator(const TTabelCapitol &t, const QString &alias = {});

// The captions of the editor's chapter tabs, "Cap. I" to "Cap. XI".
inline constexpr int NumarCapitoleRegistru = 11;
extern const char *const TitluriCapitole[NumarCapitoleRegistru];

} // namespace glebar
