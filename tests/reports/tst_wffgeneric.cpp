// The position-selection wizard driven through its pages on a small register,
// and the SQL it hands back run against that register.

#include "devsupport/GeneratorGospodarii.h"
#include "reports/WizFramePagini.h"
#include "tests/administration/ConfigurareFixture.h"
#include "tests/support/SamplePages.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "foundation/controls/ZubEditors.h"

using namespace glebar;
using namespace glebar::test;

namespace {

// The register of the list tests, with streets that show the faults: O'Neil in
// two localities, MORII beside Morii in Vadu.
struct Registru : ConfigurareFixture
{
    // Adds households 10, 11 and 12 of 2012, all in volume 3, to the fixture's register. Household
    // 10 sits in Vadu and 11 in Stefanesti, both on O'Neil. Household 12 sits in Vadu on MORII,
    // beside the Morii that the aceeasiStrada test finds on household 1.
    Registru()
    {
        // Type 1, house number 15: the only position that the strada test expects to survive its
        // filter.
        R.Pozitie(2012, 10, RegistruMic::Vadu, 1, 3, 1, QStringLiteral("O'Neil"), QStringLiteral("15"));
        // Type 3, so a street filter that ignored the locality would let it through the type
        // filter too.
        R.Pozitie(2012, 11, RegistruMic::Stefanesti, 3, 3, 2, QStringLiteral("O'Neil"), QStringLiteral("4"));
        // Upper-case spelling of a street that is already present in Vadu as Morii; the street
        // page has to merge the two into one entry.
        R.Pozitie(2012, 12, RegistruMic::Vadu, 1, 3, 3, QStringLiteral("MORII"), QStringLiteral("8"));
    }

    // The households the selection's query returns, in its order.
    QStringList Gospodarii(const TSelectiePozitii &s)
    {
        // Rezultat gives each row as its fields joined by '|'; only the first field, the household
        // id, is kept, in the order the query returns them.
        QStringList id;
        for (const QString &rand : Rezultat(s.SqlGospodarii(2012)))
            id << rand.section(QLatin1Char('|'), 0, 0);
        return id;
    }
};

// Plays the clerk in the wizard (QVERIFY and QCOMPARE leave the steps early);
// the wizard's result is what the prompt returns.
std::function<int(QDialog &)> Functionar(std::function<void(TWFFGENERIC &)> pasi)
{
    // Fereastra hands the shown dialog to this callback, which treats it as the wizard. If a
    // QVERIFY or QCOMPARE fails, pasi returns early and result() reports whatever the wizard holds
    // at that point.
    return [pasi = std::move(pasi)](QDialog &d) {
        auto &w = static_cast<TWFFGENERIC &>(d);
        pasi(w);
        return w.result();
    };
}

// Returns null when the current page is of another class, after naming the real class in a
// warning. QVERIFY(Pagina<...>(w)) therefore works as a check of which page is showing.
template <class T> T *Pagina(TWFFGENERIC &w)
{
    auto *p = qobject_cast<T *>(w.PaginaCurenta());
    if (!p)
        qWarning("unexpected page %s", w.PaginaCurenta()->metaObject()->className());
    return p;
}

// A real mouse click, so each step goes through the same Next handling as the clerk: the page is
// checked, then either a message is shown or the wizard moves on.
void Inainte(TWFFGENERIC &w)
{
    QTest::mouseClick(w.BtnInainte, Qt::LeftButton);
}

// Exactly one item must carry this text. On any other count QCOMPARE leaves the helper before
// anything is ticked.
void Bifeaza(QListWidget *lista, const QString &text)
{
    const auto gasite = lista->findItems(text, Qt::MatchExactly);
    QCOMPARE(gasite.size(), 1);
    gasite.first()->setCheckState(Qt::Checked);
}

// Saves the wizard as the clerk sees it.
void Fotografiaza(TWFFGENERIC &w, const QString &nume)
{
    // The file goes to the temp directory as wizard-<name>.png; an existing picture with the same
    // name is overwritten.
    const QString cale = QDir::temp().filePath(QStringLiteral("wizard-%1.png").arg(nume));
    w.grab().save(cale);
    KeepForLooking(cale);
}

} // namespace

