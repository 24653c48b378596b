#include "platform/reporting/Render.h"

#include "platform/core/Exceptions.h"

#include <QCache>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace glebar::reporting {

namespace {

constexpr double kMmPerPoint = 25.4 / 72.0;
// Reference metrics are taken at this many pixels per point, where hinting
// no longer bends the widths, and turned into millimetres.
constexpr int kReferenceScale = 100;

QFont baseFont(const PageFont &f)
{
    QFont font(f.family);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// The metrics of a font in millimetres, kept per font.
struct ReferenceMetrics
{
    QFontMetricsF metrics;
    double mmPerUnit;
    double lineHeightMm() const { return metrics.lineSpacing() * mmPerUnit; }
    double ascentMm() const { return metrics.ascent() * mmPerUnit; }
    double widthMm(const QString &s) const
    {
        // the same texts come back page after page (row names, captions): their widths are kept
        thread_local QHash<std::pair<const ReferenceMetrics *, QString>, double> widths;
        const std::pair<const ReferenceMetrics *, QString> key{this, s};
        if (const auto it = widths.constFind(key); it != widths.cend())
            return *it;
        if (widths.size() >= 100000)
            widths.clear();
        const double w = metrics.horizontalAdvance(s) * mmPerUnit;
        widths.insert(key, w);
        return w;
    }
};

struct FontKey
{
    QString family;
    double pointSize;
    int style;
    bool operator==(const FontKey &) const = default;
};

size_t qHash(const FontKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.family, k.pointSize, k.style);
}

const ReferenceMetrics &reference(const PageFont &f)
{
    // the engine measures many texts of one font in a row: the last font is looked up without the lock
    thread_local PageFont lastFont;
    thread_local const ReferenceMetrics *last = nullptr;
    if (last && f == lastFont)
        return *last;
    static QMutex mutex;
    static QHash<FontKey, ReferenceMetrics *> cache; // lives as long as the process
    const FontKey key{f.family, f.pointSize, int(f.bold) | int(f.italic) << 1 | int(f.underline) << 2};
    QMutexLocker lock(&mutex);
    ReferenceMetrics *m = cache.value(key);
    if (!m) {
        QFont font = baseFont(f);
        const int pixels = std::max(1, int(std::lround(f.pointSize * kReferenceScale)));
        font.setPixelSize(pixels);
        // one unit of these metrics is a pixel of the enlarged font
        m = new ReferenceMetrics{QFontMetricsF(font), kMmPerPoint * f.pointSize / pixels};
        cache.insert(key, m);
    }
    lastFont = f;
    last = m;
    return *m;
}

// How many characters of text, from its position from, go on one line of
// widthMm: the longest part that fits, at least one character, never half of
// a surrogate pair. Widths grow with the part, so the fit is found by doubling
// and then halving the length: only parts up to twice the fit are measured,
// and a long word costs about its length, not its length squared.
qsizetype fittingLength(const ReferenceMetrics &m, const QString &text, qsizetype from, double widthMm)
{
    const qsizetype size = text.size() - from;
    const auto fits = [&](qsizetype n) { return m.widthMm(text.mid(from, n)) <= widthMm; };
    qsizetype fit = 1;  // fits, or is one character
    qsizetype over = 2; // does not fit, or is past the end
    while (over <= size && fits(over)) {
        fit = over;
        over *= 2;
    }
    if (over > size) {
        if (fits(size))
            return size;
        over = size;
    }
    while (over - fit > 1) {
        const qsizetype middle = fit + (over - fit) / 2;
        (fits(middle) ? fit : over) = middle;
    }
    if (fit < size && text[from + fit].isLowSurrogate())
        fit += fit > 1 ? -1 : 1;
    return fit;
}

// Breaks one line into pieces no wider than widthMm: at spaces, and a word
// wider than the width at a character.
void wrapLine(const ReferenceMetrics &m, const QString &line, double widthMm, QStringList &out)
{
    if (line.isEmpty() || m.widthMm(line) <= widthMm) {
        out << line;
        return;
    }
    QString current;
    const QStringList words = line.split(QLatin1Char(' '));
    for (const QString &word : words) {
        const QString candidate = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
        if (m.widthMm(candidate) <= widthMm) {
            current = candidate;
            continue;
        }
        if (!current.isEmpty())
            out << current;
        // a word that alone does not fit is cut where the width ends
        qsizetype from = 0;
        while (word.size() - from > 1) {
            const qsizetype fit = fittingLength(m, word, from, widthMm);
            if (fit >= word.size() - from)
                break;
            out << word.mid(from, fit);
            from += fit;
        }
        current = word.mid(from);
    }
    out << current;
}

class Painter
{
public:
    Painter(QPainter &p, const PreparedPage &page, const QRectF &target)
        : p_(p), origin_(target.topLeft()), sx_(target.width() / page.sizeMm.width()),
          sy_(target.height() / page.sizeMm.height()), dpiY_(p.device() ? p.device()->logicalDpiY() : 96)
    {
    }

