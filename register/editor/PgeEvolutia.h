#pragma once

// Chapter VIII: how the herds changed during the year, per half-year (every row a leaf).

#include "register/editor/PaginaCapitol.h"

namespace glebar {

class TPgeEvolutia : public TPaginaCapitol
{
    Q_OBJECT

public:
    explicit TPgeEvolutia(QWidget *parent = nullptr);

    // The description of the page's grid.
    static const TDescriptorGrid &Descriptor();
};

} // namespace glebar
