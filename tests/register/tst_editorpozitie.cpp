#include "foundation/config/ZubQuickRegStuff.h"
#include "platform/core/Exceptions.h"
#include "register/editor/EditorPozitie.h"
#include "register/editor/PaginaCapitol.h"
#include "register/editor/PaginaGriduri.h"
#include "register/editor/PgeDateDeIdentificare.h"
#include "tests/register/EditorFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QtTest>

#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <functional>
#include <thread>
#include <utility>

using namespace glebar;

namespace {

// A chapter page that records the calls it gets, may refuse the check, and
// may make its save fail with a real database error (a second record for the
// household) after every page before it has written.
class TPaginaDeProba : public TPaginaEditor
{
public:
    using TPaginaEditor::TPaginaEditor;

    void InitStructura() override { Apeluri << QStringLiteral("Init"); }
    void ClearPozitie() override { Apeluri << QStringLiteral("Clear"); }
    void LoadPozitie(int) override { Apeluri << QStringLiteral("Load"); }
    bool ValidatePozitie(int) override
    {
        Apeluri << QStringLiteral("Validate");
        if (Intreaba) {
            if (LaIntrebare)
                std::exchange(LaIntrebare, nullptr)();
            const bool da = Intrebari().Intrebare(QStringLiteral("Ignorati eroarea?"));
            TranzactieLaIntrebare = gTr->InTransaction();
            // the clerk sees the chapter the question is about
            for (QWidget *w = parentWidget(); w; w = w->parentWidget())
                if (auto *taburi = qobject_cast<QTabWidget *>(w))
                    InFataLaIntrebare = taburi->currentWidget()->isAncestorOf(this);
            return da;
        }
        return Valid;
    }
    void SavePozitie(int idR) override { Scrie(idR); }
    void InsertPozitie(int idR) override { Scrie(idR); }

    QStringList Apeluri;
    bool Valid = true;
    bool Intreaba = false;              // the check asks the clerk
    bool TranzactieLaIntrebare = false; // nothing may be open while the clerk decides
    std::function<void()> LaIntrebare;  // once, while the clerk reads the question
    bool InFataLaIntrebare = false;     // its tab was the one shown when it asked
    int EsecuriRamase = 0;

private:
    void Scrie(int idR)
    {
        if (EsecuriRamase == 0)
            return;
        --EsecuriRamase;
        Query q(*gTr);
        q.SetSQL(QStringLiteral("insert into DATE_DE_IDENTIFICARE (AN, ID_R) values (:AN, :ID_R)"));
        q.ParamByName("AN").SetAsInteger(DM->AnulDeLucru);
        q.ParamByName("ID_R").SetAsInteger(idR);
        q.ExecQuery();
    }
};

} // namespace

class TstEditorPozitie : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<test::EditorFixture> f_;
    TPaginaDeProba *proba_ = nullptr;

    std::unique_ptr<TEditorPozitie> Editor()
    {
        TFabricaPagini fabrica = FabricaPaginiImplicita();
        fabrica[11] = [this](QWidget *parinte) { return proba_ = new TPaginaDeProba(parinte); };
        return std::make_unique<TEditorPozitie>(nullptr, fabrica);
    }

    static TPaginaCapitol &Animale(TEditorPozitie &ed)
    {
        return *dynamic_cast<TPaginaCapitol *>(ed.Slot(7).Pagina);
    }

    // A leaf row of chapter VII with nothing stored for the household.
    static TLinieValori *AnimalNestocat(TEditorPozitie &ed)
    {
        TModelGridCapitol &m = Animale(ed).Model();
        for (int i = 0; i < m.Count(); ++i)
            if (!m.Linie(i)->EsteTotal() && !m.Linie(i)->Incarcata)
                return m.Linie(i);
        return nullptr;
    }

    // What the two-workstation tests change on a page: the street on the
    // identification, else the first value cell of the first leaf row of a
    // chapter grid (the grid of the tab on a page of several grids).
    static TLinieValori &PrimaFrunza(TModelGridCapitol &m)
    {
        for (int i = 0; i < m.Count(); ++i)
            if (!m.Linie(i)->EsteTotal())
                return *m.Linie(i);
        qFatal("no leaf row");
    }
    static TModelGridCapitol &Grila(TEditorPozitie &ed, int slot, int tab)
    {
        if (auto *pagina = dynamic_cast<TPaginaGriduri *>(ed.Slot(slot).Pagina))
            return pagina->Model(tab);
        return dynamic_cast<TPaginaCapitol &>(*ed.Slot(slot).Pagina).Model();
    }
    // A fixed-point cell in ten-thousandths, any other as its number.
    static QString Citeste(TEditorPozitie &ed, int slot, int tab = 0)
    {
        if (slot == 0)
            return ed.DateIdentificare()->Model().Campuri[ciAdrStr];
        TModelGridCapitol &m = Grila(ed, slot, tab);
        const int coloana = m.Descriptor().ColoaneFixe;
        const TZubValoareDate v = m.Valoare(PrimaFrunza(m), coloana);
        return QString::number(m.ColoanaValoare(coloana)->Parte == TParteCamp::Zecimal ? v.GetAsCurrency()
                                                                                       : v.GetAsInteger());
    }
    // Adds cu (whole units) to what Citeste reads.
    static void Schimba(TEditorPozitie &ed, int slot, int tab, int cu)
    {
        if (slot == 0) {
            ed.DateIdentificare()->Model().Campuri[ciAdrStr] += QString::number(cu);
            return;
        }
        TModelGridCapitol &m = Grila(ed, slot, tab);
        const int coloana = m.Descriptor().ColoaneFixe;
        TZubValoareDate v;
        if (m.ColoanaValoare(coloana)->Parte == TParteCamp::Zecimal)
            v.SetAsCurrency(Citeste(ed, slot, tab).toLongLong() + Currency(cu) * CurrencyScale);
        else
            v.SetAsInteger(Citeste(ed, slot, tab).toInt() + cu);
        m.Stocheaza(PrimaFrunza(m), coloana, v);
    }

    void MemoreazaVolPoz(int vol, int poz)
    {
        TZubRegistryInstance<TMemGlebar> mem;
        mem.Vol = vol;
        mem.Poz = poz;
    }
    std::pair<int, int> VolPozMemorate()
    {
        TZubRegistryInstance<TMemGlebar> mem;
        return {mem.Vol, mem.Poz};
    }

