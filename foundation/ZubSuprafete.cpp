#include "foundation/ZubSuprafete.h"

namespace glebar {

namespace {
constexpr std::int64_t MetriPatratiPeHectar = 10000;
constexpr std::int64_t MetriPatratiPeAr = 100;
} // namespace

Currency SuprafataDinHaAri(std::int32_t hectare, Currency ari)
{
    return std::int64_t(hectare) * MetriPatratiPeHectar * CurrencyScale + ari * MetriPatratiPeAr;
}

Currency AriDinSuprafata(Currency suprafata)
{
    // Hundredths of a square metre are ten-thousandths of an ar.
    const std::int64_t sutimiMetru = suprafata / 100;
    return sutimiMetru % (MetriPatratiPeHectar * 100);
}

std::int64_t HaDinSuprafata(Currency suprafata)
{
    return suprafata / (MetriPatratiPeHectar * CurrencyScale);
}

} // namespace glebar
