// The schema upgrade: the step list, the runner on real databases (up to date,
// outside the steps, from version 336, a failing step) and its message.

#include "platform/database/Database.h"
#include "platform/database/DatabaseError.h"
#include "platform/database/Query.h"
#include "register/schema/Schema.h"
#include "register/schema/UpgradeSchema.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <tuple>

using namespace glebar;

namespace {

// The first step of the head-of-household table.
constexpr int PasCapGospodarie = 344;
// The first step of the highest document numbers given.
constexpr int PasNumereDocumente = 347;

} // namespace

class TestUpgrade : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void stepList();
    void message();
    void nothingRunsOutsideTheSteps_data();
    void nothingRunsOutsideTheSteps();
    void upgradeFrom336();
    void failingStepStopsAndKeepsItsNumber();
    void forestColumnsOnATableWithRows();
    void foldedMemberName_data();
    void foldedMemberName();
    void headOfHousehold();
    void highestDocumentNumbers();

private:
    QString newDatabase(const QString &name, int versiune);
    int versiune(const QString &path);
    std::unique_ptr<Database> open(const QString &path);
    // The upgrade with a transaction and query of the connection, as at start-up.
    RezultatActualizare upgrade(Database &db);
    void exec(Database &db, const QString &sql) { db.ExecuteImmediate(sql); }
    // The work of the steps after the schema script undone down to step pas.
    void inaintePasilorDupaScript(Database &db, int pas)
    {
        exec(db, QStringLiteral("drop table DOCUMENTE_NUMERE"));
        if (pas > PasCapGospodarie)
            return;
        exec(db, QStringLiteral("drop trigger COMPONENTA_CAP_GOSPODARIE"));
        exec(db, QStringLiteral("drop table CAP_GOSPODARIE"));
        if (pas > PrimulPasDupaScript)
            return;
        exec(db, QStringLiteral("drop trigger COMPONENTA_NUME_CAUTARE"));
        exec(db, QStringLiteral("alter table COMPONENTA drop NUME_CAUTARE"));
    }

    QTemporaryDir dir_;
    bool transactionLeftOpen_ = false; // after the last upgrade()
};

void TestUpgrade::initTestCase()
{
    QVERIFY(dir_.isValid());
}

QString TestUpgrade::newDatabase(const QString &name, int versiune)
{
    const QString path = dir_.filePath(name);
    CreateRegisterDatabase(path);
    auto db = open(path);
    // Before the steps that follow the schema script their work is not there yet.
    if (versiune > 0 && versiune <= PasNumereDocumente)
        inaintePasilorDupaScript(*db, versiune);
    db->ExecuteImmediate(QStringLiteral("update CONFIG_DB set VERSIUNE = %1").arg(versiune));
    return path;
}

std::unique_ptr<Database> TestUpgrade::open(const QString &path)
{
    auto db = std::make_unique<Database>();
    db->SetDatabaseName(path);
    db->Open();
    return db;
}

RezultatActualizare TestUpgrade::upgrade(Database &db)
{
    Transaction tr(db);
    Query q1(tr);
    const RezultatActualizare r = UpgradeSchema(tr, q1);
    transactionLeftOpen_ = tr.InTransaction();
    return r;
}

int TestUpgrade::versiune(const QString &path)
{
    auto db = open(path);
    Transaction tr(*db);
    TransactionGuard guard(tr);
    Query q(tr);
    q.SetSQL(QStringLiteral("select VERSIUNE from CONFIG_DB"));
    q.Open();
    return q.Fields(0).AsInteger();
}

void TestUpgrade::stepList()
{
    QVERIFY(PasActualizare(0).isEmpty());
    QVERIFY(PasActualizare(-1).isEmpty());
    QVERIFY(PasActualizare(VersiuneSchemaCurenta).isEmpty());
    QCOMPARE(NumarPasiActualizare + 1, VersiuneSchemaCurenta);
    for (int pas = 1; pas <= NumarPasiActualizare; ++pas) {
        const QString s = PasActualizare(pas);
        QVERIFY2(!s.isEmpty(), qPrintable(QString::number(pas)));
        // One statement each, sent without terminator.
        QVERIFY2(!s.trimmed().endsWith(u';'), qPrintable(QString::number(pas)));
    }
    QCOMPARE(PasActualizare(336),
             QStringLiteral("delete from CFG_PLANTATII_TEREN_AGR where COD_RAND_INT > 5"));
    QCOMPARE(PasActualizare(128), QStringLiteral("set generator G_ID_CAT_TEREN TO 13"));
    // The server functions are the schema's own.
    QVERIFY(PasActualizare(85).startsWith(QStringLiteral("create function UDF_SUBSTRING ")));
    QVERIFY(PasActualizare(110).startsWith(QStringLiteral("create function UDF_TRIM ")));
    QVERIFY(PasActualizare(293).startsWith(QStringLiteral("create function UDF_ADRESA_POSTA ")));
}

