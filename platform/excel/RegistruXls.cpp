#include "platform/excel/RegistruXls.h"

#include "platform/core/Exceptions.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <sys/prctl.h>
#include <sys/resource.h>

#include <optional>
#include <utility>

namespace glebar {

namespace {

const char *const NumeCititor = "glebar-xls-reader";
// The most a worksheet's frame takes: its characters in UTF-8, a length for
// each of 1,000 rows of 256 cells, and the counts. A reader writing beyond it
// is stopped and the worksheet refused as too big.
constexpr qint64 RaspunsMaxim = MaximCaractereFoaie * 3 + qint64(4) * 1000 * 256 + 64;

[[noreturn]] void Refuza(const QString &cale)
{
    throw Exception(
        QStringLiteral("Fisierul \"%1\" nu poate fi citit ca registru Excel (.xls). Verificati ca "
                       "fisierul este intreg, salvat in formatul Excel 97-2003, si ca nicio celula nu are "
                       "mai mult de %2 de caractere.")
            .arg(cale)
            .arg(MaximCaractereCelula));
}

RegistruXls::TCititor &CititorInLucru()
{
    static RegistruXls::TCititor cititor;
    return cititor;
}

// glebar-xls-reader beside the program, else in bin/ of the build folder
// (tests and benchmarks run from there); empty when neither holds it.
QString ProgramulCititor()
{
    if (!CititorInLucru().Program.isEmpty())
        return CititorInLucru().Program;
    QStringList dosare;
    if (QCoreApplication::instance())
        dosare << QCoreApplication::applicationDirPath();
#ifdef GLEBAR_BUILD_BIN_DIR
    dosare << QStringLiteral(GLEBAR_BUILD_BIN_DIR);
#endif
    for (const QString &dosar : dosare) {
        const QFileInfo cititor(QDir(dosar).filePath(QLatin1String(NumeCititor)));
        if (cititor.isFile() && cititor.isExecutable())
            return cititor.absoluteFilePath();
    }
    return QString();
}

// What the reader gave: its frame (nothing when it crashed, failed, refused
// the file, ran out of time or wrote too much), and whether it was stopped for
// its time or for writing more than a worksheet's frame takes.
struct TRaspuns
{
    std::optional<QByteArray> Cadru;
    bool Refuz = false; // the frame is a refusal (exit code 3)
    bool Expirat = false;
    bool PreaMult = false;
};

TRaspuns RaspunsCititor(const QStringList &argumente)
{
    const QString program = ProgramulCititor();
    if (program.isEmpty())
        throw Exception(QStringLiteral("Programul %1, care citeste registrele Excel, lipseste de langa "
                                       "program. Chemati administratorul.")
                            .arg(QLatin1String(NumeCititor)));
    const RegistruXls::TCititor limite = CititorInLucru();
    QProcess cititor;
    cititor.setProgram(program);
    cititor.setArguments(argumente);
    cititor.setStandardInputFile(QProcess::nullDevice());
    cititor.setStandardErrorFile(QProcess::nullDevice());
    // in the child between fork and exec: system calls only
    const rlim_t memorie = rlim_t(limite.LimitaMemorie);
    const rlim_t secunde = rlim_t(limite.LimitaTimpMs / 1000 + 1);
    cititor.setChildProcessModifier([memorie, secunde] {
        const rlimit spatiu{memorie, memorie};
        ::setrlimit(RLIMIT_AS, &spatiu);
        const rlimit procesor{secunde, secunde};
        ::setrlimit(RLIMIT_CPU, &procesor);
        const rlimit faraCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &faraCore);
        // it never outlives the program
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    });
    cititor.start(QIODevice::ReadOnly);
    if (!cititor.waitForStarted(limite.LimitaTimpMs))
        return {};
    const QDeadlineTimer termen(limite.LimitaTimpMs);
    QByteArray raspuns;
    while (cititor.state() != QProcess::NotRunning) {
        if (termen.hasExpired() || raspuns.size() > RaspunsMaxim) {
            cititor.kill();
            cititor.waitForFinished(-1);
            return {std::nullopt, false, raspuns.size() <= RaspunsMaxim, raspuns.size() > RaspunsMaxim};
        }
        cititor.waitForReadyRead(int(std::min<qint64>(termen.remainingTime(), 100)));
        raspuns += cititor.read(RaspunsMaxim + 1 - raspuns.size());
    }
    raspuns += cititor.read(RaspunsMaxim + 1 - raspuns.size());
    if (raspuns.size() > RaspunsMaxim)
        return {std::nullopt, false, false, true};
    // a refusal frame comes with the exit code 3 (too big)
    if (cititor.exitStatus() != QProcess::NormalExit || (cititor.exitCode() != 0 && cititor.exitCode() != 3))
        return {};
    return {std::move(raspuns), cititor.exitCode() == 3};
}

// Raises the message for a reader that refused the worksheet as too big, or was stopped.
void RefuzaMarimea(const QString &cale, const QString &foaie, const TRaspuns &raspuns)
{
    const std::optional<TRefuzXls> citit =
        raspuns.Cadru && raspuns.Refuz ? RefuzDinCadru(*raspuns.Cadru) : std::nullopt;
    const bool refuzat = citit.has_value();
    const TRefuzXls refuz = citit.value_or(TRefuzXls{});
    const QString unde = foaie.isEmpty()
                             ? QStringLiteral("Fisierul \"%1\"").arg(cale)
                             : QStringLiteral("Foaia de calcul \"%1\" din fisierul \"%2\"").arg(foaie, cale);
    if (refuzat && refuz.Motiv == TRefuzXls::CelulaPreaLunga)
        throw Exception(QStringLiteral("Celula %1%2 a foii de calcul \"%3\" din fisierul \"%4\" are %5 de "
                                       "caractere. Se pot prelua celule de cel mult %6 de caractere: "
                                       "scurtati textul celulei sau stergeti-l.")
                            .arg(LitereColoanaXls(refuz.Coloana))
                            .arg(refuz.Rand + 1)
                            .arg(foaie, cale)
                            .arg(refuz.Marime)
                            .arg(MaximCaractereCelula));
    if (raspuns.PreaMult || (refuzat && refuz.Motiv == TRefuzXls::FoaiePreaMare))
        throw Exception(QStringLiteral("%1 are prea mult text pentru import: se pot prelua cel mult %2 de "
                                       "caractere dintr-o foaie. Pastrati in foaie doar liniile si "
                                       "coloanele de importat.")
                            .arg(unde)
                            .arg(MaximCaractereFoaie));
    if (refuzat)
        throw Exception(QStringLiteral("%1 este prea mare pentru a fi citit cu %2 MB de memorie. Pastrati "
                                       "in fisier doar liniile si coloanele de importat.")
                            .arg(unde)
                            .arg(CititorInLucru().LimitaMemorie >> 20));
    if (raspuns.Expirat)
        throw Exception(QStringLiteral("%1 nu a putut fi citit in %2 secunde: este prea mare sau "
                                       "deteriorat. Pastrati in fisier doar liniile si coloanele de "
                                       "importat, salvat in formatul Excel 97-2003.")
                            .arg(unde)
                            .arg(QString::number(CititorInLucru().LimitaTimpMs / 1000.0, 'g', 3)
                                     .replace(QLatin1Char('.'), QLatin1Char(','))));
}

} // namespace

