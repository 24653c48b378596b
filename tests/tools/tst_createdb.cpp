// glebar-createdb against a server: what it meets where the new register
// should go (a register there already, one in use, a folder the server does
// not have) is said in words, nothing is overwritten, and its output holds
// only its own words, also when run as root without a session's run-time
// folder.

#include "devsupport/FirebirdFixtures.h"
#include "platform/database/Database.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace glebar;

class TestCreateDb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QString motiv;
        QVERIFY2(server_.Start(&motiv), qPrintable(motiv));
    }

    void refuzat_data()
    {
        QTest::addColumn<QString>("caz");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("register there already")
            << "exista"
            << "Registrul \"%1\" exista deja pe serverul \"127.0.0.1\": alegeti alt nume sau stergeti-l mai "
               "intai. Nu s-a modificat nimic.";
        QTest::newRow("register in use")
            << "deschis"
            << "Registrul \"%1\" exista deja pe serverul \"127.0.0.1\" si este folosit chiar acum (de "
               "program "
               "sau de alt utilizator): nu poate fi creat din nou. Alegeti alt nume. Nu s-a modificat nimic.";
        QTest::newRow("folder missing on the server")
            << "folder"
            << "Folderul \"%1\" nu exista pe serverul \"127.0.0.1\": creati-l mai intai (utilizatorul "
               "serverului, de obicei firebird, trebuie sa poata scrie in el) sau alegeti alt folder. Nu s-a "
               "creat nimic.";
    }
    void refuzat()
    {
        QFETCH(QString, caz);
        QFETCH(QString, mesaj);
        const QString folder = caz == QLatin1String("folder")
                                   ? QDir(server_.DataFolder()).filePath(QStringLiteral("lipsa"))
                                   : server_.DataFolder();
        const QString cale = QDir(folder).filePath(QStringLiteral("registru-%1.fdb").arg(caz));
        std::unique_ptr<Database> deschis;
        QByteArray inainte;
        if (caz != QLatin1String("folder")) {
            QCOMPARE(Ruleaza({server_.ConnectionString(cale), QStringLiteral("2012")}), 0);
            inainte = Continut(cale);
        }
        if (caz == QLatin1String("deschis")) {
            deschis = std::make_unique<Database>();
            deschis->SetDatabaseName(server_.ConnectionString(cale));
            deschis->Open();
        }

        QCOMPARE(Ruleaza({server_.ConnectionString(cale), QStringLiteral("2014")}), 1);
        // its own words: the refusal, then the server's (no note of Qt's)
        QVERIFY2(
            iesire_.startsWith(
                QStringLiteral("Nu am putut crea baza de date %1:\r\n").arg(server_.ConnectionString(cale)) +
                mesaj.arg(caz == QLatin1String("folder") ? folder : cale)),
            qPrintable(iesire_));
        QVERIFY2(!iesire_.contains(QStringLiteral("XDG_RUNTIME_DIR")) &&
                     !iesire_.contains(QStringLiteral("QStandardPaths")),
                 qPrintable(iesire_));

        if (caz == QLatin1String("folder")) {
            QVERIFY(!QFileInfo::exists(folder));
            return;
        }
        deschis.reset();
        // the register as it was: its year, its bytes
        QCOMPARE(test::RanduriSelect(*Deschide(cale), QStringLiteral("select AN from CONFIGURARE")),
                 QStringList{QStringLiteral("2012")});
        QCOMPARE(Continut(cale).size(), inainte.size());
    }

    // A year the program has no forms for: refused, naming the years it has
    // forms for, and nothing made, neither a file nor a register on the server.
    void anFaraFormulare_data()
    {
        QTest::addColumn<QString>("an");
        QTest::newRow("before the forms") << "2003";
        QTest::newRow("after the forms") << "2099";
    }
    void anFaraFormulare()
    {
        QFETCH(QString, an);
        const QString mesaj =
            QStringLiteral(
                "Programul nu are formularele capitolelor registrului agricol pentru anul %1, asa ca "
                "nu poate fi anul de lucru al unui registru nou. Programul are formularele anilor "
                "2004-2014. Nu s-a creat nimic.\n")
                .arg(an);
        QTemporaryDir local;
        const QString fisier = local.filePath(QStringLiteral("registru-%1.fdb").arg(an));
        QCOMPARE(Ruleaza({fisier, an}), 2);
        QCOMPARE(iesire_, mesaj);
        QVERIFY(!QFileInfo::exists(fisier));
        const QString peServer =
            QDir(server_.DataFolder()).filePath(QStringLiteral("registru-%1.fdb").arg(an));
        QCOMPARE(Ruleaza({server_.ConnectionString(peServer), an, QStringLiteral("--localitate"),
                          QStringLiteral("Vadu")}),
                 2);
        QCOMPARE(iesire_, mesaj);
        QVERIFY(!QFileInfo::exists(peServer));
    }

    // A server that does not answer is checked in the tool's own argument,
    // not in the program's go2.ini, which the tool does not read.
    void serverCareNuRaspunde()
    {
        // a server's port once the server is stopped: nothing answers there
        test::PrivateFirebirdServer oprit;
        QString motiv;
        QVERIFY2(oprit.Start(&motiv), qPrintable(motiv));
        const int port = oprit.Port();
        const QString nume = oprit.ConnectionString(QStringLiteral("/tmp/nimeni.fdb"));
        oprit.Stop();
        QCOMPARE(Ruleaza({nume, QStringLiteral("2014")}), 1);
        QVERIFY2(iesire_.contains(
                     QStringLiteral("Pe calculatorul \"127.0.0.1\" nu raspunde niciun server Firebird "
                                    "la portul %1.")
                         .arg(port)),
                 qPrintable(iesire_));
        QVERIFY2(iesire_.contains(QStringLiteral("in argumentul <baza de date> al comenzii glebar-createdb")),
                 qPrintable(iesire_));
        QVERIFY2(!iesire_.contains(QStringLiteral("go2.ini")) &&
                     !iesire_.contains(QStringLiteral("GLEBAR_DATABASE")),
                 qPrintable(iesire_));
    }

private:
    // Runs the tool as root runs it from a console: no session's run-time
    // folder. Its exit code; its output in iesire_.
    int Ruleaza(const QStringList &argumente)
    {
        QProcess p;
        QProcessEnvironment mediu = QProcessEnvironment::systemEnvironment();
        mediu.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        p.setProcessEnvironment(mediu);
        p.start(QDir(test::binDir()).filePath(QStringLiteral("glebar-createdb")), argumente);
        if (!p.waitForFinished(120000))
            return -1;
        iesire_ = QString::fromLocal8Bit(p.readAllStandardError() + p.readAllStandardOutput());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    std::unique_ptr<Database> Deschide(const QString &cale)
    {
        auto db = std::make_unique<Database>();
        db->SetDatabaseName(server_.ConnectionString(cale));
        db->Open();
        return db;
    }

    static QByteArray Continut(const QString &cale)
    {
        QFile f(cale);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    test::PrivateFirebirdServer server_;
    QString iesire_;
};

QTEST_GUILESS_MAIN(TestCreateDb)
#include "tst_createdb.moc"
