// The three imports from workbooks into a real register: members (skipping
// positions the year lacks), area use (square metres under rows "01" and
// "17", replaced by a second import), identification (updated the second
// time, never doubled, the permanent domicile with it); red rows (a number
// cell that is not a whole number it can hold) and texts the register cannot
// hold refuse the write; a stop or a refused import writes nothing; a member
// whose CNP is missing or not valid is written without a sex, warned and
// counted in the summary.

#include "administration/import/ContextImportExcel.h"
#include "administration/import/ImportatoareExcel.h"
#include "foundation/text/ZubSuprafete.h"
#include "platform/core/Exceptions.h"
#include "platform/database/Query.h"
#include "register/schema/Schema.h"
#include "tests/administration/ConfigurareFixture.h"
#include "tests/administration/RegistreXls.h"

#include <QtTest>

using namespace glebar;
using namespace glebar::test;

namespace {

// A worksheet of the workbook (the first unless told), rows 2 on, column i for
// request i: what the wizard gives.
void Citeste(TImportatorExcel &imp, const QString &fisier, int foaie = 0)
{
    // Fills the context as the wizard would: the importer's requests, one empty result column per
    // request key, the workbook opened and the chosen sheet loaded; AdaugaRanduri then turns the
    // chosen cells into Randuri.
    TContextImportExcel c;
    imp.AdaugaSolicitari(c);
    for (const TSolicitareColoana &s : c.Solicitari)
        c.ColoaneRezultat.push_back({s.Cheie, {}});
    c.DeschideRegistrul(RegistruXlsDeTest(fisier));
    c.Foaie = foaie;
    c.IncarcaFoaia();
    std::vector<int> linii;
    for (int r = 1; r < c.ColoaneFoaie[0].Valori.size(); ++r)
        linii.push_back(r);
    c.SelecteazaLinii(linii);
    // Request i takes selected column i while there is one; any request beyond them gets an empty
    // value, so a sheet with fewer columns than requests still yields rows.
    for (int i = 0; i < int(c.Solicitari.size()); ++i)
        if (i < int(c.ColoaneSelectate.size()))
            c.PreiaColoana(i, i);
        else
            c.PreiaValoare(i, QString());
    imp.AdaugaRanduri(c);
}

// Most slots build a fresh ConfigurareFixture and check both the prompts it records and the rows
// the register holds afterwards; celulaCorectata and textePreaLungiNumiteDoarPrimele work on rows
// alone.
class TestImportatoareExcel : public QObject
{
    Q_OBJECT

    static void RanduriModUtilizare(ConfigurareFixture &f, bool cu17)
    {
        // Configures area-use rows: two 2012 rows "01" of which only mode 41 is standard (mode 40
        // is 'N'), a "17" for 2011 only, and the 2012 "17" as mode 57 only with cu17. The writes
        // the tests expect go to modes 41 and 57, and without cu17 the 2011 row does not stand in
        // for 2012.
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
        // membri.xls gives three rows; the summary below shows only two are written, the third's
        // position not existing in 2012.
        QCOMPARE(int(imp.Randuri.size()), 3);
        QCOMPARE(imp.Randuri[0].IdLocalitate, int(RegistruMic::Vadu)); // "vadu": case does not matter
        QVERIFY(imp.Scrie());
        QCOMPARE(f.Rezultat(
                     QStringLiteral("select ID_R, NUME, COD_RAND, CNP, COD_SEX, COD_LEG_RUDENIE, MENTIUNI, "
                                    "AI_TIP, AI_SERIE, AI_NUMAR from COMPONENTA where AN = 2012 and NUME in "
                                    "('POPESCU ŞTEFAN', 'IONESCU ŢICU', 'FARA POZITIE') order by ID_R")),
                 QStringList({"1|POPESCU ŞTEFAN|03|1850101123451|1|2|nou|CI|XZ|123456",
                              "2|IONESCU ŢICU|03|6010101123457|2|2||CI|AB|1"}));
        // Six members from the fixture plus the two written.
        QCOMPARE(f.R.Numar(QStringLiteral("select count(*) from COMPONENTA where AN = 2012")), 6 + 2);
        // the summary, and the row without a position named, not passed over in silence
        QCOMPARE(f.Prompt.Mesaje.size(), 1);
        QVERIFY2(f.Prompt.Mesaje[0].startsWith(QStringLiteral(
                     "Componenta gospodariei pe anul 2012: membri adaugati: 2.\n\n"
                     "Datele au fost preluate, in afara liniilor de mai jos: pozitia lor nu exista "
                     "in registrul agricol pe anul 2012.\nlinia 3: ")),
                 qPrintable(f.Prompt.Mesaje[0]));
        // The expected prefix already holds three newlines, so a count of three means the summary
        // lists exactly one skipped line and ends there.
        QCOMPARE(f.Prompt.Mesaje[0].count(QLatin1Char('\n')), 3);
    }