    QPointF map(const QPointF &mm) const { return {origin_.x() + mm.x() * sx_, origin_.y() + mm.y() * sy_}; }
    QRectF map(const QRectF &mm) const
    {
        return QRectF(map(mm.topLeft()), QSizeF(mm.width() * sx_, mm.height() * sy_));
    }
    QPen pen(double widthMm, const QColor &color) const
    {
        QPen pen(color, std::max(1.0, widthMm * (sx_ + sy_) / 2));
        pen.setCapStyle(Qt::SquareCap);
        pen.setJoinStyle(Qt::MiterJoin);
        return pen;
    }

    void operator()(const LineItem &l)
    {
        p_.setPen(pen(l.widthMm, l.color));
        p_.drawLine(QLineF(map(l.fromMm), map(l.toMm)));
    }

    void operator()(const RectItem &r)
    {
        p_.setPen(r.lineColor.isValid() ? pen(r.lineWidthMm, r.lineColor) : QPen(Qt::NoPen));
        p_.setBrush(r.fill.isValid() ? QBrush(r.fill) : QBrush(Qt::NoBrush));
        p_.drawRect(map(r.rectMm));
        p_.setBrush(Qt::NoBrush);
    }

    void operator()(const ImageItem &i)
    {
        const QImage image = decoded(i.data);
        if (image.isNull())
            return;
        const QRectF box = map(i.rectMm);
        QRectF place = box;
        if (i.keepAspect) {
            QSizeF size = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatio);
            place = QRectF(box.topLeft(), size);
            if (i.center)
                place.moveCenter(box.center());
        }
        p_.drawImage(place, image);
    }

    void operator()(const TextItem &t)
    {
        const QRectF box = map(t.rectMm);
        if (t.fill.isValid())
            p_.fillRect(box, t.fill);
        drawText(t);
        if (t.frame.sides != FrameNone)
            drawFrame(box, t.frame);
    }

private:
    void drawText(const TextItem &t)
    {
        if (t.text.isEmpty())
            return;
        const ReferenceMetrics &ref = reference(t.font);
        const double innerLeftMm = t.rectMm.left() + TextPaddingMm;
        const double innerWidthMm = std::max(0.0, t.rectMm.width() - 2 * TextPaddingMm);
        const QStringList lines = TextLines(t.font, t.text, innerWidthMm, t.wordWrap);
        const double lineMm = ref.lineHeightMm();

        // the lines that fit in the rectangle (always the first)
        const int fitting = std::max(1, int((t.rectMm.height() + 0.01) / lineMm));
        const int count = std::min<int>(int(lines.size()), fitting);
        const double blockMm = count * lineMm;
        double topMm = t.rectMm.top();
        if (t.alignment & Qt::AlignBottom)
            topMm += std::max(0.0, t.rectMm.height() - blockMm);
        else if (t.alignment & Qt::AlignVCenter)
            topMm += std::max(0.0, (t.rectMm.height() - blockMm) / 2);

        QFont font = baseFont(t.font);
        font.setPointSizeF(std::max(0.01, t.font.pointSize * kMmPerPoint * sy_ * 72.0 / dpiY_));
        p_.setFont(font);
        p_.setPen(t.color);
        const QFontMetricsF device(font, p_.device());
        const double left = origin_.x() + innerLeftMm * sx_;
        const double width = innerWidthMm * sx_;
        for (int i = 0; i < count; ++i) {
            const QString &line = lines[i];
            if (line.isEmpty())
                continue;
            double x = left;
            if (t.alignment & (Qt::AlignRight | Qt::AlignHCenter)) {
                const double free = width - device.horizontalAdvance(line);
                x += (t.alignment & Qt::AlignRight) ? free : free / 2;
            }
            const double baseline = origin_.y() + (topMm + i * lineMm + ref.ascentMm()) * sy_;
            p_.drawText(QPointF(x, baseline), line);
        }
    }

