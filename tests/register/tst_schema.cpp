// The register schema: script splitting, a new database at the current schema
// version, its constraints and the glebar-createdb tool, on real databases
// created in a temporary folder.

#include "platform/database/Database.h"
#include "platform/database/DatabaseError.h"
#include "platform/database/Query.h"
#include "register/schema/Schema.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace glebar;

namespace {

// The tables of the yearly transfer's catalogue; CFG_CAPITOLE and
// CFG_CAPITOLE_LINII are dropped by the schema upgrade and never exist at the
// current version.
const QStringList CatalogTables = {QStringLiteral("CONFIG_DB"),
                                   QStringLiteral("CFG_LEG_RUDENIE"),
                                   QStringLiteral("CONFIGURARE"),
                                   QStringLiteral("CFG_LOCALITATI"),
                                   QStringLiteral("CFG_EMBLEME"),
                                   QStringLiteral("LOCURI"),
                                   QStringLiteral("DOCUMENTE_EMISE"),
                                   QStringLiteral("DOCUMENTE_EMISE_DETALII"),
                                   QStringLiteral("DOCUMENTE_NUMERE"),
                                   QStringLiteral("DOCUMENTE_NUMERE_DATE"),
                                   QStringLiteral("SEMNATURI"),
                                   QStringLiteral("ASOCIERE_PARCELA"),
                                   QStringLiteral("ASOCIERE_PADURE"),
                                   QStringLiteral("ANIMALE_DOMESTICE"),
                                   QStringLiteral("COMPONENTA"),
                                   QStringLiteral("CAP_GOSPODARIE"),
                                   QStringLiteral("TEREN_PROP"),
                                   QStringLiteral("PARCELE"),
                                   QStringLiteral("SUPR_PARCELA"),
                                   QStringLiteral("UTILIZARE_SUPR_AGR"),
                                   QStringLiteral("SUPR_ARABILA"),
                                   QStringLiteral("POMI_FRUCTIFERI"),
                                   QStringLiteral("SUPR_IRIGAT"),
                                   QStringLiteral("TEREN_IN_PROP_FP"),
                                   QStringLiteral("EVOLUTIA"),
                                   QStringLiteral("CONSTRUCTII_ANEXE"),
                                   QStringLiteral("CONSTRUCTII_CU_EXP"),
                                   QStringLiteral("UTILAJE"),
                                   QStringLiteral("SUPR_GRADINI_FAM"),
                                   QStringLiteral("APL_INGR_AMEND_PEST"),
                                   QStringLiteral("SUPR_SERE_SOLARII"),
                                   QStringLiteral("UTIL_INGRASAMINTE_CH"),
                                   QStringLiteral("PLANTATII_POMICOLE"),
                                   QStringLiteral("PLANTATII_TEREN_AGR"),
                                   QStringLiteral("VII_PEP_VITICOLE_HAMEISTI"),
                                   QStringLiteral("PADURI"),
                                   QStringLiteral("DATE_DE_IDENTIFICARE"),
                                   QStringLiteral("CFG_CATEG_TEREN"),
                                   QStringLiteral("CFG_SUPR_AGR"),
                                   QStringLiteral("CFG_EVOLUTIA"),
                                   QStringLiteral("CFG_SUPR_ARABILA"),
                                   QStringLiteral("CFG_POMI_FRUCTIFERI"),
                                   QStringLiteral("CFG_SUPR_IRIGAT"),
                                   QStringLiteral("CFG_ANIMALE_DOMESTICE"),
                                   QStringLiteral("CFG_UTILAJE"),
                                   QStringLiteral("CFG_CONSTR"),
                                   QStringLiteral("CFG_MATERIAL_CONSTR"),
                                   QStringLiteral("CFG_CASE_LOCUIT"),
                                   QStringLiteral("CFG_PLANTATII_POMICOLE"),
                                   QStringLiteral("CFG_APL_INGR_AMEND_PEST"),
                                   QStringLiteral("CFG_SUPR_GRADINI_FAM"),
                                   QStringLiteral("CFG_SUPR_SERE_SOLARII"),
                                   QStringLiteral("CFG_PLANTATII_TEREN_AGR"),
                                   QStringLiteral("CFG_UTIL_INGRASAMINTE_CH"),
                                   QStringLiteral("CFG_VII_PEP_VITICOLE_HAMEISTI")};

// The sixteen chapter nomenclatures with their id columns.
const QList<QPair<QString, QString>> Nomenclatures = {
    {QStringLiteral("CFG_CATEG_TEREN"), QStringLiteral("ID_CAT_TEREN")},
    {QStringLiteral("CFG_SUPR_AGR"), QStringLiteral("ID_MOD_UTIL")},
    {QStringLiteral("CFG_SUPR_ARABILA"), QStringLiteral("ID_SUPR_ARABILA")},
    {QStringLiteral("CFG_SUPR_SERE_SOLARII"), QStringLiteral("ID_SUPR_SERE_SOLARII")},
    {QStringLiteral("CFG_SUPR_GRADINI_FAM"), QStringLiteral("ID_SUPR_GRADINI_FAM")},
    {QStringLiteral("CFG_POMI_FRUCTIFERI"), QStringLiteral("ID_POMI_FRUCT")},
    {QStringLiteral("CFG_PLANTATII_POMICOLE"), QStringLiteral("ID_PLANTATII_POMICOLE")},
    {QStringLiteral("CFG_PLANTATII_TEREN_AGR"), QStringLiteral("ID_PLANTATII_TEREN_AGR")},
    {QStringLiteral("CFG_VII_PEP_VITICOLE_HAMEISTI"), QStringLiteral("ID_VII_PEP_VITICOLE_HAMEISTI")},
    {QStringLiteral("CFG_SUPR_IRIGAT"), QStringLiteral("ID_SUPR_IRIGAT")},
    {QStringLiteral("CFG_ANIMALE_DOMESTICE"), QStringLiteral("ID_ANIMAL_DOM")},
    {QStringLiteral("CFG_EVOLUTIA"), QStringLiteral("ID_EVOLUTIA")},
    {QStringLiteral("CFG_UTILAJE"), QStringLiteral("ID_UTILAJE")},
    {QStringLiteral("CFG_APL_INGR_AMEND_PEST"), QStringLiteral("ID_APL_INGR_AMEND_PEST")},
    {QStringLiteral("CFG_UTIL_INGRASAMINTE_CH"), QStringLiteral("ID_UTIL_INGRASAMINTE_CH")},
    {QStringLiteral("CFG_CONSTR"), QStringLiteral("ID_CONSTR")}};

// One household's rows of a year in every household-data table (the
// statements take :AN and :ID_R); the nomenclature rows they refer to (id 1)
// exist for the year.
const QStringList HouseholdRows = {
    QStringLiteral(
        "insert into COMPONENTA (AN, ID_R, COD_RAND, NUME, CNP, COD_SEX, COD_LEG_RUDENIE, MENTIUNI) "
        "values (:AN, :ID_R, '01', 'Popescu Ion', '1700101223344', '1', '01', '')"),
    QStringLiteral(
        "insert into TEREN_IN_PROP_FP (AN, ID_R, ID_CAT_TEREN, SUPR, SUPR_LOCAL, SUPR_EXTRA, MENTIUNI) "
        "values (:AN, :ID_R, 1, 10000, 5000, 5000, '')"),
    QStringLiteral("insert into TEREN_PROP (AN, ID_R, ID_CAT_TEREN, SUPR, SUPR_LOCAL, SUPR_EXTRA, MENTIUNI) "
                   "values (:AN, :ID_R, 1, 10000, 5000, 5000, '')"),
    QStringLiteral("insert into UTILIZARE_SUPR_AGR (AN, ID_R, ID_MOD_UTIL, SUPR, MENTIUNI) "
                   "values (:AN, :ID_R, 1, 1.5, '')"),
    QStringLiteral(
        "insert into SUPR_ARABILA (AN, ID_R, ID_SUPR_ARABILA, SUPR, MENTIUNI) values (:AN, :ID_R, 1, 2, '')"),
    QStringLiteral("insert into SUPR_SERE_SOLARII (AN, ID_R, ID_SUPR_SERE_SOLARII, SUPR, MENTIUNI) values "
                   "(:AN, :ID_R, 1, 3, '')"),
    QStringLiteral("insert into SUPR_GRADINI_FAM (AN, ID_R, ID_SUPR_GRADINI_FAM, SUPR, MENTIUNI) values "
                   "(:AN, :ID_R, 1, 4, '')"),
    QStringLiteral("insert into POMI_FRUCTIFERI (AN, ID_R, ID_POMI_FRUCT, CANT_ROD, CANT_TIN, MENTIUNI) "
                   "values (:AN, :ID_R, 1, 5, 6, '')"),
    QStringLiteral("insert into PLANTATII_POMICOLE (AN, ID_R, ID_PLANTATII_POMICOLE, SUPR, CANT, MENTIUNI) "
                   "values (:AN, :ID_R, 1, 7, 8, '')"),
    QStringLiteral("insert into PLANTATII_TEREN_AGR (AN, ID_R, ID_PLANTATII_TEREN_AGR, SUPR, MENTIUNI) "
                   "values (:AN, :ID_R, 1, 9, '')"),
    QStringLiteral(
        "insert into VII_PEP_VITICOLE_HAMEISTI (AN, ID_R, ID_VII_PEP_VITICOLE_HAMEISTI, SUPR, MENTIUNI) "
        "values (:AN, :ID_R, 1, 10, '')"),
    QStringLiteral("insert into SUPR_IRIGAT (AN, ID_R, ID_SUPR_IRIGAT, SUPR_TOTALA, SUPR_INTRAVILANA, "
                   "SUPR_EXTRAVILANA, MENTIUNI) values (:AN, :ID_R, 1, 3, 1, 2, '')"),
    QStringLiteral("insert into ANIMALE_DOMESTICE (AN, ID_R, ID_ANIMAL_DOM, CANT_S1, CANT_S2) "
                   "values (:AN, :ID_R, 1, 2, 3)"),
    QStringLiteral("insert into EVOLUTIA (AN, ID_R, ID_EVOLUTIA, CANT_S1, CANT_S2, MENTIUNI) "
                   "values (:AN, :ID_R, 1, 2, 3, '')"),
    QStringLiteral(
        "insert into UTILAJE (AN, ID_R, ID_UTILAJE, CANT, MENTIUNI) values (:AN, :ID_R, 1, 1, '')"),
    QStringLiteral("insert into APL_INGR_AMEND_PEST (AN, ID_APL_INGR_AMEND_PEST, ID_R, SUPR, CANT, MENTIUNI) "
                   "values (:AN, 1, :ID_R, 1, 2.5, '')"),
    QStringLiteral(
        "insert into UTIL_INGRASAMINTE_CH (AN, ID_UTIL_INGRASAMINTE_CH, ID_R, SUPR_T, CANT_T, SUPR_A, "
        "CANT_A, SUPR_F, CANT_F, SUPR_P, CANT_P, MENTIUNI) values (:AN, 1, :ID_R, 1, 1, 1, 1, 0, 0, 0, 0, "
        "'')"),
    QStringLiteral(
        "insert into CONSTRUCTII_ANEXE (AN, ID_R, ID_CONSTR, SUPRAFATA) values (:AN, :ID_R, 1, 12.5)"),
    QStringLiteral(
        "insert into CONSTRUCTII_CU_EXP (AN, ID_R, ID_CONSTR, NR, SUPRAFATA, ID_MAT_CONSTR, ANUL, MENTIUNI) "
        "values (:AN, :ID_R, 1, 1, 80, 1, 1990, '')"),
    QStringLiteral("insert into SUPR_PARCELA (AN, ID_R, ID_PARCELA, ID_CAT_TEREN, SUPR_EV, SUPR_IV) "
                   "values (:AN, :ID_R, 1, 1, 100, 0)"),
    QStringLiteral("insert into ASOCIERE_PARCELA (AN, ID_PARCELA, ID_R, VANDUT, MENTIUNI) "
                   "values (:AN, 1, :ID_R, 'NU', '')"),
    QStringLiteral("insert into ASOCIERE_PADURE (AN, ID_PADURE, ID_R, VANDUT, PROPRIETAR, MENTIUNI) "
                   "values (:AN, 1, :ID_R, 'NU', 'Popescu Ion', '')"),
    QStringLiteral(
        "insert into DOCUMENTE_EMISE (AN, ID_R, ID_DOCUMENT, TIP_DOCUMENT, FISIER_RAPORT, NR, DATA) "
        "values (:AN, :ID_R, :AN * 100 + :ID_R, 'Adeverinta', 'Adeverinta', 1, current_date)"),
    QStringLiteral(
        "insert into DOCUMENTE_EMISE_DETALII (ID_DOCUMENT_EMIS_DETALIU, ID_DOCUMENT, IDENTIFICATOR, VALOARE) "
        "values (gen_id(G_ID_DOCUMENT_EMIS_DETALIU, 1), :AN * 100 + :ID_R, 'scop', 'banca')"),
};

// Tables that hold a household's rows, with the household's column.
const QStringList HouseholdTables = {QStringLiteral("COMPONENTA"),
                                     QStringLiteral("TEREN_IN_PROP_FP"),
                                     QStringLiteral("TEREN_PROP"),
                                     QStringLiteral("UTILIZARE_SUPR_AGR"),
                                     QStringLiteral("SUPR_ARABILA"),
                                     QStringLiteral("SUPR_SERE_SOLARII"),
                                     QStringLiteral("SUPR_GRADINI_FAM"),
                                     QStringLiteral("POMI_FRUCTIFERI"),
                                     QStringLiteral("PLANTATII_POMICOLE"),
                                     QStringLiteral("PLANTATII_TEREN_AGR"),
                                     QStringLiteral("VII_PEP_VITICOLE_HAMEISTI"),
                                     QStringLiteral("SUPR_IRIGAT"),
                                     QStringLiteral("ANIMALE_DOMESTICE"),
                                     QStringLiteral("EVOLUTIA"),
                                     QStringLiteral("UTILAJE"),
                                     QStringLiteral("APL_INGR_AMEND_PEST"),
                                     QStringLiteral("UTIL_INGRASAMINTE_CH"),
                                     QStringLiteral("CONSTRUCTII_ANEXE"),
                                     QStringLiteral("CONSTRUCTII_CU_EXP"),
                                     QStringLiteral("SUPR_PARCELA"),
                                     QStringLiteral("ASOCIERE_PARCELA"),
                                     QStringLiteral("ASOCIERE_PADURE"),
                                     QStringLiteral("DOCUMENTE_EMISE")};

} // namespace

