#pragma once

// The town hall's emblems (the national coat of arms "NATIONALA" and the
// seat's emblem "RESEDINTA"), stored in CFG_EMBLEME as numbered lines of
// encoded text that together form a JPEG or PNG picture.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace glebar {

class Transaction;

// The picture given for a missing or damaged emblem: 256 by 256 pixels of white.
QImage PatratAlb();

// The picture format of an emblem's bytes, told by their signature: "JPEG",
// "PNG", or none for any other content.
const char *FormatEmblema(const QByteArray &octeti);

// The bytes of the emblem cod as stored: its lines in IDX_LINIE order, each
// trimmed, joined and decoded; empty when it has no line. Runs inside the
// caller's transaction; a damaged text raises.
QByteArray OctetiEmblema(Transaction &tr, const QString &cod);

// Fills imagine with the emblem cod: its lines in IDX_LINIE order, each
// trimmed, joined and decoded, read as JPEG or PNG. Runs inside the caller's
// transaction, which it neither starts nor ends. Any failure (no line, a
// damaged text or picture, a closed connection, no active transaction) gives
// the white square; nothing is raised.
void IncarcaEmblema(Transaction &tr, const QString &cod, QImage &imagine);

// The same in the data module's transaction (the white square without one).
void IncarcaEmblema(const QString &cod, QImage &imagine);

} // namespace glebar
