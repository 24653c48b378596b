#pragma once

// The household editor's world for the tests: a new register database (with
// the standard chapter rows and a few synthetic households) behind a data
// module whose shared transaction and queries the pages use, the locality
// list, a settings file of the test's own, the scripted prompt and the
// messages of the application's handler.

#include "devsupport/FirebirdFixtures.h"
#include "devsupport/GeneratorGospodarii.h"
#include "platform/database/Query.h"
#include "platform/registry/Registry.h"
#include "platform/ui/ApplicationHandler.h"
#include "register/DM.h"
#include "register/Intrebari.h"
#include "register/editor/EditorPozitie.h"
#include "register/editor/PaginaCapitol.h"
#include "register/editor/PaginaEditor.h"
#include "register/schema/Schema.h"
#include "tests/register/EditorTastat.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantList>
#include <QtTest>

#include <functional>
#include <memory>

namespace glebar::test {

class EditorFixture
{
public:
    // The generator's households are present in every year from anDeLa to anPanaLa.
    explicit EditorFixture(int an = 2012, int gospodarii = 4, int anDeLa = 2010, int anPanaLa = 2014)
        : inlocuite_(Intrebari)
    {
        Registry::SetSettingsFile(QDir(dir_.path()).filePath(QStringLiteral("registry.ini")));
        anterior_ = SetReceptorErori([this](const QString &m) { Erori << m; });
        const QString cale = QDir(dir_.path()).filePath(QStringLiteral("registru.fdb"));
        cale_ = cale;
        CreateRegisterDatabase(cale, an);
        Dm = std::make_unique<TDM>();
        Dm->Db.SetDatabaseName(cale);
        Dm->Db.Open();
        Dm->ActiveazaModul();
        Dm->AnulDeLucru = an;
        OptiuniGenerare o;
        o.Gospodarii = gospodarii;
        o.AnDeLa = anDeLa;
        o.AnPanaLa = anPanaLa;
        o.DirectorProgram = binDir();
        const RezultatGenerare r = GenereazaGospodarii(Dm->Db, o);
        PrimulIdR = r.PrimulIdR;
        LoadLocalities(*ListaLocalitati);
    }

    ~EditorFixture()
    {
        SetReceptorErori(anterior_);
        Dm.reset();
    }

    // Before each test: no message, no question, no scripted answer, the fixture's year.
    void Reseteaza(int an = 2012)
    {
        Erori.clear();
        Intrebari.Mesaje.clear();
        Intrebari.IntrebariPuse.clear();
        Intrebari.Raspunsuri.clear();
        Dm->AnulDeLucru = an;
    }

    // The first value of a query, read in a transaction of its own (outside the data module's).
    QVariant Valoare(const QString &sql)
    {
        Transaction tr(Dm->Db);
        TransactionGuard garda(tr);
        Query q(tr);
        q.SetSQL(sql);
        q.Open();
        if (q.Eof())
            return {};
        return q.Fields(0).AsVariant();
    }
    int Numar(const QString &sql) { return Valoare(sql).toInt(); }

    // Runs a statement in a transaction of its own, committed. Each "?" takes
    // the next value: a qlonglong as a currency, an int as an integer, a null
    // as NULL, anything else as text.
    void Executa(const QString &sql, const QVariantList &valori = {})
    {
        Transaction tr(Dm->Db);
        TransactionGuard garda(tr);
        Query q(tr);
        QString text = sql;
        for (int i = 0, poz = 0; (poz = int(text.indexOf(QLatin1Char('?'), poz))) >= 0; ++i)
            text.replace(poz, 1, QStringLiteral(":P%1").arg(i));
        q.SetSQL(text);
        for (int i = 0; i < valori.size(); ++i) {
            if (valori[i].isNull())
                q.Params(i).Clear();
            else if (valori[i].typeId() == QMetaType::LongLong)
                q.Params(i).SetAsCurrency(valori[i].toLongLong());
            else if (valori[i].typeId() == QMetaType::Int)
                q.Params(i).SetAsInteger(valori[i].toInt());
            else
                q.Params(i).SetAsString(valori[i].toString());
        }
        q.ExecQuery();
        garda.Commit();
    }

    // Every row of a household in every table that carries ID_R.
    int RanduriGospodarie(int idR)
    {
        int total = 0;
        for (const char *tabel :
             {"DATE_DE_IDENTIFICARE", "COMPONENTA", "UTILIZARE_SUPR_AGR", "SUPR_ARABILA", "SUPR_SERE_SOLARII",
              "SUPR_GRADINI_FAM", "POMI_FRUCTIFERI", "PLANTATII_POMICOLE", "PLANTATII_TEREN_AGR",
              "VII_PEP_VITICOLE_HAMEISTI", "SUPR_IRIGAT", "ANIMALE_DOMESTICE", "EVOLUTIA", "UTILAJE",
              "APL_INGR_AMEND_PEST", "UTIL_INGRASAMINTE_CH"})
            total += Numar(QStringLiteral("select count(*) from %1 where ID_R = %2")
                               .arg(QString::fromLatin1(tabel))
                               .arg(idR));
        return total;
    }

    // The rows of a select, each as its fields' texts joined with "|" (NULL for a null).
    QStringList Rezultat(const QString &sql) { return RanduriSelect(Dm->Db, sql); }

