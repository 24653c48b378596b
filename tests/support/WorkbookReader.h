#pragma once
// Reads back the cells of the first sheet of an .xlsx workbook (a zip of XML
// parts), for the tests of the workbook exports.
#include <QMap>
#include <QString>

namespace glebar::test {

struct WorkbookCellRead
{
    bool number = false;
    double value = 0; // a number
    QString text;     // a text, or the number as written in the file
    QString format;   // the number format ("General" when none)
    bool bold = false;
};

// Cells by reference ("A1"); raises glebar::Exception when the file is not a
// workbook.
QMap<QString, WorkbookCellRead> ReadWorkbookCells(const QString &path);

// The named part of a zip file, inflated; empty when missing.
QByteArray ReadZipPart(const QString &zipPath, const QString &partName);

} // namespace glebar::test
