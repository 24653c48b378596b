/*
 * Checks the widget-free editing models. StareDupaEveniment maps a numbered state, an event and a
 * focus flag to the next state. TZubModelText keeps the text, a caret P counted from 1 and a
 * signed selection length S, and reports edits, arrow overruns and clipboard use through callbacks
 * the test fills in. Masoara and LatimeClient let the model refuse text that would not fit.
 * TZubModelNumeric adds number validation and scaled reads and writes.
 */
#include "foundation/controls/ZubEditModel.h"
#include "platform/core/Exceptions.h"

#include <QTest>

using namespace glebar;

class TestEditModel : public QObject
{
    Q_OBJECT

private slots:
    void tranzitiiStare_data();
    void tranzitiiStare();
    void tastareSiSelectie();
    void sageti();
    void cuvinteSiShift();
    void clipboard();
    void incapeInCaseta();
    void numericRefuza_data();
    void numericRefuza();
    void valoriCitite_data();
    void valoriCitite();
    void valoriScrise_data();
    void valoriScrise();
    void depasireLaCitire();
    void scriereaOcolesteTestulDeLatime();
    void mouse();
};

void TestEditModel::tranzitiiStare_data()
{
    QTest::addColumn<int>("stare");
    QTest::addColumn<int>("ev");
    QTest::addColumn<bool>("focus");
    QTest::addColumn<int>("noua");
    using E = TZubEvenimentStare;
    // Focus decides some transitions: losing capture leads to 5 with focus but to 0 without, and a
    // focused 5 ignores the mouse entering.
    QTest::newRow("hover editabil") << 3 << int(E::MouseInauntru) << false << 4;
    QTest::newRow("cursor plecat") << 4 << int(E::CursorPlecat) << false << 3;
    QTest::newRow("read-only focusat ramane") << 2 << int(E::CursorPlecat) << true << 2;
    QTest::newRow("focus read-only") << 1 << int(E::FocusPrimit) << true << 2;
    QTest::newRow("focus pierdut") << 5 << int(E::FocusPierdut) << false << 3;
    QTest::newRow("captura cu focus") << 4 << int(E::CapturaPierduta) << true << 5;
    QTest::newRow("captura fara focus") << 1 << int(E::CapturaPierduta) << false << 0;
    QTest::newRow("mouse afara") << 1 << int(E::MouseAfara) << false << 0;
    QTest::newRow("focusat nu devine hover") << 5 << int(E::MouseInauntru) << true << 5;
}

void TestEditModel::tranzitiiStare()
{
    QFETCH(int, stare);
    QFETCH(int, ev);
    QFETCH(bool, focus);
    QTEST(int(StareDupaEveniment(std::uint8_t(stare), TZubEvenimentStare(ev), focus)), "noua");
}

void TestEditModel::tastareSiSelectie()
{
    TZubModelText m;
    int schimbari = 0;
    m.OnChange = [&] { ++schimbari; };
    m.SetText("abcdef");
    // Six characters give P 7: positions count from 1, and P after the last character is 7.
    QCOMPARE(m.P(), 7);
    // SetSelectie(start, length) starts before character 3, the 'c'; typing replaces the selection
    // and leaves the caret after the typed character.
    m.SetSelectie(3, 2); // "cd"
    QCOMPARE(m.Selectie(), QString("cd"));
    QVERIFY(m.Caracter(u'X'));
    QCOMPARE(m.Text(), QString("abXef"));
    QCOMPARE(m.P(), 4);
    QCOMPARE(m.S(), 0);
    m.SetSelectie(4, -2); // "bX" before the caret
    QCOMPARE(m.Selectie(), QString("bX"));
    // Backspace first removes the selection, leaving the caret at its start (2); the next
    // Backspace removes 'a'.
    m.Tasta(Qt::Key_Backspace, false, false);
    QCOMPARE(m.Text(), QString("aef"));
    QCOMPARE(m.P(), 2);
    m.Tasta(Qt::Key_Backspace, false, false);
    QCOMPARE(m.Text(), QString("ef"));
    QCOMPARE(m.P(), 1);
    m.Tasta(Qt::Key_Backspace, false, false); // nothing before the caret
    QCOMPARE(m.Text(), QString("ef"));
    m.Tasta(Qt::Key_Delete, false, false);
    QCOMPARE(m.Text(), QString("f"));
    QCOMPARE(m.P(), 1); // the caret stays after the part before it
    QVERIFY(!m.Caracter(QChar(9)));
    // Five edits changed text: SetText, the typed X, two Backspaces and one Delete. The refused
    // Backspace and the refused tab raised no change.
    QCOMPARE(schimbari, 5);
    // Gaining focus with true selects the whole text; with false, nothing is selected.
    m.FocusPrimit(true);
    QCOMPARE(m.Selectie(), QString("f"));
    m.FocusPrimit(false);
    QCOMPARE(m.S(), 0);
}

