/*
 * Gives the default behaviour every dataset shares, plus two concrete kinds. UserDataset forwards
 * each walking step to the callbacks the program supplied, while MemoryDataset keeps its rows in a
 * vector and walks them with an index.
 */
#include "platform/reporting/Dataset.h"

#include "platform/core/Exceptions.h"

namespace glebar::reporting {

void CampNecunoscut(const QString &dataset, const QString &field)
{
    throw Exception(QStringLiteral("Setul de date \"%1\" nu are campul \"%2\"").arg(dataset, field));
}

bool Dataset::HasField(const QString &name) const
{
    return FieldNames().contains(name, Qt::CaseInsensitive);
}

int Dataset::FieldDecimals(const QString &) const
{
    return 0;
}

// Without its own rule, a detail starts again from its first row for each master row.
void Dataset::OpenForMaster(const Dataset &)
{
    Close();
    Open();
}

// ------------------------------------------------------------- UserDataset

UserDataset::UserDataset(const QString &userName, Callbacks callbacks)
    : Dataset(userName), callbacks_(std::move(callbacks))
{
}

// Open calls the first callback too, so the program's cursor is reset on every open.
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
    // Without an eof callback the dataset counts as having no rows.
    return !open_ || !callbacks_.eof || callbacks_.eof();
}

QStringList UserDataset::FieldNames() const
{
    return callbacks_.fields;
}

Value UserDataset::FieldValue(const QString &name) const
{
    // Without a value callback every field is unknown; with one, the callback alone decides,
    // unknown names included.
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
    // Extra values are dropped and missing ones filled with default (NULL) values, so every row
    // holds one value per field.
    row.resize(std::size_t(fields_.size()));
    rows_.push_back(std::move(row));
    row_ = RowCount() - 1; // the new row is the current one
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
    // The name is checked before the row, so an unknown field raises even past the last row.
    const int i = index(name);
    if (row_ < 0 || row_ >= RowCount())
        return {};
    return rows_[std::size_t(row_)][std::size_t(i)];
}

} // namespace glebar::reporting
