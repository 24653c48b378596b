// Opening of the enciphered configuration texts: texts sealed with the
// project's key pair open back unchanged with the key the program holds, and
// every damaged envelope is refused with its message, leaving the list as it
// was.

#include "foundation/config/ZubConfigDecrypt.h"
#include "foundation/config/ZubStrongEnc.h"
#include "platform/core/Exceptions.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Blowfish.h"
#include "platform/crypto/ConfigSeal.h"
#include "platform/crypto/Md5.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace glebar;
using namespace glebar::crypto;

namespace {

const QByteArray KeyText = "0123456789abcdefXYZ";

} // namespace

class TestConfigDecrypt : public QObject
{
    Q_OBJECT

    RsaKeyPair key_;

    // Line 1 carrying one block of 128 bytes as it comes out of the public operation.
    QString KeyLineOfBlock(const QByteArray &block) const
    {
        // Applies the private operation to a raw block, so a test chooses the padding itself; the
        // program's public operation recovers exactly this block.
        return Base64Encode(RsaPrivateOperation(block, key_));
    }
    // Line 2 of raw blocks (no padding added).
    static QString BodyLineOfBlocks(const QByteArray &blocks)
    {
        // Uses Blowfish ECB under the MD5 of KeyText with nothing added, so the caller supplies
        // any digest and count-byte padding.
        return Base64Encode(BlowfishEcbEncrypt(Md5(KeyText), blocks));
    }

    // A small text sealed as the build seals it, as the bytes of its file.
    QByteArray SmallSealedFile() const
    {
        const QByteArray plain = "capitol ANI \"1014\"\n";
        // Builds two lines, each ended by LF, and toLatin1 turns them into the file's bytes.
        return (SealKeyLine(KeyText, key_) + QLatin1Char('\n') + SealBodyLine(plain, KeyText) +
                QLatin1Char('\n'))
            .toLatin1();
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(!test::sourceDir().isEmpty(), "GLEBAR_SOURCE_DIR is not set");
        // Every later slot uses this key pair, read from the seal tool's key file in the source
        // tree.
        key_ = ReadKeyFile(test::sourceDir() + QStringLiteral("/tools/seal/glebar-seal.key"));
    }

    void storedKeyIsThePublicHalfOfTheKeyFile()
    {
        QCOMPARE(QLatin1String(ModulCheieConfigurare), key_.modulus);
        QCOMPARE(QLatin1String(ExponentCheieConfigurare), key_.publicExponent);
        // 256 hexadecimal characters make a 128-byte modulus, one RSA block. The next line
        // requires the stored hex to be upper case.
        QCOMPARE(qstrlen(ModulCheieConfigurare), 256u);
        QCOMPARE(qstrlen(ExponentCheieConfigurare), 4u);
        QCOMPARE(QString::fromLatin1(ModulCheieConfigurare).toUpper(), QLatin1String(ModulCheieConfigurare));
    }