void TestEditModel::sageti()
{
    TZubModelText m;
    int stanga = 0, dreapta = 0, sus = 0, jos = 0;
    m.OnLeft = [&] { ++stanga; };
    m.OnRight = [&] { ++dreapta; };
    m.OnUp = [&] { ++sus; };
    m.OnDown = [&] { ++jos; };
    m.SetText("ab");
    m.Tasta(Qt::Key_Home, false, false);
    // At either end, an arrow that cannot move raises OnLeft or OnRight instead, and P stays where
    // it was.
    m.Tasta(Qt::Key_Left, false, false);
    QCOMPARE(stanga, 1);
    QCOMPARE(m.P(), 1);
    m.Tasta(Qt::Key_End, false, false);
    m.Tasta(Qt::Key_Right, false, false);
    QCOMPARE(dreapta, 1);
    QCOMPARE(m.P(), 3);
    m.Tasta(Qt::Key_Up, false, false);
    QCOMPARE(sus, 1);
    // Up raises OnUp and also moves the caret from 3 to 2.
    QCOMPARE(m.P(), 2);
    // With a selection an arrow only clears it.
    m.SetSelectie(1, 2);
    m.Tasta(Qt::Key_Down, false, false);
    QCOMPARE(jos, 1);
    QCOMPARE(m.S(), 0);
    // The caret lands on the selection's start at 1.
    QCOMPARE(m.P(), 1);
}

void TestEditModel::cuvinteSiShift()
{
    TZubModelText m;
    m.SetText("Ion Popescu, str. Mare");
    m.Tasta(Qt::Key_Home, false, false);
    // Tasta takes (key, shift, ctrl). Ctrl+Right skips a word and its following separators: "Ion "
    // is 4 characters, so P becomes 5. "Ion Popescu, " is 13, so the next jump reaches 14.
    m.Tasta(Qt::Key_Right, false, true);
    QCOMPARE(m.P(), 5);
    m.Tasta(Qt::Key_Right, false, true);
    QCOMPARE(m.P(), 14);
    m.Tasta(Qt::Key_Left, false, true);
    QCOMPARE(m.P(), 5);
    m.Tasta(Qt::Key_Right, true, true);
    QCOMPARE(m.Selectie(), QString("Popescu, "));
    m.Tasta(Qt::Key_Left, true, false);
    QCOMPARE(m.Selectie(), QString("Popescu,"));
    // The anchor stays at 5 while only the caret moves. End extends the selection to the text's
    // end, and Home selects back to position 1 as "Ion ".
    m.Tasta(Qt::Key_End, true, false);
    QCOMPARE(m.Selectie(), QString("Popescu, str. Mare"));
    m.Tasta(Qt::Key_Home, true, false);
    QCOMPARE(m.Selectie(), QString("Ion "));
}

void TestEditModel::clipboard()
{
    TZubModelText m;
    QString clip;
    m.ScrieClipboard = [&](const QString &t) { clip = t; };
    m.CitesteClipboard = [&] { return clip; };
    m.SetText("abcd");
    m.SetSelectie(2, 2);
    m.Tasta(Qt::Key_Delete, false, true); // Ctrl+Delete copies
    QCOMPARE(clip, QString("bc"));
    QCOMPARE(m.Text(), QString("abcd"));
    m.Tasta(Qt::Key_Delete, true, false); // Shift+Delete cuts
    QCOMPARE(m.Text(), QString("ad"));
    // The paste inserts "bc" at caret 2 and leaves the caret after it, at 4.
    m.Tasta(Qt::Key_Insert, true, false); // Shift+Insert pastes
    QCOMPARE(m.Text(), QString("abcd"));
    QCOMPARE(m.P(), 4);
    m.SetSelectie(1, 1);
    m.Tasta(Qt::Key_X, false, true);
    QCOMPARE(m.Text(), QString("bcd"));
    QCOMPARE(clip, QString("a"));
    m.Tasta(Qt::Key_V, false, true);
    QCOMPARE(m.Text(), QString("abcd"));
    m.SetSelectie(1, 0);
    clip = "zz";
    m.Tasta(Qt::Key_C, false, true); // nothing selected: clipboard untouched
    QCOMPARE(clip, QString("zz"));
}

