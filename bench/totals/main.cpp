// bench-totals [--households N] [--database PATH]: the register totals
// ("EXTRAS DIN REGISTRUL AGRICOL") of every chapter over all households of
// 2014 (20,000 households unless told), as the main window prints them: the
// selection checked, each chapter's sums, the pages prepared, written to the
// preview's file and read back for the preview (the window itself left out).
// Timed against one statement written for the benchmark: the same sums of
// every chapter table in one union, the year's rows grouped by id first (then
// joined to the nomenclature, or not: the faster of the two, each refused
// unless it gives the figures the program prints, row by row), read to its
// end through the database layer, in alternating rounds of the same run.
// "--database PATH" names a register to use, only read (a copy is worked on;
// one on a server is read as it stands), or to make there and keep when it
// does not exist (BenchComun's RegistrulRularii).

#include "devsupport/BenchComun.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/database/Query.h"
#include "register/DM.h"
#include "register/Intrebari.h"
#include "reports/RaportFilaGlebar2004.h"

#include <QApplication>
#include <QDialog>
#include <QHash>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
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

// The chapter tables of the reference, each with the sums it adds up (one or
// two columns) and how the printed figures are made of them.
enum class TFel {
    TotalSiParti, // total, second, first: whole square metres
    Unu,          // the first: whole square metres, or a count
    Doua,         // first and second, each a count
    Exact,        // the first as it is summed (a surface scaled by 10,000)
};
struct TParte
{
    const char *Tabel, *Nomenclator, *Id;
    QStringList Coloane;
    TFel Fel;
    // a nomenclature row's label as the totals print it: its columns, joined
    const char *Eticheta, *Separator;
};
const std::vector<TParte> &Parti()
{
    using S = QStringList;
    // clang-format off
    static const std::vector<TParte> parti = {
        {"TEREN_IN_PROP_FP", "CFG_CATEG_TEREN", "ID_CAT_TEREN", S{"SUPR_EXTRA", "SUPR_LOCAL"},
         TFel::TotalSiParti, "COD_RAND, DENUMIRE", " "},
        {"UTILIZARE_SUPR_AGR", "CFG_SUPR_AGR", "ID_MOD_UTIL", S{"SUPR"}, TFel::Unu, "COD_RAND, DENUMIRE", " "},
        {"SUPR_ARABILA", "CFG_SUPR_ARABILA", "ID_SUPR_ARABILA", S{"SUPR"}, TFel::Unu, "COD_RAND, DENUMIRE", " "},
        {"POMI_FRUCTIFERI", "CFG_POMI_FRUCTIFERI", "ID_POMI_FRUCT", S{"CANT_ROD"}, TFel::Unu,
         "COD_RAND, DENUMIRE", " "},
        {"SUPR_IRIGAT", "CFG_SUPR_IRIGAT", "ID_SUPR_IRIGAT", S{"SUPR_EXTRAVILANA", "SUPR_INTRAVILANA"},
         TFel::TotalSiParti, "COD_RAND, DENUMIRE", " "},
        {"ANIMALE_DOMESTICE", "CFG_ANIMALE_DOMESTICE", "ID_ANIMAL_DOM", S{"CANT_S1"}, TFel::Unu,
         "COD_RAND, DENUMIRE", " "},
        {"EVOLUTIA", "CFG_EVOLUTIA", "ID_EVOLUTIA", S{"CANT_S1", "CANT_S2"}, TFel::Doua, "COD_RAND, DENUMIRE", " "},
        {"UTILAJE", "CFG_UTILAJE", "ID_UTILAJE", S{"CANT"}, TFel::Unu, "COD_RAND, DENUMIRE", " "},
        {"CONSTRUCTII_ANEXE", "CFG_CONSTR", "ID_CONSTR", S{"SUPRAFATA"}, TFel::Exact, "DENUMIRE", ""},
        {"CONSTRUCTII_CU_EXP", "CFG_MATERIAL_CONSTR", "ID_MAT_CONSTR", S{"SUPRAFATA"}, TFel::Exact,
         "COD_MAT_CONSTR, DEN_MAT_CONSTR", " = "},
    };
    // clang-format on
    return parti;
}

QString SqlReferinta(bool cuNomenclator)
{
    QStringList parti;
    for (const TParte &p : Parti())
        parti << Grupat(p.Tabel, p.Nomenclator, p.Id, p.Coloane, cuNomenclator);
    return parti.join(QStringLiteral("\nunion all\n"));
}

// A figure: the table, the nomenclature row's label and the printed sums.
QString Figura(const QString &tabel, const QString &eticheta, const std::vector<std::int64_t> &sume)
{
    QStringList campuri{tabel, eticheta};
    for (const std::int64_t v : sume)
        campuri << QString::number(v);
    return campuri.join(u'|');
}

