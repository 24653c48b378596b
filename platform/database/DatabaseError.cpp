/*
 * Turns a database error into the text a clerk reads and into a kind the caller can test.
 * FromServer classifies the server's status-vector codes with ClassifyDbError, and for key
 * violations builds a Romanian sentence from the string arguments through KeyViolationText and the
 * word tables. Preceded and Reworded derive new errors that keep the codes, OS error, kind and
 * server text. Separate helpers classify refused schema changes and table reservations, and word
 * failures to connect or to create a database from the name as written. That wording also uses
 * where the name came from, kept in one static string that SetDatabaseNameSource changes.
 */
#include "platform/database/DatabaseError.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <ibase.h>

#include <algorithm>
#include <cerrno>

namespace glebar {

namespace {

// True when any code of the vector is among the wanted ones; an empty vector gives false.
bool hasAny(const std::vector<long> &codes, std::initializer_list<long> wanted)
{
    return std::any_of(codes.begin(), codes.end(), [&](long code) {
        return std::find(wanted.begin(), wanted.end(), code) != wanted.end();
    });
}

// Pairs a server name (table or column) with the Romanian words the clerk reads for it; the lists
// are searched by cauta.
struct TCuvinte
{
    const char *Nume;
    const char *Cuvinte;
};

// What a row of a table is for the clerk (a key already taken), and what
// rows of a table are (a row in use by them).
constexpr TCuvinte RandTabel[] = {
    {"DATE_DE_IDENTIFICARE", "o pozitie din registru"},
    {"CFG_LOCALITATI", "o localitate"},
    {"LOCURI", "un loc"},
    {"COMPONENTA", "un membru al gospodariei"},
    {"CFG_LEG_RUDENIE", "o legatura de rudenie"},
    {"UTILIZARE_SUPR_AGR", "un rand al capitolului III (modul de utilizare a suprafetelor)"},
    {"TEREN_IN_PROP_FP", "un rand al capitolului II (terenuri in proprietate)"},
    {"ANIMALE_DOMESTICE", "un rand al capitolului VII (animale)"},
    {"PARCELE", "o parcela"},
    {"PADURI", "o padure"},
    {"DOCUMENTE_EMISE", "un document emis"},
};
// The words for the rows that refer to a row, used when a delete or rekey is refused because of
// them.
constexpr TCuvinte RanduriTabel[] = {
    {"DATE_DE_IDENTIFICARE", "pozitiile din registru"},
    {"CFG_LOCALITATI", "localitati"},
    {"COMPONENTA", "membrii gospodariilor"},
    {"PARCELE", "parcele"},
    {"PADURI", "paduri"},
    {"ASOCIERE_PARCELA", "gospodariile care detin parcele"},
    {"ASOCIERE_PADURE", "gospodariile care detin paduri"},
    {"DOCUMENTE_EMISE", "documentele emise"},
};
// What a foreign key column refers to.
constexpr TCuvinte ColoanaReferita[] = {
    {"ID_LOCALITATE", "localitatea aleasa"},
    {"ID_R", "pozitia din registru (gospodaria)"},
    {"COD_LEG_RUDENIE", "legatura de rudenie aleasa"},
    {"ID_LOC", "locul ales"},
    {"ID_PARCELA", "parcela"},
    {"ID_PADURE", "padurea"},
    {"ID_DOCUMENT", "documentul emis"},
};

// Linear, case-insensitive search by name; an unknown name, or an empty one (no entry has an empty
// name), gives an empty text so the caller falls back to the server's names.
template <std::size_t N> QString cauta(const TCuvinte (&lista)[N], const QString &nume)
{
    for (const TCuvinte &c : lista)
        if (nume.compare(QLatin1String(c.Nume), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(c.Cuvinte);
    return {};
}

// The first string argument of a code in the status vector, or empty.
QString argument(const std::vector<long> &codes, const std::vector<QStringList> &arguments, long code,
                 int index)
{
    // Codes and arguments are walked in step, index i of one belonging to index i of the other.
    // The first occurrence of the code that has enough arguments wins. For codes
    // {isc_unique_key_violation, isc_idx_key_value} with arguments {{"PK", "LOCURI"}, {...}},
    // asking for isc_unique_key_violation at index 1 gives "LOCURI".
    for (std::size_t i = 0; i < codes.size() && i < arguments.size(); ++i)
        if (codes[i] == code && index < arguments[i].size())
            return arguments[i][index].trimmed();
    return {};
}

// The columns of a key value as the server words it: ("A" = 1, "B" = 2).
QStringList coloaneCheie(const QString &cheie)
{
    // Captures each quoted name followed by "=": ("AN" = 1, "ID_R" = 7) gives ["AN", "ID_R"]; a
    // key value with no quoted names gives an empty list.
    static const QRegularExpression coloana(QStringLiteral("\"([^\"]+)\"\\s*="));
    QStringList coloane;
    for (auto it = coloana.globalMatch(cheie); it.hasNext();)
        coloane << it.next().captured(1);
    return coloane;
}

QString cuCheia(const QString &cheie)
{
    // The leading space lets "randul%1" read "randul (...)" with a key and plain "randul" without,
    // with no stray space.
    return cheie.isEmpty() ? QString() : QStringLiteral(" ") + cheie;
}

// Joins two texts with a blank line; when either is empty the other is returned alone, so an error
// of kind Other shows just the server's message.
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

// Builds the error in three steps, and the order of the parts matters.
EDatabaseError EDatabaseError::FromServer(const QString &serverMessage, std::vector<long> codes, int osError,
                                          const std::vector<QStringList> &arguments)
{
    const DbErrorKind kind = ClassifyDbError(codes, osError, serverMessage);
    // For a key violation, the worded text replaces both the kind's explanation and the server's
    // text. For any other error the message is the explanation, then the server's text.
    const QString cheie = KeyViolationText(codes, arguments);
    EDatabaseError error(cheie.isEmpty() ? composed(DbErrorText(kind), serverMessage) : cheie, codes,
                         osError);
    // The constructor takes neither the kind nor the server text, so both are set afterwards;
    // Preceded and Reworded copy them the same way.
    error.kind_ = kind;
    error.serverMessage_ = serverMessage;
    return error;
}

EDatabaseError EDatabaseError::Preceded(const QString &text) const
{
    // Puts the text before the whole current message, explanation included, so it can be applied
    // repeatedly to add context.
    EDatabaseError error(composed(text, message()), codes_, osError_);
    error.kind_ = kind_;
    error.serverMessage_ = serverMessage_;
    return error;
}

EDatabaseError EDatabaseError::Reworded(const QString &text) const
{
    // Unlike Preceded, drops the kind's explanation and keeps only the server's text after the new
    // one. An error of the layer, which has no server text, keeps its own message instead.
    EDatabaseError error(composed(text, serverMessage_.isEmpty() ? message() : serverMessage_), codes_,
                         osError_);
    error.kind_ = kind_;
    error.serverMessage_ = serverMessage_;
    return error;
}

bool EDatabaseError::HasErrorCode(long code) const noexcept
{
    // Searches the whole vector, not only the primary code, because the meaning often sits in a
    // secondary code.
    return std::find(codes_.begin(), codes_.end(), code) != codes_.end();
}

DbErrorKind ClassifyDbError(const std::vector<long> &codes, int osError, const QString &serverMessage)
{
    // The checks run in order and the first match wins, so codes shared by several kinds go to the
    // earlier one. An OS error number from the server decides "disk full" before any code is
    // looked at.
    if (osError == ENOSPC || osError == EDQUOT)
        return DbErrorKind::DiskFull;
    // A server sends the operating system's error as its text only: the full
    // disk of a Linux server (ENOSPC, EDQUOT) or of a Windows one (112, 39).
    static const char *const DiscPlin[] = {"No space left on device", "Disk quota exceeded",
                                           "There is not enough space on the disk", "The disk is full"};
    // The I/O codes count as a full disk only with one of the system texts. Without such a text
    // the same codes fall through to FileError below.
    if (hasAny(codes, {isc_io_error, isc_io_write_err, isc_io_create_err}) &&
        std::any_of(std::begin(DiscPlin), std::end(DiscPlin), [&](const char *text) {
            return serverMessage.contains(QLatin1String(text), Qt::CaseInsensitive);
        }))
        return DbErrorKind::DiskFull;
    if (hasAny(codes, {isc_already_opened}))
        return DbErrorKind::DatabaseInUse;
    // Checked before the lock and key kinds, so a vector that also carries such a code still reads
    // as a lost connection.
    if (hasAny(codes, {isc_network_error, isc_net_read_err, isc_net_write_err, isc_net_connect_err,
                       isc_net_lookup_err, isc_lost_db_connection, isc_conn_lost, isc_att_shutdown}))
        return DbErrorKind::ConnectionLost;
    if (hasAny(codes, {isc_shutdown}))
        return DbErrorKind::Shutdown;
    if (hasAny(codes, {isc_lock_conflict, isc_update_conflict, isc_deadlock, isc_lock_timeout}))
        return DbErrorKind::LockConflict;
    if (hasAny(codes, {isc_read_only_database}))
        return DbErrorKind::ReadOnly;
    if (hasAny(codes, {isc_no_priv}))
        return DbErrorKind::NoPermission;
    if (hasAny(codes, {isc_io_error, isc_io_read_err, isc_io_write_err}))
        return DbErrorKind::FileError;
    if (hasAny(codes, {isc_cancelled}))
        return DbErrorKind::Cancelled;
    // Tested before isc_foreign_key, so a vector carrying both codes reads as TargetInUse rather
    // than MissingTarget.
    if (hasAny(codes, {isc_foreign_key_references_present}))
        return DbErrorKind::TargetInUse;
    if (hasAny(codes, {isc_foreign_key}))
        return DbErrorKind::MissingTarget;
    if (hasAny(codes, {isc_unique_key_violation, isc_no_dup}))
        return DbErrorKind::DuplicateKey;
    return DbErrorKind::Other;
}

DbSchemaRefusal ClassifySchemaRefusal(const EDatabaseError &error)
{
    // Every refusal of a schema change opens with "unsuccessful metadata
    // update"; a refused row of data (a key added over duplicates) does not.
    if (!error.HasErrorCode(isc_no_meta_update))
        return DbSchemaRefusal::None;
    // The codes Firebird 3 sends; some have no name in the client's header.
    constexpr long GeneratorExistent = 336068862L, FunctieExistenta = 336068876L,
                   ConstrangereLipsa = 336068738L;
    // AlreadyExists is tested first, so a vector carrying both an "exists" and a "not found" code
    // is reported as AlreadyExists.
    const std::vector<long> &coduri = error.Codes();
    // A column or a domain of that name: a key of the system tables taken.
    if (hasAny(coduri, {isc_dyn_dup_table, isc_dyn_dup_index, GeneratorExistent, FunctieExistenta,
                        isc_unique_key_violation, isc_no_dup}))
        return DbSchemaRefusal::AlreadyExists;
    if (hasAny(coduri, {isc_dyn_column_does_not_exist, isc_dsql_table_not_found, isc_dyn_table_not_found,
                        ConstrangereLipsa, isc_gennotdef, isc_dyn_gen_not_found, isc_dyn_index_not_found,
                        isc_dyn_trig_not_found, isc_dyn_domain_not_found, isc_dsql_domain_not_found,
                        isc_dyn_func_not_found, isc_dyn_view_not_found, isc_dyn_proc_not_found}))
        return DbSchemaRefusal::Missing;
    return DbSchemaRefusal::None;
}

bool TabelRezervat(const EDatabaseError &error)
{
    // The server words a table's lock as a text of its own ("Acquire lock
    // for relation"); a row's wait names the transaction that holds it.
    const std::vector<long> &coduri = error.Codes();
    // Needs all of these: the kind is LockConflict, there is a lock timeout and the text-only code
    // isc_random, and none of the codes that name a row's conflict is present. Any missing part
    // gives false, meaning a row and not a table.
    return error.Kind() == DbErrorKind::LockConflict && hasAny(coduri, {isc_lock_timeout}) &&
           hasAny(coduri, {isc_random}) &&
           !hasAny(coduri, {isc_concurrent_transaction, isc_update_conflict, isc_deadlock});
}

QString DbErrorText(DbErrorKind kind)
{
    // Other breaks out to the empty return, and callers fall back to the server's message or to
    // their own text.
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
    case DbErrorKind::DuplicateKey:
        return QStringLiteral("Nu se poate salva: exista deja un rand cu aceleasi valori.");
    case DbErrorKind::MissingTarget:
        return QStringLiteral("Nu se poate salva: datele se refera la un rand care nu mai exista in baza de "
                              "date.");
    case DbErrorKind::TargetInUse:
        return QStringLiteral("Nu se poate sterge sau modifica: randul este folosit de alte date.");
    case DbErrorKind::Cancelled:
        return QStringLiteral("Operatia a fost oprita la cererea dumneavoastra.");
    case DbErrorKind::Shutdown:
        return QStringLiteral("Registrul a fost oprit de administrator (pentru o copie de siguranta, o "
                              "restaurare sau o verificare) si nu primeste utilizatori acum. Asteptati ca "
                              "administratorul sa il porneasca din nou, apoi incercati iar.");
    case DbErrorKind::NoPermission:
        return QStringLiteral("Utilizatorul cu care lucreaza programul nu are drepturi asupra registrului. "
                              "Programul trebuie sa se conecteze ca SYSDBA sau ca proprietarul registrului "
                              "(utilizatorul care l-a creat): numele si parola se dau prin ISC_USER si "
                              "ISC_PASSWORD.");
    case DbErrorKind::ReadOnly:
        return QStringLiteral("Registrul este setat de administrator numai pentru citire: datele se pot "
                              "citi si tipari, dar nu se poate salva nimic. Nu s-a scris nimic.");
    }
    return QString();
}

namespace {

// A database's name taken apart: "server/port:path", "server:path" or a path.
struct TNumeBaza
{
    // Server and Port stay empty for a local path; Cale is the path on whichever machine holds the
    // file.
    QString Server, Port, Cale;
};

TNumeBaza ParteNume(const QString &nume)
{
    TNumeBaza parti;
    parti.Cale = nume.trimmed();
    // Position of the first colon. "srv/3051:/data/r.fdb" splits into Server "srv", Port "3051"
    // and Cale "/data/r.fdb". "srv:/data/r.fdb" gives an empty Port.
    const qsizetype doua = parti.Cale.indexOf(QLatin1Char(':'));
    // "C:\..." is a drive, not a server
    if (doua <= 1 || parti.Cale.left(doua).contains(QLatin1Char('\\')) ||
        parti.Cale.startsWith(QLatin1Char('/')))
        return parti;
    const QString server = parti.Cale.left(doua);
    parti.Cale = parti.Cale.mid(doua + 1);
    // Section 1 is everything after the first slash, empty when the server part has none.
    parti.Server = server.section(QLatin1Char('/'), 0, 0);
    parti.Port = server.section(QLatin1Char('/'), 1);
    return parti;
}

QString &SursaNumelui()
{
    // A function-level static, so the default is made on first use and SetDatabaseNameSource
    // replaces it for every later failure text.
    static QString sursa = QStringLiteral("linia Db= a fisierului go2.ini de langa program (sau variabila "
                                          "GLEBAR_DATABASE, cand este data)");
    return sursa;
}

bool FisierLipsa(const EDatabaseError &error)
{
    // Only an open error can mean a missing file. The OS error number is trusted first, then the
    // system's text as a Linux or Windows server words it.
    if (!error.HasErrorCode(isc_io_open_err))
        return false;
    if (error.OsError() == ENOENT)
        return true;
    // a server sends the system's error as text (Linux, Windows)
    for (const char *text : {"No such file or directory", "cannot find the file", "cannot find the path"})
        if (error.ServerMessage().contains(QLatin1String(text), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

void SetDatabaseNameSource(const QString &where)
{
    // Must be called before the connection fails, since the texts read the source when they are
    // built.
    SursaNumelui() = where;
}

QString ConnectionFailureText(const EDatabaseError &error, const QString &databaseName,
                              const QString &userName)
{
    // The checks go from the most specific code to the general kind. For example, a lookup error
    // gets its own text here although ClassifyDbError files it under ConnectionLost.
    const TNumeBaza nume = ParteNume(databaseName);
    const QString &linia = SursaNumelui();
    if (error.HasErrorCode(isc_login))
        return QStringLiteral("Serverul bazei de date \"%1\" nu accepta utilizatorul %2 cu parola folosita. "
                              "Numele si parola se dau prin ISC_USER si ISC_PASSWORD.")
            .arg(databaseName, userName);
    if (error.HasErrorCode(isc_net_lookup_err) || error.HasErrorCode(isc_host_unknown))
        return QStringLiteral("Calculatorul server \"%1\" nu este gasit in retea: numele lui nu este "
                              "cunoscut. Verificati numele serverului din %2 si legatura la retea; in locul "
                              "numelui se poate scrie adresa IP a serverului.")
            .arg(nume.Server, linia);
    // With no server named the text says "localhost", and with no port "3050", so the example
    // "%1/3051:%3" always has a host in it.
    if (error.HasErrorCode(isc_network_error) || error.HasErrorCode(isc_net_connect_err))
        return QStringLiteral(
                   "Pe calculatorul \"%1\" nu raspunde niciun server Firebird la portul %2. "
                   "Verificati ca serverul Firebird este pornit pe acel calculator, ca portul este "
                   "al lui (implicit 3050; alt port se scrie dupa numele serverului, ca in "
                   "\"%1/3051:%3\" in %4) si ca paravanul de protectie (firewall) il lasa "
                   "deschis.")
            .arg(nume.Server.isEmpty() ? QStringLiteral("localhost") : nume.Server,
                 nume.Port.isEmpty() ? QStringLiteral("3050") : nume.Port, nume.Cale, linia);
    if (FisierLipsa(error))
        return nume.Server.isEmpty()
                   ? QStringLiteral("Fisierul registrului \"%1\" nu exista. Verificati calea din %2.")
                         .arg(nume.Cale, linia)
                   : QStringLiteral("Registrul \"%1\" nu exista pe serverul \"%2\". Verificati calea din "
                                    "%3: este calea fisierului pe calculatorul server, cu literele mari si "
                                    "mici exact ca acolo.")
                         .arg(nume.Cale, nume.Server, linia);
    const QString explicatie = DbErrorText(error.Kind());
    if (!explicatie.isEmpty())
        return explicatie;
    // Reached for kind Other; the server's message is shown after this line by the caller.
    return QStringLiteral("Serverul nu deschide baza de date; motivul este in mesajul lui de mai jos.");
}

QString CreationFailureText(const EDatabaseError &error, const QString &databaseName)
{
    const TNumeBaza nume = ParteNume(databaseName);
    // Empty for a local path, so the sentences read the same without the " pe serverul" part.
    const QString unde =
        nume.Server.isEmpty() ? QString() : QStringLiteral(" pe serverul \"%1\"").arg(nume.Server);
    // A register in use is checked before the I/O codes. Every other refusal without isc_io_error
    // or isc_io_create_err returns empty, leaving the caller to show the server's own text.
    if (error.HasErrorCode(isc_obj_in_use))
        return QStringLiteral(
                   "Registrul \"%1\" exista deja%2 si este folosit chiar acum (de program sau de alt "
                   "utilizator): nu poate fi creat din nou. Alegeti alt nume. Nu s-a modificat nimic.")
            .arg(nume.Cale, unde);
    if (!error.HasErrorCode(isc_io_error) && !error.HasErrorCode(isc_io_create_err))
        return QString();
    // a server sends the system's error as its number or as its text
    const auto motiv = [&error](int cod, std::initializer_list<const char *> texte) {
        return error.OsError() == cod || std::any_of(texte.begin(), texte.end(), [&error](const char *text) {
                   return error.ServerMessage().contains(QLatin1String(text), Qt::CaseInsensitive);
               });
    };
    if (motiv(EEXIST, {"File exists", "file exists"}))
        return QStringLiteral("Registrul \"%1\" exista deja%2: alegeti alt nume sau stergeti-l mai intai. "
                              "Nu s-a modificat nimic.")
            .arg(nume.Cale, unde);
    // Names the parent folder, not the file: a Cale of "/data/r.fdb" gives "/data".
    if (motiv(ENOENT, {"No such file or directory", "cannot find the path"}))
        return QStringLiteral("Folderul \"%1\" nu exista%2: creati-l mai intai (utilizatorul serverului, de "
                              "obicei firebird, trebuie sa poata scrie in el) sau alegeti alt folder. Nu s-a "
                              "creat nimic.")
            .arg(QFileInfo(nume.Cale).path(), unde);
    return QString();
}

QString KeyViolationText(const std::vector<long> &codes, const std::vector<QStringList> &arguments)
{
    // Classified from the codes alone (OS error 0, no text), so only the three key kinds pass and
    // the disk-full text check never applies here.
    const DbErrorKind kind = ClassifyDbError(codes, 0);
    if (kind != DbErrorKind::DuplicateKey && kind != DbErrorKind::MissingTarget &&
        kind != DbErrorKind::TargetInUse)
        return {};
    // The key value comes from its own code's first argument, and every branch appends it through
    // cuCheia.
    const QString cheie = argument(codes, arguments, isc_idx_key_value, 0);
    if (kind == DbErrorKind::DuplicateKey) {
        // For a unique violation, argument 0 is the constraint and argument 1 the table.
        const QString tabel = argument(codes, arguments, isc_unique_key_violation, 1);
        QString ce = cauta(RandTabel, tabel);
        // The fallbacks apply only when the table is not in RandTabel. A known table name is shown
        // with its constraint; with no table, an index named by isc_no_dup is used; otherwise the
        // text is just "un rand".
        if (ce.isEmpty() && !tabel.isEmpty())
            ce = QStringLiteral("un rand in tabelul \"%1\" (constrangerea \"%2\")")
                     .arg(tabel, argument(codes, arguments, isc_unique_key_violation, 0));
        else if (ce.isEmpty() && !argument(codes, arguments, isc_no_dup, 0).isEmpty())
            ce = QStringLiteral("un rand (indexul \"%1\")").arg(argument(codes, arguments, isc_no_dup, 0));
        else if (ce.isEmpty())
            ce = QStringLiteral("un rand");
        return QStringLiteral(
                   "Nu se poate salva: exista deja %1 cu aceleasi valori%2. Nu s-a scris nimic peste "
                   "datele existente.")
            .arg(ce, cuCheia(cheie));
    }
    // Both foreign-key kinds read the constraint (argument 0) and the table (argument 1) from
    // isc_foreign_key.
    const QString constrangere = argument(codes, arguments, isc_foreign_key, 0);
    const QString tabel = argument(codes, arguments, isc_foreign_key, 1);
    if (kind == DbErrorKind::TargetInUse) {
        QString cine = cauta(RanduriTabel, tabel);
        // With neither words nor a table name, the text says only "alte date". A table missing
        // from RanduriTabel is named as the server reports it, with its constraint.
        if (cine.isEmpty() && tabel.isEmpty())
            cine = QStringLiteral("alte date");
        else if (cine.isEmpty())
            cine =
                QStringLiteral("randurile tabelului \"%1\" (constrangerea \"%2\")").arg(tabel, constrangere);
        return QStringLiteral("Nu se poate sterge sau modifica: randul%1 este folosit de %2.")
            .arg(cuCheia(cheie), cine);
    }
    QString ce;
    // For a missing target the words come from the key's columns, not from the table. A key ("AN"
    // = 1, "ID_R" = 7) is searched from ID_R backwards and gives "pozitia din registru
    // (gospodaria)".
    const QStringList coloane = coloaneCheie(cheie);
    // The last column names the row referred to: (AN, ID_R) a household.
    for (qsizetype i = coloane.size() - 1; ce.isEmpty() && i >= 0; --i)
        ce = cauta(ColoanaReferita, coloane[i]);
    // The same fallback order as for TargetInUse: the table and its constraint when known, a
    // general phrase when not.
    if (ce.isEmpty() && tabel.isEmpty())
        ce = QStringLiteral("randul la care se refera datele");
    else if (ce.isEmpty())
        ce = QStringLiteral("randul la care se refera tabelul \"%1\" (constrangerea \"%2\")")
                 .arg(tabel, constrangere);
    return QStringLiteral(
               "Nu se poate salva: %1 nu mai exista in baza de date%2, poate din cauza unei stergeri "
               "facute intre timp de pe alt calculator. Alegeti alta valoare si salvati din nou.")
        .arg(ce, cuCheia(cheie));
}

} // namespace glebar
