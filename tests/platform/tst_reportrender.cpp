/*
 * Tests drawing prepared report pages, laying out text, parsing printed numbers, placing page
 * texts into workbook cells, and exporting to PDF and workbook files. The drawing tests build a
 * PreparedPage, draw it with DrawPage onto a white QImage at kPx pixels per millimetre, and turn
 * the dark pixels back into millimetres through ink and inkBands, so they can be compared with the
 * item's rectangle. The export tests write into a QTemporaryDir and read the files back with the
 * poppler tools or with ReadWorkbookCells. Each slot ending in _data supplies the rows for the
 * slot of the same name.
 */
#include "platform/reporting/Render.h"
#include "platform/reporting/Workbook.h"
#include "tests/support/SamplePages.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WorkbookReader.h"

#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace glebar::reporting;
using glebar::test::messageOf;

namespace {

// At 4 px/mm one pixel is 0.25 mm, so the tests' tolerances of 0.5 mm and 1 mm allow two and four
// pixels of antialiasing or rounding.
constexpr double kPx = 4; // pixels per millimetre of the test images

// Sizes the image from the page, so the default 150 x 100 mm page becomes 600 x 400 px; int
// truncates any fractional pixel.
QImage render(const PreparedPage &page)
{
    QImage image(int(page.sizeMm.width() * kPx), int(page.sizeMm.height() * kPx), QImage::Format_RGB32);
    // A Format_RGB32 image starts uninitialised, so the white fill is what makes every non-white
    // pixel come from DrawPage.
    image.fill(Qt::white);
    QPainter p(&image);
    // The target is the whole image, so page millimetres map to pixels by exactly kPx in both
    // directions.
    DrawPage(p, page, QRectF(image.rect()));
    return image;
}

// The bounding box, in millimetres, of the pixels darker than the threshold.
QRectF ink(const QImage &image, int threshold = 160)
{
    // The extremes start inverted, so the first dark pixel sets all four; if no pixel is dark,
    // right stays -1.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < threshold) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // An empty QRectF is the tests' sign that nothing was drawn.
    if (right < 0)
        return {};
    // right and bottom are inclusive pixel indices, hence +1; a single dark pixel at (8, 12) gives
    // QRectF(2, 3, 0.25, 0.25).
    return QRectF(left / kPx, top / kPx, (right + 1 - left) / kPx, (bottom + 1 - top) / kPx);
}

// How many separate bands of dark rows the image holds.
int inkBands(const QImage &image)
{
    // Counts light-to-dark transitions between rows, so the white gap between two text lines
    // separates them into two bands.
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < image.height(); ++y) {
        bool dark = false;
        // The scan of a row stops at its first dark pixel, since one is enough to count the row as
        // dark.
        for (int x = 0; x < image.width() && !dark; ++x)
            dark = qGray(image.pixel(x, y)) < 160;
        if (dark && !inBand)
            ++bands;
        // The state is carried to the next row, so consecutive dark rows stay one band.
        inBand = dark;
    }
    return bands;
}

// Wraps one item in a 150 x 100 mm page, large enough for every rectangle the tests use.
PreparedPage pageWith(const PageItem &item)
{
    PreparedPage page;
    page.sizeMm = {150, 100};
    page.items.push_back(item);
    return page;
}

} // namespace

// Each private slot is run by QTest as a test case, and any QVERIFY or QCOMPARE failure ends that
// case.
class TstReportRender : public QObject
{
    Q_OBJECT

private slots:
    void textAlignment_data()
    {
        // Alignment travels as an int so that horizontal and vertical flags combine into one
        // value.
        QTest::addColumn<int>("alignment");
        QTest::newRow("left top") << int(Qt::AlignLeft | Qt::AlignTop);
        QTest::newRow("centre") << int(Qt::AlignHCenter | Qt::AlignVCenter);
        QTest::newRow("right bottom") << int(Qt::AlignRight | Qt::AlignBottom);
    }

