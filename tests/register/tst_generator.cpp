// The synthetic household generator of the benchmarks: what it writes holds
// together (one head per household, valid CNPs, rows that reference existing
// nomenclature rows, totals that agree with the row-formula engine), the same
// seed gives the same database, and a second run adds to the first.

#include "devsupport/GeneratorCapitole.h"
#include "devsupport/GeneratorGospodarii.h"
#include "foundation/text/WinUtil.h"
#include "platform/core/Exceptions.h"
#include "platform/database/Database.h"
#include "platform/database/Query.h"
#include "register/CalculFormula.h"
#include "register/CatalogCapitole.h"
#include "tests/register/BazeDeTest.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <array>
#include <map>
#include <memory>

using namespace glebar;

namespace {

// A chapter row for the formula engine, as the chapter pages hold it.
struct LinieTest
{
    // CodRand only labels the row in failure messages, while Formula decides its role: rows for
    // which FormulaGoala holds are seeded with stored values, and the others are recomputed by
    // RecalculeazaToateLiniile and compared.
    QString CodRand;
    QString Formula;
    // Up to three value columns; a table with fewer columns leaves the trailing slots at zero. For
    // example, UTILIZARE_SUPR_AGR fills only V[0] from SUPR, and ANIMALE_DOMESTICE fills V[0] and
    // V[1].
    std::array<std::int64_t, 3> V{};

    // Zeroes all three slots at once by assigning an empty array.
    void AnuleazaValori() { V = {}; }
    // Adds the other row slot by slot, so {5, 2, 3} plus {1, 1, 0} becomes {6, 3, 3}.
    void Aduna(const LinieTest &alta)
    {
        for (std::size_t i = 0; i < V.size(); ++i)
            V[i] += alta.V[i];
    }
    // Subtracts slot by slot, the mirror of Aduna: {6, 3, 3} minus {1, 1, 0} gives back {5, 2, 3}.
    void Scade(const LinieTest &alta)
    {
        for (std::size_t i = 0; i < V.size(); ++i)
            V[i] -= alta.V[i];
    }
};

} // namespace

// Each slot opens its own databases through baze_, so no test depends on rows another one wrote.
class TestGenerator : public QObject
{
    Q_OBJECT

    glebar::test::BazeDeTest baze_;

    // A new register database, open.
    std::unique_ptr<Database> bazaNoua() { return baze_.Deschide(2014); }

    // The default year range 2012 to 2014 is the one verificaTotaluri and continutCoerent iterate
    // over, so tests relying on those loops must keep the defaults.
    static OptiuniGenerare optiuni(int gospodarii, std::uint64_t samanta, int deLa = 2012, int panaLa = 2014)
    {
        OptiuniGenerare o;
        o.Gospodarii = gospodarii;
        o.Samanta = samanta;
        o.AnDeLa = deLa;
        o.AnPanaLa = panaLa;
        o.DirectorProgram = test::binDir();
        o.GospodariiPeTranzactie = 7; // several transactions even for a few households
        return o;
    }

    // The rows of a select, each "v1|v2|..." (NULL as "<null>").
    static QStringList randuri(Database &db, const QString &sql)
    {
        // Every call runs in its own transaction; the guard ends it when randuri returns, so
        // callers can chain selects freely.
        Transaction tr(db);
        TransactionGuard garda(tr);
        Query q(tr);
        q.SetSQL(sql);
        QStringList rezultat;
        // Fields are joined with '|' so callers can split them back, as verificaTotaluri and
        // continutCoerent do.
        for (q.Open(); !q.Eof(); q.Next()) {
            QStringList campuri;
            for (int i = 0; i < q.FieldCount(); ++i)
                campuri << (q.Fields(i).IsNull() ? QStringLiteral("<null>") : q.Fields(i).AsString());
            rezultat << campuri.join(QLatin1Char('|'));
        }
        return rezultat;
    }

    // value(0) yields an empty string when the select returns no rows, so numar then returns 0
    // rather than failing.
    static int numar(Database &db, const QString &sql) { return randuri(db, sql).value(0).toInt(); }

