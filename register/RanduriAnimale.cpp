/*
 * Builds SQL conditions on chapter VII rows from one table that gives each shipped standard code a
 * role. Years before the first year of standard rows use fixed conditions. Later years combine the
 * STANDARD flag, the FORMULA column and code lists that Coduri derives from the table. Adding a
 * code to the table therefore changes both SQL builders and RandAnimaleInCapete together.
 */
#include "register/RanduriAnimale.h"

#include "register/HelperCapitole.h"

#include <QStringList>

#include <initializer_list>

namespace glebar {

namespace {

enum class TRol { TotalSpecie, DinCare, Specie, Familii };

struct TRandLivrat
{
    const char *Cod;
    TRol Rol;
};

// The standard rows of the shipped chapter that are no detail row of a species.
constexpr TRandLivrat RanduriLivrate[] = {
    {"01", TRol::TotalSpecie}, {"24", TRol::DinCare},     {"25", TRol::DinCare},
    {"26", TRol::TotalSpecie}, {"32", TRol::TotalSpecie}, {"37", TRol::TotalSpecie},
    {"50", TRol::TotalSpecie}, {"51", TRol::DinCare},     {"52", TRol::DinCare},
    {"53", TRol::TotalSpecie}, {"56", TRol::Specie},      {"57", TRol::Specie},
    {"58", TRol::Specie},      {"59", TRol::Specie},      {"60", TRol::Specie},
    {"61", TRol::TotalSpecie}, {"71", TRol::Familii},     {"72", TRol::Specie},
};

bool StructuraLivrata(int an)
{
    // The test has only a lower bound, so a year after the last period also counts, for example
    // 2020 ≥ 2010.
    return an >= PrimulAnRanduriStandard;
}

// "'24', '25', ..." for the codes of the roles.
QString Coduri(std::initializer_list<TRol> roluri)
{
    QStringList coduri;
    for (const TRandLivrat &r : RanduriLivrate)
        for (TRol rol : roluri)
            if (r.Rol == rol)
                coduri << QLatin1Char('\'') + QLatin1String(r.Cod) + QLatin1Char('\'');
    return coduri.join(QStringLiteral(", "));
}

QString FaraFormula(const QString &alias)
{
    // A NULL formula and a blank one both count as no formula.
    return QStringLiteral("(trim(coalesce(%1.FORMULA, '')) = '')").arg(alias);
}

QString Standard(const QString &alias)
{
    // A NULL flag counts as 'N'.
    return QStringLiteral("(coalesce(%1.STANDARD, 'N') = 'D')").arg(alias);
}

} // namespace

QString SqlRandAnimaleCuCapete(const QString &alias, int an)
{
    if (!StructuraLivrata(an))
        return FaraFormula(alias);
    // The row must have no formula and must not be a standard row coded 24, 25, 51, 52 or 71; a
    // non-standard row coded 24 still counts.
    return QStringLiteral("(%1 and not (%2 and (%3.COD_RAND in (%4))))")
        .arg(FaraFormula(alias), Standard(alias), alias, Coduri({TRol::DinCare, TRol::Familii}));
}

QString SqlRandAnimaleSpecie(const QString &alias, int an)
{
    if (!StructuraLivrata(an))
        return QStringLiteral("(%1.COD_RAND in ('01', '11', '15', '17', '21', '23', '24', '25', '26', '27', "
                              "'28', '30'))")
            .arg(alias);
    // Standard rows qualify by code alone, even when they have a formula, as species totals do;
    // non-standard rows qualify only without a formula.
    return QStringLiteral("((%1 and (%2.COD_RAND in (%3))) or (not %1 and %4))")
        .arg(Standard(alias), alias, Coduri({TRol::TotalSpecie, TRol::Specie, TRol::Familii}),
             FaraFormula(alias));
}

bool RandAnimaleInCapete(const QString &codRand, bool standard, int an)
{
    // Non-standard rows, and every row of years without the shipped structure, count heads.
    if (!StructuraLivrata(an) || !standard)
        return true;
    for (const TRandLivrat &r : RanduriLivrate)
        if (r.Rol == TRol::Familii && codRand.trimmed() == QLatin1String(r.Cod))
            return false;
    return true;
}

} // namespace glebar
