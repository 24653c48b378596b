/*
 * Qt Test cases for the edit controls: the colour variations and the shared style repository, the
 * states that mouse enter, leave and focus events produce, typing and value setters on the numeric
 * edit, the arrow callbacks, the Ctrl/Shift+Delete clipboard keys, Enter moving focus along the
 * tab order, an error raised inside a handler, and the painting of a negative number. Each slot
 * builds its own widgets on the stack. Between slots the code shares only the global style
 * repository, the system clipboard and the global error receiver, and eroareDinHandlerAratata
 * swaps that receiver and restores it. Qt Test runs each _data function before its slot and runs
 * the slot once per row.
 */
#include "foundation/controls/ZubEditors.h"
#include "foundation/text/WinUtil.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/ApplicationHandler.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

using namespace glebar;

class TestEditors : public QObject
{
    Q_OBJECT

private slots:
    void variatii_data();
    void variatii();
    void repozitoriu();
    void stariDinEvenimente();
    void tastareInNumEdit();
    void valoriInNumEdit();
    void sageti();
    void clipboard();
    void urmatorulControl_data();
    void urmatorulControl();
    void eroareDinHandlerAratata();
    void pictare();
};

void TestEditors::variatii_data()
{
    QTest::addColumn<int>("variatie");
    QTest::addColumn<quint32>("culoare");
    // One grey base for every row, so the expected colours differ only in which shade helper was
    // applied.
    const TColor baza = RGB(200, 200, 200);
    QTest::newRow("fara") << int(cvNoVariation) << baza;
    QTest::newRow("albastru") << int(cvLiteBlue) << NuantaAlbastra20(baza);
    QTest::newRow("verde usor") << int(cvLiteLiteGreen) << NuantaVerde10(baza);
    QTest::newRow("rosu") << int(cvLiteRed) << NuantaRosie20(baza);
    QTest::newRow("deschis") << int(cvLite) << MaiDeschis20(baza);
    QTest::newRow("deschis usor") << int(cvLiteLite) << MaiDeschis10(baza);
}

void TestEditors::variatii()
{
    QFETCH(int, variatie);
    // The variation index from the row goes in as an int; QTEST compares the result with the row's
    // "culoare" column.
    const TZubColorVariation v{RGB(200, 200, 200), variatie};
    QTEST(v.Culoare(), "culoare");
}

void TestEditors::repozitoriu()
{
    // Comparing addresses rather than values checks that Stil(n) hands back the repository's own
    // member objects: state 3 gives Cold and state 1 gives ReadOnlyHover.
    const TZubTextEditStyleRepository &r = TZubTextEditStyleRepository::Global();
    QCOMPARE(&r.Stil(3), &r.Cold);
    QCOMPARE(&r.Stil(1), &r.ReadOnlyHover);
    QCOMPARE(r.Cold.BkColor.Culoare(), RGB(255, 255, 250));
    QCOMPARE(r.Hot.BorderWidth, 2);
    QCOMPARE(r.Hot.BorderColor.Culoare(), clBlack);
    QCOMPARE(r.Hover.BorderColor.Culoare(), NuantaVerde20(clBtnShadow));
    // QFAIL is reached only if Stil(6) returns normally; the catch pins the exact message for an
    // unknown state.
    try {
        r.Stil(6);
        QFAIL("no error");
    } catch (const Exception &e) {
        QCOMPARE(e.message(), QString("Don't know state"));
    }
    try {
        // Variation index 9 is outside the known set, and the expression must raise "Don't know
        // variation".
        TZubColorVariation{clWindow, 9}.Culoare();
        QFAIL("no error");
    } catch (const Exception &e) {
        QCOMPARE(e.message(), QString("Don't know variation"));
    }
}

