/*
 * Implements the forests configuration page and its forest dialog. The page reads the forests of
 * the working year into paduri_ through IncarcaPaduri. AfiseazaPaduri then rebuilds the tree from
 * that list, filtering it by the locality drop-down and the association radio buttons. Each forest
 * row holds a raw pointer to its TLiniePadure in paduri_, and its associations appear as italic
 * child rows. Adding, editing and deleting go through TEditorPadure or SchimbaConfigurarea, after
 * which the list is read again and the forest is selected by id. Printing calls a function kept in
 * a function-local static, which SeteazaTiparirePaduri replaces.
 */
#include "administration/configuration/FrmCfgPaduri.h"

#include "administration/configuration/ButonPagina.h"
#include "administration/configuration/SchimbareConfigurare.h"
#include "foundation/controls/ZubEditors.h"
#include "platform/database/Database.h"
#include "platform/ui/ApplicationHandler.h"
#include "register/DM.h"
#include "register/Intrebari.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace glebar {

using configurare::TLiniePadure;

namespace {

// Role under which each forest row keeps its TLiniePadure pointer in column 0.
constexpr int RolPadure = Qt::UserRole;

// Only forest rows carry the pointer, so a child row is replaced by its parent first. One step up
// is enough because association rows sit directly under their forest.
TLiniePadure *PadureDin(QTreeWidgetItem *item)
{
    if (item && item->parent())
        item = item->parent(); // an association line stands for its forest
    return item ? static_cast<TLiniePadure *>(item->data(0, RolPadure).value<void *>()) : nullptr;
}

// A zecimale of 0 suits the hectare edits and 4 suits the ares edits. The height is taken from a
// plain QLineEdit's size hint so these edits line up with the text fields.
TZubNumEdit *EditSuprafata(QWidget *parinte, int zecimale)
{
    auto *edit = new TZubNumEdit(parinte);
    edit->SetNrCifreDupaVirgula(zecimale);
    edit->setMinimumWidth(90);
    edit->setFixedHeight(QLineEdit().sizeHint().height());
    return edit;
}

} // namespace

// ---- Forest dialog -------------------------------------------------------------------------

TEditorPadure::TEditorPadure(QWidget *parent) : TGlebarDialog(parent)
{
    setWindowTitle(QStringLiteral("Editor padure"));
    auto *asezare = new QVBoxLayout(ClientPanel);
    auto *forma = new QFormLayout;
    RzComboBox1 = new QComboBox(ClientPanel);
    // Item data is the locality id, which findData in IncarcaPadure and currentData in
    // RzBitBtn1Click rely on.
    for (int i = 0; i < ListaLocalitati->Count(); ++i)
        RzComboBox1->addItem(ListaLocalitati->Localitate(i)->Denumire,
                             ListaLocalitati->Localitate(i)->IdLocalitate);
    // A new forest starts with no locality chosen, which RzBitBtn1Click sends as -1.
    RzComboBox1->setCurrentIndex(-1);
    forma->addRow(QStringLiteral("Localitatea"), RzComboBox1);
    RzEdit1 = new QLineEdit(ClientPanel);
    RzEdit1->setMaxLength(128);
    forma->addRow(QStringLiteral("Unitatea de productie:"), RzEdit1);
    RzEdit2 = new QLineEdit(ClientPanel);
    RzEdit2->setMaxLength(128);
    forma->addRow(QStringLiteral("Unitatea de amenajistică:"), RzEdit2);
    asezare->addLayout(forma);

    auto *suprafata = new QGroupBox(QStringLiteral("Suprafaţă"), ClientPanel);
    auto *grila = new QGridLayout(suprafata);
    ZubNumEdit1 = EditSuprafata(suprafata, 0);
    ZubNumEdit2 = EditSuprafata(suprafata, 4);
    ZubNumEdit3 = EditSuprafata(suprafata, 0);
    ZubNumEdit4 = EditSuprafata(suprafata, 4);
    grila->addWidget(new QLabel(QStringLiteral("Ha"), suprafata), 0, 1, Qt::AlignCenter);
    grila->addWidget(new QLabel(QStringLiteral("Ari"), suprafata), 0, 2, Qt::AlignCenter);
    grila->addWidget(new QLabel(QStringLiteral("Totală"), suprafata), 1, 0);
    grila->addWidget(ZubNumEdit1, 1, 1);
    grila->addWidget(ZubNumEdit2, 1, 2);
    auto *grupa = new QLabel(QStringLiteral("din care: în gr. II funcţ. cu vârsta > 20 de ani"), suprafata);
    grupa->setWordWrap(true);
    grila->addWidget(grupa, 2, 0);
    grila->addWidget(ZubNumEdit3, 2, 1);
    grila->addWidget(ZubNumEdit4, 2, 2);
    grila->setColumnStretch(0, 1);
    asezare->addWidget(suprafata);

    asezare->addWidget(new QLabel(QStringLiteral("Menţiuni:"), ClientPanel));
    RzMemo1 = new QPlainTextEdit(ClientPanel);
    asezare->addWidget(RzMemo1, 1);
    connect(RzBitBtn1, &QPushButton::clicked, this,
            [this] { RuleazaCuHandler([this] { RzBitBtn1Click(); }); });
    resize(520, 420);
}

