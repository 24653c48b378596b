/*
 * Edits a household's identification data in one model and one page. A table binds each text field
 * to its column, label, length and panel. Free functions choose the panels for a person type and
 * year, propose the next volume and position, remember the last saved pair per type in the
 * settings, and build the summary shown as markup. TModelDateIdentificare holds the edits and
 * keeps a copy of the record as read, with its record version. An update writes only when
 * something changed and puts back the read value of any column whose shown text is unchanged. What
 * a save wrote is taken over at DupaCommit, and the saved volume and position are remembered on
 * the next clear or when the page is destroyed. TPgeDateDeIdentificare builds the panels, copies
 * the clerk's edits into the model through signals, and passes the page calls on to it.
 */
#include "register/editor/PgeDateDeIdentificare.h"

#include "foundation/controls/ZubHidePanel.h"
#include "foundation/controls/ZubParagraf.h"
#include "foundation/text/WideTools.h"
#include "foundation/text/WinUtil.h"
#include "platform/core/Exceptions.h"
#include "platform/core/LaIesire.h"
#include "platform/database/Query.h"
#include "platform/ui/ApplicationHandler.h"
#include "register/DM.h"
#include "register/Intrebari.h"
#include "register/PerioadeRegistru.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace glebar {

namespace {

// Row i is Campuri[i]. The row order is also the left-to-right order of the edits within each
// panel, and Lungime is both the edit's maximum length and the limit ValideazaCampurile checks.
const TDescriereCamp DescrieriCampuri[NumarCampuriIdentificare] = {
    {"DEN_UNIT", "Den. unitatii", 128, PanDatePersJur},
    {"JUDET", "Judetul", 64, PanDatePersJur},
    {"LOCALITATE", "Localitatea", 64, PanDatePersJur},
    {"ADR_STR", "Strada", 128, PanDateAdresaVar1},
    {"ADR_NR", "Nr", 8, PanDateAdresaVar1},
    {"ADR_BL", "Bloc nr.", 10, PanDateAdresaVar1AddOn},
    {"ADR_SC", "scara", 10, PanDateAdresaVar1AddOn},
    {"ADR_ET", "etaj", 10, PanDateAdresaVar1AddOn},
    {"ADR_AP", "apart. nr.", 10, PanDateAdresaVar1AddOn},
    {"REPR_LEGAL", "Nume si prenume:", 128, PanDateReprLegal},
    {"DS_JUDET", "Judetul", 64, PanDateDomStabil},
    {"DS_LOCALITATE", "Localitatea", 64, PanDateDomStabil},
    {"SIRUTA", "COD SIRUTA", 10, PanDateDomStabil},
    {"DS_STR", "Strada", 128, PanDateDomStabil},
    {"DS_NR", "Nr", 16, PanDateDomStabil},
    {"DS_BL", "Bloc nr.", 10, PanDateDomStabilAddOn},
    {"DS_SC", "scara", 10, PanDateDomStabilAddOn},
    {"DS_ET", "etaj", 10, PanDateDomStabilAddOn},
    {"DS_AP", "apartament nr.", 10, PanDateDomStabilAddOn},
    {"DEN_SUBUNIT", "Den. subunitatii", 128, PanDatePersJurSubUnit},
    {"COD_FISCAL", "COD FISCAL", 16, PanDatePersJurCod},
    {"COD_SIRUES", "Cod SIRUES", 16, PanDatePersJurCod},
};

// Pads with leading zeros: Padat(7, 3) gives "007".
QString Padat(int valoare, int lungime)
{
    return CompleteazaLaStanga(QString::number(valoare), lungime, QLatin1Char('0'));
}

// A value as the summary shows it: "<" and ">" would be read as markup.
QString Sigur(QString text)
{
    // Swaps the brackets for the single angle quotation marks U+2039 and U+203A, so a value cannot
    // open or close a tag.
    return text.replace(QLatin1Char('<'), QChar(0x2039)).replace(QLatin1Char('>'), QChar(0x203A));
}

// The label stays plain and only the value is bold; deschidere lets a caller use "<B>".
QString Ingrosat(const QString &eticheta, const QString &valoare, const QString &deschidere = "<b>")
{
    return eticheta + deschidere + Sigur(valoare) + QStringLiteral("</b>");
}

} // namespace

// camp indexes the table with no bounds check, so it must be below NumarCampuriIdentificare.
const TDescriereCamp &DescriereCamp(int camp)
{
    return DescrieriCampuri[camp];
}

// Index = TIP - 1. Indexes 2 and 3 are legal persons, and 1 and 3 are the "strainasi" types, which
// is how PanouriVizibile reads them.
const QString TipuriPersoana[4] = {
    QStringLiteral("Persoane fizice (local)"), QStringLiteral("Persoane fizice (strainasi)"),
    QStringLiteral("Persoane juridice (local)"), QStringLiteral("Persoane juridice (strainasi)")};

// With no type only the summary-or-detail pair is set. Otherwise an unknown year or a type above 3
// throws, even in summary mode. For example, type 3 on a 2010 form turns on the address, its
// add-on, the legal-person panels, the legal representative and both permanent-residence panels.
// Type 1 before 2010 shows the permanent residence without its add-on.
TPanouriVizibile PanouriVizibile(bool rezumat, int indexTip, int an)
{
    TPanouriVizibile v{};
    v[PanGenInfo] = rezumat;
    v[PanDateGen] = !rezumat;
    if (indexTip < 0)
        return v;
    if (!StructuraAnuluiCunoscuta(an))
        throw Exception(QStringLiteral("Nu cunosc structura anului: ") + QString::number(an));
    if (indexTip > 3)
        throw Exception(QStringLiteral("Nu cunosc tipul persoanei utilizate!"));
    if (rezumat)
        return v;
    const bool dupa2010 = FormulareDin2010(an);
    const bool juridica = indexTip >= 2;
    const bool strainas = indexTip == 1 || indexTip == 3;
    v[PanDateAdresaVar1] = true;
    v[PanDateAdresaVar1AddOn] = dupa2010;
    v[PanDatePersFiz] = !juridica;
    v[PanDatePersJur] = v[PanDatePersJurSubUnit] = v[PanDatePersJurCod] = juridica;
    v[PanDateReprLegal] = juridica && dupa2010;
    v[PanDateDomStabil] = strainas && (!juridica || dupa2010);
    v[PanDateDomStabilAddOn] = strainas && dupa2010;
    return v;
}

