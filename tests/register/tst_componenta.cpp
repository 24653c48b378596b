// The household's members on a real register database filled by the
// household generator: the load (head of the household first, the sex and
// birth date from the CNP, a member whose kinship the nomenclature lacks), the
// checks before saving with their messages in order, the save that replaces
// the members as a whole, deleting and renumbering, the kinship choice list,
// the texts limited to their columns, the keyboard on a member just added,
// two workstations, and a household entered through the editor found by the
// main list and both searches.

#include "foundation/grid/ZubVGridEditorForm.h"
#include "foundation/grid/ZubVGridEditorLogica.h"
#include "foundation/text/WinUtil.h"
#include "register/editor/EditorPozitie.h"
#include "register/editor/PgeComponentaGospodariei.h"
#include "register/editor/PgeDateDeIdentificare.h"
#include "register/list/ListaPozitii.h"
#include "register/list/LogicaCautareMultianuala.h"
#include "register/list/LogicaCautareSimpla.h"
#include "tests/register/EditorFixture.h"
#include "tests/register/EditorTastat.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <memory>

using namespace glebar;

namespace {

// A CNP with its control digit, from its first twelve digits.
QString Cnp(const QString &baza)
{
    const QString ponderi = QStringLiteral("279146358279");
    int suma = 0;
    for (int i = 0; i < 12; ++i)
        suma += baza[i].digitValue() * ponderi[i].digitValue();
    const int control = suma % 11 == 10 ? 1 : suma % 11;
    return baza + QString::number(control);
}

const QString CnpBarbat = Cnp(QStringLiteral("180010122114"));
const QString CnpFemeie = Cnp(QStringLiteral("285123112345"));

// A blank CNP is asked about as not filled in.
QString IntrebareCnpLipsa(const char *rand)
{
    return QStringLiteral("La randul %1 nu ati introdus codul numeric personal.\r\nIgnorati eroarea?")
        .arg(QLatin1String(rand));
}
QString IntrebareCnp(const char *rand)
{
    return QStringLiteral("Codul numeric personal introdus la randul %1 nu este corect.\r\nIgnorati eroarea?")
        .arg(QLatin1String(rand));
}
const QString IntrebareCapi = QStringLiteral(
    "S-au completat mai multe pozitii \"cap de gospodarie\" pe relatii rudenie.\r\nIgnorati eroarea?");

} // namespace

class TestComponenta : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::EditorFixture> f_;

    // Replaces the household's members of 2012 with rows "COD_RAND|NUME|CNP|COD_LEG_RUDENIE".
    void Membri(int idR, const QStringList &randuri)
    {
        f_->Executa(QStringLiteral("delete from COMPONENTA where AN = 2012 and ID_R = ?"), {idR});
        for (const QString &r : randuri) {
            const QStringList c = r.split(QLatin1Char('|'));
            f_->Executa(QStringLiteral("insert into COMPONENTA (AN, ID_R, COD_RAND, NUME, CNP, COD_SEX, "
                                       "COD_LEG_RUDENIE) values (2012, ?, ?, ?, ?, '1', ?)"),
                        {idR, c[0], c[1], c[2], c[3]});
        }
    }

    // The household's members of the year as stored, in COD_RAND order.
    QStringList Stocati(int idR, int an = 2012)
    {
        return f_->Rezultat(
            QStringLiteral("select COD_RAND, NUME, CNP, COD_SEX, COD_LEG_RUDENIE, AI_TIP, AI_SERIE, "
                           "AI_NUMAR from COMPONENTA where AN = %1 and ID_R = %2 order by COD_RAND")
                .arg(an)
                .arg(idR));
    }

    std::unique_ptr<TPgeComponentaGospodariei> Deschide(int idR)
    {
        auto pagina = std::make_unique<TPgeComponentaGospodariei>();
        pagina->InitStructura();
        pagina->LoadPozitie(idR);
        return pagina;
    }

    // Fills a row as the clerk would: name, CNP and a kinship chosen by its code.
    static void Completeaza(TModelComponentaGospodariei &m, TOpComponentaGospodariei &l, const QString &nume,
                            const QString &cnp, int rudenie)
    {
        m.Stocheaza(l, ccNume, nume);
        m.Stocheaza(l, ccCnp, cnp);
        for (const TLegRudenie &r : m.Rudenii())
            if (r.Cod.toInt() == rudenie)
                m.Stocheaza(l, ccRudenie, r.Denumire, rudenie);
    }

    static TOpComponentaGospodariei &Rand(TPgeComponentaGospodariei &p, int i) { return *p.Model().Linie(i); }