    // Every household row of the database, table by table, in a fixed order.
    static QStringList continut(Database &db, const QString &conditie = QStringLiteral("1 = 1"))
    {
        // Each entry pairs a table with its ORDER BY list. The fixed order makes the text of two
        // databases comparable whatever order the generator inserted rows in.
        static const char *const tabele[][2] = {
            {"DATE_DE_IDENTIFICARE", "AN, ID_R"},
            {"COMPONENTA", "AN, ID_R, COD_RAND"},
            {"TEREN_IN_PROP_FP", "AN, ID_R, ID_CAT_TEREN"},
            {"UTILIZARE_SUPR_AGR", "AN, ID_R, ID_MOD_UTIL"},
            {"ANIMALE_DOMESTICE", "AN, ID_R, ID_ANIMAL_DOM"},
            {"CONSTRUCTII_ANEXE", "AN, ID_R, ID_CONSTR"},
            {"CONSTRUCTII_CU_EXP", "AN, ID_R, ID_CONSTR, NR"},
        };
        QStringList tot;
        for (const auto &t : tabele) {
            // The table name goes before its rows, so an empty table still leaves a marker and
            // rows cannot pass for those of the neighbouring table.
            tot << QLatin1String(t[0]);
            // conditie is pasted verbatim into the WHERE clause; determinist passes "ID_R <= 10"
            // to cut a longer run down.
            tot << randuri(db, QStringLiteral("select * from %1 where %2 order by %3")
                                   .arg(QLatin1String(t[0]), conditie, QLatin1String(t[1])));
        }
        return tot;
    }

    // Checks, for every household and year, that the totals rows stored for a
    // chapter are what the row-formula engine makes of its stored leaf rows.
    static void verificaTotaluri(Database &db, const QString &nomenclator, const QString &coloanaId,
                                 const QString &tabela, const QStringList &coloane)
    {
        // Only these three years are checked, so the database must have been generated with the
        // default range.
        for (int an : {2012, 2013, 2014}) {
            // Each definition comes back as "id|COD_RAND|FORMULA", ordered by COD_RAND_INT so the
            // engine receives rows in chapter order.
            const QStringList definitii = randuri(
                db, QStringLiteral("select %1, COD_RAND, FORMULA from %2 where AN = %3 order by COD_RAND_INT")
                        .arg(coloanaId, nomenclator)
                        .arg(an));
            // An empty nomenclature for a year would make the comparison vacuous, so it fails
            // instead.
            QVERIFY(!definitii.isEmpty());
            // stocate is keyed by household and then by nomenclature id, and every household gets
            // its own recomputation.
            std::map<int, std::map<int, std::array<std::int64_t, 3>>> stocate; // ID_R -> id -> values
            Transaction tr(db);
            TransactionGuard garda(tr);
            Query q(tr);
            q.SetSQL(QStringLiteral("select ID_R, %1, %2 from %3 where AN = %4")
                         .arg(coloanaId, coloane.join(QLatin1String(", ")), tabela)
                         .arg(an));
            for (q.Open(); !q.Eof(); q.Next()) {
                std::array<std::int64_t, 3> v{};
                for (int c = 0; c < coloane.size(); ++c) {
                    const Field &f = q.Fields(2 + c);
                    // Columns that report decimals are read with AsCurrency and the others with
                    // AsInt64. Both are stored in the same 64-bit slots, so stored and recomputed
                    // values compare exactly.
                    v[std::size_t(c)] = f.Decimals() > 0 ? f.AsCurrency() : f.AsInt64();
                }
                // Field 0 is ID_R and field 1 the nomenclature id, in the order of the select.
                stocate[q.Fields(0).AsInteger()][q.Fields(1).AsInteger()] = v;
            }
            QVERIFY(!stocate.empty());
            for (const auto &[idR, valori] : stocate) {
                std::vector<std::unique_ptr<LinieTest>> linii;
                std::vector<int> iduri;
                for (const QString &d : definitii) {
                    const QStringList parti = d.split(QLatin1Char('|'));
                    auto linie = std::make_unique<LinieTest>();
                    linie->CodRand = parti[1];
                    linie->Formula = parti[2];
                    // Only rows with an empty formula take stored values. Formula rows start at
                    // zero, so a stored total cannot feed its own recomputation.
                    const auto it = valori.find(parti[0].toInt());
                    if (it != valori.end() && FormulaGoala(linie->Formula))
                        linie->V = it->second;
                    iduri.push_back(parti[0].toInt());
                    linii.push_back(std::move(linie));
                }
                // Recomputes the formula rows in place from the seeded leaves, following the
                // nomenclature's formulas.
                RecalculeazaToateLiniile<LinieTest>(linii);
                for (std::size_t i = 0; i < linii.size(); ++i) {
                    // Leaf rows equal the stored values by construction, so only formula rows are
                    // compared.
                    if (FormulaGoala(linii[i]->Formula))
                        continue;
                    const auto it = valori.find(iduri[i]);
                    const std::array<std::int64_t, 3> stocat =
                        it == valori.end() ? std::array<std::int64_t, 3>{} : it->second;
                    // The std::array comparison checks all three slots. The message names the
                    // table, household, year and row code.
                    if (stocat != linii[i]->V)
                        QFAIL(qPrintable(QStringLiteral("%1, ID_R %2, an %3, rand %4: total gresit")
                                             .arg(tabela)
                                             .arg(idR)
                                             .arg(an)
                                             .arg(linii[i]->CodRand)));
                }
            }
        }
    }

private slots:

