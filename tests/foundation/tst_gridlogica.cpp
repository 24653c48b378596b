/*
 * Tests the grid's widget-free logic. TZubGridGeometrie covers sizes, navigation, scrolling and
 * mouse mapping. TZubCacheMerge covers merged blocks and their per-pass cache, and
 * TZubListaCeluleGrid covers hover fading; the style, colour, font and word-wrap helpers are
 * tested too. Geometry tests start from Pregateste's layout, so their expected numbers come from
 * 64 px columns and 24 px rows. Merge tests plug lambdas into IdMerge, BlocMerge, Sursa, NrColoane
 * and NrRanduri, and count calls to see what the cache keeps. Text tests measure with Latime10, so
 * a width in pixels is ten times a character count.
 */
#include "foundation/grid/ZubGridGeometrie.h"
#include "foundation/grid/ZubGridHover.h"
#include "foundation/grid/ZubGridMerge.h"
#include "foundation/grid/ZubGridStiluri.h"
#include "foundation/grid/ZubWordWrapp.h"
#include "foundation/text/WinUtil.h"
#include "platform/core/Exceptions.h"

#include <QTest>

using namespace glebar;

namespace {

// Every character 10 pixels wide.
int Latime10(const QString &t)
{
    return int(t.size()) * 10;
}

// 10 columns of 64 px (one fixed), 31 rows of 24 px (one fixed), a client
// area of 4 columns and 6 rows.
void Pregateste(TZubGridGeometrie &g)
{
    g.SetColCount(10);
    g.SetRowCount(31);
    // 256 by 144 px leaves, beside the fixed column and row, room for exactly three 64 px columns
    // and five 24 px rows; every expected TopRow and LeftCol in navigare_data follows from these
    // two counts.
    g.SetClientSize(4 * 64, 6 * 24);
}

} // namespace

class TestGridLogica : public QObject
{
    Q_OBJECT

private slots:
    void geometrieInitiala();
    void erorileGrilei_data();
    void erorileGrilei();
    void navigare_data();
    void navigare();
    void rotitaMutaRandulCurent();
    void pasulSareBloculMerge();
    void selectiaCuprindeBlocul();
    void blocMergeSiCache();
    void eroareaInchideTrecerea();
    void celuleSiMouse();
    void hoverSeStingeInCinciPasi();
    void hoverCuSelectareaLiniei();
    void hoverDupaReconstruire();
    void alegereaStilului_data();
    void alegereaStilului();
    void formatLinie_data();
    void formatLinie();
    void aspectCelula();
    void culoareHover();
    void umbrelaSiCaptiune();
    void impartireInRanduri_data();
    void impartireInRanduri();
    void atomi_data();
    void atomi();
};

// A fresh grid is the baseline for the error cases: 5 by 5 cells, one fixed column and row, 64 by
// 24 px each.
void TestGridLogica::geometrieInitiala()
{
    TZubGridGeometrie g;
    QCOMPARE(g.ColCount(), 5);
    QCOMPARE(g.RowCount(), 5);
    QCOMPARE(g.FixedCols(), 1);
    QCOMPARE(g.FixedRows(), 1);
    QCOMPARE(g.ColWidth(3), 64);
    QCOMPARE(g.RowHeight(3), 24);
    // Fewer rows than fixed rows: the fixed rows follow.
    g.SetRowCount(1);
    QCOMPARE(g.FixedRows(), 0);
    QCOMPARE(g.Row(), 0);
}

void TestGridLogica::erorileGrilei_data()
{
    QTest::addColumn<int>("caz");
    QTest::addColumn<QString>("mesaj");
    QTest::newRow("fixe negative") << 0 << "Grid index out of range";
    QTest::newRow("fixe prea multe") << 1 << "Fixed column count must be less than column count";
    QTest::newRow("randuri fixe") << 2 << "Fixed row count must be less than row count";
    QTest::newRow("celula afara") << 3 << "Grid index out of range";
    QTest::newRow("prea mare") << 4 << "Grid too large for operation";
}