// Examples: volume 0 gives 01/001, volume 3 at position 999 rolls over to 04/001, and 3/41 gives
// 03/042. Only a position of exactly 999 starts a new volume; 3/1000 proposes position 1001 in
// volume 3.
TVolumPozitie PropunereVolumPozitie(int volum, int pozitie)
{
    // A value the entry fields cannot hold (two digits of volume, nine of
    // position) counts as none, so the next number cannot overflow; there is
    // no volume 0, so a register without households starts at 01/001.
    constexpr int VolumMaxim = 99;
    constexpr int PozitieMaxima = 999999999;
    if (volum < 0 || volum > VolumMaxim)
        volum = 0;
    if (pozitie < 0 || pozitie > PozitieMaxima)
        pozitie = 0;
    if (volum == 0)
        return {Padat(1, 2), Padat(1, 3)};
    if (pozitie == 999)
        return {Padat(volum + 1, 2), QStringLiteral("001")};
    return {Padat(volum, 2), Padat(pozitie + 1, 3)};
}

// The highest volume, then its highest position, for the year and type; nulls sort last so a
// record without a number does not win. With no record the result is {0, 0}, which proposes
// 01/001.
std::pair<int, int> UltimulVolumSiPozitia(Query &q, int an, int tip)
{
    q.SetSQL(
        QStringLiteral("select first 1 VOL, POZ_NR from DATE_DE_IDENTIFICARE where AN = :AN and TIP = :TIP "
                       "order by VOL desc nulls last, POZ_NR desc nulls last"));
    q.ParamByName("AN").SetAsInteger(an);
    q.ParamByName("TIP").SetAsInteger(tip);
    const TLaIesire inchide([&q] { q.Close(); });
    q.Open();
    if (q.Eof())
        return {0, 0};
    return {q.FieldByName("VOL").AsIntegerOrZero(), q.FieldByName("POZ_NR").AsIntegerOrZero()};
}

// A remembered pair is used when the number after it is still free for that year and type. For
// example, remembered 2/15 proposes 02/016 unless that number is taken. A taken number, or no
// remembered pair, falls back to the database maximum.
TVolumPozitie VolumPozitiePropusa(Query &q, int an, int tip, std::optional<std::pair<int, int>> memorat)
{
    if (memorat) {
        const TVolumPozitie urmatoarea = PropunereVolumPozitie(memorat->first, memorat->second);
        q.SetSQL(QStringLiteral("select first 1 ID_R from DATE_DE_IDENTIFICARE where AN = :AN and TIP = :TIP "
                                "and VOL = :VOL and POZ_NR = :POZ_NR"));
        q.ParamByName("AN").SetAsInteger(an);
        q.ParamByName("TIP").SetAsInteger(tip);
        q.ParamByName("VOL").SetAsInteger(urmatoarea.Volum.toInt());
        q.ParamByName("POZ_NR").SetAsInteger(urmatoarea.Pozitie.toInt());
        const TLaIesire inchide([&q] { q.Close(); });
        q.Open();
        if (q.Eof())
            return urmatoarea;
    }
    const auto [volum, pozitie] = UltimulVolumSiPozitia(q, an, tip);
    return PropunereVolumPozitie(volum, pozitie);
}

// The setting holds "volume/position" per type, separated by ";" in type order 1 to 4. For
// "3/40;;1/2", type 3 gives (1, 2), while type 2 finds an empty entry and gets nothing. A missing
// entry or a part that is not a number also gives nullopt.
std::optional<std::pair<int, int>> VolumPozitieMemorate(int tip)
{
    TZubRegistryInstance<TMemGlebar> mem;
    const QStringList parti = mem.VolPozPeTip.split(QLatin1Char(';')).value(tip - 1).split(QLatin1Char('/'));
    bool volum = false, pozitie = false;
    const int v = parti.value(0).toInt(&volum);
    const int p = parti.value(1).toInt(&pozitie);
    if (parti.size() != 2 || !volum || !pozitie)
        return std::nullopt;
    return std::make_pair(v, p);
}

// Vol and Poz are stored for any type. The per-type list is padded to four entries and cut back to
// four, so only type 1 to 4 changes its own entry.
void MemoreazaVolumPozitie(int tip, int volum, int pozitie)
{
    TZubRegistryInstance<TMemGlebar> mem;
    mem.Vol = volum;
    mem.Poz = pozitie;
    if (tip < 1 || tip > 4)
        return;
    QStringList peTip = mem.VolPozPeTip.split(QLatin1Char(';'));
    while (peTip.size() < 4)
        peTip.append(QString());
    peTip[tip - 1] = QStringLiteral("%1/%2").arg(volum).arg(pozitie);
    mem.VolPozPeTip = peTip.mid(0, 4).join(QLatin1Char(';'));
}