void TestEditModel::incapeInCaseta()
{
    TZubModelText m;
    m.Masoara = [](const QString &t) { return int(t.size()) * 10; };
    m.LatimeClient = 58; // texts up to 4 characters: 4 * 10 + 8 < 58
    QVERIFY(m.SetText("abcd"));
    // Adding 'e' would measure 5·10 + 8 = 58, which is not below 58, so the character is refused
    // and the text is kept.
    QVERIFY(!m.Caracter(u'e'));
    QCOMPARE(m.Text(), QString("abcd"));
}

void TestEditModel::numericRefuza_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("zecimale");
    // The model starts empty, so an empty result shows that SetText refused the text and left it
    // unchanged.
    QTest::addColumn<QString>("rezultat"); // empty: refused
    QTest::newRow("a treia zecimala") << "12,345" << 2 << "";
    QTest::newRow("punct devine virgula") << "12.3" << 2 << "12,3";
    QTest::newRow("minus in interior") << "1-2" << 2 << "";
    QTest::newRow("doua minusuri") << "--1" << 2 << "";
    QTest::newRow("doua virgule") << "1,2,3" << 2 << "";
    QTest::newRow("litera") << "1a" << 2 << "";
    QTest::newRow("patru zecimale") << "0,1234" << 4 << "0,1234";
    // At most 17 characters are accepted, the minus sign included; 18 characters, or 19 with
    // decimals, are refused.
    QTest::newRow("17 caractere") << "-1234567890123456" << 2 << "-1234567890123456";
    QTest::newRow("18 caractere") << "123456789012345678" << 2 << "";
    QTest::newRow("18 cu zecimale") << "1234567890123456,78" << 2 << "";
}

void TestEditModel::numericRefuza()
{
    QFETCH(QString, text);
    QFETCH(int, zecimale);
    QFETCH(QString, rezultat);
    TZubModelNumeric m;
    m.NrCifreDupaVirgula = zecimale;
    m.SetText(text);
    QCOMPARE(m.Text(), rezultat);
}

void TestEditModel::valoriCitite_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("doua");
    QTest::addColumn<qint64>("patru");
    QTest::addColumn<qint64>("fara");
    QTest::addColumn<qint64>("currency");
    // Reads scale the text: ×100 for two decimals, ×10000 for four and for currency. Reading
    // without decimals truncates toward zero, so -1,5 gives -1 and -0,5 gives 0.
    QTest::newRow("12,5") << "12,5" << qint64(1250) << qint64(125000) << qint64(12) << qint64(125000);
    QTest::newRow("-1,5") << "-1,5" << qint64(-150) << qint64(-15000) << qint64(-1) << qint64(-15000);
    QTest::newRow("-0,5") << "-0,5" << qint64(-50) << qint64(-5000) << qint64(0) << qint64(-5000);
    QTest::newRow("gol") << "" << qint64(0) << qint64(0) << qint64(0) << qint64(0);
    QTest::newRow("7") << "7" << qint64(700) << qint64(70000) << qint64(7) << qint64(70000);
}

void TestEditModel::valoriCitite()
{
    QFETCH(QString, text);
    TZubModelNumeric m;
    m.NrCifreDupaVirgula = 4;
    m.SetTextValoare(text);
    QTEST(qint64(m.CuDouaZecimale()), "doua");
    QTEST(qint64(m.CuPatruZecimale()), "patru");
    QTEST(qint64(m.FaraZecimale()), "fara");
    QTEST(qint64(m.AsCurrency()), "currency");
    QCOMPARE(m.CuDoiPatruZecimale(), m.CuDouaZecimale() * 100);
}

