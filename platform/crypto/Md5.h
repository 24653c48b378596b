#pragma once

// MD5 digest, over Crypto++ (used as a key derivation, not for security).

#include <QByteArray>

namespace glebar::crypto {

inline constexpr int Md5DigestSize = 16;

QByteArray Md5(const QByteArray &data);

} // namespace glebar::crypto
