/*
 * Measures report text in millimetres using font metrics tied to a 1×1 image fixed at 1200 dpi, so
 * widths do not follow the screen. Metrici builds one QFontMetricsF per family, size and style
 * flags, and keeps it for the rest of the run. The three public functions convert its pixel
 * results with MmPePixel. RupeInRanduri splits on "\n", then fills each line with whole words and
 * the blanks after them, ignoring trailing blanks when measuring, and cuts a word wider than the
 * line letter by letter.
 */
#include "platform/reporting/TextMeasure.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>

#include <map>
#include <memory>
#include <tuple>

namespace glebar::reporting {

namespace {

constexpr double Dpi = 1200;
// One device pixel at 1200 dpi is 25.4 / 1200 ≈ 0.0212 mm.
constexpr double MmPePixel = 25.4 / Dpi;

const QImage &Dispozitiv()
{
    // Built once, on the first call; every cached metrics object is built against this one device.
    static const QImage img = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        // Qt takes resolution in dots per metre: 1200 / 0.0254 ≈ 47244.09, rounded to 47244.
        const int dpm = int(Dpi / 0.0254 + 0.5);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return img;
}

const QFontMetricsF &Metrici(const PageFont &font)
{
    using Cheie = std::tuple<QString, double, bool, bool, bool>;
    // Entries are never erased, so a returned reference stays valid for the rest of the run.
    static std::map<Cheie, std::unique_ptr<QFontMetricsF>> cache;
    const Cheie k{font.family, font.pointSize, font.bold, font.italic, font.underline};
    auto it = cache.find(k);
    if (it == cache.end()) {
        QFont f(font.family);
        f.setPointSizeF(font.pointSize);
        f.setBold(font.bold);
        f.setItalic(font.italic);
        f.setUnderline(font.underline);
        it = cache.emplace(k, std::make_unique<QFontMetricsF>(f, &Dispozitiv())).first;
    }
    return *it->second;
}

QString FaraBlancuriLaCapat(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' '))
        --n;
    // An all-blank string gives an empty one.
    return s.left(n);
}

} // namespace

double LatimeTextMm(const QString &text, const PageFont &font)
{
    return Metrici(font).horizontalAdvance(text) * MmPePixel;
}

double InaltimeRandMm(const PageFont &font)
{
    return Metrici(font).lineSpacing() * MmPePixel;
}

QStringList RupeInRanduri(const QString &text, const PageFont &font, double widthMm, bool wrap)
{
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    if (!wrap)
        return paragraphs;
    const QFontMetricsF &fm = Metrici(font);
    // The limit in device pixels: 50 mm gives 50 / 0.0212 ≈ 2362.2.
    const double limit = widthMm / MmPePixel;
    QStringList lines;
    for (const QString &para : paragraphs) {
        // A paragraph that fits whole is kept as it is, trailing blanks included.
        if (fm.horizontalAdvance(para) <= limit) {
            lines << para;
            continue;
        }
        QString line;
        qsizetype i = 0;
        while (i < para.size()) {
            // the next word with the blanks after it
            qsizetype j = i;
            while (j < para.size() && para[j] != QLatin1Char(' '))
                ++j;
            while (j < para.size() && para[j] == QLatin1Char(' '))
                ++j;
            const QString word = para.mid(i, j - i);
            const QString tried = line + word;
            // Trailing blanks are left out of the measure, so a word may end exactly at the right
            // edge.
            if (fm.horizontalAdvance(FaraBlancuriLaCapat(tried)) <= limit) {
                line = tried;
                i = j;
                continue;
            }
            // The word does not fit after the current line: the line is emitted and the same word
            // is tried again on an empty line, since i is not advanced.
            if (!line.isEmpty()) {
                lines << FaraBlancuriLaCapat(line);
                line.clear();
                continue;
            }
            // a word wider than the line: as many letters as fit (at least one)
            qsizetype k = i + 1;
            while (k < j && fm.horizontalAdvance(para.mid(i, k + 1 - i)) <= limit)
                ++k;
            lines << para.mid(i, k - i);
            i = k;
        }
        // Flushes the line still being filled at the paragraph's end.
        if (!line.isEmpty() || lines.isEmpty())
            lines << FaraBlancuriLaCapat(line);
    }
    return lines;
}

} // namespace glebar::reporting
