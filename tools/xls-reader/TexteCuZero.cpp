/*
 * Reads an old Excel workbook's bytes directly to find the cells of one worksheet whose text holds
 * a zero character, with their whole text. FisierCompus checks the compound file header, gathers
 * the allocation table from the header's entries and then from the chain of extra table sectors,
 * reads the directory and the small-sector table, and extracts the Workbook (or Book) stream.
 * TexteCuZero then walks that stream's records: from the globals it notes each worksheet's offset
 * and reads the shared strings through FluxSiruri, keeping those with a zero. It then walks the
 * chosen worksheet's records for cells naming a kept string or carrying their own. Any structure
 * that cannot be followed throws Nerecunoscut, which the function turns into an empty map.
 */
#include "tools/xls-reader/TexteCuZero.h"

#include <algorithm>
#include <vector>

namespace {

// Anything the reading cannot follow ends it.
struct Nerecunoscut
{
};

quint16 Cuvant16(const QByteArray &d, qsizetype poz)
{
    // A read that would pass either end of the bytes throws, so damaged offsets end the reading
    // instead of reading out of range.
    if (poz < 0 || poz + 2 > d.size())
        throw Nerecunoscut{};
    // Little-endian: the bytes 0x09 0x08 give 0x0809.
    return quint16(quint8(d[poz]) | (quint8(d[poz + 1]) << 8));
}

quint32 Cuvant32(const QByteArray &d, qsizetype poz)
{
    // Low half first; both halves are range-checked by Cuvant16.
    return Cuvant16(d, poz) | (quint32(Cuvant16(d, poz + 2)) << 16);
}

// Table values from this one upward end a chain.
constexpr quint32 SfarsitLant = 0xfffffffe;

// The compound file holding the workbook: its sectors, allocation table and directory.
class FisierCompus
{
public:
    explicit FisierCompus(const QByteArray &d) : d_(d)
    {
        if (!d.startsWith(QByteArray::fromHex("d0cf11e0a1b11ae1")))
            throw Nerecunoscut{};
        // Sector sizes are powers of two: shift 9 gives 512-byte sectors, small shift 6 gives
        // 64-byte ones; the check keeps them between 128 and 65536 bytes, with small sectors no
        // larger.
        const int deplasare = Cuvant16(d, 0x1e);
        const int deplasareMica = Cuvant16(d, 0x20);
        if (deplasare < 7 || deplasare > 16 || deplasareMica < 2 || deplasareMica > deplasare)
            throw Nerecunoscut{};
        sector_ = qsizetype(1) << deplasare;
        sectorMic_ = qsizetype(1) << deplasareMica;
        // the sectors of the allocation table: 109 in the header, the others in a chain of their own
        std::vector<quint32> sectoareTabel;
        const quint32 numar = Cuvant32(d, 0x2c);
        // The header holds at most 109 table sector numbers, from offset 0x4c.
        for (quint32 i = 0; i < numar && i < 109; ++i)
            sectoareTabel.push_back(Cuvant32(d, 0x4c + 4 * i));
        quint32 dif = Cuvant32(d, 0x44);
        // pas above numar means the chain of extra sectors loops, so it is refused.
        for (quint32 pas = 0; sectoareTabel.size() < numar && dif < SfarsitLant; ++pas) {
            if (pas > numar)
                throw Nerecunoscut{};
            const qsizetype inceput = Pozitie(dif);
            // The last 4 bytes of each extra sector name the next one: a 512-byte sector gives 127
            // entries and a link.
            for (qsizetype i = 0; i + 1 < sector_ / 4 && sectoareTabel.size() < numar; ++i)
                sectoareTabel.push_back(Cuvant32(d, inceput + 4 * i));
            dif = Cuvant32(d, inceput + sector_ - 4);
        }
        for (const quint32 s : sectoareTabel) {
            const qsizetype inceput = Pozitie(s);
            for (qsizetype i = 0; i < sector_ / 4; ++i)
                tabel_.push_back(Cuvant32(d, inceput + 4 * i));
        }
        // The directory's size is unknown, so its whole chain is read.
        const QByteArray director = Lant(Cuvant32(d, 0x30), tabel_, sector_, d_, -1, true);
        // Streams smaller than this cutoff live in small sectors inside the small stream.
        const quint32 limitaMica = Cuvant32(d, 0x38);
        const QByteArray tabelMic =
            Cuvant32(d, 0x40) == 0 ? QByteArray() : Lant(Cuvant32(d, 0x3c), tabel_, sector_, d_, -1, true);
        for (qsizetype i = 0; i + 4 <= tabelMic.size(); i += 4)
            tabelMic_.push_back(Cuvant32(tabelMic, i));
        QByteArray fluxMic;
        for (qsizetype e = 0; e + 128 <= director.size(); e += 128) {
            // The name length is in bytes and counts a closing zero: "Workbook" has 18, so the
            // loop takes 8 characters.
            const int lungime = Cuvant16(director, e + 0x40);
            if (lungime < 2 || lungime > 64)
                continue;
            QString nume;
            for (int i = 0; i + 1 < lungime / 2; ++i)
                nume += QChar(Cuvant16(director, e + 2 * i));
            const int tip = quint8(director[e + 0x42]);
            const quint32 start = Cuvant32(director, e + 0x74);
            const quint32 marime = Cuvant32(director, e + 0x78);
            // Type 5 is the root entry, whose chain is the small stream; the standard puts it
            // first, so fluxMic is read before a small workbook stream needs it. Only the first
            // workbook stream found is kept.
            if (tip == 5)
                fluxMic = marime == 0 ? QByteArray() : Lant(start, tabel_, sector_, d_, marime, true);
            else if (tip == 2 && (nume == QLatin1String("Workbook") || nume == QLatin1String("Book")) &&
                     registru_.isEmpty())
                registru_ = marime < limitaMica ? Lant(start, tabelMic_, sectorMic_, fluxMic, marime, false)
                                                : Lant(start, tabel_, sector_, d_, marime, true);
        }
        if (registru_.isEmpty())
            throw Nerecunoscut{};
    }

