/*
 * Describes each configuration page that edits one nomenclature table (table, key, columns,
 * limits, messages) and edits such a table's rows. Descriptors are built once into a static list,
 * and pages look them up by page class name. TNomenclator works from one descriptor d_ and the
 * shared transaction gTr. Incarca reads the working year's rows with their record versions.
 * Salveaza checks a row, rejects duplicates and then inserts it, or updates it only over the
 * version that was read. Sterge first counts what uses the row in the register and refuses while
 * anything does.
 */
#include "administration/configuration/NomenclatoareConfigurare.h"

#include "administration/configuration/SchimbareConfigurare.h"

#include "foundation/text/WideTools.h"
#include "platform/core/Exceptions.h"
#include "platform/database/Database.h"
#include "platform/database/Query.h"
#include "platform/database/QueryFolosit.h"
#include "register/CatalogCapitole.h"
#include "register/DM.h"

#include <QStringList>

#include <algorithm>
#include <cstring>

namespace glebar {

namespace {

using C = TCampNomenclator;

// The code column as most pages list it first, 65 wide; the building-category page uses its own.
const TColoanaNomenclator NrDeLinie{"Nr. de linie", 65, C::Cod};

// A page of the chapter pattern: a yearly table with COD_RAND, DENUMIRE,
// FORMULA, VIZIBIL and STANDARD, rows ordered by their code; the messages
// and the list's columns are the page's own.
TDescriptorNomenclator Tipar(const char *pagina, const char *dialog, const char *titlu,
                             const char *modificare, const char *tabel, const char *id, const char *generator)
{
    // Value-initialised, so every text or column pointer not set below stays null, and a null
    // column means the page has no such column.
    TDescriptorNomenclator d{};
    d.Pagina = pagina;
    d.Dialog = dialog;
    d.TitluDialog = titlu;
    d.TitluModificare = modificare;
    d.EtichetaCod = "Nr. linie";
    d.Tabel = tabel;
    d.ColoanaId = id;
    d.Generator = generator;
    d.ColoanaCod = "COD_RAND";
    d.ColoanaDenumire = "DENUMIRE";
    d.ColoanaFormula = "FORMULA";
    d.FormulaEditabila = true;
    d.AreAn = true;
    d.AreVizibil = true;
    // as the chapter pages order them; a code that is not a number is listed
    // too (by its first digits), so that it can be corrected here
    d.Ordine = "COD_RAND_INT, COD_RAND";
    // These lengths go to VerificaTextDeStocat in Salveaza; LungimeFormula is checked only when
    // the formula is editable.
    d.LungimeCod = 3;
    d.LungimeDenumire = 256;
    d.LungimeFormula = 256;
    // The chapter pattern refuses an empty code; pages that clear this check a code only when one
    // is given.
    d.CodObligatoriu = true;
    // Both adding and modifying look for another row with the same code; the building pages switch
    // one or both checks to the name.
    d.DublurAdaugare = TCheieDublura::Cod;
    d.DublurModificare = TCheieDublura::Cod;
    d.LatimeDialog = 432;
    return d;
}

// The data tables of the chapter catalogue that keep a nomenclature row by
// its id column: the chapter tables kept against the nomenclature, and those
// that name a row of it in a further column (a dwelling's material).
std::vector<TFolosireNomenclator> FolosiriCatalog(const char *coloanaId)
{
    // Each catalogue table matches when its main id column or any of its further columns has the
    // given name. Its data table is recorded with that name as the column that Folosire counts by.
    std::vector<TFolosireNomenclator> folosiri;
    for (const TTabelCapitol &t : CatalogCapitole()) {
        const bool alta = std::any_of(t.AlteColoane.cbegin(), t.AlteColoane.cend(),
                                      [&](const char *c) { return std::strcmp(c, coloanaId) == 0; });
        if (std::strcmp(t.ColoanaId, coloanaId) == 0 || alta)
            folosiri.push_back({t.TabelDate, coloanaId});
    }
    return folosiri;
}

// The page of a chapter nomenclature: its id column and generator are the
// chapter catalogue's, and a row is in use while any data table the
// catalogue keeps against the nomenclature holds it.
TDescriptorNomenclator TiparCapitol(const char *pagina, const char *dialog, const char *titlu,
                                    const char *modificare, const char *nomenclator)
{
    // Null when the nomenclature belongs to no chapter. This runs while Descriptori is built
    // during static initialisation, so the throw escapes that initialisation.
    const TTabelCapitol *capitol = CapitolNomenclator(nomenclator);
    if (!capitol)
        throw Exception(
            QStringLiteral("Nomenclatorul %1 nu este al niciunui capitol").arg(QLatin1String(nomenclator)));
    // No generator is passed, so Salveaza takes the id from "G_" followed by the id column.
    TDescriptorNomenclator d =
        Tipar(pagina, dialog, titlu, modificare, capitol->Nomenclator, capitol->ColoanaId, nullptr);
    d.Folosiri = FolosiriCatalog(capitol->ColoanaId);
    return d;
}

// The texts may hold {c}, {d} and {v}, which FormateazaMesajNomenclator replaces with the row's
// code, name and formula (or tick text).
void Mesaje(TDescriptorNomenclator &d, const char *cod, const char *denumire, const char *dublurAdaugare,
            const char *dublurModificare, const char *stergere)
{
    d.MesajCod = cod;
    d.MesajDenumire = denumire;
    d.MesajDublurAdaugare = dublurAdaugare;
    d.MesajDublurModificare = dublurModificare;
    d.IntrebareStergere = stergere;
}

// One descriptor d is reused, but each Tipar or TiparCapitol call replaces it whole, so no setting
// carries over from one page to the next. The order of push_back is the list's order.
std::vector<TDescriptorNomenclator> ConstruiesteDescriptori()
{
    std::vector<TDescriptorNomenclator> v;

    auto d = TiparCapitol("TFrmCfgTerenProprietate", "TAdaugaCategorieTeren", "Adauga Categorie Teren",
                          "Modifica teren:", "CFG_CATEG_TEREN");
    // CitesteVizibil adds VIZIBIL and STANDARD to the read. ScrieVizibilLaModificare also writes
    // VIZIBIL on update, whereas the other pages write it only when a row is added.
    d.CitesteVizibil = d.ScrieVizibilLaModificare = true;
    Mesaje(d, "Nu ati completat numarul de linie", "Nu ati completat denumirea categoriei",
           "Exista deja o inregistrare cu codul de rand {c}",
           "Exista deja o inregistrare cu codul de rand {c}", "Sigur dorit sa stergeti linia:{c}:{d}?");
    d.Coloane = {NrDeLinie,
                 {"Vizibil", 48, C::Vizibil, true},
                 {"Std", 48, C::Standard, true},
                 {"Denumire teren", 256, C::Denumire},
                 {"Formula", 256, C::Formula}};
    v.push_back(d);

    d = TiparCapitol("TFrmConfigurareAnimale", "TAdaugaCategorieAnimalDom",
                     "Adauga categorie animal domestic", "Modifica animal:", "CFG_ANIMALE_DOMESTICE");
    d.CitesteVizibil = true;
    Mesaje(d, "Nu ati completat numarul de linie", "Nu ati completat denumirea categoriei",
           "Exista deja o inregistrare cu numarul de linie {c}",
           "Exista deja o inregistrare cu codul de rand {c}", "Sigur doresti sa stergi linia {c}: {d}?");
    d.Coloane = {NrDeLinie, {"Denumire animal", 256, C::Denumire}, {"Formula", 164, C::Formula}};
    v.push_back(d);

    d = TiparCapitol("TFrmConfigurarePomiFructiferi", "TAdaugaSpeciePomiFructiferi",
                     "Adauga specie pomi fructiferi", "Modifica specie de pomi fructiferi",
                     "CFG_POMI_FRUCTIFERI");
    d.EtichetaCod = "Cod rand";
    Mesaje(d, "Nu ati completat numarul de linie corect.", "Nu ati completat denumirea categoriei",
           "Exista deja o inregistrare cu codul de rand {c}",
           "Mai exista o alta specie cu codul de rand:{c}: {d}", "Sigur doriti sa stergeti linia:{c}:{d}?");
    d.Coloane = {
        NrDeLinie, {"Denumire specie pom fructifer", 256, C::Denumire}, {"Formula", 164, C::Formula}};
    v.push_back(d);

    d = TiparCapitol("TFrmConfigurareSuprafataAgricola", "TAdaugaCategorieSuprafataAgricola",
                     "Adauga Categorie Suprafata Agricola", "Modifica categoriile suprafetelor",
                     "CFG_SUPR_AGR");
    d.CitesteVizibil = true;
    // Verifica refuses a code whose number is 100 or more: "99" passes, "100" is refused.
    d.CodMaxim = 100;
    Mesaje(d, "Nu ati completat numarul de cod!", "Nu ati completat denumirea!",
           "Mai exista o inregistrare cu numarul de cod:{c}",
           "Exista deja o inregistrare cu codul de rand: {c}:{d}",
           "Sunteti sigur ca doriti sa stergeti linia:{c}:{d}?");
    d.Coloane = {NrDeLinie,
                 {"Denumire mod de utilizare a suprafetei agricole", 256, C::Denumire},
                 {"Formula", 164, C::Formula}};
    v.push_back(d);

    d = TiparCapitol("TFrmConfigurareSuprafataArabila", "TAdaugaCategorieSuprafataArabila",
                     "AdaugaCategorieSuprafataArabila", "Modifica tipul culturii:", "CFG_SUPR_ARABILA");
    d.CitesteVizibil = true;
    Mesaje(d, "Nu ati completat corect numarul de cod.", "Nu ati completat corect denumirea.",
           "Mai exista o inregistrare cu numarul de cod:{c}",
           "Exista deja o inregistrare cu aceasta valoare.", "Sigur doriti sa stergeti linia: {c}: {d}?");
    d.Coloane = {NrDeLinie, {"Denumire cultura", 256, C::Denumire}, {"Formula", 164, C::Formula}};
    v.push_back(d);

    d = TiparCapitol("TFrmConfigurareSuprafataDeIrigat", "TAdaugaCategorieSuprafataDeIrigat",
                     "Adauga Categorie Suprafata De Irigat", "Modifica tipul suprafetei.", "CFG_SUPR_IRIGAT");
    Mesaje(d, "Numarul de linie este eronat.", "Denumirea categoriei este completata gresit.",
           "Mai exista inca o inregistrare cu numarul de linie: {c}:{d}.",
           "Mai exista inca o inregistrare in baza de date cu codul de rand: {c}",
           "Sigur doriti sa stergeti linia: {c} : {d}?");
    d.Coloane = {NrDeLinie, {"Denumire categorie teren", 256, C::Denumire}, {"Formula", 164, C::Formula}};
    v.push_back(d);

    d = TiparCapitol("TFrmConfigurareEvolutia", "TAdaugaCategorieEvolutia", "Adauga Categorie Evolutia",
                     "Modifica tipul evolutiei", "CFG_EVOLUTIA");
    d.LungimeFormula = 128;
    d.LatimeDialog = 419;
    Mesaje(d, "Nu ati completat numarul de linie corect", "Nu ati completat denumirea categoriei corect",
           "Mai exista o inregistrare cu numarul de cod: {c}: {d}",
           "Exista deja o inregistrare cu codul de rand{c}",
           "Esti sigur ca doresti sa stergi linia: {c}: {d}?");
    d.Coloane = {NrDeLinie,
                 {"Denumire tip evolutie a efectivelor de animale", 512, C::Denumire},
                 {"Formula", 256, C::Formula}};
    v.push_back(d);

    d = TiparCapitol("TFrmConfigurareUtilaje", "TAdaugaCategorieUtilaje", "Adauga Categorie Utilaje",
                     "Modifica tipul utilajului!", "CFG_UTILAJE");
    // The formula is still inserted on add, bound as an empty string. It is never updated or
    // length-checked, and the list shows no formula column.
    d.FormulaEditabila = false;
    d.LungimeFormula = 128;
    d.CodMaxim = 100;
    Mesaje(d, "Nu ati completat bine codul de rand!", "Nu ati completat corect denumirea",
           "Mai exista o inregistrare cu numarul de linie{c}:{d}.",
           "Exista deja o inregistrare cu codul: {c}: {d}.", "Doriti sa stergeti linia :{c}: {d}?");
    d.Coloane = {NrDeLinie, {"Denumire utilaj si instalatie agricola", 256, C::Denumire}};
    v.push_back(d);

    // Tables of their own shape.
    d = Tipar("TFrmConfigurareRudenie", "TAdaugaCategorieRudenie", "Adauga legatura de rudenie",
              "Modifica legatura de rudenie:", "CFG_LEG_RUDENIE", nullptr, nullptr);
    d.EtichetaCod = "Cod legatura de rudenie";
    d.ColoanaCod = "COD_LEG_RUDENIE";
    d.ColoanaFormula = nullptr;
    // No year: the rows are shared by all years, and neither AN nor VIZIBIL/STANDARD is read or
    // written.
    d.AreAn = d.AreVizibil = false;
    d.Ordine = "UDF_NRCASA_TO_INT(COD_LEG_RUDENIE), COD_LEG_RUDENIE";
    d.LungimeDenumire = 128;
    d.CodMaxim = 100;
    // The code is the key, so an update neither rewrites it nor checks it for duplicates.
    d.CodFixLaModificare = true;
    Mesaje(d, "Nu ati completat numarul de cod.", "Nu ati completat denumirea categoriei.",
           "Exista deja o inregistrare cu codul de rudenie:{c}",
           "Exista deja o inregistrare cu codul de rudenie:{c}", "Sigur doriti sa stergeti linia:{c}:{d}?");
    d.Coloane = {NrDeLinie, {"Denumire legatura de rudenie", 256, C::Denumire}};
    // the members would keep a code without a name
    d.Folosiri = {{"COMPONENTA", "COD_LEG_RUDENIE"}};
    // Used only by MesajFolosita; FolositaMulte receives the count in its %1.
    d.TitluFolosita = "Legatura de rudenie";
    d.FolositaUnul = "un membru";
    d.FolositaMulte = "%1 membri";
    v.push_back(d);

    d = Tipar("TFrmConfigurareMaterialConstr", "TAdaugaCategorieMaterialConstr",
              "AdaugaCategorieMaterialConstr", "Modifica categorie material constructie.",
              "CFG_MATERIAL_CONSTR", "ID_MAT_CONSTR", "G_ID_MATERIAL_CONSTR");
    d.ColoanaCod = "COD_MAT_CONSTR";
    d.ColoanaDenumire = "DEN_MAT_CONSTR";
    d.ColoanaFormula = nullptr;
    d.AreVizibil = false;
    d.Ordine = "UDF_NRCASA_TO_INT(COD_MAT_CONSTR), COD_MAT_CONSTR";
    d.LungimeCod = 8;
    d.LungimeDenumire = 128;
    d.CodMaxim = 100;
    Mesaje(d, "Numarul de linie nu este corect!", "Nu ati completat corect numele categoriei",
           "Mai exista inca o inregistrare cu numarul de cod: {c}: {d}",
           "Exista deja o inregistrare cu codul de rand{c}:{d}.", "Sigur doriti sa stergeti linia:{c}:{d}?");
    // Picks the chapter tables that keep ID_MAT_CONSTR as their key or as a further column.
    d.Folosiri = FolosiriCatalog(d.ColoanaId);
    d.Coloane = {NrDeLinie, {"Denumire material de constructie", 256, C::Denumire}};
    v.push_back(d);

    d = TiparCapitol("TFrmConfigurareConstructie", "TAdaugaCategorieConstructie",
                     "Adauga Categorie Constructie", "Modifica categorie constructie!", "CFG_CONSTR");
    d.ColoanaFormula = nullptr;
    // Saved as "1" or "0" from v.Bifa; on reading, "1" shows TextBifa in the row's Formula field
    // and anything else shows empty.
    d.ColoanaBifa = "FORMULA"; // "1" for a building described in detail
    d.TextBifa = "DA";
    d.EtichetaBifa = "Cu explicitare";
    // Ordered by id, so rows are listed in the order the generator gave them.
    d.Ordine = "ID_CONSTR";
    d.CodObligatoriu = false;
    // Adding checks the name for duplicates, while modifying keeps the pattern's check by code.
    d.DublurAdaugare = TCheieDublura::Denumire;
    d.LatimeDialog = 414;
    Mesaje(d, "Numarul de linie trebuie sa contina numai cifre.",
           "Nu ati completat corect denumirea categoriei", "Mai exista inca o inregistrare cu denumirea: {d}",
           "Mai exista inca o inregistrare cu numarul de linie:{c}",
           "Sigur doriti sa stergeti linia: {c}: {d}?");
    d.Coloane = {{"Nr de linie", 60, C::Cod},
                 {"Denumire categorie de constructie", 256, C::Denumire},
                 {"Cu explicitare", 80, C::Formula}};
    v.push_back(d);

    d = Tipar("TFrmConfigurareCaseLocuit", "TAdaugaCategorieCaseLocuit", "Adauga Categorie Case Locuit",
              "Modifica categorie case de locuit", "CFG_CASE_LOCUIT", "ID_CASE_LOCUIT", "G_ID_CASE_LOCUIT");
    // No code column: conditieId, DublurLaScriere and Salveaza fall back on ID_CASE_LOCUIT, and
    // MesajCod is never shown.
    d.ColoanaCod = nullptr;
    d.ColoanaDenumire = "DEN_CASE_LOCUIT";
    d.ColoanaFormula = nullptr;
    d.ColoanaBifa = "CU_EXPLICITARE"; // "1" for a category measured in square metres
    d.TextBifa = "mp";
    d.EtichetaBifa = "mp";
    d.EtichetaUnitate = "Unitatea de masura";
    d.AreVizibil = false;
    // No order by clause, so rows come back in whatever order the database returns them.
    d.Ordine = nullptr;
    d.CodObligatoriu = false;
    d.DublurAdaugare = d.DublurModificare = TCheieDublura::Denumire;
    d.LatimeDialog = 415;
    Mesaje(d, "", "Nu ati completat denumirea categoriei.",
           "Mai exista inca o inregistrare cu codul de rand:", "Mai exista o inregistrare cu denumriea:{d}",
           "Esti sigur ca vrei sa stergi linia: {d}: {v}?");
    d.Coloane = {{"Denumire categorie", 256, C::Denumire}, {"Unitatea de masusa", 106, C::Formula}};
    v.push_back(d);
    return v;
}

// Built once at static initialisation. DescriptoriNomenclatoare and DescriptorNomenclator hand out
// references into it, which stay valid for the program's life.
const std::vector<TDescriptorNomenclator> Descriptori = ConstruiesteDescriptori();

// Descriptor texts are read as UTF-8.
QString L(const char *text)
{
    return QString::fromUtf8(text);
}

// False for an empty text, and for any text with a sign, space or non-ASCII digit: "-3" and " 3"
// are both refused.
bool DoarCifre(const QString &text)
{
    return !text.isEmpty() &&
           std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

const std::vector<TDescriptorNomenclator> &DescriptoriNomenclatoare()
{
    return Descriptori;
}

// Linear search by the page's class name; a name no descriptor has raises an Exception.
const TDescriptorNomenclator &DescriptorNomenclator(const QString &pagina)
{
    for (const TDescriptorNomenclator &d : Descriptori)
        if (pagina == QLatin1String(d.Pagina))
            return d;
    throw Exception(QStringLiteral("Pagina de configurare necunoscuta: ") + pagina);
}

// Fills a descriptor message; a null format becomes an empty text through L.
QString FormateazaMesajNomenclator(const char *format, const QString &cod, const QString &denumire,
                                   const QString &valoare)
{
    const QString f = L(format);
    QString rezultat;
    for (qsizetype i = 0; i < f.size(); ++i) {
        // Replaces only a full three-character {x} whose x is c, d or v. For "linia:{c}:{d}?" with
        // code "5" and name "Grau" the result is "linia:5:Grau?". A "{x}" with another letter, or
        // a "{c" at the end, is copied as it stands.
        if (f[i] == u'{' && i + 2 < f.size() && f[i + 2] == u'}') {
            const QChar c = f[i + 1];
            if (c == u'c' || c == u'd' || c == u'v') {
                rezultat += c == u'c' ? cod : c == u'd' ? denumire : valoare;
                i += 2;
                continue;
            }
        }
        rezultat += f[i];
    }
    return rezultat;
}

// ---- Reading ---------------------------------------------------------------------

QString TNomenclator::conditieId() const
{
    // Keyed by the id column, or by the code column when there is none; :ID then takes the code
    // text, as Salveaza and Sterge bind it. A yearly table also matches AN, bound to the working
    // year.
    QString c = d_.ColoanaId ? QStringLiteral("(%1 = :ID)").arg(L(d_.ColoanaId))
                             : QStringLiteral("(%1 = :ID)").arg(L(d_.ColoanaCod));
    if (d_.AreAn)
        c += QStringLiteral(" and (AN = :AN)");
    return c;
}

// Builds the column list in a fixed order, and the read loop below consumes fields by a running
// index in that same order. A column added to one list must be added at the same place in the
// other, and RDB$RECORD_VERSION must stay last.
TListaLiniiTabel TNomenclator::Incarca() const
{
    QStringList coloane;
    if (d_.ColoanaId)
        coloane << L(d_.ColoanaId);
    if (d_.ColoanaCod)
        coloane << L(d_.ColoanaCod);
    coloane << L(d_.ColoanaDenumire);
    if (d_.ColoanaFormula)
        coloane << L(d_.ColoanaFormula);
    if (d_.ColoanaBifa)
        coloane << L(d_.ColoanaBifa);
    if (d_.CitesteVizibil)
        coloane << QStringLiteral("VIZIBIL") << QStringLiteral("STANDARD");
    coloane << QStringLiteral("RDB$RECORD_VERSION");
    QString sql = QStringLiteral("select %1 from %2").arg(coloane.join(QStringLiteral(", ")), L(d_.Tabel));
    if (d_.AreAn)
        sql += QStringLiteral(" where (AN = :AN)");
    if (d_.Ordine)
        sql += QStringLiteral(" order by ") + L(d_.Ordine);

    TListaLiniiTabel linii;
    // The read runs under a guard on the shared transaction gTr; nothing is committed here.
    TransactionGuard garda(*gTr);
    Query q(*gTr);
    QueryFolosit folosit(q, sql);
    if (d_.AreAn)
        q.ParamByName(u"AN").SetAsInteger(DM->AnulDeLucru);
    for (q.Open(); !q.Eof(); q.Next()) {
        auto linie = std::make_unique<TLinieTabel>();
        int i = 0;
        if (d_.ColoanaId)
            linie->Id = q.Fields(i++).AsInteger();
        if (d_.ColoanaCod) {
            linie->CodRand = q.Fields(i++).AsStringOrEmpty();
            if (!d_.ColoanaId)
                linie->Id = linie->CodRand.toInt();
        }
        linie->Denumire = q.Fields(i++).AsStringOrEmpty();
        if (d_.ColoanaFormula)
            linie->Formula = q.Fields(i++).AsStringOrEmpty();
        if (d_.ColoanaBifa)
            linie->Formula =
                q.Fields(i++).AsStringOrEmpty() == QLatin1String("1") ? L(d_.TextBifa) : QString();
        if (d_.CitesteVizibil) {
            linie->Vizibil = q.Fields(i++).AsStringOrEmpty();
            linie->Standard = q.Fields(i++).AsStringOrEmpty();
        }
        // The version read here comes back to Salveaza as v.Versiune, so an update only lands on
        // the row as it was listed.
        linie->Versiune = q.Fields(i++).AsInt64();
        linii.push_back(std::move(linie));
    }
    return linii;
}

// ---- Writing ---------------------------------------------------------------------

bool TNomenclator::DublurLaScriere(int idPropriu, bool cuCod, const TValoriNomenclator &v) const
{
    // Limits the search to the working year's rows on yearly tables.
    const QString an = d_.AreAn ? QStringLiteral(" where (AN = :AN)") : QString();
    if (cuCod) {
        // Codes that differ only by leading zeros are one code: the lists
        // order rows and chapter I chooses kinships by the code's number.
        Query q(*gTr);
        // Reads every code of the year and compares them here rather than in SQL, so that "07" and
        // "7" clash. Field 0 is the id column, or the code column when the table has no id, and it
        // is compared with idPropriu.
        QueryFolosit folosit(
            q, QStringLiteral("select %1, %2 from %3%4")
                   .arg(L(d_.ColoanaId ? d_.ColoanaId : d_.ColoanaCod), L(d_.ColoanaCod), L(d_.Tabel), an));
        if (d_.AreAn)
            q.ParamByName(u"AN").SetAsInteger(DM->AnulDeLucru);
        for (q.Open(); !q.Eof(); q.Next()) {
            const QString cod = q.Fields(1).AsStringOrEmpty();
            // Example: a stored "07" against a new "7": both are all digits and 7 == 7, so this is
            // a duplicate. A stored "7a" matches only the same text.
            const bool acelasi = cod == v.Cod || (DoarCifre(cod) && cod.toInt() == v.Cod.toInt());
            // On add idPropriu is -1, so any match counts; on modify the row's own key is skipped.
            if (acelasi && (idPropriu == -1 || q.Fields(0).AsInteger() != idPropriu))
                return true;
        }
        return false;
    }
    // Compares the name with the database's own equality and stops at the first match; on modify
    // the row's own id is excluded.
    QString sql = QStringLiteral("select first 1 1 from %1 where (%2 = :VALOARE)%3")
                      .arg(L(d_.Tabel), L(d_.ColoanaDenumire),
                           d_.AreAn ? QStringLiteral(" and (AN = :AN)") : QString());
    if (idPropriu != -1)
        sql += QStringLiteral(" and (%1 <> :ID)").arg(L(d_.ColoanaId));
    Query q(*gTr);
    QueryFolosit folosit(q, sql);
    q.ParamByName(u"VALOARE").SetAsString(v.Denumire);
    if (d_.AreAn)
        q.ParamByName(u"AN").SetAsInteger(DM->AnulDeLucru);
    if (idPropriu != -1)
        q.ParamByName(u"ID").SetAsInteger(idPropriu);
    q.Open();
    return !q.Eof();
}

// Returns the clerk's message for the first failed check, or an empty text when the values may be
// saved.
QString TNomenclator::Verifica(const TValoriNomenclator &v) const
{
    // The code is checked only when the page has one and it is required or given. "1a" is refused,
    // and with CodMaxim 100 "100" is refused while "99" passes.
    if (d_.ColoanaCod && (d_.CodObligatoriu || !v.Cod.isEmpty())) {
        // Codes are digits: the lists and the chapters order rows by the code's number.
        if (!DoarCifre(v.Cod) || (d_.CodMaxim > 0 && v.Cod.toInt() >= d_.CodMaxim))
            return L(d_.MesajCod);
    }
    // A name made only of spaces counts as missing.
    if (v.Denumire.trimmed().isEmpty())
        return L(d_.MesajDenumire);
    return QString();
}

// Returns an empty text on success and a message for the clerk on refusal; nothing has been
// written when a message is returned. On add, idLinie is -1 on entry and holds the new row's key
// on return.
QString TNomenclator::Salveaza(int &idLinie, const TValoriNomenclator &v) const
{
    const QString refuz = Verifica(v);
    if (!refuz.isEmpty())
        return refuz;
    if (d_.ColoanaCod)
        VerificaTextDeStocat(v.Cod, L(d_.EtichetaCod), d_.LungimeCod);
    VerificaTextDeStocat(v.Denumire, QStringLiteral("Denumire"), d_.LungimeDenumire);
    if (d_.ColoanaFormula && d_.FormulaEditabila)
        VerificaTextDeStocat(v.Formula, QStringLiteral("Formula"), d_.LungimeFormula);

    const bool adauga = idLinie == -1;
    TransactionGuard garda(*gTr);

    // Another row with the same code (or name).
    const TCheieDublura cheie = adauga ? d_.DublurAdaugare : d_.DublurModificare;
    const bool cuCod = cheie == TCheieDublura::Cod;
    // The duplicate check is skipped when the key is the code and no code was given, and on modify
    // when the code is fixed.
    const bool verificaDublura = !(cuCod && v.Cod.isEmpty()) && !(!adauga && d_.CodFixLaModificare);
    if (verificaDublura && DublurLaScriere(adauga ? -1 : idLinie, cuCod, v))
        return FormateazaMesajNomenclator(adauga ? d_.MesajDublurAdaugare : d_.MesajDublurModificare, v.Cod,
                                          v.Denumire);

    QStringList coloane;
    QStringList valori;
    // Column names and their parameter names are kept in two parallel lists. The insert joins them
    // separately, and the update pairs them by index.
    auto camp = [&](const char *coloana, const QString &parametru) {
        coloane << L(coloana);
        valori << QLatin1Char(':') + parametru;
    };
    int id = idLinie;
    // AN and the id are written only on add; an update reaches the row's year and id through
    // conditieId. The id comes from the descriptor's generator, or else from "G_" followed by the
    // id column.
    if (adauga) {
        if (d_.AreAn)
            camp("AN", QStringLiteral("AN"));
        if (d_.ColoanaId) {
            id = int(GenId(*gTr, d_.Generator ? L(d_.Generator) : QStringLiteral("G_") + L(d_.ColoanaId)));
            camp(d_.ColoanaId, QStringLiteral("ID"));
        }
    }
    if (d_.ColoanaCod && !(!adauga && d_.CodFixLaModificare))
        camp(d_.ColoanaCod, QStringLiteral("COD"));
    camp(d_.ColoanaDenumire, QStringLiteral("DENUMIRE"));
    // The formula is written on every add, but on modify only when editable; a non-editable
    // formula is bound as an empty text.
    if (d_.ColoanaFormula && (adauga || d_.FormulaEditabila))
        camp(d_.ColoanaFormula, QStringLiteral("FORMULA"));
    if (d_.ColoanaBifa)
        camp(d_.ColoanaBifa, QStringLiteral("BIFA"));
    if (d_.AreVizibil && (adauga || d_.ScrieVizibilLaModificare))
        camp("VIZIBIL", QStringLiteral("VIZIBIL"));
    // STANDARD is set to "N" on add and never changed by an update.
    if (d_.AreVizibil && adauga)
        camp("STANDARD", QStringLiteral("STANDARD"));

    QString sql;
    if (adauga) {
        sql = QStringLiteral("insert into %1 (%2) values (%3)")
                  .arg(L(d_.Tabel), coloane.join(QStringLiteral(", ")), valori.join(QStringLiteral(", ")));
    } else {
        QStringList atribuiri;
        for (qsizetype i = 0; i < coloane.size(); ++i)
            atribuiri << coloane[i] + QStringLiteral(" = ") + valori[i];
        // only over the row as the page read it
        sql = QStringLiteral("update %1 set %2 where %3 and (RDB$RECORD_VERSION = :VERSIUNE)")
                  .arg(L(d_.Tabel), atribuiri.join(QStringLiteral(", ")), conditieId());
    }
    Query q(*gTr);
    QueryFolosit folosit(q, sql);
    // Binds every parameter by name instead of one by one, so the update's :ID, :AN and :VERSIUNE
    // from conditieId are bound along with the written columns. On code-keyed pages :ID is the
    // code text.
    for (int i = 0; i < q.ParamCount(); ++i) {
        Param &p = q.Params(i);
        const QString nume = p.Name().toUpper();
        if (nume == QLatin1String("AN"))
            p.SetAsInteger(DM->AnulDeLucru);
        else if (nume == QLatin1String("ID"))
            d_.ColoanaId ? p.SetAsInteger(id) : p.SetAsString(v.Cod);
        else if (nume == QLatin1String("COD"))
            p.SetAsString(v.Cod);
        else if (nume == QLatin1String("DENUMIRE"))
            p.SetAsString(v.Denumire);
        else if (nume == QLatin1String("FORMULA"))
            p.SetAsString(d_.FormulaEditabila ? v.Formula : QString());
        else if (nume == QLatin1String("BIFA"))
            p.SetAsString(v.Bifa ? QStringLiteral("1") : QStringLiteral("0"));
        else if (nume == QLatin1String("VIZIBIL"))
            p.SetAsString(v.Vizibil ? QStringLiteral("D") : QStringLiteral("N"));
        else if (nume == QLatin1String("STANDARD"))
            p.SetAsString(QStringLiteral("N"));
        else if (nume == QLatin1String("VERSIUNE"))
            p.SetAsInt64(v.Versiune);
    }
    if (adauga)
        q.ExecQuery();
    else if (!ScrieInregistrareCitita(q))
        return MesajInregistrareDisparuta; // the guard rolls back
    garda.Commit();
    // On add the caller gets the generated id, or the code's number on a page keyed by code.
    if (adauga)
        idLinie = d_.ColoanaId ? id : v.Cod.toInt();
    return QString();
}

// Returns how many uses keep the row, or 0 when the descriptor lists no using tables.
int TNomenclator::Folosire(const TLinieTabel &linie) const
{
    if (d_.Folosiri.empty())
        return 0;
    // Code-keyed rows: each using table's codes are grouped and counted across all years. A group
    // counts when its trimmed code equals the row's code or has the same number. Example: for row
    // "03", groups "3" (2 rows) and "03" (1 row) give 3.
    if (!d_.ColoanaId) {
        // codes compare as the register reads them: "3" is the code "03"
        bool numeric = false;
        const int numar = linie.CodRand.trimmed().toInt(&numeric);
        int folosita = 0;
        for (const TFolosireNomenclator &f : d_.Folosiri) {
            Query q(*gTr);
            QueryFolosit folosire(
                q, QStringLiteral("select %2, count(*) from %1 group by %2").arg(L(f.Tabel), L(f.Coloana)));
            for (q.Open(); !q.Eof(); q.Next()) {
                const QString cod = q.Fields(0).AsStringOrEmpty().trimmed();
                bool codNumeric = false;
                const int codNumar = cod.toInt(&codNumeric);
                if (cod == linie.CodRand.trimmed() || (numeric && codNumeric && codNumar == numar))
                    folosita += q.Fields(1).AsInteger();
            }
        }
        return folosita;
    }
    // the positions of the year that keep the row, in any of the tables
    QStringList selecturi;
    for (const TFolosireNomenclator &f : d_.Folosiri)
        selecturi << QStringLiteral("select ID_R from %1 where (AN = :AN) and (%2 = :ID)")
                         .arg(L(f.Tabel), L(f.Coloana));
    Query q(*gTr);
    QueryFolosit folosire(q, QStringLiteral("select count(distinct U.ID_R) from (%1) U")
                                 .arg(selecturi.join(QStringLiteral(" union all "))));
    // Each select adds its own :AN and :ID, so every parameter is either the year or the row's id.
    for (int i = 0; i < q.ParamCount(); ++i) {
        Param &p = q.Params(i);
        p.Name().toUpper() == QLatin1String("AN") ? p.SetAsInteger(DM->AnulDeLucru)
                                                  : p.SetAsInteger(linie.Id);
    }
    q.Open();
    // An empty result reads as zero.
    return q.Fields(0).AsIntegerOrZero();
}

// For example, with n 3 this gives "Legatura de rudenie 5: X este folosita de 3 membri ...", with
// the code shown only on pages that have one.
QString TNomenclator::MesajFolosita(const TLinieTabel &linie, int n) const
{
    const QString cine = n == 1 ? L(d_.FolositaUnul) : L(d_.FolositaMulte).arg(n);
    const QString rand =
        d_.ColoanaCod ? linie.CodRand + QStringLiteral(": ") + linie.Denumire : linie.Denumire;
    return L(d_.TitluFolosita) + QLatin1Char(' ') + rand + QStringLiteral(" este folosita de ") + cine +
           QStringLiteral(" din registrul agricol si nu poate fi stearsa.");
}

// The use count and the delete run under the same guard. A used row raises an Exception with
// MesajFolosita before anything is deleted.
void TNomenclator::Sterge(const TLinieTabel &linie) const
{
    TransactionGuard garda(*gTr);
    if (const int folosita = Folosire(linie); folosita > 0)
        throw Exception(MesajFolosita(linie, folosita));
    Query q(*gTr);
    QueryFolosit folosit(q, QStringLiteral("delete from %1 where %2").arg(L(d_.Tabel), conditieId()));
    // Binds :ID as conditieId expects it: the id, or the code text on code-keyed pages.
    if (d_.ColoanaId)
        q.ParamByName(u"ID").SetAsInteger(linie.Id);
    else
        q.ParamByName(u"ID").SetAsString(linie.CodRand);
    if (d_.AreAn)
        q.ParamByName(u"AN").SetAsInteger(DM->AnulDeLucru);
    q.ExecQuery();
    garda.Commit();
}

// {v} receives the row's Formula, which on tick pages holds TextBifa or is empty.
QString TNomenclator::IntrebareStergere(const TLinieTabel &linie) const
{
    return FormateazaMesajNomenclator(d_.IntrebareStergere, linie.CodRand, linie.Denumire, linie.Formula);
}

} // namespace glebar
