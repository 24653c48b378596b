// Chapter II, land in ownership, on a real register database filled by the
// household generator: the land by use category (load, edits, the three save
// passes), the parcel centralizer, the tabs by year, the private forests (load,
// edits, checks, save), two workstations on one household, and the page in the
// editor.

#include "foundation/grid/ZubVGridEditorLogica.h"
#include "platform/core/Exceptions.h"
#include "register/DM.h"
#include "register/editor/EditorPozitie.h"
#include "register/editor/PaduriGospodarie.h"
#include "register/editor/ParceleGospodarie.h"
#include "register/editor/PgeTerenuriProp.h"
#include "tests/register/EditorFixture.h"

#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(glebar::TZubValoareDate)

using namespace glebar;
using test::Ari;
using test::Intreg;
using test::Rand;

namespace {

constexpr Currency Are(int ari)
{
    return Currency(ari) * CurrencyScale;
}

// Grid columns of tab a: 2/3 total, 4/5 local, 6/7 other localities.
constexpr int LocalHa = 4, LocalAr = 5, AlteHa = 6, AlteAr = 7;

} // namespace

class TestTerenuriProp : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::EditorFixture> f_;
    int id1_ = 0;
    int id2_ = 0;

    int IdCategorie(const QString &cod, int an = 2012)
    {
        return f_->Numar(
            QStringLiteral("select ID_CAT_TEREN from CFG_CATEG_TEREN where AN = %1 and COD_RAND = '%2'")
                .arg(an)
                .arg(cod));
    }

    // The household's TEREN_IN_PROP_FP rows of a year: code|SUPR|SUPR_LOCAL|SUPR_EXTRA|MENTIUNI.
    QStringList Stocate(int idR, int an = 2012)
    {
        return f_->Rezultat(
            QStringLiteral(
                "select n.COD_RAND, d.SUPR, d.SUPR_LOCAL, d.SUPR_EXTRA, d.MENTIUNI from TEREN_IN_PROP_FP d "
                "join CFG_CATEG_TEREN n on n.AN = d.AN and n.ID_CAT_TEREN = d.ID_CAT_TEREN "
                "where d.AN = %1 and d.ID_R = %2 order by n.COD_RAND")
                .arg(an)
                .arg(idR));
    }

    void Stocheaza(int idR, const QString &cod, qlonglong supr, qlonglong local, qlonglong extra,
                   const QVariant &mentiuni = {}, int an = 2012)
    {
        f_->Executa(QStringLiteral("insert into TEREN_IN_PROP_FP (AN, ID_R, ID_CAT_TEREN, SUPR, SUPR_LOCAL, "
                                   "SUPR_EXTRA, MENTIUNI) values (?, ?, ?, ?, ?, ?, ?)"),
                    {an, idR, IdCategorie(cod, an), supr * CurrencyScale, local * CurrencyScale,
                     extra * CurrencyScale, mentiuni});
    }

    // A forest of 2012 held by the households given (owner "Proprietar <idR>").
    void Padure(int id, int idLocalitate, const QString &up, qlonglong total, const QList<int> &gospodarii)
    {
        f_->Executa(QStringLiteral("insert into PADURI (AN, ID_PADURE, ID_LOCALITATE, UNIT_PRODUCTIE, "
                                   "UNIT_AMENAJISTICA, SUPR_TOTAL, SUPR_GR02FUNCT_V20ANI, MENTIUNI) values "
                                   "(2012, ?, ?, ?, 'UA 7', ?, ?, 'generale')"),
                    {id, idLocalitate, up, total, total / 2});
        for (int idR : gospodarii)
            f_->Executa(
                QStringLiteral("insert into ASOCIERE_PADURE (AN, ID_PADURE, ID_R, VANDUT, PROPRIETAR, "
                               "MENTIUNI) values (2012, ?, ?, 'NU', ?, 'gospodarie')"),
                {id, idR, QStringLiteral("Proprietar %1").arg(idR)});
    }

    // The household's forests of 2012: ID_LOCALITATE|UNIT_PRODUCTIE|UNIT_AMENAJISTICA|SUPR_TOTAL|
    // SUPR_GR02FUNCT_V20ANI|general remarks|VANDUT|PROPRIETAR|household remarks, by forest id.
    QStringList PaduriStocate(int idR)
    {
        return f_->Rezultat(
            QStringLiteral("select P.ID_LOCALITATE, P.UNIT_PRODUCTIE, P.UNIT_AMENAJISTICA, P.SUPR_TOTAL, "
                           "P.SUPR_GR02FUNCT_V20ANI, P.MENTIUNI, AP.VANDUT, AP.PROPRIETAR, AP.MENTIUNI from "
                           "ASOCIERE_PADURE AP join PADURI P on P.AN = AP.AN and P.ID_PADURE = AP.ID_PADURE "
                           "where AP.AN = 2012 and AP.ID_R = %1 order by P.ID_PADURE")
                .arg(idR));
    }

    // A parcel of 2012 (locality: idLocalitate, none when 0) held by the households given, with
    // the first household's surface rows (category, SUPR_IV, SUPR_EV).
    void Parcela(int id, const QList<int> &gospodarii, const char *vandut,
                 const QList<QVariantList> &suprafete, int idLocalitate = 0)
    {
        f_->Executa(
            QStringLiteral("insert into PARCELE (AN, ID_PARCELA, ID_LOCALITATE, TOP) values (2012, ?, ?, ?)"),
            {id, idLocalitate ? QVariant(idLocalitate) : QVariant(), QStringLiteral("T%1").arg(id)});
        for (int idR : gospodarii)
            f_->Executa(QStringLiteral("insert into ASOCIERE_PARCELA (AN, ID_PARCELA, ID_R, VANDUT) values "
                                       "(2012, ?, ?, ?)"),
                        {id, idR, QString::fromLatin1(vandut)});
        for (const QVariantList &s : suprafete)
            f_->Executa(
                QStringLiteral("insert into SUPR_PARCELA (AN, ID_R, ID_PARCELA, ID_CAT_TEREN, SUPR_IV, "
                               "SUPR_EV) values (2012, ?, ?, ?, ?, ?)"),
                QVariantList{gospodarii.first(), id} + s);
    }

    // The household's parcels of 2012: ID_PARCELA|ID_LOCALITATE|ID_LOC|TOP|CF|VANDUT|household remarks,
    // then its surface rows: |ID_CAT_TEREN|SUPR_IV|SUPR_EV, by parcel id.
    QStringList ParceleStocate(int idR)
    {
        return f_->Rezultat(
            QStringLiteral(
                "select P.ID_PARCELA, P.ID_LOCALITATE, P.ID_LOC, P.TOP, P.CF, AP.VANDUT, AP.MENTIUNI, "
                "SP.ID_CAT_TEREN, SP.SUPR_IV, SP.SUPR_EV from ASOCIERE_PARCELA AP join PARCELE P on "
                "P.AN = AP.AN and P.ID_PARCELA = AP.ID_PARCELA left join SUPR_PARCELA SP on "
                "SP.AN = AP.AN and SP.ID_R = AP.ID_R and SP.ID_PARCELA = AP.ID_PARCELA "
                "where AP.AN = 2012 and AP.ID_R = %1 order by P.ID_PARCELA, SP.ID_CAT_TEREN")
                .arg(idR));
    }

    static TZubValoareDate Text(const QString &t)
    {
        TZubValoareDate v;
        v.SetAsString(t);
        return v;
    }

    int Localitate() { return ListaLocalitati->Localitate(0)->IdLocalitate; }

    std::unique_ptr<TPgeTerenuriProp> Deschide(int idR)
    {
        auto p = std::make_unique<TPgeTerenuriProp>();
        p->InitStructura();
        p->LoadPozitie(idR);
        return p;
    }

