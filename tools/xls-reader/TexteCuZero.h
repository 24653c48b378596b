#pragma once

// FreeXL hands a cell's text over as a C string: a zero character inside it
// cuts the text there without a word. This reads the workbook's texts itself
// (the compound file, the shared strings and the worksheet's cells that name
// them) only to find the cells whose text holds a zero character, with their
// whole text, so that the program refuses them as it refuses any other control
// character. Anything it cannot follow yields nothing: FreeXL's reading stands.

#include <QByteArray>
#include <QString>

#include <map>
#include <utility>

// (0-based row, column) -> the whole text of a cell holding a zero character,
// in the worksheet of 0-based index foaie.
std::map<std::pair<int, int>, QString> TexteCuZero(const QByteArray &fisier, int foaie);
