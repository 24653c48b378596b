// bench-editor: the household editor as a clerk uses it, on a database of
// 20,000 households of one year made by the generator. For households spread
// over the whole id range it times the opening (the main window's open
// command: the pages rebuilt for the year when needed, then every page loaded
// for the household and the window repainted) and the save (OK: every page
// validated, the rows changed written in one transaction, then committed).
// Each save follows a clerk's edit (the remarks of a few rows of every chapter
// page), and the same rows are then written once more through the raw client
// API: the same update statements, prepared once for the run, in one
// transaction; "save ratio" is the median editor save over that median.
// Prints the medians; fails when a save refuses, reports an error or changes
// the number of rows of a household. "--server" runs it all against a private
// Firebird server on the loopback interface, "--households N" sets the size.

#include "devsupport/BenchComun.h"
#include "devsupport/FirebirdFixtures.h"
#include "devsupport/GeneratorGospodarii.h"
#include "platform/core/Exceptions.h"
#include "platform/database/Database.h"
#include "platform/database/FbClient.h"
#include "platform/database/Query.h"
#include "platform/ui/ApplicationHandler.h"
#include "register/DM.h"
#include "register/Intrebari.h"
#include "register/editor/EditorPozitie.h"
#include "register/editor/PaginaCapitol.h"
#include "register/editor/PgeDateDeIdentificare.h"

#include <QApplication>
#include <QStringList>

#include <QDir>

#include <firebird/Interface.h>
#include <ibase.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

using namespace glebar;

namespace {

constexpr int An = 2014;
constexpr int Esantion = 80;
constexpr int RanduriPePagina = 3;

// Every row of a household of the year in the tables the editor writes, read
// in a transaction of its own.
int RanduriGospodarie(Database &db, int idR)
{
    Transaction tr(db);
    TransactionGuard garda(tr);
    Query q(tr);
    int total = 0;
    for (const char *tabel : {"DATE_DE_IDENTIFICARE", "COMPONENTA", "UTILIZARE_SUPR_AGR", "SUPR_IRIGAT",
                              "ANIMALE_DOMESTICE", "EVOLUTIA", "UTILAJE"}) {
        q.SetSQL(QStringLiteral("select count(*) from %1 where AN = %2 and ID_R = %3")
                     .arg(QString::fromLatin1(tabel))
                     .arg(An)
                     .arg(idR));
        q.Open();
        total += q.Fields(0).AsInteger();
        q.Close();
    }
    return total;
}

// The chapter rows the editor holds from the database for its household.
int RanduriIncarcate(TEditorPozitie &editor)
{
    int total = 0;
    for (int slot = 1; slot < NumarSloturiEditor; ++slot)
        if (auto *pagina = dynamic_cast<TPaginaCapitol *>(editor.Slot(slot).Pagina))
            for (int i = 0; i < pagina->Model().Count(); ++i)
                total += pagina->Model().Linie(i)->Incarcata ? 1 : 0;
    return total;
}

// The editor's update of a chapter row, with "?" for the values, the remarks,
// the year, the household, the row's id and its record version, prepared once
// per table for the run.
class ActualizariBrute
{
public:
    explicit ActualizariBrute(Database &db) : db_(db) {}
    ~ActualizariBrute()
    {
        FbStatus status;
        for (auto &[tabel, statement] : pregatite_)
            statement->free(&status);
    }

    // Writes the rows again with the remarks text, each as it now stands:
    // the rows are read first (not timed), then updated in one transaction
    // and committed. Returns the milliseconds of the writing.
    double Scrie(int idR, const std::vector<bench::RandSchimbat> &randuri, const QByteArray &text)
    {
        struct Mesaj
        {
            Firebird::IStatement *Statement;
            Firebird::IMessageMetadata *Format;
            std::vector<unsigned char> Valori;
        };
        std::vector<Mesaj> mesaje;
        {
            Transaction citire(db_);
            TransactionGuard garda(citire);
            for (const bench::RandSchimbat &r : randuri)
                mesaje.push_back({Pregatit(citire, r), nullptr, {}}),
                    Citeste(citire, idR, r, text, mesaje.back().Format, mesaje.back().Valori);
        }
        FbStatus status;
        Transaction tr(db_);
        const double ms = bench::Cronometreaza([&] {
            TransactionGuard garda(tr);
            for (Mesaj &m : mesaje) {
                m.Statement->execute(&status, tr.Handle(), m.Format, m.Valori.data(), nullptr, nullptr);
                status.Check();
                if (m.Statement->getAffectedRecords(&status) != 1)
                    throw Exception(QStringLiteral("household %1: a raw update wrote no row").arg(idR));
            }
            garda.Commit();
        });
        for (Mesaj &m : mesaje)
            m.Format->release();
        return ms;
    }

private:
    static QString Coloane(const bench::RandSchimbat &r)
    {
        return QStringList(r.Campuri).join(QStringLiteral(", ")) + QStringLiteral(", MENTIUNI");
    }

