/*
 * Prints a stored document by its id. TiparesteDocument reads the document's DOCUMENTE_EMISE row
 * and loads the layout named there. It then sets a layout variable from each stored detail value,
 * plus the number and the date, and opens the preview. VerificaDocumentul is handed to the preview
 * as a check. The check looks again for the same id, year, household, type and number, so a
 * document removed or replaced in the meantime raises EDocumentDisparut.
 */
#include "reports/documents/FR_DocumenteGenerice.h"

#include "foundation/text/WinUtil.h"
#include "platform/core/Exceptions.h"
#include "platform/database/Database.h"
#include "platform/database/Query.h"
#include "register/DM.h"

namespace glebar {

namespace {

// What names a printed document in the register.
struct TDocumentTiparit
{
    int Id = 0, An = 0, IdR = 0;
    QString Tip;
    int Nr = 0;
};

// Raises EDocumentDisparut when the register no longer holds the document
// (deleted meanwhile, or gone with a restore that may have given its id to
// another document).
void VerificaDocumentul(const TDocumentTiparit &d)
{
    TransactionGuard garda(*gTr, TransactionGuard::JoinActive);
    Query q(*gTr);
    q.SetSQL(
        QStringLiteral("select 1 from DOCUMENTE_EMISE where ID_DOCUMENT = :ID and AN = :AN and ID_R = :ID_R "
                       "and TIP_DOCUMENT = :TIP and NR = :NR"));
    q.ParamByName("ID").SetAsInteger(d.Id);
    q.ParamByName("AN").SetAsInteger(d.An);
    q.ParamByName("ID_R").SetAsInteger(d.IdR);
    q.ParamByName("TIP").SetAsString(d.Tip);
    q.ParamByName("NR").SetAsInteger(d.Nr);
    q.Open();
    const bool exista = !q.Eof();
    q.Close();
    if (!exista)
        throw EDocumentDisparut();
}

} // namespace

TFR_DocumenteGenerice::TFR_DocumenteGenerice(QObject *owner)
    : TModulRaport(QString(), TVariabilaLocalitate::Niciuna, owner)
{
    FolosesteEmbleme();
}

void TFR_DocumenteGenerice::TiparesteDocument(int idDocument)
{
    TRulare rulare(*this);
    UmpleEmbleme();
    Query document(*gTr);
    document.SetSQL(QStringLiteral("select * from documente_emise de where de.id_document = :id_document"));
    document.ParamByName("id_document").SetAsInteger(idDocument);
    document.Open();
    // A missing row raises EDocumentDisparut, which the entry form catches so that the document is
    // issued again.
    if (document.Eof())
        throw EDocumentDisparut();
    const QString fisier = document.FieldByName("FISIER_RAPORT").AsStringOrEmpty();
    // The layout is the file name up to its first dot; for example, "Adev.rep" gives "Adev". A
    // name without a dot gives an empty layout, which counts as a load failure below.
    const qsizetype punct = fisier.indexOf(QLatin1Char('.'));
    const QString layout = punct < 0 ? QString() : fisier.left(punct);
    IncarcaLayout(layout);
    if (layout.isEmpty() || !R1().LoadError().isEmpty())
        throw Exception(QStringLiteral("Nu am reusit sa incarc raportul ") + fisier);
    SeteazaNumeInMesaje(fisier);
    LeagaQueryurile(); // the emblems' dataset, for the layout just loaded
    ColecteazaVariabileLayout();
    {
        Query valori(*gTr);
        valori.SetSQL(QStringLiteral("select * from DOCUMENTE_EMISE_DETALII where id_document=:id_document "
                                     "order by ID_DOCUMENT_EMIS_DETALIU"));
        valori.ParamByName("id_document").SetAsInteger(idDocument);
        // Values are read in the order they were inserted; CRLF line breaks stored in a value
        // reach the layout as LF.
        for (valori.Open(); !valori.Eof(); valori.Next())
            SeteazaVariabila(valori.FieldByName("IDENTIFICATOR").AsString(),
                             valori.FieldByName("VALOARE").AsStringOrEmpty().replace(QStringLiteral("\r\n"),
                                                                                     QStringLiteral("\n")));
    }
    SeteazaVariabila(QStringLiteral("NrDocument"), QString::number(document.FieldByName("NR").AsInteger()));
    SeteazaVariabila(QStringLiteral("DataDocument"), DataPunct(document.FieldByName("DATA").AsDate()));
    // The identity is copied out before the query closes, because the preview's check runs later,
    // when this query is no longer open.
    const TDocumentTiparit tiparit{
        idDocument, document.FieldByName("AN").AsInteger(), document.FieldByName("ID_R").AsInteger(),
        document.FieldByName("TIP_DOCUMENT").AsString(), document.FieldByName("NR").AsInteger()};
    document.Close();
    // a field its definition gained after the document was issued prints the
    // value the layout gives it for such documents
    VerificaVariabileSetate(true);
    R1().Prepare(false);
    rulare.Incheie();
    // The lambda holds its own copy of the identity; print and export call it before going ahead.
    ArataPagini([tiparit] { VerificaDocumentul(tiparit); });
}

} // namespace glebar