    // The kinship cell against the codes the program ships ("01" to "10"): a
    // number equal to a code is that code; anything else keeps the row red
    // and nothing is written.
    void codRudenie_data()
    {
        QTest::addColumn<QString>("celula");
        QTest::addColumn<QString>("scris"); // empty: refused

        QTest::newRow("1, as the column's caption asks") << QStringLiteral("1") << QStringLiteral("01");
        QTest::newRow("01, the code itself") << QStringLiteral("01") << QStringLiteral("01");
        QTest::newRow("10, two digits") << QStringLiteral("10") << QStringLiteral("10");
        QTest::newRow("x, not a code") << QStringLiteral("x") << QString();
    }

    void codRudenie()
    {
        QFETCH(QString, celula);
        QFETCH(QString, scris);
        ConfigurareFixture f;
        // The register's kinship codes are replaced, in a committed transaction, by those the
        // program ships, so a cell "1" has to map by its number onto "01".
        f.R.Executa(QStringLiteral("delete from CFG_LEG_RUDENIE"));
        {
            TransactionGuard garda(*gTr);
            Query q(*gTr);
            AdaugaRudeniiStandard(q);
            garda.Commit();
        }
        TImportatorExcel imp(TImportatorExcel::Membri);
        TContextImportExcel c;
        imp.AdaugaSolicitari(c);
        // a household without members: the head it may take
        const QStringList rand = {"Ştefăneşti", "3", "2", "1", "NOU MEMBRU", "", celula, "", "", "", ""};
        // Each request gets one value from rand by position: index 5, the CNP, is left blank so it
        // only warns, and index 6 is the kinship cell under test.
        for (int i = 0; i < int(c.Solicitari.size()); ++i)
            c.ColoaneRezultat.push_back({c.Solicitari[size_t(i)].Cheie, {rand[i]}});
        imp.AdaugaRanduri(c);
        const QString citeste =
            QStringLiteral("select COD_LEG_RUDENIE from COMPONENTA where AN = 2012 and NUME = 'NOU MEMBRU'");
        if (scris.isEmpty()) {
            QVERIFY(!imp.Randuri[0].Valid());
            QVERIFY(!imp.Scrie());
            QCOMPARE(f.Prompt.Mesaje,
                     QStringList{"Liniile marcate cu rosu nu se pot prelua. Corectati-le:\nlinia 1, Cod "
                                 "legaturi rudenie (01 ... 10): \"x\" nu este un cod de legatura de "
                                 "rudenie configurat"});
            QCOMPARE(f.Rezultat(citeste), QStringList());
        } else {
            QVERIFY(imp.Scrie());
            QCOMPARE(f.Rezultat(citeste), QStringList{scris});
        }
    }

