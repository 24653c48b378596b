/*
 * Decodes the Base64 text, then cuts it into block-sized slices and turns each into plain bytes by
 * the public-key operation and padding removal, joining the results in order.
 */
#include "foundation/config/ZubStrongEnc.h"

#include "platform/core/Exceptions.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Rsa.h"

namespace glebar {

QByteArray DecripteazaRSA(const QString &textCifrat, const QString &modul, const QString &exponent)
{
    const QByteArray cifrat = crypto::Base64Decode(textCifrat);
    // Empty decoded input raises the too-small block error instead of returning no bytes.
    if (cifrat.isEmpty())
        throw Exception(QLatin1String(crypto::RsaErrorBlockTooSmall));
    QByteArray clar;
    for (qsizetype pozitie = 0; pozitie < cifrat.size(); pozitie += crypto::RsaBlockSize) {
        const QByteArray bloc = cifrat.mid(pozitie, crypto::RsaBlockSize);
        clar.append(crypto::Pkcs1Unpad(crypto::RsaPublicOperation(bloc, modul, exponent)));
    }
    return clar;
}

} // namespace glebar
