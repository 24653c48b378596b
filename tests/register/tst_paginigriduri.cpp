// The chapter pages with several grids (IV, V, X) on a real register database
// filled by the household generator: every grid loads and saves in three
// passes, square metres, hectares and kilograms as fixed-point numbers,
// remarks in tables that refuse NULL, the fertiliser totals, the tabs and
// columns by year, the crop-visibility menu, and the pages in the editor.

#include "platform/core/Exceptions.h"
#include "platform/database/Query.h"
#include "register/DM.h"
#include "register/Intrebari.h"
#include "register/editor/EditorMentiuni.h"
#include "register/editor/EditorPozitie.h"
#include "register/editor/PgeIngrasaminteChimice.h"
#include "register/editor/PgePomiFructiferi.h"
#include "register/editor/PgeSuprArabila.h"
#include "tests/register/EditorFixture.h"

#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace glebar;

namespace {

constexpr Currency Fix(double v) // exact for the values used here
{
    return Currency(v * CurrencyScale);
}

TLinieValori *Rand(TModelGridCapitol &m, const QString &cod)
{
    for (int i = 0; i < m.Count(); ++i)
        if (m.Linie(i)->CodRand == cod)
            return m.Linie(i);
    return nullptr;
}

TZubValoareDate Intreg(int v)
{
    TZubValoareDate d;
    d.SetAsInteger(v);
    return d;
}

TZubValoareDate Zecimal(Currency v)
{
    TZubValoareDate d;
    d.SetAsCurrency(v);
    return d;
}

std::unique_ptr<TPaginaGriduri> Pagina(const QString &capitol)
{
    if (capitol == QLatin1String("IV"))
        return std::make_unique<TPgeSuprArabila>();
    if (capitol == QLatin1String("V"))
        return std::make_unique<TPgePomiFructiferi>();
    return std::make_unique<TPgeIngrasaminteChimice>();
}

} // namespace

