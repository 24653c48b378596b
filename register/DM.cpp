#include "register/DM.h"

#include "platform/core/Exceptions.h"
#include "platform/core/IesireProgram.h"
#include "platform/core/LaIesire.h"
#include "platform/database/DatabaseError.h"
#include "platform/registry/Registry.h"
#include "platform/ui/ApplicationHandler.h"
#include "platform/ui/TerminationSignals.h"
#include "register/HelperCapitole.h"
#include "register/schema/UpgradeSchema.h"
#include "register/startup/GoV2Parser.h"
#include "register/startup/ListaDbRetea.h"
#include "register/startup/SelectieMeniuV2.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace glebar {

TDM *DM = nullptr;
Database *gDb = nullptr;
Transaction *gTr = nullptr;
TListaLocalitati *ListaLocalitati = nullptr;

const QString EticheteTipPersoana[5] = {QString(), QStringLiteral("PF(L)"), QStringLiteral("PF(S)"),
                                        QStringLiteral("PJ(L)"), QStringLiteral("PJ(S)")};

QString EtichetaTipPersoana(int tip)
{
    return tip >= 1 && tip <= 4 ? EticheteTipPersoana[tip] : QString();
}

// ---- Lists ---------------------------------------------------------------------

TLoc *TListaLocuri::Add(std::unique_ptr<TLoc> loc)
{
    items_.push_back(std::move(loc));
    return items_.back().get();
}

void TListaLocuri::Delete(int i)
{
    items_.erase(items_.begin() + i);
}

TLocalitate *TListaLocalitati::Add(std::unique_ptr<TLocalitate> localitate)
{
    items_.push_back(std::move(localitate));
    return items_.back().get();
}

void TListaLocalitati::Delete(int i)
{
    items_.erase(items_.begin() + i);
}

