/*
 * Tests the print preview window and the free functions around it. PagesToPrint turns a print
 * choice into page indices, PrintPages paints prepared pages onto a QPrinter, and ShowPreview
 * hands pages to a replaceable handler. The window tests drive PreviewWindow by keys and calls and
 * inject a file chooser and an output check through setters. They capture error messages by
 * swapping the receiver with SetReceptorErori and put the previous receiver back at the end.
 * Printing is checked by writing a PDF and reading it back with poppler's pdfinfo and pdftotext.
 */
#include "platform/core/Exceptions.h"
#include "platform/preview/PageView.h"
#include "platform/preview/PreviewWindow.h"
#include "platform/reporting/Report.h"
#include "platform/ui/ApplicationHandler.h"
#include "tests/support/SamplePages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

using namespace glebar::reporting;
using Range = PrintChoice::Range;

class TstPreviewWindow : public QObject
{
    Q_OBJECT

private slots:
    void pagesToPrint_data()
    {
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("expected");
        // Columns are range, from, to, page count and the expected zero-based indices; from and to
        // are one-based, so pages 2 to 3 give {1, 2}.
        QTest::newRow("all") << int(Range::All) << 0 << 0 << 3 << QList<int>{0, 1, 2};
        QTest::newRow("range") << int(Range::FromTo) << 2 << 3 << 5 << QList<int>{1, 2};
        QTest::newRow("range past the end") << int(Range::FromTo) << 2 << 9 << 3 << QList<int>{1, 2};
        // A range running past the count is clipped, and one that starts beyond it gives nothing.
        QTest::newRow("range beyond the pages") << int(Range::FromTo) << 4 << 6 << 3 << QList<int>{};
        // A from and to of 0 form an open range covering every page.
        QTest::newRow("open range") << int(Range::FromTo) << 0 << 0 << 2 << QList<int>{0, 1};
        QTest::newRow("current") << int(Range::Current) << 0 << 0 << 3 << QList<int>{1};
        QTest::newRow("no pages") << int(Range::All) << 0 << 0 << 0 << QList<int>{};
    }

