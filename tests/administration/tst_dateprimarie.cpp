// The "Date primarie" page on a real register: the identity of CONFIGURARE
// read and written (the hidden flag carried through), the working year, the
// signatures edited without losing rows, and the emblems stored byte for byte
// and refused when they are not a JPEG or PNG picture of a fitting size.

#include "administration/configuration/FrameConfigDateIdentificare.h"
#include "foundation/config/ZubBase64.h"
#include "foundation/controls/InputBox.h"
#include "register/HelperCapitole.h"
#include "register/HelperEmbleme.h"
#include "tests/administration/ConfigurareFixture.h"

#include <QBuffer>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QtTest>

#include <thread>

using namespace glebar;
using glebar::test::ConfigurareFixture;

namespace {

QByteArray Imagine(const char *format, const QSize &marime, Qt::GlobalColor culoare)
{
    QImage imagine(marime, QImage::Format_RGB32);
    imagine.fill(culoare);
    QByteArray octeti;
    QBuffer b(&octeti);
    b.open(QIODevice::WriteOnly);
    imagine.save(&b, format);
    return octeti;
}

QString Fisier(const QTemporaryDir &dir, const QString &nume, const QByteArray &octeti)
{
    const QString cale = dir.filePath(nume);
    QFile f(cale);
    f.open(QIODevice::WriteOnly);
    f.write(octeti);
    return cale;
}

QByteArray Stocata(ConfigurareFixture &fx, const QString &cod)
{
    Transaction tr(fx.R.Db);
    TransactionGuard garda(tr);
    return OctetiEmblema(tr, cod);
}

// Answers the next input box with the text (or cancels it when text is null).
void RaspundeInputBox(ConfigurareFixture &fx, const QString &text)
{
    fx.Fereastra([text](QDialog &d) {
        auto *box = qobject_cast<TInputBox *>(&d);
        if (!box || text.isNull())
            return int(QDialog::Rejected);
        box->Edit->setText(text);
        return int(QDialog::Accepted);
    });
}

// Another workstation holding the town hall's row (an update not yet
// committed) until Elibereaza.
class RandTinut
{
public:
    explicit RandTinut(ConfigurareFixture &fx) : tr_(post2_)
    {
        post2_.SetDatabaseName(fx.R.Db.DatabaseName());
        post2_.Open();
        tr_.StartTransaction();
        Query q(tr_);
        q.SetSQL(QStringLiteral("update CONFIGURARE set TELEFON = TELEFON"));
        q.ExecQuery();
    }
    void Elibereaza() { tr_.Rollback(); }

private:
    Database post2_;
    Transaction tr_;
};

} // namespace

