/*
 * Builds and runs the editing grid for one chapter table of the register. A descriptor made from
 * the chapter's table definition supplies the SQL for the nomenclature and data tables and the
 * list of value fields. TModelGridCapitol loads one row per nomenclature entry for the working
 * year, reads one record's (ID_R) stored values, applies cell edits with validation and formula
 * recalculation, and saves through updates, inserts and deletes guarded by record versions. After
 * a commit it marks the written rows as read. TPaginaCapitol lays out the title and grid, routes
 * the grid's callbacks into the model and builds the columns, so InitStructura must run before
 * Load and editing, and Save is followed by DupaCommit or DupaRollback.
 */
#include "register/editor/PaginaCapitol.h"

#include "foundation/grid/ActualizareGrid.h"
#include "foundation/text/WinUtil.h"
#include "foundation/text/ZubSuprafete.h"
#include "foundation/text/ZubValoareDate.h"
#include "platform/core/Exceptions.h"
#include "platform/database/Query.h"
#include "register/CalculFormula.h"
#include "register/DM.h"
#include "register/Intrebari.h"
#include "register/editor/EditorMentiuni.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>

namespace glebar {

namespace {

// One value of 100 ares, in the ares' fixed point.
constexpr Currency OSutaDeAri = 100 * CurrencyScale;

} // namespace

// Always throws; the message names the year that has no known table structure.
void StructuraNecunoscuta(int an)
{
    throw Exception(
        QStringLiteral("Nu cunosc \"structura\" tabelului aferent parcelei pentru anul %1").arg(an));
}

// Two columns over the same field, the Ha part first and then the Ar part, both under the same
// group captions; the model shows and edits each part separately.
std::vector<TColoanaValoare> ColoaneSuprafata(int camp, const QString &umbrela, const QString &umbrela2,
                                              const QString &ha, const QString &ar)
{
    return {{camp, TParteCamp::Ha, ha, umbrela, 48, umbrela2},
            {camp, TParteCamp::Ar, ar, umbrela, 80, umbrela2}};
}

// Two columns per (field, caption) pair, kept in input order and with no second caption. For
// example {{3,"A"},{4,"B"}} yields four columns: 3 Ha, 3 Ar, 4 Ha, 4 Ar.
std::vector<TColoanaValoare> ColoaneSuprafete(const std::vector<std::pair<int, QString>> &campuri,
                                              const QString &ha, const QString &ar)
{
    std::vector<TColoanaValoare> coloane;
    for (const auto &[camp, umbrela] : campuri)
        for (const TColoanaValoare &c : ColoaneSuprafata(camp, umbrela, {}, ha, ar))
            coloane.push_back(c);
    return coloane;
}

TDescriptorGrid DescriptorGrid(const char *tabelDate, const TCitireNomenclator &citire)
{
    const TTabelCapitol &t = TabelCapitol(tabelDate);
    TDescriptorGrid d;
    // InitStructura reads the FORMULA column only under this same flag, so the select list and the
    // reader always agree.
    d.CuFormula = t.Formula == TFormulaCapitol::Totaluri;
    QString sql = QStringLiteral("select AN, %1, COD_RAND, DENUMIRE").arg(QLatin1String(t.ColoanaId));
    if (d.CuFormula)
        sql += QStringLiteral(", FORMULA");
    sql += QStringLiteral(" from %1 where (AN = :AN)").arg(QLatin1String(t.Nomenclator));
    // An explicit condition from the read settings overrides the table's default one; an empty
    // condition adds no clause at all.
    const QString conditie = citire.Conditie ? QLatin1String(citire.Conditie) : ConditieNomenclator(t);
    if (!conditie.isEmpty())
        sql += QStringLiteral(" and (%1)").arg(conditie);
    // Rows come back in citire.Ordine, and that order becomes the grid's row order.
    d.SqlNomenclator = sql + QStringLiteral(" order by ") + QLatin1String(citire.Ordine);
    d.TabelDate = QLatin1String(t.TabelDate);
    d.ColoanaId = QLatin1String(t.ColoanaId);
    // One field per table value, in the same order, so index i is both the field number that
    // columns refer to (Camp) and the (i+1)-th column of the load query.
    for (const TValoareCapitol &v : t.Valori)
        d.Campuri.push_back({QLatin1String(v.Coloana), v.Unitate, v.Zecimale});
    d.CuMentiuni = t.Mentiuni != TMentiuniCapitol::Fara;
    d.MentiuniObligatorii = t.Mentiuni == TMentiuniCapitol::Obligatorii;
    // The remark length is copied only when the table has remarks; otherwise it keeps its default.
    if (d.CuMentiuni)
        d.LungimeMentiuni = t.LungimeMentiuni;
    return d;
}

// ---- Rows ------------------------------------------------------------------------------

TLinieValori::TLinieValori(TZubVirtualGridList &lista, int nrCampuri)
    : TZubLinieGridCuFormula(lista), Valori(std::size_t(nrCampuri)),
      Unitati(std::size_t(nrCampuri), TUnitateCamp::Intreg)
{
}

// Resets every value to its default; the units of the fields are left as they were.
void TLinieValori::AnuleazaValori()
{
    for (TValoareCamp &v : Valori)
        v = TValoareCamp{};
}

// Also empties the opened-state snapshot, the NULL flags and the version. With an empty snapshot,
// Modificata compares each field against 0, so only nonzero values count as changes.
void TLinieValori::Goleste()
{
    TZubLinieGridCuFormula::Goleste();
    ValoriDeschise.clear();
    MentiuniDeschise = QString();
    NuleCitite.clear();
    Versiune = 0;
}

void TLinieValori::Aduna(TZubLinieGridCuFormula &linie)
{
    Combina(linie, 1);
}

void TLinieValori::Scade(TZubLinieGridCuFormula &linie)
{
    Combina(linie, -1);
}

// Adds (semn 1) or subtracts (semn -1) the other row field by field according to each field's
// unit; it raises ConversieInvalida unless both rows have the same dynamic type and field count.
void TLinieValori::Combina(TZubLinieGridCuFormula &linie, int semn)
{
    auto *alta = dynamic_cast<TLinieValori *>(&linie);
    if (!alta || typeid(*alta) != typeid(*this) || alta->Valori.size() != Valori.size())
        ConversieInvalida();
    for (std::size_t i = 0; i < Valori.size(); ++i) {
        // Surfaces are combined as whole values and then split again by SetSuprafata, so the
        // result's Ha/Ar split comes from the total rather than from adding the parts one by one.
        if (Unitati[i] == TUnitateCamp::Suprafata) {
            SetSuprafata(int(i), CombinaSuprafete(Suprafata(int(i)), alta->Suprafata(int(i)), semn));
        } else if (Unitati[i] == TUnitateCamp::Zecimal) {
            Valori[i].Zecimal = CombinaSuprafete(Valori[i].Zecimal, alta->Valori[i].Zecimal, semn);
        } else {
            std::int64_t &v = Valori[i].Intreg;
            const std::int64_t w = alta->Valori[i].Intreg;
            // The overflow builtins store the wrapped result in v and return true on overflow; the
            // error names the row code of this row.
            if (semn < 0 ? __builtin_sub_overflow(v, w, &v) : __builtin_add_overflow(v, w, &v))
                throw Exception(
                    QStringLiteral("Totalul de la randul %1 este prea mare pentru a putea fi calculat!")
                        .arg(CodRand));
        }
    }
}

// True as soon as one field is nonzero according to EsteZero.
bool TLinieValori::AreValori() const
{
    for (const TValoareCamp &v : Valori)
        if (!v.EsteZero())
            return true;
    return false;
}

// A remark made only of blanks counts as nothing. Save uses this to choose between update, insert
// and delete.
bool TLinieValori::TineCeva() const
{
    return AreValori() || !Mentiuni.trimmed().isEmpty();
}

// Fields beyond the snapshot compare against 0, so a row that was never snapshotted counts as
// changed only if it holds a nonzero value or a remark.
bool TLinieValori::Modificata() const
{
    if (Mentiuni != MentiuniDeschise)
        return true;
    for (std::size_t i = 0; i < Valori.size(); ++i)
        if (ValoareStocata(int(i)) != (i < ValoriDeschise.size() ? ValoriDeschise[i] : 0))
            return true;
    return false;
}

// Gives the single integer that is written to the database: a surface's whole value, a decimal's
// fixed point, or the integer itself.
std::int64_t TLinieValori::ValoareStocata(int camp) const
{
    if (Unitati.at(std::size_t(camp)) == TUnitateCamp::Suprafata)
        return Suprafata(camp);
    if (Unitati.at(std::size_t(camp)) == TUnitateCamp::Zecimal)
        return Valori[std::size_t(camp)].Zecimal;
    return Valori[std::size_t(camp)].Intreg;
}

// Taken after loading, adding or committing; Modificata compares against this.
void TLinieValori::RetineDeschisa()
{
    ValoriDeschise.resize(Valori.size());
    for (std::size_t i = 0; i < Valori.size(); ++i)
        ValoriDeschise[i] = ValoareStocata(int(i));
    MentiuniDeschise = Mentiuni;
}

// The ha and ares together, plus Rest, the part that ha and ares cannot show.
Currency TLinieValori::Suprafata(int camp) const
{
    const TValoareCamp &v = Valori.at(std::size_t(camp));
    return SuprafataDinHaAri(v.Intreg, v.Ari) + v.Rest;
}

// Rest takes whatever the ha/ares split leaves over, so Suprafata gives back exactly the value
// that was set.
void TLinieValori::SetSuprafata(int camp, Currency suprafata)
{
    TValoareCamp &v = Valori.at(std::size_t(camp));
    v.Intreg = HaDinSuprafata(suprafata);
    v.Ari = AriDinSuprafata(suprafata);
    v.Rest = suprafata - SuprafataDinHaAri(v.Intreg, v.Ari);
}

// ---- Model ------------------------------------------------------------------------------

TModelGridCapitol::TModelGridCapitol(const TDescriptorGrid &descriptor, TZubVirtualGridList &linii)
    : d_(descriptor), linii_(linii)
{
}

// The static_cast relies on every item in the list being a TLinieValori, which holds for rows made
// through LinieNoua.
TLinieValori *TModelGridCapitol::Linie(int i) const
{
    return static_cast<TLinieValori *>(linii_.GetItem(i));
}

// Linear search that returns the first match, or nullptr when no row has this id.
TLinieValori *TModelGridCapitol::LinieCuId(int id) const
{
    for (int i = 0; i < linii_.Count(); ++i)
        if (Linie(i)->Id == id)
            return Linie(i);
    return nullptr;
}

void TModelGridCapitol::InitStructura()
{
    const int an = DM->AnulDeLucru;
    // The structure is fetched before anything is touched, so a year without a structure throws
    // while the grid still holds its old rows.
    TStructuraGrid structura = d_.Structura(an);
    // The row list is about to be replaced, so after-save marks indexed by row would no longer
    // match.
    DupaRollback();

    {
        TActualizareGrid actualizare(linii_.Grid());
        linii_.Clear();
        // an_ and structura_ are set only after every row has been added; if the query throws, an_
        // stays 0 and cell access goes through VerificaStructura.
        an_ = 0;
        TransactionGuard garda(*gTr, TransactionGuard::JoinActive);
        Query q(*gTr);
        QueryFolosit folosit(q, d_.SqlNomenclator);
        q.ParamByName("AN").SetAsInteger(an);
        for (q.Open(); !q.Eof(); q.Next())
            linii_.Add(LinieNoua(q.FieldByName(d_.ColoanaId).AsInteger(),
                                 q.FieldByName("COD_RAND").AsStringOrEmpty(),
                                 q.FieldByName("DENUMIRE").AsStringOrEmpty(),
                                 d_.CuFormula ? q.FieldByName("FORMULA").AsStringOrEmpty() : QString()));
    }
    structura_ = std::move(structura);
    an_ = an;
}

// The units are copied from the descriptor so the row splits and combines each field correctly.
// Formula is assigned after Goleste so nothing Goleste resets can drop it.
std::unique_ptr<TLinieValori> TModelGridCapitol::LinieNoua(int id, const QString &codRand,
                                                           const QString &denumire, const QString &formula)
{
    std::unique_ptr<TLinieValori> linie = d_.CreeazaLinie(linii_, int(d_.Campuri.size()));
    for (std::size_t i = 0; i < d_.Campuri.size(); ++i)
        linie->Unitati[i] = d_.Campuri[i].Unitate;
    linie->Id = id;
    linie->Denumire = denumire;
    linie->CodRand = codRand;
    linie->Goleste();
    linie->Formula = formula;
    return linie;
}

// Adds a row outside the nomenclature load. idR -1 reads no stored values; otherwise only this
// row's stored values are read. The snapshot is taken after recalculation, so the new row starts
// out unchanged.
TLinieValori &TModelGridCapitol::AdaugaLinie(int idR, int id, const QString &codRand, const QString &denumire,
                                             const QString &formula)
{
    TLinieValori *linie = linii_.Add(LinieNoua(id, codRand, denumire, formula));
    if (idR != -1)
        CitesteRanduri(idR, linie);
    Recalculeaza();
    linie->RetineDeschisa();
    return *linie;
}

// Totals are recalculated so they no longer include the removed row.
void TModelGridCapitol::StergeLinie(TLinieValori &linie)
{
    ScoateLinie(linii_, linie);
    Recalculeaza();
}

// Keeps the rows but empties their values, remarks and read state, and drops any pending
// after-save marks.
void TModelGridCapitol::Clear()
{
    DupaRollback();
    for (int i = 0; i < linii_.Count(); ++i)
        Linie(i)->Goleste();
}

// Column order is the id, the fields in descriptor order, MENTIUNI, then the record version, and
// CitesteRanduri reads by position. With fields A and B plus remarks, the version is column 4 (2
// fields + 1 + 1).
QString TModelGridCapitol::SqlIncarcare() const
{
    QString sql = QStringLiteral("select ") + d_.ColoanaId;
    for (const TCampValoare &c : d_.Campuri)
        sql += QStringLiteral(", ") + c.Coloana;
    if (d_.CuMentiuni)
        sql += QStringLiteral(", MENTIUNI");
    return sql + QStringLiteral(", RDB$RECORD_VERSION from %1 where (AN = :AN) and (ID_R = :ID_R)")
                     .arg(d_.TabelDate);
}

// Keyed by year, record, row id and the version read, so the statement matches nothing if the
// stored row's version is no longer the one read.
QString TModelGridCapitol::SqlActualizare() const
{
    QStringList campuri;
    for (const TCampValoare &c : d_.Campuri)
        campuri.append(QStringLiteral("%1 = :%1").arg(c.Coloana));
    if (d_.CuMentiuni)
        campuri.append(QStringLiteral("MENTIUNI = :MENTIUNI"));
    return QStringLiteral("update %1 set %2 where (AN = :AN) and (ID_R = :ID_R) and (%3 = :%3) and "
                          "(RDB$RECORD_VERSION = :VERSIUNE)")
        .arg(d_.TabelDate, campuri.join(QStringLiteral(", ")), d_.ColoanaId);
}

// Each parameter has the same name as its column, so LeagaValori can bind values for both update
// and insert.
QString TModelGridCapitol::SqlInserare() const
{
    QStringList coloane{QStringLiteral("AN"), QStringLiteral("ID_R"), d_.ColoanaId};
    for (const TCampValoare &c : d_.Campuri)
        coloane.append(c.Coloana);
    if (d_.CuMentiuni)
        coloane.append(QStringLiteral("MENTIUNI"));
    QStringList parametri;
    for (const QString &c : coloane)
        parametri.append(QLatin1Char(':') + c);
    return QStringLiteral("insert into %1 (%2) values (%3)")
        .arg(d_.TabelDate, coloane.join(QStringLiteral(", ")), parametri.join(QStringLiteral(", ")));
}

QString TModelGridCapitol::SqlStergereRand() const
{
    return QStringLiteral("delete from %1 where (AN = :AN) and (ID_R = :ID_R) and (%2 = :%2) and "
                          "(RDB$RECORD_VERSION = :VERSIUNE)")
        .arg(d_.TabelDate, d_.ColoanaId);
}

// Removes every row of this record and year in the table whose fields are all NULL or zero and
// whose remark is blank, including rows the grid does not show.
QString TModelGridCapitol::SqlStergereGoale() const
{
    // A NULL value holds nothing either, nor do remarks of blanks.
    QString sql = QStringLiteral("delete from %1 where (AN = :AN) and (ID_R = :ID_R)").arg(d_.TabelDate);
    for (const TCampValoare &c : d_.Campuri)
        sql += QStringLiteral(" and (coalesce(%1, 0) = 0)").arg(c.Coloana);
    if (d_.CuMentiuni)
        sql += QStringLiteral(" and (coalesce(trim(MENTIUNI), '') = '')");
    return sql;
}

// The snapshot comes after recalculation, so computed totals count as the opened state and not as
// edits.
void TModelGridCapitol::Load(int idR)
{
    Clear();
    CitesteRanduri(idR, nullptr);
    Recalculeaza();
    for (int i = 0; i < linii_.Count(); ++i)
        Linie(i)->RetineDeschisa();
}

// With doar set, only that row takes values from the result; every other row is skipped.
void TModelGridCapitol::CitesteRanduri(int idR, TLinieValori *doar)
{
    {
        TransactionGuard garda(*gTr, TransactionGuard::JoinActive);
        Query q(*gTr);
        QueryFolosit folosit(q, SqlIncarcare());
        q.ParamByName("AN").SetAsInteger(DM->AnulDeLucru);
        q.ParamByName("ID_R").SetAsInteger(idR);
        for (q.Open(); !q.Eof(); q.Next()) {
            TLinieValori *linie = LinieCuId(q.Fields(0).AsInteger());
            if (!linie || (doar && linie != doar))
                continue; // a nomenclature row the grid does not show
            linie->Incarcata = true;
            // One NULL flag per field, reset for each row read; rows not read keep the empty flags
            // Goleste left them.
            linie->NuleCitite.assign(d_.Campuri.size(), false);
            for (std::size_t i = 0; i < d_.Campuri.size(); ++i) {
                Field &f = q.Fields(int(i) + 1);
                if (f.IsNull()) {
                    // The flag lets LeagaValori write NULL back while the value stays zero.
                    linie->NuleCitite[i] = true; // nothing stored: zero
                    continue;
                }
                if (d_.Campuri[i].Unitate == TUnitateCamp::Suprafata)
                    linie->SetSuprafata(int(i), f.AsCurrency());
                else if (d_.Campuri[i].Unitate == TUnitateCamp::Zecimal)
                    linie->Valori[i].Zecimal = f.AsCurrency();
                else
                    linie->Valori[i].Intreg = f.AsInteger();
            }
            // The version follows the fields directly, or comes one column later when the table
            // has remarks.
            int coloana = int(d_.Campuri.size()) + 1;
            if (d_.CuMentiuni) {
                Field &m = q.Fields(coloana++);
                // A NULL remark leaves Mentiuni as Goleste left it.
                if (!m.IsNull()) {
                    linie->Mentiuni = m.AsString();
                    if (linie->Mentiuni.isNull())
                        linie->Mentiuni = QStringLiteral(""); // stored empty, not NULL
                }
            }
            // Used as the VERSIUNE condition when this row is updated or deleted.
            linie->Versiune = q.Fields(coloana).AsInt64();
        }
    }
}

// Binds everything except ID_R, which treapta binds once per statement.
void TModelGridCapitol::LeagaValori(Query &q, const TLinieValori &linie) const
{
    q.ParamByName("AN").SetAsInteger(DM->AnulDeLucru);
    q.ParamByName(d_.ColoanaId).SetAsInteger(linie.Id);
    for (std::size_t i = 0; i < d_.Campuri.size(); ++i) {
        Param &p = q.ParamByName(d_.Campuri[i].Coloana);
        // A field read as NULL and still zero is written back as NULL, so saving does not turn
        // stored NULLs into zeros; once a nonzero value is typed, the value is written.
        const bool nulCitit = linie.Incarcata && i < linie.NuleCitite.size() && linie.NuleCitite[i];
        if (nulCitit && linie.ValoareStocata(int(i)) == 0)
            p.Clear(); // left as it was
        else if (d_.Campuri[i].Unitate == TUnitateCamp::Suprafata)
            p.SetAsCurrency(linie.Suprafata(int(i)));
        else if (d_.Campuri[i].Unitate == TUnitateCamp::Zecimal)
            p.SetAsCurrency(linie.Valori[i].Zecimal);
        else
            p.SetAsInt64(linie.Valori[i].Intreg);
    }
    if (d_.CuMentiuni) {
        Param &p = q.ParamByName("MENTIUNI");
        // A null remark is written as an empty string when remarks are mandatory and as NULL
        // otherwise; any text, even an empty one, is written as it is.
        if (linie.Mentiuni.isNull() && d_.MentiuniObligatorii)
            p.SetAsString(QStringLiteral(""));
        else if (linie.Mentiuni.isNull())
            p.Clear();
        else
            p.SetAsString(linie.Mentiuni);
    }
}

// Writes only; the commit belongs to the caller. After a successful pass it leaves marks that
// DupaCommit applies.
void TModelGridCapitol::Save(int idR)
{
    // Old marks are dropped first, so a save that throws leaves none behind.
    DupaRollback();
    Query q(*gTr);
    const std::size_t n = std::size_t(linii_.Count());
    enum class TScriere { Nimic, Actualizare, Inserare, Stergere };
    std::vector<TScriere> scrieri(n, TScriere::Nimic);
    bool scrie = false;
    for (std::size_t i = 0; i < n; ++i) {
        const TLinieValori &linie = *Linie(int(i));
        if (!linie.Modificata())
            continue;
        // Read and holding something gives an update, read and empty gives a delete, not read and
        // holding something gives an insert, and not read and empty writes nothing. For example, a
        // new row with only a remark is inserted.
        if (linie.Incarcata)
            scrieri[i] = linie.TineCeva() ? TScriere::Actualizare : TScriere::Stergere;
        else if (linie.TineCeva())
            scrieri[i] = TScriere::Inserare;
        scrie = scrie || scrieri[i] != TScriere::Nimic;
    }
    // Returning here also skips the sweep of empty rows below.
    if (!scrie)
        return; // nothing changed: nothing written

    // One pass of a prepared statement over the rows of one kind of write.
    auto treapta = [&](TScriere fel, const QString &sql, bool valori) {
        if (std::find(scrieri.begin(), scrieri.end(), fel) == scrieri.end())
            return;
        QueryFolosit folosit(q, sql);
        q.Prepare();
        q.ParamByName("ID_R").SetAsInteger(idR);
        for (std::size_t i = 0; i < n; ++i) {
            if (scrieri[i] != fel)
                continue;
            const TLinieValori &linie = *Linie(int(i));
            if (valori) {
                LeagaValori(q, linie);
            } else {
                q.ParamByName("AN").SetAsInteger(DM->AnulDeLucru);
                q.ParamByName(d_.ColoanaId).SetAsInteger(linie.Id);
            }
            if (fel != TScriere::Inserare)
                q.ParamByName("VERSIUNE").SetAsInt64(linie.Versiune);
            ScrieRandCitit(q);
        }
    };
    // 1. update the changed rows read, 2. insert the changed rows not read,
    // 3. delete the rows read that hold nothing any more
    treapta(TScriere::Actualizare, SqlActualizare(), true);
    treapta(TScriere::Inserare, SqlInserare(), true);
    treapta(TScriere::Stergere, SqlStergereRand(), false);
    // and the household's rows of the year that hold nothing
    {
        // Runs after the three passes, through the same query and transaction.
        QueryFolosit folosit(q, SqlStergereGoale());
        q.ParamByName("AN").SetAsInteger(DM->AnulDeLucru);
        q.ParamByName("ID_R").SetAsInteger(idR);
        q.ExecQuery();
    }

    // Written rows become Scrisa; deleted rows, and unchanged rows that hold nothing and may have
    // been swept, become Stearsa; all others become Pastrata.
    dupaSalvare_.assign(n, TDupaSalvare::Pastrata);
    for (std::size_t i = 0; i < n; ++i) {
        if (scrieri[i] == TScriere::Actualizare || scrieri[i] == TScriere::Inserare)
            dupaSalvare_[i] = TDupaSalvare::Scrisa;
        else if (scrieri[i] == TScriere::Stergere || !Linie(int(i))->TineCeva())
            dupaSalvare_[i] = TDupaSalvare::Stearsa;
    }
    // After the commit, the written rows take this value as their version.
    tranzactieSalvare_ = TranzactiaCurenta(q);
    // Lets DupaCommit tell whether the row list was rebuilt after this save.
    generatieSalvare_ = linii_.Generatie();
}

// Applies the marks only if the row list is the one that was saved; either way the marks are then
// dropped. Example: a field read as NULL and typed as 5 is written as 5 and loses its flag, while
// one left at 0 was written as NULL and keeps it.
void TModelGridCapitol::DupaCommit()
{
    if (linii_.Generatie() == generatieSalvare_ && dupaSalvare_.size() == std::size_t(linii_.Count())) {
        for (std::size_t i = 0; i < dupaSalvare_.size(); ++i) {
            TLinieValori &linie = *Linie(int(i));
            if (dupaSalvare_[i] == TDupaSalvare::Scrisa) {
                // An inserted row had no NULLs read, so it keeps no flags.
                if (!linie.Incarcata)
                    linie.NuleCitite.clear();
                for (std::size_t c = 0; c < linie.NuleCitite.size(); ++c)
                    linie.NuleCitite[c] = linie.NuleCitite[c] && linie.ValoareStocata(int(c)) == 0;
                linie.Incarcata = true;
                linie.Versiune = tranzactieSalvare_;
            } else if (dupaSalvare_[i] == TDupaSalvare::Stearsa) {
                linie.Incarcata = false;
                linie.NuleCitite.clear();
            }
            // Every row is snapshotted, so edits up to the commit count as saved.
            linie.RetineDeschisa();
        }
    }
    DupaRollback();
}

void TModelGridCapitol::DupaRollback()
{
    dupaSalvare_.clear();
}

void TModelGridCapitol::Recalculeaza()
{
    std::vector<TZubLinieGridCuFormula *> linii;
    linii.reserve(std::size_t(linii_.Count()));
    for (int i = 0; i < linii_.Count(); ++i)
        linii.push_back(Linie(i));
    // Recalculation is given every row, because a total may depend on any of them.
    RecalculeazaToateLiniile<TZubLinieGridCuFormula>(linii);
}

// ---- Cells ------------------------------------------------------------------------------

int TModelGridCapitol::NrColoane() const
{
    // Name and code, one column per structure column, then the remarks column last when there is
    // one.
    return 2 + int(structura_.Coloane.size()) + (d_.CuMentiuni ? 1 : 0);
}

bool TModelGridCapitol::EsteColoanaMentiuni(int coloana) const
{
    return d_.CuMentiuni && coloana == NrColoane() - 1;
}

// Offsets past the name and code columns; gives nullptr for those two, for the remarks column and
// for anything out of range.
const TColoanaValoare *TModelGridCapitol::ColoanaValoare(int coloana) const
{
    const int i = coloana - 2;
    if (i < 0 || i >= int(structura_.Coloane.size()))
        return nullptr;
    return &structura_.Coloane[std::size_t(i)];
}

// With no structure loaded (an_ 0), the descriptor's structure lookup runs only for its exception;
// its result is thrown away.
void TModelGridCapitol::VerificaStructura() const
{
    if (an_ == 0)
        d_.Structura(DM->AnulDeLucru); // raises for a year without structure
}

// Always throws; the year shown falls back to the working year while no structure is loaded.
void TModelGridCapitol::ColoanaNecunoscuta(int coloana, bool laScriere) const
{
    throw Exception(QStringLiteral("Nu cunosc structura coloanei %1%2%3")
                        .arg(coloana)
                        .arg(laScriere ? QStringLiteral(" pt. anul: ") : QStringLiteral(" pt anul: "))
                        .arg(an_ ? an_ : DM->AnulDeLucru));
}

// Ares are shown with four decimals, and integers are narrowed to 32 bits.
TZubValoareDate TModelGridCapitol::Valoare(const TLinieValori &linie, int coloana) const
{
    VerificaStructura();
    TZubValoareDate v;
    if (coloana == 0) {
        v.SetAsString(linie.Denumire);
    } else if (coloana == 1) {
        v.SetAsString(linie.CodRand);
    } else if (EsteColoanaMentiuni(coloana)) {
        v.SetAsString(linie.Mentiuni);
    } else if (const TColoanaValoare *c = ColoanaValoare(coloana)) {
        const TValoareCamp &val = linie.Valori.at(std::size_t(c->Camp));
        if (c->Parte == TParteCamp::Ar)
            v.SetAsCurrency4Zecimale(val.Ari);
        else if (c->Parte == TParteCamp::Zecimal)
            v.SetAsCurrency(val.Zecimal);
        else
            v.SetAsInteger(std::int32_t(val.Intreg)); // within a column's capacity (VerificaCapacitate)
    } else {
        ColoanaNecunoscuta(coloana, false);
    }
    return v;
}

// Applies the edit and keeps it.
void TModelGridCapitol::Stocheaza(TLinieValori &linie, int coloana, const TZubValoareDate &valoare)
{
    AplicaEditarea(linie, coloana, valoare, true);
}

// Runs the same checks and then undoes the edit, so the grid can reject a value before storing it.
void TModelGridCapitol::VerificaValoare(TLinieValori &linie, int coloana, const TZubValoareDate &valoare)
{
    AplicaEditarea(linie, coloana, valoare, false);
}

// Order: reject negatives and excess decimals, apply the edit, run the DupaEditare hook,
// recalculate totals, check capacities. Any exception restores every row's values and is rethrown.
void TModelGridCapitol::AplicaEditarea(TLinieValori &linie, int coloana, const TZubValoareDate &valoare,
                                       bool pastreaza)
{
    VerificaStructura();
    const TColoanaValoare *c = ColoanaValoare(coloana);
    if (!c)
        ColoanaNecunoscuta(coloana, true);
    const std::int64_t nou = c->Parte == TParteCamp::Ar        ? valoare.GetAsCurrency4Zecimale()
                             : c->Parte == TParteCamp::Zecimal ? valoare.GetAsCurrency()
                                                               : std::int64_t(valoare.GetAsInteger());
    if (nou < 0)
        throw Exception(QStringLiteral("La randul %1, coloana \"%2\": nu se pot introduce valori negative!")
                            .arg(linie.CodRand, NumeCamp(c->Camp)));
    // The step is 10 to the power (4 - zecimale). With zecimale 2 the step is 100, so a raw value
    // of 12345 is rejected and 12300 is accepted.
    if (c->Parte == TParteCamp::Zecimal) {
        const int zecimale = d_.Campuri.at(std::size_t(c->Camp)).Zecimale;
        Currency pas = 1;
        for (int i = zecimale; i < 4; ++i)
            pas *= 10;
        if (nou % pas != 0)
            throw Exception(
                QStringLiteral("La randul %1, coloana \"%2\": se pot pastra cel mult %3 zecimale!")
                    .arg(linie.CodRand, NumeCamp(c->Camp))
                    .arg(zecimale));
    }

    // Values of all rows are saved, because recalculation changes totals in other rows too; refa
    // restores only Valori.
    std::vector<std::vector<TValoareCamp>> inainte;
    inainte.reserve(std::size_t(linii_.Count()));
    for (int i = 0; i < linii_.Count(); ++i)
        inainte.push_back(Linie(i)->Valori);
    auto refa = [&] {
        for (int i = 0; i < linii_.Count(); ++i)
            Linie(i)->Valori = inainte[std::size_t(i)];
    };
    try {
        TValoareCamp &val = linie.Valori.at(std::size_t(c->Camp));
        if (c->Parte == TParteCamp::Ar) {
            if (nou != val.Ari)
                val.Rest = 0; // new ares: what lay below them is gone
            val.Ari = nou;
        } else if (c->Parte == TParteCamp::Zecimal)
            val.Zecimal = nou;
        else
            val.Intreg = nou;
        // The hook can change the row further before totals are computed.
        if (d_.DupaEditare)
            d_.DupaEditare(linie);
        Recalculeaza();
        // The edited row is checked first, then every other row, totals included.
        VerificaCapacitate(&linie);
    } catch (...) {
        refa();
        throw;
    }
    if (!pastreaza)
        refa();
}

// Uses the first structure column of the field. It gives the group caption unless that is empty or
// a number, and falls back to the database column name when no column shows the field.
QString TModelGridCapitol::NumeCamp(int camp) const
{
    for (const TColoanaValoare &c : structura_.Coloane) {
        if (c.Camp != camp)
            continue;
        // A group caption that is only a number ("1", "2") says nothing to the clerk.
        bool numar = false;
        c.Umbrela.toInt(&numar);
        return c.Umbrela.isEmpty() || numar ? c.Nume : c.Umbrela;
    }
    return d_.Campuri.at(std::size_t(camp)).Coloana;
}

void TModelGridCapitol::VerificaCapacitate(const TLinieValori *intai) const
{
    // The row typed into first, so that its own value is named before a total's.
    for (int r = -1; r < linii_.Count(); ++r) {
        // Index -1 visits intai; it is then skipped in the main pass. A null intai is skipped at
        // once.
        const TLinieValori *l = r < 0 ? intai : Linie(r);
        if (!l || (r >= 0 && l == intai))
            continue;
        const TLinieValori &linie = *l;
        const QString ce = linie.EsteTotal() ? QStringLiteral("Totalul") : QStringLiteral("Valoarea");
        for (std::size_t i = 0; i < d_.Campuri.size(); ++i) {
            if (d_.Campuri[i].Unitate == TUnitateCamp::Zecimal) {
                const Currency z = linie.Valori[i].Zecimal;
                const Currency maxim = MaximCampZecimal(d_.Campuri[i]);
                if (z > maxim || z < -maxim)
                    throw Exception(
                        QStringLiteral("%1 de la randul %2 (%3) ar depasi %4, cea mai mare valoare "
                                       "care se poate pastra!")
                            .arg(ce, linie.CodRand, NumeCamp(int(i)),
                                 FormateazaValoareCompact(d_.Campuri[i].Zecimale, maxim)));
            } else if (d_.Campuri[i].Unitate == TUnitateCamp::Suprafata) {
                const Currency s = linie.Suprafata(int(i));
                if (s > MaximColoanaSuprafata || s < -MaximColoanaSuprafata)
                    throw Exception(
                        QStringLiteral("%1 de la randul %2 (%3) ar depasi %4 ha %5 ari, cea mai mare "
                                       "suprafata care se poate pastra!")
                            .arg(ce, linie.CodRand, NumeCamp(int(i)),
                                 FormateazaDupaMod(0, HaDinSuprafata(MaximColoanaSuprafata)),
                                 FormateazaValoareCompact(4, AriDinSuprafata(MaximColoanaSuprafata))));
            } else {
                const std::int64_t v = linie.Valori[i].Intreg;
                // Integers may range from -MaximColoanaIntreg-1 to MaximColoanaIntreg, while
                // decimals and surfaces use a limit of the same size on both sides.
                if (v > MaximColoanaIntreg || v < -MaximColoanaIntreg - 1)
                    throw Exception(
                        QStringLiteral("%1 de la randul %2 (%3) ar depasi %4, cea mai mare valoare "
                                       "care se poate pastra!")
                            .arg(ce, linie.CodRand, NumeCamp(int(i)),
                                 FormateazaDupaMod(0, MaximColoanaIntreg)));
            }
        }
    }
}

bool TModelGridCapitol::PoateEdita(const TLinieValori &linie, int coloana) const
{
    // Only value columns past the fixed ones, and never on a total row.
    return coloana >= d_.ColoaneFixe && ColoanaValoare(coloana) && !linie.EsteTotal();
}

bool TModelGridCapitol::AriDepasite(const TLinieValori &linie, int coloana) const
{
    const TColoanaValoare *c = ColoanaValoare(coloana);
    // Ares are typed on their own, so they can reach 100 or more; GFormatCell shows such cells in
    // bold red.
    return c && c->Parte == TParteCamp::Ar && linie.Valori.at(std::size_t(c->Camp)).Ari >= OSutaDeAri;
}

// ---- Page ------------------------------------------------------------------------------

QLabel *TitluPagina(QWidget *parinte, const QString &text)
{
    // 16-pixel bold Arial, centred, at a fixed 25-pixel height; the parent owns the label.
    auto *titlu = new QLabel(text, parinte);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    font.setBold(true);
    titlu->setFont(font);
    titlu->setAlignment(Qt::AlignCenter);
    titlu->setFixedHeight(25);
    return titlu;
}

QLabel *AdaugaTitluPagina(QVBoxLayout &asezare, QWidget *parinte, const QString &text)
{
    QLabel *titlu = TitluPagina(parinte, text);
    asezare.addWidget(titlu);
    return titlu;
}

// Title on top, then the grid taking the remaining space. The model works on the grid's own row
// list, and each grid callback is routed into the model.
TPaginaCapitol::TPaginaCapitol(const TDescriptorGrid &descriptor, QWidget *parent) : TPaginaEditor(parent)
{
    auto *asezare = new QVBoxLayout(this);
    asezare->setContentsMargins(0, 0, 0, 0);
    asezare->setSpacing(0);
    Titlu = AdaugaTitluPagina(*asezare, this, QString());
    G = new TZubVirtualGrid(this);
    G->setObjectName(QStringLiteral("G"));
    G->SetHeaderHeight(48);
    asezare->addWidget(G, 1);
    // The model keeps a reference to G's row list; G is a child widget, so the QWidget base
    // destructor deletes it only after model_ is gone.
    model_ = std::make_unique<TModelGridCapitol>(descriptor, G->Linii());

    G->OnGetCellValue = [this](TZubVirtualGridLine *o, int c, TZubValoareDate &v) { GGetCellValue(o, c, v); };
    G->OnSetCellValue = [this](TZubVirtualGridLine *o, int c, TZubValoareDate &v) { GSetCellValue(o, c, v); };
    G->OnPotEdita = [this](TZubVirtualGridLine *o, int c, bool &poate) { GPotEdita(o, c, poate); };
    G->OnVerificaValoare = [this](TZubVirtualGridLine *o, int c, const TZubValoareDate &v) {
        GVerificaValoare(o, c, v);
    };
    G->OnFormatCell = [this](TZubVirtualGridLine *o, int c, TColor &fundal, TZubFont &font) {
        GFormatCell(o, c, fundal, font);
    };
}

// Defined here, where TModelGridCapitol is complete, as unique_ptr needs for its destructor.
TPaginaCapitol::~TPaginaCapitol() = default;

// Needs the model's structure; the columns are built in the model's order (name, code, structure
// columns, remarks), which is the order Valoare and ColoanaValoare index by.
void TPaginaCapitol::ConstruiesteColoane()
{
    const TDescriptorGrid &d = model_->Descriptor();
    const TStructuraGrid &s = model_->Structura();
    Titlu->setText(s.Titlu);
    Titlu->setFixedHeight(s.InaltimeTitlu);

    G->BeginUpdate();
    G->Coloane().Clear();
    auto adauga = [&](const QString &nume, TZubTipDeDateColoana tip, int latime, TZubAliniere aliniere,
                      const QString &umbrela = {}) {
        TZubVirtualGridColumn *c = G->Coloane().Add();
        c->SetNumeColoana(nume);
        c->SetTipDeDate(tip);
        c->SetWidth(latime);
        c->SetUmbrela1(umbrela);
        c->GetStil(1).SetAliniere(aliniere);
        return c;
    };
    TZubVirtualGridColumn *denumire =
        adauga(d.NumeColoanaDenumire, atString, d.LatimeDenumire, taLeftJustify, d.UmbrelaDenumire);
    denumire->GetStil(1).SetCuloareBackgroundNormal(CuloareTotal);
    // a long row name takes more lines, never a cut
    denumire->AllowMultiLineGridPrint = true;
    adauga(d.NumeColoanaCod, atString, d.LatimeCod, taCenter, d.UmbrelaCod)
        ->GetStil(1)
        .SetCuloareBackgroundNormal(CuloareTotal);
    for (const TColoanaValoare &c : s.Coloane) {
        // Ar parts use four decimals, decimal fields use currency, and Ha parts and integers use
        // integer columns.
        const TZubTipDeDateColoana tip = c.Parte == TParteCamp::Ar        ? atCurrency4Zecimale
                                         : c.Parte == TParteCamp::Zecimal ? atCurrency
                                                                          : atInteger;
        adauga(c.Nume, tip, c.Latime, taRightJustify, c.Umbrela)->SetUmbrela2(c.Umbrela2);
    }
    if (d.CuMentiuni) // a remark of several lines, or a long one, takes more lines
        adauga(QStringLiteral("Mentiuni"), atString, d.LatimeMentiuni, taCenter)->AllowMultiLineGridPrint =
            true;
    G->SetNrColoaneFixe(d.ColoaneFixe);
    G->SetHeaderHeight(d.InaltimeHeader);
    G->EndUpdate();
}

// The model comes first, because the columns are built from the structure it loads.
void TPaginaCapitol::InitStructura()
{
    model_->InitStructura();
    ConstruiesteColoane();
    G->PotrivesteInaltimileRandurilor();
}

void TPaginaCapitol::LoadPozitie(int IdR)
{
    model_->Load(IdR);
    G->PotrivesteInaltimileRandurilor();
    G->InvalidateGrid(QStringLiteral("LoadPozitie"));
}

void TPaginaCapitol::SavePozitie(int IdR)
{
    model_->Save(IdR);
}

// Inserting a record writes its rows the same way as saving it.
void TPaginaCapitol::InsertPozitie(int IdR)
{
    SavePozitie(IdR);
}

void TPaginaCapitol::ClearPozitie()
{
    model_->Clear();
    G->PotrivesteInaltimileRandurilor();
    G->InvalidateGrid(QStringLiteral("ClearPozitie"));
}

void TPaginaCapitol::DupaCommit()
{
    model_->DupaCommit();
}

void TPaginaCapitol::DupaRollback()
{
    model_->DupaRollback();
}

void TPaginaCapitol::GGetCellValue(TZubVirtualGridLine *Obj, int Coloana, TZubValoareDate &V)
{
    V = model_->Valoare(*static_cast<TLinieValori *>(Obj), Coloana);
}

void TPaginaCapitol::GSetCellValue(TZubVirtualGridLine *Obj, int Coloana, TZubValoareDate &V)
{
    model_->Stocheaza(*static_cast<TLinieValori *>(Obj), Coloana, V);
    // Totals in other rows may have changed, so the whole grid is repainted.
    G->InvalidateGrid(QStringLiteral("GSetCellValue"));
}

void TPaginaCapitol::GPotEdita(TZubVirtualGridLine *Obj, int Coloana, bool &PotEdita)
{
    auto *linie = static_cast<TLinieValori *>(Obj);
    // The remarks cell is never edited in place; the dialog opens instead, starting with any text
    // already typed.
    if (model_->EsteColoanaMentiuni(Coloana)) {
        PotEdita = false;
        EditeazaMentiuni(*linie, G->TextTastat);
        return;
    }
    PotEdita = model_->PoateEdita(*linie, Coloana);
}

void TPaginaCapitol::GVerificaValoare(TZubVirtualGridLine *Obj, int Coloana, const TZubValoareDate &V)
{
    model_->VerificaValoare(*static_cast<TLinieValori *>(Obj), Coloana, V);
}

void TPaginaCapitol::GFormatCell(TZubVirtualGridLine *Obj, int Coloana, TColor &BkColor, TZubFont &Font)
{
    auto *linie = static_cast<TLinieValori *>(Obj);
    if (linie->EsteTotal())
        BkColor = CuloareTotal;
    if (model_->AriDepasite(*linie, Coloana)) {
        Font.Bold = true;
        Font.Color = clRed;
    }
}

// Typed text replaces the old remark, with the cursor at its end. Example: a row whose remark is
// null, confirmed with an empty box, stays null and is later saved as NULL unless remarks are
// mandatory.
void TPaginaCapitol::EditeazaMentiuni(TLinieValori &linie, const QString &textTastat)
{
    TEditorMentiuni editor(this);
    editor.LungimeMaxima = model_->Descriptor().LungimeMentiuni;
    if (textTastat.isEmpty()) {
        editor.RzMemo1->setPlainText(linie.Mentiuni);
    } else {
        editor.RzMemo1->setPlainText(textTastat);
        editor.RzMemo1->moveCursor(QTextCursor::End);
    }
    if (Intrebari().ArataModal(editor) == QDialog::Accepted) {
        const QString text = editor.RzMemo1->toPlainText();
        // Only an empty text over a null remark changes nothing.
        if (!text.isEmpty() || !linie.Mentiuni.isNull())
            linie.Mentiuni = text;
        G->PotrivesteInaltimileRandurilor();
        G->InvalidateGrid(QStringLiteral("Mentiuni"));
    }
}

// ---- What the pages' grids share ------------------------------------------------------

namespace {

// index counts data rows below the fixed rows. Nothing happens when the row is out of range or
// every column is fixed; otherwise the column is clamped into the non-fixed ones.
void MutaInGrid(TZubVirtualGrid &grid, int col, int index)
{
    const int rand = grid.FixedRows() + index;
    if (rand < grid.FixedRows() || rand >= grid.RowCount() || grid.ColCount() <= grid.FixedCols())
        return;
    grid.MoveCurrent(std::clamp(col, grid.FixedCols(), grid.ColCount() - 1), rand, true, true);
}

} // namespace

void ArataRandulGridului(TZubVirtualGrid &grid, int index)
{
    MutaInGrid(grid, grid.Col(), index);
    grid.setFocus(Qt::OtherFocusReason);
}

void DaTastaturaRanduluiNou(TZubVirtualGrid &grid, int coloana)
{
    // The last row, where a freshly added row ends up.
    MutaInGrid(grid, coloana, grid.Linii().Count() - 1);
    grid.setFocus(Qt::OtherFocusReason);
}

void DaTastaturaPrimeiCelule(TZubVirtualGrid &grid)
{
    // the first row a value is typed into: a total is worked out, not typed
    int index = 0;
    // Skips the leading total rows. A row that is not a formula row counts as typeable; if every
    // row is a total, row 0 is used.
    for (; index < grid.Linii().Count(); ++index) {
        const auto *linie = dynamic_cast<const TZubLinieGridCuFormula *>(grid.Linii().GetItem(index));
        if (!linie || !linie->EsteTotal())
            break;
    }
    MutaInGrid(grid, grid.FixedCols(), index < grid.Linii().Count() ? index : 0);
    grid.setFocus(Qt::TabFocusReason);
}

// Buttons are packed to the left by the stretch. autoDefault is off so none becomes the button
// Enter presses in a dialog.
std::vector<QPushButton *> AdaugaButoane(QVBoxLayout &asezare, QWidget *parinte,
                                         std::initializer_list<QString> texte)
{
    auto *panel = new QWidget(parinte);
    auto *rand = new QHBoxLayout(panel);
    rand->setContentsMargins(4, 4, 4, 4);
    std::vector<QPushButton *> butoane;
    for (const QString &text : texte) {
        auto *b = new QPushButton(text, panel);
        b->setAutoDefault(false);
        rand->addWidget(b);
        butoane.push_back(b);
    }
    rand->addStretch(1);
    asezare.addWidget(panel);
    return butoane;
}

void VerificaSuprafataTastata(const QString &nrCrt, const QString &coloana, std::int64_t ha, Currency ari)
{
    if (ha < 0 || ari < 0)
        throw Exception(QStringLiteral("La randul %1, coloana \"%2\": nu se pot introduce valori negative!")
                            .arg(nrCrt, coloana));
    // Ha is checked on its own first, so a huge hectare count is rejected before it is combined
    // with the ares.
    if (ha > MaximColoanaSuprafata / SuprafataDinHaAri(1, 0) ||
        SuprafataDinHaAri(ha, ari) > MaximColoanaSuprafata)
        throw Exception(QStringLiteral("Valoarea de la randul %1 (%2) ar depasi %3 ha %4 ari, cea mai mare "
                                       "suprafata care se poate pastra!")
                            .arg(nrCrt, coloana, FormateazaDupaMod(0, HaDinSuprafata(MaximColoanaSuprafata)),
                                 FormateazaValoareCompact(4, AriDinSuprafata(MaximColoanaSuprafata))));
}

// If the typed ha and ares are those of the value read, the value read is kept with its remainder
// below the ares; otherwise the remainder is dropped.
Currency SuprafataPastrata(std::int64_t ha, Currency ari, Currency citita)
{
    if (ha == HaDinSuprafata(citita) && ari == AriDinSuprafata(citita))
        return citita;
    return SuprafataDinHaAri(ha, ari);
}

} // namespace glebar
