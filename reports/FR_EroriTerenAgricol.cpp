/*
 * Builds the agricultural-land error report on the residence locality, with one cursor over the
 * first hundred households ordered by type, volume and position.
 */
#include "reports/FR_EroriTerenAgricol.h"

namespace glebar {

TFR_EroriTerenAgricol::TFR_EroriTerenAgricol(QObject *owner)
    : TModulRaport(QStringLiteral("EroriTerenAgricol"), TVariabilaLocalitate::Resedinta, owner)
{
    AdaugaQuery(
        QStringLiteral("Cursor_IDR"), QStringLiteral("fCursor_IDR"),
        QStringLiteral("SELECT FIRST 100 ID_R, AN FROM DATE_DE_IDENTIFICARE order by TIP, VOL, POZ_NR"));
}

} // namespace glebar
