/*
 * Maps each chapter number to a TModulCentralizare whose SQL comes from SqlCentralizare over a
 * definition taken from the chapter catalogue, and defines the modules that print them. Chapter II
 * also lists parcel surfaces. Its query Qb sums exactly, citesteParcele computes the total rows in
 * memory and fills parcele_, and tiparesteLayouturi prepares one layout after another in a single
 * run. The dwelling-house list by position builds its SQL once and binds the year, person type and
 * locality at each print.
 */
#include "reports/FR_Centralizari.h"

#include "platform/core/Exceptions.h"
#include "platform/core/LaIesire.h"
#include "platform/database/Query.h"
#include "register/CapGospodarie.h"
#include "register/CatalogCapitole.h"
#include "register/DM.h"
#include "reports/VaRogAsteptati.h"

namespace glebar {

namespace {

const QString QSuprafete = QStringLiteral("SUPR");
const QString QCantitati = QStringLiteral("CANT");

// The tables of a chapter's data table as the catalogue holds them: its
// nomenclature, their id column and the nomenclature rows it keeps data for.
TDefinitieCentralizare Definitie(const char *tabelDate)
{
    // Copies the catalogue entry's names. The nomenclature condition is written for alias N, the
    // alias SqlCentralizare gives the nomenclature.
    const TTabelCapitol &t = TabelCapitol(tabelDate);
    TDefinitieCentralizare d;
    d.Nomenclator = QLatin1String(t.Nomenclator);
    d.ColoanaId = QLatin1String(t.ColoanaId);
    d.TabelDate = QLatin1String(t.TabelDate);
    d.FiltruNomenclator = ConditieNomenclator(t, QStringLiteral("N"));
    return d;
}

// A value of a data table added up in total and per person type.
TDefinitieCentralizare PeTipuri(const char *tabelDate, const QString &prefix, const char *valoare,
                                bool cuFormula, int impartitor = 1)
{
    TDefinitieCentralizare d = Definitie(tabelDate);
    d.CuFormula = cuFormula;
    d.Impartitor = impartitor;
    // Builds four columns, the total and person types 1 to 3, all summing the same value
    // expression.
    d.Coloane = ColoanePeTipuri(prefix, QLatin1String(valoare));
    return d;
}

const QString FQ = QStringLiteral("FQ");
const QString LayoutParcele = QStringLiteral("CentGen0709Cap02b");
const QString Q = QStringLiteral("Q");

} // namespace

TModulCentralizare ModulCentralizare(int capitol)
{
    const auto unul = [](const char *layout, const TDefinitieCentralizare &d) {
        return TModulCentralizare{QLatin1String(layout), {{Q, FQ, SqlCentralizare(d)}}};
    };
    switch (capitol) {
    // Chapter II uses Qa and FQa, leaving Qb and FQb to the parcels of TFR_CentGenCap02.
    case 2:
        return {QStringLiteral("CentGen0709Cap02a"),
                {{QStringLiteral("Qa"), QStringLiteral("FQa"),
                  SqlCentralizare(PeTipuri("TEREN_IN_PROP_FP", QSuprafete, "D.SUPR", true, 10000))}}};
    case 3:
        return unul("CentGen0709Cap03", PeTipuri("UTILIZARE_SUPR_AGR", QSuprafete, "D.SUPR", true, 10000));
    case 4:
        return unul("CentGen0709Cap04", PeTipuri("SUPR_ARABILA", QSuprafete, "D.SUPR", false));
    case 5:
        return unul("CentGen0709Cap05", PeTipuri("POMI_FRUCTIFERI", QCantitati, "D.CANT_ROD", false));
    case 7:
        return unul("CentGen0709Cap07", PeTipuri("ANIMALE_DOMESTICE", QCantitati, "D.CANT_S1", false));
    case 8: {
        TDefinitieCentralizare d = Definitie("EVOLUTIA");
        // Without identification the data rows are not joined to DI, so there is no person-type
        // split; both columns are Tip 0 and sum every row of the year.
        d.CuIdentificare = false;
        d.Coloane = {{QStringLiteral("CANT_S1"), QStringLiteral("D.CANT_S1"), 0},
                     {QStringLiteral("CANT_S2"), QStringLiteral("D.CANT_S2"), 0}};
        return unul("CentGen0709Cap08", d);
    }
    case 9:
        return unul("CentGen0709Cap09", PeTipuri("UTILAJE", QCantitati, "D.CANT", false));
    case 10:
        // the annexes and the dwelling houses share the nomenclature of
        // buildings, each table its own rows of it
        return {QStringLiteral("CentGen0709Cap10"),
                {{QStringLiteral("Q1"), QStringLiteral("FQ1"),
                  SqlCentralizare(PeTipuri("CONSTRUCTII_ANEXE", QSuprafete, "D.SUPRAFATA", false))},
                 {QStringLiteral("Q2"), QStringLiteral("FQ2"),
                  SqlCentralizare(PeTipuri("CONSTRUCTII_CU_EXP", QSuprafete, "D.SUPRAFATA", false))}}};
    // Any other chapter number throws, 1, 6 and 11 among them.
    default:
        throw Exception(QStringLiteral("Capitolul %1 nu are centralizator").arg(capitol));
    }
}

namespace {

// The parcels' surfaces by land category, in hectares. Parcels hold only
// detail categories: the total rows are computed from their formulas.
const TDefinitieCentralizare &DefinitieParcele()
{
    // Built once, on first use. The coalesce keeps a parcel that has only one of its two surfaces,
    // since a NULL term would make its whole value NULL.
    static const TDefinitieCentralizare d =
        PeTipuri("SUPR_PARCELA", QSuprafete, "coalesce(D.SUPR_IV, 0) + coalesce(D.SUPR_EV, 0)", true, 10000);
    return d;
}

} // namespace

// parcele_ is the dataset FQb, with the same fields that UmpleDatasetCentralizare fills from the
// parcel definition.
TFR_CentGenCap02::TFR_CentGenCap02(QObject *owner)
    : TFR_CentGenCap<2>(owner), parcele_(QStringLiteral("FQb"), CampuriCentralizare(DefinitieParcele()))
{
    // the sums read exact, divided once their totals are made
    TDefinitieCentralizare exacte = DefinitieParcele();
    // This SQL divides nothing. The 10000 of DefinitieParcele is applied only when the dataset is
    // filled, after the totals are made from the exact sums.
    exacte.Impartitor = 1;
    // Qb is registered with an empty dataset name, and the layout gets these rows through
    // parcele_.
    AdaugaQuery(QStringLiteral("Qb"), QString(), SqlCentralizare(exacte));
}

TFR_CentGenCap02::~TFR_CentGenCap02()
{
    // parcele_ is registered by address at print and is a member that dies with this object, so
    // the datasets are unregistered here.
    R1().UnregisterDatasets();
}

void TFR_CentGenCap02::TiparesteIdentificareParcele()
{
    tiparesteLayouturi({LayoutParcele});
}

void TFR_CentGenCap02::TiparesteCuParcele()
{
    tiparesteLayouturi({ModulCentralizare(2).Layout, LayoutParcele});
}

void TFR_CentGenCap02::tiparesteLayouturi(const QStringList &layouturi)
{
    const QString layoutModul = NumeLayout();
    // Every exit, including the return after Stop, loads the module's own layout back.
    const TLaIesire revenire([this, layoutModul] { IncarcaLayout(layoutModul); });
    LeagaQueryurile();
    R1().RegisterDataset(&parcele_);
    for (const TModulCentralizare::TQuery &q : ModulCentralizare(2).Queryuri)
        QueryDupaNume(q.Nume).SetSQL(q.Sql);
    TRulare rulare(*this);
    UmpleEmbleme();
    SeteazaAnul();
    {
        // the sums of the whole register take a while: the wait form is up
        // meanwhile and "Stop" leaves the preview out
        TPasiRaport pasi(QStringLiteral("Se aduna datele registrului..."), int(layouturi.size()));
        bool primul = true;
        for (const QString &layout : layouturi) {
            IncarcaLayout(layout);
            SeteazaVariabilele();
            // A failed preparation or a Stop returns before Incheie and ArataPagini, so nothing is
            // shown.
            if (!PregatesteSubPasi(R1(),
                                   [&] {
                                       // The parcels are read just before their layout is
                                       // prepared, and read again on every print.
                                       if (layout == LayoutParcele)
                                           citesteParcele();
                                       // Passes false only for the first layout; the later ones
                                       // pass true, so their pages join the same preview.
                                       R1().Prepare(!primul);
                                   }) ||
                !pasi.Pas(QString()))
                return;
            primul = false;
        }
    }
    rulare.Incheie();
    ArataPagini();
}

void TFR_CentGenCap02::citesteParcele()
{
    Query &q = QueryDupaNume(QStringLiteral("Qb"));
    q.Open();
    // Rows are read while Qb is open, then Qb is closed before the dataset is filled with the sums
    // divided by 10000.
    const std::vector<TRandCentralizare> randuri = CitesteCuTotaluri(q, DefinitieParcele());
    q.Close();
    UmpleDatasetCentralizare(parcele_, DefinitieParcele(), randuri);
}

// ---- TFR_CentPozCap11 -----------------------------------------------------------

TFR_CentPozCap11::TFR_CentPozCap11(QObject *owner)
    : TModulRaport(QStringLiteral("CentPoz1014Cap11"), TVariabilaLocalitate::Resedinta, owner)
{
    AdaugaQuery(Q, FQ);
}

void TFR_CentPozCap11::Tipareste(int tipPersoana, int idLocalitate)
{
    // The head of household is the member of the first kinship code; the
    // dwelling houses are the building rows of kind "1" of the year.
    static const QString sql = [] {
        // Built once, on the first print. Placeholders: %1 is the data table, %2 its nomenclature,
        // %3 their id column and %4 the nomenclature's condition for alias CC.
        const TTabelCapitol &case_ = TabelCapitol("CONSTRUCTII_CU_EXP");
        // The left join keeps households without dwelling houses, whose SUPRAFATA sums to NULL. CE
        // rows count only when their id is among the same year's nomenclature rows that meet the
        // condition.
        return QStringLiteral("select DI.TIP, DI.VOL, DI.POZ_NR, C.NUME, C.CNP, CL.DENUMIRE, "
                              "sum(CE.SUPRAFATA) as SUPRAFATA\n"
                              "from DATE_DE_IDENTIFICARE DI\n") +
               SqlJoinCapGospodarie() +
               QStringLiteral("\nleft join CFG_LOCALITATI CL on CL.ID_LOCALITATE = DI.ID_LOCALITATE\n"
                              "left join %1 CE on CE.ID_R = DI.ID_R and CE.AN = DI.AN and CE.%3 in\n"
                              "  (select CC.%3 from %2 CC where CC.AN = DI.AN and %4)\n"
                              "where DI.AN = :AN and DI.TIP = :TIP and DI.ID_LOCALITATE = :ID_LOCALITATE\n"
                              "group by DI.TIP, DI.VOL, DI.POZ_NR, C.NUME, C.CNP, CL.DENUMIRE\n"
                              "order by DI.VOL, DI.POZ_NR, C.NUME")
                   .arg(QLatin1String(case_.TabelDate), QLatin1String(case_.Nomenclator),
                        QLatin1String(case_.ColoanaId), ConditieNomenclator(case_, QStringLiteral("CC")));
    }();
    // Each print binds the year, the person type and the locality anew.
    TiparesteRaport({}, [&] {
        Query &q = QueryDupaNume(Q);
        q.SetSQL(sql);
        q.ParamByName("AN").SetAsInteger(DM->AnulDeLucru);
        q.ParamByName("TIP").SetAsInteger(tipPersoana);
        q.ParamByName("ID_LOCALITATE").SetAsInteger(idLocalitate);
    });
}

} // namespace glebar