    // A household gets no second head through the import: a row giving the
    // head's kinship (the first configured code) to a household that has its
    // head, or that an earlier row gives one, is red and refuses the write
    // until it is left out. Members are numbered after those there. A CNP
    // missing or not valid is no refusal: the member is written without a
    // sex, its cell warned, and the summary counts it.
    void capDeGospodarie_data()
    {
        // 0: the register's codes; 1: only those the program ships ("01" the head,
        // no "1"), the members' codes written so; 2: the same, the members keeping "1"
        QTest::addColumn<int>("coduri");
        QTest::addColumn<QStringList>("randuri"); // locality|type|volume|number|name|kinship|CNP
        QTest::addColumn<QStringList>("rosii");   // the refusal's lines
        // name|COD_RAND|COD_LEG_RUDENIE|CNP|COD_SEX after the red rows left out
        QTest::addColumn<QStringList>("scrise");
        QTest::addColumn<QString>("rezumat"); // the summary after the write

        // fara differs from cnp only in its last digit; the rows expect it warned as not valid,
        // while cnp is taken with sex 1.
        const QString cnp = QStringLiteral("1850101123451"), fara = QStringLiteral("1850101123452");
        const QString cap = QStringLiteral(
            "Cod legaturi rudenie (01 ... 10): gospodaria are deja cap de gospodarie (POPESCU IONEL)");
        const QString unul = QStringLiteral("Componenta gospodariei pe anul 2012: membri adaugati: 1.");
        // Vadu 1/7/5 has POPESCU IONEL as head, so a kinship of 1 is red; once that row is left
        // out none remain and the test ends before any summary.
        QTest::newRow("a household that has its head")
            << 0 << QStringList{"Vadu|1|7|5|NOU CAP|1|" + cnp} << QStringList{"linia 1, " + cap}
            << QStringList{} << QString();
        // COD_RAND 03 means the new spouse is numbered after two members already there.
        QTest::newRow("a spouse, after the members there")
            << 0 << QStringList{"Vadu|1|7|5|NOU SOT|2|" + cnp} << QStringList{}
            << QStringList{"NOU SOT|03|2|" + cnp + "|1"} << unul;
        QTest::newRow("a household without a head takes one")
            << 0 << QStringList{"Ştefăneşti|3|2|1|NOU CAP|1|" + cnp, "Vadu|1|7|5|NOU SOT|2|" + cnp}
            << QStringList{} << QStringList{"NOU CAP|01|1|" + cnp + "|1", "NOU SOT|03|2|" + cnp + "|1"}
            << QStringLiteral("Componenta gospodariei pe anul 2012: membri adaugati: 2.");
        QTest::newRow("two heads for a household without one")
            << 0 << QStringList{"Ştefăneşti|3|2|1|CAP UNU|1|" + cnp, "Ştefăneşti|3|2|1|CAP DOI|1|" + cnp}
            << QStringList{"linia 2, Cod legaturi rudenie (01 ... 10): linia 1 da deja capul acestei "
                           "gospodarii"}
            << QStringList{"CAP UNU|01|1|" + cnp + "|1"} << unul;
        // With the stored codes prefixed by '0' the head is "01"; a row's "1" maps onto it and
        // clashes, while the spouse's "2" is written as "02".
        QTest::newRow("the shipped codes: \"1\" is the head \"01\"")
            << 1 << QStringList{"Vadu|1|7|5|NOU SOT|2|" + cnp, "Vadu|1|7|5|NOU CAP|1|" + cnp}
            << QStringList{"linia 2, " + cap} << QStringList{"NOU SOT|03|02|" + cnp + "|1"} << unul;
        // The codes are the shipped ones but the stored head keeps "1"; a row's "01" is still
        // taken as a second head.
        QTest::newRow("the shipped codes, a head kept as \"1\"")
            << 2 << QStringList{"Vadu|1|7|5|NOU CAP|01|" + cnp} << QStringList{"linia 1, " + cap}
            << QStringList{} << QString();
        // "5 bis" is not a whole number, so the row names no household and only that error is
        // reported, not a head clash.
        QTest::newRow("a row whose position is in doubt names no household")
            << 0 << QStringList{"Vadu|1|7|5 bis|NOU CAP|1|" + cnp}
            << QStringList{"linia 1, Poz. nr.: \"5 bis\" nu este un numar intreg"} << QStringList{}
            << QString();
        // Row 2 is refused as a second head; row 1 (CNP not valid) and row 3 (CNP blank) are
        // written with an empty COD_SEX, and the headless household gives row 3 COD_RAND 01 though
        // its kinship is 3. Both are counted in the summary.
        QTest::newRow("CNPs not valid are written without a sex, beside a refused row")
            << 0
            << QStringList{"Vadu|1|7|5|NOU SOT|2|" + fara, "Vadu|1|7|5|NOU CAP|1|" + cnp,
                           "Ştefăneşti|3|2|1|NOU FIU|3|"}
            << QStringList{"linia 2, " + cap} << QStringList{"NOU FIU|01|03||", "NOU SOT|03|2|" + fara + "|"}
            << QStringLiteral("Componenta gospodariei pe anul 2012: membri adaugati: 2, dintre care cu CNP "
                              "lipsa sau incorect, preluati fara sex: 2.");
    }

    void capDeGospodarie()
    {
        QFETCH(int, coduri);
        QFETCH(QStringList, randuri);
        QFETCH(QStringList, rosii);
        QFETCH(QStringList, scrise);
        QFETCH(QString, rezumat);
        ConfigurareFixture f;
        // A non-zero coduri swaps in the shipped kinship codes; with 1, every stored member's code
        // is also prefixed with '0', so "1" becomes "01" and "2" becomes "02".
        if (coduri > 0) {
            f.R.Executa(QStringLiteral("delete from CFG_LEG_RUDENIE"));
            {
                TransactionGuard garda(*gTr);
                Query q(*gTr);
                AdaugaRudeniiStandard(q);
                garda.Commit();
            }
            if (coduri == 1)
                f.R.Executa(QStringLiteral("update COMPONENTA set COD_LEG_RUDENIE = '0' || COD_LEG_RUDENIE"));
        }
        TImportatorExcel imp(TImportatorExcel::Membri);
        TContextImportExcel c;
        imp.AdaugaSolicitari(c);
        for (const TSolicitareColoana &s : c.Solicitari)
            c.ColoaneRezultat.push_back({s.Cheie, {}});
        for (const QString &rand : randuri) {
            const QStringList p = rand.split(QLatin1Char('|'));
            // The data gives the kinship before the CNP, but the cells go CNP first (p[6], then
            // p[5]); four trailing blanks fill the remaining requests, eleven cells in all.
            const QStringList celule = {p[0], p[1], p[2], p[3], p[4], p[6], p[5], "", "", "", ""};
            for (int i = 0; i < celule.size(); ++i)
                c.ColoaneRezultat[size_t(i)].Valori << celule[i];
        }
        imp.AdaugaRanduri(c);
        // a CNP that is not valid warns on its cell and never makes the row red
        for (const TOpGeneric &r : imp.Randuri) {
            // Texte[1] is read as the CNP and key 1 of Avertismente as its warning: the test's
            // invalid CNP and a blank one each expect their own text, any other CNP none.
            const QString cnpRand = r.Texte[1];
            const QString avertisment =
                cnpRand == QLatin1String("1850101123452")
                    ? QStringLiteral("CNP: \"1850101123452\" nu este un cod numeric personal corect; "
                                     "membrul se preia fara sex")
                : cnpRand.isEmpty() ? QStringLiteral("CNP: lipseste; membrul se preia fara sex")
                                    : QString();
            QCOMPARE(r.Avertismente.count(1) ? r.Avertismente.at(1) : QString(), avertisment);
        }
        const QString citeste = QStringLiteral(
            "select NUME, COD_RAND, COD_LEG_RUDENIE, CNP, COD_SEX from COMPONENTA where AN = 2012 and (NUME "
            "starting with 'NOU ' or NUME starting with 'CAP ') order by COD_RAND, NUME");
        // Any red row refuses the whole write with a single prompt listing every red line, and the
        // table keeps none of the new names; the rows are then removed counting down, so the
        // indices of rows not yet visited stay put as StergeRand removes one.
        if (!rosii.isEmpty()) {
            QVERIFY(!imp.Scrie());
            QCOMPARE(
                f.Prompt.Mesaje,
                QStringList{"Liniile marcate cu rosu nu se pot prelua. Corectati-le:\n" + rosii.join('\n')});
            QCOMPARE(f.Rezultat(citeste), QStringList());
            // the red rows left out of the grid, the others are written
            for (int i = int(imp.Randuri.size()); i-- > 0;)
                if (!imp.Randuri[size_t(i)].Valid())
                    imp.StergeRand(i);
        }
        // When every row was red nothing is left to write.
        if (imp.Randuri.empty())
            return;
        // Drops the refusal so that only this write's summary is compared.
        f.Prompt.Mesaje.clear();
        QVERIFY(imp.Scrie());
        QCOMPARE(f.Rezultat(citeste), scrise);
        QCOMPARE(f.Prompt.Mesaje, QStringList{rezumat});
        // the head the register had stays its first member
        QCOMPARE(f.Rezultat(QStringLiteral("select first 1 NUME from COMPONENTA where AN = 2012 and ID_R = 1 "
                                           "order by COD_LEG_RUDENIE, COD_RAND")),
                 QStringList{"POPESCU IONEL"});
    }

