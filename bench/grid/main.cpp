// Prints one figure a line as "name: value unit".

#include "foundation/grid/ZubVirtualGrid.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

using namespace glebar;

namespace {

constexpr int NrColoane = 50;
constexpr int NrRanduri = 5000;

// A grid line that carries only its row number; the value and merge callbacks below read it back
// through a cast, so no cell data is stored per line.
struct Rand : TZubVirtualGridLine
{
    using TZubVirtualGridLine::TZubVirtualGridLine;
    int Index = 0;
};

// Fifty columns, the first two frozen, and 5,000 lines are added between BeginUpdate and
// EndUpdate; every 25th line (0, 25, 50…) gets its own background colour.
void Construieste(TZubVirtualGrid &g)
{
    g.SetNrColoaneFixe(2);
    g.BeginUpdate();
    for (int c = 0; c < NrColoane; ++c) {
        TZubVirtualGridColumn *col = g.Coloane().Add();
        col->SetNumeColoana(QStringLiteral("Coloana %1").arg(c));
        col->SetWidth(c == 1 ? 160 : 80);
        col->SetTipDeDate(c == 1 ? atString : (c % 3 == 0 ? atInteger : atCurrency));
        col->SetUmbrela1(QStringLiteral("Grupa %1").arg(c / 4));
        col->GetStil(1).SetAliniere(c == 1 ? taLeftJustify : taRightJustify);
    }
    for (int r = 0; r < NrRanduri; ++r) {
        auto l = std::make_unique<Rand>(g.Linii());
        l->Index = r;
        if (r % 25 == 0)
            l->CuloareFundal = 14482163;
        g.Linii().Add(std::move(l));
    }
    g.EndUpdate();
    // Values are made on demand from row and column: column 1 is text, columns divisible by 3 are
    // integers r*c (row 7, column 6 gives 42), all others currency.
    g.OnGetCellValue = [](TZubVirtualGridLine *o, int c, TZubValoareDate &v) {
        const int r = static_cast<Rand *>(o)->Index;
        if (c == 1)
            v.SetAsString(QStringLiteral("Pozitia %1").arg(r));
        else if (c % 3 == 0)
            v.SetAsInteger(r * c);
        else
            v.SetAsCurrency(Currency(r) * 12345 + c);
    };
    g.OnGetMergeID = [](TZubVirtualGridLine *o, int c, QString &id) {
        const int r = static_cast<Rand *>(o)->Index;
        if (c == NrColoane - 1 && r % 10 < 3)
            id = QStringLiteral("m%1").arg(r / 10);
    };
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // it takes no option: "--help" and the like get the usage and nothing runs
    if (app.arguments().size() > 1) {
        std::fprintf(stderr, "usage: bench-grid\n");
        return 2;
    }
    TZubVirtualGrid grid;
    grid.resize(1280, 800);
    Construieste(grid);
    grid.show();
    // Lets the show and first layout finish before any timing, so the first repaint measured is
    // not the window's first appearance.
    QCoreApplication::processEvents();

    // Scrolled end to end, one page at a time, then across the columns.
    QElapsedTimer t;
    int picturi = 0;
    t.start();
    TZubGridGeometrie &g = grid.Geometrie();
    const TZubCoordGrid max = g.MaxTopLeft();
    // repaint() paints at once, so each step counts as exactly one paint; rows advance by a page
    // from row 1 up to the last top row possible.
    for (int rand = 1; rand <= max.Y; rand += g.PageHeight()) {
        g.MoveTopLeft(g.LeftCol(), rand);
        grid.viewport()->repaint();
        ++picturi;
    }
    // Then one column at a time from the first scrolling column, held at the bottom row, so
    // horizontal scrolling is counted as well.
    for (int col = g.FixedCols(); col <= max.X; ++col) {
        g.MoveTopLeft(col, max.Y);
        grid.viewport()->repaint();
        ++picturi;
    }
    const double secunde = t.nsecsElapsed() / 1e9;

    // A full repaint of one page, averaged.
    g.MoveTopLeft(g.FixedCols(), 1);
    const int repetari = 200;
    t.restart();
    for (int i = 0; i < repetari; ++i)
        grid.viewport()->repaint();
    const double ms = t.nsecsElapsed() / 1e6 / repetari;
    // Visible scrolling columns plus the frozen ones, times the visible rows plus two; with
    // columns 2 to 13 visible and 2 frozen that is 14 columns.
    const int celule =
        (g.LastVisibleCol() - g.LeftCol() + 1 + g.FixedCols()) * (g.LastVisibleRow() - g.TopRow() + 2);

    std::printf("scroll paints: %.0f paints/s\n", picturi / secunde);
    std::printf("page cells: %d cells\n", celule);
    std::printf("full page repaint: %.2f ms\n", ms);
    return 0;
}
