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

// The highest number given for the type and year: the greatest of the stored
// documents and of DOCUMENTE_NUMERE, which keeps it when documents are
// deleted (with their household or their year); 0 when none was given.
int NumarMaximDat(Query &q, const QString &tip, int an)
{
    q.Close();
    q.SetSQL(QStringLiteral(
        "select max(NR) from (select NR_MAXIM as NR from DOCUMENTE_NUMERE where (TIP_DOCUMENT = :TIP1) and "
        "(AN = :AN1) union all select NR from DOCUMENTE_EMISE where (TIP_DOCUMENT = :TIP2) and (AN = "
        ":AN2))"));
    q.ParamByName("TIP1").SetAsString(tip);
    q.ParamByName("AN1").SetAsInteger(an);
    q.ParamByName("TIP2").SetAsString(tip);
    q.ParamByName("AN2").SetAsInteger(an);
    q.Open();
    const int numar = q.Fields(0).AsIntegerOrZero();
    q.Close();
    return numar;
}

int StocheazaOData(Transaction &tr, TDocumentDeStocat &d)
{
    TransactionGuard garda(tr);
    Query q(tr);
    // Holds every other workstation's storing until this one commits.
    q.SetSQL(QStringLiteral("select AN from CONFIGURARE with lock"));
    q.Open();
    q.Close();

    // Every number up to the highest given counts as taken: one given to a
    // document deleted since is never given again.
    const int maxim = NumarMaximDat(q, d.Tip, d.An);
    if (d.Nr <= maxim)
        d.Nr = maxim + 1;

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

    q.SetSQL(
        QStringLiteral("update or insert into DOCUMENTE_NUMERE (AN, TIP_DOCUMENT, NR_MAXIM) values (:AN, "
                       ":TIP_DOCUMENT, :NR) matching (AN, TIP_DOCUMENT)"));
    q.ParamByName("AN").SetAsInteger(d.An);
    q.ParamByName("TIP_DOCUMENT").SetAsString(d.Tip);
    q.ParamByName("NR").SetAsInteger(d.Nr);
    q.ExecQuery();
    garda.Commit();
    return id;
}

} // namespace

int UrmatorulNumarDocument(Query &q, const QString &tip, int an)
{
    return NumarMaximDat(q, tip, an) + 1;
}

QString MesajNumarInlocuit(const TDocumentDeStocat &document, int cerut)
{
    const QString tip = document.Tip.section(QLatin1Char('\\'), -1);
    return QStringLiteral("Numarul %1 nu mai poate fi dat: documentele \"%2\" din anul %3 au primit deja "
                          "numere pana la %4, iar un numar dat nu se mai da inca o data, nici dupa stergerea "
                          "documentului.\r\nDocumentul a fost inregistrat cu numarul %5.")
        .arg(cerut)
        .arg(tip)
        .arg(document.An)
        .arg(document.Nr - 1)
        .arg(document.Nr);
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
