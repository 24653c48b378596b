/*
 * Qt Test cases for packs of named resources and the picture control that shows them.
 * `ScriePachetResurse` builds a pack in memory and `CitesteResursaExterna` resolves a "file:name"
 * text against a program folder or its ER subfolder. Every failure surfaces as an Exception whose
 * message the tests compare word for word. The pack written in `initTestCase` is shared by several
 * tests. Its byte layout is checked directly, and damaged copies of a one-entry pack must all be
 * rejected with the same message. `DreptunghiImagine`, which places a picture inside a control, is
 * checked separately with worked sizes.
 */
#include "foundation/controls/AccesResursaExterna.h"
#include "foundation/controls/ErImage.h"
#include "platform/core/Exceptions.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace glebar;

namespace {

// Encodes a solid-colour image as PNG. The tests compare resource bytes with a fresh call, so they
// rely on the same image encoding to the same bytes each time.
QByteArray Png(QColor culoare, QSize marime = QSize(4, 3))
{
    QImage imagine(marime, QImage::Format_ARGB32);
    imagine.fill(culoare);
    QByteArray date;
    QBuffer buffer(&date);
    buffer.open(QIODevice::WriteOnly);
    imagine.save(&buffer, "PNG");
    return date;
}

// QVERIFY returns from this helper on failure, so the calling test goes on but is marked failed.
void Scrie(const QString &cale, const QByteArray &date)
{
    QFile f(cale);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(date);
}

// Runs the action and returns the message of the Exception it throws, or an empty string when
// nothing is thrown. Exceptions of other types pass through.
QString Mesaj(const std::function<void()> &actiune)
{
    try {
        actiune();
    } catch (const Exception &e) {
        return e.message();
    }
    return QString();
}

} // namespace

class TstResursaExterna : public QObject
{
    Q_OBJECT

