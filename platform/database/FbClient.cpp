#include "platform/database/FbClient.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <ibase.h>

#include <cerrno>
#include <fcntl.h>
#include <link.h>
#include <sys/statvfs.h>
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
    // Every lock file in it must be writable too (one left by root is not). A
    // file another process removed since the listing is no obstacle: taking it
    // for one would send this process to another lock folder than its peers.
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &file : files) {
        if (::access(QFile::encodeName(file.absoluteFilePath()).constData(), R_OK | W_OK) != 0 &&
            errno != ENOENT)
            return false;
    }
    return true;
}

// The error codes of a status vector and the first operating-system error in it.
// The codes of a status vector, and the string arguments of each code.
std::vector<long> errorCodes(const intptr_t *vector, int &osError, std::vector<QStringList> &arguments)
{
    std::vector<long> codes;
    osError = 0;
    arguments.clear();
    if (!vector)
        return codes;
    for (unsigned i = 0; vector[i] != isc_arg_end;) {
        const intptr_t kind = vector[i];
        if (kind == isc_arg_cstring) {
            if (!arguments.empty())
                arguments.back() << QString::fromUtf8(reinterpret_cast<const char *>(vector[i + 2]),
                                                      qsizetype(vector[i + 1]));
            i += 3;
            continue;
        }
        if (kind == isc_arg_gds) {
            codes.push_back(static_cast<long>(vector[i + 1]));
            arguments.emplace_back();
        } else if (kind == isc_arg_string && !arguments.empty()) {
            arguments.back() << QString::fromUtf8(reinterpret_cast<const char *>(vector[i + 1]));
        } else if (kind == isc_arg_number && !arguments.empty()) {
            arguments.back() << QString::number(vector[i + 1]);
        } else if (kind == isc_arg_unix && osError == 0) {
            osError = static_cast<int>(vector[i + 1]);
        }
        i += 2;
    }
    return codes;
}

} // namespace

QString EngineInstallRoot()
{
    static const QString root = [] {
        const QString explicitRoot = qEnvironmentVariable("FIREBIRD");
        if (!explicitRoot.isEmpty())
            return explicitRoot;
        // Debian installs the engine's root beside the client library:
        // <libdir>/libfbclient.so.2 and <libdir>/firebird/3.0.
        QString library;
        dl_iterate_phdr(
            [](dl_phdr_info *info, size_t, void *data) {
                const QString name = QFile::decodeName(info->dlpi_name);
                if (!QFileInfo(name).fileName().startsWith(QLatin1String("libfbclient.so")))
                    return 0;
                *static_cast<QString *>(data) = name;
                return 1;
            },
            &library);
        if (library.isEmpty())
            return QString();
        const QString candidate = QFileInfo(QFileInfo(library).canonicalFilePath()).absolutePath() +
                                  QStringLiteral("/firebird/3.0");
        return QFileInfo::exists(candidate + QStringLiteral("/firebird.conf")) ? candidate : QString();
    }();
    return root;
}

namespace {

// A folder of the user's own for the engine's files, the same for every
// process of the user.
QString userEngineFolder(const QString &name)
{
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (base.isEmpty() || !QFileInfo(base).isWritable())
        base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString folder = base + QLatin1Char('/') + name;
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
}

// Makes link point at target, replacing whatever stands there in one step
// (another copy of the program may be reading the folder).
bool placeLink(const QString &target, const QString &link)
{
    if (QFileInfo(link).symLinkTarget() == target)
        return true;
    const QByteArray temporary = QFile::encodeName(link + QStringLiteral(".%1").arg(::getpid()));
    ::unlink(temporary.constData());
    return ::symlink(QFile::encodeName(target).constData(), temporary.constData()) == 0 &&
           ::rename(temporary.constData(), QFile::encodeName(link).constData()) == 0;
}

// Makes copy hold the bytes of source, replacing it in one step.
bool placeCopy(const QString &source, const QString &copy)
{
    QFile from(source);
    if (!from.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = from.readAll();
    QFile current(copy);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == bytes)
        return true;
    QSaveFile file(copy);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// The installed engine reads firebird.conf from its root, where the Debian
// default is ServerMode = Super: the first process opens the database file
// exclusively and a second copy of the program is refused. The embedded
// engine gets a root of the user's own instead, holding a firebird.conf that
// asks for SuperClassic (the file is shared between processes, which
// coordinate through the common lock folder) and takes every other setting
// from the installed one; the installed root's other files are linked, but
// the character-set modules are copied (the engine does not load them
// through a link that leads out of its root).
// Returns the folder, or an empty text when it cannot be made (the engine
// then keeps its installed root).
QString sharedModeRoot(const QString &installRoot)
{
    const QDir installed(installRoot);
    const QString folder = userEngineFolder(QStringLiteral("glebar-engine"));
    // The copied modules must be loadable from there.
    struct statvfs disk = {};
    if (!QFileInfo(folder).isWritable() || ::statvfs(QFile::encodeName(folder).constData(), &disk) != 0 ||
        (disk.f_flag & ST_NOEXEC) != 0)
        return QString();
    // The first value of a setting wins over a later one in the included file.
    const QByteArray config = "ServerMode = SuperClassic\n"
                              "include " +
                              QFile::encodeName(installed.filePath(QStringLiteral("firebird.conf"))) +
                              "\n"
                              "DefaultDbCachePages = 2048\n";
    const QString configPath = folder + QStringLiteral("/firebird.conf");
    QFile current(configPath);
    if (!current.open(QIODevice::ReadOnly) || current.readAll() != config) {
        QSaveFile file(configPath);
        if (!file.open(QIODevice::WriteOnly) || file.write(config) != config.size() || !file.commit())
            return QString();
    }
    const QFileInfoList entries =
        installed.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        const QString place = folder + QLatin1Char('/') + name;
        if (name == QLatin1String("firebird.conf"))
            continue;
        if (name != QLatin1String("intl")) {
            if (!placeLink(entry.absoluteFilePath(), place))
                return QString();
            continue;
        }
        if (QFileInfo(place).isSymLink())
            QFile::remove(place);
        if (!QDir().mkpath(place))
            return QString();
        for (const QFileInfo &file : QDir(entry.absoluteFilePath()).entryInfoList(QDir::Files)) {
            if (!placeCopy(file.absoluteFilePath(), place + QLatin1Char('/') + file.fileName()))
                return QString();
        }
    }
    return folder;
}

} // namespace

