/*
 * The main window of the agricultural register: a list of the working year's positions
 * (households) read through a sorting and filtering proxy over a model, a statistics grid beside
 * it, and menus of reports, centralisations, tools, administration and a per-household context
 * menu. Commands run through Ruleaza, which hands any error to the application's handler.
 * PosteazaReimprospatare queues IncarcaPozitii; while the model reports a load, SetOcupat disables
 * every action in comenziTranzactie_, and a reload or close asked for meanwhile is remembered and
 * replayed when the load ends. Commands that change positions refresh the statistics as they
 * finish, and the year label blinks whenever the working year differs from the calendar year.
 */
#include "app/mainwindow/GlebarMain.h"

#include "administration/configuration/ConfigurareAgricol.h"
#include "administration/configuration/EditorCfgGenCap.h"
#include "administration/configuration/InfoVer.h"
#include "administration/import/ImportDateExcel.h"
#include "administration/yearly/AranjeazaPozNrVol.h"
#include "administration/yearly/StergeAnComplet.h"
#include "administration/yearly/TransferAnual.h"
#include "app/mainwindow/CautareMultianuala.h"
#include "app/mainwindow/CautareSimpla.h"
#include "foundation/controls/ButonMeniu.h"
#include "foundation/controls/CEVersionInfo.h"
#include "foundation/controls/CentrareForme.h"
#include "foundation/grid/ZubVirtualGrid.h"
#include "platform/core/Exceptions.h"
#include "platform/core/LaIesire.h"
#include "platform/database/ServerSeparat.h"
#include "platform/ui/ApplicationHandler.h"
#include "register/DM.h"
#include "register/ImageList.h"
#include "register/Intrebari.h"
#include "register/editor/EditorPozitie.h"
#include "register/list/FollowInitTable.h"
#include "register/list/GlebarMainComenzi.h"
#include "reports/FR_Centralizari.h"
#include "reports/FR_EroriCNP.h"
#include "reports/FR_EroriParceleCategFolMultiple.h"
#include "reports/FR_FisaGospodarie.h"
#include "reports/FR_IndexGlebar.h"
#include "reports/FR_ListCap02.h"
#include "reports/FR_Recensamant.h"
#include "reports/FiltruSimplu.h"
#include "reports/RaportFilaGlebar2004.h"
#include "reports/WizFramePagini.h"
#include "reports/documents/DatePentruDocumente.h"
#include "reports/documents/FR_DocumenteGenerice.h"
#include "reports/documents/InfoDocument.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <utility>

