// The row-formula engine: the grammar as evaluated (sum ranges, signs, blanks
// and case, codes compared as numbers, self-reference, duplicate codes), the
// adaptors' errors, and the recomputation of totals in dependency order.

#include "platform/core/Exceptions.h"
#include "register/CalculFormula.h"

#include <QtTest>

#include <cstdint>
#include <memory>
#include <vector>

using namespace glebar;

namespace {

// A polymorphic base, as the grid's line class is for the chapter rows.
struct TLinieBaza
{
    // The virtual destructor lets the list of base pointers in listaDeBaze delete its TRand rows
    // through TLinieBaza. It also makes the type polymorphic, so the engine can check each row's
    // real class and refuse one that is not the row class.
    virtual ~TLinieBaza() = default;
};

// A chapter row with two value columns (an area in square metres times
// 10,000 and a head count).
struct TRand : TLinieBaza
{
    TRand(QString cod, QString formula, std::int64_t suprafata = 0, int capete = 0)
        : CodRand(std::move(cod)), Formula(std::move(formula)), Suprafata(suprafata), Capete(capete)
    {
    }
    QString CodRand;
    QString Formula;
    std::int64_t Suprafata;
    int Capete;

    // The engine calls this on the target before it applies any term. A target that names its own
    // code therefore adds what it holds at that moment, as frunzeSiAutoreferinta shows.
    void AnuleazaValori()
    {
        Suprafata = 0;
        Capete = 0;
    }
    // Every value column is added, so the head count follows the same terms as the area. The
    // evaluare test checks Capete against rezultat * 10 for this reason.
    void Aduna(const TRand &r)
    {
        Suprafata += r.Suprafata;
        Capete += r.Capete;
    }
    // Used for a term whose last sign before it is a minus, e.g. "sum(02:09)-05" adds row 05
    // within the range and then subtracts it again.
    void Scade(const TRand &r)
    {
        Suprafata -= r.Suprafata;
        Capete -= r.Capete;
    }
};

// Shares the base with TRand but is another class. Appending one to the base list makes
// RecalculeazaLinie raise "Invalid class typecast".
struct TAltRand : TLinieBaza
{
};

// A row whose operations take the other row by pointer.
struct TRandPrinPointer
{
    QString CodRand;
    QString Formula;
    int Valoare = 0;

    void AnuleazaValori() { Valoare = 0; }
    // Not derived from TLinieBaza and taking the other row by pointer, it shows the engine also
    // works over a plain array of such rows. With "2-3" it gives 9 - 4 = 5.
    void Aduna(const TRandPrinPointer *r) { Valoare += r->Valoare; }
    void Scade(const TRandPrinPointer *r) { Valoare -= r->Valoare; }
};

using Randuri = std::vector<std::unique_ptr<TRand>>;

// Rows "code=value" (value as surface and as heads times 10), the target
// being the row coded "T" unless given.
Randuri Construieste(const QStringList &randuri)
{
    Randuri lista;
    for (const QString &r : randuri) {
        // A text without '=' gives value(1) empty, which toInt reads as 0. "=7" gives an empty
        // code with value 7.
        const QStringList parti = r.split(QLatin1Char('='));
        const int valoare = parti.value(1).toInt();
        // Every built row has an empty formula, so it is a leaf. Heads are ten times the surface,
        // so one expected number checks both columns.
        lista.push_back(std::make_unique<TRand>(parti[0], QString(), valoare, valoare * 10));
    }
    return lista;
}

} // namespace

