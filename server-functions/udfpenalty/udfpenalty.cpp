/*
 * Computes a late-payment increase from a schedule of rates. calcul parses the definition into
 * TListaLiniiMajorare lines, and CalculeazaMajorari then reads the two dates and the amount, clips
 * each line's interval to them and sums amount × rate × elapsed days or months. Amounts are held
 * as ten-thousandths of the unit, and the sum is kept in 128 bits. Rounding is half to even, first
 * for each line and then to cents. Each call builds its own list, so calls share no state; every
 * error becomes the "!"-prefixed text, and the result is cut to 256 characters.
 */
#include "server-functions/udfpenalty/udfpenalty.h"

#include "server-functions/common/UdfCall.h"
#include "server-functions/common/UdfError.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace glebar::udf {
namespace {

using Int128 = __int128;

constexpr std::size_t ResultLengthMax = 256;

UdfError algoError(std::string message)
{
    return UdfError("EAlgoExp", std::move(message));
}

// Dates are day numbers (days since 1 March of year 0 of the proleptic Gregorian
// calendar, shifted); only differences and month indexes are used.
using Day = std::int64_t;

// Only years 1 to 9999 pass. February has 29 days when the year is divisible by 4 but not by 100,
// or is divisible by 400: 2000 has one, 1900 does not.
bool isValidDate(int day, int month, int year)
{
    static constexpr int daysIn[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1)
        return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= daysIn[month - 1] + (month == 2 && leap ? 1 : 0);
}

struct Date
{
    int day;
    int month;
    int year;

    // Days are counted with years that start in March, so a leap day ends its year: 28.02.2000
    // gives 730483, 29.02.2000 gives 730484 and 01.03.2000 gives 730485. January or February of
    // year 1 makes y 0, so y is never negative for a valid date.
    Day number() const
    {
        const int y = month <= 2 ? year - 1 : year;
        const int era = y / 400;
        const int yearOfEra = y - era * 400;
        const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
        const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
        return Day{era} * 146097 + dayOfEra;
    }
    // Months counted from January of year 0.
    std::int64_t monthIndex() const { return std::int64_t{year} * 12 + month - 1; }
    bool operator==(const Date &) const = default;
    // Ordering goes by day number and matches calendar order for valid dates; equality compares
    // the three fields.
    auto operator<=>(const Date &other) const { return number() <=> other.number(); }
};

// Only spaces and tabs count as blanks here; an all-blank text becomes empty.
std::string_view trimBlanks(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Always yields at least one part. An empty text gives one empty part, and adjacent separators
// give an empty part between them: "1..2" gives "1", "" and "2".
std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const auto end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

int numberOrZero(std::string_view text)
{
    int value = 0;
    return readInt32(text, value) ? value : 0;
}

// Reads D.M.YYYY. "5. 3 .2021" is 5 March 2021 because each part is trimmed, while "5 3.2021"
// fails because a blank stays inside a part. A part that is not a number reads as 0, which no
// valid date has, so it fails as well.
Date CitesteData(std::string_view text)
{
    // Full stops separate, and so do blanks inside a part.
    std::vector<std::string_view> parts;
    for (std::string_view part : split(trimBlanks(text), '.')) {
        part = trimBlanks(part);
        if (part.find_first_of(" \t") != std::string_view::npos)
            throw algoError("Data nu este formatata corect");
        parts.push_back(part);
    }
    if (parts.size() != 3)
        throw algoError("Data nu este formatata corect");
    const Date date{numberOrZero(parts[0]), numberOrZero(parts[1]), numberOrZero(parts[2])};
    if (!isValidDate(date.day, date.month, date.year))
        throw algoError("Data nu este formatata corect");
    return date;
}

bool allDigits(std::string_view text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Ten-thousandths of the currency unit with two significant decimals; a leading
// minus sign applies to the whole amount.
std::int64_t CitesteSuma(std::string_view text)
{
    // Only the first two decimals count, and the rest are cut, not rounded: "12.345" gives
    // 12*10000 + 34*100 = 123400, "-0.5" gives -5000 and "7" gives 70000.
    text = trimBlanks(text);
    const auto point = text.find('.');
    std::string_view whole = text.substr(0, point);
    std::string fraction = point == std::string_view::npos ? "0" : std::string(text.substr(point + 1));
    if (fraction.size() < 2)
        fraction.append(2 - fraction.size(), '0');
    fraction.resize(2);

    const bool negative = !whole.empty() && whole.front() == '-';
    std::string_view digits = whole;
    // A '+' sign is accepted and dropped. A text with nothing before the point, such as ".5",
    // fails here because its digit part is empty.
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
        digits.remove_prefix(1);
    // 922337203685477 units is the largest amount that fits in ten-thousandths.
    if (!allDigits(digits) || digits.size() > 15)
        throw integerConversionError(whole);
    // Anything other than digits after the point fails, a sign included.
    if (!allDigits(fraction))
        throw integerConversionError(fraction);
    // At most 15 digits reach stoll, so it cannot overflow.
    const std::int64_t units = std::stoll(std::string(digits));
    // With 922337203685476 units and .99, the magnitude is 9223372036854769900, still below
    // INT64_MAX, so the multiplication below cannot overflow.
    if (units > 922337203685476)
        throw integerConversionError(whole);
    const std::int64_t magnitude = units * 10000 + std::stoll(fraction) * 100;
    return negative ? -magnitude : magnitude;
}

// num / den rounded to the nearest integer, halves to the even neighbour; den > 0.
Int128 divideHalfEven(Int128 num, Int128 den)
{
    // 25/10 gives 2 and 35/10 gives 4, halves going to even. -25/10 gives -2, -35/10 gives -4 and
    // 26/10 gives 3.
    const Int128 quotient = num / den;
    const Int128 remainder = num % den;
    // The remainder has the sign of num: a rounding away from zero goes that way.
    const Int128 twice = (remainder < 0 ? -remainder : remainder) * 2;
    if (twice > den || (twice == den && quotient % 2 != 0))
        return remainder < 0 ? quotient - 1 : quotient + 1;
    return quotient;
}

// Prints cents with at least one whole digit and exactly two decimals: 5 gives "0.05", -123 gives
// "-1.23" and 0 gives "0.00". Working on the magnitude keeps each remainder digit non-negative.
std::string formatCents(Int128 cents)
{
    const bool negative = cents < 0;
    if (negative)
        cents = -cents;
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(cents % 10)));
        cents /= 10;
    } while (cents != 0);
    if (digits.size() < 3)
        digits.insert(0, 3 - digits.size(), '0');
    digits.insert(digits.size() - 2, 1, '.');
    return negative ? "-" + digits : digits;
}

