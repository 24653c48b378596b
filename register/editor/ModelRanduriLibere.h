#pragma once

// Rows tied to no nomenclature (the household's members; parcels, forests and
// dwellings are kept the same way): the household's rows of the working year
// in one data table, read in the order of the load statement, added and
// deleted by the clerk, and saved by replacing them as a whole: the record
// versions read are checked first (TVersiuniCitite; another workstation's
// change raises EModificatDeAltPost), then the rows are deleted and those that
// hold something inserted in grid order. Each page's row class knows its
// fields; what the save stored is taken over by DupaCommit only.
//
// The rows live in the page's grid list (GridRanduriLibere shows them) or in
// a list of a test's own; the model has no widget.

#include "foundation/grid/ZubVirtualGrid.h"
#include "register/ScriereCitita.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace glebar {

class Query;

class TLinieLibera : public TZubVirtualGridLine
{
public:
    using TZubVirtualGridLine::TZubVirtualGridLine;

    // Whether the row holds nothing to store (an empty row is not stored).
    virtual bool EsteGoala() const = 0;
    // Takes the row's fields from the current result row of the load.
    virtual void Citeste(Query &q) = 0;
    // Binds the row's own parameters of the insert; numar is its place among
    // the rows stored (1, 2, ...).
    virtual void Leaga(Query &q, int numar) const = 0;
};

struct TDescriptorRanduriLibere
{
    QString TabelDate; // "COMPONENTA"
    // Reads the household's rows of :AN and :ID_R (and of the key columns);
    // its first column is the data table's RDB$RECORD_VERSION.
    QString SqlIncarcare;
    // Inserts one row: :AN, :ID_R, the key columns and the row's own parameters.
    QString SqlInserare;
    // Further integer key columns that narrow the household's rows to those
    // of one grid ("ID_CONSTR"); their values are the model's Chei.
    QStringList ColoaneCheie;
    std::function<std::unique_ptr<TLinieLibera>(TZubVirtualGridList &)> CreeazaLinie;
    // Rows that join a row of a shared table (a forest of several households):
    // the load's first ColoaneVersiune columns are record versions, and
    // SqlVersiuni (over :AN, :ID_R and the key columns) gives the present
    // versions of every row the load read, for the check before the save.
    // Empty: the data table's rows of the household. The save writes each
    // row of the set again, so that after the commit all of them carry its
    // transaction's number.
    int ColoaneVersiune = 1;
    QString SqlVersiuni;
};

class TModelRanduriLibere
{
public:
    // The rows live in linii (the page's grid list, or a list of the test's own).
    TModelRanduriLibere(const TDescriptorRanduriLibere &descriptor, TZubVirtualGridList &linii);

    std::vector<int> Chei; // the values of ColoaneCheie, in their order

    int Count() const { return linii_.Count(); }
    TLinieLibera *Linie(int i) const;
    int IndexOf(const TLinieLibera &linie) const { return linii_.IndexOf(&linie); }

    // No row, nothing read (a new household).
    void Clear();
    // The household's rows of the working year, with their record versions.
    void Load(int idR);
    // Appends an empty row.
    TLinieLibera &AdaugaLinie();
    // Takes a row out of the grid.
    void StergeLinie(TLinieLibera &linie);
    // Inside the active transaction: checks that the rows read are stored as
    // they were, deletes them and inserts the rows that are not empty.
    void Save(int idR);
    // The rows inserted are now the rows read.
    void DupaCommit();
    void DupaRollback();

private:
    QString Conditie() const;
    void LeagaCheia(Query &q, int idR) const;

    const TDescriptorRanduriLibere &d_;
    TZubVirtualGridList &linii_;
    TVersiuniCitite versiuni_;
    int citite_ = 0;
    // What the last save stored, taken over at DupaCommit: -1 nothing pending.
    int inserate_ = -1;
    std::int64_t tranzactieSalvare_ = 0;
};

} // namespace glebar
