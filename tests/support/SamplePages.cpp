/*
 * Builds the two sample pages that rendering tests share, plus helpers for them: running a
 * command-line tool for its standard output, copying a produced file aside for inspection, and
 * drawing a PNG picture. SamplePages places text, line, rectangle and image primitives in
 * millimetres on two PreparedPage values. Text items come from a local helper that sets rectangle,
 * value and alignment, and are then adjusted field by field. The first page keeps the default page
 * size, and the second is set to 297 by 210 mm in landscape.
 */
#include "tests/support/SamplePages.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>

namespace glebar::test {

using namespace reporting;

QString ToolOutput(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // The wait is capped at 60 seconds, and whatever standard output was gathered is returned
    // regardless of how the tool ended.
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

void KeepForLooking(const QString &path)
{
    // When the variable is unset, nothing is copied.
    const QString folder = qEnvironmentVariable("GLEBAR_TEST_OUTPUT");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    const QString copy = QDir(folder).filePath(QFileInfo(path).fileName());
    // QFile::copy does not overwrite an existing file, so an earlier copy is removed first.
    QFile::remove(copy);
    QFile::copy(path, copy);
}

QByteArray SamplePicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(40, 110, 180));
    {
        // The painter lives in its own scope so it has finished drawing before the image is
        // encoded.
        QPainter p(&image);
        p.setPen(QPen(Qt::yellow, 3));
        // The rectangle is pulled in by one pixel on the left and top and two on the right and
        // bottom, so the 3-pixel border stays on the image.
        p.drawRect(image.rect().adjusted(1, 1, -2, -2));
        p.drawLine(0, 0, width, height);
    }
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

namespace {

TextItem text(QRectF rect, const QString &value, int alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    TextItem t;
    t.rectMm = rect;
    t.text = value;
    t.alignment = alignment;
    return t;
}

} // namespace

PreparedPages SamplePages()
{
    PreparedPages pages;

    PreparedPage first;
    TextItem title = text({20, 15, 170, 10}, QStringLiteral("Situaţia terenurilor agricole – ăâîşţ ĂÂÎŞŢ"),
                          Qt::AlignHCenter | Qt::AlignVCenter);
    title.font.pointSize = 14;
    title.font.bold = true;
    first.items.push_back(title);

    ImageItem picture;
    picture.rectMm = {20, 12, 16, 16};
    picture.data = SamplePicture(60, 40);
    first.items.push_back(picture);

    // a table: three columns, header and three rows, ruled with lines
    const double left = 20, top = 35, rowH = 7;
    // These are the x edges of the three columns: 20–90, 90–140 and 140–190 mm.
    const double cols[] = {20, 90, 140, 190};
    const QStringList head = {QStringLiteral("Denumire"), QStringLiteral("Suprafaţa (ha)"),
                              QStringLiteral("Valoare (lei)")};
    const QStringList rows[] = {
        {QStringLiteral("Arabil"), QStringLiteral("12,50"), QStringLiteral("1.234,50")},
        {QStringLiteral("Păşuni"), QStringLiteral("3,25"), QStringLiteral("987.654.321,05")},
        {QStringLiteral("Fâneţe şi livezi"), QStringLiteral("0,75"), QStringLiteral("-0,50")},
    };
    RectItem headFill;
    headFill.rectMm = {left, top, cols[3] - left, rowH};
    headFill.lineColor = QColor();
    headFill.fill = QColor(225, 225, 225);
    first.items.push_back(headFill);
    // Five horizontal rules at 35, 42, 49, 56 and 63 mm bound the header and the three rows.
    for (int r = 0; r <= 4; ++r) {
        LineItem l;
        l.fromMm = {left, top + r * rowH};
        l.toMm = {cols[3], top + r * rowH};
        first.items.push_back(l);
    }
    // Four vertical rules run from 35 to 63 mm, i.e. top + 4 × 7.
    for (double x : cols) {
        LineItem l;
        l.fromMm = {x, top};
        l.toMm = {x, top + 4 * rowH};
        first.items.push_back(l);
    }
    for (int c = 0; c < 3; ++c) {
        TextItem h = text({cols[c], top, cols[c + 1] - cols[c], rowH}, head[c], Qt::AlignCenter);
        h.font.bold = true;
        first.items.push_back(h);
        for (int r = 0; r < 3; ++r) {
            // Names are left-aligned, and the two amount columns are right-aligned.
            const int align =
                c == 0 ? (Qt::AlignLeft | Qt::AlignVCenter) : (Qt::AlignRight | Qt::AlignVCenter);
            // Row r sits one row below the header, so r = 0 starts at 42 mm.
            first.items.push_back(
                text({cols[c], top + (r + 1) * rowH, cols[c + 1] - cols[c], rowH}, rows[r][c], align));
        }
    }

    // a framed, filled text in two lines and a wrapped paragraph
    TextItem note = text({20, 75, 80, 12}, QStringLiteral("Primăria comunei Ţibăneşti\nJudeţul Iaşi"),
                         Qt::AlignLeft | Qt::AlignTop);
    note.frame.sides = FrameAll;
    note.frame.widthMm = 0.3;
    note.fill = QColor(255, 250, 220);
    note.color = QColor(120, 0, 0);
    first.items.push_back(note);
    TextItem para = text({110, 75, 80, 30},
                         QStringLiteral("Datele din registrul agricol se completează de către "
                                        "funcţionarul primăriei pe baza declaraţiei capului de gospodărie."),
                         Qt::AlignLeft | Qt::AlignTop);
    para.wordWrap = true;
    para.font.italic = true;
    para.frame.sides = FrameLeft | FrameBottom;
    first.items.push_back(para);

    RectItem box;
    box.rectMm = {20, 110, 170, 20};
    box.lineWidthMm = 0.5;
    box.lineColor = QColor(0, 90, 0);
    first.items.push_back(box);
    TextItem underlined = text({25, 112, 160, 8}, QStringLiteral("Total general: 987.655.555,55"),
                               Qt::AlignRight | Qt::AlignVCenter);
    underlined.font.underline = true;
    underlined.font.pointSize = 11;
    first.items.push_back(underlined);

    first.items.push_back(
        text({20, 280, 170, 6}, QStringLiteral("Pagina 1 din 2"), Qt::AlignHCenter | Qt::AlignVCenter));
    pages.pages.push_back(first);

    PreparedPage second;
    // The width and height are swapped against the first page.
    second.sizeMm = {297, 210};
    second.landscape = true;
    second.items.push_back(text({20, 20, 257, 10}, QStringLiteral("Pagină orientată peisaj")));
    second.items.push_back(
        text({20, 190, 257, 6}, QStringLiteral("Pagina 2 din 2"), Qt::AlignHCenter | Qt::AlignVCenter));
    pages.pages.push_back(second);
    return pages;
}

} // namespace glebar::test
