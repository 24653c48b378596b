#pragma once
// The town hall's data as the "Date primarie" page reads and writes it: the
// identity in the one row of CONFIGURARE, the document signatures of
// SEMNATURI and the emblems of CFG_EMBLEME. Every routine runs inside the
// caller's transaction.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QVariant>

#include <array>
#include <vector>

namespace glebar {

class Transaction;

struct TDatePrimarie
{
    QString DenumirePrimarie, Localitate, Judet, Strada, Nr, Telefon, Fax;
    QVariant Siruta;      // null when the column is NULL
    QString GrupezLocSub; // "D", "N", or empty for NULL
};

// False when CONFIGURARE holds no row (the data is left as it was).
bool CitesteDatePrimarie(Transaction &tr, TDatePrimarie &date);
// Writes the identity into every row of CONFIGURARE (it holds one). Each text
// is checked first against its column (VerificaTextDeStocat).
void ScrieDatePrimarie(Transaction &tr, const TDatePrimarie &date);

// One row of SEMNATURI: a document with the five signature positions from
// left to right, each a function title and the signer's name.
struct TSemnatura
{
    int IdDocument = -1; // -1 for a row not stored yet
    QString Document;
    int Nr = 0;
    std::array<QString, 5> Functie;
    std::array<QString, 5> Semnatar;
    bool Modificata = false;
};

inline constexpr int LungimeTextSemnatura = 128;

// Every row, in ID_DOCUMENT order.
std::vector<TSemnatura> CitesteSemnaturi(Transaction &tr);
// Updates the changed rows, inserts the new ones (ID_DOCUMENT after the
// largest) and gives them their ids; no row is deleted. A row without a
// document name is refused: "Completati denumirea documentului pentru fiecare
// rand de semnaturi!".
void ScrieSemnaturi(Transaction &tr, std::vector<TSemnatura> &semnaturi);

// Emblems are stored as the picture file's bytes, encoded and cut in pieces of
// this many characters (the column's length).
inline constexpr int LungimePiesaEmblema = 3200;
// The largest picture file an emblem may have.
inline constexpr qint64 MarimeMaximaEmblema = 1024 * 1024;

// The picture of an emblem file's bytes; raises with the reason when the
// bytes are not a JPEG or PNG picture that can be read, or are larger than
// MarimeMaximaEmblema.
QImage VerificaEmblema(const QByteArray &octeti);
// The white square of a missing emblem as JPEG bytes.
QByteArray OctetiPatratAlb();
// Replaces the stored lines of the emblem cod with the bytes (checked with
// VerificaEmblema first).
void ScrieEmblema(Transaction &tr, const QString &cod, const QByteArray &octeti);

} // namespace glebar