void TEditorPadure::IncarcaPadure(int id)
{
    // IdPadure is set before the read, so a failed read leaves the form empty while Versiune stays
    // 0.
    IdPadure = id;
    configurare::TDatePadure date;
    {
        // The braces end the guard's scope right after the read, before any widget is filled.
        TransactionGuard garda(*gTr);
        if (!configurare::CitestePadure(*gTr, DM->AnulDeLucru, id, date))
            return;
    }
    Versiune = date.Versiune;
    // findData gives -1 for a locality id not in the drop-down, which leaves no locality selected.
    RzComboBox1->setCurrentIndex(RzComboBox1->findData(date.IdLocalitate));
    RzEdit1->setText(date.UnitProductie);
    RzEdit2->setText(date.UnitAmenajistica);
    ZubNumEdit1->SetFaraZecimale(date.HaTotal);
    ZubNumEdit2->SetCuPatruZecimale(date.AriTotal);
    ZubNumEdit3->SetFaraZecimale(date.HaV20);
    ZubNumEdit4->SetCuPatruZecimale(date.AriV20);
    RzMemo1->setPlainText(date.Mentiuni);
}

void TEditorPadure::RzBitBtn1Click()
{
    configurare::TDatePadure date;
    date.Id = IdPadure;
    date.Versiune = Versiune;
    // No selection is sent as locality -1 rather than the data of an invalid index.
    date.IdLocalitate = RzComboBox1->currentIndex() < 0 ? -1 : RzComboBox1->currentData().toInt();
    date.UnitProductie = RzEdit1->text();
    date.UnitAmenajistica = RzEdit2->text();
    date.HaTotal = ZubNumEdit1->FaraZecimale();
    date.AriTotal = ZubNumEdit2->CuPatruZecimale();
    date.HaV20 = ZubNumEdit3->FaraZecimale();
    date.AriV20 = ZubNumEdit4->CuPatruZecimale();
    date.Mentiuni = RzMemo1->toPlainText();
    int id = -1;
    // SalveazaPadure runs inside the transaction that SchimbaConfigurarea supplies. The id is
    // captured by reference so the value it returns is available after a successful change. A
    // false return leaves without accepting.
    if (!SchimbaConfigurarea<configurare::ERefuzPaduri>(
            [&](Transaction &tr) { id = configurare::SalveazaPadure(tr, DM->AnulDeLucru, date); }))
        return;
    // Only an add records IdNou; for an edit, the page already holds the id it reselects.
    if (IdPadure < 0)
        IdNou = id;
    accept();
}

// ---- The page ----------------------------------------------------------------------------------

