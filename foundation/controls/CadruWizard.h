#pragma once

// The frame every step-by-step dialog of the program shares: an area that
// holds the page shown, and at the foot "Inapoi" (hidden while there is no
// page to go back to), "Inainte" (the default button; it reads "Finalizeaza"
// with its own glyph on the last page, the glyph on the right) and "Renunt"
// (Escape; rejects the dialog). The flow (which page follows, what "Inapoi"
// shows) belongs to the derived wizard: the two buttons call its Inainte and
// Inapoi under the application's handler.

#include <QDialog>

class QPushButton;
class QWidget;

namespace glebar {

class TCadruWizard : public QDialog
{
    Q_OBJECT

public:
    explicit TCadruWizard(QWidget *parent = nullptr);

    QWidget *SuportPagina = nullptr; // the pages are laid into it, one visible at a time
    QPushButton *BtnInapoi = nullptr;
    QPushButton *BtnInainte = nullptr;
    QPushButton *BtnRenunt = nullptr;

    // Lays the page into the page area (filling it) without showing it.
    void AsazaPagina(QWidget *pagina);
    // "Finalizeaza" with its glyph on the last page, "Inainte" otherwise.
    void ArataUltimaPagina(bool ultima);

protected:
    virtual void Inainte() = 0;
    virtual void Inapoi() = 0;
};

} // namespace glebar
