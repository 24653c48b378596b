// The common report data module on a real register database: the layout's
// variables checked both ways with their messages, the town hall's identity
// reaching the layout unchanged, the queries on the shared transaction with the
// working year, the run per household appended to the pages with the emblems,
// and the shared transaction rolled back and the per-run lists freed on every
// path before the caller sees the outcome.

#include "devsupport/GeneratorGospodarii.h"
#include "platform/core/Exceptions.h"
#include "platform/database/Query.h"
#include "platform/reporting/Layout.h"
#include "platform/reporting/Render.h"
#include "register/DM.h"
#include "reports/FR_EroriTerenAgricol.h"
#include "reports/ModulRaport.h"
#include "tests/register/BazeDeTest.h"
#include "tests/register/EmblemeTest.h"
#include "tests/register/PozitiiFixture.h"
#include "tests/reports/TexteRaport.h"
#include "tests/support/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace glebar;
using glebar::test::RegistruMic;
using glebar::test::TextEmblema;

namespace {

// What the preview was handed, and the state of the run when it opened.
struct Previzualizare
{
    int Apeluri = 0;
    reporting::PreparedPages Pagini;
    bool TranzactieActiva = false;
    bool ListeActive = false;
    QStringList VariabileLayout;
    QStringList VariabileSetate;
};

Previzualizare *gPreview = nullptr;
TModulRaport *gModulCurent = nullptr;

void PrimestePreview(const reporting::PreparedPages &pagini, const QString &)
{
    Previzualizare &p = *gPreview;
    ++p.Apeluri;
    p.Pagini = pagini;
    p.TranzactieActiva = gTr->InTransaction();
    p.ListeActive = gModulCurent && gModulCurent->VariabileLayout();
    if (p.ListeActive) {
        p.VariabileLayout = gModulCurent->VariabileLayout()->Nume();
        p.VariabileSetate = gModulCurent->VariabileSetate()->Nume();
    }
}

QList<QStringList> Texte(const reporting::PreparedPages &pagini)
{
    return test::TextePePagini(pagini);
}

QList<QByteArray> Imagini(const reporting::PreparedPage &pagina)
{
    QList<QByteArray> imagini;
    for (const reporting::PageItem &item : pagina.items)
        if (const auto *imagine = std::get_if<reporting::ImageItem>(&item))
            imagini << imagine->data;
    return imagini;
}

QString Citeste(const QString &cale)
{
    QFile f(cale);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// A centralisation over all the positions of the working year (DENUMIRE).
class TModulCentralizare : public TModulRaport
{
public:
    explicit TModulCentralizare(const QString &layout = QStringLiteral("ProbaCentralizare"))
        : TModulRaport(layout, TVariabilaLocalitate::Denumire)
    {
        AdaugaQuery(QStringLiteral("QDI"), QStringLiteral("fDI"),
                    QStringLiteral("select DI.POZ_NR, CL.DENUMIRE as LOCALITATE from DATE_DE_IDENTIFICARE DI "
                                   "join CFG_LOCALITATI CL on CL.ID_LOCALITATE = DI.ID_LOCALITATE "
                                   "where DI.AN = :AN order by DI.POZ_NR"));
    }
    using TModulRaport::TiparesteRaport;
};

// One run per household of the working year (RESEDINTA), with the emblems.
class TModulFisa : public TModulRaport
{
public:
    TModulFisa() : TModulRaport(QStringLiteral("ProbaFisa"), TVariabilaLocalitate::Resedinta)
    {
        FolosesteEmbleme();
        AdaugaQuery(
            QStringLiteral("Cursor_IDR"), QString(),
            QStringLiteral("select ID_R, AN from DATE_DE_IDENTIFICARE where AN = :AN order by POZ_NR"));
        AdaugaQuery(
            QStringLiteral("QDI"), QStringLiteral("fDI"),
            QStringLiteral("select POZ_NR from DATE_DE_IDENTIFICARE where AN = :AN and ID_R = :ID_R"));
    }

    int Gospodarii = 0;

    void Tipareste()
    {
        TiparestePeGospodarii(
            {.DupaLegare = {}, .VariabileProprii = {}, .Bucla = [this] {
                 Query &cursor = QueryDupaNume(QStringLiteral("Cursor_IDR"));
                 Query &di = QueryDupaNume(QStringLiteral("QDI"));
                 for (cursor.Open(); !cursor.Eof(); cursor.Next()) {
                     di.ParamByName("AN").SetAsInteger(cursor.FieldByName("AN").AsInteger());
                     di.ParamByName("ID_R").SetAsInteger(cursor.FieldByName("ID_R").AsInteger());
                     di.Open();
                     AdaugaPagini();
                     di.Close();
                     ++Gospodarii;
                 }
             }});
    }
};

class TEroriTerenAgricol : public TFR_EroriTerenAgricol
{
public:
    using TFR_EroriTerenAgricol::TiparesteRaport;
};

} // namespace

class TestModulRaport : public QObject
{
    Q_OBJECT

