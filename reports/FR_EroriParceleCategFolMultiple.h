#pragma once

// The list of parcels recorded under more than one land category in the same
// year, layout "EroriParceleCategFolMultiple": one run per household and year
// that has such a parcel (cursor "Cursor_IDR", over all years), with the
// household's identification ("fDI", and "fPF"/"fPJ" by person type) and its
// parcels ("fP").

#include "reports/ModulRaport.h"

namespace glebar {

class TFR_EroriParceleCategFolMultiple : public TModulRaport
{
    Q_OBJECT
public:
    explicit TFR_EroriParceleCategFolMultiple(QObject *owner = nullptr);

    void Tipareste();

    // Households run so far by the last print.
    int GospodariiTiparite() const { return gospodarii_; }

private:
    int gospodarii_ = 0;
};

} // namespace glebar
