// The "Localitati componente" page on a real register: localities added,
// changed and deleted with their places, refused while positions, parcels or
// forests use them; places unique within their locality; the list orders;
// a locality or place changed on another workstation is not overwritten.

#include "administration/configuration/FrmConfigurareLocalitati.h"
#include "register/DM.h"
#include "tests/administration/ConfigurareFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>

using namespace glebar;
using glebar::test::ConfigurareFixture;
using glebar::test::RegistruMic;

namespace {

// Collects the given column of every top-level item in list order. Tests use it to compare both
// the contents and the order of a list.
QStringList Coloana(QTreeWidget *lista, int coloana)
{
    QStringList t;
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        t << lista->topLevelItem(i)->text(coloana);
    return t;
}

// The clerk fills the locality dialog and presses "Ok"; the dialog's result.
void CompleteazaLocalitatea(ConfigurareFixture &fx, const QString &nume, int judet, int rang,
                            const QString &siruta = QString())
{
    // The handler is given to fx before the page button that opens the dialog is clicked. It fills
    // that dialog and returns the dialog's result.
    fx.Fereastra([=](QDialog &d) {
        auto &dialog = static_cast<TAdaugaLocalitate &>(d);
        dialog.RzEdit1->setText(siruta);
        // judet is a combo index, and -1 leaves no county chosen. Index 12 is stored as "CJ" and
        // index 0 as "AB".
        dialog.RzComboBox1->setCurrentIndex(judet);
        dialog.RzEdit2->setText(nume);
        (rang == 0   ? dialog.RzRadioButton1
         : rang == 1 ? dialog.RzRadioButton2
                     : dialog.RzRadioButton3)
            ->setChecked(true);
        // A refused Ok leaves the dialog open without acceptance, and that result is what the
        // handler returns.
        dialog.RzBitBtn1->click();
        return dialog.result();
    });
}

void CompleteazaLocul(ConfigurareFixture &fx, const QString &nume)
{
    fx.Fereastra([=](QDialog &d) {
        auto &dialog = static_cast<TAdaugaLoc &>(d);
        dialog.RzEdit2->setText(nume);
        dialog.RzBitBtn1->click();
        return dialog.result();
    });
}

// Matches on column 4. When no row matches, the selection is unchanged; when several match, the
// last one wins.
void Focalizeaza(TFrmConfigurareLocalitati &p, const QString &nume)
{
    for (int i = 0; i < p.VTL->topLevelItemCount(); ++i)
        if (p.VTL->topLevelItem(i)->text(4) == nume)
            p.VTL->setCurrentItem(p.VTL->topLevelItem(i));
}

} // namespace

class TestLocalitati : public QObject
{
    Q_OBJECT

private slots:
    void judete()
    {
        // Names and codes are parallel lists, so a county's code is found by its index in the name
        // list.
        QCOMPARE(NumeJudete().size(), 41);
        QCOMPARE(CoduriJudete().size(), 41);
        QCOMPARE(CoduriJudete()[NumeJudete().indexOf(QStringLiteral("Dâmbovita"))], QStringLiteral("DB"));
        QCOMPARE(CoduriJudete().last(), QStringLiteral("VN"));
    }

