// The lists over the register on real databases: the alphabetical index
// (head's name, households without one last, then volume and position; the
// selection texts unchanged), the chapter II list (the surfaces per category
// of the year, NULL where a household has none and past the categories), the
// census (layout by person type, land-use row by year, INTOCMIT from the
// signatures or empty, the signatures kept with the last household), the two
// error lists, the simple filter, the papers' labels left out with an empty
// value (SIRUTA, a legal entity's sheet), and every list printed with its own
// layout on a generated register.

#include "devsupport/GeneratorGospodarii.h"
#include "foundation/text/WinUtil.h"
#include "platform/core/Exceptions.h"
#include "platform/database/Query.h"
#include "platform/reporting/Render.h"
#include "register/DM.h"
#include "register/Intrebari.h"
#include "reports/FR_Centralizari.h"
#include "reports/FR_EroriCNP.h"
#include "reports/FR_EroriParceleCategFolMultiple.h"
#include "reports/FR_FisaGospodarie.h"
#include "reports/FR_IndexGlebar.h"
#include "reports/FR_ListCap02.h"
#include "reports/FR_Paduri.h"
#include "reports/FR_Recensamant.h"
#include "reports/FiltruSimplu.h"
#include "reports/ListeRegistru.h"
#include "reports/ProgresGospodarii.h"
#include "reports/SelectiePozitii.h"
#include "reports/VaRogAsteptati.h"
#include "tests/register/BazeDeTest.h"
#include "tests/register/PozitiiFixture.h"
#include "tests/reports/TexteRaport.h"
#include "tests/support/SamplePages.h"
#include "tests/support/TestSupport.h"

#include <QColor>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <map>
#include <memory>

using namespace glebar;
using glebar::test::RegistruMic;

namespace {

// What the preview was handed, and the chapter II lines while it was open.
struct Previzualizare
{
    int Apeluri = 0;
    reporting::PreparedPages Pagini;
    TListaLiniiTeren Linii;
    TListaInfoSupr Categorii;
};

Previzualizare *gPreview = nullptr;
TFR_ListCap02 *gListCap02 = nullptr;

void PrimestePreview(const reporting::PreparedPages &pagini, const QString &)
{
    ++gPreview->Apeluri;
    gPreview->Pagini = pagini;
    if (gListCap02) {
        gPreview->Linii = gListCap02->LiniiRaport();
        gPreview->Categorii = gListCap02->CategoriiTeren();
    }
}

QStringList Texte(const reporting::PreparedPages &pagini)
{
    QStringList t;
    for (const QStringList &pagina : test::TextePePagini(pagini))
        t << pagina;
    return t;
}

// The cells of a table column, in print order: the texts without a fill that
// stand where the header whose (first line of) caption starts with antet
// stands.
QStringList Coloana(const reporting::PreparedPages &pagini, const QString &antet)
{
    QStringList celule;
    for (const reporting::PreparedPage &pagina : pagini.pages) {
        double stanga = -1;
        for (const reporting::PageItem &item : pagina.items)
            if (const auto *t = std::get_if<reporting::TextItem>(&item);
                t && t->fill.isValid() && t->text.startsWith(antet))
                stanga = t->rectMm.left();
        for (const reporting::PageItem &item : pagina.items)
            if (const auto *t = std::get_if<reporting::TextItem>(&item);
                t && !t->fill.isValid() && t->frame != reporting::PageFrame() &&
                qAbs(t->rectMm.left() - stanga) < 0.01)
                celule << t->text;
    }
    return celule;
}

// The names heading the category columns of the chapter II list on its first
// page, each cell's lines joined by a blank (a name broken in the middle of a
// word reads with a blank inside the word).
QStringList CategoriiAntet(const reporting::PreparedPages &pagini)
{
    QStringList nume;
    if (pagini.pages.empty())
        return nume;
    for (const reporting::PageItem &item : pagini.pages.front().items)
        if (const auto *t = std::get_if<reporting::TextItem>(&item); t && t->fill == QColor(0xf2, 0xf4, 0xf8))
            nume << QString(t->text).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return nume;
}

// A chapter II layout declaring the columns 1 to n.
QString LayoutCap02(int n)
{
    QString variabile = QStringLiteral("<variable name=\"DENUMIRE\"/><variable name=\"JUDET\"/>"
                                       "<variable name=\"SIRUTA\"/><variable name=\"AN\"/>");
    for (int i = 1; i <= n; ++i)
        variabile += QStringLiteral("<variable name=\"CR%1\"/><variable name=\"DC%1\"/>")
                         .arg(i, 2, 10, QLatin1Char('0'));
    return QStringLiteral("<report name=\"List0709Cap02\"><variables><category name=\"P\">") + variabile +
           QStringLiteral("</category></variables><page><masterdata name=\"Linii\" dataset=\"ListaLiniiRap\">"
                          "<text width=\"100\">[ListaLiniiRap.\"CapGospodarie\"]</text>"
                          "<text left=\"100\" width=\"50\">[CR01]=[ListaLiniiRap.\"VC01\"]</text>"
                          "</masterdata></page></report>");
}

// With GLEBAR_TEST_OUTPUT, the pages as "<nume>-<the data tag>.pdf" there.
void PastreazaPdf(const reporting::PreparedPages &pagini, const QString &nume)
{
    const QString iesire = qEnvironmentVariable("GLEBAR_TEST_OUTPUT");
    if (iesire.isEmpty())
        return;
    const QString rand = QString::fromUtf8(QTest::currentDataTag())
                             .replace(QStringLiteral(", "), QStringLiteral("-"))
                             .replace(QLatin1Char(' '), QLatin1Char('-'));
    reporting::ExportPdf(pagini, QStringLiteral("%1/%2-%3.pdf").arg(iesire, nume, rand));
}

std::optional<Currency> Ha(double ha)
{
    return Currency(ha * 10000) * CurrencyScale;
}

} // namespace

class TestListeRegistru : public QObject
{
    Q_OBJECT

    std::unique_ptr<RegistruMic> r_;
    std::unique_ptr<TDM> dm_;
    QTemporaryDir program_;  // the program's folder with the layouts beside it
    QTemporaryDir variante_; // layouts written by the tests
    Previzualizare preview_;

    QString ruleaza(const std::function<void()> &actiune)
    {
        preview_ = Previzualizare();
        const QString mesaj = test::messageOf(actiune);
        [&] { QVERIFY(!gTr->InTransaction()); }();
        return mesaj;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(program_.isValid() && variante_.isValid());
        QVERIFY(QDir(program_.path()).mkpath(QStringLiteral("Rapoarte")));
        QVERIFY(QDir(variante_.path()).mkpath(QStringLiteral("Rapoarte")));
        const QDir rapoarte(test::binDir() + QStringLiteral("/Rapoarte"));
        for (const QString &f : rapoarte.entryList({QStringLiteral("*_rp.bin")}, QDir::Files))
            QVERIFY(QFile::copy(rapoarte.filePath(f), program_.filePath(QStringLiteral("Rapoarte/") + f)));

        r_ = std::make_unique<RegistruMic>();
        // land categories: 2012 with codes ordered as numbers, 2011 apart
        const QList<std::tuple<int, int, QString, QString>> categorii{
            {2012, 11, "1", "Arabil"},      {2012, 12, "2", "Pasuni"}, {2012, 13, "10", "Curti, constructii"},
            {2012, 16, "4", "Vii"},         {2012, 17, "5", "Livezi"}, {2012, 18, "6", "Paduri"},
            {2012, 19, "7", "Neproductiv"}, {2011, 14, "3", "Fanete"}, {2011, 15, "8", "Ape"}};
        for (const auto &[an, id, cod, den] : categorii)
            r_->Executa(
                QStringLiteral(
                    "insert into CFG_CATEG_TEREN (AN, ID_CAT_TEREN, COD_RAND, DENUMIRE, STANDARD, VIZIBIL) "
                    "values "
                    "(:A, :I, :C, :D, 'N', 'D')"),
                {an, id, cod, den});
        // square metres
        const QList<std::tuple<int, int, int, int>> teren{{2012, 1, 11, 10000},
                                                          {2012, 1, 13, 2500},
                                                          {2012, 2, 12, 5000},
                                                          {2012, 5, 11, 3000},
                                                          {2011, 1, 14, 20000}};
        for (const auto &[an, idR, cat, mp] : teren)
            r_->Executa(QStringLiteral("insert into TEREN_IN_PROP_FP (AN, ID_R, ID_CAT_TEREN, SUPR) values "
                                       "(:A, :R, :C, :S)"),
                        {an, idR, cat, mp});

        dm_ = std::make_unique<TDM>();
        dm_->DirectorProgram = program_.path();
        dm_->Db.SetDatabaseName(r_->Db.DatabaseName());
        dm_->Db.Open();
        dm_->ActiveazaModul();
        r_->Executa(
            QStringLiteral("update CONFIGURARE set LOCALITATE = 'Vadu', JUDET = 'Cluj', SIRUTA = '54975'"));
        dm_->LoadIdentity();
        LoadLocalities(*ListaLocalitati);
        dm_->AnulDeLucru = 2012;
        gPreview = &preview_;
        reporting::SetPreviewHandler(PrimestePreview);
    }

