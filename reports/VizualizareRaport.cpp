/*
 * Shows a prepared-pages file in a modal, maximised preview and runs its commands. The constructor
 * builds a toolbar of picture buttons with matching shortcuts, an empty area for the page view,
 * and a bottom line holding the page label and "Închide". AfiseazaFisier loads the file, puts a
 * PageView into that area and runs the window modally, then frees the view and the pages when it
 * returns. The view's page and zoom signals call ActualizeazaStarea, which enables each toolbar
 * button from the page count and the current page. Printing goes through the print dialog and
 * TiparestePagini; the exports are handed to the reporting library.
 */
#include "reports/VizualizareRaport.h"

#include "platform/preview/PreviewWindow.h"

#include "foundation/controls/CentrareForme.h"
#include "foundation/controls/NicePopUpMain.h"
#include "foundation/text/WinUtil.h"
#include "platform/core/Exceptions.h"
#include "platform/core/LaIesire.h"
#include "platform/preview/PageView.h"
#include "platform/reporting/Pages.h"
#include "platform/reporting/Render.h"
#include "platform/ui/ApplicationHandler.h"
#include "register/Intrebari.h"
#include "reports/ImprimareRaport.h"
#include "reports/RapoarteComune.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

namespace glebar {

// Cleared by the destructor only while it still points at that window.
TVizualizareRaport *VizualizareRaport = nullptr;

void TiparestePagini(QPrinter &imprimanta, const reporting::PreparedPages &pagini,
                     const std::vector<int> &alese, bool a3, const reporting::PagesProgress &progres)
{
    // With no page chosen the painter is never begun, so no job reaches the printer.
    if (alese.empty())
        return;
    imprimanta.setDocName(QStringLiteral("Raport Orvel"));
    imprimanta.setPageSize(QPageSize(a3 ? QPageSize::A3 : QPageSize::A4));
    // The orientation comes from the first prepared page only, and every page prints in it; with
    // no pages at all the job stays portrait.
    const bool peLat = pagini.Count() > 0 && pagini.Page(0).landscape;
    imprimanta.setPageOrientation(peLat ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPainter pictor;
    // begin fails for a printer that cannot start, and the exception names that printer.
    if (!pictor.begin(&imprimanta))
        throw Exception(QStringLiteral("Imprimanta %1 nu poate începe tipărirea raportului.")
                            .arg(imprimanta.printerName()));
    try {
        const QRectF tinta(0, 0, imprimanta.width() - 1, imprimanta.height() - 1);
        bool prima = true;
        int trimise = 0;
        // Indexes outside the prepared pages are skipped and use no sheet. prima turns false only
        // after a page is drawn, so newPage comes only between two drawn pages. Example: alese {0,
        // 7, 1} over 3 pages draws page 0, skips 7, then starts a new sheet and draws page 1.
        for (const int i : alese) {
            if (i < 0 || i >= pagini.Count())
                continue;
            if (!prima)
                imprimanta.newPage();
            prima = false;
            reporting::DrawPage(pictor, pagini.Page(i), tinta);
            // trimise counts drawn pages against the whole list size, so skipped indexes keep it
            // below the total. A false answer ends the loop, and the pages drawn so far still go
            // out when the painter ends.
            if (progres && !progres(++trimise, int(alese.size())))
                break;
        }
    } catch (...) {
        pictor.end();
        throw;
    }
    pictor.end();
}

namespace {

// The pictures of the toolbar: Salveaza serves both exports, and Mareste and Micsoreaza share one
// magnifier.
enum class TGlifa {
    Tipareste,
    Salveaza,
    Prima,
    Inapoi,
    Inainte,
    Ultima,
    Pagina,
    Latime,
    Mareste,
    Micsoreaza
};

// The small pictures of the buttons, drawn in the button text's colour.
QPixmap Glifa(TGlifa glifa)
{
    // 18 by 18 and transparent; the constructor reserves 18 of each button's width for it.
    constexpr int L = 18;
    QPixmap imagine(L, L);
    imagine.fill(Qt::transparent);
    QPainter p(&imagine);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor cerneala(40, 40, 70);
    p.setPen(QPen(cerneala, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(cerneala);
    // A filled triangle 6 wide, its tip at height 9 and its base running from 3.5 to 14.5.
    // spreDreapta puts the tip at x + 6, otherwise at x. Example: triunghi(6, true) has its base
    // at x 6 and its tip at 12.
    const auto triunghi = [&p](double x, bool spreDreapta) {
        const double v = spreDreapta ? x + 6 : x, b = spreDreapta ? x : x + 6;
        p.drawPolygon(QPolygonF{QPointF(v, 9), QPointF(b, 3.5), QPointF(b, 14.5)});
    };
    switch (glifa) {
    case TGlifa::Tipareste:
        // The paper in white above, the filled body, then the paper coming out in white below.
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5, 2, 8, 5));
        p.setBrush(cerneala);
        p.drawRoundedRect(QRectF(2, 7, 14, 6), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5, 11, 8, 5));
        break;
    case TGlifa::Salveaza:
        // an arrow down into a tray
        p.drawLine(QPointF(9, 2), QPointF(9, 10));
        p.drawPolygon(QPolygonF{QPointF(9, 12), QPointF(5.5, 8), QPointF(12.5, 8)});
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(
            QPolygonF{QPointF(2.5, 11), QPointF(2.5, 15.5), QPointF(15.5, 15.5), QPointF(15.5, 11)});
        break;
    // A bar at x 4, then a left-pointing triangle from 7 to 13; Ultima mirrors this with a
    // triangle from 5 to 11 and a bar at 14.
    case TGlifa::Prima:
        p.drawLine(QPointF(4, 3.5), QPointF(4, 14.5));
        triunghi(7, false);
        break;
    case TGlifa::Inapoi:
        triunghi(6, false);
        break;
    case TGlifa::Inainte:
        triunghi(6, true);
        break;
    case TGlifa::Ultima:
        triunghi(5, true);
        p.drawLine(QPointF(14, 3.5), QPointF(14, 14.5));
        break;
    case TGlifa::Pagina:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 1.5, 9, 15));
        p.drawLine(QPointF(7, 6), QPointF(11, 6));
        p.drawLine(QPointF(7, 9), QPointF(11, 9));
        p.drawLine(QPointF(7, 12), QPointF(11, 12));
        break;
    case TGlifa::Latime:
        p.drawLine(QPointF(2, 9), QPointF(16, 9));
        p.drawPolygon(QPolygonF{QPointF(1.5, 9), QPointF(5.5, 5.5), QPointF(5.5, 12.5)});
        p.drawPolygon(QPolygonF{QPointF(16.5, 9), QPointF(12.5, 5.5), QPointF(12.5, 12.5)});
        p.drawLine(QPointF(1, 2), QPointF(1, 16));
        p.drawLine(QPointF(17, 2), QPointF(17, 16));
        break;
    case TGlifa::Mareste:
    // One magnifier for both; only Mareste adds the vertical stroke that turns the minus into a
    // plus.
    case TGlifa::Micsoreaza:
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(7.5, 7.5), 5.5, 5.5);
        p.setPen(QPen(cerneala, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(11.5, 11.5), QPointF(16, 16));
        p.setPen(QPen(cerneala, 1.6));
        p.drawLine(QPointF(5, 7.5), QPointF(10, 7.5));
        if (glifa == TGlifa::Mareste)
            p.drawLine(QPointF(7.5, 5), QPointF(7.5, 10));
        break;
    }
    return imagine;
}

} // namespace

