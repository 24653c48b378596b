#pragma once

// The window a workstation shows while it waits behind another one: at
// start-up (an upgrade of the register's structure, the standard rows of the
// chapters) and in a running program (a change of year that writes the
// year's standard rows). It says what is waited for (the other start-up, or
// rows another workstation is changing), that the program goes on by itself,
// and offers "Renunt". It stays up for the whole wait, repainting about every
// second, and goes once the wait is over.

#include "foundation/controls/NicePopUpMain.h"

class QLabel;
class QPushButton;

namespace glebar {

class TFormaAsteptarePornire : public TNicePopUp
{
    Q_OBJECT

public:
    explicit TFormaAsteptarePornire(QWidget *parent = nullptr);

    QLabel *LbMotiv = nullptr;        // what the workstation waits for
    QPushButton *BtnRenunt = nullptr; // "Renunt": give up the wait
    bool Renuntat = false;

    void ArataMotiv(const QString &motiv);
};

// The window that asks for a wait: the modal window on top (a configuration
// window, a dialog), else the active one, else the main window; none at
// start-up, before any window is shown.
QWidget *FereastraCareAsteapta();

// The data module's TAsteptare (TDM::Asteapta): shows the window with the
// reason (made at the first call of a wait) and lets the windows repaint; an
// empty reason ends the window. The window stands over the window that asked
// for the wait (FereastraCareAsteapta: its owner, centred on it and raised at
// every call, so that it is seen with a window manager and without one) and
// is modal: nothing else of the program runs a command while it waits. Once
// the clerk pressed "Renunt", the next call with a reason raises
// EAsteptareAbandonata: the start-up leaves the program, a running program
// gives up the change that waited. Without a window system (no QApplication)
// nothing is shown.
void ArataAsteptarePornire(const QString &motiv);

} // namespace glebar
