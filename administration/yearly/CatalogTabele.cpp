#include "administration/yearly/CatalogTabele.h"

#include "platform/core/LaIesire.h"
#include "platform/database/Database.h"
#include "platform/database/DatabaseError.h"
#include "platform/database/IndexStatistics.h"
#include "platform/database/Query.h"
#include "register/CatalogCapitole.h"
#include "register/DM.h"
#include "register/PerioadeRegistru.h"

#include <algorithm>
#include <array>
#include <utility>

namespace glebar {

namespace {

struct TNivelTabel
{
    const char *Nume;
    std::int16_t Nivel;
};

// Every table of the database by its exact name, besides the chapters' data
// tables and nomenclatures, whose levels are the chapter catalogue's
// (NivelDateCapitol, NivelNomenclatorCapitol). Rows that others refer to are
// copied first (low levels) and deleted last.
constexpr std::array<TNivelTabel, 22> Niveluri = {{
    {"CONFIG_DB", NivelNecopiat},
    {"CFG_LEG_RUDENIE", NivelNecopiat},
    {"CONFIGURARE", NivelNecopiat},
    {"CFG_LOCALITATI", NivelNecopiat},
    {"CFG_EMBLEME", NivelNecopiat},
    {"LOCURI", NivelNecopiat},
    {"DOCUMENTE_EMISE", NivelNecopiat},
    {"DOCUMENTE_EMISE_DETALII", NivelNecopiat},
    // the highest document number given per type and year: kept when a
    // year's documents are deleted, never carried into the next year
    {"DOCUMENTE_NUMERE", NivelNecopiat},
    // every document number given per type and year: kept like the highest
    {"DOCUMENTE_NUMERE_DATE", NivelNecopiat},
    {"SEMNATURI", NivelNecopiat},
    // kept by the trigger on COMPONENTA: its rows come and go with the members
    {"CAP_GOSPODARIE", NivelNecopiat},
    {"ASOCIERE_PARCELA", 400},
    {"ASOCIERE_PADURE", 400},
    {"COMPONENTA", 300},
    {"PARCELE", 300},
    {"PADURI", 300},
    {"DATE_DE_IDENTIFICARE", 200},
    {"CFG_CAPITOLE_LINII", 200},
    {"CFG_MATERIAL_CONSTR", 100},
    {"CFG_CASE_LOCUIT", 100},
    {"CFG_CAPITOLE", 100},
}};

QString Ghilimele(const QString &nume)
{
    return QLatin1Char('"') + nume + QLatin1Char('"');
}

bool InainteDupaNume(const TUnTabel &a, const TUnTabel &b)
{
    return a.Nume.compare(b.Nume, Qt::CaseInsensitive) < 0;
}

// Runs the statement on q, raising EInstructiuneEsuata with its text (a
// statement stopped on request raises its own error).
void Executa(Query &q, const QString &sql)
{
    try {
        q.SetSQL(sql);
        q.ExecQuery();
        q.Close();
    } catch (const EDatabaseError &e) {
        if (e.Kind() == DbErrorKind::Cancelled) // stopped on request: no failure
            throw;
        throw EInstructiuneEsuata(e.message(), sql);
    } catch (const Exception &e) {
        throw EInstructiuneEsuata(e.message(), sql);
    }
}

// The catalogue read on tr's active transaction.
TListaTabele Catalog(Transaction &tr)
{
    Query q(tr);
    TListaTabele lista;
    CitesteTabele(q, lista);
    return lista;
}

// The year the workstations without one of their own start in
// (CONFIGURARE.AN) leaves with the deleted year, for the newest year left, in
// the deletion's transaction: first, so that a row held elsewhere stops the
// deletion before any work. Left as it is when it names another year, or when
// no year is left.
void MutaAnulConfigurarii(Transaction &tr, Query &q, int anSters)
{
    const std::vector<int> ani = AniCuDate(tr); // newest first
    const auto ramas = std::find_if(ani.begin(), ani.end(), [anSters](int an) { return an != anSters; });
    if (ramas != ani.end())
        Executa(q, QStringLiteral("update CONFIGURARE set AN = %1 where AN = %2").arg(*ramas).arg(anSters));
}

} // namespace

void TListaTabele::SorteazaPentruCopiere()
{
    std::stable_sort(items_.begin(), items_.end(), [](const auto &a, const auto &b) {
        return a->Nivel != b->Nivel ? a->Nivel < b->Nivel : InainteDupaNume(*a, *b);
    });
}

void TListaTabele::SorteazaPentruStergere()
{
    std::stable_sort(items_.begin(), items_.end(), [](const auto &a, const auto &b) {
        return a->Nivel != b->Nivel ? a->Nivel > b->Nivel : InainteDupaNume(*a, *b);
    });
}

std::int16_t NivelTabel(const QString &nume)
{
    for (const TNivelTabel &n : Niveluri)
        if (nume == QLatin1String(n.Nume))
            return n.Nivel;
    for (const TTabelCapitol &t : CatalogCapitole()) {
        if (nume == QLatin1String(t.TabelDate))
            return NivelDateCapitol;
        if (nume == QLatin1String(t.Nomenclator))
            return NivelNomenclatorCapitol;
    }
    return 0;
}

void AdaugaTabel(TListaTabele &lista, const QString &nume)
{
    auto tabel = std::make_unique<TUnTabel>();
    tabel->Nume = nume.trimmed().toUpper();
    tabel->Nivel = NivelTabel(tabel->Nume);
    if (tabel->Nivel == 0)
        throw Exception(QStringLiteral("Nu stiu ce algoritm sa folosesc pentru transferul tabelei ") +
                        tabel->Nume);
    lista.Add(std::move(tabel));
}

void CitesteTabele(Query &q, TListaTabele &lista)
{
    const TLaIesire inchide([&q] { q.Close(); });
    q.SetSQL(
        QStringLiteral("select RDB$RELATION_NAME as \"nume\" from RDB$RELATIONS where rdb$system_flag <> 1"));
    q.Open();
    for (; !q.Eof(); q.Next())
        AdaugaTabel(lista, q.FieldByName(u"nume").AsString());
}

QStringList ColoaneStocate(Query &q, const QString &tabel)
{
    q.SetSQL(QStringLiteral("select RF.RDB$FIELD_NAME as \"nume\" from RDB$RELATION_FIELDS RF "
                            "join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                            "where (RF.RDB$RELATION_NAME = :nume) and (F.RDB$COMPUTED_BLR is null) "
                            "order by RF.RDB$FIELD_POSITION"));
    q.ParamByName(u"nume").SetAsString(tabel);
    QStringList coloane;
    q.Open();
    for (; !q.Eof(); q.Next())
        coloane << q.FieldByName(u"nume").AsString().trimmed();
    q.Close();
    if (coloane.isEmpty())
        throw Exception(QStringLiteral("Cum adica tabela ") + tabel +
                        QStringLiteral(" nu contine nici un camp? Oare tabela exista?"));
    return coloane;
}

QString SqlCopiereAn(const QString &tabel, const QStringList &coloane, int an)
{
    QStringList inserate, selectate;
    for (const QString &c : coloane) {
        inserate << Ghilimele(c);
        selectate << (c == QLatin1String("AN") ? QStringLiteral("AN+1") : Ghilimele(c));
    }
    return QStringLiteral("INSERT INTO ") + Ghilimele(tabel) + QStringLiteral(" (") +
           inserate.join(QStringLiteral(", ")) + QStringLiteral(") SELECT ") +
           selectate.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + Ghilimele(tabel) +
           QStringLiteral(" WHERE AN=") + QString::number(an);
}

QString SqlStergereAn(const QString &tabel, int an)
{
    return QStringLiteral("DELETE FROM ") + Ghilimele(tabel) + QStringLiteral(" where AN = ") +
           QString::number(an);
}

namespace {

// The year-bound tables of the catalogue, read in a transaction of their own
// on tr: those the year's work reserves before it starts.
QStringList TabeleAnuale(Transaction &tr)
{
    TransactionGuard garda(tr);
    TListaTabele lista = Catalog(tr);
    QStringList tabele;
    for (int i = 0; i < lista.Count(); ++i)
        if (lista.Tabel(i).Nivel != NivelNecopiat)
            tabele << lista.Tabel(i).Nume;
    return tabele;
}

bool Oprita(const EDatabaseError &e)
{
    return e.Kind() == DbErrorKind::Cancelled;
}

// Commits the year's work; a refusal raises EInstructiuneEsuata. The commit
// goes through the waiter as the statements do, so a stop asked meanwhile
// stops it: nothing committed, as for a statement stopped.
void Confirma(TransactionGuard &garda)
{
    try {
        garda.Commit();
    } catch (const EDatabaseError &e) {
        if (Oprita(e))
            throw;
        throw EInstructiuneEsuata(e.message(), QStringLiteral("COMMIT"));
    } catch (const Exception &e) {
        throw EInstructiuneEsuata(e.message(), QStringLiteral("COMMIT"));
    }
}

} // namespace

TRezultatTransfer CopiazaAnul(Database &db, int an, const TUrmarireTabele &urmarire)
{
    if (!StructuraAnuluiCunoscuta(an + 1))
        return TRezultatTransfer::AnFaraFormulare;
    Transaction tr(db);
    // no other workstation writes a year-bound table while the copy runs:
    // what it copies is the register as it stands when it commits
    tr.SetReservations(TabeleAnuale(tr));
    tr.SetIsolation(Transaction::Isolation::Snapshot);
    try {
        TransactionGuard garda(tr);
        TListaTabele lista = Catalog(tr);
        Query q(tr);

        // nothing of the next year may exist yet
        lista.SorteazaPentruStergere();
        for (int i = 0; i < lista.Count(); ++i) {
            const TUnTabel &t = lista.Tabel(i);
            if (t.Nivel == NivelNecopiat)
                continue;
            q.SetSQL(QStringLiteral("select first 1 1 from ") + Ghilimele(t.Nume) +
                     QStringLiteral(" where AN = ") + QString::number(an + 1));
            q.Open();
            const bool gasit = !q.Eof();
            q.Close();
            if (gasit)
                return TRezultatTransfer::AnulUrmatorOcupat;
        }

        lista.SorteazaPentruCopiere();
        int total = 0;
        for (int i = 0; i < lista.Count(); ++i)
            total += lista.Tabel(i).Nivel != NivelNecopiat;
        int facute = 0;
        for (int i = 0; i < lista.Count(); ++i) {
            const TUnTabel &t = lista.Tabel(i);
            if (t.Nivel == NivelNecopiat)
                continue;
            Executa(q, SqlCopiereAn(t.Nume, ColoaneStocate(q, t.Nume), an));
            ++facute;
            if (urmarire && !urmarire(facute, total))
                return TRezultatTransfer::Oprit;
        }
        Confirma(garda);
    } catch (const EDatabaseError &e) {
        if (!Oprita(e))
            throw;
        return TRezultatTransfer::Oprit;
    }
    // a year doubled the rows: the optimiser is told
    tr.SetReservations({});
    RecomputeIndexStatistics(tr);
    return TRezultatTransfer::Copiat;
}

bool StergeAnul(Transaction &tr, int an, const TUrmarireTabele &urmarire, const TUrmarireTabele &curatare)
{
    // no other workstation writes a year-bound table while the year goes:
    // nothing it saves meanwhile is left behind half
    const QStringList rezervate = TabeleAnuale(tr);
    const TLaIesire faraRezervari([&tr] { tr.SetReservations({}); });
    tr.SetReservations(rezervate);
    TListaTabele lista;
    Query q(tr);
    try {
        TransactionGuard garda(tr);
        MutaAnulConfigurarii(tr, q, an);
        lista = Catalog(tr);
        lista.SorteazaPentruStergere();
        for (int i = 0; i < lista.Count(); ++i) {
            const TUnTabel &t = lista.Tabel(i);
            if (t.Nivel != NivelNecopiat)
                Executa(q, SqlStergereAn(t.Nume, an));
            if (urmarire && !urmarire(i + 1, lista.Count()))
                return false;
        }
        Confirma(garda);
    } catch (const EDatabaseError &e) {
        if (!Oprita(e))
            throw;
        return false;
    }
    tr.SetReservations({});

    // the deleted rows are read once more, which lets the server collect
    // them and their index entries now, so the statistics count what is left;
    // the deletion is committed, so a failure or a stop here only leaves that
    // to later
    const int pasi = int(rezervate.size()) + 1;
    int facuti = 0;
    if (curatare && !curatare(facuti, pasi))
        return true;
    try {
        TransactionGuard citire(tr);
        for (int i = 0; i < lista.Count(); ++i) {
            const TUnTabel &t = lista.Tabel(i);
            if (t.Nivel == NivelNecopiat)
                continue;
            q.SetSQL(QStringLiteral("select count(*) from ") + Ghilimele(t.Nume) +
                     QStringLiteral(" where AN = ") + QString::number(an));
            q.Open();
            q.Close();
            if (curatare && !curatare(++facuti, pasi))
                return true;
        }
    } catch (const EDatabaseError &e) {
        q.Close();
        if (Oprita(e))
            return true;
    } catch (const Exception &) {
        q.Close();
    }
    RecomputeIndexStatistics(tr);
    if (curatare)
        curatare(pasi, pasi);
    return true;
}

std::vector<int> AniInTabele(Transaction &tr)
{
    TransactionGuard garda(tr);
    TListaTabele lista = Catalog(tr);
    lista.SorteazaPentruStergere();
    Query q(tr);
    std::vector<int> ani;
    for (int i = 0; i < lista.Count(); ++i) {
        const TUnTabel &t = lista.Tabel(i);
        if (t.Nivel == NivelNecopiat)
            continue;
        q.SetSQL(QStringLiteral("select distinct(AN) from ") + Ghilimele(t.Nume));
        q.Open();
        for (; !q.Eof(); q.Next()) {
            const int an = q.Fields(0).AsInteger();
            if (std::find(ani.begin(), ani.end(), an) == ani.end())
                ani.push_back(an);
        }
        q.Close();
    }
    return ani;
}

} // namespace glebar
