/*
 * A search window that looks for a member by name and CNP across every year of the register.
 * "Cauta" runs CautaMultianual on the shared transaction behind a wait form that offers "Stop". A
 * hit fills a paragraph of links and grows the window from the criteria height to the results
 * height. A link carries a value that decodes into a year and a position. Following it switches
 * the main window to that year, reloads the list and selects the position there. The main window
 * given to the constructor is kept for those calls.
 */
#include "app/mainwindow/CautareMultianuala.h"

#include "app/mainwindow/CautareSimpla.h"
#include "app/mainwindow/GlebarMain.h"
#include "foundation/controls/CentrareForme.h"
#include "foundation/controls/ZubEditors.h"
#include "foundation/controls/ZubHidePanel.h"
#include "foundation/controls/ZubParagraf.h"
#include "platform/core/LaIesire.h"
#include "platform/ui/ApplicationHandler.h"
#include "register/DM.h"
#include "register/Intrebari.h"
#include "register/list/LogicaCautareMultianuala.h"
#include "reports/VaRogAsteptati.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace glebar {

namespace {

// The window height with only the criteria showing.
constexpr int InaltimeCriterii = 220;
// The window height once the results page is shown.
constexpr int InaltimeRezultate = 450;

} // namespace

TCautareMultianuala::TCautareMultianuala(TGlebarMain *glebarMain)
    : QDialog(glebarMain), glebarMain_(glebarMain)
{
    setWindowTitle(QStringLiteral("Cautare multianuala"));
    auto *asezare = new QVBoxLayout(this);
    asezare->setContentsMargins(0, 0, 0, 0);
    asezare->addWidget(
        AntetCautare(this, QStringLiteral("Cauta pozitie in baza de date pe toti ani introdusi")));
    Stiva = new TZubHidePanel(this);
    Stiva->resize(560, 10);
    asezare->addWidget(Stiva);

    // The criteria page and the results page are stacked in Stiva; the results page stays hidden
    // until the first hit.
    PaginaCriterii = PaginaCautare(Stiva, 110);
    auto *criterii = new QGridLayout(PaginaCriterii);
    RzEdit1 = new QLineEdit(PaginaCriterii);
    // Enter in the CNP field runs the search, like "Cauta".
    ZubNumEdit1 = EditNumericCautare(PaginaCriterii, [this] { RzBitBtn3Click(); });
    criterii->addWidget(new QLabel(QStringLiteral("Nume si prenume:"), PaginaCriterii), 0, 0);
    criterii->addWidget(RzEdit1, 0, 1);
    criterii->addWidget(new QLabel(QStringLiteral("CNP:"), PaginaCriterii), 1, 0);
    criterii->addWidget(ZubNumEdit1, 1, 1);
    auto *butoane = new QHBoxLayout;
    butoane->addStretch(1);
    BtnCauta = new QPushButton(QStringLiteral("Cauta"), PaginaCriterii);
    auto *renunt = new QPushButton(QStringLiteral("Renunt"), PaginaCriterii);
    butoane->addWidget(BtnCauta);
    butoane->addWidget(renunt);
    criterii->addLayout(butoane, 2, 0, 1, 2);
    BtnCauta->setDefault(true);
    connect(BtnCauta, &QPushButton::clicked, this,
            [this] { RuleazaCuHandler([this] { RzBitBtn3Click(); }); });
    connect(renunt, &QPushButton::clicked, this, &QDialog::reject);

    PaginaRezultate = PaginaCautare(Stiva, 300);
    auto *rezultate = new QVBoxLayout(PaginaRezultate);
    ScrollBox1 = new QScrollArea(PaginaRezultate);
    ScrollBox1->setWidgetResizable(true);
    ZubParagraf1 = new TZubParagraf;
    ZubParagraf1->SetAutoHeight(true);
    ScrollBox1->setWidget(ZubParagraf1);
    rezultate->addWidget(ScrollBox1);
    // Each link carries one 64-bit value, which ZubParagraf1Link splits into a year and a
    // position.
    connect(ZubParagraf1, &TZubParagraf::OnLink, this, [this](QObject *, std::int64_t valoare) {
        RuleazaCuHandler([this, valoare] { ZubParagraf1Link(valoare); });
    });
    PaginaRezultate->SetPanelVisible(false);
    asezare->addStretch(1);
    resize(580, InaltimeCriterii);
}

int TCautareMultianuala::ShowModal()
{
    // The window is centred again each time it is shown, and the cursor starts in the name field.
    CentreazaForma(this, false);
    RzEdit1->setFocus();
    return Intrebari().ArataModal(*this);
}

void TCautareMultianuala::RzBitBtn3Click()
{
    TRezultatCautareMultianuala rezultat;
    {
        // every member of every year is read: the statement runs while the
        // windows repaint, the form with "Stop" after half a second
        TPasiRaport pasi(QStringLiteral("Se cauta in toti anii registrului..."), 0,
                         TPasiRaport::TAratare::DupaJumatateSec);
        pasi.Forma().setWindowTitle(QStringLiteral("Cautare multianuala"));
        pasi.Forma().LbMesaj->setText(
            QStringLiteral("Va rog asteptati putin, se cauta persoana in toti anii."));
        try {
            rezultat = CautaMultianual(DM->Tr, RzEdit1->text(), ZubNumEdit1->Text());
        } catch (const ERaportOprit &) {
            return; // stopped by the clerk: the criteria stay as typed
        }
    }
    // Only a hit fills and shows the results page; the other two outcomes leave the window as it
    // was and show a message.
    switch (rezultat.Rezultat) {
    case TRezultatCautareMultianuala::NimicDeCautat:
        Intrebari().Mesaj(MesajNimicDeCautat);
        return;
    case TRezultatCautareMultianuala::NimicGasit:
        Intrebari().Mesaj(MesajNimicGasit);
        return;
    case TRezultatCautareMultianuala::Gasit:
        break;
    }
    ZubParagraf1->SetText(rezultat.Text);
    PaginaRezultate->SetPanelVisible(true);
    resize(width(), InaltimeRezultate);
    // grown by the results: kept whole on the screen, where the clerk put it when it fits
    PastreazaPeEcran(this);
}

void TCautareMultianuala::ZubParagraf1Link(std::int64_t valoare)
{
    // The year and the household id are both decoded from the link's single value.
    const int an = AnDinLegatura(valoare);
    const int idR = int(PozitieDinLegatura(valoare));
    // The year is shown before the change is attempted.
    glebarMain_->AfiseazaAnul(an);
    {
        // the year shown is the working year, however the change ended; one
        // given up ("Renunt" in the wait behind another workstation) leaves
        // the search open with its results
        const TLaIesire arata([this] { glebarMain_->AfiseazaAnul(DM->AnulDeLucru); });
        // A change given up returns here, and the guard shows the unchanged working year again.
        if (DM->SetCurrentYear(an) == TSchimbareAn::Renuntata)
            return;
    }
    // the reload runs now, not after the pending messages: the position is looked for right after
    glebarMain_->IncarcaPozitii();
    const QModelIndex nod = glebarMain_->Proxy().NodPentruIdR(idR);
    // If the position is not in the main list, the window stays open, although the working year
    // has already changed.
    if (!nod.isValid())
        return;
    glebarMain_->SelecteazaNod(nod);
    // The window closes only once the position has been selected in the main list.
    accept();
}

} // namespace glebar
