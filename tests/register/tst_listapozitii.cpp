// The main list of positions on a real database: loading with the heads of
// household and NULL columns, the five sort orders through the proxy, the
// person-type filter across reloads, re-reading a row, the statistics; and
// the main window's commands that need no window: caption, year menu, delete
// with its cascade, the documents menus.

#include "platform/core/Exceptions.h"
#include "register/DM.h"
#include "register/list/FollowInitTable.h"
#include "register/list/GlebarMainComenzi.h"
#include "register/list/ListaPozitii.h"
#include "register/schema/Schema.h"
#include "tests/register/PozitiiFixture.h"

#include <QProgressBar>
#include <QtTest>

#include <algorithm>

// Registers the filter type with Qt's meta-type system, so that the QTest data columns in
// filtruTip_data can hold it and QFETCH can read it back.
Q_DECLARE_METATYPE(glebar::TFiltruTipPersoana)

using namespace glebar;
using glebar::test::RegistruMic;

namespace {

// Collects the IdR of each line the proxy shows, in display order; ordonare compares this exact
// sequence, so the order must not be changed here.
QList<int> IduriAfisate(const TProxyPozitii &proxy)
{
    QList<int> iduri;
    for (const TInfoLinie *linie : proxy.LiniiAfisate())
        iduri << linie->IdR;
    return iduri;
}

// Takes the list by value and returns it sorted ascending, for checks where only which rows pass a
// filter matters and not the order the proxy gives them.
QList<int> Sortate(QList<int> iduri)
{
    std::sort(iduri.begin(), iduri.end());
    return iduri;
}

// Model and proxy over the positions of a year.
struct Lista
{
    // The model is declared before the proxy, so members are destroyed in reverse order and the
    // proxy goes before the model it watches.
    TModelPozitii model;
    TProxyPozitii proxy;
    explicit Lista(Transaction &tr, int an = 2012)
    {
        // The source model is attached before the first Reincarca, so the proxy is already
        // connected when the rows of that load arrive.
        proxy.setSourceModel(&model);
        model.Reincarca(tr, an);
    }
    // Looks the row up in the model, not the proxy, so rows hidden by a filter are still found; a
    // missing IdR throws an Exception naming the id instead of returning null.
    const TInfoLinie &Linie(int idR) const
    {
        const TInfoLinie *linie = model.Linii().CautaIdR(idR);
        if (!linie)
            throw Exception(QStringLiteral("lipseste pozitia %1").arg(idR));
        return *linie;
    }
};

// Records what a load reports: maxim is the last Porneste argument (-1 until called), pasi counts
// Pas calls; five positions give maxim 5 and pasi 5.
struct Progres : TProgresIncarcare
{
    int maxim = -1;
    int pasi = 0;
    void Porneste(int m) override { maxim = m; }
    void Pas() override { ++pasi; }
};

// One line per statistics row, e.g. "1 Vadu 2/1/0/1 4", where the four counts are the person types
// and 2+1+0+1 = 4 is Total().
QString Stats(const TOpStats &s)
{
    return QStringLiteral("%1 %2 %3/%4/%5/%6 %7")
        .arg(s.NrCrt)
        .arg(s.Localitate)
        .arg(s.PfLocal)
        .arg(s.PfStrain)
        .arg(s.PjLocal)
        .arg(s.PjStrain)
        .arg(s.Total());
}

} // namespace

class TestListaPozitii : public QObject
{
    Q_OBJECT

    // The register for the tests that leave it unchanged.
    std::unique_ptr<RegistruMic> comun_;

private slots:
    // Built once for the tests that only read; every test that writes to the database makes its
    // own RegistruMic so the shared data stays as loaded.
    void initTestCase() { comun_ = std::make_unique<RegistruMic>(); }