namespace glebar {

namespace {

// An import window made with the main window as owner, shown modally; true after "Ok".
template <class T> bool ImportaDinExcel(QWidget *owner)
{
    T fereastra(owner);
    // The window lives on this stack frame, so it is destroyed as soon as the modal loop returns;
    // only the accept/reject result leaves the function.
    return Intrebari().ArataModal(fereastra) == QDialog::Accepted;
}

// An item of a menu. Without a command it stays disabled: its window or
// report is not part of the program yet, or it never had a command.
QAction *Item(QMenu *meniu, const QString &text, const std::function<void()> &comanda = {})
{
    // The menu is the connection's context object, so the command stops being reachable once the
    // menu is destroyed.
    QAction *a = meniu->addAction(text);
    if (comanda)
        QObject::connect(a, &QAction::triggered, meniu, comanda);
    else
        a->setEnabled(false);
    return a;
}

// A report module made for one command, owned by the main window, printed and freed.
template <class TModul, auto Operatie = &TModul::Tipareste> void TiparesteModul(QObject *owner)
{
    TModul modul(owner);
    (modul.*Operatie)();
}

// A disabled item that is also hidden: it stays among the menu's actions, so a path lookup through
// Comanda can still reach it, but the clerk never sees it.
QAction *ItemAscuns(QMenu *meniu, const QString &text)
{
    QAction *a = Item(meniu, text);
    a->setVisible(false);
    return a;
}

// Chapter choices: the first, a separator, the others; comanda gets the
// choice's index (without one the items stay disabled). Returns the items.
std::vector<QAction *> ItemiCapitole(QMenu *meniu, const QStringList &capitole,
                                     const std::function<void(int)> &comanda = {})
{
    // Example: three chapter names give the items 0, a separator, then 1 and 2; clicking the third
    // item calls comanda(2), because each lambda captures its own i by value.
    std::vector<QAction *> itemi;
    for (int i = 0; i < capitole.size(); ++i) {
        itemi.push_back(Item(meniu, capitole[i],
                             comanda ? std::function<void()>([comanda, i] { comanda(i); }) : nullptr));
        if (i == 0)
            meniu->addSeparator();
    }
    return itemi;
}

// Walks a menu path one part at a time; cale is taken by value because takeFirst consumes it. For
// "Rapoarte/Recensamant/Individual (L1, L2, L3, L4)", "Rapoarte" is matched among the menu bar's
// actions and the search goes on with the other two parts inside its submenu. Texts must match
// exactly. A match with no submenu while parts remain is passed over, and later actions with the
// same text are still tried. An empty path or no match gives nullptr.
QAction *CautaInMeniu(const QList<QAction *> &actiuni, QStringList cale)
{
    if (cale.isEmpty())
        return nullptr;
    const QString primul = cale.takeFirst();
    for (QAction *a : actiuni) {
        if (a->isSeparator() || a->text() != primul)
            continue;
        if (cale.isEmpty())
            return a;
        if (a->menu())
            if (QAction *gasit = CautaInMeniu(a->menu()->actions(), cale))
                return gasit;
    }
    return nullptr;
}

// The household editor of the run.
TEditorPozitie &Editor()
{
    if (!EditorPozitie)
        throw Exception(QStringLiteral("Editorul de pozitii nu este pornit!"));
    return *EditorPozitie;
}

// Refreshes the statistics when the command ends, also after an error; an
// error of the refresh itself is shown by the application's handler.
auto StatisticaLaFinal(TGlebarMain &f)
{
    // The guard captures the window by reference and must not outlive it. Wrapping the refresh in
    // RuleazaCuHandler keeps its own error from escaping the guard's destructor, which may run
    // while another exception is already unwinding the command.
    return TLaIesire([&f] { RuleazaCuHandler([&f] { f.ActualizeazaStatistica(); }); });
}

// ---- Statistics grid ------------------------------------------------------------------

enum ColoanaStats { csNrCrt, csLocalitate, csTotal, csPfLocal, csPfStrain, csPjLocal, csPjStrain };
// The columns' widths when their texts are short.
constexpr int LatimiStatistica[] = {32, 129, 33, 33, 33, 33, 33};

// A grid line that carries one row of statistics; OnGetCellValue casts every line of G back to
// this type, so only TLinieStats lines may ever be added to that grid.
struct TLinieStats : TZubVirtualGridLine
{
    TLinieStats(TZubVirtualGridList &lista, TOpStats stats)
        : TZubVirtualGridLine(lista), Stats(std::move(stats))
    {
    }
    TOpStats Stats;
};

} // namespace

// ---- Creation ------------------------------------------------------------------------------

TGlebarMain::TGlebarMain(QWidget *parent) : QMainWindow(parent)
{
    // messages shown while it is hidden (the configuration) stay its children
    SeteazaFereastraPrincipala(this);
    setWindowTitle(QStringLiteral("Registru agricol"));
    // The view shows the proxy, not the model: sorting and the person-type filter live in proxy_,
    // so indexes from the view must be mapped back to the model through it.
    proxy_.setSourceModel(&model_);
    model_.SetImagini(ImageList1());
    // The model's load signal drives the busy state that disables the transaction commands.
    connect(&model_, &TModelPozitii::IncarcareInCurs, this, &TGlebarMain::SetOcupat);
    // Clipeste toggles the year's colour once a second while this timer runs; AfiseazaAnul starts
    // and stops it.
    clipire_.setInterval(1000);
    connect(&clipire_, &QTimer::timeout, this, &TGlebarMain::Clipeste);

    // The interface comes first: the steps below fill Anul1 and Adeverinte1 and set the title, all
    // of which CreeazaInterfata creates. Each step has its own Ruleaza, so a failure in one, for
    // example reading the document definitions, still lets the others run.
    CreeazaInterfata();
    MaximizeazaForma(this);
    Ruleaza([this] { ConstruiesteMeniuAni(); });
    Ruleaza([this] {
        documente_ = std::make_unique<TListaInfoDocument>(DM->DirectorProgram);
        // the configuration offers them when a signature row is added
        DM->NumeDocumente.clear();
        for (int i = 0; i < documente_->Count(); ++i)
            DM->NumeDocumente << documente_->GetDocument(i)->Nume.section(QLatin1Char('\\'), -1);
        ConstruiesteMeniuAdeverinte();
    });
    // The title combines the program's version with the version read from the database.
    Ruleaza([this] { setWindowTitle(TitluGlebarMain(VersiuneProgram(), CitesteVersiuneDb(DM->Tr))); });
}

TGlebarMain::~TGlebarMain() = default;

// Returns what RuleazaCuHandler returns; IncarcaPozitii treats true as a load that finished
// without error.
bool TGlebarMain::Ruleaza(const std::function<void()> &comanda)
{
    return RuleazaCuHandler(comanda);
}

void TGlebarMain::CreeazaInterfata()
{
    auto *central = new QWidget(this);
    auto *asezare = new QVBoxLayout(central);
    asezare->setContentsMargins(4, 4, 4, 4);
    asezare->setSpacing(4);

    // the actions first: the buttons and menus share them
    const std::vector<QIcon> imagini = ImageList1();
    RzBitBtnAdauga = new QAction(QStringLiteral("Adauga fisa"), this);
    connect(RzBitBtnAdauga, &QAction::triggered, this,
            [this] { Ruleaza([this] { RzBitBtnAdaugaClick(); }); });
    RzBitBtnModifica = new QAction(imagini[0], QStringLiteral("Editeaza fisa"), this);
    connect(RzBitBtnModifica, &QAction::triggered, this,
            [this] { Ruleaza([this] { RzBitBtnModificaClick(); }); });
    Editeazafisa1 = new QAction(imagini[0], QStringLiteral("Editeaza fisa"), this);
    connect(Editeazafisa1, &QAction::triggered, this, [this] { Ruleaza([this] { Editeazafisa1Click(); }); });
    RzBitBtnSterge = new QAction(QStringLiteral("Sterge fisa"), this);
    connect(RzBitBtnSterge, &QAction::triggered, this,
            [this] { Ruleaza([this] { RzBitBtnStergeClick(); }); });
    RzBitBtnExit = new QAction(QStringLiteral("Exit"), this);
    // Exit goes straight to close rather than through Ruleaza, so closeEvent decides whether the
    // window may go while a reload runs.
    connect(RzBitBtnExit, &QAction::triggered, this, &QWidget::close);
    Cautare1 = new QAction(QStringLiteral("anul curent"), this);
    connect(Cautare1, &QAction::triggered, this, [this] { Ruleaza([this] { Cautare1Click(); }); });
    multianuala1 = new QAction(QStringLiteral("multianuala"), this);
    connect(multianuala1, &QAction::triggered, this, [this] { Ruleaza([this] { multianuala1Click(); }); });
    Reimprospatare1 = new QAction(QStringLiteral("Reimprospatare pozitii"), this);
    connect(Reimprospatare1, &QAction::triggered, this, &TGlebarMain::Reimprospateaza);
    // keys of the window: Delete removes the selected position, Ctrl+F opens
    // the search of the working year, F5 reloads the list
    RzBitBtnSterge->setShortcut(QKeySequence::Delete);
    Cautare1->setShortcut(QKeySequence::Find);
    Reimprospatare1->setShortcut(QKeySequence::Refresh);
    // The shortcuts only work once the actions are added to a widget of this window; added to the
    // main window, they respond wherever the focus sits inside it.
    addActions({RzBitBtnSterge, Cautare1, Reimprospatare1});

    asezare->addWidget(CreeazaBaraButoane());
    asezare->addWidget(CreeazaBaraUnelte());

    VT = new QTreeView(central);
    VT->setObjectName(QStringLiteral("VT"));
    VT->setModel(&proxy_);
    VT->setRootIsDecorated(false);
    VT->setUniformRowHeights(true);
    VT->setAlternatingRowColors(true);
    VT->setSelectionBehavior(QAbstractItemView::SelectRows);
    VT->setSelectionMode(QAbstractItemView::SingleSelection);
    VT->setAllColumnsShowFocus(true);
    VT->setIconSize(QSize(MarimeImagineLista, MarimeImagineLista));
    VT->setContextMenuPolicy(Qt::CustomContextMenu);
    VT->header()->setStretchLastSection(true);
    VT->header()->setSectionsMovable(false);
    // The address takes the room the other columns leave and no more: a
    // width of its own would keep the list wider than its place beside the
    // statistics, and the list, scrolled sideways to a cell, would hide its
    // icon column.
    for (int c = 0; c + 1 < NumarColoanePozitii; ++c)
        VT->setColumnWidth(c, LatimeColoanaPozitii(c));
    connect(VT, &QWidget::customContextMenuRequested, this, &TGlebarMain::ArataMeniuGospodarie);
    // a double click on a row edits it, as does Enter (eventFilter); both go
    // through the action, which is disabled while a reload runs
    connect(VT, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &nod) {
        if (nod.isValid())
            RzBitBtnModifica->trigger();
    });
    // Lets eventFilter turn Enter on the list into the edit command.
    VT->installEventFilter(this);

    auto *impartire = new QSplitter(Qt::Horizontal, central);
    impartire->addWidget(VT);
    impartire->addWidget(CreeazaStatistica());
    // The list takes every extra pixel and the statistics keep their width; with collapsing off,
    // neither side can be dragged down to nothing.
    impartire->setStretchFactor(0, 1);
    impartire->setStretchFactor(1, 0);
    impartire->setChildrenCollapsible(false);
    asezare->addWidget(impartire, 1);
    setCentralWidget(central);

    CreeazaMeniuri();
    CreeazaMeniuGospodarie();
    // The actions that SetOcupat and TiparesteFise switch off. The list is built only after the
    // menus exist, since it takes Anul1, Configurare1, the centralisation items and the sheet
    // items from them.
    comenziTranzactie_ = {RzBitBtnAdauga,
                          RzBitBtnModifica,
                          Editeazafisa1,
                          RzBitBtnSterge,
                          Cautare1,
                          multianuala1,
                          Reimprospatare1,
                          Anul1->menuAction(),
                          RzMenuButton1->defaultAction()};
    comenziTranzactie_.push_back(Configurare1);
    comenziTranzactie_.insert(comenziTranzactie_.end(), comenziCentralizare_.begin(),
                              comenziCentralizare_.end());
    // Each path is looked up through Comanda, so it must match, part by part, the texts given in
    // CreeazaMeniuri or CreeazaMeniuGospodarie.
    for (const char *cale :
         {"Rapoarte/Repertoriu (OPIS)", "Rapoarte/Recensamant/Individual (L1, L2, L3, L4)",
          "Unelte/Liste erori/Parcele cu supr. pe cat. de folosinta cu formula",
          "Unelte/Liste erori/Parcele cu categorii de folosinta multiple",
          "Unelte/Liste erori/Componenti gospodarie fara CNP", "Testing/Section under test"})
        comenziTranzactie_.push_back(Comanda(QString::fromLatin1(cale)));
    comenziTranzactie_.insert(comenziTranzactie_.end(), comenziFise_.begin(), comenziFise_.end());
    comenziTranzactie_.insert(comenziTranzactie_.end(), {AranjeazaPozitii1, TransferDateAnual1, StergeAn1});
}

