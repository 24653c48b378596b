/*
 * Implements the localities configuration page and its dialogs for a locality and for a place. The
 * left list VTL shows the localities of ListaLocalitati, which Umple reloads from the database.
 * The right list VTDP shows the places of the locality focused in VTL, and VTLFocusChanged
 * rebuilds it on every focus change. Rows in both lists hold raw pointers to TLocalitate or TLoc
 * objects, so the lists are rebuilt whenever those objects are replaced. A locality change reloads
 * the whole list, while a place change edits the focused locality's Locuri in memory and refreshes
 * the rows. Every write goes through Schimba inside a configuration transaction.
 */
#include "administration/configuration/FrmConfigurareLocalitati.h"

#include "administration/configuration/ButonPagina.h"
#include "administration/configuration/SchimbareConfigurare.h"
#include "platform/database/Database.h"
#include "platform/ui/ApplicationHandler.h"
#include "register/DM.h"
#include "register/Intrebari.h"

#include <QCollator>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace glebar {

namespace {

// Role under which each row keeps its TLocalitate or TLoc pointer in column 0.
constexpr int RolObiect = Qt::UserRole;

// A list whose column "intinsa" takes the width left over.
QTreeWidget *Lista(QWidget *parinte, const QStringList &coloane, const std::vector<int> &latimi, int intinsa)
{
    // latimi is indexed by column, so it needs at least as many entries as coloane. The last
    // section does not stretch, so only column intinsa absorbs the spare width.
    auto *lista = new QTreeWidget(parinte);
    lista->setRootIsDecorated(false);
    lista->setColumnCount(int(coloane.size()));
    lista->setHeaderLabels(coloane);
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    lista->setAllColumnsShowFocus(true);
    lista->header()->setStretchLastSection(false);
    for (int i = 0; i < coloane.size(); ++i)
        lista->setColumnWidth(i, latimi[size_t(i)]);
    lista->header()->setSectionResizeMode(intinsa, QHeaderView::Stretch);
    return lista;
}

bool Schimba(const std::function<void(Transaction &)> &schimbare)
{
    // Fixes ERefuzLocalitati as the refusal type for every change on this page; it returns false
    // when the change is not made.
    return SchimbaConfigurarea<ERefuzLocalitati>(schimbare);
}

template <typename T> T *Obiect(QTreeWidgetItem *item)
{
    // A null item gives null. The caller picks T: VTL rows hold TLocalitate and VTDP rows hold
    // TLoc.
    return item ? static_cast<T *>(item->data(0, RolObiect).value<void *>()) : nullptr;
}

} // namespace

// ---- Locality dialog ------------------------------------------------------------------------

TAdaugaLocalitate::TAdaugaLocalitate(QWidget *parent) : TGlebarDialog(parent)
{
    setWindowTitle(QStringLiteral("Adauga localitate"));
    auto *forma = new QFormLayout(ClientPanel);
    RzEdit1 = new QLineEdit(ClientPanel);
    RzEdit1->setMaxLength(10);
    forma->addRow(QStringLiteral("Siruta"), RzEdit1);
    RzComboBox1 = new QComboBox(ClientPanel);
    // The county's index in this drop-down is what gets saved as Judet, so the order of NumeJudete
    // must stay stable. An index of -1 means no county.
    RzComboBox1->addItems(NumeJudete());
    RzComboBox1->setCurrentIndex(-1);
    RzComboBox1->setMaxVisibleItems(20);
    forma->addRow(QStringLiteral("Judet"), RzComboBox1);
    RzEdit2 = new QLineEdit(ClientPanel);
    RzEdit2->setMaxLength(128);
    forma->addRow(QStringLiteral("Localitate"), RzEdit2);
    auto *rang = new QGroupBox(ClientPanel);
    auto *asezareRang = new QHBoxLayout(rang);
    RzRadioButton1 = new QRadioButton(QStringLiteral("Resedinta"), rang);
    RzRadioButton2 = new QRadioButton(QStringLiteral("Subordonata"), rang);
    RzRadioButton3 = new QRadioButton(QStringLiteral("Altele"), rang);
    // Ranks map as 0 "Resedinta", 1 "Subordonata" and 2 "Altele"; a new locality starts at 1.
    RzRadioButton2->setChecked(true);
    for (QRadioButton *b : {RzRadioButton1, RzRadioButton2, RzRadioButton3})
        asezareRang->addWidget(b);
    forma->addRow(rang);
    connect(RzBitBtn1, &QPushButton::clicked, this,
            [this] { RuleazaCuHandler([this] { RzBitBtn1Click(); }); });
    resize(440, 230);
}

