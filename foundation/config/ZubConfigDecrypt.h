#pragma once

// Opening of the enciphered configuration texts that stand beside the program
// (cfg_cap.bin, adeverinte.bin, istoric.bin, solutii.bin, cerinte.bin). A file
// holds two lines (further lines are ignored):
//   1. the key line: Base64 of RSA blocks carrying the key text, opened with
//      the public key below;
//   2. the body line: Base64 of the Blowfish-ECB ciphertext keyed by the MD5 of
//      the key text; the last block's last byte counts its data bytes (0 to 7).
// The plain text is 8-bit, code page 1250, in lines.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace glebar {

// The public half of the key that seals the configuration texts
// (tools/seal/glebar-seal.key holds the pair).
inline constexpr char ModulCheieConfigurare[] =
    "CFA26421894AB9C469F6453EBF6997E83667ADB660F90AB533A942769CA57EC57ABBD4B5A1422DEE59FF7DD5355189F2"
    "7EEAB720F9E37974216A87ABADB74B2DEC68F48C6A78DAAE5036014FE080DF1CB0AC1AB938774261A9381CAA1DA612AA"
    "5059C186AE681214F21A0BD300A3B16FBE69F5FDDBBCC8FBC22E2DF3E6FDD3A3";
inline constexpr char ExponentCheieConfigurare[] = "0101";

inline constexpr char EroareFormatConfigurare[] = "Invalid file format";

// The plain bytes of an envelope given by its two lines, opened with the public
// key (modulus and exponent as hexadecimal texts). Raises glebar::Exception
// with the texts of DecripteazaRSA, "Invalid Base64 Character" or "Invalid
// file format" (a body that is not a positive multiple of 8 bytes, or whose
// last block counts more than 7 bytes).
QByteArray DeschidePlicConfigurare(const QString &linieCheie, const QString &linieCorp, const QString &modul,
                                   const QString &exponent);

// Replaces the two lines of an envelope in the list with its plain lines
// (opened with the stored public key, code page 1250, split at CR LF, CR or
// LF; a final line break adds no empty line). Fewer than two lines raise
// EListError ("List index out of bounds (n)"); every other failure raises as
// DeschidePlicConfigurare. On failure the list is left as it was.
void DecripteazaConfigurare(QStringList &linii);

} // namespace glebar
