/*
 * Builds the two-line sealed envelope for a configuration text, and reads and writes the RSA key
 * file that seals it. SealConfigText draws one random key text and hands the same text to both
 * lines. SealKeyLine pads that text as PKCS #1 type 1 blocks and runs the RSA private operation on
 * each. SealBodyLine enciphers the SHA-256 digest followed by the plain text with Blowfish-ECB,
 * keyed by the key text's MD5. Key-file reading and writing stand apart and share only the
 * name=value layout.
 */
#include "platform/crypto/ConfigSeal.h"

#include "platform/core/Exceptions.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Blowfish.h"
#include "platform/crypto/Md5.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>

namespace glebar::crypto {

QByteArray SealDigest(const QByteArray &plain)
{
    return QCryptographicHash::hash(plain, QCryptographicHash::Sha256);
}

QByteArray RandomKeyText(int length)
{
    static constexpr char Characters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // sizeof counts the terminating NUL, so Count is 62, the letters and digits only, and
    // bounded(Count) yields 0 to 61, never the NUL's index.
    constexpr int Count = sizeof(Characters) - 1;
    QByteArray text;
    text.reserve(length);
    for (int i = 0; i < length; ++i)
        text.append(Characters[QRandomGenerator::system()->bounded(Count)]);
    return text;
}

QString SealKeyLine(const QByteArray &keyText, const RsaKeyPair &key)
{
    QByteArray blocks;
    qsizetype offset = 0;
    // A do-while, so an empty key text still yields one block with nothing after the separator.
    // With the default 32-byte key text and 117 data bytes per block (128 less 11), one block is
    // enough.
    do {
        const QByteArray data = keyText.mid(offset, RsaMaxDataPerBlock);
        blocks.append(RsaPrivateOperation(Pkcs1PadType1(data), key));
        offset += RsaMaxDataPerBlock;
    } while (offset < keyText.size());
    // Each RSA result is exactly RsaBlockSize bytes, so the decoded line splits evenly into
    // 128-byte blocks.
    return Base64Encode(blocks);
}

QByteArray PadWithCountByte(const QByteArray &plain)
{
    // For an 8-byte block, 45 bytes give full 40 and rest 5, then 2 zeros and the byte 5: 48
    // bytes. An aligned 40 bytes still gain a whole block of seven zeros and a count of 0, so the
    // last byte is always a count.
    const qsizetype full = plain.size() / BlowfishBlockSize * BlowfishBlockSize;
    const auto rest = static_cast<char>(plain.size() - full);
    QByteArray padded = plain;
    padded.append(QByteArray(BlowfishBlockSize - 1 - rest, '\0'));
    padded.append(rest);
    return padded;
}

QString SealBodyLine(const QByteArray &plain, const QByteArray &keyText)
{
    // The digest goes in front of the plain bytes and is padded with them, so it is enciphered
    // too. The Blowfish key is the 16-byte MD5 of the key text, not the key text itself.
    return Base64Encode(BlowfishEcbEncrypt(Md5(keyText), PadWithCountByte(SealDigest(plain) + plain)));
}

QStringList SealConfigText(const QByteArray &plain, const RsaKeyPair &key)
{
    // Drawn once so that both lines carry the same key text; two separate draws would leave the
    // body unopenable.
    const QByteArray keyText = RandomKeyText();
    return {SealKeyLine(keyText, key), SealBodyLine(plain, keyText)};
}

RsaKeyPair ReadKeyFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw EFOpenError(QStringLiteral("Cannot open key file %1: %2").arg(path, file.errorString()));
    RsaKeyPair key;
    while (!file.atEnd()) {
        const QString line = QString::fromLatin1(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // With no '=', indexOf gives -1 and left(-1) keeps the whole line as the name. Only a bare
        // "modulus" (or another field name) then matches, and its empty value fails the check
        // below. A repeated name keeps its last value.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        const QString name = line.left(equals).trimmed();
        const QString value = equals < 0 ? QString() : line.mid(equals + 1).trimmed();
        if (name == QLatin1String("modulus"))
            key.modulus = value;
        else if (name == QLatin1String("publicExponent"))
            key.publicExponent = value;
        else if (name == QLatin1String("privateExponent"))
            key.privateExponent = value;
    }
    // Only presence is checked here; the hexadecimal form is checked when an RSA operation parses
    // the values.
    if (key.modulus.isEmpty() || key.publicExponent.isEmpty() || key.privateExponent.isEmpty())
        throw Exception(
            QStringLiteral("Key file %1 lacks modulus, publicExponent or privateExponent").arg(path));
    return key;
}

void WriteKeyFile(const QString &path, const RsaKeyPair &key)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        throw EFOpenError(QStringLiteral("Cannot create key file %1: %2").arg(path, file.errorString()));
    const QString text =
        QStringLiteral("# RSA key pair that seals the configuration texts that stand beside the program.\n"
                       "# Not a secret: the program holds the public half, which opens every sealed\n"
                       "# file; the envelope only keeps the texts from being changed by hand.\n"
                       "modulus=%1\npublicExponent=%2\nprivateExponent=%3\n")
            .arg(key.modulus, key.publicExponent, key.privateExponent);
    // The texts are hexadecimal and comments ASCII, so toLatin1 loses nothing. flush makes a write
    // refused by the device raise here rather than pass silently on close.
    if (file.write(text.toLatin1()) < 0 || !file.flush())
        throw Exception(QStringLiteral("Cannot write key file %1: %2").arg(path, file.errorString()));
}

} // namespace glebar::crypto