// The locality is always shown. Street and number appear only when not blank. Type 2 adds the
// permanent residence, and types 3 and 4 add the unit's data. The latter group is left out only
// when a value is exactly one space, so an empty value still prints its label.
QString RezumatIdentificare(const TInregistrareIdentificare &r)
{
    QString s = Ingrosat(QStringLiteral("Localitatea: "), r.DenumireLocalitate);
    auto dacaNegol = [&s](const char *eticheta, const QString &valoare) {
        if (!valoare.trimmed().isEmpty())
            s += Ingrosat(QString::fromLatin1(eticheta), valoare);
    };
    auto dacaNuBlanc = [&s](const char *eticheta, const QString &valoare, const QString &deschidere = "<b>") {
        if (valoare != QLatin1String(" "))
            s += Ingrosat(QString::fromLatin1(eticheta), valoare, deschidere);
    };
    dacaNegol("Strada: ", r.AdrStr);
    dacaNegol("Numar: ", r.AdrNr);
    if (r.Tip == 2) {
        s += QStringLiteral("<i>Domiciliu stabil:</i>");
        dacaNegol("Judetul: ", r.DsJudet);
        dacaNegol("Oras: ", r.DsLocalitate);
        dacaNegol("Strada: ", r.DsStr);
        dacaNegol("Numarul: ", r.DsNr);
        dacaNuBlanc("COD SIRUTA: ", r.DsSiruta);
    } else if (r.Tip == 3 || r.Tip == 4) {
        dacaNuBlanc("Denumirea unitatii: ", r.DenUnit);
        dacaNuBlanc("Judetul: ", r.Judet);
        dacaNuBlanc("Orasul: ", r.Localitate);
        dacaNuBlanc("Denumirea subunitatii: ", r.DenSubunit);
        dacaNuBlanc("COD SIRUES: ", r.CodSirues);
        dacaNuBlanc("COD FISCAL: ", r.CodFiscal, QStringLiteral("<B>"));
    }
    return QStringLiteral("<p>") + s + QStringLiteral("</p>");
}

// Both numbers are padded to three digits: (2, 15) gives "002 / 015".
QString EtichetaVolumPozitie(int volum, int pozitie)
{
    return Padat(volum, 3) + QStringLiteral(" / ") + Padat(pozitie, 3);
}

// ---- The model -------------------------------------------------------------------

void TModelDateIdentificare::ReumpleLocalitati(const TListaLocalitati &lista)
{
    // Copies each locality's id and name in list order; the locality box is filled from this copy.
    Localitati.clear();
    for (int i = 0; i < lista.Count(); ++i)
        Localitati.push_back({lista.Localitate(i)->IdLocalitate, lista.Localitate(i)->Denumire});
}

// Returns -1 when IdLocalitate, -1 included, is not in the current list.
int TModelDateIdentificare::IndexLocalitate() const
{
    for (size_t i = 0; i < Localitati.size(); ++i)
        if (Localitati[i].Id == IdLocalitate)
            return int(i);
    return -1;
}

// Empty or non-numeric text gives 0, which ValideazaCampurile refuses as a missing volume or
// position.
int TModelDateIdentificare::VolumIntreg() const
{
    return Volum.trimmed().toInt();
}

int TModelDateIdentificare::PozitieIntreaga() const
{
    return Pozitie.trimmed().toInt();
}

namespace {

// The locality name stays empty when the locality is not in the list; Incarca fills it from the
// join in that case.
TInregistrareIdentificare InregistrareDinModel(const TModelDateIdentificare &m)
{
    TInregistrareIdentificare r;
    r.Tip = m.IndexTip + 1;
    if (const int i = m.IndexLocalitate(); i >= 0)
        r.DenumireLocalitate = m.Localitati[size_t(i)].Denumire;
    const auto &c = m.Campuri;
    r.AdrStr = c[ciAdrStr];
    r.AdrNr = c[ciAdrNr];
    r.DsJudet = c[ciDsJudet];
    r.DsLocalitate = c[ciDsLocalitate];
    r.DsStr = c[ciDsStr];
    r.DsNr = c[ciDsNr];
    r.DsSiruta = c[ciSiruta];
    r.DenUnit = c[ciDenUnit];
    r.Judet = c[ciJudet];
    r.Localitate = c[ciLocalitate];
    r.DenSubunit = c[ciDenSubunit];
    r.CodSirues = c[ciCodSirues];
    r.CodFiscal = c[ciCodFiscal];
    return r;
}

void ActualizeazaRezumatul(TModelDateIdentificare &m)
{
    m.EtichetaVolPoz = EtichetaVolumPozitie(m.VolumIntreg(), m.PozitieIntreaga());
    m.TextRezumat = RezumatIdentificare(InregistrareDinModel(m));
}

} // namespace

// Starts a new household on the first locality and remembers it, so Neatinsa can tell whether the
// clerk changed it. Dropping citita_ makes the record count as changed, and the proposal is kept
// as integers for VolumPozitiePropuse.
void TModelDateIdentificare::Goleste(const TVolumPozitie &propunere)
{
    IdLocalitate = Localitati.empty() ? -1 : Localitati.front().Id;
    localitateGoala_ = IdLocalitate;
    IndexTip = 0;
    for (QString &c : Campuri)
        c.clear();
    citita_.reset();
    Rezumat = false;
    Volum = propunere.Volum;
    Pozitie = propunere.Pozitie;
    propuse_ = std::make_pair(VolumIntreg(), PozitieIntreaga());
    ActualizeazaRezumatul(*this);
}

// Compares integers, so "003" typed as "3" still counts as the proposal.
bool TModelDateIdentificare::VolumPozitiePropuse() const
{
    return propuse_ && *propuse_ == std::make_pair(VolumIntreg(), PozitieIntreaga());
}

// Changes only the volume, the position and the proposal; the other edits stay.
void TModelDateIdentificare::Repropune(const TVolumPozitie &propunere)
{
    Volum = propunere.Volum;
    Pozitie = propunere.Pozitie;
    propuse_ = std::make_pair(VolumIntreg(), PozitieIntreaga());
}

// True only when the clerk has added nothing to the proposal: the first type, the initial locality
// and every field empty.
bool TModelDateIdentificare::Neatinsa() const
{
    return VolumPozitiePropuse() && IndexTip == 0 && IdLocalitate == localitateGoala_ &&
           std::all_of(Campuri.begin(), Campuri.end(), [](const QString &c) { return c.isEmpty(); });
}

