/*
 * Shows the wait form and drives the steps of making a report. For its lifetime a TPasiRaport is
 * the current steps object, and the previous one is restored when it is destroyed. Between steps
 * it lets the event loop run, showing the form only after half a second unless told to show it at
 * once; Pas, Pagina and Intoarce report whether Stop was pressed. TAsteptareServer hands long
 * database calls to a separate server object, together with an event callback, a Stop test and a
 * thrower of ERaportOprit. The free functions let code with no steps object of its own join the
 * current one.
 */
#include "reports/VaRogAsteptati.h"

#include "foundation/controls/CentrareForme.h"
#include "platform/core/LaIesire.h"
#include "platform/database/Database.h"
#include "platform/database/ServerSeparat.h"
#include "platform/reporting/Report.h"
#include "register/DM.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace glebar {

TVaRogAsteptati::TVaRogAsteptati(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Va rog asteptati putin, pregatesc raportul solicitat"));
    // while a report is made nothing else uses the register
    setWindowModality(Qt::ApplicationModal);
    auto *asezare = new QVBoxLayout(this);
    LbMesaj =
        new QLabel(QStringLiteral("Va rog asteptati putin, raportul solicitat se genereaza acum."), this);
    asezare->addWidget(LbMesaj);
    PB = new QProgressBar(this);
    PB->setMinimum(0);
    // With minimum and maximum both 0 the bar shows a busy indicator, which a step count of 0, as
    // PregatesteSubPasi passes, keeps.
    PB->setMaximum(0);
    PB->setValue(0);
    asezare->addWidget(PB);
    LbStatus = new QLabel(QStringLiteral("[ status ]"), this);
    LbStatus->setWordWrap(true);
    // Room for two lines, so a status that wraps does not resize the form.
    LbStatus->setMinimumHeight(2 * LbStatus->fontMetrics().lineSpacing());
    asezare->addWidget(LbStatus);
    auto *butoane = new QHBoxLayout;
    butoane->addStretch(1);
    RzBitBtn1 = new QPushButton(QStringLiteral("Stop"), this);
    butoane->addWidget(RzBitBtn1);
    asezare->addLayout(butoane);
    // Stop only disables itself and sets a flag; the running report sees the flag at its next Pas,
    // Intoarce or server check.
    connect(RzBitBtn1, &QPushButton::clicked, this, [this] {
        RzBitBtn1->setEnabled(false);
        OprireCeruta = true;
    });
    resize(460, sizeHint().height());
    CentreazaForma(this, false);
}

void TVaRogAsteptati::reject()
{
    // While Ocupat, Escape and the window's close button are ignored, so only Stop can end a
    // running report.
    if (!Ocupat)
        QDialog::reject();
}

