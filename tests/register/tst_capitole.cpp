// The chapter definitions: their grammar and its line-numbered errors, the
// definitions shipped in cfg_cap.bin (the codes the program relies on), and
// the refresh of the standard rows in a real register database.

#include "platform/core/CodePage.h"
#include "platform/core/Exceptions.h"
#include "platform/crypto/ConfigSeal.h"
#include "platform/database/Database.h"
#include "platform/database/Query.h"
#include "register/CalculFormula.h"
#include "register/HelperCapitole.h"
#include "register/schema/Schema.h"
#include "tests/register/BazeDeTest.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace glebar;

namespace {

// "simbol an-an titlu" and then "cod|denumire|formula" per row, for comparisons.
QStringList Descrie(const TListaCapitole &lista)
{
    // Each chapter gives a header line "simbol anDeLa-anPanaLa titlu" followed by one
    // "cod|denumire|formula" line per row. This lets a whole list be compared as one QStringList.
    QStringList text;
    for (int c = 0; c < lista.Count(); ++c) {
        const TCapitol &capitol = *lista.Capitol(c);
        text << QStringLiteral("%1 %2-%3 %4")
                    .arg(capitol.Simbol)
                    .arg(capitol.AnDeLa)
                    .arg(capitol.AnPanaLa)
                    .arg(capitol.Titlu);
        for (int r = 0; r < capitol.Linii.Count(); ++r) {
            const TLinieCapitol &linie = *capitol.Linii.Linie(r);
            // Rows whose Id is -1 are written without an id. Every expected list in the grammar
            // tests is written that way, so rows read from text are compared with Id -1.
            text << (linie.Id == -1 ? QString() : QStringLiteral("id %1 ").arg(linie.Id)) + linie.CodRand +
                        QLatin1Char('|') + linie.Denumire + QLatin1Char('|') + linie.Formula;
        }
    }
    return text;
}

// Returns the first chapter, in list order, with the symbol and valid in the year, or nullptr.
// When two definitions of a symbol cover the same year, this helper sees only the earlier one.
const TCapitol *CapitolulAnului(const TListaCapitole &lista, const QString &simbol, int an)
{
    for (int c = 0; c < lista.Count(); ++c)
        if (lista.Capitol(c)->Simbol == simbol && lista.Capitol(c)->ValabilInAnul(an))
            return lista.Capitol(c);
    return nullptr;
}

// Returns the first row of the chapter with that exact code text, or nullptr. "1" and "01" are
// different codes here.
const TLinieCapitol *Randul(const TCapitol &capitol, const QString &cod)
{
    for (int r = 0; r < capitol.Linii.Count(); ++r)
        if (capitol.Linii.Linie(r)->CodRand == cod)
            return capitol.Linii.Linie(r);
    return nullptr;
}

} // namespace

// dir_ holds the sealed definitions file that fisierulSigilat writes. baze_ gives each test a new
// register database file, and all of them are removed with the test object.
class TestCapitole : public QObject
{
    Q_OBJECT

    QTemporaryDir dir_;
    glebar::test::BazeDeTest baze_;

    // A new register database, open.
    std::unique_ptr<Database> bazaNoua() { return baze_.Deschide(2012); }

    // The rows of a nomenclature: "an|cod|denumire|formula|standard|vizibil" ordered by year, id.
    static QStringList randuri(Database &db, const QString &tabela, const QString &coloanaId)
    {
        // The read runs in its own guarded transaction, so it sees what earlier committed
        // statements left. It does not depend on any transaction a test holds.
        Transaction tr(db);
        TransactionGuard garda(tr);
        Query q(tr);
        // Ordering by year and then id places rows in the order the refresh inserted them. A row
        // written by hand with a larger id, such as 500, comes after them, and the expected lists
        // rely on that.
        q.SetSQL(QStringLiteral(
                     "select AN, COD_RAND, DENUMIRE, FORMULA, STANDARD, VIZIBIL from %1 order by AN, %2")
                     .arg(tabela, coloanaId));
        q.Open();
        QStringList rezultat;
        for (; !q.Eof(); q.Next()) {
            QStringList campuri;
            for (int i = 0; i < q.FieldCount(); ++i)
                campuri << (q.Fields(i).IsNull() ? QStringLiteral("<null>") : q.Fields(i).AsString());
            rezultat << campuri.join(QLatin1Char('|'));
        }
        return rezultat;
    }

    // One column of the table's rows, in the order of their year and id.
    static QList<qint64> coloana(Database &db, const QString &tabela, const QString &coloanaId,
                                 const QString &ce)
    {
        Transaction tr(db);
        TransactionGuard garda(tr);
        Query q(tr);
        // The ordering is the same as in randuri. That way ids, versions and rows read separately
        // line up position by position.
        q.SetSQL(QStringLiteral("select %3 from %1 order by AN, %2").arg(tabela, coloanaId, ce));
        q.Open();
        QList<qint64> rezultat;
        for (; !q.Eof(); q.Next())
            rezultat << q.Fields(0).AsInt64();
        return rezultat;
    }

