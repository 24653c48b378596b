#pragma once

// The base of the program's grids: a scroll area that paints every cell
// itself and scrolls in whole cells. The geometry, the cursor and the keyboard
// navigation are those of TZubGridGeometrie; this class paints, routes keys,
// mouse and wheel, sizes columns from the header and keeps the scroll bars.

#include "foundation/grid/ZubGridGeometrie.h"

#include <QAbstractScrollArea>
#include <QTimer>

#include <functional>

class QPainter;

namespace glebar {

class TZubCustomGrid : public QAbstractScrollArea
{
    Q_OBJECT

public:
    enum TZubStareDesen { gdSelected = 1, gdFocused = 2, gdFixed = 4 };

    explicit TZubCustomGrid(QWidget *parent = nullptr);

    TZubGridGeometrie &Geometrie() { return g_; }
    const TZubGridGeometrie &Geometrie() const { return g_; }
    int ColCount() const { return g_.ColCount(); }
    int RowCount() const { return g_.RowCount(); }
    int FixedCols() const { return g_.FixedCols(); }
    int FixedRows() const { return g_.FixedRows(); }
    int Col() const { return g_.Col(); }
    int Row() const { return g_.Row(); }
    int LeftCol() const { return g_.LeftCol(); }
    int TopRow() const { return g_.TopRow(); }
    // Cell rectangle in viewport coordinates (empty when not shown).
    QRect CellRect(int col, int row) const { return g_.CellRect(col, row); }
    bool MouseToCell(int x, int y, int &col, int &row) const { return g_.MouseToCell(x, y, col, row); }

    // Only column sizing from the header is offered (no range selection,
    // in-place editing, row or column moving).
    bool RedimensionareColoane = true;

    virtual void InvalidateGrid(const QString &motiv);
    virtual void InvalidateCell(int col, int row);
    virtual void InvalidateCol(int col);
    virtual void InvalidateRow(int row);
    virtual TZubSelectieGrid GetSelection() const { return g_.GetSelection(); }
    virtual void MoveCurrent(int col, int row, bool mutaAncora, bool arata);

protected:
    virtual void DrawCell(QPainter &p, int col, int row, const QRect &rect, int stare) = 0;
    virtual bool SelectCell(int col, int row);
    // Around every paint of the cells.
    virtual void InceputPictare() {}
    virtual void SfarsitPictare() {}
    virtual void TopLeftChanged() {}
    // After the current cell moved: repaints the old and new selection and cells.
    virtual void CurentSchimbat(TZubCoordGrid vechi, TZubSelectieGrid selectieVeche);
    // Geometry changed from outside (counts, sizes): scroll bars follow.
    void ActualizeazaScrollBare();

    void paintEvent(QPaintEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent *e) override;

private:
    void RepicteazaSelectie(const TZubSelectieGrid &s);
    void PasDefilareMouse();

    TZubGridGeometrie g_;
    bool sincronizare_ = false;
    int coloanaRedimensionata_ = -1;
    QTimer defilareMouse_;
    QPoint ultimaPozitieMouse_;
    bool butonApasat_ = false;
};

class TZubCustomDrawGrid : public TZubCustomGrid
{
    Q_OBJECT

public:
    using TZubDrawCellEvent = std::function<void(TZubCustomDrawGrid *Sender, QPainter &p, int ACol, int ARow,
                                                 const QRect &r, int stare)>;
    using TZubSelectCellEvent =
        std::function<void(TZubCustomDrawGrid *Sender, int ACol, int ARow, bool &CanSelect)>;
    using TZubSetEditEvent =
        std::function<void(TZubCustomDrawGrid *Sender, int ACol, int ARow, const QString &Value)>;
    using TZubMovedEvent = std::function<void(TZubCustomDrawGrid *Sender, int FromIndex, int ToIndex)>;

    using TZubCustomGrid::TZubCustomGrid;

    TZubDrawCellEvent OnDrawCell;
    TZubSelectCellEvent OnSelectCell;
    TZubSetEditEvent OnSetEditText;
    TZubMovedEvent OnColumnMoved;
    TZubMovedEvent OnRowMoved;
    std::function<void(TZubCustomDrawGrid *Sender)> OnTopLeftChanged;
    std::function<void(TZubCustomDrawGrid *Sender, QKeyEvent *e)> OnKeyDown;

protected:
    void DrawCell(QPainter &p, int col, int row, const QRect &rect, int stare) override;
    bool SelectCell(int col, int row) override;
    void TopLeftChanged() override;
};

} // namespace glebar
