/*
 * Keeps the grid's geometry in a width vector and a height vector, together with the fixed counts,
 * the top-left, current and anchor cells, and the client size. Changing a count, a fixed count, a
 * width or height, or the client size ends in Restrange, which pulls the cells back into range.
 * Pixel queries walk the vectors outward from the fixed area's edge and the top-left cell. Key
 * navigation steps copies of the top-left and current cells through Pas, clamps them, then commits
 * through MoveTopLeft and MoveCurrent, the only places that fire LaSchimbareTopLeft and
 * LaSchimbareCurent.
 */
#include "foundation/grid/ZubGridGeometrie.h"

namespace glebar {

namespace {

const QString MesajIndex = QStringLiteral("Grid index out of range");

[[noreturn]] void Eroare(const QString &mesaj)
{
    throw ZubEInvalidGridOperation(mesaj);
}

} // namespace

// Five columns of 64 pixels and five rows of 24, matching the default sizes; with one fixed column
// and row, cell (1,1) is the first scrollable cell. The client size stays 0 until SetClientSize.
TZubGridGeometrie::TZubGridGeometrie() : latimi_(5, 64), inaltimi_(5, 24) {}

// At least one column always remains. When n does not exceed the fixed count, the fixed count
// drops to n-1 so one scrollable column is left: 3 fixed columns and n = 3 leave 2. Added columns
// take the current default width.
void TZubGridGeometrie::SetColCount(int n)
{
    if (n < 1)
        n = 1;
    if (n > LimitaCelule)
        Eroare(QStringLiteral("Grid too large for operation"));
    if (n == ColCount())
        return;
    if (n <= fixedCols_)
        fixedCols_ = n - 1;
    latimi_.resize(std::size_t(n), latimeImplicita_);
    Restrange();
}

// Same rules as SetColCount, for rows and the default row height.
void TZubGridGeometrie::SetRowCount(int n)
{
    if (n < 1)
        n = 1;
    if (n > LimitaCelule)
        Eroare(QStringLiteral("Grid too large for operation"));
    if (n == RowCount())
        return;
    if (n <= fixedRows_)
        fixedRows_ = n - 1;
    inaltimi_.resize(std::size_t(n), inaltimeImplicita_);
    Restrange();
}

// Moves the left, current and anchor columns to the first scrollable column, so the horizontal
// scroll position is reset; no change callback fires.
void TZubGridGeometrie::SetFixedCols(int n)
{
    if (n < 0)
        Eroare(MesajIndex);
    if (n >= ColCount())
        Eroare(QStringLiteral("Fixed column count must be less than column count"));
    fixedCols_ = n;
    topLeft_.X = curent_.X = ancora_.X = n;
    Restrange();
}

void TZubGridGeometrie::SetFixedRows(int n)
{
    if (n < 0)
        Eroare(MesajIndex);
    if (n >= RowCount())
        Eroare(QStringLiteral("Fixed row count must be less than row count"));
    fixedRows_ = n;
    topLeft_.Y = curent_.Y = ancora_.Y = n;
    Restrange();
}

// An index outside the grid gets the default width instead of an error.
int TZubGridGeometrie::ColWidth(int col) const
{
    if (col < 0 || col >= ColCount())
        return latimeImplicita_;
    return latimi_[std::size_t(col)];
}

int TZubGridGeometrie::RowHeight(int row) const
{
    if (row < 0 || row >= RowCount())
        return inaltimeImplicita_;
    return inaltimi_[std::size_t(row)];
}

// Negative widths become 0; Restrange follows because the greatest top-left cell depends on the
// widths.
void TZubGridGeometrie::SetColWidth(int col, int w)
{
    if (col < 0 || col >= ColCount())
        Eroare(MesajIndex);
    latimi_[std::size_t(col)] = std::max(0, w);
    Restrange();
}

void TZubGridGeometrie::SetRowHeight(int row, int h)
{
    if (row < 0 || row >= RowCount())
        Eroare(MesajIndex);
    inaltimi_[std::size_t(row)] = std::max(0, h);
    Restrange();
}

// A larger area can lower the greatest top-left cell, so Restrange may pull a scrolled view back.
void TZubGridGeometrie::SetClientSize(int latime, int inaltime)
{
    clientW_ = std::max(0, latime);
    clientH_ = std::max(0, inaltime);
    Restrange();
}

// Summed on every call; the setters keep fixedCols_ below ColCount(), so the index stays inside
// the vector.
int TZubGridGeometrie::FixedWidth() const
{
    int w = 0;
    for (int i = 0; i < fixedCols_; ++i)
        w += latimi_[std::size_t(i)];
    return w;
}

int TZubGridGeometrie::FixedHeight() const
{
    int h = 0;
    for (int i = 0; i < fixedRows_; ++i)
        h += inaltimi_[std::size_t(i)];
    return h;
}

// A column counts when it starts inside the client width: with one fixed column, left column 1,
// widths 64 and client width 200, x goes 64, 128, 192, and column 3 (192 to 256) is returned.
int TZubGridGeometrie::LastVisibleCol() const
{
    int x = FixedWidth();
    int c = topLeft_.X;
    while (c < ColCount() - 1 && x + ColWidth(c) < clientW_)
        x += ColWidth(c++);
    return c;
}

int TZubGridGeometrie::LastVisibleRow() const
{
    int y = FixedHeight();
    int r = topLeft_.Y;
    while (r < RowCount() - 1 && y + RowHeight(r) < clientH_)
        y += RowHeight(r++);
    return r;
}

// x starts at the left column's right edge, so that column counts even when wider than the space;
// each next one must end at or before the edge. In the example above this stops at column 2, which
// ends at 192.
int TZubGridGeometrie::LastFullVisibleCol() const
{
    int x = FixedWidth() + ColWidth(topLeft_.X);
    int c = topLeft_.X;
    while (c + 1 < ColCount() && x + ColWidth(c + 1) <= clientW_)
        x += ColWidth(++c);
    return c;
}

int TZubGridGeometrie::LastFullVisibleRow() const
{
    int y = FixedHeight() + RowHeight(topLeft_.Y);
    int r = topLeft_.Y;
    while (r + 1 < RowCount() && y + RowHeight(r + 1) <= clientH_)
        y += RowHeight(++r);
    return r;
}

// Walks back while the columns from r.X to the given one still fit beside the fixed area, and
// likewise for rows. With 136 pixels free, widths 64 and coord.X = 4, column 3 fits (128) but
// column 2 would make 192, giving 3.
TZubCoordGrid TZubGridGeometrie::CalcMaxTopLeft(TZubCoordGrid coord) const
{
    TZubCoordGrid r = coord;
    int w = ColWidth(r.X);
    const int latimeLibera = clientW_ - FixedWidth();
    while (r.X > fixedCols_ && w + ColWidth(r.X - 1) <= latimeLibera)
        w += ColWidth(--r.X);
    int h = RowHeight(r.Y);
    const int inaltimeLibera = clientH_ - FixedHeight();
    while (r.Y > fixedRows_ && h + RowHeight(r.Y - 1) <= inaltimeLibera)
        h += RowHeight(--r.Y);
    r.X = std::max(r.X, fixedCols_);
    r.Y = std::max(r.Y, fixedRows_);
    return r;
}

TZubCoordGrid TZubGridGeometrie::MaxTopLeft() const
{
    return CalcMaxTopLeft({ColCount() - 1, RowCount() - 1});
}

// Fixed columns are summed from 0; others are measured from the fixed edge, forward from the left
// column or backward before it. Fixed width 64, left column 3, widths 64: column 1 gives 64-64-64
// = -64.
int TZubGridGeometrie::ColLeft(int col) const
{
    int x = 0;
    if (col < fixedCols_) {
        for (int i = 0; i < col; ++i)
            x += ColWidth(i);
        return x;
    }
    x = FixedWidth();
    if (col >= topLeft_.X) {
        for (int i = topLeft_.X; i < col; ++i)
            x += ColWidth(i);
    } else {
        for (int i = col; i < topLeft_.X; ++i)
            x -= ColWidth(i);
    }
    return x;
}

int TZubGridGeometrie::RowTop(int row) const
{
    int y = 0;
    if (row < fixedRows_) {
        for (int i = 0; i < row; ++i)
            y += RowHeight(i);
        return y;
    }
    y = FixedHeight();
    if (row >= topLeft_.Y) {
        for (int i = topLeft_.Y; i < row; ++i)
            y += RowHeight(i);
    } else {
        for (int i = row; i < topLeft_.Y; ++i)
            y -= RowHeight(i);
    }
    return y;
}

// A fixed column shows in any row that shows, and a fixed row in any column that shows; scrollable
// cells must lie between the top-left cell and the last partly visible column and row.
bool TZubGridGeometrie::EsteVizibila(int col, int row) const
{
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount())
        return false;
    const bool colOk = col < fixedCols_ || (col >= topLeft_.X && col <= LastVisibleCol());
    const bool rowOk = row < fixedRows_ || (row >= topLeft_.Y && row <= LastVisibleRow());
    return colOk && rowOk;
}