    std::unique_ptr<RegistruMic> r_;
    std::unique_ptr<TDM> dm_;
    QTemporaryDir program_; // the program's folder: Rapoarte/ with the layouts of the test
    Previzualizare preview_;

    QString caleLayout(const QString &nume) const
    {
        return program_.filePath(QStringLiteral("Rapoarte/") + nume + QStringLiteral("_rp.bin"));
    }

    // The centralisation layout with another <variables> section.
    void scrieCentralizare(const QString &nume, const QString &variabile)
    {
        QString text =
            Citeste(test::sourceDir() + QStringLiteral("/tests/reports/Rapoarte/ProbaCentralizare_rp.bin"));
        QVERIFY(!text.isEmpty());
        text.replace(QRegularExpression(QStringLiteral("<variables>.*</variables>"),
                                        QRegularExpression::DotMatchesEverythingOption),
                     variabile);
        test::ScrieFisier(caleLayout(nume), text);
    }

    void identitate(const QVariant &localitate, const QVariant &judet, const QVariant &siruta)
    {
        r_->Executa(QStringLiteral("update CONFIGURARE set LOCALITATE = :L, JUDET = :J, SIRUTA = :S"),
                    {localitate, judet, siruta});
        dm_->Siruta.clear();
        dm_->LoadIdentity();
        dm_->AnulDeLucru = 2012;
    }

    // Runs the action, then checks that no run state survived it.
    QString ruleaza(TModulRaport &modul, const std::function<void()> &actiune)
    {
        gModulCurent = &modul;
        preview_ = Previzualizare();
        const QString mesaj = test::messageOf(actiune);
        gModulCurent = nullptr;
        [&] {
            QVERIFY(!gTr->InTransaction());
            QVERIFY(!modul.VariabileLayout());
            QVERIFY(!modul.VariabileSetate());
            for (const QString &q : modul.NumeQueryuri())
                QVERIFY2(!modul.QueryDupaNume(q).Active(), qPrintable(q));
        }();
        return mesaj;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(program_.isValid());
        QVERIFY(QDir(program_.path()).mkpath(QStringLiteral("Rapoarte")));
        for (const char *nume : {"ProbaCentralizare", "ProbaFisa"})
            QVERIFY(QFile::copy(test::sourceDir() + QStringLiteral("/tests/reports/Rapoarte/") +
                                    QLatin1String(nume) + QStringLiteral("_rp.bin"),
                                caleLayout(QLatin1String(nume))));
        r_ = std::make_unique<RegistruMic>();
        dm_ = std::make_unique<TDM>();
        dm_->DirectorProgram = program_.path();
        dm_->Db.SetDatabaseName(r_->Db.DatabaseName());
        dm_->Db.Open();
        dm_->ActiveazaModul();
        identitate(QStringLiteral("Vadu"), QStringLiteral("Cluj"), QStringLiteral("54975"));
        gPreview = &preview_;
        reporting::SetPreviewHandler(PrimestePreview);
    }

    void cleanupTestCase()
    {
        reporting::SetPreviewHandler({});
        gPreview = nullptr;
        dm_.reset();
        r_.reset();
    }

