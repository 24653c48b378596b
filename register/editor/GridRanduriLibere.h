#pragma once

// The grid of rows the clerk adds and deletes (TModelRanduriLibere), with
// its two buttons under it, as the members of a household and the buildings
// of a house kind show theirs: fixed columns, each cell read and stored
// through the page's model, the remarks typed in their own editor, a choice
// list for the columns that offer one.

#include "foundation/grid/ColoaneFixe.h"
#include "foundation/grid/ZubVirtualGrid.h"

#include <QString>

#include <functional>

class QPushButton;
class QVBoxLayout;
class QWidget;

namespace glebar {

class TListaLiniiDeDateFiltrareCautareLink;

// What the grid asks of its page, cell by cell.
struct TCeluleRanduriLibere
{
    // The value a cell shows.
    std::function<TZubValoareDate(TZubVirtualGridLine &linie, int coloana)> Valoare;
    // Stores a typed value (idAles: the line chosen from the choice list).
    std::function<void(TZubVirtualGridLine &linie, int coloana, TZubValoareDate &valoare, int idAles)>
        Stocheaza;
    std::function<bool(int coloana)> PoateEdita;
    // The remarks: their column, the characters they hold and the row's text.
    int ColoanaMentiuni = -1;
    int LungimeMentiuni = 0;
    std::function<QString &(TZubVirtualGridLine &linie)> Mentiuni;
    // Fills the choice list of a column (nothing for a column without one).
    std::function<void(int coloana, TListaLiniiDeDateFiltrareCautareLink &lista, QString &mesaj)> Variante;
};

struct TGridRanduriLibere
{
    TZubVirtualGrid *G = nullptr;
    QPushButton *Adauga = nullptr;
    QPushButton *Sterge = nullptr;
};

// Adds to asezare of pagina the grid with its columns (coloane, numar) and
// the buttons textAdauga and textSterge under it, the grid's cells wired to
// celule.
TGridRanduriLibere AdaugaGridRanduriLibere(QWidget &pagina, QVBoxLayout &asezare, const TColoanaFixa *coloane,
                                           int numar, const QString &textAdauga, const QString &textSterge,
                                           TCeluleRanduriLibere celule);

} // namespace glebar