// A partly visible cell gets its full rectangle, which can reach past the client area.
QRect TZubGridGeometrie::CellRect(int col, int row) const
{
    if (!EsteVizibila(col, row))
        return QRect();
    return QRect(ColLeft(col), RowTop(row), ColWidth(col), RowHeight(row));
}

// Walks columns in screen order: after the fixed ones the index jumps to the left column, skipping
// scrolled-away columns, and stops once the client width is used. One fixed column of 64, left
// column 3, x = 100: column 3 covers 64 to 128. A miss on either axis sets both to -1.
bool TZubGridGeometrie::MouseToCell(int x, int y, int &col, int &row) const
{
    col = row = -1;
    if (x < 0 || y < 0)
        return false;
    int cx = 0;
    for (int c = 0; c < ColCount(); ++c) {
        if (c == fixedCols_)
            c = std::max(c, topLeft_.X);
        if (x < cx + ColWidth(c)) {
            col = c;
            break;
        }
        cx += ColWidth(c);
        if (cx >= clientW_)
            break;
    }
    int cy = 0;
    for (int r = 0; r < RowCount(); ++r) {
        if (r == fixedRows_)
            r = std::max(r, topLeft_.Y);
        if (y < cy + RowHeight(r)) {
            row = r;
            break;
        }
        cy += RowHeight(r);
        if (cy >= clientH_)
            break;
    }
    if (col < 0 || row < 0) {
        col = row = -1;
        return false;
    }
    return true;
}

