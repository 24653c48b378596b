// The definitions of the issued documents (their grammar, its errors with the
// line numbers) and the value every field type proposes for a fixture
// household; the definitions shipped with the program load and each one's
// layout declares exactly its fields, the number and the date.

#include "platform/database/Database.h"
#include "platform/database/Query.h"
#include "platform/reporting/Render.h"
#include "platform/reporting/Report.h"
#include "register/DM.h"
#include "reports/documents/InfoDocument.h"
#include "tests/reports/DocumenteFixture.h"
#include "tests/reports/TexteRaport.h"
#include "tests/support/SamplePages.h"
#include "tests/support/TestSupport.h"

#include <QtTest>

using namespace glebar;

// Registers TFelEditor with Qt's meta-type system, which tipuri_data needs for its "fel" column
// and tipuri needs for QFETCH of it.
Q_DECLARE_METATYPE(TFelEditor)

namespace {

// Builds the whole error text a definition load is expected to raise: the line counts from 1 and
// includes blank and comment lines, and "\n\r" comes before the message. For example LaLinia(3,
// "X") gives "La linia 3 am intampinat eroarea:\n\rX". gramatica compares the full string, so this
// prefix must match the loader's text exactly.
QString LaLinia(int linie, const QString &mesaj)
{
    return QStringLiteral("La linia %1 am intampinat eroarea:\n\r").arg(linie) + mesaj;
}

// The proposal of the current row's field type for its household, inside the
// caller's transaction; the fields are named as the stored values of the
// fixture's "Tip" documents.
TPropunere PropunereaRandului()
{
    // Reads the current data row, so it can only be called from a test function whose data has
    // "cheie" and "idR" columns: tipuri, and tipuriInTimpulUneiCitiri, which reuses tipuri_data.
    QFETCH(QString, cheie);
    QFETCH(int, idR);
    // The key "ServiciuPublic" is proposed under the field "Serviciu"; every other key, including
    // types that ignore the field, goes under "Scop".
    const QString cimp =
        cheie == QLatin1String("ServiciuPublic") ? QStringLiteral("Serviciu") : QStringLiteral("Scop");
    return TListaTipuriDeDate().CautaTip(cheie).Propune(idR, cimp, QStringLiteral("Tip"));
}

// The pages of a document's layout with the values given and every other
// variable empty, kept for looking as <test row>.pdf.
void Tipareste(const QString &layout, const QList<QPair<QString, QString>> &valori,
               reporting::PreparedPages &pagini)
{
    // The report is local to this call, and only the prepared pages leave it. A failing QVERIFY
    // here returns from this helper alone, which is why each caller checks
    // QTest::currentTestFailed afterwards.
    reporting::Report r;
    QVERIFY2(r.LoadFromFile(DM->ReportTemplatePath(layout)), qPrintable(r.LoadError()));
    // Every declared variable is first set to the empty quoted text. A variable the row does not
    // give therefore prints empty, instead of keeping whatever the layout holds.
    for (const QString &categorie : r.Categories())
        for (const QString &v : r.VariablesOf(categorie))
            r.SetVariable(v, QStringLiteral("''"));
    // A pair whose name the layout does not declare is skipped. This lets one value list serve
    // every layout in a data table. Values are wrapped in single quotes, the same form used for
    // the empty text above.
    for (const auto &[nume, valoare] : valori)
        if (r.HasVariable(nume))
            r.SetVariable(nume, QLatin1Char('\'') + valoare + QLatin1Char('\''));
    // Gives the layout its emblems dataset with one row whose two values are empty Values, so the
    // certificate prepares with no emblem images.
    reporting::MemoryDataset embleme(QStringLiteral("fEmbleme"),
                                     {QStringLiteral("Nationala"), QStringLiteral("Resedinta")});
    embleme.AppendRow({reporting::Value(), reporting::Value()});
    r.RegisterDataset(&embleme);
    // An empty message means Prepare finished without raising an error.
    QCOMPARE(test::messageOf([&r] { r.Prepare(); }), QString());
    // The pages are copied into the caller's argument before the report goes out of scope.
    pagini = r.Pages();
    // The PDF name is "<test function>-<data tag>.pdf", with each space turned into a dash and
    // commas removed. For example, the row "teren, scop" of valoareMaiLungaDecatOFoaie becomes
    // "teren,-scop" and then "valoareMaiLungaDecatOFoaie-teren-scop.pdf".
    QTemporaryDir dir;
    const QString pdf = dir.filePath(
        QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char('-') +
        QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')).remove(',') +
        QStringLiteral(".pdf"));
    reporting::ExportPdf(pagini, pdf);
    test::KeepForLooking(pdf);
}

} // namespace

