#pragma once

// What the register's value columns hold, for every writer of them (the
// household editor, the import).

#include "platform/core/Currency.h"

#include <cstdint>

namespace glebar {

// The largest value a value column holds: an integer column 2,147,483,647; an
// area (domain SUPRAFATA, NUMERIC(15,4)) 99,999,999,999.9999 m², that is
// 9,999,999 ha 99.9999 ar.
inline constexpr std::int64_t MaximColoanaIntreg = 2147483647;
inline constexpr Currency MaximColoanaSuprafata = 999999999999999;

} // namespace glebar
