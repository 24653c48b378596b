/*
 * Checks the tagged value type TZubValoareDate by writing a sample with the setter of one column
 * type, then reading it back through the getter of another type, converting it, or turning it into
 * cell text. Valoare and Citeste are the two halves of that round trip, and MesajCitire reduces a
 * read to the text of the Exception it raises. The expected error messages embed the type names
 * that NumeTipDeDate returns, so a change to those names shows up in several slots at once. The
 * free function FormateazaDupaMod is checked on its own, one numeric formatting mode per group of
 * rows.
 */
#include "foundation/text/ZubValoareDate.h"
#include "platform/core/Exceptions.h"

#include <QTest>

#include <limits>

using namespace glebar;

namespace {

// A sample value of each type, set through its own setter.
TZubValoareDate Valoare(TZubTipDeDateColoana tip)
{
    TZubValoareDate v;
    switch (tip) {
    case atCurrency:
        // Currency holds ten-thousandths: 12345678910 is 1,234,567.8910, which the cell-text rows
        // show as 1.234.567,89.
        v.SetAsCurrency(12345678910);
        break;
    case atInteger:
        v.SetAsInteger(-421);
        break;
    case atIntegerDouaZecimale:
        v.SetAsIntegerDouaZecimale(12345);
        break;
    case atString:
        v.SetAsString(QStringLiteral("Text"));
        break;
    case atDataScurtFaraAn:
        v.SetAsDataScurtFaraAn(QDate(2012, 3, 5));
        break;
    case atDataScurtCuAn:
        v.SetAsDataScurtCuAn(QDate(2012, 3, 5));
        break;
    case atDataLung:
        v.SetAsDataLung(QDate(2012, 3, 5));
        break;
    case atCurrency4Zecimale:
        // In ten-thousandths 12340012 is 1,234.0012, the value the currency-4 cell rows expect.
        v.SetAsCurrency4Zecimale(12340012);
        break;
    // Neither type has a setter, so these leave the default value, whose Tip is atAuto and whose
    // Valoare is invalid.
    case atAuto:
    case atAsk:
        break;
    }
    return v;
}

// The value read through the getter of the type.
QVariant Citeste(const TZubValoareDate &v, TZubTipDeDateColoana tip)
{
    switch (tip) {
    case atCurrency:
        return QVariant::fromValue(v.GetAsCurrency());
    case atInteger:
        return v.GetAsInteger();
    case atIntegerDouaZecimale:
        return v.GetAsIntegerDouaZecimale();
    case atString:
        return v.GetAsString();
    case atDataScurtFaraAn:
        return v.GetAsDataScurtFaraAn();
    case atDataScurtCuAn:
        return v.GetAsDataScurtCuAn();
    case atDataLung:
        return v.GetAsDataLung();
    case atCurrency4Zecimale:
        return QVariant::fromValue(v.GetAsCurrency4Zecimale());
    // atAuto and atAsk have no getter of their own and go through the generic CitesteCaTip.
    default:
        return v.CitesteCaTip(tip);
    }
}

QString MesajCitire(const TZubValoareDate &v, TZubTipDeDateColoana tip)
{
    // An empty result means no Exception was thrown; an exception of any other type still escapes
    // to the test.
    try {
        Citeste(v, tip);
    } catch (const Exception &e) {
        return e.message();
    }
    return QString();
}

} // namespace

class TestValoareDate : public QObject
{
    Q_OBJECT

private slots:
    void typeNames();
    void freshValueIsAuto();
    void getters_data();
    void getters();
    void convertesteLa_data();
    void convertesteLa();
    void formateazaDupaMod_data();
    void formateazaDupaMod();
    void formateazaDupaModUnknownMode();
    void cellText_data();
    void cellText();
    void cellTextMismatch_data();
    void cellTextMismatch();
};

void TestValoareDate::typeNames()
{
    // Names are indexed by the numeric type code, and the messages in the other slots reuse
    // exactly these strings, including the enumerator spelling of the last one.
    const QStringList nume{"Currency",      "Integer",       "Integer2Z", "String", "DataCalendar1",
                           "DataCalendar2", "DataCalendar3", "Auto",      "Ask",    "atCurrency4Zecimale"};
    for (int i = 0; i < nume.size(); ++i)
        QCOMPARE(NumeTipDeDate(i), nume[i]);
    // Codes past the ten named ones fall back to '#' followed by the number.
    QCOMPARE(NumeTipDeDate(10), QStringLiteral("#10"));
    QCOMPARE(NumeTipDeDate(255), QStringLiteral("#255"));
}