// propuse_ is reset first, so a loaded record never counts as a proposal and a type change does
// not renumber it. A record that is gone throws EPozitieDisparuta.
void TModelDateIdentificare::Incarca(Query &q, int an, int idR)
{
    propuse_.reset();
    q.SetSQL(QStringLiteral(
        "select DI.AN, DI.ID_R, DI.TIP, DI.VOL, DI.POZ_NR, DI.ID_LOCALITATE, DI.ADR_STR, DI.ADR_NR, "
        "DI.ADR_BL, "
        "DI.ADR_SC, DI.ADR_ET, DI.ADR_AP, DI.DS_JUDET, DI.DS_LOCALITATE, DI.DS_SIRUTA, DI.DS_STR, DI.DS_NR, "
        "DI.DS_BL, DI.DS_SC, DI.DS_ET, DI.DS_AP, DI.DEN_UNIT, DI.JUDET, DI.LOCALITATE, DI.SIRUTA, "
        "DI.DEN_SUBUNIT, DI.COD_SIRUES, DI.COD_FISCAL, DI.REPR_LEGAL, DI.SEDIU_LOC, CFG.DENUMIRE, "
        "DI.RDB$RECORD_VERSION "
        "from DATE_DE_IDENTIFICARE DI left join CFG_LOCALITATI CFG on (DI.ID_LOCALITATE = CFG.ID_LOCALITATE) "
        "where (DI.AN = :AN) and (DI.ID_R = :ID_R)"));
    q.ParamByName("AN").SetAsInteger(an);
    q.ParamByName("ID_R").SetAsInteger(idR);
    q.Open();
    const TLaIesire inchide([&q] { q.Close(); });
    if (q.Eof())
        throw EPozitieDisparuta(MesajPozitieNegasita);

    auto intreg = [&q](const char *coloana) { return q.FieldByName(coloana).AsIntegerOrZero(); };
    Volum = Padat(intreg("VOL"), 3);
    Pozitie = Padat(intreg("POZ_NR"), 3);
    const int tip = intreg("TIP");
    // A type outside 1 to 4 becomes -1, which ValideazaCampurile refuses until the clerk picks
    // one.
    IndexTip = tip >= 1 && tip <= 4 ? tip - 1 : -1;
    Field &localitate = q.FieldByName("ID_LOCALITATE");
    IdLocalitate = localitate.IsNull() ? -1 : localitate.AsInteger();
    // A locality missing from the current list is shown as none; the summary then takes its name
    // from the join.
    if (IndexLocalitate() < 0)
        IdLocalitate = -1;

    for (int i = 0; i < NumarCampuriIdentificare; ++i)
        Campuri[size_t(i)] = q.FieldByName(DescriereCamp(i).Coloana).AsStringOrEmpty();
    // A null street or number is shown as a single space. Because the shown text is recorded in
    // Afisate, an untouched single space is written back as null through DeScris.
    for (int i : {ciAdrStr, ciAdrNr})
        if (q.FieldByName(DescriereCamp(i).Coloana).IsNull())
            Campuri[size_t(i)] = QStringLiteral(" ");
    // One edit serves SIRUTA and DS_SIRUTA: a record that holds only the
    // latter shows it, so that the save keeps it.
    if (Campuri[ciSiruta].trimmed().isEmpty()) {
        const QString dsSiruta = q.FieldByName("DS_SIRUTA").AsStringOrEmpty();
        if (!dsSiruta.trimmed().isEmpty())
            Campuri[ciSiruta] = dsSiruta;
    }
    // Keeps each column as read, null as nullopt, together with the texts shown and the record
    // version; Modificata and DeScris compare the edits against it.
    TCitireIdentificare c;
    auto text = [&q](const char *coloana) -> std::optional<QString> {
        Field &f = q.FieldByName(coloana);
        if (f.IsNull())
            return std::nullopt;
        return f.AsString();
    };
    for (int i = 0; i < NumarCampuriIdentificare; ++i)
        c.Coloane[size_t(i)] = text(DescriereCamp(i).Coloana);
    c.DsSiruta = text("DS_SIRUTA");
    c.Afisate = Campuri;
    c.Volum = VolumIntreg();
    c.Pozitie = PozitieIntreaga();
    c.IndexTip = IndexTip;
    c.IdLocalitate = IdLocalitate;
    c.Versiune = q.FieldByName("RDB$RECORD_VERSION").AsInt64();
    citita_ = std::move(c);
    Rezumat = true;
    EtichetaVolPoz = EtichetaVolumPozitie(VolumIntreg(), PozitieIntreaga());
    TInregistrareIdentificare r = InregistrareDinModel(*this);
    if (IdLocalitate < 0)
        r.DenumireLocalitate = q.FieldByName("DENUMIRE").AsStringOrEmpty();
    TextRezumat = RezumatIdentificare(r);
}

// Checks run in order and stop at the first failure with its message. Field names lose a trailing
// colon, and permanent-residence fields are prefixed, so DS_STR is reported as "Domiciliu stabil -
// Strada".
bool TModelDateIdentificare::ValideazaCampurile(TIntrebari &intrebari) const
{
    if (VolumIntreg() == 0) {
        intrebari.Mesaj(QStringLiteral("Va rog completati volumul corespunzator!"));
        return false;
    }
    if (PozitieIntreaga() == 0) {
        intrebari.Mesaj(QStringLiteral("Va rog completati pozitia corespunzatoare volumului selectat!"));
        return false;
    }
    if (IndexTip < 0 || IndexTip > 3) {
        intrebari.Mesaj(
            QStringLiteral("Va rog selectati tipul persoanei fizica sau juridica, localnic sau strainas!"));
        return false;
    }
    if (IndexLocalitate() < 0) {
        intrebari.Mesaj(QStringLiteral("Va rog introduceti localitatea!"));
        return false;
    }
    // Every text is written, whichever panels show: none may hold what its column cannot.
    for (int i = 0; i < NumarCampuriIdentificare; ++i) {
        const TDescriereCamp &d = DescriereCamp(i);
        QString nume = QString::fromUtf8(d.Eticheta);
        if (nume.endsWith(u':'))
            nume.chop(1);
        if (d.Panou == PanDateDomStabil || d.Panou == PanDateDomStabilAddOn)
            nume = QStringLiteral("Domiciliu stabil - ") + nume;
        try {
            VerificaTextDeStocat(Campuri[size_t(i)], nume, d.Lungime);
        } catch (const Exception &e) {
            intrebari.Mesaj(e.message());
            return false;
        }
    }
    return true;
}

