#pragma once

// Access to the Firebird client library shared by the database layer: the
// master interface, status vectors turned into exceptions, the choice between
// the embedded engine and a server, and the credentials of the connection.

#include "platform/database/DatabaseError.h"

#include <firebird/Interface.h>

#include <QString>

namespace glebar {

// The client library's master interface. The first call prepares the
// environment of the embedded engine (see PrepareEmbeddedEngine).
Firebird::IMaster *FirebirdMaster();
Firebird::IUtil *FirebirdUtil();
Firebird::IProvider *FirebirdProvider();

// Prepares the environment of the embedded engine so that several processes
// of the user (two copies of the program, a tool beside it) can open one
// database file at once: FIREBIRD_LOCK names the one lock folder they share
// (the engine's own when this user may use it, otherwise a folder of the
// user's own), and FIREBIRD a root of the user's own whose firebird.conf
// asks for the shared (SuperClassic) mode. Has effect only before the engine
// is loaded; an explicit FIREBIRD or FIREBIRD_LOCK is left alone.
void PrepareEmbeddedEngine();

// The installed engine's root folder (plugins, messages, character sets,
// the system's firebird.conf); FIREBIRD when it was set before the program
// started. Empty when it cannot be found.
QString EngineInstallRoot();

// In the shared mode the processes that open one database file coordinate
// through their lock folder, so they must all use the same one: two users of
// a workstation whose engines keep their locks in different folders would
// both write the file unaware of each other. Each embedded connection claims
// on the database file a byte named after its lock folder (an
// open-file-description lock, which the engine's own whole-file lock does
// not see); the claim of another folder refuses the connection.
class LockFolderClaim
{
public:
    LockFolderClaim() = default;
    ~LockFolderClaim() { Release(); }
    LockFolderClaim(const LockFolderClaim &) = delete;
    LockFolderClaim &operator=(const LockFolderClaim &) = delete;

    // Claims the file for this process's lock folder; raises EDatabaseError
    // (DatabaseInUse) when another folder's claim is on it. Nothing for a
    // name that is not an existing file (an alias).
    void Claim(const QString &path);
    void Release();

private:
    int fd_ = -1;
};

// A status vector for one or more client calls.
class FbStatus
{
public:
    FbStatus();
    ~FbStatus();
    FbStatus(const FbStatus &) = delete;
    FbStatus &operator=(const FbStatus &) = delete;

    Firebird::CheckStatusWrapper *operator&() { return &wrapper_; }
    bool Failed() const;
    // Raises EDatabaseError with the server's message when the last call failed.
    void Check();
    EDatabaseError Error() const;

private:
    Firebird::IStatus *status_;
    Firebird::CheckStatusWrapper wrapper_;
};

// How a database name is reached: a plain path (or alias) opens the file with
// the embedded engine, "host:path", "host/port:path" and the "inet://" forms
// reach a server.
bool IsRemoteDatabaseName(const QString &databaseName);

// The user name and password of every connection.
struct DbCredentials
{
    QString UserName;
    QString Password;

    // SYSDBA with the program's fixed password; the environment variables
    // ISC_USER and ISC_PASSWORD, when set, take their place.
    static DbCredentials Default();
};

// Connection parameters: credentials, UTF8 connection character set and the
// provider matching the database name (the embedded engine only for a plain
// path, so that it never falls back to a running server).
Firebird::IXpbBuilder *NewConnectionParams(FbStatus &status, const QString &databaseName,
                                           const DbCredentials &credentials);

} // namespace glebar
