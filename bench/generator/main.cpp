// bench-generate [database [households [seed]]] | --households N: fills a register database with
// synthetic households over the years 2010 to 2014 and prints how long it took.
// A plain path that does not exist is created first; without arguments the
// database is made in a temporary folder (20,000 households) and removed after.

#include "devsupport/GeneratorGospodarii.h"
#include "platform/core/Exceptions.h"
#include "platform/database/Database.h"
#include "platform/database/FbClient.h"
#include "register/schema/Schema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace glebar;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList argumente = app.arguments().mid(1);
    // "--households N": N households into a temporary database
    const bool numarTemporar = argumente.size() == 2 && argumente[0] == QStringLiteral("--households");
    if (numarTemporar)
        argumente = {argumente[1]};

    // No option is known: "--help" and the like get the usage, never a database
    // of that name.
    bool ok = std::none_of(argumente.cbegin(), argumente.cend(),
                           [](const QString &a) { return a.startsWith(u'-'); });
    OptiuniGenerare optiuni;
    optiuni.Gospodarii = 20000;
    if (ok && numarTemporar)
        optiuni.Gospodarii = argumente[0].toInt(&ok);
    if (ok && !numarTemporar && argumente.size() > 1)
        optiuni.Gospodarii = argumente[1].toInt(&ok);
    if (ok && argumente.size() > 2)
        optiuni.Samanta = argumente[2].toULongLong(&ok);
    if (!ok || argumente.size() > 3) {
        std::fprintf(stderr, "usage: bench-generate [database [households [seed]]] | --households N\n");
        return 2;
    }

    QTemporaryDir temporar;
    const QString cale = argumente.isEmpty() || numarTemporar
                             ? temporar.filePath(QStringLiteral("generat.fdb"))
                             : argumente.first();
    try {
        // "host:path" names a database on a server, which must exist already.
        if (!IsRemoteDatabaseName(cale) && !QFileInfo::exists(cale))
            CreateRegisterDatabase(cale, optiuni.AnPanaLa);
        Database db;
        db.SetDatabaseName(cale);
        db.Open();
        QElapsedTimer ceas;
        ceas.start();
        const RezultatGenerare rezultat = GenereazaGospodarii(db, optiuni);
        const double secunde = double(ceas.nsecsElapsed()) / 1e9;
        db.Close();
        std::printf("generate households: %d\n", optiuni.Gospodarii);
        std::printf("generate years: %d\n", optiuni.AnPanaLa - optiuni.AnDeLa + 1);
        std::printf("generate rows: %lld\n", static_cast<long long>(rezultat.Randuri));
        std::printf("generate time: %.2f s\n", secunde);
        std::printf("generate rate: %.0f rows/s\n", secunde > 0 ? double(rezultat.Randuri) / secunde : 0.0);
    } catch (const Exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
