#pragma once

// The hover fade of the data-less grid: one record per hot cell or merged
// block (kept at the block's top-left cell) with a level that is 10 while the
// mouse is over it and drops by 2 every tick after it left.

#include "foundation/grid/ZubGridGeometrie.h"

#include <optional>
#include <vector>

namespace glebar {

struct TZubCelulaGrid
{
    int Col = 0;
    int Row = 0;
    int Nivel = 10;
};

class TZubListaCeluleGrid
{
public:
    static constexpr int NivelFierbinte = 10;

    // Makes the cell (a block's top-left cell) hot: adds a record at level 10
    // or raises an existing one. True when something changed (repaint it).
    bool FaFierbinte(int col, int row);

    // One fade step. The hot cell is the one under the mouse (a block's
    // top-left cell), if any; with whole-row highlighting only its row counts.
    // Returns the cells to repaint.
    std::vector<TZubCoordGrid> Tick(std::optional<TZubCoordGrid> fierbinte, bool selectezLinia);

    // The highest level among the records inside the rectangle (0 when none).
    int NivelMaxim(const TZubSelectieGrid &bloc) const;

    // Drops the records of cells that no longer exist.
    void PastreazaDoarIn(int nrColoane, int nrRanduri);

    bool Gol() const { return celule_.empty(); }
    const std::vector<TZubCelulaGrid> &Celule() const { return celule_; }
    void Goleste() { celule_.clear(); }

private:
    std::vector<TZubCelulaGrid> celule_;
};

} // namespace glebar
