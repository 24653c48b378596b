#include "platform/core/Exceptions.h"
#include "platform/reporting/Pages.h"
#include "tests/support/SamplePages.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace glebar::reporting;
using glebar::test::messageOf;

class TstReportPages : public QObject
{
    Q_OBJECT

private slots:
    void roundTripKeepsEveryPrimitive()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("pagini.tmp");
        PreparedPages pages = glebar::test::SamplePages();
        // the odd values a text can carry survive too
        TextItem odd;
        odd.rectMm = {0.125, 1e-3, 300.5, 0.5};
        odd.text = QStringLiteral("linia 1\nlinia 2\t\"ăâîşţ\"");
        odd.font = {QStringLiteral("DejaVu Serif"), 7.5, true, true, true};
        odd.alignment = Qt::AlignJustify | Qt::AlignBottom;
        odd.color = QColor(1, 2, 3, 4);
        odd.frame = {FrameTop | FrameRight, 0.35, QColor(Qt::red)};
        pages.pages[1].items.push_back(odd);
        pages.pages.push_back(PreparedPage{}); // an empty page
        bool kinds[4] = {};
        for (const PreparedPage &p : pages.pages)
            for (const PageItem &item : p.items)
                kinds[item.index()] = true;
        QVERIFY(kinds[0] && kinds[1] && kinds[2] && kinds[3]);

        pages.SaveToFile(path);
        PreparedPages loaded;
        loaded.LoadFromFile(path);
        QCOMPARE(loaded.Count(), 3);
        QVERIFY(loaded == pages);

        // saving again over the file replaces it
        PreparedPages none;
        none.SaveToFile(path);
        loaded.LoadFromFile(path);
        QCOMPARE(loaded.Count(), 0);
    }

    // Pages moved to the pages' file in several steps read back as they were,
    // wherever they stand, with the total of pages written on the marked
    // texts of the pages read from the file; they save and compare as pages.
    void spilledPagesReadBackAsTheyWere()
    {
        const PreparedPages sample = glebar::test::SamplePages();
        QVERIFY(sample.Count() >= 2);
        TextItem total;
        total.rectMm = {10, 280, 60, 5};
        total.text = QStringLiteral("Pagina 1 din ") + PageTotalMark;
        std::vector<PreparedPage> expected;
        PreparedPages pages;
        for (int round = 0; round < 3; ++round)
            for (const PreparedPage &p : sample.pages) {
                pages.pages.push_back(p);
                pages.pages.back().items.push_back(total);
                if (round < 2)
                    pages.Spill(); // one by one, then the last round stays in memory
            }
        const int count = 3 * sample.Count();
        QCOMPARE(pages.Count(), count);
        QCOMPARE(pages.SpilledCount(), 2 * sample.Count());
        QCOMPARE(int(pages.pages.size()), sample.Count());
        for (int i = 0; i < count; ++i) {
            PreparedPage want = sample.pages[std::size_t(i % sample.Count())];
            TextItem t = total;
            if (i < pages.SpilledCount())
                t.text = QStringLiteral("Pagina 1 din %1").arg(count);
            want.items.push_back(t);
            QVERIFY2(pages.Page(i) == want, qPrintable(QString::number(i)));
        }
        // a copy reads the same file; a later spill of the copy leaves the original as it was
        PreparedPages copy = pages;
        copy.Spill();
        QCOMPARE(copy.SpilledCount(), count);
        QCOMPARE(std::get<TextItem>(copy.Page(count - 1).items.back()).text,
                 QStringLiteral("Pagina 1 din %1").arg(count));
        QCOMPARE(pages.SpilledCount(), 2 * sample.Count());
        QVERIFY(pages.Page(0) == copy.Page(0));

        QTemporaryDir dir;
        const QString path = dir.filePath("pagini.tmp");
        copy.SaveToFile(path);
        PreparedPages loaded;
        loaded.LoadFromFile(path);
        QCOMPARE(loaded.SpilledCount(), 0);
        QVERIFY(loaded == copy);

        copy.Clear();
        QCOMPARE(copy.Count(), 0);
        QCOMPARE(pages.Count(), count);
        QVERIFY_THROWS_EXCEPTION(glebar::Exception, pages.Page(count));
    }

    void refusedFilesLeaveThePages_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("expected");
        QTest::newRow("missing") << "missing"
                                 << "nu poate fi citit";
        QTest::newRow("empty") << "empty"
                               << "deteriorat sau incomplet";
        QTest::newRow("truncated header") << "header"
                                          << "deteriorat sau incomplet";
        QTest::newRow("truncated body") << "truncated"
                                        << "deteriorat sau incomplet";
        QTest::newRow("byte changed") << "flip"
                                      << "deteriorat sau incomplet";
        QTest::newRow("bytes appended") << "append"
                                        << "deteriorat sau incomplet";
        QTest::newRow("not a pages file") << "foreign"
                                          << "deteriorat sau incomplet";
        QTest::newRow("later version") << "version"
                                       << "versiune necunoscută (2)";
    }

    void refusedFilesLeaveThePages()
    {
        QFETCH(QString, damage);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath("pagini.tmp");
        glebar::test::SamplePages().SaveToFile(path);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray bytes = f.readAll();
        f.close();
        if (damage == "missing")
            QFile::remove(path);
        else {
            if (damage == "empty")
                bytes.clear();
            else if (damage == "header")
                bytes.truncate(20);
            else if (damage == "truncated")
                bytes.chop(7);
            else if (damage == "flip")
                bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x40);
            else if (damage == "append")
                bytes += "xyz";
            else if (damage == "foreign")
                bytes = "%PDF-1.4 " + bytes.mid(9);
            else if (damage == "version")
                bytes[11] = 2;
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
            f.close();
        }

        PreparedPages pages;
        pages.pages.resize(1);
        const PreparedPages before = pages;
        const QString message = messageOf([&] { pages.LoadFromFile(path); });
        QVERIFY2(message.contains(expected), qPrintable(message));
        QVERIFY(message.contains(path));
        QVERIFY(pages == before);
    }

    void unwritablePathRaises()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("nu/exista/pagini.tmp");
        const QString message = messageOf([&] { glebar::test::SamplePages().SaveToFile(path); });
        QVERIFY2(message.startsWith(QStringLiteral("Fişierul de pagini „%1” nu poate fi scris").arg(path)),
                 qPrintable(message));
    }
};

QTEST_MAIN(TstReportPages)
#include "tst_reportpages.moc"