void PrepareEmbeddedEngine()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    if (!qEnvironmentVariableIsSet("FIREBIRD_LOCK")) {
        // Every process that opens a database file must use the same lock
        // folder: the engine's own when this user may use it, otherwise a
        // fixed folder per user.
        const QString lockFolder = usableLockFolder(QString::fromLatin1(EngineLockFolder))
                                       ? QString::fromLatin1(EngineLockFolder)
                                       : userEngineFolder(QStringLiteral("firebird"));
        qputenv("FIREBIRD_LOCK", QFile::encodeName(lockFolder));
    }
    // An explicit root is the administrator's (or a test's): left as it is.
    if (qEnvironmentVariableIsSet("FIREBIRD"))
        return;
    const QString installRoot = EngineInstallRoot();
    if (installRoot.isEmpty())
        return;
    const QString root = sharedModeRoot(installRoot);
    if (!root.isEmpty())
        qputenv("FIREBIRD", QFile::encodeName(root));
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

void LockFolderClaim::Claim(const QString &path)
{
    Release();
    const QFileInfo file(path.trimmed());
    if (!file.isFile())
        return;
    FirebirdMaster(); // the lock folder is settled with the engine's environment
    QString folder = qEnvironmentVariable("FIREBIRD_LOCK", QString::fromLatin1(EngineLockFolder));
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (!canonical.isEmpty())
        folder = canonical;
    const off_t base = off_t(1) << 40;
    const off_t span = off_t(1) << 31;
    const off_t own = off_t(qHash(folder) & 0x7fffffff);
    const int fd = ::open(QFile::encodeName(file.absoluteFilePath()).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return; // the engine reports what is wrong with the file
    struct flock claim = {};
    claim.l_type = F_RDLCK;
    claim.l_whence = SEEK_SET;
    claim.l_start = base + own;
    claim.l_len = 1;
    bool shared = ::fcntl(fd, F_OFD_SETLK, &claim) == 0;
    // Any claim but the own byte belongs to another lock folder.
    for (const auto &[start, length] : {std::pair{base, own}, std::pair{base + own + 1, span - own - 1}}) {
        if (!shared || length <= 0)
            continue;
        struct flock probe = {};
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        probe.l_start = start;
        probe.l_len = length;
        shared = ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type == F_UNLCK;
    }
    if (!shared) {
        ::close(fd);
        throw EDatabaseError(
            QStringLiteral(
                "Baza de date \"%1\" este deschisa acum de programul altui utilizator al acestui "
                "calculator. Fara server, doi utilizatori nu o pot folosi deodata: inchideti "
                "programul celuilalt utilizator sau deschideti baza de date prin serverul Firebird.")
                .arg(path.trimmed()),
            DbErrorKind::DatabaseInUse);
    }
    fd_ = fd;
}

void LockFolderClaim::Release()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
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
    const QString message = QString::fromUtf8(buffer, qsizetype(qMin<unsigned>(length, sizeof(buffer) - 1)));
    int osError = 0;
    std::vector<QStringList> arguments;
    std::vector<long> codes = errorCodes(self->getErrors(), osError, arguments);
    return EDatabaseError::FromServer(message.trimmed(), std::move(codes), osError, arguments);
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
