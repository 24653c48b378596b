#include "reports/CentralizareCapitol.h"

#include "platform/database/Query.h"
#include "register/DM.h"

namespace glebar {

std::vector<TColoanaCentralizare> ColoanePeTipuri(const QString &prefix, const QString &valoare)
{
    return {{prefix + QStringLiteral("_T"), valoare, 0},
            {prefix + QStringLiteral("_L"), valoare, 1},
            {prefix + QStringLiteral("_DS"), valoare, 2},
            {prefix + QStringLiteral("_PJ"), valoare, 3}};
}

QString SqlCentralizare(const TDefinitieCentralizare &d)
{
    QString sql = QStringLiteral("select N.COD_RAND, N.DENUMIRE");
    if (d.CuFormula)
        sql += QStringLiteral(", N.FORMULA");
    for (const TColoanaCentralizare &c : d.Coloane) {
        QString suma = QStringLiteral("(select sum(%1) from %2 D").arg(c.Valoare, d.TabelDate);
        if (d.CuIdentificare)
            suma += QStringLiteral(" join DATE_DE_IDENTIFICARE DI on DI.ID_R = D.ID_R and DI.AN = D.AN");
        suma += QStringLiteral(" where D.%1 = N.%1 and D.AN = N.AN").arg(d.ColoanaId);
        if (d.CuIdentificare && c.Tip != 0)
            suma += QStringLiteral(" and DI.TIP = %1").arg(c.Tip);
        suma += QLatin1Char(')');
        // added up exactly first, divided once
        if (d.Impartitor != 1)
            suma += QStringLiteral(" / %1").arg(d.Impartitor);
        sql += QStringLiteral(",\n  ") + suma + QStringLiteral(" as ") + c.Nume;
    }
    sql += QStringLiteral("\nfrom %1 N\nwhere N.AN = :AN").arg(d.Nomenclator);
    if (!d.FiltruNomenclator.isEmpty())
        sql += QStringLiteral(" and ") + d.FiltruNomenclator;
    sql += QStringLiteral("\norder by N.COD_RAND_INT, N.COD_RAND");
    return sql;
}

TFR_CentralizareCapitol::TFR_CentralizareCapitol(TModulCentralizare modul, QObject *owner)
    : TModulRaport(modul.Layout, TVariabilaLocalitate::Denumire, owner), modul_(std::move(modul))
{
    for (const TModulCentralizare::TQuery &q : modul_.Queryuri)
        AdaugaQuery(q.Nume, q.Dataset);
}

void TFR_CentralizareCapitol::Tipareste()
{
    TiparesteRaport({}, [this] {
        for (const TModulCentralizare::TQuery &sql : modul_.Queryuri) {
            Query &q = QueryDupaNume(sql.Nume);
            q.SetSQL(sql.Sql);
            q.ParamByName("AN").SetAsInteger(DM->AnulDeLucru);
        }
    });
}

} // namespace glebar