    void cleanupTestCase()
    {
        reporting::SetPreviewHandler({});
        gPreview = nullptr;
        dm_.reset();
        r_.reset();
    }

    // By the head's name as Romanian sorts (ă after a, Ş after S, Ţ after T,
    // without regard to letter case), a legal entity under its unit's name,
    // then volume and position; households without a name last; the
    // selection's four texts reach the layout unchanged.
    void indexAlfabetic()
    {
        r_->Pozitie(2012, 8, RegistruMic::Vadu, 1, 7, 3, QStringLiteral("Morii"), QStringLiteral("1"));
        r_->Membru(2012, 8, QStringLiteral("POPESCU IONEL"), QStringLiteral("1"), QString());
        r_->Pozitie(2012, 9, RegistruMic::Vadu, 1, 2, 50, QVariant(), QVariant());
        r_->Membru(2012, 9, QStringLiteral("POPESCU IONEL"), QStringLiteral("1"), QString());
        r_->Pozitie(2012, 10, RegistruMic::Vadu, 1, 9, 9, QVariant(), QVariant()); // no member
        const QStringList nume{"Lupu Tudor", "lupu Ştefan", "ZAHARIA ION", "Ţepeş Vlad"};
        for (int i = 0; i < nume.size(); ++i) {
            r_->Pozitie(2012, 11 + i, RegistruMic::Vadu, 1, 3, i + 1, QVariant(), QVariant());
            r_->Membru(2012, 11 + i, nume[i], QStringLiteral("1"), QString());
        }
        r_->Pozitie(2012, 15, RegistruMic::Vadu, 3, 3, 5, QVariant(), QVariant());
        r_->Executa(
            QStringLiteral("update DATE_DE_IDENTIFICARE set DEN_UNIT = 'SC Agro SRL' where ID_R = 15"));

        TFR_IndexGlebar modul;
        QCOMPARE(modul.R1().LoadError(), QString());
        const QString mesaj = ruleaza([&] {
            modul.Tipareste(
                QStringLiteral("select distinct(DI.ID_R) from DATE_DE_IDENTIFICARE DI where (AN = 2012) "
                               "and (DI.ID_R <> 4)"),
                QStringLiteral("Vadu, Ştefăneşti"), QStringLiteral("Morii, O'Neil"), QStringLiteral("1 - 7"),
                QString());
        });
        r_->Executa(QStringLiteral("delete from DATE_DE_IDENTIFICARE where ID_R >= 8"));
        QCOMPARE(mesaj, QString());
        QCOMPARE(preview_.Apeluri, 1);
        QCOMPARE(Coloana(preview_.Pagini, QStringLiteral("Numele")),
                 (QStringList{"bădescu ion", "lupu Ştefan", "Lupu Tudor", "POP VASILE", "POPESCU IONEL",
                              "POPESCU IONEL", "POPESCU IONEL", "SC Agro SRL", "Ţepeş Vlad", "ZAHARIA ION",
                              "", ""}));
        QCOMPARE(Coloana(preview_.Pagini, QStringLiteral("Vol.")),
                 (QStringList{"1", "3", "3", "1", "2", "7", "7", "3", "3", "3", "2", "9"}));
        QCOMPARE(Coloana(preview_.Pagini, QStringLiteral("Poz.")),
                 (QStringList{"100", "2", "1", "10", "50", "3", "5", "5", "4", "3", "1", "9"}));
        QCOMPARE(modul.R1().Variable(QStringLiteral("LISTASTR")), QStringLiteral("'Morii, O''Neil'"));
        const QStringList texte = Texte(preview_.Pagini);
        QVERIFY(texte.contains(QStringLiteral("Străzi: Morii, O'Neil")));
        QVERIFY(texte.contains(QStringLiteral("Localităţi: Vadu, Ştefăneşti")));
        QVERIFY(texte.contains(QStringLiteral("Poziţii: ")));
    }

    // The selection on the index's header as the wizard words it: no comma
    // after a street that is not the list's last, the volumes named as
    // volumes; the count with its noun.
    void antetIndex()
    {
        const std::vector<TStradaListata> strazi =
            ListaStrazi({{{1, "Morii"}, "Vadu str. Morii"}, {{1, "Izvorului"}, "Vadu str. Izvorului", true}});
        TFR_IndexGlebar modul;
        const QString mesaj = ruleaza([&] {
            modul.Tipareste(
                QStringLiteral("select distinct(DI.ID_R) from DATE_DE_IDENTIFICARE DI where (AN = 2012) "
                               "and (DI.ID_R = 1)"),
                PasLocalitati(false, {{"Vadu", 1, true}, {QStringLiteral("Ştefăneşti"), 2, false}}).Rezumat,
                PasStrazi(false, strazi).Rezumat, PasVolume(TAlegereVolume::Toate, "", "", "").Rezumat,
                PasPozitii(false, "1", "10").Rezumat);
        });
        QCOMPARE(mesaj, QString());
        const QStringList texte = Texte(preview_.Pagini);
        for (const char *linie : {"Localităţi: Vadu", "Străzi: Vadu str. Izvorului", "Volume: Toate volumele",
                                  "Poziţii: de la poziţia 1 până la poziţia 10", "Total: 1 poziţie"})
            QVERIFY2(texte.contains(QString::fromUtf8(linie)), linie);
        if (const QString iesire = qEnvironmentVariable("GLEBAR_TEST_OUTPUT"); !iesire.isEmpty())
            reporting::ExportPdf(preview_.Pagini, iesire + QStringLiteral("/index-antet.pdf"));
    }

    // "Stop" while a list reads the register: nothing shown, nothing said, the
    // transaction ended; the same list prints in full afterwards.
    void oprireInTimpulCitirii()
    {
        const QString selectie =
            QStringLiteral("select distinct(DI.ID_R) from DATE_DE_IDENTIFICARE DI where (AN = 2012)");
        TFR_IndexGlebar modul;
        {
            TPasiRaport pasi(QStringLiteral("Se pregateste raportul..."), 0);
            pasi.Forma().RzBitBtn1->click();
            QCOMPARE(ruleaza([&] { modul.Tipareste(selectie, {}, {}, {}, {}); }), QString());
            QCOMPARE(preview_.Apeluri, 0);
        }
        QCOMPARE(ruleaza([&] { modul.Tipareste(selectie, {}, {}, {}, {}); }), QString());
        QCOMPARE(preview_.Apeluri, 1);
        QVERIFY(!Coloana(preview_.Pagini, QStringLiteral("Vol.")).isEmpty());
    }

    // A field of a chapter II line: the surfaces in the categories' order,
    // NULL where the household has none and past the categories; any other
    // name is refused with the message that names it.
    void campLinieCap02_data()
    {
        QTest::addColumn<QString>("camp");
        QTest::addColumn<QString>("valoare"); // "!" the message
        QTest::newRow("cap") << "CapGospodarie"
                             << "ION";
        QTest::newRow("adresa") << "adresa"
                                << "Loc. Vadu";
        QTest::newRow("prima") << "VC01"
                               << "1,5";
        QTest::newRow("fara rand") << "VC02"
                                   << "NULL";
        QTest::newRow("a treia") << "vc03"
                                 << "0,25";
        QTest::newRow("dupa categorii") << "VC04"
                                        << "NULL";
        QTest::newRow("ultima coloana") << "VC18"
                                        << "NULL";
        QTest::newRow("VC19") << "VC19"
                              << "!";
        QTest::newRow("alt nume") << "Nume"
                                  << "!";
    }
    void campLinieCap02()
    {
        QFETCH(QString, camp);
        QFETCH(QString, valoare);
        TLinieTeren linie{
            7, QStringLiteral("ION"), QStringLiteral("Loc. Vadu"), {Ha(1.5), std::nullopt, Ha(0.25)}};
        if (valoare == QLatin1String("!")) {
            QCOMPARE(test::messageOf([&] { TFR_ListCap02::ValoareCamp(linie, camp); }),
                     QStringLiteral("Nu cunosc %1. Poate vrei sa adaugi o linie de tipul \"else if VarName = "
                                    "'%1' in frxUserDataSet1GetValue()\"")
                         .arg(camp));
            return;
        }
        const reporting::Value v = TFR_ListCap02::ValoareCamp(linie, camp);
        if (valoare == QLatin1String("NULL"))
            QVERIFY(v.IsNull());
        else if (camp.startsWith(QLatin1String("VC"), Qt::CaseInsensitive))
            QCOMPARE(std::optional<Currency>(v.AsInteger()),
                     Ha(QLocale(QLocale::Romanian).toDouble(valoare)));
        else
            QCOMPARE(v.AsText(), valoare);
    }

