#pragma once
// The expressions of report layouts (see docs/report-format.md): literals,
// <VARIABLE>, <dataset."FIELD">, arithmetic that keeps amounts exact,
// comparisons, and/or/not, IIF, Trunc, Abs, the SUM and COUNT aggregates and
// the ZUB functions. An expression is parsed once and evaluated many times
// against a context that supplies variables and fields.
#include "platform/reporting/Value.h"

#include <QString>

#include <memory>
#include <vector>

namespace glebar::reporting {

// What an expression reads while it is evaluated.
class ExpressionContext
{
public:
    virtual ~ExpressionContext() = default;
    // A variable or a system value (PAGE#, TOTALPAGES#, LINE#, DATE, TIME);
    // raises an Exception for an unknown name.
    virtual Value Variable(const QString &name) = 0;
    // A field of a dataset; raises an Exception for an unknown dataset or field.
    virtual Value Field(const QString &dataset, const QString &field) = 0;
};

namespace detail {
struct Node;
}

// One SUM or COUNT of an expression: the engine binds it to a data band,
// feeds it each row of that band and resets it when its scope starts again.
class Aggregate
{
public:
    bool IsCount() const { return count_; }
    // The data band named in the call (empty: the engine chooses).
    const QString &BandName() const { return band_; }
    void Reset();
    // Adds the current row: evaluates the argument in context.
    void Accumulate(ExpressionContext &context);
    const Value &Result() const { return result_; }

private:
    friend struct detail::Node;
    friend class ExpressionParser;
    bool count_ = false;
    QString band_;
    std::shared_ptr<const detail::Node> argument_;
    Value result_ = Value::Integer(0);
};

class Expression
{
public:
    Expression();
    // Raises an Exception with a Romanian message on a syntax error.
    static Expression Parse(const QString &text);

    const QString &Text() const { return text_; }
    bool IsEmpty() const { return root_ == nullptr; }
    // Raises an Exception with a Romanian message (a type mismatch, a division
    // by zero, an amount beyond the 64-bit range, an unknown name).
    Value Evaluate(ExpressionContext &context) const;
    // The SUM and COUNT calls of the expression.
    const std::vector<std::shared_ptr<Aggregate>> &Aggregates() const { return aggregates_; }

private:
    friend class ExpressionParser;
    QString text_;
    std::shared_ptr<const detail::Node> root_;
    std::vector<std::shared_ptr<Aggregate>> aggregates_;
};

// A text with [expressions] inside: the literal parts and the expressions in
// order. "[" opens an expression up to its matching "]" (brackets inside quoted
// texts do not count); a text without "[" is one literal part.
struct TextTemplate
{
    struct Part
    {
        QString literal;
        Expression expression; // empty for a literal part
    };
    std::vector<Part> parts;
    // Raises an Exception with a Romanian message on an unclosed "[" or a bad expression.
    static TextTemplate Parse(const QString &text);
    // The single expression when the text is exactly one "[...]", else nullptr.
    const Expression *Single() const;
};

// Exact arithmetic on report values; exposed for the aggregates and the tests.
// NULL on either side gives NULL; a Text on either side of "+" concatenates.
Value Aduna(const Value &a, const Value &b);
Value Scade(const Value &a, const Value &b);
Value Inmulteste(const Value &a, const Value &b);
Value Imparte(const Value &a, const Value &b);
// -1, 0, 1; raises for values that do not compare (NULL must be handled by the caller).
int Compara(const Value &a, const Value &b);
// The value as a text literal of an expression: abc → 'abc', a quote doubled.
QString LiteralText(const QString &text);

} // namespace glebar::reporting