void TestEditors::stariDinEvenimente()
{
    QWidget fereastra;
    // A second edit gives focus somewhere else to go; it sits 40 px lower so the two do not
    // overlap.
    TZubTextEdit ed(&fereastra);
    TZubTextEdit altul(&fereastra);
    altul.move(0, 40);
    fereastra.show();
    // Focus changes only take effect in an active window, so the test waits for activation and not
    // just exposure.
    QVERIFY(QTest::qWaitForWindowActive(&fereastra));
    altul.setFocus();
    QTRY_VERIFY(altul.hasFocus());
    // With no focus and no cursor over it, the edit is in state 3, the one the repository maps to
    // Cold.
    QCOMPARE(int(ed.State()), 3);
    // The enter event is sent straight to the edit, so the state change comes from its event
    // handling and not from a real pointer.
    QEnterEvent intrare(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&ed, &intrare);
    QCOMPARE(int(ed.State()), 4); // Hover
    QEvent iesire(QEvent::Leave);
    QApplication::sendEvent(&ed, &iesire);
    QCOMPARE(int(ed.State()), 3); // back to Cold when the cursor leaves
    ed.setFocus();
    // Focus-in arrives asynchronously, hence QTRY; a focused edit reports state 5.
    QTRY_COMPARE(int(ed.State()), 5);
    // A focused read-only control keeps its focused look when the cursor leaves.
    ed.SetState(2);
    QApplication::sendEvent(&ed, &iesire);
    QCOMPARE(int(ed.State()), 2);
    altul.setFocus();
    // Losing focus from the read-only focused state 2 is expected to give state 0.
    QTRY_COMPARE(int(ed.State()), 0);
}

void TestEditors::tastareInNumEdit()
{
    QWidget fereastra;
    // At 110 px the typed "-12.345" fits; the box is narrowed to 40 px later to test the fit rule.
    TZubNumEdit num(&fereastra);
    num.resize(110, 24);
    fereastra.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fereastra));
    QTest::keyClicks(&num, "-12.345");
    QCOMPARE(num.Text(), QString("-12,34")); // the full stop became a comma, the third decimal refused
    // The cursor goes back to the start and a second minus is typed; the text must stay "-12,34",
    // so the sign is not doubled.
    QTest::keyClick(&num, Qt::Key_Home);
    QTest::keyClicks(&num, "-");
    QCOMPARE(num.Text(), QString("-12,34"));
    // A text that no longer fits the box is refused.
    num.resize(40, 24);
    // The text is cleared through the numeric model, so only the nine new digits count toward the
    // width limit.
    num.Numeric().SetTextValoare("");
    QTest::keyClicks(&num, "123456789");
    // Some digits are accepted and some refused: the text is neither empty nor all nine
    // characters.
    QVERIFY(num.Text().size() < 9);
    QVERIFY(!num.Text().isEmpty());
}

void TestEditors::valoriInNumEdit()
{
    // Unparented and never shown: setters and getters are checked without any events.
    TZubNumEdit num;
    QVERIFY(num.RightAlignNonEdit);
    // The value is in hundredths: 1250 shows as "12,50" and reads back as 1250.
    num.SetCuDouaZecimale(1250);
    QCOMPARE(num.Text(), QString("12,50"));
    QCOMPARE(num.CuDouaZecimale(), qint64(1250));
    // 12399 shows as "1,23": the value is read with four implied decimals (1,2399), and the last
    // two are cut, not rounded to 1,24.
    num.SetAsCurrency(12399);
    QCOMPARE(num.Text(), QString("1,23"));
    num.SetCuPatruZecimale(-12345678);
    QCOMPARE(num.CuPatruZecimale(), qint64(-12345678));
    num.SetFaraZecimale(7);
    QCOMPARE(num.FaraZecimale(), qint64(7));
}

void TestEditors::sageti()
{
    TZubTextEdit ed;
    int stanga = 0, dreapta = 0;
    // The callbacks capture the local counters by reference; both live as long as ed.
    ed.OnLeft = [&] { ++stanga; };
    ed.OnRight = [&] { ++dreapta; };
    ed.SetText("ab");
    QTest::keyClick(&ed, Qt::Key_Right);
    QCOMPARE(dreapta, 1);
    QTest::keyClick(&ed, Qt::Key_Home);
    // After Home, Left fires OnLeft once, and the model position is expected to read 1.
    QTest::keyClick(&ed, Qt::Key_Left);
    QCOMPARE(stanga, 1);
    QCOMPARE(ed.Model().P(), 1);
}

