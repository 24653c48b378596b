/*
 * Reads a year's positions for the renumbering list, lists a locality's streets, and writes the
 * changed volume and position numbers. SqlPozitiiAranjare joins the identification data with the
 * localities, adds a head-of-household subquery built by SqlCapGospodarie, and orders the rows by
 * the chosen sort. CitestePozitiiAranjare runs that statement and keeps the rows
 * TFiltruPozitii::Trece accepts, so the filter works on values already read rather than in SQL.
 * SalveazaPozitiiModificate writes only the positions marked Modificata and clears the marks after
 * the commit. Each function wraps the transaction it is given in a TransactionGuard.
 */
#include "administration/yearly/AranjarePozitii.h"

#include "register/schema/UpgradeSchema.h"

#include "platform/core/Exceptions.h"
#include "platform/database/Database.h"
#include "platform/database/Query.h"

#include <algorithm>

namespace glebar {

QString SqlPozitiiAranjare(TSortarePozitii sortare)
{
    // The lines are joined with newlines; "order by " is left open for the switch below to add the
    // sort columns.
    QStringList sql{
        QStringLiteral("select "),
        QStringLiteral(
            "   DI.ID_R, DI.VOL, DI.POZ_NR, CFG.DENUMIRE, DI.ADR_STR, DI.ADR_NR, DI.ADR_NR_INT, DI.TIP, "
            "DI.ID_LOCALITATE, "),
        QStringLiteral("   (") + SqlCapGospodarie(QStringLiteral("DI.AN"), QStringLiteral("DI.ID_R")) +
            QStringLiteral(") as \"CAP_GOSPODARIE\" "),
        QStringLiteral("from "),
        QStringLiteral("   DATE_DE_IDENTIFICARE DI, CFG_LOCALITATI CFG "),
        QStringLiteral("where "),
        QStringLiteral("   (CFG.ID_LOCALITATE = DI.ID_LOCALITATE) "),
        QStringLiteral("   and "),
        QStringLiteral("   (DI.AN = :AN) "),
        QStringLiteral("order by "),
    };
    switch (sortare) {
    case TSortarePozitii::VolPoz:
        sql << QStringLiteral("  VOL, POZ_NR");
        break;
    case TSortarePozitii::LocalitateStrada:
        sql << QStringLiteral("  DENUMIRE, ADR_STR, ADR_NR");
        break;
    case TSortarePozitii::LocalitateAlfabetic:
        // Sorts by the head-of-household name computed in the select, through its alias
        // CAP_GOSPODARIE.
        sql << QStringLiteral("  DENUMIRE, CAP_GOSPODARIE");
        break;
    }
    return sql.join(QLatin1Char('\n'));
}

bool TFiltruPozitii::Trece(const TPozitieAranjare &p) const
{
    if (IdLocalitate != -1 && IdLocalitate != p.IdLocalitate)
        return false;
    if (!Strada.isEmpty() && Strada != p.Strada)
        return false;
    // Both bounds are exclusive: DeLa "10" lets house number 11 pass but not 10, and PanaLa "20"
    // lets 19 pass but not 20. A missing ADR_NR_INT was read as 0.
    if (!DeLa.trimmed().isEmpty() && !(StrToInt(DeLa.trimmed()) < p.NrCasaInt))
        return false;
    if (!PanaLa.trimmed().isEmpty() && !(StrToInt(PanaLa.trimmed()) > p.NrCasaInt))
        return false;
    // With no type ticked, every position passes, including types outside 1 to 4. With any type
    // ticked, a type outside 1 to 4 fails.
    const bool oricare = std::none_of(Tipuri.begin(), Tipuri.end(), [](bool b) { return b; });
    return oricare || (p.Tip >= 1 && p.Tip <= 4 && Tipuri[std::size_t(p.Tip)]);
}

std::vector<TPozitieAranjare> CitestePozitiiAranjare(Transaction &tr, int an, TSortarePozitii sortare,
                                                     const TFiltruPozitii &filtru)
{
    // No Commit is called on this guard, unlike in the save.
    TransactionGuard garda(tr);
    Query q(tr);
    q.SetSQL(SqlPozitiiAranjare(sortare));
    q.ParamByName(u"AN").SetAsInteger(an);
    std::vector<TPozitieAranjare> pozitii;
    for (q.Open(); !q.Eof(); q.Next()) {
        TPozitieAranjare p;
        p.IdR = q.FieldByName(u"ID_R").AsInteger();
        // Null numeric columns become 0 and null texts become empty. Rows are filtered one by one,
        // so the result keeps the statement's order.
        p.IdLocalitate = q.FieldByName(u"ID_LOCALITATE").AsIntegerOrZero();
        p.Tip = q.FieldByName(u"TIP").AsIntegerOrZero();
        p.Vol = q.FieldByName(u"VOL").AsIntegerOrZero();
        p.PozNr = q.FieldByName(u"POZ_NR").AsIntegerOrZero();
        p.Localitate = q.FieldByName(u"DENUMIRE").AsStringOrEmpty();
        p.Strada = q.FieldByName(u"ADR_STR").AsStringOrEmpty();
        p.NrCasa = q.FieldByName(u"ADR_NR").AsStringOrEmpty();
        p.NrCasaInt = q.FieldByName(u"ADR_NR_INT").AsIntegerOrZero();
        p.CapGospodarie = q.FieldByName(u"CAP_GOSPODARIE").AsStringOrEmpty();
        if (filtru.Trece(p))
            pozitii.push_back(std::move(p));
    }
    return pozitii;
}

QStringList StraziLocalitate(Transaction &tr, int idLocalitate)
{
    TransactionGuard garda(tr);
    Query q(tr);
    // There is no year condition and no order, so the streets of every year come back in the
    // database's order. A null street is returned as an empty string.
    q.SetSQL(QStringLiteral("select distinct(ADR_STR) as \"ADR_STR\" from DATE_DE_IDENTIFICARE where "
                            "(ID_LOCALITATE = :ID_LOCALITATE)"));
    q.ParamByName(u"ID_LOCALITATE").SetAsInteger(idLocalitate);
    QStringList strazi;
    for (q.Open(); !q.Eof(); q.Next())
        strazi << q.Fields(0).AsStringOrEmpty();
    return strazi;
}

void SalveazaPozitiiModificate(Transaction &tr, int an, const std::vector<TPozitieAranjare *> &pozitii)
{
    TransactionGuard garda(tr);
    Query q(tr);
    // One statement is prepared for all positions, with the year set once before the loop.
    q.SetSQL(QStringLiteral(
        "update DATE_DE_IDENTIFICARE set POZ_NR =:POZ_NR, VOL = :VOL where (ID_R = :ID_R) and (AN = :AN)"));
    q.ParamByName(u"AN").SetAsInteger(an);
    for (const TPozitieAranjare *p : pozitii) {
        if (!p->Modificata)
            continue;
        q.ParamByName(u"POZ_NR").SetAsInteger(p->PozNr);
        q.ParamByName(u"VOL").SetAsInteger(p->Vol);
        q.ParamByName(u"ID_R").SetAsInteger(p->IdR);
        q.ExecQuery();
    }
    // The marks are cleared only after the commit. If an execution or the commit throws, the
    // changed positions keep their marks for another save.
    garda.Commit();
    for (TPozitieAranjare *p : pozitii)
        p->Modificata = false;
}

QString TipScurt(int tip)
{
    // Index 0 is a placeholder so the type indexes the table directly: 3 gives "PJ(L)". A type
    // outside 1 to 4 gives an empty string.
    static const char *const texte[] = {"", "PF(L)", "PF(S)", "PJ(L)", "PJ(S)"};
    return tip >= 1 && tip <= 4 ? QString::fromLatin1(texte[tip]) : QString();
}

} // namespace glebar
