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

// Starts tr and takes the lock. While another connection holds it, tells
// asteapta the reason at every new try and tries again, as long as it takes;
// once taken, tells asteapta that the wait is over. Returns VERSIUNE as read
// under the lock (what the holder before committed). tr must not be active;
// it stays active, holding the lock, for the caller's work, which commits or
// rolls it back. Its transaction's lock waits last SecundeIncercareBlocare (a
// row held meanwhile raises a lock conflict for the caller to try again).
int IaBlocareaPornirii(Transaction &tr, Query &q, const QString &motiv, const TAsteptare &asteapta);

// Whether the register was set read-only by its administrator (gfix -mode
// read_only): nothing may be written to it. Joins tr when active.
bool RegistruDoarCitire(Transaction &tr);

} // namespace glebar
