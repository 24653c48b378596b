// The program's Base64 variant: the exact text of small streams, the layout
// around the block size, round trips, the limits and the refusal of damaged
// texts.

#include "foundation/config/ZubBase64.h"
#include "platform/core/Exceptions.h"

#include <QBuffer>
#include <QTest>

using namespace glebar;

namespace {

// A buffer that claims another size than the bytes it holds (a source that
// ends early, or one too large to create).
class BufferWithSize : public QBuffer
{
public:
    // Keeps the claimed size apart from the bytes actually held; the buffer is opened for reading
    // here so a test can hand it straight to the encoder.
    BufferWithSize(const QByteArray &data, qint64 claimed) : claimed_(claimed)
    {
        setData(data);
        open(QIODevice::ReadOnly);
    }
    // Only size() is overridden, so a codec asking size() gets the claim while reads still stop at
    // the real data: a claim of 5 over 4 held bytes ends the source one byte early.
    qint64 size() const override { return claimed_; }

private:
    qint64 claimed_;
};

// Runs the encoder or the decoder from one memory buffer into another; output
// keeps what was written also when the codec raises.
void Run(void (*codec)(QIODevice &, QIODevice &, qint64), const QByteArray &input, qint64 limit,
         QByteArray &output)
{
    // The input is copied because QBuffer wraps a non-const array.
    QByteArray source = input;
    // out writes straight into the caller's array, so bytes written before an exception stay there
    // for damagedTextIsRefusedBeforeWriting to inspect.
    QBuffer in(&source), out(&output);
    in.open(QIODevice::ReadOnly);
    out.open(QIODevice::WriteOnly);
    codec(in, out, limit);
}

// A limit of 0 is passed by every unlimited call; limits() shows that a positive limit is the
// largest input size accepted.
QByteArray Encode(const QByteArray &bytes, qint64 limit = 0)
{
    QByteArray text;
    Run(ZubBase64Encode, bytes, limit, text);
    return text;
}

QByteArray Decode(const QByteArray &text, qint64 limit = 0)
{
    QByteArray bytes;
    Run(ZubBase64Decode, text, limit, bytes);
    return bytes;
}

// Fills n bytes from a xorshift generator with a fixed seed, so every run and every row gets the
// same bytes, and the layout rows are not made of zeros or repeats.
QByteArray Pattern(qint64 n)
{
    QByteArray bytes(n, Qt::Uninitialized);
    quint32 x = 2463534242u;
    for (char &b : bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = static_cast<char>(x);
    }
    return bytes;
}

// Returns the message of the Exception f throws, or an empty string when it throws none, so
// comparing with an expected message also fails when nothing is raised; other exception types pass
// through.
template <class F> QString MessageOf(F f)
{
    try {
        f();
    } catch (const Exception &e) {
        return e.message();
    }
    return QString();
}

} // namespace