void TestUpgrade::message()
{
    QCOMPARE(
        MesajEroareActualizare(250, QStringLiteral("Table unknown")),
        QStringLiteral("A survenit o eroare in timp ce incercam sa efectuez operatiunea de actualizare a "
                       "structurii bazei de date cod 250:\r\n\r\nTable unknown"));
    // a failed upgrade must not end the run as a success
    QVERIFY(CodIesireActualizareEsuata != 0);
}

void TestUpgrade::nothingRunsOutsideTheSteps_data()
{
    QTest::addColumn<int>("start");
    QTest::newRow("up to date") << VersiuneSchemaCurenta;
    QTest::newRow("zero") << 0;
    QTest::newRow("above the steps") << 500;
}

void TestUpgrade::nothingRunsOutsideTheSteps()
{
    QFETCH(int, start);
    const QString path = newDatabase(QStringLiteral("outside-%1.fdb").arg(start), start);
    auto db = open(path);
    const RezultatActualizare r = upgrade(*db);
    QVERIFY(r.Reusit);
    QVERIFY(r.Mesaj.isEmpty());
    QVERIFY(!transactionLeftOpen_);
    QVERIFY(db->Connected());
    QCOMPARE(versiune(path), start);
}

void TestUpgrade::upgradeFrom336()
{
    const QString path = newDatabase(QStringLiteral("v336.fdb"), 336);
    auto db = open(path);
    // The shape before step 337: signatures by function name and year.
    exec(*db, QStringLiteral("drop table SEMNATURI"));
    exec(*db, PasActualizare(73));
    exec(*db, PasActualizare(80));
    exec(*db,
         QStringLiteral("insert into SEMNATURI (NUME_FCTIE, SEMN_FCTIE, AN) values ('PRIMAR', 'Ion', 2010)"));
    for (int cod = 1; cod <= 7; ++cod)
        exec(*db, QStringLiteral(
                      "insert into CFG_PLANTATII_TEREN_AGR (AN, ID_PLANTATII_TEREN_AGR, COD_RAND, DENUMIRE, "
                      "FORMULA, STANDARD, VIZIBIL) values (2010, %1, '%2', 'specia', '', 'D', 'D')")
                      .arg(cod)
                      .arg(cod, 2, 10, QLatin1Char('0')));

    const RezultatActualizare r = upgrade(*db);
    QVERIFY2(r.Reusit, qPrintable(r.Mesaj));
    QVERIFY(!transactionLeftOpen_);
    QCOMPARE(versiune(path), VersiuneSchemaCurenta);

    Transaction tr(*db);
    Query q1(tr);

    TransactionGuard guard(tr);
    q1.SetSQL(QStringLiteral("select COD_RAND from CFG_PLANTATII_TEREN_AGR order by COD_RAND_INT"));
    q1.Open();
    QStringList codes;
    for (; !q1.Eof(); q1.Next())
        codes.append(q1.Fields(0).AsString());
    q1.Close();
    QCOMPARE(codes, (QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                 QStringLiteral("04"), QStringLiteral("05")}));

    // The signatures now have the layout by document, keyed by ID_DOCUMENT.
    q1.SetSQL(QStringLiteral("select trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = "
                             "'SEMNATURI' order by RDB$FIELD_POSITION"));
    q1.Open();
    QStringList columns;
    for (; !q1.Eof(); q1.Next())
        columns.append(q1.Fields(0).AsString());
    q1.Close();
    QCOMPARE(columns.first(), QStringLiteral("DOCUMENT"));
    QCOMPARE(columns.last(), QStringLiteral("ID_DOCUMENT"));
    QCOMPARE(columns.size(), 13);
    q1.SetSQL(
        QStringLiteral("select trim(S.RDB$FIELD_NAME) from RDB$RELATION_CONSTRAINTS C join "
                       "RDB$INDEX_SEGMENTS S on S.RDB$INDEX_NAME = C.RDB$INDEX_NAME where "
                       "C.RDB$CONSTRAINT_NAME = 'PK_SEMNATURI' and C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"));
    q1.Open();
    QVERIFY(!q1.Eof());
    QCOMPARE(q1.Fields(0).AsString(), QStringLiteral("ID_DOCUMENT"));
    q1.Next();
    QVERIFY(q1.Eof());
    q1.Close();
}