    void pagesToPrint()
    {
        QFETCH(int, range);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, count);
        QFETCH(QList<int>, expected);
        // The second argument is the current page index, which the Current row returns on its own.
        const std::vector<int> pages = PagesToPrint({Range(range), from, to}, 1, count);
        QCOMPARE(QList<int>(pages.begin(), pages.end()), expected);
    }

    void windowKeysAndIndicator()
    {
        const PreparedPages pages = glebar::test::SamplePages();
        // The title becomes the window title, and the indicator counts pages from 1.
        PreviewWindow window(pages, QStringLiteral("Situaţia terenurilor"));
        window.resize(1366, 740);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Situaţia terenurilor"));
        QCOMPARE(window.IndicatorText(), QStringLiteral("Pagina 1 din 2"));
        // Keys go to the page view, where PageDown and PageUp move one page and Home and End jump
        // to either end.
        QWidget *focus = window.View();
        QTest::keyClick(focus, Qt::Key_PageDown);
        QCOMPARE(window.IndicatorText(), QStringLiteral("Pagina 2 din 2"));
        QTest::keyClick(focus, Qt::Key_Home);
        QCOMPARE(window.IndicatorText(), QStringLiteral("Pagina 1 din 2"));
        QTest::keyClick(focus, Qt::Key_End);
        QCOMPARE(window.View()->CurrentPage(), 1);
        QTest::keyClick(focus, Qt::Key_PageUp);
        QCOMPARE(window.View()->CurrentPage(), 0);
        window.View()->SetZoom(100);
        // Plus and Minus step the zoom by 25 from 100.
        QTest::keyClick(focus, Qt::Key_Plus);
        QCOMPARE(window.View()->Zoom(), 125);
        QTest::keyClick(focus, Qt::Key_Minus);
        QTest::keyClick(focus, Qt::Key_Minus);
        QCOMPARE(window.View()->Zoom(), 75);

        // the tool bar fits a laptop's screen
        const auto *bar = window.findChild<QToolBar *>();
        QVERIFY(bar->sizeHint().width() <= 1366);
        // A screenshot is saved for each fit mode; posted events are flushed first so the relayout
        // after the fit shows in the grab.
        for (const char *fit : {"latime", "pagina"}) {
            if (fit == QLatin1String("latime"))
                window.View()->FitWidth();
            else
                window.View()->FitPage();
            QCoreApplication::sendPostedEvents();
            const QString shot =
                QDir(QDir::tempPath()).filePath(QStringLiteral("glebar-previzualizare-%1.png").arg(fit));
            window.grab().save(shot);
            glebar::test::KeepForLooking(shot);
        }

        // Escape closes the window as a rejected dialog.
        QTest::keyClick(focus, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
        QCOMPARE(window.result(), int(QDialog::Rejected));
    }

    void exportsThroughTheChosenFile()
    {
        const PreparedPages pages = glebar::test::SamplePages();
        PreviewWindow window(pages, QStringLiteral("Raport: test/1"));
        QTemporaryDir dir;
        QString asked;
        QString answer = dir.filePath("raport"); // the suffix is added
        // The chooser's second argument is the suggested file name; whatever it returns becomes
        // the target, and an empty string means the user gave up.
        window.SetFileChooser([&](const QString &, const QString &suggested, const QString &) {
            asked = suggested;
            return answer;
        });
        QStringList errors;
        // SetReceptorErori returns the receiver it replaced, which is restored at the end so later
        // tests see it again.
        const auto previous = glebar::SetReceptorErori([&](const QString &m) { errors << m; });
        window.ExportToPdf();
        // The suggested name comes from the title with ':' and '/' replaced by '_', plus the .pdf
        // suffix.
        QVERIFY(asked.endsWith(QStringLiteral("Raport_ test_1.pdf")));
        QVERIFY(QFile::exists(dir.filePath("raport.pdf")));
        window.ExportToWorkbook();
        QVERIFY(QFile::exists(dir.filePath("raport.xlsx")));
        QVERIFY(errors.isEmpty());

        // a failed export is shown, not raised
        answer = dir.filePath("lipsa/raport.pdf");
        window.ExportToPdf();
        QCOMPARE(errors.size(), 1);
        QVERIFY(errors[0].startsWith(QStringLiteral("Fişierul PDF")));
        // giving up writes nothing
        answer.clear();
        window.ExportToWorkbook();
        QCOMPARE(errors.size(), 1);
        glebar::SetReceptorErori(previous);
    }

    // The check refuses: its message is shown, no file is asked for and no
    // print dialog opens; once it passes the export goes on.
    void outputCheckedFirst()
    {
        const PreparedPages pages = glebar::test::SamplePages();
        PreviewWindow window(pages, QStringLiteral("Adeverinta"));
        QTemporaryDir dir;
        int asked = 0;
        window.SetFileChooser([&](const QString &, const QString &, const QString &) {
            ++asked;
            return dir.filePath(QStringLiteral("adeverinta"));
        });
        bool refuses = true;
        // The check runs before any file is asked for or any dialog opens; the Exception it throws
        // is caught, and its text goes to the receiver.
        window.SetOutputCheck([&] {
            if (refuses)
                throw glebar::Exception(QStringLiteral("Documentul nu mai exista in registru."));
        });
        QStringList errors;
        const auto previous = glebar::SetReceptorErori([&](const QString &m) { errors << m; });
        window.ExportToPdf();
        window.ExportToWorkbook();
        window.Print();
        // There is one message per refused action, and nothing was written.
        QCOMPARE(errors, QStringList(3, QStringLiteral("Documentul nu mai exista in registru.")));
        QCOMPARE(asked, 0);
        QVERIFY(QDir(dir.path()).isEmpty());
        refuses = false;
        window.ExportToPdf();
        QCOMPARE(asked, 1);
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("adeverinta.pdf"))));
        QCOMPARE(errors.size(), 3);
        glebar::SetReceptorErori(previous);
    }

    void printsTheChosenPages()
    {
        // The test is skipped where pdfinfo is missing, since the PDF can only be checked through
        // the poppler tools.
        if (QStandardPaths::findExecutable("pdfinfo").isEmpty())
            QSKIP("poppler-utils are not installed");
        QTemporaryDir dir;
        const QString path = dir.filePath("tiparit.pdf");
        {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            // Pages print in the order given, so {1, 0} puts the landscape second page first: 842
            // x 595 points, then 595 x 842.
            PrintPages(printer, glebar::test::SamplePages(), {1, 0});
        }
        const QString info = glebar::test::ToolOutput("pdfinfo", {"-l", "2", path});
        QVERIFY(info.contains(QRegularExpression("Pages:\\s+2")));
        QVERIFY2(info.contains(QRegularExpression("Page    1 size:\\s+842 x 595")), qPrintable(info));
        QVERIFY(info.contains(QRegularExpression("Page    2 size:\\s+595 x 842")));
        const QString text = glebar::test::ToolOutput("pdftotext", {path, "-"});
        // The landscape page's text must come before the text of the first sample page.
        QVERIFY(text.indexOf(QStringLiteral("Pagină orientată peisaj")) <
                text.indexOf(QStringLiteral("ăâîşţ")));

        // copies a PDF printer does not make: collated, or each page twice
        for (const bool collate : {true, false}) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            // A PDF printer cannot make copies, so PrintPages must repeat the pages itself: four
            // pages for two copies of two.
            printer.setCopyCount(2);
            printer.setCollateCopies(collate);
            QVERIFY(!printer.supportsMultipleCopies());
            PrintPages(printer, glebar::test::SamplePages(), {0, 1});
            const QStringList parts = glebar::test::ToolOutput("pdftotext", {path, "-"})
                                          .split(QRegularExpression("Pagina \\d din 2"));
            // Splitting on the page footer text gives the text before each of the four footers
            // plus whatever follows the last.
            QCOMPARE(parts.size(), 5);
            // the second page printed is the first again when not collated
            QCOMPARE(parts[1].contains(QStringLiteral("ăâîşţ")), !collate);
        }
    }

    void showPreviewGoesToTheHandler()
    {
        const PreparedPages pages = glebar::test::SamplePages();
        QString title;
        int count = -1;
        // A handler set here receives the pages and the title, and no window is shown.
        SetPreviewHandler([&](const PreparedPages &p, const QString &t) {
            title = t;
            count = p.Count();
        });
        ShowPreview(pages, QStringLiteral("Titlu"));
        QCOMPARE(title, QStringLiteral("Titlu"));
        QCOMPARE(count, 2);

        // without a handler the window opens, modal and maximised
        SetPreviewHandler({});
        bool seen = false;
        // ShowPreview blocks in the modal window's event loop, so the check is queued to run
        // inside that loop and must reject the window to let ShowPreview return.
        QTimer::singleShot(0, [&] {
            auto *w = qobject_cast<PreviewWindow *>(QApplication::activeModalWidget());
            seen = w && w->isMaximized() && w->windowTitle() == QStringLiteral("Fereastră");
            if (w)
                w->reject();
        });
        ShowPreview(pages, QStringLiteral("Fereastră"));
        QVERIFY(seen);
    }
};

QTEST_MAIN(TstPreviewWindow)
#include "tst_previewwindow.moc"