    static QList<qint64> iduri(Database &db, const QString &tabela, const QString &coloanaId)
    {
        return coloana(db, tabela, coloanaId, coloanaId);
    }

    // The version of each row: a new one for every write.
    static QList<qint64> versiuni(Database &db, const QString &tabela, const QString &coloanaId)
    {
        // RDB$RECORD_VERSION is Firebird's number of the transaction that wrote the record's
        // current version. If the list is unchanged after a refresh, that refresh rewrote no row.
        return coloana(db, tabela, coloanaId, QStringLiteral("RDB$RECORD_VERSION"));
    }

    static void executa(Database &db, const QString &sql)
    {
        Transaction tr(db);
        TransactionGuard garda(tr);
        Query q(tr);
        q.SetSQL(sql);
        q.ExecQuery();
        garda.Commit();
    }

    // The refresh receives a transaction that has not been started and must leave it ended,
    // whether committed or rolled back. The check here fails the test if it stays open.
    static void sincronizeaza(Database &db, int an, const TListaCapitole &capitole)
    {
        Transaction tr(db);
        Query q1(tr), q2(tr);
        SincronizeazaRandurileStandard(tr, q1, q2, an, capitole);
        QVERIFY(!tr.InTransaction());
    }

private slots:
    // Every later use of dir_ needs the temporary folder to exist.
    void initTestCase() { QVERIFY(dir_.isValid()); }

    // ---- Grammar ------------------------------------------------------------------

    void gramatica_data()
    {
        // linii is the definitions text, one entry per line. asteptat is what Descrie makes of the
        // list loaded from it.
        QTest::addColumn<QStringList>("linii");
        QTest::addColumn<QStringList>("asteptat");

        // Lines starting with "#" and blank lines are skipped, and the surrounding spaces of a
        // line do not matter. ANI takes two two-digit years, so "1014" gives 2010-2014 and "0409"
        // gives 2004-2009. A formula is kept verbatim, spaces and "=" included.
        QTest::newRow("chapters and rows") << QStringList{
            QStringLiteral("# comentariu"),
            QString(),
            QStringLiteral("  capitol ANI \"1014\"; SIMBOL \"04.a\"; TITLU \"Suprafata arabila\"  "),
            QStringLiteral("camp COD_RAND \"01\"; DENUMIRE \"Cereale - total\"; FORMULA \"= SUM(02:03) - 04\";"),
            QStringLiteral("camp COD_RAND \"02\"; DENUMIRE \"Grau\"; FORMULA \"\";"),
            QStringLiteral("capitol ANI \"0409\"; SIMBOL \"07\"; TITLU \"Animale\""),
            QStringLiteral("camp COD_RAND \"1\"; DENUMIRE \"Bovine: total (02+03)\"; FORMULA \"'02'+CU\";"),
            // The same code in another chapter is no repetition.
            QStringLiteral("camp COD_RAND \"02\"; DENUMIRE \"Ovine\"; FORMULA \"\";"),
        } << QStringList{
            QStringLiteral("04.a 2010-2014 Suprafata arabila"),
            QStringLiteral("01|Cereale - total|= SUM(02:03) - 04"),
            QStringLiteral("02|Grau|"),
            QStringLiteral("07 2004-2009 Animale"),
            QStringLiteral("1|Bovine: total (02+03)|'02'+CU"),
            QStringLiteral("02|Ovine|"),
        };
        // CAPITOL and CAMP are matched in any case. A line starting with another word is dropped
        // without error, including "capitolul", so the keyword has to stand as a whole word.
        QTest::newRow("keywords in any case, other keywords ignored") << QStringList{
            QStringLiteral("CAPITOL ANI \"1012\"; SIMBOL \"02\"; TITLU \"Terenuri\""),
            QStringLiteral("rand COD_RAND \"99\"; DENUMIRE \"ignorat\"; FORMULA \"\";"),
            QStringLiteral("Camp COD_RAND \"01\"; DENUMIRE \"Arabil\"; FORMULA \"\";"),
            QStringLiteral("capitolul fara sens"),
        } << QStringList{QStringLiteral("02 2010-2012 Terenuri"), QStringLiteral("01|Arabil|")};
        // Whatever follows a closing quote is ignored up to the next ";", and so is anything after
        // the last ";".
        QTest::newRow("text after the closing quote is ignored") << QStringList{
            QStringLiteral("capitol ANI \"1014\" x; SIMBOL \"03\"y; TITLU \"Utilizare\"; rest"),
            QStringLiteral("camp COD_RAND \"17\" z; DENUMIRE \"Utilizata\"..; FORMULA \"01+02-09\"!;"),
        } << QStringList{QStringLiteral("03 2010-2014 Utilizare"), QStringLiteral("17|Utilizata|01+02-09")};
        // A property named otherwise is not taken (its value is not even
        // checked): a chapter keeps what the previous chapter line gave, a row
        // keeps its formula empty.
        QTest::newRow("unknown property names") << QStringList{
            QStringLiteral("capitol ANI \"1014\"; SIMBOL \"05.a\"; TITLU \"Pomi\""),
            QStringLiteral("capitol ani \"0000\"; SIMBOL \"05.b\"; Titlu fara ghilimele"),
            QStringLiteral("camp COD_RAND \"03\"; DENUMIRE \"Meri\"; formula nimic;"),
        } << QStringList{QStringLiteral("05.a 2010-2014 Pomi"), QStringLiteral("05.b 2010-2014 Pomi"),
                         QStringLiteral("03|Meri|")};
    }