private slots:
    void initTestCase()
    {
        f_ = std::make_unique<test::EditorFixture>(2012, 3, 2011, 2012);
        id1_ = f_->PrimulIdR;
        id2_ = f_->PrimulIdR + 1;
        f_->Executa(QStringLiteral("delete from TEREN_IN_PROP_FP"));
        f_->Executa(QStringLiteral("set generator G_ID_PADURE to 100")); // past the forests the tests make
        f_->Executa(QStringLiteral("set generator G_ID_PARCELE to 100"));
    }
    void cleanupTestCase() { f_.reset(); }
    void init() { f_->Reseteaza(); }
    void cleanup()
    {
        f_->Executa(QStringLiteral("delete from TEREN_IN_PROP_FP"));
        f_->Executa(QStringLiteral("delete from PARCELE"));
        f_->Executa(QStringLiteral("delete from PADURI"));
        f_->Executa(QStringLiteral("update CFG_CATEG_TEREN set VIZIBIL = 'D'"));
        DM->ComponentiGospodarie.clear();
    }

    void taburiPeAn_data()
    {
        QTest::addColumn<int>("an");
        QTest::addColumn<QString>("taburi"); // "a", "ab", "abc", or "" for an unknown year
        QTest::addColumn<int>("coloaneParcele");
        QTest::newRow("2003") << 2003 << "" << 0;
        QTest::newRow("2004") << 2004 << "a" << 0;
        QTest::newRow("2006") << 2006 << "a" << 0;
        QTest::newRow("2007") << 2007 << "ab" << 12;
        QTest::newRow("2009") << 2009 << "ab" << 12;
        QTest::newRow("2010") << 2010 << "abc" << 13;
        QTest::newRow("2014") << 2014 << "abc" << 13;
        QTest::newRow("2015") << 2015 << "" << 0;
    }
    // The tabs and the parcel columns by register year; an unknown year is refused by name,
    // after the rows of tab a and of the centralizer are built.
    void taburiPeAn()
    {
        QFETCH(int, an);
        QFETCH(QString, taburi);
        QFETCH(int, coloaneParcele);
        if (taburi.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(Exception, TaburiTerenuri(an));
            QVERIFY_THROWS_EXCEPTION(Exception, StructuraParcele(an));
            f_->Executa(
                QStringLiteral("insert into CFG_CATEG_TEREN (AN, ID_CAT_TEREN, COD_RAND, DENUMIRE, FORMULA, "
                               "STANDARD, VIZIBIL) values (?, 1, '01', 'Arabil', '', 'D', 'D')"),
                {an});
            f_->Reseteaza(an);
            TPgeTerenuriProp p;
            try {
                p.InitStructura();
                QFAIL("an unknown year passed");
            } catch (const Exception &e) {
                QCOMPARE(e.message(),
                         QStringLiteral("Nu cunosc \"structura\" tabelului aferent parcelei pentru anul %1")
                             .arg(an));
            }
            QCOMPARE(p.ModelTeren().Count(), 1);
            QCOMPARE(p.ModelCentralizator().Count(), 1);
            f_->Executa(QStringLiteral("delete from CFG_CATEG_TEREN where AN = ?"), {an});
            return;
        }
        const std::array<bool, 3> t = TaburiTerenuri(an);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(t[std::size_t(i)], taburi.contains(QChar(u'a' + i)));
        QCOMPARE(int(StructuraParcele(an).Coloane.size()), coloaneParcele);
    }

    // Loading splits the stored square metres into hectares and ares and recomputes the totals;
    // an edit of local or other localities makes the total their sum (ares kept as typed, 100 or
    // more drawn red) and updates the totals rows at once; the save updates, inserts and deletes
    // the rows that hold nothing, and leaves other years and other households alone, and hidden
    // categories unless they hold nothing.
    void incarcareEditareSalvare()
    {
        f_->Executa(QStringLiteral("update CFG_CATEG_TEREN set VIZIBIL = 'N' where AN = 2012 and COD_RAND in "
                                   "('15', '16')"));
        Stocheaza(id1_, QStringLiteral("02"), 13500, 10000, 3500, QStringLiteral("pasune"));
        Stocheaza(id1_, QStringLiteral("03"), 5000, 5000, 0, QStringLiteral("faneata"));
        Stocheaza(id1_, QStringLiteral("15"), 700, 700, 0); // hidden, holds something
        Stocheaza(id1_, QStringLiteral("16"), 0, 0, 0);     // hidden, all zero
        Stocheaza(id1_, QStringLiteral("02"), 0, 0, 0, QStringLiteral("alt an"), 2011);
        Stocheaza(id2_, QStringLiteral("02"), 0, 0, 0);

        auto p = Deschide(id1_);
        TModelGridCapitol &m = p->ModelTeren();
        QVERIFY(!Rand(m, "15") && !Rand(m, "16"));
        TLinieValori &r02 = *Rand(m, "02");
        QVERIFY(r02.Incarcata);
        QCOMPARE(m.Valoare(r02, 2).GetAsInteger(), 1); // 13,500 m² = 1 ha 35 ar
        QCOMPARE(m.Valoare(r02, 3).GetAsCurrency4Zecimale(), Are(35));
        QCOMPARE(m.Valoare(r02, AlteAr).GetAsCurrency4Zecimale(), Are(35));
        QCOMPARE(r02.Mentiuni, QStringLiteral("pasune"));
        QCOMPARE(Rand(m, "10")->Suprafata(0), Currency(18500) * CurrencyScale);
        QVERIFY(!m.PoateEdita(r02, 2) && !m.PoateEdita(r02, 3) && m.PoateEdita(r02, LocalHa));
        QVERIFY(!m.PoateEdita(*Rand(m, "10"), LocalHa));

        // 1 ha 150 ar local: 150 kept and drawn red, total 2 ha 50 ar, totals rows follow
        TLinieValori &r01 = *Rand(m, "01");
        m.Stocheaza(r01, LocalHa, Intreg(1));
        m.Stocheaza(r01, LocalAr, Ari(Are(150)));
        QCOMPARE(m.Valoare(r01, LocalAr).GetAsCurrency4Zecimale(), Are(150));
        QVERIFY(m.AriDepasite(r01, LocalAr));
        QCOMPARE(m.Valoare(r01, 2).GetAsInteger(), 2);
        QCOMPARE(m.Valoare(r01, 3).GetAsCurrency4Zecimale(), Are(50));
        m.Stocheaza(r01, AlteHa, Intreg(3));
        QCOMPARE(Rand(m, "10")->Suprafata(0), Currency(18500 + 55000) * CurrencyScale);
        QCOMPARE(Rand(m, "18")->Suprafata(0), Currency(18500 + 55000) * CurrencyScale);
        QVERIFY(!Rand(m, "17")->AreValori());

        // the stored row 03 emptied (0 ha 50 ar and its remarks) is deleted
        m.Stocheaza(*Rand(m, "03"), LocalAr, Ari(0));
        Rand(m, "03")->Mentiuni.clear();
        f_->Salveaza(*p, id1_);

        QCOMPARE(Stocate(id1_),
                 QStringList({"01|55000.0000|25000.0000|30000.0000|NULL",
                              "02|13500.0000|10000.0000|3500.0000|pasune",
                              "10|68500.0000|35000.0000|33500.0000|NULL", "15|700.0000|700.0000|0.0000|NULL",
                              "18|68500.0000|35000.0000|33500.0000|NULL"}));
        QCOMPARE(Stocate(id1_, 2011), QStringList({"02|0.0000|0.0000|0.0000|alt an"}));
        QCOMPARE(Stocate(id2_), QStringList({"02|0.0000|0.0000|0.0000|NULL"}));

        // reloaded: the same page shows what was stored
        p->LoadPozitie(id1_);
        QCOMPARE(m.Valoare(*Rand(m, "01"), 3).GetAsCurrency4Zecimale(), Are(50));
        QVERIFY(!Rand(m, "03")->Incarcata);
    }

    // A new household saved with nothing typed writes no row; the remarks dialog takes what the
    // table holds.
    void gospodarieNoua()
    {
        TPgeTerenuriProp p;
        p.InitStructura();
        p.ClearPozitie();
        f_->Salveaza(p, id2_);
        QCOMPARE(Stocate(id2_), QStringList());
        QCOMPARE(f_->Numar(QStringLiteral(
                     "select f.RDB$CHARACTER_LENGTH from RDB$RELATION_FIELDS r join "
                     "RDB$FIELDS f on f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE where "
                     "r.RDB$RELATION_NAME = 'TEREN_IN_PROP_FP' and r.RDB$FIELD_NAME = 'MENTIUNI'")),
                 TPgeTerenuriProp::DescriptorTeren().LungimeMentiuni);
    }

    // Tab b lists the household's parcels, sold ones marked; a surface row of a category the
    // year does not know keeps its surfaces without a category; of two surface rows of one
    // parcel the one of the lower code counts. The centralizer sums the lines by category,
    // inside plus outside the built-up area; another household's parcels do not count; the
    // totals rows follow. The leaf categories are those without a formula.
    void centralizator()
    {
        const int c01 = IdCategorie(QStringLiteral("01"));
        const int c02 = IdCategorie(QStringLiteral("02"));
        auto parcela = [&](int id, int idR, const char *vandut, const QList<QVariantList> &suprafete) {
            Parcela(id, {idR}, vandut, suprafete);
        };
        const qlonglong m2 = CurrencyScale;
        parcela(1, id1_, "NU", {{c01, 25000 * m2, QVariant()}}); // 1 ha 150 ar inside: 2 ha 50 ar
        parcela(2, id1_, "DA", {{c02, 1000 * m2, 3000 * m2}});
        parcela(3, id1_, "NU", {{99999, 7000 * m2, 0 * m2}});
        parcela(4, id1_, "NU", {{c02, 400 * m2, 0 * m2}, {c01, 600 * m2, 0 * m2}});
        parcela(5, id2_, "NU", {{c01, 90000 * m2, 0 * m2}});

        auto p = Deschide(id1_);
        TModelGridCapitol &c = p->ModelCentralizator();
        QCOMPARE(c.NrColoane(), 4);
        QCOMPARE(p->Parcele().size(), std::size_t(4));
        TZubVirtualGridList &gb = p->Gb->Linii();
        auto linie = [&](int i) { return static_cast<TLinieParcela *>(gb[i]); };
        QCOMPARE(linie(0)->NrCrt, QStringLiteral("01"));
        QCOMPARE(linie(0)->Categorie, QStringLiteral("01 | Teren arabil (inclusiv sere şi solarii)"));
        QCOMPARE(linie(0)->ID_LOCALITATE, -1);
        QCOMPARE(ValoareParcela(*linie(0), TContinutParcela::HaIntravilan).GetAsInteger(), 2);
        QCOMPARE(ValoareParcela(*linie(1), TContinutParcela::Instrainat).GetAsString(), QStringLiteral("X"));
        QCOMPARE(ValoareParcela(*linie(0), TContinutParcela::Instrainat).GetAsString(), QString());
        QCOMPARE(linie(2)->IdCategorie, -1);
        QCOMPARE(linie(2)->HaIntravilan * 10000 + linie(2)->AriIntravilan / CurrencyScale * 100, 7000);
        QCOMPARE(linie(3)->IdCategorie, c01);
        QCOMPARE(c.Valoare(*Rand(c, "01"), 2).GetAsInteger(), 2);
        QCOMPARE(c.Valoare(*Rand(c, "01"), 3).GetAsCurrency4Zecimale(), Are(56));
        QCOMPARE(Rand(c, "02")->Suprafata(0), 4000 * m2);
        QCOMPARE(Rand(c, "10")->Suprafata(0), 29600 * m2);
        QCOMPARE(Rand(c, "18")->Suprafata(0), 29600 * m2);
        for (int col = 0; col < c.NrColoane(); ++col)
            QVERIFY(!c.PoateEdita(*Rand(c, "01"), col));

        QCOMPARE(int(p->ListaCategFol.size()), c.Count() - 3); // 10, 17 and 18 are totals
        QCOMPARE(p->ListaCategFol.front().COD_RAND, QStringLiteral("01"));

        p->ClearPozitie();
        QCOMPARE(Rand(c, "18")->Suprafata(0), Currency(0));
        QCOMPARE(gb.Count(), 0);
    }

    void altPost_data()
    {
        QTest::addColumn<QString>("grid");  // what both workstations change: teren, parcele, paduri
        QTest::addColumn<bool>("altaGosp"); // the first saves the other household sharing it
        QTest::addColumn<bool>("refuzat");  // false: the second leaves the forests alone
        QTest::newRow("land") << "teren" << false << true;
        QTest::newRow("parcel shared with another household") << "parcele" << true << true;
        QTest::newRow("forests of the household") << "paduri" << false << true;
        QTest::newRow("forest shared with another household") << "paduri" << true << true;
        QTest::newRow("forests left alone") << "paduri" << false << false;
    }
    // Two workstations open chapter II; the first saves a change (of this household, or of the
    // other that shares a parcel or a forest with it). The second's save over what the first
    // changed is refused with the Romanian message, writes nothing (no land row, no forest) and
    // keeps what the clerk typed; a save that leaves the forests alone goes through and keeps
    // the first one's change.
    void altPost()
    {
        QFETCH(QString, grid);
        QFETCH(bool, altaGosp);
        QFETCH(bool, refuzat);
        const int alt = altaGosp ? id2_ : id1_;
        if (grid == QLatin1String("teren"))
            Stocheaza(id1_, QStringLiteral("01"), 10000, 10000, 0);
        else if (grid == QLatin1String("parcele"))
            Parcela(1, {id1_, id2_}, "NU", {{IdCategorie(QStringLiteral("01")), 0, 0}}, Localitate());
        else
            Padure(5, Localitate(), QStringLiteral("UP 1"), qlonglong(10000) * CurrencyScale, {id1_, id2_});
        test::EditorFixture::AltPost post2(*f_);
        std::unique_ptr<TPgeTerenuriProp> p1, p2;
        test::EditorFixture::PasiDouaPosturi p;
        p.Deschide1 = [&] { p1 = Deschide(alt); };
        p.Deschide2 = [&] { p2 = Deschide(id1_); };
        if (grid == QLatin1String("teren")) {
            p.Salveaza1 = [&] {
                TModelGridCapitol &m1 = p1->ModelTeren();
                m1.Stocheaza(*Rand(m1, "01"), LocalHa, Intreg(4));
                f_->Salveaza(*p1, alt);
            };
            p.Salveaza2 = [&] {
                TModelGridCapitol &m2 = p2->ModelTeren();
                m2.Stocheaza(*Rand(m2, "01"), AlteHa, Intreg(7));
                f_->Salveaza(*p2, id1_);
                return true;
            };
            p.Stocat = [&] { return Stocate(id1_); };
            p.Pastrate = [&] {
                QCOMPARE(p2->ModelTeren().Valoare(*Rand(p2->ModelTeren(), "01"), AlteHa).GetAsInteger(), 7);
            };
        } else if (grid == QLatin1String("parcele")) {
            p.Salveaza1 = [&] {
                p1->ModelParcele().Stocheaza(*p1->ModelParcele().Linie(0), TContinutParcela::Top,
                                             Text(QStringLiteral("de pe alt post")));
                f_->Salveaza(*p1, alt);
            };
            p.Salveaza2 = [&] {
                TModelParcele &m2 = p2->ModelParcele();
                m2.Stocheaza(*m2.Linie(0), TContinutParcela::Cf, Text(QStringLiteral("CF 9")));
                f_->Salveaza(*p2, id1_);
                return true;
            };
            p.Stocat = [&] { return ParceleStocate(id1_); };
            p.Pastrate = [&] { QCOMPARE(p2->ModelParcele().Linie(0)->CF, QStringLiteral("CF 9")); };
        } else {
            p.Salveaza1 = [&] {
                TModelPaduri &m1 = p1->Paduri();
                m1.Stocheaza(*m1.Linie(0), cpUnitProductie, Text(QStringLiteral("UP de pe alt post")));
                f_->Salveaza(*p1, alt);
            };
            p.Salveaza2 = [&] {
                TModelGridCapitol &a2 = p2->ModelTeren();
                a2.Stocheaza(*Rand(a2, "01"), LocalHa, Intreg(2));
                if (refuzat) {
                    TModelPaduri &m2 = p2->Paduri();
                    m2.Stocheaza(*m2.Linie(0), cpProprietar, Text(QStringLiteral("Ion")));
                    m2.AdaugaPadure();
                    m2.Stocheaza(*m2.Linie(1), cpLocalitate, Text(QStringLiteral("x")), Localitate());
                }
                f_->Salveaza(*p2, id1_);
                return true;
            };
            p.Stocat = [&] { return PaduriStocate(id1_); };
            p.Pastrate = [&] {
                TModelPaduri &m2 = p2->Paduri();
                QCOMPARE(m2.Linie(0)->Proprietar, QStringLiteral("Ion"));
                QCOMPARE(m2.Linie(1)->ID_PADURE, -1);
                QCOMPARE(m2.Count(), 2);
            };
            if (refuzat)
                p.Verifica = [&] {
                    QCOMPARE(Stocate(id1_), QStringList());
                    QCOMPARE(f_->Numar(QStringLiteral("select count(*) from PADURI")), 1);
                };
        }
        f_->DouaPosturi(post2, p, refuzat);
    }

    // The household's parcels: one shared with another household, with two surface rows (the first
    // by code is shown, the save leaves one), one of a category the year does not know (kept, with
    // no category, until the clerk picks one). Unchanged: nothing written. Edits, a new parcel
    // marked sold before its first save, a second save that does not insert again, and removals
    // for good: the shared parcel stays for the other household, the parcel held by no one goes.
    void parcele()
    {
        const int loc = Localitate();
        const int c01 = IdCategorie(QStringLiteral("01")), c02 = IdCategorie(QStringLiteral("02"));
        const qlonglong m2 = CurrencyScale;
        Parcela(1, {id1_, id2_}, "NU", {{c02, 400 * m2, 0}, {c01, QStringLiteral("2345.6789"), 100 * m2}},
                loc);
        Parcela(2, {id1_}, "NU", {{99999, 0, 7000 * m2}}, loc);
        auto p = Deschide(id1_);
        TModelParcele &m = p->ModelParcele();
        QCOMPARE(m.Count(), 2);
        const QStringList inainte = ParceleStocate(id1_);
        QCOMPARE(inainte.size(), 3);
        f_->Salveaza(*p, id1_);
        QCOMPARE(ParceleStocate(id1_), inainte);

        // a line without category is refused
        f_->Intrebari.Mesaje.clear();
        QVERIFY(!p->ValidatePozitie(id1_));
        QCOMPARE(f_->Intrebari.Mesaje, QStringList{QStringLiteral(
                                           "Cap 02.b: La randul 02 nu ati introdus categoria de folosinta")});

        using C = TContinutParcela;
        m.Stocheaza(*m.Linie(0), C::Cf, Text(QStringLiteral("CF 1")));
        m.Stocheaza(*m.Linie(1), C::Categorie, Text(QStringLiteral("02")), c02);
        QCOMPARE(m.Linie(1)->Categorie.left(5), QStringLiteral("02 | "));
        TLinieParcela &noua = m.AdaugaParcela();
        QCOMPARE(noua.NrCrt, QStringLiteral("03"));
        m.Stocheaza(noua, C::HaIntravilan, Intreg(1));
        m.Stocheaza(noua, C::AriIntravilan, Ari(Are(150)));
        QVERIFY(!p->ValidatePozitie(id1_));
        QCOMPARE(f_->Intrebari.Mesaje.last(),
                 QStringLiteral("Cap 02.b: La randul 03 nu ati introdus localitatea"));
        m.Stocheaza(noua, C::Localitate, Text(ListaLocalitati->Localitate(0)->Denumire), loc);
        m.Stocheaza(noua, C::Categorie, Text(QStringLiteral("01")), c01);
        p->RecalculeazaCentralizator();
        QCOMPARE(Rand(p->ModelCentralizator(), "01")->Suprafata(0), 25000 * m2 + 23456789 + 100 * m2);
        f_->Intrebari.Raspunsuri = {true};
        QVERIFY(m.InstraineazaParcela(noua));
        m.AdaugaParcela(); // left empty: not stored
        QVERIFY(p->ValidatePozitie(id1_));
        f_->Salveaza(*p, id1_);
        const QString l = QString::number(loc), n = QString::number(c01), d = QString::number(c02);
        QCOMPARE(ParceleStocate(id1_),
                 QStringList({"1|" + l + "|-1|T1|CF 1|NU|NULL|" + n + "|2345.6789|100.0000",
                              "2|" + l + "|-1|T2|NULL|NU|NULL|" + d + "|0.0000|7000.0000",
                              "101|" + l + "|-1|NULL|NULL|DA|NULL|" + n + "|25000.0000|0.0000"}));

        // a second save of the same page updates the new parcel instead of inserting it again
        m.Stocheaza(noua, C::Top, Text(QStringLiteral("T nou")));
        f_->Salveaza(*p, id1_);
        QCOMPARE(f_->Numar(QStringLiteral("select count(*) from PARCELE")), 3);
        QVERIFY(ParceleStocate(id1_).last().startsWith("101|" + l + "|-1|T nou|"));

        // removed for good: the shared parcel stays for the other household
        f_->Intrebari.Raspunsuri = {false, true, true};
        QVERIFY(!m.StergeParcela(*m.Linie(0)));
        QVERIFY(m.StergeParcela(*m.Linie(0)));
        QVERIFY(f_->Intrebari.IntrebariPuse.last().startsWith(
            QStringLiteral(
                "Sigur doriti sa stergeti in mod definitiv parcela din localitatea %1 cu numar top "
                "T1 si numar CF CF 1?\r\n\r\nNota: ")
                .arg(ListaLocalitati->Localitate(0)->Denumire)));
        QVERIFY(m.StergeParcela(*m.Linie(1))); // the new parcel, held by no one else
        f_->Salveaza(*p, id1_);
        QCOMPARE(ParceleStocate(id1_).size(), 1);
        QCOMPARE(ParceleStocate(id2_).size(), 1);
        QCOMPARE(f_->Numar(QStringLiteral("select count(*) from PARCELE")), 2);

        p->LoadPozitie(id1_);
        QCOMPARE(m.Count(), 1);
        QCOMPARE(m.Linie(0)->ID_PARCELA, 2);
        QVERIFY(!m.Modificata());
    }

    // The place list holds the places of the line's locality only (none without a locality);
    // choosing another locality clears the place, choosing the same one keeps it.
    void parceleLocuri()
    {
        const int loc = Localitate(), alta = ListaLocalitati->Localitate(1)->IdLocalitate;
        f_->Executa(
            QStringLiteral("insert into LOCURI (ID_LOC, ID_LOCALITATE, DENUMIRE) values (501, ?, 'Vale')"),
            {loc});
        f_->Executa(
            QStringLiteral("insert into LOCURI (ID_LOC, ID_LOCALITATE, DENUMIRE) values (502, ?, 'Deal')"),
            {loc});
        f_->Executa(
            QStringLiteral("insert into LOCURI (ID_LOC, ID_LOCALITATE, DENUMIRE) values (503, ?, 'Lunca')"),
            {alta});
        TListaCategFol categorii;
        TZubVirtualGridList linii(nullptr);
        TModelParcele m(linii, categorii);
        TLinieParcela &l = m.AdaugaParcela();
        auto locuri = [&]() -> QStringList {
            TListaLiniiDeDateFiltrareCautare lista;
            TListaLiniiDeDateFiltrareCautareLink link(lista);
            QString mesaj;
            m.Variante(l, TContinutParcela::Loc, link, mesaj);
            QStringList texte{lista.DoarDinLista ? QStringLiteral("doar din lista") : QString()};
            for (const auto &linie : lista.Linii)
                texte << QStringLiteral("%1 %2").arg(linie.Id).arg(linie.Texte.join(QLatin1Char(',')));
            return texte;
        };
        QCOMPARE(locuri(), QStringList{QStringLiteral("doar din lista")});
        m.Stocheaza(l, TContinutParcela::Localitate, Text(QStringLiteral("x")), loc);
        const QStringList aleLocalitatii = locuri();
        QVERIFY(aleLocalitatii.contains(QStringLiteral("501 Vale")));
        QVERIFY(aleLocalitatii.contains(QStringLiteral("502 Deal")));
        QVERIFY(!aleLocalitatii.contains(QStringLiteral("503 Lunca")));
        QCOMPARE(aleLocalitatii.size() - 1,
                 f_->Numar(QStringLiteral("select count(*) from LOCURI where ID_LOCALITATE = %1").arg(loc)));
        m.Stocheaza(l, TContinutParcela::Loc, Text(QStringLiteral("Vale")), 501);
        m.Stocheaza(l, TContinutParcela::Localitate, Text(QStringLiteral("x")), loc);
        QCOMPARE(l.ID_LOC, 501);
        m.Stocheaza(l, TContinutParcela::Localitate, Text(QStringLiteral("y")), alta);
        QCOMPARE(l.ID_LOC, -1);
        QCOMPARE(l.Loc, QString());
        f_->Executa(QStringLiteral("delete from LOCURI where ID_LOC between 501 and 503"));
    }

    // The parcels offered for take-over are those some household gave up and none holds unsold, by
    // id. Taking one over: a new line filled from the stored parcel and its surfaces, or, for a line
    // of the household's own, the sold mark cleared; once saved it is offered no more.
    void parcelePreluate()
    {
        const int loc = Localitate(), c02 = IdCategorie(QStringLiteral("02"));
        const qlonglong m2 = CurrencyScale;
        Parcela(3, {id2_}, "DA", {{c02, 500 * m2, 0}}, loc);
        Parcela(4, {id2_}, "NU", {{c02, 0, 0}}, loc);
        Parcela(5, {id1_}, "DA", {{c02, 0, 100 * m2}}, loc);
        auto p = Deschide(id1_);
        TModelParcele &m = p->ModelParcele();
        const auto oferite = TModelParcele::ParceleInstrainate();
        QCOMPARE(oferite.size(), std::size_t(2));
        QCOMPARE(oferite[0].first, 3);
        QCOMPARE(
            oferite[0].second,
            QStringLiteral("Localitate: %1, numar TOP: T3").arg(ListaLocalitati->Localitate(0)->Denumire));
        QCOMPARE(oferite[1].first, 5);
        f_->Intrebari.Raspunsuri = {true, true};
        QVERIFY(m.PreiaParcela(3, oferite[0].second));
        QCOMPARE(f_->Intrebari.IntrebariPuse.first(),
                 QStringLiteral("Doriti sa adaugati parcela: ") + oferite[0].second + QStringLiteral("?"));
        QVERIFY(m.PreiaParcela(5, oferite[1].second));
        QCOMPARE(m.Count(), 2);
        const TLinieParcela &noua = *m.Linie(1);
        QCOMPARE(noua.ID_PARCELA, 3);
        QCOMPARE(noua.NrCrt, QStringLiteral("02"));
        QCOMPARE(noua.IdCategorie, c02);
        QCOMPARE(noua.SuprIv(), 500 * m2);
        QVERIFY(!noua.Vandut && !m.Linie(0)->Vandut);
        f_->Salveaza(*p, id1_);
        const QString l = QString::number(loc), d = QString::number(c02);
        QCOMPARE(ParceleStocate(id1_),
                 QStringList({"3|" + l + "|-1|T3|NULL|NU|NULL|" + d + "|500.0000|0.0000",
                              "5|" + l + "|-1|T5|NULL|NU|NULL|" + d + "|0.0000|100.0000"}));
        QVERIFY(TModelParcele::ParceleInstrainate().empty());
    }

    void parceleValoriRefuzate_data()
    {
        QTest::addColumn<int>("continut");
        QTest::addColumn<TZubValoareDate>("valoare");
        QTest::newRow("ha negativ") << int(TContinutParcela::HaExtravilan) << Intreg(-1);
        QTest::newRow("ari negativi") << int(TContinutParcela::AriIntravilan) << Ari(-Are(1));
        QTest::newRow("CF prea lung") << int(TContinutParcela::Cf) << Text(QString(33, QLatin1Char('x')));
        QTest::newRow("top prea lung") << int(TContinutParcela::Top) << Text(QString(65, QLatin1Char('x')));
    }
    // A value its column cannot hold is refused where it is typed, and the line keeps what it had.
    void parceleValoriRefuzate()
    {
        QFETCH(int, continut);
        QFETCH(TZubValoareDate, valoare);
        TListaCategFol categorii;
        TZubVirtualGridList lista(nullptr);
        TModelParcele m(lista, categorii);
        TLinieParcela &l = m.AdaugaParcela();
        QVERIFY_THROWS_EXCEPTION(Exception, m.Stocheaza(l, TContinutParcela(continut), valoare));
        QVERIFY(l.EsteGoala());
    }

    // The household's forests: one shared with another household, one whose locality the
    // configuration does not know (listed with an empty name, kept as it is), and one that no
    // household holds (not listed). Edits, a new forest (1 ha 150 ar kept as typed), a second
    // save that does not insert again; a forest another household holds removed from this
    // household only (the question says so), one no other household holds removed for good.
    void paduri()
    {
        const int loc = Localitate();
        Padure(5, loc, QStringLiteral("UP 1"), qlonglong(23456789), {id1_, id2_}); // 2,345.6789 m²
        Padure(6, 9999, QStringLiteral("UP 2"), qlonglong(10000) * CurrencyScale, {id1_});
        Padure(7, loc, QStringLiteral("UP 3"), 0, {});

        auto p = Deschide(id1_);
        TModelPaduri &m = p->Paduri();
        QCOMPARE(m.Count(), 2);
        TLiniePadure &l1 = *m.Linie(0);
        QCOMPARE(l1.ID_PADURE, 5);
        QCOMPARE(l1.NrCrt, QStringLiteral("01"));
        QCOMPARE(l1.Localitate, ListaLocalitati->Localitate(0)->Denumire);
        QCOMPARE(l1.Proprietar, QStringLiteral("Proprietar %1").arg(id1_));
        QCOMPARE(l1.Valoare(cpHaTotal).GetAsInteger(), 0);
        QCOMPARE(l1.Valoare(cpAriTotal).GetAsCurrency4Zecimale(), Currency(234567));
        QCOMPARE(l1.MentiuniGospodarie, QStringLiteral("gospodarie"));
        QCOMPARE(l1.MentiuniGenerale, QStringLiteral("generale"));
        QCOMPARE(m.Linie(1)->NrCrt, QStringLiteral("02"));
        QCOMPARE(m.Linie(1)->Localitate, QString());
        QCOMPARE(m.Linie(1)->ID_LOCALITATE, 9999);
        QCOMPARE(m.Linie(1)->Valoare(cpHaTotal).GetAsInteger(), 1);
        QVERIFY(!TModelPaduri::PoateEdita(cpCodRand) && TModelPaduri::PoateEdita(cpLocalitate));

        // unchanged: the save writes nothing (the stored digits below the ares stay)
        const QStringList inainte = PaduriStocate(id1_);
        f_->Salveaza(*p, id1_);
        QCOMPARE(PaduriStocate(id1_), inainte);

        m.Stocheaza(*m.Linie(1), cpUnitProductie, Text(QStringLiteral("UP 2 nou")));
        TLiniePadure &noua = m.AdaugaPadure();
        QCOMPARE(noua.NrCrt, QStringLiteral("03"));
        m.Stocheaza(noua, cpLocalitate, Text(ListaLocalitati->Localitate(0)->Denumire), loc);
        m.Stocheaza(noua, cpProprietar, Text(QStringLiteral("Ion Padurarul")));
        m.Stocheaza(noua, cpHaTotal, Intreg(1));
        m.Stocheaza(noua, cpAriTotal, Ari(Are(150)));
        m.Stocheaza(noua, cpHaV20, Intreg(1));
        QCOMPARE(noua.Valoare(cpAriTotal).GetAsCurrency4Zecimale(), Are(150));
        m.AdaugaPadure(); // left empty: not stored
        f_->Salveaza(*p, id1_);
        const QString l = QString::number(loc);
        QCOMPARE(PaduriStocate(id1_),
                 QStringList({l + "|UP 1|UA 7|2345.6789|1172.8394|generale|NU|Proprietar " +
                                  QString::number(id1_) + "|gospodarie",
                              "9999|UP 2 nou|UA 7|10000.0000|5000.0000|generale|NU|Proprietar " +
                                  QString::number(id1_) + "|gospodarie",
                              l + "|||25000.0000|10000.0000||NU|Ion Padurarul|"}));
        QCOMPARE(noua.ID_PADURE,
                 f_->Numar(QStringLiteral("select GEN_ID(G_ID_PADURE, 0) from RDB$DATABASE")));

        // a second save of the same page updates the new forest instead of inserting it again
        m.Stocheaza(noua, cpUnitAmenajistica, Text(QStringLiteral("UA 9")));
        f_->Salveaza(*p, id1_);
        QCOMPARE(f_->Numar(QStringLiteral("select count(*) from PADURI where AN = 2012")), 4);
        QVERIFY(PaduriStocate(id1_).last().startsWith(l + "||UA 9|"));

        // the shared forest: only this household's association goes, the other household keeps it
        const QStringList alAltuia = PaduriStocate(id2_);
        f_->Intrebari.Raspunsuri = {false, true};
        QVERIFY(!m.StergePadure(*m.Linie(0)));
        QVERIFY(m.StergePadure(*m.Linie(0)));
        QCOMPARE(f_->Intrebari.IntrebariPuse.last(),
                 QStringLiteral(
                     "Sigur doriti sa stergeti padurea detinuta de: Proprietar %1 si identificata in "
                     "\r\nunit. de prod. UP 1 si unit. amenajistică UA 7 cu suprafaţa 0, 00 ha, 23, 45 ?"
                     "\r\nPadurea este detinuta si de o alta gospodarie: se va sterge doar asocierea ei cu "
                     "aceasta gospodarie, celelalte o pastreaza.")
                     .arg(id1_));
        f_->Salveaza(*p, id1_);
        QCOMPARE(PaduriStocate(id1_).size(), 2);
        QCOMPARE(PaduriStocate(id2_), alAltuia);
        QCOMPARE(f_->Numar(QStringLiteral("select count(*) from PADURI where ID_PADURE = 5")), 1);

        // held by this household alone: the forest goes for good, and the question says nothing more
        f_->Intrebari.Raspunsuri = {true};
        QVERIFY(m.StergePadure(*m.Linie(0)));
        QVERIFY(f_->Intrebari.IntrebariPuse.last().endsWith(QStringLiteral(" ?")));
        f_->Salveaza(*p, id1_);
        QCOMPARE(f_->Numar(QStringLiteral("select count(*) from PADURI where ID_PADURE = 6")), 0);

        p->LoadPozitie(id1_);
        QCOMPARE(m.Count(), 1);
        QCOMPARE(m.Linie(0)->UnitAmenajistica, QStringLiteral("UA 9"));
        QVERIFY(!m.Modificata());
    }

    // Two workstations: a forest removed here for good while another workstation gives it to
    // another household stays, for that household.
    void paduriStearsaDarLuataDeAltPost()
    {
        Padure(5, Localitate(), QStringLiteral("UP 1"), qlonglong(10000) * CurrencyScale, {id1_});
        test::EditorFixture::AltPost post2(*f_);
        auto p1 = Deschide(id1_);
        f_->Intrebari.Raspunsuri = {true};
        QVERIFY(p1->Paduri().StergePadure(*p1->Paduri().Linie(0)));
        QVERIFY(f_->Intrebari.IntrebariPuse.last().endsWith(QStringLiteral(" ?")));
        {
            Transaction tr(post2.Modul.Db);
            TransactionGuard garda(tr);
            Query q(tr);
            q.SetSQL(QStringLiteral("insert into ASOCIERE_PADURE (AN, ID_PADURE, ID_R, VANDUT, PROPRIETAR, "
                                    "MENTIUNI) values (2012, 5, :ID_R, 'NU', 'Vecin', '')"));
            q.ParamByName("ID_R").SetAsInteger(id2_);
            q.ExecQuery();
            garda.Commit();
        }
        f_->Salveaza(*p1, id1_);
        QCOMPARE(PaduriStocate(id1_), QStringList());
        QCOMPARE(PaduriStocate(id2_).size(), 1);
    }

    void paduriValidare_data()
    {
        // locality id|owner[|total ha|group-II ha], one a line ("" an empty line)
        QTest::addColumn<QStringList>("linii");
        QTest::addColumn<QList<bool>>("raspunsuri");
        QTest::addColumn<QStringList>("asteptat"); // messages (M) and questions (I), in order
        QTest::addColumn<bool>("valid");
        const QString fara = QStringLiteral("Cap 02.c: Nu regasesc proprietarul declarat la randul %1 in "
                                            "componenta gospodariei.\r\nIgnorati eroarea?");
        QTest::newRow("membri") << QStringList{"1|Ana", "1|Ion"} << QList<bool>{} << QStringList{} << true;
        QTest::newRow("linie goala") << QStringList{"1|Ana", ""} << QList<bool>{} << QStringList{} << true;
        QTest::newRow("proprietar ignorat") << QStringList{"1|Strain", "1|Ana"} << QList<bool>{true}
                                            << QStringList{"I" + fara.arg("01")} << true;
        QTest::newRow("proprietar refuzat") << QStringList{"1|Ana", "1|Strain", "0|Ana"} << QList<bool>{false}
                                            << QStringList{"I" + fara.arg("02")} << false;
        QTest::newRow("fara localitate dupa intrebare")
            << QStringList{"1|Strain", "0|Ana", "1|Strain"} << QList<bool>{true}
            << QStringList{"I" + fara.arg("01"), "MCap 02.c: La randul 02 nu ati introdus localitatea"}
            << false;
        // the forests configuration's check and message
        QTest::newRow("grupa II peste total")
            << QStringList{"1|Ana|2|2", "1|Ion|2|3"} << QList<bool>{}
            << QStringList{"MCap 02.c: La randul 02: " + MesajSuprafataGrupaII} << false;
    }
    // The checks before the save go through the lines in order: a line without a locality stops
    // them, an owner who is not a member of chapter I is asked about; a line left empty is skipped.
    void paduriValidare()
    {
        QFETCH(QStringList, linii);
        QFETCH(QList<bool>, raspunsuri);
        QFETCH(QStringList, asteptat);
        QFETCH(bool, valid);
        DM->ComponentiGospodarie = {QStringLiteral("Ana"), QStringLiteral("Ion")};
        TZubVirtualGridList lista(nullptr);
        TModelPaduri m(lista);
        for (const QString &d : linii) {
            TLiniePadure &l = m.AdaugaPadure();
            if (d.isEmpty())
                continue;
            l.ID_LOCALITATE = d.section(QLatin1Char('|'), 0, 0).toInt();
            l.Proprietar = d.section(QLatin1Char('|'), 1, 1);
            l.HaTotal = d.section(QLatin1Char('|'), 2, 2).toLongLong();
            l.HaV20 = d.section(QLatin1Char('|'), 3, 3).toLongLong();
        }
        f_->Intrebari.Raspunsuri.assign(raspunsuri.begin(), raspunsuri.end());
        QCOMPARE(m.Valideaza(), valid);
        QStringList pus;
        for (const QString &i : f_->Intrebari.IntrebariPuse)
            pus << "I" + i;
        for (const QString &msg : f_->Intrebari.Mesaje)
            pus << "M" + msg;
        QCOMPARE(pus, asteptat);
    }

    void paduriValoriRefuzate_data()
    {
        QTest::addColumn<int>("coloana");
        QTest::addColumn<TZubValoareDate>("valoare");
        QTest::newRow("proprietar 129") << int(cpProprietar) << Text(QString(129, QLatin1Char('a')));
        QTest::newRow("U.P. 129") << int(cpUnitProductie) << Text(QString(129, QLatin1Char('a')));
        QTest::newRow("U.A. cirilic") << int(cpUnitAmenajistica) << Text(QStringLiteral("Лес"));
        QTest::newRow("mentiuni generale 513")
            << int(cpMentiuniGenerale) << Text(QString(513, QLatin1Char('a')));
        QTest::newRow("mentiuni gospodarie 1025")
            << int(cpMentiuniGospodarie) << Text(QString(1025, QLatin1Char('a')));
        QTest::newRow("ha negativ") << int(cpHaTotal) << Intreg(-1);
        QTest::newRow("ari negativ") << int(cpAriV20) << Ari(-Are(1));
        QTest::newRow("ha prea mare") << int(cpHaV20) << Intreg(10000000);
    }
    // A value the columns cannot hold is refused where it is typed and changes nothing; the
    // longest text each column holds is taken.
    void paduriValoriRefuzate()
    {
        QFETCH(int, coloana);
        QFETCH(TZubValoareDate, valoare);
        TZubVirtualGridList lista(nullptr);
        TModelPaduri m(lista);
        TLiniePadure &l = m.AdaugaPadure();
        auto text = [&] {
            const TZubValoareDate v = l.Valoare(coloana);
            return v.Tip == atString    ? v.GetAsString()
                   : v.Tip == atInteger ? QString::number(v.GetAsInteger())
                                        : QString::number(v.GetAsCurrency4Zecimale());
        };
        const QString inainte = text();
        QVERIFY_THROWS_EXCEPTION(Exception, m.Stocheaza(l, coloana, valoare));
        QCOMPARE(text(), inainte);
        if (valoare.Tip == atString) {
            const QString maxim(TModelPaduri::LungimeColoana(coloana), QLatin1Char('b'));
            m.Stocheaza(l, coloana, Text(maxim));
            QCOMPARE(l.Valoare(coloana).GetAsString(), maxim);
        }
    }

    // The editor opens chapter II, saves it with the position, and fits a 1366 x 768 screen
    // (screenshot into GLEBAR_CAPTURI=folder).
    void inEditor()
    {
        f_->Executa(QStringLiteral(
            "insert into PARCELE (AN, ID_PARCELA, ID_LOCALITATE, TOP, CF, NR_BF) select 2012, 7, "
            "min(ID_LOCALITATE), '1234/5', '30211', 12 from CFG_LOCALITATI"));
        f_->Executa(
            QStringLiteral(
                "insert into ASOCIERE_PARCELA (AN, ID_PARCELA, ID_R, VANDUT) values (2012, 7, ?, 'NU')"),
            {id2_});
        f_->Executa(
            QStringLiteral("insert into SUPR_PARCELA (AN, ID_R, ID_PARCELA, ID_CAT_TEREN, SUPR_IV, SUPR_EV) "
                           "values (2012, ?, 7, ?, ?, ?)"),
            {id2_, IdCategorie(QStringLiteral("01")), qlonglong(12345678) * CurrencyScale,
             qlonglong(2500) * CurrencyScale});
        Stocheaza(id2_, QStringLiteral("02"), 1234567, 1234567, 0, QStringLiteral("pasune comunala"));
        TEditorPozitie ed;
        QTabWidget *t = ed.RzPageControl1;
        QVERIFY(t->isTabEnabled(1));
        ed.IncarcaPozitie(id2_);
        auto &p = dynamic_cast<TPgeTerenuriProp &>(*ed.Slot(2).Pagina);
        QVERIFY(p.RzPageControl1->isTabVisible(2));
        QVERIFY(p.RzPageControl1->isTabEnabled(1) && p.RzPageControl1->isTabEnabled(2));
        TModelGridCapitol &m = p.ModelTeren();
        m.Stocheaza(*Rand(m, "01"), LocalHa, Intreg(3));
        m.Stocheaza(*Rand(m, "01"), LocalAr, Ari(Are(150)));
        QVERIFY(ed.SalveazaPozitia());
        QVERIFY(Stocate(id2_).contains(QStringLiteral("01|45000.0000|45000.0000|0.0000|NULL")));

        ed.show();
        ed.showNormal();
        ed.resize(1366, 768);
        t->setCurrentIndex(1);
        QApplication::processEvents();
        QTabBar *bara = p.RzPageControl1->tabBar();
        const QFontMetrics fm(bara->font());
        for (int i = 0; i < bara->count(); ++i)
            for (const QString &rand : bara->tabText(i).split(QLatin1Char('\n')))
                QVERIFY(fm.horizontalAdvance(rand) < bara->tabRect(i).width());
        QVERIFY(p.RzSizePanel1->width() >= 200);
        const QString capturi = qEnvironmentVariable("GLEBAR_CAPTURI");
        if (!capturi.isEmpty())
            ed.grab().save(QStringLiteral("%1/cap2.png").arg(capturi));
        p.RzPageControl1->setCurrentIndex(1);
        QApplication::processEvents();
        // tab b: a remark typed through the grid's events is saved with the position
        TZubValoareDate mentiune = Text(QStringLiteral("langa drum"));
        p.Gb->OnSetCellValue(p.Gb->Linii()[0], p.Gb->Coloane().Count() - 1, mentiune);
        p.PopupMenuParceleAdaugaOnClick(); // left empty: neither checked nor stored
        QVERIFY(p.RzMenuButtonAdauga->isVisible() && p.RzMenuButtonSterge->isVisible());
        QApplication::processEvents();
        if (!capturi.isEmpty())
            ed.grab().save(QStringLiteral("%1/cap2-parcele.png").arg(capturi));
        QVERIFY(ed.SalveazaPozitia());
        QCOMPARE(
            f_->Numar(QStringLiteral(
                "select count(*) from ASOCIERE_PARCELA where ID_PARCELA = 7 and MENTIUNI = 'langa drum'")),
            1);

        // tab c: a forest typed through the grid's events, every column on screen
        p.RzPageControl1->setCurrentIndex(2);
        p.MenuItem1Click();
        TZubVirtualGridLine *linie = p.Gc->Linii()[0];
        const QString denumiri[] = {QString(), QStringLiteral("Popescu Gheorghe"), QString(),
                                    QStringLiteral("UP V Valea Mare"), QStringLiteral("12 A")};
        for (int c : {int(cpProprietar), int(cpUnitProductie), int(cpUnitAmenajistica)}) {
            TZubValoareDate v = Text(denumiri[c]);
            p.Gc->OnSetCellValue(linie, c, v);
        }
        TZubValoareDate loc = Text(ListaLocalitati->Localitate(0)->Denumire);
        p.Gc->IdVariantaAleasa = Localitate();
        p.Gc->OnSetCellValue(linie, cpLocalitate, loc);
        TZubValoareDate ha = Intreg(12);
        p.Gc->OnSetCellValue(linie, cpHaTotal, ha);
        TZubValoareDate ari = Ari(Are(150));
        p.Gc->OnSetCellValue(linie, cpAriTotal, ari);
        TZubValoareDate ment = Text(QStringLiteral("padure de foioase, drum de acces prin Valea Mare"));
        p.Gc->OnSetCellValue(linie, cpMentiuniGenerale, ment);
        QApplication::processEvents();
        // every column on screen, and every group caption over its columns
        int latime = 0;
        QMap<QString, int> grupe;
        for (int c = 0; c < p.Gc->Coloane().Count(); ++c) {
            const TZubVirtualGridColumn *col = p.Gc->Coloane()[c];
            latime += col->Width();
            grupe[col->Umbrela2().isEmpty() ? col->Umbrela1() : col->Umbrela2()] += col->Width();
        }
        QVERIFY(latime <= p.Gc->viewport()->width());
        const QFontMetrics fmGrid(p.Gc->font());
        for (auto g = grupe.cbegin(); g != grupe.cend(); ++g)
            QVERIFY2(fmGrid.horizontalAdvance(g.key()) < g.value(), qPrintable(g.key()));
        QVERIFY(p.RzMenuButton2->geometry().bottom() < p.TabSheet4->height());
        if (!capturi.isEmpty())
            ed.grab().save(QStringLiteral("%1/cap2-paduri.png").arg(capturi));
        DM->ComponentiGospodarie = {QStringLiteral("Popescu Gheorghe")};
        QVERIFY(ed.SalveazaPozitia());
        QCOMPARE(PaduriStocate(id2_).size(), 1);
        QVERIFY(PaduriStocate(id2_).first().contains(QStringLiteral("|UP V Valea Mare|12 A|135000.0000|")));
    }
};

int main(int argc, char **argv)
{
    return glebar::test::RuleazaPeEcranLaptop<TestTerenuriProp>(argc, argv);
}
#include "tst_terenuriprop.moc"
