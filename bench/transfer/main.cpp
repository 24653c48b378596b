// bench-transfer [--database PATH] [--households N]: the yearly transfer and
// the deletion of a year. The administration's copy (catalogue, check of the
// next year, one snapshot transaction) and its deletion (one transaction, then
// the deleted rows read back and the statistics of every index recomputed) are
// timed against the same work on the raw Firebird client API: the INSERT ...
// SELECT and DELETE statements in one transaction of the same kind, and for
// the deletion the count of each table's rows of the year and SET STATISTICS
// of every index after it, in alternating rounds; the medians and their
// ratios are printed.
//
// Without --database a register of 2013 is made in a temporary folder with
// 5,000 households and every chapter filled (parcels, forests and their
// associations included, and the first land table and categories of
// dwelling houses an older register holds), refused unless every year-bound table holds rows
// of 2013; a database that exists is used as it stands (it must hold 2013
// and nothing of 2014; 2014, the last year with forms, is not carried over).
// The tables of the year and those of them left empty are printed.

#include "administration/yearly/CatalogTabele.h"
#include "devsupport/BenchComun.h"
#include "devsupport/GeneratorCapitole.h"
#include "devsupport/GeneratorGospodarii.h"
#include "platform/core/Exceptions.h"
#include "platform/database/Database.h"
#include "platform/database/FbClient.h"
#include "platform/database/IndexStatistics.h"
#include "platform/database/Query.h"
#include "register/schema/Schema.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <vector>

using namespace glebar;

