/*
 * Exercises the identification page of the register editor against the database held by the editor
 * fixture. It covers which panels show for a person type and year, how a volume and position are
 * proposed, the HTML summary of a record, saves that must write only what changed, and the checks
 * made before a save. The fixture is built once for year 2012 and reset before each test; it
 * records the messages and questions the page would show and takes answers queued in advance.
 * Pages are read through Incarca (InitStructura, then LoadPozitie) and written through Salveaza
 * (SavePozitie, commit, then DupaCommit). Settings remembered between households are read and set
 * through TZubRegistryInstance<TMemGlebar>.
 */
#include "foundation/config/ZubQuickRegStuff.h"
#include "foundation/controls/ZubParagraf.h"
#include "foundation/text/WideTools.h"
#include "platform/core/Exceptions.h"
#include "platform/core/LaIesire.h"
#include "register/editor/PgeDateDeIdentificare.h"
#include "tests/register/EditorFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using namespace glebar;

namespace {

using P = TPanouIdentificare;

// Turns the panel visibility flags into their names joined by single spaces, in index order, so a
// data row can state the expected set as one string. Names are taken by index, so their order must
// follow the panel numbering. No visible panel gives an empty string.
QString Panouri(const TPanouriVizibile &v)
{
    static const char *const nume[] = {"GenInfo",  "DateGen",        "PersFiz",   "PersJur",
                                       "AdrVar1",  "AdrVar1AddOn",   "ReprLegal", "DomStabil",
                                       "DomAddOn", "PersJurSubUnit", "PersJurCod"};
    QStringList s;
    for (int i = 0; i < NumarPanouriIdentificare; ++i)
        if (v[size_t(i)])
            s << QString::fromLatin1(nume[i]);
    return s.join(QLatin1Char(' '));
}

} // namespace

// All test functions share one fixture and the global transaction gTr, each opening and ending its
// own guarded transaction on it.
class TstIdentificare : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<test::EditorFixture> f_;

    // The household's record, one column.
    QVariant Coloana(int idR, const char *coloana)
    {
        // Reads one column of the year-2012 record with the given ID_R. The column name is pasted
        // into the SQL text as given.
        return f_->Valoare(QStringLiteral("select %1 from DATE_DE_IDENTIFICARE where AN = 2012 and ID_R = %2")
                               .arg(QString::fromLatin1(coloana))
                               .arg(idR));
    }

    // DupaCommit is called only after Commit has returned, the same order actualizareRandSters
    // follows with Rollback and DupaRollback.
    void Salveaza(TPgeDateDeIdentificare &pagina, int idR)
    {
        TransactionGuard garda(*gTr);
        pagina.SavePozitie(idR);
        garda.Commit();
        pagina.DupaCommit();
    }

    // InitStructura prepares the page before LoadPozitie fills it. The guard is never committed,
    // as nothing is written while loading.
    void Incarca(TPgeDateDeIdentificare &pagina, int idR)
    {
        TransactionGuard garda(*gTr);
        pagina.InitStructura();
        pagina.LoadPozitie(idR);
    }

