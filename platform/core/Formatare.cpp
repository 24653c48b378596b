/*
 * Formats and parses dates, times and numbers using the run's FormatSettings. ScrieDataOra walks a
 * date format letter by letter, expanding the named formats recursively. For numbers kept as
 * decimal digit strings (NumarZecimal), FormateazaFloat chooses a ";" section of a picture.
 * Analizeaza counts its digit places, and ScrieTipar fills them from the value rounded by
 * Rotunjit. FormateazaPrintf handles "%" specifiers through Fix, Bani and Stiintific.
 * TextInDataOra reads dates in the field order of shortDateFormat. ZileDinDataOra and
 * DataOraDinZile convert to and from fractional days counted from ZiuaZero.
 */
#include "platform/core/Formatare.h"

#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>

namespace glebar {

namespace {

// ---- dates and times ---------------------------------------------------------

QString Cifre(int numar, int latime)
{
    // Pads to at least latime digits but never cuts: Cifre(5, 2) gives "05", Cifre(2024, 2) gives
    // "2024".
    return QString::number(numar).rightJustified(latime, QLatin1Char('0'));
}

// An index outside the list, such as month 0 of an invalid date giving -1, writes empty text
// instead of failing.
QString Nume(const QStringList &nume, int index)
{
    return index >= 0 && index < nume.size() ? nume.at(index) : QString();
}

// The whole format switches to a 12-hour clock if a marker appears anywhere, so an "hh" written
// before the marker is already affected.
bool AreAmPm(const QString &format)
{
    const QString f = format.toLower();
    return f.contains(QLatin1String("am/pm")) || f.contains(QLatin1String("a/p")) ||
           f.contains(QLatin1String("ampm"));
}

// Appends to text. adancime allows three nested expansions (ddddd, t, tt, c) below the outer call,
// so a setting that refers to itself stops instead of recursing without end.
void ScrieDataOra(QString &text, const QString &format, const QDate &data, const QTime &ora, int adancime)
{
    if (adancime > 3)
        return; // a format that names itself
    const FormatSettings &f = Formate();
    const bool douasprezece = AreAmPm(format);
    bool dupaOra = false;
    qsizetype i = 0;
    // Consumes the run of the same letter, case-insensitively, advancing i and returning the run's
    // length: "dd/mm" at i = 0 gives 2.
    auto repetari = [&](QChar litera) {
        qsizetype n = 0;
        while (i + n < format.size() && format.at(i + n).toLower() == litera)
            ++n;
        i += n;
        return int(n);
    };
    while (i < format.size()) {
        const QChar c = format.at(i).toLower();
        // Quoted text is copied without its quotes; an unclosed quote copies the rest of the
        // format.
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype sfarsit = format.indexOf(format.at(i), i + 1);
            const qsizetype capat = sfarsit < 0 ? format.size() : sfarsit;
            text += format.mid(i + 1, capat - i - 1);
            i = capat + 1;
            continue;
        }
        bool esteOra = false;
        if (c == QLatin1Char('d')) {
            const int n = repetari(c);
            // Qt counts Monday 1 to Sunday 7; modulo 7 makes Sunday 0, matching the name lists
            // that start with Sunday.
            const int ziSaptamana = data.dayOfWeek() % 7; // Sunday first
            // One or two d's give the day's digits, three the short name, four the long name, five
            // the short date format, six or more the long date format.
            if (n <= 2)
                text += Cifre(data.day(), n);
            else if (n == 3)
                text += Nume(f.shortDayNames, ziSaptamana);
            else if (n == 4)
                text += Nume(f.longDayNames, ziSaptamana);
            else
                ScrieDataOra(text, n == 5 ? f.shortDateFormat : f.longDateFormat, data, ora, adancime + 1);
        } else if (c == QLatin1Char('m')) {
            const int n = repetari(c);
            // dupaOra is left set by an h token, so in "hh:mm" the mm means minutes. The ":" in
            // between does not reset it. "mmm" after an hour is still a month name.
            if (dupaOra && n <= 2)
                text += Cifre(ora.minute(), n);
            else if (n <= 2)
                text += Cifre(data.month(), n);
            else
                text += Nume(n == 3 ? f.shortMonthNames : f.longMonthNames, data.month() - 1);
        } else if (c == QLatin1Char('y')) {
            const int n = repetari(c);
            // One or two y's give the year modulo 100 (2024 gives "24"); three or more give four
            // digits.
            text += n <= 2 ? Cifre(data.year() % 100, 2) : Cifre(data.year(), 4);
        } else if (c == QLatin1Char('h')) {
            const int n = repetari(c);
            int h = ora.hour();
            // On the 12-hour clock, 0 shows as 12 and 13 as 1.
            if (douasprezece) {
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            // At most two digits; a single h pads nothing, so hour 9 gives "9".
            text += Cifre(h, std::min(n, 2));
            esteOra = true;
        } else if (c == QLatin1Char('n')) {
            text += Cifre(ora.minute(), std::min(repetari(c), 2));
        } else if (c == QLatin1Char('s')) {
            text += Cifre(ora.second(), std::min(repetari(c), 2));
        } else if (c == QLatin1Char('z')) {
            // z or zz write the milliseconds unpadded; zzz and longer pad them to three digits.
            text += Cifre(ora.msec(), repetari(c) >= 3 ? 3 : 1);
        } else if (c == QLatin1Char('t')) {
            const int n = repetari(c);
            ScrieDataOra(text, n == 1 ? f.shortTimeFormat : f.longTimeFormat, data, ora, adancime + 1);
        } else if (c == QLatin1Char('c')) {
            ++i;
            ScrieDataOra(text, f.shortDateFormat, data, ora, adancime + 1);
            // The time part of "c" is written only when the time is not exactly midnight.
            if (ora != QTime(0, 0)) {
                text += QLatin1Char(' ');
                ScrieDataOra(text, f.longTimeFormat, data, ora, adancime + 1);
            }
        } else if (c == QLatin1Char('a')) {
            const QString rest = format.mid(i, 5);
            const bool dimineata = ora.hour() < 12;
            // "am/pm" and "a/p" write the format's own letters in their own case; "ampm" writes
            // the settings' strings. Any other a is copied as a literal.
            if (rest.compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
                text += dimineata ? rest.left(2) : rest.right(2);
                i += 5;
            } else if (rest.left(3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
                text += dimineata ? rest.left(1) : rest.mid(2, 1);
                i += 3;
            } else if (rest.left(4).compare(QLatin1String("ampm"), Qt::CaseInsensitive) == 0) {
                text += dimineata ? f.timeAMString : f.timePMString;
                i += 4;
            } else {
                text += format.at(i++);
            }
        } else if (c == QLatin1Char('/')) {
            // These branches and the literal branch use continue and skip the dupaOra update, so
            // separators do not break an hour-then-minutes pair.
            text += f.dateSeparator;
            ++i;
            continue;
        } else if (c == QLatin1Char(':')) {
            text += f.timeSeparator;
            ++i;
            continue;
        } else {
            text += format.at(i++);
            continue;
        }
        dupaOra = esteOra;
    }
}

// ---- numbers by picture ----------------------------------------------------------

bool EsteGhilimea(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

// Only E or e followed by a sign starts an exponent; a bare E is an ordinary character.
bool EsteExponent(const QString &s, qsizetype i)
{
    return (s.at(i) == QLatin1Char('E') || s.at(i) == QLatin1Char('e')) && i + 1 < s.size() &&
           (s.at(i + 1) == QLatin1Char('+') || s.at(i + 1) == QLatin1Char('-'));
}

// Splits on ";" outside quotes, keeping quoted parts with their quotes for ScrieTipar. The result
// always has at least one section; "0;" gives two, the second empty.
QStringList Sectiuni(const QString &format)
{
    QStringList sectiuni{QString()};
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (EsteGhilimea(c)) {
            const qsizetype sfarsit = format.indexOf(c, i + 1);
            const qsizetype capat = sfarsit < 0 ? format.size() - 1 : sfarsit;
            sectiuni.last() += format.mid(i, capat - i + 1);
            i = capat;
        } else if (c == QLatin1Char(';')) {
            sectiuni.append(QString());
        } else {
            sectiuni.last() += c;
        }
    }
    return sectiuni;
}

// Digit placeholders before and after the point, how many of them must show a digit, whether
// thousands are grouped, and the exponent's minimum digit count.
struct Tipar
{
    int pozitiiIntregi = 0;
    int minimIntregi = 0;
    int pozitiiZecimale = 0;
    int minimZecimale = 0;
    bool grupe = false;
    bool stiintific = false;
    int cifreExponent = 0;
};

// Every whole placeholder from the first "0" on counts as required, so "#0" gives 2 and 1 while
// "0#" gives 2 and 2. The decimal minimum is the position of the last "0", so ".0#0#" gives 4
// places and 3 required. A comma anywhere turns grouping on, and the scan stops at the exponent.
Tipar Analizeaza(const QString &s)
{
    Tipar t;
    bool dupaPunct = false;
    bool primulZero = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (EsteGhilimea(c)) {
            const qsizetype sfarsit = s.indexOf(c, i + 1);
            i = sfarsit < 0 ? s.size() : sfarsit;
        } else if (EsteExponent(s, i)) {
            t.stiintific = true;
            for (i += 2; i < s.size() && s.at(i) == QLatin1Char('0'); ++i)
                ++t.cifreExponent;
            break;
        } else if (c == QLatin1Char('.')) {
            dupaPunct = true;
        } else if (c == QLatin1Char(',')) {
            t.grupe = true;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (dupaPunct) {
                ++t.pozitiiZecimale;
                if (c == QLatin1Char('0'))
                    t.minimZecimale = t.pozitiiZecimale;
            } else {
                ++t.pozitiiIntregi;
                primulZero = primulZero || c == QLatin1Char('0');
                if (primulZero)
                    ++t.minimIntregi;
            }
        }
    }
    return t;
}

// The mantissa of the scientific notation, with `intregi` whole digits, and its exponent.
NumarZecimal Mantisa(const NumarZecimal &v, int intregi, int zecimale, int &exponent)
{
    // For 1234.5 with one whole digit: the digits are "12345", no leading zeros, the exponent is 4
    // - 0 - 1 = 3 and the mantissa is 1.2345. A value with no non-zero digit gives exponent 0 and
    // a mantissa of zeros.
    const QString toate = v.intreg + v.fractie;
    qsizetype zerouri = 0;
    while (zerouri < toate.size() && toate.at(zerouri) == QLatin1Char('0'))
        ++zerouri;
    const QString semnificative = toate.mid(zerouri);
    NumarZecimal m;
    if (semnificative.isEmpty()) {
        exponent = 0;
        m.intreg = QString(intregi, QLatin1Char('0'));
        return m;
    }
    exponent = int(v.intreg.size() - zerouri) - intregi;
    m.intreg = semnificative.left(intregi).leftJustified(intregi, QLatin1Char('0'));
    m.fractie = semnificative.mid(intregi);
    m = m.Rotunjit(zecimale);
    // Rounding can carry into a new digit: 9.99 with no decimals becomes "10". The last whole
    // digit then moves back into the fraction, the exponent grows by one, and the mantissa is
    // rounded again.
    if (m.intreg.size() > intregi) { // 9.99 rounded up to 10.0
        ++exponent;
        m.fractie.prepend(m.intreg.right(1));
        m.intreg.chop(1);
        m = m.Rotunjit(zecimale);
    }
    return m;
}

QString ScrieTipar(const QString &s, const NumarZecimal &valoare, bool &minus)
{
    const FormatSettings &f = Formate();
    const Tipar t = Analizeaza(s);
    int exponent = 0;
    NumarZecimal r = t.stiintific
                         ? Mantisa(valoare, std::max(t.pozitiiIntregi, 1), t.pozitiiZecimale, exponent)
                         : valoare.Rotunjit(t.pozitiiZecimale);
    // A value that rounds to zero loses its minus, so -0.004 with "0.00" shows "0,00".
    minus = minus && !r.EsteZero();
    const QString intregi = r.intreg.rightJustified(t.minimIntregi, QLatin1Char('0'));
    const QString zecimale = r.fractie.leftJustified(t.minimZecimale, QLatin1Char('0'));
    const bool grupe = t.grupe && !t.stiintific;

    QString text;
    // Writes whole digits de..pana and places a separator wherever the digits remaining after k
    // form a multiple of three.
    auto scrieIntregi = [&](qsizetype de, qsizetype pana) {
        for (qsizetype k = std::max<qsizetype>(de, 0); k <= std::min(pana, intregi.size() - 1); ++k) {
            text += intregi.at(k);
            if (grupe && k < intregi.size() - 1 && (intregi.size() - 1 - k) % 3 == 0)
                text += f.thousandSeparator;
        }
    };
    int k = 0, j = 0;
    bool dupaPunct = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (EsteGhilimea(c)) {
            const qsizetype sfarsit = s.indexOf(c, i + 1);
            const qsizetype capat = sfarsit < 0 ? s.size() : sfarsit;
            text += s.mid(i + 1, capat - i - 1);
            i = capat;
        } else if (EsteExponent(s, i)) {
            text += c;
            // A negative exponent always gets "-"; "+" is written only for "E+". The digits are
            // padded to the count of zeros after the sign, at least one. Everything after those
            // zeros is copied verbatim and ends the walk.
            const bool plus = s.at(i + 1) == QLatin1Char('+');
            if (exponent < 0)
                text += QLatin1Char('-');
            else if (plus)
                text += QLatin1Char('+');
            text += Cifre(std::abs(exponent), std::max(t.cifreExponent, 1));
            for (i += 2; i < s.size() && s.at(i) == QLatin1Char('0'); ++i) {
            }
            text += s.mid(i); // what follows the exponent is text
            break;
        } else if ((c == QLatin1Char('0') || c == QLatin1Char('#')) && !dupaPunct) {
            // The first whole placeholder writes every leading digit the picture has no room for;
            // each later one writes a single digit. For 12345 with "#,##0", the first "#" writes
            // "12.", the next three write "3", "4" and "5", giving "12.345". A placeholder whose
            // digit index is negative writes nothing.
            const qsizetype cifra = intregi.size() - t.pozitiiIntregi + k;
            if (k == 0)
                scrieIntregi(0, cifra);
            else if (cifra >= 0)
                scrieIntregi(cifra, cifra);
            ++k;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            // Decimal digits are taken in order; a "#" beyond the padded fraction writes nothing.
            if (j < zecimale.size())
                text += zecimale.at(j);
            ++j;
        } else if (c == QLatin1Char('.') && !dupaPunct) {
            dupaPunct = true;
            // A picture with no whole placeholders, such as ".00", writes the whole part at the
            // point. The separator appears only when there are decimals to show.
            if (t.pozitiiIntregi == 0)
                scrieIntregi(0, intregi.size() - 1);
            if (!zecimale.isEmpty())
                text += f.decimalSeparator;
        } else if (c != QLatin1Char(',') && c != QLatin1Char('.')) {
            text += c;
        }
    }
    return text;
}

// ---- printf-like -------------------------------------------------------------------

[[noreturn]] void FormatNepotrivit(const QString &format)
{
    throw EConvertError(QStringLiteral("Formatul '%1' nu se potriveste valorii").arg(format));
}

QString Fix(const NumarZecimal &v, int zecimale, bool grupe, bool &negativ)
{
    const FormatSettings &f = Formate();
    const NumarZecimal r = v.Rotunjit(zecimale);
    negativ = r.negativ;
    // An empty whole part is written "0"; the fraction is padded with zeros to exactly zecimale
    // places.
    const QString intregi = r.intreg.isEmpty() ? QStringLiteral("0") : r.intreg;
    QString text = grupe ? GrupeazaCifre(intregi, f.thousandSeparator) : intregi;
    if (zecimale > 0)
        text += f.decimalSeparator + r.fractie.leftJustified(zecimale, QLatin1Char('0'));
    return text;
}

QString Bani(const NumarZecimal &v, int zecimale)
{
    // "$" the currency text, "1" the amount
    static const std::array<const char *, 4> Pozitive = {"$1", "1$", "$ 1", "1 $"};
    static const std::array<const char *, 16> Negative = {"($1)", "-$1",  "$-1",   "$1-",  "(1$)", "-1$",
                                                          "1-$",  "1$-",  "-1 $",  "-$ 1", "1 $-", "$ 1-",
                                                          "$ -1", "1- $", "($ 1)", "(1 $)"};
    const FormatSettings &f = Formate();
    bool negativ = false;
    const QString suma = Fix(v, zecimale, true, negativ);
    // Out-of-range settings are clamped to the last pattern. With currencyString "lei" and
    // negCurrFormat 1, -1234.5 becomes "-lei1.234,50".
    const int forma = negativ ? std::clamp(f.negCurrFormat, 0, 15) : std::clamp(f.currencyFormat, 0, 3);
    QString text;
    for (const char *p = negativ ? Negative[size_t(forma)] : Pozitive[size_t(forma)]; *p; ++p) {
        if (*p == '$')
            text += f.currencyString;
        else if (*p == '1')
            text += suma;
        else
            text += QLatin1Char(*p);
    }
    return text;
}

// Qt's "1.5e+03" in the run's form, the exponent on at least `cifreExponent` digits.
QString Stiintific(QString text, int cifreExponent)
{
    // With cifreExponent 3, "1.5e+03" becomes "1,5E+003". The exponent is only padded, never
    // shortened.
    text.replace(QLatin1Char('.'), Formate().decimalSeparator);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    if (e < 0)
        return text;
    const QString semn = text.mid(e + 1, 1);
    const QString cifre = text.mid(e + 2);
    return text.left(e) + QLatin1Char('E') + semn + cifre.rightJustified(cifreExponent, QLatin1Char('0'));
}

// A two-digit year within the fifty years either side of the current one (99 -> 1999).
int AnDinDouaCifre(int cifre)
{
    const int curent = QDate::currentDate().year();
    // The value is kept in the range from fifty years before the current year up to, but not
    // including, fifty years after it. With a current year of 2030, 99 first gives 2099, which is
    // 50 or more ahead, so it becomes 1999.
    int an = curent / 100 * 100 + cifre;
    if (an < curent - 50)
        an += 100;
    else if (an >= curent + 50)
        an -= 100;
    return an;
}

} // namespace

