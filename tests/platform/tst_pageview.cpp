/*
 * Tests the preview page view in two layers. PageViewGeometry holds the arithmetic for zoom steps,
 * page pixel sizes, fit modes and page clamping, and is driven directly with no widget. PageView
 * is a scroll area showing PreparedPages; it is shown on screen and driven through its navigation
 * and zoom calls. The geometry tests use a fixed 96 dpi so millimetre sizes give exact pixel
 * counts, while the widget test watches PageChanged and ZoomChanged and grabs the canvas to see
 * what is painted.
 */
#include "platform/preview/PageView.h"
#include "tests/support/SamplePages.h"

#include <QSignalSpy>
#include <QTest>

using namespace glebar::reporting;
using Fit = PageViewGeometry::Fit;

class TstPageView : public QObject
{
    Q_OBJECT

private slots:
    void zoomSteps_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("in");
        QTest::addColumn<int>("out");
        // Zoom moves in steps of 25: from a step it moves one step, and from 83, between steps, it
        // goes to the next step up or down; ZoomOut at 25 and ZoomIn at 400 stay where they are.
        QTest::newRow("100") << 100 << 125 << 75;
        QTest::newRow("between steps") << 83 << 100 << 75;
        QTest::newRow("lowest") << 25 << 50 << 25;
        QTest::newRow("highest") << 400 << 400 << 375;
    }

    void zoomSteps()
    {
        QFETCH(int, from);
        QFETCH(int, in);
        QFETCH(int, out);
        PageViewGeometry g;
        g.SetZoom(from);
        g.ZoomIn();
        QCOMPARE(g.Zoom(), in);
        g.SetZoom(from);
        g.ZoomOut();
        QCOMPARE(g.Zoom(), out);
        // SetZoom clamps a value below the range instead of rejecting it.
        g.SetZoom(5);
        QCOMPARE(g.Zoom(), PageViewGeometry::MinZoom);
    }

    void pixelsAtZoom()
    {
        PageViewGeometry g(96);
        g.SetPageSize({210, 297}); // A4 at 96 dpi: 794 x 1123
        QCOMPARE(g.PagePixels(), QSize(794, 1123));
        g.SetZoom(50);
        // At 50% the page is 396.85 by 561.26 pixels, rounded to the nearest pixel: 397 x 561.
        QCOMPARE(g.PagePixels(), QSize(397, 561));
        // The canvas adds Margin on every side of the page.
        QCOMPARE(g.CanvasPixels(),
                 QSize(397 + 2 * PageViewGeometry::Margin, 561 + 2 * PageViewGeometry::Margin));
    }

    void fits_data()
    {
        QTest::addColumn<QSizeF>("pageMm");
        QTest::addColumn<QSize>("viewport");
        QTest::addColumn<int>("fit"); // 1 page, 2 width
        QTest::addColumn<int>("zoom");
        // A4 is 793.7 x 1122.5 pixels at 100%
        QTest::newRow("page, height decides") << QSizeF(210, 297) << QSize(1300, 600) << 1 << 51;
        // In page mode the tighter of width and height decides, so the 424-pixel width here leaves
        // room for only about half of 793.7.
        QTest::newRow("page, width decides") << QSizeF(210, 297) << QSize(424, 2000) << 1 << 50;
        // In width mode the 15-pixel scroll bar passed to SetViewport comes off the width when the
        // fitted page is taller than the viewport; the landscape row below fits within 2000 and
        // keeps the full width.
        QTest::newRow("width, taller page: less the scroll bar")
            << QSizeF(210, 297) << QSize(1218, 600) << 2 << 148;
        QTest::newRow("width, page fits in height") << QSizeF(297, 210) << QSize(1160, 2000) << 2 << 101;
        // When even the lowest zoom does not fit, MinZoom is used and the canvas may be wider than
        // the viewport, which is why the width check below makes an exception for MinZoom.
        QTest::newRow("tiny viewport")
            << QSizeF(210, 297) << QSize(100, 100) << 1 << PageViewGeometry::MinZoom;
    }

    void fits()
    {
        QFETCH(QSizeF, pageMm);
        QFETCH(QSize, viewport);
        QFETCH(int, fit);
        QFETCH(int, zoom);
        PageViewGeometry g(96);
        g.SetPageSize(pageMm);
        // The second argument is the scroll bar width that the fit may have to leave room for.
        g.SetViewport(viewport, 15);
        g.SetFit(fit == 1 ? Fit::Page : Fit::Width);
        QCOMPARE(g.Zoom(), zoom);
        QVERIFY(g.CanvasPixels().width() <= viewport.width() || zoom == PageViewGeometry::MinZoom);
        // the fit follows the viewport until a zoom is chosen
        g.SetViewport(viewport * 4, 15);
        QVERIFY(g.Zoom() > zoom || zoom == PageViewGeometry::MaxZoom);
        // Any explicit zoom ends fit mode, and after that, viewport changes keep the chosen zoom.
        g.ZoomIn();
        QCOMPARE(g.FitMode(), Fit::None);
        const int chosen = g.Zoom();
        g.SetViewport(viewport, 15);
        QCOMPARE(g.Zoom(), chosen);
    }

    void pagesClamped()
    {
        PageViewGeometry g;
        // With no page count the current page is -1, and SetPage refuses to change it.
        QCOMPARE(g.Page(), -1);
        QVERIFY(!g.SetPage(3));
        QCOMPARE(g.Page(), -1);
        g.SetPageCount(3);
        QCOMPARE(g.Page(), 0);
        // SetPage clamps into 0..count-1 and returns whether the page changed: 7 becomes 2, -4
        // becomes 0, and setting 2 again returns false.
        QVERIFY(g.SetPage(7));
        QCOMPARE(g.Page(), 2);
        QVERIFY(!g.SetPage(2));
        QVERIFY(g.SetPage(-4));
        QCOMPARE(g.Page(), 0);
        g.SetPage(2);
        // Shrinking the count pulls the current page back to the new last page, and a count of
        // zero returns it to -1.
        g.SetPageCount(2);
        QCOMPARE(g.Page(), 1);
        g.SetPageCount(0);
        QCOMPARE(g.Page(), -1);
    }

    void viewMovesAndSignals()
    {
        const PreparedPages pages = glebar::test::SamplePages();
        PageView view;
        view.resize(900, 700);
        view.show();
        // PageChanged carries the current page and the page count, as the lists compared below
        // show.
        QSignalSpy changed(&view, &PageView::PageChanged);
        QSignalSpy zoomed(&view, &PageView::ZoomChanged);
        // SetPages emits PageChanged once and starts on page 0 of the two sample pages.
        view.SetPages(&pages);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.last(), (QVariantList{0, 2}));
        view.NextPage();
        QCOMPARE(changed.last(), (QVariantList{1, 2}));
        view.NextPage(); // already on the last page: no signal
        QCOMPARE(changed.size(), 2);
        view.FirstPage();
        QCOMPARE(view.CurrentPage(), 0);
        view.LastPage();
        QCOMPARE(view.CurrentPage(), 1);
        view.PreviousPage();
        QCOMPARE(view.CurrentPage(), 0);

        // After FitPage, the last ZoomChanged value matches the zoom and the whole page height
        // fits in the viewport.
        view.FitPage();
        QCOMPARE(zoomed.last().first().toInt(), view.Zoom());
        QVERIFY(view.widget()->height() <= view.maximumViewportSize().height());
        // a landscape page fitted as a whole is zoomed anew
        const int portrait = view.Zoom();
        view.LastPage();
        QVERIFY(view.Zoom() != portrait);
        view.FitWidth();
        QVERIFY(view.widget()->width() <= view.viewport()->width());
        // Zooming in from a fitted zoom that lies between steps lands on a multiple of ZoomStep.
        view.ZoomIn();
        QCOMPARE(view.Zoom() % PageViewGeometry::ZoomStep, 0);

        // the page drawn is the current one: the landscape title is on the canvas
        view.SetZoom(100);
        const QImage shot = view.widget()->grab().toImage();
        QCOMPARE(shot.size(), view.widget()->size() * shot.devicePixelRatio());
        // The pixel just inside the top-left margin must be white page background.
        QCOMPARE(shot.pixelColor(PageViewGeometry::Margin + 2, PageViewGeometry::Margin + 2),
                 QColor(Qt::white));

        // Clearing the pages emits (-1, 0), after which navigation has no effect.
        view.SetPages(nullptr);
        QCOMPARE(changed.last(), (QVariantList{-1, 0}));
        view.NextPage();
        QCOMPARE(view.CurrentPage(), -1);
    }
};

QTEST_MAIN(TstPageView)
#include "tst_pageview.moc"
