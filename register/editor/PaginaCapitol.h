#pragma once

// The one engine of the chapter pages whose grid rows are the rows of a
// yearly nomenclature (chapters III, VI, VII, VIII, IX, and the grids of the
// pages with several grids). Each grid is described by a table
// (TDescriptorGrid: the nomenclature statement, the household data table and
// its id column, the value columns with their units, the remarks column, the
// layout of the grid by year); a headless model (TModelGridCapitol) builds,
// loads, edits, recomputes and saves the rows of one grid from it, and a thin
// page (TPaginaCapitol) shows the model on the program's grid.
//
// Remarks: a row without remarks holds a null text, written as NULL; remarks
// stored empty are read as an empty text that is not null and written back
// as they were.
//
// A row holds something when one of its values is not zero or it carries
// remarks; a row that holds nothing is not stored.
//
// Saving a grid writes only the rows the clerk changed (a row whose values
// and remarks are those read is left as it is stored, byte for byte), in
// three passes over its data table, in this order: update the changed rows
// read that still hold something (every value column, those the year does not
// show included, and the remarks); insert the changed rows not read; delete
// the rows read that hold nothing any more, and then the household's rows of
// the working year that hold nothing (a nomenclature row the grid does not
// show). Updates and deletes apply to a row only as it was read (its record
// version), an insert only where no row was stored meanwhile: otherwise
// EModificatDeAltPost (PaginaEditor.h). What the save stored is taken over by
// DupaCommit only, once the editor's transaction is committed.

#include "foundation/grid/ActualizareGrid.h"
#include "foundation/grid/ColoaneFixe.h"
#include "foundation/grid/ZubVirtualGrid.h"
#include "platform/core/Currency.h"
#include "platform/database/QueryFolosit.h"
#include "register/CapacitatiColoane.h"
#include "register/CatalogCapitole.h"
#include "register/editor/PaginaEditor.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace glebar {

class Query;

// ---- Description of a chapter grid ---------------------------------------------------

struct TCampValoare
{
    QString Coloana; // column of the data table ("SUPR", "CANT_S1")
    TUnitateCamp Unitate = TUnitateCamp::Intreg;
    int Zecimale = 4; // fixed-point fields: the decimals the column keeps (4 or 2)
};

// A surface typed as hectares and ares: raises for a negative part or a sum
// the column cannot hold (nrCrt, coloana: the row and column named).
void VerificaSuprafataTastata(const QString &nrCrt, const QString &coloana, std::int64_t ha, Currency ari);
// The surface to write: the one read (every digit) while its pair shows it, else the pair's.
Currency SuprafataPastrata(std::int64_t ha, Currency ari, Currency citita);
// A fixed-point field: a NUMERIC(15,4) column (domain SUPRAFATA) holds 99,999,999,999.9999, a
// NUMERIC(15,2) column 9,999,999,999,999.99 (both scaled by 10,000 here).
inline constexpr Currency MaximColoanaZecimal = 999999999999999;
constexpr Currency MaximCampZecimal(const TCampValoare &camp)
{
    return camp.Zecimale == 2 ? MaximColoanaZecimal * 100 : MaximColoanaZecimal;
}

// What a grid column shows of a value field.
enum class TParteCamp {
    Intreg,  // the whole number (atInteger)
    Ha,      // the whole hectares of an area (atInteger)
    Ar,      // the ares of an area (atCurrency4Zecimale)
    Zecimal, // a fixed-point value (atCurrency)
};

struct TColoanaValoare
{
    TColoanaValoare(int camp = 0, TParteCamp parte = TParteCamp::Intreg, QString nume = {},
                    QString umbrela = {}, int latime = 48, QString umbrela2 = {})
        : Camp(camp), Parte(parte), Nume(std::move(nume)), Umbrela(std::move(umbrela)), Latime(latime),
          Umbrela2(std::move(umbrela2))
    {
    }

    int Camp = 0; // index in TDescriptorGrid::Campuri
    TParteCamp Parte = TParteCamp::Intreg;
    QString Nume;    // column caption
    QString Umbrela; // group caption above it
    int Latime = 48;
    QString Umbrela2; // subgroup caption, under Umbrela
};

// The layout of the grid for one register year.
struct TStructuraGrid
{
    QString Titlu;
    int InaltimeTitlu = 25;
    std::vector<TColoanaValoare> Coloane; // the value columns, after name and code
};

// The "HA" and "AR" columns of an area field under a group caption (and a subgroup).
std::vector<TColoanaValoare> ColoaneSuprafata(int camp, const QString &umbrela, const QString &umbrela2 = {},
                                              const QString &ha = QStringLiteral("HA"),
                                              const QString &ar = QStringLiteral("AR"));

