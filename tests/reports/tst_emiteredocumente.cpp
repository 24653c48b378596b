// Issuing a document: the number proposed per type and year, the entry form
// filled from the register, the document and its values stored once (also
// when "Ok" is pressed again after a failed print), printed from what was
// stored and reprinted with the same text; two workstations storing at once
// through a Firebird server never share a number.

#include "devsupport/FirebirdFixtures.h"
#include "foundation/controls/ZubEditors.h"
#include "platform/core/LaIesire.h"
#include "platform/database/Database.h"
#include "platform/database/Query.h"
#include "platform/preview/PreviewWindow.h"
#include "platform/reporting/Render.h"
#include "platform/reporting/Report.h"
#include "platform/ui/ApplicationHandler.h"
#include "register/DM.h"
#include "register/Intrebari.h"
#include "register/schema/Schema.h"
#include "reports/documents/CimpuriDocument.h"
#include "reports/documents/DatePentruDocumente.h"
#include "reports/documents/EmitereDocument.h"
#include "reports/documents/FR_DocumenteGenerice.h"
#include "reports/documents/InfoDocument.h"
#include "tests/reports/DocumenteFixture.h"
#include "tests/reports/TexteRaport.h"
#include "tests/support/SamplePages.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <atomic>
#include <thread>

using namespace glebar;

namespace {

// What the test's preview handler captured instead of opening a window. The test object holds one
// instance, and init() resets it before each test, so every count and page set belongs to the
// current test only.
struct Previzualizari
{
    // Number of previews in the current test. Tests expect 0 when nothing was printed, 1 after an
    // issue and 2 after a reprint of the same document.
    int Apeluri = 0;
    // Each preview overwrites this, so only the pages of the most recent print are kept; tests
    // that need the first print's text export it before reprinting.
    reporting::PreparedPages Pagini;
    // Whether the global transaction was still open when the preview arrived. emitereSiRetiparire
    // expects false, so the print must follow the close of the storing transaction.
    bool TranzactieActiva = false;
};
// The preview handler is a capture-less lambda, so it reaches the test object's preview_ through
// this pointer. initTestCase sets it before any print can happen.
Previzualizari *gPrevizualizari = nullptr;

// What opening, printing or exporting a document the register lost says.
const QString DocumentulNuMaiExista = QStringLiteral(
    "Documentul nu mai exista in registru (a fost sters de pe alt calculator, cu gospodaria sau cu anul "
    "lui, ori registrul a fost restaurat dintr-o copie mai veche). Documentul trebuie emis din nou.");

// Runs pdftotext with "-layout", writing to standard output ("-"), and waits at most 30 s. If the
// tool cannot start or is still running, this gives back whatever output was read, possibly empty,
// and the text comparisons that follow then fail.
QString TextPdf(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Reads one number from a query: the first row's text as an int, or -1 when there are no rows. It
// suits single-column selects only, since a row of several columns comes back joined with '|' and
// would not parse.
int Numar(Database &db, const QString &sql)
{
    const QStringList r = test::RanduriSelect(db, sql);
    return r.isEmpty() ? -1 : r.first().toInt();
}

} // namespace

// All slots share one register fixture, created in initTestCase. Tests therefore count rows before
// and after rather than absolute, and several name their document type after the data tag so their
// numbers stay apart.
class TestEmitereDocumente : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::RegistruDocumente> r_;
    // The document definitions read from the program folder; definitie() finds one by name and
    // paginiNumerotate walks all of them.
    std::unique_ptr<TListaInfoDocument> definitii_;
    // Written by the preview handler through gPrevizualizari and cleared by init(); some tests
    // also clear it mid-test.
    Previzualizari preview_;
    // Holds the exported PDFs and screenshots; each file is also handed to test::KeepForLooking.
    QTemporaryDir iesire_;

    // Shortcut for Numar on the shared register database.
    int numar(const QString &sql) { return Numar(r_->Registru->Db, sql); }

    // Linear search by Nume, returning a reference into definitii_, so it is valid only while
    // definitii_ lives.
    const TInfoDocument &definitie(const QString &nume)
    {
        for (int i = 0; i < definitii_->Count(); ++i)
            if (definitii_->GetDocument(i)->Nume == nume)
                return *definitii_->GetDocument(i);
        // qFatal does not return and ends the whole run, so an unknown name stops every test. That
        // is why no return follows the loop.
        qFatal("no definition %s", qPrintable(nume));
    }

    // Issues the document through its entry form for the household, the
    // fields of valori ("Camp=text") typed in and the other empty required
    // fields filled in; gives the editors' texts by field.
    QMap<QString, QString> emite(const TInfoDocument &def, int idR, int *id, const QStringList &valori = {})
    {
        // PregatesteDocument fills the number, the date and one editor per field of def for
        // household idR.
        TDatePentruDocumente forma;
        forma.PregatesteDocument(&def, idR);
        QMap<QString, QString> texte;
        // Each "Camp=text" entry whose part before the first '=' equals this editor's field name
        // sets its line edit to everything after that '='. "Chitanta=nr. 12 din 05.03.2013" thus
        // types "nr. 12 din 05.03.2013" into Chitanta; a later '=' would stay part of the text.
        for (TFrmCimpDatePentruDocument *e : forma.Editori()) {
            for (const QString &v : valori)
                if (v.section(QLatin1Char('='), 0, 0) == e->Camp->Nume)
                    e->findChild<QLineEdit *>()->setText(v.section(QLatin1Char('='), 1));
            // This runs after the typed values, so only a field still invalid gets "banca". An
            // invalid editor with no QLineEdit is left as it is.
            if (!e->EsteValid())
                if (auto *linie = e->findChild<QLineEdit *>())
                    linie->setText(QStringLiteral("banca"));
            // Read after filling, so the map holds what "Ok" will store. parcele200 compares its
            // "Parcele" entry with the stored detail row.
            texte[e->Camp->Nume] = e->TextValoare();
        }
        // Presses "Ok". IdDocumentStocat stays 0 when nothing was stored, as the refusal tests
        // expect, and callers then check id > 0.
        forma.RzBitBtn1Click();
        *id = forma.IdDocumentStocat();
        return texte;
    }

    // The lines of every text the preview's pages hold, page after page.
    QStringList texteTiparite() const
    {
        // Multi-line texts are split on '\n', so a list printed in one text item can be counted
        // line by line. Items other than text are skipped.
        QStringList linii;
        for (const reporting::PreparedPage &pagina : preview_.Pagini.pages)
            for (const reporting::PageItem &item : pagina.items)
                if (const auto *t = std::get_if<reporting::TextItem>(&item))
                    linii << t->text.split(QLatin1Char('\n'));
        return linii;
    }

    // The text of the pages the preview got, kept for looking as nume.pdf.
    QString textPrevizualizare(const QString &nume)
    {
        // Exports the last preview's pages to nume.pdf and returns pdftotext's reading of them.
        // The text therefore depends on the PDF layout, while texteTiparite reads the items
        // directly.
        const QString pdf = iesire_.filePath(nume + QStringLiteral(".pdf"));
        reporting::ExportPdf(preview_.Pagini, pdf);
        test::KeepForLooking(pdf);
        return TextPdf(pdf);
    }

private slots:
    // Builds the register fixture, loads the definitions from its program folder and points the
    // preview handler and gPrevizualizari at preview_. From then on every print in the run lands
    // in memory.
    void initTestCase()
    {
        r_ = std::make_unique<test::RegistruDocumente>();
        definitii_ = std::make_unique<TListaInfoDocument>(r_->Program.path());
        gPrevizualizari = &preview_;
        // The title argument is ignored; only the pages, the call count and the transaction state
        // are recorded.
        reporting::SetPreviewHandler([](const reporting::PreparedPages &pagini, const QString &) {
            ++gPrevizualizari->Apeluri;
            gPrevizualizari->Pagini = pagini;
            gPrevizualizari->TranzactieActiva = gTr->InTransaction();
        });
    }
    // Removes the handler before the fixture goes, so no late print writes through gPrevizualizari
    // into a destroyed object. The definitions are dropped before the register.
    void cleanupTestCase()
    {
        reporting::SetPreviewHandler({});
        definitii_.reset();
        r_.reset();
    }
    // Resets the count, the pages and the flag before each slot, so Apeluri counts only this
    // test's prints.
    void init() { preview_ = Previzualizari(); }

    // 1 for the first of a type in a year, then the highest number given
    // plus one; types and years apart; values stored with their line breaks.
    void numerotare()
    {
        // Each call reads the proposal in its own guarded transaction, as the form would, so the
        // queries in between see committed data.
        const auto propus = [](const QString &tip, int an) {
            TransactionGuard garda(*gTr);
            Query q(*gTr);
            return UrmatorulNumarDocument(q, tip, an);
        };
        // With the rule "highest given plus one", 3 means type "Tip" already holds numbers up to 2
        // in 2012 in the fixture, and 4 means "Alt tip" holds up to 3. The same type in 2011 and a
        // type never used both start at 1.
        QCOMPARE(propus(QStringLiteral("Tip"), 2012), 3);
        QCOMPARE(propus(QStringLiteral("Alt tip"), 2012), 4);
        QCOMPARE(propus(QStringLiteral("Tip"), 2011), 1);
        QCOMPARE(propus(QStringLiteral("Nou"), 2012), 1);

        // Fields in order: year, household id, type, layout file, number, date and the values as
        // identifier–text pairs, which are the columns checked in emitereSiRetiparire. The value
        // "a\r\nb" checks that a CR LF break survives storage.
        TDocumentDeStocat d{2012,
                            2,
                            QStringLiteral("Numerotare"),
                            QStringLiteral("X.fr3"),
                            10,
                            QDate(2012, 5, 1),
                            {{QStringLiteral("A"), QStringLiteral("a\r\nb")}}};
        // StocheazaDocument returns the new ID_DOCUMENT and leaves no transaction open behind it.
        const int id = StocheazaDocument(*gTr, d);
        QVERIFY(!gTr->InTransaction());
        QCOMPARE(d.Nr, 10);
        // 11 rather than 1: numbers 1 to 9 were never given, but the proposal follows the highest
        // one, 10.
        QCOMPARE(propus(QStringLiteral("Numerotare"), 2012), 11);
        // RanduriSelect joins the columns of a row with '|', so "A|a\r\nb" is identifier A with
        // its line break intact.
        QCOMPARE(
            test::RanduriSelect(r_->Registru->Db,
                                QStringLiteral("select IDENTIFICATOR, VALOARE from DOCUMENTE_EMISE_DETALII "
                                               "where ID_DOCUMENT = %1")
                                    .arg(id)),
            QStringList{QStringLiteral("A|a\r\nb")});
    }

