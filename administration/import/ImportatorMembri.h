#pragma once

// The members import: a member added to a position the year holds (chapter
// I), its kinship a configured code.

#include "administration/import/ImportatorGeneric.h"

#include <map>

namespace glebar {

// Takes a kinship cell of the members import: a number equal to a code of
// rudenii (code -> name) is that code ("1" is "01"); anything else stays as
// read and its row red.
void SeteazaRudenia(const std::map<QString, QString> &rudenii, TOpGeneric &rand, const QString &text);

class TImportatorMembri : public TImportatorGeneric
{
public:
    // Reads the kinship codes configured.
    TImportatorMembri();

    const std::map<QString, QString> &Rudenii() const { return rudenii_; }
    void CompleteazaRand(TOpGeneric &rand) const override;

protected:
    void Pregateste(Transaction &tr, const std::vector<TOpGeneric> &randuri,
                    const TPozitii &pozitii) override;
    void ScrieInPozitie(const TOpGeneric &r, int idR) override;
    QString Rezumat() const override;
    QStringList TabeleScrise() const override;

private:
    std::map<QString, QString> rudenii_; // code -> name
    Query *scrie_ = nullptr;
};

} // namespace glebar
