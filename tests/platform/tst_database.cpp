// The database layer against real Firebird databases: each test gets a new
// database, made with the embedded engine, and the whole suite runs a second
// time against a private Firebird server on the loopback interface.

#include "devsupport/FirebirdFixtures.h"
#include "platform/core/CodePage.h"
#include "platform/core/FirSeparat.h"
#include "platform/core/LaIesire.h"
#include "platform/database/IndexStatistics.h"
#include "platform/database/Query.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QTest>

#include <limits>
#include <memory>

using namespace glebar;
using glebar::test::messageOf;
using glebar::test::PrivateFirebirdServer;
using glebar::test::TempDatabase;

namespace {

// The extremes of a 64-bit integer, used to check that bigint and numeric(18,4) values pass
// through without loss.
constexpr qint64 Int64Max = std::numeric_limits<qint64>::max();
constexpr qint64 Int64Min = std::numeric_limits<qint64>::min();

} // namespace

// Built without a server, it runs every slot against the embedded engine; given a server, it runs
// against databases that server creates. main runs it both ways.
class TestDatabase : public QObject
{
    Q_OBJECT

public:
    explicit TestDatabase(PrivateFirebirdServer *server = nullptr) : server_(server) {}

private:
    PrivateFirebirdServer *server_;
    // Set only in embedded mode. cleanup resets it after the transaction and the connection, so
    // the file outlives everything that uses it.
    std::unique_ptr<TempDatabase> file_;
    QString name_;
    std::unique_ptr<Database> db_;
    std::unique_ptr<Transaction> tr_;

    // On the server each call names a new database t1.fdb, t2.fdb and so on, from a counter that
    // is static and so never repeats within the process. Embedded, it makes a new temporary file
    // and returns its path.
    QString newDatabase()
    {
        if (server_) {
            static int count = 0;
            return server_->CreateDatabase(QStringLiteral("t%1.fdb").arg(++count));
        }
        file_ = std::make_unique<TempDatabase>();
        return file_->Path();
    }

    // Runs the SQL straight on the connection, without going through tr_.
    void execute(const QString &sql) { db_->ExecuteImmediate(sql); }

    // Value of a one-row, one-column select in its own transaction.
    QString scalar(const QString &sql)
    {
        // A transaction of its own leaves tr_ untouched. A NULL result comes back as the text
        // <null>, which the tests compare against, as with the remote protocol of an embedded
        // attachment.
        Transaction tr(*db_);
        TransactionGuard guard(tr);
        Query q(tr);
        q.SetSQL(sql);
        q.ExecQuery();
        return q.Fields(0).IsNull() ? QStringLiteral("<null>") : q.Fields(0).AsString();
    }

private slots:
    // Runs before each test slot: a new database, a new connection and transaction object, and
    // table T with one column for each type the tests use.
    void init()
    {
        name_ = newDatabase();
        db_ = std::make_unique<Database>();
        db_->SetDatabaseName(name_);
        db_->Open();
        tr_ = std::make_unique<Transaction>(*db_);
        execute(QStringLiteral("create table T (ID integer not null primary key, N0 numeric(18,0), "
                               "N2 numeric(15,2), N4 numeric(18,4), N93 numeric(9,3), N41 numeric(4,1), "
                               "B bigint, I integer, S varchar(64), C char(3), D date, TS timestamp, "
                               "TXT blob sub_type text, BIN blob sub_type binary)"));
    }

    // Frees in dependency order: the transaction, then the connection, then the file.
    void cleanup()
    {
        tr_.reset();
        db_.reset();
        file_.reset();
    }

    // The database is expected to be WIN1250 with dialect 3 and 8192-byte pages, while the
    // attachment itself talks UTF8. The remote protocol tells the two runs apart: TCPv4 on the
    // server, NULL for the embedded engine.
    void databaseIsWin1250Dialect3()
    {
        QCOMPARE(scalar(QStringLiteral("select trim(RDB$CHARACTER_SET_NAME) from RDB$DATABASE")),
                 QStringLiteral("WIN1250"));
        QCOMPARE(scalar(QStringLiteral("select MON$SQL_DIALECT || '/' || MON$PAGE_SIZE from MON$DATABASE")),
                 QStringLiteral("3/8192"));
        QCOMPARE(
            scalar(QStringLiteral("select trim(RDB$CHARACTER_SET_NAME) from MON$ATTACHMENTS A join "
                                  "RDB$CHARACTER_SETS C on C.RDB$CHARACTER_SET_ID = A.MON$CHARACTER_SET_ID "
                                  "where MON$ATTACHMENT_ID = current_connection")),
            QStringLiteral("UTF8"));
        QCOMPARE(scalar(QStringLiteral("select MON$REMOTE_PROTOCOL from MON$ATTACHMENTS "
                                       "where MON$ATTACHMENT_ID = current_connection")),
                 server_ ? QStringLiteral("TCPv4") : QStringLiteral("<null>"));
    }

    // Amounts go in and come out as exact scaled integers, never through a double.
    void fixedPointRoundTrip_data()
    {
        // value is a scaled integer with decimals digits after the point, and currency is the same
        // amount scaled by 10,000.
        QTest::addColumn<QString>("column");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");    // exact value as the server stores it
        QTest::addColumn<qint64>("currency"); // AsCurrency: value times 10,000

        // A scale of 4 matches the column, so the raw 64-bit value is stored unchanged and reads
        // back as the same currency.
        QTest::newRow("numeric(18,4) max") << "N4" << Int64Max << 4 << "922337203685477.5807" << Int64Max;
        QTest::newRow("numeric(18,4) min") << "N4" << Int64Min << 4 << "-922337203685477.5808" << Int64Min;
        QTest::newRow("numeric(18,4) -0.0001") << "N4" << qint64(-1) << 4 << "-0.0001" << qint64(-1);
        // With 2 decimals the largest 15-digit value is 9999999999999.99, and scaling by 10,000
        // gives 99999999999999900.
        QTest::newRow("numeric(15,2) max")
            << "N2" << qint64(999999999999999) << 2 << "9999999999999.99" << qint64(99999999999999900);
        // -12350 with 4 decimals is -1.2350. The column keeps 2 decimals and rounds away from zero
        // to -1.24, which reads back as currency -12400.
        QTest::newRow("numeric(15,2) rounds half away")
            << "N2" << qint64(-12350) << 4 << "-1.24" << qint64(-12400);
        QTest::newRow("numeric(15,2) 0.1+0.2") << "N2" << qint64(30) << 2 << "0.30" << qint64(3000);
        // With no decimals, 123456789012345 times 10,000 still fits under the 64-bit maximum.
        QTest::newRow("numeric(18,0) large")
            << "N0" << qint64(123456789012345) << 0 << "123456789012345" << qint64(1234567890123450000);
        QTest::newRow("numeric(9,3) in an integer")
            << "N93" << qint64(-999999999) << 3 << "-999999.999" << qint64(-9999999990);
        // numeric(4,1) is held in a smallint, so -32768 is its lowest raw value: -3276.8.
        QTest::newRow("numeric(4,1) in a smallint")
            << "N41" << qint64(-32768) << 1 << "-3276.8" << qint64(-32768000);
        // 123456785 with 4 decimals is 12345.6785; three decimals keep 12345.679, which reads back
        // as 123456790.
        QTest::newRow("currency into numeric(9,3)")
            << "N93" << qint64(123456785) << 4 << "12345.679" << qint64(123456790);
    }

