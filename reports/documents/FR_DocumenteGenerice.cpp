#include "reports/documents/FR_DocumenteGenerice.h"

#include "foundation/text/WinUtil.h"
#include "platform/core/Exceptions.h"
#include "platform/database/Query.h"
#include "platform/database/QueryFolosit.h"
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
    QueryFolosit document(
        *gQ1, QStringLiteral("select * from documente_emise de where de.id_document = :id_document"));
    gQ1->ParamByName("id_document").SetAsInteger(idDocument);
    gQ1->Open();
    const QString fisier = gQ1->Eof() ? QString() : gQ1->FieldByName("FISIER_RAPORT").AsStringOrEmpty();
    const qsizetype punct = fisier.indexOf(QLatin1Char('.'));
    const QString layout = punct < 0 ? QString() : fisier.left(punct);
    IncarcaLayout(layout);
    if (layout.isEmpty() || !R1().LoadError().isEmpty())
        throw Exception(QStringLiteral("Nu am reusit sa incarc raportul ") + fisier);
    SeteazaNumeInMesaje(fisier);
    LeagaQueryurile(); // the emblems' dataset, for the layout just loaded
    ColecteazaVariabileLayout();
    {
        QueryFolosit valori(
            *gQ2, QStringLiteral("select * from DOCUMENTE_EMISE_DETALII where id_document=:id_document "
                                 "order by ID_DOCUMENT_EMIS_DETALIU"));
        gQ2->ParamByName("id_document").SetAsInteger(idDocument);
        for (gQ2->Open(); !gQ2->Eof(); gQ2->Next())
            SeteazaVariabila(gQ2->FieldByName("IDENTIFICATOR").AsString(),
                             gQ2->FieldByName("VALOARE").AsStringOrEmpty().replace(QStringLiteral("\r\n"),
                                                                                   QStringLiteral("\n")));
    }
    SeteazaVariabila(QStringLiteral("NrDocument"), QString::number(gQ1->FieldByName("NR").AsInteger()));
    SeteazaVariabila(QStringLiteral("DataDocument"), DataPunct(gQ1->FieldByName("DATA").AsDate()));
    gQ1->Close();
    VerificaVariabileSetate();
    R1().Prepare(false);
    rulare.Incheie();
    ArataPagini();
}

} // namespace glebar
