#pragma once

// The parcels a household holds in the working year (chapter II, tab b), as
// they are stored: one line per parcel associated with the household, sold
// ones too, with the parcel's locality and place, its numbers and texts, the
// household's remarks and sold flag, and the category and surfaces of the
// household's first surface row of the parcel (by category code). A surface
// row whose category the year does not know still gives its surfaces, with no
// category; a parcel without locality or place has them at -1.
//
// The lines are the household's associations (TModelAsocieri over
// ASOCIERE_PARCELA and PARCELE), each read with its parcel and surfaces; the
// grid's layout depends on the year. The save writes a sold line with "DA", a
// new one too; the record versions of the household's surface rows are
// checked with those of the associations and parcels, and its surface rows
// are replaced by one per parcel (no category: NULL); a parcel removed for
// good loses this household's association and surfaces, and its PARCELE row
// goes only when no other household holds it.

#include "foundation/grid/ZubVirtualGrid.h"
#include "platform/core/Currency.h"
#include "register/editor/AsocieriGospodarie.h"
#include "register/editor/PgeTerenuriProp.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace glebar {

class TListaLiniiDeDateFiltrareCautareLink;

class TLinieParcela : public TLinieAsociata
{
public:
    using TLinieAsociata::TLinieAsociata;

    std::int32_t ID_PARCELA = -1;
    std::int32_t ID_LOCALITATE = -1;
    std::int32_t ID_LOC = -1;
    QString Localitate;
    QString Loc;
    QString CF, TOP, NR_PARCELA, NR_CADASTRAL, NR_TARLA;
    std::optional<std::int32_t> NR_BF;
    std::int32_t IdCategorie = -1;
    QString Categorie; // COD_RAND | DENUMIRE
    std::int64_t HaIntravilan = 0;
    Currency AriIntravilan = 0;
    std::int64_t HaExtravilan = 0;
    Currency AriExtravilan = 0;
    bool Vandut = false;
    QString Mentiuni;
    QString VECIN_N, VECIN_S, VECIN_E, VECIN_V, TITLU_PROP_NR, TITLU_PROP_SERIA, DATE_TEHNICE,
        MENT_MOD_DETINERE, MENT_ACT_DOBANDIRE, MENT_ACT_INSTRAINARE;
    std::optional<std::int32_t> MENT_ARABIL_INTRA_HA, MENT_ARABIL_INTRA_ARI;

    // As read: the two surfaces in square metres.
    Currency SuprIvCitita = 0, SuprEvCitita = 0;

    // What the line adds to the centralizer.
    TSuprafataParcela PentruCentralizator() const;

    bool EsteGoala() const override;
    void Citeste(Query &q) override;
    void Leaga(Query &q, int numar) const override;
    // The surfaces from the current row's first two columns (inside, outside the built-up area).
    void CitesteSuprafete(Query &q);
    std::int32_t IdObiect() const override { return ID_PARCELA; }
    QStringList Instantaneu() const override;
    void LeagaObiect(Query &q) const override;
    void DupaSalvare() override;
    Currency SuprIv() const;
    Currency SuprEv() const;
};

// What a column of the parcel grid shows.
enum class TContinutParcela {
    Instrainat,
    NrCrt,
    CodRand,
    Localitate,
    Loc,
    HaIntravilan,
    AriIntravilan,
    HaExtravilan,
    AriExtravilan,
    Top,
    Cf,
    Categorie,
    NrBf,
    Mentiuni,
};

struct TColoanaParcela
{
    QString Nume, Umbrela1, Umbrela2;
    TZubAliniere Aliniere = taLeftJustify;
    TZubTipDeDateColoana Tip = atString;
    int Latime = 64;
    TContinutParcela Continut = TContinutParcela::Mentiuni;
};

struct TStructuraParcele
{
    int InaltimeHeader = 64;
    std::vector<TColoanaParcela> Coloane; // none in 2004 to 2006
};

// The parcel grid's layout of a year; raises for a year without structure.
TStructuraParcele StructuraParcele(int an);

// The length of the database column a typed text of the column goes to (0: not a typed text).
int LungimeTextParcela(TContinutParcela continut);

// A cell's value.
TZubValoareDate ValoareParcela(const TLinieParcela &linie, TContinutParcela continut);

// The parcels of one household without a window: lines, edits, checks and the save.
class TModelParcele : public TModelAsocieri
{
public:
    // categorii: the page's leaf categories (the category choice).
    TModelParcele(TZubVirtualGridList &linii, const TListaCategFol &categorii);

    static const TDescriptorAsocieri &Descriptor();
    static bool PoateEdita(TContinutParcela continut);

    TLinieParcela *Linie(int i) const { return static_cast<TLinieParcela *>(TModelAsocieri::Linie(i)); }

    // Appends a new line numbered after the lines there are.
    TLinieParcela &AdaugaParcela();
    // The parcels of the year that some household gave up and none holds unsold, by id:
    // each with the caption of its menu item.
    static std::vector<std::pair<std::int32_t, QString>> ParceleInstrainate();
    // Asks, and on Yes takes the parcel over: a line of it already there is no longer sold,
    // else a new line is filled from its stored row and surfaces; true when taken.
    bool PreiaParcela(std::int32_t idParcela, const QString &titlu);
    // Ask, and on Yes mark the line sold / remove it for good; true when done.
    bool InstraineazaParcela(TLinieParcela &linie);
    bool StergeParcela(TLinieParcela &linie);

    // Raises what Stocheaza would refuse: a text its column cannot hold, a
    // negative number, a surface its column cannot hold.
    void VerificaValoare(const TLinieParcela &linie, TContinutParcela continut,
                         const TZubValoareDate &valoare) const;
    // Stores a typed value (a choice from a list: idAles, its id).
    void Stocheaza(TLinieParcela &linie, TContinutParcela continut, const TZubValoareDate &valoare,
                   int idAles = -1);
    // The choice lists: the localities, the places of the line's locality, the categories.
    void Variante(const TLinieParcela &linie, TContinutParcela continut,
                  TListaLiniiDeDateFiltrareCautareLink &lista, QString &mesaj) const;
    // Every line in grid order: a locality and a category (the first failing line says so).
    bool Valideaza() const;

private:
    // The household's first surface row of each parcel.
    void DupaIncarcare(int idR) override;
    // The household's surface rows, one per parcel.
    void SalveazaProprii(Query &q, int idR) override;
    // The category text of the line's category (unchanged when the page has none such).
    void ActualizeazaCategoria(TLinieParcela &linie) const;

    const TListaCategFol &categorii_;
};

} // namespace glebar