    void sealedTextOpensBack_data()
    {
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<int>("bodyBytes");
        QTest::addColumn<QStringList>("lines");
        // The body carries the 32-byte digest in front of the text.
        QTest::newRow("empty: the digest, then one block counting 0") << QByteArray() << 40 << QStringList();
        QTest::newRow("7 bytes: one block") << QByteArray("cap 1\r\n") << 40 << QStringList{"cap 1"};
        QTest::newRow("8 bytes: two blocks") << QByteArray("12345678") << 48 << QStringList{"12345678"};
        QTest::newRow("16 bytes: three blocks")
            << QByteArray("abcdefgh\nijklmno") << 56 << QStringList{"abcdefgh", "ijklmno"};
        // CR LF, lone CR and lone LF each end a line. A final line break adds no empty line, while
        // a blank line in the middle is kept.
        QTest::newRow("line breaks CR LF, CR, LF; blank lines kept")
            << QByteArray("a\r\nb\rc\n\nd\n") << 48 << QStringList{"a", "b", "c", "", "d"};
        // The bytes are decoded as code page 1250, so 0xBA, 0xFE, 0xE3, 0xE2 and 0xEE become ş, ţ,
        // ă, â and î.
        QTest::newRow("code page 1250")
            << QByteArray("\xBA\xFE\xE3\xE2\xEE\n\xAA\xDE\xC3\xC2\xCE") << 48
            << QStringList{QString::fromUtf8("şţăâî"), QString::fromUtf8("ŞŢĂÂÎ")};
        QTest::newRow("only a line break") << QByteArray("\n") << 40 << QStringList{""};
    }
    void sealedTextOpensBack()
    {
        QFETCH(QByteArray, plain);
        QFETCH(int, bodyBytes);
        QFETCH(QStringList, lines);
        // SealConfigText returns the two lines of a sealed file; list[1] is the Base64 body.
        QStringList list = SealConfigText(plain, key_);
        QCOMPARE(Base64Decode(list[1]).size(), bodyBytes);
        // The list is replaced in place by the opened text's lines.
        DecripteazaConfigurare(list);
        QCOMPARE(list, lines);
    }

    void envelopeVariantsOpen_data()
    {
        QTest::addColumn<QString>("keyLine");
        QTest::addColumn<QString>("bodyLine");
        const QString body = SealBodyLine("linia 1\nlinia 2", KeyText);
        QTest::newRow("one block of type 1") << SealKeyLine(KeyText, key_) << body;
        // A type 2 block is 00 02, then nonzero filler (0x5A here), then a zero separator and the
        // key text. The filler length RsaBlockSize - 3 - 19 brings the block to exactly 128 bytes.
        QByteArray type2 =
            QByteArray::fromHex("0002") + QByteArray(RsaBlockSize - 3 - KeyText.size(), '\x5A');
        type2 += '\0' + KeyText;
        QTest::newRow("one block of type 2") << KeyLineOfBlock(type2) << body;
        // The key text split over two blocks.
        QTest::newRow("two blocks") << Base64Encode(
                                           RsaPrivateOperation(Pkcs1PadType1(KeyText.left(7)), key_) +
                                           RsaPrivateOperation(Pkcs1PadType1(KeyText.mid(7)), key_))
                                    << body;
        // A trailing CR on either line is tolerated.
        QTest::newRow("lines ending with CR")
            << SealKeyLine(KeyText, key_) + QLatin1Char('\r') << body + QLatin1Char('\r');
    }
    void envelopeVariantsOpen()
    {
        QFETCH(QString, keyLine);
        QFETCH(QString, bodyLine);
        QStringList list{keyLine, bodyLine};
        DecripteazaConfigurare(list);
        QCOMPARE(list, (QStringList{"linia 1", "linia 2"}));

        // A third line changes nothing.
        QStringList withThird{keyLine, bodyLine, QStringLiteral("*** not Base64 ***")};
        // Only the first two lines are read, so a third line that is not even Base64 is ignored.
        DecripteazaConfigurare(withThird);
        QCOMPARE(withThird, list);
    }

    void longKeyTextIsSealedInSeveralBlocks()
    {
        const QByteArray longKey = RandomKeyText(300);
        // A type 1 block carries at most 128 - 11 = 117 bytes of data, because PKCS#1 v1.5 needs 3
        // framing bytes and at least 8 padding bytes. So 300 bytes need three blocks: 234 < 300 ≤
        // 351.
        QCOMPARE(Base64Decode(SealKeyLine(longKey, key_)).size(), 3 * RsaBlockSize);
        QCOMPARE(DecripteazaRSA(SealKeyLine(longKey, key_), key_.modulus, key_.publicExponent), longKey);
    }