void TestUpgrade::failingStepStopsAndKeepsItsNumber()
{
    // At version 341 the signatures already have ID_DOCUMENT, so step 339 fails.
    const QString path = newDatabase(QStringLiteral("fails.fdb"), 339);
    {
        auto db = open(path);
        const RezultatActualizare r = upgrade(*db);
        QVERIFY(!r.Reusit);
        QCOMPARE(r.PasEsuat, 339);
        QCOMPARE(r.CodIesire, CodIesirePornireEsuata);
        QVERIFY2(r.Mesaj.startsWith(
                     QStringLiteral("A survenit o eroare in timp ce incercam sa efectuez operatiunea "
                                    "de actualizare a structurii bazei de date cod 339:\r\n\r\n")),
                 qPrintable(r.Mesaj));
        QVERIFY2(r.Mesaj.contains(QStringLiteral("ID_DOCUMENT")), qPrintable(r.Mesaj));
        // Rolled back and detached before the caller ends the process.
        QVERIFY(!transactionLeftOpen_);
        QVERIFY(!db->Connected());
    }
    // The next start tries the same step first.
    QCOMPARE(versiune(path), 339);

    // Once the cause is gone the upgrade resumes at that step and finishes.
    {
        auto db = open(path);
        exec(*db, QStringLiteral("alter table SEMNATURI drop constraint PK_SEMNATURI"));
        exec(*db, QStringLiteral("alter table SEMNATURI drop ID_DOCUMENT"));
        const RezultatActualizare r = upgrade(*db);
        QVERIFY2(r.Reusit, qPrintable(r.Mesaj));
    }
    QCOMPARE(versiune(path), VersiuneSchemaCurenta);
}

// The NOT NULL columns that the forest steps add find forests already entered:
// each row gets the column's fill value and the steps succeed.
void TestUpgrade::forestColumnsOnATableWithRows()
{
    const QString path = dir_.filePath(QStringLiteral("forests.fdb"));
    Database::CreateDatabase(path);
    auto db = open(path);
    // The table as step 320 made it, on the surface domain of step 61.
    for (const int pas : {61, 320, 321})
        exec(*db, PasActualizare(pas));
    for (int id = 1; id <= 2; ++id)
        exec(*db, QStringLiteral("insert into PADURI (AN, ID_PADURE, UNIT_PRODUCTIE, UNIT_AMENAJISTICA, "
                                 "SUPR_TOTAL, SUPR_GR02FUNCT_V20ANI, MENTIUNI) values (2010, %1, 'UP', 'UA', "
                                 "1.5, 0, 7)")
                      .arg(id));

    Transaction tr(*db);
    Query q1(tr);
    for (int pas = 326; pas <= 329; ++pas)
        QCOMPARE(RunUpgradeStep(tr, q1, pas, PasActualizare(pas)), QString());

    TransactionGuard guard(tr);
    q1.SetSQL(QStringLiteral("select ID_PADURE, ID_LOCALITATE, MENTIUNI from PADURI order by ID_PADURE"));
    q1.Open();
    QStringList rows;
    for (; !q1.Eof(); q1.Next())
        rows.append(QStringLiteral("%1|%2|%3")
                        .arg(q1.Fields(0).AsInteger())
                        .arg(q1.Fields(1).AsInteger())
                        .arg(q1.Fields(2).AsString()));
    QCOMPARE(rows, (QStringList{QStringLiteral("1|0|"), QStringLiteral("2|0|")}));
}

QTEST_GUILESS_MAIN(TestUpgrade)
#include "tst_upgrade.moc"

