#pragma once

// Chapter V: scattered fruit trees (a), orchards with their number of trees
// (b), other fruit plantations on farm land (c), vineyards, vine nurseries and
// hop fields (d), one grid per tab. Grid a shows the trees bearing fruit, and
// from 2010 the young trees too.

#include "register/editor/PaginaGriduri.h"

namespace glebar {

class TPgePomiFructiferi : public TPaginaGriduri
{
    Q_OBJECT

public:
    explicit TPgePomiFructiferi(QWidget *parent = nullptr);

    static const TDescriptorPagina &Descriptor();
};

} // namespace glebar
