#pragma once
// The optimiser's view of the data: each index's selectivity, which Firebird
// computes when the index is made and keeps until it is asked again. After a
// bulk change (a year copied or deleted, an import, a renumbering, an
// upgrade) the program asks again for every index of its own tables.
#include <QStringList>

namespace glebar {

class Transaction;

// The user indices of the database (system ones left out), by name; with
// tables given, only theirs.
QStringList UserIndexNames(Transaction &tr, const QStringList &tables = {});

// Recomputes the statistics of every user index, in a transaction of its own
// (tr must not be active), committed at the end. It runs after a bulk change
// already committed, so it never raises: a failure (a lock, a lost
// connection) leaves the old statistics and answers false, and the caller's
// work stands as written. With tables given, only their indices: a change of
// one table does not pay for the whole register.
bool RecomputeIndexStatistics(Transaction &tr, const QStringList &tables = {});

} // namespace glebar
