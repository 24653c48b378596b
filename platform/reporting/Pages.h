#pragma once
// Prepared pages: what a report run produces and what the preview, the
// printer, the PDF writer and the workbook export consume. Every position and
// size is in millimetres from the page's top-left corner, so a page draws the
// same on any device.
#include <QByteArray>
#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

namespace glebar::reporting {

struct PageFont
{
    QString family = QStringLiteral("DejaVu Sans");
    double pointSize = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const PageFont &) const = default;
};

// Sides of a frame (bit set).
enum FrameSide : unsigned {
    FrameNone = 0,
    FrameLeft = 1,
    FrameTop = 2,
    FrameRight = 4,
    FrameBottom = 8,
    FrameAll = 15
};

struct PageFrame
{
    unsigned sides = FrameNone;
    double widthMm = 0.2;
    QColor color = Qt::black;
    bool operator==(const PageFrame &) const = default;
};

struct TextItem
{
    QRectF rectMm;
    QString text;
    PageFont font;
    int alignment = 0x0001 | 0x0080; // Qt::AlignLeft | Qt::AlignTop
    bool wordWrap = false;
    QColor color = Qt::black;
    QColor fill; // invalid: no fill
    PageFrame frame;
    bool operator==(const TextItem &) const = default;
};

struct LineItem
{
    QPointF fromMm;
    QPointF toMm;
    double widthMm = 0.2;
    QColor color = Qt::black;
    bool operator==(const LineItem &) const = default;
};

struct RectItem
{
    QRectF rectMm;
    double lineWidthMm = 0.2;
    QColor lineColor = Qt::black; // invalid: no outline
    QColor fill;                  // invalid: no fill
    bool operator==(const RectItem &) const = default;
};

struct ImageItem
{
    QRectF rectMm;
    QByteArray data; // an encoded picture (JPEG, PNG, BMP)
    bool keepAspect = true;
    bool center = true;
    bool operator==(const ImageItem &) const = default;
};

using PageItem = std::variant<TextItem, LineItem, RectItem, ImageItem>;

struct PreparedPage
{
    QSizeF sizeMm{210, 297};
    bool landscape = false; // sizeMm is already the oriented size
    std::vector<PageItem> items;
    bool operator==(const PreparedPage &) const = default;
};

// What a long output of pages (PDF, workbook, printer) reports after each
// page: done of total; returning false stops it.
using PagesProgress = std::function<bool(int done, int total)>;

// A text holding this character shows the total of pages: the report writes
// the total over it once the pages are read, and a page read back from the
// pages' file gets it then.
inline constexpr QChar PageTotalMark(0xE000);

class PreparedPages
{
public:
    // The pages held in memory: all of them, unless earlier ones were moved
    // to the pages' file (Spill); those come first.
    std::vector<PreparedPage> pages;

    PreparedPages();
    ~PreparedPages();
    PreparedPages(const PreparedPages &);
    PreparedPages &operator=(const PreparedPages &);
    PreparedPages(PreparedPages &&) noexcept;
    PreparedPages &operator=(PreparedPages &&) noexcept;

    // All the pages, those in the file and those in memory.
    int Count() const { return int(spilled_.size() + pages.size()); }
    // The pages moved out of memory (Spill), written or still to be written.
    int SpilledCount() const { return int(spilled_.size()); }
    // The pages moved out of memory that the pages' file does not hold yet
    // (of every copy sharing the file): never many more than MaxPendingPages.
    int PendingCount() const;
    // Page i (0-based) of all: a copy of the page in memory, or the page read
    // back from the pages' file with the mark of the total replaced by Count().
    // Waits for the pages still to be written. Raises an Exception with a
    // Romanian message when the file cannot be read, and once when pages
    // moved out of memory could not be written (those pages stay readable).
    PreparedPage Page(int i) const;
    void Clear();

    // Moves the pages held in memory to the end of the pages' file, a
    // temporary file made on first use and removed with the last copy of
    // these pages, so that a long run keeps only its last pages in memory.
    // The file is written by a thread of its own, page after page in order,
    // while the run goes on; Spill waits only while more than MaxPendingPages
    // pages are still to be written. A picture repeated page after page is
    // written to the file once.
    // Raises an Exception with a Romanian message, the pages left in memory,
    // when the file cannot be made or when earlier pages could not be written
    // (raised once, by this call or by the first read that follows: the pages
    // the file refused stay readable through Page).
    void Spill();
    static constexpr std::size_t MaxPendingPages = 256;

    // A file of prepared pages (the preview's temporary file). Saving or
    // loading a file that cannot be written or read, or that is damaged,
    // raises an Exception with a Romanian message; loading leaves the pages
    // unchanged then.
    void SaveToFile(const QString &path) const;
    void LoadFromFile(const QString &path);

    bool operator==(const PreparedPages &other) const;

private:
    struct Store;
    std::shared_ptr<Store> store_;
    std::vector<std::size_t> spilled_; // the number the store gave each page moved out
};

} // namespace glebar::reporting
