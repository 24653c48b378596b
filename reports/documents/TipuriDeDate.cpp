/*
 * Builds the list of field types that issued documents draw on: each type has a key, two flag bits
 * (required, names a member) and a look-up that queries the household's register data for the
 * working year (DM->AnulDeLucru) and returns a TPropunere of editor kind, proposed text and
 * variants. The constructor of TListaTipuriDeDate registers every type. CautaTip finds a type by
 * key, ignoring case. CreeazaEditor runs the type's Propune for a field and document and hands the
 * proposal to CreeazaFrameCimp. Every look-up opens its own Query on the shared transaction gTr
 * and binds AN and ID_R through Leaga.
 */
#include "reports/documents/TipuriDeDate.h"

#include "foundation/text/WinUtil.h"
#include "foundation/text/ZubSuprafete.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ValoriText.h"
#include "platform/database/Query.h"
#include "register/CalculFormula.h"
#include "register/DM.h"
#include "register/PerioadeRegistru.h"
#include "register/RanduriAnimale.h"
#include "reports/ListeRegistru.h"
#include "reports/documents/CimpuriDocument.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace glebar {

namespace {

// Fallback lines: the parcel and animal lists print these when the household has none.
// CuMentiunile introduces a non-empty remarks column, and SfarsitLinie (CRLF) joins the lines of
// every list proposal.
const QString NuDetineParcele = QStringLiteral("Nu deţine parcele înregistrate în registrul agricol!");
const QString NuDetineAnimale = QStringLiteral("Nu deţine animale înregistrate în registrul agricol!");
const QString CuMentiunile = QStringLiteral(" cu următoarele menţiuni: ");
const QString SfarsitLinie = QStringLiteral("\r\n");

// Binds AN (the working year) and ID_R of the query's parameters.
void Leaga(Query &q, int IdR)
{
    // Parameter names are matched ignoring case, so :an and :AN both bind. Parameters with other
    // names are left for the caller to set, for example through alti in PeRanduri. A query with no
    // ID_R parameter simply ignores the IdR passed.
    for (int i = 0; i < q.ParamCount(); ++i) {
        Param &p = q.Params(i);
        if (p.Name().compare(QLatin1String("AN"), Qt::CaseInsensitive) == 0)
            p.SetAsInteger(DM->AnulDeLucru);
        else if (p.Name().compare(QLatin1String("ID_R"), Qt::CaseInsensitive) == 0)
            p.SetAsInteger(IdR);
    }
}

// One text per row of sql (AN and ID_R bound, then alti), made by linie.
QStringList PeRanduri(const QString &sql, int IdR, const std::function<QString(Query &)> &linie,
                      const std::function<void(Query &)> &alti = {})
{
    // Each call opens its own query on the global transaction gTr. alti runs after Leaga, so it
    // can bind further parameters or overwrite AN and ID_R.
    Query q(*gTr);
    q.SetSQL(sql);
    Leaga(q, IdR);
    if (alti)
        alti(q);
    QStringList linii;
    // Rows are read in the SQL's order, and linie's text is added for every row, even an empty
    // one. Callers that collect into captured state instead return an empty QString and discard
    // the list.
    for (q.Open(); !q.Eof(); q.Next())
        linii << linie(q);
    return linii;
}

// The texts of the first column, NULL as empty, in the query's order.
QStringList Coloana(const QString &sql, int IdR, const std::function<void(Query &)> &alti = {})
{
    return PeRanduri(
        sql, IdR, [](Query &q) { return q.Fields(0).AsStringOrEmpty(); }, alti);
}

QString Primul(const QStringList &valori)
{
    // An empty list gives a null QString, which the proposals use as 'no value'.
    return valori.isEmpty() ? QString() : valori.first();
}

// Distinct non-empty values, at most MaximVariante.
QStringList Variante(const QStringList &valori)
{
    // The cap is checked before each value, so at most MaximVariante are kept. Whitespace-only
    // values are skipped, but kept values are not trimmed, so "Ion" and "Ion " both survive.
    // Example: {"", "A", "B", "A"} gives {"A", "B"}.
    QStringList variante;
    for (const QString &v : valori) {
        if (variante.size() >= MaximVariante)
            break;
        if (!v.trimmed().isEmpty() && !variante.contains(v))
            variante << v;
    }
    return variante;
}

QString Mentiuni(const Field &f)
{
    const QString text = f.AsStringOrEmpty();
    // Whitespace-only remarks give an empty text. Otherwise the untrimmed text follows
    // CuMentiunile, ready to be appended to a line.
    return text.trimmed().isEmpty() ? QString() : CuMentiunile + text;
}

QString Hectare(const Field &metriPatrati)
{
    return FormateazaValoareCompact(2, HectareDinMetriPatrati(metriPatrati.AsCurrency()));
}

QString Identificare(const char *coloana, int IdR)
{
    // The column name is spliced into the SQL text, so callers pass only fixed column literals.
    // Only the first row's value is used.
    return Primul(
        Coloana(QStringLiteral("select %1 from DATE_DE_IDENTIFICARE where (AN = :AN) and (ID_R = :ID_R)")
                    .arg(QLatin1String(coloana)),
                IdR));
}

// ---- The look-ups of the types ----------------------------------------------------------

using TFunctiePropunere = TPropunere (*)(int IdR, const QString &cimp, const QString &document);

TPropunere Configurare(const char *coloana)
{
    // CONFIGURARE is read with no household filter. The IdR of 0 binds nothing because the SQL has
    // no parameters. The first row gives the text and there are no variants.
    return {TFelEditor::Simplu,
            Primul(Coloana(QStringLiteral("select %1 from CONFIGURARE").arg(QLatin1String(coloana)), 0)),
            {}};
}

TPropunere Membri(const char *coloana, int IdR)
{
    // The first member's value becomes the default text, and the variants are the distinct
    // non-empty values. So the default can be empty while variants still exist.
    const QStringList valori =
        Coloana(QStringLiteral("select %1 from COMPONENTA where (AN = :AN) and (ID_R = :ID_R)")
                    .arg(QLatin1String(coloana)),
                IdR);
    return {TFelEditor::Variante, Primul(valori), Variante(valori)};
}

// The values stored for the same field of earlier documents of the same kind, newest first.
QStringList UltimeleValori(const QString &cimp, const QString &document)
{
    // At most 100 rows are read, ordered by document date and then id, both descending, so the
    // newest comes first. TIP and ID are bound by name in alti because Leaga binds only AN and
    // ID_R. The IdR of 0 binds nothing here.
    return Coloana(
        QStringLiteral("select first 100 DED.VALOARE from DOCUMENTE_EMISE DE, DOCUMENTE_EMISE_DETALII DED "
                       "where (DE.TIP_DOCUMENT = :TIP) and (DED.ID_DOCUMENT = DE.ID_DOCUMENT) and "
                       "(DED.IDENTIFICATOR = :ID) order by DE.DATA descending, DE.ID_DOCUMENT descending"),
        0, [&](Query &q) {
            q.ParamByName("TIP").SetAsString(document);
            q.ParamByName("ID").SetAsString(cimp);
        });
}

// The names recorded for a function title on any row of the signatures, in
// the order of the rows and of their five places.
TPropunere Semnatura(const QString &functie)
{
    // Builds five selects, one per signature place 1 to 5, and joins them with union all. Each
    // compares upper(NUME_FCTIE_n) with the same title, so the title must be given in upper case,
    // as the shown callers (PRIMAR, INTOCMIT, ...) do. LOC keeps the places in order within each
    // row.
    QStringList parti;
    for (int i = 1; i <= 5; ++i)
        parti << QStringLiteral("select ID_DOCUMENT, %1 as LOC, SEMN_FCTIE_%1 as SEMN from SEMNATURI where "
                                "upper(NUME_FCTIE_%1) = :NUME_FCTIE_%1")
                     .arg(i);
    const QStringList valori =
        Coloana(QStringLiteral("select SEMN from (") + parti.join(QStringLiteral(" union all ")) +
                    QStringLiteral(") order by ID_DOCUMENT, LOC"),
                0, [&](Query &q) {
                    for (int i = 1; i <= 5; ++i)
                        q.ParamByName(QStringLiteral("NUME_FCTIE_%1").arg(i)).SetAsString(functie);
                });
    // The default is the first variant rather than the first raw value, so an empty signature on
    // the earliest row does not become the default.
    const QStringList variante = Variante(valori);
    return {TFelEditor::Variante, Primul(variante), variante};
}

// Chapter II land of the rows the land certificate lists, in square metres:
// in all, inside the locality and in other localities.
struct TTerenCapitolulII
{
    // All three stay 0 when the query returns no row or a sum is NULL.
    Currency Total = 0;
    Currency PeRaza = 0;
    Currency InAlteLocalitati = 0;
};

TTerenCapitolulII TerenCapitolulII(int IdR)
{
    Query q(*gTr);
    // CoduriTerenuri picks the row codes for the working year's form. sum() over no rows yields
    // one row of NULLs, which the IsNull checks below turn into 0.
    q.SetSQL(QStringLiteral("select sum(coalesce(TP.SUPR, 0)) as SUPR, sum(coalesce(TP.SUPR_LOCAL, 0)) as "
                            "SUPR_LOCAL, sum(coalesce(TP.SUPR_EXTRA, 0)) as SUPR_EXTRA from TEREN_IN_PROP_FP "
                            "TP, CFG_CATEG_TEREN CFG where (TP.ID_CAT_TEREN = CFG.ID_CAT_TEREN) and (TP.AN = "
                            "CFG.AN) and (TP.AN = :AN) and (TP.ID_R = :ID_R) and (CFG.COD_RAND in (%1))")
                 .arg(CoduriTerenuri(DM->AnulDeLucru)));
    Leaga(q, IdR);
    q.Open();
    TTerenCapitolulII teren;
    if (!q.Eof()) {
        teren.Total = q.FieldByName("SUPR").IsNull() ? 0 : q.FieldByName("SUPR").AsCurrency();
        teren.PeRaza = q.FieldByName("SUPR_LOCAL").IsNull() ? 0 : q.FieldByName("SUPR_LOCAL").AsCurrency();
        teren.InAlteLocalitati =
            q.FieldByName("SUPR_EXTRA").IsNull() ? 0 : q.FieldByName("SUPR_EXTRA").AsCurrency();
    }
    return teren;
}

// Chapter III row 01 without a surface: what the line can say and stay true
// beside the chapter II land listed under it.
QString FaraRandul01(int IdR)
{
    const TTerenCapitolulII teren = TerenCapitolulII(IdR);
    // Example: no land at all gives the first sentence. Land only in other localities (PeRaza 0,
    // InAlteLocalitati above 0) gives the second. Any other case, such as land inside the
    // locality, gives the third, which says only that row 01 is not recorded.
    if (teren.Total <= 0 && teren.PeRaza <= 0 && teren.InAlteLocalitati <= 0)
        return QStringLiteral("NU deţine terenuri agricole în proprietate!");
    if (teren.PeRaza <= 0 && teren.InAlteLocalitati > 0)
        return QStringLiteral("NU deţine terenuri agricole în proprietate pe raza localităţii!");
    return QStringLiteral("nu este înscrisă în registrul agricol.");
}

TPropunere TerenAgricolTotal(int IdR)
{
    Query q(*gTr);
    // Reads chapter III row 01. A NULL surface leaves text empty so that FaraRandul01 supplies the
    // sentence, but the remarks are kept and appended in either case.
    q.SetSQL(QStringLiteral("select SUPR, MENTIUNI from UTILIZARE_SUPR_AGR USA, CFG_SUPR_AGR CSA where "
                            "(USA.ID_MOD_UTIL = CSA.ID_MOD_UTIL) and (CSA.COD_RAND = '01') and (USA.AN = "
                            "CSA.AN) and (USA.AN = :AN) and (USA.ID_R = :ID_R)"));
    Leaga(q, IdR);
    q.Open();
    QString text;
    QString mentiuni;
    if (!q.Eof()) {
        const Field &supr = q.FieldByName("SUPR");
        if (!supr.IsNull()) {
            const Currency s = supr.AsCurrency();
            // Whole hectares from HaDinSuprafata, then the rest in ares from AriDinSuprafata, as
            // "N ha, M ari".
            text = QString::number(HaDinSuprafata(s)) + QStringLiteral(" ha, ") +
                   FormateazaValoareCompact(2, AriDinSuprafata(s)) + QStringLiteral(" ari");
        }
        mentiuni = Mentiuni(q.FieldByName("MENTIUNI"));
    }
    // The query is closed before FaraRandul01 runs a query of its own.
    q.Close();
    if (text.isEmpty())
        text = FaraRandul01(IdR);
    return {TFelEditor::Simplu, text + mentiuni, {}};
}

TPropunere TerenuriAgricole(int IdR)
{
    // One line per chapter II row of the year's codes, ordered by COD_RAND cast to an integer, so
    // '10' comes after '09'. A NULL surface prints only the name and the remarks.
    QStringList linii = PeRanduri(
        QStringLiteral(
            "select COD_RAND, DENUMIRE, SUPR, MENTIUNI from TEREN_IN_PROP_FP TP, CFG_CATEG_TEREN CFG "
            "where (TP.ID_CAT_TEREN = CFG.ID_CAT_TEREN) and (TP.AN = CFG.AN) and (TP.AN = :AN) and "
            "(ID_R = :ID_R) and (COD_RAND in (%1)) order by cast(COD_RAND as integer)")
            .arg(CoduriTerenuri(DM->AnulDeLucru)),
        IdR, [](Query &q) {
            QString linie = DenumireFaraFormula(q.FieldByName("DENUMIRE").AsStringOrEmpty());
            if (!q.FieldByName("SUPR").IsNull())
                linie += QStringLiteral(": ") + Hectare(q.FieldByName("SUPR")) + QStringLiteral(" ha");
            return linie + Mentiuni(q.FieldByName("MENTIUNI"));
        });
    if (linii.isEmpty())
        linii << QStringLiteral("Nu deţine terenuri agricole înregistrate în registrul agricol!");
    return {TFelEditor::Lista, linii.join(SfarsitLinie), {}};
}

TPropunere Animale(int IdR)
{
    // each species the household holds, once; heads are whole numbers
    const int an = DM->AnulDeLucru;
    // Only rows with CANT_S1 > 0 that pass the species filter from SqlRandAnimaleSpecie are read.
    // The year is captured so the lambda can ask RandAnimaleInCapete whether the row counts heads,
    // passing whether STANDARD is 'D'. Example: 1 gives " cap", 3 gives " capete".
    QStringList linii = PeRanduri(
        QStringLiteral(
            "select CAD.COD_RAND, CAD.DENUMIRE, CAD.STANDARD, AD.CANT_S1 from ANIMALE_DOMESTICE AD, "
            "CFG_ANIMALE_DOMESTICE CAD where (AD.ID_ANIMAL_DOM = CAD.ID_ANIMAL_DOM) and (AD.AN = "
            "CAD.AN) and (AD.AN = :AN) and (AD.ID_R = :ID_R) and (AD.CANT_S1 > 0) and %1 order by "
            "cast(COD_RAND as integer)")
            .arg(SqlRandAnimaleSpecie(QStringLiteral("CAD"), an)),
        IdR, [an](Query &q) {
            const QString cod = q.FieldByName("COD_RAND").AsStringOrEmpty();
            const std::int64_t numar = q.FieldByName("CANT_S1").AsInt64();
            QString linie = DenumireFaraFormula(q.FieldByName("DENUMIRE").AsStringOrEmpty()) +
                            QStringLiteral(": ") + QString::number(numar);
            if (RandAnimaleInCapete(cod, q.FieldByName("STANDARD").AsStringOrEmpty() == QLatin1String("D"),
                                    an))
                linie += numar == 1 ? QStringLiteral(" cap") : QStringLiteral(" capete");
            return linie;
        });
    if (linii.isEmpty())
        linii << NuDetineAnimale;
    return {TFelEditor::Lista, linii.join(SfarsitLinie), {}};
}

// ---- The parcels ----------------------------------------------------------------------

// A parcel's surface on one land category (each row recorded).
struct TSuprafataParcela
{
    int IdCategorie = 0;
    QString Denumire;          // without its formula
    // True only when both SUPR_IV and SUPR_EV are NULL. A row that records 0 is not Nula.
    bool Nula = true;          // neither part recorded
    Currency MetriPatrati = 0; // inside and outside the village together
};

// A parcel of the household as the certificates print it.
struct TParcelaDeTiparit
{
    QString Localitate;
    QString Locul;
    QString BlocFizic; // empty when none
    QString Mentiuni;  // " cu următoarele menţiuni: ..." or empty
    // In the order of the categories; a total category only where the parcel
    // has no row on a category the total adds up, so that each area counts once.
    std::vector<TSuprafataParcela> Suprafete;
};

// For each total land category of the year (by ID_CAT_TEREN), the categories
// it adds up: those its formula adds, and theirs in turn when they are totals.
std::map<int, std::set<int>> CategoriiAdunate()
{
    struct TCategorie
    {
        int Id;
        int Cod;
        QString Formula;
    };
    std::vector<TCategorie> categorii;
    // Reads every land category of the working year. Only AN is bound, and the IdR of 0 is unused.
    // The lambda fills categorii and returns an empty text, so the list PeRanduri returns is
    // discarded.
    PeRanduri(QStringLiteral("select ID_CAT_TEREN, COD_RAND, FORMULA from CFG_CATEG_TEREN where (AN = :AN)"),
              0, [&categorii](Query &q) {
                  categorii.push_back({q.FieldByName("ID_CAT_TEREN").AsInteger(),
                                       CodRandCaNumar(q.FieldByName("COD_RAND").AsStringOrEmpty()),
                                       q.FieldByName("FORMULA").AsStringOrEmpty()});
                  return QString();
              });
    std::map<int, std::set<int>> adunate;
    // For each category with a formula, the formulas are walked with an explicit stack. Every
    // category matched by a non-minus term joins gasite, and a newly added category that has a
    // formula is pushed so its own terms are followed. Because insert().second is false for a
    // category already found, cycles end. Example: if 01's formula adds 02 and 03, and 02's adds
    // 04 and 05, then 01 adds up {02, 03, 04, 05}.
    for (const TCategorie &total : categorii) {
        if (FormulaGoala(total.Formula))
            continue;
        std::set<int> &gasite = adunate[total.Id];
        std::vector<QString> deCitit{total.Formula};
        while (!deCitit.empty()) {
            const QString formula = deCitit.back();
            deCitit.pop_back();
            for (const TTermenFormula &termen : TermeniFormula(formula)) {
                // Subtracted terms are skipped, so only categories whose area the total adds are
                // counted as contained in it.
                if (termen.Minus)
                    continue;
                // The check c.Id != total.Id keeps a total out of its own set, even when a term's
                // range covers its own code.
                for (const TCategorie &c : categorii)
                    if (c.Id != total.Id && termen.Cuprinde(c.Cod) && gasite.insert(c.Id).second &&
                        !FormulaGoala(c.Formula))
                        deCitit.push_back(c.Formula);
            }
        }
    }
    return adunate;
}

// The household's parcels of the working year, each with its surfaces.
std::vector<TParcelaDeTiparit> ParceleDeTiparit(int IdR)
{
    const std::map<int, std::set<int>> adunate = CategoriiAdunate();
    Query parcele(*gTr);
    // The left outer joins keep parcels that have no locality or place; those names then come back
    // empty.
    parcele.SetSQL(QStringLiteral(
        "select distinct P.ID_PARCELA, P.NR_BF, AP.MENTIUNI, CL.DENUMIRE as LOCALITATE, L.DENUMIRE as LOCUL "
        "from PARCELE P inner join ASOCIERE_PARCELA AP on (AP.ID_PARCELA = P.ID_PARCELA) and (AP.AN = P.AN) "
        "left outer join CFG_LOCALITATI CL on P.ID_LOCALITATE = CL.ID_LOCALITATE left outer join LOCURI L "
        "on P.ID_LOC = L.ID_LOC where (P.AN = :AN) and (AP.ID_R = :ID_R) order by P.ID_PARCELA"));
    Leaga(parcele, IdR);
    // every parcel's surfaces in one reading, not one query per parcel
    std::map<int, std::vector<TSuprafataParcela>> suprafete;
    Query q(*gTr);
    // Ordering by category code makes each parcel's vector follow category order and keeps rows of
    // the same category next to each other. ParceleAPIA groups its lines on that adjacency.
    q.SetSQL(QStringLiteral(
        "select SP.ID_PARCELA, SP.ID_CAT_TEREN, CCT.DENUMIRE, SP.SUPR_IV, SP.SUPR_EV from SUPR_PARCELA SP, "
        "CFG_CATEG_TEREN CCT where (SP.ID_R = :ID_R) and (SP.AN = :AN) and (SP.AN = CCT.AN) and "
        "(SP.ID_CAT_TEREN = CCT.ID_CAT_TEREN) order by CCT.COD_RAND_INT, CCT.COD_RAND, SP.ID_CAT_TEREN"));
    Leaga(q, IdR);
    for (q.Open(); !q.Eof(); q.Next()) {
        const Field &iv = q.FieldByName("SUPR_IV");
        const Field &ev = q.FieldByName("SUPR_EV");
        TSuprafataParcela s;
        s.IdCategorie = q.FieldByName("ID_CAT_TEREN").AsInteger();
        s.Denumire = DenumireFaraFormula(q.FieldByName("DENUMIRE").AsStringOrEmpty());
        s.Nula = iv.IsNull() && ev.IsNull();
        // The inside and outside parts are added, with a NULL part counted as 0.
        s.MetriPatrati = (iv.IsNull() ? 0 : iv.AsCurrency()) + (ev.IsNull() ? 0 : ev.AsCurrency());
        suprafete[q.FieldByName("ID_PARCELA").AsInteger()].push_back(std::move(s));
    }
    q.Close();
    std::vector<TParcelaDeTiparit> rezultat;
    for (parcele.Open(); !parcele.Eof(); parcele.Next()) {
        TParcelaDeTiparit p;
        p.Localitate = parcele.FieldByName("LOCALITATE").AsStringOrEmpty();
        p.Locul = parcele.FieldByName("LOCUL").AsStringOrEmpty();
        p.BlocFizic = parcele.FieldByName("NR_BF").AsStringOrEmpty();
        p.Mentiuni = Mentiuni(parcele.FieldByName("MENTIUNI"));
        // A parcel with no surface rows keeps an empty Suprafete.
        if (const auto gasite = suprafete.find(parcele.FieldByName("ID_PARCELA").AsInteger());
            gasite != suprafete.end())
            p.Suprafete = gasite->second;
        std::set<int> categorii; // those the parcel has a surface on
        for (const TSuprafataParcela &s : p.Suprafete)
            if (!s.Nula) // a row without a surface counts no area twice
                categorii.insert(s.IdCategorie);
        // Drops a total category's row when the parcel has a non-null row on any category that
        // total adds up. Example: if 01 adds 02 and 03 and the parcel has rows on 01 and 02, the
        // 01 row is dropped and 02 stays. With a row on 01 alone, it stays.
        std::erase_if(p.Suprafete, [&](const TSuprafataParcela &s) {
            const auto total = adunate.find(s.IdCategorie);
            return total != adunate.end() && std::any_of(categorii.begin(), categorii.end(),
                                                         [&](int c) { return total->second.count(c) > 0; });
        });
        rezultat.push_back(std::move(p));
    }
    return rezultat;
}

const QString FaraCategorie = QStringLiteral("fără categorie de folosinţă înregistrată");

TPropunere Parcele(int IdR)
{
    QStringList linii;
    for (const TParcelaDeTiparit &p : ParceleDeTiparit(IdR)) {
        // Each parcel gives one line: locality and place, then every surface as name, block and
        // hectares. A parcel with no surfaces says FaraCategorie instead. Lines that are blank
        // after trimming are left out.
        QString linie = TextDinParti(QStringLiteral(", "), {{QStringLiteral("Loc. "), p.Localitate},
                                                            {QStringLiteral("locul: "), p.Locul}});
        // The block text is repeated after every category name on the line.
        const QString bloc = TextDinParti(QString(), {{QStringLiteral("; nr. bloc fizic: "), p.BlocFizic}});
        for (const TSuprafataParcela &s : p.Suprafete)
            linie += QStringLiteral(", ") + s.Denumire + bloc + QStringLiteral(": ") +
                     FormateazaValoareCompact(2, HectareDinMetriPatrati(s.MetriPatrati)) +
                     QStringLiteral(" HA");
        if (p.Suprafete.empty())
            linie += QStringLiteral(", ") + FaraCategorie + bloc;
        linie += p.Mentiuni;
        if (!linie.trimmed().isEmpty())
            linii << linie;
    }
    if (linii.isEmpty())
        linii << NuDetineParcele;
    return {TFelEditor::Lista, linii.join(SfarsitLinie), {}};
}

TPropunere ParceleAPIA(int IdR)
{
    QStringList linii;
    for (const TParcelaDeTiparit &p : ParceleDeTiparit(IdR)) {
        // A missing block prints as "BF. nr._____", leaving a blank on the form.
        const QString blocFizic =
            QStringLiteral("BF. nr.") + (p.BlocFizic.isEmpty() ? QStringLiteral("_____") : p.BlocFizic);
        const QString locul = TextDinParti(QStringLiteral(", "), {{QStringLiteral("Loc. "), p.Localitate},
                                                                  {QStringLiteral("locul: "), p.Locul},
                                                                  {QString(), blocFizic}});
        if (p.Suprafete.empty()) {
            linii << locul + QStringLiteral(" - ") + FaraCategorie;
            continue;
        }
        // The line count before this parcel is kept so that a parcel whose rows are all Nula still
        // gets one line at the end.
        const qsizetype inainte = linii.size();
        // a heading with its total over each category's blocks
        for (auto s = p.Suprafete.begin(); s != p.Suprafete.end();) {
            // Finds the end of the run of adjacent rows with the same category. Each run gives a
            // heading with the run's total hectares, then one line per non-null row. Example: rows
            // of 1.2 ha and 0.5 ha give a heading totalling 1.7 ha, then two block lines.
            const auto sfarsit = std::find_if(s, p.Suprafete.end(), [&](const TSuprafataParcela &alta) {
                return alta.IdCategorie != s->IdCategorie;
            });
            Currency total = 0;
            QStringList liniiCategorie;
            for (auto r = s; r != sfarsit; ++r) {
                if (r->Nula)
                    continue;
                const Currency ha = HectareDinMetriPatrati(r->MetriPatrati);
                total += ha;
                liniiCategorie << blocFizic + QStringLiteral(" - ") + FormateazaValoareCompact(2, ha) +
                                      QStringLiteral(" HA");
            }
            // The heading appears only for a non-zero total, but the run's lines are added even
            // without it.
            if (total != 0)
                linii << s->Denumire + QLatin1Char(' ') + FormateazaValoareCompact(2, total) +
                             QStringLiteral(" ha situate în ");
            linii << liniiCategorie;
            s = sfarsit;
        }
        if (linii.size() == inainte) // rows without a surface: the parcel is the household's all the same
            linii << locul + QStringLiteral(" - fără suprafaţă înregistrată");
    }
    if (linii.isEmpty())
        linii << NuDetineParcele;
    return {TFelEditor::Lista, linii.join(SfarsitLinie), {}};
}

// ---- The types -----------------------------------------------------------------------------

// What a type asks of its field beside its look-up.
enum TFelCimp : unsigned { Liber = 0, Necesar = 1, Membru = 2 };

// Turns a plain look-up function into a type: a key, the TFelCimp bits, and Propune passing all
// three arguments through to the function.
class TTipDeDateDinTabel : public TTipDeDateDeFolositInDocument
{
public:
    TTipDeDateDinTabel(const char *cheie, TFunctiePropunere propune, unsigned fel = Liber)
        : cheie_(QString::fromLatin1(cheie)), propune_(propune), fel_(fel)
    {
    }
    QString Cheie() const override { return cheie_; }
    // Necesar and Membru are separate bits, so Necesar | Membru sets both flags.
    bool Obligatoriu() const override { return (fel_ & Necesar) != 0; }
    bool NumesteMembru() const override { return (fel_ & Membru) != 0; }
    TPropunere Propune(int IdR, const QString &cimp, const QString &document) const override
    {
        return propune_(IdR, cimp, document);
    }

private:
    QString cheie_;
    TFunctiePropunere propune_;
    unsigned fel_;
};

class TTipDeDate_DenumirePrimarie final : public TTipDeDateDinTabel
{
public:
    TTipDeDate_DenumirePrimarie()
        : TTipDeDateDinTabel("denumireprimarie", [](int, const QString &, const QString &) {
              return Configurare("DENUMIRE_PRIMARIE");
          })
    {
    }
    void Valoare(int IdR, QString &valoare) const override
    {
        // The look-up ignores the household, field and document, so Valoare fills the field with
        // the proposed text and needs no editor.
        valoare = Propune(IdR, QString(), QString()).Text;
    }
};

class TTipDeDate_Judet final : public TTipDeDateDinTabel
{
public:
    TTipDeDate_Judet()
        : TTipDeDateDinTabel("judet",
                             [](int, const QString &, const QString &) { return Configurare("JUDET"); })
    {
    }
    void Valoare(int IdR, QString &valoare) const override
    {
        valoare = Propune(IdR, QString(), QString()).Text;
    }
};

// The holder's name: a legal entity's own name first, then the members'.
TPropunere Titular(int IdR, const QString &, const QString &)
{
    // For a legal entity (TIP 3 or 4), DEN_UNIT becomes the text and moves to the front of the
    // variants without a duplicate. The list is then cut back to MaximVariante by dropping from
    // the end, so with a full list the last member name drops.
    TPropunere p = Membri("NUME", IdR);
    const QString unitate = Primul(Coloana(
        QStringLiteral("select DEN_UNIT from DATE_DE_IDENTIFICARE where (AN = :AN) and (ID_R = :ID_R) and "
                       "(TIP in (3, 4))"),
        IdR));
    if (!unitate.trimmed().isEmpty()) {
        p.Text = unitate;
        p.Variante.removeAll(unitate);
        p.Variante.prepend(unitate);
        while (p.Variante.size() > MaximVariante)
            p.Variante.removeLast();
    }
    return p;
}

// The addresses a certificate names, as the household sheet names them.
struct TAdreseTitular
{
    bool Juridica = false;  // a legal entity: its seat
    QString DomiciliuSediu; // the domicile of a person, the seat of a legal entity
    QString Gospodaria;     // the household's address in the commune, where it is not the domicile or seat
};

TAdreseTitular AdreseTitular(int IdR)
{
    Query q(*gTr);
    q.SetSQL(QStringLiteral(
        "select DI.TIP, CL.DENUMIRE, DI.ADR_STR, DI.ADR_NR, DI.ADR_BL, DI.ADR_SC, DI.ADR_ET, DI.ADR_AP, "
        "DI.DS_LOCALITATE, DI.DS_JUDET, DI.DS_STR, DI.DS_NR, DI.DS_BL, DI.DS_SC, DI.DS_ET, DI.DS_AP, "
        "DI.LOCALITATE, DI.JUDET from DATE_DE_IDENTIFICARE DI left outer join CFG_LOCALITATI CL on "
        "(CL.ID_LOCALITATE = DI.ID_LOCALITATE) where (DI.AN = :AN) and (DI.ID_R = :ID_R)"));
    Leaga(q, IdR);
    q.Open();
    TAdreseTitular a;
    // Without an identification row, every address is empty and Juridica is false.
    if (q.Eof())
        return a;
    // Reads a column's text, with NULL as empty.
    const auto v = [&q](const QString &coloana) { return q.FieldByName(coloana).AsStringOrEmpty(); };
    // locality, street and number, block, staircase, floor, flat, county
    const auto adresa = [&v](const QString &localitate, const QString &p, const QString &judet) {
        // p picks the column set: ADR_ for the household or DS_ for the domicile or seat. Street
        // and number are joined with a space into one part. The household's address is given no
        // county.
        return TextDinParti(
            QStringLiteral(", "),
            {{QStringLiteral("localitatea "), localitate},
             {QString(), TextDinParti(QStringLiteral(" "), {{QStringLiteral("str. "), v(p + "STR")},
                                                            {QStringLiteral("nr. "), v(p + "NR")}})},
             {QStringLiteral("bl. "), v(p + "BL")},
             {QStringLiteral("sc. "), v(p + "SC")},
             {QStringLiteral("et. "), v(p + "ET")},
             {QStringLiteral("ap. "), v(p + "AP")},
             {QStringLiteral("judeţul "), judet}});
    };
    // A NULL TIP counts as 1. Types 3 and 4 are legal entities, and types 2 and 4 keep a domicile
    // or seat in the DS_ columns.
    const int tip = q.FieldByName("TIP").IsNull() ? 1 : q.FieldByName("TIP").AsInteger();
    a.Juridica = tip == 3 || tip == 4;
    const QString gospodaria = adresa(v(QStringLiteral("DENUMIRE")), QStringLiteral("ADR_"), QString());
    // For types other than 2 and 4, the household's address is itself the domicile or seat, and
    // Gospodaria stays empty.
    if (tip != 2 && tip != 4) {
        a.DomiciliuSediu = gospodaria;
        return a;
    }
    // from elsewhere: the domicile or seat of its own; a legal entity's locality
    // and county stand for its seat's where the seat names none (the forms before 2010)
    QString localitate = v(QStringLiteral("DS_LOCALITATE"));
    QString judet = v(QStringLiteral("DS_JUDET"));
    if (a.Juridica && localitate.trimmed().isEmpty())
        localitate = v(QStringLiteral("LOCALITATE"));
    if (a.Juridica && judet.trimmed().isEmpty())
        judet = v(QStringLiteral("JUDET"));
    a.DomiciliuSediu = adresa(localitate, QStringLiteral("DS_"), judet);
    a.Gospodaria = gospodaria;
    return a;
}

TPropunere Domiciliu(int IdR)
{
    const TAdreseTitular a = AdreseTitular(IdR);
    // Empty for a legal entity. Sediu below does the reverse, and each call reads the
    // identification row again.
    return {TFelEditor::Simplu, a.Juridica ? QString() : a.DomiciliuSediu, {}};
}
TPropunere Sediu(int IdR)
{
    const TAdreseTitular a = AdreseTitular(IdR);
    return {TFelEditor::Simplu, a.Juridica ? a.DomiciliuSediu : QString(), {}};
}
TPropunere Gospodaria(int IdR)
{
    return {TFelEditor::Simplu, AdreseTitular(IdR).Gospodaria, {}};
}

TPropunere Gol(int, const QString &, const QString &)
{
    // Proposes nothing. chitanta is registered with this, so its field starts with no text and no
    // variants.
    return {};
}
TPropunere DateIdentificare(int IdR, const QString &, const QString &)
{
    // Only the members' names, without the legal entity's name that Titular puts first.
    return Membri("NUME", IdR);
}
// The members' CNPs, each with the name of its member.
TPropunere Cnp(int IdR, const QString &, const QString &)
{
    // The default text is the first row's CNP, even when it is empty. The variants are the
    // distinct non-empty CNPs, up to MaximVariante. Titulari gets the name of each kept CNP at the
    // same index, so the two lists stay parallel.
    TPropunere p{TFelEditor::Variante, QString(), {}, {}};
    bool primul = true;
    PeRanduri(QStringLiteral("select CNP, NUME from COMPONENTA where (AN = :AN) and (ID_R = :ID_R)"), IdR,
              [&p, &primul](Query &q) {
                  const QString cnp = q.Fields(0).AsStringOrEmpty();
                  if (primul)
                      p.Text = cnp;
                  primul = false;
                  if (p.Variante.size() < MaximVariante && !cnp.trimmed().isEmpty() &&
                      !p.Variante.contains(cnp)) {
                      p.Variante << cnp;
                      p.Titulari << q.Fields(1).AsStringOrEmpty();
                  }
                  return QString();
              });
    return p;
}
TPropunere An(int, const QString &, const QString &)
{
    return {TFelEditor::Simplu, QString::number(DM->AnulDeLucru), {}};
}

// Fits a look-up that needs only the household to the three-argument TFunctiePropunere signature,
// dropping the field and document. Each F gives a distinct plain function pointer.
template <TPropunere (*F)(int)> TPropunere DupaGospodarie(int IdR, const QString &, const QString &)
{
    return F(IdR);
}

TPropunere Rol(int IdR)
{
    return {TFelEditor::Simplu, Identificare("POZ_NR", IdR), {}};
}
TPropunere Vol(int IdR)
{
    return {TFelEditor::Simplu, Identificare("VOL", IdR), {}};
}
TPropunere Strada(int IdR)
{
    return {TFelEditor::Simplu, Identificare("ADR_STR", IdR), {}};
}
TPropunere NrCasa(int IdR)
{
    return {TFelEditor::Simplu, Identificare("ADR_NR", IdR), {}};
}
TPropunere Localitate(int IdR)
{
    // The inner join means a household with no matching locality gives no row and an empty text.
    return {TFelEditor::Simplu,
            Primul(Coloana(
                QStringLiteral("select DENUMIRE from DATE_DE_IDENTIFICARE DI, CFG_LOCALITATI CFG where "
                               "(DI.ID_LOCALITATE = CFG.ID_LOCALITATE) and (AN = :AN) and (ID_R = :ID_R)"),
                IdR)),
            {}};
}

TPropunere Scop(int, const QString &cimp, const QString &document)
{
    // No default text: only the distinct values stored for this field on earlier documents of the
    // same kind.
    return {TFelEditor::Variante, QString(), Variante(UltimeleValori(cimp, document))};
}
TPropunere ServiciuPublic(int, const QString &cimp, const QString &document)
{
    // The default is the newest stored value, even if it is blank. The variants are the distinct
    // non-empty ones.
    const QStringList valori = UltimeleValori(cimp, document);
    return {TFelEditor::Variante, Primul(valori), Variante(valori)};
}

// The title is a template argument, so each signer kind gets its own function pointer. The arrays
// below have static storage, which lets their address serve as that argument.
template <const char *Functie> TPropunere DupaFunctie(int, const QString &, const QString &)
{
    return Semnatura(QLatin1String(Functie));
}
constexpr char Primar[] = "PRIMAR";
constexpr char Intocmit[] = "INTOCMIT";
constexpr char Secretar[] = "SECRETAR";
constexpr char Referent[] = "REFERENT";

} // namespace

