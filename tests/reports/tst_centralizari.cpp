// The chapter centralisations on a generated register with every chapter
// filled: each module's printed sums, row by row and person type by person
// type, against sums the test adds up itself from the chapter's rows (a
// household of type 4 counts only in the total, a row no household uses prints
// empty, fractions of a square metre add up before the hectares are taken);
// the dwelling houses by position for one type and locality; a missing layout.

#include "devsupport/BenchComun.h"
#include "devsupport/GeneratorCapitole.h"
#include "platform/database/Query.h"
#include "platform/reporting/FormatRo.h"
#include "platform/reporting/Render.h"
#include "register/DM.h"
#include "reports/FR_Centralizari.h"
#include "reports/VaRogAsteptati.h"
#include "tests/support/SamplePages.h"
#include "tests/support/TestSupport.h"

#include <QMap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>

using namespace glebar;

namespace {

constexpr int An = 2012;

reporting::PreparedPages gPagini;
int gPrevizualizari = 0;

// The lines of the prepared pages: the texts placed at one height of one
// page, left to right.
QList<QStringList> Linii(const reporting::PreparedPages &pagini)
{
    QList<QStringList> linii;
    for (const reporting::PreparedPage &pagina : pagini.pages) {
        QMap<qint64, QMap<qint64, QString>> dupaInaltime;
        for (const reporting::PageItem &item : pagina.items)
            if (const auto *text = std::get_if<reporting::TextItem>(&item))
                dupaInaltime[qRound64(text->rectMm.top() * 100)][qRound64(text->rectMm.left() * 100)] =
                    text->text;
        for (const auto &linie : dupaInaltime)
            linii << linie.values();
    }
    return linii;
}

// The greatest distance from the sheet's right edge an item of the pages
// reaches past the margin printers keep (5 mm); 0 when every item fits.
double PestePagina(const reporting::PreparedPages &pagini)
{
    constexpr double MargineImprimanta = 5;
    double peste = 0;
    for (const reporting::PreparedPage &pagina : pagini.pages) {
        const double limita = pagina.sizeMm.width() - MargineImprimanta;
        for (const reporting::PageItem &item : pagina.items) {
            double dreapta = 0;
            if (const auto *t = std::get_if<reporting::TextItem>(&item))
                dreapta = t->rectMm.right();
            else if (const auto *l = std::get_if<reporting::LineItem>(&item))
                dreapta = std::max(l->fromMm.x(), l->toMm.x());
            else if (const auto *r = std::get_if<reporting::RectItem>(&item))
                dreapta = r->rectMm.right();
            peste = std::max(peste, dreapta - limita);
        }
    }
    return peste;
}

// How a column's sums are printed.
enum class TUnitate { Hectare, MetriInHectare, Bucati, MetriPatrati };

// One summed column as the layout prints it (one or two cells).
QStringList Celule(std::optional<Currency> suma, TUnitate unitate)
{
    const int n = unitate == TUnitate::Hectare || unitate == TUnitate::MetriInHectare ? 2 : 1;
    if (!suma)
        return QStringList(n, QString());
    switch (unitate) {
    case TUnitate::Hectare:
    case TUnitate::MetriInHectare: {
        const std::int64_t mp = *suma / CurrencyScale; // whole square metres
        return {QString::number(mp / 10000),
                QStringLiteral("%1,%2").arg((mp % 10000) / 100).arg(mp % 100, 2, 10, QLatin1Char('0'))};
    }
    case TUnitate::Bucati:
        return {QString::number(*suma / CurrencyScale)};
    case TUnitate::MetriPatrati:
        return {reporting::TextValoareRo(reporting::Value::Amount(*suma))};
    }
    return {};
}

} // namespace

class TestCentralizari : public QObject
{
    Q_OBJECT

    QTemporaryDir dir_;
    std::unique_ptr<TDM> dm_;
    int idrTip4_ = 0;

    void executa(const QString &sql)
    {
        Transaction tr(dm_->Db);
        TransactionGuard garda(tr);
        Query q(tr);
        q.SetSQL(sql);
        q.ExecQuery();
        garda.Commit();
    }

