/*
 * Test helpers that read the build and source folders from environment variables, return the
 * message of a glebar Exception an action throws, and rerun this test executable under unshare in
 * its own user and mount namespace, collecting its exit code and both output streams.
 */
#include "tests/support/TestSupport.h"

#include "platform/core/Exceptions.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

namespace glebar::test {

QString binDir()
{
    return qEnvironmentVariable("GLEBAR_BIN_DIR");
}

QString sourceDir()
{
    return qEnvironmentVariable("GLEBAR_SOURCE_DIR");
}

QString messageOf(const std::function<void()> &action)
{
    // Only glebar::Exception is caught; any other exception propagates to the test.
    try {
        action();
    } catch (const Exception &e) {
        return e.message();
    }
    return QString();
}

bool RuleazaCuDiscPropriu(const QStringList &argumente, RulareSeparata &rulare, QString &motiv)
{
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty()) {
        motiv = QStringLiteral("unshare is missing");
        return false;
    }
    QProcess p;
    p.start(unshare, QStringList{QStringLiteral("--user"), QStringLiteral("--map-root-user"),
                                 QStringLiteral("--mount"), QCoreApplication::applicationFilePath()} +
                         argumente);
    // After 120 seconds the run is killed and waited for, so its outputs can still be read.
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
    }
    // A crash or a kill gives -1 instead of an exit code.
    rulare.Cod = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    rulare.Iesire = p.readAllStandardOutput();
    rulare.Erori = p.readAllStandardError();
    // Either the child's own no-mount exit code or unshare's failure text means no usable
    // namespace, so false tells the caller to skip.
    if (rulare.Cod == CodFaraMontare || rulare.Erori.contains("unshare failed")) {
        motiv = QStringLiteral("no mount namespace for a small disk here");
        return false;
    }
    return true;
}

} // namespace glebar::test
