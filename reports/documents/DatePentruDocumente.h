#pragma once

// The entry form of an issued document: its number (the next of its type in
// the working year), the date of issue and one editor per field of the
// definition, filled from the register. "Ok" stores the document once and
// prints it; after a failed print "Ok" prints the stored document again.

#include "foundation/controls/GlebarDialog.h"

#include <cstdint>
#include <vector>

class QDateEdit;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace glebar {

struct TInfoDocument;
class TFrmCimpDatePentruDocument;
class TZubNumEdit;

class TDatePentruDocumente : public TGlebarDialog
{
    Q_OBJECT
public:
    explicit TDatePentruDocumente(QWidget *owner = nullptr);

    TZubNumEdit *ZubNumEdit1 = nullptr;   // "Nr. document:"; empty when no number is left to propose
    QLabel *LblFaraNumar = nullptr;       // says so then (hidden otherwise)
    QDateEdit *RzDateTimeEdit1 = nullptr; // "Data emiterii:"
    QScrollArea *SB = nullptr;

    const TInfoDocument *Definitie = nullptr;
    int IdR = 0;

    // The number, the field types' values and the editors for the household;
    // reads only (the shared transaction is rolled back on every path).
    void PregatesteDocument(const TInfoDocument *definitie, int idR);
    // Stores the document (unless stored already: a required field left
    // empty is named, scrolled into sight with the cursor in it, and nothing
    // is stored; so is the number left empty) and prints it; closes the form
    // when the print succeeded. Errors pass to the caller. A stored document
    // gone before its print (EDocumentDisparut) leaves the form as before
    // "Ok", so that the next "Ok" issues it again.
    void RzBitBtn1Click();

    const std::vector<TFrmCimpDatePentruDocument *> &Editori() const { return editori_; }
    // The ID_DOCUMENT stored by "Ok" (0 before).
    int IdDocumentStocat() const { return idStocat_; }

    // Scrolls the field into sight and puts the cursor in its box.
    void ArataCampul(TFrmCimpDatePentruDocument &editor);

private:
    void LeagaCnpDeMembri();
    // Offers the number after the highest given for the type and year, or,
    // when none follows it, leaves the number empty and says so.
    void PropuneNumar();
    QVBoxLayout *campuri_ = nullptr;
    std::vector<TFrmCimpDatePentruDocument *> editori_;
    int idStocat_ = 0;
    std::int64_t propus_ = 0; // the number offered: taken as the next free one when "Ok" stores
};

} // namespace glebar