    void incarcareSiTexte()
    {
        RegistruMic &r = *comun_;
        TModelPozitii model;
        // The spy records every IncarcareInCurs signal; one reload emits it exactly twice, true
        // when loading starts and false when it ends, as the checks below require.
        QSignalSpy ocupat(&model, &TModelPozitii::IncarcareInCurs);
        Progres progres;
        model.Reincarca(*r.Tr, 2012, &progres);
        QCOMPARE(model.rowCount(), 5);
        QCOMPARE(progres.maxim, 5);
        QCOMPARE(progres.pasi, 5);
        QCOMPARE(ocupat.count(), 2);
        QCOMPARE(ocupat.at(0).at(0).toBool(), true);
        QCOMPARE(ocupat.at(1).at(0).toBool(), false);
        QVERIFY(!model.Ocupat());
        // After the load the transaction must be closed again, even though the model read several
        // tables.
        QVERIFY(!r.Tr->InTransaction());

        // Column texts: 1 the type label, 2 the volume and 3 the position number padded to three
        // digits, 4 the head of household, 5 the address.
        const TInfoLinie &p1 = *model.Linii().CautaIdR(1);
        QCOMPARE(TextColoanaPozitie(p1, 1), QStringLiteral("PF(L)"));
        QCOMPARE(TextColoanaPozitie(p1, 2), QStringLiteral("007"));
        QCOMPARE(TextColoanaPozitie(p1, 3), QStringLiteral("005"));
        // the head is the member with the smallest kinship code
        QCOMPARE(TextColoanaPozitie(p1, 4), QStringLiteral("POPESCU IONEL"));
        QCOMPARE(TextColoanaPozitie(*model.Linii().CautaIdR(2), 4), QStringLiteral("POP VASILE"));
        QCOMPARE(TextColoanaPozitie(p1, 5), QStringLiteral("Vadu str. Morii nr. 12A"));
        // Rang is the locality's rank: 0 for Vadu here, 1 for the locality of position 3.
        QCOMPARE(p1.Rang, 0);

        // no member, no street, no number
        const TInfoLinie &p3 = *model.Linii().CautaIdR(3);
        QCOMPARE(p3.Nume, QString());
        QCOMPARE(TextColoanaPozitie(p3, 5), QStringLiteral("Ştefăneşti"));
        QCOMPARE(p3.Rang, 1);
        // volume NULL reads as 0
        QCOMPARE(TextColoanaPozitie(*model.Linii().CautaIdR(4), 2), QStringLiteral("000"));

        // IndexLinie maps a line back to its model index; RolIndexImagine yields the icon index, 1
        // for this type-1 position.
        const QModelIndex i1 = model.IndexLinie(&p1, 0);
        QCOMPARE(model.data(i1, TModelPozitii::RolIndexImagine).toInt(), 1);
        QCOMPARE(model.data(i1.siblingAtColumn(4)).toString(), QStringLiteral("POPESCU IONEL"));
        QCOMPARE(model.headerData(4, Qt::Horizontal).toString(), QStringLiteral("Cap gospodarie"));

        // a year without positions
        model.Reincarca(*r.Tr, 2013, &progres);
        // A year with no positions empties the model and reports Porneste(0).
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(progres.maxim, 0);
    }

    // NULL in the type, the position number, the house number and the
    // locality's name and rank reads as 0 or empty; the row stays in the list.
    void valoriNullNuOprescIncarcarea()
    {
        RegistruMic r;
        // Locality 9 has a NULL name and a NULL rank.
        r.Localitate(9, QVariant(), QVariant());
        // Every column of this position is NULL apart from year, id and locality.
        r.Pozitie(2014, 40, 9, QVariant(), QVariant(), QVariant(), QVariant(), QVariant());
        // Type 7 lies outside the known types 1..4.
        r.Pozitie(2014, 41, RegistruMic::Vadu, 7, 1, 2, QStringLiteral("Lunga"), QStringLiteral("9"));
        Lista l(*r.Tr, 2014);
        QCOMPARE(l.model.rowCount(), 2);
        const TInfoLinie &gol = l.Linie(40);
        QCOMPARE(gol.Tip, 0);
        QCOMPARE(gol.PozNr, 0);
        QCOMPARE(gol.Rang, 0);
        QCOMPARE(gol.Localitate, QString());
        QCOMPARE(gol.NrCasa, QString());
        QCOMPARE(TextColoanaPozitie(gol, 1), QString());
        // A position number of 0 still formats with three digits, "000".
        QCOMPARE(TextColoanaPozitie(gol, 3), QStringLiteral("000"));
        // a type outside 1..4: no label, no icon
        const TInfoLinie &sapte = l.Linie(41);
        QCOMPARE(TextColoanaPozitie(sapte, 1), QString());
        // An icon index of -1 means no icon, so DecorationRole gives an invalid QVariant.
        QCOMPARE(IndexImaginePozitie(sapte), -1);
        QVERIFY(!l.model.data(l.model.IndexLinie(&sapte), Qt::DecorationRole).isValid());
    }

