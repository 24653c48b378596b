// udf_calcul called directly: the increase, the amount and date readings, the
// definition errors and the argument order.

#include "server-functions/udfpenalty/udfpenalty.h"
#include "tests/server-functions/UdfTestUtil.h"

#include <QTest>

using glebar::test::takeResult;

namespace {

// Checks udf_calcul directly. calcul passes the start date, end date, amount and definition in
// that order and adds "math" as the fifth argument. Each result is text: either an amount with two
// decimals or an error in the form "!Class / message". A definition is a dash-separated list read
// in threes: a date code given as day, month and year (seven digits are accepted, eight with the
// leading zero), a rate, and a method code. The rows use method 3 for daily and 1000 for monthly
// increases. The rate is in ten-thousandths per period: 10 adds 0.1% per day.
QByteArray calcul(const QByteArray &from, const QByteArray &to, const QByteArray &amount,
                  const QByteArray &definition)
{
    return takeResult(
        udf_calcul(from.constData(), to.constData(), amount.constData(), definition.constData(), "math"));
}

// Prefix of the errors the calculation raises itself. Amount conversion errors carry their own
// class instead.
const QByteArray algo = "!EAlgoExp / ";

} // namespace

class TestUdfPenalty : public QObject
{
    Q_OBJECT

private slots:
    void increase_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QByteArray>("amount");
        QTest::addColumn<QByteArray>("definition");
        QTest::addColumn<QByteArray>("expected");