    void oprireaNuScrieNimic()
    {
        ConfigurareFixture f;
        TImportatorExcel imp(TImportatorExcel::Membri);
        Citeste(imp, QStringLiteral("membri.xls"));
        // The progress callback returns false once two rows are reported done; Scrie then returns
        // false, and the count staying at six shows those two rows were not kept.
        QVERIFY(!imp.Scrie([](int facute, int) { return facute < 2; }));
        QCOMPARE(f.R.Numar(QStringLiteral("select count(*) from COMPONENTA where AN = 2012")), 6);
    }

    void randuriRosiiRefuzate()
    {
        ConfigurareFixture f;
        TImportatorExcel imp(TImportatorExcel::Membri);
        Citeste(imp, QStringLiteral("membri.xls"));
        // Row 2 gets a locality with no id and row 3 a person type outside 1 to 4; one prompt
        // lists both, in line order.
        imp.Randuri[1].Localitate = QStringLiteral("Vale");
        imp.Randuri[1].IdLocalitate = -1;
        imp.Randuri[2].TipPers = 7;
        QVERIFY(!imp.Scrie());
        QCOMPARE(f.Prompt.Mesaje.size(), 1);
        QCOMPARE(f.Prompt.Mesaje[0],
                 QStringLiteral("Liniile marcate cu rosu nu se pot prelua. Corectati-le:\n"
                                "linia 2, Localitatea: \"Vale\" nu este o localitate configurata\n"
                                "linia 3, Tip pers. (1, 2, 3 sau 4): 7 nu este intre 1 si 4"));
        QCOMPARE(f.R.Numar(QStringLiteral("select count(*) from COMPONENTA where AN = 2012")), 6);

        // LocalitatiNecunoscute names "Vale"; replacing it with Vadu changes one row and sets its
        // text. With the type set back to 1 the write succeeds: six members plus two.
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
        // text is the index into Texte, lungime the column's limit, numit the exact line the
        // refusal must end with.
        QTest::addColumn<int>("fel");
        QTest::addColumn<QString>("fisier");
        QTest::addColumn<int>("text");
        QTest::addColumn<int>("lungime");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("numit");

        QTest::newRow("member: identity document type")
            << int(TImportatorExcel::Membri) << QStringLiteral("membri.xls") << 4 << 10
            << QStringLiteral("COMPONENTA")
            << QStringLiteral("linia 2: Campul \"Tip document de identitate\" poate avea cel mult 10 "
                              "caractere; textul introdus are 11 caractere!");
        QTest::newRow("member: name")
            << int(TImportatorExcel::Membri) << QStringLiteral("membri.xls") << 0 << 128
            << QStringLiteral("COMPONENTA")
            << QStringLiteral("linia 2: Campul \"Nume si prenume\" poate avea cel mult 128 caractere; "
                              "textul introdus are 129 caractere!");
        QTest::newRow("identification: house number")
            << int(TImportatorExcel::Identificare) << QStringLiteral("identificare.xls") << 1 << 8
            << QStringLiteral("DATE_DE_IDENTIFICARE")
            << QStringLiteral("linia 2: Campul \"Nr. casa\" poate avea cel mult 8 caractere; textul "
                              "introdus are 9 caractere!");
        QTest::newRow("member: document number")
            << int(TImportatorExcel::Membri) << QStringLiteral("membri.xls") << 6 << 16
            << QStringLiteral("COMPONENTA")
            << QStringLiteral("linia 2: Campul \"Numar\" poate avea cel mult 16 caractere; textul "
                              "introdus are 17 caractere!");
        QTest::newRow("identification: flat")
            << int(TImportatorExcel::Identificare) << QStringLiteral("identificare.xls") << 5 << 10
            << QStringLiteral("DATE_DE_IDENTIFICARE")
            << QStringLiteral("linia 2: Campul \"Apartament\" poate avea cel mult 10 caractere; textul "
                              "introdus are 11 caractere!");
        QTest::newRow("identification: domicile SIRUTA")
            << int(TImportatorExcel::Identificare) << QStringLiteral("identificare.xls") << 14 << 10
            << QStringLiteral("DATE_DE_IDENTIFICARE")
            << QStringLiteral("linia 2: Campul \"Domiciliu stabil: Siruta\" poate avea cel mult 10 "
                              "caractere; textul introdus are 11 caractere!");
        QTest::newRow("area use: remarks")
            << int(TImportatorExcel::UtilizareSuprafete) << QStringLiteral("suprafete.xls") << 0 << 1024
            << QStringLiteral("UTILIZARE_SUPR_AGR")
            << QStringLiteral("linia 2: Campul \"Mentiuni\" poate avea cel mult 1024 caractere; textul "
                              "introdus are 1025 caractere!");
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
        // Row 0 goes one character over; its Nr becomes 2 and row 1's becomes 1, so the message
        // must name "linia 2" whatever the order of the vector.
        imp.Randuri[0].Texte[text] = QString(lungime + 1, QLatin1Char('x'));
        imp.Randuri[0].Nr = 2; // the name the message gives the line
        imp.Randuri[1].Nr = 1;
        QVERIFY(!imp.Scrie());
        QCOMPARE(f.Prompt.Mesaje.size(), 1);
        QVERIFY2(f.Prompt.Mesaje[0].endsWith(QStringLiteral("Corectati-le:\n") + numit),
                 qPrintable(f.Prompt.Mesaje[0]));
        // Refused: the table's count is unchanged and no transaction is left open.
        QCOMPARE(f.R.Numar(numara), inainte);
        QVERIFY(!gTr->InTransaction());

        // Chopping one character puts row 0 exactly at the limit, so the write goes through; an
        // identification import may only update positions, so its count need not grow.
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
        const QString mesaj = TexteRefuzate(randuri, {{QStringLiteral("A"), 3}, {QStringLiteral("B"), 0}});
        QVERIFY2(
            mesaj.contains(QStringLiteral("linia 20: Campul \"A\" poate avea cel mult 3 caractere; textul "
                                          "introdus are 4 caractere!\nsi inca 5.")),
            qPrintable(mesaj));
        QVERIFY(!mesaj.contains(QStringLiteral("linia 21")));
        QVERIFY(!mesaj.contains(QStringLiteral("\"B\"")));
        QVERIFY(TexteRefuzate(randuri, {{QStringLiteral("A"), 4}, {QStringLiteral("B"), 2}}).isEmpty());
    }

