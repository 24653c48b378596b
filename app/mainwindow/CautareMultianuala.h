#pragma once

// The search window of a member by name or CNP across every year: the hits as
// a page with a link per position; a link makes its year the working year and
// selects the position in the main list. Grown by the hits, the window stays
// where the clerk put it, or is moved the least onto the screen when it no
// longer fits whole (PastreazaPeEcran).

#include <QDialog>

#include <cstdint>

class QLineEdit;
class QPushButton;
class QScrollArea;

namespace glebar {

class TGlebarMain;
class TZubHidePanel;
class TZubHidePanelPage;
class TZubNumEdit;
class TZubParagraf;

class TCautareMultianuala : public QDialog
{
    Q_OBJECT

public:
    explicit TCautareMultianuala(TGlebarMain *glebarMain);

    int ShowModal();

    QLineEdit *RzEdit1 = nullptr;       // name
    TZubNumEdit *ZubNumEdit1 = nullptr; // CNP
    QPushButton *BtnCauta = nullptr;
    TZubHidePanel *Stiva = nullptr;
    TZubHidePanelPage *PaginaCriterii = nullptr;
    TZubHidePanelPage *PaginaRezultate = nullptr;
    QScrollArea *ScrollBox1 = nullptr;
    TZubParagraf *ZubParagraf1 = nullptr;

    void RzBitBtn3Click(); // "Cauta"
    // A link: its year becomes the working year, the position is selected in
    // the main list and the window closes; a change of year given up in the
    // wait behind another workstation ("Renunt") leaves all as it was and the
    // window open.
    void ZubParagraf1Link(std::int64_t valoare);

private:
    TGlebarMain *glebarMain_;
};

} // namespace glebar
