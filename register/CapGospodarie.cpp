/*
 * Builds SQL fragments that name a household's head; the arguments are pasted into the statement
 * text as given.
 */
#include "register/CapGospodarie.h"

namespace glebar {

QString SqlCapGospodarie(const QString &an, const QString &idR)
{
    // The two-argument arg fills %1 and %2 in one pass, so a "%2" inside an is not substituted
    // again.
    return QStringLiteral(
               "select first 1 NUME from COMPONENTA C where (C.AN = %1) and (C.ID_R = %2) order by "
               "COD_LEG_RUDENIE")
        .arg(an, idR);
}

QString SqlNumeGospodarie(const QString &numeCap)
{
    return QStringLiteral("iif((DI.TIP in (3, 4)) and (trim(coalesce(DI.DEN_UNIT, '')) <> ''), DI.DEN_UNIT, "
                          "%1)")
        .arg(numeCap);
}

QString SqlCodCapGospodarie()
{
    return QStringLiteral("(select first 1 CLR.COD_LEG_RUDENIE from CFG_LEG_RUDENIE CLR order by "
                          "cast(CLR.COD_LEG_RUDENIE as integer))");
}

QString SqlJoinCapGospodarie()
{
    // The join embeds SqlCodCapGospodarie, so both give the same kinship code.
    return QStringLiteral("left join COMPONENTA C on (C.AN = DI.AN) and (C.ID_R = DI.ID_R) and "
                          "(C.COD_LEG_RUDENIE = ") +
           SqlCodCapGospodarie() + QStringLiteral(") ");
}

} // namespace glebar