    // Each case loads into an empty list, so the expected text holds only the case's own chapters.
    void gramatica()
    {
        QFETCH(QStringList, linii);
        QFETCH(QStringList, asteptat);
        TListaCapitole lista;
        lista.IncarcaDinText(linii);
        QCOMPARE(Descrie(lista), asteptat);
    }

    // The message carries the 1-based number of the faulty line in the text passed in. Comment
    // lines and blank lines are counted too.
    void eroriDeGramatica_data()
    {
        QTest::addColumn<QStringList>("linii");
        QTest::addColumn<QString>("mesaj");

        const QString capitol = QStringLiteral("capitol ANI \"1014\"; SIMBOL \"07\"; TITLU \"Animale\"");
        const QString rand = QStringLiteral("camp COD_RAND \"01\"; DENUMIRE \"Bovine\"; FORMULA \"\";");
        // The prefix ends with "\n\r" in that order, exactly as the parser's message does.
        const QString prefix = QStringLiteral("La linia %1 am intampinat eroarea:\n\r");

        QTest::newRow("row before any chapter")
            << QStringList{QStringLiteral("# antet"), rand, capitol}
            << prefix.arg(2) + QStringLiteral("Am \"cimp\" fara sa am capitol.");
        // The message quotes the rest of the line after the "capitol" keyword. That rest is where
        // the first delimiter was looked for.
        QTest::newRow("chapter without its first ;")
            << QStringList{QStringLiteral("capitol ANI \"1014\" SIMBOL \"07\" TITLU \"x\"")}
            << prefix.arg(1) + QStringLiteral("Nu gasesc \";\" - adica delimitatorul dintre proprietati in "
                                              "sirul: ANI \"1014\" SIMBOL \"07\" TITLU \"x\"");
        // After the first ";" the remainder is quoted with its leading spaces gone. Here that is
        // "SIMBOL ..." rather than "  SIMBOL ...".
        QTest::newRow("chapter without its second ;")
            << QStringList{QStringLiteral("capitol ANI \"1014\";  SIMBOL \"07\" TITLU \"x\"")}
            << prefix.arg(1) + QStringLiteral("Nu gasesc \";\" - adica delimitatorul dintre proprietati in "
                                              "sirul: SIMBOL \"07\" TITLU \"x\"");
        // For a row the message words it differently from the chapter case: "in sirul" has no
        // colon, and only the last property is quoted.
        QTest::newRow("row without its last ;")
            << QStringList{capitol, rand,
                           QStringLiteral("camp COD_RAND \"02\"; DENUMIRE \"Ovine\"; FORMULA \"\"")}
            << prefix.arg(3) + QStringLiteral("Nu gasesc \";\" - adica delimitatorul dintre proprietati in "
                                              "sirul FORMULA \"\"");
        QTest::newRow("value without its opening quote")
            << QStringList{capitol, QStringLiteral("camp COD_RAND 02\"; DENUMIRE \"Ovine\"; FORMULA \"\";")}
            << prefix.arg(2) + QStringLiteral("Nu gasesc inceputul ghilimelelor in sirul: 02\"");
        // A property with nothing after its name is reported as a missing opening quote, with an
        // empty text quoted.
        QTest::newRow("property without a value")
            << QStringList{capitol, QStringLiteral("camp COD_RAND; DENUMIRE \"Ovine\"; FORMULA \"\";")}
            << prefix.arg(2) + QStringLiteral("Nu gasesc inceputul ghilimelelor in sirul: ");
        QTest::newRow("value without its closing quote")
            << QStringList{QStringLiteral("capitol ANI \"1014\"; SIMBOL \"07; TITLU \"Animale\"")}
            << prefix.arg(1) + QStringLiteral("Nu gasesc sfarsitul ghilimelelor");
        // The ";" inside the quoted name splits the property first, so the value "Oi is left
        // without its closing quote.
        QTest::newRow("name holding a ;")
            << QStringList{capitol, rand,
                           QStringLiteral("camp COD_RAND \"02\"; DENUMIRE \"Oi; capre\"; FORMULA \"\";")}
            << prefix.arg(3) + QStringLiteral("Nu gasesc sfarsitul ghilimelelor");
        // A row code may hold only the characters the grammar allows, and letters are not among
        // them.
        QTest::newRow("letter in a code")
            << QStringList{capitol, QStringLiteral("camp COD_RAND \"0a\"; DENUMIRE \"Ovine\"; FORMULA \"\";")}
            << prefix.arg(2) + QStringLiteral("Codul randului include caractere interzise 0a");
        // The faulty line is the seventh of the text, after comments, blank lines and
        // whitespace-only lines. An upper-case SUM is accepted elsewhere, but a lower-case "sum"
        // is refused.
        QTest::newRow("lower-case s in a formula, after comments and blank lines")
            << QStringList{QStringLiteral("# unu"),
                           QString(),
                           capitol,
                           rand,
                           QStringLiteral("   "),
                           QStringLiteral("# doi"),
                           QStringLiteral(
                               "camp COD_RAND \"02\"; DENUMIRE \"Total\"; FORMULA \"sum(01:01)\";")}
            << prefix.arg(7) + QStringLiteral("Formula include caractere interzise sum(01:01)");
        QTest::newRow("formula with a character outside the set")
            << QStringList{capitol,
                           QStringLiteral("camp COD_RAND \"02\"; DENUMIRE \"Total\"; FORMULA \"01/2\";")}
            << prefix.arg(2) + QStringLiteral("Formula include caractere interzise 01/2");
        QTest::newRow("apostrophe in a code")
            << QStringList{capitol, QStringLiteral("camp COD_RAND \"1'\"; DENUMIRE \"Ovine\"; FORMULA \"\";")}
            << prefix.arg(2) + QStringLiteral("Codul randului include caractere interzise 1'");
        // A damaged byte in the property's name leaves the row without a code.
        QTest::newRow("row without a code")
            << QStringList{capitol, rand,
                           QStringLiteral("camp COD_RAMD \"02\"; DENUMIRE \"Ovine\"; FORMULA \"\";")}
            << prefix.arg(3) + QStringLiteral("Randul nu are cod (COD_RAND).");
        QTest::newRow("empty code")
            << QStringList{capitol, QStringLiteral("camp COD_RAND \"\"; DENUMIRE \"Ovine\"; FORMULA \"\";")}
            << prefix.arg(2) + QStringLiteral("Randul nu are cod (COD_RAND).");
        QTest::newRow("code twice in a chapter")
            << QStringList{capitol, rand,
                           QStringLiteral("camp COD_RAND \"02\"; DENUMIRE \"Ovine\"; FORMULA \"\";"),
                           QStringLiteral("camp COD_RAND \"01\"; DENUMIRE \"Porcine\"; FORMULA \"\";")}
            << prefix.arg(4) + QStringLiteral("Codul randului 01 apare de doua ori in capitolul 07.");
        // ANI must be exactly four digits. A non-digit and a three-character value each give the
        // same message, with the value quoted.
        QTest::newRow("years that are not numbers")
            << QStringList{QStringLiteral("capitol ANI \"1x14\"; SIMBOL \"07\"; TITLU \"Animale\"")}
            << prefix.arg(1) + QStringLiteral("Anii capitolului nu sunt patru cifre: 1x14");
        QTest::newRow("years cut short")
            << QStringList{QStringLiteral("capitol ANI \"101\"; SIMBOL \"07\"; TITLU \"Animale\"")}
            << prefix.arg(1) + QStringLiteral("Anii capitolului nu sunt patru cifre: 101");
    }

