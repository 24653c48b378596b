#pragma once

// The base of the program's dialogs: a frame of bands (bottom band, left
// bar), a client panel where derived dialogs put their controls, and the
// "Ok" / "Renunt" pair at its foot. Centred on the monitor under the mouse
// cursor when first shown, once the derived dialog has given its size; one
// larger than the work area is shrunk onto it. The focus starts in the first
// control of the client panel unless the derived dialog chose one. "Renunt"
// rejects the dialog; derived dialogs connect "Ok" to their own handler.

#include <QDialog>

class QPushButton;
class QWidget;

namespace glebar {

class TGlebarDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TGlebarDialog(QWidget *parent = nullptr);

    QWidget *ZubCD_BottomPanel = nullptr;
    QWidget *ZubCD_LeftRepBar = nullptr;
    QWidget *ClientPanel = nullptr;   // the derived dialog's controls go here
    QPushButton *RzBitBtn1 = nullptr; // "Ok"
    QPushButton *RzBitBtn2 = nullptr; // "Renunt"

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool centrat_ = false;
};

} // namespace glebar