    void ordonare_data()
    {
        QTest::addColumn<int>("mod");
        QTest::addColumn<QList<int>>("iduri");
        // rank, locality, type, volume, position
        QTest::newRow("tip, vol, poz") << 1 << QList<int>{5, 1, 2, 4, 3};
        // "Ş" sorts before "V" in Romanian; house numbers by their digits:
        // "fn" 0, "3", "7", "12A"
        QTest::newRow("localitate, numar") << 2 << QList<int>{3, 4, 2, 5, 1};
        QTest::newRow("localitate, strada, numar") << 3 << QList<int>{3, 5, 4, 2, 1};
        QTest::newRow("localitate, tip, vol, nume") << 4 << QList<int>{3, 5, 1, 2, 4};
        // "bădescu" before "POP" before "POPESCU" before "ŞTEFĂNESCU"
        QTest::newRow("localitate, alfabetic") << 5 << QList<int>{3, 5, 2, 1, 4};
    }
    // Each sort mode is set on the proxy, read back unchanged, and the shown ids must match the
    // expected order exactly.
    void ordonare()
    {
        QFETCH(int, mod);
        QFETCH(QList<int>, iduri);
        RegistruMic &r = *comun_;
        Lista l(*r.Tr);
        l.proxy.SetModOrdonare(mod);
        QCOMPARE(l.proxy.ModOrdonare(), mod);
        QCOMPARE(IduriAfisate(l.proxy), iduri);
    }

    void numarCasaNumeric_data()
    {
        QTest::addColumn<QString>("nr");
        QTest::addColumn<qint64>("numar");
        QTest::newRow("12A") << QStringLiteral("12A") << qint64(12);
        QTest::newRow("3") << QStringLiteral("3") << qint64(3);
        QTest::newRow("fara cifre") << QStringLiteral("fn") << qint64(0);
        QTest::newRow("gol") << QString() << qint64(0);
        // The expected value 12 shows that the digits of "1/2B" are joined across the slash and
        // the letter is ignored.
        QTest::newRow("cifre despartite") << QStringLiteral("1/2B") << qint64(12);
    }
    void numarCasaNumeric()
    {
        QFETCH(QString, nr);
        QFETCH(qint64, numar);
        TInfoLinie linie;
        linie.NrCasa = nr;
        // The qint64 cast lets the comparison hold whatever integer type NumarCasaNumeric returns.
        QCOMPARE(qint64(NumarCasaNumeric(linie)), numar);
    }

    void modOrdonareNecunoscutPastreazaOrdinea()
    {
        RegistruMic &r = *comun_;
        Lista l(*r.Tr);
        // Mode 2 is set first so the check after the failure can tell that the earlier mode, not
        // the default one, survived.
        l.proxy.SetModOrdonare(2);
        try {
            // Mode 6 is unknown: it throws, and ModOrdonare and the shown order stay those of mode
            // 2.
            l.proxy.SetModOrdonare(6);
            QFAIL("no error");
        } catch (const Exception &e) {
            QCOMPARE(e.message(), QStringLiteral("Nu cunosc modul de sortare!"));
        }
        QCOMPARE(l.proxy.ModOrdonare(), 2);
        QCOMPARE(IduriAfisate(l.proxy), (QList<int>{3, 4, 2, 5, 1}));
    }

    void filtruTip_data()
    {
        QTest::addColumn<TFiltruTipPersoana>("filtru");
        QTest::addColumn<QList<int>>("iduri");
        // An empty filter shows every position, the same as all four boxes checked.
        QTest::newRow("nimic bifat") << TFiltruTipPersoana{} << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("toate bifate")
            << TFiltruTipPersoana{true, true, true, true} << QList<int>{1, 2, 3, 4, 5};
        // One flag per person type; only the fourth flag set leaves position 4 alone.
        QTest::newRow("strainasi PJ") << TFiltruTipPersoana{false, false, false, true} << QList<int>{4};
        QTest::newRow("strainasi PF") << TFiltruTipPersoana{false, false, true, false} << QList<int>{2};
        QTest::newRow("localnici") << TFiltruTipPersoana{true, true, false, false} << QList<int>{1, 3, 5};
    }
    void filtruTip()
    {
        QFETCH(TFiltruTipPersoana, filtru);
        QFETCH(QList<int>, iduri);
        RegistruMic &r = *comun_;
        Lista l(*r.Tr);
        l.proxy.SetFiltru(filtru);
        QCOMPARE(Sortate(IduriAfisate(l.proxy)), iduri);
    }

