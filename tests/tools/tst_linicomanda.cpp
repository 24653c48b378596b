// The command lines of the programs beside glebar in bin/ (the tools and the
// benchmarks): an option a program does not know, "--help" among them, gets
// its usage and an exit code other than 0, and nothing is written: no
// database, file or settings in the working folder, the temporary folder or
// the home folder. A benchmark leaves a register given to it as it was,
// and refuses one on a server when it writes into its register (or when its
// schema is older: it is never upgraded).

#include "devsupport/FirebirdFixtures.h"
#include "platform/database/Database.h"
#include "platform/database/Query.h"
#include "tests/support/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The tools and benchmarks of bin/ by name.
QStringList Programe()
{
    QStringList programe;
    const QDir bin(glebar::test::binDir());
    for (const QFileInfo &f : bin.entryInfoList({QStringLiteral("glebar-*"), QStringLiteral("bench-*")},
                                                QDir::Files | QDir::Executable, QDir::Name))
        programe << f.fileName();
    return programe;
}

// Every file under the folder, by its path inside it.
QStringList Fisiere(const QString &folder)
{
    QStringList fisiere;
    const QDir dir(folder);
    for (const QFileInfo &f :
         dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System))
        fisiere << f.fileName();
    return fisiere;
}

// The environment of a program run apart: its temporary, home and session
// folders those given, its settings in the home folder, no screen.
QProcessEnvironment MediuSeparat(const QTemporaryDir &temporar, const QTemporaryDir &acasa,
                                 const QTemporaryDir &sesiune)
{
    QProcessEnvironment mediu = QProcessEnvironment::systemEnvironment();
    mediu.insert(QStringLiteral("TMPDIR"), temporar.path());
    mediu.insert(QStringLiteral("HOME"), acasa.path());
    // the session's run-time folder, which Qt makes for itself when none is set
    QFile::setPermissions(sesiune.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    mediu.insert(QStringLiteral("XDG_RUNTIME_DIR"), sesiune.path());
    mediu.insert(QStringLiteral("GLEBAR_SETTINGS_FILE"), acasa.filePath(QStringLiteral("registry.ini")));
    mediu.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return mediu;
}

QByteArray Amprenta(const QString &cale)
{
    QFile fisier(cale);
    if (!fisier.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&fisier);
    return hash.result().toHex();
}

} // namespace

class TestLiniiComanda : public QObject
{
    Q_OBJECT