// PeZi comes from method code "3" and PeLuna from "1000".
enum class Metoda { PeZi, PeLuna };

// A line applies its rate from start up to end, which is the next line's start; the last line has
// no end and runs up to the calculation's end date.
struct TLinieMajorare
{
    Date start;
    std::optional<Date> end; // empty while open
    int rate;                // hundredths of a percent
    Metoda method;
};

class TListaLiniiMajorare
{
public:
    // A definition is a series of triples separated by '-': a date code DDMMYYYY, a rate and a
    // method code. For "01012020-5-3-01072020-10-1000", the first line charges rate 5 per day from
    // 1 January to 1 July 2020, and the second charges rate 10 per month from 1 July 2020 on.
    void IncarcaDefinitie(std::string_view definition)
    {
        lines_.clear();
        // Empty pieces are dropped, so repeated or trailing '-' do no harm. Since '-' separates
        // pieces, no piece carries a minus sign, and a rate is never negative.
        std::vector<std::string_view> pieces;
        for (std::string_view piece : split(definition, '-'))
            if (!(piece = trimBlanks(piece)).empty())
                pieces.push_back(piece);
        if (pieces.size() % 3 != 0)
            throw algoError("Numarul de elemente din definitie nu este divizibil la 3");

        for (std::size_t i = 0; i < pieces.size(); i += 3) {
            std::string dateCode(pieces[i]);
            // "1012020" becomes "01012020", which is 1 January 2020; a code of any other length
            // fails below.
            if (dateCode.size() == 7)
                dateCode.insert(0, 1, '0');
            if (dateCode.size() != 8)
                throw algoError("Numarul \"" + dateCode + "\" nu este un \"cod data\" valid");
            if (!allDigits(dateCode))
                throw algoError("coddata: Numarul \"" + dateCode + "\" este altceva decat un numar.");
            int rate = 0;
            if (!readInt32(pieces[i + 1], rate))
                throw algoError("codprocent: Numarul \"" + std::string(pieces[i + 1]) +
                                "\" este altceva decat un numar");
            const std::string_view methodCode = pieces[i + 2];
            if (methodCode != "3" && methodCode != "1000")
                throw algoError("codmetoda: Numarul \"" + std::string(methodCode) +
                                "\" nu este un cod de metoda de calcul valid");
            const std::string day = dateCode.substr(0, 2), month = dateCode.substr(2, 2),
                              year = dateCode.substr(4, 4);
            const Date start{std::stoi(day), std::stoi(month), std::stoi(year)};
            if (!isValidDate(start.day, start.month, start.year))
                throw algoError("coddata: Numarul\"" + dateCode + "\" (" + day + "-" + month + "-" + year +
                                ") nu reprezinta o data calendaristica valida");
            lines_.push_back({start, std::nullopt, rate, methodCode == "3" ? Metoda::PeZi : Metoda::PeLuna});
        }

        // Equal starts are allowed and give an empty line, which the calculation skips.
        for (std::size_t i = 1; i < lines_.size(); ++i) {
            if (lines_[i].start < lines_[i - 1].start)
                throw algoError("datele calendaristice nu sunt in ordine");
            lines_[i - 1].end = lines_[i].start;
        }
    }

