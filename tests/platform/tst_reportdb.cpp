// A report over queries of a real Firebird database: exact NUMERIC values,
// the detail query re-opened with the master's fields as its parameters.

#include "devsupport/FirebirdFixtures.h"
#include "platform/database/Query.h"
#include "platform/reporting/Report.h"
#include "platform/reportingdb/QueryDataset.h"

#include <QTest>

#include <limits>
#include <memory>

using namespace glebar;
using namespace glebar::reporting;
using glebar::test::TempDatabase;

// Runs the report engine on real Firebird queries over a temporary database built once for all
// tests.
class TstReportDb : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDatabase> file_;
    std::unique_ptr<Database> db_;
    // The single transaction every test works in, opened on db_; each test brackets its work with
    // its own TransactionGuard.
    std::unique_ptr<Transaction> tr_;

private slots:
    void initTestCase()
    {
        file_ = std::make_unique<TempDatabase>();
        db_ = std::make_unique<Database>();
        db_->SetDatabaseName(file_->Path());
        db_->Open();
        for (const char *sql :
             {"create table GOSP (ID_R integer not null, AN smallint not null, NUME varchar(40), "
              "SUPR numeric(15,2), VAL numeric(18,4), D date)",
              "create table MEMBRU (ID_R integer not null, AN smallint not null, NUME varchar(40))"})
            db_->ExecuteImmediate(QString::fromLatin1(sql));
        tr_ = std::make_unique<Transaction>(*db_);
        TransactionGuard guard(*tr_);
        Query q(*tr_);
        // 922337203685477.5807 with four decimals is the largest qint64 counted in
        // ten-thousandths, which fieldsAreExact reads back exactly.
        q.SetSQL(QStringLiteral("insert into GOSP values (1, 2010, 'Pop Ion', 1234.5, 922337203685477.5807, "
                                "'2010-01-01')"));
        q.ExecQuery();
        q.SetSQL(QStringLiteral("insert into GOSP values (2, 2010, 'Ilie Ana', 0.1, -0.0001, null)"));
        q.ExecQuery();
        // Household 3 and the member "Din alt an" are from 2009, so the AN = 2010 master and the
        // detail's AN parameter must leave both out.
        q.SetSQL(QStringLiteral("insert into GOSP values (3, 2009, 'Alt an', 1, 1, null)"));
        q.ExecQuery();
        for (const char *m : {"1, 2010, 'Pop Maria'", "1, 2010, 'Pop Dan'", "2, 2010, 'Ilie Vasile'",
                              "1, 2009, 'Din alt an'"}) {
            q.SetSQL(QStringLiteral("insert into MEMBRU values (%1)").arg(QLatin1String(m)));
            q.ExecQuery();
        }
        guard.Commit();
    }

    // Released in dependency order: the transaction, then the database, then the file it lives in.
    void cleanupTestCase()
    {
        tr_.reset();
        db_.reset();
        file_.reset();
    }

    void fieldsAreExact()
    {
        TransactionGuard guard(*tr_);
        Query q(*tr_);
        q.SetSQL(QStringLiteral("select * from GOSP where ID_R = 1"));
        QueryDataset ds(QStringLiteral("fGosp"), q);
        ds.Open();
        // Field names are looked up regardless of case: "supr" finds SUPR.
        QVERIFY(ds.HasField(QStringLiteral("supr")));
        // Amounts are counted in ten-thousandths: 1234.5 becomes 12345000, while the column's own
        // two decimals are reported apart.
        QCOMPARE(ds.FieldValue(QStringLiteral("SUPR")), Value::Amount(12345000));
        QCOMPARE(ds.FieldDecimals(QStringLiteral("SUPR")), 2);
        QCOMPARE(ds.FieldValue(QStringLiteral("VAL")), Value::Amount(std::numeric_limits<qint64>::max()));
        QCOMPARE(ds.FieldValue(QStringLiteral("AN")), Value::Integer(2010));
        QCOMPARE(ds.FieldValue(QStringLiteral("NUME")), Value::Text(QStringLiteral("Pop Ion")));
        QCOMPARE(ds.FieldValue(QStringLiteral("D")), Value::Date(QDate(2010, 1, 1)));
        ds.Next();
        QVERIFY(ds.Eof());
        ds.Close();
        // Closing the dataset also closes the query under it.
        QVERIFY(!q.Active());
    }

    void detailPerMaster()
    {
        Report r;
        QVERIFY2(
            r.LoadFromText(QStringLiteral(
                "<report><page>"
                "<masterdata name=\"G\" dataset=\"fGosp\" height=\"5\"><text>[fGosp.NUME] [fGosp.SUPR]</text>"
                "<detaildata name=\"M\" dataset=\"fMembri\" height=\"5\"><text>- [fMembri.NUME]</text>"
                "</detaildata></masterdata>"
                "<reportsummary height=\"5\"><text>[SUM(fGosp.VAL - 1, G)]</text></reportsummary>"
                "</page></report>")),
            qPrintable(r.LoadError()));
        TransactionGuard guard(*tr_);
        Query master(*tr_), detail(*tr_);
        master.SetSQL(
            QStringLiteral("select ID_R, AN, NUME, SUPR, VAL from GOSP where AN = :AN order by ID_R"));
        // Only households 1 and 2 match the 2010 filter.
        master.ParamByName("AN").SetAsInteger(2010);
        // :ID_R and :AN are filled from the master's current row each time the detail is reopened,
        // giving Pop Dan and Pop Maria under household 1 and Ilie Vasile under 2.
        detail.SetSQL(
            QStringLiteral("select NUME from MEMBRU where ID_R = :ID_R and AN = :AN order by NUME"));
        QueryDataset fGosp(QStringLiteral("fGosp"), master), fMembri(QStringLiteral("fMembri"), detail);
        r.RegisterDataset(&fGosp);
        r.RegisterDataset(&fMembri);
        r.Prepare();
        QStringList texts;
        // Collects only the text items of the first page, in the order they were placed.
        for (const PageItem &i : r.Pages().pages.at(0).items)
            if (const auto *t = std::get_if<TextItem>(&i))
                texts << t->text;
        // the sum stays exact next to the largest amount
        QCOMPARE(texts, (QStringList{"Pop Ion 1.234,50", "- Pop Dan", "- Pop Maria", "Ilie Ana 0,10",
                                     "- Ilie Vasile", "922.337.203.685.475,58"}));
        // Prepare leaves both queries closed once the report is built.
        QVERIFY(!master.Active());
        QVERIFY(!detail.Active());
    }
};

QTEST_MAIN(TstReportDb)
#include "tst_reportdb.moc"