    // The box spans 20 to 120 mm across and 20 to 50 mm down, so its centre is (70, 35). The
    // diacritics check that these letters are both drawn and measured.
    void textAlignment()
    {
        QFETCH(int, alignment);
        TextItem t;
        t.rectMm = {20, 20, 100, 30};
        t.text = QStringLiteral("Ţibăneşti ăâîşţ");
        t.font.pointSize = 12;
        t.alignment = alignment;
        const QRectF box = ink(render(pageWith(t)));
        QVERIFY(!box.isEmpty());
        // One line height bounds the vertical checks: top-aligned ink must lie within the first
        // line below 20, and bottom-aligned ink within the last line above 50.
        const double line = TextLineHeightMm(t.font);
        // the ink is as wide as the text measures
        QVERIFY2(std::abs(box.width() - TextWidthMm(t.font, t.text)) < 1.5,
                 qPrintable(QString::number(box.width())));
        // Horizontal edges sit TextPaddingMm inside the box, within 1 mm (4 px).
        if (alignment & Qt::AlignLeft)
            QVERIFY(std::abs(box.left() - (20 + TextPaddingMm)) < 1);
        if (alignment & Qt::AlignRight)
            QVERIFY(std::abs(box.right() - (120 - TextPaddingMm)) < 1);
        if (alignment & Qt::AlignHCenter)
            QVERIFY(std::abs(box.center().x() - 70) < 1);
        if (alignment & Qt::AlignTop)
            QVERIFY(box.top() >= 20 && box.bottom() <= 20 + line);
        if (alignment & Qt::AlignBottom)
            QVERIFY(box.bottom() <= 50 && box.top() >= 50 - line);
        if (alignment & Qt::AlignVCenter)
            QVERIFY(std::abs(box.center().y() - 35) < line / 2);
    }

    // Three newline-separated words in a 40 mm tall box should fit, so they give three ink bands.
    void linesDrawnOneUnderAnother()
    {
        TextItem t;
        t.rectMm = {10, 10, 100, 40};
        t.text = QStringLiteral("Unu\nDoi\nTrei");
        QCOMPARE(inkBands(render(pageWith(t))), 3);
        // lines that do not fit in the height are left out, the first always stays
        t.rectMm.setHeight(TextLineHeightMm(t.font) * 2 + 0.1);
        QCOMPARE(inkBands(render(pageWith(t))), 2);
        // A 1 mm box is shorter than any line, yet the first line is still drawn.
        t.rectMm.setHeight(1);
        QCOMPARE(inkBands(render(pageWith(t))), 1);
    }

    void wordWrap()
    {
        PageFont font;
        const QString text = QStringLiteral("Datele registrului agricol se completează pe baza declaraţiei\n"
                                            "Supercalifragilisticexpialidocious");
        const double width = 30;
        // With wrapping on, TextLines breaks the text into pieces no wider than 30 mm.
        const QStringList lines = TextLines(font, text, width, true);
        QVERIFY(lines.size() > 4);
        for (const QString &line : lines)
            QVERIFY2(TextWidthMm(font, line) <= width, qPrintable(line));
        // Joining the pieces and dropping all spaces and newlines must give back the original
        // characters. Breaks therefore lose only spaces and never drop or duplicate letters,
        // including those of the long word that is cut.
        QCOMPARE(lines.join(QString()).remove(QLatin1Char(' ')), QString(text).remove(' ').remove('\n'));
        // Without wrapping, only the single newline splits the text, giving two lines.
        QCOMPARE(TextLines(font, text, width, false).size(), 2);

        TextItem t;
        // The rectangle is the 30 mm measuring width plus padding on both sides, so the drawn item
        // wraps exactly as TextLines did and its bands equal lines.size().
        t.rectMm = {10, 10, width + 2 * TextPaddingMm, 80};
        t.text = text;
        t.wordWrap = true;
        const QImage image = render(pageWith(t));
        QCOMPARE(inkBands(image), int(lines.size()));
        QVERIFY(ink(image).right() <= 10 + width + 2 * TextPaddingMm + 0.5);
    }

