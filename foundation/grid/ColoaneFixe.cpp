/*
 * Rebuilds a grid's columns from a table of fixed column descriptions, replacing the old ones
 * inside one update batch of the grid.
 */
#include "foundation/grid/ColoaneFixe.h"

#include "foundation/grid/ActualizareGrid.h"
#include "foundation/grid/ZubVirtualGrid.h"

namespace glebar {

void ConstruiesteColoaneFixe(TZubVirtualGrid &grid, const TColoanaFixa *coloane, int numar,
                             int inaltimeHeader)
{
    // The batch is closed when the function leaves, also when Add or a setter throws; numar 0
    // leaves the grid with no columns.
    const TActualizareGrid actualizare(&grid);
    grid.Coloane().Clear();
    for (const TColoanaFixa *d = coloane; d != coloane + numar; ++d) {
        TZubVirtualGridColumn *c = grid.Coloane().Add();
        c->SetNumeColoana(QString::fromLatin1(d->Nume));
        c->SetTipDeDate(d->Tip);
        c->SetWidth(d->Latime);
        c->SetUmbrela1(QString::fromLatin1(d->Umbrela1));
        c->SetUmbrela2(QString::fromLatin1(d->Umbrela2));
        c->GetStil(1).SetAliniere(d->Aliniere);
        c->LungimeMaxima = d->Lungime;
        c->AllowMultiLineGridPrint = d->Latime >= 256;
    }
    grid.SetNrColoaneFixe(0);
    grid.SetHeaderHeight(inaltimeHeader);
}

} // namespace glebar
