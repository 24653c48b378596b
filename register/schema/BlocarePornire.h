#pragma once

// The start-up's lock on the register: the one row of CONFIG_DB, taken with
// "select ... with lock" in the transaction of the work a start-up does once
// for every workstation (an upgrade step, the writing of the standard chapter
// rows). A workstation that wants it while another holds it waits for that
// one's commit and then reads again what was written: nothing is done twice,
// nobody is refused, and a workstation that only reads the row (a start-up
// with nothing to do) is never held up.

#include <QString>

#include <functional>

namespace glebar {

class Query;
class Transaction;

// Tells the clerk what the workstation waits for: called with the reason
// while it waits behind another workstation (about every second, so that a
// window can repaint), and with an empty text once the wait is over (only
// after a reason). The reason's call may raise to give up (the clerk's
// "Renunt"): the work stops there, its transaction rolled back, and the
// exception passes on. The empty call must not raise.
using TAsteptare = std::function<void(const QString &motiv)>;

// How long a try for a row another workstation holds lasts, in seconds,
// before the clerk is told and the try begins again.
inline constexpr int SecundeIncercareBlocare = 1;

// What a workstation tells the clerk while the work it does under the lock
// waits for rows another workstation is changing (a nomenclature row being
// saved, rows held by long work).
QString MotivAsteptareRanduri();

// Runs lucru in a transaction of tr that holds the lock, and commits it when
// lucru answers true (rolls it back when false: nothing to write). lucru gets
// VERSIUNE as read under the lock, what the holder before committed. While
// another connection holds the lock, or holds a row lucru writes (a lock
// conflict, its commit's included), the transaction is rolled back, asteapta
// told the reason (motiv for the lock, MotivAsteptareRanduri for a row), and
// the whole runs again, as long as it takes. A wait is one from its first
// reason to the end of this call: asteapta hears nothing in between but
// reasons (the window stays up while the lock is taken and lucru tries again),
// and hears that the wait is over when this returns or raises. Any other
// error rolls back and passes on. tr must not be active; its lock waits last
// SecundeIncercareBlocare while this runs, its own setting for later ones.
void SubBlocareaPornirii(Transaction &tr, Query &q, const QString &motiv, const TAsteptare &asteapta,
                         const std::function<bool(int versiune)> &lucru);

// Whether the register was set read-only by its administrator (gfix -mode
// read_only): nothing may be written to it. Joins tr when active.
bool RegistruDoarCitire(Transaction &tr);

} // namespace glebar
