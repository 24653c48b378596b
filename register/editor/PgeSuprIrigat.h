#pragma once

// Chapter VI: areas fitted for irrigation, total, inside and outside the built-up area; the total
// of a row is the sum of the other two after every edit.

#include "register/editor/PaginaCapitol.h"

namespace glebar {

class TPgeSuprIrigat : public TPaginaCapitol
{
    Q_OBJECT

public:
    explicit TPgeSuprIrigat(QWidget *parent = nullptr);

    // The description of the page's grid.
    static const TDescriptorGrid &Descriptor();
};

} // namespace glebar
