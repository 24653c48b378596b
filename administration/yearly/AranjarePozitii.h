#pragma once

// The positions of a year as the renumbering lists them: the statement in the
// order chosen, the filter of locality, street, house-number range and person
// types, and the new volume and position numbers written in one transaction.

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace glebar {

class Transaction;

struct TPozitieAranjare
{
    int IdR = 0;
    int IdLocalitate = 0;
    int Tip = 0; // person type 1 to 4
    int Vol = 0;
    int PozNr = 0;
    QString Localitate;
    QString Strada;
    QString NrCasa;
    int NrCasaInt = 0;
    QString CapGospodarie; // empty when the household has no member
    bool Modificata = false;
};

enum class TSortarePozitii { VolPoz, LocalitateStrada, LocalitateAlfabetic };

// The statement of the year's positions (parameter AN) in the order chosen;
// the head of household is the member whose kinship code comes first.
QString SqlPozitiiAranjare(TSortarePozitii sortare);

struct TFiltruPozitii
{
    int IdLocalitate = -1; // -1: every locality
    QString Strada;        // empty: every street
    QString DeLa, PanaLa;  // house-number bounds, both exclusive; blank: none
    // Ticked person types (index 1 to 4); none ticked lets every type pass,
    // several let any of them pass.
    std::array<bool, 5> Tipuri{};

    // Whether the position passes. A bound that is not an integer raises
    // EConvertError.
    bool Trece(const TPozitieAranjare &p) const;
};

// The year's positions that pass the filter, in the order chosen. Starts and
// rolls back tr.
std::vector<TPozitieAranjare> CitestePozitiiAranjare(Transaction &tr, int an, TSortarePozitii sortare,
                                                     const TFiltruPozitii &filtru);

// The streets of a locality's positions (every year), in the order read.
QStringList StraziLocalitate(Transaction &tr, int idLocalitate);

// Writes the volume and position number of the changed positions of the year
// in one transaction started on tr and clears their mark.
void SalveazaPozitiiModificate(Transaction &tr, int an, const std::vector<TPozitieAranjare *> &pozitii);

// The short text of a person type: "PF(L)", "PF(S)", "PJ(L)", "PJ(S)".
QString TipScurt(int tip);

} // namespace glebar