    void intreApostrofuri_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("literal");
        QTest::newRow("litere") << "abc"
                                << "'abc'";
        QTest::newRow("un apostrof") << "Sat'u Mare"
                                     << "'Sat''u Mare'";
        QTest::newRow("doar apostrofuri") << "''"
                                          << "''''''";
        QTest::newRow("gol") << ""
                             << "''";
    }
    void intreApostrofuri()
    {
        QFETCH(QString, text);
        QFETCH(QString, literal);
        QCOMPARE(IntreApostrofuri(text), literal);
    }

    // Sorted, without duplicates, names compared without regard to case.
    void listaVariabile()
    {
        TListaVariabile l;
        QVERIFY(l.Adauga(QStringLiteral("SIRUTA")));
        QVERIFY(l.Adauga(QStringLiteral("an")));
        QVERIFY(l.Adauga(QStringLiteral("Denumire")));
        QVERIFY(!l.Adauga(QStringLiteral("DENUMIRE")));
        QVERIFY(!l.Adauga(QStringLiteral("Siruta")));
        QCOMPARE(l.Nume(), (QStringList{"an", "Denumire", "SIRUTA"}));
        QVERIFY(l.Contine(QStringLiteral("AN")));
        QVERIFY(l.Contine(QStringLiteral("denumire")));
        QVERIFY(!l.Contine(QStringLiteral("JUDET")));
    }

    // The two-way check of the layout's variables, on the centralisation run.
    void verificareVariabile_data()
    {
        QTest::addColumn<QString>("variabile"); // the <variables> section; "-" no file, "!" a damaged file
        QTest::addColumn<QString>("mesaj");     // %1 the layout's name; empty: the report prints

        const QString patru = QStringLiteral(
            "<variable name=\"DENUMIRE\"/><variable name=\"JUDET\"/><variable name=\"SIRUTA\"/>"
            "<variable name=\"AN\"/>");
        const QString nuInclude = QStringLiteral("%1 nu include variabila de raport ");
        QTest::newRow("fisier lipsa") << "-" << nuInclude + "DENUMIRE";
        QTest::newRow("fisier deteriorat") << "!" << nuInclude + "DENUMIRE";
        QTest::newRow("nici o variabila") << "" << nuInclude + "DENUMIRE";
        QTest::newRow("categorie goala")
            << "<variables><category name=\"Primaria\"/></variables>" << nuInclude + "DENUMIRE";
        QTest::newRow("inaintea primei categorii")
            << "<variables>" + patru + "<category name=\"Primaria\"/></variables>" << nuInclude + "DENUMIRE";
        QTest::newRow("fara AN")
            << "<variables><category name=\"P\"><variable name=\"DENUMIRE\"/><variable name=\"JUDET\"/>"
               "<variable name=\"SIRUTA\"/></category></variables>"
            << nuInclude + "AN";
        QTest::newRow("exact cele patru")
            << "<variables><category name=\"P\">" + patru + "</category></variables>"
            << "";
        QTest::newRow("litere mici, in doua categorii")
            << "<variables><category name=\"Antet\"><variable name=\"an\"/><variable name=\"Denumire\"/>"
               "</category><category name=\"Subsol\"><variable name=\"judet\"/><variable name=\"Siruta\"/>"
               "</category></variables>"
            << "";
        QTest::newRow("una in plus") << "<variables><category name=\"P\">" + patru +
                                            "<variable name=\"EXTRA\"/></category></variables>"
                                     << "Variabila de raport \"EXTRA\" nu a fost initializata!";
        QTest::newRow("una in plus, in alta categorie")
            << "<variables><category name=\"P\">" + patru +
                   "</category><category name=\"Q\"><variable name=\"Semnatura\"/></category></variables>"
            << "Variabila de raport \"Semnatura\" nu a fost initializata!";
    }
    void verificareVariabile()
    {
        QFETCH(QString, variabile);
        QFETCH(QString, mesaj);
        const QString nume =
            QStringLiteral("Varianta") +
            QString::fromLatin1(QTest::currentDataTag()).remove(QLatin1Char(' ')).remove(QLatin1Char(','));
        QFile::remove(caleLayout(nume));
        if (variabile == QLatin1String("!"))
            test::ScrieFisier(caleLayout(nume), QStringLiteral("<report><page><masterdata"));
        else if (variabile != QLatin1String("-"))
            scrieCentralizare(nume, variabile);

        TModulCentralizare modul(nume);
        if (mesaj.contains(QLatin1String("%1")))
            mesaj = mesaj.arg(nume);
        QCOMPARE(ruleaza(modul, [&] { modul.TiparesteRaport(); }), mesaj);
        QCOMPARE(preview_.Apeluri, mesaj.isEmpty() ? 1 : 0);
        if (!mesaj.isEmpty())
            return;
        // the positions of the working year only, in the query's order
        const QStringList texte = Texte(preview_.Pagini).value(0);
        QCOMPARE(texte.value(0), QStringLiteral("Vadu|Cluj|S=54975|2012"));
        QCOMPARE(texte.mid(1),
                 (QStringList{"Pozitia 1 din Ştefăneşti", "Pozitia 5 din Vadu", "Pozitia 10 din Vadu",
                              "Pozitia 21 din Vadu", "Pozitia 100 din Vadu"}));
        QVERIFY(preview_.TranzactieActiva);
        QCOMPARE(preview_.VariabileLayout.size(), 4);
        QCOMPARE(preview_.VariabileSetate, (QStringList{"AN", "DENUMIRE", "JUDET", "SIRUTA"}));
    }

