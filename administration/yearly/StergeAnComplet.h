#pragma once

// "Sterge an complet": the years the database holds, one to choose, and its
// deletion from every year-bound table in one transaction after a question
// that names the issued documents going with it (the year of the
// workstations without one of their own, CONFIGURARE.AN, moves off it to the
// newest year left: glebar::StergeAnul). While it runs the window
// answers: each statement runs on a thread of its own, "Stop" stops it and
// leaves the year whole; once committed, the space is freed and the
// statistics recomputed under the same window, with a line of their own.

#include "foundation/controls/GlebarDialog.h"

class QComboBox;
class QLabel;
class QProgressBar;

namespace glebar {

class Transaction;

// The question before deleting a year, naming its issued documents.
QString IntrebareStergereAn(int an, int documenteEmise);
// The documents issued in the year.
int NumarDocumenteEmiseInAn(Transaction &tr, int an);

inline const QString MesajEliberareSpatiu =
    QStringLiteral("Se elibereaza spatiul ocupat de datele sterse si se recalculeaza statisticile...");

class TStergeAnComplet : public TGlebarDialog
{
    Q_OBJECT
public:
    explicit TStergeAnComplet(QWidget *parent = nullptr);

    // Fills the list of years (no year chosen).
    void FormCreate();
    // "Ok": a year must be chosen; asks, deletes it and closes with OK (a
    // stopped deletion keeps the window open, the year whole).
    void RzBitBtn1Click();
    // Deletes the chosen year; false when stopped.
    bool StergeAnul();

    QComboBox *RzComboBox1 = nullptr;
    QProgressBar *PB = nullptr;
    QLabel *LbStatus = nullptr;
    QPushButton *BtnStop = nullptr;

protected:
    void reject() override;

private:
    bool ocupat_ = false;
    bool oprit_ = false;
};

} // namespace glebar
