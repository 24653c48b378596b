/*
 * Builds a page of several grids: a title, then a tab widget with one tab per descriptor entry,
 * each tab holding a single-grid chapter page whose own title is hidden. The chapter pages and
 * their tab layouts are kept in two lists in tab order. Every editing operation of the page is
 * handed to each chapter page in turn, in that same order.
 */
#include "register/editor/PaginaGriduri.h"

#include "register/DM.h"

#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace glebar {

TPaginaGriduri::TPaginaGriduri(const TDescriptorPagina &descriptor, QWidget *parent)
    : TPaginaEditor(parent), d_(descriptor)
{
    auto *asezare = new QVBoxLayout(this);
    asezare->setContentsMargins(0, 0, 0, 0);
    asezare->setSpacing(0);
    Titlu = AdaugaTitluPagina(*asezare, this, d_.Titlu);
    RzPageControl1 = new QTabWidget(this);
    RzPageControl1->setObjectName(QStringLiteral("RzPageControl1"));
    RzPageControl1->setDocumentMode(true);
    // The captions are two lines.
    RzPageControl1->setStyleSheet(QStringLiteral("QTabBar::tab { min-height: 36px; padding: 0px 24px; }"));
    RzPageControl1->tabBar()->setElideMode(Qt::ElideNone); // a caption is never cut
    asezare->addWidget(RzPageControl1, 1);

    for (const TTabGrid &t : d_.Taburi) {
        // The tab widget starts without a parent; addTab below makes the tab widget its parent.
        auto *tab = new QWidget;
        auto *asezareTab = new QVBoxLayout(tab);
        asezareTab->setContentsMargins(0, 0, 0, 0);
        asezareTab->setSpacing(2);
        auto *grid = new TPaginaCapitol(*t.Grid, tab);
        grid->Titlu->hide();
        grid->G->setObjectName(t.NumeGrid);
        asezareTab->addWidget(grid, 1);
        RzPageControl1->addTab(tab, t.Titlu);
        // Both lists grow in the same loop as addTab, so index i in griduri_ and asezari_ is
        // always tab i.
        griduri_.push_back(grid);
        asezari_.push_back(asezareTab);
    }
}

TPaginaGriduri::~TPaginaGriduri() = default;

void TPaginaGriduri::InitStructura()
{
    // The grids get their structure before any tab is hidden or shown.
    for (TPaginaCapitol *g : griduri_)
        g->InitStructura();
    // Without a callback every tab keeps its visibility. Only the first min(tab count, vector
    // size) tabs are touched: with 3 tabs and {true, false}, tab 1 is hidden and tab 2 keeps its
    // visibility.
    if (d_.TaburiVizibile) {
        const std::vector<bool> vizibile = d_.TaburiVizibile(DM->AnulDeLucru);
        for (int i = 0; i < RzPageControl1->count() && i < int(vizibile.size()); ++i)
            RzPageControl1->setTabVisible(i, vizibile[std::size_t(i)]);
    }
}

void TPaginaGriduri::LoadPozitie(int IdR)
{
    for (TPaginaCapitol *g : griduri_)
        g->LoadPozitie(IdR);
}

void TPaginaGriduri::SavePozitie(int IdR)
{
    for (TPaginaCapitol *g : griduri_)
        g->SavePozitie(IdR);
}

void TPaginaGriduri::InsertPozitie(int IdR)
{
    for (TPaginaCapitol *g : griduri_)
        g->InsertPozitie(IdR);
}

void TPaginaGriduri::ClearPozitie()
{
    for (TPaginaCapitol *g : griduri_)
        g->ClearPozitie();
}

void TPaginaGriduri::DupaCommit()
{
    for (TPaginaCapitol *g : griduri_)
        g->DupaCommit();
}

void TPaginaGriduri::DupaRollback()
{
    for (TPaginaCapitol *g : griduri_)
        g->DupaRollback();
}

} // namespace glebar
