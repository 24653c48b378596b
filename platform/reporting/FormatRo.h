#pragma once
// Romanian value texts of the reports: amounts with "." thousands and ","
// decimals, short and long dates, the text of any report value, and the
// functions layouts call (CurrencyToRoStr, DateToRoStrScurt, DateToRoStrLung,
// TextDinParti, NumarCuSubstantiv).
#include "platform/core/Currency.h"
#include "platform/reporting/Value.h"

#include <QDate>
#include <QString>

#include <vector>

namespace glebar::reporting {

// "-" for a negative amount, the whole part grouped in threes with ".", then
// "," and the first `zecimale` of the four decimals (cut, not rounded).
QString FormateazaNumarRo(int zecimale, Currency valoare);
// 28/07/04
QString DataRoScurta(const QDate &data);
// 28 iulie 2004
QString DataRoLunga(const QDate &data);
// Null: empty; Float or Currency: FormateazaNumarRo(2, ...); otherwise the
// value's ordinary text.
QString TextValoareRo(const Value &valoare);
// Float or Currency (not Null): the text becomes FormateazaNumarRo(2, ...).
void InlocuiesteNumarRo(const Value &valoare, QString &text);

// The display format of a text object: its kind and format text, and the
// decimal separator it asks for (empty: the process's).
struct DisplayFormat
{
    enum class Kind { None, Numeric, Date, Boolean, Text };
    Kind kind = Kind::None;
    QString format;
    QString decimalSeparator;
};
// A value through a text object's display format (None: TextValoareRo), then
// InlocuiesteNumarRo. Numeric: a format with "#" is a picture ("#,##0.00"),
// one with "d" or "u" a printf-like integer format ("%5d"), any other a
// printf-like format ("%2.3f"); then the run's decimal separator becomes the
// format's own when that is one character. Date: letters as in the run's
// settings ("dd/mm/yyyy hh:nn"). Boolean: "Da,Nu", the part before the first
// "," for true (a Boolean true or a number other than zero). The letters are
// listed in platform/core/Formatare.h. A value the format cannot take falls
// back to TextValoareRo; Null gives an empty text.
QString FormateazaAfisare(const Value &valoare, const DisplayFormat &format);

// The function library of the layouts' expressions, category "ZUB".
class TZubFunctions
{
public:
    struct Declaratie
    {
        QString declaratie; // "function CurrencyToRoStr(Value:Variant): string"
        QString descriere;
        QString categorie;
    };
    static const std::vector<Declaratie> &Declaratii();
    // Whether name (any case) is one of the library's functions.
    static bool Are(const QString &nume);
    // The one call handler: name in capitals and the arguments. A name that
    // matches none gives the name followed by "?". Null gives an empty text;
    // an argument that does not convert raises EConvertError.
    static Value Apel(const QString &numeMajuscule, const std::vector<Value> &argumente);
};

} // namespace glebar::reporting
