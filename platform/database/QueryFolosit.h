#pragma once

#include <QString>

namespace glebar {

class Query;

// Sets the statement of a query used for several statements in turn, and
// closes and unprepares it on the way out, also after an error.
class QueryFolosit
{
public:
    QueryFolosit(Query &q, const QString &sql);
    ~QueryFolosit();
    QueryFolosit(const QueryFolosit &) = delete;
    QueryFolosit &operator=(const QueryFolosit &) = delete;

private:
    Query &q_;
};

} // namespace glebar
