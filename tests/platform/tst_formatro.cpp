/*
 * Exercises the Romanian formatting layer of the reporting code through Qt Test data-driven slots:
 * each _data slot builds named rows, and its paired slot fetches the columns and compares the
 * result with QTEST. initTestCase installs the Romanian format settings once, and every expected
 * text depends on them, from the comma decimal separator to dd/mm/yyyy dates. Amounts are 64-bit
 * integers with four implied decimals. Suma, Martie5 and Dupaamiaza feed values into number
 * printing, the registered report functions, display-format pictures, typed-text parsing and
 * day-count conversion. The rows pin down edge cases such as null values, qint64 limits, NaN,
 * infinity and values beyond the amount range.
 */
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/Formatare.h"
#include "platform/reporting/FormatRo.h"

#include <QLocale>
#include <QTest>

#include <array>
#include <cmath>
#include <limits>

using namespace glebar;
using namespace glebar::reporting;

// Registers Value with Qt's meta-type system so it can be an addColumn type and be read back with
// QFETCH.
Q_DECLARE_METATYPE(glebar::reporting::Value)

namespace {

using Kind = DisplayFormat::Kind;

// The date rows and zileSiDate rely on this date; its day count is 40973.
const QDate Martie5(2012, 3, 5); // a Monday
// An afternoon moment with a nonzero hour, minute and second, so rows can show whether a format
// keeps or drops the time.
const QDateTime Dupaamiaza(Martie5, QTime(14, 7, 9));

// Builds an amount value from lei by scaling to four implied decimals and rounding with llround,
// half away from zero: Suma(12.5) gives 125000 and Suma(2.5) gives 25000.
Value Suma(double lei)
{
    return Value::Amount(Currency(std::llround(lei * 10000)));
}

} // namespace

