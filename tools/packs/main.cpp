// glebar-pack: writes a picture pack, or draws one of the program's pictures.
//
//   glebar-pack scrie <pack> <name>=<file> [<name>=<file> ...]
//       packs the files in the order given; the kind follows the file's
//       extension (.bmp, .jpg/.jpeg, .png)
//   glebar-pack login <file.png>
//       draws the login splash picture

#include "DeseneazaLogin.h"

#include "foundation/controls/AccesResursaExterna.h"
#include "platform/core/Exceptions.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>
#include <exception>

using namespace glebar;

namespace {

int Utilizare()
{
    std::fprintf(stderr, "utilizare: glebar-pack scrie <pachet> <nume>=<fisier> ...\n"
                         "           glebar-pack login <fisier.png>\n");
    return 2;
}

std::uint8_t TipDupaExtensie(const QString &fisier)
{
    const QString ext = QFileInfo(fisier).suffix().toLower();
    if (ext == QLatin1String("bmp"))
        return ResursaBmp;
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        return ResursaJpeg;
    if (ext == QLatin1String("png"))
        return ResursaPng;
    throw Exception(QStringLiteral("Fisierul %1 nu este BMP, JPG sau PNG").arg(fisier));
}

void Scrie(const QString &cale, const QByteArray &date)
{
    QSaveFile f(cale);
    if (!f.open(QIODevice::WriteOnly) || f.write(date) != date.size() || !f.commit())
        throw EFOpenError(QStringLiteral("Nu pot scrie fisierul %1").arg(cale));
}

} // namespace

int main(int argc, char *argv[])
{
    // A tool without windows: it draws off screen wherever it runs.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // no option is known: "--help" and the like get the usage, never a file of that name
    if (args.size() < 3 ||
        std::any_of(args.cbegin() + 1, args.cend(), [](const QString &a) { return a.startsWith(u'-'); }))
        return Utilizare();
    try {
        if (args[1] == QLatin1String("login") && args.size() == 3) {
            if (!DeseneazaLogin().save(args[2], "PNG"))
                throw EFOpenError(QStringLiteral("Nu pot scrie fisierul %1").arg(args[2]));
            return 0;
        }
        if (args[1] == QLatin1String("scrie") && args.size() >= 4) {
            std::vector<IntrareResursa> intrari;
            for (qsizetype i = 3; i < args.size(); ++i) {
                const qsizetype egal = args[i].indexOf(QLatin1Char('='));
                if (egal <= 0)
                    return Utilizare();
                IntrareResursa intrare;
                intrare.Nume = args[i].left(egal);
                const QString fisier = args[i].mid(egal + 1);
                intrare.Tip = TipDupaExtensie(fisier);
                QFile f(fisier);
                if (!f.open(QIODevice::ReadOnly))
                    throw EFOpenError(QStringLiteral("Nu pot deschide fisierul %1").arg(fisier));
                intrare.Date = f.readAll();
                intrari.push_back(std::move(intrare));
            }
            Scrie(args[2], ScriePachetResurse(intrari));
            return 0;
        }
    } catch (const Exception &e) {
        std::fprintf(stderr, "glebar-pack: %s\n", qPrintable(e.message()));
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "glebar-pack: %s\n", e.what());
        return 1;
    }
    return Utilizare();
}
