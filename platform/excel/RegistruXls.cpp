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
// More than any worksheet of 65,536 rows and 256 columns of short texts: a
// reader writing beyond it is stopped.
constexpr qint64 RaspunsMaxim = qint64(512) << 20;

[[noreturn]] void Refuza(const QString &cale)
{
    throw Exception(
        QStringLiteral("Fisierul \"%1\" nu poate fi citit ca registru Excel (.xls). Verificati ca "
                       "fisierul este intreg si salvat in formatul Excel 97-2003.")
            .arg(cale));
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

// The reader's frame; nothing when it crashed, failed, refused the file, ran
// out of time or wrote too much.
std::optional<QByteArray> RaspunsCititor(const QStringList &argumente)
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
        return std::nullopt;
    const QDeadlineTimer termen(limite.LimitaTimpMs);
    QByteArray raspuns;
    while (cititor.state() != QProcess::NotRunning) {
        if (termen.hasExpired() || raspuns.size() > RaspunsMaxim) {
            cititor.kill();
            cititor.waitForFinished(-1);
            return std::nullopt;
        }
        cititor.waitForReadyRead(int(std::min<qint64>(termen.remainingTime(), 100)));
        raspuns += cititor.readAllStandardOutput();
    }
    raspuns += cititor.readAllStandardOutput();
    if (cititor.exitStatus() != QProcess::NormalExit || cititor.exitCode() != 0)
        return std::nullopt;
    return raspuns;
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
    const std::optional<QByteArray> raspuns = RaspunsCititor({cale});
    const std::optional<QStringList> foi = raspuns ? FoiDinCadru(*raspuns) : std::nullopt;
    if (!foi || foi->isEmpty())
        Refuza(cale);
    foi_ = *foi;
}

TFoaieXls RegistruXls::CitesteFoaia(int index, int maxRanduri) const
{
    if (index < 0 || index >= foi_.size())
        Refuza(cale_);
    const std::optional<QByteArray> raspuns =
        RaspunsCititor({cale_, QString::number(index), QString::number(std::max(maxRanduri, 0))});
    std::optional<TFoaieXls> foaie = raspuns ? FoaieDinCadru(*raspuns) : std::nullopt;
    // never more rows than asked for, whatever the reader wrote
    if (!foaie || qint64(foaie->Randuri) > qint64(std::max(maxRanduri, 0)) + 1)
        Refuza(cale_);
    return std::move(*foaie);
}

} // namespace glebar