// Each case breaks a rule of the default 5 by 5 grid and expects ZubEInvalidGridOperation with the
// matching message. A fixed count equal to the total (5) is refused, and column 5 is past the last
// index 4. Reaching QFAIL means nothing was thrown.
void TestGridLogica::erorileGrilei()
{
    QFETCH(int, caz);
    QFETCH(QString, mesaj);
    TZubGridGeometrie g;
    try {
        switch (caz) {
        case 0:
            g.SetFixedCols(-1);
            break;
        case 1:
            g.SetFixedCols(5);
            break;
        case 2:
            g.SetFixedRows(5);
            break;
        case 3:
            g.MoveCurrent(5, 1, true, true);
            break;
        case 4:
            g.SetRowCount(TZubGridGeometrie::LimitaCelule + 1);
            break;
        }
        QFAIL("no error");
    } catch (const ZubEInvalidGridOperation &e) {
        QCOMPARE(e.message(), mesaj);
    }
}

// Worked numbers for the last cells: Ctrl+End lands on (9, 30), and showing row 30 as the fifth
// visible row needs TopRow 30 - 5 + 1 = 26. Showing column 9 as the third visible column needs
// LeftCol 9 - 3 + 1 = 7. Page Down from row 2 moves five rows to 7, with TopRow 6; from row 29 it
// stops at the last row 30. Page Up from 30 goes to 25, with TopRow 21.
void TestGridLogica::navigare_data()
{
    QTest::addColumn<int>("tasta");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<int>("colStart");
    QTest::addColumn<int>("rowStart");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("topRow");
    QTest::addColumn<int>("leftCol");
    using T = TZubTastaGrid;
    // The page shows rows 1..5 under the header and columns 1..3 right of the fixed one.
    QTest::newRow("Jos") << int(T::Jos) << false << 1 << 1 << 1 << 2 << 1 << 1;
    QTest::newRow("Sus pe primul rand ramane") << int(T::Sus) << false << 1 << 1 << 1 << 1 << 1 << 1;
    QTest::newRow("Stanga nu intra in fixe") << int(T::Stanga) << false << 1 << 1 << 1 << 1 << 1 << 1;
    QTest::newRow("Home") << int(T::Inceput) << false << 5 << 3 << 1 << 3 << 1 << 1;
    QTest::newRow("End arata ultima coloana") << int(T::Sfarsit) << false << 1 << 3 << 9 << 3 << 1 << 7;
    QTest::newRow("Ctrl+End") << int(T::Sfarsit) << true << 1 << 1 << 9 << 30 << 26 << 7;
    QTest::newRow("Ctrl+Home") << int(T::Inceput) << true << 9 << 30 << 1 << 1 << 1 << 1;
    QTest::newRow("Page Down") << int(T::PaginaJos) << false << 1 << 2 << 1 << 7 << 6 << 1;
    QTest::newRow("Page Down la capat") << int(T::PaginaJos) << false << 1 << 29 << 1 << 30 << 26 << 1;
    QTest::newRow("Page Up") << int(T::PaginaSus) << false << 1 << 30 << 1 << 25 << 21 << 1;
    QTest::newRow("Ctrl+Page Down") << int(T::PaginaJos) << true << 1 << 1 << 1 << 5 << 1 << 1;
    // With Ctrl the view moves instead of the cursor: the row stays 3 while TopRow goes from 1 to
    // 2.
    QTest::newRow("Ctrl+Jos defileaza fara cursor") << int(T::Jos) << true << 1 << 3 << 1 << 3 << 2 << 1;
    QTest::newRow("Ctrl+Dreapta o pagina") << int(T::Dreapta) << true << 1 << 1 << 4 << 1 << 1 << 4;
}

void TestGridLogica::navigare()
{
    QFETCH(int, tasta);
    QFETCH(bool, ctrl);
    QFETCH(int, colStart);
    QFETCH(int, rowStart);
    TZubGridGeometrie g;
    Pregateste(g);
    g.MoveCurrent(colStart, rowStart, true, true);
    // Navigheaza must report true for every case here, meaning the key was handled; the checks
    // after it then read the new state.
    QVERIFY(g.Navigheaza(TZubTastaGrid(tasta), ctrl, false));
    QTEST(g.Col(), "col");
    QTEST(g.Row(), "row");
    QTEST(g.TopRow(), "topRow");
    QTEST(g.LeftCol(), "leftCol");
    // The current cell always shows.
    QVERIFY(g.Row() >= g.TopRow() || ctrl);
}

