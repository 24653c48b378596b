/*
 * Reads a year's positions (households) from DATE_DE_IDENTIFICARE, joined with their locality and
 * head of household, into owning row lists. It presents them through a flat Qt table model whose
 * rows are read into a separate list and then moved in, so views only see complete changes. A sort
 * proxy orders and filters those rows by person type. Per-locality statistics are computed from
 * the same rows. Rows are handed around as raw TInfoLinie pointers that stay valid only while
 * their list owns them.
 */
#include "register/list/ListaPozitii.h"

#include "foundation/text/WinUtil.h"
#include "platform/core/Exceptions.h"
#include "platform/core/LaIesire.h"
#include "platform/database/Database.h"
#include "platform/database/Query.h"
#include "register/CapGospodarie.h"
#include "register/DM.h"

#include <QHash>
#include <QLocale>
#include <QSet>

#include <algorithm>

namespace glebar {

// ---- Row list ----------------------------------------------------------------------

TInfoLinie *TListaLinii::Add(std::unique_ptr<TInfoLinie> linie)
{
    // The row lives on the heap behind its unique_ptr, so the returned pointer stays valid when
    // the vector grows; it is lost only when the row is removed or the list is cleared.
    items_.push_back(std::move(linie));
    return items_.back().get();
}

// Finds the row by identity, not by contents, with a linear scan; -1 when this list does not own
// it.
int TListaLinii::IndexOf(const TInfoLinie *linie) const
{
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == linie)
            return int(i);
    return -1;
}

// Appends after the destination's rows in the same order, and leaves this list empty. Only the
// owning pointers move, so pointers already given out for these rows still point at the same
// objects.
void TListaLinii::MutaLa(TListaLinii &destinatie)
{
    destinatie.items_.reserve(destinatie.items_.size() + items_.size());
    for (auto &linie : items_)
        destinatie.items_.push_back(std::move(linie));
    items_.clear();
}

// Erasing the unique_ptr destroys the row, so the caller's pointer dangles afterwards. Returns
// false, changing nothing, when the row is not in this list.
bool TListaLinii::Remove(const TInfoLinie *linie)
{
    const int i = IndexOf(linie);
    if (i < 0)
        return false;
    items_.erase(items_.begin() + i);
    return true;
}

// The first row with that IdR, or nullptr when none has it.
TInfoLinie *TListaLinii::CautaIdR(int idR) const
{
    for (const auto &linie : items_)
        if (linie->IdR == idR)
            return linie.get();
    return nullptr;
}

// ---- Loading -------------------------------------------------------------------------

// The head of household comes from CAP_GOSPODARIE, joined once (a household
// without members has no row there); a legal entity shows its unit's name.
const QString SqlPozitii =
    QStringLiteral("select    DI.ID_R, VOL, POZ_NR, CFG.DENUMIRE, ADR_STR, ADR_NR, DI.TIP, CFG.RANG, "
                   "DI.ID_LOCALITATE, ") +
    SqlNumeGospodarie(QStringLiteral("CAP.NUME")) +
    QStringLiteral(" as \"NUME\" from    DATE_DE_IDENTIFICARE DI join CFG_LOCALITATI CFG on "
                   "(CFG.ID_LOCALITATE = DI.ID_LOCALITATE) left join CAP_GOSPODARIE CAP on (CAP.AN = DI.AN) "
                   "and (CAP.ID_R = DI.ID_R) where    (DI.AN = :AN)");

namespace {

// The columns of SqlPozitii, looked up once per statement.
struct CampuriPozitie
{
    // References into q's fields: the struct is built only after q.Open() and used while that
    // statement stays open.
    Field &IdR, &Vol, &PozNr, &Denumire, &Strada, &NrCasa, &Tip, &Rang, &IdLocalitate, &Nume;

    explicit CampuriPozitie(Query &q)
        : IdR(q.FieldByName("ID_R")), Vol(q.FieldByName("VOL")), PozNr(q.FieldByName("POZ_NR")),
          Denumire(q.FieldByName("DENUMIRE")), Strada(q.FieldByName("ADR_STR")),
          NrCasa(q.FieldByName("ADR_NR")), Tip(q.FieldByName("TIP")), Rang(q.FieldByName("RANG")),
          IdLocalitate(q.FieldByName("ID_LOCALITATE")), Nume(q.FieldByName("NUME"))
    {
    }

