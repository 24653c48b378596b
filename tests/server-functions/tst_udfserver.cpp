// The server libraries loaded by a real Firebird 3 engine: an embedded engine in this
// process with a private configuration root that allows bin/udf, a WIN1250 database
// in a temporary folder, declare.sql run by isql, and the functions called from SQL.
// Stateful calls are made one per statement: the engine does not evaluate a select
// list left to right.

#include <firebird/Interface.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <climits>
#include <memory>

using namespace Firebird;

namespace {

// Runs the server functions inside an embedded Firebird 3 engine. initTestCase builds a
// configuration root in a temporary folder: it links or copies the engine's files, writes a
// firebird.conf that limits UDF libraries to the built udf folder, and points the FIREBIRD
// variables at that root. It then creates the database with isql-fb and declare.sql and attaches.
// Each case runs single-row selects from rdb$database through Connection. The SELECT macro and the
// integer and text helpers turn the first column into a QVariant, a qint64 or a QByteArray. The
// engine keeps function state for the whole process, so cases see what earlier ones left.
const char *const DebianRoot = "/usr/lib/x86_64-linux-gnu/firebird/3.0";

// One attachment to a database of the embedded engine, and single-row selects on it.
class Connection
{
public:
    // status_ is a throwing wrapper: any failed call raises FbException, which attach and select
    // catch and turn into error().
    Connection() : master_(fb_get_master_interface()), status_(master_->getStatus()) {}

    ~Connection()
    {
        // A separate non-throwing status, so a failed detach or shutdown in the destructor cannot
        // throw.
        CheckStatusWrapper status(master_->getStatus());
        if (attachment_)
            attachment_->detach(&status);
        if (provider_) {
            // The engine gets up to 10000 ms to stop before the provider is released.
            provider_->shutdown(&status, 10000, fb_shutrsn_app_stopped);
            provider_->release();
        }
        status.dispose();
        status_.dispose();
    }

    bool attach(const QString &path)
    {
        try {
            // The dispatcher is the provider that opens the database through the engine set up by
            // the FIREBIRD variables from initTestCase.
            provider_ = master_->getDispatcher();
            IXpbBuilder *dpb =
                master_->getUtilInterface()->getXpbBuilder(&status_, IXpbBuilder::DPB, nullptr, 0);
            dpb->insertString(&status_, isc_dpb_user_name, "SYSDBA");
            // The connection character set matches the database's WIN1250, so the bytes sent and
            // read back are in that set.
            dpb->insertString(&status_, isc_dpb_lc_ctype, "WIN1250");
            const QByteArray file = QFile::encodeName(path);
            attachment_ = provider_->attachDatabase(&status_, file.constData(),
                                                    dpb->getBufferLength(&status_), dpb->getBuffer(&status_));
            dpb->dispose();
            return true;
        } catch (const FbException &e) {
            error_ = describe(e);
            return false;
        }
    }

    // The first column of the single row the select gives: an integer as qint64, a
    // text as QByteArray, SQL NULL as a null QVariant; false and error() on failure.
    bool select(const QByteArray &sql, QVariant &value)
    {
        // The handles start null, so the cleanup after the try block touches only what was
        // acquired before any exception.
        ITransaction *transaction = nullptr;
        IStatement *statement = nullptr;
        IResultSet *cursor = nullptr;
        IMessageMetadata *metadata = nullptr;
        bool ok = false;
        try {
            transaction = attachment_->startTransaction(&status_, 0, nullptr);
            statement = attachment_->prepare(&status_, transaction, 0, sql.constData(), SQL_DIALECT_V6,
                                             IStatement::PREPARE_PREFETCH_METADATA);
            metadata = statement->getOutputMetadata(&status_);
            // The buffer is sized from the output metadata and holds each column's data and null
            // indicator at their offsets.
            std::vector<unsigned char> buffer(metadata->getMessageLength(&status_));
            cursor = statement->openCursor(&status_, transaction, nullptr, nullptr, metadata, 0);
            // Anything other than a fetched row, end of data included, is a failure with the
            // statement recorded.
            if (cursor->fetchNext(&status_, buffer.data()) != IStatus::RESULT_OK) {
                error_ = "no row: " + sql;
            } else {
                value = decode(metadata, buffer.data());
                ok = true;
            }
            // Each handle is cleared once it is closed, freed or committed, so the cleanup below
            // releases only those an exception left open.
            cursor->close(&status_);
            cursor = nullptr;
            statement->free(&status_);
            statement = nullptr;
            transaction->commit(&status_);
            transaction = nullptr;
        } catch (const FbException &e) {
            error_ = describe(e) + "\n" + sql;
        }
        // A non-throwing status for cleanup. A transaction still set at this point is rolled back
        // instead of committed.
        CheckStatusWrapper quiet(master_->getStatus());
        if (cursor)
            cursor->release();
        if (statement)
            statement->release();
        if (transaction)
            transaction->rollback(&quiet);
        if (metadata)
            metadata->release();
        quiet.dispose();
        return ok;
    }

