#pragma once

// The data module: the one connection and transaction of the whole run, the
// working year and the town hall's identity, the locality list, and the
// start-up sequence that settles them. Code that reads or writes makes a
// local Query on the transaction, scoped to the function that uses it.

#include "foundation/config/ZubQuickRegStuff.h"
#include "platform/database/Database.h"
#include "platform/database/Query.h"
#include "register/schema/BlocarePornire.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace glebar {

class TSelectieMeniuV2;

// ---- Localities and their places ---------------------------------------------

struct TLoc
{
    int IdLoc = 0;
    int NrCrt = 0; // running number given by the localities page; 0 when loaded
    QString Denumire;
    std::int64_t Versiune = 0; // RDB$RECORD_VERSION as read: the localities page renames over it
};

class TListaLocuri
{
public:
    int Count() const { return int(items_.size()); }
    TLoc *Loc(int i) const { return items_.at(size_t(i)).get(); }
    TLoc *Add(std::unique_ptr<TLoc> loc);
    void Delete(int i);
    void Clear() { items_.clear(); }

private:
    std::vector<std::unique_ptr<TLoc>> items_;
};

struct TLocalitate
{
    int IdLocalitate = 0;
    int CodRand = 0;
    QString Judet;
    QString Denumire;
    int Rang = 0; // 0 the seat, 1 subordinate, 2 other
    QString Siruta;
    TListaLocuri Locuri;
};

class TListaLocalitati
{
public:
    int Count() const { return int(items_.size()); }
    TLocalitate *Localitate(int i) const { return items_.at(size_t(i)).get(); }
    TLocalitate *Add(std::unique_ptr<TLocalitate> localitate);
    void Delete(int i);
    void Clear() { items_.clear(); }

private:
    std::vector<std::unique_ptr<TLocalitate>> items_;
};

// Labels of the person types 1 to 4 (index 0 unused).
extern const QString EticheteTipPersoana[5];
// The label of a person type; empty outside 1..4.
QString EtichetaTipPersoana(int tip);

// The last working year of the workstation and the last volume and position,
// and for each person type (TIP 1 to 4) the last volume and position saved,
// as four "VOL/POZ" joined by ";" (one empty for none): "97/10;;96/20;".
// The year the start-up settles on is the one remembered for the database
// (AnulMemorat below), never this one.
class TMemGlebar : public TZubRegistryClass
{
    Q_OBJECT
    Q_PROPERTY(int Anul MEMBER Anul)
    Q_PROPERTY(int Poz MEMBER Poz)
    Q_PROPERTY(int Vol MEMBER Vol)
    Q_PROPERTY(QString VolPozPeTip MEMBER VolPozPeTip)
public:
    int Anul = 0;
    int Poz = 0;
    int Vol = 0;
    QString VolPozPeTip;

protected:
    TMemGlebar() : TZubRegistryClass(QStringLiteral("Software\\Zub SOFT\\Glebar")) {}
};

// ---- The working year -----------------------------------------------------------

// The working year last used on the database (its connection string); 0 when
// none was remembered or the settings cannot be read.
int AnulMemorat(const QString &conexiune);
// Remembers the working year for the database; a settings file that cannot be
// written is only logged.
void MemoreazaAnul(const QString &conexiune, int an);

// Stores the year in the one row of CONFIGURARE, only when the stored year
// differs: a start-up in the stored year writes nothing, so that workstations
// starting together, a "Date primarie" page and a register set read-only are
// left alone. A row another workstation is writing is waited for and read
// again, a few times, a second each (a few seconds in all, so that neither a
// start-up nor "Stabileste" waits out another workstation's long work); when
// it stays taken, or the register is read-only, the stored year stays as it
// is (it is only the year of a workstation that remembers none) and false is
// returned. Runs in a transaction of its own.
bool ScrieAnulInConfigurare(Transaction &tr, int an);

// The years the database knows, newest first: those that hold positions or a
// yearly nomenclature. Starts and rolls back the transaction (joins a
// caller's active one).
std::vector<int> AniCuDate(Transaction &tr);

// Whether the year is one the register no longer holds, deleted: a year whose
// forms have standard rows and that holds neither positions nor a yearly
// nomenclature (what a deletion leaves), in a register where some year holds
// standard rows. A year set or started in gets its standard rows first, so
// only a deletion leaves such a year empty there; a new register, with none,
// keeps its year, and a year without standard rows holds nothing when set
// either, so it is never taken for deleted. Joins tr when active.
bool AnSters(Transaction &tr, int an);

// ---- The data module ---------------------------------------------------------

// What a change of the working year (TDM::SetCurrentYear) came to.
enum class TSchimbareAn {
    Facuta,     // the working year, stored in CONFIGURARE (or stored there already)
    Nememorata, // the working year of this workstation, but CONFIGURARE stayed (row held, read-only)
    Renuntata,  // the clerk gave up the wait behind another workstation: nothing changed
};