TFrmCfgPaduri::TFrmCfgPaduri(QWidget *owner, const QVariant &parametru)
    : TGenericFrmConfigurareAgricol(owner, parametru)
{
    auto *asezare = new QVBoxLayout(this);
    auto *sus = new QHBoxLayout;
    sus->addWidget(new QLabel(QStringLiteral("Localitatea:"), this));
    RzComboBox1 = new QComboBox(this);
    // Index 0 carries -1 and means no locality filter; FiltruLocalitate maps it to -1.
    RzComboBox1->addItem(QStringLiteral("Toate localităţile"), -1);
    for (int i = 0; i < ListaLocalitati->Count(); ++i)
        RzComboBox1->addItem(ListaLocalitati->Localitate(i)->Denumire,
                             ListaLocalitati->Localitate(i)->IdLocalitate);
    // This is set before currentIndexChanged is connected below, so it does not run Filtreaza
    // while VT does not exist yet.
    RzComboBox1->setCurrentIndex(0);
    RzComboBox1->setMinimumWidth(200);
    sus->addWidget(RzComboBox1);
    sus->addSpacing(16);
    RzRadioButton1 = new QRadioButton(QStringLiteral("Toate:"), this);
    RzRadioButton2 = new QRadioButton(QStringLiteral("cu asociere"), this);
    RzRadioButton3 = new QRadioButton(QStringLiteral("fara asociere"), this);
    RzRadioButton1->setChecked(true);
    for (QRadioButton *b : {RzRadioButton1, RzRadioButton2, RzRadioButton3}) {
        sus->addWidget(b);
        // The buttons use clicked, which setChecked does not emit, so only a user's choice
        // refilters the list.
        connect(b, &QRadioButton::clicked, this, [this] { RuleazaCuHandler([this] { Filtreaza(); }); });
    }
    sus->addStretch(1);
    RzBitBtnTipareste = ButonPagina(this, QStringLiteral("Tipareste"), -1, [this] { Tipareste(); });
    sus->addWidget(RzBitBtnTipareste);
    asezare->addLayout(sus);
    // Changing the locality only filters the forests already read; it does not read them again.
    connect(RzComboBox1, &QComboBox::currentIndexChanged, this,
            [this] { RuleazaCuHandler([this] { Filtreaza(); }); });

    VT = new QTreeWidget(this);
    VT->setColumnCount(5);
    VT->setHeaderLabels({QStringLiteral("Unitatea productie"), QStringLiteral("Unitatea amenajistica"),
                         QStringLiteral("Suprafata totala"), QStringLiteral("in gr. II fct. > 20 de ani"),
                         QStringLiteral("Mentiuni")});
    VT->setSelectionMode(QAbstractItemView::SingleSelection);
    VT->setAllColumnsShowFocus(true);
    // the area columns as wide as their header and a forest's largest text
    int coloana = 0;
    for (int latime : {200, 200, 150, 180, 150})
        VT->setColumnWidth(coloana++, latime);
    VT->header()->setStretchLastSection(true);
    asezare->addWidget(VT, 1);
    // Opening a line edits its forest, the same as the "Editeaza" button.
    DeschideLinia(VT, [this] { Editeaza(); });

    auto *jos = new QHBoxLayout;
    RzBitBtnAdauga = ButonPagina(this, QStringLiteral("Adauga"), 0, [this] { Adauga(); });
    RzBitBtnEditeaza = ButonPagina(this, QStringLiteral("Editeaza"), 1, [this] { Editeaza(); });
    RzBitBtnSterge = ButonPagina(this, QStringLiteral("Sterge"), 2, [this] { Sterge(); });
    for (QPushButton *b : {RzBitBtnAdauga, RzBitBtnEditeaza, RzBitBtnSterge})
        jos->addWidget(b);
    jos->addStretch(1);
    asezare->addLayout(jos);

    // At start every locality's forests are read and shown with no selection.
    IncarcaPaduri(-1);
    AfiseazaPaduri(-1, -1, false);
}

void TFrmCfgPaduri::IncarcaPaduri(int filtruLocalitate)
{
    // The list is emptied first so a read that adds nothing leaves no stale forests.
    paduri_.clear();
    TransactionGuard garda(*gTr); // read only: rolled back
    configurare::CitestePaduri(*gTr, DM->AnulDeLucru, filtruLocalitate, paduri_);
}

int TFrmCfgPaduri::FiltruLocalitate() const
{
    // Both "Toate localităţile" (index 0) and no selection (-1) give -1. Any other index gives
    // that locality's id stored as item data.
    return RzComboBox1->currentIndex() <= 0 ? -1 : RzComboBox1->currentData().toInt();
}

configurare::TFiltruAsociere TFrmCfgPaduri::FiltruAsociere() const
{
    if (RzRadioButton2->isChecked())
        return configurare::TFiltruAsociere::CuAsociere;
    if (RzRadioButton3->isChecked())
        return configurare::TFiltruAsociere::FaraAsociere;
    // This is also the result when no radio button is checked.
    return configurare::TFiltruAsociere::Toate;
}

