// The yearly transfer and the deletion of a year on real register databases:
// the catalogue's levels and orders, the copy statement (computed columns left
// out), a generated register carried over and deleted again table by table,
// and a failure or a stop at any table leaving nothing behind.

#include "administration/yearly/CatalogTabele.h"
#include "administration/yearly/StergeAnComplet.h"
#include "administration/yearly/TransferAnual.h"
#include "devsupport/GeneratorGospodarii.h"
#include "platform/core/LaIesire.h"
#include "tests/administration/ConfigurareFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include <QThread>

#include <atomic>
#include <map>
#include <thread>

using namespace glebar;
using glebar::test::ConfigurareFixture;

namespace {

constexpr int An = 2013;

// When the year a start-up meets is deleted: before it, by this program;
// before it, CONFIGURARE.AN left naming it as an older program left it; while
// the start-up waits to write the year's standard rows.
constexpr int StergereInainte = 0;
constexpr int StergereProgramVechi = 1;
constexpr int StergereInTimpulPornirii = 2;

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
                     QStringLiteral("Realizam transferul datelor din anul curent in anul 2014"));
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
            fx->Rezultat(QStringLiteral("select NUME, CNP, COD_LEG_RUDENIE from COMPONENTA where AN = 2014 "
                                        "order by ID_R, NUME")),
            fx->Rezultat(QStringLiteral("select NUME, CNP, COD_LEG_RUDENIE from COMPONENTA where AN = 2013 "
                                        "order by ID_R, NUME")));
        QCOMPARE(Nealterate(*fx), neatinse);
        QVERIFY(fx->Prompt.Mesaje.isEmpty());

        // a second transfer finds 2014 taken
        {
            TTransferAnual f;
            QCOMPARE(f.VerificaSiTransfera(), TRezultatTransfer::AnulUrmatorOcupat);
        }
        QCOMPARE(fx->Prompt.Mesaje.size(), 1);
        QVERIFY(fx->Prompt.Mesaje[0].startsWith(QStringLiteral("Exista informatii pe anul 2014\n")));
        QCOMPARE(RanduriPeTabel(*fx, An + 1), inainte);

        // "Ok" without a year is refused; then 2014 is chosen and deleted
        fx->Uita();
        fx->Prompt.Raspuns = true;
        TStergeAnComplet d;
        QCOMPARE(d.RzComboBox1->currentIndex(), -1);
        QStringList ani;
        for (int i = 0; i < d.RzComboBox1->count(); ++i)
            ani << d.RzComboBox1->itemText(i);
        ani.sort();
        QCOMPARE(ani, (QStringList{QStringLiteral("2013"), QStringLiteral("2014")}));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        Pastreaza(d, QStringLiteral("sterge-an-complet.png"));
        QCOMPARE(d.focusWidget(), static_cast<QWidget *>(d.RzComboBox1)); // not on "Ok"
        d.RzBitBtn1->click();
        QCOMPARE(fx->Prompt.Mesaje.size(), 1);
        QVERIFY(fx->Prompt.IntrebariPuse.isEmpty());
        QVERIFY(d.isVisible());
        d.RzComboBox1->setCurrentIndex(d.RzComboBox1->findText(QStringLiteral("2014")));
        d.RzBitBtn1->click();
        QCOMPARE(fx->Prompt.IntrebariPuse,
                 QStringList{QStringLiteral("Doriti sa stergeti toate datele de pe anul: 2014")});
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(Total(RanduriPeTabel(*fx, An + 1)), 0);
        QCOMPARE(RanduriPeTabel(*fx, An), inainte);
        QCOMPARE(Nealterate(*fx), neatinse);
        QCOMPARE(AniInTabele(fx->Dm.Tr), std::vector<int>{An});
        QCOMPARE(valoriCheie(), QStringList{QString::number(pozitii)});
    }

    // 2014 is the last year the program has forms for: carrying it into 2015
    // is refused with the reason before anything is copied.
    // Two workstations: the other one made 2013 the year of the workstations
    // without one of their own (CONFIGURARE.AN); this one, in 2012, deletes a
    // year. Deleting 2013 moves CONFIGURARE.AN to the newest year left, so a
    // start-up without a remembered year starts in 2012, writes nothing for
    // 2013, and the carry-over of 2012 into 2013 is accepted; deleting another
    // year leaves CONFIGURARE.AN as it was, and the year the other set, which
    // holds only its standard rows, is still started in. A CONFIGURARE.AN left
    // naming the deleted year (as an older program left it), a remembered
    // deleted year and a deletion committed while the start-up waits to write
    // the year's standard rows end the same way.
    void pornireDupaStergereaUnuiAn_data()
    {
        QTest::addColumn<int>("sters");
        QTest::addColumn<int>("stergere"); // when and how (StergereInainte...)
        QTest::addColumn<int>("memorat");  // this workstation's year, 0 for none
        QTest::addColumn<int>("an");       // CONFIGURARE.AN after the start-up and the year it takes
        QTest::addColumn<QList<int>>("ani");
        QTest::newRow("the shared year") << 2013 << StergereInainte << 0 << 2012 << QList<int>{2012, 2011};
        QTest::newRow("another year") << 2011 << StergereInainte << 0 << 2013 << QList<int>{2013, 2012};
        QTest::newRow("the shared year, left named by an older program")
            << 2013 << StergereProgramVechi << 0 << 2012 << QList<int>{2012, 2011};
        QTest::newRow("the shared year, left named and remembered")
            << 2013 << StergereProgramVechi << 2013 << 2012 << QList<int>{2012, 2011};
        QTest::newRow("the shared year, deleted while the start-up waits")
            << 2013 << StergereInTimpulPornirii << 0 << 2012 << QList<int>{2012, 2011};
    }
    void pornireDupaStergereaUnuiAn()
    {
        QFETCH(int, sters);
        QFETCH(int, stergere);
        QFETCH(int, memorat);
        QFETCH(int, an);
        QFETCH(QList<int>, ani);
        ConfigurareFixture fx(2012);
        const QString cale = fx.R.Db.DatabaseName();
        QCOMPARE(fx.Dm.SetCurrentYear(2012), TSchimbareAn::Facuta);
        {
            TDM altPost;
            altPost.DirectorProgram = test::binDir();
            altPost.Db.SetDatabaseName(cale);
            altPost.Db.Open();
            QCOMPARE(altPost.SetCurrentYear(2013), TSchimbareAn::Facuta);
        }
        const auto sterge = [&] {
            QVERIFY(StergeAnul(fx.Dm.Tr, sters));
            QCOMPARE(fx.Rezultat(QStringLiteral("select AN from CONFIGURARE")),
                     QStringList{QString::number(sters == 2013 ? 2012 : 2013)});
            if (stergere == StergereProgramVechi)
                fx.R.Executa(QStringLiteral("update CONFIGURARE set AN = %1").arg(sters));
        };
        if (stergere != StergereInTimpulPornirii)
            sterge();

        // a workstation that remembers no year (or the deleted one) starts
        QFile::remove(Registry::SettingsFile());
        if (memorat != 0)
            MemoreazaAnul(cale, memorat);
        qputenv("GLEBAR_DATABASE", cale.toLocal8Bit());
        const TLaIesire faraBaza([] { qunsetenv("GLEBAR_DATABASE"); });
        TDM pornire;
        pornire.DirectorProgram = test::binDir();
        // A standard row of 2013 renamed makes the start-up write there,
        // under the start-up lock another workstation holds; the year is
        // deleted while it waits, and the lock let go.
        Transaction blocare(fx.R.Db);
        if (stergere == StergereInTimpulPornirii) {
            fx.R.Executa(QStringLiteral(
                "update CFG_CATEG_TEREN set DENUMIRE = 'Pasuni' where AN = 2013 and COD_RAND = '02'"));
            blocare.StartTransaction();
            Query q(blocare);
            q.SetSQL(QStringLiteral("select VERSIUNE from CONFIG_DB with lock"));
            q.Open();
            q.Close();
            pornire.Asteapta = [&](const QString &motiv) {
                if (motiv.isEmpty() || !blocare.InTransaction())
                    return;
                sterge();
                blocare.Rollback();
            };
        }
        pornire.Porneste();
        QVERIFY(!blocare.InTransaction());
        QCOMPARE(pornire.AnulDeLucru, an);
        QCOMPARE(fx.Rezultat(QStringLiteral("select AN from CONFIGURARE")), QStringList{QString::number(an)});
        const std::vector<int> ramasi = AniCuDate(pornire.Tr);
        QCOMPARE(QList<int>(ramasi.begin(), ramasi.end()), ani);
        if (sters == an + 1) {
            QCOMPARE(Total(RanduriPeTabel(fx, sters)), 0);
            QVERIFY(CopiazaAnul(pornire.Db, an) == TRezultatTransfer::Copiat);
        }
        QCOMPARE(fx.Erori, QStringList());
    }

    void anFaraFormulare()
    {
        ConfigurareFixture fx(2014, false);
        OptiuniGenerare o;
        o.Gospodarii = 3;
        o.AnDeLa = o.AnPanaLa = 2014;
        o.DirectorProgram = test::binDir();
        GenereazaGospodarii(fx.R.Db, o);
        TTransferAnual f;
        QCOMPARE(f.VerificaSiTransfera(), TRezultatTransfer::AnFaraFormulare);
        QCOMPARE(
            fx.Prompt.Mesaje,
            QStringList{QStringLiteral(
                "Programul nu are formularele capitolelor registrului agricol pentru anul 2015, asa ca "
                "datele nu pot fi transferate in acest an. Programul are formularele anilor 2004-2014. Nu "
                "s-a copiat nimic.")});
        QCOMPARE(Total(RanduriPeTabel(fx, 2015)), 0);
        QVERIFY(fx.Erori.isEmpty());
    }

    // Another workstation writes the year while it is copied or deleted: a
    // parcel saved, an edit of a member committed. Its write waits for the
    // year's work and is refused as a lock conflict, in Romanian; the work
    // ends whole: the new year equal to the old one, or nothing of the year
    // left. A writer still open when the work starts makes the work refuse.
    void altPostInTimpulLucrului_data()
    {
        QTest::addColumn<bool>("copiere");
        QTest::addColumn<QString>("scriere");
        const QString parcela =
            QStringLiteral("insert into PARCELE (AN, ID_PARCELA, ID_LOCALITATE, NR_PARCELA) "
                           "values (%1, 999999, (select min(ID_LOCALITATE) from CFG_LOCALITATI), '77')")
                .arg(An);
        const QString membru =
            QStringLiteral(
                "update COMPONENTA set NUME = 'SCHIMBAT' where AN = %1 and ID_R = (select min(ID_R) from "
                "COMPONENTA where AN = %1)")
                .arg(An);
        QTest::newRow("parcela in timpul copierii") << true << parcela;
        QTest::newRow("membru in timpul copierii") << true << membru;
        QTest::newRow("parcela in timpul stergerii") << false << parcela;
        QTest::newRow("membru in timpul stergerii") << false << membru;
    }
    void altPostInTimpulLucrului()
    {
        QFETCH(bool, copiere);
        QFETCH(QString, scriere);
        auto fx = RegistruGenerat();
        const auto inainte = RanduriPeTabel(*fx, An);
        // the other workstation: a connection of its own, waiting a second on a lock
        fx->R.Tr->SetLockTimeout(1);
        const auto lucreaza = [&](const TUrmarireTabele &urmarire) {
            if (copiere)
                QCOMPARE(CopiazaAnul(fx->Dm.Db, An, urmarire), TRezultatTransfer::Copiat);
            else
                QVERIFY(StergeAnul(fx->Dm.Tr, An, urmarire));
        };
        const QString conflict = QStringLiteral("Datele sunt modificate chiar acum de alt utilizator");

        // a save still open there: the work waits for it a while, then refuses, nothing done
        {
            Transaction deschisa(fx->R.Db);
            deschisa.StartTransaction();
            Query q(deschisa);
            q.SetSQL(scriere);
            q.ExecQuery();
            fx->Dm.Tr.SetLockTimeout(1);
            const QString mesaj = test::messageOf([&] { lucreaza({}); });
            QVERIFY2(mesaj.startsWith(conflict), qPrintable(mesaj));
            deschisa.Rollback();
            QCOMPARE(RanduriPeTabel(*fx, An), inainte);
            QCOMPARE(Total(RanduriPeTabel(*fx, An + 1)), 0);
        }

        // a save there while the work runs: refused, the work whole
        QString refuz;
        int incercari = 0;
        lucreaza([&](int facute, int) {
            if (facute == 3) {
                ++incercari;
                refuz = test::messageOf([&] { fx->R.Executa(scriere); });
            }
            return true;
        });
        QCOMPARE(incercari, 1);
        QVERIFY2(refuz.startsWith(conflict), qPrintable(refuz));
        if (copiere) {
            QCOMPARE(RanduriPeTabel(*fx, An + 1), inainte);
            QCOMPARE(RanduriPeTabel(*fx, An), inainte);
        } else {
            QCOMPARE(Total(RanduriPeTabel(*fx, An)), 0);
        }
        QVERIFY(
            fx->Rezultat(QStringLiteral("select NUME from COMPONENTA where NUME = 'SCHIMBAT'")).isEmpty());
    }

    // "Stop" on the windows, between two statements or while the server runs
    // one that would never end (a trigger that loops): the copy leaves nothing
    // of the next year, the deletion leaves the year whole.
    void oprire_data()
    {
        QTest::addColumn<bool>("copiere");
        QTest::addColumn<bool>("inInstructiune");
        QTest::newRow("copiere, intre instructiuni") << true << false;
        QTest::newRow("copiere, in instructiune") << true << true;
        QTest::newRow("stergere, intre instructiuni") << false << false;
        QTest::newRow("stergere, in instructiune") << false << true;
    }
    void oprire()
    {
        QFETCH(bool, copiere);
        QFETCH(bool, inInstructiune);
        auto fx = RegistruGenerat();
        const auto inainte = RanduriPeTabel(*fx, An);
        if (inInstructiune)
            fx->R.Db.ExecuteImmediate(
                QStringLiteral("create trigger TR_LENT for COMPONENTA before insert or delete as "
                               "declare i bigint = 0; begin while (i >= 0) do i = i + 1; end"));
        QPushButton *stop = nullptr;
        std::atomic<int> instructiuni = 0;
        std::atomic<bool> apasat = false;
        std::atomic<bool> inLucru = false;
        std::atomic<bool> gata = false;
        const auto apasaStop = [&] {
            QMetaObject::invokeMethod(stop, &QPushButton::click, Qt::QueuedConnection);
        };
        // with the trigger, the clerk presses "Stop" while the statement that
        // never ends runs: a watcher sees one run past half a second
        std::thread martor([&] {
            int rulari = 0;
            while (!gata && inInstructiune) {
                QThread::msleep(50);
                rulari = inLucru ? rulari + 1 : 0;
                if (rulari == 10 && !apasat)
                    apasaStop();
            }
        });
        const TLaIesire oprireMartor([&] {
            gata = true;
            martor.join();
        });
        // a waiter of the test's own under the window's: without the trigger,
        // at its fifth statement the clerk presses "Stop", and the statement
        // goes on once it was pressed
        fx->Dm.Db.SetServerWaiter([&](const std::function<void()> &apel) {
            if (++instructiuni == 5 && !inInstructiune) {
                apasaStop();
                for (int i = 0; i < 1000 && !apasat; ++i)
                    QThread::msleep(10);
            }
            inLucru = true;
            const TLaIesire dupa([&] { inLucru = false; });
            apel();
        });
        const TLaIesire faraAsteptare([&] { fx->Dm.Db.SetServerWaiter({}); });
        if (copiere) {
            TTransferAnual f;
            stop = f.Stop;
            connect(stop, &QPushButton::clicked, [&] { apasat = true; });
            QCOMPARE(f.VerificaSiTransfera(), TRezultatTransfer::Oprit);
            QCOMPARE(fx->Prompt.Mesaje, QStringList{QStringLiteral(
                                            "Transferul a fost oprit. Nu s-a copiat nimic in anul 2014.")});
            QCOMPARE(Total(RanduriPeTabel(*fx, An + 1)), 0);
        } else {
            TStergeAnComplet d;
            stop = d.BtnStop;
            connect(stop, &QPushButton::clicked, [&] { apasat = true; });
            d.RzComboBox1->setCurrentIndex(d.RzComboBox1->findText(QString::number(An)));
            d.RzBitBtn1->click();
            QVERIFY(d.result() != QDialog::Accepted);
            QCOMPARE(d.LbStatus->text(),
                     QStringLiteral("Stergerea a fost oprita. Datele anului 2013 au ramas neatinse."));
            QVERIFY(d.RzBitBtn1->isEnabled() && d.RzBitBtn2->isEnabled() && !d.BtnStop->isEnabled());
        }
        QVERIFY(apasat);
        QCOMPARE(RanduriPeTabel(*fx, An), inainte);
        QVERIFY(fx->Erori.isEmpty());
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
                           "begin if (coalesce(new.AN, old.AN) = 2014) then exception "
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
            QCOMPARE(e.Sql, QStringLiteral("DELETE FROM \"%1\" where AN = 2014").arg(tabel));
        }
        QVERIFY(!fx->Dm.Tr.InTransaction());
        QCOMPARE(RanduriPeTabel(*fx, An + 1), inainte);
    }
};

QTEST_MAIN(TestTransferAnual)
#include "tst_transferanual.moc"