void TAdaugaLocalitate::Incarca(int id)
{
    // Id is set before the read, so a failed read still leaves the dialog editing that id with
    // Versiune 0.
    Id = id;
    TransactionGuard garda(*gTr);
    TDateLocalitate date;
    if (!CitesteLocalitate(*gTr, id, date))
        return;
    Versiune = date.Versiune;
    if (!date.Siruta.isEmpty())
        RzEdit1->setText(date.Siruta);
    // A negative Judet leaves the county unselected.
    if (date.Judet >= 0)
        RzComboBox1->setCurrentIndex(date.Judet);
    RzEdit2->setText(date.Denumire);
    // A Rang outside 0..2 checks no button. Saving then falls to the last branch below; for
    // example, Rang 5 is saved as 1.
    RzRadioButton1->setChecked(date.Rang == 0);
    RzRadioButton2->setChecked(date.Rang == 1);
    RzRadioButton3->setChecked(date.Rang == 2);
}

void TAdaugaLocalitate::RzBitBtn1Click()
{
    TDateLocalitate date;
    date.Id = Id;
    date.Versiune = Versiune;
    date.Siruta = RzEdit1->text();
    date.Judet = RzComboBox1->currentIndex();
    date.Denumire = RzEdit2->text();
    // Resedinta gives 0, Altele gives 2, and anything else, including no checked button, gives 1.
    date.Rang = RzRadioButton1->isChecked() ? 0 : RzRadioButton3->isChecked() ? 2 : 1;
    // the new id is kept only once committed: a failed commit leaves the dialog adding
    int id = Id;
    if (!Schimba([&id, &date](Transaction &tr) { id = SalveazaLocalitate(tr, date); }))
        return;
    // After commit, Id holds the saved locality's id, which AdaugaLocalitate uses to focus the new
    // row.
    Id = id;
    accept();
}

// ---- Place dialog ------------------------------------------------------------------------------

TAdaugaLoc::TAdaugaLoc(const QString &localitate, int idLocalitate, QWidget *parent)
    : TGlebarDialog(parent), IdLocalitate(idLocalitate)
{
    setWindowTitle(QStringLiteral("Adauga loc"));
    auto *forma = new QFormLayout(ClientPanel);
    RzEdit1 = new QLineEdit(localitate, ClientPanel);
    // The locality is shown only for context and is never saved from this field.
    RzEdit1->setReadOnly(true);
    forma->addRow(QStringLiteral("Localitate:"), RzEdit1);
    RzEdit2 = new QLineEdit(ClientPanel);
    RzEdit2->setMaxLength(128);
    forma->addRow(QStringLiteral("Locul:"), RzEdit2);
    // ClickFocus keeps Tab off the read-only field, so typing starts in the place name.
    RzEdit1->setFocusPolicy(Qt::ClickFocus);
    RzEdit2->setFocus();
    connect(RzBitBtn1, &QPushButton::clicked, this,
            [this] { RuleazaCuHandler([this] { RzBitBtn1Click(); }); });
    resize(420, 150);
}