void TestGridLogica::rotitaMutaRandulCurent()
{
    TZubGridGeometrie g;
    Pregateste(g);
    g.MoveCurrent(2, 5, true, true);
    g.Roata(true);
    QCOMPARE(g.Row(), 6);
    QCOMPARE(g.TopRow(), 2); // scrolled so that row 6 shows whole
    g.Roata(false);
    g.Roata(false);
    QCOMPARE(g.Row(), 4);
    g.MoveCurrent(2, 1, true, true);
    g.Roata(false);
    QCOMPARE(g.Row(), 1); // never onto the header
    g.MoveCurrent(2, 30, true, true);
    g.Roata(true);
    QCOMPARE(g.Row(), 30);
}

void TestGridLogica::pasulSareBloculMerge()
{
    TZubGridGeometrie g;
    Pregateste(g);
    // Row 2, columns 2..4 form one block; rows 5..7 of column 1 another.
    g.IdMerge = [&](int c, int r) -> QString {
        if (c < 0 || r < 1 || c >= g.ColCount() || r >= g.RowCount())
            return {};
        if (r == 2 && c >= 2 && c <= 4)
            return QStringLiteral("A");
        if (c == 1 && r >= 5 && r <= 7)
            return QStringLiteral("B");
        return {};
    };
    // Starting inside block A (columns 2..4), Right leaves the whole block for column 5. Left from
    // 5 enters the block at its last cell, 4, and a further Left jumps over the rest to column 1.
    g.MoveCurrent(2, 2, true, true);
    g.Navigheaza(TZubTastaGrid::Dreapta, false, false);
    QCOMPARE(g.Col(), 5);
    g.Navigheaza(TZubTastaGrid::Stanga, false, false);
    QCOMPARE(g.Col(), 4); // into the block from the right: lands on its last cell
    g.Navigheaza(TZubTastaGrid::Stanga, false, false);
    QCOMPARE(g.Col(), 1);
    g.MoveCurrent(1, 5, true, true);
    // From row 5 inside block B (rows 5..7), Down skips to row 8.
    g.Navigheaza(TZubTastaGrid::Jos, false, false);
    QCOMPARE(g.Row(), 8);
}

void TestGridLogica::selectiaCuprindeBlocul()
{
    TZubGridGeometrie g;
    Pregateste(g);
    // The geometry asks the cache through IdMerge and BlocMerge, and the cache reads its sizes
    // back from the geometry, so both lambdas capture each other by reference.
    TZubCacheMerge m;
    m.NrColoane = [&] { return g.ColCount(); };
    m.NrRanduri = [&] { return g.RowCount(); };
    m.Sursa = [](int c, int r) {
        return (r >= 3 && r <= 4 && c >= 2 && c <= 3) ? QStringLiteral("X") : QString();
    };
    g.IdMerge = [&](int c, int r) { return m.Id(c, r); };
    g.BlocMerge = [&](int c, int r) { return m.Bloc(c, r); };
    g.MoveCurrent(3, 4, true, true);
    // The selection is given as left, top, right, bottom. A current cell inside the 2..3 by 3..4
    // block selects the whole block; outside it, at (5, 4), only the single cell.
    QCOMPARE(g.GetSelection(), (TZubSelectieGrid{2, 3, 3, 4}));
    g.MoveCurrent(5, 4, true, true);
    QCOMPARE(g.GetSelection(), (TZubSelectieGrid{5, 4, 5, 4}));
}

