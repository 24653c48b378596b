#pragma once

// The wait form of a run over many households (TVaRogAsteptati): shown with
// the number of households, moved on after each one (progress, the time still
// needed at the recent pace, the pages prepared so far; redrawn at most ten
// times a second), and "Stop" noticed between households. The form refuses to
// close while the run lasts and is freed with the object.

#include "reports/FR_FisaGospodarie.h"

#include <QElapsedTimer>

#include <memory>

namespace glebar {

class TVaRogAsteptati;

class TProgresGospodarii
{
public:
    explicit TProgresGospodarii(int total);
    ~TProgresGospodarii();
    TProgresGospodarii(const TProgresGospodarii &) = delete;
    TProgresGospodarii &operator=(const TProgresGospodarii &) = delete;

    // The number of households, once known (a form shown before they are
    // counted is made with 0).
    void Total(int total);
    // After the n-th household, with the pages prepared so far; lets the
    // pending window messages run. False once "Stop" was pressed.
    bool Dupa(int n, int pagini);
    TVaRogAsteptati &Forma() const { return *forma_; }

private:
    std::unique_ptr<TVaRogAsteptati> forma_;
    QElapsedTimer ceas_;
    TRitmRecent ritm_; // the remaining time at the pace of the last half minute
    qint64 afisat_ = 0;
    int total_ = 0;
};

} // namespace glebar
