// The renumbering of positions on the small register: the orders (the
// alphabetical one by locality and head of household), the filter (several
// ticked types mean any of them, exclusive house-number bounds), the head of
// household by kinship code, and the window writing only changed numbers of
// the working year in one go.

#include "administration/yearly/AranjarePozitii.h"
#include "administration/yearly/AranjeazaPozNrVol.h"
#include "tests/administration/ConfigurareFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <algorithm>

using namespace glebar;
using glebar::test::ConfigurareFixture;
using glebar::test::RegistruMic;

namespace {

// Joins the IdR of each position with spaces, in list order, for example "4 2 5 3 1", so an order
// or filter result compares as one string.
QString Ids(const std::vector<TPozitieAranjare> &pozitii)
{
    QStringList ids;
    for (const TPozitieAranjare &p : pozitii)
        ids << QString::number(p.IdR);
    return ids.join(QLatin1Char(' '));
}

// The same for the pointer list that the window's Pozitii() returns.
QString Ids(const std::vector<TPozitieAranjare *> &pozitii)
{
    QStringList ids;
    for (const TPozitieAranjare *p : pozitii)
        ids << QString::number(p->IdR);
    return ids.join(QLatin1Char(' '));
}

// Types a value into a grid cell through OnSetCellValue, as an edit in the grid would. In these
// tests column 1 holds the volume and column 2 the position number.
void Scrie(TAranjeazaPozNrVol &d, int rand, int coloana, int valoare)
{
    TZubValoareDate v;
    v.SetAsInteger(valoare);
    d.G->OnSetCellValue(d.G->Linii()[rand], coloana, v);
}

} // namespace

class TestAranjarePozitii : public QObject
{
    Q_OBJECT

private slots:
    // A localitate of -1 and empty strings mean no locality, street or bound filter, and each
    // entry of tipuri is ticked as f.Tipuri[type]. In "doua tipuri: oricare", type 1 alone gives
    // "5 1", and ticking type 3 as well adds household 3 in its volume order: "5 3 1".
    void ordiniSiFiltre_data()
    {
        QTest::addColumn<int>("sortare");
        QTest::addColumn<int>("localitate");
        QTest::addColumn<QString>("strada");
        QTest::addColumn<QString>("deLa");
        QTest::addColumn<QString>("panaLa");
        QTest::addColumn<QList<int>>("tipuri");
        QTest::addColumn<QString>("ids");
        const int vol = int(TSortarePozitii::VolPoz);
        QTest::newRow("vol, poz") << vol << -1 << ""
                                  << ""
                                  << "" << QList<int>{} << "4 2 5 3 1";
        QTest::newRow("localitate, strada") << int(TSortarePozitii::LocalitateStrada) << -1 << ""
                                            << ""
                                            << "" << QList<int>{} << "5 4 1 2 3";
        QTest::newRow("localitate, alfabetic") << int(TSortarePozitii::LocalitateAlfabetic) << -1 << ""
                                               << ""
                                               << "" << QList<int>{} << "2 1 5 4 3";
        QTest::newRow("un tip") << vol << -1 << ""
                                << ""
                                << "" << QList<int>{1} << "5 1";
        QTest::newRow("doua tipuri: oricare") << vol << -1 << ""
                                              << ""
                                              << "" << QList<int>{1, 3} << "5 3 1";
        QTest::newRow("strainasi") << vol << -1 << ""
                                   << ""
                                   << "" << QList<int>{2, 4} << "4 2";
        QTest::newRow("localitate") << vol << int(RegistruMic::Stefanesti) << ""
                                    << ""
                                    << "" << QList<int>{} << "3";
        QTest::newRow("strada") << vol << int(RegistruMic::Vadu) << "Morii"
                                << ""
                                << "" << QList<int>{} << "2 1";
        // Household 5 has number 7, household 2 has 3 and household 1 has 12A, so the exclusive
        // bounds 3 and 12 keep only 5.
        QTest::newRow("numere exclusive") << vol << -1 << ""
                                          << "3"
                                          << "12" << QList<int>{} << "5";
        // The lower bound with a leading space still filters, keeping households 2, 5 and 1 but
        // not 4, whose number is "fn".
        QTest::newRow("numere de la") << vol << -1 << ""
                                      << " 2"
                                      << "" << QList<int>{} << "2 5 1";
    }
    void ordiniSiFiltre()
    {
        QFETCH(int, sortare);
        QFETCH(int, localitate);
        QFETCH(QString, strada);
        QFETCH(QString, deLa);
        QFETCH(QString, panaLa);
        QFETCH(QList<int>, tipuri);
        QFETCH(QString, ids);
        // Each row reads from a fresh small register for 2012, on that register's own transaction.
        RegistruMic r;
        TFiltruPozitii f;
        f.IdLocalitate = localitate;
        f.Strada = strada;
        f.DeLa = deLa;
        f.PanaLa = panaLa;
        for (int t : tipuri)
            f.Tipuri[std::size_t(t)] = true;
        QCOMPARE(Ids(CitestePozitiiAranjare(*r.Tr, 2012, TSortarePozitii(sortare), f)), ids);
    }