void TestEditModel::valoriScrise_data()
{
    QTest::addColumn<int>("fel");
    QTest::addColumn<qint64>("valoare");
    QTest::addColumn<QString>("text");
    // Two-decimal writes drop a zero fraction (1200 gives "12"), while currency always shows two
    // digits (50000 gives "5,00").
    QTest::newRow("doua 1250") << 2 << qint64(1250) << "12,50";
    QTest::newRow("doua 1200") << 2 << qint64(1200) << "12";
    QTest::newRow("doua -150") << 2 << qint64(-150) << "-1,50";
    QTest::newRow("patru 12345678") << 4 << qint64(12345678) << "1234,5678";
    QTest::newRow("patru -5") << 4 << qint64(-5) << "-0,0005";
    // The currency value holds four decimals and shows two, truncated: 12399 is 1.2399 and appears
    // as "1,23". Likewise doi-patru shows 123456 as "12,34".
    QTest::newRow("currency 1.2399") << 1 << qint64(12399) << "1,23";
    QTest::newRow("currency 5") << 1 << qint64(50000) << "5,00";
    QTest::newRow("currency -0.5") << 1 << qint64(-5000) << "-0,50";
    QTest::newRow("fara") << 0 << qint64(-42) << "-42";
    QTest::newRow("doi-patru") << 24 << qint64(123456) << "12,34";
    // The smallest qint64 is -9223372036854775808; with two decimals it must print without
    // overflow on negation.
    QTest::newRow("cea mai mica") << 2 << std::numeric_limits<qint64>::min() << "-92233720368547758,08";
}

void TestEditModel::valoriScrise()
{
    QFETCH(int, fel);
    QFETCH(qint64, valoare);
    TZubModelNumeric m;
    switch (fel) {
    case 0:
        m.SetFaraZecimale(valoare);
        break;
    case 1:
        m.SetAsCurrency(valoare);
        break;
    case 2:
        m.SetCuDouaZecimale(valoare);
        break;
    case 4:
        m.SetCuPatruZecimale(valoare);
        break;
    case 24:
        m.SetCuDoiPatruZecimale(valoare);
        break;
    }
    QTEST(m.Text(), "text");
}

void TestEditModel::depasireLaCitire()
{
    TZubModelNumeric m;
    m.SetTextValoare("99999999999999999");
    // 99999999999999999 × 100 exceeds qint64's maximum of about 9.22·10^18, so the scaled reads
    // throw while the unscaled read still succeeds.
    QVERIFY_THROWS_EXCEPTION(EConvertError, m.AsCurrency());
    QVERIFY_THROWS_EXCEPTION(EConvertError, m.CuDouaZecimale());
    QCOMPARE(m.FaraZecimale(), qint64(99999999999999999));
    // SetTextValoare takes "12x" as it is: the scaled read throws, while FaraZecimale gives 0.
    m.SetTextValoare("12x");
    QVERIFY_THROWS_EXCEPTION(EConvertError, m.CuDouaZecimale());
    QCOMPARE(m.FaraZecimale(), qint64(0));
}

void TestEditModel::scriereaOcolesteTestulDeLatime()
{
    // A value written by the program always shows, even when the typed text
    // would not fit: the editor never keeps a stale text.
    TZubModelNumeric m;
    m.Masoara = [](const QString &t) { return int(t.size()) * 10; };
    m.LatimeClient = 60;
    // "1234567,89" measures 10·10 + 8 = 108, well past 60, yet the written value is kept.
    m.SetCuDouaZecimale(123456789);
    QCOMPARE(m.Text(), QString("1234567,89"));
    QCOMPARE(m.CuDouaZecimale(), qint64(123456789));
    // Typing still goes through the width test, so another digit is refused.
    QVERIFY(!m.Caracter(u'1'));
}

void TestEditModel::mouse()
{
    TZubModelText m;
    m.Masoara = [](const QString &t) { return int(t.size()) * 10; };
    m.SetText("abcdef");
    // Each character is 10 wide. A click at 24 lands nearest the boundary at 20, after "ab", so P
    // is 3; a click past the end gives 7.
    m.ClickLa(24);
    QCOMPARE(m.P(), 3);
    m.ClickLa(500);
    QCOMPARE(m.P(), 7);
    m.ClickLa(10);
    // The drag anchors at the click's boundary after 'a' and moves to the boundary at 40,
    // selecting "bcd". XLimita then reports that moving end's x as 40.
    m.TrageLa(41);
    QCOMPARE(m.Selectie(), QString("bcd"));
    QCOMPARE(m.XLimita(m.CapatMobil()), 40);
}

QTEST_MAIN(TestEditModel)
#include "tst_editmodel.moc"
