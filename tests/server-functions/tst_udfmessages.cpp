// udfmessages called directly. The store lives for the whole process, so the cases
// run in order from an empty store.

#include "server-functions/udfmessages/udfmessages.h"
#include "tests/server-functions/UdfTestUtil.h"

#include <QTest>

using glebar::test::takeResult;

namespace {

// Exercises the message store's C entry points directly, with no server. The helpers pass integer
// arguments by pointer and turn returned texts into QByteArray through takeResult. The store is
// process-wide and the slots run in declaration order, so each case depends on the ids and entries
// left by the ones before it: ids 1 and 2 come from pushAndPop, 3 from the long message, 4 to 102
// from the capacity case and 103 from the null push. The constant none is the zero passed to the
// count and stack functions.
const int none = 0;

int push(const QByteArray &message)
{
    return udf_push_msg(message.constData());
}
QByteArray pop(int id)
{
    // The id is a by-value copy, so its address can be passed to the pointer-taking call.
    return takeResult(udf_pop_msg(&id));
}
int idAt(int index)
{
    // index is a position in the store, counted from 0 at the oldest entry kept, not an id.
    return udf_idx_id(&index);
}
QByteArray messageAt(int index)
{
    return takeResult(udf_idx_msg(&index));
}
QByteArray rawAt(int index)
{
    // The raw form is "id|message" and keeps the full stored text.
    return takeResult(udf_raw_msg(&index));
}

} // namespace

class TestUdfMessages : public QObject
{
    Q_OBJECT

private slots:
    void pushAndPop()
    {
        // In an empty store, popping any id gives the not-on-server text with that id in it.
        QCOMPARE(udf_msg_count(&none), 0);
        QCOMPARE(pop(1), QByteArray("<<mesajul 1 nu mai exista pe server>>"));
        QCOMPARE(push("primul mesaj"), 1);
        QCOMPARE(push("al doilea | cu bara"), 2);
        // Popping reads without removing: the same id pops twice and the count is still 2.
        QCOMPARE(pop(1), QByteArray("primul mesaj"));
        QCOMPARE(pop(1), QByteArray("primul mesaj"));
        QCOMPARE(pop(2), QByteArray("al doilea | cu bara"));
        QCOMPARE(udf_msg_count(&none), 2);
        // Index 1 holds the second push, and a '|' inside the text is kept as it is.
        QCOMPARE(rawAt(1), QByteArray("2|al doilea | cu bara"));
        QCOMPARE(idAt(1), 2);
        QCOMPARE(messageAt(1), QByteArray("al doilea | cu bara"));
        // Ids never assigned, negatives included, give the same text as evicted ones.
        QCOMPARE(pop(3), QByteArray("<<mesajul 3 nu mai exista pe server>>"));
        QCOMPARE(pop(-5), QByteArray("<<mesajul -5 nu mai exista pe server>>"));
    }

    void indexesOutsideTheStore_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("-1") << -1;
        // 2 is the store's size at this point, so it is the first index past the end.
        QTest::newRow("count") << 2;
        QTest::newRow("large") << 1000;
        QTest::newRow("min") << INT_MIN;
    }
    void indexesOutsideTheStore()
    {
        QFETCH(int, index);
        // Out of range, the id call echoes the index, and the raw text carries the index as if it
        // were an id.
        QCOMPARE(idAt(index), index);
        QCOMPARE(messageAt(index), QByteArray("invalid index"));
        QCOMPARE(rawAt(index), QByteArray::number(index) + "|invalid index");
    }

    void longMessagesAreReadBackCut()
    {
        // 1200 characters: 999 'a' then 201 'b'.
        const QByteArray message = QByteArray(999, 'a') + QByteArray(201, 'b');
        const int id = push(message);
        QCOMPARE(id, 3);
        // Pop and idx_msg stop at 999 characters, here all the 'a's, while the raw form below
        // keeps all 1200.
        QCOMPARE(pop(id), message.left(999));
        QCOMPARE(messageAt(2), message.left(999));
        QCOMPARE(rawAt(2), "3|" + message);
    }

    void theStoreKeepsTheHundredMostRecent()
    {
        // Pushes ids 4 to 101, so 101 have been pushed and the oldest, id 1, falls out to keep
        // 100.
        for (int id = 4; id <= 101; ++id)
            QCOMPARE(push("mesaj " + QByteArray::number(id)), id);
        QCOMPARE(udf_msg_count(&none), 100);
        QCOMPARE(idAt(0), 2);
        QCOMPARE(idAt(99), 101);
        QCOMPARE(pop(1), QByteArray("<<mesajul 1 nu mai exista pe server>>"));
        QCOMPARE(pop(2), QByteArray("al doilea | cu bara"));
        // One more push drops id 2, so index 0 now holds id 3.
        QCOMPARE(push("mesaj 102"), 102);
        QCOMPARE(udf_msg_count(&none), 100);
        QCOMPARE(idAt(0), 3);
    }

    void formatPop_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("7") << 7 << QByteArray("{%7%}select udf_pop_msg(7) from rdb$database");
        QTest::newRow("negative") << -12 << QByteArray("{%-12%}select udf_pop_msg(-12) from rdb$database");
    }
    void formatPop()
    {
        QFETCH(int, id);
        QFETCH(QByteArray, expected);
        // The count before and after shows formatting adds nothing to the store.
        const int count = udf_msg_count(&none);
        QCOMPARE(takeResult(udf_format_pop(&id)), expected);
        QCOMPARE(udf_msg_count(&none), count);
    }

    void missingArgumentsAndStubs()
    {
        // A null text is stored as an empty message and still takes the next id.
        const int id = udf_push_msg(nullptr);
        QCOMPARE(id, 103);
        QCOMPARE(pop(id), QByteArray(""));
        QCOMPARE(takeResult(udf_pop_msg(nullptr)), QByteArray("<<mesajul 0 nu mai exista pe server>>"));
        QCOMPARE(takeResult(udf_format_pop(nullptr)),
                 QByteArray("{%0%}select udf_pop_msg(0) from rdb$database"));
        // A null index reads as 0. Push 103 dropped id 3, so index 0 holds id 4.
        QCOMPARE(udf_idx_id(nullptr), 4);
        // The stack functions answer 0 for these arguments.
        QCOMPARE(udf_push_stack_msg(nullptr, &none), 0);
        QCOMPARE(udf_pop_stack_count(&none), 0);
        QCOMPARE(udf_pop_stack_item(&none, nullptr), 0);
    }
};

QTEST_GUILESS_MAIN(TestUdfMessages)
#include "tst_udfmessages.moc"
