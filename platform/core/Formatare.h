#pragma once
// Numbers and dates written and read through a format text, with the settings
// of the run (Formate(): decimal and thousands separators, date and time
// separators, month and day names, the date and time formats).
//
// Date and time letters (case does not matter):
//   d dd          day, without / with leading zero
//   ddd dddd      short / long day name
//   ddddd dddddd  the short / long date format
//   m mm          month (minutes when right after an hour)
//   mmm mmmm      short / long month name
//   yy yyyy       year on two / four digits
//   h hh  n nn  s ss  z zzz   hour, minute, second, millisecond
//   t tt          the short / long time format;  c  short date and long time
//   am/pm a/p ampm            12-hour clock with its text
//   /  :          the date / time separator;  "..." '...'  literal text
// Number format letters (FormateazaFloat):
//   0   a digit, always written;  #   a digit, written when significant
//   .   the decimal mark (the run's);  ,   thousands groups (the run's separator)
//   E+ E- e+ e-   scientific notation, the zeros after it give the exponent's digits
//   ;   separates the sections positive;negative;zero;  "..." '...'  literal text
// printf-like formats (FormateazaPrintf): %[-][width][.precision]type with the
// types d u x (integers), f (fixed), n (fixed with thousands groups), m (money,
// the run's currency settings), e (scientific), g (shortest), and %%.
#include "platform/core/ValoriText.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace glebar {

QString FormateazaDataOra(const QString &format, const QDateTime &moment);
// A date in the short date format (05/03/2012).
QString TextData(const QDate &data);
// The short date, then the long time when the time is not midnight.
QString TextDataOra(const QDateTime &moment);

// Raise EConvertError when the value does not suit the format.
QString FormateazaFloat(const QString &format, const NumarZecimal &valoare);
// intreg: the value was converted to a whole number (the d, u and x types ask
// for one and refuse any other).
QString FormateazaPrintf(const QString &format, const NumarZecimal &valoare, bool intreg);

// A number typed with the run's decimal separator ("12,5"); empty for any other text.
std::optional<NumarZecimal> TextInNumar(QStringView text);
// A date (and time) typed in the order of the short date format with the run's
// separators ("5/3/2012", "05/03/12 14:30"); empty for any other text.
std::optional<QDateTime> TextInDataOra(QStringView text);

// Dates as day counts from 30 December 1899 (the fraction is the time of day),
// as numbers stand for dates in expressions.
double ZileDinDataOra(const QDateTime &moment);
// Invalid beyond the years 1 to 9999.
QDateTime DataOraDinZile(double zile);

} // namespace glebar