    Firebird::IStatement *Pregatit(Transaction &tr, const bench::RandSchimbat &r)
    {
        Firebird::IStatement *&statement = pregatite_[r.Tabel];
        if (statement)
            return statement;
        QStringList campuri;
        for (const QString &c : r.Campuri)
            campuri.append(c + QStringLiteral(" = ?"));
        campuri.append(QStringLiteral("MENTIUNI = ?"));
        const QByteArray sql =
            QStringLiteral("update %1 set %2 where (AN = ?) and (ID_R = ?) and (%3 = ?) and "
                           "(RDB$RECORD_VERSION = ?)")
                .arg(r.Tabel, campuri.join(QStringLiteral(", ")), r.ColoanaId)
                .toUtf8();
        FbStatus status;
        statement = db_.Attachment()->prepare(&status, tr.Handle(), 0, sql.constData(), 3, 0);
        status.Check();
        return statement;
    }

    // The row's values, year, household, id and record version in the order
    // of the update's parameters, as a message of the select's format, with
    // the remarks replaced by text.
    void Citeste(Transaction &tr, int idR, const bench::RandSchimbat &r, const QByteArray &text,
                 Firebird::IMessageMetadata *&format, std::vector<unsigned char> &valori)
    {
        const QByteArray sql =
            QStringLiteral("select %1, AN, ID_R, %2, RDB$RECORD_VERSION from %3 where AN = %4 and ID_R = %5 "
                           "and %2 = %6")
                .arg(Coloane(r), r.ColoanaId, r.Tabel)
                .arg(An)
                .arg(idR)
                .arg(r.Id)
                .toUtf8();
        FbStatus status;
        Firebird::IStatement *select = db_.Attachment()->prepare(
            &status, tr.Handle(), 0, sql.constData(), 3, Firebird::IStatement::PREPARE_PREFETCH_METADATA);
        status.Check();
        format = select->getOutputMetadata(&status);
        status.Check();
        valori.assign(format->getMessageLength(&status), 0);
        Firebird::IResultSet *cursor = select->openCursor(&status, tr.Handle(), nullptr, nullptr, format, 0);
        status.Check();
        if (cursor->fetchNext(&status, valori.data()) != Firebird::IStatus::RESULT_OK)
            throw Exception(
                QStringLiteral("household %1: row %2 of %3 is gone").arg(idR).arg(r.Id).arg(r.Tabel));
        cursor->close(&status);
        select->free(&status);
        const unsigned mentiuni = unsigned(r.Campuri.size());
        if ((format->getType(&status, mentiuni) & ~1u) != SQL_VARYING ||
            format->getLength(&status, mentiuni) < unsigned(text.size()))
            throw Exception(QStringLiteral("%1: unexpected remarks column").arg(r.Tabel));
        const std::uint16_t lungime = std::uint16_t(text.size());
        unsigned char *loc = valori.data() + format->getOffset(&status, mentiuni);
        std::memcpy(loc, &lungime, sizeof lungime);
        std::memcpy(loc + 2, text.constData(), lungime);
        std::memset(valori.data() + format->getNullOffset(&status, mentiuni), 0, sizeof(short));
        status.Check();
    }

    Database &db_;
    std::map<QString, Firebird::IStatement *> pregatite_;
};

} // namespace