QWidget *TGlebarMain::CreeazaBaraButoane()
{
    // The buttons only display the shared actions, so disabling an action greys its button as
    // well; the stretch pushes Exit to the right edge.
    auto *bara = new QWidget(this);
    auto *asezare = new QHBoxLayout(bara);
    asezare->setContentsMargins(0, 0, 0, 0);
    const auto buton = [bara](QAction *actiune, const QString &nume) {
        auto *b = new QToolButton(bara);
        b->setObjectName(nume);
        b->setDefaultAction(actiune);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setMinimumSize(112, 30);
        return b;
    };
    asezare->addWidget(buton(RzBitBtnAdauga, QStringLiteral("RzBitBtnAdauga")));
    asezare->addWidget(buton(RzBitBtnModifica, QStringLiteral("RzBitBtnModifica")));
    asezare->addWidget(buton(RzBitBtnSterge, QStringLiteral("RzBitBtnSterge")));
    asezare->addStretch(1);
    asezare->addWidget(buton(RzBitBtnExit, QStringLiteral("RzBitBtnExit")));
    return bara;
}

QWidget *TGlebarMain::CreeazaBaraUnelte()
{
    auto *bara = new QWidget(this);
    auto *asezare = new QHBoxLayout(bara);
    asezare->setContentsMargins(0, 0, 0, 0);

    asezare->addWidget(new QLabel(QStringLiteral("Ordonare dupa:"), bara));
    RzComboBox1 = new QComboBox(bara);
    // The items are added before the connection, so filling the box does not call
    // RzComboBox1Change. Item i maps to ordering mode i + 1.
    RzComboBox1->addItems(ModuriOrdonare());
    RzComboBox1->setCurrentIndex(0);
    connect(RzComboBox1, &QComboBox::currentIndexChanged, this, &TGlebarMain::RzComboBox1Change);
    asezare->addWidget(RzComboBox1);

    MeniuCautare = new QMenu(bara);
    MeniuCautare->addAction(Cautare1);
    MeniuCautare->addAction(multianuala1);
    RzMenuButton1 = new QToolButton(bara);
    // This action carries only the menu of the two searches; it reaches comenziTranzactie_ through
    // RzMenuButton1->defaultAction(), which disables the whole button during a reload.
    auto *cautare = new QAction(QStringLiteral("Cautare"), RzMenuButton1);
    cautare->setMenu(MeniuCautare);
    RzMenuButton1->setDefaultAction(cautare);
    PregatesteButonMeniu(*RzMenuButton1);
    RzMenuButton1->setMinimumHeight(26);
    asezare->addWidget(RzMenuButton1);

    // Writes the two new boxes into the members passed by reference. It connects clicked rather
    // than toggled, so only a clerk's click refilters the list and a setChecked call from code
    // does not.
    const auto grup = [&](const QString &titlu, QCheckBox *&pf, QCheckBox *&pj) {
        auto *g = new QGroupBox(titlu, bara);
        auto *a = new QHBoxLayout(g);
        a->setContentsMargins(6, 2, 6, 2);
        pf = new QCheckBox(QStringLiteral("Persoane fizice"), g);
        pj = new QCheckBox(QStringLiteral("Persoane juridice"), g);
        a->addWidget(pf);
        a->addWidget(pj);
        connect(pf, &QCheckBox::clicked, this, &TGlebarMain::OnSelectTipPersoana);
        connect(pj, &QCheckBox::clicked, this, &TGlebarMain::OnSelectTipPersoana);
        asezare->addWidget(g);
    };
    grup(QStringLiteral("Localnici"), RzCheckBox1, RzCheckBox2);
    grup(QStringLiteral("Strainasi"), RzCheckBox3, RzCheckBox4);
    asezare->addStretch(1);

    // AfiseazaAnul writes the working year here and blinks it.
    Anul = new QLabel(bara);
    Anul->setObjectName(QStringLiteral("Anul"));
    QFont font = Anul->font();
    font.setPixelSize(32);
    font.setBold(true);
    Anul->setFont(font);
    asezare->addWidget(Anul);
    return bara;
}

QWidget *TGlebarMain::CreeazaStatistica()
{
    auto *panou = new QGroupBox(QStringLiteral("Stats"), this);
    auto *asezare = new QVBoxLayout(panou);
    asezare->setContentsMargins(4, 4, 4, 4);
    G = new TZubVirtualGrid(panou);
    G->setObjectName(QStringLiteral("G"));
    G->SetNrColoaneFixe(2);
    G->BeginUpdate();
    const auto coloana = [this](const QString &nume, TZubTipDeDateColoana tip, int latime,
                                const QString &grup = {}) {
        TZubVirtualGridColumn *c = G->Coloane().Add();
        c->SetNumeColoana(nume);
        c->SetTipDeDate(tip);
        c->SetWidth(latime);
        // The four person columns share two umbrella headings: PF over the first "L" and "S", PJ
        // over the second pair.
        c->SetUmbrela1(grup);
        // Integer columns are right-aligned in style 1, the style whose background the Total
        // column also changes.
        if (tip == atInteger)
            c->GetStil(1).SetAliniere(taRightJustify);
        return c;
    };
    coloana(QStringLiteral("Nr. crt"), atInteger, LatimiStatistica[csNrCrt]);
    coloana(QStringLiteral("Localitate"), atString, LatimiStatistica[csLocalitate]);
    coloana(QStringLiteral("Total"), atInteger, LatimiStatistica[csTotal])
        ->GetStil(1)
        .SetCuloareBackgroundNormal(clInfoBk);
    coloana(QStringLiteral("L"), atInteger, LatimiStatistica[csPfLocal], QStringLiteral("PF"));
    coloana(QStringLiteral("S"), atInteger, LatimiStatistica[csPfStrain], QStringLiteral("PF"));
    coloana(QStringLiteral("L"), atInteger, LatimiStatistica[csPjLocal], QStringLiteral("PJ"));
    coloana(QStringLiteral("S"), atInteger, LatimiStatistica[csPjStrain], QStringLiteral("PJ"));
    G->EndUpdate();

    // Maps each grid column to a field through ColoanaStats; Total is computed by TOpStats rather
    // than stored.
    G->OnGetCellValue = [](TZubVirtualGridLine *obj, int coloana, TZubValoareDate &v) {
        const TOpStats &s = static_cast<TLinieStats *>(obj)->Stats;
        switch (coloana) {
        case csNrCrt:
            v.SetAsInteger(s.NrCrt);
            break;
        case csLocalitate:
            v.SetAsString(s.Localitate);
            break;
        case csTotal:
            v.SetAsInteger(s.Total());
            break;
        case csPfLocal:
            v.SetAsInteger(s.PfLocal);
            break;
        case csPfStrain:
            v.SetAsInteger(s.PfStrain);
            break;
        case csPjLocal:
            v.SetAsInteger(s.PjLocal);
            break;
        case csPjStrain:
            v.SetAsInteger(s.PjStrain);
            break;
        default:
            break;
        }
    };
    // A setter that does nothing, and a permission that refuses every cell, leave the grid
    // read-only.
    G->OnSetCellValue = [](TZubVirtualGridLine *, int, TZubValoareDate &) {};
    G->OnPotEdita = [](TZubVirtualGridLine *, int, bool &poate) { poate = false; };
    // The row number, the locality and the total are drawn in bold; the four breakdown columns
    // stay normal.
    G->OnFormatCell = [](TZubVirtualGridLine *, int coloana, TColor &, TZubFont &font) {
        if (coloana == csNrCrt || coloana == csLocalitate || coloana == csTotal)
            font.Bold = true;
    };
    // The first fit happens before any row exists, so it uses the header texts and the minimum
    // widths; AfiseazaStatistica fits the widths again after each fill.
    PotrivesteLatimileStatisticii();
    // With no scrollbars, the grid has to show every column and row at once: the minimum width and
    // the fixed height set elsewhere size it to do so.
    G->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    G->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    asezare->addWidget(G);
    asezare->addStretch(1);
    return panou;
}

