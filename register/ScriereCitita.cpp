/*
 * Detects writes that lost a race with another workstation and raises EModificatDeAltPost for
 * them. ScrieRandCitit runs an already bound query and treats the known conflict codes and zero
 * affected rows alike. TVersiuniCitite compares the record versions a page kept with those
 * selected now. ScrieInregistrareCitita turns the exception into false.
 */
#include "register/ScriereCitita.h"

#include "platform/database/DatabaseError.h"
#include "platform/database/Query.h"

#include <algorithm>

namespace glebar {

namespace {

// The server's codes of a write that met another workstation's.
constexpr long CodCheieDuplicata = 335544349;      // isc_no_dup
constexpr long CodCheieUnicaIncalcata = 335544665; // isc_unique_key_violation
constexpr long CodConflictActualizare = 335544451; // isc_update_conflict

} // namespace

void ScrieRandCitit(Query &q)
{
    try {
        q.ExecQuery();
    } catch (const EDatabaseError &e) {
        if (e.HasErrorCode(CodCheieDuplicata) || e.HasErrorCode(CodCheieUnicaIncalcata) ||
            e.HasErrorCode(CodConflictActualizare))
            throw EModificatDeAltPost();
        // Any other database error is rethrown unchanged.
        throw;
    }
    // An update or delete whose version condition no longer matches touches no row rather than
    // failing, so zero rows means a conflict.
    if (q.RowsAffected() == 0)
        throw EModificatDeAltPost();
}

std::int64_t TranzactiaCurenta(Query &q)
{
    // Whatever statement q held is closed and replaced.
    q.Close();
    q.SetSQL(QStringLiteral("select CURRENT_TRANSACTION from RDB$DATABASE"));
    q.Open();
    const std::int64_t numar = q.Fields(0).AsInt64();
    q.Close();
    return numar;
}

void TVersiuniCitite::Verifica(Query &q) const
{
    std::vector<std::int64_t> acum;
    for (q.Open(); !q.Eof(); q.Next())
        acum.push_back(q.Fields(0).AsInt64());
    q.Close();
    std::vector<std::int64_t> citite = versiuni_;
    // Sorting both lists ignores row order, but duplicates still count: {5, 5, 7} differs from {5,
    // 7}.
    std::sort(citite.begin(), citite.end());
    std::sort(acum.begin(), acum.end());
    if (acum != citite)
        throw EModificatDeAltPost();
}

bool ScrieInregistrareCitita(Query &q)
{
    // the household editor's write over a version read, with its reading of the server's answers
    try {
        ScrieRandCitit(q);
    } catch (const EModificatDeAltPost &) {
        return false;
    }
    return true;
}

} // namespace glebar
