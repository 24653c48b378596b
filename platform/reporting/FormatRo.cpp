/*
 * Turns report values into the Romanian texts the layouts print, and carries out the ZUB functions
 * that expressions call. The private helpers convert a value into an exact decimal number
 * (CaNumar), a date-time (CaDataOra) or plain text. FormateazaAfisare applies a display format
 * through FormateazaDupaTip, falls back to TextValoareRo when formatting raises an Exception, and
 * then rewrites any Float or Currency value in the amount form. TZubFunctions lists its
 * declarations, matches names case-insensitively in Are and dispatches calls in Apel.
 */
#include "platform/reporting/FormatRo.h"

#include "platform/core/CodePage.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/Formatare.h"
#include "platform/core/ValoriText.h"

#include <cmath>

namespace glebar::reporting {

namespace {

// Kept in upper case because Are and Apel compare them against the uppercased name.
const QString NumeCurrency = QStringLiteral("CURRENCYTOROSTR");
const QString NumeDataScurta = QStringLiteral("DATETOROSTRSCURT");
const QString NumeDataLunga = QStringLiteral("DATETOROSTRLUNG");
const QString NumeTextDinParti = QStringLiteral("TEXTDINPARTI");
const QString NumeNumarCuSubstantiv = QStringLiteral("NUMARCUSUBSTANTIV");

// Only these two kinds have their formatted text replaced in InlocuiesteNumarRo.
bool EsteReal(const Value &v)
{
    return v.Kind() == ValueKind::Float || v.Kind() == ValueKind::Currency;
}

// Being noreturn lets CaNumar and CaDataOra end on this call with no return after it.
[[noreturn]] void NuSeConverteste(const Value &v, const QString &catre)
{
    throw EConvertError(
        QStringLiteral("Valoarea '%1' nu se poate converti in %2").arg(TextValoareRo(v), catre));
}

// A value as a number: amounts and integers exactly, a floating-point value by
// its shortest digits, a text in the run's form ("12,5"), a date as its day
// count; true is -1, as in the expressions.
NumarZecimal CaNumar(const Value &v)
{
    // Each case that cannot convert breaks out of the switch to the throw at the end: a Float that
    // DinDouble rejects, an unreadable Text, or a Null or Blob through default.
    switch (v.Kind()) {
    case ValueKind::Integer:
        return NumarZecimal::DinIntreg(v.AsInteger());
    case ValueKind::Currency:
        return NumarZecimal::DinSuma(v.AsInteger());
    case ValueKind::Float:
        if (const auto n = NumarZecimal::DinDouble(v.AsFloat()))
            return *n;
        break;
    case ValueKind::Boolean:
        // True counts as -1 and false as 0, so true + 1 gives 0.
        return NumarZecimal::DinIntreg(v.AsBoolean() ? -1 : 0);
    case ValueKind::Text:
        if (const auto n = TextInNumar(v.AsText()))
            return *n;
        break;
    case ValueKind::Date:
    case ValueKind::DateTime: {
        // A Date is taken at midnight, so its day count has no fraction.
        const QDateTime moment =
            v.Kind() == ValueKind::Date ? QDateTime(v.AsDate(), QTime(0, 0)) : v.AsDateTime();
        if (const auto n = NumarZecimal::DinDouble(ZileDinDataOra(moment)))
            return *n;
        break;
    }
    default:
        break;
    }
    NuSeConverteste(v, QStringLiteral("numar"));
}

// A value as a date: a number is a day count from 30 December 1899, a text is
// read in the order of the short date format.
QDateTime CaDataOra(const Value &v)
{
    // A default QDateTime is invalid, so kinds that leave it untouched (Null, Boolean, Blob) fail
    // the check below.
    QDateTime moment;
    switch (v.Kind()) {
    case ValueKind::Date:
        moment = QDateTime(v.AsDate(), QTime(0, 0));
        break;
    case ValueKind::DateTime:
        moment = v.AsDateTime();
        break;
    case ValueKind::Integer:
    case ValueKind::Currency:
    case ValueKind::Float:
        // For example, 2 becomes 1 January 1900, two days after the starting day.
        moment = DataOraDinZile(CaNumar(v).CaDouble());
        break;
    case ValueKind::Text:
        // An unreadable text yields an invalid moment and so raises below.
        moment = TextInDataOra(v.AsText()).value_or(QDateTime());
        break;
    default:
        break;
    }
    if (!moment.isValid())
        NuSeConverteste(v, QStringLiteral("data"));
    return moment;
}

// The ordinary text of a value that is not a number with decimals.
QString TextObisnuit(const Value &v)
{
    switch (v.Kind()) {
    case ValueKind::Null:
        return QString();
    case ValueKind::Boolean:
        return v.AsBoolean() ? QStringLiteral("True") : QStringLiteral("False");
    case ValueKind::Integer:
        return QString::number(v.AsInteger());
    case ValueKind::Currency:
        // Currency is written with two decimals and a comma separator.
        return FormateazaNumarRo(2, v.AsInteger());
    case ValueKind::Float:
        return QString::number(v.AsFloat());
    case ValueKind::Text:
        return v.AsText();
    case ValueKind::Date:
        return TextData(v.AsDate());
    case ValueKind::DateTime:
        return TextDataOra(v.AsDateTime());
    case ValueKind::Blob:
        // A Blob is decoded from code page 1250.
        return DecodeCodePage(v.AsBlob(), 1250);
    }
    return QString();
}

bool Adevarat(const Value &v)
{
    // Text, dates and NULL are always false; any nonzero number, such as -1 or 0,5, is true.
    if (v.Kind() == ValueKind::Boolean)
        return v.AsBoolean();
    if (v.IsNumber())
        return !CaNumar(v).EsteZero(); // a flag kept as a number
    return false;
}

QString FormateazaNumeric(const Value &v, const DisplayFormat &format)
{
    const NumarZecimal numar = CaNumar(v);
    const FormatSettings &f = Formate();
    QString text;
    // A '#' selects a picture format. A 'd' or 'u' needs a whole number, so 12,5 with "%d" raises.
    // Anything else is a printf format with decimals.
    if (format.format.contains(QLatin1Char('#'))) {
        text = FormateazaFloat(format.format, numar);
    } else if (format.format.contains(QLatin1Char('d')) || format.format.contains(QLatin1Char('u'))) {
        const auto intreg = numar.CaIntreg();
        if (!intreg)
            NuSeConverteste(v, QStringLiteral("numar intreg"));
        text = FormateazaPrintf(format.format, NumarZecimal::DinIntreg(*intreg), true);
    } else {
        text = FormateazaPrintf(format.format, numar, false);
    }
    // The run's decimal separator is swapped only for a one-character separator; with "." as the
    // separator, "12,50" becomes "12.50".
    if (format.decimalSeparator.size() == 1)
        text.replace(f.decimalSeparator, format.decimalSeparator.at(0));
    return text;
}

QString FormateazaDupaTip(const Value &valoare, const DisplayFormat &format)
{
    switch (format.kind) {
    case DisplayFormat::Kind::Numeric:
        return FormateazaNumeric(valoare, format);
    case DisplayFormat::Kind::Date:
        return FormateazaDataOra(format.format, CaDataOra(valoare));
    case DisplayFormat::Kind::Boolean: {
        // With "Da,Nu", true gives "Da" and false gives "Nu". With no comma, true gives the whole
        // format and false gives an empty text.
        const qsizetype virgula = format.format.indexOf(QLatin1Char(','));
        if (virgula < 0)
            return Adevarat(valoare) ? format.format : QString();
        return Adevarat(valoare) ? format.format.left(virgula) : format.format.mid(virgula + 1);
    }
    case DisplayFormat::Kind::None:
    case DisplayFormat::Kind::Text:
        break;
    }
    // Both None and Text formats, and any kind that falls out of the switch, print the value's
    // ordinary text.
    return TextValoareRo(valoare);
}

} // namespace

QString FormateazaNumarRo(int zecimale, Currency valoare)
{
    return ScrieSuma(zecimale, valoare, u",");
}

QString DataRoScurta(const QDate &data)
{
    return DataZiLunaAnScurt(data);
}

QString DataRoLunga(const QDate &data)
{
    return DataInLitere(data);
}

QString TextValoareRo(const Value &valoare)
{
    // A finite Float is written as an amount with two decimals and a comma.
    if (valoare.Kind() == ValueKind::Float) {
        // beyond the range of an amount the digits are written the same way;
        // NaN and the infinities keep their ordinary text
        if (const auto numar = NumarZecimal::DinDouble(valoare.AsFloat()))
            return numar->ScrieCaSuma(2, u",");
    }
    return TextObisnuit(valoare);
}

void InlocuiesteNumarRo(const Value &valoare, QString &text)
{
    if (EsteReal(valoare))
        text = TextValoareRo(valoare);
}

QString FormateazaAfisare(const Value &valoare, const DisplayFormat &format)
{
    // NULL always prints as an empty text, whatever the format.
    if (valoare.IsNull())
        return QString();
    QString text;
    try {
        text = FormateazaDupaTip(valoare, format);
    } catch (const Exception &) {
        text = TextValoareRo(valoare);
    }
    // This runs after either path, so Float and Currency values end up in the amount form whatever
    // numeric format was asked for.
    InlocuiesteNumarRo(valoare, text);
    return text;
}

const std::vector<TZubFunctions::Declaratie> &TZubFunctions::Declaratii()
{
    // The static list is built once, on the first call.
    static const std::vector<Declaratie> declaratii = {
        {QStringLiteral("function CurrencyToRoStr(Value:Variant): string"),
         QStringLiteral(" Scrie frumos si romaneste un numar"), QStringLiteral("ZUB")},
        {QStringLiteral("function DateToRoStrScurt(Value:Variant): string"),
         QStringLiteral(" Scrie data calendaristica in format scurt (28/07/04)"), QStringLiteral("ZUB")},
        {QStringLiteral("function DateToRoStrLung(Value:Variant): string"),
         QStringLiteral(" Scrie data calendaristica in format lung (28 iulie 2004)"), QStringLiteral("ZUB")},
        {QStringLiteral("function TextDinParti(Separator, Eticheta1, Valoare1, ...: string): string"),
         QStringLiteral(" Scrie doar partile care exista, fiecare cu eticheta ei, despartite de separator"),
         QStringLiteral("ZUB")},
        {QStringLiteral("function NumarCuSubstantiv(Numar: Variant; Singular, Plural: string): string"),
         QStringLiteral(" Scrie un numar cu substantivul lui: 1 inscriere, 2 inscrieri, 20 de inscrieri"),
         QStringLiteral("ZUB")},
    };
    return declaratii;
}

bool TZubFunctions::Are(const QString &nume)
{
    const QString majuscule = nume.toUpper();
    return majuscule == NumeCurrency || majuscule == NumeDataScurta || majuscule == NumeDataLunga ||
           majuscule == NumeTextDinParti || majuscule == NumeNumarCuSubstantiv;
}

Value TZubFunctions::Apel(const QString &numeMajuscule, const std::vector<Value> &argumente)
{
    // The first argument, or NULL when the call has none; NumarCuSubstantiv reads only its number
    // from here.
    const Value argument = argumente.empty() ? Value() : argumente.front();
    // The name is uppercased again, so callers may pass it in any case.
    const QString nume = numeMajuscule.toUpper();
    if (nume == NumeCurrency) {
        if (argument.IsNull())
            return Value::Text(QString());
        return Value::Text(CaNumar(argument).ScrieCaSuma(2, u","));
    }
    if (nume == NumeDataScurta || nume == NumeDataLunga) {
        if (argument.IsNull())
            return Value::Text(QString());
        const QDate data = CaDataOra(argument).date();
        return Value::Text(nume == NumeDataScurta ? DataRoScurta(data) : DataRoLunga(data));
    }
    if (nume == NumeTextDinParti) {
        // a value is written as the layouts write it; NULL is blank
        const auto text = [&argumente](std::size_t i) {
            return i < argumente.size() ? TextValoareRo(argumente[i]) : QString();
        };
        std::vector<std::pair<QString, QString>> parti;
        for (std::size_t i = 1; i < argumente.size(); i += 2)
            parti.emplace_back(text(i), text(i + 1));
        return Value::Text(TextDinParti(text(0), parti));
    }
    if (nume == NumeNumarCuSubstantiv) {
        if (argument.IsNull())
            return Value::Text(QString());
        // a count: a whole number
        const NumarZecimal numar = CaNumar(argument);
        // Only a number with no fraction that fits in 64 bits counts; 2,5 raises here.
        const std::optional<std::int64_t> intreg = numar.fractie.isEmpty() ? numar.CaIntreg() : std::nullopt;
        if (!intreg)
            NuSeConverteste(argument, QStringLiteral("numar intreg"));
        const auto text = [&argumente](std::size_t i) {
            return i < argumente.size() ? TextValoareRo(argumente[i]) : QString();
        };
        // Argument 1 is the singular form and argument 2 the plural form; a missing one gives an
        // empty text.
        return Value::Text(NumarCuSubstantiv(*intreg, text(1), text(2)));
    }
    // An unknown name yields its own name followed by '?' instead of raising.
    return Value::Text(numeMajuscule + QLatin1Char('?'));
}

} // namespace glebar::reporting
