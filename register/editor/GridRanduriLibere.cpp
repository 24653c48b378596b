/*
 * Builds a page's grid of free rows. The grid takes the layout's stretch and the add and delete
 * buttons go under it. Each grid event is passed to the matching callback of TCeluleRanduriLibere,
 * so the page's model supplies values, stores edits and fills the choice lists.
 */
#include "register/editor/GridRanduriLibere.h"

#include "register/editor/EditorMentiuni.h"
#include "register/editor/PaginaCapitol.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace glebar {

TGridRanduriLibere AdaugaGridRanduriLibere(QWidget &pagina, QVBoxLayout &asezare, const TColoanaFixa *coloane,
                                           int numar, const QString &textAdauga, const QString &textSterge,
                                           TCeluleRanduriLibere celule)
{
    TGridRanduriLibere r;
    r.G = new TZubVirtualGrid(&pagina);
    r.G->setObjectName(QStringLiteral("G"));
    asezare.addWidget(r.G, 1);
    const std::vector<QPushButton *> butoane = AdaugaButoane(asezare, &pagina, {textAdauga, textSterge});
    r.Adauga = butoane[0];
    r.Sterge = butoane[1];
    ConstruiesteColoaneFixe(*r.G, coloane, numar, 48);

    TZubVirtualGrid *g = r.G;
    g->OnGetCellValue = [valoare = celule.Valoare](TZubVirtualGridLine *o, int c, TZubValoareDate &v) {
        v = valoare(*o, c);
    };
    // The id of the line picked from the choice list is read from the grid at the moment the value
    // is stored, not when the callback is wired.
    g->OnSetCellValue = [g, stocheaza = celule.Stocheaza](TZubVirtualGridLine *o, int c, TZubValoareDate &v) {
        stocheaza(*o, c, v, g->IdVariantaAleasa);
    };
    g->OnPotEdita = [&pagina, g, celule](TZubVirtualGridLine *o, int c, bool &poate) {
        poate = celule.PoateEdita(c);
        // The remarks column is edited in its own dialog, and the grid is redrawn only when that
        // editor reports a change.
        if (c == celule.ColoanaMentiuni &&
            EditeazaMentiuni(&pagina, celule.Mentiuni(*o), celule.LungimeMentiuni, g->TextTastat))
            g->InvalidateGrid(QStringLiteral("Mentiuni"));
    };
    g->OnGetVarianteText = [variante = celule.Variante](TZubVirtualGridLine *, int c,
                                                        TListaLiniiDeDateFiltrareCautareLink &lista,
                                                        QString &mesaj) { variante(c, lista, mesaj); };
    return r;
}

} // namespace glebar
