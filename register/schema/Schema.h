#pragma once

// The register database at the current schema version: the script that builds
// it, the splitting of a script into statements, and the creation of a new
// database file with the schema applied.

#include <QString>
#include <QStringList>

#include <vector>

namespace glebar {

class Database;
class Query;

// Schema version of a new database: the value of VERSIUNE in CONFIG_DB, one
// past the last upgrade step. RegisterSchemaScript builds the schema at
// VersiuneScriptSchema; ApplyRegisterSchema runs the later steps.
constexpr int VersiuneSchemaCurenta = 355;
constexpr int VersiuneScriptSchema = 341;

// The statements of an SQL script, in order, each without its terminator and
// without comments. Statements end with ";" until a "SET TERM <t> <current>"
// statement chooses another terminator (as the isql tool reads scripts); a
// terminator inside a quoted text or a quoted name, or inside a comment ("--"
// to the end of the line, "/* ... */"), does not end a statement. A last
// statement without a terminator is kept; empty statements are dropped.
QStringList SplitSqlScript(const QString &script);

// The script that builds the register schema in an empty database: domains,
// functions, generators, tables with their keys, the schema version and the
// one configuration row (with the current year as working year).
const QString &RegisterSchemaScript();

// Runs every statement of the schema script on an open, empty database, each in
// a transaction of its own, then the upgrade steps after the script (VERSIUNE
// ends at VersiuneSchemaCurenta), then sets AN of CONFIGURARE to workingYear when it is
// not 0. Raises EDatabaseError with the server's message on the first failure.
void ApplyRegisterSchema(Database &database, int workingYear = 0);

// The kinship codes a new register starts with, so that chapter I can be
// filled before the town hall edits its nomenclature.
struct TRudenieStandard
{
    const char *Cod;
    const char *Denumire; // UTF-8
};
const std::vector<TRudenieStandard> &RudeniiStandard();

// Adds to CFG_LEG_RUDENIE, through q (in the caller's transaction), the
// standard kinship codes it does not hold yet; codes already there are kept
// as they stand.
void AdaugaRudeniiStandard(Query &q);

// Creates the database file at path (a plain path opens with the embedded
// engine; "host:path" reaches a server) and applies the schema. A file that
// exists already is refused; a database whose schema could not be applied
// is removed again. The new register holds the standard kinship codes.
// Raises glebar::Exception with a message for the user.
void CreateRegisterDatabase(const QString &path, int workingYear = 0);

} // namespace glebar
