// The main window on a real database: the reload (twice, then a filter), the
// statistics and the caption, the year menu, "Adauga fisa" and "Editeaza
// fisa" through the household editor, "Sterge fisa" with its question and
// cascade, the commands disabled while a reload runs, the two search windows
// driven by keys and links, and a screenshot of a working screen.

#include "app/mainwindow/CautareMultianuala.h"
#include "app/mainwindow/CautareSimpla.h"
#include "app/mainwindow/GlebarMain.h"
#include "devsupport/GeneratorGospodarii.h"
#include "foundation/controls/CEVersionInfo.h"
#include "foundation/controls/ZubEditors.h"
#include "foundation/controls/ZubHidePanel.h"
#include "foundation/controls/ZubParagraf.h"
#include "foundation/grid/ZubVirtualGrid.h"
#include "platform/preview/PageView.h"
#include "platform/registry/Registry.h"
#include "platform/reporting/Report.h"
#include "platform/ui/ApplicationHandler.h"
#include "register/DM.h"
#include "register/Intrebari.h"
#include "register/editor/EditorPozitie.h"
#include "register/editor/PgeComponentaGospodariei.h"
#include "register/editor/PgeDateDeIdentificare.h"
#include "register/list/GlebarMainComenzi.h"
#include "register/list/LogicaCautareMultianuala.h"
#include "register/schema/Schema.h"
#include "reports/FiltruSimplu.h"
#include "reports/VizualizareRaport.h"
#include "reports/WffGeneric.h"
#include "reports/WizFramePagini.h"
#include "tests/register/PozitiiFixture.h"
#include "tests/support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest>

#include <algorithm>
#include <functional>

using namespace glebar;
using glebar::test::RegistruMic;

namespace {

// The data module of a test on an existing database, with the shared
// transaction and queries of the run.
struct ModulTest
{
    TDM dm;
    ModulTest(const QString &cale, int an)
    {
        dm.DirectorProgram = glebar::test::binDir();
        dm.Db.SetDatabaseName(cale);
        dm.Db.Open();
        dm.ActiveazaModul();
        dm.AnulDeLucru = an;
        LoadLocalities(*ListaLocalitati);
    }
};

// The program's prompt for the test: answers Yes unless told otherwise,
// records the messages, and plays the clerk in a window shown modally once
// the window is on the screen.
struct PromptTest : TIntrebariScriptate
{
    PromptTest() { Raspuns = true; }

    void Fereastra(std::function<int(QDialog &)> functionar)
    {
        Modal = [functionar = std::move(functionar)](QDialog &d) {
            if (!QTest::qWaitForWindowExposed(&d))
                qWarning("window not shown");
            return functionar(d);
        };
    }

    TIntrebariInlocuite Inlocuite{*this};
};

// The main window of a small register for 2012, with the household editor.
struct FereastraCuEditor
{
    RegistruMic r;
    ModulTest m{r.Db.DatabaseName(), 2012};
    PromptTest prompt;
    TGlebarMain f;
    FereastraCuEditor() { new TEditorPozitie(&f); }
};

// Types a text into an edit of the identification page in place of its own.
void Tasteaza(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

QList<int> IduriAfisate(TGlebarMain &f)
{
    QList<int> iduri;
    for (const TInfoLinie *linie : f.Proxy().LiniiAfisate())
        iduri << linie->IdR;
    std::sort(iduri.begin(), iduri.end());
    return iduri;
}

// Shows the window and waits for the reload its showing asks for.
void Arata(TGlebarMain &f, int randuri)
{
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QTRY_COMPARE(f.Model().rowCount(), randuri);
    QTRY_VERIFY(!f.Ocupat());
}

// The controls among those given that are hidden or cut by the edges of one
// of the panels they sit in, by their text or class name; the dialog is saved
// as a picture beside the build.
QStringList Ascunse(QDialog &d, const QList<QWidget *> &controale, const QString &captura)
{
    QTest::qWait(20);
    d.grab().save(QDir::temp().filePath(captura));
    QStringList ascunse;
    for (QWidget *w : controale) {
        const QRect loc(w->mapTo(&d, QPoint()), w->size());
        bool intreg = w->isVisible();
        for (QWidget *p = w->parentWidget(); intreg && p && p != &d; p = p->parentWidget())
            intreg = QRect(p->mapTo(&d, QPoint()), p->size()).contains(loc);
        if (!intreg || !d.rect().contains(loc)) {
            auto *buton = qobject_cast<QPushButton *>(w);
            ascunse << (buton ? buton->text() : QString::fromLatin1(w->metaObject()->className()));
        }
    }
    return ascunse;
}

// The whole screen into GLEBAR_CAPTURI=folder (under xcb, with or without a
// window manager, it shows the windows as the clerk sees them).
void CapturaEcran(const QString &nume)
{
    const QString capturi = qEnvironmentVariable("GLEBAR_CAPTURI");
    if (capturi.isEmpty() || !QGuiApplication::primaryScreen())
        return;
    QTest::qWait(500); // the window placed and painted again
    QGuiApplication::primaryScreen()->grabWindow(0).save(QStringLiteral("%1/%2.png").arg(capturi, nume));
}

QList<QWidget *> Butoane(QDialog &d, const QString &text)
{
    QList<QWidget *> gasite;
    for (QPushButton *b : d.findChildren<QPushButton *>())
        if (b->text() == text)
            gasite << b;
    return gasite;
}

QStringList TexteStatistica(TGlebarMain &f)
{
    QStringList linii;
    for (int r = 1; r <= f.G->Linii().Count(); ++r) {
        QStringList celule;
        for (int c = 0; c < 7; ++c)
            celule << f.G->TextCelula(c, r + 0);
        linii << celule.join(QLatin1Char(' '));
    }
    return linii;
}

// The selection wizard: every person type, then "Inainte" to the end. False
// for any other window.
bool TreciPrinFiltru(QDialog &d)
{
    auto *w = qobject_cast<TWFFGENERIC *>(&d);
    if (!w)
        return false;
    if (auto *tip = qobject_cast<TWizFramePagTipPers *>(w->PaginaCurenta()))
        for (auto *caseta : tip->Tip)
            caseta->setChecked(true);
    for (int i = 0; i < 8 && d.result() != QDialog::Accepted; ++i)
        QTest::mouseClick(w->BtnInainte, Qt::LeftButton);
    return true;
}

} // namespace

class TestGlebarMain : public QObject
{
    Q_OBJECT

    QTemporaryDir setari_;
    QStringList erori_;

private slots:
    void initTestCase()
    {
        Registry::SetSettingsFile(QDir(setari_.path()).filePath(QStringLiteral("registry.ini")));
        SetReceptorErori([this](const QString &mesaj) { erori_ << mesaj; });
    }
    void init() { erori_.clear(); }
    void cleanup() { QCOMPARE(erori_.join("|"), QString()); }

