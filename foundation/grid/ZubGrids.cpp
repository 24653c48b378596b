/*
 * Implements the scroll-area grid around the TZubGridGeometrie in g_, which holds counts, sizes,
 * the top-left cell and the current cell. Its callbacks bring changes back here to move the scroll
 * bars, repaint and notify subclasses. Key, click, drag and wheel handlers turn input into calls
 * on g_, wrapped in RuleazaCuHandler. paintEvent walks the visible cells and hands each one to
 * DrawCell with state bits, and TZubCustomDrawGrid turns those virtual hooks into assignable
 * callbacks.
 */
#include "foundation/grid/ZubGrids.h"

#include "platform/core/Color.h"
#include "platform/ui/ApplicationHandler.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace glebar {

TZubCustomGrid::TZubCustomGrid(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::Box);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // g_ asks this before letting a cell become current; the answer comes from the virtual
    // SelectCell.
    g_.PotSelecta = [this](int c, int r) { return SelectCell(c, r); };
    g_.LaSchimbareTopLeft = [this] {
        ActualizeazaScrollBare();
        viewport()->update();
        TopLeftChanged();
    };
    g_.LaSchimbareCurent = [this](TZubCoordGrid vechi, TZubSelectieGrid sel) { CurentSchimbat(vechi, sel); };
    // The sincronizare_ guard stops the valueChanged raised while ActualizeazaScrollBare sets
    // values from feeding a second MoveTopLeft back into g_.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (!sincronizare_)
            RuleazaCuHandler([&] { g_.MoveTopLeft(v, g_.TopRow()); });
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (!sincronizare_)
            RuleazaCuHandler([&] { g_.MoveTopLeft(g_.LeftCol(), v); });
    });
    // While the left button is held outside the viewport, each 60 ms tick moves the current cell
    // one step toward the mouse.
    defilareMouse_.setInterval(60);
    connect(&defilareMouse_, &QTimer::timeout, this,
            [this] { RuleazaCuHandler([this] { PasDefilareMouse(); }); });
}

void TZubCustomGrid::ActualizeazaScrollBare()
{
    sincronizare_ = true;
    // The client size goes in first so that MaxTopLeft and the page sizes match the viewport as it
    // is now.
    g_.SetClientSize(viewport()->width(), viewport()->height());
    const TZubCoordGrid max = g_.MaxTopLeft();
    // Scroll values are cell indices that start after the fixed columns. The maximum is at least
    // FixedCols, so a grid that fits gets an empty range rather than an inverted one.
    horizontalScrollBar()->setRange(g_.FixedCols(), std::max(g_.FixedCols(), max.X));
    horizontalScrollBar()->setPageStep(g_.PageWidth());
    horizontalScrollBar()->setValue(g_.LeftCol());
    verticalScrollBar()->setRange(g_.FixedRows(), std::max(g_.FixedRows(), max.Y));
    verticalScrollBar()->setPageStep(g_.PageHeight());
    verticalScrollBar()->setValue(g_.TopRow());
    sincronizare_ = false;
}

void TZubCustomGrid::InvalidateGrid(const QString &motiv)
{
    Q_UNUSED(motiv);
    viewport()->update();
}

void TZubCustomGrid::InvalidateCell(int col, int row)
{
    const QRect r = g_.CellRect(col, row);
    if (!r.isEmpty())
        viewport()->update(r);
}

void TZubCustomGrid::InvalidateCol(int col)
{
    // One row past LastVisibleRow is included, capped at RowCount - 1. InvalidateCell skips any
    // cell whose rectangle is empty.
    for (int r = 0; r <= std::min(g_.RowCount() - 1, g_.LastVisibleRow() + 1); ++r)
        InvalidateCell(col, r);
}

void TZubCustomGrid::InvalidateRow(int row)
{
    for (int c = 0; c <= std::min(g_.ColCount() - 1, g_.LastVisibleCol() + 1); ++c)
        InvalidateCell(c, row);
}

// The base grid lets every cell become current.
bool TZubCustomGrid::SelectCell(int col, int row)
{
    Q_UNUSED(col);
    Q_UNUSED(row);
    return true;
}

void TZubCustomGrid::MoveCurrent(int col, int row, bool mutaAncora, bool arata)
{
    g_.MoveCurrent(col, row, mutaAncora, arata);
}

void TZubCustomGrid::RepicteazaSelectie(const TZubSelectieGrid &s)
{
    // Cells before LeftCol or TopRow still reach InvalidateCell, which ignores them when their
    // rectangle is empty.
    for (int r = std::max(s.Top, 0); r <= std::min(s.Bottom, g_.LastVisibleRow()); ++r)
        for (int c = std::max(s.Left, 0); c <= std::min(s.Right, g_.LastVisibleCol()); ++c)
            InvalidateCell(c, r);
}

