/*
 * Turns the form font description into a QFont, carrying over its name, size and style flags, but
 * not Color or Charset.
 */
#include "foundation/controls/ZubFont.h"

#include <algorithm>

namespace glebar {

QFont TZubFont::ToQFont() const
{
    QFont f(Name);
    // A size of zero or less is raised to 1 point, since QFont rejects point sizes that are not
    // positive.
    f.setPointSize(std::max(1, Size));
    f.setBold(Bold);
    f.setItalic(Italic);
    f.setUnderline(Underline);
    f.setStrikeOut(StrikeOut);
    return f;
}

} // namespace glebar
