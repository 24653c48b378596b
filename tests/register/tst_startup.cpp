// Start-up of the data module on real databases: the choice of the working
// database from go2.ini, the configuration-file check, the working year, the
// localities and the town hall's identity; once with the embedded engine and
// once through a private server on loopback.

#include "devsupport/FirebirdFixtures.h"
#include "platform/database/Database.h"
#include "platform/database/Query.h"
#include "platform/ini/IniFile.h"
#include "platform/registry/Registry.h"
#include "platform/ui/ApplicationHandler.h"
#include "register/DM.h"
#include "register/HelperCapitole.h"
#include "register/list/GlebarMainComenzi.h"
#include "register/schema/Schema.h"
#include "register/schema/UpgradeSchema.h"
#include "register/startup/AsteptarePornire.h"
#include "register/startup/GoV2Parser.h"
#include "register/startup/ListaDbRetea.h"
#include "register/startup/SelectieMeniuV2.h"
#include "tests/register/BazeDeTest.h"
#include "tests/support/TestSupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <sys/prctl.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

using namespace glebar;
using glebar::test::PrivateFirebirdServer;

namespace {

const char *const ConfigFiles[] = {"adeverinte", "cfg_cap", "istoric", "solutii", "cerinte"};

// Opens db, another workstation's connection, on the register.
void DeschideAltPost(Database &db, const QString &conexiune)
{
    db.SetDatabaseName(conexiune);
    db.Open();
}

void ScrieFisier(const QString &cale, const QByteArray &continut)
{
    QFile f(cale);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(cale));
    f.write(continut);
}

// A program folder with the five configuration files and a go2.ini.
struct ProgramFolder
{
    QTemporaryDir dir;
    QString Path() const { return dir.path(); }
    QString File(const QString &name) const { return QDir(dir.path()).filePath(name); }

    void AddConfigFiles()
    {
        // the sealed files the build put beside the program
        for (const char *n : ConfigFiles) {
            const QString name = QString::fromLatin1(n) + QStringLiteral(".bin");
            QVERIFY(QFile::copy(QDir(glebar::test::binDir()).filePath(name), File(name)));
        }
    }
    // The program and its picture pack, copied from the build.
    void AddProgram()
    {
        for (const char *n : {"glebar", "imagini.re"})
            QVERIFY(QFile::copy(QDir(glebar::test::binDir()).filePath(QString::fromLatin1(n)),
                                File(QString::fromLatin1(n))));
    }
    void WriteGo2(const QString &text) { ScrieFisier(File(QStringLiteral("go2.ini")), text.toUtf8()); }
    void WriteGo2ForOne(const QString &db)
    {
        WriteGo2(QStringLiteral("[Entry]\nNr=1\n[0]\nDenumire=Registru\nNr=1\n[0_0]\nDb=%1\n").arg(db));
    }
};

QStringList Mesaje;

int ValoareIntreaga(Database &db, const QString &sql)
{
    Transaction tr(db);
    TransactionGuard guard(tr);
    Query q(tr);
    q.SetSQL(sql);
    q.Open();
    return q.Fields(0).AsInteger();
}

// Every standard row of the chapter nomenclatures, as "table|year|code|name|formula".
QStringList RanduriStandard(const QString &cale)
{
    auto db = glebar::test::BazeDeTest::DeschideExistenta(cale);
    Transaction tr(*db);
    TransactionGuard guard(tr);
    Query q(tr);
    QStringList randuri;
    for (const TNomenclatorCapitol &n : NomenclatoareCapitole) {
        q.SetSQL(QStringLiteral("select AN, COD_RAND, DENUMIRE, FORMULA from %1 where STANDARD = 'D' "
                                "order by AN, COD_RAND")
                     .arg(QLatin1String(n.Tabela)));
        for (q.Open(); !q.Eof(); q.Next())
            randuri << QStringLiteral("%1|%2|%3|%4|%5")
                           .arg(QLatin1String(n.Tabela), q.Fields(0).AsString(), q.Fields(1).AsString(),
                                q.Fields(2).AsStringOrEmpty(), q.Fields(3).AsStringOrEmpty());
        q.Close();
    }
    return randuri;
}

// Two workstations at the same moment: runs each piece of work on a thread of
// its own while a third connection holds the start-up lock, so that both have
// read the register and want to write when the holder lets go. Records each
// one's error and the reasons it was told while waiting.
struct DouaPorniri
{
    std::atomic<int> asteptari[2] = {0, 0};
    QStringList motive[2]; // each one's reasons in order, "" for the end of a wait
    QString erori[2];
    std::mutex mutex;

    TAsteptare Asteptare(int post)
    {
        return [this, post](const QString &motiv) {
            {
                std::lock_guard<std::mutex> blocat(mutex);
                if (motive[post].isEmpty() || motive[post].last() != motiv)
                    motive[post] << motiv;
            }
            if (!motiv.isEmpty())
                ++asteptari[post];
        };
    }

