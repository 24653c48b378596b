#pragma once
// The dataset of a report over a query of the register database: the one
// piece of the report layer that needs the database client.
#include "platform/reporting/Dataset.h"

namespace glebar {
class Query;
}

namespace glebar::reporting {

// Over a query of the register database (not owned). Open runs the query in
// its transaction; parameters named like a field of the master are taken from
// the master's current row when re-opened for it.
class QueryDataset final : public Dataset
{
public:
    QueryDataset(const QString &userName, Query &query);
    Query &GetQuery() const { return query_; }
    void Open() override;
    void Close() override;
    bool IsOpen() const override;
    void First() override;
    void Next() override;
    bool Eof() const override;
    QStringList FieldNames() const override;
    Value FieldValue(const QString &name) const override;
    int FieldDecimals(const QString &name) const override;
    void OpenForMaster(const Dataset &master) override;

private:
    Query &query_;
};

} // namespace glebar::reporting
