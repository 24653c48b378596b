#pragma once

// The connection to the register database and its transactions, in the
// vocabulary of the data module: a database with DatabaseName, Connected,
// Open and Close, a transaction with StartTransaction, Commit, Rollback and
// InTransaction, and a guard that rolls back unless committed.

#include "platform/database/DatabaseError.h"
#include "platform/database/FbClient.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace Firebird {
class IAttachment;
class ITransaction;
} // namespace Firebird

namespace glebar {

class Transaction;
class Query;
class Field;

class Database
{
public:
    Database();
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // A plain path opens the file with the embedded engine; "host:path" or
    // "host/port:path" reaches a server.
    const QString &DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const QString &name);

    // DbCredentials::Default() unless replaced.
    const DbCredentials &Credentials() const { return credentials_; }
    void SetCredentials(const DbCredentials &credentials) { credentials_ = credentials; }

    bool Connected() const { return attachment_ != nullptr; }
    // Connects with the UTF8 connection character set. A failure raises the
    // Romanian explanation followed by the server's text.
    void Open();
    // Closes the queries, rolls back the active transactions and disconnects.
    void Close();
    // Rolls back every active transaction of the connection, keeping it; a
    // refusal is let go (the program leaving on a signal).
    void RollbackTransactions() noexcept;

    // Whether a command found the connection lost (the network or the server
    // went away). The next transaction to start connects again: the queries
    // keep their text and parameters and are prepared again when next run.
    bool ConnectionLost() const { return lost_; }
    // Closes what is left of the connection and opens it again.
    void Reconnect();

    // Runs one statement (DDL or other, without parameters or result) in a
    // transaction of its own, committed at once.
    void ExecuteImmediate(const QString &sql);

    // Creates a database file: page size 8192, default character set WIN1250, dialect 3.
    static void CreateDatabase(const QString &databaseName,
                               const DbCredentials &credentials = DbCredentials::Default());

    // The client handle of the connection; raises when not connected.
    Firebird::IAttachment *Attachment() const;

    // While set, a statement's run up to its first row (where the server does
    // the work of a grouped or sorted statement), and a commit (where it does
    // deferred work such as index statistics), go through the waiter,
    // which must run the call to its end, on whatever thread, and return or
    // raise as it did: a window keeps its event loop turning meanwhile. The
    // waiter's owner sees that nothing else uses the connection meanwhile.
    using ServerWaiter = std::function<void(const std::function<void()> &call)>;
    void SetServerWaiter(ServerWaiter waiter) { waiter_ = std::move(waiter); }
    const ServerWaiter &GetServerWaiter() const { return waiter_; }
    // Asks the server to stop the statement the connection is running; safe
    // from any thread, nothing happens when none runs. The statement raises an
    // EDatabaseError of kind Cancelled and the transaction stays usable.
    void CancelOperation() noexcept;

    // While set, a statement any other query of the connection lets go (or
    // takes with it when destroyed) stays prepared aside in the keeper, a query
    // in keep mode (Query::SetKeepPrepared), and a query preparing the same
    // text takes it back from there: a window that runs the same statements
    // on every command through local queries. Cleared when the keeper goes.
    void SetStatementKeeper(Query *keeper) { keeper_ = keeper; }

private:
    friend class Transaction;
    friend class Query;

    // Marks the connection lost when the error says so.
    void noteError(const EDatabaseError &error);

    QString databaseName_;
    DbCredentials credentials_;
    Firebird::IAttachment *attachment_ = nullptr;
    LockFolderClaim claim_;
    bool lost_ = false;
    std::vector<Transaction *> transactions_;
    std::vector<Query *> queries_;
    Query *keeper_ = nullptr;
    ServerWaiter waiter_;
};

// One transaction of a connection: read committed, record version, waiting on
// locks for LockTimeout seconds; started explicitly, never automatically.
// SetIsolation(Snapshot) makes the next start see the database as it stood at
// that moment for the whole transaction (a copy of many tables at once).
class Transaction
{
public:
    enum class Isolation { ReadCommitted, Snapshot };

