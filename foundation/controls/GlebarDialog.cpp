#include "foundation/controls/GlebarDialog.h"

#include "foundation/controls/CentrareForme.h"
#include "foundation/text/WinUtil.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace glebar {

namespace {

// A band of the frame in the program's green (the colour of the register's
// cover), darker towards the outer edge; the left bar carries the dialog's
// title, written upwards, so that a band never looks like an unpainted area.
class Banda : public QWidget
{
public:
    Banda(Qt::Orientation orientare, QWidget *parent) : QWidget(parent), orientare_(orientare) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QColor deschis(0x3b, 0x7d, 0x4f);
        const QColor inchis(0x1d, 0x4a, 0x2b);
        QLinearGradient g(0, 0, orientare_ == Qt::Horizontal ? 0 : width(),
                          orientare_ == Qt::Horizontal ? height() : 0);
        g.setColorAt(0, orientare_ == Qt::Horizontal ? deschis : inchis);
        g.setColorAt(1, orientare_ == Qt::Horizontal ? inchis : deschis);
        p.fillRect(rect(), g);
        if (orientare_ != Qt::Vertical)
            return;
        const QString titlu = window()->windowTitle();
        if (titlu.isEmpty())
            return;
        QFont font = p.font();
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor(0xf2, 0xe6, 0xb8));
        p.translate(0, height());
        p.rotate(-90);
        const QRect zona(8, 0, height() - 16, width());
        p.drawText(zona, Qt::AlignLeft | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(titlu, Qt::ElideRight, zona.width()));
    }

private:
    Qt::Orientation orientare_;
};

} // namespace

TGlebarDialog::TGlebarDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Dialog registru agricol"));
    resize(553, 340);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, ToQColor(clBtnFace));
    setPalette(paleta);

    auto *exterior = new QVBoxLayout(this);
    exterior->setContentsMargins(0, 0, 0, 0);
    exterior->setSpacing(0);
    auto *mijloc = new QHBoxLayout;
    mijloc->setSpacing(0);
    exterior->addLayout(mijloc, 1);

    ZubCD_LeftRepBar = new Banda(Qt::Vertical, this);
    ZubCD_LeftRepBar->setObjectName(QStringLiteral("ZubCD_LeftRepBar"));
    ZubCD_LeftRepBar->setFixedWidth(24);
    mijloc->addWidget(ZubCD_LeftRepBar);

    auto *zonaClient = new QVBoxLayout;
    zonaClient->setContentsMargins(6, 6, 6, 0);
    zonaClient->setSpacing(0);
    mijloc->addLayout(zonaClient, 1);
    ClientPanel = new QWidget(this);
    ClientPanel->setObjectName(QStringLiteral("ClientPanel"));
    zonaClient->addWidget(ClientPanel, 1);

    auto *butoane = new QHBoxLayout;
    butoane->setContentsMargins(0, 3, 0, 3);
    butoane->addStretch(1);
    RzBitBtn1 = new QPushButton(QStringLiteral("Ok"), this);
    RzBitBtn1->setObjectName(QStringLiteral("RzBitBtn1"));
    RzBitBtn1->setDefault(true);
    RzBitBtn2 = new QPushButton(QStringLiteral("Renunt"), this);
    RzBitBtn2->setObjectName(QStringLiteral("RzBitBtn2"));
    butoane->addWidget(RzBitBtn1);
    butoane->addWidget(RzBitBtn2);
    auto *fasie = new QWidget(this);
    fasie->setFixedHeight(30);
    fasie->setLayout(butoane);
    zonaClient->addWidget(fasie);
    connect(RzBitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    ZubCD_BottomPanel = new Banda(Qt::Horizontal, this);
    ZubCD_BottomPanel->setObjectName(QStringLiteral("ZubCD_BottomPanel"));
    ZubCD_BottomPanel->setFixedHeight(24);
    exterior->addWidget(ZubCD_BottomPanel);
}

void TGlebarDialog::showEvent(QShowEvent *event)
{
    // Placed here, not when made: a derived dialog sets its size after this
    // constructor has run.
    if (!centrat_) {
        centrat_ = true;
        IncadreazaForma(this);
        // The derived dialog's controls are made after "Ok" and "Renunt",
        // which would take the focus first: unless the dialog chose a control
        // itself, typing starts in its first field, and Enter does not confirm
        // a dialog nobody filled.
        if (!focusWidget())
            for (QWidget *w = nextInFocusChain(); w != this; w = w->nextInFocusChain())
                if (ClientPanel->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
                    w->isVisibleTo(this)) {
                    w->setFocus(Qt::TabFocusReason);
                    break;
                }
    }
    QDialog::showEvent(event);
}

} // namespace glebar