    // Numbers 1, 2 and 7 (typed ahead) given before: a number never given is
    // stored as typed, one given or one the register cannot keep is refused
    // before anything is stored, offering the highest given plus one; the
    // number proposed, given meanwhile or at or below the highest recorded
    // (raised after a restore), gives way to the next one. No number is ever
    // negative or given twice.
    void numereDate_data()
    {
        // The number asked for; qint64 so that values past the 32-bit range (2147483648, eleven
        // digits) reach the check intact.
        QTest::addColumn<qint64>("cerut");
        QTest::addColumn<bool>("propus");    // the form's proposal, not typed
        QTest::addColumn<qint64>("stocat");  // 0: refused
        QTest::addColumn<QString>("mesaj");  // of the refusal
        QTest::addColumn<qint64>("oferit");  // the number offered instead
        QTest::addColumn<qint64>("urmator"); // the proposal afterwards
        QTest::addColumn<qint64>("ridicat"); // the highest number raised to it (after a restore); 0: not
        // Every refusal offers 8 because 7, typed ahead, is the highest of the numbers 1, 2 and 7
        // stored before each row.
        const QString dat = QStringLiteral("Numarul %1 a fost dat deja unui document \"%2\" din anul 2012; "
                                           "un numar dat nu se mai da inca o data, nici dupa stergerea "
                                           "documentului.\r\nUrmatorul numar liber este 8.");
        const QString mare = QStringLiteral("Numarul documentului poate fi de la 1 pana la 2147483647; "
                                            "numarul %1 nu poate fi pastrat in registrul agricol.\r\n"
                                            "Urmatorul numar liber este 8.");
        // 3 falls in the gap 3..6 and is stored as typed. The proposal stays 8 because the highest
        // is still 7.
        QTest::newRow("nedat sub cel mai mare")
            << qint64(3) << false << qint64(3) << "" << qint64(0) << qint64(8) << qint64(0);
        // 9 becomes the new highest, so the next proposal is 10.
        QTest::newRow("nedat peste cel mai mare")
            << qint64(9) << false << qint64(9) << "" << qint64(0) << qint64(10) << qint64(0);
        // 2 was given: the refusal quotes the row's type ("dat", its tag) and offers 8, and the
        // row count stays 3.
        QTest::newRow("dat") << qint64(2) << false << qint64(0) << dat.arg(2).arg("dat") << qint64(8)
                             << qint64(8) << qint64(0);
        // The form proposed 7, already given, so the store moves to 8 without refusing; only typed
        // numbers are refused.
        QTest::newRow("propus dat intre timp")
            << qint64(7) << true << qint64(8) << "" << qint64(0) << qint64(9) << qint64(0);
        // The largest value a 32-bit signed int holds is accepted. After it the proposal is 0, as
        // dupaCelMaiMareNumar expects when no number can follow.
        QTest::newRow("cel mai mare pastrat")
            << qint64(2147483647) << false << qint64(2147483647) << "" << qint64(0) << qint64(0) << qint64(0);
        // One past the 32-bit range is refused with the range message and 8 is offered.
        QTest::newRow("peste cel mai mare pastrat")
            << qint64(2147483648) << false << qint64(0) << mare.arg(QStringLiteral("2147483648")) << qint64(8)
            << qint64(8) << qint64(0);
        // Eleven digits are refused before anything is stored and do not wrap into the int range.
        QTest::newRow("unsprezece cifre")
            << qint64(99999999999) << false << qint64(0) << mare.arg(QStringLiteral("99999999999"))
            << qint64(8) << qint64(8) << qint64(0);
        // Zero and negative numbers get the same range message "from 1 to 2147483647".
        QTest::newRow("zero") << qint64(0) << false << qint64(0) << mare.arg(0) << qint64(8) << qint64(8)
                              << qint64(0);
        QTest::newRow("negativ") << qint64(-5) << false << qint64(0) << mare.arg(-5) << qint64(8) << qint64(8)
                                 << qint64(0);
        // after a restore the administrator raised the highest number to the
        // last one given on paper: a proposal made before, at or below it, gives
        // way to the next one; a number typed is still stored as typed
        QTest::newRow("propus sub cel mai mare")
            << qint64(3) << true << qint64(8) << "" << qint64(0) << qint64(9) << qint64(0);
        // With NR_MAXIM raised to 12, proposal 8 gives way to 13 = 12 + 1, and the next proposal
        // is 14.
        QTest::newRow("propus sub maximul ridicat")
            << qint64(8) << true << qint64(13) << "" << qint64(0) << qint64(14) << qint64(12);
        // A proposal equal to the raised highest (12) also moves, to 13.
        QTest::newRow("propus egal cu maximul ridicat")
            << qint64(12) << true << qint64(13) << "" << qint64(0) << qint64(14) << qint64(12);
        // Typed 9, never given, is stored as typed even below the raised 12. The next proposal is
        // 13 = max(12, 9) + 1.
        QTest::newRow("tastat sub maximul ridicat")
            << qint64(9) << false << qint64(9) << "" << qint64(0) << qint64(13) << qint64(12);
    }

    // Each row builds its own history for a type named after the data tag, so rows do not see each
    // other's numbers in the shared register.
    void numereDate()
    {
        QFETCH(qint64, cerut);
        QFETCH(bool, propus);
        QFETCH(qint64, stocat);
        QFETCH(QString, mesaj);
        QFETCH(qint64, oferit);
        QFETCH(qint64, urmator);
        QFETCH(qint64, ridicat);
        // The tag, such as "nedat sub cel mai mare", becomes TIP_DOCUMENT and also appears in the
        // "dat" refusal message.
        const QString tip = QString::fromLatin1(QTest::currentDataTag());
        const auto document = [&](qint64 nr) {
            return TDocumentDeStocat{2012, 2, tip, QStringLiteral("X.fr3"), nr, QDate(2012, 5, 1), {}};
        };
        // Stores 1, 2 and 7 first: 7 typed ahead leaves 3 to 6 never given.
        for (qint64 nr : {1, 2, 7}) {
            TDocumentDeStocat d = document(nr);
            StocheazaDocument(*gTr, d);
        }
        // Raises the highest recorded number for this type and year directly in DOCUMENTE_NUMERE,
        // as an administrator would after a restore. int() is enough because ridicat is at most
        // 12.
        if (ridicat > 0)
            r_->Registru->Executa(
                QStringLiteral(
                    "update DOCUMENTE_NUMERE set NR_MAXIM = :N where AN = 2012 and TIP_DOCUMENT = :T"),
                {int(ridicat), tip});
        const QString stocate =
            QStringLiteral("select count(*) from DOCUMENTE_EMISE where TIP_DOCUMENT = '%1'").arg(tip);
        TDocumentDeStocat d = document(cerut);
        d.NrPropus = propus;
        // Success path: a refusal was not expected, the stored number is the expected one, there
        // are exactly 4 rows of this type, and a row with that number exists.
        try {
            StocheazaDocument(*gTr, d);
            QVERIFY2(mesaj.isEmpty(), "stored");
            QCOMPARE(d.Nr, stocat);
            QCOMPARE(numar(stocate), 4);
            QCOMPARE(numar(QStringLiteral("select max(ID_DOCUMENT) from DOCUMENTE_EMISE where NR = %1 and "
                                          "TIP_DOCUMENT = '%2'")
                               .arg(stocat)
                               .arg(tip)) > 0,
                     true);
        } catch (const ENumarDocumentRefuzat &e) {
            QCOMPARE(e.message(), mesaj);
            QCOMPARE(e.Propus, oferit);
            QCOMPARE(numar(stocate), 3);
        }
        // Both paths must leave no transaction open, whether the store succeeded or threw.
        QVERIFY(!gTr->InTransaction());
        {
            TransactionGuard garda(*gTr);
            Query q(*gTr);
            QCOMPARE(UrmatorulNumarDocument(q, tip, 2012), urmator);
        }
        // Across the whole table, not only this type, no stored number is below 1.
        QCOMPARE(numar(QStringLiteral("select count(*) from DOCUMENTE_EMISE where NR < 1")), 0);
    }

    // With 2147483647 given, no number follows it: a number past it is
    // refused (nothing offered), the form proposes none and says so (its
    // "Ok" with the number left empty stores nothing), and a number never
    // given below it is still stored.
    void dupaCelMaiMareNumar()
    {
        // Its own type, so 2147483647 is the highest for it in 2012.
        const QString tip = QStringLiteral("Cel mai mare");
        TDocumentDeStocat d{2012, 2, tip, QStringLiteral("X.fr3"), 2147483647, QDate(2012, 5, 1), {}};
        StocheazaDocument(*gTr, d);
        // 2147483648 as the form's proposal: when nothing follows the highest, the message asks
        // for a typed number and Propus is 0, meaning nothing is offered.
        d.Nr = 2147483648;
        d.NrPropus = true;
        try {
            StocheazaDocument(*gTr, d);
            QFAIL("stored");
        } catch (const ENumarDocumentRefuzat &e) {
            QCOMPARE(e.message(),
                     QStringLiteral("Numarul documentului poate fi de la 1 pana la 2147483647; numarul "
                                    "2147483648 nu poate fi pastrat in registrul agricol.\r\nDupa numarul "
                                    "2147483647 nu mai urmeaza niciun numar; tastati un numar care nu a fost "
                                    "dat."));
            QCOMPARE(e.Propus, qint64(0));
        }
        const QString faraNumar =
            QStringLiteral("Dupa numarul 2147483647 nu mai urmeaza niciun numar pentru "
                           "documentele \"Cel mai mare\" din anul 2012; tastati un numar "
                           "care nu a fost dat.");
        // A definition built in code with no fields, so the form's only required input is the
        // number.
        TInfoDocument cuNumereleDate;
        cuNumereleDate.Nume = tip;
        cuNumereleDate.Raport = QStringLiteral("X.fr3");
        // While inlocuite lives, the messages the form would show are collected in
        // intrebari.Mesaje, so the test can compare them without a dialog.
        TIntrebariScriptate intrebari;
        TIntrebariInlocuite inlocuite(intrebari);
        {
            TDatePentruDocumente forma;
            forma.PregatesteDocument(&cuNumereleDate, 2);
            // No proposal is possible, so the number is left empty and LblFaraNumar shows the
            // reason.
            QCOMPARE(forma.ZubNumEdit1->Text(), QString());
            QVERIFY(!forma.LblFaraNumar->isHidden());
            QCOMPARE(forma.LblFaraNumar->text(), faraNumar);
            forma.show();
            QVERIFY(QTest::qWaitForWindowExposed(&forma));
            const QString captura = iesire_.filePath(QStringLiteral("forma-fara-numar.png"));
            forma.grab().save(captura);
            test::KeepForLooking(captura);
            // "Ok" with the empty number shows the same text once and stores nothing; the count
            // below stays 1.
            forma.RzBitBtn1Click();
            QCOMPARE(intrebari.Mesaje, QStringList{faraNumar});
            QCOMPARE(forma.IdDocumentStocat(), 0);
        }
        QCOMPARE(
            numar(QStringLiteral("select count(*) from DOCUMENTE_EMISE where TIP_DOCUMENT = '%1'").arg(tip)),
            1);
        // A typed number never given, below the highest, still goes through after the form's
        // refusal.
        d.Nr = 5;
        d.NrPropus = false;
        StocheazaDocument(*gTr, d);
        QCOMPARE(
            test::RanduriSelect(r_->Registru->Db,
                                QStringLiteral("select NR from DOCUMENTE_EMISE where TIP_DOCUMENT = '%1' "
                                               "order by NR")
                                    .arg(tip)),
            (QStringList{"5", "2147483647"}));
    }