    // The values of the current row. The rows of one locality share its name:
    // the list holds fewer texts, and the sort finds rows of one locality
    // equal without comparing their names character by character.
    void Citeste(TInfoLinie &linie)
    {
        linie.IdR = IdR.AsInteger();
        linie.Vol = Vol.AsIntegerOrZero();
        linie.PozNr = PozNr.AsIntegerOrZero();
        linie.Localitate = NumeLocalitate(Denumire.AsStringOrEmpty());
        linie.Strada = Strada.AsStringOrEmpty();
        linie.NrCasa = NrCasa.AsStringOrEmpty();
        linie.Tip = Tip.AsIntegerOrZero();
        linie.Rang = Rang.AsIntegerOrZero();
        linie.IdLocalitate = IdLocalitate.AsIntegerOrZero();
        linie.Nume = Nume.AsStringOrEmpty();
    }

private:
    // The names read so far, and the last one: the rows come a locality at a time.
    QSet<QString> localitati_;
    QString ultima_;

    QString NumeLocalitate(const QString &nume)
    {
        // QSet::insert hands back the stored copy, whether it was just added or already there.
        // With rows Vadu, Vadu, Lunca, Vadu, the fourth row gets the string stored by the first,
        // so every Vadu row shares one text.
        if (nume != ultima_)
            ultima_ = *localitati_.insert(nume);
        return ultima_;
    }
};

} // namespace

// Appends to lista without clearing it. With a progress object, the rows are counted by a separate
// query first so Porneste gets the total before the first Pas.
void IncarcaPozitii(Transaction &tr, int an, TListaLinii &lista, TProgresIncarcare *progres)
{
    TransactionGuard garda(tr);
    Query q(tr);
    if (progres) {
        q.SetSQL(QStringLiteral("SELECT COUNT(*) AS \"CNT\" FROM DATE_DE_IDENTIFICARE where (AN = :AN)"));
        q.ParamByName("AN").SetAsInteger(an);
        q.Open();
        progres->Porneste(q.FieldByName("CNT").AsInteger());
        q.Close();
    }
    q.SetSQL(SqlPozitii);
    q.ParamByName("AN").SetAsInteger(an);
    q.Open();
    CampuriPozitie campuri(q);
    for (; !q.Eof(); q.Next()) {
        auto linie = std::make_unique<TInfoLinie>();
        campuri.Citeste(*linie);
        lista.Add(std::move(linie));
        if (progres)
            progres->Pas();
    }
    q.Close();
}

bool InitLinie(Transaction &tr, int an, TInfoLinie &linie)
{
    TransactionGuard garda(tr);
    Query q(tr);
    // The same columns as the whole list, narrowed to one household.
    q.SetSQL(SqlPozitii + QStringLiteral(" and (DI.ID_R = :ID_R)"));
    q.ParamByName("AN").SetAsInteger(an);
    q.ParamByName("ID_R").SetAsInteger(linie.IdR);
    q.Open();
    // When the household has no row in that year, linie is left as it was and false is returned.
    const bool gasit = !q.Eof();
    if (gasit)
        CampuriPozitie(q).Citeste(linie);
    q.Close();
    return gasit;
}

// ---- Texts and ordering ------------------------------------------------------------------

QString TitluColoanaPozitii(int coloana)
{
    // Column 0 has no caption: it only carries the person-type image.
    static const QString titluri[NumarColoanePozitii] = {QString(),
                                                         QStringLiteral("PF / PJ"),
                                                         QStringLiteral("Volum"),
                                                         QStringLiteral("Poz. nr."),
                                                         QStringLiteral("Cap gospodarie"),
                                                         QStringLiteral("Adresa")};
    return coloana >= 0 && coloana < NumarColoanePozitii ? titluri[coloana] : QString();
}

