#pragma once

// Numbering and storage of the issued documents, without a window. Numbers
// run per document type and year: the first is 1, then the highest number
// ever given plus one. A number once given is never given again, whatever is
// deleted later: DOCUMENTE_NUMERE keeps the highest number given per type and
// year, raised in the transaction that stores the document. Storing is
// serialised between workstations by locking the town hall's configuration
// row for the transaction, so that a number checked free is still free when
// the document is committed: a number at or below the highest given by then
// is replaced by the next one.

#include <QDate>
#include <QString>

#include <utility>
#include <vector>

namespace glebar {

class Query;
class Transaction;

struct TDocumentDeStocat
{
    int An = 0;
    int IdR = 0;
    QString Tip;    // TIP_DOCUMENT
    QString Raport; // FISIER_RAPORT
    int Nr = 0;     // the number asked for; the number stored after StocheazaDocument
    QDate Data;
    // IDENTIFICATOR and VALOARE of every field, in order.
    std::vector<std::pair<QString, QString>> Valori;
};

// The highest number given for the type and year plus one (1 when none was
// given), on q inside its active transaction.
int UrmatorulNumarDocument(Query &q, const QString &tip, int an);

// What the clerk is told when the number asked for (cerut) was replaced by
// the one the stored document got (document.Nr).
QString MesajNumarInlocuit(const TDocumentDeStocat &document, int cerut);

// Stores the document and its values in one transaction of tr (started and
// committed here; rolled back on any error) and gives its ID_DOCUMENT. A lock
// conflict with another workstation is retried with a new transaction.
int StocheazaDocument(Transaction &tr, TDocumentDeStocat &document);

} // namespace glebar