// Qt Test runs the private slots in the order they are declared, after initTestCase. The read-only
// checks share the database at path_. The checks that write either roll back inside the shared
// database or build their own database in dir_ through registerWithHouseholds, each under a
// different file name. existingFileIsRefused relies on the file that initTestCase left at path_.
class TestSchema : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every other slot. If it fails, Qt skips the remaining slots, because they
    // all need path_ or dir_.
    void initTestCase();
    void splitSqlScript_data();
    void splitSqlScript();
    // The shared new database's user tables must be exactly CatalogTables, neither more nor fewer.
    void newDatabaseHasTheCatalogueTablesOnly();
    void newDatabaseHoldsVersionAndConfiguration();
    void everyYearBoundTableHasAnIndexLedByAn();
    void generatorsStartWhereTheUpgradeLeavesThem();
    // Each row pairs an SQL expression that calls a server function with the text its single
    // result must convert to.
    void serverFunctions_data();
    void serverFunctions();
    void rowCodesOrderAsNumbers_data();
    void rowCodesOrderAsNumbers();
    void daSauNuRefusesOtherValues_data();
    void daSauNuRefusesOtherValues();
    void repeatedVolumeAndPositionAccepted();
    // Uses its own two-year, two-household database, because the deletion is committed.
    void deletingAHouseholdYearCascades();
    void everyYearBoundTableCopiesToTheNextYear();
    // Runs the glebar-createdb executable as a separate process, with good and bad arguments, and
    // inspects the files it leaves.
    void createDbTool();
    void existingFileIsRefused();

