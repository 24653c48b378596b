#pragma once

// Chapter III: how the agricultural area within the locality is used (one area per row; only the
// nomenclature rows marked visible are shown, rows stored for hidden ones are left in place).

#include "register/editor/PaginaCapitol.h"

namespace glebar {

class TPgeUtilSuprAgr : public TPaginaCapitol
{
    Q_OBJECT

public:
    explicit TPgeUtilSuprAgr(QWidget *parent = nullptr);

    // The description of the page's grid.
    static const TDescriptorGrid &Descriptor();
};

} // namespace glebar
