/*
 * Folds texts for searching and matches names that contain every typed word, in any order and as
 * substrings.
 */
#include "register/list/CautareText.h"

#include "foundation/text/WinUtil.h"

namespace glebar {

QString TextPentruCautare(const QString &text)
{
    return FaraDiacritice(text).toLower();
}

TFiltruSimpluText::TFiltruSimpluText(const QString &text)
{
    cuvinte_ = ImparteText(QStringLiteral(" ,.;"), TextPentruCautare(text), 9999);
    // Adjacent separators leave empty parts, and an empty part would match any name.
    cuvinte_.removeAll(QString());
}

bool TFiltruSimpluText::Potriveste(const QString &nume) const
{
    const QString text = TextPentruCautare(nume);
    for (const QString &cuvant : cuvinte_)
        if (!text.contains(cuvant))
            return false;
    return true;
}

} // namespace glebar
