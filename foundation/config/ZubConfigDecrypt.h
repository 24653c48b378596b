#pragma once

// Opening of the enciphered configuration texts that stand beside the program
// (cfg_cap.bin, adeverinte.bin, istoric.bin, solutii.bin, cerinte.bin). A file
// holds two lines (further lines are ignored):
//   1. the key line: Base64 of RSA blocks carrying the key text, opened with
//      the public key below;
//   2. the body line: Base64 of the Blowfish-ECB ciphertext keyed by the MD5 of
//      the key text; the last block's last byte counts its data bytes (0 to 7).
//      The body opens to the SHA-256 digest of the plain text followed by the
//      plain text (platform/crypto/ConfigSeal.h).
// The plain text is 8-bit, code page 1250, in lines.
//
// A sealed file is taken only exactly as sealed: both lines must be the
// Base64 text the sealing wrote (nothing but its alphabet, the "=" padding and
// unused bits as written; one CR at the end of a line is allowed) and the
// digest must match, so that a file changed in any character is refused whole
// before any of its lines is used. A file sealed without the digest is refused
// as damaged.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace glebar {

// The public half of the key that seals the configuration texts
// (tools/seal/glebar-seal.key holds the pair).
inline constexpr char ModulCheieConfigurare[] =
    "CFA26421894AB9C469F6453EBF6997E83667ADB660F90AB533A942769CA57EC57ABBD4B5A1422DEE59FF7DD5355189F2"
    "7EEAB720F9E37974216A87ABADB74B2DEC68F48C6A78DAAE5036014FE080DF1CB0AC1AB938774261A9381CAA1DA612AA"
    "5059C186AE681214F21A0BD300A3B16FBE69F5FDDBBCC8FBC22E2DF3E6FDD3A3";
inline constexpr char ExponentCheieConfigurare[] = "0101";

// Why an envelope is refused (the end of a sentence that names the file).
inline constexpr char MotivPlicFaraLinii[] = "nu are cele doua linii ale unui fisier sigilat";
inline constexpr char MotivPlicCaractere[] = "contine caractere care nu pot sta intr-un fisier sigilat";
inline constexpr char MotivPlicCheie[] = "cheia lui nu poate fi deschisa cu cheia programului";
inline constexpr char MotivPlicLungime[] = "continutul sigilat are o lungime gresita";
inline constexpr char MotivPlicSigiliu[] =
    "continutul nu se potriveste cu sigiliul lui (fisierul a fost modificat sau este de la alta versiune)";

// A sealed file larger than this is not read at all.
inline constexpr qint64 MarimeMaximaFisierConfigurare = 4 * 1024 * 1024;

// The plain bytes of an envelope given by its two lines, opened with the public
// key (modulus and exponent as hexadecimal texts). Raises glebar::Exception
// with one of the Motiv* texts above.
QByteArray DeschidePlicConfigurare(const QString &linieCheie, const QString &linieCorp, const QString &modul,
                                   const QString &exponent);

// Replaces the two lines of an envelope in the list with its plain lines
// (opened with the stored public key, code page 1250, split at CR LF, CR or
// LF; a final line break adds no empty line). Fewer than two lines raise
// MotivPlicFaraLinii; every other failure raises as DeschidePlicConfigurare.
// On failure the list is left as it was.
void DecripteazaConfigurare(QStringList &linii);

// Reads the sealed file at cale (its lines as a text list reads them: CR LF,
// LF or CR end a line), opens it and hands its plain lines to citeste, whose
// errors refuse the file too. Every refusal raises a Romanian message that
// names the file and says what is wrong: EFOpenError for a file that is
// missing or cannot be read, glebar::Exception for one that is damaged (its
// envelope) or wrong (what citeste raised, e.g. "La linia 3 ...").
void CitesteFisierConfigurare(const QString &cale,
                              const std::function<void(const QStringList &linii)> &citeste);

} // namespace glebar
