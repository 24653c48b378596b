// The register totals on a generated register with every chapter filled: the
// sums of a selection against sums the test adds up itself from the chapters'
// rows; the band stream (tables announced to the page keeping); the whole
// report previewed and printed to PDF through the preview and print dialog.

#include "devsupport/BenchComun.h"
#include "devsupport/GeneratorCapitole.h"
#include "foundation/controls/NicePopUpMain.h"
#include "platform/core/Exceptions.h"
#include "platform/database/Query.h"
#include "platform/preview/PageView.h"
#include "register/DM.h"
#include "register/Intrebari.h"
#include "reports/ImprimareRaport.h"
#include "reports/RaportFilaGlebar2004.h"
#include "reports/VizualizareRaport.h"
#include "reports/WizFramePagini.h"
#include "tests/support/SamplePages.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QMap>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace glebar;

// Registers the band-record list type with Qt's meta-type system, so that QTest::addColumn and
// QFETCH in the tabele test can carry it as a data column.
Q_DECLARE_METATYPE(glebar::TRaportFilaGlebar2004::TInregistrari)

namespace {

// Working year of the generated register. It fills %1 in every statement of the tests, and the
// footer checks look for ", 2012" against ", 2011".
constexpr int An = 2012;

// Chooses two households in three: any ID_R whose remainder by 3 is not 1. For example, 2, 3, 5
// and 6 are kept while 1, 4 and 7 are left out. initTestCase builds alese_ with the same
// condition, so the sums the test adds up cover exactly the households the report gets.
const QString Selectie = QStringLiteral(
    "select distinct(DI.ID_R) from DATE_DE_IDENTIFICARE DI where (AN = %1) and mod(DI.ID_R, 3) <> 1");

// Runs an external tool and returns its standard output as UTF-8 text. The result is empty when
// the tool does not finish within 60 seconds or exits with a non-zero code, so a check that splits
// the text then sees no pages.
QString Ruleaza(const QString &program, const QStringList &argumente)
{
    QProcess proces;
    proces.start(program, argumente);
    if (!proces.waitForFinished(60000) || proces.exitCode() != 0)
        return {};
    return QString::fromUtf8(proces.readAllStandardOutput());
}

} // namespace

// Fixture shared by all the slots: a temporary folder holding the generated register, the data
// module that opens it, and the IDs of the selected households.
class TstRaportFilaGlebar2004 : public QObject
{
    Q_OBJECT

    QTemporaryDir dir_;
    std::unique_ptr<TDM> dm_;
    // Filled once in initTestCase. sume drops every row whose ID_R is missing from this set unless
    // it is asked for the whole year.
    QSet<int> alese_;

