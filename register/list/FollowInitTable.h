#pragma once

// The small progress window of the main list's loading: not modal, without
// border icons, and it refuses to close until its user allows it.

#include "register/list/ListaPozitii.h"

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;

namespace glebar {

class TFollowInitTable : public QDialog, public TProgresIncarcare
{
    Q_OBJECT
public:
    explicit TFollowInitTable(QWidget *parent = nullptr);

    QProgressBar *ProgressBar1 = nullptr;

    // Set by the user of the window when it has finished; until then the
    // window refuses to close.
    bool PoateInchide = false;

    // TProgresIncarcare: the bar runs from 0 to maxim, one step per row; each
    // step lets pending messages run.
    void Porneste(int maxim) override;
    void Pas() override;

    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QLabel *eticheta_ = nullptr;
    int pasi_ = 0;
    QElapsedTimer ultimaActualizare_;
};

} // namespace glebar
