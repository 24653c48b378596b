/*
 * Lays out, loads, edits and saves a household's parcels for the working year. StructuraParcele
 * chooses the grid columns by year, TLinieParcela holds one parcel row with each surface split
 * into hectares and ares, and TModelParcele manages the rows through an association model whose
 * descriptor holds the SQL for ASOCIERE_PARCELA and PARCELE. After the load query fills the rows,
 * DupaIncarcare adds each parcel's category and surfaces from SUPR_PARCELA. Edits go through
 * Stocheaza, which checks the value, stores it and refreshes the category caption. SalveazaProprii
 * rewrites the household's SUPR_PARCELA rows, one per non-empty row.
 */
#include "register/editor/ParceleGospodarie.h"

#include "foundation/grid/ZubVGridEditorLogica.h"
#include "foundation/text/WideTools.h"
#include "foundation/text/WinUtil.h"
#include "foundation/text/ZubSuprafete.h"
#include "foundation/text/ZubValoareDate.h"
#include "platform/database/Query.h"
#include "register/DM.h"
#include "register/Intrebari.h"
#include "register/PerioadeRegistru.h"
#include "register/editor/PaduriGospodarie.h"

namespace glebar {

// The category is copied only when one is set; with -1, p keeps its default. The surfaces are the
// combined totals from SuprIv and SuprEv.
TSuprafataParcela TLinieParcela::PentruCentralizator() const
{
    TSuprafataParcela p;
    if (IdCategorie != -1)
        p.IdCatTeren = IdCategorie;
    p.Intravilan = SuprIv();
    p.Extravilan = SuprEv();
    return p;
}

// The result stays empty when the year's second land tab is off. From FormulareDin2010 on, Nr.
// crt. is dropped, Cod rand and Nr. bloc fizic are added, the header grows from 64 to 96, and the
// Top and C.F. columns widen to 256 and 96. Each entry gives the caption, up to two header groups
// above it, alignment, value type, width and the content shown.
TStructuraParcele StructuraParcele(int an)
{
    const std::array<bool, 3> taburi = TaburiTerenuri(an); // raises for an unknown year
    TStructuraParcele s;
    if (!taburi[1])
        return s;
    using C = TContinutParcela;
    const bool nou = FormulareDin2010(an);
    const QString denumire = nou ? QStringLiteral("Denumirea parcelei / tarlalei / solei")
                                 : QStringLiteral("Denumirea parcelei / tarlalei");
    const QString localizare = nou ? QStringLiteral("Localizare parcelei / tarla / sola")
                                   : QStringLiteral("Localizare parcela / tarla");
    const QString suprafata = QStringLiteral("Suprafata");
    s.InaltimeHeader = nou ? 96 : 64;
    s.Coloane.push_back({QStringLiteral("Instrainat"), {}, {}, taCenter, atString, 64, C::Instrainat});
    if (!nou)
        s.Coloane.push_back({QStringLiteral("Nr. crt."), {}, {}, taCenter, atInteger, 64, C::NrCrt});
    s.Coloane.push_back(
        {QStringLiteral("Localitate"), denumire, {}, taLeftJustify, atString, 128, C::Localitate});
    s.Coloane.push_back(
        {QStringLiteral("Loc (den. populara)"), denumire, {}, taLeftJustify, atString, 104, C::Loc});
    if (nou)
        s.Coloane.push_back({QStringLiteral("Cod rand"), {}, {}, taCenter, atString, 64, C::CodRand});
    // For each of intravilan and extravilan this adds an integer ha column and a four-decimal ari
    // column, grouped as Suprafata, then the zone.
    for (const auto &[umbrela, ha, ari] : {std::tuple{"Intravilan", C::HaIntravilan, C::AriIntravilan},
                                           std::tuple{"Extravilan", C::HaExtravilan, C::AriExtravilan}}) {
        s.Coloane.push_back(
            {QStringLiteral("ha"), suprafata, QLatin1String(umbrela), taRightJustify, atInteger, 32, ha});
        s.Coloane.push_back({QStringLiteral("ari"), suprafata, QLatin1String(umbrela), taRightJustify,
                             atCurrency4Zecimale, 48, ari});
    }
    s.Coloane.push_back(
        {nou ? QStringLiteral(
                   "Nr. topografic al parcelei / tarlalei / solei sau denumirea locului, potrivit "
                   "toponomiei / denumirii specifice zonei respective, astfel cum este cunoscuta de "
                   "localnici")
             : QStringLiteral("Nr. topo"),
         localizare,
         {},
         taCenter,
         atString,
         nou ? 256 : 64,
         C::Top});
    s.Coloane.push_back(
        {nou ? QStringLiteral("C.F. \nNr. cadastral sau topografic si nr. de carte funciara dupa caz")
             : QStringLiteral("C.F."),
         localizare,
         {},
         taCenter,
         atString,
         nou ? 96 : 64,
         C::Cf});
    s.Coloane.push_back(
        {QStringLiteral("Categoria de folosinta"), {}, {}, taLeftJustify, atString, 176, C::Categorie});
    if (nou)
        s.Coloane.push_back({QStringLiteral("Nr. bloc fizic"), {}, {}, taCenter, atInteger, 64, C::NrBf});
    s.Coloane.push_back({QStringLiteral("Adresa / Mentiuni"), {}, {}, taCenter, atString, 128, C::Mentiuni});
    return s;
}

namespace {

// A NULL field reads as an empty string.
QString Text(Query &q, const char *camp)
{
    Field &f = q.FieldByName(QLatin1String(camp));
    return f.IsNull() ? QString() : f.AsString();
}

// A NULL field gives nullopt, which callers turn into -1 or keep as no value.
std::optional<std::int32_t> Numar(Query &q, const char *camp)
{
    Field &f = q.FieldByName(QLatin1String(camp));
    return f.IsNull() ? std::nullopt : std::optional<std::int32_t>(f.AsInteger());
}

// A text for a nullable column: NULL when empty.
void LeagaText(Query &q, const char *camp, const QString &text)
{
    // Only a truly empty text binds NULL; a text of spaces is stored as it is.
    if (text.isEmpty())
        q.ParamByName(QLatin1String(camp)).Clear();
    else
        q.ParamByName(QLatin1String(camp)).SetAsString(text);
}

void LeagaNumar(Query &q, const char *camp, std::optional<std::int32_t> numar)
{
    if (numar)
        q.ParamByName(QLatin1String(camp)).SetAsInteger(*numar);
    else
        q.ParamByName(QLatin1String(camp)).Clear();
}

// Ids of 0 or less, such as -1 for none, bind NULL.
void LeagaId(Query &q, const char *camp, std::int32_t id)
{
    LeagaNumar(q, camp, id > 0 ? std::optional<std::int32_t>(id) : std::nullopt);
}

// The database column a typed text goes to: its name and length (0: not a typed text).
std::pair<QString, int> ColoanaText(TContinutParcela continut)
{
    switch (continut) {
    case TContinutParcela::Top:
        return {QStringLiteral("Nr. topo"), 64};
    case TContinutParcela::Cf:
        return {QStringLiteral("C.F."), 32};
    case TContinutParcela::Mentiuni:
        return {QStringLiteral("Adresa / Mentiuni"), 1024};
    default:
        return {{}, 0};
    }
}

} // namespace

int LungimeTextParcela(TContinutParcela continut)
{
    return ColoanaText(continut).second;
}

// ---- Lines ------------------------------------------------------------------------------

Currency TLinieParcela::SuprIv() const
{
    // Combines the typed ha and ari with the surface last read or saved; SuprafataPastrata decides
    // how.
    return SuprafataPastrata(HaIntravilan, AriIntravilan, SuprIvCitita);
}

Currency TLinieParcela::SuprEv() const
{
    return SuprafataPastrata(HaExtravilan, AriExtravilan, SuprEvCitita);
}

// Expects fields 0 and 1 of q to be SUPR_IV and SUPR_EV, as both queries that call this select
// them first. A NULL surface counts as 0. The value read is kept whole, and it is also split into
// hectares and ares for the grid.
void TLinieParcela::CitesteSuprafete(Query &q)
{
    SuprIvCitita = q.Fields(0).IsNull() ? 0 : q.Fields(0).AsCurrency();
    SuprEvCitita = q.Fields(1).IsNull() ? 0 : q.Fields(1).AsCurrency();
    HaIntravilan = HaDinSuprafata(SuprIvCitita);
    AriIntravilan = AriDinSuprafata(SuprIvCitita);
    HaExtravilan = HaDinSuprafata(SuprEvCitita);
    AriExtravilan = AriDinSuprafata(SuprEvCitita);
}

// Only ids, the four surface parts, NR_BF and the three typed texts decide emptiness; Localitate
// and the other PARCELE texts are not checked. NR_BF counts once it holds a value, even 0. Empty
// rows are skipped by Valideaza and SalveazaProprii.
bool TLinieParcela::EsteGoala() const
{
    if (ID_PARCELA != -1 || ID_LOCALITATE != -1 || ID_LOC != -1 || IdCategorie != -1 || HaIntravilan ||
        AriIntravilan || HaExtravilan || AriExtravilan || NR_BF)
        return false;
    for (const QString *t : {&TOP, &CF, &Mentiuni})
        if (!t->trimmed().isEmpty())
            return false;
    return true;
}

void TLinieParcela::Citeste(Query &q)
{
    // The PARCELE row's record version, kept apart from the association's.
    VersiuneObiect = q.FieldByName("VERSIUNE_PARCELA").AsInt64();
    ID_PARCELA = q.FieldByName("ID_PARCELA").AsInteger();
    // A missing locality or place becomes -1, the value used throughout for none.
    ID_LOCALITATE = Numar(q, "ID_LOCALITATE").value_or(-1);
    ID_LOC = Numar(q, "ID_LOC").value_or(-1);
    Localitate = Text(q, "LOCALITATE");
    Loc = Text(q, "LOCUL");
    CF = Text(q, "CF");
    TOP = Text(q, "TOP");
    NR_PARCELA = Text(q, "NR_PARCELA");
    NR_TARLA = Text(q, "NR_TARLA");
    NR_CADASTRAL = Text(q, "NR_CADASTRAL");
    VECIN_N = Text(q, "VECIN_N");
    VECIN_S = Text(q, "VECIN_S");
    VECIN_E = Text(q, "VECIN_E");
    VECIN_V = Text(q, "VECIN_V");
    TITLU_PROP_NR = Text(q, "TITLU_PROP_NR");
    TITLU_PROP_SERIA = Text(q, "TITLU_PROP_SERIA");
    DATE_TEHNICE = Text(q, "DATE_TEHNICE");
    MENT_MOD_DETINERE = Text(q, "MENT_MOD_DETINERE");
    MENT_ACT_DOBANDIRE = Text(q, "MENT_ACT_DOBANDIRE");
    MENT_ACT_INSTRAINARE = Text(q, "MENT_ACT_INSTRAINARE");
    MENT_ARABIL_INTRA_HA = Numar(q, "MENT_ARABIL_INTRA_HA");
    MENT_ARABIL_INTRA_ARI = Numar(q, "MENT_ARABIL_INTRA_ARI");
    NR_BF = Numar(q, "NR_BF");
    Mentiuni = Text(q, "MENTIUNI");
    // Only the exact text DA means sold; NU, or the NULL that PreiaParcela selects, gives false.
    Vandut = Text(q, "VANDUT") == QLatin1String("DA");
}

// Binds the association row's parcel id, its sold flag as DA or NU, and its remarks, which bind
// NULL when empty.
void TLinieParcela::Leaga(Query &q, int) const
{
    q.ParamByName("ID_PARCELA").SetAsInteger(IdDeScris());
    q.ParamByName("VANDUT").SetAsString(Vandut ? QStringLiteral("DA") : QStringLiteral("NU"));
    LeagaText(q, "MENTIUNI", Mentiuni);
}

// A text snapshot of the row's editable state: ids, the typed texts, NR_BF (-1 when absent), the
// four surface parts and the sold flag. The other PARCELE texts are not in it.
QStringList TLinieParcela::Instantaneu() const
{
    return {QString::number(ID_PARCELA),
            QString::number(ID_LOCALITATE),
            QString::number(ID_LOC),
            QString::number(IdCategorie),
            TOP,
            CF,
            Mentiuni,
            QString::number(NR_BF.value_or(-1)),
            QString::number(HaIntravilan),
            QString::number(AriIntravilan),
            QString::number(HaExtravilan),
            QString::number(AriExtravilan),
            Vandut ? QStringLiteral("DA") : QStringLiteral("NU")};
}

// Binds every PARCELE parameter for the insert and update statements, with empty texts and absent
// numbers as NULL. A locality id of 0 or less binds NULL.
void TLinieParcela::LeagaObiect(Query &q) const
{
    q.ParamByName("AN").SetAsInteger(DM->AnulDeLucru);
    q.ParamByName("ID_PARCELA").SetAsInteger(IdDeScris());
    LeagaId(q, "ID_LOCALITATE", ID_LOCALITATE);
    q.ParamByName("ID_LOC").SetAsInteger(ID_LOC); // none: -1
    LeagaText(q, "CF", CF);
    LeagaText(q, "TOP", TOP);
    LeagaText(q, "NR_CADASTRAL", NR_CADASTRAL);
    LeagaText(q, "NR_PARCELA", NR_PARCELA);
    LeagaText(q, "NR_TARLA", NR_TARLA);
    LeagaText(q, "VECIN_N", VECIN_N);
    LeagaText(q, "VECIN_S", VECIN_S);
    LeagaText(q, "VECIN_E", VECIN_E);
    LeagaText(q, "VECIN_V", VECIN_V);
    LeagaText(q, "TITLU_PROP_NR", TITLU_PROP_NR);
    LeagaText(q, "TITLU_PROP_SERIA", TITLU_PROP_SERIA);
    LeagaText(q, "DATE_TEHNICE", DATE_TEHNICE);
    LeagaText(q, "MENT_MOD_DETINERE", MENT_MOD_DETINERE);
    LeagaText(q, "MENT_ACT_DOBANDIRE", MENT_ACT_DOBANDIRE);
    LeagaText(q, "MENT_ACT_INSTRAINARE", MENT_ACT_INSTRAINARE);
    LeagaNumar(q, "MENT_ARABIL_INTRA_HA", MENT_ARABIL_INTRA_HA);
    LeagaNumar(q, "MENT_ARABIL_INTRA_ARI", MENT_ARABIL_INTRA_ARI);
    LeagaNumar(q, "NR_BF", NR_BF);
}

// After a save, the written id becomes the row's id, and the stored totals become the surfaces
// read, so later SuprIv and SuprEv calls start from what was saved.
void TLinieParcela::DupaSalvare()
{
    ID_PARCELA = IdDeScris();
    SuprIvCitita = SuprIv();
    SuprEvCitita = SuprEv();
}

// Instrainat shows X only when sold. NrCrt shows the row text as an integer (0 when it is not a
// number), while CodRand shows the same text unchanged. An absent NR_BF shows as 0.
TZubValoareDate ValoareParcela(const TLinieParcela &linie, TContinutParcela continut)
{
    TZubValoareDate v;
    using C = TContinutParcela;
    switch (continut) {
    case C::Instrainat:
        v.SetAsString(linie.Vandut ? QStringLiteral("X") : QString());
        break;
    case C::NrCrt:
        v.SetAsInteger(linie.NrCrt.toInt());
        break;
    case C::CodRand:
        v.SetAsString(linie.NrCrt);
        break;
    case C::Localitate:
        v.SetAsString(linie.Localitate);
        break;
    case C::Loc:
        v.SetAsString(linie.Loc);
        break;
    case C::HaIntravilan:
        v.SetAsInteger(std::int32_t(linie.HaIntravilan));
        break;
    case C::AriIntravilan:
        v.SetAsCurrency4Zecimale(linie.AriIntravilan);
        break;
    case C::HaExtravilan:
        v.SetAsInteger(std::int32_t(linie.HaExtravilan));
        break;
    case C::AriExtravilan:
        v.SetAsCurrency4Zecimale(linie.AriExtravilan);
        break;
    case C::Top:
        v.SetAsString(linie.TOP);
        break;
    case C::Cf:
        v.SetAsString(linie.CF);
        break;
    case C::Categorie:
        v.SetAsString(linie.Categorie);
        break;
    case C::NrBf:
        v.SetAsInteger(linie.NR_BF.value_or(0));
        break;
    case C::Mentiuni:
        v.SetAsString(linie.Mentiuni);
        break;
    }
    return v;
}

// ---- Model ------------------------------------------------------------------------------

const TDescriptorAsocieri &TModelParcele::Descriptor()
{
    // Built once on the first call and shared by every model.
    static const TDescriptorAsocieri descriptor = [] {
        TDescriptorAsocieri a = DescriptorAsocieri<TLinieParcela>(
            QStringLiteral("ASOCIERE_PARCELA"), QStringLiteral("ID_PARCELA"), QStringLiteral("G_ID_PARCELE"));
        TDescriptorRanduriLibere &d = a.Asocieri;
        // A parcel whose locality or place the configuration does not know is listed all the same.
        d.SqlIncarcare = QStringLiteral(
            "select AP.RDB$RECORD_VERSION, P.RDB$RECORD_VERSION as VERSIUNE_PARCELA, "
            "(select coalesce(max(SP.RDB$RECORD_VERSION), 0) from SUPR_PARCELA SP where (SP.AN = AP.AN) and "
            "(SP.ID_R = AP.ID_R) and (SP.ID_PARCELA = AP.ID_PARCELA)) as VERSIUNE_SUPR, "
            "P.ID_PARCELA, P.ID_LOCALITATE, P.ID_LOC, P.CF, P.TOP, P.NR_PARCELA, P.NR_TARLA, "
            "P.NR_CADASTRAL, P.VECIN_N, P.VECIN_S, P.VECIN_E, P.VECIN_V, P.TITLU_PROP_NR, "
            "P.TITLU_PROP_SERIA, "
            "P.DATE_TEHNICE, P.MENT_MOD_DETINERE, P.MENT_ACT_DOBANDIRE, P.MENT_ACT_INSTRAINARE, "
            "P.MENT_ARABIL_INTRA_HA, P.MENT_ARABIL_INTRA_ARI, P.NR_BF, AP.MENTIUNI, AP.VANDUT, "
            "CL.DENUMIRE as LOCALITATE, L.DENUMIRE as LOCUL "
            "from ASOCIERE_PARCELA AP inner join PARCELE P on (AP.ID_PARCELA = P.ID_PARCELA) and (AP.AN = "
            "P.AN) "
            "left join CFG_LOCALITATI CL on P.ID_LOCALITATE = CL.ID_LOCALITATE "
            "left join LOCURI L on P.ID_LOC = L.ID_LOC "
            "where (AP.AN = :AN) and (AP.ID_R = :ID_R) order by P.ID_PARCELA");
        d.SqlInserare =
            QStringLiteral("insert into ASOCIERE_PARCELA (AN, ID_R, ID_PARCELA, VANDUT, MENTIUNI) "
                           "values (:AN, :ID_R, :ID_PARCELA, :VANDUT, :MENTIUNI)");
        d.ColoaneVersiune = 3;
        // Gives the same three kinds of version as the load query, as three sets joined one after
        // another instead of three columns.
        d.SqlVersiuni = QStringLiteral(
            "select AP.RDB$RECORD_VERSION from ASOCIERE_PARCELA AP where (AP.AN = :AN) and (AP.ID_R = :ID_R) "
            "union all "
            "select P.RDB$RECORD_VERSION from PARCELE P inner join ASOCIERE_PARCELA AP on "
            "(P.ID_PARCELA = AP.ID_PARCELA) and (P.AN = AP.AN) where (AP.AN = :AN) and (AP.ID_R = :ID_R) "
            "union all "
            "select (select coalesce(max(SP.RDB$RECORD_VERSION), 0) from SUPR_PARCELA SP where "
            "(SP.AN = AP.AN) and (SP.ID_R = AP.ID_R) and (SP.ID_PARCELA = AP.ID_PARCELA)) "
            "from ASOCIERE_PARCELA AP where (AP.AN = :AN) and (AP.ID_R = :ID_R)");
        a.SqlInserareObiect = QStringLiteral(
            "insert into PARCELE (AN, ID_PARCELA, ID_LOCALITATE, CF, TOP, NR_CADASTRAL, NR_PARCELA, "
            "ID_LOC, NR_TARLA, VECIN_N, VECIN_S, VECIN_E, VECIN_V, TITLU_PROP_NR, TITLU_PROP_SERIA, "
            "DATE_TEHNICE, MENT_MOD_DETINERE, MENT_ACT_DOBANDIRE, MENT_ACT_INSTRAINARE, "
            "MENT_ARABIL_INTRA_HA, MENT_ARABIL_INTRA_ARI, NR_BF) values (:AN, :ID_PARCELA, "
            ":ID_LOCALITATE, :CF, :TOP, :NR_CADASTRAL, :NR_PARCELA, :ID_LOC, :NR_TARLA, :VECIN_N, "
            ":VECIN_S, :VECIN_E, :VECIN_V, :TITLU_PROP_NR, :TITLU_PROP_SERIA, :DATE_TEHNICE, "
            ":MENT_MOD_DETINERE, :MENT_ACT_DOBANDIRE, :MENT_ACT_INSTRAINARE, :MENT_ARABIL_INTRA_HA, "
            ":MENT_ARABIL_INTRA_ARI, :NR_BF)");
        // The update matches the record version too, so a PARCELE row changed since it was read is
        // left as it is.
        a.SqlActualizareObiect = QStringLiteral(
            "update PARCELE set ID_LOCALITATE = :ID_LOCALITATE, CF = :CF, TOP = :TOP, NR_TARLA = "
            ":NR_TARLA, NR_CADASTRAL = :NR_CADASTRAL, NR_PARCELA = :NR_PARCELA, ID_LOC = :ID_LOC, "
            "VECIN_N = :VECIN_N, VECIN_S = :VECIN_S, VECIN_E = :VECIN_E, VECIN_V = :VECIN_V, "
            "TITLU_PROP_NR = :TITLU_PROP_NR, TITLU_PROP_SERIA = :TITLU_PROP_SERIA, DATE_TEHNICE = "
            ":DATE_TEHNICE, MENT_MOD_DETINERE = :MENT_MOD_DETINERE, MENT_ACT_DOBANDIRE = "
            ":MENT_ACT_DOBANDIRE, MENT_ACT_INSTRAINARE = :MENT_ACT_INSTRAINARE, MENT_ARABIL_INTRA_HA = "
            ":MENT_ARABIL_INTRA_HA, MENT_ARABIL_INTRA_ARI = :MENT_ARABIL_INTRA_ARI, NR_BF = :NR_BF "
            "where (ID_PARCELA = :ID_PARCELA) and (AN = :AN) and (RDB$RECORD_VERSION = :VERSIUNE)");
        // The household's association and surfaces of a parcel removed for good are gone by now;
        // the parcel's row goes only when no other household holds it.
        a.SqlStergereObiect =
            QStringLiteral("delete from PARCELE P where (P.AN = :AN) and (P.ID_PARCELA = :ID_PARCELA) and "
                           "not exists (select 1 from ASOCIERE_PARCELA AP where (AP.AN = P.AN) and "
                           "(AP.ID_PARCELA = P.ID_PARCELA))");
        return a;
    }();
    return descriptor;
}

bool TModelParcele::PoateEdita(TContinutParcela continut)
{
    // Only the sold mark and the two row numbers are read-only; every other content can be edited.
    return continut != TContinutParcela::Instrainat && continut != TContinutParcela::NrCrt &&
           continut != TContinutParcela::CodRand;
}

TModelParcele::TModelParcele(TZubVirtualGridList &linii, const TListaCategFol &categorii)
    : TModelAsocieri(Descriptor(), linii), categorii_(categorii)
{
}

// Runs one query per row, reusing q with a new parcel id each time. A row with no SUPR_PARCELA row
// keeps its defaults. The category is set only when the join found it, for example code 12 named
// Arabil gives 12 | Arabil, but the surfaces are read either way.
void TModelParcele::DupaIncarcare(int idR)
{
    // the household's first surface row of the parcel; one of a category the year does not know comes last
    static const QString sqlSuprafete = QStringLiteral(
        "select first 1 SP.SUPR_IV, SP.SUPR_EV, CCT.ID_CAT_TEREN, CCT.COD_RAND, CCT.DENUMIRE from "
        "SUPR_PARCELA SP "
        "left join CFG_CATEG_TEREN CCT on (SP.AN = CCT.AN) and (SP.ID_CAT_TEREN = CCT.ID_CAT_TEREN) "
        "where (SP.AN = :AN) and (SP.ID_R = :ID_R) and (SP.ID_PARCELA = :ID_PARCELA) "
        "order by CCT.COD_RAND_INT nulls last, CCT.COD_RAND nulls last");
    TransactionGuard garda(*gTr, TransactionGuard::JoinActive);
    Query q(*gTr);
    QueryFolosit folosit(q, sqlSuprafete);
    for (int i = 0; i < Count(); ++i) {
        TLinieParcela &l = *Linie(i);
        // q is closed before it is bound again, since the same query serves every row.
        q.Close();
        q.ParamByName("AN").SetAsInteger(DM->AnulDeLucru);
        q.ParamByName("ID_R").SetAsInteger(idR);
        q.ParamByName("ID_PARCELA").SetAsInteger(l.ID_PARCELA);
        q.Open();
        if (q.Eof())
            continue;
        if (!q.Fields(2).IsNull()) {
            l.IdCategorie = q.Fields(2).AsInteger();
            l.Categorie = Text(q, "COD_RAND") + QStringLiteral(" | ") + Text(q, "DENUMIRE");
        }
        l.CitesteSuprafete(q);
    }
}

TLinieParcela &TModelParcele::AdaugaParcela()
{
    return static_cast<TLinieParcela &>(AdaugaLinie());
}

// Lists the working year's parcels that at least one household marks sold and none marks unsold.
// Each title starts with the locality and adds each present field with its label. For example,
// with CF 123, no TOP and place Vale, the title is Localitate: A, numar CF: 123 situata in: Vale.
std::vector<std::pair<std::int32_t, QString>> TModelParcele::ParceleInstrainate()
{
    std::vector<std::pair<std::int32_t, QString>> parcele;
    TransactionGuard garda(*gTr, TransactionGuard::JoinActive);
    Query q(*gTr);
    QueryFolosit folosit(
        q, QStringLiteral("select P.ID_PARCELA, P.CF, P.TOP, P.NR_CADASTRAL, P.NR_PARCELA, C.DENUMIRE as "
                          "DEN_LOCALITATE, L.DENUMIRE as DEN_LOC from PARCELE P "
                          "left join CFG_LOCALITATI C on P.ID_LOCALITATE = C.ID_LOCALITATE "
                          "left join LOCURI L on P.ID_LOC = L.ID_LOC where (P.AN = :AN) and "
                          "exists (select 1 from ASOCIERE_PARCELA A1 where (A1.AN = P.AN) and "
                          "(A1.ID_PARCELA = P.ID_PARCELA) and (A1.VANDUT = 'DA')) and "
                          "not exists (select 1 from ASOCIERE_PARCELA A2 where (A2.AN = P.AN) and "
                          "(A2.ID_PARCELA = P.ID_PARCELA) and (A2.VANDUT = 'NU')) order by P.ID_PARCELA"));
    q.ParamByName("AN").SetAsInteger(DM->AnulDeLucru);
    for (q.Open(); !q.Eof(); q.Next()) {
        QString titlu = QStringLiteral("Localitate: ") + Text(q, "DEN_LOCALITATE");
        for (const auto &[camp, eticheta] :
             {std::pair{"CF", ", numar CF: "}, std::pair{"TOP", ", numar TOP: "},
              std::pair{"NR_CADASTRAL", ", numar cadastral: "}, std::pair{"NR_PARCELA", ", numar parcela: "},
              std::pair{"DEN_LOC", " situata in: "}})
            if (!q.FieldByName(QLatin1String(camp)).IsNull())
                titlu += QLatin1String(eticheta) + Text(q, camp);
        parcele.emplace_back(q.FieldByName("ID_PARCELA").AsInteger(), titlu);
    }
    return parcele;
}

bool TModelParcele::PreiaParcela(std::int32_t idParcela, const QString &titlu)
{
    if (!Intrebari().Intrebare(QStringLiteral("Doriti sa adaugati parcela: ") + titlu + QStringLiteral("?")))
        return false;
    // A parcel already in the list is only marked as not sold; no row is added.
    for (int i = 0; i < Count(); ++i)
        if (Linie(i)->ID_PARCELA == idParcela) {
            Linie(i)->Vandut = false;
            return true;
        }
    TransactionGuard garda(*gTr, TransactionGuard::JoinActive);
    Query q(*gTr);
    {
        QueryFolosit folosit(
            q,
            QStringLiteral("select P.RDB$RECORD_VERSION as VERSIUNE_PARCELA, P.*, CL.DENUMIRE as LOCALITATE, "
                           "L.DENUMIRE as LOCUL, cast(null as char(2)) as VANDUT from PARCELE P "
                           "left join CFG_LOCALITATI CL on P.ID_LOCALITATE = CL.ID_LOCALITATE "
                           "left join LOCURI L on P.ID_LOC = L.ID_LOC "
                           "where (P.AN = :AN) and (P.ID_PARCELA = :ID_PARCELA)"));
        q.ParamByName("AN").SetAsInteger(DM->AnulDeLucru);
        q.ParamByName("ID_PARCELA").SetAsInteger(idParcela);
        q.Open();
        // Returns false when the user declines, or when the parcel row is not found.
        if (q.Eof())
            return false; // removed meanwhile
        TLinieParcela &linie = AdaugaParcela();
        linie.Citeste(q); // its remarks start as the parcel's own
    }
    // The row added inside the block is reached again as the last row.
    TLinieParcela &linie = *Linie(Count() - 1);
    // any household's surface rows; with several, the last by household and category
    QueryFolosit folosit(q, QStringLiteral("select SUPR_IV, SUPR_EV, ID_CAT_TEREN from SUPR_PARCELA where "
                                           "(AN = :AN) and (ID_PARCELA = :ID_PARCELA) order by ID_R desc, "
                                           "ID_CAT_TEREN desc nulls first"));
    q.ParamByName("AN").SetAsInteger(DM->AnulDeLucru);
    q.ParamByName("ID_PARCELA").SetAsInteger(idParcela);
    q.Open();
    if (!q.Eof()) {
        // A NULL category becomes -1. ActualizeazaCategoria then leaves the caption unchanged when
        // no configured category matches.
        linie.IdCategorie = q.Fields(2).IsNull() ? -1 : q.Fields(2).AsInteger();
        ActualizeazaCategoria(linie);
        linie.CitesteSuprafete(q);
    }
    return true;
}

// Only marks the row sold after confirmation; nothing is written until the model is saved.
bool TModelParcele::InstraineazaParcela(TLinieParcela &linie)
{
    if (!Intrebari().Intrebare(
            QStringLiteral("Sigur doriti sa instrainati parcela ") + QStringLiteral("din localitatea ") +
            linie.Localitate + QStringLiteral(" cu numar top: ") + linie.TOP +
            QStringLiteral(", numar CF: ") + linie.CF + QStringLiteral(", numar cadastral: ") +
            linie.NR_CADASTRAL + QStringLiteral(" si numar parcela: ") + linie.NR_PARCELA +
            QStringLiteral("?")))
        return false;
    linie.Vandut = true;
    return true;
}

// Asks first, with a note pointing to the command that takes a parcel out of the household
// instead. The PARCELE row itself is deleted only when no household still holds it, as
// SqlStergereObiect requires.
bool TModelParcele::StergeParcela(TLinieParcela &linie)
{
    const QStringList randuri{QStringLiteral("Sigur doriti sa stergeti in mod definitiv parcela ") +
                                  QStringLiteral("din localitatea ") + linie.Localitate +
                                  QStringLiteral(" cu numar top ") + linie.TOP +
                                  QStringLiteral(" si numar CF ") + linie.CF + QStringLiteral("?"),
                              QString(),
                              QStringLiteral("Nota: Daca parcela pe care doriti sa o sterge a fost"),
                              QStringLiteral("  vanduta sau instrainata in orice fel, utilizati comanda"),
                              QStringLiteral("  \"sterge parcela din evidenta omului\" pentru ca apoi"),
                              QStringLiteral("  sa adaugati parcela in evidenta unei alte gospodari.")};
    if (!Intrebari().Intrebare(randuri.join(QStringLiteral("\r\n"))))
        return false;
    StergeLinie(linie);
    return true;
}

// A surface edit is checked as a pair: the new part, plus the row's other part of the same zone.
// For example, typing 50 ari intravilan on a row with 2 ha checks (2, 50). Texts are checked only
// against the lengths from ColoanaText, and other contents are not checked.
void TModelParcele::VerificaValoare(const TLinieParcela &linie, TContinutParcela continut,
                                    const TZubValoareDate &valoare) const
{
    using C = TContinutParcela;
    switch (continut) {
    case C::HaIntravilan:
    case C::AriIntravilan:
        VerificaSuprafataTastata(linie.NrCrt, QStringLiteral("Intravilan"),
                                 continut == C::HaIntravilan ? valoare.GetAsInteger() : linie.HaIntravilan,
                                 continut == C::AriIntravilan ? valoare.GetAsCurrency4Zecimale()
                                                              : linie.AriIntravilan);
        return;
    case C::HaExtravilan:
    case C::AriExtravilan:
        VerificaSuprafataTastata(linie.NrCrt, QStringLiteral("Extravilan"),
                                 continut == C::HaExtravilan ? valoare.GetAsInteger() : linie.HaExtravilan,
                                 continut == C::AriExtravilan ? valoare.GetAsCurrency4Zecimale()
                                                              : linie.AriExtravilan);
        return;
    default:
        break;
    }
    const auto [nume, lungime] = ColoanaText(continut);
    if (lungime > 0)
        VerificaTextDeStocat(valoare.GetAsString(), nume, lungime);
}

void TModelParcele::Stocheaza(TLinieParcela &linie, TContinutParcela continut, const TZubValoareDate &valoare,
                              int idAles)
{
    // The check runs before any field changes.
    VerificaValoare(linie, continut, valoare);
    using C = TContinutParcela;
    switch (continut) {
    case C::Localitate: {
        // An id of 0 or less is stored as -1.
        const int id = idAles > 0 ? idAles : -1;
        if (id != linie.ID_LOCALITATE) { // a place belongs to its locality
            linie.ID_LOC = -1;
            linie.Loc.clear();
        }
        linie.ID_LOCALITATE = id;
        linie.Localitate = valoare.GetAsString();
        break;
    }
    case C::Loc:
        linie.ID_LOC = idAles > 0 ? idAles : -1;
        linie.Loc = valoare.GetAsString();
        break;
    // Only the id is stored here; the caption is filled by ActualizeazaCategoria at the end.
    case C::Categorie:
        linie.IdCategorie = idAles > 0 ? idAles : -1;
        break;
    case C::HaIntravilan:
        linie.HaIntravilan = valoare.GetAsInteger();
        break;
    case C::AriIntravilan:
        linie.AriIntravilan = valoare.GetAsCurrency4Zecimale();
        break;
    case C::HaExtravilan:
        linie.HaExtravilan = valoare.GetAsInteger();
        break;
    case C::AriExtravilan:
        linie.AriExtravilan = valoare.GetAsCurrency4Zecimale();
        break;
    case C::Top:
        linie.TOP = valoare.GetAsString();
        break;
    case C::Cf:
        linie.CF = valoare.GetAsString();
        break;
    case C::NrBf:
        linie.NR_BF = valoare.GetAsInteger();
        break;
    case C::Mentiuni:
        linie.Mentiuni = valoare.GetAsString();
        break;
    // Reached by the read-only contents Instrainat, NrCrt and CodRand.
    default:
        throw Exception(QStringLiteral("Nu cunosc structura coloanei %1 pt anul: %2")
                            .arg(int(continut))
                            .arg(DM->AnulDeLucru));
    }
    ActualizeazaCategoria(linie);
}

// Searches linearly. If several categories share the id, the last one wins; with no match, the
// caption stays.
void TModelParcele::ActualizeazaCategoria(TLinieParcela &linie) const
{
    for (const TCategFol &c : categorii_)
        if (c.ID_CAT_TEREN == linie.IdCategorie)
            linie.Categorie = c.COD_RAND + QStringLiteral(" | ") + c.DENUMIRE;
}

// Fills the choice list for the Localitate, Loc and Categorie columns and leaves it untouched for
// any other column. For Loc, the columns and the no-data message are set first, so with no
// locality chosen the list stays empty with that message.
void TModelParcele::Variante(const TLinieParcela &linie, TContinutParcela continut,
                             TListaLiniiDeDateFiltrareCautareLink &lista, QString &mesaj) const
{
    if (continut == TContinutParcela::Localitate) {
        VarianteLocalitati(lista, mesaj);
    } else if (continut == TContinutParcela::Loc) {
        lista.StabilesteNumeColoane({QStringLiteral("Denumire")});
        lista.StabilesteDimensiuniColoane({256});
        lista.SetDoarDinLista(true);
        mesaj = QStringLiteral("Nu aveti locuri definite. Acestea se pot configura din meniul principal la "
                               "sectiunea \"Configurare \\ Localitati \\ Locuri\" a aplicatiei");
        if (linie.ID_LOCALITATE <= 0)
            return;
        TransactionGuard garda(*gTr, TransactionGuard::JoinActive);
        Query q(*gTr);
        QueryFolosit folosit(q, QStringLiteral("select ID_LOC, DENUMIRE from LOCURI where ID_LOCALITATE = "
                                               ":ID_LOCALITATE order by DENUMIRE, ID_LOC"));
        q.ParamByName("ID_LOCALITATE").SetAsInteger(linie.ID_LOCALITATE);
        for (q.Open(); !q.Eof(); q.Next())
            lista.AdaugaLinieDate(q.Fields(0).AsInteger(), {Text(q, "DENUMIRE")});
    } else if (continut == TContinutParcela::Categorie) {
        lista.StabilesteNumeColoane({QStringLiteral("Cod rand"), QStringLiteral("Denumire")});
        lista.StabilesteDimensiuniColoane({64, 256});
        lista.SetDoarDinLista(true);
        mesaj =
            QStringLiteral("Nu aveti categorii definite. Acestea se pot configura din meniul principal la "
                           "sectiunea \"Configurare \\ Terenuri in proprietate\" a aplicatiei");
        for (const TCategFol &c : categorii_)
            lista.AdaugaLinieDate(c.ID_CAT_TEREN, {c.COD_RAND, c.DENUMIRE});
    }
}

// Stops at the first non-empty row that lacks a locality (id 0 or less) or, when it has one, a
// category. For example, row 3 without a locality gives: Cap 02.b: La randul 3 nu ati introdus
// localitatea.
bool TModelParcele::Valideaza() const
{
    for (int i = 0; i < Count(); ++i) {
        const TLinieParcela &l = *Linie(i);
        if (l.EsteGoala())
            continue;
        const QString lipsa = l.ID_LOCALITATE <= 0  ? QStringLiteral("localitatea")
                              : l.IdCategorie == -1 ? QStringLiteral("categoria de folosinta")
                                                    : QString();
        if (!lipsa.isEmpty()) {
            Intrebari().Mesaj(
                QStringLiteral("Cap 02.b: La randul %1 nu ati introdus %2").arg(l.NrCrt, lipsa));
            return false;
        }
    }
    return true;
}

// Deletes all of the household's SUPR_PARCELA rows for the year, then inserts one row per
// non-empty parcel. After a save, each parcel has a single surface row for this household even if
// it had several before.
void TModelParcele::SalveazaProprii(Query &q, int idR)
{
    {
        QueryFolosit folosit(q,
                             QStringLiteral("delete from SUPR_PARCELA where (AN = :AN) and (ID_R = :ID_R)"));
        q.ParamByName("AN").SetAsInteger(DM->AnulDeLucru);
        q.ParamByName("ID_R").SetAsInteger(idR);
        q.ExecQuery();
    }
    QueryFolosit folosit(q, QStringLiteral("insert into SUPR_PARCELA (AN, ID_R, ID_PARCELA, ID_CAT_TEREN, "
                                           "SUPR_IV, SUPR_EV) values (:AN, :ID_R, :ID_PARCELA, "
                                           ":ID_CAT_TEREN, :SUPR_IV, :SUPR_EV)"));
    // The insert is prepared once, and its parameters are bound again for each row.
    q.Prepare();
    for (int i = 0; i < Count(); ++i) {
        const TLinieParcela &l = *Linie(i);
        if (l.EsteGoala())
            continue;
        q.ParamByName("AN").SetAsInteger(DM->AnulDeLucru);
        q.ParamByName("ID_R").SetAsInteger(idR);
        q.ParamByName("ID_PARCELA").SetAsInteger(l.IdDeScris());
        // A category of -1 binds NULL.
        LeagaId(q, "ID_CAT_TEREN", l.IdCategorie);
        q.ParamByName("SUPR_IV").SetAsCurrency(l.SuprIv());
        q.ParamByName("SUPR_EV").SetAsCurrency(l.SuprEv());
        q.ExecQuery();
    }
}

} // namespace glebar
