// The list of databases offered at start-up, read from go2.ini: a file that
// offers nothing usable is refused with a message that says why, and counts
// in the file never reach beyond the sections it holds.

#include "platform/core/Exceptions.h"
#include "platform/ini/IniFile.h"
#include "register/startup/GoV2Parser.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace glebar;

// Every test function writes to the same go2.ini path inside one temporary directory that lasts
// for the whole run, so each data row's file replaces the one written before it.
class TestGoV2Parser : public QObject
{
    Q_OBJECT

    QTemporaryDir dir_;

    // Writes the given bytes as go2.ini and returns the path. Truncating first means no leftover
    // bytes from a longer earlier row can follow the new content. The QFile closes when it goes
    // out of scope, before the parser opens the file. If the file cannot be opened, qFatal stops
    // the whole run instead of failing one row.
    QString Scrie(const QByteArray &continut)
    {
        const QString cale = dir_.filePath(QStringLiteral("go2.ini"));
        QFile fisier(cale);
        if (!fisier.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(cale));
        fisier.write(continut);
        return cale;
    }

private slots:
    void fisierFaraBazeEsteExplicat_data()
    {
        QTest::addColumn<QByteArray>("continut");
        QTest::addColumn<QString>("motiv");
        // An empty file and a file holding only blanks and line ends are both reported as empty,
        // not as lacking [Entry].
        QTest::newRow("empty") << QByteArray() << QStringLiteral("este gol");
        QTest::newRow("blank lines") << QByteArray("\n  \r\n") << QStringLiteral("este gol");
        // The explicit length of 26 keeps the zero bytes and everything after them. The bytes
        // contain an [Entry] section with Nr=1, but the file must still be refused as not text.
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR[Entry]\nNr=1", 26)
                                << QStringLiteral("nu este un fisier text");
        // Plain text with no section header at all also counts as empty.
        QTest::newRow("text without sections")
            << QByteArray("Lorem ipsum dolor sit amet\n") << QStringLiteral("este gol");
        // Categories and databases are present, but without [Entry] and its Nr the file is refused
        // for that reason alone.
        QTest::newRow("no [Entry]") << QByteArray("[0]\nNr=1\n[0_0]\nDb=/a.fdb\n")
                                    << QStringLiteral(
                                           "nu are in sectiunea [Entry] numarul de categorii (Nr)");
        // Only the common beginning of the message is checked, so a Nr that is not a number gives
        // the same reason as a missing one.
        QTest::newRow("Nr not a number")
            << QByteArray("[Entry]\nNr=multe\n[0]\nNr=1\n[0_0]\nDb=/a.fdb\n")
            << QStringLiteral("nu are in sectiunea [Entry] numarul de categorii");
        // Two categories are declared: one has a database section without Db, the other has none.
        // Nothing usable is offered.
        QTest::newRow("no Db") << QByteArray(
                                      "[Entry]\nNr=2\n[0]\nNr=1\n[0_0]\nDenumire=Fara cale\n[1]\nNr=0\n")
                               << QStringLiteral("nu ofera nicio baza de date");
        // Category 0 declares Nr=0, so its [0_0] lies beyond its own count and is not read,
        // leaving no database.
        QTest::newRow("databases beyond the count")
            << QByteArray("[Entry]\nNr=1\n[0]\nNr=0\n[0_0]\nDb=/a.fdb\n")
            << QStringLiteral("nu ofera nicio baza de date");
    }

    // Each of these used to end the program with code 1 and not a word.
    void fisierFaraBazeEsteExplicat()
    {
        QFETCH(QByteArray, continut);
        QFETCH(QString, motiv);
        const QString cale = Scrie(continut);
        TListaCategoriiMeniu lista;
        // Incarca must throw for every row; reaching QFAIL means the file was accepted.
        try {
            lista.Incarca(cale);
            QFAIL("no error raised");
        } catch (const Exception &e) {
            // The message must begin with the full path of the file and contain the reason
            // somewhere after it. On failure the message itself is printed.
            QVERIFY2(e.message().startsWith(QStringLiteral("Fisierul ") + cale), qPrintable(e.message()));
            QVERIFY2(e.message().contains(motiv), qPrintable(e.message()));
        }
    }