class TestDatePrimarie : public QObject
{
    Q_OBJECT

private slots:
    // Read, changed and saved; GRUPEZ_LOC_SUB "N" goes back as "N"; a bad
    // SIRUTA code is only a warning.
    void identitate()
    {
        ConfigurareFixture fx(2012, false);
        fx.R.Executa(
            QStringLiteral("update CONFIGURARE set DENUMIRE_PRIMARIE = 'Primaria Vadu', JUDET = 'Cluj', "
                           "SIRUTA = null, GRUPEZ_LOC_SUB = 'N', AN = 2011"));
        TFrameConfigDateIdentificare p(nullptr, QVariant());
        QCOMPARE(p.RzEdit1->text(), QStringLiteral("Primaria Vadu"));
        QCOMPARE(p.RzEdit3->text(), QStringLiteral("Cluj"));
        QCOMPARE(p.RzEdit8->text(), QStringLiteral("2012")); // the working year, not the column
        QVERIFY(p.RzRadioButton2->isChecked());
        QVERIFY(p.ConfigurariGenerale->isHidden());

        p.RzEdit1->setText(QStringLiteral("Primăria Comunei Vadu"));
        p.RzEdit4->setText(QStringLiteral("Morii"));
        p.RzEdit15->setText(QStringLiteral("123"));
        p.RzButtonSalveaza->click();
        QCOMPARE(fx.Prompt.Mesaje, QStringList{QStringLiteral("Va rog completati codul SIRUTA valid!")});
        QCOMPARE(fx.Erori, QStringList());
        QCOMPARE(fx.Rezultat(QStringLiteral(
                     "select DENUMIRE_PRIMARIE, JUDET, STRADA, SIRUTA, GRUPEZ_LOC_SUB, AN from CONFIGURARE")),
                 QStringList{QStringLiteral("Primăria Comunei Vadu|Cluj|Morii|123|N|2011")});
        // no emblem loaded: the white squares are stored
        QVERIFY(VerificaEmblema(Stocata(fx, QStringLiteral("NATIONALA"))) ==
                VerificaEmblema(OctetiPatratAlb()));

        // a text a column cannot hold: nothing of the save remains
        fx.Uita();
        p.RzEdit2->setText(QStringLiteral("Вадул"));
        p.RzEdit4->setText(QStringLiteral("Gării"));
        p.RzButtonSalveaza->click();
        QCOMPARE(fx.Erori.size(), 1);
        QVERIFY(fx.Erori[0].contains(QStringLiteral("Localitate")));
        QCOMPARE(fx.Rezultat(QStringLiteral("select STRADA from CONFIGURARE")), QStringList{"Morii"});

        // "Restaureaza" gives up what was typed
        p.RzButton1->click();
        QCOMPARE(p.RzEdit2->text(), QString());
        QCOMPARE(p.RzEdit4->text(), QStringLiteral("Morii"));

        // an empty CONFIGURARE: the message, the edits keep their texts
        fx.Uita();
        fx.R.Executa(QStringLiteral("delete from CONFIGURARE"));
        p.RzButton1->click();
        QCOMPARE(
            fx.Prompt.Mesaje,
            QStringList{"Eroare in baza de date - tabelul CONFIGURARE ar trebui sa contina exact o linie"});
        QCOMPARE(p.RzEdit4->text(), QStringLiteral("Morii"));
    }

    void anulDeLucru_data()
    {
        QTest::addColumn<QString>("raspuns"); // null: the box is cancelled
        QTest::addColumn<int>("an");
        QTest::addColumn<QStringList>("mesaje");
        QTest::newRow("anulat") << QString() << 2012 << QStringList();
        QTest::newRow("litere") << "doua mii" << 2012 << QStringList{"Valoarea introdusa nu este valida!"};
        QTest::newRow("an") << "2010" << 2010 << QStringList();
        QTest::newRow("an fara formulare")
            << "2099" << 2012
            << QStringList{
                   "Programul nu are formularele capitolelor registrului agricol pentru anul 2099, asa ca "
                   "nu poate fi anul de lucru. Programul are formularele anilor 2004-2014. Anul de lucru a "
                   "ramas 2012; nu s-a scris nimic."};
    }
    void anulDeLucru()
    {
        QFETCH(QString, raspuns);
        QFETCH(int, an);
        QFETCH(QStringList, mesaje);
        ConfigurareFixture fx(2012, false);
        TFrameConfigDateIdentificare p(nullptr, QVariant());
        p.RzEdit1->setText(QStringLiteral("Primaria Vadu")); // typed, not yet saved
        RaspundeInputBox(fx, raspuns);
        p.RzBitBtn2->click();
        QCOMPARE(fx.Prompt.FerestreModale, QStringList{"Anul"});
        QCOMPARE(fx.Prompt.Mesaje, mesaje);
        QCOMPARE(fx.Erori.join(QStringLiteral("; ")), QString());
        QCOMPARE(fx.Dm.AnulDeLucru, an);
        QCOMPARE(p.RzEdit8->text(), QString::number(an));
        QCOMPARE(p.RzEdit1->text(), QStringLiteral("Primaria Vadu"));
        QCOMPARE(fx.Rezultat(QStringLiteral("select AN from CONFIGURARE")), QStringList{QString::number(an)});
    }

