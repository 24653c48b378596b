#include "reports/VaRogAsteptati.h"

#include "foundation/controls/CentrareForme.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace glebar {

TVaRogAsteptati::TVaRogAsteptati(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Va rog asteptati putin, pregatesc raportul solicitat"));
    auto *asezare = new QVBoxLayout(this);
    auto *mesaj =
        new QLabel(QStringLiteral("Va rog asteptati putin, raportul solicitat se genereaza acum."), this);
    asezare->addWidget(mesaj);
    PB = new QProgressBar(this);
    PB->setMinimum(0);
    PB->setMaximum(0);
    PB->setValue(0);
    asezare->addWidget(PB);
    LbStatus = new QLabel(QStringLiteral("[ status ]"), this);
    LbStatus->setWordWrap(true);
    LbStatus->setMinimumHeight(2 * LbStatus->fontMetrics().lineSpacing());
    asezare->addWidget(LbStatus);
    auto *butoane = new QHBoxLayout;
    butoane->addStretch(1);
    RzBitBtn1 = new QPushButton(QStringLiteral("Stop"), this);
    butoane->addWidget(RzBitBtn1);
    asezare->addLayout(butoane);
    connect(RzBitBtn1, &QPushButton::clicked, this, [this] {
        RzBitBtn1->setEnabled(false);
        OprireCeruta = true;
    });
    resize(460, sizeHint().height());
    CentreazaForma(this, false);
}

void TVaRogAsteptati::reject()
{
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

TPasiRaport::TPasiRaport(const QString &ceSeFace, int pasi) : forma_(std::make_unique<TVaRogAsteptati>())
{
    forma_->PB->setMaximum(pasi);
    forma_->LbStatus->setText(ceSeFace);
    forma_->Ocupat = true;
    forma_->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // painted before the first step takes the thread
    QCoreApplication::processEvents();
}

TPasiRaport::~TPasiRaport()
{
    QApplication::restoreOverrideCursor();
    forma_->Ocupat = false;
}

bool TPasiRaport::Pas(const QString &urmatorul)
{
    forma_->PB->setValue(++facuti_);
    if (!urmatorul.isEmpty())
        forma_->LbStatus->setText(urmatorul);
    QCoreApplication::processEvents();
    return !forma_->OprireCeruta;
}

bool TPasiRaport::Oprit() const
{
    return forma_->OprireCeruta;
}

} // namespace glebar