    void fixedPointRoundTrip()
    {
        QFETCH(QString, column);
        QFETCH(qint64, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QFETCH(qint64, currency);

        TransactionGuard guard(*tr_);
        Query q(*tr_);
        q.SetSQL(QStringLiteral("insert into T (ID, %1) values (1, :V)").arg(column));
        q.ParamByName("V").SetAsFixed(value, decimals);
        q.ExecQuery();
        // Selecting by equality with the exact decimal literal returns a row only if the server
        // stored exactly that value.
        q.SetSQL(QStringLiteral("select %1 from T where %1 = %2").arg(column, text));
        q.ExecQuery();
        QVERIFY2(!q.Eof(), "the server does not hold the exact value");
        QCOMPARE(q.FieldByName(column).AsString(), text);
        QCOMPARE(q.FieldByName(column).AsCurrency(), currency);
        guard.Commit();
    }

    // Both int extremes and both bigint extremes must survive storage. A value that is too big for
    // the integer column makes the server fail that execution, and the insert then succeeds once
    // the value fits.
    void integerExtremesAndRange()
    {
        TransactionGuard guard(*tr_);
        Query q(*tr_);
        q.SetSQL(QStringLiteral("insert into T (ID, B, I) values (:ID, :B, :I)"));
        q.ParamByName("ID").SetAsInteger(1);
        q.ParamByName("B").SetAsInt64(Int64Max);
        q.ParamByName("I").SetAsInteger(std::numeric_limits<int>::min());
        q.ExecQuery();
        q.ParamByName("ID").SetAsInteger(2);
        q.ParamByName("B").SetAsInt64(Int64Min);
        // 2^40 is accepted as a parameter but overflows the integer column on the server.
        q.ParamByName("I").SetAsInt64(std::int64_t(1) << 40);
        const QString overflow = messageOf([&] { q.ExecQuery(); });
        QVERIFY2(overflow.contains(QLatin1String("overflow")), qPrintable(overflow));
        q.ParamByName("I").SetAsInteger(std::numeric_limits<int>::max());
        q.ExecQuery();

        q.SetSQL(QStringLiteral("select B, I from T order by ID"));
        q.ExecQuery();
        QCOMPARE(q.FieldByName("b").AsInt64(), Int64Max);
        QCOMPARE(q.FieldByName("i").AsInteger(), std::numeric_limits<int>::min());
        // A bigint too large for an int, or for currency where times 10,000 overflows 64 bits,
        // raises EConvertError instead of wrapping.
        QVERIFY_THROWS_EXCEPTION(EConvertError, q.FieldByName("B").AsInteger());
        QVERIFY_THROWS_EXCEPTION(EConvertError, q.FieldByName("B").AsCurrency());
        QCOMPARE(q.FieldByName("B").AsString(), QStringLiteral("9223372036854775807"));
        q.Next();
        QCOMPARE(q.FieldByName("B").AsInt64(), Int64Min);
        QCOMPARE(q.FieldByName("I").AsInteger(), std::numeric_limits<int>::max());
        q.Next();
        QVERIFY(q.Eof());
    }

    // Reading NULL without asking first is a conversion error; so is a field
    // of a select that found no row.
    void nullNeedsAsking_data()
    {
        // Thirty rows: five columns of different types, each read by six readers, named like
        // I.AsInteger.
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("reader");
        const char *readers[] = {"AsInteger", "AsInt64", "AsCurrency", "AsString", "AsDate", "AsDateTime"};
        for (const char *column : {"I", "N4", "S", "D", "TXT"})
            for (int r = 0; r < 6; ++r)
                QTest::addRow("%s.%s", column, readers[r]) << QString::fromLatin1(column) << r;
    }

    void nullNeedsAsking()
    {
        QFETCH(QString, column);
        QFETCH(int, reader);
        TransactionGuard guard(*tr_);
        Query q(*tr_);
        q.SetSQL(QStringLiteral("insert into T (ID, I, N4, S, D, TXT) values (1, :I, :N, :S, :D, :TXT)"));
        q.ParamByName("I").SetAsInteger(5);
        q.ParamByName("I").Clear(); // set and cleared: NULL
        q.ExecQuery();              // the others were never set: NULL
        // The reader index follows the order of the names in readers.
        const auto read = [&](const Field &f) {
            switch (reader) {
            case 0:
                f.AsInteger();
                break;
            case 1:
                f.AsInt64();
                break;
            case 2:
                f.AsCurrency();
                break;
            case 3:
                f.AsString();
                break;
            case 4:
                f.AsDate();
                break;
            default:
                f.AsDateTime();
                break;
            }
        };
        // ID 2 matches no row, so the fields of an empty result must act as NULL too: IsNull, an
        // invalid variant, and a conversion error that names the column.
        for (const char *where : {"ID = 1", "ID = 2"}) {
            q.SetSQL(QStringLiteral("select %1 from T where %2").arg(column, QLatin1String(where)));
            q.ExecQuery();
            Field &field = q.FieldByName(column);
            QVERIFY(field.IsNull());
            QVERIFY(!field.AsVariant().isValid());
            try {
                read(field);
                QFAIL("NULL was converted");
            } catch (const EConvertError &e) {
                QVERIFY2(e.message().contains(column) && e.message().contains(QLatin1String("NULL")),
                         qPrintable(e.message()));
            }
        }
    }

    // Parameter names match without regard to case, and a leading colon is allowed.
    void namedParameters()
    {
        TransactionGuard guard(*tr_);
        Query q(*tr_);
        q.SetSQL(QStringLiteral("insert into T (ID, S, I) values (:Id, :s, :ID + 100)"));
        // :Id and :ID are one parameter, so two in all.
        QCOMPARE(q.ParamCount(), 2);
        q.ParamByName(":id").SetAsInteger(7);
        // The colon and dashes here are data in a value, not markup.
        q.ParamByName("S").SetAsString(QStringLiteral("it's :NOT -- a param"));
        q.ExecQuery();
        QCOMPARE(q.RowsAffected(), 1);
        // Asking for a parameter the text does not have raises EDatabaseError.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, q.ParamByName("MISSING"));

        // :NOT inside a literal with a doubled quote, :COMMENT in a block comment, :LINE in a line
        // comment and the quoted alias "Text:X" are not parameters, so only :ID and :id count, as
        // one.
        q.SetSQL(QStringLiteral("select I, S as \"Text:X\" /* :COMMENT */ from T -- :LINE\n"
                                "where ID = :ID and S = 'it''s :NOT -- a param' and I = :id + 100"));
        QCOMPARE(q.ParamCount(), 1);
        q.ParamByName("ID").SetAsInteger(7);
        q.ExecQuery();
        QVERIFY(!q.Eof());
        // Field names also match without regard to case, even for a quoted alias.
        QCOMPARE(q.FieldByName("i").AsInteger(), 107);
        QCOMPARE(q.FieldByName("TEXT:X").AsString(), QStringLiteral("it's :NOT -- a param"));
        // FindField answers null for a missing name, while FieldByName throws.
        QVERIFY(q.FindField("NONE") == nullptr);
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, q.FieldByName("NONE"));

        // The same name as an optional filter: NULL in one place, a number in the other.
        q.SetSQL(QStringLiteral("select count(*) as CNT from T where (:ID is null or ID = :ID)"));
        // The only row has ID 7, so the count is 1 whether ID is NULL or still holds 7; with 8 it
        // drops to 0.
        q.ExecQuery();
        QCOMPARE(q.FieldByName("CNT").AsInteger(), 1);
        q.ParamByName("ID").SetAsInteger(8);
        q.ExecQuery();
        QCOMPARE(q.FieldByName("CNT").AsInteger(), 0);

        // A statement with one row of output.
        q.SetSQL(QStringLiteral("insert into T (ID) values (:ID) returning ID * 2 as DOUBLED"));
        // The returning clause gives one output row; after Next the query is at its end.
        q.ParamByName("ID").SetAsInteger(8);
        q.ExecQuery();
        QVERIFY(!q.Eof());
        QCOMPARE(q.FieldByName("DOUBLED").AsInteger(), 16);
        q.Next();
        QVERIFY(q.Eof());

        // Without parameter check the colons stay for the server (PSQL).
        q.SetParamCheck(false);
        // With no parameters found, :Y reaches the server as the block's own variable.
        q.SetSQL(QStringLiteral("execute block returns (X integer) as declare Y integer = 2; "
                                "begin X = :Y; suspend; end"));
        QCOMPARE(q.ParamCount(), 0);
        q.ExecQuery();
        QCOMPARE(q.FieldByName("X").AsInteger(), 2);
    }

