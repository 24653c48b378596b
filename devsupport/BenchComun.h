#pragma once

// What every benchmark shares: running without a screen, a temporary folder
// of its own, the register it works on (one given is only read: the run
// works on a copy), timing, medians, and the list's statement in the form the
// raw client API takes.

#include "devsupport/GeneratorGospodarii.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QElapsedTimer>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace glebar {
class Database;
class Query;
class Transaction;
class TEditorPozitie;
class TDM;
} // namespace glebar

namespace glebar::bench {

// Before the QApplication: the offscreen platform unless one was chosen.
void FaraEcranImplicit();

// The temporary folder of a run, removed at its end, holding the program's
// settings file: what the windows remember goes there, never into the user's.
// Null, after a message on stderr, when the folder cannot be made.
std::unique_ptr<QTemporaryDir> DosarDeLucru();

// The database options of a run: "--database PATH" names a register to use
// (RegistrulRularii says how), "--households N" the households a new one gets
// (Implicit unless given). Returns false, after the usage on stderr, for any
// other argument ("--help" included) and for a value that looks like an
// option.
struct OptiuniBaza
{
    QString Cale;
    int Gospodarii = 0;
};
bool CitesteOptiuniBaza(const QStringList &argumente, const char *utilizare, OptiuniBaza &optiuni);

// What a benchmark does to its register besides reading it: Scrie for any
// write at all (rows added, changed or deleted, the working year set, a
// start-up that may upgrade), Citeste for none.
enum class AccesRegistru { Citeste, Scrie };

// Makes a new register at cale (nothing there yet) and fills it; raises
// glebar::Exception on failure. Empty: RegistruComun.
using FaceRegistru = std::function<void(const QString &cale)>;

// The common register of the benchmarks at cale: the generator's households
// over 2010 to 2014 (gospodarii of them) and every chapter of each year
// (CompleteazaToateCapitolele), then the index statistics.
void RegistruComun(const QString &cale, int gospodarii);

// A new register of the working year an at cale, opened by db, with the
// generator's households of that year (gospodarii of them; directorProgram
// as OptiuniGenerare takes it).
RezultatGenerare RegistruUnuiAn(Database &db, const QString &cale, int an, int gospodarii,
                                const QString &directorProgram = {});

// The register a run works on, as the path to open. A register given is only
// read, whatever the benchmark does:
// - none given: made by face in dosar (as nume);
// - "--database PATH" of a file that exists (a town hall's copy, or one kept
//   by an earlier run): copied into dosar (as nume, "register: a copy of
//   PATH" on stdout) and the copy brought to the current schema; the file
//   given is never opened;
// - a file that does not exist yet: made by face in dosar, then copied to
//   PATH to be given again ("register: made and kept at PATH"); the run goes
//   on on its own;
// - a register on a server ("host:path"), which cannot be copied: opened as
//   it stands when acces is Citeste and its schema is current, refused
//   otherwise, before anything is written there.
// Raises glebar::Exception on failure and for a refusal.
QString RegistrulRularii(const OptiuniBaza &optiuni, const QTemporaryDir &dosar, const QString &nume,
                         AccesRegistru acces, const FaceRegistru &face = {});

// Milliseconds taken by f().
template <class F> double Cronometreaza(F &&f)
{
    QElapsedTimer ceas;
    ceas.start();
    f();
    return double(ceas.nsecsElapsed()) / 1e6;
}

double Mediana(std::vector<double> valori);

// a and b timed runde times each, which one goes first alternating from
// round to round (so neither gains from the other's cache): the medians of
// their milliseconds.
std::pair<double, double> MedianeAlternate(int runde, const std::function<void()> &a,
                                           const std::function<void()> &b);

// Every row and field of the query read (it is opened and closed); returns
// the rows.
int CitesteTot(Query &q);

// Every row of the query (opened and closed) as its fields' texts joined
// with "|", NULL as "-": to check that two statements give the same figures.
QStringList RanduriText(Query &q);

// dm opened on the register at cale (RegistrulRularii), as the module in use
// for the year an, with the town hall's identity loaded.
void DeschideRegistru(TDM &dm, const QString &cale, int an);

// The process's peak resident memory so far, in megabytes (VmHWM); 0 where
// the system does not tell.
double MemorieVarfMb();

// The statement of the list of positions with "?" for the year.
QByteArray SqlPozitiiBrut();

// Fetches every row of the statement (at most maxim when not negative;
// parameters "?", each an int or a text) with the raw client API in tr, which
// it starts and rolls back; each value is read (texts decoded to QString) and
// dropped; with coloane, only the columns of those names (or aliases), as a
// caller that reads a few of them. Returns the number of rows.
int FetchBrut(Transaction &tr, const QByteArray &sql, const QVariantList &parametri, int maxim = -1,
              const QByteArrayList &coloane = {});

// RegistruUnuiAn opened by dm as the module in use for the year an.
// Raises glebar::Exception on failure.
RezultatGenerare RegistruGenerat(TDM &dm, const QString &cale, int an, int gospodarii);

// A chapter row a benchmark changed in the editor: its data table, id column
// and id, and the table's value columns (the remarks come after them).
struct RandSchimbat
{
    QString Tabel, ColoanaId;
    int Id = 0;
    QStringList Campuri;
};

// What a clerk's edit amounts to for the save: the remarks of the first
// pePagina rows read of every chapter page with remarks become text. Returns
// the rows changed.
std::vector<RandSchimbat> SchimbaMentiuni(TEditorPozitie &editor, const QString &text, int pePagina);

} // namespace glebar::bench