    // Two reloads then a filter: every position once; the filter also holds
    // for the rows of a later reload and for a row added afterwards.
    void reincarcareDeDouaOriApoiFiltru()
    {
        // A register of its own, because this test adds a position.
        RegistruMic r;
        Lista l(*r.Tr);
        // A second reload over the constructor's load must not duplicate rows: still 5.
        l.model.Reincarca(*r.Tr, 2012);
        QCOMPARE(l.model.rowCount(), 5);
        l.proxy.SetFiltru({false, false, false, false});
        QCOMPARE(Sortate(IduriAfisate(l.proxy)), (QList<int>{1, 2, 3, 4, 5}));
        l.proxy.SetFiltru({true, false, false, false});
        QCOMPARE(Sortate(IduriAfisate(l.proxy)), (QList<int>{1, 5}));
        // The filter set before the reload still holds for the reloaded rows.
        l.model.Reincarca(*r.Tr, 2012);
        QCOMPARE(Sortate(IduriAfisate(l.proxy)), (QList<int>{1, 5}));

        // Position 8 is written straight to the database, then read into a new line by InitLinie
        // and handed to the model by Adauga; being type 1, it passes the filter.
        r.Pozitie(2012, 8, RegistruMic::Vadu, 1, 1, 50, QStringLiteral("Noua"), QStringLiteral("1"));
        auto noua = std::make_unique<TInfoLinie>();
        noua->IdR = 8;
        QVERIFY(InitLinie(*r.Tr, 2012, *noua));
        l.model.Adauga(std::move(noua));
        QCOMPARE(Sortate(IduriAfisate(l.proxy)), (QList<int>{1, 5, 8}));
        // NodPentruIdR is valid only for a shown row; position 2 is filtered out.
        QVERIFY(l.proxy.NodPentruIdR(8).isValid());
        QVERIFY(!l.proxy.NodPentruIdR(2).isValid());
    }

    // The head of household the list joins is the member the server puts
    // first by kinship code: no code before any code, codes compared as
    // text, of several with the first code the one the server's sort gives.
    void capulGospodarieiCaServerul()
    {
        RegistruMic r(false);
        r.Localitate(RegistruMic::Vadu, QStringLiteral("Vadu"), 0);
        // Each case lists its members' kinship codes in insert order (members are named M0, M1,
        // ...) and the head expected.
        struct Caz
        {
            QStringList coduri; // "-" for no code
            QString cap;
        };
        // Examples: codes "2","10" give M1 because "10" sorts before "2" as text; "1" and NULL
        // give M1 because NULL comes first; two NULLs give M0; no member gives an empty name.
        const QList<Caz> cazuri = {
            {{QStringLiteral("2"), QStringLiteral("1")}, QStringLiteral("M1")},
            {{QStringLiteral("2"), QStringLiteral("10")}, QStringLiteral("M1")},
            {{QStringLiteral("1"), QStringLiteral("-")}, QStringLiteral("M1")},
            {{QStringLiteral("03"), QStringLiteral("02"), QStringLiteral("2")}, QStringLiteral("M1")},
            {{QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("1")}, QStringLiteral("M1")},
            {{QStringLiteral("-"), QStringLiteral("-")}, QStringLiteral("M0")},
            {{}, QString()},
        };
        // Case i becomes position i+1 of 2013, with one COMPONENTA row per code.
        for (int i = 0; i < cazuri.size(); ++i) {
            r.Pozitie(2013, i + 1, RegistruMic::Vadu, 1, 1, i + 1, QVariant(), QVariant());
            for (int m = 0; m < cazuri[i].coduri.size(); ++m) {
                const QString cod = cazuri[i].coduri[m];
                r.Executa(QStringLiteral("insert into COMPONENTA (AN, ID_R, NUME, COD_LEG_RUDENIE) values "
                                         "(2013, :R, :N, :C)"),
                          {i + 1, QStringLiteral("M%1").arg(m),
                           cod == QStringLiteral("-") ? QVariant() : QVariant(cod)});
            }
        }
        TListaLinii lista;
        IncarcaPozitii(*r.Tr, 2013, lista);
        // Every position is loaded, the one without members included.
        QCOMPARE(lista.Count(), int(cazuri.size()));
        for (int i = 0; i < cazuri.size(); ++i) {
            const TInfoLinie *linie = lista.CautaIdR(i + 1);
            QVERIFY(linie);
            QCOMPARE(linie->Nume, cazuri[i].cap);
            {
                // The guard scopes the query's transaction; the list's head must match the
                // server's own "first 1 ... order by" for the same position, whatever rule that
                // sort follows.
                TransactionGuard garda(*r.Tr);
                Query q(*r.Tr);
                q.SetSQL(QStringLiteral("select (select first 1 NUME from COMPONENTA C where C.AN = 2013 and "
                                        "C.ID_R = :R order by COD_LEG_RUDENIE) from RDB$DATABASE"));
                q.ParamByName("R").SetAsInteger(i + 1);
                q.Open();
                // AsStringOrEmpty turns a NULL (no member) into an empty string, matching the
                // empty Nume of the last case.
                QCOMPARE(linie->Nume, q.Fields(0).AsStringOrEmpty());
            }
            // Re-reading one line with InitLinie must pick the same head as the bulk
            // IncarcaPozitii.
            TInfoLinie singura;
            singura.IdR = i + 1;
            QVERIFY(InitLinie(*r.Tr, 2013, singura));
            QCOMPARE(singura.Nume, cazuri[i].cap);
        }
    }

