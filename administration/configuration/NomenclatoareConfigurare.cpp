#include "administration/configuration/NomenclatoareConfigurare.h"

#include "foundation/text/WideTools.h"
#include "platform/core/Exceptions.h"
#include "platform/database/Database.h"
#include "platform/database/Query.h"
#include "register/DM.h"
#include "register/editor/PaginaCapitol.h"

#include <QStringList>

#include <algorithm>

namespace glebar {

namespace {

using C = TCampNomenclator;

const TColoanaNomenclator NrDeLinie{"Nr. de linie", 65, C::Cod};

// clang-format off
const std::vector<TDescriptorNomenclator> Descriptori = {
    {.Pagina = "TFrmCfgTerenProprietate", .Dialog = "TAdaugaCategorieTeren",
     .TitluDialog = "Adauga Categorie Teren", .TitluModificare = "Modifica teren:", .EtichetaCod = "Nr. linie",
     .Tabel = "CFG_CATEG_TEREN", .ColoanaId = "ID_CAT_TEREN", .Generator = "G_ID_CAT_TEREN",
     .ColoanaCod = "COD_RAND", .ColoanaDenumire = "DENUMIRE", .ColoanaFormula = "FORMULA",
     .FormulaEditabila = true, .ColoanaBifa = nullptr, .TextBifa = nullptr, .EtichetaBifa = nullptr,
     .EtichetaUnitate = nullptr, .AreAn = true, .AreVizibil = true, .CitesteVizibil = true,
     .ScrieVizibilLaModificare = true, .Ordine = "cast(COD_RAND as integer)",
     .LungimeCod = 3, .LungimeDenumire = 256, .LungimeFormula = 256,
     .CodObligatoriu = true, .CodMaxim = 0, .CodFixLaModificare = false,
     .DublurAdaugare = TCheieDublura::Cod, .DublurModificare = TCheieDublura::Cod, .Schimb = true,
     .MesajCod = "Nu ati completat numarul de linie", .MesajDenumire = "Nu ati completat denumirea categoriei",
     .MesajDublurAdaugare = "Exista deja o inregistrare cu codul de rand {c}",
     .MesajDublurModificare = "Exista deja o inregistrare cu codul de rand {c}",
     .IntrebareStergere = "Sigur dorit sa stergeti linia:{c}:{d}?",
     .Coloane = {NrDeLinie, {"Vizibil", 48, C::Vizibil, true}, {"Std", 48, C::Standard, true},
                 {"Denumire teren", 256, C::Denumire}, {"Formula", 256, C::Formula}},
     .LatimeDialog = 432},
    {.Pagina = "TFrmConfigurareAnimale", .Dialog = "TAdaugaCategorieAnimalDom",
     .TitluDialog = "Adauga categorie animal domestic", .TitluModificare = "Modifica animal:",
     .EtichetaCod = "Nr. linie",
     .Tabel = "CFG_ANIMALE_DOMESTICE", .ColoanaId = "ID_ANIMAL_DOM", .Generator = "G_ID_ANIMAL_DOM",
     .ColoanaCod = "COD_RAND", .ColoanaDenumire = "DENUMIRE", .ColoanaFormula = "FORMULA",
     .FormulaEditabila = true, .ColoanaBifa = nullptr, .TextBifa = nullptr, .EtichetaBifa = nullptr,
     .EtichetaUnitate = nullptr, .AreAn = true, .AreVizibil = true, .CitesteVizibil = true,
     .ScrieVizibilLaModificare = false, .Ordine = "cast(COD_RAND as integer)",
     .LungimeCod = 3, .LungimeDenumire = 256, .LungimeFormula = 256,
     .CodObligatoriu = true, .CodMaxim = 0, .CodFixLaModificare = false,
     .DublurAdaugare = TCheieDublura::Cod, .DublurModificare = TCheieDublura::Cod, .Schimb = true,
     .MesajCod = "Nu ati completat numarul de linie", .MesajDenumire = "Nu ati completat denumirea categoriei",
     .MesajDublurAdaugare = "Exista deja o inregistrare cu numarul de linie {c}",
     .MesajDublurModificare = "Exista deja o inregistrare cu codul de rand {c}",
     .IntrebareStergere = "Sigur doresti sa stergi linia {c}: {d}?",
     .Coloane = {NrDeLinie, {"Denumire animal", 256, C::Denumire}, {"Formula", 164, C::Formula}},
     .LatimeDialog = 432},
    {.Pagina = "TFrmConfigurarePomiFructiferi", .Dialog = "TAdaugaSpeciePomiFructiferi",
     .TitluDialog = "Adauga specie pomi fructiferi", .TitluModificare = "Modifica specie de pomi fructiferi",
     .EtichetaCod = "Cod rand",
     .Tabel = "CFG_POMI_FRUCTIFERI", .ColoanaId = "ID_POMI_FRUCT", .Generator = "G_ID_POMI_FRUCT",
     .ColoanaCod = "COD_RAND", .ColoanaDenumire = "DENUMIRE", .ColoanaFormula = "FORMULA",
     .FormulaEditabila = true, .ColoanaBifa = nullptr, .TextBifa = nullptr, .EtichetaBifa = nullptr,
     .EtichetaUnitate = nullptr, .AreAn = true, .AreVizibil = true, .CitesteVizibil = false,
     .ScrieVizibilLaModificare = false, .Ordine = "cast(COD_RAND as integer)",
     .LungimeCod = 3, .LungimeDenumire = 256, .LungimeFormula = 256,
     .CodObligatoriu = true, .CodMaxim = 0, .CodFixLaModificare = false,
     .DublurAdaugare = TCheieDublura::Cod, .DublurModificare = TCheieDublura::Cod, .Schimb = false,
     .MesajCod = "Nu ati completat numarul de linie corect.",
     .MesajDenumire = "Nu ati completat denumirea categoriei",
     .MesajDublurAdaugare = "Exista deja o inregistrare cu codul de rand {c}",
     .MesajDublurModificare = "Mai exista o alta specie cu codul de rand:{c}: {d}",
     .IntrebareStergere = "Sigur doriti sa stergeti linia:{c}:{d}?",
     .Coloane = {NrDeLinie, {"Denumire specie pom fructifer", 256, C::Denumire}, {"Formula", 164, C::Formula}},
     .LatimeDialog = 432},
    {.Pagina = "TFrmConfigurareSuprafataAgricola", .Dialog = "TAdaugaCategorieSuprafataAgricola",
     .TitluDialog = "Adauga Categorie Suprafata Agricola", .TitluModificare = "Modifica categoriile suprafetelor",
     .EtichetaCod = "Nr. linie",
     .Tabel = "CFG_SUPR_AGR", .ColoanaId = "ID_MOD_UTIL", .Generator = "G_ID_MOD_UTIL",
     .ColoanaCod = "COD_RAND", .ColoanaDenumire = "DENUMIRE", .ColoanaFormula = "FORMULA",
     .FormulaEditabila = true, .ColoanaBifa = nullptr, .TextBifa = nullptr, .EtichetaBifa = nullptr,
     .EtichetaUnitate = nullptr, .AreAn = true, .AreVizibil = true, .CitesteVizibil = true,
     .ScrieVizibilLaModificare = false, .Ordine = "cast(COD_RAND as integer)",
     .LungimeCod = 3, .LungimeDenumire = 256, .LungimeFormula = 256,
     .CodObligatoriu = true, .CodMaxim = 100, .CodFixLaModificare = false,
     .DublurAdaugare = TCheieDublura::Cod, .DublurModificare = TCheieDublura::Cod, .Schimb = true,
     .MesajCod = "Nu ati completat numarul de cod!", .MesajDenumire = "Nu ati completat denumirea!",
     .MesajDublurAdaugare = "Mai exista o inregistrare cu numarul de cod:{c}",
     .MesajDublurModificare = "Exista deja o inregistrare cu codul de rand: {c}:{d}",
     .IntrebareStergere = "Sunteti sigur ca doriti sa stergeti linia:{c}:{d}?",
     .Coloane = {NrDeLinie, {"Denumire mod de utilizare a suprafetei agricole", 256, C::Denumire},
                 {"Formula", 164, C::Formula}},
     .LatimeDialog = 432},
    {.Pagina = "TFrmConfigurareSuprafataArabila", .Dialog = "TAdaugaCategorieSuprafataArabila",
     .TitluDialog = "AdaugaCategorieSuprafataArabila", .TitluModificare = "Modifica tipul culturii:",
     .EtichetaCod = "Nr. linie",
     .Tabel = "CFG_SUPR_ARABILA", .ColoanaId = "ID_SUPR_ARABILA", .Generator = "G_ID_SUPR_ARABILA",
     .ColoanaCod = "COD_RAND", .ColoanaDenumire = "DENUMIRE", .ColoanaFormula = "FORMULA",
     .FormulaEditabila = true, .ColoanaBifa = nullptr, .TextBifa = nullptr, .EtichetaBifa = nullptr,
     .EtichetaUnitate = nullptr, .AreAn = true, .AreVizibil = true, .CitesteVizibil = true,
     .ScrieVizibilLaModificare = false, .Ordine = "cast(COD_RAND as integer)",
     .LungimeCod = 3, .LungimeDenumire = 256, .LungimeFormula = 256,
     .CodObligatoriu = true, .CodMaxim = 0, .CodFixLaModificare = false,
     .DublurAdaugare = TCheieDublura::Cod, .DublurModificare = TCheieDublura::Cod, .Schimb = true,
     .MesajCod = "Nu ati completat corect numarul de cod.", .MesajDenumire = "Nu ati completat corect denumirea.",
     .MesajDublurAdaugare = "Mai exista o inregistrare cu numarul de cod:{c}",
     .MesajDublurModificare = "Exista deja o inregistrare cu aceasta valoare.",
     .IntrebareStergere = "Sigur doriti sa stergeti linia: {c}: {d}?",
     .Coloane = {NrDeLinie, {"Denumire cultura", 256, C::Denumire}, {"Formula", 164, C::Formula}},
     .LatimeDialog = 432},
    {.Pagina = "TFrmConfigurareSuprafataDeIrigat", .Dialog = "TAdaugaCategorieSuprafataDeIrigat",
     .TitluDialog = "Adauga Categorie Suprafata De Irigat", .TitluModificare = "Modifica tipul suprafetei.",
     .EtichetaCod = "Nr. linie",
     .Tabel = "CFG_SUPR_IRIGAT", .ColoanaId = "ID_SUPR_IRIGAT", .Generator = "G_ID_SUPR_IRIGAT",
     .ColoanaCod = "COD_RAND", .ColoanaDenumire = "DENUMIRE", .ColoanaFormula = "FORMULA",
     .FormulaEditabila = true, .ColoanaBifa = nullptr, .TextBifa = nullptr, .EtichetaBifa = nullptr,
     .EtichetaUnitate = nullptr, .AreAn = true, .AreVizibil = true, .CitesteVizibil = false,
     .ScrieVizibilLaModificare = false, .Ordine = "cast(COD_RAND as integer)",
     .LungimeCod = 3, .LungimeDenumire = 256, .LungimeFormula = 256,
     .CodObligatoriu = true, .CodMaxim = 0, .CodFixLaModificare = false,
     .DublurAdaugare = TCheieDublura::Cod, .DublurModificare = TCheieDublura::Cod, .Schimb = false,
     .MesajCod = "Numarul de linie este eronat.", .MesajDenumire = "Denumirea categoriei este completata gresit.",
     .MesajDublurAdaugare = "Mai exista inca o inregistrare cu numarul de linie: {c}:{d}.",
     .MesajDublurModificare = "Mai exista inca o inregistrare in baza de date cu codul de rand: {c}",
     .IntrebareStergere = "Sigur doriti sa stergeti linia: {c} : {d}?",
     .Coloane = {NrDeLinie, {"Denumire categorie teren", 256, C::Denumire}, {"Formula", 164, C::Formula}},
     .LatimeDialog = 432},
    {.Pagina = "TFrmConfigurareEvolutia", .Dialog = "TAdaugaCategorieEvolutia",
     .TitluDialog = "Adauga Categorie Evolutia", .TitluModificare = "Modifica tipul evolutiei",
     .EtichetaCod = "Nr. linie",
     .Tabel = "CFG_EVOLUTIA", .ColoanaId = "ID_EVOLUTIA", .Generator = "G_ID_EVOLUTIA",
     .ColoanaCod = "COD_RAND", .ColoanaDenumire = "DENUMIRE", .ColoanaFormula = "FORMULA",
     .FormulaEditabila = true, .ColoanaBifa = nullptr, .TextBifa = nullptr, .EtichetaBifa = nullptr,
     .EtichetaUnitate = nullptr, .AreAn = true, .AreVizibil = true, .CitesteVizibil = false,
     .ScrieVizibilLaModificare = false, .Ordine = "cast(COD_RAND as integer)",
     .LungimeCod = 3, .LungimeDenumire = 256, .LungimeFormula = 128,
     .CodObligatoriu = true, .CodMaxim = 0, .CodFixLaModificare = false,
     .DublurAdaugare = TCheieDublura::Cod, .DublurModificare = TCheieDublura::Cod, .Schimb = false,
     .MesajCod = "Nu ati completat numarul de linie corect",
     .MesajDenumire = "Nu ati completat denumirea categoriei corect",
     .MesajDublurAdaugare = "Mai exista o inregistrare cu numarul de cod: {c}: {d}",
     .MesajDublurModificare = "Exista deja o inregistrare cu codul de rand{c}",
     .IntrebareStergere = "Esti sigur ca doresti sa stergi linia: {c}: {d}?",
     .Coloane = {NrDeLinie, {"Denumire tip evolutie a efectivelor de animale", 512, C::Denumire},
                 {"Formula", 256, C::Formula}},
     .LatimeDialog = 419},
    {.Pagina = "TFrmConfigurareUtilaje", .Dialog = "TAdaugaCategorieUtilaje",
     .TitluDialog = "Adauga Categorie Utilaje", .TitluModificare = "Modifica tipul utilajului!",
     .EtichetaCod = "Nr. linie",
     .Tabel = "CFG_UTILAJE", .ColoanaId = "ID_UTILAJE", .Generator = "G_ID_UTILAJE",
     .ColoanaCod = "COD_RAND", .ColoanaDenumire = "DENUMIRE", .ColoanaFormula = "FORMULA",
     .FormulaEditabila = false, .ColoanaBifa = nullptr, .TextBifa = nullptr, .EtichetaBifa = nullptr,
     .EtichetaUnitate = nullptr, .AreAn = true, .AreVizibil = true, .CitesteVizibil = false,
     .ScrieVizibilLaModificare = false, .Ordine = "cast(COD_RAND as integer)",
     .LungimeCod = 3, .LungimeDenumire = 256, .LungimeFormula = 128,
     .CodObligatoriu = true, .CodMaxim = 100, .CodFixLaModificare = false,
     .DublurAdaugare = TCheieDublura::Cod, .DublurModificare = TCheieDublura::Cod, .Schimb = false,
     .MesajCod = "Nu ati completat bine codul de rand!", .MesajDenumire = "Nu ati completat corect denumirea",
     .MesajDublurAdaugare = "Mai exista o inregistrare cu numarul de linie{c}:{d}.",
     .MesajDublurModificare = "Exista deja o inregistrare cu codul: {c}: {d}.",
     .IntrebareStergere = "Doriti sa stergeti linia :{c}: {d}?",
     .Coloane = {NrDeLinie, {"Denumire utilaj si instalatie agricola", 256, C::Denumire}},
     .LatimeDialog = 432},
    {.Pagina = "TFrmConfigurareRudenie", .Dialog = "TAdaugaCategorieRudenie",
     .TitluDialog = "AdaugaCategorieRudenie", .TitluModificare = "Modifica legatura de rudenie:",
     .EtichetaCod = "Cod legatura de rudenie",
     .Tabel = "CFG_LEG_RUDENIE", .ColoanaId = nullptr, .Generator = nullptr,
     .ColoanaCod = "COD_LEG_RUDENIE", .ColoanaDenumire = "DENUMIRE", .ColoanaFormula = nullptr,
     .FormulaEditabila = false, .ColoanaBifa = nullptr, .TextBifa = nullptr, .EtichetaBifa = nullptr,
     .EtichetaUnitate = nullptr, .AreAn = false, .AreVizibil = false, .CitesteVizibil = false,
     .ScrieVizibilLaModificare = false, .Ordine = "cast(COD_LEG_RUDENIE as integer)",
     .LungimeCod = 3, .LungimeDenumire = 128, .LungimeFormula = 0,
     .CodObligatoriu = true, .CodMaxim = 100, .CodFixLaModificare = true,
     .DublurAdaugare = TCheieDublura::Cod, .DublurModificare = TCheieDublura::Cod, .Schimb = false,
     .MesajCod = "Nu ati completat numarul de cod.", .MesajDenumire = "Nu ati completat denumirea categoriei.",
     .MesajDublurAdaugare = "Exista deja o inregistrare cu codul de rudenie:{c}",
     .MesajDublurModificare = "Exista deja o inregistrare cu codul de rudenie:{c}",
     .IntrebareStergere = "Sigur doriti sa stergeti linia:{c}:{d}?",
     .Coloane = {NrDeLinie, {"Denumire legatura de rudenie", 256, C::Denumire}},
     .LatimeDialog = 432},
    {.Pagina = "TFrmConfigurareMaterialConstr", .Dialog = "TAdaugaCategorieMaterialConstr",
     .TitluDialog = "AdaugaCategorieMaterialConstr", .TitluModificare = "Modifica categorie material constructie.",
     .EtichetaCod = "Nr. linie",
     .Tabel = "CFG_MATERIAL_CONSTR", .ColoanaId = "ID_MAT_CONSTR", .Generator = "G_ID_MATERIAL_CONSTR",
     .ColoanaCod = "COD_MAT_CONSTR", .ColoanaDenumire = "DEN_MAT_CONSTR", .ColoanaFormula = nullptr,
     .FormulaEditabila = false, .ColoanaBifa = nullptr, .TextBifa = nullptr, .EtichetaBifa = nullptr,
     .EtichetaUnitate = nullptr, .AreAn = true, .AreVizibil = false, .CitesteVizibil = false,
     .ScrieVizibilLaModificare = false, .Ordine = "cast(COD_MAT_CONSTR as integer)",
     .LungimeCod = 8, .LungimeDenumire = 128, .LungimeFormula = 0,
     .CodObligatoriu = true, .CodMaxim = 100, .CodFixLaModificare = false,
     .DublurAdaugare = TCheieDublura::Cod, .DublurModificare = TCheieDublura::Cod, .Schimb = false,
     .MesajCod = "Numarul de linie nu este corect!", .MesajDenumire = "Nu ati completat corect numele categoriei",
     .MesajDublurAdaugare = "Mai exista inca o inregistrare cu numarul de cod: {c}: {d}",
     .MesajDublurModificare = "Exista deja o inregistrare cu codul de rand{c}:{d}.",
     .IntrebareStergere = "Sigur doriti sa stergeti linia:{c}:{d}?",
     .Coloane = {NrDeLinie, {"Denumire material de constructie", 256, C::Denumire}},
     .LatimeDialog = 432},
    {.Pagina = "TFrmConfigurareConstructie", .Dialog = "TAdaugaCategorieConstructie",
     .TitluDialog = "Adauga Categorie Constructie", .TitluModificare = "Modifica categorie constructie!",
     .EtichetaCod = "Nr. linie",
     .Tabel = "CFG_CONSTR", .ColoanaId = "ID_CONSTR", .Generator = "G_ID_CONSTR",
     .ColoanaCod = "COD_RAND", .ColoanaDenumire = "DENUMIRE", .ColoanaFormula = nullptr,
     .FormulaEditabila = false, .ColoanaBifa = "FORMULA", .TextBifa = "DA", .EtichetaBifa = "Cu explicitare",
     .EtichetaUnitate = nullptr, .AreAn = true, .AreVizibil = true, .CitesteVizibil = false,
     .ScrieVizibilLaModificare = false, .Ordine = "ID_CONSTR",
     .LungimeCod = 3, .LungimeDenumire = 256, .LungimeFormula = 0,
     .CodObligatoriu = false, .CodMaxim = 0, .CodFixLaModificare = false,
     .DublurAdaugare = TCheieDublura::Denumire, .DublurModificare = TCheieDublura::Cod, .Schimb = false,
     .MesajCod = "Numarul de linie trebuie sa contina numai cifre.",
     .MesajDenumire = "Nu ati completat corect denumirea categoriei",
     .MesajDublurAdaugare = "Mai exista inca o inregistrare cu denumirea: {d}",
     .MesajDublurModificare = "Mai exista inca o inregistrare cu numarul de linie:{c}",
     .IntrebareStergere = "Sigur doriti sa stergeti linia: {c}: {d}?",
     .Coloane = {{"Nr de linie", 60, C::Cod}, {"Denumire categorie de constructie", 256, C::Denumire},
                 {"Cu explicitare", 80, C::Formula}},
     .LatimeDialog = 414},
    {.Pagina = "TFrmConfigurareCaseLocuit", .Dialog = "TAdaugaCategorieCaseLocuit",
     .TitluDialog = "Adauga Categorie Case Locuit", .TitluModificare = "Modifica categorie case de locuit",
     .EtichetaCod = "Nr. linie",
     .Tabel = "CFG_CASE_LOCUIT", .ColoanaId = "ID_CASE_LOCUIT", .Generator = "G_ID_CASE_LOCUIT",
     .ColoanaCod = nullptr, .ColoanaDenumire = "DEN_CASE_LOCUIT", .ColoanaFormula = nullptr,
     .FormulaEditabila = false, .ColoanaBifa = "CU_EXPLICITARE", .TextBifa = "mp", .EtichetaBifa = "mp",
     .EtichetaUnitate = "Unitatea de masura", .AreAn = true, .AreVizibil = false, .CitesteVizibil = false,
     .ScrieVizibilLaModificare = false, .Ordine = nullptr,
     .LungimeCod = 0, .LungimeDenumire = 256, .LungimeFormula = 0,
     .CodObligatoriu = false, .CodMaxim = 0, .CodFixLaModificare = false,
     .DublurAdaugare = TCheieDublura::Denumire, .DublurModificare = TCheieDublura::Denumire, .Schimb = false,
     .MesajCod = "", .MesajDenumire = "Nu ati completat denumirea categoriei.",
     .MesajDublurAdaugare = "Mai exista inca o inregistrare cu codul de rand:",
     .MesajDublurModificare = "Mai exista o inregistrare cu denumriea:{d}",
     .IntrebareStergere = "Esti sigur ca vrei sa stergi linia: {d}: {v}?",
     .Coloane = {{"Denumire categorie", 256, C::Denumire}, {"Unitatea de masusa", 106, C::Formula}},
     .LatimeDialog = 415},
};
// clang-format on

QString L(const char *text)
{
    return QString::fromUtf8(text);
}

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

const TDescriptorNomenclator &DescriptorNomenclator(const QString &pagina)
{
    for (const TDescriptorNomenclator &d : Descriptori)
        if (pagina == QLatin1String(d.Pagina))
            return d;
    throw Exception(QStringLiteral("Pagina de configurare necunoscuta: ") + pagina);
}

QString FormateazaMesajNomenclator(const char *format, const QString &cod, const QString &denumire,
                                   const QString &valoare)
{
    const QString f = L(format);
    QString rezultat;
    for (qsizetype i = 0; i < f.size(); ++i) {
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
    QString c = d_.ColoanaId ? QStringLiteral("(%1 = :ID)").arg(L(d_.ColoanaId))
                             : QStringLiteral("(%1 = :ID)").arg(L(d_.ColoanaCod));
    if (d_.AreAn)
        c += QStringLiteral(" and (AN = :AN)");
    return c;
}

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
    QString sql = QStringLiteral("select %1 from %2").arg(coloane.join(QStringLiteral(", ")), L(d_.Tabel));
    if (d_.AreAn)
        sql += QStringLiteral(" where (AN = :AN)");
    if (d_.Ordine)
        sql += QStringLiteral(" order by ") + L(d_.Ordine);

    TListaLiniiTabel linii;
    TransactionGuard garda(*gTr);
    QueryFolosit folosit(*gQ1, sql);
    if (d_.AreAn)
        gQ1->ParamByName(u"AN").SetAsInteger(DM->AnulDeLucru);
    for (gQ1->Open(); !gQ1->Eof(); gQ1->Next()) {
        auto linie = std::make_unique<TLinieTabel>();
        int i = 0;
        if (d_.ColoanaId)
            linie->Id = gQ1->Fields(i++).AsInteger();
        if (d_.ColoanaCod) {
            linie->CodRand = gQ1->Fields(i++).AsStringOrEmpty();
            if (!d_.ColoanaId)
                linie->Id = linie->CodRand.toInt();
        }
        linie->Denumire = gQ1->Fields(i++).AsStringOrEmpty();
        if (d_.ColoanaFormula)
            linie->Formula = gQ1->Fields(i++).AsStringOrEmpty();
        if (d_.ColoanaBifa)
            linie->Formula =
                gQ1->Fields(i++).AsStringOrEmpty() == QLatin1String("1") ? L(d_.TextBifa) : QString();
        if (d_.CitesteVizibil) {
            linie->Vizibil = gQ1->Fields(i++).AsStringOrEmpty();
            linie->Standard = gQ1->Fields(i++).AsStringOrEmpty();
        }
        linii.push_back(std::move(linie));
    }
    return linii;
}

// ---- Writing ---------------------------------------------------------------------

QString TNomenclator::Verifica(const TValoriNomenclator &v) const
{
    if (d_.ColoanaCod && (d_.CodObligatoriu || !v.Cod.isEmpty())) {
        // Codes are digits: the lists and the chapters order rows by the code's number.
        if (!DoarCifre(v.Cod) || (d_.CodMaxim > 0 && v.Cod.toInt() >= d_.CodMaxim))
            return L(d_.MesajCod);
    }
    if (v.Denumire.trimmed().isEmpty())
        return L(d_.MesajDenumire);
    return QString();
}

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
    const QString an = d_.AreAn ? QStringLiteral(" and (AN = :AN)") : QString();
    TransactionGuard garda(*gTr);