    // One preparation serves many executions, also in later transactions;
    // the parameters keep their values until changed.
    void preparedOnceExecutedMany()
    {
        // N2 is set once before the loop and keeps 15000, that is 1.50, through all 51 executions.
        Query insert(*tr_);
        insert.SetSQL(QStringLiteral("insert into T (ID, N2, S) values (:ID, :N2, :S)"));
        insert.Prepare(); // no transaction needed to prepare
        tr_->StartTransaction();
        insert.ParamByName("N2").SetAsCurrency(15000);
        for (int id = 1; id <= 50; ++id) {
            insert.ParamByName("ID").SetAsInteger(id);
            insert.ParamByName("S").SetAsString(QString(id, QLatin1Char('x')));
            insert.ExecQuery();
        }
        tr_->Commit();
        // A commit does not unprepare, so the statement runs again in the next transaction.
        QVERIFY(insert.Prepared());
        tr_->StartTransaction();
        insert.ParamByName("ID").SetAsInteger(51);
        insert.ExecQuery();
        QVERIFY(insert.Prepared());

        Query update(*tr_);
        update.SetSQL(QStringLiteral("update T set N2 = N2 + :D where ID > :FROM"));
        // Currency 1 is 0.0001, and FROM 40 selects IDs 41 to 51.
        update.ParamByName("D").SetAsCurrency(1);
        update.ParamByName("FROM").SetAsInteger(40);
        update.ExecQuery();
        // IDs 41 to 51 are 11 rows.
        QCOMPARE(update.RowsAffected(), 11);
        tr_->Commit();

        QCOMPARE(
            scalar(QStringLiteral("select count(*) || '/' || sum(N2) || '/' || max(char_length(S)) from T")),
            QStringLiteral("51/76.50/50")); // 51 * 1.50 (1.5 + 0.0001 rounds to 1.50); S kept
        // Row 51 kept the S of the last loop pass, 50 x's, because parameters hold their values.
        QCOMPARE(scalar(QStringLiteral("select S from T where ID = 51")), QString(50, QLatin1Char('x')));
    }

    // In keep mode a statement let go stays prepared on the server and comes
    // back (the same statement, with its own parameters and fields) when its
    // text is set again; clearing the mode and closing the connection free
    // them.
    void keptPrepared()
    {
        // Two rows committed at once, so the first read can find them.
        execute(QStringLiteral("insert into T (ID, S, N2) values (1, 'unu', 1.5)"));
        execute(QStringLiteral("insert into T (ID, S, N2) values (2, 'doi', 2.5)"));
        const QString dupaId = QStringLiteral("select S from T where ID = :ID /* pastrat */");
        const QString dupaS = QStringLiteral("select N2, ID from T where S = :S /* pastrat */");
        // the statements of this connection with the marker, read in a transaction of their own
        const auto pregatite = [this] {
            // The marker is built by concatenation so that the monitoring query's own text does
            // not match it.
            return scalar(
                QStringLiteral("select count(*) || '/' || coalesce(list(MON$STATEMENT_ID), '') from "
                               "MON$STATEMENTS where MON$ATTACHMENT_ID = current_connection and "
                               "MON$SQL_TEXT containing '/* pas' || 'trat */'"));
        };
        Query q(*tr_);
        q.SetKeepPrepared(true);
        tr_->StartTransaction();
        q.SetSQL(dupaId);
        q.ParamByName("ID").SetAsInteger(1);
        q.ExecQuery();
        QCOMPARE(q.Fields(0).AsString(), QStringLiteral("unu"));
        // Exactly one marked statement is prepared at this point; primul is "1/" plus its id.
        const QString primul = pregatite();
        QVERIFY2(primul.startsWith(QStringLiteral("1/")), qPrintable(primul));
        // Each round switches between the two texts. After the first round SetSQL takes the kept
        // statement back instead of preparing again, which the count of two after the loop shows.
        for (int runda = 0; runda < 3; ++runda) {
            q.SetSQL(dupaS);
            q.ParamByName("S").SetAsString(QStringLiteral("doi"));
            q.ExecQuery();
            QCOMPARE(q.FieldByName("ID").AsInteger(), 2);
            QCOMPARE(q.FieldByName("N2").AsCurrency(), 25000);
            // In keep mode, letting go keeps the statement on the server for the next SetSQL of
            // the same text.
            q.Unprepare();
            q.SetSQL(dupaId);
            q.ParamByName("ID").SetAsInteger(2);
            q.ExecQuery();
            QCOMPARE(q.Fields(0).AsString(), QStringLiteral("doi"));
            // The kept statement returns with its own fields: N2 belongs only to the other text.
            QVERIFY(q.FindField(u"N2") == nullptr);
        }
        tr_->Commit();
        const QString ambele = pregatite();
        QVERIFY2(ambele.startsWith(QStringLiteral("2/")), qPrintable(ambele));
        // mid(2) drops the "1/" count, leaving the first statement's id, which must still be
        // listed.
        QVERIFY2(ambele.contains(primul.mid(2)), qPrintable(ambele + QStringLiteral(" / ") + primul));

        q.SetKeepPrepared(false); // the one in use stays prepared
        // Only the one in use, the first statement, remains; the other was freed.
        QCOMPARE(pregatite(), primul);
        q.SetKeepPrepared(true);
        q.SetSQL(dupaS);
        QCOMPARE(pregatite().left(2), QStringLiteral("1/"));
        // Closing the connection frees every kept statement and leaves the query unprepared.
        db_->Close();
        QVERIFY(!q.Prepared());
        db_->Open();
        QCOMPARE(pregatite(), QStringLiteral("0/"));
        tr_->StartTransaction();
        // On the reopened connection the query prepares again by itself when it runs.
        q.SetSQL(dupaId);
        q.ParamByName("ID").SetAsInteger(1);
        q.ExecQuery();
        QCOMPARE(q.Fields(0).AsString(), QStringLiteral("unu"));
        tr_->Commit();
    }

