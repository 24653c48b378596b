/*
 * Builds the configuration window. NoduriConfigurare lists the nodes for a year, and FormCreate
 * turns them into tree items, each holding an index into noduri_ under RolNod. When an item is
 * chosen, TVChange makes its page through the node's factory the first time, places it in Panel2
 * and hides every other page. Group icons follow the expanded state through the image index kept
 * under RolImagine. reject asks before closing while a page holds unsaved edits, and the show and
 * hide events turn the application's quit-on-last-window setting off and back on.
 */
#include "administration/configuration/ConfigurareAgricol.h"

#include "administration/configuration/ConfigurareAgricolInfo.h"
#include "administration/configuration/FrameConfigDateIdentificare.h"
#include "administration/configuration/FrmConfigurareLocalitati.h"
#include "administration/configuration/PaginiNomenclatoare.h"
#include "foundation/controls/CentrareForme.h"
#include "foundation/text/WinUtil.h"
#include "platform/ui/ApplicationHandler.h"
#include "register/DM.h"
#include "register/Intrebari.h"
#include "register/PerioadeRegistru.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace glebar {

namespace {

// Index of the node's record in noduri_, stored in column 0 of every item FormCreate makes.
constexpr int RolNod = Qt::UserRole;
// The image index kept on the item, so groups (6 or 7) can be told from other nodes later.
constexpr int RolImagine = Qt::UserRole + 1;
constexpr int ImagineGrupDeschis = 6;
constexpr int ImagineGrupInchis = 7;

const char *const TextTabeleDeConfigurare =
    "<h1>Tabele de configurare!</h1><p>Aici gasiti tabelele cu parametrii pe baza carorar functioneaza "
    "programul. Aceste tabele sunt introduse in conformitate cu legislatia in vigoare, si, in mod normal, nu "
    "trebuie modificate!</p>";

// The welcome text in the "@" notation, with the chapters of its years.
QString BunVenit(const QStringList &capitole)
{
    // The "@" marks are left in place here and expanded by TextCuDiacritice in TextBunVenit. Tags
    // such as <ind> and <sp> belong to the paragraph control's markup.
    QString text = QStringLiteral(
        "<h1>Configurare registru agricol</h1><p>Bine a@ti venit @in sec@tiunea de configurare a registrului "
        "agricol.</p>"
        "<p><b>Date primarie</b> - datele de identificare ale prim@ariei, anul de lucru ini@tial, "
        "semn@aturile "
        "documentelor @si emblemele tip@arite pe documente.</p>"
        "<p><b>Configurare localit@a@ti</b> - localit@a@tile componente ale unit@a@tii administrative @si, "
        "pentru fiecare, locurile cu denumirile lor populare.</p>"
        "<p><b>Tabele de configurare</b> - nomenclatoarele capitolelor registrului agricol:</p><ind>");
    // Chapters are numbered from 1: the first entry becomes "Capitolul 1".
    for (int i = 0; i < capitole.size(); ++i)
        text += QStringLiteral("<p><b>Capitolul %1:</b><sp>%2</p>").arg(i + 1).arg(capitole[i]);
    text += QStringLiteral("</ind><p><b>!NOTA:</b> Rog a nu modifica aceste tabele dec@ht @in cazul unor "
                           "rectific@ari legislative.</p>");
    return text;
}

// The nine chapters shared by every year that has a register period. TextBunVenit appends one or
// two more.
QStringList CapitoleComune()
{
    return {QStringLiteral("Componen@ta gospod@ariei."),
            QStringLiteral("Terenuri @in proprietate."),
            QStringLiteral("Modul de utilizare a suprafe@telor agricole."),
            QStringLiteral("Culturi @in suprafa@ta arabil@a."),
            QStringLiteral("Pomi fructiferi."),
            QStringLiteral("Suprafe@te amenajate pentru irigat."),
            QStringLiteral("Animale domestice."),
            QStringLiteral("Evolu@tia efectivelor de animale @in cursul anului."),
            QStringLiteral("Utilaje, instala@tii agricole @si mijloace de transport.")};
}

} // namespace

