#pragma once

// The members without a valid CNP, layout "EroriCNP": for the working year,
// every member whose CNP is empty or fails CNPValid, with the household's
// locality, volume, position and head, ordered by locality, volume and
// position (dataset "fMembri"). The date given is the list's date (DATA).
// With no such member the clerk is told so and nothing is previewed.

#include "reports/ModulRaport.h"

#include <QDate>

#include <memory>

namespace glebar {

class TFR_EroriCNP : public TModulRaport
{
    Q_OBJECT
public:
    explicit TFR_EroriCNP(QObject *owner = nullptr);
    ~TFR_EroriCNP() override;

    void Tipareste(const QDate &data);

    // The members listed by the last print.
    const reporting::MemoryDataset &Membri() const { return *membri_; }

private:
    void citesteMembri();
    std::unique_ptr<reporting::MemoryDataset> membri_;
};

} // namespace glebar
