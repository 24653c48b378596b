#include "reports/documents/EmitereDocument.h"

#include "foundation/text/WideTools.h"
#include "platform/database/Database.h"
#include "platform/database/DatabaseError.h"
#include "platform/database/Query.h"

#include <QThread>

namespace glebar {

namespace {

constexpr int IncercariStocare = 20;
constexpr int LungimeValoare = 1024; // DOCUMENTE_EMISE_DETALII.VALOARE

// One whole number from a select of the type and year's documents (NULL as 0).
int NumarDinDocumente(Query &q, const QString &expresie, const QString &conditie, const TDocumentDeStocat &d)
{
    q.Close();
    q.SetSQL(
        QStringLiteral("select %1 from DOCUMENTE_EMISE where (TIP_DOCUMENT = :TIP_DOCUMENT) and (AN = :AN)%2")
            .arg(expresie, conditie));
    q.ParamByName("TIP_DOCUMENT").SetAsString(d.Tip);
    q.ParamByName("AN").SetAsInteger(d.An);
    if (!conditie.isEmpty())
        q.ParamByName("NR").SetAsInteger(d.Nr);
    q.Open();
    const int numar = q.Fields(0).AsIntegerOrZero();
    q.Close();
    return numar;
}

bool NumarFolosit(Query &q, const TDocumentDeStocat &d)
{
    return NumarDinDocumente(q, QStringLiteral("count(*)"), QStringLiteral(" and (NR = :NR)"), d) > 0;
}

int StocheazaOData(Transaction &tr, TDocumentDeStocat &d)
{
    TransactionGuard garda(tr);
    Query q(tr);
    // Holds every other workstation's storing until this one commits.
    q.SetSQL(QStringLiteral("select AN from CONFIGURARE with lock"));
    q.Open();
    q.Close();

    if (d.Nr <= 0 || NumarFolosit(q, d))
        d.Nr = UrmatorulNumarDocument(q, d.Tip, d.An);

    q.SetSQL(QStringLiteral("select gen_id(G_ID_DOCUMENT, 1) as ID from RDB$DATABASE"));
    q.Open();
    const int id = q.FieldByName("ID").AsInteger();
    q.Close();

    q.SetSQL(
        QStringLiteral("insert into DOCUMENTE_EMISE (AN, ID_R, ID_DOCUMENT, TIP_DOCUMENT, FISIER_RAPORT, NR, "
                       "DATA) values (:AN, :ID_R, :ID_DOCUMENT, :TIP_DOCUMENT, :FISIER_RAPORT, :NR, :DATA)"));
    q.ParamByName("AN").SetAsInteger(d.An);
    q.ParamByName("ID_R").SetAsInteger(d.IdR);
    q.ParamByName("ID_DOCUMENT").SetAsInteger(id);
    q.ParamByName("TIP_DOCUMENT").SetAsString(d.Tip);
    q.ParamByName("FISIER_RAPORT").SetAsString(d.Raport);
    q.ParamByName("NR").SetAsInteger(d.Nr);
    q.ParamByName("DATA").SetAsDate(d.Data);
    q.ExecQuery();

    q.SetSQL(
        QStringLiteral("insert into DOCUMENTE_EMISE_DETALII (ID_DOCUMENT_EMIS_DETALIU, ID_DOCUMENT, "
                       "IDENTIFICATOR, VALOARE) values (gen_id(G_ID_DOCUMENT_EMIS_DETALIU, 1), :ID_DOCUMENT, "
                       ":IDENTIFICATOR, :VALOARE)"));
    q.Prepare();
    for (const auto &[identificator, valoare] : d.Valori) {
        q.ParamByName("ID_DOCUMENT").SetAsInteger(id);
        q.ParamByName("IDENTIFICATOR").SetAsString(identificator);
        q.ParamByName("VALOARE").SetAsString(valoare);
        q.ExecQuery();
    }
    q.Unprepare();
    garda.Commit();
    return id;
}

} // namespace

int UrmatorulNumarDocument(Query &q, const QString &tip, int an)
{
    TDocumentDeStocat d;
    d.Tip = tip;
    d.An = an;
    return NumarDinDocumente(q, QStringLiteral("coalesce(max(NR), 0)"), QString(), d) + 1;
}

int StocheazaDocument(Transaction &tr, TDocumentDeStocat &document)
{
    for (const auto &[identificator, valoare] : document.Valori)
        VerificaTextDeStocat(valoare, identificator, LungimeValoare);
    for (int incercare = 1;; ++incercare) {
        try {
            return StocheazaOData(tr, document);
        } catch (const EDatabaseError &e) {
            if (e.Kind() != DbErrorKind::LockConflict || incercare >= IncercariStocare)
                throw;
        }
        QThread::msleep(50 + 25 * incercare);
    }
}

} // namespace glebar
