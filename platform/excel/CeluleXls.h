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

QByteArray CadruFoi(const QStringList &foi);
QByteArray CadruFoaie(const TFoaieXls &foaie);
// The frame read back; nothing when it is not a whole, well-formed frame.
std::optional<QStringList> FoiDinCadru(const QByteArray &cadru);
std::optional<TFoaieXls> FoaieDinCadru(const QByteArray &cadru);

} // namespace glebar
