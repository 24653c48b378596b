// udftrace called directly. The stacks live for the whole process, so the cases run
// in order: first the behaviour before udf_sk_enable, then with the stacks.

#include "server-functions/udftrace/udftrace.h"
#include "tests/server-functions/UdfTestUtil.h"

#include <QTest>

using glebar::test::takeResult;

namespace {

// Passed by address to the calls whose single argument these tests keep at zero.
const int none = 0;

int enter(int id, const char *name)
{
    return udf_sk_enter(&id, name);
}
int leave(int id, const char *name)
{
    return udf_sk_exit(&id, name);
}
int tick(int id, const char *text)
{
    return udf_sk_tick(&id, text);
}
int count(int id)
{
    return udf_sk_stack_count(&id);
}
QByteArray proc(int id, int position)
{
    return takeResult(udf_sk_read_proc(&id, &position));
}
QByteArray tickAt(int id, int position)
{
    return takeResult(udf_sk_read_tick(&id, &position));
}
QByteArray errorClass()
{
    return takeResult(udf_sk_last_error_class(&none));
}
QByteArray errorMessage()
{
    return takeResult(udf_sk_last_error_msg(&none));
}

} // namespace

class TestUdfTrace : public QObject
{
    Q_OBJECT

private slots:
    void beforeEnableNothingIsKept()
    {
        QCOMPARE(udf_sk_last_id(&none), 0);
        QCOMPARE(errorClass(), QByteArray(""));
        QCOMPARE(errorMessage(), QByteArray(""));
        // Before udf_sk_enable the calls still report 1, yet nothing is stored: the count is 0 and
        // reads give "eroare".
        QCOMPARE(enter(2, "A"), 1);
        QCOMPARE(tick(2, "t"), 1);
        QCOMPARE(leave(2, "B"), 1);
        QCOMPARE(count(2), 0);
        QCOMPARE(proc(2, 0), QByteArray("eroare"));
        QCOMPARE(tickAt(2, 0), QByteArray("eroare"));
        // The last id is recorded even while nothing is kept.
        QCOMPARE(udf_sk_last_id(&none), 2);
    }

    void enterExitAndMismatch()
    {
        // Every later case relies on the stacks being enabled here, since the tests share one
        // process.
        QCOMPARE(udf_sk_enable(&none), 1);
        QCOMPARE(enter(3, "A"), 1);
        QCOMPARE(enter(3, "B"), 1);
        // The pop must name the top entry. After pushing A and B and popping B, only A is left at
        // position 0.
        QCOMPARE(leave(3, "B"), 1);
        QCOMPARE(count(3), 1);
        QCOMPARE(proc(3, 0), QByteArray("A"));
        QCOMPARE(udf_sk_last_id(&none), 3);

        // Popping "B" when "A" is on top fails with -1 and sets the error class and message.
        QCOMPARE(leave(3, "B"), -1);
        QCOMPARE(errorClass(), QByteArray("Exception"));
        QCOMPARE(errorMessage(), QByteArray("Push/Pop nu se potrivesc"));
        // The failed pop leaves the stack untouched.
        QCOMPARE(count(3), 1);
        // Names are compared with case.
        QCOMPARE(leave(3, "a"), -1);
        // Only the exact name "A" pops it.
        QCOMPARE(leave(3, "A"), 1);
        QCOMPARE(count(3), 0);

        // Popping an empty stack is a list index error.
        QCOMPARE(leave(3, "A"), -1);
        QCOMPARE(errorClass(), QByteArray("EListError"));
    }

    void ticksGoToTheTopEntry()
    {
        QCOMPARE(tick(4, "ignored"), 1); // empty stack: nothing changes
        QCOMPARE(count(4), 0);
        QCOMPARE(enter(4, "P1"), 1);
        // A new entry starts with an empty tick.
        QCOMPARE(tickAt(4, 0), QByteArray(""));
        QCOMPARE(enter(4, "P2"), 1);
        QCOMPARE(tick(4, "pasul 2"), 1);
        // The tick went to the top entry at position 1, and the entry below keeps its empty tick.
        QCOMPARE(tickAt(4, 1), QByteArray("pasul 2"));
        QCOMPARE(tickAt(4, 0), QByteArray(""));
        QCOMPARE(leave(4, "P2"), 1);
        QCOMPARE(leave(4, "P1"), 1);
    }