int LatimeColoanaPozitii(int coloana)
{
    static const int latimi[NumarColoanePozitii] = {32, 64, 48, 64, 256, 512};
    return coloana >= 0 && coloana < NumarColoanePozitii ? latimi[coloana] : 0;
}

// Localitate "Vadu", Strada "Morii", NrCasa "12A" give "Vadu str. Morii nr. 12A"; an empty street
// or number is left out with its label.
QString AdresaPozitie(const TInfoLinie &linie)
{
    QString adresa = linie.Localitate;
    if (!linie.Strada.isEmpty())
        adresa += QStringLiteral(" str. ") + linie.Strada;
    if (!linie.NrCasa.isEmpty())
        adresa += QStringLiteral(" nr. ") + linie.NrCasa;
    return adresa;
}

// Column 0 has no text; columns 2 and 3 pass the number through CompleteazaLaStanga with width 3
// and '0'.
QString TextColoanaPozitie(const TInfoLinie &linie, int coloana)
{
    switch (coloana) {
    case 1:
        return EtichetaTipPersoana(linie.Tip);
    case 2:
        return CompleteazaLaStanga(QString::number(linie.Vol), 3, QLatin1Char('0'));
    case 3:
        return CompleteazaLaStanga(QString::number(linie.PozNr), 3, QLatin1Char('0'));
    case 4:
        return linie.Nume;
    case 5:
        return AdresaPozitie(linie);
    default:
        return QString();
    }
}

int IndexImaginePozitie(const TInfoLinie &linie)
{
    // Types 1 to 4 use the image of the same index; any other type shows no image.
    return linie.Tip >= 1 && linie.Tip <= 4 ? linie.Tip : -1;
}

// Joins every digit and skips the rest: "12A" gives 12, "3-5" gives 35, and no digits gives 0.
// Digits stop being added once the value reaches 2^58, so it cannot pass 2^58*10+9 and never
// overflows.
std::int64_t NumarCasaNumeric(const TInfoLinie &linie)
{
    std::int64_t numar = 0;
    for (const QChar c : linie.NrCasa)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9') && numar < (std::int64_t(1) << 58))
            numar = numar * 10 + (c.unicode() - '0');
    return numar;
}

QStringList ModuriOrdonare()
{
    return {QStringLiteral("Tip, vol. si poz. nr."), QStringLiteral("Localitate si numar"),
            QStringLiteral("Localitate, strada si numar"), QStringLiteral("Localitate, tip, vol., alfabetic"),
            QStringLiteral("Localitate, alfabetic")};
}

QCollator CollatorRomanesc()
{
    // Case-sensitive Romanian collation, used by the sort for localities, streets and names.
    QCollator collator{QLocale(QLocale::Romanian, QLocale::Romania)};
    collator.setCaseSensitivity(Qt::CaseSensitive);
    return collator;
}

