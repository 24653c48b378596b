#pragma once
// The optimiser's view of the data: each index's selectivity, which Firebird
// computes when the index is made and keeps until it is asked again. After a
// bulk change (a year copied or deleted, an import, a renumbering, an
// upgrade) the program asks again for every index of its own tables.
#include <QStringList>

namespace glebar {

class Transaction;

// The user indices of the database (system ones left out), by name.
QStringList UserIndexNames(Transaction &tr);

// Recomputes the statistics of every user index, in a transaction of its own
// (tr must not be active), committed at the end. Raises EDatabaseError.
void RecomputeIndexStatistics(Transaction &tr);

} // namespace glebar
