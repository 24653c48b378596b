// bench-workstations: ten workstations at once on a private Firebird server
// on the loopback interface, each a process of this program with a connection
// and a household editor of its own (the editor's windows live on one thread
// of one process, and a workstation is a process of its own in the town hall
// too). Each opens households of its own share in turn, changes the remarks
// of a few rows of every chapter page and saves, for --seconds (60 unless
// given); workstations 1 and 2 also take turns on one household they share.
// A save the editor refuses because the other workstation changed the
// household first is counted as refused; a save that fails otherwise, or
// takes more than a second past the lock timeout, as failed. At the end every row saved
// is read back: a row that does not hold the remarks of its last accepted
// save is a lost save.

#include "devsupport/BenchComun.h"
#include "devsupport/FirebirdFixtures.h"
#include "devsupport/GeneratorGospodarii.h"
#include "platform/core/Exceptions.h"
#include "platform/database/Database.h"
#include "platform/database/Query.h"
#include "platform/ui/ApplicationHandler.h"
#include "register/DM.h"
#include "register/Intrebari.h"
#include "register/editor/EditorPozitie.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

using namespace glebar;

namespace {

constexpr int An = 2014;
constexpr int Posturi = 10;
constexpr int RanduriPePagina = 3;
constexpr int SalvariMaxime = 1000000; // per workstation, whatever the time

// The system-wide monotonic clock, comparable between the workstations.
qint64 Acum()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct OptiuniPost
{
    QString Conexiune;
    int Post = 0, Primul = 0, Ultimul = 0, Comun = 0, Secunde = 60;
};

// One workstation: prints a line per save ("save ok|refused|failed MS") and,
// for an accepted one, a line per row it wrote ("row STAMP ID_R TABLE IDCOL
// ID TEXT", the stamp taken once the household was read).
int Post(const OptiuniPost &o)
{
    const auto temporar = bench::DosarDeLucru();
    if (!temporar)
        return 1;
    TIntrebariScriptate intrebari; // keeps the clerk's entries when refused
    TIntrebariInlocuite inlocuite(intrebari);
    QStringList erori;
    SetReceptorErori([&erori](const QString &m) { erori << m; });
    try {
        TDM dm;
        dm.Db.SetDatabaseName(o.Conexiune);
        dm.Db.Open();
        dm.ActiveazaModul();
        dm.AnulDeLucru = An;
        LoadLocalities(*ListaLocalitati);
        const double limita = gTr->LockTimeout() * 1000.0 + 1000; // the lock timeout, and a second to give up

        std::vector<int> proprii;
        for (int idR = o.Primul; idR <= o.Ultimul; ++idR)
            if (idR != o.Comun && (idR - o.Primul) % Posturi == o.Post)
                proprii.push_back(idR);
        if (proprii.empty())
            throw Exception(QStringLiteral("workstation %1 has no household").arg(o.Post));

        TEditorPozitie editor;
        editor.show();
        QElapsedTimer ceas;
        ceas.start();
        std::size_t urmatoarea = 0;
        for (int n = 0; n < SalvariMaxime && ceas.elapsed() < o.Secunde * 1000LL; ++n) {
            const bool comuna = o.Post < 2 && n % 2 == 0;
            const int idR = comuna ? o.Comun : proprii[urmatoarea++ % proprii.size()];
            editor.ReconfigureazaPagini();
            editor.IncarcaPozitie(idR);
            QApplication::processEvents();
            const qint64 citita = Acum();
            const QString text = QStringLiteral("w%1-n%2").arg(o.Post).arg(n);
            const std::vector<bench::RandSchimbat> schimbate =
                bench::SchimbaMentiuni(editor, text, RanduriPePagina);
            if (schimbate.empty())
                continue; // no chapter row with remarks
            erori.clear();
            intrebari.Mesaje.clear();
            intrebari.IntrebariPuse.clear();
            bool salvat = false;
            const double ms = bench::Cronometreaza([&] { salvat = editor.SalveazaPozitia(); });
            const QStringList tot = erori + intrebari.Mesaje + intrebari.IntrebariPuse;
            if (salvat && tot.isEmpty() && ms <= limita) {
                std::printf("save ok %.3f\n", ms);
                for (const bench::RandSchimbat &r : schimbate)
                    std::printf("row %lld %d %s %s %d %s\n", citita, idR, qPrintable(r.Tabel),
                                qPrintable(r.ColoanaId), r.Id, qPrintable(text));
            } else if (!salvat && tot == QStringList{IntrebareModificatDeAltPost} && ms <= limita) {
                std::printf("save refused %.3f\n", ms);
            } else {
                std::printf("save failed %.3f %s\n", ms, qPrintable(tot.join(u"; ").simplified()));
            }
        }
    } catch (const Exception &e) {
        std::fprintf(stderr, "workstation %d: %s\n", o.Post, e.what());
        return 1;
    }
    std::fflush(stdout);
    return 0;
}

double Percentila95(std::vector<double> valori)
{
    if (valori.empty())
        return 0;
    std::sort(valori.begin(), valori.end());
    return valori[std::size_t(std::ceil(0.95 * double(valori.size()))) - 1];
}

} // namespace