void TestGridLogica::blocMergeSiCache()
{
    int intrebari = 0;
    TZubCacheMerge m;
    m.NrColoane = [] { return 6; };
    m.NrRanduri = [] { return 6; };
    m.Sursa = [&](int c, int r) {
        ++intrebari;
        return (c >= 1 && c <= 5 && r >= 2) ? QStringLiteral("T") : QString();
    };
    // The block reaches the grid's edges and stops there; the header never merges.
    QCOMPARE(m.Bloc(3, 3), (TZubSelectieGrid{1, 2, 5, 5}));
    QVERIFY(m.Id(3, 0).isEmpty());
    QCOMPARE(m.Bloc(0, 3), (TZubSelectieGrid{0, 3, 0, 3}));
    // Within one pass every cell is asked once.
    m.IncepeTrecere();
    intrebari = 0;
    m.Bloc(3, 3);
    m.Bloc(4, 4);
    const int dupaDoua = intrebari;
    m.Bloc(3, 3);
    QCOMPARE(intrebari, dupaDoua);
    m.TerminaTrecere();
    intrebari = 0;
    m.Id(3, 3);
    QCOMPARE(intrebari, 1);
}

void TestGridLogica::eroareaInchideTrecerea()
{
    // A screen's answer that fails halfway through a block closes the block's
    // pass: later questions reach the screen again instead of a kept answer.
    QString id = QStringLiteral("A");
    bool ridica = true;
    TZubCacheMerge m;
    m.Sursa = [&](int c, int) {
        if (ridica && c == 2)
            throw Exception(QStringLiteral("Eroare ecran"));
        return id;
    };
    // The failure comes at column 2 while the block around (1, 1) is being gathered. Id(0, 1) then
    // sees the new id "B", so the "A" read before the throw was not kept.
    QVERIFY_THROWS_EXCEPTION(Exception, m.Bloc(1, 1));
    ridica = false;
    id = QStringLiteral("B");
    QCOMPARE(m.Id(0, 1), QStringLiteral("B"));
}

void TestGridLogica::celuleSiMouse()
{
    TZubGridGeometrie g;
    Pregateste(g);
    // A 48 px header row; the client height keeps room for five 24 px data rows under it.
    g.SetRowHeight(0, 48);
    g.SetClientSize(4 * 64, 48 + 5 * 24);
    // With column 3 and row 4 scrolled to the top left, cell (3, 4) starts right after the fixed
    // column and header at (64, 48). Cell (4, 5) is one step further at (128, 72).
    g.MoveTopLeft(3, 4);
    QCOMPARE(g.CellRect(0, 0), QRect(0, 0, 64, 48));
    QCOMPARE(g.CellRect(3, 4), QRect(64, 48, 64, 24));
    QCOMPARE(g.CellRect(4, 5), QRect(128, 72, 64, 24));
    QVERIFY(g.CellRect(2, 4).isEmpty()); // scrolled away
    int c = -1, r = -1;
    // (130, 80) falls in x 128..191 and y 72..95, hence cell (4, 5). (10, 10) is in the fixed
    // corner cell (0, 0).
    QVERIFY(g.MouseToCell(130, 80, c, r));
    QCOMPARE(c, 4);
    QCOMPARE(r, 5);
    QVERIFY(g.MouseToCell(10, 10, c, r));
    QCOMPARE(c, 0);
    QCOMPARE(r, 0);
    // x = 128 is the boundary after column 3, so the splitter found there belongs to column 3. x =
    // 100 is inside a column, which gives -1.
    QCOMPARE(g.DespartitorColoana(128), 3);
    QCOMPARE(g.DespartitorColoana(100), -1);
}

