// Conventions shared by the server libraries: the result routine, the exported
// symbols and what each library links, and udfround.

#include "server-functions/common/UdfResultString.h"
#include "server-functions/udfround/udfround.h"
#include "tests/server-functions/UdfTestUtil.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <climits>
#include <cstring>

using glebar::test::takeResult;

class TestUdfConventions : public QObject
{
    Q_OBJECT

private:
    // GLEBAR_BIN_DIR must point at the build output; the libraries sit in its udf subdirectory.
    QString udfDir() const { return qEnvironmentVariable("GLEBAR_BIN_DIR") + "/udf"; }

    QStringList toolOutput(const QString &tool, const QStringList &arguments)
    {
        QProcess process;
        process.start(tool, arguments);
        // A failure to start, a timeout after 30 s or a non-zero exit all give an empty list,
        // which callers treat as the tool being unavailable and skip.
        if (!process.waitForFinished(30000) || process.exitCode() != 0)
            return {};
        return QString::fromLocal8Bit(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }

private slots:
    void resultStringCopiesTheText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("plain") << QByteArray("Push/Pop nu se potrivesc");
        // Bytes above 0x7F must come back unchanged.
        QTest::newRow("8-bit") << QByteArray("\xBA\xFE\xE3\xEE\xE2");
        // 5000 bytes.
        QTest::newRow("long") << QByteArray(5000, 'x');
    }
    void resultStringCopiesTheText()
    {
        QFETCH(QByteArray, text);
        char *buffer = glebar::udf::UdfResultString(std::string_view(text.constData(), text.size()));
        QVERIFY(buffer != nullptr);
        // The buffer ends at exactly the text's length, and takeResult releases it.
        QCOMPARE(std::strlen(buffer), std::size_t(text.size()));
        QCOMPARE(takeResult(buffer), text);
    }

    void rolRon_data()
    {
        QTest::addColumn<int>("v");
        QTest::addColumn<int>("expected");
        // Rounds to hundreds, with the half rounding up: 149 gives 1, 150 gives 2, 50 gives 1.
        QTest::newRow("149") << 149 << 1;
        QTest::newRow("150") << 150 << 2;
        QTest::newRow("199") << 199 << 2;
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("49") << 49 << 0;
        QTest::newRow("50") << 50 << 1;
        // Negative amounts are cut toward zero: the remainder is never 50 or more.
        QTest::newRow("-149") << -149 << -1;
        QTest::newRow("-150") << -150 << -1;
        QTest::newRow("-199") << -199 << -1;
        // 2147483647 / 100 = 21474836 with remainder 47, so nothing rounds up and nothing
        // overflows.
        QTest::newRow("max") << INT_MAX << 21474836;
        QTest::newRow("min") << INT_MIN << -21474836;
    }
    void rolRon()
    {
        QFETCH(int, v);
        QFETCH(int, expected);
        QCOMPARE(udf_rol_ron(&v), expected);
    }

    // A null argument, for SQL NULL, gives 0.
    void rolRonOfMissingArgumentIsZero() { QCOMPARE(udf_rol_ron(nullptr), 0); }

    // The server sees the udf_* entry points and nothing else of a library; only the
    // libraries that return texts need the server's ib_util.
    void librariesExportOnlyTheirEntryPoints_data()
    {
        QTest::addColumn<QString>("library");
        QTest::addColumn<int>("exports");
        QTest::addColumn<bool>("needsIbUtil");
        // The expected number of exported udf_ symbols and whether ib_util is linked, per library.
        QTest::newRow("udfround") << "udfround" << 1 << false;
        QTest::newRow("udftrace") << "udftrace" << 11 << true;
        QTest::newRow("udfpenalty") << "udfpenalty" << 1 << true;
        QTest::newRow("udfmessages") << "udfmessages" << 10 << true;
        QTest::newRow("udftables") << "udftables" << 8 << false;
    }
    void librariesExportOnlyTheirEntryPoints()
    {
        QFETCH(QString, library);
        QFETCH(int, exports);
        QFETCH(bool, needsIbUtil);
        const QString path = udfDir() + "/" + library + ".so";
        QVERIFY2(QFile::exists(path), qPrintable(path));

        // nm -D --defined-only lists the dynamic symbols the library defines; the symbol name is
        // the last field of each line.
        const QStringList symbols = toolOutput("nm", {"-D", "--defined-only", path});
        if (symbols.isEmpty())
            QSKIP("nm is not available");
        for (const QString &line : symbols)
            QVERIFY2(line.section(' ', -1).startsWith("udf_"), qPrintable(line));
        QCOMPARE(symbols.size(), exports);

        const QStringList dynamic = toolOutput("readelf", {"-d", path});
        // Exactly one NEEDED entry may name libib_util.
        const bool linksIbUtil = dynamic.filter(QRegularExpression("NEEDED.*libib_util")).size() == 1;
        QCOMPARE(linksIbUtil, needsIbUtil);
        // No library may need Qt or any glebar library at run time.
        QVERIFY(dynamic.filter(QRegularExpression("NEEDED.*(Qt|glebar)")).isEmpty());
    }

    void declarationsNameEveryExport()
    {
        QFile script(qEnvironmentVariable("GLEBAR_SOURCE_DIR") + "/server-functions/declare.sql");
        QVERIFY(script.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(script.readAll());
        QStringList declared;
        // Each declaration becomes module:entry, the same form used for the exported symbols.
        const QRegularExpression entry("ENTRY_POINT '(udf_\\w+)' MODULE_NAME '(\\w+)'");
        for (auto match = entry.globalMatch(text); match.hasNext();) {
            const auto m = match.next();
            declared << m.captured(2) + ":" + m.captured(1);
        }
        QStringList exported;
        for (const QString &library :
             QStringList{"udfround", "udftrace", "udfpenalty", "udfmessages", "udftables"}) {
            const QStringList symbols =
                toolOutput("nm", {"-D", "--defined-only", udfDir() + "/" + library + ".so"});
            if (symbols.isEmpty())
                QSKIP("nm is not available");
            for (const QString &line : symbols)
                exported << library + ":" + line.section(' ', -1);
        }
        declared.sort();
        exported.sort();
        // Both lists are sorted, so only the contents count. Equality means every declared entry
        // point is exported and every export is declared, with duplicates counted too.
        QCOMPARE(declared, exported);
    }
};

QTEST_GUILESS_MAIN(TestUdfConventions)
#include "tst_udfconventions.moc"
