/*
 * Checks CodificaText, which turns each UTF-8 byte of a text into four characters, one per base-5
 * digit with the least significant digit first. Each character is drawn from the set
 * SeturiCifreCodificare holds for its digit. The local helpers undo this by looking up each
 * character's digit. The slots confirm the sets are printable and disjoint, that every text
 * round-trips, and that repeated runs choose characters at random within a set.
 */
#include "foundation/config/ZubCodificare.h"

#include <QSet>
#include <QTest>

using glebar::CodificaText;
using glebar::SeturiCifreCodificare;

namespace {

// The base-5 digit a scrambled character stands for, -1 for none.
int cifra(QChar c)
{
    // Only ASCII characters are looked up, so any other character gives -1.
    for (int d = 0; d < 5; ++d)
        if (c.unicode() < 0x80 && SeturiCifreCodificare[d].find(char(c.unicode())) != std::string_view::npos)
            return d;
    return -1;
}

QByteArray descifreaza(const QString &codificat)
{
    QByteArray bytes;
    // Four characters form one byte as d0 + 5·d1 + 25·d2 + 125·d3. Any trailing group shorter than
    // four characters is ignored.
    for (qsizetype i = 0; i + 3 < codificat.size(); i += 4)
        bytes += char(cifra(codificat[i]) + 5 * cifra(codificat[i + 1]) + 25 * cifra(codificat[i + 2]) +
                      125 * cifra(codificat[i + 3]));
    return bytes;
}

} // namespace

class TstCodificare : public QObject
{
    Q_OBJECT

private slots:
    void setsArePrintableAndDisjoint()
    {
        QSet<char> toate;
        for (const std::string_view set : SeturiCifreCodificare) {
            QCOMPARE(set.size(), std::size_t(15));
            for (const char c : set) {
                QVERIFY(c > ' ' && c < 0x7f);
                toate.insert(c);
            }
        }
        // Five sets of 15 giving 75 distinct characters means no character appears in two sets, so
        // each character decodes to exactly one digit.
        QCOMPARE(toate.size(), 75);
    }

    void scramblesEveryByteToItsDigits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("D") << "D";
        QTest::newRow("N") << "N";
        QTest::newRow("word") << "Parola 2010!";
        // Ş takes two UTF-8 bytes, so "Ştefan" is 7 bytes and encodes to 28 characters.
        QTest::newRow("diacritics") << "Ştefan";
    }

    void scramblesEveryByteToItsDigits()
    {
        QFETCH(QString, text);
        const QString codificat = CodificaText(text);
        QCOMPARE(codificat.size(), text.toUtf8().size() * 4);
        for (const QChar c : codificat)
            QVERIFY(cifra(c) >= 0);
        QCOMPARE(descifreaza(codificat), text.toUtf8());
    }

    void everyScramblingDiffers()
    {
        // 'D' = 68 = 3 + 3*5 + 2*25: the digits 3, 3, 2, 0. A thousand
        // scramblings in a row give a thousand results, and every character
        // of each digit's set turns up at its place.
        QSet<QString> rezultate;
        QList<QSet<QChar>> vazute(4);
        for (int i = 0; i < 1000; ++i) {
            const QString codificat = CodificaText(QStringLiteral("DDD"));
            rezultate.insert(codificat);
            for (int k = 0; k < 4; ++k)
                vazute[k].insert(codificat[k]);
        }
        // A thousand distinct results show the characters are chosen at random, not fixed per
        // digit.
        QCOMPARE(rezultate.size(), 1000);
        const int cifre[4] = {3, 3, 2, 0};
        for (int k = 0; k < 4; ++k) {
            QCOMPARE(vazute[k].size(), 15);
            for (const QChar c : vazute[k])
                QCOMPARE(cifra(c), cifre[k]);
        }
    }
};

QTEST_GUILESS_MAIN(TstCodificare)
#include "tst_codificare.moc"
