// The faults a clerk meets in the database layer: the server's errors worded
// by their codes, a register that does not open through a server, two copies of the program on one database
// file, a file held exclusively by another engine, and a disk that fills up.
//
// The executable also serves as the second process of these tests:
//   --second-copy <database> <id>  opens the database, adds the row and prints the row count;
//   --disk-full <folder> <locks> <engine>
//                                  mounts a small tmpfs on the folder (inside `unshare -rm`)
//                                  and writes into a database there until the disk is full,
//                                  through the embedded engine or a private server.

#include "devsupport/FirebirdFixtures.h"
#include "platform/database/Query.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <ibase.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <sys/mount.h>

using namespace glebar;
using glebar::test::messageOf;
using glebar::test::PrivateFirebirdServer;
using glebar::test::TempDatabase;

Q_DECLARE_METATYPE(DbErrorKind)

namespace {

// The environment of a process started afresh: no engine settings inherited
// from this one, which has prepared its own.
QProcessEnvironment freshEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("FIREBIRD"));
    environment.remove(QStringLiteral("FIREBIRD_LOCK"));
    return environment;
}

QString rowCount(Database &db)
{
    Transaction tr(db);
    TransactionGuard guard(tr);
    Query q(tr);
    q.SetSQL(QStringLiteral("select count(*) from T"));
    q.ExecQuery();
    return q.Fields(0).AsString();
}