    // The year's categories in use, in code order, and one line per
    // household with its surfaces under them.
    void listaCap02()
    {
        TFR_ListCap02 modul;
        gListCap02 = &modul;
        const QString mesaj = ruleaza([&] { modul.Tipareste(); });
        gListCap02 = nullptr;
        QCOMPARE(mesaj, QString());
        QCOMPARE(preview_.Categorii.size(), size_t(3));
        QCOMPARE(preview_.Categorii[0].CodRand, QStringLiteral("1"));
        QCOMPARE(preview_.Categorii[1].CodRand, QStringLiteral("2"));
        QCOMPARE(preview_.Categorii[2].CodRand, QStringLiteral("10"));
        QCOMPARE(modul.R1().Variable(QStringLiteral("DC03")), QStringLiteral("'Curti, constructii'"));
        QCOMPARE(modul.R1().Variable(QStringLiteral("CR04")), QStringLiteral("''"));
        QCOMPARE(preview_.Linii.size(), size_t(5));
        QStringList ordine;
        for (const TLinieTeren &l : preview_.Linii)
            ordine << l.CapGospodarie;
        // as Romanian sorts, without regard to case; no head: last
        QCOMPARE(ordine,
                 (QStringList{"bădescu ion", "POP VASILE", "POPESCU IONEL", "ŞTEFĂNESCU O'BRIEN", ""}));
        QMap<int, TLinieTeren> linii;
        for (const TLinieTeren &l : preview_.Linii)
            linii[l.IdR] = l;
        QCOMPARE(linii[1].Suprafete, (TListaDateSupr{Ha(1), std::nullopt, Ha(0.25)}));
        QCOMPARE(linii[2].Suprafete, (TListaDateSupr{std::nullopt, Ha(0.5), std::nullopt}));
        QCOMPARE(linii[3].Suprafete, (TListaDateSupr(3, std::nullopt)));
        QCOMPARE(linii[1].CapGospodarie, QStringLiteral("POPESCU IONEL"));
        QCOMPARE(linii[1].Adresa, QStringLiteral("Loc. Vadu, str. Morii, nr. 12A"));
        QCOMPARE(linii[3].Adresa, QStringLiteral("Loc. Ştefăneşti"));
        QVERIFY(modul.LiniiRaport().empty());
        // hectares with two decimals under their category, the total under it
        QCOMPARE(Coloana(preview_.Pagini, QStringLiteral("Capul gospodăriei")).size(), 5);
        QVERIFY(Texte(preview_.Pagini).contains(QStringLiteral("1,30")));
    }

    // A column's total of ten thousand hectares and more stays inside its cell.
    void listaCap02TotalMare()
    {
        r_->Executa(
            QStringLiteral("update TEREN_IN_PROP_FP set SUPR = 123456700 where AN = 2012 and ID_R = 5 "
                           "and ID_CAT_TEREN = 11"));
        TFR_ListCap02 modul;
        const QString mesaj = ruleaza([&] { modul.Tipareste(); });
        r_->Executa(QStringLiteral(
            "update TEREN_IN_PROP_FP set SUPR = 3000 where AN = 2012 and ID_R = 5 and ID_CAT_TEREN = 11"));
        QCOMPARE(mesaj, QString());
        // the household's own cell, then the column's total in the footer below it
        const reporting::TextItem *total = nullptr;
        for (const reporting::PageItem &item : preview_.Pagini.pages.back().items)
            if (const auto *t = std::get_if<reporting::TextItem>(&item); t && t->text.startsWith(u"12.34"))
                if (!total || t->rectMm.top() > total->rectMm.top())
                    total = t;
        QVERIFY(total);
        QCOMPARE(total->text, QStringLiteral("12.346,67"));
        QCOMPARE(reporting::TextLines(total->font, total->text,
                                      total->rectMm.width() - 2 * reporting::TextPaddingMm, true)
                     .size(),
                 1);
    }

    // A layout that declares the columns 1 to 5: every column it declares is
    // set (blank past the categories in use), and a category it lacks stops
    // the print.
    void listaCap02Coloane_data()
    {
        QTest::addColumn<int>("categorii");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("trei") << 3 << "";
        QTest::newRow("cinci") << 5 << "";
        QTest::newRow("sase") << 6 << "List0709Cap02 nu include variabila de raport CR06";
    }
    void listaCap02Coloane()
    {
        QFETCH(int, categorii);
        QFETCH(QString, mesaj);
        test::ScrieFisier(variante_.filePath(QStringLiteral("Rapoarte/List0709Cap02_rp.bin")),
                          LayoutCap02(5));
        const QList<int> extra{16, 17, 18};
        for (int i = 0; i < categorii - 3; ++i)
            r_->Executa(QStringLiteral("insert into TEREN_IN_PROP_FP (AN, ID_R, ID_CAT_TEREN, SUPR) values "
                                       "(2012, 5, :C, 100)"),
                        {extra[i]});
        dm_->DirectorProgram = variante_.path();
        TFR_ListCap02 modul;
        dm_->DirectorProgram = program_.path();
        const QString rezultat = ruleaza([&] { modul.Tipareste(); });
        r_->Executa(
            QStringLiteral("delete from TEREN_IN_PROP_FP where ID_R = 5 and ID_CAT_TEREN in (16, 17, 18)"));
        QCOMPARE(rezultat, mesaj);
        QCOMPARE(preview_.Apeluri, mesaj.isEmpty() ? 1 : 0);
        if (mesaj.isEmpty())
            QCOMPARE(modul.R1().Variable(QStringLiteral("DC05")),
                     categorii == 5 ? QStringLiteral("'Curti, constructii'") : QStringLiteral("''"));
    }

    void codRandRecensamant_data()
    {
        QTest::addColumn<int>("an");
        QTest::addColumn<QString>("cod");
        QTest::newRow("2004") << 2004 << "15";
        QTest::newRow("2009") << 2009 << "15";
        QTest::newRow("2010") << 2010 << "17";
        QTest::newRow("2014") << 2014 << "17";
        QTest::newRow("2003") << 2003 << "NU cunosc cod rand pentru anul: 2003";
        QTest::newRow("2015") << 2015 << "NU cunosc cod rand pentru anul: 2015";
    }
    void codRandRecensamant()
    {
        QFETCH(int, an);
        QFETCH(QString, cod);
        QString rezultat;
        const QString mesaj = test::messageOf([&] { rezultat = TFR_Recensamant::CodRandSuprafata(an); });
        QCOMPARE(mesaj.isEmpty() ? rezultat : mesaj, cod);
    }

