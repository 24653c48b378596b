#pragma once

// The small pictures of the main list: the edit icon (index 0) and the four
// person types (1 local natural person, 2 non-resident natural person, 3
// local legal person, 4 non-resident legal person), drawn by the program.

#include <QIcon>
#include <QPixmap>

#include <vector>

namespace glebar {

inline constexpr int MarimeImagineLista = 16;

// Image index of the list: 0 edit, 1..4 the person type.
QPixmap ImagineLista(int index, int marime = MarimeImagineLista);

// The five icons, by index.
std::vector<QIcon> ImageList1();

} // namespace glebar
