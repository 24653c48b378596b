#pragma once

// What every benchmark shares: running without a screen, a temporary folder
// of its own, timing, medians, and the list's statement in the form the raw
// client API takes.

#include <QByteArray>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace glebar::bench {

// Before the QApplication: the offscreen platform unless one was chosen.
void FaraEcranImplicit();

// The temporary folder of a run, removed at its end, holding the program's
// settings file: what the windows remember goes there, never into the user's.
// Null, after a message on stderr, when the folder cannot be made.
std::unique_ptr<QTemporaryDir> DosarDeLucru();

// Milliseconds taken by f().
template <class F> double Cronometreaza(F &&f)
{
    QElapsedTimer ceas;
    ceas.start();
    f();
    return double(ceas.nsecsElapsed()) / 1e6;
}

double Mediana(std::vector<double> valori);

// The statement of the list of positions with "?" for the year.
QByteArray SqlPozitiiBrut();

} // namespace glebar::bench