    // The census of a locality and type: its layout, its households by
    // street as Romanian sorts (I, then Î, then M) with the year's
    // agricultural surface, each head counted once (a total row of chapter VII
    // beside its detail rows adds nothing, nor do the shipped "of which" rows
    // and bee families; a row of the town hall's own counts whatever its
    // code), the domicile whole, the signature and the date as given; an
    // empty list still prints its header.
    void recensamant_data()
    {
        QTest::addColumn<int>("localitate");
        QTest::addColumn<int>("tip");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("nume");
        QTest::addColumn<QStringList>("suprafete");
        QTest::addColumn<QStringList>("animale");
        QTest::addColumn<QStringList>("domicilii"); // forms with the column only
        QTest::addColumn<QString>("total");         // empty: no total line
        QTest::newRow("PF Vadu, total si detalii")
            << int(RegistruMic::Vadu) << 1 << "Recensamant_L1"
            << QStringList{"bădescu ion", "ILIE RADU", "IACOB DAN", "POPESCU IONEL"}
            << QStringList{"", "", "", "1,20"} << QStringList{"", "", "3", "7"} << QStringList{}
            << "Total: 4 înscrieri";
        QTest::newRow("PF strainasi Vadu")
            << int(RegistruMic::Vadu) << 2 << "Recensamant_L2" << QStringList{"POP VASILE"} << QStringList{""}
            << QStringList{"53"} << QStringList{"Str. Principală nr. 88, Loc. Timişoara, Jud. TM"}
            << "Total: 1 înscriere";
        // one legal entity, without a head
        QTest::newRow("PJ Stefanesti, una")
            << int(RegistruMic::Stefanesti) << 3 << "Recensamant_L3" << QStringList{} << QStringList{""}
            << QStringList{""} << QStringList{} << "Total: 1 înscriere";
        QTest::newRow("PF Albesti, nici una")
            << int(RegistruMic::Albesti) << 1 << "Recensamant_L1" << QStringList{} << QStringList{}
            << QStringList{} << QStringList{} << "";
    }
    void recensamant()
    {
        QFETCH(int, localitate);
        QFETCH(int, tip);
        QFETCH(QString, layout);
        QFETCH(QStringList, nume);
        QFETCH(QStringList, suprafete);
        QFETCH(QStringList, animale);
        QFETCH(QStringList, domicilii);
        QFETCH(QString, total);
        r_->Executa(QStringLiteral(
            "insert into CFG_SUPR_AGR (AN, ID_MOD_UTIL, COD_RAND, DENUMIRE, STANDARD, VIZIBIL) values "
            "(2012, 1, '17', 'Agricola', 'N', 'D')"));
        r_->Executa(QStringLiteral(
            "insert into CFG_SUPR_AGR (AN, ID_MOD_UTIL, COD_RAND, DENUMIRE, STANDARD, VIZIBIL) values "
            "(2012, 2, '15', 'Alta', 'N', 'D')"));
        r_->Executa(QStringLiteral("insert into UTILIZARE_SUPR_AGR (AN, ID_R, ID_MOD_UTIL, SUPR) values "
                                   "(2012, 1, 1, 12000)"));
        r_->Executa(QStringLiteral("insert into UTILIZARE_SUPR_AGR (AN, ID_R, ID_MOD_UTIL, SUPR) values "
                                   "(2012, 1, 2, 999)"));
        // chapter VII of the town hall's own: row 1 the total of rows 2 and 3
        // (stored as the editor stores it), row 4 and 5 rows of their own (4
        // under a code the shipped chapter gives an "of which" row)
        const QList<std::tuple<int, QString, QString, QVariant>> nomenclator{
            {1, "1", "Bovine - total", "2+3"},
            {2, "2", "Vaci", ""},
            {3, "3", "Tineret", QVariant()},
            {4, "24", "Ovine", " "},
            {5, "5", "Rate", ""}};
        for (const auto &[id, cod, den, formula] : nomenclator)
            r_->Executa(QStringLiteral("insert into CFG_ANIMALE_DOMESTICE (AN, ID_ANIMAL_DOM, COD_RAND, "
                                       "DENUMIRE, FORMULA, STANDARD, VIZIBIL) values (2012, :I, :C, :D, :F, "
                                       "'N', 'D')"),
                        {id, cod, den, formula});
        // the shipped chapter VII beside it: 3 dairy cows (with the totals
        // above them, as the editor stores them), 3 of them pregnant, 5 bee
        // families; on a street with Î, and one with I
        r_->AnimaleLivrate(2012);
        r_->Pozitie(2012, 20, RegistruMic::Vadu, 1, 8, 1, QStringLiteral("Învăţătorului"),
                    QStringLiteral("4"));
        r_->Membru(2012, 20, QStringLiteral("IACOB DAN"), QStringLiteral("1"), QString());
        r_->Pozitie(2012, 21, RegistruMic::Vadu, 1, 8, 2, QStringLiteral("Izvorului"), QStringLiteral("2"));
        r_->Membru(2012, 21, QStringLiteral("ILIE RADU"), QStringLiteral("1"), QString());
        for (const char *cod : {"01", "13", "15", "17", "24"})
            r_->Animal(2012, 20, QLatin1String(cod), 3);
        r_->Animal(2012, 20, QStringLiteral("71"), 5);
        const QList<std::tuple<int, int, int>> animale1{
            {1, 1, 7}, {1, 2, 3}, {1, 3, 4}, {2, 4, 49}, {2, 5, 4}};
        for (const auto &[idR, id, capete] : animale1)
            r_->Executa(
                QStringLiteral("insert into ANIMALE_DOMESTICE (AN, ID_R, ID_ANIMAL_DOM, CANT_S1, CANT_S2) "
                               "values (2012, :R, :I, :C, 50)"),
                {idR, id, capete});
        // household 2 lives in another locality
        r_->Executa(QStringLiteral(
            "update DATE_DE_IDENTIFICARE set DS_LOCALITATE = 'Timişoara', DS_JUDET = 'TM', DS_STR = "
            "'Principală', DS_NR = '88' where AN = 2012 and ID_R = 2"));
        TFR_Recensamant modul;
        const QString mesaj = ruleaza([&] { modul.Tipareste(localitate, tip, QDate(2026, 12, 13)); });
        for (const char *t :
             {"UTILIZARE_SUPR_AGR", "CFG_SUPR_AGR", "ANIMALE_DOMESTICE", "CFG_ANIMALE_DOMESTICE"})
            r_->Executa(QStringLiteral("delete from ") + QLatin1String(t));
        r_->Executa(QStringLiteral("delete from DATE_DE_IDENTIFICARE where ID_R in (20, 21)"));
        r_->Executa(QStringLiteral("update DATE_DE_IDENTIFICARE set DS_LOCALITATE = null, DS_JUDET = null, "
                                   "DS_STR = null, DS_NR = null where AN = 2012 and ID_R = 2"));
        QCOMPARE(mesaj, QString());
        QCOMPARE(modul.NumeLayout(), layout);
        QCOMPARE(modul.R1().LoadError(), QString());
        QCOMPARE(preview_.Apeluri, 1);
        QCOMPARE(Coloana(preview_.Pagini, QStringLiteral("Numele capului gospodăriei")), nume);
        const QStringList texte = Texte(preview_.Pagini);
        QVERIFY(texte.contains(QStringLiteral("Localitatea %1, anul 2012")
                                   .arg(ListaLocalitati->Localitate(localitate - 1)->Denumire)));
        QVERIFY(texte.contains(QStringLiteral("Data completării: 13.12.2026")));
        QCOMPARE(Coloana(preview_.Pagini, QStringLiteral("Supr")), suprafete);
        QCOMPARE(Coloana(preview_.Pagini, QStringLiteral("Animale")), animale);
        if (!domicilii.isEmpty())
            QCOMPARE(Coloana(preview_.Pagini, QStringLiteral("Domiciliul / sediul"))
                         .replaceInStrings(QStringLiteral("\n"), QStringLiteral(" ")),
                     domicilii);
        QCOMPARE(texte.filter(QRegularExpression(QStringLiteral("^Total"))),
                 total.isEmpty() ? QStringList() : QStringList{total});
        PastreazaPdf(preview_.Pagini, QStringLiteral("recensamant"));
    }

