#include "platform/database/FbClient.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <ibase.h>

#include <unistd.h>

namespace glebar {

namespace {

// The server's fixed credentials; ISC_USER / ISC_PASSWORD override them.
constexpr const char *DefaultUserName = "SYSDBA";
constexpr const char *DefaultPassword = "riverbend";

// Lock folder the Debian build of the engine uses when FIREBIRD_LOCK is not set.
constexpr const char *EngineLockFolder = "/tmp/firebird";

bool usableLockFolder(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder);
    if (!QFileInfo(folder).exists()) {
        // The engine creates it when its parent is writable.
        const QByteArray parent = QFile::encodeName(QFileInfo(folder).absolutePath());
        return ::access(parent.constData(), W_OK | X_OK) == 0;
    }
    if (::access(path.constData(), R_OK | W_OK | X_OK) != 0)
        return false;
    // Every lock file in it must be writable too (one left by root is not).
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &file : files) {
        if (::access(QFile::encodeName(file.absoluteFilePath()).constData(), R_OK | W_OK) != 0)
            return false;
    }
    return true;
}

std::vector<long> errorCodes(const intptr_t *vector)
{
    std::vector<long> codes;
    if (!vector)
        return codes;
    for (unsigned i = 0; vector[i] != isc_arg_end;) {
        const intptr_t kind = vector[i];
        if (kind == isc_arg_cstring) {
            i += 3;
            continue;
        }
        if (kind == isc_arg_gds)
            codes.push_back(static_cast<long>(vector[i + 1]));
        i += 2;
    }
    return codes;
}

} // namespace

void PrepareEmbeddedEngine()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    if (qEnvironmentVariableIsSet("FIREBIRD_LOCK") || usableLockFolder(QString::fromLatin1(EngineLockFolder)))
        return;
    // A fixed folder per user, so that every process of the user shares the locks.
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (base.isEmpty() || !QFileInfo(base).isWritable())
        base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString folder = base + QStringLiteral("/firebird");
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("FIREBIRD_LOCK", QFile::encodeName(folder));
}

Firebird::IMaster *FirebirdMaster()
{
    static Firebird::IMaster *master = [] {
        PrepareEmbeddedEngine();
        return Firebird::fb_get_master_interface();
    }();
    return master;
}

Firebird::IUtil *FirebirdUtil()
{
    return FirebirdMaster()->getUtilInterface();
}

Firebird::IProvider *FirebirdProvider()
{
    static Firebird::IProvider *provider = FirebirdMaster()->getDispatcher();
    return provider;
}

FbStatus::FbStatus() : status_(FirebirdMaster()->getStatus()), wrapper_(status_) {}

FbStatus::~FbStatus()
{
    status_->dispose();
}

bool FbStatus::Failed() const
{
    return (wrapper_.getState() & Firebird::IStatus::STATE_ERRORS) != 0;
}

void FbStatus::Check()
{
    if (Failed())
        throw Error();
}

EDatabaseError FbStatus::Error() const
{
    char buffer[2048];
    auto *self = const_cast<Firebird::CheckStatusWrapper *>(&wrapper_);
    const unsigned length = FirebirdUtil()->formatStatus(buffer, sizeof(buffer) - 1, self);
    QString message = QString::fromUtf8(buffer, qsizetype(qMin<unsigned>(length, sizeof(buffer) - 1)));
    return EDatabaseError(message.trimmed(), errorCodes(self->getErrors()));
}

bool IsRemoteDatabaseName(const QString &databaseName)
{
    const QString name = databaseName.trimmed();
    if (name.startsWith(QStringLiteral("inet"), Qt::CaseInsensitive) && name.contains(QStringLiteral("://")))
        return true;
    if (name.startsWith(QLatin1Char('[')))
        return name.indexOf(QStringLiteral("]:")) > 1 || name.indexOf(QStringLiteral("]/")) > 1;
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    if (colon <= 0)
        return false;
    // "host:path" or "host/port:path": no separator other than the one before the port.
    const QString host = name.left(colon);
    if (host.startsWith(QLatin1Char('/')) || host.contains(QLatin1Char('\\')))
        return false;
    return host.count(QLatin1Char('/')) <= 1;
}

DbCredentials DbCredentials::Default()
{
    DbCredentials credentials{QString::fromLatin1(DefaultUserName), QString::fromLatin1(DefaultPassword)};
    const QString user = qEnvironmentVariable("ISC_USER");
    const QString password = qEnvironmentVariable("ISC_PASSWORD");
    if (!user.isEmpty())
        credentials.UserName = user;
    if (!password.isEmpty())
        credentials.Password = password;
    return credentials;
}

Firebird::IXpbBuilder *NewConnectionParams(FbStatus &status, const QString &databaseName,
                                           const DbCredentials &credentials)
{
    Firebird::IXpbBuilder *dpb =
        FirebirdUtil()->getXpbBuilder(&status, Firebird::IXpbBuilder::DPB, nullptr, 0);
    status.Check();
    const QByteArray provider =
        IsRemoteDatabaseName(databaseName) ? "Providers = Remote" : "Providers = Engine12";
    dpb->insertString(&status, isc_dpb_user_name, credentials.UserName.toUtf8().constData());
    dpb->insertString(&status, isc_dpb_password, credentials.Password.toUtf8().constData());
    dpb->insertString(&status, isc_dpb_lc_ctype, "UTF8");
    dpb->insertString(&status, isc_dpb_config, provider.constData());
    if (status.Failed()) {
        dpb->dispose();
        status.Check();
    }
    return dpb;
}

} // namespace glebar