void TGlebarMain::CreeazaMeniuri()
{
    QMenuBar *bara = menuBar();

    QMenu *rapoarte = bara->addMenu(QStringLiteral("Rapoarte"));
    // comenziFise_ collects the sheet-print items so they can join comenziTranzactie_; the
    // selection items are added to it as well.
    comenziFise_ = ItemiCapitole(rapoarte->addMenu(QStringLiteral("Fisa registru agricol")), CapitoleFisa,
                                 ComandaFisaPozitie());
    for (QAction *a :
         ItemiCapitole(rapoarte->addMenu(QStringLiteral("Fise registru agricol (selectie)")),
                       CapitoleFiseSelectie, [this](int alegere) {
                           // The chapter's index picks the mask from MastiFisaCapitole, the same
                           // table the single-position sheet uses.
                           Ruleaza([this, alegere] { FiseSelectie(MastiFisaCapitole.at(alegere)); });
                       }))
        comenziFise_.push_back(a);
    // These items are not in comenziFise_; TotalRegistru checks ocupat_ itself instead.
    ItemiCapitole(rapoarte->addMenu(QStringLiteral("Total registrul agricol")), CapitoleTotalRegistru,
                  [this](int alegere) {
                      Ruleaza([this, alegere] {
                          TotalRegistru(TRaportFilaGlebar2004::MastiMeniu.at(std::size_t(alegere)));
                      });
                  });
    // Filled by ConstruiesteMeniuAdeverinte once the document definitions are read in the
    // constructor.
    Adeverinte1 = rapoarte->addMenu(QStringLiteral("Adeverinte"));
    Adeverinte1->setEnabled(false); // until the definitions are loaded
    Item(rapoarte, QStringLiteral("Repertoriu (OPIS)"),
         [this] { Ruleaza([this] { RepertoriuOPIS1Click(); }); });
    QMenu *recensamant = rapoarte->addMenu(QStringLiteral("Recensamant"));
    Item(recensamant, QStringLiteral("Individual (L1, L2, L3, L4)"),
         [this] { Ruleaza([this] { Individual1Click(); }); });
    Item(recensamant, QStringLiteral("Centralizator (C1)"));

    QMenu *centralizator = bara->addMenu(QStringLiteral("Centralizator"));
    // the centralisations use the shared transaction: disabled while the list reloads
    const auto centralizare = [this](void (*operatie)(QObject *)) {
        return [this, operatie] { Ruleaza([this, operatie] { operatie(this); }); };
    };
    // Every item made here also goes into comenziCentralizare_, which CreeazaInterfata then adds
    // to comenziTranzactie_.
    const auto item = [&](QMenu *meniu, const QString &text, void (*operatie)(QObject *)) {
        comenziCentralizare_.push_back(Item(meniu, text, centralizare(operatie)));
    };
    QMenu *global = centralizator->addMenu(QStringLiteral("Global"));
    QMenu *terenuri = global->addMenu(QStringLiteral("Terenuri in proprietate"));
    item(terenuri, QStringLiteral("Terenuri in proprietate pe raza localitatii"),
         TiparesteModul<TFR_CentGenCap02>);
    item(terenuri, QStringLiteral("Identificarea pe parcele a terenurilor în proprietatea gospodariei"),
         TiparesteModul<TFR_CentGenCap02, &TFR_CentGenCap02::TiparesteIdentificareParcele>);
    item(terenuri, QStringLiteral("Terenuri + Parcele"),
         TiparesteModul<TFR_CentGenCap02, &TFR_CentGenCap02::TiparesteCuParcele>);
    item(global, QStringLiteral("Modul de utilizare a suprafetelor agricole situate pe raza localitatii"),
         TiparesteModul<TFR_CentGenCap03>);
    item(global->addMenu(QStringLiteral("Suprafata ...")), QStringLiteral("arabila "),
         TiparesteModul<TFR_CentGenCap04>);
    item(global->addMenu(QStringLiteral("Pomi fructiferi")), QStringLiteral("Numarul pomilor razleti"),
         TiparesteModul<TFR_CentGenCap05>);
    item(global, QStringLiteral("Animale domestice - Situatia la începutul anului"),
         TiparesteModul<TFR_CentGenCap07>);
    item(global,
         QStringLiteral("Evolutia efectivelor de animale în cursul anului în gospodariile cu domiciliul "
                        "în localitate"),
         TiparesteModul<TFR_CentGenCap08>);
    item(global,
         QStringLiteral("Utilaje, instalatii agricole si mijloace de transport existente la începutul "
                        "anului"),
         TiparesteModul<TFR_CentGenCap09>);
    item(global, QStringLiteral("Constructii"), TiparesteModul<TFR_CentGenCap10>);
    ItemAscuns(global, QStringLiteral("Suprafete irigate efectiv"));
    ItemAscuns(global, QStringLiteral("Îngrăşăminte chimice"));
    // This centralisation uses Item directly, so it is not among the ones disabled during a
    // reload.
    Item(centralizator->addMenu(QStringLiteral("Individual")), QStringLiteral("Constructii"),
         [this] { Ruleaza([this] { CentralizatorIndividualConstructii(); }); });
    Item(centralizator, QStringLiteral("Selectiv"));

    QMenu *unelte = bara->addMenu(QStringLiteral("Unelte"));
    AranjeazaPozitii1 =
        Item(unelte->addMenu(QStringLiteral("Generale")), QStringLiteral("Aranjeaza pozitii nr. / volume"),
             [this] { Ruleaza([this] { AranjeazaPozitii1Click(); }); });
    QMenu *erori = unelte->addMenu(QStringLiteral("Liste erori"));
    Item(erori, QStringLiteral("Parcele cu supr. pe cat. de folosinta cu formula"),
         [this] { Ruleaza([this] { ParceleCategFolFormula1Click(); }); });
    Item(erori, QStringLiteral("Parcele cu categorii de folosinta multiple"),
         [this] { Ruleaza([this] { ParceleCategFolMultiple1Click(); }); });
    Item(erori, QStringLiteral("Componenti gospodarie fara CNP"),
         [this] { Ruleaza([this] { ComponentiFaraCNP1Click(); }); });
    QMenu *teren = unelte->addMenu(QStringLiteral("Terenuri in proprietate"));
    Item(teren, QStringLiteral("Suprafete terenuri"));
    Item(teren, QStringLiteral("Calculeaza terenuri in prorprietate din parcele"));
    ItemAscuns(teren, QStringLiteral("Identificator parcele"));

    Configurare1 = Item(bara->addMenu(QStringLiteral("Configurare")), QStringLiteral("Configurare"),
                        [this] { Ruleaza([this] { Configurare1Click(); }); });

    QMenu *administrare = bara->addMenu(QStringLiteral("Administrare"));
    // ConstruiesteMeniuAni fills the years; the exclusive group keeps at most one of them ticked.
    Anul1 = administrare->addMenu(QStringLiteral("Ani inregistrati"));
    grupAni_ = new QActionGroup(this);
    grupAni_->setExclusive(true);
    TransferDateAnual1 = Item(administrare, QStringLiteral("Transfer date anual"),
                              [this] { Ruleaza([this] { TransferDateAnual1Click(); }); });
    StergeAn1 = Item(administrare, QStringLiteral("Sterge date inregistrate pt anul ..."),
                     [this] { Ruleaza([this] { StergeAn1Click(); }); });
    Item(administrare, QStringLiteral("Recalcul sume per capitole(la nivel DB)"));
    Item(administrare, QStringLiteral("Recalcul sume per capitole (la nivel API)"));
    // The same action as the F5 shortcut, so its shortcut also shows in this menu.
    administrare->addAction(Reimprospatare1);
    QMenu *preluari = administrare->addMenu(QStringLiteral("Preluari din :"));
    Item(preluari, QStringLiteral("\"Impozite si Taxe\""));
    QMenu *xls = preluari->addMenu(QStringLiteral("Fisiere .xls"));
    // The first two imports post a reload after "Ok"; the third does not.
    Item(xls, QStringLiteral("Date de identificare"), [this] {
        Ruleaza([this] {
            if (ImportaDinExcel<TImportDateExcel_DI>(this))
                PosteazaReimprospatare();
        });
    });
    Item(xls, QStringLiteral("Componenta Gospodariei"), [this] {
        Ruleaza([this] {
            if (ImportaDinExcel<TImportDateExcel_CG>(this))
                PosteazaReimprospatare();
        });
    });
    Item(xls, QStringLiteral("Modul de utilizare a suprafetei agricole"),
         [this] { Ruleaza([this] { ImportaDinExcel<TImportDateExcel_MUSA>(this); }); });

    QMenu *ajutor = bara->addMenu(QStringLiteral("Ajutor"));
    Item(ajutor, QStringLiteral("Despre Registru agricol"));
    IstoricVersiune1 = Item(ajutor, QStringLiteral("Istoric versiune"),
                            [this] { Ruleaza([this] { IstoricVersiune1Click(); }); });

    QMenu *testing = bara->addMenu(QStringLiteral("Testing"));
    Item(testing, QStringLiteral("Section under test"),
         [this] { Ruleaza([this] { Sectionundertest1Click(); }); });
    ChapViewer1 =
        Item(testing, QStringLiteral("Chap Viewer"), [this] { Ruleaza([this] { ChapViewer1Click(); }); });
    Item(testing->addMenu(QStringLiteral("Centralizator pozitie")), QStringLiteral("Constructii"));
    // The test sheet joins comenziFise_ and prints the sheets chosen by SqlFiseTesting for the
    // working year.
    comenziFise_.push_back(Item(testing, QStringLiteral("Fisa gospodarie"), [this] {
        Ruleaza([this] { TiparesteFise(SqlFiseTesting(DM->AnulDeLucru), MastiFisaCapitole[0]); });
    }));
}

