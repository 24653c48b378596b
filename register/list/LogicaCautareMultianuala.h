#pragma once

// The search of a member by name or CNP, or of a legal entity by its unit's
// name, across every year of the register, with its hits as a page of the
// paragraph control: a heading per year, a link per position, a line per
// member or unit found. A link's value names the
// position and the year.

#include <QString>

#include <cstdint>

namespace glebar {

class Transaction;

inline const QString MesajNimicDeCautat = QStringLiteral("Nu am ce cauta");
inline const QString MesajNimicGasit = QStringLiteral(
    "Nu s-a gasit nici o persoana in baza de date care sa corespunda cerintelor dumneavoastra!");

// Hits beyond this many lines (members and units) are not shown.
inline constexpr int MaximRanduriCautareMultianuala = 50;

// The link value of a position of a year: ID_R * 10000 + (AN modulo 10000).
constexpr std::int64_t IdLegaturaPozitie(std::int64_t idR, int an)
{
    return idR * 10000 + an % 10000;
}
constexpr int AnDinLegatura(std::int64_t legatura)
{
    return int(legatura % 10000);
}
constexpr std::int64_t PozitieDinLegatura(std::int64_t legatura)
{
    return legatura / 10000;
}

struct TRezultatCautareMultianuala
{
    enum Stare { NimicDeCautat, NimicGasit, Gasit };
    Stare Rezultat = NimicDeCautat;
    QString Text;    // the page's markup when something was found
    int Randuri = 0; // member and unit lines shown
};

// The search's statement: one "LIKE :P<i>" on the folded name per typed word,
// "LIKE :CNP" on the CNP when one is typed.
QString SqlCautareMultianuala(int cuvinte, bool cuCnp);

// The legal entities' positions, in every year, whose unit's name holds
// every word ("LIKE :P<i>" on the name folded as NUME_CAUTARE is).
QString SqlCautareUnitati(int cuvinte);

// Looks for members whose name holds every typed word (in any order; case,
// diacritics folded; "%" and "_" match any text and any character) and whose
// CNP contains the typed CNP, newest year first and by position number, and,
// when no CNP is typed, for legal entities whose unit's name holds every word
// (a line with the name alone, before the position's members). Both blank:
// NimicDeCautat. Starts and rolls back the transaction.
TRezultatCautareMultianuala CautaMultianual(Transaction &tr, const QString &nume, const QString &cnp);

} // namespace glebar
