#pragma once

// New register databases (schema at the current version) in a temporary
// folder, removed with the object.

#include "platform/database/Database.h"
#include "platform/database/Query.h"
#include "register/schema/Schema.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace glebar::test {

class BazeDeTest
{
public:
    // Creates a database with the working year and gives its path.
    QString Noua(int an)
    {
        const QString cale = dir_.filePath(QStringLiteral("registru%1.fdb").arg(++numar_));
        CreateRegisterDatabase(cale, an);
        return cale;
    }
    // Creates a database and opens it.
    std::unique_ptr<Database> Deschide(int an) { return DeschideExistenta(Noua(an)); }
    static std::unique_ptr<Database> DeschideExistenta(const QString &cale)
    {
        auto db = std::make_unique<Database>();
        db->SetDatabaseName(cale);
        db->Open();
        return db;
    }
    // Runs the statements on the database, each in a committed transaction of its own.
    static void Executa(const QString &cale, const QStringList &sql)
    {
        auto db = DeschideExistenta(cale);
        for (const QString &s : sql)
            db->ExecuteImmediate(s);
    }
    QString Folder() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    int numar_ = 0;
};

} // namespace glebar::test
