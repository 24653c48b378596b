#include "reports/documents/FR_DocumenteGenerice.h"

#include "foundation/text/WinUtil.h"
#include "platform/core/Exceptions.h"
#include "platform/database/Query.h"
#include "register/DM.h"

namespace glebar {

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
    if (document.Eof())
        throw EDocumentDisparut();
    const QString fisier = document.FieldByName("FISIER_RAPORT").AsStringOrEmpty();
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
        for (valori.Open(); !valori.Eof(); valori.Next())
            SeteazaVariabila(valori.FieldByName("IDENTIFICATOR").AsString(),
                             valori.FieldByName("VALOARE").AsStringOrEmpty().replace(QStringLiteral("\r\n"),
                                                                                     QStringLiteral("\n")));
    }
    SeteazaVariabila(QStringLiteral("NrDocument"), QString::number(document.FieldByName("NR").AsInteger()));
    SeteazaVariabila(QStringLiteral("DataDocument"), DataPunct(document.FieldByName("DATA").AsDate()));
    document.Close();
    // a field its definition gained after the document was issued prints the
    // value the layout gives it for such documents
    VerificaVariabileSetate(true);
    R1().Prepare(false);
    rulare.Incheie();
    ArataPagini();
}

} // namespace glebar
