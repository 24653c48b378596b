// The command lines of the programs beside glebar in bin/ (the tools and the
// benchmarks): an option a program does not know, "--help" among them, gets
// its usage and an exit code other than 0, and nothing is written: no
// database, file or settings in the working folder, the temporary folder or
// the home folder. A benchmark that only reads a register given to it
// leaves the file as it was.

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
        // the usage, which names the program
        QVERIFY2(iesire.contains(program), qPrintable(iesire));
        QCOMPARE(Fisiere(lucru.path()), QStringList());
        QCOMPARE(Fisiere(temporar.path()), QStringList());
        QCOMPARE(Fisiere(acasa.path()), QStringList());
    }

    // A register given with --database that exists (a town hall's copy, here
    // one without the chapters the benchmark fills in) is read and left as
    // it was, byte for byte, nothing written beside it.
    void registruDatNeatins_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("bench-centralisations") << "bench-centralisations";
    }

    void registruDatNeatins()
    {
        QFETCH(QString, program);
        QTemporaryDir dosar, temporar, acasa, sesiune;
        QVERIFY(dosar.isValid() && temporar.isValid() && acasa.isValid() && sesiune.isValid());
        const QString cale = dosar.filePath(QStringLiteral("primarie.fdb"));
        const auto ruleaza = [&](const QString &nume, const QStringList &argumente) {
            QProcess p;
            p.setProcessEnvironment(MediuSeparat(temporar, acasa, sesiune));
            p.start(QDir(glebar::test::binDir()).filePath(nume), argumente);
            const bool terminat = p.waitForFinished(240000);
            const QString iesire =
                QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
            return terminat && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 ? iesire
                                                                                           : QString();
        };
        QVERIFY(!ruleaza(QStringLiteral("bench-generate"), {cale, QStringLiteral("20")}).isEmpty());
        const QByteArray inainte = Amprenta(cale);
        QVERIFY(!inainte.isEmpty());
        const QString iesire = ruleaza(program, {QStringLiteral("--database"), cale});
        QVERIFY(!iesire.isEmpty());
        QCOMPARE(Amprenta(cale), inainte);
        QVERIFY2(iesire.contains(QStringLiteral("a copy of ") + cale), qPrintable(iesire));
        QCOMPARE(Fisiere(dosar.path()), QStringList{QStringLiteral("primarie.fdb")});
    }
};

QTEST_GUILESS_MAIN(TestLiniiComanda)
#include "tst_linicomanda.moc"