    // With a keeper set, local queries that end hand their statements to it
    // and a later local query with the same text takes the same statement
    // back (with its own parameters and fields); the keeper going frees them.
    void statementKeeper()
    {
        // Committed at once, so the local queries read them.
        execute(QStringLiteral("insert into T (ID, S, N2) values (1, 'unu', 1.5)"));
        execute(QStringLiteral("insert into T (ID, S, N2) values (2, 'doi', 2.5)"));
        const QString dupaId = QStringLiteral("select S from T where ID = :ID /* la paznic */");
        const auto pregatite = [this] {
            return scalar(
                QStringLiteral("select count(*) || '/' || coalesce(list(MON$STATEMENT_ID), '') from "
                               "MON$STATEMENTS where MON$ATTACHMENT_ID = current_connection and "
                               "MON$SQL_TEXT containing '/* la ' || 'paznic */'"));
        };
        // Each call builds and destroys a local query, so the statement can reach the keeper only
        // through the connection's keeper.
        const auto citeste = [&](int id) {
            Query q(*tr_);
            q.SetSQL(dupaId);
            q.ParamByName("ID").SetAsInteger(id);
            q.ExecQuery();
            return q.Fields(0).AsString();
        };
        // The keeper is itself a query in keep mode. Registered on the connection, it must live
        // longer than the local queries that hand it their statements.
        auto paznic = std::make_unique<Query>(*tr_);
        paznic->SetKeepPrepared(true);
        db_->SetStatementKeeper(paznic.get());
        tr_->StartTransaction();
        QCOMPARE(citeste(1), QStringLiteral("unu"));
        const QString primul = pregatite();
        QVERIFY2(primul.startsWith(QStringLiteral("1/")), qPrintable(primul));
        QCOMPARE(citeste(2), QStringLiteral("doi"));
        tr_->Commit();
        // After the commit there is still that one statement.
        QCOMPARE(pregatite(), primul); // the same statement, not a second one

        paznic.reset();
        QCOMPARE(pregatite(), QStringLiteral("0/"));
        tr_->StartTransaction();
        // With no keeper, the local query prepares and frees its statement within the call.
        QCOMPARE(citeste(1), QStringLiteral("unu")); // no keeper: prepared and freed again
        tr_->Commit();
        QCOMPARE(pregatite(), QStringLiteral("0/"));
    }

