/*
 * Turns prepared report pages into a one-sheet spreadsheet. PlaceInCells runs two passes over the
 * pages. The first groups the left edges of every non-blank text into shared columns. The second
 * groups each page's top edges into rows placed below the earlier pages' rows, then puts each text
 * in its cell and widens columns for texts that may not spill. ReadPrintedNumber recognises the
 * Romanian printed number form as an exact scaled amount. ExportXlsx writes the grid with
 * libxlsxwriter, and Formats gives one cell format to each distinct style.
 */
#include "platform/reporting/Workbook.h"

#include "platform/core/Exceptions.h"
#include "platform/reporting/Render.h"

#include <xlsxwriter.h>

#include <QFileInfo>

#include <algorithm>
#include <map>
#include <tuple>

namespace glebar::reporting {

namespace {

bool allDigits(QStringView s)
{
    // An empty view gives false, so an empty group, whole part or fraction is rejected.
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The starts of the groups the sorted values fall in: a value further than
// the tolerance from the start of the current group opens a new one.
std::vector<double> groupStarts(std::vector<double> values)
{
    // With the 1 mm tolerance, 10, 10.8, 11.5 and 13 give starts 10, 11.5 and 13: 10.8 is within 1
    // of 10, while 11.5 is 1.5 beyond it.
    std::sort(values.begin(), values.end());
    std::vector<double> starts;
    for (double v : values)
        if (starts.empty() || v - starts.back() > CellToleranceMm)
            starts.push_back(v);
    return starts;
}

int groupOf(const std::vector<double> &starts, double v)
{
    // Gives the index of the last start not above v. With starts 10, 11.5 and 13, the value 10.8
    // has upper_bound at 11.5 (index 1), so it falls in group 0. Values here are always among
    // those grouped, so the result is never below 0.
    return int(std::upper_bound(starts.begin(), starts.end(), v) - starts.begin()) - 1;
}

bool blank(const QString &s)
{
    return s.trimmed().isEmpty();
}

} // namespace

QString PrintedNumber::Format() const
{
    // With decimals the format is always grouped: three decimals give "#,##0.000".
    if (decimals == 0)
        return grouped ? QStringLiteral("#,##0") : QStringLiteral("0");
    return QStringLiteral("#,##0.") + QString(decimals, QLatin1Char('0'));
}

std::optional<PrintedNumber> ReadPrintedNumber(const QString &text)
{
    // a double holds fifteen significant digits exactly
    constexpr int kMaxDigits = 15;
    // This limit applies only to a number without a comma; with a comma only the fifteen-digit
    // total counts.
    constexpr int kMaxPlainWholeDigits = 9;
    QStringView s(text);
    const bool negative = s.startsWith(u'-');
    if (negative)
        s = s.mid(1);
    // Only the first comma splits the text, so a second comma lands in the fraction and fails the
    // digit test.
    const qsizetype comma = s.indexOf(u',');
    const QStringView whole = comma < 0 ? s : s.left(comma);
    const QStringView fraction = comma < 0 ? QStringView() : s.mid(comma + 1);
    // "1,23456" is rejected for five decimals, and "12," for its empty fraction.
    if (comma >= 0 && (fraction.size() > 4 || !allDigits(fraction)))
        return std::nullopt;

    PrintedNumber n;
    QString digits;
    if (whole.contains(u'.')) {
        n.grouped = true;
        const auto groups = whole.split(u'.');
        for (qsizetype i = 0; i < groups.size(); ++i) {
            const QStringView g = groups[i];
            // The first group has 1 to 3 digits and no leading zero; every later group has exactly
            // three. "1.234.567" passes, while "1.23" and "0.123" are rejected.
            const bool sizeOk = i == 0 ? (g.size() >= 1 && g.size() <= 3) : g.size() == 3;
            if (!sizeOk || !allDigits(g) || (i == 0 && g.startsWith(u'0')))
                return std::nullopt;
            digits += g;
        }
    } else {
        // "0" passes and "012" does not; "", "-" and ",5" fail because the whole part is empty.
        if (!allDigits(whole) || (whole.size() > 1 && whole.startsWith(u'0')))
            return std::nullopt;
        if (comma < 0 && whole.size() > kMaxPlainWholeDigits)
            return std::nullopt;
        digits = whole.toString();
    }
    n.decimals = int(fraction.size());
    // Twelve whole digits with four decimals make 16 and are rejected.
    if (digits.size() + n.decimals > kMaxDigits)
        return std::nullopt;
    const Currency wholeValue = digits.toLongLong();
    Currency fractionValue = fraction.isEmpty() ? 0 : fraction.toLongLong();
    // Scales the fraction to four places. In "1.234,50", the whole part 1234 becomes 12,340,000,
    // and "50" becomes 5000, giving 12,345,000.
    for (int i = n.decimals; i < 4; ++i)
        fractionValue *= 10;
    // fifteen whole digits may lie beyond an amount: such a number stays a text
    if (__builtin_mul_overflow(wholeValue, CurrencyScale, &n.scaled) ||
        __builtin_add_overflow(n.scaled, fractionValue, &n.scaled))
        return std::nullopt;
    // "-0,5" gives -5000.
    if (negative)
        n.scaled = -n.scaled;
    return n;
}

WorkbookGrid PlaceInCells(const PreparedPages &pages, const PagesProgress &progress)
{
    // Progress counts both passes: with 3 pages the first pass reports 1 to 3 of 6 and the second
    // 4 to 6.
    const int total = 2 * pages.Count();
    WorkbookGrid grid;
    std::vector<double> lefts;
    for (int i = 0; i < pages.Count(); ++i) {
        const PreparedPage page = pages.Page(i);
        for (const PageItem &item : page.items)
            if (const auto *t = std::get_if<TextItem>(&item); t && !blank(t->text))
                lefts.push_back(t->rectMm.left());
        // A false answer from progress stops the work and leaves the grid empty.
        if (progress && !progress(i + 1, total))
            return {};
    }
    const std::vector<double> columns = groupStarts(lefts);
    // Each column is as wide as the gap to the next column's start; the last one starts at 0 and
    // only the widening below can give it a width.
    grid.columnWidthsMm.assign(columns.size(), 0);
    for (size_t c = 0; c + 1 < columns.size(); ++c)
        grid.columnWidthsMm[c] = columns[c + 1] - columns[c];

    std::map<std::pair<int, int>, WorkbookCell> cells;
    for (int i = 0; i < pages.Count(); ++i) {
        const PreparedPage page = pages.Page(i);
        std::vector<const TextItem *> texts;
        std::vector<double> tops;
        for (const PageItem &item : page.items)
            if (const auto *t = std::get_if<TextItem>(&item); t && !blank(t->text)) {
                texts.push_back(t);
                tops.push_back(t->rectMm.top());
            }
        const std::vector<double> rows = groupStarts(tops);
        // The rows of this page come after all the rows of earlier pages.
        const int firstRow = int(grid.rowHeightsMm.size());
        // a row is as high as its tallest text
        grid.rowHeightsMm.resize(firstRow + rows.size(), 0.0);
        for (const TextItem *t : texts) {
            const int row = firstRow + groupOf(rows, t->rectMm.top());
            const int column = groupOf(columns, t->rectMm.left());
            grid.rowHeightsMm[row] = std::max(grid.rowHeightsMm[row], t->rectMm.height());
            // The map is keyed by (row, column), so the cells come out ordered by row, then
            // column.
            WorkbookCell &cell = cells[{row, column}];
            // The first text keeps its font and alignment for the cell; later texts in that cell
            // are appended in page item order.
            if (!cell.item)
                cell = WorkbookCell{row, column, t->text, std::make_shared<const TextItem>(*t)};
            else
                cell.text += QLatin1Char(' ') + t->text;
        }
        if (progress && !progress(pages.Count() + i + 1, total))
            return {};
    }

    // A text may spill over an empty neighbour; a number, a text with a
    // neighbour and the last column widen their column to show the whole text
    // (at most as wide as the text's rectangle).
    for (const auto &[key, cell] : cells) {
        const bool last = cell.column + 1 == int(columns.size());
        // Skipped here: a non-number text, not in the last column, whose right neighbour is empty;
        // it may run over into that neighbour.
        if (!last && !cells.count({cell.row, cell.column + 1}) && !ReadPrintedNumber(cell.text.trimmed()))
            continue;
        double natural = 0;
        for (const QString &line : cell.text.split(QLatin1Char('\n')))
            natural = std::max(natural, TextWidthMm(cell.item->font, line) + 2 * TextPaddingMm);
        double &width = grid.columnWidthsMm[cell.column];
        // Width only grows, and never past the text rectangle unless it is already wider. With old
        // 20, rect 30 and natural 35, the width becomes min(35, 30) = 30; with natural 15 it stays
        // 20.
        width = std::max(width, std::min(natural, std::max(cell.item->rectMm.width(), width)));
    }

    grid.cells.reserve(cells.size());
    for (auto &[key, cell] : cells)
        grid.cells.push_back(std::move(cell));
    return grid;
}

namespace {

class Formats
{
public:
    explicit Formats(lxw_workbook *workbook) : workbook_(workbook) {}