    // The list already holds chapter 09 before the faulty load. This shows that a failed load adds
    // nothing and keeps what was there.
    void eroriDeGramatica()
    {
        QFETCH(QStringList, linii);
        QFETCH(QString, mesaj);
        TListaCapitole lista;
        lista.IncarcaDinText({QStringLiteral("capitol ANI \"1014\"; SIMBOL \"09\"; TITLU \"Utilaje\""),
                              QStringLiteral("camp COD_RAND \"01\"; DENUMIRE \"Tractoare\"; FORMULA \"\";")});
        try {
            lista.IncarcaDinText(linii);
            QFAIL("no error raised");
        } catch (const Exception &e) {
            QCOMPARE(e.message(), mesaj);
        }
        // A faulty text is refused whole: nothing of it reaches the list, so
        // nothing of it can reach the database.
        QCOMPARE(Descrie(lista),
                 (QStringList{QStringLiteral("09 2010-2014 Utilaje"), QStringLiteral("01|Tractoare|")}));
    }

    // A definitions file is written the way cfg_cap.bin is shipped: text in code page 1250, sealed
    // with the key kept in the source tree, and its lines joined by newlines.
    void fisierulSigilat()
    {
        const QString text =
            QStringLiteral("# Definitii\ncapitol ANI \"1014\"; SIMBOL \"09\"; TITLU \"Utilaje şi "
                           "maşini\"\ncamp COD_RAND \"01\"; DENUMIRE \"Tractoare\"; FORMULA \"\";\n");
        const auto cheie =
            crypto::ReadKeyFile(test::sourceDir() + QStringLiteral("/tools/seal/glebar-seal.key"));
        QFile fisier(dir_.filePath(QStringLiteral("cfg_cap.bin")));
        QVERIFY(fisier.open(QIODevice::WriteOnly));
        // "ş" and "ţ" are encoded in code page 1250. The title read back with them intact shows
        // that the loader decodes the same code page.
        const QByteArray plain = EncodeCodePage(text, CodePage1250);
        fisier.write(crypto::SealConfigText(plain, cheie).join(QLatin1Char('\n')).toLatin1());
        fisier.close();

        // Given a folder, the constructor reads the definitions file at CaleDefinitiiCapitole of
        // that folder. That is why the file is named cfg_cap.bin.
        TListaCapitole lista(dir_.path());
        QCOMPARE(Descrie(lista), (QStringList{QStringLiteral("09 2010-2014 Utilaje şi maşini"),
                                              QStringLiteral("01|Tractoare|")}));
        // Loading again appends.
        lista.IncarcaDinFisier(CaleDefinitiiCapitole(dir_.path()));
        QCOMPARE(lista.Count(), 2);

        // A folder without the file throws EFOpenError from the constructor. An index past the
        // end, or below zero, throws EListError instead of returning a pointer.
        QVERIFY_THROWS_EXCEPTION(EFOpenError, TListaCapitole(dir_.filePath(QStringLiteral("lipsa"))));
        QVERIFY_THROWS_EXCEPTION(EListError, lista.Capitol(2));
        QVERIFY_THROWS_EXCEPTION(EListError, lista.Capitol(0)->Linii.Linie(-1));
    }

