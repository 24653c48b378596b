/*
 * Turns CSV text into an in-memory dataset. Randuri splits the text into rows of fields,
 * TipColoana picks one type per column from its non-empty values, and Valoare converts each field
 * to a Value of that type. CsvDinText checks the header and the row widths, then hands the
 * converted rows to CsvDataset. CsvDataset walks a list of selected row indexes: Open selects
 * every row, and OpenForMaster selects the rows whose first field matches the master, through an
 * index built on first use.
 */
#include "platform/reporting/CsvDataset.h"

#include "platform/core/Exceptions.h"
#include "platform/core/ValoriText.h"

#include <QFile>
#include <QRegularExpression>

#include <unordered_map>

namespace glebar::reporting {

namespace {

// Splits on commas and newlines, following quotes, into rows of raw field texts. A row holding
// only one empty field, such as a blank line, is dropped and never counts as a row.
std::vector<QStringList> Randuri(const QString &text, const QString &name)
{
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false, fieldStarted = false;
    auto endField = [&] {
        row << field;
        field.clear();
        fieldStarted = false;
    };
    auto endRow = [&] {
        endField();
        if (!(row.size() == 1 && row[0].isEmpty()))
            rows.push_back(row);
        row.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (quoted) {
            if (ch == QLatin1Char('"')) {
                // Inside quotes a doubled quote stands for one: "a""b" gives a"b.
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    field += ch;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += ch;
            }
        } else if (ch == QLatin1Char('"') && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
        } else if (ch == QLatin1Char(',')) {
            endField();
        } else if (ch == QLatin1Char('\n')) {
            endRow();
        } else if (ch != QLatin1Char('\r')) {
            field += ch;
            fieldStarted = true;
        }
    }
    if (quoted)
        throw Exception(QStringLiteral("Fisierul CSV %1 are ghilimele neinchise").arg(name));
    // The last line need not end in a newline; its row is closed here when it holds anything.
    if (!field.isEmpty() || !row.isEmpty())
        endRow();
    return rows;
}

enum class Tip { Integer, Amount, Date, Text };

// Rows after the header decide. "12" matches both the Integer and Amount patterns, so a column of
// "12" and "3" is Integer, and adding "1.25" leaves only Amount. Empty values are skipped, so a
// column with no values at all comes out Integer.
Tip TipColoana(const std::vector<QStringList> &rows, int col)
{
    static const QRegularExpression intreg(QStringLiteral(R"(^-?\d{1,18}$)"));
    // whole numbers among amounts too: fourteen whole digits keep an amount in 64 bits
    static const QRegularExpression suma(QStringLiteral(R"(^-?\d{1,14}(?:\.\d{1,4})?$)"));
    static const QRegularExpression data(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}$)"));
    bool isInt = true, isAmount = true, isDate = true;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const QString v = col < rows[r].size() ? rows[r][col] : QString();
        if (v.isEmpty())
            continue;
        const bool i = intreg.match(v).hasMatch();
        isInt = isInt && i;
        isAmount = isAmount && suma.match(v).hasMatch();
        // The pattern alone lets an impossible day such as month 13 through; QDate must accept the
        // value too.
        isDate = isDate && data.match(v).hasMatch() && QDate::fromString(v, Qt::ISODate).isValid();
    }
    if (isInt)
        return Tip::Integer;
    if (isAmount)
        return Tip::Amount;
    return isDate ? Tip::Date : Tip::Text;
}

Value Valoare(const QString &v, Tip tip)
{
    if (v.isEmpty())
        return {};
    switch (tip) {
    case Tip::Integer:
        return Value::Integer(v.toLongLong());
    case Tip::Amount: {
        // the column's pattern keeps every value within an amount
        const auto numar = NumarZecimal::DinText(v, QLatin1Char('.'));
        // A value the parse cannot turn into an amount becomes 0.
        return Value::Amount(numar ? numar->CaSuma().value_or(0) : 0);
    }
    case Tip::Date:
        return Value::Date(QDate::fromString(v, Qt::ISODate));
    case Tip::Text:
        break;
    }
    return Value::Text(v);
}

} // namespace

