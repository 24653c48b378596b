#include "register/startup/AsteptarePornire.h"

#include "foundation/controls/CentrareForme.h"
#include "platform/core/IesireProgram.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace glebar {

TFormaAsteptarePornire::TFormaAsteptarePornire(QWidget *parent) : TNicePopUp(parent)
{
    setObjectName(QStringLiteral("FormaAsteptarePornire"));
    setWindowTitle(QStringLiteral("Glebar"));
    SetHaveShadow(true);
    auto *coloana = new QVBoxLayout(this);
    coloana->setContentsMargins(24, 18, 27, 21);
    coloana->setSpacing(14);
    auto *titlu = new QLabel(QStringLiteral("Programul asteapta alt calculator"), this);
    QFont font = titlu->font();
    font.setBold(true);
    titlu->setFont(font);
    coloana->addWidget(titlu);
    LbMotiv = new QLabel(this);
    LbMotiv->setObjectName(QStringLiteral("LbMotiv"));
    LbMotiv->setWordWrap(true);
    LbMotiv->setMinimumWidth(420);
    coloana->addWidget(LbMotiv);
    auto *rand = new QHBoxLayout;
    rand->addStretch();
    BtnRenunt = new QPushButton(QStringLiteral("Renunt"), this);
    BtnRenunt->setObjectName(QStringLiteral("BtnRenunt"));
    BtnRenunt->setToolTip(QStringLiteral("Inchide programul fara sa mai astepte"));
    rand->addWidget(BtnRenunt);
    coloana->addLayout(rand);
    connect(BtnRenunt, &QPushButton::clicked, this, [this] {
        Renuntat = true;
        BtnRenunt->setEnabled(false);
    });
}

void TFormaAsteptarePornire::ArataMotiv(const QString &motiv)
{
    LbMotiv->setText(motiv);
    if (!isVisible()) {
        adjustSize();
        AplicaRegiune();
        CentreazaForma(this, false);
        show();
        raise();
    }
}

void ArataAsteptarePornire(const QString &motiv)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    // Made at a wait and gone at its end: nothing of it outlives the
    // application object.
    static QPointer<TFormaAsteptarePornire> forma;
    if (motiv.isEmpty()) {
        delete forma.data();
        return;
    }
    if (!forma)
        forma = new TFormaAsteptarePornire;
    if (!forma->Renuntat) {
        forma->ArataMotiv(motiv);
        QCoreApplication::processEvents();
    }
    if (forma->Renuntat) {
        delete forma.data();
        throw EIesireProgram(0);
    }
}

} // namespace glebar
