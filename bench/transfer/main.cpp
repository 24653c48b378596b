// bench-transfer [--database PATH] [--households N] [--raw-only]: the yearly
// transfer and the deletion of a year. The administration's copy (catalogue,
// check of the next year, one snapshot transaction) and its deletion (one
// transaction, then the deleted rows read back and the statistics of every
// index recomputed) are timed against the same work on the raw Firebird client
// API: the INSERT ... SELECT and DELETE statements in one transaction of the
// same kind, and for the deletion the count of each table's rows of the year
// and SET STATISTICS of every index after it, in alternating rounds on the
// program's own connection; the medians and their ratios are printed.
//
// That connection runs in the mode the program chooses for an embedded
// register (processes share the file, so that several copies of the program
// can open it; see PrepareEmbeddedEngine), whose cost is in both. So the raw
// work is timed again, after the rounds above, in processes of its own (this
// program with --raw-only on the register: one pass to warm its cache and
// check the rows, then a copy and a deletion timed), a process of each mode
// a round, in alternating order: the program's mode, and the engine's
// default mode (its engine reads the installed engine's configuration: one
// process caches the file and holds it alone). The class of access each
// engine reports is printed; "mode ratio" is the raw work in the program's
// mode over the same in the default mode, "layer to default mode ratio" the
// administration's over the raw work in the default mode.
//
// Without --database a register of 2013 is made in a temporary folder with
// 5,000 households and every chapter filled (parcels, forests and their
// associations included, and the first land table and categories of
// dwelling houses an older register holds), refused unless every year-bound
// table holds rows of 2013; so is one named by "--database PATH" that does
// not exist, kept there to be given again. A register given that exists is
// only read (BenchComun's RegistrulRularii): the run, and each process of its
// own, copies and deletes the year on a copy of it (it must hold 2013 and
// nothing of 2014; 2014, the last year with forms, is not carried over); one
// on a server is refused. The tables of the year and those of them left
// empty are printed.

#include "administration/yearly/CatalogTabele.h"
#include "devsupport/BenchComun.h"
#include "devsupport/GeneratorCapitole.h"
#include "platform/core/Exceptions.h"
#include "platform/database/Database.h"
#include "platform/database/FbClient.h"
#include "platform/database/IndexStatistics.h"
#include "platform/database/Query.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <cstdio>
#include <optional>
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

// Raises unless the year after An holds asteptat rows once ce has run
// (checked untimed: both deletions have read their rows back already).
void VerificaAnulUrmator(Database &db, int asteptat, const char *ce)
{
    const int gasite = RanduriAn(db, An + 1);
    if (gasite != asteptat)
        throw Exception(QStringLiteral("%1 left %2 rows of %3 instead of %4")
                            .arg(QLatin1String(ce))
                            .arg(gasite)
                            .arg(An + 1)
                            .arg(asteptat));
}

// The class of access the engine reports for the connection
// (isc_info_db_class): whether the database file's pages are cached by one
// process for all its connections or shared with other processes.
QString ClasaAcces(Database &db)
{
    const unsigned char cerere[] = {isc_info_db_class, isc_info_end};
    unsigned char raspuns[16] = {};
    FbStatus status;
    db.Attachment()->getInfo(&status, sizeof cerere, cerere, sizeof raspuns, raspuns);
    status.Check();
    if (raspuns[0] != isc_info_db_class)
        return QStringLiteral("unknown");
    const short lungime = short(isc_portable_integer(raspuns + 1, 2));
    switch (isc_portable_integer(raspuns + 3, lungime)) {
    case isc_info_db_class_server_access:
        return QStringLiteral("one process caches the file");
    case isc_info_db_class_classic_access:
        return QStringLiteral("processes share the file");
    default:
        return QStringLiteral("class %1").arg(isc_portable_integer(raspuns + 3, lungime));
    }
}

// The raw copy and deletion's milliseconds.
struct TimpiBrut
{
    double Copiere = 0, Stergere = 0;
    QString Acces; // as ClasaAcces says
};