    // Two workstations through one server, each issuing documents of one type
    // as fast as it can: every number is given once, 1 to 2n; the same number
    // typed on both at once is stored by one and refused to the other.
    void douaPosturiDeLucru()
    {
        // A separate Firebird server and database for this test only, so two connections really
        // compete through the server and not in one process's transaction.
        test::PrivateFirebirdServer server;
        QString motiv;
        QVERIFY2(server.Start(&motiv), qPrintable(motiv));
        const QString cale = server.ConnectionString(server.DataFolder() + QStringLiteral("/doua.fdb"));
        // Creates an empty register for 2012. The two inserts below give the documents a locality
        // and household 1 to belong to.
        CreateRegisterDatabase(cale, 2012);
        {
            Database db;
            db.SetDatabaseName(cale);
            db.Open();
            db.ExecuteImmediate(
                QStringLiteral("insert into CFG_LOCALITATI (ID_LOCALITATE, DENUMIRE) values (1, 'Vadu')"));
            db.ExecuteImmediate(QStringLiteral("insert into DATE_DE_IDENTIFICARE (AN, ID_R, ID_LOCALITATE, "
                                               "TIP, POZ_NR) values (2012, 1, 1, 1, 1)"));
        }
        // 12 documents on each workstation, so the expected numbers are 1 to 24.
        constexpr int PeFiecare = 12;
        // Used as a two-step barrier: each thread adds 1 once connected and waits for 2, so both
        // start together; each adds 1 again after its loop and waits for 4 before the typed
        // number.
        std::atomic<int> pornite{0};
        // One list per thread, indexed by k, so the threads never write to the same list.
        QStringList erori[2], refuzuri[2];
        const auto post = [&](int k) {
            try {
                Database db;
                db.SetDatabaseName(cale);
                db.Open();
                // Each thread has its own connection and transaction, so the two behave like
                // separate workstations.
                Transaction tr(db);
                ++pornite;
                while (pornite < 2)
                    std::this_thread::yield();
                for (int i = 0; i < PeFiecare; ++i) {
                    TDocumentDeStocat d{2012,
                                        1,
                                        QStringLiteral("Adeverinte\\Teren"),
                                        QStringLiteral("T.fr3"),
                                        0,
                                        QDate(2012, 6, 1),
                                        {{QStringLiteral("Post"), QString::number(k)}}};
                    {
                        // The proposal is read and its transaction ended before the store. In
                        // between, the other thread may take that number, which StocheazaDocument
                        // has to resolve because NrPropus is set.
                        TransactionGuard garda(tr); // the form proposes its number
                        Query q(tr);
                        d.Nr = UrmatorulNumarDocument(q, d.Tip, d.An);
                        d.NrPropus = true;
                    }
                    StocheazaDocument(tr, d);
                }
                // then both type the same number, never given: one stores it
                ++pornite;
                while (pornite < 4)
                    std::this_thread::yield();
                // Number 100 is never proposed (the loops stop at 24) and NrPropus is not set, so
                // it counts as typed: one thread stores it and the other's store throws
                // ENumarDocumentRefuzat.
                TDocumentDeStocat d{2012,
                                    1,
                                    QStringLiteral("Adeverinte\\Teren"),
                                    QStringLiteral("T.fr3"),
                                    100,
                                    QDate(2012, 6, 1),
                                    {{QStringLiteral("Post"), QString::number(k)}}};
                try {
                    StocheazaDocument(tr, d);
                } catch (const ENumarDocumentRefuzat &e) {
                    refuzuri[k] << e.message();
                }
            } catch (const std::exception &e) {
                erori[k] << QString::fromUtf8(e.what());
                // Adds the two increments the failed thread would have made, so the other thread's
                // waits for 2 and for 4 still end wherever the failure happened.
                pornite += 2; // the other one waits no more
            }
        };
        // Both threads run the same lambda with k 0 and 1; the joins come before any check reads
        // the lists.
        std::thread a(post, 0), b(post, 1);
        a.join();
        b.join();
        QCOMPARE(erori[0] + erori[1], QStringList());
        // Exactly one refusal in total, offering 101, the next after 100.
        QCOMPARE(
            refuzuri[0] + refuzuri[1],
            QStringList{"Numarul 100 a fost dat deja unui document \"Teren\" din anul 2012; un numar dat "
                        "nu se mai da inca o data, nici dupa stergerea documentului.\r\nUrmatorul numar "
                        "liber este 101."});

        Database db;
        db.SetDatabaseName(cale);
        db.Open();
        // Expects 1 to 24 with no gap or repeat, then 100: every proposal that collided gave way
        // to the next number.
        const QStringList numere =
            test::RanduriSelect(db, QStringLiteral("select NR from DOCUMENTE_EMISE order by NR"));
        QStringList asteptate;
        for (int i = 1; i <= 2 * PeFiecare; ++i)
            asteptate << QString::number(i);
        QCOMPARE(numere, asteptate << QStringLiteral("100"));
        // One detail row ("Post") per stored document, 2 × 12 + 1 = 25, so the refused one stored
        // no details.
        QCOMPARE(Numar(db, QStringLiteral("select count(*) from DOCUMENTE_EMISE_DETALII")),
                 2 * PeFiecare + 1);
    }

    // The entry form on household 1: number, date and one editor per field
    // filled from the register; "Ok" stores the document once, prints it, and
    // a reprint gives the same text.
    void emitereSiRetiparire()
    {
        // The shipped land certificate; its layout AdeverintaTeren.fr3 appears in the stored row
        // checked below.
        const TInfoDocument &teren =
            definitie(QStringLiteral("Adeverinte\\Adeverinta de teren in proprietate"));
        // The register is shared, so the check is "one more than before", not an absolute count.
        const int documente = numar(QStringLiteral("select count(*) from DOCUMENTE_EMISE"));
        TDatePentruDocumente forma;
        forma.PregatesteDocument(&teren, 1);
        QVERIFY(!gTr->InTransaction());
        QCOMPARE(forma.windowTitle(), QStringLiteral("Adeverinta de teren in proprietate"));
        // The fixture has no document of this type in 2012 yet, so the proposal is 1.
        QCOMPARE(forma.ZubNumEdit1->FaraZecimale(), qint64(1));
        QCOMPARE(forma.RzDateTimeEdit1->date(), QDate::currentDate());
        QCOMPARE(forma.Editori().size(), teren.Cimpuri.size());
        for (TFrmCimpDatePentruDocument *e : forma.Editori())
            if (e->Camp->Nume == QLatin1String("TerenTotal"))
                QCOMPARE(
                    e->Camp->Titlu,
                    QStringLiteral("Suprafata agricola in proprietate pe raza localitatii (capitolul III, "
                                   "randul 01)"));
        // A fixed date makes the printed "Nr. 1 din 05.03.2012" independent of the day the test
        // runs.
        forma.RzDateTimeEdit1->setDate(QDate(2012, 3, 5));
        // the clerk changes the purpose
        for (TFrmCimpDatePentruDocument *e : forma.Editori())
            if (e->Camp->Nume == QLatin1String("Scop"))
                static_cast<TFrmCimpDatePentruDocument_TextCombo *>(e)->Edit1->setText(
                    QStringLiteral("banca"));

        // A screen-sized window for the screenshots; the second one is taken with the vertical
        // scroll bar at its maximum.
        forma.resize(1366 - 100, 768 - 100);
        forma.show();
        QVERIFY(QTest::qWaitForWindowExposed(&forma));
        const QString captura = iesire_.filePath(QStringLiteral("forma.png"));
        forma.grab().save(captura);
        test::KeepForLooking(captura);
        forma.SB->verticalScrollBar()->setValue(forma.SB->verticalScrollBar()->maximum());
        const QString capturaJos = iesire_.filePath(QStringLiteral("forma-jos.png"));
        forma.grab().save(capturaJos);
        test::KeepForLooking(capturaJos);

        // One "Ok" both stores and prints: one preview, taken with no transaction open, and the
        // dialog accepted.
        forma.RzBitBtn1Click();
        QCOMPARE(preview_.Apeluri, 1);
        QVERIFY(preview_.TranzactieActiva == false);
        QCOMPARE(forma.result(), int(QDialog::Accepted));
        const int id = forma.IdDocumentStocat();
        QCOMPARE(numar(QStringLiteral("select count(*) from DOCUMENTE_EMISE")), documente + 1);
        // One detail row per field of the definition, the empty ones included.
        QCOMPARE(numar(QStringLiteral("select count(*) from DOCUMENTE_EMISE_DETALII where ID_DOCUMENT = %1")
                           .arg(id)),
                 int(teren.Cimpuri.size()));
        // RanduriSelect renders DATA as dd/mm/yyyy; the print shows the same date as 05.03.2012.
        QCOMPARE(
            test::RanduriSelect(r_->Registru->Db,
                                QStringLiteral("select AN, ID_R, TIP_DOCUMENT, FISIER_RAPORT, NR, DATA from "
                                               "DOCUMENTE_EMISE where ID_DOCUMENT = %1")
                                    .arg(id)),
            QStringList{QStringLiteral("2012|1|Adeverinte\\Adeverinta de teren in proprietate|"
                                       "AdeverintaTeren.fr3|1|05/03/2012")});

        // Exported before the reprint, because the reprint overwrites preview_.Pagini.
        const QString pdf1 = iesire_.filePath(QStringLiteral("emis.pdf"));
        reporting::ExportPdf(preview_.Pagini, pdf1);
        // TiparesteDocument prints from the stored row and details only, giving the second
        // preview; its text must equal the issue's.
        TFR_DocumenteGenerice modul;
        modul.TiparesteDocument(id);
        QCOMPARE(preview_.Apeluri, 2);
        const QString pdf2 = iesire_.filePath(QStringLiteral("retiparit.pdf"));
        reporting::ExportPdf(preview_.Pagini, pdf2);
        test::KeepForLooking(pdf1);
        const QString text = TextPdf(pdf1);
        QCOMPARE(TextPdf(pdf2), text);
        // The checks use simplified() text because pdftotext -layout breaks and pads lines. The
        // diacritics come from the layout's fixed texts, while the stored values are plain ASCII.
        for (const char *parte :
             {"Nr. 1 din 05.03.2012", "POPESCU IONEL", "1750101123456", "Arabil: 1,23 ha",
              "a-i servi la banca", "ION PRIMARU", "ANA SECRETARU", "Primaria Vadu",
              // what each land figure covers: chapter III row 01 is the land owned
              "Suprafaţa agricolă în proprietate situată pe raza localităţii (capitolul III, "
              "rândul 01): 2 ha, 50,50 ari",
              "(capitolul II):",
              // the fixed texts in Romanian spelling
              "ADEVERINŢĂ", "se adevereşte că POPESCU IONEL", "Întocmit,"})
            QVERIFY2(text.simplified().contains(QString::fromUtf8(parte)), parte);
        // The reprint stored nothing.
        QCOMPARE(numar(QStringLiteral("select count(*) from DOCUMENTE_EMISE")), documente + 1);

        // the next one of the type is number 2
        TDatePentruDocumente alta;
        // Household 2 gets 2: numbers run per type and year, not per household.
        alta.PregatesteDocument(&teren, 2);
        QCOMPARE(alta.ZubNumEdit1->FaraZecimale(), qint64(2));
    }