private:
    // Each slot opens its own connection, so no test depends on another's open transaction.
    std::unique_ptr<Database> open(const QString &path);
    // A new database with locality 1 and, for each year, row 1 of every nomenclature,
    // material 1, parcel 1, forest 1 and the households, each with one row in every
    // household-data table (and an issued document with a detail when asked).
    std::unique_ptr<Database> registerWithHouseholds(const QString &name, const QList<int> &years,
                                                     const QList<int> &households, bool documents);
    // Returns the first column of every row of sql in order; count builds on it.
    QList<QVariant> column(Transaction &tr, const QString &sql);
    int count(Transaction &tr, const QString &sql);
    // an and idR fill the :AN and :ID_R parameters of sql. Both default to 0 and are ignored when
    // sql has no such parameters.
    void exec(Transaction &tr, const QString &sql, int an = 0, int idR = 0);

    // Holds every database the tests create, the shared one, the tool's output and the per-test
    // registers alike.
    QTemporaryDir dir_;
    QString path_; // the database shared by the read-only checks
};

// The working year 2012 given here is what newDatabaseHoldsVersionAndConfiguration and
// existingFileIsRefused read back from CONFIGURARE.
void TestSchema::initTestCase()
{
    QVERIFY(dir_.isValid());
    // The file must not exist yet, because CreateRegisterDatabase refuses an existing path, as
    // existingFileIsRefused checks.
    path_ = dir_.filePath(QStringLiteral("registru.fdb"));
    CreateRegisterDatabase(path_, 2012);
}

std::unique_ptr<Database> TestSchema::open(const QString &path)
{
    auto db = std::make_unique<Database>();
    db->SetDatabaseName(path);
    db->Open();
    return db;
}

