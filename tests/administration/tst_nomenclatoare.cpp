// The nomenclature pages of the configuration window on a real register
// database: every page adds, modifies and deletes a row with its own
// messages; codes that are not digits or too large are refused; a failed
// insert followed by a second OK stores one row; the exchange of two rows,
// which keeps every household's value under its code and name; a row the
// households keep is not deleted; a stored code that is not a number is
// listed; a row changed on another workstation is not overwritten; kinship
// codes fixed when modifying and the same in every year; the pages and
// dialogs at 1366 x 768 (screenshots into GLEBAR_CAPTURI=folder).

#include "administration/configuration/ConfigurareAgricol.h"
#include "administration/configuration/FrmNomenclator.h"
#include "register/editor/PgeComponentaGospodariei.h"
#include "register/schema/Schema.h"
#include "tests/register/EditorFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using namespace glebar;

namespace {

// What the clerk types into the dialog; a null text leaves the edit as it is.
struct TTastare
{
    // Formula defaults to a null text, so the formula edit keeps what it holds. Vizibil and Bifa
    // default to false and are still set on the dialog whenever their boxes can take them, so
    // leaving them out unticks both boxes.
    TTastare(const QString &cod, const QString &denumire, const QString &formula = QString(),
             bool vizibil = false, bool bifa = false)
        : Cod(cod), Denumire(denumire), Formula(formula), Vizibil(vizibil), Bifa(bifa)
    {
    }
    // A null code leaves the code edit as it is. A code is also never typed into a read-only code
    // edit, so on pages whose code is fixed when modifying, the typed code is dropped.
    QString Cod;
    // A null name leaves the name edit as it is. An empty or blank text is typed as given, which
    // is how the empty-name message is reached.
    QString Denumire;
    QString Formula;
    // Applied only while the dialog's visibility box is enabled; otherwise the box keeps its
    // state.
    bool Vizibil;
    // Applied only on dialogs that have the tick box (RzCheckBoxBifa is non-null); elsewhere it is
    // ignored.
    bool Bifa;
};

// The row of a page with a name, -1 when none.
int IndexDupaDenumire(const TFrmNomenclator &p, const QString &denumire)
{
    // Linear scan with an exact, case-sensitive comparison; with two rows of the same name the
    // first index wins.
    for (int i = 0; i < int(p.Linii().size()); ++i)
        if (p.Linii()[size_t(i)]->Denumire == denumire)
            return i;
    // Reached only when no row has exactly that name.
    return -1;
}

// Every visible control of the window lies inside it and gets the width it asks for.
void VerificaNetaiat(QWidget &fereastra)
{
    // findChildren searches all descendants, not only direct children, so controls inside nested
    // layouts and group widgets are checked too.
    for (QWidget *w : fereastra.findChildren<QWidget *>()) {
        // Only these six control kinds are checked; containers and frames are skipped because they
        // only hold the controls that are tested.
        const bool control = qobject_cast<QPushButton *>(w) || qobject_cast<QLabel *>(w) ||
                             qobject_cast<QCheckBox *>(w) || qobject_cast<QToolButton *>(w) ||
                             qobject_cast<QTreeWidget *>(w) || qobject_cast<QLineEdit *>(w);
        // Hidden controls are skipped, such as a code edit that a page without codes hides.
        if (!w->isVisible() || !control)
            continue;
        // The control's top-left corner is mapped into window coordinates and taken with the
        // control's full size. For example, a button at x 950 with width 80 in a 1000-wide window
        // reaches 1030 and fails the check.
        const QRect r(w->mapTo(&fereastra, QPoint(0, 0)), w->size());
        // The failure names the control by object name and class, so the cut control can be found.
        QVERIFY2(fereastra.rect().contains(r), qPrintable(w->objectName() + w->metaObject()->className()));
        // Trees and line edits are left out of the width check. Buttons, labels, check boxes and
        // tool buttons must reach the width their minimumSizeHint asks for, or their text would be
        // clipped.
        if (!qobject_cast<QTreeWidget *>(w) && !qobject_cast<QLineEdit *>(w))
            QVERIFY2(w->width() >= w->minimumSizeHint().width(), qPrintable(w->metaObject()->className()));
    }
}

} // namespace

