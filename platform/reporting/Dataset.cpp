#include "platform/reporting/Dataset.h"

#include "platform/core/Exceptions.h"
#include "platform/database/Query.h"

namespace glebar::reporting {

namespace {

[[noreturn]] void CampNecunoscut(const QString &dataset, const QString &field)
{
    throw Exception(QStringLiteral("Setul de date \"%1\" nu are campul \"%2\"").arg(dataset, field));
}

void SeteazaParametru(Param &p, const Value &v)
{
    switch (v.Kind()) {
    case ValueKind::Null:
        p.Clear();
        break;
    case ValueKind::Boolean:
        p.SetAsInteger(v.AsBoolean() ? 1 : 0);
        break;
    case ValueKind::Integer:
        p.SetAsInt64(v.AsInteger());
        break;
    case ValueKind::Currency:
        p.SetAsCurrency(v.AsInteger());
        break;
    case ValueKind::Float:
        p.SetAsString(QString::number(v.AsFloat(), 'g', 17));
        break;
    case ValueKind::Text:
        p.SetAsString(v.AsText());
        break;
    case ValueKind::Date:
        p.SetAsDate(v.AsDate());
        break;
    case ValueKind::DateTime:
        p.SetAsDateTime(v.AsDateTime());
        break;
    case ValueKind::Blob:
        p.SetAsBlob(v.AsBlob());
        break;
    }
}

} // namespace

bool Dataset::HasField(const QString &name) const
{
    return FieldNames().contains(name, Qt::CaseInsensitive);
}

int Dataset::FieldDecimals(const QString &) const
{
    return 0;
}

void Dataset::OpenForMaster(const Dataset &)
{
    Close();
    Open();
}

// ------------------------------------------------------------ QueryDataset

QueryDataset::QueryDataset(const QString &userName, Query &query) : Dataset(userName), query_(query) {}

void QueryDataset::Open()
{
    if (query_.Active())
        query_.Close();
    query_.Open();
}

void QueryDataset::Close()
{
    if (query_.Active())
        query_.Close();
}

bool QueryDataset::IsOpen() const
{
    return query_.Active();
}

void QueryDataset::First()
{
    // the cursor only goes forward: the statement runs again
    Open();
}

void QueryDataset::Next()
{
    query_.Next();
}

bool QueryDataset::Eof() const
{
    return !query_.Active() || query_.Eof();
}

QStringList QueryDataset::FieldNames() const
{
    QStringList names;
    for (int i = 0; i < query_.FieldCount(); ++i)
        names << query_.Fields(i).Name();
    return names;
}

Value QueryDataset::FieldValue(const QString &name) const
{
    Field *f = query_.FindField(name);
    if (!f)
        CampNecunoscut(UserName(), name);
    if (f->IsNull())
        return {};
    if (f->Decimals() > 0)
        return Value::Amount(f->AsCurrency());
    const QVariant v = f->AsVariant();
    switch (v.typeId()) {
    case QMetaType::LongLong:
        return Value::Integer(v.toLongLong());
    case QMetaType::Double:
        return Value::Float(v.toDouble());
    case QMetaType::Bool:
        return Value::Boolean(v.toBool());
    case QMetaType::QDate:
        return Value::Date(v.toDate());
    case QMetaType::QDateTime:
        return Value::DateTime(v.toDateTime());
    case QMetaType::QByteArray:
        return Value::Blob(v.toByteArray());
    case QMetaType::QTime:
        return Value::Text(v.toTime().toString(QStringLiteral("HH:mm:ss")));
    default:
        return Value::Text(v.toString());
    }
}

int QueryDataset::FieldDecimals(const QString &name) const
{
    Field *f = query_.FindField(name);
    if (!f)
        CampNecunoscut(UserName(), name);
    return f->Decimals();
}

void QueryDataset::OpenForMaster(const Dataset &master)
{
    if (!query_.Prepared())
        query_.Prepare();
    for (int i = 0; i < query_.ParamCount(); ++i) {
        Param &p = query_.Params(i);
        if (master.HasField(p.Name()))
            SeteazaParametru(p, master.FieldValue(p.Name()));
    }
    Open();
}

// ------------------------------------------------------------- UserDataset

UserDataset::UserDataset(const QString &userName, Callbacks callbacks)
    : Dataset(userName), callbacks_(std::move(callbacks))
{
}

void UserDataset::Open()
{
    open_ = true;
    First();
}

void UserDataset::Close()
{
    open_ = false;
}

bool UserDataset::IsOpen() const
{
    return open_;
}

void UserDataset::First()
{
    if (callbacks_.first)
        callbacks_.first();
}

void UserDataset::Next()
{
    if (callbacks_.next)
        callbacks_.next();
}

bool UserDataset::Eof() const
{
    return !open_ || !callbacks_.eof || callbacks_.eof();
}

QStringList UserDataset::FieldNames() const
{
    return callbacks_.fields;
}

Value UserDataset::FieldValue(const QString &name) const
{
    if (!callbacks_.value)
        CampNecunoscut(UserName(), name);
    return callbacks_.value(name);
}

// ----------------------------------------------------------- MemoryDataset

MemoryDataset::MemoryDataset(const QString &userName, const QStringList &fields)
    : Dataset(userName), fields_(fields)
{
}

int MemoryDataset::index(const QString &field) const
{
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    CampNecunoscut(UserName(), field);
}

void MemoryDataset::AppendRow(std::vector<Value> row)
{
    row.resize(std::size_t(fields_.size()));
    rows_.push_back(std::move(row));
    row_ = RowCount() - 1; // the new row is the current one
}

void MemoryDataset::SetValue(const QString &field, const Value &value)
{
    const int i = index(field);
    if (row_ < 0 || row_ >= RowCount())
        throw Exception(QStringLiteral("Setul de date \"%1\" nu are un rand curent").arg(UserName()));
    rows_[std::size_t(row_)][std::size_t(i)] = value;
}

void MemoryDataset::ClearRows()
{
    rows_.clear();
    row_ = 0;
}

void MemoryDataset::Open()
{
    open_ = true;
    row_ = 0;
}

void MemoryDataset::Close()
{
    open_ = false;
}

bool MemoryDataset::IsOpen() const
{
    return open_;
}

void MemoryDataset::First()
{
    row_ = 0;
}

void MemoryDataset::Next()
{
    if (row_ < RowCount())
        ++row_;
}

bool MemoryDataset::Eof() const
{
    return !open_ || row_ >= RowCount();
}

QStringList MemoryDataset::FieldNames() const
{
    return fields_;
}

Value MemoryDataset::FieldValue(const QString &name) const
{
    const int i = index(name);
    if (row_ < 0 || row_ >= RowCount())
        return {};
    return rows_[std::size_t(row_)][std::size_t(i)];
}

} // namespace glebar::reporting
