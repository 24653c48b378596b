/*
 * Builds the SQL text shared by the per-household lists, and the helpers that order and format
 * their rows. The identification query joins fixed columns, an optional JUDET column and the
 * head-of-household subquery, then appends any extra condition with "and". The parcel query adds
 * its condition before a fixed "order by". CitesteInOrdineaNumelor copies a query's rows into a
 * memory dataset and sorts them in the program with TOrdineNume. The name-cleaning and address
 * helpers only work on text.
 */
#include "reports/ListeRegistru.h"

#include "platform/database/Query.h"
#include "platform/reporting/Dataset.h"
#include "platform/reportingdb/QueryDataset.h"
#include "register/CapGospodarie.h"
#include "register/list/ListaPozitii.h"
#include "reports/VaRogAsteptati.h"

#include <QRegularExpression>

#include <algorithm>
#include <utility>
#include <vector>

namespace glebar {

QString SqlIdentificareGospodarie(const QString &conditieTip, bool cuJudet)
{
    // With cuJudet the only change is DI.JUDET placed just before the subquery, so CAP_GOSPODARIE
    // stays the last column in both variants.
    QString sql =
        QStringLiteral(
            "select DI.AN, DI.POZ_NR, DI.VOL, DI.TIP, CL.DENUMIRE, "
            "udf_adresa_posta(DI.JUDET, CL.DENUMIRE, '', DI.ADR_STR, DI.ADR_NR, DI.ADR_BL, DI.ADR_ET, "
            "DI.ADR_AP, "
            "'') as ADRESA, "
            "DI.SIRUTA, DI.DEN_UNIT, DI.DEN_SUBUNIT, DI.COD_SIRUES, DI.COD_FISCAL, "
            "udf_adresa_posta(DI.DS_JUDET, DI.DS_LOCALITATE, '', DI.DS_STR, DI.DS_NR, DI.DS_BL, DI.DS_ET, "
            "DI.DS_AP, '') as DS_ADRESA, "
            "DI.DS_SIRUTA, DI.DS_SC, DI.DS_AP, DI.LOCALITATE, DI.SEDIU_LOC, DI.REPR_LEGAL, ") +
        (cuJudet ? QStringLiteral("DI.JUDET, (") : QStringLiteral("(")) +
        SqlCapGospodarie(QStringLiteral("DI.AN"), QStringLiteral("DI.ID_R")) +
        QStringLiteral(") as CAP_GOSPODARIE "
                       "from DATE_DE_IDENTIFICARE DI, CFG_LOCALITATI CL "
                       "where (DI.AN = :AN) and (DI.ID_R = :ID_R) and (DI.ID_LOCALITATE = CL.ID_LOCALITATE)");
    // The condition is appended as is after the where clause, so it must be a complete boolean
    // expression. Keeping it in parentheses, e.g. "(DI.TIP in (1,2))", stops an "or" inside it
    // from binding against the join condition.
    if (!conditieTip.isEmpty())
        sql += QStringLiteral(" and ") + conditieTip;
    return sql;
}

QString SqlParceleGospodarie(const QString &conditie)
{
    QString sql = QStringLiteral(
        "select CL.DENUMIRE as LOCALITATE, L.DENUMIRE as LOCUL, SP.SUPR_EV, SP.SUPR_IV, P.TOP, P.CF, "
        "CCT.COD_RAND, CCT.DENUMIRE, P.NR_BF, AP.MENTIUNI "
        "from ASOCIERE_PARCELA AP "
        "join PARCELE P on (P.ID_PARCELA = AP.ID_PARCELA) and (P.AN = AP.AN) "
        "join SUPR_PARCELA SP on (SP.AN = AP.AN) and (SP.ID_R = AP.ID_R) and (SP.ID_PARCELA = AP.ID_PARCELA) "
        "left join CFG_LOCALITATI CL on (CL.ID_LOCALITATE = P.ID_LOCALITATE) "
        "left join CFG_CATEG_TEREN CCT on (CCT.AN = AP.AN) and (CCT.ID_CAT_TEREN = SP.ID_CAT_TEREN) "
        "left join LOCURI L on (L.ID_LOC = P.ID_LOC) "
        "where (AP.AN = :AN) and (AP.ID_R = :ID_R)");
    // The condition must go in before the order by, which is added last, so that it stays inside
    // the where clause.
    if (!conditie.isEmpty())
        sql += QStringLiteral(" and ") + conditie;
    // Rows come ordered by parcel, then by the category's integer row code, so the surfaces of one
    // parcel stay together.
    return sql + QStringLiteral(" order by SP.ID_PARCELA, CCT.COD_RAND_INT");
}

QString SqlNumeListat()
{
    return SqlNumeGospodarie(QStringLiteral("C.NUME")) + QStringLiteral(" as NUME");
}

// the main list's collator, without regard to case
TOrdineNume::TOrdineNume() : collator_(CollatorRomanesc())
{
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
}

// Both names are trimmed, so a blank name counts as empty. Empty sorts after any non-empty name,
// and two empties are equivalent, which keeps the strict ordering std::stable_sort needs.
// Examples: ("", "Pop") gives false, ("Pop", "") gives true, ("", "") gives false.
bool TOrdineNume::operator()(const QString &a, const QString &b) const
{
    const QString x = a.trimmed();
    const QString y = b.trimmed();
    if (x.isEmpty() || y.isEmpty())
        return !x.isEmpty() && y.isEmpty();
    return collator_.compare(x, y) < 0;
}

void CitesteInOrdineaNumelor(Query &q, reporting::MemoryDataset &ds, const QString &cheie)
{
    // The dataset is emptied first, so rows from an earlier read are not kept.
    ds.Close();
    ds.ClearRows();
    const reporting::QueryDataset campuri(QStringLiteral("Q"), q);
    // Each row is built in the order of the dataset's own field names, which is the positional
    // order AppendRow takes.
    const QStringList nume = ds.FieldNames();
    std::vector<std::pair<QString, std::vector<reporting::Value>>> randuri;
    for (q.Open(); !q.Eof(); q.Next()) {
        ContinuaSubPasi();
        std::vector<reporting::Value> rand;
        rand.reserve(std::size_t(nume.size()));
        for (const QString &camp : nume)
            rand.push_back(campuri.FieldValue(camp));
        // The sort key is kept beside the row as text, so the sort never has to look inside the
        // values.
        randuri.emplace_back(q.FieldByName(cheie).AsStringOrEmpty(), std::move(rand));
    }
    q.Close();
    // the server cannot sort Romanian; a second or two for a whole register
    CalculeazaSubPasi([&randuri] {
        const TOrdineNume ordine;
        // Only the keys are compared. stable_sort keeps the query's order among equal names.
        std::stable_sort(randuri.begin(), randuri.end(),
                         [&ordine](const auto &a, const auto &b) { return ordine(a.first, b.first); });
    });
    // The rows are moved, not copied, into the dataset; randuri is left holding emptied vectors.
    for (auto &r : randuri)
        ds.AppendRow(std::move(r.second));
}

QString DenumireFaraFormula(const QString &denumire)
{
    // " (02+08+13+26)", " (16+...+20)": row codes joined by "+" or "-"
    static const QRegularExpression formula(QStringLiteral("\\s*\\([0-9 .]*[+-][0-9 .+-]*\\)\\s*$"));
    // QString::remove changes the string in place, hence the copy of the const argument.
    QString d = denumire;
    return d.remove(formula);
}

QString AdresaLinie(const QString &localitate, const QString &strada, const QString &numar)
{
    // The locality is always written, even when empty; for example ("Sat", "", "5") gives "Loc.
    // Sat, nr. 5".
    QString adresa = QStringLiteral("Loc. ") + localitate;
    if (!strada.isEmpty())
        adresa += QStringLiteral(", str. ") + strada;
    if (!numar.isEmpty())
        adresa += QStringLiteral(", nr. ") + numar;
    return adresa;
}

} // namespace glebar