    // "Stabileste" proposes a year the program has forms for: the working
    // year when it has them, else the calendar year brought within them.
    void anulPropus_data()
    {
        QTest::addColumn<int>("anDeLucru");
        QTest::addColumn<QString>("propus");
        QTest::newRow("working year with forms") << 2012 << "2012";
        QTest::newRow("working year without forms") << 2015 << "2014";
        QTest::newRow("before the forms") << 2003 << "2014";
    }
    void anulPropus()
    {
        QFETCH(int, anDeLucru);
        QFETCH(QString, propus);
        ConfigurareFixture fx(2012, false);
        fx.Dm.AnulDeLucru = anDeLucru;
        TFrameConfigDateIdentificare p(nullptr, QVariant());
        QString aratat;
        fx.Fereastra([&aratat](QDialog &d) {
            if (auto *box = qobject_cast<TInputBox *>(&d))
                aratat = box->Edit->text();
            return int(QDialog::Rejected);
        });
        p.RzBitBtn2->click();
        QCOMPARE(aratat, propus);
        QCOMPARE(AnDeLucruPropus(2011, 2026), 2011);
        QCOMPARE(AnDeLucruPropus(0, 2011), 2011);
        QCOMPARE(AnDeLucruPropus(0, 2005), 2010);
    }

    // The rows of SEMNATURI are shown, changed and added; none is lost, also
    // one stored meanwhile by someone else.
    void semnaturi()
    {
        ConfigurareFixture fx(2012, false);
        const QString insert = QStringLiteral(
            "insert into SEMNATURI (ID_DOCUMENT, DOCUMENT, NR, NUME_FCTIE_1, SEMN_FCTIE_1, NUME_FCTIE_2, "
            "SEMN_FCTIE_2, NUME_FCTIE_3, SEMN_FCTIE_3, NUME_FCTIE_4, SEMN_FCTIE_4, NUME_FCTIE_5, "
            "SEMN_FCTIE_5) "
            "values (%1, '%2', %1, 'PRIMAR', 'Ion Pop', '', '', '', '', '', '', 'SECRETAR', 'Ana Dan')");
        fx.R.Executa(insert.arg(3).arg(QStringLiteral("Adeverinta")));
        fx.R.Executa(insert.arg(7).arg(QStringLiteral("Certificat")));
        TFrameConfigDateIdentificare p(nullptr, QVariant());
        TZubVirtualGrid *g = p.G;
        QCOMPARE(g->Linii().Count(), 2);
        QCOMPARE(g->Coloane().Count(), 12);
        QCOMPARE(g->Coloane()[11]->Umbrela1(), QStringLiteral("Dreapta"));
        QCOMPARE(g->TextCelula(0, 2), QStringLiteral("Certificat"));
        QCOMPARE(g->TextCelula(2, 1), QStringLiteral("PRIMAR"));
        QCOMPARE(g->TextCelula(11, 1), QStringLiteral("Ana Dan"));

        TZubValoareDate v;
        v.SetAsString(QStringLiteral("Maria Ionescu"));
        g->OnSetCellValue(g->Linii()[0], 3, v);
        // the documents' names are offered; any other text is taken too
        fx.Dm.NumeDocumente = {QStringLiteral("Adeverinta de animale"),
                               QStringLiteral("Certificat de producator")};
        QStringList oferite;
        fx.Fereastra([&oferite](QDialog &d) {
            auto &box = static_cast<TInputBox &>(d);
            for (int i = 0; box.Variante && i < box.Variante->count(); ++i)
                oferite << box.Variante->itemText(i);
            box.Edit->setText(QStringLiteral("Adeverinta de rol"));
            return int(QDialog::Accepted);
        });
        p.RzBitBtnAdaugaSemnatura->click();
        QCOMPARE(oferite, fx.Dm.NumeDocumente);
        QCOMPARE(g->Linii().Count(), 3);
        v.SetAsString(QStringLiteral("VICEPRIMAR"));
        g->OnSetCellValue(g->Linii()[2], 6, v);
        fx.R.Executa(insert.arg(20).arg(QStringLiteral("Alt post")));

        p.RzButtonSalveaza->click();
        QCOMPARE(fx.Erori, QStringList());
        QCOMPARE(fx.Rezultat(QStringLiteral("select ID_DOCUMENT, DOCUMENT, SEMN_FCTIE_1, NUME_FCTIE_3 from "
                                            "SEMNATURI order by ID_DOCUMENT")),
                 QStringList({"3|Adeverinta|Maria Ionescu|", "7|Certificat|Ion Pop|", "20|Alt post|Ion Pop|",
                              "21|Adeverinta de rol||VICEPRIMAR"}));
        // saved again: the new row is not inserted twice
        p.RzButtonSalveaza->click();
        QCOMPARE(fx.Rezultat(QStringLiteral("select count(*) from SEMNATURI")), QStringList{"4"});
    }

