#pragma once

#include "foundation/grid/ZubVirtualGrid.h"

#include <exception>

namespace glebar {

// BeginUpdate of a grid (none: nothing) and its EndUpdate on the way out, also after an error.
// An error of EndUpdate itself goes out, unless the scope is already ending on one: then the
// batch is closed without letting a second error out.
class TActualizareGrid
{
public:
    explicit TActualizareGrid(TZubVirtualGrid *grid) : grid_(grid)
    {
        if (grid_)
            grid_->BeginUpdate();
    }
    ~TActualizareGrid() noexcept(false)
    {
        if (!grid_)
            return;
        if (std::uncaught_exceptions() > 0) {
            try {
                grid_->EndUpdate();
            } catch (...) {
            }
            return;
        }
        grid_->EndUpdate();
    }
    TActualizareGrid(const TActualizareGrid &) = delete;
    TActualizareGrid &operator=(const TActualizareGrid &) = delete;

private:
    TZubVirtualGrid *grid_;
};

// Takes a row out of its list and frees it, in one batch of its grid.
inline void ScoateLinie(TZubVirtualGridList &linii, TZubVirtualGridLine &linie)
{
    const TActualizareGrid lot(linii.Grid());
    linii.Remove(&linie);
}

} // namespace glebar
