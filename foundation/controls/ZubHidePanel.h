#pragma once

// A stack of panels (TZubHidePanelPage) placed one under the other at the
// stack's full width; the stack takes their total height and closes the gap
// of a hidden panel at once. Changes made between BeginUpdate and EndUpdate
// are laid out once, at the final EndUpdate.

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

namespace glebar {

// ---- Layout arithmetic -----------------------------------------------------------

struct PaginaStiva
{
    bool Vizibila = true;
    int Inaltime = 0;
};

struct AsezareStiva
{
    std::vector<int> Sus; // top of each page (-1 for a hidden one)
    int Inaltime = 0;     // the stack's height
};

// Tops of the shown pages in order, starting below the design strip.
AsezareStiva AseazaStiva(const std::vector<PaginaStiva> &pagini, int inaltimeBanda = 0);

// ---- Controls ------------------------------------------------------------------------

class TZubHidePanel;
class TZubHidePanelPage;

class TZubHidePanelItem
{
public:
    TZubHidePanelPage *Panel() const { return FPanel; }
    void SetPanel(TZubHidePanelPage *pagina);
    // The page's flag; false without a page.
    bool PanelVisible() const;
    void SetPanelVisible(bool vizibil);
    static QString Version() { return QStringLiteral("2"); }
    // The page's object name when it has one.
    QString DisplayName() const;

private:
    friend class TZubHidePanel;
    friend class TZubHidePanelPage;
    QPointer<TZubHidePanelPage> FPanel;
};

class TZubHidePanel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool ShowDesignHelper MEMBER FShowDesignHelper)
    Q_PROPERTY(
        bool ShowThickBorderOnTheRight READ ShowThickBorderOnTheRight WRITE SetShowThickBorderOnTheRight)

public:
    explicit TZubHidePanel(QWidget *parent = nullptr);
    ~TZubHidePanel() override;

    // The collection: one item per page, in stacking order.
    int Count() const { return int(FPanels.size()); }
    TZubHidePanelItem *Item(int index) const { return FPanels.at(size_t(index)).get(); }
    // Adds an item for the page (which is placed on the stack) and lays out.
    TZubHidePanelItem *Adauga(TZubHidePanelPage *pagina);
    void Sterge(int index);

    void BeginUpdate();
    // Raises "Ai dat EndUpdate fara sa dai BeginUpdate" when unbalanced.
    void EndUpdate();
    // Toggles the PanelVisible of item index; an index outside the items is ignored.
    void ComutaPanou(int index);

    bool ShowThickBorderOnTheRight() const { return FShowThickBorderOnTheRight; }
    void SetShowThickBorderOnTheRight(bool valoare);

    // Lays the stack out (postponed while a batch is open).
    void Aseaza();
    // How many layouts were done (for diagnostics).
    int NumarAsezari() const { return FNumarAsezari; }

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class TZubHidePanelPage;
    void PaginaDistrusa(TZubHidePanelPage *pagina);
    // The items' pages as the layout sees them, in stacking order.
    std::vector<PaginaStiva> Pagini() const;

    std::vector<std::unique_ptr<TZubHidePanelItem>> FPanels;
    bool FShowDesignHelper = false;
    bool FShowThickBorderOnTheRight = true;
    int FBatch = 0;
    int FNumarAsezari = 0;
    bool FInAsezare = false;
    bool FDistrus = false;
};

class TZubHidePanelPage : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool PanelVisible READ PanelVisible WRITE SetPanelVisible)

public:
    // The page sits in the stack (null: none yet).
    explicit TZubHidePanelPage(TZubHidePanel *stiva = nullptr);
    ~TZubHidePanelPage() override;

    bool PanelVisible() const { return FPanelVisible; }
    void SetPanelVisible(bool vizibil);

    // Places the page on a parent, which must be a stack: anything else raises
    // "TZubHidePanelPage.Parent must be TZubHidePanel - you're trying to place
    // it on " + its class name.
    void SetParentPanel(QWidget *parinte);
    TZubHidePanel *Stiva() const { return FStiva; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class TZubHidePanel;
    QPointer<TZubHidePanel> FStiva;
    bool FPanelVisible = true;
    bool FInAsezare = false;
};

} // namespace glebar
