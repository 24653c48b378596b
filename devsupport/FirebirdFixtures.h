#pragma once

// Real Firebird databases for the tests: a database created in a temporary
// folder with the embedded engine, and a private Firebird server on the
// loopback interface with its own configuration root, port and lock folder.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace glebar {
class Database;
}

namespace glebar::test {

// The rows of a select run in a transaction of its own, each as its fields'
// texts joined with "|" (NULL for a null).
QStringList RanduriSelect(Database &db, const QString &sql);

// A new, empty database (page size 8192, WIN1250, dialect 3) in a temporary
// folder, removed with the object.
class TempDatabase
{
public:
    explicit TempDatabase(const QString &fileName = QStringLiteral("test.fdb"));
    // The plain path: opened with the embedded engine.
    const QString &Path() const { return path_; }
    QString Folder() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QString path_;
};

// A Firebird server of the test's own, listening on 127.0.0.1 at a free port.
// It never reads or changes the system's Firebird configuration: its root,
// security database (SYSDBA with the program's default credentials) and lock
// folder live in a temporary folder removed at Stop.
class PrivateFirebirdServer
{
public:
    PrivateFirebirdServer();
    ~PrivateFirebirdServer();
    PrivateFirebirdServer(const PrivateFirebirdServer &) = delete;
    PrivateFirebirdServer &operator=(const PrivateFirebirdServer &) = delete;

    // Extra lines for the server's firebird.conf (before Start).
    void AddConfig(const QString &line) { extraConfig_ += line + QLatin1Char('\n'); }
    // Starts the server and waits until it answers; false with the reason in *error.
    bool Start(QString *error = nullptr);
    // Stops the server and removes its folder.
    void Stop();
    // Ends the server process at once, as a crash or a lost network would
    // (the folder stays until Stop).
    void Kill();
    // Starts the killed server again on the same folder and port.
    bool Restart(QString *error = nullptr);
    bool Running() const;

    int Port() const { return port_; }
    // A folder for database files that the server can write.
    QString DataFolder() const;
    // "127.0.0.1/port:path".
    QString ConnectionString(const QString &path) const;
    // Creates a database through the server and gives its connection string.
    QString CreateDatabase(const QString &fileName);

private:
    bool fail(QString *error, const QString &reason);
    bool launch(QString *error);

    std::unique_ptr<QTemporaryDir> root_;
    std::unique_ptr<QProcess> process_;
    QString extraConfig_;
    QString serverBinary_;
    QProcessEnvironment environment_;
    int port_ = 0;
};

} // namespace glebar::test
