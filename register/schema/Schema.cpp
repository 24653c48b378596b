/*
 * Builds a new register from nothing. SplitSqlScript cuts the schema script compiled into the
 * program into statements, following the terminator that SET TERM chooses and skipping quotes and
 * comments. ApplyRegisterSchema runs those statements, then the upgrade steps that come after the
 * script, then stamps VERSIUNE and, if asked, the working year. CreateRegisterDatabase creates the
 * file, applies the schema and adds the standard kinship codes in a transaction of its own. If
 * anything fails, it deletes a local file it created, so that no half-built register is left
 * behind.
 */
#include "register/schema/Schema.h"

#include "platform/database/Database.h"
#include "platform/database/FbClient.h"
#include "platform/database/Query.h"
#include "register/schema/UpgradeSchema.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace glebar {

namespace {

// The schema script is compiled into the program from the included file. RegisterSchemaScript
// decodes it from UTF-8 a single time.
const char *const SchemaScriptText =
#include "register/schema/schema341.sql.inc"
    ;

// "SET TERM <t>" once the current terminator has been taken off.
bool IsSetTerm(const QString &statement, QString &terminator)
{
    // The pattern is anchored at both ends, so the whole trimmed statement must be SET TERM and
    // one token. For example, "SET TERM ^ ;" read with ";" becomes "SET TERM ^" and switches to
    // "^". "SET TERM ; ^" read with "^" switches back to ";".
    static const QRegularExpression re(QStringLiteral("^SET\\s+TERM\\s+(\\S+)$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(statement);
    if (!m.hasMatch())
        return false;
    terminator = m.captured(1);
    return true;
}

} // namespace

// The script is scanned once, character by character. current collects the text of the statement
// being read, and finish() closes it off whenever the active terminator is met, and once more at
// the end of the script.
QStringList SplitSqlScript(const QString &script)
{
    QStringList statements;
    // The script starts with ";", as isql does, until a SET TERM statement changes it.
    QString terminator = QStringLiteral(";");
    QString current;
    const qsizetype n = script.size();

    // Each closed statement is trimmed. An empty one is dropped, and a SET TERM statement only
    // changes the terminator and is not kept.
    auto finish = [&]() {
        const QString text = current.trimmed();
        current.clear();
        if (text.isEmpty())
            return;
        QString next;
        if (IsSetTerm(text, next))
            terminator = next;
        else
            statements.append(text);
    };

    qsizetype i = 0;
    while (i < n) {
        const QChar c = script.at(i);
        // Quoted text is copied whole, quotes included, so a terminator inside it does not end the
        // statement. For example, in 'a;''b' the doubled quote moves j past both quotes and the
        // scan goes on to the real closing quote.
        if (c == u'\'' || c == u'"') {
            // A quoted text or name; a doubled quote stands for itself.
            qsizetype j = i + 1;
            while (j < n) {
                if (script.at(j) == c) {
                    if (j + 1 < n && script.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // If the closing quote is missing, j reaches n and the rest of the script is taken as
            // quoted text.
            const qsizetype end = qMin(j + 1, n);
            current += script.mid(i, end - i);
            i = end;
        } else if (c == u'-' && i + 1 < n && script.at(i + 1) == u'-') {
            qsizetype j = script.indexOf(u'\n', i);
            if (j < 0)
                j = n;
            current += u'\n';
            i = j + 1;
        } else if (c == u'/' && i + 1 < n && script.at(i + 1) == u'*') {
            const qsizetype j = script.indexOf(QStringLiteral("*/"), i + 2);
            current += u' ';
            i = j < 0 ? n : j + 2;
        } else if (script.mid(i, terminator.size()) == terminator) {
            // The length must be taken first. For example, "SET TERM !! ;" ends on ";" (length 1),
            // but finish() switches the terminator to "!!", and skipping by the new length would
            // also drop the next character.
            const qsizetype length = terminator.size(); // finish() may choose another
            finish();
            i += length;
        } else {
            current += c;
            ++i;
        }
    }
    // A last statement without a terminator is closed here, so it is kept.
    finish();
    return statements;
}

// The static local decodes the script once, and the returned reference stays valid for the life of
// the program.
const QString &RegisterSchemaScript()
{
    static const QString script = QString::fromUtf8(SchemaScriptText);
    return script;
}

void ApplyRegisterSchema(Database &database, int workingYear)
{
    for (const QString &statement : SplitSqlScript(RegisterSchemaScript()))
        database.ExecuteImmediate(statement);
    // The build fails if the script version stops matching the first step run after it, or if the
    // current version stops being one past the last step.
    static_assert(VersiuneScriptSchema == PrimulPasDupaScript &&
                  VersiuneSchemaCurenta == NumarPasiActualizare + 1);
    // The steps run in order, each through ExecuteImmediate. A refused step throws, and the steps
    // after it do not run.
    for (int pas = PrimulPasDupaScript; pas <= NumarPasiActualizare; ++pas)
        database.ExecuteImmediate(PasActualizare(pas));
    // VERSIUNE is written only after every step has gone through.
    database.ExecuteImmediate(
        QStringLiteral("update CONFIG_DB set VERSIUNE = %1").arg(VersiuneSchemaCurenta));
    // If workingYear is 0, the working year that the script wrote is left as it is.
    if (workingYear != 0) {
        Transaction tr(database);
        TransactionGuard guard(tr);
        Query q(tr);
        // There is no where clause, so every CONFIGURARE row gets the year.
        q.SetSQL(QStringLiteral("update CONFIGURARE set AN = :AN"));
        q.ParamByName(u"AN").SetAsInteger(workingYear);
        q.ExecQuery();
        guard.Commit();
    }
}

// The list is built once. The codes are two digits, and "01" (the head of the household) comes
// first.
const std::vector<TRudenieStandard> &RudeniiStandard()
{
    static const std::vector<TRudenieStandard> rudenii = {
        {"01", "Cap de gospodărie"}, {"02", "Soţ/soţie"},
        {"03", "Fiu/fiică"},         {"04", "Tată/mamă"},
        {"05", "Frate/soră"},        {"06", "Nepot/nepoată"},
        {"07", "Ginere/noră"},       {"08", "Socru/soacră"},
        {"09", "Altă rudă"},         {"10", "Fără legături de rudenie"},
    };
    return rudenii;
}

void AdaugaRudeniiStandard(Query &q)
{
    // The codes already stored are read first and trimmed before comparing, so that
    // AdaugaRudeniiStandard can run on a register that already has some of the codes.
    QStringList existente;
    q.SetSQL(QStringLiteral("select COD_LEG_RUDENIE from CFG_LEG_RUDENIE"));
    for (q.Open(); !q.Eof(); q.Next())
        existente.append(q.Fields(0).AsString().trimmed());
    q.Close();
    q.SetSQL(QStringLiteral(
        "insert into CFG_LEG_RUDENIE (COD_LEG_RUDENIE, DENUMIRE) values (:COD_LEG_RUDENIE, :DENUMIRE)"));
    // Codes already present are skipped, so their stored DENUMIRE is never overwritten. A second
    // call inserts nothing.
    for (const TRudenieStandard &r : RudeniiStandard()) {
        if (existente.contains(QLatin1String(r.Cod)))
            continue;
        q.ParamByName(u"COD_LEG_RUDENIE").SetAsString(QLatin1String(r.Cod));
        // The code is plain Latin-1 digits, while the name is decoded from UTF-8 because it holds
        // Romanian letters.
        q.ParamByName(u"DENUMIRE").SetAsString(QString::fromUtf8(r.Denumire));
        q.ExecQuery();
    }
}

void CreateRegisterDatabase(const QString &path, int workingYear)
{
    // A "host:path" name cannot be checked for existence or removed on the local disk. For that
    // reason, the existence check and the cleanup after a failure apply only to a local path.
    const bool local = !IsRemoteDatabaseName(path);
    if (local && QFileInfo::exists(path))
        throw Exception(QStringLiteral("Fisierul bazei de date %1 exista deja.").arg(path));

    try {
        // If the engine refuses to create the file, its message is wrapped together with the path
        // for the user.
        Database::CreateDatabase(path);
    } catch (const Exception &e) {
        throw Exception(QStringLiteral("Nu am putut crea baza de date %1:\r\n%2").arg(path, e.message()));
    }

    Database database;
    database.SetDatabaseName(path);
    try {
        database.Open();
        // The schema, including the VERSIUNE stamp, goes in first, and the kinship codes follow in
        // a separate transaction that is committed before the database is closed.
        ApplyRegisterSchema(database, workingYear);
        {
            Transaction tr(database);
            TransactionGuard guard(tr);
            Query q(tr);
            AdaugaRudeniiStandard(q);
            guard.Commit();
        }
        database.Close();
    } catch (const Exception &e) {
        // The connection is closed before the file is removed. An error while closing is ignored
        // so that it does not hide the real failure.
        try {
            database.Close();
        } catch (const Exception &) {
            // The file is removed below all the same.
        }
        // A half-built register must not be taken for a working one.
        if (local)
            QFile::remove(path);
        // The server's message is passed on under a message that names the path.
        throw Exception(
            QStringLiteral("Nu am putut crea structura bazei de date %1:\r\n%2").arg(path, e.message()));
    }
}

} // namespace glebar