    const QByteArray &error() const { return error_; }

private:
    QVariant decode(IMessageMetadata *metadata, const unsigned char *row)
    {
        // Column 0's null indicator is a short; any non-zero value means SQL NULL.
        if (*reinterpret_cast<const short *>(row + metadata->getNullOffset(&status_, 0)) != 0)
            return QVariant();
        const unsigned char *data = row + metadata->getOffset(&status_, 0);
        switch (metadata->getType(&status_, 0)) {
        case SQL_LONG:
            // Both integer widths come back as qint64, so the expected values can all be written
            // as qint64.
            return qint64(*reinterpret_cast<const ISC_LONG *>(data));
        case SQL_INT64:
            return qint64(*reinterpret_cast<const ISC_INT64 *>(data));
        case SQL_VARYING:
            // A VARCHAR value starts with a 2-byte length, followed by its bytes.
            return QByteArray(reinterpret_cast<const char *>(data) + 2,
                              *reinterpret_cast<const short *>(data));
        case SQL_TEXT:
            // CHAR is fixed length and keeps its trailing blanks, which is why initTestCase trims
            // the character set name.
            return QByteArray(reinterpret_cast<const char *>(data), metadata->getLength(&status_, 0));
        default:
            // Any other type becomes a text naming the type code, so the comparison fails and
            // shows it.
            return QString("unexpected type %1").arg(metadata->getType(&status_, 0));
        }
    }

    QByteArray describe(const FbException &e)
    {
        char text[1024];
        master_->getUtilInterface()->formatStatus(text, sizeof text, e.getStatus());
        return text;
    }

    IMaster *master_;
    ThrowStatusWrapper status_;
    // Null until attach succeeds, so the destructor skips what was never created.
    IProvider *provider_ = nullptr;
    IAttachment *attachment_ = nullptr;
    // Text of the last failure, used in QVERIFY2 messages and warnings.
    QByteArray error_;
};

} // namespace

// A statement's single value, failing the test on an engine error.
#define SELECT(var, sql)                                                                                     \
    QVariant var;                                                                                            \
    QVERIFY2(connection_->select(QByteArray("select ") + (sql) + " from rdb$database", var),                 \
             connection_->error().constData())

class TestUdfServer : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir root_;
    std::unique_ptr<Connection> connection_;

    // On failure it warns and returns LLONG_MIN, a value no case expects, so the QCOMPARE fails
    // and shows it. SQL NULL reads as 0.
    qint64 integer(const QByteArray &expression)
    {
        QVariant value;
        if (!connection_->select("select " + expression + " from rdb$database", value)) {
            qWarning("%s", connection_->error().constData());
            return LLONG_MIN;
        }
        return value.toLongLong();
    }

    // The markers for NULL and failure differ from every expected text, so either one shows up in
    // the comparison.
    QByteArray text(const QByteArray &expression)
    {
        QVariant value;
        if (!connection_->select("select " + expression + " from rdb$database", value)) {
            qWarning("%s", connection_->error().constData());
            return "<engine error>";
        }
        return value.isNull() ? QByteArray("<null>") : value.toByteArray();
    }