    // The first locality of an empty table gets id 1, the next 2; refusals
    // keep the dialog open and write nothing; one seat at a time.
    void adaugaLocalitati()
    {
        // This fixture starts with no localities. The default fixture used by the other tests
        // already holds Vadu (id 1), Ştefăneşti and Albeşti (id 3).
        ConfigurareFixture fx(2012, false);
        TFrmConfigurareLocalitati p(nullptr, QVariant());
        QCOMPARE(p.VTL->topLevelItemCount(), 0);

        CompleteazaLocalitatea(fx, QStringLiteral("Vadu"), 12, 0, QStringLiteral("57582"));
        p.RzBitBtnAdaugaLocalitate->click();
        CompleteazaLocalitatea(fx, QStringLiteral("Ştefăneşti"), 12, 0);
        p.RzBitBtnAdaugaLocalitate->click();
        QCOMPARE(fx.Prompt.Mesaje, QStringList());
        QCOMPARE(fx.Rezultat(QStringLiteral(
                     "select ID_LOCALITATE, DENUMIRE, JUDET, SIRUTA, RANG from CFG_LOCALITATI order by 1")),
                 QStringList({"1|Vadu|CJ|57582|1", "2|Ştefăneşti|CJ||0"}));
        QCOMPARE(Coloana(p.VTL, 4), QStringList({"Vadu", "Ştefăneşti"}));
        // After an add, the selection moves to the new locality.
        QCOMPARE(p.LocalitateFocalizata()->IdLocalitate, 2);
        QCOMPARE(ListaLocalitati->Count(), 2); // the program's list follows

        struct Caz
        {
            QString nume;
            int judet;
            QString mesaj;
        };
        // The refused cases are a name of spaces only, no county, and a name already used in the
        // same county. fx.Uita clears the recorded prompts before each case, so each comparison
        // sees one message.
        const Caz refuzuri[] = {
            {QStringLiteral("   "), 12, QStringLiteral("Nu ati completat bine numele localitatii!")},
            {QStringLiteral("Albeşti"), -1, QStringLiteral("Nu ati ales judetul localitatii!")},
            {QStringLiteral("Vadu"), 12, QStringLiteral("Localitatea Vadu mai exista inca o data.")},
        };
        for (const Caz &c : refuzuri) {
            fx.Uita();
            CompleteazaLocalitatea(fx, c.nume, c.judet, 2);
            p.RzBitBtnAdaugaLocalitate->click();
            QCOMPARE(fx.Prompt.Mesaje, QStringList{c.mesaj});
        }
        // Three refusals later, only the two earlier rows are stored.
        QCOMPARE(fx.Rezultat(QStringLiteral("select count(*) from CFG_LOCALITATI")), QStringList{"2"});
        // the same name in another county is another locality
        CompleteazaLocalitatea(fx, QStringLiteral("Vadu"), 0, 2);
        p.RzBitBtnAdaugaLocalitate->click();
        QCOMPARE(fx.Rezultat(QStringLiteral(
                     "select ID_LOCALITATE, JUDET from CFG_LOCALITATI where ID_LOCALITATE = 3")),
                 QStringList{"3|AB"});

        // changed: the dialog shows what is stored; the name stays unique
        p.FocalizeazaLocalitatea(1);
        QString judetAratat;
        bool inPrimulCamp = false; // typing starts in the first field, not on "Ok"
        fx.Uita();
        // The handler first tries "Ştefăneşti", which is refused as a duplicate while the dialog
        // stays open. It then sets "Vadu de Jos" as seat. If the first attempt had been accepted,
        // it returns at once, so that the check below fails on the names.
        fx.Fereastra([&](QDialog &d) {
            auto &dialog = static_cast<TAdaugaLocalitate &>(d);
            judetAratat = dialog.RzComboBox1->currentText();
            inPrimulCamp = dialog.focusWidget() == dialog.RzEdit1;
            dialog.RzEdit2->setText(QStringLiteral("Ştefăneşti"));
            dialog.RzBitBtn1->click();
            if (dialog.result() == QDialog::Accepted)
                return int(QDialog::Accepted);
            dialog.RzEdit2->setText(QStringLiteral("Vadu de Jos"));
            dialog.RzRadioButton1->setChecked(true);
            dialog.RzBitBtn1->click();
            return dialog.result();
        });
        p.RzBitBtnModificaLocalitate->click();
        // The stored code "CJ" is shown by its county name.
        QCOMPARE(judetAratat, QStringLiteral("Cluj"));
        QVERIFY(inPrimulCamp);
        QCOMPARE(fx.Prompt.Mesaje, QStringList{"Localitatea Ştefăneşti mai exista inca o data."});
        // Making Vadu de Jos the seat pushes Ştefăneşti from RANG 0 to 1; Vadu (id 3) keeps 2.
        QCOMPARE(fx.Rezultat(
                     QStringLiteral("select ID_LOCALITATE, DENUMIRE, RANG from CFG_LOCALITATI order by 1")),
                 QStringList({"1|Vadu de Jos|0", "2|Ştefăneşti|1", "3|Vadu|2"}));

        // sorted by rank (seat first), alphabetically, database order after a fill
        p.RzRadioButtonAlfabetic->click();
        // Alphabetic order reports ModSortare 2.
        QCOMPARE(p.ModSortare(), 2);
        QCOMPARE(Coloana(p.VTL, 4), QStringList({"Ştefăneşti", "Vadu", "Vadu de Jos"}));
        p.RzRadioButtonRang->click();
        QCOMPARE(Coloana(p.VTL, 1), QStringList({"Resedinta", "Subordonata", "Alte localitati"}));
        // In rank order the seat row is bold, and the "Alte localitati" row is drawn red in column
        // 4.
        QVERIFY(p.VTL->topLevelItem(0)->font(4).bold());
        QCOMPARE(p.VTL->topLevelItem(2)->foreground(4).color(), QColor(Qt::red));
        // After Umple the list follows ListaLocalitati's order, not the last sort chosen.
        p.Umple();
        QStringList ordineBaza;
        for (int i = 0; i < ListaLocalitati->Count(); ++i)
            ordineBaza << ListaLocalitati->Localitate(i)->Denumire;
        QCOMPARE(Coloana(p.VTL, 4), ordineBaza);

        // deleted from another workstation while its dialog is open: the
        // change is refused, not reported as saved
        p.FocalizeazaLocalitatea(3);
        fx.Uita();
        fx.Fereastra([&](QDialog &d) {
            auto &dialog = static_cast<TAdaugaLocalitate &>(d);
            // The row is deleted while the dialog is open, which plays the other workstation
            // acting between reading and saving.
            fx.R.Executa(QStringLiteral("delete from CFG_LOCALITATI where ID_LOCALITATE = 3"));
            dialog.RzEdit2->setText(QStringLiteral("Vadu Nou"));
            dialog.RzBitBtn1->click();
            return dialog.result();
        });
        p.RzBitBtnModificaLocalitate->click();
        QCOMPARE(fx.Prompt.Mesaje, QStringList{MesajInregistrareDisparuta});
        // The count stays 2, so the refused change did not insert the row again.
        QCOMPARE(fx.Rezultat(QStringLiteral("select count(*) from CFG_LOCALITATI")), QStringList{"2"});
    }

