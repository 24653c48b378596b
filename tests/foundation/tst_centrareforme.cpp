/*
 * Checks the helpers that place a form in a screen's work area: centring it, fitting it, keeping
 * it inside, and deciding when to maximise. It then drives a real QWidget through MaximizeazaForma
 * and CentreazaForma on the primary screen, and also covers the graphics platform choice and the
 * splitting of version strings. Each *_data table pairs with a slot that fetches its columns and
 * compares one helper call against the expected value. The widget slots read the primary screen's
 * available geometry at run time, so their expectations are computed from it rather than fixed.
 */
#include "foundation/controls/CEVersionInfo.h"
#include "foundation/controls/CentrareForme.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

using namespace glebar;

class TstCentrareForme : public QObject
{
    Q_OBJECT

private slots:
    void centrare_data()
    {
        QTest::addColumn<QRect>("zona");
        QTest::addColumn<QSize>("forma");
        QTest::addColumn<QPoint>("asteptat");
        // The position is the zone origin plus half the spare room, using integer division. Here x
        // = (1920-553)/2 = 683 and y = (1040-340)/2 = 350. On the second monitor it is 1920 +
        // 727/2 = 2283 and 40 + 644/2 = 362.
        QTest::newRow("dialog") << QRect(0, 0, 1920, 1040) << QSize(553, 340) << QPoint(683, 350);
        // The second monitor stands right of the first, its task bar on top.
        QTest::newRow("second monitor") << QRect(1920, 40, 1280, 984) << QSize(553, 340) << QPoint(2283, 362);
        // The spare room is 100 - 51 = 49 on each axis, and 49/2 = 24, so the form sits one pixel
        // nearer the top left.
        QTest::newRow("odd difference rounds toward zero")
            << QRect(0, 0, 100, 100) << QSize(51, 51) << QPoint(24, 24);
        // 1500 is wider than 1280, so x stays on the zone's left edge at 1920, while y is still
        // centred: 40 + (984-300)/2 = 382.
        QTest::newRow("too wide keeps left edge")
            << QRect(1920, 40, 1280, 984) << QSize(1500, 300) << QPoint(1920, 382);
        // x is centred as (800-300)/2 = 250. A height of 700 exceeds 570, so y is pinned to the
        // zone's top at 30.
        QTest::newRow("too tall keeps top edge")
            << QRect(0, 30, 800, 570) << QSize(300, 700) << QPoint(250, 30);
    }
    void centrare()
    {
        QFETCH(QRect, zona);
        QFETCH(QSize, forma);
        QFETCH(QPoint, asteptat);
        QCOMPARE(PozitieCentrata(zona, forma), asteptat);
    }

    void incadrare_data()
    {
        QTest::addColumn<QRect>("zona");
        QTest::addColumn<QSize>("forma");
        QTest::addColumn<QRect>("asteptat");
        // The form fits, so it keeps its size and is centred: (800-553)/2 = 123 and (800-340)/2 =
        // 230.
        QTest::newRow("fits: centred")
            << QRect(0, 0, 800, 800) << QSize(553, 340) << QRect(123, 230, 553, 340);
        // The width is clamped to 800 at x 0. The height of 650 still fits, so y = (800-650)/2 =
        // 75.
        QTest::newRow("too wide: as wide as the work area")
            << QRect(0, 0, 800, 800) << QSize(900, 650) << QRect(0, 75, 800, 650);
        // When both sides exceed the zone, the frame becomes the work area itself.
        QTest::newRow("larger both ways, second monitor")
            << QRect(1920, 40, 1280, 984) << QSize(1500, 1000) << QRect(1920, 40, 1280, 984);
    }
    void incadrare()
    {
        QFETCH(QRect, zona);
        QFETCH(QSize, forma);
        QFETCH(QRect, asteptat);
        QCOMPARE(CadruInZonaDeLucru(zona, forma), asteptat);
    }

    void pastrareInZona_data()
    {
        QTest::addColumn<QRect>("zona");
        QTest::addColumn<QRect>("cadru");
        QTest::addColumn<QRect>("asteptat");
        QTest::newRow("whole on it: stays where it was put")
            << QRect(0, 0, 1366, 740) << QRect(40, 60, 700, 497) << QRect(40, 60, 700, 497);
        // The bottom edge would be 274 + 497 = 771, which is 31 past 740, so only y moves, to 243.
        QTest::newRow("grown past the bottom: up by what passes")
            << QRect(0, 0, 1366, 740) << QRect(300, 274, 700, 497) << QRect(300, 243, 700, 497);
        // x 1300 lies left of the zone's 1366, so it is moved right onto that edge and y is kept.
        QTest::newRow("left of it, second monitor: onto its left edge")
            << QRect(1366, 0, 1280, 1024) << QRect(1300, 100, 700, 497) << QRect(1366, 100, 700, 497);
        // A height of 900 exceeds 740, so the height is clamped to 740 and y is set to the zone
        // top at 28.
        QTest::newRow("taller than it: as tall, at its top")
            << QRect(0, 28, 1366, 740) << QRect(100, 200, 700, 900) << QRect(100, 28, 700, 740);
    }
    void pastrareInZona()
    {
        QFETCH(QRect, zona);
        QFETCH(QRect, cadru);
        QFETCH(QRect, asteptat);
        QCOMPARE(CadruPastratInZona(zona, cadru), asteptat);
    }