    void readsOutsideTheStack_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("position");
        QTest::addColumn<QByteArray>("expected");
        // Stack 5 holds Q1 and Q2, so only positions 0 and 1 are valid. Positions 2, 5 and -1 give
        // "<eroare>", while an unknown stack gives "eroare" with no brackets.
        QTest::newRow("position 5 of 2") << 5 << 5 << QByteArray("<eroare>");
        QTest::newRow("position 2 of 2") << 5 << 2 << QByteArray("<eroare>");
        QTest::newRow("negative position") << 5 << -1 << QByteArray("<eroare>");
        QTest::newRow("top") << 5 << 1 << QByteArray("Q2");
        QTest::newRow("stack 0") << 0 << 0 << QByteArray("eroare");
        QTest::newRow("stack 9") << 9 << 0 << QByteArray("eroare");
        QTest::newRow("stack -1") << -1 << 0 << QByteArray("eroare");
    }
    void readsOutsideTheStack()
    {
        QFETCH(int, id);
        QFETCH(int, position);
        QFETCH(QByteArray, expected);
        // The data rows share the process-wide stacks, so Q1 and Q2 are pushed only on the first
        // row.
        if (count(5) == 0) {
            QCOMPARE(enter(5, "Q1"), 1);
            QCOMPARE(enter(5, "Q2"), 1);
        }
        QCOMPARE(proc(id, position), expected);
        // A valid position has an entry with no tick, so its tick read is empty. Any failure gives
        // a non-empty text.
        QCOMPARE(tickAt(id, position).isEmpty(), expected.startsWith('Q'));
        if (expected == "<eroare>") {
            QCOMPARE(errorClass(), QByteArray("EListError"));
            // The message carries the requested position, for example "(5)".
            QCOMPARE(errorMessage(), "List index out of bounds (" + QByteArray::number(position) + ")");
        }
    }

    void missingArgumentsReadAsZeroAndEmpty()
    {
        // A null id is read as 0, which the last id then shows.
        QCOMPARE(udf_sk_enter(nullptr, nullptr), 1);
        QCOMPARE(udf_sk_last_id(nullptr), 0);
        int id = 6;
        // A null name pushes an empty name, and a null name pops it again.
        QCOMPARE(udf_sk_enter(&id, nullptr), 1);
        QCOMPARE(proc(6, 0), QByteArray(""));
        QCOMPARE(udf_sk_exit(&id, nullptr), 1);
        QCOMPARE(takeResult(udf_sk_read_proc(nullptr, nullptr)), QByteArray("eroare"));
    }

    void stackIdsCycleAndRecycle()
    {
        // Stack 1 holds an entry; the ninth id handed out is 1 again and empties it.
        QCOMPARE(enter(1, "old"), 1);
        QList<int> ids;
        for (int i = 0; i < 9; ++i)
            ids << udf_sk_create_stack_id(&none);
        // Ids run from 1 to 8, then wrap to 1. Handing out an id empties that stack, so stack 1's
        // "old" entry is gone.
        QCOMPARE(ids, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 1}));
        QCOMPARE(count(1), 0);
        // Stack 5, filled by readsOutsideTheStack, was emptied when id 5 was handed out.
        QCOMPARE(count(5), 0);
    }

    void aStackHoldsAtMostOneHundredThousandEntries()
    {
        for (int i = 0; i < 100000; ++i)
            QVERIFY(enter(7, "R") == 1);
        // The 100001st push is refused with -1, and the count stays at 100000.
        QCOMPARE(enter(7, "R"), -1);
        QCOMPARE(errorMessage(), QByteArray("Stiva 7 are deja 100000 de intrari"));
        QCOMPARE(count(7), 100000);
        // One pop makes room for one push again.
        QCOMPARE(leave(7, "R"), 1);
        QCOMPARE(enter(7, "R"), 1);
        // The id counter carries on from the 1 handed out last in the previous case, so the next
        // id is 2.
        QCOMPARE(udf_sk_create_stack_id(&none), 2);
        // Ids are handed out until 7 comes round, which empties stack 7.
        while (udf_sk_create_stack_id(&none) != 7) {
        }
        QCOMPARE(count(7), 0);
    }
};

QTEST_GUILESS_MAIN(TestUdfTrace)
#include "tst_udftrace.moc"
