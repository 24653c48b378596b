#include "platform/database/Database.h"

#include "platform/core/CodePage.h"
#include "platform/database/Query.h"

#include <algorithm>

namespace glebar {

namespace {

template <typename T> void unregister(std::vector<T *> &list, T *item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

Firebird::IAttachment *attach(const QString &name, const DbCredentials &credentials, bool create)
{
    FbStatus status;
    Firebird::IXpbBuilder *dpb = NewConnectionParams(status, name, credentials);
    if (create) {
        dpb->insertInt(&status, isc_dpb_page_size, 8192);
        dpb->insertString(&status, isc_dpb_set_db_charset, "WIN1250");
        dpb->insertInt(&status, isc_dpb_sql_dialect, 3);
    }
    const QByteArray file = name.trimmed().toUtf8();
    Firebird::IAttachment *attachment = nullptr;
    if (!status.Failed()) {
        const unsigned length = dpb->getBufferLength(&status);
        const unsigned char *buffer = dpb->getBuffer(&status);
        attachment = create ? FirebirdProvider()->createDatabase(&status, file.constData(), length, buffer)
                            : FirebirdProvider()->attachDatabase(&status, file.constData(), length, buffer);
    }
    dpb->dispose();
    status.Check();
    return attachment;
}

} // namespace

// ---------------------------------------------------------------- Database

Database::Database() : credentials_(DbCredentials::Default()) {}

Database::~Database()
{
    try {
        Close();
    } catch (const Exception &) {
        // The connection ends with the object whatever the server says.
    }
    for (Query *query : queries_)
        query->forgetDatabase();
    for (Transaction *transaction : transactions_)
        transaction->database_ = nullptr;
}

void Database::SetDatabaseName(const QString &name)
{
    if (Connected())
        throw EDatabaseError(QStringLiteral("Cannot change the database name of an open connection"));
    databaseName_ = name;
}

void Database::Open()
{
    if (Connected())
        return;
    if (databaseName_.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("Database name is missing"));
    attachment_ = attach(databaseName_, credentials_, false);
}

void Database::Close()
{
    if (!Connected())
        return;
    for (Query *query : queries_)
        query->freeStatement();
    for (Transaction *transaction : transactions_) {
        if (transaction->InTransaction()) {
            try {
                transaction->Rollback();
            } catch (const EDatabaseError &) {
                // Detaching ends it on the server all the same.
            }
        }
    }
    FbStatus status;
    attachment_->detach(&status);
    if (status.Failed())
        attachment_->release();
    attachment_ = nullptr;
}

Firebird::IAttachment *Database::Attachment() const
{
    if (!attachment_)
        throw EDatabaseError(QStringLiteral("Database not connected"));
    return attachment_;
}

void Database::ExecuteImmediate(const QString &sql)
{
    Transaction transaction(*this);
    TransactionGuard guard(transaction);
    const QByteArray text = CedillaForCommaBelow(sql).toUtf8();
    FbStatus status;
    Attachment()->execute(&status, transaction.Handle(), unsigned(text.size()), text.constData(), 3, nullptr,
                          nullptr, nullptr, nullptr);
    status.Check();
    guard.Commit();
}

void Database::CreateDatabase(const QString &databaseName, const DbCredentials &credentials)
{
    Firebird::IAttachment *attachment = attach(databaseName, credentials, true);
    FbStatus status;
    attachment->detach(&status);
    if (status.Failed()) {
        attachment->release();
        status.Check();
    }
}

// ---------------------------------------------------------------- Transaction

Transaction::Transaction(Database &database) : database_(&database)
{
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
    if (database_)
        unregister(database_->transactions_, this);
}

Database &Transaction::DefaultDatabase() const
{
    if (!database_)
        throw EDatabaseError(QStringLiteral("Transaction has no database"));
    return *database_;
}

Firebird::ITransaction *Transaction::Handle() const
{
    if (!handle_)
        throw EDatabaseError(QStringLiteral("Transaction is not active"));
    return handle_;
}

void Transaction::StartTransaction()
{
    if (InTransaction())
        throw EDatabaseError(QStringLiteral("Transaction is active"));
    Firebird::IAttachment *attachment = DefaultDatabase().Attachment();
    FbStatus status;
    Firebird::IXpbBuilder *tpb =
        FirebirdUtil()->getXpbBuilder(&status, Firebird::IXpbBuilder::TPB, nullptr, 0);
    status.Check();
    tpb->insertTag(&status, isc_tpb_write);
    tpb->insertTag(&status, isc_tpb_read_committed);
    tpb->insertTag(&status, isc_tpb_rec_version);
    tpb->insertTag(&status, isc_tpb_wait);
    tpb->insertInt(&status, isc_tpb_lock_timeout, lockTimeout_);
    if (!status.Failed())
        handle_ =
            attachment->startTransaction(&status, tpb->getBufferLength(&status), tpb->getBuffer(&status));
    tpb->dispose();
    if (status.Failed()) {
        handle_ = nullptr;
        status.Check();
    }
}

void Transaction::closeQueries()
{
    if (!database_)
        return;
    for (Query *query : database_->queries_)
        if (query->transaction_ == this)
            query->Close();
}

void Transaction::forget()
{
    if (handle_)
        handle_->release();
    handle_ = nullptr;
}

void Transaction::Commit()
{
    Handle();
    closeQueries();
    FbStatus status;
    handle_->commit(&status);
    if (!status.Failed()) {
        handle_ = nullptr; // a successful commit releases the handle
        return;
    }
    const EDatabaseError error = status.Error();
    FbStatus rollbackStatus;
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
        forget();
        status.Check();
    }
    handle_ = nullptr;
}

// ---------------------------------------------------------------- TransactionGuard

TransactionGuard::TransactionGuard(Transaction &transaction, Mode mode) : transaction_(transaction)
{
    if (mode == JoinActive && transaction.InTransaction())
        return;
    transaction.StartTransaction();
    owner_ = true;
}

TransactionGuard::~TransactionGuard()
{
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
    if (owner_)
        transaction_.Commit();
}

void TransactionGuard::Rollback()
{
    if (owner_ && transaction_.InTransaction())
        transaction_.Rollback();
}

} // namespace glebar
