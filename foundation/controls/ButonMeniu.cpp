/*
 * Makes the button open its menu on any click and pads its right side for the arrow.
 */
#include "foundation/controls/ButonMeniu.h"

#include <QToolButton>

namespace glebar {

void PregatesteButonMeniu(QToolButton &buton)
{
    buton.setPopupMode(QToolButton::InstantPopup);
    buton.setStyleSheet(QStringLiteral("QToolButton { padding: 3px 14px 3px 6px; }"));
}

} // namespace glebar