    // Two reloads then a filter box: every position once; the statistics, the
    // caption and the blinking year.
    void reincarcareDeDouaOriApoiFiltru()
    {
        RegistruMic r;
        ModulTest m(r.Db.DatabaseName(), 2012);
        TGlebarMain f;
        QCOMPARE(f.windowTitle(), QStringLiteral("Registru agricol {vers. apl.%1} {vers. db. %2}")
                                      .arg(VersiuneProgram())
                                      .arg(VersiuneSchemaCurenta));
        Arata(f, 5);
        QSignalSpy incarcari(&f.Model(), &TModelPozitii::IncarcareInCurs);
        f.PosteazaReimprospatare();
        f.Reimprospatare1->trigger();
        QTRY_COMPARE(incarcari.count(), 4);
        QCOMPARE(IduriAfisate(f), (QList<int>{1, 2, 3, 4, 5}));

        f.RzCheckBox4->click(); // "Strainasi" / "Persoane juridice"
        QCOMPARE(IduriAfisate(f), QList<int>{4});
        f.RzCheckBox1->click();
        QCOMPARE(IduriAfisate(f), (QList<int>{1, 4, 5}));
        f.RzCheckBox2->click();
        f.RzCheckBox3->click();
        QCOMPARE(IduriAfisate(f), (QList<int>{1, 2, 3, 4, 5}));

        // types 2 to 4 in order 2: the other locality first, then the house
        // numbers by their digits ("fn" counts as 0, then 3)
        f.RzCheckBox1->click();
        f.RzComboBox1->setCurrentIndex(1);
        QList<int> ordine;
        for (const TInfoLinie *l : f.Proxy().LiniiAfisate())
            ordine << l->IdR;
        QCOMPARE(ordine, (QList<int>{3, 4, 2}));
        const QModelIndex primul = f.Proxy().index(0, 0);
        QCOMPARE(f.Proxy().data(primul.siblingAtColumn(3)).toString(), QStringLiteral("001"));
        QVERIFY(!f.Proxy().data(primul, Qt::DecorationRole).value<QIcon>().isNull());

        QCOMPARE(
            TexteStatistica(f),
            (QStringList{QStringLiteral("0 TOTAL 5 2 1 1 1"), QStringLiteral("1 Vadu 4 2 1 0 1"),
                         QStringLiteral("2 Ştefăneşti 1 0 0 1 0"), QStringLiteral("3 Albeşti 0 0 0 0 0")}));
        QCOMPARE(f.G->height(), f.G->HeaderHeight() + 4 * 25 + 2 * f.G->frameWidth());
        QCOMPARE(f.Anul->text(), QStringLiteral("2012"));
        QCOMPARE(f.AnulClipeste(), QDate::currentDate().year() != 2012);
    }

    // The list's columns fit beside the statistics, also in a window narrower
    // than the screen: the last column takes the room left, the list never
    // scrolls sideways, and so the icon column stays whole after a cell of
    // the last column is clicked, a reload fails, the list is emptied (a year
    // deleted) and reloads succeed again.
    void coloanaImaginilorIntreaga()
    {
        RegistruMic r;
        ModulTest m(r.Db.DatabaseName(), 2012);
        TGlebarMain f;
        Arata(f, 5);
        f.setWindowState(Qt::WindowNoState);
        f.resize(1100, 700);
        QTRY_COMPARE(f.width(), 1100);
        const auto intreaga = [&f] {
            QCOMPARE(f.VT->columnWidth(0), 32);
            QCOMPARE(f.VT->columnViewportPosition(0), 0);
            QCOMPARE(f.VT->horizontalScrollBar()->maximum(), 0);
            QVERIFY(f.VT->header()->length() <= f.VT->viewport()->width());
        };
        intreaga();
        const QRect adresa = f.VT->visualRect(f.Proxy().index(2, 5));
        QTest::mouseClick(f.VT->viewport(), Qt::LeftButton, {}, adresa.center());
        intreaga();

        m.dm.Tr.StartTransaction(); // the reload cannot start its own: it fails
        f.Reimprospatare1->trigger();
        QTRY_COMPARE(erori_.size(), 1);
        m.dm.Tr.Rollback();
        erori_.clear();
        f.Model().Goleste();
        f.PosteazaReimprospatare();
        QTRY_COMPARE(f.Model().rowCount(), 5);
        QTRY_VERIFY(!f.Ocupat());
        intreaga();
    }

    // An empty year: no rows, no TOTAL line, localities numbered from 0;
    // the grid keeps two more pixels below fewer than three lines.
    void anGol()
    {
        RegistruMic r;
        r.Executa(QStringLiteral("delete from CFG_LOCALITATI where ID_LOCALITATE = 3"));
        ModulTest m(r.Db.DatabaseName(), 2013);
        TGlebarMain f;
        Arata(f, 0);
        QCOMPARE(TexteStatistica(f),
                 (QStringList{QStringLiteral("0 Vadu 0 0 0 0 0"), QStringLiteral("1 Ştefăneşti 0 0 0 0 0")}));
        QCOMPARE(f.G->height(), f.G->HeaderHeight() + 2 * 25 + 2 + 2 * f.G->frameWidth());
    }

    void meniulAnilor()
    {
        RegistruMic r;
        ModulTest m(r.Db.DatabaseName(), 2012);
        TGlebarMain f;
        Arata(f, 5);
        const QList<QAction *> ani = f.Anul1->actions();
        QCOMPARE(ani.size(), 2);
        QCOMPARE(ani[0]->text(), QStringLiteral("2012"));
        QVERIFY(ani[0]->isChecked() && !ani[1]->isChecked());

        ani[1]->trigger();
        QCOMPARE(m.dm.AnulDeLucru, 2011);
        QVERIFY(ani[1]->isChecked() && !ani[0]->isChecked());
        QTRY_COMPARE(IduriAfisate(f), (QList<int>{1, 7}));
        QTRY_VERIFY(!f.Ocupat());
        QCOMPARE(f.Anul->text(), QStringLiteral("2011"));
        QCOMPARE(r.Numar(QStringLiteral("select AN from CONFIGURARE")), 2011);
        QCOMPARE(TexteStatistica(f).first(), QStringLiteral("0 TOTAL 2 2 0 0 0"));

        // an empty database: only the year of CONFIGURARE, not checked
        RegistruMic gol(false);
        ModulTest mg(gol.Db.DatabaseName(), 2012);
        TGlebarMain g;
        QCOMPARE(g.Anul1->actions().size(), 1);
        QCOMPARE(g.Anul1->actions()[0]->text(), QStringLiteral("2012"));
        QVERIFY(!g.Anul1->actions()[0]->isChecked());
    }

