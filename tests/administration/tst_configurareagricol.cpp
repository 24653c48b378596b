// The configuration window: the tree by working year, the welcome texts, the
// pages made once and kept, the group images.

#include "administration/configuration/ConfigurareAgricol.h"
#include "administration/configuration/ConfigurareAgricolInfo.h"
#include "administration/configuration/FrameConfigDateIdentificare.h"
#include "foundation/controls/InputBox.h"
#include "foundation/controls/ZubParagraf.h"
#include "foundation/text/WinUtil.h"
#include "register/editor/EditorPozitie.h"
#include "tests/administration/ConfigurareFixture.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

using namespace glebar;
using glebar::test::ConfigurareFixture;

namespace {

// Walks every item of the tree depth-first with QTreeWidgetItemIterator, children of collapsed
// nodes included, so the list follows the order the fully expanded tree shows; arboreDupaAn checks
// its first five entries and its last against that order.
QStringList Titluri(QTreeWidget *tv)
{
    QStringList t;
    for (QTreeWidgetItemIterator it(tv); *it; ++it)
        t << (*it)->text(0);
    return t;
}

// Selecting the "Info" node makes the window show that node's page; when the shown page is not a
// TFrmConfigurareAgricolInfo the cast gives null and an empty string comes back, so the test fails
// on a comparison rather than crashing.
QString TextInfo(TConfigurareAgricol &f)
{
    f.TV->setCurrentItem(f.NodCuTitlul(QStringLiteral("Info")));
    auto *info = qobject_cast<TFrmConfigurareAgricolInfo *>(f.PaginaAfisata());
    return info ? info->ZubParagraf1->Text() : QString();
}

} // namespace