    void maximizareLaCentrare()
    {
        const QRect zona(0, 0, 1920, 1040);
        // Both sides must exceed the zone less 12: 1910 > 1908 and 1030 > 1028.
        QVERIFY(TrebuieMaximizata(zona, QSize(1910, 1030)));
        QVERIFY(!TrebuieMaximizata(zona, QSize(1908, 1030))); // exactly width - 12 is not wider
        QVERIFY(!TrebuieMaximizata(zona, QSize(2500, 500)));  // one dimension only: centred and clamped
    }

    void maximizare()
    {
        QVERIFY(DoarCentrareLaMaximizare(QSize(1920, 1200)));
        QVERIFY(!DoarCentrareLaMaximizare(QSize(1920, 1080)));
        QVERIFY(!DoarCentrareLaMaximizare(QSize(1080, 1920))); // portrait
        // The returned rectangle is the work area with a 15-pixel margin on every side: 1920 - 30
        // = 1890 and 1040 - 30 = 1010.
        QCOMPARE(GeometrieInainteDeMaximizare(QRect(0, 0, 1920, 1040)), QRect(15, 15, 1890, 1010));
    }

    void maximizeazaOdataVizibila()
    {
        // The offscreen screen is 800 x 600: the form is sized to the work
        // area less the margins and shown maximised once visible.
        QWidget forma;
        forma.resize(300, 200);
        // While hidden, the form only gets the work area size less 30 on each axis; maximising
        // waits for show(). QTRY_VERIFY runs the event loop until that has happened or the timeout
        // passes.
        MaximizeazaForma(&forma);
        QCOMPARE(forma.size(), QGuiApplication::primaryScreen()->availableGeometry().size() - QSize(30, 30));
        QVERIFY(!forma.isMaximized());
        forma.show();
        QTRY_VERIFY(forma.isMaximized());
    }

    void centreazaPeEcran()
    {
        QWidget forma;
        forma.resize(200, 100);
        CentreazaForma(&forma, false);
        const QRect zona = QGuiApplication::primaryScreen()->availableGeometry();
        // The expected position is computed from the frame size, so any window decoration is
        // counted in the centring.
        QCOMPARE(forma.pos(), PozitieCentrata(zona, forma.frameGeometry().size()));
    }

    void platforma_data()
    {
        QTest::addColumn<QString>("platforma");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("asteptat");
        // An unset platform with a display set yields "xcb". No display yields an empty result,
        // and so does a platform the user already chose.
        QTest::newRow("x server") << QString() << ":0"
                                  << "xcb";
        QTest::newRow("no x server") << QString() << QString() << QString();
        QTest::newRow("chosen by the user") << "wayland"
                                            << ":0" << QString();
    }
    void platforma()
    {
        QFETCH(QString, platforma);
        QFETCH(QString, display);
        QFETCH(QString, asteptat);
        QCOMPARE(PlatformaGraficaPreferata(platforma, display), asteptat);
    }

    void versiune_data()
    {
        QTest::addColumn<QString>("fileVersion");
        QTest::addColumn<QStringList>("parti");
        const QString na = InfoIndisponibila;
        // Dots and commas both separate the parts. Anything past the fourth part stays inside
        // Build, and a string with no separator leaves all four parts as InfoIndisponibila.
        QTest::newRow("dots") << "1.2.3.4" << QStringList{"1", "2", "3", "4"};
        QTest::newRow("commas") << "1,2,3,4" << QStringList{"1", "2", "3", "4"};
        QTest::newRow("build keeps the rest") << "1.2.3.4.5" << QStringList{"1", "2", "3", "4.5"};
        QTest::newRow("no separator") << "1234" << QStringList{na, na, na, na};
        QTest::newRow("empty") << "" << QStringList{na, na, na, na};
    }
    void versiune()
    {
        QFETCH(QString, fileVersion);
        QFETCH(QStringList, parti);
        TCEVersionInfo info;
        info.FileVersion = fileVersion;
        info.ImparteVersiunea();
        QCOMPARE((QStringList{info.MajorVersion, info.MinorVersion, info.Release, info.Build}), parti);
    }

    void versiuneaProgramului()
    {
        QCOMPARE(VersiuneaConstruirii(), QStringLiteral("1.0.0.1"));
        QCOMPARE(VersiuneProgram(), QStringLiteral("1.0.0.1"));
        TCEVersionInfo alt;
        // An executable from which GetInfo is expected to read no version data leaves Build at
        // InfoIndisponibila.
        alt.GetInfo(QStringLiteral("/bin/sh"));
        QCOMPARE(alt.Build, InfoIndisponibila);
    }
};

QTEST_MAIN(TstCentrareForme)
#include "tst_centrareforme.moc"
