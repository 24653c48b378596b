#pragma once

// Standard Base64 (alphabet A-Z a-z 0-9 + /, "=" padding, no line breaks).

#include <QByteArray>
#include <QString>

namespace glebar::crypto {

inline constexpr char Base64ErrorInvalidCharacter[] = "Invalid Base64 Character";

// Decodes the text in groups of four characters; "=" in the third or fourth
// place of a group ends that group's data. A short last group gives the bytes
// its characters carry. Any character outside the alphabet (and "=" in the
// first or second place of a group) raises glebar::Exception with
// Base64ErrorInvalidCharacter.
QByteArray Base64Decode(const QString &text);

QString Base64Encode(const QByteArray &data);

} // namespace glebar::crypto
