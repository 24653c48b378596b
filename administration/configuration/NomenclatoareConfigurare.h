#pragma once
// The nomenclature pages of the configuration window: one descriptor per
// page (its table, columns, dialog captions and messages) and the reading and
// writing every page does through it, on the data module's shared transaction
// and queries, without any window.

#include "administration/configuration/GenericFrmConfigurareAgricol.h"

#include <QString>

#include <cstdint>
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

// A table of household data and its column that names a nomenclature row.
struct TFolosireNomenclator
{
    const char *Tabel;
    const char *Coloana;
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
    const char *Generator;  // of the id; nullptr: "G_" + the id column, as every chapter nomenclature's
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

    const char *MesajCod;      // empty, not digits, or too large a code
    const char *MesajDenumire; // empty name
    const char *MesajDublurAdaugare;
    const char *MesajDublurModificare;
    const char *IntrebareStergere;

    std::vector<TColoanaNomenclator> Coloane;
    int LatimeDialog;

    // Where the households keep a row: a table and its column holding the
    // row's id (of the same year), or its code for a table without ids
    // (kinship, compared as a number). A row in use is refused for deletion.
    // A chapter nomenclature's are the data tables the chapter catalogue
    // (register/CatalogCapitole) keeps against it.
    std::vector<TFolosireNomenclator> Folosiri;
    // The refusal's start ("Linia", "Legatura de rudenie") and what is
    // counted, one and many (%1 the number).
    const char *TitluFolosita = "Linia";
    const char *FolositaUnul = "o pozitie";
    const char *FolositaMulte = "%1 pozitii";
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
    // The record version of the row being modified, as the page read it.
    std::int64_t Versiune = 0;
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

    // How many positions (members, for kinship) keep the row, in the active
    // transaction.
    int Folosire(const TLinieTabel &linie) const;
    // The refusal of the deletion of a row that n positions keep.
    QString MesajFolosita(const TLinieTabel &linie, int n) const;

    // Deletes the row (by id and year; kinship by its code); refuses, with
    // MesajFolosita, a row the households keep.
    void Sterge(const TLinieTabel &linie) const;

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