private slots:
    void initTestCase() { f_ = std::make_unique<test::EditorFixture>(2012, 4); }
    void cleanupTestCase() { f_.reset(); }
    void init() { f_->Reseteaza(); }

    void capitolInitial_data()
    {
        QTest::addColumn<int>("memorat");
        QTest::addColumn<int>("ales");
        // A remembered tab outside the range opens the first chapter that has
        // a page (I).
        QTest::newRow("negative") << -1 << 0;
        QTest::newRow("second") << 1 << 1;
        QTest::newRow("with a page") << 5 << 5;
        QTest::newRow("last") << 10 << 10;
        QTest::newRow("number of tabs") << 11 << 0;
        QTest::newRow("far") << 500 << 0;
    }
    // The remembered tab opens the window; the tab active at the end is remembered.
    void capitolInitial()
    {
        QFETCH(int, memorat);
        QFETCH(int, ales);
        {
            TZubRegistryInstance<TRegInfoUltimulCapitolDeschis> r;
            r.IndexCapitol = memorat;
        }
        {
            auto ed = Editor();
            QCOMPARE(ed->RzPageControl1->currentIndex(), ales);
            ed->RzPageControl1->setCurrentIndex(6);
        }
        TZubRegistryInstance<TRegInfoUltimulCapitolDeschis> r;
        QCOMPARE(r.IndexCapitol, 6);
    }

    // Chapter X is shown from 2010 on, decided again for every position; a
    // page is rebuilt only for a new year, and reloaded for every position.
    void anSchimbat()
    {
        auto ed = Editor();
        QTabWidget *t = ed->RzPageControl1;
        QVERIFY(t->isTabVisible(9));
        QCOMPARE(t->tabText(10), QStringLiteral("Cap. XI"));
        ed->PozitieNoua();
        QCOMPARE(proba_->Apeluri, (QStringList{"Init", "Clear"}));
        QVERIFY(t->isTabEnabled(0));
        QVERIFY(t->isTabEnabled(1));
        QVERIFY(t->isTabEnabled(6));

        DM->AnulDeLucru = 2008;
        ed->PozitieNoua();
        QVERIFY(!t->isTabVisible(9));
        QCOMPARE(t->tabText(10), QStringLiteral("Cap. X"));
        QCOMPARE(Animale(*ed).Model().AnPregatit(), 2008);

        DM->AnulDeLucru = 2012;
        proba_->Apeluri.clear();
        ed->IncarcaPozitie(f_->PrimulIdR);
        QVERIFY(t->isTabVisible(9));
        QCOMPARE(t->tabText(10), QStringLiteral("Cap. XI"));
        QCOMPARE(proba_->Apeluri, (QStringList{"Init", "Clear", "Load"}));
        QVERIFY(!gTr->InTransaction());

        // a year no page knows: the preparation stops, the transaction is rolled back
        DM->AnulDeLucru = 2020;
        QVERIFY_THROWS_EXCEPTION(Exception, ed->PozitieNoua());
        QVERIFY(!gTr->InTransaction());
    }

    void salvare_data()
    {
        QTest::addColumn<bool>("nou");
        QTest::addColumn<int>("esecuri"); // failed saves before the one that succeeds
        QTest::addColumn<int>("gospodarie");
        QTest::newRow("new") << true << 0 << 0;
        QTest::newRow("new, failed once") << true << 1 << 0;
        QTest::newRow("existing") << false << 0 << 0;
        QTest::newRow("existing, failed twice") << false << 2 << 1;
    }
    // All or nothing: a failed save leaves nothing of the position written and
    // the clerk's entries in place; OK again writes everything (the rows the
    // failed try inserted are inserted again).
    void salvare()
    {
        QFETCH(bool, nou);
        QFETCH(int, esecuri);
        QFETCH(int, gospodarie);
        auto ed = Editor();
        const int idExistent = f_->PrimulIdR + gospodarie;
        const QString strada = QStringLiteral("Morii ") + QString::fromLatin1(QTest::currentDataTag());
        const int volum = 80 + int(f_->Generator() % 10);
        const int inainteGospodarie = nou ? 0 : f_->RanduriGospodarie(idExistent);
        MemoreazaVolPoz(1, 1);
        if (nou)
            ed->PozitieNoua();
        else
            ed->IncarcaPozitie(idExistent);
        TModelDateIdentificare &m = ed->DateIdentificare()->Model();
        m.Volum = QString::number(volum);
        m.Pozitie = QStringLiteral("7");
        m.Campuri[ciAdrStr] = strada;
        TLinieValori *animal = AnimalNestocat(*ed);
        QVERIFY(animal);
        animal->Valori[0].Intreg = 5;
        animal->Valori[1].Intreg = 6;
        Animale(*ed).Model().Recalculeaza();
        const int idAnimal = animal->Id;
        proba_->EsecuriRamase = esecuri;

        for (int i = 0; i < esecuri; ++i) {
            const int generator = f_->Generator();
            QVERIFY(!ed->SalveazaPozitia());
            QCOMPARE(f_->Erori.size(), 1);
            f_->Erori.clear();
            QVERIFY(!gTr->InTransaction());
            QCOMPARE(ed->IdR, nou ? -1 : idExistent);
            if (nou) {
                QCOMPARE(f_->Generator(), generator + 1); // the id is spent
                QCOMPARE(f_->RanduriGospodarie(generator + 1), 0);
            } else {
                QCOMPARE(f_->RanduriGospodarie(idExistent), inainteGospodarie);
                QVERIFY(f_->Valoare(QStringLiteral("select ADR_STR from DATE_DE_IDENTIFICARE where AN = 2012 "
                                                   "and ID_R = %1")
                                        .arg(idExistent))
                            .toString() != strada);
            }
            QCOMPARE(m.Volum, QString::number(volum));
            QCOMPARE(m.Campuri[ciAdrStr], strada);
            QCOMPARE(animal->Valori[0].Intreg, 5);
            QCOMPARE(VolPozMemorate(), std::make_pair(1, 1)); // remembered after a commit only
        }

        const int generator = f_->Generator();
        ed->RzBitBtn1Click();
        QCOMPARE(f_->Erori, QStringList());
        QCOMPARE(ed->result(), int(QDialog::Accepted));
        const int idR = nou ? generator + 1 : idExistent;
        QCOMPARE(ed->IdR, idR);
        QCOMPARE(f_->Generator(), nou ? generator + 1 : generator);
        QCOMPARE(f_->Valoare(QStringLiteral(
                                 "select ADR_STR from DATE_DE_IDENTIFICARE where AN = 2012 and ID_R = %1")
                                 .arg(idR))
                     .toString(),
                 strada);
        QCOMPARE(
            f_->Valoare(QStringLiteral("select CANT_S1 * 10 + CANT_S2 from ANIMALE_DOMESTICE where AN = 2012 "
                                       "and ID_R = %1 and ID_ANIMAL_DOM = %2")
                            .arg(idR)
                            .arg(idAnimal))
                .toInt(),
            56);
        const int randuri = f_->RanduriGospodarie(idR);
        QVERIFY(randuri > inainteGospodarie);
        QCOMPARE(VolPozMemorate(), std::make_pair(volum, 7));

        // saved again unchanged: the same rows
        ed->IncarcaPozitie(idR);
        QVERIFY(ed->SalveazaPozitia());
        QCOMPARE(f_->RanduriGospodarie(idR), randuri);
        QVERIFY(f_->Erori.isEmpty());
    }

    // A new household whose chapters hold nothing still gets its record and id.
    void pozitieNouaGoala()
    {
        auto ed = Editor();
        ed->PozitieNoua();
        ed->DateIdentificare()->Model().Volum = QStringLiteral("91");
        const int generator = f_->Generator();
        QVERIFY(ed->SalveazaPozitia());
        QCOMPARE(ed->IdR, generator + 1);
        QCOMPARE(f_->RanduriGospodarie(ed->IdR), 1);
    }

    void validare_data()
    {
        QTest::addColumn<QString>("caz");
        QTest::addColumn<bool>("salvat");
        QTest::addColumn<bool>("capitoleIntrebate");
        QTest::newRow("identification refuses") << "volum" << false << false;
        QTest::newRow("duplicate, No") << "duplicat-nu" << false << false;
        QTest::newRow("duplicate, Yes") << "duplicat-da" << true << true;
        QTest::newRow("chapter refuses") << "capitol" << false << true;
        QTest::newRow("chapter asks, Yes") << "capitol-da" << true << true;
        QTest::newRow("chapter asks, No") << "capitol-nu" << false << true;
    }
    // The pages are checked in order before anything is written; the first
    // refusal stops the save; a warning the clerk accepts lets it go on.
    void validare()
    {
        QFETCH(QString, caz);
        QFETCH(bool, salvat);
        QFETCH(bool, capitoleIntrebate);
        auto ed = Editor();
        ed->PozitieNoua();
        TModelDateIdentificare &m = ed->DateIdentificare()->Model();
        if (caz == QLatin1String("volum")) {
            m.Volum.clear();
        } else if (caz.startsWith(QLatin1String("duplicat"))) {
            // the volume, position, type and locality of an existing household
            const int idR = f_->PrimulIdR;
            auto col = [&](const char *c) {
                return f_
                    ->Valoare(QStringLiteral("select %1 from DATE_DE_IDENTIFICARE where AN = 2012 and ID_R = "
                                             "%2")
                                  .arg(QString::fromLatin1(c))
                                  .arg(idR))
                    .toInt();
            };
            m.Volum = QString::number(col("VOL"));
            m.Pozitie = QString::number(col("POZ_NR"));
            m.IndexTip = col("TIP") - 1;
            m.IdLocalitate = col("ID_LOCALITATE");
            f_->Intrebari.Raspunsuri.push_back(caz.endsWith(QLatin1String("da")));
        } else if (caz.startsWith(QLatin1String("capitol-"))) {
            m.Volum = QStringLiteral("92");
            proba_->Intreaba = true;
            f_->Intrebari.Raspunsuri.push_back(caz.endsWith(QLatin1String("da")));
        } else {
            m.Volum = QStringLiteral("92");
            proba_->Valid = false;
        }
        m.Campuri[ciAdrStr] = caz; // typed: OK does not ask whether to save an empty position
        proba_->Apeluri.clear();
        ed->RzPageControl1->setCurrentIndex(0); // another chapter in front
        const int generator = f_->Generator();
        ed->RzBitBtn1Click();
        QCOMPARE(proba_->InFataLaIntrebare, caz.startsWith(QLatin1String("capitol-")));
        QCOMPARE(ed->result(), int(salvat ? QDialog::Accepted : QDialog::Rejected));
        QCOMPARE(proba_->Apeluri.contains(QStringLiteral("Validate")), capitoleIntrebate);
        QVERIFY(!proba_->TranzactieLaIntrebare);
        QCOMPARE(f_->Generator(), salvat ? generator + 1 : generator);
        QCOMPARE(ed->IdR, salvat ? generator + 1 : -1);
        QVERIFY(f_->Erori.isEmpty());
        QCOMPARE(f_->Intrebari.Mesaje.size(), caz == QLatin1String("volum") ? 1 : 0);
        QCOMPARE(f_->Intrebari.IntrebariPuse.size(),
                 caz.startsWith(QLatin1String("duplicat")) || caz.startsWith(QLatin1String("capitol-")) ? 1
                                                                                                        : 0);
    }

    // A new household opens with the keyboard in its first field, the
    // volume: a space typed first goes there, never to OK. OK where nothing
    // was typed asks first (No: nothing saved); once something is typed it
    // saves without asking.
    void pozitieNouaNetastata()
    {
        auto ed = Editor();
        MemoreazaVolPoz(0, 0);
        ed->PozitieNoua();
        ed->show();
        QVERIFY(QTest::qWaitForWindowActive(ed.get()));
        TPgeDateDeIdentificare &id = *ed->DateIdentificare();
        QCOMPARE(QApplication::focusWidget(), id.RzNumericEdit1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(ed->isVisible());

        const int generator = f_->Generator();
        const QString volPoz = id.Model().Volum + QLatin1Char('/') + id.Model().Pozitie;
        f_->Intrebari.Raspunsuri = {false};
        ed->RzBitBtn1->click();
        QCOMPARE(f_->Intrebari.IntrebariPuse, QStringList{IntrebarePozitieGoala.arg(volPoz)});
        QVERIFY(ed->isVisible());
        QCOMPARE(f_->Generator(), generator);

        // the street typed: saved at once
        f_->Intrebari.IntrebariPuse.clear();
        id.Model().Campuri[ciAdrStr] = QStringLiteral("Livezii");
        ed->RzBitBtn1->click();
        QCOMPARE(f_->Intrebari.IntrebariPuse, QStringList());
        QCOMPARE(ed->result(), int(QDialog::Accepted));
        QCOMPARE(ed->IdR, generator + 1);
        QVERIFY(!ed->isVisible());

        // nothing typed, Yes: the empty position is saved as the clerk asked
        ed->PozitieNoua();
        f_->Intrebari.Raspunsuri = {true};
        ed->RzBitBtn1Click();
        QCOMPARE(f_->Intrebari.IntrebariPuse.size(), 1);
        QCOMPARE(ed->IdR, generator + 2);
    }

    // A chapter tab chosen by the clerk: the first cell of its grid is
    // current and has the keyboard, so that digits typed next go into it.
    void tabAlesDaTastaturaGridului()
    {
        auto ed = Editor();
        ed->PozitieNoua();
        ed->show();
        QVERIFY(QTest::qWaitForWindowExposed(ed.get()));
        ed->RzPageControl1->setCurrentIndex(0);
        ed->RzPageControl1->setFocus();
        ed->RzPageControl1->setCurrentIndex(6); // chapter VII
        TZubVirtualGrid *g = Animale(*ed).G;
        QTRY_VERIFY(g->hasFocus());
        // the first row that is not a total (row 01 adds up the ones after it)
        QCOMPARE(g->Col(), g->FixedCols());
        TModelGridCapitol &m = Animale(*ed).Model();
        const int index = g->Row() - g->FixedRows();
        QVERIFY(index > 0 && index < m.Count());
        QVERIFY(!m.Linie(index)->EsteTotal());
        for (int i = 0; i < index; ++i)
            QVERIFY(m.Linie(i)->EsteTotal());
    }

    // While a household is open the pages' statements stay prepared (the
    // editor's keeper): a second save prepares none of its own; closing the
    // window lets them go.
    void instructiuniPregatiteOData()
    {
        const auto pregatite = [this] {
            return f_->Rezultat(QStringLiteral("select MON$STATEMENT_ID from MON$STATEMENTS where "
                                               "MON$ATTACHMENT_ID = current_connection and MON$SQL_TEXT not "
                                               "containing 'MON$' order by 1"));
        };
        const QStringList inainte = pregatite();
        auto ed = Editor();
        ed->IncarcaPozitie(f_->PrimulIdR + 2);
        // the first save inserts the rows it changes, the next ones update them
        QStringList aDouaSalvare;
        for (int salvare = 1; salvare <= 3; ++salvare) {
            Schimba(*ed, 0, 0, salvare);
            for (int slot : {3, 6, 8})
                Schimba(*ed, slot, 0, 1);
            QVERIFY(ed->SalveazaPozitia());
            if (salvare == 2)
                aDouaSalvare = pregatite();
        }
        QVERIFY(aDouaSalvare.size() > inainte.size() + 3);
        QCOMPARE(pregatite(), aDouaSalvare);
        ed->accept();
        QVERIFY(pregatite().size() <= inainte.size() + 2); // the one each shared query still holds
        QVERIFY(f_->Erori.isEmpty());
    }

    // A household deleted from another workstation while it is open: the
    // save fails, nothing of it is written back, the editor keeps the entries.
    void pozitieStearsaIntreTimp()
    {
        auto ed = Editor();
        const int idR = f_->PrimulIdR + 1;
        ed->IncarcaPozitie(idR);
        TLinieValori *animal = AnimalNestocat(*ed);
        animal->Valori[0].Intreg = 3;
        ed->DateIdentificare()->Model().Campuri[ciAdrNr] = QStringLiteral("9");
        f_->Executa(QStringLiteral("delete from DATE_DE_IDENTIFICARE where ID_R = %1").arg(idR));

        QVERIFY(!ed->SalveazaPozitia());
        QCOMPARE(f_->Erori, QStringList{MesajIdentificareDisparuta});
        QCOMPARE(f_->RanduriGospodarie(idR), 0);
        QCOMPARE(ed->IdR, idR);
        QCOMPARE(ed->DateIdentificare()->Model().Campuri[ciAdrNr], QStringLiteral("9"));
        QCOMPARE(animal->Valori[0].Intreg, 3);
    }

    // Another workstation deletes the year (every year-bound table reserved,
    // as "Sterge an complet" does, then its rows deleted) while a household is
    // open: OK waits behind it a few seconds at most. Committed meanwhile, the
    // household is said to be deleted from another computer the first time;
    // still running, the save is refused in the clerk's words as a year being
    // deleted or copied on another computer (none of the server's English).
    // Nothing is written either way and the entries stay.
    void anStersDeAltPost_data()
    {
        QTest::addColumn<int>("an");         // deleted: no other test works in it
        QTest::addColumn<int>("comiteDupa"); // ms after the save starts
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("deletion committed while OK waits") << 2013 << 700 << MesajIdentificareDisparuta;
        QTest::newRow("deletion still running")
            << 2014 << 15000
            << QStringLiteral(
                   "Alt calculator sterge sau copiaza chiar acum datele unui an din registru (\"Sterge an "
                   "complet\" sau \"Transfer date anual\") si pana termina nu se poate salva nicio pozitie. "
                   "Nu am salvat nimic: datele scrise de dumneavoastra au ramas in fereastra; salvati din "
                   "nou "
                   "peste cateva momente.");
    }
    void anStersDeAltPost()
    {
        QFETCH(int, an);
        QFETCH(int, comiteDupa);
        QFETCH(QString, mesaj);
        f_->Reseteaza(an);
        auto ed = Editor();
        const int idR = f_->PrimulIdR + 2; // one no other test deletes
        ed->IncarcaPozitie(idR);
        TLinieValori *animal = AnimalNestocat(*ed);
        animal->Valori[0].Intreg = 3;
        ed->DateIdentificare()->Model().Campuri[ciAdrNr] = QStringLiteral("9");
        const int randuri = f_->RanduriGospodarie(idR);

        test::EditorFixture::AltPost post2(*f_);
        Transaction stergere(post2.Modul.Db);
        {
            TransactionGuard garda(stergere);
            Query q(stergere);
            q.SetSQL(
                QStringLiteral("select distinct trim(RF.RDB$RELATION_NAME) from RDB$RELATION_FIELDS RF join "
                               "RDB$RELATIONS R on R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME where "
                               "RF.RDB$FIELD_NAME = 'AN' and coalesce(R.RDB$SYSTEM_FLAG, 0) = 0 and "
                               "R.RDB$VIEW_BLR is null"));
            QStringList anuale;
            for (q.Open(); !q.Eof(); q.Next())
                anuale << q.Fields(0).AsString();
            stergere.SetReservations(anuale);
        }
        stergere.StartTransaction();
        {
            Query q(stergere);
            q.SetSQL(QStringLiteral("delete from DATE_DE_IDENTIFICARE where AN = %1").arg(an));
            q.ExecQuery();
        }
        std::atomic<bool> gata = false;
        std::thread comite([&] {
            for (int t = 0; t < comiteDupa && !gata; t += 10)
                QThread::msleep(10);
            if (comiteDupa < 15000)
                stergere.Commit();
        });
        QElapsedTimer ceas;
        ceas.start();
        const bool salvat = ed->SalveazaPozitia();
        const qint64 durata = ceas.elapsed();
        gata = true;
        comite.join();
        if (stergere.InTransaction())
            stergere.Rollback();
        QVERIFY(!salvat);
        QCOMPARE(f_->Erori, QStringList{mesaj});
        // the wait is two seconds: far below the twenty the window froze for, with room for a loaded machine
        QVERIFY2(durata < 12000, qPrintable(QString::number(durata)));
        QVERIFY(!gTr->InTransaction());
        if (comiteDupa < 15000)
            QCOMPARE(
                f_->Numar(QStringLiteral("select count(*) from DATE_DE_IDENTIFICARE where AN = %1").arg(an)),
                0);
        else
            QCOMPARE(f_->RanduriGospodarie(idR), randuri);
        QCOMPARE(
            f_->Numar(QStringLiteral("select count(*) from DATE_DE_IDENTIFICARE where AN = %1 and ID_R = %2 "
                                     "and ADR_NR = '9'")
                          .arg(an)
                          .arg(idR)),
            0);
        QCOMPARE(ed->DateIdentificare()->Model().Campuri[ciAdrNr], QStringLiteral("9"));
        QCOMPARE(animal->Valori[0].Intreg, 3);
    }

    // A new household in a locality another workstation deleted after the
    // editor offered it: refused with a Romanian message naming the locality,
    // nothing written, the clerk's entries kept.
    void localitateStearsaIntreTimp()
    {
        f_->Executa(
            QStringLiteral("insert into CFG_LOCALITATI (ID_LOCALITATE, DENUMIRE) values (77, 'Deal')"));
        f_->Lucreaza(*f_->Dm);
        auto ed = Editor();
        ed->PozitieNoua();
        TModelDateIdentificare &m = ed->DateIdentificare()->Model();
        m.Volum = QStringLiteral("93");
        m.IdLocalitate = 77;
        m.Campuri[ciAdrStr] = QStringLiteral("Lunga");
        {
            test::EditorFixture::AltPost post2(*f_);
            Transaction tr(post2.Modul.Db);
            TransactionGuard garda(tr);
            Query q(tr);
            q.SetSQL(QStringLiteral("delete from CFG_LOCALITATI where ID_LOCALITATE = 77"));
            q.ExecQuery();
            garda.Commit();
        }
        QVERIFY(!ed->SalveazaPozitia());
        QCOMPARE(
            f_->Erori,
            QStringList{QStringLiteral(
                "Nu se poate salva: localitatea aleasa nu mai exista in baza de date (\"ID_LOCALITATE\" = "
                "77), poate din cauza unei stergeri facute intre timp de pe alt calculator. Alegeti alta "
                "valoare si salvati din nou.")});
        QCOMPARE(ed->IdR, -1);
        QCOMPARE(m.IdLocalitate, 77);
        QCOMPARE(m.Campuri[ciAdrStr], QStringLiteral("Lunga"));
        QCOMPARE(f_->Numar(QStringLiteral("select count(*) from DATE_DE_IDENTIFICARE where VOL = 93")), 0);
        QVERIFY(!gTr->InTransaction());
        f_->Lucreaza(*f_->Dm);
    }

    void duplicatSalvatInTimpulIntrebarii_data()
    {
        QTest::addColumn<bool>("raspuns");
        QTest::newRow("No") << false;
        QTest::newRow("Yes") << true;
    }
    // While the clerk answers a chapter's question, another workstation saves
    // a household with the same volume, position, type and locality: the save
    // asks the duplicate question before it writes, and goes in only on Yes.
    void duplicatSalvatInTimpulIntrebarii()
    {
        QFETCH(bool, raspuns);
        test::EditorFixture::AltPost post2(*f_);
        auto ed = Editor();
        ed->PozitieNoua();
        TModelDateIdentificare &m = ed->DateIdentificare()->Model();
        m.Volum = QStringLiteral("94");
        m.Pozitie = QStringLiteral("7");
        proba_->Intreaba = true;
        proba_->LaIntrebare = [&] {
            Transaction tr(post2.Modul.Db);
            TransactionGuard garda(tr);
            Query q(tr);
            q.SetSQL(
                QStringLiteral("insert into DATE_DE_IDENTIFICARE (AN, ID_R, ID_LOCALITATE, TIP, VOL, POZ_NR) "
                               "values (2012, 9000, :L, :T, 94, 7)"));
            q.ParamByName("L").SetAsInteger(m.IdLocalitate);
            q.ParamByName("T").SetAsInteger(m.IndexTip + 1);
            q.ExecQuery();
            garda.Commit();
        };
        f_->Intrebari.Raspunsuri = {true, raspuns};
        const auto sterge = qScopeGuard(
            [this] { f_->Executa(QStringLiteral("delete from DATE_DE_IDENTIFICARE where VOL = 94")); });
        QCOMPARE(ed->SalveazaPozitia(), raspuns);
        QCOMPARE(f_->Intrebari.IntrebariPuse,
                 (QStringList{QStringLiteral("Ignorati eroarea?"),
                              QStringLiteral("Mai exista o inregistrare cu numarul de pozitie: 7 din volumul "
                                             "94!\r\nIgnorati eroarea?")}));
        QVERIFY(!proba_->TranzactieLaIntrebare);
        QVERIFY(!gTr->InTransaction());
        QCOMPARE(
            f_->Numar(QStringLiteral("select count(*) from DATE_DE_IDENTIFICARE where AN = 2012 and VOL = 94 "
                                     "and POZ_NR = 7")),
            raspuns ? 2 : 1);
        QVERIFY(f_->Erori.isEmpty());
    }

    // Leaving the window: changes made since the load are given up only when
    // the clerk says so; values typed back as they were are no change.
    void renuntare_data()
    {
        QTest::addColumn<QString>("schimbare"); // identificare, capitol, inapoi, nimic
        QTest::addColumn<QString>("iesire");    // renunt, escape, escapeGrila, inchidere
        QTest::addColumn<bool>("raspuns");
        QTest::addColumn<bool>("intrebat");
        QTest::addColumn<bool>("inchis");
        QTest::newRow("nothing changed, Renunt") << "nimic"
                                                 << "renunt" << false << false << true;
        QTest::newRow("nothing changed, close box") << "nimic"
                                                    << "inchidere" << false << false << true;
        QTest::newRow("typed back as it was") << "inapoi"
                                              << "escape" << false << false << true;
        QTest::newRow("street typed, Renunt, No") << "identificare"
                                                  << "renunt" << false << true << false;
        QTest::newRow("street typed, Escape, No") << "identificare"
                                                  << "escape" << false << true << false;
        QTest::newRow("street typed, close box, No") << "identificare"
                                                     << "inchidere" << false << true << false;
        QTest::newRow("street typed, Renunt, Yes") << "identificare"
                                                   << "renunt" << true << true << true;
        QTest::newRow("chapter cell, Escape in the grid, No") << "capitol"
                                                              << "escapeGrila" << false << true << false;
        QTest::newRow("chapter cell, close box, Yes") << "capitol"
                                                      << "inchidere" << true << true << true;
    }
    void renuntare()
    {
        QFETCH(QString, schimbare);
        QFETCH(QString, iesire);
        QFETCH(bool, raspuns);
        QFETCH(bool, intrebat);
        QFETCH(bool, inchis);
        auto ed = Editor();
        ed->IncarcaPozitie(f_->PrimulIdR + 3);
        ed->show();
        QVERIFY(QTest::qWaitForWindowExposed(ed.get()));
        QLineEdit *strada = ed->DateIdentificare()->Edit(ciAdrStr);
        const QString inainte = strada->text();
        strada->setFocus();
        if (schimbare == QLatin1String("identificare") || schimbare == QLatin1String("inapoi"))
            QTest::keyClicks(strada, QStringLiteral("x"));
        if (schimbare == QLatin1String("inapoi"))
            QTest::keyClick(strada, Qt::Key_Backspace);
        QCOMPARE(strada->text() == inainte, schimbare != QLatin1String("identificare"));
        TLinieValori *animal = AnimalNestocat(*ed);
        if (schimbare == QLatin1String("capitol")) {
            TZubValoareDate v;
            v.SetAsInteger(4);
            Animale(*ed).Model().Stocheaza(*animal, 2, v);
        }
        f_->Intrebari.Raspuns = raspuns;
        if (iesire == QLatin1String("renunt"))
            QTest::mouseClick(ed->RzBitBtn2, Qt::LeftButton);
        else if (iesire == QLatin1String("escape"))
            QTest::keyClick(strada, Qt::Key_Escape);
        else if (iesire == QLatin1String("escapeGrila"))
            QTest::keyClick(Animale(*ed).G, Qt::Key_Escape);
        else
            ed->close();
        QCOMPARE(f_->Intrebari.IntrebariPuse, intrebat ? QStringList{MesajRenuntare} : QStringList());
        QCOMPARE(ed->isVisible(), !inchis);
        if (!inchis) {
            // the clerk's entries are still there
            QCOMPARE(strada->text() != inainte, schimbare == QLatin1String("identificare"));
            QCOMPARE(animal->Valori[0].Intreg, schimbare == QLatin1String("capitol") ? 4 : 0);
            QCOMPARE(ed->result(), 0);
            ed->grab().save(QDir::temp().filePath(QStringLiteral("editor-ramas-deschis.png")));
        } else {
            QCOMPARE(ed->result(), int(QDialog::Rejected));
        }
        f_->Intrebari.Raspuns = false;
    }

    void doiFunctionari_data()
    {
        QTest::addColumn<int>("paginaA");
        QTest::addColumn<int>("tabA");
        QTest::addColumn<int>("paginaB");
        QTest::addColumn<int>("tabB");
        QTest::addColumn<bool>("refuzat");
        QTest::newRow("identification") << 0 << 0 << 0 << 0 << true;
        for (int slot : {3, 6, 7, 8, 9})
            QTest::addRow("chapter slot %d", slot) << slot << 0 << slot << 0 << true;
        // the pages of several grids: areas, square metres, counts, hectares
        QTest::newRow("chapter IV a") << 4 << 0 << 4 << 0 << true;
        QTest::newRow("chapter IV c") << 4 << 2 << 4 << 2 << true;
        QTest::newRow("chapter V a") << 5 << 0 << 5 << 0 << true;
        QTest::newRow("chapter X b") << 10 << 1 << 10 << 1 << true;
        QTest::newRow("different chapters") << 8 << 0 << 9 << 0 << false;
        QTest::newRow("different grids of chapter IV") << 4 << 0 << 4 << 1 << false;
    }
    // Two clerks (two connections) on one household, both opened before
    // either saved: the first save is kept. The second, over what the first
    // changed, is refused with the Romanian message and a question, as often
    // as OK is pressed; nothing of it is written and its entries stay, until
    // the clerk chooses to open the household again as it is now. Changes of
    // different chapters, or different grids of one chapter, are both kept.
    void doiFunctionari()
    {
        QFETCH(int, paginaA);
        QFETCH(int, tabA);
        QFETCH(int, paginaB);
        QFETCH(int, tabB);
        QFETCH(bool, refuzat);
        const int idR = f_->PrimulIdR + 3;
        test::EditorFixture::AltPost post2(*f_);
        auto edA = Editor();
        auto edB = Editor();
        QString deA, deB;
        test::EditorFixture::PasiDouaPosturi p;
        p.Deschide1 = [&] { edA->IncarcaPozitie(idR); };
        p.Deschide2 = [&] { edB->IncarcaPozitie(idR); };
        p.Salveaza1 = [&] {
            Schimba(*edA, paginaA, tabA, 11);
            deA = Citeste(*edA, paginaA, tabA);
            QVERIFY(edA->SalveazaPozitia());
        };
        p.Salveaza2 = [&] {
            Schimba(*edB, paginaB, tabB, 22);
            deB = Citeste(*edB, paginaB, tabB);
            if (refuzat)
                f_->Intrebari.Raspunsuri = {false, false, true};
            return edB->SalveazaPozitia();
        };
        p.Pastrate = [&] { QCOMPARE(Citeste(*edB, paginaB, tabB), deB); };
        // OK again: asked again, and still nothing written, until "Yes" opens the household
        // again as the first clerk left it
        p.DupaRefuz = [&] {
            QVERIFY(!edB->SalveazaPozitia());
            // worded so that it holds after a restore of the register as well
            QCOMPARE(
                f_->Intrebari.IntrebariPuse,
                QStringList(2, QStringLiteral(
                                   "Datele acestei pozitii din registru nu mai sunt cele citite cand ati "
                                   "deschis-o: au fost modificate de pe alt calculator sau registrul a fost "
                                   "restaurat dintr-o copie de siguranta.\r\nNu am salvat nimic: datele "
                                   "scrise de dumneavoastra au ramas in fereastra.\r\n\r\nDoriti sa "
                                   "redeschideti pozitia, ca sa vedeti datele ei asa cum sunt acum in "
                                   "registru? Datele scrise aici se vor pierde.")));
            QCOMPARE(Citeste(*edB, paginaB, tabB), deB);
            QVERIFY(!gTr->InTransaction());
            QVERIFY(f_->Erori.isEmpty());
            QVERIFY(!edB->SalveazaPozitia());
            QCOMPARE(Citeste(*edB, paginaA, tabA), deA);
            QVERIFY(edB->SalveazaPozitia());
        };
        p.Verifica = [&] {
            edA->IncarcaPozitie(idR);
            QCOMPARE(Citeste(*edA, paginaA, tabA), deA);
            if (!refuzat)
                QCOMPARE(Citeste(*edA, paginaB, tabB), deB);
        };
        f_->DouaPosturi(post2, p, refuzat);
    }

    // The case of the complaint: one clerk changes the street, an animal row
    // and zeroes a row of chapter III; the other, who opened the household
    // before, changes the house number. The second save is refused, and the
    // first clerk's street, animal and deleted row stay as saved.
    void stradaAnimalSiRandSters()
    {
        const int idR = f_->PrimulIdR + 2;
        // a stored animal and a stored land row
        const int idAnimal =
            f_->Numar(QStringLiteral("select min(ID_ANIMAL_DOM) from CFG_ANIMALE_DOMESTICE where "
                                     "AN = 2012 and coalesce(trim(FORMULA), '') = ''"));
        const int idTeren =
            f_->Numar(QStringLiteral("select min(ID_MOD_UTIL) from CFG_SUPR_AGR where AN = 2012 and "
                                     "VIZIBIL = 'D' and coalesce(trim(FORMULA), '') = ''"));
        f_->Executa(
            QStringLiteral("update or insert into ANIMALE_DOMESTICE (AN, ID_R, ID_ANIMAL_DOM, CANT_S1, "
                           "CANT_S2) values (2012, ?, ?, 3, 0)"),
            {idR, idAnimal});
        f_->Executa(QStringLiteral("update or insert into UTILIZARE_SUPR_AGR (AN, ID_R, ID_MOD_UTIL, SUPR, "
                                   "MENTIUNI) values (2012, ?, ?, ?, null)"),
                    {idR, idTeren, qlonglong(5000 * CurrencyScale)});
        // street | number | the land row | the animals
        auto stare = [&] {
            return QStringList{
                f_->Valoare(QStringLiteral(
                                "select ADR_STR || '|' || coalesce(ADR_NR, '') || '|' || (select count(*) "
                                "from UTILIZARE_SUPR_AGR u where u.AN = 2012 and u.ID_R = %1 and "
                                "u.ID_MOD_UTIL = %2) || '|' || (select CANT_S1 from ANIMALE_DOMESTICE a "
                                "where a.AN = 2012 and a.ID_R = %1 and a.ID_ANIMAL_DOM = %3) from "
                                "DATE_DE_IDENTIFICARE where AN = 2012 and ID_R = %1")
                                .arg(idR)
                                .arg(idTeren)
                                .arg(idAnimal))
                    .toString()};
        };
        test::EditorFixture::AltPost post2(*f_);
        auto edA = Editor();
        auto edB = Editor();
        test::EditorFixture::PasiDouaPosturi p;
        p.Deschide1 = [&] { edA->IncarcaPozitie(idR); };
        p.Deschide2 = [&] { edB->IncarcaPozitie(idR); };
        p.Salveaza1 = [&] {
            TModelDateIdentificare &idA = edA->DateIdentificare()->Model();
            idA.Campuri[ciAdrStr] = QStringLiteral("Strada Noua");
            TModelGridCapitol &animale = Animale(*edA).Model();
            TModelGridCapitol &suprafete = dynamic_cast<TPaginaCapitol &>(*edA->Slot(3).Pagina).Model();
            TLinieValori *animal = animale.LinieCuId(idAnimal);
            TLinieValori *teren = suprafete.LinieCuId(idTeren);
            QVERIFY(animal && animal->Incarcata && teren && teren->Incarcata);
            TZubValoareDate v;
            v.SetAsInteger(animal->Valori[0].Intreg + 5);
            animale.Stocheaza(*animal, 2, v);
            v.SetAsInteger(0);
            suprafete.Stocheaza(*teren, 2, v);
            v.SetAsCurrency4Zecimale(0);
            suprafete.Stocheaza(*teren, 3, v);
            teren->Mentiuni.clear();
            QVERIFY(edA->SalveazaPozitia());
            const QString dupaA = stare().first();
            QVERIFY2(dupaA.startsWith(QStringLiteral("Strada Noua|")) &&
                         dupaA.endsWith(QStringLiteral("|0|8")),
                     qPrintable(dupaA));
        };
        p.Salveaza2 = [&] {
            edB->DateIdentificare()->Model().Campuri[ciAdrNr] = QStringLiteral("99");
            return edB->SalveazaPozitia();
        };
        p.Stocat = stare;
        p.Pastrate = [&] {
            QCOMPARE(edB->DateIdentificare()->Model().Campuri[ciAdrNr], QStringLiteral("99"));
        };
        f_->DouaPosturi(post2, p, true);
    }

    void versiuniCitite_data()
    {
        QTest::addColumn<QString>("schimbare"); // run from another connection after the read
        QTest::addColumn<bool>("refuzat");
        QTest::newRow("nothing") << "" << false;
        QTest::newRow("a member changed")
            << "update COMPONENTA set NUME = NUME || 'x' where AN = 2012 and ID_R = %1 "
               "and COD_RAND = (select min(COD_RAND) from COMPONENTA where AN = 2012 "
               "and ID_R = %1)"
            << true;
        QTest::newRow("a member removed")
            << "delete from COMPONENTA where AN = 2012 and ID_R = %1 and COD_RAND = "
               "(select max(COD_RAND) from COMPONENTA where AN = 2012 and ID_R = %1)"
            << true;
        QTest::newRow("a member added")
            << "insert into COMPONENTA (AN, ID_R, COD_RAND, NUME) values (2012, %1, '99', 'Nou')" << true;
    }
    // The check of a page that replaces its rows as a whole (the household's
    // members): any change committed since the read refuses the save.
    void versiuniCitite()
    {
        QFETCH(QString, schimbare);
        QFETCH(bool, refuzat);
        const int idR = f_->PrimulIdR;
        const QString sql = QStringLiteral("select RDB$RECORD_VERSION from COMPONENTA where (AN = 2012) and "
                                           "(ID_R = %1)")
                                .arg(idR);
        TVersiuniCitite citite;
        {
            TransactionGuard garda(*gTr);
            Query q(*gTr);
            q.SetSQL(QStringLiteral("select RDB$RECORD_VERSION from COMPONENTA where (AN = 2012) and "
                                    "(ID_R = %1)")
                         .arg(idR));
            for (q.Open(); !q.Eof(); q.Next())
                citite.Adauga(q.Fields(0).AsInt64());
        }
        if (!schimbare.isEmpty()) {
            test::EditorFixture::AltPost post2(*f_);
            post2.Modul.Db.ExecuteImmediate(schimbare.arg(idR));
        }
        TransactionGuard garda(*gTr);
        Query q(*gTr);
        q.SetSQL(sql);
        bool refuz = false;
        try {
            citite.Verifica(q);
        } catch (const EModificatDeAltPost &) {
            refuz = true;
        }
        QCOMPARE(refuz, refuzat);
    }

    // A household of the generator with every chapter filled, changed on the
    // identification and on every chapter grid: a failure in the last write of
    // the save (chapter X) leaves every row of the household as it was, and
    // the clerk's entries stay in the window.
    void totulSauNimic()
    {
        const int idR = f_->PrimulIdR + 2;
        const QStringList tabele = f_->Rezultat(QStringLiteral(
            "select trim(F.RDB$RELATION_NAME) from RDB$RELATION_FIELDS F join RDB$RELATIONS R on "
            "R.RDB$RELATION_NAME = F.RDB$RELATION_NAME where F.RDB$FIELD_NAME = 'ID_R' and "
            "coalesce(R.RDB$SYSTEM_FLAG, 0) = 0 and R.RDB$VIEW_BLR is null order by 1"));
        QVERIFY(tabele.size() > 15);
        const auto stare = [&] {
            QStringList randuri;
            for (const QString &t : tabele)
                randuri << f_->Rezultat(QStringLiteral("select T.RDB$RECORD_VERSION, T.* from %1 T where "
                                                       "T.ID_R = %2 order by 2, 3, 4")
                                            .arg(t)
                                            .arg(idR));
            return randuri;
        };
        const QStringList inainte = stare();
        QVERIFY(inainte.size() > 40); // every chapter holds rows

        f_->Executa(QStringLiteral("create exception E_PROBA 'scriere refuzata'"));
        f_->Executa(QStringLiteral("create trigger T_PROBA for APL_INGR_AMEND_PEST before insert or update "
                                   "or delete as begin exception E_PROBA; end"));
        const auto curata = qScopeGuard([this] {
            f_->Executa(QStringLiteral("drop trigger T_PROBA"));
            f_->Executa(QStringLiteral("drop exception E_PROBA"));
        });

        auto ed = Editor();
        ed->IncarcaPozitie(idR);
        const QList<std::pair<int, int>> grile = {{3, 0}, {4, 0}, {4, 1}, {5, 0}, {5, 1},
                                                  {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}};
        Schimba(*ed, 0, 0, 7);
        QStringList scrise{Citeste(*ed, 0)};
        for (const auto &[slot, tab] : grile) {
            Schimba(*ed, slot, tab, 1);
            scrise << Citeste(*ed, slot, tab);
        }
        ed->RzBitBtn1Click();
        QCOMPARE(f_->Erori.size(), 1);
        QVERIFY2(f_->Erori.first().contains(QStringLiteral("scriere refuzata")),
                 qPrintable(f_->Erori.first()));
        QVERIFY(ed->result() != int(QDialog::Accepted));
        QCOMPARE(stare(), inainte);
        QStringList ramase{Citeste(*ed, 0)};
        for (const auto &[slot, tab] : grile)
            ramase << Citeste(*ed, slot, tab);
        QCOMPARE(ramase, scrise);
    }

    // Enter on a control that does not take it (a tab, a check box) presses
    // no button of the window: the identification neither opens nor closes.
    void enterFaraButon()
    {
        auto ed = Editor();
        ed->IncarcaPozitie(f_->PrimulIdR);
        ed->show();
        QVERIFY(QTest::qWaitForWindowExposed(ed.get()));
        const TModelDateIdentificare &m = ed->DateIdentificare()->Model();
        for (const bool rezumat : {true, false}) {
            QCOMPARE(m.Rezumat, rezumat);
            QTest::keyClick(ed.get(), Qt::Key_Return);
            QCOMPARE(m.Rezumat, rezumat);
            ed->DateIdentificare()->ComutaRezumat();
        }
        QCOMPARE(ed->result(), int(QDialog::Rejected));
        QVERIFY(ed->isVisible());
        ed->hide();
    }

    // Cancel, then another household: every page shows only the second one.
    void renuntSiAltaPozitie()
    {
        auto ed = Editor();
        ed->IncarcaPozitie(f_->PrimulIdR + 2);
        ed->DateIdentificare()->Model().Campuri[ciReprLegal] = QStringLiteral("tastat");
        Animale(*ed).Model().Linie(0)->Valori[0].Intreg = 777;
        ed->reject();
        ed->IncarcaPozitie(f_->PrimulIdR + 3);
        QCOMPARE(
            ed->DateIdentificare()->Model().Campuri[ciReprLegal],
            f_->Valoare(QStringLiteral("select coalesce(REPR_LEGAL, '') from DATE_DE_IDENTIFICARE where AN = "
                                       "2012 and ID_R = %1")
                            .arg(f_->PrimulIdR + 3))
                .toString());
        QVERIFY(Animale(*ed).Model().Linie(0)->Valori[0].Intreg != 777);
    }
};

QTEST_MAIN(TstEditorPozitie)
#include "tst_editorpozitie.moc"