    // Reads rows of a statement with the shared transaction, which it starts
    // and rolls back.
    void citeste(const QString &sql, const std::function<void(Query &)> &rand)
    {
        TransactionGuard garda(*gTr);
        Query q(*gTr);
        q.SetSQL(sql);
        for (q.Open(); !q.Eof(); q.Next())
            rand(q);
    }

    QString tipareste(const std::function<void()> &tiparire)
    {
        gPagini = {};
        gPrevizualizari = 0;
        const QString mesaj = test::messageOf(tiparire);
        [&] { QVERIFY(!gTr->InTransaction()); }();
        return mesaj;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        dm_ = std::make_unique<TDM>();
        dm_->DirectorProgram = test::binDir();
        bench::RegistruGenerat(*dm_, dir_.filePath(QStringLiteral("registru.fdb")), An, 90);
        CompleteazaCapitole(dm_->Db, An);
        dm_->LoadIdentity();
        dm_->AnulDeLucru = An;
        // a legal person from elsewhere with land: counted only in the totals
        citeste(QStringLiteral("select min(ID_R) from TEREN_IN_PROP_FP where AN = %1 and SUPR > 0").arg(An),
                [&](Query &q) { idrTip4_ = q.Fields(0).AsInteger(); });
        QVERIFY(idrTip4_ > 0);
        executa(QStringLiteral("update DATE_DE_IDENTIFICARE set TIP = 4 where AN = %1 and ID_R = %2")
                    .arg(An)
                    .arg(idrTip4_));
        // half square metres add up before the hectares are taken
        for (const char *tabel : {"TEREN_IN_PROP_FP", "UTILIZARE_SUPR_AGR"})
            executa(QStringLiteral("update %1 set SUPR = SUPR + 0.5 where AN = %2 and mod(ID_R, 2) = 0")
                        .arg(QLatin1String(tabel))
                        .arg(An));
        // a land category no household uses
        executa(QStringLiteral(
                    "insert into CFG_CATEG_TEREN (AN, ID_CAT_TEREN, COD_RAND, DENUMIRE, FORMULA, "
                    "STANDARD, VIZIBIL) select %1, max(ID_CAT_TEREN) + 1, '99', 'Categorie nefolosita', "
                    "'', 'N', 'D' from CFG_CATEG_TEREN")
                    .arg(An));
        // parcels of every third household: a quarter of a hectare inside the village and
        // some ares outside, under the land categories 01 "Arabil" and 16 "Ape şi bălţi"
        for (const char *sql :
             {"insert into PARCELE (AN, ID_PARCELA, ID_LOCALITATE, TOP) select AN, ID_R, ID_LOCALITATE, "
              "'T' || ID_R from DATE_DE_IDENTIFICARE where AN = %1 and mod(ID_R, 3) = 0",
              "insert into ASOCIERE_PARCELA (AN, ID_PARCELA, ID_R) select AN, ID_PARCELA, ID_PARCELA from "
              "PARCELE where AN = %1",
              "insert into SUPR_PARCELA (AN, ID_R, ID_PARCELA, ID_CAT_TEREN, SUPR_IV, SUPR_EV) select AN, "
              "ID_R, "
              "ID_PARCELA, (select ID_CAT_TEREN from CFG_CATEG_TEREN where AN = %1 and COD_RAND = '01'), "
              "2500, 100 * "
              "mod(ID_R, 7) from ASOCIERE_PARCELA where AN = %1",
              "insert into SUPR_PARCELA (AN, ID_R, ID_PARCELA, ID_CAT_TEREN, SUPR_IV, SUPR_EV) select AN, "
              "ID_R, "
              "ID_PARCELA, (select ID_CAT_TEREN from CFG_CATEG_TEREN where AN = %1 and COD_RAND = '16'), "
              "0, 3333.5 from ASOCIERE_PARCELA where AN = %1 and mod(ID_R, 2) = 0"})
            executa(QString::fromLatin1(sql).arg(An));
        reporting::SetPreviewHandler([](const reporting::PreparedPages &pagini, const QString &) {
            gPagini = pagini;
            ++gPrevizualizari;
        });
    }

    void cleanupTestCase()
    {
        reporting::SetPreviewHandler({});
        dm_.reset();
    }