// A cell made hot has level 10, and each Tick lowers every cell the mouse is not on by 2. After
// five ticks a cell reaches 0 and is removed. Tick returns the cells to repaint, one per step
// while only one is fading.
void TestGridLogica::hoverSeStingeInCinciPasi()
{
    TZubListaCeluleGrid h;
    QVERIFY(h.FaFierbinte(1, 1));
    QVERIFY(!h.FaFierbinte(1, 1)); // already hot: nothing to repaint
    QVERIFY(h.FaFierbinte(2, 1));
    QVERIFY(h.FaFierbinte(3, 1));
    // The mouse rests on (3, 1): the other two fade 8, 6, 4, 2, gone.
    const TZubCoordGrid mouse{3, 1};
    QList<int> niveluri;
    for (int i = 0; i < 5; ++i) {
        h.Tick(mouse, false);
        niveluri << h.NivelMaxim({1, 1, 1, 1});
    }
    QCOMPARE(niveluri, (QList<int>{8, 6, 4, 2, 0}));
    QCOMPARE(h.Celule().size(), std::size_t(1));
    QCOMPARE(h.NivelMaxim({3, 1, 3, 1}), 10);
    // Mouse gone: the last one fades too; each step repaints it.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(h.Tick(std::nullopt, false).size(), std::size_t(1));
    QVERIFY(h.Gol());
    // A fading cell that the mouse comes back to is hot again.
    h.FaFierbinte(4, 4);
    h.Tick(std::nullopt, false);
    QCOMPARE(h.Tick(TZubCoordGrid{4, 4}, false).size(), std::size_t(1));
    QCOMPARE(h.NivelMaxim({4, 4, 4, 4}), 10);
}

void TestGridLogica::hoverCuSelectareaLiniei()
{
    TZubListaCeluleGrid h;
    h.FaFierbinte(1, 3);
    h.FaFierbinte(2, 3);
    // The final true argument makes the row alone decide: the mouse in column 5 of row 3 keeps
    // both row-3 cells at 10, and moving to row 4 lets them fade to 8.
    h.Tick(TZubCoordGrid{5, 3}, true); // same row: the column does not count
    QCOMPARE(h.NivelMaxim({1, 3, 2, 3}), 10);
    h.Tick(TZubCoordGrid{5, 4}, true);
    QCOMPARE(h.NivelMaxim({1, 3, 2, 3}), 8);
}

void TestGridLogica::hoverDupaReconstruire()
{
    TZubListaCeluleGrid h;
    h.FaFierbinte(1, 3);
    h.FaFierbinte(4, 9);
    h.FaFierbinte(6, 2);
    // After a rebuild to 5 columns by 5 rows, only (1, 3) survives; (4, 9) is past the rows and
    // (6, 2) past the columns.
    h.PastreazaDoarIn(5, 5);
    QCOMPARE(h.Celule().size(), std::size_t(1));
    QCOMPARE(h.Celule().front().Row, 3);
}

// The cases expect the highest active style not above the requested one, else style 1. With 3 and
// 4 active and 5 asked, 4 is chosen. With only 7 active, nothing at or below 5 is active, so 1 is
// chosen.
void TestGridLogica::alegereaStilului_data()
{
    QTest::addColumn<QList<int>>("active");
    QTest::addColumn<int>("stilLinie");
    QTest::addColumn<int>("ales");
    QTest::newRow("3 si 4 active, cerut 5") << QList<int>{3, 4} << 5 << 4;
    QTest::newRow("niciunul activ") << QList<int>{} << 5 << 1;
    QTest::newRow("doar 7 activ, cerut 5") << QList<int>{7} << 5 << 1;
    QTest::newRow("chiar cel cerut") << QList<int>{10} << 10 << 10;
    QTest::newRow("stilul 1 nu conteaza") << QList<int>{1} << 1 << 1;
}

void TestGridLogica::alegereaStilului()
{
    QFETCH(QList<int>, active);
    QFETCH(int, stilLinie);
    TZubStiluriColoana s;
    for (int a : active)
        s[std::size_t(a - 1)].SetActiv(true);
    QTEST(AlegeStil(s, stilLinie), "ales");
}

void TestGridLogica::formatLinie_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<int>("marime");
    QTest::newRow("nimic") << 0 << false << false << 9;
    QTest::newRow("bold pornit si oprit") << 0x03 << false << false << 9;
    QTest::newRow("bold italic") << 0x05 << true << true << 9;
    QTest::newRow("8 apoi 11") << 0xA0 << false << false << 11;
    QTest::newRow("6") << 0x10 << false << false << 6;
}

void TestGridLogica::formatLinie()
{
    QFETCH(int, format);
    TZubFont f;
    // The byte is applied to a default TZubFont; the zero case shows the size starting at 9.
    AplicaFormatLinie(f, std::uint8_t(format));
    QTEST(f.Bold, "bold");
    QTEST(f.Italic, "italic");
    QTEST(f.Size, "marime");
}