// The "HA" and "AR" columns of several area fields, each under its group caption.
std::vector<TColoanaValoare> ColoaneSuprafete(const std::vector<std::pair<int, QString>> &campuri,
                                              const QString &ha = QStringLiteral("HA"),
                                              const QString &ar = QStringLiteral("AR"));

class TLinieValori;

struct TDescriptorGrid
{
    // Reads the id column, COD_RAND, DENUMIRE and, with CuFormula, FORMULA of
    // the nomenclature rows of :AN, ordered by the code as a number through
    // COD_RAND_INT, which never fails: a damaged stored code (empty, letters)
    // is shown first instead of stopping the household from opening.
    QString SqlNomenclator;
    bool CuFormula = true;
    QString TabelDate;                 // household data table ("ANIMALE_DOMESTICE")
    QString ColoanaId;                 // id column shared by both tables ("ID_ANIMAL_DOM")
    std::vector<TCampValoare> Campuri; // every value column of the data table
    bool CuMentiuni = true;            // the data table has MENTIUNI
    bool MentiuniObligatorii = false;  // MENTIUNI is NOT NULL: no remarks are written as ''
    int LungimeMentiuni = 1024;        // the length of MENTIUNI, the most the remarks dialog takes
    QString NumeColoanaDenumire = QStringLiteral("Denumire");
    QString NumeColoanaCod = QStringLiteral("Cod rand");
    QString UmbrelaDenumire, UmbrelaCod; // group captions above the name and the code
    int LatimeDenumire = 256;
    int LatimeCod = 48;
    int LatimeMentiuni = 256;
    int InaltimeHeader = 48;
    int ColoaneFixe = 2; // leading grid columns that are not edited
    // The layout of a year; raises for a year whose structure is unknown.
    std::function<TStructuraGrid(int an)> Structura;
    // Run on a row after every edit of one of its values, before the totals.
    std::function<void(TLinieValori &)> DupaEditare;
    // Creates the page's row object.
    std::function<std::unique_ptr<TLinieValori>(TZubVirtualGridList &, int nrCampuri)> CreeazaLinie;
};

// Which rows of its nomenclature a grid shows, beyond the catalogue's.
struct TCitireNomenclator
{
    // A condition on the nomenclature's columns ("VIZIBIL = 'D'"); nullptr:
    // the rows of the catalogue's filter, every row when it has none.
    const char *Conditie = nullptr;
    const char *Ordine = "COD_RAND_INT, COD_RAND";
};

// The data part of a grid's description, from the catalogue row of its data
// table (TabelCapitol): the statement of the working year's nomenclature
// rows (AN, the id column, COD_RAND, DENUMIRE and, where the nomenclature's
// FORMULA holds totals, FORMULA), the data table, the id column, every value
// column with its unit and decimals in the catalogue's order, and the
// remarks. The page adds its captions, widths, fixed columns, the layout by
// year, the after-edit rule and the row factory.
TDescriptorGrid DescriptorGrid(const char *tabelDate, const TCitireNomenclator &citire = {});

// The row-object factory of a row class derived from TLinieValori.
template <class TLinie> auto FabricaLinie()
{
    return [](TZubVirtualGridList &lista, int nrCampuri) -> std::unique_ptr<TLinieValori> {
        return std::make_unique<TLinie>(lista, nrCampuri);
    };
}

// The error of a year whose structure a page does not know.
[[noreturn]] void StructuraNecunoscuta(int an);

// ---- Rows ------------------------------------------------------------------------------

// One value field: a whole number, or an area as whole hectares and ares
// (kept as typed, even 100 ares or more). The ares show hundredths of a
// square metre; what a stored area holds below that is kept in Rest, so that
// the area is written back with every decimal it has.
struct TValoareCamp
{
    std::int64_t Intreg = 0; // the number, or the whole hectares
    Currency Ari = 0;        // ares (four decimals), areas only
    Currency Rest = 0;       // square metres below a hundredth, areas only
    Currency Zecimal = 0;    // fixed-point fields only

    bool EsteZero() const { return Intreg == 0 && Ari == 0 && Rest == 0 && Zecimal == 0; }
};

// The row class of every nomenclature grid: one value per value column of
// the data table, in the descriptor's order. Rows of the same class add up;
// areas are added in square metres and split again.
class TLinieValori : public TZubLinieGridCuFormula
{
public:
    TLinieValori(TZubVirtualGridList &lista, int nrCampuri);

    // The row's values; the model sets Unitati from its descriptor.
    std::vector<TValoareCamp> Valori;
    std::vector<TUnitateCamp> Unitati;

