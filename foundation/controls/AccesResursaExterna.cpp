/*
 * Finds picture packs on disk, reads one picture out of them, and builds new packs in memory.
 * CitesteResursaExterna splits the indicator at its last colon. It then finds the pack through
 * GasestePachet and CautaPachet, where every folder is searched for the exact name first and then
 * without regard to case. Finally CitesteResursaDinPachet checks the whole directory against the
 * file size before seeking to the picture. ScriePachetResurse writes the same layout, so its
 * output reads back here.
 */
#include "foundation/controls/AccesResursaExterna.h"

#include "platform/core/Exceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <limits>

namespace glebar {

namespace {

qint32 CitesteInt32(const char *p)
{
    // Reads the bytes as little-endian whatever the host's byte order, as the pack layout
    // requires.
    return qFromLittleEndian<qint32>(p);
}

[[noreturn]] void PachetDeteriorat(const QString &cale)
{
    throw Exception(QStringLiteral("Fisierul de resurse externe %1 este deteriorat!").arg(cale));
}

// The file name alone; a path written for another machine ("C:\Program\imagini.re")
// names its file after the last separator of either kind.
QString NumeFisierDinCale(const QString &fisier)
{
    return QString(fisier).replace(QLatin1Char('\\'), QLatin1Char('/')).section(QLatin1Char('/'), -1);
}

} // namespace

void ImparteIndicativ(const QString &indicativ, QString &fisier, QString &resursa)
{
    const qsizetype p = indicativ.lastIndexOf(QLatin1Char(':'));
    // Rejecting a position below 2 also refuses a colon among the first two characters.
    // "imagini.re:login" has its last colon at 10 and splits into "imagini.re" and "login"; taking
    // the last colon keeps a drive path like "C:\x\a.re:login" whole.
    if (p < 2)
        throw Exception(QStringLiteral("Indicativul pentru resursa externa trebuie sa fie format din numele "
                                       "fisierului + \":\" + numele resursei!"));
    fisier = indicativ.left(p).trimmed();
    resursa = indicativ.mid(p + 1).trimmed();
}

QString GasesteFisier(const QString &director, const QString &numeFisier)
{
    if (director.isEmpty() || numeFisier.isEmpty())
        return QString();
    const QDir dir(director);
    // The exact name is tried before the folder is listed. If several names match without regard
    // to case, the first in the listing's order wins.
    if (QFileInfo(dir.filePath(numeFisier)).isFile())
        return dir.filePath(numeFisier);
    const QStringList fisiere = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString &f : fisiere)
        if (f.compare(numeFisier, Qt::CaseInsensitive) == 0)
            return dir.filePath(f);
    return QString();
}

