#include "reports/FR_IndexGlebar.h"

#include "platform/database/Query.h"
#include "register/CapGospodarie.h"

namespace glebar {

TFR_IndexGlebar::TFR_IndexGlebar(QObject *owner)
    : TModulRaport(QStringLiteral("IndexAlfabetic"), TVariabilaLocalitate::Denumire, owner)
{
    AdaugaQuery(QStringLiteral("Q"), QStringLiteral("FQ"));
}

QString TFR_IndexGlebar::SqlIndex(const QString &sqlIdR)
{
    return QStringLiteral("select C.NUME, DI.ID_R, DI.VOL, DI.POZ_NR, DI.ADR_STR, DI.ADR_NR, DI.TIP, "
                          "DI.ID_LOCALITATE, CFG.DENUMIRE "
                          "from DATE_DE_IDENTIFICARE DI "
                          "left join CFG_LOCALITATI CFG on (CFG.ID_LOCALITATE = DI.ID_LOCALITATE) ") +
           SqlJoinCapGospodarie() + QStringLiteral("where (DI.AN = :AN) and (DI.ID_R in (") + sqlIdR +
           QStringLiteral(")) order by C.NUME nulls last, DI.VOL, DI.POZ_NR, DI.ID_R");
}

void TFR_IndexGlebar::Tipareste(const QString &sqlIdR, const QString &localitati, const QString &strazi,
                                const QString &volume, const QString &pozitii)
{
    QueryDupaNume(QStringLiteral("Q")).SetSQL(SqlIndex(sqlIdR));
    TiparesteRaport([&] {
        SeteazaVariabila(QStringLiteral("LISTALOC"), localitati);
        SeteazaVariabila(QStringLiteral("LISTASTR"), strazi);
        SeteazaVariabila(QStringLiteral("LISTAVOL"), volume);
        SeteazaVariabila(QStringLiteral("LISTAPOZ"), pozitii);
    });
}

} // namespace glebar
