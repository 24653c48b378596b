#pragma once

// The program's own Base64 variant, in which pictures are stored as text in
// the database: three bytes become four characters of the alphabet
// "+-0-9A-Za-z" (in character-code order, "+" = 0 ... "z" = 63); the text
// starts with a header of 8 characters carrying the byte count N (6 bytes,
// least significant first), followed by blocks of 30723 bytes (40964
// characters), pairs of groups for 6 bytes each (8 characters) and, when N is
// not a multiple of 6 after the blocks, a tail of the last bytes padded with
// zeros to 6 (8 characters). No "=" padding, no line breaks.

#include <QIODevice>
#include <QtGlobal>

namespace glebar {

inline constexpr qint64 ZubBase64OctetiPeBloc = 30723;
inline constexpr qint64 ZubBase64CaracterePeBloc = 40964;
// Sources of 2^48 bytes or more do not fit in the header.
inline constexpr qint64 ZubBase64MarimeMaxima = qint64(1) << 48;

inline constexpr char ZubBase64EroareLimita[] = "InStream.Size > ";
inline constexpr char ZubBase64EroarePreaMare[] =
    "Nu stiu codifica in format ZUB Base64 fisiere mai mari de 256 GigaBytes!";
inline constexpr char ZubBase64EroareFinal[] = "Diferenta la numarul final de bytes";
inline constexpr char ZubBase64EroareTextDeteriorat[] = "Text ZUB Base64 incomplet sau deteriorat";

// Length of the text that encodes n bytes.
qint64 ZubBase64LungimeText(qint64 n);

// Writes the text of the whole source (rewound first when not at its start)
// to the target. limit > 0 refuses a larger source ("InStream.Size > " and the
// limit); a source of 2^48 bytes or more is refused; a source that ends before
// its size raises "Diferenta la numarul final de bytes".
void ZubBase64Encode(QIODevice &source, QIODevice &target, qint64 limit);

// Writes the bytes of the text in the source (rewound first when not at its
// start) to the target. limit > 0 refuses a larger text. A text whose length
// is not the one its header announces, or that holds a character outside the
// alphabet, raises "Text ZUB Base64 incomplet sau deteriorat" before anything
// is written.
void ZubBase64Decode(QIODevice &source, QIODevice &target, qint64 limit);

} // namespace glebar