    // ---- The shipped definitions --------------------------------------------------------

    void definitiileLivrate()
    {
        // The definitions are the ones copied next to the test binaries by the build, so this test
        // checks what is shipped.
        TListaCapitole lista(test::binDir());
        QVERIFY(lista.Count() > 0);

        // Every shipped chapter must belong to a known nomenclature and cover 2010 to 2014. Its
        // codes must be numeric and unique, and its names must not be empty.
        QStringList simboluri;
        for (const TNomenclatorCapitol &n : NomenclatoareCapitole)
            simboluri << QLatin1String(n.Simbol);
        for (int c = 0; c < lista.Count(); ++c) {
            const TCapitol &capitol = *lista.Capitol(c);
            QVERIFY2(simboluri.contains(capitol.Simbol), qPrintable(capitol.Simbol));
            QCOMPARE(capitol.AnDeLa, 2010);
            QCOMPARE(capitol.AnPanaLa, 2014);
            QVERIFY(!capitol.Titlu.isEmpty());
            QStringList coduri;
            QList<int> numere;
            for (int r = 0; r < capitol.Linii.Count(); ++r) {
                const TLinieCapitol &linie = *capitol.Linii.Linie(r);
                const QString unde = capitol.Simbol + QLatin1Char(' ') + linie.CodRand;
                // A negative CodRandCaNumar is taken as a code that is not a number.
                QVERIFY2(!linie.CodRand.isEmpty() && CodRandCaNumar(linie.CodRand) >= 0, qPrintable(unde));
                QVERIFY2(!coduri.contains(linie.CodRand), qPrintable(unde + QStringLiteral(" twice")));
                QVERIFY2(!linie.Denumire.trimmed().isEmpty(), qPrintable(unde));
                coduri << linie.CodRand;
                numere << CodRandCaNumar(linie.CodRand);
            }
            // In 11.02 FORMULA holds the building kind ("1" or "0"), not a total. It is checked
            // further down rather than as a formula.
            if (capitol.Simbol == QLatin1String("11.02"))
                continue; // FORMULA holds the building kind there
            // Every term of a total names rows of its chapter, never the total itself.
            for (int r = 0; r < capitol.Linii.Count(); ++r) {
                const TLinieCapitol &linie = *capitol.Linii.Linie(r);
                // Each term of a total must cover at least one row number of its chapter, and
                // never the total's own row. For example, row 10's "01+02+03+04+07+09" only names
                // existing leaves.
                for (const TTermenFormula &t : TermeniFormula(linie.Formula)) {
                    QVERIFY2(
                        std::any_of(numere.cbegin(), numere.cend(), [&](int n) { return t.Cuprinde(n); }),
                        qPrintable(capitol.Simbol + QLatin1Char(' ') + linie.CodRand));
                    QVERIFY2(!t.Cuprinde(CodRandCaNumar(linie.CodRand)),
                             qPrintable(capitol.Simbol + QLatin1Char(' ') + linie.CodRand));
                }
            }
        }

        // No symbol may have a year from 2010 to 2014 without a chapter, or the refresh would
        // leave that year's nomenclature empty.
        for (int an = 2010; an <= 2014; ++an)
            for (const QString &simbol : std::as_const(simboluri))
                QVERIFY2(CapitolulAnului(lista, simbol, an), qPrintable(simbol));

        // The codes other parts of the program read, with their meaning.
        struct Cod
        {
            // inDenumire is a fragment the row's name must contain, in UTF-8. total says the row
            // carries a formula, so FormulaGoala must be false for it.
            const char *simbol, *cod, *inDenumire;
            bool total;
        };
        const Cod coduri[] = {
            {"02", "01", "Teren arabil", false},   {"02", "02", "Păşuni", false},
            {"02", "03", "Fâneţe", false},         {"02", "04", "Vii", false},
            {"02", "07", "Livezi", false},         {"02", "09", "Grădini familiale", false},
            {"03", "01", "în proprietate", false}, {"03", "17", "utilizată", true},
        };
        for (const Cod &c : coduri) {
            const TCapitol *capitol = CapitolulAnului(lista, QLatin1String(c.simbol), 2012);
            const TLinieCapitol *linie = Randul(*capitol, QLatin1String(c.cod));
            QVERIFY2(linie, c.cod);
            QVERIFY2(linie->Denumire.contains(QString::fromUtf8(c.inDenumire)), qPrintable(linie->Denumire));
            QCOMPARE(FormulaGoala(linie->Formula), !c.total);
        }
        // The six main agricultural categories are exactly the leaves summed by "agricultural land".
        const TCapitol *terenuri = CapitolulAnului(lista, QStringLiteral("02"), 2012);
        // The formula's exact text is compared, so even reordering the terms of row 10 fails this
        // check.
        QCOMPARE(Randul(*terenuri, QStringLiteral("10"))->Formula, QStringLiteral("01+02+03+04+07+09"));

        // 05.c must keep to at most five rows.
        QVERIFY(CapitolulAnului(lista, QStringLiteral("05.c"), 2012)->Linii.Count() <= 5);
        const TCapitol *animale = CapitolulAnului(lista, QStringLiteral("07"), 2012);
        // These chapter VII codes must each exist in 2012.
        for (const char *cod : {"01", "26", "32", "37", "50", "53", "54", "55", "57", "61", "62", "71", "72"})
            QVERIFY2(Randul(*animale, QLatin1String(cod)), cod);

        // Every row of 11.02 is either a house ("1") or an annex ("0"). There must be at least one
        // of each, and row 01 must be a dwelling.
        const TCapitol *constructii = CapitolulAnului(lista, QStringLiteral("11.02"), 2012);
        int case_ = 0, anexe = 0;
        for (int r = 0; r < constructii->Linii.Count(); ++r) {
            const QString tip = constructii->Linii.Linie(r)->Formula;
            QVERIFY(tip == QLatin1String("1") || tip == QLatin1String("0"));
            (tip == QLatin1String("1") ? case_ : anexe)++;
        }
        QVERIFY(case_ >= 1);
        QVERIFY(anexe >= 1);
        QVERIFY(Randul(*constructii, QStringLiteral("01"))->Denumire.contains(QStringLiteral("locuit")));
    }