    // A word wider than the column is cut into the longest pieces that fit:
    // each piece fits and would not fit with the next character. 32,000
    // characters in 5 mm once took quadratic time.
    void longWordIsCutWhereTheWidthEnds_data()
    {
        // The mixed word cycles through nine characters of very different widths, so the cut
        // points fall at uneven character counts.
        QTest::addColumn<QString>("word");
        QTest::addColumn<double>("width");
        QString mixed;
        for (int i = 0; i < 3000; ++i)
            mixed += QChar(u"iWmşl.MĂ1"[i % 9]);
        QTest::newRow("mixed widths, 20 mm") << mixed << 20.0;
        QTest::newRow("mixed widths, 1 mm") << mixed << 1.0;
        QTest::newRow("32,000 characters, 5 mm") << QString(32000, QLatin1Char('W')) << 5.0;
        // 0.5 mm is narrower than a single W, so each piece must be one character even though it
        // overflows.
        QTest::newRow("narrower than one character") << QStringLiteral("WWW") << 0.5;
    }
    void longWordIsCutWhereTheWidthEnds()
    {
        QFETCH(QString, word);
        QFETCH(double, width);
        PageFont font;
        // The "Pe " prefix puts the long word after a space. The join below shows that the space
        // is dropped and that no characters are added.
        const QStringList lines = TextLines(font, QStringLiteral("Pe ") + word, width, true);
        QCOMPARE(lines.join(QString()), QStringLiteral("Pe") + word);
        // Starts at 1 because the first line holds the prefix.
        for (int i = 1; i < lines.size(); ++i) {
            QVERIFY(!lines[i].isEmpty());
            // A one-character piece may exceed the width, since it cannot be cut further.
            if (lines[i].size() > 1)
                QVERIFY2(TextWidthMm(font, lines[i]) <= width, qPrintable(lines[i]));
            // Each piece is maximal: adding the first character of the next piece would push it
            // past the width.
            if (i + 1 < lines.size())
                QVERIFY2(TextWidthMm(font, lines[i] + lines[i + 1].front()) > width, qPrintable(lines[i]));
        }
    }

    void frameFillAndColour()
    {
        TextItem t;
        // The item spans 20 to 80 mm across and 20 to 40 mm down, with the frame only on its left
        // and bottom.
        t.rectMm = {20, 20, 60, 20};
        t.text = QStringLiteral("X");
        t.alignment = Qt::AlignCenter;
        t.color = Qt::red;
        t.fill = QColor(0, 200, 0);
        t.frame.sides = FrameLeft | FrameBottom;
        t.frame.widthMm = 0.5;
        t.frame.color = Qt::blue;
        const QImage image = render(pageWith(t));
        // Millimetres become pixel indices by truncation; for example, (79.8, 30) maps to (319,
        // 120), the last pixel column inside the 80 mm edge.
        const auto at = [&](double x, double y) { return image.pixelColor(int(x * kPx), int(y * kPx)); };
        QCOMPARE(at(25, 25), QColor(0, 200, 0));   // fill inside
        QCOMPARE(at(20, 30), QColor(Qt::blue));    // left side
        QCOMPARE(at(50, 40), QColor(Qt::blue));    // bottom side
        QCOMPARE(at(79.8, 30), QColor(0, 200, 0)); // no right side: the fill's edge
        // 19.5 mm is row 78, two pixels above the box, where a top side would show.
        QCOMPARE(at(50, 19.5), QColor(Qt::white)); // no top side
        // Searches the central 10 x 10 mm (pixels 180 to 220) for one strongly red pixel of the
        // glyph. The loose thresholds allow antialiased edges blended with the green fill.
        bool red = false;
        for (int x = 45 * kPx; x < 55 * kPx && !red; ++x)
            for (int y = 25 * kPx; y < 35 * kPx && !red; ++y)
                red = image.pixelColor(x, y).red() > 200 && image.pixelColor(x, y).green() < 80;
        QVERIFY(red);
    }

    void pictureKeepsAspectCentred_data()
    {
        // The 2:1 picture kept in aspect is 40 mm wide by 20 mm tall, centred vertically: top 10 +
        // (40 - 20) / 2 = 20.
        QTest::addColumn<bool>("keepAspect");
        QTest::addColumn<QRectF>("expected");
        // a 2:1 picture in a 40 x 40 box at (10, 10)
        QTest::newRow("kept and centred") << true << QRectF(10, 20, 40, 20);
        QTest::newRow("stretched") << false << QRectF(10, 10, 40, 40);
    }