void TestGridLogica::aspectCelula()
{
    TZubStiluriColoana s;
    s[0].SetCuloareBackgroundNormal(RGB(243, 250, 220));
    TZubFormatLinie linie;
    int apeluri = 0;
    auto format = [&](TColor &bk, TZubFont &f) {
        ++apeluri;
        bk = clYellow;
        f.Underline = true;
    };
    // The old totals colour is painted as the header blue before the screen sees it.
    TColor vazut = 0;
    TZubAspectCelula a = AspectCelulaDate(s, linie, {}, [&](TColor &bk, TZubFont &) { vazut = bk; });
    QCOMPARE(vazut, RGB(207, 216, 247));
    QCOMPARE(a.CuloareLinii, clBtnShadow);

    // Row overrides, then the format event.
    linie.CuloareFundal = clRed;
    linie.CuloareText = clBlue;
    linie.Format = 0x01;
    // Row colours come first and the format callback runs after them, so the callback's yellow
    // background wins. The row's blue text and the format bit's bold stay next to its underline.
    a = AspectCelulaDate(s, linie, {false, true, false, 0}, format);
    QCOMPARE(a.Fundal, clYellow);
    QCOMPARE(a.Font.Color, clBlue);
    QVERIFY(a.Font.Bold && a.Font.Underline);
    QCOMPARE(a.CuloareLinii, clWindowText);

    // Selected: no overrides, no event, no hover; the format bits still apply.
    apeluri = 0;
    // A selected cell gets the system highlight colours and the callback is skipped, as apeluri
    // stays 0; the row's format byte still makes it bold.
    a = AspectCelulaDate(s, linie, {true, false, false, 10}, format);
    QCOMPARE(apeluri, 0);
    QCOMPARE(a.Fundal, ColorToRGB(clHighlight));
    QCOMPARE(a.Font.Color, clHighlightText);
    QVERIFY(a.Font.Bold);

    // Hover tints what the event left; the highlighted row wins over all.
    a = AspectCelulaDate(s, linie, {false, false, false, 10}, format);
    QCOMPARE(a.Fundal, CuloareHover(clYellow, 10));
    QVERIFY(a.Fundal != clYellow);
    a = AspectCelulaDate(s, linie, {false, false, true, 10}, format);
    QCOMPARE(a.Fundal, ColorToRGB(clHighlight));

    linie.Stil = 11;
    // A row style of 11 has no entry among the column's styles, and AspectCelulaDate throws before
    // any callback is needed, so an empty one is passed.
    QVERIFY_THROWS_EXCEPTION(Exception, AspectCelulaDate(s, linie, {}, {}));
}

void TestGridLogica::culoareHover()
{
    const TColor alb = RGB(255, 255, 255);
    // Levels 0 and 1 leave the colour unchanged. A level of 10 turns white toward blue, and level
    // 2 lies between that and white.
    QCOMPARE(CuloareHover(alb, 1), alb);
    QCOMPARE(CuloareHover(alb, 0), alb);
    const TColor fierbinte = CuloareHover(alb, 10);
    const TColor stins = CuloareHover(alb, 2);
    int r, g, b;
    ComponenteRgb(fierbinte, r, g, b);
    QVERIFY(r < 255 && g < 255 && b == 255); // bluish
    int r2, g2, b2;
    ComponenteRgb(stins, r2, g2, b2);
    QVERIFY(r2 + g2 + b2 > r + g + b && r2 + g2 + b2 < 3 * 255); // fading towards the background
}

