/*
 * Lays out a stack of panels, one under another at the stack's full width, and sets the stack's
 * fixed height to the sum of the visible panels' heights. TZubHidePanel owns one item per page,
 * and the item reaches its page through a guarded pointer. Pages call back into their stack when
 * shown, hidden, resized or destroyed. Aseaza gets the positions from the pure AseazaStiva
 * function and applies them. Aseaza guards against re-entry, an open batch and destruction.
 */
#include "foundation/controls/ZubHidePanel.h"

#include "platform/core/Exceptions.h"

#include <QResizeEvent>

namespace glebar {

// For example, the pages {visible 30, hidden 50, visible 20} with no strip give Sus {0, -1, 30}
// and a height of 50: a hidden page takes no space, so the pages below it move up.
AsezareStiva AseazaStiva(const std::vector<PaginaStiva> &pagini, int inaltimeBanda)
{
    AsezareStiva rezultat;
    int y = inaltimeBanda;
    for (const PaginaStiva &p : pagini) {
        if (!p.Vizibila) {
            rezultat.Sus.push_back(-1);
            continue;
        }
        rezultat.Sus.push_back(y);
        y += p.Inaltime;
    }
    rezultat.Inaltime = y;
    return rezultat;
}

// ---- Items ------------------------------------------------------------------------------

void TZubHidePanelItem::SetPanel(TZubHidePanelPage *pagina)
{
    FPanel = pagina;
}

bool TZubHidePanelItem::PanelVisible() const
{
    // An item without a page, or whose page has been deleted, counts as hidden and so adds no
    // height.
    return FPanel && FPanel->PanelVisible();
}

void TZubHidePanelItem::SetPanelVisible(bool vizibil)
{
    if (FPanel)
        FPanel->SetPanelVisible(vizibil);
}

QString TZubHidePanelItem::DisplayName() const
{
    // Without a page the name is an empty string.
    return FPanel ? FPanel->objectName() : QString();
}

// ---- Stack ---------------------------------------------------------------------------------

TZubHidePanel::TZubHidePanel(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
}

TZubHidePanel::~TZubHidePanel()
{
    // The pages are destroyed after this object's members: they must not call back.
    FDistrus = true;
    for (TZubHidePanelPage *pagina : findChildren<TZubHidePanelPage *>(Qt::FindDirectChildrenOnly))
        pagina->FStiva = nullptr;
}

TZubHidePanelItem *TZubHidePanel::Adauga(TZubHidePanelPage *pagina)
{
    FPanels.push_back(std::make_unique<TZubHidePanelItem>());
    TZubHidePanelItem *item = FPanels.back().get();
    // A null page is allowed and gives an empty item. A page on another stack, or on none, is
    // first moved here through SetParentPanel.
    if (pagina) {
        if (pagina->FStiva != this)
            pagina->SetParentPanel(this);
        item->SetPanel(pagina);
    }
    Aseaza();
    return item;
}

void TZubHidePanel::Sterge(int index)
{
    if (index < 0 || index >= Count())
        return;
    // Only the item is removed; the stack is then laid out again without it.
    FPanels.erase(FPanels.begin() + index);
    Aseaza();
}

void TZubHidePanel::BeginUpdate()
{
    ++FBatch;
}

void TZubHidePanel::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate raises an error instead of letting the counter
    // go negative.
    if (FBatch <= 0)
        throw Exception(QStringLiteral("Ai dat EndUpdate fara sa dai BeginUpdate"));
    // Nested batches lay out only once, when the outermost EndUpdate brings the counter back to
    // zero.
    if (--FBatch == 0)
        Aseaza();
}

void TZubHidePanel::ComutaPanou(int index)
{
    if (index < 0 || index >= Count())
        return;
    TZubHidePanelItem *item = Item(index);
    item->SetPanelVisible(!item->PanelVisible());
}

void TZubHidePanel::SetShowThickBorderOnTheRight(bool valoare)
{
    FShowThickBorderOnTheRight = valoare;
    Aseaza();
}

