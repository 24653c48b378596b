#pragma once

// Schema upgrade of the working database: the numbered steps that bring an
// older register database to the current schema version, one statement each,
// and the runner that applies the steps a database has not run yet.
// CONFIG_DB.VERSIUNE always holds the number of the next step to run.

#include "platform/core/IesireProgram.h"
#include "register/schema/BlocarePornire.h"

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

// The message shown when a step fails: the step's number, the server's
// message, and how the register is mended (a backup and a restore with gbak,
// which rebuilds what a start cut off in the middle of a step left behind;
// then the next start finishes the upgrade).
QString MesajEroareActualizare(int pas, const QString &mesajServer);

// The refusal of a register whose structure version is above the last one
// this program knows (a newer program upgraded it): both versions, and that
// the program of this workstation is to be updated. Nothing is written.
QString MesajRegistruMaiNou(int versiuneRegistru);
// The refusal of a register behind the program's steps that its administrator
// set read-only (gfix -mode read_only): no step can run; both versions, and
// that the register is to be made writable again. Nothing is written.
QString MesajRegistruDoarCitireDeActualizat(int versiuneRegistru);

// What a start-up waiting behind another workstation's upgrade step tells the clerk.
QString MotivAsteptareActualizare();

// What the upgrade did. When it failed, the caller shows Mesaj as an error (OK
// button) and ends the process with CodIesire. After a failed step (PasEsuat,
// its transaction rolled back and the connection closed) VERSIUNE still names
// it, so the next start tries it again first; a register newer than the
// program (PasEsuat 0) is left as it is.
struct RezultatActualizare
{
    bool Reusit = true;
    int PasEsuat = 0;
    QString Mesaj;
    int CodIesire = CodIesireActualizareEsuata;
};

// TDM.UpgradeSchema: reads VERSIUNE with q1 in tr, then runs every step from
// that number on (RunUpgradeStep), until a number without a step
// (NumarPasiActualizare + 1, or 0 from the start: nothing runs). A version
// above NumarPasiActualizare + 1, read at the start or after another
// workstation's steps, is refused (MesajRegistruMaiNou). Several workstations
// starting together upgrade one register one step at a time: each step runs
// once, under the start-up lock, and a workstation that waited goes on from
// the version the other one left (never back). The step the register stopped
// at may have been applied already without its version (an earlier program
// committed the two apart): when the server refuses it because its work is
// there, as the step does it, only the version advances; refused for a name
// that something else holds (another table's index of the name of the key
// a table is made with, what a killed commit left behind), it fails there.
// A failure while reading VERSIUNE passes on as EDatabaseError. q1 is a
// query of the caller's on tr; asteapta hears of the waits behind another
// workstation. A register with a step due that was set read-only is refused
// before any step (MesajRegistruDoarCitireDeActualizat). When a step ran,
// the statistics of every index are recomputed at the end.
RezultatActualizare UpgradeSchema(Transaction &tr, Query &q1, const TAsteptare &asteapta = {});

// What RunUpgradeStep did: Mesaj is empty unless the step failed; Rulat
// whether this call ran the step (or found its work there); Versiune is
// VERSIUNE afterwards (pas + 1 once the step ran, or the version another
// workstation left when it ran the step meanwhile).
struct RezultatPas
{
    QString Mesaj;
    bool Rulat = false;
    int Versiune = 0;
};

// TDM.RunUpgradeStep: starts tr and takes the start-up lock (waiting behind
// another workstation's step, asteapta told); when VERSIUNE still names pas,
// runs the step in tr on q1, sets VERSIUNE to pas + 1 in the same transaction
// and commits; when it names another step, runs nothing. Rows the step
// changes that another connection holds are waited for the same way. With
// poateFiAplicat, a refusal saying that the step's work may be there already
// (its object exists, what it drops is gone, the rows it inserts are stored)
// advances VERSIUNE alone once the work is found, under the lock, as the step
// does it: the table of a "create table" with its columns and named keys, a
// key or an index on its own table over its own columns, a trigger on its own
// table, a column added, what is dropped gone from its table, a column
// renamed under its new name alone. Otherwise (a refusal for a name another
// object holds, any other server error) rolls tr back, closes the connection
// and gives the message of MesajEroareActualizare for the server's refusal.
RezultatPas RunUpgradeStep(Transaction &tr, Query &q1, int pas, const QString &statement,
                           bool poateFiAplicat = false, const TAsteptare &asteapta = {});

} // namespace glebar