    QTemporaryDir dir_;
    // The bytes written to "imagini.re", kept so `layout` can inspect them and `packInErFolder`
    // can copy them.
    QByteArray pachet_;

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        // The second "login" and the padded capitals name the same resource.
        pachet_ = ScriePachetResurse({{QStringLiteral("  LOGIN "), ResursaPng, Png(Qt::red)},
                                      {QStringLiteral("login"), ResursaPng, Png(Qt::blue)},
                                      {QStringLiteral("text"), 9, QByteArray("abc")}});
        // The pack goes straight into the temporary folder, which plays the program folder for the
        // lookups below.
        Scrie(dir_.filePath("imagini.re"), pachet_);
    }

    // A pack starts with a little-endian entry count, followed by 138-byte directory entries. Each
    // entry holds a length byte, 128 name bytes, the size at +129, the offset from the start of
    // the file at +133 and the type at +137 (1 + 128 + 4 + 4 + 1 = 138). The second entry, at 4 +
    // 138, stores the trimmed lower-case name "login" with length 5. Its offset and size select
    // the blue picture.
    void layout()
    {
        QCOMPARE(qFromLittleEndian<qint32>(pachet_.constData()), 3);
        const char *e = pachet_.constData() + 4 + 138;
        QCOMPARE(int(e[0]), 5);
        QCOMPARE(QByteArray(e + 1, 5), QByteArray("login"));
        QCOMPARE(int(e[137]), int(ResursaPng));
        const qint32 offset = qFromLittleEndian<qint32>(e + 133);
        QCOMPARE(pachet_.mid(offset, qFromLittleEndian<qint32>(e + 129)), Png(Qt::blue));
    }

    // "Login" matches the first entry, written as "  LOGIN ", so lookup ignores case and padding
    // and stops at the first match (red, not blue).
    void firstMatchWinsIgnoringCaseAndBlanks()
    {
        const ResursaExterna r = CitesteResursaExterna(QStringLiteral("imagini.re:Login"), dir_.path());
        QCOMPARE(r.Tip, std::uint8_t(ResursaPng));
        QCOMPARE(r.Date, Png(Qt::red));
    }

    // Only the file name part of the text is used for the lookup; a folder written before it is
    // ignored, and blanks around the colon are allowed. The rows also expect the file name to
    // match in another letter case.
    void packFound_data()
    {
        QTest::addColumn<QString>("indicativ");
        QTest::newRow("foreign full path") << "C:\\Program Files\\Glebar\\imagini.re : login";
        QTest::newRow("missing unix path") << "/nu/exista/imagini.re:login";
        QTest::newRow("other letter case") << "IMAGINI.RE:login";
        QTest::newRow("full path as written") << QString(); // filled in below
    }
    void packFound()
    {
        QFETCH(QString, indicativ);
        // The full path is only known at run time, so the empty row is completed here.
        if (indicativ.isEmpty())
            indicativ = dir_.filePath("imagini.re") + QStringLiteral(":login");
        QCOMPARE(CitesteResursaExterna(indicativ, dir_.path()).Date, Png(Qt::red));
    }

    // The reader also looks in the ER subfolder of the program folder. The picture helper does not
    // look there and returns a null image without throwing.
    void packInErFolder()
    {
        QTemporaryDir program;
        QVERIFY(QDir(program.path()).mkdir("ER"));
        Scrie(program.filePath("ER/poze.re"), pachet_);
        QCOMPARE(CitesteResursaExterna(QStringLiteral("poze.re:login"), program.path()).Date, Png(Qt::red));
        // The picture control does not look in ER: no picture, no error.
        QVERIFY(IncarcaImagineER(QStringLiteral("poze.re:login"), program.path()).isNull());
    }

    void errors_data()
    {
        QTest::addColumn<QString>("indicativ");
        QTest::addColumn<QString>("mesaj");
        const QString indicativGresit = QStringLiteral(
            "Indicativul pentru resursa externa trebuie sa fie format din numele fisierului + \":\" + numele "
            "resursei!");
        QTest::newRow("no colon") << "imagini.re" << indicativGresit;
        // A colon must come after position 2 to count as the separator, so "a:login" and ":login"
        // are rejected like a text without a colon.
        QTest::newRow("colon at position 2") << "a:login" << indicativGresit;
        QTest::newRow("colon at position 1") << ":login" << indicativGresit;
        QTest::newRow("no pack") << "lipsa.re:login"
                                 << "NU gasesc resursa externa lipsa.re";
        QTest::newRow("no resource") << "imagini.re:sigla"
                                     << "Nu am gasit resursa \"sigla\" in fisierul\r\n%1/imagini.re";
    }
    void errors()
    {
        QFETCH(QString, indicativ);
        QFETCH(QString, mesaj);
        // `%1` in the expected text stands for the test folder, which appears in the message for a
        // missing resource.
        QCOMPARE(Mesaj([&] { CitesteResursaExterna(indicativ, dir_.path()); }), mesaj.arg(dir_.path()));
    }

    void damagedPacks_data()
    {
        QTest::addColumn<QByteArray>("date");
        // Takes the pack by value, patches one little-endian 32-bit field and returns the copy,
        // leaving `bun` intact for the next row.
        const auto cuInt = [](QByteArray b, int pozitie, qint32 valoare) {
            qToLittleEndian<qint32>(valoare, b.data() + pozitie);
            return b;
        };
        const QByteArray bun = ScriePachetResurse({{QStringLiteral("login"), ResursaPng, Png(Qt::red)}});
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("short count") << QByteArray("\1\0", 2);
        QTest::newRow("negative count") << cuInt(bun, 0, -1);
        QTest::newRow("count beyond the file") << cuInt(bun, 0, 1000000);
        QTest::newRow("huge count") << cuInt(bun, 0, 0x7FFFFFFF);
        // 4 + 129 is the size field and 4 + 133 the offset field of the only entry.
        QTest::newRow("picture past the end") << cuInt(bun, 4 + 129, bun.size());
        QTest::newRow("negative size") << cuInt(bun, 4 + 129, -5);
        QTest::newRow("offset in the directory") << cuInt(bun, 4 + 133, 2);
        QTest::newRow("offset past the end") << cuInt(bun, 4 + 133, 0x7FFFFFF0);
        QByteArray numeLung = bun;
        // Byte 4 is the name length of the first entry; 200 is more than the 128 name bytes the
        // entry holds.
        numeLung[4] = char(200);
        QTest::newRow("name longer than 128") << numeLung;
        // One byte short, so the picture ends past the end of the file.
        QTest::newRow("truncated picture") << bun.left(bun.size() - 1);
    }
    void damagedPacks()
    {
        QFETCH(QByteArray, date);
        QTemporaryDir dir;
        Scrie(dir.filePath("rau.re"), date);
        QCOMPARE(
            Mesaj([&] { CitesteResursaExterna(QStringLiteral("rau.re:login"), dir.path()); }),
            QStringLiteral("Fisierul de resurse externe %1 este deteriorat!").arg(dir.filePath("rau.re")));
    }

    // 128 characters is the longest name the writer accepts; 129 makes it throw.
    void nameLimit()
    {
        QVERIFY(!Mesaj([] {
                     ScriePachetResurse({{QString(129, QLatin1Char('a')), ResursaPng, {}}});
                 }).isEmpty());
        QVERIFY(Mesaj([] {
                    ScriePachetResurse({{QString(128, QLatin1Char('a')), ResursaPng, {}}});
                }).isEmpty());
    }

    // The control starts at 105 x 105. With auto-size on, it takes the picture's 4 x 3 size. A
    // missing pack leaves it without a picture but keeps the text it was given. A resource of a
    // non-picture type throws.
    void pictureControl()
    {
        TERImage::SetDirectorProgram(dir_.path());
        TERImage imagine;
        QCOMPARE(imagine.size(), QSize(105, 105));
        imagine.SetAutoSize(true);
        imagine.SetIndicativER(QStringLiteral("imagini.re:login"));
        QCOMPARE(imagine.Picture().pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(imagine.size(), QSize(4, 3));
        // A missing pack shows no picture; the text is kept.
        imagine.SetIndicativER(QStringLiteral("lipsa.re:login"));
        QVERIFY(imagine.Picture().isNull());
        QCOMPARE(imagine.IndicativER(), QStringLiteral("lipsa.re:login"));
        QCOMPARE(Mesaj([&] { imagine.SetIndicativER(QStringLiteral("imagini.re:text")); }),
                 QStringLiteral("Resursa exista dar nu este de tip BMP, JPG sau PNG!"));
        // The program folder is a static setting, so it is cleared for the tests that follow.
        TERImage::SetDirectorProgram(QString());
    }

    // Worked cases: a 40 x 20 picture centred in 100 x 100 starts at ((100 - 40) / 2, (100 - 20) /
    // 2) = (30, 40). Stretched keeping its ratio, it scales by 100 / 40 = 2.5 to 100 x 50, centred
    // at y = 25. Proportional alone never enlarges a picture. It shrinks 200 x 400 by 0.25 to 50 x
    // 100, and 200 x 100 in a 20-high control by 0.2 to 40 x 20.
    void destRect_data()
    {
        QTest::addColumn<QSize>("control");
        QTest::addColumn<QSize>("imagine");
        QTest::addColumn<bool>("stretch");
        QTest::addColumn<bool>("proportional");
        QTest::addColumn<bool>("center");
        QTest::addColumn<QRect>("asteptat");
        QTest::newRow("as it is") << QSize(100, 100) << QSize(40, 20) << false << false << false
                                  << QRect(0, 0, 40, 20);
        QTest::newRow("centred") << QSize(100, 100) << QSize(40, 20) << false << false << true
                                 << QRect(30, 40, 40, 20);
        QTest::newRow("stretched") << QSize(100, 50) << QSize(40, 20) << true << false << false
                                   << QRect(0, 0, 100, 50);
        QTest::newRow("stretched keeping ratio")
            << QSize(100, 100) << QSize(40, 20) << true << true << true << QRect(0, 25, 100, 50);
        QTest::newRow("small picture not enlarged")
            << QSize(100, 100) << QSize(40, 20) << false << true << false << QRect(0, 0, 40, 20);
        QTest::newRow("large picture shrunk")
            << QSize(100, 100) << QSize(200, 400) << false << true << true << QRect(25, 0, 50, 100);
        QTest::newRow("wide picture limited by height")
            << QSize(100, 20) << QSize(200, 100) << false << true << false << QRect(0, 0, 40, 20);
    }
    void destRect()
    {
        QFETCH(QSize, control);
        QFETCH(QSize, imagine);
        QFETCH(bool, stretch);
        QFETCH(bool, proportional);
        QFETCH(bool, center);
        QFETCH(QRect, asteptat);
        QCOMPARE(DreptunghiImagine(control, imagine, stretch, proportional, center), asteptat);
    }
};

QTEST_MAIN(TstResursaExterna)
#include "tst_resursaexterna.moc"
