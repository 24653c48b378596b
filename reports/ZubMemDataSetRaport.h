#pragma once

// An in-memory dataset as the report layer sees it: the report walks it
// (the rows it asks for past the last are produced then) and reads its fields.
// The dataset stays the owner's: opened and closed by it.

#include "platform/reporting/Dataset.h"

namespace glebar {

class TZubMemDataSet;

class TZubMemDataSetRaport final : public reporting::Dataset
{
public:
    TZubMemDataSetRaport(const QString &numeUtilizator, TZubMemDataSet &date);
    void Open() override;
    void Close() override {}
    bool IsOpen() const override;
    void First() override;
    void Next() override;
    bool Eof() const override;
    QStringList FieldNames() const override;
    reporting::Value FieldValue(const QString &name) const override;

private:
    TZubMemDataSet &date_;
};

} // namespace glebar
