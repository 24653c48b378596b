// bench-centralisations: the chapter III centralisation (TFR_CentGenCap03) of
// the households of one year, printed by its module (the layout's variables,
// the query through the report's dataset, the pages prepared and written to a
// PDF), against the fastest of two grouped statements written for the
// benchmark (the same sums by nomenclature row and person type, checked equal
// to the program's figures) read to its end through the database layer, in
// alternating rounds of the same run; the ratio of the medians is printed.
// "--pdf DIR" also writes every centralisation of the register to DIR, to be
// looked at. The register is made in the run's temporary folder (20,000
// households of 2014 unless told, every chapter filled), or named by
// "--database PATH" (BenchComun's RegistrulRularii): a register that exists
// there (a town hall's copy) is only read: the run works on a copy, brought
// to the current schema, which gets the chapters it misses; one on a server
// is refused; one that does not exist is made there and kept, to be given
// again.

#include "devsupport/BenchComun.h"
#include "devsupport/GeneratorCapitole.h"
#include "platform/core/Exceptions.h"
#include "platform/database/Database.h"
#include "platform/database/Query.h"
#include "platform/reporting/Render.h"
#include "platform/reporting/Report.h"
#include "register/DM.h"
#include "reports/FR_Centralizari.h"

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace glebar;

namespace {

constexpr int An = 2014;
constexpr int Runde = 7;

QString gPdf; // where the preview handler writes the pages

// Chapter III's sums as a database engineer would write them, two ways; the
// faster one in this run is the reference. Both add up the year's rows first
// (by nomenclature id, or by id and person type and then by id) and only then
// join the few nomenclature rows; a sum over no rows is NULL.
struct Referinta
{
    const char *Nume;
    QString Sql;
};
const Referinta Referinte[] = {
    {"grouped by id",
     QStringLiteral(
         "select N.COD_RAND, N.DENUMIRE, N.FORMULA, S.T / 10000, S.L / 10000, S.DS / 10000, "
         "S.PJ / 10000 from CFG_SUPR_AGR N left join (select D.ID_MOD_UTIL as ID, sum(D.SUPR) as T, "
         "sum(case when DI.TIP = 1 then D.SUPR end) as L, sum(case when DI.TIP = 2 then D.SUPR end) "
         "as DS, sum(case when DI.TIP = 3 then D.SUPR end) as PJ from UTILIZARE_SUPR_AGR D join "
         "DATE_DE_IDENTIFICARE DI on DI.AN = D.AN and DI.ID_R = D.ID_R where D.AN = :AN group by "
         "D.ID_MOD_UTIL) S on S.ID = N.ID_MOD_UTIL where N.AN = :AN "
         "order by N.COD_RAND_INT, N.COD_RAND")},
    {"grouped by id and type",
     QStringLiteral(
         "select N.COD_RAND, N.DENUMIRE, N.FORMULA, S.T / 10000, S.L / 10000, S.DS / 10000, "
         "S.PJ / 10000 from CFG_SUPR_AGR N left join (select G.ID, sum(G.S) as T, sum(case when "
         "G.TIP = 1 then G.S end) as L, sum(case when G.TIP = 2 then G.S end) as DS, sum(case when "
         "G.TIP = 3 then G.S end) as PJ from (select D.ID_MOD_UTIL as ID, DI.TIP, sum(D.SUPR) as S "
         "from UTILIZARE_SUPR_AGR D join DATE_DE_IDENTIFICARE DI on DI.AN = D.AN and DI.ID_R = "
         "D.ID_R where D.AN = :AN group by D.ID_MOD_UTIL, DI.TIP) G group by G.ID) S on S.ID = "
         "N.ID_MOD_UTIL where N.AN = :AN order by N.COD_RAND_INT, N.COD_RAND")},
};

// Every row of the statement for the year, its fields' texts joined.
QStringList Randuri(Query &q)
{
    TransactionGuard garda(*gTr);
    q.ParamByName("AN").SetAsInteger(An);
    QStringList randuri = bench::RanduriText(q);
    return randuri;
}

// Every centralisation of the register into dosar, one PDF per layout.
void ScrieToate(const QString &dosar)
{
    const auto scrie = [&](const QString &nume, const std::function<void()> &tiparire) {
        gPdf = QDir(dosar).filePath(nume + QStringLiteral(".pdf"));
        tiparire();
        std::printf("%s\n", qPrintable(gPdf));
    };
    const auto modul = [&](auto &&m) { scrie(m.NumeLayout(), [&] { m.Tipareste(); }); };
    modul(TFR_CentGenCap02());
    modul(TFR_CentGenCap03());
    modul(TFR_CentGenCap04());
    modul(TFR_CentGenCap05());
    modul(TFR_CentGenCap07());
    modul(TFR_CentGenCap08());
    modul(TFR_CentGenCap09());
    modul(TFR_CentGenCap10());
    int idLocalitate = 0;
    {
        TransactionGuard garda(*gTr);
        Query q(*gTr);
        q.SetSQL(QStringLiteral("select first 1 ID_LOCALITATE from DATE_DE_IDENTIFICARE where AN = :AN and "
                                "TIP = 1 group by ID_LOCALITATE order by count(*) desc"));
        q.ParamByName("AN").SetAsInteger(An);
        q.Open();
        idLocalitate = q.Eof() ? 0 : q.Fields(0).AsInteger();
    }
    TFR_CentPozCap11 pozitii;
    scrie(pozitii.NumeLayout(), [&] { pozitii.Tipareste(1, idLocalitate); });
}

} // namespace

