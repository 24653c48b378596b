/*
 * Qt Test cases for the pop-up panel and the button from NicePopUpMain. The pure helpers (colour
 * mixing, pop-up face and shadow polygons, the octagonal button outline, and where the picture and
 * caption go on a button face) are checked against fixed numbers. Real widgets are then shown to
 * drive a mouse drag of the pop-up, and mouse and key clicks on the button. Each data-driven slot
 * pairs a `_data` function that declares columns and rows with a test that fetches them by the
 * same names and types, so the two must be changed together.
 */
#include "foundation/controls/NicePopUpMain.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <map>

using namespace glebar;

class TstNicePopUp : public QObject
{
    Q_OBJECT

private slots:
    // Rows give mixing on or off, the two weights, the input colour and the expected result.
    // "white and red" mixes half and half: the green and blue channels come out as 255*50/100 =
    // 127 after truncation, giving RGB(255, 127, 127). "all mix" expects plain red when the base
    // weight is 0, so the default mix colour must produce red. Two zero weights leave the colour
    // untouched. A system colour with only the base weight is expected to come back as its
    // resolved RGB.
    void colourMix_data()
    {
        QTest::addColumn<bool>("activ");
        QTest::addColumn<int>("wBaza");
        QTest::addColumn<int>("wMix");
        QTest::addColumn<uint>("culoare");
        QTest::addColumn<uint>("asteptat");
        QTest::newRow("off") << false << 50 << 50 << uint(clWhite) << uint(clWhite);
        QTest::newRow("white and red") << true << 50 << 50 << uint(clWhite) << uint(RGB(255, 127, 127));
        QTest::newRow("all mix") << true << 0 << 10 << uint(clWhite) << uint(clRed);
        QTest::newRow("both weights 0") << true << 0 << 0 << uint(clNavy) << uint(clNavy);
        QTest::newRow("system colour resolved")
            << true << 255 << 0 << uint(clBtnFace) << uint(ColorToRGB(clBtnFace));
    }
    void colourMix()
    {
        QFETCH(bool, activ);
        QFETCH(int, wBaza);
        QFETCH(int, wMix);
        QFETCH(uint, culoare);
        QFETCH(uint, asteptat);
        // The transform is default-constructed, so the mix colour is whatever its default is; only
        // the switch and the two weights are set per row.
        TColorTransform t;
        t.EnableMix = activ;
        // The weights are stored as 8-bit values, so any row value must stay within 0..255 or it
        // wraps.
        t.BaseColorW = std::uint8_t(wBaza);
        t.MixColorW = std::uint8_t(wMix);
        QCOMPARE(uint(t.Transforma(culoare)), asteptat);
    }

    // Arguments are width 200, height 100 and 10. The face starts at (9, 0) on the top edge,
    // inside the cut corner. The shadowed region reaches 3 pixels further right and down than the
    // plain one.
    void popupFace()
    {
        const auto fata = PoligonFataPopup(200, 100, 10);
        QCOMPARE(fata[0], QPoint(9, 0));
        QCOMPARE(fata[7], QPoint(188, 0));
        QCOMPARE(fata[4], QPoint(187, 97));
        const QRect faraUmbra = RegiunePopup(200, 100, 10, false).boundingRect();
        const QRect cuUmbra = RegiunePopup(200, 100, 10, true).boundingRect();
        QCOMPARE(cuUmbra.right(), faraUmbra.right() + 3);
        QCOMPARE(cuUmbra.bottom(), faraUmbra.bottom() + 3);
        // The cut corners are outside the region.
        QVERIFY(!RegiunePopup(200, 100, 10, true).contains(QPoint(1, 1)));
        // The centre of the panel must lie inside the region, or the mask would hide the face.
        QVERIFY(RegiunePopup(200, 100, 10, false).contains(QPoint(100, 50)));
        // The shadow polygon is checked on its own, at the bottom edge (y = 100) and offset 3 down
        // on the right side.
        const auto umbra = PoligonUmbraPopup(200, 100, 10);
        QCOMPARE(umbra[3], QPoint(190, 100));
        QCOMPARE(umbra[6], QPoint(194, 3));
    }

