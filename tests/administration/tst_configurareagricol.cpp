// The configuration window: the tree by working year, the welcome texts, the
// pages made once and kept, the group images.

#include "administration/configuration/ConfigurareAgricol.h"
#include "administration/configuration/ConfigurareAgricolInfo.h"
#include "foundation/controls/ZubParagraf.h"
#include "foundation/text/WinUtil.h"
#include "tests/administration/ConfigurareFixture.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QTreeWidget>
#include <QtTest>

using namespace glebar;
using glebar::test::ConfigurareFixture;

namespace {

QStringList Titluri(QTreeWidget *tv)
{
    QStringList t;
    for (QTreeWidgetItemIterator it(tv); *it; ++it)
        t << (*it)->text(0);
    return t;
}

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
        ConfigurareFixture fx(an, false);
        TConfigurareAgricol f(nullptr);
        const QStringList titluri = Titluri(f.TV);
        QCOMPARE(titluri.contains(QStringLiteral("c) Paduri")), paduri);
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
        QCOMPARE(text.contains(QStringLiteral("Capitolul %1:").arg(capitole + 1)), false);
        if (capitole) {
            QVERIFY(text.contains(QStringLiteral("Capitolul %1:").arg(capitole)));
            QVERIFY(text.contains(TextCuDiacritice(QStringLiteral("Bine a@ti venit @in sec@tiunea"))));
            QVERIFY(!text.contains(QLatin1Char('@')));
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
        TGenericFrmConfigurareAgricol *pagina = f.Nod(parcele)->Pagina;
        QVERIFY(qobject_cast<TFrmCfgParcele *>(pagina));
        QCOMPARE(f.PaginaAfisata(), pagina);
        QCOMPARE(pagina->parentWidget(), f.Panel2);

        QTreeWidgetItem *grup = f.NodCuTitlul(QStringLiteral("Capitolul 5"));
        f.TV->setCurrentItem(grup);
        auto *info = qobject_cast<TFrmConfigurareAgricolInfo *>(f.PaginaAfisata());
        QVERIFY(info);
        QCOMPARE(info->ZubParagraf1->Text(), QString());
        QVERIFY(pagina->isHidden());

        f.TV->setCurrentItem(parcele);
        QCOMPARE(f.Nod(parcele)->Pagina, pagina);
        QCOMPARE(f.PaginaAfisata(), pagina);
        QCOMPARE(f.findChildren<TFrmCfgParcele *>().size(), 1);

        // no node selected: no page shown
        f.TV->setCurrentItem(nullptr);
        QVERIFY(!f.PaginaAfisata());

        // a collapsed group changes its image
        QTreeWidgetItem *tabele = f.NodCuTitlul(QStringLiteral("Tabele de configurare"));
        tabele->setExpanded(false);
        QCOMPARE(tabele->data(0, Qt::UserRole + 1).toInt(), 7);
        tabele->setExpanded(true);
        QCOMPARE(tabele->data(0, Qt::UserRole + 1).toInt(), 6);
    }

    // The main window is hidden while the configuration is open. A message
    // shown when no window is active (another modal window has just closed)
    // still has a parent, and closing it with Enter leaves the configuration
    // and the program running.
    void mesajFaraFereastraActiva()
    {
        ConfigurareFixture fx(2012, false);
        TIntrebariQMessageBox casete;
        TIntrebariInlocuite reale(casete);
        QMainWindow principala;
        SeteazaFereastraPrincipala(&principala);
        principala.show();
        QVERIFY(QTest::qWaitForWindowExposed(&principala));
        principala.hide();
        TConfigurareAgricol f(&principala);

        QSignalSpy ultimaInchisa(qApp, &QGuiApplication::lastWindowClosed);
        QWidget *parinte = nullptr;
        bool casetaInchisa = false;
        bool deschisaDupaMesaj = false;
        int rezultat = -1;
        QTimer::singleShot(0, qApp, [&] {
            QTimer::singleShot(0, &f, [&] {
                QApplication::setActiveWindow(nullptr);
                QTimer::singleShot(0, qApp, [&] {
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
            QCoreApplication::exit(7);
        });
        const int cod = QCoreApplication::exec();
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

QTEST_MAIN(TestConfigurareAgricol)
#include "tst_configurareagricol.moc"
