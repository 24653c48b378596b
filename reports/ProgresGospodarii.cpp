/*
 * Drives the wait form through a run over households. The constructor shows the form as busy and
 * starts the clock and pace sampler. Total restarts both once the count is known. Dupa throttles
 * redraws and reports whether "Stop" was pressed. The destructor clears the busy flag.
 */
#include "reports/ProgresGospodarii.h"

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
    ritm_.Adauga(0, 0);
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
    ritm_ = TRitmRecent();
    ritm_.Adauga(0, 0);
}

bool TProgresGospodarii::Dupa(int n, int pagini)
{
    const qint64 trecut = ceas_.elapsed();
    // The first and last household always redraw; any other waits until 100 ms have passed since
    // the last redraw.
    if (n == 1 || n == total_ || trecut - afisat_ >= 100) {
        afisat_ = trecut;
        ritm_.Adauga(trecut, n);
        if (trecut > 0)
            forma_->LbStatus->setText(TextStareFise(n, total_, ritm_.TimpRamas(total_), pagini));
        forma_->PB->setValue(n);
    }
    QCoreApplication::processEvents();
    return !forma_->OprireCeruta;
}

} // namespace glebar
