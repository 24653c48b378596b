/*
 * Builds the two simple pages of the configuration window. The information page fills with the
 * Base colour and shows a 40-pixel band holding the information icon, beside a paragraph control
 * whose text comes from the page's parameter. The parcels page lays out an empty 41-pixel top
 * band, a list with no columns and a hidden header, and a row of three disabled buttons with
 * nothing connected to them.
 */
#include "administration/configuration/ConfigurareAgricolInfo.h"

#include "foundation/controls/ZubParagraf.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace glebar {

TFrmConfigurareAgricolInfo::TFrmConfigurareAgricolInfo(QWidget *owner, const QVariant &parametru)
    : TGenericFrmConfigurareAgricol(owner, parametru)
{
    // The page fills itself with the Base colour, so it matches Panel2 rather than the default
    // window colour.
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, paleta.color(QPalette::Base));
    setPalette(paleta);

    auto *asezare = new QHBoxLayout(this);
    asezare->setContentsMargins(0, 0, 0, 0);
    asezare->setSpacing(0);
    auto *banda = new QWidget(this);
    banda->setFixedWidth(40);
    auto *asezareBanda = new QVBoxLayout(banda);
    asezareBanda->setContentsMargins(4, 8, 4, 4);
    Image1 = new QLabel(banda);
    Image1->setFixedSize(32, 32);
    Image1->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    asezareBanda->addWidget(Image1);
    asezareBanda->addStretch(1);
    asezare->addWidget(banda);

    ZubParagraf1 = new TZubParagraf(this);
    // The paragraph gets the window colour too, so no seam shows beside the band.
    ZubParagraf1->SetBkColor(clWindow);
    // A group node given no text passes an empty parameter, and the paragraph is left blank.
    ZubParagraf1->SetText(parametru.toString());
    asezare->addWidget(ZubParagraf1, 1);
}

TFrmCfgParcele::TFrmCfgParcele(QWidget *owner, const QVariant &parametru)
    : TGenericFrmConfigurareAgricol(owner, parametru)
{
    auto *asezare = new QVBoxLayout(this);
    asezare->setContentsMargins(0, 0, 0, 0);
    auto *sus = new QWidget(this);
    sus->setFixedHeight(41);
    asezare->addWidget(sus);
    VT = new QTreeWidget(this);
    VT->setColumnCount(0);
    VT->header()->hide();
    asezare->addWidget(VT, 1);
    auto *jos = new QWidget(this);
    auto *butoane = new QHBoxLayout(jos);
    // The buttons use the shared pictures 0, 1 and 2 through ImagineButon.
    RzBitBtnAdauga = new QPushButton(ImagineButon(0), QStringLiteral("Adauga"), jos);
    RzBitBtnEditeaza = new QPushButton(ImagineButon(1), QStringLiteral("Editeaza"), jos);
    RzBitBtnSterge = new QPushButton(ImagineButon(2), QStringLiteral("Sterge"), jos);
    for (QPushButton *b : {RzBitBtnAdauga, RzBitBtnEditeaza, RzBitBtnSterge}) {
        // Disabled and unconnected, the buttons cannot act on the empty list.
        b->setEnabled(false);
        butoane->addWidget(b);
    }
    butoane->addStretch(1);
    asezare->addWidget(jos);
}

} // namespace glebar
