#pragma once

// "Aranjeaza pozitii nr. / volum": the working year's positions narrowed by
// locality, street, house-number range and person types, in the order chosen;
// the clerk retypes volume and position numbers in the grid and "Ok" writes
// the changed ones in one transaction.

#include "administration/yearly/AranjarePozitii.h"
#include "foundation/controls/GlebarDialog.h"
#include "foundation/grid/ZubVirtualGrid.h"

#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace glebar {

class TLiniePozitii : public TZubVirtualGridLine
{
public:
    TLiniePozitii(TZubVirtualGridList &lista, TPozitieAranjare pozitie)
        : TZubVirtualGridLine(lista), Pozitie(std::move(pozitie))
    {
    }
    TPozitieAranjare Pozitie;
};

class TAranjeazaPozNrVol : public TGlebarDialog
{
    Q_OBJECT
public:
    explicit TAranjeazaPozNrVol(QWidget *parent = nullptr);

    // Fills the grid from the filter and the order (asks first whether to
    // save numbers changed in it): the year's positions are read once per
    // order (again after a save) and each change of the filter picks among
    // those read.
    void IncarcaPozitii();
    // "Ok": writes the changed numbers and closes with OK.
    void RzBitBtn1Click();

    // The filter and the order as the controls set them.
    TFiltruPozitii Filtru() const;
    TSortarePozitii Sortare() const;
    // The positions the grid shows, in order.
    std::vector<TPozitieAranjare *> Pozitii() const;

    QComboBox *RzComboBox1 = nullptr; // "Localitate:"
    QComboBox *RzComboBox2 = nullptr; // "Strada"
    QLineEdit *RzEdit1 = nullptr;     // "de la:"
    QLineEdit *RzEdit2 = nullptr;     // "pana la "
    QCheckBox *RzCheckBox1 = nullptr; // local persons
    QCheckBox *RzCheckBox2 = nullptr; // local companies
    QCheckBox *RzCheckBox3 = nullptr; // non-resident persons
    QCheckBox *RzCheckBox4 = nullptr; // non-resident companies
    QRadioButton *RzRadioButton1 = nullptr;
    QRadioButton *RzRadioButton2 = nullptr;
    QRadioButton *RzRadioButton3 = nullptr;
    TZubVirtualGrid *G = nullptr;

private:
    // Saves the changed rows, then recomputes the index statistics; when the
    // year's positions changed meanwhile, drops the edits and reads the list
    // again before the refusal goes on.
    void SalveazaSauReciteste();
    // Shows the positions the filter lets through, from those read for the
    // order chosen (read again when the order changes or after a save).
    void Reciteste();
    TVersiuniPozitii versiuni_;            // the year's positions as they were read
    std::vector<TPozitieAranjare> citite_; // every position of the year, in the order below
    std::optional<TSortarePozitii> sortareCitita_;

    void FormCreate();
    void RzComboBox1Change();
    void CreeazaGrid();
    // Runs a handler under the application's handler; none while filling the lists.
    void Reactioneaza(void (TAranjeazaPozNrVol::*handler)());

    bool umplere_ = false;
};

} // namespace glebar