const RegistruXls::TCititor &RegistruXls::Cititor()
{
    return CititorInLucru();
}

RegistruXls::TCititor RegistruXls::SeteazaCititor(TCititor cititor)
{
    return std::exchange(CititorInLucru(), std::move(cititor));
}

RegistruXls::RegistruXls(const QString &cale) : cale_(cale)
{
    const TRaspuns raspuns = RaspunsCititor({cale});
    RefuzaMarimea(cale, QString(), raspuns);
    const std::optional<QStringList> foi =
        raspuns.Cadru && !raspuns.Refuz ? FoiDinCadru(*raspuns.Cadru) : std::nullopt;
    if (!foi || foi->isEmpty())
        Refuza(cale);
    foi_ = *foi;
}

TFoaieXls RegistruXls::CitesteFoaia(int index, int maxRanduri) const
{
    if (index < 0 || index >= foi_.size())
        Refuza(cale_);
    const TRaspuns raspuns =
        RaspunsCititor({cale_, QString::number(index), QString::number(std::max(maxRanduri, 0))});
    RefuzaMarimea(cale_, foi_[index], raspuns);
    std::optional<TFoaieXls> foaie =
        raspuns.Cadru && !raspuns.Refuz ? FoaieDinCadru(*raspuns.Cadru) : std::nullopt;
    // never more rows than asked for, whatever the reader wrote
    if (!foaie || qint64(foaie->Randuri) > qint64(std::max(maxRanduri, 0)) + 1)
        Refuza(cale_);
    return std::move(*foaie);
}

} // namespace glebar
