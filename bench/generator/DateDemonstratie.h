#pragma once

// The synthetic households of the demonstration layout beside the program
// (datasets "fGosp" and "fMembri"), for the benchmarks of the report layer
// alone; header only, so that they need no database.

#include "platform/reporting/CsvDataset.h"

#include <QString>

#include <memory>
#include <utility>

namespace glebar::bench {

// Households de to pana (ids), each with 0 to 2 members.
inline std::pair<std::unique_ptr<reporting::Dataset>, std::unique_ptr<reporting::Dataset>>
DateDemonstratie(int de, int pana)
{
    QString g = QStringLiteral("ID_R,NUME,LOCALITATE,SUPRAFATA,VALOARE\n");
    QString m = QStringLiteral("ID_R,NUME,RUDENIE\n");
    for (int i = de; i <= pana; ++i) {
        g += QStringLiteral("%1,Gospodăria %1,Localitatea %2,%3.%4,%5.%6\n")
                 .arg(i)
                 .arg(i / 40)
                 .arg(i * 37 % 50000)
                 .arg(i % 1000, 3, 10, QLatin1Char('0'))
                 .arg(i * 131 % 100000)
                 .arg(i % 100, 2, 10, QLatin1Char('0'));
        for (int k = 0; k < i % 3; ++k)
            m += QStringLiteral("%1,Membrul %2 al gospodăriei %1,fiu/fiică\n").arg(i).arg(k + 1);
    }
    return {reporting::CsvDinText(QStringLiteral("fGosp"), g),
            reporting::CsvDinText(QStringLiteral("fMembri"), m)};
}

} // namespace glebar::bench