    void utilizareSuprafete()
    {
        ConfigurareFixture f;
        RanduriModUtilizare(f, true);
        TImportatorExcel imp(TImportatorExcel::UtilizareSuprafete);
        Citeste(imp, QStringLiteral("suprafete.xls"));
        // 10500 square metres split into 1 ha and 5 ari (10000 + 500), as the SUPR 10500.0000
        // stored below confirms.
        QCOMPARE(HaDinSuprafata(imp.Randuri[0].Suprafete[0]), std::int64_t(1));
        QCOMPARE(AriDinSuprafata(imp.Randuri[0].Suprafete[0]), Currency(5 * CurrencyScale));
        QVERIFY(imp.Scrie());
        QCOMPARE(f.Rezultat(QStringLiteral(
                     "select ID_R, ID_MOD_UTIL, SUPR, MENTIUNI from UTILIZARE_SUPR_AGR where AN "
                     "= 2012 order by ID_R, ID_MOD_UTIL")),
                 QStringList({"1|41|10500.0000|arabil", "2|41|2000.0000|", "2|57|3000.0000|"}));
    }

    // A second import replaces the rows "01"/"17" that exist (the first
    // import's, or typed in the chapter, also on another workstation while
    // it runs) and says how many it added and replaced; a blank area and
    // blank remarks leave the stored ones.
    void suprafeteDeDouaOri()
    {
        ConfigurareFixture f;
        RanduriModUtilizare(f, true);
        // A row typed beforehand: household 2, mode 57, area 1, remarks 'tastat'.
        f.R.Executa(QStringLiteral("insert into UTILIZARE_SUPR_AGR (AN, ID_R, ID_MOD_UTIL, SUPR, MENTIUNI) "
                                   "values (2012, 2, 57, 1, 'tastat')"));
        const QString citeste = QStringLiteral(
            "select ID_R, ID_MOD_UTIL, SUPR, MENTIUNI from UTILIZARE_SUPR_AGR where AN = 2012 order by ID_R, "
            "ID_MOD_UTIL");
        // Sheet 0 twice, then sheet 1. The first write adds 2 rows and replaces the typed one;
        // each later write finds three rows there and replaces them.
        for (int foaie : {0, 0, 1}) {
            TImportatorExcel imp(TImportatorExcel::UtilizareSuprafete);
            Citeste(imp, QStringLiteral("suprafete.xls"), foaie);
            // before the last import writes, another workstation types household 1's row "17"
            QVERIFY(imp.Scrie([&](int facute, int) {
                // At zero rows done on the last pass, household 1's row 57 is inserted outside the
                // import, which must replace it instead of failing; the final 1|57|400 shows the
                // import's value won.
                if (foaie == 1 && facute == 0)
                    f.R.Executa(QStringLiteral("insert into UTILIZARE_SUPR_AGR (AN, ID_R, ID_MOD_UTIL, SUPR) "
                                               "values (2012, 1, 57, 7)"));
                return true;
            }));
        }
        // 'tastat' survives on 2|57 because the imports gave that row blank remarks, and blank
        // remarks never overwrite stored ones.
        QCOMPARE(f.Rezultat(citeste), QStringList({"1|41|12000.0000|a doua", "1|57|400.0000|a doua",
                                                   "2|41|2500.0000|a doua", "2|57|3000.0000|tastat"}));
        const QString pe2012 = QStringLiteral("Modul de utilizare a suprafetei agricole pe anul 2012: ");
        QCOMPARE(f.Prompt.Mesaje, QStringList({pe2012 + "randuri adaugate: 2, randuri inlocuite: 1.",
                                               pe2012 + "randuri adaugate: 0, randuri inlocuite: 3.",
                                               pe2012 + "randuri adaugate: 0, randuri inlocuite: 3."}));
    }