    void capulGospodarieiSiLimitaGresita()
    {
        RegistruMic r;
        const auto pozitii = CitestePozitiiAranjare(*r.Tr, 2012, TSortarePozitii::VolPoz, {});
        QStringList capi;
        for (const TPozitieAranjare &p : pozitii)
            capi << QString::number(p.IdR) + QLatin1Char('=') + p.CapGospodarie;
        // The heads keep the case stored for the household ("bădescu ion"), and household 3 has no
        // head by kinship code, so its head is empty.
        QCOMPARE(capi.join(QLatin1Char(';')),
                 QStringLiteral("4=ŞTEFĂNESCU O'BRIEN;2=POP VASILE;5=bădescu ion;3=;1=POPESCU IONEL"));
        TFiltruPozitii f;
        f.DeLa = QStringLiteral("x");
        // A bound that is not a number makes the read throw; it does not drop the filter.
        QVERIFY_THROWS_EXCEPTION(EConvertError,
                                 CitestePozitiiAranjare(*r.Tr, 2012, TSortarePozitii::VolPoz, f));
    }

    // The window: the grid filled by a filter change, an equal number leaves
    // the row unchanged, a reload asks about the edits (No drops them, Yes
    // saves them), "Ok" writes only the changed rows of the working year.
    void fereastra()
    {
        ConfigurareFixture fx(2012);
        TAranjeazaPozNrVol d;
        // The grid stays empty until a filter change fills it.
        QCOMPARE(d.G->Linii().Count(), 0);
        QCOMPARE(d.RzComboBox1->itemText(0), QStringLiteral(" -= Toate localitatile =- "));
        QCOMPARE(d.RzComboBox2->currentText(), QStringLiteral(" -= Toate strazile =- "));
        d.RzComboBox1->setCurrentIndex(d.RzComboBox1->findText(QStringLiteral("Vadu")));
        // The "all streets" entry plus the three streets of Vadu.
        QCOMPARE(d.RzComboBox2->count(), 4); // Morii, Gării, Apelor
        // Household 3 lies in Stefanesti, so choosing Vadu leaves 4 2 5 1.
        QCOMPARE(Ids(d.Pozitii()), QStringLiteral("4 2 5 1"));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // Focus starts on the locality box, so Enter does not press "Ok".
        QCOMPARE(d.focusWidget(), static_cast<QWidget *>(d.RzComboBox1)); // not on "Ok"
        const QString dosar = qEnvironmentVariable("GLEBAR_TEST_OUTPUT");
        // A screenshot is saved only when the output folder variable is set.
        if (!dosar.isEmpty())
            d.grab().save(dosar + QStringLiteral("/aranjeaza-pozitii.png"));

        // Row 1 is household 2, whose volume is already 1, so typing 1 must not mark it changed.
        Scrie(d, 1, 1, 1); // household 2's volume, unchanged
        QVERIFY(!d.Pozitii()[1]->Modificata);
        Scrie(d, 1, 1, 9);
        QVERIFY(d.Pozitii()[1]->Modificata);
        // The order change reloads the list and asks once; No drops the edit, and the database
        // still holds volume 1.
        fx.Prompt.Raspunsuri = {false};
        d.RzRadioButton2->click();
        QCOMPARE(fx.Prompt.IntrebariPuse.size(), 1);
        QCOMPARE(Ids(d.Pozitii()), QStringLiteral("5 4 1 2"));
        QCOMPARE(
            fx.Rezultat(QStringLiteral("select VOL from DATE_DE_IDENTIFICARE where AN = 2012 and ID_R = 2")),
            QStringList{QStringLiteral("1")});

        // In the new order 5 4 1 2, row 3 is household 2. The Yes answer keeps its volume 9
        // through the reload, as the next checks show.
        Scrie(d, 3, 1, 9);
        fx.Prompt.Raspunsuri = {true};
        d.RzCheckBox3->click(); // non-resident persons: household 2 only
        QCOMPARE(fx.Prompt.IntrebariPuse.size(), 2);
        QCOMPARE(Ids(d.Pozitii()), QStringLiteral("2"));
        QCOMPARE(d.Pozitii()[0]->Vol, 9);

        // Household 2 is now the only row; giving it position 77 and pressing "Ok" writes both
        // edits in one go.
        Scrie(d, 0, 2, 77);
        d.RzBitBtn1->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // The 2011 rows and the other households of 2012 keep their numbers; only household 2
        // changes, to 9|77.
        QCOMPARE(
            fx.Rezultat(QStringLiteral("select ID_R, AN, VOL, POZ_NR from DATE_DE_IDENTIFICARE order by AN, "
                                       "ID_R")),
            (QStringList{"1|2011|7|5", "7|2011|1|2", "1|2012|7|5", "2|2012|9|77", "3|2012|2|1",
                         "4|2012|NULL|21", "5|2012|1|100"}));
        QVERIFY(fx.Erori.isEmpty());
    }