void TestUpgrade::foldedMemberName_data()
{
    QTest::addColumn<QString>("nume");
    QTest::addColumn<QString>("pliat");
    QTest::newRow("plain") << QStringLiteral("Popescu Ion") << QStringLiteral("POPESCU ION");
    QTest::newRow("diacritics, both cases")
        << QStringLiteral("ŞTEFĂNESCU ţâşîă Î Â Ţ") << QStringLiteral("STEFANESCU TASIA I A T");
    QTest::newRow("a letter lost to the code page") << QStringLiteral("PE?U") << QStringLiteral("PETU");
    QTest::newRow("other letters stay") << QStringLiteral("Éva Müller") << QStringLiteral("ÉVA MÜLLER");
    QTest::newRow("empty") << QStringLiteral("") << QStringLiteral("");
}

// Members entered before the step get the folded name from it; members added
// or renamed afterwards get it from the trigger, whoever writes them.
void TestUpgrade::foldedMemberName()
{
    QFETCH(QString, nume);
    QFETCH(QString, pliat);
    static int numar = 0;
    const QString path = newDatabase(QStringLiteral("pliat-%1.fdb").arg(++numar), PrimulPasDupaScript);
    auto db = open(path);
    Transaction tr(*db);
    const auto scrie = [&](const QString &sql, const QVariant &valoare) {
        TransactionGuard guard(tr);
        Query q(tr);
        q.SetSQL(sql);
        q.ParamByName("V").SetAsString(valoare.toString());
        q.ExecQuery();
        guard.Commit();
    };
    const auto pliate = [&] {
        TransactionGuard guard(tr);
        Query q(tr);
        q.SetSQL(QStringLiteral("select NUME_CAUTARE from COMPONENTA order by ID_R"));
        QStringList valori;
        for (q.Open(); !q.Eof(); q.Next())
            valori << q.Fields(0).AsString();
        return valori;
    };
    const QString asteptat = pliat;
    exec(*db, QStringLiteral("insert into CFG_LOCALITATI (ID_LOCALITATE, DENUMIRE) values (1, 'Vadu')"));
    for (int idR = 1; idR <= 2; ++idR)
        exec(*db,
             QStringLiteral("insert into DATE_DE_IDENTIFICARE (AN, ID_R, ID_LOCALITATE) values (2012, %1, 1)")
                 .arg(idR));
    scrie(QStringLiteral("insert into COMPONENTA (AN, ID_R, COD_RAND, NUME) values (2012, 1, '1', :V)"),
          nume);

    const RezultatActualizare r = upgrade(*db);
    QVERIFY2(r.Reusit, qPrintable(r.Mesaj));
    QCOMPARE(versiune(path), VersiuneSchemaCurenta);
    QCOMPARE(pliate(), QStringList{asteptat});

    scrie(QStringLiteral("insert into COMPONENTA (AN, ID_R, COD_RAND, NUME) values (2012, 2, '1', :V)"),
          nume);
    QCOMPARE(pliate(), (QStringList{asteptat, asteptat}));
    scrie(QStringLiteral("update COMPONENTA set NUME = :V where ID_R = 1"), QStringLiteral("ăla"));
    QCOMPARE(pliate(), (QStringList{QStringLiteral("ALA"), asteptat}));
}

