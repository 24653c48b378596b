// The household sheets on a generated register: the layout chosen by the
// working year, the chapters asked for (and the households skipped when those
// chapters hold nothing for them, forests alone not counting), "Stop" keeping
// the pages prepared so far, the wait form's texts, and a household entered
// through the editor's models read back from the PDF of its sheet.

#include "foundation/text/ZubValoareDate.h"
#include "platform/core/Exceptions.h"
#include "platform/reporting/Render.h"
#include "register/Intrebari.h"
#include "register/editor/PgeAnimale.h"
#include "register/editor/PgeComponentaGospodariei.h"
#include "register/editor/PgeUtilSuprAgr.h"
#include "reports/FR_FisaGospodarie.h"
#include "tests/register/EditorFixture.h"
#include "tests/support/SamplePages.h"
#include "tests/support/TestSupport.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

using namespace glebar;
using test::Ari;
using test::Intreg;
using test::Rand;

namespace {

struct Previzualizare
{
    int Apeluri = 0;
    reporting::PreparedPages Pagini;
    bool TranzactieActiva = false;
};
Previzualizare gPreview;

QStringList TextePagina(const reporting::PreparedPage &pagina)
{
    QStringList t;
    for (const reporting::PageItem &item : pagina.items)
        if (const auto *text = std::get_if<reporting::TextItem>(&item))
            t << text->text;
    return t;
}

// The households of the pages ("volum/pozitie" read from each page's footer), in page order.
QStringList GospodariiPagini(const reporting::PreparedPages &pagini)
{
    static const QRegularExpression subsol(QStringLiteral("volumul (\\d+), poziţia nr\\. (\\d+)$"));
    QStringList gospodarii;
    for (int i = 0; i < pagini.Count(); ++i)
        for (const QString &t : TextePagina(pagini.Page(i))) {
            const auto m = subsol.match(t);
            if (m.hasMatch() && t.startsWith(QStringLiteral("Fişa gospodăriei"))) {
                const QString g = m.captured(1) + QLatin1Char('/') + m.captured(2);
                if (gospodarii.isEmpty() || gospodarii.last() != g)
                    gospodarii << g;
            }
        }
    return gospodarii;
}

// The page numbers of the footers ("Pagina 1 din 2"), in page order.
QStringList Subsoluri(const reporting::PreparedPages &pagini)
{
    QStringList subsoluri;
    for (int i = 0; i < pagini.Count(); ++i)
        for (const QString &t : TextePagina(pagini.Page(i)))
            if (t.startsWith(QLatin1String("Pagina ")))
                subsoluri << t;
    return subsoluri;
}

QString TextTot(const reporting::PreparedPages &pagini)
{
    QStringList t;
    for (int i = 0; i < pagini.Count(); ++i)
        t << TextePagina(pagini.Page(i));
    return t.join(QLatin1Char('\n'));
}

} // namespace

class TestFisaGospodarie : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::EditorFixture> f_;
    QList<int> id_; // the generated households, in register order

    QString sqlPentru(const QList<int> &gospodarii) const
    {
        QStringList id;
        for (int g : gospodarii)
            id << QString::number(g);
        return QStringLiteral("select ID_R, AN from DATE_DE_IDENTIFICARE where (AN = 2012) and ID_R in (%1) "
                              "order by TIP, VOL, POZ_NR")
            .arg(id.join(QLatin1Char(',')));
    }

    // "volum/pozitie" of a household.
    QString pozitie(int idR)
    {
        return f_
            ->Rezultat(QStringLiteral("select VOL || '/' || POZ_NR from DATE_DE_IDENTIFICARE where AN = "
                                      "2012 and ID_R = %1")
                           .arg(idR))
            .value(0);
    }

    // Prints and returns the message of the error (empty when none); the
    // preview's pages are in gPreview.
    QString tipareste(TFR_FisaGospodarie &modul, const QString &sql, int masca)
    {
        gPreview = Previzualizare();
        const QString mesaj = test::messageOf([&] { modul.Tipareste(sql, masca); });
        [&] {
            QVERIFY(!gTr->InTransaction());
            QVERIFY(!modul.VaRogAsteptati());
            for (const QString &q : modul.NumeQueryuri())
                QVERIFY2(!modul.QueryDupaNume(q).Active(), qPrintable(q));
        }();
        return mesaj;
    }

    // A chapter page loaded for the household, filled as the clerk would, saved.
    template <class TPagina> void completeaza(int idR, const std::function<void(TModelGridCapitol &)> &valori)
    {
        TPagina pagina;
        pagina.InitStructura();
        pagina.LoadPozitie(idR);
        valori(pagina.Model());
        f_->Salveaza(pagina, idR);
    }

