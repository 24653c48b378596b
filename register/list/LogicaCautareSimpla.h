#pragma once

// The search among the positions shown in the main list of the working year:
// by locality, position number, street, house number, words of a member's
// name and part of a member's CNP.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace glebar {

class Transaction;
struct TInfoLinie;

// The criteria as typed; a blank field (after trimming) is not a criterion.
struct TCriteriiCautareSimpla
{
    std::optional<QString> Localitate; // the locality chosen in the list, if any
    QString PozNr;
    QString Strada;
    QString NrCasa;
    QString Nume;
    QString Cnp;
};

// The distinct locality names of the rows, sorted for the choice list.
QStringList LocalitatiPentruCautare(const std::vector<TInfoLinie *> &linii);

// The rows (in their order) that meet every criterion given: the locality
// equal to the chosen one; the position number, written in decimal,
// containing the typed digits; the street and the house number containing the
// typed text without regard to case; a member of the working year whose name
// holds every typed word (in any order, diacritics folded); a member of the
// working year whose CNP contains the typed text. The name and CNP criteria
// read the members in the transaction, which the search starts and rolls back.
std::vector<TInfoLinie *> CautaPozitii(Transaction &tr, int an, const std::vector<TInfoLinie *> &linii,
                                       const TCriteriiCautareSimpla &criterii);

// Texts of the result list's columns: "PF(L) \ vol \ poz", the head of
// household, and the locality with ", str.: " street and ", nr.: " number.
QString TextRezultatCautare(const TInfoLinie &linie, int coloana);

} // namespace glebar