// Looks for another record of the same year, number, type and locality, excluding the record
// itself.
std::vector<int> TModelDateIdentificare::Duplicate(Query &q, int an, int idR) const
{
    // The locality's index would gather every household of the locality:
    // the volume and position are looked up through their own index only.
    q.SetSQL(QStringLiteral("select ID_R from DATE_DE_IDENTIFICARE where (ID_R <> :ID_R) and (AN = :AN) and "
                            "(POZ_NR = :POZ_NR) and (VOL = :VOL) and (TIP = :TIP) and "
                            "(ID_LOCALITATE + 0 = :ID_LOCALITATE)"));
    q.ParamByName("ID_R").SetAsInteger(idR);
    q.ParamByName("AN").SetAsInteger(an);
    q.ParamByName("POZ_NR").SetAsInteger(PozitieIntreaga());
    q.ParamByName("VOL").SetAsInteger(VolumIntreg());
    q.ParamByName("TIP").SetAsInteger(IndexTip + 1);
    q.ParamByName("ID_LOCALITATE").SetAsInteger(IdLocalitate);
    const TLaIesire inchide([&q] { q.Close(); });
    std::vector<int> gasite;
    for (q.Open(); !q.Eof(); q.Next())
        gasite.push_back(q.Fields(0).AsInteger());
    return gasite;
}

bool TModelDateIdentificare::ExistaDuplicat(Query &q, int an, int idR) const
{
    return !Duplicate(q, an, idR).empty();
}

bool TModelDateIdentificare::AcceptaDuplicat(TIntrebari &intrebari) const
{
    return intrebari.Intrebare(QStringLiteral("Mai exista o inregistrare cu numarul de pozitie: ") + Pozitie +
                               QStringLiteral(" din volumul ") + Volum +
                               QStringLiteral("!\r\nIgnorati eroarea?"));
}

// The duplicate lookup joins the active transaction, and the guard's scope ends before the
// question. An accepted duplicate counts as valid.
bool TModelDateIdentificare::Valideaza(Transaction &tr, Query &q, int an, int idR,
                                       TIntrebari &intrebari) const
{
    if (!ValideazaCampurile(intrebari))
        return false;
    bool duplicat = false;
    {
        TransactionGuard garda(tr, TransactionGuard::JoinActive);
        duplicat = ExistaDuplicat(q, an, idR);
    } // rolled back before the question: nothing stays open while the clerk decides
    return !duplicat || AcceptaDuplicat(intrebari);
}

// A record never read always counts as changed. Texts are compared as shown, so a column whose
// text was not touched is not a change.
bool TModelDateIdentificare::Modificata() const
{
    return !citita_ || citita_->Afisate != Campuri || citita_->Volum != VolumIntreg() ||
           citita_->Pozitie != PozitieIntreaga() || citita_->IndexTip != IndexTip ||
           citita_->IdLocalitate != IdLocalitate;
}

// An unchanged text keeps its read value, null included; a changed one is written as typed. The
// SIRUTA edit also drives DS_SIRUTA. For example, with SIRUTA null and DS_SIRUTA "123", the edit
// shows "123": left alone, it writes SIRUTA null and DS_SIRUTA "123"; changed to "456", it writes
// "456" to both.
TCitireIdentificare TModelDateIdentificare::DeScris() const
{
    TCitireIdentificare c;
    for (size_t i = 0; i < Campuri.size(); ++i) {
        if (citita_ && Campuri[i] == citita_->Afisate[i])
            c.Coloane[i] = citita_->Coloane[i];
        else
            c.Coloane[i] = Campuri[i];
    }
    if (citita_ && Campuri[ciSiruta] == citita_->Afisate[ciSiruta])
        c.DsSiruta = citita_->DsSiruta;
    else
        c.DsSiruta = Campuri[ciSiruta];
    c.Afisate = Campuri;
    c.Volum = VolumIntreg();
    c.Pozitie = PozitieIntreaga();
    c.IndexTip = IndexTip;
    c.IdLocalitate = IdLocalitate;
    return c;
}

void TModelDateIdentificare::LeagaValorile(Query &q, int an, int idR)
{
    const TCitireIdentificare c = DeScris();
    // A nullopt value clears the parameter instead of binding an empty string.
    auto leaga = [&q](const char *coloana, const std::optional<QString> &valoare) {
        if (valoare)
            q.ParamByName(coloana).SetAsString(*valoare);
        else
            q.ParamByName(coloana).Clear();
    };
    q.ParamByName("AN").SetAsInteger(an);
    q.ParamByName("ID_R").SetAsInteger(idR);
    q.ParamByName("VOL").SetAsInteger(c.Volum);
    q.ParamByName("POZ_NR").SetAsInteger(c.Pozitie);
    q.ParamByName("TIP").SetAsInteger(c.IndexTip + 1);
    q.ParamByName("ID_LOCALITATE").SetAsInteger(c.IdLocalitate);
    for (int i = 0; i < NumarCampuriIdentificare; ++i)
        leaga(DescriereCamp(i).Coloana, c.Coloane[size_t(i)]);
    leaga("DS_SIRUTA", c.DsSiruta);
}

bool TModelDateIdentificare::Exista(Query &q, int an, int idR)
{
    q.SetSQL(QStringLiteral("select 1 from DATE_DE_IDENTIFICARE where (AN = :AN) and (ID_R = :ID_R)"));
    q.ParamByName("AN").SetAsInteger(an);
    q.ParamByName("ID_R").SetAsInteger(idR);
    q.Open();
    const TLaIesire inchide([&q] { q.Close(); });
    return !q.Eof();
}

