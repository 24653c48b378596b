#pragma once
// The town hall's localities (CFG_LOCALITATI) and their places (LOCURI) as
// the "Localitati componente" page changes them. Every routine runs inside
// the caller's transaction; a refusal raises ERefuzLocalitati with the
// message for the clerk, before anything is written.
#include "platform/core/Exceptions.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace glebar {

class Transaction;

class ERefuzLocalitati : public Exception
{
public:
    using Exception::Exception;
};

// The 41 counties: their names, as the locality dialog offers them, and their
// two-letter codes, in the same order.
const QStringList &NumeJudete();
const QStringList &CoduriJudete();

// "Resedinta" (0), "Subordonata" (1), "Alte localitati" (2), empty otherwise.
QString TextRang(int rang);

struct TDateLocalitate
{
    int Id = -1; // -1 for a new locality
    QString Siruta;
    int Judet = -1; // index into the county tables; -1 when none is chosen
    QString Denumire;
    int Rang = 1;              // 0 the seat, 1 subordinate, 2 other
    std::int64_t Versiune = 0; // RDB$RECORD_VERSION as read; a change is written only over it
};

// False when the locality is not stored.
bool CitesteLocalitate(Transaction &tr, int id, TDateLocalitate &date);
// Inserts a new locality (its id the largest plus one) or updates one as it
// was read (a locality changed or deleted since is refused with
// MesajInregistrareDisparuta); saving a seat makes every other seat a
// subordinate locality. Refuses an empty name, a missing county and a name
// already used in the county.
// Returns the locality's id.
int SalveazaLocalitate(Transaction &tr, const TDateLocalitate &date);
// What uses the locality (positions of the register, parcels, forests), as
// a text for the clerk; empty when nothing does.
QString UtilizareLocalitate(Transaction &tr, int id);
// Deletes the locality and its places; refuses a locality in use.
void StergeLocalitate(Transaction &tr, int id);

// Inserts a place of the locality (idLoc -1) or renames one as it was read
// (versiune: its RDB$RECORD_VERSION as read; a place changed or deleted since
// is refused with MesajInregistrareDisparuta); refuses an empty name and a
// name the locality already has. Returns the place's id; versiune then holds
// the version the place has once the transaction is committed.
int SalveazaLoc(Transaction &tr, int idLocalitate, int idLoc, const QString &denumire,
                std::int64_t &versiune);
// Deletes the place; refuses a place a parcel names.
void StergeLoc(Transaction &tr, int idLoc);

} // namespace glebar