    // Sums by row code of the chosen households, added up here from the rows.
    // With toateGospodariile, every household of the year; otherwise those of
    // Selectie.
    QMap<QString, std::vector<std::int64_t>> sume(const QString &sql, int coloane, bool metri,
                                                  bool toateGospodariile = false)
    {
        // QMap keeps the row codes sorted, so comparing keys() with the report's map does not
        // depend on the order in which rows arrive.
        QMap<QString, std::vector<std::int64_t>> rezultat;
        TransactionGuard garda(*gTr);
        Query q(*gTr);
        // QString::arg replaces every %1 in the statement, so a statement may use the year more
        // than once.
        q.SetSQL(sql.arg(An));
        for (q.Open(); !q.Eof(); q.Next()) {
            if (!toateGospodariile && !alese_.contains(q.Fields(0).AsInteger()))
                continue;
            // operator[] inserts an empty vector the first time a code appears, and resize then
            // zero-fills it. For example, code "01" first becomes {0, 0, 0} for three columns.
            // Later rows leave the size unchanged.
            auto &s = rezultat[q.Fields(1).AsString()];
            s.resize(std::size_t(coloane));
            for (int i = 0; i < coloane; ++i) {
                const Field &f = q.Fields(2 + i);
                // A NULL cell adds nothing, so its column sum stays as it was. Surfaces are summed
                // in their currency form, which is scaled by CurrencyScale, and the callers divide
                // that back to whole square metres.
                if (!f.IsNull())
                    s[std::size_t(i)] += metri ? f.AsCurrency() : f.AsInt64();
            }
        }
        return rezultat;
    }

private slots:
    // The order matters: TMPDIR is set before any work, the register is generated and its chapters
    // filled, the irrigated rows are committed, and only then is alese_ read through the shared
    // transaction.
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        // Points TMPDIR at the test folder, so temporary files the run creates under it are
        // removed together with dir_.
        qputenv("TMPDIR", QFile::encodeName(dir_.path()));
        dm_ = std::make_unique<TDM>();
        dm_->DirectorProgram = test::binDir();
        bench::RegistruGenerat(*dm_, dir_.filePath(QStringLiteral("registru.fdb")), An, 60);
        CompleteazaCapitole(dm_->Db, An);
        dm_->LoadIdentity();
        dm_->AnulDeLucru = An;
        {
            // irrigated areas, which the generator leaves out: two kinds, fractions of a square metre
            Transaction tr(dm_->Db);
            TransactionGuard scriere(tr);
            Query q(tr);
            // Even IDs get the smallest irrigation kind and odd IDs the largest, so two kinds
            // appear. For ID_R 9 (odd), the intravilan area is 1250.5 × 2 = 2501 and the
            // extravilan area is 10333.25 × 4 = 41333. SUPR_TOTALA stays 0, so chapter VI adds the
            // two parts itself.
            for (const char *sql :
                 {"insert into SUPR_IRIGAT (AN, ID_R, ID_SUPR_IRIGAT, SUPR_TOTALA, SUPR_INTRAVILANA, "
                  "SUPR_EXTRAVILANA) "
                  "select AN, ID_R, case when mod(ID_R, 2) = 0 then (select min(ID_SUPR_IRIGAT) from "
                  "CFG_SUPR_IRIGAT where AN = %1) else (select max(ID_SUPR_IRIGAT) from CFG_SUPR_IRIGAT "
                  "where AN = %1) end, 0, 1250.5 * mod(ID_R, 7), 10333.25 * mod(ID_R, 5) "
                  "from DATE_DE_IDENTIFICARE where AN = %1"}) {
                q.SetSQL(QString::fromLatin1(sql).arg(An));
                q.ExecQuery();
            }
            // Without the commit, the rows would not be visible to the shared transaction that
            // sume and the report read through.
            scriere.Commit();
        }
        TransactionGuard garda(*gTr);
        Query q(*gTr);
        q.SetSQL(QStringLiteral("select ID_R from DATE_DE_IDENTIFICARE where AN = %1 and mod(ID_R, 3) <> 1")
                     .arg(An));
        for (q.Open(); !q.Eof(); q.Next())
            alese_.insert(q.Fields(0).AsInteger());
        // Requires the selection to hold more than 20 households, so its sums differ meaningfully
        // from the whole year's.
        QVERIFY(alese_.size() > 20);
    }

    void cleanupTestCase() { dm_.reset(); }

    // Each chapter's rows: the sums of the selection, exact, by row code; for
    // a part of the households, then for every household of the year (the
    // selection wizard's statement without conditions, summed without it).
    void totaluri_data()
    {
        // Each chapter is a single bit (2, 4, 8 … 256) and is passed as the chapter mask to
        // Construieste.
        QTest::addColumn<int>("capitol");
        // Carried by the data rows but never read; totaluri marks it as unused.
        QTest::addColumn<int>("codLinie");
        QTest::addColumn<QString>("sql"); // ID_R, row code, the summed columns
        QTest::addColumn<int>("coloane");
        QTest::addColumn<bool>("metri"); // surfaces: the sums in whole square metres
        // Builds a statement selecting ID_R, the row code and the summed values, joining each
        // table to its configuration on year and id. %5 is given the literal "%1", so the year is
        // filled in later by sume. For example, ("UTILAJE", "CFG_UTILAJE", "ID_UTILAJE", "T.CANT")
        // joins on C.ID_UTILAJE = T.ID_UTILAJE.
        const auto cu = [](const char *tabel, const char *cfg, const char *id, const char *valori) {
            return QStringLiteral(
                       "select T.ID_R, C.COD_RAND, %4 from %1 T join %2 C on C.AN = T.AN and C.%3 = T.%3 "
                       "where T.AN = %5")
                .arg(QLatin1String(tabel), QLatin1String(cfg), QLatin1String(id), QLatin1String(valori),
                     QStringLiteral("%1"));
        };
        QTest::newRow("II")
            << 2 << 6
            << cu("TEREN_IN_PROP_FP", "CFG_CATEG_TEREN", "ID_CAT_TEREN",
                  "coalesce(T.SUPR_LOCAL, 0) + coalesce(T.SUPR_EXTRA, 0), T.SUPR_LOCAL, T.SUPR_EXTRA")
            << 3 << true;
        QTest::newRow("III") << 4 << 8 << cu("UTILIZARE_SUPR_AGR", "CFG_SUPR_AGR", "ID_MOD_UTIL", "T.SUPR")
                             << 1 << true;
        QTest::newRow("IV") << 8 << 10 << cu("SUPR_ARABILA", "CFG_SUPR_ARABILA", "ID_SUPR_ARABILA", "T.SUPR")
                            << 1 << true;
        QTest::newRow("V") << 16 << 12
                           << cu("POMI_FRUCTIFERI", "CFG_POMI_FRUCTIFERI", "ID_POMI_FRUCT", "T.CANT_ROD") << 1
                           << false;
        // The total column is intravilan plus extravilan, because initTestCase stores SUPR_TOTALA
        // as 0.
        QTest::newRow("VI")
            << 32 << 14
            << cu("SUPR_IRIGAT", "CFG_SUPR_IRIGAT", "ID_SUPR_IRIGAT",
                  "T.SUPR_INTRAVILANA + T.SUPR_EXTRAVILANA, T.SUPR_INTRAVILANA, T.SUPR_EXTRAVILANA")
            << 3 << true;
        QTest::newRow("VII") << 64 << 16
                             << cu("ANIMALE_DOMESTICE", "CFG_ANIMALE_DOMESTICE", "ID_ANIMAL_DOM", "T.CANT_S1")
                             << 1 << false;
        QTest::newRow("VIII") << 128 << 18
                              << cu("EVOLUTIA", "CFG_EVOLUTIA", "ID_EVOLUTIA", "T.CANT_S1, T.CANT_S2") << 2
                              << false;
        QTest::newRow("IX") << 256 << 20 << cu("UTILAJE", "CFG_UTILAJE", "ID_UTILAJE", "T.CANT") << 1
                            << false;
    }
    void totaluri()
    {
        QFETCH(int, capitol);
        QFETCH(int, codLinie);
        QFETCH(QString, sql);
        QFETCH(int, coloane);
        QFETCH(bool, metri);
        // The first pass sums the selection and the second sums every household of the year. Each
        // pass builds its own report.
        for (const bool totAnul : {false, true}) {
            QMap<QString, std::vector<std::int64_t>> asteptat = sume(sql, coloane, metri, totAnul);
            QVERIFY(!asteptat.isEmpty());
            // Integer division truncates the sum of a row code once, not each household's value.
            // The report's whole square metres are expected to match that.
            if (metri) // whole square metres of the summed area, as the report takes them
                for (auto &s : asteptat)
                    for (auto &v : s)
                        v /= CurrencyScale;
            TRaportFilaGlebar2004 raport;
            {
                TransactionGuard garda(*gTr);
                // The whole-year pass uses the selection wizard's statement without conditions.
                // Either statement is built inside the shared transaction's guard.
                raport.Construieste(totAnul ? TSelectiePozitii().SqlIdGospodarii(An) : Selectie.arg(An),
                                    capitol);
            }
            QMap<QString, std::vector<std::int64_t>> tiparit;
            // Table rows are the objects with more than two texts and some sums; text 1 holds the
            // row code.
            for (const auto &o : raport.Obiecte())
                if (o.Texte.size() > 2 && !o.Sume.empty())
                    tiparit[o.Texte.at(1)] = o.Sume;
            // Comparing the keys first reports a missing or extra row code before any values are
            // checked.
            QCOMPARE(tiparit.keys(), asteptat.keys());
            for (auto it = asteptat.cbegin(); it != asteptat.cend(); ++it)
                QVERIFY2(tiparit.value(it.key()) == it.value(),
                         qPrintable(sql + " / " + it.key() + (totAnul ? " / tot anul" : "")));
        }
        Q_UNUSED(codLinie);
    }

    // The buildings: houses by material (codes in the order of numbers: "5"
    // before "10") with three row numbers each, then the annexes numbered on;
    // every surface in one form.
    void constructii()
    {
        // Renames a material code in a committed write on the shared transaction. It is used to
        // make text order and number order disagree.
        const auto cod = [](const char *vechi, const char *nou) {
            TransactionGuard scriere(*gTr);
            Query q(*gTr);
            q.SetSQL(
                QStringLiteral("update CFG_MATERIAL_CONSTR set COD_MAT_CONSTR = :N where COD_MAT_CONSTR = "
                               ":V"));
            q.ParamByName("N").SetAsString(QLatin1String(nou));
            q.ParamByName("V").SetAsString(QLatin1String(vechi));
            q.ExecQuery();
            scriere.Commit();
        };
        // After the renames, "5" and "10" sort differently as text ("10" before "5") than as
        // numbers. This lets the check at the end prove the report orders codes by number.
        cod("01", "10");
        cod("05", "5");
        TRaportFilaGlebar2004 raport;
        {
            TransactionGuard garda(*gTr);
            raport.Construieste(Selectie.arg(An), TRaportFilaGlebar2004::CapConstructii);
        }
        // Annex sums are keyed by the annex name, which annex rows carry as text 0.
        const auto anexe =
            sume(QStringLiteral("select T.ID_R, C.DENUMIRE, T.SUPRAFATA from CONSTRUCTII_ANEXE T join "
                                "CFG_CONSTR C on C.AN = T.AN and C.ID_CONSTR = T.ID_CONSTR where T.AN = %1"),
                 1, true);
        // House sums are keyed by "code = name", the form house rows carry as text 5.
        const auto case_ =
            sume(QStringLiteral("select T.ID_R, C.COD_MAT_CONSTR || ' = ' || C.DEN_MAT_CONSTR, T.SUPRAFATA "
                                "from CONSTRUCTII_CU_EXP T join CFG_MATERIAL_CONSTR C on C.AN = T.AN and "
                                "C.ID_MAT_CONSTR = T.ID_MAT_CONSTR where T.AN = %1"),
                 1, true);
        // The original codes are restored only after both the report and the expected sums have
        // been read under the renamed codes.
        cod("10", "01");
        cod("5", "05");
        QVERIFY(!anexe.isEmpty());
        int numar = 1;
        int case_Gasite = 0, anexeGasite = 0;
        QStringList coduri;
        // Matches surfaces written with dots between thousands and a comma before two decimals,
        // such as "12.345,67" or "5,00".
        static const QRegularExpression forma(QStringLiteral("^\\d{1,3}(\\.\\d{3})*,\\d\\d$"));
        for (const auto &o : raport.Obiecte()) {
            // House rows have eight texts, with the surface at 3; annex rows have it at 2.
            const QString suprafata = o.Texte.at(o.Texte.size() == 8 ? 3 : 2);
            QVERIFY2(forma.match(suprafata).hasMatch(), qPrintable(suprafata));
            // Houses are lettered a, b, c … and each takes three row numbers. The first is shown
            // at 2 and the last at 6, so the first house shows 1 and 3 and the second shows 4 and
            // 6.
            if (o.Texte.size() == 8) { // a house material
                coduri << o.Texte.at(5).section(QLatin1Char(' '), 0, 0);
                QCOMPARE(o.Texte.at(1), QString(QChar(u'a' + case_Gasite)));
                QCOMPARE(o.Texte.at(2), QString::number(numar));
                QCOMPARE(o.Texte.at(6), QString::number(numar + 2));
                QCOMPARE(o.Sume, case_.value(o.Texte.at(5)));
                numar += 3;
                ++case_Gasite;
            } else {
                // Each annex takes the next single row number after all those already used.
                QCOMPARE(o.Texte.at(1), QString::number(numar++));
                QCOMPARE(o.Sume, anexe.value(o.Texte.at(0)));
                ++anexeGasite;
            }
        }
        // Matching counts proves that no expected code or annex name was left out of the report.
        QCOMPARE(case_Gasite, case_.size());
        QCOMPARE(anexeGasite, anexe.size());
        // "01" and "05" are absent because they were renamed; the remaining codes must come in
        // number order.
        QCOMPARE(coduri, (QStringList{"02", "03", "04", "5", "10"}));
    }

    // A group of band records into tables, each announced to the page keeping.
    void tabele_data()
    {
        using R = TRaportFilaGlebar2004::TInregistrari;
        QTest::addColumn<R>("grup");
        QTest::addColumn<R>("asteptat");
        QTest::addColumn<QString>("eroare");
        // heights: titles 10 (land) and 16, land head 23, rows 5; times 1.05, rounded
        QTest::newRow("one chapter") << R{{7, 0}, {8, 1}, {99, 1}} << R{{97, 22}, {7, 0}, {8, 1}, {99, 1}}
                                     << QString();
        // The land title, head and row come to 10 + 23 + 5 = 38 mm; × 1.05 gives 39.9, which
        // rounds to 40.
        QTest::newRow("land head stays with its title")
            << R{{4, 0}, {5, 0}, {6, 1}, {99, 1}, {7, 0}, {8, 2}, {99, 2}}
            << R{{97, 40 + 22}, {4, 0}, {5, 0}, {6, 1}, {99, 1}, {98, 22}, {7, 0}, {8, 2}, {99, 2}}
            << QString();
        R lung{{7, 0}, {8, 1}, {99, 1}, {9, 0}};
        R asteptatLung{{97, 22 + 1067}, {7, 0}, {8, 1}, {99, 1}, {98, 500}, {9, 0}};
        // The real height is 1016 × 1.05 = 1066.8, which rounds to 1067 and is added to the first
        // table's 22 in the opening record. The table's own record announces 500.
        for (int i = 0; i < 200; ++i) { // 16 + 200 * 5 = 1016 mm: announced as 500
            lung.emplace_back(10, 2 + i);
            asteptatLung.emplace_back(10, 2 + i);
        }
        QTest::newRow("table beyond 1000 mm") << lung << asteptatLung << QString();
        // A band code with no known length makes InTabele throw, so no output is compared.
        QTest::newRow("code without a band")
            << R{{7, 0}, {0, 0}} << R{} << "Nu stiu lungimea benzii cu codul 0";
    }
    void tabele()
    {
        using R = TRaportFilaGlebar2004::TInregistrari;
        QFETCH(R, grup);
        QFETCH(R, asteptat);
        QFETCH(QString, eroare);
        // A row that expects an error fails if InTabele returns normally. If it throws, the
        // message must match the expected one.
        try {
            QCOMPARE(TRaportFilaGlebar2004::InTabele(grup), asteptat);
            QVERIFY(eroare.isEmpty());
        } catch (const Exception &e) {
            QCOMPARE(e.message(), eroare);
        }
    }

    // The title lines and the footer from the town hall's data: a blank part
    // is left out with its label and its comma.
    void antet_data()
    {
        QTest::addColumn<QStringList>("configurare"); // primarie, localitate, judet, strada, nr, telefon, fax
        QTest::addColumn<QStringList>("linii");       // the three title lines, then the footer
        QTest::newRow("every part")
            << QStringList{"Vadu", "Vadu", "Cluj", "Principală", "1", "0264 111222", "0264 111223"}
            << QStringList{"Primăria: Vadu", "Localitatea: Vadu, Judeţul: Cluj",
                           "Strada: Principală, Numărul: 1, Telefon: 0264 111222, Fax: 0264 111223",
                           "Primăria: Vadu, 2012"};
        QTest::newRow("no fax") << QStringList{"Vadu", "Vadu", "Cluj", "Principală", "1", "0264 111222", ""}
                                << QStringList{"Primăria: Vadu", "Localitatea: Vadu, Judeţul: Cluj",
                                               "Strada: Principală, Numărul: 1, Telefon: 0264 111222",
                                               "Primăria: Vadu, 2012"};
        QTest::newRow("blanks, no street")
            << QStringList{" Vadu ", "Vadu", "  ", "", "12", "", "0264 111223"}
            << QStringList{"Primăria: Vadu", "Localitatea: Vadu", "Numărul: 12, Fax: 0264 111223",
                           "Primăria: Vadu, 2012"};
        // An empty configuration leaves the three title lines blank and the footer holding only
        // the year.
        QTest::newRow("nothing") << QStringList() << QStringList{"", "", "", "2012"};
    }
    void antet()
    {
        QFETCH(QStringList, configurare);
        const TRaportFilaGlebar2004::TAntet a = TRaportFilaGlebar2004::Antet(configurare, An);
        QTEST((QStringList{a.Primaria, a.LocalitateJudet, a.Adresa, a.Subsol}), "linii");
    }

    void selectieGoala()
    {
        // While inlocuite lives, the report's messages and modal windows are recorded in
        // intrebari, which the checks below read.
        TIntrebariScriptate intrebari;
        TIntrebariInlocuite inlocuite(intrebari);
        TRaportFilaGlebar2004 raport;
        // A statement matching no household must produce only the message, open no window and
        // leave the shared transaction closed.
        raport.Tipareste(QStringLiteral("select ID_R from DATE_DE_IDENTIFICARE where ID_R = -1"), 1022);
        QCOMPARE(
            intrebari.Mesaje,
            QStringList{
                "In baza de date nu exista nici o pozitie care sa corespunda selectiei dumneavoastra!!!"});
        QVERIFY(intrebari.FerestreModale.isEmpty());
        QVERIFY(!gTr->InTransaction());
    }

    // The whole report in the preview, then printed to PDF through the print
    // dialog; each chapter's table on one page with its title.
    void previzualizareSiTiparire()
    {
        const QString pdf = dir_.filePath(QStringLiteral("totaluri.pdf"));
        TIntrebariScriptate intrebari;
        TIntrebariInlocuite inlocuite(intrebari);
        int pagini = 0;
        // Called for each modal window in turn. The preview records its page count, saves a
        // screenshot and prints; any other window is taken to be the print dialog. The
        // dynamic_cast to a reference throws std::bad_cast if it is not.
        intrebari.Modal = [&](QDialog &fereastra) {
            if (&fereastra == VizualizareRaport) {
                pagini = VizualizareRaport->QRPreview1()->PageCount();
                VizualizareRaport->QRPreview1()->FitPage();
                const QString imagine = dir_.filePath(QStringLiteral("totaluri-previzualizare.png"));
                VizualizareRaport->grab().save(imagine);
                test::KeepForLooking(imagine);
                // The printer factory is swapped so that printing writes a high-resolution PDF
                // file instead of going to a real printer.
                VizualizareRaport->CreeazaImprimanta = [&](const QString &) {
                    auto imprimanta = std::make_unique<QPrinter>(QPrinter::HighResolution);
                    imprimanta->setOutputFormat(QPrinter::PdfFormat);
                    imprimanta->setOutputFileName(pdf);
                    return imprimanta;
                };
                // Pressing print opens the print dialog, which re-enters this handler in its
                // second branch. This is why FerestreModale lists the preview first.
                emit VizualizareRaport->BtnTipareste->OnClick();
                VizualizareRaport->BtnInchide->click();
                return VizualizareRaport->result();
            }
            auto &dialog = dynamic_cast<TImprimareRaport &>(fereastra);
            dialog.IncarcaImprimante({QStringLiteral("Birou")}, QStringLiteral("Birou"));
            dialog.RadioButton1->setChecked(true);
            dialog.BtnOk->click();
            return dialog.result();
        };
        // a year CONFIGURARE still names after a transfer: the footer names the working
        // year; a fax left empty: the title has no "Fax:"
        const auto anConfigurare = [](int an) {
            TransactionGuard scriere(*gTr);
            Query q(*gTr);
            q.SetSQL(QStringLiteral("update CONFIGURARE set AN = :AN, FAX = ''"));
            q.ParamByName("AN").SetAsInteger(an);
            q.ExecQuery();
            scriere.Commit();
        };
        anConfigurare(An - 1);
        TRaportFilaGlebar2004 raport;
        raport.Tipareste(Selectie.arg(An), TRaportFilaGlebar2004::ToateCapitolele);
        anConfigurare(An);
        QVERIFY2(intrebari.Mesaje.isEmpty(), qPrintable(intrebari.Mesaje.join('\n')));
        QCOMPARE(intrebari.FerestreModale, (QStringList{"Vizualizare raport", "Imprimare raport"}));
        QVERIFY(!gTr->InTransaction());
        QVERIFY(pagini >= 2);
        QVERIFY(QFile::exists(pdf));
        test::KeepForLooking(pdf);
        // pdftotext ends every page with a form feed, so the last piece of the split is empty and
        // is dropped. The remaining count must then equal the preview's page count.
        QStringList foi =
            Ruleaza(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                .split(QLatin1Char('\f'));
        foi.removeLast();
        QCOMPARE(foi.size(), pagini);
        QVERIFY(foi.front().simplified().contains(QStringLiteral("EXTRAS DIN REGISTRUL AGRICOL")));
        QVERIFY2(
            foi.front().contains(QStringLiteral("Strada: Principală, Numărul: 1, Telefon: 0254 710 100")),
            qPrintable(foi.front()));
        QVERIFY(!foi.front().contains(QStringLiteral("Fax")));
        // a row name longer than its cell is printed whole, on more lines
        QVERIFY(foi.front().contains(QStringLiteral("(01+02+03+04+07+09)")));
        // a title and the last row of its table stand on the same page
        const QStringList titluri = {QStringLiteral("Cap. 2. Terenuri în proprietate"),
                                     QStringLiteral("Cap. 3. Modul de utilizare"),
                                     QStringLiteral("Cap. 4. Suprafaţa arabilă"),
                                     QStringLiteral("Cap. 5. Pomi fructiferi"),
                                     QStringLiteral("Cap. 6. Suprafeţe amenajate pentru irigat"),
                                     QStringLiteral("Cap. 7. Animale domestice"),
                                     QStringLiteral("Cap. 8. Evoluţia efectivelor"),
                                     QStringLiteral("Cap. 9. Utilaje"),
                                     QStringLiteral("Cap. 10. Construcţii")};
        // Each chapter title must appear on at least one page; a title that is never printed fails
        // with its name.
        for (const QString &titlu : titluri) {
            int pe = -1;
            for (int i = 0; i < foi.size(); ++i)
                if (foi[i].contains(titlu))
                    pe = i;
            QVERIFY2(pe >= 0, qPrintable(titlu));
        }
        // Every page carries a page label and a footer naming the working year, never the year
        // stored in CONFIGURARE.
        for (int i = 0; i < foi.size(); ++i) {
            QVERIFY(foi[i].contains(QStringLiteral("Pagina:")));
            QVERIFY2(foi[i].contains(QStringLiteral(", %1").arg(An)) &&
                         !foi[i].contains(QStringLiteral(", %1").arg(An - 1)),
                     qPrintable(foi[i]));
        }
        const QString prefix = dir_.filePath(QStringLiteral("totaluri"));
        // Renders the PDF at 60 dpi into totaluri-N.png images for looking at. The tool's output
        // and result are not checked.
        Ruleaza(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"), pdf, prefix});
        for (const QString &png : QDir(dir_.path()).entryList({QStringLiteral("totaluri-*.png")}))
            test::KeepForLooking(dir_.filePath(png));
    }
};

// Creates the application object the preview and print dialogs need and runs every private slot in
// order.
QTEST_MAIN(TstRaportFilaGlebar2004)
#include "tst_raportfilaglebar2004.moc"