    void randLipsaRefuzaImportul()
    {
        ConfigurareFixture f;
        RanduriModUtilizare(f, false);
        TImportatorExcel imp(TImportatorExcel::UtilizareSuprafete);
        Citeste(imp, QStringLiteral("suprafete.xls"));
        // Without a 2012 row "17" the write throws instead of returning false, and no row, not
        // even an "01", is left in the table.
        try {
            imp.Scrie();
            QFAIL("imported without row 17");
        } catch (const Exception &e) {
            QVERIFY2(e.message().startsWith(QStringLiteral("Nu gasesc randul \"17\"")),
                     qPrintable(e.message()));
        }
        QCOMPARE(f.R.Numar(QStringLiteral("select count(*) from UTILIZARE_SUPR_AGR")), 0);
    }

    // The second import updates the addresses and the permanent domicile of
    // the positions the first created, and creates none.
    void identificareDeDouaOri()
    {
        ConfigurareFixture f;
        f.R.Numar(QStringLiteral("select gen_id(G_ID_R, 100) from RDB$DATABASE")); // past the fixture's ids
        const int inainte =
            f.R.Numar(QStringLiteral("select count(*) from DATE_DE_IDENTIFICARE where AN = 2012"));
        const QString citeste = QStringLiteral(
            "select ID_R, ID_LOCALITATE, TIP, VOL, POZ_NR, ADR_STR, ADR_NR, ADR_BL, ADR_SC, ADR_ET, ADR_AP, "
            "DS_JUDET, DS_LOCALITATE, DS_STR, DS_NR, DS_BL, DS_SC, DS_ET, DS_AP, DS_SIRUTA, SIRUTA from "
            "DATE_DE_IDENTIFICARE where AN = 2012 and ADR_STR in ('Noua', 'Lunca') order by ID_R");
        const QStringList citite = {"1|1|1|7|5|Noua|1|||||Braila|Braila|Calarasilor|12|C3|B|4|21|42691|42691",
                                    "101|2|1|3|4|Lunca|2|B1|A|2|7|Iasi|Iasi|Păcurari|9|||||95060|95060"};
        // The first pass creates the position that gets ID_R 101, past the moved generator, and
        // updates household 1's; the second pass, with one cell edited, must only update.
        for (int trecere = 0; trecere < 2; ++trecere) {
            TImportatorExcel imp(TImportatorExcel::Identificare);
            Citeste(imp, QStringLiteral("identificare.xls"));
            if (trecere == 1)
                imp.Randuri[1].Texte[8] = QStringLiteral("Copou"); // the clerk's edit in the grid
            QVERIFY(imp.Scrie());
            if (trecere == 0)
                QCOMPARE(f.Rezultat(citeste), citite);
        }
        // One position more than before both passes: the second pass created none.
        QCOMPARE(f.R.Numar(QStringLiteral("select count(*) from DATE_DE_IDENTIFICARE where AN = 2012")),
                 inainte + 1);
        // A copy, since QString::replace changes the string it is called on.
        const QStringList dupaAdoua = {citite[0],
                                       QString(citite[1]).replace(QStringLiteral("Păcurari"), "Copou")};
        QCOMPARE(f.Rezultat(citeste), dupaAdoua);

        // a workbook that gives no domicile leaves the one stored
        TImportatorExcel faraDomiciliu(TImportatorExcel::Identificare);
        Citeste(faraDomiciliu, QStringLiteral("identificare.xls"));
        // Texte 6 to 14, nine cells, are cleared on every row.
        for (auto &r : faraDomiciliu.Randuri)
            for (int i = 6; i < 15; ++i)
                r.Texte[i].clear();
        QVERIFY(faraDomiciliu.Scrie());
        QCOMPARE(f.Rezultat(citeste), dupaAdoua);

        // new positions from that workbook: the columns it gives are written
        // (blank where a row leaves them blank), those blank on every row stay
        // empty (NULL)
        for (auto &r : faraDomiciliu.Randuri)
            r.PozNr += 500;
        // Positions 5 and 4 become 505 and 504, so this write creates rows: "Noua" gets ADR_BL ''
        // from its blank cell, "Lunca" gets 'B1', and the cleared domicile columns stay NULL.
        QVERIFY(faraDomiciliu.Scrie());
        QCOMPARE(f.Rezultat(QStringLiteral(
                     "select ADR_STR, iif(ADR_BL is null, 'null', '''' || ADR_BL || ''''), "
                     "trim(iif(DS_JUDET is null and DS_SIRUTA is null and SIRUTA is null, 'null', 'scris')) "
                     "from DATE_DE_IDENTIFICARE where AN = 2012 and POZ_NR > 500 order by ID_R")),
                 (QStringList{"Noua|''|null", "Lunca|'B1'|null"}));
    }