class TDM : public QObject
{
    Q_OBJECT
public:
    explicit TDM(QObject *parent = nullptr);
    ~TDM() override;

    Database Db;
    Transaction Tr;

    int AnulDeLucru = 0;
    QString Judet;
    QString Localitate;
    QString Siruta;
    bool GrupezLocSub = false;
    QStringList ComponentiGospodarie;
    // The names of the documents the program issues (set by the main window
    // from their definitions), offered when a signature row is added.
    QStringList NumeDocumente;

    // The folder of the program, where go2.ini, the configuration files and
    // the report layouts stand (tests point it elsewhere).
    QString DirectorProgram;
    // The program's own path (decides whether it was started from a network share).
    QString CaleProgram;

    // Makes this module the one of the run: DM, the aliases gDb, gTr
    // and ListaLocalitati (emptied) point at it. The first step of the
    // start-up; tests and benchmarks that open a database themselves call it.
    void ActiveazaModul();

    // The start-up sequence. An error that leaves a step is shown by the
    // application's handler, as one message that names what failed, and the
    // run ends: EIesireProgram(CodIesirePornireEsuata). EIesireProgram of a
    // step (leave with an exit code) passes on to the entry point as well.
    void DataModuleCreate();
    // The same steps, letting an error pass on.
    void Porneste();

    // GLEBAR_DATABASE, when set, names the database and go2.ini is not read.
    void ChooseWorkingDatabase();
    void Connect();
    void UpgradeSchema();
    void CheckConfigFiles();
    void CheckConfigFile(const QString &cale);
    // The year remembered for this database when the database knows it (see
    // AniCuDate), else 0: the year stored in CONFIGURARE; when that one was
    // deleted (AnSters: left there by an older program, or by a start-up that
    // read it just before the deletion), the newest year the database holds.
    int AnulDePornire();
    // The years AnulDePornire read when it found the remembered year among
    // them, for the year menu the main window builds right after the
    // start-up (taken once; later menus read them again).
    std::optional<std::vector<int>> AniLaPornire;
    // Makes an the working year (0: the year stored in CONFIGURARE): writes
    // the year's standard rows first (SyncStandardChapterRows, waiting behind
    // another workstation as long as it takes, Asteapta told), then stores the
    // year in CONFIGURARE only when the stored year differs (see
    // ScrieAnulInConfigurare) and remembers it for the database. Renuntata:
    // the clerk gave up the wait ("Renunt"); nothing changed, neither the
    // working year nor CONFIGURARE nor the remembered year (a start-up leaves
    // the program then, a running program goes on in the year it was in). An
    // error while the rows are written leaves the working year as it was and
    // passes on; one while CONFIGURARE is written, past its lock and
    // read-only cases, passes on with the year already the working one.
    TSchimbareAn SetCurrentYear(int an);
    // The standard rows of the working year (SincronizeazaRandurileStandard),
    // Asteapta told of a wait; its "Renunt" passes on as EAsteptareAbandonata.
    void SyncStandardChapterRows();
    void LoadIdentity();

    QString ReportTemplatePath(const QString &name) const;

    // Runs the database choice window instead of exec() (tests).
    std::function<int(TSelectieMeniuV2 &)> ExecutaSelectie;
    // Shows the login splash; set by the entry point once the splash exists.
    // Returns whether the clerk logged on.
    std::function<bool()> Login;
    // Tells the clerk what the start-up (or a change of year) waits for
    // behind another workstation: an upgrade step, the standard rows; set by
    // the entry point (the wait window, ArataAsteptarePornire), whose
    // "Renunt" raises EAsteptareAbandonata. Unset: the wait is silent.
    TAsteptare Asteapta;

private:
    // SetCurrentYear; pornire: a start-up's year, which receives no standard
    // rows once deleted meanwhile by another workstation (AnSters): nothing
    // changed then, and std::nullopt.
    std::optional<TSchimbareAn> SchimbaAnul(int an, bool pornire);
    // The standard rows of the year (SincronizeazaRandurileStandard), Asteapta
    // told of a wait; with anPastrat, none for a deleted year (false).
    bool SincronizeazaRanduri(int an, bool anPastrat = false);

    TListaLocalitati localitati_;
};

extern TDM *DM;
extern Database *gDb;
extern Transaction *gTr;
extern TListaLocalitati *ListaLocalitati;

// Empties the list and refills it from CFG_LOCALITATI and LOCURI, in the
// server's order. Inside a caller's active transaction it neither starts nor
// ends it.
void LoadLocalities(TListaLocalitati &lista);

} // namespace glebar