void TAdaugaLoc::RzBitBtn1Click()
{
    // Add versus edit is decided before the save, because the save may produce a new id.
    const bool adaugat = IdLoc < 0;
    // kept only once committed: a refused save leaves the version read
    std::int64_t versiune = Versiune;
    if (Schimba([this, adaugat, &versiune](Transaction &tr) {
            const int id = SalveazaLoc(tr, IdLocalitate, IdLoc, RzEdit2->text(), versiune);
            // IdNou is only filled for a new place; AdaugaLoc reads it once the dialog is
            // accepted.
            if (adaugat)
                IdNou = id;
        })) {
        Versiune = versiune;
        accept();
    }
}

// ---- The page ----------------------------------------------------------------------------------

TFrmConfigurareLocalitati::TFrmConfigurareLocalitati(QWidget *owner, const QVariant &parametru)
    : TGenericFrmConfigurareAgricol(owner, parametru)
{
    auto *asezare = new QHBoxLayout(this);
    auto *separator = new QSplitter(Qt::Horizontal, this);
    asezare->addWidget(separator);

    auto *stanga = new QWidget(separator);
    auto *asezareStanga = new QVBoxLayout(stanga);
    asezareStanga->setContentsMargins(0, 0, 0, 0);
    auto *sortare = new QHBoxLayout;
    sortare->addWidget(new QLabel(QStringLiteral("Sortare:"), stanga));
    RzRadioButtonRang = new QRadioButton(QStringLiteral("dupa rang"), stanga);
    RzRadioButtonAlfabetic = new QRadioButton(QStringLiteral("alfabetic"), stanga);
    // Rank order is preselected and matches the order Umple shows.
    RzRadioButtonRang->setChecked(true);
    sortare->addWidget(RzRadioButtonRang);
    sortare->addWidget(RzRadioButtonAlfabetic);
    sortare->addStretch(1);
    for (QRadioButton *b : {RzRadioButtonRang, RzRadioButtonAlfabetic})
        connect(b, &QRadioButton::clicked, this,
                [this] { RuleazaCuHandler([this] { RzRadioButtonClick(); }); });
    asezareStanga->addLayout(sortare);
    // Column 4, the locality name, takes the spare width.
    VTL = Lista(stanga,
                {QStringLiteral("Cod rand"), QStringLiteral("Tipul localitatii"), QStringLiteral("Judet"),
                 QStringLiteral("Cod siruta"), QStringLiteral("Denumire localitate"), QStringLiteral("Cnt")},
                {65, 110, 48, 80, 256, 40}, 4);
    asezareStanga->addWidget(VTL, 1);
    auto *butoaneStanga = new QHBoxLayout;
    RzBitBtnAdaugaLocalitate =
        ButonPagina(stanga, QStringLiteral("Adauga"), 0, [this] { AdaugaLocalitate(); });
    RzBitBtnModificaLocalitate =
        ButonPagina(stanga, QStringLiteral("Modifica"), 1, [this] { ModificaLocalitate(); });
    RzBitBtnStergeLocalitate =
        ButonPagina(stanga, QStringLiteral("Sterge"), 2, [this] { StergeLocalitate(); });
    for (QPushButton *b : {RzBitBtnAdaugaLocalitate, RzBitBtnModificaLocalitate, RzBitBtnStergeLocalitate})
        butoaneStanga->addWidget(b);
    butoaneStanga->addStretch(1);
    asezareStanga->addLayout(butoaneStanga);

    auto *dreapta = new QWidget(separator);
    auto *asezareDreapta = new QVBoxLayout(dreapta);
    asezareDreapta->setContentsMargins(0, 0, 0, 0);
    asezareDreapta->addWidget(new QLabel(QStringLiteral("Locurile localitatii:"), dreapta));
    // Column 1, the place name, takes the spare width.
    VTDP = Lista(dreapta, {QStringLiteral("Nr.crt."), QStringLiteral("Denumire populara")}, {56, 256}, 1);
    asezareDreapta->addWidget(VTDP, 1);
    auto *butoaneDreapta = new QHBoxLayout;
    RzBitBtnAdaugaLoc = ButonPagina(dreapta, QStringLiteral("Adauga"), 0, [this] { AdaugaLoc(); });
    RzBitBtnModificaLoc = ButonPagina(dreapta, QStringLiteral("Modifica"), 1, [this] { ModificaLoc(); });
    RzBitBtnStergeLoc = ButonPagina(dreapta, QStringLiteral("Sterge"), 2, [this] { StergeLoc(); });
    for (QPushButton *b : {RzBitBtnAdaugaLoc, RzBitBtnModificaLoc, RzBitBtnStergeLoc})
        butoaneDreapta->addWidget(b);
    butoaneDreapta->addStretch(1);
    asezareDreapta->addLayout(butoaneDreapta);
    // The splitter gives the localities twice the width of the places.
    separator->setStretchFactor(0, 2);
    separator->setStretchFactor(1, 1);

    // Every change of the current locality refills the places list.
    connect(VTL, &QTreeWidget::currentItemChanged, this, [this] { VTLFocusChanged(); });
    DeschideLinia(VTL, [this] { ModificaLocalitate(); });
    DeschideLinia(VTDP, [this] { ModificaLoc(); });
    Umple();
}

