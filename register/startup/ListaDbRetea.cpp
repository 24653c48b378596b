/*
 * Publishes the location list in the registry under a key built from a year by CheieAn.
 * PublicaDupaInstallInfo takes that year from installinfo.ini in the program folder.
 * ScrieInRegistru opens or creates the key and writes the count and numbered name and path pairs.
 */
#include "register/startup/ListaDbRetea.h"

#include "platform/core/Exceptions.h"
#include "platform/ini/IniFile.h"
#include "platform/registry/Registry.h"

#include <QDir>
#include <QFileInfo>

namespace glebar {

QString TListaInfoLocatii::CheieAn(int an)
{
    return QStringLiteral("Software\\Zub SOFT\\AbacorRemote\\") + QString::number(an);
}

void TListaInfoLocatii::ScrieInRegistru(int an) const
{
    Registry reg;
    // Opening with true creates the key when missing. Failure raises before anything is written.
    if (!reg.OpenKey(CheieAn(an), true))
        throw ERegistryException(QStringLiteral("Nu pot deschide cheia %1").arg(CheieAn(an)));
    reg.WriteInteger(QStringLiteral("Count"), Count());
    for (int i = 0; i < Count(); ++i) {
        reg.WriteString(QStringLiteral("nume") + QString::number(i), items_[size_t(i)].Nume);
        reg.WriteString(QStringLiteral("fdb") + QString::number(i), items_[size_t(i)].Fdb);
    }
}

void TListaInfoLocatii::PublicaDupaInstallInfo(const QString &directorProgram) const
{
    const QString fisier = QDir(directorProgram).filePath(QStringLiteral("installinfo.ini"));
    if (!QFileInfo::exists(fisier))
        return;
    // A missing section or key reads as 0, which the next test treats as "no year", so nothing is
    // written.
    const int an = IniFile(fisier).ReadInteger(QStringLiteral("Info"), QStringLiteral("an"), 0);
    if (an != 0)
        ScrieInRegistru(an);
}

} // namespace glebar