// The program's figures: each chapter built alone, its band rows' exact sums
// with the labels they print, sorted.
QStringList FigurileProgramului(const QString &selectie)
{
    TransactionGuard garda(*gTr);
    QStringList figuri;
    // in the order of the parts, the buildings last (their two tables)
    const int capitole[] = {TRaportFilaGlebar2004::CapTerenuri,   TRaportFilaGlebar2004::CapUtilizare,
                            TRaportFilaGlebar2004::CapArabil,     TRaportFilaGlebar2004::CapPomi,
                            TRaportFilaGlebar2004::CapIrigat,     TRaportFilaGlebar2004::CapAnimale,
                            TRaportFilaGlebar2004::CapEvolutie,   TRaportFilaGlebar2004::CapUtilaje,
                            TRaportFilaGlebar2004::CapConstructii};
    for (std::size_t k = 0; k < std::size(capitole); ++k) {
        TRaportFilaGlebar2004 totaluri;
        totaluri.Construieste(selectie, capitole[k]);
        for (const TRaportFilaGlebar2004::TObiectBanda &o : totaluri.Obiecte()) {
            if (o.Sume.empty()) // a heading
                continue;
            if (capitole[k] != TRaportFilaGlebar2004::CapConstructii)
                figuri << Figura(QLatin1String(Parti()[k].Tabel), o.Texte.value(1) + u' ' + o.Texte.value(0),
                                 o.Sume);
            else if (o.Texte.size() == 8) // a dwelling house by its material
                figuri << Figura(QStringLiteral("CONSTRUCTII_CU_EXP"), o.Texte.value(5), o.Sume);
            else
                figuri << Figura(QStringLiteral("CONSTRUCTII_ANEXE"), o.Texte.value(0), o.Sume);
        }
    }
    figuri.sort();
    return figuri;
}

// The reference's rows made into the program's figures: each id's label read
// from its nomenclature, the sums as the totals print them, sorted.
QStringList FigurileReferintei(Query &referinta)
{
    TransactionGuard garda(*gTr);
    std::map<QString, std::pair<const TParte *, QHash<int, QString>>> etichete;
    for (const TParte &p : Parti()) {
        auto &[parte, randuri] = etichete[QLatin1String(p.Tabel)];
        parte = &p;
        Query q(*gTr);
        q.SetSQL(QStringLiteral("select %1, %2 from %3 where AN = :AN")
                     .arg(QLatin1String(p.Id), QLatin1String(p.Eticheta), QLatin1String(p.Nomenclator)));
        q.ParamByName("AN").SetAsInteger(An);
        for (q.Open(); !q.Eof(); q.Next()) {
            QStringList texte;
            for (int i = 1; i < q.FieldCount(); ++i)
                texte << q.Fields(i).AsStringOrEmpty();
            randuri.insert(q.Fields(0).AsInteger(), texte.join(QLatin1String(p.Separator)));
        }
    }
    QStringList figuri;
    referinta.ParamByName("AN").SetAsInteger(An);
    for (referinta.Open(); !referinta.Eof(); referinta.Next()) {
        const QString tabel = referinta.FieldByName("CAPITOL").AsString().trimmed();
        const auto gasit = etichete.find(tabel);
        if (gasit == etichete.end())
            throw Exception(QStringLiteral("the reference names no chapter table: ") + tabel);
        const auto &[parte, randuri] = gasit->second;
        const auto suma = [&](const char *coloana) -> std::int64_t {
            const Field &f = referinta.FieldByName(coloana);
            return f.IsNull() ? 0 : f.AsCurrency();
        };
        const std::int64_t v0 = suma("V0"), v1 = suma("V1");
        std::vector<std::int64_t> sume;
        switch (parte->Fel) {
        case TFel::TotalSiParti:
            sume = {(v0 + v1) / CurrencyScale, v1 / CurrencyScale, v0 / CurrencyScale};
            break;
        case TFel::Unu:
            sume = {v0 / CurrencyScale};
            break;
        case TFel::Doua:
            sume = {v0 / CurrencyScale, v1 / CurrencyScale};
            break;
        case TFel::Exact:
            sume = {v0};
            break;
        }
        figuri << Figura(tabel, randuri.value(referinta.FieldByName("ID").AsInteger()), sume);
    }
    referinta.Close();
    figuri.sort();
    return figuri;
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
        bench::DeschideRegistru(dm,
                                bench::RegistrulRularii(optiuni, *temporar,
                                                        QStringLiteral("bench-totals.fdb"),
                                                        bench::AccesRegistru::Citeste),
                                An);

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
        // two references, each giving the program's figures; the faster one
        // in this run is kept
        const QStringList figuri = FigurileProgramului(selectie);
        if (figuri.isEmpty())
            throw Exception(QStringLiteral("the program's totals hold no figure"));
        Query referinta(*gTr);
        double msRapid = 0;
        bool cuNomenclator = true;
        for (const bool cuN : {true, false}) {
            referinta.SetSQL(SqlReferinta(cuN));
            const QStringList figuriReferinta = FigurileReferintei(referinta);
            if (figuriReferinta != figuri) {
                for (qsizetype i = 0; i < std::max(figuri.size(), figuriReferinta.size()); ++i)
                    if (figuri.value(i) != figuriReferinta.value(i)) {
                        std::fprintf(stderr, "program: %s\nreference: %s\n", qPrintable(figuri.value(i)),
                                     qPrintable(figuriReferinta.value(i)));
                        break;
                    }
                throw Exception(QStringLiteral("the reference \"%1\" gives other figures than the program")
                                    .arg(cuN ? QStringLiteral("grouped by id, then the nomenclature")
                                             : QStringLiteral("grouped by id")));
            }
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