void TZubCustomGrid::CurentSchimbat(TZubCoordGrid vechi, TZubSelectieGrid selectieVeche)
{
    const TZubSelectieGrid noua = GetSelection();
    // Both rectangles are repainted only when the selection changed; the old and new current cells
    // are always repainted for the focus frame.
    if (!(noua == selectieVeche)) {
        RepicteazaSelectie(selectieVeche);
        RepicteazaSelectie(noua);
    }
    InvalidateCell(vechi.X, vechi.Y);
    InvalidateCell(g_.Col(), g_.Row());
}

void TZubCustomGrid::paintEvent(QPaintEvent *e)
{
    QPainter p(viewport());
    const QRect zona = e->rect();
    p.fillRect(zona, ToQColor(clWindow));
    InceputPictare();
    const bool focus = hasFocus();
    const TZubSelectieGrid sel = GetSelection();
    const int ultimaCol = g_.LastVisibleCol();
    const int ultimulRand = g_.LastVisibleRow();
    // After the last fixed row the walk jumps to TopRow, skipping scrolled-out rows. For example,
    // with 1 fixed row and TopRow 5, it visits rows 0, 5, 6 and so on; pasCol does the same for
    // columns.
    auto pasRand = [&](int r) { return r + 1 == g_.FixedRows() ? std::max(r + 1, g_.TopRow()) : r + 1; };
    auto pasCol = [&](int c) { return c + 1 == g_.FixedCols() ? std::max(c + 1, g_.LeftCol()) : c + 1; };
    const int primulRand = g_.FixedRows() > 0 ? 0 : g_.TopRow();
    const int primaCol = g_.FixedCols() > 0 ? 0 : g_.LeftCol();
    for (int r = primulRand; r <= ultimulRand && r < g_.RowCount(); r = pasRand(r)) {
        for (int c = primaCol; c <= ultimaCol && c < g_.ColCount(); c = pasCol(c)) {
            const QRect rect = g_.CellRect(c, r);
            if (rect.isEmpty() || !rect.intersects(zona))
                continue;
            int stare = 0;
            const bool fixa = c < g_.FixedCols() || r < g_.FixedRows();
            if (fixa)
                stare |= gdFixed;
            else if (sel.Contine(c, r))
                stare |= gdSelected;
            if (focus && c == g_.Col() && r == g_.Row())
                stare |= gdFocused;
            // Each cell is drawn with the painter saved and clipped to the dirty area, so pen,
            // brush or font changes in DrawCell do not leak into the next cell.
            p.save();
            p.setClipRect(zona);
            DrawCell(p, c, r, rect, stare);
            p.restore();
        }
    }
    SfarsitPictare();
    // The dotted focus frame is drawn after all cells and after SfarsitPictare, so no cell covers
    // it. It is inset 1 pixel at the top-left and 2 at the bottom-right.
    if (focus) {
        const QRect curent = g_.CellRect(g_.Col(), g_.Row());
        if (!curent.isEmpty()) {
            QPen pen(ToQColor(clWindowText), 1, Qt::DotLine);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.drawRect(curent.adjusted(1, 1, -2, -2));
        }
    }
}

void TZubCustomGrid::keyPressEvent(QKeyEvent *e)
{
    TZubTastaGrid tasta;
    switch (e->key()) {
    case Qt::Key_Up:
        tasta = TZubTastaGrid::Sus;
        break;
    case Qt::Key_Down:
        tasta = TZubTastaGrid::Jos;
        break;
    case Qt::Key_Left:
        // In a right-to-left layout the horizontal arrows swap, so each key moves the cursor the
        // way it points on screen.
        tasta = layoutDirection() == Qt::RightToLeft ? TZubTastaGrid::Dreapta : TZubTastaGrid::Stanga;
        break;
    case Qt::Key_Right:
        tasta = layoutDirection() == Qt::RightToLeft ? TZubTastaGrid::Stanga : TZubTastaGrid::Dreapta;
        break;
    case Qt::Key_PageUp:
        tasta = TZubTastaGrid::PaginaSus;
        break;
    case Qt::Key_PageDown:
        tasta = TZubTastaGrid::PaginaJos;
        break;
    case Qt::Key_Home:
        tasta = TZubTastaGrid::Inceput;
        break;
    case Qt::Key_End:
        tasta = TZubTastaGrid::Sfarsit;
        break;
    default:
        QAbstractScrollArea::keyPressEvent(e);
        return;
    }
    e->accept();
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    RuleazaCuHandler([&] { g_.Navigheaza(tasta, ctrl, shift); });
}

void TZubCustomGrid::mousePressEvent(QMouseEvent *e)
{
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    if (e->button() != Qt::LeftButton)
        return;
    const QPoint pos = e->position().toPoint();
    // A press on the first header row at a column divider starts resizing that column instead of
    // moving the cursor.
    if (RedimensionareColoane && g_.FixedRows() > 0 && pos.y() < g_.RowHeight(0)) {
        coloanaRedimensionata_ = g_.DespartitorColoana(pos.x());
        if (coloanaRedimensionata_ >= 0)
            return;
    }
    int c = -1, r = -1;
    if (!g_.MouseToCell(pos.x(), pos.y(), c, r) || c < g_.FixedCols() || r < g_.FixedRows())
        return;
    butonApasat_ = true;
    // With Shift the anchor stays put and the selection extends; a plain click moves the anchor
    // too.
    RuleazaCuHandler([&] { MoveCurrent(c, r, !(e->modifiers() & Qt::ShiftModifier), true); });
}