    // A number cell that is not a whole number it can hold makes its row red,
    // named with the cell, instead of landing on position 1 or an area of 0;
    // a text the register cannot hold is named with its line, column and
    // character. Nothing is written while either stands.
    void celuleGresiteRefuzate_data()
    {
        QTest::addColumn<int>("fel");
        QTest::addColumn<QString>("fisier");
        QTest::addColumn<QStringList>("rosii");  // the lines of the red rows' message
        QTest::addColumn<QStringList>("texte");  // the lines of the texts' message
        QTest::addColumn<QStringList>("scrise"); // what the sound rows write

        QTest::newRow("members") << int(TImportatorExcel::Membri) << QStringLiteral("membri-gresite.xls")
                                 << QStringList{"linia 1, Poz. nr.: \"17 bis\" nu este un numar intreg",
                                                "linia 2, Volum: \"1e+20\" nu este un numar intreg",
                                                "linia 3, Poz. nr.: \"3,7\" nu este un numar intreg",
                                                "linia 4, Tip pers. (1, 2, 3 sau 4): \"PJ\" nu este un "
                                                "numar intreg",
                                                "linia 5, Volum: \"-7\" este negativ"}
                                 << QStringList{"linia 6: Campul \"Nume si prenume\" contine caracterul "
                                                "\"И\" (U+0418)",
                                                "linia 7: Campul \"Nume si prenume\" contine caracterul "
                                                "\"\" (U+0009)",
                                                "linia 8: Campul \"Nume si prenume\" contine caracterul "
                                                "\"\" (U+000A)",
                                                "linia 9: Campul \"Serie document de identitate\" contine "
                                                "caracterul \"\" (U+0007)",
                                                "linia 10: Campul \"Mentiuni\" contine caracterul \"\" "
                                                "(U+0000)"}
                                 << QStringList{"RAND BUN|doua\nrânduri"};
        QTest::newRow("area use")
            << int(TImportatorExcel::UtilizareSuprafete) << QStringLiteral("suprafete-gresite.xls")
            << QStringList{"linia 1, Suprafata agricola in proprietate: \"3,7 mp\" nu este un numar intreg "
                           "de "
                           "metri patrati",
                           "linia 2, Suprafata agricola in proprietate: \"-1 mp\" este negativ",
                           "linia 3, Suprafata agricola utilizata: \"1e+20 mp\" nu este un numar intreg de "
                           "metri patrati",
                           "linia 4, Suprafata agricola in proprietate: \"10 mp\" nu este un numar intreg "
                           "de metri patrati",
                           "linia 5, Suprafata agricola in proprietate: \"100000000000 mp\" depaseste "
                           "99999999999 mp"}
            << QStringList{"linia 6: Campul \"Mentiuni\" contine caracterul \"\" (U+0000)"}
            << QStringList{"41|99999999999.0000|cea mai mare"};
    }

