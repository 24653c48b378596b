#pragma once

// Picture packs: files beside the program that hold the pictures of the
// splash and login windows. A picture is named by a resource indicator, the
// pack's file name, ":" and the resource name ("imagini.re:login").
//
// Pack layout (little-endian): the entry count n (signed 32-bit), n directory
// entries of 138 bytes, then the pictures' bytes at the offsets the entries
// give. Entry: name length (1 byte, 0..128), 128 name bytes, picture size
// (signed 32-bit), picture offset from the start of the file (signed 32-bit),
// kind (1 byte: 1 BMP, 2 JPEG, 3 PNG).

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace glebar {

inline constexpr int MarimeIntrareResursa = 138;
inline constexpr int LungimeMaximaNumeResursa = 128;

enum TipResursa : std::uint8_t { ResursaBmp = 1, ResursaJpeg = 2, ResursaPng = 3 };

struct ResursaExterna
{
    QByteArray Date;
    std::uint8_t Tip = 0;
};

struct IntrareResursa
{
    QString Nume; // Latin-1, at most 128 characters
    std::uint8_t Tip = ResursaPng;
    QByteArray Date;
};

// The file part (before the last ":") and the resource part (after it), both
// trimmed. An indicator without ":" or with the last ":" among its first two
// characters raises the indicator message.
void ImparteIndicativ(const QString &indicativ, QString &fisier, QString &resursa);

// The path of a file in the folder whose name matches without regard to case
// (the exact name first); empty when there is none.
QString GasesteFisier(const QString &director, const QString &numeFisier);

// The pack's path: the file part as written, else its file name in the
// program's folder, else (with siInER) in its subfolder "ER"; empty when in
// none of them.
QString CautaPachet(const QString &fisier, const QString &directorProgram, bool siInER);

// Finds the pack: the file part as written, else its file name in the
// program's folder, else in the program folder's subfolder "ER" (names matched
// without regard to case). Raises "NU gasesc resursa externa " + the name.
// directorProgram empty: the folder of the running program.
QString GasestePachet(const QString &fisier, const QString &directorProgram = QString());

// The resource's bytes and kind: the first entry whose trimmed name equals the
// resource name without regard to case. A pack whose count, offsets, sizes or
// name lengths do not fit the file raises a format error; a missing resource
// raises "Nu am gasit resursa "<name>" in fisierul" CR LF + the file name.
ResursaExterna CitesteResursaExterna(const QString &indicativ, const QString &directorProgram = QString());

// Reads a resource from a pack already found.
ResursaExterna CitesteResursaDinPachet(const QString &caleFisier, const QString &resursa);

// The bytes of a pack holding the entries in their order.
QByteArray ScriePachetResurse(const std::vector<IntrareResursa> &intrari);

} // namespace glebar