class TestConfigurareAgricol : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a working year, whether "c) Paduri" is in the tree, how the Info text starts
    // and how many chapters it lists; 0 means the text has no chapter list, as for 2015.
    void arboreDupaAn_data()
    {
        QTest::addColumn<int>("an");
        QTest::addColumn<bool>("paduri");
        QTest::addColumn<QString>("inceput");
        QTest::addColumn<int>("capitole");
        QTest::newRow("2009") << 2009 << false << "<h1>Configurare registru agricol</h1>" << 10;
        QTest::newRow("2010") << 2010 << true << "<h1>Configurare registru agricol</h1>" << 11;
        QTest::newRow("2015") << 2015 << true << "<p>Nu exista informatii pentru anul 2015</p>" << 0;
    }
    void arboreDupaAn()
    {
        QFETCH(int, an);
        QFETCH(bool, paduri);
        QFETCH(QString, inceput);
        QFETCH(int, capitole);
        // The fixture is made before the window, so the window builds its tree for that row's
        // year.
        ConfigurareFixture fx(an, false);
        TConfigurareAgricol f(nullptr);
        const QStringList titluri = Titluri(f.TV);
        QCOMPARE(titluri.contains(QStringLiteral("c) Paduri")), paduri);
        // The tree has 27 nodes, and one more when "c) Paduri" is present: 2010 gives 28 and 2009
        // gives 27.
        QCOMPARE(titluri.size(), paduri ? 28 : 27);
        QCOMPARE(titluri.mid(0, 5),
                 QStringList({"Info", "Date primarie", "Localitati componente", "Tabele de configurare",
                              "Cap. 01: Componenta gospodariei"}));
        QCOMPARE(titluri.last(), QStringLiteral("Configurare materiale de constructie."));
        QCOMPARE(f.NodCuTitlul(QStringLiteral("Capitolul 10"))->parent()->text(0),
                 QStringLiteral("Tabele de configurare"));
        QVERIFY(f.NodCuTitlul(QStringLiteral("Tabele de configurare"))->isExpanded());
        // the window selects no node and makes no page by itself
        QVERIFY(!f.PaginaAfisata());

        const QString text = TextInfo(f);
        QVERIFY2(text.startsWith(inceput), qPrintable(text));
        QCOMPARE(fx.Erori, QStringList());
        // No chapter past the expected count may appear: for 2009, with 10 chapters, "Capitolul
        // 11:" must be missing while "Capitolul 10:" must be there.
        QCOMPARE(text.contains(QStringLiteral("Capitolul %1:").arg(capitole + 1)), false);
        if (capitole) {
            QVERIFY(text.contains(QStringLiteral("Capitolul %1:").arg(capitole)));
            // The expected greeting is built with TextCuDiacritice from its '@'-marked form, and
            // the next check demands that no '@' is left anywhere in the shown text.
            QVERIFY(text.contains(TextCuDiacritice(QStringLiteral("Bine a@ti venit @in sec@tiunea"))));
            QVERIFY(!text.contains(QLatin1Char('@')));
            // The list must end with the constructions chapter, numbered 10 or 11 depending on the
            // year.
            QVERIFY(text.contains(capitole == 10 ? QStringLiteral("<b>Capitolul 10:</b><sp>Construc")
                                                 : QStringLiteral("<b>Capitolul 11:</b><sp>Construc")));
        }
    }

    // A page is made the first time its node is chosen and kept; a group shows
    // its information page and hides the page before it.
    void paginiFacuteOdata()
    {
        ConfigurareFixture fx(2012, false);
        TConfigurareAgricol f(nullptr);
        f.show();
        QTreeWidgetItem *parcele = f.NodCuTitlul(QStringLiteral("b) Parcele"));
        f.TV->setCurrentItem(parcele);
        // Nod(parcele)->Pagina is the page kept for that node; its pointer is compared again after
        // coming back to the node, which proves the page was reused and not rebuilt.
        TGenericFrmConfigurareAgricol *pagina = f.Nod(parcele)->Pagina;
        QVERIFY(qobject_cast<TFrmCfgParcele *>(pagina));
        QCOMPARE(f.PaginaAfisata(), pagina);
        QCOMPARE(pagina->parentWidget(), f.Panel2);

        QTreeWidgetItem *grup = f.NodCuTitlul(QStringLiteral("Capitolul 5"));
        f.TV->setCurrentItem(grup);
        auto *info = qobject_cast<TFrmConfigurareAgricolInfo *>(f.PaginaAfisata());
        QVERIFY(info);
        // A group's information page is shown with an empty text.
        QCOMPARE(info->ZubParagraf1->Text(), QString());
        QVERIFY(pagina->isHidden());

        f.TV->setCurrentItem(parcele);
        QCOMPARE(f.Nod(parcele)->Pagina, pagina);
        QCOMPARE(f.PaginaAfisata(), pagina);
        // Exactly one TFrmCfgParcele among the window's children: choosing the node a second time
        // made no new page.
        QCOMPARE(f.findChildren<TFrmCfgParcele *>().size(), 1);

        // no node selected: no page shown
        f.TV->setCurrentItem(nullptr);
        QVERIFY(!f.PaginaAfisata());

        // a collapsed group changes its image
        QTreeWidgetItem *tabele = f.NodCuTitlul(QStringLiteral("Tabele de configurare"));
        tabele->setExpanded(false);
        // The group's image is stored under Qt::UserRole + 1: 7 when collapsed and 6 when
        // expanded.
        QCOMPARE(tabele->data(0, Qt::UserRole + 1).toInt(), 7);
        tabele->setExpanded(true);
        QCOMPARE(tabele->data(0, Qt::UserRole + 1).toInt(), 6);
    }

    // Escape, the close box and "Inchide" ask before throwing away what was
    // typed on "Date primarie" and not saved; No keeps the window open.
    void inchidereCuModificari_data()
    {
        QTest::addColumn<QString>("ce");
        QTest::addColumn<QString>("cum");
        QTest::addColumn<bool>("intreaba");
        // Each row gives what is done on the page (ce), how the window is then closed (cum) and
        // whether the discard question must be asked (intreaba).
        QTest::newRow("nothing typed, Escape") << "nimic"
                                               << "Escape" << false;
        QTest::newRow("street typed, Escape") << "strada"
                                              << "Escape" << true;
        QTest::newRow("street typed, close box") << "strada"
                                                 << "inchidere" << true;
        QTest::newRow("street typed, Inchide") << "strada"
                                               << "Inchide" << true;
        QTest::newRow("street typed back as it was") << "inapoi"
                                                     << "Escape" << false;
        QTest::newRow("signature row added") << "semnatura"
                                             << "inchidere" << true;
        QTest::newRow("street typed and saved") << "salvat"
                                                << "Escape" << false;
    }
    void inchidereCuModificari()
    {
        QFETCH(QString, ce);
        QFETCH(QString, cum);
        QFETCH(bool, intreaba);
        ConfigurareFixture fx;
        TConfigurareAgricol f(nullptr);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.TV->setCurrentItem(f.NodCuTitlul(QStringLiteral("Date primarie")));
        auto *p = qobject_cast<TFrameConfigDateIdentificare *>(f.PaginaAfisata());
        QVERIFY(p);
        // The original street is kept so the "inapoi" row can type it back, showing that a value
        // restored to what was read counts as unchanged.
        const QString strada = p->RzEdit4->text();
        // Only the rows that type anything add " 12"; "nimic" leaves the page untouched and
        // "semnatura" adds a signature row instead.
        if (ce != QLatin1String("nimic") && ce != QLatin1String("semnatura")) {
            p->RzEdit4->setFocus();
            QTest::keyClicks(p->RzEdit4, QStringLiteral(" 12"));
        }
        if (ce == QLatin1String("inapoi"))
            p->RzEdit4->setText(strada);
        if (ce == QLatin1String("salvat"))
            p->RzButtonSalveaza->click();
        if (ce == QLatin1String("semnatura")) {
            // The next modal dialog is scripted: the input box gets a document name and is
            // accepted, so the click adds a row without a real dialog.
            fx.Fereastra([](QDialog &d) {
                static_cast<TInputBox &>(d).Edit->setText(QStringLiteral("Adeverinta de rol"));
                return int(QDialog::Accepted);
            });
            p->RzBitBtnAdaugaSemnatura->click();
        }
        QCOMPARE(fx.Erori, QStringList());
        // another page shown: the question brings "Date primarie" back in front
        f.TV->setCurrentItem(f.NodCuTitlul(QStringLiteral("Info")));
        // Closes the window the way the row names; Escape goes to the focused widget, or to the
        // window itself when nothing has focus.
        auto inchide = [&] {
            if (cum == QLatin1String("Escape"))
                QTest::keyClick(f.focusWidget() ? f.focusWidget() : &f, Qt::Key_Escape);
            else if (cum == QLatin1String("inchidere"))
                f.close();
            else
                f.Inchide->click();
        };
        // The first question is answered No: the window must stay visible with "Date primarie" in
        // front again; the second is answered Yes and the window closes.
        fx.Prompt.Raspunsuri = {false};
        inchide();
        QCOMPARE(fx.Prompt.IntrebariPuse, intreaba ? QStringList{MesajRenuntare} : QStringList());
        QCOMPARE(f.isVisible(), intreaba);
        if (!intreaba)
            return;
        QCOMPARE(f.PaginaAfisata(), p);
        fx.Prompt.Raspunsuri = {true};
        inchide();
        QVERIFY(!f.isVisible());
    }

    // The main window is hidden while the configuration is open. A message
    // shown when no window is active (another modal window has just closed)
    // still has a parent, and closing it with Enter leaves the configuration
    // and the program running.
    void mesajFaraFereastraActiva()
    {
        ConfigurareFixture fx(2012, false);
        // The prompts go through TIntrebariQMessageBox here, since the handler below looks for a
        // QMessageBox as the active modal widget.
        TIntrebariQMessageBox casete;
        TIntrebariInlocuite reale(casete);
        QMainWindow principala;
        SeteazaFereastraPrincipala(&principala);
        principala.show();
        QVERIFY(QTest::qWaitForWindowExposed(&principala));
        // The main window has been shown and is hidden again, the state it is in while the
        // configuration is open.
        principala.hide();
        TConfigurareAgricol f(&principala);

        // Counts lastWindowClosed: closing the message must not count as closing the last window,
        // which with quitOnLastWindowClosed would end the program.
        QSignalSpy ultimaInchisa(qApp, &QGuiApplication::lastWindowClosed);
        QWidget *parinte = nullptr;
        bool casetaInchisa = false;
        bool deschisaDupaMesaj = false;
        int rezultat = -1;
        // The outer timer runs inside exec and opens the configuration modally; the timer on f
        // fires inside the configuration's own loop, clears the active window, queues the handler
        // that closes the box, and then shows the message.
        QTimer::singleShot(0, qApp, [&] {
            QTimer::singleShot(0, &f, [&] {
                QApplication::setActiveWindow(nullptr);
                QTimer::singleShot(0, qApp, [&] {
                    // If no QMessageBox becomes the active modal widget in time, the handler gives
                    // up, and casetaInchisa stays false.
                    if (!QTest::qWaitFor(
                            [] { return qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); }))
                        return;
                    auto *caseta = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                    parinte = caseta->parentWidget();
                    QTest::keyClick(caseta, Qt::Key_Return);
                    casetaInchisa = true;
                });
                Intrebari().Mesaj(QStringLiteral("Localitatea este folosita."));
                // the configuration's loop goes on: the clerk closes it himself
                QTimer::singleShot(50, &f, [&] {
                    deschisaDupaMesaj = f.isVisible();
                    f.done(QDialog::Accepted);
                });
            });
            rezultat = Intrebari().ArataModal(f);
            // Exit code 7 proves the outer loop ended here, not through a quit on the last window
            // closing, which would give 0.
            QCoreApplication::exit(7);
        });
        const int cod = QCoreApplication::exec();
        // Cleared before the checks, so a failing check does not leave the main-window setting
        // pointing at the local window.
        SeteazaFereastraPrincipala(nullptr);

        QVERIFY(casetaInchisa);
        QCOMPARE(ultimaInchisa.count(), 0);
        QVERIFY(deschisaDupaMesaj);
        QCOMPARE(rezultat, int(QDialog::Accepted));
        QCOMPARE(cod, 7);
        QCOMPARE(parinte, &f);
        QVERIFY(QGuiApplication::quitOnLastWindowClosed());
    }
};

// QTEST_MAIN creates the application object and runs the slots; the .moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestConfigurareAgricol)
#include "tst_configurareagricol.moc"