class TstWffGeneric : public QObject
{
    Q_OBJECT

private slots:
    // Types 1 and 3, the locality Vadu, the street O'Neil: the one household
    // of type 1 on O'Neil in Vadu. Each page is saved as a picture on the way.
    void strada()
    {
        Registru f;
        f.Fereastra(Functionar([&](TWFFGENERIC &w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("Filtru"));
            QVERIFY(!w.BtnInapoi->isVisible());
            auto *tip = Pagina<TWizFramePagTipPers>(w);
            // Boxes 0 and 2 become TIP = 1 and TIP = 3 in TotalSql, joined by or.
            tip->Tip[0]->setChecked(true);
            tip->Tip[2]->setChecked(true);
            Fotografiaza(w, "1-tip");
            Inainte(w);
            auto *loc = Pagina<TWizFramePagLocalitati>(w);
            QVERIFY(w.BtnInapoi->isVisible());
            // The locality list stays disabled until the chosen-localities radio is set.
            QVERIFY(!loc->RzCheckListLoc->isEnabled());
            loc->RadioAlese->setChecked(true);
            QVERIFY(loc->RzCheckListLoc->isEnabled());
            Bifeaza(loc->RzCheckListLoc, QStringLiteral("Vadu"));
            Fotografiaza(w, "2-localitati");
            Inainte(w);
            auto *str = Pagina<TWizFrameStrazi>(w);
            // only Vadu's streets, MORII and Morii once
            QStringList texte;
            for (int i = 0; i < str->RzCheckListStr->count(); ++i)
                texte << str->RzCheckListStr->item(i)->text();
            // Four entries for Vadu, with MORII and Morii counted as one entry. Stefanesti's
            // O'Neil is absent because only Vadu is ticked.
            QCOMPARE(texte.size(), 4);
            QCOMPARE(texte.filter(QStringLiteral("str. morii"), Qt::CaseInsensitive).size(), 1);
            str->RadioAlese->setChecked(true);
            // Each street entry is prefixed with its locality, which keeps the two O'Neil streets
            // apart.
            Bifeaza(str->RzCheckListStr, QStringLiteral("Vadu str. O'Neil"));
            Fotografiaza(w, "3-strazi");
            Inainte(w);
            // The number, volume, position and order pages are left at their defaults, so they add
            // nothing to TotalSql.
            Fotografiaza(w, "4-numere");
            Inainte(w);
            Fotografiaza(w, "5-volume");
            Inainte(w);
            Fotografiaza(w, "6-pozitii");
            Inainte(w);
            Fotografiaza(w, "7-ordine");
            Inainte(w);
            auto *ultima = Pagina<TWizFrameUltimaPag>(w);
            // On the summary page the Next button reads Finalizeaza, and the next click accepts
            // the wizard.
            QCOMPARE(w.BtnInainte->text(), QStringLiteral("Finalizeaza"));
            QCOMPARE(ultima->Valoare("strazi")->text(), QStringLiteral("Vadu str. O'Neil"));
            Fotografiaza(w, "8-rezumat");
            Inainte(w);
        }));
        const auto s = AlegePozitii();
        QVERIFY(s);
        // Each clause begins with " and " and ends with CRLF. The street is paired with its
        // locality id, and the apostrophe in O'Neil is doubled inside the SQL literal.
        QCOMPARE(s->TotalSql,
                 QStringLiteral(" and (  (TIP = 1)  or (TIP = 3) )\r\n and \r\n(ID_LOCALITATE IN (1) )\r\n"
                                " and \r\n(((ID_LOCALITATE = 1) AND (ADR_STR = 'O''Neil')))\r\n"));
        // Default order when the order page is left untouched.
        QCOMPARE(s->OrderSql, QStringLiteral("order by VOL, POZ_NR"));
        QCOMPARE(s->TipPers, QStringLiteral("   PF (loc.);   PJ (loc.);"));
        QCOMPARE(s->Localitati, QStringLiteral("Vadu"));
        QCOMPARE(s->Numere, QStringLiteral("Toate numerele."));
        // Household 11 is also on O'Neil but is dropped by the locality pair (ID_LOCALITATE = 1).
        QCOMPARE(f.Gospodarii(*s), QStringList({"10"}));
        QCOMPARE(f.Rezultat(s->SqlIdGospodarii(2012)), QStringList({"10"}));
        QVERIFY(f.Prompt.Mesaje.isEmpty());
        QVERIFY(f.Erori.isEmpty());
    }

    // The streets of a locality in Romanian order, as the index lists names.
    void straziInOrdineRomaneasca()
    {
        Registru f;
        int poz = 1;
        for (const char *strada :
             {"Ţarinei", "Izvorului", "Şcolii", "Morii", "Învăţătorului", "Tei", "Sălciilor"}) {
            // Household ids 21 to 27 in Albeşti, each of type 1 and volume 9, with positions 1 to
            // 7 in the order of the street list.
            f.R.Pozitie(2012, 20 + poz, RegistruMic::Albesti, 1, 9, poz, QString::fromUtf8(strada),
                        QStringLiteral("1"));
            ++poz;
        }
        QStringList texte;
        f.Fereastra(Functionar([&](TWFFGENERIC &w) {
            Pagina<TWizFramePagTipPers>(w)->Tip[0]->setChecked(true);
            Inainte(w);
            auto *loc = Pagina<TWizFramePagLocalitati>(w);
            loc->RadioAlese->setChecked(true);
            Bifeaza(loc->RzCheckListLoc, QString::fromUtf8("Albeşti"));
            Inainte(w);
            auto *str = Pagina<TWizFrameStrazi>(w);
            str->RadioAlese->setChecked(true);
            for (int i = 0; i < str->RzCheckListStr->count(); ++i)
                texte << str->RzCheckListStr->item(i)->text();
            Fotografiaza(w, "strazi-in-ordine");
            QTest::mouseClick(w.BtnRenunt, Qt::LeftButton);
        }));
        QVERIFY(!AlegePozitii());
        // Each accented letter sorts after its plain one: Î after I, Ş after S, Ţ after T.
        // Izvorului therefore precedes Învăţătorului, and Tei comes between Şcolii and Ţarinei.
        QCOMPARE(texte, QStringList({"Albeşti str. Izvorului", "Albeşti str. Învăţătorului",
                                     "Albeşti str. Morii", "Albeşti str. Sălciilor", "Albeşti str. Şcolii",
                                     "Albeşti str. Tei", "Albeşti str. Ţarinei"}));
    }

    // One entry stands for "MORII" and "Morii": ticking it selects both.
    void aceeasiStrada()
    {
        Registru f;
        f.Fereastra(Functionar([&](TWFFGENERIC &w) {
            Pagina<TWizFramePagTipPers>(w)->Tip[0]->setChecked(true);
            Inainte(w);
            // The locality page is left at all localities.
            Inainte(w);
            auto *str = Pagina<TWizFrameStrazi>(w);
            str->RadioAlese->setChecked(true);
            // MatchContains compares without case, so a single match proves that MORII and Morii
            // share one entry.
            const auto morii =
                str->RzCheckListStr->findItems(QStringLiteral("str. morii"), Qt::MatchContains);
            QCOMPARE(morii.size(), 1);
            morii.first()->setCheckState(Qt::Checked);
            // Six clicks pass the number, volume, position, order and summary pages and then
            // finish.
            for (int i = 0; i < 6; ++i)
                Inainte(w);
        }));
        const auto s = AlegePozitii();
        QVERIFY(s);
        // Both spellings are selected. In the default order by volume and position, household 12
        // comes before household 1.
        QCOMPARE(f.Gospodarii(*s), QStringList({"12", "1"}));
    }

    // The ranges typed on their pages and the sort order, run against the register.
    void intervale_data()
    {
        // An empty numere, volum, volume or pozitii leaves its page at the default. ordine is the
        // index of the order radio button.
        QTest::addColumn<QStringList>("numere");
        QTest::addColumn<QString>("volum");
        QTest::addColumn<QStringList>("volume");
        QTest::addColumn<QStringList>("pozitii");
        QTest::addColumn<int>("ordine");
        QTest::addColumn<QStringList>("gospodarii");
        // types 1 and 3: households 1 (12A), 3 (no number), 5 (7), 10 (15), 11 (4), 12 (8)
        QTest::newRow("numbers, by locality and number") << QStringList{"5", "13"} << "" << QStringList()
                                                         << QStringList() << 1 << QStringList{"5", "12", "1"};
        // Volumes 1 to 3 and positions 1 to 10 keep only households 3, 10, 11 and 12.
        QTest::newRow("volumes and positions")
            << QStringList() << "" << QStringList{"1", "3"} << QStringList{"1", "10"} << 0
            << QStringList{"3", "10", "11", "12"};
        // Volume 3 holds households 10, 11 and 12. Sorted by locality, street and number, Vadu's
        // MORII comes first, then Vadu's O'Neil, then Stefanesti's O'Neil.
        QTest::newRow("one volume, by street")
            << QStringList() << "3" << QStringList() << QStringList() << 2 << QStringList{"12", "10", "11"};
    }
    void intervale()
    {
        QFETCH(QStringList, numere);
        QFETCH(QString, volum);
        QFETCH(QStringList, volume);
        QFETCH(QStringList, pozitii);
        QFETCH(int, ordine);
        QFETCH(QStringList, gospodarii);
        Registru f;
        f.Fereastra(Functionar([&](TWFFGENERIC &w) {
            Pagina<TWizFramePagTipPers>(w)->Tip[0]->setChecked(true);
            Pagina<TWizFramePagTipPers>(w)->Tip[2]->setChecked(true);
            // Three clicks go from the type page past localities and streets to the number page.
            Inainte(w);
            Inainte(w);
            Inainte(w);
            if (!numere.isEmpty())
                Pagina<TWizFrameNumere>(w)->SeteazaInterval(numere[0], numere[1]);
            Inainte(w);
            auto *vol = Pagina<TWizFrameVolume>(w);
            // A single volume is set with RadioVolum and EditVolum; otherwise a volume range is
            // set when one is given.
            if (!volum.isEmpty()) {
                vol->RadioVolum->setChecked(true);
                vol->EditVolum->SetText(volum);
            } else if (!volume.isEmpty()) {
                vol->SeteazaInterval(volume[0], volume[1]);
            }
            Inainte(w);
            if (!pozitii.isEmpty())
                Pagina<TWizFramePozitii>(w)->SeteazaInterval(pozitii[0], pozitii[1]);
            Inainte(w);
            Pagina<TWizFrameOrdineaDatelor>(w)->Ordine[ordine]->setChecked(true);
            // The first click reaches the summary, the second finishes.
            Inainte(w);
            Inainte(w);
        }));
        const auto s = AlegePozitii();
        QVERIFY(s);
        QVERIFY2(f.Prompt.Mesaje.isEmpty(), qPrintable(f.Prompt.Mesaje.join('\n')));
        QCOMPARE(f.Gospodarii(*s), gospodarii);
    }

    // Refused steps show their message and keep the page.
    void refuzuri()
    {
        Registru f;
        f.Fereastra(Functionar([&](TWFFGENERIC &w) {
            // Each refused click adds one message to f.Prompt.Mesaje and keeps the same page, so
            // the list at the end gives the refusals in order.
            Inainte(w); // no person type
            Pagina<TWizFramePagTipPers>(w)->Tip[1]->setChecked(true);
            Inainte(w);
            auto *loc = Pagina<TWizFramePagLocalitati>(w);
            loc->RadioAlese->setChecked(true);
            Inainte(w); // no locality ticked
            Bifeaza(loc->RzCheckListLoc, QStringLiteral("Albeşti"));
            Inainte(w);
            auto *str = Pagina<TWizFrameStrazi>(w);
            // Albeşti holds no positions in this register, so its street list is empty.
            QCOMPARE(str->RzCheckListStr->count(), 0);
            // Choosing the empty list is refused with a message, and the page falls back to all
            // streets.
            str->RadioAlese->setChecked(true); // no street in Albeşti: back to all
            QVERIFY(str->RadioToate->isChecked());
            Inainte(w);
            // Equal bounds are refused, so the first number has to be strictly less than the
            // second.
            Pagina<TWizFrameNumere>(w)->SeteazaInterval("7", "7");
            Inainte(w);
            // A missing upper bound is refused with MesajFaraValori.
            Pagina<TWizFrameNumere>(w)->SeteazaInterval("7", "");
            Inainte(w);
            // Text that is not an integer is refused, and its message names the text.
            Pagina<TWizFrameNumere>(w)->SeteazaInterval("3') or ('1'='1", "9");
            Inainte(w);
            QVERIFY(Pagina<TWizFrameNumere>(w));
            // The stack holds the pages reached so far, the current one included: type,
            // localities, streets and numbers.
            QCOMPARE(w.StivaPagini.size(), 4);
            QTest::mouseClick(w.BtnRenunt, Qt::LeftButton);
        }));
        QVERIFY(!AlegePozitii());
        QCOMPARE(f.Prompt.Mesaje,
                 QStringList({MesajFaraTipPersoana, MesajFaraLocalitati, MesajListaStraziGoala,
                              MesajPrimulMaiMic, MesajFaraValori, MesajNuEsteIntreg("3') or ('1'='1")}));
    }

    // Back from the summary to the sort order: finishing again rewrites the order.
    void inapoi()
    {
        Registru f;
        f.Fereastra(Functionar([&](TWFFGENERIC &w) {
            Pagina<TWizFramePagTipPers>(w)->Tip[0]->setChecked(true);
            // Seven clicks reach the summary; the stack then holds all eight pages.
            for (int i = 0; i < 7; ++i)
                Inainte(w);
            QCOMPARE(w.StivaPagini.size(), 8);
            // Back from the summary returns to the order page, and the button text goes back to
            // Inainte.
            QTest::mouseClick(w.BtnInapoi, Qt::LeftButton);
            QCOMPARE(w.BtnInainte->text(), QStringLiteral("Inainte"));
            Pagina<TWizFrameOrdineaDatelor>(w)->Ordine[2]->setChecked(true);
            Inainte(w);
            // The summary is rebuilt from the newly chosen order.
            QCOMPARE(Pagina<TWizFrameUltimaPag>(w)->Valoare("order")->text(),
                     QStringLiteral("Dupa localitate, strada si numar"));
            Inainte(w);
        }));
        const auto s = AlegePozitii();
        QVERIFY(s);
        // Only the type clause appears, because localities and streets were left at all.
        QCOMPARE(s->TotalSql, QStringLiteral(" and (  (TIP = 1) )\r\n"));
        QCOMPARE(s->OrderSql, QStringLiteral("order by ID_LOCALITATE, ADR_STR, ADR_NR_INT"));
        QCOMPARE(s->Ordine, QStringLiteral("Dupa localitate, strada si numar"));
        // Type 1 households only. MORII sorts before Morii in ADR_STR, so household 12 precedes
        // household 1.
        QCOMPARE(f.Gospodarii(*s), QStringList({"5", "12", "1", "10"})); // MORII before Morii
    }

    // The keyboard alone: Space ticks, Tab moves, Enter goes on.
    void tastatura()
    {
        Registru f;
        f.Fereastra(Functionar([&](TWFFGENERIC &w) {
            auto *tip = Pagina<TWizFramePagTipPers>(w);
            // Focus reaches the first box only after the wizard is shown, so the test waits for it
            // instead of checking once.
            QTRY_VERIFY(tip->Tip[0]->hasFocus());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            QVERIFY(tip->Tip[0]->isChecked());
            for (int i = 0; i < 7; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QVERIFY(Pagina<TWizFrameUltimaPag>(w));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }));
        const auto s = AlegePozitii();
        QVERIFY(s);
        QCOMPARE(s->TotalSql, QStringLiteral(" and (  (TIP = 1) )\r\n"));
    }

    // On a generated register: the selection's households are those the same
    // criteria find through bound parameters.
    void registruGenerat()
    {
        ConfigurareFixture f(2012, false);
        OptiuniGenerare o;
        // 300 generated households, all in 2012.
        o.Gospodarii = 300;
        o.AnDeLa = o.AnPanaLa = 2012;
        o.DirectorProgram = binDir();
        GenereazaGospodarii(f.R.Db, o);
        // Rows come back as id|name; the second row supplies the id that the test compares
        // against.
        const QStringList localitati =
            f.Rezultat(QStringLiteral("select ID_LOCALITATE, DENUMIRE from CFG_LOCALITATI"));
        // The test ticks item 1, so at least two localities must exist.
        QVERIFY(localitati.size() >= 2);
        f.Fereastra(Functionar([&](TWFFGENERIC &w) {
            Pagina<TWizFramePagTipPers>(w)->Tip[0]->setChecked(true);
            Pagina<TWizFramePagTipPers>(w)->Tip[2]->setChecked(true);
            Inainte(w);
            auto *loc = Pagina<TWizFramePagLocalitati>(w);
            loc->RadioAlese->setChecked(true);
            loc->RzCheckListLoc->item(1)->setCheckState(Qt::Checked);
            Inainte(w);
            Inainte(w);
            Pagina<TWizFrameNumere>(w)->SeteazaInterval("5", "60");
            Inainte(w);
            Inainte(w);
            Pagina<TWizFramePozitii>(w)->SeteazaInterval("1", "150");
            Inainte(w);
            Pagina<TWizFrameOrdineaDatelor>(w)->Ordine[2]->setChecked(true);
            Inainte(w);
            Inainte(w);
        }));
        const auto s = AlegePozitii();
        QVERIFY(s);
        QStringList alese;
        for (const QString &rand : f.Rezultat(s->SqlGospodarii(2012)))
            alese << rand.section(QLatin1Char('|'), 0, 0);
        const QString idLocalitate = localitati[1].section(QLatin1Char('|'), 0, 0);
        // The same criteria, written by hand; between is inclusive at both ends, matching ranges
        // 5..60 and 1..150.
        QStringList asteptate = f.Rezultat(
            QStringLiteral("select ID_R from DATE_DE_IDENTIFICARE where AN = 2012 and TIP in (1, 3) and "
                           "ID_LOCALITATE = %1 and ADR_NR_INT between 5 and 60 and POZ_NR between 1 and 150")
                .arg(idLocalitate));
        // A non-empty result keeps the comparison from passing on two empty lists.
        QVERIFY(!asteptate.isEmpty());
        // The selection sorts by locality, street and number, so both lists are sorted before they
        // are compared.
        alese.sort();
        asteptate.sort();
        QCOMPARE(alese, asteptate);
    }

    void faraPagini()
    {
        TWFFGENERIC w;
        // messageOf returns the message raised when Executa is given an empty page list.
        QCOMPARE(messageOf([&] { w.Executa({}); }), QStringLiteral("Nici o pagina in wizard!"));
    }
};

QTEST_MAIN(TstWffGeneric)
#include "tst_wffgeneric.moc"