    const QByteArray &Registru() const { return registru_; }

private:
    qsizetype Pozitie(quint32 sector) const
    {
        // Sector n follows the one-sector header: with 512-byte sectors, sector 0 starts at byte
        // 512.
        const qsizetype poz = (qsizetype(sector) + 1) * sector_;
        if (poz + sector_ > d_.size())
            throw Nerecunoscut{};
        return poz;
    }

    // The bytes of a chain of sectors of size marimeSector in sursa, after a
    // header of one sector when antet (marime: cut to it; -1: whole).
    static QByteArray Lant(quint32 start, const std::vector<quint32> &tabel, qsizetype marimeSector,
                           const QByteArray &sursa, qint64 marime, bool antet)
    {
        QByteArray rezultat;
        quint32 s = start;
        for (size_t pas = 0; s < SfarsitLant; ++pas) {
            // A step count above the table's size means a loop in the chain.
            if (pas > tabel.size() || s >= tabel.size())
                throw Nerecunoscut{};
            // Small sectors count from the small stream's start, so they skip no header.
            const qsizetype inceput = (qsizetype(s) + (antet ? 1 : 0)) * marimeSector;
            if (inceput + marimeSector > sursa.size())
                throw Nerecunoscut{};
            rezultat.append(sursa.constData() + inceput, marimeSector);
            s = tabel[s];
            // Stops once the declared size is reached, so table entries past the needed sectors
            // are never followed.
            if (marime >= 0 && rezultat.size() >= marime)
                break;
        }
        if (marime >= 0) {
            // A chain shorter than its declared size is refused; a longer one is cut: 700 bytes
            // over 512-byte sectors reads 1024 and keeps 700.
            if (rezultat.size() < marime)
                throw Nerecunoscut{};
            rezultat.truncate(qsizetype(marime));
        }
        return rezultat;
    }

    // Only a reference: the bytes given to the constructor must outlive the object.
    const QByteArray &d_;
    qsizetype sector_ = 512;
    qsizetype sectorMic_ = 64;
    std::vector<quint32> tabel_;
    std::vector<quint32> tabelMic_;
    QByteArray registru_;
};

// The shared strings: the SST record and its CONTINUE records, read across them.
class FluxSiruri
{
public:
    // The shared-string record's body, then each continuation record's body, in order.
    explicit FluxSiruri(std::vector<QByteArray> bucati) : bucati_(std::move(bucati)) {}

    quint8 U8()
    {
        TreciLaUrmatoareaDacaGata();
        return quint8(bucati_[b_][p_++]);
    }
    quint16 U16()
    {
        const quint16 a = U8();
        // Built from two U8 calls, so a value may straddle two pieces.
        return quint16(a | (U8() << 8));
    }
    quint32 U32()
    {
        const quint32 a = U16();
        return a | (quint32(U16()) << 16);
    }
    void Sari(qint64 octeti)
    {
        while (octeti > 0) {
            TreciLaUrmatoareaDacaGata();
            const qint64 pas = std::min<qint64>(octeti, bucati_[b_].size() - p_);
            p_ += qsizetype(pas);
            octeti -= pas;
        }
    }
    // cch characters; where a CONTINUE record starts among them, its first
    // byte says again whether they are one byte or two.
    QString Caractere(int cch, bool doiOcteti)
    {
        QString text;
        while (cch > 0) {
            // At a piece boundary the new piece opens with a flags byte whose bit 0 says again
            // whether the characters take two bytes.
            if (p_ >= bucati_[b_].size()) {
                TreciLaUrmatoareaDacaGata();
                doiOcteti = (U8() & 1) != 0;
            }
            const qsizetype ramase = (bucati_[b_].size() - p_) / (doiOcteti ? 2 : 1);
            const int luate = int(std::min<qsizetype>(cch, ramase));
            // Zero whole characters left, such as one byte when two are needed, cannot be
            // followed.
            if (luate == 0)
                throw Nerecunoscut{};
            const QByteArray &bucata = bucati_[b_];
            if (doiOcteti)
                for (int i = 0; i < luate; ++i)
                    text += QChar(Cuvant16(bucata, p_ + 2 * i));
            else
                text += QString::fromLatin1(bucata.constData() + p_, luate);
            p_ += luate * (doiOcteti ? 2 : 1);
            cch -= luate;
        }
        return text;
    }

private:
    void TreciLaUrmatoareaDacaGata()
    {
        // Also passes over empty pieces; running past the last one throws.
        while (b_ < bucati_.size() && p_ >= bucati_[b_].size()) {
            ++b_;
            p_ = 0;
        }
        if (b_ >= bucati_.size())
            throw Nerecunoscut{};
    }

