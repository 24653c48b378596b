#pragma once

// Word wrap of a cell text to a width, with the text measured by the caller
// (a font's metrics in the grid, a fixed-width rule in tests).

#include <QString>
#include <QStringList>

#include <functional>

namespace glebar {

// Width in pixels of a text as it will be drawn.
using TZubMasoaraText = std::function<int(const QString &)>;

// The next token at the start of the text: a letter followed by all the
// letters and digits after it; a digit followed by all the letters, digits,
// "," and "." after it; any other single character.
QString UrmatorulAtom(const QString &text);

// Splits the text into lines narrower than latime. Tabs become spaces; the
// first line keeps its indent, later lines are trimmed; a token wider than the
// line is cut and its line ends with " -". Every line takes at least one
// character, however narrow the width.
QStringList ImparteInRanduri(const QString &text, const TZubMasoaraText &masoara, int latime);

} // namespace glebar