    // "Sterge fisa": no selection asks nothing; No deletes nothing; Yes (here
    // by the Delete key) removes the position of the year with its chapter
    // rows and issued documents, and the statistics follow.
    void stergeFisa()
    {
        RegistruMic r;
        r.Executa(QStringLiteral(
            "insert into TEREN_IN_PROP_FP (AN, ID_R, ID_CAT_TEREN, SUPR) values (2012, 1, 1, 100)"));
        r.Executa(QStringLiteral(
            "insert into TEREN_IN_PROP_FP (AN, ID_R, ID_CAT_TEREN, SUPR) values (2011, 1, 1, 100)"));
        r.Executa(
            QStringLiteral("insert into DOCUMENTE_EMISE (AN, ID_R, ID_DOCUMENT, TIP_DOCUMENT, FISIER_RAPORT, "
                           "NR, DATA) values (2012, 1, 1, 'Adeverinte\\Teren', 'teren', 3, '2012-03-05')"));
        ModulTest m(r.Db.DatabaseName(), 2012);
        PromptTest prompt;
        TGlebarMain f;
        Arata(f, 5);

        f.RzBitBtnSterge->trigger();
        QCOMPARE(prompt.IntrebariPuse, QStringList());

        f.SelecteazaNod(f.Proxy().NodPentruIdR(1));
        QCOMPARE(f.LinieSelectata()->IdR, 1);
        prompt.Raspuns = false;
        f.RzBitBtnSterge->trigger();
        // the question names the document that goes with the household
        QCOMPARE(prompt.IntrebariPuse,
                 QStringList{QStringLiteral(
                     "Sigur doriti sa stergeti pozitia vol. 7, poz. nr. 5, POPESCU IONEL, Vadu, "
                     "str. Morii, nr. 12A?\r\nSe "
                     "sterge si documentul emis pentru aceasta pozitie in acest an (numarul "
                     "lui nu va mai fi dat altui document).")});
        QCOMPARE(f.Model().rowCount(), 5);
        QCOMPARE(r.Numar(QStringLiteral("select count(*) from DATE_DE_IDENTIFICARE where AN = 2012")), 5);

        prompt.Raspuns = true;
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QTest::keyClick(f.VT, Qt::Key_Delete);
        QCOMPARE(prompt.IntrebariPuse.size(), 2);
        QCOMPARE(IduriAfisate(f), (QList<int>{2, 3, 4, 5}));
        QCOMPARE(r.Numar(QStringLiteral("select count(*) from DATE_DE_IDENTIFICARE where ID_R = 1")), 1);
        QCOMPARE(
            r.Numar(QStringLiteral("select count(*) from TEREN_IN_PROP_FP where ID_R = 1 and AN = 2012")), 0);
        QCOMPARE(
            r.Numar(QStringLiteral("select count(*) from TEREN_IN_PROP_FP where ID_R = 1 and AN = 2011")), 1);
        QCOMPARE(r.Numar(QStringLiteral("select count(*) from DOCUMENTE_EMISE where ID_R = 1")), 0);
        QCOMPARE(TexteStatistica(f).first(), QStringLiteral("0 TOTAL 4 1 1 1 1"));
        QVERIFY(!m.dm.Tr.InTransaction());
    }

    // While a reload lets messages run, the commands on the shared
    // transaction are disabled (the editor does not open, whichever way it
    // is asked for), a reload request waits for the one running, and closing
    // the window waits too. The commands of parts not yet in the program are
    // disabled for good.
    void comenziInTimpulReincarcarii()
    {
        RegistruMic r;
        ModulTest m(r.Db.DatabaseName(), 2012);
        PromptTest prompt;
        prompt.Fereastra([](QDialog &) { return int(QDialog::Rejected); });
        TGlebarMain f;
        new TEditorPozitie(&f);
        Arata(f, 5);
        f.SelecteazaNod(f.Proxy().NodPentruIdR(2));
        const QList<QAction *> tranzactie = {f.RzBitBtnAdauga,
                                             f.RzBitBtnModifica,
                                             f.Editeazafisa1,
                                             f.RzBitBtnSterge,
                                             f.Cautare1,
                                             f.multianuala1,
                                             f.Reimprospatare1,
                                             f.Anul1->menuAction(),
                                             f.Adeverinte1->menuAction()};
        QList<bool> activeInTimp;
        bool inchisaInTimp = true;
        QTimer::singleShot(0, &f, [&] {
            for (QAction *a : tranzactie)
                activeInTimp << a->isEnabled();
            QTest::keyClick(f.VT, Qt::Key_Return);
            f.RzBitBtnAdaugaClick();
            f.RzBitBtnModificaClick();
            f.Editeazafisa1Click();
            f.PosteazaReimprospatare();
            f.IncarcaPozitii();
            inchisaInTimp = f.close();
        });
        QSignalSpy incarcari(&f.Model(), &TModelPozitii::IncarcareInCurs);
        f.IncarcaPozitii();
        QCOMPARE(activeInTimp, QList<bool>(tranzactie.size(), false));
        QCOMPARE(prompt.FerestreModale, QStringList());
        QVERIFY(!inchisaInTimp);
        QVERIFY(!f.isVisible()); // closed once the reload ended
        for (QAction *a : tranzactie)
            QVERIFY(a->isEnabled());
        // the requests made while it ran (also the posted one, which the
        // reload's own message loop delivered) give one reload after it
        QTRY_COMPARE(incarcari.count(), 4);
        QTest::qWait(50);
        QCOMPARE(incarcari.count(), 4);
        QCOMPARE(f.Model().rowCount(), 5);

        for (const char *cale :
             {"Rapoarte/Recensamant/Centralizator (C1)", "Centralizator/Selectiv",
              "Administrare/Recalcul sume per capitole(la nivel DB)", "Ajutor/Despre Registru agricol"}) {
            QAction *a = f.Comanda(QString::fromUtf8(cale));
            QVERIFY2(a, cale);
            QVERIFY2(!a->isEnabled(), cale);
        }
        QVERIFY(f.Comanda(QStringLiteral("Rapoarte/Adeverinte"))->isEnabled());
        QVERIFY(f.Comanda(QStringLiteral("Rapoarte/Total registrul agricol/Toate capitolele"))->isEnabled());
        QVERIFY(!f.Comanda(QStringLiteral("Centralizator/Global/Suprafete irigate efectiv"))->isVisible());
        QVERIFY(f.Comanda(QStringLiteral("Administrare/Reimprospatare pozitii"))->isEnabled());
    }

    // The household sheet of the selected position: without a selection a
    // message; with one its sheet with the chosen chapters, the commands that
    // use the shared transaction held back while it is prepared.
    void fisaGospodariei()
    {
        RegistruMic r;
        ModulTest mod(r.Db.DatabaseName(), 2012);
        PromptTest prompt;
        TGlebarMain f;
        Arata(f, 5);
        QStringList texte;
        bool editareActiva = true;
        reporting::SetPreviewHandler([&](const reporting::PreparedPages &pagini, const QString &) {
            editareActiva = f.RzBitBtnModifica->isEnabled() ||
                            f.Comanda(QStringLiteral("Fisa gospodariei/Toate capitolele"))->isEnabled();
            for (const reporting::PreparedPage &p : pagini.pages)
                for (const reporting::PageItem &item : p.items)
                    if (const auto *t = std::get_if<reporting::TextItem>(&item))
                        texte << t->text;
        });
        f.Comanda(QStringLiteral("Rapoarte/Fisa registru agricol/01 - Componenta gospodariei"))->trigger();
        QCOMPARE(prompt.Mesaje, QStringList{MesajFisaFaraPozitie});
        QVERIFY(texte.isEmpty());

        f.SelecteazaNod(f.Proxy().NodPentruIdR(2));
        f.Comanda(QStringLiteral("Fisa gospodariei/01 - Componenta gospodariei"))->trigger();
        reporting::SetPreviewHandler({});
        QVERIFY(!editareActiva);
        QVERIFY(f.RzBitBtnModifica->isEnabled());
        QVERIFY(texte.contains(QStringLiteral("POP VASILE")));
        QVERIFY(texte.contains(QStringLiteral("IONESCU ANA")));
        QVERIFY(!texte.contains(QStringLiteral("POPESCU IONEL")));
        QVERIFY(f.Comanda(QStringLiteral("Rapoarte/Fise registru agricol (selectie)/Toate capitolele"))
                    ->isEnabled());
    }

