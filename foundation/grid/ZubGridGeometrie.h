#pragma once

// The geometry and the cursor of a grid without any window: column and row
// counts, fixed columns and rows, widths and heights, the top-left scrollable
// cell, the current cell and the selection anchor, the keyboard navigation and
// the mapping between cells and pixels of a client area. Scrolling is in whole
// cells. The grid widget keeps one of these and paints what it says.

#include "platform/core/Exceptions.h"

#include <QRect>
#include <QString>

#include <algorithm>
#include <functional>
#include <vector>

namespace glebar {

// The grid's errors: "Grid index out of range", "Fixed column count must be
// less than column count", ...
class ZubEInvalidGridOperation : public Exception
{
public:
    using Exception::Exception;
};

struct TZubCoordGrid
{
    int X = 0; // column
    int Y = 0; // row
    friend bool operator==(const TZubCoordGrid &, const TZubCoordGrid &) = default;
};

// A rectangle of cells, both ends included.
struct TZubSelectieGrid
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool Contine(int col, int row) const
    {
        return col >= Left && col <= Right && row >= Top && row <= Bottom;
    }
    friend bool operator==(const TZubSelectieGrid &, const TZubSelectieGrid &) = default;
};

// The navigation keys the grid understands (the widget maps Qt keys to these).
enum class TZubTastaGrid { Sus, Jos, Stanga, Dreapta, PaginaSus, PaginaJos, Inceput, Sfarsit };

class TZubGridGeometrie
{
public:
    static constexpr int LimitaCelule = 10'000'000;

    TZubGridGeometrie();

    int ColCount() const { return int(latimi_.size()); }
    int RowCount() const { return int(inaltimi_.size()); }
    void SetColCount(int n);
    void SetRowCount(int n);
    int FixedCols() const { return fixedCols_; }
    int FixedRows() const { return fixedRows_; }
    void SetFixedCols(int n);
    void SetFixedRows(int n);

    int DefaultColWidth() const { return latimeImplicita_; }
    int DefaultRowHeight() const { return inaltimeImplicita_; }
    void SetDefaultColWidth(int w) { latimeImplicita_ = w; }
    void SetDefaultRowHeight(int h) { inaltimeImplicita_ = h; }
    int ColWidth(int col) const;
    int RowHeight(int row) const;
    void SetColWidth(int col, int w);
    void SetRowHeight(int row, int h);

    int LeftCol() const { return topLeft_.X; }
    int TopRow() const { return topLeft_.Y; }
    int Col() const { return curent_.X; }
    int Row() const { return curent_.Y; }
    TZubCoordGrid Curent() const { return curent_; }
    TZubCoordGrid Ancora() const { return ancora_; }

    // Client area in pixels; the visible cells follow from it.
    void SetClientSize(int latime, int inaltime);
    int ClientWidth() const { return clientW_; }
    int ClientHeight() const { return clientH_; }

    int FixedWidth() const;
    int FixedHeight() const;
    // Last column or row that shows at least partly, and last one that shows
    // whole (never before the left column or top row).
    int LastVisibleCol() const;
    int LastVisibleRow() const;
    int LastFullVisibleCol() const;
    int LastFullVisibleRow() const;
    int PageWidth() const { return std::max(1, LastFullVisibleCol() - LeftCol() + 1); }
    int PageHeight() const { return std::max(1, LastFullVisibleRow() - TopRow() + 1); }
    // The greatest top-left cell that still fills the client area.
    TZubCoordGrid MaxTopLeft() const;

    // Left edge of a column and top edge of a row in client pixels as if every
    // column and row were laid out (scrolled-away ones lie left of or above the
    // fixed area).
    int ColLeft(int col) const;
    int RowTop(int row) const;
    // The cell's rectangle, or an empty one when it does not show.
    QRect CellRect(int col, int row) const;
    bool EsteVizibila(int col, int row) const;
    // The cell under a client point; false outside the cells.
    bool MouseToCell(int x, int y, int &col, int &row) const;
    // The column whose right edge lies within 3 pixels of x in the header.
    int DespartitorColoana(int x) const;

    // Merged cells: when set, a one-step move leaves a merged block in one step
    // and the selection takes in whole blocks. Outside the grid it must give "".
    std::function<QString(int col, int row)> IdMerge;
    std::function<TZubSelectieGrid(int col, int row)> BlocMerge;
    // May refuse a cell as current cell.
    std::function<bool(int col, int row)> PotSelecta;
    // Called after the top-left cell changed, and after the current cell changed
    // (with the old current cell and the old selection).
    std::function<void()> LaSchimbareTopLeft;
    std::function<void(TZubCoordGrid vechi, TZubSelectieGrid selectieVeche)> LaSchimbareCurent;

    void PasSus(TZubCoordGrid &c) const;
    void PasJos(TZubCoordGrid &c) const;
    void PasStanga(TZubCoordGrid &c) const;
    void PasDreapta(TZubCoordGrid &c) const;

    // The rectangle between the anchor and the current cell, widened once by
    // the merged blocks of the cells inside it.
    TZubSelectieGrid GetSelection() const;

    void MoveTopLeft(int col, int row);
    // Raises "Grid index out of range" outside the grid; does nothing when the
    // cell is refused.
    void MoveCurrent(int col, int row, bool mutaAncora, bool arata);
    // Scrolls so that the cell shows whole.
    void ClampInView(int col, int row);
    // Standard grid keys; true when the key was one of them.
    bool Navigheaza(TZubTastaGrid tasta, bool ctrl, bool shift);
    // Mouse wheel: the current row one down or up within the scrollable rows.
    void Roata(bool jos);

private:
    void Pas(TZubCoordGrid &c, int dx, int dy) const;
    void Restrange();
    TZubCoordGrid CalcMaxTopLeft(TZubCoordGrid coord) const;

    std::vector<int> latimi_;
    std::vector<int> inaltimi_;
    int fixedCols_ = 1;
    int fixedRows_ = 1;
    int latimeImplicita_ = 64;
    int inaltimeImplicita_ = 24;
    TZubCoordGrid topLeft_{1, 1};
    TZubCoordGrid curent_{1, 1};
    TZubCoordGrid ancora_{1, 1};
    int clientW_ = 0;
    int clientH_ = 0;
};

} // namespace glebar