// One fixture is shared by every test function. It is made once in initTestCase and reset before
// each function and each data row, so rows added by one case are not relied on by the next; each
// case deletes its own rows as well.
class TestNomenclatoare : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::EditorFixture> f_;

    // Builds a page the way the configuration window does: the factory registered under the page
    // name is called with no parent and an empty QVariant. The page is sized to 900 x 600 so its
    // layout has room before any check.
    std::unique_ptr<TFrmNomenclator> Pagina(const char *nume)
    {
        // The factory returns the page through the generic configuration base, held here until it
        // is handed on.
        std::unique_ptr<TGenericFrmConfigurareAgricol> p(FabricaFrmNomenclator(nume)(nullptr, QVariant()));
        // release() gives up ownership before the cast, so exactly one owner, the returned
        // pointer, deletes the page.
        auto *pagina = qobject_cast<TFrmNomenclator *>(p.release());
        pagina->resize(900, 600);
        return std::unique_ptr<TFrmNomenclator>(pagina);
    }

    // The dialog is worked as the clerk types: each entry is typed and OK
    // pressed; the result is the dialog's (0 while it stays open).
    // vede (when given) sees the dialog as it opens.
    void Scrie(const std::vector<TTastare> &tastari,
               const std::function<void(TAdaugaCategorieNomenclator &)> &vede = {},
               std::vector<int> *iduri = nullptr)
    {
        // The fixture calls this hook in place of running a modal dialog and uses its return as
        // the dialog's result. The hook is stored and runs later, when a page button opens the
        // dialog, so the entries and vede are captured by copy. The iduri pointer must still be
        // valid at that time.
        f_->Intrebari.Modal = [tastari, vede, iduri](QDialog &fereastra) {
            // Every modal dialog opened while this hook is set is taken to be the nomenclature
            // dialog.
            auto &d = static_cast<TAdaugaCategorieNomenclator &>(fereastra);
            // vede runs before any typing, so it sees the title and read-only state as the dialog
            // opens and can connect to its signals.
            if (vede)
                vede(d);
            // Each entry stands for one OK press. A dialog that refuses stays visible, so the next
            // entry retypes over what the clerk left.
            for (const TTastare &t : tastari) {
                if (!t.Cod.isNull() && !d.RzEdit1->isReadOnly())
                    d.RzEdit1->setText(t.Cod);
                if (!t.Denumire.isNull())
                    d.RzEdit2->setText(t.Denumire);
                if (!t.Formula.isNull())
                    d.edFormula->setText(t.Formula);
                if (d.RzCheckBox1->isEnabled())
                    d.RzCheckBox1->setChecked(t.Vizibil);
                if (d.RzCheckBoxBifa)
                    d.RzCheckBoxBifa->setChecked(t.Bifa);
                // OK is pressed with a real mouse click, so the dialog's own handler checks the
                // typing and stores the row.
                QTest::mouseClick(d.RzBitBtn1, Qt::LeftButton);
                // The dialog's IdLinie is recorded after each press. insertEsuatApoiOk reads -1
                // after the failed statement and the new row's id after the second OK.
                if (iduri)
                    iduri->push_back(d.IdLinie);
                // A dialog that has closed has been accepted; the remaining entries are not typed.
                if (!d.isVisible())
                    break;
            }
            // When the entries run out with the dialog still open, 0 (QDialog::Rejected) is
            // returned, so the page treats it as cancelled. This is how a refused add or modify
            // ends.
            return d.isVisible() ? 0 : d.result();
        };
    }

    // Counts the rows of the page's table. Tables kept per year are limited to 2012, and the
    // others get the always-true "1 = 1", so a condition can always begin with "and". For example,
    // "and DENUMIRE = 'Proba 97'" gives "select count(*) from T where AN = 2012 and DENUMIRE =
    // 'Proba 97'".
    int Randuri(const TDescriptorNomenclator &d, const QString &conditie = QString())
    {
        return f_->Numar(QStringLiteral("select count(*) from %1 where %2 %3")
                             .arg(QString::fromUtf8(d.Tabel),
                                  d.AreAn ? QStringLiteral("AN = 2012") : QStringLiteral("1 = 1"), conditie));
    }

    // A household's row of a table that keeps a nomenclature row (the other
    // columns that must be filled take 0; a parcel's surfaces need a parcel).
    void Foloseste(const QString &tabel, const QString &coloana, int idR, int id)
    {
        // Parcel surfaces need parcel 777 to exist. It is inserted only when missing, so the
        // second household's row reuses it.
        if (tabel == QLatin1String("SUPR_PARCELA") &&
            f_->Numar(QStringLiteral("select count(*) from PARCELE where ID_PARCELA = 777")) == 0)
            f_->Executa(QStringLiteral("insert into PARCELE (AN, ID_PARCELA) values (2012, 777)"));
        // The column names and their values are kept in parallel lists, index for index.
        QStringList coloane{QStringLiteral("AN"), QStringLiteral("ID_R"), coloana};
        QStringList valori{QStringLiteral("2012"), QString::number(idR), QString::number(id)};
        // The Firebird system tables list the table's NOT NULL columns that have no default. Each
        // of these must get a value in the insert, or the server refuses the row.
        for (const QString &c :
             f_->Rezultat(QStringLiteral("select trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS where "
                                         "RDB$RELATION_NAME = '%1' and "
                                         "RDB$NULL_FLAG = 1 and RDB$DEFAULT_SOURCE is null")
                              .arg(tabel)))
            if (!coloane.contains(c)) {
                // Columns already in the list (AN, ID_R and the nomenclature column) are not added
                // twice.
                coloane << c;
                // ID_PARCELA points at parcel 777; every other required column takes 0.
                valori << (c == QLatin1String("ID_PARCELA") ? QStringLiteral("777") : QStringLiteral("0"));
            }
        // All values are numbers, so they are joined into the statement without quotes.
        f_->Executa(QStringLiteral("insert into %1 (%2) values (%3)")
                        .arg(tabel, coloane.join(QStringLiteral(", ")), valori.join(QStringLiteral(", "))));
    }

    // Takes away every row the test made for the nomenclature rows.
    void NuMaiFolosi(const TDescriptorNomenclator &d, const QList<int> &iduri)
    {
        // The ids become a comma list, for example {5, 9} gives "5, 9" for the in clause.
        QStringList lista;
        for (int id : iduri)
            lista << QString::number(id);
        // Every table that the descriptor lists as keeping the nomenclature's rows is cleared for
        // year 2012. This covers more than the one table a case filled.
        for (const TFolosireNomenclator &u : d.Folosiri)
            f_->Executa(QStringLiteral("delete from %1 where AN = 2012 and %2 in (%3)")
                            .arg(QString::fromUtf8(u.Tabel), QString::fromUtf8(u.Coloana),
                                 lista.join(QStringLiteral(", "))));
        // Parcel 777 goes last, after the parcel surfaces that point at it.
        f_->Executa(QStringLiteral("delete from PARCELE where ID_PARCELA = 777"));
    }

