/*
 * Helpers shared by the benchmarks: a headless Qt platform unless one is set, a temporary working
 * folder that also holds the settings file, a median that returns 0 for no values, and the
 * positions query with its year named parameter made positional for the raw client API.
 */
#include "bench/generator/BenchComun.h"

#include "platform/registry/Registry.h"
#include "register/list/ListaPozitii.h"

#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>

namespace glebar::bench {

void FaraEcranImplicit()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

std::unique_ptr<QTemporaryDir> DosarDeLucru()
{
    auto dosar = std::make_unique<QTemporaryDir>();
    if (!dosar->isValid()) {
        std::fprintf(stderr, "cannot create a temporary folder\n");
        return nullptr;
    }
    // Settings then go to a file in the temporary folder.
    Registry::SetSettingsFile(dosar->filePath(QStringLiteral("registry.ini")));
    return dosar;
}

double Mediana(std::vector<double> valori)
{
    if (valori.empty())
        return 0;
    std::sort(valori.begin(), valori.end());
    const std::size_t n = valori.size();
    // For example {7, 1, 5, 3} sorts to {1, 3, 5, 7}, so the median is (3 + 5) / 2 = 4.
    return n % 2 ? valori[n / 2] : (valori[n / 2 - 1] + valori[n / 2]) / 2;
}

QByteArray SqlPozitiiBrut()
{
    QString sql = SqlPozitii;
    sql.replace(QStringLiteral(":AN"), QStringLiteral("?"));
    return sql.toUtf8();
}

} // namespace glebar::bench
