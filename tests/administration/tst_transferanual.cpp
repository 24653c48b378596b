// The yearly transfer and the deletion of a year on real register databases:
// the catalogue's levels and orders, the copy statement (computed columns left
// out), a generated register carried over and deleted again table by table,
// and a failure or a stop at any table leaving nothing behind.

#include "administration/yearly/CatalogTabele.h"
#include "administration/yearly/StergeAnComplet.h"
#include "administration/yearly/TransferAnual.h"
#include "devsupport/GeneratorGospodarii.h"
#include "tests/administration/ConfigurareFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include <map>

using namespace glebar;
using glebar::test::ConfigurareFixture;

namespace {

constexpr int An = 2014;

// Rows of every year-bound table for the year, by table (the heads of
// household too: the trigger on the members keeps them with the year).
std::map<QString, int> RanduriPeTabel(ConfigurareFixture &fx, int an)
{
    std::map<QString, int> n;
    TransactionGuard garda(*fx.R.Tr);
    Query q(*fx.R.Tr);
    TListaTabele lista;
    CitesteTabele(q, lista);
    for (int i = 0; i < lista.Count(); ++i)
        if (lista.Tabel(i).Nivel != NivelNecopiat || lista.Tabel(i).Nume == QLatin1String("CAP_GOSPODARIE")) {
            q.SetSQL(
                QStringLiteral("select count(*) from \"%1\" where AN = %2").arg(lista.Tabel(i).Nume).arg(an));
            q.Open();
            n[lista.Tabel(i).Nume] = q.Fields(0).AsInteger();
            q.Close();
        }
    return n;
}

int Total(const std::map<QString, int> &n)
{
    int t = 0;
    for (const auto &[tabel, randuri] : n)
        t += randuri;
    return t;
}

// A register of year An with a few generated households, every chapter filled.
std::unique_ptr<ConfigurareFixture> RegistruGenerat()
{
    auto fx = std::make_unique<ConfigurareFixture>(An, false);
    OptiuniGenerare o;
    o.Gospodarii = 12;
    o.AnDeLa = o.AnPanaLa = An;
    o.DirectorProgram = test::binDir();
    GenereazaGospodarii(fx->R.Db, o);
    LoadLocalities(*ListaLocalitati);
    return fx;
}

// A window's picture, kept for looking when GLEBAR_TEST_OUTPUT names a folder.
void Pastreaza(QWidget &w, const QString &nume)
{
    const QString dosar = qEnvironmentVariable("GLEBAR_TEST_OUTPUT");
    if (!dosar.isEmpty())
        w.grab().save(dosar + QLatin1Char('/') + nume);
}

QString Nealterate(ConfigurareFixture &fx)
{
    return fx
        .Rezultat(QStringLiteral("select (select count(*) from CONFIGURARE), (select count(*) from "
                                 "CFG_LOCALITATI), (select count(*) from LOCURI), (select count(*) from "
                                 "CFG_LEG_RUDENIE) from RDB$DATABASE"))
        .join(QLatin1Char(';'));
}

} // namespace

class TestTransferAnual : public QObject
{
    Q_OBJECT

private slots:
    void niveluri_data()
    {
        QTest::addColumn<QString>("nume");
        QTest::addColumn<int>("nivel");
        QTest::newRow("documente") << "DOCUMENTE_EMISE" << 1000;
        QTest::newRow("localitati") << "CFG_LOCALITATI" << 1000;
        QTest::newRow("asociere") << "ASOCIERE_PADURE" << 400;
        QTest::newRow("componenta") << "COMPONENTA" << 300;
        QTest::newRow("paduri") << "PADURI" << 300;
        QTest::newRow("identificare") << "DATE_DE_IDENTIFICARE" << 200;
        QTest::newRow("nomenclator") << "CFG_VII_PEP_VITICOLE_HAMEISTI" << 100;
        QTest::newRow("spatii si litere mici") << "  componenta " << 300;
        QTest::newRow("necunoscuta") << "T" << 0;
    }
    void niveluri()
    {
        QFETCH(QString, nume);
        QFETCH(int, nivel);
        TListaTabele lista;
        if (nivel == 0) {
            try {
                AdaugaTabel(lista, nume);
                QFAIL("an unknown table was accepted");
            } catch (const Exception &e) {
                QCOMPARE(e.message(),
                         QStringLiteral("Nu stiu ce algoritm sa folosesc pentru transferul tabelei T"));
            }
            return;
        }
        AdaugaTabel(lista, nume);
        QCOMPARE(lista.Tabel(0).Nume, nume.trimmed().toUpper());
        QCOMPARE(int(lista.Tabel(0).Nivel), nivel);
    }

