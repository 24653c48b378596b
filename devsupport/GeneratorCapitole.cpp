#include "devsupport/GeneratorCapitole.h"

#include "platform/database/Database.h"
#include "platform/database/Query.h"

#include <QStringList>

namespace glebar {

namespace {

// One chapter: every household gets about one row in three of the
// nomenclature, with the value columns given as expressions of DI.ID_R and
// the row id N.<id>.
struct Capitol
{
    const char *tabel;
    const char *nomenclator;
    const char *id;
    const char *coloane; // the value columns
    const char *valori;  // their expressions
    const char *filtru;  // a condition on the nomenclature row, or ""
};

const Capitol Capitole[] = {
    {"SUPR_ARABILA", "CFG_SUPR_ARABILA", "ID_SUPR_ARABILA", "SUPR",
     "mod(DI.ID_R * 37 + N.ID_SUPR_ARABILA * 101, 9000) + 100 + mod(DI.ID_R, 4) * 0.25", ""},
    {"POMI_FRUCTIFERI", "CFG_POMI_FRUCTIFERI", "ID_POMI_FRUCT", "CANT_ROD, CANT_TIN",
     "mod(DI.ID_R * 7 + N.ID_POMI_FRUCT, 25), mod(DI.ID_R + N.ID_POMI_FRUCT * 3, 6)", ""},
    {"EVOLUTIA", "CFG_EVOLUTIA", "ID_EVOLUTIA", "CANT_S1, CANT_S2",
     "mod(DI.ID_R * 11 + N.ID_EVOLUTIA, 9), mod(DI.ID_R * 5 + N.ID_EVOLUTIA, 7)", ""},
    {"UTILAJE", "CFG_UTILAJE", "ID_UTILAJE", "CANT", "1 + mod(DI.ID_R + N.ID_UTILAJE, 3)", ""},
    {"CONSTRUCTII_ANEXE", "CFG_CONSTR", "ID_CONSTR", "SUPRAFATA",
     "10 + mod(DI.ID_R * 13 + N.ID_CONSTR * 17, 90) + mod(DI.ID_R, 2) * 0.5", "N.FORMULA = '0'"},
};

} // namespace

void CompleteazaCapitole(Database &db, int an)
{
    Transaction tr(db);
    TransactionGuard garda(tr);
    Query q(tr);
    for (const Capitol &c : Capitole) {
        q.SetSQL(QStringLiteral("insert into %1 (AN, ID_R, %3, %4)\n"
                                "select DI.AN, DI.ID_R, N.%3, %5\n"
                                "from DATE_DE_IDENTIFICARE DI join %2 N on N.AN = DI.AN\n"
                                "where DI.AN = :AN and mod(DI.ID_R + N.%3, 3) = 0%6\n"
                                "and not exists (select 1 from %1 X where X.AN = DI.AN and X.ID_R = DI.ID_R\n"
                                "  and X.%3 = N.%3)")
                     .arg(QLatin1String(c.tabel), QLatin1String(c.nomenclator), QLatin1String(c.id),
                          QLatin1String(c.coloane), QLatin1String(c.valori),
                          *c.filtru ? QStringLiteral(" and ") + QLatin1String(c.filtru) : QString()));
        q.ParamByName("AN").SetAsInteger(an);
        q.ExecQuery();
    }
    garda.Commit();
}

} // namespace glebar
