#include "reports/documents/EmitereDocument.h"

#include "foundation/text/WideTools.h"
#include "platform/database/Database.h"
#include "platform/database/DatabaseError.h"
#include "platform/database/Query.h"

#include <QThread>

#include <algorithm>

namespace glebar {

namespace {

constexpr int IncercariStocare = 20;

// Binds the type and year of a statement on DOCUMENTE_NUMERE*, DOCUMENTE_EMISE.
void LeagaTipSiAn(Query &q, const TDocumentDeStocat &d)
{
    q.ParamByName("TIP").SetAsString(d.Tip);
    q.ParamByName("AN").SetAsInteger(d.An);
}

// The highest number given for the type and year: the greatest of the stored
// documents and of DOCUMENTE_NUMERE, which keeps it when documents are
// deleted (with their household or their year); 0 when none was given.
std::int64_t NumarMaximDat(Query &q, const TDocumentDeStocat &d)
{
    q.Close();
    q.SetSQL(QStringLiteral(
        "select max(NR) from (select NR_MAXIM as NR from DOCUMENTE_NUMERE where (TIP_DOCUMENT = :TIP) and "
        "(AN = :AN) union all select NR from DOCUMENTE_EMISE where (TIP_DOCUMENT = :TIP) and (AN = :AN))"));
    LeagaTipSiAn(q, d);
    q.Open();
    const std::int64_t numar = q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInt64();
    q.Close();
    return numar;
}

// Whether document.Nr was given for its type and year: kept among the
// numbers given, or held by a stored document.
bool NumarDat(Query &q, const TDocumentDeStocat &d)
{
    q.SetSQL(QStringLiteral(
        "select 1 from RDB$DATABASE where exists (select 1 from DOCUMENTE_NUMERE_DATE where (AN = :AN) and "
        "(TIP_DOCUMENT = :TIP) and (NR = :NR)) or exists (select 1 from DOCUMENTE_EMISE where (AN = :AN) "
        "and (TIP_DOCUMENT = :TIP) and (NR = :NR))"));
    LeagaTipSiAn(q, d);
    q.ParamByName("NR").SetAsInt64(d.Nr);
    q.Open();
    const bool dat = !q.Eof();
    q.Close();
    return dat;
}

// Holds every other workstation storing a document of the type and year
// until this transaction ends: the type's row of DOCUMENTE_NUMERE, made when
// the type has none yet (two making it at once: one of them is refused by the
// key and tries again).
void BlocheazaTipul(Query &q, const TDocumentDeStocat &d)
{
    q.SetSQL(QStringLiteral(
        "select NR_MAXIM from DOCUMENTE_NUMERE where (AN = :AN) and (TIP_DOCUMENT = :TIP) with lock"));
    LeagaTipSiAn(q, d);
    q.Open();
    const bool exista = !q.Eof();
    q.Close();
    if (exista)
        return;
    q.SetSQL(
        QStringLiteral("insert into DOCUMENTE_NUMERE (AN, TIP_DOCUMENT, NR_MAXIM) values (:AN, :TIP, 0)"));
    LeagaTipSiAn(q, d);
    q.ExecQuery();
}

// The type's name without the menu it stands in.
QString NumeTip(const QString &tip)
{
    return tip.section(QLatin1Char('\\'), -1);
}

// The number offered instead of a refused one, as the clerk reads it.
QString Propunere(std::int64_t maxim)
{
    if (maxim < NumarDocumentMaxim)
        return QStringLiteral("\r\nUrmatorul numar liber este %1.").arg(maxim + 1);
    return QStringLiteral("\r\nDupa numarul %1 nu mai urmeaza niciun numar; tastati un numar care nu a fost "
                          "dat.")
        .arg(maxim);
}

[[noreturn]] void Refuza(const QString &mesaj, std::int64_t maxim)
{
    throw ENumarDocumentRefuzat(mesaj + Propunere(maxim), maxim < NumarDocumentMaxim ? maxim + 1 : 0);
}

int StocheazaOData(Transaction &tr, TDocumentDeStocat &d)
{
    TransactionGuard garda(tr);
    Query q(tr);
    BlocheazaTipul(q, d);
    const std::int64_t maxim = NumarMaximDat(q, d);
    // given meanwhile by another workstation, or at or below the highest
    // number the register now records (raised after a restore, up to numbers
    // given on paper that the restored register does not hold)
    if (d.NrPropus && d.Nr >= 1 && d.Nr <= NumarDocumentMaxim && (d.Nr <= maxim || NumarDat(q, d)))
        d.Nr = maxim + 1;
    if (d.Nr < 1 || d.Nr > NumarDocumentMaxim)
        Refuza(QStringLiteral("Numarul documentului poate fi de la 1 pana la %1; numarul %2 nu poate fi "
                              "pastrat in registrul agricol.")
                   .arg(NumarDocumentMaxim)
                   .arg(d.Nr),
               maxim);
    if (NumarDat(q, d))
        Refuza(
            QStringLiteral("Numarul %1 a fost dat deja unui document \"%2\" din anul %3; un numar dat nu se "
                           "mai da inca o data, nici dupa stergerea documentului.")
                .arg(d.Nr)
                .arg(NumeTip(d.Tip))
                .arg(d.An),
            maxim);

    q.SetSQL(QStringLiteral("select gen_id(G_ID_DOCUMENT, 1) as ID from RDB$DATABASE"));
    q.Open();
    const int id = q.FieldByName("ID").AsInteger();
    q.Close();

    q.SetSQL(
        QStringLiteral("insert into DOCUMENTE_EMISE (AN, ID_R, ID_DOCUMENT, TIP_DOCUMENT, FISIER_RAPORT, NR, "
                       "DATA) values (:AN, :ID_R, :ID_DOCUMENT, :TIP, :FISIER_RAPORT, :NR, :DATA)"));
    LeagaTipSiAn(q, d);
    q.ParamByName("ID_R").SetAsInteger(d.IdR);
    q.ParamByName("ID_DOCUMENT").SetAsInteger(id);
    q.ParamByName("FISIER_RAPORT").SetAsString(d.Raport);
    q.ParamByName("NR").SetAsInt64(d.Nr);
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
        QStringLiteral("insert into DOCUMENTE_NUMERE_DATE (AN, TIP_DOCUMENT, NR) values (:AN, :TIP, :NR)"));
    LeagaTipSiAn(q, d);
    q.ParamByName("NR").SetAsInt64(d.Nr);
    q.ExecQuery();
    q.SetSQL(QStringLiteral(
        "update DOCUMENTE_NUMERE set NR_MAXIM = :NR where (AN = :AN) and (TIP_DOCUMENT = :TIP)"));
    LeagaTipSiAn(q, d);
    q.ParamByName("NR").SetAsInt64(std::max(maxim, d.Nr));
    q.ExecQuery();
    garda.Commit();
    return id;
}

} // namespace

