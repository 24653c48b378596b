// The "Paduri" page on a real register: forests added, changed and deleted
// through the dialog with their refusals, the households of each forest in
// the working year as its children, the filters, the commands on a
// household's line acting on its forest, and the forests list printed to PDF.

#include "administration/configuration/ConfigurareAgricol.h"
#include "administration/configuration/FrmCfgPaduri.h"
#include "foundation/controls/ZubEditors.h"
#include "platform/reporting/Render.h"
#include "platform/reporting/Report.h"
#include "register/DM.h"
#include "reports/FR_Paduri.h"
#include "tests/administration/ConfigurareFixture.h"
#include "tests/register/EditorFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QtTest>

using namespace glebar;
using glebar::test::ConfigurareFixture;
using glebar::test::RegistruMic;

namespace {

// Forest 10 in Vadu held by households 1 (present in 2011 too) and 2;
// forest 11 in Ştefăneşti held by none; forest 12 of 2011 held by household 1.
void Paduri(ConfigurareFixture &fx)
{
    // Named placeholders bind by position from the value list that follows. The areas go in as
    // text. The expected lines in lista_data show 25000 as "2 ha, 50, 00 ar" and 12345.5 as "1 ha,
    // 23, 45 ar".
    const QString padure = QStringLiteral(
        "insert into PADURI (AN, ID_PADURE, ID_LOCALITATE, UNIT_PRODUCTIE, UNIT_AMENAJISTICA, SUPR_TOTAL, "
        "SUPR_GR02FUNCT_V20ANI, MENTIUNI) values (:A, :I, :L, :P, :U, :T, :G, :M)");
    fx.R.Executa(padure, {2012, 10, int(RegistruMic::Vadu), "UP III", "ua 12A", "25000", "20000", "fag"});
    fx.R.Executa(padure, {2012, 11, int(RegistruMic::Stefanesti), "UP I", "ua 7", "12345.5", "0", ""});
    fx.R.Executa(padure, {2011, 12, int(RegistruMic::Vadu), "UP III", "ua 12A", "25000", "0", ""});
    const QString asociere = QStringLiteral("insert into ASOCIERE_PADURE (AN, ID_PADURE, ID_R, VANDUT, "
                                            "PROPRIETAR, MENTIUNI) values (:A, :P, :R, 'NU', :O, :M)");
    // Household 1 gets an owner and remarks on forest 10. In the expected list its line shows the
    // owner in parentheses after the household head's name.
    fx.R.Executa(asociere, {2012, 10, 1, "POPESCU ION", "mostenire"});
    fx.R.Executa(asociere, {2012, 10, 2, "", ""});
    fx.R.Executa(asociere, {2011, 12, 1, "", ""});
}

// Flattens the tree into comparable strings. A forest line joins its first five columns with "|".
// Each of its households follows, indented by two spaces, with only columns 0, 1 and 4.
QStringList Linii(const QTreeWidget *lista)
{
    QStringList linii;
    for (int i = 0; i < lista->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = lista->topLevelItem(i);
        QStringList t;
        // Forest lines are read through column 4 (remarks); a column added to the tree would not
        // be compared.
        for (int c = 0; c < 5; ++c)
            t << item->text(c);
        linii << t.join(QLatin1Char('|'));
        for (int j = 0; j < item->childCount(); ++j)
            linii << QStringLiteral("  ") + item->child(j)->text(0) + QLatin1Char('|') +
                         item->child(j)->text(1) + QLatin1Char('|') + item->child(j)->text(4);
    }
    return linii;
}

// Values the clerk types in the forest dialog. The second hectare/ares pair is the area in group
// II functions older than 20 years.
struct DatePadure
{
    // -1 leaves the drop-down without a selection, which the "fara localitate" row uses to trigger
    // the locality refusal.
    int localitate = -1; // index in the dialog's drop-down
    QString up, ua;
    qint64 ha = 0, ari = 0, ha2 = 0, ari2 = 0; // ares scaled by 10,000
};

// The clerk fills the forest dialog and presses "Ok" (once, or a second time
// with the second data when the first is refused); the dialog's result.
void CompleteazaPadurea(ConfigurareFixture &fx, const DatePadure &d, int *idIncarcat = nullptr)
{
    // Captures by value because the fixture runs this when the dialog is shown, after this
    // function has returned. In adaugare, d is a temporary built at the call, so a reference would
    // dangle.
    fx.Fereastra([=](QDialog &dlg) {
        auto &dialog = static_cast<TEditorPadure &>(dlg);
        if (idIncarcat)
            *idIncarcat = dialog.IdPadure;
        dialog.RzComboBox1->setCurrentIndex(d.localitate);
        dialog.RzEdit1->setText(d.up);
        dialog.RzEdit2->setText(d.ua);
        dialog.ZubNumEdit1->SetFaraZecimale(d.ha);
        dialog.ZubNumEdit2->SetCuPatruZecimale(d.ari);
        dialog.ZubNumEdit3->SetFaraZecimale(d.ha2);
        dialog.ZubNumEdit4->SetCuPatruZecimale(d.ari2);
        dialog.RzMemo1->setPlainText(QStringLiteral("nou"));
        // Pressing "Ok" either accepts and closes the dialog or shows a refusal and leaves it
        // open. The returned result tells the page which happened.
        dialog.RzBitBtn1->click();
        return dialog.result();
    });
}

// Finds a forest's top-level line by its production unit and management unit. It returns nullptr
// when none matches, which tests use to prove a forest is gone.
QTreeWidgetItem *LiniePadure(TFrmCfgPaduri &p, const QString &up, const QString &ua)
{
    for (int i = 0; i < p.VT->topLevelItemCount(); ++i)
        if (p.VT->topLevelItem(i)->text(0) == up && p.VT->topLevelItem(i)->text(1) == ua)
            return p.VT->topLevelItem(i);
    return nullptr;
}

// The forests report of the page's module, its prepared pages handed to the
// preview written to a PDF and read back as text.
reporting::PreparedPages gPagini;
// Counts report previews so a test can check that exactly one, or none, was produced.
int gPrevizualizari = 0;

// Extracts the PDF's text for substring checks. If pdftotext is missing, the returned sentence
// itself makes every expected-text check fail and shows why.
QString TextPdf(const QString &pdf)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        return QStringLiteral("pdftotext (poppler-utils) is needed");
    QProcess p;
    // -layout keeps a report row's columns on one line, and "-" sends the text to standard output.
    p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    // simplified() collapses runs of spaces and line breaks. This lets the expected strings use
    // single spaces whatever the PDF layout.
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

} // namespace

