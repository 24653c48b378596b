/*
 * Holds one Firebird attachment, lists the transactions and queries on it, and applies
 * rollback-and-raise rules around server errors. Each Transaction adds itself to its Database's
 * list when built and removes itself when destroyed. Close walks those lists to free statements
 * and roll back before detaching; the Database destructor cuts their back-pointers. noteError
 * records a lost connection in lost_, and the next StartTransaction repairs it through Reconnect.
 * A start with reservations and every commit can run through the optional waiter. TransactionGuard
 * adds scope-based rollback on top, and RepetaLaConflict adds retry on lock conflict.
 */
#include "platform/database/Database.h"

#include "platform/core/CodePage.h"
#include "platform/database/Query.h"

#include <QThread>

#include <ibase.h>

#include <algorithm>

namespace glebar {

namespace {

template <typename T> void unregister(std::vector<T *> &list, T *item)
{
    // Erase-remove drops every occurrence of the item, not only the first.
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Builder errors accumulate in one status, and the attach or create call is made only when none
// occurred.
Firebird::IAttachment *attach(const QString &name, const DbCredentials &credentials, bool create)
{
    FbStatus status;
    Firebird::IXpbBuilder *dpb = NewConnectionParams(status, name, credentials);
    if (create) {
        dpb->insertInt(&status, isc_dpb_page_size, 8192);
        dpb->insertString(&status, isc_dpb_set_db_charset, "WIN1250");
        dpb->insertInt(&status, isc_dpb_sql_dialect, 3);
    }
    // Surrounding spaces are trimmed from the file name, which is passed to the client in UTF-8.
    const QByteArray file = name.trimmed().toUtf8();
    Firebird::IAttachment *attachment = nullptr;
    if (!status.Failed()) {
        const unsigned length = dpb->getBufferLength(&status);
        const unsigned char *buffer = dpb->getBuffer(&status);
        attachment = create ? FirebirdProvider()->createDatabase(&status, file.constData(), length, buffer)
                            : FirebirdProvider()->attachDatabase(&status, file.constData(), length, buffer);
    }
    // The builder is disposed before Check, so it is freed even when the call raises.
    dpb->dispose();
    status.Check();
    return attachment;
}

} // namespace

// ---------------------------------------------------------------- Database

Database::Database() : credentials_(DbCredentials::Default()) {}

// Close may raise; the destructor swallows it so the rest of the cleanup still runs.
Database::~Database()
{
    try {
        Close();
    } catch (const Exception &) {
        // The connection ends with the object whatever the server says.
    }
    // Queries and transactions can outlive the Database, so they are told to forget it and will
    // not touch a destroyed object.
    for (Query *query : queries_)
        query->forgetDatabase();
    for (Transaction *transaction : transactions_)
        transaction->database_ = nullptr;
}

void Database::SetDatabaseName(const QString &name)
{
    // The name cannot change while an attachment uses the old one.
    if (Connected())
        throw EDatabaseError(
            QStringLiteral("Numele bazei de date nu se poate schimba cat timp este conectata."));
    databaseName_ = name;
}

void Database::Open()
{
    // Opening an open connection does nothing.
    if (Connected())
        return;
    if (databaseName_.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("Nu a fost aleasa nicio baza de date (numele ei lipseste)."));
    try {
        // Only a local file name is claimed through claim_ before attaching; a remote name is not.
        if (!IsRemoteDatabaseName(databaseName_))
            claim_.Claim(databaseName_);
        attachment_ = attach(databaseName_, credentials_, false);
    } catch (const EDatabaseError &e) {
        // A failed open releases the claim, so nothing stays held. A server error is reworded; any
        // other error passes on unchanged.
        claim_.Release();
        if (e.ServerMessage().isEmpty())
            throw;
        throw e.Reworded(ConnectionFailureText(e, databaseName_, credentials_.UserName));
    }
}

void Database::Reconnect()
{
    Close();
    try {
        Open();
    } catch (const EDatabaseError &e) {
        // Close cleared lost_; it is set again so the next StartTransaction tries again.
        lost_ = true;
        throw e.Preceded(QStringLiteral("Legatura cu baza de date s-a pierdut si nu a putut fi refacuta. "
                                        "Programul incearca din nou la urmatoarea comanda; daca nu reuseste, "
                                        "chemati administratorul."));
    }
}

void Database::noteError(const EDatabaseError &error)
{
    // Only a live attachment is marked lost, so errors after Close do not trigger a reconnect.
    if (error.Kind() == DbErrorKind::ConnectionLost && Connected())
        lost_ = true;
}

void Database::Close()
{
    // lost_ is cleared even when already closed, so Reconnect starts from a clean state.
    lost_ = false;
    if (!Connected())
        return;
    // Statements are freed first, transactions rolled back next, detach comes after. If detach
    // fails, release still frees the client object, and attachment_ is nulled either way.
    for (Query *query : queries_)
        query->freeStatement();
    // Detaching ends a transaction that refuses on the server all the same.
    RollbackTransactions();
    FbStatus status;
    attachment_->detach(&status);
    if (status.Failed())
        attachment_->release();
    attachment_ = nullptr;
    claim_.Release();
}

void Database::RollbackTransactions() noexcept
{
    for (Transaction *transaction : transactions_) {
        if (transaction->InTransaction()) {
            try {
                transaction->Rollback();
            } catch (const Exception &) {
                // what the server cannot roll back now it rolls back when the connection ends
            }
        }
    }
}

Firebird::IAttachment *Database::Attachment() const
{
    // After a failed Reconnect, lost_ is true and the error reads as a lost connection rather than
    // as never connected.
    if (!attachment_)
        throw EDatabaseError(lost_ ? DbErrorText(DbErrorKind::ConnectionLost)
                                   : QStringLiteral("Baza de date nu este conectata"));
    return attachment_;
}

void Database::CancelOperation() noexcept
{
    // The pointer is read once into a local, so a concurrent Close cannot null it between the test
    // and the call.
    if (Firebird::IAttachment *attachment = attachment_) {
        FbStatus status;
        attachment->cancelOperation(&status, fb_cancel_raise);
    }
}

void Database::ExecuteImmediate(const QString &sql)
{
    Transaction transaction(*this);
    TransactionGuard guard(transaction);
    const QByteArray text = CedillaForCommaBelow(sql).toUtf8();
    FbStatus status;
    // The statement runs in dialect 3 inside the guard's transaction.
    Attachment()->execute(&status, transaction.Handle(), unsigned(text.size()), text.constData(), 3, nullptr,
                          nullptr, nullptr, nullptr);
    // Fail always raises, so Commit is not reached and the guard's destructor rolls back.
    if (status.Failed())
        transaction.Fail(status.Error());
    guard.Commit();
}

void Database::CreateDatabase(const QString &databaseName, const DbCredentials &credentials)
{
    Firebird::IAttachment *attachment = nullptr;
    try {
        // A separate attachment, independent of any Database object, detached as soon as the file
        // exists.
        attachment = attach(databaseName, credentials, true);
    } catch (const EDatabaseError &e) {
        // the user refused, the server not reached: what to check; a file
        // that cannot be made keeps the server's words
        if (e.HasErrorCode(isc_login) || e.HasErrorCode(isc_network_error))
            throw e.Reworded(ConnectionFailureText(e, databaseName, credentials.UserName));
        // a register already there, in use, or a folder missing: said in words
        const QString refuz = CreationFailureText(e, databaseName);
        // An empty text means no known cause; the server's own error then passes on.
        if (!refuz.isEmpty())
            throw e.Reworded(refuz);
        throw;
    }
    FbStatus status;
    attachment->detach(&status);
    // If detach fails, the handle is released and the detach error is raised.
    if (status.Failed()) {
        attachment->release();
        status.Check();
    }
}

// ---------------------------------------------------------------- Transaction

Transaction::Transaction(Database &database) : database_(&database)
{
    // Registered so that Close can roll it back and the Database destructor can cut its pointer.
    database.transactions_.push_back(this);
}

Transaction::~Transaction()
{
    if (InTransaction()) {
        try {
            Rollback();
        } catch (const Exception &) {
            // Nothing more can be done for it here.
        }
    }
    // database_ is null once the Database is gone; there is no list left to leave.
    if (database_)
        unregister(database_->transactions_, this);
}

Database &Transaction::DefaultDatabase() const
{
    if (!database_)
        throw EDatabaseError(QStringLiteral("Tranzactia nu are baza de date."));
    return *database_;
}

Firebird::ITransaction *Transaction::Handle() const
{
    if (!handle_)
        throw EDatabaseError(QStringLiteral("Tranzactia nu este pornita."));
    return handle_;
}

void Transaction::StartTransaction()
{
    if (InTransaction())
        throw EDatabaseError(QStringLiteral("Tranzactia este deja pornita."));
    // Reconnecting before the start keeps a marked loss from failing the start as well.
    Database &database = DefaultDatabase();
    // A connection lost during an earlier command is made again first.
    if (database.lost_)
        database.Reconnect();
    // a start that reserves tables may wait for other connections' writers
    const auto porneste = [&] {
        // Only a start with reservations goes through the waiter, since only it may wait on other
        // connections' writers.
        if (!reservations_.isEmpty() && database.waiter_)
            database.waiter_([this] { begin(); });
        else
            begin();
    };
    try {
        porneste();
    } catch (const EDatabaseError &e) {
        // The server went away since the last command (restarted, say):
        // nothing was done in this transaction yet, so connect again and start it.
        if (e.Kind() != DbErrorKind::ConnectionLost || !database.Connected())
            throw;
        database.noteError(e);
        database.Reconnect();
        porneste();
    }
}

void Transaction::begin()
{
    Firebird::IAttachment *attachment = DefaultDatabase().Attachment();
    FbStatus status;
    Firebird::IXpbBuilder *tpb =
        FirebirdUtil()->getXpbBuilder(&status, Firebird::IXpbBuilder::TPB, nullptr, 0);
    status.Check();
    // Each tag below adds to the same status, so a builder failure skips startTransaction.
    tpb->insertTag(&status, isc_tpb_write);
    if (isolation_ == Isolation::Snapshot) {
        tpb->insertTag(&status, isc_tpb_concurrency);
    } else {
        tpb->insertTag(&status, isc_tpb_read_committed);
        tpb->insertTag(&status, isc_tpb_rec_version);
    }
    tpb->insertTag(&status, isc_tpb_wait);
    tpb->insertInt(&status, isc_tpb_lock_timeout, lockTimeout_);
    for (const QString &table : reservations_) {
        // The temporary UTF-8 array lives until the end of the call, so constData stays valid for
        // it.
        tpb->insertString(&status, isc_tpb_lock_write, table.toUtf8().constData());
        tpb->insertTag(&status, isc_tpb_protected);
    }
    if (!status.Failed())
        handle_ =
            attachment->startTransaction(&status, tpb->getBufferLength(&status), tpb->getBuffer(&status));
    tpb->dispose();
    if (status.Failed()) {
        // A failed start leaves handle_ null, so InTransaction stays false.
        handle_ = nullptr;
        status.Check();
    }
}

void Transaction::closeQueries()
{
    if (!database_)
        return;
    // Only queries bound to this transaction are closed; others on the connection keep their
    // cursors.
    for (Query *query : database_->queries_)
        if (query->transaction_ == this)
            query->Close();
}

void Transaction::forget()
{
    // Frees the client object without asking the server to end anything, for when the server
    // refused.
    if (handle_)
        handle_->release();
    handle_ = nullptr;
}

void Transaction::Commit()
{
    // Called only to raise when the transaction is not active.
    Handle();
    closeQueries();
    FbStatus status;
    // the server's work at the commit (index statistics, say) can be long:
    // it goes through the waiter as a statement does
    const auto confirma = [&] { handle_->commit(&status); };
    if (database_ && database_->waiter_)
        database_->waiter_(confirma);
    else
        confirma();
    if (!status.Failed()) {
        handle_ = nullptr; // a successful commit releases the handle
        return;
    }
    const EDatabaseError error = status.Error();
    if (database_)
        database_->noteError(error);
    FbStatus rollbackStatus;
    // After a failed commit the transaction is rolled back. If that fails too, the handle is
    // released locally, and the commit error is the one raised.
    handle_->rollback(&rollbackStatus);
    if (rollbackStatus.Failed())
        forget();
    handle_ = nullptr;
    throw error;
}

void Transaction::Rollback()
{
    Handle();
    closeQueries();
    FbStatus status;
    handle_->rollback(&status);
    if (status.Failed()) {
        // The handle is released before raising, so InTransaction is false whether or not the
        // error passes on.
        forget();
        const EDatabaseError error = status.Error();
        if (database_)
            database_->noteError(error);
        // On a lost connection the server ends the transaction itself.
        if (error.Kind() != DbErrorKind::ConnectionLost)
            throw error;
    }
    handle_ = nullptr;
}

void Transaction::Fail(const EDatabaseError &error)
{
    if (database_)
        database_->noteError(error);
    // Other kinds leave the transaction active so the caller can decide what to do with it.
    switch (error.Kind()) {
    case DbErrorKind::LockConflict:
    case DbErrorKind::ConnectionLost:
    case DbErrorKind::DiskFull:
        // The clerk is told that nothing was saved: make it so, whatever the caller does next.
        if (InTransaction()) {
            try {
                Rollback();
            } catch (const EDatabaseError &) {
                // A refused rollback still ends the transaction on this side.
                forget();
            }
        }
        break;
    default:
        break;
    }
    throw error;
}

// ---------------------------------------------------------------- TransactionGuard

TransactionGuard::TransactionGuard(Transaction &transaction, Mode mode) : transaction_(transaction)
{
    // In Start mode an already active transaction makes StartTransaction raise.
    if (mode == JoinActive && transaction.InTransaction())
        return;
    transaction.StartTransaction();
    owner_ = true;
}

TransactionGuard::~TransactionGuard()
{
    // Only a transaction this guard started, and that is still active, is rolled back.
    if (owner_ && transaction_.InTransaction()) {
        try {
            transaction_.Rollback();
        } catch (const Exception &) {
            // The error that left the scope is the one that matters.
        }
    }
}

void TransactionGuard::Commit()
{
    // No activity check here: committing an ended transaction raises through Handle.
    if (owner_)
        transaction_.Commit();
}

void TransactionGuard::Rollback()
{
    if (owner_ && transaction_.InTransaction())
        transaction_.Rollback();
}

void RepetaLaConflict(const std::function<void()> &lucru, int incercari)
{
    // With 10 tries, pauses of 50, 100, up to 450 ms come between runs, 2250 ms in all. Zero or
    // one try means a single run.
    for (int incercare = 1;; ++incercare) {
        try {
            lucru();
            return;
        } catch (const EDatabaseError &e) {
            if (e.Kind() != DbErrorKind::LockConflict || incercare >= incercari)
                throw;
        }
        QThread::msleep(static_cast<unsigned long>(50 * incercare));
    }
}

} // namespace glebar