    void damagedEnvelopeIsRefused_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QString>("message");
        const QString keyLine = SealKeyLine(KeyText, key_);
        const QString body = SealBodyLine("abc", KeyText);
        const QByteArray ff = QByteArray(RsaBlockSize - 3 - KeyText.size(), '\xFF');
        const QString lines = QLatin1String(MotivPlicFaraLinii);
        const QString characters = QLatin1String(MotivPlicCaractere);
        const QString key = QLatin1String(MotivPlicCheie);
        const QString length = QLatin1String(MotivPlicLungime);
        const QString seal = QLatin1String(MotivPlicSigiliu);

        QTest::newRow("no line") << QStringList() << lines;
        QTest::newRow("one line") << QStringList{keyLine} << lines;
        // Twelve bytes is not a multiple of the 8-byte Blowfish block.
        QTest::newRow("body of 12 bytes")
            << QStringList{keyLine, Base64Encode(QByteArray(12, 'x'))} << length;
        QTest::newRow("empty body") << QStringList{keyLine, QString()} << length;
        // The count byte is checked before the digest. A count of 8 in a one-block body and a
        // count of 255 are length faults, while a count of 0 gets past the length check and fails
        // only at the seal.
        QTest::newRow("count byte 8")
            << QStringList{keyLine, BodyLineOfBlocks(QByteArray("1234567\x08", 8))} << length;
        QTest::newRow("count byte 255 after a full block")
            << QStringList{keyLine, BodyLineOfBlocks(QByteArray("12345678abcdefg\xFF", 16))} << length;
        QTest::newRow("body: character outside the range")
            << QStringList{keyLine, body.left(4) + QLatin1Char('*') + body.mid(5)} << characters;
        // '[' and '^' lie between 'Z' and 'a' in ASCII, so a check by character range alone would
        // accept them.
        QTest::newRow("body: [ inside the range")
            << QStringList{keyLine, body.left(4) + QLatin1Char('[') + body.mid(5)} << characters;
        QTest::newRow("key line: ^ inside the range")
            << QStringList{keyLine.left(10) + QLatin1Char('^') + keyLine.mid(11), body} << characters;
        // Texts a lenient decoder reads as the sealed bytes: each would let a
        // changed character pass.
        QTest::newRow("body: padding dropped")
            << QStringList{keyLine, QString(body).remove(QLatin1Char('='))} << characters;
        // 128 bytes leave two unused bits in the character before the "="
        const QString alphabet =
            QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
        QString unusedBits = keyLine;
        // 128 bytes end in a two-byte group, coded as three characters and one '='. Those carry 18
        // bits for 16 bits of data, so the character before '=' has two unused low bits. XOR-ing
        // its alphabet index with 1 sets one of them: a lenient decoder would still yield the same
        // bytes, and the strict one must refuse it.
        unusedBits[keyLine.size() - 2] = alphabet[alphabet.indexOf(keyLine[keyLine.size() - 2]) ^ 1];
        QTest::newRow("key line: unused bits set") << QStringList{unusedBits, body} << characters;
        QTest::newRow("body: a character more")
            << QStringList{keyLine, body + QLatin1Char('A')} << characters;
        QTest::newRow("body: a blank at the end")
            << QStringList{keyLine, body + QLatin1Char(' ')} << characters;
        QTest::newRow("body: a vertical tab at the end")
            << QStringList{keyLine, body + QLatin1Char('\v')} << characters;

        // The body is correctly padded but has no 32-byte digest in front, so only the seal check
        // can catch it.
        QTest::newRow("body sealed without the digest")
            << QStringList{keyLine, Base64Encode(BlowfishEcbEncrypt(Md5(KeyText), PadWithCountByte("abc")))}
            << seal;
        QTest::newRow("body of one block counting 0")
            << QStringList{keyLine, BodyLineOfBlocks(QByteArray(8, '\0'))} << seal;