        // 1000.00 × 0.001 × 10 days = 10.00.
        QTest::newRow("per day") << QByteArray("01.01.2010") << QByteArray("11.01.2010")
                                 << QByteArray("1000.00") << QByteArray("01012009-10-3")
                                 << QByteArray("10.00");
        // Rate 200 is 2% for each first-of-month day after the start: 01.02 and 01.03 give 1000 ×
        // 0.02 × 2 = 40.00.
        QTest::newRow("per month") << QByteArray("15.01.2010") << QByteArray("15.03.2010")
                                   << QByteArray("1000.00") << QByteArray("01012009-200-1000")
                                   << QByteArray("40.00");
        // The first-of-month days are 01.01, 01.02 and 01.03, so 3 × 20.00 = 60.00 across the year
        // change.
        QTest::newRow("month starts across a year")
            << QByteArray("15.12.2009") << QByteArray("01.03.2010") << QByteArray("1000")
            << QByteArray("1012009-200-1000") << QByteArray("60.00");
        // 01.02 is the start day and does not count, 01.03 does: one month, 20.00.
        QTest::newRow("first day of a month is counted at the end only")
            << QByteArray("01.02.2010") << QByteArray("01.03.2010") << QByteArray("1000")
            << QByteArray("01012009-200-1000") << QByteArray("20.00");
        // The 11 days split 7 at rate 10 and 4 at rate 20: 7 × 0.10 + 4 × 0.20 = 1.50.
        QTest::newRow("two lines") << QByteArray("25.01.2010") << QByteArray("05.02.2010")
                                   << QByteArray("100.00") << QByteArray("01012010-10-3-01022010-20-3")
                                   << QByteArray("1.50");
        // Days before the first line's date earn nothing: only 4 days count, 4 × 0.10 = 0.40.
        QTest::newRow("before the schedule starts")
            << QByteArray("25.12.2009") << QByteArray("05.01.2010") << QByteArray("100.00")
            << QByteArray("01012010-10-3") << QByteArray("0.40");
        // An end before the start gives zero, not a negative increase.
        QTest::newRow("to before from")
            << QByteArray("05.02.2010") << QByteArray("25.01.2010") << QByteArray("100.00")
            << QByteArray("01012010-10-3") << QByteArray("0.00");
        // The span covers 29.02 and 01.03, 2 days at 1% of 100 = 2.00.
        QTest::newRow("leap year") << QByteArray("28.02.2012") << QByteArray("01.03.2012")
                                   << QByteArray("100") << QByteArray("01012012-100-3") << QByteArray("2.00");
        QTest::newRow("empty definition") << QByteArray("01.01.2010") << QByteArray("11.01.2010")
                                          << QByteArray("1000.00") << QByteArray("") << QByteArray("0.00");
        // Empty pieces between dashes are skipped before grouping in threes.
        QTest::newRow("empty pieces ignored")
            << QByteArray("01.01.2010") << QByteArray("11.01.2010") << QByteArray("1000.00")
            << QByteArray("--01012009--10-3-") << QByteArray("10.00");
        // Rate 10000 over one day returns the amount itself, which shows how it was read. "5" as
        // cents becomes 50.
        QTest::newRow("amount 12.5 is 12.50")
            << QByteArray("01.01.2010") << QByteArray("02.01.2010") << QByteArray("12.5")
            << QByteArray("01012009-10000-3") << QByteArray("12.50");
        // Only the first two cent digits are read; the third is dropped, not rounded.
        QTest::newRow("amount 12.345 is 12.34")
            << QByteArray("01.01.2010") << QByteArray("02.01.2010") << QByteArray("12.345")
            << QByteArray("01012009-10000-3") << QByteArray("12.34");
        // Blanks in a date part read as leading zeros.
        QTest::newRow("blanks separate date parts")
            << QByteArray(" 1. 1.2010") << QByteArray("02.01.2010") << QByteArray("7")
            << QByteArray("01012009-10000-3") << QByteArray("7.00");
        QTest::newRow("below ten cents")
            << QByteArray("01.01.2010") << QByteArray("02.01.2010") << QByteArray("0.07")
            << QByteArray("01012009-10000-3") << QByteArray("0.07");
        // A negative amount keeps its sign on the whole amount and on the result.
        QTest::newRow("negative amount")
            << QByteArray("01.01.2010") << QByteArray("11.01.2010") << QByteArray("-5500")
            << QByteArray("01012009-10-3") << QByteArray("-55.00");
        QTest::newRow("negative cents only")
            << QByteArray("01.01.2010") << QByteArray("02.01.2010") << QByteArray("-0.50")
            << QByteArray("01012009-10000-3") << QByteArray("-0.50");
        // Each line's increase rounds to whole ten-thousandths, halves to even: 50.5 gives 50, which
        // then rounds to 0 cents (51 would have given 1 cent).
        QTest::newRow("line rounding half down to even")
            << QByteArray("01.01.2010") << QByteArray("02.01.2010") << QByteArray("5.05")
            << QByteArray("01012009-10-3") << QByteArray("0.00");
        // The total rounds to cents, halves to even: 0.5 cent gives 0, 1.5 cents give 2.
        QTest::newRow("cents half to even, down")
            << QByteArray("01.01.2010") << QByteArray("02.01.2010") << QByteArray("1.00")
            << QByteArray("01012009-50-3") << QByteArray("0.00");
        QTest::newRow("cents half to even, up")
            << QByteArray("01.01.2010") << QByteArray("04.01.2010") << QByteArray("1.00")
            << QByteArray("01012009-50-3") << QByteArray("0.02");
        // 1900 to 2100 is 73049 days, so 900000000000.00 × 0.0001 × 73049 = 6574410000000.00 with
        // no overflow.
        QTest::newRow("long span, large amount")
            << QByteArray("01.01.1900") << QByteArray("01.01.2100") << QByteArray("900000000000.00")
            << QByteArray("01011900-1-3") << QByteArray("6574410000000.00");
    }
    void increase()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QByteArray, amount);
        QFETCH(QByteArray, definition);
        QFETCH(QByteArray, expected);
        QCOMPARE(calcul(from, to, amount, definition), expected);
    }

    void errors_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("amount");
        QTest::addColumn<QByteArray>("definition");
        QTest::addColumn<QByteArray>("expected");
        // Each row ends on 31.12.9999 (passed in errors()), so only the start date, amount and
        // definition vary.
        const QByteArray date = "01.01.2010";

        QTest::newRow("four pieces") << date << QByteArray("1") << QByteArray("01012009-10-3-5")
                                     << algo + "Numarul de elemente din definitie nu este divizibil la 3";
        // Six digits are rejected; seven pass, as the row crossing the year shows.
        QTest::newRow("date code length") << date << QByteArray("1") << QByteArray("010120-10-3")
                                          << algo + "Numarul \"010120\" nu este un \"cod data\" valid";
        QTest::newRow("date code not a number")
            << date << QByteArray("1") << QByteArray("0101x009-10-3")
            << algo + "coddata: Numarul \"0101x009\" este altceva decat un numar.";
        QTest::newRow("rate code not a number")
            << date << QByteArray("1") << QByteArray("01012009-1o-3")
            << algo + "codprocent: Numarul \"1o\" este altceva decat un numar";
        QTest::newRow("method code")
            << date << QByteArray("1") << QByteArray("01012009-10-30")
            << algo + "codmetoda: Numarul \"30\" nu este un cod de metoda de calcul valid";
        // Seven digits are padded to "03132010" in the message and read as day 03, month 13.
        QTest::newRow("impossible date")
            << date << QByteArray("1") << QByteArray("3132010-10-3")
            << algo + "coddata: Numarul\"03132010\" (03-13-2010) nu reprezinta o data calendaristica valida";
        QTest::newRow("29 February of a common year")
            << date << QByteArray("1") << QByteArray("29022011-10-3")
            << algo + "coddata: Numarul\"29022011\" (29-02-2011) nu reprezinta o data calendaristica valida";
        QTest::newRow("dates out of order")
            << date << QByteArray("1") << QByteArray("01022010-10-3-01012010-10-3")
            << algo + "datele calendaristice nu sunt in ordine";
        // Month 13 in the start date itself.
        QTest::newRow("bad date") << QByteArray("01.13.2010") << QByteArray("1")
                                  << QByteArray("01012009-10-3") << algo + "Data nu este formatata corect";
        QTest::newRow("two date parts") << QByteArray("01.2010") << QByteArray("1") << QByteArray("")
                                        << algo + "Data nu este formatata corect";
        // The trailing dot makes a fourth, empty part, so the date is rejected.
        QTest::newRow("four date parts") << QByteArray("01.01.2010.") << QByteArray("1") << QByteArray("")
                                         << algo + "Data nu este formatata corect";
        // The integer part is echoed as it was read. In the next row the cents are padded to two
        // characters before conversion, giving 'x0'.
        QTest::newRow("letters in the amount")
            << date << QByteArray("1x.00") << QByteArray("")
            << QByteArray("!EConvertError / '1x' is not a valid integer value");
        QTest::newRow("letters in the cents")
            << date << QByteArray("1.x") << QByteArray("")
            << QByteArray("!EConvertError / 'x0' is not a valid integer value");
        QTest::newRow("empty amount") << date << QByteArray("") << QByteArray("")
                                      << QByteArray("!EConvertError / '' is not a valid integer value");
        // Twenty digits exceed what the integer conversion takes.
        QTest::newRow("amount too large")
            << date << QByteArray("99999999999999999999") << QByteArray("")
            << QByteArray("!EConvertError / '99999999999999999999' is not a valid "
                          "integer value");
        // A start in year 1, the largest 32-bit rate and a very large amount give an increase past
        // the representable range. It is reported as an error rather than returned as a number.
        QTest::newRow("increase too large")
            << QByteArray("01.01.0001") << QByteArray("922337203685476.99")
            << QByteArray("01010001-2147483647-3")
            << algo + "Majorarea calculata depaseste suma maxima care poate fi reprezentata";
    }
    void errors()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, amount);
        QFETCH(QByteArray, definition);
        QFETCH(QByteArray, expected);
        QCOMPARE(calcul(from, "31.12.9999", amount, definition), expected);
    }

    void argumentsAreReversedWithoutTheMarker_data()
    {
        QTest::addColumn<QByteArray>("marker");
        // Any fifth argument other than exactly "math" reverses the order: the fifth is the start
        // date, the fourth the end date, the third the amount and the second the definition. The
        // first is not used for the result.
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("other case") << QByteArray("MATH");
        QTest::newRow("definition") << QByteArray("01012010-10-3-01022010-20-3");
    }
    void argumentsAreReversedWithoutTheMarker()
    {
        QFETCH(QByteArray, marker);
        // The same inputs as the two-lines row, given in reverse, give the same 1.50.
        QCOMPARE(takeResult(udf_calcul(marker.constData(), "01012010-10-3-01022010-20-3", "100.00",
                                       "05.02.2010", "25.01.2010")),
                 QByteArray("1.50"));
    }

    void resultIsCutTo256Characters()
    {
        // The error text repeats the 300-digit code, which makes it longer than the 256 characters
        // kept.
        const QByteArray code(300, '7');
        const QByteArray result = calcul("01.01.2010", "02.01.2010", "1", code + "-10-3");
        QCOMPARE(result.size(), 256);
        QVERIFY(result.startsWith(algo + "Numarul \"777"));
    }

    void missingArgumentsReadAsEmptyTexts()
    {
        // All nulls read as empty texts. The empty marker reverses the order, so the empty start
        // date is what fails.
        QCOMPARE(takeResult(udf_calcul(nullptr, nullptr, nullptr, nullptr, nullptr)),
                 algo + "Data nu este formatata corect");
        // A null definition reads as empty, so there is no schedule and the result is 0.00.
        QCOMPARE(takeResult(udf_calcul("01.01.2010", "02.01.2010", "1", nullptr, "math")),
                 QByteArray("0.00"));
    }
};

QTEST_GUILESS_MAIN(TestUdfPenalty)
#include "tst_udfpenalty.moc"
