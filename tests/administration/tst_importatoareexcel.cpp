// The three imports from workbooks into a real register: members (skipping
// positions the year lacks), area use (square metres under rows "01" and
// "17"), identification (updated the second time, never doubled); red rows
// refuse the write; a stop or a refused import writes nothing.

#include "administration/import/ContextImportExcel.h"
#include "administration/import/ImportatoareExcel.h"
#include "foundation/text/ZubSuprafete.h"
#include "platform/core/Exceptions.h"
#include "tests/administration/ConfigurareFixture.h"
#include "tests/administration/RegistreXls.h"

#include <QtTest>

using namespace glebar;
using namespace glebar::test;

namespace {

// The workbook's first worksheet, rows 2 on, column i for request i: what the wizard gives.
void Citeste(TImportatorExcel &imp, const QString &fisier)
{
    TContextImportExcel c;
    imp.AdaugaSolicitari(c);
    for (const TSolicitareColoana &s : c.Solicitari)
        c.ColoaneRezultat.push_back({s.Cheie, {}});
    c.DeschideRegistrul(RegistruXlsDeTest(fisier));
    c.Foaie = 0;
    c.IncarcaFoaia();
    std::vector<int> linii;
    for (int r = 1; r < c.ColoaneFoaie[0].Valori.size(); ++r)
        linii.push_back(r);
    c.SelecteazaLinii(linii);
    for (int i = 0; i < int(c.Solicitari.size()); ++i)
        if (i < int(c.ColoaneSelectate.size()))
            c.PreiaColoana(i, i);
        else
            c.PreiaValoare(i, QString());
    imp.AdaugaRanduri(c);
}

class TestImportatoareExcel : public QObject
{
    Q_OBJECT

    static void RanduriModUtilizare(ConfigurareFixture &f, bool cu17)
    {
        f.R.Executa(QStringLiteral(
            "insert into CFG_SUPR_AGR (AN, ID_MOD_UTIL, COD_RAND, DENUMIRE, STANDARD, VIZIBIL) "
            "values (2012, 41, '01', 'Suprafata agricola in proprietate', 'D', 'D')"));
        f.R.Executa(QStringLiteral(
            "insert into CFG_SUPR_AGR (AN, ID_MOD_UTIL, COD_RAND, DENUMIRE, STANDARD, VIZIBIL) "
            "values (2012, 40, '01', 'Copie', 'N', 'D')"));
        f.R.Executa(QStringLiteral(
            "insert into CFG_SUPR_AGR (AN, ID_MOD_UTIL, COD_RAND, DENUMIRE, STANDARD, VIZIBIL) "
            "values (2011, 1, '17', 'Alt an', 'D', 'D')"));
        if (cu17)
            f.R.Executa(
                QStringLiteral("insert into CFG_SUPR_AGR (AN, ID_MOD_UTIL, COD_RAND, DENUMIRE, STANDARD, "
                               "VIZIBIL) values (2012, 57, '17', 'Suprafata agricola utilizata', 'D', 'D')"));
    }

private slots:
    void membri()
    {
        ConfigurareFixture f;
        TImportatorExcel imp(TImportatorExcel::Membri);
        Citeste(imp, QStringLiteral("membri.xls"));
        QCOMPARE(int(imp.Randuri.size()), 3);
        QCOMPARE(imp.Randuri[0].IdLocalitate, int(RegistruMic::Vadu)); // "vadu": case does not matter
        QVERIFY(imp.Scrie());
        QCOMPARE(
            f.Rezultat(QStringLiteral("select ID_R, NUME, CNP, COD_SEX, COD_LEG_RUDENIE, MENTIUNI, AI_TIP, "
                                      "AI_SERIE, AI_NUMAR from COMPONENTA where AN = 2012 and NUME in "
                                      "('POPESCU ŞTEFAN', 'IONESCU ŢICU', 'FARA POZITIE') order by ID_R")),
            QStringList({"1|POPESCU ŞTEFAN|1850101123451|1|2|nou|CI|XZ|123456",
                         "2|IONESCU ŢICU|6010101123457|2|1||CI|AB|1"}));
        QCOMPARE(f.R.Numar(QStringLiteral("select count(*) from COMPONENTA where AN = 2012")), 6 + 2);
        // the row without a position is named, not passed over in silence
        QCOMPARE(f.Prompt.Mesaje.size(), 1);
        QVERIFY2(f.Prompt.Mesaje[0].startsWith(QStringLiteral(
                     "Datele au fost preluate, in afara liniilor de mai jos: pozitia lor nu exista "
                     "in registrul agricol pe anul 2012.\nlinia 3: ")),
                 qPrintable(f.Prompt.Mesaje[0]));
        QCOMPARE(f.Prompt.Mesaje[0].count(QLatin1Char('\n')), 1);
    }

    void oprireaNuScrieNimic()
    {
        ConfigurareFixture f;
        TImportatorExcel imp(TImportatorExcel::Membri);
        Citeste(imp, QStringLiteral("membri.xls"));
        QVERIFY(!imp.Scrie([](int facute, int) { return facute < 2; }));
        QCOMPARE(f.R.Numar(QStringLiteral("select count(*) from COMPONENTA where AN = 2012")), 6);
    }

