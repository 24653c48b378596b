#pragma once

#include "foundation/grid/ZubVirtualGrid.h"

namespace glebar {

// BeginUpdate of a grid (none: nothing) and its EndUpdate on the way out, also after an error.
class TActualizareGrid
{
public:
    explicit TActualizareGrid(TZubVirtualGrid *grid) : grid_(grid)
    {
        if (grid_)
            grid_->BeginUpdate();
    }
    ~TActualizareGrid()
    {
        if (grid_)
            grid_->EndUpdate();
    }
    TActualizareGrid(const TActualizareGrid &) = delete;
    TActualizareGrid &operator=(const TActualizareGrid &) = delete;

private:
    TZubVirtualGrid *grid_;
};

} // namespace glebar
