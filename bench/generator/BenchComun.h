#pragma once

// What every benchmark shares: running without a screen, medians, and the
// list's statement in the form the raw client API takes.

#include <QByteArray>

#include <vector>

namespace glebar::bench {

// Before the QApplication: the offscreen platform unless one was chosen.
void FaraEcranImplicit();

double Mediana(std::vector<double> valori);

// The statement of the list of positions with "?" for the year.
QByteArray SqlPozitiiBrut();

} // namespace glebar::bench
