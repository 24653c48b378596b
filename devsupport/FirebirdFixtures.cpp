/*
 * Provides Firebird fixtures for tests: a database file in its own temporary folder, a helper that
 * reads a select's rows as text, and a private Firebird server run as a child process. Start
 * builds a temporary root with configuration, lock, tmp, data and character-set folders, and
 * writes a firebird.conf bound to a free loopback port. It then creates a private security
 * database with isql-fb and calls launch, which starts the server and waits until the port
 * answers. Databases are created and opened through ConnectionString. Kill ends the process but
 * keeps the root and port so Restart can launch again on the same files; Stop also removes the
 * root.
 */
#include "devsupport/FirebirdFixtures.h"

#include "platform/database/Database.h"
#include "platform/database/Query.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace glebar::test {

QStringList RanduriSelect(Database &db, const QString &sql)
{
    Transaction tr(db);
    TransactionGuard garda(tr);
    Query q(tr);
    q.SetSQL(sql);
    QStringList randuri;
    for (q.Open(); !q.Eof(); q.Next()) {
        QStringList campuri;
        for (int i = 0; i < q.FieldCount(); ++i)
            campuri.append(q.Fields(i).IsNull() ? QStringLiteral("NULL") : q.Fields(i).AsString());
        randuri.append(campuri.join(QLatin1Char('|')));
    }
    return randuri;
}