class TestFormule : public QObject
{
    Q_OBJECT

private slots:
    void evaluare_data()
    {
        QTest::addColumn<QStringList>("randuri");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<int>("rezultat");

        // The values are distinct powers of two, so each expected sum shows exactly which rows
        // were counted, e.g. 14 = 2 + 4 + 8 means rows 02, 03 and 04.
        const QStringList noua = {
            QStringLiteral("01=1"),   QStringLiteral("02=2"),    QStringLiteral("03=4"),
            QStringLiteral("04=8"),   QStringLiteral("05=16"),   QStringLiteral("06=32"),
            QStringLiteral("07=64"),  QStringLiteral("08=128"),  QStringLiteral("09=256"),
            QStringLiteral("10=512"), QStringLiteral("11=1024"), QStringLiteral("12=2048")};
        QTest::newRow("=02+03+04") << noua << QStringLiteral("=02+03+04") << 14;
        QTest::newRow("blanks between terms") << noua << QStringLiteral(" 02 + 03 + 04 ") << 14;
        QTest::newRow("range minus a row in it")
            << noua << QStringLiteral("sum(02:09)-05") << (2 + 4 + 8 + 32 + 64 + 128 + 256);
        QTest::newRow("upper case, blanks and tabs")
            << noua << QStringLiteral("= SUM (10:\t12)") << (512 + 1024 + 2048);
        QTest::newRow("mixed case") << noua << QStringLiteral("Sum(1:2)+sUm(3:3)") << 7;
        // Terms match codes by number value, so 1, 002 and 0003 find rows 01, 02 and 03: 1 + 2 + 4
        // = 7.
        QTest::newRow("codes compared as numbers") << noua << QStringLiteral("1+002+0003") << 7;
        QTest::newRow("range upside down") << noua << QStringLiteral("sum(5:3)") << 0;
        QTest::newRow("range of one") << noua << QStringLiteral("sum(3:3)") << 4;
        QTest::newRow("range without numbers") << noua << QStringLiteral("sum(x:y)") << 0;
        QTest::newRow("range without its parenthesis") << noua << QStringLiteral("sum(01:04") << 0;
        QTest::newRow("range without colon") << noua << QStringLiteral("sum(0104)") << 0;
        // Only the last sign before a term counts. "--3" subtracts row 03 (4), and "1-+2" adds 02,
        // giving 1 + 2 = 3.
        QTest::newRow("double minus subtracts") << noua << QStringLiteral("--3") << -4;
        QTest::newRow("sign at the end is dropped") << noua << QStringLiteral("3-") << 4;
        QTest::newRow("last sign wins") << noua << QStringLiteral("1-+2") << 3;
        QTest::newRow("minus first") << noua << QStringLiteral("-1+3") << 3;
        QTest::newRow("term naming no row") << noua << QStringLiteral("01+99") << 1;
        // Terms that are not numbers, such as "abc" and "*2", add nothing, leaving only row 01.
        QTest::newRow("term that is no number") << noua << QStringLiteral("01+abc+*2") << 1;
        QTest::newRow("only =") << noua << QStringLiteral("=") << 0;
        QTest::newRow("duplicate codes both count")
            << QStringList{QStringLiteral("07=5"), QStringLiteral("07=6"), QStringLiteral("08=1")}
            << QStringLiteral("07") << 11;
        // Codes "x", "1'" and the empty one are not numbers, so no range or term reaches them.
        // sum(0:99) finds only row "2", giving 1.
        QTest::newRow("rows without a numeric code never match")
            << QStringList{QStringLiteral("x=5"), QStringLiteral("1'=6"), QStringLiteral("=7"),
                           QStringLiteral("2=1")}
            << QStringLiteral("sum(x:y)+sum(0:99)+abc") << 1;
    }

    void evaluare()
    {
        QFETCH(QStringList, randuri);
        QFETCH(QString, formula);
        QFETCH(int, rezultat);
        Randuri lista = Construieste(randuri);
        // The target starts at 99999 in both columns, proving the result replaces the old values.
        // Its code "T" is not a number, so no term can name it.
        lista.push_back(std::make_unique<TRand>(QStringLiteral("T"), formula, 99999, 99999));
        // A snapshot of every surface before the recomputation, used to check that only the target
        // changes.
        const QList<std::int64_t> inainte = [&] {
            QList<std::int64_t> v;
            for (auto &r : lista)
                v << r->Suprafata;
            return v;
        }();

        RecalculeazaLinie(lista, *lista.back());
        QCOMPARE(lista.back()->Suprafata, std::int64_t(rezultat));
        QCOMPARE(lista.back()->Capete, rezultat * 10);
        // The loop stops before the last row, which is the target.
        for (size_t i = 0; i + 1 < lista.size(); ++i)
            QCOMPARE(lista[i]->Suprafata, inainte[qsizetype(i)]);
    }