    void initLinie()
    {
        RegistruMic r;
        Lista l(*r.Tr);
        // Mode 3 sorts by locality, street and number, so the street change below affects where
        // row 1 goes.
        l.proxy.SetModOrdonare(3);
        r.Executa(
            QStringLiteral("update DATE_DE_IDENTIFICARE set ADR_STR = 'Zorilor', TIP = 4 where AN = 2012 "
                           "and ID_R = 1"));
        // Giving this member code '3' lets another member with a smaller code become head: POPESCU
        // MARIA.
        r.Executa(
            QStringLiteral("update COMPONENTA set COD_LEG_RUDENIE = '3' where AN = 2012 and ID_R = 1 and "
                           "NUME = 'POPESCU IONEL'"));
        TInfoLinie *p1 = l.model.Linii().CautaIdR(1);
        QVERIFY(InitLinie(*r.Tr, 2012, *p1));
        // LinieModificata tells the model the line changed, so the proxy places it again.
        l.model.LinieModificata(p1);
        QCOMPARE(p1->Strada, QStringLiteral("Zorilor"));
        QCOMPARE(p1->Tip, 4);
        QCOMPARE(p1->Nume, QStringLiteral("POPESCU MARIA"));
        // the list sorts itself again
        QCOMPARE(IduriAfisate(l.proxy).last(), 1);

        // a position that no longer exists leaves the row unchanged
        TInfoLinie lipsa;
        // IdR 99 does not exist: InitLinie returns false and leaves the line's fields, here Nume
        // "X", untouched.
        lipsa.IdR = 99;
        lipsa.Nume = QStringLiteral("X");
        QVERIFY(!InitLinie(*r.Tr, 2012, lipsa));
        QCOMPARE(lipsa.Nume, QStringLiteral("X"));
        QVERIFY(!r.Tr->InTransaction());
    }

    void statistica()
    {
        RegistruMic &r = *comun_;
        // The TOTAL row comes first, numbered 0, then each locality from 1; the locality totals
        // 4+1+0 add up to TOTAL's 5.
        std::vector<TOpStats> s = CalculeazaStatistica(*r.Tr, 2012);
        QStringList linii;
        for (const TOpStats &l : s)
            linii << Stats(l);
        QCOMPARE(linii, (QStringList{QStringLiteral("0 TOTAL 2/1/1/1 5"), QStringLiteral("1 Vadu 2/1/0/1 4"),
                                     QStringLiteral("2 Ştefăneşti 0/0/1/0 1"),
                                     QStringLiteral("3 Albeşti 0/0/0/0 0")}));
        QVERIFY(!r.Tr->InTransaction());

        // an empty year: no TOTAL, localities numbered from 0
        s = CalculeazaStatistica(*r.Tr, 2013);
        linii.clear();
        for (const TOpStats &l : s)
            linii << Stats(l);
        QCOMPARE(linii,
                 (QStringList{QStringLiteral("0 Vadu 0/0/0/0 0"), QStringLiteral("1 Ştefăneşti 0/0/0/0 0"),
                              QStringLiteral("2 Albeşti 0/0/0/0 0")}));
    }

    void statisticaTipNecunoscut()
    {
        RegistruMic r;
        // A position with a NULL type makes the statistics throw, naming type 0, and the
        // transaction is still closed afterwards.
        r.Pozitie(2012, 30, RegistruMic::Vadu, QVariant(), 1, 1, QVariant(), QVariant());
        try {
            CalculeazaStatistica(*r.Tr, 2012);
            QFAIL("no error");
        } catch (const Exception &e) {
            QCOMPARE(e.message(), QStringLiteral("Nu pot identifica tipul persoanei: 0!"));
        }
        QVERIFY(!r.Tr->InTransaction());
    }

    // A reload that fails midway (a lost connection) leaves the list as it
    // was, so that it and the statistics counted from it still agree.
    void reincarcareEsuataPastreazaLista()
    {
        RegistruMic &r = *comun_;
        TModelPozitii model;
        model.Reincarca(*r.Tr, 2012);
        // Throws on the third Pas, breaking off a reload partway through.
        struct ProgresIntrerupt : Progres
        {
            void Pas() override
            {
                if (++pasi == 3)
                    throw Exception(QStringLiteral("Legatura cu serverul s-a pierdut."));
            }
        } intrerupt;
        // The failed reload keeps the 5 rows and the year loaded before, is no longer busy and
        // leaves no open transaction.
        QVERIFY_THROWS_EXCEPTION(Exception, model.Reincarca(*r.Tr, 2012, &intrerupt));
        QCOMPARE(model.rowCount(), 5);
        QCOMPARE(model.AnIncarcat(), 2012);
        QVERIFY(!model.Ocupat());
        QVERIFY(!r.Tr->InTransaction());
    }

