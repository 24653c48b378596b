#include "platform/database/DatabaseError.h"

#include <ibase.h>

#include <algorithm>
#include <cerrno>

namespace glebar {

namespace {

bool hasAny(const std::vector<long> &codes, std::initializer_list<long> wanted)
{
    return std::any_of(codes.begin(), codes.end(), [&](long code) {
        return std::find(wanted.begin(), wanted.end(), code) != wanted.end();
    });
}

QString composed(const QString &text, const QString &serverMessage)
{
    if (text.isEmpty())
        return serverMessage;
    if (serverMessage.isEmpty())
        return text;
    return text + QStringLiteral("\n\n") + serverMessage;
}

} // namespace

EDatabaseError::EDatabaseError(const QString &message, std::vector<long> codes, int osError)
    : Exception(message), codes_(std::move(codes)), osError_(osError)
{
}

EDatabaseError EDatabaseError::FromServer(const QString &serverMessage, std::vector<long> codes, int osError)
{
    const DbErrorKind kind = ClassifyDbError(codes, osError, serverMessage);
    EDatabaseError error(composed(DbErrorText(kind), serverMessage), std::move(codes), osError);
    error.kind_ = kind;
    error.serverMessage_ = serverMessage;
    return error;
}

EDatabaseError EDatabaseError::Reworded(const QString &text) const
{
    EDatabaseError error(composed(text, serverMessage_.isEmpty() ? message() : serverMessage_), codes_,
                         osError_);
    error.kind_ = kind_;
    error.serverMessage_ = serverMessage_;
    return error;
}

bool EDatabaseError::HasErrorCode(long code) const noexcept
{
    return std::find(codes_.begin(), codes_.end(), code) != codes_.end();
}

DbErrorKind ClassifyDbError(const std::vector<long> &codes, int osError, const QString &serverMessage)
{
    if (osError == ENOSPC || osError == EDQUOT)
        return DbErrorKind::DiskFull;
    // A server sends the operating system's error as its text only: the full
    // disk of a Linux server (ENOSPC, EDQUOT) or of a Windows one (112, 39).
    static const char *const DiscPlin[] = {"No space left on device", "Disk quota exceeded",
                                           "There is not enough space on the disk", "The disk is full"};
    if (hasAny(codes, {isc_io_error, isc_io_write_err, isc_io_create_err}) &&
        std::any_of(std::begin(DiscPlin), std::end(DiscPlin), [&](const char *text) {
            return serverMessage.contains(QLatin1String(text), Qt::CaseInsensitive);
        }))
        return DbErrorKind::DiskFull;
    if (hasAny(codes, {isc_already_opened}))
        return DbErrorKind::DatabaseInUse;
    if (hasAny(codes, {isc_network_error, isc_net_read_err, isc_net_write_err, isc_net_connect_err,
                       isc_net_lookup_err, isc_lost_db_connection, isc_conn_lost, isc_att_shutdown}))
        return DbErrorKind::ConnectionLost;
    if (hasAny(codes, {isc_lock_conflict, isc_update_conflict, isc_deadlock, isc_lock_timeout}))
        return DbErrorKind::LockConflict;
    if (hasAny(codes, {isc_io_error, isc_io_read_err, isc_io_write_err}))
        return DbErrorKind::FileError;
    return DbErrorKind::Other;
}

QString DbErrorText(DbErrorKind kind)
{
    switch (kind) {
    case DbErrorKind::Other:
        break;
    case DbErrorKind::LockConflict:
        return QStringLiteral("Datele sunt modificate chiar acum de alt utilizator. Operatia a fost anulata "
                              "si nu s-a salvat nimic; incercati din nou peste cateva momente.");
    case DbErrorKind::ConnectionLost:
        return QStringLiteral("Legatura cu baza de date s-a intrerupt si operatia nu a fost incheiata. "
                              "Programul se reconecteaza la urmatoarea comanda: incercati din nou.");
    case DbErrorKind::DatabaseInUse:
        return QStringLiteral(
            "Baza de date este deschisa de alt program care nu permite folosirea ei in comun "
            "(de exemplu un server Firebird de pe acest calculator). Inchideti celalalt "
            "program sau deschideti baza de date prin server.");
    case DbErrorKind::DiskFull:
        return QStringLiteral("Nu mai este spatiu pe discul bazei de date, iar ultima operatie nu a fost "
                              "salvata. Opriti lucrul si chemati administratorul: serverul bazei de date "
                              "trebuie repornit si baza de date verificata inainte de a continua.");
    case DbErrorKind::FileError:
        return QStringLiteral("Fisierul bazei de date nu poate fi citit sau scris. Chemati administratorul.");
    }
    return QString();
}

} // namespace glebar
