#pragma once

// Writes over rows as they were read, for several workstations on one
// register: the household editor's pages and the configuration pages alike.
//
// Two workstations may open the same household. A save writes only what the
// clerk changed, and only over rows as they were when the page read them: a
// page reads each row's record version (RDB$RECORD_VERSION, the number of the
// transaction that wrote the row last) with it, and every update or delete
// carries that version in its condition (ScrieRandCitit); a page that
// replaces its rows as a whole checks the versions of all of them first
// (TVersiuniCitite). A row changed, removed or stored meanwhile raises
// EModificatDeAltPost: the editor rolls the whole save back, says so and
// keeps the clerk's entries.

#include "platform/core/Exceptions.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace glebar {

class Query;

// Said also after a restore of the register from a backup, which gives every
// row a new record version: the rows are no longer those the page read.
inline const QString MesajModificatDeAltPost = QStringLiteral(
    "Datele acestei pozitii din registru nu mai sunt cele citite cand ati deschis-o: au fost modificate "
    "de pe alt calculator sau registrul a fost restaurat dintr-o copie de siguranta.\r\n"
    "Nu am salvat nimic: datele scrise de dumneavoastra au ramas in fereastra.");

// The household's rows changed since the page read it: another workstation
// saved it, or the register was restored meanwhile.
class EModificatDeAltPost : public Exception
{
public:
    EModificatDeAltPost() : Exception(MesajModificatDeAltPost) {}
};

// The household is no longer in the database (deleted from another workstation).
class EPozitieDisparuta : public Exception
{
public:
    using Exception::Exception;
};

// Runs a write of a save on one row as the page read it: an update or a
// delete whose condition holds the row's key and "RDB$RECORD_VERSION =" the
// version read, or an insert of a row the page did not read. No row touched,
// a key stored meanwhile, or a row committed by another transaction while
// this one waited for it: EModificatDeAltPost.
void ScrieRandCitit(Query &q);

// The number of the transaction q runs in: the record version of every row it
// writes, which a page keeps once the save is committed.
std::int64_t TranzactiaCurenta(Query &q);

// The record versions of the rows a page read for the household, for a page
// that replaces its rows as a whole. Every change committed since (a row
// changed, removed or added) changes the set, since each brings the number of
// a later transaction or takes a number away.
class TVersiuniCitite
{
public:
    void Goleste() { versiuni_.clear(); }
    void Adauga(std::int64_t versiune) { versiuni_.push_back(versiune); }
    // Runs the select on q (its first column RDB$RECORD_VERSION, over the same
    // rows as the load; not "with lock", which writes the rows anew) inside
    // the save's transaction, before the rows are replaced, and raises
    // EModificatDeAltPost unless it gives the versions read.
    void Verifica(Query &q) const;

private:
    std::vector<std::int64_t> versiuni_;
};

// Runs an update of one row as the page read it: its condition holds the
// row's key and "RDB$RECORD_VERSION =" the version read. False when no row
// was touched (another workstation changed or deleted it since) or when the
// write met another workstation's: the caller refuses the change with
// MesajInregistrareDisparuta and rolls back, so nothing is written.
bool ScrieInregistrareCitita(Query &q);

} // namespace glebar
