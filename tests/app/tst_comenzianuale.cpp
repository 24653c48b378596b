// The main window's yearly commands on the small register: the transfer asks,
// copies and moves the program on to the next year with its year menu (a
// year without forms refused before the question), the
// deletion of a year rebuilds the menu and leaves a deleted working year, the
// renumbering reloads the list after OK; a change of year from any of its
// places given up in the wait behind another workstation leaves all as it was.

#include "administration/configuration/FrameConfigDateIdentificare.h"
#include "administration/yearly/StergeAnComplet.h"
#include "app/mainwindow/CautareMultianuala.h"
#include "app/mainwindow/GlebarMain.h"
#include "foundation/controls/InputBox.h"
#include "foundation/controls/ZubEditors.h"
#include "foundation/controls/ZubHidePanel.h"
#include "foundation/grid/ZubVirtualGrid.h"
#include "platform/core/LaIesire.h"
#include "register/editor/EditorPozitie.h"
#include "register/list/LogicaCautareMultianuala.h"
#include "register/startup/AsteptarePornire.h"
#include "tests/administration/ConfigurareFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QtTest>

#include <mutex>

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

// The main window on the screen with the small register's 2012 loaded.
void Arata(TGlebarMain &f)
{
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QTRY_COMPARE(f.Model().rowCount(), 5);
    QTRY_VERIFY(!f.Ocupat());
}

QStringList TexteStatistica(TGlebarMain &f)
{
    QStringList linii;
    for (int r = 1; r <= f.G->Linii().Count(); ++r) {
        QStringList celule;
        for (int c = 0; c < 7; ++c)
            celule << f.G->TextCelula(c, r);
        linii << celule.join(QLatin1Char(' '));
    }
    return linii;
}

// The year-bound tables of a register of this version (the catalogue's, less
// the two chapter tables the upgrade drops).
constexpr int TabeleAnuale = 43;

// A waiter of the test's own under the program's: counts the statements of
// the yearly work, by the line its window shows (the transfer's window while
// it is on the screen), and those run on the window's thread: none may be, a
// statement there freezes the window.
class TAsteptareNumarata : public QObject
{
public:
    explicit TAsteptareNumarata(Database &db) : db_(db)
    {
        qApp->installEventFilter(this);
        db_.SetServerWaiter([this](const std::function<void()> &apel) {
            {
                std::lock_guard lacat(m_);
                const QString etapa = Status      ? Status->text()
                                      : transfer_ ? QStringLiteral("transfer")
                                                  : QString();
                if (!etapa.isEmpty()) {
                    ++PeEtapa[etapa];
                    if (QThread::currentThread() == qApp->thread())
                        ++PeFirulFerestrei;
                }
            }
            apel();
        });
    }
    ~TAsteptareNumarata() override { db_.SetServerWaiter({}); }
    int Total() const
    {
        int n = 0;
        for (const auto &[etapa, numar] : PeEtapa)
            n += numar;
        return n;
    }

    QLabel *Status = nullptr;
    std::map<QString, int> PeEtapa;
    int PeFirulFerestrei = 0;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if ((e->type() == QEvent::Show || e->type() == QEvent::Hide) && o->isWidgetType() &&
            static_cast<QWidget *>(o)->windowTitle() == QLatin1String("Transfer an")) {
            std::lock_guard lacat(m_);
            transfer_ = e->type() == QEvent::Show;
        }
        return false;
    }

private:
    Database &db_;
    std::mutex m_;
    bool transfer_ = false;
};

// A waiter of the test's own under the program's, for the end of the yearly
// work. Around each statement and commit it reads the index statistics on
// the test's own connection, so it sees which call changed them (the commit
// that carries them) and on which thread, or that they changed between
// calls. Once the deletion's window has closed, it counts the statements the
// window's thread runs, those of the list's load apart.
class TAsteptareLaFinal
{
public:
    TAsteptareLaFinal(ConfigurareFixture &fx, TGlebarMain &f) : fx_(fx), f_(f), ultime_(Statistici())
    {
        fx_.Dm.Db.SetServerWaiter([this](const std::function<void()> &apel) {
            const bool peFereastra = QThread::currentThread() == qApp->thread();
            // after the window: the list's load, off the window's thread, and the rest
            if (DupaFereastra)
                ++(f_.Model().Ocupat() && !peFereastra ? InIncarcare : InAfaraIncarcarii);
            Verifica(0);
            apel();
            Verifica(peFereastra ? 1 : 2);
        });
    }
    ~TAsteptareLaFinal() { fx_.Dm.Db.SetServerWaiter({}); }
    TAsteptareLaFinal(const TAsteptareLaFinal &) = delete;
    TAsteptareLaFinal &operator=(const TAsteptareLaFinal &) = delete;