    // ---- Standard rows -------------------------------------------------------------------

    // The shipped rows go into a new database whole (they fit the columns),
    // once: a second refresh updates them in place; other years stay empty.
    void sincronizareaDefinitiilorLivrate()
    {
        // A single refresh for 2012 must produce, in each nomenclature table, exactly the
        // chapter's rows in definition order. Each is marked STANDARD 'D' and VIZIBIL 'D'.
        auto db = bazaNoua();
        TListaCapitole lista(test::binDir());
        sincronizeaza(*db, 2012, lista);

        for (const TNomenclatorCapitol &n : NomenclatoareCapitole) {
            const QString tabela = QLatin1String(n.Tabela), id = QLatin1String(n.ColoanaId);
            const TCapitol &capitol = *CapitolulAnului(lista, QLatin1String(n.Simbol), 2012);
            QStringList asteptat;
            for (int r = 0; r < capitol.Linii.Count(); ++r) {
                const TLinieCapitol &l = *capitol.Linii.Linie(r);
                asteptat << QStringLiteral("2012|%1|%2|%3|D|D").arg(l.CodRand, l.Denumire, l.Formula);
            }
            QCOMPARE(randuri(*db, tabela, id), asteptat);
            const QList<qint64> inainte = iduri(*db, tabela, id);
            // Comparing the set's size with the list's size catches any id given twice.
            QCOMPARE(QSet<qint64>(inainte.cbegin(), inainte.cend()).size(), inainte.size());

            // Only the animal table is checked after a second refresh. Unchanged rows, ids and
            // record versions mean the refresh compares each row before writing and writes none
            // that already matches.
            if (n.Simbol == QLatin1String("07")) {
                // the next start-up finds every row as delivered and writes none
                const QList<qint64> versiuniInainte = versiuni(*db, tabela, id);
                sincronizeaza(*db, 2012, lista);
                QCOMPARE(randuri(*db, tabela, id), asteptat);
                QCOMPARE(iduri(*db, tabela, id), inainte);
                QCOMPARE(versiuni(*db, tabela, id), versiuniInainte);
            }
        }
    }