    std::vector<QByteArray> bucati_;
    size_t b_ = 0;
    qsizetype p_ = 0;
};

// A string of the workbook (cch, flags, [runs], [extension], characters, then what they announced).
QString Sir(FluxSiruri &f)
{
    const int cch = f.U16();
    const quint8 optiuni = f.U8();
    // Flag 0x08 announces formatting runs of 4 bytes each, 0x04 an extension of the given byte
    // count; with 2 runs and a 10-byte extension, 18 bytes are skipped after the characters.
    const int runde = (optiuni & 0x08) ? f.U16() : 0;
    const quint32 extensie = (optiuni & 0x04) ? f.U32() : 0;
    const QString text = f.Caractere(cch, (optiuni & 0x01) != 0);
    f.Sari(qint64(runde) * 4 + extensie);
    return text;
}

bool CuZero(const QString &text)
{
    return text.contains(QChar(0));
}

} // namespace

std::map<std::pair<int, int>, QString> TexteCuZero(const QByteArray &fisier, int foaie)
{
    std::map<std::pair<int, int>, QString> celule;
    try {
        const FisierCompus compus(fisier);
        const QByteArray &w = compus.Registru();
        // only BIFF8 workbooks, not encrypted
        if (Cuvant16(w, 0) != 0x0809 || Cuvant16(w, 4) != 0x0600)
            return {};
        std::vector<quint32> foi;
        std::map<quint32, QString> siruri; // the shared strings holding a zero character
        for (qsizetype poz = 0; poz + 4 <= w.size();) {
            const quint16 tip = Cuvant16(w, poz);
            const quint16 lungime = Cuvant16(w, poz + 2);
            const qsizetype date = poz + 4;
            poz = date + lungime;
            // A record passing the stream's end is refused; type 0x002f marks an encrypted
            // workbook.
            if (poz > w.size() || tip == 0x002f)
                return {};
            if (tip == 0x000a) // the end of the workbook's globals
                break;
            // A sheet record; its first 4 bytes give the sheet's offset in the stream, and foi
            // keeps them in sheet order.
            if (tip == 0x0085)
                foi.push_back(Cuvant32(w, date));
            if (tip != 0x00fc)
                continue;
            // The first 8 body bytes hold the string counts; the strings follow.
            std::vector<QByteArray> bucati{w.mid(date + 8, lungime - 8)};
            // Continuation records (0x003c) are taken here and poz moves past them, so the outer
            // walk resumes after them.
            while (poz + 4 <= w.size() && Cuvant16(w, poz) == 0x003c) {
                const quint16 l = Cuvant16(w, poz + 2);
                bucati.push_back(w.mid(poz + 4, l));
                poz += 4 + l;
            }
            FluxSiruri flux(std::move(bucati));
            const quint32 unice = Cuvant32(w, date + 4);
            // The position i is the index cells use to name a shared string.
            for (quint32 i = 0; i < unice; ++i)
                if (QString text = Sir(flux); CuZero(text))
                    siruri.emplace(i, std::move(text));
        }
        if (foaie < 0 || foaie >= int(foi.size()))
            return {};
        // Walks from the sheet's first record until its end record (0x000a) or a record
        // overrunning the stream.
        for (qsizetype poz = foi[size_t(foaie)]; poz + 4 <= w.size();) {
            const quint16 tip = Cuvant16(w, poz);
            const quint16 lungime = Cuvant16(w, poz + 2);
            const qsizetype date = poz + 4;
            poz = date + lungime;
            if (poz > w.size() || tip == 0x000a)
                break;
            if (tip == 0x00fd) { // a cell naming a shared string
                // Row at 0, column at 2, string index at 6.
                const auto sir = siruri.find(Cuvant32(w, date + 6));
                if (sir != siruri.end())
                    celule[{Cuvant16(w, date), Cuvant16(w, date + 2)}] = sir->second;
            } else if (tip == 0x0204) { // a cell with its own string
                // The cell's own string starts after row, column and format.
                FluxSiruri flux({w.mid(date + 6, lungime - 6)});
                if (QString text = Sir(flux); CuZero(text))
                    celule[{Cuvant16(w, date), Cuvant16(w, date + 2)}] = text;
            }
        }
    } catch (const Nerecunoscut &) {
        // Nothing is reported, so FreeXL's reading of every cell stands.
        return {};
    }
    return celule;
}
