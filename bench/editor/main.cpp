// bench-editor: the household editor as a clerk uses it, on a database of
// 20,000 households of one year made by the generator. For households spread
// over the whole id range it times the opening (the main window's open
// command: the pages rebuilt for the year when needed, then every page loaded
// for the household and the window repainted) and the unchanged save (OK:
// every page validated and written in one transaction, then committed).
// Prints the medians; fails when a save refuses, reports an error or changes
// the number of rows of a household.

#include "bench/generator/BenchComun.h"
#include "bench/generator/GeneratorGospodarii.h"
#include "platform/core/Exceptions.h"
#include "platform/database/Database.h"
#include "platform/database/Query.h"
#include "platform/ui/ApplicationHandler.h"
#include "register/DM.h"
#include "register/editor/EditorPozitie.h"
#include "register/Intrebari.h"
#include "register/editor/PaginaCapitol.h"
#include "register/editor/PgeDateDeIdentificare.h"
#include "register/schema/Schema.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>
#include <vector>

using namespace glebar;

namespace {

constexpr int An = 2014;
constexpr int Gospodarii = 20000;
constexpr int Esantion = 80;

// Every row of a household of the year in the tables the editor writes, read
// in a transaction of its own.
int RanduriGospodarie(Database &db, int idR)
{
    Transaction tr(db);
    TransactionGuard garda(tr);
    Query q(tr);
    int total = 0;
    for (const char *tabel : {"DATE_DE_IDENTIFICARE", "COMPONENTA", "UTILIZARE_SUPR_AGR", "SUPR_IRIGAT",
                              "ANIMALE_DOMESTICE", "EVOLUTIA", "UTILAJE"}) {
        q.SetSQL(QStringLiteral("select count(*) from %1 where AN = %2 and ID_R = %3")
                     .arg(QString::fromLatin1(tabel))
                     .arg(An)
                     .arg(idR));
        q.Open();
        total += q.Fields(0).AsInteger();
        q.Close();
    }
    return total;
}

// The chapter rows the editor holds from the database for its household.
int RanduriIncarcate(TEditorPozitie &editor)
{
    int total = 0;
    for (int slot = 1; slot < NumarSloturiEditor; ++slot)
        if (auto *pagina = dynamic_cast<TPaginaCapitol *>(editor.Slot(slot).Pagina))
            for (int i = 0; i < pagina->Model().Count(); ++i)
                total += pagina->Model().Linie(i)->Incarcata ? 1 : 0;
    return total;
}

} // namespace

int main(int argc, char **argv)
{
    bench::FaraEcranImplicit();
    QApplication app(argc, argv);
    // The editor remembers its last tab and the last volume and position.
    const auto temporar = bench::DosarDeLucru();
    if (!temporar)
        return 1;
    // A message or question would wait for a clerk: answered here and counted.
    TIntrebariScriptate intrebari;
    TIntrebariInlocuite inlocuite(intrebari);
    QStringList erori;
    SetReceptorErori([&erori](const QString &m) { erori << m; });

    const QString cale = temporar->filePath(QStringLiteral("bench-editor.fdb"));
    try {
        CreateRegisterDatabase(cale, An);
        TDM dm;
        dm.Db.SetDatabaseName(cale);
        dm.Db.Open();
        dm.ActiveazaModul();
        dm.AnulDeLucru = An;

        OptiuniGenerare optiuni;
        optiuni.Gospodarii = Gospodarii;
        optiuni.AnDeLa = optiuni.AnPanaLa = An;
        optiuni.DirectorProgram = dm.DirectorProgram;
        const RezultatGenerare generate = GenereazaGospodarii(dm.Db, optiuni);

        LoadLocalities(*ListaLocalitati);

        TEditorPozitie editor;
        editor.show();
        QApplication::processEvents();

        const auto deschide = [&](int idR) {
            editor.ReconfigureazaPagini();
            editor.IncarcaPozitie(idR);
            QApplication::processEvents();
        };
        const auto salveaza = [&](int idR) {
            const int inainte = RanduriGospodarie(dm.Db, idR);
            bool salvat = false;
            const double ms = bench::Cronometreaza([&] { salvat = editor.SalveazaPozitia(); });
            if (!salvat || !erori.isEmpty() || !intrebari.Mesaje.isEmpty() ||
                !intrebari.IntrebariPuse.isEmpty() || RanduriGospodarie(dm.Db, idR) != inainte) {
                throw Exception(
                    QStringLiteral("household %1: the unchanged save failed or changed its rows: %2")
                        .arg(idR)
                        .arg((erori + intrebari.Mesaje + intrebari.IntrebariPuse).join(u"; ")));
            }
            return ms;
        };

        // the pages are made at the first opening of the session: not timed
        deschide(generate.PrimulIdR);
        salveaza(generate.PrimulIdR);

        std::vector<double> deschidere, salvare;
        int randuriIncarcate = 0;
        const int interval = generate.UltimulIdR - generate.PrimulIdR;
        for (int i = 0; i < Esantion; ++i) {
            const int idR = generate.PrimulIdR + int(qint64(interval) * (2 * i + 1) / (2 * Esantion));
            deschidere.push_back(bench::Cronometreaza([&] { deschide(idR); }));
            if (editor.IdR != idR || editor.DateIdentificare()->Model().Volum.isEmpty())
                throw Exception(QStringLiteral("household %1 was not opened").arg(idR));
            randuriIncarcate += RanduriIncarcate(editor);
            salvare.push_back(salveaza(idR));
        }
        editor.hide();
        if (randuriIncarcate == 0)
            throw Exception(QStringLiteral("no chapter row was loaded for the households opened"));

        std::printf("households: %d\n", Gospodarii);
        std::printf("chapter rows per household: %.1f\n", double(randuriIncarcate) / Esantion);
        std::printf("open household: %.2f ms\n", bench::Mediana(deschidere));
        std::printf("save household: %.2f ms\n", bench::Mediana(salvare));
    } catch (const Exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
