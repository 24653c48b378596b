// The stateful libraries called from eight threads at once, as a server calls them.

#include "server-functions/udfmessages/udfmessages.h"
#include "server-functions/udftables/udftables.h"
#include "server-functions/udftrace/udftrace.h"
#include "tests/server-functions/UdfTestUtil.h"

#include <QTest>

#include <algorithm>
#include <atomic>
#include <functional>
#include <set>
#include <thread>
#include <vector>

using glebar::test::takeResult;

namespace {

constexpr int Threads = 8;

// Runs body(thread index) on every thread, all released at once.
void runTogether(const std::function<void(int)> &body)
{
    // Each thread counts itself in and then yields until all eight have arrived, so the bodies
    // start overlapping. Every thread is joined before the function returns.
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
        threads.emplace_back([&, t] {
            ++ready;
            while (ready.load() < Threads)
                std::this_thread::yield();
            body(t);
        });
    for (std::thread &thread : threads)
        thread.join();
}

} // namespace

class TestUdfConcurrency : public QObject
{
    Q_OBJECT

private slots:
    void traceStacks()
    {
        const int none = 0;
        std::vector<std::vector<int>> ids(Threads);
        std::atomic<int> failures{0};
        runTogether([&](int t) {
            udf_sk_enable(&none);
            // Each thread works on its own stack id, 1 to 8.
            const int id = t + 1;
            const QByteArray name = "proc" + QByteArray::number(t);
            for (int i = 0; i < 2000; ++i) {
                // Depths 0, 1 and 2 push three frames. On the third, three exits empty the stack
                // again, so the reads at positions 0 to 2 always find this thread's name.
                const int depth = i % 3;
                if (udf_sk_enter(&id, name.constData()) != 1 || udf_sk_tick(&id, "pas") != 1)
                    ++failures;
                const int position = depth;
                if (takeResult(udf_sk_read_proc(&id, &position)) != name)
                    ++failures;
                if (depth == 2)
                    for (int k = 0; k < 3; ++k)
                        if (udf_sk_exit(&id, name.constData()) != 1)
                            ++failures;
                // Every 50th pass also reads the last error and the last id, which all threads
                // share.
                if (i % 50 == 0) {
                    (void)takeResult(udf_sk_last_error_msg(&none));
                    (void)udf_sk_last_id(&none);
                }
            }
        });
        QCOMPARE(failures.load(), 0);
        // Handing out an id empties that stack, so this runs once the stacks are idle.
        runTogether([&](int t) {
            // 800 ids in total across the threads.
            for (int i = 0; i < 100; ++i)
                ids[t].push_back(udf_sk_create_stack_id(&none));
        });
        // The cursor went round 100 times: every id was handed out exactly 100 times.
        std::vector<int> all;
        for (const auto &list : ids)
            all.insert(all.end(), list.begin(), list.end());
        // Eight ids, each counted 100 times, make up all 800.
        for (int id = 1; id <= Threads; ++id)
            QCOMPARE(std::count(all.begin(), all.end(), id), 100);
    }

    void messageStore()
    {
        std::vector<std::vector<int>> ids(Threads);
        runTogether([&](int t) {
            for (int i = 0; i < 300; ++i) {
                // Text t/i is distinct across threads. Each message is popped by the id its push
                // returned.
                const QByteArray message = QByteArray::number(t) + "/" + QByteArray::number(i);
                ids[t].push_back(udf_push_msg(message.constData()));
                int index = i % 100;
                (void)takeResult(udf_raw_msg(&index));
                (void)takeResult(udf_idx_msg(&index));
                const int id = ids[t].back();
                (void)takeResult(udf_pop_msg(&id));
            }
        });
        std::set<int> unique;
        for (const auto &list : ids)
            unique.insert(list.begin(), list.end());
        // Ids are unique across threads and run without gaps from 1 to 2400.
        QCOMPARE(unique.size(), std::size_t(Threads * 300));
        QCOMPARE(*unique.begin(), 1);
        QCOMPARE(*unique.rbegin(), Threads * 300);
        const int none = 0;
        // After every push has been matched by a pop, the store is expected to report 100
        // messages.
        QCOMPARE(udf_msg_count(&none), 100);
    }

    void accumulatorTables()
    {
        const int shared = udf_init_tabel("1,2,3");
        std::atomic<int> failures{0};
        runTogether([&](int t) {
            for (int i = 0; i < 2000; ++i) {
                // Value 1 each time, with the column cycling over 1 to 3 and the key set by the
                // thread (1 to 3).
                const int column = 1 + i % 3, value = 1, key = 1 + t % 3;
                udf_aduna(&shared, &column, &value, &key);
                // A fresh table on every pass. It must have a non-zero id different from the
                // shared one, return t from column 5 key 8, and free with 1.
                const int own = udf_init_tabel("7,8");
                const int ownColumn = 5, ownValue = t, ownKey = 8;
                udf_aduna(&own, &ownColumn, &ownValue, &ownKey);
                if (own == 0 || own == shared || udf_citeste_2(&own, &ownColumn, &ownKey) != t ||
                    udf_free_tabel(&own) != 1)
                    ++failures;
            }
        });
        QCOMPARE(failures.load(), 0);
        // 8 threads times 2000 additions of 1 give 16000 across the nine cells, so a lost update
        // shows up as a smaller total.
        qint64 total = 0;
        for (int key = 1; key <= 3; ++key)
            for (int column = 1; column <= 3; ++column)
                total += udf_citeste_2(&shared, &column, &key);
        QCOMPARE(total, qint64(Threads) * 2000);
        QCOMPARE(udf_free_tabel(&shared), 1);
    }
};

QTEST_GUILESS_MAIN(TestUdfConcurrency)
#include "tst_udfconcurrency.moc"
