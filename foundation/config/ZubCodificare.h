#pragma once

// Scrambling of short texts that the program stores in the registry (the
// login flags), so that they are not plain to read. The result is never
// read back: the program only tests whether a stored value is empty.

#include <QString>

#include <array>
#include <string_view>

namespace glebar {

// The characters that stand for the base-5 digits 0 to 4: fifteen printable
// characters per digit, no character in two sets.
inline constexpr std::array<std::string_view, 5> SeturiCifreCodificare{
    "ABCDEFGHIJKLMNO", "PQRSTUVWXYZabcd", "efghijklmnopqrs", "tuvwxyz01234567", "89!#$&*+-.:?@^~"};

// Every byte of the text (UTF-8) becomes four characters, one per base-5
// digit from the least significant, each drawn at random from its digit's
// set: the same text scrambles differently every time.
QString CodificaText(const QString &text);

} // namespace glebar
