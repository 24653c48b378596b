/*
 * Prints the alphabetical index. SqlIndex wraps the caller's ID_R selection into the households'
 * query, and Tipareste sets that query on "Q". It then gives the four selection texts to the
 * layout as variables, copies Q's rows into the in-memory dataset "FQ" in the order of the names,
 * and registers FQ for the layout. FQ lives as long as the module, and the destructor unregisters
 * the report's datasets.
 */
#include "reports/FR_IndexGlebar.h"

#include "platform/database/Query.h"
#include "register/CapGospodarie.h"
#include "reports/ListeRegistru.h"

namespace glebar {

TFR_IndexGlebar::TFR_IndexGlebar(QObject *owner)
    : TModulRaport(QStringLiteral("IndexAlfabetic"), TVariabilaLocalitate::Denumire, owner)
{
    // read into "FQ" in the order of the names (the server cannot sort Romanian)
    AdaugaQuery(QStringLiteral("Q"), QString());
    pozitii_ = std::make_unique<reporting::MemoryDataset>(
        QStringLiteral("FQ"),
        QStringList{QStringLiteral("NUME"), QStringLiteral("ID_R"), QStringLiteral("VOL"),
                    QStringLiteral("POZ_NR"), QStringLiteral("ADR_STR"), QStringLiteral("ADR_NR"),
                    QStringLiteral("TIP"), QStringLiteral("ID_LOCALITATE"), QStringLiteral("DENUMIRE")});
}

TFR_IndexGlebar::~TFR_IndexGlebar()
{
    // This runs before pozitii_ is destroyed, so the report keeps no pointer to FQ once FQ is
    // gone.
    R1().UnregisterDatasets();
}

QString TFR_IndexGlebar::SqlIndex(const QString &sqlIdR)
{
    // sqlIdR is pasted inside "in (...)" as plain text, so it must select one column. The left
    // join keeps a household whose locality is not found. The volume, position, ID_R order is what
    // equal names keep after the name sort.
    return QStringLiteral("select ") + SqlNumeListat() +
           QStringLiteral(", DI.ID_R, DI.VOL, DI.POZ_NR, DI.ADR_STR, DI.ADR_NR, DI.TIP, "
                          "DI.ID_LOCALITATE, CFG.DENUMIRE "
                          "from DATE_DE_IDENTIFICARE DI "
                          "left join CFG_LOCALITATI CFG on (CFG.ID_LOCALITATE = DI.ID_LOCALITATE) ") +
           SqlJoinCapGospodarie() + QStringLiteral("where (DI.AN = :AN) and (DI.ID_R in (") + sqlIdR +
           QStringLiteral(")) order by DI.VOL, DI.POZ_NR, DI.ID_R");
}

void TFR_IndexGlebar::Tipareste(const QString &sqlIdR, const QString &localitati, const QString &strazi,
                                const QString &volume, const QString &pozitii)
{
    QueryDupaNume(QStringLiteral("Q")).SetSQL(SqlIndex(sqlIdR));
    TiparesteRaport(
        [&] {
            SeteazaVariabila(QStringLiteral("LISTALOC"), localitati);
            SeteazaVariabila(QStringLiteral("LISTASTR"), strazi);
            SeteazaVariabila(QStringLiteral("LISTAVOL"), volume);
            SeteazaVariabila(QStringLiteral("LISTAPOZ"), pozitii);
        },
        [this] {
            // the server's order (volume, position) stays among equal names
            CitesteInOrdineaNumelor(QueryDupaNume(QStringLiteral("Q")), *pozitii_, QStringLiteral("NUME"));
            R1().RegisterDataset(pozitii_.get());
        });
}

} // namespace glebar