    // What one run writes, for 60 households over three years.
    void continutCoerent()
    {
        auto db = bazaNoua();
        const RezultatGenerare r = GenereazaGospodarii(*db, optiuni(60, 5));
        // Ids are consecutive: with 60 households, for example 1 to 60, the difference plus one is
        // 60.
        QCOMPARE(r.UltimulIdR - r.PrimulIdR + 1, 60);
        // Over 60 households and 3 years this demands more than 900 rows, an average above five
        // rows per household per year.
        QVERIFY(r.Randuri > 60 * 3 * 5);

        // Every household in every year; the main list's statement finds them all.
        QCOMPARE(
            randuri(*db, QStringLiteral("select AN, count(*), count(distinct ID_R), min(ID_R), max(ID_R) "
                                        "from DATE_DE_IDENTIFICARE group by AN order by AN")),
            QStringList({QStringLiteral("2012|60|60|%1|%2").arg(r.PrimulIdR).arg(r.UltimulIdR),
                         QStringLiteral("2013|60|60|%1|%2").arg(r.PrimulIdR).arg(r.UltimulIdR),
                         QStringLiteral("2014|60|60|%1|%2").arg(r.PrimulIdR).arg(r.UltimulIdR)}));
        // The join with CFG_LOCALITATI is the one the main list uses, so 60 means every 2014
        // household has a locality row.
        QCOMPARE(numar(*db, QStringLiteral("select count(*) from DATE_DE_IDENTIFICARE DI, CFG_LOCALITATI CFG "
                                           "where CFG.ID_LOCALITATE = DI.ID_LOCALITATE and DI.AN = 2014")),
                 60);
        // Every household must have TIP between 1 and 4 and both VOL and POZ_NR set.
        QCOMPARE(
            numar(*db, QStringLiteral("select count(*) from DATE_DE_IDENTIFICARE where TIP not between 1 "
                                      "and 4 or TIP is null or VOL is null or POZ_NR is null")),
            0);
        // Exactly one locality has RANG 0, yet households must still spread over more than one
        // locality.
        QCOMPARE(numar(*db, QStringLiteral("select count(*) from CFG_LOCALITATI where RANG = 0")), 1);
        QVERIFY(numar(*db, QStringLiteral("select count(distinct ID_LOCALITATE) from DATE_DE_IDENTIFICARE")) >
                1);
        QVERIFY(numar(*db, QStringLiteral("select count(*) from LOCURI L join CFG_LOCALITATI C on "
                                          "C.ID_LOCALITATE = L.ID_LOCALITATE")) > 5);

        // Natural persons: exactly one head, "01", the smallest kinship code,
        // members numbered 01, 02, ... Legal persons: a unit name, no members.
        QCOMPARE(
            numar(*db, QStringLiteral(
                           "select count(*) from DATE_DE_IDENTIFICARE DI where DI.TIP in (1, 2) and "
                           "((select count(*) from COMPONENTA C where C.AN = DI.AN and C.ID_R = DI.ID_R and "
                           "C.COD_LEG_RUDENIE = '01') <> 1 or (select min(COD_LEG_RUDENIE) from COMPONENTA C "
                           "where C.AN = DI.AN and C.ID_R = DI.ID_R) <> '01')")),
            0);
        // TIP 3 and 4 are the legal persons: they need a non-empty DEN_UNIT and no COMPONENTA
        // rows.
        QCOMPARE(
            numar(*db, QStringLiteral(
                           "select count(*) from DATE_DE_IDENTIFICARE DI where DI.TIP in (3, 4) and "
                           "(DI.DEN_UNIT = '' or exists (select * from COMPONENTA C where C.AN = DI.AN and "
                           "C.ID_R = DI.ID_R))")),
            0);
        // For each household and year, the member count must equal the highest COD_RAND. Rows 01,
        // 02, 03 give N = M = 3, while a gap such as 01, 03 gives N = 2 and M = 3 and is counted.
        QCOMPARE(
            numar(*db, QStringLiteral("select count(*) from (select AN, ID_R, count(*) N, "
                                      "max(cast(COD_RAND as integer)) M from COMPONENTA group by AN, ID_R) X "
                                      "where N <> M")),
            0);
        // Legal persons have no members, so more than 60 members in 2014 means some natural-person
        // households hold several.
        QVERIFY(numar(*db, QStringLiteral("select count(*) from COMPONENTA where AN = 2014")) > 60);

        // Valid CNPs whose sex digit matches COD_SEX, born before the year.
        const QStringList membri =
            randuri(*db, QStringLiteral("select CNP, COD_SEX, AN, NUME from COMPONENTA"));
        QStringList litere;
        for (const QString &m : membri) {
            const QStringList p = m.split(QLatin1Char('|'));
            QVERIFY2(CNPValid(p[0]), qPrintable(m));
            // An odd first digit must go with COD_SEX 1 and an even one with 2. For example, digit
            // 1 gives (1 + 1) % 2 + 1 = 1, and digit 6 gives (6 + 1) % 2 + 1 = 2.
            QCOMPARE(QString::number((p[0].at(0).digitValue() + 1) % 2 + 1), p[1]);
            // A first digit of 5 or more puts the century at 2000, otherwise at 1900. Digits 2 and
            // 3 give the year, so a first digit of 5 and "03" means 2003, which must precede the
            // register year.
            const int anNastere = (p[0].at(0).digitValue() >= 5 ? 2000 : 1900) + p[0].mid(1, 2).toInt();
            QVERIFY2(anNastere < p[2].toInt(), qPrintable(m));
            // Collects the distinct non-ASCII characters found in names; at least three must occur
            // across all members.
            for (QChar c : p[3])
                if (c.unicode() > 127 && !litere.contains(c))
                    litere << c;
        }
        QVERIFY2(litere.size() >= 3, qPrintable(litere.join(QString())));

        // House numbers with a letter, and every kind of household data.
        QVERIFY(numar(*db, QStringLiteral("select count(*) from DATE_DE_IDENTIFICARE where ADR_NR similar to "
                                          "'[0-9]+[A-Z]'")) > 0);
        // 2013, the middle year, must hold more than 20 rows in each of these tables.
        for (const char *tabela : {"TEREN_IN_PROP_FP", "UTILIZARE_SUPR_AGR", "ANIMALE_DOMESTICE",
                                   "CONSTRUCTII_ANEXE", "CONSTRUCTII_CU_EXP"})
            QVERIFY2(
                numar(*db,
                      QStringLiteral("select count(*) from %1 where AN = 2013").arg(QLatin1String(tabela))) >
                    20,
                tabela);

        // Every reference resolves within the same year.
        const char *const orfani[] = {
            "select count(*) from COMPONENTA C where not exists (select * from CFG_LEG_RUDENIE R where "
            "R.COD_LEG_RUDENIE = C.COD_LEG_RUDENIE)",
            "select count(*) from TEREN_IN_PROP_FP T where not exists (select * from CFG_CATEG_TEREN N where "
            "N.AN = T.AN and N.ID_CAT_TEREN = T.ID_CAT_TEREN)",
            "select count(*) from UTILIZARE_SUPR_AGR T where not exists (select * from CFG_SUPR_AGR N where "
            "N.AN = T.AN and N.ID_MOD_UTIL = T.ID_MOD_UTIL)",
            "select count(*) from ANIMALE_DOMESTICE T where not exists (select * from CFG_ANIMALE_DOMESTICE "
            "N "
            "where N.AN = T.AN and N.ID_ANIMAL_DOM = T.ID_ANIMAL_DOM)",
            "select count(*) from CONSTRUCTII_ANEXE T where not exists (select * from CFG_CONSTR N where "
            "N.AN = T.AN and N.ID_CONSTR = T.ID_CONSTR and N.FORMULA <> '1')",
            "select count(*) from CONSTRUCTII_CU_EXP T where not exists (select * from CFG_CONSTR N where "
            "N.AN = T.AN and N.ID_CONSTR = T.ID_CONSTR and N.FORMULA = '1') or not exists (select * from "
            "CFG_MATERIAL_CONSTR M where M.AN = T.AN and M.ID_MAT_CONSTR = T.ID_MAT_CONSTR)",
            "select count(*) from DATE_DE_IDENTIFICARE T where not exists (select * from CFG_LOCALITATI L "
            "where "
            "L.ID_LOCALITATE = T.ID_LOCALITATE)",
            "select count(*) from TEREN_IN_PROP_FP where SUPR <> SUPR_LOCAL + SUPR_EXTRA",
        };
        // The CONSTRUCTII_ANEXE entry accepts only CFG_CONSTR rows whose FORMULA is not '1', and
        // the CONSTRUCTII_CU_EXP entry only those with '1' plus an existing material. The last
        // entry checks that SUPR equals SUPR_LOCAL plus SUPR_EXTRA rather than a reference.
        for (const char *sql : orfani)
            QVERIFY2(numar(*db, QString::fromLatin1(sql)) == 0, sql);
    }