    // A leaf keeps the values typed; a row naming its own code adds what it holds mid-way.
    void frunzeSiAutoreferinta()
    {
        Randuri lista = Construieste({QStringLiteral("01=3"), QStringLiteral("02=5")});
        // A formula of only blanks and tabs counts as empty, so the row is a leaf and keeps its
        // typed 3.
        lista[0]->Formula = QStringLiteral("  \t ");
        RecalculeazaLinie(lista, *lista[0]);
        QCOMPARE(lista[0]->Suprafata, 3);

        lista[0]->Formula = QStringLiteral("02+01");
        RecalculeazaLinie(lista, *lista[0]);
        QCOMPARE(lista[0]->Suprafata, 10); // zeroed, 5 added, then itself (5) added
        // Here the row names itself first, while it is still zero, so only 5 from row 02 remains.
        lista[0]->Formula = QStringLiteral("01+02");
        RecalculeazaLinie(lista, *lista[0]);
        QCOMPARE(lista[0]->Suprafata, 5);
    }

    void listaDeBaze()
    {
        std::vector<std::unique_ptr<TLinieBaza>> lista;
        // The total starts at 7. It ends at 2 + 3 = 5, so the typed value is discarded, not added
        // to.
        lista.push_back(std::make_unique<TRand>(QStringLiteral("01"), QStringLiteral("02+03"), 7));
        lista.push_back(std::make_unique<TRand>(QStringLiteral("02"), QString(), 2));
        lista.push_back(std::make_unique<TRand>(QStringLiteral("03"), QString(), 3));
        auto &total = static_cast<TRand &>(*lista[0]);
        RecalculeazaLinie(lista, total);
        QCOMPARE(total.Suprafata, 5);

        // A row of another class in the list is refused.
        lista.push_back(std::make_unique<TAltRand>());
        // The TAltRand appended above makes the call fail before any result is checked.
        try {
            RecalculeazaLinie(lista, total);
            QFAIL("no error raised");
        } catch (const Exception &e) {
            QCOMPARE(e.message(), QStringLiteral("Invalid class typecast"));
        }
        // A leaf is not even looked at.
        RecalculeazaLinie(lista, static_cast<TRand &>(*lista[1]));

        // A target that is not one of the list's rows raises Exception.
        TRand strain(QStringLiteral("09"), QStringLiteral("01"));
        Randuri randuri = Construieste({QStringLiteral("01=1")});
        QVERIFY_THROWS_EXCEPTION(Exception, RecalculeazaLinie(randuri, strain));
    }

