#pragma once

// The window a start-up shows while it waits behind another workstation (an
// upgrade of the register's structure, the standard rows of the chapters):
// what it waits for, that the program goes on by itself, and "Renunt", which
// leaves the program. It repaints about every second while the wait lasts
// and goes once the wait is over.

#include "foundation/controls/NicePopUpMain.h"

class QLabel;
class QPushButton;

namespace glebar {

class TFormaAsteptarePornire : public TNicePopUp
{
    Q_OBJECT

public:
    explicit TFormaAsteptarePornire(QWidget *parent = nullptr);

    QLabel *LbMotiv = nullptr;        // what the start-up waits for
    QPushButton *BtnRenunt = nullptr; // "Renunt": leave the program
    bool Renuntat = false;

    void ArataMotiv(const QString &motiv);
};

// The start-up's TAsteptare (TDM::Asteapta): shows the window with the reason
// (made at the first call of a wait) and lets the windows repaint; an empty
// reason ends the window. Once the clerk pressed "Renunt", the next
// call with a reason raises EIesireProgram(0). Without a window system (no
// QApplication) nothing is shown.
void ArataAsteptarePornire(const QString &motiv);

} // namespace glebar
