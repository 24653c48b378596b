#pragma once
// The datasets a report walks: a user dataset whose rows the program hands
// out through callbacks, and a small dataset kept in memory (the emblems); a
// query of the register database in platform/reportingdb/QueryDataset.h. The layout names a dataset by its
// user name, without regard to case.
#include "platform/reporting/Value.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace glebar::reporting {

class Dataset
{
public:
    explicit Dataset(const QString &userName) : userName_(userName) {}
    virtual ~Dataset() = default;
    Dataset(const Dataset &) = delete;
    Dataset &operator=(const Dataset &) = delete;

    const QString &UserName() const { return userName_; }

    // Walking the rows. Open positions on the first row (Eof when empty).
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool Eof() const = 0;

    virtual QStringList FieldNames() const = 0;
    virtual bool HasField(const QString &name) const;
    // The field of the current row (name without regard to case); an unknown
    // field raises an Exception naming the dataset and the field.
    virtual Value FieldValue(const QString &name) const = 0;
    // Decimals a fixed-point field is stored with (0 when not fixed-point).
    virtual int FieldDecimals(const QString &name) const;

    // A detail dataset is re-opened for each row of its master band: the
    // parameters it takes from the master (by field name) are set again.
    virtual void OpenForMaster(const Dataset &master);

private:
    QString userName_;
};

// Raises the Exception of a field the dataset does not have.
[[noreturn]] void CampNecunoscut(const QString &dataset, const QString &field);

// Rows supplied by the program: the report asks for the first row, the next
// row, whether the rows are over, and a value by field name.
class UserDataset final : public Dataset
{
public:
    struct Callbacks
    {
        std::function<void()> first;
        std::function<void()> next;
        std::function<bool()> eof;
        std::function<Value(const QString &field)> value;
        QStringList fields;
    };
    UserDataset(const QString &userName, Callbacks callbacks);
    void Open() override;
    void Close() override;
    bool IsOpen() const override;
    void First() override;
    void Next() override;
    bool Eof() const override;
    QStringList FieldNames() const override;
    Value FieldValue(const QString &name) const override;

private:
    Callbacks callbacks_;
    bool open_ = false;
};

// Rows kept in memory, appended by the owner.
class MemoryDataset final : public Dataset
{
public:
    MemoryDataset(const QString &userName, const QStringList &fields);
    void AppendRow(std::vector<Value> row); // one value per field, in field order
    void ClearRows();
    int RowCount() const { return int(rows_.size()); }
    void Open() override;
    void Close() override;
    bool IsOpen() const override;
    void First() override;
    void Next() override;
    bool Eof() const override;
    QStringList FieldNames() const override;
    Value FieldValue(const QString &name) const override;

private:
    int index(const QString &field) const;
    QStringList fields_;
    std::vector<std::vector<Value>> rows_;
    int row_ = 0;
    bool open_ = false;
};

} // namespace glebar::reporting