// The head of every household in CAP_GOSPODARIE is the member the list's
// former sub-select picks (no code before any code, ties as the server
// breaks them, no row for a household without members), after the step's
// filling and after every kind of change of the members, whoever writes them.
void TestUpgrade::headOfHousehold()
{
    const QString path = newDatabase(QStringLiteral("cap.fdb"), PasCapGospodarie);
    auto db = open(path);
    exec(*db, QStringLiteral("insert into CFG_LOCALITATI (ID_LOCALITATE, DENUMIRE) values (1, 'Vadu')"));
    for (int an : {2012, 2013})
        for (int idR = 1; idR <= 8; ++idR)
            exec(*db, QStringLiteral("insert into DATE_DE_IDENTIFICARE (AN, ID_R, ID_LOCALITATE) values (%1, "
                                     "%2, 1)")
                          .arg(an)
                          .arg(idR));
    // household: the members' kinship codes in the order they are entered ("-" no code, "~" no name)
    const QList<QStringList> membri = {
        {QStringLiteral("02"), QStringLiteral("01"), QStringLiteral("03")},
        {QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("01")},
        {QStringLiteral("02"), QStringLiteral("-"), QStringLiteral("-")},
        {QStringLiteral("10"), QStringLiteral("2")},
        {QStringLiteral("~01"), QStringLiteral("02")},
        {},
        {QStringLiteral("03"), QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("02")},
        {QStringLiteral("01")},
    };
    int numar = 0;
    for (int i = 0; i < membri.size(); ++i)
        for (QString cod : membri[i]) {
            const bool faraNume = cod.startsWith(u'~');
            cod.remove(u'~');
            exec(*db,
                 QStringLiteral("insert into COMPONENTA (AN, ID_R, COD_RAND, NUME, COD_LEG_RUDENIE) values "
                                "(2012, %1, '1', %2, %3)")
                     .arg(i + 1)
                     .arg(faraNume ? QStringLiteral("null") : QStringLiteral("'M%1'").arg(++numar))
                     .arg(cod == QStringLiteral("-") ? QStringLiteral("null")
                                                     : QLatin1Char('\'') + cod + QLatin1Char('\'')));
        }

    Transaction tr(*db);
    const auto coloana = [&](const QString &sql) {
        TransactionGuard guard(tr);
        Query q(tr);
        q.SetSQL(sql);
        QStringList valori;
        for (q.Open(); !q.Eof(); q.Next())
            valori << q.Fields(0).AsString();
        return valori;
    };
    // every household of both years: its head as kept, and as the sub-select picks it
    const auto pastrati = [&] {
        return coloana(QStringLiteral(
            "select DI.AN || '/' || DI.ID_R || ': ' || coalesce(G.NUME, trim(iif(G.AN is "
            "null, '-', '<null>'))) from DATE_DE_IDENTIFICARE DI left join CAP_GOSPODARIE G on "
            "G.AN = DI.AN and G.ID_R = DI.ID_R order by DI.AN, DI.ID_R"));
    };
    const auto calculati = [&] {
        return coloana(
            QStringLiteral("select DI.AN || '/' || DI.ID_R || ': ' || coalesce((") +
            SqlCapGospodarie(QStringLiteral("DI.AN"), QStringLiteral("DI.ID_R")) +
            QStringLiteral("), trim(iif(exists (select 1 from COMPONENTA X where X.AN = DI.AN and "
                           "X.ID_R = DI.ID_R), '<null>', '-'))) from DATE_DE_IDENTIFICARE DI order by DI.AN, "
                           "DI.ID_R"));
    };

    const RezultatActualizare r = upgrade(*db);
    QVERIFY2(r.Reusit, qPrintable(r.Mesaj));
    QCOMPARE(versiune(path), VersiuneSchemaCurenta);
    const QStringList umplut = pastrati();
    QCOMPARE(umplut, calculati());
    QCOMPARE(umplut.mid(0, 8), (QStringList{QStringLiteral("2012/1: M2"), QStringLiteral("2012/2: M4"),
                                            QStringLiteral("2012/3: M8"), QStringLiteral("2012/4: M10"),
                                            QStringLiteral("2012/5: <null>"), QStringLiteral("2012/6: -"),
                                            QStringLiteral("2012/7: M14"), QStringLiteral("2012/8: M17")}));

    const QStringList schimbari = {
        // a new head, another code, another name, a change that cannot touch the head
        QStringLiteral(
            "insert into COMPONENTA (AN, ID_R, NUME, COD_LEG_RUDENIE) values (2012, 1, 'NOU', '00')"),
        QStringLiteral(
            "update COMPONENTA set COD_LEG_RUDENIE = '09' where AN = 2012 and ID_R = 4 and NUME = 'M11'"),
        QStringLiteral("update COMPONENTA set NUME = 'REDENUMIT' where AN = 2012 and ID_R = 8"),
        QStringLiteral("update COMPONENTA set MENTIUNI = 'x', CNP = '1' where AN = 2012"),
        // several rows of a household in one statement, ties made
        QStringLiteral("update COMPONENTA set COD_LEG_RUDENIE = '05' where AN = 2012 and ID_R = 7"),
        QStringLiteral("update COMPONENTA set COD_LEG_RUDENIE = null where AN = 2012 and ID_R = 2"),
        // members moved to another household and to another year
        QStringLiteral(
            "update COMPONENTA set ID_R = 6 where AN = 2012 and ID_R = 3 and COD_LEG_RUDENIE is null"),
        QStringLiteral("update COMPONENTA set AN = 2013 where AN = 2012 and ID_R = 1 and NUME = 'M1'"),
        // a year copied as a whole
        QStringLiteral("insert into COMPONENTA (AN, ID_R, NUME, COD_LEG_RUDENIE) select 2013, ID_R, NUME, "
                       "COD_LEG_RUDENIE from COMPONENTA where AN = 2012 and ID_R > 4"),
        // the head deleted, every member deleted, the household deleted, its id changed
        QStringLiteral("delete from COMPONENTA where AN = 2012 and ID_R = 5 and NUME is null"),
        QStringLiteral("delete from COMPONENTA where AN = 2012 and ID_R = 7"),
        QStringLiteral("delete from DATE_DE_IDENTIFICARE where AN = 2013 and ID_R = 6"),
        QStringLiteral("update DATE_DE_IDENTIFICARE set ID_R = 18 where AN = 2012 and ID_R = 8"),
        QStringLiteral("delete from COMPONENTA"),
    };
    for (const QString &sql : schimbari) {
        exec(*db, sql);
        QCOMPARE(pastrati(), calculati());
    }
    QCOMPARE(coloana(QStringLiteral("select count(*) from CAP_GOSPODARIE")),
             QStringList{QStringLiteral("0")});
}

