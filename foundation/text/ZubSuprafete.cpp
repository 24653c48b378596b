/*
 * Converts between hectares plus ares and a single fixed-point area in square metres. Every
 * multiplication, sum and difference is checked with the GCC/Clang overflow built-ins, so an
 * oversized area raises instead of wrapping.
 */
#include "foundation/text/ZubSuprafete.h"

#include "platform/core/Exceptions.h"

#include <QString>

namespace glebar {

namespace {
constexpr std::int64_t MetriPatratiPeHectar = 10000;
constexpr std::int64_t MetriPatratiPeAr = 100;

[[noreturn]] void SuprafataPreaMare()
{
    throw Exception(QStringLiteral("Suprafata rezultata este prea mare pentru a putea fi calculata!"));
}
} // namespace

Currency SuprafataDinHaAri(std::int64_t hectare, Currency ari)
{
    std::int64_t dinHa = 0, dinAri = 0, suma = 0;
    // Ares are already a fixed-point value, so they take only the 100 m² factor, while whole
    // hectares also take CurrencyScale.
    if (__builtin_mul_overflow(hectare, MetriPatratiPeHectar * CurrencyScale, &dinHa) ||
        __builtin_mul_overflow(ari, MetriPatratiPeAr, &dinAri) ||
        __builtin_add_overflow(dinHa, dinAri, &suma))
        SuprafataPreaMare();
    return suma;
}

Currency CombinaSuprafete(Currency a, Currency b, int semn)
{
    std::int64_t rezultat = 0;
    if (semn < 0 ? __builtin_sub_overflow(a, b, &rezultat) : __builtin_add_overflow(a, b, &rezultat))
        SuprafataPreaMare();
    return rezultat;
}

Currency AriDinSuprafata(Currency suprafata)
{
    // Hundredths of a square metre are ten-thousandths of an ar.
    const std::int64_t sutimiMetru = suprafata / 100;
    // Takes the remainder modulo one hectare in hundredths of a square metre; the C++ remainder
    // keeps the sign, so a negative area gives negative ares.
    return sutimiMetru % (MetriPatratiPeHectar * 100);
}

std::int64_t HaDinSuprafata(Currency suprafata)
{
    return suprafata / (MetriPatratiPeHectar * CurrencyScale);
}

} // namespace glebar
