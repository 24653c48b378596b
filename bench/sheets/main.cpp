// bench-sheets [--households N] [--database PATH] [--rounds N]: the household sheets of a
// generated register (20,000 households over 2010 to 2014 unless told), all
// chapters, for every household of 2014. The whole print (the cursor, the
// detail queries of each household and the layout's pages written to the
// pages' file whole, as the preview waits for them; the preview itself left
// out) is timed against the same cursor and detail queries, every row and
// field read, through the database layer alone, in alternating rounds of the
// same run (three rounds unless told). Beside the ratio: the process's peak
// memory, and the growth, the time per household of the last tenth of a print
// over that of its first tenth (the first household left out: it pays for the
// start), which stays near 1 while the print is linear.
// "--database PATH" names a register to use, only read (a copy is worked on;
// one on a server is read as it stands), or to make there and keep when it
// does not exist (BenchComun's RegistrulRularii).

#include "devsupport/BenchComun.h"
#include "platform/core/Exceptions.h"
#include "platform/database/Database.h"
#include "platform/database/Query.h"
#include "platform/reporting/Report.h"
#include "register/DM.h"
#include "register/list/GlebarMainComenzi.h"
#include "reports/FR_FisaGospodarie.h"

#include <QApplication>

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

using namespace glebar;

namespace {

constexpr int An = 2014;
constexpr int RundeImplicite = 3;
constexpr int ToateCapitolele = MastiFisaCapitole[0];

const QString SqlGospodarii =
    QStringLiteral("select ID_R, AN from DATE_DE_IDENTIFICARE where (AN = 2014) order by TIP, VOL, POZ_NR");

// The detail queries of the sheet as the module stores them.
QStringList SqlDetalii()
{
    TFR_FisaGospodarie modul;
    QStringList sql{modul.QueryDupaNume(QStringLiteral("QDI")).SQL()};
    for (const TCapitolFisa &c : CapitoleFisaGospodarie())
        for (const char *q : c.Queryuri)
            sql << modul.QueryDupaNume(QLatin1String(q)).SQL();
    return sql;
}

// The cursor and, for each of its households, every detail query, each row
// and field read; returns the rows read.
long long Detalii(Transaction &tr, const QStringList &sql)
{
    TransactionGuard garda(tr);
    std::vector<std::unique_ptr<Query>> detalii;
    for (const QString &s : sql) {
        detalii.push_back(std::make_unique<Query>(tr));
        detalii.back()->SetSQL(s);
    }
    Query cursor(tr);
    cursor.SetSQL(SqlGospodarii);
    long long randuri = 0;
    for (cursor.Open(); !cursor.Eof(); cursor.Next()) {
        const int an = cursor.FieldByName("AN").AsInteger();
        const int idR = cursor.FieldByName("ID_R").AsInteger();
        for (const auto &q : detalii) {
            q->ParamByName("AN").SetAsInteger(an);
            q->ParamByName("ID_R").SetAsInteger(idR);
            for (q->Open(); !q->Eof(); q->Next()) {
                for (int i = 0; i < q->FieldCount(); ++i)
                    (void)q->Fields(i).AsVariant();
                ++randuri;
            }
            q->Close();
        }
    }
    return randuri;
}

} // namespace

int main(int argc, char **argv)
{
    bench::FaraEcranImplicit();
    QApplication app(argc, argv);
    bench::OptiuniBaza optiuni;
    optiuni.Gospodarii = 20000;
    // "--rounds N": fewer rounds for a whole register of 100,000 households
    QStringList argumente = app.arguments().mid(1);
    int Runde = RundeImplicite;
    if (const qsizetype i = argumente.indexOf(QStringLiteral("--rounds"));
        i >= 0 && i + 1 < argumente.size()) {
        Runde = std::max(1, argumente.at(i + 1).toInt());
        argumente.remove(i, 2);
    }
    if (!bench::CitesteOptiuniBaza(argumente, "bench-sheets [--households N] [--database PATH] [--rounds N]",
                                   optiuni))
        return 2;
    const auto temporar = bench::DosarDeLucru();
    if (!temporar)
        return 1;
    try {
        TDM dm;
        bench::DeschideRegistru(dm,
                                bench::RegistrulRularii(optiuni, *temporar,
                                                        QStringLiteral("bench-sheets.fdb"),
                                                        bench::AccesRegistru::Citeste),
                                An);

        int pagini = 0;
        // the preview opens on the first page, which waits for the pages'
        // file to be written whole
        reporting::SetPreviewHandler([&](const reporting::PreparedPages &p, const QString &) {
            pagini = p.Count();
            if (pagini > 0)
                (void)p.Page(0);
        });
        const QStringList sql = SqlDetalii();
        Transaction tr(dm.Db);
        int gospodarii = 0;
        {
            TransactionGuard garda(tr);
            Query q(tr);
            q.SetSQL(QStringLiteral("select count(*) from DATE_DE_IDENTIFICARE where AN = 2014"));
            q.Open();
            gospodarii = q.Fields(0).AsInteger();
        }
        // the moments a print reached its first household, the end of its
        // first tenth, the start of its last tenth and its end
        std::vector<double> cresteri;
        const auto tipareste = [&] {
            TFR_FisaGospodarie modul;
            QElapsedTimer ceas;
            qint64 t1 = 0, tZecime = 0, tNoua = 0, tFinal = 0;
            const int zecime = std::max(1, gospodarii / 10);
            modul.DupaGospodarie = [&](int n) {
                if (n == 1)
                    t1 = ceas.nsecsElapsed();
                if (n == zecime + 1)
                    tZecime = ceas.nsecsElapsed();
                if (n == gospodarii - zecime)
                    tNoua = ceas.nsecsElapsed();
                if (n == gospodarii)
                    tFinal = ceas.nsecsElapsed();
            };
            ceas.start();
            modul.Tipareste(SqlGospodarii, ToateCapitolele);
            if (gospodarii >= 20 && tZecime > t1 && tFinal > tNoua)
                cresteri.push_back(double(tFinal - tNoua) / double(tZecime - t1));
        };

        // warm the page cache; both ways must read something
        tipareste();
        const long long randuri = Detalii(tr, sql);
        if (gospodarii == 0 || pagini == 0 || randuri == 0) {
            std::fprintf(stderr, "the register of %d holds no sheet to print\n", An);
            return 1;
        }

        std::vector<double> fise, detalii;
        for (int runda = 0; runda < Runde; ++runda) {
            const auto cuFise = [&] { fise.push_back(bench::Cronometreaza(tipareste)); };
            const auto cuDetalii = [&] {
                detalii.push_back(bench::Cronometreaza([&] { Detalii(tr, sql); }));
            };
            if (runda % 2 == 0) {
                cuFise();
                cuDetalii();
            } else {
                cuDetalii();
                cuFise();
            }
        }
        reporting::SetPreviewHandler({});
        const double msFise = bench::Mediana(fise);
        const double msDetalii = bench::Mediana(detalii);
        std::printf("sheets households: %d\n", gospodarii);
        std::printf("sheets pages: %d\n", pagini);
        std::printf("sheets detail rows: %lld\n", randuri);
        std::printf("sheets print: %.1f ms\n", msFise);
        std::printf("sheets detail queries alone: %.1f ms\n", msDetalii);
        std::printf("sheets per second: %.1f\n", gospodarii * 1000.0 / msFise);
        std::printf("sheets ratio: %.3f\n", msFise / msDetalii);
        std::printf("growth: %.3f\n", bench::Mediana(cresteri));
        std::printf("peak memory: %.0f MB\n", bench::MemorieVarfMb());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