// Each private slot is a Qt Test case; a slot named X_data supplies rows that X then runs once
// each, in the order of newRow.
class TstFormatRo : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every other slot, so all expected texts below assume the settings it
    // installs, which setariRomanesti then checks.
    void initTestCase() { SeteazaFormateleRomanesti(); }

    // The value is a raw amount in ten-thousandths, and surplus decimals are cut, not rounded:
    // 12345678910 is 1234567.8910, printed with two decimals as 1.234.567,89, and 50 (0.0050)
    // prints as 0,00.
    void formateazaNumarRo_data()
    {
        QTest::addColumn<int>("zecimale");
        QTest::addColumn<qint64>("valoare");
        QTest::addColumn<QString>("text");
        QTest::newRow("groups, decimals cut") << 2 << qint64(12345678910) << "1.234.567,89";
        QTest::newRow("half a ban cut") << 2 << qint64(50) << "0,00";
        QTest::newRow("negative") << 2 << qint64(-125000) << "-12,50";
        QTest::newRow("no decimals") << 0 << qint64(9990000) << "999";
        // Asking for six decimals still yields at most the four the amount holds: 12345 prints as
        // 1,2345.
        QTest::newRow("more than four decimals") << 6 << qint64(12345) << "1,2345";
        // The extremes must print correctly: the qint64 minimum is -922337203685477.5808, cut to
        // two decimals as ...,58.
        QTest::newRow("smallest amount")
            << 2 << std::numeric_limits<qint64>::min() << "-922.337.203.685.477,58";
        QTest::newRow("largest amount")
            << 4 << std::numeric_limits<qint64>::max() << "922.337.203.685.477,5807";
    }
    void formateazaNumarRo()
    {
        QFETCH(int, zecimale);
        QFETCH(qint64, valoare);
        QTEST(FormateazaNumarRo(zecimale, valoare), "text");
    }

    // The three functions of the layouts, through their one handler.
    void functii_data()
    {
        QTest::addColumn<QString>("nume");
        QTest::addColumn<Value>("argument");
        QTest::addColumn<QString>("text");
        // CURRENCYTOROSTR prints with two decimals: floats are first rounded to four decimals and
        // then cut to two, so 0.999 becomes 0,99 while 0.99995 rounds to 1.0000 and prints 1,00.
        const QString bani = QStringLiteral("CURRENCYTOROSTR");
        QTest::newRow("1000") << bani << Value::Float(1000) << "1.000,00";
        QTest::newRow("0.999 cut") << bani << Value::Float(0.999) << "0,99";
        QTest::newRow("-0.5") << bani << Value::Float(-0.5) << "-0,50";
        QTest::newRow("null") << bani << Value() << "";
        QTest::newRow("amount") << bani << Suma(1000) << "1.000,00";
        QTest::newRow("integer") << bani << Value::Integer(1234567) << "1.234.567,00";
        // Integers and floats outside the amount range are still printed in full rather than
        // rejected, keeping the ,00 tail.
        QTest::newRow("integer beyond amounts")
            << bani << Value::Integer(std::numeric_limits<qint64>::min()) << "-9.223.372.036.854.775.808,00";
        QTest::newRow("float beyond amounts")
            << bani << Value::Float(-1e20) << "-100.000.000.000.000.000.000,00";
        QTest::newRow("float rounded to four decimals") << bani << Value::Float(0.99995) << "1,00";
        // Text is parsed with the comma separator, so 12,5 is accepted, while text carrying a unit
        // is refused in argumentNepotrivit.
        QTest::newRow("typed text") << bani << Value::Text(QStringLiteral("12,5")) << "12,50";
        // The short form uses two-digit years and a zero-padded day and month; the long form uses
        // the unpadded day and the lower-case month name.
        const QString scurt = QStringLiteral("DATETOROSTRSCURT");
        const QString lung = QStringLiteral("DATETOROSTRLUNG");
        QTest::newRow("short") << scurt << Value::Date(QDate(2010, 1, 1)) << "01/01/10";
        QTest::newRow("long") << lung << Value::Date(QDate(2010, 1, 1)) << "1 ianuarie 2010";
        QTest::newRow("short 2004") << scurt << Value::Date(QDate(2004, 7, 28)) << "28/07/04";
        QTest::newRow("long 2004") << lung << Value::Date(QDate(2004, 7, 28)) << "28 iulie 2004";
        QTest::newRow("short year of three digits") << scurt << Value::Date(QDate(987, 6, 5)) << "05/06/7?";
        // A date-time keeps only its date, a text date is read day first (5/3/2012 is 5 March),
        // and an integer is taken as a day count, 40973 matching Martie5 as in zileSiDate.
        QTest::newRow("date and time") << lung << Value::DateTime(Dupaamiaza) << "5 martie 2012";
        QTest::newRow("date as text") << scurt << Value::Text(QStringLiteral("5/3/2012")) << "05/03/12";
        QTest::newRow("date as day count") << lung << Value::Integer(40973) << "5 martie 2012";
        QTest::newRow("null date") << lung << Value() << "";
        // A name that is not registered yields the name followed by a question mark instead of
        // throwing.
        QTest::newRow("unknown") << QStringLiteral("NUMETOROSTR") << Value::Integer(1) << "NUMETOROSTR?";
    }
    void functii()
    {
        QFETCH(QString, nume);
        QFETCH(Value, argument);
        // The names are passed in upper case while the declarations are written in mixed case, so
        // the lookup must ignore case.
        const Value rezultat = TZubFunctions::Apel(nume, {argument});
        // Every row, including the null argument and the unknown name, must come back as Text.
        QCOMPARE(rezultat.Kind(), ValueKind::Text);
        QTEST(rezultat.AsText(), "text");
    }

    // A count with its noun: the singular for one, "de" before the plural from
    // 20 on unless the last two digits are 01 to 19.
    void numarCuSubstantiv_data()
    {
        QTest::addColumn<Value>("numar");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << Value::Integer(0) << "0 înscrieri";
        QTest::newRow("1") << Value::Integer(1) << "1 înscriere";
        QTest::newRow("2") << Value::Integer(2) << "2 înscrieri";
        QTest::newRow("19") << Value::Integer(19) << "19 înscrieri";
        QTest::newRow("20") << Value::Integer(20) << "20 de înscrieri";
        QTest::newRow("99") << Value::Integer(99) << "99 de înscrieri";
        QTest::newRow("100") << Value::Integer(100) << "100 de înscrieri";
        QTest::newRow("101") << Value::Integer(101) << "101 înscrieri";
        QTest::newRow("119") << Value::Integer(119) << "119 înscrieri";
        QTest::newRow("120") << Value::Integer(120) << "120 de înscrieri";
        QTest::newRow("1001") << Value::Integer(1001) << "1001 înscrieri";
        QTest::newRow("1000") << Value::Integer(1000) << "1000 de înscrieri";
        // Negatives follow the same rule on their digits: -1 takes the singular and -25 gets de.
        QTest::newRow("-1") << Value::Integer(-1) << "-1 înscriere";
        QTest::newRow("-25") << Value::Integer(-25) << "-25 de înscrieri";
        // The qint64 minimum ends in 08, which falls in 01 to 19, so it gets no de.
        QTest::newRow("smallest") << Value::Integer(std::numeric_limits<qint64>::min())
                                  << "-9223372036854775808 înscrieri";
        // An amount with no fraction is accepted as a count; one with a fraction is refused in
        // argumentNepotrivit.
        QTest::newRow("whole amount") << Suma(21) << "21 de înscrieri";
        QTest::newRow("null") << Value() << "";
    }
    void numarCuSubstantiv()
    {
        QFETCH(Value, numar);
        // The arguments are the count, the singular noun and the plural noun, in that order.
        const Value rezultat = TZubFunctions::Apel(
            QStringLiteral("NumarCuSubstantiv"),
            {numar, Value::Text(QStringLiteral("înscriere")), Value::Text(QStringLiteral("înscrieri"))});
        QTEST(rezultat.AsText(), "text");
    }

    void functiiInregistrate()
    {
        // Exactly five functions are registered, each in the ZUB category; the first two entries
        // are checked verbatim, including the leading space of the description.
        const auto &declaratii = TZubFunctions::Declaratii();
        QCOMPARE(declaratii.size(), size_t(5));
        for (const auto &d : declaratii)
            QCOMPARE(d.categorie, QStringLiteral("ZUB"));
        QCOMPARE(declaratii[0].declaratie, QStringLiteral("function CurrencyToRoStr(Value:Variant): string"));
        QCOMPARE(declaratii[1].descriere,
                 QStringLiteral(" Scrie data calendaristica in format scurt (28/07/04)"));
        // Are ignores case and knows only these functions, not general ones such as DateToStr.
        QVERIFY(TZubFunctions::Are(QStringLiteral("datetoROstrlung")));
        QVERIFY(!TZubFunctions::Are(QStringLiteral("DateToStr")));
    }

    // Each row must throw EConvertError, unlike null input, which yields empty text, and an
    // unknown name, which yields a marked name: text carrying a unit, NaN, an impossible 31
    // February, a day count past year 9999 and a fractional count.
    void argumentNepotrivit_data()
    {
        QTest::addColumn<QString>("nume");
        QTest::addColumn<Value>("argument");
        QTest::newRow("text as amount") << "CURRENCYTOROSTR" << Value::Text(QStringLiteral("12.5 lei"));
        QTest::newRow("NaN as amount") << "CURRENCYTOROSTR" << Value::Float(std::nan(""));
        QTest::newRow("text as date") << "DATETOROSTRSCURT" << Value::Text(QStringLiteral("31/02/2012"));
        QTest::newRow("day count beyond year 9999") << "DATETOROSTRLUNG" << Value::Float(1e300);
        QTest::newRow("a count with decimals") << "NUMARCUSUBSTANTIV" << Suma(2.5);
    }
    void argumentNepotrivit()
    {
        QFETCH(QString, nume);
        QFETCH(Value, argument);
        // Passes only if the call throws EConvertError or a subclass of it; any other exception or
        // a normal return fails the row.
        QVERIFY_THROWS_EXCEPTION(EConvertError, TZubFunctions::Apel(nume, {argument}));
    }

    // TextValoareRo formats floats as Romanian amounts with two decimals but prints integers bare.
    // Booleans print as True, dates use the short format, and date-times show seconds unless the
    // time is midnight.
    void textValoareRo_data()
    {
        QTest::addColumn<Value>("valoare");
        QTest::addColumn<QString>("text");
        QTest::newRow("null") << Value() << "";
        QTest::newRow("float") << Value::Float(1234.5) << "1.234,50";
        // Negative zero must not print a minus sign, and infinity prints as inf because it cannot
        // become an amount.
        QTest::newRow("negative zero") << Value::Float(-0.0) << "0,00";
        QTest::newRow("float beyond amounts") << Value::Float(1e19) << "10.000.000.000.000.000.000,00";
        QTest::newRow("infinity") << Value::Float(HUGE_VAL) << "inf";
        QTest::newRow("integer unchanged") << Value::Integer(1234567) << "1234567";
        QTest::newRow("boolean") << Value::Boolean(true) << "True";
        QTest::newRow("date, short format") << Value::Date(Martie5) << "05/03/2012";
        QTest::newRow("date and time") << Value::DateTime(Dupaamiaza) << "05/03/2012 14:07:09";
        QTest::newRow("midnight") << Value::DateTime(QDateTime(Martie5, QTime(0, 0))) << "05/03/2012";
        QTest::newRow("text") << Value::Text(QStringLiteral("Ţară")) << "Ţară";
    }
    void textValoareRo()
    {
        QFETCH(Value, valoare);
        QTEST(TextValoareRo(valoare), "text");
    }

    // InlocuiesteNumarRo rewrites the text only when the value is an amount: an integer and a null
    // leave 12.50 untouched, while an amount replaces it with 12,50.
    void inlocuiesteNumarRo()
    {
        QString text = QStringLiteral("12.50");
        InlocuiesteNumarRo(Value::Integer(12), text);
        QCOMPARE(text, QStringLiteral("12.50"));
        InlocuiesteNumarRo(Value(), text);
        QCOMPARE(text, QStringLiteral("12.50"));
        InlocuiesteNumarRo(Suma(12.5), text);
        QCOMPARE(text, QStringLiteral("12,50"));
    }

    // A value through a text object's display format.
    void formateazaAfisare_data()
    {
        QTest::addColumn<Value>("valoare");
        QTest::addColumn<int>("tip");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("text");
        // Kind values are passed as int because they travel through a QTest column; rows that pass
        // 0 with an empty format expect the plain texts.
        const int n = int(Kind::Numeric), d = int(Kind::Date), b = int(Kind::Boolean);
        const Value mie = Value::Integer(1234);
        // Amounts are cut to two decimals whatever the format asks: 1234.5678 with %2.3f or
        // #,##0.000 still gives 1.234,56, and a float with %d gives 2,50.
        QTest::newRow("amount, three decimals asked") << Suma(1234.5678) << n << "%2.3f"
                                                      << ""
                                                      << "1.234,56";
        QTest::newRow("amount, picture") << Suma(1234.5678) << n << "#,##0.000"
                                         << ""
                                         << "1.234,56";
        QTest::newRow("float, integer format") << Value::Float(2.5) << n << "%d"
                                               << ""
                                               << "2,50";
        QTest::newRow("float, no format") << Value::Float(2.5) << 0 << ""
                                          << ""
                                          << "2,50";
        QTest::newRow("integer, no format") << mie << 0 << ""
                                            << ""
                                            << "1234";
        QTest::newRow("integer, picture") << mie << n << "#,##0.00"
                                          << ""
                                          << "1.234,00";
        // In pictures, # is an optional digit and 0 forces a digit, quoted text is copied, and
        // sections split by semicolons serve positive, negative and zero values, with the negative
        // section taking the magnitude.
        QTest::newRow("picture, optional digits") << mie << n << "#.##"
                                                  << ""
                                                  << "1234";
        QTest::newRow("picture, zero padded") << Value::Integer(7) << n << "#000"
                                              << ""
                                              << "007";
        QTest::newRow("picture, literal text") << mie << n << "#0 \"ha\""
                                               << ""
                                               << "1234 ha";
        QTest::newRow("picture, negative section") << Value::Integer(-5) << n << "#0;(#0)"
                                                   << ""
                                                   << "(5)";
        QTest::newRow("picture, minus") << Value::Integer(-1234567) << n << "#,##0"
                                        << ""
                                        << "-1.234.567";
        QTest::newRow("picture, zero section") << Value::Integer(0) << n << "#0;(#0);-"
                                               << ""
                                               << "-";
        QTest::newRow("picture, scientific") << Value::Integer(12345) << n << "#.00E+00"
                                             << ""
                                             << "1,23E+04";
        // Printf-like formats apply width and left alignment to integers. %2.3f gives three
        // decimals with the Romanian comma unless the display format sets its own separator, and
        // %n and %m group thousands with two decimals.
        QTest::newRow("integer format") << mie << n << "%6d"
                                        << ""
                                        << "  1234";
        QTest::newRow("integer format, left") << Value::Integer(-12) << n << "[%-5d]"
                                              << ""
                                              << "[-12  ]";
        QTest::newRow("general format") << mie << n << "%2.3f"
                                        << ""
                                        << "1234,000";
        QTest::newRow("general format, own separator") << mie << n << "%2.3f"
                                                       << "."
                                                       << "1234.000";
        QTest::newRow("thousands format") << Value::Integer(1234567) << n << "%n"
                                          << ""
                                          << "1.234.567,00";
        QTest::newRow("money format") << Value::Integer(-3) << n << "%m"
                                      << ""
                                      << "-3,00";
        // Text that parses as a number is formatted; text that does not, and the unsupported %s,
        // fall back to the plain value text.
        QTest::newRow("typed text, picture") << Value::Text(QStringLiteral("12,5")) << n << "#0.0"
                                             << ""
                                             << "12,5";
        QTest::newRow("text refused, falls back") << Value::Text(QStringLiteral("abc")) << n << "#,##0"
                                                  << ""
                                                  << "abc";
        QTest::newRow("string format refused") << mie << n << "%s"
                                               << ""
                                               << "1234";
        QTest::newRow("short date format") << Value::Date(Martie5) << d << Formate().shortDateFormat << ""
                                           << "05/03/2012";
        // Date pictures use ddd and dddd for short and long day names and mmm and mmmm for month
        // names. mm right after hh means minutes, nn is also minutes, am/pm switches to a 12-hour
        // clock, and quoted words are literal.
        QTest::newRow("date, names") << Value::DateTime(Dupaamiaza) << d << "ddd dddd d mmm mmmm yy"
                                     << ""
                                     << "Lu Luni 5 Mar Martie 12";
        QTest::newRow("date, minutes after hours") << Value::DateTime(Dupaamiaza) << d << "hh:mm:ss"
                                                   << ""
                                                   << "14:07:09";
        QTest::newRow("date, 12-hour clock") << Value::DateTime(Dupaamiaza) << d << "h:nn am/pm"
                                             << ""
                                             << "2:07 pm";
        QTest::newRow("date, literal") << Value::Date(Martie5) << d << "'anul' yyyy"
                                       << ""
                                       << "anul 2012";
        // Text dates are read day first, and a two-digit year 99 lands in 1999.
        QTest::newRow("date, from text") << Value::Text(QStringLiteral("5/3/12")) << d << "dd.mm.yyyy"
                                         << ""
                                         << "05.03.2012";
        QTest::newRow("date, two-digit year of the last century")
            << Value::Text(QStringLiteral("1/2/99 8:30")) << d << "yyyy-mm-dd hh:nn"
            << ""
            << "1999-02-01 08:30";
        // A boolean format holds the true and false texts separated by a comma; the integer 1
        // counts as true.
        QTest::newRow("boolean true") << Value::Boolean(true) << b << "Da,Nu"
                                      << ""
                                      << "Da";
        QTest::newRow("boolean false") << Value::Boolean(false) << b << "Da,Nu"
                                       << ""
                                       << "Nu";
        QTest::newRow("flag kept as number") << Value::Integer(1) << b << "Da,Nu"
                                             << ""
                                             << "Da";
        QTest::newRow("null") << Value() << n << "%2.3f"
                              << ""
                              << "";
    }
    void formateazaAfisare()
    {
        QFETCH(Value, valoare);
        QFETCH(int, tip);
        QFETCH(QString, format);
        QFETCH(QString, separator);
        // The display format is built field by field; an empty decimalSeparator leaves the global
        // comma in force.
        DisplayFormat f;
        f.kind = Kind(tip);
        f.format = format;
        f.decimalSeparator = separator;
        QTEST(FormateazaAfisare(valoare, f), "text");
    }

    // Pictures over the four classic values 1234, -1234, 0.5 and 0.
    void formateazaFloat_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QStringList>("texte");
        // An empty picture prints the shortest form. # digits vanish when zero, so #.## turns 0.5
        // into ,5 and 0 into an empty text. An empty negative section (;;) reuses the positive one
        // with a minus sign.
        QTest::newRow("empty") << "" << QStringList{"1234", "-1234", "0,5", "0"};
        QTest::newRow("0") << "0" << QStringList{"1234", "-1234", "1", "0"};
        QTest::newRow("0.00") << "0.00" << QStringList{"1234,00", "-1234,00", "0,50", "0,00"};
        QTest::newRow("#.##") << "#.##" << QStringList{"1234", "-1234", ",5", ""};
        QTest::newRow("#,##0.00") << "#,##0.00" << QStringList{"1.234,00", "-1.234,00", "0,50", "0,00"};
        QTest::newRow("negative section")
            << "#,##0.00;(#,##0.00)" << QStringList{"1.234,00", "(1.234,00)", "0,50", "0,00"};
        QTest::newRow("zero section")
            << "#,##0.00;;Zero" << QStringList{"1.234,00", "-1.234,00", "0,50", "Zero"};
        // In exponent pictures E+ always writes the sign while E- writes only a minus, and the
        // zeros after E set the minimum number of exponent digits.
        QTest::newRow("0.000E+00") << "0.000E+00"
                                   << QStringList{"1,234E+03", "-1,234E+03", "5,000E-01", "0,000E+00"};
        QTest::newRow("#.###E-0") << "#.###E-0" << QStringList{"1,234E3", "-1,234E3", "5E-1", "0E0"};
    }
    void formateazaFloat()
    {
        QFETCH(QString, format);
        QFETCH(QStringList, texte);
        const std::array<double, 4> valori = {1234, -1234, 0.5, 0};
        for (size_t i = 0; i < valori.size(); ++i)
            QCOMPARE(FormateazaFloat(format, *NumarZecimal::DinDouble(valori[i])), texte.at(qsizetype(i)));
    }

    // Verifies the installed settings, and that Qt's default QLocale now formats and parses with
    // the same separators.
    void setariRomanesti()
    {
        const FormatSettings &f = Formate();
        QCOMPARE(f.decimalSeparator, QLatin1Char(','));
        QCOMPARE(f.thousandSeparator, QLatin1Char('.'));
        QCOMPARE(f.shortDateFormat, QStringLiteral("dd/mm/yyyy"));
        // Month names are indexed from zero, so index 6 is the seventh month.
        QCOMPARE(f.longMonthNames.value(6), QStringLiteral("Iulie"));
        QCOMPARE(f.longDayNames.value(0), QStringLiteral("Dumunica"));
        QCOMPARE(TextData(Martie5), QStringLiteral("05/03/2012"));
        // Qt's own texts follow
        QCOMPARE(QLocale().toString(1234.5, 'f', 2), QStringLiteral("1.234,50"));
        bool ok = false;
        QCOMPARE(QLocale().toDouble(QStringLiteral("12,5"), &ok), 12.5);
        QVERIFY(ok);
    }

    // TextInNumar accepts only the comma as decimal separator, trims surrounding blanks, allows
    // one sign and rounds to four decimals: 1,00005 becomes 10001 ten-thousandths. Any failure
    // gives an empty result.
    void numarTastat_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("suma");
        QTest::newRow("12,5") << "12,5" << true << qint64(125000);
        QTest::newRow("blanks and sign") << " -0,25 " << true << qint64(-2500);
        QTest::newRow("rounded to four decimals") << "1,00005" << true << qint64(10001);
        QTest::newRow("point is not the separator") << "12.5" << false << qint64(0);
        QTest::newRow("two separators") << "1,2,3" << false << qint64(0);
        QTest::newRow("sign alone") << "-" << false << qint64(0);
    }
    void numarTastat()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        const auto numar = TextInNumar(text);
        QCOMPARE(numar.has_value(), valid);
        if (valid)
            QTEST(qint64(numar->CaSuma().value()), "suma");
    }

    // CaSuma scales by 10000 and rounds half away from zero: 0.12345 becomes 1235 and -0.00005
    // becomes -1. 9e14 scales to 9e18, inside qint64, but 1e15 would be 1e19, beyond it, so it
    // yields no amount.
    void sumaDinDouble_data()
    {
        QTest::addColumn<double>("valoare");
        QTest::addColumn<bool>("inInterval");
        QTest::addColumn<qint64>("suma");
        QTest::newRow("rounded") << 0.12345 << true << qint64(1235);
        QTest::newRow("negative rounded away from zero") << -0.00005 << true << qint64(-1);
        QTest::newRow("largest below the limit") << 9e14 << true << qint64(9000000000000000000);
        QTest::newRow("beyond") << 1e15 << false << qint64(0);
        QTest::newRow("far beyond") << -1e300 << false << qint64(0);
    }
    void sumaDinDouble()
    {
        QFETCH(double, valoare);
        QFETCH(bool, inInterval);
        const auto suma = NumarZecimal::DinDouble(valoare)->CaSuma();
        QCOMPARE(suma.has_value(), inInterval);
        if (inInterval)
            QTEST(qint64(*suma), "suma");
    }

    // Day counts hold the time as a fraction of a day: 40973.25 is 5 March 2012 at 06:00. For
    // -1.25 the whole part moves back one day to 29 December 1899 while the fraction still adds
    // six hours. NaN and 3e6 give an invalid QDateTime.
    void zileSiDate()
    {
        QCOMPARE(ZileDinDataOra(QDateTime(Martie5, QTime(6, 0))), 40973.25);
        QCOMPARE(DataOraDinZile(40973.25), QDateTime(Martie5, QTime(6, 0)));
        QCOMPARE(DataOraDinZile(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
        QVERIFY(!DataOraDinZile(std::nan("")).isValid());
        QVERIFY(!DataOraDinZile(3e6).isValid());
    }
};

// Builds a main that creates a QCoreApplication with no GUI and runs every slot. The moc include
// is needed because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TstFormatRo)
#include "tst_formatro.moc"
