#include "platform/reporting/Pages.h"

#include "platform/core/Exceptions.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QSaveFile>

#include <limits>

// The prepared-pages file, our own format:
//
//   8 bytes   "GLBPAGES"
//   quint32   format version (1)
//   quint64   length of the body in bytes
//   20 bytes  SHA-1 of the body
//   body      a QDataStream (version Qt_6_4, big-endian, double precision):
//     qint32 page count, then per page:
//       QSizeF sizeMm, bool landscape, qint32 item count, then per item
//       quint8 kind (1 text, 2 line, 3 rectangle, 4 picture) and its fields:
//         text:      QRectF rect, QString text, font (QString family, double
//                    size, bool bold, bool italic, bool underline), qint32
//                    alignment, bool wordWrap, QColor color, QColor fill,
//                    frame (quint32 sides, double width, QColor color)
//         line:      QPointF from, QPointF to, double width, QColor color
//         rectangle: QRectF rect, double line width, QColor line, QColor fill
//         picture:   QRectF rect, QByteArray data, bool keepAspect, bool center
//
// The length and the digest let a truncated or damaged file be refused before
// any of it is read into pages.

namespace glebar::reporting {

namespace {

constexpr char kMagic[8] = {'G', 'L', 'B', 'P', 'A', 'G', 'E', 'S'};
constexpr quint32 kVersion = 1;
constexpr int kHeaderSize = 8 + 4 + 8 + 20;
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_4;

enum ItemKind : quint8 { KindText = 1, KindLine = 2, KindRect = 3, KindImage = 4 };

void writeFont(QDataStream &s, const PageFont &f)
{
    s << f.family << f.pointSize << f.bold << f.italic << f.underline;
}

void readFont(QDataStream &s, PageFont &f)
{
    s >> f.family >> f.pointSize >> f.bold >> f.italic >> f.underline;
}

struct ItemWriter
{
    QDataStream &s;
    void operator()(const TextItem &t) const
    {
        s << quint8(KindText) << t.rectMm << t.text;
        writeFont(s, t.font);
        s << qint32(t.alignment) << t.wordWrap << t.color << t.fill;
        s << quint32(t.frame.sides) << t.frame.widthMm << t.frame.color;
    }
    void operator()(const LineItem &l) const
    {
        s << quint8(KindLine) << l.fromMm << l.toMm << l.widthMm << l.color;
    }
    void operator()(const RectItem &r) const
    {
        s << quint8(KindRect) << r.rectMm << r.lineWidthMm << r.lineColor << r.fill;
    }
    void operator()(const ImageItem &i) const
    {
        s << quint8(KindImage) << i.rectMm << i.data << i.keepAspect << i.center;
    }
};

QByteArray body(const PreparedPages &pages)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QDataStream s(&buffer);
    s.setVersion(kStreamVersion);
    s.setFloatingPointPrecision(QDataStream::DoublePrecision);
    s << qint32(pages.Count());
    for (const PreparedPage &page : pages.pages) {
        s << page.sizeMm << page.landscape << qint32(page.items.size());
        for (const PageItem &item : page.items)
            std::visit(ItemWriter{s}, item);
    }
    return out;
}

[[noreturn]] void damaged(const QString &path)
{
    throw Exception(QStringLiteral("Fişierul de pagini „%1” este deteriorat sau incomplet.").arg(path));
}

bool readItem(QDataStream &s, PageItem &item)
{
    quint8 kind = 0;
    s >> kind;
    switch (kind) {
    case KindText: {
        TextItem t;
        qint32 alignment = 0;
        quint32 sides = 0;
        s >> t.rectMm >> t.text;
        readFont(s, t.font);
        s >> alignment >> t.wordWrap >> t.color >> t.fill;
        s >> sides >> t.frame.widthMm >> t.frame.color;
        t.alignment = alignment;
        t.frame.sides = sides;
        item = std::move(t);
        return true;
    }
    case KindLine: {
        LineItem l;
        s >> l.fromMm >> l.toMm >> l.widthMm >> l.color;
        item = l;
        return true;
    }
    case KindRect: {
        RectItem r;
        s >> r.rectMm >> r.lineWidthMm >> r.lineColor >> r.fill;
        item = r;
        return true;
    }
    case KindImage: {
        ImageItem i;
        s >> i.rectMm >> i.data >> i.keepAspect >> i.center;
        item = std::move(i);
        return true;
    }
    default:
        return false;
    }
}

// Reads the body into pages; false when it does not hold exactly what the
// format describes.
bool readBody(const QByteArray &data, PreparedPages &pages)
{
    QDataStream s(data);
    s.setVersion(kStreamVersion);
    s.setFloatingPointPrecision(QDataStream::DoublePrecision);
    qint32 pageCount = 0;
    s >> pageCount;
    // every page takes more than one byte: a larger count is a damaged file
    if (s.status() != QDataStream::Ok || pageCount < 0 || pageCount > data.size())
        return false;
    pages.pages.reserve(pageCount);
    for (qint32 p = 0; p < pageCount; ++p) {
        PreparedPage page;
        qint32 itemCount = 0;
        s >> page.sizeMm >> page.landscape >> itemCount;
        if (s.status() != QDataStream::Ok || itemCount < 0 || itemCount > data.size())
            return false;
        page.items.reserve(itemCount);
        for (qint32 i = 0; i < itemCount; ++i) {
            PageItem item;
            if (!readItem(s, item) || s.status() != QDataStream::Ok)
                return false;
            page.items.push_back(std::move(item));
        }
        pages.pages.push_back(std::move(page));
    }
    return s.status() == QDataStream::Ok && s.atEnd();
}

} // namespace

void PreparedPages::SaveToFile(const QString &path) const
{
    const QByteArray data = body(*this);
    QByteArray header(kMagic, sizeof kMagic);
    {
        QDataStream s(&header, QIODevice::Append);
        s.setVersion(kStreamVersion);
        s << kVersion << quint64(data.size());
    }
    header += QCryptographicHash::hash(data, QCryptographicHash::Sha1);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(header) != header.size() ||
        file.write(data) != data.size() || !file.commit()) {
        throw Exception(
            QStringLiteral("Fişierul de pagini „%1” nu poate fi scris: %2").arg(path, file.errorString()));
    }
}

void PreparedPages::LoadFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw Exception(
            QStringLiteral("Fişierul de pagini „%1” nu poate fi citit: %2").arg(path, file.errorString()));
    }
    const QByteArray header = file.read(kHeaderSize);
    if (header.size() != kHeaderSize || !header.startsWith(QByteArray(kMagic, sizeof kMagic)))
        damaged(path);
    quint32 version = 0;
    quint64 length = 0;
    {
        QDataStream s(header.mid(8, 12));
        s.setVersion(kStreamVersion);
        s >> version >> length;
    }
    if (version != kVersion) {
        throw Exception(QStringLiteral("Fişierul de pagini „%1” are o versiune necunoscută (%2).")
                            .arg(path)
                            .arg(version));
    }
    if (length != quint64(file.size() - kHeaderSize) || length > quint64(std::numeric_limits<int>::max()))
        damaged(path);
    const QByteArray data = file.readAll();
    if (quint64(data.size()) != length ||
        QCryptographicHash::hash(data, QCryptographicHash::Sha1) != header.right(20))
        damaged(path);

    PreparedPages loaded;
    if (!readBody(data, loaded))
        damaged(path);
    pages = std::move(loaded.pages);
}

} // namespace glebar::reporting