    // Totals rows as the chapter pages would compute and save them.
    void totaluriCaInPagini()
    {
        auto db = bazaNoua();
        // The default years are kept because verificaTotaluri checks exactly 2012 to 2014.
        GenereazaGospodarii(*db, optiuni(40, 11));
        // Land ownership is compared on its three area columns, agricultural use on one and
        // domestic animals on two.
        verificaTotaluri(
            *db, QStringLiteral("CFG_CATEG_TEREN"), QStringLiteral("ID_CAT_TEREN"),
            QStringLiteral("TEREN_IN_PROP_FP"),
            {QStringLiteral("SUPR"), QStringLiteral("SUPR_LOCAL"), QStringLiteral("SUPR_EXTRA")});
        verificaTotaluri(*db, QStringLiteral("CFG_SUPR_AGR"), QStringLiteral("ID_MOD_UTIL"),
                         QStringLiteral("UTILIZARE_SUPR_AGR"), {QStringLiteral("SUPR")});
        verificaTotaluri(*db, QStringLiteral("CFG_ANIMALE_DOMESTICE"), QStringLiteral("ID_ANIMAL_DOM"),
                         QStringLiteral("ANIMALE_DOMESTICE"),
                         {QStringLiteral("CANT_S1"), QStringLiteral("CANT_S2")});
    }

