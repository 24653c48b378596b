/*
 * Parses the expressions of a report layout into a tree of nodes and evaluates that tree against
 * an ExpressionContext, which supplies variables and dataset fields. ExpressionParser is a
 * recursive-descent parser over one string. It builds shared Nodes and collects every SUM and
 * COUNT it meets into the Expression; the caller resets and accumulates those Aggregate objects
 * row by row, and evaluation only reads their results. Arithmetic keeps Integer and Currency exact
 * in 128-bit integers and narrows back to 64 bits with an overflow error. A Float operand makes
 * the result Float, and NULL passes through arithmetic and comparisons. TextTemplate splits a text
 * into literal parts and bracketed expressions parsed the same way.
 */
#include "platform/reporting/Expression.h"

#include "platform/core/Exceptions.h"
#include "platform/reporting/FormatRo.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace glebar::reporting {

namespace {

using Int128 = __int128;
constexpr std::int64_t Scale = CurrencyScale;

[[noreturn]] void Eroare(const QString &mesaj)
{
    throw Exception(mesaj);
}

[[noreturn]] void Depasire()
{
    Eroare(QStringLiteral("Rezultatul calculului depaseste valoarea maxima a unei sume"));
}

// Narrows a 128-bit intermediate to 64 bits, raising the amount-overflow error instead of
// wrapping.
std::int64_t InInterval(Int128 v)
{
    if (v > Int128(std::numeric_limits<std::int64_t>::max()) ||
        v < Int128(std::numeric_limits<std::int64_t>::min()))
        Depasire();
    return std::int64_t(v);
}

// Division rounded half away from zero.
Int128 ImparteRotunjit(Int128 a, Int128 b)
{
    // C++ division truncates toward zero, so the remainder decides the rounding. For 7/2, q is 3
    // and r is 1, and 2*1 >= 2 bumps q to 4. For -7/2, q is -3 and r is -1, and because the signs
    // differ the result is -4.
    Int128 q = a / b;
    const Int128 r = a % b;
    const Int128 r2 = (r < 0 ? -r : r) * 2;
    const Int128 bAbs = b < 0 ? -b : b;
    if (r2 >= bAbs)
        q += ((a < 0) != (b < 0)) ? -1 : 1;
    return q;
}

// The kind names used in error messages: all numeric kinds share one name, and so do the two date
// kinds.
QString NumeTip(const Value &v)
{
    switch (v.Kind()) {
    case ValueKind::Null:
        return QStringLiteral("NULL");
    case ValueKind::Boolean:
        return QStringLiteral("logic");
    case ValueKind::Integer:
    case ValueKind::Currency:
    case ValueKind::Float:
        return QStringLiteral("numar");
    case ValueKind::Text:
        return QStringLiteral("text");
    case ValueKind::Date:
    case ValueKind::DateTime:
        return QStringLiteral("data");
    case ValueKind::Blob:
        return QStringLiteral("imagine");
    }
    return {};
}

[[noreturn]] void TipuriNepotrivite(const QString &op, const Value &a, const Value &b)
{
    Eroare(QStringLiteral("Operatorul %1 nu se poate aplica intre %2 si %3").arg(op, NumeTip(a), NumeTip(b)));
}

double CaReal(const Value &v)
{
    // A Currency is divided by the scale to give its decimal value; any other kind falls to
    // AsFloat.
    switch (v.Kind()) {
    case ValueKind::Integer:
        return double(v.AsInteger());
    case ValueKind::Currency:
        return double(v.AsInteger()) / double(Scale);
    default:
        return v.AsFloat();
    }
}

// An Integer or Currency as a scaled amount.
Int128 CaSuma(const Value &v)
{
    // With four decimals, the Integer 3 becomes 30000, while the Currency 1.5 is already stored as
    // 15000.
    return v.Kind() == ValueKind::Integer ? Int128(v.AsInteger()) * Scale : Int128(v.AsInteger());
}

bool EsteReal(const Value &a, const Value &b)
{
    return a.Kind() == ValueKind::Float || b.Kind() == ValueKind::Float;
}

bool AmbeleIntregi(const Value &a, const Value &b)
{
    return a.Kind() == ValueKind::Integer && b.Kind() == ValueKind::Integer;
}

QString TextPentruConcatenare(const Value &v)
{
    // Non-text operands of a concatenation are formatted with TextValoareRo.
    return v.Kind() == ValueKind::Text ? v.AsText() : TextValoareRo(v);
}

bool EsteLogic(const Value &v)
{
    return v.Kind() == ValueKind::Boolean;
}

} // namespace

