/*
 * Reads the names of the program's own indices from RDB$INDICES and has the server recompute each
 * one's statistics. UserIndexNames runs inside whatever transaction is already active.
 * RecomputeIndexStatistics wraps the listing and each SET STATISTICS in one transaction of its own
 * and commits only after the last index.
 */
#include "platform/database/IndexStatistics.h"

#include "platform/database/Database.h"
#include "platform/database/DatabaseError.h"
#include "platform/database/Query.h"

namespace glebar {

QStringList UserIndexNames(Transaction &tr, const QStringList &tables)
{
    TransactionGuard garda(tr, TransactionGuard::JoinActive);
    Query q(tr);
    QString sql = QStringLiteral("select trim(RDB$INDEX_NAME) from RDB$INDICES "
                                 "where coalesce(RDB$SYSTEM_FLAG, 0) = 0");
    // Each table becomes a parameter, so two tables give "in (:T0, :T1)"; Query turns these into
    // placeholders, and ParamByName later finds them by the same names.
    if (!tables.isEmpty()) {
        QStringList parametri;
        for (qsizetype i = 0; i < tables.size(); ++i)
            parametri << QStringLiteral(":T%1").arg(i);
        sql +=
            QStringLiteral(" and trim(RDB$RELATION_NAME) in (%1)").arg(parametri.join(QStringLiteral(", ")));
    }
    q.SetSQL(sql + QStringLiteral(" order by 1"));
    for (qsizetype i = 0; i < tables.size(); ++i)
        q.ParamByName(QStringLiteral("T%1").arg(i)).SetAsString(tables[i]);
    QStringList nume;
    for (q.Open(); !q.Eof(); q.Next())
        nume << q.Fields(0).AsString();
    q.Close();
    return nume;
}

bool RecomputeIndexStatistics(Transaction &tr, const QStringList &tables)
{
    try {
        TransactionGuard garda(tr);
        const QStringList indecsi = UserIndexNames(tr, tables);
        Query q(tr);
        for (QString nume : indecsi) {
            // The name is put in double quotes, so any double quote inside it is doubled to stay
            // part of the name.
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