    lxw_format *For(const TextItem &t, const QString &numberFormat, bool wrap)
    {
        // Only the horizontal bits are kept; vertical alignment is always set to top below.
        const int horizontal = t.alignment & (Qt::AlignRight | Qt::AlignHCenter | Qt::AlignLeft);
        const auto key =
            std::make_tuple(t.font.bold, t.font.italic, t.font.underline, horizontal, wrap, numberFormat);
        // Each distinct mix of style, alignment, wrap and number format is created once and
        // reused; font family and size are not carried into the format.
        if (auto it = formats_.find(key); it != formats_.end())
            return it->second;
        lxw_format *f = workbook_add_format(workbook_);
        if (t.font.bold)
            format_set_bold(f);
        if (t.font.italic)
            format_set_italic(f);
        if (t.font.underline)
            format_set_underline(f, LXW_UNDERLINE_SINGLE);
        // Left alignment sets nothing, so the sheet's default applies.
        if (horizontal & Qt::AlignRight)
            format_set_align(f, LXW_ALIGN_RIGHT);
        else if (horizontal & Qt::AlignHCenter)
            format_set_align(f, LXW_ALIGN_CENTER);
        format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
        if (wrap)
            format_set_text_wrap(f);
        if (!numberFormat.isEmpty())
            format_set_num_format(f, numberFormat.toUtf8().constData());
        formats_.emplace(key, f);
        return f;
    }

private:
    lxw_workbook *workbook_;
    std::map<std::tuple<bool, bool, bool, int, bool, QString>, lxw_format *> formats_;
};

// A point is 1/72 inch, about 0.353 mm.
constexpr double kMmPerPoint = 25.4 / 72.0;
// width of a column in characters of the default font
constexpr double kMmPerCharacter = 1.9;

} // namespace

bool ExportXlsx(const PreparedPages &pages, const QString &path, const PagesProgress &progress)
{
    bool stopped = false;
    // Remembers whether the caller stopped, since an empty grid alone cannot tell a stop from a
    // report with no texts.
    const PagesProgress told = [&](int done, int all) {
        if (progress && !progress(done, all))
            stopped = true;
        return !stopped;
    };
    // fail throws, so nothing after a failed check runs.
    const auto fail = [&](const QString &why) {
        throw Exception(
            QStringLiteral("Fişierul de calcul tabelar „%1” nu poate fi scris: %2").arg(path, why));
    };
    const WorkbookGrid grid = PlaceInCells(pages, told);
    if (stopped)
        return false;
    // Checked before any workbook is created.
    if (grid.rowHeightsMm.size() > LXW_ROW_MAX || grid.columnWidthsMm.size() > LXW_COL_MAX)
        fail(QStringLiteral("raportul are prea multe rânduri sau coloane pentru o foaie de calcul"));

    const QByteArray file = QFileInfo(path).absoluteFilePath().toUtf8();
    lxw_workbook *workbook = workbook_new(file.constData());
    if (!workbook)
        fail(QStringLiteral("registrul nu a putut fi creat"));
    // The properties point into these arrays, which live until the function returns.
    QByteArray title = QFileInfo(path).completeBaseName().toUtf8();
    QByteArray author = "Glebar";
    lxw_doc_properties properties = {};
    properties.title = title.data();
    properties.author = author.data();
    workbook_set_properties(workbook, &properties);
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, "Raport");

