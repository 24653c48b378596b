// The crypto layer against published test vectors, and the Base64 reading
// rules that the configuration envelope relies on.

#include "platform/core/Exceptions.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Blowfish.h"
#include "platform/crypto/Md5.h"
#include "platform/crypto/Rsa.h"

#include <QTest>

#include <algorithm>

using namespace glebar;
using namespace glebar::crypto;

namespace {

// Reverses the bytes of each 32-bit word: the reference vectors are written
// big-endian, the layer reads little-endian words.
QByteArray Swapped(QByteArray bytes)
{
    // Only whole 4-byte groups are reversed, and a tail of 1 to 3 bytes stays as it is. With
    // 8-byte blocks, each block's two words change byte order separately: 01020304 becomes
    // 04030201.
    for (qsizetype i = 0; i + 4 <= bytes.size(); i += 4)
        std::reverse(bytes.begin() + i, bytes.begin() + i + 4);
    return bytes;
}

} // namespace

// Checks the crypto functions against published vectors and the Base64 rules; no widgets are
// needed.
class TestCrypto : public QObject
{
    Q_OBJECT

private slots:
    void blowfishReadsLittleEndianWords_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<QByteArray>("cipher");
        // Reference vectors of Blowfish with a 16-byte key, big-endian words.
        QTest::newRow("16-byte key") << QByteArray::fromHex("F0E1D2C3B4A5968778695A4B3C2D1E0F")
                                     << QByteArray::fromHex("FEDCBA9876543210")
                                     << QByteArray::fromHex("93142887EE3BE15C");
        QTest::newRow("zero key") << QByteArray(16, '\0') << QByteArray(8, '\0')
                                  << QByteArray::fromHex("4EF997456198DD78");
    }
    void blowfishReadsLittleEndianWords()
    {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, plain);
        QFETCH(QByteArray, cipher);
        // Two blocks: ECB enciphers each alone.
        const QByteArray input = Swapped(plain + plain);
        const QByteArray output = BlowfishEcbEncrypt(key, input);
        // Both sides go through Swapped, so the comparison holds only if the cipher reads and
        // writes each 32-bit half as a little-endian word.
        QCOMPARE(output, Swapped(cipher + cipher));
        // Decryption with the same key must give back the swapped input byte for byte.
        QCOMPARE(BlowfishEcbDecrypt(key, output), input);
    }

    void blowfishRefusesPartialBlocks()
    {
        // Twelve bytes is a block and a half, and decryption must throw rather than handle the
        // tail in some other way.
        QVERIFY_THROWS_EXCEPTION(Exception, BlowfishEcbDecrypt(QByteArray(16, 'k'), QByteArray(12, 'x')));
    }

    void md5()
    {
        // Compares against the published digests in lower-case hex.
        QCOMPARE(Md5(QByteArray()).toHex(), QByteArray("d41d8cd98f00b204e9800998ecf8427e"));
        QCOMPARE(Md5("abc").toHex(), QByteArray("900150983cd24fb0d6963f7d28e17f72"));
    }

    void base64Decode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QString() << QByteArray();
        QTest::newRow("whole groups") << QStringLiteral("YWJjZGVm") << QByteArray("abcdef");
        QTest::newRow("= in fourth place") << QStringLiteral("YWI=") << QByteArray("ab");
        QTest::newRow("= in third place") << QStringLiteral("YQ==") << QByteArray("a");
        // '=' ends only its own group, and decoding goes on with the next one: "a" then "ab".
        QTest::newRow("= ends only its group") << QStringLiteral("YQ==YWI=") << QByteArray("aab");
        // A last group of three characters still yields two bytes without padding.
        QTest::newRow("short last group") << QStringLiteral("YWJjYWI") << QByteArray("abcab");
        // '+' and '/' are the values 62 and 63, so the bits 111110 111111 111110 111111 give FB FF
        // BF.
        QTest::newRow("all values") << QStringLiteral("+/+/") << QByteArray::fromHex("FBFFBF");
    }
    void base64Decode()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(Base64Decode(text), bytes);
        // The round trip back to the same text is checked only for rows with no '=' and whole
        // groups of four.
        if (!text.contains(QLatin1Char('=')) && text.size() % 4 == 0)
            QCOMPARE(Base64Encode(bytes), text);
    }

    void base64RejectsForeignCharacters_data()
    {
        QTest::addColumn<QString>("text");
        // Each row puts a character outside the alphabet into an otherwise valid group, and every
        // one must fail with the same message.
        QTest::newRow("below +") << QStringLiteral("YW*j");
        QTest::newRow("between + and z") << QStringLiteral("YW[j");
        QTest::newRow("colon") << QStringLiteral("YW:j");
        QTest::newRow("above z") << QStringLiteral("YW~j");
        QTest::newRow("blank") << QStringLiteral("YW j");
        // '=' is accepted only in the third or fourth place of a group.
        QTest::newRow("= in second place") << QStringLiteral("Y===");
        QTest::newRow("letter with diacritic") << QStringLiteral("YWă=");
    }
    void base64RejectsForeignCharacters()
    {
        QFETCH(QString, text);
        try {
            Base64Decode(text);
            // Reached only when decoding returned instead of throwing.
            QFAIL("no exception");
        } catch (const Exception &e) {
            QCOMPARE(e.message(), QStringLiteral("Invalid Base64 Character"));
        }
    }

    void rsaKeyPairInverts()
    {
        // A new pair is made on each run. 256 hex digits with a first digit of at least 8 make the
        // modulus exactly 1024 bits with the top bit set.
        const RsaKeyPair key = RsaGenerateKeyPair();
        QCOMPARE(key.modulus.size(), 256);
        QCOMPARE(key.publicExponent, QStringLiteral("0101"));
        QVERIFY(key.modulus[0] >= QLatin1Char('8'));
        QCOMPARE(key.modulus, key.modulus.toUpper());
        // Pads the text to one full RSA block with type-1 padding.
        const QByteArray block = Pkcs1PadType1("key text");
        QCOMPARE(block.size(), RsaBlockSize);
        // The private operation must change the block, and the public one with only the modulus
        // and exponent must restore it, after which unpadding gives back the text.
        const QByteArray sealed = RsaPrivateOperation(block, key);
        QVERIFY(sealed != block);
        const QByteArray opened = RsaPublicOperation(sealed, key.modulus, key.publicExponent);
        QCOMPARE(opened, block);
        QCOMPARE(Pkcs1Unpad(opened), QByteArray("key text"));
    }
};

// Runs without a GUI application, since only plain functions are tested.
QTEST_GUILESS_MAIN(TestCrypto)
#include "tst_crypto.moc"
