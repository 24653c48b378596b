/*
 * Encodes and decodes the header-prefixed Base64 variant described in the header, moving data
 * between two QIODevices. Both directions share a value table built at compile time from the
 * alphabet, and group codecs that turn whole 3-byte groups into 4 characters and back. Encoding
 * writes the size header, then blocks, then pairs of groups, then a zero-padded tail, each piece
 * as soon as it is read. Decoding derives the same piece lengths from the header's size, gathers
 * all bytes in memory and writes them once.
 */
#include "foundation/config/ZubBase64.h"

#include "platform/core/Exceptions.h"

#include <QByteArray>

#include <array>

namespace glebar {

namespace {

constexpr char Alfabet[] = "+-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int OctetiPeGrup = 3;
constexpr int CaracterePeGrup = 4;
// A pair is two groups, 6 bytes as 8 characters. The header and the tail are one pair each.
constexpr int OctetiPePereche = 6;
constexpr int CaracterePePereche = 8;
constexpr qint64 CaracterePeAntet = 8;

// Value of each character code, -1 outside the alphabet.
constexpr std::array<int, 256> ValoriCaractere()
{
    // Every code starts at -1, so any byte outside the 64 characters is caught by
    // DecodificaGrupuri.
    std::array<int, 256> valori{};
    for (int &v : valori)
        v = -1;
    for (int i = 0; i < 64; ++i)
        valori[static_cast<unsigned char>(Alfabet[i])] = i;
    return valori;
}
constexpr std::array<int, 256> Valori = ValoriCaractere();
// The literal holds 64 characters plus its terminator. The 6-bit indexes below never exceed 63.
static_assert(sizeof(Alfabet) == 65);

// Characters of whole groups of 3 bytes.
QByteArray CodificaGrupuri(const QByteArray &octeti)
{
    QByteArray text;
    // Only whole groups are encoded and trailing bytes beyond a multiple of 3 are dropped. The
    // callers pass blocks (30723 = 3 × 10241), runs of pairs or a padded 6-byte tail.
    text.resize(octeti.size() / OctetiPeGrup * CaracterePeGrup);
    const auto *o = reinterpret_cast<const unsigned char *>(octeti.constData());
    char *t = text.data();
    for (qsizetype i = 0; i + OctetiPeGrup <= octeti.size(); i += OctetiPeGrup) {
        // The 24 bits are cut into four 6-bit values, most significant first. Bytes 0, 0, 1 give
        // values 0, 0, 0, 1, that is "+++-".
        const unsigned b0 = o[i], b1 = o[i + 1], b2 = o[i + 2];
        *t++ = Alfabet[b0 >> 2];
        *t++ = Alfabet[((b0 & 3) << 4) | (b1 >> 4)];
        *t++ = Alfabet[((b1 & 15) << 2) | (b2 >> 6)];
        *t++ = Alfabet[b2 & 63];
    }
    return text;
}

// Bytes of whole groups of 4 characters; a character outside the alphabet
// means a damaged text.
QByteArray DecodificaGrupuri(const QByteArray &text)
{
    QByteArray octeti;
    octeti.resize(text.size() / CaracterePeGrup * OctetiPeGrup);
    char *o = octeti.data();
    // The three bytes are rebuilt from the four 6-bit values in the order CodificaGrupuri wrote
    // them.
    for (qsizetype i = 0; i + CaracterePeGrup <= text.size(); i += CaracterePeGrup) {
        unsigned v[CaracterePeGrup];
        for (int j = 0; j < CaracterePeGrup; ++j) {
            const int valoare = Valori[static_cast<unsigned char>(text[i + j])];
            if (valoare < 0)
                throw Exception(QLatin1String(ZubBase64EroareTextDeteriorat));
            v[j] = static_cast<unsigned>(valoare);
        }
        *o++ = static_cast<char>((v[0] << 2) | (v[1] >> 4));
        *o++ = static_cast<char>(((v[1] & 15) << 4) | (v[2] >> 2));
        *o++ = static_cast<char>(((v[2] & 3) << 6) | v[3]);
    }
    return octeti;
}

void Rebobineaza(QIODevice &sursa)
{
    // Both directions always work on the whole device, whatever was read from it before.
    if (sursa.pos() != 0)
        sursa.seek(0);
}

void VerificaLimita(const QIODevice &sursa, qint64 limita)
{
    // A limit of zero or less means no limit. The size is the one the device reports.
    if (limita > 0 && sursa.size() > limita)
        throw Exception(QLatin1String(ZubBase64EroareLimita) + QString::number(limita));
}

void Scrie(QIODevice &destinatie, const QByteArray &date)
{
    // A short write, or a failed one returning -1, raises with the device's error text.
    if (destinatie.write(date) != date.size())
        throw Exception(QStringLiteral("Nu pot scrie datele: %1").arg(destinatie.errorString()));
}

} // namespace

qint64 ZubBase64LungimeText(qint64 n)
{
    // For n = 10 there is no block, the rest is 10, one pair gives 8 characters, the 4-byte tail
    // gives 8, and the header gives 8: 24 characters in all.
    const qint64 blocuri = n / ZubBase64OctetiPeBloc;
    const qint64 rest = n % ZubBase64OctetiPeBloc;
    return CaracterePeAntet + ZubBase64CaracterePeBloc * blocuri +
           CaracterePePereche * (rest / OctetiPePereche) +
           (rest % OctetiPePereche > 0 ? CaracterePePereche : 0);
}

void ZubBase64Encode(QIODevice &source, QIODevice &target, qint64 limit)
{
    Rebobineaza(source);
    VerificaLimita(source, limit);
    const qint64 marime = source.size();
    // The header's 6 bytes hold only 48 bits of size.
    if (marime >= ZubBase64MarimeMaxima)
        throw Exception(QLatin1String(ZubBase64EroarePreaMare));

    QByteArray antet(OctetiPePereche, '\0');
    // The size is stored least significant byte first. The check above makes the bits past 48
    // zero.
    for (int i = 0; i < OctetiPePereche; ++i)
        antet[i] = static_cast<char>(marime >> (8 * i));
    Scrie(target, CodificaGrupuri(antet));

    // Blocks, then the pairs of groups of the rest (read together: the
    // groups are the same), then the tail.
    const qint64 blocuri = marime / ZubBase64OctetiPeBloc;
    const qint64 rest = marime % ZubBase64OctetiPeBloc;
    // A shorter read means the device ended before the size it reported.
    const auto citeste = [&source](qint64 cit) {
        const QByteArray octeti = source.read(cit);
        if (octeti.size() != cit)
            throw Exception(QLatin1String(ZubBase64EroareFinal));
        return octeti;
    };
    for (qint64 b = 0; b < blocuri; ++b)
        Scrie(target, CodificaGrupuri(citeste(ZubBase64OctetiPeBloc)));
    // With a rest of 10, the 6 bytes of one pair are read here and 4 are left for the tail.
    if (rest >= OctetiPePereche)
        Scrie(target, CodificaGrupuri(citeste(rest / OctetiPePereche * OctetiPePereche)));
    // Asking for a full pair catches both a source that ended early and one holding bytes beyond
    // its size, since either gives a count other than rest % 6.
    QByteArray coada = source.read(OctetiPePereche);
    if (coada.size() != rest % OctetiPePereche)
        throw Exception(QLatin1String(ZubBase64EroareFinal));
    if (!coada.isEmpty()) {
        // The zero padding makes the tail a full pair of 8 characters. The decoder drops it by
        // truncating to the header's size.
        coada.append(QByteArray(OctetiPePereche - coada.size(), '\0'));
        Scrie(target, CodificaGrupuri(coada));
    }
}

void ZubBase64Decode(QIODevice &source, QIODevice &target, qint64 limit)
{
    Rebobineaza(source);
    VerificaLimita(source, limit);
    const auto citeste = [&source](qint64 cit) {
        const QByteArray text = source.read(cit);
        if (text.size() != cit)
            throw Exception(QLatin1String(ZubBase64EroareTextDeteriorat));
        return text;
    };

    const QByteArray antet = DecodificaGrupuri(citeste(CaracterePeAntet));
    qint64 marime = 0;
    // The size is rebuilt from the most significant byte down, mirroring the encoder: bytes 10, 0,
    // 0, 0, 0, 0 give 10.
    for (int i = OctetiPePereche - 1; i >= 0; --i)
        marime = (marime << 8) | static_cast<unsigned char>(antet[i]);
    // Matching the whole length against the one the size implies rejects truncated or lengthened
    // text and a damaged header before any large read.
    if (source.size() != ZubBase64LungimeText(marime))
        throw Exception(QLatin1String(ZubBase64EroareTextDeteriorat));

    // Every character is checked before the first byte is written.
    const qint64 blocuri = marime / ZubBase64OctetiPeBloc;
    const qint64 rest = marime % ZubBase64OctetiPeBloc;
    QByteArray octeti;
    // The extra 6 bytes leave room for the tail's zero padding before truncation.
    octeti.reserve(marime + OctetiPePereche);
    for (qint64 b = 0; b < blocuri; ++b)
        octeti.append(DecodificaGrupuri(citeste(ZubBase64CaracterePeBloc)));
    if (rest >= OctetiPePereche)
        octeti.append(DecodificaGrupuri(citeste(rest / OctetiPePereche * CaracterePePereche)));
    if (rest % OctetiPePereche > 0)
        octeti.append(DecodificaGrupuri(citeste(CaracterePePereche)));
    // Drops the tail's padding. For a size of 10, the 12 decoded bytes are cut to 10.
    octeti.truncate(marime);
    Scrie(target, octeti);
}

} // namespace glebar