    // Another row with the same code (or name).
    const TCheieDublura cheie = adauga ? d_.DublurAdaugare : d_.DublurModificare;
    const bool cuCod = cheie == TCheieDublura::Cod;
    const bool verificaDublura = !(cuCod && v.Cod.isEmpty()) && !(!adauga && d_.CodFixLaModificare);
    if (verificaDublura) {
        const QString coloana = L(cuCod ? d_.ColoanaCod : d_.ColoanaDenumire);
        QString sql =
            QStringLiteral("select first 1 1 from %1 where (%2 = :VALOARE)%3").arg(L(d_.Tabel), coloana, an);
        if (!adauga)
            sql += QStringLiteral(" and (%1 <> :ID)").arg(L(d_.ColoanaId));
        QueryFolosit folosit(*gQ1, sql);
        gQ1->ParamByName(u"VALOARE").SetAsString(cuCod ? v.Cod : v.Denumire);
        if (d_.AreAn)
            gQ1->ParamByName(u"AN").SetAsInteger(DM->AnulDeLucru);
        if (!adauga)
            gQ1->ParamByName(u"ID").SetAsInteger(idLinie);
        gQ1->Open();
        if (!gQ1->Eof())
            return FormateazaMesajNomenclator(adauga ? d_.MesajDublurAdaugare : d_.MesajDublurModificare,
                                              v.Cod, v.Denumire);
    }

