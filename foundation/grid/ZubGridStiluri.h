#pragma once

// Fonts, the ten styles of a grid column and the choice of a cell's look:
// style, row overrides, colour substitution, the screen's format event, the
// hover fade and the highlighted row. Plain values, no widgets.

#include "foundation/controls/ZubFont.h"
#include "platform/core/Color.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

namespace glebar {

enum TZubAliniere : std::uint8_t { taLeftJustify, taRightJustify, taCenter };

// Row format bits: 0x01 bold on, 0x02 bold off, 0x04 italic on, 0x08 italic
// off, 0x10 size 6, 0x20 size 8, 0x40 size 10, 0x80 size 11, applied in this
// order so that a later bit wins.
void AplicaFormatLinie(TZubFont &font, std::uint8_t format);

// Resolves the colour to RGB and paints the old totals green as the header blue:
// RGB(243, 250, 220) becomes RGB(207, 216, 247). clNone stays clNone.
TColor SubstituieCuloare(TColor culoare);

// The hover colour of a background at a fade level (10 when hot): entry
// (level - 1) of ten steps from the background to its bluish shade; the
// background itself at level 1 or below.
TColor CuloareHover(TColor fundal, int nivel);

// One of the ten styles of a column's data cells. Every change calls
// LaSchimbare (the column repaints its grid).
class TZubCuloriColoana
{
public:
    TColor CuloareBackgroundNormal() const { return fundalNormal_; }
    TColor CuloareBackgroundSelectat() const { return fundalSelectat_; }
    const TZubFont &FontNormal() const { return fontNormal_; }
    const TZubFont &FontSelectat() const { return fontSelectat_; }
    TZubAliniere Aliniere() const { return aliniere_; }
    bool Activ() const { return activ_; }

    void SetCuloareBackgroundNormal(TColor c);
    void SetAliniere(TZubAliniere a);
    void SetActiv(bool a);
    // Copies every property (not the change callback).
    void Assign(const TZubCuloriColoana &alt);

    std::function<void()> LaSchimbare;

private:
    void Schimbat();

    TColor fundalNormal_ = clWindow;
    TColor fundalSelectat_ = clHighlight;
    TZubFont fontNormal_;
    TZubFont fontSelectat_{QStringLiteral("Arial"), 9, 238, clHighlightText};
    TZubAliniere aliniere_ = taLeftJustify;
    bool activ_ = false;
};

using TZubStiluriColoana = std::array<TZubCuloriColoana, 10>;

// The style number used for a row style: from the row's style down to 2, the
// first active one; otherwise 1. A number outside 1..10 raises "Sunt definite
// stiluri de la 1 la 10".
int AlegeStil(const TZubStiluriColoana &stiluri, int stilLinie);

// What a row adds to its cells' look.
struct TZubFormatLinie
{
    int Stil = 1;
    TColor CuloareFundal = clNone;
    TColor CuloareText = clNone;
    std::uint8_t Format = 0;
};

// The look of one data cell.
struct TZubAspectCelula
{
    TColor Fundal = clWindow;
    TZubFont Font;
    TColor CuloareLinii = clWindowText;
    TZubAliniere Aliniere = taLeftJustify;
};

struct TZubStareCelula
{
    bool Selectata = false;      // inside the selection rectangle
    bool ColoanaFixa = false;    // a column that does not scroll
    bool InRandulCurent = false; // the current row, with whole-row highlighting on
    int NivelHover = 0;          // highest fade level over the cell or its block
};

// The look of a data cell: style, row overrides, substitution, then for a cell
// that is not selected the screen's format event and the hover colour, and
// last the highlighted current row.
TZubAspectCelula AspectCelulaDate(const TZubStiluriColoana &stiluri, const TZubFormatLinie &linie,
                                  const TZubStareCelula &stare,
                                  const std::function<void(TColor &, TZubFont &)> &formatCell);

// The caption a group shows: the text after the first "|", or all of it.
QString TextUmbrelaVizibil(const QString &umbrela);

// A header caption split into words and put greedily on lines narrower than
// or as wide as latime; a word wider than the width stands alone.
QStringList RanduriCaptiune(const QString &captiune, const std::function<int(const QString &)> &masoara,
                            int latime);

} // namespace glebar
