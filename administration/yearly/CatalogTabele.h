#pragma once

// The catalogue of the database's own tables with their transfer levels, and
// the yearly work that rests on it: a year carried into the next one and a
// year deleted, each table by table in the order of the levels, each in one
// transaction so that a failure or a stop leaves the database as it was.

#include "platform/core/Exceptions.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace glebar {

class Database;
class Query;
class Transaction;

// The level of a table that is never copied or deleted (not bound to a year).
constexpr std::int16_t NivelNecopiat = 1000;

struct TUnTabel
{
    QString Nume; // trimmed, in capitals
    std::int16_t Nivel = NivelNecopiat;
};

class TListaTabele
{
public:
    int Count() const { return int(items_.size()); }
    const TUnTabel &Tabel(int i) const { return *items_.at(std::size_t(i)); }
    void Add(std::unique_ptr<TUnTabel> tabel) { items_.push_back(std::move(tabel)); }
    // Parents first: levels ascending, equal levels by name.
    void SorteazaPentruCopiere();
    // Children first: levels descending, equal levels by name.
    void SorteazaPentruStergere();

private:
    std::vector<std::unique_ptr<TUnTabel>> items_;
};

// The transfer level of a table known by its exact name (a chapter's data
// table or nomenclature at the chapter catalogue's level); 0 for a table the
// catalogue does not know.
std::int16_t NivelTabel(const QString &nume);

// Appends the table with its level; a table the catalogue does not know
// raises "Nu stiu ce algoritm sa folosesc pentru transferul tabelei " + name.
void AdaugaTabel(TListaTabele &lista, const QString &nume);

// The database's own tables, read on the query's active transaction (the
// caller starts and ends it); the query is closed on every path.
void CitesteTabele(Query &q, TListaTabele &lista);

// The stored columns of a table (computed ones left out), in the order of
// their positions; a table without any raises "Cum adica tabela ...".
QStringList ColoaneStocate(Query &q, const QString &tabel);

// The statement that copies the rows of year an of the table into an + 1.
QString SqlCopiereAn(const QString &tabel, const QStringList &coloane, int an);
// The statement that deletes the rows of year an of the table.
QString SqlStergereAn(const QString &tabel, int an);

// A statement that failed: the server's message and the statement's text.
class EInstructiuneEsuata : public Exception
{
public:
    EInstructiuneEsuata(const QString &mesaj, QString sql) : Exception(mesaj), Sql(std::move(sql)) {}
    QString Sql;
};

// Called after each table handled with the tables handled so far and their
// number; false stops the work, which is then rolled back whole.
using TUrmarireTabele = std::function<bool(int facute, int total)>;

enum class TRezultatTransfer { Copiat, AnulUrmatorOcupat, AnFaraFormulare, Oprit };

// Copies every year-bound table's rows of year an into an + 1 in one snapshot
// transaction of its own on db, committed whole or not at all; the year-bound
// tables are reserved for it, so other workstations' writes to them wait for
// it (and are refused after their lock timeout) and a writer that has not
// ended delays its start. Refuses, nothing done: AnFaraFormulare when the
// program has no forms for an + 1, AnulUrmatorOcupat when any year-bound table
// already holds rows of an + 1. Oprit when urmarire answers false or the
// server stopped a statement or the commit on request
// (Database::CancelOperation). Once committed, the index statistics are
// recomputed (their commit, the long part, through the waiter as well). A
// failing statement raises EInstructiuneEsuata after the rollback.
TRezultatTransfer CopiazaAnul(Database &db, int an, const TUrmarireTabele &urmarire = {});

// Deletes year an from every year-bound table, children first, in one
// transaction on tr (started here) that reserves them as the copy does; in
// the same transaction a CONFIGURARE.AN that names the year moves to the
// newest year left (a start-up without a year of its own starts there, and
// nothing is written again for the deleted year; with no year left it stays);
// false when stopped (urmarire answered false, or a statement was stopped on
// request): nothing deleted. The count passed to urmarire covers every table
// of the catalogue. A failing statement raises EInstructiuneEsuata after the
// rollback. Once committed, the deleted rows are read back (so that the
// server frees their space now) and the index statistics recomputed, under
// curatare: called with 0 before, then after each table read back and at the
// end (steps: the year-bound tables and the statistics); false, or a stop on
// request, leaves the rest of that clean-up to the server.
bool StergeAnul(Transaction &tr, int an, const TUrmarireTabele &urmarire = {},
                const TUrmarireTabele &curatare = {});

// The years some year-bound table holds, in the order found (children's
// tables first). Starts and rolls back tr.
std::vector<int> AniInTabele(Transaction &tr);

} // namespace glebar
