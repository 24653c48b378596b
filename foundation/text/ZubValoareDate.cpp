/*
 * Keeps a column value as a type tag plus a QVariant and turns it into cell text. Each setter
 * writes the tag and the value together. Each getter goes through CitesteCaTip, which raises
 * unless the stored tag is compatible: the same type, the two amount types with each other, or the
 * three date types with each other. TextValoareCelula first checks the column type against the
 * value's tag, admitting a few cross pairs. It then formats by the column type, or by the value's
 * own tag for atAuto and atAsk columns. FormateazaDupaMod formats numbers by mode codes through
 * FormateazaModul.
 */
#include "foundation/text/ZubValoareDate.h"

#include "foundation/text/WinUtil.h"
#include "platform/core/Exceptions.h"

namespace glebar {

namespace {

bool EsteData(TZubTipDeDateColoana tip)
{
    return tip == atDataScurtFaraAn || tip == atDataScurtCuAn || tip == atDataLung;
}

bool EsteSuma(TZubTipDeDateColoana tip)
{
    return tip == atCurrency || tip == atCurrency4Zecimale;
}

QString DouaCifre(std::uint64_t numar)
{
    return CompleteazaLaStanga(QString::number(numar), 2, QLatin1Char('0'));
}

// The modes on a value of zero or more; an unknown mode gives a null text.
QString FormateazaModul(int mod, std::uint64_t v)
{
    // Worked for v = 123456: mode 2 gives "1234,56" and mode 3 gives "[123456]". Mode 22 gives the
    // grouped 1234 followed by ",56". Mode 42 rounds to 1235 and shows it as "12,35", and modes 4
    // and 422 give "12,3456".
    switch (mod) {
    case 0:
        return GrupeazaCifre(v);
    case 2:
        return QString::number(v / 100) + QLatin1Char(',') + DouaCifre(v % 100);
    case 3:
        return QLatin1Char('[') + QString::number(v) + QLatin1Char(']');
    case 22:
        return GrupeazaCifre(v / 100) + QLatin1Char(',') + DouaCifre(v % 100);
    case 42:
        // Rounds half up on the magnitude; the sign is added afterwards, so negative values round
        // away from zero.
        return FormateazaModul(22, v / 100 + (v % 100 >= 50 ? 1 : 0));
    case 4:
    case 422:
        // Modes 4 and 422 show all four decimals only when the last two are not zero; 123400 falls
        // back to two decimals, "12,34".
        if (v % 100 != 0)
            return GrupeazaCifre(v / 10000) + QLatin1Char(',') +
                   QStringLiteral("%1").arg(v % 10000, 4, 10, QLatin1Char('0'));
        return FormateazaModul(22, v / 100);
    default:
        // The null text lets FormateazaDupaMod tell an unknown mode from a real result.
        return QString();
    }
}

} // namespace

QString NumeTipDeDate(int tip)
{
    switch (tip) {
    case atCurrency:
        return QStringLiteral("Currency");
    case atInteger:
        return QStringLiteral("Integer");
    case atIntegerDouaZecimale:
        return QStringLiteral("Integer2Z");
    case atString:
        return QStringLiteral("String");
    case atDataScurtFaraAn:
        return QStringLiteral("DataCalendar1");
    case atDataScurtCuAn:
        return QStringLiteral("DataCalendar2");
    case atDataLung:
        return QStringLiteral("DataCalendar3");
    case atAuto:
        return QStringLiteral("Auto");
    case atAsk:
        return QStringLiteral("Ask");
    case atCurrency4Zecimale:
        return QStringLiteral("atCurrency4Zecimale");
    default:
        // Unknown tags are shown as "#" followed by their number, so error messages can still name
        // them.
        return QLatin1Char('#') + QString::number(tip);
    }
}

bool TipuriCompatibile(TZubTipDeDateColoana a, TZubTipDeDateColoana b)
{
    // Identical types, the two amount types, or the three date types.
    return a == b || (EsteSuma(a) && EsteSuma(b)) || (EsteData(a) && EsteData(b));
}

// Amounts are stored as qint64 and both integer kinds as qint32; the tag is set in the same call,
// so it always matches the variant.
void TZubValoareDate::SetAsCurrency(Currency v)
{
    Tip = atCurrency;
    Valoare = QVariant::fromValue<qint64>(v);
}

void TZubValoareDate::SetAsInteger(std::int32_t v)
{
    Tip = atInteger;
    Valoare = QVariant::fromValue<qint32>(v);
}

void TZubValoareDate::SetAsIntegerDouaZecimale(std::int32_t v)
{
    Tip = atIntegerDouaZecimale;
    Valoare = QVariant::fromValue<qint32>(v);
}

void TZubValoareDate::SetAsString(const QString &v)
{
    Tip = atString;
    Valoare = v;
}

void TZubValoareDate::SetAsDataScurtFaraAn(const QDate &v)
{
    Tip = atDataScurtFaraAn;
    Valoare = v;
}

void TZubValoareDate::SetAsDataScurtCuAn(const QDate &v)
{
    Tip = atDataScurtCuAn;
    Valoare = v;
}

void TZubValoareDate::SetAsDataLung(const QDate &v)
{
    Tip = atDataLung;
    Valoare = v;
}

void TZubValoareDate::SetAsCurrency4Zecimale(Currency v)
{
    Tip = atCurrency4Zecimale;
    Valoare = QVariant::fromValue<qint64>(v);
}

// Every getter raises through CitesteCaTip when the stored type is incompatible, for example
// GetAsString on an amount or GetAsInteger on a date.
Currency TZubValoareDate::GetAsCurrency() const
{
    return CitesteCaTip(atCurrency).toLongLong();
}

Currency TZubValoareDate::GetAsCurrency4Zecimale() const
{
    return CitesteCaTip(atCurrency4Zecimale).toLongLong();
}

std::int32_t TZubValoareDate::GetAsInteger() const
{
    return CitesteCaTip(atInteger).toInt();
}

std::int32_t TZubValoareDate::GetAsIntegerDouaZecimale() const
{
    return CitesteCaTip(atIntegerDouaZecimale).toInt();
}

QString TZubValoareDate::GetAsString() const
{
    return CitesteCaTip(atString).toString();
}

QDate TZubValoareDate::GetAsDataScurtFaraAn() const
{
    return CitesteCaTip(atDataScurtFaraAn).toDate();
}

QDate TZubValoareDate::GetAsDataScurtCuAn() const
{
    return CitesteCaTip(atDataScurtCuAn).toDate();
}

QDate TZubValoareDate::GetAsDataLung() const
{
    return CitesteCaTip(atDataLung).toDate();
}

QVariant TZubValoareDate::CitesteCaTip(TZubTipDeDateColoana tip) const
{
    if (!TipuriCompatibile(Tip, tip))
        throw Exception(QStringLiteral("Tip incorect: Am date de tipul ") + NumeTipDeDate(Tip) +
                        QStringLiteral(" - nu pot citi cu tipul ") + NumeTipDeDate(tip));
    // Compatible types share their representation: the amounts keep their four
    // decimals, the dates their day.
    return Valoare;
}

void TZubValoareDate::ConvertesteLa(TZubTipDeDateColoana tip)
{
    // An incompatible or identical target leaves the value and the tag untouched, without raising.
    if (tip != Tip && TipuriCompatibile(Tip, tip)) {
        Valoare = CitesteCaTip(tip);
        Tip = tip;
    }
}

QString FormateazaDupaMod(int mod, std::int64_t valoare)
{
    // The modes work on an unsigned magnitude; the minus sign is added here, after formatting.
    const QString text = FormateazaModul(mod, ModulValoare(valoare));
    if (text.isNull())
        throw Exception(QString::asprintf("Nu cunosc tipul de date (%d)(%s)", mod,
                                          QByteArray::number(qlonglong(valoare)).constData()));
    return valoare < 0 ? QLatin1Char('-') + text : text;
}

QString TextValoareCelula(TZubTipDeDateColoana tipColoana, const QString &numeColoana,
                          const TZubValoareDate &valoare)
{
    const TZubTipDeDateColoana tipValoare = valoare.Tip;
    // Auto and Ask columns take any value and format it by the value's own tag.
    const bool coloanaAuto = tipColoana == atAuto || tipColoana == atAsk;
    if (!coloanaAuto && tipColoana != tipValoare) {
        // Only these cross pairs are admitted: amounts and strings either way, and an atCurrency
        // amount into an atCurrency4Zecimale column.
        const bool permis = (tipColoana == atString && tipValoare == atCurrency) ||
                            (tipColoana == atCurrency && tipValoare == atString) ||
                            (tipColoana == atCurrency4Zecimale && tipValoare == atCurrency);
        if (!permis)
            throw Exception(
                QStringLiteral("Nepotrivire de date cand citesc coloana %1: Am primit %2, asteptam %3")
                    .arg(numeColoana, NumeTipDeDate(tipValoare), NumeTipDeDate(tipColoana)));
    }

    switch (coloanaAuto ? tipValoare : tipColoana) {
    case atCurrency:
    case atString:
        // A string value is shown as stored, even in a Currency column; an amount in a String
        // column gets two decimals.
        if (tipValoare == atString)
            return valoare.Valoare.toString();
        return FormateazaValoareCompact(2, valoare.Valoare.toLongLong());
    case atInteger:
        return QString::number(valoare.Valoare.toInt());
    case atIntegerDouaZecimale:
        // The integer is read as hundredths through mode 2.
        return FormateazaDupaMod(2, valoare.Valoare.toInt());
    case atDataScurtFaraAn:
        return DataZiLuna(valoare.Valoare.toDate());
    case atDataScurtCuAn:
        return DataZiLunaAnScurt(valoare.Valoare.toDate());
    case atDataLung:
        return DataInLitere(valoare.Valoare.toDate());
    case atCurrency4Zecimale:
        // An atCurrency value admitted into this column is shown with four decimals.
        return FormateazaValoareCompact(4, valoare.Valoare.toLongLong());
    // A value tagged atAuto or atAsk has no format and falls through to the empty text.
    case atAuto:
    case atAsk:
        break;
    }
    return QString();
}

} // namespace glebar
