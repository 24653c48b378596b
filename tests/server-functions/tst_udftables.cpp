// udftables called directly: keys, sums, reads, handles and the limits that keep one
// bad call from exhausting the server.

#include "server-functions/udftables/udftables.h"

#include <QTest>

#include <array>
#include <climits>

namespace {

int init(const char *keys)
{
    return udf_init_tabel(keys);
}
int freeTable(int handle)
{
    return udf_free_tabel(&handle);
}
int add(int handle, int column, int value, int key)
{
    return udf_aduna(&handle, &column, &value, &key);
}
// The whole cell, rebuilt from the two reads.
qint64 cell(int handle, int column, int key)
{
    // The first read gives the whole millions of the cell and the second gives the remainder, and
    // both carry the cell's sign, so multiplying the first by 1000000 and adding the second
    // restores the total. For example, 2500000 reads as 2 and 500000, and -2500000 reads as -2 and
    // -500000.
    return udf_citeste_1(&handle, &column, &key) * 1000000 + udf_citeste_2(&handle, &column, &key);
}
int rows(int handle)
{
    return udf_nr_linii_tabel(&handle);
}
int keyOfRow(int handle, int row)
{
    return udf_cheie_pentru_linia(&handle, &row);
}
QList<int> keys(int handle)
{
    QList<int> result;
    // Rows are read from 0 up to the count. For a handle the tables do not know, the count is -1,
    // so the loop does not run and the list comes back empty.
    for (int row = 0; row < rows(handle); ++row)
        result << keyOfRow(handle, row);
    return result;
}
int pay(int handle, int key, const std::array<int, 8> &values)
{
    // The eight amounts go in by address. Per paymentColumns, the first seven land in columns 1 to
    // 7 as given, and the last lands in column 8 when positive or as its magnitude in column 9
    // when negative.
    return udf_aduna_coloane_plata(&handle, &key, &values[0], &values[1], &values[2], &values[3], &values[4],
                                   &values[5], &values[6], &values[7]);
}

} // namespace

