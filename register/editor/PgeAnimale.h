#pragma once

// Chapter VII: domestic animals (and wild animals bred in captivity) at the start of the year, or
// of each half-year from 2010; the columns shown depend on the year. The table keeps no remarks,
// so the grid offers none.

#include "register/editor/PaginaCapitol.h"

namespace glebar {

class TPgeAnimale : public TPaginaCapitol
{
    Q_OBJECT

public:
    explicit TPgeAnimale(QWidget *parent = nullptr);

    // The description of the page's grid.
    static const TDescriptorGrid &Descriptor();
};

} // namespace glebar
