#pragma once

// The identification import: a position the year holds has its address and
// domicile replaced (a blank domicile keeps the stored one), any other is
// added with the texts the workbook gives.

#include "administration/import/ImportatorGeneric.h"

namespace glebar {

class TImportatorIdentificare : public TImportatorGeneric
{
public:
    TImportatorIdentificare();

protected:
    void Pregateste(Transaction &tr, const std::vector<TOpGeneric> &randuri,
                    const TPozitii &pozitii) override;
    void ScrieInPozitie(const TOpGeneric &r, int idR) override;
    int PozitieNoua(const TOpGeneric &r) override;
    QString Rezumat() const override;

private:
    // Binds the texts of r to the columns (indexes in coloaneScrise_) of q.
    void LeagaTexte(Query &q, const TOpGeneric &r, const std::vector<qsizetype> &coloane) const;

    QStringList coloaneScrise_;    // the columns written: the texts' own, then SIRUTA
    qsizetype siruta_ = -1;        // the text DS_SIRUTA, which SIRUTA repeats
    std::vector<qsizetype> toate_; // every column of coloaneScrise_
    std::vector<qsizetype> date_;  // the columns the workbook gives on some row
    int urmatorulId_ = 0;          // the id of the next position added
    Query *inlocuieste_ = nullptr;
    Query *adauga_ = nullptr;
};

} // namespace glebar
