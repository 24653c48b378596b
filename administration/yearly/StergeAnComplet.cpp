#include "administration/yearly/StergeAnComplet.h"

#include "administration/yearly/CatalogTabele.h"
#include "administration/yearly/TransferAnual.h"
#include "platform/core/LaIesire.h"
#include "platform/ui/ApplicationHandler.h"
#include "register/DM.h"
#include "register/Intrebari.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace glebar {

TStergeAnComplet::TStergeAnComplet(QWidget *parent) : TGlebarDialog(parent)
{
    setWindowTitle(QStringLiteral("Sterge an complet"));
    auto *cadru = new QVBoxLayout(ClientPanel);
    auto *rand = new QFormLayout;
    RzComboBox1 = new QComboBox(ClientPanel);
    RzComboBox1->setFixedWidth(110);
    rand->addRow(QStringLiteral("Anul:"), RzComboBox1);
    cadru->addLayout(rand);
    PB = new QProgressBar(ClientPanel);
    PB->setValue(0);
    cadru->addWidget(PB);
    cadru->addStretch();
    resize(400, 170);
    connect(RzBitBtn1, &QPushButton::clicked, this,
            [this] { RuleazaCuHandler([this] { RzBitBtn1Click(); }); });
    FormCreate();
}

void TStergeAnComplet::FormCreate()
{
    RzComboBox1->clear();
    // the years as the start-up finds them, through the key's index
    for (int an : AniCuDate(DM->Tr))
        RzComboBox1->addItem(QString::number(an), an);
    RzComboBox1->setCurrentIndex(-1);
}

void TStergeAnComplet::RzBitBtn1Click()
{
    if (RzComboBox1->currentIndex() < 0) {
        Intrebari().Mesaj(QStringLiteral("Alegeti anul ale carui date doriti sa le stergeti."));
        return;
    }
    if (!Intrebari().Intrebare(QStringLiteral("Doriti sa stergeti toate datele de pe anul: ") +
                               RzComboBox1->currentText()))
        return;
    const TLaIesire reactiveaza([this] {
        ocupat_ = false;
        RzBitBtn1->setEnabled(true);
        RzBitBtn2->setEnabled(true);
    });
    ocupat_ = true;
    RzBitBtn1->setEnabled(false);
    RzBitBtn2->setEnabled(false);
    StergeAnul();
    accept();
}

void TStergeAnComplet::StergeAnul()
{
    const int an = RzComboBox1->currentData().toInt();
    // a transaction of its own: the bar lets pending messages run, which may use the shared one
    Transaction tr(DM->Db);
    try {
        glebar::StergeAnul(tr, an, [this](int facute, int total) {
            PB->setMaximum(total);
            PB->setValue(facute);
            PB->repaint();
            QApplication::processEvents();
            return true;
        });
    } catch (const EInstructiuneEsuata &e) {
        PB->setValue(0);
        SemnaleazaInstructiunea(e);
    }
}

void TStergeAnComplet::reject()
{
    if (!ocupat_) // not while the deletion runs
        TGlebarDialog::reject();
}

} // namespace glebar
