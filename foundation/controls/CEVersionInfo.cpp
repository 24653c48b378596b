/*
 * Fills the version texts from the build-time version string. The constructor takes the running
 * program's data; GetInfo gives that same data only for the program's own file. ImparteVersiunea
 * splits FileVersion into four parts.
 */
#include "foundation/controls/CEVersionInfo.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace glebar {

QString VersiuneaConstruirii()
{
#ifdef GLEBAR_VERSIUNE
    // GLEBAR_VERSIUNE must expand to a string literal for QStringLiteral to accept it.
    return QStringLiteral(GLEBAR_VERSIUNE);
#else
    return QString();
#endif
}

TCEVersionInfo::TCEVersionInfo()
{
    AlProgramului();
}

void TCEVersionInfo::Indisponibil()
{
    for (QString *text : {&CompanyName, &FileDescription, &FileVersion, &InternalName, &LegalCopyright,
                          &LegalTradeMarks, &OriginalFilename, &ProductName, &ProductVersion, &Comments,
                          &MajorVersion, &MinorVersion, &Release, &Build})
        *text = InfoIndisponibila;
}

void TCEVersionInfo::AlProgramului()
{
    const QString versiune = VersiuneaConstruirii();
    // Without a build version nothing is filled, not even the fixed company and product names.
    if (versiune.isEmpty()) {
        Indisponibil();
        return;
    }
    CompanyName = QStringLiteral("Zub SOFT");
    FileDescription = QStringLiteral("Registrul agricol");
    FileVersion = versiune;
    InternalName = QStringLiteral("Glebar");
    LegalCopyright = QStringLiteral("Zub SOFT");
    LegalTradeMarks = QString();
    OriginalFilename = QStringLiteral("glebar");
    ProductName = QStringLiteral("Glebar");
    ProductVersion = versiune;
    Comments = QString();
    ImparteVersiunea();
}

void TCEVersionInfo::GetInfo(const QString &numeFisier)
{
    // Without an application object the program's path cannot be asked, so every file counts as
    // unavailable.
    const QString program =
        QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    // Links and relative parts are resolved before comparing. A missing file has an empty
    // canonical path and never matches.
    if (!program.isEmpty() &&
        QFileInfo(numeFisier).canonicalFilePath() == QFileInfo(program).canonicalFilePath())
        AlProgramului();
    else
        Indisponibil();
}

void TCEVersionInfo::ImparteVersiunea()
{
    QChar separator;
    // A dot wins even when a comma is also present, so "1.2,3" splits at dots only.
    if (FileVersion.contains(QLatin1Char('.')))
        separator = QLatin1Char('.');
    else if (FileVersion.contains(QLatin1Char(',')))
        separator = QLatin1Char(',');
    else {
        MajorVersion = MinorVersion = Release = Build = InfoIndisponibila;
        return;
    }
    QString rest = FileVersion;
    // Missing parts stay empty: "1.2" gives Major 1, Minor 2 and empty Release and Build. For
    // "1.2.3.4.5", Build keeps "4.5".
    for (QString *parte : {&MajorVersion, &MinorVersion, &Release}) {
        const qsizetype p = rest.indexOf(separator);
        if (p < 0) {
            *parte = rest;
            rest.clear();
        } else {
            *parte = rest.left(p);
            rest = rest.mid(p + 1);
        }
    }
    Build = rest;
}

QString VersiuneProgram()
{
    // With no build version this yields the marker four times, joined by dots.
    const TCEVersionInfo info;
    return info.MajorVersion + QLatin1Char('.') + info.MinorVersion + QLatin1Char('.') + info.Release +
           QLatin1Char('.') + info.Build;
}

} // namespace glebar
