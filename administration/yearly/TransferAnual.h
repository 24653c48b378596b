#pragma once

// The yearly transfer's window: "Realizam transferul datelor din anul curent
// in anul <an>", a progress bar over the tables copied and "Stop", which ends
// the copy after the table in progress and leaves nothing of it.

#include "administration/yearly/CatalogTabele.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace glebar {

class TTransferAnual : public QWidget
{
    Q_OBJECT
public:
    explicit TTransferAnual(QWidget *parent = nullptr);

    // Copies the working year into the next one (refused with a message when
    // the next year holds data already). The window is shown for the length
    // of the work. A failure raises, after the statement went to the clipboard.
    TRezultatTransfer VerificaSiTransfera();

    QLabel *RzLabel1 = nullptr;
    QProgressBar *PB = nullptr;
    QPushButton *Stop = nullptr;

private:
    bool oprit_ = false;
};

// The message of a failed statement, with its text put on the clipboard.
[[noreturn]] void SemnaleazaInstructiunea(const EInstructiuneEsuata &e);

} // namespace glebar
