/*
 * Converts between QString and the single-byte texts of the two supported code pages through a
 * 128-entry table per page for bytes 0x80..0xFF, where entry i stands for byte 0x80 + i; bytes and
 * characters below 0x80 map to themselves without the table. HighHalfOf picks the table or gives
 * null. RequiredHighHalf turns null into EConvertError for whole-text conversion. CodePageByte
 * turns it into -1. Encoding swaps comma-below letters for their cedilla forms before searching
 * the table.
 */
#include "platform/core/CodePage.h"

#include "platform/core/Exceptions.h"

#include <array>

namespace glebar {

namespace {

using HighHalf = std::array<char16_t, 128>;

// Bytes 0x80..0xFF.
constexpr HighHalf High1250 = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179, //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, //
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, //
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, //
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, //
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, //
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, //
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, //
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, //
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, //
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, //
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, //
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, //
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9, //
};

// 0x80..0x9F differ from Latin-1; 0xA0..0xFF are Latin-1.
constexpr HighHalf High1252 = [] {
    // Entries for bytes 0x80..0x9F; the loop below gives every later index its own byte value, so
    // index 0x40 (byte 0xC0) becomes U+00C0.
    constexpr char16_t first32[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, //
    };
    HighHalf t{};
    for (int i = 0; i < 128; ++i)
        t[i] = i < 32 ? first32[i] : char16_t(0x80 + i);
    return t;
}();

// Null rather than an exception, so a caller can choose between -1 and EConvertError.
const HighHalf *HighHalfOf(int codePage)
{
    switch (codePage) {
    case CodePage1250:
        return &High1250;
    case CodePage1252:
        return &High1252;
    default:
        return nullptr;
    }
}

const HighHalf &RequiredHighHalf(int codePage)
{
    const HighHalf *t = HighHalfOf(codePage);
    if (!t)
        throw EConvertError(QStringLiteral("Pagina de cod %1 nu este suportata").arg(codePage));
    return *t;
}

// The cedilla swap happens before the lookup, so U+0219 is searched as U+015F. Anything below 0x80
// is returned as is. Otherwise the 128 entries are scanned in order and the first match gives 0x80
// + index, or -1 when none matches.
int ByteIn(QChar c, const HighHalf &t)
{
    const char16_t u = CedillaForCommaBelow(c).unicode();
    if (u < 0x80)
        return u;
    for (int i = 0; i < 128; ++i)
        if (t[i] == u)
            return 0x80 + i;
    return -1;
}

} // namespace

QChar CedillaForCommaBelow(QChar c)
{
    switch (c.unicode()) {
    case 0x0218: // Ș
        return QChar(0x015E);
    case 0x0219: // ș
        return QChar(0x015F);
    case 0x021A: // Ț
        return QChar(0x0162);
    case 0x021B: // ț
        return QChar(0x0163);
    default:
        return c;
    }
}

// Works on a copy, one character at a time, so the result has exactly the input's length.
QString CedillaForCommaBelow(const QString &text)
{
    QString result = text;
    for (QChar &c : result)
        c = CedillaForCommaBelow(c);
    return result;
}

int CodePageByte(QChar c, int codePage)
{
    const HighHalf *t = HighHalfOf(codePage);
    return t ? ByteIn(c, *t) : -1;
}

// An unsupported page throws here, before the result is allocated.
QString DecodeCodePage(const QByteArray &text, int codePage)
{
    const HighHalf &t = RequiredHighHalf(codePage);
    // One QChar per byte; left uninitialized because the loop writes every slot, zero bytes
    // included.
    QString result(text.size(), Qt::Uninitialized);
    QChar *out = result.data();
    for (const char ch : text) {
        // Read as unsigned so that a byte of 0x80 or more indexes the table at b - 0x80 and is not
        // taken as negative.
        const auto b = static_cast<unsigned char>(ch);
        *out++ = QChar(b < 0x80 ? char16_t(b) : t[b - 0x80]);
    }
    return result;
}

QByteArray EncodeCodePage(const QString &text, int codePage)
{
    const HighHalf &t = RequiredHighHalf(codePage);
    QByteArray result;
    result.reserve(text.size());
    for (const QChar c : text) {
        // -1 (no byte for the character) becomes "?", so the output always has one byte per QChar.
        const int b = ByteIn(c, t);
        result.append(b < 0 ? '?' : static_cast<char>(b));
    }
    return result;
}

} // namespace glebar