    // The same seed gives the same rows; another seed other rows; a shorter
    // run gives the first households of a longer one.
    void determinist()
    {
        // Four fresh databases, so each run starts from the same empty state.
        auto a = bazaNoua();
        auto b = bazaNoua();
        auto c = bazaNoua();
        auto scurt = bazaNoua();
        GenereazaGospodarii(*a, optiuni(25, 9));
        GenereazaGospodarii(*b, optiuni(25, 9));
        GenereazaGospodarii(*c, optiuni(25, 10));
        GenereazaGospodarii(*scurt, optiuni(10, 9));
        const QStringList primul = continut(*a);
        // Same seed and count give identical content, table by table.
        QCOMPARE(continut(*b), primul);
        // Only a different seed separates c from a.
        QVERIFY(continut(*c) != primul);
        // Ten households with seed 9 must equal the first ten of the 25-household run. The
        // condition assumes ids start at 1 in a new database.
        QCOMPARE(continut(*scurt), continut(*a, QStringLiteral("ID_R <= 10")));
    }

    // A second run adds households after the first: new ids, volumes after
    // the existing ones, and no second copy of the reference data.
    void aDouaRulare()
    {
        auto db = bazaNoua();
        // 250 households, enough that TIP 1 spreads over at least two volumes, as checked below.
        const RezultatGenerare r1 = GenereazaGospodarii(*db, optiuni(250, 3));
        // How many rows the reference tables hold.
        auto referinteNumarate = [&db] {
            QStringList numarate;
            // Counts the reference tables, per year where they are year-bound, joined into one
            // string per table.
            for (const char *sql : {"select count(*) from CFG_LOCALITATI", "select count(*) from LOCURI",
                                    "select count(*) from CFG_LEG_RUDENIE",
                                    "select AN, count(*) from CFG_MATERIAL_CONSTR group by AN",
                                    "select AN, count(*) from CFG_CATEG_TEREN group by AN"})
                numarate << randuri(*db, QString::fromLatin1(sql)).join(QLatin1Char(','));
            return numarate;
        };
        // Snapshot taken before the second run, to prove it adds no reference rows.
        const QStringList referinte = referinteNumarate();
        // Highest volume per TIP after the first run, one "TIP|max" string each.
        const QStringList volume1 =
            randuri(*db, QStringLiteral("select TIP, max(VOL) from DATE_DE_IDENTIFICARE group by TIP"));
        QVERIFY(numar(*db, QStringLiteral("select max(VOL) from DATE_DE_IDENTIFICARE where TIP = 1")) >= 2);

        const RezultatGenerare r2 = GenereazaGospodarii(*db, optiuni(30, 4));
        // The second run's ids start right after the first run's last id.
        QCOMPARE(r2.PrimulIdR, r1.UltimulIdR + 1);
        // 250 from the first run plus 30 from the second gives 280 households in 2013.
        QCOMPARE(numar(*db, QStringLiteral("select count(*) from DATE_DE_IDENTIFICARE where AN = 2013")),
                 280);
        QCOMPARE(referinteNumarate(), referinte);
        // No new household may sit in an old volume. If TIP 1 ended at VOL 3, every new TIP 1
        // household must have VOL 4 or later.
        for (const QString &v : volume1) {
            const QStringList p = v.split(QLatin1Char('|'));
            QCOMPARE(numar(*db, QStringLiteral("select count(*) from DATE_DE_IDENTIFICARE where TIP = %1 and "
                                               "ID_R >= %2 and VOL <= %3")
                                    .arg(p[0])
                                    .arg(r2.PrimulIdR)
                                    .arg(p[1])),
                     0);
        }
    }