    // The town hall's identity reaches the layout as it is stored: an
    // apostrophe travels doubled inside the literal, a NULL SIRUTA is an
    // empty text.
    void identitateaPrimariei_data()
    {
        QTest::addColumn<QVariant>("localitate");
        QTest::addColumn<QVariant>("siruta");
        QTest::addColumn<QString>("antet");
        QTest::addColumn<QString>("literal");
        QTest::newRow("apostrof") << QVariant(QStringLiteral("Sat'u Mare"))
                                  << QVariant(QStringLiteral("136474"))
                                  << "Sat'u Mare|Bistriţa-Năsăud|S=136474|2012"
                                  << "'Sat''u Mare'";
        QTest::newRow("SIRUTA NULL") << QVariant(QStringLiteral("Vadu")) << QVariant()
                                     << "Vadu|Bistriţa-Năsăud|S=|2012"
                                     << "'Vadu'";
    }
    void identitateaPrimariei()
    {
        QFETCH(QVariant, localitate);
        QFETCH(QVariant, siruta);
        QFETCH(QString, antet);
        QFETCH(QString, literal);
        identitate(localitate, QStringLiteral("Bistriţa-Năsăud"), siruta);
        TModulCentralizare modul;
        const QString mesaj = ruleaza(modul, [&] { modul.TiparesteRaport(); });
        identitate(QStringLiteral("Vadu"), QStringLiteral("Cluj"), QStringLiteral("54975"));
        QCOMPARE(mesaj, QString());
        QCOMPARE(Texte(preview_.Pagini).value(0).value(0), antet);
        QCOMPARE(modul.R1().Variable(QStringLiteral("DENUMIRE")), literal);
    }

    // An exception from a band's before-print callback leaves the run like any
    // other error: nothing shown, the transaction rolled back, the lists freed.
    void exceptieInainteDeTiparire()
    {
        TModulCentralizare modul;
        int benzi = 0;
        modul.R1().SetBeforePrint(QStringLiteral("Date"), [&](reporting::BandContext &) {
            if (++benzi == 3)
                throw Exception(QStringLiteral("Oprit la a treia pozitie"));
        });
        QCOMPARE(ruleaza(modul, [&] { modul.TiparesteRaport(); }),
                 QStringLiteral("Oprit la a treia pozitie"));
        QCOMPARE(preview_.Apeluri, 0);
        // the module can run again
        modul.R1().SetBeforePrint(QStringLiteral("Date"), {});
        QCOMPARE(ruleaza(modul, [&] { modul.TiparesteRaport(); }), QString());
        QCOMPARE(Texte(preview_.Pagini).value(0).size(), 6);
    }

