// Prints one figure a line as "name: value unit".
//
// report to pdf ratio: the time of the report layer (prepare the layout over
// its datasets, then write the PDF) over the time of drawing the same
// primitives straight with QPainter on a QPdfWriter; best of several runs.
// pages per second: pages the report layer prepares and writes per second.
// Times are the CPU time of the thread doing the work (both sides run on one
// thread), so other work on the machine does not bend the ratio.

#include "bench/generator/DateDemonstratie.h"
#include "platform/core/Exceptions.h"
#include "platform/reporting/CsvDataset.h"
#include "platform/reporting/Render.h"
#include "platform/reporting/Report.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace glebar;
using namespace glebar::reporting;

namespace {

constexpr int PaginiTinta = 100;
constexpr int Repetari = 9;

struct Date
{
    std::unique_ptr<Dataset> gosp, membri;
};

Date Genereaza(int gospodarii)
{
    auto [gosp, membri] = bench::DateDemonstratie(1, gospodarii);
    return {std::move(gosp), std::move(membri)};
}

void Pregateste(Report &r, Date &d)
{
    r.RegisterDataset(d.gosp.get());
    r.RegisterDataset(d.membri.get());
    r.SetVariable(QStringLiteral("DENUMIRE"), QStringLiteral("'Sânmartin'"));
    r.SetVariable(QStringLiteral("JUDET"), QStringLiteral("'Harghita'"));
    r.SetVariable(QStringLiteral("AN"), QStringLiteral("'2014'"));
    r.Prepare();
}

// The primitives drawn straight: each item with one QPainter call, no layer between.
void DeseneazaDirect(const PreparedPages &pages, const QString &path)
{
    constexpr int Rezolutie = 300;
    QPdfWriter w(path);
    w.setResolution(Rezolutie);
    w.setPageSize(QPageSize(QPageSize::A4));
    w.setPageMargins(QMarginsF());
    QPainter p(&w);
    const double px = Rezolutie / 25.4;
    for (int i = 0; i < pages.Count(); ++i) {
        if (i > 0)
            w.newPage();
        for (const PageItem &item : pages.pages[std::size_t(i)].items) {
            if (const auto *t = std::get_if<TextItem>(&item)) {
                const QRectF r(t->rectMm.x() * px, t->rectMm.y() * px, t->rectMm.width() * px,
                               t->rectMm.height() * px);
                if (t->fill.isValid())
                    p.fillRect(r, t->fill);
                QFont f(t->font.family);
                f.setPointSizeF(t->font.pointSize);
                f.setBold(t->font.bold);
                f.setItalic(t->font.italic);
                p.setFont(f);
                p.setPen(t->color);
                p.drawText(r.adjusted(TextPaddingMm * px, 0, -TextPaddingMm * px, 0), t->alignment, t->text);
                if (t->frame.sides != FrameNone) {
                    p.setPen(QPen(t->frame.color, t->frame.widthMm * px));
                    p.drawRect(r);
                }
            } else if (const auto *l = std::get_if<LineItem>(&item)) {
                p.setPen(QPen(l->color, l->widthMm * px));
                p.drawLine(QPointF(l->fromMm * px), QPointF(l->toMm * px));
            } else if (const auto *rc = std::get_if<RectItem>(&item)) {
                p.setPen(rc->lineColor.isValid() ? QPen(rc->lineColor, rc->lineWidthMm * px)
                                                 : QPen(Qt::NoPen));
                p.setBrush(rc->fill.isValid() ? QBrush(rc->fill) : QBrush());
                p.drawRect(QRectF(rc->rectMm.topLeft() * px, rc->rectMm.size() * px));
                p.setBrush(QBrush());
            }
        }
    }
}

qint64 CpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // it takes no option: "--help" and the like get the usage and nothing runs
    if (app.arguments().size() > 1) {
        std::fprintf(stderr, "usage: bench-reports\n");
        return 2;
    }
    try {
        const QString layout = QDir(QCoreApplication::applicationDirPath())
                                   .filePath(QStringLiteral("Rapoarte/Demonstratie_rp.bin"));
        Report r;
        if (!r.LoadFromFile(layout))
            throw Exception(r.LoadError());
        // as many households as fill the pages asked for
        int gospodarii = 2000;
        Date d = Genereaza(gospodarii);
        Pregateste(r, d);
        gospodarii = gospodarii * PaginiTinta / std::max(1, r.Pages().Count());
        for (int i = 0; i < 20; ++i) {
            d = Genereaza(gospodarii);
            Pregateste(r, d);
            if (r.Pages().Count() == PaginiTinta)
                break;
            gospodarii += r.Pages().Count() < PaginiTinta ? 8 : -8;
        }
        const int pagini = r.Pages().Count();

        QTemporaryDir dir;
        const QString a = dir.filePath(QStringLiteral("raport.pdf")),
                      b = dir.filePath(QStringLiteral("direct.pdf"));
        ExportPdf(r.Pages(), a); // warm-up: fonts
        DeseneazaDirect(r.Pages(), b);
        qint64 bestLayer = std::numeric_limits<qint64>::max(), bestDirect = bestLayer;
        for (int i = 0; i < Repetari; ++i) {
            qint64 t = CpuNs();
            Pregateste(r, d);
            ExportPdf(r.Pages(), a);
            bestLayer = std::min(bestLayer, CpuNs() - t);
            t = CpuNs();
            DeseneazaDirect(r.Pages(), b);
            bestDirect = std::min(bestDirect, CpuNs() - t);
        }
        if (qEnvironmentVariableIsSet("BENCH_DETAIL")) {
            qint64 t = CpuNs();
            Pregateste(r, d);
            const double prep = (CpuNs() - t) / 1e6;
            t = CpuNs();
            ExportPdf(r.Pages(), a);
            std::printf("prepare: %.1f ms, export: %.1f ms, direct: %.1f ms\n", prep, (CpuNs() - t) / 1e6,
                        bestDirect / 1e6);
        }
        std::printf("report to pdf ratio: %.2f\n", double(bestLayer) / double(bestDirect));
        std::printf("pages per second: %.0f pages/s\n", pagini / (double(bestLayer) / 1e9));
        std::printf("pages: %d pages\n", pagini);
        return 0;
    } catch (const Exception &e) {
        std::fprintf(stderr, "Eroare: %s\n", qPrintable(e.message()));
        return 1;
    }
}