    QStringList coloane;
    QStringList valori;
    auto camp = [&](const char *coloana, const QString &parametru) {
        coloane << L(coloana);
        valori << QLatin1Char(':') + parametru;
    };
    int id = idLinie;
    if (adauga) {
        if (d_.AreAn)
            camp("AN", QStringLiteral("AN"));
        if (d_.ColoanaId) {
            id = int(GenId(*gTr, L(d_.Generator)));
            camp(d_.ColoanaId, QStringLiteral("ID"));
        }
    }
    if (d_.ColoanaCod && !(!adauga && d_.CodFixLaModificare))
        camp(d_.ColoanaCod, QStringLiteral("COD"));
    camp(d_.ColoanaDenumire, QStringLiteral("DENUMIRE"));
    if (d_.ColoanaFormula && (adauga || d_.FormulaEditabila))
        camp(d_.ColoanaFormula, QStringLiteral("FORMULA"));
    if (d_.ColoanaBifa)
        camp(d_.ColoanaBifa, QStringLiteral("BIFA"));
    if (d_.AreVizibil && (adauga || d_.ScrieVizibilLaModificare))
        camp("VIZIBIL", QStringLiteral("VIZIBIL"));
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
        sql = QStringLiteral("update %1 set %2 where %3")
                  .arg(L(d_.Tabel), atribuiri.join(QStringLiteral(", ")), conditieId());
    }
    QueryFolosit folosit(*gQ2, sql);
    for (int i = 0; i < gQ2->ParamCount(); ++i) {
        Param &p = gQ2->Params(i);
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
    }
    gQ2->ExecQuery();
    garda.Commit();
    if (adauga)
        idLinie = d_.ColoanaId ? id : v.Cod.toInt();
    return QString();
}