    void pictureKeepsAspectCentred()
    {
        QFETCH(bool, keepAspect);
        QFETCH(QRectF, expected);
        ImageItem i;
        i.rectMm = {10, 10, 40, 40};
        i.data = glebar::test::SamplePicture(200, 100);
        i.keepAspect = keepAspect;
        // A threshold of 250 counts every pixel except near-white ones, so the box follows the
        // whole drawn picture rather than only its dark parts.
        const QRectF box = ink(render(pageWith(i)), 250);
        QVERIFY2(std::abs(box.left() - expected.left()) < 0.5 && std::abs(box.top() - expected.top()) < 0.5 &&
                     std::abs(box.right() - expected.right()) < 0.5 &&
                     std::abs(box.bottom() - expected.bottom()) < 0.5,
                 qPrintable(QStringLiteral("%1 %2 %3 %4")
                                .arg(box.left())
                                .arg(box.top())
                                .arg(box.right())
                                .arg(box.bottom())));
        // damaged picture data draws nothing and does not fail
        i.data = "not a picture";
        // The same item with unreadable data must leave the page blank, and the call must return
        // normally.
        QVERIFY(ink(render(pageWith(i)), 250).isEmpty());
    }

    // A 100 x 50 mm page is drawn into a 200 x 200 px target at (100, 100), which gives 2 px/mm
    // across and 4 px/mm down. The page is stretched rather than kept in proportion, so the 50 x
    // 25 mm quarter fills pixels 100 to 200 in both directions.
    void pageStretchedOverTarget()
    {
        PreparedPage page;
        page.sizeMm = {100, 50};
        RectItem r;
        r.rectMm = {0, 0, 50, 25}; // the top-left quarter
        // The line colour is an invalid QColor. The checks at 205 just outside the fill expect
        // nothing drawn there.
        r.lineColor = QColor();
        r.fill = Qt::black;
        page.items.push_back(r);
        LineItem l;
        l.fromMm = {0, 50};
        l.toMm = {100, 50};
        page.items.push_back(l);
        QImage image(400, 400, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The painter lives in its own block so that it ends before the pixels are read.
            QPainter p(&image);
            DrawPage(p, page, QRectF(100, 100, 200, 200));
        }
        QCOMPARE(image.pixelColor(105, 105), QColor(Qt::black));
        QCOMPARE(image.pixelColor(195, 195), QColor(Qt::black));
        QCOMPARE(image.pixelColor(205, 150), QColor(Qt::white));
        QCOMPARE(image.pixelColor(150, 205), QColor(Qt::white));
        // The line at y = 50 mm lands at 100 + 50 x 4 = 300, the target's bottom edge. The pen
        // straddles that edge, so row 299 is darkened.
        QVERIFY(qGray(image.pixel(250, 299)) < 200); // the bottom line, half of it over the edge
        QCOMPARE(image.pixelColor(250, 310), QColor(Qt::white));
    }

    void pdfEmbedsFontsAndKeepsTheLetters()
    {
        // Both tools are needed below, so the test is skipped rather than failed when either is
        // missing.
        if (QStandardPaths::findExecutable("pdftotext").isEmpty() ||
            QStandardPaths::findExecutable("pdffonts").isEmpty())
            QSKIP("poppler-utils are not installed");
        QTemporaryDir dir;
        const QString path = dir.filePath("raport.pdf");
        ExportPdf(glebar::test::SamplePages(), path, QStringLiteral("Situaţia terenurilor"));
        glebar::test::KeepForLooking(path);

        // -layout keeps the page's line arrangement, and "-" sends the text to standard output.
        const QString text = glebar::test::ToolOutput("pdftotext", {"-layout", path, "-"});
        QVERIFY2(text.contains(QStringLiteral("ăâîşţ ĂÂÎŞŢ")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("987.654.321,05")));
        QVERIFY(text.contains(QStringLiteral("Pagina 2 din 2")));

        // mid(2) skips the two header lines of the pdffonts table, so only font rows remain.
        const QStringList fonts =
            glebar::test::ToolOutput("pdffonts", {path}).split('\n', Qt::SkipEmptyParts).mid(2);
        QVERIFY(!fonts.isEmpty());
        // In each font row, the "emb" column must read yes, followed by the sub and uni columns
        // and the object and generation numbers.
        for (const QString &font : fonts)
            QVERIFY2(font.contains(QRegularExpression("\\syes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+$")),
                     qPrintable(font));

        const QString info = glebar::test::ToolOutput("pdfinfo", {"-l", "2", path});
        QVERIFY(info.contains(QStringLiteral("Title:           Situaţia terenurilor")));
        QVERIFY(info.contains("Creator:         Glebar"));
        QVERIFY(info.contains("Pages:           2"));
        // 595 x 842 pt is A4 portrait, so the second page is the same sheet turned landscape.
        QVERIFY2(info.contains(QRegularExpression("Page    1 size:\\s+595 x 842 pts")), qPrintable(info));
        QVERIFY(info.contains(QRegularExpression("Page    2 size:\\s+842 x 595 pts")));
    }