class TestPaginiGriduri : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::EditorFixture> f_;
    int id1_ = 0; // households of the generator, present in 2011 and 2012
    int id2_ = 0;

    int IdNomenclator(const QString &tabel, const QString &coloanaId, const QString &cod, int an = 2012)
    {
        return f_->Numar(QStringLiteral("select %1 from %2 where AN = %3 and COD_RAND = '%4'")
                             .arg(coloanaId, tabel)
                             .arg(an)
                             .arg(cod));
    }

    // The household's rows of a data table in 2012: code, then the columns asked for.
    QStringList Stocate(const QString &tabel, const QString &nomenclator, const QString &coloanaId,
                        const QString &valori, int idR)
    {
        return f_->Rezultat(
            QStringLiteral("select n.COD_RAND, %1 from %2 d join %3 n on n.AN = d.AN and n.%4 = d.%4 "
                           "where d.AN = 2012 and d.ID_R = %5 order by n.COD_RAND")
                .arg(valori, tabel, nomenclator, coloanaId)
                .arg(idR));
    }

    std::unique_ptr<TPaginaGriduri> Deschide(const QString &capitol, int idR)
    {
        auto p = Pagina(capitol);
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
    }
    void cleanupTestCase() { f_.reset(); }
    void init() { f_->Reseteaza(); }

    void salvareNeschimbata_data()
    {
        QTest::addColumn<QString>("capitol");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("tabel");
        QTest::addColumn<QString>("coloanaId");
        QTest::addColumn<QString>("valori"); // a stored row: the values after AN, ID_R and the id
        QTest::newRow("IV a") << "IV" << 0 << "SUPR_ARABILA"
                              << "ID_SUPR_ARABILA"
                              << "SUPR, MENTIUNI|12345|NULL";
        QTest::newRow("IV b") << "IV" << 1 << "SUPR_SERE_SOLARII"
                              << "ID_SUPR_SERE_SOLARII"
                              << "SUPR, MENTIUNI|12.5|x";
        QTest::newRow("IV c") << "IV" << 2 << "SUPR_GRADINI_FAM"
                              << "ID_SUPR_GRADINI_FAM"
                              << "SUPR, MENTIUNI|7|";
        QTest::newRow("V a") << "V" << 0 << "POMI_FRUCTIFERI"
                             << "ID_POMI_FRUCT"
                             << "CANT_ROD, CANT_TIN, MENTIUNI|0|4|NULL";
        QTest::newRow("V b") << "V" << 1 << "PLANTATII_POMICOLE"
                             << "ID_PLANTATII_POMICOLE"
                             << "SUPR, CANT, MENTIUNI|5000|0|y";
        QTest::newRow("V c") << "V" << 2 << "PLANTATII_TEREN_AGR"
                             << "ID_PLANTATII_TEREN_AGR"
                             << "SUPR, MENTIUNI|1|";
        QTest::newRow("V d") << "V" << 3 << "VII_PEP_VITICOLE_HAMEISTI"
                             << "ID_VII_PEP_VITICOLE_HAMEISTI"
                             << "SUPR, MENTIUNI|30000|z";
        QTest::newRow("X a") << "X" << 0 << "APL_INGR_AMEND_PEST"
                             << "ID_APL_INGR_AMEND_PEST"
                             << "SUPR, CANT, MENTIUNI|2.5|0.25|";
        QTest::newRow("X b") << "X" << 1 << "UTIL_INGRASAMINTE_CH"
                             << "ID_UTIL_INGRASAMINTE_CH"
                             << "SUPR_T, CANT_T, SUPR_A, CANT_A, SUPR_F, CANT_F, SUPR_P, CANT_P, "
                                "MENTIUNI|3|30|1|10|1|10|1|10|w";
    }

    // Every grid reads the household's stored row of the year and a save
    // without a change keeps it as it was and adds the totals that include it;
    // a new household writes nothing.
    void salvareNeschimbata()
    {
        QFETCH(QString, capitol);
        QFETCH(int, tab);
        QFETCH(QString, tabel);
        QFETCH(QString, coloanaId);
        QFETCH(QString, valori);
        const QStringList parti = valori.split(QLatin1Char('|'));
        const QString coloane = parti.first();
        auto pagina = Pagina(capitol);
        pagina->InitStructura();
        TModelGridCapitol &m = pagina->Model(tab);
        QVERIFY(m.Count() > 1);
        // the first leaf row, stored for the household with the values of the table
        TLinieValori *frunza = nullptr;
        for (int i = 0; i < m.Count() && !frunza; ++i)
            if (!m.Linie(i)->EsteTotal())
                frunza = m.Linie(i);
        QVERIFY(frunza);
        QVariantList parametri{id1_, frunza->Id};
        QStringList semne;
        for (int i = 1; i < parti.size(); ++i) {
            semne << QStringLiteral("?");
            if (parti[i] == QLatin1String("NULL"))
                parametri << QVariant();
            else if (i == parti.size() - 1 && coloane.endsWith(QLatin1String("MENTIUNI")))
                parametri << parti[i];
            else
                parametri << qlonglong(Fix(parti[i].toDouble()));
        }
        f_->Executa(QStringLiteral("insert into %1 (AN, ID_R, %2, %3) values (2012, ?, ?, %4)")
                        .arg(tabel, coloanaId, coloane, semne.join(QStringLiteral(", "))),
                    parametri);
        const QString toate = QStringLiteral("select * from %1 order by 1, 2, 3").arg(tabel);
        const QStringList inainte = f_->Rezultat(toate);

        pagina->LoadPozitie(id1_);
        QVERIFY(frunza->Incarcata);
        QVERIFY(frunza->AreValori());
        int incarcate = 0;
        for (int i = 0; i < m.Count(); ++i)
            incarcate += m.Linie(i)->Incarcata ? 1 : 0;
        QCOMPARE(incarcate, 1);
        f_->Salveaza(*pagina, id1_);
        // Nothing changed, nothing written: the stored row stays as it was.
        const QStringList dupa = f_->Rezultat(toate);
        QCOMPARE(dupa, inainte);

        pagina->ClearPozitie();
        f_->Salveaza(*pagina, id2_);
        QCOMPARE(f_->Rezultat(toate), dupa);
        f_->Executa(QStringLiteral("delete from %1 where ID_R = ?").arg(tabel), {id1_});
    }

    // Chapter IV in square metres: update, insert and delete in each grid; a
    // row set to zero goes unless it carries remarks; a row the clerk did not
    // change is not written; no remarks are stored as an empty text where the
    // table refuses NULL; hectares and ares go back to square metres.
    void suprafataArabila()
    {
        const auto curata = qScopeGuard([this] {
            for (const char *t : {"SUPR_ARABILA", "SUPR_SERE_SOLARII", "SUPR_GRADINI_FAM"})
                f_->Executa(QStringLiteral("delete from %1 where AN = 2012").arg(QLatin1String(t)));
        });
        const QString sere = QStringLiteral("insert into SUPR_SERE_SOLARII (AN, ID_R, ID_SUPR_SERE_SOLARII, "
                                            "SUPR, MENTIUNI) values (2012, ?, ?, ?, ?)");
        const QString gradini = QStringLiteral("insert into SUPR_GRADINI_FAM (AN, ID_R, ID_SUPR_GRADINI_FAM, "
                                               "SUPR, MENTIUNI) values (2012, ?, ?, ?, ?)");
        auto sera = [&](const char *cod) {
            return IdNomenclator("CFG_SUPR_SERE_SOLARII", "ID_SUPR_SERE_SOLARII", cod);
        };
        auto gradina = [&](const char *cod) {
            return IdNomenclator("CFG_SUPR_GRADINI_FAM", "ID_SUPR_GRADINI_FAM", cod);
        };
        f_->Executa(sere, {id1_, sera("02"), qlonglong(Fix(150)), QStringLiteral("")});
        f_->Executa(gradini, {id1_, gradina("02"), qlonglong(Fix(40.5)), QStringLiteral("rosii")});
        f_->Executa(gradini, {id1_, gradina("03"), qlonglong(Fix(10)), QStringLiteral("")});
        f_->Executa(gradini, {id2_, gradina("02"), qlonglong(Fix(3)), QStringLiteral("")});

        auto pagina = Deschide(QStringLiteral("IV"), id1_);
        TModelGridCapitol &a = pagina->Model(0);
        TModelGridCapitol &b = pagina->Model(1);
        TModelGridCapitol &c = pagina->Model(2);
        QCOMPARE(Rand(c, "01")->Valori[0].Zecimal, Fix(50.5));
        QCOMPARE(c.Valoare(*Rand(c, "02"), 2).GetAsCurrency(), Fix(40.5));
        QCOMPARE(c.NrColoane(), 4);

        const QString versiune03 = QStringLiteral("select RDB$RECORD_VERSION from SUPR_GRADINI_FAM where AN "
                                                  "= 2012 and ID_SUPR_GRADINI_FAM = %1")
                                       .arg(gradina("03"));
        const QStringList neschimbat = f_->Rezultat(versiune03);
        c.Stocheaza(*Rand(c, "02"), 2, Zecimal(0)); // its remarks keep it
        b.Stocheaza(*Rand(b, "02"), 2, Zecimal(0)); // empty remarks: deleted
        b.Stocheaza(*Rand(b, "03"), 2, Zecimal(Fix(12.25)));
        a.Stocheaza(*Rand(a, "02"), 2, Intreg(1));
        a.Stocheaza(*Rand(a, "02"), 3, Zecimal(Fix(150))); // 150 ares, shown bold red, stored as 2.5 ha
        QVERIFY(a.AriDepasite(*Rand(a, "02"), 3));
        QVERIFY(!a.PoateEdita(*Rand(a, "01"), 2));
        f_->Salveaza(*pagina, id1_);

        QCOMPARE(Stocate("SUPR_GRADINI_FAM", "CFG_SUPR_GRADINI_FAM", "ID_SUPR_GRADINI_FAM", "SUPR, MENTIUNI",
                         id1_),
                 QStringList({"01|10.0000|", "02|0.0000|rosii", "03|10.0000|"}));
        QCOMPARE(f_->Rezultat(versiune03), neschimbat); // not written
        QCOMPARE(Stocate("SUPR_SERE_SOLARII", "CFG_SUPR_SERE_SOLARII", "ID_SUPR_SERE_SOLARII",
                         "SUPR, MENTIUNI", id1_),
                 QStringList({"01|12.2500|", "03|12.2500|"}));
        QCOMPARE(Stocate("SUPR_ARABILA", "CFG_SUPR_ARABILA", "ID_SUPR_ARABILA", "SUPR, MENTIUNI", id1_),
                 QStringList({"01|25000.0000|NULL", "02|25000.0000|NULL", "41|25000.0000|NULL"}));
        QCOMPARE(Stocate("SUPR_GRADINI_FAM", "CFG_SUPR_GRADINI_FAM", "ID_SUPR_GRADINI_FAM", "SUPR", id2_),
                 QStringList({"02|3.0000"}));

        pagina->LoadPozitie(id1_);
        QCOMPARE(Rand(a, "02")->Valori[0].Intreg, 2);
        QCOMPARE(Rand(a, "02")->Valori[0].Ari, Fix(50));
        QVERIFY(Rand(c, "02")->Incarcata && !Rand(b, "02")->Incarcata && Rand(b, "03")->Incarcata);
    }

    // Chapter V: the orchards keep their number of trees, the totals of every
    // grid follow their rows (a total above the subtotal it names included).
    void pomiFructiferi()
    {
        const int livada = IdNomenclator("CFG_PLANTATII_POMICOLE", "ID_PLANTATII_POMICOLE", "02");
        f_->Executa(
            QStringLiteral("insert into PLANTATII_POMICOLE (AN, ID_R, ID_PLANTATII_POMICOLE, SUPR, CANT, "
                           "MENTIUNI) values (2012, ?, ?, ?, ?, ?)"),
            {id1_, livada, qlonglong(Fix(25000)), 120, QStringLiteral("livada")});
        f_->Executa(
            QStringLiteral("insert into POMI_FRUCTIFERI (AN, ID_R, ID_POMI_FRUCT, CANT_ROD, CANT_TIN) "
                           "values (2012, ?, ?, 5, 3)"),
            {id1_, IdNomenclator("CFG_POMI_FRUCTIFERI", "ID_POMI_FRUCT", "02")});

        auto pagina = Deschide(QStringLiteral("V"), id1_);
        TModelGridCapitol &a = pagina->Model(0);
        TModelGridCapitol &b = pagina->Model(1);
        TModelGridCapitol &d = pagina->Model(3);
        QCOMPARE(a.NrColoane(), 5);
        QCOMPARE(a.Valoare(*Rand(a, "01"), 3).GetAsInteger(), 3);
        QCOMPARE(b.Valoare(*Rand(b, "02"), 4).GetAsInteger(), 120);
        QCOMPARE(Rand(b, "01")->Valori[1].Intreg, 120);
        b.Stocheaza(*Rand(b, "03"), 3, Zecimal(Fix(50)));
        a.Stocheaza(*Rand(a, "04"), 2, Intreg(7));
        d.Stocheaza(*Rand(d, "03"), 2, Intreg(1));
        QCOMPARE(Rand(d, "02")->Valori[0].Intreg, 1);
        QCOMPARE(Rand(d, "01")->Valori[0].Intreg, 1); // 01 = 02 + 05, above them
        f_->Salveaza(*pagina, id1_);

        QCOMPARE(Stocate("PLANTATII_POMICOLE", "CFG_PLANTATII_POMICOLE", "ID_PLANTATII_POMICOLE",
                         "SUPR, CANT, MENTIUNI", id1_),
                 QStringList({"01|30000.0000|120|", "02|25000.0000|120|livada", "03|5000.0000|0|"}));
        QCOMPARE(
            Stocate("POMI_FRUCTIFERI", "CFG_POMI_FRUCTIFERI", "ID_POMI_FRUCT", "CANT_ROD, CANT_TIN", id1_),
            QStringList({"01|12|3", "02|5|3", "04|7|0"}));
        QCOMPARE(Stocate("VII_PEP_VITICOLE_HAMEISTI", "CFG_VII_PEP_VITICOLE_HAMEISTI",
                         "ID_VII_PEP_VITICOLE_HAMEISTI", "SUPR", id1_),
                 QStringList({"01|10000.0000", "02|10000.0000", "03|10000.0000"}));
    }

    // Chapter X: in grid b the total area and quantity of a row are the three
    // fertilisers added up and are never typed; grid a recomputes its totals;
    // hectares and kilograms are stored as typed.
    void ingrasaminte()
    {
        // a total row of the town hall's own in grid a
        f_->Executa(
            QStringLiteral("insert into CFG_APL_INGR_AMEND_PEST (AN, ID_APL_INGR_AMEND_PEST, COD_RAND, "
                           "DENUMIRE, FORMULA, STANDARD, VIZIBIL) values (2012, 900, '08', 'Total', '01+02', "
                           "'N', 'D')"));
        auto pagina = Deschide(QStringLiteral("X"), id2_);
        TModelGridCapitol &a = pagina->Model(0);
        TModelGridCapitol &b = pagina->Model(1);
        QCOMPARE(b.NrColoane(), 11);
        TLinieValori &grau = *Rand(b, "02");
        b.Stocheaza(grau, 4, Zecimal(Fix(2)));   // nitrogen area
        b.Stocheaza(grau, 8, Zecimal(Fix(1.5))); // potash area
        b.Stocheaza(grau, 9, Zecimal(Fix(250.5)));
        QCOMPARE(b.Valoare(grau, 2).GetAsCurrency(), Fix(3.5));
        QCOMPARE(b.Valoare(grau, 3).GetAsCurrency(), Fix(250.5));
        QCOMPARE(Rand(b, "01")->Valori[0].Zecimal, Fix(3.5));
        QVERIFY(!b.PoateEdita(grau, 2) && !b.PoateEdita(grau, 3));
        QVERIFY(b.PoateEdita(grau, 4) && b.PoateEdita(grau, 9));

        a.Stocheaza(*Rand(a, "01"), 2, Zecimal(Fix(1.25)));
        a.Stocheaza(*Rand(a, "02"), 3, Zecimal(Fix(10)));
        QCOMPARE(Rand(a, "08")->Valori[0].Zecimal, Fix(1.25));
        QCOMPARE(Rand(a, "08")->Valori[1].Zecimal, Fix(10));
        f_->Salveaza(*pagina, id2_);

        QCOMPARE(Stocate("UTIL_INGRASAMINTE_CH", "CFG_UTIL_INGRASAMINTE_CH", "ID_UTIL_INGRASAMINTE_CH",
                         "SUPR_T, CANT_T, SUPR_A, SUPR_P, CANT_P, MENTIUNI", id2_),
                 QStringList(
                     {"01|3.5000|250.50|2.0000|1.5000|250.50|", "02|3.5000|250.50|2.0000|1.5000|250.50|"}));
        QCOMPARE(Stocate("APL_INGR_AMEND_PEST", "CFG_APL_INGR_AMEND_PEST", "ID_APL_INGR_AMEND_PEST",
                         "SUPR, CANT", id2_),
                 QStringList({"01|1.2500|0.00", "02|0.0000|10.00", "08|1.2500|10.00"}));
        pagina->LoadPozitie(id2_);
        QCOMPARE(Rand(b, "02")->Valori[7].Zecimal, Fix(250.5));
        QVERIFY(Rand(a, "08")->Incarcata);
        f_->Executa(QStringLiteral("delete from CFG_APL_INGR_AMEND_PEST where ID_APL_INGR_AMEND_PEST = 900"));
    }

    void structuraPeAni_data()
    {
        QTest::addColumn<QString>("capitol");
        QTest::addColumn<int>("an");
        QTest::addColumn<QString>("taburi");   // the tabs shown, "" when the year raises
        QTest::addColumn<int>("coloaneGridA"); // columns of grid a
        QTest::addColumn<QString>("eroare");
        QTest::newRow("IV 2007") << "IV" << 2007 << "100" << 5 << "";
        QTest::newRow("IV 2010") << "IV" << 2010 << "111" << 5 << "";
        QTest::newRow("IV 2015") << "IV" << 2015 << "" << 5 << "Nu cunosc structura paginii pt anul: 2015";
        QTest::newRow("V 2007") << "V" << 2007 << "1111" << 4 << "";
        QTest::newRow("V 2014") << "V" << 2014 << "1111" << 5 << "";
        QTest::newRow("V 2003") << "V" << 2003 << "" << 5
                                << "Nu cunosc \"structura\" tabelului aferent parcelei pentru anul 2003";
        QTest::newRow("X 2015") << "X" << 2015 << "11" << 5 << "";
    }

    // The tabs and the columns of grid a by year, and the errors of a year a page does not know.
    void structuraPeAni()
    {
        QFETCH(QString, capitol);
        QFETCH(int, an);
        QFETCH(QString, taburi);
        QFETCH(int, coloaneGridA);
        QFETCH(QString, eroare);
        auto pagina = Pagina(capitol);
        pagina->InitStructura(); // 2012
        f_->Dm->AnulDeLucru = an;
        if (!eroare.isEmpty()) {
            try {
                pagina->InitStructura();
                QFAIL("no error");
            } catch (const Exception &e) {
                QCOMPARE(QString::fromUtf8(e.what()), eroare);
            }
            QCOMPARE(pagina->Model(0).NrColoane(), coloaneGridA);
            return;
        }
        pagina->InitStructura();
        QString vizibile;
        for (int i = 0; i < pagina->RzPageControl1->count(); ++i)
            vizibile += pagina->RzPageControl1->isTabVisible(i) ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(vizibile, taburi);
        QCOMPARE(pagina->Model(0).NrColoane(), coloaneGridA);
        QCOMPARE(pagina->Grid(0).G->Coloane().Count(), coloaneGridA);
        if (capitol == QLatin1String("V"))
            QCOMPARE(pagina->Grid(0).G->Coloane()[2]->NumeColoana(),
                     an < 2010 ? QStringLiteral("Cantitate") : QStringLiteral("Pomi pe rod"));
    }

    // The menu lists every leaf crop of the year once, also after the page is
    // prepared again; hiding a crop no household uses succeeds while others hold
    // areas; a crop with areas in the year, or typed for the open household, is
    // refused; shown again, a crop brings what the household has stored for it,
    // and the save updates that row as it was read (another workstation's
    // change of it meanwhile refuses the save) instead of inserting it twice.
    void vizibilitate()
    {
        const auto curata = qScopeGuard([this] {
            f_->Executa(QStringLiteral("update CFG_SUPR_ARABILA set VIZIBIL = 'D' where AN = 2012"));
            f_->Executa(QStringLiteral("delete from SUPR_ARABILA where AN = 2012"));
        });
        auto pagina = std::make_unique<TPgeSuprArabila>();
        f_->Dm->AnulDeLucru = 2011;
        pagina->InitStructura();
        f_->Dm->AnulDeLucru = 2012;
        pagina->InitStructura();
        const int frunze = f_->Numar(QStringLiteral(
            "select count(*) from CFG_SUPR_ARABILA where AN = 2012 and trim(coalesce(FORMULA, '')) = ''"));
        QCOMPARE(pagina->PopupMenu1->actions().size(), frunze);
        QCOMPARE(pagina->PopupMenu1->actions().first()->text(),
                 QStringLiteral("002 | - grâu comun şi grâu spelta"));

        auto id = [&](const char *cod) { return IdNomenclator("CFG_SUPR_ARABILA", "ID_SUPR_ARABILA", cod); };
        const QString ins = QStringLiteral(
            "insert into SUPR_ARABILA (AN, ID_R, ID_SUPR_ARABILA, SUPR, MENTIUNI) values (2012, ?, ?, ?, ?)");
        f_->Executa(ins, {id2_, id("03"), qlonglong(Fix(5000)), QVariant()});             // another household
        f_->Executa(ins, {id1_, id("05"), qlonglong(Fix(20000)), QStringLiteral("orz")}); // hidden below
        f_->Executa(
            QStringLiteral("update CFG_SUPR_ARABILA set VIZIBIL = 'N' where AN = 2012 and COD_RAND = '05'"));
        pagina->InitStructura();
        pagina->LoadPozitie(id1_);
        TModelGridCapitol &a = pagina->Model(0);
        const int randuri = a.Count();
        QVERIFY(!a.LinieCuId(id("05")));
        QVERIFY(!pagina->ItemCultura(id("05"))->isChecked());
        QCOMPARE(Rand(a, "01")->Valori[0].Intreg, 0);

        auto vizibil = [&](const char *cod) {
            return f_
                ->Rezultat(
                    QStringLiteral("select VIZIBIL from CFG_SUPR_ARABILA where AN = 2012 and COD_RAND = '%1'")
                        .arg(QLatin1String(cod)))
                .value(0);
        };
        // refused: areas of another household, then a value typed for this one
        pagina->ItemCultura(id("03"))->trigger();
        a.Stocheaza(*Rand(a, "04"), 2, Intreg(1));
        pagina->ItemCultura(id("04"))->trigger();
        QCOMPARE(f_->Intrebari.Mesaje,
                 QStringList({"Aceasta categorie contine suprafete", "Aceasta categorie contine suprafete"}));
        QCOMPARE(vizibil("03"), QStringLiteral("D"));
        QCOMPARE(vizibil("04"), QStringLiteral("D"));
        QVERIFY(pagina->ItemCultura(id("03"))->isChecked() && pagina->ItemCultura(id("04"))->isChecked());
        QCOMPARE(a.Count(), randuri);

        // hidden: nobody uses it
        pagina->ItemCultura(id("06"))->trigger();
        QCOMPARE(vizibil("06"), QStringLiteral("N"));
        QVERIFY(!a.LinieCuId(id("06")));
        QVERIFY(!pagina->ItemCultura(id("06"))->isChecked());
        QCOMPARE(a.Count(), randuri - 1);

        // shown again, at the end, with the household's stored row
        pagina->ItemCultura(id("05"))->trigger();
        QCOMPARE(vizibil("05"), QStringLiteral("D"));
        QVERIFY(pagina->ItemCultura(id("05"))->isChecked());
        TLinieValori *orz = a.Linie(a.Count() - 1);
        QCOMPARE(orz->Id, id("05"));
        QVERIFY(orz->Incarcata);
        QCOMPARE(orz->Valori[0].Intreg, 2);
        QCOMPARE(orz->Mentiuni, QStringLiteral("orz"));
        const QString versiuneOrz =
            QStringLiteral("select RDB$RECORD_VERSION from SUPR_ARABILA where AN = 2012 and ID_R = %1 and "
                           "ID_SUPR_ARABILA = %2")
                .arg(id1_)
                .arg(id("05"));
        QCOMPARE(QString::number(orz->Versiune), f_->Rezultat(versiuneOrz).value(0));
        QVERIFY(!orz->Modificata());                  // as it is stored
        QCOMPARE(Rand(a, "01")->Valori[0].Intreg, 3); // 02..11: orz and row 04
        a.Stocheaza(*orz, 2, Intreg(4));

        // changed meanwhile elsewhere: refused, the typed value stays
        f_->Executa(QStringLiteral("update SUPR_ARABILA set MENTIUNI = 'orz nou' where AN = 2012 and "
                                   "ID_R = ? and ID_SUPR_ARABILA = ?"),
                    {id1_, id("05")});
        QVERIFY_THROWS_EXCEPTION(EModificatDeAltPost, f_->Salveaza(*pagina, id1_));
        QCOMPARE(orz->Valori[0].Intreg, 4);
        pagina->LoadPozitie(id1_);
        QCOMPARE(orz->Mentiuni, QStringLiteral("orz nou"));
        a.Stocheaza(*orz, 2, Intreg(4));
        a.Stocheaza(*Rand(a, "04"), 2, Intreg(1));
        f_->Salveaza(*pagina, id1_);
        QCOMPARE(Stocate("SUPR_ARABILA", "CFG_SUPR_ARABILA", "ID_SUPR_ARABILA", "SUPR, MENTIUNI", id1_),
                 QStringList({"01|50000.0000|NULL", "04|10000.0000|NULL", "05|40000.0000|orz nou",
                              "41|50000.0000|NULL"}));
        QCOMPARE(f_->Erori, QStringList());
    }

    void codStricat_data()
    {
        QTest::addColumn<QString>("capitol");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("nomenclator");
        QTest::addColumn<QString>("coloanaId");
        QTest::newRow("IV a") << "IV" << 0 << "CFG_SUPR_ARABILA"
                              << "ID_SUPR_ARABILA";
        QTest::newRow("IV b") << "IV" << 1 << "CFG_SUPR_SERE_SOLARII"
                              << "ID_SUPR_SERE_SOLARII";
        QTest::newRow("V a") << "V" << 0 << "CFG_POMI_FRUCTIFERI"
                             << "ID_POMI_FRUCT";
        QTest::newRow("X b") << "X" << 1 << "CFG_UTIL_INGRASAMINTE_CH"
                             << "ID_UTIL_INGRASAMINTE_CH";
    }
    // A code that is not a number, stored by an earlier version from damaged
    // definitions, does not stop the household from opening: the row is shown
    // (and listed by the visibility menu).
    void codStricat()
    {
        QFETCH(QString, capitol);
        QFETCH(int, tab);
        QFETCH(QString, nomenclator);
        QFETCH(QString, coloanaId);
        const int randuri = Deschide(capitol, id1_)->Model(tab).Count();
        const QString insereaza =
            QStringLiteral("insert into %1 (AN, %2, COD_RAND, DENUMIRE, FORMULA, STANDARD, VIZIBIL) "
                           "values (2012, ?, ?, 'stricat', '', 'D', 'D')")
                .arg(nomenclator, coloanaId);
        f_->Executa(insereaza, {9001, QStringLiteral("")});
        f_->Executa(insereaza, {9002, QStringLiteral("x1")});
        const auto sterge = qScopeGuard([&] {
            f_->Executa(
                QStringLiteral("delete from %1 where %2 in (9001, 9002)").arg(nomenclator, coloanaId));
        });
        std::unique_ptr<TPaginaGriduri> pagina;
        try {
            pagina = Deschide(capitol, id1_);
        } catch (const Exception &e) {
            QFAIL(e.what());
        }
        TModelGridCapitol &m = pagina->Model(tab);
        QCOMPARE(m.Count(), randuri + 2);
        QVERIFY(m.LinieCuId(9001) && m.LinieCuId(9002));
        if (auto *iv = dynamic_cast<TPgeSuprArabila *>(pagina.get()); iv && tab == 0)
            QVERIFY(iv->ItemCultura(9002));
        f_->Salveaza(*pagina, id1_);
    }

    void capacitateaColoanelor_data()
    {
        QTest::addColumn<QString>("capitol");
        for (const char *c : {"IV", "V", "X"})
            QTest::newRow(c) << c;
    }
    // The limits the grids check are those of their tables: each value column
    // holds exactly up to its field's largest value with the decimals it keeps,
    // and the remarks up to the grid's length, NULL only where the grid writes it.
    void capacitateaColoanelor()
    {
        QFETCH(QString, capitol);
        auto pagina = Pagina(capitol);
        for (int tab = 0; tab < pagina->NrGriduri(); ++tab) {
            const TDescriptorGrid &d = pagina->Model(tab).Descriptor();
            auto coloana = [&](const QString &nume) {
                return f_
                    ->Rezultat(QStringLiteral(
                                   "select f.RDB$FIELD_TYPE, coalesce(f.RDB$FIELD_PRECISION, 0), "
                                   "f.RDB$FIELD_SCALE, coalesce(f.RDB$CHARACTER_LENGTH, 0), "
                                   "coalesce(r.RDB$NULL_FLAG, f.RDB$NULL_FLAG, 0) from RDB$RELATION_FIELDS r "
                                   "join RDB$FIELDS f on f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE where "
                                   "r.RDB$RELATION_NAME = '%1' and r.RDB$FIELD_NAME = '%2'")
                                   .arg(d.TabelDate, nume))
                    .value(0)
                    .split(QLatin1Char('|'));
            };
            for (const TCampValoare &c : d.Campuri) {
                const QStringList f = coloana(c.Coloana);
                const QByteArray unde = (d.TabelDate + QLatin1Char('.') + c.Coloana).toUtf8();
                if (c.Unitate == TUnitateCamp::Intreg) {
                    QVERIFY2(f.value(0) == QLatin1String("8"), unde.constData()); // INTEGER
                    continue;
                }
                const int zecimale = -f.value(2).toInt();
                Currency maxim = 1;
                for (int i = 0; i < f.value(1).toInt(); ++i)
                    maxim *= 10;
                maxim -= 1;
                for (int i = zecimale; i < 4; ++i)
                    maxim *= 10; // scaled by 10,000
                if (c.Unitate == TUnitateCamp::Suprafata) {
                    QVERIFY2(zecimale == 4 && maxim == MaximColoanaSuprafata, unde.constData());
                } else {
                    QVERIFY2(zecimale == c.Zecimale, unde.constData());
                    QVERIFY2(maxim == MaximCampZecimal(c), unde.constData());
                }
            }
            const QStringList m = coloana(QStringLiteral("MENTIUNI"));
            QCOMPARE(m.value(3).toInt(), d.LungimeMentiuni);
            QCOMPARE(m.value(4) == QLatin1String("1"), d.MentiuniObligatorii);
        }
    }

    void valoriZecimale_data()
    {
        QTest::addColumn<int>("coloana"); // chapter X, grid a: 2 hectares, 3 kilograms
        QTest::addColumn<qint64>("valoare");
        QTest::addColumn<QString>("mesaj"); // "" when kept
        QTest::newRow("hectares, four decimals") << 2 << qint64(1) << "";
        QTest::newRow("the most hectares") << 2 << qint64(MaximColoanaZecimal) << "";
        QTest::newRow("hectares beyond") << 2 << qint64(MaximColoanaZecimal + 1)
                                         << "Valoarea de la randul 01 (- hectare -) ar depasi "
                                            "99.999.999.999,9999, cea mai mare valoare care "
                                            "se poate pastra!";
        QTest::newRow("kilograms, two decimals") << 3 << qint64(Fix(12.25)) << "";
        QTest::newRow("kilograms, three decimals")
            << 3 << qint64(Fix(0.125))
            << "La randul 01, coloana \"- kg -\": se pot pastra cel mult 2 zecimale!";
        QTest::newRow("the most kilograms") << 3 << qint64(MaximColoanaZecimal * 100) << "";
        QTest::newRow("negative kilograms")
            << 3 << qint64(-Fix(1))
            << "La randul 01, coloana \"- kg -\": nu se pot introduce valori negative!";
    }
    // A fixed-point value is kept exactly as far as its column does: more
    // decimals than the column keeps, a value beyond it or below zero is refused
    // where it is typed; what is kept is stored and read back exactly.
    void valoriZecimale()
    {
        QFETCH(int, coloana);
        QFETCH(qint64, valoare);
        QFETCH(QString, mesaj);
        auto pagina = Pagina(QStringLiteral("X"));
        pagina->InitStructura();
        pagina->ClearPozitie();
        TModelGridCapitol &a = pagina->Model(0);
        TLinieValori &r = *Rand(a, "01");
        QString refuz;
        try {
            pagina->Grid(0).GVerificaValoare(&r, coloana, Zecimal(valoare));
            a.Stocheaza(r, coloana, Zecimal(valoare));
        } catch (const Exception &e) {
            refuz = e.message();
        }
        QCOMPARE(refuz, mesaj);
        if (!mesaj.isEmpty()) {
            QVERIFY(!r.AreValori());
            return;
        }
        static int noi = 0;
        const int idNou = id1_ + 800 + noi++;
        f_->Executa(
            QStringLiteral("insert into DATE_DE_IDENTIFICARE (AN, ID_R) values (2012, %1)").arg(idNou));
        f_->Salveaza(*pagina, idNou);
        pagina->LoadPozitie(idNou);
        QCOMPARE(a.Valoare(r, coloana).GetAsCurrency(), Currency(valoare));
    }

    void mentiuniLimitate_data()
    {
        QTest::addColumn<QString>("capitol");
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("lungime");
        QTest::addColumn<bool>("pastrat");
        QTest::newRow("X a longest") << "X" << 0 << 256 << true;
        QTest::newRow("X a too long") << "X" << 0 << 257 << false;
        QTest::newRow("IV b longest") << "IV" << 1 << 512 << true;
        QTest::newRow("IV b too long") << "IV" << 1 << 513 << false;
    }
    // "Ok" of the remarks dialog refuses more than the column holds with a
    // message and keeps the dialog open; the remarks stay as they were.
    void mentiuniLimitate()
    {
        QFETCH(QString, capitol);
        QFETCH(int, tab);
        QFETCH(int, lungime);
        QFETCH(bool, pastrat);
        auto pagina = Deschide(capitol, id1_);
        TLinieValori &r = *pagina->Model(tab).Linie(0);
        const QString inainte = r.Mentiuni;
        const QString text(lungime, QLatin1Char('m'));
        bool ramasDeschis = false;
        f_->Intrebari.Modal = [&](QDialog &fereastra) {
            auto &editor = dynamic_cast<TEditorMentiuni &>(fereastra);
            editor.RzMemo1->setPlainText(text);
            QTest::mouseClick(editor.RzBitBtn1, Qt::LeftButton);
            ramasDeschis = editor.result() != QDialog::Accepted;
            if (ramasDeschis)
                QTest::mouseClick(editor.RzBitBtn2, Qt::LeftButton);
            return editor.result();
        };
        const auto fara = qScopeGuard([this] { f_->Intrebari.Modal = nullptr; });
        bool potEdita = true;
        pagina->Grid(tab).GPotEdita(&r, pagina->Model(tab).NrColoane() - 1, potEdita);
        QVERIFY(!potEdita);
        QCOMPARE(ramasDeschis, !pastrat);
        QCOMPARE(r.Mentiuni, pastrat ? text : inainte);
        const QString mesaj =
            QStringLiteral(
                "Campul \"Mentiuni\" poate avea cel mult %1 caractere; textul introdus are %2 caractere!")
                .arg(lungime - 1)
                .arg(lungime);
        QCOMPARE(f_->Intrebari.Mesaje, pastrat ? QStringList() : QStringList{mesaj});
    }

    // The editor opens chapters IV, V and X, saves them with the position, and
    // fits a 1366 x 768 screen (screenshots into GLEBAR_CAPTURI=folder; run with
    // QT_QPA_PLATFORM=offscreen:configfile= a screen of that size).
    void inEditor()
    {
        TEditorPozitie ed;
        QTabWidget *t = ed.RzPageControl1;
        for (int tab : {3, 4, 9})
            QVERIFY(t->isTabEnabled(tab));
        ed.IncarcaPozitie(id2_);
        auto &x = dynamic_cast<TPaginaGriduri &>(*ed.Slot(10).Pagina);
        TModelGridCapitol &b = x.Model(1);
        b.Stocheaza(*Rand(b, "03"), 6, Zecimal(Fix(4)));
        QVERIFY(ed.SalveazaPozitia());
        QCOMPARE(Stocate("UTIL_INGRASAMINTE_CH", "CFG_UTIL_INGRASAMINTE_CH", "ID_UTIL_INGRASAMINTE_CH",
                         "SUPR_T, SUPR_F", id2_)
                     .filter(QStringLiteral("03|")),
                 QStringList({"03|4.0000|4.0000"}));
        QVERIFY(Rand(b, "03")->Incarcata);

        ed.show();
        ed.showNormal();
        ed.resize(1366, 768);
        const QString capturi = qEnvironmentVariable("GLEBAR_CAPTURI");
        for (int tab : {3, 4, 9}) {
            t->setCurrentIndex(tab);
            auto &pagina = dynamic_cast<TPaginaGriduri &>(*ed.Slot(tab + 1).Pagina);
            for (int g = 0; g < pagina.NrGriduri(); ++g) {
                if (!pagina.RzPageControl1->isTabVisible(g))
                    continue;
                pagina.RzPageControl1->setCurrentIndex(g);
                QApplication::processEvents();
                // Every caption of a tab fits its tab.
                QTabBar *bara = pagina.RzPageControl1->tabBar();
                const QFontMetrics fm(bara->font());
                for (const QString &rand : bara->tabText(g).split(QLatin1Char('\n')))
                    QVERIFY(fm.horizontalAdvance(rand) < bara->tabRect(g).width());
                QVERIFY(bara->geometry().right() <= pagina.width());
                if (!capturi.isEmpty())
                    ed.grab().save(QStringLiteral("%1/cap%2-%3.png").arg(capturi).arg(tab + 1).arg(g));
            }
        }
        if (!capturi.isEmpty()) {
            auto &iv = dynamic_cast<TPgeSuprArabila &>(*ed.Slot(4).Pagina);
            t->setCurrentIndex(3);
            iv.PopupMenu1->popup(iv.RzMenuButton1->mapToGlobal(QPoint(0, iv.RzMenuButton1->height())));
            QApplication::processEvents();
            iv.PopupMenu1->grab().save(QStringLiteral("%1/vizibilitate.png").arg(capturi));
            iv.PopupMenu1->hide();
        }
        f_->Executa(QStringLiteral("delete from UTIL_INGRASAMINTE_CH where AN = 2012"));
    }

    // Every table of the chapter catalogue that has rows in the chapter
    // definitions is a grid on the editor's page of its chapter, over its
    // nomenclature, with every value column (unit, decimals, in order), the
    // remarks and the formulas as its catalogue row says.
    void griduriDinCatalog()
    {
        const TFabricaPagini fabrica = FabricaPaginiImplicita();
        QWidget parinte;
        QSet<QString> griduri;
        for (int slot = 1; slot < NumarSloturiEditor; ++slot) {
            if (!fabrica[std::size_t(slot)])
                continue;
            TPaginaEditor *pagina = fabrica[std::size_t(slot)](&parinte);
            QList<TPaginaCapitol *> grile = pagina->findChildren<TPaginaCapitol *>();
            if (auto *unGrid = qobject_cast<TPaginaCapitol *>(pagina))
                grile << unGrid;
            for (TPaginaCapitol *g : grile) {
                const TDescriptorGrid &d = g->Model().Descriptor();
                if (d.TabelDate.isEmpty())
                    continue; // a summary the page computes
                const QByteArray tabel = d.TabelDate.toLatin1();
                const TTabelCapitol &t = TabelCapitol(tabel.constData());
                QVERIFY2(t.Capitol == slot, tabel.constData());
                QVERIFY2(
                    d.SqlNomenclator.contains(QStringLiteral(" from %1 ").arg(QLatin1String(t.Nomenclator))),
                    tabel.constData());
                QCOMPARE(d.ColoanaId, QLatin1String(t.ColoanaId));
                QCOMPARE(d.Campuri.size(), t.Valori.size());
                for (std::size_t i = 0; i < t.Valori.size(); ++i) {
                    QCOMPARE(d.Campuri[i].Coloana, QLatin1String(t.Valori[i].Coloana));
                    QVERIFY2(d.Campuri[i].Unitate == t.Valori[i].Unitate, t.Valori[i].Coloana);
                    if (t.Valori[i].Unitate != TUnitateCamp::Intreg)
                        QCOMPARE(d.Campuri[i].Zecimale, t.Valori[i].Zecimale);
                }
                QCOMPARE(d.CuMentiuni, t.Mentiuni != TMentiuniCapitol::Fara);
                QCOMPARE(d.MentiuniObligatorii, t.Mentiuni == TMentiuniCapitol::Obligatorii);
                if (d.CuMentiuni)
                    QCOMPARE(d.LungimeMentiuni, t.LungimeMentiuni);
                QCOMPARE(d.CuFormula, t.Formula == TFormulaCapitol::Totaluri);
                griduri.insert(d.TabelDate);
            }
        }
        for (const TTabelCapitol &t : CatalogCapitole())
            if (t.Simbol)
                QVERIFY2(griduri.contains(QLatin1String(t.TabelDate)), t.TabelDate);
    }
};

QTEST_MAIN(TestPaginiGriduri)
#include "tst_paginigriduri.moc"
