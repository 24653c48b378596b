/*
 * Keeps the hover fade records of the grid in one vector. FaFierbinte heats a cell when the mouse
 * enters it. Tick is called repeatedly to cool records the mouse has left and returns the cells to
 * repaint. NivelMaxim gives paint the strongest level over a block, and PastreazaDoarIn trims
 * records after the grid shrinks.
 */
#include "foundation/grid/ZubGridHover.h"

#include <algorithm>

namespace glebar {

bool TZubListaCeluleGrid::FaFierbinte(int col, int row)
{
    for (TZubCelulaGrid &c : celule_)
        if (c.Col == col && c.Row == row) {
            // Already at full heat, so false tells the caller no repaint is needed.
            if (c.Nivel == NivelFierbinte)
                return false;
            c.Nivel = NivelFierbinte;
            return true;
        }
    celule_.push_back({col, row, NivelFierbinte});
    return true;
}

std::vector<TZubCoordGrid> TZubListaCeluleGrid::Tick(std::optional<TZubCoordGrid> fierbinte,
                                                     bool selectezLinia)
{
    std::vector<TZubCoordGrid> repictate;
    std::vector<TZubCelulaGrid> ramase;
    ramase.reserve(celule_.size());
    for (TZubCelulaGrid c : celule_) {
        // With whole-row highlighting, every record on the hot row stays hot, whatever its column.
        const bool esteFierbinte =
            fierbinte && c.Row == fierbinte->Y && (selectezLinia || c.Col == fierbinte->X);
        if (!esteFierbinte) {
            // A record that has cooled goes 10, 8, 6, 4, 2 and is dropped on reaching 0 after five
            // ticks. Its cell is still listed, so the last faint tint gets painted over.
            c.Nivel -= 2;
            repictate.push_back({c.Col, c.Row});
            if (c.Nivel <= 0)
                continue;
        } else if (c.Nivel != NivelFierbinte) {
            c.Nivel = NivelFierbinte;
            repictate.push_back({c.Col, c.Row});
        }
        ramase.push_back(c);
    }
    celule_ = std::move(ramase);
    return repictate;
}

int TZubListaCeluleGrid::NivelMaxim(const TZubSelectieGrid &bloc) const
{
    int nivel = 0;
    for (const TZubCelulaGrid &c : celule_)
        if (bloc.Contine(c.Col, c.Row))
            nivel = std::max(nivel, c.Nivel);
    return nivel;
}

void TZubListaCeluleGrid::PastreazaDoarIn(int nrColoane, int nrRanduri)
{
    std::erase_if(celule_, [&](const TZubCelulaGrid &c) { return c.Col >= nrColoane || c.Row >= nrRanduri; });
}

} // namespace glebar
