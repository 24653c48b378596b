// bench-startup [--households N] [--database PATH]: the real start-up on a
// generated register (100,000 households over 2010 to 2014 unless told): the
// data module's steps from go2.ini to the answered login, then the main window
// shown offscreen until its list and statistics of the working year are in
// and no event waits. Timed against the list's rows fetched with the raw
// client API, in alternating rounds of the same run. Closing the window and
// the data module again is timed apart: it is no part of the start-up.
// "--database PATH" names a register to use, only read: the start-up writes
// (the working year, an upgrade), so the run works on a copy and refuses a
// register on a server; one that does not exist is made there and kept
// (BenchComun's RegistrulRularii).

#include "app/mainwindow/GlebarMain.h"
#include "devsupport/BenchComun.h"
#include "platform/core/Exceptions.h"
#include "platform/database/Database.h"
#include "platform/ui/ApplicationHandler.h"
#include "register/DM.h"
#include "register/editor/EditorPozitie.h"
#include "register/list/ListaPozitii.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <memory>

using namespace glebar;

namespace {

constexpr int An = 2014;
constexpr int Runde = 9;
// What the database choice window answers for its first database.
constexpr int PrimaBazaDinMeniu = 10000;

// A program folder of the run: the sealed configuration files of the build
// and a go2.ini that offers the one database.
bool PregatesteProgram(const QString &dosar, const QString &baza)
{
    const QDir bin(QCoreApplication::applicationDirPath());
    for (const char *n : {"adeverinte", "cfg_cap", "istoric", "solutii", "cerinte"}) {
        const QString nume = QString::fromLatin1(n) + QStringLiteral(".bin");
        if (!QFile::copy(bin.filePath(nume), QDir(dosar).filePath(nume)))
            return false;
    }
    QFile go2(QDir(dosar).filePath(QStringLiteral("go2.ini")));
    if (!go2.open(QIODevice::WriteOnly))
        return false;
    go2.write(
        QStringLiteral("[Entry]\nNr=1\n[0]\nDenumire=Registru\nNr=1\n[0_0]\nDb=%1\n").arg(baza).toUtf8());
    return true;
}

struct Pornire
{
    int Randuri = -1; // of the list; -1 when the start-up did not finish
    double MsPornire = 0;
    double MsInchidere = 0;
};

// One start-up, from the data module to the idle main window, then closed.
Pornire Porneste(const QString &program)
{
    Pornire rezultat;
    QElapsedTimer ceas;
    ceas.start();
    auto dm = std::make_unique<TDM>();
    dm->DirectorProgram = program;
    dm->CaleProgram = QDir(program).filePath(QStringLiteral("glebar"));
    dm->ExecutaSelectie = [](TSelectieMeniuV2 &) { return PrimaBazaDinMeniu; };
    dm->Login = [] { return true; };

    try {
        dm->DataModuleCreate();
    } catch (const EIesireProgram &) {
        return rezultat;
    }
    auto fereastra = std::make_unique<TGlebarMain>();
    new TEditorPozitie(fereastra.get());
    fereastra->show();
    while (fereastra->Model().AnIncarcat() != dm->AnulDeLucru || fereastra->Model().Ocupat())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QApplication::processEvents();
    rezultat.MsPornire = double(ceas.nsecsElapsed()) / 1e6;
    rezultat.Randuri = fereastra->Model().rowCount();
    ceas.start();
    fereastra.reset();
    dm.reset();
    rezultat.MsInchidere = double(ceas.nsecsElapsed()) / 1e6;
    return rezultat;
}

} // namespace

int main(int argc, char **argv)
{
    bench::FaraEcranImplicit();
    QApplication app(argc, argv);
    bench::OptiuniBaza optiuni;
    optiuni.Gospodarii = 100000;
    if (!bench::CitesteOptiuniBaza(app.arguments().mid(1), "bench-startup [--households N] [--database PATH]",
                                   optiuni))
        return 2;
    const auto temporar = bench::DosarDeLucru();
    if (!temporar)
        return 1;
    SetReceptorErori([](const QString &mesaj) { std::fprintf(stderr, "%s\n", qPrintable(mesaj)); });
    try {
        const QString baza = bench::RegistrulRularii(optiuni, *temporar, QStringLiteral("bench-startup.fdb"),
                                                     bench::AccesRegistru::Scrie);
        const QString program = temporar->filePath(QStringLiteral("program"));
        if (!QDir().mkpath(program) || !PregatesteProgram(program, baza)) {
            std::fprintf(stderr, "cannot prepare the program folder\n");
            return 1;
        }
        Database db;
        db.SetDatabaseName(baza);
        db.Open();
        Transaction tr(db);

        // warm the page cache; both must see the same rows
        const int randuri = Porneste(program).Randuri;
        const int randuriBrut = bench::FetchBrut(tr, bench::SqlPozitiiBrut(), {An});
        if (randuri != randuriBrut || randuri <= 0) {
            std::fprintf(stderr, "the start-up and the raw reader disagree (%d and %d rows)\n", randuri,
                         randuriBrut);
            return 1;
        }

        std::vector<double> pornire, inchidere, brut;
        for (int runda = 0; runda < Runde; ++runda) {
            const auto porneste = [&] {
                const Pornire p = Porneste(program);
                pornire.push_back(p.MsPornire);
                inchidere.push_back(p.MsInchidere);
            };
            const auto citesteBrut = [&] {
                brut.push_back(
                    bench::Cronometreaza([&] { bench::FetchBrut(tr, bench::SqlPozitiiBrut(), {An}); }));
            };
            if (runda % 2 == 0) {
                porneste();
                citesteBrut();
            } else {
                citesteBrut();
                porneste();
            }
        }
        // the list's statement as it was, with a sub-select per row for the head of household
        const QByteArray cuSubselect = QByteArray(
            "select ID_R, VOL, POZ_NR, CFG.DENUMIRE, ADR_STR, ADR_NR, DI.TIP, CFG.RANG, (select first "
            "1 NUME from COMPONENTA C where (C.AN = DI.AN) and (C.ID_R = DI.ID_R) order by "
            "COD_LEG_RUDENIE) as NUME from DATE_DE_IDENTIFICARE DI, CFG_LOCALITATI CFG where "
            "(CFG.ID_LOCALITATE = DI.ID_LOCALITATE) and (DI.AN = ?)");
        const double msSubselect = bench::Cronometreaza([&] { bench::FetchBrut(tr, cuSubselect, {An}); });
        const double msPornire = bench::Mediana(pornire);
        const double msBrut = bench::Mediana(brut);
        std::printf("start households: %d\n", randuri);
        std::printf("start to idle: %.1f ms\n", msPornire);
        std::printf("close: %.1f ms\n", bench::Mediana(inchidere));
        std::printf("raw list fetch: %.1f ms\n", msBrut);
        std::printf("raw list fetch with a sub-select per row: %.1f ms\n", msSubselect);
        std::printf("start ratio: %.3f\n", msPornire / msBrut);
    } catch (const Exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
