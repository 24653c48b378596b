#pragma once

// How the program leaves: the exit codes a start-up ends with and the
// exception that carries one to main.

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

} // namespace glebar
