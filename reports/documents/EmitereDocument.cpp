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

bool NumarFolosit(Query &q, const TDocumentDeStocat &d)
{
    q.Close();
    q.SetSQL(
        QStringLiteral("select count(*) from DOCUMENTE_EMISE where (TIP_DOCUMENT = :TIP_DOCUMENT) and (AN = "
                       ":AN) and (NR = :NR)"));
    q.ParamByName("TIP_DOCUMENT").SetAsString(d.Tip);
    q.ParamByName("AN").SetAsInteger(d.An);
    q.ParamByName("NR").SetAsInteger(d.Nr);
    q.Open();
    const bool folosit = q.Fields(0).AsInteger() > 0;
    q.Close();
    return folosit;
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
    q.Close();
    q.SetSQL(QStringLiteral(
        "select max(NR) from DOCUMENTE_EMISE where (TIP_DOCUMENT = :TIP_DOCUMENT) and (AN = :AN)"));
    q.ParamByName("TIP_DOCUMENT").SetAsString(tip);
    q.ParamByName("AN").SetAsInteger(an);
    q.Open();
    const int numar = q.Fields(0).IsNull() ? 1 : q.Fields(0).AsInteger() + 1;
    q.Close();
    return numar;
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
