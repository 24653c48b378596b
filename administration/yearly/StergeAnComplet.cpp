/*
 * Lets the clerk pick a year that holds data, confirm a question that names how many issued
 * documents go with it, and then delete that year through glebar::StergeAnul. The delete runs in a
 * transaction of its own. The constructor builds the year list, the progress bar, "Stop" and a
 * status line, then fills the years through FormCreate. "Ok" runs RzBitBtn1Click, which locks the
 * controls, raises ocupat_ and calls the member StergeAnul. The flag oprit_ is shared by three
 * things: the "Stop" button, the progress callbacks and the stop predicate given to
 * TServerSeparat. While ocupat_ is set, reject refuses to close the window.
 */
#include "administration/yearly/StergeAnComplet.h"

#include "administration/yearly/CatalogTabele.h"
#include "administration/yearly/TransferAnual.h"
#include "platform/core/LaIesire.h"
#include "platform/database/Database.h"
#include "platform/database/Query.h"
#include "platform/database/ServerSeparat.h"
#include "platform/ui/ApplicationHandler.h"
#include "register/DM.h"
#include "register/Intrebari.h"
#include "register/list/GlebarMainComenzi.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace glebar {

QString IntrebareStergereAn(int an, int documenteEmise)
{
    // The count is passed on to DocumenteEmiseSterse, which adds the part of the question about
    // the issued documents deleted along with the year.
    return QStringLiteral("Doriti sa stergeti toate datele de pe anul: ") + QString::number(an) +
           DocumenteEmiseSterse(documenteEmise, QStringLiteral("in acest an"));
}

int NumarDocumenteEmiseInAn(Transaction &tr, int an)
{
    // The count is read under a TransactionGuard on the caller's transaction; RzBitBtn1Click
    // passes the shared DM->Tr.
    TransactionGuard garda(tr);
    Query q(tr);
    q.SetSQL(QStringLiteral("select count(*) from DOCUMENTE_EMISE where AN = :AN"));
    q.ParamByName("AN").SetAsInteger(an);
    q.Open();
    // count(*) always yields exactly one row, so the first field is read without checking for an
    // empty result; a year with no issued documents gives 0.
    return q.Fields(0).AsInteger();
}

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
    auto *bara = new QHBoxLayout;
    bara->addWidget(PB, 1);
    BtnStop = new QPushButton(QStringLiteral("Stop"), ClientPanel);
    BtnStop->setEnabled(false);
    bara->addWidget(BtnStop);
    cadru->addLayout(bara);
    LbStatus = new QLabel(ClientPanel);
    LbStatus->setWordWrap(true);
    // Room for two lines is reserved, so a long status message that wraps does not make the window
    // jump.
    LbStatus->setMinimumHeight(2 * LbStatus->fontMetrics().lineSpacing());
    cadru->addWidget(LbStatus);
    cadru->addStretch();
    resize(460, 200);
    connect(RzBitBtn1, &QPushButton::clicked, this,
            [this] { RuleazaCuHandler([this] { RzBitBtn1Click(); }); });
    // "Stop" only raises oprit_. The running work sees it through the progress callbacks, which
    // then return false, and through the predicate of TServerSeparat. Disabling the button ignores
    // further presses.
    connect(BtnStop, &QPushButton::clicked, this, [this] {
        oprit_ = true;
        BtnStop->setEnabled(false);
    });
    FormCreate();
}

void TStergeAnComplet::FormCreate()
{
    // Cleared first, so a second call does not list the years twice.
    RzComboBox1->clear();
    // the years as the start-up finds them, through the key's index
    for (int an : AniCuDate(DM->Tr))
        RzComboBox1->addItem(QString::number(an), an);
    // With index -1 no year is preselected, which forces the explicit choice that RzBitBtn1Click
    // checks for.
    RzComboBox1->setCurrentIndex(-1);
}

void TStergeAnComplet::RzBitBtn1Click()
{
    // An index of -1 means nothing was chosen; this also covers an empty list.
    if (RzComboBox1->currentIndex() < 0) {
        Intrebari().Mesaj(QStringLiteral("Alegeti anul ale carui date doriti sa le stergeti."));
        return;
    }
    const int an = RzComboBox1->currentData().toInt();
    // The count is read before the question is asked. Answering no returns with nothing changed
    // and the controls untouched.
    if (!Intrebari().Intrebare(IntrebareStergereAn(an, NumarDocumenteEmiseInAn(DM->Tr, an))))
        return;
    bool sters = false;
    {
        // The scope guard puts the buttons, the year list, ocupat_ and the cursor back when the
        // block is left. This also covers the case where StergeAnul throws out of
        // SemnaleazaInstructiunea.
        const TLaIesire reactiveaza([this] {
            ocupat_ = false;
            BtnStop->setEnabled(false);
            RzBitBtn1->setEnabled(true);
            RzBitBtn2->setEnabled(true);
            RzComboBox1->setEnabled(true);
            QApplication::restoreOverrideCursor();
        });
        ocupat_ = true;
        // oprit_ is reset so that a "Stop" from an earlier, stopped run does not stop this one at
        // once.
        oprit_ = false;
        RzBitBtn1->setEnabled(false);
        RzBitBtn2->setEnabled(false);
        RzComboBox1->setEnabled(false);
        BtnStop->setEnabled(true);
        QApplication::setOverrideCursor(Qt::BusyCursor);
        sters = StergeAnul();
    }
    // The window is accepted only after the block has closed, so the controls are already
    // restored. A stopped deletion keeps the window open with its status message.
    if (sters)
        accept();
}

bool TStergeAnComplet::StergeAnul()
{
    // The year list stays disabled during the run, so this is the year that was confirmed in
    // RzBitBtn1Click.
    const int an = RzComboBox1->currentData().toInt();
    LbStatus->setText(QStringLiteral("Se sterg datele anului %1...").arg(an));
    PB->setValue(0);
    // a transaction of its own: the window answers meanwhile, which may use the shared one
    Transaction tr(DM->Db);
    // each statement on a thread of its own: the window repaints and "Stop"
    // asks the server to stop the statement that runs
    const TServerSeparat server(
        DM->Db, [] { QApplication::processEvents(); }, [this] { return oprit_; });
    // arata sizes the bar to total, processes events so that "Stop" is heard, and returns false
    // once oprit_ is set. That return value is how the deletion learns to stop.
    const auto arata = [this](int facute, int total) {
        PB->setMaximum(total);
        PB->setValue(facute);
        QApplication::processEvents();
        return !oprit_;
    };
    bool sters = false;
    try {
        // Two callbacks are passed. The second calls arata too, but on its call with facute at 0
        // it switches the status line to MesajEliberareSpatiu.
        sters = glebar::StergeAnul(tr, an, arata, [&](int facute, int total) {
            if (facute == 0) {
                // committed: what is left cannot be undone, only stopped
                LbStatus->setText(MesajEliberareSpatiu);
            }
            return arata(facute, total);
        });
    } catch (const EInstructiuneEsuata &e) {
        PB->setValue(0);
        LbStatus->clear();
        SemnaleazaInstructiunea(e);
    }
    // This branch is reached when glebar::StergeAnul returns false.
    if (!sters) {
        PB->setValue(0);
        LbStatus->setText(
            QStringLiteral("Stergerea a fost oprita. Datele anului %1 au ramas neatinse.").arg(an));
    }
    return sters;
}

void TStergeAnComplet::reject()
{
    // While a deletion runs, Escape and the close button do nothing.
    if (!ocupat_) // not while the deletion runs
        TGlebarDialog::reject();
}

} // namespace glebar