// All inserts go through one transaction that is committed only at the end. The caller's name must
// be new inside dir_, because CreateRegisterDatabase refuses an existing file.
// CreateRegisterDatabase gets no working year here.
std::unique_ptr<Database> TestSchema::registerWithHouseholds(const QString &name, const QList<int> &years,
                                                             const QList<int> &households, bool documents)
{
    const QString path = dir_.filePath(name);
    CreateRegisterDatabase(path);
    auto db = open(path);
    // The outer guard is committed only after the last insert. The exec calls made in between all
    // share this transaction.
    Transaction tr(*db);
    TransactionGuard guard(tr);
    // Locality 1 is the one that PARCELE, PADURI and DATE_DE_IDENTIFICARE refer to below.
    exec(tr,
         QStringLiteral("insert into CFG_LOCALITATI (ID_LOCALITATE, DENUMIRE, RANG) values (1, 'Dobra', 0)"));
    // Inside each year the parents come first: nomenclatures, material, parcel and forest, then
    // the households and their rows that refer to them by id 1.
    for (int an : years) {
        // Every one of the sixteen nomenclatures gets row id 1 with code '01' and 'D' in STANDARD
        // and VIZIBIL. These are values the D/N rule accepts, as daSauNuRefusesOtherValues shows.
        for (const auto &[table, id] : Nomenclatures)
            exec(tr,
                 QStringLiteral("insert into %1 (AN, %2, COD_RAND, DENUMIRE, FORMULA, STANDARD, VIZIBIL) "
                                "values (:AN, 1, '01', 'rand', '', 'D', 'D')")
                     .arg(table, id),
                 an);
        // Material 1 is the ID_MAT_CONSTR of the CONSTRUCTII_CU_EXP row in HouseholdRows.
        exec(tr,
             QStringLiteral(
                 "insert into CFG_MATERIAL_CONSTR (AN, ID_MAT_CONSTR, COD_MAT_CONSTR, DEN_MAT_CONSTR) "
                 "values (:AN, 1, '1', 'caramida')"),
             an);
        // Parcel 1 is referred to by the SUPR_PARCELA and ASOCIERE_PARCELA rows of every
        // household.
        exec(tr,
             QStringLiteral(
                 "insert into PARCELE (AN, ID_PARCELA, ID_LOCALITATE, CF) values (:AN, 1, 1, '12')"),
             an);
        // Forest 1 is referred to by the ASOCIERE_PADURE row of every household.
        exec(tr,
             QStringLiteral(
                 "insert into PADURI (AN, ID_PADURE, UNIT_PRODUCTIE, UNIT_AMENAJISTICA, SUPR_TOTAL, "
                 "SUPR_GR02FUNCT_V20ANI, ID_LOCALITATE, MENTIUNI) values (:AN, 1, 'UP1', 'UA1', 1, 0, "
                 "1, '')"),
             an);
        // The household's identification row goes in before its data. POZ_NR takes the household
        // id, so households 7 and 8 get positions 7 and 8.
        for (int idR : households) {
            exec(
                tr,
                QStringLiteral("insert into DATE_DE_IDENTIFICARE (AN, ID_R, ID_LOCALITATE, TIP, VOL, POZ_NR) "
                               "values (:AN, :ID_R, 1, 1, 1, :ID_R)"),
                an, idR);
            // The text test matches both the DOCUMENTE_EMISE and the DOCUMENTE_EMISE_DETALII
            // statements, so documents=false leaves out the document and its detail together. With
            // documents, year 2010 and household 7 give document id 2010*100+7 = 201007.
            for (const QString &sql : HouseholdRows)
                if (documents || !sql.contains(QStringLiteral("DOCUMENTE_EMISE")))
                    exec(tr, sql, an, idR);
        }
    }
    // This is the only commit of the outer guard; the caller receives the database with everything
    // stored.
    guard.Commit();
    return db;
}

// The JoinActive guard lets column run inside a transaction the caller already guards, as most
// tests do. It also runs where the caller holds none, as in newDatabaseHasTheCatalogueTablesOnly.
QList<QVariant> TestSchema::column(Transaction &tr, const QString &sql)
{
    TransactionGuard guard(tr, TransactionGuard::JoinActive);
    Query q(tr);
    q.SetSQL(sql);
    q.Open();
    QList<QVariant> values;
    // Only field 0 is read, so a select of several columns yields just its first.
    for (; !q.Eof(); q.Next())
        values.append(q.Fields(0).AsVariant());
    q.Close();
    return values;
}

// On an empty result, value(0) gives a null QVariant and toInt gives 0. The tests also use count
// to read a single number that is not a count, such as AN from CONFIGURARE.
int TestSchema::count(Transaction &tr, const QString &sql)
{
    return column(tr, sql).value(0).toInt();
}

// Parameters are matched by name, ignoring case. Every occurrence is set, so the document
// statements, which use :AN and :ID_R twice each, get the same year and household in both places.
// Parameters with any other name are left unset.
void TestSchema::exec(Transaction &tr, const QString &sql, int an, int idR)
{
    TransactionGuard guard(tr, TransactionGuard::JoinActive);
    Query q(tr);
    q.SetSQL(sql);
    for (int i = 0; i < q.ParamCount(); ++i) {
        Param &p = q.Params(i);
        if (p.Name().compare(QStringLiteral("AN"), Qt::CaseInsensitive) == 0)
            p.SetAsInteger(an);
        else if (p.Name().compare(QStringLiteral("ID_R"), Qt::CaseInsensitive) == 0)
            p.SetAsInteger(idR);
    }
    // Errors raised by the database reach the caller. daSauNuRefusesOtherValues catches
    // EDatabaseError from here.
    q.ExecQuery();
    guard.Commit();
}

// Each row is a script and the statements SplitSqlScript must return, trimmed and without their
// terminators, in order.
void TestSchema::splitSqlScript_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("statements");

    // The leading blanks and the blank before the second ';' are dropped: "  drop table A ;"
    // becomes "drop table A".
    QTest::newRow("plain") << QStringLiteral("create table A (X integer);\n  drop table A ;")
                           << QStringList{QStringLiteral("create table A (X integer)"),
                                          QStringLiteral("drop table A")};
    // A doubled quote stays inside the text, so neither ';' in 'it''s; ok' ends the statement.
    QTest::newRow("terminator in a text")
        << QStringLiteral("insert into A values ('a;b', 'it''s; ok');")
        << QStringList{QStringLiteral("insert into A values ('a;b', 'it''s; ok')")};
    QTest::newRow("terminator in a quoted name") << QStringLiteral("select 1 as \"a;b\" from X;")
                                                 << QStringList{QStringLiteral("select 1 as \"a;b\" from X")};
    QTest::newRow("comments") << QStringLiteral("-- one; two\nselect 1 /* x; y */ from X; /* ; */ -- ;")
                              << QStringList{QStringLiteral("select 1   from X")};
    QTest::newRow("comment marks inside a text")
        << QStringLiteral("select '--;/*' from X;") << QStringList{QStringLiteral("select '--;/*' from X")};
    QTest::newRow("last without terminator")
        << QStringLiteral("select 1 from X;\nselect 2 from X\n")
        << QStringList{QStringLiteral("select 1 from X"), QStringLiteral("select 2 from X")};
    // Statements that are empty after trimming are dropped, so a script of bare terminators yields
    // an empty list.
    QTest::newRow("empty statements") << QStringLiteral(";;  ;\n") << QStringList{};
    // "set term ^ ;" makes '^' the terminator, so "return 1;" stays inside the function. The SET
    // TERM lines, in either case, yield no statement. Switching back is itself ended by the
    // current terminator '^'.
    QTest::newRow("set term")
        << QStringLiteral("set term ^ ;\ncreate function F returns integer as begin return 1; end^\n"
                          "SET TERM ; ^\nselect F() from X;")
        << QStringList{QStringLiteral("create function F returns integer as begin return 1; end"),
                       QStringLiteral("select F() from X")};
    // A terminator may be longer than one character; "!!" ends a statement only as a pair.
    QTest::newRow("longer terminator")
        << QStringLiteral("SET TERM !! ;\nexecute block as begin end!!\nSET TERM ; !!\nselect 1 from X;")
        << QStringList{QStringLiteral("execute block as begin end"), QStringLiteral("select 1 from X")};
}