private slots:
    void initTestCase()
    {
        f_ = std::make_unique<test::EditorFixture>(2012, 100, 2012, 2012);
        f_->Dm->DirectorProgram = test::binDir();
        for (const QString &id : f_->Rezultat(QStringLiteral(
                 "select ID_R from DATE_DE_IDENTIFICARE where AN = 2012 order by TIP, VOL, POZ_NR")))
            id_ << id.toInt();
        QCOMPARE(id_.size(), 100);
        reporting::SetPreviewHandler([](const reporting::PreparedPages &pagini, const QString &) {
            ++gPreview.Apeluri;
            gPreview.Pagini = pagini;
            gPreview.TranzactieActiva = gTr->InTransaction();
        });
    }

    void cleanupTestCase()
    {
        reporting::SetPreviewHandler({});
        f_.reset();
    }

    void init() { f_->Reseteaza(2012); }

    void timpRamas_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("m");
        QTest::addColumn<QString>("text");
        QTest::newRow("o ora, doua minute, cinci secunde") << qint64(3725000) << 1 << 2 << "1:02:05";
        QTest::newRow("din medie") << qint64(2000) << 4 << 10 << "0:00:03";
        QTest::newRow("o zi si o ora se intoarce") << qint64(25 * 3600 * 1000) << 1 << 2 << "1:00:00";
        QTest::newRow("nimic trecut") << qint64(0) << 1 << 2 << "";
    }

    void timpRamas()
    {
        QFETCH(qint64, ms);
        QFETCH(int, n);
        QFETCH(int, m);
        QFETCH(QString, text);
        QCOMPARE(TextTimpRamas(ms, n, m), text);
        QCOMPARE(TextStareFise(3, 10, QStringLiteral("1:02:05"), 7),
                 QStringLiteral(
                     "Am procesat 3 gospodarii din 10 total, mai dureaza 1:02:05. Am generat 7 pagini."));
    }

    // The remaining time follows the pace of the last half minute: a run that
    // slows down (or speeds up) is estimated at its new pace, not its average.
    void ritmRecent_data()
    {
        QTest::addColumn<QList<int>>("secundeSiGospodarii"); // pairs: seconds, households done
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("text");
        QTest::newRow("o singura proba: media") << QList<int>{10, 100} << 200 << "0:00:10";
        QTest::newRow("mai incet: ritmul nou")
            << QList<int>{0, 0, 60, 6000, 70, 6100, 80, 6200, 90, 6300} << 7300 << "0:01:40";
        QTest::newRow("mai repede: ritmul nou")
            << QList<int>{0, 0, 100, 100, 110, 1100, 120, 2100, 130, 3100} << 4100 << "0:00:10";
        QTest::newRow("fara progres in fereastra: media")
            << QList<int>{0, 0, 60, 600, 100, 600} << 1200 << "0:01:40";
    }

    void ritmRecent()
    {
        QFETCH(QList<int>, secundeSiGospodarii);
        QFETCH(int, total);
        QFETCH(QString, text);
        TRitmRecent ritm;
        for (qsizetype i = 0; i + 1 < secundeSiGospodarii.size(); i += 2)
            ritm.Adauga(qint64(secundeSiGospodarii[i]) * 1000, secundeSiGospodarii[i + 1]);
        QCOMPARE(ritm.TimpRamas(total), text);
    }

    void layoutDupaAn_data()
    {
        QTest::addColumn<int>("an");
        QTest::addColumn<QString>("layout");
        QTest::newRow("2004") << 2004 << "FisaGosp0406";
        QTest::newRow("2006") << 2006 << "FisaGosp0406";
        QTest::newRow("2009") << 2009 << "FisaGosp0709";
        QTest::newRow("2010") << 2010 << "FisaGosp1014";
        QTest::newRow("2014") << 2014 << "FisaGosp1014";
        QTest::newRow("2003") << 2003 << "";
        QTest::newRow("2015") << 2015 << "";
    }

    // Each layout loads whole, declares exactly the four variables, and holds
    // every chapter under its prefix; a year without a layout makes no module.
    void layoutDupaAn()
    {
        QFETCH(int, an);
        QFETCH(QString, layout);
        f_->Dm->AnulDeLucru = an;
        if (layout.isEmpty()) {
            QCOMPARE(test::messageOf([] { TFR_FisaGospodarie m; }),
                     QStringLiteral("Nu cunosc fisierul aferent anului ") + QString::number(an));
            return;
        }
        TFR_FisaGospodarie modul;
        QCOMPARE(modul.NumeLayout(), layout);
        QVERIFY2(modul.R1().LoadError().isEmpty(), qPrintable(modul.R1().LoadError()));
        QStringList variabile;
        for (const QString &c : modul.R1().Categories())
            variabile << modul.R1().VariablesOf(c);
        QCOMPARE(variabile, (QStringList{"RESEDINTA", "JUDET", "SIRUTA", "AN"}));
        for (const TCapitolFisa &c : CapitoleFisaGospodarie())
            QVERIFY2(modul.R1().RemoveComponentsByPrefix(QLatin1String(c.Prefix)) > 0, c.Prefix);
        QVERIFY(modul.R1().HasComponent(QStringLiteral("Identificare")));
    }

    // An address longer than its row is printed whole: the row grows.
    void adresaLunga()
    {
        f_->Executa(
            QStringLiteral(
                "update DATE_DE_IDENTIFICARE set ADR_STR = 'Aleea Profesor Doctor Constantin Brancoveanu "
                "Basarabescu Voda din Valea Mare', ADR_NR = '123A', ADR_BL = 'B12', ADR_ET = '10', ADR_AP = "
                "'145' where AN = 2012 and ID_R = ?"),
            {id_[0]});
        TFR_FisaGospodarie modul;
        QCOMPARE(tipareste(modul, sqlPentru({id_[0]}), 1), QString());
        // the address cell holds every line of its text
        const reporting::TextItem *adresa = nullptr;
        for (const reporting::PageItem &item : gPreview.Pagini.pages.at(0).items)
            if (const auto *t = std::get_if<reporting::TextItem>(&item);
                t && t->text.contains(u"Basarabescu"))
                adresa = t;
        QVERIFY(adresa);
        QVERIFY(adresa->text.simplified().contains(
            QLatin1String("Valea Mare nr. 123A, bl. B12, et. 10, ap. 145, Loc.")));
        const qsizetype linii = adresa->text.count(QLatin1Char('\n')) + 1;
        QVERIFY(linii >= 2);
        QVERIFY(adresa->rectMm.height() + 0.01 >= linii * reporting::TextLineHeightMm(adresa->font));
    }

    // The prefix compares without regard to case over its first five letters;
    // only that chapter goes from the sheet.
    void eliminaCapitol()
    {
        TFR_FisaGospodarie modul;
        QVERIFY(modul.R1().HasComponent(QStringLiteral("Cap03Date")));
        modul.EliminaComponenteCapitol(QStringLiteral("cAP03 oricum"));
        QVERIFY(!modul.R1().HasComponent(QStringLiteral("Cap03Date")));
        QVERIFY(!modul.R1().HasComponent(QStringLiteral("Cap03Antet")));
        QVERIFY(modul.R1().HasComponent(QStringLiteral("Cap04aDate")));
        modul.EliminaComponenteCapitol(QStringLiteral("Cap99")); // nothing of the kind: nothing removed
        QCOMPARE(tipareste(modul, sqlPentru({id_[0]}), 2047), QString());
        const QString text = TextTot(gPreview.Pagini);
        QVERIFY(!text.contains(QLatin1String("Capitolul III.")));
        QVERIFY(text.contains(QStringLiteral("Capitolul I. Componenţa")));
        QVERIFY(text.contains(QStringLiteral("Capitolul XI. Construcţii anexe")) ||
                text.contains(QLatin1String("Capitolul VII.")));
    }

    // Mask 1 skips a household without members; mask 2 skips one whose
    // chapter II holds only forests; the other chapters are left out.
    void mastiSiGospodariiSarite()
    {
        const int faraMembri = id_[1], doarPaduri = id_[2], completa = id_[3];
        f_->Executa(QStringLiteral("delete from COMPONENTA where AN = 2012 and ID_R = ?"), {faraMembri});
        f_->Executa(QStringLiteral("delete from TEREN_IN_PROP_FP where AN = 2012 and ID_R = ?"),
                    {doarPaduri});
        f_->Executa(QStringLiteral("insert into PADURI (AN, ID_PADURE, UNIT_PRODUCTIE, UNIT_AMENAJISTICA, "
                                   "SUPR_TOTAL, SUPR_GR02FUNCT_V20ANI, ID_LOCALITATE, MENTIUNI) values "
                                   "(2012, 1, 'UP IV', 'UA 7', ?, 0, (select min(ID_LOCALITATE) from "
                                   "CFG_LOCALITATI), '')"),
                    {qlonglong(30000 * CurrencyScale)});
        f_->Executa(QStringLiteral("insert into ASOCIERE_PADURE (AN, ID_PADURE, ID_R, VANDUT, PROPRIETAR, "
                                   "MENTIUNI) values (2012, 1, ?, 'NU', 'Proprietarul padurii', '')"),
                    {doarPaduri});
        QVERIFY(
            f_->Numar(QStringLiteral("select count(*) from TEREN_IN_PROP_FP where AN = 2012 and ID_R = %1")
                          .arg(completa)) > 0);
        const QString sql = sqlPentru({faraMembri, doarPaduri, completa});

        TFR_FisaGospodarie capitolulI;
        QCOMPARE(tipareste(capitolulI, sql, 1), QString());
        QCOMPARE(gPreview.Apeluri, 1);
        QVERIFY(!gPreview.TranzactieActiva);
        QCOMPARE(GospodariiPagini(gPreview.Pagini), (QStringList{pozitie(doarPaduri), pozitie(completa)}));
        // each household's sheet numbers its own pages: one page each
        QCOMPARE(Subsoluri(gPreview.Pagini), (QStringList{"Pagina 1 din 1", "Pagina 1 din 1"}));
        QString text = TextTot(gPreview.Pagini);
        QVERIFY(text.contains(QStringLiteral("Capitolul I. Componenţa")));
        QVERIFY(!text.contains(QLatin1String("Capitolul II a)")));

        TFR_FisaGospodarie capitolulII;
        QCOMPARE(tipareste(capitolulII, sql, 2), QString());
        QCOMPARE(GospodariiPagini(gPreview.Pagini), (QStringList{pozitie(faraMembri), pozitie(completa)}));
        text = TextTot(gPreview.Pagini);
        QVERIFY(text.contains(QLatin1String("Capitolul II a)")));
        QVERIFY(!text.contains(QStringLiteral("Capitolul I. Componenţa")));
        QVERIFY(!text.contains(QLatin1String("Proprietarul padurii")));

        // with every chapter the forests print beside the rest
        TFR_FisaGospodarie toate;
        QCOMPARE(tipareste(toate, sqlPentru({doarPaduri}), 2047), QString());
        text = TextTot(gPreview.Pagini);
        QVERIFY(text.contains(QLatin1String("Proprietarul padurii")));
        QVERIFY(text.contains(QLatin1String("UP IV")));
    }

    // Chapter II shows the household's remarks on its parcel (what the editor
    // writes, on the association) and the forests' column heads whole.
    void parceleSiPaduri()
    {
        const int idR = id_[4];
        f_->Executa(
            QStringLiteral("insert into PARCELE (AN, ID_PARCELA, ID_LOCALITATE, TOP, CF) values (2012, "
                           "901, (select min(ID_LOCALITATE) from CFG_LOCALITATI), 'T901', 'CF901')"));
        f_->Executa(QStringLiteral("insert into ASOCIERE_PARCELA (AN, ID_PARCELA, ID_R, MENTIUNI) values "
                                   "(2012, 901, ?, 'donatie')"),
                    {idR});
        f_->Executa(QStringLiteral("insert into SUPR_PARCELA (AN, ID_R, ID_PARCELA, ID_CAT_TEREN, SUPR_EV, "
                                   "SUPR_IV) values (2012, ?, 901, (select min(ID_CAT_TEREN) from "
                                   "CFG_CATEG_TEREN where AN = 2012), 2500, 0)"),
                    {idR});
        f_->Executa(QStringLiteral("insert into PADURI (AN, ID_PADURE, UNIT_PRODUCTIE, UNIT_AMENAJISTICA, "
                                   "SUPR_TOTAL, SUPR_GR02FUNCT_V20ANI, ID_LOCALITATE, MENTIUNI) values "
                                   "(2012, 2, 'UP II', 'UA 3', 5000, 0, (select min(ID_LOCALITATE) from "
                                   "CFG_LOCALITATI), '')"));
        f_->Executa(QStringLiteral("insert into ASOCIERE_PADURE (AN, ID_PADURE, ID_R, VANDUT, PROPRIETAR, "
                                   "MENTIUNI) values (2012, 2, ?, 'NU', 'Proprietar', '')"),
                    {idR});
        TFR_FisaGospodarie modul;
        QCOMPARE(tipareste(modul, sqlPentru({idR}), 2), QString());
        const QString text = TextTot(gPreview.Pagini);
        QVERIFY2(text.contains(QLatin1String("donatie")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Suprafaţa\ntotală")));
        QVERIFY(text.contains(QLatin1String("Gr. II, peste\n20 ani")));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("fisa-parcele-paduri.pdf"));
        reporting::ExportPdf(gPreview.Pagini, pdf);
        test::KeepForLooking(pdf);
    }

    // A member whose sex is unknown (no valid CNP) is printed under neither
    // "M" nor "F": with one member made male the sheet shows one "M" more.
    void sexNecunoscut()
    {
        const int idR = id_[5];
        auto numara = [&] {
            TFR_FisaGospodarie modul;
            [&] { QCOMPARE(tipareste(modul, sqlPentru({idR}), 1), QString()); }();
            int m = 0, f = 0;
            for (int i = 0; i < gPreview.Pagini.Count(); ++i)
                for (const reporting::PageItem &item : gPreview.Pagini.Page(i).items)
                    if (const auto *t = std::get_if<reporting::TextItem>(&item)) {
                        m += t->text.trimmed() == QLatin1String("M");
                        f += t->text.trimmed() == QLatin1String("F");
                    }
            return std::make_pair(m, f);
        };
        f_->Executa(
            QStringLiteral("update COMPONENTA set CNP = '', COD_SEX = '' where AN = 2012 and ID_R = ?"),
            {idR});
        const auto necunoscut = numara();
        f_->Executa(
            QStringLiteral("update COMPONENTA set COD_SEX = '1' where AN = 2012 and ID_R = ? and "
                           "COD_RAND = (select min(COD_RAND) from COMPONENTA where AN = 2012 and ID_R = ?)"),
            {idR, idR});
        const auto unBarbat = numara();
        QCOMPARE(unBarbat, std::make_pair(necunoscut.first + 1, necunoscut.second));
    }

    // A sheet whose chapter I ends near the page footer (37 members: the
    // rows end about 20 mm above it, the signatures need 24) does not leave
    // the signatures alone on a page: the last member goes with them to the
    // second page, under the chapter's header repeated there, and the first
    // page keeps the other 36. On the layout of each period.
    void semnaturiCuUltimulRand_data()
    {
        QTest::addColumn<int>("an");
        QTest::newRow("FisaGosp0406") << 2005;
        QTest::newRow("FisaGosp0709") << 2008;
        QTest::newRow("FisaGosp1014") << 2012;
    }
    void semnaturiCuUltimulRand()
    {
        QFETCH(int, an);
        const int idR = id_[60];
        if (an != 2012)
            f_->Executa(QStringLiteral("insert into DATE_DE_IDENTIFICARE (AN, ID_R, ID_LOCALITATE, TIP, VOL, "
                                       "POZ_NR) select ?, ID_R, ID_LOCALITATE, TIP, VOL, POZ_NR from "
                                       "DATE_DE_IDENTIFICARE where AN = 2012 and ID_R = ?"),
                        {an, idR});
        // one line for every row of the identification
        f_->Executa(
            QStringLiteral("update DATE_DE_IDENTIFICARE set TIP = 1, ADR_STR = 'Morii', ADR_NR = '1', "
                           "ADR_BL = null, ADR_SC = null, ADR_ET = null, ADR_AP = null, DS_STR = null, "
                           "DS_NR = null, DS_LOCALITATE = null, DS_JUDET = null where AN = ? and ID_R = ?"),
            {an, idR});
        f_->Executa(QStringLiteral("delete from COMPONENTA where AN = ? and ID_R = ?"), {an, idR});
        for (int i = 1; i <= 37; ++i)
            f_->Executa(
                QStringLiteral("insert into COMPONENTA (AN, ID_R, COD_RAND, NUME) values (?, ?, ?, ?)"),
                {an, idR, QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')),
                 QStringLiteral("MEMBRU %1").arg(i, 2, 10, QLatin1Char('0'))});
        f_->Dm->AnulDeLucru = an;
        QString mesaj;
        {
            TFR_FisaGospodarie modul;
            mesaj = tipareste(
                modul,
                QStringLiteral("select ID_R, AN from DATE_DE_IDENTIFICARE where AN = %1 and ID_R = %2")
                    .arg(an)
                    .arg(idR),
                1);
        }
        f_->Executa(QStringLiteral("delete from COMPONENTA where AN = ? and ID_R = ?"), {an, idR});
        if (an != 2012)
            f_->Executa(QStringLiteral("delete from DATE_DE_IDENTIFICARE where AN = ? and ID_R = ?"),
                        {an, idR});
        QCOMPARE(mesaj, QString());
        QCOMPARE(gPreview.Pagini.Count(), 2);
        const QStringList prima = TextePagina(gPreview.Pagini.Page(0));
        const QStringList adoua = TextePagina(gPreview.Pagini.Page(1));
        QVERIFY(prima.contains(QStringLiteral("MEMBRU 36")));
        QVERIFY(!prima.contains(QStringLiteral("MEMBRU 37")));
        QVERIFY(adoua.contains(QStringLiteral("MEMBRU 37")));
        QVERIFY(!adoua.filter(QRegularExpression(QStringLiteral("^Capitolul I\\. Componen"))).isEmpty());
        QVERIFY(
            !adoua.filter(QRegularExpression(QStringLiteral("^Funcţionarul care a completat"))).isEmpty());
        QVERIFY(prima.filter(QRegularExpression(QStringLiteral("^Funcţionarul"))).isEmpty());
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("fisa-semnaturi-%1.pdf").arg(an));
        reporting::ExportPdf(gPreview.Pagini, pdf);
        test::KeepForLooking(pdf);
    }

    // An SQL text without rows gives an empty preview; a faulty one an error
    // and no preview, with the run's state gone.
    void faraRanduriSiEroare()
    {
        TFR_FisaGospodarie modul;
        int apeluri = 0;
        modul.DupaGospodarie = [&](int) { ++apeluri; };
        QCOMPARE(tipareste(modul, QStringLiteral("select ID_R, AN from DATE_DE_IDENTIFICARE where AN = 1900"),
                           2047),
                 QString());
        QCOMPARE(gPreview.Apeluri, 1);
        QCOMPARE(gPreview.Pagini.Count(), 0);
        QCOMPARE(apeluri, 0);

        TFR_FisaGospodarie gresit;
        QVERIFY(!tipareste(gresit, QStringLiteral("select ID_R, AN from TABEL_INEXISTENT"), 2047).isEmpty());
        QCOMPARE(gPreview.Apeluri, 0);
    }

    // "Stop" after the third household keeps its pages and those before it;
    // the wait form refuses to close while the loop runs, shows the progress,
    // and a second print is refused meanwhile.
    void stopDupaATreia()
    {
        const QList<int> gospodarii = id_.mid(10, 6);
        TFR_FisaGospodarie modul;
        QString stare, aDouaTiparire;
        bool inchisa = false;
        int progres = -1, maxim = -1;
        modul.DupaGospodarie = [&](int n) {
            TVaRogAsteptati *forma = modul.VaRogAsteptati();
            QVERIFY(forma && forma->isVisible() && forma->Ocupat);
            if (n == 1) {
                forma->close();
                inchisa = !forma->isVisible();
                TFR_FisaGospodarie alta;
                aDouaTiparire = test::messageOf([&] { alta.Tipareste(sqlPentru({id_[0]}), 1); });
            }
            if (n == 3) {
                stare = forma->LbStatus->text();
                forma->grab().save(QDir::temp().filePath(QStringLiteral("fisa_asteptare.png")));
                progres = forma->PB->value();
                maxim = forma->PB->maximum();
                QTest::mouseClick(forma->RzBitBtn1, Qt::LeftButton);
                QVERIFY(!forma->RzBitBtn1->isEnabled());
            }
        };
        TIntrebariScriptate intrebari;
        TIntrebariInlocuite inlocuite(intrebari);
        QCOMPARE(tipareste(modul, sqlPentru(gospodarii), 2047), QString());
        // the preview is not taken for the whole selection
        QCOMPARE(intrebari.Mesaje,
                 QStringList{"Tipărirea fişelor a fost oprită după gospodăria 3 din 6: "
                             "previzualizarea cuprinde doar fişele pregătite până atunci."});
        QVERIFY(!inchisa);
        QVERIFY(aDouaTiparire.startsWith(QLatin1String("Se pregatesc deja alte fise")));
        // the form shows the progress at most ten times a second
        QVERIFY(progres >= 1 && progres <= 3);
        QCOMPARE(maxim, 6);
        if (stare != QLatin1String("[ status ]"))
            QVERIFY2(
                QRegularExpression(QStringLiteral("^Am procesat [1-3] gospodarii din 6 total, mai dureaza "
                                                  "\\d+:\\d\\d:\\d\\d\\. Am generat \\d+ pagini\\.$"))
                    .match(stare)
                    .hasMatch(),
                qPrintable(stare));
        QCOMPARE(GospodariiPagini(gPreview.Pagini),
                 (QStringList{pozitie(gospodarii[0]), pozitie(gospodarii[1]), pozitie(gospodarii[2])}));

        // once it ended, printing is allowed again
        TFR_FisaGospodarie dupa;
        QCOMPARE(tipareste(dupa, sqlPentru({gospodarii[4]}), 1), QString());
        QCOMPARE(GospodariiPagini(gPreview.Pagini), QStringList{pozitie(gospodarii[4])});
        QCOMPARE(intrebari.Mesaje.size(), 1); // a whole print says nothing
    }

    // A household entered through the editor's models: its sheet printed to a
    // PDF shows each value as entered, surfaces in hectares and ares; the
    // sheets of a hundred households print too.
    void pdfDinEditor()
    {
        const int idR = id_[20];
        {
            TPgeComponentaGospodariei membri;
            membri.InitStructura();
            membri.LoadPozitie(idR);
            TModelComponentaGospodariei &m = membri.Model();
            TOpComponentaGospodariei &cap = *m.Linie(0);
            m.Stocheaza(cap, ccNume, QStringLiteral("Vlăduţ Ionel"));
            m.Stocheaza(cap, ccCnp, QStringLiteral("1750101123456"));
            TOpComponentaGospodariei &sotia = m.Count() > 1 ? *m.Linie(1) : m.AdaugaPersoana();
            m.Stocheaza(sotia, ccNume, QStringLiteral("Vlăduţ Floarea"));
            m.Stocheaza(sotia, ccCnp, QStringLiteral("2780202123456"));
            sotia.Mentiuni = QStringLiteral("mentiune de proba"); // as the remarks editor leaves it
            const TLegRudenie &rudenie = m.Rudenii().back();
            m.Stocheaza(sotia, ccRudenie, rudenie.Denumire, rudenie.Cod.toInt());
            f_->Salveaza(membri, idR);
        }
        // the land-use row 05 at 2 ha 37 ares, the animals' row 03 at 417 and 523 heads
        completeaza<TPgeUtilSuprAgr>(idR, [](TModelGridCapitol &m) {
            m.Stocheaza(*Rand(m, "05"), 2, Intreg(2));
            m.Stocheaza(*Rand(m, "05"), 3, Ari(37 * CurrencyScale));
        });
        completeaza<TPgeAnimale>(idR, [](TModelGridCapitol &m) {
            m.Stocheaza(*Rand(m, "03"), 2, Intreg(417));
            m.Stocheaza(*Rand(m, "03"), 3, Intreg(523));
        });
        const QString randIII =
            f_->Rezultat(QStringLiteral("select N.DENUMIRE from CFG_SUPR_AGR N where AN = 2012 and "
                                        "COD_RAND = '05'"))
                .value(0);
        QVERIFY(!randIII.isEmpty());

        QTemporaryDir dir;
        TFR_FisaGospodarie modul;
        QCOMPARE(tipareste(modul, sqlPentru({idR}), 2047), QString());
        const QString pdf = dir.filePath(QStringLiteral("fisa.pdf"));
        reporting::ExportPdf(gPreview.Pagini, pdf);
        const QString citit = test::ToolOutput(QStringLiteral("pdftotext"),
                                               {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY2(citit.contains(QStringLiteral("Fişa gospodăriei pentru anul 2012")), qPrintable(citit));
        QVERIFY(citit.contains(QStringLiteral("Vlăduţ Ionel")));
        QVERIFY(citit.contains(QLatin1String("1750101123456")));
        QVERIFY(citit.contains(QStringLiteral("Vlăduţ Floarea")));
        QVERIFY(citit.contains(QLatin1String("mentiune de proba")));
        QVERIFY(citit.contains(QLatin1String("Pagina 1")));
        // the person type as the paper writes it
        const QStringList tipuri = {
            QStringLiteral("Persoană fizică cu domiciliul în localitate"),
            QStringLiteral("Persoană fizică cu domiciliul în altă localitate (străinaş)"),
            QStringLiteral("Persoană juridică cu sediul în localitate"),
            QStringLiteral("Persoană juridică cu sediul în altă localitate")};
        const int tip =
            f_->Rezultat(QStringLiteral("select TIP from DATE_DE_IDENTIFICARE where AN = 2012 and ID_R = %1")
                             .arg(idR))
                .value(0)
                .toInt();
        QVERIFY(tip >= 1 && tip <= 4);
        QVERIFY2(TextTot(gPreview.Pagini).contains(tipuri.at(tip - 1)), qPrintable(tipuri.at(tip - 1)));
        test::KeepForLooking(pdf);
        const auto linie = [&](const QRegularExpression &re) {
            for (const QString &l : citit.split(QLatin1Char('\n')))
                if (re.match(l).hasMatch())
                    return true;
            return false;
        };
        // the land-use row: 2 ha and 37 ares
        QVERIFY2(linie(QRegularExpression(QStringLiteral("^\\s*05\\s+") +
                                          QRegularExpression::escape(randIII.left(20)) +
                                          QStringLiteral(".*\\s2\\s+37,00\\s*$"))),
                 qPrintable(citit));
        QVERIFY(linie(QRegularExpression(QStringLiteral("^\\s*03\\s.*\\s417\\s+523\\s*$"))));

        // a hundred households
        TFR_FisaGospodarie toate;
        QCOMPARE(tipareste(toate,
                           QStringLiteral("select ID_R, AN from DATE_DE_IDENTIFICARE where AN = 2012 "
                                          "order by TIP, VOL, POZ_NR"),
                           2047),
                 QString());
        // a sheet for every household with a row in some chapter, none for the others
        QStringList cuDate;
        for (const char *tabel :
             {"COMPONENTA", "TEREN_IN_PROP_FP", "ASOCIERE_PARCELA", "UTILIZARE_SUPR_AGR", "SUPR_ARABILA",
              "SUPR_SERE_SOLARII", "SUPR_GRADINI_FAM", "POMI_FRUCTIFERI", "PLANTATII_POMICOLE",
              "PLANTATII_TEREN_AGR", "VII_PEP_VITICOLE_HAMEISTI", "SUPR_IRIGAT", "ANIMALE_DOMESTICE",
              "EVOLUTIA", "UTILAJE", "APL_INGR_AMEND_PEST", "UTIL_INGRASAMINTE_CH", "CONSTRUCTII_CU_EXP",
              "CONSTRUCTII_ANEXE"})
            cuDate << QStringLiteral("exists (select 1 from %1 T where T.AN = DI.AN and T.ID_R = DI.ID_R)")
                          .arg(QLatin1String(tabel));
        const int asteptate = f_->Numar(
            QStringLiteral("select count(*) from DATE_DE_IDENTIFICARE DI where DI.AN = 2012 and (%1)")
                .arg(cuDate.join(QLatin1String(" or "))));
        QVERIFY(asteptate >= 95);
        QCOMPARE(TextTot(gPreview.Pagini).count(QLatin1String("REGISTRUL AGRICOL")), asteptate);
        // every sheet starts its own page numbers
        QCOMPARE(
            Subsoluri(gPreview.Pagini).filter(QRegularExpression(QStringLiteral("^Pagina 1 din"))).size(),
            asteptate);
        const QString pdf100 = dir.filePath(QStringLiteral("fise.pdf"));
        reporting::ExportPdf(gPreview.Pagini, pdf100);
        QVERIFY(QFileInfo(pdf100).size() > 0);
        test::KeepForLooking(pdf100);
    }
};

QTEST_MAIN(TestFisaGospodarie)
#include "tst_fisagospodarie.moc"
