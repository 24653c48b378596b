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

#include <QFile>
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
        return Base64Encode(RsaPrivateOperation(block, key_));
    }
    // Line 2 of raw blocks (no padding added).
    static QString BodyLineOfBlocks(const QByteArray &blocks)
    {
        return Base64Encode(BlowfishEcbEncrypt(Md5(KeyText), blocks));
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(!test::sourceDir().isEmpty(), "GLEBAR_SOURCE_DIR is not set");
        key_ = ReadKeyFile(test::sourceDir() + QStringLiteral("/tools/seal/glebar-seal.key"));
    }

    void storedKeyIsThePublicHalfOfTheKeyFile()
    {
        QCOMPARE(QLatin1String(ModulCheieConfigurare), key_.modulus);
        QCOMPARE(QLatin1String(ExponentCheieConfigurare), key_.publicExponent);
        QCOMPARE(qstrlen(ModulCheieConfigurare), 256u);
        QCOMPARE(qstrlen(ExponentCheieConfigurare), 4u);
        QCOMPARE(QString::fromLatin1(ModulCheieConfigurare).toUpper(), QLatin1String(ModulCheieConfigurare));
    }

    void sealedTextOpensBack_data()
    {
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<int>("bodyBytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty: one block counting 0") << QByteArray() << 8 << QStringList();
        QTest::newRow("7 bytes: one block") << QByteArray("cap 1\r\n") << 8 << QStringList{"cap 1"};
        QTest::newRow("8 bytes: two blocks") << QByteArray("12345678") << 16 << QStringList{"12345678"};
        QTest::newRow("16 bytes: three blocks")
            << QByteArray("abcdefgh\nijklmno") << 24 << QStringList{"abcdefgh", "ijklmno"};
        QTest::newRow("line breaks CR LF, CR, LF; blank lines kept")
            << QByteArray("a\r\nb\rc\n\nd\n") << 16 << QStringList{"a", "b", "c", "", "d"};
        QTest::newRow("code page 1250")
            << QByteArray("\xBA\xFE\xE3\xE2\xEE\n\xAA\xDE\xC3\xC2\xCE") << 16
            << QStringList{QString::fromUtf8("şţăâî"), QString::fromUtf8("ŞŢĂÂÎ")};
        QTest::newRow("only a line break") << QByteArray("\n") << 8 << QStringList{""};
    }
    void sealedTextOpensBack()
    {
        QFETCH(QByteArray, plain);
        QFETCH(int, bodyBytes);
        QFETCH(QStringList, lines);
        QStringList list = SealConfigText(plain, key_);
        QCOMPARE(Base64Decode(list[1]).size(), bodyBytes);
        DecripteazaConfigurare(list);
        QCOMPARE(list, lines);
    }

    void envelopeVariantsOpen_data()
    {
        QTest::addColumn<QString>("keyLine");
        QTest::addColumn<QString>("bodyLine");
        const QString body = SealBodyLine("linia 1\nlinia 2", KeyText);
        QTest::newRow("one block of type 1") << SealKeyLine(KeyText, key_) << body;
        QByteArray type2 =
            QByteArray::fromHex("0002") + QByteArray(RsaBlockSize - 3 - KeyText.size(), '\x5A');
        type2 += '\0' + KeyText;
        QTest::newRow("one block of type 2") << KeyLineOfBlock(type2) << body;
        // The key text split over two blocks.
        QTest::newRow("two blocks") << Base64Encode(
                                           RsaPrivateOperation(Pkcs1PadType1(KeyText.left(7)), key_) +
                                           RsaPrivateOperation(Pkcs1PadType1(KeyText.mid(7)), key_))
                                    << body;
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
        DecripteazaConfigurare(withThird);
        QCOMPARE(withThird, list);
    }

    void longKeyTextIsSealedInSeveralBlocks()
    {
        const QByteArray longKey = RandomKeyText(300);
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

        QTest::newRow("no line") << QStringList() << "List index out of bounds (0)";
        QTest::newRow("one line") << QStringList{keyLine} << "List index out of bounds (1)";
        QTest::newRow("body of 12 bytes")
            << QStringList{keyLine, Base64Encode(QByteArray(12, 'x'))} << "Invalid file format";
        QTest::newRow("empty body") << QStringList{keyLine, QString()} << "Invalid file format";
        QTest::newRow("count byte 8")
            << QStringList{keyLine, BodyLineOfBlocks(QByteArray("1234567\x08", 8))} << "Invalid file format";
        QTest::newRow("count byte 255 after a full block")
            << QStringList{keyLine, BodyLineOfBlocks(QByteArray("12345678abcdefg\xFF", 16))}
            << "Invalid file format";
        QTest::newRow("body: character outside the range")
            << QStringList{keyLine, body.left(4) + QLatin1Char('*') + body.mid(5)}
            << "Invalid Base64 Character";
        QTest::newRow("body: [ inside the range")
            << QStringList{keyLine, body.left(4) + QLatin1Char('[') + body.mid(5)}
            << "Invalid Base64 Character";
        QTest::newRow("key line: ^ inside the range")
            << QStringList{keyLine.left(10) + QLatin1Char('^') + keyLine.mid(11), body}
            << "Invalid Base64 Character";

        QTest::newRow("block type 0 (too small)")
            << QStringList{KeyLineOfBlock(QByteArray(2, '\0') + ff + '\0' + KeyText), body}
            << "RSA decoding error: Block too small";
        QTest::newRow("short block") << QStringList{Base64Encode(QByteArray(100, 'x')), body}
                                     << "RSA decoding error: Block too small";
        QTest::newRow("empty key line")
            << QStringList{QString(), body} << "RSA decoding error: Block too small";
        QTest::newRow("block not below the modulus")
            << QStringList{Base64Encode(QByteArray(RsaBlockSize, '\xFF')), body}
            << "RSA decoding error: Block too large";
        QTest::newRow("block opening to 128 significant bytes")
            << QStringList{KeyLineOfBlock(
                               QByteArray::fromHex(key_.modulus.toLatin1()).left(RsaBlockSize - 1) + '\0'),
                           body}
            << "RSA decoding error: Block too large";
        QTest::newRow("block type 3")
            << QStringList{KeyLineOfBlock(QByteArray::fromHex("0003") + ff + '\0' + KeyText), body}
            << "RSA decoding error: Invalid block type";
        QTest::newRow("no zero separator")
            << QStringList{KeyLineOfBlock(QByteArray::fromHex("0001") + QByteArray(RsaBlockSize - 2, '\xFF')),
                           body}
            << "RSA decoding error: Invalid block format";
        QTest::newRow("padding shorter than 8 bytes")
            << QStringList{KeyLineOfBlock(QByteArray::fromHex("0001") + QByteArray(7, '\xFF') + '\0' +
                                          QByteArray(RsaBlockSize - 10, 'k')),
                           body}
            << "RSA decoding error: Invalid block format";
        QTest::newRow("type 1 padding byte other than FF")
            << QStringList{KeyLineOfBlock(QByteArray::fromHex("0001") + ff.left(20) + '\x01' + ff.mid(21) +
                                          '\0' + KeyText),
                           body}
            << "RSA decoding error: Invalid block format";
        QTest::newRow("second block damaged")
            << QStringList{Base64Encode(
                               Base64Decode(keyLine) +
                               RsaPrivateOperation(QByteArray::fromHex("0003") + ff + '\0' + KeyText, key_)),
                           body}
            << "RSA decoding error: Invalid block type";
    }
    void damagedEnvelopeIsRefused()
    {
        QFETCH(QStringList, list);
        QFETCH(QString, message);
        const QStringList before = list;
        try {
            DecripteazaConfigurare(list);
            QFAIL("no exception");
        } catch (const Exception &e) {
            QCOMPARE(e.message(), message);
            // Only a missing line is the list's own index error.
            QCOMPARE(dynamic_cast<const EListError *>(&e) != nullptr,
                     message.startsWith(QLatin1String("List")));
        }
        QCOMPARE(list, before);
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
        QStringList list = QString::fromLatin1(sealed.readAll()).split(QLatin1Char('\n'));
        QFile source(test::sourceDir() + QStringLiteral("/data/") + name + QStringLiteral(".txt"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        QCOMPARE(DeschidePlicConfigurare(list.value(0), list.value(1), QLatin1String(ModulCheieConfigurare),
                                         QLatin1String(ExponentCheieConfigurare)),
                 source.readAll());
        DecripteazaConfigurare(list);
        QVERIFY(!list.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestConfigDecrypt)
#include "tst_configdecrypt.moc"