private slots:
    void initTestCase() { f_ = std::make_unique<test::EditorFixture>(2012, 5, 2011, 2012); }
    void cleanupTestCase() { f_.reset(); }
    void init() { f_->Reseteaza(); }

    // Head of the household first, the rows numbered as read; the sex and the
    // birth date come from a valid CNP only; a kinship the nomenclature lacks
    // shows empty with its code, and the member is not lost.
    void incarcare()
    {
        const int idR = f_->PrimulIdR;
        Membri(idR, {"05|Popa Ana|" + CnpFemeie + "|02", "02|Popa Vasile||77", "09|Popa Maria|123|03",
                     "01|Popa Ion|" + CnpBarbat + "|01"});
        auto p = Deschide(idR);
        TModelComponentaGospodariei &m = p->Model();
        QCOMPARE(m.Count(), 4);
        QStringList randuri;
        for (int i = 0; i < m.Count(); ++i) {
            QStringList celule;
            for (int c = 0; c < NrColoaneComponenta; ++c)
                if (c != ccMentiuni)
                    celule << m.Linie(i)->Text(c);
            randuri << celule.join(QLatin1Char('|'));
        }
        QCOMPARE(randuri, (QStringList{"Popa Ion|01|" + CnpBarbat + "|X||Cap de gospodărie|01|" +
                                           DataNasteriiDinCNP(CnpBarbat) + "|||",
                                       "Popa Ana|02|" + CnpFemeie + "||X|Soţ/soţie|02|" +
                                           DataNasteriiDinCNP(CnpFemeie) + "|||",
                                       "Popa Maria|03|123|||Fiu/fiică|03||||", "Popa Vasile|04|||||77||||"}));
        QCOMPARE(DM->ComponentiGospodarie,
                 (QStringList{"Popa Ion", "Popa Ana", "Popa Maria", "Popa Vasile"}));

        // a new household: one empty row "01" and no names
        p->ClearPozitie();
        QCOMPARE(m.Count(), 1);
        QCOMPARE(m.Linie(0)->CodRand, QStringLiteral("01"));
        QVERIFY(m.Linie(0)->EsteGoala());
        QVERIFY(DM->ComponentiGospodarie.isEmpty());
    }

    void validare_data()
    {
        QTest::addColumn<QStringList>("randuri"); // name|CNP|kinship code (00: none)|remarks
        QTest::addColumn<QList<bool>>("raspunsuri");
        QTest::addColumn<QStringList>("mesaje");
        QTest::addColumn<QStringList>("intrebari");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("rand"); // the row a message or question was about: current in the grid
        const QString ion = "Ion|" + CnpBarbat + "|01|";
        const QString ana = "Ana|" + CnpFemeie + "|02|";
        QTest::newRow("legal person, no member")
            << QStringList{"|||"} << QList<bool>{} << QStringList{} << QStringList{} << true << -1;
        QTest::newRow("empty rows skipped")
            << QStringList{ion, "|||", ana} << QList<bool>{} << QStringList{} << QStringList{} << true << -1;
        QTest::newRow("only remarks")
            << QStringList{"|||ceva"} << QList<bool>{} << QStringList{"La randul 01 nu ati introdus numele"}
            << QStringList{} << false << 0;
        QTest::newRow("only a kinship")
            << QStringList{ion, "||03|"} << QList<bool>{}
            << QStringList{"La randul 02 nu ati introdus numele"} << QStringList{} << false << 1;
        QTest::newRow("no kinship") << QStringList{"Ion|" + CnpBarbat + "||"} << QList<bool>{}
                                    << QStringList{"La randul 01 nu ati introdus rudenia"} << QStringList{}
                                    << false << 0;
        QTest::newRow("blank CNP, No") << QStringList{"Ion| |01|"} << QList<bool>{false} << QStringList{}
                                       << QStringList{IntrebareCnpLipsa("01")} << false << 0;
        QTest::newRow("wrong CNP, Yes, then a row without name")
            << QStringList{"Ion|123|01|", "|||x"} << QList<bool>{true}
            << QStringList{"La randul 02 nu ati introdus numele"} << QStringList{IntrebareCnp("01")} << false
            << 1;
        QTest::newRow("two heads, No") << QStringList{ion, "Ana|" + CnpFemeie + "|1|"} << QList<bool>{false}
                                       << QStringList{} << QStringList{IntrebareCapi} << false << -1;
        QTest::newRow("two heads, Yes") << QStringList{ion, "Ana|" + CnpFemeie + "|01|"} << QList<bool>{true}
                                        << QStringList{} << QStringList{IntrebareCapi} << true << -1;
    }
    void validare()
    {
        QFETCH(QStringList, randuri);
        QFETCH(QList<bool>, raspunsuri);
        QFETCH(QStringList, mesaje);
        QFETCH(QStringList, intrebari);
        QFETCH(bool, valid);
        QFETCH(int, rand);
        TPgeComponentaGospodariei p;
        p.InitStructura();
        p.ClearPozitie();
        TModelComponentaGospodariei &m = p.Model();
        for (int i = 0; i < randuri.size(); ++i) {
            TOpComponentaGospodariei &l = i == 0 ? *m.Linie(0) : m.AdaugaPersoana();
            const QStringList c = randuri[i].split(QLatin1Char('|'));
            l.Nume = c[0];
            l.CNP = c[1];
            for (const TLegRudenie &r : m.Rudenii())
                if (!c[2].isEmpty() && r.Cod.toInt() == c[2].toInt()) {
                    l.Rudenie = r.Denumire;
                    l.CodLegRudenie = c[2];
                }
            l.Mentiuni = c[3];
        }
        f_->Intrebari.Raspunsuri.assign(raspunsuri.begin(), raspunsuri.end());
        p.G->MoveCurrent(p.G->FixedCols(), p.G->FixedRows(), true, true);
        QCOMPARE(p.ValidatePozitie(-1), valid);
        QCOMPARE(f_->Intrebari.Mesaje, mesaje);
        QCOMPARE(f_->Intrebari.IntrebariPuse, intrebari);
        QCOMPARE(p.G->Row() - p.G->FixedRows(), std::max(rand, 0));
    }

    // The save replaces the household's members of the year: numbered
    // without gaps in grid order, empty rows left out, the sex from the CNP,
    // the identity document's type and series in capitals; another year and
    // another household keep theirs.
    void salvare()
    {
        const int idR = f_->PrimulIdR + 1;
        Membri(idR, {"01|Vechi|" + CnpBarbat + "|01", "02|Vechi Doi||03"});
        const QStringList anulTrecut = Stocati(idR, 2011);
        const QStringList altaGospodarie = Stocati(idR + 1);
        auto p = Deschide(idR);
        TModelComponentaGospodariei &m = p->Model();
        Completeaza(m, Rand(*p, 0), QStringLiteral("Dinu Ion"), CnpBarbat, 1);
        p->RzBitBtn1Click(); // an empty row between, never stored
        TOpComponentaGospodariei &ana = m.AdaugaPersoana();
        Completeaza(m, ana, QStringLiteral("Dinu Ana"), CnpFemeie, 2);
        m.Stocheaza(ana, ccAiTip, QStringLiteral("ci"));
        m.Stocheaza(ana, ccAiSerie, QStringLiteral("rx"));
        m.Stocheaza(ana, ccAiNumar, QStringLiteral("123456"));
        Completeaza(m, m.AdaugaPersoana(), QStringLiteral("Dinu Mara"), QStringLiteral("2999"), 3);
        QCOMPARE(m.Count(), 5);
        QCOMPARE(m.Linie(4)->CodRand, QStringLiteral("05"));
        f_->Salveaza(*p, idR);
        QCOMPARE(Stocati(idR), (QStringList{"01|Dinu Ion|" + CnpBarbat + "|1|01|||", "02|Vechi Doi|||03|||",
                                            "03|Dinu Ana|" + CnpFemeie + "|2|02|CI|RX|123456",
                                            "04|Dinu Mara|2999||03|||"}));
        QCOMPARE(Stocati(idR, 2011), anulTrecut);
        QCOMPARE(Stocati(idR + 1), altaGospodarie);

        // saved again after the commit: the versions taken over, no refusal
        m.Stocheaza(Rand(*p, 0), ccNume, QStringLiteral("Dinu Ioan"));
        f_->Salveaza(*p, idR);
        p->LoadPozitie(idR);
        QCOMPARE(m.Count(), 4);
        QCOMPARE(m.Linie(0)->Nume, QStringLiteral("Dinu Ioan"));
        QCOMPARE(m.Linie(3)->CodRand, QStringLiteral("04"));
    }

    // The sex stored comes from a valid CNP only: without one it is unknown
    // (empty), never male.
    void sexDinCnp_data()
    {
        QTest::addColumn<QString>("cnp");
        QTest::addColumn<QString>("sex");
        QTest::newRow("man born 1980") << CnpBarbat << "1";
        QTest::newRow("woman born 1985") << CnpFemeie << "2";
        QTest::newRow("boy born 2005") << Cnp(QStringLiteral("505031512345")) << "1";
        QTest::newRow("girl born 2010") << Cnp(QStringLiteral("610072012345")) << "2";
        QTest::newRow("blank") << QString() << QString();
        QTest::newRow("spaces") << QStringLiteral("   ") << QString();
        QTest::newRow("wrong check digit") << QStringLiteral("1800101221140") << QString();
        QTest::newRow("too short") << QStringLiteral("2999") << QString();
        QTest::newRow("first digit 3") << Cnp(QStringLiteral("380010122114")) << QString();
    }
    void sexDinCnp()
    {
        QFETCH(QString, cnp);
        QFETCH(QString, sex);
        const int idR = f_->PrimulIdR + 4;
        Membri(idR, {"01|Ene|" + CnpFemeie + "|01"});
        auto p = Deschide(idR);
        TModelComponentaGospodariei &m = p->Model();
        Completeaza(m, Rand(*p, 0), QStringLiteral("Ene Ion"), cnp, 1);
        f_->Salveaza(*p, idR);
        QCOMPARE(f_->Rezultat(QStringLiteral("select coalesce(COD_SEX, '') from COMPONENTA where AN = 2012 "
                                             "and ID_R = %1")
                                  .arg(idR)),
                 QStringList{sex});
        // the grid shows neither M nor F for an unknown sex
        QCOMPARE(Rand(*p, 0).Text(ccMasculin) + Rand(*p, 0).Text(ccFeminin),
                 sex.isEmpty() ? QString() : QStringLiteral("X"));
    }

    // A member whose kinship the nomenclature lacks is kept by a save that
    // does not change it, and the check asks the clerk to choose one.
    void rudenieNecunoscuta()
    {
        const int idR = f_->PrimulIdR + 2;
        Membri(idR, {"01|Radu Ion|" + CnpBarbat + "|01", "02|Radu Ana|" + CnpFemeie + "|77"});
        auto p = Deschide(idR);
        TModelComponentaGospodariei &m = p->Model();
        QCOMPARE(m.Count(), 2);
        QVERIFY(!p->ValidatePozitie(idR));
        QCOMPARE(f_->Intrebari.Mesaje, QStringList{"La randul 02 nu ati introdus rudenia"});

        m.Stocheaza(Rand(*p, 0), ccNume, QStringLiteral("Radu Ioan"));
        f_->Salveaza(*p, idR);
        QCOMPARE(f_->Rezultat(QStringLiteral("select NUME || '|' || COD_LEG_RUDENIE from COMPONENTA where "
                                             "AN = 2012 and ID_R = %1 order by COD_RAND")
                                  .arg(idR)),
                 (QStringList{"Radu Ioan|01", "Radu Ana|77"}));

        Completeaza(m, Rand(*p, 1), QStringLiteral("Radu Ana"), CnpFemeie, 2);
        f_->Intrebari.Mesaje.clear();
        QVERIFY(p->ValidatePozitie(idR));
        f_->Salveaza(*p, idR);
        QCOMPARE(Stocati(idR).at(1), "02|Radu Ana|" + CnpFemeie + "|2|02|||");
    }

    // "Sterge persoana" asks; Yes renumbers the rows after it and takes
    // exactly its name from the members' names; a name edit follows too.
    void stergere()
    {
        const int idR = f_->PrimulIdR + 3;
        Membri(idR, {"01|Stan A|" + CnpBarbat + "|01", "02|Stan B||03", "03|Stan C||03"});
        auto p = Deschide(idR);
        TModelComponentaGospodariei &m = p->Model();
        p->G->MoveCurrent(0, p->G->FixedRows() + 1, true, false);
        f_->Intrebari.Raspunsuri = {false, true};
        p->RzBitBtn2Click();
        QCOMPARE(m.Count(), 3);
        p->RzBitBtn2Click();
        QCOMPARE(
            f_->Intrebari.IntrebariPuse,
            QStringList(2, QStringLiteral("Doriti sa stergeti urmatorul component al gospodariei: Stan B?")));
        QCOMPARE(m.Count(), 2);
        QCOMPARE(Rand(*p, 1).Nume, QStringLiteral("Stan C"));
        QCOMPARE(Rand(*p, 1).CodRand, QStringLiteral("02"));
        QCOMPARE(DM->ComponentiGospodarie, (QStringList{"Stan A", "Stan C"}));
        m.Stocheaza(Rand(*p, 0), ccNume, QStringLiteral("Stan Z"));
        QCOMPARE(DM->ComponentiGospodarie, (QStringList{"Stan C", "Stan Z"}));
        p->RzBitBtn1Click();
        QCOMPARE(Rand(*p, 2).CodRand, QStringLiteral("03"));
    }

    // Every typed text fits its column of COMPONENTA: the grid's editor and
    // the page refuse a longer one, or a character code page 1250 lacks.
    void texteLimitate_data()
    {
        QTest::addColumn<int>("coloana");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stocat"); // empty: refused
        QTest::newRow("name at its length")
            << int(ccNume) << QString(128, QLatin1Char('a')) << QString(128, QLatin1Char('a'));
        QTest::newRow("name too long") << int(ccNume) << QString(129, QLatin1Char('a')) << QString();
        QTest::newRow("name outside 1250") << int(ccNume) << QStringLiteral("Bjørn") << QString();
        QTest::newRow("CNP too long") << int(ccCnp) << QString(33, QLatin1Char('1')) << QString();
        QTest::newRow("type in capitals") << int(ccAiTip) << QStringLiteral("bi") << QStringLiteral("BI");
        QTest::newRow("type too long") << int(ccAiTip) << QString(11, QLatin1Char('t')) << QString();
        QTest::newRow("series too long") << int(ccAiSerie) << QString(17, QLatin1Char('s')) << QString();
        QTest::newRow("number too long") << int(ccAiNumar) << QString(17, QLatin1Char('9')) << QString();
    }
    void texteLimitate()
    {
        QFETCH(int, coloana);
        QFETCH(QString, text);
        QFETCH(QString, stocat);
        TPgeComponentaGospodariei p;
        p.InitStructura();
        p.ClearPozitie();
        TOpComponentaGospodariei &l = Rand(p, 0);
        // the grid's editor checks the same length before it closes
        QCOMPARE(p.G->Coloane()[coloana]->LungimeMaxima, LungimeColoanaComponenta(coloana));
        if (stocat.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(Exception, p.Model().Stocheaza(l, coloana, text));
            QVERIFY(l.EsteGoala());
        } else {
            p.Model().Stocheaza(l, coloana, text);
            QCOMPARE(l.Text(coloana), stocat);
        }
    }
    // The limits are those of the table.
    void limiteleTabelului()
    {
        const QStringList coloane = f_->Rezultat(QStringLiteral(
            "select trim(R.RDB$FIELD_NAME) || '=' || F.RDB$CHARACTER_LENGTH from RDB$RELATION_FIELDS R join "
            "RDB$FIELDS F on F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE where R.RDB$RELATION_NAME = 'COMPONENTA' "
            "and "
            "R.RDB$FIELD_NAME in ('NUME', 'CNP', 'MENTIUNI', 'AI_TIP', 'AI_SERIE', 'AI_NUMAR') order by 1"));
        QCOMPARE(coloane, (QStringList{
                              QStringLiteral("AI_NUMAR=%1").arg(LungimeColoanaComponenta(ccAiNumar)),
                              QStringLiteral("AI_SERIE=%1").arg(LungimeColoanaComponenta(ccAiSerie)),
                              QStringLiteral("AI_TIP=%1").arg(LungimeColoanaComponenta(ccAiTip)),
                              QStringLiteral("CNP=%1").arg(LungimeColoanaComponenta(ccCnp)),
                              QStringLiteral("MENTIUNI=%1").arg(LungimeColoanaComponenta(ccMentiuni)),
                              QStringLiteral("NUME=%1").arg(LungimeColoanaComponenta(ccNume)),
                          }));
    }

    // The choice list offers the kinships whose code is a number, by that
    // number; the one chosen gives the row its code.
    void listaRudenii()
    {
        for (const char *r : {"'AB', 'Litere'", "'11', 'Vecin'"})
            f_->Executa(QStringLiteral("insert into CFG_LEG_RUDENIE (COD_LEG_RUDENIE, DENUMIRE) values (%1)")
                            .arg(QLatin1String(r)));
        TPgeComponentaGospodariei p;
        p.InitStructura();
        f_->Executa(QStringLiteral("delete from CFG_LEG_RUDENIE where COD_LEG_RUDENIE in ('AB', '11')"));
        p.ClearPozitie();
        TListaLiniiDeDateFiltrareCautare lista;
        QString mesaj;
        {
            TListaLiniiDeDateFiltrareCautareLink link(lista);
            p.Model().VarianteRudenie(link, mesaj);
        }
        QCOMPARE(mesaj, MesajFaraRudenii);
        QVERIFY(lista.DoarDinLista);
        QCOMPARE(lista.NumeColoane, (QStringList{"Denumire", "Cod"}));
        QStringList linii;
        for (const TLinieDeDateFiltrareCautare &l : lista.Linii)
            linii << QString::number(l.Id) + QLatin1Char('=') + l.Texte.join(QLatin1Char('|'));
        linii.sort();
        QCOMPARE(linii.size(), 11);
        QVERIFY(linii.contains(QStringLiteral("11=Vecin|11")));
        QVERIFY(linii.contains(QStringLiteral("1=Cap de gospodărie|01")));
        QVERIFY(!linii.join(QLatin1Char(' ')).contains(QStringLiteral("Litere")));
        p.Model().Stocheaza(Rand(p, 0), ccRudenie, QStringLiteral("Vecin"), 11);
        QCOMPARE(Rand(p, 0).CodLegRudenie, QStringLiteral("11"));

        // The cell shows the kinship stored: a free text is refused and the
        // row keeps its kinship; a name typed whole is that kinship.
        TOpComponentaGospodariei &l = Rand(p, 0);
        try {
            p.Model().Stocheaza(l, ccRudenie, QStringLiteral("Prieten"));
            QFAIL("free text accepted");
        } catch (const Exception &e) {
            QCOMPARE(e.message(), MesajRudenieDinLista);
        }
        QCOMPARE(l.Text(ccRudenie), QStringLiteral("Vecin"));
        QCOMPARE(l.CodLegRudenie, QStringLiteral("11"));
        p.Model().Stocheaza(l, ccRudenie, QStringLiteral(" cap de gospodărie"));
        QCOMPARE(l.Text(ccRudenie), QStringLiteral("Cap de gospodărie"));
        QCOMPARE(l.CodLegRudenie, QStringLiteral("01"));
    }

    // Through the grid's cell editor: the kinship is chosen from the list
    // (the row takes its code), and a name longer than its column keeps the
    // editor open with a message.
    void inGrid()
    {
        TPgeComponentaGospodariei p;
        p.InitStructura();
        p.ClearPozitie();
        p.show();
        TOpComponentaGospodariei &l = Rand(p, 0);
        QString text;
        bool ramasDeschis = false;
        test::TasteazaInEditor(*p.G, &text, &ramasDeschis);
        auto editeaza = [&](int coloana, const QString &t) {
            text = t;
            TZubValoareDate v;
            v.SetAsString(l.Text(coloana));
            p.G->EditeazaCelula(coloana, p.G->FixedRows(), QString(), &l, v);
        };
        editeaza(ccRudenie, QStringLiteral("Fiu/fiică"));
        QCOMPARE(l.Rudenie, QStringLiteral("Fiu/fiică"));
        QCOMPARE(l.CodLegRudenie, QStringLiteral("03"));

        editeaza(ccNume, QString(129, QLatin1Char('n')));
        QVERIFY(ramasDeschis);
        QVERIFY(l.Nume.isEmpty());
        QVERIFY(!f_->Erori.isEmpty());
        QVERIFY2(f_->Erori.first().contains(QStringLiteral("Numele si prenumele")),
                 qPrintable(f_->Erori.first()));
        editeaza(ccNume, QStringLiteral("Vlad Ion"));
        QCOMPARE(l.Nume, QStringLiteral("Vlad Ion"));
        QCOMPARE(DM->ComponentiGospodarie, QStringList{"Vlad Ion"});
    }

    // "Adauga persoana" pressed from the keyboard while another member's CNP
    // is current: the new row becomes current in the name column and the
    // grid has the keyboard, so the letters typed next are the new name.
    void adaugaPersoanaDaTastatura()
    {
        const int idR = f_->PrimulIdR + 2;
        Membri(idR, {"01|Rusu Ion|" + CnpBarbat + "|01", "02|Rusu Ana||02"});
        auto p = Deschide(idR);
        p->resize(1000, 500);
        p->show();
        p->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(p.get()));
        p->G->MoveCurrent(ccCnp, p->G->FixedRows(), true, true);
        p->RzBitBtn1->setFocus();
        QTest::keyClick(p->RzBitBtn1, Qt::Key_Space);
        QCOMPARE(p->Model().Count(), 3);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(p->G));
        QCOMPARE(p->G->Row() - p->G->FixedRows(), 2);
        QCOMPARE(p->G->Col(), int(ccNume));

        QString inceput;
        p->G->RulareEditor = [&inceput](TZubVGridEditorForm &f) {
            f.show();
            inceput = f.Ed->text();
            f.Ed->setText(inceput + QStringLiteral("ana Rusu"));
            f.SpeedButton1Click();
            const int r = f.isVisible() ? int(QDialog::Rejected) : f.result();
            f.hide();
            return r;
        };
        QTest::keyClick(QApplication::focusWidget(), 'I');
        QCOMPARE(inceput, QStringLiteral("I"));
        QCOMPARE(Rand(*p, 2).Nume, QStringLiteral("Iana Rusu"));
        QCOMPARE(Rand(*p, 2).CodRand, QStringLiteral("03"));
        QCOMPARE(Rand(*p, 0).CNP, CnpBarbat);
        QCOMPARE(p->Model().Count(), 3);
    }

    void douaPosturi_data()
    {
        QTest::addColumn<bool>("membriLaAmandoi");
        QTest::newRow("both change the members") << true;
        QTest::newRow("the second changes another chapter") << false;
    }
    // Two workstations open the household; the first changes a member and
    // saves. The second's save over the members is refused, its entries kept;
    // a save of the second that leaves the members as they were keeps the
    // first one's change.
    void douaPosturi()
    {
        QFETCH(bool, membriLaAmandoi);
        const int idR = f_->PrimulIdR + 4;
        Membri(idR, {"01|Mihai Ion|" + CnpBarbat + "|01", "02|Mihai Ana|" + CnpFemeie + "|02"});
        test::EditorFixture::AltPost post2(*f_);
        TEditorPozitie edA, edB;
        auto membri = [](TEditorPozitie &ed) -> TPgeComponentaGospodariei & {
            return dynamic_cast<TPgeComponentaGospodariei &>(*ed.Slot(1).Pagina);
        };
        const QString sql = QStringLiteral("select NUME from COMPONENTA where AN = 2012 and ID_R = %1 "
                                           "order by COD_RAND")
                                .arg(idR);
        test::EditorFixture::PasiDouaPosturi p;
        p.Deschide1 = [&] { edA.IncarcaPozitie(idR); };
        p.Deschide2 = [&] { edB.IncarcaPozitie(idR); };
        p.Salveaza1 = [&] {
            membri(edA).Model().Stocheaza(Rand(membri(edA), 1), ccNume, QStringLiteral("Mihai Ana Maria"));
            QVERIFY(edA.SalveazaPozitia());
        };
        p.Salveaza2 = [&] {
            if (membriLaAmandoi)
                membri(edB).Model().Stocheaza(Rand(membri(edB), 0), ccNume, QStringLiteral("Mihai Ionel"));
            else
                edB.DateIdentificare()->Model().Campuri[ciAdrNr] = QStringLiteral("77");
            return edB.SalveazaPozitia();
        };
        p.Stocat = [&] { return f_->Rezultat(sql); };
        p.Pastrate = [&] { QCOMPARE(Rand(membri(edB), 0).Nume, QStringLiteral("Mihai Ionel")); };
        p.Verifica = [&] { QCOMPARE(f_->Rezultat(sql), (QStringList{"Mihai Ion", "Mihai Ana Maria"})); };
        f_->DouaPosturi(post2, p, membriLaAmandoi);
    }

    // A household entered through the editor: the main list shows its head,
    // and the simple and the multi-year searches find it by name and by CNP.
    void editorListaSiCautari()
    {
        TEditorPozitie ed;
        ed.PozitieNoua();
        TModelDateIdentificare &id = ed.DateIdentificare()->Model();
        id.Volum = QStringLiteral("91");
        id.Pozitie = QStringLiteral("7");
        id.Campuri[ciAdrStr] = QStringLiteral("Zorilor");
        auto &p = dynamic_cast<TPgeComponentaGospodariei &>(*ed.Slot(1).Pagina);
        const QString cnp = Cnp(QStringLiteral("197031540321"));
        Completeaza(p.Model(), Rand(p, 0), QStringLiteral("Zamfirescu Teodor"), cnp, 1);
        Completeaza(p.Model(), p.Model().AdaugaPersoana(), QStringLiteral("Zamfirescu Ilinca"), CnpFemeie, 2);
        QVERIFY(ed.SalveazaPozitia());
        QVERIFY(f_->Erori.isEmpty());
        const int idR = ed.IdR;

        TModelPozitii lista;
        lista.Reincarca(f_->Dm->Tr, 2012);
        QVERIFY(lista.Linii().CautaIdR(idR));
        QCOMPARE(lista.Linii().CautaIdR(idR)->Nume, QStringLiteral("Zamfirescu Teodor"));
        std::vector<TInfoLinie *> toate;
        for (int i = 0; i < lista.Linii().Count(); ++i)
            toate.push_back(lista.Linii().Linie(i));
        for (const TCriteriiCautareSimpla &c :
             {TCriteriiCautareSimpla{std::nullopt, "", "", "", "ilinca zamfirescu", ""},
              TCriteriiCautareSimpla{std::nullopt, "", "", "", "", cnp.left(7)}}) {
            const std::vector<TInfoLinie *> gasite = CautaPozitii(f_->Dm->Tr, 2012, toate, c);
            QCOMPARE(gasite.size(), std::size_t(1));
            QCOMPARE(gasite[0]->IdR, idR);
        }
        for (const auto &[nume, cnpCautat] :
             {std::pair<QString, QString>{"teodor zamfirescu", ""}, std::pair<QString, QString>{"", cnp}}) {
            const TRezultatCautareMultianuala r = CautaMultianual(f_->Dm->Tr, nume, cnpCautat);
            QCOMPARE(r.Rezultat, TRezultatCautareMultianuala::Gasit);
            QCOMPARE(r.Randuri, 1);
            QVERIFY(r.Text.contains(QStringLiteral("Zamfirescu Teodor"), Qt::CaseInsensitive));
        }
    }

    // The chapter I tab at 1366 x 768: every caption readable in its column
    // (screenshot into GLEBAR_CAPTURI=folder).
    void inEditor()
    {
        const int idR = f_->PrimulIdR;
        Membri(idR, {"01|Popescu Gheorghe-Alexandru|" + CnpBarbat + "|01",
                     "02|Popescu Ana|" + CnpFemeie + "|02", "03|Popescu Maria||03"});
        TEditorPozitie ed;
        ed.IncarcaPozitie(idR);
        ed.show();
        ed.showNormal();
        ed.resize(1366, 768);
        ed.RzPageControl1->setCurrentIndex(0);
        QApplication::processEvents();
        auto &p = dynamic_cast<TPgeComponentaGospodariei &>(*ed.Slot(1).Pagina);
        QVERIFY(p.isVisible());
        const QString capturi = qEnvironmentVariable("GLEBAR_CAPTURI");
        if (!capturi.isEmpty())
            ed.grab().save(QStringLiteral("%1/cap1.png").arg(capturi));
        QVERIFY(p.RzBitBtn2->geometry().bottom() < p.height());
        // the header wraps a caption at its blanks: every word fits its column,
        // and every column fits the window, without scrolling
        const QFontMetrics fm(p.G->font());
        int latime = 0;
        for (int c = 0; c < p.G->Coloane().Count(); ++c) {
            const TZubVirtualGridColumn *col = p.G->Coloane()[c];
            for (const QString &cuvant : col->NumeColoana().split(QLatin1Char(' ')))
                QVERIFY2(fm.horizontalAdvance(cuvant) < col->Width(), qPrintable(col->NumeColoana()));
            latime += col->Width();
        }
        QVERIFY(latime <= p.G->viewport()->width());
    }
};

int main(int argc, char **argv)
{
    return glebar::test::RuleazaPeEcranLaptop<TestComponenta>(argc, argv);
}
#include "tst_componenta.moc"