namespace {

// The lines of a text file as a list of lines reads them: "\r\n", "\n" or
// "\r" end a line, a final line break adds no empty line.
QStringList LiniiFisier(const QString &cale)
{
    QFile f(cale);
    if (!f.exists())
        return {};
    if (!f.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Nu pot deschide fisierul %1").arg(cale));
    QString text = QString::fromLatin1(f.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList linii = text.split(QLatin1Char('\n'));
    if (!linii.isEmpty() && linii.last().isEmpty())
        linii.removeLast();
    return linii;
}

// Opens a select on the one row of CONFIGURARE; a table without it gets one
// clear message instead of a conversion error further on.
void DeschideConfigurare(Query &q, const QString &sql)
{
    q.SetSQL(sql);
    q.Open();
    if (q.Eof()) {
        q.Close();
        throw Exception(QStringLiteral("Tabela CONFIGURARE nu are nici o inregistrare."));
    }
}

// The year stored in CONFIGURARE, none when empty. Joins tr when active.
std::optional<int> AnulConfigurarii(Transaction &tr)
{
    TransactionGuard guard(tr, TransactionGuard::JoinActive);
    Query q(tr);
    DeschideConfigurare(q, QStringLiteral("select AN from CONFIGURARE"));
    std::optional<int> an;
    if (!q.Fields(0).IsNull())
        an = q.Fields(0).AsInteger();
    q.Close();
    return an;
}

// Runs one step of the start-up; an error that leaves it gets in front of its
// own text the heading that names what failed.
void PasPornire(const QString &titlu, const std::function<void()> &pas)
{
    try {
        pas();
    } catch (const std::exception &e) {
        throw Exception(titlu + QStringLiteral("\n\n") + MesajExceptie(e));
    }
}

QString TitluBazaDeDate(const QString &conexiune)
{
    return QStringLiteral("Baza de date \"%1\" nu poate fi folosita.").arg(conexiune);
}

QString TitluFisierDeteriorat(const QString &cale = QString())
{
    return cale.isEmpty() ? QStringLiteral("Un fisier de langa program lipseste sau este deteriorat.")
                          : QStringLiteral("Fisierul %1 de langa program lipseste sau este deteriorat.")
                                .arg(QDir::toNativeSeparators(cale));
}

const QString CheieAniDeLucru = QStringLiteral("Software\\Zub SOFT\\Glebar\\AniDeLucru");

} // namespace

// ---- The working year ------------------------------------------------------------

int AnulMemorat(const QString &conexiune)
{
    if (conexiune.isEmpty())
        return 0;
    try {
        Registry reg;
        if (!reg.OpenKey(CheieAniDeLucru, false) || reg.GetDataType(conexiune) != Registry::DataType::Integer)
            return 0;
        return reg.ReadInteger(conexiune);
    } catch (const ERegistryException &) {
        return 0;
    }
}

void MemoreazaAnul(const QString &conexiune, int an)
{
    if (conexiune.isEmpty())
        return;
    try {
        Registry reg;
        reg.OpenKey(CheieAniDeLucru, true);
        reg.WriteInteger(conexiune, an);
    } catch (const ERegistryException &e) {
        qWarning("%s", qPrintable(e.message()));
    }
}

bool ScrieAnulInConfigurare(Transaction &tr, int an)
{
    constexpr long CodBazaDoarCitire = 335544765; // isc_read_only_database
    // A workstation's long work on the row (a "Date primarie" page being
    // saved, a year set) is not waited out: a second a try, three tries.
    constexpr int SecundeAsteptare = 1;
    constexpr int Incercari = 3;
    const LockTimeoutScope asteptare(tr, SecundeAsteptare);
    try {
        RepetaLaConflict(
            [&tr, an] {
                TransactionGuard guard(tr);
                if (AnulConfigurarii(tr) == an)
                    return;
                Query q(tr);
                q.SetSQL(QStringLiteral("update configurare set an = :anul"));
                q.ParamByName("anul").SetAsInteger(an);
                q.ExecQuery();
                guard.Commit();
            },
            Incercari);
    } catch (const EDatabaseError &e) {
        if (!e.HasErrorCode(CodBazaDoarCitire) && e.Kind() != DbErrorKind::LockConflict)
            throw;
        qWarning("%s", qPrintable(e.message()));
        return false;
    }
    return true;
}

std::vector<int> AniCuDate(Transaction &tr)
{
    // The positions are many: their years are not read row by row but asked
    // of the key's index, which gives the first year, then the first year
    // after each one found (">=" an + 1 starts the walk of the index there;
    // ">" would walk the whole year before), one step per year held. The
    // nomenclatures are small and read whole.
    QStringList selecturi{QStringLiteral(
        "with recursive ANI (AN) as (select min(AN) from DATE_DE_IDENTIFICARE union all select (select "
        "first 1 DI.AN from DATE_DE_IDENTIFICARE DI where DI.AN >= ANI.AN + 1 order by DI.AN) from ANI "
        "where ANI.AN is not null) select AN from ANI where AN is not null")};
    QStringList tabele;
    for (const TNomenclatorCapitol &n : NomenclatoareCapitole)
        tabele << QLatin1String(n.Tabela);
    tabele << QStringLiteral("CFG_MATERIAL_CONSTR") << QStringLiteral("CFG_CASE_LOCUIT");
    for (const QString &t : tabele)
        selecturi << QStringLiteral("select AN from ") + t;
    std::vector<int> ani;
    TransactionGuard guard(tr, TransactionGuard::JoinActive);
    Query q(tr);
    q.SetSQL(selecturi.join(QStringLiteral(" union ")) + QStringLiteral(" order by 1 descending"));
    for (q.Open(); !q.Eof(); q.Next())
        ani.push_back(q.Fields(0).AsInteger());
    q.Close();
    return ani;
}

namespace {

// AnSters on the years the register holds (AniCuDate), read already in tr.
bool AnStersDintre(Transaction &tr, int an, const std::vector<int> &ani)
{
    if (an < PrimulAnRanduriStandard || an > UltimulAnRanduriStandard)
        return false;
    if (std::find(ani.begin(), ani.end(), an) != ani.end())
        return false;
    TransactionGuard guard(tr, TransactionGuard::JoinActive);
    QStringList standard;
    for (const TNomenclatorCapitol &n : NomenclatoareCapitole)
        standard
            << QStringLiteral("exists (select 1 from %1 where STANDARD = 'D')").arg(QLatin1String(n.Tabela));
    Query q(tr);
    q.SetSQL(QStringLiteral("select 1 from RDB$DATABASE where ") + standard.join(QStringLiteral(" or ")));
    q.Open();
    const bool cuRanduriStandard = !q.Eof();
    q.Close();
    return cuRanduriStandard;
}

} // namespace

bool AnSters(Transaction &tr, int an)
{
    TransactionGuard guard(tr, TransactionGuard::JoinActive);
    return AnStersDintre(tr, an, AniCuDate(tr));
}

void LoadLocalities(TListaLocalitati &lista)
{
    lista.Clear();
    TransactionGuard guard(*gTr, TransactionGuard::JoinActive);
    Query locuri(*gTr);
    locuri.SetSQL(QStringLiteral(
        "select ID_LOC, DENUMIRE, RDB$RECORD_VERSION from LOCURI where ID_LOCALITATE = :ID_LOCALITATE"));
    locuri.Prepare();
    Query q(*gTr);
    q.SetSQL(
        QStringLiteral("select ID_LOCALITATE, JUDET, DENUMIRE, RANG, SIRUTA, COD_RAND from CFG_LOCALITATI"));
    for (q.Open(); !q.Eof(); q.Next()) {
        auto localitate = std::make_unique<TLocalitate>();
        localitate->IdLocalitate = q.FieldByName("ID_LOCALITATE").AsInteger();
        localitate->Denumire = q.FieldByName("DENUMIRE").AsStringOrEmpty();
        localitate->Rang = q.FieldByName("RANG").AsIntegerOrZero();
        localitate->CodRand = q.FieldByName("COD_RAND").AsIntegerOrZero();
        localitate->Judet = q.FieldByName("JUDET").AsStringOrEmpty();
        localitate->Siruta = q.FieldByName("SIRUTA").AsStringOrEmpty();
        locuri.ParamByName("ID_LOCALITATE").SetAsInteger(localitate->IdLocalitate);
        for (locuri.Open(); !locuri.Eof(); locuri.Next()) {
            auto loc = std::make_unique<TLoc>();
            loc->IdLoc = locuri.FieldByName("ID_LOC").AsInteger();
            loc->Denumire = locuri.FieldByName("DENUMIRE").AsStringOrEmpty();
            loc->Versiune = locuri.FieldByName("RDB$RECORD_VERSION").AsInt64();
            localitate->Locuri.Add(std::move(loc));
        }
        locuri.Close();
        lista.Add(std::move(localitate));
    }
    // A transaction this call started ends with a rollback (the guard); a
    // caller's stays active.
}

// ---- The data module -------------------------------------------------------------

TDM::TDM(QObject *parent)
    : QObject(parent), Tr(Db), DirectorProgram(QCoreApplication::applicationDirPath()),
      CaleProgram(QCoreApplication::applicationFilePath())
{
}

TDM::~TDM()
{
    if (DM == this) {
        DM = nullptr;
        gDb = nullptr;
        gTr = nullptr;
        ListaLocalitati = nullptr;
    }
}

void TDM::ActiveazaModul()
{
    DM = this;
    gDb = &Db;
    gTr = &Tr;
    ComponentiGospodarie.clear();
    localitati_.Clear();
    ListaLocalitati = &localitati_;
}

void TDM::DataModuleCreate()
{
    if (!RuleazaCuHandler([this] { Porneste(); }))
        throw EIesireProgram(CodIesirePornireEsuata);
}

void TDM::Porneste()
{
    // the module-level aliases and the empty lists
    ActiveazaModul();
    AnulDeLucru = 0;

    // Each step's error names what failed: go2.ini, the database, a file
    // beside the program or the login window.
    PasPornire(TitluFisierDeteriorat(), [this] { ChooseWorkingDatabase(); });
    Connect();
    PasPornire(TitluBazaDeDate(Db.DatabaseName()), [this] { UpgradeSchema(); });
    PasPornire(TitluFisierDeteriorat(), [this] { CheckConfigFiles(); });
    // The chapter definitions are read at every change of year: a damaged
    // file stops the start-up here, named.
    PasPornire(TitluFisierDeteriorat(CaleDefinitiiCapitole(DirectorProgram)),
               [this] { TListaCapitole verificare(DirectorProgram); });
    // The year remembered for this database, when the database knows it; else
    // its own year, or the newest one it holds when its own was deleted.
    // Nothing remembered on this workstation reaches CONFIGURARE unchecked,
    // and a year another workstation deletes while it is taken is chosen
    // again. "Renunt" in the wait window leaves the program at start-up.
    PasPornire(TitluBazaDeDate(Db.DatabaseName()), [this] {
        std::optional<TSchimbareAn> schimbare;
        while (!(schimbare = SchimbaAnul(AnulDePornire(), true)))
            AniLaPornire.reset();
        if (*schimbare == TSchimbareAn::Renuntata)
            throw EIesireProgram(0);
        LoadLocalities(*ListaLocalitati);
        LoadIdentity();
    });
    PasPornire(QStringLiteral("Fereastra de autentificare nu poate fi deschisa."), [this] {
        if (Login && !Login())
            throw EIesireProgram(0);
    });
}

void TDM::ChooseWorkingDatabase()
{
    // A database named in the environment is opened without asking; go2.ini
    // is not read then (each user of a shared installation names his own).
    const QString dinMediu = qEnvironmentVariable("GLEBAR_DATABASE").trimmed();
    if (!dinMediu.isEmpty()) {
        Db.SetDatabaseName(dinMediu);
        return;
    }
    TListaInfoLocatii publicate;
    const QString go2 = QDir(DirectorProgram).filePath(QStringLiteral("go2.ini"));
    if (QFileInfo::exists(go2)) {
        TListaCategoriiMeniu categorii;
        categorii.Incarca(go2);
        const bool dinRetea = PornitDinRetea(CaleProgram);
        if (dinRetea) {
            for (int i = 0; i < categorii.Count(); ++i) {
                TCategorieMeniu *c = categorii.Categorie(i);
                for (int j = 0; j < c->Inregistrari.Count(); ++j) {
                    TInregistrareMeniu *e = c->Inregistrari.Inregistrare(j);
                    publicate.Adauga(c->Denumire + QStringLiteral(" - ") + e->Denumire,
                                     categorii.NumePC + QLatin1Char(':') + e->Db);
                }
            }
        }
        TSelectieMeniuV2 fereastra;
        fereastra.SetPrompt(QStringLiteral("Va rugam alegeti unitatea de lucru"));
        fereastra.Executa = ExecutaSelectie;
        TInregistrareMeniu *ales = fereastra.AlegeBazaDeDate(categorii);
        if (!ales)
            throw EIesireProgram(1);
        Db.SetDatabaseName(dinRetea ? ConexiuneRetea(categorii.NumePC, ales->Db) : ales->Db);
    }
    publicate.PublicaDupaInstallInfo(DirectorProgram);
}

void TDM::Connect()
{
    if (Db.DatabaseName().isEmpty())
        throw Exception(
            QStringLiteral(
                "Fisierul go2.ini lipseste de langa program (%1): nu stiu ce baza de date sa deschid.")
                .arg(QDir::toNativeSeparators(QDir(DirectorProgram).filePath(QStringLiteral("go2.ini")))));
    Db.SetCredentials(DbCredentials::Default());
    PasPornire(QStringLiteral("Nu ma pot conecta la baza de date \"%1\".").arg(Db.DatabaseName()), [this] {
        // the engine takes SIGTERM over at its first connection, made or not
        const TLaIesire reia([] { ReiaSemnaleleDeOprire(); });
        Db.Open();
    });
}

void TDM::UpgradeSchema()
{
    Query q(Tr);
    RezultatActualizare rezultat;
    try {
        rezultat = glebar::UpgradeSchema(Tr, q, Asteapta);
    } catch (const EAsteptareAbandonata &) {
        // "Renunt" while another workstation upgrades: the program leaves
        throw EIesireProgram(0);
    }
    // a register newer than the program: refused under the heading that names it
    if (!rezultat.Reusit && rezultat.PasEsuat == 0)
        throw Exception(rezultat.Mesaj);
    if (!rezultat.Reusit) {
        ArataMesajEroare(rezultat.Mesaj);
        throw EIesireProgram(rezultat.CodIesire);
    }
}

void TDM::CheckConfigFiles()
{
    for (const char *nume : {"adeverinte.txt", "cfg_cap.txt", "istoric.txt", "solutii.txt", "cerinte.txt"})
        CheckConfigFile(QDir(DirectorProgram).filePath(QString::fromLatin1(nume)));
}

int TDM::AnulDePornire()
{
    const int memorat = AnulMemorat(Db.DatabaseName());
    std::vector<int> ani = AniCuDate(Tr);
    int an = 0;
    if (memorat != 0 && std::find(ani.begin(), ani.end(), memorat) != ani.end())
        an = memorat;
    else if (!ani.empty() && AnStersDintre(Tr, AnulConfigurarii(Tr).value_or(0), ani))
        an = ani.front();
    if (an == 0)
        return 0;
    // Kept for the first year menu only when the start-up goes on in a year
    // they hold: the year of CONFIGURARE may get its standard rows next, and
    // with them a place among the years.
    AniLaPornire = std::move(ani);
    return an;
}

void TDM::CheckConfigFile(const QString &cale)
{
    const qsizetype punct = cale.lastIndexOf(QLatin1Char('.'));
    const QString baza = punct < 0 ? cale : cale.left(punct);
    const QString bin = baza + QStringLiteral(".bin");
    const QString sig = baza + QStringLiteral(".sig");
    if (QFileInfo::exists(cale)) {
        if (LiniiFisier(cale) != LiniiFisier(sig))
            throw Exception(QStringLiteral("Fisierul TXT de configurare a fost modificat si nu pot actualiza "
                                           "fisierul BIN pentru ca nu este build de depanare: ") +
                            cale);
    }
    if (!QFileInfo::exists(bin))
        throw Exception(QStringLiteral("Fisierul de configurare ") + bin + QStringLiteral(" nu exista!"));
}

TSchimbareAn TDM::SetCurrentYear(int an)
{
    return *SchimbaAnul(an, false);
}

std::optional<TSchimbareAn> TDM::SchimbaAnul(int an, bool pornire)
{
    if (an == 0)
        an = AnulConfigurarii(Tr).value_or(AnulDeLucru);
    // The year's standard rows before anything is stored: a change the clerk
    // gives up while it waits behind another workstation, or one that fails,
    // leaves the working year, CONFIGURARE and the remembered year as they were.
    try {
        if (!SincronizeazaRanduri(an, pornire))
            return std::nullopt;
    } catch (const EAsteptareAbandonata &) {
        return TSchimbareAn::Renuntata;
    }
    AnulDeLucru = an;
    const bool scris = ScrieAnulInConfigurare(Tr, AnulDeLucru);
    MemoreazaAnul(Db.DatabaseName(), AnulDeLucru);
    {
        TZubRegistryInstance<TMemGlebar> mem;
        mem.Anul = AnulDeLucru;
    }
    return scris ? TSchimbareAn::Facuta : TSchimbareAn::Nememorata;
}

void TDM::SyncStandardChapterRows()
{
    SincronizeazaRanduri(AnulDeLucru);
}

bool TDM::SincronizeazaRanduri(int an, bool anPastrat)
{
    const TListaCapitole capitole(DirectorProgram);
    Query q1(Tr);
    Query q2(Tr);
    std::function<bool()> primeste;
    if (anPastrat)
        primeste = [this, an] { return !AnSters(Tr, an); };
    return SincronizeazaRandurileStandard(Tr, q1, q2, an, capitole, Asteapta, primeste);
}

void TDM::LoadIdentity()
{
    TransactionGuard guard(Tr);
    Query q(Tr);
    DeschideConfigurare(q,
                        QStringLiteral("select    DENUMIRE_PRIMARIE, LOCALITATE, JUDET, STRADA, NR, TELEFON, "
                                       "FAX, AN, SIRUTA, GRUPEZ_LOC_SUB from    CONFIGURARE"));
    // The working year is the one SetCurrentYear settled: the row may hold
    // another workstation's year by now.
    Judet = q.FieldByName("JUDET").AsStringOrEmpty();
    Localitate = q.FieldByName("LOCALITATE").AsStringOrEmpty();
    if (!q.FieldByName("SIRUTA").IsNull())
        Siruta = q.FieldByName("SIRUTA").AsString();
    GrupezLocSub = q.FieldByName("GRUPEZ_LOC_SUB").AsStringOrEmpty() == QStringLiteral("D");
}

QString TDM::ReportTemplatePath(const QString &name) const
{
    return QDir(DirectorProgram).filePath(QStringLiteral("Rapoarte/") + name + QStringLiteral("_rp.bin"));
}

} // namespace glebar