void TestValoareDate::freshValueIsAuto()
{
    TZubValoareDate v;
    QCOMPARE(v.Tip, atAuto);
    QVERIFY(!v.Valoare.isValid());
    // A fresh value refuses every typed read, naming Auto as the stored type.
    QCOMPARE(MesajCitire(v, atInteger),
             QStringLiteral("Tip incorect: Am date de tipul Auto - nu pot citi cu tipul Integer"));
}

void TestValoareDate::getters_data()
{
    QTest::addColumn<int>("scris");
    QTest::addColumn<int>("citit");
    QTest::addColumn<QString>("eroare"); // empty: the getter returns the value set
    const QString tipIncorect = QStringLiteral("Tip incorect: Am date de tipul %1 - nu pot citi cu tipul %2");
    // Compatible pairs: the two currency types read each other, and a long date reads as a short
    // date; an empty error means the getter returns the stored QVariant unchanged.
    QTest::newRow("currency as currency 4") << int(atCurrency) << int(atCurrency4Zecimale) << "";
    QTest::newRow("currency 4 as currency") << int(atCurrency4Zecimale) << int(atCurrency) << "";
    QTest::newRow("long date as short") << int(atDataLung) << int(atDataScurtFaraAn) << "";
    QTest::newRow("short date as year date") << int(atDataScurtFaraAn) << int(atDataScurtCuAn) << "";
    QTest::newRow("string as string") << int(atString) << int(atString) << "";
    QTest::newRow("integer as integer") << int(atInteger) << int(atInteger) << "";
    // Every other pair throws, including integer and hundredths, even though both hold whole
    // numbers.
    QTest::newRow("currency as integer")
        << int(atCurrency) << int(atInteger) << tipIncorect.arg("Currency", "Integer");
    QTest::newRow("currency 4 as string")
        << int(atCurrency4Zecimale) << int(atString) << tipIncorect.arg("atCurrency4Zecimale", "String");
    QTest::newRow("integer as hundredths")
        << int(atInteger) << int(atIntegerDouaZecimale) << tipIncorect.arg("Integer", "Integer2Z");
    QTest::newRow("hundredths as integer")
        << int(atIntegerDouaZecimale) << int(atInteger) << tipIncorect.arg("Integer2Z", "Integer");
    QTest::newRow("date as string") << int(atDataLung) << int(atString)
                                    << tipIncorect.arg("DataCalendar3", "String");
    QTest::newRow("string as currency")
        << int(atString) << int(atCurrency) << tipIncorect.arg("String", "Currency");
    // A value tagged Ask still fails when read as Auto, because the tags differ.
    QTest::newRow("ask as auto") << int(atAsk) << int(atAuto) << tipIncorect.arg("Ask", "Auto");
}

void TestValoareDate::getters()
{
    QFETCH(int, scris);
    QFETCH(int, citit);
    QFETCH(QString, eroare);
    TZubValoareDate v = Valoare(TZubTipDeDateColoana(scris));
    v.Tip = TZubTipDeDateColoana(scris); // atAsk has no setter
    const QVariant inainte = v.Valoare;
    // The message is compared first, and only a read that succeeded is then compared by value.
    QCOMPARE(MesajCitire(v, TZubTipDeDateColoana(citit)), eroare);
    if (eroare.isEmpty())
        QCOMPARE(Citeste(v, TZubTipDeDateColoana(citit)), inainte);
    // A read, failing or not, may change neither Tip nor Valoare.
    QCOMPARE(int(v.Tip), scris);
    QCOMPARE(v.Valoare, inainte);
}

void TestValoareDate::convertesteLa_data()
{
    QTest::addColumn<int>("din");
    QTest::addColumn<int>("la");
    QTest::addColumn<int>("tipDupa");
    // ConvertesteLa only relabels the value between compatible types; for any other target Tip
    // stays as it was, and the call does not throw.
    QTest::newRow("string to integer: nothing") << int(atString) << int(atInteger) << int(atString);
    QTest::newRow("integer to hundredths: nothing")
        << int(atInteger) << int(atIntegerDouaZecimale) << int(atInteger);
    QTest::newRow("currency to currency 4")
        << int(atCurrency) << int(atCurrency4Zecimale) << int(atCurrency4Zecimale);
    QTest::newRow("short date to long date") << int(atDataScurtFaraAn) << int(atDataLung) << int(atDataLung);
    QTest::newRow("auto to integer: nothing") << int(atAuto) << int(atInteger) << int(atAuto);
}

void TestValoareDate::convertesteLa()
{
    QFETCH(int, din);
    QFETCH(int, la);
    QFETCH(int, tipDupa);
    TZubValoareDate v = Valoare(TZubTipDeDateColoana(din));
    const QVariant inainte = v.Valoare;
    v.ConvertesteLa(TZubTipDeDateColoana(la));
    QCOMPARE(int(v.Tip), tipDupa);
    // Conversion touches only the tag, never the stored value.
    QCOMPARE(v.Valoare, inainte);
}

