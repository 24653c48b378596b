#include "administration/yearly/AranjarePozitii.h"

#include "register/CapGospodarie.h"

#include "platform/core/Exceptions.h"
#include "platform/database/Database.h"
#include "platform/database/DatabaseError.h"
#include "platform/database/Query.h"

#include <algorithm>

namespace glebar {

QString SqlPozitiiAranjare(TSortarePozitii sortare)
{
    QStringList sql{
        QStringLiteral("select "),
        QStringLiteral(
            "   DI.ID_R, DI.VOL, DI.POZ_NR, CFG.DENUMIRE, DI.ADR_STR, DI.ADR_NR, DI.ADR_NR_INT, DI.TIP, "
            "DI.ID_LOCALITATE, DI.RDB$RECORD_VERSION as \"VERSIUNE\", "),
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
    if (!DeLa.trimmed().isEmpty() && !(StrToInt(DeLa.trimmed()) < p.NrCasaInt))
        return false;
    if (!PanaLa.trimmed().isEmpty() && !(StrToInt(PanaLa.trimmed()) > p.NrCasaInt))
        return false;
    const bool oricare = std::none_of(Tipuri.begin(), Tipuri.end(), [](bool b) { return b; });
    return oricare || (p.Tip >= 1 && p.Tip <= 4 && Tipuri[std::size_t(p.Tip)]);
}

std::vector<TPozitieAranjare> CitestePozitiiAranjare(Transaction &tr, int an, TSortarePozitii sortare,
                                                     const TFiltruPozitii &filtru, TVersiuniPozitii *versiuni)
{
    if (versiuni)
        versiuni->clear();
    TransactionGuard garda(tr);
    Query q(tr);
    q.SetSQL(SqlPozitiiAranjare(sortare));
    q.ParamByName(u"AN").SetAsInteger(an);
    std::vector<TPozitieAranjare> pozitii;
    for (q.Open(); !q.Eof(); q.Next()) {
        TPozitieAranjare p;
        p.IdR = q.FieldByName(u"ID_R").AsInteger();
        p.IdLocalitate = q.FieldByName(u"ID_LOCALITATE").AsIntegerOrZero();
        p.Tip = q.FieldByName(u"TIP").AsIntegerOrZero();
        p.Vol = q.FieldByName(u"VOL").AsIntegerOrZero();
        p.PozNr = q.FieldByName(u"POZ_NR").AsIntegerOrZero();
        p.Localitate = q.FieldByName(u"DENUMIRE").AsStringOrEmpty();
        p.Strada = q.FieldByName(u"ADR_STR").AsStringOrEmpty();
        p.NrCasa = q.FieldByName(u"ADR_NR").AsStringOrEmpty();
        p.NrCasaInt = q.FieldByName(u"ADR_NR_INT").AsIntegerOrZero();
        p.CapGospodarie = q.FieldByName(u"CAP_GOSPODARIE").AsStringOrEmpty();
        p.Versiune = q.FieldByName(u"VERSIUNE").AsInt64();
        if (versiuni)
            versiuni->emplace_back(p.IdR, p.Versiune);
        if (filtru.Trece(p))
            pozitii.push_back(std::move(p));
    }
    if (versiuni)
        std::sort(versiuni->begin(), versiuni->end());
    return pozitii;
}

QStringList StraziLocalitate(Transaction &tr, int idLocalitate)
{
    TransactionGuard garda(tr);
    Query q(tr);
    q.SetSQL(QStringLiteral("select distinct(ADR_STR) as \"ADR_STR\" from DATE_DE_IDENTIFICARE where "
                            "(ID_LOCALITATE = :ID_LOCALITATE)"));
    q.ParamByName(u"ID_LOCALITATE").SetAsInteger(idLocalitate);
    QStringList strazi;
    for (q.Open(); !q.Eof(); q.Next())
        strazi << q.Fields(0).AsStringOrEmpty();
    return strazi;
}

void SalveazaPozitiiModificate(Transaction &tr, int an, const std::vector<TPozitieAranjare *> &pozitii,
                               const TVersiuniPozitii &versiuni)
{
    if (std::none_of(pozitii.begin(), pozitii.end(), [](const TPozitieAranjare *p) { return p->Modificata; }))
        return;
    TransactionGuard garda(tr);
    Query q(tr);
    // The positions the list stands for, as they are now: the same join as
    // the list's statement.
    q.SetSQL(
        QStringLiteral("select DI.ID_R, DI.RDB$RECORD_VERSION from DATE_DE_IDENTIFICARE DI, "
                       "CFG_LOCALITATI CFG where (CFG.ID_LOCALITATE = DI.ID_LOCALITATE) and (DI.AN = :AN)"));
    q.ParamByName(u"AN").SetAsInteger(an);
    TVersiuniPozitii acum;
    for (q.Open(); !q.Eof(); q.Next())
        acum.emplace_back(q.Fields(0).AsInteger(), q.Fields(1).AsInt64());
    q.Close();
    std::sort(acum.begin(), acum.end());
    if (acum != versiuni)
        throw EPozitiiModificateDeAltPost();

    q.SetSQL(
        QStringLiteral("update DATE_DE_IDENTIFICARE set POZ_NR =:POZ_NR, VOL = :VOL where (ID_R = :ID_R) and "
                       "(AN = :AN) and (RDB$RECORD_VERSION = :VERSIUNE)"));
    q.ParamByName(u"AN").SetAsInteger(an);
    for (const TPozitieAranjare *p : pozitii) {
        if (!p->Modificata)
            continue;
        q.ParamByName(u"POZ_NR").SetAsInteger(p->PozNr);
        q.ParamByName(u"VOL").SetAsInteger(p->Vol);
        q.ParamByName(u"ID_R").SetAsInteger(p->IdR);
        q.ParamByName(u"VERSIUNE").SetAsInt64(p->Versiune);
        try {
            q.ExecQuery();
        } catch (const EDatabaseError &e) {
            // changed by a transaction this one waited for
            if (e.Kind() == DbErrorKind::LockConflict)
                throw EPozitiiModificateDeAltPost();
            throw;
        }
        if (q.RowsAffected() == 0)
            throw EPozitiiModificateDeAltPost();
    }
    garda.Commit();
    for (TPozitieAranjare *p : pozitii)
        p->Modificata = false;
}

QString TipScurt(int tip)
{
    static const char *const texte[] = {"", "PF(L)", "PF(S)", "PJ(L)", "PJ(S)"};
    return tip >= 1 && tip <= 4 ? QString::fromLatin1(texte[tip]) : QString();
}

} // namespace glebar
