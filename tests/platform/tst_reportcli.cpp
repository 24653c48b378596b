// bin/glebar-report: the demonstration layout rendered to PDF and read back
// with pdftotext, and the refusals (bad layout, missing dataset, unwritable
// output, wrong command line) with their exit codes and messages.

#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using glebar::test::binDir;

namespace {

// Outcome of one glebar-report run: the exit code and everything it wrote to standard error.
struct Rezultat
{
    // The process's exit code; -1 when it did not exit normally or did not finish within Ruleaza's
    // wait.
    int code;
    QString err;
};

// Starts glebar-report from the test binaries' folder and waits up to 120 s. A run that hangs
// gives -1 and the text "timeout", and a crash gives -1 with whatever stderr it left, so neither
// can pass for a refusal's code 1 or 2.
Rezultat Ruleaza(const QStringList &args)
{
    QProcess p;
    p.start(QDir(binDir()).filePath(QStringLiteral("glebar-report")), args);
    if (!p.waitForFinished(120000))
        return {-1, QStringLiteral("timeout")};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardError())};
}

// Writes the bytes as they are, replacing any earlier file; the file closes when f leaves scope.
void Scrie(const QString &path, const QByteArray &text)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

} // namespace

class TstReportCli : public QObject
{
    Q_OBJECT

    QTemporaryDir dir_;
    // Paths of the two CSV files built in initTestCase, handed to the program as the fGosp= and
    // fMembri= datasets.
    QString gosp_, membri_;

