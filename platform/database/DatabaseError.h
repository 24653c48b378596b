#pragma once

#include "platform/core/Exceptions.h"

#include <QStringList>

#include <vector>

namespace glebar {

// What a server error means for the clerk. The kind comes from the error
// codes of the status vector, never from the server's English text, except
// for a full disk behind a server, which sends the system's error as text.
enum class DbErrorKind {
    Other,          // shown with the server's own message
    LockConflict,   // a row is being changed by another connection: try again
    ConnectionLost, // the network or the server went away
    DatabaseInUse,  // the file is held exclusively by another engine
    DiskFull,       // no space left where the database or its temporary files live
    FileError,      // another I/O error on the database file
    DuplicateKey,   // a primary or unique key already stored
    MissingTarget,  // a foreign key to a row that is not there (deleted meanwhile)
    TargetInUse,    // a row others refer to cannot be deleted or rekeyed
    Cancelled,      // the statement was stopped on request (Database::CancelOperation)
    Shutdown,       // the database was shut down by its administrator (gfix -shut)
    NoPermission,   // the user has no rights on a table of the database
    ReadOnly,       // the database was set read-only by its administrator
};

// An error of the database: the message to show (the Romanian explanation of
// its kind followed by the server's text; for a key violation the Romanian
// text alone, naming what is taken or missing; or the layer's own message for
// a misuse such as a query on an inactive transaction) and the error codes of
// the server's status vector.
class EDatabaseError : public Exception
{
public:
    explicit EDatabaseError(const QString &message, std::vector<long> codes = {}, int osError = 0);
    // An error the layer finds itself, of a kind the clerk is told about.
    EDatabaseError(const QString &message, DbErrorKind kind) : Exception(message), kind_(kind) {}
    // From a server's status vector: the kind is classified from the codes;
    // arguments holds the string arguments of each code, in the codes' order
    // (the constraint, table and key value of a key violation).
    static EDatabaseError FromServer(const QString &serverMessage, std::vector<long> codes, int osError,
                                     const std::vector<QStringList> &arguments = {});

    // The server's primary error code (isc_...); 0 for errors of the layer.
    long ErrorCode() const noexcept { return codes_.empty() ? 0 : codes_.front(); }
    // Every code of the server's status vector, in order.
    const std::vector<long> &Codes() const noexcept { return codes_; }
    // Whether the code occurs anywhere in the server's status vector.
    bool HasErrorCode(long code) const noexcept;
    // The operating system's error (errno) the server reported, 0 when none.
    int OsError() const noexcept { return osError_; }
    DbErrorKind Kind() const noexcept { return kind_; }
    // The server's own text; empty for errors of the layer.
    const QString &ServerMessage() const noexcept { return serverMessage_; }
    // The same error worded for another situation: the text, then the server's.
    EDatabaseError Reworded(const QString &text) const;
    // The same error with a text before its whole message.
    EDatabaseError Preceded(const QString &text) const;

private:
    std::vector<long> codes_;
    int osError_ = 0;
    DbErrorKind kind_ = DbErrorKind::Other;
    QString serverMessage_;
};

// The kind of a server error from its codes and the operating system's error;
// a full disk behind a server also from the system's text in the message.
DbErrorKind ClassifyDbError(const std::vector<long> &codes, int osError, const QString &serverMessage = {});
// Why the server refused a change of the schema (DDL), from its codes: the
// object it makes exists already (a table, column, index, constraint,
// generator, domain or function of that name), or the object it drops,
// renames or changes is not there. None for every other error, a refused
// row of data included.
enum class DbSchemaRefusal { None, AlreadyExists, Missing };
DbSchemaRefusal ClassifySchemaRefusal(const EDatabaseError &error);
// Whether a lock conflict met a whole table another connection reserved for
// its transaction (Transaction::SetReservations, the long work on every
// year-bound table), rather than a row.
bool TabelRezervat(const EDatabaseError &error);
// The clerk's explanation of a kind; empty for DbErrorKind::Other.
QString DbErrorText(DbErrorKind kind);
// Where the name of the database was given, as the texts of a failed
// connection name it ("Verificati calea din ..."): by default the Db= line
// of go2.ini beside the program (or GLEBAR_DATABASE); a tool that takes the
// name from elsewhere (glebar-createdb, from its command line) names that
// before it connects.
void SetDatabaseNameSource(const QString &where);
// What the clerk reads when the database named does not open (the server's
// text not included): what is wrong and what to check, in the words of the
// name given (the server's name, its port, the path on it), of where it was
// given (SetDatabaseNameSource) and of the user.
QString ConnectionFailureText(const EDatabaseError &error, const QString &databaseName,
                              const QString &userName);
// What the person creating a database reads when the server refuses to
// make the file (the server's text not included): a register already there,
// one in use right now, or a folder that is not on the server; empty for
// any other refusal. Nothing was made or overwritten in any of them.
QString CreationFailureText(const EDatabaseError &error, const QString &databaseName);
// The clerk's text of a key violation from its codes and their string
// arguments: what is taken or missing, in words where the table or column is
// known, else by the names the server reports, with the key value. Empty for
// other errors.
QString KeyViolationText(const std::vector<long> &codes, const std::vector<QStringList> &arguments);

} // namespace glebar
