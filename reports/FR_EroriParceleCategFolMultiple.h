#pragma once

// The lists of parcels recorded against the rules of the land categories,
// one run per household and year that has such a parcel (cursor
// "Cursor_IDR", over all years), with the household's identification ("fDI",
// and "fPF"/"fPJ" by person type) and its parcels ("fP"). The wait form shows
// the progress and offers "Stop" (the pages so far are shown); with no such
// parcel the clerk is told so and nothing is previewed.

#include "reports/ModulRaport.h"

#include <functional>

namespace glebar {

class TProgresGospodarii;

class TFR_EroriParcele : public TModulRaport
{
    Q_OBJECT
public:
    void Tipareste();

    // Households run so far by the last print.
    int GospodariiTiparite() const { return gospodarii_; }
    // The wait form's progress, during a print only.
    TProgresGospodarii *Progres() const { return progres_; }
    // Called after each household, before the pending window messages run
    // (n: households run so far).
    std::function<void(int n)> DupaGospodarie;

protected:
    // sqlGospodarii: the households and years (ID_R, AN) to list; sqlParcele:
    // a household's parcels as "fP"; mesajNimic: what the clerk is told when
    // there is none.
    TFR_EroriParcele(const QString &layout, const QString &sqlGospodarii, const QString &sqlParcele,
                     const QString &mesajNimic, QObject *owner);

private:
    void bucla();
    QString mesajNimic_;
    int gospodarii_ = 0;
    TProgresGospodarii *progres_ = nullptr;
};

// Parcels recorded under more than one land category in the same year
// (layout "EroriParceleCategFolMultiple"), with every parcel of the household.
class TFR_EroriParceleCategFolMultiple : public TFR_EroriParcele
{
    Q_OBJECT
public:
    explicit TFR_EroriParceleCategFolMultiple(QObject *owner = nullptr);
};

// Parcels recorded on a total land category, one with a formula (such as
// "Teren agricol - total"), which holds no parcel of its own (layout
// "EroriParceleCategFolFormula"), with those parcels of the household alone.
class TFR_EroriParceleCategFolFormula : public TFR_EroriParcele
{
    Q_OBJECT
public:
    explicit TFR_EroriParceleCategFolFormula(QObject *owner = nullptr);
};

} // namespace glebar
