/*
 * Holds a household's forest lines and the model that edits, checks and stores them. TLiniePadure
 * reads one joined row of ASOCIERE_PADURE and PADURI and splits each surface into hectares and
 * ares for the grid. It binds the association insert (Leaga) and the forest row's parameters
 * (LeagaObiect). TModelPaduri builds its descriptor once, with the load, insert and version
 * statements and the forest statements. Each typed value is checked by VerificaValoare before
 * Stocheaza touches the line, and Valideaza runs the whole-grid checks, with messages to the
 * clerk, before a save.
 */
#include "register/editor/PaduriGospodarie.h"

#include "foundation/grid/ZubVGridEditorLogica.h"
#include "foundation/text/WideTools.h"
#include "foundation/text/WinUtil.h"
#include "foundation/text/ZubSuprafete.h"
#include "foundation/text/ZubValoareDate.h"
#include "platform/database/Query.h"
#include "register/DM.h"
#include "register/Intrebari.h"

namespace glebar {

namespace {

// One grid column: its header text and the length a typed text may take.
struct TColoanaGridPadure
{
    const char *Nume;
    int Lungime; // of the database column a typed text goes to
};

// In the order of TColoanaPadure.
const TColoanaGridPadure ColoanePadure[NrColoanePadure] = {
    {"Localitate", 0},
    {"Proprietar", 128},
    {"Cod rand", 0},
    {"Unitatea de producţie (U.P.)", 128},
    {"Unitatea amenajistică (U.A.)", 128},
    {"Suprafaţa totală, ha", 0},
    {"Suprafaţa totală, ar", 0},
    {"Suprafaţa în gr. fcţ cu vârsta > 20 ani, ha", 0},
    {"Suprafaţa în gr. fcţ cu vârsta > 20 ani, ar", 0},
    {"Mentiuni gospodarie", 1024},
    {"Mentiuni generale", 512},
};

// Indexes ColoanePadure without a bounds check, so callers must pass a column between 0 and
// NrColoanePadure - 1, as VerificaValoare ensures first.
QString NumeColoana(int coloana)
{
    return QString::fromUtf8(ColoanePadure[coloana].Nume);
}

QString Text(Query &q, const char *camp)
{
    Field &f = q.FieldByName(QLatin1String(camp));
    // A NULL field, such as DENUMIRE from the left join when the locality is missing, gives a null
    // QString rather than an empty one.
    return f.IsNull() ? QString() : f.AsString();
}

// A text for a NOT NULL column.
QString Nenul(const QString &text)
{
    // Turns the null QString that Text gives for a NULL field into an empty string before it is
    // bound to a NOT NULL column.
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

void VarianteLocalitati(TListaLiniiDeDateFiltrareCautareLink &lista, QString &mesaj)
{
    lista.StabilesteNumeColoane({QStringLiteral("Denumire")});
    lista.StabilesteDimensiuniColoane({256});
    mesaj = MesajFaraLocalitati;
    // Each list line's id is the locality id, so the id picked comes back to Stocheaza as idAles,
    // and only listed localities are accepted.
    lista.SetDoarDinLista(true);
    for (int i = 0; i < ListaLocalitati->Count(); ++i) {
        const TLocalitate &l = *ListaLocalitati->Localitate(i);
        lista.AdaugaLinieDate(l.IdLocalitate, {l.Denumire});
    }
}

// ---- Lines ------------------------------------------------------------------------------

bool TLiniePadure::EsteGoala() const
{
    // A line with a forest id is never empty, even when every field is cleared. The locality
    // counts by its id, not its name, and texts count only when non-blank after trimming.
    if (ID_PADURE != -1 || ID_LOCALITATE > 0 || HaTotal || AriTotal || HaV20 || AriV20)
        return false;
    for (const QString *t :
         {&Proprietar, &UnitProductie, &UnitAmenajistica, &MentiuniGospodarie, &MentiuniGenerale})
        if (!t->trimmed().isEmpty())
            return false;
    return true;
}

void TLiniePadure::Citeste(Query &q)
{
    // The forest's own record version is kept apart from the association's, which the model
    // records from the first load column.
    VersiuneObiect = q.FieldByName("VERSIUNE_PADURE").AsInt64();
    ID_PADURE = q.FieldByName("ID_PADURE").AsInteger();
    ID_LOCALITATE = q.FieldByName("ID_LOCALITATE").AsInteger();
    Localitate = Text(q, "DENUMIRE");
    Proprietar = Text(q, "PROPRIETAR");
    UnitProductie = Text(q, "UNIT_PRODUCTIE");
    UnitAmenajistica = Text(q, "UNIT_AMENAJISTICA");
    SuprTotalCitita = q.FieldByName("SUPR_TOTAL").AsCurrency();
    SuprV20Citita = q.FieldByName("SUPR_GR02FUNCT_V20ANI").AsCurrency();
    // Each surface is kept whole as read and also split into hectares and ares for the grid cells.
    HaTotal = HaDinSuprafata(SuprTotalCitita);
    AriTotal = AriDinSuprafata(SuprTotalCitita);
    HaV20 = HaDinSuprafata(SuprV20Citita);
    AriV20 = AriDinSuprafata(SuprV20Citita);
    MentiuniGenerale = Text(q, "MENT_GENERALE");
    MentiuniGospodarie = Text(q, "MENT_ASOCIERE");
}

void TLiniePadure::Leaga(Query &q, int) const
{
    q.ParamByName("ID_PADURE").SetAsInteger(IdDeScris());
    // Every association written is marked unsold.
    q.ParamByName("VANDUT").SetAsString(QStringLiteral("NU"));
    q.ParamByName("MENTIUNI").SetAsString(Nenul(MentiuniGospodarie));
    q.ParamByName("PROPRIETAR").SetAsString(Nenul(Proprietar));
}

QStringList TLiniePadure::Instantaneu() const
{
    return {QString::number(ID_PADURE),
            QString::number(ID_LOCALITATE),
            Localitate,
            Proprietar,
            UnitProductie,
            UnitAmenajistica,
            QString::number(HaTotal),
            QString::number(AriTotal),
            QString::number(HaV20),
            QString::number(AriV20),
            MentiuniGospodarie,
            MentiuniGenerale};
}

void TLiniePadure::LeagaObiect(Query &q) const
{
    // Binds the PADURI row's parameters; the id comes from IdDeScris, the same one Leaga uses for
    // the association, so both rows refer to the same forest.
    q.ParamByName("AN").SetAsInteger(DM->AnulDeLucru);
    q.ParamByName("ID_PADURE").SetAsInteger(IdDeScris());
    q.ParamByName("ID_LOCALITATE").SetAsInteger(ID_LOCALITATE);
    q.ParamByName("UNIT_PRODUCTIE").SetAsString(Nenul(UnitProductie));
    q.ParamByName("UNIT_AMENAJISTICA").SetAsString(Nenul(UnitAmenajistica));
    q.ParamByName("SUPR_TOTAL").SetAsCurrency(SuprTotal());
    q.ParamByName("SUPR_GR02FUNCT_V20ANI").SetAsCurrency(SuprV20());
    q.ParamByName("MENTIUNI").SetAsString(Nenul(MentiuniGenerale));
}

void TLiniePadure::DupaSalvare()
{
    // After the save the written id and the surfaces computed for writing become the line's read
    // state, so a later save compares against what was stored.
    ID_PADURE = IdDeScris();
    SuprTotalCitita = SuprTotal();
    SuprV20Citita = SuprV20();
}

Currency TLiniePadure::SuprTotal() const
{
    return SuprafataPastrata(HaTotal, AriTotal, SuprTotalCitita);
}

Currency TLiniePadure::SuprV20() const
{
    return SuprafataPastrata(HaV20, AriV20, SuprV20Citita);
}

TZubValoareDate TLiniePadure::Valoare(int coloana) const
{
    TZubValoareDate v;
    switch (coloana) {
    case cpLocalitate:
        v.SetAsString(Localitate);
        break;
    case cpProprietar:
        v.SetAsString(Proprietar);
        break;
    case cpCodRand:
        v.SetAsString(NrCrt);
        break;
    case cpUnitProductie:
        v.SetAsString(UnitProductie);
        break;
    case cpUnitAmenajistica:
        v.SetAsString(UnitAmenajistica);
        break;
    case cpHaTotal:
        // Hectares are shown as a 32-bit integer and ares as a currency value with four decimals,
        // the types Stocheaza reads them back with.
        v.SetAsInteger(std::int32_t(HaTotal));
        break;
    case cpAriTotal:
        v.SetAsCurrency4Zecimale(AriTotal);
        break;
    case cpHaV20:
        v.SetAsInteger(std::int32_t(HaV20));
        break;
    case cpAriV20:
        v.SetAsCurrency4Zecimale(AriV20);
        break;
    case cpMentiuniGospodarie:
        v.SetAsString(MentiuniGospodarie);
        break;
    case cpMentiuniGenerale:
        v.SetAsString(MentiuniGenerale);
        break;
    default:
        // Only the columns of TColoanaPadure have a value; any other number raises.
        throw Exception(QStringLiteral("Nu cunosc structura coloanei %1").arg(coloana));
    }
    return v;
}

// ---- Model ------------------------------------------------------------------------------

const TDescriptorAsocieri &TModelPaduri::Descriptor()
{
    // The descriptor is built on the first call only and shared by every model after that.
    static const TDescriptorAsocieri descriptor = [] {
        TDescriptorAsocieri a = DescriptorAsocieri<TLiniePadure>(
            QStringLiteral("ASOCIERE_PADURE"), QStringLiteral("ID_PADURE"), QStringLiteral("G_ID_PADURE"));
        TDescriptorRanduriLibere &d = a.Asocieri;
        // A forest whose locality is not configured is listed all the same.
        d.SqlIncarcare = QStringLiteral(
            "select AP.RDB$RECORD_VERSION, P.RDB$RECORD_VERSION as VERSIUNE_PADURE, P.ID_PADURE, "
            "P.ID_LOCALITATE, P.UNIT_PRODUCTIE, P.UNIT_AMENAJISTICA, P.SUPR_TOTAL, P.SUPR_GR02FUNCT_V20ANI, "
            "P.MENTIUNI as MENT_GENERALE, AP.PROPRIETAR, AP.MENTIUNI as MENT_ASOCIERE, AP.VANDUT, "
            "CL.DENUMIRE from ASOCIERE_PADURE AP "
            "inner join PADURI P on (P.ID_PADURE = AP.ID_PADURE) and (P.AN = AP.AN) "
            "left join CFG_LOCALITATI CL on (CL.ID_LOCALITATE = P.ID_LOCALITATE) "
            "where (AP.AN = :AN) and (AP.ID_R = :ID_R) order by P.ID_PADURE");
        d.SqlInserare =
            QStringLiteral("insert into ASOCIERE_PADURE (AN, ID_PADURE, ID_R, VANDUT, MENTIUNI, PROPRIETAR) "
                           "values (:AN, :ID_PADURE, :ID_R, :VANDUT, :MENTIUNI, :PROPRIETAR)");
        d.ColoaneVersiune = 2;
        // Association versions followed by forest versions give two values for each line, as many
        // as the load records.
        d.SqlVersiuni = QStringLiteral(
            "select AP.RDB$RECORD_VERSION from ASOCIERE_PADURE AP where (AP.AN = :AN) and (AP.ID_R = :ID_R) "
            "union all "
            "select P.RDB$RECORD_VERSION from PADURI P inner join ASOCIERE_PADURE AP on "
            "(P.ID_PADURE = AP.ID_PADURE) and (P.AN = AP.AN) where (AP.AN = :AN) and (AP.ID_R = :ID_R)");
        a.SqlInserareObiect = SqlInserarePadure;
        a.SqlActualizareObiect = SqlActualizarePadure;
        // The forest goes for good only when no household holds it any more
        // (this one's association is gone with the lines written anew).
        a.SqlStergereObiect = SqlStergerePadureNeasociata;
        return a;
    }();
    return descriptor;
}

int TModelPaduri::LungimeColoana(int coloana)
{
    // Out-of-range columns give 0. For example, cpProprietar gives 128 and cpHaTotal gives 0.
    return coloana >= 0 && coloana < NrColoanePadure ? ColoanePadure[coloana].Lungime : 0;
}

TModelPaduri::TModelPaduri(TZubVirtualGridList &linii) : TModelAsocieri(Descriptor(), linii) {}

TLiniePadure &TModelPaduri::AdaugaPadure()
{
    return static_cast<TLiniePadure &>(AdaugaLinie());
}

int TModelPaduri::AlteGospodarii(const TLiniePadure &linie) const
{
    // A forest not yet saved has no other holders, so no query runs.
    if (linie.ID_PADURE == -1)
        return 0;
    TransactionGuard garda(*gTr, TransactionGuard::JoinActive);
    Query q(*gTr);
    // Counts the distinct households other than this one (IdR()) that hold the same forest in the
    // working year.
    q.SetSQL(QStringLiteral("select count(distinct ID_R) from ASOCIERE_PADURE where (AN = :AN) "
                            "and (ID_PADURE = :ID_PADURE) and (ID_R <> :ID_R)"));
    q.ParamByName("AN").SetAsInteger(DM->AnulDeLucru);
    q.ParamByName("ID_PADURE").SetAsInteger(linie.ID_PADURE);
    q.ParamByName("ID_R").SetAsInteger(IdR());
    q.Open();
    return q.Fields(0).AsIntegerOrZero();
}

bool TModelPaduri::StergePadure(TLiniePadure &linie)
{
    const Currency total = linie.SuprTotal();
    // The question shows the surface as computed from the current cells, split into hectares and
    // ares with two decimals each.
    QString intrebare = QStringLiteral("Sigur doriti sa stergeti padurea detinuta de: ") + linie.Proprietar +
                        QStringLiteral(" si identificata in \r\nunit. de prod. ") + linie.UnitProductie +
                        QStringLiteral(" si unit. amenajistică ") + linie.UnitAmenajistica +
                        QStringLiteral(" cu suprafaţa ") +
                        FormateazaValoare(2, Currency(HaDinSuprafata(total)) * CurrencyScale) +
                        QStringLiteral(" ha, ") + FormateazaValoare(2, AriDinSuprafata(total)) +
                        QStringLiteral(" ?");
    if (const int alte = AlteGospodarii(linie); alte > 0)
        intrebare += QStringLiteral("\r\nPadurea este detinuta si de %1: se va sterge doar asocierea ei cu "
                                    "aceasta gospodarie, celelalte o pastreaza.")
                         .arg(alte == 1 ? QStringLiteral("o alta gospodarie")
                                        : QStringLiteral("alte %1 gospodarii").arg(alte));
    // On No the line stays in the grid and false is returned.
    if (!Intrebari().Intrebare(intrebare))
        return false;
    StergeLinie(linie);
    return true;
}

void TModelPaduri::VerificaValoare(const TLiniePadure &linie, int coloana,
                                   const TZubValoareDate &valoare) const
{
    // The range is checked before NumeColoana indexes the column table.
    if (coloana < 0 || coloana >= NrColoanePadure)
        throw Exception(QStringLiteral("Nu cunosc structura coloanei %1").arg(coloana));
    const bool ha = coloana == cpHaTotal || coloana == cpHaV20;
    const bool ari = coloana == cpAriTotal || coloana == cpAriV20;
    if (!ha && !ari) {
        // Text columns are checked against their stored length: Proprietar and the units allow
        // 128, the general remarks 512 and the household remarks 1024.
        VerificaTextDeStocat(valoare.GetAsString(), NumeColoana(coloana), LungimeColoana(coloana));
        return;
    }
    const std::int64_t nou = ari ? valoare.GetAsCurrency4Zecimale() : std::int64_t(valoare.GetAsInteger());
    const bool total = coloana == cpHaTotal || coloana == cpAriTotal;
    // A surface is checked whole: the typed part joins the other half already on the line. For
    // example, typing ares in cpAriV20 checks linie.HaV20 together with the new ares.
    VerificaSuprafataTastata(linie.NrCrt, NumeColoana(coloana),
                             ha ? nou : (total ? linie.HaTotal : linie.HaV20),
                             ari ? nou : (total ? linie.AriTotal : linie.AriV20));
}

void TModelPaduri::Stocheaza(TLiniePadure &linie, int coloana, const TZubValoareDate &valoare, int idAles)
{
    // Validation runs before any field changes, so a refused value leaves the line untouched.
    VerificaValoare(linie, coloana, valoare);
    switch (coloana) {
    case cpLocalitate:
        linie.Localitate = valoare.GetAsString();
        // A locality typed rather than picked from the list leaves the id at 0, which Valideaza
        // later refuses.
        linie.ID_LOCALITATE = idAles > 0 ? idAles : 0;
        break;
    case cpProprietar:
        linie.Proprietar = valoare.GetAsString();
        break;
    case cpUnitProductie:
        linie.UnitProductie = valoare.GetAsString();
        break;
    case cpUnitAmenajistica:
        linie.UnitAmenajistica = valoare.GetAsString();
        break;
    case cpHaTotal:
        linie.HaTotal = valoare.GetAsInteger();
        break;
    case cpAriTotal:
        linie.AriTotal = valoare.GetAsCurrency4Zecimale();
        break;
    case cpHaV20:
        linie.HaV20 = valoare.GetAsInteger();
        break;
    case cpAriV20:
        linie.AriV20 = valoare.GetAsCurrency4Zecimale();
        break;
    case cpMentiuniGospodarie:
        linie.MentiuniGospodarie = valoare.GetAsString();
        break;
    case cpMentiuniGenerale:
        linie.MentiuniGenerale = valoare.GetAsString();
        break;
    default:
        // The row-code column is never stored here; PoateEdita keeps it read-only in the grid.
        throw Exception(QStringLiteral("Nu cunosc structura coloanei %1").arg(coloana));
    }
}

void TModelPaduri::Variante(int coloana, TListaLiniiDeDateFiltrareCautareLink &lista, QString &mesaj)
{
    // Names and widths are set for every column. Columns with no choices keep an empty list and
    // the message untouched.
    lista.StabilesteNumeColoane({QStringLiteral("Denumire")});
    lista.StabilesteDimensiuniColoane({256});
    if (coloana == cpLocalitate) {
        VarianteLocalitati(lista, mesaj);
    } else if (coloana == cpProprietar) {
        mesaj = MesajFaraComponenti;
        // Owners are offered from the household's members, indexed by their position, but free
        // text is also accepted.
        lista.SetDoarDinLista(false);
        for (int i = 0; i < DM->ComponentiGospodarie.size(); ++i)
            lista.AdaugaLinieDate(i, {DM->ComponentiGospodarie[i]});
    }
}

bool TModelPaduri::Valideaza() const
{
    // Lines are checked in grid order and empty ones are skipped. The first line that fails stops
    // the check with false.
    for (int i = 0; i < Count(); ++i) {
        const TLiniePadure &l = *Linie(i);
        if (l.EsteGoala())
            continue;
        if (l.ID_LOCALITATE <= 0) {
            Intrebari().Mesaj(
                QStringLiteral("Cap 02.c: La randul %1 nu ati introdus localitatea").arg(l.NrCrt));
            return false;
        }
        // The group-II surface is checked against the total, both taken as they would be written.
        if (!SuprafataGrupaIIValida(l.SuprTotal(), l.SuprV20())) {
            Intrebari().Mesaj(QStringLiteral("Cap 02.c: La randul %1: ").arg(l.NrCrt) +
                              MesajSuprafataGrupaII);
            return false;
        }
        // An owner missing from the household's members only warns. When the clerk answers Yes,
        // the check goes on to the next line.
        if (!DM->ComponentiGospodarie.contains(l.Proprietar) &&
            !Intrebari().Intrebare(
                QStringLiteral("Cap 02.c: Nu regasesc proprietarul declarat la randul %1 in "
                               "componenta gospodariei.\r\nIgnorati eroarea?")
                    .arg(l.NrCrt)))
            return false;
    }
    return true;
}

} // namespace glebar