    // A census whose list ends low on its first page (38 households: the
    // total fits under the 38th, the signatures not) does not leave the
    // signatures alone on the second page: the last household and the total
    // go there with them, under the table's header. On each form.
    void recensamantSemnaturi_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<QString>("layout");
        QTest::newRow("L1") << 1 << "Recensamant_L1";
        QTest::newRow("L2") << 2 << "Recensamant_L2";
        QTest::newRow("L3") << 3 << "Recensamant_L3";
        QTest::newRow("L4") << 4 << "Recensamant_L4";
    }
    void recensamantSemnaturi()
    {
        QFETCH(int, tip);
        QFETCH(QString, layout);
        // in Albeşti, which has no household of its own
        for (int i = 1; i <= 38; ++i) {
            const QString numar = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
            r_->Pozitie(2012, 100 + i, RegistruMic::Albesti, tip, 1, i, QStringLiteral("Morii"), numar);
            if (tip <= 2)
                r_->Membru(2012, 100 + i, QStringLiteral("GOSPODAR ") + numar, QStringLiteral("1"),
                           QVariant());
            else
                r_->Executa(QStringLiteral("update DATE_DE_IDENTIFICARE set DEN_UNIT = :U where ID_R = :R"),
                            {QStringLiteral("GOSPODAR ") + numar, 100 + i});
        }
        TFR_Recensamant modul;
        const QString mesaj =
            ruleaza([&] { modul.Tipareste(RegistruMic::Albesti, tip, QDate(2026, 12, 13)); });
        r_->Executa(QStringLiteral("delete from COMPONENTA where ID_R > 100"));
        r_->Executa(QStringLiteral("delete from DATE_DE_IDENTIFICARE where ID_R > 100"));
        QCOMPARE(mesaj, QString());
        QCOMPARE(modul.NumeLayout(), layout);
        const QList<QStringList> pagini = test::TextePePagini(preview_.Pagini);
        QCOMPARE(pagini.size(), 2);
        QVERIFY(pagini[0].contains(QStringLiteral("GOSPODAR 37")));
        QVERIFY(!pagini[0].contains(QStringLiteral("GOSPODAR 38")));
        QVERIFY(pagini[0].filter(QRegularExpression(QStringLiteral("^(Total|Semnătura)"))).isEmpty());
        QVERIFY(pagini[1].contains(QStringLiteral("Nr. crt.")));
        QVERIFY(pagini[1].contains(QStringLiteral("GOSPODAR 38")));
        QVERIFY(pagini[1].contains(QStringLiteral("Total: 38 de înscrieri")));
        QVERIFY(pagini[1].contains(QStringLiteral("Semnătura ..............................")));
        PastreazaPdf(preview_.Pagini, QStringLiteral("recensamant-semnaturi"));
    }

    // The type and the year are refused before anything is read.
    void recensamantRefuzat()
    {
        TFR_Recensamant modul;
        QCOMPARE(ruleaza([&] { modul.Tipareste(RegistruMic::Vadu, 5, QDate(2012, 1, 1)); }),
                 QStringLiteral("NU cunosc tipul persoanei"));
        dm_->AnulDeLucru = 2015;
        const QString mesaj = ruleaza([&] { modul.Tipareste(RegistruMic::Vadu, 1, QDate(2012, 1, 1)); });
        dm_->AnulDeLucru = 2012;
        QCOMPARE(mesaj, QStringLiteral("NU cunosc cod rand pentru anul: 2015"));
        QCOMPARE(preview_.Apeluri, 0);
        QCOMPARE(modul.NumeLayout(), QString());
    }

    // INTOCMIT: the name beside the title on any row and place, or empty;
    // without a name the form leaves a line to write it on.
    void intocmit_data()
    {
        QTest::addColumn<QStringList>("randuri"); // per row: the five titles joined by "|"
        QTest::addColumn<QString>("nume");
        QTest::addColumn<QString>("linie"); // as the form prints it
        const QString deScris = QStringLiteral("Întocmit: ____________________");
        QTest::newRow("fara semnaturi") << QStringList{} << "" << deScris;
        QTest::newRow("alt titlu") << QStringList{"PRIMAR|SECRETAR|||"} << "" << deScris;
        QTest::newRow("al doilea rand, locul trei")
            << QStringList{"PRIMAR|SECRETAR|||", "PRIMAR||INTOCMIT||"} << "Semn 2.3 D'Souza"
            << "Întocmit: Semn 2.3 D'Souza";
        QTest::newRow("locul cinci") << QStringList{"||||INTOCMIT"} << "Semn 1.5 D'Souza"
                                     << "Întocmit: Semn 1.5 D'Souza";
        QTest::newRow("alta scriere") << QStringList{"PRIMAR| Intocmit |||"} << "Semn 1.2 D'Souza"
                                      << "Întocmit: Semn 1.2 D'Souza";
    }
    void intocmit()
    {
        QFETCH(QStringList, randuri);
        QFETCH(QString, nume);
        QFETCH(QString, linie);
        r_->Executa(QStringLiteral("delete from SEMNATURI"));
        for (int i = 0; i < randuri.size(); ++i) {
            const QStringList titluri = randuri[i].split(QLatin1Char('|'));
            QVariantList valori{QStringLiteral("Doc %1").arg(i), i + 1};
            for (int j = 0; j < 5; ++j)
                valori << titluri[j] << QStringLiteral("Semn %1.%2 D'Souza").arg(i + 1).arg(j + 1);
            r_->Executa(
                QStringLiteral("insert into SEMNATURI (DOCUMENT, NR, NUME_FCTIE_1, SEMN_FCTIE_1, "
                               "NUME_FCTIE_2, SEMN_FCTIE_2, NUME_FCTIE_3, SEMN_FCTIE_3, NUME_FCTIE_4, "
                               "SEMN_FCTIE_4, NUME_FCTIE_5, SEMN_FCTIE_5, ID_DOCUMENT) values (:D, :N, "
                               ":A1, :B1, :A2, :B2, :A3, :B3, :A4, :B4, :A5, :B5, :N2)"),
                valori << i + 1);
        }
        TFR_Recensamant modul;
        const QString mesaj = ruleaza([&] { modul.Tipareste(RegistruMic::Vadu, 1, QDate(2012, 3, 7)); });
        r_->Executa(QStringLiteral("delete from SEMNATURI"));
        QCOMPARE(mesaj, QString());
        QCOMPARE(modul.R1().Variable(QStringLiteral("INTOCMIT")), IntreApostrofuri(nume));
        QCOMPARE(Texte(preview_.Pagini).filter(QStringLiteral("Întocmit")), QStringList{linie});
    }

    // The members of the working year whose CNP is empty or not valid, by
    // locality, volume and position, with their household's head.
    void eroriCnp()
    {
        const QString valid1 = CnpPentru(QDate(1975, 1, 1), 1, 12, 345);
        const QString valid2 = CnpPentru(QDate(1979, 4, 4), 1, 12, 346);
        const QString valid3 = CnpPentru(QDate(1970, 6, 6), 1, 12, 347);
        auto cnp = [&](const QString &nume, const QVariant &valoare) {
            r_->Executa(QStringLiteral("update COMPONENTA set CNP = :C where NUME = :N and AN = 2012"),
                        {valoare, nume});
        };
        cnp(QStringLiteral("POPESCU IONEL"), valid1);
        cnp(QStringLiteral("POPESCU MARIA"), QString(QLatin1String("")));
        cnp(QStringLiteral("IONESCU ANA"), QVariant());
        cnp(QStringLiteral("POP VASILE"), valid2);
        cnp(QStringLiteral("ŞTEFĂNESCU O'BRIEN"), QStringLiteral("1650505123"));
        cnp(QStringLiteral("bădescu ion"), QStringLiteral(" ") + valid3 + QStringLiteral(" "));
        r_->Membru(2012, 3, QStringLiteral("RADU ILIE"), QStringLiteral("2"), QStringLiteral("abc"));

        TFR_EroriCNP modul;
        const QString mesaj = ruleaza([&] { modul.Tipareste(QDate(2012, 5, 9)); });
        r_->Executa(QStringLiteral("delete from COMPONENTA where ID_R = 3"));
        QCOMPARE(mesaj, QString());
        QCOMPARE(modul.R1().LoadError(), QString());
        QCOMPARE(Coloana(preview_.Pagini, QStringLiteral("Membrul")),
                 (QStringList{"IONESCU ANA", "POPESCU MARIA", "ŞTEFĂNESCU O'BRIEN", "RADU ILIE"}));
        QCOMPARE(Coloana(preview_.Pagini, QStringLiteral("Capul gospodăriei")),
                 (QStringList{"POP VASILE", "POPESCU IONEL", "ŞTEFĂNESCU O'BRIEN", ""}));
        QCOMPARE(Coloana(preview_.Pagini, QStringLiteral("CNP înscris")),
                 (QStringList{"", "", "1650505123", "abc"}));
        QCOMPARE(Coloana(preview_.Pagini, QStringLiteral("Localitatea")),
                 (QStringList{"Vadu", "", "", "Ştefăneşti"}));
        QVERIFY(Texte(preview_.Pagini).contains(QStringLiteral("Anul 2012, lista din 09.05.2012")));

        // a year without such members: the clerk is told so, no preview
        TIntrebariScriptate intrebari;
        TIntrebariInlocuite inlocuite(intrebari);
        dm_->AnulDeLucru = 2010;
        const QString gol = ruleaza([&] { modul.Tipareste(QDate(2010, 5, 9)); });
        dm_->AnulDeLucru = 2012;
        QCOMPARE(gol, QString());
        QCOMPARE(preview_.Apeluri, 0);
        QCOMPARE(intrebari.Mesaje,
                 QStringList{"Nu exista membri ai gospodariilor fara CNP valid in anul 2010."});
    }

    // One run per household and year that has a parcel under two land
    // categories, over all years, under the wait form; an empty list says so.
    void eroriParcele()
    {
        const QList<std::tuple<int, int, int>> parcele{{2012, 1, 2}, {2012, 2, 5}, {2011, 3, 1}};
        for (const auto &[an, id, idR] : parcele) {
            r_->Executa(
                QStringLiteral("insert into PARCELE (AN, ID_PARCELA, ID_LOCALITATE, TOP) values (:A, :P, 1, "
                               ":T)"),
                {an, id, QStringLiteral("T%1").arg(id)});
            r_->Executa(
                QStringLiteral("insert into ASOCIERE_PARCELA (AN, ID_PARCELA, ID_R) values (:A, :P, :R)"),
                {an, id, idR});
        }
        const QList<std::tuple<int, int, int, int>> suprafete{
            {2012, 1, 2, 11}, {2012, 1, 2, 12}, {2012, 2, 5, 11}, {2011, 3, 1, 14}, {2011, 3, 1, 15}};
        for (const auto &[an, id, idR, cat] : suprafete)
            r_->Executa(
                QStringLiteral("insert into SUPR_PARCELA (AN, ID_R, ID_PARCELA, ID_CAT_TEREN, SUPR_EV, "
                               "SUPR_IV) values (:A, :R, :P, :C, 1500, 0)"),
                {an, idR, id, cat});
        TFR_EroriParceleCategFolMultiple modul;
        const QString mesaj = ruleaza([&] { modul.Tipareste(); });
        const reporting::PreparedPages pagini = preview_.Pagini;
        // "Stop" on the wait form after the first household keeps its pages
        TFR_EroriParceleCategFolMultiple oprit;
        int maxim = 0;
        oprit.DupaGospodarie = [&](int) {
            QVERIFY(oprit.Progres() && oprit.Progres()->Forma().isVisible());
            maxim = oprit.Progres()->Forma().PB->maximum();
            oprit.Progres()->Forma().RzBitBtn1->click();
        };
        const QString mesajOprit = ruleaza([&] { oprit.Tipareste(); });
        const int paginiOprit = preview_.Pagini.Count();
        for (const char *t : {"SUPR_PARCELA", "ASOCIERE_PARCELA", "PARCELE"})
            r_->Executa(QStringLiteral("delete from ") + QLatin1String(t));
        QCOMPARE(mesajOprit, QString());
        QCOMPARE(maxim, 2);
        QCOMPARE(oprit.GospodariiTiparite(), 1);
        QCOMPARE(paginiOprit, 1);
        QVERIFY(!oprit.Progres());
        // nothing to list: the clerk is told so, no preview
        {
            TIntrebariScriptate intrebari;
            TIntrebariInlocuite inlocuite(intrebari);
            TFR_EroriParceleCategFolMultiple gol;
            QCOMPARE(ruleaza([&] { gol.Tipareste(); }), QString());
            QCOMPARE(preview_.Apeluri, 0);
            QCOMPARE(intrebari.Mesaje,
                     QStringList{"Nu exista parcele inscrise cu mai multe categorii de folosinta."});
        }
        QCOMPARE(mesaj, QString());
        QCOMPARE(modul.R1().LoadError(), QString());
        QCOMPARE(modul.GospodariiTiparite(), 2);
        QCOMPARE(pagini.Count(), 2);
        const QStringList texte = Texte(pagini);
        QVERIFY(texte.contains(QStringLiteral("Anul 2011 — volumul 7, poziţia 5: POPESCU IONEL")));
        QVERIFY(texte.contains(QStringLiteral("Anul 2012 — volumul 1, poziţia 10: POP VASILE")));
        QCOMPARE(Coloana(pagini, QStringLiteral("Categoria de folosinţă")),
                 (QStringList{"3 - Fanete", "8 - Ape", "1 - Arabil", "2 - Pasuni"}));
    }

    // Only the households with a parcel recorded on a total land category (one
    // with a formula) are listed, with those parcels alone: a parcel on two
    // detail categories is the other list's, not this one's.
    void eroriParceleFormula()
    {
        r_->Executa(QStringLiteral(
            "insert into CFG_CATEG_TEREN (AN, ID_CAT_TEREN, COD_RAND, DENUMIRE, FORMULA, STANDARD, VIZIBIL) "
            "values (2012, 20, '11', 'Teren agricol - total (1+2)', '1+2', 'N', 'D')"));
        // parcel 1 of household 2 on the categories 1 and 2; parcel 4 of household 1 on 1 and on the total
        for (const auto &[id, idR] : {std::pair{1, 2}, std::pair{4, 1}}) {
            r_->Executa(
                QStringLiteral("insert into PARCELE (AN, ID_PARCELA, ID_LOCALITATE, TOP) values (2012, "
                               ":P, 1, :T)"),
                {id, QStringLiteral("T%1").arg(id)});
            r_->Executa(
                QStringLiteral("insert into ASOCIERE_PARCELA (AN, ID_PARCELA, ID_R) values (2012, :P, :R)"),
                {id, idR});
        }
        for (const auto &[id, idR, cat] :
             {std::tuple{1, 2, 11}, std::tuple{1, 2, 12}, std::tuple{4, 1, 11}, std::tuple{4, 1, 20}})
            r_->Executa(
                QStringLiteral("insert into SUPR_PARCELA (AN, ID_R, ID_PARCELA, ID_CAT_TEREN, SUPR_EV, "
                               "SUPR_IV) values (2012, :R, :P, :C, 2500, 0)"),
                {idR, id, cat});
        TFR_EroriParceleCategFolFormula modul;
        const QString mesaj = ruleaza([&] { modul.Tipareste(); });
        const reporting::PreparedPages pagini = preview_.Pagini;
        const int apeluri = preview_.Apeluri;
        for (const char *t : {"SUPR_PARCELA", "ASOCIERE_PARCELA", "PARCELE"})
            r_->Executa(QStringLiteral("delete from ") + QLatin1String(t));
        r_->Executa(QStringLiteral("delete from CFG_CATEG_TEREN where ID_CAT_TEREN = 20"));
        QCOMPARE(mesaj, QString());
        QCOMPARE(apeluri, 1);
        QCOMPARE(modul.R1().LoadError(), QString());
        QCOMPARE(modul.GospodariiTiparite(), 1);
        const QStringList texte = Texte(pagini);
        QVERIFY(
            texte.contains(QStringLiteral("Parcele înscrise pe categorii de folosinţă totale (cu formulă)")));
        QCOMPARE(Coloana(pagini, QStringLiteral("Categoria de folosinţă")),
                 QStringList{"11 - Teren agricol - total (1+2)"});
        QCOMPARE(Coloana(pagini, QStringLiteral("Nr. top.")), QStringList{"T4"});
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("parcele-formula.pdf"));
        reporting::ExportPdf(pagini, pdf);
        test::KeepForLooking(pdf);
    }

    // The filter keeps itself open without a locality or with the date the
    // clerk emptied, each with its message, and gives its three results on OK.
    void filtruSimplu()
    {
        TIntrebariScriptate intrebari;
        TIntrebariInlocuite inlocuite(intrebari);
        TFiltruSimplu f;
        QCOMPARE(f.windowTitle(), QStringLiteral("Filtru recensamant"));
        QCOMPARE(f.CbLocalitate->count(), ListaLocalitati->Count());
        QCOMPARE(f.CbLocalitate->currentIndex(), 0);
        QCOMPARE(f.DeData->date(), QDate::currentDate());
        QVERIFY(f.RbTip[0]->isChecked());
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.grab().save(QDir::tempPath() + QStringLiteral("/filtru_simplu.png"));
        QVERIFY(f.width() <= 1366 && f.height() <= 768);

        f.CbLocalitate->setCurrentIndex(-1);
        f.RzBitBtn1->click();
        f.CbLocalitate->setCurrentIndex(1);
        // the clerk empties the date and confirms: the date stays empty
        f.DeData->setFocus();
        f.DeData->selectAll();
        QTest::keyClick(f.DeData, Qt::Key_Delete);
        f.RzBitBtn1->setFocus();
        f.RzBitBtn1->click();
        QCOMPARE(f.DataAleasa(), QDate());
        QCOMPARE(intrebari.Mesaje,
                 (QStringList{"Va rog selectati o localitate!", "Va rog completati data completarii"}));
        QVERIFY(f.isVisible());
        QCOMPARE(f.result(), 0);

        f.DeData->setDate(QDate(2012, 11, 30));
        f.RbTip[2]->setChecked(true);
        f.RzBitBtn1->click();
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(f.IdLocalitate, ListaLocalitati->Localitate(1)->IdLocalitate);
        QCOMPARE(f.TipPersoana, 3);
        QCOMPARE(f.DataCompletarii, QDate(2012, 11, 30));
    }

    // The town hall's SIRUTA code on the papers that name it: with the code
    // the label and the code, without one neither (the register made without
    // a code prints no empty "cod SIRUTA").
    void codSiruta_data()
    {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("siruta");
        QTest::addColumn<QString>("titlu"); // the line naming the town hall (empty: none)
        const QString primaria = QStringLiteral("Primăria Vadu, judeţul Cluj");
        const QString cuCod = primaria + QStringLiteral(", cod SIRUTA 54975");
        for (const char *lista :
             {"IndexAlfabetic", "Recensamant_L1", "List0709Cap02", "EroriCNP", "Paduri"}) {
            QTest::addRow("%s, cu cod", lista) << lista << "54975" << cuCod;
            QTest::addRow("%s, fara cod", lista) << lista << "" << primaria;
        }
        QTest::newRow("CentGen0709Cap03, cu cod") << "CentGen0709Cap03"
                                                  << "54975" << cuCod + QStringLiteral(" - anul 2012");
        QTest::newRow("CentGen0709Cap03, fara cod") << "CentGen0709Cap03"
                                                    << "" << primaria + QStringLiteral(" - anul 2012");
        QTest::newRow("FisaGosp1014, cu cod") << "FisaGosp1014"
                                              << "54975"
                                              << "Cod SIRUTA: 54975";
        QTest::newRow("FisaGosp1014, fara cod") << "FisaGosp1014"
                                                << ""
                                                << "";
    }
    void codSiruta()
    {
        QFETCH(QString, lista);
        QFETCH(QString, siruta);
        QFETCH(QString, titlu);
        const QString selectie =
            QStringLiteral("select distinct(DI.ID_R) from DATE_DE_IDENTIFICARE DI where (AN = 2012)");
        const std::map<QString, std::function<void()>> tiparire{
            {QStringLiteral("IndexAlfabetic"),
             [&] { TFR_IndexGlebar().Tipareste(selectie, {}, {}, {}, {}); }},
            {QStringLiteral("Recensamant_L1"),
             [] { TFR_Recensamant().Tipareste(RegistruMic::Vadu, 1, QDate(2012, 4, 2)); }},
            {QStringLiteral("List0709Cap02"), [] { TFR_ListCap02().Tipareste(); }},
            {QStringLiteral("EroriCNP"), [] { TFR_EroriCNP().Tipareste(QDate(2012, 4, 2)); }},
            {QStringLiteral("Paduri"), [] { TFR_Paduri().Tipareste(-1); }},
            {QStringLiteral("CentGen0709Cap03"), [] { TFR_CentGenCap03().Tipareste(); }},
            {QStringLiteral("FisaGosp1014"), [] {
                 TFR_FisaGospodarie().Tipareste(
                     QStringLiteral("select ID_R, AN from DATE_DE_IDENTIFICARE where AN = 2012 and ID_R = 1"),
                     2047);
             }}};
        dm_->Siruta = siruta;
        const QString mesaj = ruleaza(tiparire.at(lista));
        dm_->Siruta = QStringLiteral("54975");
        QCOMPARE(mesaj, QString());
        QCOMPARE(preview_.Apeluri, 1);
        const QStringList texte = Texte(preview_.Pagini);
        if (!titlu.isEmpty())
            QVERIFY2(texte.contains(titlu), qPrintable(texte.join(QLatin1Char('|'))));
        const QStringList cuEticheta = texte.filter(QStringLiteral("SIRUTA"), Qt::CaseInsensitive);
        QVERIFY(!cuEticheta.isEmpty() || siruta.isEmpty());
        for (const QString &t : cuEticheta)
            QVERIFY2(!siruta.isEmpty() && t.contains(siruta), qPrintable(t)); // never the label alone
        PastreazaPdf(preview_.Pagini, QStringLiteral("siruta"));
    }

    // A legal entity's sheet names what it has: a code, the subunit, the
    // representative, the seat or the town hall's county left empty leaves
    // its label out (the heading of the codes' line names the codes that
    // follow it); a sheet with all of them prints them as always. On the
    // layout of each period; 45 members give the sheet a second page with its
    // page header.
    void fisaPersoanaJuridica_data()
    {
        QTest::addColumn<int>("an");
        QTest::addColumn<QString>("codFiscal");
        QTest::addColumn<QString>("sirues");
        QTest::addColumn<QString>("subunitate");
        QTest::addColumn<QString>("reprezentant");
        QTest::addColumn<QString>("sediu"); // the street of a seat elsewhere
        QTest::addColumn<QString>("judet");
        QTest::addColumn<int>("membri");
        QTest::addColumn<QStringList>("prezente"); // texts of the sheet
        QTest::addColumn<QStringList>("absente");  // words no text of the sheet holds
        const QStringList cuFiscal{"Cod fiscal", "Cod fiscal RO14186770   Subunitatea Ferma Vadu",
                                   "Reprezentant legal", "POP ION"};
        QTest::newRow("FisaGosp1014, complet")
            << 2012 << "RO14186770"
            << "1234567"
            << "Ferma Vadu"
            << "POP ION"
            << "Memorandumului"
            << "Cluj" << 45
            << QStringList{"Judeţul Cluj",
                           "Primăria Vadu",
                           "Cod SIRUTA: 54975",
                           "Cod fiscal / SIRUES",
                           "Cod fiscal RO14186770   Cod SIRUES 1234567   Subunitatea Ferma Vadu",
                           "Reprezentant legal",
                           "POP ION",
                           "Domiciliul / sediul",
                           "Str. Memorandumului",
                           "Registrul agricol 2012 - Primăria Vadu, judeţul Cluj"}
            << QStringList{};
        for (const auto &[layout, an] : {std::pair{"FisaGosp0406", 2005}, std::pair{"FisaGosp0709", 2008},
                                         std::pair{"FisaGosp1014", 2012}})
            QTest::addRow("%s, fara SIRUES", layout) << an << "RO14186770"
                                                     << ""
                                                     << "Ferma Vadu"
                                                     << "POP ION"
                                                     << ""
                                                     << "Cluj" << 1 << cuFiscal << QStringList{"SIRUES"};
        QTest::newRow("FisaGosp1014, doar SIRUES")
            << 2012 << ""
            << "1234567"
            << ""
            << "POP ION"
            << ""
            << "Cluj" << 1 << QStringList{"Cod SIRUES", "Cod SIRUES 1234567"}
            << QStringList{"fiscal", "Subunitatea"};
        QTest::newRow("FisaGosp1014, fara coduri si reprezentant")
            << 2012 << ""
            << " "
            << ""
            << ""
            << ""
            << "Cluj" << 1 << QStringList{"Judeţul Cluj"}
            << QStringList{"fiscal", "SIRUES", "Subunitatea", "Reprezentant", "Domiciliul"};
        QTest::newRow("FisaGosp0709, fara judet")
            << 2008 << "RO14186770"
            << ""
            << "Ferma Vadu"
            << "POP ION"
            << ""
            << "" << 45 << QStringList{"Primăria Vadu", "Registrul agricol 2008 - Primăria Vadu"}
            << QStringList{"Judeţul", "judeţul", "SIRUES"};
    }
    void fisaPersoanaJuridica()
    {
        QFETCH(int, an);
        QFETCH(QString, codFiscal);
        QFETCH(QString, sirues);
        QFETCH(QString, subunitate);
        QFETCH(QString, reprezentant);
        QFETCH(QString, sediu);
        QFETCH(QString, judet);
        QFETCH(int, membri);
        QFETCH(QStringList, prezente);
        QFETCH(QStringList, absente);
        // household 3: a legal entity of Ştefăneşti, volume 2, position 1
        if (an != 2012)
            r_->Executa(QStringLiteral("insert into DATE_DE_IDENTIFICARE (AN, ID_R, ID_LOCALITATE, TIP, VOL, "
                                       "POZ_NR) select :AN, ID_R, ID_LOCALITATE, TIP, VOL, POZ_NR from "
                                       "DATE_DE_IDENTIFICARE where AN = 2012 and ID_R = 3"),
                        {an});
        r_->Executa(QStringLiteral(
                        "update DATE_DE_IDENTIFICARE set DEN_UNIT = 'SC Agro Vadu SRL', COD_FISCAL = "
                        ":F, COD_SIRUES = :S, DEN_SUBUNIT = :U, REPR_LEGAL = :R, DS_STR = :D where AN = :AN "
                        "and ID_R = 3"),
                    {codFiscal, sirues, subunitate, reprezentant, sediu, an});
        for (int i = 1; i <= membri; ++i)
            r_->Membru(an, 3, QStringLiteral("ASOCIAT %1").arg(i, 2, 10, QLatin1Char('0')),
                       QStringLiteral("2"), QString());
        dm_->AnulDeLucru = an;
        dm_->Judet = judet;
        const QString mesaj = ruleaza([an] {
            TFR_FisaGospodarie().Tipareste(
                QStringLiteral("select ID_R, AN from DATE_DE_IDENTIFICARE where AN = %1 and ID_R = 3")
                    .arg(an),
                2047);
        });
        dm_->Judet = QStringLiteral("Cluj");
        dm_->AnulDeLucru = 2012;
        r_->Executa(QStringLiteral("delete from COMPONENTA where ID_R = 3"));
        r_->Executa(QStringLiteral("delete from DATE_DE_IDENTIFICARE where ID_R = 3 and AN <> 2012"));
        r_->Executa(QStringLiteral("update DATE_DE_IDENTIFICARE set DEN_UNIT = null, COD_FISCAL = null, "
                                   "COD_SIRUES = null, DEN_SUBUNIT = null, REPR_LEGAL = null, DS_STR = null "
                                   "where ID_R = 3"));
        QCOMPARE(mesaj, QString());
        QCOMPARE(preview_.Apeluri, 1);
        QCOMPARE(preview_.Pagini.Count(), membri > 1 ? 2 : 1);
        const QStringList texte = Texte(preview_.Pagini);
        for (const QString &t : prezente)
            QVERIFY2(texte.contains(t), qPrintable(t + QStringLiteral(" | ") + texte.join(QLatin1Char('|'))));
        for (const QString &cuvant : absente)
            QVERIFY2(texte.filter(cuvant).isEmpty(), qPrintable(texte.filter(cuvant).join(QLatin1Char('|'))));
        PastreazaPdf(preview_.Pagini, QStringLiteral("fisa-pj"));
    }

    // Every list with its own layout on a generated register: the layout
    // declares exactly what its module sets, and the pages are numbered.
    void registruGenerat()
    {
        test::BazeDeTest baze;
        auto db = baze.Deschide(2012);
        OptiuniGenerare o;
        o.Gospodarii = qEnvironmentVariableIntValue("GLEBAR_LISTE_GOSPODARII");
        if (o.Gospodarii <= 0)
            o.Gospodarii = 120;
        o.AnDeLa = o.AnPanaLa = 2012;
        o.DirectorProgram = test::binDir();
        GenereazaGospodarii(*db, o);
        // a few members without a valid CNP, three parcels under two categories
        for (const char *sql :
             {"update COMPONENTA set CNP = null where mod(ID_R, 17) = 0",
              "insert into PARCELE (AN, ID_PARCELA, ID_LOCALITATE, TOP, CF) select first 3 AN, ID_R, "
              "ID_LOCALITATE, "
              "'T' || ID_R, 'CF' || ID_R from DATE_DE_IDENTIFICARE where AN = 2012 order by ID_R",
              "insert into ASOCIERE_PARCELA (AN, ID_PARCELA, ID_R) select AN, ID_PARCELA, ID_PARCELA from "
              "PARCELE",
              "insert into SUPR_PARCELA (AN, ID_R, ID_PARCELA, ID_CAT_TEREN, SUPR_EV, SUPR_IV) select AN, "
              "ID_R, "
              "ID_PARCELA, (select min(ID_CAT_TEREN) from CFG_CATEG_TEREN where AN = 2012), 2500, 0 from "
              "ASOCIERE_PARCELA",
              "insert into SUPR_PARCELA (AN, ID_R, ID_PARCELA, ID_CAT_TEREN, SUPR_EV, SUPR_IV) select AN, "
              "ID_R, "
              "ID_PARCELA, (select max(ID_CAT_TEREN) from CFG_CATEG_TEREN where AN = 2012), 0, 700 from "
              "ASOCIERE_PARCELA"})
            db->ExecuteImmediate(QString::fromUtf8(sql));
        db.reset();

        TDM dm;
        dm.DirectorProgram = test::binDir();
        dm.Db.SetDatabaseName(baze.Folder() + QStringLiteral("/registru1.fdb"));
        dm.Db.Open();
        dm.ActiveazaModul();
        dm.LoadIdentity();
        LoadLocalities(*ListaLocalitati);
        dm.AnulDeLucru = 2012;
        const QString iesire = qEnvironmentVariable("GLEBAR_TEST_OUTPUT");
        const QString sqlIdR =
            QStringLiteral("select distinct(DI.ID_R) from DATE_DE_IDENTIFICARE DI where (AN = 2012)");
        const QList<std::pair<QString, std::function<void()>>> liste{
            {QStringLiteral("IndexAlfabetic"),
             [&] {
                 TFR_IndexGlebar m;
                 m.Tipareste(sqlIdR, QStringLiteral("toate"), QStringLiteral("toate"),
                             QStringLiteral("toate"), QStringLiteral("toate"));
             }},
            {QStringLiteral("List0709Cap02"), [] { TFR_ListCap02().Tipareste(); }},
            {QStringLiteral("Recensamant_L1"),
             [] {
                 TFR_Recensamant().Tipareste(ListaLocalitati->Localitate(0)->IdLocalitate, 1,
                                             QDate(2012, 4, 2));
             }},
            {QStringLiteral("Recensamant_L2"),
             [] {
                 TFR_Recensamant().Tipareste(ListaLocalitati->Localitate(0)->IdLocalitate, 2,
                                             QDate(2012, 4, 2));
             }},
            {QStringLiteral("Recensamant_L3"),
             [] {
                 TFR_Recensamant().Tipareste(ListaLocalitati->Localitate(0)->IdLocalitate, 3,
                                             QDate(2012, 4, 2));
             }},
            {QStringLiteral("Recensamant_L4"),
             [] {
                 TFR_Recensamant().Tipareste(ListaLocalitati->Localitate(0)->IdLocalitate, 4,
                                             QDate(2012, 4, 2));
             }},
            {QStringLiteral("EroriParceleCategFolMultiple"),
             [] { TFR_EroriParceleCategFolMultiple().Tipareste(); }},
            {QStringLiteral("EroriCNP"), [] { TFR_EroriCNP().Tipareste(QDate(2012, 4, 2)); }}};
        for (const auto &[nume, tipareste] : liste) {
            const QString mesaj = ruleaza(tipareste);
            QVERIFY2(mesaj.isEmpty(), qPrintable(nume + QStringLiteral(": ") + mesaj));
            QVERIFY2(preview_.Apeluri == 1 && preview_.Pagini.Count() > 0, qPrintable(nume));
            const QString ultima = QStringLiteral("Pagina %1 din %1").arg(preview_.Pagini.Count());
            QVERIFY2(Texte(preview_.Pagini).contains(ultima), qPrintable(nume));
            if (!iesire.isEmpty())
                reporting::ExportPdf(preview_.Pagini,
                                     iesire + QLatin1Char('/') + nume + QStringLiteral(".pdf"));
        }
        // the chapter II list: one column per category in use, each name whole
        TFR_ListCap02 lista;
        gListCap02 = &lista;
        QCOMPARE(ruleaza([&] { lista.Tipareste(); }), QString());
        gListCap02 = nullptr;
        QStringList categorii;
        for (const TInfoSupr &c : preview_.Categorii)
            categorii << DenumireFaraFormula(c.Denumire).simplified();
        QVERIFY(categorii.size() > 6);
        QCOMPARE(CategoriiAntet(preview_.Pagini), categorii);

        dm_->ActiveazaModul();
        LoadLocalities(*ListaLocalitati);
    }
};

QTEST_MAIN(TestListeRegistru)
#include "tst_listeregistru.moc"