    // For an 80 x 24 button at the origin with cut 4: the top edge starts at x = 4, the last
    // column is 79 (0 + 80 - 1) and the bottom row is 23. So vertex 5 sits at y = 23 - 4 = 19.
    // Points on an edge count as inside, and the cut corners count as outside.
    void buttonOctagon()
    {
        const auto o = OctogonButon(0, 0, 80, 24, 4);
        QCOMPARE(o[0], QPoint(4, 0));
        QCOMPARE(o[3], QPoint(4, 23));
        QCOMPARE(o[5], QPoint(79, 19));
        QVERIFY(InOctogon(o, QPoint(40, 12)));
        QVERIFY(InOctogon(o, QPoint(4, 0)));  // on an edge
        QVERIFY(!InOctogon(o, QPoint(0, 0))); // the cut corner
        QVERIFY(!InOctogon(o, QPoint(79, 23)));
        const QRect r = RegiuneButon(80, 24, 4).boundingRect();
        // Cutting the corners must not shrink the bounding box below the full button size.
        QCOMPARE(r, QRect(0, 0, 80, 24));
    }

    void buttonFace_data()
    {
        QTest::addColumn<int>("unde");
        QTest::addColumn<int>("pw");
        QTest::addColumn<QPoint>("imagine");
        QTest::addColumn<QPoint>("text");
        // Inset 78 x 22, caption 30 x 10 with descent 3, picture 16 x 16.
        QTest::newRow("above, no picture") << int(zubSus) << 0 << QPoint(39, 5) << QPoint(24, 6);
        // The picture stacked above the caption needs 16 + 10 = 26 rows, more than the 22 of the
        // inset. The picture's top is therefore expected at y = -3, so the result is not clamped
        // to the inset. Without a picture the caption is centred horizontally at (78 - 30) / 2 =
        // 24.
        QTest::newRow("above, picture") << int(zubSus) << 16 << QPoint(31, -3) << QPoint(24, 16);
        QTest::newRow("left, no picture") << int(zubStanga) << 0 << QPoint(23, 11) << QPoint(24, 7);
        QTest::newRow("left, picture") << int(zubStanga) << 16 << QPoint(15, 3) << QPoint(34, 7);
    }
    void buttonFace()
    {
        QFETCH(int, unde);
        QFETCH(int, pw);
        QFETCH(QPoint, imagine);
        QFETCH(QPoint, text);
        // The same value is passed as both picture width and picture height, so a row of 0 means
        // no picture.
        const PozitiiFataButon p = PozitiiButon(TUndePunImaginea(unde), 78, 22, 30, 10, pw, pw, 3);
        QCOMPARE(p.Imagine, imagine);
        QCOMPARE(p.Text, text);
    }

    // Shows a real pop-up at a known place so its position and mask can be compared. A non-empty
    // mask after showing means the shaped region has been applied to the window.
    void popupDrag()
    {
        TNicePopUp popup;
        popup.resize(200, 100);
        popup.move(100, 100);
        popup.show();
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
        QVERIFY(!popup.mask().isEmpty());
        const QPoint start = popup.pos();
        QTest::mousePress(&popup, Qt::LeftButton, {}, QPoint(50, 50));
        QVERIFY(popup.Trage());
        // The move is built by hand so that its buttons state still carries the held left button,
        // as a move during a real drag would.
        QMouseEvent misca(QEvent::MouseMove, QPointF(60, 55), popup.mapToGlobal(QPointF(60, 55)),
                          Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&popup, &misca);
        // Moving the cursor by (10, 5) from the press point must move the window by the same
        // amount.
        QCOMPARE(popup.pos(), start + QPoint(10, 5));
        QTest::mouseRelease(&popup, Qt::LeftButton, {}, QPoint(60, 55));
        QVERIFY(!popup.Trage());
    }

    // One mouse click and one Space key must each emit OnClick once. After both, the button must
    // not be left drawn as pressed. Grabbing it must also render a picture.
    void buttonClick()
    {
        TNiceButton buton;
        buton.resize(80, 24);
        buton.SetCaption(QStringLiteral("Ok"));
        buton.show();
        QVERIFY(QTest::qWaitForWindowExposed(&buton));
        int clickuri = 0;
        connect(&buton, &TNiceButton::OnClick, [&] { ++clickuri; });
        QTest::mouseClick(&buton, Qt::LeftButton, {}, QPoint(40, 12));
        // The button is given focus before the key, as keyboard activation of a focused control
        // expects.
        buton.setFocus();
        QTest::keyClick(&buton, Qt::Key_Space);
        QCOMPARE(clickuri, 2);
        QVERIFY(!buton.Apasat());
        QVERIFY(!buton.grab().isNull());
    }

