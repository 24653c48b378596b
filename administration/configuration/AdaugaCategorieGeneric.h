#pragma once
// The dialog every nomenclature page adds and modifies its rows with: the
// row's code, its name, its formula and the "Vizibil" box over "OK" and
// "Renunt". The pages' dialogs derive from it and give "OK" their handler.

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace glebar {

class TAdaugaCategorieGeneric : public QDialog
{
    Q_OBJECT
public:
    explicit TAdaugaCategorieGeneric(QWidget *owner);

    QLabel *Label1 = nullptr;     // "Nr. linie"
    QLineEdit *RzEdit1 = nullptr; // the row's code
    QLabel *Label2 = nullptr;     // "Denumire categorie"
    QLineEdit *RzEdit2 = nullptr; // the name
    QLabel *lbFormula = nullptr;  // "Formula:"
    QLineEdit *edFormula = nullptr;
    QCheckBox *RzCheckBox1 = nullptr; // "Vizibil", unticked
    QFrame *Bevel1 = nullptr;
    QPushButton *RzBitBtn1 = nullptr; // "OK"
    QPushButton *RzBitBtn2 = nullptr; // "Renunt"

protected:
    // Fixes the dialog's size once the derived dialog has shown or hidden its
    // controls: the width given, the height its controls need, centred on the
    // monitor under the mouse.
    void Potriveste(int latime);
    // Where a derived dialog puts controls of its own (above the buttons).
    void AdaugaControl(QWidget *control);

private:
    QVBoxLayout *campuri_ = nullptr;
};

} // namespace glebar
