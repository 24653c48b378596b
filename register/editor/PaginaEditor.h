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
// Two workstations may open the same household. A save writes only what the
// clerk changed, and only over rows as they were when the page read them: a
// page reads each row's record version (RDB$RECORD_VERSION, the number of the
// transaction that wrote the row last) with it, and every update or delete
// carries that version in its condition (ScrieRandCitit); a page that
// replaces its rows as a whole checks the versions of all of them first
// (TVersiuniCitite). A row changed, removed or stored meanwhile raises
// EModificatDeAltPost: the editor rolls the whole save back, says so and
// keeps the clerk's entries.

#include "foundation/grid/ZubVirtualGrid.h"
#include "platform/core/Exceptions.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <vector>

namespace glebar {

class Query;

inline const QString MesajModificatDeAltPost =
    QStringLiteral("Aceasta pozitie a fost modificata de pe alt calculator dupa ce ati deschis-o.\r\n"
                   "Nu am salvat nimic: datele scrise de dumneavoastra au ramas in fereastra.");

// Another workstation changed the household since the page read it.
class EModificatDeAltPost : public Exception
{
public:
    EModificatDeAltPost() : Exception(MesajModificatDeAltPost) {}
};

// The household is no longer in the database (deleted from another workstation).
class EPozitieDisparuta : public Exception
{
public:
    using Exception::Exception;
};

// Runs a write of a save on one row as the page read it: an update or a
// delete whose condition holds the row's key and "RDB$RECORD_VERSION =" the
// version read, or an insert of a row the page did not read. No row touched,
// a key stored meanwhile, or a row committed by another transaction while
// this one waited for it: EModificatDeAltPost.
void ScrieRandCitit(Query &q);

// The number of the transaction q runs in: the record version of every row it
// writes, which a page keeps once the save is committed.
std::int64_t TranzactiaCurenta(Query &q);

// The record versions of the rows a page read for the household, for a page
// that replaces its rows as a whole. Every change committed since (a row
// changed, removed or added) changes the set, since each brings the number of
// a later transaction or takes a number away.
class TVersiuniCitite
{
public:
    void Goleste() { versiuni_.clear(); }
    void Adauga(std::int64_t versiune) { versiuni_.push_back(versiune); }
    // Runs the select on q (its first column RDB$RECORD_VERSION, over the same
    // rows as the load; not "with lock", which writes the rows anew) inside
    // the save's transaction, before the rows are replaced, and raises
    // EModificatDeAltPost unless it gives the versions read.
    void Verifica(Query &q) const;

private:
    std::vector<std::int64_t> versiuni_;
};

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