void TestGridLogica::umbrelaSiCaptiune()
{
    // Only the text after the first '|' is shown, and text without '|' is shown whole.
    QCOMPARE(TextUmbrelaVizibil("1|Total"), QString("Total"));
    QCOMPARE(TextUmbrelaVizibil("Suprafata"), QString("Suprafata"));
    QCOMPARE(TextUmbrelaVizibil("a|b|c"), QString("b|c"));
    // At 190 px a line holds 19 characters: "Suprafata agricola" (18) fits, and the double space
    // is not carried into either line. A single word wider than the limit, like "Nomenclatura" at
    // 30 px, is kept whole here, unlike ImparteInRanduri.
    QCOMPARE(RanduriCaptiune("Suprafata agricola  utilizata", Latime10, 190),
             (QStringList{"Suprafata agricola", "utilizata"}));
    QCOMPARE(RanduriCaptiune("Nr. crt", Latime10, 30), (QStringList{"Nr.", "crt"}));
    QCOMPARE(RanduriCaptiune("Nomenclatura", Latime10, 30), QStringList{"Nomenclatura"});
    QVERIFY(RanduriCaptiune("    ", Latime10, 100).isEmpty());
}

void TestGridLogica::impartireInRanduri_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("latime");
    QTest::addColumn<QStringList>("randuri");
    // Widths are ten characters per 100 px. A row keeps its trailing space when it fits, as in
    // "agricola " (90 px). Words too long for a row are cut into pieces ending in " -". A leading
    // indent wider than the row becomes an empty row of its own.
    QTest::newRow("un cuvant pe rand")
        << "Suprafata agricola utilizata" << 100 << QStringList{"Suprafata", "agricola ", "utilizata"};
    QTest::newRow("incape tot") << "Teren arabil" << 200 << QStringList{"Teren arabil"};
    QTest::newRow("cuvant taiat") << "abcdefghij xy" << 60 << QStringList{"abc -", "def -", "ghij ", "xy"};
    QTest::newRow("indent pastrat") << "  ab cd" << 60 << QStringList{"  ab ", "cd"};
    QTest::newRow("indent prea lat") << "      ab" << 50 << QStringList{"", "ab"};
    QTest::newRow("tab devine spatiu") << "a\tb" << 100 << QStringList{"a b"};
    // "1.234,56" breaks as one word: the dots and comma do not split the number.
    QTest::newRow("numar cu virgula intreg") << "1.234,56 ha" << 100 << QStringList{"1.234,56 ", "ha"};
    QTest::newRow("latime minuscula") << "abc" << 5 << QStringList{"a -", "b -", "c"};
    QTest::newRow("gol") << "" << 50 << QStringList{};
    // a remark typed on several lines keeps its lines apart, each broken on its own
    QTest::newRow("doua randuri") << "ab\r\ncd" << 100 << QStringList{"ab", "cd"};
    QTest::newRow("rand gol intre") << "ab\n\ncd ef gh" << 50 << QStringList{"ab", "", "cd ", "ef ", "gh"};
    // At 101 px the eleven characters of "ab juridică" take 110 px, so the word with the diacritic
    // moves whole to the next row.
    QTest::newRow("cuvant cu diacritic la capat")
        << "ab juridic\u0103" << 101 << QStringList{"ab ", "juridic\u0103"};
}

void TestGridLogica::impartireInRanduri()
{
    QFETCH(QString, text);
    QFETCH(int, latime);
    QTEST(ImparteInRanduri(text, Latime10, latime), "randuri");
}

// UrmatorulAtom returns the leading run: letters, digits and diacritics together, as in "ab12c". A
// number keeps its dots, commas and trailing letters ("12.5,3x"). A space or a sign is returned as
// one character.
void TestGridLogica::atomi_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("atom");
    QTest::newRow("cuvant") << "ab12c d"
                            << "ab12c";
    QTest::newRow("numar") << "12.5,3x y"
                           << "12.5,3x";
    QTest::newRow("spatiu") << " ab"
                            << " ";
    QTest::newRow("semn") << "-12"
                          << "-";
    QTest::newRow("diacritice in cuvant") << "\u0103b\u0163 c"
                                          << "\u0103b\u0163";
    QTest::newRow("cifre si diacritice") << "12\u0103 c"
                                         << "12\u0103";
}

void TestGridLogica::atomi()
{
    QFETCH(QString, text);
    QTEST(UrmatorulAtom(text), "atom");
}

QTEST_MAIN(TestGridLogica)
#include "tst_gridlogica.moc"