    void exportsRaiseOnUnwritablePath()
    {
        QTemporaryDir dir;
        // The "lipsa" subdirectory is never created, so neither file can be opened for writing.
        const QString pdf = dir.filePath("lipsa/raport.pdf");
        QVERIFY(messageOf([&] {
                    ExportPdf(glebar::test::SamplePages(), pdf);
                }).startsWith(QStringLiteral("Fişierul PDF „%1” nu poate fi scris").arg(pdf)));
        // A failed PDF export leaves no partial file behind.
        QVERIFY(!QFile::exists(pdf));
        const QString xlsx = dir.filePath("lipsa/raport.xlsx");
        const QString message = messageOf([&] { ExportXlsx(glebar::test::SamplePages(), xlsx); });
        QVERIFY2(message ==
                     QStringLiteral("Fişierul de calcul tabelar „%1” nu poate fi scris: fişierul nu poate fi "
                                    "creat în acest loc")
                         .arg(xlsx),
                 qPrintable(message));
    }

    // An export told after each page: all pages counted when it runs to the
    // end; stopped, it writes nothing and a file already there stays whole.
    void exportsReportEachPageAndStop_data()
    {
        QTest::addColumn<bool>("pdf");
        QTest::newRow("pdf") << true;
        QTest::newRow("workbook") << false;
    }