void TGlebarMain::CreeazaMeniuGospodarie()
{
    MeniuGospodarie = new QMenu(this);
    Documenteemise1 = MeniuGospodarie->addMenu(QStringLiteral("Documente emise"));
    Documenteemise1->setEnabled(false); // until the definitions are loaded
    // The issued documents are rebuilt each time the menu opens, so they belong to whichever row
    // is selected at that moment.
    connect(MeniuGospodarie, &QMenu::aboutToShow, this,
            [this] { Ruleaza([this] { ConstruiesteDocumenteEmise(); }); });
    // Shares ComandaFisaPozitie with the report menu: the index of the choice in
    // CapitoleFisaGospodariei still picks its mask from MastiFisaCapitole.
    for (QAction *a : ItemiCapitole(MeniuGospodarie->addMenu(QStringLiteral("Fisa gospodariei")),
                                    CapitoleFisaGospodariei, ComandaFisaPozitie()))
        comenziFise_.push_back(a);
    MeniuGospodarie->addAction(Editeazafisa1);
}

// The menu bar is searched first and the household menu after it; "Testing/Section under test",
// for example, is found in the menu bar.
QAction *TGlebarMain::Comanda(const QString &cale) const
{
    const QStringList parti = cale.split(QLatin1Char('/'));
    if (QAction *a = CautaInMeniu(menuBar()->actions(), parti))
        return a;
    return CautaInMeniu(MeniuGospodarie->actions(), parti);
}

// ---- Shown and closed -------------------------------------------------------------------------

void TGlebarMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Spontaneous show events come from the window system, for example a restore after minimising,
    // and change nothing. A show() call, including the one after the configuration, posts a reload
    // and writes the year.
    if (event->spontaneous())
        return;
    PosteazaReimprospatare();
    // DM may be absent here, so the year is written only when it exists.
    if (DM)
        AfiseazaAnul(DM->AnulDeLucru);
}

