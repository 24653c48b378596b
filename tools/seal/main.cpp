// glebar-seal: the writer of the enciphered configuration texts that stand
// beside the program.
//
//   glebar-seal genkey <key file>              a new 1024-bit key pair (refuses to overwrite)
//   glebar-seal seal <key file> <in.txt> <out.bin>
//   glebar-seal open <key file> <in.bin> <out.txt>
//
// The key pair of the project is tools/seal/glebar-seal.key; its public half
// is the one the program holds (foundation/ZubConfigDecrypt.h).

#include "foundation/config/ZubConfigDecrypt.h"
#include "platform/core/Exceptions.h"
#include "platform/crypto/ConfigSeal.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <exception>

using namespace glebar;

namespace {

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open %1: %2").arg(path, file.errorString()));
    return file.readAll();
}

// Written through a temporary file, so a failed run leaves no half file that
// the build would take as up to date.
void WriteAll(const QString &path, const QByteArray &content)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        throw EFOpenError(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
}

int Usage()
{
    std::fputs("usage: glebar-seal genkey <key file>\n"
               "       glebar-seal seal <key file> <in.txt> <out.bin>\n"
               "       glebar-seal open <key file> <in.bin> <out.txt>\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    // no option is known: "--help" and the like get the usage, never a file of that name
    if (std::any_of(args.cbegin(), args.cend(), [](const QString &a) { return a.startsWith(u'-'); }))
        return Usage();
    try {
        const QString command = args.value(0);
        if (command == QLatin1String("genkey") && args.size() == 2) {
            if (QFile::exists(args[1]))
                throw Exception(
                    QStringLiteral("%1 exists already; remove it first to replace the key").arg(args[1]));
            crypto::WriteKeyFile(args[1], crypto::RsaGenerateKeyPair());
            return 0;
        }
        if (command == QLatin1String("seal") && args.size() == 4) {
            const QStringList lines = crypto::SealConfigText(ReadAll(args[2]), crypto::ReadKeyFile(args[1]));
            WriteAll(args[3], (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toLatin1());
            return 0;
        }
        if (command == QLatin1String("open") && args.size() == 4) {
            const crypto::RsaKeyPair key = crypto::ReadKeyFile(args[1]);
            const QStringList lines = QString::fromLatin1(ReadAll(args[2])).split(QLatin1Char('\n'));
            if (lines.size() < 2)
                throw Exception(QStringLiteral("%1 is not a sealed file").arg(args[2]));
            WriteAll(args[3], DeschidePlicConfigurare(lines[0], lines[1], key.modulus, key.publicExponent));
            return 0;
        }
        return Usage();
    } catch (const Exception &e) {
        std::fprintf(stderr, "glebar-seal: %s\n", e.message().toLocal8Bit().constData());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "glebar-seal: %s\n", e.what());
    }
    return 1;
}