namespace {

// A value as a key of the index: its kind and its text.
QString Cheie(const Value &v)
{
    switch (v.Kind()) {
    case ValueKind::Null:
        return QString();
    case ValueKind::Integer:
    case ValueKind::Currency:
        return QString::number(int(v.Kind())) + QLatin1Char(':') + QString::number(v.AsInteger());
    case ValueKind::Text:
        return QStringLiteral("t:") + v.AsText();
    case ValueKind::Date:
        return QStringLiteral("d:") + v.AsDate().toString(Qt::ISODate);
    default:
        return QStringLiteral("?");
    }
}

class CsvDataset final : public Dataset
{
public:
    CsvDataset(const QString &userName, QStringList fields, std::vector<std::vector<Value>> rows)
        : Dataset(userName), fields_(std::move(fields)), all_(std::move(rows))
    {
    }
    void Open() override
    {
        open_ = true;
        selected_.clear();
        for (std::size_t i = 0; i < all_.size(); ++i)
            selected_.push_back(i);
        row_ = 0;
    }
    void Close() override { open_ = false; }
    bool IsOpen() const override { return open_; }
    void First() override { row_ = 0; }
    void Next() override
    {
        if (row_ < selected_.size())
            ++row_;
    }
    bool Eof() const override { return !open_ || row_ >= selected_.size(); }
    QStringList FieldNames() const override { return fields_; }
    // The name is resolved before the Eof test, so an unknown field raises even when no row is
    // current.
    Value FieldValue(const QString &name) const override
    {
        const int i = index(name);
        return Eof() ? Value() : all_[selected_[row_]][std::size_t(i)];
    }
    // The first field is the link and is looked up by name in the master; with no fields, or when
    // the master lacks that field, every row is selected as in Open.
    void OpenForMaster(const Dataset &master) override
    {
        if (fields_.isEmpty() || !master.HasField(fields_[0])) {
            Open();
            return;
        }
        // Built once, on the first master open, and reused afterwards, since all_ never changes
        // after construction.
        if (byKey_.empty())
            for (std::size_t r = 0; r < all_.size(); ++r)
                byKey_[Cheie(all_[r][0])].push_back(r);
        open_ = true;
        row_ = 0;
        const auto it = byKey_.find(Cheie(master.FieldValue(fields_[0])));
        if (it == byKey_.end())
            selected_.clear();
        else
            selected_.assign(it->second.begin(), it->second.end());
    }

private:
    // Found names are cached under the spelling asked for, so each spelling is searched only once.
    int index(const QString &field) const
    {
        if (const auto it = indexOf_.find(field); it != indexOf_.end())
            return it->second;
        for (int i = 0; i < fields_.size(); ++i)
            if (fields_[i].compare(field, Qt::CaseInsensitive) == 0)
                return indexOf_[field] = i;
        throw Exception(QStringLiteral("Setul de date \"%1\" nu are campul \"%2\"").arg(UserName(), field));
    }

    QStringList fields_;
    std::vector<std::vector<Value>> all_;
    std::vector<std::size_t> selected_;
    std::unordered_map<QString, std::vector<std::size_t>> byKey_; // rows by the value of the first field
    mutable std::unordered_map<QString, int> indexOf_;            // field names as asked for
    std::size_t row_ = 0;
    bool open_ = false;
};

} // namespace

// Field names are trimmed, values are not. Rows shorter than the header are padded with NULL; a
// longer row raises, its number counting the header as 1.
std::unique_ptr<Dataset> CsvDinText(const QString &userName, const QString &text)
{
    const std::vector<QStringList> rows = Randuri(text, userName);
    if (rows.empty())
        throw Exception(
            QStringLiteral("Fisierul CSV pentru \"%1\" nu are nici macar randul cu numele campurilor")
                .arg(userName));
    QStringList fields;
    for (const QString &f : rows[0])
        fields << f.trimmed();
    std::vector<Tip> tipuri;
    for (int c = 0; c < fields.size(); ++c)
        tipuri.push_back(TipColoana(rows, c));
    std::vector<std::vector<Value>> values;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        if (rows[r].size() > fields.size())
            throw Exception(
                QStringLiteral(
                    "Randul %1 al fisierului CSV pentru \"%2\" are mai multe campuri decat antetul")
                    .arg(r + 1)
                    .arg(userName));
        std::vector<Value> row;
        for (int c = 0; c < fields.size(); ++c)
            row.push_back(Valoare(c < rows[r].size() ? rows[r][c] : QString(), tipuri[std::size_t(c)]));
        values.push_back(std::move(row));
    }
    return std::make_unique<CsvDataset>(userName, fields, std::move(values));
}

// The whole file is read and decoded as UTF-8 before parsing.
std::unique_ptr<Dataset> CitesteCsv(const QString &userName, const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Nu pot citi fisierul CSV %1: %2").arg(path, f.errorString()));
    return CsvDinText(userName, QString::fromUtf8(f.readAll()));
}

} // namespace glebar::reporting