    explicit Transaction(Database &database);
    // Rolls back when still active.
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    Database &DefaultDatabase() const;

    // Raises when the transaction is already active. On a lost connection it
    // connects again first.
    void StartTransaction();
    // A failed commit rolls the transaction back before the error passes on,
    // so no transaction stays open behind it. The commit itself goes through
    // the database's waiter when one is set.
    void Commit();
    // Ends the transaction even when the server reports an error (the error then passes on).
    void Rollback();
    // Whether the transaction is active.
    bool InTransaction() const { return handle_ != nullptr; }

    int LockTimeout() const { return lockTimeout_; }
    void SetLockTimeout(int seconds) { lockTimeout_ = seconds; }

    // Used by the next StartTransaction.
    Isolation GetIsolation() const { return isolation_; }
    void SetIsolation(Isolation isolation) { isolation_ = isolation; }
    // Tables the next StartTransaction reserves for protected write: while the
    // transaction lasts, other connections read them but their writes wait
    // (and are refused as a lock conflict after their own LockTimeout); the
    // start itself waits up to LockTimeout for the transactions that wrote to
    // them and have not ended, then raises a lock conflict. A start with
    // reservations goes through the database's waiter, as a statement does.
    const QStringList &Reservations() const { return reservations_; }
    void SetReservations(QStringList tables) { reservations_ = std::move(tables); }

    // The client handle; raises when the transaction is not active.
    Firebird::ITransaction *Handle() const;

private:
    friend class Database;
    friend class Query;
    friend class Field;
    void begin();
    void closeQueries();
    void forget();
    // Raises a server error met by work in this transaction. A lock conflict,
    // a lost connection or a full disk ends the transaction with a rollback,
    // so that nothing of the work is committed later.
    [[noreturn]] void Fail(const EDatabaseError &error);

    Database *database_;
    Firebird::ITransaction *handle_ = nullptr;
    int lockTimeout_ = 5;
    Isolation isolation_ = Isolation::ReadCommitted;
    QStringList reservations_;
};

// Scope guard over a transaction: rolls back at the end of the scope unless
// committed. With JoinActive it neither starts nor ends a transaction that a
// caller already started (a routine that may run inside a caller's work).
class TransactionGuard
{
public:
    enum Mode { Start, JoinActive };

    explicit TransactionGuard(Transaction &transaction, Mode mode = Start);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard &) = delete;
    TransactionGuard &operator=(const TransactionGuard &) = delete;

    // Commits a transaction this guard started; nothing for a joined one.
    void Commit();
    // Rolls back a transaction this guard started; nothing for a joined one.
    void Rollback();
    // Whether this guard started the transaction.
    bool Owner() const { return owner_; }

private:
    Transaction &transaction_;
    bool owner_ = false;
};

// For its scope, the transactions started on tr wait at most seconds for a
// row or table another connection holds (Transaction::SetLockTimeout); the
// previous wait is put back at the end. A window's save that must answer
// within a few seconds behind another workstation's long work.
class LockTimeoutScope
{
public:
    LockTimeoutScope(Transaction &tr, int seconds) : tr_(tr), previous_(tr.LockTimeout())
    {
        tr.SetLockTimeout(seconds);
    }
    ~LockTimeoutScope() { tr_.SetLockTimeout(previous_); }
    LockTimeoutScope(const LockTimeoutScope &) = delete;
    LockTimeoutScope &operator=(const LockTimeoutScope &) = delete;

private:
    Transaction &tr_;
    int previous_;
};

// Runs a piece of work that is one transaction of its own again when it
// meets another connection's write on the same rows (DbErrorKind::LockConflict:
// the other had the row, and changed it, while this one waited), up to
// incercari runs in all, pausing a little longer before each; the last
// conflict passes on. Any other error passes on at once.
void RepetaLaConflict(const std::function<void()> &lucru, int incercari = 10);

} // namespace glebar
