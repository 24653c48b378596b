#pragma once

// Conversions between the program's texts (QString) and 8-bit texts in a
// single-byte code page (1250 for Romanian, 1252 for Western texts).
//
// Code page 1250 is checked once, on first use: when its ten Romanian letters
// do not survive a round trip, every conversion asked for code page 1250 uses
// the ANSI fallback code page (1252) for the rest of the run.

#include "platform/core/CodePage.h"

#include <QByteArray>
#include <QString>

namespace glebar {

inline constexpr int CodePageEuropaCentrala = CodePage1250;
inline constexpr int CodePageEuropaOccidentala = CodePage1252;
// The system's ANSI code page, used in place of 1250 when the check fails.
inline constexpr int CodePageAnsiImplicit = CodePage1252;

// 8-bit text -> wide text. The text ends at its first zero byte.
// A code page other than 1250 or 1252 raises EConvertError.
QString AnsiToWideCP(const QByteArray &text, int codePage);

// Wide text -> 8-bit text. The text ends at its first zero character. The
// comma-below letters are first folded to their cedilla forms
// (NormalizeazaDiacritice); a character the code page lacks becomes "?".
// A code page other than 1250 or 1252 raises EConvertError.
QByteArray WideToAnsiCP(const QString &text, int codePage);

// Replaces the comma-below letters (Ș ș Ț ț, as Linux keyboards type them)
// with the cedilla letters of code page 1250 (Ş ş Ţ ţ); the length is unchanged.
QString NormalizeazaDiacritice(const QString &text);

// The start-up check: true when the ten Romanian letters of code page 1250
// survive the round trip 8-bit -> wide -> 8-bit. Made once, on first use.
bool CodePage1250Disponibil();

// The first character of a text (a whole character: both halves of a
// surrogate pair) that a text column of code page 1250 cannot hold, or an
// empty text when every character fits. The comma-below letters fit (they
// are stored as their cedilla forms); a zero character does not.
QString PrimulCaracterNereprezentabil(const QString &text);

// The message of a character a text column cannot hold: names the field, the
// character (left out when it is a control character) and its code ("U+0418").
QString MesajCaracterNereprezentabil(const QString &numeCamp, const QString &caracter);

// The check every entry of text bound for the database makes: raises, with a
// message naming the field, when the text holds a character that code page
// 1250 cannot hold or is longer than lungimeMaxima characters (0: no limit).
void VerificaTextDeStocat(const QString &text, const QString &numeCamp, int lungimeMaxima);

// The code page that conversions asked for codePage actually use: 1250 is
// replaced by CodePageAnsiImplicit when the check failed.
int CodePageEfectiv(int codePage);

} // namespace glebar
