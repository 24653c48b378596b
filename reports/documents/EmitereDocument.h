#pragma once

// Numbering and storage of the issued documents, without a window. Numbers
// run per document type and year, from 1 to the largest the register keeps
// (NumarDocumentMaxim). Every number given is kept in DOCUMENTE_NUMERE_DATE,
// whatever is deleted later (the household, the year), and is never given
// again; DOCUMENTE_NUMERE keeps the highest given, from which the next number
// is proposed. A number the clerk typed is stored as typed when it was never
// given, and refused (ENumarDocumentRefuzat) before anything is stored when it
// was. Storing is serialised per type and year by locking that type's row of
// DOCUMENTE_NUMERE for the transaction, so that a number found free is still
// free when the document is committed.

#include "platform/core/Exceptions.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace glebar {

class Query;
class Transaction;

// DOCUMENTE_EMISE.NR is an integer column.
constexpr std::int64_t NumarDocumentMaxim = 2147483647;

struct TDocumentDeStocat
{
    int An = 0;
    int IdR = 0;
    QString Tip;         // TIP_DOCUMENT
    QString Raport;      // FISIER_RAPORT
    std::int64_t Nr = 0; // the number asked for; the number stored after StocheazaDocument
    QDate Data;
    // IDENTIFICATOR and VALOARE of every field, in order.
    std::vector<std::pair<QString, QString>> Valori;
    // Nr is the number proposed, not one typed: when it was given meanwhile
    // (by another workstation), or when it is at or below the highest number
    // recorded for the type and year (raised by the administrator after a
    // restore), the document takes the number after that highest one.
    bool NrPropus = false;
};

// A number that cannot be given: out of range, or given already. Propus is
// the number to offer instead (the highest given plus one), 0 when there is
// none left above the highest given.
class ENumarDocumentRefuzat : public Exception
{
public:
    ENumarDocumentRefuzat(const QString &mesaj, std::int64_t propus) : Exception(mesaj), Propus(propus) {}
    std::int64_t Propus;
};

// The highest number given for the type and year plus one (1 when none was
// given), on q inside its active transaction; 0 (nothing to propose) when
// the highest number the register keeps was given.
std::int64_t UrmatorulNumarDocument(Query &q, const QString &tip, int an);

// What the clerk is told when no number follows the highest given for the
// type (its name, the menu left out) and year.
QString MesajFaraNumar(const QString &tip, int an);

// What the clerk is told when the number proposed (propus) was given
// meanwhile and the stored document got document.Nr.
QString MesajNumarInlocuit(const TDocumentDeStocat &document, std::int64_t propus);

// Stores the document and its values in one transaction of tr (started and
// committed here; rolled back on any error) and gives its ID_DOCUMENT. A lock
// conflict with another workstation is retried with a new transaction.
int StocheazaDocument(Transaction &tr, TDocumentDeStocat &document);

} // namespace glebar
