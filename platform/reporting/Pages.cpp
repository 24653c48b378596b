#include "platform/reporting/Pages.h"

#include "platform/core/Exceptions.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStorageInfo>
#include <QTemporaryFile>

#include <condition_variable>
#include <deque>
#include <limits>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>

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

// Writing spilled pages (their serialisation, compression and the write) is
// the work of a thread of the store, so that the run that makes the pages
// does not wait for it. The pages a store is handed are numbered in the order
// they came (a copy of the pages shares the store and its numbering); the
// writer takes them batch after batch, in order. A batch the file refused is
// kept in memory, readable as if written, and the failure is raised by the
// next call that hands pages or reads them.
struct PreparedPages::Store
{
    struct Batch
    {
        std::size_t first = 0; // the number of its first page
        std::vector<PreparedPage> pages;
    };

    QTemporaryFile file{QDir(QDir::tempPath()).filePath(QStringLiteral("glebar-pagini-XXXXXX.tmp"))};
    QHash<QByteArray, qint64> imagesWritten; // the writer's: a picture's bytes, where they stand
    QHash<qint64, QByteArray> imagesRead;    // the reader's: the pictures read back, a few at most

    // Shared by the reader and the writer, under the lock.
    std::mutex lock;
    std::condition_variable changed;
    std::deque<Batch> queue;
    std::size_t pending = 0;     // pages handed and not yet written (or refused)
    std::vector<qint64> offsets; // by number: where a page begins in the file, -1 until written
    std::unordered_map<std::size_t, PreparedPage> refused; // by number: pages the file refused
    QString failure;                                       // a failure not yet raised
    bool stop = false;
    std::thread writer;

    ~Store()
    {
        if (!writer.joinable())
            return;
        {
            std::lock_guard guard(lock);
            stop = true;
        }
        changed.notify_all();
        writer.join();
    }

    QString failed(const QString &why) const
    {
        return QStringLiteral("Fişierul temporar de pagini „%1” nu poate fi folosit: %2")
            .arg(file.fileName(), why);
    }

    [[noreturn]] void fail(const QString &why) const { throw Exception(failed(why)); }

    // Whether the disk of the file is full: the system's error of a buffered
    // write is not always kept by the file, so the disk is asked, while what
    // was written still fills it.
    bool discPlin() const
    {
        QStorageInfo disc(QFileInfo(file.fileName()).absolutePath());
        disc.refresh();
        return disc.isValid() && disc.bytesAvailable() < 1024 * 1024;
    }

    // Raises the failure not yet raised, under the lock held by guard.
    void raiseFailure(std::unique_lock<std::mutex> &guard)
    {
        if (failure.isEmpty())
            return;
        const QString message = std::exchange(failure, QString());
        guard.unlock();
        throw Exception(message);
    }

    // Hands the pages to the writer and numbers them in spilled. Waits while
    // too many pages are pending; raises a failure not yet raised, the pages
    // left as they were then.
    void hand(std::vector<PreparedPage> &pages, std::vector<std::size_t> &spilled)
    {
        std::unique_lock guard(lock);
        changed.wait(
            guard, [&] { return pending == 0 || pending + pages.size() <= PreparedPages::MaxPendingPages; });
        raiseFailure(guard);
        const std::size_t first = offsets.size();
        const std::size_t count = pages.size();
        offsets.resize(first + count, -1);
        for (std::size_t k = 0; k < count; ++k)
            spilled.push_back(first + k);
        queue.push_back(Batch{first, std::move(pages)});
        pages.clear();
        pending += count;
        guard.unlock();
        changed.notify_all();
    }

    // Waits for every page handed to be written; raises a failure not yet raised.
    void settle()
    {
        std::unique_lock guard(lock);
        changed.wait(guard, [&] { return pending == 0; });
        raiseFailure(guard);
    }

