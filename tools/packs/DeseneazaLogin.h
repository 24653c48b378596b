#pragma once

#include <QImage>

// The login splash picture: a field under the sky, the agricultural register
// and the program's name, on a shaped outline with a transparent surround.
// The panels of the login splash sit on its blank card (right) and its
// version strip (bottom left).
QImage DeseneazaLogin();
