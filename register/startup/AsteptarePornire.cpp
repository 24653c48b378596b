/*
 * Shows the modal waiting window while a workstation waits behind another one, and turns the
 * clerk's "Renunt" into an EAsteptareAbandonata. ArataAsteptarePornire keeps one window in a
 * static guarded pointer. The first call with a reason creates it, owned by the window that
 * FereastraCareAsteapta picks. Each later call updates the text and processes pending events, so
 * that a click on the button is noticed. An empty reason deletes the window. The button only sets
 * Renuntat; the throw happens at the next call that carries a reason.
 */
#include "register/startup/AsteptarePornire.h"

#include "foundation/controls/CentrareForme.h"
#include "platform/core/IesireProgram.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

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
    BtnRenunt->setToolTip(QStringLiteral("Nu mai astepta: la pornire programul se inchide, altfel "
                                         "ramane cum era inainte"));
    rand->addWidget(BtnRenunt);
    coloana->addLayout(rand);
    // The click only marks the wait as given up and disables the button, so a second click does
    // nothing; the window stays up until ArataAsteptarePornire sees the flag.
    connect(BtnRenunt, &QPushButton::clicked, this, [this] {
        Renuntat = true;
        BtnRenunt->setEnabled(false);
    });
}

void TFormaAsteptarePornire::ArataMotiv(const QString &motiv)
{
    LbMotiv->setText(motiv);
    // Size, mask and position are set only when the window first appears; later reasons change the
    // label's text without placing the window again.
    if (!isVisible()) {
        adjustSize();
        AplicaRegiune();
        if (QWidget *proprietar = parentWidget()) {
            // centred on the window that asked, kept on its screen
            QRect cadru(QPoint(), frameGeometry().size());
            cadru.moveCenter(proprietar->window()->frameGeometry().center());
            const QRect ecran = proprietar->screen()->availableGeometry();
            // The frame is clamped inside the owner's available screen, using right()+1 because
            // QRect's right edge is inclusive. For example, on a screen spanning 0..1919 with a
            // frame 500 wide centred at x=1800, the left edge 1550 becomes min(1550, 1420) = 1420.
            cadru.moveLeft(std::max(ecran.left(), std::min(cadru.left(), ecran.right() + 1 - cadru.width())));
            cadru.moveTop(std::max(ecran.top(), std::min(cadru.top(), ecran.bottom() + 1 - cadru.height())));
            move(cadru.topLeft());
        } else
            CentreazaForma(this, false);
        show();
    }
    // over the window that asked, also where no window manager keeps it there
    raise();
}

QWidget *FereastraCareAsteapta()
{
    if (QWidget *modala = QApplication::activeModalWidget())
        return modala;
    if (QWidget *activa = QApplication::activeWindow())
        return activa;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow *>(w) && w->isVisible())
            return w;
    return nullptr;
}

void ArataAsteptarePornire(const QString &motiv)
{
    // Without a QApplication there is no window to show, so the reason is ignored and no
    // abandonment can be raised.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    // Made at a wait and gone at its end: nothing of it outlives the
    // application object.
    static QPointer<TFormaAsteptarePornire> forma;
    // gone, the window that asked has the keyboard again
    const auto inchide = [] {
        // The owner is captured in its own guarded pointer before the window is deleted. It is
        // reactivated only if it still exists and is visible.
        const QPointer<QWidget> proprietar = forma ? forma->parentWidget() : nullptr;
        delete forma.data();
        if (proprietar && proprietar->isVisible())
            proprietar->activateWindow();
    };
    if (motiv.isEmpty()) {
        inchide();
        return;
    }
    if (!forma) {
        forma = new TFormaAsteptarePornire(FereastraCareAsteapta());
        // ApplicationModal: the other windows take no input during the wait, although
        // processEvents still lets them repaint.
        forma->setWindowModality(Qt::ApplicationModal);
    }
    // Once the clerk gave up, the reason is not shown again; the check below closes the window and
    // throws.
    if (!forma->Renuntat) {
        forma->ArataMotiv(motiv);
        // This delivers a pending click on "Renunt" and the repaints, so the check right after it
        // can see Renuntat set during this call.
        QCoreApplication::processEvents();
    }
    if (forma->Renuntat) {
        inchide();
        throw EAsteptareAbandonata();
    }
}

} // namespace glebar