    // In use by positions, parcels or forests: refused, naming what uses it;
    // otherwise deleted with its places in one transaction.
    void stergeLocalitate()
    {
        ConfigurareFixture fx(2012);
        RegistruMic &r = fx.R;
        // Places 10 and 11 belong to Albeşti (3), and place 12 to Poiana (5). One parcel reaches
        // Albeşti through place 10, in 2012. The other names the locality directly, in 2011.
        // Izvoare is named by a forest, and Poiana by nothing but its own place.
        r.Executa(
            QStringLiteral("insert into LOCURI (ID_LOC, ID_LOCALITATE, DENUMIRE) values (10, 3, 'La Pod')"));
        r.Executa(
            QStringLiteral("insert into LOCURI (ID_LOC, ID_LOCALITATE, DENUMIRE) values (11, 3, 'Coasta')"));
        r.Localitate(4, QStringLiteral("Izvoare"), 2);
        r.Localitate(5, QStringLiteral("Poiana"), 2);
        r.Executa(
            QStringLiteral("insert into LOCURI (ID_LOC, ID_LOCALITATE, DENUMIRE) values (12, 5, 'Vale')"));
        r.Executa(QStringLiteral("insert into PARCELE (AN, ID_PARCELA, ID_LOC) values (2012, 1, 10)"));
        r.Executa(QStringLiteral("insert into PARCELE (AN, ID_PARCELA, ID_LOCALITATE) values (2011, 2, 3)"));
        r.Executa(QStringLiteral(
            "insert into PADURI (AN, ID_PADURE, UNIT_PRODUCTIE, UNIT_AMENAJISTICA, SUPR_TOTAL, "
            "SUPR_GR02FUNCT_V20ANI, ID_LOCALITATE, MENTIUNI) values (2012, 1, 'UP', 'UA', 1, "
            "0, 4, '')"));
        TFrmConfigurareLocalitati p(nullptr, QVariant());

        const QString inceput =
            QStringLiteral("Stergerea acestei localitati nu e posibila deoarece este folosita de: ");
        // The position counts for Vadu and Ştefăneşti come from the fixture's register. Albeşti's
        // two parcels span both years and both ways of naming it. A single forest reads "o
        // padure".
        const QStringList cazuri[] = {
            {QStringLiteral("Vadu"), inceput + QStringLiteral("5 pozitii din registrul agricol.")},
            {QStringLiteral("Ştefăneşti"), inceput + QStringLiteral("2 pozitii din registrul agricol.")},
            {QStringLiteral("Albeşti"), inceput + QStringLiteral("2 parcele.")},
            {QStringLiteral("Izvoare"), inceput + QStringLiteral("o padure.")},
        };
        for (const QStringList &c : cazuri) {
            fx.Uita();
            Focalizeaza(p, c[0]);
            p.RzBitBtnStergeLocalitate->click();
            // The question is asked before the usage check, so each refusal follows a
            // confirmation.
            QCOMPARE(fx.Prompt.IntrebariPuse,
                     QStringList{QStringLiteral("Sigur doriti sa stergeti localitatea: ") + c[0] +
                                 QStringLiteral("?")});
            QCOMPARE(fx.Prompt.Mesaje, QStringList{c[1]});
        }
        QCOMPARE(fx.Rezultat(QStringLiteral("select count(*) from CFG_LOCALITATI")), QStringList{"5"});

        // answered No: nothing happens
        fx.Uita();
        // The queued No answers only the next question. On the second click nothing is queued, and
        // the deletion goes ahead.
        fx.Prompt.Raspunsuri = {false};
        Focalizeaza(p, QStringLiteral("Poiana"));
        p.RzBitBtnStergeLocalitate->click();
        QCOMPARE(fx.Rezultat(QStringLiteral("select count(*) from CFG_LOCALITATI")), QStringList{"5"});

        p.RzBitBtnStergeLocalitate->click();
        QCOMPARE(fx.Prompt.Mesaje, QStringList());
        QCOMPARE(fx.Rezultat(QStringLiteral("select count(*) from CFG_LOCALITATI where ID_LOCALITATE = 5")),
                 QStringList{"0"});
        // Poiana's place 12 goes with it, while Albeşti's places stay.
        QCOMPARE(fx.Rezultat(QStringLiteral("select ID_LOC from LOCURI order by 1")),
                 QStringList({"10", "11"}));
        // Poiana leaves the list, and the others keep their order.
        QCOMPARE(Coloana(p.VTL, 4), QStringList({"Vadu", "Ştefăneşti", "Albeşti", "Izvoare"}));
    }

