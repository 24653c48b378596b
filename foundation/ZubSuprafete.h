#pragma once

// Areas: square metres as a fixed-point value (four decimals), shown and typed
// as whole hectares plus ares (1 ha = 10,000 m², 1 ar = 100 m²).

#include "platform/core/Currency.h"

#include <cstdint>

namespace glebar {

// hectares × 10,000 + ares × 100 square metres, exact (formed in 64 bits).
Currency SuprafataDinHaAri(std::int32_t hectare, Currency ari);

// The ares beyond the whole hectares: the area truncated toward zero to whole
// hundredths of a square metre, modulo one hectare, read as ares.
Currency AriDinSuprafata(Currency suprafata);

// The whole hectares of the area, truncated toward zero.
std::int64_t HaDinSuprafata(Currency suprafata);

} // namespace glebar