    void randuriRosiiRefuzate()
    {
        ConfigurareFixture f;
        TImportatorExcel imp(TImportatorExcel::Membri);
        Citeste(imp, QStringLiteral("membri.xls"));
        imp.Randuri[1].Localitate = QStringLiteral("Vale");
        imp.Randuri[1].IdLocalitate = -1;
        imp.Randuri[2].TipPers = 7;
        QVERIFY(!imp.Scrie());
        QCOMPARE(f.Prompt.Mesaje.size(), 1);
        QVERIFY(f.Prompt.Mesaje[0].endsWith(QStringLiteral("Corectati liniile: 2, 3")));
        QCOMPARE(f.R.Numar(QStringLiteral("select count(*) from COMPONENTA where AN = 2012")), 6);

        QCOMPARE(imp.LocalitatiNecunoscute(), QStringList({"Vale"}));
        QCOMPARE(imp.InlocuiesteLocalitatea(QStringLiteral("Vale"), RegistruMic::Vadu), 1);
        QCOMPARE(imp.Randuri[1].Localitate, QStringLiteral("Vadu"));
        QCOMPARE(imp.Randuri[0].Localitate, QStringLiteral("vadu")); // only the old text's rows
        imp.Randuri[2].TipPers = 1;
        QVERIFY(imp.Scrie());
        QCOMPARE(f.R.Numar(QStringLiteral("select count(*) from COMPONENTA where AN = 2012")), 8);
    }

    // A text longer than its column names the line and the column, and nothing is written.
    void textPreaLungRefuzat_data()
    {
        QTest::addColumn<int>("fel");
        QTest::addColumn<QString>("fisier");
        QTest::addColumn<int>("text");
        QTest::addColumn<int>("lungime");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("numit");

        QTest::newRow("member: identity document type")
            << int(TImportatorExcel::Membri) << QStringLiteral("membri.xls") << 4 << 10
            << QStringLiteral("COMPONENTA")
            << QStringLiteral("linia 2, Tip document de identitate: 11 caractere (cel mult 10)");
        QTest::newRow("member: name")
            << int(TImportatorExcel::Membri) << QStringLiteral("membri.xls") << 0 << 128
            << QStringLiteral("COMPONENTA")
            << QStringLiteral("linia 2, Nume si prenume: 129 caractere (cel mult 128)");
        QTest::newRow("identification: flat")
            << int(TImportatorExcel::Identificare) << QStringLiteral("identificare.xls") << 5 << 10
            << QStringLiteral("DATE_DE_IDENTIFICARE")
            << QStringLiteral("linia 2, Apartament: 11 caractere (cel mult 10)");
        QTest::newRow("area use: remarks")
            << int(TImportatorExcel::UtilizareSuprafete) << QStringLiteral("suprafete.xls") << 0 << 1024
            << QStringLiteral("UTILIZARE_SUPR_AGR")
            << QStringLiteral("linia 2, Mentiuni: 1025 caractere (cel mult 1024)");
    }

    void textPreaLungRefuzat()
    {
        QFETCH(int, fel);
        QFETCH(QString, fisier);
        QFETCH(int, text);
        QFETCH(int, lungime);
        QFETCH(QString, tabela);
        QFETCH(QString, numit);
        ConfigurareFixture f;
        RanduriModUtilizare(f, true);
        f.R.Numar(QStringLiteral("select gen_id(G_ID_R, 100) from RDB$DATABASE")); // past the fixture's ids
        const QString numara = QStringLiteral("select count(*) from ") + tabela;
        const int inainte = f.R.Numar(numara);
        TImportatorExcel imp(static_cast<TImportatorExcel::TFel>(fel));
        Citeste(imp, fisier);
        QVERIFY(imp.Randuri.size() >= 2);
        imp.Randuri[1].Texte[text] = QString(lungime, QChar(u'ş')); // as long as the column holds
        imp.Randuri[0].Texte[text] = QString(lungime + 1, QLatin1Char('x'));
        imp.Randuri[0].Nr = 2; // the name the message gives the line
        imp.Randuri[1].Nr = 1;
        QVERIFY(!imp.Scrie());
        QCOMPARE(f.Prompt.Mesaje.size(), 1);
        QVERIFY2(f.Prompt.Mesaje[0].endsWith(QStringLiteral("Scurtati-le:\n") + numit),
                 qPrintable(f.Prompt.Mesaje[0]));
        QCOMPARE(f.R.Numar(numara), inainte);
        QVERIFY(!gTr->InTransaction());

        imp.Randuri[0].Texte[text].chop(1);
        QVERIFY(imp.Scrie());
        QVERIFY(f.R.Numar(numara) > inainte || fel == TImportatorExcel::Identificare);
    }

