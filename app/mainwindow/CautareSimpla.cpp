/*
 * A search for a household among the rows of the main list in the working year. The criteria are
 * locality, street, number, name, position number and CNP. The window is a stack of three pages:
 * criteria, a results tree, and "Ok"/"Renunt". ShowModal returns it to the criteria page and
 * rebuilds the locality list from the rows shown. RzBitBtn1Click reveals the other pages, collects
 * the criteria and lists what CautaPozitii returns. "Ok" or a double click looks the chosen
 * household id up again in the main window's proxy and selects that node. The helpers for the
 * header, the numeric field and the pages are also used by the multi-year search.
 */
#include "app/mainwindow/CautareSimpla.h"

#include "app/mainwindow/GlebarMain.h"
#include "foundation/controls/CentrareForme.h"
#include "foundation/controls/ZubEditors.h"
#include "foundation/controls/ZubHidePanel.h"
#include "platform/core/LaIesire.h"
#include "platform/ui/ApplicationHandler.h"
#include "register/DM.h"
#include "register/Intrebari.h"
#include "register/list/LogicaCautareSimpla.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace glebar {

namespace {

// The window height with only the criteria page showing.
constexpr int InaltimeCriterii = 256;
// The window height once the results and buttons pages are shown.
constexpr int InaltimeRezultate = 480;
// The minimum width of the type, volume and number column; results may widen it but never narrow
// it below this.
constexpr int LatimeTipVolPoz = 96;
// The minimum width of the head-of-household column, kept the same way.
constexpr int LatimeCapGospodarie = 128;

// The result's node carries the household id of the main list's row, not the
// row itself, so that "Ok" never reads a row a reload has freed meanwhile.
constexpr int RolIdR = Qt::UserRole;

} // namespace

// A white header with a bold title, two points larger, over a fixed hint about "Cauta". Both
// search windows use it.
QWidget *AntetCautare(QWidget *parinte, const QString &titlu)
{
    auto *antet = new QWidget(parinte);
    antet->setAutoFillBackground(true);
    QPalette paleta = antet->palette();
    paleta.setColor(QPalette::Window, QColor(255, 255, 255));
    antet->setPalette(paleta);
    auto *asezare = new QVBoxLayout(antet);
    auto *eticheta = new QLabel(titlu, antet);
    QFont font = eticheta->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 2);
    eticheta->setFont(font);
    asezare->addWidget(eticheta);
    asezare->addWidget(new QLabel(
        QStringLiteral(
            "Completati toate campurile pe care doriti sa le utilizati si apasati butonul \"Cauta\""),
        antet));
    return antet;
}

// The field takes whole numbers without dots or decimals. Enter, through UrmatorulControl, runs
// laEnter wrapped in RuleazaCuHandler instead of moving the focus on.
TZubNumEdit *EditNumericCautare(QWidget *parinte, const std::function<void()> &laEnter)
{
    auto *edit = new TZubNumEdit(parinte);
    edit->NoDots = true;
    edit->SetNrCifreDupaVirgula(0);
    edit->setFixedHeight(24);
    edit->Model().UrmatorulControl = [laEnter] { RuleazaCuHandler(laEnter); };
    return edit;
}

TZubHidePanelPage *PaginaCautare(TZubHidePanel *stiva, int inaltime)
{
    // A page is created at the stack's width with the given height and appended to the stack, so
    // pages stack in the order they are made.
    auto *pagina = new TZubHidePanelPage(stiva);
    pagina->resize(stiva->width(), inaltime);
    stiva->Adauga(pagina);
    return pagina;
}

