/*
 * Computes the 16-byte MD5 digest of a byte array through Crypto++, which offers MD5 only in its
 * Weak namespace, enabled by the macro defined before the include.
 */
#include "platform/crypto/Md5.h"

#define CRYPTOPP_ENABLE_NAMESPACE_WEAK 1
#include <crypto++/md5.h>

namespace glebar::crypto {

QByteArray Md5(const QByteArray &data)
{
    QByteArray digest(Md5DigestSize, '\0');
    CryptoPP::Weak::MD5().CalculateDigest(reinterpret_cast<CryptoPP::byte *>(digest.data()),
                                          reinterpret_cast<const CryptoPP::byte *>(data.constData()),
                                          static_cast<size_t>(data.size()));
    return digest;
}

} // namespace glebar::crypto