    // A household without chapter III row 01: the land certificate says so
    // beside the row's caption, not inside the sentence of the household.
    void terenFaraRandul01()
    {
        // Household 3 in the fixture has no chapter III row 01.
        int id = 0;
        emite(definitie(QStringLiteral("Adeverinte\\Adeverinta de teren in proprietate")), 3, &id);
        QVERIFY(id > 0);
        const QString text = textPrevizualizare(QStringLiteral("teren-fara-rand")).simplified();
        QVERIFY2(
            text.contains(QString::fromUtf8("poziţia 1. Suprafaţa agricolă în proprietate situată pe raza "
                                            "localităţii (capitolul III, rândul 01): NU deţine terenuri "
                                            "agricole în proprietate!")),
            qPrintable(text));
        // The denial must not be glued into the household sentence, as in "…de NU deţine".
        QVERIFY(!text.contains(QStringLiteral("de NU deţine")));
    }

    // The certificates on the nomenclature the program ships (working year
    // 2013), every sentence true for the household it names:
    // - the holder's domicile (a person) or seat (a legal entity) as the
    //   household sheet names it, and the household's address where it is
    //   another: 60 of type 1, 62 of type 2 from Cluj-Napoca farming in
    //   Ştefăneşti, 63 of type 3 and 64 of type 4 from Turda, on every kind;
    // - chapter III row 01 missing beside chapter II land: 65 owns land only
    //   in other localities, 66 inside the locality;
    // - no lead-in before a denial: 61 and 64 hold neither parcels nor
    //   animals, 60 and 63 no animals;
    // - a parcel without category rows (60's parcel 301) is a parcel;
    // - a parcel on Arabil and on its total (67) counted once, a parcel on
    //   the total alone (60's parcel 300) printed under it.
    void certificatePeNomenclatorulLivrat_data()
    {
        // Definition name as the definitions list gives it, such as "Adeverinte\\Adeverinta APIA".
        QTest::addColumn<QString>("document");
        QTest::addColumn<int>("idR");
        QTest::addColumn<QStringList>("valori"); // typed in the form: "Camp=text"
        QTest::addColumn<QString>("propozitie");
        QTest::addColumn<QString>("lipsa"); // printed nowhere
        const QString teren = QStringLiteral("Adeverinte\\Adeverinta de teren in proprietate");
        const QString animale = QStringLiteral("Adeverinte\\Adeverinta de animale");
        const QString componenta = QStringLiteral("Adeverinte\\Adeverinta componenta gospodariei");
        const QString apia = QStringLiteral("Adeverinte\\Adeverinta APIA");
        const QString producator = QStringLiteral("Certificate\\Certificat de producator");
        const QStringList scop{QStringLiteral("Scop=banca")};
        const QStringList serviciu{QStringLiteral("Serviciu=Registrul agricol")};

        // the holder, with the right word, on every kind
        struct Titular
        {
            // Part of the row tag, such as "tip 2", naming the holder's type.
            const char *Tip;
            int IdR;
            // The sentence up to the kind-specific ending, which the rows append: "este
            // înscris(ă)" for land and APIA, "înscris(ă)" for animals and producer.
            const char *Propozitie; // as the four kinds that name the holder first print it
            const char *Componenta; // the members' certificate
            // A word that must not appear for this holder: "sediul" for a person, "domiciliul" for
            // a legal entity, and "gospodăria în" where the household is at the holder's address.
            const char *Lipsa;
        };
        // Households 60 to 64 are inserted by certificatePeNomenclatorulLivrat; the addresses here
        // follow those inserts and the DATE_DE_IDENTIFICARE updates there.
        const Titular titulari[] = {
            {"tip 1", 60,
             "că POPA ION, CNP 1600101123456, cu domiciliul în localitatea Vadu, str. Morii nr. 7, ",
             "că POPA ION, CNP 1600101123456, face parte din gospodăria al cărei cap este POPA ION, cu "
             "domiciliul în localitatea Vadu, str. Morii nr. 7, înscrisă în registrul agricol al anului "
             "2013, volumul 3, poziţia 60.",
             "gospodăria în"},
            {"tip 2", 62,
             "că ŞTEFĂNESCU ŞERBAN, CNP 1700101123456, cu domiciliul în localitatea Cluj-Napoca, str. "
             "Memorandumului nr. 10, judeţul CJ, cu gospodăria în localitatea Ştefăneşti, str. Ţarinei nr. "
             "6, ",
             "că ŞTEFĂNESCU ANA, CNP 2750101123456, face parte din gospodăria situată în localitatea "
             "Ştefăneşti, str. Ţarinei nr. 6, al cărei cap este ŞTEFĂNESCU ŞERBAN, cu domiciliul în "
             "localitatea Cluj-Napoca, str. Memorandumului nr. 10, judeţul CJ, înscrisă în registrul agricol "
             "al anului 2013, volumul 3, poziţia 62.",
             "sediul"},
            {"tip 3", 63, "că SC AGRO VADU SRL, cu sediul în localitatea Vadu, str. Gării nr. 1, ",
             "că POPA DAN, CNP 1800101123456, face parte din gospodăria al cărei cap este SC AGRO VADU SRL, "
             "cu sediul în localitatea Vadu, str. Gării nr. 1, înscrisă în registrul agricol al anului 2013, "
             "volumul 3, poziţia 63.",
             "domiciliul"},
            {"tip 4", 64,
             "că SC CEREALE SA, cu sediul în localitatea Turda, str. Republicii nr. 3, bl. A, ap. 4, judeţul "
             "CJ, cu gospodăria în localitatea Vadu, str. Câmpului, ",
             "că POPA RADU, face parte din gospodăria situată în localitatea Vadu, str. Câmpului, al cărei "
             "cap este SC CEREALE SA, cu sediul în localitatea Turda, str. Republicii nr. 3, bl. A, ap. 4, "
             "judeţul CJ, înscrisă în registrul agricol al anului 2013, volumul 3, poziţia 64.",
             "domiciliul"},
        };
        // Four rows per holder, one for each certificate that names the holder first, all on the
        // same household.
        for (const Titular &t : titulari) {
            // Tags such as "tip 1, teren"; certificatePeNomenclatorulLivrat turns each into a file
            // name.
            const auto rand = [&](const char *fel) { return QByteArray(t.Tip) + ", " + fel; };
            const QString propozitie = QString::fromUtf8(t.Propozitie);
            QTest::newRow(rand("teren"))
                << teren << t.IdR << scop << propozitie + "este înscris(ă)" << QString::fromUtf8(t.Lipsa);
            QTest::newRow(rand("animale"))
                << animale << t.IdR << scop << propozitie + "înscris(ă)" << QString::fromUtf8(t.Lipsa);
            // The APIA certificate has no field this test types, so nothing is passed.
            QTest::newRow(rand("APIA")) << apia << t.IdR << QStringList() << propozitie + "este înscris(ă)"
                                        << QString::fromUtf8(t.Lipsa);
            QTest::newRow(rand("producator"))
                << producator << t.IdR << serviciu << propozitie + "înscris(ă)" << QString::fromUtf8(t.Lipsa);
        }
        // Household 60's default member is its head, so no Membru is typed. The other households
        // name the member the sentence must show.
        QTest::newRow("tip 1, componenta")
            << componenta << 60 << scop << QString::fromUtf8(titulari[0].Componenta) << "gospodăria situată";
        QTest::newRow("tip 2, componenta")
            << componenta << 62 << scop + QStringList{QStringLiteral("Membru=ŞTEFĂNESCU ANA")}
            << QString::fromUtf8(titulari[1].Componenta) << "sediul";
        QTest::newRow("tip 3, componenta")
            << componenta << 63 << scop + QStringList{QStringLiteral("Membru=POPA DAN")}
            << QString::fromUtf8(titulari[2].Componenta) << "gospodăria situată";
        QTest::newRow("tip 4, componenta")
            << componenta << 64 << scop + QStringList{QStringLiteral("Membru=POPA RADU")}
            << QString::fromUtf8(titulari[3].Componenta) << "CNP";

        // chapter III row 01 missing: denied only where it is true
        QTest::newRow("teren doar in alte localitati")
            << teren << 65 << scop
            << "poziţia 65. Suprafaţa agricolă în proprietate situată pe raza localităţii (capitolul III, "
               "rândul 01): NU deţine terenuri agricole în proprietate pe raza localităţii! Terenuri în "
               "proprietate, pe categorii de folosinţă, în toate localităţile (capitolul II): Teren arabil "
               "(inclusiv sere şi solarii): 1,00 ha Se eliberează"
            << "Nu deţine terenuri agricole înregistrate";
        // Household 66 has land in the locality but no chapter III row, so row 01 is "not
        // recorded" rather than denied.
        QTest::newRow("teren in localitate, fara capitolul III")
            << teren << 66 << scop
            << "poziţia 66. Suprafaţa agricolă în proprietate situată pe raza localităţii (capitolul III, "
               "rândul 01): nu este înscrisă în registrul agricol. Terenuri în proprietate, pe categorii de "
               "folosinţă, în toate localităţile (capitolul II): Teren arabil (inclusiv sere şi solarii): "
               "0,50 ha Se eliberează"
            << "NU deţine";
        // No land anywhere: both parts deny. The empty lipsa skips the absence check.
        QTest::newRow("teren fara teren")
            << teren << 61 << scop
            << "poziţia 61. Suprafaţa agricolă în proprietate situată pe raza localităţii (capitolul III, "
               "rândul 01): NU deţine terenuri agricole în proprietate! Terenuri în proprietate, pe "
               "categorii de folosinţă, în toate localităţile (capitolul II): Nu deţine terenuri agricole "
               "înregistrate în registrul agricol! Se eliberează"
            << "";

        // an empty list: one true sentence, no lead-in before a denial
        QTest::newRow("animale, fara animale") << animale << 60 << scop
                                               << "poziţia 60, nu deţine animale înregistrate în registrul "
                                                  "agricol. Se eliberează prezenta pentru a-i servi la banca."
                                               << "următoarele";
        QTest::newRow("APIA, fara parcele")
            << apia << 61 << QStringList()
            << "volumul 3, poziţia 61, şi nu deţine parcele înregistrate în registrul agricol. Se eliberează "
               "prezenta pentru a-i servi la Agenţia de Plăţi şi Intervenţie pentru Agricultură."
            << "următoarele";
        QTest::newRow("producator, fara parcele si animale")
            << producator << 61 << serviciu
            << "că POPA ANA, cu domiciliul în localitatea Vadu, str. Morii nr. 9, înscris(ă) în registrul "
               "agricol al anului 2013, volumul 3, poziţia 61, nu deţine în exploatare parcele sau animale "
               "înregistrate în registrul agricol. Certificatul este eliberat de Registrul agricol."
            << "Parcele:";
        // Parcel 300 has no ID_LOC, so no "locul:" is printed; parcel 301 has no category row and
        // still appears with its block 78.
        QTest::newRow("producator, fara animale si fara chitanta")
            << producator << 60 << serviciu
            << "este producător agricol şi deţine în exploatare: Parcele: Loc. Vadu, Teren agricol - total; "
               "nr. bloc fizic: 77: 1,25 HA Loc. Vadu, locul: La Pod, fără categorie de folosinţă "
               "înregistrată; nr. bloc fizic: 78 Animale: Nu deţine animale înregistrate în registrul "
               "agricol! Certificatul este eliberat de Registrul agricol."
            << "chitanţa";
        // With a receipt typed, its sentence is printed; the empty lipsa skips the absence check.
        QTest::newRow("producator, cu chitanta")
            << producator << 60 << serviciu + QStringList{QStringLiteral("Chitanta=nr. 12 din 05.03.2013")}
            << "Taxa a fost achitată cu chitanţa nr. 12 din 05.03.2013. Certificatul este eliberat de "
               "Registrul agricol."
            << "";

        // a parcel without category rows is still a parcel; a total alone
        // prints, beside the category it adds up it does not
        QTest::newRow("APIA, parcela fara categorii si parcela pe un total")
            << apia << 60 << QStringList()
            << "poziţia 60, cu următoarele parcele, pe categorii de folosinţă şi blocuri fizice: Teren "
               "agricol - total 1,25 ha situate în BF. nr.77 - 1,25 HA Loc. Vadu, locul: La Pod, BF. nr.78 - "
               "fără categorie de folosinţă înregistrată Se eliberează prezenta"
            << "Nu deţine parcele";
        // Parcel 302 is on Arabil and on totals 10 and 18. It must be listed once under Arabil,
        // never under "total".
        QTest::newRow("APIA, parcela pe arabil si pe total")
            << apia << 67 << QStringList()
            << "poziţia 67, cu următoarele parcele, pe categorii de folosinţă şi blocuri fizice: Teren "
               "arabil (inclusiv sere şi solarii) 1,00 ha situate în BF. nr.79 - 1,00 HA Se eliberează "
               "prezenta"
            << "total";
        QTest::newRow("producator, parcela pe arabil si pe total")
            << producator << 67 << serviciu
            << "este producător agricol şi deţine în exploatare: Parcele: Loc. Vadu, Teren arabil (inclusiv "
               "sere şi solarii); nr. bloc fizic: 79: 1,00 HA Animale:"
            << "total";
    }
    // Fills the 2013 data once and issues one certificate per row. The text is taken from the page
    // items, so the checks do not depend on the PDF layout.
    void certificatePeNomenclatorulLivrat()
    {
        QFETCH(QString, document);
        QFETCH(int, idR);
        QFETCH(QStringList, valori);
        QFETCH(QString, propozitie);
        QFETCH(QString, lipsa);
        // Rows share the register, so the data inserted by the first row serves all the rest.
        test::RegistruMic &r = *r_->Registru;
        // Only the first row finds no 2013 land categories and inserts the shipped chapters and
        // the households.
        if (r.Numar(QStringLiteral("select count(*) from CFG_CATEG_TEREN where AN = 2013")) == 0) {
            for (const char *capitol : {"02", "03", "07"})
                r.NomenclatorLivrat(2013, capitol);
            // Each household gets volume 3, position number equal to its id and one member marked
            // "1", so the certificates read "volumul 3, poziţia <id>".
            const auto pozitie = [&r](int idR, int localitate, int tip, const QString &strada,
                                      const QVariant &nr, const QString &membru, const QVariant &cnp) {
                r.Pozitie(2013, idR, localitate, tip, 3, idR, strada, nr);
                r.Membru(2013, idR, membru, QStringLiteral("1"), cnp);
            };
            pozitie(60, test::RegistruMic::Vadu, 1, QStringLiteral("Morii"), QStringLiteral("7"),
                    QStringLiteral("POPA ION"), QStringLiteral("1600101123456"));
            pozitie(61, test::RegistruMic::Vadu, 1, QStringLiteral("Morii"), QStringLiteral("9"),
                    QStringLiteral("POPA ANA"), QVariant());
            pozitie(62, test::RegistruMic::Stefanesti, 2, QStringLiteral("Ţarinei"), QStringLiteral("6"),
                    QStringLiteral("ŞTEFĂNESCU ŞERBAN"), QStringLiteral("1700101123456"));
            // A second member for 62, so the members certificate can name someone other than the
            // head.
            r.Membru(2013, 62, QStringLiteral("ŞTEFĂNESCU ANA"), QStringLiteral("2"),
                     QStringLiteral("2750101123456"));
            pozitie(63, test::RegistruMic::Vadu, 3, QStringLiteral("Gării"), QStringLiteral("1"),
                    QStringLiteral("POPA DAN"), QStringLiteral("1800101123456"));
            pozitie(64, test::RegistruMic::Vadu, 4, QStringLiteral("Câmpului"), QVariant(),
                    QStringLiteral("POPA RADU"), QVariant());
            pozitie(65, test::RegistruMic::Vadu, 1, QStringLiteral("Morii"), QStringLiteral("11"),
                    QStringLiteral("POPA VASILE"), QVariant());
            pozitie(66, test::RegistruMic::Vadu, 1, QStringLiteral("Morii"), QStringLiteral("13"),
                    QStringLiteral("POPA MIHAI"), QVariant());
            pozitie(67, test::RegistruMic::Vadu, 1, QStringLiteral("Morii"), QStringLiteral("15"),
                    QStringLiteral("POPA IOANA"), QVariant());
            // the domicile of the person from elsewhere, the legal entities' names and the seat of the one
            // from elsewhere, as the identification page stores them
            r.Executa(QStringLiteral(
                "update DATE_DE_IDENTIFICARE set DS_STR = 'Memorandumului', DS_NR = '10', "
                "DS_LOCALITATE = 'Cluj-Napoca', DS_JUDET = 'CJ' where AN = 2013 and ID_R = 62"));
            r.Executa(
                QStringLiteral("update DATE_DE_IDENTIFICARE set DEN_UNIT = 'SC AGRO VADU SRL', LOCALITATE = "
                               "'Vadu', JUDET = 'Cluj' where AN = 2013 and ID_R = 63"));
            r.Executa(
                QStringLiteral("update DATE_DE_IDENTIFICARE set DEN_UNIT = 'SC CEREALE SA', LOCALITATE = "
                               "'Turda', JUDET = 'CJ', DS_STR = 'Republicii', DS_NR = '3', DS_BL = 'A', "
                               "DS_AP = '4', DS_LOCALITATE = 'Turda', DS_JUDET = 'CJ' where AN = 2013 and "
                               "ID_R = 64"));
            // chapter II arable land: 65 only in other localities, 66 inside the locality
            const QString arabil = QStringLiteral(
                "insert into TEREN_IN_PROP_FP (AN, ID_R, ID_CAT_TEREN, SUPR, SUPR_LOCAL, SUPR_EXTRA) select "
                "2013, :R, ID_CAT_TEREN, :S, :L, :E from CFG_CATEG_TEREN where (AN = 2013) and (COD_RAND = "
                "'01')");
            r.Executa(arabil, {65, 10000, 0, 10000});
            r.Executa(arabil, {66, 5000, 5000, 0});
            const QString parcela =
                QStringLiteral("insert into PARCELE (AN, ID_PARCELA, ID_LOCALITATE, ID_LOC, "
                               "NR_BF) values (2013, :P, 1, :L, :B)");
            const QString asociere =
                QStringLiteral("insert into ASOCIERE_PARCELA (AN, ID_PARCELA, ID_R) values (2013, :P, :R)");
            // The category is chosen by COD_RAND, so row codes "01", "10" and "18" pick categories
            // of the 2013 nomenclature. SUPR_IV 12500 prints as 1,25 HA.
            const QString suprafata = QStringLiteral(
                "insert into SUPR_PARCELA (AN, ID_R, ID_PARCELA, ID_CAT_TEREN, SUPR_IV, SUPR_EV) select "
                "2013, "
                ":R, :P, ID_CAT_TEREN, :S, 0 from CFG_CATEG_TEREN where (AN = 2013) and (COD_RAND = :C)");
            // 60: parcel 300 on the total row 10 alone, parcel 301 without any category row
            r.Executa(parcela, {300, QVariant(), 77});
            r.Executa(asociere, {300, 60});
            r.Executa(suprafata, {60, 300, 12500, QStringLiteral("10")});
            r.Executa(parcela, {301, 1, 78});
            r.Executa(asociere, {301, 60});
            // 67: parcel 302 on Arabil and on the totals that add it up
            r.Executa(parcela, {302, QVariant(), 79});
            r.Executa(asociere, {302, 67});
            r.Executa(suprafata, {67, 302, 10000, QStringLiteral("01")});
            r.Executa(suprafata, {67, 302, 10000, QStringLiteral("10")});
            r.Executa(suprafata, {67, 302, 10000, QStringLiteral("18")}); // 10+17, 10 adding up Arabil
        }
        // The working year becomes 2013 for this row; TLaIesire sets it back to 2012 when the slot
        // ends, even if a check returns early.
        DM->AnulDeLucru = 2013;
        const TLaIesire anulDeLucru([] { DM->AnulDeLucru = 2012; });
        int id = 0;
        emite(definitie(document), idR, &id, valori);
        QVERIFY(id > 0);
        // "tip 1, teren" becomes "tip-1-teren", giving the file "livrat-tip-1-teren.pdf".
        const QString nume = QString::fromLatin1(QTest::currentDataTag())
                                 .replace(QLatin1Char(' '), QLatin1Char('-'))
                                 .remove(',');
        textPrevizualizare(QStringLiteral("livrat-") + nume);
        // The sentence is sought in the page items joined and simplified, so items split across
        // lines still match.
        const QString text = texteTiparite().join(QLatin1Char(' ')).simplified();
        QVERIFY2(text.contains(propozitie), qPrintable(text));
        // An empty lipsa means nothing must be absent.
        QVERIFY2(lipsa.isEmpty() || !text.contains(lipsa), qPrintable(text));
    }