    // A parcel or a forest that a clerk adds to a generated register takes an
    // id after the generated ones: each generator stands at the highest id.
    // 60 households: parcels for the ids 1, 4, ..., 58, a forest for id 50.
    void generatoareDupaIduri_data()
    {
        QTest::addColumn<QString>("generator");
        QTest::addColumn<int>("valoare");
        // Each row pairs a database generator name with the value it must hold after generation.
        QTest::newRow("parcele") << "G_ID_PARCELE" << 58;
        QTest::newRow("paduri") << "G_ID_PADURE" << 50;
    }
    void generatoareDupaIduri()
    {
        QFETCH(QString, generator);
        QFETCH(int, valoare);
        auto db = bazaNoua();
        // Only 2014, the year CompleteazaToateCapitolele is then asked to fill.
        GenereazaGospodarii(*db, optiuni(60, 2, 2014, 2014));
        CompleteazaToateCapitolele(*db, 2014);
        // gen_id with an increment of 0 reads the generator's current value without advancing it;
        // RDB$DATABASE supplies the single row.
        QCOMPARE(numar(*db, QStringLiteral("select gen_id(%1, 0) from RDB$DATABASE").arg(generator)),
                 valoare);
    }

    // The synthetic register holds rows in every chapter table of the
    // catalogue (a chapter added there and not to the generators is missing
    // from the benchmarks' data): all but the old land table nothing writes.
    void fiecareTabelAreRanduri()
    {
        auto db = bazaNoua();
        GenereazaGospodarii(*db, optiuni(60, 3, 2014, 2014));
        // Fills the remaining chapters for 2014, so every table the catalogue lists can be
        // checked.
        CompleteazaToateCapitolele(*db, 2014);
        QStringList goale;
        // Tables with no 2014 rows are collected by name, and the expected list is only
        // TEREN_PROP.
        for (const TTabelCapitol &t : CatalogCapitole())
            if (numar(*db, QStringLiteral("select count(*) from %1 where AN = 2014")
                               .arg(QLatin1String(t.TabelDate))) == 0)
                goale << QLatin1String(t.TabelDate);
        QCOMPARE(goale, QStringList{QStringLiteral("TEREN_PROP")});
    }