void TestSchema::splitSqlScript()
{
    QFETCH(QString, script);
    QFETCH(QStringList, statements);
    QCOMPARE(SplitSqlScript(script), statements);
}

// Firebird pads the names in RDB$RELATIONS, hence the trim. System tables are excluded by the
// flag.
void TestSchema::newDatabaseHasTheCatalogueTablesOnly()
{
    auto db = open(path_);
    Transaction tr(*db);
    QSet<QString> tables;
    for (const QVariant &v :
         column(tr, QStringLiteral("select RDB$RELATION_NAME from RDB$RELATIONS where rdb$system_flag <> 1")))
        tables.insert(v.toString().trimmed().toUpper());
    QCOMPARE(tables, QSet<QString>(CatalogTables.begin(), CatalogTables.end()));
}

// The full-list comparison requires CONFIG_DB to hold exactly one row, at the current schema
// version.
void TestSchema::newDatabaseHoldsVersionAndConfiguration()
{
    auto db = open(path_);
    Transaction tr(*db);
    QCOMPARE(column(tr, QStringLiteral("select VERSIUNE from CONFIG_DB")),
             QList<QVariant>{VersiuneSchemaCurenta});

    // The guard keeps the transaction open for the query below.
    TransactionGuard guard(tr);
    Query q(tr);
    q.SetSQL(
        QStringLiteral("select DENUMIRE_PRIMARIE, LOCALITATE, JUDET, STRADA, NR, TELEFON, FAX, AN, SIRUTA, "
                       "GRUPEZ_LOC_SUB from CONFIGURARE"));
    q.Open();
    QVERIFY(!q.Eof());
    // Every selected configuration column must be filled in a new database. A failure names the
    // empty column.
    for (int i = 0; i < q.FieldCount(); ++i)
        QVERIFY2(!q.Fields(i).IsNull(), qPrintable(q.Fields(i).Name()));
    // AN is the working year that initTestCase passed to CreateRegisterDatabase.
    QCOMPARE(q.FieldByName(u"AN").AsInteger(), 2012);
    QCOMPARE(q.FieldByName(u"GRUPEZ_LOC_SUB").AsString(), QStringLiteral("D"));
    // CONFIGURARE holds a single row.
    q.Next();
    QVERIFY(q.Eof());
}

