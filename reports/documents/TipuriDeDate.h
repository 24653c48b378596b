#pragma once

// The field types of the issued documents: each knows the editor its field is
// filled in and the text (and the proposals) it offers from the register for
// a household of the working year. Each look-up runs on queries of its own
// inside the caller's transaction.
//
// What the certificates say of a household stays true for it: the holder
// (a legal entity's own name first) with the domicile of a person or the
// seat of a legal entity as the household sheet names it ("Domiciliu",
// "Sediu"; from elsewhere the one of the identification's second address) and
// the household's address in the commune where it is another ("Gospodaria");
// chapter III row 01 missing is denied only as far as chapter II agrees; a
// parcel without a category row prints with its locality, place and block; a
// total category prints a parcel's area only where the parcel has no row on
// a category the total adds up (through the totals it adds up), so that each
// area counts once.

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QWidget;

namespace glebar {

class TFrmCimpDatePentruDocument;

// The editor a field is filled in: one line, one line with proposals, or
// several lines.
enum class TFelEditor { Simplu, Variante, Lista };

// What a field type offers for a household: its editor, the initial text and
// the proposals (distinct, in the query's order, at most MaximVariante).
struct TPropunere
{
    TFelEditor Fel = TFelEditor::Simplu;
    QString Text;
    QStringList Variante;
    // Whose each proposal is (a member's name beside his CNP), when the type
    // knows; empty otherwise.
    QStringList Titulari = {};
};

inline constexpr int MaximVariante = 20;

class TTipDeDateDeFolositInDocument
{
public:
    virtual ~TTipDeDateDeFolositInDocument() = default;

    virtual QString Cheie() const = 0;
    // Whether a document cannot be stored with the field empty.
    virtual bool Obligatoriu() const { return false; }
    // Whether the field names a member of the household (a CNP field
    // after it follows the member chosen there).
    virtual bool NumesteMembru() const { return false; }
    // A value for household IdR; the base gives none.
    virtual void Valoare(int IdR, QString &valoare) const;
    // The editor, its text and its proposals for household IdR, read on
    // queries of its own inside the active shared transaction; numeCimp and
    // numeDocument name the field and its document (the types that propose
    // the values given earlier use them).
    virtual TPropunere Propune(int IdR, const QString &numeCimp, const QString &numeDocument) const = 0;
    // The field's editor frame, owned by owner, filled with Propune.
    TFrmCimpDatePentruDocument *CreeazaEditor(int IdR, QString &valoare, QWidget *owner,
                                              const QString &numeCimp, const QString &titlu,
                                              const QString &indiciu, const QString &numeDocument) const;
};

class TListaTipuriDeDate
{
public:
    // One instance of every type.
    TListaTipuriDeDate();
    ~TListaTipuriDeDate();

    int Count() const { return int(tipuri_.size()); }
    const TTipDeDateDeFolositInDocument &operator[](int i) const { return *tipuri_.at(std::size_t(i)); }
    // The first type whose key equals cheie without regard to case; raises
    // "Nu exista tipul de date <cheie>" otherwise.
    const TTipDeDateDeFolositInDocument &CautaTip(const QString &cheie) const;

private:
    std::vector<std::unique_ptr<TTipDeDateDeFolositInDocument>> tipuri_;
};

// The chapter row codes a year's land look-up keeps: the 2009 list up to
// 2009, the 2010 list from 2010 on. (The animal look-up lists each species
// once: register/RanduriAnimale.)
QString CoduriTerenuri(int an);

// Square metres (four decimals) as hectares (four decimals), exact.
std::int64_t HectareDinMetriPatrati(std::int64_t metriPatrati);

} // namespace glebar