QString FormateazaDataOra(const QString &format, const QDateTime &moment)
{
    // An invalid moment gives empty text rather than an exception.
    if (!moment.isValid())
        return QString();
    QString text;
    ScrieDataOra(text, format, moment.date(), moment.time(), 0);
    return text;
}

QString TextData(const QDate &data)
{
    if (!data.isValid())
        return QString();
    QString text;
    ScrieDataOra(text, Formate().shortDateFormat, data, QTime(0, 0), 0);
    return text;
}

QString TextDataOra(const QDateTime &moment)
{
    // "c" writes the short date and adds the long time only when the time is not midnight.
    return FormateazaDataOra(QStringLiteral("c"), moment);
}

QString FormateazaFloat(const QString &format, const NumarZecimal &valoare)
{
    const QStringList sectiuni = Sectiuni(format);
    NumarZecimal v = valoare;
    bool minus = false;
    QString sectiune = sectiuni.first();
    // A negative value takes the second section if it is not empty, and that section is written
    // for the magnitude with no sign added. A zero takes a non-empty third section. In every other
    // case the first section is used and "-" is put in front, unless ScrieTipar clears it after
    // rounding.
    if (v.negativ && sectiuni.size() >= 2 && !sectiuni.at(1).isEmpty()) {
        sectiune = sectiuni.at(1);
        v.negativ = false;
    } else if (v.EsteZero() && sectiuni.size() >= 3 && !sectiuni.at(2).isEmpty()) {
        sectiune = sectiuni.at(2);
    } else {
        minus = v.negativ;
        v.negativ = false;
    }
    // An empty section writes the stored digits unrounded, with the run's decimal separator.
    if (sectiune.isEmpty()) { // no picture: the number as it is
        QString text = v.intreg.isEmpty() ? QStringLiteral("0") : v.intreg;
        if (!v.fractie.isEmpty())
            text += Formate().decimalSeparator + v.fractie;
        return minus ? QLatin1Char('-') + text : text;
    }
    const QString text = ScrieTipar(sectiune, v, minus);
    return minus ? QLatin1Char('-') + text : text;
}

