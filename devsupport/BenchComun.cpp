/*
 * Sets up, times and reads the register database for benchmark runs. A run forces an offscreen
 * platform, gets a temporary folder that also holds the settings file, and parses its options. It
 * then gets the path of its register from RegistrulRularii, which either makes one (RegistruComun
 * or a caller's FaceRegistru) or copies and upgrades one given. Timing goes through Cronometreaza,
 * Mediana and MedianeAlternate. Reading goes either through the program's Query (CitesteTot,
 * RanduriText) or straight through the Firebird client API (FetchBrut with the SQL from
 * SqlPozitiiBrut), while DeschideRegistru, RegistruGenerat and SchimbaMentiuni prepare a TDM or an
 * editor.
 */
#include "devsupport/BenchComun.h"

#include "devsupport/GeneratorCapitole.h"
#include "devsupport/GeneratorGospodarii.h"
#include "platform/core/Exceptions.h"
#include "platform/database/Database.h"
#include "platform/database/FbClient.h"
#include "platform/database/IndexStatistics.h"
#include "platform/database/Query.h"
#include "platform/registry/Registry.h"
#include "register/schema/Schema.h"
#include "register/schema/UpgradeSchema.h"

#include "register/DM.h"
#include "register/editor/EditorPozitie.h"
#include "register/editor/PaginaCapitol.h"
#include "register/list/ListaPozitii.h"
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <QString>
#include <QtGlobal>

#include <firebird/Interface.h>
#include <ibase.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace glebar::bench {

