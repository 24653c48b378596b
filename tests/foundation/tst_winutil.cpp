/*
 * Checks text, number, date, area, colour and file helpers: the '@' escape for Romanian letters
 * and the removal of diacritics, splitting and padding, CNP and SIRUTA code checks, money in
 * ten-thousandths, date and time texts, hectare and are arithmetic, RGB variants and HSV, path
 * normalisation, and a few file queries. initTestCase must run first: it creates a temporary
 * folder, points TMPDIR at a subfolder and checks that DirectorTemporar picks it up, and
 * uniqueTemporaryName later creates its files there. Octeti and ScrieFisier build byte arrays and
 * write the files the other slots use.
 */
#include "foundation/text/WideTools.h"
#include "foundation/text/WinUtil.h"
#include "platform/core/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace glebar;

namespace {

// The most negative Currency, whose magnitude no positive Currency can hold, is used for the edge
// rows of formatting and area splitting.
constexpr Currency MinCurrency = std::numeric_limits<Currency>::min();

// Builds a byte array from int values, each cut to one char.
QByteArray Octeti(std::initializer_list<int> valori)
{
    QByteArray b;
    for (int v : valori)
        b.append(char(v));
    return b;
}

// Writes continut to a new or truncated file; a failed open is recorded as a failure of the
// running test.
void ScrieFisier(const QString &nume, const QByteArray &continut)
{
    QFile f(nume);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(continut);
}

} // namespace

class TestWinUtil : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void textCuDiacritice_data();
    void textCuDiacritice();
    void textCuDiacriticeGivesCodePage1250Bytes();
    void faraDiacritice_data();
    void faraDiacritice();

    void imparteText_data();
    void imparteText();
    void padding();
    void characterClasses_data();
    void characterClasses();

    void cnp_data();
    void cnp();
    void siruta_data();
    void siruta();
    void sirutaWithNonDigitRaises();

    void formateazaValoare_data();
    void formateazaValoare();
    void dateTexts_data();
    void dateTexts();
    void timeText();

    void areas_data();
    void areas();
    void areaRoundTripKeepsHundredths();

    void colourVariants_data();
    void colourVariants();
    void hsvOfPrimaries();
    void hsvRoundTripKeepsEveryColour();
    void gradient();

    void normalizeazaCale_data();
    void normalizeazaCale();
    void uniqueTemporaryName();
    void readOnlyFiles();
    void identicalFiles();

private:
    // Owns the temporary folder for the whole test case, which is removed when the object is
    // destroyed.
    QTemporaryDir temp_;
    // Subfolder handed to TMPDIR, where the module creates its temporary files.
    QString tempDir_;
};

void TestWinUtil::initTestCase()
{
    QVERIFY(temp_.isValid());
    // The module reads the temporary folder once: point it at our own folder first.
    tempDir_ = temp_.path() + QStringLiteral("/tmp");
    QVERIFY(QDir().mkpath(tempDir_));
    qputenv("TMPDIR", tempDir_.toLocal8Bit());
    QCOMPARE(DirectorTemporar(), tempDir_);
}

void TestWinUtil::textCuDiacritice_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // '@' followed by a, h, i, s or t in either case gives a Romanian letter, '@@' gives '@', an
    // unknown escape such as '@x' vanishes whole, and a final '@' is dropped.
    QTest::newRow("escaped at") << "@@"
                                << "@";
    QTest::newRow("unknown escape dropped") << "@x"
                                            << "";
    QTest::newRow("final at dropped") << "ab@"
                                      << "ab";
    QTest::newRow("adjacent escapes") << "@a@A" << QStringLiteral("ăĂ");
    QTest::newRow("every letter") << "@a@A@h@H@i@I@s@S@t@T" << QStringLiteral("ăĂâÂîÎşŞţŢ");
    QTest::newRow("plain text") << "Primaria"
                                << "Primaria";
    // Escapes are read left to right in pairs, so '@@a' is '@' followed by a plain 'a'.
    QTest::newRow("at then at-letter") << "@@a"
                                       << "@a";
}

void TestWinUtil::textCuDiacritice()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(TextCuDiacritice(text), expected);
}

void TestWinUtil::textCuDiacriticeGivesCodePage1250Bytes()
{
    // Ties the escape to the code page 1250 conversion: each escaped letter encodes to a single
    // byte, so seven characters give seven bytes.
    QCOMPARE(WideToAnsiCP(TextCuDiacritice(QStringLiteral("Gr@adin@a")), 1250),
             Octeti({0x47, 0x72, 0xE3, 0x64, 0x69, 0x6E, 0xE3}));
}

