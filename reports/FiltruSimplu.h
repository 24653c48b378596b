#pragma once

// The small filter of the census and of the lists by locality and person
// type ("Filtru recensamant"): a locality of the global list, a date and a
// person type. The caller reads IdLocalitate, TipPersoana and DataCompletarii
// after the dialog closes with OK.

#include "foundation/controls/GlebarDialog.h"

#include <QDate>

class QComboBox;
class QDateEdit;
class QRadioButton;

namespace glebar {

// The message that keeps the filter open, or an empty text: a locality must
// be chosen (index >= 0) and the date must not be empty (invalid).
QString VerificaFiltruSimplu(int indexLocalitate, const QDate &data);

class TFiltruSimplu : public TGlebarDialog
{
    Q_OBJECT
public:
    explicit TFiltruSimplu(QWidget *parent = nullptr);

    QComboBox *CbLocalitate = nullptr;
    QDateEdit *DeData = nullptr;
    QRadioButton *RbTip[4] = {};

    // The results, set when the dialog closes with OK.
    int IdLocalitate = 0;
    int TipPersoana = 0; // 1 to 4, 0 when no type is chosen
    QDate DataCompletarii;

    // The date in the edit; invalid when it is empty.
    QDate DataAleasa() const;
    void RzBitBtn1Click();
};

} // namespace glebar