    // The row as the window showed it once loaded (totals computed) or once
    // saved: each value as its column stores it, and the remarks. The clerk
    // changed the row when it differs from them.
    std::vector<std::int64_t> ValoriDeschise;
    QString MentiuniDeschise;
    // While Incarcata: the value columns that are NULL in the table, and the
    // row's record version.
    std::vector<bool> NuleCitite;
    std::int64_t Versiune = 0;

    void AnuleazaValori() override;
    // Also forgets the row as shown and as read.
    void Goleste() override;
    void Aduna(TZubLinieGridCuFormula &linie) override;
    void Scade(TZubLinieGridCuFormula &linie) override;

    // Whether any value is not zero.
    bool AreValori() const;
    // Whether the row holds a value or remarks (a row that holds nothing is not stored).
    bool TineCeva() const;
    // Whether the clerk changed the row since it was shown (ValoriDeschise,
    // MentiuniDeschise; a row never shown is compared with an empty one). The
    // save's choice of rows: exact stored values, digits the cells do not show
    // included, where the page's Modificata compares the texts shown.
    bool Modificata() const;
    // A value field as its column stores it: the number, or square metres.
    std::int64_t ValoareStocata(int camp) const;
    // The row's present values and remarks become the ones shown.
    void RetineDeschisa();
    // An area field in square metres.
    Currency Suprafata(int camp) const;
    void SetSuprafata(int camp, Currency suprafata);

private:
    void Combina(TZubLinieGridCuFormula &linie, int semn);
};

// ---- The headless model of one grid ---------------------------------------------------

class TModelGridCapitol
{
public:
    // The rows live in linii (the page's grid list, or a list of the test's own).
    TModelGridCapitol(const TDescriptorGrid &descriptor, TZubVirtualGridList &linii);

    const TDescriptorGrid &Descriptor() const { return d_; }
    // The year the structure was built for (0 before the first build).
    int AnPregatit() const { return an_; }
    const TStructuraGrid &Structura() const { return structura_; }

    // Builds the layout of the working year and reads its nomenclature rows
    // (inside the transaction in use, or a read-only one of its own). A year
    // the grid does not know raises before anything changes.
    void InitStructura();
    // Every row empty: no value, no remarks, nothing stored.
    void Clear();
    // Clear, then the household's rows of the working year, then the totals.
    void Load(int idR);
    // The three passes, inside the active transaction.
    void Save(int idR);
    // Takes over what the last save stored: a row is now marked stored when
    // it holds something (kept, updated or inserted), and not when it was
    // deleted; the rows written are remembered as stored by that transaction.
    void DupaCommit();
    // Forgets what the last save did.
    void DupaRollback();
    // Recomputes every totals row, a total after the totals it names.
    void Recalculeaza();

    int Count() const { return linii_.Count(); }
    TLinieValori *Linie(int i) const;
    // The row of a nomenclature id, or nullptr.
    TLinieValori *LinieCuId(int id) const;
    // Appends a row for a nomenclature row after the structure was built,
    // holding what the household idR has stored for it in the working year
    // (marked stored then), or nothing for a new household (idR -1). The totals
    // are recomputed.
    TLinieValori &AdaugaLinie(int idR, int id, const QString &codRand, const QString &denumire,
                              const QString &formula);
    // Takes a row out of the grid, then recomputes the totals.
    void StergeLinie(TLinieValori &linie);

    // ---- Cells (grid column indices: name, code, value columns, remarks)
    int NrColoane() const;
    bool EsteColoanaMentiuni(int coloana) const;
    // The value column shown in a grid column, or nullptr.
    const TColoanaValoare *ColoanaValoare(int coloana) const;
    TZubValoareDate Valoare(const TLinieValori &linie, int coloana) const;
    // Stores an edited value, then runs the grid's after-edit rule and the totals.
    // A value the page cannot keep is refused with a message and changes nothing:
    // a negative number, or a value that would take its row or a total beyond
    // what its column holds.
    void Stocheaza(TLinieValori &linie, int coloana, const TZubValoareDate &valoare);
    // The same checks without storing: raises what Stocheaza would.
    void VerificaValoare(TLinieValori &linie, int coloana, const TZubValoareDate &valoare);
    // Raises when a row holds a value beyond what its column stores (the row
    // intai checked first).
    void VerificaCapacitate(const TLinieValori *intai = nullptr) const;
    // Only value cells of rows without a formula are typed into.
    bool PoateEdita(const TLinieValori &linie, int coloana) const;
    // An "AR" cell holding 100 ares or more.
    bool AriDepasite(const TLinieValori &linie, int coloana) const;

private:
    [[noreturn]] void ColoanaNecunoscuta(int coloana, bool laScriere) const;
    void VerificaStructura() const;
    QString SqlIncarcare() const;
    QString SqlActualizare() const;
    QString SqlInserare() const;
    QString SqlStergereRand() const;
    QString SqlStergereGoale() const;
    void LeagaValori(Query &q, const TLinieValori &linie) const;
    // Stores the value, runs the after-edit rule and the totals, checks them;
    // on any error every row is put back as it was.
    void AplicaEditarea(TLinieValori &linie, int coloana, const TZubValoareDate &valoare, bool pastreaza);
    // The caption of the first column that shows a value field.
    QString NumeCamp(int camp) const;
    std::unique_ptr<TLinieValori> LinieNoua(int id, const QString &codRand, const QString &denumire,
                                            const QString &formula);
    // Reads the household's rows of the working year into the rows of the same id (only into doar when
    // given).
    void CitesteRanduri(int idR, TLinieValori *doar);