    void ordini()
    {
        TListaTabele lista;
        for (const char *t : {"LOCURI", "COMPONENTA", "CFG_UTILAJE", "ASOCIERE_PARCELA", "ANIMALE_DOMESTICE",
                              "DATE_DE_IDENTIFICARE", "CFG_CONSTR"})
            AdaugaTabel(lista, QString::fromLatin1(t));
        const auto nume = [&] {
            QStringList n;
            for (int i = 0; i < lista.Count(); ++i)
                n << lista.Tabel(i).Nume;
            return n.join(QLatin1Char(' '));
        };
        lista.SorteazaPentruCopiere();
        QCOMPARE(nume(),
                 QStringLiteral("CFG_CONSTR CFG_UTILAJE DATE_DE_IDENTIFICARE ANIMALE_DOMESTICE COMPONENTA "
                                "ASOCIERE_PARCELA LOCURI"));
        lista.SorteazaPentruStergere();
        QCOMPARE(nume(),
                 QStringLiteral("LOCURI ASOCIERE_PARCELA ANIMALE_DOMESTICE COMPONENTA DATE_DE_IDENTIFICARE "
                                "CFG_CONSTR CFG_UTILAJE"));
    }

    // The statement of a table with a computed column; the table outside the
    // catalogue then stops the transfer, the list of years and the deletion.
    void instructiuneaDeCopiere()
    {
        ConfigurareFixture fx(2010, false);
        fx.R.Db.ExecuteImmediate(QStringLiteral("create table T (AN integer, ID_R integer, NUME varchar(20), "
                                                "COD_RAND_INT computed by (ID_R * 2))"));
        {
            TransactionGuard garda(*fx.R.Tr);
            Query q(*fx.R.Tr);
            QCOMPARE(
                SqlCopiereAn(QStringLiteral("T"), ColoaneStocate(q, QStringLiteral("T")), 2010),
                QStringLiteral("INSERT INTO \"T\" (\"AN\", \"ID_R\", \"NUME\") SELECT AN+1,\"ID_R\",\"NUME\" "
                               "FROM \"T\" WHERE AN=2010"));
            QVERIFY_THROWS_EXCEPTION(Exception, ColoaneStocate(q, QStringLiteral("NU_EXISTA")));
        }
        QCOMPARE(SqlStergereAn(QStringLiteral("T"), 2011),
                 QStringLiteral("DELETE FROM \"T\" where AN = 2011"));
        const QString necunoscuta =
            QStringLiteral("Nu stiu ce algoritm sa folosesc pentru transferul tabelei T");
        for (const auto &operatie : std::vector<std::function<void()>>{[&] { CopiazaAnul(fx.Dm.Db, 2010); },
                                                                       [&] { AniInTabele(fx.Dm.Tr); },
                                                                       [&] { StergeAnul(fx.Dm.Tr, 2010); }}) {
            try {
                operatie();
                QFAIL("the unknown table was not refused");
            } catch (const Exception &e) {
                QCOMPARE(e.message(), necunoscuta);
            }
        }
    }

