#pragma once

// The print of an issued document from what was stored for it: the layout
// its definition named (FISIER_RAPORT up to the first "."), every stored
// field value as the layout variable of its name, NrDocument and
// DataDocument, and the emblems as "fEmbleme". Printing right after issuing
// and reprinting later go through here, so both show the same text.

#include "reports/ModulRaport.h"

namespace glebar {

class TFR_DocumenteGenerice : public TModulRaport
{
    Q_OBJECT
public:
    explicit TFR_DocumenteGenerice(QObject *owner = nullptr);

    // Prints the stored document with that ID_DOCUMENT (modal preview).
    void TiparesteDocument(int idDocument);
};

} // namespace glebar