void TestWinUtil::faraDiacritice_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("question mark") << "?"
                                   << "t";
    QTest::newRow("plain") << "Ion Pop, 12"
                           << "Ion Pop, 12";
    // Cedilla and comma-below forms both lose their marks, while accents foreign to Romanian stay.
    QTest::newRow("cedilla letters") << QStringLiteral("ăâĂÂîÎşŞţŢ") << "aaAAiIsStT";
    QTest::newRow("comma-below letters") << QStringLiteral("șȘțȚ") << "sStT";
    QTest::newRow("other accents stay") << QStringLiteral("éö") << QStringLiteral("éö");
}

void TestWinUtil::faraDiacritice()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(FaraDiacritice(text), expected);
}

void TestWinUtil::imparteText_data()
{
    QTest::addColumn<QString>("delimitatori");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxim");
    QTest::addColumn<QStringList>("expected");
    // Every delimiter splits, so two delimiters in a row give an empty part.
    QTest::newRow("empty part") << ","
                                << "a,,b" << 9999 << QStringList{"a", "", "b"};
    // maxim caps the number of parts, and the last part keeps the rest of the text with its
    // delimiters: 'a,,b' with 2 gives 'a' and ',b', while 1 and 0 both return the text whole.
    QTest::newRow("maximum 2") << ","
                               << "a,,b" << 2 << QStringList{"a", ",b"};
    QTest::newRow("maximum 1") << ","
                               << "a,b" << 1 << QStringList{"a,b"};
    QTest::newRow("maximum 0") << ","
                               << "a,b" << 0 << QStringList{"a,b"};
    // Empty text gives one empty part, not none.
    QTest::newRow("empty text") << ","
                                << "" << 9999 << QStringList{""};
    QTest::newRow("trailing delimiter") << ","
                                        << "a," << 9999 << QStringList{"a", ""};
    QTest::newRow("name search set") << " ,.;"
                                     << "Pop, Ion.Maria;x" << 9999
                                     << QStringList{"Pop", "", "Ion", "Maria", "x"};
    // A delimiter matches both forms of the letter, so 'ş' also splits at 'ș'.
    QTest::newRow("letter with diacritic as delimiter")
        << QStringLiteral("ş") << QStringLiteral("aşbșc") << 9999 << QStringList{"a", "b", "c"};
}

void TestWinUtil::imparteText()
{
    QFETCH(QString, delimitatori);
    QFETCH(QString, text);
    QFETCH(int, maxim);
    QFETCH(QStringList, expected);
    QCOMPARE(ImparteText(delimitatori, text, maxim), expected);
}

void TestWinUtil::padding()
{
    // Padding never shortens text longer than the width.
    QCOMPARE(CompleteazaLaStanga(QStringLiteral("12345"), 3, QLatin1Char('0')), QStringLiteral("12345"));
    QCOMPARE(CompleteazaLaStanga(QStringLiteral("7"), 3, QLatin1Char('0')), QStringLiteral("007"));
    // Only ASCII digits survive; the Arabic-Indic digit is dropped.
    QCOMPARE(DoarCifre(QStringLiteral("a1-2 b3٣")), QStringLiteral("123"));
}

void TestWinUtil::characterClasses_data()
{
    QTest::addColumn<QChar>("c");
    QTest::addColumn<bool>("cifra");
    QTest::addColumn<bool>("litera");
    QTest::newRow("0") << QChar('0') << true << false;
    QTest::newRow("9") << QChar('9') << true << false;
    QTest::newRow("a") << QChar('a') << false << true;
    QTest::newRow("Z") << QChar('Z') << false << true;
    // The neighbours of the ASCII letter and digit ranges check the bounds, and a letter with a
    // diacritic counts as neither.
    QTest::newRow("at") << QChar('@') << false << false;
    QTest::newRow("bracket") << QChar('[') << false << false;
    QTest::newRow("backquote") << QChar('`') << false << false;
    QTest::newRow("a breve") << QChar(0x0103) << false << false;
}

void TestWinUtil::characterClasses()
{
    QFETCH(QChar, c);
    QFETCH(bool, cifra);
    QFETCH(bool, litera);
    QCOMPARE(EsteCifra(c), cifra);
    QCOMPARE(EsteLitera(c), litera);
    QCOMPARE(EsteCifraSauLitera(c), cifra || litera);
}

