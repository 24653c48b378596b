#pragma once

// The stored text of an emblem for the tests: a picture of one colour, as
// JPEG, encoded in the emblems' Base64 variant.

#include "foundation/config/ZubBase64.h"

#include <QBuffer>
#include <QImage>
#include <QString>

namespace glebar::test {

inline QString TextEmblema(const QSize &marime, Qt::GlobalColor culoare)
{
    QImage imagine(marime, QImage::Format_RGB32);
    imagine.fill(culoare);
    QByteArray jpeg;
    QBuffer b(&jpeg);
    b.open(QIODevice::WriteOnly);
    imagine.save(&b, "JPEG", 95);
    QBuffer sursa(&jpeg);
    sursa.open(QIODevice::ReadOnly);
    QByteArray text;
    QBuffer tinta(&text);
    tinta.open(QIODevice::WriteOnly);
    ZubBase64Encode(sursa, tinta, 0);
    return QString::fromLatin1(text);
}

} // namespace glebar::test