std::int64_t UrmatorulNumarDocument(Query &q, const QString &tip, int an)
{
    TDocumentDeStocat d;
    d.Tip = tip;
    d.An = an;
    const std::int64_t maxim = NumarMaximDat(q, d);
    return maxim < NumarDocumentMaxim ? maxim + 1 : 0;
}

QString MesajFaraNumar(const QString &tip, int an)
{
    return QStringLiteral(
               "Dupa numarul %1 nu mai urmeaza niciun numar pentru documentele \"%2\" din anul %3; "
               "tastati un numar care nu a fost dat.")
        .arg(NumarDocumentMaxim)
        .arg(NumeTip(tip))
        .arg(an);
}

QString MesajNumarInlocuit(const TDocumentDeStocat &document, std::int64_t propus)
{
    return QStringLiteral(
               "Numarul %1 a fost dat intre timp altui document \"%2\" din anul %3.\r\nDocumentul a "
               "fost inregistrat cu numarul %4.")
        .arg(propus)
        .arg(NumeTip(document.Tip))
        .arg(document.An)
        .arg(document.Nr);
}

int StocheazaDocument(Transaction &tr, TDocumentDeStocat &document)
{
    // Values are stored whole, however long: only their letters are checked.
    for (const auto &[identificator, valoare] : document.Valori)
        VerificaTextDeStocat(valoare, identificator, 0);
    const std::int64_t cerut = document.Nr;
    for (int incercare = 1;; ++incercare) {
        try {
            return StocheazaOData(tr, document);
        } catch (const EDatabaseError &e) {
            const bool reia = e.Kind() == DbErrorKind::LockConflict || e.Kind() == DbErrorKind::DuplicateKey;
            if (!reia || incercare >= IncercariStocare)
                throw;
        }
        document.Nr = cerut;
        QThread::msleep(50 + 25 * incercare);
    }
}

} // namespace glebar
