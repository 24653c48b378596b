#include "reports/documents/TipuriDeDate.h"

#include "foundation/text/WinUtil.h"
#include "foundation/text/ZubSuprafete.h"
#include "platform/core/Exceptions.h"
#include "platform/database/Query.h"
#include "register/DM.h"
#include "register/PerioadeRegistru.h"
#include "register/RanduriAnimale.h"
#include "reports/ListeRegistru.h"
#include "reports/documents/CimpuriDocument.h"

#include <functional>

namespace glebar {

namespace {

const QString NuDetineParcele = QStringLiteral("Nu deţine parcele înregistrate în registrul agricol!");
const QString NuDetineAnimale = QStringLiteral("Nu deţine animale înregistrate în registrul agricol!");
const QString CuMentiunile = QStringLiteral(" cu următoarele menţiuni: ");
const QString SfarsitLinie = QStringLiteral("\r\n");

// Binds AN (the working year) and ID_R of the query's parameters.
void Leaga(Query &q, int IdR)
{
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
    Query q(*gTr);
    q.SetSQL(sql);
    Leaga(q, IdR);
    if (alti)
        alti(q);
    QStringList linii;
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
    return valori.isEmpty() ? QString() : valori.first();
}

// Distinct non-empty values, at most MaximVariante.
QStringList Variante(const QStringList &valori)
{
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
    return text.trimmed().isEmpty() ? QString() : CuMentiunile + text;
}

QString Hectare(const Field &metriPatrati)
{
    return FormateazaValoareCompact(2, HectareDinMetriPatrati(metriPatrati.AsCurrency()));
}

QString Identificare(const char *coloana, int IdR)
{
    return Primul(
        Coloana(QStringLiteral("select %1 from DATE_DE_IDENTIFICARE where (AN = :AN) and (ID_R = :ID_R)")
                    .arg(QLatin1String(coloana)),
                IdR));
}

// ---- The look-ups of the types ----------------------------------------------------------

using TFunctiePropunere = TPropunere (*)(int IdR, const QString &cimp, const QString &document);

TPropunere Configurare(const char *coloana)
{
    return {TFelEditor::Simplu,
            Primul(Coloana(QStringLiteral("select %1 from CONFIGURARE").arg(QLatin1String(coloana)), 0)),
            {}};
}

TPropunere Membri(const char *coloana, int IdR)
{
    const QStringList valori =
        Coloana(QStringLiteral("select %1 from COMPONENTA where (AN = :AN) and (ID_R = :ID_R)")
                    .arg(QLatin1String(coloana)),
                IdR);
    return {TFelEditor::Variante, Primul(valori), Variante(valori)};
}

// The values stored for the same field of earlier documents of the same kind, newest first.
QStringList UltimeleValori(const QString &cimp, const QString &document)
{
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
    const QStringList variante = Variante(valori);
    return {TFelEditor::Variante, Primul(variante), variante};
}

TPropunere TerenAgricolTotal(int IdR)
{
    Query q(*gTr);
    q.SetSQL(QStringLiteral("select SUPR, MENTIUNI from UTILIZARE_SUPR_AGR USA, CFG_SUPR_AGR CSA where "
                            "(USA.ID_MOD_UTIL = CSA.ID_MOD_UTIL) and (CSA.COD_RAND = '01') and (USA.AN = "
                            "CSA.AN) and (USA.AN = :AN) and (USA.ID_R = :ID_R)"));
    Leaga(q, IdR);
    q.Open();
    QString text = QStringLiteral("NU deţine terenuri agricole în proprietate!");
    if (!q.Eof()) {
        const Field &supr = q.FieldByName("SUPR");
        if (!supr.IsNull()) {
            const Currency s = supr.AsCurrency();
            text = QString::number(HaDinSuprafata(s)) + QStringLiteral(" ha, ") +
                   FormateazaValoareCompact(2, AriDinSuprafata(s)) + QStringLiteral(" ari");
        }
        text += Mentiuni(q.FieldByName("MENTIUNI"));
    }
    return {TFelEditor::Simplu, text, {}};
}

TPropunere TerenuriAgricole(int IdR)
{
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

TPropunere Parcele(int IdR)
{
    Query parcele(*gTr);
    parcele.SetSQL(
        QStringLiteral("select distinct P.ID_PARCELA, P.CF, P.TOP, P.NR_PARCELA, P.NR_TARLA, P.NR_CADASTRAL, "
                       "P.NR_BF, AP.MENTIUNI, AP.VANDUT, CL.DENUMIRE as LOCALITATE, L.DENUMIRE as LOCUL from "
                       "PARCELE P inner join ASOCIERE_PARCELA AP on (AP.ID_PARCELA = P.ID_PARCELA) and "
                       "(AP.AN = P.AN) inner join CFG_LOCALITATI CL on P.ID_LOCALITATE = CL.ID_LOCALITATE "
                       "left outer join LOCURI L on P.ID_LOC = L.ID_LOC where (P.AN = :AN) and (AP.ID_R = "
                       ":ID_R) order by P.ID_PARCELA"));
    Leaga(parcele, IdR);
    Query categorii(*gTr);
    categorii.SetSQL(QStringLiteral(
        "select CCT.COD_RAND, coalesce(SP.SUPR_IV, 0) as SUPR_IV, coalesce(SP.SUPR_EV, 0) as SUPR_EV, "
        "CCT.DENUMIRE from SUPR_PARCELA "
        "SP, CFG_CATEG_TEREN CCT where (SP.ID_R = :ID_R) and (SP.ID_PARCELA = :ID_PARCELA) and "
        "(SP.AN = :AN) and (SP.AN = CCT.AN) and (SP.ID_CAT_TEREN = CCT.ID_CAT_TEREN) order by "
        "CCT.COD_RAND"));
    QStringList linii;
    for (parcele.Open(); !parcele.Eof(); parcele.Next()) {
        QString linie = QStringLiteral("Loc. ") + parcele.FieldByName("LOCALITATE").AsStringOrEmpty();
        if (!parcele.FieldByName("LOCUL").IsNull())
            linie += QStringLiteral(", locul: ") + parcele.FieldByName("LOCUL").AsString();
        const Field &bf = parcele.FieldByName("NR_BF");
        categorii.Close();
        Leaga(categorii, IdR);
        categorii.ParamByName("ID_PARCELA").SetAsInteger(parcele.FieldByName("ID_PARCELA").AsInteger());
        // every category the parcel is recorded on, a total one too (a fault
        // the error lists name, but the parcel is the household's all the same)
        for (categorii.Open(); !categorii.Eof(); categorii.Next()) {
            linie += QStringLiteral(", ") +
                     DenumireFaraFormula(categorii.FieldByName("DENUMIRE").AsStringOrEmpty());
            if (!bf.IsNull())
                linie += QStringLiteral("; nr. bloc fizic: ") + bf.AsString();
            const Currency supr =
                categorii.FieldByName("SUPR_IV").AsCurrency() + categorii.FieldByName("SUPR_EV").AsCurrency();
            linie += QStringLiteral(": ") + FormateazaValoareCompact(2, HectareDinMetriPatrati(supr)) +
                     QStringLiteral(" HA");
        }
        linie += Mentiuni(parcele.FieldByName("MENTIUNI"));
        if (!linie.trimmed().isEmpty())
            linii << linie;
    }
    if (linii.isEmpty())
        linii << NuDetineParcele;
    return {TFelEditor::Lista, linii.join(SfarsitLinie), {}};
}

TPropunere ParceleAPIA(int IdR)
{
    Query parcele(*gTr);
    parcele.SetSQL(QStringLiteral("select distinct P.ID_PARCELA, P.NR_BF from PARCELE P inner join "
                                  "ASOCIERE_PARCELA AP on (AP.ID_PARCELA = P.ID_PARCELA) and (AP.AN = "
                                  "P.AN) where (P.AN = :AN) and (AP.ID_R = :ID_R) order by P.ID_PARCELA"));
    Leaga(parcele, IdR);
    Query categorii(*gTr);
    // every category of the year, a total one too: a parcel recorded on it
    // (a fault the error lists name) is the household's all the same
    categorii.SetSQL(QStringLiteral("select ID_CAT_TEREN, COD_RAND, DENUMIRE from CFG_CATEG_TEREN where "
                                    "(AN = :AN) order by COD_RAND_INT"));
    Query suprafata(*gTr);
    suprafata.SetSQL(QStringLiteral("select case when (SUPR_IV is null) and (SUPR_EV is null) then null else "
                                    "coalesce(SUPR_IV, 0) + coalesce(SUPR_EV, 0) end as SUPR from "
                                    "SUPR_PARCELA where (ID_R = "
                                    ":ID_R) and (AN = :AN) and (ID_PARCELA = :ID_PARCELA) and "
                                    "(ID_CAT_TEREN = :ID_CAT_TEREN)"));
    QStringList linii;
    for (parcele.Open(); !parcele.Eof(); parcele.Next()) {
        const Field &bf = parcele.FieldByName("NR_BF");
        const QString blocFizic = bf.IsNull() ? QStringLiteral("_____") : bf.AsString();
        QStringList liniiParcela;
        categorii.Close();
        Leaga(categorii, IdR);
        for (categorii.Open(); !categorii.Eof(); categorii.Next()) {
            suprafata.Close();
            Leaga(suprafata, IdR);
            suprafata.ParamByName("ID_PARCELA").SetAsInteger(parcele.FieldByName("ID_PARCELA").AsInteger());
            suprafata.ParamByName("ID_CAT_TEREN")
                .SetAsInteger(categorii.FieldByName("ID_CAT_TEREN").AsInteger());
            Currency total = 0;
            QStringList liniiCategorie;
            for (suprafata.Open(); !suprafata.Eof(); suprafata.Next()) {
                if (suprafata.FieldByName("SUPR").IsNull())
                    continue;
                const Currency ha = HectareDinMetriPatrati(suprafata.FieldByName("SUPR").AsCurrency());
                total += ha;
                liniiCategorie << QStringLiteral("BF. nr.") + blocFizic + QStringLiteral(" - ") +
                                      FormateazaValoareCompact(2, ha) + QStringLiteral(" HA");
            }
            if (total != 0)
                liniiParcela << DenumireFaraFormula(categorii.FieldByName("DENUMIRE").AsStringOrEmpty()) +
                                    QLatin1Char(' ') + FormateazaValoareCompact(2, total) +
                                    QStringLiteral(" ha situate în ");
            liniiParcela << liniiCategorie;
        }
        linii << liniiParcela;
    }
    if (linii.isEmpty())
        linii << NuDetineParcele;
    return {TFelEditor::Lista, linii.join(SfarsitLinie), {}};
}

// ---- The types -----------------------------------------------------------------------------

// What a type asks of its field beside its look-up.
enum TFelCimp : unsigned { Liber = 0, Necesar = 1, Membru = 2 };

class TTipDeDateDinTabel : public TTipDeDateDeFolositInDocument
{
public:
    TTipDeDateDinTabel(const char *cheie, TFunctiePropunere propune, unsigned fel = Liber)
        : cheie_(QString::fromLatin1(cheie)), propune_(propune), fel_(fel)
    {
    }
    QString Cheie() const override { return cheie_; }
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

TPropunere Gol(int, const QString &, const QString &)
{
    return {};
}
TPropunere DateIdentificare(int IdR, const QString &, const QString &)
{
    return Membri("NUME", IdR);
}
// The members' CNPs, each with the name of its member.
TPropunere Cnp(int IdR, const QString &, const QString &)
{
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
    return {TFelEditor::Simplu,
            Primul(Coloana(
                QStringLiteral("select DENUMIRE from DATE_DE_IDENTIFICARE DI, CFG_LOCALITATI CFG where "
                               "(DI.ID_LOCALITATE = CFG.ID_LOCALITATE) and (AN = :AN) and (ID_R = :ID_R)"),
                IdR)),
            {}};
}

TPropunere Scop(int, const QString &cimp, const QString &document)
{
    return {TFelEditor::Variante, QString(), Variante(UltimeleValori(cimp, document))};
}
TPropunere ServiciuPublic(int, const QString &cimp, const QString &document)
{
    const QStringList valori = UltimeleValori(cimp, document);
    return {TFelEditor::Variante, Primul(valori), Variante(valori)};
}

template <const char *Functie> TPropunere DupaFunctie(int, const QString &, const QString &)
{
    return Semnatura(QLatin1String(Functie));
}
constexpr char Primar[] = "PRIMAR";
constexpr char Intocmit[] = "INTOCMIT";
constexpr char Secretar[] = "SECRETAR";
constexpr char Referent[] = "REFERENT";

} // namespace

void TTipDeDateDeFolositInDocument::Valoare(int, QString &) const {}

TFrmCimpDatePentruDocument *
TTipDeDateDeFolositInDocument::CreeazaEditor(int IdR, QString &valoare, QWidget *owner,
                                             const QString &numeCimp, const QString &titlu,
                                             const QString &indiciu, const QString &numeDocument) const
{
    Q_UNUSED(valoare);
    return CreeazaFrameCimp(Propune(IdR, numeCimp, numeDocument), owner, titlu, indiciu);
}

TListaTipuriDeDate::TListaTipuriDeDate()
{
    const auto adauga = [this](const char *cheie, TFunctiePropunere f, unsigned fel = Liber) {
        tipuri_.push_back(std::make_unique<TTipDeDateDinTabel>(cheie, f, fel));
    };
    tipuri_.push_back(std::make_unique<TTipDeDate_DenumirePrimarie>());
    tipuri_.push_back(std::make_unique<TTipDeDate_Judet>());
    // the texts a document's sentences cannot do without
    adauga("chitanta", Gol);
    adauga("dateidentificare", DateIdentificare, Necesar | Membru);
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
}

TListaTipuriDeDate::~TListaTipuriDeDate() = default;

const TTipDeDateDeFolositInDocument &TListaTipuriDeDate::CautaTip(const QString &cheie) const
{
    for (const auto &tip : tipuri_)
        if (tip->Cheie().compare(cheie, Qt::CaseInsensitive) == 0)
            return *tip;
    throw Exception(QStringLiteral("Nu exista tipul de date ") + cheie);
}

QString CoduriTerenuri(int an)
{
    return !FormulareDin2010(an) ? QStringLiteral("'01', '02', '03', '04', '06'")
                                 : QStringLiteral("'01', '02', '03', '04', '07', '09'");
}

std::int64_t HectareDinMetriPatrati(std::int64_t metriPatrati)
{
    return metriPatrati / 10000;
}

} // namespace glebar