void TNomenclator::Sterge(const TLinieTabel &linie) const
{
    TransactionGuard garda(*gTr);
    QueryFolosit folosit(*gQ1, QStringLiteral("delete from %1 where %2").arg(L(d_.Tabel), conditieId()));
    if (d_.ColoanaId)
        gQ1->ParamByName(u"ID").SetAsInteger(linie.Id);
    else
        gQ1->ParamByName(u"ID").SetAsString(linie.CodRand);
    if (d_.AreAn)
        gQ1->ParamByName(u"AN").SetAsInteger(DM->AnulDeLucru);
    gQ1->ExecQuery();
    garda.Commit();
}

QString TNomenclator::IntrebareStergere(const TLinieTabel &linie) const
{
    return FormateazaMesajNomenclator(d_.IntrebareStergere, linie.CodRand, linie.Denumire, linie.Formula);
}

void TNomenclator::Schimba(const TLinieTabel &selectata, int idAltul) const
{
    const QString tabel = L(d_.Tabel);
    TransactionGuard garda(*gTr);
    TLinieTabel alta;
    {
        QueryFolosit folosit(
            *gQ2, QStringLiteral("select COD_RAND, DENUMIRE, FORMULA, VIZIBIL, STANDARD from %1 where %2")
                      .arg(tabel, conditieId()));
        gQ2->ParamByName(u"AN").SetAsInteger(DM->AnulDeLucru);
        gQ2->ParamByName(u"ID").SetAsInteger(idAltul);
        gQ2->Open();
        if (gQ2->Eof())
            return; // the row is gone: nothing to exchange with
        alta.Id = idAltul;
        alta.CodRand = gQ2->Fields(0).AsStringOrEmpty();
        alta.Denumire = gQ2->Fields(1).AsStringOrEmpty();
        alta.Formula = gQ2->Fields(2).AsStringOrEmpty();
        alta.Vizibil = gQ2->Fields(3).AsStringOrEmpty();
        alta.Standard = gQ2->Fields(4).AsStringOrEmpty();
    }
    QueryFolosit folosit(*gQ1, QStringLiteral("update %1 set COD_RAND = :COD_RAND, DENUMIRE = :DENUMIRE, "
                                              "FORMULA = :FORMULA, VIZIBIL = :VIZIBIL, STANDARD = :STANDARD "
                                              "where %2")
                                   .arg(tabel, conditieId()));
    auto scrie = [](int id, const TLinieTabel &valori) {
        gQ1->ParamByName(u"COD_RAND").SetAsString(valori.CodRand);
        gQ1->ParamByName(u"DENUMIRE").SetAsString(valori.Denumire);
        gQ1->ParamByName(u"FORMULA").SetAsString(valori.Formula);
        gQ1->ParamByName(u"VIZIBIL").SetAsString(valori.Vizibil);
        gQ1->ParamByName(u"STANDARD").SetAsString(valori.Standard);
        gQ1->ParamByName(u"ID").SetAsInteger(id);
        gQ1->ParamByName(u"AN").SetAsInteger(DM->AnulDeLucru);
        gQ1->ExecQuery();
    };
    scrie(selectata.Id, alta);
    scrie(idAltul, selectata);
    garda.Commit();
}

} // namespace glebar