void TFrmConfigurareLocalitati::Umple()
{
    // Localities are reloaded from the database and shown in ListaLocalitati's order. The chosen
    // sort is applied again only by RzRadioButtonClick.
    LoadLocalities(*ListaLocalitati);
    std::vector<TLocalitate *> ordine;
    for (int i = 0; i < ListaLocalitati->Count(); ++i)
        ordine.push_back(ListaLocalitati->Localitate(i));
    AfiseazaLocalitati(ordine);
}

void TFrmConfigurareLocalitati::AfiseazaLocalitati(const std::vector<TLocalitate *> &ordine)
{
    // The focused id is taken before the rows are cleared, so the same locality can be focused
    // again by id.
    const TLocalitate *focalizata = LocalitateFocalizata();
    const int idFocalizat = focalizata ? focalizata->IdLocalitate : -1;
    VTL->setUpdatesEnabled(false);
    {
        // Signals are blocked so clearing and refilling does not refill the places list once per
        // change.
        const QSignalBlocker blocare(VTL);
        VTL->clear();
        for (TLocalitate *l : ordine) {
            auto *item = new QTreeWidgetItem(VTL);
            item->setData(0, RolObiect, QVariant::fromValue(static_cast<void *>(l)));
            TexteLocalitate(item);
        }
    }
    VTL->setUpdatesEnabled(true);
    // Focusing by id is left unblocked, so currentItemChanged refills the places here too.
    FocalizeazaLocalitatea(idFocalizat);
    // the places of the first locality are shown when none was focused
    if (!VTL->currentItem() && VTL->topLevelItemCount() > 0) {
        // This selection is blocked because VTLFocusChanged is called directly just after.
        const QSignalBlocker blocare(VTL);
        VTL->setCurrentItem(VTL->topLevelItem(0));
    }
    // The places are refreshed once more whatever was focused, including when the list is empty.
    VTLFocusChanged();
}

void TFrmConfigurareLocalitati::TexteLocalitate(QTreeWidgetItem *item)
{
    // The item must already carry its TLocalitate, because the pointer is used without a check.
    const TLocalitate *l = Obiect<TLocalitate>(item);
    // The count is zero-padded to two digits, giving "03" for 3 and "12" for 12. rightJustified
    // does not truncate, so 123 stays "123".
    item->setText(0, QString::number(l->Locuri.Count()).rightJustified(2, QLatin1Char('0')));
    item->setText(1, TextRang(l->Rang));
    item->setText(2, l->Judet);
    item->setText(3, l->Siruta);
    item->setText(4, l->Denumire);
    item->setText(5, QString::number(l->Locuri.Count()));
    QFont font = VTL->font();
    // Rank 0 is shown in bold and rank 2 in red; every column gets the same font and colour.
    font.setBold(l->Rang == 0);
    const QBrush culoare = l->Rang == 2 ? QBrush(Qt::red) : VTL->palette().text();
    for (int c = 0; c < VTL->columnCount(); ++c) {
        item->setFont(c, font);
        item->setForeground(c, culoare);
    }
}

