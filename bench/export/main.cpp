// bench-export [--pages N]: a long report (the demonstration layout beside the
// program over synthetic households, about N pages, 5,000 unless told)
// prepared in runs of a hundred households whose pages go to the pages' file
// as they are made, as a print of many households keeps them, then written to
// one PDF with a progress that lets events through as the preview's does.
// Prints the pages, the export's pages per second and the process's peak
// memory, which stays bounded whatever the number of pages.

#include "bench/generator/DateDemonstratie.h"
#include "devsupport/BenchComun.h"
#include "platform/core/Exceptions.h"
#include "platform/reporting/Render.h"
#include "platform/reporting/Report.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

using namespace glebar;
using namespace glebar::reporting;

namespace {

constexpr int GospodariiPeRulare = 100;

} // namespace

int main(int argc, char **argv)
{
    bench::FaraEcranImplicit();
    QApplication app(argc, argv);
    int tinta = 5000;
    const QStringList argumente = app.arguments().mid(1);
    bool ok = argumente.isEmpty();
    if (argumente.size() == 2 && argumente[0] == QStringLiteral("--pages"))
        tinta = argumente[1].toInt(&ok);
    if (!ok || tinta < 1) {
        std::fprintf(stderr, "usage: bench-export [--pages N]\n");
        return 2;
    }
    const auto temporar = bench::DosarDeLucru();
    if (!temporar)
        return 1;
    try {
        Report r;
        const QString layout = QDir(QCoreApplication::applicationDirPath())
                                   .filePath(QStringLiteral("Rapoarte/Demonstratie_rp.bin"));
        if (!r.LoadFromFile(layout))
            throw Exception(r.LoadError());
        r.SetVariable(QStringLiteral("DENUMIRE"), QStringLiteral("'Sânmartin'"));
        r.SetVariable(QStringLiteral("JUDET"), QStringLiteral("'Harghita'"));
        r.SetVariable(QStringLiteral("AN"), QStringLiteral("'2014'"));
        r.SetSpillAfter(64);
        QElapsedTimer ceas;
        ceas.start();
        for (int de = 1; r.PageCount() < tinta; de += GospodariiPeRulare) {
            auto [gosp, membri] = bench::DateDemonstratie(de, de + GospodariiPeRulare - 1);
            r.UnregisterDatasets();
            r.RegisterDataset(gosp.get());
            r.RegisterDataset(membri.get());
            r.Prepare(de > 1);
        }
        const double msPregatire = double(ceas.nsecsElapsed()) / 1e6;
        const int pagini = r.PageCount();

        const QString pdf = temporar->filePath(QStringLiteral("export.pdf"));
        int ultima = 0;
        ceas.restart();
        ExportPdf(r.Pages(), pdf, QStringLiteral("bench-export"), [&](int facute, int) {
            ultima = facute;
            QCoreApplication::processEvents();
            return true;
        });
        const double msExport = double(ceas.nsecsElapsed()) / 1e6;
        if (ultima != pagini || QFileInfo(pdf).size() == 0) {
            std::fprintf(stderr, "the export wrote %d of %d pages\n", ultima, pagini);
            return 1;
        }
        std::printf("export pages: %d\n", pagini);
        std::printf("export prepare: %.1f ms\n", msPregatire);
        std::printf("export to pdf: %.1f ms\n", msExport);
        std::printf("export pages per second: %.1f\n", pagini * 1000.0 / msExport);
        std::printf("peak memory: %.0f MB\n", bench::MemorieVarfMb());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench-export: %s\n", e.what());
        return 1;
    }
    return 0;
}
