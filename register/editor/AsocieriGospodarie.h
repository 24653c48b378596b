#pragma once

// A household's associations with shared rows of the working year (the
// parcels of PARCELE through ASOCIERE_PARCELA, the forests of PADURI through
// ASOCIERE_PADURE): one line per association, read with its shared row, as
// the clerk adds, edits and removes them. The parcels and the forests models
// are built on it and keep only their own columns, statements and checks.
//
// The lines are numbered "01", "02", ... in load order. The save, only when
// the clerk changed the lines (the snapshot of their values differs from the
// one taken at the load or the last save, or a line was removed): a line
// added gets its id and its shared row; the record versions of the
// associations and of what the descriptor's version query reads with them are
// checked (a change from another workstation refuses the whole save); the
// household's associations are written anew, every shared row of the
// household updated over the version read, then the model's own rows written;
// a shared row removed goes for good only when no household holds it any
// more (this one's association is gone with the lines written anew). A line
// still empty (never saved, nothing typed) is neither checked nor stored.

#include "register/editor/ModelRanduriLibere.h"
#include "register/editor/PaginaCapitol.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace glebar {

class TLinieAsociata : public TLinieLibera
{
public:
    using TLinieLibera::TLinieLibera;

    QString NrCrt; // at least two digits
    // The shared row's record version as read.
    std::int64_t VersiuneObiect = 0;
    // The id the save gave a new shared row, taken over once the save is committed.
    std::int32_t IdNou = -1;

    // The shared row's id as read; -1: not saved yet.
    virtual std::int32_t IdObiect() const = 0;
    // The id the save writes: the one the save just gave, or the one read.
    std::int32_t IdDeScris() const { return IdNou != -1 ? IdNou : IdObiect(); }
    // The line's values the snapshot compares.
    virtual QStringList Instantaneu() const = 0;
    // Binds :AN, the id and the shared row's own parameters of its insert and update.
    virtual void LeagaObiect(Query &q) const = 0;
    // After the commit of a save that stored the line: what it wrote is what
    // it holds as read (the id it was given, its surfaces).
    virtual void DupaSalvare() = 0;
};

struct TDescriptorAsocieri
{
    // The household's associations; its version query reads the versions of
    // the associations and of their shared rows.
    TDescriptorRanduriLibere Asocieri;
    QString ColoanaId; // "ID_PARCELA"
    QString Generator; // "G_ID_PARCELE", the ids of new shared rows
    // The shared row of a new line.
    QString SqlInserareObiect;
    // A shared row, over its id, :AN and :VERSIUNE, the record version read.
    QString SqlActualizareObiect;
    // A shared row removed, by :AN and its id, when no household holds it any more.
    QString SqlStergereObiect;
};

// A descriptor of TLinie lines over the associations' table, with the shared
// rows' id column and generator; the statements are the caller's to fill.
template <class TLinie>
TDescriptorAsocieri DescriptorAsocieri(const QString &tabelAsocieri, const QString &coloanaId,
                                       const QString &generator)
{
    TDescriptorAsocieri a;
    a.Asocieri.TabelDate = tabelAsocieri;
    a.Asocieri.CreeazaLinie = [](TZubVirtualGridList &lista) -> std::unique_ptr<TLinieLibera> {
        return std::make_unique<TLinie>(lista);
    };
    a.ColoanaId = coloanaId;
    a.Generator = generator;
    return a;
}

class TModelAsocieri
{
public:
    // The lines live in linii (the page's grid list, or a list of the test's own).
    TModelAsocieri(const TDescriptorAsocieri &descriptor, TZubVirtualGridList &linii);
    virtual ~TModelAsocieri() = default;
    TModelAsocieri(const TModelAsocieri &) = delete;
    TModelAsocieri &operator=(const TModelAsocieri &) = delete;

    int Count() const { return randuri_.Count(); }
    TLinieAsociata *Linie(int i) const;

    // No line, nothing removed.
    void Clear();
    void Load(int idR);
    // Whether the lines differ from what was loaded or last saved, or a line was removed.
    bool Modificata() const;

    // Inside the active transaction; nothing when nothing changed.
    void Save(int idR);
    void DupaCommit();
    void DupaRollback();

protected:
    // The household loaded; -1 for a new one.
    int IdR() const { return idR_; }
    // Appends a new line numbered after the lines there are.
    TLinieAsociata &AdaugaLinie();
    // Takes the line out and keeps its shared row's id for the save.
    void StergeLinie(TLinieAsociata &linie);
    // After the load's lines are read (the parcels' surfaces).
    virtual void DupaIncarcare(int /*idR*/) {}
    // Inside the save, after the shared rows are updated and before the
    // removed ones go: the model's own rows (the parcels' surfaces).
    virtual void SalveazaProprii(Query & /*q*/, int /*idR*/) {}

private:
    QString Instantaneu() const;

    const TDescriptorAsocieri &d_;
    TModelRanduriLibere randuri_;
    int idR_ = -1;
    // Lines removed since the load or the last save, and the ids of those that had a shared row.
    int liniiSterse_ = 0;
    std::vector<std::int32_t> idSterse_;
    QString instantaneu_; // the lines as loaded or last saved
    bool salvat_ = false; // the last save wrote the lines
    std::int64_t tranzactie_ = 0;
};

} // namespace glebar