TLocalitate *TFrmConfigurareLocalitati::LocalitateFocalizata() const
{
    return Obiect<TLocalitate>(VTL->currentItem());
}

void TFrmConfigurareLocalitati::FocalizeazaLocalitatea(int id)
{
    // This is a linear search by id. An id not present, such as -1, changes nothing; a match fires
    // currentItemChanged.
    for (int i = 0; i < VTL->topLevelItemCount(); ++i)
        if (Obiect<TLocalitate>(VTL->topLevelItem(i))->IdLocalitate == id) {
            VTL->setCurrentItem(VTL->topLevelItem(i));
            return;
        }
}

void TFrmConfigurareLocalitati::VTLFocusChanged()
{
    // The places list is cleared first so an empty list remains when no locality is focused.
    VTDP->clear();
    const TLocalitate *l = LocalitateFocalizata();
    if (!l)
        return;
    for (int i = 0; i < l->Locuri.Count(); ++i) {
        auto *item = new QTreeWidgetItem(VTDP);
        item->setData(0, RolObiect, QVariant::fromValue(static_cast<void *>(l->Locuri.Loc(i))));
        // The number shown is the position in Locuri, counted from 1, not the stored NrCrt.
        item->setText(0, QString::number(i + 1));
        item->setText(1, l->Locuri.Loc(i)->Denumire);
    }
}

void TFrmConfigurareLocalitati::RzRadioButtonClick()
{
    // The rank button gives mode 1 and the alphabetic button gives mode 2.
    if (RzRadioButtonRang->isChecked())
        modSortare_ = 1;
    else if (RzRadioButtonAlfabetic->isChecked())
        modSortare_ = 2;
    else
        throw Exception(QStringLiteral("Nu cunosc modul de sortare!"));
    // Sorting reorders the rows already shown rather than reading the localities again.
    std::vector<TLocalitate *> ordine;
    for (int i = 0; i < VTL->topLevelItemCount(); ++i)
        ordine.push_back(Obiect<TLocalitate>(VTL->topLevelItem(i)));
    if (modSortare_ == 1)
        std::stable_sort(ordine.begin(), ordine.end(),
                         [](const TLocalitate *a, const TLocalitate *b) { return a->Rang < b->Rang; });
    else {
        // Romanian order (Ş after S), whatever the system's locale
        QCollator colator{QLocale(QLocale::Romanian, QLocale::Romania)};
        // Case is compared as well as letters.
        colator.setCaseSensitivity(Qt::CaseSensitive);
        std::stable_sort(ordine.begin(), ordine.end(),
                         [&colator](const TLocalitate *a, const TLocalitate *b) {
                             return colator.compare(a->Denumire, b->Denumire) < 0;
                         });
    }
    AfiseazaLocalitati(ordine);
}

void TFrmConfigurareLocalitati::AdaugaLocalitate()
{
    TAdaugaLocalitate dialog(this);
    if (Intrebari().ArataModal(dialog) != QDialog::Accepted)
        return;
    // Umple focuses the previously focused locality first; the new one's id then moves the focus
    // to it.
    Umple();
    FocalizeazaLocalitatea(dialog.Id);
}

void TFrmConfigurareLocalitati::ModificaLocalitate()
{
    const TLocalitate *l = LocalitateFocalizata();
    if (!l)
        return;
    TAdaugaLocalitate dialog(this);
    dialog.Incarca(l->IdLocalitate);
    if (Intrebari().ArataModal(dialog) != QDialog::Accepted)
        return;
    // Umple keeps the edited locality focused by its id.
    Umple();
}

