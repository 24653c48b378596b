#pragma once

// Character sets and character classes.

#include <QChar>
#include <QString>

#include <array>
#include <cstdint>

namespace glebar {

// A set of 8-bit characters: 256 bits, one per byte value; byte c belongs to
// the set when bit (c mod 32) of word (c div 32) is set. Wide characters are
// looked up by their code page 1250 byte.
struct TSetDeCaractere
{
    std::array<std::uint32_t, 8> Biti{};

    TSetDeCaractere() = default;
    // The set of the characters of a text.
    explicit TSetDeCaractere(const QString &caractere);

    void Adauga(unsigned char octet) { Biti[octet / 32] |= std::uint32_t(1) << (octet % 32); }
    bool Contine(unsigned char octet) const { return (Biti[octet / 32] >> (octet % 32)) & 1u; }
};

// True when the character's code page 1250 byte is in the set; a character
// without such a byte is in no set.
bool CaracterInMultime(QChar c, const TSetDeCaractere &multime);

// 0 to 9.
bool EsteCifra(QChar c);
// A to Z and a to z only (no letters with diacritics).
bool EsteLitera(QChar c);
bool EsteCifraSauLitera(QChar c);

} // namespace glebar