private slots:
    // The fixture serves year 2012, the year every query here reads.
    void initTestCase() { f_ = std::make_unique<test::EditorFixture>(2012, 4); }
    void cleanupTestCase() { f_.reset(); }
    void init() { f_->Reseteaza(); }

    void panouri_data()
    {
        QTest::addColumn<bool>("rezumat");
        QTest::addColumn<int>("tip");
        QTest::addColumn<int>("an");
        QTest::addColumn<QString>("asteptat");
        // Each row gives summary mode, type index and year. An expected string starting with "!"
        // is the message of the exception PanouriVizibile must raise instead. In summary mode only
        // GenInfo shows, whatever the type.
        QTest::newRow("summary") << true << 2 << 2012 << "GenInfo";
        // With no type (-1) only DateGen shows and the year is not checked, so 2030 passes, while
        // in summary mode 2015 is refused.
        QTest::newRow("no type") << false << -1 << 2030 << "DateGen";
        // Type indexes 0 to 3 are PF(L), PF(S), PJ(L) and PJ(S). By 2012 the address add-on panel
        // has appeared, and PJ(S) in 2014 also shows the domicile panels that 2008 does not.
        QTest::newRow("PF(L) 2008") << false << 0 << 2008 << "DateGen PersFiz AdrVar1";
        QTest::newRow("PF(L) 2012") << false << 0 << 2012 << "DateGen PersFiz AdrVar1 AdrVar1AddOn";
        QTest::newRow("PF(S) 2008") << false << 1 << 2008 << "DateGen PersFiz AdrVar1 DomStabil";
        QTest::newRow("PF(S) 2012") << false << 1 << 2012
                                    << "DateGen PersFiz AdrVar1 AdrVar1AddOn DomStabil DomAddOn";
        QTest::newRow("PJ(L) 2008") << false << 2 << 2008
                                    << "DateGen PersJur AdrVar1 PersJurSubUnit PersJurCod";
        QTest::newRow("PJ(L) 2012")
            << false << 2 << 2012
            << "DateGen PersJur AdrVar1 AdrVar1AddOn ReprLegal PersJurSubUnit PersJurCod";
        QTest::newRow("PJ(S) 2008") << false << 3 << 2008
                                    << "DateGen PersJur AdrVar1 PersJurSubUnit PersJurCod";
        QTest::newRow("PJ(S) 2014") << false << 3 << 2014
                                    << "DateGen PersJur AdrVar1 AdrVar1AddOn ReprLegal DomStabil DomAddOn "
                                       "PersJurSubUnit PersJurCod";
        QTest::newRow("year 2003") << false << 0 << 2003 << "!Nu cunosc structura anului: 2003";
        QTest::newRow("year 2015 in summary") << true << 0 << 2015 << "!Nu cunosc structura anului: 2015";
        // Index 4, a fifth type, is unknown.
        QTest::newRow("type 5") << false << 4 << 2012 << "!Nu cunosc tipul persoanei utilizate!";
    }
    void panouri()
    {
        QFETCH(bool, rezumat);
        QFETCH(int, tip);
        QFETCH(int, an);
        QFETCH(QString, asteptat);
        try {
            // A row expecting panels fails if the call throws, since the prefixed message never
            // equals a list of names. A row expecting an error fails if the call returns.
            QCOMPARE(Panouri(PanouriVizibile(rezumat, tip, an)), asteptat);
        } catch (const Exception &e) {
            QCOMPARE(QStringLiteral("!") + e.message(), asteptat);
        }
    }

    void propunere_data()
    {
        QTest::addColumn<int>("vol");
        QTest::addColumn<int>("poz");
        QTest::addColumn<QString>("volum");
        QTest::addColumn<QString>("pozitie");
        // The proposal is the position after the remembered one, with the volume padded to two
        // digits and the position to three. 03/041 gives "03" and "042"; 999 moves to the next
        // volume at "001".
        QTest::newRow("next position") << 3 << 41 << "03"
                                       << "042";
        QTest::newRow("after 999") << 3 << 999 << "04"
                                   << "001";
        // Volume 0 means nothing was saved yet, so the first volume and position are proposed.
        QTest::newRow("no household yet: there is no volume 0") << 0 << 0 << "01"
                                                                << "001";
        // values the entry fields cannot hold count as not remembered
        QTest::newRow("position at the int limit") << 3 << 2147483647 << "03"
                                                   << "001";
        QTest::newRow("negative position") << 3 << -1 << "03"
                                           << "001";
        // A position beyond three digits is neither padded nor wrapped: 999999999 gives
        // "1000000000" in the same volume.
        QTest::newRow("largest position") << 3 << 999999999 << "03"
                                          << "1000000000";
        // A volume too large to keep restarts the proposal at volume 01.
        QTest::newRow("volume out of range") << 2147483647 << 999 << "01"
                                             << "001";
    }
    void propunere()
    {
        QFETCH(int, vol);
        QFETCH(int, poz);
        QFETCH(QString, volum);
        QFETCH(QString, pozitie);
        const TVolumPozitie p = PropunereVolumPozitie(vol, poz);
        QCOMPARE(p.Volum, volum);
        QCOMPARE(p.Pozitie, pozitie);
    }

    void rezumat()
    {
        TInregistrareIdentificare r;
        r.DenumireLocalitate = QStringLiteral("Vadu");
        // Texts made only of blanks count as empty and are left out, so neither the street nor the
        // county line appears.
        r.AdrStr = QStringLiteral(" ");
        r.AdrNr = QStringLiteral("12A");
        // Type 3 adds the legal-entity lines, each shown even with an empty value.
        r.Tip = 3;
        r.Judet = QStringLiteral(" ");
        r.CodFiscal = QStringLiteral("RO<1>");
        // The "<" and ">" of the fiscal code come out as single angle quotation marks, so a value
        // cannot open a tag.
        QCOMPARE(RezumatIdentificare(r),
                 QStringLiteral("<p>Localitatea: <b>Vadu</b>Numar: <b>12A</b>Denumirea unitatii: <b></b>"
                                "Orasul: <b></b>Denumirea subunitatii: <b></b>COD SIRUES: <b></b>"
                                "COD FISCAL: <B>RO\u20391\u203A</b></p>"));
        ParseazaParagrafe(RezumatIdentificare(r)); // a value with "<" does not break the markup

        TInregistrareIdentificare s;
        // Type 2 adds a domicile part headed in italics, again without the blank street and code.
        s.Tip = 2;
        s.DsJudet = QStringLiteral("Cluj");
        s.DsStr = QStringLiteral("  ");
        s.DsSiruta = QStringLiteral(" ");
        QCOMPARE(RezumatIdentificare(s),
                 QStringLiteral("<p>Localitatea: <b></b><i>Domiciliu stabil:</i>Judetul: <b>Cluj</b></p>"));
    }

    // Load, change every edit, save, load again: what was typed is what is read.
    void incarcaSalveaza()
    {
        // SEDIU_LOC gets a value no edit holds, to show the save keeps columns the page does not
        // edit.
        const int idR = f_->PrimulIdR;
        f_->Executa(
            QStringLiteral("update DATE_DE_IDENTIFICARE set SEDIU_LOC = 'sediu' where ID_R = %1").arg(idR));
        TPgeDateDeIdentificare pagina;
        Incarca(pagina, idR);
        TModelDateIdentificare &m = pagina.Model();
        QCOMPARE(m.VolumIntreg(), Coloana(idR, "VOL").toInt());
        QCOMPARE(m.IdLocalitate, Coloana(idR, "ID_LOCALITATE").toInt());
        // A loaded household opens on the summary panel, not the general data one.
        QVERIFY(pagina.PanouAfisat(PanGenInfo));
        QVERIFY(!pagina.PanouAfisat(PanDateGen));
        QCOMPARE(pagina.RzComboBox1->currentData().toInt(), m.IdLocalitate);

        m.Volum = QStringLiteral("77");
        m.Pozitie = QStringLiteral("501");
        // Type index 3 is stored as TIP 4: the column holds the index plus one.
        m.IndexTip = 3;
        m.IdLocalitate = ListaLocalitati->Localitate(ListaLocalitati->Count() - 1)->IdLocalitate;
        // Every edit gets a distinct value "v0", "v1" and so on, so a value landing in the wrong
        // column is caught.
        for (int i = 0; i < NumarCampuriIdentificare; ++i)
            m.Campuri[size_t(i)] = QStringLiteral("v%1").arg(i);
        Salveaza(pagina, idR);

        QCOMPARE(Coloana(idR, "VOL").toInt(), 77);
        QCOMPARE(Coloana(idR, "POZ_NR").toInt(), 501);
        QCOMPARE(Coloana(idR, "TIP").toInt(), 4);
        QCOMPARE(Coloana(idR, "SEDIU_LOC").toString(), QStringLiteral("sediu"));
        // DS_SIRUTA receives the value of the SIRUTA edit, as dsSirutaPastrat checks in detail.
        QCOMPARE(Coloana(idR, "DS_SIRUTA").toString(), QStringLiteral("v%1").arg(int(ciSiruta)));

        // A second page loads the saved record, so nothing is read back from the first page's own
        // state.
        TPgeDateDeIdentificare alta;
        Incarca(alta, idR);
        QCOMPARE(alta.Model().Campuri, m.Campuri);
        QCOMPARE(alta.Model().IdLocalitate, m.IdLocalitate);
        QCOMPARE(alta.Model().IndexTip, 3);
        // The label pads the volume to three digits: 77 and 501 give "077 / 501".
        QCOMPARE(alta.Label2->text(), QStringLiteral("077 / 501"));
        QCOMPARE(alta.Edit(ciDenUnit)->text(), QStringLiteral("v0"));
        // the volume and position saved reach the settings when the page
        // lets them go (a new household, the window closed), once
        const auto memorate = [] {
            // A new settings instance on each call reads what is stored at that moment.
            TZubRegistryInstance<TMemGlebar> mem;
            return std::make_pair(mem.Vol, mem.Poz);
        };
        const auto inainte = memorate();
        // The settings must still differ from 77/501 here, showing the save itself did not write
        // them.
        QVERIFY(inainte != std::make_pair(77, 501));
        pagina.ClearPozitie();
        QCOMPARE(memorate(), std::make_pair(77, 501));
        // and propose the next new household of that type
        pagina.RzComboBox2->setCurrentIndex(3);
        emit pagina.RzComboBox2->activated(3);
        QCOMPARE(m.Volum + QLatin1Char('/') + m.Pozitie, QStringLiteral("77/502"));
    }

    // One edit serves SIRUTA and DS_SIRUTA: a record with only DS_SIRUTA shows it; saved unchanged,
    // both columns stay as they were; a code typed goes into both.
    void dsSirutaPastrat_data()
    {
        QTest::addColumn<QString>("siruta");   // SQL literal
        QTest::addColumn<QString>("dsSiruta"); // SQL literal
        QTest::addColumn<QString>("afisat");
        // With SIRUTA null or empty, the edit shows DS_SIRUTA. With both set, SIRUTA wins; with
        // neither, the edit is empty.
        QTest::newRow("SIRUTA NULL") << "null"
                                     << "'54975'"
                                     << "54975";
        QTest::newRow("SIRUTA empty") << "''"
                                      << "'54975'"
                                      << "54975";
        QTest::newRow("both") << "'12345'"
                              << "'54975'"
                              << "12345";
        QTest::newRow("none") << "null"
                              << "null"
                              << "";
    }
    void dsSirutaPastrat()
    {
        QFETCH(QString, siruta);
        QFETCH(QString, dsSiruta);
        QFETCH(QString, afisat);
        const int idR = f_->PrimulIdR + 1;
        // The two literals are pasted into the SQL as written, so "null" and "''" reach the server
        // as such.
        f_->Executa(
            QStringLiteral("update DATE_DE_IDENTIFICARE set SIRUTA = %1, DS_SIRUTA = %2 where ID_R = %3")
                .arg(siruta, dsSiruta)
                .arg(idR));
        // The stored values are kept exactly as read, null or empty, to be compared whole after
        // each save.
        const QVariant inainteSiruta = Coloana(idR, "SIRUTA");
        const QVariant inainteDsSiruta = Coloana(idR, "DS_SIRUTA");
        TPgeDateDeIdentificare pagina;
        Incarca(pagina, idR);
        QCOMPARE(pagina.Edit(ciSiruta)->text(), afisat);
        // Changing another column forces the row to be written, showing that the two SIRUTA
        // columns stay as stored even then.
        pagina.Model().Campuri[ciAdrBl] = QStringLiteral("B") + afisat; // another column changed
        Salveaza(pagina, idR);
        QCOMPARE(Coloana(idR, "SIRUTA"), inainteSiruta);
        QCOMPARE(Coloana(idR, "DS_SIRUTA"), inainteDsSiruta);
        // A typed code is written to both columns.
        pagina.Model().Campuri[ciSiruta] = QStringLiteral("11111");
        Salveaza(pagina, idR);
        QCOMPARE(Coloana(idR, "SIRUTA").toString(), QStringLiteral("11111"));
        QCOMPARE(Coloana(idR, "DS_SIRUTA").toString(), QStringLiteral("11111"));
    }

    // Saved unchanged, the record is not written at all (NULL texts stay NULL, not " " or "");
    // one edit changed writes that column and leaves every other one as stored.
    void nuleleRaman()
    {
        // Every field column, DS_SIRUTA and SEDIU_LOC are set to null on this household before it
        // is read.
        const int idR = f_->PrimulIdR + 3;
        QString toateNule;
        for (int i = 0; i < NumarCampuriIdentificare; ++i)
            toateNule += QStringLiteral(", %1 = null").arg(QString::fromLatin1(DescriereCamp(i).Coloana));
        f_->Executa(QStringLiteral("update DATE_DE_IDENTIFICARE set DS_SIRUTA = null, SEDIU_LOC = null") +
                    toateNule + QStringLiteral(" where ID_R = %1").arg(idR));
        QString coloane = QStringLiteral("VOL, POZ_NR, TIP, ID_LOCALITATE, DS_SIRUTA, SEDIU_LOC");
        for (int i = 0; i < NumarCampuriIdentificare; ++i)
            coloane += QStringLiteral(", ") + QString::fromLatin1(DescriereCamp(i).Coloana);
        // RDB$RECORD_VERSION is read with the columns. An update from another transaction changes
        // it even when the values stay the same, so an unchanged list shows no update was made at
        // all.
        const QString inregistrare = QStringLiteral("select %1, RDB$RECORD_VERSION from DATE_DE_IDENTIFICARE "
                                                    "where AN = 2012 and ID_R = %2")
                                         .arg(coloane)
                                         .arg(idR);
        // Reads the record in a transaction of its own, writing nulls as "NULL", independent of
        // the page's global transaction.
        auto text = [&] {
            Transaction tr(f_->Dm->Db);
            TransactionGuard garda(tr);
            Query q(tr);
            q.SetSQL(inregistrare);
            q.Open();
            QStringList campuri;
            for (int i = 0; i < q.FieldCount(); ++i)
                campuri << (q.Fields(i).IsNull() ? QStringLiteral("NULL") : q.Fields(i).AsString());
            return campuri;
        };
        const QStringList inainte = text();
        TPgeDateDeIdentificare pagina;
        Incarca(pagina, idR);
        // A null text loads into the model as a single blank, which an unchanged save must not
        // write back.
        QCOMPARE(pagina.Model().Campuri[ciAdrStr], QStringLiteral(" "));
        Salveaza(pagina, idR);
        QCOMPARE(text(), inainte);

        pagina.Model().Campuri[ciAdrNr] = QStringLiteral("7");
        Salveaza(pagina, idR);
        const QStringList dupa = text();
        QCOMPARE(Coloana(idR, "ADR_NR").toString(), QStringLiteral("7"));
        // Exactly one NULL fewer afterwards: only ADR_NR was written. The record version is never
        // NULL, so it does not move the count.
        QCOMPARE(dupa.count(QStringLiteral("NULL")), inainte.count(QStringLiteral("NULL")) - 1);
    }

    // The locality combo is refilled at every preparation and keeps the ids:
    // a list changed between two loads still shows and stores the right locality.
    void localitatiReumplute()
    {
        const int idR = f_->PrimulIdR + 2;
        TPgeDateDeIdentificare pagina;
        Incarca(pagina, idR);
        const int idLocalitate = pagina.Model().IdLocalitate;

        // Locality 900 is added and the list reloaded. The list is then rebuilt by hand with 900
        // first, so every other locality's combo index is one higher than when the page was
        // loaded.
        f_->Executa(QStringLiteral("insert into CFG_LOCALITATI (ID_LOCALITATE, DENUMIRE, RANG) values (900, "
                                   "'Noua', 2)"));
        TListaLocalitati &lista = *ListaLocalitati;
        LoadLocalities(lista);
        // the new one first: every index moves
        std::vector<std::pair<int, QString>> elemente;
        for (int i = 0; i < lista.Count(); ++i)
            if (lista.Localitate(i)->IdLocalitate != 900)
                elemente.emplace_back(lista.Localitate(i)->IdLocalitate, lista.Localitate(i)->Denumire);
        elemente.insert(elemente.begin(), {900, QStringLiteral("Noua")});
        lista.Clear();
        for (const auto &[id, denumire] : elemente) {
            auto l = std::make_unique<TLocalitate>();
            l->IdLocalitate = id;
            l->Denumire = denumire;
            lista.Add(std::move(l));
        }
        QCOMPARE(lista.Localitate(0)->IdLocalitate, 900);

        {
            TransactionGuard garda(*gTr);
            pagina.LoadPozitie(idR); // the year did not change: no InitStructura
        }
        // LoadPozitie fills the combo again, and it still selects the record's locality by id, not
        // by its old index.
        QCOMPARE(pagina.RzComboBox1->count(), lista.Count());
        QCOMPARE(pagina.RzComboBox1->currentData().toInt(), idLocalitate);
        Salveaza(pagina, idR);
        // The save stores that same id, not whatever now sits at the old index.
        QCOMPARE(Coloana(idR, "ID_LOCALITATE").toInt(), idLocalitate);

        {
            TransactionGuard garda(*gTr);
            pagina.ClearPozitie();
        }
        // A new household takes the first locality in the list, now 900.
        QCOMPARE(pagina.RzComboBox1->currentData().toInt(), 900);
        // The list is reloaded after the delete so later tests see the table without 900.
        LoadLocalities(lista);
        f_->Executa(QStringLiteral("delete from CFG_LOCALITATI where ID_LOCALITATE = 900"));
        LoadLocalities(lista);
    }

    // A record without a locality (or with one no longer in the list) opens
    // with none chosen, and the check asks for one instead of storing another.
    void faraLocalitate()
    {
        const int idR = f_->PrimulIdR + 3;
        f_->Executa(
            QStringLiteral("update DATE_DE_IDENTIFICARE set ID_LOCALITATE = null, TIP = null where ID_R = %1")
                .arg(idR));
        TPgeDateDeIdentificare pagina;
        Incarca(pagina, idR);
        // Null ID_LOCALITATE and TIP load as -1, and the locality combo has nothing selected.
        QCOMPARE(pagina.Model().IdLocalitate, -1);
        QCOMPARE(pagina.Model().IndexTip, -1);
        QCOMPARE(pagina.RzComboBox1->currentIndex(), -1);
        // A type is chosen so the check gets past the type and reaches the locality.
        pagina.Model().IndexTip = 0;
        QVERIFY(!pagina.ValidatePozitie(idR));
        // The fixture records the message instead of showing it.
        QCOMPARE(f_->Intrebari.Mesaje, QStringList{QStringLiteral("Va rog introduceti localitatea!")});
    }

    void valideaza_data()
    {
        QTest::addColumn<QString>("volum");
        QTest::addColumn<QString>("pozitie");
        QTest::addColumn<int>("tip");
        QTest::addColumn<bool>("localitate");
        QTest::addColumn<bool>("duplicat"); // the volume and position of another household
        QTest::addColumn<int>("raspuns");   // -1: no question expected
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<bool>("valid");
        // Rows follow the order of the checks: volume, position, type, locality, then uniqueness.
        // Validation stops at the first failure with one message. A volume of "000" counts as
        // missing.
        QTest::newRow("volume 0") << "000"
                                  << "0" << -1 << false << false << -1
                                  << "Va rog completati volumul corespunzator!" << false;
        QTest::newRow("volume empty")
            << ""
            << "5" << 0 << true << false << -1 << "Va rog completati volumul corespunzator!" << false;
        QTest::newRow("position 0") << "12"
                                    << "" << -1 << false << false << -1
                                    << "Va rog completati pozitia corespunzatoare volumului selectat!"
                                    << false;
        QTest::newRow("no type")
            << "12"
            << "3" << -1 << false << false << -1
            << "Va rog selectati tipul persoanei fizica sau juridica, localnic sau strainas!" << false;
        QTest::newRow("no locality") << "12"
                                     << "3" << 0 << false << false << -1 << "Va rog introduceti localitatea!"
                                     << false;
        // No household has 98/1, so no question is asked.
        QTest::newRow("unique") << "98"
                                << "1" << 0 << true << false << -1 << "" << true;
        // The duplicate rows load the first household and validate it as new with id -1, so its
        // own volume and position clash. The queued answer decides: No refuses, Yes accepts. The
        // other columns of these rows are not used.
        QTest::newRow("duplicate, No") << ""
                                       << "" << -2 << true << true << 0 << "" << false;
        QTest::newRow("duplicate, Yes") << ""
                                        << "" << -2 << true << true << 1 << "" << true;
    }
    void valideaza()
    {
        QFETCH(QString, volum);
        QFETCH(QString, pozitie);
        QFETCH(int, tip);
        QFETCH(bool, localitate);
        QFETCH(bool, duplicat);
        QFETCH(int, raspuns);
        QFETCH(QString, mesaj);
        QFETCH(bool, valid);
        TPgeDateDeIdentificare pagina;
        TModelDateIdentificare &m = pagina.Model();
        {
            TransactionGuard garda(*gTr);
            pagina.InitStructura();
            if (duplicat)
                pagina.LoadPozitie(f_->PrimulIdR); // then it is checked as a new household
            else
                pagina.ClearPozitie();
        }
        if (!duplicat) {
            m.Volum = volum;
            m.Pozitie = pozitie;
            m.IndexTip = tip;
            if (!localitate)
                m.IdLocalitate = -1;
        }
        // The answer is queued before ValidatePozitie asks.
        if (raspuns >= 0)
            f_->Intrebari.Raspunsuri.push_back(raspuns == 1);
        QCOMPARE(pagina.ValidatePozitie(-1), valid);
        // Whatever the result, validation leaves no transaction open on the global one.
        QVERIFY(!gTr->InTransaction());
        QCOMPARE(f_->Intrebari.Mesaje, mesaj.isEmpty() ? QStringList() : QStringList{mesaj});
        if (raspuns >= 0)
            QCOMPARE(
                f_->Intrebari.IntrebariPuse,
                QStringList{QStringLiteral("Mai exista o inregistrare cu numarul de pozitie: %1 din volumul "
                                           "%2!\r\nIgnorati eroarea?")
                                .arg(m.Pozitie, m.Volum)});
        else
            QVERIFY(f_->Intrebari.IntrebariPuse.isEmpty());
        // the household itself is no duplicate
        if (duplicat) {
            f_->Intrebari.IntrebariPuse.clear();
            // Validated under its own id, the household raises no question.
            QVERIFY(pagina.ValidatePozitie(f_->PrimulIdR));
            QVERIFY(f_->Intrebari.IntrebariPuse.isEmpty());
        }
    }

    void valideazaTexte_data()
    {
        QTest::addColumn<int>("camp");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("mesaj"); // "" when valid
        // The expected text is built from the field's label and the character the column cannot
        // hold, here the first letter.
        QTest::newRow("Cyrillic street") << int(ciAdrStr) << QStringLiteral("Улица Мира")
                                         << MesajCaracterNereprezentabil("Strada", QStringLiteral("У"));
        // The flower is two UTF-16 units, and the message names the whole character.
        QTest::newRow("emoji, domicile street")
            << int(ciDsStr) << QStringLiteral("Florilor 🌼")
            << MesajCaracterNereprezentabil("Domiciliu stabil - Strada", QStringLiteral("🌼"));
        QTest::newRow("Chinese, legal representative")
            << int(ciReprLegal) << QStringLiteral("王")
            << MesajCaracterNereprezentabil("Nume si prenume", QStringLiteral("王"));
        // ADR_NR holds at most 8 characters: 9 are refused with both counts in the message, while
        // 8 pass.
        QTest::newRow("number too long")
            << int(ciAdrNr) << "123456789"
            << "Campul \"Nr\" poate avea cel mult 8 caractere; textul introdus are 9 caractere!";
        QTest::newRow("longest number") << int(ciAdrNr) << "12345678"
                                        << "";
        // Romanian letters written with a cedilla and with a comma below are both accepted.
        QTest::newRow("comma-below letters")
            << int(ciDenUnit) << QStringLiteral("Şcoala Ștefan Țiriac ş ţ") << "";
    }

    // A text that its column cannot hold (a character outside code page 1250, or too long) is refused
    // before anything reaches the server, naming the field and the character.
    void valideazaTexte()
    {
        QFETCH(int, camp);
        QFETCH(QString, text);
        QFETCH(QString, mesaj);
        TPgeDateDeIdentificare pagina;
        TModelDateIdentificare &m = pagina.Model();
        {
            TransactionGuard garda(*gTr);
            pagina.InitStructura();
            pagina.ClearPozitie();
        }
        // ClearPozitie has already chosen the first type and locality, and volume and position are
        // filled here, so only the text under test can fail.
        m.Volum = QStringLiteral("97");
        m.Pozitie = QStringLiteral("1");
        m.Campuri[size_t(camp)] = text;
        QCOMPARE(pagina.ValidatePozitie(-1), mesaj.isEmpty());
        QCOMPARE(f_->Intrebari.Mesaje, mesaj.isEmpty() ? QStringList() : QStringList{mesaj});
    }

    // A new household after another one starts with every stored edit empty,
    // the first locality and type, and the proposed volume and position: with
    // nothing remembered for the type, the one after the year's highest of
    // the type, whichever workstation took it.
    void golesteDupaIncarcare()
    {
        {
            // A plain remembered 3/41 with nothing remembered per type shows that the plain values
            // are not used for the proposal.
            TZubRegistryInstance<TMemGlebar> mem;
            mem.Vol = 3;
            mem.Poz = 41;
            mem.VolPozPeTip.clear();
        }
        const int idR = f_->PrimulIdR;
        // The household's real VOL, POZ_NR and TIP are kept so they can be restored at the end.
        const int vol = f_->Numar(
            QStringLiteral("select VOL from DATE_DE_IDENTIFICARE where AN = 2012 and ID_R = %1").arg(idR));
        const int poz = f_->Numar(
            QStringLiteral("select POZ_NR from DATE_DE_IDENTIFICARE where AN = 2012 and ID_R = %1").arg(idR));
        const int tip = f_->Numar(
            QStringLiteral("select TIP from DATE_DE_IDENTIFICARE where AN = 2012 and ID_R = %1").arg(idR));
        TPgeDateDeIdentificare pagina;
        Incarca(pagina, idR);
        const struct
        {
            int Vol, Poz;
            const char *Volum, *Pozitie;
        } cazuri[] = {{98, 41, "98", "042"}, {98, 999, "99", "001"}};
        // Each case makes this household the year's highest of type 1, the first type. 98/41
        // proposes 98/042, and 98/999 moves to 99/001.
        for (const auto &c : cazuri) {
            // another workstation saves the household with the highest number
            f_->Executa(
                QStringLiteral("update DATE_DE_IDENTIFICARE set VOL = ?, POZ_NR = ?, TIP = 1 where AN = "
                               "2012 and ID_R = ?"),
                {c.Vol, c.Poz, idR});
            // Every model field is filled first, so the checks show ClearPozitie empties both the
            // model and each edit.
            for (int i = 0; i < NumarCampuriIdentificare; ++i)
                pagina.Model().Campuri[size_t(i)] = QStringLiteral("x");
            {
                TransactionGuard garda(*gTr);
                pagina.ClearPozitie();
            }
            for (int i = 0; i < NumarCampuriIdentificare; ++i) {
                QVERIFY(pagina.Model().Campuri[size_t(i)].isEmpty());
                QVERIFY(pagina.Edit(TCampIdentificare(i))->text().isEmpty());
            }
            QCOMPARE(pagina.RzNumericEdit1->text(), QString::fromLatin1(c.Volum));
            QCOMPARE(pagina.RzNumericEdit2->text(), QString::fromLatin1(c.Pozitie));
        }
        // The original numbering is restored so later tests find the household unchanged.
        f_->Executa(QStringLiteral("update DATE_DE_IDENTIFICARE set VOL = ?, POZ_NR = ?, TIP = ? where AN = "
                                   "2012 and ID_R = ?"),
                    {vol, poz, tip, idR});
        // A new household starts on the first locality and type and shows the general data and
        // address panels, not the summary.
        QCOMPARE(pagina.RzComboBox1->currentIndex(), 0);
        QCOMPARE(pagina.RzComboBox2->currentIndex(), 0);
        QVERIFY(pagina.PanouAfisat(PanDateGen));
        QVERIFY(pagina.PanouAfisat(PanDateAdresaVar1));
        QVERIFY(!pagina.PanouAfisat(PanGenInfo));

        // a year without households starts at the first volume
        TransactionGuard garda(*gTr);
        Query q(*gTr);
        // With no household in 2009, UltimulVolumSiPozitia gives 0/0, which PropunereVolumPozitie
        // turns into 01/001.
        QCOMPARE(UltimulVolumSiPozitia(q, 2009, 1), std::make_pair(0, 0));
    }

    // Each person type numbers on its own: the position after this
    // workstation's last saved one of the type while it is free for the type,
    // else the one after the year's highest of the type. The year holds, for
    // natural persons (1), 01/005, 01/006 and 18/021; for legal entities (3),
    // 01/002; none of the other types.
    void propunerePeTip_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<QString>("memorat"); // "VOL/POZ", empty: none
        QTest::addColumn<QString>("propus");
        // Rows give the stored type (1, 2 or 3) and the remembered "VOL/POZ". After 1/6, 01/007 is
        // free for type 1.
        QTest::newRow("PF after 01/006: free") << 1 << "1/6"
                                               << "01/007";
        // After 1/5, 01/006 is taken, so the proposal falls back to the year's highest of type 1:
        // 18/021 plus one.
        QTest::newRow("PF after 01/005: taken, the highest") << 1 << "1/5"
                                                             << "18/022";
        QTest::newRow("PF, nothing remembered") << 1 << ""
                                                << "18/022";
        // After position 999 of volume 5 the next volume starts at 001, and 06/001 is free.
        QTest::newRow("PF after 05/999: the next volume") << 1 << "5/999"
                                                          << "06/001";
        // Type 3 holds only 01/002, so the proposal is 01/003. Remembering 1/1 gives the same, as
        // 01/002 is taken.
        QTest::newRow("PJ, nothing remembered: its own highest") << 3 << ""
                                                                 << "01/003";
        QTest::newRow("PJ after 01/001: taken") << 3 << "1/1"
                                                << "01/003";
        // 18/021 belongs to type 1, so it is free for type 3.
        QTest::newRow("PJ after 18/020: a PF's number is free for a PJ") << 3 << "18/20"
                                                                         << "18/021";
        QTest::newRow("PF(S), none of the type") << 2 << ""
                                                 << "01/001";
        QTest::newRow("PF(S) after 03/041") << 2 << "3/41"
                                            << "03/042";
    }
    void propunerePeTip()
    {
        QFETCH(int, tip);
        QFETCH(QString, memorat);
        QFETCH(QString, propus);
        const int localitate = ListaLocalitati->Localitate(0)->IdLocalitate;
        const struct
        {
            int IdR, Tip, Vol, Poz;
        } pozitii[] = {{9101, 1, 1, 5}, {9102, 1, 1, 6}, {9103, 1, 18, 21}, {9104, 3, 1, 2}};
        // Four 2009 households from ID_R 9101: three of type 1 and one of type 3.
        for (const auto &p : pozitii)
            f_->Executa(QStringLiteral("insert into DATE_DE_IDENTIFICARE (AN, ID_R, TIP, VOL, POZ_NR, "
                                       "ID_LOCALITATE) values (2009, ?, ?, ?, ?, ?)"),
                        {p.IdR, p.Tip, p.Vol, p.Poz, localitate});
        // The delete held by TLaIesire removes only the rows inserted here, 2009 with ID_R from
        // 9101.
        const TLaIesire sterge([this] {
            f_->Executa(QStringLiteral("delete from DATE_DE_IDENTIFICARE where AN = 2009 and ID_R >= 9101"));
        });
        std::optional<std::pair<int, int>> m;
        // An empty string passes an empty optional; "18/20" becomes the pair 18 and 20.
        if (!memorat.isEmpty())
            m = std::make_pair(memorat.section(QLatin1Char('/'), 0, 0).toInt(),
                               memorat.section(QLatin1Char('/'), 1).toInt());
        TransactionGuard garda(*gTr);
        Query q(*gTr);
        const TVolumPozitie p = VolumPozitiePropusa(q, 2009, tip, m);
        QCOMPARE(p.Volum + QLatin1Char('/') + p.Pozitie, propus);
    }

    // On the page: a new household is proposed after this workstation's last
    // saved one of the first type; choosing another type follows that type's
    // numbers while the clerk has not changed them, never once he has. What a
    // save remembers is kept per type.
    void propunereDupaTipAles()
    {
        // Per-type values are kept as semicolon-separated "VOL/POZ" slots, type 1 first. Types 1
        // and 3 give "97/10;;96/20;" with an empty slot for type 2, and the plain Vol and Poz keep
        // the last one saved.
        MemoreazaVolumPozitie(1, 97, 10);
        MemoreazaVolumPozitie(3, 96, 20);
        {
            TZubRegistryInstance<TMemGlebar> mem;
            QCOMPARE(mem.VolPozPeTip, QStringLiteral("97/10;;96/20;"));
            QCOMPARE(std::make_pair(mem.Vol, mem.Poz), std::make_pair(96, 20));
        }
        QVERIFY(VolumPozitieMemorate(1) == std::make_pair(97, 10));
        // Type 2's slot is empty, so nothing is remembered for it.
        QVERIFY(!VolumPozitieMemorate(2));
        TPgeDateDeIdentificare pagina;
        {
            TransactionGuard garda(*gTr);
            pagina.InitStructura();
            pagina.ClearPozitie();
        }
        auto alege = [&](int index) {
            pagina.RzComboBox2->setCurrentIndex(index);
            emit pagina.RzComboBox2->activated(index);
        };
        auto arata = [&] {
            return pagina.RzNumericEdit1->text() + QLatin1Char('/') + pagina.RzNumericEdit2->text();
        };
        // The first type proposes after its remembered 97/10, and the model counts as untouched.
        QCOMPARE(arata(), QStringLiteral("97/011"));
        QVERIFY(pagina.Model().Neatinsa());
        // Combo index 2 is type 3, which follows its own remembered 96/20. The model carries the
        // same values as the edits.
        alege(2);
        QCOMPARE(arata(), QStringLiteral("96/021"));
        QCOMPARE(pagina.Model().Volum + QLatin1Char('/') + pagina.Model().Pozitie, QStringLiteral("96/021"));
        QVERIFY(!pagina.Model().Neatinsa());
        // Back on index 0, the first type's numbers return.
        alege(0);
        QCOMPARE(arata(), QStringLiteral("97/011"));
        // the position typed by the clerk stays whatever the type
        pagina.RzNumericEdit2->setText(QString());
        // Once the clerk types into the position edit, choosing another type keeps the volume and
        // the unpadded "5", though the type index still changes.
        QTest::keyClicks(pagina.RzNumericEdit2, QStringLiteral("5"));
        alege(2);
        QCOMPARE(arata(), QStringLiteral("97/5"));
        QCOMPARE(pagina.Model().IndexTip, 2);
    }

    // The update of a record deleted meanwhile fails instead of saving nothing.
    void actualizareRandSters()
    {
        {
            TransactionGuard garda(*gTr);
            Query q(*gTr);
            // Household 9001 is inserted and committed so it can be loaded and then deleted behind
            // the page.
            q.SetSQL(QStringLiteral("insert into DATE_DE_IDENTIFICARE (AN, ID_R, VOL, POZ_NR, TIP, "
                                    "ID_LOCALITATE) values (2012, 9001, 1, 1, 1, %1)")
                         .arg(ListaLocalitati->Localitate(0)->IdLocalitate));
            q.ExecQuery();
            garda.Commit();
        }
        TPgeDateDeIdentificare pagina;
        Incarca(pagina, 9001);
        // The fixture deletes the row outside the page's transaction.
        f_->Executa(QStringLiteral("delete from DATE_DE_IDENTIFICARE where ID_R = 9001"));
        {
            TZubRegistryInstance<TMemGlebar> mem;
            // Settings of 5/5 show later that the failed save leaves them alone.
            mem.Vol = 5;
            mem.Poz = 5;
        }
        TransactionGuard garda(*gTr);
        try {
            pagina.SavePozitie(9001);
            QFAIL("the update of a missing record passed");
        } catch (const Exception &e) {
            QCOMPARE(e.message(), MesajIdentificareDisparuta);
        }
        // After the rollback, DupaRollback drops what the save had set aside, so the following
        // DupaCommit stores nothing and the settings keep 5.
        garda.Rollback();
        pagina.DupaRollback();
        pagina.DupaCommit(); // nothing kept aside any more
        TZubRegistryInstance<TMemGlebar> mem;
        QCOMPARE(mem.Vol, 5);
    }
};

// A full application object is created, as the page's widgets and key clicks need one.
QTEST_MAIN(TstIdentificare)
#include "tst_identificare.moc"
