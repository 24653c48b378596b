#pragma once

#include "foundation/grid/ZubGridStiluri.h"
#include "foundation/text/ZubValoareDate.h"

namespace glebar {

class TZubVirtualGrid;

// A column of a grid whose layout does not change with the year.
struct TColoanaFixa
{
    const char *Nume;
    TZubTipDeDateColoana Tip;
    int Latime;
    TZubAliniere Aliniere;
    const char *Umbrela1;
    const char *Umbrela2;
    int Lungime; // of the database column a typed text goes to (0: not typed, or not a text)
};

// Builds a grid's columns from a fixed layout, with no fixed columns; a text
// 256 pixels wide or more takes more lines, never a cut.
void ConstruiesteColoaneFixe(TZubVirtualGrid &grid, const TColoanaFixa *coloane, int numar,
                             int inaltimeHeader);

} // namespace glebar