void TZubHidePanel::Aseaza()
{
    // setGeometry below fires resize events on the pages, which call Aseaza again; FInAsezare
    // turns that call into a no-op.
    if (FBatch > 0 || FInAsezare || FDistrus)
        return;
    FInAsezare = true;
    const AsezareStiva asezare = AseazaStiva(Pagini());
    for (size_t i = 0; i < FPanels.size(); ++i) {
        TZubHidePanelPage *pagina = FPanels[i]->Panel();
        if (!pagina || asezare.Sus[i] < 0)
            continue;
        // The page's own flag makes its resizeEvent ignore this move, since the move comes from
        // the layout itself.
        pagina->FInAsezare = true;
        // Each page keeps its own height, and the stack sets only its top and width.
        pagina->setGeometry(0, asezare.Sus[i], width(), pagina->height());
        pagina->FInAsezare = false;
    }
    // A fixed height makes the stack's container give it exactly the total height of its visible
    // pages.
    setFixedHeight(asezare.Inaltime);
    ++FNumarAsezari;
    FInAsezare = false;
}

std::vector<PaginaStiva> TZubHidePanel::Pagini() const
{
    std::vector<PaginaStiva> pagini;
    pagini.reserve(FPanels.size());
    for (const auto &item : FPanels)
        pagini.push_back({item->PanelVisible(), item->Panel() ? item->Panel()->height() : 0});
    return pagini;
}

QSize TZubHidePanel::sizeHint() const
{
    // The hint never goes below 16 pixels, so an empty stack still has some height.
    return {QWidget::sizeHint().width(), std::max(AseazaStiva(Pagini()).Inaltime, 16)};
}

void TZubHidePanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Only a width change needs a new layout, because the pages take the stack's width; height
    // changes come from setFixedHeight.
    if (event->size().width() != event->oldSize().width())
        Aseaza();
}

void TZubHidePanel::PaginaDistrusa(TZubHidePanelPage *pagina)
{
    // The page's QObject part, which clears the guarded pointers, is destroyed only after the
    // page's own destructor body, so the items are cleared here by hand before the layout reads
    // them.
    for (const auto &item : FPanels)
        if (item->FPanel == pagina)
            item->FPanel = nullptr;
    Aseaza();
}

// ---- Page ------------------------------------------------------------------------------------

TZubHidePanelPage::TZubHidePanelPage(TZubHidePanel *stiva) : QWidget(stiva), FStiva(stiva)
{
    setAutoFillBackground(true);
}

TZubHidePanelPage::~TZubHidePanelPage()
{
    if (FStiva)
        FStiva->PaginaDistrusa(this);
}

void TZubHidePanelPage::SetParentPanel(QWidget *parinte)
{
    auto *stiva = qobject_cast<TZubHidePanel *>(parinte);
    // qobject_cast returns null for any widget that is not a stack. A null parent is allowed and
    // detaches the page, but any other widget raises an error that names its class without the
    // namespace.
    if (parinte && !stiva)
        throw Exception(
            QStringLiteral("TZubHidePanelPage.Parent must be TZubHidePanel - you're trying to place it on ") +
            QString::fromLatin1(parinte->metaObject()->className()).section(QStringLiteral("::"), -1));
    TZubHidePanel *vechi = FStiva;
    setParent(stiva);
    FStiva = stiva;
    // The stack the page leaves closes the gap the page leaves behind.
    if (vechi && vechi != stiva)
        vechi->Aseaza();
    if (stiva)
        SetPanelVisible(FPanelVisible);
}

void TZubHidePanelPage::SetPanelVisible(bool vizibil)
{
    FPanelVisible = vizibil;
    // The layout reads the FPanelVisible flag rather than the widget's visibility, so laying out
    // before calling setVisible already reflects the new value.
    if (FStiva)
        FStiva->Aseaza();
    setVisible(vizibil);
}

void TZubHidePanelPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A change in the page's own height, outside a layout pass, moves every page below it.
    if (!FInAsezare && FStiva && event->size().height() != event->oldSize().height())
        FStiva->Aseaza();
}

} // namespace glebar