    // A household with 200 parcels: each certificate that lists parcels is
    // issued, its list stored whole and printed on numbered sheets, the
    // signatures beside the sentence they sign, and a reprint gives the same
    // text.
    void parcele200_data()
    {
        // Definition name of a certificate that lists parcels.
        QTest::addColumn<QString>("document");
        // Lines in the "Parcele" value: 200 for the producer (one per parcel) and 400 for APIA,
        // where each parcel has a heading line and a block line.
        QTest::addColumn<int>("linii");
        QTest::addColumn<QString>("prima");
        QTest::addColumn<QString>("ultima");
        // The APIA heading is the same for every parcel, so its first line is printed 200 times;
        // the producer's first line is printed once.
        QTest::addColumn<int>("deCateOriPrima"); // the first line's text printed
        QTest::addColumn<QString>("semnat");     // on the signatures' sheet
        QTest::newRow("producator") << "Certificate\\Certificat de producator" << 200
                                    << "Loc. Vadu, locul: La Pod, Arabil; nr. bloc fizic: 5001: 1,25 HA"
                                    << "Loc. Vadu, locul: La Pod, Arabil; nr. bloc fizic: 5200: 1,25 HA" << 1
                                    << "Certificatul este eliberat de";
        // a heading over each parcel's physical block
        QTest::newRow("APIA") << "Adeverinte\\Adeverinta APIA" << 400 << "Arabil 1,25 ha situate în "
                              << "BF. nr.5200 - 1,25 HA" << 200
                              << "Se eliberează prezenta pentru a-i servi la Agenţia de Plăţi şi Intervenţie "
                                 "pentru Agricultură.";
    }
    void parcele200()
    {
        QFETCH(QString, document);
        QFETCH(int, linii);
        QFETCH(QString, prima);
        QFETCH(QString, ultima);
        QFETCH(int, deCateOriPrima);
        QFETCH(QString, semnat);
        // Household 5 of the fixture gets the 200 parcels.
        constexpr int Gospodaria = 5;
        // Inserted once for both rows: parcels 1001 to 1200 on blocks 5001 to 5200, category 1 and
        // 12500 m² (1,25 ha) each.
        if (numar(QStringLiteral("select count(*) from ASOCIERE_PARCELA where ID_R = %1").arg(Gospodaria)) ==
            0)
            for (int i = 1; i <= 200; ++i) {
                const int parcela = 1000 + i;
                r_->Registru->Executa(
                    QStringLiteral("insert into PARCELE (AN, ID_PARCELA, ID_LOCALITATE, ID_LOC, "
                                   "NR_BF) values (2012, :P, 1, 1, :B)"),
                    {parcela, 5000 + i});
                r_->Registru->Executa(
                    QStringLiteral("insert into ASOCIERE_PARCELA (AN, ID_PARCELA, ID_R) values "
                                   "(2012, :P, :R)"),
                    {parcela, Gospodaria});
                r_->Registru->Executa(
                    QStringLiteral("insert into SUPR_PARCELA (AN, ID_R, ID_PARCELA, "
                                   "ID_CAT_TEREN, SUPR_IV, SUPR_EV) values (2012, :R, :P, 1, "
                                   "12500, 0)"),
                    {Gospodaria, parcela});
            }
        int id = 0;
        // The "Parcele" text the form proposed and stored, taken from emite's map.
        const QString propus = emite(definitie(document), Gospodaria, &id).value(QStringLiteral("Parcele"));
        QVERIFY(id > 0);
        const QStringList randuri = propus.split(QStringLiteral("\r\n"));
        QCOMPARE(randuri.size(), linii);
        QCOMPARE(randuri.first(), prima);
        QCOMPARE(randuri.last(), ultima);
        // Over 1024 characters and compared with the stored detail whole, so the full list is
        // checked.
        QVERIFY(propus.size() > 1024);
        QCOMPARE(test::RanduriSelect(r_->Registru->Db,
                                     QStringLiteral("select VALOARE from DOCUMENTE_EMISE_DETALII where "
                                                    "ID_DOCUMENT = %1 and IDENTIFICATOR = 'Parcele'")
                                         .arg(id)),
                 QStringList{propus});

        // every line printed, once, on numbered sheets; the reprint the same
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        const QString pdf = iesire_.filePath(QStringLiteral("parcele200-") + tag + QStringLiteral(".pdf"));
        reporting::ExportPdf(preview_.Pagini, pdf);
        test::KeepForLooking(pdf);
        const QStringList emis = texteTiparite();
        const std::size_t pagini = preview_.Pagini.pages.size();
        // At least four sheets for 200 lines.
        QVERIFY2(pagini >= 4, qPrintable(QString::number(pagini)));
        // Each parcel's line ends in " 1,25 HA" and there are exactly 200 of them: none lost or
        // repeated across sheets.
        QCOMPARE(emis.filter(QRegularExpression(QStringLiteral(" 1,25 HA$"))).size(), 200);
        QCOMPARE(emis.count(prima), deCateOriPrima);
        QCOMPARE(emis.count(ultima), 1);
        // The last sheet's "Pagina n din n" appears once, so the total matches the sheets printed.
        QCOMPARE(emis.count(QStringLiteral("Pagina %1 din %1").arg(pagini)), 1);
        // The signatures (PRIMAR) and the closing sentence are on the last sheet, not left on an
        // earlier one.
        const QStringList ultimaPagina = test::TextePePagini(preview_.Pagini).last();
        QVERIFY(ultimaPagina.contains(QStringLiteral("PRIMAR")));
        QVERIFY2(ultimaPagina.join(QLatin1Char(' ')).simplified().contains(semnat),
                 qPrintable(ultimaPagina.join('|')));
        // The reprint from the stored values gives the same lines in the same order.
        TFR_DocumenteGenerice modul;
        modul.TiparesteDocument(id);
        QCOMPARE(texteTiparite(), emis);
    }