namespace {

// A three-way result built only from operator<.
template <typename T> int Diferenta(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

// Negative, zero or positive. In each mode the keys are tried in turn, and the first key that
// differs decides. An unknown mode makes every pair equal.
int ComparaPozitii(const TInfoLinie &a, const TInfoLinie &b, int modOrdonare, const QCollator &collator)
{
    // Equal texts (the same locality, most often, whose rows share one name)
    // are equal for the collator too.
    const auto text = [&](const QString &x, const QString &y) {
        // Rows of one locality share one string, so an identical data pointer and length settle
        // equality without calling the collator.
        const bool aceeasi = x.constData() == y.constData() && x.size() == y.size();
        return aceeasi || x == y ? 0 : collator.compare(x, y);
    };
    // House numbers compare numerically, so "9" sorts before "12", and "12A" and "12B" tie.
    const auto casa = [&] { return Diferenta(NumarCasaNumeric(a), NumarCasaNumeric(b)); };
    int r = 0;
    switch (modOrdonare) {
    case 1:
        if ((r = Diferenta(a.Rang, b.Rang)) || (r = text(a.Localitate, b.Localitate)) ||
            (r = Diferenta(a.Tip, b.Tip)) || (r = Diferenta(a.Vol, b.Vol)))
            return r;
        return Diferenta(a.PozNr, b.PozNr);
    case 2:
        // Within a locality, this mode orders by house number alone, ignoring the street.
        if ((r = text(a.Localitate, b.Localitate)))
            return r;
        return casa();
    case 3:
        if ((r = text(a.Localitate, b.Localitate)) || (r = text(a.Strada, b.Strada)))
            return r;
        return casa();
    case 4:
        if ((r = text(a.Localitate, b.Localitate)) || (r = Diferenta(a.Tip, b.Tip)) ||
            (r = Diferenta(a.Vol, b.Vol)))
            return r;
        return text(a.Nume, b.Nume);
    case 5:
        if ((r = text(a.Localitate, b.Localitate)))
            return r;
        return text(a.Nume, b.Nume);
    default:
        return 0;
    }
}

// ---- Person-type filter --------------------------------------------------------------

bool TFiltruTipPersoana::Accepta(int tip) const
{
    // With no box checked or all four checked, every type passes, even one outside 1 to 4.
    // Otherwise a type passes only when its box is checked; for example, with only LocalniciPf
    // checked, type 1 passes and types 3 and 0 do not.
    const int bifate = int(LocalniciPf) + int(LocalniciPj) + int(StrainasiPf) + int(StrainasiPj);
    if (bifate == 0 || bifate == 4)
        return true;
    switch (tip) {
    case 1:
        return LocalniciPf;
    case 2:
        return StrainasiPf;
    case 3:
        return LocalniciPj;
    case 4:
        return StrainasiPj;
    default:
        return false;
    }
}

// ---- Item model ---------------------------------------------------------------------------

TModelPozitii::TModelPozitii(QObject *parent) : QAbstractTableModel(parent) {}

int TModelPozitii::rowCount(const QModelIndex &parent) const
{
    // A flat table: no index has children.
    return parent.isValid() ? 0 : linii_.Count();
}

QModelIndex TModelPozitii::index(int row, int column, const QModelIndex &parent) const
{
    // Asked twice for every comparison of the sort: checked here without the
    // base's virtual calls.
    if (parent.isValid() || row < 0 || row >= linii_.Count() || column < 0 || column >= NumarColoanePozitii)
        return {};
    return createIndex(row, column);
}

int TModelPozitii::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : NumarColoanePozitii;
}

TInfoLinie *TModelPozitii::LinieLa(int rand) const
{
    // nullptr outside the rows, so callers can pass any row number.
    return rand >= 0 && rand < linii_.Count() ? linii_.Linie(rand) : nullptr;
}

QModelIndex TModelPozitii::IndexLinie(const TInfoLinie *linie, int coloana) const
{
    // An invalid index when the model does not own this row.
    const int rand = linii_.IndexOf(linie);
    return rand < 0 ? QModelIndex() : index(rand, coloana);
}

QVariant TModelPozitii::data(const QModelIndex &index, int role) const
{
    const TInfoLinie *linie = index.isValid() ? LinieLa(index.row()) : nullptr;
    if (!linie)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return TextColoanaPozitie(*linie, index.column());
    case Qt::DecorationRole: {
        const int imagine = IndexImaginePozitie(*linie);
        // Only column 0 shows an image, and only when imagini_ has one at that index.
        if (index.column() == 0 && imagine >= 0 && std::size_t(imagine) < imagini_.size())
            return imagini_[std::size_t(imagine)];
        return {};
    }
    case RolIndexImagine:
        // Other columns report -1, the same value as a row without an image.
        return index.column() == 0 ? IndexImaginePozitie(*linie) : -1;
    default:
        return {};
    }
}

QVariant TModelPozitii::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return TitluColoanaPozitii(section);
    return {};
}

void TModelPozitii::Goleste()
{
    // Views are told of a reset, and anIncarcat_ goes back to 0 until a load sets the year again.
    beginResetModel();
    linii_.Clear();
    anIncarcat_ = 0;
    endResetModel();
}

