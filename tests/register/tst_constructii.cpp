// The household's buildings on a real register database filled by the
// household generator: one tab per dwelling-house kind of the year, the
// load (areas in hundredths, a house whose material the year lacks), the
// checks before saving with their messages in order, the save of annexes and
// houses, deleting and renumbering, the limits of what is typed, two
// workstations, and the tab in the editor at 1366 x 768.

#include "foundation/grid/ZubVGridEditorForm.h"
#include "foundation/grid/ZubVGridEditorLogica.h"
#include "register/editor/EditorMentiuni.h"
#include "register/editor/EditorPozitie.h"
#include "register/editor/PgeConstructii.h"
#include "register/editor/PgeDateDeIdentificare.h"
#include "tests/register/EditorFixture.h"
#include "tests/register/EditorTastat.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace glebar;

namespace {

// The question and the two messages the page is expected to raise, each with %1 taking a row
// number; validare compares them word for word with what the fixture records, so a change of
// wording in the page must be mirrored here, the "\r\n" included.
const QString IntrebareAn =
    QStringLiteral("La randul %1 nu ati introdus anul construirii!\r\nIgnorati eroarea?");
const QString MesajSuprafata = QStringLiteral("La randul %1 nu ati introdus suprafata");
const QString MesajMaterial = QStringLiteral("La randul %1 codul materialului de constructie este eronat!");

} // namespace

// Qt Test runs the private slots in their declared order. initTestCase builds one fixture for the
// whole class and init resets it before each test function and each data row. Each test that seeds
// rows uses its own household, PrimulIdR plus an offset from 0 to 4.
class TestConstructii : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::EditorFixture> f_;
    int casa_ = 0;               // the first dwelling-house kind of 2012
    std::vector<int> materiale_; // the material ids of 2012
    int anexa_ = 0;              // the first annex kind of 2012

    // InitStructura comes first so that the house tabs and the annex list of the working year
    // exist for LoadPozitie to fill; the caller owns the returned page.
    std::unique_ptr<TPgeConstructii> Deschide(int idR)
    {
        auto p = std::make_unique<TPgeConstructii>();
        p->InitStructura();
        p->LoadPozitie(idR);
        return p;
    }

    // Replaces the household's buildings of 2012: houses "NR|SUPRAFATA|ID_MAT|ANUL|MENTIUNI" of the first
    // house kind, and one annex area in ten-thousandths of a square metre (0: none).
    void Constructii(int idR, const QStringList &case_, qlonglong anexa = 0)
    {
        // Both tables are cleared for 2012 and this household, so the seed replaces what was there
        // rather than adding to it.
        f_->Executa(QStringLiteral("delete from CONSTRUCTII_CU_EXP where AN = 2012 and ID_R = ?"), {idR});
        f_->Executa(QStringLiteral("delete from CONSTRUCTII_ANEXE where AN = 2012 and ID_R = ?"), {idR});
        // Each string splits into five fields, and a trailing '|' leaves an empty remark:
        // "3|100000|99999|2001|" gives {"3", "100000", "99999", "2001", ""}.
        for (const QString &r : case_) {
            const QStringList c = r.split(QLatin1Char('|'));
            // SUPRAFATA goes in as ten-thousandths of a square metre, so 1234567 is stored as
            // 123.4567 m²; the house kind is always casa_.
            f_->Executa(QStringLiteral("insert into CONSTRUCTII_CU_EXP (AN, ID_R, ID_CONSTR, NR, SUPRAFATA, "
                                       "ID_MAT_CONSTR, ANUL, MENTIUNI) values (2012, ?, ?, ?, ?, ?, ?, ?)"),
                        {idR, casa_, c[0].toInt(), c[1].toLongLong(), c[2].toInt(), c[3].toInt(), c[4]});
        }
        // A zero annex area inserts no annex row at all, so the household then has houses only.
        if (anexa)
            f_->Executa(
                QStringLiteral("insert into CONSTRUCTII_ANEXE (AN, ID_R, ID_CONSTR, SUPRAFATA) values "
                               "(2012, ?, ?, ?)"),
                {idR, anexa_, anexa});
    }

    // Only rows of the first house kind are read, ordered by NR, so comparisons do not depend on
    // insertion order; the tests expect each row as "NR|area with four
    // decimals|material|year|remarks".
    QStringList CaseStocate(int idR)
    {
        return f_->Rezultat(
            QStringLiteral("select NR, SUPRAFATA, ID_MAT_CONSTR, ANUL, MENTIUNI from "
                           "CONSTRUCTII_CU_EXP where AN = 2012 and ID_R = %1 and ID_CONSTR = %2 "
                           "order by NR")
                .arg(idR)
                .arg(casa_));
    }

    // The tabs follow ID_CONSTR order and casa_ is the smallest house id of 2012, so tab 0 is the
    // kind that Constructii seeds.
    static TModelCasaDeLocuit &Casa(TPgeConstructii &p) { return p.Casa(0).Model(); }

    // Fills a house row as the clerk would.
    static void Completeaza(TModelCasaDeLocuit &m, TLinieConstrCuExp &l, int sutimi, int anul, int material,
                            const QString &observatii = {})
    {
        // One value holder is reused for every column; 12345 hundredths set through
        // SetAsIntegerDouaZecimale stands for 123,45 m². The material goes through the id argument
        // with an empty value, and -1 leaves the row without one.
        TZubValoareDate v;
        v.SetAsIntegerDouaZecimale(sutimi);
        m.Stocheaza(l, ccSuprafata, v);
        v.SetAsInteger(anul);
        m.Stocheaza(l, ccAnul, v);
        m.Stocheaza(l, ccMaterial, TZubValoareDate(), material);
        v.SetAsString(observatii);
        m.Stocheaza(l, ccObservatii, v);
    }

