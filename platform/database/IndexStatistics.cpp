#include "platform/database/IndexStatistics.h"

#include "platform/database/Database.h"
#include "platform/database/DatabaseError.h"
#include "platform/database/Query.h"

namespace glebar {

QStringList UserIndexNames(Transaction &tr)
{
    TransactionGuard garda(tr, TransactionGuard::JoinActive);
    Query q(tr);
    q.SetSQL(QStringLiteral("select trim(RDB$INDEX_NAME) from RDB$INDICES "
                            "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by 1"));
    QStringList nume;
    for (q.Open(); !q.Eof(); q.Next())
        nume << q.Fields(0).AsString();
    q.Close();
    return nume;
}

bool RecomputeIndexStatistics(Transaction &tr)
{
    try {
        TransactionGuard garda(tr);
        const QStringList indecsi = UserIndexNames(tr);
        Query q(tr);
        for (QString nume : indecsi) {
            nume.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            q.SetSQL(QStringLiteral("SET STATISTICS INDEX \"%1\"").arg(nume));
            q.ExecQuery();
        }
        garda.Commit();
        return true;
    } catch (const EDatabaseError &) {
        // the guard rolled back; the statistics stay as they were
        return false;
    }
}

} // namespace glebar
