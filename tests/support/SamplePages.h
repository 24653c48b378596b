#pragma once
// A small set of prepared pages holding every kind of primitive: a title, a
// table drawn with lines and framed cells, amounts, a rectangle and a picture.
// Shared by the tests of the page file, the renderer, the page view and the
// preview.
#include "platform/reporting/Pages.h"

#include <QStringList>

namespace glebar::test {

// Two A4 pages (the second landscape) with texts carrying "ăâîşţ".
reporting::PreparedPages SamplePages();

// An encoded PNG picture of the given size (a coloured block with a border).
QByteArray SamplePicture(int width, int height);

// The standard output of a command-line tool (pdftotext, pdfinfo, ...).
QString ToolOutput(const QString &program, const QStringList &arguments);

// Copies the file into the folder named by GLEBAR_TEST_OUTPUT, when set, so
// that a PDF or a screenshot a test made can be looked at afterwards.
void KeepForLooking(const QString &path);

} // namespace glebar::test