private slots:
    void initTestCase()
    {
        f_ = std::make_unique<test::EditorFixture>(2012, 5, 2011, 2012);
        // House kinds are those whose trimmed FORMULA is '1'; annex kinds are all the others, and
        // coalesce counts a null FORMULA as an annex.
        casa_ = f_->Numar(
            QStringLiteral("select min(ID_CONSTR) from CFG_CONSTR where AN = 2012 and trim(FORMULA) = '1'"));
        anexa_ = f_->Numar(QStringLiteral("select min(ID_CONSTR) from CFG_CONSTR where AN = 2012 and "
                                          "coalesce(trim(FORMULA), '') <> '1'"));
        // The materials are ordered by id, so materiale_[i] lines up with the i-th entry of the
        // page's material list, as incarcare checks.
        for (const QString &id : f_->Rezultat(QStringLiteral(
                 "select ID_MAT_CONSTR from CFG_MATERIAL_CONSTR where AN = 2012 order by ID_MAT_CONSTR")))
            materiale_.push_back(id.toInt());
        QVERIFY(casa_ > 0);
        QVERIFY(anexa_ > 0);
        // The tests refer to materiale_[1], so at least two materials of 2012 are required.
        QVERIFY(materiale_.size() >= 2);
    }
    void cleanupTestCase() { f_.reset(); }
    void init() { f_->Reseteaza(); }

    // The annex tab first, then one tab per house kind of the working year
    // named as the nomenclature names it; another year rebuilds them.
    void structura()
    {
        const QStringList case2012 = f_->Rezultat(QStringLiteral(
            "select DENUMIRE from CFG_CONSTR where AN = 2012 and trim(FORMULA) = '1' order by ID_CONSTR"));
        const int anexe2012 = f_->Numar(QStringLiteral(
            "select count(*) from CFG_CONSTR where AN = 2012 and coalesce(trim(FORMULA), '') <> '1'"));
        // An extra house kind is added to 2011 only, with id max+1, so the 2011 tab list differs
        // from the 2012 one and a rebuild can be told apart from the old tabs.
        f_->Executa(
            QStringLiteral("insert into CFG_CONSTR (AN, ID_CONSTR, COD_RAND, DENUMIRE, FORMULA, "
                           "STANDARD, VIZIBIL) select 2011, max(ID_CONSTR) + 1, '98', 'Casa de vacanta', "
                           "'1', 'N', 'D' from CFG_CONSTR where AN = 2011"));
        const QStringList case2011 = f_->Rezultat(QStringLiteral(
            "select DENUMIRE from CFG_CONSTR where AN = 2011 and trim(FORMULA) = '1' order by ID_CONSTR"));
        QVERIFY(case2011.size() >= 2);

        TPgeConstructii p;
        // The captions are read straight from the page control, in tab order.
        auto taburi = [&p] {
            QStringList t;
            for (int i = 0; i < p.RzPageControl1->count(); ++i)
                t << p.RzPageControl1->tabText(i);
            return t;
        };
        p.InitStructura();
        // The annex tab comes first, then the house kinds by id; NrCase counts only the house
        // tabs.
        QCOMPARE(taburi(), QStringList{"Anexe gospodaresti"} + case2012);
        QCOMPARE(p.NrCase(), case2012.size());
        QCOMPARE(p.ModelAnexe().Count(), anexe2012);

        // Only the working year changes before the second InitStructura, so the new tabs prove the
        // page rereads the nomenclature.
        f_->Dm->AnulDeLucru = 2011;
        p.InitStructura();
        QCOMPARE(taburi(), QStringList{"Anexe gospodaresti"} + case2011);
        QCOMPARE(p.NrCase(), case2011.size());
        // The last tab is the kind just inserted, with the highest id; its material list has every
        // material of 2011.
        QCOMPARE(p.Casa(p.NrCase() - 1).Model().Materiale().size(),
                 std::size_t(
                     f_->Numar(QStringLiteral("select count(*) from CFG_MATERIAL_CONSTR where AN = 2011"))));
        // Switching back to 2012 and rebuilding must bring the first tab list back exactly.
        f_->Dm->AnulDeLucru = 2012;
        p.InitStructura();
        QCOMPARE(taburi(), QStringList{"Anexe gospodaresti"} + case2012);
    }

    // Houses in the order of their numbers, areas in whole hundredths
    // (truncated); a house whose material the year lacks is read with an empty
    // material; the annex area as stored.
    void incarcare()
    {
        const int idR = f_->PrimulIdR;
        // The rows are seeded out of order, number 2 before number 1. House 3 uses material 99999,
        // which 2012 lacks.
        Constructii(idR,
                    {QStringLiteral("2|1234567|%1|1990|").arg(materiale_[1]),
                     QStringLiteral("1|855000|%1|1975|casa batraneasca").arg(materiale_[0]),
                     QStringLiteral("3|100000|99999|2001|")},
                    125000);
        auto p = Deschide(idR);
        TModelCasaDeLocuit &m = Casa(*p);
        QCOMPARE(m.Count(), 3);
        QStringList randuri;
        for (int i = 0; i < m.Count(); ++i) {
            QStringList celule;
            // Every cell is rendered through its column's data type, as the grid would show it.
            // The expected order of cells is number, area, year, material code, material name and
            // remarks.
            for (int c = 0; c < NrColoaneCasa; ++c)
                celule << TextValoareCelula(p->Casa(0).G->Coloane()[c]->TipDeDate(), {},
                                            m.Linie(i)->Valoare(c));
            randuri << celule.join(QLatin1Char('|'));
        }
        const TListaMatConstr &mat = m.Materiale();
        // 1234567 ten-thousandths is 123.4567 m², shown as 123,45 (truncated, not rounded to
        // 123,46), and 855000 is shown as 85,50. The unknown material leaves both code and name
        // empty.
        QCOMPARE(
            randuri,
            (QStringList{"1|85,50|1975|" + mat[0].Cod + "|" + mat[0].Denumire + "|casa batraneasca",
                         "2|123,45|1990|" + mat[1].Cod + "|" + mat[1].Denumire + "|", "3|10,00|2001|||"}));
        // The unknown id stays on the row even though its code and name are blank.
        QCOMPARE(m.Linie(2)->IdMatConstr, 99999);
        TLinieValori *anexa = p->ModelAnexe().LinieCuId(anexa_);
        QVERIFY(anexa);
        // Column 2 of the annex model holds the area; 125000 ten-thousandths reads as 12,50.
        QCOMPARE(TextValoareCelula(atCurrency, {}, p->ModelAnexe().Valoare(*anexa, 2)),
                 QStringLiteral("12,50"));

        // a new household: nothing anywhere
        p->ClearPozitie();
        // After ClearPozitie the same annex line is still read, now with a zero area, while the
        // house rows are gone.
        QCOMPARE(m.Count(), 0);
        QCOMPARE(p->ModelAnexe().Valoare(*anexa, 2).GetAsCurrency(), Currency(0));
    }

    void validare_data()
    {
        // Each row string is "area in hundredths|year|material". The material is an index into
        // materiale_, -1 means none and 9 means an id that no list has.
        QTest::addColumn<QStringList>(
            "randuri"); // area in hundredths|year|material (index, -1 none, 9 unknown)
        QTest::addColumn<QList<bool>>("raspunsuri");
        QTest::addColumn<QStringList>("mesaje");
        QTest::addColumn<QStringList>("intrebari");
        QTest::addColumn<bool>("valid");
        QTest::newRow("no house") << QStringList{} << QList<bool>{} << QStringList{} << QStringList{} << true;
        QTest::newRow("complete") << QStringList{"5000|1980|0", "7000|1990|1"} << QList<bool>{}
                                  << QStringList{} << QStringList{} << true;
        // The second row lacks both area and material, yet only the area message is expected, so
        // that row reports just its first fault.
        QTest::newRow("area before material") << QStringList{"5000|1980|0", "0|0|-1"} << QList<bool>{}
                                              << QStringList{MesajSuprafata.arg(2)} << QStringList{} << false;
        QTest::newRow("no material") << QStringList{"5000|1980|-1"} << QList<bool>{}
                                     << QStringList{MesajMaterial.arg(1)} << QStringList{} << false;
        QTest::newRow("material of no list") << QStringList{"5000|1980|9"} << QList<bool>{}
                                             << QStringList{MesajMaterial.arg(1)} << QStringList{} << false;
        // The answers are queued for the questions in the order they are asked. Answering No to
        // the missing year makes the save invalid with no message.
        QTest::newRow("no year, No") << QStringList{"5000|0|0"} << QList<bool>{false} << QStringList{}
                                     << QStringList{IntrebareAn.arg(1)} << false;
        QTest::newRow("no year, Yes") << QStringList{"5000|0|0"} << QList<bool>{true} << QStringList{}
                                      << QStringList{IntrebareAn.arg(1)} << true;
        // After Yes on row 1's year, checking goes on to row 2 and reports its material, so
        // questions and messages are recorded in separate lists.
        QTest::newRow("no year, Yes, then no material")
            << QStringList{"5000|0|0", "100|1950|-1"} << QList<bool>{true}
            << QStringList{MesajMaterial.arg(2)} << QStringList{IntrebareAn.arg(1)} << false;
    }
    void validare()
    {
        QFETCH(QStringList, randuri);
        QFETCH(QList<bool>, raspunsuri);
        QFETCH(QStringList, mesaje);
        QFETCH(QStringList, intrebari);
        QFETCH(bool, valid);
        TPgeConstructii p;
        p.InitStructura();
        p.ClearPozitie();
        TModelCasaDeLocuit &m = Casa(p);
        // The empty row comes first, yet the expected messages count the filled rows from 1.
        m.AdaugaConstructie().AnuleazaValori(); // an empty row is not checked
        for (const QString &r : randuri) {
            const QStringList c = r.split(QLatin1Char('|'));
            TLinieConstrCuExp &l = m.AdaugaConstructie();
            const int material = c[2].toInt();
            Completeaza(m, l, c[0].toInt(), c[1].toInt(),
                        material < 0 || material == 9 ? -1 : materiale_[std::size_t(material)]);
            if (material == 9)
                l.IdMatConstr = 99999; // as read from a damaged row
        }
        // The answers must be queued before ValidatePozitie, which asks while it checks.
        f_->Intrebari.Raspunsuri.assign(raspunsuri.begin(), raspunsuri.end());
        QCOMPARE(p.ValidatePozitie(f_->PrimulIdR), valid);
        QCOMPARE(f_->Intrebari.Mesaje, mesaje);
        QCOMPARE(f_->Intrebari.IntrebariPuse, intrebari);
    }

    // Annex areas with two decimals stored as square metres; a zero area
    // removes the annex; the houses of a kind replaced as a whole, numbers as
    // typed; a kind left with no house removes all its buildings.
    void salvare()
    {
        const int idR = f_->PrimulIdR + 1;
        // The house is 500000 ten-thousandths (50 m²) and the annex 90000 (9 m²) before the edits.
        Constructii(idR, {QStringLiteral("1|500000|%1|1960|veche").arg(materiale_[0])}, 90000);
        auto p = Deschide(idR);
        TModelGridCapitol &anexe = p->ModelAnexe();
        // "12,50" is parsed the way the cell editor parses it, with a decimal comma.
        TZubValoareDate v = ValoareDinEditor(atCurrency, QStringLiteral("12,50"), {});
        anexe.Stocheaza(*anexe.LinieCuId(anexa_), 2, v);
        TModelCasaDeLocuit &m = Casa(*p);
        // Nr is set directly to stand for a number typed by hand.
        m.Linie(0)->Nr = 7; // typed by hand
        Completeaza(m, m.AdaugaConstructie(), 12345, 2005, materiale_[1], QStringLiteral("noua"));
        // The added row takes 8, one past the 7 typed, not its position in the list.
        QCOMPARE(m.Linie(1)->Nr, 8);
        f_->Salveaza(*p, idR);
        // 12,50 from the editor is stored as 12.5000 m², and 12345 hundredths as 123.4500.
        QCOMPARE(f_->Rezultat(QStringLiteral("select SUPRAFATA from CONSTRUCTII_ANEXE where AN = 2012 and "
                                             "ID_R = %1 and ID_CONSTR = %2")
                                  .arg(idR)
                                  .arg(anexa_)),
                 QStringList{"12.5000"});
        QCOMPARE(CaseStocate(idR),
                 (QStringList{QStringLiteral("7|50.0000|%1|1960|veche").arg(materiale_[0]),
                              QStringLiteral("8|123.4500|%1|2005|noua").arg(materiale_[1])}));
        // A second page loaded from the database confirms the annex area survives the round trip.
        auto p2 = Deschide(idR);
        QCOMPARE(TextValoareCelula(atCurrency, {},
                                   p2->ModelAnexe().Valoare(*p2->ModelAnexe().LinieCuId(anexa_), 2)),
                 QStringLiteral("12,50"));

        // Setting the annex area to zero must remove the annex row itself on the next save.
        v.SetAsCurrency(0);
        anexe.Stocheaza(*anexe.LinieCuId(anexa_), 2, v);
        // Two Yes answers, one for each delete confirmation.
        f_->Intrebari.Raspunsuri = {true, true};
        // After the first delete the remaining row moves to index 0, so index 0 is deleted twice.
        QVERIFY(m.StergeConstructie(*m.Linie(0)));
        QVERIFY(m.StergeConstructie(*m.Linie(0)));
        QCOMPARE(m.Count(), 0);
        f_->Salveaza(*p, idR);
        QCOMPARE(CaseStocate(idR), QStringList{});
        QCOMPARE(
            f_->Numar(QStringLiteral("select count(*) from CONSTRUCTII_ANEXE where AN = 2012 and ID_R = %1")
                          .arg(idR)),
            0);
        // No error was logged in either save.
        QVERIFY(f_->Erori.isEmpty());
    }

    // Deleting asks with the row's values; No keeps it, Yes renumbers the rest.
    void stergere()
    {
        const int idR = f_->PrimulIdR + 2;
        Constructii(idR, {QStringLiteral("1|100000|%1|1970|prima").arg(materiale_[0]),
                          QStringLiteral("2|1234500|%1|1980|a doua").arg(materiale_[1]),
                          QStringLiteral("3|300000|%1|1990|a treia").arg(materiale_[0])});
        auto p = Deschide(idR);
        TModelCasaDeLocuit &m = Casa(*p);
        // The first confirmation is answered No and the second Yes.
        f_->Intrebari.Raspunsuri = {false, true};
        QVERIFY(!m.StergeConstructie(*m.Linie(1)));
        QCOMPARE(m.Count(), 3);
        QVERIFY(m.StergeConstructie(*m.Linie(1)));
        // The question is built from the row's number, its remarks as the name, its area (1234500
        // gives 123,45), its year and the name of its material. Both attempts ask the same text.
        const QString intrebare = QStringLiteral("Doriti sa stergeti linia numarul: 2 denumita: a doua cu "
                                                 "suprafata: 123,45 din anul: 1980 din material: ") +
                                  m.Materiale()[1].Denumire + QStringLiteral("?");
        QCOMPARE(f_->Intrebari.IntrebariPuse, (QStringList{intrebare, intrebare}));
        QCOMPARE(m.Count(), 2);
        // The third row, formerly number 3, becomes number 2 and keeps its remarks.
        QCOMPARE(m.Linie(0)->Nr, 1);
        QCOMPARE(m.Linie(1)->Nr, 2);
        QCOMPARE(m.Linie(1)->Mentiuni, QStringLiteral("a treia"));
    }

    // What the columns cannot hold is refused and changes nothing.
    void limite()
    {
        TPgeConstructii p;
        p.InitStructura();
        p.ClearPozitie();
        TModelCasaDeLocuit &m = Casa(p);
        TLinieConstrCuExp &l = m.AdaugaConstructie();
        TZubValoareDate v;
        // A text one character longer than LungimeObservatiiCasa is refused.
        v.SetAsString(QString(LungimeObservatiiCasa + 1, QLatin1Char('o')));
        QVERIFY_THROWS_EXCEPTION(Exception, m.Stocheaza(l, ccObservatii, v));
        // Cyrillic text is refused as well, and neither refusal touches Mentiuni.
        v.SetAsString(QStringLiteral("Дом"));
        QVERIFY_THROWS_EXCEPTION(Exception, m.Stocheaza(l, ccObservatii, v));
        QVERIFY(l.Mentiuni.isEmpty());
        // A negative area, -1,00, is refused and Suprafata stays 0.
        v.SetAsIntegerDouaZecimale(-100);
        QVERIFY_THROWS_EXCEPTION(Exception, m.Stocheaza(l, ccSuprafata, v));
        QCOMPARE(l.Suprafata, 0);
        // A text of exactly the maximum length is accepted whole.
        v.SetAsString(QString(LungimeObservatiiCasa, QLatin1Char('o')));
        m.Stocheaza(l, ccObservatii, v);
        QCOMPARE(l.Mentiuni.size(), LungimeObservatiiCasa);
        // the material list: every material of the year, only from the list
        TListaLiniiDeDateFiltrareCautare lista;
        QString mesaj;
        {
            // The braces end the link's life before lista is read.
            TListaLiniiDeDateFiltrareCautareLink link(lista);
            m.VarianteMaterial(link, mesaj);
        }
        QCOMPARE(mesaj, MesajFaraMateriale);
        QVERIFY(lista.DoarDinLista);
        QCOMPARE(lista.NumeColoane, (QStringList{"Cod", "Denumire"}));
        QCOMPARE(lista.Linii.size(), m.Materiale().size());
        for (std::size_t i = 0; i < m.Materiale().size(); ++i) {
            QCOMPARE(lista.Linii[i].Id, m.Materiale()[i].Id);
            QCOMPARE(lista.Linii[i].Texte, (QStringList{m.Materiale()[i].Cod, m.Materiale()[i].Denumire}));
        }
        // a material chosen from the list gives the row its id, code and name
        m.Stocheaza(l, ccCodMaterial, TZubValoareDate(), m.Materiale()[1].Id);
        QCOMPARE(l.IdMatConstr, m.Materiale()[1].Id);
        QCOMPARE(l.CodMaterial, m.Materiale()[1].Cod);
        QCOMPARE(l.Material, m.Materiale()[1].Denumire);
    }

    // Through the grid's cell editor: a row added is current in its area
    // column; a material is chosen from the list by its name (the row takes
    // its id and code); the observations through the remarks dialog.
    void inGrid()
    {
        TPgeConstructii p;
        p.InitStructura();
        p.ClearPozitie();
        // The page is shown so that the grid has geometry and a cell editor for the edits below.
        p.show();
        // Index 0 is the annex tab, so index 1 is the first house kind.
        p.RzPageControl1->setCurrentIndex(1);
        TFrmTabCasaDeLocuit &c = p.Casa(0);
        c.RzBitBtnAdaugaClick();
        c.RzBitBtnAdaugaClick();
        QCOMPARE(c.Model().Count(), 2);
        TLinieConstrCuExp &l = *c.Model().Linie(1);
        QCOMPARE(l.Nr, 2);
        // the row just added is current where its first value is typed
        QCOMPARE(c.G->Row() - c.G->FixedRows(), 1);
        QCOMPARE(c.G->Col(), int(ccSuprafata));
        QString text;
        // The helper makes the grid's editor take its input from text, which editeaza sets before
        // each edit; FixedRows()+1 is the grid row of model row 1.
        test::TasteazaInEditor(*c.G, &text);
        auto editeaza = [&](int coloana, const QString &t) {
            text = t;
            TZubValoareDate v = l.Valoare(coloana);
            c.G->EditeazaCelula(coloana, c.G->FixedRows() + 1, QString(), &l, v);
        };
        const TLinieMatConstr &material = c.Model().Materiale()[1];
        // Typing the material's name is enough to pick it, and the row then takes its id and code.
        editeaza(ccMaterial, material.Denumire);
        QCOMPARE(l.IdMatConstr, material.Id);
        QCOMPARE(l.CodMaterial, material.Cod);

        // the observations are written in the remarks dialog, never in the cell
        f_->Intrebari.Modal = [](QDialog &d) {
            static_cast<TEditorMentiuni &>(d).RzMemo1->setPlainText(QStringLiteral("cu etaj"));
            return int(QDialog::Accepted);
        };
        bool poate = true;
        // Asking to edit the remarks column opens the dialog and answers false, so the cell editor
        // does not open. The hook is cleared right after so that no later dialog uses it.
        c.G->OnPotEdita(&l, ccObservatii, poate);
        f_->Intrebari.Modal = nullptr;
        QVERIFY(!poate);
        QCOMPARE(l.Mentiuni, QStringLiteral("cu etaj"));
        QVERIFY(f_->Erori.isEmpty());
    }

    void douaPosturi_data()
    {
        QTest::addColumn<bool>("caseLaAmandoi");
        QTest::newRow("both change the houses") << true;
        QTest::newRow("the second changes the annexes") << false;
    }
    // Two workstations open the household; the first changes a house and
    // saves. The second's save over the houses is refused, its entries kept;
    // a save that leaves the houses as they were keeps the first one's change.
    void douaPosturi()
    {
        QFETCH(bool, caseLaAmandoi);
        const int idR = f_->PrimulIdR + 3;
        Constructii(idR, {QStringLiteral("1|500000|%1|1960|").arg(materiale_[0])});
        // AltPost stands for the second workstation on the same database.
        test::EditorFixture::AltPost post2(*f_);
        TEditorPozitie edA, edB;
        // Tab index 10 of the household editor holds slot 11, whose page is the buildings page.
        auto pagina = [](TEditorPozitie &ed) -> TPgeConstructii & {
            ed.RzPageControl1->setCurrentIndex(10);
            return dynamic_cast<TPgeConstructii &>(*ed.Slot(11).Pagina);
        };
        TPgeConstructii *a = nullptr, *b = nullptr;
        test::EditorFixture::PasiDouaPosturi p;
        // The steps are handed to DouaPosturi, which runs them in its own order.
        p.Deschide1 = [&] {
            edA.IncarcaPozitie(idR);
            a = &pagina(edA);
        };
        p.Deschide2 = [&] {
            edB.IncarcaPozitie(idR);
            b = &pagina(edB);
        };
        p.Salveaza1 = [&] {
            // The first workstation changes the year from 1960 to 1961 and must save successfully.
            Casa(*a).Stocheaza(*Casa(*a).Linie(0), ccAnul, test::Intreg(1961));
            QVERIFY(edA.SalveazaPozitia());
        };
        p.Salveaza2 = [&] {
            if (caseLaAmandoi) {
                // The second edits its stale copy: either the same house's year or, in the other
                // row, only the annex area.
                Casa(*b).Stocheaza(*Casa(*b).Linie(0), ccAnul, test::Intreg(1999));
            } else {
                TZubValoareDate v;
                v.SetAsCurrency(30000);
                b->ModelAnexe().Stocheaza(*b->ModelAnexe().LinieCuId(anexa_), 2, v);
            }
            return edB.SalveazaPozitia();
        };
        p.Stocat = [&] { return CaseStocate(idR); };
        // After a refused save the second page must still hold its 1999.
        p.Pastrate = [&] { QCOMPARE(Casa(*b).Linie(0)->Anul, 1999); };
        p.Verifica = [&] {
            // The stored house keeps the first workstation's 1961 in both rows. The annex count is
            // 0 when the second's save was refused, and 1 when it changed only annexes and went
            // through.
            QCOMPARE(CaseStocate(idR), QStringList{QStringLiteral("1|50.0000|%1|1961|").arg(materiale_[0])});
            QCOMPARE(f_->Numar(QStringLiteral(
                                   "select count(*) from CONSTRUCTII_ANEXE where AN = 2012 and ID_R = %1")
                                   .arg(idR)),
                     caseLaAmandoi ? 0 : 1);
        };
        // The flag is passed on together with the steps.
        f_->DouaPosturi(post2, p, caseLaAmandoi);
    }

    // The chapter XI tab at 1366 x 768, the annexes and a house kind
    // (screenshots into GLEBAR_CAPTURI=folder).
    void inEditor()
    {
        const int idR = f_->PrimulIdR + 4;
        Constructii(idR,
                    {QStringLiteral("1|855000|%1|1975|casa batraneasca, acoperis refacut").arg(materiale_[0]),
                     QStringLiteral("2|420000|%1|2008|").arg(materiale_[1])},
                    125000);
        TEditorPozitie ed;
        // The chapter tab is enabled even before a household is loaded.
        QVERIFY(ed.RzPageControl1->isTabEnabled(10));
        ed.IncarcaPozitie(idR);
        ed.show();
        // showNormal comes before resize so that the window takes the 1366 x 768 size.
        ed.showNormal();
        ed.resize(1366, 768);
        ed.RzPageControl1->setCurrentIndex(10);
        // Events are processed so that the layout and the tab switch take effect before the
        // visibility checks and screenshots.
        QApplication::processEvents();
        auto &p = dynamic_cast<TPgeConstructii &>(*ed.Slot(11).Pagina);
        QVERIFY(p.isVisible());
        const QString capturi = qEnvironmentVariable("GLEBAR_CAPTURI");
        // Screenshots are written only when GLEBAR_CAPTURI names a folder.
        if (!capturi.isEmpty())
            ed.grab().save(QStringLiteral("%1/cap11.png").arg(capturi));
        p.RzPageControl1->setCurrentIndex(1);
        QApplication::processEvents();
        if (!capturi.isEmpty())
            ed.grab().save(QStringLiteral("%1/cap11-casa.png").arg(capturi));
        TFrmTabCasaDeLocuit &c = p.Casa(0);
        QVERIFY(c.isVisible());
        // The delete button must end inside the frame, so it is not cut off at this size.
        QVERIFY(c.RzBitBtnSterge->geometry().bottom() < c.height());
        QCOMPARE(c.Model().Count(), 2);
        int latime = 0;
        // The column widths together must fit the viewport, so every column shows without
        // scrolling sideways.
        for (int i = 0; i < c.G->Coloane().Count(); ++i)
            latime += c.G->Coloane()[i]->Width();
        QVERIFY(latime <= c.G->viewport()->width());
    }
};

int main(int argc, char **argv)
{
    // main hands the test class to the runner from the test helpers and returns its result.
    return glebar::test::RuleazaPeEcranLaptop<TestConstructii>(argc, argv);
}
#include "tst_constructii.moc"