    // The address column writes only the parts a household has.
    void adresa()
    {
        ConfigurareFixture fx(2012);
        // With no street, household 5's address shows only "nr.7".
        fx.R.Executa(
            QStringLiteral("update DATE_DE_IDENTIFICARE set ADR_STR = null where AN = 2012 and ID_R = 5"));
        TAranjeazaPozNrVol d;
        d.RzComboBox1->setCurrentIndex(d.RzComboBox1->findText(QStringLiteral("Vadu")));
        QStringList adrese;
        for (int i = 0; i < d.G->Linii().Count(); ++i) {
            TZubValoareDate v;
            // Column 4 is the address column.
            d.G->OnGetCellValue(d.G->Linii()[i], 4, v);
            adrese << QString::number(d.Pozitii()[std::size_t(i)]->IdR) + QLatin1Char(':') + v.GetAsString();
        }
        QCOMPARE(adrese, (QStringList{"4:Str. Gării, nr.fn", "2:Str. Morii, nr.3", "5:nr.7",
                                      "1:Str. Morii, nr.12A"}));
    }

    void altPostIntreTimp_data()
    {
        // Each row is committed on the register's own connection after the list was read. scris
        // says whether "Ok" still writes.
        QTest::addColumn<QString>("altPost"); // what another workstation commits after the list was read
        QTest::addColumn<bool>("scris");
        QTest::newRow("the same position renumbered")
            << "update DATE_DE_IDENTIFICARE set POZ_NR = 40 where AN = 2012 and ID_R = 2" << false;
        QTest::newRow("a position not edited renumbered")
            << "update DATE_DE_IDENTIFICARE set POZ_NR = 40 where AN = 2012 and ID_R = 5" << false;
        QTest::newRow("a household added, outside the filter")
            << QStringLiteral(
                   "insert into DATE_DE_IDENTIFICARE (AN, ID_R, ID_LOCALITATE, TIP, VOL, POZ_NR) values "
                   "(2012, 60, %1, 1, 1, 77)")
                   .arg(int(RegistruMic::Stefanesti))
            << false;
        // Household 3 lies outside the Vadu filter, yet its deletion still blocks the write.
        QTest::newRow("a household deleted")
            << "delete from DATE_DE_IDENTIFICARE where AN = 2012 and ID_R = 3" << false;
        QTest::newRow("another year renumbered")
            << "update DATE_DE_IDENTIFICARE set POZ_NR = 40 where AN = 2011 and ID_R = 7" << true;
    }
    // Another workstation (a connection of its own) changes the year's
    // positions after the list was read: "Ok" writes nothing, tells the clerk
    // and shows the positions as they are now; the renumbering done again is
    // written. A change of another year does not matter.
    void altPostIntreTimp()
    {
        QFETCH(QString, altPost);
        QFETCH(bool, scris);
        ConfigurareFixture fx(2012);
        TAranjeazaPozNrVol d;
        d.RzComboBox1->setCurrentIndex(d.RzComboBox1->findText(QStringLiteral("Vadu")));
        QCOMPARE(Ids(d.Pozitii()), QStringLiteral("4 2 5 1"));
        Scrie(d, 1, 2, 77); // household 2's position
        fx.R.Executa(altPost);
        const QString sql =
            QStringLiteral("select ID_R, VOL, POZ_NR from DATE_DE_IDENTIFICARE where AN = 2012 "
                           "order by ID_R");
        // Taken after the other workstation's change, so an equal result later proves that "Ok"
        // wrote nothing.
        const QStringList inainte = fx.Rezultat(sql);
        const auto pozitia2 = [&] {
            return fx.Rezultat(
                QStringLiteral("select POZ_NR from DATE_DE_IDENTIFICARE where AN = 2012 and ID_R = 2"));
        };

        d.RzBitBtn1->click();
        if (scris) {
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QCOMPARE(pozitia2(), QStringList{QStringLiteral("77")});
            QVERIFY(fx.Erori.isEmpty());
            return;
        }
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(fx.Erori, QStringList{MesajPozitiiModificateDeAltPost});
        QCOMPARE(fx.Rezultat(sql), inainte);
        // A refused "Ok" must not leave the data module's transaction open.
        QVERIFY(!DM->Tr.InTransaction());
        // the list as it is now, nothing marked
        const auto pozitii = d.Pozitii();
        QVERIFY(std::none_of(pozitii.begin(), pozitii.end(),
                             [](const TPozitieAranjare *p) { return p->Modificata; }));
        const auto doi = std::find_if(pozitii.begin(), pozitii.end(),
                                      [](const TPozitieAranjare *p) { return p->IdR == 2; });
        QVERIFY(doi != pozitii.end());
        // The reloaded list shows 40 when the other workstation renumbered household 2, and 10
        // otherwise.
        QCOMPARE((*doi)->PozNr, QStringLiteral("40") == pozitia2().value(0) ? 40 : 10);

        // The row is looked up again because the reload rebuilt the list.
        Scrie(d, int(doi - pozitii.begin()), 2, 77);
        d.RzBitBtn1->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(pozitia2(), QStringList{QStringLiteral("77")});
        // The only message is the one from the first, refused "Ok".
        QCOMPARE(fx.Erori.size(), 1);
    }