    void textePreaLungiNumiteDoarPrimele()
    {
        std::vector<TOpGeneric> randuri(25);
        for (int i = 0; i < 25; ++i) {
            randuri[size_t(i)].Nr = i + 1;
            randuri[size_t(i)].Texte = QStringList{QStringLiteral("abcd"), QStringLiteral("ab")};
        }
        const QString mesaj = TextePreaLungi(randuri, {QStringLiteral("A"), QStringLiteral("B")}, {3, 0});
        QVERIFY(mesaj.contains(QStringLiteral("linia 20, A: 4 caractere (cel mult 3)\nsi inca 5.")));
        QVERIFY(!mesaj.contains(QStringLiteral("linia 21")));
        QVERIFY(!mesaj.contains(QStringLiteral(", B:")));
        QVERIFY(TextePreaLungi(randuri, {QStringLiteral("A"), QStringLiteral("B")}, {4, 2}).isEmpty());
    }

    void utilizareSuprafete()
    {
        ConfigurareFixture f;
        RanduriModUtilizare(f, true);
        TImportatorExcel imp(TImportatorExcel::UtilizareSuprafete);
        Citeste(imp, QStringLiteral("suprafete.xls"));
        QCOMPARE(HaDinSuprafata(imp.Randuri[0].Suprafete[0]), std::int64_t(1));
        QCOMPARE(AriDinSuprafata(imp.Randuri[0].Suprafete[0]), Currency(5 * CurrencyScale));
        QVERIFY(imp.Scrie());
        QCOMPARE(f.Rezultat(QStringLiteral(
                     "select ID_R, ID_MOD_UTIL, SUPR, MENTIUNI from UTILIZARE_SUPR_AGR where AN "
                     "= 2012 order by ID_R, ID_MOD_UTIL")),
                 QStringList({"1|41|10500.0000|arabil", "2|41|2000.0000|", "2|57|3000.0000|"}));
    }

    void randLipsaRefuzaImportul()
    {
        ConfigurareFixture f;
        RanduriModUtilizare(f, false);
        TImportatorExcel imp(TImportatorExcel::UtilizareSuprafete);
        Citeste(imp, QStringLiteral("suprafete.xls"));
        try {
            imp.Scrie();
            QFAIL("imported without row 17");
        } catch (const Exception &e) {
            QVERIFY2(e.message().startsWith(QStringLiteral("Nu gasesc randul \"17\"")),
                     qPrintable(e.message()));
        }
        QCOMPARE(f.R.Numar(QStringLiteral("select count(*) from UTILIZARE_SUPR_AGR")), 0);
    }

    void identificareDeDouaOri()
    {
        ConfigurareFixture f;
        f.R.Numar(QStringLiteral("select gen_id(G_ID_R, 100) from RDB$DATABASE")); // past the fixture's ids
        const int inainte =
            f.R.Numar(QStringLiteral("select count(*) from DATE_DE_IDENTIFICARE where AN = 2012"));
        for (int trecere = 0; trecere < 2; ++trecere) {
            TImportatorExcel imp(TImportatorExcel::Identificare);
            Citeste(imp, QStringLiteral("identificare.xls"));
            QVERIFY(imp.Scrie());
        }
        QCOMPARE(f.R.Numar(QStringLiteral("select count(*) from DATE_DE_IDENTIFICARE where AN = 2012")),
                 inainte + 1);
        QCOMPARE(f.Rezultat(QStringLiteral(
                     "select ID_R, ID_LOCALITATE, TIP, VOL, POZ_NR, ADR_STR, ADR_NR, ADR_BL, ADR_SC, "
                     "ADR_ET, ADR_AP from DATE_DE_IDENTIFICARE where AN = 2012 and ADR_STR in "
                     "('Noua', 'Lunca') order by ID_R")),
                 QStringList({"1|1|1|7|5|Noua|1||||", "101|2|1|3|4|Lunca|2|B1|A|2|7"}));
    }

    void volumNeintreg()
    {
        ConfigurareFixture f;
        TContextImportExcel c;
        for (const char *cheie : {"Localitate", "TipPers", "Vol", "PozNr"})
            c.ColoaneRezultat.push_back({QString::fromLatin1(cheie), {}});
        c.ColoaneRezultat[0].Valori << "Vadu"
                                    << "Vadu";
        c.ColoaneRezultat[1].Valori << "1"
                                    << "1";
        c.ColoaneRezultat[2].Valori << "3"
                                    << "x";
        c.ColoaneRezultat[3].Valori << "1"
                                    << "2";
        TImportatorExcel membri(TImportatorExcel::Membri);
        QVERIFY_THROWS_EXCEPTION(EConvertError, membri.AdaugaRanduri(c));
        QCOMPARE(int(membri.Randuri.size()), 1); // rows read before stay
        TImportatorExcel suprafete(TImportatorExcel::UtilizareSuprafete);
        for (int i = 0; i < 3; ++i)
            c.ColoaneRezultat.push_back({QString(), {QString(), QString()}});
        suprafete.AdaugaRanduri(c);
        QCOMPARE(suprafete.Randuri[1].Vol, 1);
        QCOMPARE(suprafete.Randuri[1].Nr, 2);
    }
};

} // namespace

QTEST_MAIN(TestImportatoareExcel)
#include "tst_importatoareexcel.moc"
