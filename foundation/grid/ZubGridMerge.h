#pragma once

// Merged cells of the data-less grid: the merge id of a data cell asked from
// the screen, kept for the length of one paint or one key, and the block of
// adjacent cells sharing it.

#include "foundation/grid/ZubGridGeometrie.h"

#include <QHash>
#include <QString>

#include <functional>

namespace glebar {

class TZubCacheMerge
{
public:
    // The screen's answer for a data cell (row 1 or more, inside the grid).
    std::function<QString(int col, int row)> Sursa;
    // The grid's size; cells outside it and the header have no merge id.
    std::function<int()> NrColoane;
    std::function<int()> NrRanduri;

    // Answers are cached while a pass is open (nested passes count).
    void IncepeTrecere() { ++treceri_; }
    void TerminaTrecere();
    void Goleste() { cache_.clear(); }

    // A pass open for the life of the object, closed also when an error
    // leaves it (the cache must not stay open past the pass).
    class Trecere
    {
    public:
        explicit Trecere(TZubCacheMerge &cache) : cache_(cache) { cache_.IncepeTrecere(); }
        ~Trecere() { cache_.TerminaTrecere(); }
        Trecere(const Trecere &) = delete;
        Trecere &operator=(const Trecere &) = delete;

    private:
        TZubCacheMerge &cache_;
    };

    QString Id(int col, int row);
    // The block around a cell: stepping left, right, up and down along the
    // cell's row and column while the id stays the same. A cell without an id
    // is a block of its own.
    TZubSelectieGrid Bloc(int col, int row);

private:
    QHash<quint64, QString> cache_;
    int treceri_ = 0;
};

} // namespace glebar
