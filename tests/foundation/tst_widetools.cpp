/*
 * Converts text between QString and single-byte code pages 1250 and 1252, and checks that text
 * bound for the database fits code page 1250. WideToAnsiCP and AnsiToWideCP are tested as a pair:
 * expected bytes are given per code page, byte 0 ends the text, comma-below letters fold to their
 * cedilla forms, and characters a code page lacks are written as '?'.
 * PrimulCaracterNereprezentabil, VerificaTextDeStocat and MesajCaracterNereprezentabil are tested
 * together, so the refusal message names the same character that the search finds.
 */
#include "foundation/text/WideTools.h"
#include "platform/core/Exceptions.h"

#include <QTest>

using namespace glebar;

class TestWideTools : public QObject
{
    Q_OBJECT

private slots:
    void codePage1250PassesStartUpCheck();
    void romanianLettersMapToTheirBytes_data();
    void romanianLettersMapToTheirBytes();
    void everyByteSurvivesARoundTrip_data();
    void everyByteSurvivesARoundTrip();
    void commaBelowLettersFoldToCedilla();
    void missingCharacterBecomesQuestionMark();
    void textEndsAtFirstZero();
    void unknownCodePageRaises();
    void characterTheDatabaseCannotHold_data();
    void characterTheDatabaseCannotHold();
};

void TestWideTools::codePage1250PassesStartUpCheck()
{
    QVERIFY(CodePage1250Disponibil());
    // For 1250 and 1252 the effective code page is the one requested.
    QCOMPARE(CodePageEfectiv(1250), 1250);
    QCOMPARE(CodePageEfectiv(1252), 1252);
}

void TestWideTools::romanianLettersMapToTheirBytes_data()
{
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QString>("wide");
    QTest::addColumn<QByteArray>("ansi");
    QTest::newRow("1250 Romanian letters")
        << 1250 << QStringLiteral("ăşţâîĂŞŢÂÎ") << QByteArray("\xE3\xBA\xFE\xE2\xEE\xC3\xAA\xDE\xC2\xCE");
    QTest::newRow("1250 euro and quotes") << 1250 << QStringLiteral("€„”") << QByteArray("\x80\x84\x94");
    QTest::newRow("1252 Western letters") << 1252 << QStringLiteral("éñÿŒ") << QByteArray("\xE9\xF1\xFF\x8C");
    QTest::newRow("ASCII") << 1250 << QStringLiteral("Ab 1?") << QByteArray("Ab 1?");
}

void TestWideTools::romanianLettersMapToTheirBytes()
{
    QFETCH(int, codePage);
    QFETCH(QString, wide);
    QFETCH(QByteArray, ansi);
    QCOMPARE(WideToAnsiCP(wide, codePage), ansi);
    // Each row must hold in both directions.
    QCOMPARE(AnsiToWideCP(ansi, codePage), wide);
}

void TestWideTools::everyByteSurvivesARoundTrip_data()
{
    QTest::addColumn<int>("codePage");
    QTest::newRow("1250") << 1250;
    QTest::newRow("1252") << 1252;
}

void TestWideTools::everyByteSurvivesARoundTrip()
{
    QFETCH(int, codePage);
    QByteArray all;
    // Byte 0 is left out because conversion stops at the first zero.
    for (int b = 1; b < 256; ++b)
        all.append(char(b));
    const QString wide = AnsiToWideCP(all, codePage);
    // Equal sizes mean each nonzero byte decodes to one UTF-16 unit, and the return trip shows
    // that no two bytes share a character.
    QCOMPARE(wide.size(), all.size());
    QCOMPARE(WideToAnsiCP(wide, codePage), all);
}

void TestWideTools::commaBelowLettersFoldToCedilla()
{
    const QString commaBelow = QStringLiteral("Școală țară ȘȚ");
    // NormalizeazaDiacritice alone performs the same folding and leaves every other letter as it
    // was.
    QCOMPARE(NormalizeazaDiacritice(commaBelow), QStringLiteral("Şcoală ţară ŞŢ"));
    QCOMPARE(WideToAnsiCP(commaBelow, 1250), QByteArray("\xAA"
                                                        "coal\xE3 \xFE"
                                                        "ar\xE3 \xAA\xDE"));
}

