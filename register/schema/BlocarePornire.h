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

// Tells the clerk what the start-up waits for: called with the reason while
// it waits behind another workstation (about every second, so that a window
// can repaint), and with an empty text once the wait is over. The reason's
// call may raise to give up (the clerk leaves the program): the work stops
// there, its transaction rolled back. The empty call must not raise.
using TAsteptare = std::function<void(const QString &motiv)>;

// How long a try for a row another workstation holds lasts, in seconds,
// before the clerk is told and the try begins again.
inline constexpr int SecundeIncercareBlocare = 1;

// Runs lucru in a transaction of tr that holds the lock, and commits it when
// lucru answers true (rolls it back when false: nothing to write). lucru gets
// VERSIUNE as read under the lock, what the holder before committed. While
// another connection holds the lock, or holds a row lucru writes (a lock
// conflict, its commit's included), the transaction is rolled back, asteapta
// told the reason, and the whole runs again, as long as it takes; asteapta
// hears that the wait is over once the lock is taken. Any other error rolls
// back and passes on. tr must not be active; its lock waits last
// SecundeIncercareBlocare while this runs, its own setting for later ones.
void SubBlocareaPornirii(Transaction &tr, Query &q, const QString &motiv, const TAsteptare &asteapta,
                         const std::function<bool(int versiune)> &lucru);

// Whether the register was set read-only by its administrator (gfix -mode
// read_only): nothing may be written to it. Joins tr when active.
bool RegistruDoarCitire(Transaction &tr);

} // namespace glebar
