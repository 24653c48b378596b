#pragma once
// Drawing prepared pages: on any painter (screen, printer, PDF), and the two
// exports the preview offers.
#include "platform/reporting/Pages.h"

#include <QRectF>
#include <QStringList>

class QPainter;

namespace glebar::reporting {

// Draws the page stretched over target (device coordinates of the painter).
// A text is drawn inside its rectangle less TextPaddingMm on the left and the
// right, line by line (lines are separated by "\n") TextLineHeightMm apart;
// with wordWrap each line is broken further to the width (TextLines).
void DrawPage(QPainter &painter, const PreparedPage &page, const QRectF &target);

// Writes the pages to a PDF file (fonts embedded), each page at its own size,
// with the title in the document's properties (empty: the file's name); with
// no pages, one blank A4 page. Raises
// an Exception with a Romanian message when the file cannot be written.
// progress is told after each page; when it stops the export, no file is
// written (one already there stays as it was) and false is returned.
bool ExportPdf(const PreparedPages &pages, const QString &path, const QString &title = QString(),
               const PagesProgress &progress = {});

// Writes the pages to a workbook (one sheet, the texts placed in cells by
// their position on the page). Raises an Exception with a Romanian message
// when the file cannot be written. progress counts each page twice (the
// columns, then the cells); stopped, nothing is written and false returned.
bool ExportXlsx(const PreparedPages &pages, const QString &path, const PagesProgress &progress = {});

// Text metrics in millimetres, the same on every device, for the layout
// engine to measure with what the renderer draws.
inline constexpr double TextPaddingMm = 0.5;
double TextLineHeightMm(const PageFont &font);
double TextWidthMm(const PageFont &font, const QString &line);
// The lines a text is drawn in: split at "\n", and, with wrap, each broken at
// spaces (a word longer than the width at a character) to fit widthMm.
QStringList TextLines(const PageFont &font, const QString &text, double widthMm, bool wrap);

} // namespace glebar::reporting
