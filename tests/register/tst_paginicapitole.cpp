// The chapter pages with nomenclature rows (III, VI, VII, VIII, IX) on a real
// register database filled by the household generator: loading and saving in
// three passes (only the rows changed), totals, rows that hold only remarks,
// areas with all their decimals, the columns a year does not show, rows
// changed by another workstation (a second connection), a save retried after
// a rollback, the structure by year, the remarks dialog and the prompt the
// pages and the editor share.

#include "foundation/grid/ZubWordWrapp.h"
#include "foundation/text/WideTools.h"
#include "platform/core/Exceptions.h"
#include "platform/database/Database.h"
#include "platform/database/Query.h"
#include "register/DM.h"
#include "register/Intrebari.h"
#include "register/editor/EditorMentiuni.h"
#include "register/editor/PgeAnimale.h"
#include "register/editor/PgeEvolutia.h"
#include "register/editor/PgeSuprIrigat.h"
#include "register/editor/PgeUtilSuprAgr.h"
#include "register/editor/PgeUtilaje.h"
#include "tests/register/EditorFixture.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace glebar;

namespace {

// Ares as a row's ares field holds them, and square metres as a row's area.
constexpr Currency Are(int n)
{
    return n * CurrencyScale;
}
constexpr Currency M2(int n)
{
    return n * CurrencyScale;
}

std::unique_ptr<TPaginaCapitol> PaginaCapitol(const QString &capitol)
{
    if (capitol == QLatin1String("III"))
        return std::make_unique<TPgeUtilSuprAgr>();
    if (capitol == QLatin1String("VI"))
        return std::make_unique<TPgeSuprIrigat>();
    if (capitol == QLatin1String("VII"))
        return std::make_unique<TPgeAnimale>();
    if (capitol == QLatin1String("VIII"))
        return std::make_unique<TPgeEvolutia>();
    return std::make_unique<TPgeUtilaje>();
}

TLinieValori *Rand(TModelGridCapitol &m, const QString &cod)
{
    for (int i = 0; i < m.Count(); ++i)
        if (m.Linie(i)->CodRand == cod)
            return m.Linie(i);
    qFatal("no row %s", qPrintable(cod));
}

TZubValoareDate Intreg(int v)
{
    TZubValoareDate d;
    d.SetAsInteger(v);
    return d;
}

TZubValoareDate Ari(Currency v)
{
    TZubValoareDate d;
    d.SetAsCurrency4Zecimale(v);
    return d;
}

} // namespace

class TestPaginiCapitole : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::EditorFixture> f_;
    int id1_ = 0; // households written by the generator, present in 2011 and 2012
    int id2_ = 0;
    int gospodariiNoi_ = 0; // households the tests add

    QStringList Rezultat(const QString &sql) { return f_->Rezultat(sql); }

    // Every row of a table, as text with its record version (a row written
    // again shows a new one), in key order.
    QStringList Randuri(const QString &tabel, const QString &unde = QStringLiteral("1 = 1"))
    {
        return Rezultat(QStringLiteral("select t.*, t.RDB$RECORD_VERSION from %1 t where %2 order by 1, 2, 3")
                            .arg(tabel, unde));
    }

    // The household's rows of the year: code -> values and remarks.
    QStringList Stocate(const QString &tabel, const QString &nomenclator, const QString &coloanaId,
                        const QString &valori, int an, int idR)
    {
        return Rezultat(
            QStringLiteral("select n.COD_RAND, %1 from %2 d join %3 n on n.AN = d.AN and n.%4 = d.%4 "
                           "where d.AN = %5 and d.ID_R = %6 order by n.COD_RAND")
                .arg(valori, tabel, nomenclator, coloanaId)
                .arg(an)
                .arg(idR));
    }

    int GospodariaCuCeleMaiMulteRanduri(const QString &tabel)
    {
        return f_->Numar(
            QStringLiteral("select first 1 ID_R from %1 where AN = 2012 group by ID_R order by count(*) desc")
                .arg(tabel));
    }

    int IdNomenclator(const QString &tabel, const QString &coloanaId, int an, const QString &cod)
    {
        return f_->Numar(QStringLiteral("select %1 from %2 where AN = %3 and COD_RAND = '%4'")
                             .arg(coloanaId, tabel)
                             .arg(an)
                             .arg(cod));
    }

    void Salveaza(TPaginaEditor &pagina, int idR) { f_->Salveaza(pagina, idR); }

    std::unique_ptr<TPaginaCapitol> Deschide(const QString &capitol, int idR)
    {
        auto pagina = PaginaCapitol(capitol);
        pagina->InitStructura();
        pagina->LoadPozitie(idR);
        return pagina;
    }

