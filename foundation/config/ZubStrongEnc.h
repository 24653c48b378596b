#pragma once

// RSA deciphering of a text: the Base64 text of one or more 1024-bit RSA
// blocks, each raised to the public exponent and stripped of its PKCS #1 v1.5
// padding.

#include <QByteArray>
#include <QString>

namespace glebar {

// textCifrat: Base64 text (standard alphabet) of 128-byte blocks; modul and
// exponent: the public key as hexadecimal texts. Returns the data bytes of all
// blocks joined. Raises glebar::Exception: "Invalid Base64 Character",
// "RSA decoding error: Block too small" (also for a short last block or no
// block at all), "... Block too large", "... Invalid block type",
// "... Invalid block format".
QByteArray DecripteazaRSA(const QString &textCifrat, const QString &modul, const QString &exponent);

} // namespace glebar