    void sincronizareaRandurilorStandard()
    {
        auto db = bazaNoua();
        // The definitions below mix three cases: 04.a valid in 2012, 04.a valid only in 2010 (its
        // row 04 must not appear), and the symbol "4.a", which is not "04.a", so row 05 is never
        // written.
        const QString tabela = QStringLiteral("CFG_SUPR_ARABILA"), id = QStringLiteral("ID_SUPR_ARABILA");
        TListaCapitole lista;
        lista.IncarcaDinText({
            QStringLiteral("capitol ANI \"1014\"; SIMBOL \"04.a\"; TITLU \"Arabil\""),
            QStringLiteral("camp COD_RAND \"01\"; DENUMIRE \"Cereale\"; FORMULA \"02+03\";"),
            QStringLiteral("camp COD_RAND \"02\"; DENUMIRE \"Grau\"; FORMULA \"\";"),
            QStringLiteral("camp COD_RAND \"03\"; DENUMIRE \"Orz\"; FORMULA \"\";"),
            QStringLiteral("capitol ANI \"1010\"; SIMBOL \"04.a\"; TITLU \"Arabil 2010\""),
            QStringLiteral("camp COD_RAND \"04\"; DENUMIRE \"Doar 2010\"; FORMULA \"\";"),
            QStringLiteral("capitol ANI \"1014\"; SIMBOL \"4.a\"; TITLU \"Alt simbol\""),
            QStringLiteral("camp COD_RAND \"05\"; DENUMIRE \"Niciodata\"; FORMULA \"\";"),
        });

        // A row of the user with a delivered code, and a row of another year.
        executa(*db,
                QStringLiteral("insert into CFG_SUPR_ARABILA (AN, ID_SUPR_ARABILA, COD_RAND, DENUMIRE, "
                               "FORMULA, STANDARD, VIZIBIL) values (2012, 500, '02', 'Grau de casa', '', "
                               "'N', 'D')"));
        // A 2011 row is written by hand and must survive a 2012 refresh untouched. So must the
        // user's own 2012 row with code 02 and STANDARD 'N', which sits beside the delivered row
        // 02 instead of replacing it.
        executa(*db, QStringLiteral(
                         "insert into CFG_SUPR_ARABILA (AN, ID_SUPR_ARABILA, COD_RAND, DENUMIRE, "
                         "FORMULA, STANDARD, VIZIBIL) values (2011, 501, '01', 'Vechi', '', 'D', 'N')"));

        sincronizeaza(*db, 2012, lista);
        const QStringList dupaPrima = {
            QStringLiteral("2011|01|Vechi||D|N"),        QStringLiteral("2012|01|Cereale|02+03|D|D"),
            QStringLiteral("2012|02|Grau||D|D"),         QStringLiteral("2012|03|Orz||D|D"),
            QStringLiteral("2012|02|Grau de casa||N|D"),
        };
        QCOMPARE(randuri(*db, tabela, id), dupaPrima);
        // These ids are compared after the second refresh to show that rows were updated in place
        // rather than deleted and inserted again.
        const QList<qint64> iduriInitiale = iduri(*db, tabela, id);

        // The clerk hides a standard row and changes the user row; the
        // definitions change a name: the refresh updates in place and keeps
        // VIZIBIL, the user's row and the row no longer delivered.
        executa(*db, QStringLiteral(
                         "update CFG_SUPR_ARABILA set VIZIBIL = 'N' where AN = 2012 and COD_RAND = '03'"));
        // ANI "1214" still covers 2012. Row 02 is no longer delivered, yet its row stays as it
        // was. Row 01 takes the new name and formula, row 03 the new name, and row 03 keeps the
        // 'N' the clerk set in VIZIBIL.
        TListaCapitole modificata;
        modificata.IncarcaDinText({
            QStringLiteral("capitol ANI \"1214\"; SIMBOL \"04.a\"; TITLU \"Arabil\""),
            QStringLiteral("camp COD_RAND \"01\"; DENUMIRE \"Cereale - total\"; FORMULA \"SUM(02:03)\";"),
            QStringLiteral("camp COD_RAND \"03\"; DENUMIRE \"Orz si orzoaica\"; FORMULA \"\";"),
        });
        sincronizeaza(*db, 2012, modificata);
        QCOMPARE(
            randuri(*db, tabela, id),
            (QStringList{QStringLiteral("2011|01|Vechi||D|N"),
                         QStringLiteral("2012|01|Cereale - total|SUM(02:03)|D|D"),
                         QStringLiteral("2012|02|Grau||D|D"), QStringLiteral("2012|03|Orz si orzoaica||D|N"),
                         QStringLiteral("2012|02|Grau de casa||N|D")}));
        QCOMPARE(iduri(*db, tabela, id), iduriInitiale);
    }

    // The chapter's own years reach beyond both ends of this table. Yet 2010 and 2014 get its row
    // while 2009 and 2015 get none, so the refresh writes only inside 2010 to 2014.
    void anulDeterminaCeSeScrie_data()
    {
        QTest::addColumn<int>("an");
        QTest::addColumn<int>("randuri");
        QTest::newRow("2009") << 2009 << 0;
        QTest::newRow("2010") << 2010 << 1;
        QTest::newRow("2014") << 2014 << 1;
        QTest::newRow("2015") << 2015 << 0;
    }

