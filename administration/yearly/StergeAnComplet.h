#pragma once

// "Sterge an complet": the years the database holds, one to choose, and its
// deletion from every year-bound table in one transaction after a question.

#include "foundation/controls/GlebarDialog.h"

class QComboBox;
class QProgressBar;

namespace glebar {

class TStergeAnComplet : public TGlebarDialog
{
    Q_OBJECT
public:
    explicit TStergeAnComplet(QWidget *parent = nullptr);

    // Fills the list of years (no year chosen).
    void FormCreate();
    // "Ok": a year must be chosen; asks, deletes it and closes with OK.
    void RzBitBtn1Click();
    // Deletes the chosen year.
    void StergeAnul();

    QComboBox *RzComboBox1 = nullptr;
    QProgressBar *PB = nullptr;

protected:
    void reject() override;

private:
    bool ocupat_ = false;
};

} // namespace glebar
