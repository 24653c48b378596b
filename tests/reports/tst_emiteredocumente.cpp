// Issuing a document: the number proposed per type and year, the entry form
// filled from the register, the document and its values stored once (also
// when "Ok" is pressed again after a failed print), printed from what was
// stored and reprinted with the same text; two workstations storing at once
// through a Firebird server never share a number.

#include "devsupport/FirebirdFixtures.h"
#include "foundation/controls/ZubEditors.h"
#include "platform/database/Database.h"
#include "platform/database/Query.h"
#include "platform/reporting/Render.h"
#include "platform/reporting/Report.h"
#include "register/DM.h"
#include "register/Intrebari.h"
#include "register/schema/Schema.h"
#include "reports/documents/CimpuriDocument.h"
#include "reports/documents/DatePentruDocumente.h"
#include "reports/documents/EmitereDocument.h"
#include "reports/documents/FR_DocumenteGenerice.h"
#include "reports/documents/InfoDocument.h"
#include "tests/reports/DocumenteFixture.h"
#include "tests/support/SamplePages.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

#include <atomic>
#include <thread>

using namespace glebar;

namespace {

struct Previzualizari
{
    int Apeluri = 0;
    reporting::PreparedPages Pagini;
    bool TranzactieActiva = false;
};
Previzualizari *gPrevizualizari = nullptr;

QString TextPdf(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int Numar(Database &db, const QString &sql)
{
    const QStringList r = test::RanduriSelect(db, sql);
    return r.isEmpty() ? -1 : r.first().toInt();
}

} // namespace

class TestEmitereDocumente : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::RegistruDocumente> r_;
    std::unique_ptr<TListaInfoDocument> definitii_;
    Previzualizari preview_;
    QTemporaryDir iesire_;

    int numar(const QString &sql) { return Numar(r_->Registru->Db, sql); }

    const TInfoDocument &definitie(const QString &nume)
    {
        for (int i = 0; i < definitii_->Count(); ++i)
            if (definitii_->GetDocument(i)->Nume == nume)
                return *definitii_->GetDocument(i);
        qFatal("no definition %s", qPrintable(nume));
    }

private slots:
    void initTestCase()
    {
        r_ = std::make_unique<test::RegistruDocumente>();
        definitii_ = std::make_unique<TListaInfoDocument>(r_->Program.path());
        gPrevizualizari = &preview_;
        reporting::SetPreviewHandler([](const reporting::PreparedPages &pagini, const QString &) {
            ++gPrevizualizari->Apeluri;
            gPrevizualizari->Pagini = pagini;
            gPrevizualizari->TranzactieActiva = gTr->InTransaction();
        });
    }
    void cleanupTestCase()
    {
        reporting::SetPreviewHandler({});
        definitii_.reset();
        r_.reset();
    }
    void init() { preview_ = Previzualizari(); }

    // 1 for the first of a type in a year, then the highest number given
    // plus one; types and years apart. A number typed larger is kept, one at
    // or below the highest given is replaced by the next one.
    void numerotare()
    {
        const auto propus = [](const QString &tip, int an) {
            TransactionGuard garda(*gTr);
            return UrmatorulNumarDocument(*gQ1, tip, an);
        };
        QCOMPARE(propus(QStringLiteral("Tip"), 2012), 3);
        QCOMPARE(propus(QStringLiteral("Alt tip"), 2012), 4);
        QCOMPARE(propus(QStringLiteral("Tip"), 2011), 1);
        QCOMPARE(propus(QStringLiteral("Nou"), 2012), 1);

        TDocumentDeStocat d{2012,
                            2,
                            QStringLiteral("Numerotare"),
                            QStringLiteral("X.fr3"),
                            10,
                            QDate(2012, 5, 1),
                            {{QStringLiteral("A"), QStringLiteral("a\r\nb")}}};
        const int id = StocheazaDocument(*gTr, d);
        QVERIFY(!gTr->InTransaction());
        QCOMPARE(d.Nr, 10);
        QCOMPARE(propus(QStringLiteral("Numerotare"), 2012), 11);
        QCOMPARE(
            test::RanduriSelect(r_->Registru->Db,
                                QStringLiteral("select IDENTIFICATOR, VALOARE from DOCUMENTE_EMISE_DETALII "
                                               "where ID_DOCUMENT = %1")
                                    .arg(id)),
            QStringList{QStringLiteral("A|a\r\nb")});
        d.Nr = 10; // taken meanwhile
        StocheazaDocument(*gTr, d);
        QCOMPARE(d.Nr, 11);
        d.Nr = 5; // below the highest given: counts as given, replaced
        StocheazaDocument(*gTr, d);
        QCOMPARE(d.Nr, 12);
        QCOMPARE(
            MesajNumarInlocuit(d, 5),
            QStringLiteral("Numarul 5 nu mai poate fi dat: documentele \"Numerotare\" din anul 2012 au "
                           "primit deja numere pana la 11, iar un numar dat nu se mai da inca o data, nici "
                           "dupa stergerea documentului.\r\nDocumentul a fost inregistrat cu numarul 12."));
        QCOMPARE(propus(QStringLiteral("Numerotare"), 2012), 13);
        // a value longer than its column is refused before anything is written
        d.Valori = {{QStringLiteral("Lung"), QString(1025, QLatin1Char('x'))}};
        QVERIFY(!test::messageOf([&] { StocheazaDocument(*gTr, d); }).isEmpty());
        QCOMPARE(
            numar(QStringLiteral("select count(*) from DOCUMENTE_EMISE where TIP_DOCUMENT = 'Numerotare'")),
            3);
    }

