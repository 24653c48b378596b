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
