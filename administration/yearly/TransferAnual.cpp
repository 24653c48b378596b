/*
 * Shows a small borderless, application-modal window while CopiazaAnul copies the working year
 * into the next one, then turns the result into a message for the clerk. VerificaSiTransfera shows
 * the window and runs the copy under a TServerSeparat. It feeds the copy a progress callback that
 * drives the bar and reports oprit_, and "Stop" only raises that flag. The free functions build
 * the refusal texts. SemnaleazaInstructiunea puts a failed statement's SQL on the clipboard and
 * raises its message as Exception.
 */
#include "administration/yearly/TransferAnual.h"

#include "foundation/controls/CentrareForme.h"
#include "platform/database/ServerSeparat.h"
#include "register/DM.h"
#include "register/Intrebari.h"
#include "register/PerioadeRegistru.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace glebar {

TTransferAnual::TTransferAnual(QWidget *parent) : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setWindowTitle(QStringLiteral("Transfer an"));
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(645, 78);
    // borderless: a plain frame of its own marks its edges
    auto *margine = new QFrame(this);
    margine->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto *exterior = new QVBoxLayout(this);
    exterior->setContentsMargins(0, 0, 0, 0);
    exterior->addWidget(margine);
    auto *cadru = new QGridLayout(margine);
    RzLabel1 = new QLabel(
        QStringLiteral("Realizam transferul datelor din anul curent in anul %1").arg(DM->AnulDeLucru + 1),
        this);
    PB = new QProgressBar(this);
    PB->setValue(0);
    Stop = new QPushButton(QStringLiteral("Stop"), this);
    cadru->addWidget(RzLabel1, 0, 0, 1, 2);
    cadru->addWidget(PB, 1, 0);
    cadru->addWidget(Stop, 1, 1);
    // The press only raises oprit_. The copy stops when the callback next returns false, or when
    // the server's predicate is asked.
    connect(Stop, &QPushButton::clicked, this, [this] {
        oprit_ = true;
        Stop->setEnabled(false);
    });
    CentreazaForma(this, false);
}

TRezultatTransfer TTransferAnual::VerificaSiTransfera()
{
    const int an = DM->AnulDeLucru;
    // The window is shown and painted before the long copy starts, so the clerk sees it at once.
    show();
    QApplication::processEvents();
    TRezultatTransfer rezultat;
    try {
        // each statement on a thread of its own: the window repaints and
        // "Stop" asks the server to stop the statement that runs
        const TServerSeparat server(
            DM->Db, [] { QApplication::processEvents(); }, [this] { return oprit_; });
        // CopiazaAnul gets the database itself, not the shared transaction.
        rezultat = CopiazaAnul(DM->Db, an, [this](int facute, int total) {
            PB->setMaximum(total);
            PB->setValue(facute);
            QApplication::processEvents(); // the bar moves and "Stop" is heard
            // every table copied: the commit and the index statistics follow,
            // which "Stop" no longer undoes
            if (facute == total && !oprit_)
                Stop->setEnabled(false);
            return !oprit_;
        });
    } catch (const EInstructiuneEsuata &e) {
        // The window is hidden before SemnaleazaInstructiunea throws, since the hide below is not
        // reached on this path.
        hide();
        SemnaleazaInstructiunea(e);
    }
    hide();
    // Only the two refusals and a stop get a message here; any other result returns silently to
    // the caller.
    if (rezultat == TRezultatTransfer::AnFaraFormulare)
        Intrebari().Mesaj(MesajAnFaraFormulare(an + 1));
    else if (rezultat == TRezultatTransfer::AnulUrmatorOcupat)
        Intrebari().Mesaj(QStringLiteral("Exista informatii pe anul ") + QString::number(an + 1) +
                          QStringLiteral("\n. Va rog stergeti toate datele utilizand comanda \n din meniul "
                                         "\"Administrare\" inainte de a realiza un nou transfer de date "
                                         "anual"));
    else if (rezultat == TRezultatTransfer::Oprit)
        Intrebari().Mesaj(QStringLiteral("Transferul a fost oprit. Nu s-a copiat nimic in anul ") +
                          QString::number(an + 1) + QLatin1Char('.'));
    return rezultat;
}

QString MesajAnFaraFormulare(int an)
{
    // The text from AnFaraFormulare gets the remark that nothing was copied appended.
    return AnFaraFormulare(an, QStringLiteral("datele nu pot fi transferate in acest an")) +
           QStringLiteral(" Nu s-a copiat nimic.");
}

QString TransferRefuzatDinainte(int an)
{
    // The forms of an + 1 are checked before anything is read, with the same text that an
    // AnFaraFormulare result shows. An empty string means the transfer may be tried.
    return StructuraAnuluiCunoscuta(an + 1) ? QString() : MesajAnFaraFormulare(an + 1);
}

void SemnaleazaInstructiunea(const EInstructiuneEsuata &e)
{
    // The SQL goes to the clipboard before the throw, so the clerk can paste the failing
    // statement.
    QApplication::clipboard()->setText(e.Sql);
    throw Exception(e.message() + QStringLiteral("\r\n(Vezi CLIPBOARD pentru SQL-ul in cauza)"));
}

} // namespace glebar