    // Two workstations: a save over the identity or a signature row another
    // workstation saved after this page read them writes nothing at all; the
    // clerk is told and what was typed stays. Read again, it saves.
    void modificatDeAltPost_data()
    {
        QTest::addColumn<QString>("altPost");
        QTest::newRow("identitate")
            << "update CONFIGURARE set DENUMIRE_PRIMARIE = 'Primaria Noua', TELEFON = '111'";
        QTest::newRow("semnatura") << "update SEMNATURI set SEMN_FCTIE_1 = 'Ion Nou' where ID_DOCUMENT = 3";
    }

    void modificatDeAltPost()
    {
        QFETCH(QString, altPost);
        ConfigurareFixture fx(2012, false);
        fx.R.Executa(
            QStringLiteral("update CONFIGURARE set DENUMIRE_PRIMARIE = 'Primaria Veche', TELEFON = '000', "
                           "FAX = ''"));
        fx.R.Executa(QStringLiteral(
            "insert into SEMNATURI (ID_DOCUMENT, DOCUMENT, NR, NUME_FCTIE_1, SEMN_FCTIE_1, "
            "NUME_FCTIE_2, SEMN_FCTIE_2, NUME_FCTIE_3, SEMN_FCTIE_3, NUME_FCTIE_4, SEMN_FCTIE_4, "
            "NUME_FCTIE_5, SEMN_FCTIE_5) values (3, 'Adeverinta', 1, '', 'Ion Pop', '', '', '', '', "
            "'', '', '', '')"));
        TFrameConfigDateIdentificare p(nullptr, QVariant());
        fx.R.Executa(altPost);
        const QString identitate = QStringLiteral("select DENUMIRE_PRIMARIE, TELEFON, FAX from CONFIGURARE");
        const QString semnaturi = QStringLiteral("select NUME_FCTIE_1, SEMN_FCTIE_1 from SEMNATURI");
        const QStringList inainte = fx.Rezultat(identitate) + fx.Rezultat(semnaturi);

        p.RzEdit7->setText(QStringLiteral("0264 999"));
        TZubValoareDate v;
        v.SetAsString(QStringLiteral("PRIMAR"));
        p.G->OnSetCellValue(p.G->Linii()[0], 2, v);
        p.RzButtonSalveaza->click();
        QCOMPARE(fx.Erori, QStringList{MesajInregistrareDisparuta});
        QCOMPARE(fx.Rezultat(identitate) + fx.Rezultat(semnaturi), inainte);
        QCOMPARE(p.RzEdit7->text(), QStringLiteral("0264 999"));
        QCOMPARE(static_cast<TOpSemnatura *>(p.G->Linii()[0])->Semnatura.Functie[0],
                 QStringLiteral("PRIMAR"));

        // read again ("Restaureaza"), typed again: saved, with the other workstation's values kept
        fx.Uita();
        p.Incarca();
        p.RzEdit7->setText(QStringLiteral("0264 999"));
        p.RzButtonSalveaza->click();
        QCOMPARE(fx.Erori, QStringList());
        QCOMPARE(fx.Rezultat(identitate).join(QString()).section(QLatin1Char('|'), 2),
                 QStringLiteral("0264 999"));
        QCOMPARE(fx.Rezultat(identitate).join(QString()).section(QLatin1Char('|'), 0, 1),
                 inainte[0].section(QLatin1Char('|'), 0, 1));
    }

