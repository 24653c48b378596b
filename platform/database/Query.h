#pragma once

// A statement of the register database: SQL text with named parameters
// (":NAME", case-insensitive, the same name may occur more than once),
// prepared once and executed many times, with its current row's fields.

#include "platform/core/Currency.h"
#include "platform/database/Database.h"

#include <QAnyStringView>
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <vector>

namespace Firebird {
class IStatement;
class IResultSet;
class IMessageMetadata;
} // namespace Firebird

namespace glebar {

class Query;

// A named parameter. Its value stays set across executions until changed.
class Param
{
public:
    const QString &Name() const { return name_; }

    void SetAsInteger(int value) { SetAsFixed(value, 0); }
    void SetAsInt64(std::int64_t value) { SetAsFixed(value, 0); }
    // An amount or surface: value times 10,000.
    void SetAsCurrency(Currency value) { SetAsFixed(value, 4); }
    // An exact fixed-point value: value / 10^decimals.
    void SetAsFixed(std::int64_t value, int decimals);
    // The comma-below letters become the cedilla ones (CedillaForCommaBelow),
    // the only ones code page 1250 has; the statement's text is folded alike.
    void SetAsString(const QString &value);
    void SetAsDate(const QDate &value);
    void SetAsDateTime(const QDateTime &value);
    void SetAsBlob(const QByteArray &value);
    // NULL.
    void Clear();
    bool IsNull() const { return kind_ == Kind::Null; }

private:
    friend class Query;
    enum class Kind { Null, Fixed, Text, Date, Timestamp, Bytes };

    QString name_;
    Kind kind_ = Kind::Null;
    std::int64_t number_ = 0; // Fixed: the scaled value; Date/Timestamp: the server's encoding
    int decimals_ = 0;
    QByteArray bytes_; // Text (UTF-8) and Bytes
};

// A column of the current row. Every reader can be preceded by IsNull; reading
// NULL as a number, a text or a date raises EConvertError.
class Field
{
public:
    const QString &Name() const { return name_; }
    bool IsNull() const;

    int AsInteger() const;
    // NULL read as 0 and as an empty text, for columns where NULL means nothing.
    int AsIntegerOrZero() const { return IsNull() ? 0 : AsInteger(); }
    QString AsStringOrEmpty() const { return IsNull() ? QString() : AsString(); }
    std::int64_t AsInt64() const;
    // The value times 10,000, exact from any NUMERIC/DECIMAL scale (rounded
    // half away from zero beyond four decimals); never through a double.
    Currency AsCurrency() const;
    QString AsString() const;
    QDate AsDate() const;
    QDateTime AsDateTime() const;
    QByteArray AsBlob() const;
    // NULL gives an invalid QVariant.
    QVariant AsVariant() const;

    // Decimals of a fixed-point column (0 for integers).
    int Decimals() const { return -scale_; }

private:
    friend class Query;
    const unsigned char *data() const;
    [[noreturn]] void cannotConvert(const char *target) const;
    std::int64_t scaled(int decimals) const;

    const Query *query_ = nullptr;
    QString name_;
    QByteArray latinName_; // upper case, empty for a name that is not ASCII
    unsigned type_ = 0;
    int subType_ = 0;
    int scale_ = 0;
    unsigned length_ = 0;
    unsigned charSet_ = 0;
    unsigned offset_ = 0;
    unsigned nullOffset_ = 0;
};

class Query
{
public:
    explicit Query(Transaction &transaction);
    ~Query();
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    Transaction &GetTransaction() const { return *transaction_; }

    // Setting the text unprepares the statement.
    const QString &SQL() const { return sql_; }
    void SetSQL(const QString &sql);
    // With false, ":" is not taken for a parameter (PSQL bodies).
    void SetParamCheck(bool check);

    void Prepare();
    void Unprepare();
    bool Prepared() const { return statement_ != nullptr; }