void TestWinUtil::cnp_data()
{
    QTest::addColumn<QString>("cnp");
    QTest::addColumn<QString>("birth");
    const QString bad = QStringLiteral("CNP incorect");
    // The birth date text uses the short month name; an invalid CNP gives the text 'CNP incorect',
    // from which cnp() derives the expected validity.
    QTest::newRow("remainder 10 counts as 1") << "1800101000001"
                                              << "1 ian 1980";
    QTest::newRow("born 1975") << "1750305123453"
                               << "5 mar 1975";
    QTest::newRow("woman 1980") << "2801230123450"
                                << "30 dec 1980";
    // First digits 5 and 6 mean births from 2000 and 1 and 2 births in the 1900s, while 3, 4 and 7
    // to 9 are refused.
    QTest::newRow("29 Feb 2000, 5") << "5000229123461"
                                    << "29 feb 2000";
    QTest::newRow("29 Feb 2000, 6") << "6000229123455"
                                    << "29 feb 2000";
    // 1900 was not a leap year, so 29 February of that year is refused.
    QTest::newRow("29 Feb 1900") << "2000229123458" << bad;
    QTest::newRow("first digit 3") << "3000101123453" << bad;
    QTest::newRow("first digit 4") << "4000101123455" << bad;
    QTest::newRow("first digit 7") << "7000101123450" << bad;
    QTest::newRow("first digit 8") << "8000101123452" << bad;
    QTest::newRow("first digit 9") << "9000101123454" << bad;
    QTest::newRow("month 00") << "1800001123457" << bad;
    QTest::newRow("day 32") << "1800132123451" << bad;
    QTest::newRow("30 February") << "1960230123453" << bad;
    QTest::newRow("remainder 10 needs 1, not 0") << "1800101000000" << bad;
    QTest::newRow("wrong control") << "1750305123454" << bad;
    QTest::newRow("12 digits") << "175030512345" << bad;
    QTest::newRow("14 digits") << "17503051234531" << bad;
    QTest::newRow("letter") << "17503051234a3" << bad;
    QTest::newRow("empty") << "" << bad;
}

void TestWinUtil::cnp()
{
    QFETCH(QString, cnp);
    QFETCH(QString, birth);
    // The birth text is 'CNP incorect' exactly when CNPValid is false.
    QCOMPARE(CNPValid(cnp), birth != QStringLiteral("CNP incorect"));
    QCOMPARE(DataNasteriiDinCNP(cnp), birth);
}

void TestWinUtil::siruta_data()
{
    QTest::addColumn<QString>("cod");
    QTest::addColumn<bool>("valid");
    // Codes shorter than six digits are padded, and only the first six characters are read.
    QTest::newRow("10 padded, control 10 counts as 0") << "10" << true;
    QTest::newRow("control 11 counts as 1") << "123451" << true;
    QTest::newRow("wrong control") << "123452" << false;
    QTest::newRow("longer text uses first six") << "1234519" << true;
    // A code made only of zeros is refused.
    QTest::newRow("all zeros") << "0" << false;
    QTest::newRow("product 63 counts as 9") << "900002" << true;
    QTest::newRow("product 27 counts as 9") << "009002" << true;
    QTest::newRow("product 63 with wrong control") << "900005" << false;
}

void TestWinUtil::siruta()
{
    QFETCH(QString, cod);
    QFETCH(bool, valid);
    QCOMPARE(CodSirutaValid(cod), valid);
}

void TestWinUtil::sirutaWithNonDigitRaises()
{
    // A non-digit among the first six characters, even a leading space, throws EConvertError
    // instead of returning false.
    QVERIFY_THROWS_EXCEPTION(EConvertError, CodSirutaValid(QStringLiteral("12a451")));
    QVERIFY_THROWS_EXCEPTION(EConvertError, CodSirutaValid(QStringLiteral(" 12345")));
    // Only the first six characters are read.
    QVERIFY(CodSirutaValid(QStringLiteral("123451x")));
}

