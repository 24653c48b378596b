// The import context over .xls workbooks: cell texts and the used range, the
// 999-row limit, comma-below letters, a damaged workbook, and the whole wizard
// with a worksheet column for one request and a typed value for the other.

#include "administration/import/ContextImportExcel.h"
#include "platform/core/Exceptions.h"
#include "register/Intrebari.h"
#include "tests/administration/RegistreXls.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

using namespace glebar;
using namespace glebar::test;

namespace {

class TestContextImportExcel : public QObject
{
    Q_OBJECT

    TIntrebariScriptate prompt_;
    std::unique_ptr<TIntrebariInlocuite> inlocuite_;

    void Citeste(TContextImportExcel &c, const QString &fisier)
    {
        c.DeschideRegistrul(RegistruXlsDeTest(fisier));
        c.Foaie = 0;
        c.IncarcaFoaia();
    }

private slots:
    void initTestCase() { inlocuite_ = std::make_unique<TIntrebariInlocuite>(prompt_); }
    void init() { prompt_.Mesaje.clear(); }

    void textelCelulelorSiZonaFolosita()
    {
        TContextImportExcel c;
        Citeste(c, QStringLiteral("celule.xls"));
        QCOMPARE(int(c.ColoaneFoaie.size()), 3);
        QCOMPARE(c.ColoaneFoaie[0].Nume, QStringLiteral("A"));
        QCOMPARE(c.ColoaneFoaie[0].Valori, QStringList({"a", "", "x", "", "z"}));
        QCOMPARE(c.ColoaneFoaie[1].Valori, QStringList({"12", "-3,25", "", "", "1"}));
        QCOMPARE(c.ColoaneFoaie[2].Valori, QStringList({"2,5", "04/03/2012", "", "", "7"}));
        QCOMPARE(c.SelectieAutomata(), std::vector<int>({4})); // row 1 never, blanks never
        QVERIFY(prompt_.Mesaje.isEmpty());
    }

    void literele()
    {
        QCOMPARE(LiteraColoana(0), QStringLiteral("A"));
        QCOMPARE(LiteraColoana(25), QStringLiteral("Z"));
        QCOMPARE(LiteraColoana(26), QStringLiteral("AA"));
        QCOMPARE(LiteraColoana(701), QStringLiteral("ZZ"));
    }

    void celMult999DeRanduri()
    {
        TContextImportExcel c;
        Citeste(c, QStringLiteral("lung.xls"));
        QCOMPARE(c.ColoaneFoaie[0].Valori.size(), 999);
        QCOMPARE(c.ColoaneFoaie[1].Valori.last(), QStringLiteral("r999"));
        QCOMPARE(prompt_.Mesaje.size(), 1);
        QVERIFY(prompt_.Mesaje[0].startsWith(QStringLiteral("Fisierul Excel din care se face import pare")));
    }

    void virgulaDedesubtDevineSedila()
    {
        TContextImportExcel c;
        Citeste(c, QStringLiteral("membri.xls"));
        QCOMPARE(c.ColoaneFoaie[4].Valori[1], QStringLiteral("POPESCU ŞTEFAN"));
        QCOMPARE(c.ColoaneFoaie[4].Valori[2], QStringLiteral("IONESCU ŢICU"));
        QCOMPARE(c.Registru->Foi(), QStringList({"Membri", "Goala"}));
    }