namespace {

constexpr int An = 2013;
constexpr int GospodariiImplicit = 5000;
constexpr int Runde = 5;

// The statements of the copy and of the deletion, in the administration's order.
struct Instructiuni
{
    std::vector<QByteArray> Copiere, Stergere;
    std::vector<QByteArray> Recitire; // the deleted year's rows counted, table by table
};

Instructiuni Pregateste(Database &db)
{
    Transaction tr(db);
    TransactionGuard garda(tr);
    Query q(tr);
    TListaTabele lista;
    CitesteTabele(q, lista);
    Instructiuni i;
    lista.SorteazaPentruCopiere();
    for (int k = 0; k < lista.Count(); ++k)
        if (lista.Tabel(k).Nivel != NivelNecopiat)
            i.Copiere.push_back(
                SqlCopiereAn(lista.Tabel(k).Nume, ColoaneStocate(q, lista.Tabel(k).Nume), An).toUtf8());
    lista.SorteazaPentruStergere();
    for (int k = 0; k < lista.Count(); ++k)
        if (lista.Tabel(k).Nivel != NivelNecopiat) {
            i.Stergere.push_back(SqlStergereAn(lista.Tabel(k).Nume, An + 1).toUtf8());
            i.Recitire.push_back(QStringLiteral("select count(*) from \"%1\" where AN = %2")
                                     .arg(lista.Tabel(k).Nume)
                                     .arg(An + 1)
                                     .toUtf8());
        }
    return i;
}

// A transaction started on the client API: a snapshot or read committed.
Firebird::ITransaction *PornesteBrut(Database &db, bool instantaneu)
{
    FbStatus status;
    Firebird::IXpbBuilder *tpb =
        FirebirdUtil()->getXpbBuilder(&status, Firebird::IXpbBuilder::TPB, nullptr, 0);
    status.Check();
    tpb->insertTag(&status, isc_tpb_write);
    if (instantaneu) {
        tpb->insertTag(&status, isc_tpb_concurrency);
    } else {
        tpb->insertTag(&status, isc_tpb_read_committed);
        tpb->insertTag(&status, isc_tpb_rec_version);
    }
    tpb->insertTag(&status, isc_tpb_wait);
    Firebird::ITransaction *tr =
        db.Attachment()->startTransaction(&status, tpb->getBufferLength(&status), tpb->getBuffer(&status));
    tpb->dispose();
    status.Check();
    return tr;
}

void ExecutaBrut(Database &db, Firebird::ITransaction *tr, const QByteArray &sql)
{
    FbStatus status;
    db.Attachment()->execute(&status, tr, 0, sql.constData(), 3, nullptr, nullptr, nullptr, nullptr);
    if (status.Failed()) {
        FbStatus anulare;
        tr->rollback(&anulare);
        status.Check();
    }
}

void CommitBrut(Firebird::ITransaction *tr)
{
    FbStatus status;
    tr->commit(&status);
    status.Check();
}

// Every row of the statement fetched in tr; the first column's text of each
// (trimmed) when it is a text, else an empty one.
std::vector<QByteArray> CitesteBrut(Database &db, Firebird::ITransaction *tr, const QByteArray &sql)
{
    FbStatus status;
    Firebird::IResultSet *cursor = db.Attachment()->openCursor(&status, tr, 0, sql.constData(), 3, nullptr,
                                                               nullptr, nullptr, nullptr, 0);
    status.Check();
    Firebird::IMessageMetadata *meta = cursor->getMetadata(&status);
    status.Check();
    std::vector<unsigned char> rand(meta->getMessageLength(&status));
    const bool text = (meta->getType(&status, 0) & ~1u) == SQL_TEXT;
    const unsigned unde = meta->getOffset(&status, 0), lungime = meta->getLength(&status, 0);
    status.Check();
    std::vector<QByteArray> randuri;
    while (cursor->fetchNext(&status, rand.data()) == Firebird::IStatus::RESULT_OK)
        randuri.push_back(
            text ? QByteArray(reinterpret_cast<const char *>(rand.data() + unde), int(lungime)).trimmed()
                 : QByteArray());
    status.Check();
    cursor->close(&status);
    meta->release();
    status.Check();
    return randuri;
}

// The statements in one transaction started and committed on the client API.
void RuleazaBrut(Database &db, const std::vector<QByteArray> &sql, bool instantaneu)
{
    Firebird::ITransaction *tr = PornesteBrut(db, instantaneu);
    for (const QByteArray &s : sql)
        ExecutaBrut(db, tr, s);
    CommitBrut(tr);
}

// The deletion with what follows it: the deleted rows read back, which lets
// the server collect them, then the statistics of every index of the
// database's own recomputed, each in a transaction of its own.
void StergeBrut(Database &db, const Instructiuni &sql)
{
    RuleazaBrut(db, sql.Stergere, false);
    Firebird::ITransaction *citire = PornesteBrut(db, false);
    for (const QByteArray &s : sql.Recitire)
        CitesteBrut(db, citire, s);
    CommitBrut(citire);
    Firebird::ITransaction *statistici = PornesteBrut(db, false);
    for (const QByteArray &index : CitesteBrut(db, statistici,
                                               "select RDB$INDEX_NAME from RDB$INDICES where "
                                               "coalesce(RDB$SYSTEM_FLAG, 0) = 0"))
        ExecutaBrut(db, statistici, "SET STATISTICS INDEX \"" + QByteArray(index).replace('"', "\"\"") + '"');
    CommitBrut(statistici);
}

// The rows of the year in each year-bound table, by name.
std::vector<std::pair<QString, int>> RanduriPeTabel(Database &db, int an)
{
    Transaction tr(db);
    TransactionGuard garda(tr);
    Query q(tr);
    TListaTabele lista;
    CitesteTabele(q, lista);
    std::vector<std::pair<QString, int>> randuri;
    for (int k = 0; k < lista.Count(); ++k)
        if (lista.Tabel(k).Nivel != NivelNecopiat) {
            q.SetSQL(
                QStringLiteral("select count(*) from \"%1\" where AN = %2").arg(lista.Tabel(k).Nume).arg(an));
            q.Open();
            randuri.emplace_back(lista.Tabel(k).Nume, q.Fields(0).AsInteger());
            q.Close();
        }
    return randuri;
}

int RanduriAn(Database &db, int an)
{
    int total = 0;
    for (const auto &[tabel, randuri] : RanduriPeTabel(db, an))
        total += randuri;
    return total;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    bench::OptiuniBaza optiuni;
    optiuni.Gospodarii = GospodariiImplicit;
    if (!bench::CitesteOptiuniBaza(app.arguments().mid(1),
                                   "bench-transfer [--database PATH] [--households N]", optiuni))
        return 2;
    std::unique_ptr<QTemporaryDir> dosar = bench::DosarDeLucru();
    if (!dosar)
        return 1;
    try {
        const QString cale =
            optiuni.Cale.isEmpty() ? dosar->filePath(QStringLiteral("bench-transfer.fdb")) : optiuni.Cale;
        const bool nou = !QFileInfo::exists(cale);
        if (nou)
            CreateRegisterDatabase(cale, An);
        Database db;
        db.SetDatabaseName(cale);
        db.Open();
        if (nou) {
            // the year made as every benchmark's register: the generator's
            // households with every chapter filled, then the statistics
            OptiuniGenerare generare;
            generare.Gospodarii = optiuni.Gospodarii;
            generare.AnDeLa = generare.AnPanaLa = An;
            GenereazaGospodarii(db, generare);
            CompleteazaToateCapitolele(db, An);
            // what an older register holds besides: its first land table,
            // which no page shows and the copy carries, and the town hall's
            // categories of dwelling houses
            db.ExecuteImmediate(
                QStringLiteral(
                    "insert into TEREN_PROP (AN, ID_R, ID_CAT_TEREN, SUPR, SUPR_LOCAL, SUPR_EXTRA) select "
                    "AN, "
                    "ID_R, ID_CAT_TEREN, SUPR, SUPR_LOCAL, SUPR_EXTRA from TEREN_IN_PROP_FP where AN = %1")
                    .arg(An));
            db.ExecuteImmediate(
                QStringLiteral(
                    "insert into CFG_CASE_LOCUIT (AN, ID_CASE_LOCUIT, DEN_CASE_LOCUIT, CU_EXPLICITARE) "
                    "select %1, "
                    "gen_id(G_ID_CASE_LOCUIT, 1), DEN_MAT_CONSTR, '1' from CFG_MATERIAL_CONSTR where AN = %1")
                    .arg(An));
            Transaction statistici(db);
            RecomputeIndexStatistics(statistici);
        }
        QStringList goale;
        const std::vector<std::pair<QString, int>> peTabel = RanduriPeTabel(db, An);
        for (const auto &[tabel, randuri] : peTabel)
            if (randuri == 0)
                goale << tabel;
        std::printf("transfer tables: %d tables\n", int(peTabel.size()));
        std::printf("transfer empty tables: %d tables\n", int(goale.size()));
        // a register made here times the work on every table
        if (nou && !goale.isEmpty()) {
            std::fprintf(stderr, "the generated register holds no rows of %d in %s\n", An,
                         qPrintable(goale.join(QStringLiteral(", "))));
            return 1;
        }
        const int randuri = RanduriAn(db, An);
        if (randuri == 0 || RanduriAn(db, An + 1) != 0) {
            std::fprintf(stderr, "the database must hold %d and nothing of %d\n", An, An + 1);
            return 1;
        }
        const Instructiuni sql = Pregateste(db);
        Transaction tr(db);

        const auto prinStrat = [&] {
            if (CopiazaAnul(db, An) != TRezultatTransfer::Copiat)
                throw Exception(QStringLiteral("the transfer did not copy"));
        };
        const auto stergePrinStrat = [&] { StergeAnul(tr, An + 1); };
        const auto brut = [&] { RuleazaBrut(db, sql.Copiere, true); };
        const auto stergeBrut = [&] { StergeBrut(db, sql); };

        // After each deletion the year is checked empty, untimed (both
        // deletions have read their rows back already).
        const auto dupaStergere = [&] {
            if (RanduriAn(db, An + 1) != 0)
                throw Exception(QStringLiteral("the deletion left rows"));
        };
        // one pass of each to warm the cache, and to check that both copy every row
        prinStrat();
        if (RanduriAn(db, An + 1) != randuri)
            throw Exception(
                QStringLiteral("the transfer copied %1 rows of %2").arg(RanduriAn(db, An + 1)).arg(randuri));
        stergePrinStrat();
        dupaStergere();
        brut();
        if (RanduriAn(db, An + 1) != randuri)
            throw Exception(QStringLiteral("the raw statements copied another number of rows"));
        stergeBrut();
        dupaStergere();

        std::vector<double> copiereStrat, copiereBrut, stergereStrat, stergereBrut;
        const auto runda = [&](bool stratulIntai) {
            for (int k = 0; k < 2; ++k) {
                if ((k == 0) == stratulIntai) {
                    copiereStrat.push_back(bench::Cronometreaza(prinStrat));
                    stergereStrat.push_back(bench::Cronometreaza(stergePrinStrat));
                } else {
                    copiereBrut.push_back(bench::Cronometreaza(brut));
                    stergereBrut.push_back(bench::Cronometreaza(stergeBrut));
                }
                dupaStergere();
            }
        };
        for (int r = 0; r < Runde; ++r)
            runda(r % 2 == 0);
        const double cs = bench::Mediana(copiereStrat), cb = bench::Mediana(copiereBrut);
        const double ss = bench::Mediana(stergereStrat), sb = bench::Mediana(stergereBrut);
        std::printf("transfer rows: %d rows\n", randuri);
        std::printf("transfer layer: %.1f ms\n", cs);
        std::printf("transfer raw: %.1f ms\n", cb);
        std::printf("transfer ratio: %.3f\n", cs / cb);
        std::printf("delete layer: %.1f ms\n", ss);
        std::printf("delete raw: %.1f ms\n", sb);
        std::printf("delete ratio: %.3f\n", ss / sb);
        db.Close();
    } catch (const Exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