    // Places: numbered at once, unique within their locality (also when
    // renamed), refused for deletion while a parcel names them.
    void locuri()
    {
        ConfigurareFixture fx(2012);
        fx.R.Executa(
            QStringLiteral("insert into LOCURI (ID_LOC, ID_LOCALITATE, DENUMIRE) values (10, 1, 'La Pod')"));
        fx.R.Executa(QStringLiteral("insert into PARCELE (AN, ID_PARCELA, ID_LOC) values (2012, 1, 10)"));
        TFrmConfigurareLocalitati p(nullptr, QVariant());
        // The page opens on the first locality and lists its places.
        QCOMPARE(Coloana(p.VTDP, 1), QStringList{"La Pod"}); // the first locality's places

        // With no locality selected, adding a place is refused before any dialog opens.
        p.VTL->setCurrentItem(nullptr);
        p.RzBitBtnAdaugaLoc->click();
        QCOMPARE(fx.Prompt.Mesaje, QStringList{"Pentru a adauga un loc, rog selectati o localitate!"});

        fx.Uita();
        Focalizeaza(p, QStringLiteral("Vadu"));
        QCOMPARE(Coloana(p.VTDP, 1), QStringList{"La Pod"});
        CompleteazaLocul(fx, QStringLiteral("Coasta"));
        p.RzBitBtnAdaugaLoc->click();
        // Column 0 numbers the rows from 1, not by ID_LOC: La Pod has id 10 but shows "1".
        QCOMPARE(Coloana(p.VTDP, 0), QStringList({"1", "2"}));
        QCOMPARE(Coloana(p.VTDP, 1), QStringList({"La Pod", "Coasta"}));
        // After the second place, the locality row's column 0 reads "02" at once.
        QCOMPARE(p.VTL->currentItem()->text(0), QStringLiteral("02"));
        CompleteazaLocul(fx, QStringLiteral("Coasta"));
        p.RzBitBtnAdaugaLoc->click();
        QCOMPARE(fx.Prompt.Mesaje, QStringList{"Locul Coasta mai exista in baza de date."});
        // the same name in another locality
        fx.Uita();
        Focalizeaza(p, QStringLiteral("Albeşti"));
        CompleteazaLocul(fx, QStringLiteral("Coasta"));
        p.RzBitBtnAdaugaLoc->click();
        QCOMPARE(fx.Prompt.Mesaje, QStringList());
        // The descending name order keeps this result fixed. Both localities hold a "Coasta",
        // which is allowed.
        QCOMPARE(fx.Rezultat(QStringLiteral(
                     "select ID_LOCALITATE, DENUMIRE from LOCURI order by ID_LOCALITATE, DENUMIRE desc")),
                 QStringList({"1|La Pod", "1|Coasta", "3|Coasta"}));

        // renamed: refused to a name of its own locality only
        Focalizeaza(p, QStringLiteral("Vadu"));
        p.VTDP->setCurrentItem(p.VTDP->topLevelItem(1));
        // "La Pod" is refused because Vadu already has it. The handler then saves "Coasta Mare" in
        // the same dialog.
        fx.Fereastra([](QDialog &d) {
            auto &dialog = static_cast<TAdaugaLoc &>(d);
            dialog.RzEdit2->setText(QStringLiteral("La Pod"));
            dialog.RzBitBtn1->click();
            if (dialog.result() == QDialog::Accepted)
                return int(QDialog::Accepted);
            dialog.RzEdit2->setText(QStringLiteral("Coasta Mare"));
            dialog.RzBitBtn1->click();
            return dialog.result();
        });
        p.RzBitBtnModificaLoc->click();
        QCOMPARE(fx.Prompt.Mesaje, QStringList{"Locul La Pod mai exista inca o data in baza de date."});
        QCOMPARE(Coloana(p.VTDP, 1), QStringList({"La Pod", "Coasta Mare"}));

        // deleted: refused while a parcel names it
        fx.Uita();
        p.VTDP->setCurrentItem(p.VTDP->topLevelItem(0));
        p.RzBitBtnStergeLoc->click();
        // La Pod is still named by a 2012 parcel, so its deletion is refused after the question.
        QCOMPARE(fx.Prompt.Mesaje, QStringList{"Stergerea acestui loc nu e posibila deoarece mai exista "
                                               "parcele inregistrate in acest loc!"});
        // the question speaks of the place, not of a locality
        QCOMPARE(fx.Prompt.IntrebariPuse, QStringList{"Sigur doriti sa stergeti locul: La Pod?"});
        p.VTDP->setCurrentItem(p.VTDP->topLevelItem(1));
        p.RzBitBtnStergeLoc->click();
        QCOMPARE(Coloana(p.VTDP, 1), QStringList{"La Pod"});
        // Moving away and back re-reads Vadu's places, showing that Coasta Mare's deletion was
        // stored.
        Focalizeaza(p, QStringLiteral("Albeşti"));
        Focalizeaza(p, QStringLiteral("Vadu"));
        QCOMPARE(Coloana(p.VTDP, 1), QStringList{"La Pod"});
        QCOMPARE(fx.Rezultat(QStringLiteral("select DENUMIRE from LOCURI where ID_LOCALITATE = 1")),
                 QStringList{"La Pod"});

        // renamed after another workstation deleted it: refused, not reported as saved
        fx.Uita();
        Focalizeaza(p, QStringLiteral("Albeşti"));
        p.VTDP->setCurrentItem(p.VTDP->topLevelItem(0));
        fx.Fereastra([&](QDialog &d) {
            auto &dialog = static_cast<TAdaugaLoc &>(d);
            // Albeşti's Coasta is deleted while its dialog is open.
            fx.R.Executa(QStringLiteral("delete from LOCURI where ID_LOCALITATE = 3"));
            dialog.RzEdit2->setText(QStringLiteral("Coasta Noua"));
            dialog.RzBitBtn1->click();
            return dialog.result();
        });
        p.RzBitBtnModificaLoc->click();
        QCOMPARE(fx.Prompt.Mesaje, QStringList{MesajInregistrareDisparuta});
        // After the refusal the list still shows the vanished place; it is not refreshed.
        QCOMPARE(Coloana(p.VTDP, 1), QStringList{"Coasta"});
    }