    void drawFrame(const QRectF &box, const PageFrame &frame)
    {
        QPen framePen = pen(frame.widthMm, frame.color);
        p_.setPen(framePen);
        if (frame.sides == FrameAll) {
            p_.setBrush(Qt::NoBrush);
            p_.drawRect(box);
            return;
        }
        if (frame.sides & FrameLeft)
            p_.drawLine(box.topLeft(), box.bottomLeft());
        if (frame.sides & FrameTop)
            p_.drawLine(box.topLeft(), box.topRight());
        if (frame.sides & FrameRight)
            p_.drawLine(box.topRight(), box.bottomRight());
        if (frame.sides & FrameBottom)
            p_.drawLine(box.bottomLeft(), box.bottomRight());
    }

    // Pictures are decoded once and kept while they fit in the cache, so a
    // page repainted in the preview or an emblem on every page is not decoded
    // again (and is stored once in a PDF).
    static QImage decoded(const QByteArray &data)
    {
        static QMutex mutex;
        static QCache<QByteArray, QImage> cache(64 * 1024 * 1024);
        QMutexLocker lock(&mutex);
        if (QImage *image = cache.object(data))
            return *image;
        QImage image = QImage::fromData(data);
        const qsizetype cost = std::max<qsizetype>(1, image.sizeInBytes());
        if (cost <= cache.maxCost())
            cache.insert(data, new QImage(image), cost);
        return image;
    }

    QPainter &p_;
    QPointF origin_;
    double sx_;
    double sy_;
    int dpiY_;
};

QPageLayout layoutOf(const PreparedPage &page)
{
    const QSizeF size = page.sizeMm;
    const bool wide = size.width() > size.height();
    const QPageSize pageSize(wide ? size.transposed() : size, QPageSize::Millimeter);
    return QPageLayout(pageSize, wide ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Millimeter);
}

} // namespace

double TextLineHeightMm(const PageFont &font)
{
    return reference(font).lineHeightMm();
}

double TextWidthMm(const PageFont &font, const QString &line)
{
    return reference(font).widthMm(line);
}

QStringList TextLines(const PageFont &font, const QString &text, double widthMm, bool wrap)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    if (!wrap)
        return lines;
    const ReferenceMetrics &m = reference(font);
    QStringList wrapped;
    for (const QString &line : lines)
        wrapLine(m, line, widthMm, wrapped);
    return wrapped;
}

void DrawPage(QPainter &painter, const PreparedPage &page, const QRectF &target)
{
    if (page.sizeMm.isEmpty() || target.isEmpty())
        return;
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    Painter draw(painter, page, target);
    for (const PageItem &item : page.items)
        std::visit(draw, item);
    painter.restore();
}

bool ExportPdf(const PreparedPages &pages, const QString &path, const QString &title,
               const PagesProgress &progress)
{
    constexpr int kResolution = 300;
    QSaveFile file(path);
    const auto fail = [&](const QString &why) {
        throw Exception(QStringLiteral("Fişierul PDF „%1” nu poate fi scris: %2").arg(path, why));
    };
    if (!file.open(QIODevice::WriteOnly))
        fail(file.errorString());
    {
        QPdfWriter writer(&file);
        writer.setResolution(kResolution);
        writer.setCreator(QStringLiteral("Glebar"));
        writer.setTitle(title.isEmpty() ? QFileInfo(path).completeBaseName() : title);
        writer.setPageLayout(layoutOf(pages.Count() == 0 ? PreparedPage() : pages.Page(0)));
        QPainter painter;
        if (!painter.begin(&writer))
            fail(QStringLiteral("scrierea PDF nu a putut începe"));
        for (int i = 0; i < pages.Count(); ++i) {
            const PreparedPage page = pages.Page(i);
            if (i > 0) {
                writer.setPageLayout(layoutOf(page));
                writer.newPage();
            }
            const QRect target = writer.pageLayout().fullRectPixels(kResolution);
            DrawPage(painter, page, QRectF(QPointF(0, 0), QSizeF(target.size())));
            if (progress && !progress(i + 1, pages.Count())) {
                painter.end();
                file.cancelWriting();
                return false;
            }
        }
        painter.end();
    }
    if (!file.commit())
        fail(file.errorString());
    return true;
}

} // namespace glebar::reporting