// One round of the raw reference alone, in this process's engine mode, on a
// register that holds randuri rows of the year and none of the next: one
// pass to warm the cache and check the rows, then a copy and a deletion timed.
TimpiBrut RundaBruta(Database &db, const Instructiuni &sql, int randuri)
{
    RuleazaBrut(db, sql.Copiere, true);
    VerificaAnulUrmator(db, randuri, "the raw copy");
    StergeBrut(db, sql);
    VerificaAnulUrmator(db, 0, "the raw deletion");
    TimpiBrut t;
    t.Copiere = bench::Cronometreaza([&] { RuleazaBrut(db, sql.Copiere, true); });
    t.Stergere = bench::Cronometreaza([&] { StergeBrut(db, sql); });
    VerificaAnulUrmator(db, 0, "the raw deletion");
    t.Acces = ClasaAcces(db);
    return t;
}

// A round of the raw reference in a process of its own: this program run
// again with --raw-only on the register, its engine reading the configuration
// under radacina (the installed engine's root: its default mode), or, when
// radacina is empty, the one this process's engine reads (the mode the
// program chooses). The register must not be open meanwhile. Null, after a
// message on stderr, when it cannot be run.
std::optional<TimpiBrut> BrutInProcesPropriu(const QString &cale, const QString &radacina)
{
    QProcessEnvironment mediu = QProcessEnvironment::systemEnvironment();
    if (!radacina.isEmpty())
        mediu.insert(QStringLiteral("FIREBIRD"), radacina);
    QProcess proces;
    proces.setProcessEnvironment(mediu);
    proces.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    proces.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--database"), cale, QStringLiteral("--raw-only")});
    if (!proces.waitForFinished(-1) || proces.exitStatus() != QProcess::NormalExit ||
        proces.exitCode() != 0) {
        std::fprintf(stderr, "the raw reference in a process of its own failed\n");
        return std::nullopt;
    }
    // its lines as "name: value", read back by name
    const QString iesire = QString::fromUtf8(proces.readAllStandardOutput());
    const auto linie = [&](const QString &nume) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^%1: (.*)$").arg(QRegularExpression::escape(nume)),
                               QRegularExpression::MultilineOption)
                .match(iesire);
        return m.captured(1);
    };
    TimpiBrut t;
    t.Copiere = linie(QStringLiteral("transfer raw")).remove(QStringLiteral(" ms")).toDouble();
    t.Stergere = linie(QStringLiteral("delete raw")).remove(QStringLiteral(" ms")).toDouble();
    t.Acces = linie(QStringLiteral("transfer engine access"));
    if (t.Copiere <= 0 || t.Stergere <= 0) {
        std::fprintf(stderr, "the raw reference in a process of its own gave no times\n");
        return std::nullopt;
    }
    return t;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList argumente = app.arguments().mid(1);
    // a round of the raw reference alone, on a register given: what the run
    // does in a process of its own for each engine mode
    const bool numaiBrut = argumente.removeAll(QStringLiteral("--raw-only")) > 0;
    const char *utilizare = "bench-transfer [--database PATH] [--households N] [--raw-only]";
    bench::OptiuniBaza optiuni;
    optiuni.Gospodarii = GospodariiImplicit;
    if (!bench::CitesteOptiuniBaza(argumente, utilizare, optiuni))
        return 2;
    if (numaiBrut && !QFileInfo::exists(optiuni.Cale)) {
        std::fprintf(stderr, "usage: %s (--raw-only runs on a register that exists)\n", utilizare);
        return 2;
    }
    std::unique_ptr<QTemporaryDir> dosar = bench::DosarDeLucru();
    if (!dosar)
        return 1;
    try {
        // the year made as every benchmark's register: the generator's
        // households with every chapter filled, then the statistics
        bool nou = false;
        const QString cale = bench::RegistrulRularii(
            optiuni, *dosar, QStringLiteral("bench-transfer.fdb"), bench::AccesRegistru::Scrie,
            [&](const QString &facut) {
                Database db;
                bench::RegistruUnuiAn(db, facut, An, optiuni.Gospodarii);
                CompleteazaToateCapitolele(db, An);
                // what an older register holds besides: its first land table,
                // which no page shows and the copy carries, and the town
                // hall's categories of dwelling houses
                db.ExecuteImmediate(QStringLiteral("insert into TEREN_PROP (AN, ID_R, ID_CAT_TEREN, SUPR, "
                                                   "SUPR_LOCAL, SUPR_EXTRA) select AN, ID_R, ID_CAT_TEREN, "
                                                   "SUPR, SUPR_LOCAL, SUPR_EXTRA from TEREN_IN_PROP_FP where "
                                                   "AN = %1")
                                        .arg(An));
                db.ExecuteImmediate(QStringLiteral("insert into CFG_CASE_LOCUIT (AN, ID_CASE_LOCUIT, "
                                                   "DEN_CASE_LOCUIT, CU_EXPLICITARE) select %1, "
                                                   "gen_id(G_ID_CASE_LOCUIT, 1), DEN_MAT_CONSTR, '1' from "
                                                   "CFG_MATERIAL_CONSTR where AN = %1")
                                        .arg(An));
                Transaction statistici(db);
                RecomputeIndexStatistics(statistici);
                nou = true;
            });
        Database db;
        db.SetDatabaseName(cale);
        db.Open();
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
        if (numaiBrut) {
            const TimpiBrut t = RundaBruta(db, sql, randuri);
            std::printf("transfer engine access: %s\n", qPrintable(t.Acces));
            std::printf("transfer raw: %.1f ms\n", t.Copiere);
            std::printf("delete raw: %.1f ms\n", t.Stergere);
            return 0;
        }
        Transaction tr(db);

        const auto prinStrat = [&] {
            if (CopiazaAnul(db, An) != TRezultatTransfer::Copiat)
                throw Exception(QStringLiteral("the transfer did not copy"));
        };
        const auto stergePrinStrat = [&] { StergeAnul(tr, An + 1); };
        const auto brut = [&] { RuleazaBrut(db, sql.Copiere, true); };
        const auto stergeBrut = [&] { StergeBrut(db, sql); };

        // after each deletion the year is checked empty
        const auto dupaStergere = [&] { VerificaAnulUrmator(db, 0, "a deletion"); };
        // one pass of each to warm the cache, and to check that both copy every row
        prinStrat();
        VerificaAnulUrmator(db, randuri, "the transfer");
        stergePrinStrat();
        dupaStergere();
        brut();
        VerificaAnulUrmator(db, randuri, "the raw copy");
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
        const QString acces = ClasaAcces(db);
        db.Close();
        // the same raw work in a process of its own, in the program's mode
        // and in the engine's default mode
        const QString radacinaImplicita = EngineInstallRoot();
        if (radacinaImplicita.isEmpty()) {
            std::fprintf(stderr, "the installed engine's folder was not found\n");
            return 1;
        }
        // a process of each mode a round, which one goes first alternating
        std::vector<double> copierePropriu, copiereImplicit, stergerePropriu, stergereImplicit;
        QString accesImplicit;
        for (int r = 0; r < Runde; ++r) {
            for (const bool implicit : {r % 2 == 1, r % 2 == 0}) {
                const std::optional<TimpiBrut> t =
                    BrutInProcesPropriu(cale, implicit ? radacinaImplicita : QString());
                if (!t)
                    return 1;
                if (!implicit && t->Acces != acces)
                    throw Exception(
                        QStringLiteral("a process of its own ran in another mode: %1").arg(t->Acces));
                if (implicit)
                    accesImplicit = t->Acces;
                (implicit ? copiereImplicit : copierePropriu).push_back(t->Copiere);
                (implicit ? stergereImplicit : stergerePropriu).push_back(t->Stergere);
            }
        }
        const double cp = bench::Mediana(copierePropriu), ci = bench::Mediana(copiereImplicit);
        const double sp = bench::Mediana(stergerePropriu), si = bench::Mediana(stergereImplicit);
        std::printf("transfer engine access: %s\n", qPrintable(acces));
        std::printf("transfer raw own process: %.1f ms\n", cp);
        std::printf("transfer default mode engine access: %s\n", qPrintable(accesImplicit));
        std::printf("transfer raw default mode: %.1f ms\n", ci);
        std::printf("transfer mode ratio: %.3f\n", cp / ci);
        std::printf("transfer layer to default mode ratio: %.3f\n", cs / ci);
        std::printf("delete raw own process: %.1f ms\n", sp);
        std::printf("delete raw default mode: %.1f ms\n", si);
        std::printf("delete mode ratio: %.3f\n", sp / si);
        std::printf("delete layer to default mode ratio: %.3f\n", ss / si);
    } catch (const Exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