    // While set, a statement that SetSQL or Unprepare lets go stays prepared
    // aside (the KeptStatementsMax used last), and preparing the same text
    // again takes it back without asking the server: for a window that runs
    // the same statements on every command. Clearing it frees them; so does
    // closing the connection.
    void SetKeepPrepared(bool keep);
    bool KeepPrepared() const { return keepPrepared_; }
    static constexpr std::size_t KeptStatementsMax = 64;

    // Name with or without the leading ":". Raises for an unknown name.
    Param &ParamByName(QAnyStringView name);
    int ParamCount() const { return int(params_.size()); }
    Param &Params(int index) { return *params_.at(std::size_t(index)); }

    // Runs the statement (preparing it first when needed) in the transaction,
    // which must be active. A statement with a result set opens it on its
    // first row.
    void ExecQuery();
    // The same as ExecQuery, for a select.
    void Open() { ExecQuery(); }
    // Closes the result set; the statement stays prepared.
    void Close();
    bool Active() const { return cursor_ != nullptr || singletonRow_; }

    bool Eof() const { return eof_; }
    void Next();

    // Raises for an unknown name; FindField gives nullptr instead.
    Field &FieldByName(QAnyStringView name);
    Field *FindField(QAnyStringView name);
    int FieldCount() const { return int(fields_.size()); }
    Field &Fields(int index) { return fields_.at(std::size_t(index)); }

    // Rows inserted, updated or deleted by the last execution.
    std::int64_t RowsAffected() const { return rowsAffected_; }

private:
    friend class Field;
    friend class Database;
    friend class Transaction;

    struct InputShape
    {
        unsigned type, length, charSet;
        int scale, subType;
        bool operator==(const InputShape &) const = default;
    };

    void parseSQL();
    void describeFields();
    void buildInput();
    // A prepared statement with what describes it.
    struct PreparedStatement
    {
        QByteArray text;
        Firebird::IStatement *statement = nullptr;
        bool hasCursor = false;
        Firebird::IMessageMetadata *describedInput = nullptr;
        Firebird::IMessageMetadata *input = nullptr;
        std::vector<InputShape> inputShape;
        Firebird::IMessageMetadata *output = nullptr;
    };

    void requireActive() const;
    // Frees the statement and every one kept aside.
    void freeStatement();
    // Lets the statement go: kept aside in keep mode or in the connection's
    // keeper (Database::SetStatementKeeper), freed otherwise.
    void letGo();
    PreparedStatement takeCurrent();
    static void release(PreparedStatement &prepared);
    void forgetDatabase();

    Transaction *transaction_;
    Database *database_;
    QString sql_;
    QByteArray preparedText_;
    bool paramCheck_ = true;
    std::vector<std::unique_ptr<Param>> params_;
    std::vector<Param *> positions_; // one per "?" in the prepared text
    bool keepPrepared_ = false;
    std::vector<PreparedStatement> kept_; // the one used last at the end
    Firebird::IStatement *statement_ = nullptr;
    Firebird::IResultSet *cursor_ = nullptr;
    bool hasCursor_ = false;
    Firebird::IMessageMetadata *describedInput_ = nullptr;
    Firebird::IMessageMetadata *input_ = nullptr;
    std::vector<InputShape> inputShape_;
    std::vector<unsigned char> inputBuffer_;
    Firebird::IMessageMetadata *output_ = nullptr;
    std::vector<unsigned char> outputBuffer_;
    std::vector<Field> fields_;
    std::size_t lastField_ = 0;
    bool eof_ = true;
    bool singletonRow_ = false;
    std::int64_t rowsAffected_ = 0;
    FbStatus fetchStatus_; // one for every row fetched
};

// Next value of a generator, GEN_ID(name, step), read in the transaction when
// it is active, otherwise in a short transaction of its own.
std::int64_t GenId(Transaction &transaction, const QString &generator, std::int64_t step = 1);

} // namespace glebar
