/*
 * Raw RSA over Crypto++ integers with keys held as hexadecimal text, plus PKCS #1 v1.5 block
 * padding and unpadding. The public and private operations both go through Apply. Apply parses the
 * hex modulus and exponent on every call, checks the modulus width and the block's length and
 * value, and returns a fixed 128-byte big-endian block. Key generation writes its texts in the
 * same hex layout, so a generated pair feeds straight back into the operations. Padding is
 * separate: a caller pads a block first, as SealKeyLine does.
 */
#include "platform/crypto/Rsa.h"

#include "platform/core/Exceptions.h"

#include <crypto++/integer.h>
#include <crypto++/nbtheory.h>
#include <crypto++/osrng.h>
#include <crypto++/rsa.h>

#include <algorithm>

namespace glebar::crypto {

namespace {

// Reads the bytes as an unsigned big-endian number; an empty array gives zero.
CryptoPP::Integer FromBytes(const QByteArray &bytes)
{
    return CryptoPP::Integer(reinterpret_cast<const CryptoPP::byte *>(bytes.constData()),
                             static_cast<size_t>(bytes.size()));
}

// Encode writes big-endian into exactly size bytes, with zeros on the left for a smaller value.
QByteArray ToBytes(const CryptoPP::Integer &value, int size)
{
    QByteArray bytes(size, '\0');
    value.Encode(reinterpret_cast<CryptoPP::byte *>(bytes.data()), static_cast<size_t>(size));
    return bytes;
}

CryptoPP::Integer FromHex(const QString &hex, const char *what)
{
    const auto isHexDigit = [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
               (c >= QLatin1Char('A') && c <= QLatin1Char('F')) ||
               (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
    };
    // An empty text or any non-hex character is refused before parsing, so fromHex never meets a
    // character it would skip.
    if (hex.isEmpty() || !std::all_of(hex.cbegin(), hex.cend(), isHexDigit))
        throw Exception(
            QStringLiteral("RSA key: the %1 is not a hexadecimal number").arg(QLatin1String(what)));
    QString digits = hex;
    // fromHex reads digit pairs, so an odd count gets a leading zero: "101" becomes "0101", the
    // bytes 01 01, value 257.
    if (digits.size() % 2 != 0)
        digits.prepend(QLatin1Char('0'));
    return FromBytes(QByteArray::fromHex(digits.toLatin1()));
}

QByteArray Apply(const QByteArray &block, const QString &modulusHex, const QString &exponentHex)
{
    const CryptoPP::Integer modulus = FromHex(modulusHex, "modulus");
    // Exactly 1024 bits, so the top bit of the 128-byte modulus is set and every result fits
    // RsaBlockSize bytes.
    if (modulus.BitCount() != RsaModulusBits)
        throw Exception(QStringLiteral("RSA key: the modulus does not have %1 bits").arg(RsaModulusBits));
    const CryptoPP::Integer exponent = FromHex(exponentHex, "exponent");
    if (exponent.IsZero())
        throw Exception(QStringLiteral("RSA key: the exponent is zero"));
    // Length is checked before the value. A short block is too small even when its value would
    // fit. A longer block, or one not below the modulus, is too large.
    if (block.size() < RsaBlockSize)
        throw Exception(QLatin1String(RsaErrorBlockTooSmall));
    const CryptoPP::Integer value = FromBytes(block);
    if (block.size() > RsaBlockSize || value >= modulus)
        throw Exception(QLatin1String(RsaErrorBlockTooLarge));
    // The result is padded back to 128 bytes, keeping leading zero bytes that the integer would
    // drop.
    return ToBytes(a_exp_b_mod_c(value, exponent, modulus), RsaBlockSize);
}

} // namespace

QByteArray RsaPublicOperation(const QByteArray &block, const QString &modulusHex, const QString &exponentHex)
{
    return Apply(block, modulusHex, exponentHex);
}

QByteArray RsaPrivateOperation(const QByteArray &block, const RsaKeyPair &key)
{
    return Apply(block, key.modulus, key.privateExponent);
}

RsaKeyPair RsaGenerateKeyPair(std::uint32_t publicExponent)
{
    // A prime of at least 3 is odd, so this one test covers "odd prime"; the default 0x0101 is
    // 257, a prime.
    if (publicExponent < 3 || publicExponent > 0xFFFF ||
        !CryptoPP::IsPrime(CryptoPP::Integer(publicExponent)))
        throw Exception(
            QStringLiteral("RSA key: the public exponent must be an odd prime of four hex digits"));
    CryptoPP::AutoSeededRandomPool rng;
    CryptoPP::InvertibleRSAFunction function;
    function.Initialize(rng, RsaModulusBits, CryptoPP::Integer(publicExponent));
    RsaKeyPair key;
    // The modulus fills 128 bytes, giving 256 digits, and the private exponent is below it, so it
    // fits the same width.
    key.modulus = ToHexDigits(ToBytes(function.GetModulus(), RsaBlockSize), 2 * RsaBlockSize);
    // Four uppercase digits with leading zeros: 257 becomes "0101".
    key.publicExponent = QStringLiteral("%1").arg(publicExponent, 4, 16, QLatin1Char('0')).toUpper();
    key.privateExponent = ToHexDigits(ToBytes(function.GetPrivateExponent(), RsaBlockSize), 2 * RsaBlockSize);
    return key;
}

QByteArray Pkcs1Unpad(const QByteArray &block)
{
    // 00 | type | padding (8 bytes or more) | 00 | data
    if (block.size() > RsaBlockSize || (block.size() == RsaBlockSize && block[0] != '\0'))
        throw Exception(QLatin1String(RsaErrorBlockTooLarge));
    // A zero type byte counts as too small. The short-block test short-circuits before block[1] is
    // read.
    if (block.size() < RsaBlockSize || block[1] == '\0')
        throw Exception(QLatin1String(RsaErrorBlockTooSmall));
    const auto type = static_cast<unsigned char>(block[1]);
    if (type != 1 && type != 2)
        throw Exception(QLatin1String(RsaErrorInvalidBlockType));
    // The first zero from index 2 ends the padding; fewer than eight bytes before it is a format
    // error.
    const qsizetype separator = block.indexOf('\0', 2);
    if (separator < 0 || separator - 2 < 8)
        throw Exception(QLatin1String(RsaErrorInvalidBlockFormat));
    // Type 1 padding must be all FF. For type 2, the separator search already guarantees nonzero
    // padding bytes.
    if (type == 1) {
        for (qsizetype i = 2; i < separator; ++i) {
            if (static_cast<unsigned char>(block[i]) != 0xFF)
                throw Exception(QLatin1String(RsaErrorInvalidBlockFormat));
        }
    }
    // Data after the separator; empty when the separator is the last byte.
    return block.mid(separator + 1);
}

QByteArray Pkcs1PadType1(const QByteArray &data)
{
    if (data.size() > RsaMaxDataPerBlock)
        throw Exception(QStringLiteral("RSA: more than %1 bytes for one block").arg(RsaMaxDataPerBlock));
    QByteArray block;
    block.reserve(RsaBlockSize);
    block.append('\0');
    block.append('\x01');
    // The FF run fills what data leaves: 117 bytes leave the minimum 8, 32 bytes leave 93.
    block.append(QByteArray(RsaBlockSize - 3 - data.size(), '\xFF'));
    block.append('\0');
    block.append(data);
    return block;
}

// Leading zeros are stripped only down to the requested width, then the text is padded back up.
// Bytes 00 01 01 with 4 digits give "000101", then "0101". A number needing more digits keeps them
// all.
QString ToHexDigits(const QByteArray &bigEndian, int digits)
{
    QString hex = QString::fromLatin1(bigEndian.toHex()).toUpper();
    while (hex.size() > digits && hex.startsWith(QLatin1Char('0')))
        hex.remove(0, 1);
    return hex.rightJustified(digits, QLatin1Char('0'));
}

} // namespace glebar::crypto
