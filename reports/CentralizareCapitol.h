#pragma once

// The chapter centralisations: one chapter of the register added up over all
// households of the working year, one row per nomenclature row, each sum a
// scalar sub-select over the chapter's data (a total and one column per person
// type). The SQL is built from a plain description (SqlCentralizare, tested
// without a window); TFR_CentralizareCapitol is the module that prints it.

#include "platform/core/Currency.h"
#include "reports/ModulRaport.h"

#include <optional>
#include <vector>

namespace glebar {

// One summed column of a centralisation.
struct TColoanaCentralizare
{
    QString Nume;    // output column, e.g. "SUPR_L"
    QString Valoare; // the summed value over the data row D, e.g. "D.SUPR"
    // 0: every household; 1..4: the households of that person type (TIP).
    int Tip = 0;
};

// The tables come from the chapter catalogue (register/CatalogCapitole.h);
// what is added up, under which names and how it is divided is the report's.
struct TDefinitieCentralizare
{
    QString Nomenclator; // e.g. CFG_CATEG_TEREN
    QString ColoanaId;   // its id column, the same in the data table
    QString TabelDate;   // e.g. TEREN_IN_PROP_FP
    bool CuFormula = false;
    // The data rows are matched to the household record of their year
    // (DATE_DE_IDENTIFICARE); without it the person types cannot be split.
    bool CuIdentificare = true;
    // Every sum is divided by this once it is added up (10000: square metres
    // to hectares); 1 leaves it as it is.
    int Impartitor = 1;
    // A condition on the nomenclature row N (e.g. "N.FORMULA = '0'"), or empty.
    QString FiltruNomenclator;
    std::vector<TColoanaCentralizare> Coloane;
};

// The total and the three person types 1 to 3 (type 4 counts only in the
// total): prefix "SUPR" gives SUPR_T, SUPR_L, SUPR_DS, SUPR_PJ.
std::vector<TColoanaCentralizare> ColoanePeTipuri(const QString &prefix, const QString &valoare);

// The query: COD_RAND, DENUMIRE (FORMULA), then the columns, for the rows of
// the nomenclature of the year :AN, in the order of their codes read as
// numbers. A sum over no rows is NULL.
QString SqlCentralizare(const TDefinitieCentralizare &d);

// A centralisation read into memory, for a data table that holds only detail
// rows (the parcels' surfaces): its total rows are computed here from their
// formulas, as the household editor computes them, instead of printed as
// read. The SQL of such a centralisation divides nothing: each total is made
// of the exact sums, then divided once.
struct TRandCentralizare
{
    QString CodRand;
    QString Denumire;
    QString Formula;
    std::vector<std::optional<Currency>> Sume; // none: no household has data
    void AnuleazaValori();
    void Aduna(const TRandCentralizare &alt);
    void Scade(const TRandCentralizare &alt);
};

// The rows of the query (COD_RAND, DENUMIRE, FORMULA and the definition's
// columns), opened by the caller, with the total rows computed: a total none
// of whose terms has data stays empty.
std::vector<TRandCentralizare> CitesteCuTotaluri(Query &q, const TDefinitieCentralizare &d);
// The rows as the dataset the layout reads: the sums divided by the
// definition's divisor (whole square metres kept), under the columns' names.
void UmpleDatasetCentralizare(reporting::MemoryDataset &dataset, const TDefinitieCentralizare &d,
                              const std::vector<TRandCentralizare> &randuri);
QStringList CampuriCentralizare(const TDefinitieCentralizare &d);

// What a centralisation module holds: its layout and its queries.
struct TModulCentralizare
{
    struct TQuery
    {
        QString Nume, Dataset, Sql;
    };
    QString Layout;
    std::vector<TQuery> Queryuri;
};

// A centralisation module: its queries get their SQL when it prints, are bound
// to the working year and read by the layout under their dataset names.
class TFR_CentralizareCapitol : public TModulRaport
{
    Q_OBJECT
public:
    // The report over all households of the working year, in the preview.
    void Tipareste();

protected:
    TFR_CentralizareCapitol(TModulCentralizare modul, QObject *owner);

private:
    TModulCentralizare modul_;
};

} // namespace glebar