    // Two workstations: what the other one does to the town hall's row
    // without changing a value the page read (a start-up, a document issued,
    // before or while the page saves) or "Stabileste" on the page itself lets
    // the page's save through, again and again; the year set stays.
    void salvareLangaAltPost_data()
    {
        QTest::addColumn<QString>("altPost");
        QTest::addColumn<int>("an"); // CONFIGURARE.AN afterwards
        QTest::newRow("start-up in the stored year") << "pornire" << 2012;
        QTest::newRow("start-up in another year") << "pornire 2011" << 2011;
        QTest::newRow("certificate issued") << "certificat" << 2012;
        QTest::newRow("certificate issued while the page saves") << "certificat in curs" << 2012;
        QTest::newRow("Stabileste on the page") << "stabileste" << 2010;
    }
    void salvareLangaAltPost()
    {
        QFETCH(QString, altPost);
        QFETCH(int, an);
        ConfigurareFixture fx(2012, false);
        TFrameConfigDateIdentificare p(nullptr, QVariant());
        TDM post2;
        post2.DirectorProgram = fx.Dm.DirectorProgram;
        post2.Db.SetDatabaseName(fx.R.Db.DatabaseName());
        post2.Db.Open();
        Transaction emitere(post2.Db);
        std::thread comite;
        if (altPost.startsWith(QLatin1String("pornire"))) {
            post2.SetCurrentYear(altPost.section(QLatin1Char(' '), 1).toInt());
        } else if (altPost.startsWith(QLatin1String("certificat"))) {
            // the lock a document's numbering holds on the row until the document is stored
            emitere.StartTransaction();
            Query q(emitere);
            q.SetSQL(QStringLiteral("select AN from CONFIGURARE with lock"));
            q.Open();
            q.Close();
            if (altPost == QLatin1String("certificat"))
                emitere.Commit();
            else
                comite = std::thread([&emitere] {
                    QThread::msleep(300);
                    emitere.Commit();
                });
        } else {
            RaspundeInputBox(fx, QStringLiteral("2010"));
            p.RzBitBtn2->click();
        }
        p.RzEdit7->setText(QStringLiteral("0264 999"));
        p.RzButtonSalveaza->click();
        if (comite.joinable())
            comite.join();
        QCOMPARE(fx.Erori, QStringList());
        p.RzEdit6->setText(QStringLiteral("0264 111"));
        p.RzButtonSalveaza->click();
        QCOMPARE(fx.Erori, QStringList());
        QCOMPARE(fx.Rezultat(QStringLiteral("select TELEFON, FAX, AN from CONFIGURARE")),
                 QStringList{QStringLiteral("0264 111|0264 999|%1").arg(an)});
    }

    // Two workstations: the other one holds the town hall's row and keeps
    // it. The save does not freeze the window: within a few seconds it says
    // why, writes nothing and keeps what was typed; once the row is let go
    // it saves.
    void randTinutDeAltPost()
    {
        ConfigurareFixture fx(2012, false);
        TFrameConfigDateIdentificare p(nullptr, QVariant());
        RandTinut tine(fx);
        p.RzEdit7->setText(QStringLiteral("0264 999"));
        QElapsedTimer ceas;
        ceas.start();
        p.RzButtonSalveaza->click();
        // three tries of a second: far below the fifty the window froze for, with room for a loaded machine
        QVERIFY2(ceas.elapsed() < 15000, qPrintable(QString::number(ceas.elapsed())));
        QCOMPARE(fx.Erori, QStringList{MesajDatePrimarieOcupate});
        QVERIFY(!gTr->InTransaction());
        QCOMPARE(p.RzEdit7->text(), QStringLiteral("0264 999"));
        QVERIFY(p.AreModificariNesalvate());
        tine.Elibereaza();
        QCOMPARE(fx.Rezultat(QStringLiteral("select FAX from CONFIGURARE")), QStringList{QString()});

        fx.Uita();
        p.RzButtonSalveaza->click();
        QCOMPARE(fx.Erori, QStringList());
        QCOMPARE(fx.Rezultat(QStringLiteral("select FAX from CONFIGURARE")), QStringList{"0264 999"});
    }

