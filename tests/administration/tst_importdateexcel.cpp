// The import windows on a real register: the whole path from "Import date
// EXCEL" through the wizard into the grid (red rows, a CNP not valid in the
// warning colours, the locality replaced
// through the "Localitate" group) and "Ok" writing the rows; a damaged workbook
// stops at the file page with a message and nothing written. Screenshots of
// the window and of each wizard page into GLEBAR_CAPTURI=folder.

#include "administration/import/ContextImportExcel.h"
#include "administration/import/ImportDateExcel.h"
#include "tests/administration/ConfigurareFixture.h"
#include "tests/administration/RegistreXls.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPoint>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using namespace glebar;
using namespace glebar::test;

namespace {

void Captura(QWidget &w, const QString &nume)
{
    const QString capturi = qEnvironmentVariable("GLEBAR_CAPTURI");
    if (!capturi.isEmpty())
        w.grab().save(QStringLiteral("%1/%2.png").arg(capturi, nume));
}

// Plays the wizard: the file, its first worksheet, the automatic rows, column i for request i.
int Vrajitor(QDialog &d, const QString &fisier, bool capturi)
{
    // The dialog handed to the modal hook is cast to the wizard without a check, so this helper
    // only works when the window opens that wizard.
    auto &w = static_cast<TZubWizardProcess &>(d);
    auto *start = static_cast<TZubWizardPageStartImportExcel *>(w.PaginaCurenta());
    start->DeschideFisierul(fisier);
    // An empty worksheet list means the workbook could not be read, so the wizard is left on its
    // file page and the read ends as Rejected; the truncated workbook in
    // registruDeterioratNuScrieNimic takes this path.
    if (start->ComboBox1->count() == 0)
        return QDialog::Rejected;
    start->ComboBox1->setCurrentIndex(0);
    if (capturi)
        Captura(w, QStringLiteral("import-fisier"));
    // Each Inainte moves the wizard to its next page, so the casts that follow depend on this page
    // order: file, rows, then one page per requested column.
    w.Inainte();
    auto *linii = static_cast<TZubWizardPageAlegeLinii *>(w.PaginaCurenta());
    // Every row of the tree is selected and then the first one is deselected, so the first row of
    // the worksheet is left out of the import.
    linii->VT->selectAll();
    linii->VT->topLevelItem(0)->setSelected(false);
    if (capturi)
        Captura(w, QStringLiteral("import-linii"));
    w.Inainte();
    // The loop has no fixed count: it runs while the wizard is still shown and stops once the last
    // column page closes it. If a request index is past the sheet's last column (for example the
    // fourth request on a three-column sheet), the other choice is taken and "-" is typed instead.
    for (int i = 0; w.isVisible(); ++i) {
        auto *col = static_cast<TZubWizardPageSelColoanaExcel *>(w.PaginaCurenta());
        if (i < col->G->columnCount())
            col->G->selectColumn(i);
        else {
            col->RadioButton2->setChecked(true);
            col->Edit1->setText(QStringLiteral("-"));
        }
        // Only the first column page is captured, not one picture per request.
        if (capturi && i == 0)
            Captura(w, QStringLiteral("import-coloana"));
        w.Inainte();
    }
    // The wizard's own result is what the modal hook passes back to the window that opened it.
    return w.result();
}

// The scripted prompt, noting at each message whether the window holds a progress box.
class TPromptProgres : public TIntrebariScriptate
{
public:
    // Only a reference to the window is kept, so the window must outlive the prompt.
    explicit TPromptProgres(QWidget &fereastra) : fereastra_(fereastra) {}
    void Mesaj(const QString &text) override
    {
        // The check runs when the message arrives, so it records whether a progress box is open
        // behind that message; identificarePrinFereastra expects false for both its messages.
        CuProgres << !fereastra_.findChildren<QProgressDialog *>().isEmpty();
        TIntrebariScriptate::Mesaj(text);
        // The base class records the message first, so the count includes it and the first picture
        // is named import-mesaj-1.
        Captureaza(text, QMessageBox::Ok, QStringLiteral("import-mesaj-%1").arg(Mesaje.size()));
    }
    bool Intrebare(const QString &text) override
    {
        // The scripted answer is taken before the picture, so a capture never changes what the
        // code under test receives.
        const bool raspuns = TIntrebariScriptate::Intrebare(text);
        Captureaza(text, QMessageBox::Yes | QMessageBox::No,
                   QStringLiteral("import-intrebare-%1").arg(IntrebariPuse.size()));
        return raspuns;
    }
    // Holds one entry per message, in the order the messages came.
    QList<bool> CuProgres;

private:
    // into GLEBAR_CAPTURI: the screen with the message over the window
    void Captureaza(const QString &text, QMessageBox::StandardButtons butoane, const QString &nume)
    {
        const QString capturi = qEnvironmentVariable("GLEBAR_CAPTURI");
        // With no capture folder, or with the window hidden, nothing is shown and the scripted
        // answer stands alone.
        if (capturi.isEmpty() || !fereastra_.isVisible())
            return;
        // This box exists only for the picture; it is shown without being run, and the button is
        // still answered by the script. It is destroyed when the method returns.
        QMessageBox mesaj(QMessageBox::Information, fereastra_.windowTitle(), text, butoane, &fereastra_);
        mesaj.show();
        // Window id 0 grabs the whole primary screen, so the picture holds both the message and
        // the window under it; nothing is saved if the box is never exposed.
        if (QTest::qWaitForWindowExposed(&mesaj))
            QApplication::primaryScreen()->grabWindow(0).save(QStringLiteral("%1/%2.png").arg(capturi, nume));
    }