    const TDescriptorGrid &d_;
    TZubVirtualGridList &linii_;
    TStructuraGrid structura_;
    int an_ = 0;

    // What the last save did, taken over at DupaCommit.
    enum class TDupaSalvare : unsigned char { Pastrata, Scrisa, Stearsa };
    std::vector<TDupaSalvare> dupaSalvare_; // per row, empty when nothing is pending
    std::int64_t tranzactieSalvare_ = 0;
    quint64 generatieSalvare_ = 0;
};

// ---- The page ----------------------------------------------------------------------

// The bold, centred title above a chapter page's grids (Arial, 16 pixels, 25 high);
// AdaugaTitluPagina also adds it to the page's layout.
QLabel *TitluPagina(QWidget *parinte, const QString &text = {});
QLabel *AdaugaTitluPagina(QVBoxLayout &asezare, QWidget *parinte, const QString &text);

// A page of one nomenclature grid: a title above the grid G.
class TPaginaCapitol : public TPaginaEditor
{
    Q_OBJECT

public:
    TPaginaCapitol(const TDescriptorGrid &descriptor, QWidget *parent = nullptr);
    ~TPaginaCapitol() override;

    QLabel *Titlu = nullptr;
    TZubVirtualGrid *G = nullptr;
    TModelGridCapitol &Model() { return *model_; }

    void InitStructura() override;
    void LoadPozitie(int IdR) override;
    void SavePozitie(int IdR) override;
    void InsertPozitie(int IdR) override;
    void ClearPozitie() override;
    void DupaCommit() override;
    void DupaRollback() override;

    // The grid's events.
    void GGetCellValue(TZubVirtualGridLine *Obj, int Coloana, TZubValoareDate &V);
    void GSetCellValue(TZubVirtualGridLine *Obj, int Coloana, TZubValoareDate &V);
    void GPotEdita(TZubVirtualGridLine *Obj, int Coloana, bool &PotEdita);
    void GVerificaValoare(TZubVirtualGridLine *Obj, int Coloana, const TZubValoareDate &V);
    void GFormatCell(TZubVirtualGridLine *Obj, int Coloana, TColor &BkColor, TZubFont &Font);

    // Opens the remarks dialog on a row (through Intrebari()); on OK its text
    // becomes the row's remarks.
    // A typed character (textTastat) starts the text, as in every other cell.
    void EditeazaMentiuni(TLinieValori &linie, const QString &textTastat = {});

private:
    void ConstruiesteColoane();

    std::unique_ptr<TModelGridCapitol> model_;
};

// The background of the name and code columns and of the totals rows.
inline constexpr TColor CuloareTotal = 14482163;

// ---- What the pages' grids share ------------------------------------------------------

// Makes the row (index 0 the first row of data) the grid's current one,
// in the current column or the first one not fixed, scrolled into view, and
// gives the grid the keyboard: a check shows the clerk the row it is about.
void ArataRandulGridului(TZubVirtualGrid &grid, int index);
// The last row (one the clerk just added) becomes current in the column
// coloana, scrolled into view, and the grid gets the keyboard: its first
// value is typed at once, and a Space no longer presses the button again.
void DaTastaturaRanduluiNou(TZubVirtualGrid &grid, int coloana);
// The first cell a value is typed into (of the first row that is not a
// total) becomes current and the grid gets the keyboard (a chapter just
// chosen: digits typed next go into the grid).
void DaTastaturaPrimeiCelule(TZubVirtualGrid &grid);

// A row of buttons under a page's grid (the clerk adds and deletes rows),
// added to the page's layout; Enter in a cell presses none of them.
std::vector<QPushButton *> AdaugaButoane(QVBoxLayout &asezare, QWidget *parinte,
                                         std::initializer_list<QString> texte);

} // namespace glebar
