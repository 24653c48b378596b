/*
 * Builds the report preview dialog and the output paths behind its tool bar. PreviewWindow places
 * a PageView over borrowed prepared pages, and the view's PageChanged and ZoomChanged signals
 * drive updateIndicator, which keeps the page text, zoom label and action enabling in step. Print
 * and both exports go through output, which runs the output check first inside RuleazaCuHandler.
 * Printing turns the print dialog's answer into a PrintChoice, PagesToPrint turns that into
 * indexes, and PrintPages sends them with any copies expanded. Long outputs report to
 * OutputProgress, whose callback throttles event processing and returns false once Stop is
 * pressed.
 */
#include "platform/preview/PreviewWindow.h"

#include "platform/core/Exceptions.h"
#include "platform/preview/PageView.h"
#include "platform/reporting/Render.h"
#include "platform/reporting/Report.h"
#include "platform/ui/ApplicationHandler.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace glebar::reporting {

// The result is always one contiguous run from..to. For example, FromTo 2..9 with 5 pages gives
// from=1 and to=min(8,4)=4, so pages 1 to 4. FromTo 7..9 with 5 pages gives from=6 and to=4, so
// the loop adds nothing.
std::vector<int> PagesToPrint(const PrintChoice &choice, int currentPage, int pageCount)
{
    std::vector<int> pages;
    // Returning here also keeps std::clamp below from getting an upper bound (-1) under its lower
    // bound (0).
    if (pageCount <= 0)
        return pages;
    int from = 0, to = pageCount - 1;
    if (choice.range == PrintChoice::Range::Current) {
        from = to = std::clamp(currentPage, 0, pageCount - 1);
    } else if (choice.range == PrintChoice::Range::FromTo) {
        // A from or to of zero or less keeps the default end.
        if (choice.from > 0)
            from = choice.from - 1;
        if (choice.to > 0)
            to = std::min(choice.to - 1, pageCount - 1);
    }
    for (int page = from; page <= to; ++page)
        pages.push_back(page);
    return pages;
}

bool PrintPages(QPrinter &printer, const PreparedPages &pages, const std::vector<int> &indexes,
                const PagesProgress &progress)
{
    if (indexes.empty())
        return true;
    // With a full page the painter's origin is the paper's corner rather than the printable
    // area's, so a rect at (0,0) covers the sheet.
    printer.setFullPage(true);
    // copies the printer does not make itself are printed here, collated or not
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    std::vector<int> sequence;
    // Only one of the two loops adds to sequence, since both test collateCopies. With indexes
    // {0,1} and 2 copies, collated gives 0,1,0,1 and uncollated gives 0,0,1,1.
    for (int copy = 0; copy < copies && printer.collateCopies(); ++copy)
        sequence.insert(sequence.end(), indexes.begin(), indexes.end());
    for (int index : indexes)
        for (int copy = 0; copy < copies && !printer.collateCopies(); ++copy)
            sequence.push_back(index);
    QPainter painter;
    bool started = false;
    bool stopped = false;
    int sent = 0;
    for (int index : sequence) {
        if (stopped)
            break;
        // Indexes outside the prepared pages are skipped without a page and without a progress
        // report.
        if (index < 0 || index >= pages.Count())
            continue;
        const PreparedPage page = pages.Page(index);
        const bool wide = page.sizeMm.width() > page.sizeMm.height();
        // The orientation is set before begin or newPage, so the sheet that page goes on turns
        // with it.
        printer.setPageOrientation(wide ? QPageLayout::Landscape : QPageLayout::Portrait);
        // The job is opened at the first printable page. A sequence with no valid index never
        // begins the painter and returns true.
        if (!started) {
            if (!printer.isValid() || !painter.begin(&printer))
                throw Exception(
                    QStringLiteral("Tipărirea nu poate începe: imprimanta „%1” nu este disponibilă.")
                        .arg(printer.printerName()));
            started = true;
        } else if (!printer.newPage()) {
            throw Exception(
                QStringLiteral("Tipărirea s-a întrerupt: imprimanta nu a primit pagina %1.").arg(index + 1));
        }
        // the page fills the paper, its proportions kept when the paper's differ
        const QSizeF paper = printer.pageLayout().fullRectPixels(printer.resolution()).size();
        // The page keeps its proportions. For example, 210x297 mm onto 1000x1000 pixels scales by
        // 1000/297 and draws 707x1000 from the top-left corner.
        const QSizeF drawn = page.sizeMm.scaled(paper, Qt::KeepAspectRatio);
        DrawPage(painter, page, QRectF(QPointF(0, 0), drawn));
        // Once the callback refuses, the loop breaks before the next page. painter.end still runs,
        // so the pages already sent form the job and false is returned.
        if (progress && !progress(++sent, int(sequence.size())))
            stopped = true;
    }
    if (started && !painter.end())
        throw Exception(QStringLiteral("Tipărirea nu a putut fi încheiată."));
    return !stopped;
}

