/*
 * Runs SQL through the Firebird object interface and converts values in both directions. Query
 * turns each :NAME in its text into a placeholder tied to a Param, prepares the statement or takes
 * back one kept earlier with the same text, builds an input message from the kinds of the values
 * set, and then opens a cursor or executes once. Field reads columns straight from the query's
 * output buffer, so a field is only meaningful while its query is prepared and on a row. The
 * expected order is SetSQL, ParamByName(...).SetAs..., ExecQuery, then Fields or FieldByName with
 * Next until Eof, and Close.
 */
#include "platform/database/Query.h"

#include "platform/core/CodePage.h"

#include <ibase.h>

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

namespace glebar {

namespace {

// Firebird's character set numbers for NONE, OCTETS and UTF8, and the longest VARCHAR in bytes.
constexpr unsigned CharSetNone = 0;
constexpr unsigned CharSetOctets = 1;
constexpr unsigned CharSetUtf8 = 4;
constexpr unsigned MaxVarcharBytes = 32765;
constexpr std::int64_t IscDateOffset = 2400001; // Julian day of 17 November 1858

// 10^18 is the largest power of ten that fits in int64; rescale never asks for a larger one.
constexpr std::int64_t powerOf10(int exponent)
{
    std::int64_t result = 1;
    while (exponent-- > 0)
        result *= 10;
    return result;
}

// value * 10^shift (shift may be negative: division rounded half away from zero).
bool rescale(std::int64_t value, int shift, std::int64_t &result)
{
    if (shift > 18)
        return value == 0 ? (result = 0, true) : false;
    if (shift >= 0)
        return !__builtin_mul_overflow(value, powerOf10(shift), &result);
    if (shift < -18) {
        result = 0;
        return true;
    }
    const std::int64_t divisor = powerOf10(-shift);
    std::int64_t quotient = value / divisor;
    const std::int64_t remainder = value % divisor;
    // Division truncates toward zero and the remainder takes the sign of value, so each sign has
    // its own test. Example with shift -2: 12350 gives quotient 123 and remainder 50, and 50 >= 50
    // makes 124; -12350 gives -123 and -50, which makes -124; 12345 stays 123.
    if (remainder >= divisor - remainder)
        ++quotient;
    else if (-remainder >= divisor + remainder)
        --quotient;
    result = quotient;
    return true;
}

// An exact decimal text ("-12.345") as value * 10^decimals.
bool parseDecimal(const QString &text, int decimals, std::int64_t &result)
{
    // Accepts an optional sign, then digits, then a point or comma with more digits, with spaces
    // around; a text with no digit at all ("", ".", "-") is refused.
    static const QRegularExpression pattern(QStringLiteral("^\\s*([+-]?)(\\d*)(?:[.,](\\d*))?\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch() || (match.captured(2).isEmpty() && match.captured(3).isEmpty()))
        return false;
    const QString whole = match.captured(2);
    const QString fraction = match.captured(3);
    std::int64_t value = 0;
    // Whole and fractional digits are read as one integer and then shifted by wanted minus given
    // decimals: "-12.345" with 4 decimals reads 12345, shifts by 1 to 123450 and returns -123450;
    // with 2 decimals it shifts by -1 and rounds to -1235.
    for (QChar digit : whole + fraction) {
        if (__builtin_mul_overflow(value, 10, &value) ||
            __builtin_add_overflow(value, digit.digitValue(), &value))
            return false;
    }
    if (!rescale(value, decimals - int(fraction.size()), value))
        return false;
    result = match.captured(1) == QLatin1String("-") ? -value : value;
    return true;
}

// Prints value / 10^decimals with exactly that many digits after the point: -12345 with 2 gives
// "-123.45", and 5 with 3 gives "0.005"; a zero or negative count prints the value unchanged.
QString decimalText(std::int64_t value, int decimals)
{
    if (decimals <= 0)
        return QString::number(value);
    const bool negative = value < 0;
    // Work on the magnitude as unsigned so that the smallest int64 is exact.
    const std::uint64_t magnitude = negative ? 0 - std::uint64_t(value) : std::uint64_t(value);
    const std::uint64_t divisor = std::uint64_t(powerOf10(decimals));
    QString text = QString::number(magnitude / divisor) + QLatin1Char('.') +
                   QString::number(magnitude % divisor).rightJustified(decimals, QLatin1Char('0'));
    return negative ? QLatin1Char('-') + text : text;
}

ISC_DATE encodeDate(const QDate &date)
{
    return ISC_DATE(date.toJulianDay() - IscDateOffset);
}

QDate decodeDate(ISC_DATE date)
{
    return QDate::fromJulianDay(std::int64_t(date) + IscDateOffset);
}

// Firebird keeps times in ten-thousandths of a second, so milliseconds are multiplied by 10;
// decoding divides by 10 and drops the last digit.
ISC_TIME encodeTime(const QTime &time)
{
    return ISC_TIME(time.msecsSinceStartOfDay()) * 10;
}

QTime decodeTime(ISC_TIME time)
{
    return QTime::fromMSecsSinceStartOfDay(int(time / 10));
}

// memcpy is used because an offset in a message buffer need not suit the alignment of T.
template <typename T> T readAt(const unsigned char *p)
{
    T value;
    std::memcpy(&value, p, sizeof(T));
    return value;
}

template <typename T> void writeAt(unsigned char *p, T value)
{
    std::memcpy(p, &value, sizeof(T));
}

bool isIdentifierStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isIdentifierPart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// An 8-bit view against an upper-case ASCII name.
template <typename Char> bool sameLatinName(const Char *p, qsizetype size, const QByteArray &upperName)
{
    if (size != upperName.size())
        return false;
    for (qsizetype i = 0; i < size; ++i) {
        // Only a to z are folded, so a byte above 127 never matches the ASCII name.
        char c = char(p[i]);
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        if (c != upperName[i])
            return false;
    }
    return true;
}

bool sameName(QAnyStringView a, const QString &b)
{
    return QAnyStringView::compare(a, b, Qt::CaseInsensitive) == 0;
}

QString withoutColon(QAnyStringView name)
{
    QString text = name.toString();
    if (text.startsWith(QLatin1Char(':')))
        text.remove(0, 1);
    return text;
}

} // namespace

// ---------------------------------------------------------------- Param

void Param::SetAsFixed(std::int64_t value, int decimals)
{
    // The value counts units of 10^-decimals: SetAsFixed(12345, 2) stands for 123.45 and is sent
    // as an INT64 of scale -2.
    kind_ = Kind::Fixed;
    number_ = value;
    decimals_ = decimals;
}

void Param::SetAsString(const QString &value)
{
    kind_ = Kind::Text;
    // The text goes through CedillaForCommaBelow, as the SQL text does in parseSQL, and is kept as
    // UTF-8 bytes.
    bytes_ = CedillaForCommaBelow(value).toUtf8();
}

void Param::SetAsDate(const QDate &value)
{
    // An invalid date or date-time is stored as NULL.
    if (!value.isValid())
        return Clear();
    kind_ = Kind::Date;
    number_ = encodeDate(value);
}

void Param::SetAsDateTime(const QDateTime &value)
{
    if (!value.isValid())
        return Clear();
    kind_ = Kind::Timestamp;
    // The encoded date goes into the high 32 bits and the time into the low ones; buildInput
    // splits them again into an ISC_TIMESTAMP.
    number_ = (std::int64_t(encodeDate(value.date())) << 32) | encodeTime(value.time());
}

void Param::SetAsBlob(const QByteArray &value)
{
    kind_ = Kind::Bytes;
    bytes_ = value;
}

void Param::Clear()
{
    kind_ = Kind::Null;
    bytes_.clear();
    number_ = 0;
}

// ---------------------------------------------------------------- Field

const unsigned char *Field::data() const
{
    // Points into the owning query's output buffer, which describeFields sizes and each fetch
    // overwrites.
    return query_->outputBuffer_.data() + offset_;
}

bool Field::IsNull() const
{
    // A field of a closed query, or of one past its last row, reads as NULL, and the As... readers
    // then raise through cannotConvert.
    if (query_->eof_ || !query_->Active())
        return true;
    return readAt<short>(query_->outputBuffer_.data() + nullOffset_) != 0;
}

void Field::cannotConvert(const char *target) const
{
    if (IsNull())
        throw EConvertError(QStringLiteral("Campul '%1' este gol (NULL) si nu poate fi citit ca %2")
                                .arg(name_, QLatin1String(target)));
    throw EConvertError(
        QStringLiteral("Campul '%1' nu poate fi citit ca %2").arg(name_, QLatin1String(target)));
}

// Returns the value times 10^decimals as an integer. Exact integer columns are rescaled by
// decimals plus the column's scale: raw 12345 at scale -2 (123.45) becomes 1234500 for decimals 4
// and rounds to 123 for decimals 0.
std::int64_t Field::scaled(int decimals) const
{
    if (IsNull())
        cannotConvert(decimals == 0 ? "Integer" : "Currency");
    std::int64_t raw = 0;
    switch (type_) {
    case SQL_SHORT:
        raw = readAt<std::int16_t>(data());
        break;
    case SQL_LONG:
        raw = readAt<std::int32_t>(data());
        break;
    case SQL_INT64:
        raw = readAt<std::int64_t>(data());
        break;
    case SQL_BOOLEAN:
        raw = *data() ? 1 : 0;
        break;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
        const double value = type_ == SQL_FLOAT ? readAt<float>(data()) : readAt<double>(data());
        // Floating values are rounded after scaling; the bound stays under the int64 limit of
        // about 9.22e18, and a NaN fails the comparison and raises too.
        const double result = std::round(value * double(powerOf10(decimals)));
        if (!(std::fabs(result) < 9.2e18))
            throw EConvertError(QStringLiteral("Campul '%1': valoare in afara domeniului").arg(name_));
        return std::int64_t(result);
    }
    // Text columns are parsed as exact decimals, so "12,5" read with 4 decimals gives 125000.
    case SQL_TEXT:
    case SQL_VARYING: {
        const QString text = AsString();
        std::int64_t value = 0;
        if (!parseDecimal(text, decimals, value))
            throw EConvertError(QStringLiteral("'%1' nu este un numar valid").arg(text));
        return value;
    }
    // Dates, times and blobs cannot become numbers; cannotConvert raises, so the rescaling below
    // is reached only from the integer and boolean cases.
    default:
        cannotConvert(decimals == 0 ? "Integer" : "Currency");
    }
    std::int64_t result = 0;
    if (!rescale(raw, decimals + scale_, result))
        throw EConvertError(QStringLiteral("Campul '%1': valoare in afara domeniului").arg(name_));
    return result;
}

int Field::AsInteger() const
{
    // Text columns go to StrToInt instead of the decimal parser; other types are rounded by
    // scaled(0) and must then fit in an int.
    if (!IsNull() && (type_ == SQL_TEXT || type_ == SQL_VARYING))
        return StrToInt(AsString());
    const std::int64_t value = scaled(0);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw EConvertError(
            QStringLiteral("Campul '%1': %2 depaseste domeniul numerelor intregi").arg(name_).arg(value));
    return int(value);
}

std::int64_t Field::AsInt64() const
{
    return scaled(0);
}

Currency Field::AsCurrency() const
{
    return scaled(4);
}

QString Field::AsString() const
{
    if (IsNull())
        cannotConvert("String");
    const unsigned char *p = data();
    switch (type_) {
    case SQL_TEXT: {
        const char *text = reinterpret_cast<const char *>(p);
        if (charSet_ == CharSetOctets)
            return QString::fromLatin1(text, length_);
        // A CHAR(n) comes padded to n characters in the largest encoding: keep n.
        QString value = QString::fromUtf8(text, length_);
        // In UTF8 the byte length is four times n, so a CHAR(3) holding "ab" arrives as 12 bytes,
        // decodes to 12 characters and is cut back to "ab "; for other character sets the byte
        // length is the limit.
        const qsizetype chars = charSet_ == CharSetUtf8 ? length_ / 4 : length_;
        if (value.size() > chars)
            value.truncate(chars);
        return value;
    }
    case SQL_VARYING: {
        // A VARCHAR starts with its byte count in two bytes, followed by the text.
        const auto size = readAt<std::uint16_t>(p);
        const char *text = reinterpret_cast<const char *>(p + 2);
        return charSet_ == CharSetOctets ? QString::fromLatin1(text, size) : QString::fromUtf8(text, size);
    }
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        // scaled(-scale_) returns the raw integer, which decimalText prints with the column's
        // decimals: raw 12345 at scale -2 gives "123.45".
        return decimalText(scaled(-scale_), -scale_);
    case SQL_FLOAT:
        return QString::number(double(readAt<float>(p)), 'g', 7);
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return QString::number(readAt<double>(p), 'g', 15);
    case SQL_BOOLEAN:
        return *p ? QStringLiteral("True") : QStringLiteral("False");
    case SQL_TYPE_DATE:
        return AsDate().toString(QStringLiteral("dd/MM/yyyy"));
    case SQL_TYPE_TIME:
        return decodeTime(readAt<ISC_TIME>(p)).toString(QStringLiteral("hh:mm:ss"));
    case SQL_TIMESTAMP:
        return AsDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case SQL_BLOB:
        return QString::fromUtf8(AsBlob());
    default:
        cannotConvert("String");
    }
}

QDate Field::AsDate() const
{
    if (IsNull())
        cannotConvert("Date");
    switch (type_) {
    case SQL_TYPE_DATE:
        return decodeDate(readAt<ISC_DATE>(data()));
    case SQL_TIMESTAMP:
        return decodeDate(readAt<ISC_TIMESTAMP>(data()).timestamp_date);
    case SQL_TEXT:
    case SQL_VARYING: {
        const QString text = AsString().trimmed();
        // The formats are tried in order and the first valid date wins.
        for (const char *format : {"dd/MM/yyyy", "d/M/yyyy", "dd.MM.yyyy", "yyyy-MM-dd"}) {
            const QDate date = QDate::fromString(text, QLatin1String(format));
            if (date.isValid())
                return date;
        }
        throw EConvertError(QStringLiteral("'%1' nu este o data valida").arg(text));
    }
    default:
        cannotConvert("Date");
    }
}

QDateTime Field::AsDateTime() const
{
    if (IsNull())
        cannotConvert("DateTime");
    switch (type_) {
    case SQL_TIMESTAMP: {
        const auto stamp = readAt<ISC_TIMESTAMP>(data());
        return QDateTime(decodeDate(stamp.timestamp_date), decodeTime(stamp.timestamp_time));
    }
    case SQL_TYPE_TIME:
        // A TIME gets the date 30 December 1899. Each other type goes through AsDate at midnight,
        // so a DATE or a date text gives 00:00, and non-date types raise there.
        return QDateTime(QDate(1899, 12, 30), decodeTime(readAt<ISC_TIME>(data())));
    default:
        return QDateTime(AsDate(), QTime(0, 0));
    }
}

QByteArray Field::AsBlob() const
{
    if (IsNull())
        cannotConvert("Blob");
    // Text columns give their UTF-8 bytes; only a BLOB column is read through the blob interface,
    // by the id stored in the row.
    if (type_ == SQL_TEXT || type_ == SQL_VARYING)
        return AsString().toUtf8();
    if (type_ != SQL_BLOB)
        cannotConvert("Blob");
    ISC_QUAD id = readAt<ISC_QUAD>(data());
    FbStatus status;
    Firebird::IBlob *blob =
        query_->database_->Attachment()->openBlob(&status, query_->transaction_->Handle(), &id, 0, nullptr);
    if (status.Failed())
        query_->transaction_->Fail(status.Error());
    QByteArray result;
    char buffer[32768];
    // Reads in pieces of up to 32768 bytes: RESULT_SEGMENT means a segment was larger than the
    // buffer, so reading goes on, and any other result ends the loop.
    for (;;) {
        unsigned read = 0;
        const int state = blob->getSegment(&status, sizeof(buffer), buffer, &read);
        if (state == Firebird::IStatus::RESULT_OK || state == Firebird::IStatus::RESULT_SEGMENT) {
            result.append(buffer, read);
            continue;
        }
        break;
    }
    if (status.Failed()) {
        const EDatabaseError error = status.Error();
        blob->release();
        query_->transaction_->Fail(error);
    }
    // A successful close releases the blob interface, so release by hand follows only a failed
    // close; cursors, statements and short transactions below follow the same rule.
    blob->close(&status);
    if (status.Failed())
        blob->release();
    return result;
}

QVariant Field::AsVariant() const
{
    if (IsNull())
        return {};
    switch (type_) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        // Integers with a scale come back as text, so no decimal is lost in a double.
        if (scale_ == 0)
            return QVariant::fromValue<qint64>(AsInt64());
        return AsString();
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return type_ == SQL_FLOAT ? double(readAt<float>(data())) : readAt<double>(data());
    case SQL_BOOLEAN:
        return bool(*data());
    case SQL_TYPE_DATE:
        return AsDate();
    case SQL_TYPE_TIME:
        return decodeTime(readAt<ISC_TIME>(data()));
    case SQL_TIMESTAMP:
        return AsDateTime();
    case SQL_BLOB:
        // Sub-type 1 is a text blob and is returned as a string; other blobs are returned as
        // bytes.
        if (subType_ == 1)
            return AsString();
        return AsBlob();
    default:
        return AsString();
    }
}

// ---------------------------------------------------------------- Query

Query::Query(Transaction &transaction) : transaction_(&transaction), database_(&transaction.DefaultDatabase())
{
    database_->queries_.push_back(this);
}

Query::~Query()
{
    // A query that is the database's keeper stops being one, so nothing is handed to it while it
    // is destroyed; any other query offers its current statement to the keeper through letGo.
    // freeStatement then releases whatever this query still holds.
    if (database_ && database_->keeper_ == this)
        database_->keeper_ = nullptr;
    else if (database_ && database_->keeper_)
        letGo();
    freeStatement();
    if (database_) {
        auto &list = database_->queries_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

void Query::forgetDatabase()
{
    // From here on, requireActive and Prepare raise.
    freeStatement();
    database_ = nullptr;
}

void Query::SetSQL(const QString &sql)
{
    // letGo runs before the text changes, so the old statement may be kept for a later query with
    // the same text.
    letGo();
    sql_ = sql;
    parseSQL();
}

void Query::SetParamCheck(bool check)
{
    // A change parses the text again: with the check off the text goes to the server unchanged and
    // no parameters exist.
    if (paramCheck_ == check)
        return;
    paramCheck_ = check;
    SetSQL(sql_);
}

// Replaces every ":NAME" outside literals, quoted names and comments by "?".
void Query::parseSQL()
{
    params_.clear();
    positions_.clear();
    const QString sql = CedillaForCommaBelow(sql_);
    if (!paramCheck_) {
        preparedText_ = sql.toUtf8();
        return;
    }
    QString text;
    text.reserve(sql.size());
    const qsizetype n = sql.size();
    // A quoted run is copied whole up to the matching quote, so a doubled quote simply starts the
    // next run; an unclosed quote or comment runs to the end of the text.
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            qsizetype end = i + 1;
            while (end < n && sql[end] != c)
                ++end;
            text += sql.mid(i, end + 1 - i);
            i = end + 1;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            end = end < 0 ? n : end;
            text += sql.mid(i, end - i);
            i = end;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            end = end < 0 ? n : end + 2;
            text += sql.mid(i, end - i);
            i = end;
        } else if (c == QLatin1Char(':') && i + 1 < n && isIdentifierStart(sql[i + 1])) {
            qsizetype end = i + 1;
            while (end < n && isIdentifierPart(sql[end]))
                ++end;
            const QString name = sql.mid(i + 1, end - i - 1).toUpper();
            Param *param = nullptr;
            // A name used twice shares one Param, and positions_ holds one entry per placeholder
            // in order: "A = :X or B = :X" makes one Param X and positions_ [X, X].
            for (const auto &existing : params_)
                if (existing->name_ == name)
                    param = existing.get();
            if (!param) {
                params_.push_back(std::make_unique<Param>());
                param = params_.back().get();
                param->name_ = name;
            }
            positions_.push_back(param);
            text += QLatin1Char('?');
            i = end;
        } else {
            text += c;
            ++i;
        }
    }
    preparedText_ = text.toUtf8();
}

Param &Query::ParamByName(QAnyStringView name)
{
    const QString wanted = withoutColon(name);
    for (const auto &param : params_)
        if (sameName(wanted, param->name_))
            return *param;
    throw EDatabaseError(QStringLiteral("Parametrul '%1' nu exista").arg(wanted));
}

// Field names are looked up on every row: the scan starts after the last
// field found (rows are usually read in column order) and compares 8-bit
// names without converting them.
Field *Query::FindField(QAnyStringView name)
{
    const std::size_t count = fields_.size();
    // Example: with fields A, B, C and B found last, the next lookup tries C, then A, then B.
    for (std::size_t n = 0, i = lastField_ + 1; n < count; ++n, ++i) {
        if (i >= count)
            i = 0;
        const Field &field = fields_[i];
        // A UTF-16 name is compared directly; an 8-bit name is compared byte by byte against the
        // stored ASCII upper case, or converted when the field's name is not ASCII.
        const bool same = name.visit([&](auto view) {
            if constexpr (std::is_same_v<decltype(view), QStringView>)
                return view.compare(field.name_, Qt::CaseInsensitive) == 0;
            else if (field.latinName_.isEmpty())
                return sameName(name, field.name_);
            else
                return sameLatinName(view.data(), view.size(), field.latinName_);
        });
        if (same) {
            lastField_ = i;
            return &fields_[i];
        }
    }
    return nullptr;
}

Field &Query::FieldByName(QAnyStringView name)
{
    if (Field *field = FindField(name))
        return *field;
    throw EDatabaseError(QStringLiteral("Campul '%1' nu exista").arg(name.toString()));
}

void Query::requireActive() const
{
    if (!database_)
        throw EDatabaseError(QStringLiteral("Interogarea nu are baza de date"));
    if (!transaction_->InTransaction())
        throw EDatabaseError(QStringLiteral("Tranzactia nu este pornita."));
}

void Query::Prepare()
{
    if (Prepared())
        return;
    if (!database_)
        throw EDatabaseError(QStringLiteral("Interogarea nu are baza de date"));
    if (preparedText_.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("Interogarea nu are text SQL"));
    auto cauta = [this](std::vector<PreparedStatement> &kept) {
        return std::find_if(kept.begin(), kept.end(),
                            [this](const PreparedStatement &p) { return p.text == preparedText_; });
    };
    // A kept statement with the identical prepared text is looked for first among this query's
    // own, then among the database keeper's. A statement that is found is moved out of its list,
    // so only this query releases it.
    std::vector<PreparedStatement> *pastrate = &kept_;
    auto pastrat = cauta(kept_);
    if (pastrat == kept_.end() && database_->keeper_ && database_->keeper_ != this) {
        pastrate = &database_->keeper_->kept_;
        pastrat = cauta(*pastrate);
    }
    if (pastrat != pastrate->end()) {
        PreparedStatement p = std::move(*pastrat);
        pastrate->erase(pastrat);
        statement_ = p.statement;
        hasCursor_ = p.hasCursor;
        describedInput_ = p.describedInput;
        input_ = p.input;
        inputShape_ = std::move(p.inputShape);
        output_ = p.output;
        // A reused statement brings its built input metadata, so the input buffer is sized to it
        // again; describeFields rebuilds the fields and the output buffer.
        if (input_) {
            FbStatus status;
            inputBuffer_.assign(input_->getMessageLength(&status), 0);
        }
        describeFields();
        return;
    }
    // Outside a transaction, a connection lost earlier is made again first.
    if (database_->lost_ && !transaction_->InTransaction())
        database_->Reconnect();
    Firebird::IAttachment *attachment = database_->Attachment();
    FbStatus status;
    // The server prepares within a transaction: the query's own when it is
    // active, otherwise a short one that ends with the preparation.
    Firebird::ITransaction *own = nullptr;
    Firebird::ITransaction *transaction = transaction_->InTransaction() ? transaction_->Handle() : nullptr;
    if (!transaction) {
        own = attachment->startTransaction(&status, 0, nullptr);
        if (status.Failed()) {
            const EDatabaseError error = status.Error();
            database_->noteError(error);
            throw error;
        }
        transaction = own;
    }
    statement_ =
        attachment->prepare(&status, transaction, unsigned(preparedText_.size()), preparedText_.constData(),
                            3, Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    const bool failed = status.Failed();
    const EDatabaseError error = failed ? status.Error() : EDatabaseError(QString());
    if (own) {
        FbStatus endStatus;
        own->commit(&endStatus);
        if (endStatus.Failed())
            own->release();
    }
    if (failed) {
        statement_ = nullptr;
        database_->noteError(error);
        throw error;
    }
    try {
        hasCursor_ = (statement_->getFlags(&status) & Firebird::IStatement::FLAG_HAS_CURSOR) != 0;
        describedInput_ = statement_->getInputMetadata(&status);
        status.Check();
        output_ = statement_->getOutputMetadata(&status);
        status.Check();
        // The server must describe exactly one input per placeholder found by parseSQL; a ?
        // written in the text itself breaks the match.
        if (describedInput_->getCount(&status) != positions_.size())
            throw EDatabaseError(QStringLiteral("Parametrii interogarii nu se potrivesc cu textul ei"));
        describeFields();
    } catch (...) {
        // On any failure after the preparation, the statement and its metadata are taken and
        // released before the error goes on.
        PreparedStatement failed = takeCurrent();
        release(failed);
        throw;
    }
}

void Query::describeFields()
{
    FbStatus status;
    fields_.clear();
    lastField_ = 0;
    const unsigned count = output_->getCount(&status);
    fields_.resize(count);
    for (unsigned i = 0; i < count; ++i) {
        Field &field = fields_[i];
        field.query_ = this;
        field.name_ = QString::fromUtf8(output_->getAlias(&status, i));
        const QString upper = field.name_.toUpper();
        bool ascii = true;
        for (QChar c : upper)
            ascii = ascii && c.unicode() < 0x80;
        // latinName_ is filled only for an all-ASCII name, which lets FindField compare 8-bit
        // names without conversion; otherwise it stays empty.
        field.latinName_ = ascii ? upper.toLatin1() : QByteArray();
        // The low bit of the type only marks a nullable column and is cleared, so type_ compares
        // against the plain SQL_ codes.
        field.type_ = output_->getType(&status, i) & ~1u;
        field.subType_ = output_->getSubType(&status, i);
        field.scale_ = output_->getScale(&status, i);
        field.length_ = output_->getLength(&status, i);
        field.charSet_ = output_->getCharSet(&status, i);
        field.offset_ = output_->getOffset(&status, i);
        field.nullOffset_ = output_->getNullOffset(&status, i);
    }
    outputBuffer_.assign(output_->getMessageLength(&status), 0);
    status.Check();
}

Query::PreparedStatement Query::takeCurrent()
{
    // The cursor is closed and the fields dropped, since their offsets belong to this statement;
    // then each handle is moved out, which leaves the query unprepared.
    Close();
    fields_.clear();
    PreparedStatement p{preparedText_,
                        std::exchange(statement_, nullptr),
                        hasCursor_,
                        std::exchange(describedInput_, nullptr),
                        std::exchange(input_, nullptr),
                        std::exchange(inputShape_, {}),
                        std::exchange(output_, nullptr)};
    return p;
}

void Query::release(PreparedStatement &p)
{
    // input is a separate interface only when buildInput built it; otherwise it is the described
    // metadata and is released once, with that.
    if (p.input && p.input != p.describedInput)
        p.input->release();
    for (Firebird::IMessageMetadata *meta : {p.describedInput, p.output})
        if (meta)
            meta->release();
    if (p.statement) {
        FbStatus status;
        p.statement->free(&status);
        if (status.Failed())
            p.statement->release();
    }
    p = PreparedStatement{};
}

void Query::freeStatement()
{
    PreparedStatement current = takeCurrent();
    release(current);
    for (PreparedStatement &p : kept_)
        release(p);
    kept_.clear();
}

void Query::letGo()
{
    PreparedStatement current = takeCurrent();
    // With keepPrepared_ the query keeps its own statements; otherwise the database's keeper_, if
    // there is one, receives them, and with neither the statement is released.
    Query *keeper = keepPrepared_ ? this : database_ ? database_->keeper_ : nullptr;
    if (!keeper || !current.statement || !database_) {
        release(current);
        return;
    }
    std::vector<PreparedStatement> &kept = keeper->kept_;
    // When the list already holds KeptStatementsMax statements, the oldest is released to make
    // room.
    if (kept.size() >= KeptStatementsMax) {
        release(kept.front());
        kept.erase(kept.begin());
    }
    kept.push_back(std::move(current));
}

void Query::Unprepare()
{
    // Unpreparing also goes through letGo, so the statement may be kept for reuse instead of being
    // freed.
    letGo();
}

void Query::SetKeepPrepared(bool keep)
{
    keepPrepared_ = keep;
    if (!keep) {
        for (PreparedStatement &p : kept_)
            release(p);
        kept_.clear();
    }
}

// Sends every parameter in the type of its value (the server converts it to
// the column's type and reports overflow or truncation), so that numbers stay
// exact and texts go as UTF-8.
void Query::buildInput()
{
    if (positions_.empty())
        return;
    FbStatus status;
    // Each placeholder's shape starts from the server's description, which a NULL value keeps,
    // since only its null flag is sent.
    std::vector<InputShape> shape(positions_.size());
    for (unsigned i = 0; i < positions_.size(); ++i) {
        const Param &param = *positions_[i];
        const unsigned described = describedInput_->getType(&status, i) & ~1u;
        InputShape &s = shape[i];
        s = {described, describedInput_->getLength(&status, i), describedInput_->getCharSet(&status, i),
             describedInput_->getScale(&status, i), describedInput_->getSubType(&status, i)};
        switch (param.kind_) {
        case Param::Kind::Null:
            break;
        case Param::Kind::Fixed:
            // A fixed value goes as an INT64 with scale -decimals, so 12345 with 2 decimals
            // arrives as 123.45 for the server to convert.
            s = {SQL_INT64, 8, CharSetNone, -param.decimals_, 0};
            break;
        case Param::Kind::Date:
            s = {SQL_TYPE_DATE, 4, CharSetNone, 0, 0};
            break;
        case Param::Kind::Timestamp:
            s = {SQL_TIMESTAMP, 8, CharSetNone, 0, 0};
            break;
        case Param::Kind::Text:
        case Param::Kind::Bytes:
            // For a BLOB column the described shape stays, and the bytes are written into a new
            // blob below.
            if (described == SQL_BLOB)
                break;
            if (unsigned(param.bytes_.size()) > MaxVarcharBytes)
                throw EDatabaseError(
                    QStringLiteral("Valoarea parametrului '%1' este prea lunga").arg(param.name_));
            // Lengths rounded up so that texts of similar size share one layout.
            s = {SQL_VARYING, qMin(MaxVarcharBytes, (unsigned(param.bytes_.size()) + 63) / 64 * 64),
                 param.kind_ == Param::Kind::Text ? CharSetUtf8 : CharSetOctets, 0, 0};
            break;
        }
    }
    status.Check();
    // Metadata is built only when there is no input message yet or a shape differs from the last
    // run's, so repeated runs with values of similar size reuse the message and its buffer.
    if (!input_ || shape != inputShape_) {
        Firebird::IMetadataBuilder *builder = describedInput_->getBuilder(&status);
        status.Check();
        for (unsigned i = 0; i < shape.size(); ++i) {
            // The low bit is set, so each input is nullable and its null flag is read.
            builder->setType(&status, i, shape[i].type | 1);
            builder->setSubType(&status, i, shape[i].subType);
            builder->setLength(&status, i, shape[i].length);
            builder->setCharSet(&status, i, shape[i].charSet);
            builder->setScale(&status, i, shape[i].scale);
        }
        Firebird::IMessageMetadata *meta = status.Failed() ? nullptr : builder->getMetadata(&status);
        builder->release();
        status.Check();
        if (input_ && input_ != describedInput_)
            input_->release();
        input_ = meta;
        inputShape_ = shape;
        inputBuffer_.assign(input_->getMessageLength(&status), 0);
        status.Check();
    }
    for (unsigned i = 0; i < positions_.size(); ++i) {
        const Param &param = *positions_[i];
        unsigned char *p = inputBuffer_.data() + input_->getOffset(&status, i);
        writeAt<short>(inputBuffer_.data() + input_->getNullOffset(&status, i), param.IsNull() ? -1 : 0);
        switch (param.kind_) {
        case Param::Kind::Null:
            break;
        case Param::Kind::Fixed:
            writeAt<std::int64_t>(p, param.number_);
            break;
        case Param::Kind::Date:
            writeAt<std::uint32_t>(p, std::uint32_t(param.number_));
            break;
        case Param::Kind::Timestamp: {
            ISC_TIMESTAMP stamp{ISC_DATE(param.number_ >> 32), ISC_TIME(param.number_ & 0xFFFFFFFF)};
            writeAt(p, stamp);
            break;
        }
        case Param::Kind::Text:
        case Param::Kind::Bytes:
            if (shape[i].type == SQL_BLOB) {
                // The blob is created in the query's transaction and filled in pieces of 32768
                // bytes; the message then carries its id.
                ISC_QUAD id{};
                Firebird::IBlob *blob =
                    database_->Attachment()->createBlob(&status, transaction_->Handle(), &id, 0, nullptr);
                if (status.Failed())
                    transaction_->Fail(status.Error());
                for (qsizetype at = 0; at < param.bytes_.size() && !status.Failed(); at += 32768) {
                    const qsizetype piece = qMin<qsizetype>(32768, param.bytes_.size() - at);
                    blob->putSegment(&status, unsigned(piece), param.bytes_.constData() + at);
                }
                if (!status.Failed())
                    blob->close(&status);
                if (status.Failed()) {
                    blob->release();
                    transaction_->Fail(status.Error());
                }
                writeAt(p, id);
            } else {
                // The byte count goes in the first two bytes; the declared length, a multiple of
                // 64 no smaller than the size, leaves room for the text.
                writeAt<std::uint16_t>(p, std::uint16_t(param.bytes_.size()));
                std::memcpy(p + 2, param.bytes_.constData(), std::size_t(param.bytes_.size()));
            }
            break;
        }
    }
    status.Check();
}

void Query::ExecQuery()
{
    // The order matters: an active transaction is required, the statement is prepared or reused,
    // any open cursor is closed, and only then are the parameters written into the input message.
    requireActive();
    Prepare();
    Close();
    buildInput();
    FbStatus status;
    Firebird::ITransaction *transaction = transaction_->Handle();
    void *input = positions_.empty() ? nullptr : inputBuffer_.data();
    Firebird::IMessageMetadata *inputMeta = positions_.empty() ? nullptr : input_;
    rowsAffected_ = 0;
    const auto run = [&] {
        // A statement with a cursor opens it and fetches the first row at once, so Eof is true
        // right away for an empty result.
        if (hasCursor_) {
            cursor_ = statement_->openCursor(&status, transaction, inputMeta, input, output_, 0);
            if (status.Failed()) {
                cursor_ = nullptr;
                transaction_->Fail(status.Error());
            }
            eof_ = false;
            Next();
            return;
        }
        // Other statements run once; when they return columns, the single row lands in the output
        // buffer, and Next then moves past it.
        const bool hasOutput = !fields_.empty();
        statement_->execute(&status, transaction, inputMeta, input, hasOutput ? output_ : nullptr,
                            hasOutput ? outputBuffer_.data() : nullptr);
        if (status.Failed())
            transaction_->Fail(status.Error());
        rowsAffected_ = std::int64_t(statement_->getAffectedRecords(&status));
        singletonRow_ = hasOutput;
        eof_ = !hasOutput;
    };
    // When the database has a waiter_, run is passed to it instead of being called here.
    if (database_ && database_->waiter_)
        database_->waiter_(run);
    else
        run();
}

void Query::Next()
{
    if (eof_)
        return;
    // A singleton row has no cursor, so the first Next ends it and the row is read exactly once.
    if (!cursor_) {
        eof_ = true;
        return;
    }
    const int result = cursor_->fetchNext(&fetchStatus_, outputBuffer_.data());
    if (fetchStatus_.Failed())
        transaction_->Fail(fetchStatus_.Error());
    if (result != Firebird::IStatus::RESULT_OK)
        eof_ = true;
}

void Query::Close()
{
    if (cursor_) {
        FbStatus status;
        cursor_->close(&status);
        if (status.Failed())
            cursor_->release();
        cursor_ = nullptr;
    }
    singletonRow_ = false;
    eof_ = true;
}

std::int64_t GenId(Transaction &transaction, const QString &generator, std::int64_t step)
{
    // The generator name is written into the SQL text, so it must be a plain identifier; the step
    // is written in as a number.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    if (!identifier.match(generator).hasMatch())
        throw EDatabaseError(QStringLiteral("'%1' nu este numele unui generator").arg(generator));
    TransactionGuard guard(transaction, TransactionGuard::JoinActive);
    Query query(transaction);
    // gen_id adds step and returns the new value; a step of 0 reads the current value without
    // changing it.
    query.SetSQL(QStringLiteral("select gen_id(%1, %2) from RDB$DATABASE").arg(generator).arg(step));
    query.ExecQuery();
    const std::int64_t value = query.Fields(0).AsInt64();
    query.Close();
    guard.Commit();
    return value;
}

} // namespace glebar