    // The editor's save of one page: the data module's transaction, committed, then the page takes it over.
    // The editor's save of one page: its own transaction (of the module in use), committed, then the
    // page takes it over.
    void Salveaza(TPaginaEditor &pagina, int idR)
    {
        gTr->StartTransaction();
        try {
            pagina.SavePozitie(idR);
            gTr->Commit();
        } catch (...) {
            gTr->Rollback();
            pagina.DupaRollback();
            throw;
        }
        pagina.DupaCommit();
    }

    int Generator() { return Numar(QStringLiteral("select GEN_ID(G_ID_R, 0) from RDB$DATABASE")); }

    // Makes the module the one the pages and the editor use (the shared
    // transaction and queries of its connection), with the fixture's year.
    void Lucreaza(TDM &modul)
    {
        const int an = Dm->AnulDeLucru;
        modul.ActiveazaModul();
        modul.AnulDeLucru = an;
        LoadLocalities(*ListaLocalitati);
    }

    // A second workstation: a connection of its own to the same database with
    // its own data module. The fixture's module is put back in use when it ends.
    class AltPost
    {
    public:
        explicit AltPost(EditorFixture &f) : f_(f)
        {
            Modul.Db.SetDatabaseName(f.cale_);
            Modul.Db.Open();
        }
        ~AltPost()
        {
            if (DM == &Modul)
                f_.Lucreaza(*f_.Dm);
        }
        AltPost(const AltPost &) = delete;
        AltPost &operator=(const AltPost &) = delete;

        TDM Modul;

    private:
        EditorFixture &f_;
    };

    // Two workstations on one household, each with its pages opened before either saves: the
    // first saves a change, then the second saves one of its own. The steps are the page's.
    struct PasiDouaPosturi
    {
        std::function<void()> Deschide1, Deschide2; // the household opened on each workstation
        std::function<void()> Salveaza1;            // the first's change and save, which passes
        std::function<bool()> Salveaza2;            // the second's change and save: false or
                                                    // EModificatDeAltPost when refused
        std::function<QStringList()> Stocat;        // rows of the first's change, as it saved them
        std::function<void()> Pastrate;             // the second's entries, still there when refused
        std::function<void()> DupaRefuz;            // what the second does next, on its workstation
        std::function<void()> Verifica;             // the stored result, on the first workstation
    };

    // Refused, the second's save says so in Romanian (a page's save throws the message, the
    // editor asks its question), leaves no transaction open and keeps the second's entries;
    // refused or let through, the first's change stays as it was saved. No error is shown.
    // The second workstation is the caller's, made before the pages it opens.
    void DouaPosturi(AltPost &post2, const PasiDouaPosturi &p, bool refuzat)
    {
        p.Deschide1();
        Lucreaza(post2.Modul);
        p.Deschide2();
        Lucreaza(*Dm);
        p.Salveaza1();
        if (QTest::currentTestFailed())
            return;
        const QStringList dupaPrimul = p.Stocat ? p.Stocat() : QStringList();

        Lucreaza(post2.Modul);
        bool trecut = false, aruncat = false;
        try {
            trecut = p.Salveaza2();
        } catch (const EModificatDeAltPost &e) {
            aruncat = true;
            QCOMPARE(e.message(), MesajModificatDeAltPost);
        }
        QCOMPARE(trecut, !refuzat);
        if (refuzat) {
            if (!aruncat)
                QCOMPARE(Intrebari.IntrebariPuse, QStringList{IntrebareModificatDeAltPost});
            QVERIFY(!gTr->InTransaction());
            if (p.Pastrate)
                p.Pastrate();
        }
        Lucreaza(*Dm);
        if (QTest::currentTestFailed())
            return;
        if (p.Stocat)
            QCOMPARE(p.Stocat(), dupaPrimul);
        if (refuzat && p.DupaRefuz) {
            Lucreaza(post2.Modul);
            p.DupaRefuz();
            Lucreaza(*Dm);
            if (QTest::currentTestFailed())
                return;
        }
        if (p.Verifica)
            p.Verifica();
        QCOMPARE(Erori, QStringList());
    }

    TIntrebariScriptate Intrebari;
    QStringList Erori;
    std::unique_ptr<TDM> Dm;
    int PrimulIdR = 0;

private:
    QTemporaryDir dir_; // outlives the connection
    QString cale_;
    TIntrebariInlocuite inlocuite_;
    ReceptorErori anterior_;
};

// The main of a test of editor windows: on the offscreen platform the screen
// is as large as the clerk's laptop (1366 x 768), so that the windows are laid
// out and captured as the clerk sees them.
template <class TTest> int RuleazaPeEcranLaptop(int argc, char **argv)
{
    QTemporaryDir dir;
    EcranLaptop(dir);
    QApplication app(argc, argv);
    TTest test;
    return QTest::qExec(&test, argc, argv);
}

// The row of a chapter grid with a row code, or nullptr.
inline TLinieValori *Rand(TModelGridCapitol &m, const QString &cod)
{
    for (int i = 0; i < m.Count(); ++i)
        if (m.Linie(i)->CodRand == cod)
            return m.Linie(i);
    return nullptr;
}

// Typed cell values: a whole number, and ares.
inline TZubValoareDate Intreg(int v)
{
    TZubValoareDate d;
    d.SetAsInteger(v);
    return d;
}

inline TZubValoareDate Ari(Currency v)
{
    TZubValoareDate d;
    d.SetAsCurrency4Zecimale(v);
    return d;
}

} // namespace glebar::test