class TestZubBase64 : public QObject
{
    Q_OBJECT

private slots:
    // Each row must give this exact text and decode back; a text starts with an eight-character
    // header and continues with eight characters per six bytes.
    void exactText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("text");
        // No bytes still produce the full header.
        QTest::newRow("empty") << QByteArray() << QByteArray("++++++++");
        // Three bytes are a tail shorter than six and still take eight characters: 8 + 8 = 16.
        QTest::newRow("abc") << QByteArray("abc") << QByteArray("+k++++++MK7X++++");
        QTest::newRow("six bytes: one pair, no tail")
            << QByteArray("abcabc") << QByteArray("-U++++++MK7XMK7X");
        // 48 bytes make eight pairs, so the text is the header followed by 64 characters, each
        // alphabet character once.
        QTest::newRow("every value")
            << QByteArray::fromHex("00108310518720928B30D38F41149351559761969B71D79F"
                                   "8218A39259A7A29AABB2DBAFC31CB3D35DB7E39EBBF3DFBF")
            << QByteArray("A+++++++"
                          "+-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    }
    // Checking both directions means the decoder must accept exactly what the encoder writes.
    void exactText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, text);
        QCOMPARE(Encode(bytes), text);
        QCOMPARE(Decode(text), bytes);
    }

    // Rows around the block: 30723 bytes encode as one block of 40964 characters, and what is left
    // as six-byte pairs and a final tail, eight characters each.
    void layoutAndRoundTrip_data()
    {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<qint64>("length");
        QTest::newRow("30723: header and one block") << qint64(30723) << qint64(8 + 40964);
        QTest::newRow("30729: header, one block, one pair") << qint64(30729) << qint64(8 + 40964 + 8);
        QTest::newRow("30730: ... and a tail") << qint64(30730) << qint64(8 + 40964 + 8 + 8);
        // One byte short of a block falls back to pairs: 30722 = 5120 × 6 + 2 gives 5120 pairs and
        // a tail, 8 + 40960 + 8.
        QTest::newRow("30722: pairs and a tail") << qint64(30722) << qint64(8 + 5120 * 8 + 8);
        QTest::newRow("three blocks and 5") << qint64(3 * 30723 + 5) << qint64(8 + 3 * 40964 + 8);
        // Small sizes follow 8 + n/6 × 8, plus 8 for any remainder; n = 13 gives 8 + 16 + 8 = 32.
        for (qint64 n = 0; n <= 40; ++n)
            QTest::newRow(qPrintable(QString::number(n))) << n << qint64(8 + n / 6 * 8 + (n % 6 ? 8 : 0));
    }
    void layoutAndRoundTrip()
    {
        QFETCH(qint64, n);
        QFETCH(qint64, length);
        const QByteArray bytes = Pattern(n);
        const QByteArray text = Encode(bytes);
        QCOMPARE(text.size(), length);
        // ZubBase64LungimeText must predict, without encoding, the same length the encoder writes.
        QCOMPARE(ZubBase64LungimeText(n), length);
        QCOMPARE(Decode(text), bytes);
    }

    // The codecs read from the start whatever the source position: the encoder is handed the
    // source at byte 4 and the decoder at the end, yet both give the full result.
    void sourceIsRewound()
    {
        QByteArray source = "abcdefg";
        QByteArray text, back;
        QBuffer in(&source), out(&text);
        in.open(QIODevice::ReadOnly);
        out.open(QIODevice::WriteOnly);
        in.seek(4);
        ZubBase64Encode(in, out, 0);
        QCOMPARE(text, Encode("abcdefg"));

        QBuffer textIn(&text), bytesOut(&back);
        textIn.open(QIODevice::ReadOnly);
        bytesOut.open(QIODevice::WriteOnly);
        textIn.seek(text.size());
        ZubBase64Decode(textIn, bytesOut, 0);
        QCOMPARE(back, source);
    }

    void limits()
    {
        // A limit of 9 refuses ten bytes and 10 accepts them, so the limit is inclusive.
        QCOMPARE(MessageOf([] { Encode("0123456789", 9); }), QStringLiteral("InStream.Size > 9"));
        QCOMPARE(Encode("0123456789", 10), Encode("0123456789"));
        // Ten bytes give one pair and a tail: 8 + 8 + 8.
        const QByteArray text = Encode("0123456789"); // 24 characters
        // When decoding, the limit applies to the text size, not to the byte count.
        QCOMPARE(MessageOf([&] { Decode(text, 23); }), QStringLiteral("InStream.Size > 23"));
        QCOMPARE(Decode(text, 24), QByteArray("0123456789"));
    }

    void encodeRefusesSourcesItCannotCarry()
    {
        QByteArray text;
        QBuffer out(&text);
        out.open(QIODevice::WriteOnly);

        // A claimed size of ZubBase64MarimeMaxima is refused before reading; one less passes that
        // check and, with no bytes held, fails on the byte count at the end.
        BufferWithSize huge("abc", ZubBase64MarimeMaxima);
        QCOMPARE(MessageOf([&] { ZubBase64Encode(huge, out, 0); }),
                 QStringLiteral("Nu stiu codifica in format ZUB Base64 fisiere mai mari de 256 GigaBytes!"));
        BufferWithSize largest(QByteArray(), ZubBase64MarimeMaxima - 1);
        QCOMPARE(MessageOf([&] { ZubBase64Encode(largest, out, 0); }),
                 QStringLiteral("Diferenta la numarul final de bytes"));

        // Sources that end before their size, in the tail, a pair or a block.
        for (const qint64 n : {qint64(5), qint64(12), qint64(30723)}) {
            // Each source holds one byte less than it claims: 5 ends in the tail, 12 in its second
            // pair, 30723 inside the block.
            BufferWithSize shortSource(Pattern(n - 1), n);
            QCOMPARE(MessageOf([&] { ZubBase64Encode(shortSource, out, 0); }),
                     QStringLiteral("Diferenta la numarul final de bytes"));
        }
    }

    // Every row must raise the same message and leave the output empty, so the decoder has to
    // check the whole text before writing any byte.
    void damagedTextIsRefusedBeforeWriting_data()
    {
        QTest::addColumn<QByteArray>("text");
        // 30729 bytes give a header, one block and one pair: 8 + 40964 + 8 = 40980 characters.
        const QByteArray good = Encode(Pattern(30729));
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("shorter than the header") << QByteArray("+k++++");
        // The same header as the "abc" text, with nothing after it.
        QTest::newRow("header only, 3 bytes announced") << QByteArray("+k++++++");
        QTest::newRow("last character missing") << good.left(good.size() - 1);
        QTest::newRow("last pair missing") << good.left(good.size() - 8);
        QTest::newRow("one character too many") << good + "+";
        QTest::newRow("header announces 9 bytes, text carries 6") << QByteArray("0E++++++MK7X++++");
        QTest::newRow("header announces a huge size") << QByteArray("zzzzzzzzMK7X++++");
        QByteArray foreign = good;
        // Position 20000 lies within the block, which spans characters 8 to 40971.
        foreign[20000] = '/';
        QTest::newRow("character outside the alphabet in a block") << foreign;
        QTest::newRow("= in the tail") << QByteArray("+k++++++MK7X+++=");
        QTest::newRow("character outside the alphabet in the header") << QByteArray("+k+*++++MK7X++++");
    }
    void damagedTextIsRefusedBeforeWriting()
    {
        QFETCH(QByteArray, text);
        QByteArray bytes;
        QCOMPARE(MessageOf([&] { Run(ZubBase64Decode, text, 0, bytes); }),
                 QStringLiteral("Text ZUB Base64 incomplet sau deteriorat"));
        // bytes stays empty even though Run writes straight into it.
        QVERIFY(bytes.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestZubBase64)
#include "tst_zubbase64.moc"