    // Two workstations: a locality or a place the other workstation changed
    // after this one read it is not overwritten; the clerk is told and the
    // dialog keeps the typing. A place renamed here is renamed again without
    // a refusal (the page keeps the version its own save left).
    void modificatDeAltPost_data()
    {
        // loc chooses between renaming a place and changing a locality.
        QTest::addColumn<bool>("loc");
        QTest::newRow("localitate") << false;
        QTest::newRow("loc") << true;
    }

    void modificatDeAltPost()
    {
        QFETCH(bool, loc);
        ConfigurareFixture fx(2012);
        fx.R.Executa(
            QStringLiteral("insert into LOCURI (ID_LOC, ID_LOCALITATE, DENUMIRE) values (10, 1, 'La Pod')"));
        TFrmConfigurareLocalitati p(nullptr, QVariant());
        p.FocalizeazaLocalitatea(1);
        p.VTDP->setCurrentItem(p.VTDP->topLevelItem(0));
        const QString sql =
            loc ? QStringLiteral("select DENUMIRE from LOCURI where ID_LOC = 10")
                : QStringLiteral("select DENUMIRE from CFG_LOCALITATI where ID_LOCALITATE = 1");
        QString ramas;
        fx.Fereastra([&](QDialog &d) {
            // For a locality the other workstation changes only SIRUTA, so any change to the row
            // blocks the save, not only a new name.
            fx.R.Executa(
                loc ? QStringLiteral("update LOCURI set DENUMIRE = 'Podul Nou' where ID_LOC = 10")
                    : QStringLiteral("update CFG_LOCALITATI set SIRUTA = '54321' where ID_LOCALITATE = 1"));
            QLineEdit *nume =
                loc ? static_cast<TAdaugaLoc &>(d).RzEdit2 : static_cast<TAdaugaLocalitate &>(d).RzEdit2;
            QPushButton *ok =
                loc ? static_cast<TAdaugaLoc &>(d).RzBitBtn1 : static_cast<TAdaugaLocalitate &>(d).RzBitBtn1;
            // A county is chosen so that the dialog's own checks pass and the refusal can only
            // come from the other workstation's change.
            if (!loc)
                static_cast<TAdaugaLocalitate &>(d).RzComboBox1->setCurrentIndex(12);
            nume->setText(QStringLiteral("Scris aici"));
            ok->click();
            // The text is read after the refused Ok, to show the typing is kept.
            ramas = nume->text();
            return d.result();
        });
        (loc ? p.RzBitBtnModificaLoc : p.RzBitBtnModificaLocalitate)->click();
        QCOMPARE(fx.Prompt.Mesaje, QStringList{MesajInregistrareDisparuta});
        QCOMPARE(ramas, QStringLiteral("Scris aici"));
        QVERIFY(!fx.Rezultat(sql).contains(QStringLiteral("Scris aici")));
        if (!loc) {
            // The other workstation's SIRUTA survives, so nothing was written over the row.
            QCOMPARE(fx.Rezultat(QStringLiteral("select SIRUTA from CFG_LOCALITATI where ID_LOCALITATE = 1")),
                     QStringList{"54321"});
            return;
        }
        QCOMPARE(fx.Rezultat(sql), QStringList{"Podul Nou"});
        // read again: renamed, and renamed once more over its own save
        fx.Uita();
        // Umple re-reads the page so that it knows "Podul Nou".
        p.Umple();
        p.FocalizeazaLocalitatea(1);
        // The second pass renames the row the first pass saved, with no Umple in between.
        for (const QString &nume : {QStringLiteral("Pod 1"), QStringLiteral("Pod 2")}) {
            p.VTDP->setCurrentItem(p.VTDP->topLevelItem(0));
            CompleteazaLocul(fx, nume);
            p.RzBitBtnModificaLoc->click();
            QCOMPARE(fx.Prompt.Mesaje, QStringList());
            QCOMPARE(fx.Rezultat(sql), QStringList{nume});
        }
    }
};

QTEST_MAIN(TestLocalitati)
#include "tst_localitati.moc"
