#include "devsupport/GeneratorCapitole.h"

#include "platform/database/Database.h"
#include "platform/database/Query.h"
#include "register/CatalogCapitole.h"

#include <QStringList>

namespace glebar {

namespace {

// One chapter table: every household gets about one row in `rar` of its
// nomenclature (three for the first ones), with the value columns given as
// expressions of DI.ID_R and the row id N.<id>. The nomenclature, its id
// column and the rows it keeps data for are the chapter catalogue's.
struct Capitol
{
    const char *tabel;
    const char *coloane; // the value columns
    const char *valori;  // their expressions
    int rar = 3;
};

const Capitol Capitole[] = {
    {"SUPR_ARABILA", "SUPR",
     "mod(DI.ID_R * 37 + N.ID_SUPR_ARABILA * 101, 9000) + 100 + mod(DI.ID_R, 4) * 0.25"},
    {"POMI_FRUCTIFERI", "CANT_ROD, CANT_TIN",
     "mod(DI.ID_R * 7 + N.ID_POMI_FRUCT, 25), mod(DI.ID_R + N.ID_POMI_FRUCT * 3, 6)"},
    {"EVOLUTIA", "CANT_S1, CANT_S2",
     "mod(DI.ID_R * 11 + N.ID_EVOLUTIA, 9), mod(DI.ID_R * 5 + N.ID_EVOLUTIA, 7)"},
    {"UTILAJE", "CANT", "1 + mod(DI.ID_R + N.ID_UTILAJE, 3)"},
    {"CONSTRUCTII_ANEXE", "SUPRAFATA",
     "10 + mod(DI.ID_R * 13 + N.ID_CONSTR * 17, 90) + mod(DI.ID_R, 2) * 0.5"},
};

// The chapters a real commune fills less often: greenhouses are rare, family
// gardens common.
const Capitol AlteCapitole[] = {
    {"SUPR_SERE_SOLARII", "SUPR, MENTIUNI", "50 + mod(DI.ID_R * 29 + N.ID_SUPR_SERE_SOLARII * 7, 2000), ''",
     25},
    {"SUPR_GRADINI_FAM", "SUPR, MENTIUNI", "100 + mod(DI.ID_R * 31 + N.ID_SUPR_GRADINI_FAM * 3, 1500), ''",
     4},
    {"PLANTATII_POMICOLE", "SUPR, CANT, MENTIUNI",
     "500 + mod(DI.ID_R * 17 + N.ID_PLANTATII_POMICOLE, 5000), 5 + mod(DI.ID_R, 40), ''", 12},
    {"PLANTATII_TEREN_AGR", "SUPR, MENTIUNI", "200 + mod(DI.ID_R * 19 + N.ID_PLANTATII_TEREN_AGR, 3000), ''",
     15},
    {"VII_PEP_VITICOLE_HAMEISTI", "SUPR, MENTIUNI",
     "300 + mod(DI.ID_R * 23 + N.ID_VII_PEP_VITICOLE_HAMEISTI, 4000), ''", 8},
    {"SUPR_IRIGAT", "SUPR_INTRAVILANA, SUPR_EXTRAVILANA, SUPR_TOTALA",
     "mod(DI.ID_R * 7, 900), 1000 + mod(DI.ID_R * 13, 9000), 1000 + mod(DI.ID_R * 7, 900) + mod(DI.ID_R * "
     "13, "
     "9000)",
     15},
    {"APL_INGR_AMEND_PEST", "SUPR, CANT, MENTIUNI",
     "1000 + mod(DI.ID_R * 11 + N.ID_APL_INGR_AMEND_PEST, 20000), 10 + mod(DI.ID_R, 300) * 0.5, ''", 8},
    {"UTIL_INGRASAMINTE_CH", "SUPR_A, CANT_A, SUPR_F, CANT_F, SUPR_P, CANT_P, SUPR_T, CANT_T, MENTIUNI",
     "1000 + mod(DI.ID_R, 5000), 20, mod(DI.ID_R, 3) * 500, 5, mod(DI.ID_R, 2) * 700, 3, "
     "1000 + mod(DI.ID_R, 5000) + mod(DI.ID_R, 3) * 500 + mod(DI.ID_R, 2) * 700, 28, ''",
     10},
};

// The parcels (one household in three has one, under the year's first land
// category that is not a formula) and the forests (one for every fifty
// households, shared by the tenth households of its fifty), with their
// associations; the ids come from the households', so every year holds the
// same parcels and forests.
const char *const ParcelePaduri[] = {
    "insert into PARCELE (AN, ID_PARCELA, ID_LOCALITATE, CF, TOP, NR_PARCELA, NR_BF, MENTIUNI)\n"
    "select DI.AN, DI.ID_R, DI.ID_LOCALITATE, 'CF ' || DI.ID_R, 'T' || mod(DI.ID_R, 90) || '/P' || DI.ID_R,\n"
    "  mod(DI.ID_R, 400), mod(DI.ID_R, 3), ''\n"
    "from DATE_DE_IDENTIFICARE DI where DI.AN = :AN and mod(DI.ID_R, 3) = 1\n"
    "and not exists (select 1 from PARCELE X where X.AN = DI.AN and X.ID_PARCELA = DI.ID_R)",
    "insert into ASOCIERE_PARCELA (AN, ID_PARCELA, ID_R, VANDUT, MENTIUNI)\n"
    "select P.AN, P.ID_PARCELA, P.ID_PARCELA, 'NU', '' from PARCELE P where P.AN = :AN\n"
    "and exists (select 1 from DATE_DE_IDENTIFICARE DI where DI.AN = P.AN and DI.ID_R = P.ID_PARCELA)\n"
    "and not exists (select 1 from ASOCIERE_PARCELA X where X.AN = P.AN and X.ID_PARCELA = P.ID_PARCELA)",
    "insert into SUPR_PARCELA (AN, ID_R, ID_PARCELA, ID_CAT_TEREN, SUPR_EV, SUPR_IV)\n"
    "select AP.AN, AP.ID_R, AP.ID_PARCELA, (select first 1 C.ID_CAT_TEREN from CFG_CATEG_TEREN C\n"
    "  where C.AN = AP.AN and coalesce(C.FORMULA, '') in ('', '0') order by C.ID_CAT_TEREN),\n"
    "  1000 + mod(AP.ID_R * 37, 20000), mod(AP.ID_R * 11, 800)\n"
    "from ASOCIERE_PARCELA AP where AP.AN = :AN\n"
    "and not exists (select 1 from SUPR_PARCELA X where X.AN = AP.AN and X.ID_PARCELA = AP.ID_PARCELA)",
    "insert into PADURI (AN, ID_PADURE, UNIT_PRODUCTIE, UNIT_AMENAJISTICA, SUPR_TOTAL, "
    "SUPR_GR02FUNCT_V20ANI,\n"
    "  ID_LOCALITATE, MENTIUNI)\n"
    "select DI.AN, DI.ID_R, 'UP ' || mod(DI.ID_R, 7), 'UA ' || DI.ID_R, 10000 + mod(DI.ID_R, 50000),\n"
    "  mod(DI.ID_R, 10000), DI.ID_LOCALITATE, ''\n"
    "from DATE_DE_IDENTIFICARE DI where DI.AN = :AN and mod(DI.ID_R, 50) = 0\n"
    "and not exists (select 1 from PADURI X where X.AN = DI.AN and X.ID_PADURE = DI.ID_R)",
    "insert into ASOCIERE_PADURE (AN, ID_PADURE, ID_R, VANDUT, PROPRIETAR, MENTIUNI)\n"
    "select DI.AN, P.ID_PADURE, DI.ID_R, 'NU', 'PROPRIETAR ' || DI.ID_R, ''\n"
    "from DATE_DE_IDENTIFICARE DI join PADURI P on P.AN = DI.AN and P.ID_PADURE = DI.ID_R - mod(DI.ID_R, "
    "50)\n"
    "where DI.AN = :AN and mod(DI.ID_R, 10) = 0\n"
    "and not exists (select 1 from ASOCIERE_PADURE X where X.AN = DI.AN and X.ID_PADURE = P.ID_PADURE\n"
    "  and X.ID_R = DI.ID_R)",
    // the parcels and forests the program adds later take ids after these
    "execute block (AN integer = :AN) as declare m bigint; begin\n"
    "  select coalesce(max(ID_PARCELA), 0) from PARCELE into m;\n"
    "  if (m > gen_id(G_ID_PARCELE, 0)) then m = gen_id(G_ID_PARCELE, m - gen_id(G_ID_PARCELE, 0));\n"
    "  select coalesce(max(ID_PADURE), 0) from PADURI into m;\n"
    "  if (m > gen_id(G_ID_PADURE, 0)) then m = gen_id(G_ID_PADURE, m - gen_id(G_ID_PADURE, 0)); end",
};

void Adauga(Query &q, const Capitol &c, int an)
{
    const TTabelCapitol &t = TabelCapitol(c.tabel);
    const QString conditie = ConditieNomenclator(t, QStringLiteral("N"));
    q.SetSQL(QStringLiteral("insert into %1 (AN, ID_R, %3, %4)\n"
                            "select DI.AN, DI.ID_R, N.%3, %5\n"
                            "from DATE_DE_IDENTIFICARE DI join %2 N on N.AN = DI.AN\n"
                            "where DI.AN = :AN and mod(DI.ID_R + N.%3, %7) = 0%6\n"
                            "and not exists (select 1 from %1 X where X.AN = DI.AN and X.ID_R = DI.ID_R\n"
                            "  and X.%3 = N.%3)")
                 .arg(QLatin1String(t.TabelDate), QLatin1String(t.Nomenclator), QLatin1String(t.ColoanaId),
                      QLatin1String(c.coloane), QLatin1String(c.valori),
                      conditie.isEmpty() ? QString() : QStringLiteral(" and ") + conditie)
                 .arg(c.rar));
    q.ParamByName("AN").SetAsInteger(an);
    q.ExecQuery();
}

} // namespace

void CompleteazaToateCapitolele(Database &db, int an)
{
    CompleteazaCapitole(db, an);
    Transaction tr(db);
    TransactionGuard garda(tr);
    Query q(tr);
    for (const Capitol &c : AlteCapitole)
        Adauga(q, c, an);
    for (const char *sql : ParcelePaduri) {
        q.SetSQL(QLatin1String(sql));
        q.ParamByName("AN").SetAsInteger(an);
        q.ExecQuery();
    }
    garda.Commit();
}

void CompleteazaCapitole(Database &db, int an)
{
    Transaction tr(db);
    TransactionGuard garda(tr);
    Query q(tr);
    for (const Capitol &c : Capitole)
        Adauga(q, c, an);
    garda.Commit();
}

} // namespace glebar