QString TextBunVenit(int an)
{
    QStringList capitole = CapitoleComune();
    const TPerioadaRegistru *perioada = PerioadaAnului(an);
    // Without CapitolulX only the constructions chapter is added, so it becomes chapter 10. With
    // it, fertilisers become chapter 10 and constructions chapter 11.
    if (perioada && !perioada->CapitolulX)
        capitole << QStringLiteral("Construc@tii pe raza localit@a@tii.");
    else if (perioada)
        capitole << QStringLiteral("Aplicare @si utilizare @ingr@a@saminte, amendamente, pesticide.")
                 << QStringLiteral("Construc@tii pe raza localit@a@tii.");
    else
        // a paragraph of its own: the paragraph control takes no text outside one
        return QStringLiteral("<p>Nu exista informatii pentru anul %1</p>").arg(an);
    return TextCuDiacritice(BunVenit(capitole));
}

std::vector<TDefinitieNodConfigurare> NoduriConfigurare(int an)
{
    // One factory serves the "Info" node and every group, so a group shows the information page
    // with its own text. A group given no text gets an empty parameter.
    const FabricaPaginaConfigurare info = FabricaPagina<TFrmConfigurareAgricolInfo>();
    const auto grup = [&info](int nivel, const QString &titlu, const QString &text = QString()) {
        return TDefinitieNodConfigurare{nivel, titlu, info, text, ImagineGrupDeschis};
    };
    // Table nodes open the nomenclature page for their node, with image 5.
    const auto tabel = [](int nivel, const QString &titlu, TNodNomenclator nod) {
        return TDefinitieNodConfigurare{nivel, titlu, FabricaPaginaNomenclator(nod), QVariant(), 5};
    };
    std::vector<TDefinitieNodConfigurare> n;
    // The welcome node comes first and has no icon (-1).
    n.push_back({1, QStringLiteral("Info"), info, TextBunVenit(an), -1});
    n.push_back(
        {1, QStringLiteral("Date primarie"), FabricaPagina<TFrameConfigDateIdentificare>(), QVariant(), 4});
    n.push_back({1, QStringLiteral("Localitati componente"), FabricaPagina<TFrmConfigurareLocalitati>(),
                 QVariant(), 16});
    n.push_back(
        grup(1, QStringLiteral("Tabele de configurare"), QString::fromLatin1(TextTabeleDeConfigurare)));
    n.push_back(grup(2, QStringLiteral("Cap. 01: Componenta gospodariei")));
    n.push_back(tabel(3, QStringLiteral("Legaturi de rudenie"), TNodNomenclator::Rudenie));
    n.push_back(grup(2, QStringLiteral("Cap. 02: Terenuri in proprietate")));
    n.push_back(tabel(3, QStringLiteral("a) Categorii de folosinta"), TNodNomenclator::TerenProprietate));
    n.push_back({3, QStringLiteral("b) Parcele"), FabricaPagina<TFrmCfgParcele>(), QVariant(), 5});
    // The forests table appears only for years where FormulareDin2010 holds.
    if (FormulareDin2010(an))
        n.push_back(tabel(3, QStringLiteral("c) Paduri"), TNodNomenclator::Paduri));
    n.push_back(grup(2, QStringLiteral("Cap. 03: Modul de utilizare a suprafetelor agricole")));
    n.push_back(tabel(3, QStringLiteral("Categorii de utilizare"), TNodNomenclator::SuprafataAgricola));
    n.push_back(grup(2, QStringLiteral("Capitolul 4: Culturi")));
    n.push_back(tabel(3, QStringLiteral("a) in suprafata arabila"), TNodNomenclator::SuprafataArabila));
    n.push_back(grup(2, QStringLiteral("Capitolul 5")));
    n.push_back(tabel(3, QStringLiteral("Configurare pomi fructiferi"), TNodNomenclator::PomiFructiferi));
    n.push_back(grup(2, QStringLiteral("Capitolul 6")));
    n.push_back(
        tabel(3, QStringLiteral("Configurare suprafata de irigat"), TNodNomenclator::SuprafataDeIrigat));
    n.push_back(grup(2, QStringLiteral("Capitolul 7")));
    n.push_back(tabel(3, QStringLiteral("Configurare animale"), TNodNomenclator::Animale));
    n.push_back(grup(2, QStringLiteral("Capitolul 8")));
    n.push_back(tabel(3, QStringLiteral("Configurare evolutia"), TNodNomenclator::Evolutia));
    n.push_back(grup(2, QStringLiteral("Capitolul 9")));
    n.push_back(tabel(3, QStringLiteral("Configurare utilaje, instalatii si mijloace de transport"),
                      TNodNomenclator::Utilaje));
    n.push_back(grup(2, QStringLiteral("Capitolul 10")));
    n.push_back(tabel(3, QStringLiteral("Configurare constructii"), TNodNomenclator::Constructie));
    n.push_back(tabel(3, QStringLiteral("Configurare case de locuit"), TNodNomenclator::CaseLocuit));
    n.push_back(
        tabel(3, QStringLiteral("Configurare materiale de constructie."), TNodNomenclator::MaterialConstr));
    return n;
}

