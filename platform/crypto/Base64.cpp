/*
 * Base64Decode reads the text four characters at a time. Each character gives six bits, placed
 * from the top of a 24-bit word, and the bytes that the group's characters fill are appended.
 * Encoding is left to QByteArray::toBase64.
 */
#include "platform/crypto/Base64.h"

#include "platform/core/Exceptions.h"

namespace glebar::crypto {

namespace {

// Anything outside the alphabet throws, so blanks, line breaks and an "=" in the first two places
// all raise the error.
int Value(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'A' && u <= u'Z')
        return u - u'A';
    if (u >= u'a' && u <= u'z')
        return u - u'a' + 26;
    if (u >= u'0' && u <= u'9')
        return u - u'0' + 52;
    if (u == u'+')
        return 62;
    if (u == u'/')
        return 63;
    throw Exception(QLatin1String(Base64ErrorInvalidCharacter));
}

} // namespace

QByteArray Base64Decode(const QString &text)
{
    QByteArray bytes;
    // An upper bound on the decoded size, three bytes per group plus a short tail.
    bytes.reserve(text.size() / 4 * 3 + 3);
    for (qsizetype group = 0; group < text.size(); group += 4) {
        const qsizetype length = std::min<qsizetype>(4, text.size() - group);
        // The characters of the group up to its first "=" (third or fourth place).
        int characters = 0;
        quint32 bits = 0;
        for (; characters < length; ++characters) {
            const QChar c = text[group + characters];
            if (c == QLatin1Char('=') && characters >= 2)
                break;
            // Place 0 fills bits 18 to 23 and place 3 bits 0 to 5, so four characters give three
            // full bytes.
            bits |= static_cast<quint32>(Value(c)) << (18 - 6 * characters);
        }
        // Two characters carry one full byte and three carry two; "QW==" gives one byte, and a
        // single leftover character gives none.
        if (characters >= 2)
            bytes.append(static_cast<char>(bits >> 16));
        if (characters >= 3)
            bytes.append(static_cast<char>(bits >> 8));
        if (characters == 4)
            bytes.append(static_cast<char>(bits));
    }
    return bytes;
}

QString Base64Encode(const QByteArray &data)
{
    return QString::fromLatin1(data.toBase64());
}

} // namespace glebar::crypto