        // A block starting 00 00 is rejected as too small by the RSA layer, and the envelope
        // reports it as a key fault.
        QTest::newRow("block type 0 (too small)")
            << QStringList{KeyLineOfBlock(QByteArray(2, '\0') + ff + '\0' + KeyText), body} << key;
        QTest::newRow("short block") << QStringList{Base64Encode(QByteArray(100, 'x')), body} << key;
        QTest::newRow("empty key line") << QStringList{QString(), body} << key;
        // 128 bytes of 0xFF is the largest possible value, so it cannot be below the modulus.
        QTest::newRow("block not below the modulus")
            << QStringList{Base64Encode(QByteArray(RsaBlockSize, '\xFF')), body} << key;
        // The modulus's first 127 bytes followed by a zero give a value below the modulus whose
        // leading byte is not zero, so it cannot open to a padded block.
        QTest::newRow("block opening to 128 significant bytes")
            << QStringList{KeyLineOfBlock(
                               QByteArray::fromHex(key_.modulus.toLatin1()).left(RsaBlockSize - 1) + '\0'),
                           body}
            << key;
        QTest::newRow("block type 3")
            << QStringList{KeyLineOfBlock(QByteArray::fromHex("0003") + ff + '\0' + KeyText), body} << key;
        QTest::newRow("no zero separator")
            << QStringList{KeyLineOfBlock(QByteArray::fromHex("0001") + QByteArray(RsaBlockSize - 2, '\xFF')),
                           body}
            << key;
        // The first block is intact and the second has type 3: one bad block refuses the whole key
        // line.
        QTest::newRow("second block damaged")
            << QStringList{Base64Encode(
                               Base64Decode(keyLine) +
                               RsaPrivateOperation(QByteArray::fromHex("0003") + ff + '\0' + KeyText, key_)),
                           body}
            << key;
    }
    void damagedEnvelopeIsRefused()
    {
        QFETCH(QStringList, list);
        QFETCH(QString, message);
        const QStringList before = list;
        // messageOf returns the text of the exception thrown, and the list must come back exactly
        // as before.
        QCOMPARE(test::messageOf([&] { DecripteazaConfigurare(list); }), message);
        QCOMPARE(list, before);
    }

    // The RSA layer's own texts, which the envelope turns into its reason.
    void rsaBlockErrors_data()
    {
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<QString>("message");
        const QByteArray ff = QByteArray(RsaBlockSize - 3 - KeyText.size(), '\xFF');
        QTest::newRow("type 0") << QByteArray(2, '\0') + ff + '\0' + KeyText
                                << QString::fromLatin1(RsaErrorBlockTooSmall);
        QTest::newRow("type 3") << QByteArray::fromHex("0003") + ff + '\0' + KeyText
                                << QString::fromLatin1(RsaErrorInvalidBlockType);
        QTest::newRow("padding shorter than 8 bytes")
            << QByteArray::fromHex("0001") + QByteArray(7, '\xFF') + '\0' + QByteArray(RsaBlockSize - 10, 'k')
            << QString::fromLatin1(RsaErrorInvalidBlockFormat);
        QTest::newRow("type 1 padding byte other than FF")
            << QByteArray::fromHex("0001") + ff.left(20) + '\x01' + ff.mid(21) + '\0' + KeyText
            << QString::fromLatin1(RsaErrorInvalidBlockFormat);
    }
    void rsaBlockErrors()
    {
        QFETCH(QByteArray, block);
        QFETCH(QString, message);
        QCOMPARE(test::messageOf(
                     [&] { DecripteazaRSA(KeyLineOfBlock(block), key_.modulus, key_.publicExponent); }),
                 message);
    }

    // One bit changed anywhere in a sealed file refuses the whole file, named,
    // before its reader sees any line.
    void everyFlippedBitIsRefused_data()
    {
        // An offset of -1 makes the slot flip every bit of every byte; any other value flips only
        // the 8 bits of that one byte.
        QTest::addColumn<int>("offset"); // -1: every byte of the file
        const QByteArray file = SmallSealedFile();
        const int newline = int(file.indexOf('\n'));
        QTest::newRow("first byte") << 0;
        QTest::newRow("key line, middle") << newline / 2;
        // A 128-byte key line ends in a single '=', so newline - 1 is that padding character and
        // newline - 2 the one before it.
        QTest::newRow("key line, last character before its padding") << newline - 2;
        QTest::newRow("key line, padding") << newline - 1;
        QTest::newRow("line break between the lines") << newline;
        QTest::newRow("body, first character") << newline + 1;
        QTest::newRow("body, middle") << (newline + int(file.size())) / 2;
        QTest::newRow("body, last character") << int(file.size()) - 2;
        QTest::newRow("last byte, the final line break") << int(file.size()) - 1;
        QTest::newRow("every byte") << -1;
    }
    void everyFlippedBitIsRefused()
    {
        QFETCH(int, offset);
        const QByteArray file = SmallSealedFile();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cfg_cap.bin"));
        // Rewrites the file with the given bytes, then reads it through CitesteFisierConfigurare.
        // It returns how many times the reader callback ran and any exception message.
        const auto read = [&](const QByteArray &content) {
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(content) != content.size())
                qFatal("cannot write %s", qPrintable(path));
            f.close();
            int seen = 0;
            const QString message = test::messageOf(
                [&] { CitesteFisierConfigurare(path, [&](const QStringList &) { ++seen; }); });
            return std::make_pair(seen, message);
        };
        // the intact file opens
        QCOMPARE(read(file), std::make_pair(1, QString()));
        // -1 widens the range to the whole file; otherwise the range is the single byte at offset.
        const int from = offset < 0 ? 0 : offset;
        const int to = offset < 0 ? int(file.size()) : offset + 1;
        for (int i = from; i < to; ++i) {
            for (int bit = 0; bit < 8; ++bit) {
                QByteArray damaged = file;
                damaged[i] = char(damaged[i] ^ (1 << bit));
                const auto [seen, message] = read(damaged);
                const QString where = QStringLiteral("byte %1, bit %2: %3").arg(i).arg(bit).arg(message);
                // A damaged file must never reach the callback, and its message must begin with
                // the file's native path.
                QVERIFY2(seen == 0, qPrintable(where));
                QVERIFY2(message.startsWith(QStringLiteral("Fisierul %1 de langa program este deteriorat: ")
                                                .arg(QDir::toNativeSeparators(path))),
                         qPrintable(where));
            }
        }
    }

    void anotherKeyDoesNotOpen()
    {
        // Sealed with a key other than the program's: the public operation
        // gives no valid padding (or, rarely, a key text of garbage).
        QStringList list = SealConfigText("text", RsaGenerateKeyPair());
        const QStringList before = list;
        QVERIFY_THROWS_EXCEPTION(Exception, DecripteazaConfigurare(list));
        QCOMPARE(list, before);
    }

    // The texts of data/ sealed by the build open back to their sources.
    void sealedFilesStandBesideTheProgram_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"cfg_cap", "adeverinte", "istoric", "solutii", "cerinte"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void sealedFilesStandBesideTheProgram()
    {
        QFETCH(QString, name);
        QFile sealed(test::binDir() + QLatin1Char('/') + name + QStringLiteral(".bin"));
        QVERIFY2(sealed.open(QIODevice::ReadOnly), qPrintable(sealed.fileName()));
        // The .bin file stands in the test binary's directory and is split on LF; any CR left at a
        // line end is tolerated by the opener.
        QStringList list = QString::fromLatin1(sealed.readAll()).split(QLatin1Char('\n'));
        QFile source(test::sourceDir() + QStringLiteral("/data/") + name + QStringLiteral(".txt"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        // DeschidePlicConfigurare returns the opened bytes, which must equal the source .txt byte
        // for byte.
        QCOMPARE(DeschidePlicConfigurare(list.value(0), list.value(1), QLatin1String(ModulCheieConfigurare),
                                         QLatin1String(ExponentCheieConfigurare)),
                 source.readAll());
        DecripteazaConfigurare(list);
        QVERIFY(!list.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestConfigDecrypt)
#include "tst_configdecrypt.moc"
