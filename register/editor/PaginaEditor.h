#pragma once

// The base of every page of the household editor and the row object of every
// chapter grid.
//
// The editor drives a page only through its operations, in this order:
// InitStructura when the working year differs from the one the page was last
// prepared for (and once after it is created); ClearPozitie for a new
// household or LoadPozitie for an existing one, inside the editor's read-only
// use of the shared transaction; on OK ValidatePozitie, pages in order, the
// first false ending the checks; then, inside one started transaction,
// SavePozitie (existing household) or InsertPozitie (new household, with the
// id just generated) of every page, and the commit. A page never starts,
// commits or rolls back the shared transaction while it prepares, clears,
// loads or saves.
//
// What a save learns that must outlive it (generated ids, rows now stored) is
// kept aside by the page and taken over only in DupaCommit, which the editor
// calls after the commit succeeded; after a rollback it calls DupaRollback,
// so that pressing OK again inserts again what was rolled back.
//
// Whether the clerk changed anything: after a page is loaded or cleared the
// editor calls RetineValorile, which keeps ValoriCurente; Modificata compares
// the values the page holds now with those. ValoriCurente reads every input
// control of the page (edits, combos, check boxes, the cells of its grids),
// so a page built of those needs nothing more; a page that holds values
// elsewhere overrides it.
//
// Two workstations may open the same household: a save writes only what the
// clerk changed, over rows as they were when the page read them (the rules in
// register/ScriereCitita.h).

#include "foundation/grid/ZubVirtualGrid.h"
#include "platform/core/Exceptions.h"
#include "register/ScriereCitita.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <vector>

namespace glebar {

class Query;

class TPaginaEditor : public QWidget
{
    Q_OBJECT

public:
    explicit TPaginaEditor(QWidget *parent = nullptr);
    ~TPaginaEditor() override;

    // Rebuilds the page's structure (grid columns, nomenclature rows, visible
    // sections) for the working year DM->AnulDeLucru. A year the page does not
    // know raises an error naming it.
    virtual void InitStructura();
    // Shows the data of household IdR for the working year, replacing whatever
    // the page held.
    virtual void LoadPozitie(int IdR);
    // Writes the page's data for the existing household IdR and the working year.
    virtual void SavePozitie(int IdR);
    // Writes the page's data for a new household (IdR just generated).
    virtual void InsertPozitie(int IdR);
    // Shows an empty household: all values zero, no remarks, nothing stored.
    virtual void ClearPozitie();
    // Checks the page before saving (IdR -1 for a new household); false stops
    // the save. The page reports the reason itself, through Intrebari().
    virtual bool ValidatePozitie(int IdR);

    // The values the page holds, in a text that changes when any of them does.
    virtual QString ValoriCurente() const;
    // Keeps ValoriCurente as the values loaded.
    void RetineValorile();
    // Whether ValoriCurente differs from the values kept by RetineValorile.
    bool Modificata() const;

    // The save's transaction was committed: the page takes over what it kept
    // aside while saving (ids, stored flags). Does nothing by default.
    virtual void DupaCommit();
    // The save's transaction was rolled back: the page forgets what it kept
    // aside. Does nothing by default.
    virtual void DupaRollback();

private:
    QString valoriIncarcate_;
};

// The row object of every chapter grid: one nomenclature row with the
// household's values on it. Each page's row class adds its value fields and
// implements the four value operations.
class TZubLinieGridCuFormula : public TZubVirtualGridLine
{
public:
    using TZubVirtualGridLine::TZubVirtualGridLine;

    std::int32_t Id = 0;    // the nomenclature row's id
    QString Denumire;       // its DENUMIRE
    QString CodRand;        // its COD_RAND ("01")
    QString Mentiuni;       // the household's remarks on the row
    QString Formula;        // empty (trimmed) for a leaf row, else the total's formula
    bool Incarcata = false; // a row with this id is stored for the household and year

    // Every value of the row becomes zero.
    virtual void AnuleazaValori() = 0;
    // AnuleazaValori, no remarks, not stored. A row class that overrides it
    // calls this one.
    virtual void Goleste();
    // Adds (subtracts) the values of another row of the same class; another
    // class raises the invalid-conversion error.
    virtual void Aduna(TZubLinieGridCuFormula &linie) = 0;
    virtual void Scade(TZubLinieGridCuFormula &linie) = 0;

    // Whether the row is a total (its formula, trimmed, is not empty).
    bool EsteTotal() const;
};

} // namespace glebar
