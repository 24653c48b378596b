#pragma once

// The agricultural-land error list: one report over the first hundred
// households in register order (the cursor "Cursor_IDR", exposed to the
// layout as "fCursor_IDR"), layout "EroriTerenAgricol". No command offers it
// yet: only the layout check makes one.

#include "reports/ModulRaport.h"

namespace glebar {

class TFR_EroriTerenAgricol : public TModulRaport
{
    Q_OBJECT
public:
    explicit TFR_EroriTerenAgricol(QObject *owner = nullptr);

    Query &Cursor_IDR() const { return QueryDupaNume(QStringLiteral("Cursor_IDR")); }
};

} // namespace glebar
