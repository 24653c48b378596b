#pragma once

#include <cstdint>

namespace glebar {

// Amounts and surfaces: a 64-bit integer holding the value times 10,000
// (four decimals), never a floating-point number.
using Currency = std::int64_t;
inline constexpr Currency CurrencyScale = 10000;

} // namespace glebar