// Maps the tree's image indexes to the current style's standard icons.
QIcon ImagineConfigurare(int index)
{
    QStyle *stil = QApplication::style();
    switch (index) {
    case 4:
        return stil->standardIcon(QStyle::SP_ComputerIcon);
    case 5:
        return stil->standardIcon(QStyle::SP_FileDialogDetailedView);
    case ImagineGrupDeschis:
        return stil->standardIcon(QStyle::SP_DirOpenIcon);
    case ImagineGrupInchis:
        return stil->standardIcon(QStyle::SP_DirClosedIcon);
    case 16:
        return stil->standardIcon(QStyle::SP_DirHomeIcon);
    default:
        return {};
    }
}

TConfigurareAgricol::TConfigurareAgricol(QWidget *owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Configurare"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    // Only the starting size: FormCreate maximizes the window at its end.
    resize(709, 476);
    auto *asezare = new QVBoxLayout(this);
    asezare->setContentsMargins(0, 0, 0, 0);
    asezare->setSpacing(0);
    // The band over the window: the topic shown, and the button that closes
    // the window (Escape does too).
    Panel1 = new QWidget(this);
    Panel1->setFixedHeight(41);
    auto *banda = new QHBoxLayout(Panel1);
    banda->setContentsMargins(12, 4, 8, 4);
    Titlu = new QLabel(Panel1);
    QFont font = Titlu->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    Titlu->setFont(font);
    banda->addWidget(Titlu, 1);
    Inchide = new QPushButton(QStringLiteral("Inchide"), Panel1);
    Inchide->setAutoDefault(false);
    // The button goes through reject, so unsaved pages are checked just as with Escape.
    connect(Inchide, &QPushButton::clicked, this, &QDialog::reject);
    banda->addWidget(Inchide);
    asezare->addWidget(Panel1);

    auto *separator = new QSplitter(Qt::Horizontal, this);
    TV = new QTreeWidget(separator);
    TV->setHeaderHidden(true);
    TV->setColumnCount(1);
    TV->setIconSize(QSize(16, 16));
    Panel2 = new QWidget(separator);
    // The page area takes the palette's Base colour, matching the information page's background.
    Panel2->setAutoFillBackground(true);
    QPalette paleta = Panel2->palette();
    paleta.setColor(QPalette::Window, paleta.color(QPalette::Base));
    Panel2->setPalette(paleta);
    auto *asezarePagini = new QVBoxLayout(Panel2);
    asezarePagini->setContentsMargins(0, 0, 0, 0);
    separator->addWidget(TV);
    separator->addWidget(Panel2);
    // On resize the tree keeps its width and the page area takes the rest.
    separator->setStretchFactor(0, 0);
    separator->setStretchFactor(1, 1);
    separator->setSizes({273, 436});
    TV->setMinimumWidth(120);
    asezare->addWidget(separator, 1);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    asezare->addWidget(StatusBar1);

    // Building a page can fail; running TVChange through the handler shows the error instead of
    // letting it leave the signal.
    connect(TV, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *item) { RuleazaCuHandler([this, item] { TVChange(item); }); });
    connect(TV, &QTreeWidget::itemExpanded, this, &TConfigurareAgricol::TVExpanded);
    connect(TV, &QTreeWidget::itemCollapsed, this, &TConfigurareAgricol::TVCollapsed);

    CentreazaForma(this, false);
    // Without a data module the tree is built for year 0.
    FormCreate(DM ? DM->AnulDeLucru : 0);
}