void FaraEcranImplicit()
{
    // A variable that is set but empty also counts as unset here, so it is replaced too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

std::unique_ptr<QTemporaryDir> DosarDeLucru()
{
    auto dosar = std::make_unique<QTemporaryDir>();
    if (!dosar->isValid()) {
        std::fprintf(stderr, "cannot create a temporary folder\n");
        return nullptr;
    }
    // The settings file is redirected only after isValid succeeds, so a folder that cannot be made
    // leaves Registry's settings file untouched.
    Registry::SetSettingsFile(dosar->filePath(QStringLiteral("registry.ini")));
    return dosar;
}

bool CitesteOptiuniBaza(const QStringList &argumente, const char *utilizare, OptiuniBaza &optiuni)
{
    // Each argument must be one of the two options, followed by its value. Anything else,
    // including a lone option at the end, prints the usage and stops. An empty list returns true
    // and leaves optiuni as it was.
    for (int i = 0; i < argumente.size(); ++i) {
        // a value never looks like an option: "--database --help" names no database
        const bool urmeaza = i + 1 < argumente.size() && !argumente[i + 1].startsWith(u'-');
        // ok starts as whether a value follows. For --database it stays so; for --households toInt
        // replaces it, so "--households 12x" fails as a number.
        bool ok = urmeaza;
        if (argumente[i] == QStringLiteral("--database") && urmeaza)
            optiuni.Cale = argumente[++i];
        else if (argumente[i] == QStringLiteral("--households") && urmeaza)
            optiuni.Gospodarii = argumente[++i].toInt(&ok);
        else
            ok = false;
        // A count of zero passes this check; only a negative count fails it.
        if (!ok || optiuni.Gospodarii < 0) {
            std::fprintf(stderr, "usage: %s\n", utilizare);
            return false;
        }
    }
    return true;
}

void RegistruComun(const QString &cale, int gospodarii)
{
    // The register is created with 2014 as its year. The households then cover every year from
    // AnDeLa to AnPanaLa, whose defaults OptiuniGenerare sets, and the loop completes every
    // chapter of each of those years.
    CreateRegisterDatabase(cale, 2014);
    Database db;
    db.SetDatabaseName(cale);
    db.Open();
    OptiuniGenerare generare;
    generare.Gospodarii = gospodarii;
    GenereazaGospodarii(db, generare);
    for (int an = generare.AnDeLa; an <= generare.AnPanaLa; ++an)
        CompleteazaToateCapitolele(db, an);
    // Statistics are recomputed only after the rows of every year are in, so they describe the
    // filled tables.
    Transaction tr(db);
    RecomputeIndexStatistics(tr);
}

RezultatGenerare RegistruUnuiAn(Database &db, const QString &cale, int an, int gospodarii,
                                const QString &directorProgram)
{
    // Unlike RegistruComun, db belongs to the caller and stays open on the new register after the
    // return. AnDeLa and AnPanaLa are both set to an, so the generator fills that one year only.
    CreateRegisterDatabase(cale, an);
    db.SetDatabaseName(cale);
    db.Open();
    OptiuniGenerare generare;
    generare.Gospodarii = gospodarii;
    generare.AnDeLa = generare.AnPanaLa = an;
    generare.DirectorProgram = directorProgram;
    return GenereazaGospodarii(db, generare);
}

namespace {

// The program's name, as the messages name it.
QString Program()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

// QFile::copy does not overwrite, so a destination that already exists (a name reused in dosar,
// for instance) raises the exception.
void Copiaza(const QString &din, const QString &in)
{
    // the copy of a read-only file is written (the schema upgraded, rows added)
    if (!QFile::copy(din, in) || !QFile::setPermissions(in, QFile::ReadOwner | QFile::WriteOwner))
        throw Exception(QStringLiteral("cannot copy %1 into %2").arg(din, in));
}

} // namespace

QString RegistrulRularii(const OptiuniBaza &optiuni, const QTemporaryDir &dosar, const QString &nume,
                         AccesRegistru acces, const FaceRegistru &face)
{
    const QString cale = dosar.filePath(nume);
    // fa builds the register at cale in dosar, with the caller's face when one is given and the
    // shared register otherwise; every branch that makes a register goes through it.
    const auto fa = [&] {
        if (face)
            face(cale);
        else
            RegistruComun(cale, optiuni.Gospodarii);
    };
    if (optiuni.Cale.isEmpty()) {
        fa();
        return cale;
    }
    // A register on a server is checked, never copied or changed. The path returned is then the
    // connection string itself, not a file in dosar.
    if (IsRemoteDatabaseName(optiuni.Cale)) {
        if (acces == AccesRegistru::Scrie)
            throw Exception(
                QStringLiteral("%1 writes into the register it works on, and a register on a server "
                               "is only read and cannot be copied: give a copy of its file")
                    .arg(Program()));
        Database db;
        db.SetDatabaseName(optiuni.Cale);
        db.Open();
        Transaction tr(db);
        TransactionGuard garda(tr);
        Query q(tr);
        q.SetSQL(QStringLiteral("select VERSIUNE from CONFIG_DB"));
        q.Open();
        // An empty CONFIG_DB reads as version 0. The schema counts as current only at
        // NumarPasiActualizare + 1, so any other version, older or newer, is refused.
        const int versiune = q.Eof() ? 0 : q.Fields(0).AsInteger();
        if (versiune != NumarPasiActualizare + 1)
            throw Exception(QStringLiteral("the register on the server is at version %1, this program at %2: "
                                           "it is only read, never upgraded; give a copy of its file")
                                .arg(versiune)
                                .arg(NumarPasiActualizare + 1));
        return optiuni.Cale;
    }
    if (!QFileInfo::exists(optiuni.Cale)) {
        // made here, so that a run cut short leaves nothing at the path given
        fa();
        // The run still returns the path in dosar, so the copy kept at optiuni.Cale is never
        // opened by this run and holds the register exactly as it was made.
        Copiaza(cale, optiuni.Cale);
        std::printf("register: made and kept at %s\n", qPrintable(optiuni.Cale));
        return cale;
    }
    // The given file is only read by the copy; the schema upgrade below runs on the copy in dosar.
    Copiaza(optiuni.Cale, cale);
    std::printf("register: a copy of %s\n", qPrintable(optiuni.Cale));
    Database db;
    db.SetDatabaseName(cale);
    db.Open();
    Transaction tr(db);
    Query q1(tr);
    // A failed upgrade throws with the upgrade's own message; on success the upgraded copy at cale
    // is returned.
    const RezultatActualizare r = UpgradeSchema(tr, q1);
    if (!r.Reusit)
        throw Exception(r.Mesaj);
    return cale;
}

// Takes its argument by value, so the sort never touches the caller's vector. Example: {3, 1, 2}
// sorts to {1, 2, 3} and gives 2; {4, 1, 3, 2} gives (2 + 3) / 2 = 2.5; an empty vector gives 0.
double Mediana(std::vector<double> valori)
{
    if (valori.empty())
        return 0;
    std::sort(valori.begin(), valori.end());
    const std::size_t n = valori.size();
    return n % 2 ? valori[n / 2] : (valori[n / 2 - 1] + valori[n / 2]) / 2;
}

std::pair<double, double> MedianeAlternate(int runde, const std::function<void()> &a,
                                           const std::function<void()> &b)
{
    std::vector<double> ta, tb;
    // Round 0 times a then b, round 1 times b then a, and so on, so with an even runde each goes
    // first equally often. A runde of zero or less gives 0 and 0.
    for (int runda = 0; runda < runde; ++runda) {
        if (runda % 2 == 0) {
            ta.push_back(Cronometreaza(a));
            tb.push_back(Cronometreaza(b));
        } else {
            tb.push_back(Cronometreaza(b));
            ta.push_back(Cronometreaza(a));
        }
    }
    return {Mediana(ta), Mediana(tb)};
}

int CitesteTot(Query &q)
{
    int randuri = 0;
    for (q.Open(); !q.Eof(); q.Next()) {
        // The result of AsVariant is discarded; the call makes every field be converted, as a
        // caller that reads it would.
        for (int i = 0; i < q.FieldCount(); ++i)
            (void)q.Fields(i).AsVariant();
        ++randuri;
    }
    q.Close();
    return randuri;
}

QStringList RanduriText(Query &q)
{
    QStringList randuri;
    for (q.Open(); !q.Eof(); q.Next()) {
        QStringList campuri;
        for (int i = 0; i < q.FieldCount(); ++i)
            campuri << (q.Fields(i).IsNull() ? QStringLiteral("-") : q.Fields(i).AsString());
        randuri << campuri.join(u'|');
    }
    q.Close();
    return randuri;
}

void DeschideRegistru(TDM &dm, const QString &cale, int an)
{
    // The program directory is set before the database opens and the module activates;
    // LoadIdentity comes last, after the year is set.
    dm.DirectorProgram = QCoreApplication::applicationDirPath();
    dm.Db.SetDatabaseName(cale);
    dm.Db.Open();
    dm.ActiveazaModul();
    dm.AnulDeLucru = an;
    dm.LoadIdentity();
}

double MemorieVarfMb()
{
    // Linux reports the peak as the VmHWM line of /proc/self/status; where that file cannot be
    // opened, 0 is returned.
    QFile stare(QStringLiteral("/proc/self/status"));
    if (!stare.open(QIODevice::ReadOnly))
        return 0;
    // readLine returns an empty array at end of file, which ends the loop. Example: "VmHWM:\t
    // 204800 kB" gives "204800 kB" after mid and trimmed, then its first word 204800, and 204800 /
    // 1024 = 200 MB.
    for (QByteArray linie = stare.readLine(); !linie.isEmpty(); linie = stare.readLine())
        if (linie.startsWith("VmHWM:"))
            return linie.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

QByteArray SqlPozitiiBrut()
{
    QString sql = SqlPozitii;
    // Every ":AN" becomes "?", so the raw statement takes one positional year value per
    // occurrence, in order.
    sql.replace(QStringLiteral(":AN"), QStringLiteral("?"));
    return sql.toUtf8();
}

int FetchBrut(Transaction &tr, const QByteArray &sql, const QVariantList &parametri, int maxim,
              const QByteArrayList &coloane)
{
    TransactionGuard garda(tr);
    FbStatus status;
    // A length of 0 tells prepare that the text is zero-terminated, which QByteArray's constData
    // is; 3 is the SQL dialect.
    Firebird::IStatement *statement = tr.DefaultDatabase().Attachment()->prepare(
        &status, tr.Handle(), 0, sql.constData(), 3, Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    status.Check();
    Firebird::IMessageMetadata *intrare = statement->getInputMetadata(&status);
    Firebird::IMessageMetadata *iesire = statement->getOutputMetadata(&status);
    status.Check();
    // The input buffer starts zero-filled, and each parameter given is written at the offset the
    // metadata reports for its position.
    std::vector<unsigned char> valoriIntrare(intrare->getMessageLength(&status));
    for (unsigned i = 0; i < unsigned(parametri.size()); ++i) {
        unsigned char *loc = valoriIntrare.data() + intrare->getOffset(&status, i);
        // A QString is written as a VARCHAR: a two-byte length, then the UTF-8 bytes, cut to the
        // parameter's declared length. Example: "abc" into a slot of length 10 writes 3, then a, b
        // and c. Any other value is written as a four-byte int.
        if (parametri[int(i)].typeId() == QMetaType::QString) {
            const QByteArray text = parametri[int(i)].toString().toUtf8();
            const std::uint16_t lungime =
                std::uint16_t(std::min<qsizetype>(text.size(), qsizetype(intrare->getLength(&status, i))));
            std::memcpy(loc, &lungime, sizeof lungime);
            std::memcpy(loc + 2, text.constData(), lungime);
        } else {
            const int valoare = parametri[int(i)].toInt();
            std::memcpy(loc, &valoare, sizeof valoare);
        }
        // A zero null indicator marks the parameter as not NULL.
        std::memset(valoriIntrare.data() + intrare->getNullOffset(&status, i), 0, sizeof(short));
    }
    std::vector<unsigned> citite; // the columns read, by number
    // With coloane empty every column is read; otherwise only the columns whose alias equals one
    // of the names, compared as bytes.
    for (unsigned i = 0; i < iesire->getCount(&status); ++i)
        if (coloane.isEmpty() || coloane.contains(QByteArray(iesire->getAlias(&status, i))))
            citite.push_back(i);
    const unsigned numar = iesire->getCount(&status);
    std::vector<unsigned> offset(numar), offsetNull(numar), tip(numar), lungimi(numar);
    for (unsigned i = 0; i < numar; ++i) {
        offset[i] = iesire->getOffset(&status, i);
        offsetNull[i] = iesire->getNullOffset(&status, i);
        // Clearing the lowest bit drops Firebird's nullable flag from the type code, so
        // SQL_VARYING + 1 compares equal to SQL_VARYING.
        tip[i] = iesire->getType(&status, i) & ~1u;
        lungimi[i] = iesire->getLength(&status, i);
    }
    status.Check();
    std::vector<unsigned char> rand(iesire->getMessageLength(&status));
    Firebird::IResultSet *cursor =
        statement->openCursor(&status, tr.Handle(), intrare, valoriIntrare.data(), iesire, 0);
    status.Check();
    int randuri = 0;
    qint64 suma = 0;
    // A negative maxim means no limit. The loop also stops on the first fetch that is not
    // RESULT_OK, end of data included, and the Check after it throws if that fetch was an error.
    while ((maxim < 0 || randuri < maxim) &&
           cursor->fetchNext(&status, rand.data()) == Firebird::IStatus::RESULT_OK) {
        for (const unsigned i : citite) {
            short indicator;
            std::memcpy(&indicator, rand.data() + offsetNull[i], sizeof indicator);
            // A non-zero indicator means NULL, and that column adds nothing to the sum.
            if (indicator != 0)
                continue;
            // A VARYING value starts with its two-byte length. A TEXT value fills its full
            // declared length, trailing padding included. Every other type is read as a four-byte
            // int.
            if (tip[i] == SQL_VARYING) {
                std::uint16_t lungime;
                std::memcpy(&lungime, rand.data() + offset[i], sizeof lungime);
                suma +=
                    QString::fromUtf8(reinterpret_cast<const char *>(rand.data() + offset[i] + 2), lungime)
                        .size();
            } else if (tip[i] == SQL_TEXT) {
                suma += QString::fromUtf8(reinterpret_cast<const char *>(rand.data() + offset[i]),
                                          qsizetype(lungimi[i]))
                            .size();
            } else {
                int valoare;
                std::memcpy(&valoare, rand.data() + offset[i], sizeof valoare);
                suma += valoare;
            }
        }
        ++randuri;
    }
    status.Check();
    cursor->close(&status);
    statement->free(&status);
    intrare->release();
    iesire->release();
    // Decoded texts add their length into suma and ints add their value, and the return tests
    // suma, so every value read feeds the result. A sum of exactly -1 returns -1 instead of the
    // row count.
    return suma == -1 ? -1 : randuri;
}

RezultatGenerare RegistruGenerat(TDM &dm, const QString &cale, int an, int gospodarii)
{
    // The module and year are set on dm before the register exists; RegistruUnuiAn then creates it
    // and opens it through dm.Db.
    dm.ActiveazaModul();
    dm.AnulDeLucru = an;
    return RegistruUnuiAn(dm.Db, cale, an, gospodarii, dm.DirectorProgram);
}

std::vector<RandSchimbat> SchimbaMentiuni(TEditorPozitie &editor, const QString &text, int pePagina)
{
    std::vector<RandSchimbat> schimbate;
    // Slot 0 is never visited. A slot whose page is not a TPaginaCapitol, or whose grid has no
    // remarks, is passed over.
    for (int slot = 1; slot < NumarSloturiEditor; ++slot) {
        auto *pagina = dynamic_cast<TPaginaCapitol *>(editor.Slot(slot).Pagina);
        if (!pagina || !pagina->Model().Descriptor().CuMentiuni)
            continue;
        const TDescriptorGrid &d = pagina->Model().Descriptor();
        int numar = 0;
        for (int i = 0; i < pagina->Model().Count() && numar < pePagina; ++i) {
            TLinieValori &linie = *pagina->Model().Linie(i);
            if (!linie.Incarcata)
                continue;
            linie.Mentiuni = text;
            RandSchimbat rand{d.TabelDate, d.ColoanaId, linie.Id, {}};
            for (const TCampValoare &c : d.Campuri)
                rand.Campuri.append(c.Coloana);
            schimbate.push_back(std::move(rand));
            ++numar;
        }
    }
    return schimbate;
}

} // namespace glebar::bench
