// The sealed files beside the program, each read by its own reader: a damaged
// file is refused with a Romanian message that names it, whatever the damage.

#include "administration/configuration/InfoVer.h"
#include "foundation/text/WideTools.h"
#include "platform/crypto/ConfigSeal.h"
#include "register/HelperCapitole.h"
#include "reports/documents/InfoDocument.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace glebar;

namespace {

// Base names of the files under test; the data function crosses each with every damage, and both
// slots append ".bin" to get the file name.
const char *const FisiereSigilate[] = {"cfg_cap", "adeverinte", "istoric", "solutii", "cerinte"};

// Texts of the libraries below the readers, which the clerk must never see.
const char *const TexteStraine[] = {"Invalid", "invalid", "List index", "RSA",    "error",  "Error",
                                    "Cannot",  "No such", "Block",      "format", "Base64", "out of bounds"};

// Truncates and writes the whole buffer; a failed open or a short write stops the run with qFatal,
// so a damage never reaches the reader half written.
void Scrie(const QString &cale, const QByteArray &continut)
{
    QFile f(cale);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(continut) != continut.size())
        qFatal("cannot write %s", qPrintable(cale));
}

// Returns the whole file; a failed open stops the run with qFatal instead of passing on an empty
// buffer as if the file were empty.
QByteArray Citeste(const QString &cale)
{
    QFile f(cale);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(cale));
    return f.readAll();
}

// Reads the file with the reader the program uses for it.
QString MesajulCititorului(const QString &director, const QString &fisier)
{
    // Only cfg_cap.bin and adeverinte.bin have their own reader here; istoric, solutii and cerinte
    // all go to TInfoVer. Each reader is built on the directory and dropped at once, so only what
    // its construction does is exercised.
    return test::messageOf([&] {
        if (fisier == QLatin1String("cfg_cap.bin"))
            TListaCapitole capitole(director);
        else if (fisier == QLatin1String("adeverinte.bin"))
            TListaInfoDocument documente(director);
        else
            TInfoVer dialog(director);
    });
}

} // namespace

class TestFisiereSigilate : public QObject
{
    Q_OBJECT

private slots:
    // Five files times nine damages give 45 rows, each named "file: damage", for instance
    // "istoric: trunchiat".
    void fisierDeteriorat_data()
    {
        QTest::addColumn<QString>("fisier");
        QTest::addColumn<QString>("stricaciune");
        for (const char *nume : FisiereSigilate) {
            for (const char *stricaciune :
                 {"octeti la intamplare", "octeti la intamplare, mult", "trunchiat", "gol", "o singura linie",
                  "Base64 gresit", "alta cheie", "gramatica gresita", "lipsa"}) {
                const QString fisier = QString::fromLatin1(nume) + QStringLiteral(".bin");
                QTest::addRow("%s: %s", nume, stricaciune) << fisier << QString::fromLatin1(stricaciune);
            }
        }
    }
    void fisierDeteriorat()
    {
        QFETCH(QString, fisier);
        QFETCH(QString, stricaciune);
        QTemporaryDir dir;
        // All five shipped files are copied into a fresh temporary directory, removed with the
        // test, so the reader finds its siblings whole and only the file under test is damaged
        // afterwards.
        for (const char *nume : FisiereSigilate) {
            const QString n = QString::fromLatin1(nume) + QStringLiteral(".bin");
            Scrie(dir.filePath(n), Citeste(QDir(test::binDir()).filePath(n)));
        }
        // the shipped files open
        QCOMPARE(MesajulCititorului(dir.path(), fisier), QString());

        const QString cale = dir.filePath(fisier);
        const QByteArray livrat = Citeste(cale);
        // A fixed seed gives the same random bytes on every run, so a failing row can be repeated.
        QRandomGenerator aleator(20261213);
        const auto octeti = [&](qsizetype n) {
            QByteArray b(n, '\0');
            for (char &c : b)
                c = char(aleator.bounded(256));
            return b;
        };
        // The sealing key from the source tree; only "gramatica gresita" uses it, so that file
        // passes the seal and fails on its contents alone.
        const auto cheie =
            crypto::ReadKeyFile(test::sourceDir() + QStringLiteral("/tools/seal/glebar-seal.key"));
        // Worked cases: "trunchiat" keeps two thirds, so 900 bytes become 600; "o singura linie"
        // keeps up to and with the first newline; "Base64 gresit" puts "*" on the fifth character
        // of the second line, since the newline's index plus one is that line's start; "alta
        // cheie" seals with a fresh key text and key pair; the last branch deletes the file.
        if (stricaciune == QLatin1String("octeti la intamplare"))
            Scrie(cale, octeti(livrat.size()));
        else if (stricaciune == QLatin1String("octeti la intamplare, mult"))
            Scrie(cale, octeti(5 * 1024 * 1024));
        else if (stricaciune == QLatin1String("trunchiat"))
            Scrie(cale, livrat.left(livrat.size() * 2 / 3));
        else if (stricaciune == QLatin1String("gol"))
            Scrie(cale, QByteArray());
        else if (stricaciune == QLatin1String("o singura linie"))
            Scrie(cale, livrat.left(livrat.indexOf('\n') + 1));
        else if (stricaciune == QLatin1String("Base64 gresit"))
            Scrie(cale, QByteArray(livrat).replace(livrat.indexOf('\n') + 5, 1, "*"));
        else if (stricaciune == QLatin1String("alta cheie"))
            Scrie(cale, crypto::SealConfigText(crypto::RandomKeyText(), crypto::RsaGenerateKeyPair())
                            .join(QLatin1Char('\n'))
                            .toLatin1());
        else if (stricaciune == QLatin1String("gramatica gresita"))
            // sealed as it should be, but "descriere" before any "versiune",
            // "camp" before any "capitol", "cimp" before any "document", a
            // property without its ";"
            Scrie(cale,
                  crypto::SealConfigText(EncodeCodePage(QStringLiteral("descriere \"x\"\ncamp x\ncimp x\n"
                                                                       "solutie DATA \"x\"\ncerinta x"),
                                                        CodePage1250),
                                         cheie)
                      .join(QLatin1Char('\n'))
                      .toLatin1());
        else
            QVERIFY(QFile::remove(cale));

        const QString mesaj = MesajulCititorului(dir.path(), fisier);
        // Whatever the reader and the damage, the message must open with "Fisierul ", the file's
        // native path and a space, so it names the damaged file.
        QVERIFY2(mesaj.startsWith(QStringLiteral("Fisierul %1 ").arg(QDir::toNativeSeparators(cale))),
                 qPrintable(mesaj));
        // Plain substring checks that respect case, which is why both a lower- and an upper-case
        // form are listed where both must stay out.
        for (const char *strain : TexteStraine)
            QVERIFY2(!mesaj.contains(QLatin1String(strain)), qPrintable(mesaj));
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestFisiereSigilate t;
    // argc and argv reach qExec so a single test function or data row can be picked on the command
    // line.
    return QTest::qExec(&t, argc, argv);
}

#include "tst_fisieresigilate.moc"