    // The members certificate: the CNP follows the member chosen (none for a
    // name that is no member's) and each proposal names whose CNP it is; a
    // required field left empty is asked for and nothing is stored until it
    // is given.
    void membruSiCampuriNecesare()
    {
        // The members certificate on household 1, whose members are POPESCU IONEL and POPESCU
        // MARIA in the fixture.
        const TInfoDocument &componenta =
            definitie(QStringLiteral("Adeverinte\\Adeverinta componenta gospodariei"));
        TIntrebariScriptate intrebari;
        TIntrebariInlocuite inlocuite(intrebari);
        const int documente = numar(QStringLiteral("select count(*) from DOCUMENTE_EMISE"));
        TDatePentruDocumente forma;
        forma.PregatesteDocument(&componenta, 1);
        // qobject_cast gives null for an editor of another class, and the loop gives null for a
        // name not found, so the QVERIFY below catches both.
        const auto editor = [&](const char *nume) {
            for (TFrmCimpDatePentruDocument *e : forma.Editori())
                if (e->Camp->Nume == QLatin1String(nume))
                    return qobject_cast<TFrmCimpDatePentruDocument_TextCombo *>(e);
            return static_cast<TFrmCimpDatePentruDocument_TextCombo *>(nullptr);
        };
        TFrmCimpDatePentruDocument_TextCombo *membru = editor("Membru");
        TFrmCimpDatePentruDocument_TextCombo *cnp = editor("CNP");
        QVERIFY(membru && cnp && editor("Scop"));
        QCOMPARE(membru->Edit1->text(), QStringLiteral("POPESCU IONEL"));
        QCOMPARE(cnp->Edit1->text(), QStringLiteral("1750101123456"));
        // Choosing the second member moves the CNP to hers.
        membru->AlegeVarianta(1);
        QCOMPARE(cnp->Edit1->text(), QStringLiteral("2780202123456"));
        forma.show();
        QVERIFY(QTest::qWaitForWindowExposed(&forma));
        // The CNP choices are popped up under RzMenuButton1 for a screenshot, then closed before
        // their action texts are read.
        cnp->P->popup(cnp->RzMenuButton1->mapToGlobal(QPoint(0, cnp->RzMenuButton1->height())));
        const QString captura = iesire_.filePath(QStringLiteral("forma-membru.png"));
        forma.grab().save(captura);
        test::KeepForLooking(captura);
        const QString capturaMeniu = iesire_.filePath(QStringLiteral("forma-membru-cnp.png"));
        cnp->P->grab().save(capturaMeniu);
        test::KeepForLooking(capturaMeniu);
        cnp->P->close();
        QStringList optiuni;
        for (const QAction *a : cnp->P->actions())
            optiuni << a->text();
        // Each choice is "CNP - name", naming whose CNP it is.
        QCOMPARE(optiuni, (QStringList{"1750101123456 - POPESCU IONEL", "2780202123456 - POPESCU MARIA"}));
        // A name that is no member's clears the CNP instead of keeping the last one.
        membru->Edit1->setText(QStringLiteral("VECINUL"));
        QCOMPARE(cnp->Edit1->text(), QString());
        membru->Edit1->setText(QStringLiteral("POPESCU MARIA"));

        // a form shorter than its fields: the one named is scrolled into sight, the cursor in it
        forma.resize(forma.width(), 260);
        forma.SB->ensureVisible(0, 0);
        QCoreApplication::processEvents();
        // Scop is still empty: one message naming its caption, the focus in its Edit1 and the
        // whole field inside the viewport.
        forma.RzBitBtn1Click();
        QCOMPARE(intrebari.Mesaje, QStringList{"Va rog completati campul \"Se elibereaza pentru\""});
        QCOMPARE(forma.focusWidget(), static_cast<QWidget *>(editor("Scop")->Edit1));
        {
            QWidget *scop = editor("Scop");
            const QRect vizibil(scop->mapTo(forma.SB->viewport(), QPoint(0, 0)), scop->size());
            QVERIFY2(forma.SB->viewport()->rect().contains(vizibil), "the field is out of sight");
        }
        const QString capturaCerut = iesire_.filePath(QStringLiteral("forma-camp-cerut.png"));
        forma.grab().save(capturaCerut);
        test::KeepForLooking(capturaCerut);
        // The refused "Ok" stored nothing and printed nothing.
        QCOMPARE(forma.IdDocumentStocat(), 0);
        QCOMPARE(numar(QStringLiteral("select count(*) from DOCUMENTE_EMISE")), documente);
        QCOMPARE(preview_.Apeluri, 0);

        // Once Scop is filled, "Ok" stores and prints, and the stored CNP follows the member
        // chosen last.
        editor("Scop")->Edit1->setText(QStringLiteral("scoala"));
        forma.RzBitBtn1Click();
        QCOMPARE(preview_.Apeluri, 1);
        QCOMPARE(
            test::RanduriSelect(r_->Registru->Db,
                                QStringLiteral("select IDENTIFICATOR, VALOARE from DOCUMENTE_EMISE_DETALII "
                                               "where ID_DOCUMENT = %1 and IDENTIFICATOR in ('Membru', "
                                               "'CNP') order by IDENTIFICATOR")
                                    .arg(forma.IdDocumentStocat())),
            (QStringList{"CNP|2780202123456", "Membru|POPESCU MARIA"}));
    }

