/*
 * Writes amounts, integers and dates as text and holds decimal numbers as digit strings
 * (NumarZecimal). Every constructor (DinSuma, DinIntreg, DinDouble, DinText) fills the sign, whole
 * digits and fraction digits, then passes through Normalizat. So each value has no leading whole
 * zeros and no trailing fraction zeros, and a zero is never negative. Going back, CaSuma and
 * CaIntreg first round with Rotunjit. Magnitudine then builds the scaled magnitude digit by digit
 * and refuses overflow, and CuSemn applies the sign. Month names and dates use fixed forms,
 * whatever the run's settings.
 */
#include "platform/core/ValoriText.h"

#include <QStringList>

#include <QLocale>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace glebar {

namespace {

constexpr std::array<const char *, 12> LuniLungi = {"ianuarie",   "februarie", "martie",    "aprilie",
                                                    "mai",        "iunie",     "iulie",     "august",
                                                    "septembrie", "octombrie", "noiembrie", "decembrie"};
constexpr std::array<const char *, 12> LuniScurte = {"ian", "feb", "mar", "apr", "mai", "iun",
                                                     "iul", "aug", "sep", "oct", "nov", "dec"};

// Pads to two digits with a leading zero (5 -> "05"); longer numbers are not cut.
QString DouaCifre(int numar)
{
    return QString::number(numar).rightJustified(2, QLatin1Char('0'));
}

bool EsteCifra(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

void FaraZerouriInFata(QString &cifre)
{
    qsizetype i = 0;
    while (i < cifre.size() && cifre.at(i) == QLatin1Char('0'))
        ++i;
    cifre.remove(0, i);
}

void FaraZerouriLaCoada(QString &cifre)
{
    qsizetype n = cifre.size();
    while (n > 0 && cifre.at(n - 1) == QLatin1Char('0'))
        --n;
    cifre.truncate(n);
}

// Gives the form the struct's fields promise: "007" and "500" become "7" and "5", and a zero of
// either sign becomes positive, so "-0" and "0" write the same.
NumarZecimal Normalizat(NumarZecimal n)
{
    FaraZerouriInFata(n.intreg);
    FaraZerouriLaCoada(n.fractie);
    if (n.EsteZero())
        n.negativ = false;
    return n;
}

// The magnitude of the digits, scaled by 10^zecimale; empty when it passes `limita`.
std::optional<std::uint64_t> Magnitudine(const NumarZecimal &n, int zecimale, std::uint64_t limita)
{
    // The fraction is padded or cut to `zecimale` digits, not rounded, so callers round first:
    // 12.3456789 with 4 decimals gives the digits "123456".
    const QString cifre = n.intreg + n.fractie.leftJustified(zecimale, QLatin1Char('0'), true);
    std::uint64_t v = 0;
    for (const QChar c : cifre) {
        // Any step past the 64-bit unsigned range gives empty before the limit is even compared.
        if (__builtin_mul_overflow(v, std::uint64_t(10), &v) ||
            __builtin_add_overflow(v, std::uint64_t(c.unicode() - '0'), &v))
            return std::nullopt;
    }
    if (v > limita)
        return std::nullopt;
    return v;
}

std::optional<std::int64_t> CuSemn(const NumarZecimal &n, int zecimale)
{
    const std::uint64_t maxim = std::uint64_t(std::numeric_limits<std::int64_t>::max());
    // A negative value may reach one past the largest int64, so the smallest int64 fits.
    const auto m = Magnitudine(n, zecimale, n.negativ ? maxim + 1 : maxim);
    if (!m)
        return std::nullopt;
    // Negating in unsigned arithmetic before converting keeps the smallest int64, whose magnitude
    // has no positive int64.
    return n.negativ ? std::int64_t(std::uint64_t(0) - *m) : std::int64_t(*m);
}

} // namespace

QString GrupeazaCifre(std::uint64_t valoare)
{
    return GrupeazaCifre(QString::number(valoare));
}

QString GrupeazaCifre(QStringView cifre, QChar separator)
{
    QString text = cifre.toString();
    // Inserting from the right leaves the earlier positions unchanged: "1234567" gets a mark at 4,
    // then at 1, giving "1.234.567"; stopping at i > 0 keeps a mark off the front.
    for (qsizetype i = text.size() - 3; i > 0; i -= 3)
        text.insert(i, separator);
    return text;
}

QString ScrieSuma(std::int32_t zecimale, Currency valoare, QStringView marcaZecimala)
{
    const std::uint64_t modul = ModulValoare(valoare);
    QString text = GrupeazaCifre(modul / std::uint64_t(CurrencyScale));
    if (zecimale > 0) {
        // The remainder is padded to four digits, so 50 becomes "0050" and two decimals write
        // "00"; more than four decimals still write four.
        const QString fractie =
            QStringLiteral("%1").arg(modul % std::uint64_t(CurrencyScale), 4, 10, QLatin1Char('0'));
        text += marcaZecimala.toString() + fractie.left(std::min(zecimale, 4));
    }
    // The sign comes from the value, since the magnitude has lost it.
    if (valoare < 0)
        text.prepend(QLatin1Char('-'));
    return text;
}

NumarZecimal NumarZecimal::DinSuma(Currency valoare)
{
    const std::uint64_t modul = ModulValoare(valoare);
    NumarZecimal n;
    n.negativ = valoare < 0;
    n.intreg = QString::number(modul / std::uint64_t(CurrencyScale));
    // A remainder of 5000 gives "5000", which Normalizat shortens to "5".
    n.fractie = QStringLiteral("%1").arg(modul % std::uint64_t(CurrencyScale), 4, 10, QLatin1Char('0'));
    return Normalizat(n);
}

NumarZecimal NumarZecimal::DinIntreg(std::int64_t valoare)
{
    NumarZecimal n;
    n.negativ = valoare < 0;
    n.intreg = QString::number(ModulValoare(valoare));
    return Normalizat(n);
}

std::optional<NumarZecimal> NumarZecimal::DinDouble(double valoare)
{
    if (!std::isfinite(valoare))
        return std::nullopt;
    // the shortest digits that read back as the same double, in plain notation
    const QString text = QString::number(std::fabs(valoare), 'f', QLocale::FloatingPointShortest);
    const qsizetype punct = text.indexOf(QLatin1Char('.'));
    NumarZecimal n;
    // signbit marks -0.0 as negative, but Normalizat then clears the sign of that zero.
    n.negativ = std::signbit(valoare);
    n.intreg = punct < 0 ? text : text.left(punct);
    n.fractie = punct < 0 ? QString() : text.mid(punct + 1);
    return Normalizat(n);
}

std::optional<NumarZecimal> NumarZecimal::DinText(QStringView text, QChar marcaZecimala)
{
    text = text.trimmed();
    NumarZecimal n;
    if (!text.isEmpty() && (text.front() == QLatin1Char('-') || text.front() == QLatin1Char('+'))) {
        n.negativ = text.front() == QLatin1Char('-');
        text = text.mid(1);
    }
    bool marca = false;
    bool cifre = false;
    for (const QChar c : text) {
        if (EsteCifra(c)) {
            (marca ? n.fractie : n.intreg) += c;
            cifre = true;
        } else if (c == marcaZecimala && !marca) {
            marca = true;
        } else {
            return std::nullopt;
        }
    }
    // A lone sign or a lone mark has no digits and is refused, while "5," and ",5" are accepted;
    // "-0012,50" with ',' gives negative, "12", "5".
    if (!cifre)
        return std::nullopt;
    return Normalizat(n);
}

NumarZecimal NumarZecimal::Rotunjit(int zecimale) const
{
    // A negative count of decimals is treated as zero.
    zecimale = std::max(zecimale, 0);
    if (fractie.size() <= zecimale)
        return *this;
    NumarZecimal n = *this;
    // Only the first dropped digit decides; since the digits are the magnitude and the sign is
    // kept, halves go away from zero.
    const bool inSus = fractie.at(zecimale) >= QLatin1Char('5');
    QString cifre = intreg + fractie.left(zecimale);
    if (inSus) {
        // Carry: rounding 9.96 to one decimal turns "99" into "00", then prepends "1", giving
        // "100", split as "10" and "0" and normalized to 10.
        qsizetype i = cifre.size() - 1;
        for (; i >= 0 && cifre.at(i) == QLatin1Char('9'); --i)
            cifre[i] = QLatin1Char('0');
        if (i >= 0)
            cifre[i] = QChar(cifre.at(i).unicode() + 1);
        else
            cifre.prepend(QLatin1Char('1'));
    }
    n.intreg = cifre.left(cifre.size() - zecimale);
    n.fractie = cifre.right(zecimale);
    return Normalizat(n);
}

// The number rounded to four decimals, as a signed 64-bit count of ten-thousandths.
std::optional<Currency> NumarZecimal::CaSuma() const
{
    return CuSemn(Rotunjit(4), 4);
}

std::optional<std::int64_t> NumarZecimal::CaIntreg() const
{
    return CuSemn(Rotunjit(0), 0);
}

QString NumarZecimal::ScrieCaSuma(std::int32_t zecimale, QStringView marcaZecimala) const
{
    if (const auto suma = CaSuma())
        return ScrieSuma(zecimale, *suma, marcaZecimala);
    // Beyond an amount's range the digits are written directly in the same layout, a zero whole
    // part as "0".
    const NumarZecimal n = Rotunjit(4);
    QString text = GrupeazaCifre(n.intreg.isEmpty() ? QStringLiteral("0") : n.intreg);
    if (zecimale > 0)
        text += marcaZecimala.toString() + n.fractie.leftJustified(4, QLatin1Char('0')).left(zecimale);
    if (n.negativ)
        text.prepend(QLatin1Char('-'));
    return text;
}

double NumarZecimal::CaDouble() const
{
    const QString text = (negativ ? QStringLiteral("-") : QString()) +
                         (intreg.isEmpty() ? QStringLiteral("0") : intreg) + QLatin1Char('.') + fractie +
                         QLatin1Char('0');
    return text.toDouble();
}

QString NumeLunaLunga(int luna)
{
    // Months outside 1 to 12 give an empty text rather than a read past the table.
    return luna >= 1 && luna <= 12 ? QString::fromLatin1(LuniLungi[size_t(luna - 1)]) : QString();
}

QString NumeLunaScurta(int luna)
{
    return luna >= 1 && luna <= 12 ? QString::fromLatin1(LuniScurte[size_t(luna - 1)]) : QString();
}

QString DataZiLuna(const QDate &data)
{
    if (!data.isValid())
        return QString();
    return DouaCifre(data.day()) + QLatin1Char('/') + DouaCifre(data.month());
}

QString DataZiLunaAnScurt(const QDate &data)
{
    if (!data.isValid())
        return QString();
    // The year 2012 gives "12"; the year 987 becomes "987?" and gives "7?".
    const QString an = QString::number(data.year()).leftJustified(4, QLatin1Char('?'));
    return DataZiLuna(data) + QLatin1Char('/') + an.mid(2, 2);
}

QString DataInLitere(const QDate &data)
{
    if (!data.isValid())
        return QString();
    // The day is not padded: "5 martie 2012".
    return QStringLiteral("%1 %2 %3").arg(data.day()).arg(NumeLunaLunga(data.month())).arg(data.year());
}

QString TextDinParti(const QString &separator, const std::vector<std::pair<QString, QString>> &parti)
{
    QStringList existente;
    for (const auto &[eticheta, valoare] : parti)
        if (const QString v = valoare.trimmed(); !v.isEmpty())
            existente << eticheta + v;
    return existente.join(separator);
}

QString NumarCuSubstantiv(qint64 numar, const QString &singular, const QString &plural)
{
    // Plus or minus one takes the singular.
    if (numar == 1 || numar == -1)
        return QString::number(numar) + QLatin1Char(' ') + singular;
    // the magnitude's last two digits, without overflowing at the smallest value
    const qint64 ultimele = numar < 0 ? -(numar % 100) : numar % 100;
    // 1000 ends in 00 and 120 in 20, so both take "de"; 101 and 119 do not; -120 gives 20 and
    // takes "de".
    const bool cuDe = (numar >= 20 || numar <= -20) && (ultimele == 0 || ultimele >= 20);
    return QString::number(numar) + (cuDe ? QStringLiteral(" de ") : QStringLiteral(" ")) + plural;
}

} // namespace glebar