// Every non-system table with an AN column must have an index whose first segment is AN. withAn
// lists the tables, indexed the tables with such an index.
void TestSchema::everyYearBoundTableHasAnIndexLedByAn()
{
    auto db = open(path_);
    Transaction tr(*db);
    const QList<QVariant> withAn = column(
        tr, QStringLiteral("select RF.RDB$RELATION_NAME from RDB$RELATION_FIELDS RF join RDB$RELATIONS R on "
                           "R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME where R.RDB$SYSTEM_FLAG <> 1 and "
                           "RF.RDB$FIELD_NAME = 'AN'"));
    QSet<QString> indexed;
    for (const QVariant &v :
         column(tr, QStringLiteral("select I.RDB$RELATION_NAME from RDB$INDICES I join "
                                   "RDB$INDEX_SEGMENTS S on S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                                   "where S.RDB$FIELD_POSITION = 0 and S.RDB$FIELD_NAME = 'AN'")))
        indexed.insert(v.toString().trimmed());
    // A floor on the number of tables, so the loop below cannot pass on an almost empty result.
    QVERIFY(withAn.size() > 40);
    for (const QVariant &v : withAn) {
        const QString table = v.toString().trimmed();
        // CONFIGURARE is the one exception allowed.
        if (table == QStringLiteral("CONFIGURARE")) // the working year, not a year-bound table
            continue;
        QVERIFY2(indexed.contains(table), qPrintable(table));
    }
}

// A new database's generators must stand at fixed values. GenId is called with a step of 0 to read
// each one.
void TestSchema::generatorsStartWhereTheUpgradeLeavesThem()
{
    auto db = open(path_);
    Transaction tr(*db);
    // These four expected values are fixed by the schema, not derived in this test.
    QCOMPARE(GenId(tr, QStringLiteral("G_ID_CAT_TEREN"), 0), 13);
    QCOMPARE(GenId(tr, QStringLiteral("G_ID_MOD_UTIL"), 0), 16);
    QCOMPARE(GenId(tr, QStringLiteral("G_ID_POMI_FRUCT"), 0), 14);
    QCOMPARE(GenId(tr, QStringLiteral("G_ID_ANIMAL_DOM"), 0), 33);
    // Every id column of a nomenclature has its generator, as the chapter rows expect.
    for (const auto &[table, id] : Nomenclatures)
        QCOMPARE(
            count(tr, QStringLiteral("select count(*) from RDB$GENERATORS where RDB$GENERATOR_NAME = 'G_%1'")
                          .arg(id)),
            1);
    // The generators of the register's own entities start at 0 in a new database.
    for (const char *g : {"G_ID_R", "G_ID_LOC", "G_ID_PARCELE", "G_ID_PADURE", "G_ID_DOCUMENT",
                          "G_ID_DOCUMENT_EMIS_DETALIU", "G_ID_MATERIAL_CONSTR", "G_ID_CASE_LOCUIT"})
        QCOMPARE(GenId(tr, QString::fromLatin1(g), 0), 0);
}

// Expected values are compared as text, since each result goes through QVariant::toString.
void TestSchema::serverFunctions_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");
    QTest::newRow("number") << "udf_nrcasa_to_int('17')"
                            << "17";
    QTest::newRow("number with letter") << "udf_nrcasa_to_int('10A')"
                                        << "10";
    // Only the first run of digits counts: "bl 12 sc 3" gives 12, not 123.
    QTest::newRow("first run of digits") << "udf_nrcasa_to_int('bl 12 sc 3')"
                                         << "12";
    QTest::newRow("no digits") << "udf_nrcasa_to_int('FN')"
                               << "0";
    QTest::newRow("null number") << "udf_nrcasa_to_int(null)"
                                 << "0";
    // A number too large for an integer is clamped to 2147483647, the largest 32-bit signed value.
    QTest::newRow("too many digits") << "udf_nrcasa_to_int('123456789012345')"
                                     << "2147483647";
    QTest::newRow("trim") << "udf_trim('  a b  ')"
                          << "a b";
    // A null argument gives an empty string, not null; serverFunctions checks the result is not
    // null.
    QTest::newRow("trim null") << "udf_trim(null)"
                               << "";
    QTest::newRow("substring") << "udf_substring('abcdef', '2', '3')"
                               << "bcd";
    QTest::newRow("substring bad position") << "udf_substring('abcdef', 'x', '3')"
                                            << "";
    // Each filled part gets its label, in the order street, nr, bl, et, ap, Loc, Jud. There is no
    // comma between street and number.
    QTest::newRow("address") << "udf_adresa_posta('HD', 'Dobra', '', 'Morii', '5', 'A2', '1', '4', '')"
                             << "Str. Morii nr. 5, bl. A2, et. 1, ap. 4, Loc. Dobra, Jud. HD";
    // Parts that are null or empty are left out together with their label and separator.
    QTest::newRow("address without street")
        << "udf_adresa_posta('HD', 'Dobra', '', null, '5', null, '', null, '')"
        << "nr. 5, Loc. Dobra, Jud. HD";
    QTest::newRow("address all null")
        << "udf_adresa_posta(null, null, null, null, null, null, null, null, null)"
        << "";
}

// RDB$DATABASE has exactly one row, so the select yields one value.
void TestSchema::serverFunctions()
{
    QFETCH(QString, expression);
    QFETCH(QString, expected);
    auto db = open(path_);
    Transaction tr(*db);
    const QList<QVariant> v = column(tr, QStringLiteral("select %1 from RDB$DATABASE").arg(expression));
    QCOMPARE(v.size(), 1);
    // Rejects null results, so the "null" rows must return a real empty string or number.
    QVERIFY(!v.first().isNull());
    QCOMPARE(v.first().toString(), expected);
}

// One row per nomenclature, named after its table.
void TestSchema::rowCodesOrderAsNumbers_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("id");
    for (const auto &[table, id] : Nomenclatures)
        QTest::newRow(qPrintable(table)) << table << id;
}

// Inserts codes "2", "10" and "9" with ids 1, 2 and 3 under year 1999. Ordering by COD_RAND_INT
// must give 2, 9, 10, whereas text order would give "10", "2", "9". The rollback keeps the shared
// database unchanged.
void TestSchema::rowCodesOrderAsNumbers()
{
    QFETCH(QString, table);
    QFETCH(QString, id);
    auto db = open(path_);
    Transaction tr(*db);
    TransactionGuard guard(tr);
    int n = 0;
    // The codes go in out of numeric order, so the sort is really tested.
    for (const char *code : {"2", "10", "9"})
        exec(tr, QStringLiteral("insert into %1 (AN, %2, COD_RAND, DENUMIRE, FORMULA, STANDARD, VIZIBIL) "
                                "values (1999, %3, '%4', 'rand', '', 'D', 'D')")
                     .arg(table, id)
                     .arg(++n)
                     .arg(QLatin1String(code)));
    QCOMPARE(
        column(tr,
               QStringLiteral("select COD_RAND from %1 where AN = 1999 order by COD_RAND_INT").arg(table)),
        (QList<QVariant>{QStringLiteral("2"), QStringLiteral("9"), QStringLiteral("10")}));
    guard.Rollback();
}

// The values are SQL literals pasted into the statement, so "null" inserts a real null. Only
// uppercase 'D' and 'N' are expected to pass.
void TestSchema::daSauNuRefusesOtherValues_data()
{
    QTest::addColumn<QString>("standard");
    QTest::addColumn<QString>("vizibil");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("D N") << "'D'"
                         << "'N'" << true;
    QTest::newRow("N D") << "'N'"
                         << "'D'" << true;
    QTest::newRow("standard X") << "'X'"
                                << "'D'" << false;
    QTest::newRow("vizibil lower case") << "'D'"
                                        << "'d'" << false;
    QTest::newRow("standard null") << "null"
                                   << "'D'" << false;
    QTest::newRow("vizibil null") << "'N'"
                                  << "null" << false;
}

void TestSchema::daSauNuRefusesOtherValues()
{
    QFETCH(QString, standard);
    QFETCH(QString, vizibil);
    QFETCH(bool, accepted);
    auto db = open(path_);
    Transaction tr(*db);
    TransactionGuard guard(tr);
    const QString sql =
        QStringLiteral("insert into CFG_SUPR_ARABILA (AN, ID_SUPR_ARABILA, COD_RAND, DENUMIRE, "
                       "FORMULA, STANDARD, VIZIBIL) values (1998, 1, '01', 'Grau', '', %1, %2)")
            .arg(standard, vizibil);
    // A refused insert shows up as an EDatabaseError from exec.
    bool refused = false;
    try {
        exec(tr, sql);
    } catch (const EDatabaseError &) {
        refused = true;
    }
    QCOMPARE(!refused, accepted);
    // The same rule on the update of an accepted row.
    if (accepted) {
        // On an accepted row, an update to 'Y' must also be refused, so the rule holds for updates
        // as well as inserts.
        QVERIFY_THROWS_EXCEPTION(
            EDatabaseError,
            exec(tr, QStringLiteral("update CFG_SUPR_ARABILA set VIZIBIL = 'Y' where AN = 1998")));
    }
    // The rollback runs only while a transaction is still active. An accepted row therefore never
    // stays in the shared database.
    if (tr.InTransaction())
        guard.Rollback();
}

// Two households of the same locality and year may share volume 3 and position 17: both inserts
// must succeed and the count must be 2. The rollback leaves the shared database as it was.
void TestSchema::repeatedVolumeAndPositionAccepted()
{
    auto db = open(path_);
    Transaction tr(*db);
    TransactionGuard guard(tr);
    exec(tr, QStringLiteral(
                 "insert into CFG_LOCALITATI (ID_LOCALITATE, DENUMIRE, RANG) values (901, 'Dobra', 0)"));
    for (int idR : {901, 902})
        exec(tr,
             QStringLiteral("insert into DATE_DE_IDENTIFICARE (AN, ID_R, ID_LOCALITATE, TIP, VOL, POZ_NR) "
                            "values (:AN, :ID_R, 901, 1, 3, 17)"),
             2012, idR);
    QCOMPARE(
        count(tr, QStringLiteral("select count(*) from DATE_DE_IDENTIFICARE where AN = 2012 and VOL = 3 and "
                                 "POZ_NR = 17")),
        2);
    guard.Rollback();
}

void TestSchema::deletingAHouseholdYearCascades()
{
    // Years 2010 and 2011 with households 7 and 8 and their documents: four copies of every
    // household row.
    auto db = registerWithHouseholds(QStringLiteral("cascade.fdb"), {2010, 2011}, {7, 8}, true);
    Transaction tr(*db);
    {
        // The deletion is committed in its own scope before anything is counted.
        TransactionGuard guard(tr);
        exec(tr,
             QStringLiteral("delete from DATE_DE_IDENTIFICARE DI where (DI.ID_R = :ID_R) and (DI.AN = :AN)"),
             2010, 7);
        guard.Commit();
    }

    TransactionGuard guard(tr);
    // Only the pair (2010, 7) loses its rows. The same household in 2011 and household 8 in 2010
    // keep one row in every table.
    for (const QString &table : HouseholdTables) {
        const QString sql = QStringLiteral("select count(*) from %1 where AN = %2 and ID_R = %3");
        QVERIFY2(count(tr, sql.arg(table).arg(2010).arg(7)) == 0, qPrintable(table));
        QVERIFY2(count(tr, sql.arg(table).arg(2011).arg(7)) == 1, qPrintable(table));
        QVERIFY2(count(tr, sql.arg(table).arg(2010).arg(8)) == 1, qPrintable(table));
    }
    // The details of the deleted document went with it; the others stay.
    QCOMPARE(
        count(tr, QStringLiteral("select count(*) from DOCUMENTE_EMISE_DETALII where ID_DOCUMENT = 201007")),
        0);
    // Four documents were created (201007, 201008, 201107 and 201108), each with one detail; after
    // the deletion three details remain.
    QCOMPARE(count(tr, QStringLiteral("select count(*) from DOCUMENTE_EMISE_DETALII")), 3);
    // Parcels, forests and nomenclatures are not the household's.
    QCOMPARE(count(tr, QStringLiteral("select count(*) from PARCELE where AN = 2010")), 1);
    QCOMPARE(count(tr, QStringLiteral("select count(*) from PADURI where AN = 2010")), 1);
    QCOMPARE(count(tr, QStringLiteral("select count(*) from CFG_CATEG_TEREN where AN = 2010")), 1);
}

// The yearly transfer copies every year-bound table into the next year with
// "insert ... select" over its stored columns, parents first (nomenclatures,
// then households, then their data, then associations); the keys must let it.
void TestSchema::everyYearBoundTableCopiesToTheNextYear()
{
    // No documents, since DOCUMENTE_EMISE and its details are not copied.
    auto db = registerWithHouseholds(QStringLiteral("transfer.fdb"), {2010}, {7}, false);
    Transaction tr(*db);

    // Level 100 nomenclatures, 200 households, 300 their data, 400 associations.
    auto level = [](const QString &t) {
        if (t.startsWith(QStringLiteral("CFG_")))
            return 100;
        if (t == QStringLiteral("DATE_DE_IDENTIFICARE"))
            return 200;
        if (t.startsWith(QStringLiteral("ASOCIERE_")))
            return 400;
        return 300;
    };
    QStringList tables;
    // Configuration, localities, emblems, places, documents and signatures are left out of the
    // copy.
    for (const QString &t : CatalogTables) {
        static const QStringList notCopied = {
            QStringLiteral("CONFIG_DB"),       QStringLiteral("CFG_LEG_RUDENIE"),
            QStringLiteral("CONFIGURARE"),     QStringLiteral("CFG_LOCALITATI"),
            QStringLiteral("CFG_EMBLEME"),     QStringLiteral("LOCURI"),
            QStringLiteral("DOCUMENTE_EMISE"), QStringLiteral("DOCUMENTE_EMISE_DETALII"),
            QStringLiteral("SEMNATURI")};
        if (!notCopied.contains(t))
            tables.append(t);
    }
    // Ties within a level go by name. PARCELE and PADURI, at 300, thus come before
    // ASOCIERE_PARCELA and ASOCIERE_PADURE, at 400, so the parcel and forest of 2011 exist before
    // their associations.
    std::sort(tables.begin(), tables.end(), [&](const QString &a, const QString &b) {
        return level(a) != level(b) ? level(a) < level(b) : a < b;
    });
    for (const QString &table : tables) {
        // One guard per table, so a key violation fails on that table's name.
        TransactionGuard guard(tr);
        QStringList names, values;
        // A flag of 1 keeps the stored columns; the ones the database computes cannot be inserted
        // into.
        for (const QVariant &v :
             column(tr, QStringLiteral("select RDB$FIELD_NAME from RDB$RELATION_FIELDS where "
                                       "(RDB$RELATION_NAME = '%1') and (RDB$UPDATE_FLAG = 1)")
                            .arg(table))) {
            const QString name = v.toString().trimmed();
            // Names are quoted as in the statement the transfer builds. Only AN is shifted, so a
            // row of 2010 is copied as 2011 with every other column unchanged.
            names.append(QStringLiteral("\"%1\"").arg(name));
            values.append(name == QStringLiteral("AN") ? QStringLiteral("AN+1") : names.last());
        }
        // A table without stored columns would produce an invalid statement, so it fails here
        // under its own name.
        QVERIFY2(!names.isEmpty(), qPrintable(table));
        // For CFG_EVOLUTIA this reads INSERT INTO "CFG_EVOLUTIA" ("AN", "ID_EVOLUTIA", …) SELECT
        // AN+1,"ID_EVOLUTIA",… FROM "CFG_EVOLUTIA" WHERE AN=2010.
        exec(tr, QStringLiteral("INSERT INTO \"%1\" (%2) SELECT %3 FROM \"%1\" WHERE AN=2010")
                     .arg(table, names.join(QStringLiteral(", ")), values.join(QLatin1Char(','))));
        // Committed before the counts, so the next table's copy sees these rows.
        guard.Commit();
        // Every row of 2010 must arrive in 2011: the counts must be equal.
        QVERIFY2(count(tr, QStringLiteral("select count(*) from %1 where AN = 2011").arg(table)) ==
                     count(tr, QStringLiteral("select count(*) from %1 where AN = 2010").arg(table)),
                 qPrintable(table));
    }
}

void TestSchema::createDbTool()
{
    // The tool must sit next to the test binaries.
    const QString tool = QDir(test::binDir()).filePath(QStringLiteral("glebar-createdb"));
    QVERIFY2(QFileInfo::exists(tool), qPrintable(tool));
    const QString path = dir_.filePath(QStringLiteral("tool.fdb"));

    QProcess p;
    p.setWorkingDirectory(dir_.path());
    // Positional arguments: the new file's path, then the working year.
    p.start(tool, {path, QStringLiteral("2014")});
    // Each run gets up to 60 seconds.
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    {
        auto db = open(path);
        Transaction tr(*db);
        // count returns the single AN value here, not a number of rows.
        QCOMPARE(count(tr, QStringLiteral("select AN from CONFIGURARE")), 2014);
        // the standard kinship codes, so that members can be entered at once
        QCOMPARE(column(tr, QStringLiteral("select COD_LEG_RUDENIE from CFG_LEG_RUDENIE order by 1")),
                 (QList<QVariant>{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                  QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("06"),
                                  QStringLiteral("07"), QStringLiteral("08"), QStringLiteral("09"),
                                  QStringLiteral("10")}));
    }

    // Without a year the working year is the last one whose forms the program
    // knows, never the calendar year.
    const QString current = dir_.filePath(QStringLiteral("tool-current.fdb"));
    // No year given: 2014 is expected, the last year of the register's periods.
    p.start(tool, {current});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    {
        auto db = open(current);
        Transaction tr(*db);
        QCOMPARE(count(tr, QStringLiteral("select AN from CONFIGURARE")), 2014);
    }

    // The seat of the town hall, given with the database, is its first locality.
    const QString seat = dir_.filePath(QStringLiteral("tool-seat.fdb"));
    // Options and the positional year may be mixed: here "2014" stands between the two options.
    // The non-ASCII name must survive the round trip.
    p.start(tool, {seat, QStringLiteral("--localitate"), QStringLiteral("Valea Şoimului"),
                   QStringLiteral("2014"), QStringLiteral("--judet"), QStringLiteral("HD")});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    {
        auto db = open(seat);
        Transaction tr(*db);
        TransactionGuard guard(tr);
        Query q(tr);
        // The cross join has exactly one row only when there is exactly one locality and one
        // configuration row, which the Eof check below requires.
        q.SetSQL(
            QStringLiteral("select L.DENUMIRE, L.RANG, L.JUDET, C.LOCALITATE, C.AN from CFG_LOCALITATI L, "
                           "CONFIGURARE C"));
        q.Open();
        QCOMPARE(q.FieldByName("DENUMIRE").AsString(), QStringLiteral("Valea Şoimului"));
        QCOMPARE(q.FieldByName("RANG").AsInteger(), 0);
        // The county passed with --judet is stored on the seat locality.
        QCOMPARE(q.FieldByName("JUDET").AsString(), QStringLiteral("HD"));
        // The seat's name also becomes the configuration's LOCALITATE.
        QCOMPARE(q.FieldByName("LOCALITATE").AsString(), QStringLiteral("Valea Şoimului"));
        QCOMPARE(q.FieldByName("AN").AsInteger(), 2014);
        q.Next();
        QVERIFY(q.Eof());
    }

    // An existing file, a bad year, missing arguments, an unknown option and a
    // county without a locality are refused with a message.
    for (const QStringList &args :
         {QStringList{path}, QStringList{dir_.filePath(QStringLiteral("x.fdb")), QStringLiteral("anul")},
          QStringList{}, QStringList{QStringLiteral("--help")},
          QStringList{dir_.filePath(QStringLiteral("x.fdb")), QStringLiteral("--an"), QStringLiteral("2014")},
          QStringList{dir_.filePath(QStringLiteral("x.fdb")), QStringLiteral("--judet"),
                      QStringLiteral("HD")}}) {
        p.start(tool, args);
        QVERIFY(p.waitForFinished(60000));
        QVERIFY2(p.exitCode() != 0, qPrintable(args.join(u' ')));
        QVERIFY(!p.readAllStandardError().trimmed().isEmpty());
    }
    // No refused run leaves the target file behind.
    QVERIFY(!QFileInfo::exists(dir_.filePath(QStringLiteral("x.fdb"))));
    // "--help" was not taken as a file name either.
    QVERIFY(!QFileInfo::exists(dir_.filePath(QStringLiteral("--help"))));

    // A seat the schema cannot hold (a county of more than two letters) is
    // refused, and the new database goes with it.
    const QString refused = dir_.filePath(QStringLiteral("tool-refused.fdb"));
    // "Hunedoara" is longer than the two letters the county column holds.
    p.start(tool, {refused, QStringLiteral("--localitate"), QStringLiteral("Vadu"), QStringLiteral("--judet"),
                   QStringLiteral("Hunedoara")});
    QVERIFY(p.waitForFinished(60000));
    QVERIFY(p.exitCode() != 0);
    QVERIFY(!p.readAllStandardError().trimmed().isEmpty());
    // The database created before the refusal is removed again.
    QVERIFY(!QFileInfo::exists(refused));
}

// The file from initTestCase still exists, so CreateRegisterDatabase must throw. The check that
// follows shows the failed call leaves its working year at 2012.
void TestSchema::existingFileIsRefused()
{
    QVERIFY_THROWS_EXCEPTION(Exception, CreateRegisterDatabase(path_));
    // The existing database is untouched.
    auto db = open(path_);
    Transaction tr(*db);
    QCOMPARE(count(tr, QStringLiteral("select AN from CONFIGURARE")), 2012);
}

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
