#pragma once

// The cells of a .xls worksheet as the program shows them, and the frames in
// which bin/glebar-xls-reader hands the worksheets' names and one worksheet's
// used range back to the program on its standard output. A frame is the magic
// "GLXR", the counts and the texts (each its UTF-8 length, then its bytes; all
// numbers 32-bit big-endian) and the end mark "END."; nothing may follow it.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace glebar {

struct TFoaieXls
{
    int Randuri = 0;                 // the used range: rows 1..Randuri
    int Coloane = 0;                 //                  and columns 1..Coloane
    std::vector<QStringList> Celule; // Celule[row][column], 0-based, Randuri x Coloane
};

// The text of a number as the program writes it in a cell: no decimals for an
// integer value, "," before the decimals otherwise.
QString TextNumarCelula(double valoare);
// "YYYY-MM-DD[ HH:MM:SS]" as dd/mm/yyyy[ hh:mm:ss].
QString TextDataCelula(const QString &iso);

// What the program takes from a worksheet: the characters of one cell (the
// register's longest text holds 1,024) and of all its cells together (999 rows
// of 256 cells of 30 characters). The reader refuses a worksheet beyond them.
inline constexpr int MaximCaractereCelula = 4096;
inline constexpr qint64 MaximCaractereFoaie = 8'000'000;

// The letters of a column, 0-based: "A".."Z", "AA".."ZZ".
QString LitereColoanaXls(int index);

// Why the reader refused a worksheet it could open, in a frame of its own
// (magic "GLXE", then the reason, the 0-based row and column of the cell, and
// the size found, 32-bit big-endian, and the end mark).
struct TRefuzXls
{
    enum TMotiv { CelulaPreaLunga = 1, FoaiePreaMare = 2, FaraMemorie = 3 };
    TMotiv Motiv = FoaiePreaMare;
    int Rand = 0;
    int Coloana = 0;
    qint64 Marime = 0; // the cell's characters, or the worksheet's so far
};

QByteArray CadruRefuz(const TRefuzXls &refuz);
std::optional<TRefuzXls> RefuzDinCadru(const QByteArray &cadru);

QByteArray CadruFoi(const QStringList &foi);
QByteArray CadruFoaie(const TFoaieXls &foaie);
// The frame read back; nothing when it is not a whole, well-formed frame.
std::optional<QStringList> FoiDinCadru(const QByteArray &cadru);
std::optional<TFoaieXls> FoaieDinCadru(const QByteArray &cadru);

} // namespace glebar