// Returns the first column showing in row 0 whose right edge is within 3 pixels either way: for an
// edge at 128, x from 125 to 131 matches.
int TZubGridGeometrie::DespartitorColoana(int x) const
{
    for (int c = 0; c < ColCount(); ++c) {
        if (!EsteVizibila(c, 0))
            continue;
        const int dreapta = ColLeft(c) + ColWidth(c);
        if (std::abs(x - dreapta) <= 3)
            return c;
    }
    return -1;
}

// The merge id is read at the start cell, so only a move out of a block skips ahead; a move into a
// block stops on the first cell reached. The result is not clamped and can fall outside the grid.
void TZubGridGeometrie::Pas(TZubCoordGrid &c, int dx, int dy) const
{
    const QString id = IdMerge ? IdMerge(c.X, c.Y) : QString();
    c.X += dx;
    c.Y += dy;
    if (id.isEmpty())
        return;
    // Leave the merged block in one step; outside the grid the id is empty.
    while (IdMerge(c.X, c.Y) == id) {
        c.X += dx;
        c.Y += dy;
    }
}

void TZubGridGeometrie::PasSus(TZubCoordGrid &c) const
{
    Pas(c, 0, -1);
}

void TZubGridGeometrie::PasJos(TZubCoordGrid &c) const
{
    Pas(c, 0, 1);
}

void TZubGridGeometrie::PasStanga(TZubCoordGrid &c) const
{
    Pas(c, -1, 0);
}

void TZubGridGeometrie::PasDreapta(TZubCoordGrid &c) const
{
    Pas(c, 1, 0);
}