namespace {

// "COL1 = :COL1, COL2 = :COL2" over the text columns and DS_SIRUTA.
QString AtribuiriCampuri()
{
    QStringList atribuiri;
    for (int i = 0; i < NumarCampuriIdentificare; ++i) {
        const QString c = QString::fromLatin1(DescriereCamp(i).Coloana);
        atribuiri << c + QStringLiteral(" = :") + c;
    }
    atribuiri << QStringLiteral("DS_SIRUTA = :DS_SIRUTA");
    return atribuiri.join(QStringLiteral(", "));
}

// An empty prefix gives the column list and ":" the parameter list, in the same order, so the
// insert's columns and values line up.
QString ColoaneCampuri(const QString &prefix)
{
    QStringList coloane;
    for (int i = 0; i < NumarCampuriIdentificare; ++i)
        coloane << prefix + QString::fromLatin1(DescriereCamp(i).Coloana);
    coloane << prefix + QStringLiteral("DS_SIRUTA");
    return coloane.join(QStringLiteral(", "));
}

} // namespace

// The volume and position are set for remembering even when nothing is written. An unchanged
// record is still checked to exist, because the chapters are saved under it. A record that was
// read is updated only at the version read, and when ScrieRandCitit raises EModificatDeAltPost, a
// record that no longer exists is reported as gone instead.
void TModelDateIdentificare::Actualizeaza(Query &q, int an, int idR)
{
    volPozSalvate_ = TVolPozSalvate{IndexTip + 1, VolumIntreg(), PozitieIntreaga()};
    if (!Modificata()) {
        // nothing to write, but the chapters are written for a household that must still be there
        if (!Exista(q, an, idR))
            throw EPozitieDisparuta(MesajIdentificareDisparuta);
        return;
    }
    QString sql = QStringLiteral("update DATE_DE_IDENTIFICARE set VOL = :VOL, POZ_NR = :POZ_NR, TIP = :TIP, "
                                 "ID_LOCALITATE = :ID_LOCALITATE, ") +
                  AtribuiriCampuri() + QStringLiteral(" where (AN = :AN) and (ID_R = :ID_R)");
    if (citita_)
        sql += QStringLiteral(" and (RDB$RECORD_VERSION = :VERSIUNE)");
    q.SetSQL(sql);
    LeagaValorile(q, an, idR);
    if (citita_)
        q.ParamByName("VERSIUNE").SetAsInt64(citita_->Versiune);
    try {
        ScrieRandCitit(q);
    } catch (const EModificatDeAltPost &) {
        if (!Exista(q, an, idR))
            throw EPozitieDisparuta(MesajIdentificareDisparuta);
        throw;
    }
    // What was written, with the version from TranzactiaCurenta, becomes the read state only at
    // DupaCommit, so a later save compares against it.
    scrisa_ = DeScris();
    scrisa_->Versiune = TranzactiaCurenta(q);
}

// SEDIU_LOC is written as an empty string. Like an update, the insert keeps what it wrote for
// DupaCommit to take over.
void TModelDateIdentificare::Insereaza(Query &q, int an, int idR)
{
    q.SetSQL(QStringLiteral("insert into DATE_DE_IDENTIFICARE (AN, ID_R, ID_LOCALITATE, TIP, VOL, POZ_NR, ") +
             ColoaneCampuri(QString()) +
             QStringLiteral(", SEDIU_LOC) values (:AN, :ID_R, :ID_LOCALITATE, :TIP, ") +
             QStringLiteral(":VOL, :POZ_NR, ") + ColoaneCampuri(QStringLiteral(":")) +
             QStringLiteral(", :SEDIU_LOC)"));
    LeagaValorile(q, an, idR);
    q.ParamByName("SEDIU_LOC").SetAsString(QString());
    q.ExecQuery();
    volPozSalvate_ = TVolPozSalvate{IndexTip + 1, VolumIntreg(), PozitieIntreaga()};
    scrisa_ = DeScris();
    scrisa_->Versiune = TranzactiaCurenta(q);
}

// std::exchange empties the pending values, so a second commit with no save in between changes
// nothing.
void TModelDateIdentificare::DupaCommit()
{
    if (scrisa_)
        citita_ = std::exchange(scrisa_, std::nullopt);
    if (volPozSalvate_)
        volPozDeMemorat_ = std::exchange(volPozSalvate_, std::nullopt);
}

// Memorises at most once per commit; ClearPozitie and the destructor call it, so the pair is
// stored when the clerk leaves the saved record.
void TModelDateIdentificare::MemoreazaVolumSiPozitia()
{
    if (!volPozDeMemorat_)
        return;
    const TVolPozSalvate v = *std::exchange(volPozDeMemorat_, std::nullopt);
    MemoreazaVolumPozitie(v.Tip, v.Volum, v.Pozitie);
}

// ---- The page --------------------------------------------------------------------

