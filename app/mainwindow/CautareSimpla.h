#pragma once

// The search window among the positions the main list shows: the criteria,
// the list of the rows that meet them, and "Ok", which selects the chosen row
// in the main list. Grown by the list, the window stays where the clerk put
// it, or is moved the least onto the screen when it no longer fits whole
// (PastreazaPeEcran).

#include <QDialog>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace glebar {

class TGlebarMain;
class TZubHidePanel;
class TZubHidePanelPage;
class TZubNumEdit;

// The heading of the search windows: the title in bold and, below it, how to
// use the window.
QWidget *AntetCautare(QWidget *parinte, const QString &titlu);
// A digits-only edit of a search window; Enter runs laEnter (the search).
TZubNumEdit *EditNumericCautare(QWidget *parinte, const std::function<void()> &laEnter);
// A page of the given height, added at the foot of a search window's panel stack.
TZubHidePanelPage *PaginaCautare(TZubHidePanel *stiva, int inaltime);

class TCautareSimpla : public QDialog
{
    Q_OBJECT

public:
    explicit TCautareSimpla(TGlebarMain *glebarMain);

    // Prepares the window (criteria only, localities of the rows shown) and
    // shows it modally.
    int ShowModal();

    QComboBox *ComboBox1 = nullptr;     // locality; the empty first item: any
    QLineEdit *Edit1 = nullptr;         // street
    QLineEdit *Edit2 = nullptr;         // house number
    QLineEdit *Edit3 = nullptr;         // name words
    TZubNumEdit *ZubNumEdit1 = nullptr; // position number
    TZubNumEdit *ZubNumEdit2 = nullptr; // part of a CNP
    QTreeWidget *VT = nullptr;          // results
    QPushButton *BtnCauta = nullptr;
    QPushButton *BtnRenuntCriterii = nullptr;
    QPushButton *BtnOk = nullptr;
    TZubHidePanel *Stiva = nullptr;
    TZubHidePanelPage *PaginaCriterii = nullptr;
    TZubHidePanelPage *PaginaRezultate = nullptr;
    TZubHidePanelPage *PaginaButoane = nullptr;

    void RzBitBtn1Click(); // "Cauta"
    void RzBitBtn2Click(); // "Ok"

private:
    TGlebarMain *glebarMain_;
};

} // namespace glebar
