// bench-list: the main window's list of the positions of one year (20,000
// households made by the generator, with their heads of household and
// localities). The window's reload of its model (the list's own loading, the
// sort proxy and the view over it, the progress window) is timed against the
// same statement fetched row by row with the raw Firebird client API, in
// alternating rounds of the same run; the ratio of the medians is printed, and
// the heap the window holds for the rows once loaded.

#include "app/mainwindow/GlebarMain.h"
#include "devsupport/BenchComun.h"
#include "platform/core/Exceptions.h"
#include "platform/database/Database.h"
#include "platform/database/FbClient.h"
#include "register/DM.h"
#include "register/list/FollowInitTable.h"

#include <firebird/Interface.h>
#include <ibase.h>
#include <malloc.h>

#include <QApplication>

#include <cstdio>
#include <cstring>
#include <vector>

using namespace glebar;

namespace {

constexpr int An = 2014;
constexpr int GospodariiImplicit = 20000;
constexpr int Runde = 9;

int FetchBrut(Transaction &tr, int an)
{
    return bench::FetchBrut(tr, bench::SqlPozitiiBrut(), {an});
}

std::size_t HeapFolosit()
{
    malloc_trim(0);
    return mallinfo2().uordblks;
}

} // namespace

int main(int argc, char **argv)
{
    // On the screen when there is one: the window is painted as a clerk sees it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::OptiuniBaza optiuni;
    optiuni.Gospodarii = GospodariiImplicit;
    if (!bench::CitesteOptiuniBaza(app.arguments().mid(1), "bench-list [--households N]", optiuni) ||
        !optiuni.Cale.isEmpty()) {
        if (!optiuni.Cale.isEmpty())
            std::fprintf(stderr, "usage: bench-list [--households N]\n");
        return 2;
    }
    const int Gospodarii = optiuni.Gospodarii;
    const auto temporar = bench::DosarDeLucru();
    if (!temporar)
        return 1;
    const QString cale = temporar->filePath(QStringLiteral("bench-list.fdb"));
    try {
        {
            Database db;
            bench::RegistruUnuiAn(db, cale, An, Gospodarii);
        }

        TDM dm;
        dm.Db.SetDatabaseName(cale);
        dm.Db.Open();
        dm.ActiveazaModul();
        dm.AnulDeLucru = An;

        TGlebarMain fereastra;
        fereastra.resize(1280, 800);
        fereastra.show();
        QApplication::processEvents();
        fereastra.Model().Goleste();

        const auto incarcaInFereastra = [&] {
            TFollowInitTable progres(&fereastra);
            progres.show();
            fereastra.Model().Reincarca(dm.Tr, An, &progres);
            progres.PoateInchide = true;
        };

        // warm the page cache; both must see the same rows
        incarcaInFereastra();
        const int randuriBrut = FetchBrut(dm.Tr, An);
        if (fereastra.Model().rowCount() != randuriBrut || randuriBrut == 0) {
            std::fprintf(stderr, "the window and the raw reader disagree (%d and %d rows)\n",
                         fereastra.Model().rowCount(), randuriBrut);
            return 1;
        }

        std::vector<double> model, brut;
        for (int runda = 0; runda < Runde; ++runda) {
            if (runda % 2 == 0) {
                model.push_back(bench::Cronometreaza(incarcaInFereastra));
                brut.push_back(bench::Cronometreaza([&] { FetchBrut(dm.Tr, An); }));
            } else {
                brut.push_back(bench::Cronometreaza([&] { FetchBrut(dm.Tr, An); }));
                model.push_back(bench::Cronometreaza(incarcaInFereastra));
            }
        }

        // the heap the window holds for the rows: empty list against full list
        fereastra.Model().Goleste();
        QApplication::processEvents();
        const std::size_t gol = HeapFolosit();
        incarcaInFereastra();
        QApplication::processEvents();
        const std::size_t plin = HeapFolosit();

        const double msModel = bench::Mediana(model);
        const double msBrut = bench::Mediana(brut);
        std::printf("list rows: %d\n", fereastra.Model().rowCount());
        std::printf("list load: %.2f ms\n", msModel);
        std::printf("list raw fetch: %.2f ms\n", msBrut);
        std::printf("list load ratio: %.3f\n", msModel / msBrut);
        std::printf("list memory: %.1f MB\n", double(plin > gol ? plin - gol : 0) / (1024.0 * 1024.0));
        fereastra.hide();
    } catch (const Exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