    void anulDeterminaCeSeScrie()
    {
        QFETCH(int, an);
        QFETCH(int, randuri);
        auto db = bazaNoua();
        TListaCapitole lista;
        lista.IncarcaDinText({QStringLiteral("capitol ANI \"0499\"; SIMBOL \"09\"; TITLU \"Utilaje\""),
                              QStringLiteral("camp COD_RAND \"01\"; DENUMIRE \"Tractoare\"; FORMULA \"\";")});
        sincronizeaza(*db, an, lista);
        // this-> is needed because the fetched int named randuri hides the member function.
        QCOMPARE(this->randuri(*db, QStringLiteral("CFG_UTILAJE"), QStringLiteral("ID_UTILAJE")).size(),
                 randuri);
    }

    // Two definitions of one symbol valid in the year are both applied, the later one winning.
    void definitiaUlterioaraCastiga()
    {
        // Both 08 chapters are valid in 2012 and both are applied. Row 01 comes from the first,
        // row 03 from the second, and row 02 takes the second's name "Ovine si caprine".
        auto db = bazaNoua();
        TListaCapitole lista;
        lista.IncarcaDinText({
            QStringLiteral("capitol ANI \"1014\"; SIMBOL \"08\"; TITLU \"Evolutia\""),
            QStringLiteral("camp COD_RAND \"01\"; DENUMIRE \"Bovine\"; FORMULA \"\";"),
            QStringLiteral("camp COD_RAND \"02\"; DENUMIRE \"Ovine\"; FORMULA \"\";"),
            QStringLiteral("capitol ANI \"1213\"; SIMBOL \"08\"; TITLU \"Evolutia 2012\""),
            QStringLiteral("camp COD_RAND \"02\"; DENUMIRE \"Ovine si caprine\"; FORMULA \"\";"),
            QStringLiteral("camp COD_RAND \"03\"; DENUMIRE \"Porcine\"; FORMULA \"\";"),
        });
        sincronizeaza(*db, 2012, lista);
        QCOMPARE(randuri(*db, QStringLiteral("CFG_EVOLUTIA"), QStringLiteral("ID_EVOLUTIA")),
                 (QStringList{QStringLiteral("2012|01|Bovine||D|D"),
                              QStringLiteral("2012|02|Ovine si caprine||D|D"),
                              QStringLiteral("2012|03|Porcine||D|D")}));
    }

    // A failing statement rolls the whole refresh back and the error passes on.
    void eroareaAnuleazaTotul()
    {
        // The grammar accepts "123", being digits, but writing it fails in the database. The table
        // of chapter 02 staying empty shows that its row, written in the same transaction, is
        // rolled back with it.
        auto db = bazaNoua();
        TListaCapitole lista;
        lista.IncarcaDinText({
            QStringLiteral("capitol ANI \"1014\"; SIMBOL \"02\"; TITLU \"Terenuri\""),
            QStringLiteral("camp COD_RAND \"01\"; DENUMIRE \"Arabil\"; FORMULA \"\";"),
            QStringLiteral("capitol ANI \"1014\"; SIMBOL \"05.b\"; TITLU \"Plantatii\""),
            QStringLiteral("camp COD_RAND \"123\"; DENUMIRE \"Cod prea lung\"; FORMULA \"\";"),
        });
        Transaction tr(*db);
        Query q1(tr), q2(tr);
        // The exception passes out of the refresh, and the transaction is left ended rather than
        // open.
        QVERIFY_THROWS_EXCEPTION(Exception, SincronizeazaRandurileStandard(tr, q1, q2, 2012, lista));
        QVERIFY(!tr.InTransaction());
        QVERIFY(randuri(*db, QStringLiteral("CFG_CATEG_TEREN"), QStringLiteral("ID_CAT_TEREN")).isEmpty());
        // The same queries serve a refresh that succeeds afterwards.
        TListaCapitole buna;
        buna.IncarcaDinText({QStringLiteral("capitol ANI \"1014\"; SIMBOL \"02\"; TITLU \"Terenuri\""),
                             QStringLiteral("camp COD_RAND \"01\"; DENUMIRE \"Arabil\"; FORMULA \"\";")});
        // The same transaction and queries are reused after the failure and still serve a refresh
        // that commits.
        SincronizeazaRandurileStandard(tr, q1, q2, 2012, buna);
        QCOMPARE(randuri(*db, QStringLiteral("CFG_CATEG_TEREN"), QStringLiteral("ID_CAT_TEREN")),
                 QStringList{QStringLiteral("2012|01|Arabil||D|D")});
    }
};

// No QApplication is made. This test needs neither windows nor a screen.
QTEST_GUILESS_MAIN(TestCapitole)
#include "tst_capitole.moc"
