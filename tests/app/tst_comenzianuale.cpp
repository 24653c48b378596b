// The main window's yearly commands on the small register: the transfer asks,
// copies and moves the program on to the next year with its year menu, the
// deletion of a year empties the list and rebuilds the menu, the renumbering
// reloads the list after OK.

#include "administration/yearly/StergeAnComplet.h"
#include "app/mainwindow/GlebarMain.h"
#include "tests/administration/ConfigurareFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

using namespace glebar;
using glebar::test::ConfigurareFixture;

namespace {

QStringList Ani(TGlebarMain &f)
{
    QStringList ani;
    for (QAction *a : f.Anul1->actions())
        ani << a->text() + (a->isChecked() ? QStringLiteral("*") : QString());
    return ani;
}

} // namespace

class TestComenziAnuale : public QObject
{
    Q_OBJECT

private slots:
    void transferStergereAranjare()
    {
        ConfigurareFixture fx(2012);
        TGlebarMain f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTRY_COMPARE(f.Model().rowCount(), 5);
        QTRY_VERIFY(!f.Ocupat());
        QCOMPARE(Ani(f), (QStringList{"2012*", "2011"}));

        QAction *transfer = f.Comanda(QStringLiteral("Administrare/Transfer date anual"));
        QVERIFY(transfer && transfer->isEnabled());
        fx.Prompt.Raspunsuri = {false};
        transfer->trigger();
        QCOMPARE(fx.Dm.AnulDeLucru, 2012);
        transfer->trigger();
        QCOMPARE(fx.Prompt.IntrebariPuse,
                 (QStringList(2, QStringLiteral("Doriti sa realizam transferul datelor in anul 2013?"))));
        QCOMPARE(fx.Dm.AnulDeLucru, 2013);
        QCOMPARE(Ani(f), (QStringList{"2013*", "2012", "2011"}));
        QTRY_COMPARE(f.Anul->text(), QStringLiteral("2013"));
        QTRY_COMPARE(f.Model().rowCount(), 5);
        QTRY_VERIFY(!f.Ocupat());
        QCOMPARE(fx.R.Numar(QStringLiteral("select count(*) from COMPONENTA where AN = 2013")), 6);
        QVERIFY(fx.Erori.isEmpty());

        fx.Fereastra([](QDialog &d) {
            auto &s = static_cast<TStergeAnComplet &>(d);
            s.RzComboBox1->setCurrentIndex(s.RzComboBox1->findText(QStringLiteral("2013")));
            s.RzBitBtn1->click();
            return s.result();
        });
        f.Comanda(QStringLiteral("Administrare/Sterge date inregistrate pt anul ..."))->trigger();
        QCOMPARE(f.Model().rowCount(), 0);
        QCOMPARE(Ani(f), (QStringList{"2012", "2011"}));
        QCOMPARE(fx.R.Numar(QStringLiteral("select count(*) from DATE_DE_IDENTIFICARE where AN = 2013")), 0);

        fx.Dm.AnulDeLucru = 2012;
        QStringList titluri;
        fx.Fereastra([&](QDialog &d) {
            titluri << d.windowTitle();
            return int(QDialog::Accepted);
        });
        f.AranjeazaPozitii1->trigger();
        QCOMPARE(titluri, QStringList{QStringLiteral("Aranjeaza pozitii nr. / volum")});
        QTRY_COMPARE(f.Model().rowCount(), 5);
        QVERIFY(fx.Erori.isEmpty());
    }
};

QTEST_MAIN(TestComenziAnuale)
#include "tst_comenzianuale.moc"
