#pragma once

// How the program leaves: the exit codes a start-up ends with and the
// exception that carries one to main; and the wait a clerk gave up.

namespace glebar {

// Exit code of a start-up that stopped at a failed step, its message shown.
inline constexpr int CodIesirePornireEsuata = 2;

// Leaves the program at once with the exit code (no database chosen: 1, a
// refused login: 0, a failed start-up step: CodIesirePornireEsuata). Not an
// error: never shown.
class EIesireProgram
{
public:
    explicit EIesireProgram(int cod) : cod_(cod) {}
    int Cod() const { return cod_; }

private:
    int cod_;
};

// The clerk gave up a wait behind another workstation ("Renunt" in the wait
// window): at start-up the program leaves (EIesireProgram(0)), in a running
// program the work that waited is given up and the program goes on as it
// was. Not an error: never shown.
class EAsteptareAbandonata
{
};

} // namespace glebar
