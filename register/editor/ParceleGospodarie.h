#pragma once

// The parcels a household holds in the working year (chapter II, tab b), as
// they are stored: one line per parcel associated with the household, sold
// ones too, with the parcel's locality and place, its numbers and texts, the
// household's remarks and sold flag, and the category and surfaces of the
// household's first surface row of the parcel (by category code). A surface
// row whose category the year does not know still gives its surfaces, with no
// category; a parcel without locality or place has them at -1.
//
// The lines are shown as they are read; the grid's layout depends on the year.

#include "foundation/grid/ZubVirtualGrid.h"
#include "platform/core/Currency.h"
#include "register/editor/PgeTerenuriProp.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace glebar {

class TLinieParcela : public TZubVirtualGridLine
{
public:
    using TZubVirtualGridLine::TZubVirtualGridLine;

    std::int32_t ID_PARCELA = -1;
    std::int32_t ID_LOCALITATE = -1;
    std::int32_t ID_LOC = -1;
    QString Localitate;
    QString NrCrt; // at least two digits
    QString Loc;
    QString CF, TOP, NR_PARCELA, NR_CADASTRAL, NR_TARLA;
    std::optional<std::int32_t> NR_BF;
    std::int32_t IdCategorie = -1;
    QString Categorie; // COD_RAND | DENUMIRE
    std::int64_t HaIntravilan = 0;
    Currency AriIntravilan = 0;
    std::int64_t HaExtravilan = 0;
    Currency AriExtravilan = 0;
    bool Vandut = false;
    QString Mentiuni;
    QString VECIN_N, VECIN_S, VECIN_E, VECIN_V, TITLU_PROP_NR, TITLU_PROP_SERIA, DATE_TEHNICE,
        MENT_MOD_DETINERE, MENT_ACT_DOBANDIRE, MENT_ACT_INSTRAINARE;
    std::optional<std::int32_t> MENT_ARABIL_INTRA_HA, MENT_ARABIL_INTRA_ARI;

    // What the line adds to the centralizer.
    TSuprafataParcela PentruCentralizator() const;
};

// What a column of the parcel grid shows.
enum class TContinutParcela {
    Instrainat,
    NrCrt,
    CodRand,
    Localitate,
    Loc,
    HaIntravilan,
    AriIntravilan,
    HaExtravilan,
    AriExtravilan,
    Top,
    Cf,
    Categorie,
    NrBf,
    Mentiuni,
};

struct TColoanaParcela
{
    QString Nume, Umbrela1, Umbrela2;
    TZubAliniere Aliniere = taLeftJustify;
    TZubTipDeDateColoana Tip = atString;
    int Latime = 64;
    TContinutParcela Continut = TContinutParcela::Mentiuni;
};

struct TStructuraParcele
{
    int InaltimeHeader = 64;
    std::vector<TColoanaParcela> Coloane; // none in 2004 to 2006
};

// The parcel grid's layout of a year; raises for a year without structure.
TStructuraParcele StructuraParcele(int an);

// Reads the lines of household idR for the working year into linii (emptied first).
void IncarcaParcele(TZubVirtualGridList &linii, int idR);

// A cell's value.
TZubValoareDate ValoareParcela(const TLinieParcela &linie, TContinutParcela continut);

} // namespace glebar