    // Path of a file inside the folder shared by every test of this class.
    QString cale(const QString &name) const { return dir_.filePath(name); }

private slots:
    // Builds the data once for all tests: two CSV files of 1,000 households with their members,
    // and a layout that breaks off inside its first tag.
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        // 1,000 households; the first worth 1234.50, the others i x 1.01; 0 to 2 members each
        QByteArray g = "ID_R,NUME,LOCALITATE,SUPRAFATA,VALOARE\n";
        QByteArray m = "ID_R,NUME,RUDENIE\n";
        for (int i = 1; i <= 1000; ++i) {
            // i x 1.01 in integer cents: for i = 2, 202 / 100 = 2 and 202 % 100 = 2, giving
            // "2.02"; for i = 150, "151.50". The sum is 1234.50 + 1.01 x (500500 - 1) = 506738.49,
            // the total the PDF must show.
            const QByteArray val = i == 1 ? QByteArray("1234.50")
                                          : QByteArray::number(i * 101 / 100) + '.' +
                                                QByteArray::number(i * 101 % 100).rightJustified(2, '0');
            // Names are quoted and carry Romanian letters, so the UTF-8 text has to survive into
            // the PDF. SUPRAFATA is i x 10 + 0.5: 10.5 for i = 1, and 5005500 over all rows.
            g += QByteArray::number(i) + ",\"Gospodăria " + QByteArray::number(i) + "\",Ţara Bârsei," +
                 QByteArray::number(i * 10) + ".5," + val + '\n';
            // i % 3 members: household 1 has one, 2 has two, 3 has none, so some households have
            // no detail rows.
            for (int k = 0; k < i % 3; ++k)
                m += QByteArray::number(i) + ",Membrul " + QByteArray::number(k + 1) + ",fiu/fiică\n";
        }
        gosp_ = cale(QStringLiteral("gosp.csv"));
        membri_ = cale(QStringLiteral("membri.csv"));
        Scrie(gosp_, g);
        Scrie(membri_, m);
        Scrie(cale(QStringLiteral("Stricat_rp.bin")), "<report><page><masterdata name=\"M\"");
    }

    void demonstration()
    {
        const QString pdf = cale(QStringLiteral("demo.pdf"));
        // Arguments are the layout name, -o and the output, NAME=value parameters for the titles,
        // and one --csv dataset=file pair for each dataset.
        const Rezultat r =
            Ruleaza({QStringLiteral("Demonstratie"), QStringLiteral("-o"), pdf,
                     QStringLiteral("DENUMIRE=Sânmartin d'Olt"), QStringLiteral("JUDET=Harghita"),
                     QStringLiteral("AN=2014"), QStringLiteral("--csv"), QStringLiteral("fGosp=") + gosp_,
                     QStringLiteral("--csv"), QStringLiteral("fMembri=") + membri_});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        QVERIFY2(!pdftotext.isEmpty(), "pdftotext (poppler-utils) is needed");
        QProcess p;
        // -layout keeps the text in its place on the page; "-" sends the text to standard output.
        p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(60000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY(text.contains(QStringLiteral("Lista gospodăriilor")));
        QVERIFY(text.contains(QStringLiteral("Sânmartin d'Olt, judeţul Harghita, anul 2014")));
        QVERIFY(text.contains(QStringLiteral("1.234,50")));     // an amount in Romanian form
        QVERIFY(text.contains(QStringLiteral("10,50")));        // a surface with three decimals asked: two
        QVERIFY(text.contains(QStringLiteral("506.738,49")));   // the exact total
        QVERIFY(text.contains(QStringLiteral("5.005.500,00"))); // the surfaces' total
        QVERIFY(text.contains(QStringLiteral("Total 1000 gospodării")));
        // every page numbered "Pagina N din M", N from 1 to M
        static const QRegularExpression re(QStringLiteral("Pagina (\\d+) din (\\d+)"));
        // Holds each page number N in the order pdftotext met it, so pages out of order or
        // repeated fail below.
        QList<int> pages;
        int total = -1;
        for (auto it = re.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            pages << m.captured(1).toInt();
            // Every footer has to name the same total M as the first one.
            QVERIFY(total < 0 || total == m.captured(2).toInt());
            total = m.captured(2).toInt();
        }
        // More than 20 pages, so numbering is tested across many page breaks and not just one.
        QVERIFY2(total > 20, qPrintable(QString::number(total)));
        QCOMPARE(pages.size(), total);
        for (int i = 0; i < total; ++i)
            QCOMPARE(pages[i], i + 1);
    }

    // Each row gives the arguments, the exit code (1 for a refused run, 2 for a wrong command
    // line) and a fragment its message must contain.
    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        // An output in the system temporary folder; in these rows the run is refused before it
        // gets that far.
        const QString out = QDir::temp().filePath(QStringLiteral("glebar-report-test.pdf"));
        QTest::newRow("damaged layout")
            << QStringList{cale(QStringLiteral("Stricat_rp.bin")), "-o", out} << 1
            << "Macheta de raport " + cale(QStringLiteral("Stricat_rp.bin")) + " este deteriorata (linia 1)";
        // The message names Lipsa_rp.bin, so a bare layout name is looked up with _rp.bin added.
        QTest::newRow("missing layout") << QStringList{"Lipsa", "-o", out} << 1 << "Lipsa_rp.bin lipseste";
        // /dev/zero never ends; the run has to stop at the 8 MB limit instead of reading forever.
        QTest::newRow("layout of /dev/zero")
            << QStringList{"/dev/zero", "-o", out} << 1 << "Macheta de raport /dev/zero trece de 8 MB";
        // Only fGosp is given; the message must name the dataset that is missing.
        QTest::newRow("missing dataset")
            << QStringList{"Demonstratie", "-o", out, "--csv", "fGosp=" + gosp_} << 1 << "fMembri";
        QTest::newRow("missing CSV file")
            << QStringList{"Demonstratie", "-o", out, "--csv", "fGosp=/nu/exista.csv"} << 1
            << "/nu/exista.csv";
        QTest::newRow("unwritable output")
            << QStringList{"Demonstratie",   "-o",    "/nu/exista/iesire.pdf", "--csv",
                           "fGosp=" + gosp_, "--csv", "fMembri=" + membri_}
            << 1 << "/nu/exista/iesire.pdf";
        // Leaving out -o is a command-line error: code 2, with the usage text that shows -o
        // IESIRE.pdf.
        QTest::newRow("no output") << QStringList{"Demonstratie"} << 2 << "-o IESIRE.pdf";
        QTest::newRow("unknown option") << QStringList{"Demonstratie", "-o", out, "--pdf"} << 2 << "--pdf";
    }
    void refusals()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, message);
        const Rezultat r = Ruleaza(args);
        QCOMPARE(r.code, code);
        // Every refusal begins with "Eroare: ", followed by its own reason.
        QVERIFY2(r.err.contains(QLatin1String("Eroare: ")) && r.err.contains(message), qPrintable(r.err));
    }

    // Layouts that once ran without bound (a picture read to 2 GB, a count
    // that never ends, a word broken in quadratic time) end with a message or
    // a page; Ruleaza's own wait catches one that hangs.
    void hostileLayoutsEnd_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        // Builds a report title holding one picture whose file attribute is the given path.
        const auto picture = [](const char *file) {
            return QStringLiteral(
                       "<reporttitle height=\"20\"><picture width=\"20\" height=\"20\" file=\"%1\"/>"
                       "</reporttitle>")
                .arg(QLatin1String(file));
        };
        // Shared by the four rows whose path leads out of the layout's folder, whether absolute,
        // by "..", or by a backslash.
        const QString outside = QStringLiteral("trebuie sa fie un fisier din dosarul machetei");
        QTest::newRow("picture of /dev/zero") << picture("/dev/zero") << 1 << outside;
        QTest::newRow("picture up the tree") << picture("../imagine.png") << 1 << outside;
        QTest::newRow("picture up the tree, inside a folder")
            << picture("sub/../../imagine.png") << 1 << outside;
        QTest::newRow("picture through a backslash") << picture("..\\imagine.png") << 1 << outside;
        // zero.png sits in the folder but is a link to /dev/zero, so the check has to follow the
        // link and not just the name.
        QTest::newRow("link in the folder to /dev/zero")
            << picture("zero.png") << 1 << QStringLiteral("nu este in dosarul machetei");
        QTest::newRow("text file named as a picture")
            << picture("text.png") << 1 << QStringLiteral("nu este o imagine");
        QTest::newRow("picture file over the limit")
            << picture("mare.png") << 1 << QStringLiteral("trece de 8 MB");
        QTest::newRow("missing picture") << picture("lipsa.png") << 1 << QStringLiteral("nu gasesc imaginea");
        // The one picture that is allowed: a real image inside the layout's folder.
        QTest::newRow("picture of the folder") << picture("imagine.png") << 0 << QString();
        // rows is the largest 32-bit int; the run has to refuse it at 10,000 and not count up to
        // it.
        QTest::newRow("huge row count") << QStringLiteral("<masterdata rows=\"2147483647\" height=\"5\">"
                                                          "<text width=\"20\">[LINE#]</text></masterdata>")
                                        << 1 << QStringLiteral("trece de 10000 de randuri");
        // A 32,000-letter word in a 5 mm stretching column has to finish with a page, not just a
        // message.
        QTest::newRow("32,000 characters in a 5 mm column")
            << QStringLiteral("<masterdata rows=\"1\" height=\"5\" stretch=\"true\">"
                              "<text width=\"5\" stretch=\"yes\">%1</text></masterdata>")
                   .arg(QString(32000, QLatin1Char('W')))
            << 0 << QString();
    }
    // Each row gets a fresh folder: Rapoarte holds the layout and the pictures, and the folder
    // above it holds another imagine.png.
    void hostileLayoutsEnd()
    {
        QFETCH(QString, body);
        QFETCH(int, code);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("Rapoarte"));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/sub")));
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        // The copy above Rapoarte makes "../imagine.png" an image that exists, so the refusal has
        // to come from the path leaving the folder and not from a missing file.
        QVERIFY(image.save(dir.filePath(QStringLiteral("imagine.png"))));
        QVERIFY(image.save(QDir(folder).filePath(QStringLiteral("imagine.png"))));
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), QDir(folder).filePath(QStringLiteral("zero.png"))));
        Scrie(QDir(folder).filePath(QStringLiteral("text.png")), "nu este o imagine\n");
        // 9 MB of text, over the 8 MB limit on a picture file.
        Scrie(QDir(folder).filePath(QStringLiteral("mare.png")), QByteArray(9 * 1024 * 1024, 'x'));
        // The layout is written inside Rapoarte, which makes Rapoarte the layout's folder that
        // pictures must stay within.
        const QString layout = QDir(folder).filePath(QStringLiteral("Ostil_rp.bin"));
        Scrie(layout,
              (QStringLiteral("<report name=\"Ostil\"><page>") + body + QStringLiteral("</page></report>"))
                  .toUtf8());
        const QString pdf = dir.filePath(QStringLiteral("iesire.pdf"));
        const Rezultat r = Ruleaza({layout, QStringLiteral("-o"), pdf});
        QVERIFY2(r.code == code, qPrintable(r.err));
        // A successful run has to leave a PDF that is not empty.
        if (code == 0)
            QVERIFY(QFileInfo(pdf).size() > 0);
        else
            QVERIFY2(r.err.contains(QLatin1String("Eroare: ")) && r.err.contains(message), qPrintable(r.err));
    }
};

QTEST_MAIN(TstReportCli)
#include "tst_reportcli.moc"