    std::string CalculeazaMajorari(std::string_view fromText, std::string_view toText,
                                   std::string_view amountText) const
    {
        const Date from = CitesteData(fromText);
        const Date to = CitesteData(toText);
        const std::int64_t amount = CitesteSuma(amountText);

        // Every product fits in 128 bits: amount < 2^63, rate < 2^31, days < 2^22.
        Int128 total = 0;
        for (const TLinieMajorare &line : lines_) {
            // Clipping a line from 1.1.2020 to 1.7.2020 to a period from 1.3.2020 to 31.12.2020
            // gives a = 1.3.2020 and b = 1.7.2020. If to is not after from, every line is skipped
            // and the result is "0.00".
            const Date a = std::max(line.start, from);
            const Date b = line.end ? std::min(*line.end, to) : to;
            if (!(b > a))
                continue;
            // Method "1000" counts the first days of a month after a up to and including b.
            const std::int64_t n =
                line.method == Metoda::PeZi ? b.number() - a.number() : b.monthIndex() - a.monthIndex();
            // An amount in ten-thousandths times a rate in hundredths of a percent, divided by
            // 10000, stays in ten-thousandths. For example, 100 units (1000000) at rate 5 for 10
            // days gives 5000, which is 0.50. Each line is rounded on its own before it is added.
            total += divideHalfEven(Int128{amount} * line.rate * n, 10000);
        }
        // The increase is an amount like any other: it must fit where amounts are kept.
        constexpr Int128 AmountMax = INT64_MAX;
        if (total > AmountMax || total < -AmountMax)
            throw algoError("Majorarea calculata depaseste suma maxima care poate fi reprezentata");
        // Ten-thousandths are rounded to cents half to even: 5000 gives "0.50", and 12350 gives
        // 124 cents, "1.24".
        return formatCents(divideHalfEven(total, 100));
    }

private:
    std::vector<TLinieMajorare> lines_;
};

std::string calcul(std::string_view from, std::string_view to, std::string_view amount,
                   std::string_view definition)
{
    // Errors become result text here, so textResult answers SQL NULL only when that text cannot be
    // allocated.
    try {
        TListaLiniiMajorare lines;
        // The definition is loaded before the dates and the amount are read, so when both are
        // wrong, the definition error is the one reported.
        lines.IncarcaDefinitie(definition);
        return lines.CalculeazaMajorari(from, to, amount);
    } catch (...) {
        const ErrorText error = currentError();
        return "!" + error.className + " / " + error.message;
    }
}

} // namespace
} // namespace glebar::udf

using namespace glebar::udf;

char *udf_calcul(const char *arg1, const char *arg2, const char *arg3, const char *arg4, const char *arg5)
{
    // With "math" in arg5, the arguments are from, to, amount and definition. Otherwise arg5 is
    // the from date, arg4 the to date, arg3 the amount and arg2 the definition, and arg1 is not
    // read.
    return textResult([&] {
        // OrdineArgumente
        std::string result = textArg(arg5) == "math"
                                 ? calcul(textArg(arg1), textArg(arg2), textArg(arg3), textArg(arg4))
                                 : calcul(textArg(arg5), textArg(arg4), textArg(arg3), textArg(arg2));
        // The cut applies to error texts too, so a long message reaches the caller shortened.
        if (result.size() > ResultLengthMax)
            result.resize(ResultLengthMax);
        return result;
    });
}