    // A cursor closes when its transaction ends but the preparation stays. ExecQuery outside a
    // transaction throws instead of starting one, and so does starting a transaction that is
    // already active.
    void closedAtTransactionEnd()
    {
        tr_->StartTransaction();
        Query q(*tr_);
        q.SetSQL(QStringLiteral("select RDB$RELATION_ID from RDB$DATABASE"));
        q.ExecQuery();
        QVERIFY(q.Active() && !q.Eof());
        tr_->Rollback();
        QVERIFY(!q.Active() && q.Eof());
        QVERIFY(q.Prepared());
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, q.ExecQuery()); // never starts the transaction itself
        QVERIFY(!tr_->InTransaction());
        tr_->StartTransaction();
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, tr_->StartTransaction());
        q.ExecQuery();
        QVERIFY(!q.Eof());
        tr_->Rollback();
    }

    // A commit refused by the server leaves no transaction open: the work is
    // rolled back and the transaction can start again.
    void failedCommitLeavesNothingOpen()
    {
        execute(QStringLiteral("create exception E_REFUSED 'commit refused by the rule'"));
        // A database trigger on commit raises the exception while a row with I = -1 exists, so the
        // commit is refused.
        execute(QStringLiteral("create trigger REFUSE_COMMIT on transaction commit as begin "
                               "if (exists(select * from T where I = -1)) then exception E_REFUSED; end"));
        Query q(*tr_);
        q.SetSQL(QStringLiteral("insert into T (ID, I) values (:ID, :I)"));
        tr_->StartTransaction();
        q.ParamByName("ID").SetAsInteger(1);
        q.ParamByName("I").SetAsInteger(-1);
        q.ExecQuery();
        try {
            tr_->Commit();
            QFAIL("the commit passed");
        } catch (const EDatabaseError &e) {
            QVERIFY2(e.message().contains(QLatin1String("commit refused by the rule")),
                     qPrintable(e.message()));
        }
        // After the refused commit no transaction is left, and the insert was rolled back.
        QVERIFY(!tr_->InTransaction());
        QCOMPARE(scalar(QStringLiteral("select count(*) from T")), QStringLiteral("0"));
        QCOMPARE(scalar(QStringLiteral("select count(*) from MON$TRANSACTIONS where MON$ATTACHMENT_ID = "
                                       "current_connection")),
                 QStringLiteral("1")); // only the one asking

        tr_->StartTransaction();
        // ID is still 1 from before; with I = 1 the trigger lets the commit through.
        q.ParamByName("I").SetAsInteger(1);
        q.ExecQuery();
        tr_->Commit();
        QCOMPARE(scalar(QStringLiteral("select count(*) from T")), QStringLiteral("1"));
    }

    // Key violations as this server reports them reach the caller in
    // Romanian, naming the table, the constraint and the key value.
    void keyViolationsInRomanian()
    {
        // A parent with a named primary key and a child with a named foreign key, to check how the
        // constraint names show in the messages.
        execute(QStringLiteral("create table P (ID integer not null, constraint PK_P primary key (ID))"));
        execute(
            QStringLiteral("create table C (ID integer not null primary key, PID integer, constraint FK_C "
                           "foreign key (PID) references P (ID))"));
        execute(QStringLiteral("insert into P (ID) values (1)"));
        execute(QStringLiteral("insert into C (ID, PID) values (1, 1)"));
        // Returns the message of the EDatabaseError, or an empty string when the statement
        // succeeds.
        const auto mesaj = [&](const QString &sql) {
            try {
                execute(sql);
            } catch (const EDatabaseError &e) {
                return e.message();
            }
            return QString();
        };
        QCOMPARE(mesaj(QStringLiteral("insert into P (ID) values (1)")),
                 QStringLiteral("Nu se poate salva: exista deja un rand in tabelul \"P\" (constrangerea "
                                "\"PK_P\") cu aceleasi valori (\"ID\" = 1). Nu s-a scris nimic peste datele "
                                "existente."));
        QCOMPARE(
            mesaj(QStringLiteral("insert into C (ID, PID) values (2, 9)")),
            QStringLiteral("Nu se poate salva: randul la care se refera tabelul \"C\" (constrangerea "
                           "\"FK_C\") nu mai exista in baza de date (\"PID\" = 9), poate din cauza unei "
                           "stergeri facute intre timp de pe alt calculator. Alegeti alta valoare si salvati "
                           "din nou."));
        QCOMPARE(
            mesaj(QStringLiteral("delete from P")),
            QStringLiteral("Nu se poate sterge sau modifica: randul (\"ID\" = 1) este folosit de randurile "
                           "tabelului \"C\" (constrangerea \"FK_C\")."));
    }

    // A guard started on an idle transaction owns it, so leaving its scope through an exception
    // rolls back and the first insert is gone too.
    void guardRollsBackUnlessCommitted()
    {
        Query q(*tr_);
        q.SetSQL(QStringLiteral("insert into T (ID) values (:ID)"));
        try {
            TransactionGuard guard(*tr_);
            q.ParamByName("ID").SetAsInteger(1);
            q.ExecQuery();
            q.ExecQuery(); // primary key violation
            guard.Commit();
        } catch (const EDatabaseError &e) {
            // The error is classified as a duplicate key, and the server's own text stays
            // available in ServerMessage.
            QCOMPARE(e.Kind(), DbErrorKind::DuplicateKey);
            QVERIFY2(e.ServerMessage().contains(QLatin1String("PRIMARY")), qPrintable(e.ServerMessage()));
        }
        QVERIFY(!tr_->InTransaction());
        QCOMPARE(scalar(QStringLiteral("select count(*) from T")), QStringLiteral("0"));
        {
            TransactionGuard outer(*tr_);
            // ID is still 1 from the parameter, and after the rollback the row is free again.
            q.ExecQuery();
            {
                // JoinActive joins the running transaction without owning it.
                TransactionGuard inner(*tr_, TransactionGuard::JoinActive);
                QVERIFY(!inner.Owner());
            } // a joined guard neither commits nor rolls back
            QVERIFY(tr_->InTransaction());
            outer.Commit();
        }
        QCOMPARE(scalar(QStringLiteral("select count(*) from T")), QStringLiteral("1"));
    }

    // Romanian letters round-trip through the WIN1250 database; the
    // comma-below forms, which code page 1250 lacks, are stored with cedilla.
    void romanianTexts()
    {
        // typed uses the comma-below letters; stored is what must come back, with cedilla.
        const QString typed = QStringLiteral("Ștefan Țăran: șanț, țară, încă, ÎÂĂ âă");
        const QString stored = QStringLiteral("Ştefan Ţăran: şanţ, ţară, încă, ÎÂĂ âă");
        TransactionGuard guard(*tr_);
        Query q(*tr_);
        q.SetSQL(QStringLiteral("insert into T (ID, S, C, TXT) values (1, :S, :C, :TXT)"));
        q.ParamByName("S").SetAsString(typed);
        // A one-letter value in char(3) comes back padded to three with blanks.
        q.ParamByName("C").SetAsString(QStringLiteral("ș"));
        q.ParamByName("TXT").SetAsString(typed.repeated(3));
        q.ExecQuery();
        q.SetSQL(QStringLiteral("select S, C, TXT, octet_length(S) as BS, octet_length(TXT) as BT from T "
                                "where S = 'Ştefan Ţăran: şanţ, ţară, încă, ÎÂĂ âă'"));
        q.ExecQuery();
        QVERIFY(!q.Eof());
        QCOMPARE(q.FieldByName("S").AsString(), stored);
        QCOMPARE(q.FieldByName("C").AsString(), QStringLiteral("ş  ")); // char(3) keeps its width
        QCOMPARE(q.FieldByName("TXT").AsString(), stored.repeated(3));
        QCOMPARE(q.FieldByName("BS").AsInteger(), int(stored.size())); // one byte a letter: WIN1250
        QCOMPARE(q.FieldByName("BT").AsInteger(), int(stored.size()) * 3);

        q.SetSQL(QStringLiteral("update T set S = :S"));
        // Greek letters have no WIN1250 form, so the server refuses the update with a
        // transliteration error.
        q.ParamByName("S").SetAsString(QStringLiteral("αβγ"));
        const QString error = messageOf([&] { q.ExecQuery(); });
        QVERIFY2(error.contains(QLatin1String("transliterate")), qPrintable(error));
    }

    void datesAndBlobs()
    {
        const QDate date(1999, 12, 31);
        const QDateTime stamp(QDate(2014, 2, 28), QTime(23, 59, 58, 123));
        // Each byte is i*7 modulo 256, so any lost or shifted byte changes the comparison.
        QByteArray binary(100000, '\0');
        for (int i = 0; i < binary.size(); ++i)
            binary[i] = char(i * 7);
        TransactionGuard guard(*tr_);
        Query q(*tr_);
        q.SetSQL(QStringLiteral("insert into T (ID, D, TS, BIN, S) values (1, :D, :TS, :BIN, :S)"));
        q.ParamByName("D").SetAsDate(date);
        q.ParamByName("TS").SetAsDateTime(stamp);
        q.ParamByName("BIN").SetAsBlob(binary);
        // A date parameter sent to a varchar column; casting it back must give the same date.
        q.ParamByName("S").SetAsDate(QDate(1858, 11, 17));
        q.ExecQuery();
        q.SetSQL(QStringLiteral("select D, TS, BIN, cast(S as date) as SD, D + 1 as NEXTDAY from T"));
        q.ExecQuery();
        QCOMPARE(q.FieldByName("D").AsDate(), date);
        // A date read as a string comes out as day/month/year with slashes.
        QCOMPARE(q.FieldByName("D").AsString(), QStringLiteral("31/12/1999"));
        QCOMPARE(q.FieldByName("NEXTDAY").AsDate(), QDate(2000, 1, 1));
        // The timestamp must come back whole, milliseconds included.
        QCOMPARE(q.FieldByName("TS").AsDateTime(), stamp);
        QCOMPARE(q.FieldByName("TS").AsDate(), stamp.date());
        QCOMPARE(q.FieldByName("SD").AsDate(), QDate(1858, 11, 17));
        QCOMPARE(q.FieldByName("BIN").AsBlob(), binary);
    }

    // Generator names match without regard to case, and a step argument adds more than one.
    void generators()
    {
        execute(QStringLiteral("create generator G_ID_TEST"));
        QCOMPARE(GenId(*tr_, QStringLiteral("G_ID_TEST")), 1);
        QVERIFY(!tr_->InTransaction()); // a short transaction of its own
        tr_->StartTransaction();
        // In a running transaction GenId uses it: 1 plus 10 gives 11.
        QCOMPARE(GenId(*tr_, QStringLiteral("g_id_test"), 10), 11);
        QVERIFY(tr_->InTransaction());
        tr_->Rollback(); // generators are outside transaction control
        // The next value follows 11 despite the rollback.
        QCOMPARE(GenId(*tr_, QStringLiteral("G_ID_TEST")), 12);
        // A name that carries more than a generator name raises EDatabaseError.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, GenId(*tr_, QStringLiteral("G_ID_TEST; drop table T")));
        // An unknown generator's error names it, and no failure leaves a transaction open.
        const QString unknown = messageOf([&] { GenId(*tr_, QStringLiteral("G_NONE")); });
        QVERIFY2(unknown.contains(QLatin1String("G_NONE")), qPrintable(unknown));
        QVERIFY(!tr_->InTransaction());
    }

    // Every user index gets its statistics again (a quoted name too); those
    // of the system tables are left as they are.
    void indexStatisticsRecomputed()
    {
        execute(QStringLiteral("create index IX_T_I on T (I)"));
        execute(QStringLiteral("create index \"ix t s\" on T (S)"));
        const QString statistici = QStringLiteral(
            "select cast(RDB$STATISTICS * 1000 as integer) from RDB$INDICES where RDB$INDEX_NAME = '%1'");
        QCOMPARE(scalar(statistici.arg(QStringLiteral("IX_T_I"))), QStringLiteral("0"));
        execute(QStringLiteral("execute block as declare n integer = 0; begin while (n < 100) do begin "
                               "insert into T (ID, I, S) values (:n, mod(:n, 4), mod(:n, 10)); n = n + 1; "
                               "end end"));
        QCOMPARE(scalar(statistici.arg(QStringLiteral("IX_T_I"))), QStringLiteral("0")); // stale
        const QStringList indecsi = UserIndexNames(*tr_);
        QVERIFY2(indecsi.contains(QStringLiteral("IX_T_I")) && indecsi.contains(QStringLiteral("ix t s")),
                 qPrintable(indecsi.join(u',')));
        QVERIFY(indecsi.contains(QStringLiteral("RDB$PRIMARY1"))); // the key's index is the table's own
        QVERIFY(!indecsi.contains(QStringLiteral("RDB$INDEX_0"))); // that of the system tables is not
        // The optional list narrows the names to the given tables; a table that does not exist
        // gives none.
        QCOMPARE(UserIndexNames(*tr_, {QStringLiteral("NONE")}), QStringList()); // one table's only
        // The recompute reports success and leaves no transaction open.
        QVERIFY(RecomputeIndexStatistics(*tr_));
        QVERIFY(!tr_->InTransaction());
        QCOMPARE(scalar(statistici.arg(QStringLiteral("IX_T_I"))), QStringLiteral("250")); // 1 / 4 values
        QCOMPARE(scalar(statistici.arg(QStringLiteral("ix t s"))), QStringLiteral("100"));
    }

    // A second connection waits for a locked row the lock time-out, then fails
    // with the clerk's explanation; its transaction is rolled back, so that
    // nothing it wrote before the conflict can be committed later.
    void lockTimeout()
    {
        // A second connection to the same database, with its own transaction.
        Database other;
        other.SetDatabaseName(name_);
        other.Open();
        Transaction otherTr(other);
        // The other transaction waits up to 3 seconds for a locked row.
        otherTr.SetLockTimeout(3);
        execute(QStringLiteral("insert into T (ID, I) values (1, 0)"));
        TransactionGuard first(*tr_);
        Query q(*tr_);
        q.SetSQL(QStringLiteral("update T set I = 1"));
        q.ExecQuery();
        // Read committed, record version, waiting 5 seconds.
        Query mon(*tr_);
        mon.SetSQL(QStringLiteral("select MON$ISOLATION_MODE, MON$LOCK_TIMEOUT from MON$TRANSACTIONS "
                                  "where MON$TRANSACTION_ID = current_transaction"));
        mon.ExecQuery();
        QCOMPARE(mon.Fields(0).AsInteger(), 2);
        QCOMPARE(mon.Fields(1).AsInteger(), 5);
        otherTr.StartTransaction();
        Query q2(otherTr);
        // The other connection first writes a row of its own, so the later rollback can be seen to
        // drop it.
        q2.SetSQL(QStringLiteral("insert into T (ID, I) values (2, 2)"));
        q2.ExecQuery();
        // This update hits row 1, which the first transaction holds.
        q2.SetSQL(QStringLiteral("update T set I = 2 where ID = 1"));
        QElapsedTimer timer;
        timer.start();
        try {
            q2.ExecQuery();
            QFAIL("the locked row was updated");
        } catch (const EDatabaseError &e) {
            // The error keeps the server's code and kind, and the message starts with the clerk's
            // text for a lock conflict.
            QVERIFY2(e.HasErrorCode(isc_update_conflict), qPrintable(e.message()));
            QCOMPARE(e.Kind(), DbErrorKind::LockConflict);
            QVERIFY2(e.message().startsWith(DbErrorText(DbErrorKind::LockConflict)), qPrintable(e.message()));
            QVERIFY2(e.message().contains(QLatin1String("update conflicts")), qPrintable(e.message()));
            // a row, not a table another connection reserved
            QVERIFY(!TabelRezervat(e));
        }
        // At least a second passed, so the transaction waited instead of failing at once.
        QVERIFY2(timer.elapsed() >= 1000, qPrintable(QString::number(timer.elapsed())));
        // The failed update rolled the other transaction back, so its row 2 is gone.
        QVERIFY(!otherTr.InTransaction());
        // Read committed: the other connection sees committed data at once.
        first.Commit();
        // Only row 1, with the committed value 1, is listed; the rolled-back row 2 is not.
        TransactionGuard again(otherTr);
        q2.SetSQL(QStringLiteral("select list(ID || '=' || I) from T"));
        q2.ExecQuery();
        QCOMPARE(q2.Fields(0).AsString(), QStringLiteral("1=1"));
    }

    void connectionErrors()
    {
        Database db;
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, db.Open()); // no name
        // In the server run the missing path is given in that server's connection-string form.
        const QString missing = server_ ? server_->ConnectionString(QStringLiteral("/nonexistent/x.fdb"))
                                        : QStringLiteral("/nonexistent/x.fdb");
        db.SetDatabaseName(missing);
        const QString error = messageOf([&] { db.Open(); });
        QVERIFY2(error.contains(QLatin1String("/nonexistent/x.fdb")), qPrintable(error));
        // The error text must not contain the password of the credentials in use.
        QVERIFY(!error.contains(db.Credentials().Password));
        QVERIFY(!db.Connected());

        DbCredentials wrong = DbCredentials::Default();
        wrong.Password = QStringLiteral("not-the-password");
        db.SetCredentials(wrong);
        db.SetDatabaseName(name_);
        if (server_) { // the embedded engine does not authenticate
            const QString refused = messageOf([&] { db.Open(); });
            QVERIFY2(!refused.isEmpty() && !refused.contains(wrong.Password), qPrintable(refused));
            // the refusal names the user it tried
            QVERIFY2(refused.contains(QStringLiteral("utilizatorul %1 ").arg(wrong.UserName)),
                     qPrintable(refused));
        }
        db.SetCredentials(DbCredentials::Default());
        db.Open();
        QVERIFY(db.Connected());
        // The database name cannot change while connected; Close then leaves the connection down.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, db.SetDatabaseName(QStringLiteral("/other.fdb")));
        db.Close();
        QVERIFY(!db.Connected());
    }

    void notAFirebirdDatabase()
    {
        if (server_)
            QSKIP("embedded only");
        // A file of 16384 'x' bytes is not a database, and opening it must fail with a message and
        // leave no connection.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("junk.fdb"));
        QFile junk(path);
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(16384, 'x'));
        junk.close();
        Database db;
        db.SetDatabaseName(path);
        const QString error = messageOf([&] { db.Open(); });
        QVERIFY2(!error.isEmpty(), "a junk file opened");
        QVERIFY(!db.Connected());
    }

    // Closing the connection ends its open work; the objects stay usable.
    void closeEndsEverything()
    {
        // Close must end the open transaction and unprepare the query that uses it.
        tr_->StartTransaction();
        Query q(*tr_);
        q.SetSQL(QStringLiteral("select ID from T"));
        q.ExecQuery();
        db_->Close();
        QVERIFY(!tr_->InTransaction());
        QVERIFY(!q.Prepared());
        db_->Open();
        tr_->StartTransaction();
        // The query prepares again on the new connection, and T is empty, so it ends at once.
        q.ExecQuery();
        QVERIFY(q.Eof());
        tr_->Commit();
    }

    // Through a waiter, a statement runs on a thread of its own while the
    // caller goes on; cancelled, it raises Cancelled and the transaction goes
    // on. A statement that fails on the thread raises its own error here.
    void waiterRunsAndCancels()
    {
        TFirSeparat fir;
        int asteptari = 0;
        // The waiter runs each server call on fir's thread, and the second function runs on the
        // calling thread while it waits. On the fifth turn it asks the connection to cancel.
        db_->SetServerWaiter([&](const std::function<void()> &call) {
            fir.Ruleaza(call, [&] {
                // the calling thread is free meanwhile: after a few turns it asks to stop
                if (++asteptari >= 5)
                    db_->CancelOperation();
            });
        });
        const TLaIesire faraAsteptare([&] { db_->SetServerWaiter({}); });
        TransactionGuard guard(*tr_);
        Query q(*tr_);
        // billions of rows: it ends only when stopped
        q.SetSQL(
            QStringLiteral("select count(*) from RDB$FIELDS A, RDB$FIELDS B, RDB$FIELDS C, RDB$FIELDS D"));
        try {
            q.ExecQuery();
            QFAIL("the statement ran to its end");
        } catch (const EDatabaseError &e) {
            QCOMPARE(e.Kind(), DbErrorKind::Cancelled);
        }
        QVERIFY(asteptari >= 5);
        // A cancel ends the statement but not the transaction, which goes on serving the next
        // statements.
        QVERIFY(tr_->InTransaction());
        q.SetSQL(QStringLiteral("select count(*) from RDB$DATABASE"));
        q.ExecQuery();
        QCOMPARE(q.Fields(0).AsInteger(), 1);
        // T is empty, so the division fails on the thread and the error is raised here.
        q.SetSQL(QStringLiteral("select 1 / (select count(*) from T) from RDB$DATABASE"));
        const QString m = messageOf([&] { q.ExecQuery(); });
        QVERIFY2(m.contains(QLatin1String("divide")) || m.contains(QLatin1String("zero")), qPrintable(m));
        // a cancel with nothing running changes nothing
        db_->CancelOperation();
        q.SetSQL(QStringLiteral("select count(*) from T"));
        q.ExecQuery();
        QCOMPARE(q.Fields(0).AsInteger(), 0);
    }

    // A commit goes through the waiter as a statement does: the server's work
    // at the commit (an index built, its statistics) runs there. When that
    // work fails, the error reaches the caller and nothing stays open.
    void commitThroughWaiter()
    {
        TFirSeparat fir;
        int apeluri = 0;
        // Counts the calls passed to the waiter, each run on fir's thread with nothing done while
        // waiting.
        db_->SetServerWaiter([&](const std::function<void()> &call) {
            ++apeluri;
            fir.Ruleaza(call, {});
        });
        const TLaIesire faraAsteptare([&] { db_->SetServerWaiter({}); });
        tr_->StartTransaction();
        Query q(*tr_);
        for (const char *id : {"1", "2"}) {
            q.SetSQL(QStringLiteral("insert into T (ID, S) values (%1, 'a')").arg(QLatin1String(id)));
            q.ExecQuery();
        }
        tr_->Commit();
        // Three calls: two inserts and the commit.
        QCOMPARE(apeluri, 3);
        // a unique index is built at the commit, which the two equal texts refuse
        tr_->StartTransaction();
        q.SetSQL(QStringLiteral("create unique index T_S on T (S)"));
        q.ExecQuery();
        try {
            tr_->Commit();
            QFAIL("the commit built a unique index over equal texts");
        } catch (const EDatabaseError &e) {
            QVERIFY2(e.HasErrorCode(isc_no_dup), qPrintable(e.message()));
        }
        // Two more: the create statement and the refused commit.
        QCOMPARE(apeluri, 5);
        QVERIFY(!tr_->InTransaction());
        // The refused index is not left behind, and the two committed rows are still there.
        QVERIFY(UserIndexNames(*tr_, {QStringLiteral("T")}).filter(QStringLiteral("T_S")).isEmpty());
        QCOMPARE(scalar(QStringLiteral("select count(*) from T")), QStringLiteral("2"));
    }
};