int main(int argc, char **argv)
{
    bench::FaraEcranImplicit();
    QApplication app(argc, argv);
    bool server = false;
    int gospodarii = 20000;
    const QStringList argumente = QApplication::arguments().mid(1);
    for (int i = 0; i < argumente.size(); ++i) {
        bool ok = true;
        if (argumente[i] == QStringLiteral("--server"))
            server = true;
        else if (argumente[i] == QStringLiteral("--households") && i + 1 < argumente.size())
            gospodarii = argumente[++i].toInt(&ok);
        else
            ok = false;
        if (!ok || gospodarii < Esantion) {
            std::fprintf(stderr, "usage: bench-editor [--server] [--households N (at least %d)]\n", Esantion);
            return 1;
        }
    }
    // The editor remembers its last tab and the last volume and position.
    const auto temporar = bench::DosarDeLucru();
    if (!temporar)
        return 1;
    // A message or question would wait for a clerk: answered here and counted.
    TIntrebariScriptate intrebari;
    TIntrebariInlocuite inlocuite(intrebari);
    QStringList erori;
    SetReceptorErori([&erori](const QString &m) { erori << m; });

    QString cale = temporar->filePath(QStringLiteral("bench-editor.fdb"));
    test::PrivateFirebirdServer serverPrivat;
    if (server) {
        QString motiv;
        if (!serverPrivat.Start(&motiv)) {
            std::fprintf(stderr, "private server: %s\n", qPrintable(motiv));
            return 1;
        }
        cale = serverPrivat.ConnectionString(
            QDir(serverPrivat.DataFolder()).filePath(QStringLiteral("bench-editor.fdb")));
    }
    try {
        TDM dm;
        const RezultatGenerare generate = bench::RegistruGenerat(dm, cale, An, gospodarii);

        LoadLocalities(*ListaLocalitati);

        TEditorPozitie editor;
        editor.show();
        QApplication::processEvents();

        const auto deschide = [&](int idR) {
            editor.ReconfigureazaPagini();
            editor.IncarcaPozitie(idR);
            QApplication::processEvents();
        };
        ActualizariBrute brute(dm.Db);
        std::vector<double> salvareBruta;
        int salvari = 0;
        std::size_t schimbateTotal = 0;
        // a clerk's edit, then the editor's save of it; the same rows are then
        // written again through the raw client API
        const auto salveaza = [&](int idR) {
            const int inainte = RanduriGospodarie(dm.Db, idR);
            const QString text = QStringLiteral("bench %1").arg(++salvari);
            const std::vector<bench::RandSchimbat> schimbate =
                bench::SchimbaMentiuni(editor, text, RanduriPePagina);
            if (schimbate.empty())
                return -1.0; // no chapter row with remarks: not a save to compare
            schimbateTotal += schimbate.size();
            bool salvat = false;
            const double ms = bench::Cronometreaza([&] { salvat = editor.SalveazaPozitia(); });
            if (!salvat || !erori.isEmpty() || !intrebari.Mesaje.isEmpty() ||
                !intrebari.IntrebariPuse.isEmpty() || RanduriGospodarie(dm.Db, idR) != inainte) {
                throw Exception(QStringLiteral("household %1: the save failed or changed its rows: %2")
                                    .arg(idR)
                                    .arg((erori + intrebari.Mesaje + intrebari.IntrebariPuse).join(u"; ")));
            }
            salvareBruta.push_back(brute.Scrie(idR, schimbate, (text + QStringLiteral(" raw")).toUtf8()));
            return ms;
        };

        // the pages are made at the first opening of the session: not timed
        deschide(generate.PrimulIdR);
        salveaza(generate.PrimulIdR);

        salvareBruta.clear();
        schimbateTotal = 0;
        std::vector<double> deschidere, salvare;
        int randuriIncarcate = 0;
        const int interval = generate.UltimulIdR - generate.PrimulIdR;
        for (int i = 0; i < Esantion; ++i) {
            const int idR = generate.PrimulIdR + int(qint64(interval) * (2 * i + 1) / (2 * Esantion));
            deschidere.push_back(bench::Cronometreaza([&] { deschide(idR); }));
            if (editor.IdR != idR || editor.DateIdentificare()->Model().Volum.isEmpty())
                throw Exception(QStringLiteral("household %1 was not opened").arg(idR));
            randuriIncarcate += RanduriIncarcate(editor);
            if (const double ms = salveaza(idR); ms >= 0)
                salvare.push_back(ms);
        }
        if (salvare.empty())
            throw Exception(QStringLiteral("no household opened had a chapter row to change"));
        editor.hide();
        if (randuriIncarcate == 0)
            throw Exception(QStringLiteral("no chapter row was loaded for the households opened"));

        std::printf("households: %d\n", gospodarii);
        std::printf("server: %s\n", server ? "private, loopback" : "embedded");
        std::printf("chapter rows per household: %.1f\n", double(randuriIncarcate) / Esantion);
        std::printf("open household: %.2f ms\n", bench::Mediana(deschidere));
        std::printf("households saved: %d\n", int(salvare.size()));
        std::printf("rows changed per save: %.1f\n", double(schimbateTotal) / double(salvare.size()));
        std::printf("save household: %.2f ms\n", bench::Mediana(salvare));
        std::printf("raw save: %.2f ms\n", bench::Mediana(salvareBruta));
        std::printf("save ratio: %.2f\n", bench::Mediana(salvare) / bench::Mediana(salvareBruta));
    } catch (const Exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