void TModelPozitii::adaugaLinii(TListaLinii &noi)
{
    // An empty list returns early because an insert range needs last >= first.
    if (noi.Count() == 0)
        return;
    // With 10 rows already and 5 new ones, rows 10 to 14 are announced before the move.
    beginInsertRows(QModelIndex(), linii_.Count(), linii_.Count() + noi.Count() - 1);
    noi.MutaLa(linii_);
    endInsertRows();
}

void TModelPozitii::Reincarca(Transaction &tr, int an, TProgresIncarcare *progres)
{
    // The rows are read into a list of their own and join the model at the
    // end: the progress lets messages run, and the views must not see a
    // model in the middle of a change.
    ocupat_ = true;
    emit IncarcareInCurs(true);
    const TLaIesire ocupare([this] {
        ocupat_ = false;
        emit IncarcareInCurs(false);
    });

    // A read that fails (a lost connection) leaves the list as it was, and
    // with it the statistics counted from it.
    TListaLinii noi;
    // Reading happens before Goleste, so if the read throws, the model still holds its old rows
    // and year.
    IncarcaPozitii(tr, an, noi, progres);
    Goleste();
    adaugaLinii(noi);
    // Set only after the new rows are in, so a zero year means nothing has been loaded.
    anIncarcat_ = an;
}

TInfoLinie *TModelPozitii::Adauga(std::unique_ptr<TInfoLinie> linie)
{
    // The row goes at the end; the proxy places it by the current sort and filter.
    beginInsertRows(QModelIndex(), linii_.Count(), linii_.Count());
    TInfoLinie *adaugata = linii_.Add(std::move(linie));
    endInsertRows();
    return adaugata;
}

void TModelPozitii::Sterge(const TInfoLinie *linie)
{
    // A row the model does not own is ignored.
    const int rand = linii_.IndexOf(linie);
    if (rand < 0)
        return;
    beginRemoveRows(QModelIndex(), rand, rand);
    // The row is destroyed here; the caller must drop its pointer.
    linii_.Remove(linie);
    endRemoveRows();
}

void TModelPozitii::LinieModificata(const TInfoLinie *linie)
{
    const int rand = linii_.IndexOf(linie);
    // Call this after changing a row's fields. Every column of the row is reported, and the
    // dynamic proxy then re-sorts and re-filters it.
    if (rand >= 0)
        emit dataChanged(index(rand, 0), index(rand, NumarColoanePozitii - 1));
}

// ---- Sort proxy ----------------------------------------------------------------------------

TProxyPozitii::TProxyPozitii(QObject *parent) : QSortFilterProxyModel(parent), collator_(CollatorRomanesc())
{
    // The sort column is irrelevant because lessThan ignores columns; dynamic sorting keeps
    // inserted and changed rows in order.
    setDynamicSortFilter(true);
    sort(0, Qt::AscendingOrder);
}

void TProxyPozitii::SetModOrdonare(int mod)
{
    // An out-of-range mode throws and leaves the current order untouched.
    if (mod < 1 || mod > NumarModuriOrdonare)
        throw Exception(MesajModOrdonareNecunoscut);
    modOrdonare_ = mod;
    invalidate();
    sort(0, Qt::AscendingOrder);
}

void TProxyPozitii::SetFiltru(const TFiltruTipPersoana &filtru)
{
    // Only the filter is re-applied; the order stays.
    filtru_ = filtru;
    invalidateFilter();
}

void TProxyPozitii::setSourceModel(QAbstractItemModel *sursa)
{
    // Null when the source is not a TModelPozitii: then no row passes the filter and lessThan
    // returns false for every pair.
    sursa_ = qobject_cast<const TModelPozitii *>(sursa);
    QSortFilterProxyModel::setSourceModel(sursa);
}

TInfoLinie *TProxyPozitii::linieSursa(int sourceRow) const
{
    return sursa_ ? sursa_->LinieLa(sourceRow) : nullptr;
}

TInfoLinie *TProxyPozitii::LinieDinNod(const QModelIndex &index) const
{
    // An index from another model, such as the source, yields nullptr.
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return linieSursa(mapToSource(index).row());
}

