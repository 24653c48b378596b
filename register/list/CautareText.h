#pragma once

// The name-word filter of the searches: the words of a typed text, folded to
// plain lower-case letters, all of which must occur in a name.

#include <QString>
#include <QStringList>

namespace glebar {

// A text as the searches compare it: Romanian letters with diacritics folded
// to plain letters, in lower case.
QString TextPentruCautare(const QString &text);

class TFiltruSimpluText
{
public:
    // The words of the text (folded, split at blanks, commas, points and
    // semicolons into at most 9999 parts, empty parts dropped).
    explicit TFiltruSimpluText(const QString &text);

    const QStringList &Cuvinte() const { return cuvinte_; }

    // True when every word occurs in the name (folded the same way), in any
    // order, or when there is no word.
    bool Potriveste(const QString &nume) const;

private:
    QStringList cuvinte_;
};

} // namespace glebar