    void adaptoare()
    {
        TAdaptorCalculFormula baza(QStringLiteral("01"), QStringLiteral("02"));
        TRand rand(QStringLiteral("02"), QString(), 4);
        TAdaptorLinieDeGridPentruCalculFormula<TRand> adaptor(rand);
        QCOMPARE(adaptor.CodRand(), QStringLiteral("02"));
        // An adaptor built on its own belongs to no list, so Lista() is null until
        // TListaDeAdaptoareCalculFormula::Add sets it (checked below).
        QVERIFY(!adaptor.Lista());

        // Returns true only when the operation throws Exception with the message "Neimplementat".
        // Returning normally or another message gives false.
        const auto neimplementat = [](auto &&operatie) {
            try {
                operatie();
            } catch (const Exception &e) {
                return e.message() == QLatin1String("Neimplementat");
            }
            return false;
        };
        QVERIFY(neimplementat([&] { baza.AnuleazaValori(); }));
        QVERIFY(neimplementat([&] { baza.Goleste(); }));
        QVERIFY(neimplementat([&] { baza.Aduna(adaptor); }));
        QVERIFY(neimplementat([&] { baza.Scade(adaptor); }));
        QVERIFY(neimplementat([&] { adaptor.Goleste(); }));
        QVERIFY(neimplementat([&] { baza.EvalueazaFormula(); })); // it zeroes first

        // Adding the plain base adaptor to a grid-row adaptor is refused, while adding the adaptor
        // to itself doubles the surface from 4 to 8.
        QVERIFY_THROWS_EXCEPTION(Exception, adaptor.Aduna(baza));
        adaptor.Aduna(adaptor);
        QCOMPARE(rand.Suprafata, 8);

        TRandPrinPointer randuri[] = {{QStringLiteral("1"), QStringLiteral("2-3"), 0},
                                      {QStringLiteral("2"), {}, 9},
                                      {QStringLiteral("3"), {}, 4}};
        RecalculeazaToateLiniile<TRandPrinPointer>(randuri);
        QCOMPARE(randuri[0].Valoare, 5);

        // Add takes ownership and returns the stored adaptor. Index 1 is past the single entry, so
        // Adaptor(1) raises EListError.
        TListaDeAdaptoareCalculFormula lista;
        auto *adaugat = lista.Add(std::make_unique<TAdaptorLinieDeGridPentruCalculFormula<TRand>>(rand));
        QCOMPARE(adaugat->Lista(), &lista);
        QCOMPARE(lista.Adaptor(0), adaugat);
        QVERIFY_THROWS_EXCEPTION(EListError, lista.Adaptor(1));
    }

    void ordineRecalculare_data()
    {
        QTest::addColumn<QStringList>("coduri");
        QTest::addColumn<QStringList>("formule");
        // The expected result lists, in recomputation order, the indexes of the rows that have a
        // non-blank formula. Leaves never appear.
        QTest::addColumn<QList<int>>("ordine");

        QTest::newRow("leaves only") << QStringList{"01", "02"} << QStringList{"", " "} << QList<int>{};
        QTest::newRow("independent totals keep list order")
            << QStringList{"01", "02", "03", "04"} << QStringList{"02", "", "04", ""} << QList<int>{0, 2};
        // Row 0 names code 02, whose row 1 is itself a total, so 1 must come before 0.
        QTest::newRow("total above the subtotal it names")
            << QStringList{"01", "02", "03", "04", "05"} << QStringList{"02+03", "SUM(04:05)", "", "", ""}
            << QList<int>{1, 0};
        QTest::newRow("chain written upside down")
            << QStringList{"01", "02", "03", "04"} << QStringList{"02", "03", "04", ""}
            << QList<int>{2, 1, 0};
        // The range 1:5 covers codes 01, 02 and 03 read as numbers, and a subtracted term counts
        // as a dependency like an added one. Code 20 names no row.
        QTest::newRow("through a range and a minus")
            << QStringList{"10", "03", "01", "02"} << QStringList{"= 20 - sum(1:5)", "1+2", "", ""}
            << QList<int>{1, 0};
        QTest::newRow("naming itself does not count")
            << QStringList{"01", "02", "03"} << QStringList{"01+02", "03+02", ""} << QList<int>{1, 0};
        // Rows 1 and 2 name each other, so they stay in list order. Row 0 depends on code 01 and
        // follows them.
        QTest::newRow("a cycle keeps list order, its dependents follow")
            << QStringList{"00", "01", "02", "03"} << QStringList{"01", "02", "01+03", ""}
            << QList<int>{1, 2, 0};
        // Term "7" reaches both "07" and "007", and row 1 ("07") is a total, so it precedes row 0.
        QTest::newRow("codes compared as numbers, duplicates all count")
            << QStringList{"1", "07", "007", "08"} << QStringList{"7", "8", "", ""} << QList<int>{1, 0};
    }

    void ordineRecalculare()
    {
        QFETCH(QStringList, coduri);
        QFETCH(QStringList, formule);
        QFETCH(QList<int>, ordine);
        const std::vector<int> obtinut = OrdineRecalculare(coduri, formule);
        QCOMPARE(QList<int>(obtinut.cbegin(), obtinut.cend()), ordine);
    }