    QWidget &fereastra_;
};

// Each test builds its own ConfigurareFixture, replaces the wizard through Prompt.Modal, reads a
// workbook with RzBitBtn3Click and then checks the grid, the rows in Importator and the database.
class TestImportDateExcel : public QObject
{
    Q_OBJECT

private slots:
    void membriPrinFereastra()
    {
        ConfigurareFixture f;
        TImportDateExcel_CG fereastra;
        // The hook replaces running the wizard modally, so RzBitBtn3Click reads the workbook
        // without any user input.
        f.Prompt.Modal = [&](QDialog &d) {
            return Vrajitor(d, RegistruXlsDeTest(QStringLiteral("membri.xls")), true);
        };
        fereastra.RzBitBtn3Click();
        QCOMPARE(fereastra.G->rowCount(), 3);
        QCOMPARE(fereastra.G->item(0, 1)->text(), QStringLiteral("vadu"));
        // Volume and position are shown zero-padded as text, "07" and "005", not as plain numbers.
        QCOMPARE(fereastra.G->item(0, 3)->text(), QStringLiteral("07"));
        QCOMPARE(fereastra.G->item(0, 4)->text(), QStringLiteral("005"));
        QCOMPARE(fereastra.G->item(0, 7)->text(), QStringLiteral("Sot/sotie"));
        // CNP "123" is written all the same, without a sex: warned, not red
        const auto avertizat = [&fereastra](int rand) {
            const QTableWidgetItem *cnp = fereastra.G->item(rand, 6);
            return cnp->foreground().color() == QColor(CuloareAvertisment) &&
                   cnp->background().color() == QColor(FundalAvertisment);
        };
        QVERIFY(avertizat(2));
        QCOMPARE(fereastra.G->item(2, 6)->toolTip(),
                 QStringLiteral("CNP: \"123\" nu este un cod numeric personal corect; membrul se preia fara "
                                "sex"));
        QVERIFY(!avertizat(0));
        QCOMPARE(fereastra.G->item(0, 6)->toolTip(), QString());

        // a kinship code configured nowhere is red until a kinship is chosen by its name
        fereastra.Importator.SeteazaRudenia(fereastra.Importator.Randuri[1], QStringLiteral("x"));
        fereastra.AfiseazaRanduri();
        for (int coloana : {7, 8})
            QCOMPARE(fereastra.G->item(1, coloana)->foreground().color(), QColor(Qt::red));
        // Typing the kinship name in lower case is enough: the row becomes valid and code "2" is
        // stored in Texte[2].
        fereastra.G->item(1, 7)->setText(QStringLiteral("sot/sotie"));
        QVERIFY(fereastra.Importator.Randuri[1].Valid());
        QCOMPARE(fereastra.Importator.Randuri[1].Texte[2], QStringLiteral("2"));
        // QTRY is used because the recolouring may happen after setText returns.
        QTRY_VERIFY(fereastra.G->item(1, 8)->foreground().color() != QColor(Qt::red));
        QCOMPARE(fereastra.G->item(1, 8)->text(), QStringLiteral("2"));

        // the row with an unknown locality refuses "Ok" until it is replaced
        fereastra.Importator.Randuri[2].Localitate = QStringLiteral("Vale");
        // An IdLocalitate of -1 marks the locality as unknown; the name alone is not checked.
        fereastra.Importator.Randuri[2].IdLocalitate = -1;
        fereastra.AfiseazaRanduri();
        QCOMPARE(fereastra.G->item(2, 1)->foreground().color(), QColor(Qt::red));
        QVERIFY(avertizat(2)); // beside the red cell, the CNP stays a warning
        // The refused "Ok" writes nothing; 6 is the number of COMPONENTA rows the fixture already
        // holds for 2012.
        fereastra.RzBitBtn1Click();
        QCOMPARE(f.R.Numar(QStringLiteral("select count(*) from COMPONENTA where AN = 2012")), 6);
        // After the refusal the first combo offers the unknown locality and the second picks its
        // replacement; RzShapeButton1 asks before replacing, and the scripted answer is yes.
        QCOMPARE(fereastra.RzComboBox1->currentText(), QStringLiteral("Vale"));
        fereastra.RzComboBox2->setCurrentIndex(fereastra.RzComboBox2->findText(QStringLiteral("Vadu")));
        f.Prompt.Raspuns = true;
        fereastra.RzShapeButton1Click();
        QCOMPARE(f.Prompt.IntrebariPuse.last(),
                 QStringLiteral("Doriti sa inlocuti localitatea Vale cu localitatea Vadu ?"));
        QCOMPARE(fereastra.G->item(2, 1)->text(), QStringLiteral("Vadu"));

        // The window is sized to fit a 1366x768 screen; the check below covers its frame as well.
        fereastra.resize(1024, 700);
        fereastra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fereastra));
        QVERIFY(fereastra.frameGeometry().width() <= 1366 && fereastra.frameGeometry().height() <= 768);
        // Enter does not write at once: the window starts on its reading button
        QCOMPARE(fereastra.focusWidget(), static_cast<QWidget *>(fereastra.RzBitBtn3));
        Captura(fereastra, QStringLiteral("import-membri"));
        fereastra.RzBitBtn1Click();
        QCOMPARE(fereastra.result(), int(QDialog::Accepted));
        // Three grid rows raise the count from 6 to 8, so this checks the rows as the writer
        // stores them, not one COMPONENTA row per grid line.
        QCOMPARE(f.R.Numar(QStringLiteral("select count(*) from COMPONENTA where AN = 2012")), 8);
    }

    // A house number longer than its column is red and refused at "Ok", the
    // refusal with no progress box behind it; the write ends with its summary.
    void identificarePrinFereastra()
    {
        ConfigurareFixture f;
        // The generator's returned value is thrown away; only the advance of G_ID_R matters.
        f.R.Numar(QStringLiteral("select gen_id(G_ID_R, 100) from RDB$DATABASE")); // past the fixture's ids
        TImportDateExcel_DI fereastra;
        f.Prompt.Modal = [&](QDialog &d) {
            return Vrajitor(d, RegistruXlsDeTest(QStringLiteral("identificare.xls")), false);
        };
        fereastra.RzBitBtn3Click();
        QCOMPARE(fereastra.G->rowCount(), 2);
        const QColor rosu(Qt::red);
        fereastra.G->item(0, 6)->setText(QStringLiteral("123456789")); // "Nr." holds 8 characters
        // The red colour may appear after the edit returns, hence QTRY.
        QTRY_COMPARE(fereastra.G->item(0, 6)->foreground().color(), rosu);
        QVERIFY(fereastra.G->item(1, 6)->foreground().color() != rosu);
        fereastra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fereastra));
        Captura(fereastra, QStringLiteral("import-identificare"));

        TPromptProgres prompt(fereastra);
        // While inlocuite lives, messages and questions go to prompt instead of f.Prompt, which
        // lets this test record the progress-box flags.
        const TIntrebariInlocuite inlocuite(prompt);
        fereastra.RzBitBtn1Click();
        QCOMPARE(prompt.Mesaje.size(), 1);
        QVERIFY2(prompt.Mesaje[0].endsWith(QStringLiteral(
                     "linia 1: Campul \"Nr. casa\" poate avea cel mult 8 caractere; textul introdus are 9 "
                     "caractere!")),
                 qPrintable(prompt.Mesaje[0]));
        QVERIFY(fereastra.result() != QDialog::Accepted);

        fereastra.G->item(0, 6)->setText(QStringLiteral("12345678"));
        fereastra.RzBitBtn1Click();
        QCOMPARE(fereastra.result(), int(QDialog::Accepted));
        // The refusal was message 1, so the write's summary is message 2.
        QCOMPARE(prompt.Mesaje.size(), 2);
        QCOMPARE(prompt.Mesaje[1], QStringLiteral("Date de identificare pe anul 2012: pozitii adaugate: 1, "
                                                  "pozitii inlocuite: 1."));
        // No progress box was open behind the refusal or behind the summary.
        QCOMPARE(prompt.CuProgres, (QList<bool>{false, false}));
        // ID_R 1 is the row that was replaced, and it now holds the corrected eight characters.
        QCOMPARE(f.Rezultat(
                     QStringLiteral("select ADR_NR from DATE_DE_IDENTIFICARE where AN = 2012 and ID_R = 1")),
                 QStringList{"12345678"});
    }

    void suprafetePrinFereastra()
    {
        ConfigurareFixture f;
        TImportDateExcel_MUSA fereastra;
        f.Prompt.Modal = [&](QDialog &d) {
            return Vrajitor(d, RegistruXlsDeTest(QStringLiteral("suprafete.xls")), false);
        };
        fereastra.RzBitBtn3Click();
        QCOMPARE(fereastra.G->rowCount(), 2);
        // the ares as the household editor shows them; no used area is blank, not "0 / 0"
        QCOMPARE(fereastra.G->item(0, 5)->text(), QStringLiteral("1"));
        // Ares are shown with a comma and four decimals, in the same form the household editor
        // uses.
        QCOMPARE(fereastra.G->item(0, 6)->text(), QStringLiteral("5,0000"));
        QCOMPARE(fereastra.G->item(0, 7)->text(), QString());
        QCOMPARE(fereastra.G->item(0, 8)->text(), QString());
        fereastra.G->item(1, 6)->setText(QStringLiteral("2,5")); // typed ares
        // Typed ares are stored as square metres in Currency units: "2,5" ares becomes 250 *
        // CurrencyScale in Suprafete[0].
        QCOMPARE(fereastra.Importator.Randuri[1].Suprafete[0], Currency(250 * CurrencyScale));
        fereastra.show();
        Captura(fereastra, QStringLiteral("import-suprafete"));
    }

    // A typing slip in an area cell is refused with a message and never kept as 0.
    void suprafataTastataGresitRefuzata_data()
    {
        QTest::addColumn<int>("coloana");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("mesaj");
        // Columns 5 and 7 take whole hectares and 6 and 8 take ares; the comma is the decimal
        // separator, so "2.5" with a dot is not a number.
        QTest::newRow("decimals in whole hectares")
            << 5 << QStringLiteral("2,5") << QStringLiteral("Aici se introduc numai numere intregi: 2,5");
        QTest::newRow("hectares not a number")
            << 5 << QStringLiteral("doi") << QStringLiteral("\"doi\" nu este un numar!");
        QTest::newRow("negative hectares") << 7 << QStringLiteral("-3") << QStringLiteral("valori negative");
        QTest::newRow("ares not a number")
            << 6 << QStringLiteral("2.5") << QStringLiteral("\"2.5\" nu este un numar!");
        QTest::newRow("negative ares") << 8 << QStringLiteral("-1,5") << QStringLiteral("valori negative");
    }

    void suprafataTastataGresitRefuzata()
    {
        QFETCH(int, coloana);
        QFETCH(QString, text);
        QFETCH(QString, mesaj);
        ConfigurareFixture f;
        TImportDateExcel_MUSA fereastra;
        f.Prompt.Modal = [&](QDialog &d) {
            return Vrajitor(d, RegistruXlsDeTest(QStringLiteral("suprafete.xls")), false);
        };
        fereastra.RzBitBtn3Click();
        // The stored areas and the cell text are copied before the edit, so the test can show that
        // the refused value changed neither.
        const auto inainte = fereastra.Importator.Randuri[0].Suprafete;
        const QString textInainte = fereastra.G->item(0, coloana)->text();
        fereastra.G->item(0, coloana)->setText(text);
        // Refusals of typed cells go to the fixture's error list, and exactly one is expected per
        // slip.
        QCOMPARE(f.Erori.size(), 1);
        // The message starts with the 1-based row and the column's header text, for example row 0
        // and column 5 give "La randul 1, coloana" followed by that header.
        QVERIFY2(f.Erori[0].startsWith(QStringLiteral("La randul 1, coloana \"%1\": ")
                                           .arg(fereastra.G->horizontalHeaderItem(coloana)->text())),
                 qPrintable(f.Erori[0]));
        QVERIFY2(f.Erori[0].contains(mesaj), qPrintable(f.Erori[0]));
        QVERIFY(fereastra.Importator.Randuri[0].Suprafete == inainte);
        // the cell shows the stored value again
        QTRY_COMPARE(fereastra.G->item(0, coloana)->text(), textInainte);
    }

    // A number cell the register cannot take shows its text in red, "Ok" names
    // it, and the number typed over it clears the row; a text with a character
    // the register cannot hold is red as well.
    void celuleRefuzateInFereastra_data()
    {
        QTest::addColumn<int>("fel");
        QTest::addColumn<QString>("fisier");
        QTest::addColumn<int>("rand");
        QTest::addColumn<int>("coloana");
        QTest::addColumn<QString>("citit");
        QTest::addColumn<QString>("tastat");
        QTest::addColumn<QString>("numit");
        // (-1, -1) means the case has no extra text cell to check.
        QTest::addColumn<QPoint>("textRosu"); // (column, row) of a text the register cannot hold

        QTest::newRow("members: position")
            << int(TImportatorExcel::Membri) << QStringLiteral("membri-gresite.xls") << 0 << 4
            << QStringLiteral("17 bis") << QStringLiteral("17")
            << QStringLiteral("linia 1, Poz. nr.: \"17 bis\" nu este un numar intreg") << QPoint(5, 5);
        QTest::newRow("members: type, typed as the grid shows it")
            << int(TImportatorExcel::Membri) << QStringLiteral("membri-gresite.xls") << 3 << 2
            << QStringLiteral("PJ") << QStringLiteral("pf(s)")
            << QStringLiteral("linia 4, Tip pers. (1, 2, 3 sau 4): \"PJ\" nu este un numar intreg")
            << QPoint(-1, -1);
        QTest::newRow("area use: owned area")
            << int(TImportatorExcel::UtilizareSuprafete) << QStringLiteral("suprafete-gresite.xls") << 0 << 5
            << QStringLiteral("3,7 mp") << QStringLiteral("2")
            << QStringLiteral(
                   "linia 1, Suprafata agricola in proprietate: \"3,7 mp\" nu este un numar intreg de "
                   "metri patrati")
            << QPoint(-1, -1);
    }

    void celuleRefuzateInFereastra()
    {
        QFETCH(int, fel);
        QFETCH(QString, fisier);
        QFETCH(int, rand);
        QFETCH(int, coloana);
        QFETCH(QString, citit);
        QFETCH(QString, tastat);
        QFETCH(QString, numit);
        QFETCH(QPoint, textRosu);
        ConfigurareFixture f;
        // Both window kinds are held through TImportDateExcel_GENERIC, so the same steps below run
        // for members and for area use.
        std::unique_ptr<TImportDateExcel_GENERIC> fereastra;
        if (fel == TImportatorExcel::Membri)
            fereastra = std::make_unique<TImportDateExcel_CG>();
        else
            fereastra = std::make_unique<TImportDateExcel_MUSA>();
        f.Prompt.Modal = [&](QDialog &d) { return Vrajitor(d, RegistruXlsDeTest(fisier), false); };
        fereastra->RzBitBtn3Click();
        QTableWidget &g = *fereastra->G;
        const QColor rosu(Qt::red);
        QCOMPARE(g.item(rand, coloana)->text(), citit);
        QCOMPARE(g.item(rand, coloana)->foreground().color(), rosu);
        QVERIFY(g.item(rand, 3)->foreground().color() != rosu); // the volume beside it is sound
        if (textRosu.x() >= 0) {
            QCOMPARE(g.item(textRosu.y(), textRosu.x())->foreground().color(), rosu);
            // Row 0 of the same column must stay normal, so the red is tied to the bad text and
            // not to the whole column.
            QVERIFY(g.item(0, textRosu.x())->foreground().color() != rosu);
        }
        fereastra->resize(1024, 700);
        fereastra->show();
        QVERIFY(QTest::qWaitForWindowExposed(fereastra.get()));
        Captura(*fereastra, QStringLiteral("import-refuzate-%1-%2").arg(fel).arg(coloana));

        fereastra->RzBitBtn1Click();
        // The refusal names the cell by line, column header and the text that was read.
        QCOMPARE(f.Prompt.Mesaje.size(), 1);
        QVERIFY2(f.Prompt.Mesaje[0].contains(numit), qPrintable(f.Prompt.Mesaje[0]));
        QVERIFY(fereastra->result() != QDialog::Accepted);

        g.item(rand, coloana)->setText(tastat);
        // Typing a valid number empties the row's Refuzate list at once, before the colour is
        // updated.
        QVERIFY(fereastra->Importator.Randuri[size_t(rand)].Refuzate.empty());
        QTRY_VERIFY(g.item(rand, coloana)->foreground().color() != rosu);
        // A second message still comes; it is checked only to not name this row's line.
        fereastra->RzBitBtn1Click();
        QCOMPARE(f.Prompt.Mesaje.size(), 2);
        QVERIFY2(!f.Prompt.Mesaje[1].contains(QStringLiteral("linia %1,").arg(rand + 1)),
                 qPrintable(f.Prompt.Mesaje[1]));
    }

    // The keys of the grid: Enter takes the value typed and stays in the
    // grid, never pressing "Ok"; Delete (or "Sterge linia") asks, then leaves
    // the current row out and the rows after it move up one number. Reading a
    // workbook again replaces the rows.
    void tasteleGriduluiSiStergerea()
    {
        ConfigurareFixture f;
        TImportDateExcel_CG fereastra;
        f.Prompt.Modal = [&](QDialog &d) {
            return Vrajitor(d, RegistruXlsDeTest(QStringLiteral("membri.xls")), false);
        };
        fereastra.RzBitBtn3Click();
        // Reading the same workbook twice still leaves three rows, because a second read replaces
        // the rows instead of adding to them.
        fereastra.RzBitBtn3Click();
        QCOMPARE(fereastra.G->rowCount(), 3);
        // Column 0 numbers the rows from 1.
        QCOMPARE(fereastra.G->item(2, 0)->text(), QStringLiteral("3"));
        QTableWidget &g = *fereastra.G;
        // line 2 made the head of a household that has one: red, and its tooltip says why
        g.item(1, 7)->setText(QStringLiteral("Cap de gospodarie"));
        // The red colour and the reason are put on column 8, the code, while column 7 keeps the
        // name that was typed.
        QTRY_COMPARE(g.item(1, 8)->foreground().color(), QColor(Qt::red));
        QCOMPARE(g.item(1, 7)->text(), QStringLiteral("Cap de gospodarie"));
        QVERIFY2(g.item(1, 8)->toolTip().contains(
                     QStringLiteral("gospodaria are deja cap de gospodarie (POP VASILE)")),
                 qPrintable(g.item(1, 8)->toolTip()));
        fereastra.resize(1024, 700);
        fereastra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fereastra));
        Captura(fereastra, QStringLiteral("import-al-doilea-cap"));
        {
            TPromptProgres prompt(fereastra);
            const TIntrebariInlocuite inlocuite(prompt);
            fereastra.RzBitBtn1Click();
            QCOMPARE(
                prompt.Mesaje,
                QStringList{"Liniile marcate cu rosu nu se pot prelua. Corectati-le:\nlinia 2, Cod legaturi "
                            "rudenie (01 ... 10): gospodaria are deja cap de gospodarie (POP VASILE)"});
            // After the refusal the window stays open for correction.
            QVERIFY(fereastra.isVisible());
        }
        // The key presses below are sent to the grid, so the window is made active again first.
        fereastra.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fereastra));

        g.setFocus();
        g.setCurrentCell(0, 5);
        // Return on the grid without an open editor must not close or accept the window.
        QTest::keyClick(&g, Qt::Key_Return);
        QVERIFY(fereastra.isVisible());
        g.editItem(g.item(0, 5));
        // Waiting for a focus widget other than the viewport means the cell editor is open before
        // keys are sent to it.
        QTRY_VERIFY(g.viewport()->focusWidget() && g.viewport()->focusWidget() != g.viewport());
        QWidget *editor = QApplication::focusWidget();
        QTest::keyClick(editor, Qt::Key_End);
        QTest::keyClicks(editor, QStringLiteral("X"));
        QTest::keyClick(editor, Qt::Key_Return);
        // Column 5 maps to Texte[0]; the edit reaches the row model only when Return commits it.
        QTRY_COMPARE(fereastra.Importator.Randuri[0].Texte[0], QStringLiteral("POPESCU ŞTEFANX"));
        QVERIFY(fereastra.isVisible());
        QVERIFY(fereastra.result() != QDialog::Accepted);
        // Editing wrote nothing to the database.
        QCOMPARE(f.R.Numar(QStringLiteral("select count(*) from COMPONENTA where AN = 2012")), 6);

        // line 2 left out: asked first, No keeps it; then the row without a position
        g.setFocus();
        g.setCurrentCell(1, 5);
        f.Prompt.Raspuns = false;
        // With the answer set to No, the question is asked and the row stays.
        QTest::keyClick(&g, Qt::Key_Delete);
        QCOMPARE(f.Prompt.IntrebariPuse,
                 QStringList{"Doriti sa stergeti linia 2 din tabel? Datele ei nu se vor prelua."});
        QCOMPARE(g.rowCount(), 3);
        {
            TPromptProgres prompt(fereastra);
            const TIntrebariInlocuite inlocuite(prompt);
            prompt.Raspuns = true;
            QTest::keyClick(&g, Qt::Key_Delete);
            QCOMPARE(prompt.IntrebariPuse.size(), 1);
        }
        f.Prompt.Raspuns = true;
        QCOMPARE(g.rowCount(), 2);
        QCOMPARE(g.item(1, 0)->text(), QStringLiteral("2"));
        QCOMPARE(g.item(1, 5)->text(), QStringLiteral("FARA POZITIE"));
        // The button removes the current row after the same question, which f.Prompt answers with
        // yes.
        fereastra.BtnStergeLinia->click();
        QCOMPARE(g.rowCount(), 1);
        QCOMPARE(g.item(0, 5)->text(), QStringLiteral("POPESCU ŞTEFANX"));
        fereastra.RzBitBtn1Click();
        QCOMPARE(fereastra.result(), int(QDialog::Accepted));
        // Only the one row left is written, so the count goes from 6 to 7.
        QCOMPARE(f.R.Numar(QStringLiteral("select count(*) from COMPONENTA where AN = 2012")), 7);
    }

    void registruDeterioratNuScrieNimic()
    {
        ConfigurareFixture f;
        // The temporary folder and the cut workbook are removed when the test ends.
        QTemporaryDir dir;
        const QString cale = dir.filePath(QStringLiteral("trunchiat.xls"));
        QFile sursa(RegistruXlsDeTest(QStringLiteral("membri.xls")));
        QVERIFY(sursa.open(QIODevice::ReadOnly));
        QFile tinta(cale);
        QVERIFY(tinta.open(QIODevice::WriteOnly));
        // Only the first 1500 bytes of a valid workbook are copied, so the file begins like a
        // workbook but is cut off.
        tinta.write(sursa.readAll().left(1500));
        tinta.close();
        TImportDateExcel_CG fereastra;
        f.Prompt.Modal = [&](QDialog &d) { return Vrajitor(d, cale, false); };
        fereastra.RzBitBtn3Click();
        QCOMPARE(fereastra.G->rowCount(), 0);
        QCOMPARE(f.Prompt.Mesaje.size(), 1);
        QVERIFY(f.Prompt.Mesaje[0].contains(QStringLiteral("nu poate fi citit ca registru Excel")));
        QCOMPARE(f.R.Numar(QStringLiteral("select count(*) from COMPONENTA where AN = 2012")), 6);
    }
};

} // namespace

// QTEST_MAIN sets up the application that the widgets and screen grabs need, then runs every
// private slot as a test.
QTEST_MAIN(TestImportDateExcel)
#include "tst_importdateexcel.moc"
