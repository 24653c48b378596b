/*
 * Reads, checks, writes and deletes the forests of one year and the households associated with
 * them, always inside a transaction the caller passes in. CitestePaduri builds a list of owned
 * forest rows, each holding its associations. PadureAfisata filters that list, and the text
 * routines turn each row into the five list columns. CitestePadure and SalveazaPadure work on a
 * single forest: an update is written only over the record version that CitesteDatePadure
 * captured. Every refusal is raised as ERefuzPaduri with the message meant for the clerk.
 */
#include "administration/configuration/Paduri.h"

#include "administration/configuration/GenericFrmConfigurareAgricol.h"
#include "administration/configuration/SchimbareConfigurare.h"
#include "register/CapGospodarie.h"
#include "register/RegulaPaduri.h"
#include "register/ScriereCitita.h"

#include "foundation/text/WideTools.h"
#include "foundation/text/WinUtil.h"
#include "foundation/text/ZubSuprafete.h"
#include "platform/database/Database.h"
#include "platform/database/Query.h"

namespace glebar::configurare {

namespace {

// A null area counts as zero. The stored area is split into whole hectares and the remaining ares,
// which SalveazaPadure puts back together with SuprafataDinHaAri.
void CitesteSuprafata(const Field &camp, std::int64_t &hectare, Currency &ari)
{
    const Currency suprafata = camp.IsNull() ? 0 : camp.AsCurrency();
    hectare = HaDinSuprafata(suprafata);
    ari = AriDinSuprafata(suprafata);
}

// The forest's fields of the current row.
void CitesteDatePadure(Query &q, TDatePadure &date)
{
    // The caller's query must select these eight columns under these names, with the record
    // version aliased as VERSIUNE; both CitestePaduri and CitestePadure do so.
    date.Id = q.FieldByName("ID_PADURE").AsInteger();
    date.IdLocalitate = q.FieldByName("ID_LOCALITATE").AsInteger();
    date.UnitProductie = q.FieldByName("UNIT_PRODUCTIE").AsStringOrEmpty();
    date.UnitAmenajistica = q.FieldByName("UNIT_AMENAJISTICA").AsStringOrEmpty();
    CitesteSuprafata(q.FieldByName("SUPR_TOTAL"), date.HaTotal, date.AriTotal);
    CitesteSuprafata(q.FieldByName("SUPR_GR02FUNCT_V20ANI"), date.HaV20, date.AriV20);
    date.Mentiuni = q.FieldByName("MENTIUNI").AsStringOrEmpty();
    date.Versiune = q.FieldByName("VERSIUNE").AsInt64();
}

} // namespace

void CitestePaduri(Transaction &tr, int an, int filtruLocalitate, TListaLiniiPaduri &lista)
{
    // The list is emptied first, so a reload replaces the previous rows instead of adding to them.
    lista.clear();
    Query qp(tr);
    // Because of the join with CFG_LOCALITATI, a forest whose locality is missing from that table
    // is never listed.
    QString sql = QStringLiteral(
        "select P.AN, P.ID_PADURE, P.ID_LOCALITATE, P.UNIT_PRODUCTIE, P.UNIT_AMENAJISTICA, P.SUPR_TOTAL, "
        "P.SUPR_GR02FUNCT_V20ANI, P.MENTIUNI, P.RDB$RECORD_VERSION as VERSIUNE from PADURI P, CFG_LOCALITATI "
        "CL "
        "where (P.ID_LOCALITATE = CL.ID_LOCALITATE) and (P.AN = :AN)");
    // -1 means every locality. The ID_LOCALITATE parameter exists only when the filter is added,
    // so it is bound only under the same test.
    if (filtruLocalitate != -1)
        sql += QStringLiteral(" and (P.ID_LOCALITATE = :ID_LOCALITATE)");
    qp.SetSQL(sql + QStringLiteral(" order by P.ID_PADURE"));
    qp.ParamByName("AN").SetAsInteger(an);
    if (filtruLocalitate != -1)
        qp.ParamByName("ID_LOCALITATE").SetAsInteger(filtruLocalitate);

    // the households of a forest, each with its position of the same year
    Query qa(tr);
    // This query is prepared once and reopened for each forest. The subselect from
    // SqlCapGospodarie yields the household's head for the same year. Results are ordered by type,
    // volume, position and then household.
    qa.SetSQL(
        QStringLiteral("select AP.ID_R, AP.VANDUT, AP.PROPRIETAR, AP.MENTIUNI, DI.VOL, DI.POZ_NR, DI.TIP, "
                       "(") +
        SqlCapGospodarie(QStringLiteral("DI.AN"), QStringLiteral("DI.ID_R")) +
        QStringLiteral(
            ") as \"CAP_GOSPODARIE\" "
            "from ASOCIERE_PADURE AP, DATE_DE_IDENTIFICARE DI "
            "where (AP.ID_R = DI.ID_R) and (AP.AN = DI.AN) and (AP.AN = :AN) and (AP.ID_PADURE = :ID_PADURE) "
            "order by DI.TIP, DI.VOL, DI.POZ_NR, AP.ID_R"));
    qa.Prepare();

    for (qp.Open(); !qp.Eof(); qp.Next()) {
        auto padure = std::make_unique<TLiniePadure>();
        CitesteDatePadure(qp, *padure);

        // Both parameters are bound again before every open, because qa is closed after each
        // forest.
        qa.ParamByName("AN").SetAsInteger(an);
        qa.ParamByName("ID_PADURE").SetAsInteger(padure->Id);
        for (qa.Open(); !qa.Eof(); qa.Next()) {
            auto asociere = std::make_unique<TLinieAsociere>();
            asociere->IdR = qa.FieldByName("ID_R").AsInteger();
            asociere->Tip = qa.FieldByName("TIP").AsStringOrEmpty();
            asociere->Vol = qa.FieldByName("VOL").AsStringOrEmpty();
            asociere->PozNr = qa.FieldByName("POZ_NR").AsStringOrEmpty();
            asociere->CapGospodarie = qa.FieldByName("CAP_GOSPODARIE").AsStringOrEmpty();
            // The owner text is trimmed, so an owner made only of blanks becomes empty and
            // TexteAsociere leaves out its parentheses.
            asociere->Text2 = qa.FieldByName("PROPRIETAR").AsStringOrEmpty().trimmed();
            asociere->Mentiuni = qa.FieldByName("MENTIUNI").AsStringOrEmpty();
            padure->Asocieri.push_back(std::move(asociere));
        }
        // qa must be closed before the next forest's parameters are bound and it is opened again.
        qa.Close();
        lista.push_back(std::move(padure));
    }
}

// The locality filter is tested first. For example, with a locality filter of 3, a forest of
// locality 5 is hidden whatever the association filter says. Otherwise CuAsociere shows only
// forests with at least one association.
bool PadureAfisata(const TLiniePadure &padure, int filtruLocalitate, TFiltruAsociere filtru)
{
    if (filtruLocalitate != -1 && padure.IdLocalitate != filtruLocalitate)
        return false;
    switch (filtru) {
    case TFiltruAsociere::Toate:
        return true;
    case TFiltruAsociere::CuAsociere:
        return !padure.Asocieri.empty();
    case TFiltruAsociere::FaraAsociere:
        return padure.Asocieri.empty();
    }
    // This is reached only for a value outside the three enumerators, and such a forest is hidden.
    return false;
}

QString TextSuprafata(std::int64_t hectare, Currency ari)
{
    return QString::number(hectare) + QStringLiteral(" ha, ") + FormateazaValoare(2, ari) +
           QStringLiteral(" ar");
}

QStringList TextePadure(const TLiniePadure &padure)
{
    // The order here is the column order of the list, and TexteAsociere fills the same five
    // positions.
    return {padure.UnitProductie, padure.UnitAmenajistica, TextSuprafata(padure.HaTotal, padure.AriTotal),
            TextSuprafata(padure.HaV20, padure.AriV20), padure.Mentiuni};
}

QStringList TexteAsociere(const TLinieAsociere &asociere)
{
    // The owner is appended in parentheses only when it is not empty. For example, a head "H" with
    // owner "O" gives "H (O)", while an empty owner leaves just "H".
    QString cap = asociere.CapGospodarie;
    if (!asociere.Text2.isEmpty())
        cap += QStringLiteral(" (") + asociere.Text2 + QStringLiteral(")");
    // The two area columns are left empty, so an association row still has five entries that line
    // up under its forest's columns.
    return {QStringLiteral("Tip: ") + asociere.Tip + QStringLiteral("; Vol.: ") + asociere.Vol +
                QStringLiteral("; Poz. nr.: ") + asociere.PozNr,
            cap, QString(), QString(), asociere.Mentiuni};
}

QString IntrebareStergere(const TLiniePadure &padure)
{
    // Each part of the question is added only when its value is present. For example, a forest
    // with 0 ha, some ares and no units reads "...cu suprafata <ari> ari,?".
    QString text = QStringLiteral("Doriti sa stergeti randul selectat reprezentand o padure cu suprafata");
    // Whole hectares are scaled by CurrencyScale into a Currency, so that FormateazaValoare prints
    // them with two decimals, as it does the ares.
    if (padure.HaTotal > 0)
        text += QLatin1Char(' ') + FormateazaValoare(2, Currency(padure.HaTotal) * CurrencyScale) +
                QStringLiteral(" ha,");
    if (padure.AriTotal > 0)
        text += QLatin1Char(' ') + FormateazaValoare(2, padure.AriTotal) + QStringLiteral(" ari,");
    if (!padure.UnitProductie.isEmpty() || !padure.UnitAmenajistica.isEmpty())
        text += QStringLiteral(" inregistrată in");
    if (!padure.UnitProductie.isEmpty())
        text += QStringLiteral(" unit. de productie ") + padure.UnitProductie;
    if (!padure.UnitAmenajistica.isEmpty())
        text += QStringLiteral(" unit. amenajistică ") + padure.UnitAmenajistica;
    return text + QStringLiteral("?");
}

bool CitestePadure(Transaction &tr, int an, int id, TDatePadure &date)
{
    Query q(tr);
    q.SetSQL(QStringLiteral("select ID_PADURE, UNIT_PRODUCTIE, UNIT_AMENAJISTICA, SUPR_TOTAL, "
                            "SUPR_GR02FUNCT_V20ANI, MENTIUNI, ID_LOCALITATE, RDB$RECORD_VERSION as VERSIUNE "
                            "from PADURI "
                            "where (AN = :AN) and (ID_PADURE = :ID_PADURE)"));
    q.ParamByName("AN").SetAsInteger(an);
    q.ParamByName("ID_PADURE").SetAsInteger(id);
    q.Open();
    // When no row is found, date is left exactly as the caller passed it.
    if (q.Eof())
        return false;
    CitesteDatePadure(q, date);
    return true;
}

int SalveazaPadure(Transaction &tr, int an, const TDatePadure &date)
{
    // The hectares and ares are joined into single areas before the checks, so the zero test and
    // the group-II test work on the same totals that are written.
    const Currency total = SuprafataDinHaAri(date.HaTotal, date.AriTotal);
    const Currency v20 = SuprafataDinHaAri(date.HaV20, date.AriV20);
    if (date.IdLocalitate < 0)
        throw ERefuzPaduri(QStringLiteral("Va rog selectati localitatea!"));
    if (total == 0)
        throw ERefuzPaduri(QStringLiteral("Va rog introduceti suprafata totala a padurii!"));
    if (!SuprafataGrupaIIValida(total, v20))
        throw ERefuzPaduri(MesajSuprafataGrupaII);
    // The texts are checked against 128, 128 and 512 characters before any statement runs.
    VerificaTextDeStocat(date.UnitProductie, QStringLiteral("Unitatea de productie"), 128);
    VerificaTextDeStocat(date.UnitAmenajistica, QStringLiteral("Unitatea amenajistica"), 128);
    VerificaTextDeStocat(date.Mentiuni, QStringLiteral("Mentiuni"), 512);
    const bool noua = date.Id < 0;
    {
        Query q(tr);
        // When modifying, the forest's own id is excluded, so saving a forest with unchanged units
        // does not refuse itself. The check is on the pair of units within the year, not on either
        // unit alone.
        q.SetSQL(noua ? QStringLiteral("select ID_PADURE from PADURI where (AN = :AN) and (UNIT_PRODUCTIE = "
                                       ":UNIT_PRODUCTIE) and (UNIT_AMENAJISTICA = :UNIT_AMENAJISTICA)")
                      : QStringLiteral("select ID_PADURE from PADURI where (AN = :AN) and (UNIT_PRODUCTIE = "
                                       ":UNIT_PRODUCTIE) and (UNIT_AMENAJISTICA = :UNIT_AMENAJISTICA) and "
                                       "(ID_PADURE <> :ID_PADURE)"));
        q.ParamByName("AN").SetAsInteger(an);
        q.ParamByName("UNIT_PRODUCTIE").SetAsString(date.UnitProductie);
        q.ParamByName("UNIT_AMENAJISTICA").SetAsString(date.UnitAmenajistica);
        if (!noua)
            q.ParamByName("ID_PADURE").SetAsInteger(date.Id);
        q.Open();
        if (!q.Eof())
            throw ERefuzPaduri(QStringLiteral("Mai exista o padure cu unit. de productie: ") +
                               date.UnitProductie + QStringLiteral(" si unit. amenajistica ") +
                               date.UnitAmenajistica + QStringLiteral(" in anul curent!"));
    }
    int id = date.Id;
    // The id is taken from the G_ID_PADURE generator. Firebird generators advance outside the
    // transaction, so a later rollback leaves a gap in the ids.
    if (noua) {
        Query q(tr);
        q.SetSQL(QStringLiteral("select gen_id(G_ID_PADURE, 1) as \"ID\" from RDB$DATABASE"));
        q.Open();
        id = q.Fields(0).AsInteger();
    }
    Query q(tr);
    // The insert and the update statements must both use the parameter names bound below.
    q.SetSQL(noua ? SqlInserarePadure : SqlActualizarePadure);
    q.ParamByName("AN").SetAsInteger(an);
    q.ParamByName("ID_PADURE").SetAsInteger(id);
    q.ParamByName("ID_LOCALITATE").SetAsInteger(date.IdLocalitate);
    q.ParamByName("UNIT_PRODUCTIE").SetAsString(date.UnitProductie);
    q.ParamByName("UNIT_AMENAJISTICA").SetAsString(date.UnitAmenajistica);
    q.ParamByName("SUPR_TOTAL").SetAsCurrency(total);
    q.ParamByName("SUPR_GR02FUNCT_V20ANI").SetAsCurrency(v20);
    q.ParamByName("MENTIUNI").SetAsString(date.Mentiuni);
    // An insert is executed directly. An update also binds the version that was read and goes
    // through ScrieInregistrareCitita, whose false answer (the row was changed or deleted by
    // someone else) becomes a refusal.
    if (noua) {
        q.ExecQuery();
        return id;
    }
    q.ParamByName("VERSIUNE").SetAsInt64(date.Versiune);
    if (!ScrieInregistrareCitita(q))
        throw ERefuzPaduri(MesajInregistrareDisparuta);
    return id;
}

void StergePadure(Transaction &tr, int an, int id)
{
    {
        // Any association of this forest in the year blocks the delete. The check runs before the
        // delete statement, so a refused forest is left untouched.
        Query q(tr);
        q.SetSQL(
            QStringLiteral("select ID_R from ASOCIERE_PADURE where (AN = :AN) and (ID_PADURE = :ID_PADURE)"));
        q.ParamByName("AN").SetAsInteger(an);
        q.ParamByName("ID_PADURE").SetAsInteger(id);
        q.Open();
        if (!q.Eof())
            throw ERefuzPaduri(QStringLiteral(
                "NU se poate efectua stergerea padurii deoarece exista inregistrari asociate! "));
    }
    Query q(tr);
    q.SetSQL(SqlStergerePadureNeasociata);
    q.ParamByName("AN").SetAsInteger(an);
    q.ParamByName("ID_PADURE").SetAsInteger(id);
    q.ExecQuery();
}

} // namespace glebar::configurare