    for (size_t c = 0; c < grid.columnWidthsMm.size(); ++c)
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c),
                             std::clamp(grid.columnWidthsMm[c] / kMmPerCharacter, 1.0, 255.0), nullptr);
    for (size_t r = 0; r < grid.rowHeightsMm.size(); ++r)
        worksheet_set_row(sheet, lxw_row_t(r), std::clamp(grid.rowHeightsMm[r] / kMmPerPoint, 3.0, 409.0),
                          nullptr);

    Formats formats(workbook);
    for (const WorkbookCell &cell : grid.cells) {
        // Uses the same test as the widening. "1.234,50" is written as 1234.5 with format
        // "#,##0.00" and no wrapping.
        if (const auto number = ReadPrintedNumber(cell.text.trimmed())) {
            worksheet_write_number(sheet, lxw_row_t(cell.row), lxw_col_t(cell.column),
                                   double(number->scaled) / double(CurrencyScale),
                                   formats.For(*cell.item, number->Format(), false));
        } else {
            // A text with line breaks wraps so that its breaks show.
            const bool multiline = cell.text.contains(QLatin1Char('\n'));
            worksheet_write_string(sheet, lxw_row_t(cell.row), lxw_col_t(cell.column),
                                   cell.text.toUtf8().constData(),
                                   formats.For(*cell.item, QString(), multiline || cell.item->wordWrap));
        }
    }

    // Closing writes the file; its error is turned into the message thrown below.
    const lxw_error error = workbook_close(workbook);
    // Failures to create the file or its temporary file get a message about the location; every
    // other error uses the library's text.
    if (error == LXW_ERROR_CREATING_XLSX_FILE || error == LXW_ERROR_CREATING_TMPFILE)
        fail(QStringLiteral("fişierul nu poate fi creat în acest loc"));
    if (error != LXW_NO_ERROR)
        fail(QString::fromUtf8(lxw_strerror(error)));
    return true;
}

} // namespace glebar::reporting
