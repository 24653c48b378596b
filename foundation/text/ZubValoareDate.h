#pragma once

// The typed value of one grid cell, the names of the value types, the
// integer-to-text routine of the grid and the text a cell shows for a value.

#include "platform/core/Currency.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <cstdint>

namespace glebar {

enum TZubTipDeDateColoana : std::uint8_t {
    atCurrency = 0,
    atInteger,
    atIntegerDouaZecimale,
    atString,
    atDataScurtFaraAn,
    atDataScurtCuAn,
    atDataLung,
    atAuto,
    atAsk,
    atCurrency4Zecimale,
};

// The name of a type in messages ("Currency", "Integer", ...; "#n" for an unknown number).
QString NumeTipDeDate(int tip);

// Symmetric: a type with itself, the two amount types, the three date types.
bool TipuriCompatibile(TZubTipDeDateColoana a, TZubTipDeDateColoana b);

// One cell value with its type. Valoare holds a Currency (qint64) for the two
// amount types, a 32-bit int for the two integer types, a QString for
// atString and a QDate for the three date types; it is empty while Tip is atAuto.
struct TZubValoareDate
{
    TZubTipDeDateColoana Tip = atAuto;
    QVariant Valoare;

    void SetAsCurrency(Currency v);
    void SetAsInteger(std::int32_t v);
    void SetAsIntegerDouaZecimale(std::int32_t v);
    void SetAsString(const QString &v);
    void SetAsDataScurtFaraAn(const QDate &v);
    void SetAsDataScurtCuAn(const QDate &v);
    void SetAsDataLung(const QDate &v);
    void SetAsCurrency4Zecimale(Currency v);

    // Each getter reads through CitesteCaTip and raises "Tip incorect: ..." for
    // a type that is not compatible with Tip.
    Currency GetAsCurrency() const;
    Currency GetAsCurrency4Zecimale() const;
    std::int32_t GetAsInteger() const;
    std::int32_t GetAsIntegerDouaZecimale() const;
    QString GetAsString() const;
    QDate GetAsDataScurtFaraAn() const;
    QDate GetAsDataScurtCuAn() const;
    QDate GetAsDataLung() const;

    // The value read as the requested type; compatible types pass the value unchanged.
    QVariant CitesteCaTip(TZubTipDeDateColoana tip) const;
    // Changes Tip to a compatible type; any other type changes nothing.
    void ConvertesteLa(TZubTipDeDateColoana tip);
};

// Integer to text by mode: 0 grouped whole number, 2 hundredths, 3 "[n]",
// 22 grouped hundredths, 42 ten-thousandths rounded to hundredths, 4 and 422
// ten-thousandths. A negative value gets "-" in front of its magnitude. Any
// other mode raises "Nu cunosc tipul de date (mode)(value)".
QString FormateazaDupaMod(int mod, std::int64_t valoare);

// The text of a cell of a column of type tipColoana (named numeColoana in the
// mismatch error) showing the value.
QString TextValoareCelula(TZubTipDeDateColoana tipColoana, const QString &numeColoana,
                          const TZubValoareDate &valoare);

} // namespace glebar