int main(int argc, char **argv)
{
    bench::FaraEcranImplicit();
    QApplication app(argc, argv);
    QStringList argumente = app.arguments().mid(1);
    QString dosarPdf;
    if (const qsizetype i = argumente.indexOf(QStringLiteral("--pdf")); i >= 0 && i + 1 < argumente.size()) {
        dosarPdf = argumente.at(i + 1);
        argumente.remove(i, 2);
    }
    bench::OptiuniBaza optiuni;
    optiuni.Gospodarii = 20000;
    if (!bench::CitesteOptiuniBaza(
            argumente, "bench-centralisations [--database PATH] [--households N] [--pdf DIR]", optiuni))
        return 2;
    const auto temporar = bench::DosarDeLucru();
    if (!temporar)
        return 1;
    try {
        // the year's households with every chapter filled; a register given
        // gets the chapters it misses on the run's copy
        bool facut = false;
        const QString cale =
            bench::RegistrulRularii(optiuni, *temporar, QStringLiteral("bench-centralisations.fdb"),
                                    bench::AccesRegistru::Scrie, [&](const QString &nou) {
                                        Database db;
                                        bench::RegistruUnuiAn(db, nou, An, optiuni.Gospodarii);
                                        CompleteazaToateCapitolele(db, An);
                                        facut = true;
                                    });
        TDM dm;
        bench::DeschideRegistru(dm, cale, An);
        if (!facut)
            CompleteazaToateCapitolele(dm.Db, An);

        reporting::SetPreviewHandler([](const reporting::PreparedPages &pagini, const QString &titlu) {
            reporting::ExportPdf(pagini, gPdf, titlu);
        });
        if (!dosarPdf.isEmpty()) {
            QDir().mkpath(dosarPdf);
            ScrieToate(dosarPdf);
        }

        gPdf = temporar->filePath(QStringLiteral("CentGen0709Cap03.pdf"));
        TFR_CentGenCap03 modul;
        modul.Tipareste(); // warms the page cache
        // the references give the program's figures; the faster one is kept
        Query propriu(*gTr);
        propriu.SetSQL(ModulCentralizare(3).Queryuri.front().Sql);
        const QStringList figuri = Randuri(propriu);
        if (figuri.isEmpty())
            throw Exception(QStringLiteral("the chapter III query returned no rows"));
        Query singur(*gTr);
        const Referinta *celMaiRapid = nullptr;
        double msRapid = 0;
        for (const Referinta &r : Referinte) {
            singur.SetSQL(r.Sql);
            if (Randuri(singur) != figuri)
                throw Exception(QStringLiteral("the reference \"%1\" gives other figures").arg(r.Nume));
            std::vector<double> ms;
            for (int i = 0; i < 3; ++i)
                ms.push_back(bench::Cronometreaza([&] { Randuri(singur); }));
            const double mediana = bench::Mediana(ms);
            std::printf("centralisation statement %s: %.1f ms\n", r.Nume, mediana);
            if (!celMaiRapid || mediana < msRapid) {
                celMaiRapid = &r;
                msRapid = mediana;
            }
        }
        singur.SetSQL(celMaiRapid->Sql);
        const auto query = [&] {
            TransactionGuard garda(*gTr);
            singur.ParamByName("AN").SetAsInteger(An);
            bench::CitesteTot(singur);
        };
        const auto raport = [&] { modul.Tipareste(); };
        const auto [r, q] = bench::MedianeAlternate(Runde, raport, query);
        std::printf("centralisation to pdf: %.1f ms\n", r);
        std::printf("centralisation reference: %s\n", celMaiRapid->Nume);
        std::printf("centralisation grouped statement: %.1f ms\n", q);
        std::printf("centralisation ratio: %.2f\n", q > 0 ? r / q : 0.0);
        reporting::SetPreviewHandler({});
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench-centralisations: %s\n", e.what());
        return 1;
    }
    return 0;
}