    // A damaged workbook is refused with the one message, whether the reader
    // refuses it or crashes on it (the workbooks of xls/deteriorate/ crash
    // FreeXL); this process reads every one and goes on.
    void registruDeteriorat_data()
    {
        QTest::addColumn<QByteArray>("continut");
        QFile f(RegistruXlsDeTest(QStringLiteral("membri.xls")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray intreg = f.readAll();
        QTest::newRow("truncated") << intreg.left(intreg.size() / 3);
        QTest::newRow("text") << QByteArray("Localitate;Tip\nVadu;1\n");
        QTest::newRow("empty") << QByteArray();
        const QDir deteriorate(RegistruXlsDeTest(QStringLiteral("deteriorate")));
        const QStringList fisiere = deteriorate.entryList({QStringLiteral("*.xls")}, QDir::Files, QDir::Name);
        QVERIFY(fisiere.size() >= 5);
        for (const QString &nume : fisiere) {
            QFile d(deteriorate.filePath(nume));
            QVERIFY(d.open(QIODevice::ReadOnly));
            QTest::newRow(qPrintable(nume)) << d.readAll();
        }
    }
    void registruDeteriorat()
    {
        QFETCH(QByteArray, continut);
        QTemporaryDir dir;
        const QString cale = dir.filePath(QStringLiteral("stricat.xls"));
        QFile f(cale);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(continut);
        f.close();
        TContextImportExcel c;
        const QString mesaj = messageOf([&] {
            c.DeschideRegistrul(cale);
            for (int foaie = 0; foaie < c.Registru->Foi().size(); ++foaie) {
                c.Foaie = foaie;
                c.IncarcaFoaia();
            }
        });
        QVERIFY2(mesaj.startsWith(
                     QStringLiteral("Fisierul \"%1\" nu poate fi citit ca registru Excel (.xls).").arg(cale)),
                 qPrintable(mesaj));
    }

    // A worksheet holding more than the import takes is refused, the limit
    // named, and the workbook's other worksheets can still be read.
    void preaMultPentruImport_data()
    {
        QTest::addColumn<QString>("fisier");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("a cell of 10,000 characters")
            << QStringLiteral("celula-lunga.xls")
            << QStringLiteral(
                   "Celula E3 a foii de calcul \"Membri\" din fisierul \"%1\" are 10000 de "
                   "caractere. Se pot prelua celule de cel mult 4096 de caractere: scurtati textul "
                   "celulei sau stergeti-l.");
        QTest::newRow("9,000,000 characters")
            << QStringLiteral("mare.xls")
            << QStringLiteral(
                   "Foaia de calcul \"Mare\" din fisierul \"%1\" are prea mult text pentru import: "
                   "se pot prelua cel mult 8000000 de caractere dintr-o foaie. Pastrati in foaie "
                   "doar liniile si coloanele de importat.");
    }
    void preaMultPentruImport()
    {
        QFETCH(QString, fisier);
        QFETCH(QString, mesaj);
        TContextImportExcel c;
        const QString cale = RegistruXlsDeTest(fisier);
        c.DeschideRegistrul(cale);
        c.Foaie = 0;
        QCOMPARE(messageOf([&] { c.IncarcaFoaia(); }), mesaj.arg(cale));
        QVERIFY(c.ColoaneFoaie.empty());
    }

    // A text holding a zero character comes whole, the zero in it (the import
    // then refuses it as any control character), in a small worksheet and in
    // one whose long text goes on across records.
    void textCuZeroIntreg_data()
    {
        QTest::addColumn<int>("foaie");
        QTest::addColumn<int>("litere"); // the "ă" after "Şanţ", zero, "ul"
        QTest::newRow("small") << 0 << 0;
        QTest::newRow("long text across records") << 1 << 4050;
    }
    void textCuZeroIntreg()
    {
        QFETCH(int, foaie);
        QFETCH(int, litere);
        TContextImportExcel c;
        c.DeschideRegistrul(RegistruXlsDeTest(QStringLiteral("zero.xls")));
        c.Foaie = foaie;
        c.IncarcaFoaia();
        QCOMPARE(int(c.ColoaneFoaie.size()), 2);
        QCOMPARE(c.ColoaneFoaie[0].Valori.last(), QStringLiteral("ION") + QChar(0) + QStringLiteral("POP"));
        QCOMPARE(c.ColoaneFoaie[1].Valori.last(),
                 QStringLiteral("Şanţ") + QChar(0) + QStringLiteral("ul") + QString(litere, QChar(u'ă')));
        if (foaie == 1)
            QCOMPARE(c.ColoaneFoaie[0].Valori.first(), QStringLiteral("r0"));
    }

    void vrajitorulIntreg()
    {
        TContextImportExcel c;
        c.AdaugaColoana(QStringLiteral("Nume si prenume"), QStringLiteral("NumeSiPrenume"));
        c.AdaugaColoana(QStringLiteral("Volum"), QStringLiteral("Vol"));
        QStringList titluri;
        prompt_.Modal = [&](QDialog &d) {
            auto &w = static_cast<TZubWizardProcess &>(d);
            auto *start = static_cast<TZubWizardPageStartImportExcel *>(w.PaginaCurenta());
            w.Inainte(); // no file yet
            start->DeschideFisierul(RegistruXlsDeTest(QStringLiteral("membri.xls")));
            w.Inainte(); // no worksheet yet
            start->ComboBox1->setCurrentIndex(1);
            w.Inainte(); // the empty one
            start->ComboBox1->setCurrentIndex(0);
            w.Inainte();
            auto *linii = static_cast<TZubWizardPageAlegeLinii *>(w.PaginaCurenta());
            [&] { QCOMPARE(linii->VT->selectedItems().size(), 1); }(); // the others have blanks
            linii->VT->topLevelItem(2)->setSelected(true);
            linii->VT->topLevelItem(3)->setSelected(true);
            w.Inainte();
            auto *col = static_cast<TZubWizardPageSelColoanaExcel *>(w.PaginaCurenta());
            titluri << col->LbMainInstruction->text();
            w.Inainte(); // no column chosen
            col->G->selectColumn(4);
            w.Inainte();
            col = static_cast<TZubWizardPageSelColoanaExcel *>(w.PaginaCurenta());
            titluri << col->LbMainInstruction->text();
            col->RadioButton2->setChecked(true);
            w.Inainte(); // nothing typed
            col->Edit1->setText(QStringLiteral(" 12 "));
            w.Inainte();
            return w.result();
        };
        QVERIFY(c.Executa());
        QCOMPARE(titluri, QStringList({"Cum preiau Nume si prenume", "Cum preiau Volum"}));
        QCOMPARE(
            prompt_.Mesaje,
            QStringList(
                {"Va rugam utilizati butonul \"Cauta\" pentru a selecta fisierul Excel din care se va "
                 "efectua importul",
                 "Va rugam selectati foaia de calcul din care se va efectua importul",
                 "Foaia de calcul selectata nu include date. Va rugam alegeti o alta foaie de calcul sau "
                 "alegeti un alt fisier Excel",
                 "Va rugam selectati coloana din tabel", "Va rugam introduceti valoarea in caseta"}));
        QCOMPARE(c.ColoaneRezultat[0].Nume, QStringLiteral("NumeSiPrenume"));
        QCOMPARE(c.ColoaneRezultat[0].Valori,
                 QStringList({"POPESCU ŞTEFAN", "IONESCU ŢICU", "FARA POZITIE"}));
        QCOMPARE(c.ColoaneRezultat[1].Valori, QStringList({"12", "12", "12"}));
    }

    // The file page takes a path typed in its box as one chosen through
    // "Cauta ...": Enter opens it, a workbook of one worksheet has it chosen
    // and goes on, one of several shows its worksheets and waits for the
    // choice (Enter again goes on), a missing file or a folder is named as
    // such; the path stays for mending.
    void caleTastata_data()
    {
        QTest::addColumn<QString>("fisier"); // under the test workbooks
        QTest::addColumn<int>("foi");        // the worksheets offered
        QTest::addColumn<bool>("inainte");   // Enter goes to the rows page
        QTest::addColumn<QString>("mesaj");  // %1: the path
        QTest::newRow("one worksheet") << "identificare.xls" << 1 << true << QString();
        QTest::newRow("two worksheets") << "suprafete.xls" << 2 << false << QString();
        QTest::newRow("no such file") << "lipsa.xls" << 0 << false
                                      << "Fisierul \"%1\" nu exista. Verificati calea si numele fisierului.";
        QTest::newRow("a folder") << "deteriorate" << 0 << false
                                  << "\"%1\" este un dosar, nu un fisier. Scrieti si numele fisierului "
                                     "Excel (.xls).";
    }

    void caleTastata()
    {
        QFETCH(QString, fisier);
        QFETCH(int, foi);
        QFETCH(bool, inainte);
        QFETCH(QString, mesaj);
        TContextImportExcel c;
        c.AdaugaColoana(QStringLiteral("Volum"), QStringLiteral("Vol"));
        const QString cale = RegistruXlsDeTest(fisier);
        bool laRanduri = false;
        prompt_.Modal = [&](QDialog &d) {
            auto &w = static_cast<TZubWizardProcess &>(d);
            auto *start = static_cast<TZubWizardPageStartImportExcel *>(w.PaginaCurenta());
            [&] {
                w.show();
                w.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&w));
                QVERIFY(!start->Edit1->isReadOnly());
                start->Edit1->setFocus();
                QTest::keyClicks(start->Edit1, cale);
                QTest::keyClick(start->Edit1, Qt::Key_Return);
                QCOMPARE(start->ComboBox1->count(), foi);
                QCOMPARE(start->ComboBox1->currentIndex(), foi == 1 ? 0 : -1);
                QCOMPARE(w.PaginaCurenta() != start, inainte);
                QCOMPARE(start->Edit1->text(), cale);
                QCOMPARE(prompt_.Mesaje, mesaj.isEmpty() ? QStringList() : QStringList{mesaj.arg(cale)});
                if (foi < 2)
                    return;
                // the worksheets shown, the keyboard on their list: the clerk chooses, Enter goes on
                QVERIFY(start->ComboBox1->isVisible() && start->Label5->isVisible());
                QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(start->ComboBox1));
                QTest::keyClick(start->ComboBox1, Qt::Key_Down);
                QCOMPARE(start->ComboBox1->currentIndex(), 0);
                QTest::keyClick(start->ComboBox1, Qt::Key_Return);
                QVERIFY(w.PaginaCurenta() != start);
                QVERIFY(prompt_.Mesaje.isEmpty());
                laRanduri = true;
            }();
            return int(QDialog::Rejected);
        };
        QVERIFY(!c.Executa());
        QCOMPARE(laRanduri, foi == 2);
    }

    void faraSolicitari()
    {
        TContextImportExcel c;
        QVERIFY_THROWS_EXCEPTION(Exception, c.Executa());
    }
};

} // namespace

QTEST_MAIN(TestContextImportExcel)
#include "tst_contextimportexcel.moc"