QString CautaPachet(const QString &fisier, const QString &directorProgram, bool siInER)
{
    const QFileInfo info(fisier);
    // The file part as written is tried first; a relative one is resolved against the current
    // folder.
    if (const QString cale = GasesteFisier(info.path(), info.fileName()); !cale.isEmpty())
        return cale;
    const QString director =
        directorProgram.isEmpty() ? QCoreApplication::applicationDirPath() : directorProgram;
    // Only the bare file name is looked for in the program folder, so a path written for another
    // machine still finds a pack beside the program.
    if (const QString cale = GasesteFisier(director, NumeFisierDinCale(fisier)); !cale.isEmpty())
        return cale;
    if (!siInER)
        return QString();
    const QDir dir(director);
    // The subfolders are listed so that "er" or "Er" also count as ER.
    for (const QString &sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (sub.compare(QStringLiteral("ER"), Qt::CaseInsensitive) == 0)
            if (const QString cale = GasesteFisier(dir.filePath(sub), NumeFisierDinCale(fisier));
                !cale.isEmpty())
                return cale;
    return QString();
}

QString GasestePachet(const QString &fisier, const QString &directorProgram)
{
    const QString cale = CautaPachet(fisier, directorProgram, true);
    if (cale.isEmpty())
        throw Exception(QStringLiteral("NU gasesc resursa externa ") + NumeFisierDinCale(fisier));
    return cale;
}

ResursaExterna CitesteResursaDinPachet(const QString &caleFisier, const QString &resursa)
{
    QFile f(caleFisier);
    if (!f.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Nu pot deschide fisierul %1").arg(caleFisier));
    // The file size bounds every later check, so a damaged count or offset raises the damaged-pack
    // error before any large read.
    const qint64 marime = f.size();
    const QByteArray antet = f.read(4);
    if (antet.size() != 4)
        PachetDeteriorat(caleFisier);
    const qint32 n = CitesteInt32(antet.constData());
    // Computed in 64 bits so a huge count cannot overflow. For example, n = 2 gives 4 + 2 * 138 =
    // 280, the first byte a picture may use.
    const qint64 sfarsitDirector = 4 + qint64(MarimeIntrareResursa) * n;
    if (n < 0 || sfarsitDirector > marime)
        PachetDeteriorat(caleFisier);
    const QByteArray director = f.read(sfarsitDirector - 4);
    if (director.size() != sfarsitDirector - 4)
        PachetDeteriorat(caleFisier);

    const QString cautat = resursa.toLower();
    qint64 gasitOffset = -1, gasitMarime = 0;
    std::uint8_t gasitTip = 0;
    for (qint32 i = 0; i < n; ++i) {
        // The fields sit at fixed offsets inside the 138 bytes: length at 0, name from 1 to 128,
        // size at 129, offset at 133, kind at 137.
        const char *e = director.constData() + qint64(i) * MarimeIntrareResursa;
        const int lungime = std::uint8_t(e[0]);
        const qint32 marimeImagine = CitesteInt32(e + 129);
        const qint32 offset = CitesteInt32(e + 133);
        // Every entry is checked, even after a match, so any damaged entry raises. An offset
        // inside the header or directory also counts as damage.
        if (lungime > LungimeMaximaNumeResursa || marimeImagine < 0 || offset < sfarsitDirector ||
            qint64(offset) + marimeImagine > marime)
            PachetDeteriorat(caleFisier);
        // Only the first match is kept; later duplicates are checked but ignored. Names are read
        // as Latin-1, trimmed and lower-cased.
        if (gasitOffset < 0 && QString::fromLatin1(e + 1, lungime).trimmed().toLower() == cautat) {
            gasitOffset = offset;
            gasitMarime = marimeImagine;
            gasitTip = std::uint8_t(e[137]);
        }
    }
    if (gasitOffset < 0)
        throw Exception(
            QStringLiteral("Nu am gasit resursa \"%1\" in fisierul\r\n%2").arg(resursa, caleFisier));
    ResursaExterna rezultat;
    rezultat.Tip = gasitTip;
    // A failed seek or a short read of the picture counts as a damaged pack too.
    if (!f.seek(gasitOffset))
        PachetDeteriorat(caleFisier);
    rezultat.Date = f.read(gasitMarime);
    if (rezultat.Date.size() != gasitMarime)
        PachetDeteriorat(caleFisier);
    return rezultat;
}

ResursaExterna CitesteResursaExterna(const QString &indicativ, const QString &directorProgram)
{
    QString fisier, resursa;
    ImparteIndicativ(indicativ, fisier, resursa);
    return CitesteResursaDinPachet(GasestePachet(fisier, directorProgram), resursa);
}

QByteArray ScriePachetResurse(const std::vector<IntrareResursa> &intrari)
{
    const qint64 n = qint64(intrari.size());
    // The directory starts zeroed, so name bytes after a short name stay zero.
    QByteArray director(4 + MarimeIntrareResursa * n, '\0');
    qToLittleEndian<qint32>(qint32(n), director.data());
    QByteArray imagini;
    // Pictures follow the directory in entry order. With two entries the first starts at 280; if
    // it is 1000 bytes long, the second starts at 1280.
    qint64 offset = director.size();
    for (qint64 i = 0; i < n; ++i) {
        const IntrareResursa &intrare = intrari[size_t(i)];
        const QByteArray nume = intrare.Nume.toLatin1();
        if (nume.size() > LungimeMaximaNumeResursa)
            throw Exception(
                QStringLiteral("Numele resursei %1 are mai mult de 128 de caractere!").arg(intrare.Nume));
        // Offsets and sizes are stored as signed 32-bit values, so a picture that would end past
        // the largest qint32 is refused.
        if (offset + intrare.Date.size() > std::numeric_limits<qint32>::max())
            throw Exception(QStringLiteral("Pachetul de resurse depaseste 2 GB!"));
        char *e = director.data() + 4 + i * MarimeIntrareResursa;
        e[0] = char(nume.size());
        std::copy(nume.begin(), nume.end(), e + 1);
        qToLittleEndian<qint32>(qint32(intrare.Date.size()), e + 129);
        qToLittleEndian<qint32>(qint32(offset), e + 133);
        e[137] = char(intrare.Tip);
        imagini += intrare.Date;
        offset += intrare.Date.size();
    }
    return director + imagini;
}

} // namespace glebar