    // The statistics changed since the last call: outside any.
    void Final() { Verifica(0); }

    int PrinAsteptare = 0;     // changed by a call off the window's thread
    int PeFereastra = 0;       // changed by a call on the window's thread
    int InAfaraApelurilor = 0; // changed between calls
    bool DupaFereastra = false;
    int InIncarcare = 0, InAfaraIncarcarii = 0;

private:
    QStringList Statistici()
    {
        return fx_.Rezultat(
            QStringLiteral("select trim(RDB$INDEX_NAME), RDB$STATISTICS from RDB$INDICES where "
                           "coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by 1"));
    }
    // cine: 0 outside the calls, 1 a call on the window's thread, 2 off it
    void Verifica(int cine)
    {
        QStringList acum = Statistici();
        if (acum == ultime_)
            return;
        ++(cine == 2 ? PrinAsteptare : cine == 1 ? PeFereastra : InAfaraApelurilor);
        ultime_ = std::move(acum);
    }

    ConfigurareFixture &fx_;
    TGlebarMain &f_;
    QStringList ultime_;
};

} // namespace

class TestComenziAnuale : public QObject
{
    Q_OBJECT

private slots:
    void transferStergereAranjare()
    {
        ConfigurareFixture fx(2012);
        TGlebarMain f;
        Arata(f);
        if (QTest::currentTestFailed())
            return;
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
        // the working year went: the window is back in 2012
        QCOMPARE(fx.Dm.AnulDeLucru, 2012);
        QCOMPARE(Ani(f), (QStringList{"2012*", "2011"}));
        QCOMPARE(fx.R.Numar(QStringLiteral("select count(*) from DATE_DE_IDENTIFICARE where AN = 2013")), 0);
        QTRY_COMPARE(f.Model().rowCount(), 5);
        QTRY_VERIFY(!f.Ocupat());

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

    // 2014 is the last year the program has forms for: the carry-over into
    // 2015 is refused with the reason before any question, and nothing moves.
    void transferInAnFaraFormulare()
    {
        ConfigurareFixture fx(2014);
        TGlebarMain f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTRY_VERIFY(!f.Ocupat());
        fx.Uita();
        f.Comanda(QStringLiteral("Administrare/Transfer date anual"))->trigger();
        QCOMPARE(fx.Prompt.IntrebariPuse, QStringList());
        QCOMPARE(
            fx.Prompt.Mesaje,
            QStringList{QStringLiteral(
                "Programul nu are formularele capitolelor registrului agricol pentru anul 2015, asa ca "
                "datele nu pot fi transferate in acest an. Programul are formularele anilor 2004-2014. Nu "
                "s-a copiat nimic.")});
        QCOMPARE(fx.Dm.AnulDeLucru, 2014);
        QCOMPARE(fx.R.Numar(QStringLiteral("select count(*) from DATE_DE_IDENTIFICARE where AN = 2015")), 0);
        QVERIFY(fx.Erori.isEmpty());
    }

    // Every statement of the copy, of the deletion (the deletes, then the
    // read-back and the statistics under their own line) and of both
    // multi-year searches runs off the window's thread. The deletion's
    // question names the issued documents that go; the deleted working year
    // leaves an empty list and, at once, statistics of nothing.
    void prinAsteptare_data()
    {
        QTest::addColumn<QString>("lucru");
        QTest::addColumn<int>("minim");
        QTest::newRow("transfer") << "transfer" << 3 * TabeleAnuale;
        QTest::newRow("stergere") << "stergere" << 2 * TabeleAnuale + 1;
        QTest::newRow("cautare nume") << "nume" << 1;
        QTest::newRow("cautare CNP") << "cnp" << 1;
    }
    void prinAsteptare()
    {
        QFETCH(QString, lucru);
        QFETCH(int, minim);
        ConfigurareFixture fx(2012);
        TGlebarMain f;
        Arata(f);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(TexteStatistica(f).join(QLatin1Char(';')).contains(QLatin1String("5")));
        fx.R.Executa(
            QStringLiteral("insert into DOCUMENTE_EMISE (AN, ID_R, ID_DOCUMENT, TIP_DOCUMENT, "
                           "FISIER_RAPORT, NR, DATA) values (2012, 1, 1, 'A', 'A', 1, '2012-03-01')"));
        fx.R.Executa(
            QStringLiteral("insert into DOCUMENTE_EMISE (AN, ID_R, ID_DOCUMENT, TIP_DOCUMENT, "
                           "FISIER_RAPORT, NR, DATA) values (2012, 2, 2, 'A', 'A', 2, '2012-03-01')"));
        TAsteptareNumarata asteptare(fx.Dm.Db);
        if (lucru == QLatin1String("transfer")) {
            f.Comanda(QStringLiteral("Administrare/Transfer date anual"))->trigger();
            QCOMPARE(fx.R.Numar(QStringLiteral("select count(*) from COMPONENTA where AN = 2013")), 6);
        } else if (lucru == QLatin1String("stergere")) {
            fx.Fereastra([&](QDialog &d) {
                auto &s = static_cast<TStergeAnComplet &>(d);
                // what the window does once the work began
                asteptare.Status = s.LbStatus;
                s.RzComboBox1->setCurrentIndex(s.RzComboBox1->findText(QStringLiteral("2012")));
                s.RzBitBtn1->click();
                asteptare.Status = nullptr;
                return s.result();
            });
            f.Comanda(QStringLiteral("Administrare/Sterge date inregistrate pt anul ..."))->trigger();
            // the issued documents were named in the question
            QCOMPARE(fx.Prompt.IntrebariPuse,
                     QStringList{QStringLiteral(
                         "Doriti sa stergeti toate datele de pe anul: 2012\r\nSe sterg si cele 2 documente "
                         "emise in acest an (numerele lor nu vor mai fi date altor documente).")});
            QCOMPARE(fx.R.Numar(QStringLiteral("select count(*) from DATE_DE_IDENTIFICARE where AN = 2012")),
                     0);
            QCOMPARE(fx.R.Numar(QStringLiteral("select count(*) from DOCUMENTE_EMISE")), 0);
            QVERIFY2(asteptare.PeEtapa[MesajEliberareSpatiu] > TabeleAnuale,
                     qPrintable(QString::number(asteptare.PeEtapa[MesajEliberareSpatiu])));
            QVERIFY(asteptare.PeEtapa[QStringLiteral("Se sterg datele anului 2012...")] >= TabeleAnuale);
        } else {
            TCautareMultianuala c(&f);
            QLabel eticheta(QStringLiteral("cautare"));
            asteptare.Status = &eticheta;
            if (lucru == QLatin1String("nume"))
                c.RzEdit1->setText(QStringLiteral("popescu"));
            else
                c.ZubNumEdit1->SetText(QStringLiteral("1750101"));
            c.RzBitBtn3Click();
            QVERIFY(fx.Prompt.Mesaje.isEmpty());
            QVERIFY(c.PaginaRezultate->PanelVisible());
        }
        QVERIFY2(asteptare.Total() >= minim, qPrintable(QString::number(asteptare.Total())));
        QCOMPARE(asteptare.PeFirulFerestrei, 0);
        QVERIFY(fx.Erori.isEmpty());
        if (lucru == QLatin1String("stergere")) {
            // the deleted working year is left for 2011, whose two households
            // the list and the statistics show
            QCOMPARE(fx.Dm.AnulDeLucru, 2011);
            QTRY_VERIFY(!f.Ocupat());
            QTRY_COMPARE(f.Model().rowCount(), 2);
            QCOMPARE(TexteStatistica(f),
                     (QStringList{QStringLiteral("0 TOTAL 2 2 0 0 0"), QStringLiteral("1 Vadu 1 1 0 0 0"),
                                  QStringLiteral("2 Ştefăneşti 1 1 0 0 0"),
                                  QStringLiteral("3 Albeşti 0 0 0 0 0")}));
        }
    }

    // "Sterge an complet" of the working year moves the window to the newest
    // year left, or says that none is left; "Adauga fisa" then opens the
    // editor in the year moved to, and refuses the deleted year.
    void stergereAnDeLucru_data()
    {
        QTest::addColumn<QList<int>>("sterse"); // in the order deleted
        QTest::addColumn<int>("an");
        QTest::addColumn<QStringList>("ani");
        QTest::addColumn<QStringList>("mesaje");
        QTest::addColumn<QString>("refuz"); // "Adauga fisa"'s error; empty: the editor opens
        QTest::newRow("the working year, 2011 left")
            << QList<int>{2012} << 2011 << QStringList{"2011*"}
            << QStringList{"Anul 2012 a fost sters din registru. Anul de lucru este acum 2011."} << QString();
        QTest::newRow("another year")
            << QList<int>{2011} << 2012 << QStringList{"2012*"} << QStringList() << QString();
        QTest::newRow("every year")
            << QList<int>{2011, 2012} << 2012 << QStringList{"2012"}
            << QStringList{"Anul 2012 a fost sters si in registru nu a mai ramas niciun an. Stabiliti anul "
                           "de lucru din \"Configurare\", pagina \"Date primarie\", cu butonul "
                           "\"Stabileste\"."}
            << "Registrul nu mai are anul 2012: a fost sters, cu randurile capitolelor lui, asa ca nu se pot "
               "adauga fise in acest an. Alegeti alt an din meniul \"Administrare\", \"Ani inregistrati\", "
               "sau stabiliti anul de lucru din \"Configurare\", pagina \"Date primarie\".";
    }
    void stergereAnDeLucru()
    {
        QFETCH(QList<int>, sterse);
        QFETCH(int, an);
        QFETCH(QStringList, ani);
        QFETCH(QStringList, mesaje);
        QFETCH(QString, refuz);
        ConfigurareFixture fx(2012);
        TGlebarMain f;
        new TEditorPozitie(&f);
        Arata(f);
        if (QTest::currentTestFailed())
            return;
        for (const int sters : sterse) {
            fx.Fereastra([sters](QDialog &d) {
                auto &s = static_cast<TStergeAnComplet &>(d);
                s.RzComboBox1->setCurrentIndex(s.RzComboBox1->findText(QString::number(sters)));
                s.RzBitBtn1->click();
                return s.result();
            });
            f.Comanda(QStringLiteral("Administrare/Sterge date inregistrate pt anul ..."))->trigger();
        }
        QCOMPARE(fx.Erori, QStringList());
        QCOMPARE(fx.Prompt.Mesaje, mesaje);
        QCOMPARE(fx.Dm.AnulDeLucru, an);
        QCOMPARE(Ani(f), ani);
        QCOMPARE(f.Anul->text(), QString::number(an));
        QTRY_VERIFY(!f.Ocupat());
        QCOMPARE(fx.Rezultat(QStringLiteral("select AN from CONFIGURARE")), QStringList{QString::number(an)});

        fx.Uita();
        fx.Fereastra([](QDialog &) { return int(QDialog::Rejected); });
        f.RzBitBtnAdauga->trigger();
        QCOMPARE(fx.Erori, refuz.isEmpty() ? QStringList() : QStringList{refuz});
        QCOMPARE(fx.Prompt.FerestreModale,
                 refuz.isEmpty() ? QStringList{"Pozitie in registrul agricol"} : QStringList());
        QCOMPARE(
            fx.R.Numar(QStringLiteral("select count(*) from DATE_DE_IDENTIFICARE where AN = %1").arg(an)),
            an == 2011        ? 2
            : refuz.isEmpty() ? 5
                              : 0);
    }

    // Another workstation holds the start-up lock (it writes standard rows or
    // upgrades the register) while the clerk changes the year to 2011, whose
    // standard rows are still to be written, from each of the four places.
    // The wait window stands over the window that asked; "Renunt" gives the
    // change up: no error, the working year shown and kept is 2012, CONFIGURARE
    // holds what it held (the deletion itself moves it off the deleted year),
    // nothing is written for 2011 and no year is remembered. The program goes
    // on: once the other workstation is done, the year menu takes 2011.
    void renuntLaSchimbareaAnului_data()
    {
        QTest::addColumn<QString>("loc");
        QTest::addColumn<int>("anConfigurare"); // CONFIGURARE.AN after the change given up
        QTest::newRow("Ani inregistrati") << "meniu" << 2012;
        QTest::newRow("Stabileste") << "stabileste" << 2012;
        QTest::newRow("a link of the multi-year search") << "cautare" << 2012;
        QTest::newRow("the move after deleting the working year") << "stergere" << 2011;
    }
    void renuntLaSchimbareaAnului()
    {
        QFETCH(QString, loc);
        QFETCH(int, anConfigurare);
        ConfigurareFixture fx(2012);
        TGlebarMain f;
        Arata(f);
        if (QTest::currentTestFailed())
            return;
        const QString randuri2011 =
            QStringLiteral("select count(*) from CFG_CATEG_TEREN where AN = 2011 and STANDARD = 'D'");
        QCOMPARE(fx.R.Numar(randuri2011), 0);

        Database altPost;
        altPost.SetDatabaseName(fx.R.Db.DatabaseName());
        altPost.Open();
        Transaction blocare(altPost);
        blocare.StartTransaction();
        {
            Query q(blocare);
            q.SetSQL(QStringLiteral("select VERSIUNE from CONFIG_DB with lock"));
            q.Open();
        }

        // the clerk reads the window and presses "Renunt"
        QStringList motive;
        QPointer<QWidget> proprietar;
        fx.Dm.Asteapta = [&](const QString &motiv) {
            ArataAsteptarePornire(motiv);
            if (motiv.isEmpty())
                return;
            motive << motiv;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *forma = qobject_cast<TFormaAsteptarePornire *>(w); forma && forma->isVisible()) {
                    proprietar = forma->parentWidget();
                    forma->BtnRenunt->click();
                }
        };
        QWidget *asteptat = &f;
        std::unique_ptr<TFrameConfigDateIdentificare> pagina;
        std::unique_ptr<TCautareMultianuala> cautare;
        if (loc == QLatin1String("meniu")) {
            for (QAction *a : f.Anul1->actions())
                if (a->text() == QLatin1String("2011"))
                    a->trigger();
        } else if (loc == QLatin1String("stabileste")) {
            // the page as the modal configuration window shows it
            pagina = std::make_unique<TFrameConfigDateIdentificare>(nullptr, QVariant());
            pagina->setWindowModality(Qt::ApplicationModal);
            pagina->show();
            pagina->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(pagina.get()));
            asteptat = pagina.get();
            fx.Fereastra([](QDialog &d) {
                static_cast<TInputBox &>(d).Edit->setText(QStringLiteral("2011"));
                return int(QDialog::Accepted);
            });
            pagina->RzBitBtn2->click();
            QCOMPARE(pagina->RzEdit8->text(), QStringLiteral("2012"));
        } else if (loc == QLatin1String("cautare")) {
            // modal, as "Cautare multianuala" shows it
            cautare = std::make_unique<TCautareMultianuala>(&f);
            cautare->setWindowModality(Qt::ApplicationModal);
            cautare->show();
            cautare->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(cautare.get()));
            asteptat = cautare.get();
            cautare->ZubParagraf1Link(IdLegaturaPozitie(7, 2011));
            QVERIFY(cautare->isVisible());
        } else {
            fx.Fereastra([](QDialog &d) {
                auto &s = static_cast<TStergeAnComplet &>(d);
                s.RzComboBox1->setCurrentIndex(s.RzComboBox1->findText(QStringLiteral("2012")));
                s.RzBitBtn1->click();
                return s.result();
            });
            f.Comanda(QStringLiteral("Administrare/Sterge date inregistrate pt anul ..."))->trigger();
            QCOMPARE(fx.R.Numar(QStringLiteral("select count(*) from DATE_DE_IDENTIFICARE where AN = 2012")),
                     0);
        }
        QCOMPARE(fx.Erori, QStringList());
        QCOMPARE(motive, QStringList{QStringLiteral("Alt calculator scrie acum randurile standard ale "
                                                    "capitolelor in registru. Astept sa termine; programul "
                                                    "continua singur.")});
        QCOMPARE(proprietar.data(), asteptat);
        QCOMPARE(fx.Prompt.Mesaje, QStringList());
        QCOMPARE(fx.Dm.AnulDeLucru, 2012);
        QCOMPARE(f.Anul->text(), QStringLiteral("2012"));
        QCOMPARE(fx.Rezultat(QStringLiteral("select AN from CONFIGURARE")),
                 QStringList{QString::number(anConfigurare)});
        QCOMPARE(fx.R.Numar(randuri2011), 0);
        QCOMPARE(AnulMemorat(fx.Dm.Db.DatabaseName()), 0);
        QVERIFY(!fx.Dm.Tr.InTransaction());
        QTRY_VERIFY(!f.Ocupat());

        // the other workstation is done: the program goes on, and into 2011
        blocare.Rollback();
        motive.clear();
        cautare.reset();
        pagina.reset();
        for (QAction *a : f.Anul1->actions())
            if (a->text() == QLatin1String("2011"))
                a->trigger();
        QCOMPARE(motive, QStringList());
        QCOMPARE(fx.Erori, QStringList());
        QCOMPARE(fx.Dm.AnulDeLucru, 2011);
        QCOMPARE(f.Anul->text(), QStringLiteral("2011"));
        QCOMPARE(fx.Rezultat(QStringLiteral("select AN from CONFIGURARE")), QStringList{"2011"});
        QCOMPARE(fx.R.Numar(randuri2011), 18);
        QTRY_VERIFY(!f.Ocupat());
        QTRY_COMPARE(f.Model().rowCount(), 2);
        fx.Dm.Asteapta = {};
    }

    // The end of the copy and of the deletion of a year other than the
    // working one: the index statistics change in a commit that runs off the
    // window's thread, never between the calls; after the deletion the
    // working year is read once, by the list's load with its progress form
    // (the count and the positions, both off the window's thread: right
    // after a deletion the server takes a while over them), beside the year menu and the
    // localities of the statistics, and the list keeps its rows meanwhile.
    void finalulLucruluiAnual_data()
    {
        QTest::addColumn<bool>("transfer");
        QTest::newRow("transfer") << true;
        QTest::newRow("stergerea altui an") << false;
    }
    void finalulLucruluiAnual()
    {
        QFETCH(bool, transfer);
        ConfigurareFixture fx(2012);
        TGlebarMain f;
        Arata(f);
        if (QTest::currentTestFailed())
            return;
        const QStringList statistica = TexteStatistica(f);
        TAsteptareLaFinal asteptare(fx, f);
        if (transfer) {
            f.Comanda(QStringLiteral("Administrare/Transfer date anual"))->trigger();
            QCOMPARE(fx.R.Numar(QStringLiteral("select count(*) from COMPONENTA where AN = 2013")), 6);
        } else {
            fx.Fereastra([&](QDialog &d) {
                auto &s = static_cast<TStergeAnComplet &>(d);
                s.RzComboBox1->setCurrentIndex(s.RzComboBox1->findText(QStringLiteral("2011")));
                s.RzBitBtn1->click();
                asteptare.DupaFereastra = true;
                return s.result();
            });
            f.Comanda(QStringLiteral("Administrare/Sterge date inregistrate pt anul ..."))->trigger();
            QCOMPARE(fx.R.Numar(QStringLiteral("select count(*) from DATE_DE_IDENTIFICARE where AN = 2011")),
                     0);
            QCOMPARE(f.Model().rowCount(), 5);
            QCOMPARE(Ani(f), QStringList{QStringLiteral("2012*")});
            // the reload the command posted, and nothing after it
            QTRY_COMPARE(asteptare.InIncarcare, 2);
            QTest::qWait(100);
            QCOMPARE(asteptare.InIncarcare, 2);
            QCOMPARE(asteptare.InAfaraIncarcarii, 2);
            QCOMPARE(TexteStatistica(f), statistica);
        }
        QTRY_VERIFY(!f.Ocupat());
        QTRY_COMPARE(f.Model().rowCount(), 5);
        asteptare.Final();
        QCOMPARE(asteptare.PrinAsteptare, 1);
        QCOMPARE(asteptare.PeFereastra, 0);
        QCOMPARE(asteptare.InAfaraApelurilor, 0);
        QVERIFY(fx.Erori.isEmpty());
    }
};

QTEST_MAIN(TestComenziAnuale)
#include "tst_comenzianuale.moc"