// The base version leaves the value unchanged, so only types that override it fill a field
// directly.
void TTipDeDateDeFolositInDocument::Valoare(int, QString &) const {}

TFrmCimpDatePentruDocument *
TTipDeDateDeFolositInDocument::CreeazaEditor(int IdR, QString &valoare, QWidget *owner,
                                             const QString &numeCimp, const QString &titlu,
                                             const QString &indiciu, const QString &numeDocument) const
{
    Q_UNUSED(valoare);
    // The current value is ignored. The editor is built from a fresh proposal for this field and
    // document.
    return CreeazaFrameCimp(Propune(IdR, numeCimp, numeDocument), owner, titlu, indiciu);
}

// Types are stored in registration order, and CautaTip returns the first key equal when case is
// ignored, so keys must differ even ignoring case.
TListaTipuriDeDate::TListaTipuriDeDate()
{
    // A type registered without a third argument is neither required nor names a member.
    const auto adauga = [this](const char *cheie, TFunctiePropunere f, unsigned fel = Liber) {
        tipuri_.push_back(std::make_unique<TTipDeDateDinTabel>(cheie, f, fel));
    };
    tipuri_.push_back(std::make_unique<TTipDeDate_DenumirePrimarie>());
    tipuri_.push_back(std::make_unique<TTipDeDate_Judet>());
    // the texts a document's sentences cannot do without
    adauga("chitanta", Gol);
    // dateidentificare and ComponentGospodarie are both required and both name a member. scop and
    // ServiciuPublic are required only.
    adauga("dateidentificare", Titular, Necesar | Membru);
    adauga("AN", An);
    adauga("rol", DupaGospodarie<Rol>);
    adauga("vol", DupaGospodarie<Vol>);
    adauga("localitate", DupaGospodarie<Localitate>);
    adauga("Strada", DupaGospodarie<Strada>);
    adauga("NrCasa", DupaGospodarie<NrCasa>);
    adauga("TerenAgricolTotal", DupaGospodarie<TerenAgricolTotal>);
    adauga("TerenuriAgricole", DupaGospodarie<TerenuriAgricole>);
    adauga("Animale", DupaGospodarie<Animale>);
    adauga("ComponentGospodarie", DateIdentificare, Necesar | Membru);
    adauga("scop", Scop, Necesar);
    adauga("primar", DupaFunctie<Primar>);
    adauga("Intocmit", DupaFunctie<Intocmit>);
    adauga("Secretar", DupaFunctie<Secretar>);
    adauga("Referent", DupaFunctie<Referent>);
    adauga("ServiciuPublic", ServiciuPublic, Necesar);
    adauga("parcele", DupaGospodarie<Parcele>);
    adauga("ParceleAPIA", DupaGospodarie<ParceleAPIA>);
    adauga("CNP", Cnp);
    // the holder's domicile (a person) or seat (a legal entity) and the
    // household's address where it is another
    adauga("Domiciliu", DupaGospodarie<Domiciliu>);
    adauga("Sediu", DupaGospodarie<Sediu>);
    adauga("Gospodaria", DupaGospodarie<Gospodaria>);
}

TListaTipuriDeDate::~TListaTipuriDeDate() = default;

const TTipDeDateDeFolositInDocument &TListaTipuriDeDate::CautaTip(const QString &cheie) const
{
    // Linear search over all types. An unknown key raises an Exception that names the key.
    for (const auto &tip : tipuri_)
        if (tip->Cheie().compare(cheie, Qt::CaseInsensitive) == 0)
            return *tip;
    throw Exception(QStringLiteral("Nu exista tipul de date ") + cheie);
}

QString CoduriTerenuri(int an)
{
    // Forms from 2010 on use rows 07 and 09 where earlier forms use 06. The text is spliced into
    // the IN (...) lists of the chapter II queries.
    return !FormulareDin2010(an) ? QStringLiteral("'01', '02', '03', '04', '06'")
                                 : QStringLiteral("'01', '02', '03', '04', '07', '09'");
}

std::int64_t HectareDinMetriPatrati(std::int64_t metriPatrati)
{
    // Integer division truncates toward zero: 15999 m² gives 1 ha.
    return metriPatrati / 10000;
}

} // namespace glebar
