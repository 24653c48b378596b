/*
 * Writes and reads the frames that carry worksheet names, one worksheet's cells and a refusal, and
 * formats numbers, dates and column letters as cell text. A frame is a four-character magic,
 * 32-bit big-endian numbers, texts given as their UTF-8 length followed by their bytes, and a
 * four-character end mark. The writers build a frame by calling Inceput, then ScrieNumar and
 * ScrieText, then Incheie, in that order. The readers go through Cititor, which turns false at the
 * first short or oversized read and stays false. So each parser reads every field first and checks
 * the result once, at the end.
 */
#include "platform/excel/CeluleXls.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace glebar {

namespace {

constexpr char Magic[4] = {'G', 'L', 'X', 'R'};
constexpr char MagicRefuz[4] = {'G', 'L', 'X', 'E'};
constexpr char Sfarsit[4] = {'E', 'N', 'D', '.'};

// For example, 300 is written as the bytes 00 00 01 2C.
void ScrieNumar(QByteArray &cadru, quint32 n)
{
    const quint32 be = qToBigEndian(n);
    cadru.append(reinterpret_cast<const char *>(&be), 4);
}

// The prefix counts UTF-8 bytes, not QChars, so "ă" has a length of 2.
void ScrieText(QByteArray &cadru, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    ScrieNumar(cadru, quint32(utf8.size()));
    cadru.append(utf8);
}

QByteArray Inceput()
{
    return QByteArray(Magic, 4);
}

void Incheie(QByteArray &cadru)
{
    cadru.append(Sfarsit, 4);
}

// Reads a frame front to back; every count is checked against the bytes left,
// so a damaged frame can never ask for more memory than it holds.
class Cititor
{
public:
    // The position moves past the magic even when it does not match; with ok_ false, every later
    // read returns 0 or an empty text.
    explicit Cititor(const QByteArray &cadru, const char *magic = Magic) : cadru_(cadru)
    {
        ok_ = cadru_.startsWith(QByteArray::fromRawData(magic, 4));
        poz_ = 4;
    }
    bool Ok() const { return ok_; }
    qsizetype Ramas() const { return cadru_.size() - poz_; }

    // With fewer than 4 bytes left, this returns 0 and clears ok_, and ok_ never becomes true
    // again.
    quint32 Numar()
    {
        if (!ok_ || Ramas() < 4) {
            ok_ = false;
            return 0;
        }
        const quint32 n = qFromBigEndian<quint32>(cadru_.constData() + poz_);
        poz_ += 4;
        return n;
    }
    QString Text()
    {
        const quint32 lungime = Numar();
        // The comparison is made in 64 bits, so a length near 2^32 cannot wrap past the check.
        if (!ok_ || lungime > quint64(Ramas())) {
            ok_ = false;
            return QString();
        }
        const QString text = QString::fromUtf8(cadru_.constData() + poz_, qsizetype(lungime));
        poz_ += qsizetype(lungime);
        return text;
    }
    // The end mark, and nothing after it.
    bool Incheiat()
    {
        // Ramas() == 4 means only the end mark is left, so any bytes after it fail the frame.
        ok_ = ok_ && Ramas() == 4 && cadru_.endsWith(QByteArray::fromRawData(Sfarsit, 4));
        return ok_;
    }

private:
    const QByteArray &cadru_;
    qsizetype poz_ = 0;
    bool ok_ = false;
};

} // namespace

// Index 27 gives 27 − 26 = 1, which is 'A' + 0 followed by 'A' + 1, so "AB"; index 701 gives 675,
// which is 25 and 25, so "ZZ".
QString LitereColoanaXls(int index)
{
    if (index < 26)
        return QString(QChar(u'A' + index));
    index -= 26;
    return QString(QChar(u'A' + index / 26)) + QChar(u'A' + index % 26);
}

QByteArray CadruRefuz(const TRefuzXls &refuz)
{
    // Each field is written as 32 bits; Marime is capped at 0xffffffff so that a larger size still
    // fits.
    QByteArray cadru(MagicRefuz, 4);
    for (const qint64 n : {qint64(refuz.Motiv), qint64(refuz.Rand), qint64(refuz.Coloana),
                           std::min<qint64>(refuz.Marime, 0xffffffff)})
        ScrieNumar(cadru, quint32(n));
    Incheie(cadru);
    return cadru;
}

