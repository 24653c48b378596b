/*
 * Tests the numeric edit control in two layers: first the free functions that decide which text is
 * accepted, where group marks fall and how text maps to a scaled integer, then a live TZUBEdit fed
 * with keys, pastes and cuts. The widget part shows typing, pasting and cutting all going through
 * the same acceptance rule as TextNumarAcceptat, with "." turned into ",". SetZecimale sets the
 * scale that IntValue and SetIntValue use, so it is called before either of them.
 */
#include "foundation/controls/ZUBEdit.h"
#include "platform/core/Exceptions.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

using namespace glebar;

class TstZUBEdit : public QObject
{
    Q_OBJECT

private slots:
    // Rows accept partial input such as an empty text or a lone minus, one decimal mark of either
    // kind, a minus only in front, and at most 17 digits in either part.
    void rule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("acceptat");
        QTest::newRow("empty") << "" << true;
        QTest::newRow("minus alone") << "-" << true;
        QTest::newRow("decimal") << "-12,5" << true;
        QTest::newRow("full stop") << "12.5" << true;
        QTest::newRow("two marks") << "1,2.3" << false;
        QTest::newRow("minus inside") << "1-2" << false;
        QTest::newRow("two minus") << "--1" << false;
        QTest::newRow("letter") << "1a" << false;
        QTest::newRow("17 digits") << QString(17, QLatin1Char('9')) << true;
        QTest::newRow("18 digits") << QString(18, QLatin1Char('9')) << false;
        QTest::newRow("17 decimals") << "0," + QString(17, QLatin1Char('1')) << true;
        QTest::newRow("18 decimals") << "0," + QString(18, QLatin1Char('1')) << false;
    }
    void rule()
    {
        QFETCH(QString, text);
        QFETCH(bool, acceptat);
        QCOMPARE(TextNumarAcceptat(text), acceptat);
    }

    // Positions are indexes of the character before each gap: "1234567" splits as 1|234|567, after
    // indexes 0 and 3.
    void marks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::vector<int>>("pozitii");
        QTest::newRow("1234567") << "1234567" << std::vector<int>{0, 3};
        // The minus counts as a character, so the gap after the 1 sits at index 1.
        QTest::newRow("-1234") << "-1234" << std::vector<int>{1};
        QTest::newRow("123") << "123" << std::vector<int>{};
        // The integer part groups from the right and the fraction from the comma: digits at
        // indexes 5 to 11 split as 123|456|7, after indexes 7 and 10.
        QTest::newRow("fraction") << "1234,1234567" << std::vector<int>{0, 7, 10};
        // Three decimals make one whole group and leave no gap.
        QTest::newRow("fraction of three") << "0,123" << std::vector<int>{};
    }
    void marks()
    {
        QFETCH(QString, text);
        QFETCH(std::vector<int>, pozitii);
        QCOMPARE(PozitiiMarcajeGrupe(text), pozitii);
    }

    void twoCommas()
    {
        try {
            PozitiiMarcajeGrupe(QStringLiteral("1,2,3"));
            QFAIL("two commas");
        } catch (const Exception &e) {
            QCOMPARE(e.message(), QStringLiteral("Doua virgule in acelasi numar!"));
        }
    }

    // zecimale is the scale factor, 100 for two decimals, and extra decimals are cut, not rounded:
    // "12,345" by 100 gives 1234.
    void read_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("zecimale");
        QTest::addColumn<qint64>("valoare");
        QTest::newRow("12,5") << "12,5" << qint64(100) << qint64(1250);
        QTest::newRow("12,345 cut") << "12,345" << qint64(100) << qint64(1234);
        QTest::newRow(",5") << ",5" << qint64(100) << qint64(50);
        QTest::newRow("12,") << "12," << qint64(100) << qint64(1200);
        // Text that is not a number reads as 0, as does a comma when the scale is 0.
        QTest::newRow("abc") << "abc" << qint64(100) << qint64(0);
        QTest::newRow("minus one and a half") << "-1,5" << qint64(100) << qint64(-150);
        QTest::newRow("minus half") << "-0,5" << qint64(10) << qint64(-5);
        QTest::newRow("whole") << "-42" << qint64(0) << qint64(-42);
        QTest::newRow("whole minus alone") << "-" << qint64(0) << qint64(0);
        QTest::newRow("whole empty") << "" << qint64(0) << qint64(0);
        QTest::newRow("whole with comma") << "4,2" << qint64(0) << qint64(0);
        // The scaled result would take 19 digits and reads as 0, while the 18 digits of the next
        // row are kept.
        QTest::newRow("17 digits by 100") << "12345678901234567" << qint64(100) << qint64(0);
        QTest::newRow("17 digits by 10") << "99999999999999999,9" << qint64(10) << qint64(999999999999999999);
        QTest::newRow("17 digits whole") << "99999999999999999" << qint64(0) << qint64(99999999999999999);
    }
    void read()
    {
        QFETCH(QString, text);
        QFETCH(qint64, zecimale);
        QFETCH(qint64, valoare);
        QCOMPARE(CitesteValoareScalata(text, zecimale), valoare);
    }

    // Writing pads the fraction to the scale's digits, so 5 by 100 gives "0,05".
    void write()
    {
        QCOMPARE(ScrieValoareScalata(1250, 100), QStringLiteral("12,50"));
        QCOMPARE(ScrieValoareScalata(5, 100), QStringLiteral("0,05"));
        QCOMPARE(ScrieValoareScalata(-150, 100), QStringLiteral("-1,50"));
        QCOMPARE(ScrieValoareScalata(-42, 0), QStringLiteral("-42"));
        // The smallest qint64 must print in full, a case where negating the value would overflow.
        QCOMPARE(ScrieValoareScalata(std::numeric_limits<qint64>::min(), 10),
                 QStringLiteral("-922337203685477580,8"));
    }

    void editing()
    {
        TZUBEdit edit;
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        // Typing "1.5" shows the full stop becoming a comma as it is typed.
        QTest::keyClicks(&edit, QStringLiteral("1.5"));
        QCOMPARE(edit.text(), QStringLiteral("1,5"));
        // Of ",.-a7" only the 7 is kept: a second mark, a minus after the start and a letter are
        // each refused.
        QTest::keyClicks(&edit, QStringLiteral(",.-a7"));
        QCOMPARE(edit.text(), QStringLiteral("1,57"));
        // 1,57 at scale 100 gives 157.
        edit.SetZecimale(100);
        QCOMPARE(edit.IntValue(), qint64(157));

        // An 18th integer digit is refused.
        edit.setText(QString(17, QLatin1Char('1')));
        QTest::keyClick(&edit, Qt::Key_End);
        QTest::keyClick(&edit, Qt::Key_1);
        QCOMPARE(edit.text().size(), 17);

        // A minus only in front.
        edit.setText(QStringLiteral("12"));
        // After setText the cursor is at the end, where the minus is refused; at Home it is
        // accepted.
        QTest::keyClick(&edit, Qt::Key_Minus);
        QCOMPARE(edit.text(), QStringLiteral("12"));
        QTest::keyClick(&edit, Qt::Key_Home);
        QTest::keyClick(&edit, Qt::Key_Minus);
        QCOMPARE(edit.text(), QStringLiteral("-12"));

        // Pasting goes through the same rule, with "." turned into ",".
        edit.setText(QString());
        QApplication::clipboard()->setText(QStringLiteral("3.25"));
        edit.paste();
        QCOMPARE(edit.text(), QStringLiteral("3,25"));
        // A paste that the rule refuses leaves the text as it was.
        QApplication::clipboard()->setText(QStringLiteral("x1"));
        edit.paste();
        QCOMPARE(edit.text(), QStringLiteral("3,25"));
        // Cutting goes through the rule as well.
        edit.setText(QStringLiteral("1,2"));
        // Removing the comma alone leaves "12", which the rule accepts.
        edit.setSelection(1, 1);
        edit.cut();
        QCOMPARE(edit.text(), QStringLiteral("12"));

        edit.SetIntValue(123456789);
        // 123456789 at scale 100 shows as 1234567,89.
        QCOMPARE(edit.text(), QStringLiteral("1234567,89"));
        // The marks are read after a forced repaint; 1234567 gives two, as in marks_data, and the
        // two-digit fraction gives none.
        edit.repaint();
        QCOMPARE(edit.Marcaje().size(), size_t(2));
        QVERIFY(edit.Marcaje()[0] < edit.Marcaje()[1]);
    }
};

QTEST_MAIN(TstZUBEdit)
#include "tst_zubedit.moc"
