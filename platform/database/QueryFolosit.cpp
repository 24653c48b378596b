#include "platform/database/QueryFolosit.h"

#include "platform/database/Query.h"

#include <exception>

namespace glebar {

QueryFolosit::QueryFolosit(Query &q, const QString &sql) : q_(q)
{
    q_.Close();
    q_.SetSQL(sql);
}

QueryFolosit::~QueryFolosit()
{
    try {
        q_.Close();
        q_.Unprepare();
    } catch (const std::exception &) {
        // The error that left the scope is the one that matters.
    }
}

} // namespace glebar