void TestValoareDate::formateazaDupaMod_data()
{
    QTest::addColumn<int>("mod");
    QTest::addColumn<qint64>("valoare");
    QTest::addColumn<QString>("text");
    // The smallest qint64 has no positive counterpart, so the rows using it check the sign and
    // digits of a value that cannot be negated.
    constexpr qint64 minim = std::numeric_limits<qint64>::min();
    // Mode 0 prints a whole number with '.' every three digits and no decimals.
    QTest::newRow("0: 1234567") << 0 << qint64(1234567) << "1.234.567";
    QTest::newRow("0: 1000") << 0 << qint64(1000) << "1.000";
    QTest::newRow("0: 1000000") << 0 << qint64(1000000) << "1.000.000";
    QTest::newRow("0: -1005") << 0 << qint64(-1005) << "-1.005";
    QTest::newRow("0: zero") << 0 << qint64(0) << "0";
    // Mode 2 treats the value as hundredths, puts ',' before the last two digits and does not
    // group, so 5 becomes 0,05.
    QTest::newRow("2: 12345") << 2 << qint64(12345) << "123,45";
    QTest::newRow("2: 5") << 2 << qint64(5) << "0,05";
    QTest::newRow("2: -5") << 2 << qint64(-5) << "-0,05";
    QTest::newRow("2: no groups") << 2 << qint64(100000) << "1000,00";
    // Mode 3 wraps the magnitude in brackets and keeps the sign outside them.
    QTest::newRow("3: 42") << 3 << qint64(42) << "[42]";
    QTest::newRow("3: -42") << 3 << qint64(-42) << "-[42]";
    // Mode 22 is mode 2 with thousand groups.
    QTest::newRow("22: grouped") << 22 << qint64(123456789) << "1.234.567,89";
    // Mode 42 reads ten-thousandths and rounds half up to hundredths: 12345678 is 1234.5678,
    // giving 1.234,57; 50 is half a hundredth and rounds up to 0,01, while 49 does not.
    QTest::newRow("42: rounds up") << 42 << qint64(12345678) << "1.234,57";
    QTest::newRow("42: rounds down") << 42 << qint64(12345649) << "1.234,56";
    QTest::newRow("42: 49") << 42 << qint64(49) << "0,00";
    QTest::newRow("42: 50") << 42 << qint64(50) << "0,01";
    // 9999950 is 999.9950, which rounds to 1000.00, so the carry opens a new thousand group.
    QTest::newRow("42: carry into thousands") << 42 << qint64(9999950) << "1.000,00";
    // Mode 4 shows all four decimals of ten-thousandths, drops the last two when both are zero,
    // and prints zero as 0,00.
    QTest::newRow("4: four decimals") << 4 << qint64(12345678) << "1.234,5678";
    QTest::newRow("4: 5") << 4 << qint64(5) << "0,0005";
    QTest::newRow("4: whole hundredths") << 4 << qint64(12345600) << "1.234,56";
    QTest::newRow("4: zero") << 4 << qint64(0) << "0,00";
    // Mode 422 formats the same way as mode 4.
    QTest::newRow("422: as 4") << 422 << qint64(-12345678) << "-1.234,5678";
    QTest::newRow("0: smallest 64-bit") << 0 << minim << "-9.223.372.036.854.775.808";
    QTest::newRow("2: smallest 64-bit") << 2 << minim << "-92233720368547758,08";
    QTest::newRow("42: smallest 64-bit") << 42 << minim << "-922.337.203.685.477,58";
    QTest::newRow("4: smallest 64-bit") << 4 << minim << "-922.337.203.685.477,5808";
}

void TestValoareDate::formateazaDupaMod()
{
    QFETCH(int, mod);
    QFETCH(qint64, valoare);
    QFETCH(QString, text);
    QCOMPARE(FormateazaDupaMod(mod, valoare), text);
}

void TestValoareDate::formateazaDupaModUnknownMode()
{
    // Modes with no format, here 7 and 1, throw an Exception that names both the mode and the
    // value.
    for (const auto &[mod, valoare, mesaj] : {std::tuple{7, qint64(12), "Nu cunosc tipul de date (7)(12)"},
                                              std::tuple{1, qint64(-5), "Nu cunosc tipul de date (1)(-5)"}}) {
        try {
            FormateazaDupaMod(mod, valoare);
            QFAIL("no error");
        } catch (const Exception &e) {
            QCOMPARE(e.message(), QString::fromLatin1(mesaj));
        }
    }
}

