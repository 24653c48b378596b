/*
 * Turns a TDefinitieCentralizare into one SQL text that sums a data table per nomenclature row of
 * the year :AN, and TFR_CentralizareCapitol sets that text on its queries when it prints. For
 * detail-only tables, CitesteCuTotaluri reads the exact sums into TRandCentralizare and has the
 * total rows computed. UmpleDatasetCentralizare then writes them, divided, to a memory dataset
 * whose fields follow CampuriCentralizare's order.
 */
#include "reports/CentralizareCapitol.h"

#include "platform/database/Query.h"
#include "register/CalculFormula.h"
#include "register/DM.h"
#include "reports/VaRogAsteptati.h"

namespace glebar {

std::vector<TColoanaCentralizare> ColoanePeTipuri(const QString &prefix, const QString &valoare)
{
    // Tip runs 0 to 3 in order: prefix "CANT" gives CANT_T over every household, then CANT_L,
    // CANT_DS and CANT_PJ over types 1 to 3.
    return {{prefix + QStringLiteral("_T"), valoare, 0},
            {prefix + QStringLiteral("_L"), valoare, 1},
            {prefix + QStringLiteral("_DS"), valoare, 2},
            {prefix + QStringLiteral("_PJ"), valoare, 3}};
}

QString SqlCentralizare(const TDefinitieCentralizare &d)
{
    // The data rows of the year are read once, added up per nomenclature row
    // (a person type's column adds only its households' values), and the sums
    // joined to the nomenclature: a row without data gets NULL sums.
    QString sume = QStringLiteral("select D.%1 as ID").arg(d.ColoanaId);
    for (const TColoanaCentralizare &c : d.Coloane) {
        // The case has no else, so rows of other types give NULL and sum skips them: SUPR_L
        // becomes sum(case when DI.TIP = 1 then D.SUPR end). Without identification, Tip is
        // ignored.
        const QString valoare =
            d.CuIdentificare && c.Tip != 0
                ? QStringLiteral("case when DI.TIP = %1 then %2 end").arg(c.Tip).arg(c.Valoare)
                : c.Valoare;
        sume += QStringLiteral(", sum(%1) as %2").arg(valoare, c.Nume);
    }
    sume += QStringLiteral(" from %1 D").arg(d.TabelDate);
    // DI.TIP comes from this join, and a data row with no household record of its year drops out
    // of every column, the total included.
    if (d.CuIdentificare)
        sume += QStringLiteral(" join DATE_DE_IDENTIFICARE DI on DI.ID_R = D.ID_R and DI.AN = D.AN");
    sume += QStringLiteral(" where D.AN = :AN group by D.%1").arg(d.ColoanaId);

    QString sql = QStringLiteral("select N.COD_RAND, N.DENUMIRE");
    if (d.CuFormula)
        sql += QStringLiteral(", N.FORMULA");
    for (const TColoanaCentralizare &c : d.Coloane) {
        sql += QStringLiteral(",\n  S.") + c.Nume;
        // added up exactly first, divided once
        if (d.Impartitor != 1)
            sql += QStringLiteral(" / %1").arg(d.Impartitor);
        sql += QStringLiteral(" as ") + c.Nume;
    }
    sql += QStringLiteral("\nfrom %1 N\nleft join (%2) S on S.ID = N.%3\nwhere N.AN = :AN")
               .arg(d.Nomenclator, sume, d.ColoanaId);
    if (!d.FiltruNomenclator.isEmpty())
        sql += QStringLiteral(" and ") + d.FiltruNomenclator;
    // COD_RAND_INT sorts the codes as numbers, and COD_RAND orders rows that share the same
    // number.
    sql += QStringLiteral("\norder by N.COD_RAND_INT, N.COD_RAND");
    return sql;
}

void TRandCentralizare::AnuleazaValori()
{
    for (std::optional<Currency> &s : Sume)
        s.reset();
}

void TRandCentralizare::Aduna(const TRandCentralizare &alt)
{
    // Columns pair by position up to the shorter list. An empty term changes nothing and an empty
    // sum counts as 0, so {empty, 5} plus {3, empty} gives {3, 5}.
    for (std::size_t i = 0; i < Sume.size() && i < alt.Sume.size(); ++i)
        if (alt.Sume[i])
            Sume[i] = Sume[i].value_or(0) + *alt.Sume[i];
}

void TRandCentralizare::Scade(const TRandCentralizare &alt)
{
    // Columns pair as in Aduna, so an empty sum minus 3 gives -3.
    for (std::size_t i = 0; i < Sume.size() && i < alt.Sume.size(); ++i)
        if (alt.Sume[i])
            Sume[i] = Sume[i].value_or(0) - *alt.Sume[i];
}

std::vector<TRandCentralizare> CitesteCuTotaluri(Query &q, const TDefinitieCentralizare &d)
{
    std::vector<TRandCentralizare> randuri;
    // Reads from the cursor's current row to the end; FORMULA is in the query's result only when
    // the definition has CuFormula.
    for (; !q.Eof(); q.Next()) {
        TRandCentralizare r;
        r.CodRand = q.FieldByName("COD_RAND").AsStringOrEmpty();
        r.Denumire = q.FieldByName("DENUMIRE").AsStringOrEmpty();
        r.Formula = q.FieldByName("FORMULA").AsStringOrEmpty();
        for (const TColoanaCentralizare &c : d.Coloane) {
            const Field &f = q.FieldByName(c.Nume);
            // A NULL sum means no household has data, and it stays empty rather than 0; the
            // entries follow the definition's columns in order.
            r.Sume.push_back(f.IsNull() ? std::nullopt : std::optional<Currency>(f.AsCurrency()));
        }
        randuri.push_back(std::move(r));
    }
    RecalculeazaToateLiniile(randuri);
    return randuri;
}

QStringList CampuriCentralizare(const TDefinitieCentralizare &d)
{
    // Follows the order in which UmpleDatasetCentralizare appends values: the three texts, then
    // one field per column.
    QStringList campuri{QStringLiteral("COD_RAND"), QStringLiteral("DENUMIRE"), QStringLiteral("FORMULA")};
    for (const TColoanaCentralizare &c : d.Coloane)
        campuri << c.Nume;
    return campuri;
}

void UmpleDatasetCentralizare(reporting::MemoryDataset &dataset, const TDefinitieCentralizare &d,
                              const std::vector<TRandCentralizare> &randuri)
{
    // The dataset is emptied first, so a refill replaces the rows of an earlier print instead of
    // adding to them.
    dataset.Close();
    dataset.ClearRows();
    for (const TRandCentralizare &r : randuri) {
        std::vector<reporting::Value> valori{reporting::Value::Text(r.CodRand),
                                             reporting::Value::Text(r.Denumire),
                                             reporting::Value::Text(r.Formula)};
        // divided as the server divides an exact sum: the fraction cut
        for (const std::optional<Currency> &s : r.Sume)
            valori.push_back(s ? reporting::Value::Amount(*s / d.Impartitor) : reporting::Value());
        dataset.AppendRow(std::move(valori));
    }
}

TFR_CentralizareCapitol::TFR_CentralizareCapitol(TModulCentralizare modul, QObject *owner)
    : TModulRaport(modul.Layout, TVariabilaLocalitate::Denumire, owner), modul_(std::move(modul))
{
    for (const TModulCentralizare::TQuery &q : modul_.Queryuri)
        AdaugaQuery(q.Nume, q.Dataset);
}

void TFR_CentralizareCapitol::Tipareste()
{
    // the sums of the whole register take a while: the wait form is up
    // meanwhile and "Stop" leaves the preview out
    auto pasi = std::make_unique<TPasiRaport>(QStringLiteral("Se aduna datele registrului..."), 1);
    TiparesteRaport(
        {},
        [this] {
            // Runs before the report reads: each query gets its SQL, then :AN is bound to the
            // working year.
            for (const TModulCentralizare::TQuery &sql : modul_.Queryuri) {
                Query &q = QueryDupaNume(sql.Nume);
                q.SetSQL(sql.Sql);
                q.ParamByName("AN").SetAsInteger(DM->AnulDeLucru);
            }
        },
        [&pasi] {
            // Pas's answer decides whether the report goes on, and the one-step form is released
            // here either way.
            const bool continua = pasi->Pas(QString());
            pasi.reset();
            return continua;
        });
}

} // namespace glebar
