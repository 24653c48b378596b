#pragma once
// The report preview of our report layer: the prepared pages in a page view,
// with printing, the PDF and workbook exports, page moves and zoom on a tool
// bar. ShowPreview (Report.h) opens it modally, maximised.
#include "platform/reporting/Pages.h"
#include "platform/reporting/Report.h"

#include <QDialog>
#include <QElapsedTimer>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QProgressDialog;
class QLabel;
class QPrinter;

namespace glebar::reporting {

class PageView;

// Which pages a print run covers.
struct PrintChoice
{
    enum class Range { All, FromTo, Current };
    Range range = Range::All;
    int from = 0; // 1-based, FromTo only; 0: from the first
    int to = 0;   // 1-based, FromTo only; 0: to the last
};
// The 0-based pages to print, in order: a range is clamped to the pages there
// are, a range beyond them prints nothing.
std::vector<int> PagesToPrint(const PrintChoice &choice, int currentPage, int pageCount);

// Prints the chosen pages, each drawn over the whole paper of its orientation;
// the copies the printer does not make itself are printed here.
// Raises an Exception with a Romanian message when printing cannot start.
// progress is told after each page sent; when it stops, the pages sent so far
// end the print job and false is returned.
bool PrintPages(QPrinter &printer, const PreparedPages &pages, const std::vector<int> &indexes,
                const PagesProgress &progress = {});

// "Pagina N din M" (N 1-based); "Nicio pagină" with no pages.
QString PageIndicatorText(int page, int count);

// The file name an output asks for: the dialog's caption, the suggested path
// and the filter; an empty text when the clerk gives up. Tests replace it; by
// default a save-file dialog.
using FileChooser =
    std::function<QString(const QString &caption, const QString &suggested, const QString &filter)>;

// Asks for the file an output of the pages goes to (through chooser when set),
// suggesting the title as its name in the folder used last; the suffix is
// added when missing. Empty when the clerk gives up.
QString ChooseOutputFile(QWidget *parent, const FileChooser &chooser, const QString &title,
                         const QString &caption, const QString &suffix, const QString &filter);

// The exports every preview offers: the file asked for, then written under
// the wait form of OutputProgress. Errors raise.
void ExportPdfAsked(QWidget *parent, const PreparedPages &pages, const QString &title,
                    const FileChooser &chooser);
void ExportWorkbookAsked(QWidget *parent, const PreparedPages &pages, const QString &title,
                         const FileChooser &chooser);

// The wait form of a long output of pages: shown once the output takes more
// than half a second, with the pages done and "Stop"; while it runs the
// windows keep repainting (events are let through at most twenty times a
// second). Progress() is what the output reports to.
class OutputProgress
{
public:
    OutputProgress(QWidget *parent, const QString &what);
    ~OutputProgress();
    OutputProgress(const OutputProgress &) = delete;
    OutputProgress &operator=(const OutputProgress &) = delete;
    PagesProgress Progress();
    QProgressDialog &Dialog() { return *dialog_; }

private:
    std::unique_ptr<QProgressDialog> dialog_;
    QString what_;
    qint64 lastEvents_ = -1000;
    QElapsedTimer clock_;
};

class PreviewWindow : public QDialog
{
    Q_OBJECT

public:
    // The pages are not copied: they must outlive the window.
    PreviewWindow(const PreparedPages &pages, const QString &title, QWidget *parent = nullptr);

    PageView *View() const { return view_; }
    QString IndicatorText() const;

    using FileChooser = reporting::FileChooser;
    void SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }
    // Runs before the print dialog and before an export asks for its file;
    // its refusal is shown and nothing goes out.
    void SetOutputCheck(OutputCheck check) { check_ = std::move(check); }

public slots:
    void Print();
    void ExportToPdf();
    void ExportToWorkbook();

private:
    void updateIndicator();
    // The print or an export: after the output check, its refusal shown.
    void output(const std::function<void()> &send);
    const PreparedPages &pages_;
    QString title_;
    PageView *view_;
    QLabel *indicator_;
    QLabel *zoomLabel_;
    std::vector<QAction *> needPages_;
    QAction *first_ = nullptr;
    QAction *previous_ = nullptr;
    QAction *next_ = nullptr;
    QAction *last_ = nullptr;
    FileChooser chooseFile_;
    OutputCheck check_;
};

} // namespace glebar::reporting