    // Every centralisation, each row and column against the sums of the
    // chapter's own rows.
    void sume_data()
    {
        QTest::addColumn<int>("modul");
        QTest::addColumn<QString>("tabel");
        QTest::addColumn<QString>("nomenclator");
        QTest::addColumn<QString>("coloanaId");
        QTest::addColumn<QStringList>("valori"); // one column summed per type, or several without types
        QTest::addColumn<QString>("filtru");
        QTest::addColumn<int>("unitate");
        QTest::addColumn<QString>("titlu"); // what the title says the figures are, when checked
        // total rows the data table does not hold, each the sum of the rows it names ("10=01+02")
        QTest::addColumn<QStringList>("totaluri");
        const auto rand = [](const char *nume, int modul, const char *tabel, const char *nomenclator,
                             const char *id, QStringList valori, const char *filtru, TUnitate unitate,
                             const char *titlu = "", QStringList totaluri = {}) {
            QTest::newRow(nume) << modul << QString::fromLatin1(tabel) << QString::fromLatin1(nomenclator)
                                << QString::fromLatin1(id) << valori << QString::fromLatin1(filtru)
                                << int(unitate) << QString::fromUtf8(titlu) << totaluri;
        };
        rand("II", 2, "TEREN_IN_PROP_FP", "CFG_CATEG_TEREN", "ID_CAT_TEREN", {"SUPR"}, "", TUnitate::Hectare);
        // the land identified on parcels (the land centralisation's parcel command)
        // parcels lie on the detail rows 01 and 16 alone: the shipped totals 10 "Teren agricol -
        // total", 17 "Teren neagricol - total" and 18 "Suprafaţa totală" (10+17) are made of them
        rand("II parcele", 22, "SUPR_PARCELA", "CFG_CATEG_TEREN", "ID_CAT_TEREN", {"SUPR_IV + D.SUPR_EV"}, "",
             TUnitate::Hectare, "", {"10=01", "17=16", "18=01+16"});
        rand("III", 3, "UTILIZARE_SUPR_AGR", "CFG_SUPR_AGR", "ID_MOD_UTIL", {"SUPR"}, "", TUnitate::Hectare);
        rand("IV", 4, "SUPR_ARABILA", "CFG_SUPR_ARABILA", "ID_SUPR_ARABILA", {"SUPR"}, "",
             TUnitate::MetriInHectare);
        rand("V", 5, "POMI_FRUCTIFERI", "CFG_POMI_FRUCTIFERI", "ID_POMI_FRUCT", {"CANT_ROD"}, "",
             TUnitate::Bucati);
        rand("VII", 7, "ANIMALE_DOMESTICE", "CFG_ANIMALE_DOMESTICE", "ID_ANIMAL_DOM", {"CANT_S1"}, "",
             TUnitate::Bucati);
        // every person type summed: the title says so
        rand("VIII", 8, "EVOLUTIA", "CFG_EVOLUTIA", "ID_EVOLUTIA", {"CANT_S1", "CANT_S2"}, "",
             TUnitate::Bucati, "în toate gospodăriile şi unităţile");
        rand("IX", 9, "UTILAJE", "CFG_UTILAJE", "ID_UTILAJE", {"CANT"}, "", TUnitate::Bucati);
        rand("X anexe", 10, "CONSTRUCTII_ANEXE", "CFG_CONSTR", "ID_CONSTR", {"SUPRAFATA"}, "N.FORMULA = '0'",
             TUnitate::MetriPatrati);
        rand("X case", 10, "CONSTRUCTII_CU_EXP", "CFG_CONSTR", "ID_CONSTR", {"SUPRAFATA"}, "N.FORMULA = '1'",
             TUnitate::MetriPatrati);
    }
    void sume()
    {
        QFETCH(int, modul);
        QFETCH(QString, tabel);
        QFETCH(QString, nomenclator);
        QFETCH(QString, coloanaId);
        QFETCH(QStringList, valori);
        QFETCH(QString, filtru);
        QFETCH(int, unitate);
        QFETCH(QString, titlu);
        QFETCH(QStringList, totaluri);
        const auto u = TUnitate(unitate);
        const bool peTipuri = valori.size() == 1;

        // the rows of the nomenclature, in the order of their codes as numbers
        QList<QPair<int, QString>> coduri;
        citeste(QStringLiteral("select N.COD_RAND from %1 N where N.AN = %2%3")
                    .arg(nomenclator)
                    .arg(An)
                    .arg(filtru.isEmpty() ? QString() : QStringLiteral(" and ") + filtru),
                [&](Query &q) {
                    const QString cod = q.Fields(0).AsString();
                    coduri << qMakePair(cod.toInt(), cod);
                });
        std::stable_sort(coduri.begin(), coduri.end());
        QVERIFY(!coduri.isEmpty());

        // the sums, added up here: per code, the total then types 1 to 3 (or one per value column)
        QMap<QString, std::array<std::optional<Currency>, 4>> sume;
        const QString join =
            peTipuri ? QStringLiteral(" join DATE_DE_IDENTIFICARE DI on DI.ID_R = D.ID_R and DI.AN = D.AN")
                     : QString();
        citeste(
            QStringLiteral("select N.COD_RAND, %1, D.%2 from %3 D%4 join %5 N on N.%6 = D.%6 and N.AN = D.AN "
                           "where D.AN = %7")
                .arg(peTipuri ? QStringLiteral("DI.TIP") : QStringLiteral("0"),
                     valori.join(QStringLiteral(", D.")), tabel, join, nomenclator, coloanaId)
                .arg(An),
            [&](Query &q) {
                auto &s = sume[q.Fields(0).AsString()];
                const auto adauga = [](std::optional<Currency> &x, Field &f) {
                    if (!f.IsNull())
                        x = x.value_or(0) + f.AsCurrency();
                };
                if (peTipuri) {
                    adauga(s[0], q.Fields(2));
                    const int tip = q.Fields(1).AsInteger();
                    if (tip >= 1 && tip <= 3)
                        adauga(s[std::size_t(tip)], q.Fields(2));
                } else {
                    for (int i = 0; i < valori.size(); ++i)
                        adauga(s[std::size_t(i)], q.Fields(2 + i));
                }
            });

        for (const QString &t : totaluri) {
            const QString total = t.section(QLatin1Char('='), 0, 0);
            QVERIFY2(!sume.contains(total), qPrintable(total)); // no data of its own
            for (const QString &termen : t.section(QLatin1Char('='), 1).split(QLatin1Char('+')))
                for (std::size_t i = 0; i < 4; ++i)
                    if (const auto v = sume.value(termen)[i])
                        sume[total][i] = sume[total][i].value_or(0) + *v;
            QVERIFY2(sume.value(total)[0], qPrintable(total));
        }

        std::unique_ptr<TFR_CentralizareCapitol> m;
        std::function<void()> tiparire = [&m] { m->Tipareste(); };
        switch (modul) {
        case 22: {
            auto parcele = std::make_unique<TFR_CentGenCap02>();
            tiparire = [p = parcele.get()] { p->TiparesteIdentificareParcele(); };
            m = std::move(parcele);
            break;
        }
        case 2:
            m = std::make_unique<TFR_CentGenCap02>();
            break;
        case 3:
            m = std::make_unique<TFR_CentGenCap03>();
            break;
        case 4:
            m = std::make_unique<TFR_CentGenCap04>();
            break;
        case 5:
            m = std::make_unique<TFR_CentGenCap05>();
            break;
        case 7:
            m = std::make_unique<TFR_CentGenCap07>();
            break;
        case 8:
            m = std::make_unique<TFR_CentGenCap08>();
            break;
        case 9:
            m = std::make_unique<TFR_CentGenCap09>();
            break;
        default:
            m = std::make_unique<TFR_CentGenCap10>();
            break;
        }
        QCOMPARE(tipareste(tiparire), QString());
        QCOMPARE(gPrevizualizari, 1);
        // the table ends inside the printable part of the sheet
        QCOMPARE(PestePagina(gPagini), 0.0);
        if (!titlu.isEmpty()) {
            bool gasit = false;
            for (const QStringList &linie : Linii(gPagini))
                gasit =
                    gasit ||
                    linie.join(QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')).contains(titlu);
            QVERIFY2(gasit, qPrintable(titlu));
        }

        // the printed lines of the table, by code
        QStringList printate;
        QMap<QString, QStringList> linii;
        QSet<QString> cautate;
        for (const auto &c : coduri)
            cautate << c.second;
        for (const QStringList &linie : Linii(gPagini))
            if (cautate.contains(linie.value(0)) && linie.size() > 3) {
                printate << linie.value(0);
                linii[linie.value(0)] = linie.mid(2);
            }
        QStringList asteptate;
        for (const auto &c : coduri)
            asteptate << c.second;
        QCOMPARE(printate, asteptate);

        bool totalPesteTipuri = false;
        bool randGol = false;
        for (const auto &c : coduri) {
            const auto s = sume.value(c.second);
            QStringList asteptat;
            for (int i = 0; i < (peTipuri ? 4 : valori.size()); ++i)
                asteptat << Celule(s[std::size_t(i)], u);
            QCOMPARE(linii.value(c.second), asteptat);
            if (peTipuri && s[0] && s[0].value() > s[1].value_or(0) + s[2].value_or(0) + s[3].value_or(0))
                totalPesteTipuri = true;
            if (!s[0])
                randGol = true;
        }
        if (modul == 2) {
            QVERIFY(totalPesteTipuri); // the household of type 4
            QVERIFY(randGol);          // the category no household uses
        }
    }

    // The dwelling houses of one person type in one locality: each household
    // with its head and its houses' surface, empty without a house; no other
    // locality and no other type.
    void constructiiPePozitii()
    {
        int tip = 0, idLocalitate = 0, fara = 0;
        citeste(QStringLiteral("select first 1 TIP, ID_LOCALITATE from DATE_DE_IDENTIFICARE where AN = %1 "
                               "group by TIP, ID_LOCALITATE order by count(*) desc")
                    .arg(An),
                [&](Query &q) {
                    tip = q.Fields(0).AsInteger();
                    idLocalitate = q.Fields(1).AsInteger();
                });
        citeste(QStringLiteral("select first 1 ID_R from DATE_DE_IDENTIFICARE where AN = %1 and TIP = %2 and "
                               "ID_LOCALITATE = %3 order by VOL desc, POZ_NR desc")
                    .arg(An)
                    .arg(tip)
                    .arg(idLocalitate),
                [&](Query &q) { fara = q.Fields(0).AsInteger(); });
        executa(
            QStringLiteral("delete from CONSTRUCTII_CU_EXP where AN = %1 and ID_R = %2").arg(An).arg(fara));

        // volume/position -> the houses' surface, added up here
        QMap<QString, std::optional<Currency>> asteptat;
        citeste(QStringLiteral("select DI.VOL, DI.POZ_NR, CE.SUPRAFATA from DATE_DE_IDENTIFICARE DI "
                               "left join CONSTRUCTII_CU_EXP CE on CE.ID_R = DI.ID_R and CE.AN = DI.AN "
                               "where DI.AN = %1 and DI.TIP = %2 and DI.ID_LOCALITATE = %3")
                    .arg(An)
                    .arg(tip)
                    .arg(idLocalitate),
                [&](Query &q) {
                    auto &s = asteptat[q.Fields(0).AsString() + QLatin1Char('/') + q.Fields(1).AsString()];
                    if (!q.Fields(2).IsNull())
                        s = s.value_or(0) + q.Fields(2).AsCurrency();
                });
        QVERIFY(asteptat.size() > 2);

        TFR_CentPozCap11 modul;
        QCOMPARE(tipareste([&] { modul.Tipareste(tip, idLocalitate); }), QString());
        QMap<QString, QString> printat;
        QString localitate;
        for (const QStringList &linie : Linii(gPagini))
            if (linie.size() == 7 && linie.value(0).toInt() > 0) {
                printat[linie.value(1) + QLatin1Char('/') + linie.value(2)] = linie.value(6);
                if (localitate.isEmpty())
                    localitate = linie.value(5);
                QCOMPARE(linie.value(5), localitate);
                QCOMPARE(linie.value(4).size(), 13); // the head's CNP
            }
        QCOMPARE(printat.keys(), asteptat.keys());
        for (auto it = asteptat.cbegin(); it != asteptat.cend(); ++it)
            QCOMPARE(printat.value(it.key()), Celule(it.value(), TUnitate::MetriPatrati).value(0));
        citeste(QStringLiteral("select VOL, POZ_NR from DATE_DE_IDENTIFICARE where ID_R = %1 and AN = %2")
                    .arg(fara)
                    .arg(An),
                [&](Query &q) {
                    QCOMPARE(printat.value(q.Fields(0).AsString() + QLatin1Char('/') + q.Fields(1).AsString(),
                                           QStringLiteral("?")),
                             QString());
                });
    }

    // While a report adds up the register, the statement runs on a thread of
    // its own: the windows repaint (a timer of the window's thread keeps
    // ticking), and "Stop" stops the statement that runs, the transaction
    // going on; a centralisation afterwards prints as before.
    void sumeFaraFereastraInghetata()
    {
        int batai = 0;
        bool formaVazuta = false;
        QTimer ceas;
        connect(&ceas, &QTimer::timeout, [&] { ++batai; });
        ceas.start(10);
        QString mesaj;
        {
            TransactionGuard garda(*gTr);
            TPasiRaport pasi(QStringLiteral("Se aduna datele registrului..."), 1);
            QTimer::singleShot(300, [&] {
                formaVazuta = pasi.Forma().isVisible();
                pasi.Forma().RzBitBtn1->click();
            });
            Query q(*gTr);
            // billions of rows: it ends only when stopped
            q.SetSQL(QStringLiteral(
                "select count(*) from RDB$FIELDS A, RDB$FIELDS B, RDB$FIELDS C, RDB$FIELDS D"));
            mesaj = test::messageOf([&] { q.ExecQuery(); });
            QVERIFY(gTr->InTransaction());
        }
        ceas.stop();
        QCOMPARE(mesaj, QStringLiteral("Raportul a fost oprit."));
        QVERIFY(formaVazuta);
        QVERIFY2(batai >= 10, qPrintable(QString::number(batai)));
        QVERIFY(!TPasiRaport::Curent());
        TFR_CentGenCap03 c3;
        QCOMPARE(tipareste([&] { c3.Tipareste(); }), QString());
        QCOMPARE(gPrevizualizari, 1);
    }

    // Without its layout a centralisation stops at the first variable, having
    // read nothing.
    void faraLayout()
    {
        QTemporaryDir gol;
        const QString director = dm_->DirectorProgram;
        dm_->DirectorProgram = gol.path();
        TFR_CentGenCap03 c3;
        TFR_CentPozCap11 c11;
        dm_->DirectorProgram = director;
        QCOMPARE(tipareste([&] { c3.Tipareste(); }),
                 QStringLiteral("CentGen0709Cap03 nu include variabila de raport DENUMIRE"));
        QCOMPARE(tipareste([&] { c11.Tipareste(1, 1); }),
                 QStringLiteral("CentPoz1014Cap11 nu include variabila de raport RESEDINTA"));
        QCOMPARE(gPrevizualizari, 0);
    }

    // The land with its parcels: the land centralisation, then the parcels'
    // one, in one preview numbered through; the module keeps its own layout.
    void terenuriSiParcele()
    {
        TFR_CentGenCap02 modul;
        QCOMPARE(tipareste([&] { modul.TiparesteCuParcele(); }), QString());
        QCOMPARE(gPrevizualizari, 1);
        QStringList texte;
        for (const QStringList &linie : Linii(gPagini))
            texte << linie.join(QLatin1Char(' '));
        const auto rand = [&texte](const QString &inceput) {
            for (qsizetype i = 0; i < texte.size(); ++i)
                if (texte[i].startsWith(inceput))
                    return i;
            return qsizetype(-1);
        };
        const qsizetype teren = rand(QStringLiteral("Cap. II a)"));
        const qsizetype parcele = rand(QStringLiteral("Cap. II - Suprafe"));
        QVERIFY(teren >= 0 && parcele > teren);
        const int n = gPagini.Count();
        QVERIFY(n >= 2);
        QCOMPARE(texte.filter(QStringLiteral(" din %1").arg(n)).size(), n);
        QCOMPARE(modul.NumeLayout(), QStringLiteral("CentGen0709Cap02a"));
        const QString pdf = dir_.filePath(QStringLiteral("terenuri-parcele.pdf"));
        reporting::ExportPdf(gPagini, pdf);
        test::KeepForLooking(pdf);
    }
};

QTEST_MAIN(TestCentralizari)
#include "tst_centralizari.moc"
