#pragma once

// The members import: a member added to a position the year holds (chapter
// I), its kinship a configured code, numbered after the members the household
// already has. A household never gets a second head that way: a row giving
// the head's kinship (the first configured code, as CapGospodarie reads it) to
// a household that has its head, or that an earlier row gives one, is red.
// A member whose CNP is missing or not valid is written without a sex: its
// CNP cell carries a warning (TOpGeneric::Avertismente) and the summary
// counts such members.

#include "administration/import/ImportatorGeneric.h"

#include <map>
#include <unordered_map>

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
    void VerificaRanduri(std::vector<TOpGeneric> &randuri) override;

protected:
    void Pregateste(Transaction &tr, const std::vector<TOpGeneric> &randuri,
                    const TPozitii &pozitii) override;
    void ScrieInPozitie(const TOpGeneric &r, int idR) override;
    QString Rezumat() const override;
    QStringList TabeleScrise() const override;

private:
    std::map<QString, QString> rudenii_; // code -> name
    Query *scrie_ = nullptr;
    std::unordered_map<int, int> ultimulRand_; // ID_R -> the last member's number
    int faraCnpValid_ = 0;                     // members written without a valid CNP
};

} // namespace glebar
