#pragma once

// A tool button that opens its menu at a click, with room for the menu's
// arrow beside the caption (the style draws the arrow over the text's end
// otherwise).

class QToolButton;

namespace glebar {

void PregatesteButonMeniu(QToolButton &buton);

} // namespace glebar