class TestUdfTables : public QObject
{
    Q_OBJECT

private slots:
    void keyLists_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QList<int>>("expected");
        // Keys are ordered as text, so "10" comes before "3" and "5".
        QTest::newRow("sorted as text") << QByteArray("5,3,10") << QList<int>{10, 3, 5};
        // The repeated 5, the non-number "x" and -1234 all leave no row, so only 5 and 7 remain.
        QTest::newRow("repeats, non-numbers and -1234") << QByteArray("5,5,x,-1234,7") << QList<int>{5, 7};
        // Blanks around a key and quotes are stripped, empty entries are skipped and "1 2" gives
        // no row. "-3" sorts first as text because '-' precedes the digits.
        QTest::newRow("blanks and quotes")
            << QByteArray(" 4  8,\"9\", ,,\"1 2\",-3") << QList<int>{-3, 4, 8, 9};
        // 2147483648 does not fit in an int and gives no row. The two limits sort as text, the
        // minus sign first.
        QTest::newRow("32-bit range")
            << QByteArray("2147483647,-2147483648,2147483648") << QList<int>{-2147483648, 2147483647};
        QTest::newRow("empty") << QByteArray("") << QList<int>{};
        // A quote left open still yields its key.
        QTest::newRow("unterminated quote") << QByteArray("1,\"2") << QList<int>{1, 2};
    }
    void keyLists()
    {
        QFETCH(QByteArray, list);
        QFETCH(QList<int>, expected);
        const int handle = init(list.constData());
        QVERIFY(handle > 0);
        QCOMPARE(keys(handle), expected);
        // A row index equal to the count, like -1, lies outside the table and reads as -1.
        QCOMPARE(keyOfRow(handle, expected.size()), -1);
        QCOMPARE(keyOfRow(handle, -1), -1);
        QCOMPARE(freeTable(handle), 1);
    }

    void addingAndReading()
    {
        const int t = init("5,3,10");
        QCOMPARE(add(t, 4, 7, 3), 0);
        QCOMPARE(cell(t, 4, 3), 7);
        // Only column 4 of key 3's row was added to, so another column of that row and another
        // key's row stay at zero.
        QCOMPARE(cell(t, 1, 3), 0);
        QCOMPARE(cell(t, 9, 3), 0);
        QCOMPARE(cell(t, 4, 5), 0);

        // A key outside the table and a negative column change nothing.
        QCOMPARE(add(t, 4, 100, 4), 0);
        QCOMPARE(add(t, -1, 100, 3), 0);
        QCOMPARE(cell(t, 4, 4), 0);
        QCOMPARE(cell(t, 4, 3), 7);

        // 2500000 is split over the two reads, as checked below.
        QCOMPARE(add(t, 2, 2500000, 10), 0);
        const int column = 2, key = 10;
        QCOMPARE(udf_citeste_1(&t, &column, &key), 2);
        QCOMPARE(udf_citeste_2(&t, &column, &key), 500000);
        // Adding -5000000 to 2500000 leaves -2500000, and both reads then carry the minus sign.
        QCOMPARE(add(t, 2, -5000000, 10), 0);
        QCOMPARE(udf_citeste_1(&t, &column, &key), -2);
        QCOMPARE(udf_citeste_2(&t, &column, &key), -500000);

        // Totals go past 32 bits.
        for (int i = 0; i < 4; ++i)
            add(t, 1024, INT_MAX, 5);
        // 4 × 2147483647 = 8589934588 reads as 8589 and 934588, so the cell holds more than an int
        // while each read still fits one.
        QCOMPARE(cell(t, 1024, 5), 4 * qint64(INT_MAX));
        // Column 1024 is the last one.
        QCOMPARE(add(t, 1025, 1, 5), 0);
        // add returns 0 whether it stores or not, so only the read shows that column 1025 got
        // nothing.
        QCOMPARE(cell(t, 1025, 5), 0);
        QCOMPARE(freeTable(t), 1);
    }

    void paymentColumns_data()
    {
        QTest::addColumn<int>("last");
        QTest::addColumn<qint64>("column8");
        QTest::addColumn<qint64>("column9");
        // A positive last amount goes to column 8, and column 9 stays empty.
        QTest::newRow("positive") << 250 << qint64(250) << qint64(0);
        QTest::newRow("zero") << 0 << qint64(0) << qint64(0);
        // A negative last amount goes to column 9 as its magnitude, leaving column 8 at zero.
        QTest::newRow("negative") << -250 << qint64(0) << qint64(250);
        // INT_MIN's magnitude, 2147483648, exceeds an int, which is why the expected cells are
        // qint64.
        QTest::newRow("most negative") << INT_MIN << qint64(0) << qint64(2147483648LL);
    }
    void paymentColumns()
    {
        QFETCH(int, last);
        QFETCH(qint64, column8);
        QFETCH(qint64, column9);
        const int t = init("1,2");
        // Unlike add, pay reports 1 when it is given a known handle.
        QCOMPARE(pay(t, 2, {1, 2, 3, 4, 5, 6, -7, last}), 1);
        for (int column = 1; column <= 7; ++column)
            QCOMPARE(cell(t, column, 2), column == 7 ? -7 : column);
        QCOMPARE(cell(t, 8, 2), column8);
        QCOMPARE(cell(t, 9, 2), column9);
        // Only key 2's row was paid into, and key 1's row stays empty.
        QCOMPARE(cell(t, 3, 1), 0);
        QCOMPARE(freeTable(t), 1);
    }

    void unknownHandlesChangeNothing_data()
    {
        QTest::addColumn<int>("handle");
        QTest::newRow("0") << 0;
        QTest::newRow("freed") << -1; // replaced by a freed handle
        QTest::newRow("never handed out") << 987654;
        QTest::newRow("negative") << -42;
    }
    void unknownHandlesChangeNothing()
    {
        QFETCH(int, handle);
        // A handle that was real once is made and freed here, so the row tests a stale id rather
        // than one never issued.
        if (handle == -1) {
            handle = init("1");
            QCOMPARE(freeTable(handle), 1);
        }
        const int column = 1, key = 1;
        QCOMPARE(add(handle, 1, 5, 1), 0);
        QCOMPARE(pay(handle, 1, {1, 1, 1, 1, 1, 1, 1, 1}), 0);
        QCOMPARE(udf_citeste_1(&handle, &column, &key), 0);
        QCOMPARE(udf_citeste_2(&handle, &column, &key), 0);
        // Every call on an unknown handle gives its failure value: 0 for changes and reads, -1 for
        // counts and row keys, and 0 from free rather than 1.
        QCOMPARE(rows(handle), -1);
        QCOMPARE(keyOfRow(handle, 0), -1);
        QCOMPARE(freeTable(handle), 0);
    }

    void tablesAreIndependent()
    {
        const int a = init("1,2");
        const int b = init("1,2");
        QVERIFY(a != b);
        add(a, 1, 10, 1);
        add(b, 1, 20, 1);
        QCOMPARE(freeTable(a), 1);
        // Freeing a leaves b's cells as they were.
        QCOMPARE(cell(b, 1, 1), 20);
        QCOMPARE(freeTable(b), 1);
    }

    void missingArgumentsReadAsZeroAndEmpty()
    {
        // A null key list still gives a live table, with no rows.
        const int t = udf_init_tabel(nullptr);
        QVERIFY(t > 0);
        QCOMPARE(rows(t), 0);
        const int withZero = init("0,1");
        QCOMPARE(udf_aduna(&withZero, nullptr, nullptr, nullptr), 0);
        const int column = 1;
        int value = 9;
        // A null key is taken as key 0, so the value lands in the row of key "0".
        QCOMPARE(udf_aduna(&withZero, &column, &value, nullptr), 0);
        QCOMPARE(cell(withZero, 1, 0), 9);
        // A null handle counts as unknown.
        QCOMPARE(udf_nr_linii_tabel(nullptr), -1);
        QCOMPARE(freeTable(t), 1);
        QCOMPARE(freeTable(withZero), 1);
    }

    void atMostTenThousandLiveTables()
    {
        QList<int> handles;
        // Ten thousand live tables reach the limit, so the next init gives 0.
        for (int i = 0; i < 10000; ++i) {
            const int handle = init("1");
            QVERIFY(handle > 0);
            handles << handle;
        }
        QCOMPARE(init("1"), 0);
        QCOMPARE(freeTable(handles.takeLast()), 1);
        const int again = init("1");
        QVERIFY(again > 0);
        // After one table is freed, a new one can be made, and its handle differs from every live
        // one.
        QVERIFY(!handles.contains(again));
        handles << again;
        for (int handle : handles)
            QCOMPARE(freeTable(handle), 1);
    }
};

QTEST_GUILESS_MAIN(TestUdfTables)
#include "tst_udftables.moc"