void TestWideTools::missingCharacterBecomesQuestionMark()
{
    QCOMPARE(WideToAnsiCP(QStringLiteral("aΩb"), 1250), QByteArray("a?b"));
    // Code page 1252 has no byte for these Romanian letters, so each becomes '?'.
    QCOMPARE(WideToAnsiCP(QStringLiteral("ăş"), 1252), QByteArray("??"));
}

void TestWideTools::textEndsAtFirstZero()
{
    // The explicit length keeps the zero inside the data instead of ending the literal there.
    QCOMPARE(AnsiToWideCP(QByteArray("ab\0cd", 5), 1250), QStringLiteral("ab"));
    QCOMPARE(WideToAnsiCP(QString::fromUtf16(u"ab\0cd", 5), 1250), QByteArray("ab"));
}

void TestWideTools::unknownCodePageRaises()
{
    // The conversions throw EConvertError for a code page they do not know, while CodePageByte
    // reports it with -1, and it returns a byte for a comma-below letter instead of refusing it.
    QVERIFY_THROWS_EXCEPTION(EConvertError, AnsiToWideCP("a", 932));
    QVERIFY_THROWS_EXCEPTION(EConvertError, WideToAnsiCP(QStringLiteral("a"), 437));
    QCOMPARE(CodePageByte(QLatin1Char('a'), 437), -1);
    QCOMPARE(CodePageByte(QChar(0x0219), 1250), 0xBA);
}

void TestWideTools::characterTheDatabaseCannotHold_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("strain"); // the first character refused, "" none
    QTest::newRow("Romanian, both forms") << QStringLiteral("ĂăÂâÎîŞşŢţȘșȚț") << "";
    QTest::newRow("code page 1250 letters and signs") << QStringLiteral("Müller Łódź € § «»\t\r\n") << "";
    QTest::newRow("Spanish n") << QStringLiteral("España") << QStringLiteral("ñ");
    QTest::newRow("Cyrillic") << QStringLiteral("Ион") << QStringLiteral("И");
    // A character outside the basic plane is returned as its whole surrogate pair, and a lone
    // surrogate as itself.
    QTest::newRow("emoji, whole pair") << QStringLiteral("ok 😀") << QStringLiteral("😀");
    QTest::newRow("lone surrogate") << QString(QChar(0xD83D)) << QString(QChar(0xD83D));
    // The zero character is refused too.
    QTest::newRow("zero character") << QString("a") + QChar(0) + "b" << QString(QChar(0));
}

// The check every text bound for the database passes: the first character
// code page 1250 cannot hold, named whole; the comma-below letters pass.
void TestWideTools::characterTheDatabaseCannotHold()
{
    QFETCH(QString, text);
    // QTEST fetches the strain column itself, and it is fetched again for the checks below.
    QTEST(PrimulCaracterNereprezentabil(text), "strain");
    QFETCH(QString, strain);
    bool refuzat = false;
    try {
        VerificaTextDeStocat(text, QStringLiteral("Strada"), 0);
    } catch (const Exception &e) {
        refuzat = true;
        QCOMPARE(e.message(), MesajCaracterNereprezentabil(QStringLiteral("Strada"), strain));
    }
    // Only text that contains a refused character throws.
    QCOMPARE(refuzat, !strain.isEmpty());
    QCOMPARE(
        MesajCaracterNereprezentabil(QStringLiteral("Strada"), QStringLiteral("😀")),
        QStringLiteral("Campul \"Strada\" contine caracterul \"😀\" (U+1F600), care nu poate fi pastrat in "
                       "registru. Folositi numai litere romanesti, cifre si semnele obisnuite!"));
    // The length counts characters; 0 sets no limit.
    if (strain.isEmpty()) {
        // With no refused character, a limit equal to the length passes and a limit one shorter
        // throws.
        VerificaTextDeStocat(text, QStringLiteral("Strada"), int(text.size()));
        QVERIFY_THROWS_EXCEPTION(Exception,
                                 VerificaTextDeStocat(text, QStringLiteral("Strada"), int(text.size()) - 1));
    }
}

QTEST_GUILESS_MAIN(TestWideTools)
#include "tst_widetools.moc"