TConfigurareAgricol::~TConfigurareAgricol()
{
    // RedaIesirea does nothing if hideEvent already restored the quit setting.
    RedaIesirea();
}

void TConfigurareAgricol::showEvent(QShowEvent *event)
{
    // The guard stops a second show from saving false over the value found before the first show.
    if (!iesireOprita_) {
        iesireAnterioara_ = QGuiApplication::quitOnLastWindowClosed();
        QGuiApplication::setQuitOnLastWindowClosed(false);
        iesireOprita_ = true;
    }
    QDialog::showEvent(event);
}

void TConfigurareAgricol::hideEvent(QHideEvent *event)
{
    RedaIesirea();
    QDialog::hideEvent(event);
}

// Restores the saved quit setting once; later calls return at once until the next show.
void TConfigurareAgricol::RedaIesirea()
{
    if (!iesireOprita_)
        return;
    QGuiApplication::setQuitOnLastWindowClosed(iesireAnterioara_);
    iesireOprita_ = false;
}

void TConfigurareAgricol::FormCreate(int an)
{
    // The last item made at each level, indexed by level minus one.
    std::vector<QTreeWidgetItem *> parinti;
    for (TDefinitieNodConfigurare &d : NoduriConfigurare(an)) {
        // Truncating to Nivel-1 keeps only the ancestors. A level-3 node keeps the last level-1
        // and level-2 items and hangs under the level-2 one; a level-1 node empties the stack and
        // goes to the top. This relies on each node being at most one level deeper than the one
        // before it.
        parinti.resize(size_t(d.Nivel - 1));
        auto *item = parinti.empty() ? new QTreeWidgetItem(TV) : new QTreeWidgetItem(parinti.back());
        item->setText(0, d.Titlu);
        item->setData(0, RolImagine, d.Imagine);
        if (d.Imagine >= 0)
            item->setIcon(0, ImagineConfigurare(d.Imagine));
        auto nod = std::make_unique<TInfoUnNodConfigurare>();
        // The definitions are a temporary vector, so the factory is moved out rather than copied.
        nod->ClasaPagina = std::move(d.ClasaPagina);
        nod->Parametru = d.Parametru;
        // The index is the record's position once it is pushed just after, which Nod reads back.
        item->setData(0, RolNod, QVariant::fromValue(static_cast<qulonglong>(noduri_.size())));
        noduri_.push_back(std::move(nod));
        item->setToolTip(0, d.Titlu);
        parinti.push_back(item);
    }
    // the groups are shown expanded
    for (QTreeWidgetItemIterator it(TV); *it; ++it)
        if ((*it)->data(0, RolImagine).toInt() == ImagineGrupDeschis)
            (*it)->setExpanded(true);
    // 273 pixels, wider when the captions need it in the system's font
    TV->resizeColumnToContents(0);
    // For example, a caption column of 300 pixels with a frame of 1 gives 300 + 2 + 24 = 326,
    // wider than 273.
    const int latime = std::max(273, TV->columnWidth(0) + TV->frameWidth() * 2 + 24);
    // The tree's parent is the splitter made in the constructor.
    auto *separator = static_cast<QSplitter *>(TV->parentWidget());
    separator->setSizes({latime, std::max(436, width() - latime)});
    MaximizeazaForma(this);
}