    // The progress window follows the reload and refuses to close until allowed.
    void ferestraProgres()
    {
        RegistruMic &r = *comun_;
        TModelPozitii model;
        // The progress window itself serves as the progress object; its bar ends with maximum and
        // value both 5.
        TFollowInitTable f;
        f.show();
        model.Reincarca(*r.Tr, 2012, &f);
        QCOMPARE(f.ProgressBar1->maximum(), 5);
        QCOMPARE(f.ProgressBar1->value(), 5);
        // close() returns false and reject() leaves the window visible until PoateInchide is set.
        QVERIFY(!f.close());
        f.reject();
        QVERIFY(f.isVisible());
        f.PoateInchide = true;
        QVERIFY(f.close());
        QVERIFY(!f.isVisible());
    }

    // ---- commands -------------------------------------------------------------------

    void titlu()
    {
        RegistruMic r(false);
        // The caption joins the application version given here with the schema version read from
        // the database, expected to equal VersiuneSchemaCurenta.
        QCOMPARE(
            TitluGlebarMain(QStringLiteral("1.0.0.1"), CitesteVersiuneDb(*r.Tr)),
            QStringLiteral("Registru agricol {vers. apl.1.0.0.1} {vers. db. %1}").arg(VersiuneSchemaCurenta));
    }

    void aniInregistrati()
    {
        RegistruMic r;
        r.Pozitie(2010, 1, RegistruMic::Vadu, 1, 1, 1, QVariant(), QVariant());
        // Years come newest first; only the year passed as the second argument is marked Bifat.
        const std::vector<TAnInregistrat> ani = AniInregistrati(*r.Tr, 2011);
        QCOMPARE(ani.size(), std::size_t(3));
        QCOMPARE(ani[0].An, 2012);
        QCOMPARE(ani[1].An, 2011);
        QCOMPARE(ani[2].An, 2010);
        QVERIFY(!ani[0].Bifat && ani[1].Bifat && !ani[2].Bifat);

        // an empty database: only the year of CONFIGURARE, not checked
        RegistruMic gol(false);
        // With no positions the list holds only the configuration year, and it is not marked even
        // though 2012 is the year passed.
        const std::vector<TAnInregistrat> unul = AniInregistrati(*gol.Tr, 2012);
        QCOMPARE(unul.size(), std::size_t(1));
        QCOMPARE(unul[0].An, 2012);
        QVERIFY(!unul[0].Bifat);
        QVERIFY(!gol.Tr->InTransaction());
    }

    // The years of the positions, found through the key's index year after
    // year, however far apart.
    void aniCuDatePozitii()
    {
        RegistruMic r(false);
        r.Localitate(RegistruMic::Vadu, QStringLiteral("Vadu"), 0);
        // No positions gives an empty vector.
        QCOMPARE(AniCuDate(*r.Tr), std::vector<int>{});
        int idR = 0;
        // The years repeat (2011 twice) and lie centuries apart; the result holds each once,
        // newest first.
        for (const int an : {2011, 1750, 2011, 2400, 1800, 2300, 1799, 2301}) {
            ++idR;
            r.Pozitie(an, idR, RegistruMic::Vadu, 1, 1, idR, QVariant(), QVariant());
        }
        QCOMPARE(AniCuDate(*r.Tr), (std::vector<int>{2400, 2301, 2300, 2011, 1800, 1799, 1750}));
        QVERIFY(!r.Tr->InTransaction());
    }

    // The deletion names the household by volume, position, head and address;
    // a part that is missing goes with its label.
    void intrebareStergere_data()
    {
        QTest::addColumn<int>("vol");
        QTest::addColumn<QString>("cap");
        QTest::addColumn<QString>("strada");
        QTest::addColumn<QString>("nr");
        QTest::addColumn<QString>("intrebare");
        QTest::newRow("every part")
            << 2 << "POP ANA"
            << "Scolii"
            << "51"
            << "Sigur doriti sa stergeti pozitia vol. 2, poz. nr. 51, POP ANA, Valea Soimului, str. Scolii, "
               "nr. 51?";
        QTest::newRow("no street") << 2 << "POP ANA"
                                   << ""
                                   << "22"
                                   << "Sigur doriti sa stergeti pozitia vol. 2, poz. nr. 51, POP ANA, Valea "
                                      "Soimului, nr. 22?";
        // Volume 0, an empty head, a blank street and an empty number are each left out together
        // with their labels.
        QTest::newRow("no member, no address, no volume")
            << 0 << ""
            << " "
            << ""
            << "Sigur doriti sa stergeti pozitia poz. nr. 51, Valea Soimului?";
    }