void TestWinUtil::formateazaValoare_data()
{
    QTest::addColumn<int>("zecimale");
    QTest::addColumn<qint64>("valoare");
    QTest::addColumn<QString>("cuBlanc");
    QTest::addColumn<QString>("compact");
    // Values are ten-thousandths, and decimals beyond the count requested are cut, not rounded:
    // 12345678910 is 1,234,567.8910 and keeps 89. FormateazaValoare puts a blank after the comma
    // and the compact form does not.
    QTest::newRow("two decimals cut") << 2 << qint64(12345678910) << "1.234.567, 89"
                                      << "1.234.567,89";
    QTest::newRow("negative") << 2 << qint64(-12345678910) << "-1.234.567, 89"
                              << "-1.234.567,89";
    // A negative value that cuts to zero keeps its minus sign: -5000 is -0.5, shown as -0.
    QTest::newRow("minus zero") << 0 << qint64(-5000) << "-0"
                                << "-0";
    QTest::newRow("small fraction cut") << 2 << qint64(99) << "0, 00"
                                        << "0,00";
    QTest::newRow("thousand no decimals") << 0 << qint64(10000000) << "1.000"
                                          << "1.000";
    QTest::newRow("four decimals") << 4 << qint64(12340012) << "1.234, 0012"
                                   << "1.234,0012";
    // The decimal count is capped at four, and a negative count means none.
    QTest::newRow("more than four") << 6 << qint64(12340012) << "1.234, 0012"
                                    << "1.234,0012";
    QTest::newRow("one decimal") << 1 << qint64(15000) << "1, 5"
                                 << "1,5";
    QTest::newRow("negative count as none") << -1 << qint64(15000) << "1"
                                            << "1";
    // Inner groups keep their leading zeros, so 1,000,005 never prints as 1.0.5.
    QTest::newRow("group padding") << 0 << qint64(1000005) * 10000 << "1.000.005"
                                   << "1.000.005";
    QTest::newRow("smallest 64-bit") << 4 << qint64(MinCurrency) << "-922.337.203.685.477, 5808"
                                     << "-922.337.203.685.477,5808";
}

void TestWinUtil::formateazaValoare()
{
    QFETCH(int, zecimale);
    QFETCH(qint64, valoare);
    QFETCH(QString, cuBlanc);
    QFETCH(QString, compact);
    QCOMPARE(FormateazaValoare(zecimale, valoare), cuBlanc);
    QCOMPARE(FormateazaValoareCompact(zecimale, valoare), compact);
}

void TestWinUtil::dateTexts_data()
{
    QTest::addColumn<QDate>("data");
    QTest::addColumn<QString>("punct");
    QTest::addColumn<QString>("litere");
    QTest::addColumn<QString>("ziLunaAn");
    // DataPunct pads the day, the month and a four-digit year, DataInLitere pads nothing and
    // spells out the month, and an invalid date gives empty text for all of them.
    QTest::newRow("2012") << QDate(2012, 3, 5) << "05.03.2012"
                          << "5 martie 2012"
                          << "05/03/12";
    QTest::newRow("December") << QDate(1999, 12, 31) << "31.12.1999"
                              << "31 decembrie 1999"
                              << "31/12/99";
    QTest::newRow("year 5") << QDate(5, 1, 9) << "09.01.0005"
                            << "9 ianuarie 5"
                            << "09/01/??";
    QTest::newRow("year 999") << QDate(999, 7, 1) << "01.07.0999"
                              << "1 iulie 999"
                              << "01/07/9?";
    QTest::newRow("invalid") << QDate() << ""
                             << ""
                             << "";
}

void TestWinUtil::dateTexts()
{
    QFETCH(QDate, data);
    QFETCH(QString, punct);
    QFETCH(QString, litere);
    QFETCH(QString, ziLunaAn);
    QCOMPARE(DataPunct(data), punct);
    QCOMPARE(DataInLitere(data), litere);
    QCOMPARE(DataZiLunaAnScurt(data), ziLunaAn);
    // DataZiLuna is the day/month prefix of the short form.
    QCOMPARE(DataZiLuna(data), ziLunaAn.left(5));
}

void TestWinUtil::timeText()
{
    // The hour is not padded, minutes and seconds are, and milliseconds are dropped.
    QCOMPARE(OraInText(QTime(7, 5, 9, 999)), QStringLiteral("7:05:09"));
    QCOMPARE(OraInText(QTime(0, 0, 0)), QStringLiteral("0:00:00"));
    QCOMPARE(OraInText(QTime(23, 59, 59)), QStringLiteral("23:59:59"));
    QCOMPARE(NumeLunaScurta(9), QStringLiteral("sep"));
    // A month number out of range gives an empty name.
    QCOMPARE(NumeLunaLunga(13), QString());
}