// The names that reach a server and those opened by the embedded engine.
class TestDatabaseNames : public QObject
{
    Q_OBJECT

private slots:
    void remoteOrEmbedded_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("remote");
        QTest::newRow("absolute path") << "/var/lib/glebar/AGRO.FDB" << false;
        QTest::newRow("path with colon") << "/data/a:b.fdb" << false;
        QTest::newRow("alias") << "registru" << false;
        QTest::newRow("relative") << "data/x.fdb" << false;
        QTest::newRow("host") << "localhost:/data/x.fdb" << true;
        QTest::newRow("host and port") << "srv/3051:/data/x.fdb" << true;
        QTest::newRow("host and alias") << "SRV:registru" << true;
        QTest::newRow("ip") << "10.0.0.5:/x.fdb" << true;
        QTest::newRow("inet url") << "inet://srv:3050//x.fdb" << true;
        QTest::newRow("ipv6") << "[::1]/3051:/x.fdb" << true;
    }

    void remoteOrEmbedded()
    {
        QFETCH(QString, name);
        QFETCH(bool, remote);
        QCOMPARE(IsRemoteDatabaseName(name), remote);
    }

    void credentialsFromEnvironment()
    {
        // The variables are saved and restored at the end, so later tests see the environment as
        // it was.
        const QByteArray user = qgetenv("ISC_USER"), password = qgetenv("ISC_PASSWORD");
        qunsetenv("ISC_USER");
        qunsetenv("ISC_PASSWORD");
        // Without the variables the defaults are SYSDBA and a non-empty password; once they are
        // set, Default takes both from them.
        const DbCredentials fixed = DbCredentials::Default();
        QCOMPARE(fixed.UserName, QStringLiteral("SYSDBA"));
        QVERIFY(!fixed.Password.isEmpty());
        qputenv("ISC_USER", "CLERK");
        qputenv("ISC_PASSWORD", "changed");
        const DbCredentials set = DbCredentials::Default();
        QCOMPARE(set.UserName, QStringLiteral("CLERK"));
        QCOMPARE(set.Password, QStringLiteral("changed"));
        qunsetenv("ISC_USER");
        qunsetenv("ISC_PASSWORD");
        if (!user.isNull())
            qputenv("ISC_USER", user);
        if (!password.isNull())
            qputenv("ISC_PASSWORD", password);
    }

    // Comma-below Ș ș Ț ț become their cedilla forms, and every other letter is left alone.
    void foldsCommaBelow()
    {
        QCOMPARE(CedillaForCommaBelow(QStringLiteral("ȘșȚț ŞşŢţ ăâî")), QStringLiteral("ŞşŢţ ŞşŢţ ăâî"));
    }
};