    // A go2.ini that does not exist is not an error: loading gives an empty list.
    void lipsaFisieruluiNuEsteEroare()
    {
        TListaCategoriiMeniu lista;
        lista.Incarca(dir_.filePath(QStringLiteral("nu-exista.ini")));
        QCOMPARE(lista.Count(), 0);
    }

    void numaratoriMarginiteDeSectiuni_data()
    {
        QTest::addColumn<QByteArray>("continut");
        QTest::addColumn<QStringList>("asteptat"); // per category: caption and its databases
        // Nr claims 2147483647 categories, but the file holds only category 0, so the result is
        // that single category.
        QTest::newRow("huge category count")
            << QByteArray("[Entry]\nNr=2147483647\n[0]\nDenumire=P\nNr=1\n[0_0]\nDb=/a.fdb\n")
            << QStringList{QStringLiteral("P:/a.fdb")};
        // The database count is also huge. [0_0] and [0_2] are read in order and the missing [0_1]
        // is skipped, giving "/a.fdb,/c.fdb".
        QTest::newRow("huge database count")
            << QByteArray(
                   "[Entry]\nNr=1\n[0]\nDenumire=P\nNr=2147483647\n[0_0]\nDb=/a.fdb\n[0_2]\nDb=/c.fdb\n")
            << QStringList{QStringLiteral("P:/a.fdb,/c.fdb")};
        // A category whose own section is missing is still found through its
        // databases, and one within the count without anything stays empty.
        QTest::newRow("gaps kept") << QByteArray("[Entry]\nNr=9\n[0]\nNr=0\n[2_0]\nDb=/b.fdb\n[2]\nNr=3\n")
                                   << QStringList{QStringLiteral("Fara nume:"), QStringLiteral("Fara nume:"),
                                                  QStringLiteral("Fara nume:/b.fdb")};
        // Only section names written as plain decimal numbers count. [01], [+1_0] and [0_01] are
        // ignored even though Nr=100 would cover them, leaving /a.fdb under the default caption.
        QTest::newRow("names not written as numbers")
            << QByteArray("[Entry]\nNr=100\n[0]\nNr=100\n[0_0]\nDb=/a.fdb\n[01]\nNr=1\n[01_0]\nDb=/x.fdb\n"
                          "[+1_0]\nDb=/y.fdb\n[0_01]\nDb=/z.fdb\n")
            << QStringList{QStringLiteral("Fara nume:/a.fdb")};
    }

    void numaratoriMarginiteDeSectiuni()
    {
        QFETCH(QByteArray, continut);
        QFETCH(QStringList, asteptat);
        TListaCategoriiMeniu lista;
        lista.Incarca(Scrie(continut));
        QStringList gasit;
        // Flattens each category into one string (caption, a colon, then its databases joined by
        // commas) so a whole row is compared at once.
        for (int i = 0; i < lista.Count(); ++i) {
            QStringList baze;
            for (int j = 0; j < lista.Categorie(i)->Inregistrari.Count(); ++j)
                baze << lista.Categorie(i)->Inregistrari.Inregistrare(j)->Db;
            gasit << lista.Categorie(i)->Denumire + QLatin1Char(':') + baze.join(QLatin1Char(','));
        }
        QCOMPARE(gasit, asteptat);
    }

    // 40,000 categories of one database each, all read.
    void multeSectiuni()
    {
        // 40,000 categories with two sections each, plus [Entry], make 80,001 sections. The last
        // category's database is checked too, so the list is shown complete, not merely the right
        // length.
        constexpr int categorii = 40000;
        QByteArray continut = "[Entry]\nNr=" + QByteArray::number(categorii) + "\n";
        for (int i = 0; i < categorii; ++i)
            continut += "[" + QByteArray::number(i) + "]\nDenumire=C" + QByteArray::number(i) + "\nNr=1\n[" +
                        QByteArray::number(i) + "_0]\nDb=/d" + QByteArray::number(i) + ".fdb\n";
        TListaCategoriiMeniu lista;
        lista.Incarca(Scrie(continut));
        QCOMPARE(lista.Count(), categorii);
        QCOMPARE(lista.Categorie(categorii - 1)->Inregistrari.Inregistrare(0)->Db,
                 QStringLiteral("/d%1.fdb").arg(categorii - 1));
    }
};

// No widgets are used, so a core application suffices.
QTEST_GUILESS_MAIN(TestGoV2Parser)
#include "tst_gov2parser.moc"