QString PageIndicatorText(int page, int count)
{
    if (count <= 0)
        return QStringLiteral("Nicio pagină");
    return QStringLiteral("Pagina %1 din %2").arg(page + 1).arg(count);
}

// A 0..0 range shows a busy bar until the first report sets the maximum. Without auto reset and
// auto close, reaching the maximum neither hides the dialog nor clears wasCanceled. The dialog
// stays until this object is destroyed.
OutputProgress::OutputProgress(QWidget *parent, const QString &what)
    : dialog_(std::make_unique<QProgressDialog>(what, QStringLiteral("Stop"), 0, 0, parent)), what_(what)
{
    dialog_->setWindowTitle(QStringLiteral("Vă rog așteptați"));
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setMinimumDuration(500);
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    clock_.start();
}

OutputProgress::~OutputProgress() = default;

PagesProgress OutputProgress::Progress()
{
    // The callback captures this, so it must not be called after the OutputProgress is gone.
    return [this](int done, int total) {
        const qint64 now = clock_.elapsed();
        // Calls within 50 ms of the last update only report the cancel state, except the last
        // page, which always updates. lastEvents_ starts at -1000, so the first call always
        // updates. For example, calls at 10, 30 and 70 ms update, skip and update.
        if (now - lastEvents_ < 50 && done < total)
            return !dialog_->wasCanceled();
        lastEvents_ = now;
        if (dialog_->maximum() != total)
            dialog_->setMaximum(total);
        dialog_->setLabelText(QStringLiteral("%1\nPagina %2 din %3").arg(what_).arg(done).arg(total));
        dialog_->setValue(done);
        // Letting events through is what delivers the Stop click and repaints the windows during
        // the output.
        QCoreApplication::processEvents();
        return !dialog_->wasCanceled();
    };
}

namespace {

// A function-local static gives one handler for the whole program, created on first use.
// ShowPreview consults it before opening any window.
std::function<void(const PreparedPages &, const QString &)> &previewHandler()
{
    static std::function<void(const PreparedPages &, const QString &)> handler;
    return handler;
}

QString &lastFolder()
{
    // The folder lives for the process only, starting at the home folder, and is changed only by
    // ChooseOutputFile.
    static QString folder = QDir::homePath();
    return folder;
}

// The title as a file name: characters no file system takes become "_".
QString fileNameOf(const QString &title)
{
    // The name is trimmed first, and control characters are replaced as well. For example, "
    // Vânzări 3/4 " becomes "Vânzări 3_4", and a blank title becomes "Raport".
    QString name = title.trimmed();
    for (QChar &c : name)
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 32)
            c = QLatin1Char('_');
    return name.isEmpty() ? QStringLiteral("Raport") : name;
}

} // namespace

QString ChooseOutputFile(QWidget *parent, const FileChooser &chooser, const QString &title,
                         const QString &caption, const QString &suffix, const QString &filter)
{
    const QString suggested = QDir(lastFolder()).filePath(fileNameOf(title) + suffix);
    QString path = chooser ? chooser(caption, suggested, filter)
                           : QFileDialog::getSaveFileName(parent, caption, suggested, filter);
    if (path.isEmpty())
        return path;
    // The check ignores case, so "x.PDF" is kept while "x" becomes "x.pdf".
    if (!path.endsWith(suffix, Qt::CaseInsensitive))
        path += suffix;
    // Only a chosen file moves the remembered folder; giving up leaves it.
    lastFolder() = QFileInfo(path).absolutePath();
    return path;
}