int secondCopy(const QString &path, int id)
{
    try {
        Database db;
        db.SetDatabaseName(path);
        db.Open();
        Transaction tr(db);
        TransactionGuard guard(tr);
        Query q(tr);
        q.SetSQL(QStringLiteral("insert into T (ID) values (:ID)"));
        q.ParamByName("ID").SetAsInteger(id);
        q.ExecQuery();
        guard.Commit();
        std::printf("%s\n", qPrintable(rowCount(db)));
        return 0;
    } catch (const Exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
}

// Writes rows of text that does not compress, one transaction each, until
// the server refuses; prints the error's kind, whether the failed
// transaction is still open, and the message. The server, when asked for,
// starts inside the mount namespace and so writes to the small disk.
int fillDisk(const QString &folder, const QString &locks, const QString &engine)
{
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=3m") != 0)
        return glebar::test::CodFaraMontare;
    qputenv("FIREBIRD_LOCK", QFile::encodeName(locks));
    try {
        QString path = folder + QStringLiteral("/full.fdb");
        PrivateFirebirdServer server;
        if (engine == QLatin1String("server")) {
            QString error;
            if (!server.Start(&error)) {
                std::fprintf(stderr, "%s\n", qPrintable(error));
                return 2;
            }
            path = server.ConnectionString(path);
        }
        Database::CreateDatabase(path);
        Database db;
        db.SetDatabaseName(path);
        db.Open();
        db.ExecuteImmediate(QStringLiteral("create table T (ID integer, S varchar(8000))"));
        Transaction tr(db);
        Query q(tr);
        q.SetSQL(QStringLiteral("insert into T (ID, S) values (:ID, :S)"));
        QString text(8000, QLatin1Char(' '));
        for (int id = 1; id <= 1000; ++id) {
            for (QChar &c : text)
                c = QLatin1Char(char('a' + QRandomGenerator::global()->bounded(26)));
            try {
                TransactionGuard guard(tr);
                q.ParamByName("ID").SetAsInteger(id);
                q.ParamByName("S").SetAsString(text);
                q.ExecQuery();
                guard.Commit();
            } catch (const EDatabaseError &e) {
                std::printf("%d\n%d\n%s\n", int(e.Kind()), int(tr.InTransaction()), qPrintable(e.message()));
                return 0;
            }
        }
        std::fprintf(stderr, "the disk never filled\n");
    } catch (const Exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return 2;
}

} // namespace

class TestDatabaseFaults : public QObject
{
    Q_OBJECT

private slots:
    // Errors are told apart by the codes of the status vector; the clerk reads
    // the Romanian explanation and the administrator the server's text after it.
    // Faults of a typed value (transliteration, truncation) keep the server's text.
    void wordedByErrorCode_data()
    {
        QTest::addColumn<QList<qlonglong>>("codes");
        QTest::addColumn<int>("osError");
        QTest::addColumn<DbErrorKind>("kind");
        QTest::addColumn<QString>("serverText");

        using L = QList<qlonglong>;
        QTest::newRow("row locked by another save")
            << L{isc_deadlock, isc_update_conflict, isc_concurrent_transaction} << 0
            << DbErrorKind::LockConflict << "update conflicts with concurrent update";
        QTest::newRow("no wait") << L{isc_lock_conflict} << 0 << DbErrorKind::LockConflict << "lock conflict";
        QTest::newRow("lock time-out") << L{isc_lock_timeout} << 0 << DbErrorKind::LockConflict << "time-out";
        QTest::newRow("read from the server")
            << L{isc_network_error, isc_net_read_err} << 0 << DbErrorKind::ConnectionLost << "reading data";
        QTest::newRow("write to the server")
            << L{isc_net_write_err} << 0 << DbErrorKind::ConnectionLost << "";
        QTest::newRow("connection lost")
            << L{isc_lost_db_connection} << 0 << DbErrorKind::ConnectionLost << "";
        QTest::newRow("connection shut down")
            << L{isc_att_shutdown} << 0 << DbErrorKind::ConnectionLost << "";
        QTest::newRow("file held by another engine")
            << L{isc_io_error, isc_already_opened} << 0 << DbErrorKind::DatabaseInUse << "already opened";
        QTest::newRow("disk full") << L{isc_io_error, isc_io_write_err} << ENOSPC << DbErrorKind::DiskFull
                                   << "No space left on device";
        QTest::newRow("quota exceeded")
            << L{isc_io_error, isc_io_write_err} << EDQUOT << DbErrorKind::DiskFull << "quota";
        QTest::newRow("bad sector") << L{isc_io_error, isc_io_read_err} << EIO << DbErrorKind::FileError
                                    << "Input/output error";
        QTest::newRow("transliteration")
            << L{isc_arith_except, isc_transliteration_failed} << 0 << DbErrorKind::Other << "transliterate";
        QTest::newRow("truncation") << L{isc_arith_except, isc_string_truncation} << 0 << DbErrorKind::Other
                                    << "string truncation";
        QTest::newRow("duplicate key") << L{isc_unique_key_violation} << 0 << DbErrorKind::DuplicateKey << "";
        QTest::newRow("missing target") << L{isc_foreign_key, isc_foreign_key_target_doesnt_exist} << 0
                                        << DbErrorKind::MissingTarget << "";
        QTest::newRow("target in use")
            << L{isc_foreign_key, isc_foreign_key_references_present} << 0 << DbErrorKind::TargetInUse << "";
        QTest::newRow("shut down by the administrator")
            << L{isc_shutdown} << 0 << DbErrorKind::Shutdown << "shutdown";
        QTest::newRow("no rights on a table")
            << L{isc_no_priv} << 0 << DbErrorKind::NoPermission << "permission";
        QTest::newRow("read-only register")
            << L{isc_read_only_database} << 0 << DbErrorKind::ReadOnly << "read-only";
    }

    void wordedByErrorCode()
    {
        QFETCH(QList<qlonglong>, codes);
        QFETCH(int, osError);
        QFETCH(DbErrorKind, kind);
        QFETCH(QString, serverText);

        // A status vector as the server sends it: the I/O error names the
        // operation and the file, the conflict the other transaction.
        std::vector<intptr_t> vector;
        for (qlonglong code : codes) {
            vector.insert(vector.end(), {isc_arg_gds, intptr_t(code)});
            if (code == isc_io_error)
                vector.insert(vector.end(), {isc_arg_string, intptr_t("write"), isc_arg_string,
                                             intptr_t("/data/AGRO.FDB")});
            if (code == isc_concurrent_transaction)
                vector.insert(vector.end(), {isc_arg_number, 42});
            if (code == isc_shutdown)
                vector.insert(vector.end(), {isc_arg_string, intptr_t("/data/AGRO.FDB")});
            if (code == isc_no_priv)
                vector.insert(vector.end(), {isc_arg_string, intptr_t("SELECT"), isc_arg_string,
                                             intptr_t("TABLE"), isc_arg_string, intptr_t("CONFIG_DB")});
        }
        if (osError)
            vector.insert(vector.end(), {isc_arg_unix, osError});
        vector.push_back(isc_arg_end);
        FbStatus status;
        (&status)->setErrors(vector.data());
        const EDatabaseError error = status.Error();

        QCOMPARE(error.Kind(), kind);
        QCOMPARE(error.OsError(), osError);
        QVERIFY2(error.ServerMessage().contains(serverText), qPrintable(error.ServerMessage()));
        if (kind == DbErrorKind::Other) {
            QCOMPARE(error.message(), error.ServerMessage());
        } else if (kind == DbErrorKind::DuplicateKey || kind == DbErrorKind::MissingTarget ||
                   kind == DbErrorKind::TargetInUse) {
            // Romanian alone: the server's English stays out of the clerk's message
            QVERIFY2(error.message().startsWith(QStringLiteral("Nu se poate ")), qPrintable(error.message()));
            QVERIFY(!error.message().contains(error.ServerMessage()));
        } else {
            QCOMPARE(error.message(), DbErrorText(kind) + QStringLiteral("\n\n") + error.ServerMessage());
        }
    }

    // Key violations as the server reports them (constraint, table and key
    // value as string arguments): the clerk reads in Romanian what is taken,
    // missing or in use, in words where the table or column is known.
    void keyViolationsWorded_data()
    {
        QTest::addColumn<QStringList>("vector"); // code:argument|argument ...
        QTest::addColumn<QString>("message");
        const QString unic = QString::number(isc_unique_key_violation);
        const QString fk = QString::number(isc_foreign_key);
        const QString cheie = QString::number(isc_idx_key_value);
        const QString lipsa = QString::number(isc_foreign_key_target_doesnt_exist);
        const QString folosit = QString::number(isc_foreign_key_references_present);
        QTest::newRow("household taken")
            << QStringList{unic + ":PK_DATE_DE_IDENTIFICARE|DATE_DE_IDENTIFICARE",
                           cheie + ":(\"AN\" = 2012, \"ID_R\" = 5)"}
            << "Nu se poate salva: exista deja o pozitie din registru cu aceleasi valori (\"AN\" = 2012, "
               "\"ID_R\" = 5). Nu s-a scris nimic peste datele existente.";
        QTest::newRow("unknown table taken")
            << QStringList{unic + ":UNQ_X|T", cheie + ":(\"ID\" = 1)"}
            << "Nu se poate salva: exista deja un rand in tabelul \"T\" (constrangerea \"UNQ_X\") cu "
               "aceleasi "
               "valori (\"ID\" = 1). Nu s-a scris nimic peste datele existente.";
        QTest::newRow("locality gone")
            << QStringList{fk + ":FK_DATE_DE_IDENTIFICARE|DATE_DE_IDENTIFICARE", lipsa,
                           cheie + ":(\"ID_LOCALITATE\" = 7)"}
            << "Nu se poate salva: localitatea aleasa nu mai exista in baza de date (\"ID_LOCALITATE\" = 7), "
               "poate din cauza unei stergeri facute intre timp de pe alt calculator. Alegeti alta valoare "
               "si "
               "salvati din nou.";
        QTest::newRow("household gone")
            << QStringList{fk + ":FK_COMPONENTA|COMPONENTA", lipsa, cheie + ":(\"AN\" = 2012, \"ID_R\" = 5)"}
            << "Nu se poate salva: pozitia din registru (gospodaria) nu mai exista in baza de date (\"AN\" = "
               "2012, \"ID_R\" = 5), poate din cauza unei stergeri facute intre timp de pe alt calculator. "
               "Alegeti alta valoare si salvati din nou.";
        QTest::newRow("unknown reference gone")
            << QStringList{fk + ":FK_X|C", lipsa, cheie + ":(\"PID\" = 3)"}
            << "Nu se poate salva: randul la care se refera tabelul \"C\" (constrangerea \"FK_X\") nu mai "
               "exista in baza de date (\"PID\" = 3), poate din cauza unei stergeri facute intre timp de pe "
               "alt "
               "calculator. Alegeti alta valoare si salvati din nou.";
        QTest::newRow("locality in use") << QStringList{fk + ":FK_DATE_DE_IDENTIFICARE|DATE_DE_IDENTIFICARE",
                                                        folosit, cheie + ":(\"ID_LOCALITATE\" = 1)"}
                                         << "Nu se poate sterge sau modifica: randul (\"ID_LOCALITATE\" = 1) "
                                            "este folosit de pozitiile din "
                                            "registru.";
    }
    void keyViolationsWorded()
    {
        QFETCH(QStringList, vector);
        QFETCH(QString, message);
        std::vector<QByteArray> texte; // alive while the status is read
        for (const QString &cod : vector)
            for (const QString &a :
                 cod.section(QLatin1Char(':'), 1).split(QLatin1Char('|'), Qt::SkipEmptyParts))
                texte.push_back(a.toUtf8());
        std::vector<intptr_t> v;
        std::size_t t = 0;
        for (const QString &cod : vector) {
            v.insert(v.end(), {isc_arg_gds, intptr_t(cod.section(QLatin1Char(':'), 0, 0).toLong())});
            const qsizetype argumente =
                cod.section(QLatin1Char(':'), 1).split(QLatin1Char('|'), Qt::SkipEmptyParts).size();
            for (qsizetype i = 0; i < argumente; ++i)
                v.insert(v.end(), {isc_arg_string, intptr_t(texte[t++].constData())});
        }
        v.push_back(isc_arg_end);
        FbStatus status;
        (&status)->setErrors(v.data());
        const EDatabaseError error = status.Error();
        QCOMPARE(error.message(), message);
        QVERIFY(!error.ServerMessage().isEmpty());
    }

    // A server sends the system's error of a failed write as text (an
    // interpreted argument) instead of its number: a full disk is told from
    // that text, on a Linux or a Windows server; another system error stays a
    // file error, and the text alone, without an I/O error, means nothing.
    void fullDiskBehindAServer_data()
    {
        QTest::addColumn<QList<qlonglong>>("codes");
        QTest::addColumn<QString>("systemText");
        QTest::addColumn<DbErrorKind>("kind");
        using L = QList<qlonglong>;
        const L write{isc_io_error, isc_io_write_err};
        QTest::newRow("Linux, full") << write << "No space left on device" << DbErrorKind::DiskFull;
        QTest::newRow("Linux, quota") << write << "Disk quota exceeded" << DbErrorKind::DiskFull;
        QTest::newRow("Windows, full")
            << write << "There is not enough space on the disk." << DbErrorKind::DiskFull;
        QTest::newRow("Windows, handle") << write << "The disk is full." << DbErrorKind::DiskFull;
        QTest::newRow("new file") << L{isc_io_error, isc_io_create_err} << "No space left on device"
                                  << DbErrorKind::DiskFull;
        QTest::newRow("bad sector") << write << "Input/output error" << DbErrorKind::FileError;
        QTest::newRow("not an I/O error") << L{isc_random} << "No space left on device" << DbErrorKind::Other;
    }
    void fullDiskBehindAServer()
    {
        QFETCH(QList<qlonglong>, codes);
        QFETCH(QString, systemText);
        QFETCH(DbErrorKind, kind);
        const QByteArray text = systemText.toUtf8();
        std::vector<intptr_t> vector;
        for (qlonglong code : codes) {
            vector.insert(vector.end(), {isc_arg_gds, intptr_t(code)});
            if (code == isc_io_error)
                vector.insert(vector.end(),
                              {isc_arg_string, intptr_t("write"), isc_arg_string, intptr_t("/srv/AGRO.FDB")});
            if (code == isc_random)
                vector.insert(vector.end(), {isc_arg_string, intptr_t("stop")});
        }
        vector.insert(vector.end(), {isc_arg_interpreted, intptr_t(text.constData()), isc_arg_end});
        FbStatus status;
        (&status)->setErrors(vector.data());
        const EDatabaseError error = status.Error();
        QCOMPARE(error.Kind(), kind);
        QVERIFY2(error.ServerMessage().contains(systemText), qPrintable(error.ServerMessage()));
        if (kind == DbErrorKind::DiskFull)
            QVERIFY(error.message().startsWith(DbErrorText(DbErrorKind::DiskFull)));
    }

    // A register that does not open, through a server of the test's own: the
    // clerk reads in Romanian what is wrong and what to check (the path of
    // go2.ini's Db= line or GLEBAR_DATABASE, the port, the server's name,
    // the administrator, the user), then the server's own text.
    void connectionFailuresWorded_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("start"); // %1 the server's port, %2 the path asked for
        QTest::addColumn<QStringList>("checks");
        QTest::newRow("no register at the path")
            << "path"
            << "Registrul \"%2\" nu exista pe serverul \"127.0.0.1\". Verificati calea din linia Db= "
            << QStringList{QStringLiteral("GLEBAR_DATABASE"), QStringLiteral("calculatorul server")};
        QTest::newRow("no Firebird at the port")
            << "port"
            << "Pe calculatorul \"127.0.0.1\" nu raspunde niciun server Firebird la portul %1. "
            << QStringList{QStringLiteral("este pornit"), QStringLiteral("implicit 3050"),
                           QStringLiteral("linia Db=")};
        QTest::newRow("unknown server name")
            << "host"
            << "Calculatorul server \"glebar-server.invalid\" nu este gasit in retea"
            << QStringList{QStringLiteral("linia Db="), QStringLiteral("adresa IP")};
        QTest::newRow("register shut down") << "shutdown" << DbErrorText(DbErrorKind::Shutdown)
                                            << QStringList{QStringLiteral("Asteptati ca administratorul")};
        QTest::newRow("user without rights")
            << "rights" << DbErrorText(DbErrorKind::NoPermission)
            << QStringList{QStringLiteral("SYSDBA"), QStringLiteral("proprietarul registrului")};
    }
    void connectionFailuresWorded()
    {
        QFETCH(QString, fault);
        QFETCH(QString, start);
        QFETCH(QStringList, checks);
        if (!server_) {
            server_ = std::make_unique<PrivateFirebirdServer>();
            QString why;
            if (!server_->Start(&why))
                QSKIP(qPrintable(why));
        }
        const DbCredentials sysdba = DbCredentials::Default();
        const QString registru = server_->CreateDatabase(QStringLiteral("%1.fdb").arg(fault));
        const QString lipsa = server_->DataFolder() + QStringLiteral("/nu-exista/registru.fdb");
        QString nume = registru;
        int port = server_->Port();
        if (fault == QLatin1String("path")) {
            nume = server_->ConnectionString(lipsa);
        } else if (fault == QLatin1String("port")) {
            port = 1;
            nume = QStringLiteral("127.0.0.1/1:%1").arg(lipsa);
        } else if (fault == QLatin1String("host")) {
            nume = QStringLiteral("glebar-server.invalid:%1").arg(lipsa);
        } else if (fault == QLatin1String("shutdown")) {
            const QString gfix = QStandardPaths::findExecutable(QStringLiteral("gfix"));
            if (gfix.isEmpty())
                QSKIP("gfix is missing");
            QProcess p;
            p.setProcessEnvironment(freshEnvironment());
            p.start(gfix, {QStringLiteral("-shut"), QStringLiteral("full"), QStringLiteral("-force"),
                           QStringLiteral("0"), QStringLiteral("-user"), sysdba.UserName,
                           QStringLiteral("-password"), sysdba.Password, registru});
            QVERIFY(p.waitForFinished(60000));
            QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        } else if (fault == QLatin1String("rights")) {
            Database owner;
            owner.SetDatabaseName(registru);
            owner.Open();
            owner.ExecuteImmediate(QStringLiteral("create table CONFIG_DB (VERSIUNE integer)"));
            owner.ExecuteImmediate(QStringLiteral("create or alter user GREFIER password 'grefier1' using "
                                                  "plugin Srp"));
        }
        Database db;
        db.SetDatabaseName(nume);
        if (fault == QLatin1String("rights"))
            db.SetCredentials({QStringLiteral("GREFIER"), QStringLiteral("grefier1")});
        const QString message = messageOf([&] {
            db.Open();
            Transaction tr(db);
            TransactionGuard guard(tr);
            Query q(tr);
            q.SetSQL(QStringLiteral("select VERSIUNE from CONFIG_DB"));
            q.Open();
        });
        const QString inceput = QString(start)
                                    .replace(QStringLiteral("%1"), QString::number(port))
                                    .replace(QStringLiteral("%2"), lipsa);
        QVERIFY2(message.startsWith(inceput), qPrintable(message));
        for (const QString &check : checks)
            QVERIFY2(message.contains(check), qPrintable(message));
        // the server's English text comes after a blank line, for the administrator
        QVERIFY2(message.indexOf(QStringLiteral("\n\n")) > 0, qPrintable(message));
    }

    // Two copies of the program on one workstation work on one database file
    // at the same time: each sees what the other committed.
    void twoCopiesShareOneDatabase()
    {
        TempDatabase file;
        Database db;
        db.SetDatabaseName(file.Path());
        db.Open();
        db.ExecuteImmediate(QStringLiteral("create table T (ID integer not null primary key)"));
        db.ExecuteImmediate(QStringLiteral("insert into T (ID) values (1)"));

        QProcess second;
        second.setProcessEnvironment(freshEnvironment());
        second.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--second-copy"), file.Path(), QStringLiteral("2")});
        QVERIFY(second.waitForFinished(60000));
        QVERIFY2(second.exitCode() == 0, second.readAllStandardError().constData());
        QCOMPARE(second.readAllStandardOutput().trimmed(), QByteArray("2"));

        QVERIFY(db.Connected());
        QCOMPARE(rowCount(db), QStringLiteral("2"));
        db.ExecuteImmediate(QStringLiteral("insert into T (ID) values (3)"));
        QCOMPARE(rowCount(db), QStringLiteral("3"));
    }

    // Another user's copy, whose engine keeps its locks in another folder,
    // is refused while this one has the file open, rather than writing it
    // unaware of this one's locks.
    void otherLockFolderRefused()
    {
        TempDatabase file;
        QTemporaryDir otherLocks;
        QProcessEnvironment environment = freshEnvironment();
        environment.insert(QStringLiteral("FIREBIRD_LOCK"), otherLocks.path());
        const auto runSecond = [&](QProcess &second) {
            second.setProcessEnvironment(environment);
            second.start(QCoreApplication::applicationFilePath(),
                         {QStringLiteral("--second-copy"), file.Path(), QStringLiteral("2")});
            return second.waitForFinished(60000);
        };
        Database db;
        db.SetDatabaseName(file.Path());
        db.Open();
        db.ExecuteImmediate(QStringLiteral("create table T (ID integer not null primary key)"));

        QProcess refused;
        QVERIFY(runSecond(refused));
        QCOMPARE(refused.exitCode(), 2);
        const QString error = QString::fromUtf8(refused.readAllStandardError());
        QVERIFY2(error.contains(QLatin1String("altui utilizator")), qPrintable(error));
        QCOMPARE(rowCount(db), QStringLiteral("0"));

        db.Close(); // alone again, the other copy may open it
        QProcess alone;
        QVERIFY(runSecond(alone));
        QVERIFY2(alone.exitCode() == 0, alone.readAllStandardError().constData());
        db.Open();
        QCOMPARE(rowCount(db), QStringLiteral("1"));
    }

    // A file that another engine holds exclusively (a Firebird server, or an
    // engine in its default mode) is refused with the clerk's explanation.
    void fileHeldExclusively()
    {
        const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
        if (isql.isEmpty())
            QSKIP("isql-fb is missing");
        TempDatabase file;
        QProcess holder;
        QProcessEnvironment environment = freshEnvironment();
        environment.insert(QStringLiteral("FIREBIRD_LOCK"), qEnvironmentVariable("FIREBIRD_LOCK"));
        holder.setProcessEnvironment(environment);
        holder.setProcessChannelMode(QProcess::MergedChannels);
        holder.start(isql,
                     {QStringLiteral("-q"), QStringLiteral("-u"), QStringLiteral("SYSDBA"), file.Path()});
        QVERIFY(holder.waitForStarted(10000));
        holder.write("select 'HOLDING' from rdb$database;\n");
        QByteArray output;
        while (!output.contains("HOLDING") && holder.waitForReadyRead(30000))
            output += holder.readAll();
        QVERIFY2(output.contains("HOLDING"), output.constData());

        Database db;
        db.SetDatabaseName(file.Path());
        const QString refused = messageOf([&] { db.Open(); });
        QVERIFY2(refused.startsWith(DbErrorText(DbErrorKind::DatabaseInUse)), qPrintable(refused));
        QVERIFY(!db.Connected());

        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished(30000));
        db.Open();
        QVERIFY(db.Connected());
    }

    // A disk that fills up under the database: the save fails with the
    // instruction to stop and call the administrator, and its transaction is
    // rolled back; on the embedded engine and behind a server alike. Runs in a
    // mount namespace of its own, on a 3 MB tmpfs.
    void diskFull_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::newRow("embedded engine") << "embedded";
        QTest::newRow("private server") << "server";
    }
    void diskFull()
    {
        QFETCH(QString, engine);
        QTemporaryDir mount, locks;
        glebar::test::RulareSeparata filler;
        QString why;
        if (!glebar::test::RuleazaCuDiscPropriu(
                {QStringLiteral("--disk-full"), mount.path(), locks.path(), engine}, filler, why))
            QSKIP(qPrintable(why));
        QVERIFY2(filler.Cod == 0, filler.Erori.constData());
        const QStringList lines = QString::fromLocal8Bit(filler.Iesire).split(QLatin1Char('\n'));
        QVERIFY(lines.size() >= 3);
        QCOMPARE(DbErrorKind(lines[0].toInt()), DbErrorKind::DiskFull);
        QCOMPARE(lines[1], QStringLiteral("0")); // not in a transaction any more
        const QString message = lines.mid(2).join(QLatin1Char('\n'));
        QVERIFY2(message.startsWith(DbErrorText(DbErrorKind::DiskFull)), qPrintable(message));
        QVERIFY2(message.contains(QLatin1String("chemati administratorul")), qPrintable(message));
        QVERIFY2(message.contains(QLatin1String("No space left on device")), qPrintable(message));
    }

private:
    std::unique_ptr<PrivateFirebirdServer> server_; // for the connection failures, started by the first
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() == 4 && arguments[1] == QLatin1String("--second-copy"))
        return secondCopy(arguments[2], arguments[3].toInt());
    if (arguments.size() == 5 && arguments[1] == QLatin1String("--disk-full"))
        return fillDisk(arguments[2], arguments[3], arguments[4]);
    TestDatabaseFaults faults;
    return QTest::qExec(&faults, argc, argv);
}

#include "tst_databasefaults.moc"
