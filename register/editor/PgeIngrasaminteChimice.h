#pragma once

// Chapter X (from 2010): fertilisers, amendments and pesticides applied (a),
// in hectares and kilograms, and chemical fertilisers used on the main crops
// (b), whose total area and quantity are the nitrogen, phosphate and potash
// ones added up and are never typed.

#include "register/editor/PaginaGriduri.h"

namespace glebar {

class TPgeIngrasaminteChimice : public TPaginaGriduri
{
    Q_OBJECT

public:
    explicit TPgeIngrasaminteChimice(QWidget *parent = nullptr);

    static const TDescriptorPagina &Descriptor();
};

} // namespace glebar