void TVaRogAsteptati::closeEvent(QCloseEvent *event)
{
    if (Ocupat)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

// ---- The steps of a report --------------------------------------------------------------

namespace {

TPasiRaport *pasiCurenti = nullptr;

qint64 AcumMs()
{
    // One process-wide clock, started on first use; only differences between its readings are
    // used.
    static QElapsedTimer ceas;
    if (!ceas.isValid())
        ceas.start();
    return ceas.elapsed();
}

constexpr qint64 AratareDupaMs = 500;
constexpr qint64 IntoarcereLaMs = 50;

} // namespace

ERaportOprit::ERaportOprit() : Exception(QStringLiteral("Raportul a fost oprit.")) {}

TAsteptareServer::TAsteptareServer(TVaRogAsteptati *forma, std::function<void()> intoarce)
{
    // Without a callback of its own, events are processed, with user input excluded when there is
    // no form to receive it.
    if (!intoarce)
        intoarce = [forma] {
            QCoreApplication::processEvents(forma ? QEventLoop::AllEvents
                                                  : QEventLoop::ExcludeUserInputEvents);
        };
    // With no gTr there is no server, and Separat runs the call directly.
    if (!gTr)
        return;
    server_ = std::make_unique<TServerSeparat>(
        gTr->DefaultDatabase(), std::move(intoarce), [forma] { return forma && forma->OprireCeruta; },
        [] { throw ERaportOprit(); });
}

void TAsteptareServer::Separat(const std::function<void()> &calcul)
{
    if (server_)
        server_->Separat(calcul);
    else
        calcul();
}

TAsteptareServer::~TAsteptareServer() = default;

// The previous current steps object is saved so the destructor can restore it; nested steps
// objects must therefore be destroyed in reverse order of creation.
TPasiRaport::TPasiRaport(const QString &ceSeFace, int pasi, TAratare aratare)
    : forma_(std::make_unique<TVaRogAsteptati>()), anterior_(pasiCurenti), inceput_(AcumMs()),
      ultimaIntoarcere_(inceput_)
{
    forma_->PB->setMaximum(pasi);
    forma_->LbStatus->setText(ceSeFace);
    forma_->Ocupat = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The server returns to events through intoarceEvenimente, so the half-second showing rule
    // also holds during long database calls.
    server_ = std::make_unique<TAsteptareServer>(forma_.get(), [this] { intoarceEvenimente(); });
    pasiCurenti = this;
    if (aratare == TAratare::Imediat) {
        forma_->show();
        // painted before the first step takes the thread
        QCoreApplication::processEvents();
    }
}

TPasiRaport::~TPasiRaport()
{
    // Undoes the constructor's work in reverse order: current steps, then server, then cursor.
    pasiCurenti = anterior_;
    server_.reset();
    QApplication::restoreOverrideCursor();
    forma_->Ocupat = false;
}

TPasiRaport *TPasiRaport::Curent()
{
    return pasiCurenti;
}

void TPasiRaport::intoarceEvenimente()
{
    const qint64 acum = AcumMs();
    ultimaIntoarcere_ = acum;
    // For example, a report started at 0 ms whose first return comes at 520 ms shows the form
    // then; under DupaJumatateSec, one that ends sooner is never shown.
    if (!forma_->isVisible() && acum - inceput_ >= AratareDupaMs)
        forma_->show();
    // before the form shows, the clerk's keys and clicks wait for the report
    QCoreApplication::processEvents(forma_->isVisible() ? QEventLoop::AllEvents
                                                        : QEventLoop::ExcludeUserInputEvents);
}

bool TPasiRaport::Pas(const QString &urmatorul)
{
    // Each call advances the bar by one; an empty text keeps the previous status.
    forma_->PB->setValue(++facuti_);
    if (!urmatorul.isEmpty())
        forma_->LbStatus->setText(urmatorul);
    intoarceEvenimente();
    return !forma_->OprireCeruta;
}

bool TPasiRaport::Pagina(int pagini)
{
    // The page count is written only when a return is due, at most about every 50 ms, so the label
    // is not rewritten on every page.
    if (AcumMs() - ultimaIntoarcere_ >= IntoarcereLaMs)
        forma_->LbStatus->setText(QStringLiteral("Se pregatesc paginile: %1").arg(pagini));
    return Intoarce();
}

bool TPasiRaport::Intoarce()
{
    // Event passes are limited to one per 50 ms, but the Stop flag is read on every call.
    if (AcumMs() - ultimaIntoarcere_ >= IntoarcereLaMs)
        intoarceEvenimente();
    return !forma_->OprireCeruta;
}

void ContinuaSubPasi()
{
    // With no current steps object there is nothing to check and the call returns.
    if (TPasiRaport *pasi = TPasiRaport::Curent(); pasi && !pasi->Intoarce())
        throw ERaportOprit();
}

void CalculeazaSubPasi(const std::function<void()> &calcul)
{
    if (TPasiRaport *pasi = TPasiRaport::Curent())
        pasi->Separat(calcul);
    else
        calcul();
}

bool PregatesteSubPasi(reporting::Report &raport, const std::function<void()> &pregateste)
{
    std::optional<TPasiRaport> proprii;
    TPasiRaport *pasi = TPasiRaport::Curent();
    if (!pasi)
        pasi = &proprii.emplace(QStringLiteral("Se pregateste raportul..."), 0,
                                TPasiRaport::TAratare::DupaJumatateSec);
    // The callback keeps a pointer to pasi; the guard declared after proprii is destroyed first,
    // so the callback is removed before proprii ends.
    raport.SetPageProgress([pasi](int pagini) {
        if (!pasi->Pagina(pagini))
            throw ERaportOprit();
    });
    const TLaIesire fara([&raport] { raport.SetPageProgress({}); });
    try {
        pregateste();
    } catch (const ERaportOprit &) {
        return false;
    }
    return true;
}

} // namespace glebar
