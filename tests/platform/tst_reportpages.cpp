#include "platform/core/Exceptions.h"
#include "platform/reporting/Pages.h"
#include "tests/support/SamplePages.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/mount.h>
#include <sys/resource.h>

using namespace glebar::reporting;
using glebar::test::messageOf;

namespace {

// A page of many texts, told apart by n: writing it takes a while.
PreparedPage TextPage(int n, int texts)
{
    PreparedPage page;
    for (int k = 0; k < texts; ++k) {
        TextItem t;
        t.rectMm = QRectF(10 + k % 7, 10 + k % 40 * 6.5, 40, 6);
        t.text = QStringLiteral("Pagina %1, randul %2: %3").arg(n).arg(k).arg(n * 7919 + k);
        t.frame.sides = k % 2 ? FrameAll : FrameNone;
        page.items.push_back(t);
    }
    return page;
}

// A page with a picture of its own, bytes that no compression shortens: the
// pages' file grows by their size with the page.
PreparedPage PicturePage(int n, int bytes)
{
    PreparedPage page = TextPage(n, 3);
    ImageItem image;
    image.rectMm = {20, 20, 50, 50};
    image.data.resize(bytes);
    QRandomGenerator generator(quint32(n + 1));
    generator.fillRange(reinterpret_cast<quint32 *>(image.data.data()), bytes / 4);
    page.items.push_back(image);
    return page;
}

// A limit to the size of the files this process writes, the old one back at
// the end; past it a write fails (the signal it would raise is ignored).
class FileSizeLimit
{
public:
    FileSizeLimit()
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
    }
    ~FileSizeLimit() { Lift(); }
    bool Set(rlim_t bytes)
    {
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        return setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    void Lift() { setrlimit(RLIMIT_FSIZE, &old_); }

private:
    rlimit old_{};
};

// The second process of fullTemporaryDisk: mounts a 2 MB tmpfs on the folder
// (inside `unshare -rm`), makes it the temporary folder and spills pages that
// do not fit; prints the message raised.
int fillTemporaryDisk(const QString &folder)
{
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=2m") != 0)
        return glebar::test::CodFaraMontare;
    qputenv("TMPDIR", QFile::encodeName(folder));
    PreparedPages pages;
    QString message;
    for (int n = 0; n < 200 && message.isEmpty(); ++n) {
        pages.pages.push_back(PicturePage(n, 64 * 1024));
        message = messageOf([&] { pages.Spill(); });
    }
    if (message.isEmpty())
        message = messageOf([&] { (void)pages.Page(0); });
    std::printf("%s\n", qPrintable(message));
    return message.isEmpty() ? 2 : 0;
}

} // namespace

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

    // Spill hands the pages to the pages' file's own writer and returns: it
    // waits only while too many pages are still to be written, and a read
    // waits for them, so every page reads back as it was made.
    void pagesStillToBeWrittenReadBackAsTheyWere()
    {
        constexpr int batches = 16, perBatch = 64;
        std::vector<std::vector<PreparedPage>> made(batches);
        for (int b = 0; b < batches; ++b)
            for (int k = 0; k < perBatch; ++k)
                made[std::size_t(b)].push_back(TextPage(b * perBatch + k, 200));
        const std::vector<std::vector<PreparedPage>> expected = made;
        PreparedPages pages;
        int mostPending = 0;
        for (int b = 0; b < batches; ++b) {
            pages.pages = std::move(made[std::size_t(b)]);
            pages.Spill();
            QVERIFY(pages.pages.empty());
            QCOMPARE(pages.SpilledCount(), (b + 1) * perBatch);
            QVERIFY2(pages.PendingCount() <= int(PreparedPages::MaxPendingPages),
                     qPrintable(QString::number(pages.PendingCount())));
            mostPending = std::max(mostPending, pages.PendingCount());
        }
        QVERIFY(mostPending > 0); // the run did not wait for the file
        // the last pages first: the first read finds them still to be written
        for (int i = batches * perBatch - 1; i >= 0; --i)
            QVERIFY2(pages.Page(i) == expected[std::size_t(i / perBatch)][std::size_t(i % perBatch)],
                     qPrintable(QString::number(i)));
        QCOMPARE(pages.PendingCount(), 0);
        // a copy shares the file and its writer; dropping the original leaves the copy whole
        PreparedPages copy = pages;
        copy.pages.push_back(TextPage(-1, 10));
        copy.Spill();
        pages.Clear();
        QCOMPARE(copy.Count(), batches * perBatch + 1);
        QVERIFY(copy.Page(batches * perBatch) == TextPage(-1, 10));
        QVERIFY(copy.Page(0) == expected[0][0]);
    }

    // Pages the file refuses (here: past a limit to a file's size) are not
    // lost: the failure is raised once, by the next Spill (whose pages stay
    // in memory) or the first read, and every page reads back as it was made;
    // a later Spill writes again.
    void refusedWriteIsRaisedAndItsPagesStay_data()
    {
        QTest::addColumn<bool>("byRead");
        QTest::newRow("raised by the next spill") << false;
        QTest::newRow("raised by the first read") << true;
    }

    void refusedWriteIsRaisedAndItsPagesStay()
    {
        QFETCH(bool, byRead);
        constexpr int picture = 64 * 1024;
        FileSizeLimit limit;
        PreparedPages pages;
        std::vector<PreparedPage> expected;
        const auto make = [&](int count, int bytes) {
            for (int k = 0; k < count; ++k) {
                expected.push_back(bytes ? PicturePage(int(expected.size()), bytes)
                                         : TextPage(int(expected.size()), 5));
                pages.pages.push_back(expected.back());
            }
        };
        make(8, picture);
        pages.Spill();
        QVERIFY(pages.Page(0) == expected[0]); // written
        QVERIFY(limit.Set(1024 * 1024));
        make(16, picture); // 1 MB more: refused
        pages.Spill();

        QString message;
        if (byRead) {
            message = messageOf([&] { (void)pages.Page(int(expected.size()) - 1); });
        } else {
            // the writer tells the failure once it met it: until then pages
            // small enough for the file are handed and written
            for (int tries = 0; message.isEmpty() && tries < 5000; ++tries) {
                make(1, 0);
                message = messageOf([&] { pages.Spill(); });
                if (message.isEmpty())
                    QThread::msleep(1);
            }
            QCOMPARE(int(pages.pages.size()), 1);
            QVERIFY(pages.pages.front() == expected.back());
        }
        QVERIFY2(message.startsWith(QStringLiteral("Fişierul temporar de pagini „")) &&
                     message.contains(QStringLiteral("” nu poate fi folosit: ")),
                 qPrintable(message));
        QCOMPARE(pages.Count(), int(expected.size()));
        for (int i = 0; i < pages.Count(); ++i) // raised once: the pages read now
            QVERIFY2(pages.Page(i) == expected[std::size_t(i)], qPrintable(QString::number(i)));

        limit.Lift();
        make(16, picture);
        pages.Spill();
        QCOMPARE(pages.SpilledCount(), int(expected.size()));
        for (int i = pages.Count() - 1; i >= 0; --i)
            QVERIFY2(pages.Page(i) == expected[std::size_t(i)], qPrintable(QString::number(i)));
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

    // A long print whose temporary folder fills up says so, and which folder,
    // instead of an unknown error. Runs in a mount namespace of its own.
    void fullTemporaryDisk()
    {
        QTemporaryDir folder;
        glebar::test::RulareSeparata rulare;
        QString motiv;
        if (!glebar::test::RuleazaCuDiscPropriu({QStringLiteral("--temp-full"), folder.path()}, rulare,
                                                motiv))
            QSKIP(qPrintable(motiv));
        QVERIFY2(rulare.Cod == 0, rulare.Erori.constData());
        const QString message = QString::fromUtf8(rulare.Iesire).trimmed();
        QVERIFY2(
            message.contains(QStringLiteral("discul este plin, în dosarul temporar „%1”").arg(folder.path())),
            qPrintable(message));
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

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--temp-full") == 0)
        return fillTemporaryDisk(QFile::decodeName(argv[2]));
    QGuiApplication app(argc, argv);
    TstReportPages pages;
    return QTest::qExec(&pages, argc, argv);
}
#include "tst_reportpages.moc"