private slots:
    // Built once for the whole run; every query in these tests works on year 2012.
    void initTestCase() { f_ = std::make_unique<test::EditorFixture>(2012, 2); }
    // Runs before each test function and each data row, so every case starts from the same
    // register.
    void init() { f_->Reseteaza(); }
    // Hooks set with [&] hold references to locals of the finished test. Clearing the hook keeps a
    // later dialog from reaching them.
    void cleanup() { f_->Intrebari.Modal = nullptr; }
    // The fixture and its database are released after the last test.
    void cleanupTestCase() { f_.reset(); }

    // Each page adds a row, refuses a second with the same code (or name),
    // modifies it, refuses to modify another onto it, and deletes it, with the
    // page's own messages.
    void adaugaModificaSterge_data()
    {
        // The page class name, looked up in the nomenclature descriptors.
        QTest::addColumn<QString>("pagina");
        QTest::addColumn<QString>("dublura");   // adding the same row again
        QTest::addColumn<QString>("intrebare"); // deleting the modified row
        // The dwelling row differs from the rest: its duplicate message ends with no code, and its
        // delete question names the row by name and "mp". Its dialog hides the code edit, as
        // constructiiSiCase checks.
        QTest::newRow("teren") << "TFrmCfgTerenProprietate"
                               << "Exista deja o inregistrare cu codul de rand 97"
                               << "Sigur dorit sa stergeti linia:97:Proba modificata?";
        QTest::newRow("animale") << "TFrmConfigurareAnimale"
                                 << "Exista deja o inregistrare cu numarul de linie 97"
                                 << "Sigur doresti sa stergi linia 97: Proba modificata?";
        QTest::newRow("pomi") << "TFrmConfigurarePomiFructiferi"
                              << "Exista deja o inregistrare cu codul de rand 97"
                              << "Sigur doriti sa stergeti linia:97:Proba modificata?";
        QTest::newRow("agricola") << "TFrmConfigurareSuprafataAgricola"
                                  << "Mai exista o inregistrare cu numarul de cod:97"
                                  << "Sunteti sigur ca doriti sa stergeti linia:97:Proba modificata?";
        QTest::newRow("arabila") << "TFrmConfigurareSuprafataArabila"
                                 << "Mai exista o inregistrare cu numarul de cod:97"
                                 << "Sigur doriti sa stergeti linia: 97: Proba modificata?";
        QTest::newRow("irigat") << "TFrmConfigurareSuprafataDeIrigat"
                                << "Mai exista inca o inregistrare cu numarul de linie: 97:Proba 97."
                                << "Sigur doriti sa stergeti linia: 97 : Proba modificata?";
        QTest::newRow("evolutia") << "TFrmConfigurareEvolutia"
                                  << "Mai exista o inregistrare cu numarul de cod: 97: Proba 97"
                                  << "Esti sigur ca doresti sa stergi linia: 97: Proba modificata?";
        QTest::newRow("utilaje") << "TFrmConfigurareUtilaje"
                                 << "Mai exista o inregistrare cu numarul de linie97:Proba 97."
                                 << "Doriti sa stergeti linia :97: Proba modificata?";
        QTest::newRow("rudenie") << "TFrmConfigurareRudenie"
                                 << "Exista deja o inregistrare cu codul de rudenie:97"
                                 << "Sigur doriti sa stergeti linia:97:Proba modificata?";
        QTest::newRow("materiale") << "TFrmConfigurareMaterialConstr"
                                   << "Mai exista inca o inregistrare cu numarul de cod: 97: Proba 97"
                                   << "Sigur doriti sa stergeti linia:97:Proba modificata?";
        QTest::newRow("constructii") << "TFrmConfigurareConstructie"
                                     << "Mai exista inca o inregistrare cu denumirea: Proba 97"
                                     << "Sigur doriti sa stergeti linia: 97: Proba modificata?";
        QTest::newRow("case") << "TFrmConfigurareCaseLocuit"
                              << "Mai exista inca o inregistrare cu codul de rand:"
                              << "Esti sigur ca vrei sa stergi linia: Proba modificata: mp?";
    }

    // One case walks a whole page: add, refused duplicate, modify, refused modify onto another's
    // key, delete, and a modify of a row deleted elsewhere. The messages are compared word for
    // word with each page's own text.
    void adaugaModificaSterge()
    {
        QFETCH(QString, pagina);
        QFETCH(QString, dublura);
        QFETCH(QString, intrebare);
        const TDescriptorNomenclator &d = DescriptorNomenclator(pagina);
        const QString tabel = QString::fromUtf8(d.Tabel);
        const QString den = QString::fromUtf8(d.ColoanaDenumire);
        auto p = Pagina(d.Pagina);
        const int inainte = int(p->Linii().size());
        // Before anything changes, the page must list every row of its table for the year.
        QCOMPARE(inainte, Randuri(d));

        // add: one row, STANDARD "N", VIZIBIL from the box
        Scrie({{QStringLiteral("97"), QStringLiteral("Proba 97"), QStringLiteral("1"), true, true}});
        p->RzBitBtn1Click();
        QCOMPARE(int(p->Linii().size()), inainte + 1);
        QCOMPARE(Randuri(d, QStringLiteral("and %1 = 'Proba 97'").arg(den)), 1);
        // The ticked visibility box is stored as 'D', and a row added by the clerk is marked
        // non-standard with 'N'. Rezultat joins the two columns with '|'.
        if (d.AreVizibil)
            QCOMPARE(f_->Rezultat(QStringLiteral("select VIZIBIL, STANDARD from %1 where AN = 2012 and %2 = "
                                                 "'Proba 97'")
                                      .arg(tabel, den)),
                     QStringList{QStringLiteral("D|N")});
        // On pages with a tick column, the list's Formula field shows the descriptor's TextBifa
        // for the ticked row, not the typed formula.
        if (d.ColoanaBifa)
            QCOMPARE(p->Linii()[size_t(IndexDupaDenumire(*p, QStringLiteral("Proba 97")))]->Formula,
                     QString::fromUtf8(d.TextBifa));
        // Mesaje gathers every message the page shows; a clean add shows none.
        QVERIFY(f_->Intrebari.Mesaje.isEmpty());

        // the same row again is refused and nothing is stored
        Scrie({{QStringLiteral("97"), QStringLiteral("Proba 97"), QString(), false, true}});
        p->RzBitBtn1Click();
        QCOMPARE(f_->Intrebari.Mesaje, QStringList{dublura});
        QCOMPARE(Randuri(d, QStringLiteral("and %1 = 'Proba 97'").arg(den)), 1);

        // modify: the name changes, the row keeps its id
        f_->Intrebari.Mesaje.clear();
        const int index = IndexDupaDenumire(*p, QStringLiteral("Proba 97"));
        QVERIFY(index >= 0);
        const int id = p->Linii()[size_t(index)]->Id;
        p->Selecteaza(index);
        QString titlu;
        bool codFix = false;
        // A null code keeps the stored code; only the name is retyped.
        Scrie({{QString(), QStringLiteral("Proba modificata"), QString(), false, true}},
              [&](TAdaugaCategorieNomenclator &dialog) {
                  titlu = dialog.windowTitle();
                  codFix = dialog.RzEdit1->isReadOnly();
              });
        p->RzBitBtn2Click();
        QCOMPARE(titlu, QString::fromUtf8(d.TitluModificare));
        // Whether the code edit is read-only when modifying must match the descriptor.
        QCOMPARE(codFix, d.CodFixLaModificare);
        QCOMPARE(Randuri(d, QStringLiteral("and %1 = 'Proba modificata'").arg(den)), 1);
        const int nou = IndexDupaDenumire(*p, QStringLiteral("Proba modificata"));
        QVERIFY(nou >= 0);
        // The same id shows the row was updated in place, not deleted and inserted again.
        QCOMPARE(p->Linii()[size_t(nou)]->Id, id);
        QVERIFY(f_->Intrebari.Mesaje.isEmpty());

        // another row modified onto the first's key is refused
        if (!d.CodFixLaModificare) {
            Scrie({{QStringLiteral("98"), QStringLiteral("Proba 98"), QString(), false, false}});
            p->RzBitBtn1Click();
            p->Selecteaza(IndexDupaDenumire(*p, QStringLiteral("Proba 98")));
            // With the Cod key, the name is left as "Proba 98" and only the code clashes, so the
            // message carries that name. Otherwise the first row's name is typed as well, and the
            // message carries "Proba modificata".
            const bool dupaCod = d.DublurModificare == TCheieDublura::Cod;
            Scrie({{QStringLiteral("97"), dupaCod ? QString() : QStringLiteral("Proba modificata")}});
            p->RzBitBtn2Click();
            // Exactly one message, because the refusal leaves the dialog open and the hook then
            // gives up.
            QCOMPARE(f_->Intrebari.Mesaje.size(), 1);
            QCOMPARE(f_->Intrebari.Mesaje[0],
                     FormateazaMesajNomenclator(d.MesajDublurModificare, QStringLiteral("97"),
                                                dupaCod ? QStringLiteral("Proba 98")
                                                        : QStringLiteral("Proba modificata")));
            QCOMPARE(Randuri(d, QStringLiteral("and %1 = 'Proba 98'").arg(den)), 1);
            // Raspunsuri holds the answers to the page's questions in order; one Yes deletes
            // "Proba 98" so it does not stay behind.
            f_->Intrebari.Raspunsuri = {true};
            p->RzBitBtn3Click();
            QCOMPARE(Randuri(d, QStringLiteral("and %1 = 'Proba 98'").arg(den)), 0);
        }

        // delete: the page's question; No keeps the row, Yes deletes it
        p->Selecteaza(IndexDupaDenumire(*p, QStringLiteral("Proba modificata")));
        f_->Intrebari.IntrebariPuse.clear();
        // The first delete is answered No and the second Yes. Only the question of the first click
        // is compared.
        f_->Intrebari.Raspunsuri = {false, true};
        p->RzBitBtn3Click();
        QCOMPARE(f_->Intrebari.IntrebariPuse, QStringList{intrebare});
        QCOMPARE(Randuri(d, QStringLiteral("and %1 = 'Proba modificata'").arg(den)), 1);
        p->RzBitBtn3Click();
        QCOMPARE(Randuri(d, QStringLiteral("and %1 = 'Proba modificata'").arg(den)), 0);
        // After the delete, the page is back to the number of rows it had at the start.
        QCOMPARE(int(p->Linii().size()), inainte);
        QVERIFY(f_->Erori.isEmpty());

        // a row deleted from another workstation while its dialog is open:
        // the change is refused, not reported as saved
        Scrie({{QStringLiteral("96"), QStringLiteral("Proba 96"), QString(), false, false}});
        p->RzBitBtn1Click();
        p->Selecteaza(IndexDupaDenumire(*p, QStringLiteral("Proba 96")));
        f_->Intrebari.Mesaje.clear();
        // vede runs as the dialog opens, so the row is deleted between the page reading it and OK.
        // The delete goes by name only, as another workstation would do.
        Scrie({{QString(), QStringLiteral("Proba disparuta")}}, [&](TAdaugaCategorieNomenclator &) {
            f_->Executa(QStringLiteral("delete from %1 where %2 = 'Proba 96'").arg(tabel, den));
        });
        p->RzBitBtn2Click();
        QCOMPARE(f_->Intrebari.Mesaje, QStringList{MesajInregistrareDisparuta});
        // Nothing was written under the new name, and no row came back.
        QCOMPARE(Randuri(d, QStringLiteral("and %1 = 'Proba disparuta'").arg(den)), 0);
        QVERIFY(f_->Erori.isEmpty());
    }

    // Codes are digits, below 100 where the page says so; the page's message, nothing stored.
    void coduriRefuzate_data()
    {
        // The code as typed; a leading blank counts as not digits, so " 5" is refused like
        // letters.
        QTest::addColumn<QString>("pagina");
        QTest::addColumn<QString>("cod");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("teren litere") << "TFrmCfgTerenProprietate"
                                      << "1a"
                                      << "Nu ati completat numarul de linie";
        QTest::newRow("teren gol") << "TFrmCfgTerenProprietate"
                                   << ""
                                   << "Nu ati completat numarul de linie";
        QTest::newRow("teren blanc") << "TFrmCfgTerenProprietate"
                                     << " 5"
                                     << "Nu ati completat numarul de linie";
        // 100 is refused on pages whose codes must be below 100, and -1 because the minus sign is
        // not a digit.
        QTest::newRow("agricola 100") << "TFrmConfigurareSuprafataAgricola"
                                      << "100"
                                      << "Nu ati completat numarul de cod!";
        QTest::newRow("agricola minus") << "TFrmConfigurareSuprafataAgricola"
                                        << "-1"
                                        << "Nu ati completat numarul de cod!";
        QTest::newRow("utilaje 100") << "TFrmConfigurareUtilaje"
                                     << "100"
                                     << "Nu ati completat bine codul de rand!";
        QTest::newRow("rudenie 100") << "TFrmConfigurareRudenie"
                                     << "100"
                                     << "Nu ati completat numarul de cod.";
        QTest::newRow("rudenie litere") << "TFrmConfigurareRudenie"
                                        << "x"
                                        << "Nu ati completat numarul de cod.";
        QTest::newRow("materiale 150") << "TFrmConfigurareMaterialConstr"
                                       << "150"
                                       << "Numarul de linie nu este corect!";
        QTest::newRow("constructii litere") << "TFrmConfigurareConstructie"
                                            << "a"
                                            << "Numarul de linie trebuie sa contina numai cifre.";
    }

    void coduriRefuzate()
    {
        QFETCH(QString, pagina);
        QFETCH(QString, cod);
        QFETCH(QString, mesaj);
        const TDescriptorNomenclator &d = DescriptorNomenclator(pagina);
        auto p = Pagina(d.Pagina);
        const int inainte = Randuri(d);
        // The name is valid, so the only message is the one for the code.
        Scrie({{cod, QStringLiteral("Refuzat")}});
        p->RzBitBtn1Click();
        QCOMPARE(f_->Intrebari.Mesaje, QStringList{mesaj});
        // The refused code stores nothing.
        QCOMPARE(Randuri(d), inainte);
        // an empty name has its own message
        f_->Intrebari.Mesaje.clear();
        // Code 55 is valid and the name is two blanks, so only the empty-name message is expected.
        // The page counts a blank-only name as empty.
        Scrie({{QStringLiteral("55"), QStringLiteral("  ")}});
        p->RzBitBtn1Click();
        QCOMPARE(f_->Intrebari.Mesaje, QStringList{QString::fromUtf8(d.MesajDenumire)});
        QCOMPARE(Randuri(d), inainte);
    }

    // A statement that fails leaves the dialog adding: the second OK inserts one row.
    void insertEsuatApoiOk_data()
    {
        // The five pages whose dialog must keep adding after the server refuses the statement.
        QTest::addColumn<QString>("pagina");
        for (const char *p :
             {"TFrmConfigurareUtilaje", "TFrmConfigurareMaterialConstr", "TFrmConfigurareConstructie",
              "TFrmConfigurareCaseLocuit", "TFrmConfigurareRudenie"})
            QTest::newRow(p) << p;
    }

    void insertEsuatApoiOk()
    {
        QFETCH(QString, pagina);
        const TDescriptorNomenclator &d = DescriptorNomenclator(pagina);
        const QString tabel = QString::fromUtf8(d.Tabel);
        const QString den = QString::fromUtf8(d.ColoanaDenumire);
        // A check constraint makes the server refuse the name 'Gresit', so the first OK fails
        // inside the page's own insert.
        f_->Dm->Db.ExecuteImmediate(
            QStringLiteral("alter table %1 add constraint CHK_PROBA check (%2 <> 'Gresit')").arg(tabel, den));
        auto p = Pagina(d.Pagina);
        std::vector<int> iduri;
        // Both entries use code 96. The first fails and leaves the dialog open, and the second
        // must insert once and close it.
        Scrie(
            {{QStringLiteral("96"), QStringLiteral("Gresit")}, {QStringLiteral("96"), QStringLiteral("Bun")}},
            {}, &iduri);
        p->RzBitBtn1Click();
        // Dropped right after the click, before any QCOMPARE, because a failed compare leaves the
        // function and would otherwise keep the constraint on the table for later tests.
        f_->Dm->Db.ExecuteImmediate(QStringLiteral("alter table %1 drop constraint CHK_PROBA").arg(tabel));
        // The server's refusal arrives as one error.
        QCOMPARE(f_->Erori.size(), 1); // the server's refusal, through the application's handler
        QCOMPARE(iduri.size(), size_t(2));
        // No id after the failed statement, so the second OK still adds rather than modifies.
        QCOMPARE(iduri[0], -1);
        QVERIFY(iduri[1] != -1);
        // One row across both names: the failed attempt left nothing, and the second OK did not
        // insert twice.
        QCOMPARE(Randuri(d, QStringLiteral("and %1 in ('Bun', 'Gresit')").arg(den)), 1);
        QVERIFY(IndexDupaDenumire(*p, QStringLiteral("Bun")) >= 0);
        // Removed by name, since the case made this one row.
        f_->Executa(QStringLiteral("delete from %1 where %2 = 'Bun'").arg(tabel, den));
    }

    // A row the households keep cannot be deleted, on every page: the refusal
    // names how many positions keep it, and nothing goes (the land-use rows
    // would take the households' chapter III rows with them through the
    // cascading key). Once no household keeps it, it goes.
    void randFolositNuSeSterge_data()
    {
        // One row per page and table that keeps the page's ids. Pages without an id column are not
        // included.
        QTest::addColumn<QString>("pagina");
        for (const TDescriptorNomenclator &d : DescriptoriNomenclatoare())
            if (!d.Folosiri.empty() && d.ColoanaId)
                for (const TFolosireNomenclator &u : d.Folosiri)
                    QTest::addRow("%s %s", d.Pagina, u.Tabel) << QString::fromUtf8(d.Pagina);
    }

    void randFolositNuSeSterge()
    {
        // The page and table travel in the data tag "Page TABLE". Page class names hold no blank,
        // so the first word is the page and the rest is the table.
        const QString eticheta = QString::fromUtf8(QTest::currentDataTag());
        const TDescriptorNomenclator &d = DescriptorNomenclator(eticheta.section(QLatin1Char(' '), 0, 0));
        const QString tabelFolosire = eticheta.section(QLatin1Char(' '), 1);
        const char *coloana = nullptr;
        // The column of that table that holds the nomenclature id.
        for (const TFolosireNomenclator &u : d.Folosiri)
            if (tabelFolosire == QLatin1String(u.Tabel))
                coloana = u.Coloana;
        auto p = Pagina(d.Pagina);
        // Code 95 and the name "Folosita" appear in the refusal text checked below.
        Scrie({{QStringLiteral("95"), QStringLiteral("Folosita")}});
        p->RzBitBtn1Click();
        const int index = IndexDupaDenumire(*p, QStringLiteral("Folosita"));
        QVERIFY(index >= 0);
        const int id = p->Linii()[size_t(index)]->Id;
        // Counts the 2012 rows of the using table that point at the new row's id.
        const QString date = QStringLiteral("select count(*) from %1 where AN = 2012 and %2 = %3")
                                 .arg(tabelFolosire, QString::fromLatin1(coloana))
                                 .arg(id);
        // Two households keep the row, so the refusal must count 2.
        for (int idR : {f_->PrimulIdR, f_->PrimulIdR + 1})
            Foloseste(tabelFolosire, QString::fromLatin1(coloana), idR, id);

        p->Selecteaza(IndexDupaDenumire(*p, QStringLiteral("Folosita")));
        f_->Intrebari.Raspunsuri = {true};
        // Yes is answered, so the refusal comes from the usage check, not from a No.
        p->RzBitBtn3Click();
        QCOMPARE(f_->Erori, QStringList{QStringLiteral(
                                "Linia 95: Folosita este folosita de 2 pozitii din registrul agricol "
                                "si nu poate fi stearsa.")});
        // The row is still in the table under its id.
        QCOMPARE(Randuri(d, QStringLiteral("and %1 = %2").arg(QString::fromUtf8(d.ColoanaId)).arg(id)), 1);
        // Both households' rows are still there; nothing was deleted along with the row.
        QCOMPARE(f_->Numar(date), 2);
        QVERIFY(IndexDupaDenumire(*p, QStringLiteral("Folosita")) >= 0);

        // One household's row is removed; the refusal for a single user has its own singular
        // wording.
        f_->Executa(QStringLiteral("delete from %1 where AN = 2012 and %2 = ? and ID_R = ?")
                        .arg(tabelFolosire, QString::fromLatin1(coloana)),
                    {id, f_->PrimulIdR});
        f_->Erori.clear();
        p->Selecteaza(IndexDupaDenumire(*p, QStringLiteral("Folosita")));
        f_->Intrebari.Raspunsuri = {true};
        p->RzBitBtn3Click();
        QCOMPARE(f_->Erori,
                 QStringList{QStringLiteral("Linia 95: Folosita este folosita de o pozitie din registrul "
                                            "agricol si nu poate fi stearsa.")});

        // All rows the case made go, in every using table, along with parcel 777; then the delete
        // is allowed.
        NuMaiFolosi(d, {id});
        f_->Erori.clear();
        p->Selecteaza(IndexDupaDenumire(*p, QStringLiteral("Folosita")));
        f_->Intrebari.Raspunsuri = {true};
        p->RzBitBtn3Click();
        QVERIFY(f_->Erori.isEmpty());
        QCOMPARE(Randuri(d, QStringLiteral("and %1 = %2").arg(QString::fromUtf8(d.ColoanaId)).arg(id)), 0);
    }

    // Every table of the register that keeps a nomenclature row's id is one the
    // pages check before a delete and move with an exchange.
    void folosiriComplete()
    {
        // Pages without an id column are keyed by their code column.
        for (const TDescriptorNomenclator &d : DescriptoriNomenclatoare()) {
            const QString coloana = QString::fromUtf8(d.ColoanaId ? d.ColoanaId : d.ColoanaCod);
            QStringList cunoscute;
            // Only the listed tables that use this same column count as known.
            for (const TFolosireNomenclator &u : d.Folosiri)
                if (coloana == QLatin1String(u.Coloana))
                    cunoscute << QString::fromUtf8(u.Tabel);
            // Every user table, not views or system tables and not the nomenclature's own table,
            // with a column of that name. The failure message gives the page and the table missing
            // from Folosiri.
            const QStringList tabele = f_->Rezultat(
                QStringLiteral(
                    "select trim(RF.RDB$RELATION_NAME) from RDB$RELATION_FIELDS RF join "
                    "RDB$RELATIONS R on R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME where "
                    "RF.RDB$FIELD_NAME = '%1' and R.RDB$VIEW_BLR is null and "
                    "coalesce(R.RDB$SYSTEM_FLAG, 0) = 0 and RF.RDB$RELATION_NAME <> '%2' order by 1")
                    .arg(coloana, QString::fromUtf8(d.Tabel)));
            for (const QString &t : tabele)
                QVERIFY2(cunoscute.contains(t),
                         qPrintable(QString::fromUtf8(d.Pagina) + QLatin1Char(' ') + t));
        }
    }

    // A stored code that is not a number does not stop the page: the row is
    // listed (after the numbered ones) and can be corrected.
    void codNenumeric_data()
    {
        QTest::addColumn<QString>("pagina");
        QTest::addColumn<QString>("insert");
        // A code that is not a number, written straight into the table.
        QTest::newRow("teren")
            << "TFrmCfgTerenProprietate"
            << "insert into CFG_CATEG_TEREN (AN, ID_CAT_TEREN, COD_RAND, DENUMIRE, FORMULA, "
               "VIZIBIL, STANDARD) values (2012, 9990, 'x1', 'Cod gresit', '', 'D', 'N')";
        // Kinships have no year column, so the insert has no AN.
        QTest::newRow("rudenie") << "TFrmConfigurareRudenie"
                                 << "insert into CFG_LEG_RUDENIE (COD_LEG_RUDENIE, DENUMIRE) values ('x1', "
                                    "'Cod gresit')";
        QTest::newRow("materiale") << "TFrmConfigurareMaterialConstr"
                                   << "insert into CFG_MATERIAL_CONSTR (AN, ID_MAT_CONSTR, COD_MAT_CONSTR, "
                                      "DEN_MAT_CONSTR) values (2012, 9990, 'x1', 'Cod gresit')";
    }

    void codNenumeric()
    {
        QFETCH(QString, pagina);
        QFETCH(QString, insert);
        const TDescriptorNomenclator &d = DescriptorNomenclator(pagina);
        // Inserted before the page is built, so the page's first load reads it.
        f_->Executa(insert);
        auto p = Pagina(d.Pagina);
        // Loading the odd code raised no error.
        QVERIFY(f_->Erori.isEmpty());
        const int index = IndexDupaDenumire(*p, QStringLiteral("Cod gresit"));
        QVERIFY(index >= 0);
        // The code is listed as stored, not converted.
        QCOMPARE(p->Linii()[size_t(index)]->CodRand, QStringLiteral("x1"));
        // On pages where the code is fixed, the dialog cannot retype it, so the row is deleted
        // instead.
        if (d.CodFixLaModificare) {
            // the code is the key: corrected by deleting the row
            p->Selecteaza(index);
            f_->Intrebari.Raspunsuri = {true};
            p->RzBitBtn3Click();
            QCOMPARE(IndexDupaDenumire(*p, QStringLiteral("Cod gresit")), -1);
        } else {
            p->Selecteaza(index);
            // A null name keeps "Cod gresit"; only the code is corrected to 88.
            Scrie({{QStringLiteral("88"), QString()}});
            p->RzBitBtn2Click();
            QVERIFY(f_->Intrebari.Mesaje.isEmpty());
            QCOMPARE(p->Linii()[size_t(IndexDupaDenumire(*p, QStringLiteral("Cod gresit")))]->CodRand,
                     QStringLiteral("88"));
            p->Selecteaza(IndexDupaDenumire(*p, QStringLiteral("Cod gresit")));
            f_->Intrebari.Raspunsuri = {true};
            p->RzBitBtn3Click();
        }
        QVERIFY(f_->Erori.isEmpty());
        // In both branches the row is gone at the end.
        QCOMPARE(
            Randuri(d, QStringLiteral("and %1 = 'Cod gresit'").arg(QString::fromUtf8(d.ColoanaDenumire))), 0);
    }

    // Two workstations: a row changed on the other one after this page read it
    // is not overwritten; the clerk is told, the dialog keeps the typing.
    void modificatDeAltPost()
    {
        // The animals page is the one with two workstations; the row is added under code 92.
        auto p = Pagina("TFrmConfigurareAnimale");
        Scrie({{QStringLiteral("92"), QStringLiteral("Capre")}});
        p->RzBitBtn1Click();
        const int index = IndexDupaDenumire(*p, QStringLiteral("Capre"));
        // A second connection to the same database, standing for another workstation.
        test::EditorFixture::AltPost post2(*f_);
        // Each statement runs in its own transaction and is committed before returning, so the
        // change is visible to the page's next statement.
        auto altPost = [&](const QString &sql) {
            Transaction tr(post2.Modul.Db);
            TransactionGuard garda(tr);
            Query q(tr);
            q.SetSQL(sql);
            q.ExecQuery();
            garda.Commit();
        };
        // Renamed after this page read "Capre", so the page's copy is now out of date.
        altPost(
            QStringLiteral("update CFG_ANIMALE_DOMESTICE set DENUMIRE = 'Capre de lapte' where AN = 2012 and "
                           "DENUMIRE = 'Capre'"));
        p->Selecteaza(index);
        QString ramas;
        // Qt calls slots in the order they were connected, so the dialog's own OK handler runs
        // first. This slot reads what the edit holds after the refusal.
        Scrie({{QString(), QStringLiteral("Capre si tapi")}}, [&](TAdaugaCategorieNomenclator &dialog) {
            QObject::connect(dialog.RzBitBtn1, &QPushButton::clicked, &dialog,
                             [&] { ramas = dialog.RzEdit2->text(); });
        });
        p->RzBitBtn2Click();
        // The clerk is told the row is gone, and the dialog keeps the typed name.
        QCOMPARE(f_->Intrebari.Mesaje, QStringList{MesajInregistrareDisparuta});
        QCOMPARE(ramas, QStringLiteral("Capre si tapi"));
        // The other workstation's name stays; nothing was overwritten.
        QCOMPARE(Randuri(DescriptorNomenclator(QStringLiteral("TFrmConfigurareAnimale")),
                         QStringLiteral("and DENUMIRE = 'Capre de lapte'")),
                 1);

        // Removed by code, since the name has changed.
        f_->Executa(QStringLiteral("delete from CFG_ANIMALE_DOMESTICE where AN = 2012 and COD_RAND = '92'"));
    }

    // A new register holds the standard kinship codes, head of household
    // first; one added here is offered by chapter I; the kinship list is the
    // same whatever the working year.
    void rudenii()
    {
        // A new register lists exactly the standard kinships.
        auto p = Pagina("TFrmConfigurareRudenie");
        QCOMPARE(int(p->Linii().size()), int(RudeniiStandard().size()));
        QCOMPARE(p->Linii()[0]->CodRand, QStringLiteral("01"));
        QCOMPARE(p->Linii()[0]->Denumire, QString::fromUtf8("Cap de gospodărie"));
        QCOMPARE(p->Linii()[1]->Denumire, QString::fromUtf8("Soţ/soţie"));
        // "1" is the code "01" already: chapter I chooses kinships by the number
        Scrie({{QStringLiteral("1"), QStringLiteral("Alt cap")}});
        p->RzBitBtn1Click();
        QCOMPARE(f_->Intrebari.Mesaje,
                 QStringList{QStringLiteral("Exista deja o inregistrare cu codul de rudenie:1")});
        QCOMPARE(int(p->Linii().size()), int(RudeniiStandard().size()));

        // a kinship added here is offered by chapter I
        f_->Intrebari.Mesaje.clear();
        Scrie({{QStringLiteral("11"), QStringLiteral("Vecin")}});
        p->RzBitBtn1Click();
        QVERIFY(f_->Intrebari.Mesaje.isEmpty());
        {
            TPgeComponentaGospodariei cap1;
            cap1.InitStructura();
            QStringList oferite;
            for (const TLegRudenie &r : cap1.Model().Rudenii())
                oferite << r.Cod + QLatin1Char('=') + r.Denumire;
            QVERIFY(oferite.contains(QStringLiteral("11=Vecin")));
        }
        // a kinship the members use stays (they would keep a code without a
        // name), also when they write its code without the leading zero
        f_->Executa(
            QStringLiteral("insert into COMPONENTA (AN, ID_R, NUME, COD_LEG_RUDENIE) values (2012, ?, "
                           "'VECIN UNU', '11')"),
            {f_->PrimulIdR});
        // The same kinship written as "011"; it still counts as used, which makes two members.
        f_->Executa(
            QStringLiteral("insert into COMPONENTA (AN, ID_R, NUME, COD_LEG_RUDENIE) values (2012, ?, "
                           "'VECIN DOI', '011')"),
            {f_->PrimulIdR});
        const int vecini = 2;
        f_->Intrebari.Mesaje.clear();
        p->Selecteaza(IndexDupaDenumire(*p, QStringLiteral("Vecin")));
        f_->Intrebari.Raspunsuri = {true};
        QStringList erori;
        // For this one click, errors go to the local list. The receiver is cleared right after, so
        // nothing later writes into it.
        SetReceptorErori([&](const QString &m) { erori << m; });
        p->RzBitBtn3Click();
        SetReceptorErori({});
        QCOMPARE(erori,
                 QStringList{QStringLiteral("Legatura de rudenie 11: Vecin este folosita de %1 membri din "
                                            "registrul agricol si nu poate fi stearsa.")
                                 .arg(vecini)});
        // The kinship in use was kept: the standard list plus "Vecin".
        QCOMPARE(int(p->Linii().size()), int(RudeniiStandard().size()) + 1);

        // Both members go, and the delete then succeeds.
        f_->Executa(QStringLiteral("delete from COMPONENTA where NUME starting with 'VECIN '"));
        p->Selecteaza(IndexDupaDenumire(*p, QStringLiteral("Vecin")));
        f_->Intrebari.Raspunsuri = {true};
        p->RzBitBtn3Click();
        QCOMPARE(int(p->Linii().size()), int(RudeniiStandard().size()));

        // With the working year changed to 2014 and the page reloaded, the list is still the
        // standard one.
        f_->Dm->AnulDeLucru = 2014;
        p->Incarca();
        QCOMPARE(int(p->Linii().size()), int(RudeniiStandard().size()));
    }

    // Building categories without a code come last (the list follows the ids);
    // a dwelling category in "mp" modified keeps its unit.
    void constructiiSiCase()
    {
        // The code edit is left untouched and both boxes are ticked.
        auto c = Pagina("TFrmConfigurareConstructie");
        Scrie({{QString(), QStringLiteral("Fara cod"), QString(), true, true}});
        c->RzBitBtn1Click();
        // A row with no code is listed last, since the list follows the ids.
        QCOMPARE(c->Linii().back()->Denumire, QStringLiteral("Fara cod"));
        QCOMPARE(c->Linii().back()->Formula, QStringLiteral("DA"));
        // The formula is stored as 1, and the code column comes back empty after the '|'.
        QCOMPARE(f_->Rezultat(QStringLiteral("select FORMULA, COD_RAND from CFG_CONSTR where AN = 2012 and "
                                             "DENUMIRE = 'Fara cod'")),
                 QStringList{QStringLiteral("1|")});
        // The last row is the one just added.
        c->Selecteaza(int(c->Linii().size()) - 1);
        f_->Intrebari.Raspunsuri = {true};
        c->RzBitBtn3Click();

        auto k = Pagina("TFrmConfigurareCaseLocuit");
        // A dwelling category with the "mp" tick set.
        Scrie({{QString(), QStringLiteral("Casa proba"), QString(), false, true}});
        k->RzBitBtn1Click();
        k->Selecteaza(IndexDupaDenumire(*k, QStringLiteral("Casa proba")));
        bool bifat = false;
        bool faraCod = false;
        // This hook types nothing. It records the dialog's state as it opens and presses OK, so
        // the modification keeps every value.
        f_->Intrebari.Modal = [&](QDialog &fereastra) {
            auto &d = static_cast<TAdaugaCategorieNomenclator &>(fereastra);
            bifat = d.RzCheckBoxBifa->isChecked();
            faraCod = !d.RzEdit1->isVisible();
            QTest::mouseClick(d.RzBitBtn1, Qt::LeftButton);
            return d.result();
        };
        k->RzBitBtn2Click();
        // The tick was shown as stored, and the code edit stays hidden for dwellings.
        QVERIFY(bifat);
        QVERIFY(faraCod);
        // The tick survives the modification.
        QCOMPARE(f_->Rezultat(QStringLiteral("select CU_EXPLICITARE from CFG_CASE_LOCUIT where AN = 2012 and "
                                             "DEN_CASE_LOCUIT = 'Casa proba'")),
                 QStringList{QStringLiteral("1")});
        k->Selecteaza(IndexDupaDenumire(*k, QStringLiteral("Casa proba")));
        f_->Intrebari.Raspunsuri = {true};
        k->RzBitBtn3Click();
        QVERIFY(f_->Erori.isEmpty());
    }

    // Every page and its dialog, laid out at 1366 x 768: nothing cut.
    void ferestre_data()
    {
        // One row for each page in the descriptor list.
        QTest::addColumn<QString>("pagina");
        for (const TDescriptorNomenclator &d : DescriptoriNomenclatoare())
            QTest::newRow(d.Pagina) << QString::fromUtf8(d.Pagina);
    }

    void ferestre()
    {
        QFETCH(QString, pagina);
        const TDescriptorNomenclator &d = DescriptorNomenclator(pagina);
        auto p = Pagina(d.Pagina);
        // Widened to 1000 x 600 before showing, so the layout is checked at that width.
        p->resize(1000, 600);
        p->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.get()));
        VerificaNetaiat(*p);
        // only what a clerk can see happen: the three buttons, no exchange of rows
        QStringList butoane;
        // The compare needs exactly these three texts, so any other button found on the page fails
        // it.
        for (const QAbstractButton *b : p->findChildren<QAbstractButton *>())
            butoane << b->text();
        QCOMPARE(butoane, (QStringList{"Adauga", "Modifica", "Sterge"}));
        // The dialog is built directly for the page's descriptor and shown without the modal hook,
        // so nothing presses OK.
        TAdaugaCategorieNomenclator dialog(p.get(), d);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), QString::fromUtf8(d.TitluDialog));
        // The dialog must fit a 1366 x 768 screen.
        QVERIFY(dialog.width() <= 1366 && dialog.height() <= 768);
        VerificaNetaiat(dialog);
        // Screenshots are saved only when GLEBAR_CAPTURI names a folder: one for the page and one
        // under the dialog's name.
        const QString capturi = qEnvironmentVariable("GLEBAR_CAPTURI");
        if (!capturi.isEmpty()) {
            p->grab().save(QStringLiteral("%1/%2.png").arg(capturi, pagina));
            dialog.grab().save(QStringLiteral("%1/%2.png").arg(capturi, QString::fromUtf8(d.Dialog)));
        }
    }

    // Enter on a row of the list modifies it, as a double click does.
    void enterModificaLinia()
    {
        // The page must be shown and active, so the Return key reaches its list.
        auto p = Pagina("TFrmCfgTerenProprietate");
        p->show();
        QVERIFY(QTest::qWaitForWindowActive(p.get()));
        // Row 1 of the land-use list, which is not empty in the new register.
        p->Selecteaza(1);
        p->VT->setFocus();
        QString titlu;
        // With no entries, the hook only reads the title and returns 0, so the row is not changed.
        Scrie({}, [&](TAdaugaCategorieNomenclator &dialog) { titlu = dialog.windowTitle(); });
        QTest::keyClick(p->VT, Qt::Key_Return);
        // The modification title shows that Return opened the modify dialog.
        QCOMPARE(titlu,
                 QString::fromUtf8(
                     DescriptorNomenclator(QStringLiteral("TFrmCfgTerenProprietate")).TitluModificare));
        QVERIFY(f_->Erori.isEmpty());
    }

    // The configuration window opens each nomenclature node on its page, laid out in the window.
    void inFereastraDeConfigurare()
    {
        // The node title as the configuration tree shows it, paired with the page class it must
        // open.
        const std::pair<const char *, const char *> noduri[] = {
            {"Legaturi de rudenie", "TFrmConfigurareRudenie"},
            {"a) Categorii de folosinta", "TFrmCfgTerenProprietate"},
            {"Categorii de utilizare", "TFrmConfigurareSuprafataAgricola"},
            {"a) in suprafata arabila", "TFrmConfigurareSuprafataArabila"},
            {"Configurare pomi fructiferi", "TFrmConfigurarePomiFructiferi"},
            {"Configurare suprafata de irigat", "TFrmConfigurareSuprafataDeIrigat"},
            {"Configurare animale", "TFrmConfigurareAnimale"},
            {"Configurare evolutia", "TFrmConfigurareEvolutia"},
            {"Configurare utilaje, instalatii si mijloace de transport", "TFrmConfigurareUtilaje"},
            {"Configurare constructii", "TFrmConfigurareConstructie"},
            {"Configurare case de locuit", "TFrmConfigurareCaseLocuit"},
            {"Configurare materiale de constructie.", "TFrmConfigurareMaterialConstr"}};
        // The whole configuration window, with no parent, shown so that the pages are laid out
        // inside it.
        TConfigurareAgricol f(nullptr);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        for (const auto &[titlu, pagina] : noduri) {
            QTreeWidgetItem *nod = f.NodCuTitlul(QString::fromUtf8(titlu));
            QVERIFY2(nod, titlu);
            // Selecting the node makes the window show its page.
            f.TV->setCurrentItem(nod);
            auto *p = qobject_cast<TFrmNomenclator *>(f.PaginaAfisata());
            QVERIFY2(p, titlu);
            QCOMPARE(QString::fromUtf8(p->Descriptor().Pagina), QString::fromUtf8(pagina));
            // Every list is non-empty, except the dwelling and building-material pages, which may
            // start empty.
            QVERIFY(p->VT->topLevelItemCount() > 0 || QLatin1String(pagina) == "TFrmConfigurareCaseLocuit" ||
                    QLatin1String(pagina) == "TFrmConfigurareMaterialConstr");
            QVERIFY(p->isVisible());
            // The whole window is checked with the page inside it.
            VerificaNetaiat(f);
            const QString capturi = qEnvironmentVariable("GLEBAR_CAPTURI");
            if (!capturi.isEmpty())
                f.grab().save(QStringLiteral("%1/fereastra-%2.png").arg(capturi, QString::fromUtf8(pagina)));
        }
        // No node raised an error while its page opened.
        QVERIFY(f_->Erori.isEmpty());
    }
};

int main(int argc, char **argv)
{
    // argc and argv are passed on, so the usual QtTest options still work.
    return test::RuleazaPeEcranLaptop<TestNomenclatoare>(argc, argv);
}

#include "tst_nomenclatoare.moc"