namespace {

// Gives 0 while DM does not exist.
int AnulDeLucru()
{
    return DM ? DM->AnulDeLucru : 0;
}

QLabel *Titlu(const QString &text, QWidget *parinte)
{
    auto *l = new QLabel(text, parinte);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

// Only the summary panel is visible at first, and the page's height is fixed to the panel
// container's.
TPgeDateDeIdentificare::TPgeDateDeIdentificare(QWidget *parent) : TPaginaEditor(parent)
{
    ConstruiestePanourile();
    for (int i = 0; i < NumarPanouriIdentificare; ++i)
        panouri_[size_t(i)]->SetPanelVisible(i == PanGenInfo);
    setFixedHeight(ZubHidePanel1->height());
}

TPgeDateDeIdentificare::~TPgeDateDeIdentificare()
{
    // Memorises the last committed volume and position through RuleazaCuHandler, as the other
    // callbacks here do.
    RuleazaCuHandler([this] { MemoreazaVolumSiPozitia(); });
}

void TPgeDateDeIdentificare::ConstruiestePanourile()
{
    auto *radacina = new QVBoxLayout(this);
    radacina->setContentsMargins(0, 0, 0, 0);
    ZubHidePanel1 = new TZubHidePanel(this);
    radacina->addWidget(ZubHidePanel1);

    std::array<QGridLayout *, NumarPanouriIdentificare> grile{};
    // One title per panel index; a null entry gives a panel with no title.
    static const char *const titluri[NumarPanouriIdentificare] = {nullptr,
                                                                  "Date generale de identificare",
                                                                  "Persoane fizice",
                                                                  "Persoane juridice",
                                                                  nullptr,
                                                                  nullptr,
                                                                  "Reprezentant legal:",
                                                                  "Domiciliu stabil",
                                                                  nullptr,
                                                                  nullptr,
                                                                  nullptr};
    for (int i = 0; i < NumarPanouriIdentificare; ++i) {
        auto *panou = new TZubHidePanelPage(ZubHidePanel1);
        ZubHidePanel1->Adauga(panou);
        auto *vertical = new QVBoxLayout(panou);
        vertical->setContentsMargins(8, 3, 8, 3);
        if (titluri[i])
            vertical->addWidget(Titlu(QString::fromLatin1(titluri[i]), panou));
        grile[size_t(i)] = new QGridLayout;
        vertical->addLayout(grile[size_t(i)]);
        panouri_[size_t(i)] = panou;
    }

    // The summary
    {
        QGridLayout *g = grile[PanGenInfo];
        QWidget *p = panouri_[PanGenInfo];
        g->addWidget(Titlu(QStringLiteral("VOL / POZ"), p), 0, 0);
        Label2 = new QLabel(p);
        g->addWidget(Label2, 1, 0);
        ZubParagraf1 = new TZubParagraf(p);
        ZubParagraf1->SetAutoHeight(true);
        ZubParagraf1->setMinimumWidth(300);
        g->addWidget(ZubParagraf1, 0, 1, 2, 1);
        g->setColumnStretch(1, 1);
        RzBitBtn1 = new QPushButton(QStringLiteral("Modifica"), p);
        g->addWidget(RzBitBtn1, 0, 2);
        // When the summary changes size, its panel is resized to its content, never below 34, and
        // the page height follows.
        connect(ZubParagraf1, &TZubParagraf::OnResize, this, [this] {
            panouri_[PanGenInfo]->setFixedHeight(
                std::max(34, panouri_[PanGenInfo]->layout()->sizeHint().height()));
            setFixedHeight(ZubHidePanel1->height());
        });
    }
    // The general data
    {
        QGridLayout *g = grile[PanDateGen];
        QWidget *p = panouri_[PanDateGen];
        RzNumericEdit1 = new QLineEdit(p);
        // Any leading zeros, then at most two digits: "007" and "12" pass, while "100" is refused.
        // This keeps the volume within the 99 that PropunereVolumPozitie accepts; the position's
        // nine digits match its limit.
        RzNumericEdit1->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("0*[0-9]{0,2}")), RzNumericEdit1));
        RzNumericEdit2 = new QLineEdit(p);
        RzNumericEdit2->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]{0,9}")), RzNumericEdit2));
        RzComboBox1 = new QComboBox(p);
        RzComboBox1->setMinimumContentsLength(16);
        RzComboBox2 = new QComboBox(p);
        for (const QString &tip : TipuriPersoana)
            RzComboBox2->addItem(tip);
        RzBitBtn2 = new QPushButton(QStringLiteral("Rezumat"), p);
        int c = 0;
        for (auto [eticheta, control] :
             std::initializer_list<std::pair<const char *, QWidget *>>{{"Volumul:", RzNumericEdit1},
                                                                       {"Poz. nr.:", RzNumericEdit2},
                                                                       {"Localitatea", RzComboBox1},
                                                                       {"Tip pers:", RzComboBox2}}) {
            g->addWidget(new QLabel(QString::fromLatin1(eticheta), p), 0, c++);
            g->addWidget(control, 0, c++);
        }
        g->addWidget(RzBitBtn2, 0, c);

        // textEdited fires only on the clerk's typing, so AfiseazaModel's setText does not write
        // back into the model.
        connect(RzNumericEdit1, &QLineEdit::textEdited, this, [this](const QString &t) { model_.Volum = t; });
        connect(RzNumericEdit2, &QLineEdit::textEdited, this,
                [this](const QString &t) { model_.Pozitie = t; });
        // On leaving the edit the text is padded to three digits: "7" becomes "007" in both the
        // edit and the model.
        auto padeaza = [this](QLineEdit *edit, QString &valoare) {
            valoare = CompleteazaLaStanga(edit->text(), 3, QLatin1Char('0'));
            edit->setText(valoare);
        };
        connect(RzNumericEdit1, &QLineEdit::editingFinished, this,
                [this, padeaza] { padeaza(RzNumericEdit1, model_.Volum); });
        connect(RzNumericEdit2, &QLineEdit::editingFinished, this,
                [this, padeaza] { padeaza(RzNumericEdit2, model_.Pozitie); });
        connect(RzComboBox1, &QComboBox::activated, this,
                [this](int i) { model_.IdLocalitate = i < 0 ? -1 : RzComboBox1->itemData(i).toInt(); });
        // Each type numbers on its own. While the volume and position are still the proposal, a
        // new one is fetched for type i + 1 and shown, and then the panels are rearranged for the
        // type.
        connect(RzComboBox2, &QComboBox::activated, this, [this](int i) {
            model_.IndexTip = i;
            RuleazaCuHandler([this, i] {
                // each type numbers on its own: a proposal the clerk left follows the type
                if (model_.VolumPozitiePropuse()) {
                    model_.Repropune(Propunere(i + 1));
                    RzNumericEdit1->setText(model_.Volum);
                    RzNumericEdit2->setText(model_.Pozitie);
                }
                AseazaPanourile();
            });
        });
    }
    for (QPushButton *b : {RzBitBtn1, RzBitBtn2}) {
        // Enter in the editor is the grids' and edits' own: it never switches the panels.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this] { RuleazaCuHandler([this] { ComutaRezumat(); }); });
    }

    // The text edits, each in its panel, in the order of the table
    std::array<int, NumarPanouriIdentificare> coloane{};
    // Each edit goes into its field's panel after the ones before it; coloane holds the next free
    // grid column per panel. Fields of 64 characters or more stretch three times as wide as the
    // rest.
    for (int i = 0; i < NumarCampuriIdentificare; ++i) {
        const TDescriereCamp &d = DescriereCamp(i);
        QWidget *p = panouri_[d.Panou];
        auto *edit = new QLineEdit(p);
        edit->setMaxLength(d.Lungime);
        int &c = coloane[d.Panou];
        grile[d.Panou]->addWidget(new QLabel(QString::fromLatin1(d.Eticheta), p), 0, c++);
        grile[d.Panou]->addWidget(edit, 0, c++);
        grile[d.Panou]->setColumnStretch(c - 1, d.Lungime >= 64 ? 3 : 1);
        connect(edit, &QLineEdit::textEdited, this,
                [this, i](const QString &t) { model_.Campuri[size_t(i)] = t; });
        edituri_[size_t(i)] = edit;
    }
    // Every panel is fixed to its content's height, never below 34.
    for (TZubHidePanelPage *p : panouri_)
        p->setFixedHeight(std::max(34, p->layout()->sizeHint().height()));
}