// The highest number given per document type and year is taken over from the
// documents stored before the step: the greatest of each type and year.
void TestUpgrade::highestDocumentNumbers()
{
    const QString path = newDatabase(QStringLiteral("numere.fdb"), PasNumereDocumente);
    auto db = open(path);
    exec(*db, QStringLiteral("insert into CFG_LOCALITATI (ID_LOCALITATE, DENUMIRE) values (1, 'Vadu')"));
    for (int idR = 1; idR <= 2; ++idR)
        exec(*db,
             QStringLiteral("insert into DATE_DE_IDENTIFICARE (AN, ID_R, ID_LOCALITATE) values (2012, %1, 1)")
                 .arg(idR));
    exec(*db,
         QStringLiteral("insert into DATE_DE_IDENTIFICARE (AN, ID_R, ID_LOCALITATE) values (2011, 1, 1)"));
    // (year, household, type, number)
    const QList<std::tuple<int, int, QString, int>> documente = {
        {2012, 1, QStringLiteral("Adeverinte\\Teren"), 3}, {2012, 2, QStringLiteral("Adeverinte\\Teren"), 9},
        {2012, 2, QStringLiteral("Adeverinte\\Teren"), 4}, {2012, 1, QStringLiteral("Componenta"), 1},
        {2011, 1, QStringLiteral("Adeverinte\\Teren"), 7},
    };
    int id = 0;
    for (const auto &[an, idR, tip, nr] : documente)
        exec(*db,
             QStringLiteral("insert into DOCUMENTE_EMISE (AN, ID_R, ID_DOCUMENT, TIP_DOCUMENT, "
                            "FISIER_RAPORT, NR, DATA) values (%1, %2, %3, '%4', 'T.fr3', %5, '2012-05-01')")
                 .arg(an)
                 .arg(idR)
                 .arg(++id)
                 .arg(tip)
                 .arg(nr));

    const RezultatActualizare r = upgrade(*db);
    QVERIFY2(r.Reusit, qPrintable(r.Mesaj));
    QCOMPARE(versiune(path), VersiuneSchemaCurenta);
    Transaction tr(*db);
    TransactionGuard guard(tr);
    Query q(tr);
    q.SetSQL(QStringLiteral("select AN || ' ' || TIP_DOCUMENT || ' ' || NR_MAXIM from DOCUMENTE_NUMERE order "
                            "by AN, TIP_DOCUMENT"));
    QStringList randuri;
    for (q.Open(); !q.Eof(); q.Next())
        randuri << q.Fields(0).AsString();
    QCOMPARE(randuri,
             (QStringList{QStringLiteral("2011 Adeverinte\\Teren 7"),
                          QStringLiteral("2012 Adeverinte\\Teren 9"), QStringLiteral("2012 Componenta 1")}));
}
