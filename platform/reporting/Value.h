#pragma once
// A value as a report sees it: the field of a dataset, a variable, the result
// of an expression. Amounts stay exact: a Currency value is a 64-bit integer
// holding the amount times 10,000 (NUMERIC columns arrive this way); Float is
// only for values that are floating-point where they come from.
#include "platform/core/Currency.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <variant>

namespace glebar::reporting {

enum class ValueKind { Null, Boolean, Integer, Currency, Float, Text, Date, DateTime, Blob };

class Value
{
public:
    Value() = default; // Null
    static Value Null() { return {}; }
    static Value Boolean(bool v) { return Value(ValueKind::Boolean, v); }
    static Value Integer(std::int64_t v) { return Value(ValueKind::Integer, v); }
    // scaled: the amount times 10,000
    static Value Amount(Currency scaled) { return Value(ValueKind::Currency, scaled); }
    static Value Float(double v) { return Value(ValueKind::Float, v); }
    static Value Text(const QString &v) { return Value(ValueKind::Text, v); }
    static Value Date(const QDate &v) { return v.isValid() ? Value(ValueKind::Date, v) : Value(); }
    static Value DateTime(const QDateTime &v)
    {
        return v.isValid() ? Value(ValueKind::DateTime, v) : Value();
    }
    static Value Blob(const QByteArray &v) { return Value(ValueKind::Blob, v); }

    ValueKind Kind() const { return kind_; }
    bool IsNull() const { return kind_ == ValueKind::Null; }
    // Integer, Currency or Float.
    bool IsNumber() const
    {
        return kind_ == ValueKind::Integer || kind_ == ValueKind::Currency || kind_ == ValueKind::Float;
    }

    // The stored alternative; reading another kind than the stored one is a
    // programming error (std::bad_variant_access).
    bool AsBoolean() const { return std::get<bool>(data_); }
    std::int64_t AsInteger() const { return std::get<std::int64_t>(data_); } // Integer and Currency (scaled)
    double AsFloat() const { return std::get<double>(data_); }
    const QString &AsText() const { return std::get<QString>(data_); }
    QDate AsDate() const { return std::get<QDate>(data_); }
    QDateTime AsDateTime() const { return std::get<QDateTime>(data_); }
    const QByteArray &AsBlob() const { return std::get<QByteArray>(data_); }

    bool operator==(const Value &other) const { return kind_ == other.kind_ && data_ == other.data_; }

private:
    template <typename T> Value(ValueKind kind, T &&v) : kind_(kind), data_(std::forward<T>(v)) {}
    ValueKind kind_ = ValueKind::Null;
    std::variant<std::monostate, bool, std::int64_t, double, QString, QDate, QDateTime, QByteArray> data_;
};

} // namespace glebar::reporting
