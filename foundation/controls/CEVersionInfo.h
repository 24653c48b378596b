#pragma once

// The program's version information. The version is fixed when the program is
// built (four parts: major, minor, release, build); the texts that a version
// block would carry are given by the program itself.

#include <QString>

namespace glebar {

inline const QString InfoIndisponibila = QStringLiteral("<info not available>");

class TCEVersionInfo
{
public:
    // The running program's information.
    TCEVersionInfo();

    // Takes the information of another file. Programs on this system carry no
    // version block, so every text becomes "<info not available>" unless the
    // file is the running program.
    void GetInfo(const QString &numeFisier);

    // Splits FileVersion into the four version parts: at "." when it holds
    // one, otherwise at ","; the first three parts end at the next separator,
    // Build takes the rest. Without a separator (or empty) all four become
    // "<info not available>".
    void ImparteVersiunea();

    QString CompanyName;
    QString FileDescription;
    QString FileVersion;
    QString InternalName;
    QString LegalCopyright;
    QString LegalTradeMarks;
    QString OriginalFilename;
    QString ProductName;
    QString ProductVersion;
    QString Comments;
    QString MajorVersion;
    QString MinorVersion;
    QString Release;
    QString Build;

private:
    void Indisponibil();
    void AlProgramului();
};

// The four version parts of the running program joined by ".".
QString VersiuneProgram();

// The version the program was built with ("1.0.0.1"); empty when the build
// gave none.
QString VersiuneaConstruirii();

} // namespace glebar
