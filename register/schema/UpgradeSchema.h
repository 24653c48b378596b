#pragma once

// Schema upgrade of the working database: the numbered steps that bring an
// older register database to the current schema version, one statement each,
// and the runner that applies the steps a database has not run yet.
// CONFIG_DB.VERSIUNE always holds the number of the next step to run.

#include "platform/core/IesireProgram.h"

#include <QString>

namespace glebar {

class Transaction;
class Query;

// Number of the last step; a database at VERSIUNE = NumarPasiActualizare + 1 is up to date.
constexpr int NumarPasiActualizare = 355;

// The first step after the version the schema script builds: a new database
// runs the steps from here on once the script is applied.
constexpr int PrimulPasDupaScript = 341;

// Exit code of the process after a failed step: the start-up failed.
constexpr int CodIesireActualizareEsuata = CodIesirePornireEsuata;

// The statement of a step, one complete statement without terminator; empty
// for a number outside 1 to NumarPasiActualizare. Each is the literal text
// shipped, never changed afterwards (tst_upgrade pins each by the SHA-1 of its text).
QString PasActualizare(int pas);

// The message shown when a step fails: the step's number and the server's message.
QString MesajEroareActualizare(int pas, const QString &mesajServer);

// What the upgrade did. When a step failed, its transaction was rolled back and
// the connection closed; the caller shows Mesaj as an error (OK button) and ends
// the process with CodIesire. VERSIUNE still names the failed step, so the next
// start tries it again first.
struct RezultatActualizare
{
    bool Reusit = true;
    int PasEsuat = 0;
    QString Mesaj;
    int CodIesire = CodIesireActualizareEsuata;
};

// TDM.UpgradeSchema: reads VERSIUNE with q1 in tr, then runs every step from
// that number on, each in a transaction of its own together with the advance
// of VERSIUNE, until a number without a step (NumarPasiActualizare + 1, or 0
// and above it from the start: nothing runs). The step the register stopped
// at may have been applied already without its version (an earlier program
// committed the two apart): when the server refuses it because its work is
// there, only the version advances. A failure while reading VERSIUNE passes
// on as EDatabaseError. q1 is a query of the caller's on tr.
// When a step ran, the statistics of every index are recomputed at the end.
RezultatActualizare UpgradeSchema(Transaction &tr, Query &q1);

// TDM.RunUpgradeStep: runs one step in tr on q1, sets VERSIUNE to pas + 1 in
// the same transaction and commits. With poateFiAplicat, a refusal saying
// that the step's work is there already (its object exists, what it drops is
// gone, the rows it inserts are stored) advances VERSIUNE alone. Returns an
// empty text on success; on a server error rolls tr back, closes the
// connection and returns the message of MesajEroareActualizare.
QString RunUpgradeStep(Transaction &tr, Query &q1, int pas, const QString &statement,
                       bool poateFiAplicat = false);

} // namespace glebar
