#pragma once

// The area-use import: the agricultural area owned (row "01") and used (row
// "17") of a position the year holds, in square metres; an area replaces the
// row the household holds, and only where there is none is one added.

#include "administration/import/ImportatorGeneric.h"

namespace glebar {

class TImportatorUtilizareSuprafete : public TImportatorGeneric
{
public:
    TImportatorUtilizareSuprafete();

    // Takes the two areas from the first two texts; the remarks stay the only text.
    void CompleteazaRand(TOpGeneric &rand) const override;

protected:
    void Pregateste(Transaction &tr, const std::vector<TOpGeneric> &randuri,
                    const TPozitii &pozitii) override;
    void ScrieInPozitie(const TOpGeneric &r, int idR) override;
    QString Rezumat() const override;

private:
    int idProprietate_ = 0; // the area-use rows of the working year
    int idUtilizata_ = 0;
    Query *inlocuieste_ = nullptr;
    Query *adauga_ = nullptr;
};

} // namespace glebar
