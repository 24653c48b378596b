/*
 * Builds the base add/edit dialog for a nomenclature row: labelled edits for the row's code, name
 * and formula, a "Vizibil" box, a sunken rule, and "OK" and "Renunt" buttons. The fields sit in an
 * inner column, campuri_, which derived dialogs extend through AdaugaControl, so their controls
 * land above the stretch and the buttons. Only "Renunt" is connected here. Potriveste has to run
 * again after a derived dialog adds or hides controls, because the size it fixes is measured at
 * that moment.
 */
#include "administration/configuration/AdaugaCategorieGeneric.h"

#include "foundation/controls/CentrareForme.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace glebar {

TAdaugaCategorieGeneric::TAdaugaCategorieGeneric(QWidget *owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Adauga categorie ..."));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto *exterior = new QVBoxLayout(this);
    exterior->setContentsMargins(8, 8, 8, 8);
    exterior->setSpacing(4);
    campuri_ = new QVBoxLayout;
    campuri_->setSpacing(2);
    exterior->addLayout(campuri_);

    Label1 = new QLabel(QStringLiteral("Nr. linie"), this);
    RzEdit1 = new QLineEdit(this);
    RzEdit1->setMaximumWidth(120);
    Label2 = new QLabel(QStringLiteral("Denumire categorie"), this);
    RzEdit2 = new QLineEdit(this);
    lbFormula = new QLabel(QStringLiteral("Formula:"), this);
    edFormula = new QLineEdit(this);
    RzCheckBox1 = new QCheckBox(QStringLiteral("Vizibil"), this);
    // Each label is tied to its edit, so activating the label moves focus to the field it names.
    Label1->setBuddy(RzEdit1);
    Label2->setBuddy(RzEdit2);
    lbFormula->setBuddy(edFormula);
    for (QWidget *w : {static_cast<QWidget *>(Label1), static_cast<QWidget *>(RzEdit1),
                       static_cast<QWidget *>(Label2), static_cast<QWidget *>(RzEdit2),
                       static_cast<QWidget *>(lbFormula), static_cast<QWidget *>(edFormula)})
        campuri_->addWidget(w);
    campuri_->addSpacing(4);
    campuri_->addWidget(RzCheckBox1);

    // The stretch sits between the fields and the rule, so any extra height goes there and not
    // between the fields.
    exterior->addStretch(1);
    Bevel1 = new QFrame(this);
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    exterior->addWidget(Bevel1);

    auto *butoane = new QHBoxLayout;
    butoane->addStretch(1);
    RzBitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    RzBitBtn1->setDefault(true);
    RzBitBtn2 = new QPushButton(QStringLiteral("Renunt"), this);
    butoane->addWidget(RzBitBtn1);
    butoane->addWidget(RzBitBtn2);
    exterior->addLayout(butoane);
    // Result 2 differs from QDialog's Accepted (1) and Rejected (0), so callers can tell "Renunt"
    // apart from the close box.
    connect(RzBitBtn2, &QPushButton::clicked, this, [this] { done(2); });

    Potriveste(432);
}

void TAdaugaCategorieGeneric::AdaugaControl(QWidget *control)
{
    campuri_->addWidget(control);
}

void TAdaugaCategorieGeneric::Potriveste(int latime)
{
    // Activating first makes sizeHint count controls shown or hidden since the last pass. For
    // example, with latime 432 and a hinted width of 380, the width is 432; with a hint of 500 it
    // is 500.
    layout()->activate();
    setFixedSize(std::max(latime, sizeHint().width()), sizeHint().height());
    CentreazaForma(this, false);
}

} // namespace glebar
