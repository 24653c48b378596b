#pragma once

// The chapter definitions delivered with the program (cfg_cap.bin beside it):
// the chapters of the register with their rows (codes, names and total
// formulas), each valid for a range of years, and the copy of those rows into
// the yearly chapter nomenclatures of the database as "standard" rows.
//
// Plain-text grammar, one statement a line once the envelope is opened:
//   # a comment (empty lines are skipped too)
//   capitol ANI "1014"; SIMBOL "04.a"; TITLU "Suprafata arabila"
//   camp COD_RAND "01"; DENUMIRE "Cereale pentru boabe"; FORMULA "SUM(02:09)";
// Keywords are compared without regard to case, property names exactly. ANI
// holds the last two digits of the first and of the last year. A code holds
// digits only, is never empty and stands once in its chapter; a formula holds
// only blank ' ( ) * + - 0-9 : = C M R S U.
// A quoted value ends at the next double quote and cannot hold one; a name
// cannot hold ";" either (it ends a property).

#include "foundation/config/LiniiConfigurare.h"
#include "register/PerioadeRegistru.h"
#include "register/schema/BlocarePornire.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace glebar {

class Query;
class Transaction;

struct TLinieCapitol
{
    int Id = -1; // not used by the definitions
    QString CodRand;
    QString Denumire;
    QString Formula;
};

class TListaLiniiCapitol
{
public:
    int Count() const { return int(items_.size()); }
    // Raises EListError outside 0..Count-1.
    TLinieCapitol *Linie(int i) const;
    TLinieCapitol *Add(std::unique_ptr<TLinieCapitol> linie);

private:
    std::vector<std::unique_ptr<TLinieCapitol>> items_;
};

struct TCapitol
{
    int AnDeLa = 0;
    int AnPanaLa = 0;
    QString Simbol; // as in NomenclatoareCapitole: "02", "04.a", "11.02"
    QString Titlu;
    TListaLiniiCapitol Linii; // in file order

    bool ValabilInAnul(int an) const { return AnDeLa <= an && an <= AnPanaLa; }
};

class TListaCapitole
{
public:
    // An empty list.
    TListaCapitole() = default;
    // The list loaded from cfg_cap.bin of the program folder.
    explicit TListaCapitole(const QString &directorProgram);
    TListaCapitole(const TListaCapitole &) = delete;
    TListaCapitole &operator=(const TListaCapitole &) = delete;

    // Reads the sealed file (CitesteFisierConfigurare) and appends the
    // chapters it defines. A missing or unreadable file raises EFOpenError;
    // a damaged or wrong one glebar::Exception; both name the file.
    void IncarcaDinFisier(const QString &cale);
    // Appends the chapters of plain definition lines. An error raises
    // glebar::Exception "La linia <n> am intampinat eroarea:\n\r<message>"
    // (n counted from 1) and appends nothing: a damaged file is refused whole.
    void IncarcaDinText(const QStringList &linii);

    int Count() const { return int(items_.size()); }
    // Raises EListError outside 0..Count-1.
    TCapitol *Capitol(int i) const;
    TCapitol *Add(std::unique_ptr<TCapitol> capitol);

private:
    std::vector<std::unique_ptr<TCapitol>> items_;
};

// The path of the chapter definitions in the program folder.
QString CaleDefinitiiCapitole(const QString &directorProgram);

// A chapter nomenclature of the database: the chapter symbol of the
// definitions, its yearly table and the table's id column (whose generator is
// "G_" + the column).
struct TNomenclatorCapitol
{
    const char *Simbol;
    const char *Tabela;
    const char *ColoanaId;
};

// The sixteen nomenclatures that receive standard rows (the catalogue rows
// with a symbol), in the order they are refreshed.
extern const std::vector<TNomenclatorCapitol> NomenclatoareCapitole;

// The years whose nomenclatures receive standard rows (PrimulAnRanduriStandard
// to UltimulAnRanduriStandard) come from the register's periods (PerioadeRegistru.h).

// The working year proposed to the clerk: the present one when the program
// has its forms, else the calendar year brought within the years it has
// forms for.
int AnDeLucruPropus(int anDeLucru, int anCalendaristic);

// Copies the rows of every chapter with the given symbol that is valid in the
// year into the table as standard rows of that year: a standard row (STANDARD
// 'D') with the same code gets the name and formula of the definition, any
// other code is inserted with STANDARD and VIZIBIL 'D' and an id from the
// table's generator; a code defined twice takes its last definition. Rows of
// the user (STANDARD 'N'), the VIZIBIL of standard rows and standard rows no
// longer defined stay as they are; a row that reads as defined is not written.
// Runs q1 (the look-up) and q2 (the writes) in their active transaction.
void ActualizeazaRandStandard(Query &q1, Query &q2, int an, const TListaCapitole &capitole,
                              const TNomenclatorCapitol &nomenclator);

// What a workstation waiting behind another one's standard rows tells the clerk.
QString MotivAsteptareRanduriStandard();

// Refreshes the standard rows of the year in all sixteen nomenclatures. A
// year outside 2010..2014 writes nothing. The rows are read first; when every
// one reads as defined, or the register is read-only, nothing is written and
// no lock taken. Otherwise the rows are written in one transaction of tr that
// holds the start-up lock (SubBlocareaPornirii) and reads them again: several
// workstations starting together write each row once, the others waiting
// (asteapta told) and finding it written. tr must not be active; it is
// committed, or rolled back when anything fails, the error passing on. q1 and
// q2 are queries of tr. anulPrimeste, when given, is asked in that
// transaction, before anything is written, whether the year may still receive
// its rows (a start-up's year that another workstation deleted meanwhile may
// not): false writes nothing and returns false; else true.
bool SincronizeazaRandurileStandard(Transaction &tr, Query &q1, Query &q2, int an,
                                    const TListaCapitole &capitole, const TAsteptare &asteapta = {},
                                    const std::function<bool()> &anulPrimeste = {});

} // namespace glebar