    // Carried over through the window, refused a second time, then deleted
    // through "Sterge an complet": row counts equal table by table.
    void transferSiStergere()
    {
        auto fx = RegistruGenerat();
        const auto inainte = RanduriPeTabel(*fx, An);
        const QString neatinse = Nealterate(*fx);
        QVERIFY(Total(inainte) > 12 * 10);
        for (const char *t : {"COMPONENTA", "DATE_DE_IDENTIFICARE", "TEREN_IN_PROP_FP", "ANIMALE_DOMESTICE",
                              "CONSTRUCTII_ANEXE", "CFG_CATEG_TEREN"})
            QVERIFY2(inainte.at(QString::fromLatin1(t)) > 0, t);
        {
            TTransferAnual f;
            QCOMPARE(f.RzLabel1->text(),
                     QStringLiteral("Realizam transferul datelor din anul curent in anul 2015"));
            QCOMPARE(f.size(), QSize(645, 78));
            QCOMPARE(f.VerificaSiTransfera(), TRezultatTransfer::Copiat);
            QCOMPARE(f.PB->value(), f.PB->maximum());
            QCOMPARE(f.PB->maximum(), int(inainte.size()) - 1); // the heads of household are not copied
            Pastreaza(f, QStringLiteral("transfer-anual.png"));
        }
        QCOMPARE(RanduriPeTabel(*fx, An + 1), inainte);
        QCOMPARE(RanduriPeTabel(*fx, An), inainte);
        // the optimiser is told of the rows copied: the key's distinct values
        const auto valoriCheie = [&] {
            return fx->Rezultat(
                QStringLiteral("select cast(1 / RDB$STATISTICS + 0.5 as integer) from RDB$INDICES "
                               "where RDB$INDEX_NAME = 'PK_DATE_DE_IDENTIFICARE'"));
        };
        const int pozitii = inainte.at(QStringLiteral("DATE_DE_IDENTIFICARE"));
        QCOMPARE(valoriCheie(), QStringList{QString::number(2 * pozitii)});
        QCOMPARE(
            fx->Rezultat(QStringLiteral("select NUME, CNP, COD_LEG_RUDENIE from COMPONENTA where AN = 2015 "
                                        "order by ID_R, NUME")),
            fx->Rezultat(QStringLiteral("select NUME, CNP, COD_LEG_RUDENIE from COMPONENTA where AN = 2014 "
                                        "order by ID_R, NUME")));
        QCOMPARE(Nealterate(*fx), neatinse);
        QVERIFY(fx->Prompt.Mesaje.isEmpty());

        // a second transfer finds 2015 taken
        {
            TTransferAnual f;
            QCOMPARE(f.VerificaSiTransfera(), TRezultatTransfer::AnulUrmatorOcupat);
        }
        QCOMPARE(fx->Prompt.Mesaje.size(), 1);
        QVERIFY(fx->Prompt.Mesaje[0].startsWith(QStringLiteral("Exista informatii pe anul 2015\n")));
        QCOMPARE(RanduriPeTabel(*fx, An + 1), inainte);

        // "Ok" without a year is refused; then 2015 is chosen and deleted
        fx->Uita();
        fx->Prompt.Raspuns = true;
        TStergeAnComplet d;
        QCOMPARE(d.RzComboBox1->currentIndex(), -1);
        QStringList ani;
        for (int i = 0; i < d.RzComboBox1->count(); ++i)
            ani << d.RzComboBox1->itemText(i);
        ani.sort();
        QCOMPARE(ani, (QStringList{QStringLiteral("2014"), QStringLiteral("2015")}));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        Pastreaza(d, QStringLiteral("sterge-an-complet.png"));
        QCOMPARE(d.focusWidget(), static_cast<QWidget *>(d.RzComboBox1)); // not on "Ok"
        d.RzBitBtn1->click();
        QCOMPARE(fx->Prompt.Mesaje.size(), 1);
        QVERIFY(fx->Prompt.IntrebariPuse.isEmpty());
        QVERIFY(d.isVisible());
        d.RzComboBox1->setCurrentIndex(d.RzComboBox1->findText(QStringLiteral("2015")));
        d.RzBitBtn1->click();
        QCOMPARE(fx->Prompt.IntrebariPuse,
                 QStringList{QStringLiteral("Doriti sa stergeti toate datele de pe anul: 2015")});
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(Total(RanduriPeTabel(*fx, An + 1)), 0);
        QCOMPARE(RanduriPeTabel(*fx, An), inainte);
        QCOMPARE(Nealterate(*fx), neatinse);
        QCOMPARE(AniInTabele(fx->Dm.Tr), std::vector<int>{An});
        QCOMPARE(valoriCheie(), QStringList{QString::number(pozitii)});
    }