    void optiuniRefuzate_data()
    {
        QTest::addColumn<int>("gospodarii");
        QTest::addColumn<int>("deLa");
        QTest::addColumn<int>("panaLa");
        // Each row breaks one rule: a year before 2010, a year after 2014, a reversed range, or a
        // negative household count.
        QTest::newRow("an dinainte de 2010") << 5 << 2009 << 2011;
        QTest::newRow("an de dupa 2014") << 5 << 2012 << 2015;
        QTest::newRow("ani inversati") << 5 << 2013 << 2012;
        QTest::newRow("gospodarii negative") << -1 << 2012 << 2013;
    }

    // Refused before anything is written.
    void optiuniRefuzate()
    {
        QFETCH(int, gospodarii);
        QFETCH(int, deLa);
        QFETCH(int, panaLa);
        auto db = bazaNoua();
        // Any seed serves, since the options must be refused before generation starts.
        QVERIFY_THROWS_EXCEPTION(Exception, GenereazaGospodarii(*db, optiuni(gospodarii, 1, deLa, panaLa)));
        // Empty reference tables show the refusal came before anything was written, not midway.
        QCOMPARE(numar(*db, QStringLiteral("select count(*) from CFG_LOCALITATI")), 0);
        QCOMPARE(numar(*db, QStringLiteral("select count(*) from CFG_CATEG_TEREN")), 0);
    }

    void argumenteNecunoscute_data()
    {
        // Each row is one bench-generate command line that must be rejected.
        QTest::addColumn<QStringList>("argumente");
        QTest::newRow("--help") << QStringList{QStringLiteral("--help")};
        QTest::newRow("-h") << QStringList{QStringLiteral("-h")};
        // An option placed after the database name is not accepted.
        QTest::newRow("optiune dupa baza") << QStringList{QStringLiteral("g.fdb"), QStringLiteral("--seed")};
        QTest::newRow("gospodarii negative") << QStringList{QStringLiteral("g.fdb"), QStringLiteral("-5")};
        QTest::newRow("gospodarii nenumerice")
            << QStringList{QStringLiteral("g.fdb"), QStringLiteral("multe")};
    }

    // The command line of bench-generate: what it does not know gets the usage
    // and exit code 2, and no database is made.
    void argumenteNecunoscute()
    {
        QFETCH(QStringList, argumente);
        // The temporary directory is the child's working directory, so any file it created would
        // show up there.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QProcess p;
        p.setWorkingDirectory(dir.path());
        // The executable is taken from the test binary directory, the same place DirectorProgram
        // points the generator to.
        p.start(QDir(test::binDir()).filePath(QStringLiteral("bench-generate")), argumente);
        // Waits at most 60 seconds; a hung process fails the test here.
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 2);
        QVERIFY(p.readAllStandardError().contains("usage: bench-generate"));
        // The directory must stay empty, so a name like "g.fdb" is never created.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
    }
};

// QTEST_GUILESS_MAIN runs the tests without a GUI application. The moc include is needed because
// Q_OBJECT is declared in this .cpp.
QTEST_GUILESS_MAIN(TestGenerator)
#include "tst_generator.moc"