namespace {

int freeLoopbackPort()
{
    // Binding to port 0 lets the kernel pick a free port, which getsockname reads back. The socket
    // is closed before returning, so the server can bind that port itself. A result of 0 means no
    // port was found.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), size) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

bool loopbackAnswers(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(quint16(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A completed connect means something listens on the port; the socket is closed at once.
    const bool answers = ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    return answers;
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // True only when every byte was written. Empty content writes nothing and still counts as
    // success, which databases.conf relies on.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

QString sqlText(const QString &text)
{
    // Example: it's becomes 'it''s', a quoted SQL string literal.
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

} // namespace

// ---------------------------------------------------------------- TempDatabase

TempDatabase::TempDatabase(const QString &fileName)
{
    // dir_ is already made when the body runs. An invalid one throws before any file is created;
    // otherwise the database file is created inside it.
    if (!dir_.isValid())
        throw Exception(QStringLiteral("Cannot create a temporary folder: %1").arg(dir_.errorString()));
    path_ = dir_.filePath(fileName);
    Database::CreateDatabase(path_);
}

// ---------------------------------------------------------------- PrivateFirebirdServer

PrivateFirebirdServer::PrivateFirebirdServer() = default;

PrivateFirebirdServer::~PrivateFirebirdServer()
{
    // Stop ends the server and removes its folder, so a fixture going out of scope leaves neither
    // a process nor files.
    Stop();
}

bool PrivateFirebirdServer::fail(QString *error, const QString &reason)
{
    // Only the last 2000 bytes of each log are kept, and a log that cannot be opened is skipped.
    QString log;
    if (root_) {
        for (const char *name : {"server.log", "firebird.log", "isql.log"}) {
            QFile file(root_->filePath(QLatin1String(name)));
            if (file.open(QIODevice::ReadOnly))
                log += QLatin1String(name) + QStringLiteral(":\n") +
                       QString::fromUtf8(file.readAll().right(2000));
        }
    }
    if (error)
        *error = reason + (log.isEmpty() ? QString() : QStringLiteral("\n") + log);
    // The logs are read before Stop, since Stop resets root_ and removes the folder they live in.
    // Returning false lets every caller write return fail(...).
    Stop();
    return false;
}

bool PrivateFirebirdServer::Running() const
{
    return process_ && process_->state() == QProcess::Running;
}

QString PrivateFirebirdServer::DataFolder() const
{
    // Empty until Start has made the root, and empty again after Stop.
    return root_ ? root_->filePath(QStringLiteral("data")) : QString();
}

QString PrivateFirebirdServer::ConnectionString(const QString &path) const
{
    return QStringLiteral("127.0.0.1/%1:%2").arg(port_).arg(path);
}

QString PrivateFirebirdServer::CreateDatabase(const QString &fileName)
{
    // The file is created by the server inside its data folder; tests open it with the returned
    // connection string.
    const QString name = ConnectionString(QDir(DataFolder()).filePath(fileName));
    Database::CreateDatabase(name);
    return name;
}

bool PrivateFirebirdServer::Start(QString *error)
{
    // Calling Start on a running server changes nothing.
    if (Running())
        return true;
    // Given a path list, findExecutable searches only /usr/sbin for the server, while isql-fb is
    // searched for on PATH.
    const QString serverBinary =
        QStandardPaths::findExecutable(QStringLiteral("firebird"), {QStringLiteral("/usr/sbin")});
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    if (serverBinary.isEmpty() || isql.isEmpty())
        return fail(error, QStringLiteral("The Firebird server (/usr/sbin/firebird) or isql-fb is missing"));
    // The installed engine's root: plugins, messages and character sets come from there.
    const QDir systemRoot(EngineInstallRoot());

    // From here on, every failure goes through fail, whose Stop removes this half-built root.
    root_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/glebar-fbserver-XXXXXX"));
    if (!root_->isValid())
        return fail(error, QStringLiteral("Cannot create the server's folder"));
    const QDir root(root_->path());
    for (const char *folder : {"lock", "tmp", "data", "intl"})
        root.mkpath(QLatin1String(folder));
    QFile::link(systemRoot.filePath(QStringLiteral("plugins")), root.filePath(QStringLiteral("plugins")));
    QFile::link(systemRoot.filePath(QStringLiteral("firebird.msg")),
                root.filePath(QStringLiteral("firebird.msg")));
    // The character-set module is copied: its configuration names it relative to the root.
    const QDir systemIntl(systemRoot.filePath(QStringLiteral("intl")));
    for (const QFileInfo &file : systemIntl.entryInfoList(QDir::Files)) {
        // canonicalFilePath resolves links, so the file's content is copied rather than a link to
        // it.
        if (!QFile::copy(file.canonicalFilePath(), root.filePath(QStringLiteral("intl/") + file.fileName())))
            return fail(error, QStringLiteral("Cannot copy %1").arg(file.filePath()));
    }
    QFile pluginsConf(systemRoot.filePath(QStringLiteral("plugins.conf")));
    const QByteArray plugins = pluginsConf.open(QIODevice::ReadOnly) ? pluginsConf.readAll() : QByteArray();

    // The port is chosen before the configuration is written, since firebird.conf names it.
    port_ = freeLoopbackPort();
    if (port_ == 0)
        return fail(error, QStringLiteral("No free port on 127.0.0.1"));
    const QString securityDb = root.filePath(QStringLiteral("security3.fdb"));
    // extraConfig_ is appended after the fixed lines, so a test can add its own settings.
    const QString config = QStringLiteral("RemoteServicePort = %1\n"
                                          "RemoteBindAddress = 127.0.0.1\n"
                                          "SecurityDatabase = %2\n"
                                          "AuthServer = Srp\n"
                                          "UserManager = Srp\n"
                                          "ServerMode = Super\n"
                                          "TempDirectories = %3\n")
                               .arg(port_)
                               .arg(securityDb, root.filePath(QStringLiteral("tmp"))) +
                           extraConfig_;
    if (!writeFile(root.filePath(QStringLiteral("firebird.conf")), config.toUtf8()) ||
        !writeFile(root.filePath(QStringLiteral("databases.conf")), QByteArray()) ||
        !writeFile(root.filePath(QStringLiteral("plugins.conf")), plugins))
        return fail(error, QStringLiteral("Cannot write the server's configuration"));

    // These variables point the engine at the private root for its configuration, locks, temporary
    // files and messages; the same environment serves both isql and the server.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FIREBIRD"), root.path());
    environment.insert(QStringLiteral("FIREBIRD_LOCK"), root.filePath(QStringLiteral("lock")));
    environment.insert(QStringLiteral("FIREBIRD_TMP"), root.filePath(QStringLiteral("tmp")));
    environment.insert(QStringLiteral("FIREBIRD_MSG"), root.path());

    // The private security database, with the program's user, made by the
    // embedded engine under this root (so the system's one is never touched).
    const DbCredentials credentials = DbCredentials::Default();
    const QString script = QStringLiteral("create database %1 user %2;\n"
                                          "create user %3 password %4 using plugin Srp;\n"
                                          "commit;\n"
                                          "exit;\n")
                               .arg(sqlText(securityDb), sqlText(credentials.UserName), credentials.UserName,
                                    sqlText(credentials.Password));
    const QString scriptPath = root.filePath(QStringLiteral("security.sql"));
    if (!writeFile(scriptPath, script.toUtf8()))
        return fail(error, QStringLiteral("Cannot write the security script"));
    // Only the owner may read the script while it holds the password. It is removed as soon as
    // isql ends, whether or not isql succeeded.
    QFile::setPermissions(scriptPath, QFile::ReadOwner | QFile::WriteOwner);
    QProcessEnvironment isqlEnvironment = environment;
    // Credentials set in the test's environment are removed so they do not reach isql, whose
    // script names its own user.
    isqlEnvironment.remove(QStringLiteral("ISC_USER"));
    isqlEnvironment.remove(QStringLiteral("ISC_PASSWORD"));
    QProcess init;
    init.setProcessEnvironment(isqlEnvironment);
    init.setProcessChannelMode(QProcess::MergedChannels);
    init.setStandardOutputFile(root.filePath(QStringLiteral("isql.log")));
    init.start(isql, {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-i"), scriptPath});
    // isql gets up to 60 seconds. Only a normal exit with code 0, plus a security database file on
    // disk, counts as success.
    const bool initialised =
        init.waitForFinished(60000) && init.exitStatus() == QProcess::NormalExit && init.exitCode() == 0;
    QFile::remove(scriptPath);
    if (!initialised || !QFileInfo::exists(securityDb))
        return fail(error, QStringLiteral("Cannot initialise the private security database"));

    // Kept so that Restart can call launch again without repeating this setup.
    serverBinary_ = serverBinary;
    environment_ = environment;
    return launch(error);
}

bool PrivateFirebirdServer::Restart(QString *error)
{
    // Restart needs the root of an earlier Start; after Stop that root is gone and Restart fails.
    if (!root_)
        return fail(error, QStringLiteral("The server was never started"));
    if (Running())
        return true;
    return launch(error);
}

bool PrivateFirebirdServer::launch(QString *error)
{
    const QDir root(root_->path());
    // Each launch makes a new QProcess, which replaces the one from an earlier launch.
    process_ = std::make_unique<QProcess>();
    // The server ends with the test process, even when that one crashes.
    process_->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process_->setProcessEnvironment(environment_);
    process_->setProcessChannelMode(QProcess::MergedChannels);
    // Output is appended, so the log keeps every launch on this root, and fail then reports it.
    process_->setStandardOutputFile(root.filePath(QStringLiteral("server.log")), QIODevice::Append);
    // The port comes from firebird.conf beside RemoteBindAddress: given with
    // -p instead, the server would listen on every interface.
    process_->start(serverBinary_,
                    {QStringLiteral("-e"), root.path(), QStringLiteral("-el"),
                     root.filePath(QStringLiteral("lock")), QStringLiteral("-em"), root.path()});
    // Waits in two stages: up to 10 seconds for the process to start, then up to 30 seconds,
    // polling every 50 ms, for the port to accept a connection. A server that exits in the
    // meantime fails at once.
    if (!process_->waitForStarted(10000))
        return fail(error, QStringLiteral("The server did not start: %1").arg(process_->errorString()));
    QDeadlineTimer deadline(30000);
    while (!loopbackAnswers(port_)) {
        if (!Running())
            return fail(error, QStringLiteral("The server ended at start-up"));
        if (deadline.hasExpired())
            return fail(error, QStringLiteral("The server does not answer on port %1").arg(port_));
        QThread::msleep(50);
    }
    return true;
}

void PrivateFirebirdServer::Kill()
{
    if (Running()) {
        // Unlike Stop, this keeps root_, port_ and process_, so Restart relaunches on the same
        // data and port.
        process_->kill();
        process_->waitForFinished(5000);
    }
}

void PrivateFirebirdServer::Stop()
{
    if (process_) {
        if (process_->state() != QProcess::NotRunning) {
            // terminate gets 15 seconds before kill follows. Calling Stop again does nothing,
            // since process_ and root_ are then null.
            process_->terminate();
            if (!process_->waitForFinished(15000)) {
                process_->kill();
                process_->waitForFinished(5000);
            }
        }
        process_.reset();
    }
    // Removing the root deletes the data folder and every database the server created in it.
    root_.reset();
    port_ = 0;
}

} // namespace glebar::test