    // A shared transaction already active is not the run's to end: starting
    // it fails and nothing else happens.
    void tranzactieDejaActiva()
    {
        TModulCentralizare modul;
        preview_ = Previzualizare();
        gTr->StartTransaction();
        const QString mesaj = test::messageOf([&] { modul.TiparesteRaport(); });
        QVERIFY(gTr->InTransaction());
        gTr->Rollback();
        QVERIFY(!mesaj.isEmpty());
        QVERIFY(!modul.VariabileLayout());
        QCOMPARE(preview_.Apeluri, 0);
    }

    // One run per household, appended to the pages; the transaction is rolled
    // back and the lists freed before the preview opens; the emblems are read
    // inside the shared transaction.
    void peGospodarii()
    {
        r_->Executa(QStringLiteral("delete from CFG_EMBLEME"));
        r_->Executa(
            QStringLiteral(
                "insert into CFG_EMBLEME (COD_EMBLEMA, IDX_LINIE, DATE_EMBLEMA) values ('NATIONALA', 1, :D)"),
            {TextEmblema(QSize(40, 30), Qt::red)});
        TModulFisa modul;
        QCOMPARE(ruleaza(modul, [&] { modul.Tipareste(); }), QString());
        QCOMPARE(modul.Gospodarii, 5);
        QCOMPARE(preview_.Apeluri, 1);
        QVERIFY(!preview_.TranzactieActiva);
        QVERIFY(!preview_.ListeActive);
        QCOMPARE(preview_.Pagini.Count(), 5);
        const QList<QStringList> texte = Texte(preview_.Pagini);
        const QStringList pozitii{"1", "5", "10", "21", "100"};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(texte[i].value(0), QStringLiteral("Gospodaria %1 din Vadu, anul 2012").arg(pozitii[i]));

        // the stored emblem, and the white square for the one not stored
        QCOMPARE(modul.Embleme()->RowCount(), 1);
        modul.Embleme()->First();
        QImage nationala =
            QImage::fromData(modul.Embleme()->FieldValue(QStringLiteral("Nationala")).AsBlob());
        QImage resedinta =
            QImage::fromData(modul.Embleme()->FieldValue(QStringLiteral("Resedinta")).AsBlob());
        QCOMPARE(nationala.size(), QSize(40, 30));
        QVERIFY(qRed(nationala.pixel(20, 15)) > 200 && qGreen(nationala.pixel(20, 15)) < 60);
        QCOMPARE(resedinta.size(), QSize(256, 256));
        QCOMPARE(QImage::fromData(Imagini(preview_.Pagini.pages[0]).value(0)).size(), QSize(40, 30));
    }

    // An error inside the loop (here a band's before-print callback at the
    // third household) ends the run without a preview, rolled back and freed.
    void peGospodariiOprit()
    {
        TModulFisa modul;
        modul.R1().SetBeforePrint(QStringLiteral("Titlu"), [&](reporting::BandContext &) {
            if (modul.Gospodarii == 2)
                throw Exception(QStringLiteral("Oprit la a treia gospodarie"));
        });
        QCOMPARE(ruleaza(modul, [&] { modul.Tipareste(); }), QStringLiteral("Oprit la a treia gospodarie"));
        QCOMPARE(preview_.Apeluri, 0);
        QCOMPARE(modul.R1().Pages().Count(), 2);
    }

    // A query of a per-household module found active stops the print before
    // anything starts.
    void queryActiva()
    {
        TModulFisa modul;
        Query &di = modul.QueryDupaNume(QStringLiteral("QDI"));
        gTr->StartTransaction();
        di.ParamByName("AN").SetAsInteger(2012);
        di.ParamByName("ID_R").SetAsInteger(1);
        di.Open();
        const QString mesaj = test::messageOf([&] { modul.Tipareste(); });
        di.Close();
        gTr->Rollback();
        QCOMPARE(mesaj, QStringLiteral("De ce este QDI active?"));
        QVERIFY(!modul.VariabileLayout());
        QCOMPARE(modul.Gospodarii, 0);
    }