// Against a server that dies: a commit on a connection the server dropped
// fails and leaves no transaction behind; the next command connects again.
class TestLostConnection : public QObject
{
    Q_OBJECT

    std::unique_ptr<PrivateFirebirdServer> server_;
    // cleanup resets the connection before the server, so the connection goes while its server
    // object still exists.
    std::unique_ptr<Database> db_;

private slots:
    // Each test gets a server of its own, since it kills it.
    void init()
    {
        // Every test starts a new server and a database with table T on it.
        server_ = std::make_unique<PrivateFirebirdServer>();
        QString reason;
        QVERIFY2(server_->Start(&reason), qPrintable(reason));
        db_ = std::make_unique<Database>();
        db_->SetDatabaseName(server_->CreateDatabase(QStringLiteral("lost.fdb")));
        db_->Open();
        db_->ExecuteImmediate(QStringLiteral("create table T (ID integer not null primary key)"));
    }

    void cleanup()
    {
        db_.reset();
        server_.reset();
    }

    // After Kill the commit throws and the transaction is ended; Close still succeeds on the dead
    // connection.
    void commitOnLostConnection()
    {
        PrivateFirebirdServer &server = *server_;
        Database &db = *db_;
        Transaction tr(db);
        tr.StartTransaction();
        Query q(tr);
        q.SetSQL(QStringLiteral("insert into T values (1)"));
        q.ExecQuery();
        server.Kill();
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, tr.Commit());
        QVERIFY(!tr.InTransaction());
        db.Close();
        QVERIFY(!db.Connected());
    }

    // After the server is killed and started again, the next command connects
    // again; the queries made before keep their text and parameter values and
    // are prepared again by themselves.
    void reconnectsAfterServerRestart()
    {
        PrivateFirebirdServer &server = *server_;
        Database &db = *db_;
        QString reason;
        Transaction tr(db);
        Query insert(tr);
        insert.SetSQL(QStringLiteral("insert into T values (:ID)"));
        Query count(tr);
        count.SetSQL(QStringLiteral("select count(*), coalesce(max(ID), 0) from T"));
        // Each call reads the count and the highest ID in a guarded transaction of its own.
        const auto rows = [&] {
            TransactionGuard guard(tr);
            count.ExecQuery();
            return QStringLiteral("%1/%2").arg(count.Fields(0).AsInteger()).arg(count.Fields(1).AsInteger());
        };
        {
            TransactionGuard guard(tr);
            insert.ParamByName("ID").SetAsInteger(1);
            insert.ExecQuery();
            guard.Commit();
        }
        QCOMPARE(rows(), QStringLiteral("1/1"));

        // Killed while idle: the next command finds out and connects again by itself.
        server.Kill();
        QVERIFY2(server.Restart(&reason), qPrintable(reason));
        // The first command after the restart reconnects unnoticed, and the lost flag stays clear.
        QCOMPARE(rows(), QStringLiteral("1/1"));
        QVERIFY(!db.ConnectionLost());

        // Killed in the middle of a save: the save fails with the clerk's
        // explanation, nothing of it is kept, and the next command works
        // with the values the query still holds.
        insert.ParamByName("ID").SetAsInteger(2);
        // ID 2 is set before the transaction starts and stays set for the retry after the restart.
        tr.StartTransaction();
        insert.ExecQuery();
        server.Kill();
        try {
            tr.Commit();
            QFAIL("the commit passed on a killed server");
        } catch (const EDatabaseError &e) {
            QCOMPARE(e.Kind(), DbErrorKind::ConnectionLost);
            QVERIFY2(e.message().startsWith(DbErrorText(DbErrorKind::ConnectionLost)),
                     qPrintable(e.message()));
        }
        QVERIFY(!tr.InTransaction());
        // The flag stays set until a reconnect succeeds.
        QVERIFY(db.ConnectionLost());

        // While the server is down the command fails again, in Romanian.
        const QString down = messageOf([&] { rows(); });
        // While the server is down, each command fails with the Romanian message that the
        // connection could not be made again.
        QVERIFY2(
            down.startsWith(QLatin1String("Legatura cu baza de date s-a pierdut si nu a putut fi refacuta")),
            qPrintable(down));
        QVERIFY(db.ConnectionLost());

        QVERIFY2(server.Restart(&reason), qPrintable(reason));
        QCOMPARE(rows(), QStringLiteral("1/1")); // the killed save left nothing
        {
            TransactionGuard guard(tr);
            insert.ExecQuery(); // ID 2 still set
            guard.Commit();
        }
        QCOMPARE(rows(), QStringLiteral("2/2"));
        // The successful reconnect cleared the flag.
        QVERIFY(!db.ConnectionLost());
    }
};

