#include "register/schema/BlocarePornire.h"

#include "platform/core/LaIesire.h"
#include "platform/database/Database.h"
#include "platform/database/DatabaseError.h"
#include "platform/database/Query.h"

namespace glebar {

QString MotivAsteptareRanduri()
{
    return QStringLiteral(
        "Alt calculator modifica chiar acum randuri ale registrului pe care trebuie sa le scrie si acest "
        "calculator. Astept sa le salveze; programul continua singur.");
}

void SubBlocareaPornirii(Transaction &tr, Query &q, const QString &motiv, const TAsteptare &asteapta,
                         const std::function<bool(int versiune)> &lucru)
{
    // Once told of a wait, the clerk hears of its end whatever ends it.
    bool asteptat = false;
    const TLaIesire sfarsit([&] {
        if (asteptat && asteapta)
            asteapta(QString());
    });
    for (;;) {
        bool blocareLuata = false;
        // A short wait per try, so that the clerk hears of it at once; the
        // transaction's own setting serves the transactions after this one.
        const int asteptareTranzactie = tr.LockTimeout();
        tr.SetLockTimeout(SecundeIncercareBlocare);
        try {
            tr.StartTransaction();
        } catch (...) {
            tr.SetLockTimeout(asteptareTranzactie);
            throw;
        }
        tr.SetLockTimeout(asteptareTranzactie);
        try {
            q.Close();
            q.SetSQL(QStringLiteral("select VERSIUNE from CONFIG_DB with lock"));
            q.Open();
            if (q.Eof())
                throw Exception(QStringLiteral("Tabela CONFIG_DB nu are nici o inregistrare."));
            const int versiune = q.Fields(0).AsInteger();
            q.Close();
            blocareLuata = true;
            if (lucru(versiune))
                tr.Commit();
            else if (tr.InTransaction())
                tr.Rollback();
            return;
        } catch (const EDatabaseError &e) {
            // Held by another workstation: its lock timed out, or it
            // committed meanwhile and the rows must be read anew.
            if (tr.InTransaction())
                tr.Rollback();
            if (e.Kind() != DbErrorKind::LockConflict)
                throw;
        } catch (...) {
            if (tr.InTransaction())
                tr.Rollback();
            throw;
        }
        // the lock itself (the other start-up), or a row lucru meets
        if (asteapta) {
            asteptat = true;
            asteapta(blocareLuata ? MotivAsteptareRanduri() : motiv);
        }
    }
}

bool RegistruDoarCitire(Transaction &tr)
{
    TransactionGuard garda(tr, TransactionGuard::JoinActive);
    Query q(tr);
    q.SetSQL(QStringLiteral("select MON$READ_ONLY from MON$DATABASE"));
    q.Open();
    return !q.Eof() && q.Fields(0).AsIntegerOrZero() != 0;
}

} // namespace glebar