    void intrebareStergere()
    {
        QFETCH(int, vol);
        QFETCH(QString, cap);
        QFETCH(QString, strada);
        QFETCH(QString, nr);
        QFETCH(QString, intrebare);
        TInfoLinie linie;
        linie.Vol = vol;
        linie.PozNr = 51;
        linie.Nume = cap;
        linie.Localitate = QStringLiteral("Valea Soimului");
        linie.Strada = strada;
        linie.NrCasa = nr;
        // The second argument counts issued documents; 0 adds no sentence to the question.
        QCOMPARE(IntrebareStergerePozitie(linie, 0), intrebare);
    }

    void stergePozitieCuCascada()
    {
        RegistruMic r;
        // Land for household 1 in 2012 and in 2011, and one document issued in 2012 with one
        // detail row.
        r.Executa(
            QStringLiteral("insert into TEREN_IN_PROP_FP (AN, ID_R, ID_CAT_TEREN, SUPR) values (2012, 1, 1, "
                           "100)"));
        r.Executa(
            QStringLiteral("insert into TEREN_IN_PROP_FP (AN, ID_R, ID_CAT_TEREN, SUPR) values (2011, 1, 1, "
                           "100)"));
        r.Executa(
            QStringLiteral("insert into DOCUMENTE_EMISE (AN, ID_R, ID_DOCUMENT, TIP_DOCUMENT, FISIER_RAPORT, "
                           "NR, DATA) values (2012, 1, 1, 'Adeverinte\\Teren', 'teren', 3, '2012-03-05')"));
        r.Executa(
            QStringLiteral("insert into DOCUMENTE_EMISE_DETALII (ID_DOCUMENT_EMIS_DETALIU, ID_DOCUMENT, "
                           "IDENTIFICATOR, VALOARE) values (1, 1, 'SCOP', 'banca')"));
        Lista l(*r.Tr);
        TInfoLinie *p1 = l.model.Linii().CautaIdR(1);
        // the question names how many issued documents go with the household
        const QString intrebare = QStringLiteral(
            "Sigur doriti sa stergeti pozitia vol. 7, poz. nr. 5, POPESCU IONEL, Vadu, str. Morii, "
            "nr. 12A?");
        // NumarDocumenteEmise counts per household and year: one in 2012, none in 2011.
        QCOMPARE(NumarDocumenteEmise(*r.Tr, 1, 2012), 1);
        QCOMPARE(NumarDocumenteEmise(*r.Tr, 1, 2011), 0);
        QVERIFY(!r.Tr->InTransaction());
        QCOMPARE(IntrebareStergerePozitie(*p1, 0), intrebare);
        // One document adds the singular sentence after "\r\n"; three add the plural with the
        // count.
        QCOMPARE(IntrebareStergerePozitie(*p1, 1),
                 intrebare +
                     QStringLiteral("\r\nSe sterge si documentul emis pentru aceasta pozitie in acest "
                                    "an (numarul lui nu va mai fi dat altui document)."));
        QCOMPARE(IntrebareStergerePozitie(*p1, 3),
                 intrebare +
                     QStringLiteral("\r\nSe sterg si cele 3 documente emise pentru aceasta pozitie in "
                                    "acest an (numerele lor nu vor mai fi date altor documente)."));

        // StergePozitie returns true; model.Sterge then drops the row, leaving 4 rows and no proxy
        // node for id 1.
        QVERIFY(StergePozitie(*r.Tr, p1->IdR, 2012));
        l.model.Sterge(p1);
        QVERIFY(!r.Tr->InTransaction());
        QCOMPARE(l.model.rowCount(), 4);
        QVERIFY(!l.proxy.NodPentruIdR(1).isValid());
        const auto numar = [&](const QString &tabela, int an) {
            return r.Numar(
                QStringLiteral("select count(*) from %1 where ID_R = 1 and AN = %2").arg(tabela).arg(an));
        };
        // Every 2012 row of household 1 is gone from the four tables, and the detail table is
        // empty because its only row belonged to the deleted document.
        for (const char *tabela :
             {"DATE_DE_IDENTIFICARE", "COMPONENTA", "TEREN_IN_PROP_FP", "DOCUMENTE_EMISE"})
            QCOMPARE(numar(QString::fromLatin1(tabela), 2012), 0);
        QCOMPARE(r.Numar(QStringLiteral("select count(*) from DOCUMENTE_EMISE_DETALII")), 0);
        // the other year of the household stays
        for (const char *tabela : {"DATE_DE_IDENTIFICARE", "COMPONENTA", "TEREN_IN_PROP_FP"})
            QCOMPARE(numar(QString::fromLatin1(tabela), 2011), 1);
        // and so do the other households of the year
        QCOMPARE(r.Numar(QStringLiteral("select count(*) from COMPONENTA where AN = 2012")), 4);

        // Deleting a position that no longer exists returns false.
        QVERIFY(!StergePozitie(*r.Tr, 1, 2012));
    }

