// The two rules that name a household's head, on a real register: where they
// agree and where they differ (which is why both are kept).

#include "devsupport/FirebirdFixtures.h"
#include "platform/database/Database.h"
#include "register/CapGospodarie.h"
#include "tests/register/BazeDeTest.h"

#include <QtTest>

#include <memory>

using namespace glebar;

class TestCapGospodarie : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void celeDouaReguli_data();
    void celeDouaReguli();

private:
    test::BazeDeTest baze_;
    std::unique_ptr<Database> db_;
    int idR_ = 0;
};

void TestCapGospodarie::initTestCase()
{
    // the standard kinship codes "01" to "10"
    db_ = baze_.Deschide(2012);
    db_->ExecuteImmediate(
        QStringLiteral("insert into CFG_LOCALITATI (ID_LOCALITATE, DENUMIRE) values (1, 'Vadu')"));
}

void TestCapGospodarie::celeDouaReguli_data()
{
    // the members' kinship codes in the order they are entered ("-" no code),
    // named M1, M2, ... in that order
    QTest::addColumn<QStringList>("coduri");
    // the name SqlCapGospodarie gives: one of these
    QTest::addColumn<QStringList>("primulMembru");
    // the names the join gives, one row each
    QTest::addColumn<QStringList>("capInregistrat");

    QTest::newRow("head recorded") << QStringList{"02", "01", "03"} << QStringList{"M2"} << QStringList{"M2"};
    QTest::newRow("no member of the head's code")
        << QStringList{"03", "02"} << QStringList{"M2"} << QStringList{"NULL"};
    QTest::newRow("member without a code")
        << QStringList{"01", "-"} << QStringList{"M2"} << QStringList{"M1"};
    QTest::newRow("two heads") << QStringList{"02", "01", "01"} << QStringList{"M2", "M3"}
                               << QStringList{"M2", "M3"};
    QTest::newRow("code written otherwise")
        << QStringList{"1", "02"} << QStringList{"M2"} << QStringList{"NULL"};
    QTest::newRow("no members") << QStringList{} << QStringList{"NULL"} << QStringList{"NULL"};
}

void TestCapGospodarie::celeDouaReguli()
{
    QFETCH(QStringList, coduri);
    QFETCH(QStringList, primulMembru);
    QFETCH(QStringList, capInregistrat);

    const int idR = ++idR_;
    db_->ExecuteImmediate(
        QStringLiteral("insert into DATE_DE_IDENTIFICARE (AN, ID_R, ID_LOCALITATE) values (2012, %1, 1)")
            .arg(idR));
    for (int i = 0; i < coduri.size(); ++i)
        db_->ExecuteImmediate(
            QStringLiteral(
                "insert into COMPONENTA (AN, ID_R, NUME, COD_LEG_RUDENIE) values (2012, %1, 'M%2', %3)")
                .arg(idR)
                .arg(i + 1)
                .arg(coduri[i] == QStringLiteral("-") ? QStringLiteral("null")
                                                      : QLatin1Char('\'') + coduri[i] + QLatin1Char('\'')));

    const QStringList primul = test::RanduriSelect(
        *db_,
        QStringLiteral("select (") + SqlCapGospodarie(QStringLiteral("DI.AN"), QStringLiteral("DI.ID_R")) +
            QStringLiteral(") from DATE_DE_IDENTIFICARE DI where DI.AN = 2012 and DI.ID_R = %1").arg(idR));
    QCOMPARE(primul.size(), 1);
    QVERIFY2(primulMembru.contains(primul.front()), qPrintable(primul.front()));

    QCOMPARE(test::RanduriSelect(
                 *db_, QStringLiteral("select C.NUME from DATE_DE_IDENTIFICARE DI ") +
                           SqlJoinCapGospodarie() +
                           QStringLiteral("where DI.AN = 2012 and DI.ID_R = %1 order by C.NUME").arg(idR)),
             capInregistrat);
}

QTEST_GUILESS_MAIN(TestCapGospodarie)
#include "tst_capgospodarie.moc"
