#pragma once

// A chapter page with several nomenclature grids: a title above a page
// control with one tab per grid. Every tab holds a TPaginaCapitol (its own
// title hidden) built from the grid's descriptor, so each grid loads, edits,
// recomputes and saves as a single-grid page does; the page's operations run
// over the grids in tab order.

#include "register/editor/PaginaCapitol.h"

#include <QString>

#include <functional>
#include <vector>

class QLabel;
class QTabWidget;
class QVBoxLayout;

namespace glebar {

struct TTabGrid
{
    QString Titlu; // tab caption, two lines
    const TDescriptorGrid *Grid = nullptr;
    QString NumeGrid; // object name of the tab's grid ("Ga")
};

struct TDescriptorPagina
{
    QString Titlu;
    std::vector<TTabGrid> Taburi;
    // Which tabs the working year shows (every tab when not set). Called once
    // the grids are built; raises for a year the page does not know.
    std::function<std::vector<bool>(int an)> TaburiVizibile;
};

class TPaginaGriduri : public TPaginaEditor
{
    Q_OBJECT

public:
    TPaginaGriduri(const TDescriptorPagina &descriptor, QWidget *parent = nullptr);
    ~TPaginaGriduri() override;

    QLabel *Titlu = nullptr;
    QTabWidget *RzPageControl1 = nullptr;

    int NrGriduri() const { return int(griduri_.size()); }
    // The grid of a tab, in tab order.
    TPaginaCapitol &Grid(int tab) const { return *griduri_.at(std::size_t(tab)); }
    TModelGridCapitol &Model(int tab) const { return Grid(tab).Model(); }

    void InitStructura() override;
    void LoadPozitie(int IdR) override;
    void SavePozitie(int IdR) override;
    void InsertPozitie(int IdR) override;
    void ClearPozitie() override;
    void DupaCommit() override;
    void DupaRollback() override;

protected:
    // The layout of a tab: what the page puts above the grid goes in before it.
    QVBoxLayout *AsezareTab(int tab) const { return asezari_.at(std::size_t(tab)); }

private:
    const TDescriptorPagina &d_;
    std::vector<TPaginaCapitol *> griduri_;
    std::vector<QVBoxLayout *> asezari_;
};

} // namespace glebar