    // The positions are read once per order: keys typed in the bounds, the
    // locality and the ticked types pick among those read (a number another
    // workstation changed meanwhile shows only after the order changes).
    void filtrulAlegeDinPozitiileCitite()
    {
        ConfigurareFixture fx(2012);
        TAranjeazaPozNrVol d;
        d.RzComboBox1->setCurrentIndex(d.RzComboBox1->findText(QStringLiteral("Vadu")));
        QCOMPARE(Ids(d.Pozitii()), QStringLiteral("4 2 5 1"));
        fx.R.Executa(
            QStringLiteral("update DATE_DE_IDENTIFICARE set POZ_NR = 99 where AN = 2012 and ID_R = 4"));
        const auto pozitia4 = [&] {
            for (const TPozitieAranjare *p : d.Pozitii())
                if (p->IdR == 4)
                    return p->PozNr;
            return -1;
        };
        // Typing and clearing a bound, ticking and unticking a type, and leaving Vadu and coming
        // back each filter again without reading, so household 4 still shows 21 instead of the
        // committed 99.
        d.RzEdit1->setText(QStringLiteral("1"));
        d.RzEdit1->setText(QString());
        d.RzCheckBox1->click();
        d.RzCheckBox1->click();
        d.RzComboBox1->setCurrentIndex(0);
        d.RzComboBox1->setCurrentIndex(d.RzComboBox1->findText(QStringLiteral("Vadu")));
        QCOMPARE(Ids(d.Pozitii()), QStringLiteral("4 2 5 1"));
        QCOMPARE(pozitia4(), 21);
        // Only a change of order reads the positions again.
        d.RzRadioButton2->click();
        QCOMPARE(pozitia4(), 99);
        QVERIFY(fx.Erori.isEmpty());
    }
};

// QTEST_MAIN creates the application object that these window tests need.
QTEST_MAIN(TestAranjarePozitii)
#include "tst_aranjarepozitii.moc"