bool TPgeDateDeIdentificare::PanouAfisat(TPanouIdentificare panou) const
{
    return panouri_[size_t(panou)]->PanelVisible();
}

// Rebuilds the box from the model's list; a locality not in the list leaves no item selected.
void TPgeDateDeIdentificare::UmpleLocalitatile()
{
    RzComboBox1->clear();
    for (const auto &l : model_.Localitati)
        RzComboBox1->addItem(l.Denumire, l.Id);
    RzComboBox1->setCurrentIndex(model_.IndexLocalitate());
}

// Visibility comes from the model for the working year; the updates are batched between
// BeginUpdate and EndUpdate before the page height is fixed again.
void TPgeDateDeIdentificare::AseazaPanourile()
{
    const TPanouriVizibile v = model_.Panouri(AnulDeLucru());
    ZubHidePanel1->BeginUpdate();
    for (int i = 0; i < NumarPanouriIdentificare; ++i)
        panouri_[size_t(i)]->SetPanelVisible(v[size_t(i)]);
    ZubHidePanel1->EndUpdate();
    setFixedHeight(ZubHidePanel1->height());
}

// Pushes every model value to its widget; setText fires no textEdited, so the model is not changed
// here.
void TPgeDateDeIdentificare::AfiseazaModel()
{
    RzNumericEdit1->setText(model_.Volum);
    RzNumericEdit2->setText(model_.Pozitie);
    UmpleLocalitatile();
    RzComboBox2->setCurrentIndex(model_.IndexTip);
    for (int i = 0; i < NumarCampuriIdentificare; ++i)
        edituri_[size_t(i)]->setText(model_.Campuri[size_t(i)]);
    Label2->setText(model_.EtichetaVolPoz);
    ZubParagraf1->SetText(model_.TextRezumat);
    AseazaPanourile();
}

// The summary is rebuilt from the current edits only when switching to it.
void TPgeDateDeIdentificare::ComutaRezumat()
{
    model_.Rezumat = !model_.Rezumat;
    if (model_.Rezumat) {
        ActualizeazaRezumatul(model_);
        Label2->setText(model_.EtichetaVolPoz);
        ZubParagraf1->SetText(model_.TextRezumat);
    }
    AseazaPanourile();
}

// With no type, PanouriVizibile shows only the summary panel, and it does not check the year.
void TPgeDateDeIdentificare::InitStructura()
{
    ReumpleLocalitati();
    model_.Rezumat = true;
    UmpleLocalitatile();
    const TPanouriVizibile v = PanouriVizibile(true, -1, AnulDeLucru());
    for (int i = 0; i < NumarPanouriIdentificare; ++i)
        panouri_[size_t(i)]->SetPanelVisible(v[size_t(i)]);
    setFixedHeight(ZubHidePanel1->height());
}

void TPgeDateDeIdentificare::ReumpleLocalitati()
{
    if (ListaLocalitati)
        model_.ReumpleLocalitati(*ListaLocalitati);
    else
        model_.Localitati.clear();
}

// The previous commit's volume and position are memorised before the new proposal is computed, so
// the proposal follows the number just saved. The uncommitted state is then dropped before the
// model is emptied for type 1.
void TPgeDateDeIdentificare::ClearPozitie()
{
    ReumpleLocalitati();
    MemoreazaVolumSiPozitia();
    model_.DupaRollback();
    model_.Goleste(Propunere(1));
    AfiseazaModel();
}

// Joins the active transaction, and looks at the pair remembered for the type before the database
// maximum.
TVolumPozitie TPgeDateDeIdentificare::Propunere(int tip)
{
    TransactionGuard garda(*gTr, TransactionGuard::JoinActive);
    Query q(*gTr);
    return VolumPozitiePropusa(q, AnulDeLucru(), tip, VolumPozitieMemorate(tip));
}

// Pending state from an uncommitted save is dropped before the record is read.
void TPgeDateDeIdentificare::LoadPozitie(int IdR)
{
    ReumpleLocalitati();
    model_.DupaRollback();
    {
        Query q(*gTr);
        model_.Incarca(q, AnulDeLucru(), IdR);
    }
    AfiseazaModel();
}

void TPgeDateDeIdentificare::SavePozitie(int IdR)
{
    Query q(*gTr);
    model_.Actualizeaza(q, AnulDeLucru(), IdR);
}

void TPgeDateDeIdentificare::InsertPozitie(int IdR)
{
    Query q(*gTr);
    model_.Insereaza(q, AnulDeLucru(), IdR);
}

// The transaction is passed on so the duplicate lookup can join it and end before any question.
bool TPgeDateDeIdentificare::ValidatePozitie(int IdR)
{
    Query q(*gTr);
    return model_.Valideaza(*gTr, q, AnulDeLucru(), IdR, Intrebari());
}

void TPgeDateDeIdentificare::DupaCommit()
{
    model_.DupaCommit();
}

void TPgeDateDeIdentificare::DupaRollback()
{
    model_.DupaRollback();
}

} // namespace glebar
