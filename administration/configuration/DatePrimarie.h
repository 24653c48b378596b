#pragma once
// The town hall's data as the "Date primarie" page reads and writes it: the
// identity in the one row of CONFIGURARE, the document signatures of
// SEMNATURI and the emblems of CFG_EMBLEME. Every routine runs inside the
// caller's transaction. The identity is written only while the row still
// holds the values the page read, the signatures only over the rows as they
// were read (their record versions): a value or a row another workstation
// changed or deleted since refuses the write with MesajInregistrareDisparuta
// and nothing of the caller's transaction should then be committed.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <vector>

namespace glebar {

class Transaction;

struct TDatePrimarie
{
    QString DenumirePrimarie, Localitate, Judet, Strada, Nr, Telefon, Fax;
    QVariant Siruta;      // null when the column is NULL
    QString GrupezLocSub; // "D", "N", or empty for NULL

    // The values are compared, not the row's record version: the row also
    // holds the stored year and takes the lock of the documents' numbering,
    // which give it new versions without changing these.
    bool operator==(const TDatePrimarie &) const = default;
};

// False when CONFIGURARE holds no row (the data is left as it was).
bool CitesteDatePrimarie(Transaction &tr, TDatePrimarie &date);
// Writes the identity into the row of CONFIGURARE while it still holds the
// values citite, as the page read them (the row is locked first: another
// workstation's write in progress is waited for, and raises
// DbErrorKind::LockConflict when it changed the row meanwhile); a value
// changed since, or no row, refuses with MesajInregistrareDisparuta. Each
// text is checked first against its column (VerificaTextDeStocat).
void ScrieDatePrimarie(Transaction &tr, const TDatePrimarie &date, const TDatePrimarie &citite);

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
    std::int64_t Versiune = 0; // RDB$RECORD_VERSION as read, or as the last save left it
};

inline constexpr int LungimeTextSemnatura = 128;

// Every row, in ID_DOCUMENT order.
std::vector<TSemnatura> CitesteSemnaturi(Transaction &tr);
// Updates the changed rows (each over the version read), inserts the new ones
// (ID_DOCUMENT after the largest) and gives them their ids and versions; no
// row is deleted. A row without a document name is refused: "Completati
// denumirea documentului pentru fiecare rand de semnaturi!".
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
// The page's save of an emblem it read as citite (its stored bytes then,
// empty for none): one the clerk changed (schimbata) is written only while
// it is still stored as read, else MesajInregistrareDisparuta; one left alone
// is written only when none was stored and none is yet (the white square),
// so that another workstation's emblem stays. True when written.
bool ScrieEmblemaCitita(Transaction &tr, const QString &cod, const QByteArray &octeti,
                        const QByteArray &citite, bool schimbata);

} // namespace glebar