void TFrmCfgPaduri::Filtreaza()
{
    // Filtreaza reuses paduri_ as read last and selects no forest.
    AfiseazaPaduri(FiltruLocalitate(), -1, false);
}

void TFrmCfgPaduri::AfiseazaPaduri(int filtruLocalitate, int idPadure, bool citesteDinNou)
{
    // The tree is cleared before any reread because its rows point into paduri_, which
    // IncarcaPaduri empties.
    VT->clear();
    // all the localities are read, so that the drop-down filters what was read
    if (citesteDinNou)
        IncarcaPaduri(-1);
    QFont italic = VT->font();
    italic.setItalic(true);
    QTreeWidgetItem *deSelectat = nullptr;
    for (const auto &padure : paduri_) {
        if (!configurare::PadureAfisata(*padure, filtruLocalitate, FiltruAsociere()))
            continue;
        auto *item = new QTreeWidgetItem(VT, configurare::TextePadure(*padure));
        // Only forest rows get the pointer; association rows get none, which is why PadureDin
        // climbs to the parent.
        item->setData(0, RolPadure, QVariant::fromValue(static_cast<void *>(padure.get())));
        for (const auto &asociere : padure->Asocieri) {
            auto *copil = new QTreeWidgetItem(item, configurare::TexteAsociere(*asociere));
            for (int c = 0; c < VT->columnCount(); ++c)
                copil->setFont(c, italic);
        }
        item->setExpanded(true);
        // A forest hidden by the current filters is never found here, so nothing is selected.
        if (padure->Id == idPadure)
            deSelectat = item;
    }
    if (deSelectat) {
        VT->setCurrentItem(deSelectat);
        VT->scrollToItem(deSelectat);
        VT->setFocus();
    }
}

TLiniePadure *TFrmCfgPaduri::PadureSelectata() const
{
    return PadureDin(VT->currentItem());
}

void TFrmCfgPaduri::Adauga()
{
    TEditorPadure dialog(this);
    if (Intrebari().ArataModal(dialog) != QDialog::Accepted)
        return;
    // The list is read again so the new forest appears; IdNou selects it when it passes the
    // filters.
    AfiseazaPaduri(FiltruLocalitate(), dialog.IdNou, true);
}

void TFrmCfgPaduri::Editeaza()
{
    const TLiniePadure *padure = PadureSelectata();
    if (!padure) {
        Intrebari().Mesaj(QStringLiteral("Selectati o inregistrare pentru a-i aduce modificari!"));
        return;
    }
    // The id is copied now because rereading after the dialog replaces the object that padure
    // points to.
    const int id = padure->Id;
    TEditorPadure dialog(this);
    dialog.IncarcaPadure(id);
    if (Intrebari().ArataModal(dialog) != QDialog::Accepted)
        return;
    AfiseazaPaduri(FiltruLocalitate(), id, true);
}

void TFrmCfgPaduri::Sterge()
{
    const TLiniePadure *padure = PadureSelectata();
    if (!padure) {
        Intrebari().Mesaj(QStringLiteral(
            "Selectati o inregistrare pentru a efectua stergerea informatiilor din baza de date!"));
        return;
    }
    if (!Intrebari().Intrebare(configurare::IntrebareStergere(*padure)))
        return;
    // The id is copied for the lambda, since paduri_ is reread after the change and the pointer no
    // longer holds.
    const int id = padure->Id;
    if (!SchimbaConfigurarea<configurare::ERefuzPaduri>(
            [id](Transaction &tr) { configurare::StergePadure(tr, DM->AnulDeLucru, id); }))
        return;
    // After a deletion the list is read again with no forest selected.
    AfiseazaPaduri(FiltruLocalitate(), -1, true);
}

namespace {

TTiparirePaduri &TiparirePaduri()
{
    // This is a function-local static, built on first use and holding an empty std::function until
    // one is set.
    static TTiparirePaduri tiparire;
    return tiparire;
}

} // namespace

void SeteazaTiparirePaduri(TTiparirePaduri tiparire)
{
    TiparirePaduri() = std::move(tiparire);
}

void TFrmCfgPaduri::Tipareste()
{
    // An empty std::function is tested first, because calling it would throw
    // std::bad_function_call. The current locality filter is passed, -1 for every locality.
    if (TiparirePaduri())
        TiparirePaduri()(this, FiltruLocalitate());
}

} // namespace glebar
