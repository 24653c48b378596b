/*
 * Prints the forests of the working year, for one locality or for all, each followed by the
 * households associated with it. The constructor registers the forests query QP and the households
 * query QA under the layout names FP and FA. Tipareste checks and links the queries, writes the
 * SQL of both, and hands TiparesteRaport two callbacks: one fills the DENUMIRE variable with the
 * locality's name, the other binds the locality filter and prepares QA.
 */
#include "reports/FR_Paduri.h"

#include "register/CapGospodarie.h"

#include "platform/database/Database.h"
#include "platform/database/Query.h"
#include "register/DM.h"

namespace glebar {

TFR_Paduri::TFR_Paduri(QObject *owner)
    : TModulRaport(QStringLiteral("Paduri"), TVariabilaLocalitate::Resedinta, owner)
{
    AdaugaQuery(QStringLiteral("QP"), QStringLiteral("FP"));
    AdaugaQuery(QStringLiteral("QA"), QStringLiteral("FA"));
}

void TFR_Paduri::Tipareste(int filtruLocalitate)
{
    VerificaSiLeagaQueryurile();
    // Each household row carries two whole addresses built by udf_adresa_posta (the one in the
    // locality and the domicile from the DS_ columns) and the head's name from SqlCapGospodarie.
    // The rows are limited to the forest and year given by :ID_PADURE and :AN.
    QA().SetSQL(
        QStringLiteral(
            "select DI.TIP, DI.VOL, DI.POZ_NR, "
            "udf_adresa_posta(DI.JUDET, CL.DENUMIRE, '', DI.ADR_STR, DI.ADR_NR, DI.ADR_BL, DI.ADR_ET, "
            "DI.ADR_AP, "
            "'') as \"ADRESA\", "
            "udf_adresa_posta(DI.DS_JUDET, DI.DS_LOCALITATE, '', DI.DS_STR, DI.DS_NR, DI.DS_BL, DI.DS_ET, "
            "DI.DS_AP, "
            "'') as \"DS_ADRESA\", "
            "AP.VANDUT, AP.PROPRIETAR, AP.MENTIUNI, "
            "(") +
        SqlCapGospodarie(QStringLiteral("DI.AN"), QStringLiteral("DI.ID_R")) +
        QStringLiteral(
            ") as \"CAP_GOSPODARIE\" "
            "from ASOCIERE_PADURE AP, DATE_DE_IDENTIFICARE DI, CFG_LOCALITATI CL "
            "where (AP.AN = DI.AN) and (AP.ID_R = DI.ID_R) and (DI.ID_LOCALITATE = CL.ID_LOCALITATE) "
            "and (AP.AN = :AN) and (AP.ID_PADURE = :ID_PADURE) "
            "order by DI.TIP, DI.VOL, DI.POZ_NR, AP.ID_R"));
    QString sql = QStringLiteral("select P.ID_PADURE, P.AN, P.UNIT_PRODUCTIE, P.UNIT_AMENAJISTICA, "
                                 "P.SUPR_TOTAL, P.SUPR_GR02FUNCT_V20ANI, "
                                 "P.MENTIUNI, CL.ID_LOCALITATE, CL.DENUMIRE "
                                 "from PADURI P, CFG_LOCALITATI CL "
                                 "where (P.ID_LOCALITATE = CL.ID_LOCALITATE) and (P.AN = :AN)");
    // The locality condition and its parameter exist only when a locality is chosen. The order by
    // is added after it so that it always closes the statement.
    if (filtruLocalitate != -1)
        sql += QStringLiteral(" and (P.ID_LOCALITATE = :ID_LOCALITATE)");
    QP().SetSQL(sql + QStringLiteral(" order by CL.DENUMIRE, P.UNIT_PRODUCTIE, P.UNIT_AMENAJISTICA"));

    TiparesteRaport(
        [&] {
            QString denumire = QStringLiteral("Toate localităţile");
            if (filtruLocalitate != -1) {
                Query q(*gTr);
                q.SetSQL(QStringLiteral("select DENUMIRE from CFG_LOCALITATI where (ID_LOCALITATE = "
                                        ":ID_LOCALITATE)"));
                q.ParamByName("ID_LOCALITATE").SetAsInteger(filtruLocalitate);
                q.Open();
                // An id missing from CFG_LOCALITATI leaves the title empty rather than showing the
                // all-localities text.
                denumire = q.Eof() ? QString() : q.Fields(0).AsStringOrEmpty();
            }
            SeteazaVariabila(QStringLiteral("DENUMIRE"), denumire);
        },
        [&] {
            // Bound only under the same test that added :ID_LOCALITATE to the SQL, since with -1
            // the statement has no such parameter.
            if (filtruLocalitate != -1)
                QP().ParamByName("ID_LOCALITATE").SetAsInteger(filtruLocalitate);
            QA().Prepare();
        });
}

} // namespace glebar
