#include "platform/reporting/Pages.h"

#include "platform/core/Exceptions.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QTemporaryFile>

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
//
// The pages' file of a long run (Spill) is a file of its own, read only by the
// run that wrote it: each picture written once (a QByteArray before the first
// page that shows it), each page a QByteArray compressed with qCompress
// holding the page in the body's form, its pictures written as kind 5: QRectF
// rect, qint64 where the picture's bytes stand, bool keepAspect, bool center.

namespace glebar::reporting {

namespace {

constexpr char kMagic[8] = {'G', 'L', 'B', 'P', 'A', 'G', 'E', 'S'};
constexpr quint32 kVersion = 1;
constexpr int kHeaderSize = 8 + 4 + 8 + 20;
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_4;

enum ItemKind : quint8 { KindText = 1, KindLine = 2, KindRect = 3, KindImage = 4, KindImageAt = 5 };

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
    for (int i = 0; i < pages.Count(); ++i) {
        const PreparedPage page = pages.Page(i);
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

// imageAt: where a picture of the pages' file stands (kind 5, refused
// without it), -1 for any other item.
bool readItem(QDataStream &s, PageItem &item, qint64 *imageAt = nullptr)
{
    quint8 kind = 0;
    s >> kind;
    if (imageAt)
        *imageAt = -1;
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
    case KindImageAt: {
        if (!imageAt)
            return false;
        ImageItem i;
        s >> i.rectMm >> *imageAt >> i.keepAspect >> i.center;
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

void prepare(QDataStream &s)
{
    s.setVersion(kStreamVersion);
    s.setFloatingPointPrecision(QDataStream::DoublePrecision);
}

} // namespace

// ---- The pages' file of a long run ----------------------------------------------------

struct PreparedPages::Store
{
    QTemporaryFile file{QDir(QDir::tempPath()).filePath(QStringLiteral("glebar-pagini-XXXXXX.tmp"))};
    QHash<QByteArray, qint64> imagesWritten; // a picture's bytes: where they stand
    QHash<qint64, QByteArray> imagesRead;    // the pictures read back, a few at most

    [[noreturn]] void fail(const QString &why) const
    {
        throw Exception(QStringLiteral("Fişierul temporar de pagini „%1” nu poate fi folosit: %2")
                            .arg(file.fileName(), why));
    }

    QByteArray image(qint64 at)
    {
        if (const auto it = imagesRead.constFind(at); it != imagesRead.cend())
            return *it;
        QByteArray data;
        QDataStream s(&file);
        prepare(s);
        if (!file.seek(at))
            fail(file.errorString());
        s >> data;
        if (s.status() != QDataStream::Ok)
            fail(QStringLiteral("o imagine nu poate fi citită"));
        if (imagesRead.size() >= 16)
            imagesRead.clear();
        imagesRead.insert(at, data);
        return data;
    }
};

PreparedPages::PreparedPages() = default;
PreparedPages::~PreparedPages() = default;
PreparedPages::PreparedPages(const PreparedPages &) = default;
PreparedPages &PreparedPages::operator=(const PreparedPages &) = default;
PreparedPages::PreparedPages(PreparedPages &&) noexcept = default;
PreparedPages &PreparedPages::operator=(PreparedPages &&) noexcept = default;

void PreparedPages::Clear()
{
    pages.clear();
    spilled_.clear();
    store_.reset();
}

void PreparedPages::Spill()
{
    if (pages.empty())
        return;
    if (!store_) {
        auto store = std::make_shared<Store>();
        if (!store->file.open())
            store->fail(store->file.errorString());
        store_ = std::move(store);
    }
    Store &store = *store_;
    QFile &f = store.file;
    const qint64 start = f.size();
    std::vector<qint64> offsets;
    offsets.reserve(pages.size());
    bool ok = f.seek(start);
    QDataStream s(&f);
    prepare(s);
    QByteArray body;
    body.reserve(64 * 1024);
    for (const PreparedPage &page : pages) {
        if (!ok)
            break;
        for (const PageItem &item : page.items)
            if (const auto *i = std::get_if<ImageItem>(&item); i && !store.imagesWritten.contains(i->data)) {
                store.imagesWritten.insert(i->data, f.pos());
                s << i->data;
            }
        {
            // one buffer for every page: it grows once
            QDataStream b(&body, QIODevice::WriteOnly);
            prepare(b);
            b << page.sizeMm << page.landscape << qint32(page.items.size());
            for (const PageItem &item : page.items) {
                if (const auto *i = std::get_if<ImageItem>(&item))
                    b << quint8(KindImageAt) << i->rectMm << store.imagesWritten.value(i->data)
                      << i->keepAspect << i->center;
                else
                    std::visit(ItemWriter{b}, item);
            }
        }
        offsets.push_back(f.pos());
        // the texts of a page repeat their fonts item after item: a fast
        // compression keeps the file a fraction of the pages' size
        s << qCompress(body, 1);
        ok = s.status() == QDataStream::Ok;
    }
    if (!ok || !f.flush()) {
        const QString why = f.errorString();
        // what this call wrote is given up: the pages stay in memory
        f.resize(start);
        store.imagesWritten.removeIf([start](const auto &it) { return it.value() >= start; });
        store.fail(why);
    }
    spilled_.insert(spilled_.end(), offsets.begin(), offsets.end());
    pages.clear();
}

PreparedPage PreparedPages::Page(int i) const
{
    if (i < 0 || i >= Count())
        throw Exception(QStringLiteral("Pagina %1 nu există: sunt %2 pagini.").arg(i + 1).arg(Count()));
    if (std::size_t(i) >= spilled_.size())
        return pages[std::size_t(i) - spilled_.size()];
    Store &store = *store_;
    QFile &f = store.file;
    if (!f.seek(spilled_[std::size_t(i)]))
        store.fail(f.errorString());
    QByteArray body;
    {
        QDataStream packed(&f);
        prepare(packed);
        QByteArray compressed;
        packed >> compressed;
        body = qUncompress(compressed);
    }
    QDataStream s(body);
    prepare(s);
    PreparedPage page;
    qint32 itemCount = 0;
    s >> page.sizeMm >> page.landscape >> itemCount;
    if (s.status() != QDataStream::Ok || itemCount < 0)
        store.fail(QStringLiteral("pagina %1 nu poate fi citită").arg(i + 1));
    page.items.resize(std::size_t(itemCount));
    std::vector<std::pair<std::size_t, qint64>> images;
    for (std::size_t k = 0; k < page.items.size(); ++k) {
        qint64 at = -1;
        if (!readItem(s, page.items[k], &at) || s.status() != QDataStream::Ok)
            store.fail(QStringLiteral("pagina %1 nu poate fi citită").arg(i + 1));
        if (at >= 0)
            images.emplace_back(k, at);
    }
    for (const auto &[k, at] : images)
        std::get<ImageItem>(page.items[k]).data = store.image(at);
    const QString total = QString::number(Count());
    for (PageItem &item : page.items)
        if (auto *t = std::get_if<TextItem>(&item); t && t->text.contains(PageTotalMark))
            t->text.replace(PageTotalMark, total);
    return page;
}

bool PreparedPages::operator==(const PreparedPages &other) const
{
    if (Count() != other.Count())
        return false;
    if (spilled_.empty() && other.spilled_.empty())
        return pages == other.pages;
    for (int i = 0; i < Count(); ++i)
        if (!(Page(i) == other.Page(i)))
            return false;
    return true;
}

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
    spilled_.clear();
    store_.reset();
}

} // namespace glebar::reporting