int main(int argc, char **argv)
{
    bench::FaraEcranImplicit();
    QApplication app(argc, argv);
    OptiuniPost o;
    bool post = false;
    int gospodarii = 2000;
    const QStringList argumente = QApplication::arguments().mid(1);
    for (int i = 0; i < argumente.size(); ++i) {
        const QString &a = argumente[i];
        bool ok = i + 1 < argumente.size();
        const QString valoare = ok ? argumente[++i] : QString();
        if (a == QStringLiteral("--seconds"))
            o.Secunde = valoare.toInt(&ok);
        else if (a == QStringLiteral("--households"))
            gospodarii = valoare.toInt(&ok);
        else if (a == QStringLiteral("--worker"))
            post = true, o.Post = valoare.toInt(&ok);
        else if (a == QStringLiteral("--connection"))
            o.Conexiune = valoare;
        else if (a == QStringLiteral("--ids")) {
            const QStringList id = valoare.split(QLatin1Char(','));
            ok = id.size() == 3;
            for (int k = 0; ok && k < 3; ++k)
                (k == 0 ? o.Primul : k == 1 ? o.Ultimul : o.Comun) = id[k].toInt(&ok);
        } else
            ok = false;
        if (!ok || o.Secunde < 1 || gospodarii < 2 * Posturi) {
            std::fprintf(stderr, "usage: bench-workstations [--seconds S] [--households N (at least %d)]\n",
                         2 * Posturi);
            return 1;
        }
    }
    if (post)
        return Post(o);

    const auto temporar = bench::DosarDeLucru();
    if (!temporar)
        return 1;
    TIntrebariScriptate intrebari;
    TIntrebariInlocuite inlocuite(intrebari);
    test::PrivateFirebirdServer server;
    QString motiv;
    if (!server.Start(&motiv)) {
        std::fprintf(stderr, "private server: %s\n", qPrintable(motiv));
        return 1;
    }
    o.Conexiune =
        server.ConnectionString(QDir(server.DataFolder()).filePath(QStringLiteral("bench-posturi.fdb")));
    try {
        TDM dm;
        const RezultatGenerare generate = bench::RegistruGenerat(dm, o.Conexiune, An, gospodarii);
        o.Primul = generate.PrimulIdR;
        o.Ultimul = generate.UltimulIdR;

        // the shared household: the first with a chapter row to change
        LoadLocalities(*ListaLocalitati);
        {
            TEditorPozitie editor;
            for (int idR = o.Primul; idR <= o.Ultimul && o.Comun == 0; ++idR) {
                editor.ReconfigureazaPagini();
                editor.IncarcaPozitie(idR);
                if (!bench::SchimbaMentiuni(editor, QStringLiteral("x"), 1).empty())
                    o.Comun = idR;
            }
        }
        if (o.Comun == 0)
            throw Exception(QStringLiteral("no household has a chapter row to change"));

        std::vector<std::unique_ptr<QProcess>> procese;
        const qint64 start = Acum();
        for (int p = 0; p < Posturi; ++p) {
            auto &proces = procese.emplace_back(std::make_unique<QProcess>());
            proces->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            proces->start(QApplication::applicationFilePath(),
                          {QStringLiteral("--worker"), QString::number(p), QStringLiteral("--connection"),
                           o.Conexiune, QStringLiteral("--seconds"), QString::number(o.Secunde),
                           QStringLiteral("--ids"),
                           QStringLiteral("%1,%2,%3").arg(o.Primul).arg(o.Ultimul).arg(o.Comun)});
        }
        std::vector<double> durate;
        int acceptate = 0, refuzate = 0, esuate = 0;
        // per row: the stamp and remarks of its last accepted save
        std::map<std::tuple<QString, QString, int, int>, std::pair<qint64, QString>> ultimele;
        for (int p = 0; p < Posturi; ++p) {
            QProcess &proces = *procese[std::size_t(p)];
            if (!proces.waitForFinished((o.Secunde + 120) * 1000)) {
                proces.kill();
                proces.waitForFinished();
                ++esuate;
                std::fprintf(stderr, "workstation %d did not finish\n", p);
            } else if (proces.exitCode() != 0) {
                ++esuate;
            }
            for (const QByteArray &linie : proces.readAllStandardOutput().split('\n')) {
                const QList<QByteArray> c = linie.split(' ');
                if (c.size() >= 3 && c[0] == "save") {
                    durate.push_back(c[2].toDouble());
                    if (c[1] == "ok")
                        ++acceptate;
                    else if (c[1] == "refused")
                        ++refuzate;
                    else {
                        ++esuate;
                        std::fprintf(stderr, "workstation %d: %s\n", p, linie.constData());
                    }
                } else if (c.size() == 7 && c[0] == "row") {
                    auto &ultima = ultimele[{QString::fromLatin1(c[3]), QString::fromLatin1(c[4]),
                                             c[2].toInt(), c[5].toInt()}];
                    if (c[1].toLongLong() >= ultima.first)
                        ultima = {c[1].toLongLong(), QString::fromLatin1(c[6])};
                }
            }
        }
        const double secunde = double(Acum() - start) / 1e9;

        // every row saved, read back
        int pierdute = 0;
        {
            Transaction tr(dm.Db);
            TransactionGuard garda(tr);
            Query q(tr);
            for (const auto &[rand, ultima] : ultimele) {
                const auto &[tabel, coloanaId, idR, id] = rand;
                q.SetSQL(
                    QStringLiteral("select MENTIUNI from %1 where AN = :AN and ID_R = :ID_R and %2 = :ID")
                        .arg(tabel, coloanaId));
                q.ParamByName("AN").SetAsInteger(An);
                q.ParamByName("ID_R").SetAsInteger(idR);
                q.ParamByName("ID").SetAsInteger(id);
                q.Open();
                if (q.Eof() || q.Fields(0).AsString() != ultima.second)
                    ++pierdute;
                q.Close();
            }
        }

        std::printf("workstations: %d\n", Posturi);
        std::printf("households: %d\n", gospodarii);
        std::printf("seconds: %.1f s\n", secunde);
        std::printf("saves: %d\n", acceptate + refuzate);
        std::printf("saves per second: %.1f\n", double(acceptate + refuzate) / secunde);
        std::printf("median save: %.2f ms\n", bench::Mediana(durate));
        std::printf("p95 save: %.2f ms\n", Percentila95(durate));
        std::printf("refused saves: %d\n", refuzate);
        std::printf("failed saves: %d\n", esuate);
        std::printf("rows read back: %d\n", int(ultimele.size()));
        std::printf("lost saves: %d\n", pierdute);
    } catch (const Exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
