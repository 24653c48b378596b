#pragma once

// The print of an issued document from what was stored for it: the layout
// its definition named (FISIER_RAPORT up to the first "."), every stored
// field value as the layout variable of its name, NrDocument and
// DataDocument, and the emblems as "fEmbleme". A variable the stored document
// lacks is an error unless the layout gives it a value of its own (a field the
// definition gained after the document was issued). Printing right after issuing
// and reprinting later go through here, so both show the same text.

#include "platform/core/Exceptions.h"
#include "reports/ModulRaport.h"

namespace glebar {

// The document to print is no longer in the register: deleted from another
// workstation with its household or its year, or gone with a restore of an
// older copy of the register.
inline const QString MesajDocumentDisparut =
    QStringLiteral("Documentul nu mai exista in registru (a fost sters de pe alt calculator, cu gospodaria "
                   "sau cu anul lui, ori registrul a fost restaurat dintr-o copie mai veche). Documentul "
                   "trebuie emis din nou.");

class EDocumentDisparut : public Exception
{
public:
    EDocumentDisparut() : Exception(MesajDocumentDisparut) {}
};

class TFR_DocumenteGenerice : public TModulRaport
{
    Q_OBJECT
public:
    explicit TFR_DocumenteGenerice(QObject *owner = nullptr);

    // Prints the stored document with that ID_DOCUMENT (modal preview); one
    // the register no longer holds raises EDocumentDisparut. The preview's
    // print and exports look for the document first (the same id, household,
    // type, year and number: a restore may give its id to another) and,
    // finding it gone meanwhile, say so instead (MesajDocumentDisparut).
    void TiparesteDocument(int idDocument);
};

} // namespace glebar