QString FormateazaPrintf(const QString &format, const NumarZecimal &valoare, bool intreg)
{
    // Captures a flag for left alignment, the width, an optional precision and the type letter; a
    // leading "n:" index is accepted and ignored.
    static const QRegularExpression Specificatie(
        QStringLiteral("^%(?:\\d+:)?(-?)(\\d*)(?:\\.(\\d*))?([a-zA-Z])"));
    QString text;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c != QLatin1Char('%')) {
            text += c;
            continue;
        }
        // "%%" writes a single "%". Any other "%" that does not match the pattern raises
        // EConvertError.
        if (i + 1 < format.size() && format.at(i + 1) == QLatin1Char('%')) {
            text += c;
            ++i;
            continue;
        }
        const QRegularExpressionMatch m = Specificatie.match(QStringView(format).mid(i));
        if (!m.hasMatch())
            FormatNepotrivit(format);
        const bool stanga = !m.captured(1).isEmpty();
        const int latime = std::min(m.captured(2).toInt(), 255); // a typo must not fill the page
        const bool arePrecizie = m.capturedLength(3) > 0;
        const int precizie = std::min(m.captured(3).toInt(), 64);
        const QChar tip = m.captured(4).at(0).toLower();
        QString bucata;
        bool negativ = false;
        if (tip == QLatin1Char('d') || tip == QLatin1Char('u') || tip == QLatin1Char('x')) {
            const auto v = valoare.CaIntreg();
            // Integer types need the caller's intreg flag and a value that CaIntreg accepts.
            // Otherwise the format is rejected.
            if (!intreg || !v)
                FormatNepotrivit(format);
            negativ = *v < 0;
            // Hex shows the 64-bit two's complement with no sign: -1 gives "FFFFFFFFFFFFFFFF".
            bucata = tip == QLatin1Char('x') ? QString::number(std::uint64_t(*v), 16).toUpper()
                                             : QString::number(ModulValoare(*v));
            if (tip == QLatin1Char('x'))
                negativ = false;
            // Precision pads digits with zeros before the sign is added: -42 with "%.5d" gives
            // "-00042".
            bucata = bucata.rightJustified(precizie, QLatin1Char('0'));
        } else if (tip == QLatin1Char('f') || tip == QLatin1Char('n')) {
            // Two decimals by default; "n" adds thousands grouping. For example, "%6.2f" of
            // 3.14159 gives "  3,14" once the width is applied.
            bucata = Fix(valoare, arePrecizie ? precizie : 2, tip == QLatin1Char('n'), negativ);
        } else if (tip == QLatin1Char('m')) {
            bucata = Bani(valoare, arePrecizie ? precizie : Formate().currencyDecimals);
        } else if (tip == QLatin1Char('e')) {
            // Both go through double, with 1 to 18 significant digits and 15 by default. "e" pads
            // the exponent to three digits, "g" to one.
            const int cifre = std::clamp(arePrecizie ? precizie : 15, 1, 18);
            bucata = Stiintific(QString::number(valoare.CaDouble(), 'e', cifre - 1), 3);
        } else if (tip == QLatin1Char('g')) {
            const int cifre = std::clamp(arePrecizie ? precizie : 15, 1, 18);
            bucata = Stiintific(QString::number(valoare.CaDouble(), 'g', cifre), 1);
        } else {
            FormatNepotrivit(format);
        }
        if (negativ)
            bucata.prepend(QLatin1Char('-'));
        bucata = stanga ? bucata.leftJustified(latime) : bucata.rightJustified(latime);
        text += bucata;
        // Skips the rest of the specifier; the loop's ++i adds the final step.
        i += m.capturedLength(0) - 1;
    }
    return text;
}

