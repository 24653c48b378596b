#include "reports/ProgresGospodarii.h"

#include "reports/FR_FisaGospodarie.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

namespace glebar {

TProgresGospodarii::TProgresGospodarii(int total) : forma_(std::make_unique<TVaRogAsteptati>()), total_(total)
{
    forma_->PB->setMaximum(total);
    forma_->Ocupat = true;
    forma_->show();
    QCoreApplication::processEvents();
    ceas_.start();
}

TProgresGospodarii::~TProgresGospodarii()
{
    forma_->Ocupat = false;
}

void TProgresGospodarii::Total(int total)
{
    total_ = total;
    forma_->PB->setMaximum(total);
    ceas_.restart();
    afisat_ = 0;
}

bool TProgresGospodarii::Dupa(int n, int pagini)
{
    const qint64 trecut = ceas_.elapsed();
    if (n == 1 || n == total_ || trecut - afisat_ >= 100) {
        afisat_ = trecut;
        if (trecut > 0)
            forma_->LbStatus->setText(TextStareFise(n, total_, TextTimpRamas(trecut, n, total_), pagini));
        forma_->PB->setValue(n);
    }
    QCoreApplication::processEvents();
    return !forma_->OprireCeruta;
}

} // namespace glebar