void TestWinUtil::areas_data()
{
    QTest::addColumn<qint64>("suprafata");
    QTest::addColumn<qint64>("ari");
    QTest::addColumn<qint64>("ha");
    // Areas are square metres in ten-thousandths, so 100000000 is 10,000 m², one hectare.
    // HaDinSuprafata gives whole hectares and AriDinSuprafata the remaining ares in
    // ten-thousandths, both cut.
    QTest::newRow("one hectare") << qint64(100000000) << qint64(0) << qint64(1);
    QTest::newRow("9,999.999 m2") << qint64(99999990) << qint64(999999) << qint64(0);
    // 123456789 is 12,345.6789 m², which is 1 ha plus 2,345.6789 m²; that remainder is 23.456789
    // ar, cut to 234567.
    QTest::newRow("12,345.6789 m2") << qint64(123456789) << qint64(234567) << qint64(1);
    // A negative area splits into two negative parts, cut toward zero.
    QTest::newRow("negative") << qint64(-123456789) << qint64(-234567) << qint64(-1);
    QTest::newRow("smallest 64-bit") << qint64(MinCurrency) << qint64(-547758) << qint64(-92233720368);
}

void TestWinUtil::areas()
{
    QFETCH(qint64, suprafata);
    QFETCH(qint64, ari);
    QFETCH(qint64, ha);
    QCOMPARE(AriDinSuprafata(suprafata), ari);
    QCOMPARE(HaDinSuprafata(suprafata), ha);
}

void TestWinUtil::areaRoundTripKeepsHundredths()
{
    // 1 ha 23.4567 ar = 12,345.67 m²
    QCOMPARE(SuprafataDinHaAri(1, 234567), Currency(123456700));
    // Beyond 214,748 ha the product no longer fits in 32 bits.
    QCOMPARE(SuprafataDinHaAri(300000, 0), Currency(300000) * 10000 * 10000);
    // The largest 32-bit hectare count plus the largest are part still fits.
    QCOMPARE(SuprafataDinHaAri(std::numeric_limits<std::int32_t>::max(), 999999),
             Currency(std::numeric_limits<std::int32_t>::max()) * 100000000 + 99999900);
    // Beyond 64 bits an area is refused, never wrapped.
    QVERIFY_THROWS_EXCEPTION(Exception, SuprafataDinHaAri(std::int64_t(100000000000), 0));
    QVERIFY_THROWS_EXCEPTION(Exception, SuprafataDinHaAri(0, std::numeric_limits<Currency>::max() / 10));
    // CombinaSuprafete adds or subtracts the second area according to the sign given, so 50000
    // minus 70000 is -20000, and it throws when the result leaves the 64-bit range.
    QVERIFY_THROWS_EXCEPTION(Exception, CombinaSuprafete(std::numeric_limits<Currency>::max(), 1, 1));
    QVERIFY_THROWS_EXCEPTION(Exception, CombinaSuprafete(std::numeric_limits<Currency>::min(), 1, -1));
    QCOMPARE(CombinaSuprafete(Currency(50000), Currency(70000), -1), Currency(-20000));
    for (const Currency s :
         {Currency(0), Currency(123456789), Currency(-987654321012), Currency(3) * 1000000000000}) {
        // Ares in ten-thousandths resolve 0.01 m², which is 100 units, so the round trip drops the
        // last two digits, cut toward zero.
        const Currency trunchiat = s / 100 * 100;
        QCOMPARE(SuprafataDinHaAri(std::int32_t(HaDinSuprafata(s)), AriDinSuprafata(s)), trunchiat);
    }
}