    void run()
    {
        std::unique_lock guard(lock);
        for (;;) {
            changed.wait(guard, [&] { return stop || !queue.empty(); });
            if (stop)
                return;
            Batch batch = std::move(queue.front());
            queue.pop_front();
            guard.unlock();
            QString why;
            const std::vector<qint64> at = write(batch.pages, why);
            guard.lock();
            const std::size_t count = batch.pages.size();
            if (at.size() == count) {
                std::copy(at.begin(), at.end(), offsets.begin() + std::ptrdiff_t(batch.first));
            } else {
                for (std::size_t k = 0; k < count; ++k)
                    refused.emplace(batch.first + k, std::move(batch.pages[k]));
                if (failure.isEmpty())
                    failure = failed(why);
            }
            pending -= count;
            guard.unlock();
            changed.notify_all();
            batch.pages.clear(); // freed outside the lock
            guard.lock();
        }
    }

    // Writes the pages at the end of the file: where each begins, or nothing
    // with why set when the file refused them (what was written is given up).
    std::vector<qint64> write(const std::vector<PreparedPage> &pages, QString &why)
    {
        QFile &f = file;
        const qint64 start = f.size();
        std::vector<qint64> offsets;
        offsets.reserve(pages.size());
        bool ok = f.seek(start);
        QDataStream s(&f);
        prepare(s);
        QByteArray body;
        body.reserve(64 * 1024);
        try {
            for (const PreparedPage &page : pages) {
                if (!ok)
                    break;
                for (const PageItem &item : page.items)
                    if (const auto *i = std::get_if<ImageItem>(&item);
                        i && !imagesWritten.contains(i->data)) {
                        imagesWritten.insert(i->data, f.pos());
                        s << i->data;
                    }
                {
                    // one buffer for every page: it grows once
                    QDataStream b(&body, QIODevice::WriteOnly);
                    prepare(b);
                    b << page.sizeMm << page.landscape << qint32(page.items.size());
                    for (const PageItem &item : page.items) {
                        if (const auto *i = std::get_if<ImageItem>(&item))
                            b << quint8(KindImageAt) << i->rectMm << imagesWritten.value(i->data)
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
        } catch (const std::exception &e) { // out of memory: the thread goes on
            ok = false;
            why = QString::fromLocal8Bit(e.what());
        }
        if (!ok || !f.flush()) {
            if (why.isEmpty())
                why = discPlin()
                          ? QStringLiteral("discul este plin, în dosarul temporar „%1” nu mai este loc "
                                           "pentru paginile raportului. Eliberaţi spaţiu pe acest disc, "
                                           "apoi tipăriţi din nou.")
                                .arg(QDir::toNativeSeparators(QFileInfo(file.fileName()).absolutePath()))
                          : f.errorString();
            f.resize(start);
            imagesWritten.removeIf([start](const auto &it) { return it.value() >= start; });
            return {};
        }
        return offsets;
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

int PreparedPages::PendingCount() const
{
    if (!store_)
        return 0;
    std::lock_guard guard(store_->lock);
    return int(store_->pending);
}

void PreparedPages::Spill()
{
    if (pages.empty())
        return;
    if (!store_) {
        auto store = std::make_shared<Store>();
        if (!store->file.open())
            store->fail(store->file.errorString());
        store->writer = std::thread(&Store::run, store.get());
        store_ = std::move(store);
    }
    store_->hand(pages, spilled_);
}

PreparedPage PreparedPages::Page(int i) const
{
    if (store_)
        store_->settle();
    if (i < 0 || i >= Count())
        throw Exception(QStringLiteral("Pagina %1 nu există: sunt %2 pagini.").arg(i + 1).arg(Count()));
    if (std::size_t(i) >= spilled_.size())
        return pages[std::size_t(i) - spilled_.size()];
    Store &store = *store_;
    const std::size_t number = spilled_[std::size_t(i)];
    PreparedPage page;
    if (const auto it = store.refused.find(number); it != store.refused.end()) {
        page = it->second;
    } else {
        QFile &f = store.file;
        if (!f.seek(store.offsets[number]))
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
    }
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
