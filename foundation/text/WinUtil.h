#pragma once

// General routines: Romanian texts (the "@" notation and folding of letters
// with diacritics), splitting and padding, identity numbers (CNP) and locality
// codes (SIRUTA), value, date and time texts, colour shades, files and paths.
// The character tests and the area units live in the two companions included
// below.

#include "foundation/text/ZubCaractere.h"
#include "foundation/text/ZubSuprafete.h"
#include "platform/core/Color.h"
#include "platform/core/Currency.h"
#include "platform/core/ValoriText.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <cstdint>
#include <vector>

namespace glebar {

// ---- Romanian texts ----------------------------------------------------------

// Expands the "@" notation: @a ă, @A Ă, @h â, @H Â, @i î, @I Î, @s ş, @S Ş,
// @t ţ, @T Ţ, @@ @; "@" before any other character drops both, a final "@" is
// dropped.
QString TextCuDiacritice(const QString &text);

// Folds the Romanian letters with diacritics (cedilla and comma-below forms) to
// plain letters, and "?" to "t"; the length is unchanged.
QString FaraDiacritice(const QString &text);

// ---- Splitting, padding, digits ------------------------------------------------

// Splits the text at any of the delimiter characters into at most maxim parts
// (at least one); the last part keeps any further delimiters.
QStringList ImparteText(const QString &delimitatori, const QString &text, std::int32_t maxim);

// Prepends the fill character until the text has the given length.
QString CompleteazaLaStanga(const QString &text, int lungime, QChar umplutura);

// The characters 0 to 9 of the text, in their order.
QString DoarCifre(const QString &text);

// ---- Identity numbers -----------------------------------------------------------

// The personal numeric code (CNP) rule for first digits 1, 2, 5 and 6. Never raises.
bool CNPValid(const QString &cnp);
// COD_SEX of a member: "1" (male) or "2" (female) from a valid CNP; an empty
// text (unknown) for a blank or invalid one, which the papers print as neither.
QString CodSexDinCNP(const QString &cnp);

// "5 mar 1975" for a valid CNP, "CNP incorect" otherwise.
QString DataNasteriiDinCNP(const QString &cnp);

// The control digit of a SIRUTA locality code. A non-digit among the first six
// characters (after left-padding with "0" to six) raises EConvertError.
bool CodSirutaValid(const QString &cod);

// ---- Values, dates, times --------------------------------------------------------

// ModulValoare, GrupeazaCifre, the month names, DataZiLuna, DataZiLunaAnScurt and
// DataInLitere come from platform/core/ValoriText.h.

// Fixed-point value (four decimals) with "." thousands groups and the first
// `zecimale` decimals (cut, not rounded) after ", " (comma and blank).
QString FormateazaValoare(std::int32_t zecimale, Currency valoare);
// The same with "," alone before the decimals.
QString FormateazaValoareCompact(std::int32_t zecimale, Currency valoare);

// 05.03.2012
QString DataPunct(const QDate &data);
// 7:05:09
QString OraInText(const QTime &ora);

// ---- Colours ----------------------------------------------------------------------

// The red, green and blue components (0..255) of a colour, system colours resolved.
void ComponenteRgb(TColor culoare, int &rosu, int &verde, int &albastru);

// Adds each delta to its component and clamps it to 0..255.
TColor AjusteazaCuloare(int deltaRosu, int deltaVerde, int deltaAlbastru, TColor culoare);

TColor MaiDeschis10(TColor culoare);
TColor MaiDeschis20(TColor culoare);
TColor NuantaRosie10(TColor culoare);
TColor NuantaRosie20(TColor culoare);
TColor NuantaVerde10(TColor culoare);
TColor NuantaVerde20(TColor culoare);
TColor NuantaAlbastra10(TColor culoare);
TColor NuantaAlbastra20(TColor culoare);

// Components 0..255 <-> hue, saturation and value in 0..1 (hexcone model).
void RgbInHsv(int rosu, int verde, int albastru, double &h, double &s, double &v);
void HsvInRgb(double h, double s, double v, int &rosu, int &verde, int &albastru);

// n + 1 colours from c1 (k = 0) towards c2 through HSV, the last one step short
// of c2; a negative n gives none.
std::vector<TColor> GradientCulori(TColor c1, TColor c2, int n);

// ---- Files and paths ---------------------------------------------------------------

// The user's temporary folder, read once on first use and kept for the run.
QString DirectorTemporar();

// Forward slashes become backslashes, runs of backslashes collapse into one; a
// leading pair of backslashes (network prefix) is kept.
QString NormalizeazaCale(const QString &cale);

// DirectorTemporar/prefix_n.extensie for the smallest n >= 1 naming neither a
// file nor a folder. Nothing is created.
QString NumeFisierTemporarUnic(const QString &prefix, const QString &extensie);

// True when the owner may not write the file; a missing file counts as read-only.
bool FisierDoarCitire(const QString &numeFisier);

// True when both files have the same contents; a file that cannot be opened
// raises EFOpenError.
bool FisiereIdentice(const QString &fisier1, const QString &fisier2);

} // namespace glebar