std::optional<TRefuzXls> RefuzDinCadru(const QByteArray &cadru)
{
    Cititor c(cadru, MagicRefuz);
    const quint32 motiv = c.Numar();
    TRefuzXls refuz;
    // Clearing the top bit keeps the row and column non-negative when they are cast to int.
    refuz.Rand = int(c.Numar() & 0x7fffffff);
    refuz.Coloana = int(c.Numar() & 0x7fffffff);
    refuz.Marime = c.Numar();
    // The reason is checked only after every field is read; values outside
    // CelulaPreaLunga..FaraMemorie are rejected.
    if (!c.Incheiat() || motiv < TRefuzXls::CelulaPreaLunga || motiv > TRefuzXls::FaraMemorie)
        return std::nullopt;
    refuz.Motiv = TRefuzXls::TMotiv(motiv);
    return refuz;
}

QString TextNumarCelula(double valoare)
{
    if (!std::isfinite(valoare))
        return QStringLiteral("#Eroare");
    // Whole values below 1e15 print without decimals, so 42.0 gives "42"; 2.5 goes on to "2,5"
    // with up to 15 significant digits.
    if (valoare == std::floor(valoare) && std::fabs(valoare) < 1e15)
        return QString::number(static_cast<long long>(valoare));
    return QString::number(valoare, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString TextDataCelula(const QString &iso)
{
    // Characters 8–9 become the day, 5–6 the month and 0–3 the year; anything after character 10,
    // such as a time, is kept as written.
    if (iso.size() < 10 || iso[4] != QLatin1Char('-'))
        return iso;
    return iso.mid(8, 2) + QLatin1Char('/') + iso.mid(5, 2) + QLatin1Char('/') + iso.left(4) + iso.mid(10);
}

QByteArray CadruFoi(const QStringList &foi)
{
    QByteArray cadru = Inceput();
    ScrieNumar(cadru, quint32(foi.size()));
    for (const QString &nume : foi)
        ScrieText(cadru, nume);
    Incheie(cadru);
    return cadru;
}

QByteArray CadruFoaie(const TFoaieXls &foaie)
{
    QByteArray cadru = Inceput();
    ScrieNumar(cadru, quint32(foaie.Randuri));
    ScrieNumar(cadru, quint32(foaie.Coloane));
    for (const QStringList &rand : foaie.Celule)
        for (const QString &text : rand)
            ScrieText(cadru, text);
    Incheie(cadru);
    return cadru;
}

std::optional<QStringList> FoiDinCadru(const QByteArray &cadru)
{
    Cititor c(cadru);
    const quint32 numar = c.Numar();
    // Each name needs at least its 4-byte length, so a count above Ramas()/4 is rejected before
    // anything is read.
    if (!c.Ok() || numar > quint64(c.Ramas()) / 4)
        return std::nullopt;
    QStringList foi;
    for (quint32 i = 0; i < numar && c.Ok(); ++i)
        foi << c.Text();
    if (!c.Incheiat())
        return std::nullopt;
    return foi;
}

std::optional<TFoaieXls> FoaieDinCadru(const QByteArray &cadru)
{
    Cititor c(cadru);
    const quint32 randuri = c.Numar();
    // Counts must fit in an int and be both zero or both non-zero; the product is taken in 64
    // bits, so 70000 × 70000 cannot wrap.
    const quint32 coloane = c.Numar();
    // every cell takes at least its length
    if (!c.Ok() || randuri > 0x7fffffffu || coloane > 0x7fffffffu || (randuri == 0) != (coloane == 0) ||
        quint64(randuri) * coloane > quint64(c.Ramas()) / 4)
        return std::nullopt;
    TFoaieXls foaie;
    foaie.Randuri = int(randuri);
    foaie.Coloane = int(coloane);
    // Texts are read row by row, in the same order that CadruFoaie writes them.
    foaie.Celule.resize(randuri);
    for (QStringList &rand : foaie.Celule) {
        rand.reserve(qsizetype(coloane));
        // The loop stops at the first failed read; Incheiat then rejects the whole frame.
        for (quint32 col = 0; col < coloane && c.Ok(); ++col)
            rand << c.Text();
    }
    if (!c.Incheiat())
        return std::nullopt;
    return foaie;
}

} // namespace glebar