TCautareSimpla::TCautareSimpla(TGlebarMain *glebarMain) : QDialog(glebarMain), glebarMain_(glebarMain)
{
    setWindowTitle(QStringLiteral("Cautare"));
    auto *asezare = new QVBoxLayout(this);
    asezare->setContentsMargins(0, 0, 0, 0);
    asezare->addWidget(AntetCautare(this, QStringLiteral("Cauta pozitie in baza de date")));
    Stiva = new TZubHidePanel(this);
    Stiva->resize(560, 10);
    asezare->addWidget(Stiva);
    asezare->addStretch(1);

    // criteria
    PaginaCriterii = PaginaCautare(Stiva, 150);
    auto *criterii = new QGridLayout(PaginaCriterii);
    ComboBox1 = new QComboBox(PaginaCriterii);
    Edit1 = new QLineEdit(PaginaCriterii);
    Edit2 = new QLineEdit(PaginaCriterii);
    Edit3 = new QLineEdit(PaginaCriterii);
    ZubNumEdit1 = EditNumericCautare(PaginaCriterii, [this] { RzBitBtn1Click(); });
    ZubNumEdit2 = EditNumericCautare(PaginaCriterii, [this] { RzBitBtn1Click(); });
    criterii->addWidget(new QLabel(QStringLiteral("Localitate:"), PaginaCriterii), 0, 0);
    criterii->addWidget(ComboBox1, 0, 1, 1, 3);
    criterii->addWidget(new QLabel(QStringLiteral("Strada:"), PaginaCriterii), 1, 0);
    criterii->addWidget(Edit1, 1, 1);
    criterii->addWidget(new QLabel(QStringLiteral("Numar:"), PaginaCriterii), 1, 2);
    criterii->addWidget(Edit2, 1, 3);
    criterii->addWidget(new QLabel(QStringLiteral("Nume si prenume"), PaginaCriterii), 2, 0);
    criterii->addWidget(Edit3, 2, 1, 1, 3);
    criterii->addWidget(new QLabel(QStringLiteral("Pozitia numarul:"), PaginaCriterii), 3, 0);
    criterii->addWidget(ZubNumEdit1, 3, 1);
    criterii->addWidget(new QLabel(QStringLiteral("CNP"), PaginaCriterii), 3, 2);
    criterii->addWidget(ZubNumEdit2, 3, 3);
    auto *butoane = new QHBoxLayout;
    butoane->addStretch(1);
    BtnCauta = new QPushButton(QStringLiteral("Cauta"), PaginaCriterii);
    BtnRenuntCriterii = new QPushButton(QStringLiteral("Renunt"), PaginaCriterii);
    butoane->addWidget(BtnCauta);
    butoane->addWidget(BtnRenuntCriterii);
    criterii->addLayout(butoane, 4, 0, 1, 4);
    connect(BtnCauta, &QPushButton::clicked, this,
            [this] { RuleazaCuHandler([this] { RzBitBtn1Click(); }); });
    connect(BtnRenuntCriterii, &QPushButton::clicked, this, &QDialog::reject);

    // results
    PaginaRezultate = PaginaCautare(Stiva, 200);
    auto *rezultate = new QVBoxLayout(PaginaRezultate);
    rezultate->addWidget(
        new QLabel(QStringLiteral("Selectati un rezultat din lista de mai jos"), PaginaRezultate));
    // One row per hit, with three columns; the household id is kept under RolIdR in column 0.
    VT = new QTreeWidget(PaginaRezultate);
    VT->setRootIsDecorated(false);
    VT->setUniformRowHeights(true);
    VT->setAllColumnsShowFocus(true);
    VT->setHeaderLabels({QStringLiteral("Tip / Vol / Poz nr"), QStringLiteral("Cap gospodarie"),
                         QStringLiteral("Adresa (Localitate, Strada, Nr)")});
    VT->setColumnWidth(0, LatimeTipVolPoz);
    VT->setColumnWidth(1, LatimeCapGospodarie);
    VT->setColumnWidth(2, 256);
    rezultate->addWidget(VT);
    // A double click on a result acts as "Ok".
    connect(VT, &QTreeWidget::itemDoubleClicked, this, [this] { RzBitBtn2Click(); });

    // Ok / Renunt
    PaginaButoane = PaginaCautare(Stiva, 44);
    auto *final = new QHBoxLayout(PaginaButoane);
    final->addStretch(1);
    BtnOk = new QPushButton(QStringLiteral("Ok"), PaginaButoane);
    auto *renunt = new QPushButton(QStringLiteral("Renunt"), PaginaButoane);
    final->addWidget(BtnOk);
    final->addWidget(renunt);
    connect(BtnOk, &QPushButton::clicked, this, &TCautareSimpla::RzBitBtn2Click);
    connect(renunt, &QPushButton::clicked, this, &QDialog::reject);
    resize(580, InaltimeCriterii);
}

