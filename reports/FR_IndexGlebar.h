#pragma once

// The alphabetical index of positions ("Repertoriu (OPIS)"), layout
// "IndexAlfabetic": the households that the caller's SQL selects, with their
// head (a legal entity: its unit's name), locality and address, ordered by
// that name as Romanian sorts (TOrdineNume: households without one last),
// then volume and position. The four texts describe the selection on the
// page.

#include "reports/ModulRaport.h"

#include <memory>

namespace glebar {

class TFR_IndexGlebar : public TModulRaport
{
    Q_OBJECT
public:
    explicit TFR_IndexGlebar(QObject *owner = nullptr);
    ~TFR_IndexGlebar() override;

    // sqlIdR selects the households' ID_R (e.g. "select distinct(DI.ID_R)
    // from DATE_DE_IDENTIFICARE DI where (AN = 2012)" and the selection's
    // conditions); it is written into the query as it stands.
    void Tipareste(const QString &sqlIdR, const QString &localitati, const QString &strazi,
                   const QString &volume, const QString &pozitii);

    // The query of the index over sqlIdR.
    static QString SqlIndex(const QString &sqlIdR);

private:
    std::unique_ptr<reporting::MemoryDataset> pozitii_;
};

} // namespace glebar
