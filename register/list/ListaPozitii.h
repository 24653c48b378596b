#pragma once

// The list of register positions (households) of the working year shown by
// the main window: its rows, their loading from the database, the five sort
// orders, the person-type filter, the item model and its sort proxy, and the
// per-locality statistics by person type.

#include <QAbstractTableModel>
#include <QCollator>
#include <QIcon>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace glebar {

class Query;
class Transaction;

// One row of the main list.
struct TInfoLinie
{
    int IdR = 0;
    int Rang = 0; // RANG of the row's locality
    int Tip = 0;  // person type 1..4
    int Vol = 0;
    int PozNr = 0;
    int IdLocalitate = 0;
    QString Localitate;
    QString Strada;
    QString NrCasa;
    QString Nume; // head of household; empty when the household has no member
};

// The owning list of all rows of the window.
class TListaLinii
{
public:
    int Count() const { return int(items_.size()); }
    TInfoLinie *Linie(int i) const { return items_.at(std::size_t(i)).get(); }
    TInfoLinie *Add(std::unique_ptr<TInfoLinie> linie);
    // Removes and frees the row; false when it is not in the list.
    bool Remove(const TInfoLinie *linie);
    int IndexOf(const TInfoLinie *linie) const;
    // The first row of the household, or none.
    TInfoLinie *CautaIdR(int idR) const;
    void Clear() { items_.clear(); }
    // Moves every row, in order, to the end of destinatie.
    void MutaLa(TListaLinii &destinatie);

private:
    std::vector<std::unique_ptr<TInfoLinie>> items_;
};

// ---- Loading -------------------------------------------------------------------

// Progress of a loading pass: the number of rows to come, then one step per
// row read. A window behind it lets pending messages run at each step.
class TProgresIncarcare
{
public:
    virtual ~TProgresIncarcare() = default;
    virtual void Porneste(int maxim) = 0;
    virtual void Pas() = 0;
};

// Reads every position of the year into lista (after the rows already there),
// with its locality and its head of household (the member with the smallest
// kinship code); a position without a locality is not listed. Starts and rolls back the transaction. NULL in
// any column reads as 0 or an empty text. On an error the rows read so far stay in lista.
void IncarcaPozitii(Transaction &tr, int an, TListaLinii &lista, TProgresIncarcare *progres = nullptr);

// Re-reads the row of linie.IdR for the year; false (linie unchanged) when the
// position no longer exists. Starts and rolls back the transaction.
bool InitLinie(Transaction &tr, int an, TInfoLinie &linie);

// ---- Texts and ordering ------------------------------------------------------------

inline constexpr int NumarColoanePozitii = 6;

// Header and width of the list's columns.
QString TitluColoanaPozitii(int coloana);
int LatimeColoanaPozitii(int coloana);

// The statement that loads the positions of a year (parameter :AN): each with
// its locality and the name of its head of household.
extern const QString SqlPozitii;

// The text of a list column (column 0 holds only the icon): the type's label
// (empty outside 1..4), volume and position padded with "0" to 3 characters,
// the head of household, the address.
QString TextColoanaPozitie(const TInfoLinie &linie, int coloana);
// Locality, then " str. " and the street, then " nr. " and the house number,
// each only when not empty.
QString AdresaPozitie(const TInfoLinie &linie);
// Image of the person type in the list's image list: 1 to 4, -1 for another type.
int IndexImaginePozitie(const TInfoLinie &linie);

// The decimal digits of the house number in their order as a number, 0 when it
// has none.
std::int64_t NumarCasaNumeric(const TInfoLinie &linie);

inline constexpr int NumarModuriOrdonare = 5;
// Captions of the sort orders 1 to 5, in the order of the combo box.
QStringList ModuriOrdonare();
inline const QString MesajModOrdonareNecunoscut = QStringLiteral("Nu cunosc modul de sortare!");

// Comparison of two rows by the sort order 1..5; texts with the collator,
// numbers by difference. Negative when a comes first.
int ComparaPozitii(const TInfoLinie &a, const TInfoLinie &b, int modOrdonare, const QCollator &collator);

// The locale's case-sensitive comparison of Romanian texts.
QCollator CollatorRomanesc();

// ---- Person-type filter --------------------------------------------------------------

