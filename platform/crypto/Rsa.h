#pragma once

// Raw RSA with a 1024-bit modulus and PKCS #1 v1.5 block padding, over
// Crypto++. Keys travel as hexadecimal texts (big-endian, as written by
// people and stored in the program); blocks are big-endian byte strings of
// RsaBlockSize bytes.

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace glebar::crypto {

inline constexpr int RsaModulusBits = 1024;
inline constexpr int RsaBlockSize = RsaModulusBits / 8;
// Block type byte, at least eight padding bytes and the zero separator.
inline constexpr int Pkcs1Overhead = 11;
inline constexpr int RsaMaxDataPerBlock = RsaBlockSize - Pkcs1Overhead;

inline constexpr char RsaErrorBlockTooSmall[] = "RSA decoding error: Block too small";
inline constexpr char RsaErrorBlockTooLarge[] = "RSA decoding error: Block too large";
inline constexpr char RsaErrorInvalidBlockType[] = "RSA decoding error: Invalid block type";
inline constexpr char RsaErrorInvalidBlockFormat[] = "RSA decoding error: Invalid block format";

// A key pair as uppercase hexadecimal texts: the modulus in 256 digits, the
// public exponent in 4, the private exponent in 256.
struct RsaKeyPair
{
    QString modulus;
    QString publicExponent;
    QString privateExponent;
};

// block ^ exponent mod modulus, as RsaBlockSize big-endian bytes. The modulus
// must have exactly 1024 bits and the exponent must be a positive hexadecimal
// number (glebar::Exception otherwise). A block shorter than RsaBlockSize
// raises RsaErrorBlockTooSmall; a longer one, or one whose value is not below
// the modulus, RsaErrorBlockTooLarge.
QByteArray RsaPublicOperation(const QByteArray &block, const QString &modulusHex, const QString &exponentHex);

// The same operation with the private exponent of the pair.
QByteArray RsaPrivateOperation(const QByteArray &block, const RsaKeyPair &key);

// A fresh key pair with a 1024-bit modulus; the public exponent must be an
// odd prime of at most four hexadecimal digits (0x0101 unless told).
RsaKeyPair RsaGenerateKeyPair(std::uint32_t publicExponent = 0x0101);

// The data of a padded block (00, block type 1 or 2, at least eight padding
// bytes, 00, data). Raises glebar::Exception with one of the four
// RsaError* texts when the block is not such a block.
QByteArray Pkcs1Unpad(const QByteArray &block);

// The block of type 1 (padding bytes FF) that carries data (at most
// RsaMaxDataPerBlock bytes).
QByteArray Pkcs1PadType1(const QByteArray &data);

// Uppercase hexadecimal text of a big-endian number, left-padded with zeros to
// the given number of digits.
QString ToHexDigits(const QByteArray &bigEndian, int digits);

} // namespace glebar::crypto