    void arboreDocumente()
    {
        // Names split on both "\\" and "/"; "ADEVERINTE" joins the group spelled "Adeverinte" by
        // the first name; Definitie is the name's index in the input, -1 for a group.
        const auto arbore = ConstruiesteArboreDocumente(
            {QStringLiteral("Adeverinte\\Teren"), QStringLiteral("Simplu"),
             QStringLiteral("ADEVERINTE/Animale"), QStringLiteral("Adeverinte\\Speciale\\Banca")});
        QCOMPARE(arbore->Copii.size(), std::size_t(2));
        const TNodMeniuDocumente &adeverinte = *arbore->Copii[0];
        QCOMPARE(adeverinte.Titlu, QStringLiteral("Adeverinte")); // as the first name spells it
        QCOMPARE(adeverinte.Definitie, -1);
        QCOMPARE(adeverinte.Copii.size(), std::size_t(3));
        QCOMPARE(adeverinte.Copii[0]->Titlu, QStringLiteral("Teren"));
        QCOMPARE(adeverinte.Copii[0]->Definitie, 0);
        QCOMPARE(adeverinte.Copii[1]->Titlu, QStringLiteral("Animale"));
        QCOMPARE(adeverinte.Copii[1]->Definitie, 2);
        QCOMPARE(adeverinte.Copii[2]->Titlu, QStringLiteral("Speciale"));
        QCOMPARE(adeverinte.Copii[2]->Copii[0]->Definitie, 3);
        QCOMPARE(arbore->Copii[1]->Titlu, QStringLiteral("Simplu"));
        QCOMPARE(arbore->Copii[1]->Definitie, 1);
    }

    void documenteEmise()
    {
        RegistruMic r;
        const QString insert =
            QStringLiteral("insert into DOCUMENTE_EMISE (AN, ID_R, ID_DOCUMENT, TIP_DOCUMENT, "
                           "FISIER_RAPORT, NR, DATA) values (:A, :R, :I, :T, 'f', :N, :D)");
        r.Executa(insert, {2012, 1, 10, QStringLiteral("Adeverinte\\Teren"), 3, QDate(2012, 3, 5)});
        r.Executa(insert, {2011, 1, 11, QStringLiteral("Adeverinte\\Teren"), 17, QDate(2011, 12, 1)});
        r.Executa(insert, {2012, 1, 12, QStringLiteral("Altceva"), 4, QDate(2012, 3, 6)});
        r.Executa(insert, {2012, 2, 13, QStringLiteral("Adeverinte\\Teren"), 5, QDate(2012, 3, 7)});
        // Documents of household 1 and this type across all years: the 2011 one is included, the
        // other type and household 2 are not; their order is not fixed, so they are sorted by
        // IdDocument.
        std::vector<TDocumentEmis> d = DocumenteEmise(*r.Tr, 1, QStringLiteral("Adeverinte\\Teren"));
        std::sort(d.begin(), d.end(),
                  [](const auto &a, const auto &b) { return a.IdDocument < b.IdDocument; });
        QCOMPARE(d.size(), std::size_t(2));
        // Titlu is "Nr: <NR> din data: <dd.MM.yyyy>".
        QCOMPARE(d[0].Titlu, QStringLiteral("Nr: 3 din data: 05.03.2012"));
        QCOMPARE(d[1].IdDocument, 11);
        QCOMPARE(d[1].Titlu, QStringLiteral("Nr: 17 din data: 01.12.2011"));
    }

    void texteComenzi()
    {
        // The transfer goes to the year after the one given.
        QCOMPARE(IntrebareTransferAnual(2012),
                 QStringLiteral("Doriti sa realizam transferul datelor in anul 2013?"));
        QCOMPARE(
            SqlFisaPozitie(2012, 7),
            QStringLiteral("select ID_R, AN from DATE_DE_IDENTIFICARE where (AN = 2012) and (ID_R = 7)"));
        // The filter and order fragments are appended verbatim after the year condition.
        QCOMPARE(SqlFiseSelectie(2012, QStringLiteral(" and (TIP = 1)"), QStringLiteral(" order by VOL")),
                 QStringLiteral(
                     "select distinct(DI.ID_R), DI.AN from DATE_DE_IDENTIFICARE DI where (AN = 2012) and "
                     "(TIP = 1) order by VOL"));
    }
};

// QTEST_MAIN creates the application and runs the private slots; the moc include is needed because
// the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestListaPozitii)
#include "tst_listapozitii.moc"
