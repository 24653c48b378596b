/*
 * Builds the census forms of one locality and person type. The constructor registers the query Q
 * without a layout name and creates the in-memory dataset FQ. Tipareste picks the layout and the
 * land-use row, loads the layout and sets Q's SQL for the working year. Through TiparesteRaport it
 * then fills the header variables, reads Q into FQ sorted by street and registers FQ with the
 * report.
 */
#include "reports/FR_Recensamant.h"

#include "platform/core/Exceptions.h"
#include "platform/database/Query.h"
#include "register/CapGospodarie.h"
#include "register/DM.h"
#include "register/PerioadeRegistru.h"
#include "register/RanduriAnimale.h"
#include "reports/ListeRegistru.h"

namespace glebar {

TFR_Recensamant::TFR_Recensamant(QObject *owner)
    : TModulRaport(QString(), TVariabilaLocalitate::Resedinta, owner)
{
    // read into "FQ" in the order of the streets (the server cannot sort Romanian)
    AdaugaQuery(QStringLiteral("Q"), QString());
    // These names must match, in order, the columns that SqlGospodarii selects (NUME through
    // CANT), since Q is read into this dataset.
    gospodarii_ = std::make_unique<reporting::MemoryDataset>(
        QStringLiteral("FQ"),
        QStringList{QStringLiteral("NUME"), QStringLiteral("ID_R"), QStringLiteral("ADR_STR"),
                    QStringLiteral("ADR_NR"), QStringLiteral("JUDET"), QStringLiteral("LOCALITATE"),
                    QStringLiteral("DS_STR"), QStringLiteral("DS_NR"), QStringLiteral("DEN_UNIT"),
                    QStringLiteral("DOMICILIU"), QStringLiteral("SUPR"), QStringLiteral("CANT")});
}

TFR_Recensamant::~TFR_Recensamant()
{
    // Tipareste registers gospodarii_ with the report by raw pointer. Unregistering in the body
    // runs before the member is destroyed, so the report is not left pointing at a freed dataset.
    R1().UnregisterDatasets();
}

QString TFR_Recensamant::SqlGospodarii(int an)
{
    // SUPR sums the household's surfaces on the land-use row :COD_RAND. CANT sums CANT_S1 over the
    // animal rows that SqlRandAnimaleCuCapete admits for the year. Both are NULL for a household
    // with no such row. The year argument feeds only the animal condition; :AN, :ID_LOCALITATE and
    // :TIP stay parameters.
    return QStringLiteral("select C.NUME, DI.ID_R, DI.ADR_STR, DI.ADR_NR, DI.JUDET, DI.LOCALITATE, "
                          "DI.DS_STR, DI.DS_NR, DI.DEN_UNIT, "
                          // the domicile (a legal entity's seat) whole: its own locality and
                          // county, or those of the seat when it names none
                          "udf_adresa_posta(coalesce(nullif(trim(DI.DS_JUDET), ''), DI.JUDET), "
                          "coalesce(nullif(trim(DI.DS_LOCALITATE), ''), DI.LOCALITATE), '', DI.DS_STR, "
                          "DI.DS_NR, DI.DS_BL, DI.DS_ET, DI.DS_AP, '') as DOMICILIU, "
                          "(select sum(U.SUPR) from UTILIZARE_SUPR_AGR U join CFG_SUPR_AGR CSA on "
                          "(CSA.AN = U.AN) and (CSA.ID_MOD_UTIL = U.ID_MOD_UTIL) where (U.AN = DI.AN) "
                          "and (U.ID_R = DI.ID_R) and (CSA.COD_RAND = :COD_RAND)) as SUPR, "
                          "(select sum(A.CANT_S1) from ANIMALE_DOMESTICE A join CFG_ANIMALE_DOMESTICE CAD "
                          "on (CAD.AN = A.AN) and (CAD.ID_ANIMAL_DOM = A.ID_ANIMAL_DOM) where (A.AN = "
                          "DI.AN) and (A.ID_R = DI.ID_R) and ") +
           SqlRandAnimaleCuCapete(QStringLiteral("CAD"), an) +
           QStringLiteral(") as CANT from DATE_DE_IDENTIFICARE DI ") + SqlJoinCapGospodarie() +
           // the streets sorted here after, the numbers in the server's order
           QStringLiteral("where (DI.AN = :AN) and (DI.ID_LOCALITATE = :ID_LOCALITATE) and "
                          "(DI.TIP = :TIP) "
                          "order by DI.ADR_NR_INT, DI.ADR_NR, DI.JUDET, DI.LOCALITATE, DI.VOL, DI.POZ_NR");
}

QString TFR_Recensamant::LayoutPentruTip(int tipPersoana)
{
    // Only 1 to 4 have layouts: 3 gives "Recensamant_L3", while 0 or 5 raise before any layout is
    // loaded.
    if (tipPersoana < 1 || tipPersoana > 4)
        throw Exception(QStringLiteral("NU cunosc tipul persoanei"));
    return QStringLiteral("Recensamant_L") + QString::number(tipPersoana);
}

QString TFR_Recensamant::CodRandSuprafata(int an)
{
    // The year is checked first, so a year whose structure is unknown raises instead of falling
    // through to "15".
    if (!StructuraAnuluiCunoscuta(an))
        throw Exception(QStringLiteral("NU cunosc cod rand pentru anul: ") + QString::number(an));
    return FormulareDin2010(an) ? QStringLiteral("17") : QStringLiteral("15");
}

QString TFR_Recensamant::NumeIntocmit(Transaction &tr)
{
    Query q(tr);
    q.SetSQL(QStringLiteral("select NUME_FCTIE_1, SEMN_FCTIE_1, NUME_FCTIE_2, SEMN_FCTIE_2, NUME_FCTIE_3, "
                            "SEMN_FCTIE_3, NUME_FCTIE_4, SEMN_FCTIE_4, NUME_FCTIE_5, SEMN_FCTIE_5 "
                            "from SEMNATURI order by ID_DOCUMENT"));
    // The columns come in pairs, with the title at 2i and the name at 2i+1. The first match wins,
    // by ID_DOCUMENT and then by place. For example, a title " intocmit " in NUME_FCTIE_3 matches
    // once trimmed and compared without case, and SEMN_FCTIE_3 is returned.
    for (q.Open(); !q.Eof(); q.Next())
        for (int i = 0; i < 5; ++i)
            if (q.Fields(2 * i).AsStringOrEmpty().trimmed().compare(QLatin1String("INTOCMIT"),
                                                                    Qt::CaseInsensitive) == 0)
                return q.Fields(2 * i + 1).AsStringOrEmpty();
    return QString();
}

void TFR_Recensamant::Tipareste(int idLocalitate, int tipPersoana, const QDate &dataCompletarii)
{
    // both refused before anything is read
    const QString layout = LayoutPentruTip(tipPersoana);
    const QString codRand = CodRandSuprafata(DM->AnulDeLucru);
    IncarcaLayout(layout);
    QueryDupaNume(QStringLiteral("Q")).SetSQL(SqlGospodarii(DM->AnulDeLucru));
    TiparesteRaport(
        [&] {
            SeteazaVariabila(QStringLiteral("INTOCMIT"), NumeIntocmit(*gTr));
            // Stays empty when the id is not in CFG_LOCALITATI.
            QString localitate;
            {
                Query q(*gTr);
                q.SetSQL(QStringLiteral(
                    "select DENUMIRE from CFG_LOCALITATI where (ID_LOCALITATE = :ID_LOCALITATE)"));
                q.ParamByName("ID_LOCALITATE").SetAsInteger(idLocalitate);
                q.Open();
                if (!q.Eof())
                    localitate = q.Fields(0).AsStringOrEmpty();
            }
            SeteazaVariabila(QStringLiteral("LOCALITATE"), localitate);
            // An invalid date, which is the filter's empty date, prints all three parts blank.
            SeteazaVariabila(QStringLiteral("ZIUA"),
                             dataCompletarii.isValid() ? QString::number(dataCompletarii.day()) : QString());
            SeteazaVariabila(QStringLiteral("LUNA"), dataCompletarii.isValid()
                                                         ? QString::number(dataCompletarii.month())
                                                         : QString());
            SeteazaVariabila(QStringLiteral("ANUL_COMPLETARII"),
                             dataCompletarii.isValid() ? QString::number(dataCompletarii.year()) : QString());
        },
        [&] {
            Query &q = QueryDupaNume(QStringLiteral("Q"));
            q.ParamByName("ID_LOCALITATE").SetAsInteger(idLocalitate);
            q.ParamByName("TIP").SetAsInteger(tipPersoana);
            q.ParamByName("COD_RAND").SetAsString(codRand);
            // The rows are read with the parameters bound and sorted by ADR_STR. Only after that
            // is the dataset registered, so the layout sees the sorted rows.
            CitesteInOrdineaNumelor(q, *gospodarii_, QStringLiteral("ADR_STR"));
            R1().RegisterDataset(gospodarii_.get());
        });
}

} // namespace glebar