// The rows that pass the filter, in displayed order.
std::vector<TInfoLinie *> TProxyPozitii::LiniiAfisate() const
{
    std::vector<TInfoLinie *> linii;
    linii.reserve(std::size_t(rowCount()));
    for (int rand = 0; rand < rowCount(); ++rand)
        linii.push_back(LinieDinNod(index(rand, 0)));
    return linii;
}

QModelIndex TProxyPozitii::NodPentruIdR(int idR) const
{
    // A linear scan of the displayed rows; an invalid index when the household is filtered out or
    // absent.
    for (int rand = 0; rand < rowCount(); ++rand) {
        const QModelIndex nod = index(rand, 0);
        if (const TInfoLinie *linie = LinieDinNod(nod); linie && linie->IdR == idR)
            return nod;
    }
    return {};
}

bool TProxyPozitii::lessThan(const QModelIndex &stanga, const QModelIndex &dreapta) const
{
    const TInfoLinie *a = linieSursa(stanga.row());
    const TInfoLinie *b = linieSursa(dreapta.row());
    if (!a || !b)
        return false;
    // Rows are compared from their source positions, so the proxy order follows ComparaPozitii for
    // the current mode.
    return ComparaPozitii(*a, *b, modOrdonare_, collator_) < 0;
}

bool TProxyPozitii::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    const TInfoLinie *linie = linieSursa(sourceRow);
    // Rows without a source line are hidden.
    return linie && filtru_.Accepta(linie->Tip);
}

// ---- Statistics ----------------------------------------------------------------------------

namespace {

// Counts a position of the type on the line.
void AdunaPozitie(int tip, TOpStats &linie)
{
    switch (tip) {
    case 1:
        ++linie.PfLocal;
        break;
    case 2:
        ++linie.PfStrain;
        break;
    case 3:
        ++linie.PjLocal;
        break;
    case 4:
        ++linie.PjStrain;
        break;
    default:
        // A row of unknown type aborts the whole statistics computation.
        throw Exception(QStringLiteral("Nu pot identifica tipul persoanei: ") + QString::number(tip) +
                        QStringLiteral("!"));
    }
}

} // namespace

// The TOTAL line comes first, and only when there are positions. Then comes one line per locality
// of CFG_LOCALITATI by RANG, with zero counts for localities with no positions. NrCrt is the
// line's index, so the first locality gets 1 after TOTAL and 0 without it. A position whose
// locality is not in CFG_LOCALITATI counts only in TOTAL.
std::vector<TOpStats> CalculeazaStatistica(Transaction &tr, const TListaLinii &pozitii)
{
    std::vector<TOpStats> linii;
    TOpStats total;
    total.Localitate = QStringLiteral("TOTAL");
    QHash<int, TOpStats> peLocalitate;
    for (int i = 0; i < pozitii.Count(); ++i) {
        const TInfoLinie &p = *pozitii.Linie(i);
        AdunaPozitie(p.Tip, total);
        // operator[] creates a zeroed entry the first time a locality appears.
        AdunaPozitie(p.Tip, peLocalitate[p.IdLocalitate]);
    }
    if (pozitii.Count() > 0)
        linii.push_back(std::move(total));

    TransactionGuard garda(tr);
    Query localitati(tr);
    localitati.SetSQL(QStringLiteral("select ID_LOCALITATE, DENUMIRE from CFG_LOCALITATI order by RANG"));
    for (localitati.Open(); !localitati.Eof(); localitati.Next()) {
        TOpStats linie = peLocalitate.value(localitati.FieldByName("ID_LOCALITATE").AsInteger());
        linie.NrCrt = int(linii.size());
        linie.Localitate = localitati.FieldByName("DENUMIRE").AsStringOrEmpty();
        linii.push_back(std::move(linie));
    }
    localitati.Close();
    return linii;
}

std::vector<TOpStats> CalculeazaStatistica(Transaction &tr, int an)
{
    TListaLinii pozitii;
    // Loads without progress, then reuses the same transaction for the locality names.
    IncarcaPozitii(tr, an, pozitii);
    return CalculeazaStatistica(tr, pozitii);
}

} // namespace glebar