private slots:
    void initTestCase()
    {
        // The build directory gives the udf libraries and the source directory gives declare.sql.
        const QString binDir = qEnvironmentVariable("GLEBAR_BIN_DIR");
        const QString sourceDir = qEnvironmentVariable("GLEBAR_SOURCE_DIR");
        QVERIFY2(!binDir.isEmpty() && !sourceDir.isEmpty(),
                 "GLEBAR_BIN_DIR and GLEBAR_SOURCE_DIR are needed");
        QVERIFY(root_.isValid());
        const QDir root(root_.path());

        // The engine's own files come from the Debian install; the intl folder is
        // copied, as its configuration names the module relative to where it lies.
        QVERIFY(QFile::link(QString(DebianRoot) + "/plugins", root.filePath("plugins")));
        QVERIFY(QFile::link(QString(DebianRoot) + "/firebird.msg", root.filePath("firebird.msg")));
        QVERIFY(root.mkdir("intl") && root.mkdir("lock") && root.mkdir("db"));
        for (const char *file : {"libfbintl.so", "fbintl.conf"})
            QVERIFY(QFile::copy(QString(DebianRoot) + "/intl/" + file, root.filePath("intl/") + file));

        QFile conf(root.filePath("firebird.conf"));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        // The only libraries the engine may load external functions from are those in the built
        // udf folder.
        conf.write("UdfAccess = Restrict " + QFile::encodeName(QDir(binDir).absoluteFilePath("udf")) + "\n");
        conf.write("ServerMode = Super\n");
        conf.close();

        // These must be set before the first engine call, which is in Connection, so the embedded
        // engine uses this root, lock folder and temporary folder.
        qputenv("FIREBIRD", QFile::encodeName(root.path()));
        qputenv("FIREBIRD_LOCK", QFile::encodeName(root.filePath("lock")));
        qputenv("FIREBIRD_TMP", QFile::encodeName(root.filePath("db")));

        const QString database = root.filePath("db/udf.fdb");
        QFile script(root.filePath("create.sql"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("create database '" + QFile::encodeName(database) +
                     "' user 'SYSDBA' default character set WIN1250;\n");
        // declare.sql runs inside the newly created database, so the functions are declared there.
        script.write("input '" + QFile::encodeName(sourceDir + "/server-functions/declare.sql") + "';\n");
        script.close();

        QProcess isql;
        isql.setProcessChannelMode(QProcess::MergedChannels);
        // -bail stops at the first failing statement with a non-zero exit code. The check below
        // shows isql's merged output when that happens.
        isql.start("isql-fb", {"-q", "-bail", "-i", script.fileName()});
        QVERIFY2(isql.waitForFinished(120000), "isql-fb did not finish");
        QVERIFY2(isql.exitStatus() == QProcess::NormalExit && isql.exitCode() == 0,
                 isql.readAll().constData());

        connection_ = std::make_unique<Connection>();
        QVERIFY2(connection_->attach(database), connection_->error().constData());
        // Reading the default character set shows the attachment reached the database the script
        // created.
        SELECT(charset, "rdb$character_set_name");
        QCOMPARE(charset.toByteArray().trimmed(), QByteArray("WIN1250"));
    }

    void cleanupTestCase()
    {
        // Detaches and stops the engine's threads before the folder goes.
        connection_.reset();
    }

    void statelessCalls_data()
    {
        QTest::addColumn<QByteArray>("expression");
        QTest::addColumn<QVariant>("expected");
        const auto row = [](const char *name, const char *expression, const QVariant &expected) {
            QTest::newRow(name) << QByteArray(expression) << expected;
        };
        // Divides by 100 and rounds halves up: 149 gives 1, 150 gives 2, and -150 gives -1. NULL
        // reads as 0.
        row("rol_ron 149", "udf_rol_ron(149)", qint64(1));
        row("rol_ron 150", "udf_rol_ron(150)", qint64(2));
        row("rol_ron 199", "udf_rol_ron(199)", qint64(2));
        row("rol_ron 0", "udf_rol_ron(0)", qint64(0));
        row("rol_ron -150", "udf_rol_ron(-150)", qint64(-1));
        row("rol_ron null", "udf_rol_ron(null)", qint64(0));
        row("per day", "udf_calcul('01.01.2010', '11.01.2010', '1000.00', '01012009-10-3', 'math')",
            QByteArray("10.00"));
        row("per month", "udf_calcul('15.01.2010', '15.03.2010', '1000.00', '01012009-200-1000', 'math')",
            QByteArray("40.00"));
        row("two lines",
            "udf_calcul('25.01.2010', '05.02.2010', '100.00', '01012010-10-3-01022010-20-3', 'math')",
            QByteArray("1.50"));
        // The penalty function's reversed order, called through the engine: an empty first
        // argument and the start date last.
        row("reversed", "udf_calcul('', '01012010-10-3-01022010-20-3', '100.00', '05.02.2010', '25.01.2010')",
            QByteArray("1.50"));
        row("amount 12.5", "udf_calcul('01.01.2010', '02.01.2010', '12.5', '01012009-10000-3', 'math')",
            QByteArray("12.50"));
        row("amount 12.345", "udf_calcul('01.01.2010', '02.01.2010', '12.345', '01012009-10000-3', 'math')",
            QByteArray("12.34"));
        row("negative amount", "udf_calcul('01.01.2010', '11.01.2010', '-5500', '01012009-10-3', 'math')",
            QByteArray("-55.00"));
        row("empty definition", "udf_calcul('01.01.2010', '11.01.2010', '1000.00', '', 'math')",
            QByteArray("0.00"));
        row("four pieces", "udf_calcul('01.01.2010', '11.01.2010', '1000.00', '01012009-10-3-4', 'math')",
            QByteArray("!EAlgoExp / Numarul de elemente din definitie nu este divizibil la 3"));
        // 31 February fails even though each part is in range on its own.
        row("bad date", "udf_calcul('31.02.2010', '11.01.2010', '1000.00', '', 'math')",
            QByteArray("!EAlgoExp / Data nu este formatata corect"));
        row("null arguments", "udf_calcul(null, null, null, null, null)",
            QByteArray("!EAlgoExp / Data nu este formatata corect"));
        row("format_pop 7", "udf_format_pop(7)", QByteArray("{%7%}select udf_pop_msg(7) from rdb$database"));
        // The three stubs summed in one statement come to 0.
        row("stubs", "udf_push_stack_msg(1, 2) + udf_pop_stack_count(3) + udf_pop_stack_item(null, 4)",
            qint64(0));
    }
    void statelessCalls()
    {
        QFETCH(QByteArray, expression);
        QFETCH(QVariant, expected);
        SELECT(value, expression);
        QCOMPARE(value, expected);
    }

    void longestResultsFitTheirDeclarations()
    {
        // An error text cut to 256 characters, a 999-character message, a raw entry of
        // a message of the longest declared length.
        const QByteArray code(300, '1');
        // The error repeats the 300-character code and comes back cut to 256 characters, within
        // the declared result length.
        SELECT(cut, "udf_calcul('01.01.2010', '02.01.2010', '1', '" + code + "-1-3', 'math')");
        QCOMPARE(cut.toByteArray().size(), 256);

        // 8000 characters: the final ten digits show that the whole text reaches the raw entry.
        const QByteArray message = QByteArray(7990, 'm') + "0123456789";
        SELECT(id, "udf_push_msg('" + message + "')");
        SELECT(popped, "udf_pop_msg(" + id.toByteArray() + ")");
        QCOMPARE(popped.toByteArray(), message.left(999));
        SELECT(count, "udf_msg_count(0)");
        // The newest entry is at index count - 1.
        SELECT(raw, "udf_raw_msg(" + QByteArray::number(count.toLongLong() - 1) + ")");
        QCOMPARE(raw.toByteArray(), id.toByteArray() + "|" + message);
    }

    void callStackTracing()
    {
        // Before udf_sk_enable there is no last id, and reading stack 3 gives the error text.
        QCOMPARE(integer("udf_sk_last_id(0)"), 0);
        QCOMPARE(text("udf_sk_read_proc(3, 0)"), QByteArray("eroare"));
        QCOMPARE(integer("udf_sk_enable(null)"), 1);
        // Stack 3 holds A then B, and the tick is read back by its number, 1.
        QCOMPARE(integer("udf_sk_enter(3, 'A')"), 1);
        QCOMPARE(integer("udf_sk_enter(3, 'B')"), 1);
        QCOMPARE(integer("udf_sk_tick(3, 'pasul 1')"), 1);
        QCOMPARE(text("udf_sk_read_tick(3, 1)"), QByteArray("pasul 1"));
        // After B exits, only A is left, at position 0. A second exit of B no longer matches, so
        // it returns -1, records the error and sets the last id to 3.
        QCOMPARE(integer("udf_sk_exit(3, 'B')"), 1);
        QCOMPARE(integer("udf_sk_stack_count(3)"), 1);
        QCOMPARE(text("udf_sk_read_proc(3, 0)"), QByteArray("A"));
        QCOMPARE(integer("udf_sk_exit(3, 'B')"), -1);
        QCOMPARE(text("udf_sk_last_error_msg(0)"), QByteArray("Push/Pop nu se potrivesc"));
        QCOMPARE(integer("udf_sk_last_id(0)"), 3);
        // A tick on the empty stack 4 returns 1 but adds no entry.
        QCOMPARE(integer("udf_sk_tick(4, 'nimic')"), 1);
        QCOMPARE(integer("udf_sk_stack_count(4)"), 0);
        QCOMPARE(integer("udf_sk_enter(4, 'X')"), 1);
        QCOMPARE(integer("udf_sk_enter(4, 'Y')"), 1);
        // Reading position 5 of a two-entry stack gives the bracketed error and records the class
        // EListError.
        QCOMPARE(text("udf_sk_read_proc(4, 5)"), QByteArray("<eroare>"));
        QCOMPARE(text("udf_sk_last_error_class(0)"), QByteArray("EListError"));

        QCOMPARE(integer("udf_sk_enter(1, 'vechi')"), 1);
        QList<qint64> ids;
        // Stack ids run from 1 to 8 and then wrap back to 1.
        for (int i = 0; i < 9; ++i)
            ids << integer("udf_sk_create_stack_id(0)");
        QCOMPARE(ids, (QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 1}));
        // Taking id 1 again empties the stack, dropping the entry made on it before.
        QCOMPARE(integer("udf_sk_stack_count(1)"), 0);
    }

    void messageStore()
    {
        // The store of this engine may already hold messages of other cases.
        const qint64 first = integer("udf_push_msg('primul')");
        QVERIFY(first >= 1);
        QCOMPARE(integer("udf_push_msg('al doilea')"), first + 1);
        QCOMPARE(text("udf_pop_msg(" + QByteArray::number(first) + ")"), QByteArray("primul"));
        QCOMPARE(text("udf_pop_msg(" + QByteArray::number(first) + ")"), QByteArray("primul"));
        // Whatever the store held before, 101 pushes since first leave only the last 100. first is
        // gone and index 0 holds first + 1.
        for (int i = 0; i < 99; ++i)
            QCOMPARE(integer("udf_push_msg('mesaj " + QByteArray::number(i) + "')"), first + 2 + i);
        QCOMPARE(integer("udf_msg_count(0)"), 100);
        QCOMPARE(integer("udf_idx_id(0)"), first + 1);
        QCOMPARE(text("udf_pop_msg(" + QByteArray::number(first) + ")"),
                 "<<mesajul " + QByteArray::number(first) + " nu mai exista pe server>>");
        // Out-of-range indexes are echoed, as in the direct tests.
        QCOMPARE(integer("udf_idx_id(-1)"), -1);
        QCOMPARE(integer("udf_idx_id(100)"), 100);
        QCOMPARE(text("udf_idx_msg(100)"), QByteArray("invalid index"));
        QCOMPARE(text("udf_raw_msg(-1)"), QByteArray("-1|invalid index"));

        // The marker's statement fetches the message.
        const QByteArray marker = text("udf_format_pop(" + QByteArray::number(first + 1) + ")");
        // The statement is the text after the "%}" that closes the id marker.
        const QByteArray statement = marker.mid(marker.indexOf("%}") + 2);
        QVariant fetched;
        QVERIFY2(connection_->select(statement, fetched), connection_->error().constData());
        QCOMPARE(fetched.toByteArray(), QByteArray("al doilea"));
    }

    void accumulatorTables()
    {
        const QByteArray t = QByteArray::number(integer("udf_init_tabel('5,3,10')"));
        QVERIFY(t.toInt() > 0);
        QCOMPARE(integer("udf_nr_linii_tabel(" + t + ")"), 3);
        QList<qint64> keys;
        for (int row = 0; row <= 3; ++row)
            keys << integer("udf_cheie_pentru_linia(" + t + ", " + QByteArray::number(row) + ")");
        QCOMPARE(keys, (QList<qint64>{10, 3, 5, -1}));

        // With citeste_1 at 0 and citeste_2 at 7, a sum splits into millions and the remainder
        // below a million.
        QCOMPARE(integer("udf_aduna(" + t + ", 4, 7, 3)"), 0);
        QCOMPARE(integer("udf_citeste_1(" + t + ", 4, 3)"), 0);
        QCOMPARE(integer("udf_citeste_2(" + t + ", 4, 3)"), 7);
        QCOMPARE(integer("udf_citeste_2(" + t + ", 9, 3)"), 0);
        // Key 4 is not in the table, so nothing is stored under it.
        QCOMPARE(integer("udf_aduna(" + t + ", 4, 7, 4)"), 0);
        QCOMPARE(integer("udf_citeste_2(" + t + ", 4, 4)"), 0);

        // The last value, -250, reads back as 250 at position 9 under key 5, and position 8 stays
        // 0.
        QCOMPARE(integer("udf_aduna_coloane_plata(" + t + ", 5, 1, 2, 3, 4, 5, 6, 7, -250)"), 1);
        QCOMPARE(integer("udf_citeste_2(" + t + ", 9, 5)"), 250);
        QCOMPARE(integer("udf_citeste_2(" + t + ", 8, 5)"), 0);

        // The sums go past 32 bits: 2500000000 splits into 2500 and 0, and 2500000 into 2 and
        // 500000.
        QCOMPARE(integer("udf_aduna(" + t + ", 1, 2000000000, 10)"), 0);
        QCOMPARE(integer("udf_aduna(" + t + ", 1, 500000000, 10)"), 0);
        QCOMPARE(integer("udf_citeste_1(" + t + ", 1, 10)"), 2500);
        QCOMPARE(integer("udf_aduna(" + t + ", 2, 2500000, 10)"), 0);
        QCOMPARE(integer("udf_citeste_1(" + t + ", 2, 10)"), 2);
        QCOMPARE(integer("udf_citeste_2(" + t + ", 2, 10)"), 500000);

        // Five items give only 2 lines, and freeing the table returns 1.
        const QByteArray other = QByteArray::number(integer("udf_init_tabel('5,5,x,-1234,7')"));
        QCOMPARE(integer("udf_nr_linii_tabel(" + other + ")"), 2);
        QCOMPARE(integer("udf_free_tabel(" + other + ")"), 1);

        QCOMPARE(integer("udf_free_tabel(" + t + ")"), 1);
        // A second free returns 0. A freed handle reports -1 lines and reads 0.
        QCOMPARE(integer("udf_free_tabel(" + t + ")"), 0);
        QCOMPARE(integer("udf_nr_linii_tabel(" + t + ")"), -1);
        QCOMPARE(integer("udf_citeste_2(" + t + ", 2, 10)"), 0);
    }
};

QTEST_GUILESS_MAIN(TestUdfServer)
#include "tst_udfserver.moc"