// The four boxes: "Localnici" with "Persoane fizice" (type 1) and "Persoane
// juridice" (type 3), "Strainasi" with "Persoane fizice" (type 2) and
// "Persoane juridice" (type 4).
struct TFiltruTipPersoana
{
    bool LocalniciPf = false;
    bool LocalniciPj = false;
    bool StrainasiPf = false;
    bool StrainasiPj = false;

    // True when the type's box is checked, or when all four or none are.
    bool Accepta(int tip) const;
};

// ---- Item model and sort proxy ------------------------------------------------------

// The rows of the window as a flat model of six columns; it owns the row list.
class TModelPozitii : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The image index of column 0.
    enum { RolIndexImagine = Qt::UserRole + 1 };

    explicit TModelPozitii(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    const TListaLinii &Linii() const { return linii_; }
    TInfoLinie *LinieLa(int rand) const;
    QModelIndex IndexLinie(const TInfoLinie *linie, int coloana = 0) const;

    // Reads the positions of the year and puts them in the place of the
    // list's rows; on an error the list keeps its rows. Emits IncarcareInCurs
    // around the pass: while it runs, commands that use the shared
    // transaction must wait (the progress lets window messages run).
    void Reincarca(Transaction &tr, int an, TProgresIncarcare *progres = nullptr);
    bool Ocupat() const { return ocupat_; }
    // The year whose positions the list holds whole (the last reload that
    // ended well); 0 after Goleste or a failed reload.
    int AnIncarcat() const { return anIncarcat_; }

    void Goleste();
    TInfoLinie *Adauga(std::unique_ptr<TInfoLinie> linie);
    // Removes and frees the row.
    void Sterge(const TInfoLinie *linie);
    // The row's values changed (re-read).
    void LinieModificata(const TInfoLinie *linie);

    // Icons of the list: index 1..4 for the person types (index 0 the edit icon).
    void SetImagini(std::vector<QIcon> imagini) { imagini_ = std::move(imagini); }

signals:
    void IncarcareInCurs(bool ocupat);

private:
    void adaugaLinii(TListaLinii &noi);

    TListaLinii linii_;
    std::vector<QIcon> imagini_;
    bool ocupat_ = false;
    int anIncarcat_ = 0;
};

// Sorts the rows in the current order and shows only those that pass the
// person-type filter. Its source must be a TModelPozitii.
class TProxyPozitii : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit TProxyPozitii(QObject *parent = nullptr);

    int ModOrdonare() const { return modOrdonare_; }
    // Sorts at once in the new order; an order outside 1..5 raises
    // MesajModOrdonareNecunoscut and keeps the previous one.
    void SetModOrdonare(int mod);

    const TFiltruTipPersoana &Filtru() const { return filtru_; }
    void SetFiltru(const TFiltruTipPersoana &filtru);

    // The row of a node of the list (an index of this model), or none.
    TInfoLinie *LinieDinNod(const QModelIndex &index) const;
    // The rows shown, in display order.
    std::vector<TInfoLinie *> LiniiAfisate() const;
    // The node of the first shown row of the household; invalid when not shown.
    QModelIndex NodPentruIdR(int idR) const;

    void setSourceModel(QAbstractItemModel *sursa) override;

protected:
    bool lessThan(const QModelIndex &stanga, const QModelIndex &dreapta) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    TInfoLinie *linieSursa(int sourceRow) const;

    QPointer<const TModelPozitii> sursa_; // the source, looked up once rather than at every comparison
    int modOrdonare_ = 1;
    TFiltruTipPersoana filtru_;
    QCollator collator_;
};

// ---- Statistics ----------------------------------------------------------------------

// One line of the statistics: counts of positions by person type.
struct TOpStats
{
    int NrCrt = 0;
    QString Localitate;
    int PfLocal = 0;  // type 1
    int PfStrain = 0; // type 2
    int PjLocal = 0;  // type 3
    int PjStrain = 0; // type 4

    int Total() const { return PfLocal + PfStrain + PjLocal + PjStrain; }
};

// The lines of the statistics grid for the positions of a year, counted from
// the list already loaded: "TOTAL" (number 0) when there are positions, then
// one line per locality in RANG order (read in tr, which it starts and rolls
// back), numbered by the lines before it. A type outside 1..4 (NULL counts as
// 0) raises "Nu pot identifica tipul persoanei: " + type + "!".
std::vector<TOpStats> CalculeazaStatistica(Transaction &tr, const TListaLinii &pozitii);
// The same for the positions of the year read from the database.
std::vector<TOpStats> CalculeazaStatistica(Transaction &tr, int an);

} // namespace glebar