    // Two workstations: the other one holds the town hall's row and keeps it.
    // "Stabileste" does not freeze the window either: within a few seconds it
    // says that the year is this workstation's but not stored, and the stored
    // year stays; once the row is let go it is stored.
    void stabilesteLangaRandTinut()
    {
        ConfigurareFixture fx(2012, false);
        TFrameConfigDateIdentificare p(nullptr, QVariant());
        RandTinut tine(fx);
        RaspundeInputBox(fx, QStringLiteral("2010"));
        QElapsedTimer ceas;
        ceas.start();
        p.RzBitBtn2->click();
        // three tries of a second: far below the fifty the window froze for, with room for a loaded machine
        QVERIFY2(ceas.elapsed() < 15000, qPrintable(QString::number(ceas.elapsed())));
        QCOMPARE(
            fx.Prompt.Mesaje,
            QStringList{"Anul 2010 este anul de lucru al acestui calculator, dar nu a putut fi memorat ca an "
                        "de lucru initial pentru celelalte calculatoare: datele primariei sunt folosite "
                        "chiar acum de pe alt calculator (sau baza de date este numai pentru citire). "
                        "Apasati din nou \"Stabileste\" peste cateva momente."});
        QCOMPARE(fx.Erori, QStringList());
        QCOMPARE(fx.Dm.AnulDeLucru, 2010);
        QVERIFY(!gTr->InTransaction());
        tine.Elibereaza();
        QCOMPARE(fx.Rezultat(QStringLiteral("select AN from CONFIGURARE")), QStringList{"2012"});

        fx.Uita();
        RaspundeInputBox(fx, QStringLiteral("2010"));
        p.RzBitBtn2->click();
        QCOMPARE(fx.Prompt.Mesaje, QStringList());
        QCOMPARE(fx.Rezultat(QStringLiteral("select AN from CONFIGURARE")), QStringList{"2010"});
    }

    // Two workstations: a save that did not touch an emblem leaves the one
    // another workstation stored meanwhile; a save that changed it is refused.
    void emblemaDeAltPost()
    {
        ConfigurareFixture fx(2012, false);
        QTemporaryDir dir;
        TFrameConfigDateIdentificare p(nullptr, QVariant());
        const QByteArray altPost = Imagine("PNG", QSize(8, 8), Qt::green);
        {
            Transaction tr(fx.R.Db);
            TransactionGuard garda(tr);
            ScrieEmblema(tr, QStringLiteral("RESEDINTA"), altPost);
            garda.Commit();
        }
        p.RzEdit7->setText(QStringLiteral("0264 999"));
        p.RzButtonSalveaza->click();
        QCOMPARE(fx.Erori, QStringList());
        QCOMPARE(Stocata(fx, QStringLiteral("RESEDINTA")), altPost);

        p.Embleme[1]->IncarcaFisier(
            Fisier(dir, QStringLiteral("rosu.png"), Imagine("PNG", QSize(8, 8), Qt::red)));
        p.RzButtonSalveaza->click();
        QCOMPARE(fx.Erori, QStringList{MesajInregistrareDisparuta});
        QCOMPARE(Stocata(fx, QStringLiteral("RESEDINTA")), altPost);
    }

