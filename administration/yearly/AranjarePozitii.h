#pragma once

// The positions of a year as the renumbering lists them: the statement in the
// order chosen, the filter of locality, street, house-number range and person
// types, and the new volume and position numbers written in one transaction,
// only over the positions of the year as they were read: a position changed,
// added or deleted by another workstation since stops the save with nothing
// written (as the household editor does, by record versions).

#include "platform/core/Exceptions.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <utility>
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
    QString CapGospodarie;     // empty when the household has no member
    std::int64_t Versiune = 0; // RDB$RECORD_VERSION as read
    bool Modificata = false;
};

// Every position of the year as the list read it (ID_R, RDB$RECORD_VERSION),
// filtered or not, sorted.
using TVersiuniPozitii = std::vector<std::pair<int, std::int64_t>>;

inline const QString MesajPozitiiModificateDeAltPost = QStringLiteral(
    "Intre timp, pozitiile din registru au fost modificate de pe alt calculator (numere schimbate, pozitii "
    "adaugate sau sterse).\r\nNu am salvat nimic. Lista arata acum pozitiile asa cum sunt: refaceti "
    "aranjarea "
    "si salvati din nou.");

// The positions of the year changed since the list read them.
class EPozitiiModificateDeAltPost : public Exception
{
public:
    EPozitiiModificateDeAltPost() : Exception(MesajPozitiiModificateDeAltPost) {}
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

// The year's positions that pass the filter, in the order chosen; versiuni,
// when given, gets the version of every position read. Starts and rolls back
// tr.
std::vector<TPozitieAranjare> CitestePozitiiAranjare(Transaction &tr, int an, TSortarePozitii sortare,
                                                     const TFiltruPozitii &filtru,
                                                     TVersiuniPozitii *versiuni = nullptr);

// The streets of a locality's positions (every year), in the order read.
QStringList StraziLocalitate(Transaction &tr, int idLocalitate);

// Writes the volume and position number of the changed positions of the year
// in one transaction started on tr and clears their mark. versiuni: the
// year's positions as read with the list; when the year's positions are no
// longer those (one changed, added or deleted since), or a written position
// was changed meanwhile, nothing is written: EPozitiiModificateDeAltPost.
void SalveazaPozitiiModificate(Transaction &tr, int an, const std::vector<TPozitieAranjare *> &pozitii,
                               const TVersiuniPozitii &versiuni);

// The short text of a person type: "PF(L)", "PF(S)", "PJ(L)", "PJ(S)".
QString TipScurt(int tip);

} // namespace glebar
