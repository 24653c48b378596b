/*
 * Shows a non-modal progress window while rows load. Porneste sets the range. Each Pas counts a
 * row and, at most every 30 ms, moves the bar and runs pending events. reject and closeEvent keep
 * the window open until PoateInchide is set.
 */
#include "register/list/FollowInitTable.h"

#include "foundation/controls/CentrareForme.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace glebar {

TFollowInitTable::TFollowInitTable(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Citesc tabelul din baza de date"));
    setModal(false);
    eticheta_ =
        new QLabel(QStringLiteral("Citesc tabelul din baza de date, va rugam asteptati putin..."), this);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setTextVisible(false);
    auto *asezare = new QVBoxLayout(this);
    asezare->addWidget(eticheta_);
    asezare->addWidget(ProgressBar1);
    resize(420, 80);
    CentreazaForma(this, false);
}

void TFollowInitTable::Porneste(int maxim)
{
    // A negative maximum becomes 0; a 0..0 range makes QProgressBar show a busy indicator instead
    // of a fill.
    ProgressBar1->setRange(0, qMax(0, maxim));
    ProgressBar1->setValue(0);
    pasi_ = 0;
    ultimaActualizare_.start();
    QCoreApplication::processEvents();
}

void TFollowInitTable::Pas()
{
    ++pasi_;
    // The bar and the pending messages are served a few dozen times a second,
    // not after every one of thousands of rows.
    if (ultimaActualizare_.isValid() && ultimaActualizare_.elapsed() < 30 && pasi_ < ProgressBar1->maximum())
        return;
    // The step that reaches the maximum always gets here, so the bar ends full. Before Porneste
    // the timer is invalid, so every step updates.
    ProgressBar1->setValue(qMin(pasi_, ProgressBar1->maximum()));
    QCoreApplication::processEvents();
    ultimaActualizare_.start();
}

void TFollowInitTable::reject()
{
    // Escape goes through reject, so it is ignored too until PoateInchide is true.
    if (PoateInchide)
        QDialog::reject();
}

void TFollowInitTable::closeEvent(QCloseEvent *event)
{
    if (PoateInchide)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

} // namespace glebar