// Every assignment keeps the anchor equal to the current cell, so the rectangle starts as that one
// cell; a current cell at (2,2) in a block from (2,2) to (3,3) gives (2,2)-(3,3).
TZubSelectieGrid TZubGridGeometrie::GetSelection() const
{
    TZubSelectieGrid s{std::min(ancora_.X, curent_.X), std::min(ancora_.Y, curent_.Y),
                       std::max(ancora_.X, curent_.X), std::max(ancora_.Y, curent_.Y)};
    if (!BlocMerge || !IdMerge)
        return s;
    TZubSelectieGrid largita = s;
    for (int r = s.Top; r <= s.Bottom; ++r)
        for (int c = s.Left; c <= s.Right; ++c) {
            if (IdMerge(c, r).isEmpty())
                continue;
            const TZubSelectieGrid b = BlocMerge(c, r);
            largita.Left = std::min(largita.Left, b.Left);
            largita.Top = std::min(largita.Top, b.Top);
            largita.Right = std::max(largita.Right, b.Right);
            largita.Bottom = std::max(largita.Bottom, b.Bottom);
        }
    return largita;
}

// The cell is neither checked nor clamped here; the callback fires only on a real change.
void TZubGridGeometrie::MoveTopLeft(int col, int row)
{
    const TZubCoordGrid nou{col, row};
    if (nou == topLeft_)
        return;
    topLeft_ = nou;
    if (LaSchimbareTopLeft)
        LaSchimbareTopLeft();
}

// A fixed coordinate leaves that axis alone. A cell before the view becomes the new left column or
// top row; one past the last whole one ends flush with the far edge: 136 pixels free, widths 64,
// column 6 gives left column 5.
void TZubGridGeometrie::ClampInView(int col, int row)
{
    if (col < fixedCols_ && row < fixedRows_)
        return;
    TZubCoordGrid nou = topLeft_;
    const TZubCoordGrid max = CalcMaxTopLeft({std::max(col, fixedCols_), std::max(row, fixedRows_)});
    if (col >= fixedCols_) {
        if (col < topLeft_.X)
            nou.X = col;
        else if (col > LastFullVisibleCol())
            nou.X = max.X;
    }
    if (row >= fixedRows_) {
        if (row < topLeft_.Y)
            nou.Y = row;
        else if (row > LastFullVisibleRow())
            nou.Y = max.Y;
    }
    MoveTopLeft(nou.X, nou.Y);
}

// A refused cell changes nothing and fires nothing. The old selection is taken before the move so
// the callback can repaint both, and ClampInView runs first so the callback sees the new scroll
// position.
void TZubGridGeometrie::MoveCurrent(int col, int row, bool mutaAncora, bool arata)
{
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount())
        Eroare(MesajIndex);
    if (PotSelecta && !PotSelecta(col, row))
        return;
    const TZubSelectieGrid selectieVeche = GetSelection();
    const TZubCoordGrid vechi = curent_;
    curent_ = {col, row};
    Q_UNUSED(mutaAncora); // no range selection: the anchor always follows
    ancora_ = curent_;
    if (arata)
        ClampInView(col, row);
    if (LaSchimbareCurent)
        LaSchimbareCurent(vechi, selectieVeche);
}