// Each group runs by itself: an exception that escapes one counts as a failure.
int run(QObject &group, int argc, char **argv)
{
    // An exception thrown by a slot would otherwise end the whole program. Here it counts as one
    // failure, and main goes on with the next group.
    try {
        return QTest::qExec(&group, argc, argv);
    } catch (const std::exception &e) {
        qCritical("%s: %s", group.metaObject()->className(), e.what());
        return 1;
    }
}

// Runs the name tests and the embedded run, then the same TestDatabase against a private server,
// then the lost-connection tests. The result is the total of failures, and a server that fails to
// start adds one and skips the rest.
int main(int argc, char **argv)
{
    // QCoreApplication is enough, since none of these groups uses widgets.
    QCoreApplication app(argc, argv);
    int failures = 0;
    {
        TestDatabaseNames names;
        failures += run(names, argc, argv);
        TestDatabase embedded;
        failures += run(embedded, argc, argv);
    }
    // A single server serves the whole second TestDatabase run.
    PrivateFirebirdServer server;
    QString reason;
    if (!server.Start(&reason)) {
        qCritical("The private Firebird server did not start: %s", qPrintable(reason));
        return failures + 1;
    }
    TestDatabase onServer(&server);
    failures += run(onServer, argc, argv);
    // The shared server is stopped before TestLostConnection, which starts and kills its own
    // servers.
    server.Stop();
    TestLostConnection lost;
    failures += run(lost, argc, argv);
    return failures;
}

#include "tst_database.moc"