    // Totals placed above the subtotals they include are current after one
    // pass in dependency order, where a first-to-last pass leaves them stale.
    void recalculareInOrdineaDependentelor()
    {
        const auto construieste = [] {
            Randuri r;
            r.push_back(std::make_unique<TRand>(QStringLiteral("01"), QStringLiteral("02+05")));
            r.push_back(std::make_unique<TRand>(QStringLiteral("02"), QStringLiteral("03+04")));
            r.push_back(std::make_unique<TRand>(QStringLiteral("03"), QString(), 5));
            r.push_back(std::make_unique<TRand>(QStringLiteral("04"), QString(), 7));
            r.push_back(std::make_unique<TRand>(QStringLiteral("05"), QStringLiteral("sum(6:7)")));
            r.push_back(std::make_unique<TRand>(QStringLiteral("06"), QString(), 1));
            r.push_back(std::make_unique<TRand>(QStringLiteral("07"), QString(), 2, 1));
            return r;
        };
        Randuri inOrdineaListei = construieste();
        // One pass in list order: row 0 is computed while rows 02 and 05 still hold zero.
        for (auto &r : inOrdineaListei)
            RecalculeazaLinie(inOrdineaListei, *r);
        QCOMPARE(inOrdineaListei[0]->Suprafata, 0); // stale: its subtotals were still zero

        Randuri randuri = construieste();
        // In dependency order: 02 = 5 + 7 = 12, 05 = 1 + 2 = 3, then 01 = 12 + 3 = 15. Only row 07
        // has a head, so row 01 ends with 1 head.
        RecalculeazaToateLiniile(randuri);
        QCOMPARE(randuri[1]->Suprafata, 12);
        QCOMPARE(randuri[4]->Suprafata, 3);
        QCOMPARE(randuri[0]->Suprafata, 15);
        QCOMPARE(randuri[0]->Capete, 1);    // every value column follows the same terms
        QCOMPARE(randuri[2]->Suprafata, 5); // leaves untouched

        // The same over a list of base pointers, with the row class named.
        std::vector<TLinieBaza *> baze;
        Randuri altele = construieste();
        for (auto &r : altele)
            baze.push_back(r.get());
        // The list holds base pointers, so the row class is given explicitly for the engine's
        // checked cast.
        RecalculeazaToateLiniile<TRand>(baze);
        QCOMPARE(altele[0]->Suprafata, 15);
    }

    void numere_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("numar");
        QTest::newRow("digits") << QStringLiteral("017") << 17;
        QTest::newRow("leading blanks") << QStringLiteral("  5") << 5;
        // NumarIntregSau returns the fallback (-9 here) for text that is not a whole 32-bit
        // integer. Leading blanks are accepted, trailing ones are not, and "$" marks hexadecimal.
        QTest::newRow("trailing blank") << QStringLiteral("5 ") << -9;
        QTest::newRow("sign") << QStringLiteral("-12") << -12;
        QTest::newRow("hexadecimal") << QStringLiteral("$1f") << 31;
        QTest::newRow("empty") << QStringLiteral("") << -9;
        QTest::newRow("sign only") << QStringLiteral("-") << -9;
        QTest::newRow("letters") << QStringLiteral("1a") << -9;
        QTest::newRow("beyond 32 bits") << QStringLiteral("2147483648") << -9;
        // Written as -2147483647 - 1 because the literal 2147483648 does not fit an int, so
        // negating it would not give an int constant.
        QTest::newRow("smallest") << QStringLiteral("-2147483648") << int(-2147483647 - 1);
    }

    void numere()
    {
        QFETCH(QString, text);
        QFETCH(int, numar);
        QCOMPARE(NumarIntregSau(text, -9), numar);
    }
};

// The test needs no widgets, so it runs under a core application rather than a GUI one.
QTEST_GUILESS_MAIN(TestFormule)
#include "tst_formule.moc"