    void exportsReportEachPageAndStop()
    {
        QFETCH(bool, pdf);
        QTemporaryDir dir;
        const QString path = dir.filePath(pdf ? "raport.pdf" : "raport.xlsx");
        const PreparedPages pages = glebar::test::SamplePages();
        // One lambda covers both formats, so the same progress checks run against each.
        const auto export_ = [&](const PagesProgress &progress) {
            return pdf ? ExportPdf(pages, path, QString(), progress) : ExportXlsx(pages, path, progress);
        };
        QList<int> told;
        // Each call appends done and total, so told holds two ints per report.
        QVERIFY(export_([&](int done, int total) {
            told << done << total;
            return true;
        }));
        // The workbook export reports twice as many steps as there are pages, and the PDF export
        // reports one step per page.
        const int total = (pdf ? 1 : 2) * pages.Count();
        QCOMPARE(told.size(), 2 * total);
        // The last report must be (total, total).
        QCOMPARE(told.mid(told.size() - 2), (QList<int>{total, total}));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray whole = file.readAll();
        file.close();

        int calls = 0;
        // ++calls < 1 is false on the first call, so the export is asked to stop at once. It must
        // return false, call the callback only once, and leave the earlier file byte for byte.
        QVERIFY(!export_([&](int, int) { return ++calls < 1; }));
        QCOMPARE(calls, 1);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), whole);
    }

    void printedNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");
        // scaled is the value times 10 000, with four decimals kept; for example, "1.234,50" gives
        // 12 345 000 and "0,0001" gives 1.
        QTest::addColumn<qint64>("scaled");
        QTest::addColumn<QString>("format");
        // The format keeps grouping when the text is grouped with points, and it shows as many
        // decimals as the text has. Plain "12" gives "0".
        QTest::newRow("amount") << "1.234,50" << true << qint64(12345000) << "#,##0.00";
        QTest::newRow("large amount") << "987.654.321,05" << true << qint64(9876543210500) << "#,##0.00";
        QTest::newRow("negative") << "-0,50" << true << qint64(-5000) << "#,##0.00";
        QTest::newRow("four decimals") << "0,0001" << true << qint64(1) << "#,##0.0000";
        QTest::newRow("whole") << "12" << true << qint64(120000) << "0";
        QTest::newRow("grouped whole") << "1.234.567.890" << true << qint64(12345678900000) << "#,##0";
        QTest::newRow("fifteen digits")
            << "1.234.567.890.123,45" << true << qint64(12345678901234500) << "#,##0.00";
        // 922 337 203 685 477 x 10 000 still fits in qint64, whose largest value is 9 223 372 036
        // 854 775 807. 999 999 999 999 999 x 10 000 does not, so it is rejected.
        QTest::newRow("largest amount's whole part")
            << "922.337.203.685.477" << true << qint64(9223372036854770000) << "#,##0";
        QTest::newRow("whole part beyond an amount") << "999.999.999.999.999" << false << qint64(0) << "";
        QTest::newRow("more than fifteen digits") << "12.345.678.901.234,56" << false << qint64(0) << "";
        // Thirteen ungrouped digits are rejected, while the short "12" is accepted.
        QTest::newRow("long code") << "1850101123456" << false << qint64(0) << "";
        QTest::newRow("leading zero") << "0012" << false << qint64(0) << "";
        QTest::newRow("five decimals") << "1,23456" << false << qint64(0) << "";
        QTest::newRow("comma without decimals") << "1," << false << qint64(0) << "";
        QTest::newRow("bad grouping") << "12.3456" << false << qint64(0) << "";
        QTest::newRow("short group") << "1.23" << false << qint64(0) << "";
        QTest::newRow("point decimals") << "0.123" << false << qint64(0) << "";
        QTest::newRow("no whole part") << ",5" << false << qint64(0) << "";
        QTest::newRow("minus alone") << "-" << false << qint64(0) << "";
        QTest::newRow("date") << "28/07/04" << false << qint64(0) << "";
        QTest::newRow("text") << "Arabil" << false << qint64(0) << "";
        QTest::newRow("empty") << "" << false << qint64(0) << "";
    }

    void printedNumbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, number);
        QFETCH(qint64, scaled);
        QFETCH(QString, format);
        const auto n = ReadPrintedNumber(text);
        QCOMPARE(n.has_value(), number);
        if (n) {
            QCOMPARE(n->scaled, scaled);
            QCOMPARE(n->Format(), format);
        }
    }

    void workbookCells()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("raport.xlsx");
        ExportXlsx(glebar::test::SamplePages(), path);
        glebar::test::KeepForLooking(path);
        const auto cells = glebar::test::ReadWorkbookCells(path);
        // Returns the first cell reference, in map order, whose text matches, or an empty string
        // if none does.
        const auto find = [&](const QString &text) {
            for (auto it = cells.begin(); it != cells.end(); ++it)
                if (it.value().text == text)
                    return it.key();
            return QString();
        };
        // rowOf strips the letters and columnOf strips the digits, so "B12" gives 12 and "B".
        const auto rowOf = [](const QString &ref) {
            return QString(ref).remove(QRegularExpression("[A-Z]")).toInt();
        };
        const auto columnOf = [](const QString &ref) {
            return QString(ref).remove(QRegularExpression("[0-9]"));
        };

        const QString head = find(QStringLiteral("Denumire"));
        QVERIFY(!head.isEmpty());
        QVERIFY(cells[head].bold);
        const QString arabil = find(QStringLiteral("Arabil"));
        QCOMPARE(columnOf(arabil), columnOf(head));
        QCOMPARE(rowOf(arabil), rowOf(head) + 1);
        QVERIFY(!find(QStringLiteral("Primăria comunei Ţibăneşti\nJudeţul Iaşi")).isEmpty());
        // the second page follows the first
        QVERIFY(rowOf(find(QStringLiteral("Pagină orientată peisaj"))) >
                rowOf(find(QStringLiteral("Pagina 1 din 2"))));

        struct Expected
        {
            const char *text;
            double value;
        };
        for (const Expected &e : {Expected{"1.234,50", 1234.5}, Expected{"987.654.321,05", 987654321.05},
                                  Expected{"-0,50", -0.5}, Expected{"12,50", 12.5}}) {
            // Number cells are found through their text, which is the plain value; 1234.5 becomes
            // "1234.5", not the printed "1.234,50".
            const QString ref = find(QString::number(e.value, 'g', 15));
            QVERIFY2(!ref.isEmpty(), e.text);
            QVERIFY(cells[ref].number);
            QCOMPARE(cells[ref].value, e.value);
            QCOMPARE(cells[ref].format, QStringLiteral("#,##0.00"));
            QCOMPARE(rowOf(ref) > rowOf(head), true);
        }
        // The amount printed beside "Arabil" lands on the same workbook row.
        QCOMPARE(rowOf(find("1234.5")), rowOf(arabil));
        // the total, written in a text with words, stays a text
        QVERIFY(!find(QStringLiteral("Total general: 987.655.555,55")).isEmpty());
    }

    // Two identical pages are placed, so every row and cell of the first page repeats after it.
    void cellsFromPositions()
    {
        PreparedPages pages;
        PreparedPage page;
        const auto add = [&](double x, double y, const QString &s, double height = 5) {
            TextItem t;
            t.rectMm = {x, y, 60, height};
            t.text = s;
            page.items.push_back(t);
        };
        // The first item is 8 mm tall, so the first row of each page takes that height.
        add(10, 10, "a", 8);
        add(10.6, 10.4, "b"); // within the tolerance: the same cell
        // Items start at x = 10, 25, 30, 35 and 40, which gives five columns.
        add(40, 10, "c");
        add(10, 20, "d");
        add(40, 20, "  "); // blank texts take no cell
        add(25, 30, "text that spills over its empty neighbour");
        add(30, 40, "a text wider than its column"); // beside a neighbour: the column widens
        add(35, 40, "x");
        add(10, 50, "1.234.567,89"); // numbers never spill
        pages.pages = {page, page};
        const WorkbookGrid grid = PlaceInCells(pages);
        // Each page has rows at y = 10, 20, 30, 40 and 50, giving heights 8, 5, 5, 5, 5, repeated
        // for the second page.
        QCOMPARE(grid.rowHeightsMm, (std::vector<double>{8, 5, 5, 5, 5, 8, 5, 5, 5, 5}));
        QCOMPARE(grid.columnWidthsMm.size(), size_t(5));
        const double number = TextWidthMm(PageFont(), "1.234.567,89") + 2 * TextPaddingMm;
        const double wide = TextWidthMm(PageFont(), "a text wider than its column") + 2 * TextPaddingMm;
        // Column 0 spans 15 mm, from 10 to 25, but widens to the number's width because numbers
        // never spill into the next column.
        QCOMPARE(grid.columnWidthsMm[0], std::max(15.0, number));
        QCOMPARE(grid.columnWidthsMm[1], 5.0);
        // The long text at 30 has a neighbour at 35, so column 2 widens to fit it instead of
        // keeping its 5 mm span.
        QCOMPARE(grid.columnWidthsMm[2], wide);
        QCOMPARE(grid.columnWidthsMm[3], 5.0);
        // Nothing lies beyond 40, so the last column takes the width of "c" plus padding.
        QCOMPARE(grid.columnWidthsMm[4], TextWidthMm(PageFont(), "c") + 2 * TextPaddingMm);
        // Seven cells per page: "a b", "c", "d", the spilling text, the wide text, "x" and the
        // number. The blank text takes none.
        QCOMPARE(grid.cells.size(), size_t(14));
        QCOMPARE(grid.cells[0].text, QStringLiteral("a b"));
        // The first cell, "a b", is followed by "c" at column 4.
        QCOMPARE(grid.cells[1].column, 4);
        // cells[7] is the first cell of the second page, which starts at row 5 after the first
        // page's five rows.
        QCOMPARE(grid.cells[7].row, 5);
        QCOMPARE(grid.cells[8].text, QStringLiteral("c"));
    }
};

// QTEST_MAIN supplies main and runs every slot. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TstReportRender)
#include "tst_reportrender.moc"