private slots:
    void initTestCase()
    {
        f_ = std::make_unique<test::EditorFixture>(2012, 3, 2011, 2012);
        id1_ = f_->PrimulIdR;
        id2_ = f_->PrimulIdR + 1;

        // The chapters the generator leaves empty, for both households and both years.
        for (int an : {2011, 2012}) {
            for (int idR : {id1_, id2_}) {
                // row 02 and its total 01
                for (const char *cod : {"01", "02"})
                    f_->Executa(
                        QStringLiteral(
                            "insert into SUPR_IRIGAT (AN, ID_R, ID_SUPR_IRIGAT, SUPR_TOTALA, "
                            "SUPR_INTRAVILANA, SUPR_EXTRAVILANA, MENTIUNI) values (?, ?, ?, ?, ?, ?, ?)"),
                        {an, idR, IdNomenclator("CFG_SUPR_IRIGAT", "ID_SUPR_IRIGAT", an, cod),
                         qlonglong(M2(12345)), qlonglong(M2(345)), qlonglong(M2(12000)),
                         QStringLiteral("canal")});
                f_->Executa(
                    QStringLiteral("insert into EVOLUTIA (AN, ID_R, ID_EVOLUTIA, CANT_S1, CANT_S2, MENTIUNI) "
                                   "values (?, ?, ?, ?, ?, ?)"),
                    {an, idR, IdNomenclator("CFG_EVOLUTIA", "ID_EVOLUTIA", an, "01"), 3, 4, QVariant()});
                f_->Executa(
                    QStringLiteral("insert into UTILAJE (AN, ID_R, ID_UTILAJE, CANT, MENTIUNI) values "
                                   "(?, ?, ?, ?, ?)"),
                    {an, idR, IdNomenclator("CFG_UTILAJE", "ID_UTILAJE", an, "01"), 2,
                     QStringLiteral("tractor vechi")});
            }
        }
        f_->Dm->AnulDeLucru = 2012;
    }

    void cleanupTestCase() { f_.reset(); }

    void init() { f_->Dm->AnulDeLucru = 2012; }

    void salvareNeschimbata_data()
    {
        QTest::addColumn<QString>("capitol");
        QTest::addColumn<QString>("tabel");
        QTest::newRow("III") << "III"
                             << "UTILIZARE_SUPR_AGR";
        QTest::newRow("VI") << "VI"
                            << "SUPR_IRIGAT";
        QTest::newRow("VII") << "VII"
                             << "ANIMALE_DOMESTICE";
        QTest::newRow("VIII") << "VIII"
                              << "EVOLUTIA";
        QTest::newRow("IX") << "IX"
                            << "UTILAJE";
    }

    // A household loaded and saved without a change keeps every row as it was.
    void salvareNeschimbata()
    {
        QFETCH(QString, capitol);
        QFETCH(QString, tabel);
        const QStringList inainte = Randuri(tabel);
        const int idR = GospodariaCuCeleMaiMulteRanduri(tabel);
        const QString aleGospodariei = QStringLiteral("AN = 2012 and ID_R = %1").arg(idR);
        QVERIFY(!Randuri(tabel, aleGospodariei).isEmpty());

        auto pagina = Deschide(capitol, idR);
        int incarcate = 0;
        for (int i = 0; i < pagina->Model().Count(); ++i)
            incarcate += pagina->Model().Linie(i)->Incarcata ? 1 : 0;
        QCOMPARE(incarcate, Randuri(tabel, aleGospodariei).size());
        Salveaza(*pagina, idR);
        QCOMPARE(Randuri(tabel), inainte);

        // The same for a new household: no row read, nothing written.
        pagina->ClearPozitie();
        Salveaza(*pagina, id1_ + 1000);
        QCOMPARE(Randuri(tabel), inainte);
    }

    // Update, insert, delete: a row set to zero keeps its remarks, a new row holding only remarks is
    // stored, a row of a hidden nomenclature row that holds something stays, other years and
    // households are untouched, and an area is stored in square metres and split again on load.
    void treiTreceri()
    {
        const int an = 2012;
        auto id = [&](const char *cod) { return IdNomenclator("CFG_SUPR_AGR", "ID_MOD_UTIL", an, cod); };
        f_->Executa(QStringLiteral(
            "update CFG_SUPR_AGR set VIZIBIL = 'N' where AN = 2012 and COD_RAND in ('16', '14')"));
        f_->Executa(QStringLiteral("delete from UTILIZARE_SUPR_AGR where AN = 2012 and ID_R = ?"), {id1_});
        const QString ins = QStringLiteral("insert into UTILIZARE_SUPR_AGR (AN, ID_R, ID_MOD_UTIL, SUPR, "
                                           "MENTIUNI) values (2012, ?, ?, ?, ?)");
        f_->Executa(ins, {id1_, id("01"), qlonglong(25000 * CurrencyScale), QStringLiteral("proprietate")});
        f_->Executa(ins, {id1_, id("03"), qlonglong(10000 * CurrencyScale), QStringLiteral("arenda")});
        f_->Executa(ins, {id1_, id("16"), qlonglong(500 * CurrencyScale), QVariant()}); // hidden, a value
        f_->Executa(ins, {id1_, id("14"), qlonglong(0), QStringLiteral("gol")});        // hidden, nothing
        const QString altele = QStringLiteral("not (AN = 2012 and ID_R = %1)").arg(id1_);
        const QStringList alteRanduri = Randuri(QStringLiteral("UTILIZARE_SUPR_AGR"), altele);

        auto pagina = Deschide(QStringLiteral("III"), id1_);
        TModelGridCapitol &m = pagina->Model();
        QVERIFY(!m.LinieCuId(id("16")));
        QCOMPARE(Rand(m, "02")->Valori[0].Intreg, 1);    // the total after the load
        QCOMPARE(Rand(m, "17")->Valori[0].Ari, Are(50)); // 01 + 02 - 09 = 3.5 ha
        QCOMPARE(Rand(m, "17")->Valori[0].Intreg, 3);

        m.Stocheaza(*Rand(m, "03"), 2, Intreg(0));                 // 1 ha -> 0
        Rand(m, "04")->Mentiuni = QStringLiteral("doar mentiuni"); // no value
        m.Stocheaza(*Rand(m, "05"), 2, Intreg(2));
        m.Stocheaza(*Rand(m, "05"), 3, Ari(Are(150))); // kept as typed
        QCOMPARE(Rand(m, "05")->Valori[0].Ari, Are(150));
        QVERIFY(m.AriDepasite(*Rand(m, "05"), 3));
        QVERIFY(!m.AriDepasite(*Rand(m, "05"), 2));
        QCOMPARE(Rand(m, "02")->Valori[0].Intreg, 3); // 3.5 ha, split
        QCOMPARE(Rand(m, "02")->Valori[0].Ari, Are(50));
        Salveaza(*pagina, id1_);

        QCOMPARE(Stocate("UTILIZARE_SUPR_AGR", "CFG_SUPR_AGR", "ID_MOD_UTIL", "SUPR, MENTIUNI", an, id1_),
                 QStringList({"01|25000.0000|proprietate", "02|35000.0000|NULL", "03|0.0000|arenda",
                              "04|0.0000|doar mentiuni", "05|35000.0000|NULL", "14|0.0000|gol",
                              "16|500.0000|NULL", "17|60000.0000|NULL"}));
        QCOMPARE(Randuri(QStringLiteral("UTILIZARE_SUPR_AGR"), altele), alteRanduri);
        QVERIFY(Rand(m, "03")->Incarcata);
        QVERIFY(Rand(m, "04")->Incarcata);
        QVERIFY(Rand(m, "05")->Incarcata);

        pagina->LoadPozitie(id1_);
        QCOMPARE(Rand(m, "05")->Valori[0].Intreg, 3);
        QCOMPARE(Rand(m, "05")->Valori[0].Ari, Are(50));
        QCOMPARE(Rand(m, "04")->Mentiuni, QStringLiteral("doar mentiuni"));
        f_->Executa(QStringLiteral("update CFG_SUPR_AGR set VIZIBIL = 'D' where AN = 2012"));
    }

    // 2004 to 2009 show one animal column; the second-semester value stays as loaded, is written
    // back by the update and keeps its row from the delete pass.
    void coloaneAscunse()
    {
        const int an = 2008;
        const QString nom =
            QStringLiteral("insert into CFG_ANIMALE_DOMESTICE (AN, ID_ANIMAL_DOM, COD_RAND, "
                           "DENUMIRE, FORMULA, STANDARD, VIZIBIL) values (2008, ?, ?, ?, ?, 'N', 'D')");
        f_->Executa(nom, {1, "01", "Total", "02+03"});
        f_->Executa(nom, {2, "02", "Vaci", ""});
        f_->Executa(nom, {3, "03", "Oi", ""});
        f_->Executa(QStringLiteral("insert into DATE_DE_IDENTIFICARE (AN, ID_R) values (2008, ?)"), {id1_});
        const QString ins = QStringLiteral("insert into ANIMALE_DOMESTICE (AN, ID_R, ID_ANIMAL_DOM, CANT_S1, "
                                           "CANT_S2) values (2008, ?, ?, ?, ?)");
        f_->Executa(ins, {id1_, 2, 4, 9});
        f_->Executa(ins, {id1_, 3, 0, 7});
        f_->Dm->AnulDeLucru = an;

        auto pagina = Deschide(QStringLiteral("VII"), id1_);
        TModelGridCapitol &m = pagina->Model();
        QCOMPARE(m.NrColoane(), 3);
        QCOMPARE(m.Valoare(*Rand(m, "03"), 2).GetAsInteger(), 0);
        QCOMPARE(Rand(m, "01")->Valori[1].Intreg, 16); // the total of the hidden column too
        m.Stocheaza(*Rand(m, "02"), 2, Intreg(0));
        Salveaza(*pagina, id1_);

        QCOMPARE(Stocate("ANIMALE_DOMESTICE", "CFG_ANIMALE_DOMESTICE", "ID_ANIMAL_DOM", "CANT_S1, CANT_S2",
                         an, id1_),
                 QStringList({"01|0|16", "02|0|9", "03|0|7"}));
    }

    // A row is kept while it holds a value or remarks: zeroed, it keeps its remarks; without value
    // and remarks it goes; a new row with remarks of blanks only is not stored.
    void randCuMentiuni()
    {
        const int an = 2012;
        const QString unde = QStringLiteral("AN = 2012 and ID_R = %1").arg(id2_);
        f_->Executa(QStringLiteral("insert into UTILAJE (AN, ID_R, ID_UTILAJE, CANT, MENTIUNI) values "
                                   "(2012, ?, ?, 4, 'remorca')"),
                    {id2_, IdNomenclator("CFG_UTILAJE", "ID_UTILAJE", an, "04")});
        auto pagina = Deschide(QStringLiteral("IX"), id2_);
        TModelGridCapitol &m = pagina->Model();
        m.Stocheaza(*Rand(m, "01"), 2, Intreg(0)); // "tractor vechi" stays
        Rand(m, "02")->Mentiuni = QStringLiteral("de cumparat");
        Rand(m, "03")->Mentiuni = QStringLiteral("   ");
        m.Stocheaza(*Rand(m, "04"), 2, Intreg(0));
        Rand(m, "04")->Mentiuni.clear();
        Salveaza(*pagina, id2_);
        QCOMPARE(Stocate("UTILAJE", "CFG_UTILAJE", "ID_UTILAJE", "CANT, MENTIUNI", an, id2_),
                 QStringList({"01|0|tractor vechi", "02|0|de cumparat"}));

        // the remarks cleared too: the row goes
        Rand(m, "01")->Mentiuni = QString();
        Salveaza(*pagina, id2_);
        QCOMPARE(Stocate("UTILAJE", "CFG_UTILAJE", "ID_UTILAJE", "CANT, MENTIUNI", an, id2_),
                 QStringList({"02|0|de cumparat"}));
        QVERIFY(!Rand(m, "01")->Incarcata);

        f_->Executa(QStringLiteral("delete from UTILAJE where ") + unde);
        f_->Executa(QStringLiteral("insert into UTILAJE (AN, ID_R, ID_UTILAJE, CANT, MENTIUNI) values "
                                   "(2012, ?, ?, 2, 'tractor vechi')"),
                    {id2_, IdNomenclator("CFG_UTILAJE", "ID_UTILAJE", an, "01")});
    }

    // An area keeps the four decimals its column stores: an unchanged row is not written at all
    // (NULL remarks, NULL values and all), a changed hectare keeps the decimals below the ares,
    // ares typed anew replace them.
    void suprafataCuPatruZecimale()
    {
        const int an = 2012;
        const int idIrigat = IdNomenclator("CFG_SUPR_IRIGAT", "ID_SUPR_IRIGAT", an, "03");
        f_->Executa(QStringLiteral("insert into SUPR_IRIGAT (AN, ID_R, ID_SUPR_IRIGAT, SUPR_TOTALA, "
                                   "SUPR_INTRAVILANA, SUPR_EXTRAVILANA, MENTIUNI) values (2012, ?, ?, ?, ?, "
                                   "null, null)"),
                    {id2_, idIrigat, qlonglong(12345678), qlonglong(12345678)});
        const QString rand =
            QStringLiteral("AN = 2012 and ID_R = %1 and ID_SUPR_IRIGAT = %2").arg(id2_).arg(idIrigat);
        const QStringList inainte = Randuri(QStringLiteral("SUPR_IRIGAT"));

        auto pagina = Deschide(QStringLiteral("VI"), id2_);
        TModelGridCapitol &m = pagina->Model();
        TLinieValori &r = *Rand(m, "03");
        QCOMPARE(m.Valoare(r, 5).GetAsCurrency4Zecimale(), Currency(123456)); // 12.3456 ares shown
        Salveaza(*pagina, id2_);
        QCOMPARE(Randuri(QStringLiteral("SUPR_IRIGAT")), inainte);

        m.Stocheaza(r, 4, Intreg(1)); // 1 ha more on the intravilan part
        Salveaza(*pagina, id2_);
        QCOMPARE(Rezultat(QStringLiteral("select SUPR_TOTALA, SUPR_INTRAVILANA, SUPR_EXTRAVILANA, MENTIUNI "
                                         "from SUPR_IRIGAT where ") +
                          rand),
                 QStringList{"11234.5678|11234.5678|NULL|NULL"}); // NULL left as it was
        m.Stocheaza(r, 5, Ari(Are(20)));
        Salveaza(*pagina, id2_);
        QCOMPARE(Rezultat(QStringLiteral("select SUPR_INTRAVILANA from SUPR_IRIGAT where ") + rand),
                 QStringList{"12000.0000"});
        f_->Executa(QStringLiteral("delete from SUPR_IRIGAT where ") + rand);
    }

    void altPost_data()
    {
        QTest::addColumn<QString>("capitol");
        QTest::addColumn<QString>("caz");
        for (const char *c : {"III", "VI", "VII", "VIII", "IX"}) {
            QTest::addRow("%s changed", c) << c << "schimbat";
            QTest::addRow("%s zeroed", c) << c << "sters";
            QTest::addRow("%s filled", c) << c << "completat";
        }
    }
    // Two workstations (two connections) on one household: the first save is kept; the second,
    // over a row the first changed, deleted or filled meanwhile, writes nothing of the page and
    // says so in Romanian; its entries stay. A row the second one did not change is left as the
    // first one saved it.
    void altPost()
    {
        QFETCH(QString, capitol);
        QFETCH(QString, caz);
        const int idR = id2_;
        test::EditorFixture::AltPost post2(*f_);
        std::unique_ptr<TPaginaCapitol> pagina1, pagina2;
        TLinieValori *r1 = nullptr, *r2 = nullptr, *alt1 = nullptr;
        int col = 0, valoare2 = 0;
        const QString aleGospodariei = QStringLiteral("AN = 2012 and ID_R = %1").arg(idR);
        test::EditorFixture::PasiDouaPosturi p;
        p.Deschide1 = [&] { pagina1 = Deschide(capitol, idR); };
        p.Deschide2 = [&] { pagina2 = Deschide(capitol, idR); };
        p.Salveaza1 = [&] {
            TModelGridCapitol &m1 = pagina1->Model();
            col = m1.Descriptor().ColoaneFixe;
            // a leaf row, stored unless the case fills an empty one
            for (int i = 0; i < m1.Count() && !r1; ++i)
                if (!m1.Linie(i)->EsteTotal() &&
                    m1.Linie(i)->Incarcata == (caz != QLatin1String("completat")))
                    r1 = m1.Linie(i);
            QVERIFY(r1);
            r2 = pagina2->Model().LinieCuId(r1->Id);
            // another leaf, which only the first workstation changes
            for (int i = 0; i < m1.Count() && !alt1; ++i)
                if (!m1.Linie(i)->EsteTotal() && m1.Linie(i) != r1)
                    alt1 = m1.Linie(i);
            QVERIFY(alt1);
            if (caz == QLatin1String("sters")) {
                for (int c = col; c < m1.NrColoane() - (m1.Descriptor().CuMentiuni ? 1 : 0); ++c)
                    m1.Stocheaza(*r1, c, m1.ColoanaValoare(c)->Parte == TParteCamp::Ar ? Ari(0) : Intreg(0));
                r1->Mentiuni.clear();
            } else {
                m1.Stocheaza(*r1, col, Intreg(11));
            }
            m1.Stocheaza(*alt1, col, Intreg(m1.Valoare(*alt1, col).GetAsInteger() + 3));
            Salveaza(*pagina1, idR);
        };
        p.Salveaza2 = [&] {
            TModelGridCapitol &m2 = pagina2->Model();
            valoare2 = m2.Valoare(*r2, col).GetAsInteger() + 22; // a change of its own
            m2.Stocheaza(*r2, col, Intreg(valoare2));
            Salveaza(*pagina2, idR);
            return true;
        };
        p.Stocat = [&] { return Randuri(pagina1->Model().Descriptor().TabelDate, aleGospodariei); };
        p.Pastrate = [&] { QCOMPARE(pagina2->Model().Valoare(*r2, col).GetAsInteger(), valoare2); };
        // opened again, the second workstation's change of another row is saved over the first's
        p.DupaRefuz = [&] {
            TModelGridCapitol &m2 = pagina2->Model();
            pagina2->LoadPozitie(idR);
            QCOMPARE(m2.LinieCuId(alt1->Id)->ValoareStocata(0), alt1->ValoareStocata(0));
            m2.Stocheaza(*r2, col, Intreg(valoare2));
            Salveaza(*pagina2, idR);
        };
        p.Verifica = [&] {
            pagina1->LoadPozitie(idR);
            QCOMPARE(pagina1->Model().Valoare(*r1, col).GetAsInteger(), valoare2);
            QCOMPARE(alt1->ValoareStocata(0), pagina2->Model().LinieCuId(alt1->Id)->ValoareStocata(0));
        };
        f_->DouaPosturi(post2, p, true);
    }

    // A save rolled back (by a later page, or by its own error) leaves the rows marked as not stored,
    // so that OK pressed again inserts them instead of updating rows that are not there.
    void reincercareDupaRollback()
    {
        const int idNou = id1_ + 500;
        auto pagina = PaginaCapitol(QStringLiteral("VIII"));
        pagina->InitStructura();
        pagina->ClearPozitie();
        TModelGridCapitol &m = pagina->Model();
        m.Stocheaza(*Rand(m, "02"), 2, Intreg(11));
        m.Stocheaza(*Rand(m, "03"), 3, Intreg(12));
        Rand(m, "03")->Mentiuni = QStringLiteral("fatari");

        // 1. no identification row yet: the insert fails on its foreign key
        QVERIFY_THROWS_EXCEPTION(Exception, Salveaza(*pagina, idNou));
        QVERIFY(!Rand(m, "02")->Incarcata && !Rand(m, "03")->Incarcata);

        // 2. the page saves, but the transaction is rolled back afterwards
        f_->Dm->Tr.StartTransaction();
        Query q(f_->Dm->Tr);
        q.SetSQL(QStringLiteral("insert into DATE_DE_IDENTIFICARE (AN, ID_R) values (2012, %1)").arg(idNou));
        q.ExecQuery();
        pagina->InsertPozitie(idNou);
        f_->Dm->Tr.Rollback();
        pagina->DupaRollback();
        QVERIFY(!Rand(m, "02")->Incarcata && !Rand(m, "03")->Incarcata);
        pagina->DupaCommit(); // nothing pending: changes nothing
        QVERIFY(!Rand(m, "02")->Incarcata);

        // 3. OK again
        f_->Dm->Tr.StartTransaction();
        q.ExecQuery();
        pagina->InsertPozitie(idNou);
        f_->Dm->Tr.Commit();
        pagina->DupaCommit();
        QVERIFY(Rand(m, "02")->Incarcata && Rand(m, "03")->Incarcata);
        QVERIFY(!Rand(m, "01")->Incarcata);
        QCOMPARE(
            Stocate("EVOLUTIA", "CFG_EVOLUTIA", "ID_EVOLUTIA", "CANT_S1, CANT_S2, MENTIUNI", 2012, idNou),
            QStringList({"02|11|0|NULL", "03|0|12|fatari"}));

        // A later save after the commit updates (an insert would break the primary key).
        m.Stocheaza(*Rand(m, "02"), 2, Intreg(1));
        Salveaza(*pagina, idNou);
        QCOMPARE(Stocate("EVOLUTIA", "CFG_EVOLUTIA", "ID_EVOLUTIA", "CANT_S1", 2012, idNou),
                 QStringList({"02|1", "03|0"}));
    }

    void capacitate_data()
    {
        QTest::addColumn<QString>("capitol");
        QTest::addColumn<QString>("randDeja"); // a row typed first ("" none)
        QTest::addColumn<int>("coloanaDeja");
        QTest::addColumn<qint64>("valoareDeja");
        QTest::addColumn<QString>("rand"); // the edit checked
        QTest::addColumn<int>("coloana");
        QTest::addColumn<qint64>("valoare"); // whole number, or ares in ten-thousandths
        QTest::addColumn<QString>("mesaj");  // "" when kept
        const QString peste = QStringLiteral(
            "de la randul %1 (Suprafata) ar depasi 9.999.999 ha 99,9999 ari, cea mai mare suprafata care se "
            "poate pastra!");
        QTest::newRow("III 2,000,000,000 ha")
            << "III"
            << "" << 0 << 0LL << "10" << 2 << 2000000000LL << QStringLiteral("Valoarea ") + peste.arg("10");
        QTest::newRow("III the total beyond")
            << "III"
            << "10" << 2 << 9999999LL << "11" << 2 << 1LL << QStringLiteral("Totalul ") + peste.arg("09");
        QTest::newRow("III ares beyond") << "III"
                                         << "10" << 2 << 9999999LL << "10" << 3 << qint64(Are(100))
                                         << QStringLiteral("Valoarea ") + peste.arg("10");
        QTest::newRow("III negative ha")
            << "III"
            << "" << 0 << 0LL << "10" << 2 << -5LL
            << "La randul 10, coloana \"Suprafata\": nu se pot introduce valori negative!";
        QTest::newRow("III negative ares")
            << "III"
            << "" << 0 << 0LL << "04" << 3 << qint64(-Are(5))
            << "La randul 04, coloana \"Suprafata\": nu se pot introduce valori negative!";
        QTest::newRow("III the largest area")
            << "III"
            << "10" << 2 << 9999999LL << "10" << 3 << qint64(Are(100) - 1) << "";
        QTest::newRow("VII heads total beyond 32 bits")
            << "VII"
            << "03" << 2 << 2000000000LL << "04" << 2 << 2000000000LL
            << "Totalul de la randul 01 (Sem.  I) ar depasi 2.147.483.647, cea mai mare valoare care se "
               "poate "
               "pastra!";
        QTest::newRow("VII negative heads")
            << "VII"
            << "" << 0 << 0LL << "03" << 3 << -5LL
            << "La randul 03, coloana \"Sem. II\": nu se pot introduce valori negative!";
        QTest::newRow("VII the largest count") << "VII"
                                               << "" << 0 << 0LL << "03" << 2 << 2147483647LL << "";
    }

    // A value a column cannot hold, typed or reached by a total, is refused with a message and
    // changes no row; the largest values kept are stored and read back exactly.
    void capacitate()
    {
        QFETCH(QString, capitol);
        QFETCH(QString, randDeja);
        QFETCH(int, coloanaDeja);
        QFETCH(qint64, valoareDeja);
        QFETCH(QString, rand);
        QFETCH(int, coloana);
        QFETCH(qint64, valoare);
        QFETCH(QString, mesaj);
        auto pagina = PaginaCapitol(capitol);
        pagina->InitStructura();
        pagina->ClearPozitie();
        TModelGridCapitol &m = pagina->Model();
        auto deTastat = [&](int col, qint64 v) {
            return m.ColoanaValoare(col)->Parte == TParteCamp::Ar ? Ari(v) : Intreg(int(v));
        };
        if (!randDeja.isEmpty())
            m.Stocheaza(*Rand(m, randDeja), coloanaDeja, deTastat(coloanaDeja, valoareDeja));
        auto valori = [&] {
            std::vector<std::vector<TValoareCamp>> v;
            for (int i = 0; i < m.Count(); ++i)
                v.push_back(m.Linie(i)->Valori);
            return v;
        };
        auto laFel = [](const std::vector<std::vector<TValoareCamp>> &a,
                        const std::vector<std::vector<TValoareCamp>> &b) {
            for (std::size_t i = 0; i < a.size(); ++i)
                for (std::size_t j = 0; j < a[i].size(); ++j)
                    if (a[i][j].Intreg != b[i][j].Intreg || a[i][j].Ari != b[i][j].Ari)
                        return false;
            return a.size() == b.size();
        };
        const auto inainte = valori();
        const TZubValoareDate v = deTastat(coloana, valoare);

        // The grid's check before the editor closes changes nothing, accepted or not.
        QString refuz;
        try {
            pagina->GVerificaValoare(Rand(m, rand), coloana, v);
        } catch (const Exception &e) {
            refuz = e.message();
        }
        QCOMPARE(refuz, mesaj);
        QVERIFY(laFel(valori(), inainte));

        if (!mesaj.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(Exception, m.Stocheaza(*Rand(m, rand), coloana, v));
            QVERIFY(laFel(valori(), inainte));
            return;
        }
        m.Stocheaza(*Rand(m, rand), coloana, v);
        const auto dupa = valori();
        const int idNou = id1_ + 700 + gospodariiNoi_++;
        f_->Executa(
            QStringLiteral("insert into DATE_DE_IDENTIFICARE (AN, ID_R) values (2012, %1)").arg(idNou));
        Salveaza(*pagina, idNou);
        pagina->LoadPozitie(idNou);
        QVERIFY(laFel(valori(), dupa));
    }

    // A total placed above the subtotals it names is current after every edit; totals are read-only,
    // leaves are not, and the name and code are never typed into.
    void totaluri()
    {
        auto pagina = PaginaCapitol(QStringLiteral("VII"));
        pagina->InitStructura();
        pagina->ClearPozitie();
        TModelGridCapitol &m = pagina->Model();
        m.Stocheaza(*Rand(m, "03"), 2, Intreg(5));
        QCOMPARE(Rand(m, "02")->Valori[0].Intreg, 5);
        QCOMPARE(Rand(m, "01")->Valori[0].Intreg, 5);
        m.Stocheaza(*Rand(m, "16"), 3, Intreg(2));
        QCOMPARE(Rand(m, "15")->Valori[1].Intreg, 2);
        QCOMPARE(Rand(m, "13")->Valori[1].Intreg, 2);
        QCOMPARE(Rand(m, "01")->Valori[1].Intreg, 2);
        QCOMPARE(Rand(m, "01")->Valori[0].Intreg, 5);

        QVERIFY(!m.PoateEdita(*Rand(m, "01"), 2));
        QVERIFY(m.PoateEdita(*Rand(m, "03"), 3));
        QVERIFY(!m.PoateEdita(*Rand(m, "03"), 0));
        QVERIFY(!m.PoateEdita(*Rand(m, "03"), 1));

        TColor fundal = clNone;
        TZubFont font;
        pagina->GFormatCell(Rand(m, "01"), 2, fundal, font);
        QCOMPARE(fundal, CuloareTotal);
        fundal = clNone;
        pagina->GFormatCell(Rand(m, "03"), 2, fundal, font);
        QCOMPARE(fundal, clNone);

        // Chapter III: the total 17 = 01 + 02 - 09 follows the subtotals 02 and 09.
        auto iii = PaginaCapitol(QStringLiteral("III"));
        iii->InitStructura();
        iii->ClearPozitie();
        TModelGridCapitol &s = iii->Model();
        s.Stocheaza(*Rand(s, "01"), 2, Intreg(5));
        s.Stocheaza(*Rand(s, "04"), 3, Ari(Are(30)));
        s.Stocheaza(*Rand(s, "12"), 2, Intreg(1));
        QCOMPARE(Rand(s, "17")->Suprafata(0), M2(43000));
    }

    // Chapter VI: the total area of a row is its two parts, and is never typed.
    void suprafeteIrigate()
    {
        auto pagina = PaginaCapitol(QStringLiteral("VI"));
        pagina->InitStructura();
        pagina->ClearPozitie();
        TModelGridCapitol &m = pagina->Model();
        QCOMPARE(m.NrColoane(), 9);
        TLinieValori &r = *Rand(m, "03");
        m.Stocheaza(r, 4, Intreg(1));
        m.Stocheaza(r, 5, Ari(Are(20)));
        m.Stocheaza(r, 7, Ari(Are(30)));
        QCOMPARE(m.Valoare(r, 2).GetAsInteger(), 1);
        QCOMPARE(m.Valoare(r, 3).GetAsCurrency4Zecimale(), Are(50));
        QCOMPARE(Rand(m, "01")->Suprafata(0), M2(15000));
        QVERIFY(!m.PoateEdita(r, 2) && !m.PoateEdita(r, 3));
        QVERIFY(m.PoateEdita(r, 4) && m.PoateEdita(r, 7));
        m.Stocheaza(r, 7, Ari(Are(120)));
        QVERIFY(m.AriDepasite(r, 7));
        QVERIFY(!m.AriDepasite(r, 3)); // the total is split again: 2 ha 40 ar
        QCOMPARE(r.Suprafata(0), M2(24000));
    }

    void structuraPeAni_data()
    {
        QTest::addColumn<QString>("capitol");
        QTest::addColumn<int>("an");
        QTest::addColumn<int>("coloane"); // -1: the year raises
        QTest::newRow("VII 2003") << "VII" << 2003 << -1;
        QTest::newRow("VII 2004") << "VII" << 2004 << 3;
        QTest::newRow("VII 2009") << "VII" << 2009 << 3;
        QTest::newRow("VII 2010") << "VII" << 2010 << 4;
        QTest::newRow("VII 2014") << "VII" << 2014 << 4;
        QTest::newRow("VII 2015") << "VII" << 2015 << -1;
        QTest::newRow("III 2015") << "III" << 2015 << 5;
        QTest::newRow("VI 2003") << "VI" << 2003 << 9;
        QTest::newRow("VIII 2015") << "VIII" << 2015 << 5;
        QTest::newRow("IX 2003") << "IX" << 2003 << 4;
    }

    // The columns by year, and the errors of a year or a column a page does not know.
    void structuraPeAni()
    {
        QFETCH(QString, capitol);
        QFETCH(int, an);
        QFETCH(int, coloane);
        auto pagina = PaginaCapitol(capitol);
        pagina->InitStructura(); // 2012
        const int randuri = pagina->Model().Count();
        QVERIFY(randuri > 0);
        f_->Dm->AnulDeLucru = an;
        if (coloane < 0) {
            try {
                pagina->InitStructura();
                QFAIL("no error");
            } catch (const Exception &e) {
                QCOMPARE(QString::fromUtf8(e.what()),
                         QStringLiteral("Nu cunosc \"structura\" tabelului aferent parcelei pentru anul %1")
                             .arg(an));
            }
            QCOMPARE(pagina->Model().Count(), randuri); // nothing changed
            QCOMPARE(pagina->Model().AnPregatit(), 2012);
            return;
        }
        pagina->InitStructura();
        QCOMPARE(pagina->Model().Count(), 0); // no nomenclature rows that year
        QCOMPARE(pagina->Model().NrColoane(), coloane);
        QCOMPARE(pagina->G->Coloane().Count(), coloane);
        QCOMPARE(pagina->G->Coloane()[1]->NumeColoana(), QStringLiteral("Cod rand"));
        QCOMPARE(pagina->G->Coloane()[coloane - 1]->NumeColoana() == QLatin1String("Mentiuni"),
                 capitol != "VII");

        f_->Dm->AnulDeLucru = 2012;
        pagina->InitStructura();
        QCOMPARE(pagina->Model().Count(), randuri);
        TLinieValori &r = *pagina->Model().Linie(0);
        const int n = pagina->Model().NrColoane();
        try {
            pagina->Model().Valoare(r, n);
            QFAIL("no error");
        } catch (const Exception &e) {
            QCOMPARE(QString::fromUtf8(e.what()),
                     QStringLiteral("Nu cunosc structura coloanei %1 pt anul: 2012").arg(n));
        }
        try {
            pagina->Model().Stocheaza(r, 1, Intreg(1));
            QFAIL("no error");
        } catch (const Exception &e) {
            QCOMPARE(QString::fromUtf8(e.what()),
                     QStringLiteral("Nu cunosc structura coloanei 1 pt. anul: 2012"));
        }
    }

    void codStricatInNomenclator_data()
    {
        QTest::addColumn<QString>("capitol");
        QTest::addColumn<QString>("nomenclator");
        QTest::addColumn<QString>("coloanaId");
        QTest::newRow("III") << "III"
                             << "CFG_SUPR_AGR"
                             << "ID_MOD_UTIL";
        QTest::newRow("VI") << "VI"
                            << "CFG_SUPR_IRIGAT"
                            << "ID_SUPR_IRIGAT";
        QTest::newRow("VII") << "VII"
                             << "CFG_ANIMALE_DOMESTICE"
                             << "ID_ANIMAL_DOM";
        QTest::newRow("VIII") << "VIII"
                              << "CFG_EVOLUTIA"
                              << "ID_EVOLUTIA";
        QTest::newRow("IX") << "IX"
                            << "CFG_UTILAJE"
                            << "ID_UTILAJE";
    }

    // A code that is not a number, stored by an earlier version from damaged
    // definitions, does not stop the household from opening: the row is shown.
    void codStricatInNomenclator()
    {
        QFETCH(QString, capitol);
        QFETCH(QString, nomenclator);
        QFETCH(QString, coloanaId);
        auto inainte = PaginaCapitol(capitol);
        inainte->InitStructura();
        const int randuri = inainte->Model().Count();
        const QString insereaza =
            QStringLiteral("insert into %1 (AN, %2, COD_RAND, DENUMIRE, FORMULA, STANDARD, VIZIBIL) "
                           "values (2012, ?, ?, 'stricat', '', 'D', 'D')")
                .arg(nomenclator, coloanaId);
        f_->Executa(insereaza, {9001, QString()});
        f_->Executa(insereaza, {9002, QStringLiteral("x1")});
        auto sterge = qScopeGuard([&] {
            f_->Executa(
                QStringLiteral("delete from %1 where %2 in (9001, 9002)").arg(nomenclator, coloanaId));
        });

        std::unique_ptr<TPaginaCapitol> pagina;
        try {
            pagina = Deschide(capitol, id1_);
        } catch (const Exception &e) {
            QFAIL(e.what());
        }
        TModelGridCapitol &m = pagina->Model();
        QCOMPARE(m.Count(), randuri + 2);
        QStringList coduri;
        for (int i = 0; i < m.Count(); ++i)
            coduri.append(m.Linie(i)->CodRand);
        QVERIFY2(coduri.contains(QString()) && coduri.contains(QStringLiteral("x1")) &&
                     coduri.contains(QStringLiteral("01")),
                 qPrintable(coduri.join(u',')));
        Salveaza(*pagina, id1_);
    }

    void denumiriIntregi_data()
    {
        QTest::addColumn<QString>("capitol");
        QTest::addColumn<QString>("randLung"); // a row whose name takes two lines
        for (const char *c : {"III", "VI", "VII", "VIII", "IX"})
            QTest::newRow(c) << c << (QByteArray(c) == "VI" ? "01" : QByteArray(c) == "VII" ? "13" : "");
    }

    // Every row name is shown whole: a long one wraps and its row grows.
    void denumiriIntregi()
    {
        QFETCH(QString, capitol);
        QFETCH(QString, randLung);
        auto pagina = PaginaCapitol(capitol);
        pagina->InitStructura(); // 2012
        TZubVirtualGrid &g = *pagina->G;
        const QFontMetrics fm(g.Coloane()[0]->GetStil(1).FontNormal().ToQFont());
        const int latime = g.Geometrie().ColWidth(0) - 4;
        for (int r = 0; r < pagina->Model().Count(); ++r) {
            const TLinieValori &linie = *pagina->Model().Linie(r);
            const auto randuri = ImparteInRanduri(
                linie.Denumire, [&fm](const QString &t) { return fm.horizontalAdvance(t); }, latime);
            QVERIFY2(int(randuri.size()) * fm.height() + 2 <= g.Geometrie().RowHeight(r + 1),
                     qPrintable(linie.Denumire));
            if (linie.CodRand == randLung)
                QCOMPARE(randuri.size(), 2);
        }
    }

    void titluAnimale()
    {
        f_->Dm->AnulDeLucru = 2012;
        TPgeAnimale pagina;
        pagina.InitStructura();
        QCOMPARE(pagina.Titlu->text(),
                 QStringLiteral("Animale domestice si/sau animale salbatice crescute în "
                                "captivitate, \nîn condiţiile legii - Situaţia la "
                                "începutul semestrului"));
        QCOMPARE(pagina.Titlu->height(), 50);
        QCOMPARE(pagina.G->Coloane()[0]->NumeColoana(), QStringLiteral("Denumire animal"));
        QCOMPARE(pagina.G->Coloane()[2]->NumeColoana(), QStringLiteral("Sem.  I"));
        QCOMPARE(pagina.G->Coloane()[3]->Umbrela1(), QStringLiteral("2"));
        f_->Dm->AnulDeLucru = 2008;
        pagina.InitStructura();
        QCOMPARE(pagina.Titlu->text(), QStringLiteral("Animale domestice - Situatia la începutul anului"));
        QCOMPARE(pagina.G->Coloane()[2]->NumeColoana(), QStringLiteral("Cantitate"));
    }

    void mentiuni_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("Ok") << true;
        QTest::newRow("Renunt") << false;
    }

    // The remarks column opens the dialog (on totals rows too); "Ok" keeps the text typed,
    // "Renunt" the former remarks; the cell itself is never edited.
    void mentiuni()
    {
        QFETCH(bool, ok);
        TPgeUtilSuprAgr pagina;
        pagina.InitStructura();
        pagina.ClearPozitie();
        TModelGridCapitol &m = pagina.Model();
        TLinieValori &total = *Rand(m, "02");
        total.Mentiuni = QStringLiteral("vechi");
        QString titlu, textInitial;
        TIntrebariScriptate script;
        script.Modal = [&](QDialog &fereastra) {
            auto &editor = dynamic_cast<TEditorMentiuni &>(fereastra);
            titlu = editor.windowTitle();
            textInitial = editor.RzMemo1->toPlainText();
            editor.RzMemo1->setPlainText(QStringLiteral("nou"));
            QTest::mouseClick(ok ? editor.RzBitBtn1 : editor.RzBitBtn2, Qt::LeftButton);
            return editor.result();
        };
        TIntrebariInlocuite inlocuire(script);
        bool potEdita = true;
        pagina.GPotEdita(&total, m.NrColoane() - 1, potEdita);
        QVERIFY(!potEdita);
        QCOMPARE(titlu, QStringLiteral("Editor mentiuni"));
        QCOMPARE(textInitial, QStringLiteral("vechi"));
        QCOMPARE(total.Mentiuni, ok ? QStringLiteral("nou") : QStringLiteral("vechi"));

        TZubValoareDate v;
        pagina.GGetCellValue(&total, m.NrColoane() - 1, v);
        QCOMPARE(v.GetAsString(), total.Mentiuni);
    }

    // The limits the pages check are those of the tables: each value column holds exactly up to
    // its page's largest value, and the remarks up to the page's length.
    void capacitateaColoanelor_data()
    {
        QTest::addColumn<QString>("capitol");
        for (const char *c : {"III", "VI", "VII", "VIII", "IX"})
            QTest::newRow(c) << c;
    }
    void capacitateaColoanelor()
    {
        QFETCH(QString, capitol);
        auto pagina = PaginaCapitol(capitol);
        const TDescriptorGrid &d = pagina->Model().Descriptor();
        auto coloana = [&](const QString &nume) {
            const QStringList r = Rezultat(
                QStringLiteral(
                    "select f.RDB$FIELD_TYPE, coalesce(f.RDB$FIELD_PRECISION, 0), f.RDB$FIELD_SCALE, "
                    "coalesce(f.RDB$CHARACTER_LENGTH, 0) from RDB$RELATION_FIELDS r join RDB$FIELDS f "
                    "on f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE where r.RDB$RELATION_NAME = '%1' and "
                    "r.RDB$FIELD_NAME = '%2'")
                    .arg(d.TabelDate, nume));
            return r.value(0).split(QLatin1Char('|'));
        };
        for (const TCampValoare &c : d.Campuri) {
            const QStringList f = coloana(c.Coloana);
            if (c.Unitate == TUnitateCamp::Intreg) {
                QCOMPARE(f.value(0), QStringLiteral("8")); // INTEGER: up to MaximColoanaIntreg
                continue;
            }
            QCOMPARE(f.value(2), QStringLiteral("-4")); // four decimals, as Currency
            Currency maxim = 1;
            for (int i = 0; i < f.value(1).toInt(); ++i)
                maxim *= 10;
            QCOMPARE(maxim - 1, MaximColoanaSuprafata);
        }
        if (d.CuMentiuni)
            QCOMPARE(coloana(QStringLiteral("MENTIUNI")).value(3).toInt(), d.LungimeMentiuni);
    }

    void mentiuniTastate_data()
    {
        QTest::addColumn<QString>("inainte");
        QTest::addColumn<int>("tasta");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("inMemo");
        QTest::newRow("letter, no remarks") << "" << int(Qt::Key_A) << "a"
                                            << "a";
        QTest::newRow("letter on remarks") << "vechi" << int(Qt::Key_A) << "a"
                                           << "a";
        QTest::newRow("letter with a diacritic")
            << "vechi" << int(Qt::Key_unknown) << QStringLiteral("ş") << QStringLiteral("ş");
        QTest::newRow("Enter") << "vechi" << int(Qt::Key_Return) << ""
                               << "vechi";
    }

    // A character typed on the remarks cell starts the text, as in every other cell; Enter opens the
    // remarks as they are.
    void mentiuniTastate()
    {
        QFETCH(QString, inainte);
        QFETCH(int, tasta);
        QFETCH(QString, text);
        QFETCH(QString, inMemo);
        TPgeUtilSuprAgr pagina;
        pagina.InitStructura();
        pagina.ClearPozitie();
        TModelGridCapitol &m = pagina.Model();
        Rand(m, "03")->Mentiuni = inainte;
        QString memo;
        int pozitie = -1;
        TIntrebariScriptate script;
        script.Modal = [&](QDialog &fereastra) {
            auto &editor = dynamic_cast<TEditorMentiuni &>(fereastra);
            memo = editor.RzMemo1->toPlainText();
            pozitie = editor.RzMemo1->textCursor().position();
            return int(QDialog::Rejected);
        };
        TIntrebariInlocuite inlocuire(script);
        int rand = 1;
        while (m.Linie(rand - 1)->CodRand != QLatin1String("03"))
            ++rand;
        pagina.G->MoveCurrent(m.NrColoane() - 1, rand, true, false);
        QKeyEvent apasare(QEvent::KeyPress, tasta, Qt::NoModifier, text);
        QApplication::sendEvent(pagina.G, &apasare);
        QCOMPARE(script.FerestreModale, QStringList{QStringLiteral("Editor mentiuni")});
        QCOMPARE(memo, inMemo);
        if (!text.isEmpty())
            QCOMPARE(pozitie, int(memo.size())); // the caret after the typed character
    }

    // The remarks by keyboard alone: Enter breaks the line, Tab leaves the memo for "Ok", and
    // Enter there keeps the text as typed (no tab in it).
    void mentiuniDinTastatura()
    {
        TPgeUtilSuprAgr pagina;
        pagina.InitStructura();
        pagina.ClearPozitie();
        TLinieValori &linie = *Rand(pagina.Model(), "03");
        TIntrebariScriptate script;
        script.Modal = [&](QDialog &fereastra) {
            auto &editor = dynamic_cast<TEditorMentiuni &>(fereastra);
            editor.RzMemo1->setFocus();
            QTest::keyClicks(editor.RzMemo1, QStringLiteral("rand unu"));
            QTest::keyClick(editor.RzMemo1, Qt::Key_Return);
            QTest::keyClicks(editor.RzMemo1, QStringLiteral("doi"));
            QTest::keyClick(editor.RzMemo1, Qt::Key_Tab);
            if (editor.focusWidget() == editor.RzBitBtn1)
                QTest::keyClick(editor.RzBitBtn1, Qt::Key_Return);
            return editor.result();
        };
        TIntrebariInlocuite inlocuire(script);
        pagina.EditeazaMentiuni(linie);
        QCOMPARE(linie.Mentiuni, QStringLiteral("rand unu\ndoi"));
    }

    void mentiuniRefuzate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("mesaj"); // "" when kept
        QTest::newRow("Cyrillic") << QStringLiteral("Иван")
                                  << MesajCaracterNereprezentabil("Mentiuni", QStringLiteral("И"));
        QTest::newRow("emoji") << QStringLiteral("vaca 🐄")
                               << MesajCaracterNereprezentabil("Mentiuni", QStringLiteral("🐄"));
        QTest::newRow("Chinese") << QStringLiteral("ş中")
                                 << MesajCaracterNereprezentabil("Mentiuni", QStringLiteral("中"));
        QTest::newRow("too long")
            << QString(1025, u'a')
            << "Campul \"Mentiuni\" poate avea cel mult 1024 caractere; textul introdus are "
               "1025 caractere!";
        QTest::newRow("longest") << QString(1024, u'a') << "";
        QTest::newRow("comma below") << QStringLiteral("Ș ș Ț ț ă î â\nrand doi") << "";
    }

    // "Ok" refuses what the remarks column cannot hold, naming the field and the character, and
    // keeps the dialog open; the remarks stay as they were.
    void mentiuniRefuzate()
    {
        QFETCH(QString, text);
        QFETCH(QString, mesaj);
        TPgeUtilSuprAgr pagina;
        pagina.InitStructura();
        pagina.ClearPozitie();
        TLinieValori &linie = *Rand(pagina.Model(), "03");
        linie.Mentiuni = QStringLiteral("vechi");
        bool ramaseDeschis = false;
        TIntrebariScriptate script;
        script.Modal = [&](QDialog &fereastra) {
            auto &editor = dynamic_cast<TEditorMentiuni &>(fereastra);
            editor.RzMemo1->setPlainText(text);
            QTest::mouseClick(editor.RzBitBtn1, Qt::LeftButton);
            ramaseDeschis = editor.isVisible() && editor.result() != QDialog::Accepted;
            if (ramaseDeschis)
                QTest::mouseClick(editor.RzBitBtn2, Qt::LeftButton);
            return editor.result();
        };
        TIntrebariInlocuite inlocuire(script);
        pagina.EditeazaMentiuni(linie);
        QCOMPARE(script.Mesaje, mesaj.isEmpty() ? QStringList() : QStringList{mesaj});
        QCOMPARE(ramaseDeschis, !mesaj.isEmpty());
        QCOMPARE(linie.Mentiuni, mesaj.isEmpty() ? text : QStringLiteral("vechi"));
    }

    // The prompt of the pages and the editor: a scripted one answers in order and then by default,
    // and the program's prompt is back once the replacement ends.
    void intrebari()
    {
        TIntrebari *implicit = &Intrebari();
        TIntrebariScriptate script;
        script.Raspunsuri = {true, false};
        {
            TIntrebariInlocuite inlocuire(script);
            QCOMPARE(&Intrebari(), &script);
            Intrebari().Mesaj(QStringLiteral("m"));
            QVERIFY(Intrebari().Intrebare(QStringLiteral("Ignorati eroarea?")));
            QVERIFY(!Intrebari().Intrebare(QStringLiteral("b")));
            QVERIFY(!Intrebari().Intrebare(QStringLiteral("c")));
        }
        QCOMPARE(&Intrebari(), implicit);
        QCOMPARE(script.Mesaje, QStringList{"m"});
        QCOMPARE(script.IntrebariPuse, QStringList({"Ignorati eroarea?", "b", "c"}));
    }
};

QTEST_MAIN(TestPaginiCapitole)
#include "tst_paginicapitole.moc"
