/*
 * Reads an .xlsx workbook back for tests. ReadZipPart finds the zip's end-of-central-directory
 * record, walks the central directory to the named part, follows that entry's local header to its
 * data and inflates it with zlib when compressed. ReadWorkbookCells uses it first to gather shared
 * strings and, per cell style, the number format and boldness, then walks the first sheet and maps
 * each cell reference to its text, number, format and bold flag.
 */
#include "tests/support/WorkbookReader.h"

#include "platform/core/Exceptions.h"

#include <QFile>
#include <QXmlStreamReader>
#include <QtEndian>

#include <zlib.h>

#include <vector>

namespace glebar::test {

namespace {

quint16 u16(const QByteArray &b, qsizetype at)
{
    // Zip integers are little-endian.
    return qFromLittleEndian<quint16>(b.constData() + at);
}

quint32 u32(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

QByteArray inflateRaw(const QByteArray &in, qsizetype size)
{
    // The output is sized to the uncompressed size from the directory, and a single Z_FINISH call
    // must fill it.
    QByteArray out(size, Qt::Uninitialized);
    z_stream z = {};
    // Negative window bits select raw deflate, with no zlib header, which is how zip entries store
    // their data.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return {};
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
    z.avail_in = uInt(in.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    // Any result other than Z_STREAM_END, such as a stream larger than the stated size, gives an
    // empty array.
    const int rc = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    return rc == Z_STREAM_END ? out : QByteArray();
}

} // namespace

QByteArray ReadZipPart(const QString &zipPath, const QString &partName)
{
    QFile f(zipPath);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray zip = f.readAll();
    // the end of central directory record, then the directory's entries
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0 || end + 22 > zip.size())
        return {};
    // Offset 10 holds the number of entries, and offset 16 holds where the central directory
    // starts.
    const int entries = u16(zip, end + 10);
    qsizetype at = u32(zip, end + 16);
    // Each central-directory entry has a 46-byte fixed part, and the loop stops when that part
    // would run past the file.
    for (int i = 0; i < entries && at + 46 <= zip.size(); ++i) {
        const int method = u16(zip, at + 10);
        const quint32 compressed = u32(zip, at + 20);
        const quint32 size = u32(zip, at + 24);
        const int nameLength = u16(zip, at + 28);
        const int extraLength = u16(zip, at + 30);
        const int commentLength = u16(zip, at + 32);
        const quint32 local = u32(zip, at + 42);
        const QString name = QString::fromUtf8(zip.mid(at + 46, nameLength));
        if (name == partName) {
            // The local header is 30 bytes plus its own name and extra lengths, read at offsets 26
            // and 28. These can differ from the central directory's lengths.
            const qsizetype data = local + 30 + u16(zip, local + 26) + u16(zip, local + 28);
            const QByteArray raw = zip.mid(data, compressed);
            // Method 0 is stored data; any other method is treated as deflate.
            return method == 0 ? raw : inflateRaw(raw, size);
        }
        // The next entry follows this entry's name, extra field and comment.
        at += 46 + nameLength + extraLength + commentLength;
    }
    return {};
}

QMap<QString, WorkbookCellRead> ReadWorkbookCells(const QString &path)
{
    const QByteArray sheet = ReadZipPart(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    if (sheet.isEmpty())
        throw Exception(QStringLiteral("%1 is not a workbook").arg(path));

    QStringList shared;
    {
        // Each si starts a new string, and every t inside it is appended, so rich-text runs join
        // into one. A workbook without this part leaves the list empty.
        QXmlStreamReader x(ReadZipPart(path, QStringLiteral("xl/sharedStrings.xml")));
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"si")
                shared << QString();
            else if (x.isStartElement() && x.name() == u"t" && !shared.isEmpty())
                shared.last() += x.readElementText();
        }
    }

    // the number format and boldness of each cell style
    QMap<int, QString> formats = {{0, QStringLiteral("General")},
                                  {1, QStringLiteral("0")},
                                  {2, QStringLiteral("0.00")},
                                  {3, QStringLiteral("#,##0")},
                                  {4, QStringLiteral("#,##0.00")}};
    std::vector<bool> boldFonts;
    std::vector<std::pair<QString, bool>> styles;
    {
        QXmlStreamReader x(ReadZipPart(path, QStringLiteral("xl/styles.xml")));
        bool inXfs = false, inFonts = false;
        while (!x.atEnd()) {
            x.readNext();
            // The built-in format ids 0 to 4 are filled in above, and each numFmt here adds or
            // replaces a format by its id.
            if (x.isStartElement() && x.name() == u"numFmt")
                formats[x.attributes().value("numFmtId").toInt()] =
                    x.attributes().value("formatCode").toString();
            else if (x.isStartElement() && x.name() == u"fonts")
                inFonts = true;
            else if (x.isEndElement() && x.name() == u"fonts")
                inFonts = false;
            else if (inFonts && x.isStartElement() && x.name() == u"font")
                boldFonts.push_back(false);
            else if (inFonts && x.isStartElement() && x.name() == u"b")
                boldFonts.back() = true;
            else if (x.isStartElement() && x.name() == u"cellXfs")
                inXfs = true;
            else if (x.isEndElement() && x.name() == u"cellXfs")
                inXfs = false;
            else if (inXfs && x.isStartElement() && x.name() == u"xf") {
                // Each xf inside cellXfs becomes the next style, so a cell's s attribute indexes
                // this list. A font id past the known fonts counts as not bold, and an unknown
                // format id gives an empty format.
                const int font = x.attributes().value("fontId").toInt();
                styles.emplace_back(formats.value(x.attributes().value("numFmtId").toInt()),
                                    font < int(boldFonts.size()) && boldFonts[font]);
            }
        }
    }

    QMap<QString, WorkbookCellRead> cells;
    QXmlStreamReader x(sheet);
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement() || x.name() != u"c")
            continue;
        const QString ref = x.attributes().value("r").toString();
        const QString type = x.attributes().value("t").toString();
        // A missing s attribute reads as 0, so the cell takes the first style.
        const int style = x.attributes().value("s").toInt();
        WorkbookCellRead cell;
        // A style index outside the list leaves the format empty and bold false.
        if (style >= 0 && style < int(styles.size())) {
            cell.format = styles[style].first;
            cell.bold = styles[style].second;
        }
        // A v child holds the value or a shared-string index. An is child holds an inline string
        // whose t runs are joined, and any other child is skipped.
        while (x.readNextStartElement()) {
            if (x.name() == u"v")
                cell.text = x.readElementText();
            else if (x.name() == u"is") {
                while (x.readNextStartElement())
                    cell.text += x.name() == u"t" ? x.readElementText() : (x.skipCurrentElement(), QString());
            } else
                x.skipCurrentElement();
        }
        // Type "s" turns the text into the shared string at that index. An empty type or "n" makes
        // a number, and other types keep their text and stay non-numbers.
        if (type == u"s")
            cell.text = shared.value(cell.text.toInt());
        else if (type.isEmpty() || type == u"n") {
            cell.number = true;
            cell.value = cell.text.toDouble();
        }
        cells.insert(ref, cell);
    }
    return cells;
}

} // namespace glebar::test