// Page moves step the current cell and top-left together; then the top-left is clamped between the
// fixed counts and MaxTopLeft, the current cell to the scrollable cells, so keys never land on a
// fixed cell. Ctrl+Up and Ctrl+Down scroll without moving the current cell. Every key is handled,
// so the result is always true.
bool TZubGridGeometrie::Navigheaza(TZubTastaGrid tasta, bool ctrl, bool shift)
{
    TZubCoordGrid topLeft = topLeft_;
    TZubCoordGrid curent = curent_;
    // Page sizes come from the view before any step.
    const int pagW = PageWidth();
    const int pagH = PageHeight();
    if (ctrl) {
        switch (tasta) {
        case TZubTastaGrid::Sus:
            PasSus(topLeft);
            break;
        case TZubTastaGrid::Jos:
            PasJos(topLeft);
            break;
        case TZubTastaGrid::Stanga:
            for (int i = 0; i < pagW; ++i) {
                PasStanga(curent);
                PasStanga(topLeft);
            }
            break;
        case TZubTastaGrid::Dreapta:
            for (int i = 0; i < pagW; ++i) {
                PasDreapta(curent);
                PasDreapta(topLeft);
            }
            break;
        case TZubTastaGrid::PaginaSus:
            curent.Y = topLeft_.Y;
            break;
        case TZubTastaGrid::PaginaJos:
            curent.Y = LastFullVisibleRow();
            break;
        case TZubTastaGrid::Inceput:
            curent = {fixedCols_, fixedRows_};
            break;
        case TZubTastaGrid::Sfarsit:
            curent = {ColCount() - 1, RowCount() - 1};
            break;
        }
    } else {
        switch (tasta) {
        case TZubTastaGrid::Sus:
            PasSus(curent);
            break;
        case TZubTastaGrid::Jos:
            PasJos(curent);
            break;
        case TZubTastaGrid::Stanga:
            PasStanga(curent);
            break;
        case TZubTastaGrid::Dreapta:
            PasDreapta(curent);
            break;
        case TZubTastaGrid::PaginaSus:
            for (int i = 0; i < pagH; ++i) {
                PasSus(curent);
                PasSus(topLeft);
            }
            break;
        case TZubTastaGrid::PaginaJos:
            for (int i = 0; i < pagH; ++i) {
                PasJos(curent);
                PasJos(topLeft);
            }
            break;
        case TZubTastaGrid::Inceput:
            curent.X = fixedCols_;
            break;
        case TZubTastaGrid::Sfarsit:
            curent.X = ColCount() - 1;
            break;
        }
    }
    const TZubCoordGrid max = MaxTopLeft();
    topLeft.X = std::clamp(topLeft.X, fixedCols_, std::max(fixedCols_, max.X));
    topLeft.Y = std::clamp(topLeft.Y, fixedRows_, std::max(fixedRows_, max.Y));
    // The top-left is committed first, so MoveCurrent's ClampInView starts from the new scroll
    // position.
    if (!(topLeft == topLeft_))
        MoveTopLeft(topLeft.X, topLeft.Y);
    curent.X = std::clamp(curent.X, fixedCols_, ColCount() - 1);
    curent.Y = std::clamp(curent.Y, fixedRows_, RowCount() - 1);
    if (!(curent == curent_))
        MoveCurrent(curent.X, curent.Y, !shift, true);
    return true;
}

// The wheel moves the current cell, not just the view, stopping at the last row or the first
// scrollable row; MoveCurrent scrolls to keep it in view.
void TZubGridGeometrie::Roata(bool jos)
{
    if (jos) {
        if (curent_.Y < RowCount() - 1)
            MoveCurrent(curent_.X, curent_.Y + 1, true, true);
    } else if (curent_.Y > fixedRows_) {
        MoveCurrent(curent_.X, curent_.Y - 1, true, true);
    }
}

void TZubGridGeometrie::Restrange()
{
    // Counts, fixed counts or sizes changed: bring every cell back into range.
    auto inInterval = [](int v, int lo, int hi) { return std::clamp(v, lo, std::max(lo, hi)); };
    // Current and anchor only need to lie in the grid, so they clamp from 0: shrinking to 3
    // columns moves current column 7 to 2. No change callback fires here.
    curent_.X = inInterval(curent_.X, 0, ColCount() - 1);
    curent_.Y = inInterval(curent_.Y, 0, RowCount() - 1);
    ancora_.X = inInterval(ancora_.X, 0, ColCount() - 1);
    ancora_.Y = inInterval(ancora_.Y, 0, RowCount() - 1);
    const TZubCoordGrid max = MaxTopLeft();
    // inInterval keeps the upper bound at least the lower one, as std::clamp requires.
    topLeft_.X = inInterval(topLeft_.X, fixedCols_, max.X);
    topLeft_.Y = inInterval(topLeft_.Y, fixedRows_, max.Y);
    topLeft_.X = std::min(topLeft_.X, ColCount() - 1);
    topLeft_.Y = std::min(topLeft_.Y, RowCount() - 1);
}

} // namespace glebar