void TestValoareDate::cellText_data()
{
    QTest::addColumn<int>("coloana");
    QTest::addColumn<int>("tipValoare");
    QTest::addColumn<QString>("text");
    // Sample values: currency 1,234,567.891; integer -421; hundredths 12345; "Text";
    // dates 5 March 2012; currency 4 1,234.0012.
    QTest::newRow("currency") << int(atCurrency) << int(atCurrency) << "1.234.567,89";
    // A currency column accepts a string value and shows it unchanged.
    QTest::newRow("currency column, string") << int(atCurrency) << int(atString) << "Text";
    QTest::newRow("integer") << int(atInteger) << int(atInteger) << "-421";
    QTest::newRow("hundredths") << int(atIntegerDouaZecimale) << int(atIntegerDouaZecimale) << "123,45";
    QTest::newRow("string") << int(atString) << int(atString) << "Text";
    // A string column formats a currency value the same way a currency column would.
    QTest::newRow("string column, currency") << int(atString) << int(atCurrency) << "1.234.567,89";
    QTest::newRow("day and month") << int(atDataScurtFaraAn) << int(atDataScurtFaraAn) << "05/03";
    QTest::newRow("short year") << int(atDataScurtCuAn) << int(atDataScurtCuAn) << "05/03/12";
    QTest::newRow("long date") << int(atDataLung) << int(atDataLung) << "5 martie 2012";
    QTest::newRow("currency 4") << int(atCurrency4Zecimale) << int(atCurrency4Zecimale) << "1.234,0012";
    // In a four-decimal column a plain currency value keeps all four decimals instead of two.
    QTest::newRow("currency 4 column, currency")
        << int(atCurrency4Zecimale) << int(atCurrency) << "1.234.567,8910";
    // Auto and Ask columns format the value according to its own type.
    QTest::newRow("auto column, long date") << int(atAuto) << int(atDataLung) << "5 martie 2012";
    QTest::newRow("auto column, currency 4") << int(atAuto) << int(atCurrency4Zecimale) << "1.234,0012";
    QTest::newRow("ask column, hundredths") << int(atAsk) << int(atIntegerDouaZecimale) << "123,45";
}

void TestValoareDate::cellText()
{
    QFETCH(int, coloana);
    QFETCH(int, tipValoare);
    QFETCH(QString, text);
    QCOMPARE(TextValoareCelula(TZubTipDeDateColoana(coloana), QStringLiteral("Col"),
                               Valoare(TZubTipDeDateColoana(tipValoare))),
             text);
    // Currency in a cell keeps two decimals: 100000 is 10.0000, shown as 10,00, and -5000 is
    // -0.5000, shown with its sign as -0,50.
    TZubValoareDate zece;
    zece.SetAsCurrency(100000);
    QCOMPARE(TextValoareCelula(atString, QString(), zece), QStringLiteral("10,00"));
    zece.SetAsCurrency(-5000);
    QCOMPARE(TextValoareCelula(atCurrency, QString(), zece), QStringLiteral("-0,50"));
}

void TestValoareDate::cellTextMismatch_data()
{
    QTest::addColumn<int>("coloana");
    QTest::addColumn<int>("tipValoare");
    QTest::addColumn<QString>("mesaj");
    // Any other pairing of column and value throws, naming the column and both types, the value
    // type first.
    const QString format =
        QStringLiteral("Nepotrivire de date cand citesc coloana Suma: Am primit %1, asteptam %2");
    QTest::newRow("integer column, string")
        << int(atInteger) << int(atString) << format.arg("String", "Integer");
    QTest::newRow("currency column, currency 4")
        << int(atCurrency) << int(atCurrency4Zecimale) << format.arg("atCurrency4Zecimale", "Currency");
    // Two date types also mismatch when the column wants the long date.
    QTest::newRow("long date column, short date")
        << int(atDataLung) << int(atDataScurtCuAn) << format.arg("DataCalendar2", "DataCalendar3");
    QTest::newRow("hundredths column, integer")
        << int(atIntegerDouaZecimale) << int(atInteger) << format.arg("Integer", "Integer2Z");
}

void TestValoareDate::cellTextMismatch()
{
    QFETCH(int, coloana);
    QFETCH(int, tipValoare);
    QFETCH(QString, mesaj);
    try {
        TextValoareCelula(TZubTipDeDateColoana(coloana), QStringLiteral("Suma"),
                          Valoare(TZubTipDeDateColoana(tipValoare)));
        QFAIL("no error");
    } catch (const Exception &e) {
        QCOMPARE(e.message(), mesaj);
    }
}

QTEST_GUILESS_MAIN(TestValoareDate)
#include "tst_valoaredate.moc"