void ExportPdfAsked(QWidget *parent, const PreparedPages &pages, const QString &title,
                    const FileChooser &chooser)
{
    const QString path = ChooseOutputFile(parent, chooser, title, QStringLiteral("Export PDF"),
                                          QStringLiteral(".pdf"), QStringLiteral("Documente PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    // The wait form lives until the export returns or raises, and its destructor removes the
    // dialog.
    OutputProgress progress(parent, QStringLiteral("Se scrie documentul PDF."));
    ExportPdf(pages, path, title, progress.Progress());
}

void ExportWorkbookAsked(QWidget *parent, const PreparedPages &pages, const QString &title,
                         const FileChooser &chooser)
{
    const QString path = ChooseOutputFile(parent, chooser, title, QStringLiteral("Export foaie de calcul"),
                                          QStringLiteral(".xlsx"), QStringLiteral("Foi de calcul (*.xlsx)"));
    if (path.isEmpty())
        return;
    OutputProgress progress(parent, QStringLiteral("Se scrie foaia de calcul."));
    ExportXlsx(pages, path, progress.Progress());
}

void SetPreviewHandler(std::function<void(const PreparedPages &, const QString &)> handler)
{
    previewHandler() = std::move(handler);
}

void ShowPreview(const PreparedPages &pages, const QString &title, const OutputCheck &check)
{
    // A set handler replaces the window entirely, and the output check is not passed to it.
    if (previewHandler()) {
        previewHandler()(pages, title);
        return;
    }
    PreviewWindow window(pages, title, FereastraPentruMesaj());
    window.SetOutputCheck(check);
    // the whole work area also where no window manager maximises it
    const QWidget *parinte = window.parentWidget();
    // Without a parent the primary screen is used; the geometry is set before the maximised state
    // is requested.
    if (const QScreen *ecran = parinte ? parinte->screen() : QGuiApplication::primaryScreen())
        window.setGeometry(ecran->availableGeometry());
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
    // exec blocks until the window closes. The window is local, so the pages only need to outlive
    // this call.
    window.exec();
}

PreviewWindow::PreviewWindow(const PreparedPages &pages, const QString &title, QWidget *parent)
    : QDialog(parent), pages_(pages), title_(title), view_(new PageView(this)), indicator_(new QLabel(this)),
      zoomLabel_(new QLabel(this))
{
    setWindowTitle(title);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setModal(true);
    resize(1024, 700);

    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->setIconSize(QSize(16, 16));
    // SP_CustomBase stands for no icon. Navigation buttons pass empty text, so they show only
    // their icon. The tooltip names the first shortcut. connect uses this as context, so a slot
    // may be a member pointer or a lambda and is dropped with the dialog.
    const auto add = [&](const QString &text, const QString &tip, QStyle::StandardPixmap icon,
                         QList<QKeySequence> keys, auto slot) {
        QAction *a = bar->addAction(text);
        if (icon != QStyle::SP_CustomBase)
            a->setIcon(style()->standardIcon(icon));
        a->setShortcuts(keys);
        a->setToolTip(keys.isEmpty() ? tip : QStringLiteral("%1 (%2)").arg(tip, keys.first().toString()));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    const auto none = QStyle::SP_CustomBase;
    // Actions in needPages_ are disabled by updateIndicator while there are no pages.
    needPages_.push_back(add(QStringLiteral("Tipăreşte"), QStringLiteral("Tipăreşte raportul"), none,
                             {QKeySequence::Print}, &PreviewWindow::Print));
    needPages_.push_back(add(QStringLiteral("Export PDF"),
                             QStringLiteral("Salvează raportul ca document PDF"), none, {},
                             &PreviewWindow::ExportToPdf));
    needPages_.push_back(add(QStringLiteral("Export foaie de calcul"),
                             QStringLiteral("Salvează raportul ca foaie de calcul (.xlsx)"), none, {},
                             &PreviewWindow::ExportToWorkbook));
    bar->addSeparator();
    // The navigation actions are kept in fields so updateIndicator can enable them by position.
    first_ = add(QString(), QStringLiteral("Prima pagină"), QStyle::SP_MediaSkipBackward,
                 {QKeySequence(Qt::Key_Home), QKeySequence(Qt::CTRL | Qt::Key_Home)},
                 [this] { view_->FirstPage(); });
    previous_ = add(QString(), QStringLiteral("Pagina anterioară"), QStyle::SP_ArrowLeft,
                    {QKeySequence(Qt::Key_PageUp)}, [this] { view_->PreviousPage(); });
    bar->addWidget(indicator_);
    indicator_->setContentsMargins(8, 0, 8, 0);
    next_ = add(QString(), QStringLiteral("Pagina următoare"), QStyle::SP_ArrowRight,
                {QKeySequence(Qt::Key_PageDown)}, [this] { view_->NextPage(); });
    last_ =
        add(QString(), QStringLiteral("Ultima pagină"), QStyle::SP_MediaSkipForward,
            {QKeySequence(Qt::Key_End), QKeySequence(Qt::CTRL | Qt::Key_End)}, [this] { view_->LastPage(); });
    bar->addSeparator();
    add(QStringLiteral("Micşorează"), QStringLiteral("Micşorează pagina"), none,
        {QKeySequence(Qt::Key_Minus), QKeySequence::ZoomOut}, [this] { view_->ZoomOut(); });
    bar->addWidget(zoomLabel_);
    zoomLabel_->setContentsMargins(6, 0, 6, 0);
    // "400%" is the widest text at the MaxZoom of 400, so the tool bar does not shift as the zoom
    // changes.
    zoomLabel_->setMinimumWidth(zoomLabel_->fontMetrics().horizontalAdvance(QStringLiteral("400%")) + 12);
    zoomLabel_->setAlignment(Qt::AlignCenter);
    add(QStringLiteral("Măreşte"), QStringLiteral("Măreşte pagina"), none,
        {QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal), QKeySequence::ZoomIn},
        [this] { view_->ZoomIn(); });
    add(QStringLiteral("Pagina întreagă"), QStringLiteral("Arată pagina întreagă"), none, {},
        [this] { view_->FitPage(); });
    add(QStringLiteral("Lăţimea paginii"), QStringLiteral("Potriveşte pagina la lăţimea ferestrei"), none, {},
        [this] { view_->FitWidth(); });
    bar->addSeparator();
    // The action has no shortcut; QDialog handles Esc itself through reject, so only the tooltip
    // names Esc.
    QAction *close = add(QStringLiteral("Închide"), QStringLiteral("Închide previzualizarea"),
                         QStyle::SP_DialogCloseButton, {}, &QDialog::reject);
    close->setToolTip(QStringLiteral("Închide previzualizarea (Esc)"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(view_, 1);

    // Both signals are connected before SetPages so that its changes are caught. The call at the
    // end still sets the labels if SetPages emits nothing.
    connect(view_, &PageView::PageChanged, this, &PreviewWindow::updateIndicator);
    connect(view_, &PageView::ZoomChanged, this, &PreviewWindow::updateIndicator);
    view_->SetPages(&pages_);
    view_->setFocus();
    updateIndicator();
}

QString PreviewWindow::IndicatorText() const
{
    return indicator_->text();
}

void PreviewWindow::updateIndicator()
{
    const int page = view_->CurrentPage();
    const int count = view_->PageCount();
    indicator_->setText(PageIndicatorText(page, count));
    zoomLabel_->setText(QStringLiteral("%1%").arg(view_->Zoom()));
    // For example, page 0 of 3 disables first and previous but enables next and last. With no
    // pages (page -1, count 0), every page-dependent action is disabled.
    for (QAction *a : needPages_)
        a->setEnabled(count > 0);
    first_->setEnabled(page > 0);
    previous_->setEnabled(page > 0);
    next_->setEnabled(page + 1 < count);
    last_->setEnabled(page + 1 < count);
}

void PreviewWindow::output(const std::function<void()> &send)
{
    // send runs only after check_ returns. A check that raises stops the output before any dialog
    // opens.
    RuleazaCuHandler([&] {
        if (check_)
            check_();
        send();
    });
}

void PreviewWindow::Print()
{
    if (pages_.Count() == 0)
        return;
    output([this] {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(title_);
        // setFromTo and setMinMax keep the dialog's page range within 1..Count.
        printer.setFromTo(1, pages_.Count());
        QPrintDialog dialog(&printer, this);
        dialog.setWindowTitle(QStringLiteral("Tipărire"));
        dialog.setMinMax(1, pages_.Count());
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, true);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        if (dialog.exec() != QDialog::Accepted)
            return;
        PrintChoice choice;
        // PageRange maps to FromTo with the dialog's 1-based bounds, and CurrentPage maps to
        // Current. Anything else stays All, since selection printing is switched off.
        if (printer.printRange() == QPrinter::PageRange)
            choice = {PrintChoice::Range::FromTo, printer.fromPage(), printer.toPage()};
        else if (printer.printRange() == QPrinter::CurrentPage)
            choice.range = PrintChoice::Range::Current;
        OutputProgress progress(this, QStringLiteral("Se tipărește raportul."));
        // A raised exception reaches output's handler. Stopping returns false, which ends the
        // print quietly.
        PrintPages(printer, pages_, PagesToPrint(choice, view_->CurrentPage(), pages_.Count()),
                   progress.Progress());
    });
}

void PreviewWindow::ExportToPdf()
{
    // With no chooser set, ExportPdfAsked falls back to the save-file dialog.
    output([this] { ExportPdfAsked(this, pages_, title_, chooseFile_); });
}

void PreviewWindow::ExportToWorkbook()
{
    output([this] { ExportWorkbookAsked(this, pages_, title_, chooseFile_); });
}

} // namespace glebar::reporting