    // What is stored is the file's bytes, read back byte for byte, cut in
    // pieces of 3200 characters.
    void emblemaStocata_data()
    {
        QTest::addColumn<QByteArray>("octeti");
        QTest::addColumn<int>("linii");
        QByteArray jpeg = Imagine("JPEG", QSize(30, 20), Qt::red);
        // trailing bytes after the picture are kept: they fix the text's length
        const auto cuLungime = [&jpeg](qint64 lungimeText) {
            QByteArray o = jpeg;
            while (ZubBase64LungimeText(o.size()) < lungimeText)
                o.append(char(o.size() % 251));
            return o;
        };
        QTest::newRow("jpeg, o linie de 3200") << cuLungime(3200) << 1;
        QTest::newRow("jpeg, 3208 caractere") << cuLungime(3201) << 2;
        QTest::newRow("png") << Imagine("PNG", QSize(300, 200), Qt::blue) << -1;
    }
    void emblemaStocata()
    {
        QFETCH(QByteArray, octeti);
        QFETCH(int, linii);
        ConfigurareFixture fx(2012, false);
        QTemporaryDir dir;
        TFrameConfigDateIdentificare p(nullptr, QVariant());
        TFrmEmblema *resedinta = p.Embleme[1];
        QCOMPARE(resedinta->Cod(), QStringLiteral("RESEDINTA"));
        resedinta->IncarcaFisier(Fisier(dir, QStringLiteral("stema.img"), octeti));
        QCOMPARE(fx.Prompt.Mesaje, QStringList());
        p.RzButtonSalveaza->click();
        QCOMPARE(fx.Erori, QStringList());
        QCOMPARE(Stocata(fx, QStringLiteral("RESEDINTA")), octeti);
        const QStringList lungimi =
            fx.Rezultat(QStringLiteral("select char_length(DATE_EMBLEMA) from CFG_EMBLEME where COD_EMBLEMA "
                                       "= 'RESEDINTA' order by IDX_LINIE"));
        if (linii > 0)
            QCOMPARE(lungimi.size(), linii);
        for (int i = 0; i + 1 < lungimi.size(); ++i)
            QCOMPARE(lungimi[i], QStringLiteral("3200"));
        // the reader of the documents sees the picture
        {
            Transaction tr(fx.R.Db);
            TransactionGuard garda(tr);
            QImage citita;
            IncarcaEmblema(tr, QStringLiteral("RESEDINTA"), citita);
            QCOMPARE(citita.size(), VerificaEmblema(octeti).size());
        }
        // read again by a new page and saved again: the same bytes
        TFrameConfigDateIdentificare alta(nullptr, QVariant());
        alta.RzButtonSalveaza->click();
        QCOMPARE(Stocata(fx, QStringLiteral("RESEDINTA")), octeti);

        // "Anuleaza" answered Yes: the white square is saved
        alta.Embleme[1]->RzBitBtn2->click();
        QCOMPARE(fx.Prompt.IntrebariPuse, QStringList{"Doriti sa anulati emblema RESEDINTA?"});
        alta.RzButtonSalveaza->click();
        QCOMPARE(Stocata(fx, QStringLiteral("RESEDINTA")), OctetiPatratAlb());
    }

    void emblemaRefuzata_data()
    {
        QTest::addColumn<QByteArray>("octeti");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("text") << QByteArray("nu este o imagine")
                              << "Emblema trebuie sa fie o imagine JPG sau PNG.";
        QTest::newRow("bmp") << Imagine("BMP", QSize(10, 10), Qt::green)
                             << "Emblema trebuie sa fie o imagine JPG sau PNG.";
        QTest::newRow("jpeg deteriorat") << QByteArray("\xFF\xD8\xFF\xE0 deteriorat", 15)
                                         << "Imaginea este deteriorata si nu poate fi citita.";
        QByteArray mare = Imagine("JPEG", QSize(10, 10), Qt::red);
        mare.append(QByteArray(MarimeMaximaEmblema, 'x'));
        QTest::newRow("prea mare") << mare << "Imaginea are 1025 KB; o emblema poate avea cel mult 1024 KB.";
    }
    void emblemaRefuzata()
    {
        QFETCH(QByteArray, octeti);
        QFETCH(QString, mesaj);
        ConfigurareFixture fx(2012, false);
        QTemporaryDir dir;
        TFrameConfigDateIdentificare p(nullptr, QVariant());
        TFrmEmblema *nationala = p.Embleme[0];
        const QByteArray rosu = Imagine("PNG", QSize(8, 8), Qt::red);
        nationala->IncarcaFisier(Fisier(dir, QStringLiteral("rosu.png"), rosu));
        nationala->IncarcaFisier(Fisier(dir, QStringLiteral("stema.jpg"), octeti));
        QCOMPARE(fx.Prompt.Mesaje, QStringList{mesaj});
        QCOMPARE(nationala->Octeti(), rosu); // the picture shown stays
        // refused at the store as well
        Transaction tr(fx.R.Db);
        TransactionGuard garda(tr);
        QCOMPARE(test::messageOf([&] { ScrieEmblema(tr, QStringLiteral("NATIONALA"), octeti); }), mesaj);
    }
};

QTEST_MAIN(TestDatePrimarie)
#include "tst_dateprimarie.moc"
