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
enum FrameSide : unsigned { FrameNone = 0, FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8, FrameAll = 15 };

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

class PreparedPages
{
public:
    std::vector<PreparedPage> pages;

    int Count() const { return int(pages.size()); }
    void Clear() { pages.clear(); }

    // A file of prepared pages (the preview's temporary file). Saving or
    // loading a file that cannot be written or read, or that is damaged,
    // raises an Exception with a Romanian message; loading leaves the pages
    // unchanged then.
    void SaveToFile(const QString &path) const;
    void LoadFromFile(const QString &path);

    bool operator==(const PreparedPages &) const = default;
};

} // namespace glebar::reporting