    // A household added from another workstation while the copy runs, after
    // the positions were copied and before the members: the copy sees the
    // register as it stood when it began, so the household is not copied at all.
    void gospodarieAdaugataInTimpulCopierii()
    {
        auto fx = RegistruGenerat();
        const auto inainte = RanduriPeTabel(*fx, An);
        int dupaPozitii = 0;
        {
            TransactionGuard garda(*fx->R.Tr);
            Query q(*fx->R.Tr);
            TListaTabele lista;
            CitesteTabele(q, lista);
            for (int i = 0; i < lista.Count(); ++i)
                dupaPozitii += lista.Tabel(i).Nivel <= 200;
        }
        const int localitate = fx->R.Numar(QStringLiteral("select min(ID_LOCALITATE) from CFG_LOCALITATI"));
        const auto adauga = [&](int facute, int) {
            if (facute == dupaPozitii) {
                fx->R.Pozitie(An, 999999, localitate, 1, 999, 1, QStringLiteral("Noua"), QStringLiteral("1"));
                fx->R.Membru(An, 999999, QStringLiteral("NOU ION"), QStringLiteral("1"), QVariant());
            }
            return true;
        };
        QCOMPARE(CopiazaAnul(fx->Dm.Db, An, adauga), TRezultatTransfer::Copiat);
        QCOMPARE(RanduriPeTabel(*fx, An + 1), inainte);
        QCOMPARE(fx->R.Numar(QStringLiteral("select count(*) from COMPONENTA where ID_R = 999999")), 1);
    }

    // A trigger that raises at one table: the transfer leaves no row of the
    // next year, the deletion removes none; the statement is on the clipboard.
    // A stop after some tables leaves nothing either.
    void esecLaOTabela_data()
    {
        QTest::addColumn<QString>("tabel");
        QTest::newRow("nomenclator") << "CFG_CATEG_TEREN";
        QTest::newRow("identificare") << "DATE_DE_IDENTIFICARE";
        QTest::newRow("componenta") << "COMPONENTA";
        QTest::newRow("terenuri") << "TEREN_IN_PROP_FP";
        QTest::newRow("animale") << "ANIMALE_DOMESTICE";
    }
    void esecLaOTabela()
    {
        QFETCH(QString, tabel);
        auto fx = RegistruGenerat();
        const auto inainte = RanduriPeTabel(*fx, An);
        fx->R.Db.ExecuteImmediate(QStringLiteral("create exception E_INJECTAT 'esec injectat'"));
        fx->R.Db.ExecuteImmediate(
            QStringLiteral("create trigger TR_INJECTAT for %1 before insert or delete as "
                           "begin if (coalesce(new.AN, old.AN) = 2015) then exception "
                           "E_INJECTAT; end")
                .arg(tabel));
        TTransferAnual f;
        try {
            f.VerificaSiTransfera();
            QFAIL("the failure was not reported");
        } catch (const Exception &e) {
            QVERIFY2(e.message().contains(QStringLiteral("esec injectat")), qPrintable(e.message()));
            QVERIFY(e.message().endsWith(QStringLiteral("\r\n(Vezi CLIPBOARD pentru SQL-ul in cauza)")));
        }
        QVERIFY(
            QApplication::clipboard()->text().startsWith(QStringLiteral("INSERT INTO \"%1\" (").arg(tabel)));
        QCOMPARE(Total(RanduriPeTabel(*fx, An + 1)), 0);

        // without the insert trigger it copies; stopped after three tables it leaves nothing
        fx->R.Db.ExecuteImmediate(QStringLiteral("alter trigger TR_INJECTAT before delete"));
        int facute = 0;
        QCOMPARE(CopiazaAnul(fx->Dm.Db, An, [&](int n, int) { return (facute = n) < 3; }),
                 TRezultatTransfer::Oprit);
        QCOMPARE(facute, 3);
        QCOMPARE(Total(RanduriPeTabel(*fx, An + 1)), 0);
        QCOMPARE(CopiazaAnul(fx->Dm.Db, An), TRezultatTransfer::Copiat);
        QCOMPARE(RanduriPeTabel(*fx, An + 1), inainte);

        // the deletion fails at the table and deletes nothing
        try {
            StergeAnul(fx->Dm.Tr, An + 1);
            QFAIL("the failure was not reported");
        } catch (const EInstructiuneEsuata &e) {
            QCOMPARE(e.Sql, QStringLiteral("DELETE FROM \"%1\" where AN = 2015").arg(tabel));
        }
        QVERIFY(!fx->Dm.Tr.InTransaction());
        QCOMPARE(RanduriPeTabel(*fx, An + 1), inainte);
    }
};

QTEST_MAIN(TestTransferAnual)
#include "tst_transferanual.moc"
