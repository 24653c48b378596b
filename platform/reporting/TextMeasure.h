#pragma once
// Measuring report texts: the width of a text, the height of a line and the
// breaking of a text into lines, in millimetres, at a fixed high resolution
// so the result does not depend on the screen. The engine stores the lines it
// measured, so every device draws the same lines.
#include "platform/reporting/Pages.h"

#include <QStringList>

namespace glebar::reporting {

// Needs a QGuiApplication (fonts).
double LatimeTextMm(const QString &text, const PageFont &font);
double InaltimeRandMm(const PageFont &font);
// The lines of text within widthMm: "\n" always breaks; with wrap, a line
// breaks at the last blank that fits, and a word wider than the line at the
// last letter that fits. Without wrap the paragraphs stay whole.
QStringList RupeInRanduri(const QString &text, const PageFont &font, double widthMm, bool wrap);

} // namespace glebar::reporting
