#pragma once
// Drawing prepared pages: on any painter (screen, printer, PDF), and the two
// exports the preview offers.
#include "platform/reporting/Pages.h"

#include <QRectF>

class QPainter;

namespace glebar::reporting {

// Draws the page stretched over target (device coordinates of the painter).
void DrawPage(QPainter &painter, const PreparedPage &page, const QRectF &target);

// Writes the pages to a PDF file (fonts embedded). Raises an Exception with a
// Romanian message when the file cannot be written.
void ExportPdf(const PreparedPages &pages, const QString &path);

// Writes the pages to a workbook (one sheet, the texts placed in cells by
// their position on the page). Raises an Exception with a Romanian message
// when the file cannot be written.
void ExportXlsx(const PreparedPages &pages, const QString &path);

} // namespace glebar::reporting
