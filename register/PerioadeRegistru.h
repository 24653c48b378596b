#pragma once

// The register's periods: the years the program has the register's forms
// for, in periods that share one set of forms (2004-2006, 2007-2009,
// 2010-2014). A period says which chapters and tabs its forms have, which
// household sheet layout prints it, which edition of the forms it follows and
// whether its nomenclatures receive standard rows. The pages, papers and
// windows that differ by year ask the period of the year here; a year outside
// every period has no forms (each refusal says why, AnFaraFormulare, and
// what it did not do).

#include <QString>

#include <array>

namespace glebar {

// The edition of the forms a period follows: the forms of 2010 count animals
// by semester, fruit trees young and bearing, have chapter X (fertilisers)
// and sections b and c of chapter IV, the forests of chapter II and the new
// land row codes of the certificates and the census.
enum class TEditieFormulare {
    Din2004,
    Din2010,
};

struct TPerioadaRegistru
{
    int AnDeLa;
    int AnPanaLa;
    // The suffix of the period's household sheet layout ("FisaGosp" + "1014").
    const char *SufixFisa;
    TEditieFormulare Editie;
    // The tabs of chapter II: a) land in property, b) parcels, c) forests.
    std::array<bool, 3> TaburiCapitolII;
    // The sections of chapter IV: a) arable land, b) greenhouses, c) family gardens.
    std::array<bool, 3> SectiuniCapitolIV;
    // Chapter X has its tab; without it the buildings' chapter is the tenth.
    bool CapitolulX;
    // The period's nomenclatures receive the standard rows of the chapter definitions.
    bool RanduriStandard;
};

inline constexpr std::array<TPerioadaRegistru, 3> PerioadeRegistru = {{
    {.AnDeLa = 2004,
     .AnPanaLa = 2006,
     .SufixFisa = "0406",
     .Editie = TEditieFormulare::Din2004,
     .TaburiCapitolII = {true, false, false},
     .SectiuniCapitolIV = {true, false, false},
     .CapitolulX = false,
     .RanduriStandard = false},
    {.AnDeLa = 2007,
     .AnPanaLa = 2009,
     .SufixFisa = "0709",
     .Editie = TEditieFormulare::Din2004,
     .TaburiCapitolII = {true, true, false},
     .SectiuniCapitolIV = {true, false, false},
     .CapitolulX = false,
     .RanduriStandard = false},
    {.AnDeLa = 2010,
     .AnPanaLa = 2014,
     .SufixFisa = "1014",
     .Editie = TEditieFormulare::Din2010,
     .TaburiCapitolII = {true, true, true},
     .SectiuniCapitolIV = {true, true, true},
     .CapitolulX = true,
     .RanduriStandard = true},
}};

// The period of the year; nullptr for a year the program has no forms for.
constexpr const TPerioadaRegistru *PerioadaAnului(int an)
{
    for (const TPerioadaRegistru &p : PerioadeRegistru)
        if (an >= p.AnDeLa && an <= p.AnPanaLa)
            return &p;
    return nullptr;
}

// Whether the program has the forms of the year's register: a year without
// them cannot be edited.
constexpr bool StructuraAnuluiCunoscuta(int an)
{
    return PerioadaAnului(an) != nullptr;
}

// The years the program has forms for, as a refusal names them ("2004-2014"):
// the periods follow one another without a gap.
inline QString AniCuFormulare()
{
    return QStringLiteral("%1-%2").arg(PerioadeRegistru.front().AnDeLa).arg(PerioadeRegistru.back().AnPanaLa);
}

// Why such a year is refused, each refusal's message but for what it did not
// do: "Programul nu are formularele capitolelor registrului agricol pentru
// anul " + an + ", asa ca " + urmare + ". Programul are formularele anilor
// 2004-2014."
inline QString AnFaraFormulare(int an, const QString &urmare)
{
    return QStringLiteral(
               "Programul nu are formularele capitolelor registrului agricol pentru anul %1, asa ca "
               "%2. Programul are formularele anilor %3.")
        .arg(an)
        .arg(urmare, AniCuFormulare());
}

// The first year of the forms of 2010: a year before it (also one before
// every period) reads the forms of 2004, a year from it on (also one after
// every period) those of 2010.
inline constexpr int PrimulAnFormulare2010 = [] {
    for (const TPerioadaRegistru &p : PerioadeRegistru)
        if (p.Editie == TEditieFormulare::Din2010)
            return p.AnDeLa;
    return 0;
}();
constexpr bool FormulareDin2010(int an)
{
    return an >= PrimulAnFormulare2010;
}

// The years whose nomenclatures receive standard rows: the periods that do, one run of years.
inline constexpr int PrimulAnRanduriStandard = [] {
    for (const TPerioadaRegistru &p : PerioadeRegistru)
        if (p.RanduriStandard)
            return p.AnDeLa;
    return 0;
}();
inline constexpr int UltimulAnRanduriStandard = [] {
    int an = 0;
    for (const TPerioadaRegistru &p : PerioadeRegistru)
        if (p.RanduriStandard)
            an = p.AnPanaLa;
    return an;
}();

} // namespace glebar
