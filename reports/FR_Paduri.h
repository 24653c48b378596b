#pragma once

// The forests list: the forests of the working year (of one locality or of
// all), each followed by the households associated with it. Layout "Paduri";
// the forests QP as "FP", their households QA as "FA" (a detail of FP, over
// its ID_PADURE and AN).

#include "reports/ModulRaport.h"

namespace glebar {

class TFR_Paduri : public TModulRaport
{
    Q_OBJECT
public:
    explicit TFR_Paduri(QObject *owner = nullptr);

    // Prints the forests of the locality with the id (all for -1).
    void Tipareste(int filtruLocalitate);

    Query &QP() const { return QueryDupaNume(QStringLiteral("QP")); }
    Query &QA() const { return QueryDupaNume(QStringLiteral("QA")); }
};

} // namespace glebar