TVizualizareRaport::TVizualizareRaport(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("VizualizareRaport"));
    setWindowTitle(QStringLiteral("Vizualizare raport"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    resize(1000, 700);

    auto *radacina = new QVBoxLayout(this);
    radacina->setContentsMargins(6, 6, 6, 6);
    radacina->setSpacing(6);
    auto *bara = new QHBoxLayout;
    bara->setSpacing(4);
    radacina->addLayout(bara);
    // Makes one toolbar button whose command is called with this window. Its width is 36 plus the
    // caption's width and 8, or 36 alone when there is no caption, as for the page-move buttons.
    const auto buton = [this, bara](TGlifa glifa, const QString &text, const QString &sfat, auto actiune) {
        auto *b = new TNiceButton(this);
        b->SetCaption(TextCuDiacritice(text));
        b->SetPicture(Glifa(glifa));
        b->setToolTip(TextCuDiacritice(sfat));
        const int latimeText = text.isEmpty() ? 0 : b->fontMetrics().horizontalAdvance(b->Caption()) + 8;
        b->setFixedSize(18 + 18 + latimeText, 30);
        // one command at a time: a button pressed while another's command
        // still runs (an export lets the events through) does nothing
        connect(b, &TNiceButton::OnClick, this, [this, actiune] {
            if (FComandaInCurs)
                return;
            FComandaInCurs = true;
            // The guard clears the flag as this handler leaves, so the next command can run.
            const TLaIesire gata([this] { FComandaInCurs = false; });
            RuleazaCuHandler([this, actiune] { actiune(this); });
        });
        bara->addWidget(b);
        return b;
    };
    using R = reporting::PageView;
    // Turns a PageView member into a command. The buttons exist before any file is loaded, so
    // without a view the command does nothing.
    const auto pePagina = [](void (R::*metoda)()) {
        return [metoda](TVizualizareRaport *f) {
            if (f->FVedere)
                (f->FVedere->*metoda)();
        };
    };
    // the commands of every other preview, in their order and with their keys
    BtnTipareste =
        buton(TGlifa::Tipareste, QStringLiteral("Tip@are@ste"), QStringLiteral("Tip@are@ste raportul"),
              [](TVizualizareRaport *f) { f->TiparesteClick(); });
    BtnExportPdf = buton(TGlifa::Salveaza, QStringLiteral("Export PDF"),
                         QStringLiteral("Salveaz@a raportul ca document PDF"),
                         [](TVizualizareRaport *f) { f->ExportPdfClick(); });
    BtnExportFoaie = buton(TGlifa::Salveaza, QStringLiteral("Export foaie de calcul"),
                           QStringLiteral("Salveaz@a raportul ca foaie de calcul (.xlsx)"),
                           [](TVizualizareRaport *f) { f->ExportFoaieDeCalculClick(); });
    bara->addSpacing(8);
    BtnPrima = buton(TGlifa::Prima, {}, QStringLiteral("Prima pagin@a"), pePagina(&R::FirstPage));
    BtnInapoi = buton(TGlifa::Inapoi, {}, QStringLiteral("Pagina anterioar@a"), pePagina(&R::PreviousPage));
    BtnInainte = buton(TGlifa::Inainte, {}, QStringLiteral("Pagina urm@atoare"), pePagina(&R::NextPage));
    BtnUltima = buton(TGlifa::Ultima, {}, QStringLiteral("Ultima pagin@a"), pePagina(&R::LastPage));
    bara->addSpacing(8);
    // Adds pas to the view's current zoom; no limit is applied here, only what SetZoom does with
    // the value.
    const auto zoom = [](int pas) {
        return [pas](TVizualizareRaport *f) {
            if (f->FVedere)
                f->FVedere->SetZoom(f->FVedere->Zoom() + pas);
        };
    };
    BtnMicsoreaza =
        buton(TGlifa::Micsoreaza, QStringLiteral("Mic@soreaz@a"), QStringLiteral("Mic@soreaz@a cu 25%"),
              zoom(-reporting::PageViewGeometry::ZoomStep));
    BtnMareste = buton(TGlifa::Mareste, QStringLiteral("M@are@ste"), QStringLiteral("M@are@ste cu 25%"),
                       zoom(reporting::PageViewGeometry::ZoomStep));
    BtnPotrivirePagina = buton(TGlifa::Pagina, QStringLiteral("Potrivire @in pagin@a"),
                               QStringLiteral("Toat@a pagina @in fereastr@a"), pePagina(&R::FitPage));
    BtnPotrivireLatime = buton(TGlifa::Latime, QStringLiteral("Potrivire la l@a@timea paginii"),
                               QStringLiteral("L@a@timea paginii @in fereastr@a"), pePagina(&R::FitWidth));
    bara->addStretch(1);
    // the keys of the other previews; each acts as its button, and only when the button could
    const auto tasta = [this](TNiceButton *b, std::initializer_list<QKeySequence> taste) {
        for (const QKeySequence &t : taste)
            connect(new QShortcut(t, this), &QShortcut::activated, b, [b] {
                if (b->isEnabled())
                    emit b->OnClick();
            });
    };
    tasta(BtnTipareste, {QKeySequence::Print});
    tasta(BtnPrima, {QKeySequence(Qt::Key_Home), QKeySequence(Qt::CTRL | Qt::Key_Home)});
    tasta(BtnInapoi, {QKeySequence(Qt::Key_PageUp)});
    tasta(BtnInainte, {QKeySequence(Qt::Key_PageDown)});
    tasta(BtnUltima, {QKeySequence(Qt::Key_End), QKeySequence(Qt::CTRL | Qt::Key_End)});
    tasta(BtnMicsoreaza, {QKeySequence(Qt::Key_Minus), QKeySequence::ZoomOut});
    // Plus and Equal are both taken, besides the standard zoom-in sequence.
    tasta(BtnMareste, {QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal), QKeySequence::ZoomIn});

    // FZona stays empty until AfiseazaFisier puts a page view in it; it takes the layout's
    // stretch, so the page gets all the spare height.
    FZona = new QWidget(this);
    FZona->setObjectName(QStringLiteral("ZonaPagina"));
    auto *zona = new QVBoxLayout(FZona);
    zona->setContentsMargins(0, 0, 0, 0);
    radacina->addWidget(FZona, 1);

    auto *jos = new QHBoxLayout;
    LabelPagina = new QLabel(this);
    jos->addWidget(LabelPagina);
    jos->addStretch(1);
    BtnInchide = new QPushButton(TextCuDiacritice(QStringLiteral("@Inchide")), this);
    BtnInchide->setObjectName(QStringLiteral("BtnInchide"));
    BtnInchide->setToolTip(TextCuDiacritice(QStringLiteral("@Inchide previzualizarea (Esc)")));
    BtnInchide->setMinimumWidth(90);
    connect(BtnInchide, &QPushButton::clicked, this, &QDialog::accept);
    jos->addWidget(BtnInchide);
    radacina->addLayout(jos);
    // No view yet: every toolbar button starts disabled and the label starts empty.
    ActualizeazaStarea();
}

