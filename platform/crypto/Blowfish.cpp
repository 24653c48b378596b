/*
 * Blowfish ECB encryption and decryption over Crypto++, sharing one routine. The routine checks
 * the key and data sizes, then processes a copy of the data block by block. It reverses each
 * 32-bit word before and after every block, so the cipher's big-endian words read little-endian
 * data.
 */
#include "platform/crypto/Blowfish.h"

#include "platform/core/Exceptions.h"

#include <crypto++/blowfish.h>

#include <algorithm>

namespace glebar::crypto {

namespace {

// Reverses the bytes of each 32-bit word of a block in place.
void SwapWords(CryptoPP::byte *block)
{
    std::reverse(block, block + 4);
    std::reverse(block + 4, block + 8);
}

template <class Cipher> QByteArray Process(const QByteArray &key, const QByteArray &data)
{
    // Both checks run before the cipher is built, so bad input throws without touching the data.
    if (key.size() != BlowfishKeySize)
        throw Exception(QStringLiteral("Blowfish: the key must have %1 bytes").arg(BlowfishKeySize));
    if (data.size() % BlowfishBlockSize != 0)
        throw Exception(QStringLiteral("Blowfish: the data is not a whole number of blocks"));
    Cipher cipher(reinterpret_cast<const CryptoPP::byte *>(key.constData()), static_cast<size_t>(key.size()));
    QByteArray result = data;
    auto *bytes = reinterpret_cast<CryptoPP::byte *>(result.data());
    // Each block is processed on its own (ECB), so equal input blocks give equal output blocks.
    for (qsizetype offset = 0; offset < result.size(); offset += BlowfishBlockSize) {
        CryptoPP::byte *block = bytes + offset;
        // The second swap puts the result back into the little-endian layout the callers expect.
        SwapWords(block);
        cipher.ProcessBlock(block);
        SwapWords(block);
    }
    return result;
}

} // namespace

QByteArray BlowfishEcbEncrypt(const QByteArray &key, const QByteArray &data)
{
    return Process<CryptoPP::BlowfishEncryption>(key, data);
}

QByteArray BlowfishEcbDecrypt(const QByteArray &key, const QByteArray &data)
{
    return Process<CryptoPP::BlowfishDecryption>(key, data);
}

} // namespace glebar::crypto