    // "Adauga fisa": "Renunt" adds nothing; the clerk fills in the
    // identification and presses OK: the position is in the list and in the
    // statistics. A year the editor cannot prepare: its error is shown, the
    // window is not, and the statistics are those of that year.
    void adaugaFisa()
    {
        RegistruMic r;
        r.Executa(QStringLiteral("alter sequence G_ID_R restart with 1000")); // past the ids of the fixture
        ModulTest m(r.Db.DatabaseName(), 2012);
        PromptTest prompt;
        TGlebarMain f;
        auto *editor = new TEditorPozitie(&f);
        Arata(f, 5);
        const QString generator = QStringLiteral("select GEN_ID(G_ID_R, 0) from RDB$DATABASE");
        const int idInainte = r.Numar(generator);

        prompt.Fereastra([](QDialog &d) {
            auto &ed = static_cast<TEditorPozitie &>(d);
            Tasteaza(ed.DateIdentificare()->Edit(ciAdrStr), QStringLiteral("Renuntata"));
            QTest::mouseClick(ed.RzBitBtn2, Qt::LeftButton);
            return ed.result();
        });
        f.RzBitBtnAdauga->trigger();
        QCOMPARE(prompt.FerestreModale, QStringList{QStringLiteral("Pozitie in registrul agricol")});
        QCOMPARE(f.Model().rowCount(), 5);
        QCOMPARE(r.Numar(QStringLiteral("select count(*) from DATE_DE_IDENTIFICARE")), 7);
        QCOMPARE(r.Numar(generator), idInainte);

        prompt.Fereastra([](QDialog &d) {
            auto &ed = static_cast<TEditorPozitie &>(d);
            TPgeDateDeIdentificare &id = *ed.DateIdentificare();
            Tasteaza(id.RzNumericEdit1, QStringLiteral("9"));
            Tasteaza(id.RzNumericEdit2, QStringLiteral("33"));
            Tasteaza(id.Edit(ciAdrStr), QStringLiteral("Noua"));
            Tasteaza(id.Edit(ciAdrNr), QStringLiteral("2B"));
            QTest::mouseClick(ed.RzBitBtn1, Qt::LeftButton);
            return ed.result();
        });
        f.RzBitBtnAdauga->trigger();
        QCOMPARE(erori_, QStringList());
        const int idNou = editor->IdR;
        QCOMPARE(idNou, idInainte + 1);
        QCOMPARE(IduriAfisate(f), (QList<int>{1, 2, 3, 4, 5, idNou}));
        const TInfoLinie *linie = f.Model().Linii().CautaIdR(idNou);
        QCOMPARE(AdresaPozitie(*linie), QStringLiteral("Vadu str. Noua nr. 2B"));
        // the new household is the one selected, in view
        QCOMPARE(f.LinieSelectata(), linie);
        QVERIFY(f.VT->viewport()->rect().contains(f.VT->visualRect(f.VT->currentIndex()).center()));
        QCOMPARE(TextColoanaPozitie(*linie, 1), QStringLiteral("PF(L)"));
        QCOMPARE(TextColoanaPozitie(*linie, 2), QStringLiteral("009"));
        QCOMPARE(TextColoanaPozitie(*linie, 3), QStringLiteral("033"));
        QCOMPARE(TexteStatistica(f).mid(0, 2),
                 (QStringList{QStringLiteral("0 TOTAL 6 3 1 1 1"), QStringLiteral("1 Vadu 5 3 1 0 1")}));
        QVERIFY(!m.dm.Tr.InTransaction());

        prompt.FerestreModale.clear();
        m.dm.AnulDeLucru = 2020;
        f.RzBitBtnAdauga->trigger();
        QCOMPARE(prompt.FerestreModale, QStringList());
        QCOMPARE(erori_.size(), 1);
        QCOMPARE(erori_.first(),
                 QStringLiteral("Programul nu are formularele capitolelor registrului agricol "
                                "pentru anul 2020, asa ca nu se pot adauga fise in acest an. Programul are "
                                "formularele anilor 2004-2014."));
        erori_.clear();
        QCOMPARE(TexteStatistica(f).first(), QStringLiteral("0 Vadu 0 0 0 0 0"));
        QVERIFY(!m.dm.Tr.InTransaction());
    }