TVizualizareRaport::~TVizualizareRaport()
{
    if (VizualizareRaport == this)
        VizualizareRaport = nullptr;
}

void TVizualizareRaport::AfiseazaFisier(const QString &fisier, const QString &titlu)
{
    // the view and the pages live only while this file is shown
    const TLaIesire eliberare([this] {
        delete FVedere;
        FVedere = nullptr;
        FPagini.reset();
        FFisier.clear();
        ActualizeazaStarea();
    });
    // The pages are loaded before any view is made, so a load error leaves no half-built window
    // behind.
    FPagini = std::make_unique<reporting::PreparedPages>();
    FPagini->LoadFromFile(fisier);
    FFisier = fisier;
    FTitlu = titlu;
    FVedere = new reporting::PageView(FZona);
    FVedere->setObjectName(QStringLiteral("QRPreview1"));
    FZona->layout()->addWidget(FVedere);
    // Page and zoom changes made through the view itself, not only through the buttons, refresh
    // the buttons and the label.
    connect(FVedere, &reporting::PageView::PageChanged, this, [this] { ActualizeazaStarea(); });
    connect(FVedere, &reporting::PageView::ZoomChanged, this, [this] { ActualizeazaStarea(); });
    FVedere->SetPages(FPagini.get());
    FVedere->SetCurrentPage(0);
    ActualizeazaStarea();
    // the whole work area also where no window manager maximises it
    if (const QScreen *ecran = EcranDeLucru())
        setGeometry(ecran->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    // This call returns only when the window closes; only then does the guard free the view and
    // the pages.
    Intrebari().ArataModal(*this);
}

void TVizualizareRaport::TiparesteClick()
{
    // Nothing is shown, so there is nothing to print.
    if (!FVedere || !FPagini)
        return;
    TImprimareRaport &dialog = FormaUnica(ImprimareRaport);
    // The dialog gets the page count and the current page counted from 1. The same pair goes back
    // into PaginiDeTiparit with the choice, to build the page list for TiparestePagini.
    dialog.SeteazaDocumentul(FPagini->Count(), FVedere->CurrentPage() + 1);
    if (Intrebari().ArataModal(dialog) != QDialog::Accepted)
        return;
    const TAlegereImprimare alegere = dialog.Alegerea();
    const std::vector<int> alese = PaginiDeTiparit(FPagini->Count(), FVedere->CurrentPage() + 1, alegere);
    // An empty choice prints nothing and makes no printer.
    if (alese.empty())
        return;
    const QString nume = dialog.ImprimantaAleasa();
    std::unique_ptr<QPrinter> imprimanta;
    // The PDF entry asks for a file name; a cancelled file dialog gives an empty name and ends the
    // command before any printer is made.
    if (nume == ImprimantaPdf) {
        const QString pdf = reporting::ChooseOutputFile(
            this, AlegeFisier, FTitlu, TextCuDiacritice(QStringLiteral("Tip@arire @in fi@sier PDF")),
            QStringLiteral(".pdf"), QStringLiteral("Documente PDF (*.pdf)"));
        if (pdf.isEmpty())
            return;
        imprimanta = std::make_unique<QPrinter>(QPrinter::HighResolution);
        imprimanta->setOutputFormat(QPrinter::PdfFormat);
        imprimanta->setOutputFileName(pdf);
    } else {
        // A set CreeazaImprimanta makes the printer; otherwise the installed printer of that name
        // is used, at high resolution.
        imprimanta = CreeazaImprimanta ? CreeazaImprimanta(nume)
                                       : std::make_unique<QPrinter>(QPrinterInfo::printerInfo(nume),
                                                                    QPrinter::HighResolution);
    }
    // The progress object's callback is handed on, so TiparestePagini reports after each page and
    // stops when the callback answers false.
    reporting::OutputProgress progres(this, QStringLiteral("Se tipareste raportul."));
    TiparestePagini(*imprimanta, *FPagini, alese, alegere.A3, progres.Progress());
}

void TVizualizareRaport::ExportPdfClick()
{
    if (FPagini)
        reporting::ExportPdfAsked(this, *FPagini, FTitlu, AlegeFisier);
}

void TVizualizareRaport::ExportFoaieDeCalculClick()
{
    if (FPagini)
        reporting::ExportWorkbookAsked(this, *FPagini, FTitlu, AlegeFisier);
}

void TVizualizareRaport::ActualizeazaStarea()
{
    // Without a view numar is 0 and pagina -1, so every toolbar button turns off. Example: 5 pages
    // shown at page 0 enable Inainte and Ultima but not Prima and Inapoi; at page 4 (numar - 1) it
    // is the reverse.
    const int numar = FVedere ? FVedere->PageCount() : 0;
    const int pagina = FVedere ? FVedere->CurrentPage() : -1;
    for (TNiceButton *b : {BtnTipareste, BtnExportPdf, BtnExportFoaie})
        b->setEnabled(numar > 0);
    BtnPrima->setEnabled(pagina > 0);
    BtnInapoi->setEnabled(pagina > 0);
    BtnInainte->setEnabled(pagina >= 0 && pagina < numar - 1);
    BtnUltima->setEnabled(pagina >= 0 && pagina < numar - 1);
    for (TNiceButton *b : {BtnPotrivirePagina, BtnPotrivireLatime, BtnMareste, BtnMicsoreaza})
        b->setEnabled(FVedere != nullptr);
    // numar > 0 happens only with a view, so FVedere is never read while null. The label shows
    // pagina + 1 of numar and the zoom in percent.
    LabelPagina->setText(numar > 0 ? TextCuDiacritice(QStringLiteral("Pagina %1 din %2    M@arire %3%"))
                                         .arg(pagina + 1)
                                         .arg(numar)
                                         .arg(FVedere->Zoom())
                                   : QString());
}

} // namespace glebar
