#pragma once

// The yearly transfer's window: "Realizam transferul datelor din anul curent
// in anul <an>", a progress bar over the tables copied and "Stop", which
// stops the statement in progress and leaves nothing of the copy. Once every
// table is copied, "Stop" is disabled: the commit and the index statistics
// that follow run to their end, the window answering meanwhile.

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
    // the program has no forms for the next year or it holds data already);
    // the window answers throughout and "Stop" leaves nothing copied. The window is shown for the length
    // of the work. A failure raises, after the statement went to the clipboard.
    TRezultatTransfer VerificaSiTransfera();

    QLabel *RzLabel1 = nullptr;
    QProgressBar *PB = nullptr;
    QPushButton *Stop = nullptr;

private:
    bool oprit_ = false;
};

// Why a year without the chapter forms is not carried into.
QString MesajAnFaraFormulare(int an);

// Why the working year an cannot be carried into an + 1, known before
// anything is read: the program has no forms for an + 1. Empty when it can
// be tried. The command says it before asking to confirm the carry-over.
QString TransferRefuzatDinainte(int an);

// The message of a failed statement, with its text put on the clipboard.
[[noreturn]] void SemnaleazaInstructiunea(const EInstructiuneEsuata &e);

} // namespace glebar
