// glebar-createdb <database> [working year]
// Creates a new register database at the current schema version: the file
// (a plain path uses the embedded engine, "host:path" a server), the schema,
// the schema version and the one configuration row with the working year.

#include "platform/core/Exceptions.h"
#include "register/Schema.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

void Print(FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
}

int Usage()
{
    Print(stderr, QStringLiteral("Utilizare: glebar-createdb <baza de date> [anul de lucru]\n"
                                 "Creeaza o baza de date noua pentru registrul agricol "
                                 "(versiunea de structura %1).")
                      .arg(glebar::VersiuneSchemaCurenta));
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty() || args.size() > 2 || args.first().trimmed().isEmpty())
        return Usage();

    const QString path = args.first().trimmed();
    int year = 0;
    if (args.size() == 2) {
        bool ok = false;
        year = args.at(1).trimmed().toInt(&ok);
        if (!ok || year < 1900 || year > 9999) {
            Print(stderr, QStringLiteral("Anul de lucru '%1' nu este un an valid.").arg(args.at(1)));
            return 2;
        }
    }

    try {
        glebar::CreateRegisterDatabase(path, year);
    } catch (const glebar::Exception &e) {
        Print(stderr, e.message());
        return 1;
    }
    Print(stdout, QStringLiteral("Baza de date %1 a fost creata (versiunea de structura %2).")
                      .arg(path)
                      .arg(glebar::VersiuneSchemaCurenta));
    return 0;
}