    // The agricultural-land error list with the layout beside the program:
    // the first hundred households of the register, in register order.
    void eroriTerenAgricol()
    {
        test::BazeDeTest baze;
        auto db = baze.Deschide(2014);
        OptiuniGenerare o;
        o.Gospodarii = 120;
        o.AnDeLa = o.AnPanaLa = 2014;
        o.DirectorProgram = test::binDir();
        GenereazaGospodarii(*db, o);
        db.reset();

        TDM dm;
        dm.DirectorProgram = test::binDir();
        dm.Db.SetDatabaseName(baze.Folder() + QStringLiteral("/registru1.fdb"));
        dm.Db.Open();
        dm.ActiveazaModul();
        dm.LoadIdentity();
        dm.AnulDeLucru = 2014;
        QStringList asteptate;
        {
            TransactionGuard garda(dm.Tr);
            Query q(dm.Tr);
            q.SetSQL(
                QStringLiteral("select first 100 ID_R from DATE_DE_IDENTIFICARE order by TIP, VOL, POZ_NR"));
            for (q.Open(); !q.Eof(); q.Next())
                asteptate << QString::number(q.FieldByName("ID_R").AsInteger());
        }
        QCOMPARE(asteptate.size(), 100);

        TEroriTerenAgricol modul;
        QCOMPARE(modul.NumeLayout(), QStringLiteral("EroriTerenAgricol"));
        QCOMPARE(modul.R1().LoadError(), QString());
        const QString mesaj = ruleaza(modul, [&] { modul.TiparesteRaport(); });
        dm_->ActiveazaModul();
        QCOMPARE(mesaj, QString());
        QCOMPARE(preview_.VariabileLayout, (QStringList{"AN", "JUDET", "RESEDINTA", "SIRUTA"}));
        QStringList tiparite;
        for (const QStringList &pagina : Texte(preview_.Pagini))
            for (int i = 0; i + 2 < pagina.size(); ++i)
                if (pagina[i] == QString::number(tiparite.size() + 1) &&
                    pagina[i + 2] == QLatin1String("2014"))
                    tiparite << pagina[i + 1].trimmed();
        QCOMPARE(tiparite, asteptate);
        // kept for looking at when asked for
        if (const QString iesire = qEnvironmentVariable("GLEBAR_TEST_OUTPUT"); !iesire.isEmpty())
            reporting::ExportPdf(preview_.Pagini, iesire + QStringLiteral("/EroriTerenAgricol.pdf"));
        const QString ultima = QStringLiteral("Pagina %1 din %1").arg(preview_.Pagini.Count());
        QVERIFY(Texte(preview_.Pagini).constLast().contains(ultima));
    }

    // Every fixed text of the layouts the program ships reads whole: no line
    // cut off by its cell, no heading word broken in the middle.
    void texteFixeIntregi()
    {
        const QDir rapoarte(test::binDir() + QStringLiteral("/Rapoarte"));
        const QStringList fisiere = rapoarte.entryList({QStringLiteral("*_rp.bin")}, QDir::Files);
        QVERIFY(fisiere.size() > 20);
        QStringList gresite;
        for (const QString &f : fisiere) {
            QFile fisier(rapoarte.filePath(f));
            QVERIFY(fisier.open(QIODevice::ReadOnly));
            for (const QString &g :
                 test::TexteFixeNeintregi(reporting::Layout::Parse(QString::fromUtf8(fisier.readAll()))))
                gresite << f + QStringLiteral(" ") + g;
        }
        QCOMPARE(gresite, QStringList());
    }

    // The layouts write ş and ţ with the cedilla, as every text read from the
    // register does (its code page has no other form): one form on a page.
    void oSinguraFormaSiT()
    {
        const QDir rapoarte(test::binDir() + QStringLiteral("/Rapoarte"));
        QStringList cuVirgula;
        for (const QString &f : rapoarte.entryList({QStringLiteral("*_rp.bin")}, QDir::Files)) {
            QFile fisier(rapoarte.filePath(f));
            QVERIFY(fisier.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(fisier.readAll());
            for (const QChar c : {QChar(0x0219), QChar(0x021B), QChar(0x0218), QChar(0x021A)})
                if (text.contains(c)) {
                    cuVirgula << f;
                    break;
                }
        }
        QCOMPARE(cuVirgula, QStringList());
    }
};

QTEST_MAIN(TestModulRaport)
#include "tst_modulraport.moc"
