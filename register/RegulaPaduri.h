#pragma once

// The rule both the household's forests and the forests configuration keep.

#include "platform/core/Currency.h"

#include <QString>

namespace glebar {

// A forest's surface in functional group 2 over 20 years never exceeds its
// total: the household's tab and the forests configuration refuse it alike.
inline const QString MesajSuprafataGrupaII = QStringLiteral(
    "Va rog introduceti suprafata padurii, aflate in gr. II funcţ. cu vârsta > 20 de ani, mai mică "
    "decât suprafaţa totală!");
inline bool SuprafataGrupaIIValida(Currency total, Currency grupaII)
{
    return grupaII <= total;
}

} // namespace glebar
