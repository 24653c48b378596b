#pragma once

// Chapter IX: farm machinery, installations and means of transport at the start of the year
// (pieces; every row a leaf).

#include "register/editor/PaginaCapitol.h"

namespace glebar {

class TPgeUtilaje : public TPaginaCapitol
{
    Q_OBJECT

public:
    explicit TPgeUtilaje(QWidget *parent = nullptr);

    // The description of the page's grid.
    static const TDescriptorGrid &Descriptor();
};

} // namespace glebar