void TZubCustomGrid::mouseMoveEvent(QMouseEvent *e)
{
    const QPoint pos = e->position().toPoint();
    ultimaPozitieMouse_ = pos;
    if (coloanaRedimensionata_ >= 0) {
        // The width is the mouse x minus the column's left edge, at least 1. For example, a left
        // edge of 120 with the mouse at 200 gives 80.
        const int latime = std::max(1, pos.x() - g_.ColLeft(coloanaRedimensionata_));
        RuleazaCuHandler([&] { g_.SetColWidth(coloanaRedimensionata_, latime); });
        ActualizeazaScrollBare();
        viewport()->update();
        return;
    }
    const bool peDespartitor = RedimensionareColoane && g_.FixedRows() > 0 && pos.y() < g_.RowHeight(0) &&
                               g_.DespartitorColoana(pos.x()) >= 0;
    viewport()->setCursor(peDespartitor ? Qt::SplitHCursor : Qt::ArrowCursor);
    // Dragging outside the viewport starts the auto-scroll timer, and returning inside stops it.
    if (butonApasat_ && (e->buttons() & Qt::LeftButton)) {
        if (!viewport()->rect().contains(pos)) {
            if (!defilareMouse_.isActive())
                defilareMouse_.start();
        } else {
            defilareMouse_.stop();
        }
    }
}

void TZubCustomGrid::PasDefilareMouse()
{
    if (!butonApasat_) {
        defilareMouse_.stop();
        return;
    }
    TZubCoordGrid c = g_.Curent();
    const QPoint pos = ultimaPozitieMouse_;
    if (pos.y() >= viewport()->height())
        g_.PasJos(c);
    else if (pos.y() < 0)
        g_.PasSus(c);
    if (pos.x() >= viewport()->width())
        g_.PasDreapta(c);
    else if (pos.x() < 0)
        g_.PasStanga(c);
    // A step can leave the grid or enter fixed cells; clamping keeps the cursor on scrollable data
    // cells.
    c.X = std::clamp(c.X, g_.FixedCols(), g_.ColCount() - 1);
    c.Y = std::clamp(c.Y, g_.FixedRows(), g_.RowCount() - 1);
    // mutaAncora is true, so auto-scroll moves the anchor together with the cursor.
    if (!(c == g_.Curent()))
        MoveCurrent(c.X, c.Y, true, true);
}

void TZubCustomGrid::mouseReleaseEvent(QMouseEvent *e)
{
    Q_UNUSED(e);
    coloanaRedimensionata_ = -1;
    butonApasat_ = false;
    defilareMouse_.stop();
}

void TZubCustomGrid::wheelEvent(QWheelEvent *e)
{
    // Only vertical turns count, and each event is one Roata step whatever its size, downward when
    // delta is negative.
    const int delta = e->angleDelta().y();
    if (delta == 0)
        return;
    e->accept();
    RuleazaCuHandler([&] { g_.Roata(delta < 0); });
}

void TZubCustomGrid::resizeEvent(QResizeEvent *e)
{
    QAbstractScrollArea::resizeEvent(e);
    ActualizeazaScrollBare();
    InvalidateGrid(QStringLiteral("WMSize"));
}

void TZubCustomGrid::focusInEvent(QFocusEvent *e)
{
    QAbstractScrollArea::focusInEvent(e);
    InvalidateCell(g_.Col(), g_.Row());
}

void TZubCustomGrid::focusOutEvent(QFocusEvent *e)
{
    QAbstractScrollArea::focusOutEvent(e);
    InvalidateCell(g_.Col(), g_.Row());
}

void TZubCustomGrid::scrollContentsBy(int dx, int dy)
{
    // Scrolling is in whole cells through the scroll bars' values.
    Q_UNUSED(dx);
    Q_UNUSED(dy);
}

bool TZubCustomGrid::viewportEvent(QEvent *e)
{
    // The scroll bars are recomputed whenever the viewport itself is resized, which also happens
    // when a scroll bar appears or hides.
    if (e->type() == QEvent::Resize)
        ActualizeazaScrollBare();
    return QAbstractScrollArea::viewportEvent(e);
}

void TZubCustomDrawGrid::DrawCell(QPainter &p, int col, int row, const QRect &rect, int stare)
{
    if (OnDrawCell)
        OnDrawCell(this, p, col, row, rect, stare);
}

bool TZubCustomDrawGrid::SelectCell(int col, int row)
{
    bool poate = true;
    // CanSelect starts true, and the handler may clear it to veto the move.
    if (OnSelectCell)
        OnSelectCell(this, col, row, poate);
    return poate;
}

void TZubCustomDrawGrid::TopLeftChanged()
{
    if (OnTopLeftChanged)
        OnTopLeftChanged(this);
}

} // namespace glebar
