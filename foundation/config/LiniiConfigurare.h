#pragma once

// The reader of configuration-text lines every sealed text shares (the
// chapter definitions, the document definitions, the version notes): lines,
// keywords, quoted values and "NAME value" properties.

#include <QString>
#include <QStringList>

#include <functional>

namespace glebar {

// Reads the plain lines of a configuration text: each is trimmed, blank lines
// and lines beginning with "#" are skipped, and citeste gets the keyword (the
// text before the first blank, in lower case) and the rest of the line,
// trimmed. An error raised there becomes "La linia " + n + " am intampinat
// eroarea:\n\r" + its message (n counted from 1) and stops the reading.
void CitesteLiniiConfigurare(const QStringList &linii,
                             const std::function<void(const QString &cuvant, const QString &rest)> &citeste);
// The same, with the whole trimmed line as the third argument.
void CitesteLiniiConfigurare(
    const QStringList &linii,
    const std::function<void(const QString &cuvant, const QString &rest, const QString &linie)> &citeste);

// The text between the value's opening double quote (its first character)
// and the next one. With cuSirul the message of a missing opening quote also
// shows the value.
QString ValoareIntreGhilimele(const QString &valoare, bool cuSirul = true);

// A property "NAME value" of a line; the value is still quoted.
struct TProprietateText
{
    QString Nume;
    QString Valoare;
};

TProprietateText ImparteProprietatea(const QString &proprietate);

// Takes the property before the next ";" off the front of rest. A missing
// ";" raises "Nu gasesc ";" - adica delimitatorul dintre proprietati", with
// cuSirul followed by " in sirul", separatorMesaj and what is left.
TProprietateText UrmatoareaProprietate(QString &rest, const QString &separatorMesaj = QString(),
                                       bool cuSirul = true);

} // namespace glebar
