#pragma once

// The alphabetical index of positions ("Repertoriu (OPIS)"), layout
// "IndexAlfabetic": the households that the caller's SQL selects, with their
// head, locality and address, ordered by the head's name (households without
// one last), then volume and position. The four texts describe the selection
// on the page.

#include "reports/ModulRaport.h"

namespace glebar {

class TFR_IndexGlebar : public TModulRaport
{
    Q_OBJECT
public:
    explicit TFR_IndexGlebar(QObject *owner = nullptr);

    // sqlIdR selects the households' ID_R (e.g. "select distinct(DI.ID_R)
    // from DATE_DE_IDENTIFICARE DI where (AN = 2012)" and the selection's
    // conditions); it is written into the query as it stands.
    void Tipareste(const QString &sqlIdR, const QString &localitati, const QString &strazi,
                   const QString &volume, const QString &pozitii);

    // The query of the index over sqlIdR.
    static QString SqlIndex(const QString &sqlIdR);
};

} // namespace glebar
