#pragma once

// Areas: square metres as a fixed-point value (four decimals), shown and typed
// as whole hectares plus ares (1 ha = 10,000 m², 1 ar = 100 m²).

#include "platform/core/Currency.h"

#include <cstdint>

namespace glebar {

// hectares × 10,000 + ares × 100 square metres, exact, in 64 bits. An area
// beyond the 64-bit range raises "Suprafata ... este prea mare" instead of
// wrapping.
Currency SuprafataDinHaAri(std::int64_t hectare, Currency ari);

// The sum (semn 1) or difference (semn -1) of two areas; beyond the 64-bit
// range it raises like SuprafataDinHaAri.
Currency CombinaSuprafete(Currency a, Currency b, int semn);

// The ares beyond the whole hectares: the area truncated toward zero to whole
// hundredths of a square metre, modulo one hectare, read as ares.
Currency AriDinSuprafata(Currency suprafata);

// The whole hectares of the area, truncated toward zero.
std::int64_t HaDinSuprafata(Currency suprafata);

} // namespace glebar