// Each test builds its own fixture and data, so rows do not depend on each other's changes. Only
// the print and preview hooks are shared, set once here.
class TestPaduri : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // as the application sets it when it starts
        SeteazaTiparirePaduri([](QWidget *owner, int filtruLocalitate) {
            TFR_Paduri raport(owner);
            raport.Tipareste(filtruLocalitate);
        });
        // Replaces the on-screen preview: the prepared pages are kept in gPagini for export, and
        // the call is counted.
        reporting::SetPreviewHandler([](const reporting::PreparedPages &pagini, const QString &) {
            gPagini = pagini;
            ++gPrevizualizari;
        });
    }
    // Removes the preview hook so later code does not write into this test's globals.
    void cleanupTestCase() { reporting::SetPreviewHandler({}); }

    // The forests of the working year with their households: a household of
    // several years once, its head (smallest kinship code), its owner and
    // remarks; the filters by association and by locality.
    void lista_data()
    {
        // Radio button number clicked: 1 all forests, 2 only those with households, 3 only those
        // without.
        QTest::addColumn<int>("radio"); // 1 all, 2 with households, 3 without
        // Index in the page's locality drop-down: 0 all localities, 1 Vadu, 2 Ştefăneşti, 3
        // Albesti.
        QTest::addColumn<int>("localitate");
        QTest::addColumn<QStringList>("linii");
        // Forest 10: SUPR_TOTAL 25000 shows as 2 ha 50 ar, and the group II area 20000 shows as 2
        // ha 0 ar.
        const QString up3 = "UP III|ua 12A|2 ha, 50, 00 ar|2 ha, 0, 00 ar|fag";
        // Household 1 appears once under forest 10 even though it also holds forest 12 of 2011,
        // since only the working year 2012 is listed.
        const QString h1 = "  Tip: 1; Vol.: 7; Poz. nr.: 5|POPESCU IONEL (POPESCU ION)|mostenire";
        // Household 2 has no owner, so no parentheses follow the name, and its remarks column is
        // empty.
        const QString h2 = "  Tip: 2; Vol.: 1; Poz. nr.: 10|POP VASILE|";
        const QString up1 = "UP I|ua 7|1 ha, 23, 45 ar|0 ha, 0, 00 ar|";
        QTest::newRow("toate") << 1 << 0 << QStringList{up3, h1, h2, up1};
        QTest::newRow("cu asociere") << 2 << 0 << QStringList{up3, h1, h2};
        QTest::newRow("fara asociere") << 3 << 0 << QStringList{up1};
        QTest::newRow("Vadu") << 1 << 1 << QStringList{up3, h1, h2};
        // Ştefăneşti's only forest has no households, so combining both filters leaves an empty
        // list.
        QTest::newRow("Stefanesti, cu asociere") << 2 << 2 << QStringList{};
        // Albesti has no forest at all.
        QTest::newRow("Albesti") << 1 << 3 << QStringList{};
    }
    void lista()
    {
        QFETCH(int, radio);
        QFETCH(int, localitate);
        QFETCH(QStringList, linii);
        ConfigurareFixture fx;
        Paduri(fx);
        // Construction loads the list with the defaults the next checks confirm: all localities
        // and the first radio button.
        TFrmCfgPaduri pagina(nullptr, QVariant());
        QCOMPARE(pagina.RzComboBox1->itemText(0), QStringLiteral("Toate localităţile"));
        QCOMPARE(pagina.RzComboBox1->count(), 4);
        QVERIFY(pagina.RzRadioButton1->isChecked());
        QCOMPARE(pagina.VT->headerItem()->text(3), QStringLiteral("in gr. II fct. > 20 de ani"));
        (radio == 1   ? pagina.RzRadioButton1
         : radio == 2 ? pagina.RzRadioButton2
                      : pagina.RzRadioButton3)
            ->click();
        // Setting the locality after the radio button checks that both filters apply together.
        pagina.RzComboBox1->setCurrentIndex(localitate);
        QCOMPARE(Linii(pagina.VT), linii);
        // Forest lines are plain text, while household names are italic. A forest with households
        // is shown expanded.
        if (pagina.VT->topLevelItemCount() > 0) {
            QTreeWidgetItem *padure = pagina.VT->topLevelItem(0);
            QVERIFY(!padure->font(0).italic());
            if (padure->childCount() > 0) {
                QVERIFY(padure->isExpanded());
                QVERIFY(padure->child(0)->font(1).italic());
            }
        }
        // Loading and filtering must not leave a transaction open.
        QVERIFY(!gTr->InTransaction());
    }

    // The dialog's checks: each refusal keeps the dialog open and writes
    // nothing; the units are unique within a year only.
    void adaugare_data()
    {
        QTest::addColumn<int>("localitate");
        QTest::addColumn<QString>("up");
        QTest::addColumn<qint64>("ha");
        QTest::addColumn<qint64>("ari");
        QTest::addColumn<qint64>("ha2");
        // An empty message means the forest must be stored with no prompt shown.
        QTest::addColumn<QString>("mesaj"); // empty: stored
        QTest::newRow("fara localitate")
            << -1 << "UP 9" << 2LL << 0LL << 0LL << "Va rog selectati localitatea!";
        QTest::newRow("suprafata zero")
            << 0 << "UP 9" << 0LL << 0LL << 0LL << "Va rog introduceti suprafata totala a padurii!";
        // Total 2 ha plus 500000 (50 ar scaled by 10,000) is 2.5 ha. Group II is 3 ha, which is
        // larger, so it is refused.
        QTest::newRow("gr. II mai mare") << 0 << "UP 9" << 2LL << 500000LL << 3LL
                                         << "Va rog introduceti suprafata padurii, aflate in gr. II funcţ. "
                                            "cu vârsta > 20 de ani, mai mică decât suprafaţa totală!";
        // Group II 2 ha plus 50 ar equals the 2.5 ha total, and equality is accepted.
        QTest::newRow("gr. II egala") << 0 << "UP 9" << 2LL << 500000LL << 2LL << "";
        // UP I/ua 7 is forest 11 of 2012, so the pair is refused. The locality index does not
        // matter here.
        QTest::newRow("unitati existente in an")
            << 1 << "UP I" << 1LL << 0LL << 0LL
            << "Mai exista o padure cu unit. de productie: UP I si unit. amenajistica ua 7 in anul curent!";
        // After forest 10 is deleted, UP III/ua 12A exists only in 2011 as forest 12, so 2012
        // accepts it.
        QTest::newRow("unitati din alt an") << 0 << "UP III" << 1LL << 0LL << 0LL << "";
    }
    void adaugare()
    {
        QFETCH(int, localitate);
        QFETCH(QString, up);
        QFETCH(qint64, ha);
        QFETCH(qint64, ari);
        QFETCH(qint64, ha2);
        QFETCH(QString, mesaj);
        ConfigurareFixture fx;
        Paduri(fx);
        // Frees the UP III/ua 12A pair in 2012 so only forest 11 remains in the working year. The
        // "unitati din alt an" row depends on this.
        fx.R.Executa(QStringLiteral("delete from PADURI where AN = 2012 and ID_PADURE = 10"));
        TFrmCfgPaduri pagina(nullptr, QVariant());
        const QString ua = up == QLatin1String("UP I") ? QStringLiteral("ua 7") : QStringLiteral("ua 12A");
        // Only the "gr. II egala" row adds 50 ar to its group II hectares, making that area
        // exactly the 2.5 ha total.
        int ha2Ari = ha2 == 2 ? 500000 : 0;
        CompleteazaPadurea(fx, {localitate, up, ua, ha, ari, ha2, ha2Ari});
        pagina.RzBitBtnAdauga->click();
        // A refusal shows exactly one message; a stored forest shows none.
        QCOMPARE(fx.Prompt.Mesaje, mesaj.isEmpty() ? QStringList() : QStringList{mesaj});
        QCOMPARE(fx.Erori, QStringList());
        // Excluding forests 10 and 11 leaves only a row the dialog inserted.
        const QStringList randuri = fx.Rezultat(QStringLiteral(
            "select ID_LOCALITATE, UNIT_PRODUCTIE, SUPR_TOTAL, SUPR_GR02FUNCT_V20ANI, MENTIUNI "
            "from PADURI where AN = 2012 and ID_PADURE not in (10, 11)"));
        QVERIFY(!gTr->InTransaction());
        if (!mesaj.isEmpty()) {
            QCOMPARE(randuri, QStringList());
            return;
        }
        QCOMPARE(randuri.size(), 1);
        // Each stored row picks drop-down index 0 yet is stored with ID_LOCALITATE 1. So the
        // dialog's first entry is the locality with id 1, with no "all" entry as on the page.
        QVERIFY2(randuri[0].startsWith(QStringLiteral("1|") + up + QLatin1Char('|')), qPrintable(randuri[0]));
        // the new forest is read again and selected
        QTreeWidgetItem *nou = pagina.VT->currentItem();
        QVERIFY(nou);
        QCOMPARE(nou->text(0), up);
        // Forest 11 plus the new one. Forest 10 was deleted and forest 12 belongs to 2011.
        QCOMPARE(pagina.VT->topLevelItemCount(), 2);
    }

    // Editing and deleting need a line; on a household's line they act on
    // its forest; a forest households hold is kept, one without is deleted.
    void comenzi()
    {
        ConfigurareFixture fx;
        Paduri(fx);
        TFrmCfgPaduri pagina(nullptr, QVariant());
        // With nothing selected, both commands refuse with one message each.
        pagina.VT->setCurrentItem(nullptr);
        pagina.RzBitBtnEditeaza->click();
        pagina.RzBitBtnSterge->click();
        QCOMPARE(fx.Prompt.Mesaje,
                 (QStringList{"Selectati o inregistrare pentru a-i aduce modificari!",
                              "Selectati o inregistrare pentru a efectua stergerea informatiilor din baza de "
                              "date!"}));
        // The following checks expect empty message lists, so the earlier prompts are cleared
        // here.
        fx.Uita();

        // edit from the second household's line: the forest is loaded, changed, selected
        QTreeWidgetItem *up3 = LiniePadure(pagina, QStringLiteral("UP III"), QStringLiteral("ua 12A"));
        QVERIFY(up3);
        // The second household's line (household 2) is selected to show that editing acts on its
        // parent forest.
        pagina.VT->setCurrentItem(up3->child(1));
        int incarcat = 0;
        fx.Fereastra([&](QDialog &d) {
            auto &dialog = static_cast<TEditorPadure &>(d);
            incarcat = dialog.IdPadure;
            // QCOMPARE returns from the enclosing function on failure. The outer lambda returns an
            // int, so the checks run in an inner void lambda.
            [&] {
                QCOMPARE(dialog.RzComboBox1->currentText(), QStringLiteral("Vadu"));
                QCOMPARE(dialog.RzEdit2->text(), QStringLiteral("ua 12A"));
                QCOMPARE(dialog.ZubNumEdit1->FaraZecimale(), 2);
                QCOMPARE(dialog.ZubNumEdit2->CuPatruZecimale(), 500000);
                QCOMPARE(dialog.ZubNumEdit3->FaraZecimale(), 2);
                QCOMPARE(dialog.RzMemo1->toPlainText(), QStringLiteral("fag"));
            }();
            dialog.RzEdit1->setText(QStringLiteral("UP IV"));
            dialog.RzBitBtn1->click();
            return dialog.result();
        });
        pagina.RzBitBtnEditeaza->click();
        // The household line led the dialog to load forest 10.
        QCOMPARE(incarcat, 10);
        QCOMPARE(fx.Prompt.Mesaje, QStringList());
        QCOMPARE(fx.Rezultat(QStringLiteral("select UNIT_PRODUCTIE, ID_LOCALITATE, SUPR_TOTAL from PADURI "
                                            "where AN = 2012 and ID_PADURE = 10")),
                 QStringList{"UP IV|1|25000.0000"});
        QCOMPARE(pagina.VT->currentItem()->text(0), QStringLiteral("UP IV"));
        // After the edit the forest line itself is selected, not the household line the edit
        // started from.
        QVERIFY(!pagina.VT->currentItem()->parent());

        // delete from a household's line: the forest is asked about and refused
        pagina.VT->setCurrentItem(pagina.VT->currentItem()->child(0));
        fx.Prompt.Raspuns = true;
        pagina.RzBitBtnSterge->click();
        QCOMPARE(
            fx.Prompt.IntrebariPuse,
            QStringList{"Doriti sa stergeti randul selectat reprezentand o padure cu suprafata 2, 00 ha, "
                        "50, 00 ari, inregistrată in unit. de productie UP IV unit. amenajistică ua 12A?"});
        QCOMPARE(
            fx.Prompt.Mesaje,
            QStringList{"NU se poate efectua stergerea padurii deoarece exista inregistrari asociate! "});
        // The question was answered yes, but households still hold the forest, so it stays.
        QCOMPARE(fx.R.Numar(QStringLiteral("select count(*) from PADURI where ID_PADURE = 10")), 1);
        fx.Uita();

        // a forest without households: "No" keeps it, "Yes" removes it for good
        pagina.VT->setCurrentItem(LiniePadure(pagina, QStringLiteral("UP I"), QStringLiteral("ua 7")));
        fx.Prompt.Raspuns = false;
        pagina.RzBitBtnSterge->click();
        QCOMPARE(fx.R.Numar(QStringLiteral("select count(*) from PADURI where ID_PADURE = 11")), 1);
        fx.Prompt.Raspuns = true;
        pagina.RzBitBtnSterge->click();
        // The declined and the confirmed delete each asked once, so there are two questions since
        // the last clear.
        QCOMPARE(fx.Prompt.IntrebariPuse.size(), 2);
        QCOMPARE(fx.Prompt.IntrebariPuse[1],
                 QStringLiteral("Doriti sa stergeti randul selectat reprezentand o padure cu suprafata 1, 00 "
                                "ha, 23, 45 ari, inregistrată in unit. de productie UP I unit. amenajistică "
                                "ua 7?"));
        QCOMPARE(fx.Prompt.Mesaje, QStringList());
        QCOMPARE(fx.R.Numar(QStringLiteral("select count(*) from PADURI where ID_PADURE = 11")), 0);
        QVERIFY(!LiniePadure(pagina, QStringLiteral("UP I"), QStringLiteral("ua 7")));
        // Remaining are forest 10 of 2012 and forest 12 of 2011.
        QCOMPARE(fx.R.Numar(QStringLiteral("select count(*) from PADURI")), 2);
        QVERIFY(!gTr->InTransaction());

        // a forest deleted from another workstation while its dialog is open:
        // the change is refused, not reported as saved
        fx.Uita();
        // The line is found by its new production unit, UP IV, from the edit above.
        pagina.VT->setCurrentItem(LiniePadure(pagina, QStringLiteral("UP IV"), QStringLiteral("ua 12A")));
        fx.Fereastra([&](QDialog &d) {
            auto &dialog = static_cast<TEditorPadure &>(d);
            // The household links go too, so no row of forest 10 in 2012 remains when "Ok" is
            // pressed.
            fx.R.Executa(QStringLiteral("delete from ASOCIERE_PADURE where AN = 2012 and ID_PADURE = 10"));
            fx.R.Executa(QStringLiteral("delete from PADURI where AN = 2012 and ID_PADURE = 10"));
            dialog.RzEdit1->setText(QStringLiteral("UP V"));
            dialog.RzBitBtn1->click();
            return dialog.result();
        });
        pagina.RzBitBtnEditeaza->click();
        QCOMPARE(fx.Prompt.Mesaje, QStringList{MesajInregistrareDisparuta});
        // Forest 11 was deleted above and forest 10 here, and the refused edit did not insert it
        // again.
        QCOMPARE(fx.R.Numar(QStringLiteral("select count(*) from PADURI where AN = 2012")), 0);
        QVERIFY(!gTr->InTransaction());
    }

    // Two workstations: a forest the other workstation changed while its
    // dialog is open is not overwritten; the clerk is told and the dialog
    // keeps the typing.
    void modificatDeAltPost()
    {
        ConfigurareFixture fx;
        Paduri(fx);
        TFrmCfgPaduri pagina(nullptr, QVariant());
        pagina.VT->setCurrentItem(LiniePadure(pagina, QStringLiteral("UP III"), QStringLiteral("ua 12A")));
        QString ramas;
        fx.Fereastra([&](QDialog &d) {
            auto &dialog = static_cast<TEditorPadure &>(d);
            // Only the remarks change from outside. That is enough for the save to be refused.
            fx.R.Executa(QStringLiteral("update PADURI set MENTIUNI = 'de pe alt post' where AN = 2012 and "
                                        "ID_PADURE = 10"));
            dialog.RzEdit1->setText(QStringLiteral("UP V"));
            dialog.RzBitBtn1->click();
            // Read after "Ok" to show that the refused dialog still holds what the clerk typed.
            ramas = dialog.RzEdit1->text();
            return dialog.result();
        });
        pagina.RzBitBtnEditeaza->click();
        QCOMPARE(fx.Prompt.Mesaje, QStringList{MesajInregistrareDisparuta});
        QCOMPARE(ramas, QStringLiteral("UP V"));
        QCOMPARE(fx.Rezultat(QStringLiteral("select UNIT_PRODUCTIE, MENTIUNI from PADURI where AN = 2012 and "
                                            "ID_PADURE = 10")),
                 QStringList{"UP III|de pe alt post"});
        QVERIFY(!gTr->InTransaction());
    }

    // The configuration window shows the page at the node "c) Paduri", laid
    // out on a laptop screen; the forest dialog fits it too.
    void inFereastraDeConfigurare()
    {
        ConfigurareFixture fx;
        Paduri(fx);
        TConfigurareAgricol f(nullptr);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // The page is reached by the tree node's title, as the clerk would click it.
        QTreeWidgetItem *nod = f.NodCuTitlul(QStringLiteral("c) Paduri"));
        QVERIFY(nod);
        f.TV->setCurrentItem(nod);
        auto *p = qobject_cast<TFrmCfgPaduri *>(f.PaginaAfisata());
        QVERIFY(p);
        QVERIFY(p->isVisible());
        // The two forests of 2012. Forest 12 of 2011 is not listed.
        QCOMPARE(p->VT->topLevelItemCount(), 2);
        // A household line is selected before the layout checks.
        p->VT->setCurrentItem(p->VT->topLevelItem(0)->child(0));
        // 1366×768 is the laptop screen size the window must fit.
        QVERIFY(f.width() <= 1366 && f.height() <= 768);
        // Each listed control must lie wholly inside the window, so none is cut off at that size.
        for (QWidget *w :
             {static_cast<QWidget *>(p->RzBitBtnTipareste), static_cast<QWidget *>(p->RzBitBtnSterge),
              static_cast<QWidget *>(p->RzRadioButton3), static_cast<QWidget *>(p->VT)})
            QVERIFY(f.rect().contains(QRect(w->mapTo(&f, QPoint(0, 0)), w->size())));
        TEditorPadure dialog(p);
        // The dialog is loaded with forest 10 directly, without going through the page's command.
        dialog.IncarcaPadure(10);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(dialog.width() <= 1366 && dialog.height() <= 768);
        // typing starts in the first field, not on "Ok"
        QCOMPARE(dialog.focusWidget(), static_cast<QWidget *>(dialog.RzComboBox1));
        // When the variable names a folder, screenshots of the window and dialog are saved there.
        const QString capturi = qEnvironmentVariable("GLEBAR_CAPTURI");
        if (!capturi.isEmpty()) {
            f.grab().save(capturi + QStringLiteral("/fereastra-TFrmCfgPaduri.png"));
            dialog.grab().save(capturi + QStringLiteral("/TEditorPadure.png"));
        }
        QCOMPARE(fx.Erori, QStringList());
    }

    // "Tipareste" prints the forests through the report module: each forest
    // followed by its households of the working year; the locality filter
    // reaches the query and the title. The pages go to a PDF read back as text.
    void raport_data()
    {
        QTest::addColumn<int>("localitate"); // index in the page's drop-down
        QTest::addColumn<QStringList>("prezente");
        QTest::addColumn<QStringList>("absente");
        // Index 0 prints all localities: both forests of 2012 with forest 10's two households.
        QTest::newRow("toate") << 0
                               << QStringList{"Localitatea: Toate localităţile",
                                              "Vadu UP III ua 12A 2,50 2,00 fag",
                                              "Tip 1, vol. 7, poz. 5 POPESCU IONEL",
                                              "Str. Morii nr. 12A",
                                              "POPESCU ION mostenire",
                                              "Tip 2, vol. 1, poz. 10 POP VASILE",

                                              "Ştefăneşti UP I ua 7 1,23 0,00",
                                              "Păduri: 2;",
                                              "suprafaţa totală: 3,73 ha",
                                              "Pagina 1 din 1"}
                               << QStringList{"CAP_GOSPODARIE"};
        // Index 2 is Ştefăneşti. Its forest has no households, so neither Vadu's forest nor any
        // household text is printed.
        QTest::newRow("Stefanesti") << 2
                                    << QStringList{"Localitatea: Ştefăneşti", "Ştefăneşti UP I ua 7",
                                                   "Păduri: 1;"}
                                    << QStringList{"UP III", "POPESCU", "Capul gospodăriei"};
    }
    void raport()
    {
        QFETCH(int, localitate);
        QFETCH(QStringList, prezente);
        QFETCH(QStringList, absente);
        ConfigurareFixture fx;
        Paduri(fx);
        // Supplies the locality, county and SIRUTA code that the report header prints.
        fx.R.Executa(
            QStringLiteral("update CONFIGURARE set LOCALITATE = 'Vadu', JUDET = 'Cluj', SIRUTA = '54975'"));
        // The identity is loaded again so the report sees the values just written.
        fx.Dm.LoadIdentity();
        TFrmCfgPaduri pagina(nullptr, QVariant());
        pagina.RzComboBox1->setCurrentIndex(localitate);
        // Reset so the count reflects only this print.
        gPrevizualizari = 0;
        pagina.RzBitBtnTipareste->click();
        QCOMPARE(fx.Erori, QStringList());
        QCOMPARE(gPrevizualizari, 1);
        QVERIFY(!gTr->InTransaction());
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("paduri.pdf"));
        // The pages captured by the preview hook become a PDF, because only a file can be read
        // back as text.
        reporting::ExportPdf(gPagini, pdf, QStringLiteral("Paduri"));
        // Setting the variable keeps a copy of the PDF for inspection.
        if (qEnvironmentVariableIsSet("GLEBAR_PDF_PADURI"))
            QFile::copy(pdf, qEnvironmentVariable("GLEBAR_PDF_PADURI"));
        const QString text = TextPdf(pdf);
        QVERIFY2(text.contains(QStringLiteral("Primăria Vadu, judeţul Cluj, cod SIRUTA 54975")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Lista pădurilor în anul 2012")), qPrintable(text));
        for (const QString &t : prezente)
            QVERIFY2(text.contains(t), qPrintable(t + QStringLiteral("\n") + text));
        for (const QString &t : absente)
            QVERIFY2(!text.contains(t), qPrintable(t + QStringLiteral("\n") + text));
    }

    // A query of the module found open stops the print before anything runs.
    void queryActiv()
    {
        ConfigurareFixture fx;
        TFR_Paduri raport;
        // A query of the report module is opened inside a transaction before printing, which is
        // the state the print must refuse.
        gTr->StartTransaction();
        // RDB$DATABASE is Firebird's one-row system table, so the query opens with no test data.
        raport.QA().SetSQL(QStringLiteral("select 1 from RDB$DATABASE"));
        raport.QA().Open();
        gPrevizualizari = 0;
        // messageOf captures the message shown while printing with -1, which is the locality
        // filter value passed.
        const QString mesaj = test::messageOf([&] { raport.Tipareste(-1); });
        // Closed and rolled back after the print so the fixture is not left with an open query or
        // transaction.
        raport.QA().Close();
        gTr->Rollback();
        QCOMPARE(mesaj, QStringLiteral("De ce este QA active?"));
        // The refusal happens before any pages reach the preview hook.
        QCOMPARE(gPrevizualizari, 0);
    }
};

int main(int argc, char **argv)
{
    return test::RuleazaPeEcranLaptop<TestPaduri>(argc, argv);
}
#include "tst_paduri.moc"
