/*
 * Answers merge-id questions through the Sursa callback and memoises them in a hash only while at
 * least one pass is open. Bloc grows a merged block outward from one cell along its row and its
 * column.
 */
#include "foundation/grid/ZubGridMerge.h"

namespace glebar {

void TZubCacheMerge::TerminaTrecere()
{
    if (treceri_ > 0 && --treceri_ == 0)
        cache_.clear();
}

QString TZubCacheMerge::Id(int col, int row)
{
    if (!Sursa || row < 1 || col < 0 || (NrColoane && col >= NrColoane()) ||
        (NrRanduri && row >= NrRanduri()))
        return QString();
    if (treceri_ == 0)
        return Sursa(col, row);
    // The column goes in the high 32 bits and the row in the low 32, so each (col, row) pair gets
    // its own key.
    const quint64 cheie = (quint64(quint32(col)) << 32) | quint32(row);
    const auto it = cache_.constFind(cheie);
    if (it != cache_.constEnd())
        return it.value();
    const QString id = Sursa(col, row);
    cache_.insert(cheie, id);
    return id;
}

TZubSelectieGrid TZubCacheMerge::Bloc(int col, int row)
{
    TZubSelectieGrid b{col, row, col, row};
    const QString id = Id(col, row);
    if (id.isEmpty())
        return b;
    const Trecere trecere(*this);
    while (Id(b.Left - 1, row) == id)
        --b.Left;
    while (Id(b.Right + 1, row) == id)
        ++b.Right;
    while (Id(col, b.Top - 1) == id)
        --b.Top;
    while (Id(col, b.Bottom + 1) == id)
        ++b.Bottom;
    return b;
}

} // namespace glebar