void TFrmConfigurareLocalitati::StergeLocalitate()
{
    const TLocalitate *l = LocalitateFocalizata();
    if (!l)
        return;
    if (!Intrebari().Intrebare(QStringLiteral("Sigur doriti sa stergeti localitatea: ") + l->Denumire +
                               QStringLiteral("?")))
        return;
    // The id is copied because Umple replaces the TLocalitate objects after the deletion.
    const int id = l->IdLocalitate;
    if (Schimba([id](Transaction &tr) { glebar::StergeLocalitate(tr, id); }))
        Umple();
}

void TFrmConfigurareLocalitati::AdaugaLoc()
{
    TLocalitate *l = LocalitateFocalizata();
    if (!l) {
        Intrebari().Mesaj(QStringLiteral("Pentru a adauga un loc, rog selectati o localitate!"));
        return;
    }
    TAdaugaLoc dialog(l->Denumire, l->IdLocalitate, this);
    if (Intrebari().ArataModal(dialog) != QDialog::Accepted)
        return;
    // The new place is added to the focused locality in memory instead of being reloaded. Its
    // number follows the current count, so 4 places give NrCrt 5.
    auto loc = std::make_unique<TLoc>();
    loc->IdLoc = dialog.IdNou;
    loc->Versiune = dialog.Versiune;
    loc->NrCrt = l->Locuri.Count() + 1;
    // The name is read from the dialog's edit after it closes, while the dialog object is still
    // alive.
    loc->Denumire = dialog.RzEdit2->text();
    l->Locuri.Add(std::move(loc));
    // The locality row is refreshed so both place-count columns show the new total.
    TexteLocalitate(VTL->currentItem());
    VTLFocusChanged();
    // The last row of the rebuilt places list is selected, as it shows the last entry of Locuri.
    VTDP->setCurrentItem(VTDP->topLevelItem(VTDP->topLevelItemCount() - 1));
}

void TFrmConfigurareLocalitati::ModificaLoc()
{
    TLocalitate *l = LocalitateFocalizata();
    TLoc *loc = Obiect<TLoc>(VTDP->currentItem());
    if (!l || !loc)
        return;
    TAdaugaLoc dialog(l->Denumire, l->IdLocalitate, this);
    dialog.setWindowTitle(QStringLiteral("Modifica loc"));
    // The dialog gets the place's id and version so it saves an update rather than an add.
    dialog.IdLoc = loc->IdLoc;
    dialog.Versiune = loc->Versiune;
    dialog.RzEdit2->setText(loc->Denumire);
    if (Intrebari().ArataModal(dialog) != QDialog::Accepted)
        return;
    loc->Denumire = dialog.RzEdit2->text();
    // The version from the dialog is kept so the next edit of this place saves against it.
    loc->Versiune = dialog.Versiune;
    // Only the name column of the current row changes; its number stays the same.
    VTDP->currentItem()->setText(1, loc->Denumire);
}

void TFrmConfigurareLocalitati::StergeLoc()
{
    TLocalitate *l = LocalitateFocalizata();
    TLoc *loc = Obiect<TLoc>(VTDP->currentItem());
    if (!l || !loc)
        return;
    if (!Intrebari().Intrebare(QStringLiteral("Sigur doriti sa stergeti locul: ") + loc->Denumire +
                               QStringLiteral("?")))
        return;
    // The id is copied into the lambda; the in-memory place is removed only after the change
    // succeeds.
    const int id = loc->IdLoc;
    if (!Schimba([id](Transaction &tr) { glebar::StergeLoc(tr, id); }))
        return;
    // The place is found by pointer identity; the search stops at the first match, which is then
    // deleted.
    for (int i = 0; i < l->Locuri.Count(); ++i)
        if (l->Locuri.Loc(i) == loc) {
            l->Locuri.Delete(i);
            break;
        }
    // The count in the locality row is refreshed, then the places list is rebuilt and renumbered
    // from 1.
    TexteLocalitate(VTL->currentItem());
    VTLFocusChanged();
}

} // namespace glebar
