#pragma once

// The parcels a household holds in the working year (chapter II, tab b), as
// they are stored: one line per parcel associated with the household, sold
// ones too, with the parcel's locality and place, its numbers and texts, the
// household's remarks and sold flag, and the category and surfaces of the
// household's first surface row of the parcel (by category code). A surface
// row whose category the year does not know still gives its surfaces, with no
// category; a parcel without locality or place has them at -1.
//
// The lines are the household's associations (TModelRanduriLibere over
// ASOCIERE_PARCELA), each read with its parcel and surfaces; the grid's layout
// depends on the year. The save, only when the clerk changed the parcels: a
// parcel added gets its id and its PARCELE row; the record versions of the
// associations, of their parcels and of the household's surface rows are
// checked (a change from another workstation refuses the whole save); the
// household's associations are written anew (a sold line with "DA", a new
// one too), every parcel row of the household updated over the version read,
// its surface rows replaced by one per parcel (no category: NULL); a parcel
// removed for good loses this household's association and surfaces, and its
// PARCELE row goes only when no other household holds it. A line still empty
// (never saved, nothing typed) is neither checked nor stored.

#include "foundation/grid/ZubVirtualGrid.h"
#include "platform/core/Currency.h"
#include "register/editor/PaginaCapitol.h"
#include "register/editor/PgeTerenuriProp.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace glebar {

class TListaLiniiDeDateFiltrareCautareLink;

class TLinieParcela : public TLinieLibera
{
public:
    using TLinieLibera::TLinieLibera;

    std::int32_t ID_PARCELA = -1;
    std::int32_t ID_LOCALITATE = -1;
    std::int32_t ID_LOC = -1;
    QString Localitate;
    QString NrCrt; // at least two digits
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

    // As read: the parcel row's record version and the two surfaces in square metres.
    std::int64_t VersiuneParcela = 0;
    Currency SuprIvCitita = 0, SuprEvCitita = 0;
    // The id the save gave a new parcel, taken over once the save is committed.
    std::int32_t IdNou = -1;

    // What the line adds to the centralizer.
    TSuprafataParcela PentruCentralizator() const;

    bool EsteGoala() const override;
    void Citeste(Query &q) override;
    void Leaga(Query &q, int numar) const override;
    // The surfaces from the current row's first two columns (inside, outside the built-up area).
    void CitesteSuprafete(Query &q);
    std::int32_t IdDeScris() const { return IdNou != -1 ? IdNou : ID_PARCELA; }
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
class TModelParcele
{
public:
    // categorii: the page's leaf categories (the category choice).
    TModelParcele(TZubVirtualGridList &linii, const TListaCategFol &categorii);

    static const TDescriptorRanduriLibere &Descriptor();
    static bool PoateEdita(TContinutParcela continut);

    int Count() const { return randuri_.Count(); }
    TLinieParcela *Linie(int i) const;

    // Ids of parcels removed for good and of parcels marked sold, one a line
    // ("-1" for a line never saved).
    QStringList ListaParceleSterse, ListaParceleVandute;

    void Clear();
    void Load(int idR);
    bool Modificata() const;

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

    // Inside the active transaction; nothing when nothing changed.
    void Save(int idR);
    void DupaCommit();
    void DupaRollback();

private:
    QString Instantaneu() const;
    void CitesteSuprafete(int idR);
    // The category text of the line's category (unchanged when the page has none such).
    void ActualizeazaCategoria(TLinieParcela &linie) const;

    TModelRanduriLibere randuri_;
    const TListaCategFol &categorii_;
    QString instantaneu_;
    bool salvat_ = false;
    std::int64_t tranzactie_ = 0;
};

} // namespace glebar