int TCautareSimpla::ShowModal()
{
    // Each opening starts from the criteria page with an empty result list.
    VT->clear();
    Edit1->clear();
    Edit3->clear();
    ZubNumEdit1->SetText(QString());
    // BeginUpdate and EndUpdate bracket the page changes, so the stack is redone once.
    Stiva->BeginUpdate();
    PaginaCriterii->SetPanelVisible(true);
    PaginaRezultate->SetPanelVisible(false);
    PaginaButoane->SetPanelVisible(false);
    Stiva->EndUpdate();
    BtnRenuntCriterii->setVisible(true);
    BtnCauta->setDefault(true);
    resize(width(), InaltimeCriterii);
    // The blank first item means any locality. The rest come from the rows the main list shows
    // now.
    ComboBox1->clear();
    ComboBox1->addItem(QString());
    ComboBox1->addItems(LocalitatiPentruCautare(glebarMain_->Proxy().LiniiAfisate()));
    CentreazaForma(this, false);
    return Intrebari().ArataModal(*this);
}

void TCautareSimpla::RzBitBtn1Click()
{
    // Once results are shown, the criteria page's "Renunt" is hidden and the buttons page's own
    // "Renunt" takes over.
    BtnRenuntCriterii->setVisible(false);
    Stiva->BeginUpdate();
    PaginaRezultate->SetPanelVisible(true);
    PaginaButoane->SetPanelVisible(true);
    Stiva->EndUpdate();
    resize(width(), InaltimeRezultate);
    // grown by the results: kept whole on the screen, where the clerk put it when it fits
    PastreazaPeEcran(this);
    VT->clear();

    TCriteriiCautareSimpla criterii;
    // Index 0 is the blank item, which leaves Localitate unset.
    if (ComboBox1->currentIndex() > 0)
        criterii.Localitate = ComboBox1->currentText();
    criterii.PozNr = ZubNumEdit1->Text();
    criterii.Strada = Edit1->text();
    criterii.NrCasa = Edit2->text();
    criterii.Nume = Edit3->text();
    criterii.Cnp = ZubNumEdit2->Text();

    // The guard restores the cursor however the search ends, including by an exception.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TLaIesire cursor([] { QApplication::restoreOverrideCursor(); });
    // The hits point at rows of the main list's shown lines. Only their IdR is stored, as RolIdR
    // explains.
    const std::vector<TInfoLinie *> gasite =
        CautaPozitii(DM->Tr, DM->AnulDeLucru, glebarMain_->Proxy().LiniiAfisate(), criterii);
    for (TInfoLinie *linie : gasite) {
        auto *item = new QTreeWidgetItem(VT);
        for (int c = 0; c < 3; ++c)
            item->setText(c, TextRezultatCautare(*linie, c));
        item->setData(0, RolIdR, linie->IdR);
    }
    // the type, volume and number and the head of household are read whole
    for (const auto &[coloana, latime] : {std::pair{0, LatimeTipVolPoz}, std::pair{1, LatimeCapGospodarie}}) {
        VT->resizeColumnToContents(coloana);
        VT->setColumnWidth(coloana, std::max(latime, VT->columnWidth(coloana)));
    }
    // The first hit is made current and focused, so Enter or "Ok" picks it straight away.
    if (VT->topLevelItemCount() > 0) {
        VT->setCurrentItem(VT->topLevelItem(0));
        VT->setFocus();
    }
    // From now on Enter triggers "Ok" rather than a new search.
    BtnOk->setDefault(true);
}

void TCautareSimpla::RzBitBtn2Click()
{
    const QList<QTreeWidgetItem *> alese = VT->selectedItems();
    // With nothing selected, "Ok" does nothing and the window stays open.
    if (alese.isEmpty())
        return;
    // The id is looked up again in the proxy. If a reload dropped that household, the node is
    // invalid and the window stays open.
    const QModelIndex nod = glebarMain_->Proxy().NodPentruIdR(alese.first()->data(0, RolIdR).toInt());
    if (!nod.isValid())
        return;
    glebarMain_->SelecteazaNod(nod);
    accept();
}

} // namespace glebar
