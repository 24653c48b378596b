// glebar-createdb <database> [working year] [--localitate NAME [--judet JJ] [--siruta CODE]]
// Creates a new register database at the current schema version: the file
// (a plain path uses the embedded engine, "host:path" a server), the schema,
// the schema version and the one configuration row with the working year.
// Without a year the working year is the last one whose chapter structure the
// program knows, so that the editor can open what is entered; a year the
// program has no forms for is refused before anything is made.
// With --localitate the town hall's seat is recorded too (the configuration
// row and the first locality), so that positions can be entered at once.

#include "platform/core/Exceptions.h"
#include "platform/database/Database.h"
#include "platform/database/FbClient.h"
#include "platform/database/Query.h"
#include "register/HelperCapitole.h"
#include "register/PerioadeRegistru.h"
#include "register/schema/Schema.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

void Print(FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
}

int Usage()
{
    Print(stderr, QStringLiteral("Utilizare: glebar-createdb <baza de date> [anul de lucru] "
                                 "[--localitate NUME [--judet JJ] [--siruta COD]]\n"
                                 "Creeaza o baza de date noua pentru registrul agricol "
                                 "(versiunea de structura %1).\n"
                                 "Fara an, anul de lucru este %2, ultimul an a carui structura "
                                 "o cunoaste programul.")
                      .arg(glebar::VersiuneSchemaCurenta)
                      .arg(glebar::UltimulAnRanduriStandard));
    return 2;
}

// The town hall's seat: the configuration row and the locality of rank 0.
void InregistreazaResedinta(const QString &path, const QString &localitate, const QString &judet,
                            const QString &siruta)
{
    glebar::Database db;
    db.SetDatabaseName(path);
    db.Open();
    glebar::Transaction tr(db);
    glebar::TransactionGuard guard(tr);
    glebar::Query q(tr);
    q.SetSQL(QStringLiteral("update CONFIGURARE set LOCALITATE = :LOC, JUDET = :JUD, SIRUTA = :SIR"));
    q.ParamByName("LOC").SetAsString(localitate);
    q.ParamByName("JUD").SetAsString(judet);
    q.ParamByName("SIR").SetAsString(siruta);
    q.ExecQuery();
    q.SetSQL(
        QStringLiteral("insert into CFG_LOCALITATI (ID_LOCALITATE, DENUMIRE, JUDET, SIRUTA, RANG, COD_RAND) "
                       "values (1, :LOC, :JUD, :SIR, 0, 1)"));
    q.ParamByName("LOC").SetAsString(localitate);
    q.ParamByName("JUD").SetAsString(judet);
    q.ParamByName("SIR").SetAsString(siruta);
    q.ExecQuery();
    guard.Commit();
}

} // namespace

int main(int argc, char *argv[])
{
    // The tool speaks in its own words only: Qt's notes (a run-time folder
    // it makes for root, for one) are not for the person who runs it.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    QCoreApplication app(argc, argv);
    // a server or a path that cannot be reached is checked in the command
    glebar::SetDatabaseNameSource(QStringLiteral("argumentul <baza de date> al comenzii glebar-createdb"));
    QStringList args = QCoreApplication::arguments().mid(1);
    QString localitate, judet, siruta;
    for (const auto &[optiune, valoare] :
         {std::pair{QStringLiteral("--localitate"), &localitate},
          std::pair{QStringLiteral("--judet"), &judet}, std::pair{QStringLiteral("--siruta"), &siruta}}) {
        const qsizetype i = args.indexOf(optiune);
        if (i < 0)
            continue;
        if (i + 1 >= args.size() || args.at(i + 1).trimmed().isEmpty() || args.at(i + 1).startsWith(u'-'))
            return Usage();
        *valoare = args.at(i + 1).trimmed();
        args.remove(i, 2);
    }
    // Anything else that looks like an option ("--help") is not a file name.
    const bool optiuneNecunoscuta =
        std::any_of(args.cbegin(), args.cend(), [](const QString &a) { return a.startsWith(u'-'); });
    if (optiuneNecunoscuta || args.isEmpty() || args.size() > 2 || args.first().trimmed().isEmpty() ||
        (localitate.isEmpty() && !(judet.isEmpty() && siruta.isEmpty())))
        return Usage();

    const QString path = args.first().trimmed();
    int year = glebar::UltimulAnRanduriStandard;
    if (args.size() == 2) {
        bool ok = false;
        year = args.at(1).trimmed().toInt(&ok);
        if (!ok || year < 1900 || year > 9999) {
            Print(stderr, QStringLiteral("Anul de lucru '%1' nu este un an valid.").arg(args.at(1)));
            return 2;
        }
        // nothing could be entered in a register of such a year
        if (!glebar::StructuraAnuluiCunoscuta(year)) {
            Print(stderr, glebar::AnFaraFormulare(
                              year, QStringLiteral("nu poate fi anul de lucru al unui registru nou")) +
                              QStringLiteral(" Nu s-a creat nimic."));
            return 2;
        }
    }

    try {
        glebar::CreateRegisterDatabase(path, year);
    } catch (const glebar::Exception &e) {
        Print(stderr, e.message());
        return 1;
    }
    if (!localitate.isEmpty()) {
        try {
            InregistreazaResedinta(path, localitate, judet, siruta);
        } catch (const glebar::Exception &e) {
            // A database without the seat asked for goes again, so that the
            // corrected command does not find the file taken.
            if (!glebar::IsRemoteDatabaseName(path))
                QFile::remove(path);
            Print(stderr, e.message());
            return 1;
        }
    }
    Print(stdout, QStringLiteral("Baza de date %1 a fost creata (versiunea de structura %2).")
                      .arg(path)
                      .arg(glebar::VersiuneSchemaCurenta));
    return 0;
}