void TestWinUtil::colourVariants_data()
{
    QTest::addColumn<int>("varianta");
    QTest::addColumn<TColor>("culoare");
    QTest::addColumn<TColor>("expected");
    // Each variant moves channels by 10 or 20, clamped to 0..255: the lighter variants raise all
    // three channels, and each tint lowers the other two.
    const TColor mijloc = RGB(100, 150, 200);
    QTest::newRow("MaiDeschis10") << 0 << mijloc << RGB(110, 160, 210);
    QTest::newRow("MaiDeschis20") << 1 << mijloc << RGB(120, 170, 220);
    QTest::newRow("NuantaRosie10") << 2 << mijloc << RGB(100, 140, 190);
    QTest::newRow("NuantaRosie20") << 3 << mijloc << RGB(100, 130, 180);
    QTest::newRow("NuantaVerde10") << 4 << mijloc << RGB(90, 150, 190);
    QTest::newRow("NuantaVerde20") << 5 << mijloc << RGB(80, 150, 180);
    QTest::newRow("NuantaAlbastra10") << 6 << mijloc << RGB(90, 140, 200);
    QTest::newRow("NuantaAlbastra20") << 7 << mijloc << RGB(80, 130, 200);
    // Channels clamp at 255 and at 0 instead of wrapping.
    QTest::newRow("clamped high") << 1 << RGB(250, 0, 240) << RGB(255, 20, 255);
    QTest::newRow("clamped low") << 3 << RGB(5, 5, 30) << RGB(5, 0, 10);
    // A system colour is first resolved to RGB, here 240 grey, as the gradient test also shows.
    QTest::newRow("system colour resolved") << 0 << clBtnFace << RGB(250, 250, 250);
}

void TestWinUtil::colourVariants()
{
    using Varianta = TColor (*)(TColor);
    // Indexed by the varianta column, in the same order as the rows.
    static const Varianta variante[] = {MaiDeschis10,  MaiDeschis20,  NuantaRosie10,    NuantaRosie20,
                                        NuantaVerde10, NuantaVerde20, NuantaAlbastra10, NuantaAlbastra20};
    QFETCH(int, varianta);
    QFETCH(TColor, culoare);
    QFETCH(TColor, expected);
    QCOMPARE(variante[varianta](culoare), expected);
}

void TestWinUtil::hsvOfPrimaries()
{
    double h = -1, s = -1, v = -1;
    RgbInHsv(0, 255, 0, h, s, v);
    // Hue, saturation and value are fractions of one, and green sits a third of the way round the
    // hue circle.
    QCOMPARE(h, 1.0 / 3);
    QCOMPARE(s, 1.0);
    QCOMPARE(v, 1.0);
    RgbInHsv(255, 0, 128, h, s, v); // red is the maximum, negative hue wraps
    QVERIFY(h > 0.9 && h < 1);
    int r = -1, g = -1, b = -1;
    // Zero saturation at full value gives white, and two thirds of the hue circle is pure blue.
    HsvInRgb(0, 0, 1, r, g, b);
    QCOMPARE(QList<int>({r, g, b}), QList<int>({255, 255, 255}));
    HsvInRgb(2.0 / 3, 1, 1, r, g, b);
    QCOMPARE(QList<int>({r, g, b}), QList<int>({0, 0, 255}));
}

void TestWinUtil::hsvRoundTripKeepsEveryColour()
{
    // Every one of the 16,777,216 colours must go to HSV and back exactly; failures are counted
    // and the first one is kept for the message.
    int esecuri = 0;
    TColor primul = clNone;
    for (int r = 0; r < 256; ++r)
        for (int g = 0; g < 256; ++g)
            for (int b = 0; b < 256; ++b) {
                double h = 0, s = 0, v = 0;
                int r2 = 0, g2 = 0, b2 = 0;
                RgbInHsv(r, g, b, h, s, v);
                HsvInRgb(h, s, v, r2, g2, b2);
                if (r2 != r || g2 != g || b2 != b) {
                    if (esecuri++ == 0)
                        primul = RGB(r, g, b);
                }
            }
    // The first failure is printed as the TColor value in six hex digits.
    QVERIFY2(esecuri == 0,
             qPrintable(QStringLiteral("%1 colours change, first %2").arg(esecuri).arg(primul, 6, 16)));
}

void TestWinUtil::gradient()
{
    for (const TColor c : {RGB(51, 102, 153), RGB(0, 1, 6), TColor(14482163)})
        QCOMPARE(GradientCulori(c, clWhite, 0), std::vector<TColor>{c});
    QCOMPARE(GradientCulori(clBtnFace, clWhite, 0), std::vector<TColor>{RGB(240, 240, 240)});
    // A negative step count gives no colours.
    QVERIFY(GradientCulori(clBlack, clWhite, -1).empty());
    // Value steps of a quarter, the last one short of white.
    QCOMPARE(GradientCulori(clBlack, clWhite, 3),
             (std::vector<TColor>{RGB(0, 0, 0), RGB(63, 63, 63), RGB(127, 127, 127), RGB(191, 191, 191)}));
}