    // The program run apart in empty folders refuses (an exit code other
    // than 0) with mesaj in its output, and writes nothing there.
    void Refuzat(const QString &program, const QStringList &argumente, const QString &mesaj)
    {
        QTemporaryDir lucru, temporar, acasa, sesiune;
        QVERIFY(lucru.isValid() && temporar.isValid() && acasa.isValid() && sesiune.isValid());
        QProcess p;
        p.setProcessEnvironment(MediuSeparat(temporar, acasa, sesiune));
        p.setWorkingDirectory(lucru.path());
        p.start(QDir(glebar::test::binDir()).filePath(program), argumente);
        QVERIFY(p.waitForFinished(60000));
        const QString iesire = QString::fromLocal8Bit(p.readAllStandardError() + p.readAllStandardOutput());
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QVERIFY2(p.exitCode() != 0, qPrintable(iesire));
        QVERIFY2(iesire.contains(mesaj), qPrintable(iesire));
        QCOMPARE(Fisiere(lucru.path()), QStringList());
        QCOMPARE(Fisiere(temporar.path()), QStringList());
        QCOMPARE(Fisiere(acasa.path()), QStringList());
    }

private slots:
    void optiuneNecunoscuta_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("argumente");
        const QStringList programe = Programe();
        // the five tools and the fifteen benchmarks at least
        QVERIFY2(programe.size() >= 20, qPrintable(programe.join(u' ')));
        for (const QString &program : programe) {
            QTest::addRow("%s --help", qPrintable(program))
                << program << QStringList{QStringLiteral("--help")};
            QTest::addRow("%s --nu-exista", qPrintable(program))
                << program << QStringList{QStringLiteral("x.fdb"), QStringLiteral("--nu-exista")};
        }
        // a value that looks like an option is no database or file name
        QTest::newRow("bench-fetch --database --help")
            << "bench-fetch" << QStringList{QStringLiteral("--database"), QStringLiteral("--help")};
        QTest::newRow("bench-list --database --help")
            << "bench-list" << QStringList{QStringLiteral("--database"), QStringLiteral("--help")};
        QTest::newRow("glebar-report -o --help")
            << "glebar-report"
            << QStringList{QStringLiteral("Demonstratie"), QStringLiteral("-o"), QStringLiteral("--help")};
        QTest::newRow("glebar-seal genkey --help")
            << "glebar-seal" << QStringList{QStringLiteral("genkey"), QStringLiteral("--help")};
        QTest::newRow("glebar-pack login --help")
            << "glebar-pack" << QStringList{QStringLiteral("login"), QStringLiteral("--help")};
        QTest::newRow("glebar-createdb x.fdb --localitate --help")
            << "glebar-createdb"
            << QStringList{QStringLiteral("x.fdb"), QStringLiteral("--localitate"), QStringLiteral("--help")};
    }

    void optiuneNecunoscuta()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, argumente);
        // the usage, which names the program
        Refuzat(program, argumente, program);
    }

    // A register given with --database that exists (a town hall's copy) is
    // only read by every benchmark, whatever it does to its register: the
    // file is left as it was, byte for byte, and nothing is written beside
    // it. The register is made by facut (PATH for its path): bench-generate
    // (households without chapters, which bench-centralisations fills in),
    // or the benchmark itself given a path that does not exist yet, which
    // keeps what it made there.
    void registruDatNeatins_data()
    {
        QTest::addColumn<QStringList>("facut");
        QTest::addColumn<QStringList>("rulare");
        const QString cale = QStringLiteral("PATH");
        const QString db = QStringLiteral("--database");
        const QStringList generat = {QStringLiteral("bench-generate"), cale, QStringLiteral("20")};
        // the chapters it misses added
        QTest::newRow("bench-centralisations")
            << generat << QStringList{QStringLiteral("bench-centralisations"), db, cale};
        // the year copied and deleted, in processes of its own too (150
        // households hold a row in every table it copies)
        QTest::newRow("bench-transfer") << QStringList{QStringLiteral("bench-transfer"), db, cale,
                                                       QStringLiteral("--households"), QStringLiteral("150")}
                                        << QStringList{QStringLiteral("bench-transfer"), db, cale};
        // households added
        QTest::newRow("bench-fetch --households")
            << generat
            << QStringList{QStringLiteral("bench-fetch"), db, cale, QStringLiteral("--households"),
                           QStringLiteral("5")};
        // the program's start-up (the working year set)
        QTest::newRow("bench-startup") << generat << QStringList{QStringLiteral("bench-startup"), db, cale};
        // brought to the current schema, then only read
        QTest::newRow("bench-totals") << QStringList{QStringLiteral("bench-totals"), db, cale,
                                                     QStringLiteral("--households"), QStringLiteral("20")}
                                      << QStringList{QStringLiteral("bench-totals"), db, cale};
    }

    void registruDatNeatins()
    {
        QFETCH(QStringList, facut);
        QFETCH(QStringList, rulare);
        QTemporaryDir dosar, temporar, acasa, sesiune;
        QVERIFY(dosar.isValid() && temporar.isValid() && acasa.isValid() && sesiune.isValid());
        const QString cale = dosar.filePath(QStringLiteral("primarie.fdb"));
        const auto ruleaza = [&](QStringList argumente) {
            argumente.replaceInStrings(QStringLiteral("PATH"), cale);
            QProcess p;
            p.setProcessEnvironment(MediuSeparat(temporar, acasa, sesiune));
            const QString program = argumente.takeFirst();
            p.start(QDir(glebar::test::binDir()).filePath(program), argumente);
            const bool terminat = p.waitForFinished(240000);
            const QString iesire =
                QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
            return terminat && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 ? iesire
                                                                                           : QString();
        };
        const QString facere = ruleaza(facut);
        QVERIFY(!facere.isEmpty());
        if (facut.first() != QStringLiteral("bench-generate"))
            QVERIFY2(facere.contains(QStringLiteral("register: made and kept at ") + cale),
                     qPrintable(facere));
        const QByteArray inainte = Amprenta(cale);
        QVERIFY(!inainte.isEmpty());
        const QString iesire = ruleaza(rulare);
        QVERIFY(!iesire.isEmpty());
        QCOMPARE(Amprenta(cale), inainte);
        QVERIFY2(iesire.contains(QStringLiteral("register: a copy of ") + cale), qPrintable(iesire));
        QCOMPARE(Fisiere(dosar.path()), QStringList{QStringLiteral("primarie.fdb")});
    }

    // A benchmark that writes into its register refuses one on a server,
    // which it cannot copy, before anything is written (here no server
    // answers: the refusal comes first).
    void registruPeServerRefuzat_data()
    {
        QTest::addColumn<QStringList>("argumente");
        const QString db = QStringLiteral("--database");
        const QString server = QStringLiteral("127.0.0.1:/nu/exista/primarie.fdb");
        for (const char *program : {"bench-centralisations", "bench-transfer", "bench-startup"})
            QTest::newRow(program) << QStringList{QString::fromLatin1(program), db, server};
        QTest::newRow("bench-fetch --households") << QStringList{
            QStringLiteral("bench-fetch"), db, server, QStringLiteral("--households"), QStringLiteral("5")};
    }

    void registruPeServerRefuzat()
    {
        QFETCH(QStringList, argumente);
        const QString program = argumente.takeFirst();
        Refuzat(program, argumente, QStringLiteral("a register on a server is only read"));
    }

    // A benchmark that only reads uses a register on a server as it stands,
    // and refuses it, never upgrading it, when its schema is older.
    void registruPeServerCitit()
    {
        glebar::test::PrivateFirebirdServer server;
        QString motiv;
        QVERIFY2(server.Start(&motiv), qPrintable(motiv));
        QTemporaryDir temporar, acasa, sesiune;
        QVERIFY(temporar.isValid() && acasa.isValid() && sesiune.isValid());
        const QString cale = QDir(server.DataFolder()).filePath(QStringLiteral("primarie.fdb"));
        const auto ruleaza = [&](const QString &program, const QStringList &argumente, QString &iesire) {
            QProcess p;
            p.setProcessEnvironment(MediuSeparat(temporar, acasa, sesiune));
            p.start(QDir(glebar::test::binDir()).filePath(program), argumente);
            const bool terminat = p.waitForFinished(240000);
            iesire = QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
            return terminat && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        };
        QString iesire;
        QCOMPARE(ruleaza(QStringLiteral("bench-generate"), {cale, QStringLiteral("20")}, iesire), 0);
        const QStringList argumente = {QStringLiteral("--database"), server.ConnectionString(cale)};
        QVERIFY2(ruleaza(QStringLiteral("bench-totals"), argumente, iesire) == 0, qPrintable(iesire));
        QVERIFY2(iesire.contains(QStringLiteral("totals ratio: ")) &&
                     !iesire.contains(QStringLiteral("copy")),
                 qPrintable(iesire));

        const auto versiune = [&](int noua) {
            glebar::Database db;
            db.SetDatabaseName(server.ConnectionString(cale));
            db.Open();
            if (noua > 0)
                db.ExecuteImmediate(QStringLiteral("update CONFIG_DB set VERSIUNE = %1").arg(noua));
            glebar::Transaction tr(db);
            glebar::TransactionGuard garda(tr);
            glebar::Query q(tr);
            q.SetSQL(QStringLiteral("select VERSIUNE from CONFIG_DB"));
            q.Open();
            return q.Fields(0).AsInteger();
        };
        versiune(340);
        QVERIFY2(ruleaza(QStringLiteral("bench-totals"), argumente, iesire) == 1, qPrintable(iesire));
        QVERIFY2(iesire.contains(QStringLiteral("is at version 340")), qPrintable(iesire));
        QCOMPARE(versiune(0), 340);
    }
};

QTEST_GUILESS_MAIN(TestLiniiComanda)
#include "tst_linicomanda.moc"
