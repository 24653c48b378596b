#pragma once
// The nomenclature pages of the configuration window: one descriptor per
// page (its table, columns, dialog captions and messages) and the reading and
// writing every page does through it, on the data module's shared transaction
// and queries, without any window.

#include "administration/configuration/GenericFrmConfigurareAgricol.h"

#include <QString>

#include <vector>

namespace glebar {

// What a list column shows.
enum class TCampNomenclator { Cod, Denumire, Formula, Vizibil, Standard };

struct TColoanaNomenclator
{
    const char *Titlu;
    int Latime;
    TCampNomenclator Camp;
    bool Centrata = false;
};

// The value two rows must not share.
enum class TCheieDublura { Cod, Denumire };

// One nomenclature page. Messages may hold {c} (the code), {d} (the name)
// and {v} (the row's third text).
struct TDescriptorNomenclator
{
    const char *Pagina;          // the page's class name
    const char *Dialog;          // the dialog's class name
    const char *TitluDialog;     // the dialog's caption when adding
    const char *TitluModificare; // its caption when modifying
    const char *EtichetaCod;     // the label over the code ("Nr. linie", ...)

    const char *Tabel;
    const char *ColoanaId;  // nullptr: the code is the key (kinship)
    const char *Generator;  // of the id
    const char *ColoanaCod; // nullptr: rows without a code
    const char *ColoanaDenumire;
    const char *ColoanaFormula;  // nullptr: no formula column
    bool FormulaEditabila;       // the formula edit shows; otherwise "" is written when adding
    const char *ColoanaBifa;     // a "1"/"0" column edited by a check box; nullptr: none
    const char *TextBifa;        // the third text of a row whose box column is "1"
    const char *EtichetaBifa;    // the check box's caption
    const char *EtichetaUnitate; // a label over that box; nullptr: none
    bool AreAn;                  // rows of a year (AN)
    bool AreVizibil;             // VIZIBIL and STANDARD columns
    bool CitesteVizibil;         // the page reads them
    bool ScrieVizibilLaModificare;
    const char *Ordine; // "order by" of the list; nullptr: as the server returns them
    int LungimeCod;
    int LungimeDenumire;
    int LungimeFormula;

    bool CodObligatoriu;
    int CodMaxim;            // a code must be below it; 0: no bound
    bool CodFixLaModificare; // the code cannot change when modifying
    TCheieDublura DublurAdaugare;
    TCheieDublura DublurModificare;
    bool Schimb; // "Exchange" of two rows

    const char *MesajCod;      // empty, not digits, or too large a code
    const char *MesajDenumire; // empty name
    const char *MesajDublurAdaugare;
    const char *MesajDublurModificare;
    const char *IntrebareStergere;

    std::vector<TColoanaNomenclator> Coloane;
    int LatimeDialog;

    // Where the register uses a row's code (a table and its code column): a
    // row in use is refused for deletion with MesajFolosita ({c} the code,
    // {d} the name, {n} how many rows use it). nullptr: not checked.
    const char *TabelFolosire = nullptr;
    const char *ColoanaFolosire = nullptr;
    const char *MesajFolosita = nullptr;
};

// Every nomenclature page, in the order of the configuration tree.
const std::vector<TDescriptorNomenclator> &DescriptoriNomenclatoare();
// The descriptor of a page by its class name; raises for an unknown name.
const TDescriptorNomenclator &DescriptorNomenclator(const QString &pagina);

// A message with {c}, {d} and {v} replaced in one pass.
QString FormateazaMesajNomenclator(const char *format, const QString &cod, const QString &denumire,
                                   const QString &valoare = QString());

// What the dialog holds when "OK" is pressed.
struct TValoriNomenclator
{
    QString Cod;
    QString Denumire;
    QString Formula;
    bool Vizibil = false;
    bool Bifa = false;
};

class TNomenclator
{
public:
    TNomenclator(const TDescriptorNomenclator &descriptor) : d_(descriptor) {}
    const TDescriptorNomenclator &Descriptor() const { return d_; }

    // The rows of the working year (of every year for a table without years).
    TListaLiniiTabel Incarca() const;

    // The message that refuses the values before the database is asked
    // (empty code or name, a code that is not digits or too large); empty
    // when they can be written.
    QString Verifica(const TValoriNomenclator &valori) const;

    // Adds (idLinie -1) or modifies the row idLinie: the checks above, the
    // texts against their columns (raises), the duplicate test, the write,
    // the commit. Returns the message that refuses the row, empty when it was
    // written; idLinie then holds the new row's id. A statement error rolls
    // back, raises, and leaves idLinie as it was.
    QString Salveaza(int &idLinie, const TValoriNomenclator &valori) const;

    // Deletes the row (by id and year; kinship by its code).
    void Sterge(const TLinieTabel &linie) const;

    // Exchanges the code, name, formula and flags of the selected row (as
    // loaded) with those of the row idAltul, as stored; the ids stay.
    void Schimba(const TLinieTabel &selectata, int idAltul) const;

    // The question asked before a delete.
    QString IntrebareStergere(const TLinieTabel &linie) const;

private:
    QString conditieId() const;
    // Another row (not idPropriu; -1: none is ours) holds the code (as a
    // number too) or the name of the values. Runs in the active transaction.
    bool DublurLaScriere(int idPropriu, bool cuCod, const TValoriNomenclator &valori) const;

    const TDescriptorNomenclator &d_;
};

} // namespace glebar
