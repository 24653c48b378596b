#pragma once
// The workbook export's placing of prepared pages in cells, without the
// workbook: the pages follow one another down one sheet; rows come from the
// distinct top edges of the texts of each page, columns from the distinct
// left edges of the texts of all pages (edges closer than CellToleranceMm
// share a row or a column). A text printed as a Romanian number is written as
// a number.
#include "platform/core/Currency.h"
#include "platform/reporting/Pages.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace glebar::reporting {

inline constexpr double CellToleranceMm = 1.0;

// A number as a report prints it: "-" for a negative, the whole part plain or
// grouped in threes with ".", then "," and up to four decimals ("1.234,50",
// "12", "-0,5"). Whole numbers of more than nine digits or with a leading
// zero (codes, CNPs) are texts.
struct PrintedNumber
{
    Currency scaled = 0; // the value times 10,000
    int decimals = 0;
    bool grouped = false; // written with thousands separators
    // The workbook's number format: "#,##0.00" for two grouped decimals.
    QString Format() const;
};
std::optional<PrintedNumber> ReadPrintedNumber(const QString &text);

struct WorkbookCell
{
    int row = 0;
    int column = 0;
    QString text;                         // texts falling in one cell are joined with a space
    std::shared_ptr<const TextItem> item; // the first text of the cell (font, alignment)
};

struct WorkbookGrid
{
    std::vector<double> rowHeightsMm;
    std::vector<double> columnWidthsMm;
    std::vector<WorkbookCell> cells; // by row, then column
};

// progress: after each page of each of the two passes (2 x pages in all);
// stopped, the grid is left empty.
WorkbookGrid PlaceInCells(const PreparedPages &pages, const PagesProgress &progress = {});

} // namespace glebar::reporting
