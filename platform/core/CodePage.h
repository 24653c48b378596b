#pragma once

// Single-byte code pages 1250 (Central European) and 1252 (Western): the
// conversions between their 8-bit texts and QString. The bytes a code page
// leaves unassigned map to the control character of the same number, as
// Windows converts them, so every byte survives a round trip.

#include <QByteArray>
#include <QChar>
#include <QString>

namespace glebar {

inline constexpr int CodePage1250 = 1250;
inline constexpr int CodePage1252 = 1252;

// The comma-below letters (Ș ș Ț ț, as Linux keyboards type them) become the
// cedilla letters (Ş ş Ţ ţ) that code page 1250 holds; every other character
// stays, so the length is unchanged.
QChar CedillaForCommaBelow(QChar c);
QString CedillaForCommaBelow(const QString &text);

// The byte of a character (comma-below letters taken for their cedilla forms),
// or -1 when the code page lacks it or is not supported.
int CodePageByte(QChar c, int codePage);

// Whole texts, zero bytes included. An unsupported code page raises EConvertError.
QString DecodeCodePage(const QByteArray &text, int codePage);
// A character the code page lacks becomes "?".
QByteArray EncodeCodePage(const QString &text, int codePage);

} // namespace glebar