std::optional<NumarZecimal> TextInNumar(QStringView text)
{
    return NumarZecimal::DinText(text, Formate().decimalSeparator);
}

std::optional<QDateTime> TextInDataOra(QStringView text)
{
    const FormatSettings &f = Formate();
    const QString sd = QRegularExpression::escape(QString(f.dateSeparator));
    const QString so = QRegularExpression::escape(QString(f.timeSeparator));
    // A date of two or three groups of 1 to 4 digits, optionally followed after whitespace by h:m
    // or h:m:s.
    const QRegularExpression model(QStringLiteral("^\\s*(\\d{1,4})%1(\\d{1,4})(?:%1(\\d{1,4}))?"
                                                  "(?:\\s+(\\d{1,2})%2(\\d{1,2})(?:%2(\\d{1,2}))?)?\\s*$")
                                       .arg(sd, so));
    const QRegularExpressionMatch m = model.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // the order of day, month and year in the short date format
    QString ordine;
    // The field order is the first appearance of d, m and y in shortDateFormat, with "dmy" used if
    // any letter is absent.
    for (const QChar c : f.shortDateFormat.toLower())
        if ((c == QLatin1Char('d') || c == QLatin1Char('m') || c == QLatin1Char('y')) && !ordine.contains(c))
            ordine += c;
    if (ordine.size() != 3)
        ordine = QStringLiteral("dmy");
    int zi = 0, luna = 0, an = QDate::currentDate().year();
    const bool cuAn = m.capturedLength(3) > 0;
    int parte = 1;
    for (const QChar c : ordine) {
        // With only two numbers the year field is skipped and the current year is kept: "5/3"
        // under "dd/mm/yyyy" gives 5 March of this year.
        if (c == QLatin1Char('y') && !cuAn)
            continue;
        const QString cifre = m.captured(parte++);
        const int numar = cifre.toInt();
        if (c == QLatin1Char('d'))
            zi = numar;
        else if (c == QLatin1Char('m'))
            luna = numar;
        else
            an = cifre.size() <= 2 ? AnDinDouaCifre(numar) : numar;
    }
    const QDate data(an, luna, zi);
    // Missing time groups read as 0, giving midnight. An impossible date such as 31/02 gives
    // nullopt.
    const QTime ora(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!data.isValid() || !ora.isValid())
        return std::nullopt;
    return QDateTime(data, ora);
}

namespace {
const QDate ZiuaZero(1899, 12, 30);
constexpr double MsPeZi = 86400000.0;
} // namespace

double ZileDinDataOra(const QDateTime &moment)
{
    const double zile = double(ZiuaZero.daysTo(moment.date()));
    const double fractie = moment.time().msecsSinceStartOfDay() / MsPeZi;
    // Before day zero the time is subtracted, so the day before at 06:00 is -1.25, and noon two
    // days after is 2.5. DataOraDinZile reads it back through the absolute fraction.
    return zile < 0 ? zile - fractie : zile + fractie;
}

QDateTime DataOraDinZile(double zile)
{
    // 1 January of year 1 to 31 December 9999
    if (!std::isfinite(zile) || zile < -693594.0 || zile >= 2958466.0)
        return QDateTime();
    const double intregi = std::trunc(zile);
    // Milliseconds are rounded to nearest and capped one below a full day, so a fraction that
    // rounds up to 86400000 stays on the same date.
    const int ms = std::min(int(std::llround(std::fabs(zile - intregi) * MsPeZi)), 86399999);
    return QDateTime(ZiuaZero.addDays(qint64(intregi)), QTime::fromMSecsSinceStartOfDay(ms));
}

} // namespace glebar