Value Aduna(const Value &a, const Value &b)
{
    // The checks run in order. A NULL operand gives NULL even beside text; then any Text operand
    // turns + into concatenation, so 'n=' + 5 joins both as text; only after that must both be
    // numbers. Two Integers stay Integer, while Integer and Currency meet on the scale: 2 + 1.5 is
    // 20000 + 15000 = 35000, the Currency 3.5.
    if (a.IsNull() || b.IsNull())
        return {};
    if (a.Kind() == ValueKind::Text || b.Kind() == ValueKind::Text)
        return Value::Text(TextPentruConcatenare(a) + TextPentruConcatenare(b));
    if (!a.IsNumber() || !b.IsNumber())
        TipuriNepotrivite(QStringLiteral("+"), a, b);
    if (EsteReal(a, b))
        return Value::Float(CaReal(a) + CaReal(b));
    if (AmbeleIntregi(a, b))
        return Value::Integer(InInterval(Int128(a.AsInteger()) + b.AsInteger()));
    return Value::Amount(InInterval(CaSuma(a) + CaSuma(b)));
}

Value Scade(const Value &a, const Value &b)
{
    // Same order of checks as Aduna, without concatenation.
    if (a.IsNull() || b.IsNull())
        return {};
    if (!a.IsNumber() || !b.IsNumber())
        TipuriNepotrivite(QStringLiteral("-"), a, b);
    if (EsteReal(a, b))
        return Value::Float(CaReal(a) - CaReal(b));
    if (AmbeleIntregi(a, b))
        return Value::Integer(InInterval(Int128(a.AsInteger()) - b.AsInteger()));
    return Value::Amount(InInterval(CaSuma(a) - CaSuma(b)));
}

Value Inmulteste(const Value &a, const Value &b)
{
    if (a.IsNull() || b.IsNull())
        return {};
    if (!a.IsNumber() || !b.IsNumber())
        TipuriNepotrivite(QStringLiteral("*"), a, b);
    if (EsteReal(a, b))
        return Value::Float(CaReal(a) * CaReal(b));
    if (AmbeleIntregi(a, b))
        return Value::Integer(InInterval(Int128(a.AsInteger()) * b.AsInteger()));
    // An Integer times a scaled value is already on the scale: 3 * 1.5 gives 3 * 15000 = 45000,
    // that is 4.5.
    if (a.Kind() == ValueKind::Integer || b.Kind() == ValueKind::Integer)
        return Value::Amount(InInterval(Int128(a.AsInteger()) * b.AsInteger()));
    // both scaled: the product carries eight decimals
    const Int128 p = Int128(a.AsInteger()) * b.AsInteger();
    // For 1.5 * 1.5 the product is 225000000, rounded back by the scale to 22500, that is 2.25.
    return Value::Amount(InInterval(ImparteRotunjit(p, Scale)));
}

Value Imparte(const Value &a, const Value &b)
{
    if (a.IsNull() || b.IsNull())
        return {};
    if (!a.IsNumber() || !b.IsNumber())
        TipuriNepotrivite(QStringLiteral("/"), a, b);
    if (EsteReal(a, b)) {
        if (CaReal(b) == 0)
            Eroare(QStringLiteral("Impartire la zero"));
        return Value::Float(CaReal(a) / CaReal(b));
    }
    // Exact division always gives a Currency, even between two Integers. For 7 / 2, both are
    // scaled to 70000 and 20000; the dividend is scaled once more and divided, giving 35000, that
    // is 3.5. Digits beyond four decimals are rounded half away from zero.
    const Int128 x = CaSuma(a), y = CaSuma(b);
    if (y == 0)
        Eroare(QStringLiteral("Impartire la zero"));
    return Value::Amount(InInterval(ImparteRotunjit(x * Scale, y)));
}

int Compara(const Value &a, const Value &b)
{
    // Returns -1, 0 or 1. Numbers compare by value across kinds, so 2 equals 2.0. Texts compare
    // case-sensitively, false sorts before true, and a Date counts as the start of its day beside
    // a DateTime. Any other pairing raises; the comparison operators filter out NULL before
    // calling.
    auto semn = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    if (a.IsNumber() && b.IsNumber()) {
        if (EsteReal(a, b))
            return semn(CaReal(a), CaReal(b));
        return semn(CaSuma(a), CaSuma(b));
    }
    if (a.Kind() == ValueKind::Text && b.Kind() == ValueKind::Text)
        return semn(QString::compare(a.AsText(), b.AsText(), Qt::CaseSensitive), 0);
    if (EsteLogic(a) && EsteLogic(b))
        return semn(int(a.AsBoolean()), int(b.AsBoolean()));
    auto dataOra = [](const Value &v) {
        return v.Kind() == ValueKind::Date ? v.AsDate().startOfDay() : v.AsDateTime();
    };
    const bool dataA = a.Kind() == ValueKind::Date || a.Kind() == ValueKind::DateTime;
    const bool dataB = b.Kind() == ValueKind::Date || b.Kind() == ValueKind::DateTime;
    if (dataA && dataB)
        return semn(dataOra(a), dataOra(b));
    Eroare(QStringLiteral("Nu se poate compara un %1 cu un %2").arg(NumeTip(a), NumeTip(b)));
}