    void celuleGresiteRefuzate()
    {
        QFETCH(int, fel);
        QFETCH(QString, fisier);
        QFETCH(QStringList, rosii);
        QFETCH(QStringList, texte);
        QFETCH(QStringList, scrise);
        ConfigurareFixture f;
        RanduriModUtilizare(f, true);
        const bool membri = fel == TImportatorExcel::Membri;
        const QString numara = membri ? QStringLiteral("select count(*) from COMPONENTA")
                                      : QStringLiteral("select count(*) from UTILIZARE_SUPR_AGR");
        const QString citeste = membri
                                    ? QStringLiteral("select NUME, MENTIUNI from COMPONENTA where AN = 2012 "
                                                     "and ID_R = 1 and NUME = 'RAND BUN'")
                                    : QStringLiteral("select ID_MOD_UTIL, SUPR, MENTIUNI from "
                                                     "UTILIZARE_SUPR_AGR where AN = 2012 and ID_R = 1");
        const int inainte = f.R.Numar(numara);
        TImportatorExcel imp(static_cast<TImportatorExcel::TFel>(fel));
        Citeste(imp, fisier);
        const int total = int(imp.Randuri.size());
        // Every workbook row is either red or carries a bad text: 5 + 5 rows for members, 5 + 1
        // for area use.
        QCOMPARE(total, rosii.size() + texte.size());
        // a zero character (as zero.xls holds them) as another line's text
        imp.Randuri.push_back(imp.Randuri.back());
        imp.Randuri.back().Nr = total + 1;
        imp.Randuri[size_t(total - 1)].Texte[membri ? 3 : 0] = QStringLiteral("a") + QChar(0) + "b";

        // Red rows are reported first and alone: the prompt lists only them, each with exactly one
        // refused cell, and the texts wait until they are gone.
        QVERIFY(!imp.Scrie());
        QCOMPARE(f.Prompt.Mesaje.size(), 1);
        QCOMPARE(f.Prompt.Mesaje[0],
                 QStringLiteral("Liniile marcate cu rosu nu se pot prelua. Corectati-le:\n") +
                     rosii.join('\n'));
        for (int i = 0; i < rosii.size(); ++i)
            QCOMPARE(imp.Randuri[size_t(i)].Refuzate.size(), size_t(1));
        // Dropping the red rows lets the second write reach the texts' check.
        imp.Randuri.erase(imp.Randuri.begin(), imp.Randuri.begin() + rosii.size());

        QVERIFY(!imp.Scrie());
        QCOMPARE(f.Prompt.Mesaje.size(), 2);
        QStringList linii = f.Prompt.Mesaje[1].split('\n');
        QCOMPARE(
            linii.takeFirst(),
            QStringLiteral("Unele texte nu se pot pastra in registru si nu se pot prelua. Corectati-le:"));
        QCOMPARE(linii.size(), texte.size());
        // Each line must start with its expected text followed by the fixed tail ", care nu poate
        // fi pastrat in registru.".
        for (int i = 0; i < texte.size(); ++i)
            QVERIFY2(linii[i].startsWith(texte[i] + ", care nu poate fi pastrat in registru."),
                     qPrintable(linii[i]));
        QCOMPARE(f.R.Numar(numara), inainte);
        QVERIFY(!gTr->InTransaction());

        // Only the sound copy remains; its write must now succeed and store what scrise gives, for
        // area use 99999999999 square metres, the largest allowed.
        imp.Randuri.erase(imp.Randuri.begin(), imp.Randuri.end() - 1);
        QVERIFY(imp.Scrie());
        QCOMPARE(f.Rezultat(citeste), scrise);
    }

    // The cell the clerk corrects in the grid takes the number and the row is no longer red.
    void celulaCorectata()
    {
        // " 007 " is trimmed to 7; "17 bis" leaves PozNr at 0 and keeps its text in Refuzate,
        // making the row red until "17" replaces it. 2147483648 is one past the largest int, and
        // an empty position cell is refused, while an empty area is taken as 0.
        TOpGeneric r;
        r.IdLocalitate = 1;
        r.SeteazaNumar(CerereTip, QStringLiteral("1"));
        r.SeteazaNumar(CerereVol, QStringLiteral(" 007 "));
        r.SeteazaNumar(CererePoz, QStringLiteral("17 bis"));
        QCOMPARE(r.Vol, 7);
        QCOMPARE(r.PozNr, 0);
        QCOMPARE(r.Refuzate.at(CererePoz).Text, QStringLiteral("17 bis"));
        QVERIFY(!r.Valid());
        r.SeteazaNumar(CererePoz, QStringLiteral("17"));
        QVERIFY(r.Valid());
        QCOMPARE(r.PozNr, 17);
        r.SeteazaNumar(CererePoz, QStringLiteral("2147483648"));
        QCOMPARE(r.Refuzate.at(CererePoz).Motiv, QStringLiteral("\"2147483648\" depaseste 2147483647"));
        r.SeteazaNumar(CererePoz, QString());
        QCOMPARE(r.Refuzate.at(CererePoz).Motiv, QStringLiteral("celula este goala"));
        r.SeteazaNumar(CerereSuprafata, QString()); // a blank area is none, not a fault
        QCOMPARE(r.Refuzate.count(CerereSuprafata), size_t(0));
        QCOMPARE(r.Suprafete[0], Currency(0));
    }
};

} // namespace

QTEST_MAIN(TestImportatoareExcel)
#include "tst_importatoareexcel.moc"