    // A print that fails leaves the document stored and the form open;
    // "Ok" again prints the stored document and stores nothing more.
    void okDupaTiparireEsuata()
    {
        // A definition whose layout file does not exist, so every print fails after the store.
        TInfoDocument lipsa;
        lipsa.Nume = QStringLiteral("Fara macheta");
        lipsa.Raport = QStringLiteral("Lipsa.fr3");
        const int documente = numar(QStringLiteral("select count(*) from DOCUMENTE_EMISE"));
        TDatePentruDocumente forma;
        forma.PregatesteDocument(&lipsa, 1);
        const QString mesaj = QStringLiteral("Nu am reusit sa incarc raportul Lipsa.fr3");
        // messageOf runs the call and gives back the message it raised; the first "Ok" stores,
        // then fails to print.
        QCOMPARE(test::messageOf([&] { forma.RzBitBtn1Click(); }), mesaj);
        const int id = forma.IdDocumentStocat();
        QVERIFY(id > 0);
        // The dialog is not accepted, so it stays open for another try.
        QCOMPARE(forma.result(), int(QDialog::Rejected));
        // The second "Ok" prints the same stored id again and adds no row.
        QCOMPARE(test::messageOf([&] { forma.RzBitBtn1Click(); }), mesaj);
        QCOMPARE(forma.IdDocumentStocat(), id);
        QCOMPARE(numar(QStringLiteral("select count(*) from DOCUMENTE_EMISE")), documente + 1);
        QVERIFY(!gTr->InTransaction());
        QCOMPARE(preview_.Apeluri, 0);
    }

    // Printing a stored document: the layout named before the first ".",
    // every stored value a variable the layout must declare, and the date as
    // dd.mm.yyyy; every error leaves no transaction behind.
    void tiparire_data()
    {
        // Layout file name stored with the document.
        QTest::addColumn<QString>("fisier");
        QTest::addColumn<QStringList>("valori"); // IDENTIFICATOR=VALOARE
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("text"); // part of the first page's texts when it prints
        const QStringList componenta{"Primaria=P",   "Judet=J",  "Titular=T", "Membru=M",   "CNP=C",
                                     "Localitate=L", "Strada=S", "NrCasa=N",  "An=2012",    "Vol=1",
                                     "Rol=2",        "Scop=s",   "Primar=p",  "Secretar=x", "Intocmit=i"};
        // The name has two dots and still prints, while the one with no dot ("fara punct") fails
        // to load.
        QTest::newRow("doua puncte") << "AdeverintaComponenta.fr3.vechi" << componenta << ""
                                     << "Nr. 7 din 05.03.2012";
        // issued before the definition had the domicile: it prints as it did
        QTest::newRow("emis inainte de domiciliu")
            << "AdeverintaComponenta.fr3" << componenta << ""
            << "face parte din gospodăria al cărei cap este T, cu domiciliul în localitatea L, str. S nr. N, "
               "înscrisă";
        QTest::newRow("fara punct") << "AdeverintaComponenta" << componenta
                                    << "Nu am reusit sa incarc raportul AdeverintaComponenta"
                                    << "";
        QTest::newRow("macheta lipsa")
            << "Lipsa.fr3" << componenta << "Nu am reusit sa incarc raportul Lipsa.fr3"
            << "";
        // A stored value the layout does not declare is an error naming the layout and the
        // variable.
        QTest::newRow("cimp nedeclarat") << "AdeverintaComponenta.fr3" << componenta + QStringList{"Nou=n"}
                                         << "AdeverintaComponenta.fr3 nu include variabila de raport Nou"
                                         << "";
        // mid(1) drops "Primaria=P", so the layout's variable is left unset and its message is
        // expected.
        QTest::newRow("cimp lipsa") << "AdeverintaComponenta.fr3" << componenta.mid(1)
                                    << "Variabila de raport \"Primaria\" nu a fost initializata!"
                                    << "";
    }
    void tiparire()
    {
        QFETCH(QString, fisier);
        QFETCH(QStringList, valori);
        QFETCH(QString, mesaj);
        QFETCH(QString, text);
        // Each row has its own type, named after its tag, so number 7 is new every time and is
        // never refused.
        TDocumentDeStocat d{
            2012, 1, QStringLiteral("Tiparire ") + QTest::currentDataTag(), fisier, 7, QDate(2012, 3, 5), {}};
        for (const QString &v : valori)
            d.Valori.emplace_back(v.section(QLatin1Char('='), 0, 0), v.section(QLatin1Char('='), 1));
        const int id = StocheazaDocument(*gTr, d);
        TFR_DocumenteGenerice modul;
        QCOMPARE(test::messageOf([&] { modul.TiparesteDocument(id); }), mesaj);
        QVERIFY(!gTr->InTransaction());
        // After the print, failed or not, the module holds no layout variables.
        QVERIFY(!modul.VariabileLayout());
        QCOMPARE(preview_.Apeluri, mesaj.isEmpty() ? 1 : 0);
        if (mesaj.isEmpty()) {
            QStringList texte;
            // Only the first page is searched: the texts checked belong to the document's opening.
            for (const reporting::PageItem &item : preview_.Pagini.pages.at(0).items)
                if (const auto *t = std::get_if<reporting::TextItem>(&item))
                    texte << t->text;
            const QString tiparit = texte.join(QLatin1Char(' ')).simplified();
            QVERIFY2(tiparit.contains(text), qPrintable(tiparit));
        }
    }

    // A document whose lists run onto further sheets numbers every sheet,
    // for each document the program delivers.
    void paginiNumerotate()
    {
        // 45 lines zero-padded to two digits ("BF. nr.01 - 1,25 HA"), enough to run any list onto
        // a second sheet.
        QStringList linii;
        for (int i = 1; i <= 45; ++i)
            linii << QStringLiteral("BF. nr.%1 - 1,25 HA").arg(i, 2, 10, QLatin1Char('0'));
        const QString lung = linii.join(QStringLiteral("\r\n"));
        // Every shipped definition, with every one of its fields set to the long text and the
        // number 1000.
        for (int i = 0; i < definitii_->Count(); ++i) {
            const TInfoDocument &def = *definitii_->GetDocument(i);
            TDocumentDeStocat d{2012, 1, def.Nume, def.Raport, 1000, QDate(2012, 3, 5), {}};
            for (const auto &c : def.Cimpuri)
                d.Valori.emplace_back(c->Nume, lung);
            const int id = StocheazaDocument(*gTr, d);
            // Cleared per document so the page count is this document's, not the previous one's.
            preview_ = Previzualizari();
            TFR_DocumenteGenerice modul;
            QCOMPARE(test::messageOf([&] { modul.TiparesteDocument(id); }), QString());
            const std::size_t n = preview_.Pagini.pages.size();
            QVERIFY2(n >= 2, qPrintable(def.Nume));
            for (std::size_t p = 0; p < n; ++p) {
                // Page p of n must carry exactly "Pagina p din n" as one text item.
                const QString asteptat = QStringLiteral("Pagina %1 din %2").arg(p + 1).arg(n);
                bool gasit = false;
                for (const reporting::PageItem &item : preview_.Pagini.pages.at(p).items)
                    if (const auto *t = std::get_if<reporting::TextItem>(&item); t && t->text == asteptat)
                        gasit = true;
                QVERIFY2(gasit, qPrintable(def.Nume + QStringLiteral(": ") + asteptat));
            }
        }
    }

    // A document the register no longer holds (never stored, or deleted
    // between its number and its print) says so. The entry form whose stored
    // document vanished before its print is enabled again, and "Ok" issues
    // it anew under another id.
    void documentDisparut()
    {
        // Shares its text with previzualizareDupaRestaurare, where opening, print and exports must
        // all say the same.
        const QString mesaj = DocumentulNuMaiExista;
        TFR_DocumenteGenerice modul;
        // Id 99999 was never stored; the print only reports it and leaves no transaction open.
        QCOMPARE(test::messageOf([&] { modul.TiparesteDocument(99999); }), mesaj);
        QVERIFY(!gTr->InTransaction());

        // stored, its print failed (no layout), then deleted from another workstation
        TIntrebariScriptate intrebari;
        TIntrebariInlocuite inlocuite(intrebari);
        TInfoDocument lipsa;
        lipsa.Nume = QStringLiteral("Disparut");
        lipsa.Raport = QStringLiteral("Lipsa.fr3");
        TDatePentruDocumente forma;
        forma.PregatesteDocument(&lipsa, 1);
        QCOMPARE(test::messageOf([&] { forma.RzBitBtn1Click(); }),
                 QStringLiteral("Nu am reusit sa incarc raportul Lipsa.fr3"));
        const int id = forma.IdDocumentStocat();
        const std::int64_t nr = forma.ZubNumEdit1->FaraZecimale();
        // After the store the number and the fields are disabled, so the form keeps to what was
        // stored.
        QVERIFY(id > 0 && !forma.ZubNumEdit1->isEnabled() && !forma.SB->isEnabled());
        // Deletes the row directly, as another workstation would.
        r_->Registru->Executa(QStringLiteral("delete from DOCUMENTE_EMISE where ID_DOCUMENT = %1").arg(id));
        QCOMPARE(test::messageOf([&] { forma.RzBitBtn1Click(); }), mesaj);
        // The id goes back to 0 and the fields are enabled again, so the form can issue the
        // document anew.
        QCOMPARE(forma.IdDocumentStocat(), 0);
        QVERIFY(forma.ZubNumEdit1->isEnabled() && forma.RzDateTimeEdit1->isEnabled() &&
                forma.SB->isEnabled());
        QVERIFY(!gTr->InTransaction());
        // the next number is offered at once: the vanished one's stays given
        QCOMPARE(forma.ZubNumEdit1->FaraZecimale(), nr + 1);
        // The next "Ok" stores under a new, larger id with nr + 1, shows no message about the
        // number, and fails to print again.
        QCOMPARE(test::messageOf([&] { forma.RzBitBtn1Click(); }),
                 QStringLiteral("Nu am reusit sa incarc raportul Lipsa.fr3"));
        QVERIFY(forma.IdDocumentStocat() > id);
        // issued again under the number offered, without a word about it
        QCOMPARE(intrebari.Mesaje, QStringList());
        QCOMPARE(forma.ZubNumEdit1->FaraZecimale(), nr + 1);
        QCOMPARE(
            numar(QStringLiteral("select count(*) from DOCUMENTE_EMISE where TIP_DOCUMENT = 'Disparut'")), 1);
        QCOMPARE(preview_.Apeluri, 0);
    }

