/*
 * Builds the shared wizard frame: a page area whose grid stacks every page in one cell, a
 * separator line, and a right-aligned button row. AsazaPagina only adds pages hidden. The derived
 * class chooses which page is visible and does the work behind the forward and back buttons.
 */
#include "foundation/controls/CadruWizard.h"

#include "platform/ui/ApplicationHandler.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace glebar {

TCadruWizard::TCadruWizard(QWidget *parent) : QDialog(parent)
{
    auto *asezare = new QVBoxLayout(this);
    asezare->setContentsMargins(0, 0, 0, 0);
    asezare->setSpacing(0);
    SuportPagina = new QWidget(this);
    SuportPagina->setObjectName(QStringLiteral("SuportPagina"));
    auto *stiva = new QGridLayout(SuportPagina); // every page in the one cell; only the shown one counts
    stiva->setContentsMargins(0, 0, 0, 0);
    asezare->addWidget(SuportPagina, 1);

    auto *linie = new QFrame(this);
    linie->setFrameShape(QFrame::HLine);
    linie->setFrameShadow(QFrame::Sunken);
    asezare->addWidget(linie);

    auto *butoane = new QHBoxLayout;
    butoane->setContentsMargins(8, 6, 8, 8);
    butoane->addStretch(1);
    BtnInapoi = new QPushButton(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("Inapoi"), this);
    BtnInapoi->setObjectName(QStringLiteral("BtnInapoi"));
    // Only the forward button should answer Enter; the others must not become default when they
    // take focus.
    BtnInapoi->setAutoDefault(false);
    BtnInapoi->hide();
    BtnInainte = new QPushButton(this);
    BtnInainte->setObjectName(QStringLiteral("BtnInainte"));
    BtnInainte->setLayoutDirection(Qt::RightToLeft); // the glyph on the right
    BtnInainte->setDefault(true);
    BtnRenunt =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Renunt"), this);
    BtnRenunt->setObjectName(QStringLiteral("BtnRenunt"));
    BtnRenunt->setAutoDefault(false);
    for (QPushButton *b : {BtnInapoi, BtnInainte, BtnRenunt}) {
        b->setMinimumWidth(100);
        butoane->addWidget(b);
    }
    asezare->addLayout(butoane);
    // Sets the not-last caption and arrow before any page exists, so the button never shows empty.
    ArataUltimaPagina(false);

    // Each step runs through RuleazaCuHandler, so the derived wizard's Inainte and Inapoi run
    // under the application's handler rather than straight from the signal.
    connect(BtnInainte, &QPushButton::clicked, this, [this] { RuleazaCuHandler([this] { Inainte(); }); });
    connect(BtnInapoi, &QPushButton::clicked, this, [this] { RuleazaCuHandler([this] { Inapoi(); }); });
    connect(BtnRenunt, &QPushButton::clicked, this, &QDialog::reject);
}

void TCadruWizard::AsazaPagina(QWidget *pagina)
{
    // Hidden before reparenting so the page does not appear. Since every page shares cell (0,0),
    // whichever one is visible fills the area.
    pagina->hide();
    pagina->setParent(SuportPagina);
    // The cast relies on the grid made in the constructor still being SuportPagina's layout.
    static_cast<QGridLayout *>(SuportPagina->layout())->addWidget(pagina, 0, 0);
}

void TCadruWizard::ArataUltimaPagina(bool ultima)
{
    BtnInainte->setText(ultima ? QStringLiteral("Finalizeaza") : QStringLiteral("Inainte"));
    BtnInainte->setIcon(
        style()->standardIcon(ultima ? QStyle::SP_DialogApplyButton : QStyle::SP_ArrowForward));
}

} // namespace glebar
