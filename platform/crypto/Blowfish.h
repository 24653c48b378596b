#pragma once

// Blowfish in ECB mode with a 128-bit key, over Crypto++. An 8-byte block is
// read as two 32-bit little-endian words, the first being the left half (the
// byte order of the configuration files), not the big-endian order of the
// algorithm's reference description.

#include <QByteArray>

namespace glebar::crypto {

inline constexpr int BlowfishBlockSize = 8;
inline constexpr int BlowfishKeySize = 16;

// data must be a whole number of blocks and key BlowfishKeySize bytes
// (glebar::Exception otherwise).
QByteArray BlowfishEcbEncrypt(const QByteArray &key, const QByteArray &data);
QByteArray BlowfishEcbDecrypt(const QByteArray &key, const QByteArray &data);

} // namespace glebar::crypto