TInfoUnNodConfigurare *TConfigurareAgricol::Nod(QTreeWidgetItem *item) const
{
    if (!item)
        return nullptr;
    const QVariant v = item->data(0, RolNod);
    // Items without a stored index, or with one past the records, yield no record.
    if (!v.isValid() || v.toULongLong() >= noduri_.size())
        return nullptr;
    return noduri_[size_t(v.toULongLong())].get();
}

QTreeWidgetItem *TConfigurareAgricol::NodCuTitlul(const QString &titlu) const
{
    // The first exact match in tree order is returned.
    const QList<QTreeWidgetItem *> gasite = TV->findItems(titlu, Qt::MatchExactly | Qt::MatchRecursive);
    return gasite.isEmpty() ? nullptr : gasite.first();
}

TGenericFrmConfigurareAgricol *TConfigurareAgricol::PaginaAfisata() const
{
    // TVChange leaves at most one page visible, so the first unhidden page is the one shown.
    for (const auto &nod : noduri_)
        if (nod->Pagina && !nod->Pagina->isHidden())
            return nod->Pagina;
    return nullptr;
}

void TConfigurareAgricol::TVChange(QTreeWidgetItem *item)
{
    TInfoUnNodConfigurare *ales = Nod(item);
    // A page is made only once per node and is reused on later selections.
    if (ales && !ales->Pagina) {
        // The factory gets the window as owner. The page is then moved under Panel2's layout, so
        // the window still owns it through Panel2.
        TGenericFrmConfigurareAgricol *pagina = ales->ClasaPagina(this, ales->Parametru);
        pagina->setObjectName(QString());
        pagina->setParent(Panel2);
        Panel2->layout()->addWidget(pagina);
        ales->Pagina = pagina;
    }
    // Every other page made so far is hidden. With no item or no record, all of them are.
    for (const auto &nod : noduri_)
        if (nod->Pagina && nod.get() != ales)
            nod->Pagina->hide();
    if (ales)
        ales->Pagina->show();
    Titlu->setText(item ? item->text(0) : QString());
    // Group icons are refreshed across the whole tree, not just for the chosen item.
    for (QTreeWidgetItemIterator it(TV); *it; ++it)
        ImagineGrup(*it);
}

void TConfigurareAgricol::reject()
{
    // Pages are checked in tree order. Only the first with unsaved edits is shown and asked about.
    for (QTreeWidgetItemIterator it(TV); *it; ++it) {
        const TInfoUnNodConfigurare *nod = Nod(*it);
        if (!nod || !nod->Pagina || !nod->Pagina->AreModificariNesalvate())
            continue;
        // Making the item current shows its page through TVChange before the question appears.
        TV->setCurrentItem(*it);
        if (!Intrebari().Intrebare(MesajRenuntare))
            return;
        // Once the clerk confirms, the window closes without asking about later pages.
        break;
    }
    QDialog::reject();
}

void TConfigurareAgricol::ImagineGrup(QTreeWidgetItem *item)
{
    const int imagine = item->data(0, RolImagine).toInt();
    // Only groups carry image 6 or 7; other items keep their icon.
    if (imagine != ImagineGrupDeschis && imagine != ImagineGrupInchis)
        return;
    const int noua = item->isExpanded() ? ImagineGrupDeschis : ImagineGrupInchis;
    item->setData(0, RolImagine, noua);
    item->setIcon(0, ImagineConfigurare(noua));
}

void TConfigurareAgricol::TVExpanded(QTreeWidgetItem *item)
{
    ImagineGrup(item);
}

void TConfigurareAgricol::TVCollapsed(QTreeWidgetItem *item)
{
    ImagineGrup(item);
}

} // namespace glebar
