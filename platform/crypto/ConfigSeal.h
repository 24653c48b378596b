#pragma once

// Sealing of a configuration text into its envelope of two lines, the
// writing side of DecripteazaConfigurare (foundation/ZubConfigDecrypt.h):
//   line 1: Base64 of the RSA blocks (private operation, PKCS #1 v1.5 type 1)
//           that carry the key text;
//   line 2: Base64 of the Blowfish-ECB body, keyed by the MD5 of the key text;
//           the body is the SHA-256 digest of the plain text followed by the
//           plain text, and its last block carries the count of its data
//           bytes (0 to 7) in its last byte.
// The digest is what lets the reader refuse a file changed anywhere: a
// changed character garbles one block of the body, or the key, and the
// digest no longer matches.
// Used by the glebar-seal build tool and by the tests.

#include "platform/crypto/Rsa.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace glebar::crypto {

inline constexpr int SealDigestSize = 32;

// The digest sealed in front of the plain text (SHA-256).
QByteArray SealDigest(const QByteArray &plain);

// A random key text of printable ASCII letters and digits.
QByteArray RandomKeyText(int length = 32);

// Line 1: the key text in as many RSA blocks as it needs.
QString SealKeyLine(const QByteArray &keyText, const RsaKeyPair &key);

// The plain bytes in whole blocks: full blocks, then a last block with up to
// seven data bytes, zeros, and the count of its data bytes in its last byte.
QByteArray PadWithCountByte(const QByteArray &plain);

// Line 2: the digest and the plain bytes, padded, enciphered with the key
// text's MD5.
QString SealBodyLine(const QByteArray &plain, const QByteArray &keyText);

// Both lines, with a fresh random key text.
QStringList SealConfigText(const QByteArray &plain, const RsaKeyPair &key);

// The key file: "name=value" lines modulus, publicExponent, privateExponent
// (hexadecimal); blank lines and lines beginning with "#" are skipped.
// Reading raises glebar::Exception when the file cannot be read or lacks a value.
RsaKeyPair ReadKeyFile(const QString &path);
void WriteKeyFile(const QString &path, const RsaKeyPair &key);

} // namespace glebar::crypto