    // A form opened before a restore in place proposes the number after the
    // highest the old register knew; the administrator raised the highest to
    // the last number given on paper: "Ok" stores the next one and says so.
    void propunereSubMaximulRidicat()
    {
        // The land certificate's type, used both for the form and for DOCUMENTE_NUMERE.
        const QString tip = QStringLiteral("Adeverinte\\Adeverinta de teren in proprietate");
        const TInfoDocument &teren = definitie(tip);
        TIntrebariScriptate intrebari;
        TIntrebariInlocuite inlocuite(intrebari);
        TDatePentruDocumente forma;
        forma.PregatesteDocument(&teren, 1);
        // The number the form proposed before the restore.
        const qint64 propus = forma.ZubNumEdit1->FaraZecimale();
        for (TFrmCimpDatePentruDocument *e : forma.Editori())
            if (!e->EsteValid())
                if (auto *linie = e->findChild<QLineEdit *>())
                    linie->setText(QStringLiteral("banca"));
        // Firebird's "update or insert … matching" sets NR_MAXIM to the proposal itself, so the
        // proposal is now at the highest and must give way.
        r_->Registru->Executa(QStringLiteral("update or insert into DOCUMENTE_NUMERE (AN, TIP_DOCUMENT, "
                                             "NR_MAXIM) values (2012, :T, :N) matching (AN, TIP_DOCUMENT)"),
                              {tip, int(propus)});
        // The store moves to propus + 1, says so in one message, shows the stored number in the
        // form and prints once.
        forma.RzBitBtn1Click();
        QVERIFY(forma.IdDocumentStocat() > 0);
        QCOMPARE(numar(QStringLiteral("select NR from DOCUMENTE_EMISE where ID_DOCUMENT = %1")
                           .arg(forma.IdDocumentStocat())),
                 propus + 1);
        QCOMPARE(intrebari.Mesaje,
                 QStringList{QStringLiteral("Numarul %1 a fost dat intre timp altui document \"Adeverinta de "
                                            "teren in proprietate\" din anul 2012.\r\nDocumentul a fost "
                                            "inregistrat cu numarul %2.")
                                 .arg(propus)
                                 .arg(propus + 1)});
        QCOMPARE(forma.ZubNumEdit1->FaraZecimale(), propus + 1);
        QCOMPARE(preview_.Apeluri, 1);
    }

    // A document's preview left open while the register lost the document
    // (restored from an older copy, which may give its id to another
    // document): its print and exports say that the document no longer
    // exists, as opening it does, and write nothing; while it is there they go on.
    void previzualizareDupaRestaurare()
    {
        // Stores a document, opens its real preview, then makes the register lose it while the
        // window is open.
        const TInfoDocument &teren =
            definitie(QStringLiteral("Adeverinte\\Adeverinta de teren in proprietate"));
        int id = 0;
        emite(teren, 1, &id);
        QVERIFY(id > 0);
        const QString mesaj = DocumentulNuMaiExista;
        QStringList erori;
        // SetReceptorErori returns the previous receiver; this one collects the reported messages
        // for the check.
        const auto receptor = SetReceptorErori([&](const QString &m) { erori << m; });
        // With no handler, TiparesteDocument opens the real PreviewWindow as a modal window; the
        // timer below runs inside its loop.
        reporting::SetPreviewHandler({});
        // Restores the error receiver and the capturing preview handler when the slot ends, even
        // after a failed check.
        const TLaIesire inapoi([&] {
            SetReceptorErori(receptor);
            reporting::SetPreviewHandler([](const reporting::PreparedPages &pagini, const QString &) {
                ++gPrevizualizari->Apeluri;
                gPrevizualizari->Pagini = pagini;
                gPrevizualizari->TranzactieActiva = gTr->InTransaction();
            });
        });
        QTemporaryDir folder;
        QStringList cerute;
        bool vazuta = false;
        // Queued with delay 0, so it runs once the modal loop is spinning. If no PreviewWindow is
        // the active modal widget it returns, vazuta stays false and the QVERIFY fails.
        QTimer::singleShot(0, [&] {
            auto *w = qobject_cast<reporting::PreviewWindow *>(QApplication::activeModalWidget());
            if (!w)
                return;
            vazuta = true;
            // Each request for a file name is counted and answered with adeverinta-<count> in the
            // temporary folder.
            w->SetFileChooser([&](const QString &, const QString &, const QString &) {
                cerute << QString();
                return folder.filePath(QStringLiteral("adeverinta-%1").arg(cerute.size()));
            });
            // While the document exists, the export asks for a file and writes adeverinta-1.pdf.
            w->ExportToPdf(); // the document is there
            // the restore: the document gone, its id given to another one
            r_->Registru->Executa(QStringLiteral("delete from DOCUMENTE_EMISE where ID_DOCUMENT = :ID"),
                                  {id});
            r_->Registru->Executa(
                QStringLiteral(
                    "insert into DOCUMENTE_EMISE (AN, ID_R, ID_DOCUMENT, TIP_DOCUMENT, FISIER_RAPORT, "
                    "NR, DATA) values (2012, 2, :ID, 'Adeverinte\\Adeverinta de teren in "
                    "proprietate', 'AdeverintaTeren.fr3', 9000, '2012-05-01')"),
                {id});
            // PDF export, workbook export and print each report the message and ask for no file,
            // so cerute stays 1 and only one file exists.
            w->ExportToPdf();
            w->ExportToWorkbook();
            w->Print();
            w->reject();
        });
        TFR_DocumenteGenerice modul;
        modul.TiparesteDocument(id);
        QVERIFY(vazuta);
        QCOMPARE(cerute.size(), 1);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("adeverinta-1.pdf")});
        QCOMPARE(erori, QStringList(3, mesaj));
        QVERIFY(!gTr->InTransaction());
        // Removes the row inserted under the reused id so it does not stay in the shared register.
        r_->Registru->Executa(QStringLiteral("delete from DOCUMENTE_EMISE where ID_DOCUMENT = :ID"), {id});
    }

    // A number once given is not given again after its document is deleted
    // with the household or with the year: the proposal goes on after it, and
    // typed it is refused with the next free one offered.
    void numarDatNuSeReda()
    {
        // The land certificate, issued by household 90 in 2012 and 2014.
        const TInfoDocument &teren =
            definitie(QStringLiteral("Adeverinte\\Adeverinta de teren in proprietate"));
        const QString tip = QStringLiteral("Adeverinte\\Adeverinta de teren in proprietate");
        // Household 90 in both years, so its documents can be deleted with it or with the year.
        for (int an : {2012, 2014})
            r_->Registru->Executa(
                QStringLiteral("insert into DATE_DE_IDENTIFICARE (AN, ID_R, ID_LOCALITATE, TIP, "
                               "VOL, POZ_NR) values (:A, 90, 1, 1, 9, 90)"),
                {an});
        const auto propus = [&](int an) {
            TransactionGuard garda(*gTr);
            Query q(*gTr);
            return UrmatorulNumarDocument(q, tip, an);
        };
        int ultim = 0;
        // Two documents per year, each on the current proposal. ultim keeps the last 2012 number,
        // the highest then given.
        for (int an : {2012, 2014}) {
            for (int i = 0; i < 2; ++i) {
                TDocumentDeStocat d{an, 90, tip, teren.Raport, propus(an), QDate(an, 5, 1), {}};
                StocheazaDocument(*gTr, d);
                if (an == 2012)
                    ultim = d.Nr;
            }
        }
        // The 2014 numbers of this type start at 1, so two documents lead to the proposal 3.
        QCOMPARE(propus(2014), 3);
        // the household deleted in 2012 (its documents with it), the year 2014 deleted
        r_->Registru->Executa(
            QStringLiteral("delete from DATE_DE_IDENTIFICARE where AN = 2012 and ID_R = 90"));
        r_->Registru->Executa(QStringLiteral("delete from DATE_DE_IDENTIFICARE where AN = 2014"));
        QCOMPARE(numar(QStringLiteral("select count(*) from DOCUMENTE_EMISE where ID_R = 90")), 0);
        QCOMPARE(propus(2012), ultim + 1);
        QCOMPARE(propus(2014), 3);

        // the clerk types the number of a deleted document: refused before
        // anything is stored, the next free one offered and taken on "Ok"
        TIntrebariScriptate intrebari;
        TIntrebariInlocuite inlocuite(intrebari);
        TDatePentruDocumente forma;
        forma.PregatesteDocument(&teren, 1);
        // The form proposes ultim + 1; the clerk then types ultim, the number of a deleted
        // document.
        QCOMPARE(forma.ZubNumEdit1->FaraZecimale(), qint64(ultim + 1));
        forma.ZubNumEdit1->SetFaraZecimale(ultim);
        for (TFrmCimpDatePentruDocument *e : forma.Editori())
            if (!e->EsteValid())
                if (auto *linie = e->findChild<QLineEdit *>())
                    linie->setText(QStringLiteral("banca"));
        const int documente = numar(QStringLiteral("select count(*) from DOCUMENTE_EMISE"));
        // Refused before storing: no row, no print, one message offering ultim + 1, and the number
        // field set to the offer.
        forma.RzBitBtn1Click();
        QCOMPARE(forma.IdDocumentStocat(), 0);
        QCOMPARE(numar(QStringLiteral("select count(*) from DOCUMENTE_EMISE")), documente);
        QCOMPARE(preview_.Apeluri, 0);
        QCOMPARE(
            intrebari.Mesaje,
            QStringList{QStringLiteral("Numarul %1 a fost dat deja unui document \"Adeverinta de teren in "
                                       "proprietate\" din anul 2012; un numar dat nu se mai da inca o "
                                       "data, nici dupa stergerea documentului.\r\nUrmatorul numar liber "
                                       "este %2.")
                            .arg(ultim)
                            .arg(ultim + 1)});
        QCOMPARE(forma.ZubNumEdit1->FaraZecimale(), qint64(ultim + 1));
        // The second "Ok" stores ultim + 1, prints once and adds no message.
        forma.RzBitBtn1Click();
        QCOMPARE(numar(QStringLiteral("select NR from DOCUMENTE_EMISE where ID_DOCUMENT = %1")
                           .arg(forma.IdDocumentStocat())),
                 ultim + 1);
        QCOMPARE(intrebari.Mesaje.size(), 1);
        QCOMPARE(preview_.Apeluri, 1);
    }
};

// QTEST_MAIN creates the application needed for the widgets and runs the private slots in order,
// with init() before each one.
QTEST_MAIN(TestEmitereDocumente)
#include "tst_emiteredocumente.moc"