    // What the keys do to the button: a release clicks only after the press
    // of the same key on the button ("v" press, "^" release, "*" an
    // auto-repeated event, "away" the focus going to another control and
    // coming back).
    void buttonKeys_data()
    {
        // Each step is "v" or "^" (optionally followed by "*") and a key name, or the word "away".
        QTest::addColumn<QStringList>("pasi");
        QTest::addColumn<int>("clickuri");
        QTest::newRow("Return pressed and released") << QStringList{"v Return", "^ Return"} << 1;
        QTest::newRow("a release alone") << QStringList{"^ Return"} << 0;
        QTest::newRow("keypad Enter") << QStringList{"v Enter", "^ Enter"} << 1;
        QTest::newRow("Space") << QStringList{"v Space", "^ Space"} << 1;
        QTest::newRow("held: auto-repeat, then released")
            << QStringList{"v Return", "^* Return", "v* Return", "^* Return", "v* Return", "^ Return"} << 1;
        QTest::newRow("pressed, focus lost, released") << QStringList{"v Return", "away", "^ Return"} << 0;
        QTest::newRow("a stray release between two clicks")
            << QStringList{"v Space", "^ Space", "^ Space", "v Return", "^ Return"} << 2;
        QTest::newRow("another key released") << QStringList{"v Space", "^ Return"} << 0;
        QTest::newRow("Escape") << QStringList{"v Escape", "^ Escape"} << 0;
    }
    // A window with a line edit beside the button, so the "away" step has somewhere to move the
    // focus. Activation is awaited because focus changes only take effect in the active window.
    void buttonKeys()
    {
        QFETCH(QStringList, pasi);
        QFETCH(int, clickuri);
        QWidget fereastra;
        auto *asezare = new QVBoxLayout(&fereastra);
        auto *buton = new TNiceButton(&fereastra);
        buton->setFixedSize(80, 24);
        auto *alt = new QLineEdit(&fereastra);
        asezare->addWidget(buton);
        asezare->addWidget(alt);
        fereastra.show();
        fereastra.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fereastra));
        buton->setFocus();
        QVERIFY(buton->hasFocus());
        int numarate = 0;
        connect(buton, &TNiceButton::OnClick, [&] { ++numarate; });
        // `at` throws for a name missing from the map, so a misspelt key in a row fails loudly
        // instead of sending key 0.
        const std::map<QString, int> taste{{"Return", Qt::Key_Return},
                                           {"Enter", Qt::Key_Enter},
                                           {"Space", Qt::Key_Space},
                                           {"Escape", Qt::Key_Escape}};
        for (const QString &pas : pasi) {
            if (pas == QLatin1String("away")) {
                alt->setFocus();
                QVERIFY(alt->hasFocus());
                buton->setFocus();
                continue;
            }
            const QStringList parti = pas.split(u' ');
            const int tasta = taste.at(parti[1]);
            const bool jos = parti[0].startsWith(u'v');
            // Keypad Enter arrives with the keypad modifier, so the Enter rows carry it like a
            // real keypad key.
            const Qt::KeyboardModifiers mod = tasta == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
            // Space carries its text " ". The last argument marks the event as auto-repeated when
            // the step ends in "*".
            QKeyEvent e(jos ? QEvent::KeyPress : QEvent::KeyRelease, tasta, mod,
                        tasta == Qt::Key_Space ? QStringLiteral(" ") : QString(), parti[0].endsWith(u'*'));
            // The event is sent straight to the button, so it reaches the button even after the
            // "away" step.
            QApplication::sendEvent(buton, &e);
        }
        QCOMPARE(numarate, clickuri);
        // Whatever the sequence, the button must end in its released state.
        QVERIFY(!buton->Apasat());
    }
};

QTEST_MAIN(TstNicePopUp)
#include "tst_nicepopup.moc"
