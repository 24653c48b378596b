#pragma once

// SIGTERM (a desktop logout or shutdown) and SIGINT end the program in every
// state within a few seconds. On the event loop the program rolls back what
// it has open (the action given at installation) and leaves at once, without
// the engine's detach: after a signal that detach can wait forever. A program
// that does not come back to its event loop within SecundeLaOprire (a step
// that never returns) leaves all the same; the engine or the server rolls back
// what a connection that ends this way held.
//
// The Firebird engine also takes these signals over at its first connection,
// to shut itself down from a thread of its own: the program's handlers are
// put back after it.

#include <functional>

namespace glebar {

inline constexpr int SecundeLaOprire = 3;

// Installs the handlers; call once, after the QApplication exists. laOprire
// runs on the event loop when a signal comes, before the program leaves.
void InstaleazaSemnaleDeOprire(std::function<void()> laOprire = {});
// Puts the handlers back after the database engine took them over; nothing
// when they were never installed (tests, tools).
void ReiaSemnaleleDeOprire();

} // namespace glebar