void TestEditors::clipboard()
{
    TZubTextEdit ed;
    ed.SetText("abcd");
    // On "abcd" the selection (2, 2) is the text "bc", as the clipboard check below shows.
    ed.Model().SetSelectie(2, 2);
    // Ctrl+Delete copies the selection and leaves the text alone; Shift+Delete then cuts it,
    // leaving "ad".
    QTest::keyClick(&ed, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QString("bc"));
    QCOMPARE(ed.Text(), QString("abcd"));
    QTest::keyClick(&ed, Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(ed.Text(), QString("ad"));
}

void TestEditors::urmatorulControl_data()
{
    // three edits of one window, in the tab order given; Enter in the one named
    QTest::addColumn<QList<int>>("ordine");
    // "din" is the index of the edit that gets Enter; "focus" is the index expected to hold focus
    // afterwards.
    QTest::addColumn<int>("din");
    QTest::addColumn<int>("focus");
    QTest::newRow("first to second") << QList<int>{0, 1, 2} << 0 << 1;
    QTest::newRow("second to third") << QList<int>{0, 1, 2} << 1 << 2;
    QTest::newRow("last stays") << QList<int>{0, 1, 2} << 2 << 2;
    // Tab order 2, 0, 1: Enter in e2 moves to e0, though e2 was created last.
    QTest::newRow("tab order, not creation") << QList<int>{2, 0, 1} << 2 << 0;
    // e1 is last in that order; the next tab stop after it is strain, whose parent differs, so
    // focus stays on e1.
    QTest::newRow("last of the tab order stays") << QList<int>{2, 0, 1} << 1 << 1;
}

void TestEditors::urmatorulControl()
{
    QFETCH(QList<int>, ordine);
    QFETCH(int, din);
    QFETCH(int, focus);
    QWidget fereastra;
    QWidget alt(&fereastra); // a control of another parent does not count
    QLineEdit strain(&alt);
    TZubTextEdit e0(&fereastra), e1(&fereastra), e2(&fereastra);
    TZubTextEdit *e[] = {&e0, &e1, &e2};
    for (int i = 0; i < 3; ++i)
        e[i]->move(0, 30 * i);
    alt.move(120, 0);
    QWidget::setTabOrder(e[ordine[0]], e[ordine[1]]);
    QWidget::setTabOrder(e[ordine[1]], e[ordine[2]]);
    // The chain goes on to the foreign control, so the last edit has a real next tab stop that
    // Enter must skip.
    QWidget::setTabOrder(e[ordine[2]], &strain);
    fereastra.show();
    QVERIFY(QTest::qWaitForWindowActive(&fereastra));
    e[din]->setFocus();
    QTRY_VERIFY(e[din]->hasFocus());
    QTest::keyClick(e[din], Qt::Key_Return);
    // The short wait lets any queued focus change land before the check.
    QTest::qWait(10);
    QVERIFY(e[focus]->hasFocus());
}

void TestEditors::eroareDinHandlerAratata()
{
    // A screen's handler that fails while a key is typed is shown to the clerk
    // and does not leave the key event; the typed character stays.
    QStringList erori;
    // The previous global receiver is kept so that it can be put back.
    const ReceptorErori vechi = SetReceptorErori([&](const QString &m) { erori << m; });
    TZubTextEdit ed;
    // Every change raises, so typing "a" goes through the failing handler.
    ed.OnChange = [] { throw Exception(QStringLiteral("Valoare refuzata")); };
    QTest::keyClicks(&ed, "a");
    // The receiver is restored before the comparisons, because a failing QCOMPARE returns early
    // and would otherwise leave it installed for later tests.
    SetReceptorErori(vechi);
    QCOMPARE(erori, QStringList{QStringLiteral("Valoare refuzata")});
    QCOMPARE(ed.Text(), QStringLiteral("a"));
}

void TestEditors::pictare()
{
    TZubNumEdit num;
    num.resize(110, 24);
    // -123456789 in hundredths shows as -1.234.567,89 and has to be painted red inside 110 px.
    num.SetCuDouaZecimale(-123456789);
    const QImage img = num.grab().toImage();
    bool rosu = false;
    // The scan stops at the first strongly red pixel; the loose thresholds allow for antialiased
    // glyph edges.
    for (int x = 0; x < img.width() && !rosu; ++x)
        for (int y = 0; y < img.height() && !rosu; ++y) {
            const QColor c = img.pixelColor(x, y);
            rosu = c.red() > 200 && c.green() < 80 && c.blue() < 80;
        }
    QVERIFY(rosu);                                          // a negative number is written in red
    // Pixel (0, 12) lies on the left frame at mid-height, which must be in the idle look's shadow
    // colour.
    QCOMPARE(img.pixelColor(0, 12), ToQColor(clBtnShadow)); // the frame of the idle look
}

QTEST_MAIN(TestEditors)
#include "tst_editors.moc"
