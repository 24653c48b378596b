#pragma once
// Numbers and dates written the program's own way, whatever the settings of
// the run: digits grouped in threes with ".", a decimal mark chosen by the
// caller, lower-case Romanian month names. Amounts are written from their
// 64-bit value and never pass through double.
#include "platform/core/Currency.h"

#include <QDate>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace glebar {

// The magnitude of a signed value, also of the smallest 64-bit value.
constexpr std::uint64_t ModulValoare(std::int64_t valoare)
{
    return valoare < 0 ? std::uint64_t(0) - std::uint64_t(valoare) : std::uint64_t(valoare);
}

// Decimal digits grouped in threes from the right with "." (1234567 -> 1.234.567).
QString GrupeazaCifre(std::uint64_t valoare);
// A text of digits grouped the same way with the given separator.
QString GrupeazaCifre(QStringView cifre, QChar separator = QLatin1Char('.'));

// "-" for a negative amount, the whole part grouped with ".", then, when
// `zecimale` > 0, the decimal mark and the first `zecimale` of the four
// decimals (cut, not rounded).
QString ScrieSuma(std::int32_t zecimale, Currency valoare, QStringView marcaZecimala);

// A decimal number held as its digits, of any size: exact for amounts and
// 64-bit integers, the shortest text that reads back as the same double for
// floating-point values.
struct NumarZecimal
{
    bool negativ = false;
    QString intreg;  // digits without leading zeros ("" for a zero whole part)
    QString fractie; // digits without trailing zeros

    static NumarZecimal DinSuma(Currency valoare);
    static NumarZecimal DinIntreg(std::int64_t valoare);
    // Empty for NaN and the infinities.
    static std::optional<NumarZecimal> DinDouble(double valoare);
    // An optional sign, digits and at most one decimal mark (blanks around are
    // allowed); empty for any other text.
    static std::optional<NumarZecimal> DinText(QStringView text, QChar marcaZecimala);

    bool EsteZero() const { return intreg.isEmpty() && fractie.isEmpty(); }
    // Rounded to `zecimale` decimals, halves away from zero.
    NumarZecimal Rotunjit(int zecimale) const;
    // Rounded to four decimals; empty beyond the range of an amount.
    std::optional<Currency> CaSuma() const;
    // Rounded to a whole number; empty beyond the 64-bit range.
    std::optional<std::int64_t> CaIntreg() const;
    // Rounded to four decimals and written as ScrieSuma writes an amount.
    QString ScrieCaSuma(std::int32_t zecimale, QStringView marcaZecimala) const;
    double CaDouble() const;
};

// Month names, lower case, for the months 1 to 12 (empty for any other number).
QString NumeLunaLunga(int luna);
QString NumeLunaScurta(int luna);
// 05/03
QString DataZiLuna(const QDate &data);
// 05/03/12: the third and fourth characters of the year (a shorter year is
// first padded on the right with "?").
QString DataZiLunaAnScurt(const QDate &data);
// 5 martie 2012
QString DataInLitere(const QDate &data);

// A text of a paper made of the parts that exist: each part is a label and a
// value ("str. ", street), written as the label followed by the trimmed
// value, the parts joined by the separator; a part whose value is blank is
// left out with its label. {"str. ", ""}, {"nr. ", "22"} with " " gives "nr. 22".
QString TextDinParti(const QString &separator, const std::vector<std::pair<QString, QString>> &parti);

// A count with its noun as Romanian writes it: the singular for one, the
// plural for any other number, with "de" before the plural from 20 on when
// the last two digits are 00 or 20 to 99: "0 înscrieri", "1 înscriere",
// "19 înscrieri", "20 de înscrieri", "101 înscrieri", "1000 de înscrieri".
QString NumarCuSubstantiv(qint64 numar, const QString &singular, const QString &plural);

} // namespace glebar