    // Runs both pieces of work; the lock is held from blocheaza on (a
    // connection string, or empty for none) until both wait, or both ended.
    void Ruleaza(const QString &blocheaza, const std::function<void(int post)> &lucru)
    {
        Database blocant;
        std::unique_ptr<Transaction> tr;
        if (!blocheaza.isEmpty()) {
            blocant.SetDatabaseName(blocheaza);
            blocant.Open();
            tr = std::make_unique<Transaction>(blocant);
            tr->StartTransaction();
            Query q(*tr);
            q.SetSQL(QStringLiteral("select VERSIUNE from CONFIG_DB with lock"));
            q.Open();
            q.Close();
        }
        std::atomic<int> terminate = 0;
        std::thread fire[2];
        for (int post = 0; post < 2; ++post)
            fire[post] = std::thread([this, post, &lucru, &terminate] {
                try {
                    lucru(post);
                } catch (const std::exception &e) {
                    erori[post] = QString::fromStdString(e.what());
                } catch (...) {
                    erori[post] = QStringLiteral("an exception");
                }
                ++terminate;
            });
        QDeadlineTimer termen(60000);
        while (!termen.hasExpired() && terminate < 2 && (asteptari[0] == 0 || asteptari[1] == 0))
            QThread::msleep(20);
        if (tr)
            tr->Rollback();
        for (std::thread &fir : fire)
            fir.join();
    }
};

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir settingsDir_;
    glebar::test::BazeDeTest baze_;
    std::unique_ptr<PrivateFirebirdServer> server_;

    QString NewDatabase(int an) { return baze_.Noua(an); }

    // A new register on the test's private server (started at the first call).
    QString BazaPeServer(int an)
    {
        if (!server_) {
            server_ = std::make_unique<PrivateFirebirdServer>();
            QString error;
            if (!server_->Start(&error))
                qFatal("private server: %s", qPrintable(error));
        }
        const QString conexiune = server_->ConnectionString(
            QDir(server_->DataFolder()).filePath(QStringLiteral("r%1.fdb").arg(++bazePeServer_)));
        CreateRegisterDatabase(conexiune, an);
        return conexiune;
    }
    int bazePeServer_ = 0;

    int logins_ = 0;

    // Runs the start-up with the folder; the error messages land in Mesaje,
    // the login counts in logins_ and answers loginOk. Returns the exit code
    // asked for, or -1 when the program goes on.
    int Start(TDM &dm, const ProgramFolder &folder, std::function<int(TSelectieMeniuV2 &)> alegere = {},
              bool loginOk = true)
    {
        dm.DirectorProgram = folder.Path();
        dm.CaleProgram = folder.File(QStringLiteral("glebar"));
        dm.ExecutaSelectie = std::move(alegere);
        dm.Login = [this, loginOk] {
            ++logins_;
            return loginOk;
        };
        try {
            dm.DataModuleCreate();
        } catch (const EIesireProgram &iesire) {
            return iesire.Cod();
        }
        return -1;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(settingsDir_.isValid());
        SetReceptorErori([](const QString &m) { Mesaje << m; });
    }
    void init()
    {
        Mesaje.clear();
        logins_ = 0;
        Registry::SetSettingsFile(QDir(settingsDir_.path()).filePath(QStringLiteral("registry.ini")));
        QFile::remove(Registry::SettingsFile());
    }
    void cleanupTestCase()
    {
        if (server_)
            server_->Stop();
    }

    void firstStartTakesTheStoredYear()
    {
        ProgramFolder folder;
        folder.AddConfigFiles();
        const QString db = NewDatabase(2012);
        folder.WriteGo2ForOne(db);
        TDM dm;
        QCOMPARE(Start(dm, folder), -1);
        QCOMPARE(Mesaje, QStringList());
        QCOMPARE(dm.Db.DatabaseName(), db);
        QVERIFY(dm.Db.Connected());
        QCOMPARE(dm.AnulDeLucru, 2012);
        QCOMPARE(AnulMemorat(db), 2012);
        QCOMPARE(logins_, 1);
        QVERIFY(!dm.Tr.InTransaction());
        // the standard chapter rows of the year are in place
        QVERIFY(
            ValoareIntreaga(dm.Db, QStringLiteral("select count(*) from CFG_CATEG_TEREN where AN = 2012 and "
                                                  "STANDARD = 'D'")) > 0);
    }

    // GLEBAR_DATABASE names the database: go2.ini, which offers another one
    // (or is missing), is not read and no choice window is shown.
    void databaseFromTheEnvironment_data()
    {
        QTest::addColumn<bool>("cuGo2");
        QTest::newRow("go2.ini offers two others") << true;
        QTest::newRow("no go2.ini") << false;
    }
    void databaseFromTheEnvironment()
    {
        QFETCH(bool, cuGo2);
        ProgramFolder folder;
        folder.AddConfigFiles();
        const QString db = NewDatabase(2012);
        if (cuGo2)
            folder.WriteGo2(
                QStringLiteral("[Entry]\nNr=1\n[0]\nDenumire=R\nNr=2\n[0_0]\nDb=%1\n[0_1]\nDb=%2\n")
                    .arg(NewDatabase(2011), NewDatabase(2013)));
        qputenv("GLEBAR_DATABASE", db.toLocal8Bit());
        int alegeri = 0;
        TDM dm;
        const int cod = Start(dm, folder, [&](TSelectieMeniuV2 &) {
            ++alegeri;
            return 0;
        });
        qunsetenv("GLEBAR_DATABASE");
        QCOMPARE(cod, -1);
        QCOMPARE(Mesaje, QStringList());
        QCOMPARE(alegeri, 0);
        QCOMPARE(dm.Db.DatabaseName(), db);
        QCOMPARE(dm.AnulDeLucru, 2012);
    }

    // The database keeps its own year 2014, positions of 2011 and a
    // nomenclature of 2009.
    void rememberedYear_data()
    {
        QTest::addColumn<int>("memorat");           // for this database
        QTest::addColumn<int>("memoratUtilizator"); // the workstation's last year, any database
        QTest::addColumn<int>("asteptat");
        QTest::newRow("nothing remembered") << 0 << 0 << 2014;
        QTest::newRow("a year with positions") << 2011 << 0 << 2011;
        QTest::newRow("a year with a nomenclature only") << 2009 << 0 << 2009;
        QTest::newRow("the database's own year") << 2014 << 2011 << 2014;
        QTest::newRow("a year the database does not hold") << 2012 << 0 << 2014;
        QTest::newRow("negative") << -1 << 0 << 2014;
        QTest::newRow("9999") << 9999 << 0 << 2014;
        QTest::newRow("int limit") << 2147483647 << 0 << 2014;
        QTest::newRow("the workstation's year is not this database's") << 0 << 2011 << 2014;
    }
    void rememberedYear()
    {
        QFETCH(int, memorat);
        QFETCH(int, memoratUtilizator);
        QFETCH(int, asteptat);
        ProgramFolder folder;
        folder.AddConfigFiles();
        const QString db = NewDatabase(2014);
        glebar::test::BazeDeTest::Executa(
            db, {QStringLiteral("insert into DATE_DE_IDENTIFICARE (AN, ID_R) values (2011, 1)"),
                 QStringLiteral("insert into CFG_MATERIAL_CONSTR (AN, ID_MAT_CONSTR) values (2009, 1)")});
        folder.WriteGo2ForOne(db);
        if (memorat != 0)
            MemoreazaAnul(db, memorat);
        if (memoratUtilizator != 0) {
            TZubRegistryInstance<TMemGlebar> mem;
            mem.Anul = memoratUtilizator;
        }
        TDM dm;
        QCOMPARE(Start(dm, folder), -1);
        QCOMPARE(Mesaje, QStringList());
        QCOMPARE(dm.AnulDeLucru, asteptat);
        QCOMPARE(ValoareIntreaga(dm.Db, QStringLiteral("select AN from CONFIGURARE")), asteptat);
        QCOMPARE(AnulMemorat(db), asteptat);
    }

    // The years handed to the first year menu are those the database holds
    // once the start-up is done: a working year whose standard rows the
    // start-up has just written is among them.
    void yearsForTheFirstMenu()
    {
        ProgramFolder folder;
        folder.AddConfigFiles();
        const QString db = NewDatabase(2014);
        glebar::test::BazeDeTest::Executa(db, {QStringLiteral("update CONFIGURARE set AN = 2013")});
        folder.WriteGo2ForOne(db);
        MemoreazaAnul(db, 2012); // a year the database does not hold
        TDM dm;
        QCOMPARE(Start(dm, folder), -1);
        QCOMPARE(dm.AnulDeLucru, 2013);
        TransactionGuard garda(dm.Tr);
        const std::vector<int> acum = AniCuDate(dm.Tr);
        QVERIFY(std::find(acum.begin(), acum.end(), 2013) != acum.end());
        QCOMPARE(dm.AniLaPornire.value_or(acum), acum);
    }

    // Work in 2012 on one database does not carry over to another that holds
    // only 2014; each database reopens in its own last year.
    void yearIsRememberedPerDatabase()
    {
        const QString a = NewDatabase(2012);
        const QString b = NewDatabase(2014);
        glebar::test::BazeDeTest::Executa(
            b, {QStringLiteral("insert into DATE_DE_IDENTIFICARE (AN, ID_R) values (2014, 1)")});
        ProgramFolder folder;
        folder.AddConfigFiles();
        const auto porneste = [&](const QString &db) {
            folder.WriteGo2ForOne(db);
            auto dm = std::make_unique<TDM>();
            [&] { QCOMPARE(Start(*dm, folder), -1); }();
            return dm;
        };
        porneste(a);
        {
            auto dm = porneste(b);
            QCOMPARE(dm->AnulDeLucru, 2014);
            dm->SetCurrentYear(2013); // a new year of B, with its standard rows
        }
        QCOMPARE(porneste(a)->AnulDeLucru, 2012);
        {
            auto dm = porneste(b);
            QCOMPARE(dm->AnulDeLucru, 2013);
            std::vector<int> ani;
            for (const TAnInregistrat &an : AniInregistrati(dm->Tr, dm->AnulDeLucru))
                ani.push_back(an.An);
            QCOMPARE(ani, (std::vector<int>{2014, 2013}));
        }
        QCOMPARE(Mesaje, QStringList());
    }

    void identityWithNullTexts()
    {
        ProgramFolder folder;
        folder.AddConfigFiles();
        const QString db = NewDatabase(2011);
        glebar::test::BazeDeTest::Executa(
            db, {QStringLiteral("update CONFIGURARE set JUDET = 'CJ', LOCALITATE = null, SIRUTA = null")});
        folder.WriteGo2ForOne(db);
        TDM dm;
        dm.Siruta = QStringLiteral("kept");
        QCOMPARE(Start(dm, folder), -1);
        QCOMPARE(Mesaje, QStringList());
        QCOMPARE(dm.Judet, QStringLiteral("CJ"));
        QCOMPARE(dm.Localitate, QString());
        QCOMPARE(dm.Siruta, QStringLiteral("kept"));
        QVERIFY(dm.GrupezLocSub);
    }

    void localities()
    {
        ProgramFolder folder;
        folder.AddConfigFiles();
        const QString db = NewDatabase(2011);
        glebar::test::BazeDeTest::Executa(
            db, {QStringLiteral("insert into CFG_LOCALITATI (ID_LOCALITATE, DENUMIRE, RANG, COD_RAND, JUDET, "
                                "SIRUTA) values (1, 'Gilau', 0, 3, 'CJ', '55268')"),
                 QStringLiteral("insert into CFG_LOCALITATI (ID_LOCALITATE, DENUMIRE, RANG) values (2, "
                                "'Somesu Rece', 1)"),
                 QStringLiteral("insert into LOCURI (ID_LOC, ID_LOCALITATE, DENUMIRE) values (1, 1, 'La "
                                "Pod')"),
                 QStringLiteral("insert into LOCURI (ID_LOC, ID_LOCALITATE, DENUMIRE) values (2, 1, "
                                "'Dealul Mare')")});
        folder.WriteGo2ForOne(db);
        TDM dm;
        QCOMPARE(Start(dm, folder), -1);
        QCOMPARE(ListaLocalitati->Count(), 2);
        TLocalitate *a = ListaLocalitati->Localitate(0);
        TLocalitate *b = ListaLocalitati->Localitate(1);
        if (a->IdLocalitate != 1)
            std::swap(a, b);
        QCOMPARE(a->Denumire, QStringLiteral("Gilau"));
        QCOMPARE(a->CodRand, 3);
        QCOMPARE(a->Siruta, QStringLiteral("55268"));
        QCOMPARE(a->Locuri.Count(), 2);
        QCOMPARE(b->CodRand, 0);
        QCOMPARE(b->Judet, QString());
        QCOMPARE(b->Siruta, QString());
        QCOMPARE(b->Rang, 1);
        QCOMPARE(b->Locuri.Count(), 0);

        // Inside a caller's work the transaction stays active.
        dm.Tr.StartTransaction();
        TListaLocalitati lista;
        LoadLocalities(lista);
        QVERIFY(dm.Tr.InTransaction());
        QCOMPARE(lista.Count(), 2);
        dm.Tr.Rollback();
        // On its own it leaves none behind.
        LoadLocalities(lista);
        QVERIFY(!dm.Tr.InTransaction());
        QCOMPARE(lista.Count(), 2);
    }

    void configFileCheck_data()
    {
        QTest::addColumn<QByteArray>("txt");
        QTest::addColumn<QByteArray>("sig");
        QTest::addColumn<bool>("cuBin");
        QTest::addColumn<QString>("mesaj");
        const QString modificat =
            QStringLiteral("Fisierul TXT de configurare a fost modificat si nu pot actualiza "
                           "fisierul BIN pentru ca nu este build de depanare: ");
        QTest::newRow("txt equals sig")
            << QByteArray("a\r\nb\r\n") << QByteArray("a\nb") << true << QString();
        QTest::newRow("txt changed") << QByteArray("a\nc\n") << QByteArray("a\nb\n") << true << modificat;
        QTest::newRow("no sig, text") << QByteArray("a") << QByteArray() << true << modificat;
        QTest::newRow("no sig, empty text") << QByteArray("") << QByteArray() << true << QString();
        QTest::newRow("bin only") << QByteArray() << QByteArray() << true << QString();
        QTest::newRow("no bin") << QByteArray() << QByteArray() << false
                                << QStringLiteral("Fisierul de configurare ");
    }
    void configFileCheck()
    {
        QFETCH(QByteArray, txt);
        QFETCH(QByteArray, sig);
        QFETCH(bool, cuBin);
        QFETCH(QString, mesaj);
        ProgramFolder folder;
        const QString cale = folder.File(QStringLiteral("cfg_cap.txt"));
        if (!txt.isNull() || QByteArray(QTest::currentDataTag()).startsWith("no sig"))
            ScrieFisier(cale, txt);
        if (!sig.isEmpty())
            ScrieFisier(folder.File(QStringLiteral("cfg_cap.sig")), sig);
        if (cuBin)
            ScrieFisier(folder.File(QStringLiteral("cfg_cap.bin")), "x");
        TDM dm;
        try {
            dm.CheckConfigFile(cale);
            QVERIFY2(mesaj.isEmpty(), "expected a failure");
        } catch (const Exception &e) {
            QVERIFY2(!mesaj.isEmpty(), qPrintable(e.message()));
            QVERIFY2(e.message().startsWith(mesaj), qPrintable(e.message()));
            if (!cuBin)
                QCOMPARE(e.message(),
                         mesaj + folder.File(QStringLiteral("cfg_cap.bin")) + QStringLiteral(" nu exista!"));
        }
    }

    void modifiedConfigStopsTheRestOfStartUp()
    {
        ProgramFolder folder;
        folder.AddConfigFiles();
        ScrieFisier(folder.File(QStringLiteral("cfg_cap.txt")), "ab");
        ScrieFisier(folder.File(QStringLiteral("cfg_cap.sig")), "ac");
        const QString db = NewDatabase(2012);
        folder.WriteGo2ForOne(db);
        MemoreazaAnul(db, 2010);
        TDM dm;
        QCOMPARE(Start(dm, folder), CodIesirePornireEsuata);
        QCOMPARE(Mesaje.size(), 1);
        QVERIFY2(Mesaje.first().startsWith(
                     QStringLiteral("Un fisier de langa program lipseste sau este deteriorat.\n\n"
                                    "Fisierul TXT de configurare a fost modificat")),
                 qPrintable(Mesaje.first()));
        // the year was not settled and the login not reached
        QCOMPARE(ValoareIntreaga(dm.Db, QStringLiteral("select AN from CONFIGURARE")), 2012);
        QCOMPARE(logins_, 0);
    }

    // A failed step ends the run with one message that names what failed;
    // the login is never reached.
    void failedStepEndsTheRun_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("inceput");
        // what is wrong and what to check follow the first sentence, never a second one like it
        const QString conectare = QStringLiteral("Nu ma pot conecta la baza de date \"%1\".\n\n");
        QTest::newRow("missing file")
            << "missing"
            << conectare +
                   QStringLiteral("Fisierul registrului \"%1\" nu exista. Verificati calea din linia Db= "
                                  "a fisierului go2.ini de langa program (sau variabila GLEBAR_DATABASE, "
                                  "cand este data).\n\n");
        QTest::newRow("not a database") << "garbage" << conectare;
        QTest::newRow("server not answering")
            << "server"
            << conectare +
                   QStringLiteral("Pe calculatorul \"127.0.0.1\" nu raspunde niciun server Firebird la "
                                  "portul 1. Verificati ca serverul Firebird este pornit");
        QTest::newRow("no go2.ini") << "none"
                                    << QStringLiteral("Fisierul go2.ini lipseste de langa program (%1): nu "
                                                      "stiu ce baza de date sa deschid.");
        QTest::newRow("no configuration row")
            << "noconfig"
            << QStringLiteral("Baza de date \"%1\" nu poate fi folosita.\n\n"
                              "Tabela CONFIGURARE nu are nici o inregistrare.");
        // upgraded by a newer program: this one names both versions and writes nothing
        QTest::newRow("a register newer than the program")
            << "newer"
            << QStringLiteral(
                   "Baza de date \"%1\" nu poate fi folosita.\n\n"
                   "Structura registrului este la versiunea 900, iar acest program o cunoaste numai "
                   "pana la versiunea ");
        QTest::newRow("damaged chapter definitions")
            << "cfg_cap" << QStringLiteral("Fisierul %1 de langa program lipseste sau este deteriorat.\n\n");
        // One bit changed in the middle of the sealed body: before the digest
        // the changed block reached the database as the names of rows.
        QTest::newRow("one bit changed in the chapter definitions")
            << "cfg_cap_bit"
            << QStringLiteral("Fisierul %1 de langa program lipseste sau este deteriorat.\n\n"
                              "Fisierul %1 de langa program este deteriorat: continutul nu se potriveste");
    }
    void failedStepEndsTheRun()
    {
        QFETCH(QString, kind);
        QFETCH(QString, inceput);
        ProgramFolder folder;
        folder.AddConfigFiles();
        QString db;
        if (kind == QStringLiteral("missing")) {
            db = folder.File(QStringLiteral("nu-exista.fdb"));
        } else if (kind == QStringLiteral("garbage")) {
            db = folder.File(QStringLiteral("x.fdb"));
            ScrieFisier(db, QByteArray(20000, 'x'));
        } else if (kind == QStringLiteral("server")) {
            db = QStringLiteral("127.0.0.1/1:/date/registru.fdb");
        } else if (kind != QStringLiteral("none")) {
            db = NewDatabase(2012);
        }
        if (!db.isEmpty())
            folder.WriteGo2ForOne(db);
        QString numit = db;
        if (kind == QStringLiteral("none"))
            numit = folder.File(QStringLiteral("go2.ini"));
        if (kind == QStringLiteral("noconfig"))
            glebar::test::BazeDeTest::Executa(db, {QStringLiteral("delete from CONFIGURARE")});
        QStringList standard;
        if (kind == QStringLiteral("newer")) {
            glebar::test::BazeDeTest::Executa(db, {QStringLiteral("update CONFIG_DB set VERSIUNE = 900")});
            standard = RanduriStandard(db);
        }
        if (kind == QStringLiteral("cfg_cap")) {
            numit = folder.File(QStringLiteral("cfg_cap.bin"));
            ScrieFisier(numit, QByteArray(300, 'x'));
        }
        if (kind == QStringLiteral("cfg_cap_bit")) {
            numit = folder.File(QStringLiteral("cfg_cap.bin"));
            QFile sigilat(numit);
            QVERIFY(sigilat.open(QIODevice::ReadOnly));
            QByteArray continut = sigilat.readAll();
            sigilat.close();
            // The sealed text changes with every build: take the first byte from
            // the middle on that stays a letter or digit with the bit changed, so
            // that the digest, not the character check, finds the change.
            const auto literaSauCifra = [](char c) { return QChar::fromLatin1(c).isLetterOrNumber(); };
            qsizetype mijlocCorp = (continut.indexOf('\n') + continut.size()) / 2;
            while (mijlocCorp < continut.size() && !(literaSauCifra(continut[mijlocCorp]) &&
                                                     literaSauCifra(char(continut[mijlocCorp] ^ 0x02))))
                ++mijlocCorp;
            QVERIFY(mijlocCorp < continut.size());
            continut[mijlocCorp] = char(continut[mijlocCorp] ^ 0x02);
            ScrieFisier(numit, continut);
            standard = RanduriStandard(db);
        }
        TDM dm;
        QCOMPARE(Start(dm, folder), CodIesirePornireEsuata);
        if (kind == QStringLiteral("cfg_cap_bit") || kind == QStringLiteral("newer"))
            QCOMPARE(RanduriStandard(db), standard);
        QCOMPARE(Mesaje.size(), 1);
        QVERIFY2(Mesaje.first().startsWith(inceput.arg(numit)), qPrintable(Mesaje.first()));
        QVERIFY2(Mesaje.first().count(QStringLiteral("conecta")) <= 1 &&
                     !Mesaje.first().contains(QStringLiteral("Nu pot deschide")),
                 qPrintable(Mesaje.first()));
        QVERIFY(!Mesaje.first().contains(DbCredentials::Default().Password));
        QCOMPARE(logins_, 0);
        if (kind == QStringLiteral("garbage"))
            QCOMPARE(QFile(db).size(), qint64(20000));
    }

    // The program itself: a failed step shows its one message and the process
    // ends with the failure code instead of opening the main window (which,
    // modal, would keep an offscreen run waiting).
    void programEndsAtAFailedStep_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("inceput");
        QTest::newRow("bad database path")
            << "missing" << QStringLiteral("Nu ma pot conecta la baza de date \"%1\".\n\n");
        QTest::newRow("closed port") << "server"
                                     << QStringLiteral("Nu ma pot conecta la baza de date \"%1\".\n\n");
        QTest::newRow("damaged chapter definitions")
            << "cfg_cap" << QStringLiteral("Fisierul %1 de langa program lipseste sau este deteriorat.\n\n");
        QTest::newRow("damaged picture pack")
            << "imagini"
            << QStringLiteral("Fereastra de autentificare nu poate fi deschisa.\n\n"
                              "Fisierul de resurse externe %1 este deteriorat!");
    }
    void programEndsAtAFailedStep()
    {
        QFETCH(QString, kind);
        QFETCH(QString, inceput);
        ProgramFolder folder;
        folder.AddConfigFiles();
        folder.AddProgram();
        QString db = NewDatabase(2012);
        QString numit;
        if (kind == QStringLiteral("missing"))
            numit = db = folder.File(QStringLiteral("nu-exista.fdb"));
        else if (kind == QStringLiteral("server"))
            numit = db = QStringLiteral("127.0.0.1/1:/date/registru.fdb");
        else if (kind == QStringLiteral("cfg_cap"))
            numit = folder.File(QStringLiteral("cfg_cap.bin"));
        else
            numit = folder.File(QStringLiteral("imagini.re"));
        if (kind == QStringLiteral("cfg_cap") || kind == QStringLiteral("imagini"))
            ScrieFisier(numit, QByteArray(300, 'x'));
        folder.WriteGo2ForOne(db);

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("GLEBAR_SETTINGS_FILE"), Registry::SettingsFile());
        p.setProcessEnvironment(env);
        p.start(folder.File(QStringLiteral("glebar")), QStringList());
        QVERIFY(p.waitForStarted());
        // Without a screen the message only reaches the error output.
        QVERIFY(p.waitForFinished(60000));
        const QByteArray erori = p.readAllStandardError();
        const QByteArray marcaj("Eroare: ");
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), CodIesirePornireEsuata);
        QCOMPARE(erori.count(marcaj), 1);
        const QString mesaj = QString::fromLocal8Bit(erori.mid(erori.indexOf(marcaj) + marcaj.size()));
        QVERIFY2(mesaj.startsWith(inceput.arg(numit)), qPrintable(mesaj));
    }

    // A logout or shutdown sends SIGTERM: the program ends within seconds at
    // its login window (offscreen) and while a start-up message is shown (on
    // a display of the test's own, where the message box really waits).
    void programEndsOnSigterm_data()
    {
        QTest::addColumn<QString>("state");
        QTest::newRow("login window") << "login";
        QTest::newRow("start-up message") << "message";
    }
    void programEndsOnSigterm()
    {
        QFETCH(QString, state);
        ProgramFolder folder;
        folder.AddConfigFiles();
        folder.AddProgram();
        folder.WriteGo2ForOne(NewDatabase(2012));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("GLEBAR_SETTINGS_FILE"), Registry::SettingsFile());
        QProcess ecran;
        const auto inchideEcranul = qScopeGuard([&ecran] {
            ecran.kill();
            ecran.waitForFinished();
        });
        if (state == QStringLiteral("login")) {
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        } else {
            // the message of a damaged file beside the program, the database open
            ScrieFisier(folder.File(QStringLiteral("cfg_cap.bin")), QByteArray(300, 'x'));
            const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
            if (xvfb.isEmpty())
                QSKIP("Xvfb is missing");
            ecran.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
            ecran.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                               QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                               QStringLiteral("1024x768x24")});
            QVERIFY(ecran.waitForStarted());
            QByteArray numar;
            while (!numar.contains('\n') && ecran.waitForReadyRead(20000))
                numar += ecran.readAllStandardOutput();
            bool numeric = false;
            numar.trimmed().toInt(&numeric);
            QVERIFY2(numeric, numar.constData());
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            env.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + QString::fromLatin1(numar.trimmed()));
        }
        QProcess p;
        p.setProcessEnvironment(env);
        p.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        p.start(folder.File(QStringLiteral("glebar")), QStringList());
        QVERIFY(p.waitForStarted());
        // The year is remembered (the settings file written) shortly before
        // the login window; the message reaches the error output right before
        // its box.
        QDeadlineTimer termen(60000);
        QByteArray erori;
        for (;;) {
            QVERIFY2(p.state() == QProcess::Running && !termen.hasExpired(), erori.constData());
            p.waitForReadyRead(100);
            erori += p.readAllStandardError();
            if (state == QStringLiteral("login") ? QFileInfo::exists(Registry::SettingsFile())
                                                 : erori.contains("Eroare: "))
                break;
        }
        QTest::qWait(1500);
        QVERIFY(p.state() == QProcess::Running);
        QElapsedTimer ceas;
        ceas.start();
        ::kill(pid_t(p.processId()), SIGTERM);
        const bool incheiat = p.waitForFinished(5000);
        const qint64 durata = ceas.elapsed();
        if (!incheiat) {
            p.kill();
            p.waitForFinished();
        }
        QVERIFY2(incheiat, qPrintable(QStringLiteral("still running after %1 ms").arg(durata)));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 128 + SIGTERM);
    }

    void loginLeftWithoutOk()
    {
        ProgramFolder folder;
        folder.AddConfigFiles();
        folder.WriteGo2ForOne(NewDatabase(2012));
        TDM dm;
        QCOMPARE(Start(dm, folder, {}, false), 0);
        QCOMPARE(logins_, 1);
        QCOMPARE(Mesaje, QStringList());
    }

    void go2IniParsing()
    {
        const IniFile ini =
            IniFile::FromData("[Entry]\nNr=3\nNumePC=SRV\n"
                              "[0]\nNr=2\n[0_0]\nDb=D:\\A.FDB\n[0_1]\nDb=\nDenumire=Gol\n"
                              "[1]\nDenumire=Fara baze\nNr=0\n"
                              "[2]\nDenumire=Arhiva\nNr=1\n[2_0]\nDb=/date/b.fdb\nDenumire=B 2010\n");
        TListaCategoriiMeniu lista;
        lista.Incarca(ini);
        QCOMPARE(lista.NumePC, QStringLiteral("SRV"));
        QCOMPARE(lista.Count(), 3);
        QCOMPARE(lista.Categorie(0)->Denumire, QStringLiteral("Fara nume"));
        QCOMPARE(lista.Categorie(0)->Inregistrari.Count(), 1);
        QCOMPARE(lista.Categorie(0)->Inregistrari.Inregistrare(0)->Denumire, QStringLiteral("D:\\A.FDB"));
        QCOMPARE(lista.Categorie(1)->Inregistrari.Count(), 0);
        QCOMPARE(lista.Categorie(2)->Inregistrari.Inregistrare(0)->Denumire, QStringLiteral("B 2010"));
        QCOMPARE(int(lista.Toate().size()), 2);
    }

    void networkConnectionString_data()
    {
        QTest::addColumn<QString>("db");
        QTest::addColumn<QString>("conexiune");
        QTest::newRow("drive letter")
            << QStringLiteral("D:\\Date\\X.FDB") << QStringLiteral("SRV:/Date/X.FDB");
        QTest::newRow("double separators")
            << QStringLiteral("D:\\\\Date//X.FDB") << QStringLiteral("SRV:/Date/X.FDB");
        QTest::newRow("server path") << QStringLiteral("/var/lib/glebar/r.fdb")
                                     << QStringLiteral("SRV:/var/lib/glebar/r.fdb");
    }
    void networkConnectionString()
    {
        QFETCH(QString, db);
        QFETCH(QString, conexiune);
        QCOMPARE(ConexiuneRetea(QStringLiteral("SRV"), db), conexiune);
        QVERIFY(PornitDinRetea(QStringLiteral("\\\\SRV\\Glebar\\glebar.exe")));
        QVERIFY(!PornitDinRetea(QStringLiteral("/opt/glebar/glebar")));
    }

    void choiceWindow()
    {
        ProgramFolder folder;
        folder.AddConfigFiles();
        const QString db1 = NewDatabase(2011);
        const QString db2 = NewDatabase(2012);
        folder.WriteGo2(
            QStringLiteral("[Entry]\nNr=3\n[0]\nDenumire=Primaria\nNr=1\n[0_0]\nDb=%1\nDenumire=Anul 2011\n"
                           "[1]\nDenumire=Goala\nNr=0\n"
                           "[2]\nDenumire=Arhiva\nNr=1\n[2_0]\nDb=%2\nDenumire=Anul 2012\n")
                .arg(db1, db2));
        ScrieFisier(folder.File(QStringLiteral("installinfo.ini")), "[Info]\nan=2013\n");

        // Declined: exit code 1, no message.
        {
            TDM dm;
            int tabs = 0;
            QCOMPARE(Start(dm, folder,
                           [&](TSelectieMeniuV2 &w) {
                               tabs = w.PC()->count();
                               return int(QDialog::Rejected);
                           }),
                     1);
            QCOMPARE(tabs, 2); // the category without databases gets no tab
            QCOMPARE(Mesaje, QStringList());
        }
        // The second database chosen: remembered.
        {
            TDM dm;
            QCOMPARE(Start(dm, folder,
                           [](TSelectieMeniuV2 &w) {
                               w.Butoane().at(1)->click();
                               return w.result();
                           }),
                     -1);
            QCOMPARE(dm.Db.DatabaseName(), db2);
            QCOMPARE(dm.AnulDeLucru, 2012);
        }
        // Next time the window opens on the second tab.
        {
            TDM dm;
            int tab = -1;
            QCOMPARE(Start(dm, folder,
                           [&](TSelectieMeniuV2 &w) {
                               tab = w.PC()->currentIndex();
                               return int(QDialog::Rejected);
                           }),
                     1);
            QCOMPARE(tab, 1);
        }
        // Started from a local folder, the published list is empty.
        Registry reg;
        QVERIFY(reg.OpenKey(TListaInfoLocatii::CheieAn(2013), false));
        QCOMPARE(reg.ReadInteger(QStringLiteral("Count")), 0);
    }

    void networkStartPublishesEveryDatabase()
    {
        TListaCategoriiMeniu lista;
        lista.Incarca(
            IniFile::FromData("[Entry]\nNr=1\nNumePC=SRV\n[0]\nDenumire=P\nNr=2\n[0_0]\nDb=D:\\A.FDB\n"
                              "Denumire=A\n[0_1]\nDb=D:\\B.FDB\nDenumire=B\n"));
        TListaInfoLocatii publicate;
        for (TInregistrareMeniu *e : lista.Toate())
            publicate.Adauga(QStringLiteral("P - ") + e->Denumire, lista.NumePC + QLatin1Char(':') + e->Db);
        publicate.ScrieInRegistru(2014);
        Registry reg;
        QVERIFY(reg.OpenKey(TListaInfoLocatii::CheieAn(2014), false));
        QCOMPARE(reg.ReadInteger(QStringLiteral("Count")), 2);
        QCOMPARE(reg.ReadString(QStringLiteral("nume1")), QStringLiteral("P - B"));
        QCOMPARE(reg.ReadString(QStringLiteral("fdb1")), QStringLiteral("SRV:D:\\B.FDB"));
    }

    void reportTemplatePath()
    {
        TDM dm;
        dm.DirectorProgram = QStringLiteral("/opt/glebar");
        QCOMPARE(dm.ReportTemplatePath(QStringLiteral("Paduri")),
                 QStringLiteral("/opt/glebar/Rapoarte/Paduri_rp.bin"));
    }

    // Two workstations on one server; the other one holds the town hall's
    // row when this one starts. A start-up in the stored year writes nothing,
    // so it neither waits nor is refused and the row stays as the other left
    // it; one in another year waits, the other workstation commits its own
    // year meanwhile, and the start-up reads the row again and stores its
    // year. The program goes on in every case.
    void startUpBesideAStartUp_data()
    {
        QTest::addColumn<QString>("altPost"); // the other workstation's statement on the row
        QTest::addColumn<bool>("comite");     // the other commits while this one starts
        QTest::addColumn<int>("memorat");     // this workstation's year, 0 for none
        QTest::addColumn<int>("an");          // the working year and CONFIGURARE.AN afterwards
        QTest::addColumn<bool>("scris");      // this start-up wrote the row
        QTest::newRow("same year, a certificate's lock held")
            << "select AN from CONFIGURARE with lock" << false << 0 << 2012 << false;
        QTest::newRow("same year, another start-up in it")
            << "update CONFIGURARE set AN = 2012" << true << 2012 << 2012 << false;
        QTest::newRow("another year, another start-up in its own")
            << "update CONFIGURARE set AN = 2013" << true << 2011 << 2011 << true;
    }
    void startUpBesideAStartUp()
    {
        QFETCH(QString, altPost);
        QFETCH(bool, comite);
        QFETCH(int, memorat);
        QFETCH(int, an);
        QFETCH(bool, scris);
        const QString conexiune = BazaPeServer(2012);
        glebar::test::BazeDeTest::Executa(
            conexiune, {QStringLiteral("insert into DATE_DE_IDENTIFICARE (AN, ID_R) values (2011, 1)")});
        if (memorat)
            MemoreazaAnul(conexiune, memorat);
        ProgramFolder folder;
        folder.AddConfigFiles();
        folder.WriteGo2ForOne(conexiune);

        Database post2;
        DeschideAltPost(post2, conexiune);
        const QString versiune = QStringLiteral("select RDB$RECORD_VERSION from CONFIGURARE");
        const int inainte = ValoareIntreaga(post2, versiune);
        Transaction tr2(post2);
        tr2.StartTransaction();
        Query q(tr2);
        q.SetSQL(altPost);
        if (altPost.startsWith(QLatin1String("select")))
            q.Open();
        else
            q.ExecQuery();
        q.Close();
        q.SetSQL(QStringLiteral("select CURRENT_TRANSACTION from RDB$DATABASE"));
        q.Open();
        const int tranzactiaAltuia = q.Fields(0).AsInteger();
        q.Close();
        std::thread altPostComite;
        if (comite)
            altPostComite = std::thread([&tr2] {
                QThread::msleep(300);
                tr2.Commit();
            });

        TDM dm;
        const int cod = Start(dm, folder);
        if (altPostComite.joinable())
            altPostComite.join();
        if (tr2.InTransaction())
            tr2.Rollback();
        QCOMPARE(cod, -1);
        QCOMPARE(Mesaje, QStringList());
        QCOMPARE(dm.AnulDeLucru, an);
        QCOMPARE(ValoareIntreaga(post2, QStringLiteral("select AN from CONFIGURARE")), an);
        const int lasata = comite ? tranzactiaAltuia : inainte;
        QCOMPARE(ValoareIntreaga(post2, versiune) != lasata, scris);
    }

    // A register the administrator set read-only, after it was used, opens
    // for reading and printing: a start-up in its stored year writes nothing.
    void readOnlyRegisterOpens()
    {
        const QString db = NewDatabase(2012);
        ProgramFolder folder;
        folder.AddConfigFiles();
        folder.WriteGo2ForOne(db);
        for (int pornire = 1; pornire <= 2; ++pornire) {
            if (pornire == 2) {
                QProcess gfix;
                gfix.start(QStringLiteral("gfix"),
                           {QStringLiteral("-mode"), QStringLiteral("read_only"), db});
                QVERIFY(gfix.waitForFinished(30000));
                QCOMPARE(gfix.exitCode(), 0);
            }
            TDM dm;
            const int cod = Start(dm, folder);
            QVERIFY2(Mesaje.isEmpty(), qPrintable(Mesaje.join(QLatin1Char('\n'))));
            QCOMPARE(cod, -1);
            QCOMPARE(dm.AnulDeLucru, 2012);
            QCOMPARE(logins_, pornire);
        }
    }

    // Workstations starting together on one register, each held after its
    // first read until the other has read too: every standard row is written
    // once, as the program's file has it, and neither start-up raises. The
    // figures are the file's: 282 rows in 2012, 18 land categories, 72 animal
    // rows, 22 machinery rows.
    void standardRowsOnceBesideAnotherStartUp_data()
    {
        QTest::addColumn<QStringList>("schimbari"); // made after a first start-up; none: a new register
        QTest::addColumn<bool>("doarCitire");       // then set read-only
        QTest::addColumn<QString>("denumire02");    // land category 02 afterwards
        QTest::addColumn<QString>("formula18");     // land category 18 afterwards
        const QString pasuni = QStringLiteral("P\u0103\u015Funi naturale");
        QTest::newRow("a new register") << QStringList() << false << pasuni << QStringLiteral("10+17");
        QTest::newRow("a standard row renamed")
            << QStringList{QStringLiteral(
                   "update CFG_CATEG_TEREN set DENUMIRE = 'Pasuni' where COD_RAND = '02'")}
            << false << pasuni << QStringLiteral("10+17");
        QTest::newRow("a row's formula changed")
            << QStringList{QStringLiteral("update CFG_CATEG_TEREN set FORMULA = '10' where COD_RAND = '18'")}
            << false << pasuni << QStringLiteral("10+17");
        // nothing is written there: the renamed row stays as the register holds it
        QTest::newRow("a read-only register with a row renamed")
            << QStringList{QStringLiteral(
                   "update CFG_CATEG_TEREN set DENUMIRE = 'Pasuni' where COD_RAND = '02'")}
            << true << QStringLiteral("Pasuni") << QStringLiteral("10+17");
    }
    void standardRowsOnceBesideAnotherStartUp()
    {
        QFETCH(QStringList, schimbari);
        QFETCH(bool, doarCitire);
        QFETCH(QString, denumire02);
        QFETCH(QString, formula18);
        const QString conexiune = BazaPeServer(2012);
        const auto sincronizare = [&conexiune](TDM &dm) {
            dm.DirectorProgram = glebar::test::binDir();
            dm.Db.SetDatabaseName(conexiune);
            dm.Db.Open();
            dm.AnulDeLucru = 2012;
        };
        if (!schimbari.isEmpty()) {
            {
                TDM dm;
                sincronizare(dm);
                dm.SyncStandardChapterRows();
            }
            glebar::test::BazeDeTest::Executa(conexiune, schimbari);
        }
        if (doarCitire) {
            const DbCredentials cont = DbCredentials::Default();
            QProcess gfix;
            gfix.start(QStringLiteral("gfix"),
                       QStringList{QStringLiteral("-mode"), QStringLiteral("read_only"),
                                   QStringLiteral("-user"), cont.UserName, QStringLiteral("-password"),
                                   cont.Password, conexiune});
            QVERIFY(gfix.waitForFinished(30000));
            QVERIFY2(gfix.exitCode() == 0, gfix.readAllStandardError().constData());
        }

        TDM posturi[2];
        DouaPorniri porniri;
        for (int post = 0; post < 2; ++post) {
            sincronizare(posturi[post]);
            posturi[post].Asteapta = porniri.Asteptare(post);
        }
        porniri.Ruleaza(doarCitire ? QString() : conexiune,
                        [&posturi](int post) { posturi[post].SyncStandardChapterRows(); });

        for (int post = 0; post < 2; ++post) {
            QCOMPARE(porniri.erori[post], QString());
            QVERIFY(!posturi[post].Tr.InTransaction());
            // each waited behind the lock and said for what; nobody waits on a read-only register
            const QStringList motive =
                doarCitire ? QStringList() : QStringList{MotivAsteptareRanduriStandard(), QString()};
            QCOMPARE(porniri.motive[post], motive);
        }
        Database db;
        DeschideAltPost(db, conexiune);
        int randuri = 0;
        for (const TNomenclatorCapitol &n : NomenclatoareCapitole) {
            const QString tabela = QLatin1String(n.Tabela);
            const int toate = ValoareIntreaga(
                db, QStringLiteral("select count(*) from %1 where AN = 2012 and STANDARD = 'D'").arg(tabela));
            const int coduri = ValoareIntreaga(
                db,
                QStringLiteral("select count(distinct COD_RAND) from %1 where AN = 2012 and STANDARD = 'D'")
                    .arg(tabela));
            QVERIFY2(toate == coduri, qPrintable(tabela));
            randuri += toate;
        }
        QCOMPARE(randuri, 282);
        QCOMPARE(ValoareIntreaga(db, QStringLiteral("select count(*) from CFG_CATEG_TEREN")), 18);
        QCOMPARE(ValoareIntreaga(db, QStringLiteral("select count(*) from CFG_ANIMALE_DOMESTICE")), 72);
        QCOMPARE(ValoareIntreaga(db, QStringLiteral("select count(*) from CFG_UTILAJE")), 22);
        QCOMPARE(glebar::test::RanduriSelect(
                     db, QStringLiteral("select DENUMIRE from CFG_CATEG_TEREN where COD_RAND = '02'")),
                 QStringList{denumire02});
        QCOMPARE(glebar::test::RanduriSelect(
                     db, QStringLiteral("select FORMULA from CFG_CATEG_TEREN where COD_RAND = '18'")),
                 QStringList{formula18});
    }

    // A register some steps behind, upgraded by two workstations starting
    // together, both having read its version: each step runs once (run twice,
    // the rows step 354 copies would be refused as stored already), both open
    // and the version ends past the last step.
    void upgradeBesideAnotherStartUp_data()
    {
        QTest::addColumn<int>("versiune");
        QTest::addColumn<QStringList>("inainte"); // the work of the steps from there on undone
        QTest::newRow("one version behind") << NumarPasiActualizare << QStringList();
        QTest::newRow("a table to make and fill")
            << 353
            << QStringList{QStringLiteral("drop table DOCUMENTE_NUMERE_DATE"),
                           QStringLiteral("insert into DOCUMENTE_NUMERE (AN, TIP_DOCUMENT, NR_MAXIM) values "
                                          "(2012, 'Componenta', 3)")};
    }
    void upgradeBesideAnotherStartUp()
    {
        QFETCH(int, versiune);
        QFETCH(QStringList, inainte);
        const QString conexiune = BazaPeServer(2012);
        glebar::test::BazeDeTest::Executa(
            conexiune, QStringList(inainte)
                           << QStringLiteral("update CONFIG_DB set VERSIUNE = %1").arg(versiune));

        Database posturi[2];
        DouaPorniri porniri;
        RezultatActualizare rezultate[2];
        for (Database &post : posturi)
            DeschideAltPost(post, conexiune);
        porniri.Ruleaza(conexiune, [&](int post) {
            Transaction tr(posturi[post]);
            Query q(tr);
            rezultate[post] = UpgradeSchema(tr, q, porniri.Asteptare(post));
        });
        for (int post = 0; post < 2; ++post) {
            QCOMPARE(porniri.erori[post], QString());
            QVERIFY2(rezultate[post].Reusit, qPrintable(rezultate[post].Mesaj));
            QVERIFY(posturi[post].Connected());
            QCOMPARE(porniri.motive[post].value(0), MotivAsteptareActualizare());
        }
        QCOMPARE(ValoareIntreaga(posturi[0], QStringLiteral("select VERSIUNE from CONFIG_DB")),
                 NumarPasiActualizare + 1);
        QCOMPARE(glebar::test::RanduriSelect(
                     posturi[0], QStringLiteral("select AN || ' ' || TIP_DOCUMENT || ' ' || NR from "
                                                "DOCUMENTE_NUMERE_DATE")),
                 inainte.isEmpty() ? QStringList() : QStringList{QStringLiteral("2012 Componenta 3")});
    }

    // A start-up whose standard rows meet a row another workstation is saving
    // (a land category held, not the start-up lock): the wait window stays
    // up, the same one, for the whole wait, saying that rows are being
    // changed elsewhere. "Renunt" ends the program (exit 0) with nothing
    // written and no year remembered; when the other workstation saves
    // instead, the start-up writes the row as the file has it and goes on.
    void startUpBehindAHeldStandardRow_data()
    {
        QTest::addColumn<bool>("renunta");
        QTest::addColumn<int>("cod");
        QTest::addColumn<QString>("denumire02"); // land category 02 afterwards
        QTest::newRow("Renunt") << true << 0 << "Pasuni";
        QTest::newRow("the other workstation saves") << false << -1 << "P\u0103\u015Funi naturale";
    }
    void startUpBehindAHeldStandardRow()
    {
        QFETCH(bool, renunta);
        QFETCH(int, cod);
        QFETCH(QString, denumire02);
        const QString conexiune = BazaPeServer(2012);
        {
            // the standard rows of a first start-up, one renamed since: the next start-up writes it again
            TDM dm;
            dm.DirectorProgram = glebar::test::binDir();
            dm.Db.SetDatabaseName(conexiune);
            dm.Db.Open();
            dm.AnulDeLucru = 2012;
            dm.SyncStandardChapterRows();
        }
        const QString randul02 = QStringLiteral("where AN = 2012 and COD_RAND = '02'");
        glebar::test::BazeDeTest::Executa(
            conexiune, {QStringLiteral("update CFG_CATEG_TEREN set DENUMIRE = 'Pasuni' ") + randul02});
        ProgramFolder folder;
        folder.AddConfigFiles();
        folder.WriteGo2ForOne(conexiune);

        Database post2;
        DeschideAltPost(post2, conexiune);
        Transaction salvare(post2);
        salvare.StartTransaction();
        {
            Query q(salvare);
            q.SetSQL(QStringLiteral("update CFG_CATEG_TEREN set DENUMIRE = 'Pasuni' ") + randul02);
            q.ExecQuery();
        }

        QStringList motive; // each call's reason as the window shows it; "" for the end
        QPointer<TFormaAsteptarePornire> prima;
        bool aceeasi = true; // one window for the whole wait
        TDM dm;
        dm.Asteapta = [&](const QString &motiv) {
            ArataAsteptarePornire(motiv);
            TFormaAsteptarePornire *forma = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *f = qobject_cast<TFormaAsteptarePornire *>(w); f && f->isVisible())
                    forma = f;
            if (motiv.isEmpty()) {
                motive << (forma ? QStringLiteral("window left up") : QString());
                return;
            }
            motive << (forma ? forma->LbMotiv->text() : QStringLiteral("no window"));
            if (!prima)
                prima = forma;
            aceeasi = aceeasi && prima == forma;
            if (motive.size() == 3) {
                if (renunta)
                    forma->BtnRenunt->click();
                else
                    salvare.Commit();
            }
        };
        QCOMPARE(Start(dm, folder), cod);
        if (salvare.InTransaction())
            salvare.Rollback();
        QCOMPARE(Mesaje, QStringList());
        const QString motiv = QStringLiteral(
            "Alt calculator modifica chiar acum randuri ale registrului pe care trebuie sa le scrie si acest "
            "calculator. Astept sa le salveze; programul continua singur.");
        QCOMPARE(motive, QStringList(3, motiv) << QString());
        QVERIFY(aceeasi);
        QCOMPARE(glebar::test::RanduriSelect(post2, QStringLiteral("select DENUMIRE from CFG_CATEG_TEREN ") +
                                                        randul02),
                 QStringList{denumire02});
        QCOMPARE(AnulMemorat(conexiune), renunta ? 0 : 2012);
        QCOMPARE(logins_, renunta ? 0 : 1);
    }

    void startUpThroughAServer()
    {
        const QString conexiune = BazaPeServer(2013);
        ProgramFolder folder;
        folder.AddConfigFiles();
        folder.WriteGo2ForOne(conexiune);
        TDM dm;
        QCOMPARE(Start(dm, folder), -1);
        QCOMPARE(Mesaje, QStringList());
        QVERIFY(dm.Db.Connected());
        QCOMPARE(dm.AnulDeLucru, 2013);
        QCOMPARE(AnulMemorat(conexiune), 2013);
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