    // Two workstations through one server, each issuing documents of one type
    // as fast as it can: every number is given once, 1 to 2n.
    void douaPosturiDeLucru()
    {
        test::PrivateFirebirdServer server;
        QString motiv;
        QVERIFY2(server.Start(&motiv), qPrintable(motiv));
        const QString cale = server.ConnectionString(server.DataFolder() + QStringLiteral("/doua.fdb"));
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
        constexpr int PeFiecare = 12;
        std::atomic<int> pornite{0};
        QStringList erori[2];
        const auto post = [&](int k) {
            try {
                Database db;
                db.SetDatabaseName(cale);
                db.Open();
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
                        TransactionGuard garda(tr); // the form proposes its number
                        Query q(tr);
                        d.Nr = UrmatorulNumarDocument(q, d.Tip, d.An);
                    }
                    StocheazaDocument(tr, d);
                }
            } catch (const std::exception &e) {
                erori[k] << QString::fromUtf8(e.what());
            }
        };
        std::thread a(post, 0), b(post, 1);
        a.join();
        b.join();
        QCOMPARE(erori[0] + erori[1], QStringList());

        Database db;
        db.SetDatabaseName(cale);
        db.Open();
        const QStringList numere =
            test::RanduriSelect(db, QStringLiteral("select NR from DOCUMENTE_EMISE order by NR"));
        QStringList asteptate;
        for (int i = 1; i <= 2 * PeFiecare; ++i)
            asteptate << QString::number(i);
        QCOMPARE(numere, asteptate);
        QCOMPARE(Numar(db, QStringLiteral("select count(*) from DOCUMENTE_EMISE_DETALII")), 2 * PeFiecare);
    }

    // The entry form on household 1: number, date and one editor per field
    // filled from the register; "Ok" stores the document once, prints it, and
    // a reprint gives the same text.
    void emitereSiRetiparire()
    {
        const TInfoDocument &teren =
            definitie(QStringLiteral("Adeverinte\\Adeverinta de teren in proprietate"));
        const int documente = numar(QStringLiteral("select count(*) from DOCUMENTE_EMISE"));
        TDatePentruDocumente forma;
        forma.PregatesteDocument(&teren, 1);
        QVERIFY(!gTr->InTransaction());
        QCOMPARE(forma.windowTitle(), QStringLiteral("Adeverinta de teren in proprietate"));
        QCOMPARE(forma.ZubNumEdit1->FaraZecimale(), qint64(1));
        QCOMPARE(forma.RzDateTimeEdit1->date(), QDate::currentDate());
        QCOMPARE(forma.Editori().size(), teren.Cimpuri.size());
        forma.RzDateTimeEdit1->setDate(QDate(2012, 3, 5));
        // the clerk changes the purpose
        for (TFrmCimpDatePentruDocument *e : forma.Editori())
            if (e->Camp->Nume == QLatin1String("Scop"))
                static_cast<TFrmCimpDatePentruDocument_TextCombo *>(e)->Edit1->setText(
                    QStringLiteral("banca"));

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

        forma.RzBitBtn1Click();
        QCOMPARE(preview_.Apeluri, 1);
        QVERIFY(preview_.TranzactieActiva == false);
        QCOMPARE(forma.result(), int(QDialog::Accepted));
        const int id = forma.IdDocumentStocat();
        QCOMPARE(numar(QStringLiteral("select count(*) from DOCUMENTE_EMISE")), documente + 1);
        QCOMPARE(numar(QStringLiteral("select count(*) from DOCUMENTE_EMISE_DETALII where ID_DOCUMENT = %1")
                           .arg(id)),
                 int(teren.Cimpuri.size()));
        QCOMPARE(
            test::RanduriSelect(r_->Registru->Db,
                                QStringLiteral("select AN, ID_R, TIP_DOCUMENT, FISIER_RAPORT, NR, DATA from "
                                               "DOCUMENTE_EMISE where ID_DOCUMENT = %1")
                                    .arg(id)),
            QStringList{QStringLiteral("2012|1|Adeverinte\\Adeverinta de teren in proprietate|"
                                       "AdeverintaTeren.fr3|1|05/03/2012")});

        const QString pdf1 = iesire_.filePath(QStringLiteral("emis.pdf"));
        reporting::ExportPdf(preview_.Pagini, pdf1);
        TFR_DocumenteGenerice modul;
        modul.TiparesteDocument(id);
        QCOMPARE(preview_.Apeluri, 2);
        const QString pdf2 = iesire_.filePath(QStringLiteral("retiparit.pdf"));
        reporting::ExportPdf(preview_.Pagini, pdf2);
        test::KeepForLooking(pdf1);
        const QString text = TextPdf(pdf1);
        QCOMPARE(TextPdf(pdf2), text);
        for (const char *parte : {"Nr. 1 din 05.03.2012", "POPESCU IONEL", "1750101123456", "Arabil: 1,23 ha",
                                  "a-i servi la banca", "ION PRIMARU", "ANA SECRETARU", "Primaria Vadu",
                                  // what each land figure covers
                                  "(capitolul III) de 2 ha", "(capitolul II):",
                                  // the fixed texts in Romanian spelling
                                  "ADEVERINŢĂ", "se adevereşte că POPESCU IONEL", "Întocmit,"})
            QVERIFY2(text.simplified().contains(QString::fromUtf8(parte)), parte);
        QCOMPARE(numar(QStringLiteral("select count(*) from DOCUMENTE_EMISE")), documente + 1);

        // the next one of the type is number 2
        TDatePentruDocumente alta;
        alta.PregatesteDocument(&teren, 2);
        QCOMPARE(alta.ZubNumEdit1->FaraZecimale(), qint64(2));
    }

    // The members certificate: the CNP follows the member chosen (none for a
    // name that is no member's) and each proposal names whose CNP it is; a
    // required field left empty is asked for and nothing is stored until it
    // is given.
    void membruSiCampuriNecesare()
    {
        const TInfoDocument &componenta =
            definitie(QStringLiteral("Adeverinte\\Adeverinta componenta gospodariei"));
        TIntrebariScriptate intrebari;
        TIntrebariInlocuite inlocuite(intrebari);
        const int documente = numar(QStringLiteral("select count(*) from DOCUMENTE_EMISE"));
        TDatePentruDocumente forma;
        forma.PregatesteDocument(&componenta, 1);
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
        membru->AlegeVarianta(1);
        QCOMPARE(cnp->Edit1->text(), QStringLiteral("2780202123456"));
        forma.show();
        QVERIFY(QTest::qWaitForWindowExposed(&forma));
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
        QCOMPARE(optiuni, (QStringList{"1750101123456 - POPESCU IONEL", "2780202123456 - POPESCU MARIA"}));
        membru->Edit1->setText(QStringLiteral("VECINUL"));
        QCOMPARE(cnp->Edit1->text(), QString());
        membru->Edit1->setText(QStringLiteral("POPESCU MARIA"));

        forma.RzBitBtn1Click();
        QCOMPARE(intrebari.Mesaje, QStringList{"Va rog completati campul \"Se elibereaza pentru\""});
        QCOMPARE(forma.IdDocumentStocat(), 0);
        QCOMPARE(numar(QStringLiteral("select count(*) from DOCUMENTE_EMISE")), documente);
        QCOMPARE(preview_.Apeluri, 0);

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
        TInfoDocument lipsa;
        lipsa.Nume = QStringLiteral("Fara macheta");
        lipsa.Raport = QStringLiteral("Lipsa.fr3");
        const int documente = numar(QStringLiteral("select count(*) from DOCUMENTE_EMISE"));
        TDatePentruDocumente forma;
        forma.PregatesteDocument(&lipsa, 1);
        const QString mesaj = QStringLiteral("Nu am reusit sa incarc raportul Lipsa.fr3");
        QCOMPARE(test::messageOf([&] { forma.RzBitBtn1Click(); }), mesaj);
        const int id = forma.IdDocumentStocat();
        QVERIFY(id > 0);
        QCOMPARE(forma.result(), int(QDialog::Rejected));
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
        QTest::addColumn<QString>("fisier");
        QTest::addColumn<QStringList>("valori"); // IDENTIFICATOR=VALOARE
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("text"); // part of the first page's texts when it prints
        const QStringList componenta{"Primaria=P",   "Judet=J",  "Titular=T", "Membru=M",   "CNP=C",
                                     "Localitate=L", "Strada=S", "NrCasa=N",  "An=2012",    "Vol=1",
                                     "Rol=2",        "Scop=s",   "Primar=p",  "Secretar=x", "Intocmit=i"};
        QTest::newRow("doua puncte") << "AdeverintaComponenta.fr3.vechi" << componenta << ""
                                     << "Nr. 7 din 05.03.2012";
        QTest::newRow("fara punct") << "AdeverintaComponenta" << componenta
                                    << "Nu am reusit sa incarc raportul AdeverintaComponenta"
                                    << "";
        QTest::newRow("macheta lipsa")
            << "Lipsa.fr3" << componenta << "Nu am reusit sa incarc raportul Lipsa.fr3"
            << "";
        QTest::newRow("cimp nedeclarat") << "AdeverintaComponenta.fr3" << componenta + QStringList{"Nou=n"}
                                         << "AdeverintaComponenta.fr3 nu include variabila de raport Nou"
                                         << "";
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
        TDocumentDeStocat d{2012, 1, QStringLiteral("Tiparire"), fisier, 7, QDate(2012, 3, 5), {}};
        for (const QString &v : valori)
            d.Valori.emplace_back(v.section(QLatin1Char('='), 0, 0), v.section(QLatin1Char('='), 1));
        const int id = StocheazaDocument(*gTr, d);
        r_->Registru->Executa(QStringLiteral("update DOCUMENTE_EMISE set NR = 7 where ID_DOCUMENT = :I"),
                              {id});
        TFR_DocumenteGenerice modul;
        QCOMPARE(test::messageOf([&] { modul.TiparesteDocument(id); }), mesaj);
        QVERIFY(!gTr->InTransaction());
        QVERIFY(!modul.VariabileLayout());
        QCOMPARE(preview_.Apeluri, mesaj.isEmpty() ? 1 : 0);
        if (mesaj.isEmpty()) {
            QStringList texte;
            for (const reporting::PageItem &item : preview_.Pagini.pages.at(0).items)
                if (const auto *t = std::get_if<reporting::TextItem>(&item))
                    texte << t->text;
            QVERIFY2(texte.join(QLatin1Char('|')).contains(text), qPrintable(texte.join(QLatin1Char('|'))));
        }
    }

    // A document whose lists run onto further sheets numbers every sheet,
    // for each document the program delivers.
    void paginiNumerotate()
    {
        QStringList linii;
        for (int i = 1; i <= 45; ++i)
            linii << QStringLiteral("BF. nr.%1 - 1,25 HA").arg(i, 2, 10, QLatin1Char('0'));
        const QString lung = linii.join(QStringLiteral("\r\n"));
        for (int i = 0; i < definitii_->Count(); ++i) {
            const TInfoDocument &def = *definitii_->GetDocument(i);
            TDocumentDeStocat d{2012, 1, def.Nume, def.Raport, 0, QDate(2012, 3, 5), {}};
            for (const auto &c : def.Cimpuri)
                d.Valori.emplace_back(c->Nume, lung);
            const int id = StocheazaDocument(*gTr, d);
            preview_ = Previzualizari();
            TFR_DocumenteGenerice modul;
            QCOMPARE(test::messageOf([&] { modul.TiparesteDocument(id); }), QString());
            const std::size_t n = preview_.Pagini.pages.size();
            QVERIFY2(n >= 2, qPrintable(def.Nume));
            for (std::size_t p = 0; p < n; ++p) {
                const QString asteptat = QStringLiteral("Pagina %1 din %2").arg(p + 1).arg(n);
                bool gasit = false;
                for (const reporting::PageItem &item : preview_.Pagini.pages.at(p).items)
                    if (const auto *t = std::get_if<reporting::TextItem>(&item); t && t->text == asteptat)
                        gasit = true;
                QVERIFY2(gasit, qPrintable(def.Nume + QStringLiteral(": ") + asteptat));
            }
        }
    }

    // A document id that does not exist fails like a missing layout.
    void documentInexistent()
    {
        TFR_DocumenteGenerice modul;
        QCOMPARE(test::messageOf([&] { modul.TiparesteDocument(99999); }),
                 QStringLiteral("Nu am reusit sa incarc raportul "));
        QVERIFY(!gTr->InTransaction());
    }

    // A number once given is not given again after its document is deleted
    // with the household or with the year, whether the clerk takes the
    // proposal or types the number; the clerk is told of the replacement.
    void numarDatNuSeReda()
    {
        const TInfoDocument &teren =
            definitie(QStringLiteral("Adeverinte\\Adeverinta de teren in proprietate"));
        const QString tip = QStringLiteral("Adeverinte\\Adeverinta de teren in proprietate");
        for (int an : {2012, 2013})
            r_->Registru->Executa(
                QStringLiteral("insert into DATE_DE_IDENTIFICARE (AN, ID_R, ID_LOCALITATE, TIP, "
                               "VOL, POZ_NR) values (:A, 90, 1, 1, 9, 90)"),
                {an});
        const auto propus = [&](int an) {
            TransactionGuard garda(*gTr);
            return UrmatorulNumarDocument(*gQ1, tip, an);
        };
        int ultim = 0;
        for (int an : {2012, 2013}) {
            for (int i = 0; i < 2; ++i) {
                TDocumentDeStocat d{an, 90, tip, teren.Raport, propus(an), QDate(an, 5, 1), {}};
                StocheazaDocument(*gTr, d);
                if (an == 2012)
                    ultim = d.Nr;
            }
        }
        QCOMPARE(propus(2013), 3);
        // the household deleted in 2012 (its documents with it), the year 2013 deleted
        r_->Registru->Executa(
            QStringLiteral("delete from DATE_DE_IDENTIFICARE where AN = 2012 and ID_R = 90"));
        r_->Registru->Executa(QStringLiteral("delete from DATE_DE_IDENTIFICARE where AN = 2013"));
        QCOMPARE(numar(QStringLiteral("select count(*) from DOCUMENTE_EMISE where ID_R = 90")), 0);
        QCOMPARE(propus(2012), ultim + 1);
        QCOMPARE(propus(2013), 3);

        // the clerk types the number of a deleted document: replaced, and told so
        TIntrebariScriptate intrebari;
        TIntrebariInlocuite inlocuite(intrebari);
        TDatePentruDocumente forma;
        forma.PregatesteDocument(&teren, 1);
        QCOMPARE(forma.ZubNumEdit1->FaraZecimale(), qint64(ultim + 1));
        forma.ZubNumEdit1->SetFaraZecimale(ultim);
        for (TFrmCimpDatePentruDocument *e : forma.Editori())
            if (!e->EsteValid())
                if (auto *linie = e->findChild<QLineEdit *>())
                    linie->setText(QStringLiteral("banca"));
        forma.RzBitBtn1Click();
        QCOMPARE(forma.ZubNumEdit1->FaraZecimale(), qint64(ultim + 1));
        QCOMPARE(numar(QStringLiteral("select NR from DOCUMENTE_EMISE where ID_DOCUMENT = %1")
                           .arg(forma.IdDocumentStocat())),
                 ultim + 1);
        QCOMPARE(intrebari.Mesaje.size(), 1);
        QVERIFY2(
            intrebari.Mesaje.first().startsWith(QStringLiteral("Numarul %1 nu mai poate fi dat").arg(ultim)),
            qPrintable(intrebari.Mesaje.first()));
    }
};

QTEST_MAIN(TestEmitereDocumente)
#include "tst_emiteredocumente.moc"
