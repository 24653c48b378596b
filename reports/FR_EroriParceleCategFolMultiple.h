#pragma once

// The list of parcels recorded under more than one land category in the same
// year, layout "EroriParceleCategFolMultiple": one run per household and year
// that has such a parcel (cursor "Cursor_IDR", over all years), with the
// household's identification ("fDI", and "fPF"/"fPJ" by person type) and its
// parcels ("fP"). The wait form shows the progress and offers "Stop" (the
// pages so far are shown); with no such parcel the clerk is told so and
// nothing is previewed.

#include "reports/ModulRaport.h"

#include <functional>

namespace glebar {

class TProgresGospodarii;

class TFR_EroriParceleCategFolMultiple : public TModulRaport
{
    Q_OBJECT
public:
    explicit TFR_EroriParceleCategFolMultiple(QObject *owner = nullptr);

    void Tipareste();

    // Households run so far by the last print.
    int GospodariiTiparite() const { return gospodarii_; }
    // The wait form's progress, during a print only.
    TProgresGospodarii *Progres() const { return progres_; }
    // Called after each household, before the pending window messages run
    // (n: households run so far).
    std::function<void(int n)> DupaGospodarie;

private:
    void bucla();
    int gospodarii_ = 0;
    TProgresGospodarii *progres_ = nullptr;
};

} // namespace glebar