void TestWinUtil::normalizeazaCale_data()
{
    QTest::addColumn<QString>("cale");
    QTest::addColumn<QString>("expected");
    // Both kinds of slash become backslashes and runs collapse to one; only a leading pair of
    // backslashes stays, as a network prefix, while two forward slashes collapse like any other
    // run.
    QTest::newRow("forward slashes and runs") << "c:/a//b\\\\c"
                                              << "c:\\a\\b\\c";
    QTest::newRow("network prefix kept") << "\\\\srv\\\\share//x"
                                         << "\\\\srv\\share\\x";
    QTest::newRow("two forward slashes are no prefix") << "//srv/share"
                                                       << "\\srv\\share";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("prefix only") << "\\\\"
                                 << "\\\\";
}

void TestWinUtil::normalizeazaCale()
{
    QFETCH(QString, cale);
    QFETCH(QString, expected);
    QCOMPARE(NormalizeazaCale(cale), expected);
}

void TestWinUtil::uniqueTemporaryName()
{
    // Names run prefix_N.ext from N=1 in the folder set by initTestCase, and a file or a folder
    // with that name counts as taken.
    ScrieFisier(tempDir_ + QStringLiteral("/x_1.tmp"), "a");
    QVERIFY(QDir(tempDir_).mkdir(QStringLiteral("x_2.tmp")));
    QCOMPARE(NumeFisierTemporarUnic(QStringLiteral("x"), QStringLiteral("tmp")),
             tempDir_ + QStringLiteral("/x_3.tmp"));
    // A dangling link is a taken name too.
    QVERIFY(QFile::link(tempDir_ + QStringLiteral("/missing"), tempDir_ + QStringLiteral("/x_3.tmp")));
    QCOMPARE(NumeFisierTemporarUnic(QStringLiteral("x"), QStringLiteral("tmp")),
             tempDir_ + QStringLiteral("/x_4.tmp"));
    // The count is kept per prefix and extension, so y_1.pdf is still free.
    QCOMPARE(NumeFisierTemporarUnic(QStringLiteral("y"), QStringLiteral("pdf")),
             tempDir_ + QStringLiteral("/y_1.pdf"));
}

void TestWinUtil::readOnlyFiles()
{
    const QString nume = temp_.filePath(QStringLiteral("ro.txt"));
    // A missing file counts as read-only.
    QVERIFY(FisierDoarCitire(temp_.filePath(QStringLiteral("missing.txt"))));
    ScrieFisier(nume, "x");
    QVERIFY(!FisierDoarCitire(nume));
    // The same answer for every user, also for root, who may write anyway.
    QVERIFY(QFile::setPermissions(nume,
                                  QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // Once its write bits are cleared, the file reads as read-only.
    QVERIFY(FisierDoarCitire(nume));
}

void TestWinUtil::identicalFiles()
{
    QByteArray mare(3000, 'a');
    for (int i = 0; i < mare.size(); ++i)
        mare[i] = char(i % 251);
    QByteArray altul = mare;
    altul[2500] = 'x'; // in the third chunk
    const QString a = temp_.filePath(QStringLiteral("a.bin")), b = temp_.filePath(QStringLiteral("b.bin")),
                  c = temp_.filePath(QStringLiteral("c.bin")), d = temp_.filePath(QStringLiteral("d.bin")),
                  e1 = temp_.filePath(QStringLiteral("e1.bin")),
                  e2 = temp_.filePath(QStringLiteral("e2.bin"));
    ScrieFisier(a, mare);
    ScrieFisier(b, mare);
    ScrieFisier(c, altul);
    // Contents that match except for being one byte shorter must differ, and two empty files count
    // as identical.
    ScrieFisier(d, mare.left(2999));
    ScrieFisier(e1, QByteArray());
    ScrieFisier(e2, QByteArray());
    QVERIFY(FisiereIdentice(a, b));
    QVERIFY(!FisiereIdentice(a, c));
    QVERIFY(!FisiereIdentice(a, d));
    QVERIFY(FisiereIdentice(e1, e2));
    // A missing file or a directory throws EFOpenError instead of returning false.
    QVERIFY_THROWS_EXCEPTION(EFOpenError, FisiereIdentice(a, temp_.filePath(QStringLiteral("missing"))));
    QVERIFY_THROWS_EXCEPTION(EFOpenError, FisiereIdentice(temp_.path(), a));
}

QTEST_GUILESS_MAIN(TestWinUtil)
#include "tst_winutil.moc"