// Every test uses the one document fixture that initTestCase creates. It provides the program
// directory with the shipped definitions and the register database with households 1 to 5 of 2012.
class TestDocumente : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::RegistruDocumente> r_;

private slots:
    void initTestCase() { r_ = std::make_unique<test::RegistruDocumente>(); }
    void cleanupTestCase() { r_.reset(); }

    // Each row pairs a definition text with the exact error it must raise, or with an empty
    // message when it must load.
    void gramatica_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("mesaj"); // empty: loads

        // In the definition text "\\" is a single backslash, so the document's name holds
        // "Adeverinte\Teren", the form definitii expects.
        const QString doc = QStringLiteral("document \"Adeverinte\\Teren\"\n");
        // The limit is 64 characters: 65 'a's are one too many, while the 64-character row below
        // must load.
        const QString lung = QString(65, QLatin1Char('a'));
        QTest::newRow("comentarii si linii goale") << "# antet\n\n   \n" + doc + "raport=\"T.fr3\"\n  # x\n"
                                                   << "";
        QTest::newRow("cimp inainte de document") << "# antet\n\ncimp A:judet \"Judet\"\n"
                                                  << LaLinia(3, "Am \"cimp\" fara sa am document.");
        QTest::newRow("atribuire inainte de document") << "raport=\"T.fr3\"\n"
                                                       << LaLinia(1, "Assignment inainte de \"document\"");
        // The expected message names the variable "raport " with its trailing space. The name is
        // everything before '=', so a space before '=' is an error rather than being trimmed.
        QTest::newRow("spatiu inainte de egal") << doc + "raport =\"T.fr3\"\n"
                                                << LaLinia(2, "Nu stiu ce sa fac cu variabila raport ");
        QTest::newRow("alta variabila") << doc + "titlu=\"x\"\n"
                                        << LaLinia(2, "Nu stiu ce sa fac cu variabila titlu");
        QTest::newRow("valoare fara ghilimele")
            << doc + "raport=abc\n"
            << LaLinia(2, "abc nu este un numar; Pentru text folositi ghilimele");
        QTest::newRow("comanda necunoscuta") << doc + "\nfisier T.fr3\n"
                                             << LaLinia(3, "De cunosc comanda fisier");
        QTest::newRow("document fara ghilimele") << "document Teren\n"
                                                 << LaLinia(1, "Nu gasesc inceputul ghilimelelor");
        QTest::newRow("fara doua puncte")
            << doc + "cimp A judet \"J\"\n"
            << LaLinia(2, "Nu gasesc \":\" - adica delimitatorul dintre numele cimpului si tipul de date");
        QTest::newRow("caractere interzise")
            << doc + "cimp Nume-1:judet \"J\"\n"
            << LaLinia(2, "Numele cimpului include caractere interzise Nume-1");
        QTest::newRow("fara spatiu dupa tip")
            << doc + "cimp A:judet\n"
            << LaLinia(2, "Nu gasesc spatiul care delimiteaza tipul de date al cimpului de numele cimpului");
        QTest::newRow("titlu neinchis") << doc + "cimp A:judet \"Judet\n"
                                        << LaLinia(2, "Nu gasesc sfarsitul ghilimelelor");
        QTest::newRow("indiciu fara ghilimele") << doc + "cimp A:judet \"Judet\" indiciu\n"
                                                << LaLinia(2, "Nu gasesc inceputul ghilimelelor");
        QTest::newRow("tip necunoscut") << doc + "\ncimp A:judete \"J\"\n"
                                        << LaLinia(3, "Nu exista tipul de date judete");
        QTest::newRow("nume de document prea lung")
            << "\ndocument \"" + lung + "\"\n"
            << LaLinia(2, "Numele documentului \"" + lung + "\" are mai mult de 64 de caractere");
        QTest::newRow("nume de 64 de caractere") << "document \"" + lung.left(64) + "\"\n"
                                                 << "";
        QTest::newRow("nume de cimp prea lung")
            << doc + "cimp " + lung + ":judet \"J\"\n"
            << LaLinia(2, "Numele cimpului \"" + lung + "\" are mai mult de 64 de caractere");
    }
    void gramatica()
    {
        QFETCH(QString, text);
        QFETCH(QString, mesaj);
        // A fresh list for each row, so one row's definitions cannot affect the next. Splitting on
        // '\n' leaves an empty last line after the trailing newline, which the loader must accept.
        TListaInfoDocument lista;
        QCOMPARE(test::messageOf([&] { lista.IncarcaDinLinii(text.split(QLatin1Char('\n'))); }), mesaj);
    }

    // What a definition keeps: names, menu path, layout, fields with their
    // types found without regard to case, titles and hints.
    void definitii()
    {
        // Checks the lenient side of the grammar. Words after the quoted document name are
        // ignored. A second "raport=" replaces the first. Spaces around a field name are dropped,
        // and the type "JUDET" matches the key "judet". A field may have an empty name and no
        // hint. A bare number such as -12 is stored as the text "-12".
        TListaInfoDocument lista;
        lista.IncarcaDinLinii(QStringList{
            QStringLiteral("document \"Adeverinte\\Teren\" ignorat"),
            QStringLiteral("raport=\"Vechi.fr3\""),
            QStringLiteral("raport=\"AdeverintaTeren.fr3\""),
            QStringLiteral("cimp  Judet :JUDET  \"Judetul\"   \"Din configurare\""),
            QStringLiteral("cimp :Animale \"Animale\""),
            QStringLiteral("document \"Simplu\""),
            QStringLiteral("raport=-12"),
        });
        QCOMPARE(lista.Count(), 2);
        const TInfoDocument &teren = *lista.GetDocument(0);
        QCOMPARE(teren.Nume, QStringLiteral("Adeverinte\\Teren"));
        QCOMPARE(teren.Raport, QStringLiteral("AdeverintaTeren.fr3"));
        QCOMPARE(teren.Cimpuri.size(), std::size_t(2));
        QCOMPARE(teren.Cimpuri[0]->Nume, QStringLiteral("Judet"));
        QCOMPARE(teren.Cimpuri[0]->TipCimp->Cheie(), QStringLiteral("judet"));
        QCOMPARE(teren.Cimpuri[0]->Titlu, QStringLiteral("Judetul"));
        QCOMPARE(teren.Cimpuri[0]->Indiciu, QStringLiteral("Din configurare"));
        QCOMPARE(teren.Cimpuri[1]->Nume, QString());
        QCOMPARE(teren.Cimpuri[1]->Indiciu, QString());
        QCOMPARE(lista.GetDocument(1)->Raport, QStringLiteral("-12"));
        QCOMPARE(lista.GetDocument(1)->Cimpuri.size(), std::size_t(0));
        // The count of field types the list offers. It changes whenever a type is added or
        // removed.
        QCOMPARE(lista.TipuriDeDate().Count(), 26);
    }

    // The definitions beside the program load; every layout they name is
    // there and declares exactly the fields, NrDocument and DataDocument, and
    // beside them only fields of documents issued earlier, each with a value
    // of its own (a document issued before a field was added prints it).
    void definitiileProgramului()
    {
        // Loads the definitions from the fixture's program directory, where the shipped ones are
        // placed.
        TListaInfoDocument lista(r_->Program.path());
        QVERIFY(lista.Count() >= 4);
        for (int i = 0; i < lista.Count(); ++i) {
            const TInfoDocument &d = *lista.GetDocument(i);
            reporting::Report raport;
            // The layout name is the definition's "raport" without its extension, e.g.
            // "AdeverintaTeren.fr3" gives "AdeverintaTeren", the form ReportTemplatePath takes.
            const QString layout = d.Raport.section(QLatin1Char('.'), 0, 0);
            QVERIFY2(raport.LoadFromFile(DM->ReportTemplatePath(layout)),
                     qPrintable(d.Nume + ": " + raport.LoadError()));
            QStringList declarate;
            // Variables in the "Emise mai devreme" category are left out of the comparison, but
            // each of them must carry a non-empty value of its own.
            for (const QString &c : raport.Categories())
                for (const QString &v : raport.VariablesOf(c))
                    if (c != QLatin1String("Emise mai devreme"))
                        declarate << v;
                    else
                        QVERIFY2(!raport.Variable(v).isEmpty(), qPrintable(d.Nume + ": " + v));
            QStringList asteptate{QStringLiteral("NrDocument"), QStringLiteral("DataDocument")};
            for (const auto &c : d.Cimpuri)
                asteptate << c->Nume;
            // Sorting both lists ignores the order of declaration only. QCOMPARE still compares
            // the names with case, so a field and its variable must be spelled alike.
            declarate.sort(Qt::CaseInsensitive);
            asteptate.sort(Qt::CaseInsensitive);
            QCOMPARE(declarate, asteptate);
        }
    }

    // The rows sit on each side of the change between 2009 and 2010. 2004 and 2009 share the older
    // code list, 2010 and 2014 the newer one.
    void coduriPeAni_data()
    {
        QTest::addColumn<int>("an");
        QTest::addColumn<QString>("terenuri");
        const QString t2009 = QStringLiteral("'01', '02', '03', '04', '06'");
        const QString t2010 = QStringLiteral("'01', '02', '03', '04', '07', '09'");
        QTest::newRow("2004") << 2004 << t2009;
        QTest::newRow("2009") << 2009 << t2009;
        QTest::newRow("2010") << 2010 << t2010;
        QTest::newRow("2014") << 2014 << t2010;
    }
    void coduriPeAni()
    {
        QFETCH(int, an);
        QFETCH(QString, terenuri);
        // The result is compared as one string, so the quoting, the commas and the single spaces
        // between codes are all fixed.
        QCOMPARE(CoduriTerenuri(an), terenuri);
    }

    // The animals a household holds, on the shipped chapter VII: each species
    // once (its total, never beside its own detail rows; the species of a row
    // of their own), no "of which" row, bee families counted as families,
    // "1 cap" for one head, a row of the town hall's own as a species; rows
    // holding nothing left out.
    void animale_data()
    {
        QTest::addColumn<QStringList>("capete"); // "code=heads" on household 4
        QTest::addColumn<QString>("text");
        QTest::newRow("fiecare specie o data")
            << QStringList{"01=2", "13=2", "15=2", "17=2", "24=2", "25=1",  "26=1",  "27=1", "32=2",
                           "33=2", "37=1", "38=1", "44=3", "50=3", "52=3",  "53=3",  "54=1", "55=2",
                           "56=1", "57=2", "58=4", "59=3", "60=2", "61=10", "62=10", "71=5", "72=1"}
            << QStringLiteral("Bovine - total: 2 capete\r\nBubaline - total: 1 cap\r\nOvine - total: 2 "
                              "capete\r\nCaprine - total: 1 cap\r\nPorcine - total: 3 capete\r\nCabaline - "
                              "total: 3 capete\r\nCatâri: 1 cap\r\nMăgari: 2 capete\r\nIepuri de casă: 4 "
                              "capete\r\nAnimale de blană: 3 capete\r\nAlte animale domestice: 2 "
                              "capete\r\nPăsări - total: 10 capete\r\nFamilii de albine: 5\r\nAnimale "
                              "sălbatice crescute în captivitate, în condiţiile legii: 1 cap");
        QTest::newRow("rand al primariei")
            << QStringList{"57=1", "73=2"} << QStringLiteral("Măgari: 1 cap\r\nStruţi: 2 capete");
        QTest::newRow("nimic detinut")
            << QStringList{"01=0", "58=0"}
            << QStringLiteral("Nu deţine animale înregistrate în registrul agricol!");
    }
    void animale()
    {
        QFETCH(QStringList, capete);
        QFETCH(QString, text);
        // Each "code=heads" entry becomes a row of household 4 for 2012. The code is mapped to its
        // ID through CFG_ANIMALE_DOMESTICE, CANT_S1 takes the heads and CANT_S2 is always 1. A
        // code missing from the nomenclature inserts nothing.
        for (const QString &c : capete) {
            const QStringList parti = c.split(QLatin1Char('='));
            r_->Registru->Executa(
                QStringLiteral(
                    "insert into ANIMALE_DOMESTICE (AN, ID_R, ID_ANIMAL_DOM, CANT_S1, CANT_S2) "
                    "select AN, 4, ID_ANIMAL_DOM, cast(:C as integer), 1 from CFG_ANIMALE_DOMESTICE "
                    "where (AN = 2012) and (COD_RAND = :COD)"),
                {parti[1].toInt(), parti[0]});
        }
        // The guard's scope closes before the rows are deleted, so the proposal runs inside the
        // shared transaction and the delete runs after it.
        QString rezultat;
        {
            TListaTipuriDeDate tipuri;
            TransactionGuard garda(*gTr);
            rezultat = tipuri.CautaTip(QStringLiteral("Animale")).Propune(4, QString(), QString()).Text;
        }
        // The rows are deleted before QCOMPARE. A failed comparison returns from the test, and
        // this order keeps one row's animals from reaching the next row.
        r_->Registru->Executa(QStringLiteral("delete from ANIMALE_DOMESTICE where ID_R = 4"));
        QCOMPARE(rezultat, text);
    }

    void hectare_data()
    {
        // Both columns are scaled by 10,000. 10,000 (one square metre) gives 1, i.e. 0.0001 ha.
        // "mare" sits close to the largest qint64, so the conversion must divide without any
        // intermediate product that would overflow.
        QTest::addColumn<qint64>("metri"); // times 10,000
        QTest::addColumn<qint64>("hectare");
        QTest::newRow("un hectar") << qint64(10000) * 10000 << qint64(10000);
        QTest::newRow("un metru") << qint64(10000) << qint64(1);
        QTest::newRow("mare") << qint64(9'000'000'000'000'000'000) << qint64(900'000'000'000'000);
    }
    void hectare()
    {
        QFETCH(qint64, metri);
        QFETCH(qint64, hectare);
        QCOMPARE(HectareDinMetriPatrati(metri), hectare);
    }

    // Every field type's editor, text and proposals on the fixture households.
    void tipuri_data()
    {
        // The households are those of the fixture. The expected text is the proposal's default,
        // "variante" are the choices offered, and "titulari" name the owner of each choice where a
        // type gives owners.
        QTest::addColumn<QString>("cheie");
        QTest::addColumn<int>("idR");
        QTest::addColumn<TFelEditor>("fel");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("variante");
        QTest::addColumn<QStringList>("titulari"); // whose each proposal is
        const auto S = TFelEditor::Simplu, V = TFelEditor::Variante, L = TFelEditor::Lista;
        const QString faraParcele = QStringLiteral("Nu deţine parcele înregistrate în registrul agricol!");
        QTest::newRow("denumireprimarie")
            << "DenumirePrimarie" << 1 << S << "Primaria Vadu" << QStringList() << QStringList();
        QTest::newRow("judet") << "judet" << 1 << S << "Cluj" << QStringList() << QStringList();
        QTest::newRow("chitanta") << "chitanta" << 1 << S << "" << QStringList() << QStringList();
        QTest::newRow("dateidentificare") << "dateidentificare" << 1 << V << "POPESCU IONEL"
                                          << QStringList{"POPESCU IONEL", "POPESCU MARIA"} << QStringList();
        QTest::newRow("dateidentificare fara membri")
            << "dateidentificare" << 3 << V << "" << QStringList() << QStringList();
        QTest::newRow("AN") << "an" << 1 << S << "2012" << QStringList() << QStringList();
        QTest::newRow("rol") << "rol" << 1 << S << "5" << QStringList() << QStringList();
        QTest::newRow("vol") << "vol" << 1 << S << "7" << QStringList() << QStringList();
        // Household 4 has no volume, so its proposal is empty text rather than a placeholder.
        QTest::newRow("vol NULL") << "vol" << 4 << S << "" << QStringList() << QStringList();
        QTest::newRow("localitate") << "localitate" << 3 << S << "Ştefăneşti" << QStringList()
                                    << QStringList();
        QTest::newRow("Strada") << "strada" << 1 << S << "Morii" << QStringList() << QStringList();
        QTest::newRow("NrCasa") << "NrCasa" << 1 << S << "12A" << QStringList() << QStringList();
        QTest::newRow("NrCasa NULL") << "NrCasa" << 3 << S << "" << QStringList() << QStringList();
        QTest::newRow("TerenAgricolTotal")
            << "TerenAgricolTotal" << 1 << S << "2 ha, 50,50 ari cu următoarele menţiuni: in arenda"
            << QStringList() << QStringList();
        // Household 2 holds agricultural land in ownership, and its total prints without the
        // mentions that household 1's land carries.
        QTest::newRow("TerenAgricolTotal in proprietate, nu utilizata")
            << "TerenAgricolTotal" << 2 << S << "5 ha, 34,15 ari" << QStringList() << QStringList();
        QTest::newRow("TerenAgricolTotal fara teren")
            << "TerenAgricolTotal" << 3 << S << "NU deţine terenuri agricole în proprietate!" << QStringList()
            << QStringList();
        QTest::newRow("TerenuriAgricole")
            << "TerenuriAgricole" << 1 << L << "Arabil: 1,23 ha cu următoarele menţiuni: irigat\r\nVii"
            << QStringList() << QStringList();
        QTest::newRow("TerenuriAgricole fara teren")
            << "TerenuriAgricole" << 3 << L
            << "Nu deţine terenuri agricole înregistrate în registrul agricol!" << QStringList()
            << QStringList();
        QTest::newRow("Animale") << "Animale" << 1 << L << "Bovine - total: 3 capete\r\nOvine - total: 1 cap"
                                 << QStringList() << QStringList();
        QTest::newRow("Animale fara animale")
            << "Animale" << 2 << L << "Nu deţine animale înregistrate în registrul agricol!" << QStringList()
            << QStringList();
        QTest::newRow("ComponentGospodarie") << "ComponentGospodarie" << 2 << V << "IONESCU ANA"
                                             << QStringList{"IONESCU ANA", "POP VASILE"} << QStringList();
        // A type may offer choices while proposing no default text.
        QTest::newRow("scop") << "scop" << 1 << V << "" << QStringList{"APIA", "banca"} << QStringList();
        QTest::newRow("primar") << "primar" << 1 << V << "ION PRIMARU"
                                << QStringList{"ION PRIMARU", "DAN INLOCUITOR"} << QStringList();
        QTest::newRow("Secretar") << "Secretar" << 1 << V << "ANA SECRETARU" << QStringList{"ANA SECRETARU"}
                                  << QStringList();
        QTest::newRow("Intocmit fara semnatura")
            << "Intocmit" << 1 << V << "" << QStringList() << QStringList();
        QTest::newRow("Referent fara semnatura")
            << "Referent" << 1 << V << "" << QStringList() << QStringList();
        QTest::newRow("ServiciuPublic") << "ServiciuPublic" << 1 << V << "Registrul agricol"
                                        << QStringList{"Registrul agricol", "Primaria Vadu"} << QStringList();
        QTest::newRow("parcele")
            << "parcele" << 1
            << L
            // parcel 10 on Arabil and on the total that adds it up: counted once
            << "Loc. Vadu, locul: La Pod, Arabil; nr. bloc fizic: 77: 1,25 HA cu următoarele menţiuni: "
               "mostenire\r\nLoc. Ştefăneşti, Pasuni: 0,50 HA"
            << QStringList() << QStringList();
        QTest::newRow("parcele fara parcele")
            << "parcele" << 2 << L << faraParcele << QStringList() << QStringList();
        QTest::newRow("ParceleAPIA") << "ParceleAPIA" << 1 << L
                                     << "Arabil 1,25 ha situate în \r\nBF. nr.77 - 1,25 HA\r\nPasuni 0,50 ha "
                                        "situate în \r\nBF. nr._____ - 0,50 HA"
                                     << QStringList() << QStringList();
        QTest::newRow("ParceleAPIA fara parcele")
            << "ParceleAPIA" << 2 << L << faraParcele << QStringList() << QStringList();
        // Only this type fills "titulari", parallel to "variante": each CNP with the member it
        // belongs to.
        QTest::newRow("CNP") << "cnp" << 1 << V << "1750101123456"
                             << QStringList{"1750101123456", "2780202123456"}
                             << QStringList{"POPESCU IONEL", "POPESCU MARIA"};
        QTest::newRow("CNP fara membri") << "CNP" << 3 << V << "" << QStringList() << QStringList();
    }
    void tipuri()
    {
        QFETCH(TFelEditor, fel);
        QFETCH(QString, text);
        QFETCH(QStringList, variante);
        QFETCH(QStringList, titulari);
        // The guard spans the whole test, so PropunereaRandului runs inside a transaction the
        // caller holds.
        TransactionGuard garda(*gTr);
        const TPropunere p = PropunereaRandului();
        QCOMPARE(p.Text, text);
        QCOMPARE(p.Variante, variante);
        QCOMPARE(p.Titulari, titulari);
        // The editor kinds are compared by their integer values.
        QCOMPARE(int(p.Fel), int(fel));
    }

    // A caller holding three queries open on the data module's transaction
    // keeps its rows while a field type looks its household up: the look-ups
    // nested three deep (parcels, their categories, their surfaces) among them.
    void tipuriInTimpulUneiCitiri_data() { tipuri_data(); }
    // Opens the same statement on three queries, reads none of their rows, and only then runs the
    // lookup. Afterwards each query must still be active and read all five households from the
    // first.
    void tipuriInTimpulUneiCitiri()
    {
        QFETCH(QString, text);
        TransactionGuard garda(*gTr);
        Query q1(*gTr), q2(*gTr), q3(*gTr);
        Query *const citiri[] = {&q1, &q2, &q3};
        for (Query *q : citiri) {
            q->SetSQL(QStringLiteral("select ID_R from DATE_DE_IDENTIFICARE where AN = 2012 order by ID_R"));
            q->Open();
        }
        QCOMPARE(PropunereaRandului().Text, text);
        for (Query *q : citiri) {
            QVERIFY(q->Active());
            QStringList citite;
            for (; !q->Eof(); q->Next())
                citite << q->Fields(0).AsString();
            q->Close();
            QCOMPARE(citite, QStringList({"1", "2", "3", "4", "5"}));
        }
    }

    // Only the town hall's name and county give a value; the others none.
    void valoare()
    {
        // v starts as "x" for each type. A type that gives no value leaves it unchanged, which is
        // how the types that do give one are told apart.
        TListaTipuriDeDate tipuri;
        TransactionGuard garda(*gTr);
        for (int i = 0; i < tipuri.Count(); ++i) {
            QString v = QStringLiteral("x");
            tipuri[i].Valoare(1, v);
            const QString cheie = tipuri[i].Cheie();
            // Only "denumireprimarie" and "judet" may change v; every other key must leave "x".
            QCOMPARE(v, cheie == QLatin1String("denumireprimarie") ? QStringLiteral("Primaria Vadu")
                        : cheie == QLatin1String("judet")          ? QStringLiteral("Cluj")
                                                                   : QStringLiteral("x"));
        }
    }

    // The sentence naming the holder prints only the parts that exist: no
    // "CNP ," for a member without one, a domicile, a seat and the
    // household's address each with its word, and none without its value.
    void identitateSiAdresa_data()
    {
        // Each row names a layout, the values given to its variables, and a piece of the sentence
        // that must appear word for word on the first page.
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("cnp");
        QTest::addColumn<QString>("domiciliu");
        QTest::addColumn<QString>("sediu");
        QTest::addColumn<QString>("gospodaria");
        QTest::addColumn<QString>("propozitie");
        QTest::newRow("producator, toate")
            << "CertificatProducator"
            << "1750101123456"
            << "localitatea Cluj-Napoca, str. Morii nr. 7"
            << ""
            << "localitatea Vadu, nr. 22"
            << "că POPESCU IONEL, CNP 1750101123456, cu domiciliul în localitatea Cluj-Napoca, str. Morii "
               "nr. 7, cu gospodăria în localitatea Vadu, nr. 22, înscris(ă)";
        QTest::newRow("teren, fara CNP")
            << "AdeverintaTeren"
            << ""
            << "localitatea Vadu, str. Morii nr. 7"
            << ""
            << ""
            << "că POPESCU IONEL, cu domiciliul în localitatea Vadu, str. Morii nr. 7, este";
        // A CNP of a single space must print as no CNP at all: the expected sentence goes straight
        // from the name to "înscris(ă)".
        QTest::newRow("animale, fara adresa") << "AdeverintaAnimale"
                                              << " "
                                              << ""
                                              << ""
                                              << ""
                                              << "că POPESCU IONEL, înscris(ă)";
        QTest::newRow("componenta, sediu")
            << "AdeverintaComponenta"
            << ""
            << ""
            << "localitatea Vadu, nr. 22"
            << ""
            << "că POPESCU ANA, face parte din gospodăria al cărei cap este POPESCU IONEL, cu sediul în "
               "localitatea Vadu, nr. 22, înscrisă";
        QTest::newRow("componenta, gospodaria")
            << "AdeverintaComponenta"
            << ""
            << "localitatea Cluj-Napoca"
            << ""
            << "localitatea Vadu"
            << "că POPESCU ANA, face parte din gospodăria situată în localitatea Vadu, al cărei cap este "
               "POPESCU IONEL, cu domiciliul în localitatea Cluj-Napoca, înscrisă";
        QTest::newRow("APIA, fara CNP") << "AdeverintaAPIA"
                                        << ""
                                        << ""
                                        << "localitatea Cluj-Napoca, judeţul CJ"
                                        << "localitatea Vadu"
                                        << "că POPESCU IONEL, cu sediul în localitatea Cluj-Napoca, judeţul "
                                           "CJ, cu gospodăria în localitatea Vadu, este";
    }
    void identitateSiAdresa()
    {
        QFETCH(QString, layout);
        QFETCH(QString, cnp);
        QFETCH(QString, domiciliu);
        QFETCH(QString, sediu);
        QFETCH(QString, gospodaria);
        QFETCH(QString, propozitie);
        reporting::PreparedPages pagini;
        Tipareste(layout,
                  {{"Titular", "POPESCU IONEL"},
                   {"Membru", "POPESCU ANA"},
                   {"CNP", cnp},
                   {"Domiciliu", domiciliu},
                   {"Sediu", sediu},
                   {"Gospodaria", gospodaria}},
                  pagini);
        // Tipareste's QVERIFY and QCOMPARE return only from the helper, so the test stops here on
        // its failure instead of reading pages that may be empty.
        if (QTest::currentTestFailed())
            return;
        // The first page's texts are joined with spaces and simplified. Line breaks inside items
        // and the gaps between items then become single spaces before the substring search.
        const QString text = test::TextePePagini(pagini).first().join(QLatin1Char(' ')).simplified();
        QVERIFY2(text.contains(propozitie), qPrintable(text));
    }

    // A value longer than a sheet, in any band of a certificate that
    // stretches, goes on over the next sheets: every word once, in order,
    // none under the page footer's line, and the signatures print beside
    // the last lines of what they sign.
    void valoareMaiLungaDecatOFoaie_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("cimp");
        QTest::newRow("teren, scop") << "AdeverintaTeren"
                                     << "Scop";
        QTest::newRow("teren, terenuri") << "AdeverintaTeren"
                                         << "Terenuri";
        QTest::newRow("teren, total") << "AdeverintaTeren"
                                      << "TerenTotal";
        QTest::newRow("animale, scop") << "AdeverintaAnimale"
                                       << "Scop";
        QTest::newRow("animale, animale") << "AdeverintaAnimale"
                                          << "Animale";
        QTest::newRow("componenta, scop") << "AdeverintaComponenta"
                                          << "Scop";
        QTest::newRow("componenta, membru") << "AdeverintaComponenta"
                                            << "Membru";
        QTest::newRow("producator, serviciu") << "CertificatProducator"
                                              << "Serviciu";
        QTest::newRow("producator, animale") << "CertificatProducator"
                                             << "Animale";
        QTest::newRow("APIA, domiciliu") << "AdeverintaAPIA"
                                         << "Domiciliu";
        QTest::newRow("APIA, parcele") << "AdeverintaAPIA"
                                       << "Parcele";
    }
    void valoareMaiLungaDecatOFoaie()
    {
        QFETCH(QString, layout);
        QFETCH(QString, cimp);
        QStringList cuvinte;
        // Zero-padding to four digits gives every word the same form. The pattern "cuvant\d{4}"
        // below then matches each word whole and nothing else.
        for (int i = 1; i <= 550; ++i) // 6,050 characters
            cuvinte << QStringLiteral("cuvant%1").arg(i, 4, 10, QLatin1Char('0'));
        reporting::PreparedPages pagini;
        Tipareste(layout,
                  {{"Titular", "POPESCU IONEL"}, {"Primar", "ION PRIMARU"}, {cimp, cuvinte.join(' ')}},
                  pagini);
        if (QTest::currentTestFailed())
            return;
        // A value of this length must spill past the first sheet.
        QVERIFY(pagini.Count() >= 2);
        // A4, the bottom margin 15 mm and the page footer 6 mm
        constexpr double SubSubsol = 297 - 15 - 6 + 0.01;
        QStringList tiparite;
        int paginaSemnaturilor = -1;
        for (int p = 0; p < pagini.Count(); ++p) {
            for (const reporting::PageItem &item : pagini.Page(p).items) {
                const auto *t = std::get_if<reporting::TextItem>(&item);
                // Page numbers are skipped because they belong to the footer itself.
                if (!t || t->text.startsWith(QLatin1String("Pagina ")))
                    continue;
                QVERIFY2(t->rectMm.bottom() <= SubSubsol, qPrintable(t->text.left(40)));
                static const QRegularExpression cuvant(QStringLiteral("cuvant\\d{4}"));
                // Words are gathered in the order of the page items and, within an item, left to
                // right. Comparing with cuvinte then checks each word appears once and in order
                // across all sheets.
                for (auto it = cuvant.globalMatch(t->text); it.hasNext();)
                    tiparite << it.next().captured();
                // Overwritten on each match, so it keeps the last sheet that carries "PRIMAR".
                if (t->text == QLatin1String("PRIMAR"))
                    paginaSemnaturilor = p;
            }
        }
        QCOMPARE(tiparite, cuvinte);
        // the signatures' sheet holds more than the signature row and the page number
        const QStringList semnaturi{"PRIMAR", "SECRETAR", "REFERENT", "Întocmit,", "ION PRIMARU"};
        // If "PRIMAR" never printed, the index stays −1, value() gives an empty list, and the
        // check below fails. The check requires the signature sheet to hold some of the signed
        // text, not just the signatures and the page number.
        QStringList semnate = test::TextePePagini(pagini).value(paginaSemnaturilor);
        semnate.removeIf([&](const QString &t) { return semnaturi.contains(t) || t.startsWith("Pagina "); });
        QVERIFY(!semnate.isEmpty());
    }
};

QTEST_MAIN(TestDocumente)
#include "tst_documente.moc"
