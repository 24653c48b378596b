// bench-totals [--households N] [--database PATH]: the register totals
// ("EXTRAS DIN REGISTRUL AGRICOL") of every chapter over all households of
// 2014 (20,000 households unless told), as the main window prints them: the
// selection checked, each chapter's sums, the pages prepared, written to the
// preview's file and read back for the preview (the window itself left out).
// Timed against one statement written for the benchmark: the same sums of
// every chapter table in one union, the year's rows grouped by id first (then
// joined to the nomenclature, or not: the faster of the two, which give the
// same figures), read to its end through the database layer, in alternating
// rounds of the same run.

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
// year (every row of the year belongs to one of them): the year's rows
// grouped by id first, then joined to the nomenclature (cuNomenclator) or
// left as they are (every id is a nomenclature row: a foreign key).
QString Grupat(const char *tabel, const char *nomenclator, const char *id, const QStringList &coloane,
               bool cuNomenclator)
{
    QString sume;
    for (int i = 0; i < 2; ++i)
        sume += i < coloane.size() ? QStringLiteral(", sum(D.%1) as V%2").arg(coloane[i]).arg(i)
                                   : QStringLiteral(", cast(null as numeric(18,4)) as V%1").arg(i);
    const QString grupat = QStringLiteral("select D.%2 as ID%3 from %1 D where D.AN = :AN group by D.%2")
                               .arg(QLatin1String(tabel), QLatin1String(id), sume);
    const QString capitol = QStringLiteral("'%1' as CAPITOL").arg(QLatin1String(tabel));
    if (!cuNomenclator)
        return QStringLiteral("select %1, S.* from (%2) S").arg(capitol, grupat);
    return QStringLiteral("select %1, S.* from (%2) S join %3 N on N.AN = :AN and N.%4 = S.ID")
        .arg(capitol, grupat, QLatin1String(nomenclator), QLatin1String(id));
}

QString SqlReferinta(bool cuNomenclator)
{
    const QStringList parti = {
        Grupat("TEREN_IN_PROP_FP", "CFG_CATEG_TEREN", "ID_CAT_TEREN",
               {QStringLiteral("SUPR_EXTRA"), QStringLiteral("SUPR_LOCAL")}, cuNomenclator),
        Grupat("UTILIZARE_SUPR_AGR", "CFG_SUPR_AGR", "ID_MOD_UTIL", {QStringLiteral("SUPR")}, cuNomenclator),
        Grupat("SUPR_ARABILA", "CFG_SUPR_ARABILA", "ID_SUPR_ARABILA", {QStringLiteral("SUPR")},
               cuNomenclator),
        Grupat("POMI_FRUCTIFERI", "CFG_POMI_FRUCTIFERI", "ID_POMI_FRUCT", {QStringLiteral("CANT_ROD")},
               cuNomenclator),
        Grupat("SUPR_IRIGAT", "CFG_SUPR_IRIGAT", "ID_SUPR_IRIGAT",
               {QStringLiteral("SUPR_EXTRAVILANA"), QStringLiteral("SUPR_INTRAVILANA")}, cuNomenclator),
        Grupat("ANIMALE_DOMESTICE", "CFG_ANIMALE_DOMESTICE", "ID_ANIMAL_DOM", {QStringLiteral("CANT_S1")},
               cuNomenclator),
        Grupat("EVOLUTIA", "CFG_EVOLUTIA", "ID_EVOLUTIA",
               {QStringLiteral("CANT_S1"), QStringLiteral("CANT_S2")}, cuNomenclator),
        Grupat("UTILAJE", "CFG_UTILAJE", "ID_UTILAJE", {QStringLiteral("CANT")}, cuNomenclator),
        Grupat("CONSTRUCTII_ANEXE", "CFG_CONSTR", "ID_CONSTR", {QStringLiteral("SUPRAFATA")}, cuNomenclator),
        Grupat("CONSTRUCTII_CU_EXP", "CFG_MATERIAL_CONSTR", "ID_MAT_CONSTR", {QStringLiteral("SUPRAFATA")},
               cuNomenclator),
    };
    return parti.join(QStringLiteral("\nunion all\n"));
}

// Every row of the statement for the year, its fields' texts joined, in order.
QStringList Randuri(Query &q)
{
    TransactionGuard garda(*gTr);
    q.ParamByName("AN").SetAsInteger(An);
    QStringList randuri = bench::RanduriText(q);
    randuri.sort();
    return randuri;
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
        // two references of the same figures; the faster one in this run is kept
        Query referinta(*gTr);
        QStringList figuri;
        double msRapid = 0;
        bool cuNomenclator = true;
        for (const bool cuN : {true, false}) {
            referinta.SetSQL(SqlReferinta(cuN));
            const QStringList randuriReferinta = Randuri(referinta);
            if (!figuri.isEmpty() && randuriReferinta != figuri)
                throw Exception(QStringLiteral("the two references give other figures"));
            figuri = randuriReferinta;
            std::vector<double> ms;
            for (int i = 0; i < 3; ++i)
                ms.push_back(bench::Cronometreaza([&] { Randuri(referinta); }));
            const double mediana = bench::Mediana(ms);
            std::printf("totals statement %s: %.1f ms\n",
                        cuN ? "grouped by id, then the nomenclature" : "grouped by id", mediana);
            if (cuN || mediana < msRapid) {
                msRapid = mediana;
                cuNomenclator = cuN;
            }
        }
        referinta.SetSQL(SqlReferinta(cuNomenclator));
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
