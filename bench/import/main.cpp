// bench-import [--households N]: the import of identification data from a
// .xls workbook (read, rows built, positions looked up and created in one
// transaction) timed against reading the same workbook alone plus the same
// INSERTs through the database layer in one transaction, in alternating
// rounds (which one goes first alternates; before each side the year is
// emptied and its deleted versions swept, so that both meet the same table);
// the medians and their ratio are printed. The workbook is written for the
// run by python3-xlwt.

#include "administration/import/ContextImportExcel.h"
#include "administration/import/ImportatoareExcel.h"
#include "devsupport/BenchComun.h"
#include "platform/core/Exceptions.h"
#include "platform/database/Database.h"
#include "platform/database/Query.h"
#include "platform/excel/RegistruXls.h"
#include "register/DM.h"
#include "register/Intrebari.h"
#include "register/schema/Schema.h"

#include <QApplication>
#include <QDir>
#include <QProcess>

#include <cstdio>

using namespace glebar;

namespace {

constexpr int An = 2014;
// An odd count makes the median a single measured round; five rounds run the import first and four
// run the reference first.
constexpr int Runde = 9;

// argv[1] is the output path and argv[2] the household count; row 0 holds the headers, and
// household i gets volume i//1000+1 and position i%1000+1, so i=1234 gives volume 2, position 235.
const char *const ScriptRegistru = R"(
import sys, xlwt
book = xlwt.Workbook(encoding="utf-8")
sheet = book.add_sheet("Gospodarii")
for c, h in enumerate(["Localitate", "Tip", "Vol", "Poz", "Strada", "Nr", "Bl", "Sc", "Et", "Ap"]):
    sheet.write(0, c, h)
for i in range(int(sys.argv[2])):
    for c, v in enumerate(["Vadu", 1, i // 1000 + 1, i % 1000 + 1, "Strada %d" % (i % 97), str(i % 300 + 1), "", "", "", ""]):
        sheet.write(i + 1, c, v)
book.save(sys.argv[1])
)";

// A row limit of 1 << 30 reads the whole first sheet, so both sides always see every household.
TFoaieXls Citeste(const QString &cale)
{
    RegistruXls registru(cale);
    return registru.CitesteFoaia(0, 1 << 30);
}

void Goleste(Database &db)
{
    // The delete is committed by the guard; a throw before Commit leaves the year as it was.
    Transaction tr(db);
    TransactionGuard garda(tr);
    Query q(tr);
    q.SetSQL(QStringLiteral("delete from DATE_DE_IDENTIFICARE where AN = :AN"));
    q.ParamByName("AN").SetAsInteger(An);
    q.ExecQuery();
    garda.Commit();
    // a full read after the commit collects the deleted versions now, not
    // during the next side's inserts
    TransactionGuard citire(tr);
    q.SetSQL(QStringLiteral("select count(*) from DATE_DE_IDENTIFICARE"));
    q.Open();
    q.Close();
}

// One column is built for each request of the importer, taken from the sheet column with the same
// index; row 0 is the header and is skipped, and a missing sheet column gives empty strings.
void Importa(const QString &cale)
{
    const TFoaieXls foaie = Citeste(cale);
    TImportatorExcel imp(TImportatorExcel::Identificare);
    TContextImportExcel context;
    for (size_t c = 0; c < imp.Solicitari().size(); ++c) {
        TColoanaExcel coloana{imp.Solicitari()[c].second, {}};
        for (int r = 1; r < foaie.Randuri; ++r)
            coloana.Valori << (int(c) < foaie.Coloane ? foaie.Celule[size_t(r)][int(c)].trimmed()
                                                      : QString());
        context.ColoaneRezultat.push_back(std::move(coloana));
    }
    imp.AdaugaRanduri(context);
    // the summary the write ends with is for a clerk: answered here
    TIntrebariScriptate prompt;
    // While inlocuite lives, the questions the write asks are answered by the scripted prompt
    // instead of a dialog.
    const TIntrebariInlocuite inlocuite(prompt);
    // A refused write throws, which ends the whole run through the catch in main.
    if (!imp.Scrie())
        throw Exception(QStringLiteral("importul a fost refuzat"));
}

// id is shared across calls and pre-incremented, so each round inserts fresh ID_R values above
// 1,000,000 and never repeats an earlier one.
void Referinta(Database &db, const QString &cale, int &id)
{
    const TFoaieXls foaie = Citeste(cale);
    Transaction tr(db);
    TransactionGuard garda(tr);
    Query q(tr);
    q.SetSQL(QStringLiteral(
        "insert into DATE_DE_IDENTIFICARE (AN, ID_R, TIP, VOL, POZ_NR, ID_LOCALITATE, ADR_STR, ADR_NR, "
        "ADR_BL, "
        "ADR_SC, ADR_ET, ADR_AP) values (:AN, :ID_R, :TIP, :VOL, :POZ_NR, :ID_LOCALITATE, :ADR_STR, :ADR_NR, "
        ":ADR_BL, :ADR_SC, :ADR_ET, :ADR_AP)"));
    static const char *const adresa[] = {"ADR_STR", "ADR_NR", "ADR_BL", "ADR_SC", "ADR_ET", "ADR_AP"};
    for (int r = 1; r < foaie.Randuri; ++r) {
        // Columns 1 to 9 are indexed directly, which relies on every row of the workbook having
        // the ten columns the script writes.
        const QStringList &rand = foaie.Celule[size_t(r)];
        q.ParamByName("AN").SetAsInteger(An);
        q.ParamByName("ID_R").SetAsInteger(++id);
        q.ParamByName("TIP").SetAsInteger(rand[1].toInt());
        q.ParamByName("VOL").SetAsInteger(rand[2].toInt());
        q.ParamByName("POZ_NR").SetAsInteger(rand[3].toInt());
        // Locality 1 is the one main inserts before timing starts.
        q.ParamByName("ID_LOCALITATE").SetAsInteger(1);
        for (int i = 0; i < 6; ++i)
            q.ParamByName(adresa[i]).SetAsString(rand[4 + i]);
        q.ExecQuery();
    }
    garda.Commit();
}

} // namespace

int main(int argc, char **argv)
{
    bench::FaraEcranImplicit();
    QApplication app(argc, argv);
    int gospodarii = 10000;
    const QStringList argumente = app.arguments().mid(1);
    if (argumente.size() == 2 && argumente[0] == QStringLiteral("--households"))
        gospodarii = argumente[1].toInt();
    else if (!argumente.isEmpty()) {
        std::fprintf(stderr, "utilizare: bench-import [--households N]\n");
        return 2;
    }
    auto dosar = bench::DosarDeLucru();
    if (!dosar)
        return 1;
    try {
        const QString registru = QDir(dosar->path()).filePath(QStringLiteral("gospodarii.xls"));
        QProcess python;
        python.start(
            QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"), QString::fromUtf8(ScriptRegistru), registru, QString::number(gospodarii)});
        // The script gets ten minutes; on a timeout or a nonzero exit its stderr is shown and
        // nothing is timed.
        if (!python.waitForFinished(600000) || python.exitCode() != 0) {
            std::fprintf(stderr, "the workbook could not be written (python3-xlwt): %s\n",
                         python.readAllStandardError().constData());
            return 1;
        }
        const QString baza = QDir(dosar->path()).filePath(QStringLiteral("import.fdb"));
        CreateRegisterDatabase(baza, An);
        TDM dm;
        dm.Db.SetDatabaseName(baza);
        dm.Db.Open();
        dm.ActiveazaModul();
        dm.AnulDeLucru = An;
        {
            Transaction tr(dm.Db);
            TransactionGuard garda(tr);
            Query q(tr);
            // Locality 1, "Vadu", matches the name the script writes, so the importer's lookup
            // finds it instead of failing.
            q.SetSQL(QStringLiteral(
                "insert into CFG_LOCALITATI (ID_LOCALITATE, DENUMIRE, RANG) values (1, 'Vadu', 0)"));
            q.ExecQuery();
            garda.Commit();
        }
        // Loaded after the commit, so the in-memory list of localities already holds "Vadu" when
        // the import runs.
        LoadLocalities(*ListaLocalitati);

        std::vector<double> timpiImport, referinta;
        int id = 1000000;
        const auto import = [&] {
            Goleste(dm.Db);
            timpiImport.push_back(bench::Cronometreaza([&] { Importa(registru); }));
        };
        const auto ref = [&] {
            Goleste(dm.Db);
            referinta.push_back(bench::Cronometreaza([&] { Referinta(dm.Db, registru, id); }));
        };
        // one round of each warms the caches and is not counted
        import();
        ref();
        timpiImport.clear();
        referinta.clear();
        for (int runda = 0; runda < Runde; ++runda) {
            // Even rounds put the import first, odd rounds the reference, so neither side always
            // meets the caches the other just warmed.
            if (runda % 2 == 0) {
                import();
                ref();
            } else {
                ref();
                import();
            }
        }
        const double mi = bench::Mediana(timpiImport), mr = bench::Mediana(referinta);
        std::printf("import households: %d\n", gospodarii);
        std::printf("import time: %.1f ms\n", mi);
        std::printf("read and insert time: %.1f ms\n", mr);
        // Above 1 means the import costs more than reading the workbook plus the bare inserts.
        std::printf("import ratio: %.2f\n", mi / mr);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "Eroare: %s\n", e.what());
        return 1;
    }
    return 0;
}