void TGlebarMain::closeEvent(QCloseEvent *event)
{
    // The reload runs on this window's stack: the window goes once it is done.
    if (ocupat_) {
        // IncarcaPozitii sees this flag when its load ends and calls close again.
        inchidereCeruta_ = true;
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

bool TGlebarMain::eventFilter(QObject *obiect, QEvent *event)
{
    if (obiect == VT && event->type() == QEvent::KeyPress) {
        const auto *tasta = static_cast<QKeyEvent *>(event);
        // Keypad Enter arrives with KeypadModifier, which the mask ignores. Shift+Enter or
        // Ctrl+Enter, or any Enter with no row selected, falls through to the default handling;
        // the accepted key is consumed and goes through the edit action.
        if ((tasta->key() == Qt::Key_Return || tasta->key() == Qt::Key_Enter) &&
            (tasta->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && LinieSelectata()) {
            RzBitBtnModifica->trigger();
            return true;
        }
    }
    return QMainWindow::eventFilter(obiect, event);
}

// ---- Reload ---------------------------------------------------------------------------------

void TGlebarMain::PosteazaReimprospatare()
{
    // Queued, so the load runs once the current handler has returned to the event loop. A post
    // made while a load is running is turned by IncarcaPozitii into a single later reload.
    QMetaObject::invokeMethod(this, &TGlebarMain::IncarcaPozitii, Qt::QueuedConnection);
}

void TGlebarMain::Reimprospateaza()
{
    // A reload that also reads the localities again and tells the editor to forget its structure.
    nomenclatoareCerute_ = true;
    PosteazaReimprospatare();
}

void TGlebarMain::SetOcupat(bool ocupat)
{
    ocupat_ = ocupat;
    // Both directions apply to every action in the list: a finished load re-enables them all.
    for (QAction *a : comenziTranzactie_)
        a->setEnabled(!ocupat);
}

void TGlebarMain::IncarcaPozitii()
{
    // Reached when a queued reload runs during the events processed by a running load; the request
    // is kept and replayed once, however many arrive in the meantime.
    if (ocupat_) {
        reincarcareCeruta_ = true;
        return;
    }
    const bool incarcat = Ruleaza([this] {
        TDM &dm = *DM;
        // The flag is cleared before anything is read, so a failed read is not repeated by the
        // next reload unless one is asked for again.
        if (std::exchange(nomenclatoareCerute_, false)) {
            LoadLocalities(*ListaLocalitati);
            if (EditorPozitie)
                EditorPozitie->UitaStructura();
        }
        AfiseazaAnul(dm.AnulDeLucru);
        TFollowInitTable progres(this);
        // At scope exit PoateInchide is set before close, so the progress form closes on success
        // and on error alike.
        const TLaIesire inchide([&progres] {
            progres.PoateInchide = true;
            progres.close();
        });
        progres.show();
        // the count and the list's statement, up to their first row, run
        // apart: right after a year's deletion the server takes a while
        // over them, and the window answers meanwhile as it does between rows
        const TServerSeparat server(dm.Db, [] { QCoreApplication::processEvents(); });
        model_.Reincarca(dm.Tr, dm.AnulDeLucru, &progres);
    });
    // The statistics follow only a load that finished without error.
    if (incarcat)
        Ruleaza([this] { ActualizeazaStatistica(); });
    // The pending reload is queued rather than run here, so the close request below is still
    // handled in this call.
    if (std::exchange(reincarcareCeruta_, false))
        PosteazaReimprospatare();
    if (std::exchange(inchidereCeruta_, false))
        close();
}

// Each column is at least its LatimiStatistica width and grows to fit its content. With a frame of
// 1 and the seven minimum widths (326 in total), the grid needs 2 + 7 + 2 + 326 = 337 pixels. The
// grid must hold exactly the seven columns of ColoanaStats, since the table is read by column
// index.
void TGlebarMain::PotrivesteLatimileStatisticii()
{
    G->BeginUpdate();
    for (int c = 0; c < G->Coloane().Count(); ++c)
        G->Coloane()[c]->SetWidth(std::max(LatimiStatistica[c], G->LatimeContinut(c)));
    G->EndUpdate();
    // wide enough for every column, beside the grid's frame and grid lines
    int latime = 2 * G->frameWidth() + G->Coloane().Count() + 2;
    for (int c = 0; c < G->Coloane().Count(); ++c)
        latime += G->Coloane()[c]->Width();
    G->setMinimumWidth(latime);
}

void TGlebarMain::ActualizeazaStatistica()
{
    // From the list when it holds the working year, which is the rule.
    TDM &dm = *DM;
    // The lines already loaded are used when no load is running and the model holds the working
    // year. Otherwise the statistics are read for the working year from the database, for example
    // after a year deletion has emptied the list.
    if (!model_.Ocupat() && model_.AnIncarcat() == dm.AnulDeLucru)
        AfiseazaStatistica(CalculeazaStatistica(dm.Tr, model_.Linii()));
    else
        AfiseazaStatistica(CalculeazaStatistica(dm.Tr, dm.AnulDeLucru));
}

// The rows are moved into grid lines; the grid is cleared first, so each call replaces everything
// shown before.
void TGlebarMain::AfiseazaStatistica(std::vector<TOpStats> linii)
{
    G->BeginUpdate();
    G->Linii().Clear();
    for (TOpStats &s : linii)
        G->Linii().Add(std::make_unique<TLinieStats>(G->Linii(), std::move(s)));
    G->EndUpdate();
    PotrivesteLatimileStatisticii();
    const int n = G->Linii().Count();
    // Each row takes 25 pixels, with 2 extra when there are fewer than three rows. With a header
    // of 24 and a frame of 1, two rows give 24 + 50 + 2 + 2 = 78, and five rows give 24 + 125 + 0
    // + 2 = 151.
    G->setFixedHeight(G->HeaderHeight() + 25 * n + (n < 3 ? 2 : 0) + 2 * G->frameWidth());
}

// ---- The year -----------------------------------------------------------------------------------

void TGlebarMain::AfiseazaAnul(int an)
{
    // Re-ticking every item by its stored year keeps the menu right when the year was changed
    // without the menu, for example by a transfer.
    Anul->setText(QString::number(an));
    // the year menu ticks the working year, whoever changed it
    for (QAction *a : Anul1->actions())
        a->setChecked(a->data().toInt() == an);
    if (an != QDate::currentDate().year()) {
        // A running blink is left alone, so writing the same year again does not reset its rhythm;
        // a fresh start turns the year red at once and then toggles it every second.
        if (!clipire_.isActive()) {
            clipireAprinsa_ = false;
            Clipeste();
            clipire_.start();
        }
    } else {
        // Back on the calendar year, the timer stops and the label's colour is cleared, whatever
        // state the blink was in.
        clipire_.stop();
        clipireAprinsa_ = false;
        Anul->setStyleSheet(QString());
    }
}

void TGlebarMain::Clipeste()
{
    clipireAprinsa_ = !clipireAprinsa_;
    Anul->setStyleSheet(clipireAprinsa_ ? QStringLiteral("color: #e00000;") : QString());
}

void TGlebarMain::ConstruiesteMeniuAni()
{
    // Clearing the menu and then the group leaves both empty before the years are read again.
    Anul1->clear();
    for (QAction *a : grupAni_->actions())
        grupAni_->removeAction(a);
    TDM &dm = *DM;
    for (const TAnInregistrat &an :
         AniInregistrati(dm.Tr, dm.AnulDeLucru, std::exchange(dm.AniLaPornire, std::nullopt))) {
        QAction *a = Anul1->addAction(QString::number(an.An));
        a->setCheckable(true);
        a->setChecked(an.Bifat);
        a->setData(an.An);
        grupAni_->addAction(a);
        // The year is captured by value, so each item changes to its own year.
        const int valoare = an.An;
        connect(a, &QAction::triggered, this,
                [this, valoare] { Ruleaza([this, valoare] { OnClickAnul(valoare); }); });
    }
}

void TGlebarMain::OnClickAnul(int an)
{
    // The chosen year shows at once. The guard then writes the real working year back, whether the
    // change succeeded, was abandoned or threw, which also undoes the group's tick on an abandoned
    // change.
    AfiseazaAnul(an);
    // the year shown is the working year, however the change ended
    const TLaIesire arata([this] { AfiseazaAnul(DM->AnulDeLucru); });
    // A reload is posted for any outcome except an abandoned change.
    if (DM->SetCurrentYear(an) != TSchimbareAn::Renuntata)
        PosteazaReimprospatare();
}

// ---- The list -------------------------------------------------------------------------------------

TInfoLinie *TGlebarMain::LinieSelectata() const
{
    // The view allows a single selection, so the first selected row is the only one; it is mapped
    // through the proxy, and nullptr means nothing is selected.
    const QModelIndexList randuri = VT->selectionModel()->selectedRows();
    return randuri.isEmpty() ? nullptr : proxy_.LinieDinNod(randuri.first());
}

void TGlebarMain::SelecteazaNod(const QModelIndex &nod)
{
    VT->clearSelection();
    // An invalid index, such as a new row hidden by the filter after mapFromSource, only clears
    // the selection.
    if (!nod.isValid())
        return;
    VT->selectionModel()->setCurrentIndex(nod,
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    VT->setFocus();
    VT->scrollTo(nod, QAbstractItemView::PositionAtCenter);
}

void TGlebarMain::RzComboBox1Change(int index)
{
    Ruleaza([this, index] {
        try {
            // Box item index maps to mode index + 1: item 2 asks for mode 3.
            proxy_.SetModOrdonare(index + 1);
        } catch (...) {
            // the list keeps the previous order, and so does the box
            const QSignalBlocker blocare(RzComboBox1);
            RzComboBox1->setCurrentIndex(proxy_.ModOrdonare() - 1);
            throw;
        }
    });
}

void TGlebarMain::OnSelectTipPersoana()
{
    // All four boxes are read on every click, so the new filter always replaces the whole previous
    // one.
    TFiltruTipPersoana filtru;
    filtru.LocalniciPf = RzCheckBox1->isChecked();
    filtru.LocalniciPj = RzCheckBox2->isChecked();
    filtru.StrainasiPf = RzCheckBox3->isChecked();
    filtru.StrainasiPj = RzCheckBox4->isChecked();
    proxy_.SetFiltru(filtru);
}

void TGlebarMain::ArataMeniuGospodarie(const QPoint &pozitie)
{
    const QModelIndex nod = VT->indexAt(pozitie);
    // A right click on a row selects it first, so the document menu built in aboutToShow belongs
    // to that row; on empty space the selection stays as it was.
    if (nod.isValid())
        VT->selectionModel()->setCurrentIndex(nod, QItemSelectionModel::ClearAndSelect |
                                                       QItemSelectionModel::Rows);
    MeniuGospodarie->popup(VT->viewport()->mapToGlobal(pozitie));
}

// ---- Commands ---------------------------------------------------------------------------------------

void TGlebarMain::RzBitBtnAdaugaClick()
{
    if (ocupat_)
        return;
    // The guard is made before the editor is looked up, so the statistics are refreshed even when
    // the editor is missing or a new position is refused.
    const auto laFinal = StatisticaLaFinal(*this);
    TEditorPozitie &editor = Editor();
    const QString motiv = MotivFaraPozitieNoua(DM->Tr, DM->AnulDeLucru);
    // A non-empty reason refuses the new position; thrown here, it reaches the clerk as a message
    // through the handler.
    if (!motiv.isEmpty())
        throw Exception(motiv);
    editor.PozitieNoua(); // an error here: the window is not shown
    if (Intrebari().ArataModal(editor) != QDialog::Accepted)
        return;
    auto linie = std::make_unique<TInfoLinie>();
    linie->IdR = editor.IdR;
    TDM &dm = *DM;
    // A row that InitLinie cannot fill is not added to the list; the statistics are still
    // refreshed by the guard.
    if (InitLinie(dm.Tr, dm.AnulDeLucru, *linie)) {
        // the new household is selected and shown (unless the list's filter hides it)
        const TInfoLinie *noua = model_.Adauga(std::move(linie));
        SelecteazaNod(proxy_.mapFromSource(model_.IndexLinie(noua)));
    }
}

void TGlebarMain::RzBitBtnModificaClick()
{
    if (ocupat_)
        return;
    const auto laFinal = StatisticaLaFinal(*this);
    // The same edit as the context menu's "Editeaza fisa", but followed by a statistics refresh.
    EditeazaLiniaSelectata();
}

void TGlebarMain::Editeazafisa1Click()
{
    if (ocupat_)
        return;
    // The editor's pages are set up again before this edit, which brings no statistics refresh.
    Editor().ReconfigureazaPagini();
    EditeazaLiniaSelectata();
}

std::function<void(int)> TGlebarMain::ComandaFisaPozitie()
{
    return [this](int alegere) {
        // The choice's index picks the mask; the position is whichever row is selected when the
        // item is clicked.
        Ruleaza([this, alegere] { TiparesteFisaPozitie(MastiFisaCapitole.at(alegere)); });
    };
}

void TGlebarMain::TiparesteFisaPozitie(int masca)
{
    const TInfoLinie *selectata = LinieSelectata();
    if (!selectata) {
        Intrebari().Mesaj(MesajFisaFaraPozitie);
        return;
    }
    TiparesteFise(SqlFisaPozitie(DM->AnulDeLucru, selectata->IdR), masca);
}

void TGlebarMain::TiparesteFise(const QString &sql, int masca)
{
    if (ocupat_)
        return;
    // The sheets are prepared while the window stays responsive: the commands
    // that use the shared transaction wait until they are done.
    std::vector<std::pair<QAction *, bool>> stari;
    for (QAction *a : comenziTranzactie_) {
        stari.emplace_back(a, a->isEnabled());
        a->setEnabled(false);
    }
    const TLaIesire restabileste([&stari] {
        for (auto &[actiune, activa] : stari)
            actiune->setEnabled(activa);
    });
    TFR_FisaGospodarie modul(this);
    modul.Tipareste(sql, masca);
}

void TGlebarMain::EditeazaLiniaSelectata()
{
    const TInfoLinie *selectata = LinieSelectata();
    if (!selectata)
        return;
    // The id is copied before the modal editor runs, because a reload during it may replace the
    // row the pointer refers to.
    const int idR = selectata->IdR;
    TEditorPozitie &editor = Editor();
    try {
        editor.IncarcaPozitie(idR); // an error here: the window is not shown
    } catch (const EPozitieDisparuta &e) {
        // deleted from another workstation: the list is out of date
        Intrebari().Mesaj(e.message());
        PosteazaReimprospatare();
        return;
    }
    if (Intrebari().ArataModal(editor) != QDialog::Accepted) {
        // A cancelled edit of a position deleted meanwhile still reloads the list.
        if (editor.PozitieDisparuta())
            PosteazaReimprospatare();
        return;
    }
    // the row as the list holds it now
    TInfoLinie *linie = model_.Linii().CautaIdR(idR);
    if (!linie)
        return;
    TDM &dm = *DM;
    InitLinie(dm.Tr, dm.AnulDeLucru, *linie);
    model_.LinieModificata(linie);
}

void TGlebarMain::RzBitBtnStergeClick()
{
    if (ocupat_)
        return;
    const auto laFinal = StatisticaLaFinal(*this);
    TInfoLinie *linie = LinieSelectata();
    if (!linie)
        return;
    // The number of issued documents goes into the question shown before the deletion.
    const int documente = NumarDocumenteEmise(DM->Tr, linie->IdR, DM->AnulDeLucru);
    if (!Intrebari().Intrebare(IntrebareStergerePozitie(*linie, documente)))
        return;
    // The database goes first: if that deletion throws, the row stays in the list.
    StergePozitie(DM->Tr, linie->IdR, DM->AnulDeLucru);
    model_.Sterge(linie);
}

void TGlebarMain::Cautare1Click()
{
    TCautareSimpla fereastra(this);
    fereastra.ShowModal();
}

void TGlebarMain::Configurare1Click()
{
    // the main window comes back also when the configuration window fails;
    // its reload reads what the configuration changed for the editor too
    const TLaIesire arata([this] {
        nomenclatoareCerute_ = true;
        show();
    });
    hide();
    TConfigurareAgricol fereastra(this);
    Intrebari().ArataModal(fereastra);
}

void TGlebarMain::IstoricVersiune1Click()
{
    TInfoVer fereastra(DM->DirectorProgram, this);
    Intrebari().ArataModal(fereastra);
}

void TGlebarMain::ChapViewer1Click()
{
    TEditorCfgGenCap fereastra(DM->DirectorProgram, this);
    Intrebari().ArataModal(fereastra);
}

void TGlebarMain::RepertoriuOPIS1Click()
{
    const std::optional<TSelectiePozitii> selectie = AlegePozitii(this);
    // nullopt means the clerk cancelled the choice; nothing is printed.
    if (!selectie)
        return;
    TFR_IndexGlebar modul(this);
    modul.Tipareste(selectie->SqlIdGospodarii(DM->AnulDeLucru), selectie->Localitati, selectie->Strazi,
                    selectie->Volume, selectie->Pozitii);
}

void TGlebarMain::TotalRegistru(int masca)
{
    if (ocupat_) // the totals use the shared transaction
        return;
    const std::optional<TSelectiePozitii> selectie = AlegePozitii(this);
    if (!selectie)
        return;
    TRaportFilaGlebar2004 raport;
    raport.Tipareste(selectie->SqlIdGospodarii(DM->AnulDeLucru), masca);
}

void TGlebarMain::FiseSelectie(int masca)
{
    if (ocupat_)
        return;
    // The busy check comes before the selection window, so a running load never asks the clerk for
    // a choice.
    const std::optional<TSelectiePozitii> selectie = AlegePozitii(this);
    if (selectie)
        TiparesteFise(selectie->SqlGospodarii(DM->AnulDeLucru), masca);
}

void TGlebarMain::CentralizatorIndividualConstructii()
{
    // The filter window supplies the person type and the locality used by the report.
    TFiltruSimplu filtru(this);
    if (Intrebari().ArataModal(filtru) != QDialog::Accepted)
        return;
    TFR_CentPozCap11 modul(this);
    modul.Tipareste(filtru.TipPersoana, filtru.IdLocalitate);
}

void TGlebarMain::Individual1Click()
{
    TFiltruSimplu filtru(this);
    if (Intrebari().ArataModal(filtru) != QDialog::Accepted)
        return;
    TFR_Recensamant modul(this);
    modul.Tipareste(filtru.IdLocalitate, filtru.TipPersoana, filtru.DataCompletarii);
}

void TGlebarMain::ParceleCategFolFormula1Click()
{
    TFR_EroriParceleCategFolFormula modul(this);
    modul.Tipareste();
}

void TGlebarMain::ParceleCategFolMultiple1Click()
{
    TFR_EroriParceleCategFolMultiple modul(this);
    modul.Tipareste();
}

void TGlebarMain::ComponentiFaraCNP1Click()
{
    TFiltruSimplu filtru(this);
    if (Intrebari().ArataModal(filtru) != QDialog::Accepted)
        return;
    TFR_EroriCNP modul(this);
    modul.Tipareste(filtru.DataCompletarii);
}

void TGlebarMain::Sectionundertest1Click()
{
    TFR_ListCap02 modul(this);
    modul.Tipareste();
}

void TGlebarMain::AranjeazaPozitii1Click()
{
    TAranjeazaPozNrVol fereastra(this);
    if (Intrebari().ArataModal(fereastra) == QDialog::Accepted)
        PosteazaReimprospatare();
}

void TGlebarMain::TransferDateAnual1Click()
{
    TDM &dm = *DM;
    // a year the program cannot carry into is said before the question
    if (const QString refuz = TransferRefuzatDinainte(dm.AnulDeLucru); !refuz.isEmpty()) {
        Intrebari().Mesaj(refuz);
        return;
    }
    // Working year N asks about moving the data into year N + 1.
    if (!Intrebari().Intrebare(QStringLiteral("Doriti sa realizam transferul datelor in anul ") +
                               QString::number(dm.AnulDeLucru + 1) + QLatin1Char('?')))
        return;
    TRezultatTransfer rezultat;
    {
        TTransferAnual fereastra(this);
        rezultat = fereastra.VerificaSiTransfera();
    }
    // A stopped transfer, or a target year with no forms, leaves the working year and the list as
    // they were.
    if (rezultat == TRezultatTransfer::Oprit || rezultat == TRezultatTransfer::AnFaraFormulare)
        return;
    // in memory only: the year chosen from the year menu is the one remembered
    ++dm.AnulDeLucru;
    PosteazaReimprospatare();
    ConstruiesteMeniuAni();
}

void TGlebarMain::StergeAn1Click()
{
    TStergeAnComplet fereastra(this);
    if (Intrebari().ArataModal(fereastra) != QDialog::Accepted)
        return;
    // the years are read again, and the working year once, by the reload
    // with its progress form. A deleted working year empties the list at once
    // and the window leaves it for the newest year left (the reload reads that
    // one); with none left, the statistics of the empty year are shown.
    TDM &dm = *DM;
    // The deleted year is read from the deletion window's chosen item data.
    const int sters = fereastra.RzComboBox1->currentData().toInt();
    if (sters == dm.AnulDeLucru) {
        model_.Goleste();
        const int an = AnDupaStergere(dm.Tr, sters);
        TSchimbareAn mutat = TSchimbareAn::Renuntata;
        // AnDupaStergere returning the deleted year itself, or 0, means no move is made. 0 means
        // no year is left: that case reports there are none and shows the empty year's statistics
        // at once.
        if (an != sters && an != 0) {
            AfiseazaAnul(an);
            const TLaIesire arata([this] { AfiseazaAnul(DM->AnulDeLucru); });
            mutat = dm.SetCurrentYear(an);
        }
        if (mutat != TSchimbareAn::Renuntata) {
            Intrebari().Mesaj(MesajAnDeLucruMutat(sters, an));
        } else {
            if (an == 0)
                Intrebari().Mesaj(MesajNiciunAnRamas(sters));
            ActualizeazaStatistica();
        }
    }
    // In every accepted case the years are read again and a reload is posted.
    ConstruiesteMeniuAni();
    PosteazaReimprospatare();
}

void TGlebarMain::multianuala1Click()
{
    TCautareMultianuala fereastra(this);
    fereastra.ShowModal();
}

// ---- Issued documents ---------------------------------------------------------------------------

namespace {

// A menu item that issues one document definition for the selected position.
class TMenuItem_ComandaDocument : public QAction
{
public:
    TMenuItem_ComandaDocument(const QString &titlu, int definitie, TGlebarMain *forma)
        : QAction(titlu, forma), definitie_(definitie), forma_(forma)
    {
        connect(this, &QAction::triggered, this, &TMenuItem_ComandaDocument::Click);
    }
    void Click()
    {
        RuleazaCuHandler([this] { forma_->EmiteDocument(definitie_); });
    }

private:
    int definitie_;
    TGlebarMain *forma_;
};

// The names keep the definitions' order, so a node's Definitie is an index into documente_.
QStringList NumeDefinitii(const TListaInfoDocument &documente)
{
    QStringList nume;
    for (int i = 0; i < documente.Count(); ++i)
        nume << documente.GetDocument(i)->Nume;
    return nume;
}

} // namespace

void TGlebarMain::ConstruiesteMeniuAdeverinte()
{
    Adeverinte1->clear();
    const std::function<void(QMenu *, const TNodMeniuDocumente &)> adauga =
        [&](QMenu *meniu, const TNodMeniuDocumente &nod) {
            for (const auto &copil : nod.Copii) {
                // A non-negative Definitie makes a leaf that issues that definition; a negative
                // one makes a submenu whose children are added recursively.
                if (copil->Definitie >= 0)
                    meniu->addAction(new TMenuItem_ComandaDocument(copil->Titlu, copil->Definitie, this));
                else
                    adauga(meniu->addMenu(copil->Titlu), *copil);
            }
        };
    adauga(Adeverinte1, *ConstruiesteArboreDocumente(NumeDefinitii(*documente_)));
    // With no definitions the menu stays disabled, and neither menu joins comenziTranzactie_.
    if (Adeverinte1->isEmpty())
        return;
    // Enabled at once unless a reload is running, in which case SetOcupat enables them when it
    // ends.
    Adeverinte1->setEnabled(!ocupat_);
    Documenteemise1->setEnabled(!ocupat_);
    // they use the shared transaction: disabled while a reload runs
    comenziTranzactie_.push_back(Adeverinte1->menuAction());
    comenziTranzactie_.push_back(Documenteemise1->menuAction());
}

void TGlebarMain::ConstruiesteDocumenteEmise()
{
    Documenteemise1->clear();
    const TInfoLinie *linie = LinieSelectata();
    // A reload or a print of sheets holds the shared transaction: nothing is
    // read until it is done.
    if (!documente_ || !linie || ocupat_)
        return;
    const std::function<void(QMenu *, const TNodMeniuDocumente &)> adauga =
        [&](QMenu *meniu, const TNodMeniuDocumente &nod) {
            for (const auto &copil : nod.Copii) {
                // Each definition gets a submenu: "Emite document", a separator, then the
                // documents of that definition already issued for the selected household, each one
                // printed by its id.
                QMenu *sub = meniu->addMenu(copil->Titlu);
                if (copil->Definitie < 0) {
                    adauga(sub, *copil);
                    continue;
                }
                const int definitie = copil->Definitie;
                connect(sub->addAction(QStringLiteral("Emite document")), &QAction::triggered, this,
                        [this, definitie] { Ruleaza([this, definitie] { EmiteDocument(definitie); }); });
                sub->addSeparator();
                for (const TDocumentEmis &d :
                     DocumenteEmise(*gTr, linie->IdR, documente_->GetDocument(definitie)->Nume)) {
                    const int id = d.IdDocument;
                    connect(sub->addAction(d.Titlu), &QAction::triggered, this,
                            [this, id] { Ruleaza([this, id] { TiparesteDocument(id); }); });
                }
            }
        };
    adauga(Documenteemise1, *ConstruiesteArboreDocumente(NumeDefinitii(*documente_)));
}

void TGlebarMain::EmiteDocument(int definitie)
{
    const TInfoLinie *linie = LinieSelectata();
    if (!linie) {
        Intrebari().Mesaj(QStringLiteral(
            "Pentru a putea emite o adeverinta, va rog selectati o pozitie din registrul agricol!"));
        return;
    }
    TDatePentruDocumente forma(this);
    // The data window is prepared with the chosen definition and the household's IdR before it is
    // shown; a preparation error therefore keeps the window from appearing.
    forma.PregatesteDocument(documente_->GetDocument(definitie), linie->IdR);
    Intrebari().ArataModal(forma);
}

void TGlebarMain::TiparesteDocument(int idDocument)
{
    TFR_DocumenteGenerice modul(this);
    // The module is made with the window as owner and prints the already issued document given by
    // its id.
    modul.TiparesteDocument(idDocument);
}

} // namespace glebar