QString LiteralText(const QString &text)
{
    // Doubles each apostrophe, the way parseString reads it back: it's becomes 'it''s'.
    QString s = text;
    s.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

// ------------------------------------------------------------------ nodes

namespace detail {

enum class Op {
    Literal,
    Variable,
    Field,
    Neg,
    Not,
    Add,
    Sub,
    Mul,
    Div,
    IntDiv,
    Mod,
    Eq,
    Ne,
    Lt,
    Le,
    Gt,
    Ge,
    And,
    Or,
    Iif,
    Trunc,
    Abs,
    Zub,
    Aggregate
};

// Only the members its op uses are set. literal is used by Literal; name by Variable, by Zub
// (upper case) and as the dataset of a Field; field by Field; args by operators and functions;
// aggregate by Aggregate. Once built, nodes are held as const and shared within the tree.
struct Node
{
    Op op = Op::Literal;
    Value literal;
    QString name;  // variable, dataset, function
    QString field; // field of a dataset
    std::vector<std::shared_ptr<const Node>> args;
    std::shared_ptr<Aggregate> aggregate;
    int depth = 1; // of the tree under the node, the node included

    Value Evaluate(ExpressionContext &c) const;
};

namespace {

Value IntregImpartire(const Value &a, const Value &b, bool rest)
{
    if (a.IsNull() || b.IsNull())
        return {};
    const QString op = rest ? QStringLiteral("mod") : QStringLiteral("div");
    if (!a.IsNumber() || !b.IsNumber() || EsteReal(a, b))
        TipuriNepotrivite(op, a, b);
    const Int128 x = CaSuma(a), y = CaSuma(b);
    if (y == 0)
        Eroare(QStringLiteral("Impartire la zero"));
    if (!rest)
        return Value::Integer(InInterval(x / y));
    const Int128 r = x % y;
    if (AmbeleIntregi(a, b))
        return Value::Integer(std::int64_t(r / Scale));
    return Value::Amount(InInterval(r));
}

Value Logic(const Value &v, const QString &op)
{
    // Lets NULL through unchanged, for three-valued logic; any other non-Boolean value raises.
    if (!v.IsNull() && !EsteLogic(v))
        Eroare(QStringLiteral("Operatorul %1 cere valori logice, nu %2").arg(op, NumeTip(v)));
    return v;
}

} // namespace

Value Node::Evaluate(ExpressionContext &c) const
{
    switch (op) {
    case Op::Literal:
        return literal;
    case Op::Variable:
        return c.Variable(name);
    case Op::Field:
        return c.Field(name, field);
    case Op::Neg: {
        const Value v = args[0]->Evaluate(c);
        if (v.IsNull())
            return {};
        if (!v.IsNumber())
            Eroare(QStringLiteral("Semnul minus nu se poate aplica unui %1").arg(NumeTip(v)));
        if (v.Kind() == ValueKind::Float)
            return Value::Float(-v.AsFloat());
        // Negated in 128 bits, so the smallest 64-bit value, which has no positive counterpart,
        // raises the overflow error.
        const std::int64_t n = InInterval(-Int128(v.AsInteger()));
        return v.Kind() == ValueKind::Integer ? Value::Integer(n) : Value::Amount(n);
    }
    case Op::Not: {
        const Value v = Logic(args[0]->Evaluate(c), QStringLiteral("not"));
        return v.IsNull() ? v : Value::Boolean(!v.AsBoolean());
    }
    case Op::Add:
        return Aduna(args[0]->Evaluate(c), args[1]->Evaluate(c));
    case Op::Sub:
        return Scade(args[0]->Evaluate(c), args[1]->Evaluate(c));
    case Op::Mul:
        return Inmulteste(args[0]->Evaluate(c), args[1]->Evaluate(c));
    case Op::Div:
        return Imparte(args[0]->Evaluate(c), args[1]->Evaluate(c));
    case Op::IntDiv:
        return IntregImpartire(args[0]->Evaluate(c), args[1]->Evaluate(c), false);
    case Op::Mod:
        return IntregImpartire(args[0]->Evaluate(c), args[1]->Evaluate(c), true);
    case Op::Eq:
    case Op::Ne:
    case Op::Lt:
    case Op::Le:
    case Op::Gt:
    case Op::Ge: {
        // Both sides are evaluated before the NULL test, so an error on either side raises even
        // beside NULL. A comparison with NULL gives NULL, not false.
        const Value a = args[0]->Evaluate(c), b = args[1]->Evaluate(c);
        if (a.IsNull() || b.IsNull())
            return {};
        const int r = Compara(a, b);
        switch (op) {
        case Op::Eq:
            return Value::Boolean(r == 0);
        case Op::Ne:
            return Value::Boolean(r != 0);
        case Op::Lt:
            return Value::Boolean(r < 0);
        case Op::Le:
            return Value::Boolean(r <= 0);
        case Op::Gt:
            return Value::Boolean(r > 0);
        default:
            return Value::Boolean(r >= 0);
        }
    }
    case Op::And:
    case Op::Or: {
        // three-valued: a false (and) or a true (or) decides even beside NULL
        const bool si = op == Op::And;
        const QString nume = si ? QStringLiteral("and") : QStringLiteral("or");
        // The right side is evaluated only when the left does not decide, so in false and X, X is
        // never evaluated. NULL and true, like NULL or false, gives NULL.
        const Value a = Logic(args[0]->Evaluate(c), nume);
        if (!a.IsNull() && a.AsBoolean() != si)
            return a;
        const Value b = Logic(args[1]->Evaluate(c), nume);
        if (!b.IsNull() && b.AsBoolean() != si)
            return b;
        if (a.IsNull() || b.IsNull())
            return {};
        return Value::Boolean(si);
    }
    case Op::Iif: {
        const Value cond = args[0]->Evaluate(c);
        if (!cond.IsNull() && !EsteLogic(cond))
            Eroare(QStringLiteral("IIF cere o conditie logica, nu %1").arg(NumeTip(cond)));
        // A NULL condition picks the third argument, just as false does; only the chosen branch is
        // evaluated.
        return (!cond.IsNull() && cond.AsBoolean()) ? args[1]->Evaluate(c) : args[2]->Evaluate(c);
    }
    case Op::Trunc:
    case Op::Abs: {
        const Value v = args[0]->Evaluate(c);
        if (v.IsNull())
            return {};
        const bool trunc = op == Op::Trunc;
        if (!v.IsNumber())
            Eroare(QStringLiteral("%1 cere un numar, nu %2")
                       .arg(trunc ? QStringLiteral("Trunc") : QStringLiteral("Abs"), NumeTip(v)));
        if (v.Kind() == ValueKind::Float) {
            const double d = trunc ? std::trunc(v.AsFloat()) : std::fabs(v.AsFloat());
            if (!trunc)
                return Value::Float(d);
            // Trunc of a Float returns an Integer, so values beyond about ±9.2e18 raise the
            // overflow error, and NaN fails this test too. Abs of a Float stays Float.
            if (!(d >= -9.2e18 && d <= 9.2e18))
                Depasire();
            return Value::Integer(std::int64_t(d));
        }
        if (trunc)
            return v.Kind() == ValueKind::Integer ? v : Value::Integer(v.AsInteger() / Scale);
        // Computed in 128 bits for the same reason as negation.
        const std::int64_t n = InInterval(v.AsInteger() < 0 ? -Int128(v.AsInteger()) : Int128(v.AsInteger()));
        return v.Kind() == ValueKind::Integer ? Value::Integer(n) : Value::Amount(n);
    }
    case Op::Zub: {
        // Every argument is evaluated first, NULLs included. TZubFunctions::Apel then gets the
        // upper-case name that the parser stored.
        std::vector<Value> valori;
        valori.reserve(args.size());
        for (const auto &a : args)
            valori.push_back(a->Evaluate(c));
        return TZubFunctions::Apel(name, valori);
    }
    case Op::Aggregate:
        // Only reads the current result; the caller fills it through Reset and Accumulate.
        return aggregate->Result();
    }
    return {};
}

} // namespace detail

using detail::Node;
using detail::Op;

void Aggregate::Reset()
{
    // Starts at the Integer 0, so a SUM over no rows, or over only NULL values, gives 0 and not
    // NULL.
    result_ = Value::Integer(0);
}

void Aggregate::Accumulate(ExpressionContext &context)
{
    // COUNT adds one on every call and evaluates nothing. SUM skips NULL, refuses non-numbers and
    // adds through Aduna. The total therefore stays Integer while only Integers come, and becomes
    // Currency or Float with the first such value.
    if (count_) {
        result_ = Value::Integer(result_.AsInteger() + 1);
        return;
    }
    const Value v = argument_->Evaluate(context);
    if (v.IsNull())
        return;
    if (!v.IsNumber())
        Eroare(QStringLiteral("SUM cere numere, nu %1").arg(NumeTip(v)));
    result_ = Aduna(result_, v);
}

// ------------------------------------------------------------------ parser

namespace {

// <NAME>, <NAME#>, <dataset."FIELD"> or <dataset.FIELD>
const QRegularExpression &Referinta()
{
    // Group 1 is the name with an optional trailing #, group 2 a quoted field and group 3 a bare
    // field. Spaces are allowed inside the brackets, so < A . "B" > reads as a field reference.
    static const QRegularExpression re(
        QStringLiteral(R"re(<\s*(\w+#?)(?:\s*\.\s*(?:"([^"]*)"|(\w+)))?\s*>)re"),
        QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

} // namespace

class ExpressionParser
{
public:
    explicit ExpressionParser(const QString &text) : s_(text) {}

    Expression Run()
    {
        Expression e;
        e.text_ = s_;
        // Whitespace-only text is refused. So is anything left after a complete expression, so "1
        // 2" fails on the "2". The aggregates found while parsing move into the Expression
        // together with the tree.
        skip();
        if (pos_ >= s_.size())
            fail(QStringLiteral("expresia este goala"));
        e.root_ = parseOr();
        skip();
        if (pos_ < s_.size())
            fail(QStringLiteral("nu inteleg \"%1\"").arg(s_.mid(pos_)));
        e.aggregates_ = std::move(aggregates_);
        return e;
    }

private:
    using P = std::shared_ptr<const Node>;

    // The nesting an expression may have: far beyond any layout's, and far
    // below what the parser and the evaluation (both recursive) can take
    // before the stack runs out on a damaged layout.
    static constexpr int AdancimeMaxima = 200;

    [[noreturn]] void fail(const QString &why) const
    {
        // The message quotes the whole expression text, not only the failing spot.
        Eroare(QStringLiteral("Expresia [%1] este gresita: %2").arg(s_, why));
    }

    [[noreturn]] void preaAdanc() const { fail(QStringLiteral("este imbricata prea adanc")); }

    // One more level of the parser's own recursion while it lives.
    struct Nivel
    {
        ExpressionParser &p;
        explicit Nivel(ExpressionParser &parser) : p(parser)
        {
            // Counts the recursion through parseOr (every parenthesis and argument), not and the
            // unary signs. The destructor gives the level back when the parsing function returns
            // or an error unwinds it.
            if (++p.nivel_ > AdancimeMaxima)
                p.preaAdanc();
        }
        ~Nivel() { --p.nivel_; }
        Nivel(const Nivel &) = delete;
        Nivel &operator=(const Nivel &) = delete;
    };

    void skip()
    {
        while (pos_ < s_.size() && s_[pos_].isSpace())
            ++pos_;
    }

    bool peekChar(QChar ch)
    {
        // Skips whitespace first, so every token may be preceded by spaces.
        skip();
        return pos_ < s_.size() && s_[pos_] == ch;
    }

    bool takeChar(QChar ch)
    {
        if (!peekChar(ch))
            return false;
        ++pos_;
        return true;
    }

    bool takeText(QLatin1StringView t)
    {
        // A plain, case-sensitive prefix test without a word boundary, used for the comparison
        // symbols.
        skip();
        if (QStringView(s_).mid(pos_).startsWith(t)) {
            pos_ += t.size();
            return true;
        }
        return false;
    }

    static bool identStart(QChar ch) { return ch.isLetter() || ch == QLatin1Char('_'); }
    static bool identChar(QChar ch) { return ch.isLetterOrNumber() || ch == QLatin1Char('_'); }

    // A word operator (and, or, not, div, mod) at the position, not part of a longer name.
    bool takeWord(QLatin1StringView w)
    {
        skip();
        const qsizetype n = w.size();
        if (pos_ + n > s_.size())
            return false;
        if (QStringView(s_).mid(pos_, n).compare(w, Qt::CaseInsensitive) != 0)
            return false;
        // The next character must not continue a name: "order" is not read as "or" plus "der",
        // while "or(" and "or x" are taken.
        if (pos_ + n < s_.size() && identChar(s_[pos_ + n]))
            return false;
        pos_ += n;
        return true;
    }

    std::shared_ptr<Node> make(Op op, std::vector<P> args) const
    {
        // A node is one deeper than its deepest argument. This catches depth the parser never
        // recursed for: 1+1+1+... is built in a loop, yet the tree is as deep as the chain is
        // long, and Evaluate recurses that deep.
        auto n = std::make_shared<Node>();
        n->op = op;
        n->args = std::move(args);
        for (const P &a : n->args)
            n->depth = std::max(n->depth, a->depth + 1);
        if (n->depth > AdancimeMaxima)
            preaAdanc();
        return n;
    }

    P parseOr()
    {
        // Precedence, lowest first: or, and, not, comparison, + and -, then * / div mod, unary
        // signs, and primaries. Each binary level loops, so operators of one level group to the
        // left: 8 - 3 - 1 is (8 - 3) - 1.
        const Nivel nivel(*this);
        P left = parseAnd();
        while (takeWord(QLatin1StringView("or")))
            left = make(Op::Or, {left, parseAnd()});
        return left;
    }

    P parseAnd()
    {
        P left = parseNot();
        while (takeWord(QLatin1StringView("and")))
            left = make(Op::And, {left, parseNot()});
        return left;
    }

    P parseNot()
    {
        if (takeWord(QLatin1StringView("not"))) {
            const Nivel nivel(*this);
            return make(Op::Not, {parseNot()});
        }
        return parseComparison();
    }

    P parseComparison()
    {
        // At most one comparison is taken: in 1 < 2 < 3 the second "<" is left over and Run
        // rejects it. Two-character operators are tried first, so "<=" is not read as "<" followed
        // by "=". A "<" that opens a reference is not taken as less-than.
        P left = parseAdditive();
        skip();
        static const std::pair<QLatin1StringView, Op> ops[] = {
            {QLatin1StringView("<>"), Op::Ne}, {QLatin1StringView("<="), Op::Le},
            {QLatin1StringView(">="), Op::Ge}, {QLatin1StringView("="), Op::Eq},
            {QLatin1StringView("<"), Op::Lt},  {QLatin1StringView(">"), Op::Gt}};
        for (const auto &[t, op] : ops) {
            if (t == QLatin1StringView("<") && referenceAhead())
                continue;
            if (takeText(t))
                return make(op, {left, parseAdditive()});
        }
        return left;
    }

    P parseAdditive()
    {
        P left = parseTerm();
        for (;;) {
            if (takeChar(QLatin1Char('+')))
                left = make(Op::Add, {left, parseTerm()});
            else if (takeChar(QLatin1Char('-')))
                left = make(Op::Sub, {left, parseTerm()});
            else
                return left;
        }
    }

    P parseTerm()
    {
        P left = parseUnary();
        for (;;) {
            if (takeChar(QLatin1Char('*')))
                left = make(Op::Mul, {left, parseUnary()});
            else if (takeChar(QLatin1Char('/')))
                left = make(Op::Div, {left, parseUnary()});
            else if (takeWord(QLatin1StringView("div")))
                left = make(Op::IntDiv, {left, parseUnary()});
            else if (takeWord(QLatin1StringView("mod")))
                left = make(Op::Mod, {left, parseUnary()});
            else
                return left;
        }
    }

    P parseUnary()
    {
        if (takeChar(QLatin1Char('-'))) {
            const Nivel nivel(*this);
            return make(Op::Neg, {parseUnary()});
        }
        if (takeChar(QLatin1Char('+'))) {
            const Nivel nivel(*this);
            return parseUnary();
        }
        return parsePrimary();
    }

    // "<" starts a reference when a name (and maybe ."FIELD") and ">" follow.
    bool referenceAhead()
    {
        skip();
        const auto m = Referinta().match(s_, pos_, QRegularExpression::NormalMatch,
                                         QRegularExpression::AnchorAtOffsetMatchOption);
        return m.hasMatch();
    }

    P parseReference()
    {
        const auto m = Referinta().match(s_, pos_, QRegularExpression::NormalMatch,
                                         QRegularExpression::AnchorAtOffsetMatchOption);
        pos_ = m.capturedEnd();
        auto n = std::make_shared<Node>();
        n->name = m.captured(1);
        if (m.capturedStart(2) >= 0 || m.capturedStart(3) >= 0) {
            n->op = Op::Field;
            n->field = m.capturedStart(2) >= 0 ? m.captured(2) : m.captured(3);
        } else {
            n->op = Op::Variable;
        }
        return n;
    }

    P parseNumber()
    {
        // Only unsigned literals are read here; a leading minus is parsed as negation. Up to four
        // decimals give a Currency: "12.5" pads its fraction to "5000" and gives 125000. Zeros
        // beyond four decimals are dropped, so "1.50000" is accepted while "1.23456" is refused. A
        // dot not followed by a digit is not consumed.
        const qsizetype start = pos_;
        while (pos_ < s_.size() && s_[pos_].isDigit())
            ++pos_;
        Int128 whole = 0;
        for (qsizetype i = start; i < pos_; ++i) {
            whole = whole * 10 + s_[i].digitValue();
            // Checked after each digit, so the 128-bit accumulator never overflows on a long run
            // of digits.
            if (whole > Int128(std::numeric_limits<std::int64_t>::max()))
                fail(QStringLiteral("numarul %1 este prea mare").arg(s_.mid(start, pos_ - start)));
        }
        auto n = std::make_shared<Node>();
        if (pos_ + 1 < s_.size() && s_[pos_] == QLatin1Char('.') && s_[pos_ + 1].isDigit()) {
            ++pos_;
            const qsizetype fs = pos_;
            while (pos_ < s_.size() && s_[pos_].isDigit())
                ++pos_;
            QString frac = s_.mid(fs, pos_ - fs);
            while (frac.size() > 4 && frac.endsWith(QLatin1Char('0')))
                frac.chop(1);
            if (frac.size() > 4)
                fail(QStringLiteral("numarul %1 are mai mult de patru zecimale")
                         .arg(s_.mid(start, pos_ - start)));
            frac = frac.leftJustified(4, QLatin1Char('0'));
            const Int128 scaled = whole * Scale + frac.toInt();
            if (scaled > Int128(std::numeric_limits<std::int64_t>::max()))
                fail(QStringLiteral("numarul %1 este prea mare").arg(s_.mid(start, pos_ - start)));
            n->literal = Value::Amount(std::int64_t(scaled));
        } else {
            n->literal = Value::Integer(std::int64_t(whole));
        }
        return n;
    }

    P parseString()
    {
        // Two apostrophes in a row stand for one; text that ends before the closing apostrophe
        // fails.
        ++pos_; // the opening quote
        QString text;
        for (;;) {
            if (pos_ >= s_.size())
                fail(QStringLiteral("lipseste apostroful de inchidere"));
            const QChar ch = s_[pos_++];
            if (ch == QLatin1Char('\'')) {
                if (pos_ < s_.size() && s_[pos_] == QLatin1Char('\'')) {
                    text += ch;
                    ++pos_;
                    continue;
                }
                break;
            }
            text += ch;
        }
        auto n = std::make_shared<Node>();
        n->literal = Value::Text(text);
        return n;
    }

    std::vector<P> parseArguments(const QString &function)
    {
        // "f()" gives no arguments; the arguments are separated by commas, and each is a full
        // expression.
        std::vector<P> args;
        if (!takeChar(QLatin1Char('(')))
            return args;
        if (takeChar(QLatin1Char(')')))
            return args;
        for (;;) {
            args.push_back(parseOr());
            if (takeChar(QLatin1Char(')')))
                return args;
            if (!takeChar(QLatin1Char(',')))
                fail(QStringLiteral("lipseste \")\" dupa argumentele lui %1").arg(function));
        }
    }

    P parseAggregate(const QString &upper)
    {
        // SUM takes an expression and an optional band name after a comma; COUNT takes only the
        // optional band name. Each aggregate is recorded after its argument is parsed, so one
        // nested inside the argument comes first. The node bypasses make and keeps depth 1, since
        // the tree never evaluates the argument.
        const bool count = upper == QLatin1String("COUNT");
        auto agg = std::make_shared<Aggregate>();
        agg->count_ = count;
        if (!takeChar(QLatin1Char('(')))
            fail(QStringLiteral("%1 cere paranteze").arg(upper));
        if (!count) {
            agg->argument_ = parseOr();
            if (takeChar(QLatin1Char(',')))
                agg->band_ = bandName(upper);
        } else if (!peekChar(QLatin1Char(')'))) {
            agg->band_ = bandName(upper);
        }
        if (!takeChar(QLatin1Char(')')))
            fail(QStringLiteral("lipseste \")\" dupa argumentele lui %1").arg(upper));
        aggregates_.push_back(agg);
        auto n = std::make_shared<Node>();
        n->op = Op::Aggregate;
        n->aggregate = agg;
        return n;
    }

    QString bandName(const QString &function)
    {
        skip();
        const qsizetype start = pos_;
        while (pos_ < s_.size() && identChar(s_[pos_]))
            ++pos_;
        if (start == pos_)
            fail(QStringLiteral("%1 asteapta numele unei benzi de date").arg(function));
        return s_.mid(start, pos_ - start);
    }

    P parseIdentifier()
    {
        // TRUE, FALSE, NULL, SUM, COUNT, IIF, TRUNC and ABS are recognised in any case. A name
        // without "#" that is followed directly by a dot, then a quote or a name start, is a
        // dataset field. A name with no "(" after it, spaces allowed, is a variable. Otherwise the
        // arguments are parsed first and their count is checked afterwards.
        const qsizetype start = pos_;
        while (pos_ < s_.size() && identChar(s_[pos_]))
            ++pos_;
        if (pos_ < s_.size() && s_[pos_] == QLatin1Char('#'))
            ++pos_;
        const QString name = s_.mid(start, pos_ - start);
        const QString upper = name.toUpper();
        if (upper == QLatin1String("TRUE") || upper == QLatin1String("FALSE")) {
            auto n = std::make_shared<Node>();
            n->literal = Value::Boolean(upper == QLatin1String("TRUE"));
            return n;
        }
        if (upper == QLatin1String("NULL"))
            return std::make_shared<Node>();
        if (upper == QLatin1String("SUM") || upper == QLatin1String("COUNT"))
            return parseAggregate(upper);
        if (!name.endsWith(QLatin1Char('#')) && pos_ + 1 < s_.size() && s_[pos_] == QLatin1Char('.') &&
            (s_[pos_ + 1] == QLatin1Char('"') || identStart(s_[pos_ + 1])))
            return parseBareField(name);
        if (!peekChar(QLatin1Char('('))) {
            auto n = std::make_shared<Node>();
            n->op = Op::Variable;
            n->name = name;
            return n;
        }
        std::vector<P> args = parseArguments(name);
        auto cere = [&](std::size_t k) {
            if (args.size() != k)
                fail(QStringLiteral("%1 cere %2 argumente").arg(name).arg(k));
        };
        if (upper == QLatin1String("IIF")) {
            cere(3);
            return make(Op::Iif, std::move(args));
        }
        if (upper == QLatin1String("TRUNC")) {
            cere(1);
            return make(Op::Trunc, std::move(args));
        }
        if (upper == QLatin1String("ABS")) {
            cere(1);
            return make(Op::Abs, std::move(args));
        }
        if (TZubFunctions::Are(name)) {
            auto n = make(Op::Zub, std::move(args));
            n->name = upper;
            return n;
        }
        fail(QStringLiteral("functia %1 nu exista").arg(name));
    }

    // dataset."FIELD" or dataset.FIELD, without the angle brackets
    P parseBareField(const QString &dataset)
    {
        // A quoted field runs to the next quote, with no way to write a quote inside it; a bare
        // field is the run of name characters.
        ++pos_; // the dot
        auto n = std::make_shared<Node>();
        n->op = Op::Field;
        n->name = dataset;
        if (s_[pos_] == QLatin1Char('"')) {
            const qsizetype end = s_.indexOf(QLatin1Char('"'), pos_ + 1);
            if (end < 0)
                fail(QStringLiteral("lipsesc ghilimelele de inchidere"));
            n->field = s_.mid(pos_ + 1, end - pos_ - 1);
            pos_ = end + 1;
        } else {
            const qsizetype start = pos_;
            while (pos_ < s_.size() && identChar(s_[pos_]))
                ++pos_;
            n->field = s_.mid(start, pos_ - start);
        }
        return n;
    }

    P parsePrimary()
    {
        skip();
        if (pos_ >= s_.size())
            fail(QStringLiteral("lipseste un operand la sfarsit"));
        const QChar ch = s_[pos_];
        if (ch == QLatin1Char('(')) {
            ++pos_;
            P inner = parseOr();
            if (!takeChar(QLatin1Char(')')))
                fail(QStringLiteral("lipseste \")\""));
            return inner;
        }
        if (ch == QLatin1Char('\''))
            return parseString();
        if (ch.isDigit())
            return parseNumber();
        // A "<" that does not open a reference falls through to the final error.
        if (ch == QLatin1Char('<') && referenceAhead())
            return parseReference();
        if (identStart(ch))
            return parseIdentifier();
        fail(QStringLiteral("nu inteleg \"%1\"").arg(s_.mid(pos_)));
    }

    const QString s_;
    qsizetype pos_ = 0;
    int nivel_ = 0;
    std::vector<std::shared_ptr<Aggregate>> aggregates_;
};

Expression::Expression() = default;

Expression Expression::Parse(const QString &text)
{
    return ExpressionParser(text).Run();
}

Value Expression::Evaluate(ExpressionContext &context) const
{
    // A default-constructed Expression has no tree and evaluates to NULL.
    if (!root_)
        return {};
    return root_->Evaluate(context);
}

TextTemplate TextTemplate::Parse(const QString &text)
{
    // Splits the text into literal runs and bracketed expressions: "Total: [SUM(x)] lei" gives
    // "Total: ", the expression SUM(x) and " lei". Brackets nest, and brackets inside '...' or
    // "..." are ignored while the closing one is sought. A "[" that is never closed raises, and
    // empty literal runs are not stored.
    TextTemplate t;
    QString literal;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar ch = text[i];
        if (ch != QLatin1Char('[')) {
            literal += ch;
            ++i;
            continue;
        }
        // up to the matching "]", skipping quoted texts
        int depth = 1;
        qsizetype j = i + 1;
        QChar quote;
        for (; j < text.size(); ++j) {
            const QChar c = text[j];
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
                continue;
            }
            if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
                quote = c;
            else if (c == QLatin1Char('['))
                ++depth;
            else if (c == QLatin1Char(']') && --depth == 0)
                break;
        }
        if (j >= text.size())
            Eroare(QStringLiteral("Textul \"%1\" are un \"[\" neinchis").arg(text));
        if (!literal.isEmpty()) {
            t.parts.push_back({literal, {}});
            literal.clear();
        }
        t.parts.push_back({QString(), Expression::Parse(text.mid(i + 1, j - i - 1))});
        i = j + 1;
    }
    if (!literal.isEmpty())
        t.parts.push_back({literal, {}});
    return t;
}

const Expression *TextTemplate::Single() const
{
    // Non-null only when the whole text is one bracketed expression with no literal around it.
    if (parts.size() == 1 && !parts[0].expression.IsEmpty())
        return &parts[0].expression;
    return nullptr;
}

} // namespace glebar::reporting
