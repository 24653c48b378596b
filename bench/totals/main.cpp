// bench-totals [--households N] [--database PATH]: the register totals
// ("EXTRAS DIN REGISTRUL AGRICOL") of every chapter over all households of
// 2014 (20,000 households unless told), as the main window prints them: the
// selection checked, each chapter's sums, the pages prepared, written to the
// preview's file and read back for the preview (the window itself left out).
// Timed against one statement written for the benchmark: the same sums of
// every chapter table grouped by nomenclature row in one union, read to its
// end through the database layer, in alternating rounds of the same run.

#include "devsupport/BenchComun.h"
#include "platform/core/Exceptions.h"
#include "platform/database/Query.h"
#include "register/DM.h"
#include "register/Intrebari.h"
#include "reports/RaportFilaGlebar2004.h"

#include <QApplication>
#include <QDialog>

#include <cstdio>
#include <vector>

using namespace glebar;

namespace {

constexpr int An = 2014;
constexpr int Runde = 5;

// One chapter table's sums per nomenclature row, over the households of the
// year: the data joined to the nomenclature and grouped by the row.
QString Grupat(const char *tabel, const char *nomenclator, const char *id, const char *sume, int coloane)
{
    QString completare;
    for (int i = coloane; i < 2; ++i)
        completare += QStringLiteral(", cast(null as numeric(18,4))");
    return QStringLiteral("select %4 as CAPITOL, N.%3 as RAND, %5%6 from %1 D "
                          "join DATE_DE_IDENTIFICARE DI on DI.AN = D.AN and DI.ID_R = D.ID_R "
                          "join %2 N on N.AN = D.AN and N.%3 = D.%3 where D.AN = :AN group by N.%3")
        .arg(QLatin1String(tabel), QLatin1String(nomenclator), QLatin1String(id))
        .arg(QStringLiteral("'%1'").arg(QLatin1String(tabel)), QLatin1String(sume), completare);
}

QString SqlReferinta()
{
    const QStringList parti = {
        Grupat("TEREN_IN_PROP_FP", "CFG_CATEG_TEREN", "ID_CAT_TEREN", "sum(D.SUPR_EXTRA), sum(D.SUPR_LOCAL)",
               2),
        Grupat("UTILIZARE_SUPR_AGR", "CFG_SUPR_AGR", "ID_MOD_UTIL", "sum(D.SUPR)", 1),
        Grupat("SUPR_ARABILA", "CFG_SUPR_ARABILA", "ID_SUPR_ARABILA", "sum(D.SUPR)", 1),
        Grupat("POMI_FRUCTIFERI", "CFG_POMI_FRUCTIFERI", "ID_POMI_FRUCT", "sum(D.CANT_ROD)", 1),
        Grupat("SUPR_IRIGAT", "CFG_SUPR_IRIGAT", "ID_SUPR_IRIGAT",
               "sum(D.SUPR_EXTRAVILANA), sum(D.SUPR_INTRAVILANA)", 2),
        Grupat("ANIMALE_DOMESTICE", "CFG_ANIMALE_DOMESTICE", "ID_ANIMAL_DOM", "sum(D.CANT_S1)", 1),
        Grupat("EVOLUTIA", "CFG_EVOLUTIA", "ID_EVOLUTIA", "sum(D.CANT_S1), sum(D.CANT_S2)", 2),
        Grupat("UTILAJE", "CFG_UTILAJE", "ID_UTILAJE", "sum(D.CANT)", 1),
        Grupat("CONSTRUCTII_ANEXE", "CFG_CONSTR", "ID_CONSTR", "sum(D.SUPRAFATA)", 1),
        Grupat("CONSTRUCTII_CU_EXP", "CFG_MATERIAL_CONSTR", "ID_MAT_CONSTR", "sum(D.SUPRAFATA)", 1),
    };
    return parti.join(QStringLiteral("\nunion all\n"));
}

} // namespace

int main(int argc, char **argv)
{
    bench::FaraEcranImplicit();
    QApplication app(argc, argv);
    bench::OptiuniBaza optiuni;
    optiuni.Gospodarii = 20000;
    if (!bench::CitesteOptiuniBaza(app.arguments().mid(1), "bench-totals [--database PATH] [--households N]",
                                   optiuni))
        return 2;
    const auto temporar = bench::DosarDeLucru();
    if (!temporar)
        return 1;
    try {
        TDM dm;
        bench::DeschideRegistru(dm, optiuni, *temporar, QStringLiteral("bench-totals.fdb"), An);

        // the preview is read from its file and closed at once
        TIntrebariScriptate prompt;
        int previzualizari = 0;
        prompt.Modal = [&](QDialog &) {
            ++previzualizari;
            return int(QDialog::Accepted);
        };
        TIntrebariInlocuite inlocuite(prompt);

        const QString selectie =
            QStringLiteral("select distinct(DI.ID_R) from DATE_DE_IDENTIFICARE DI where (AN = %1)").arg(An);
        const auto raport = [&] {
            TRaportFilaGlebar2004 totaluri;
            totaluri.Tipareste(selectie, TRaportFilaGlebar2004::ToateCapitolele);
        };
        Query referinta(*gTr);
        referinta.SetSQL(SqlReferinta());
        int randuri = 0;
        const auto query = [&] {
            TransactionGuard garda(*gTr);
            referinta.ParamByName("AN").SetAsInteger(An);
            randuri = bench::CitesteTot(referinta);
        };
        raport(); // warms the page cache
        query();
        if (previzualizari != 1 || randuri == 0 || !prompt.Mesaje.isEmpty()) {
            std::fprintf(stderr, "the totals of %d were not shown (%s)\n", An,
                         qPrintable(prompt.Mesaje.join(u';')));
            return 1;
        }
        const auto [r, q] = bench::MedianeAlternate(Runde, raport, query);
        std::printf("totals rows: %d\n", randuri);
        std::printf("totals to preview: %.1f ms\n", r);
        std::printf("totals grouped statement: %.1f ms\n", q);
        std::printf("totals ratio: %.2f\n", q > 0 ? r / q : 0.0);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench-totals: %s\n", e.what());
        return 1;
    }
    return 0;
}