    void editeazaFisa_data()
    {
        QTest::addColumn<QString>("cale");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("statistica"); // refreshed after the command
        QTest::newRow("button") << "buton" << true << true;
        QTest::newRow("button, Renunt") << "buton" << false << true;
        QTest::newRow("popup") << "meniu" << true << false;
        QTest::newRow("double click") << "dublu clic" << true << true;
        QTest::newRow("Enter") << "Enter" << true << true;
    }
    // "Editeaza fisa", from the button, the list's popup, a double click or
    // Enter on the row: the editor opens on the selected position; after OK
    // its row is read again (the popup leaves the statistics as they were);
    // after "Renunt" nothing changes.
    void editeazaFisa()
    {
        QFETCH(QString, cale);
        QFETCH(bool, ok);
        QFETCH(bool, statistica);
        FereastraCuEditor lume;
        auto &[r, m, prompt, f] = lume;
        Arata(f, 5);
        const QStringList statisticaInainte = TexteStatistica(f);
        const QModelIndex nod = f.Proxy().NodPentruIdR(2);
        f.SelecteazaNod(nod);

        int idDeschis = 0;
        prompt.Fereastra([&](QDialog &d) {
            auto &ed = static_cast<TEditorPozitie &>(d);
            TPgeDateDeIdentificare &id = *ed.DateIdentificare();
            idDeschis = ed.IdR;
            if (id.Model().Rezumat)
                id.ComutaRezumat();
            Tasteaza(id.Edit(ciAdrStr), QStringLiteral("Noua"));
            id.RzComboBox2->setFocus();
            QTest::keyClick(id.RzComboBox2, Qt::Key_Up); // PF(S) -> PF(L)
            QTest::mouseClick(ok ? ed.RzBitBtn1 : ed.RzBitBtn2, Qt::LeftButton);
            return ed.result();
        });
        if (cale == QLatin1String("buton")) {
            f.RzBitBtnModifica->trigger();
        } else if (cale == QLatin1String("meniu")) {
            f.Editeazafisa1->trigger();
        } else if (cale == QLatin1String("dublu clic")) {
            f.VT->scrollTo(nod);
            // the first click of a double click comes as a click
            const QPoint pe = f.VT->visualRect(nod).center();
            QTest::mouseClick(f.VT->viewport(), Qt::LeftButton, {}, pe);
            QTest::mouseDClick(f.VT->viewport(), Qt::LeftButton, {}, pe);
        } else {
            f.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&f));
            QTest::keyClick(f.VT, Qt::Key_Return);
        }
        QCOMPARE(erori_, QStringList());
        QCOMPARE(idDeschis, 2);
        const TInfoLinie *linie = f.Model().Linii().CautaIdR(2);
        QCOMPARE(AdresaPozitie(*linie),
                 ok ? QStringLiteral("Vadu str. Noua nr. 3") : QStringLiteral("Vadu str. Morii nr. 3"));
        QCOMPARE(linie->Tip, ok ? 1 : 2);
        QCOMPARE(r.Numar(QStringLiteral("select TIP from DATE_DE_IDENTIFICARE where AN = 2012 and ID_R = 2")),
                 ok ? 1 : 2);
        QCOMPARE(f.Model().rowCount(), 5);
        QCOMPARE(TexteStatistica(f).first(),
                 ok && statistica ? QStringLiteral("0 TOTAL 5 3 0 1 1") : statisticaInainte.first());
        QVERIFY(!m.dm.Tr.InTransaction());
    }

    // F5 also reads the localities and the nomenclatures again: a locality
    // and a kinship another workstation added after the household editor read
    // its lists are offered by it at the next opening; so is a locality added
    // while the configuration window was open.
    void reimprospatareCitesteNomenclatoarele()
    {
        FereastraCuEditor lume;
        auto &[r, m, prompt, f] = lume;
        Arata(f, 5);
        QStringList localitati;
        QStringList rudenii;
        prompt.Fereastra([&](QDialog &d) {
            auto &ed = static_cast<TEditorPozitie &>(d);
            localitati.clear();
            rudenii.clear();
            const QComboBox *combo = ed.DateIdentificare()->RzComboBox1;
            for (int i = 0; i < combo->count(); ++i)
                localitati << combo->itemText(i);
            for (const TLegRudenie &l :
                 dynamic_cast<TPgeComponentaGospodariei &>(*ed.Slot(1).Pagina).Model().Rudenii())
                rudenii << l.Denumire;
            return int(QDialog::Rejected);
        });
        auto deschide = [&] {
            f.SelecteazaNod(f.Proxy().NodPentruIdR(2));
            f.RzBitBtnModifica->trigger();
        };
        deschide();
        QVERIFY(!localitati.isEmpty() && !localitati.contains(QStringLiteral("Satu Nou")));
        QVERIFY(!rudenii.isEmpty() && !rudenii.contains(QStringLiteral("Vecin")));

        r.Executa(
            QStringLiteral("insert into CFG_LOCALITATI (ID_LOCALITATE, DENUMIRE, RANG, JUDET) values (50, "
                           "'Satu Nou', 1, 'CJ')"));
        r.Executa(
            QStringLiteral("insert into CFG_LEG_RUDENIE (COD_LEG_RUDENIE, DENUMIRE) values ('12', 'Vecin')"));
        deschide(); // without F5 the editor keeps what it read
        QVERIFY(!localitati.contains(QStringLiteral("Satu Nou")));

        QSignalSpy incarcari(&f.Model(), &TModelPozitii::IncarcareInCurs);
        f.Reimprospatare1->trigger();
        QTRY_COMPARE(incarcari.count(), 2);
        QTRY_VERIFY(!f.Ocupat());
        deschide();
        QVERIFY(localitati.contains(QStringLiteral("Satu Nou")));
        QVERIFY(rudenii.contains(QStringLiteral("Vecin")));

        auto editor = prompt.Modal;
        prompt.Fereastra([&](QDialog &) {
            r.Executa(
                QStringLiteral("insert into CFG_LOCALITATI (ID_LOCALITATE, DENUMIRE, RANG, JUDET) values "
                               "(51, 'Satu Doi', 1, 'CJ')"));
            return int(QDialog::Rejected);
        });
        f.Configurare1->trigger();
        prompt.Modal = editor;
        QTRY_COMPARE(incarcari.count(), 4);
        QTRY_VERIFY(!f.Ocupat());
        deschide();
        QVERIFY(localitati.contains(QStringLiteral("Satu Doi")));
        QCOMPARE(erori_, QStringList());
    }

    // A position deleted from another workstation: opened from the list that
    // still shows it, it gives a Romanian message instead of the editor, and
    // the list is read again; deleted while open, the save says so and the
    // list is read again once the editor is closed.
    void fisaStearsaDePeAltPost()
    {
        FereastraCuEditor lume;
        auto &[r, m, prompt, f] = lume;
        Arata(f, 5);
        r.Executa(QStringLiteral("delete from DATE_DE_IDENTIFICARE where ID_R = 2"));
        f.SelecteazaNod(f.Proxy().NodPentruIdR(2));
        f.RzBitBtnModifica->trigger();
        QCOMPARE(prompt.Mesaje, QStringList{MesajPozitieNegasita});
        QCOMPARE(prompt.FerestreModale, QStringList());
        QTRY_COMPARE(f.Model().rowCount(), 4);
        QTRY_VERIFY(!f.Ocupat());

        prompt.Fereastra([&](QDialog &d) {
            auto &ed = static_cast<TEditorPozitie &>(d);
            ed.DateIdentificare()->Model().Campuri[ciAdrNr] = QStringLiteral("5");
            r.Executa(QStringLiteral("delete from DATE_DE_IDENTIFICARE where ID_R = 3"));
            QTest::mouseClick(ed.RzBitBtn1, Qt::LeftButton);
            QTest::mouseClick(ed.RzBitBtn2, Qt::LeftButton);
            return ed.result();
        });
        f.SelecteazaNod(f.Proxy().NodPentruIdR(3));
        f.RzBitBtnModifica->trigger();
        QCOMPARE(erori_, QStringList{MesajIdentificareDisparuta});
        erori_.clear();
        QTRY_COMPARE(f.Model().rowCount(), 3);
        QTRY_VERIFY(!f.Ocupat());
        QVERIFY(!m.dm.Tr.InTransaction());
    }

    // The simple search from the keyboard: Ctrl+F opens it, Enter searches,
    // Enter takes the first result; the row is selected in the main list.
    void cautareSimplaDinTastatura()
    {
        RegistruMic r;
        ModulTest m(r.Db.DatabaseName(), 2012);
        PromptTest prompt;
        TGlebarMain f;
        Arata(f, 5);
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QStringList localitati;
        int rezultate = -1;
        bool doarCriterii = false;
        QString primul;
        QStringList ascunseCriterii, ascunseRezultate;
        prompt.Fereastra([&](QDialog &d) {
            auto &c = static_cast<TCautareSimpla &>(d);
            for (int i = 0; i < c.ComboBox1->count(); ++i)
                localitati << c.ComboBox1->itemText(i);
            doarCriterii = c.PaginaCriterii->PanelVisible() && !c.PaginaRezultate->PanelVisible();
            ascunseCriterii = Ascunse(c,
                                      {c.ComboBox1, c.Edit1, c.Edit2, c.Edit3, c.ZubNumEdit1, c.ZubNumEdit2,
                                       c.BtnCauta, c.BtnRenuntCriterii},
                                      QStringLiteral("cautaresimpla.png"));
            c.Edit3->setFocus();
            QTest::keyClicks(c.Edit3, QStringLiteral("ion pop"));
            QTest::keyClick(c.Edit3, Qt::Key_Return);
            rezultate = c.VT->topLevelItemCount();
            ascunseRezultate =
                Ascunse(c, QList<QWidget *>{c.Edit3, c.VT, c.BtnOk} + Butoane(c, QStringLiteral("Renunt")),
                        QStringLiteral("cautaresimpla-rezultate.png"));
            if (rezultate > 0) {
                primul = c.VT->topLevelItem(0)->text(0);
                QTest::keyClick(c.VT, Qt::Key_Return);
            }
            return c.isVisible() ? int(QDialog::Rejected) : c.result();
        });
        QTest::keyClick(f.VT, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(localitati, (QStringList{QString(), QStringLiteral("Ştefăneşti"), QStringLiteral("Vadu")}));
        // POPESCU IONEL holds both words; IONESCU ANA and POP VASILE only between them
        QVERIFY(doarCriterii);
        QCOMPARE(ascunseCriterii, QStringList());
        // the criteria's "Renunt" gives way to the one beside "Ok"
        QCOMPARE(ascunseRezultate, QStringList{QStringLiteral("Renunt")});
        QCOMPARE(rezultate, 1);
        QCOMPARE(primul, QStringLiteral("PF(L) \\ 7 \\ 5"));
        QVERIFY(f.LinieSelectata());
        QCOMPARE(f.LinieSelectata()->IdR, 1);

        // an apostrophe and diacritics typed, the position number among the shown rows
        prompt.Fereastra([&](QDialog &d) {
            auto &c = static_cast<TCautareSimpla &>(d);
            c.Edit3->setText(QStringLiteral("ştefănescu o'brien"));
            QTest::mouseClick(c.BtnCauta, Qt::LeftButton);
            rezultate = c.VT->topLevelItemCount();
            c.VT->setCurrentItem(c.VT->topLevelItem(0));
            QTest::mouseClick(c.BtnOk, Qt::LeftButton);
            return c.result();
        });
        f.Cautare1->trigger();
        QCOMPARE(rezultate, 1);
        QCOMPARE(f.LinieSelectata()->IdR, 4);
    }

    // The multi-year search: nothing typed, the page of hits, and a link that
    // switches the year (through a household id past 32-bit link values).
    void cautareMultianuala()
    {
        RegistruMic r;
        r.Pozitie(2011, 300000, RegistruMic::Stefanesti, 1, 3, 9, QStringLiteral("Lunca"),
                  QStringLiteral("8"));
        r.Membru(2011, 300000, QStringLiteral("POPESCU MARE"), QStringLiteral("1"), QVariant());
        ModulTest m(r.Db.DatabaseName(), 2012);
        PromptTest prompt;
        TGlebarMain f;
        Arata(f, 5);

        QString pagina;
        QStringList ascunseCriterii, ascunseRezultate;
        QRect cadru, zona;
        prompt.Fereastra([&](QDialog &d) {
            auto &c = static_cast<TCautareMultianuala &>(d);
            ascunseCriterii = Ascunse(c,
                                      QList<QWidget *>{c.RzEdit1, c.ZubNumEdit1, c.BtnCauta} +
                                          Butoane(c, QStringLiteral("Renunt")),
                                      QStringLiteral("cautaremultianuala.png"));
            QTest::keyClick(c.RzEdit1, Qt::Key_Return);
            c.RzEdit1->setFocus();
            QTest::keyClicks(c.RzEdit1, QStringLiteral("popescu mare"));
            QTest::keyClick(c.RzEdit1, Qt::Key_Return);
            pagina = c.ZubParagraf1->Text();
            // grown by the hits, the window stays whole on the screen (with a
            // window manager's frame too: run under xcb to see it)
            const bool intreaga = QTest::qWaitFor(
                [&] { return c.screen()->availableGeometry().contains(c.frameGeometry()); }, 1000);
            Q_UNUSED(intreaga); // the frame and the screen are compared below
            cadru = c.frameGeometry();
            zona = c.screen()->availableGeometry();
            CapturaEcran(QStringLiteral("cautaremultianuala-ecran"));
            ascunseRezultate = Ascunse(c, {c.RzEdit1, c.BtnCauta, c.ScrollBox1, c.ZubParagraf1},
                                       QStringLiteral("cautaremultianuala-rezultate.png"));
            if (!c.PaginaRezultate->PanelVisible())
                return int(QDialog::Rejected);
            // click the position's link
            QTest::qWait(50);
            const TZubCuvantEcran *cuvant = nullptr;
            for (const auto &s : c.ZubParagraf1->Ecran()->Sectiuni)
                for (const auto &w : s->Cuvinte)
                    if (!cuvant && w->LinkValue == IdLegaturaPozitie(300000, 2011))
                        cuvant = w.get();
            if (!cuvant)
                return int(QDialog::Rejected);
            const QPoint pe((cuvant->Stanga + cuvant->Dreapta) / 2, (cuvant->Sus + cuvant->Jos) / 2);
            c.ScrollBox1->ensureVisible(pe.x(), pe.y());
            QTest::mouseMove(c.ZubParagraf1, pe);
            QTest::mouseClick(c.ZubParagraf1, Qt::LeftButton, {}, pe);
            return c.isVisible() ? int(QDialog::Rejected) : c.result();
        });
        f.multianuala1->trigger();
        QCOMPARE(ascunseCriterii, QStringList());
        QCOMPARE(ascunseRezultate, QStringList());
        QVERIFY2(zona.contains(cadru), qPrintable(QStringLiteral("%1,%2 %3x%4 on %5x%6")
                                                      .arg(cadru.x())
                                                      .arg(cadru.y())
                                                      .arg(cadru.width())
                                                      .arg(cadru.height())
                                                      .arg(zona.width())
                                                      .arg(zona.height())));
        QCOMPARE(prompt.Mesaje, QStringList{QStringLiteral("Nu am ce cauta")});
        QCOMPARE(pagina,
                 QStringLiteral("<h1>2011</h1>\n<ind><h3><link><3000002011>Pozitia numarul 9, la adresa: "
                                "ŞTEFĂNEŞTI, strada LUNCA, nr. 8</link></h3></ind>\n"
                                "<ind><ind><p><b>POPESCU MARE ()</b></p></ind></ind>"));
        QCOMPARE(m.dm.AnulDeLucru, 2011);
        QCOMPARE(f.Anul->text(), QStringLiteral("2011"));
        QStringList bifate; // the year menu follows the year the link opened
        for (QAction *a : f.Anul1->actions())
            if (a->isChecked())
                bifate << a->text();
        QCOMPARE(bifate, QStringList{QStringLiteral("2011")});
        QCOMPARE(IduriAfisate(f), (QList<int>{1, 7, 300000}));
        QVERIFY(f.LinieSelectata());
        QCOMPARE(f.LinieSelectata()->IdR, 300000);

        // nothing found
        prompt.Mesaje.clear();
        prompt.Fereastra([&](QDialog &d) {
            auto &c = static_cast<TCautareMultianuala &>(d);
            c.RzEdit1->setText(QStringLiteral("nimeni"));
            c.RzBitBtn3Click();
            return int(QDialog::Rejected);
        });
        f.multianuala1->trigger();
        QCOMPARE(prompt.Mesaje, QStringList{MesajNimicGasit});
    }

    // Five-digit counts and a long locality name are shown whole: every
    // column is as wide as its texts, and the grid fits the window.
    void statisticaIntreaga()
    {
        RegistruMic r;
        ModulTest m(r.Db.DatabaseName(), 2012);
        TGlebarMain f;
        Arata(f, 5);
        f.showNormal();
        f.resize(1366, 768);
        f.AfiseazaStatistica({{0, QStringLiteral("TOTAL"), 16820, 2390, 482, 308},
                              {1, QStringLiteral("Localitatea de resedinta"), 16820, 2390, 482, 308},
                              {2, QStringLiteral("Vadu"), 1, 0, 0, 0}});
        QTest::qWait(50);
        for (int c = 0; c < f.G->Coloane().Count(); ++c) {
            QFont font = f.G->Coloane()[c]->GetStil(1).FontNormal().ToQFont();
            font.setBold(c <= 2); // "Nr. crt", "Localitate" and "Total" are bold
            for (int rand = 1; rand <= f.G->Linii().Count(); ++rand)
                QVERIFY2(QFontMetrics(font).horizontalAdvance(f.G->TextCelula(c, rand)) + 4 <=
                             f.G->Geometrie().ColWidth(c),
                         qPrintable(f.G->TextCelula(c, rand)));
        }
        int latime = 0;
        for (int c = 0; c < f.G->Coloane().Count(); ++c)
            latime += f.G->Geometrie().ColWidth(c);
        QVERIFY(f.G->viewport()->width() >= latime);
        QVERIFY(f.rect().contains(QRect(f.G->mapTo(&f, QPoint()), f.G->size())));
        f.grab().save(QDir::temp().filePath(QStringLiteral("glebarmain-statistica.png")));
    }

    // A working screen of a few hundred generated households, saved beside the build.
    void captura()
    {
        QTemporaryDir dir;
        const QString cale = dir.filePath(QStringLiteral("captura.fdb"));
        CreateRegisterDatabase(cale, 2014);
        {
            Database db;
            db.SetDatabaseName(cale);
            db.Open();
            OptiuniGenerare optiuni;
            optiuni.Gospodarii = 300;
            optiuni.AnDeLa = 2013;
            optiuni.AnPanaLa = 2014;
            optiuni.DirectorProgram = glebar::test::binDir();
            GenereazaGospodarii(db, optiuni);
        }
        ModulTest m(cale, 2014);
        TGlebarMain f;
        Arata(f, 300);
        f.showNormal();
        f.resize(1366, 768);
        f.RzComboBox1->setCurrentIndex(4);
        f.SelecteazaNod(f.Proxy().index(6, 0));
        QTest::qWait(100);
        const QString fisier = QDir(glebar::test::binDir()).filePath(QStringLiteral("../glebarmain.png"));
        QVERIFY(f.grab().save(fisier));
        QCOMPARE(f.Anul1->actions().size(), 2);
    }

    // "Configurare": the main window is hidden while the configuration window
    // is shown modally, and shown again afterwards.
    void comandaConfigurare()
    {
        RegistruMic r;
        ModulTest mod(r.Db.DatabaseName(), 2012);
        PromptTest prompt;
        TGlebarMain m;
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        bool ascunsa = false;
        QString titlu;
        prompt.Fereastra([&](QDialog &d) {
            ascunsa = !m.isVisible();
            titlu = d.windowTitle();
            return int(QDialog::Rejected);
        });
        QTRY_VERIFY(m.Configurare1->isEnabled());
        m.Configurare1->trigger();
        QVERIFY(ascunsa);
        QCOMPARE(titlu, QStringLiteral("Configurare"));
        QVERIFY(m.isVisible());
        QCOMPARE(prompt.Mesaje, QStringList());
    }

    // Ajutor / "Istoric versiune" and the chapter viewer open their windows
    // modally over the texts beside the program.
    void comenziAjutor_data()
    {
        QTest::addColumn<QString>("cale");
        QTest::addColumn<QString>("titlu");
        QTest::newRow("istoric") << "Ajutor/Istoric versiune"
                                 << "Informatii versiune";
        QTest::newRow("capitole") << "Testing/Chap Viewer"
                                  << "Editor config. generala capitole";
    }

    void comenziAjutor()
    {
        QFETCH(QString, cale);
        QFETCH(QString, titlu);
        RegistruMic r;
        ModulTest mod(r.Db.DatabaseName(), 2012);
        PromptTest prompt;
        TGlebarMain m;
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        QStringList vazute;
        prompt.Fereastra([&](QDialog &d) {
            vazute << d.windowTitle();
            return int(QDialog::Accepted);
        });
        QAction *a = m.Comanda(cale);
        QVERIFY(a && a->isEnabled());
        a->trigger();
        QCOMPARE(vazute, QStringList{titlu});
        QCOMPARE(prompt.Mesaje, QStringList());
    }

    // The "Centralizator" menu: each chapter's centralisation reaches the
    // preview under its layout's name (the land with its parcels under the
    // last of its two), the shared transaction ended.
    void comenziCentralizator_data()
    {
        QTest::addColumn<QString>("cale");
        QTest::addColumn<QString>("layout"); // empty: nothing printed
        const QString g = QStringLiteral("Centralizator/Global/");
        QTest::newRow("II") << g + "Terenuri in proprietate/Terenuri in proprietate pe raza localitatii"
                            << "CentGen0709Cap02a";
        QTest::newRow("parcele") << g + "Terenuri in proprietate/Identificarea pe parcele a terenurilor în "
                                        "proprietatea gospodariei"
                                 << "CentGen0709Cap02b";
        QTest::newRow("terenuri si parcele") << g + "Terenuri in proprietate/Terenuri + Parcele"
                                             << "CentGen0709Cap02b";
        QTest::newRow("III") << g + "Modul de utilizare a suprafetelor agricole situate pe raza localitatii"
                             << "CentGen0709Cap03";
        QTest::newRow("IV") << g + "Suprafata .../arabila "
                            << "CentGen0709Cap04";
        QTest::newRow("V") << g + "Pomi fructiferi/Numarul pomilor razleti"
                           << "CentGen0709Cap05";
        QTest::newRow("VII") << g + "Animale domestice - Situatia la începutul anului"
                             << "CentGen0709Cap07";
        QTest::newRow("VIII") << g + "Evolutia efectivelor de animale în cursul anului în gospodariile cu "
                                     "domiciliul în localitate"
                              << "CentGen0709Cap08";
        QTest::newRow("IX") << g + "Utilaje, instalatii agricole si mijloace de transport existente la "
                                   "începutul anului"
                            << "CentGen0709Cap09";
        QTest::newRow("X") << g + "Constructii"
                           << "CentGen0709Cap10";
    }
    void comenziCentralizator()
    {
        QFETCH(QString, cale);
        QFETCH(QString, layout);
        RegistruMic r;
        ModulTest mod(r.Db.DatabaseName(), 2012);
        PromptTest prompt;
        TGlebarMain m;
        static QStringList aratate;
        aratate.clear();
        reporting::SetPreviewHandler([](const reporting::PreparedPages &pagini, const QString &titlu) {
            aratate << titlu;
            QVERIFY(!pagini.pages.empty());
        });
        QAction *a = m.Comanda(cale);
        QVERIFY(a && a->isEnabled());
        a->trigger();
        reporting::SetPreviewHandler({});
        QCOMPARE(aratate, layout.isEmpty() ? QStringList() : QStringList{layout});
        QCOMPARE(prompt.Mesaje, QStringList());
        QVERIFY(!gTr->InTransaction());
    }

    // The lists over the register from their commands: each reaches the
    // preview with its layout; the census, the CNP list and the dwelling
    // houses by position after the filter (OK with its first locality, today
    // and natural persons), the index after the selection wizard (every
    // person type, then "Inainte" to the end).
    void comenziListe_data()
    {
        QTest::addColumn<QString>("cale");
        QTest::addColumn<QString>("layout");    // empty: nothing to list
        QTest::addColumn<QString>("fereastra"); // the window asked first, if any
        QTest::addColumn<QString>("mesaj");     // what the clerk is told instead of a preview
        const QString filtru = QStringLiteral("Filtru recensamant");
        QTest::newRow("index") << "Rapoarte/Repertoriu (OPIS)"
                               << "IndexAlfabetic"
                               << "Filtru" << QString();
        QTest::newRow("fise selectie") << "Rapoarte/Fise registru agricol (selectie)/Toate capitolele"
                                       << "FisaGosp1014"
                                       << "Filtru" << QString();
        QTest::newRow("recensamant") << "Rapoarte/Recensamant/Individual (L1, L2, L3, L4)"
                                     << "Recensamant_L1" << filtru << QString();
        // a register without such parcels: each list says so instead of a preview
        QTest::newRow("parcele formula")
            << "Unelte/Liste erori/Parcele cu supr. pe cat. de folosinta cu formula" << QString() << QString()
            << "Nu exista parcele inscrise pe categorii de folosinta cu formula.";
        QTest::newRow("parcele multiple")
            << "Unelte/Liste erori/Parcele cu categorii de folosinta multiple" << QString() << QString()
            << "Nu exista parcele inscrise cu mai multe categorii de folosinta.";
        QTest::newRow("cnp") << "Unelte/Liste erori/Componenti gospodarie fara CNP"
                             << "EroriCNP" << filtru << QString();
        QTest::newRow("capitolul II") << "Testing/Section under test"
                                      << "List0709Cap02" << QString() << QString();
        QTest::newRow("case pe pozitii") << "Centralizator/Individual/Constructii"
                                         << "CentPoz1014Cap11" << filtru << QString();
    }
    void comenziListe()
    {
        QFETCH(QString, cale);
        QFETCH(QString, layout);
        QFETCH(QString, fereastra);
        QFETCH(QString, mesaj);
        RegistruMic r;
        ModulTest mod(r.Db.DatabaseName(), 2012);
        PromptTest prompt;
        QStringList ferestre;
        prompt.Fereastra([&](QDialog &d) {
            ferestre << d.windowTitle();
            if (auto *f = qobject_cast<TFiltruSimplu *>(&d))
                f->RzBitBtn1->click();
            TreciPrinFiltru(d);
            return d.result();
        });
        QStringList previzualizari;
        reporting::SetPreviewHandler(
            [&](const reporting::PreparedPages &, const QString &titlu) { previzualizari << titlu; });
        TGlebarMain m;
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        QAction *a = m.Comanda(cale);
        QTRY_VERIFY(a && a->isEnabled());
        a->trigger();
        reporting::SetPreviewHandler({});
        QCOMPARE(prompt.Mesaje, mesaj.isEmpty() ? QStringList() : QStringList{mesaj});
        QCOMPARE(ferestre, fereastra.isEmpty() ? QStringList() : QStringList{fereastra});
        QCOMPARE(previzualizari, layout.isEmpty() ? QStringList() : QStringList{layout});
    }

    // The register totals after the selection wizard, in the program's preview.
    void totalRegistru()
    {
        RegistruMic r;
        ModulTest mod(r.Db.DatabaseName(), 2012);
        PromptTest prompt;
        QStringList ferestre;
        int pagini = 0;
        prompt.Fereastra([&](QDialog &d) {
            ferestre << d.windowTitle();
            if (TreciPrinFiltru(d))
                return d.result();
            if (auto *v = qobject_cast<TVizualizareRaport *>(&d)) {
                pagini = v->QRPreview1()->PageCount();
                v->BtnInchide->click();
            }
            return d.result();
        });
        TGlebarMain m;
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        QAction *a = m.Comanda(QStringLiteral("Rapoarte/Total registrul agricol/Toate capitolele"));
        QTRY_VERIFY(a && a->isEnabled());
        a->trigger();
        QCOMPARE(prompt.Mesaje, QStringList());
        QCOMPARE(ferestre, (QStringList{"Filtru", "Vizualizare raport"}));
        QVERIFY(pagini >= 1);
        QVERIFY(!gTr->InTransaction());
    }

    // "Administrare/Preluari din :": the .xls imports open their windows; the
    // import from the taxes program stays disabled.
    void comenziPreluari_data()
    {
        QTest::addColumn<QString>("comanda");
        QTest::addColumn<QString>("fereastra");
        QTest::newRow("identification") << "Date de identificare"
                                        << "Import date din excel : Date de identificare";
        QTest::newRow("members") << "Componenta Gospodariei"
                                 << "Import date din excel : Componenta gospodariei";
        QTest::newRow("area use") << "Modul de utilizare a suprafetei agricole"
                                  << "Import date din excel : Modul de utilizare a suprafetei agricole";
    }
    void comenziPreluari()
    {
        QFETCH(QString, comanda);
        QFETCH(QString, fereastra);
        RegistruMic r;
        ModulTest mod(r.Db.DatabaseName(), 2012);
        PromptTest prompt;
        QStringList ferestre;
        prompt.Fereastra([&](QDialog &d) {
            ferestre << d.windowTitle();
            return int(QDialog::Rejected);
        });
        TGlebarMain m;
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        QAction *taxe = m.Comanda(QStringLiteral("Administrare/Preluari din :/\"Impozite si Taxe\""));
        QVERIFY(taxe && !taxe->isEnabled());
        QAction *a = m.Comanda(QStringLiteral("Administrare/Preluari din :/Fisiere .xls/") + comanda);
        QTRY_VERIFY(a && a->isEnabled());
        a->trigger();
        QCOMPARE(prompt.Mesaje, QStringList());
        QCOMPARE(ferestre, QStringList{fereastra});
    }
};

QTEST_MAIN(TestGlebarMain)
#include "tst_glebarmain.moc"
