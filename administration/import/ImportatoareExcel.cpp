#include "administration/import/ImportatoareExcel.h"

#include "administration/import/ContextImportExcel.h"
#include "foundation/text/WideTools.h"
#include "foundation/text/WinUtil.h"
#include "platform/core/Exceptions.h"
#include "platform/database/Database.h"
#include "platform/database/IndexStatistics.h"
#include "platform/database/Query.h"
#include "register/CapacitatiColoane.h"
#include "register/DM.h"
#include "register/Intrebari.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <numeric>
#include <unordered_map>

namespace glebar {

int IdLocalitateDupaNume(const QString &text)
{
    for (int i = 0; i < ListaLocalitati->Count(); ++i) {
        const TLocalitate *l = ListaLocalitati->Localitate(i);
        if (QString::compare(l->Denumire, text, Qt::CaseInsensitive) == 0)
            return l->IdLocalitate;
    }
    return -1;
}

namespace {

// The most square metres an area column holds in whole metres (NUMERIC(15,4)).
constexpr std::int64_t MaximMetriPatrati = MaximColoanaSuprafata / CurrencyScale;

bool NumaiCifre(QStringView text)
{
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The digits without the zeros before the first other one ("007" is "7", "0" stays).
QStringView FaraZerouriInFata(QStringView cifre)
{
    while (cifre.size() > 1 && cifre.front() == u'0')
        cifre = cifre.mid(1);
    return cifre;
}

// The text of a number cell as the grid shows it and its refusal names it: an
// area with its unit, since the grid shows areas under "Ha" and "Ar".
QString TextCuUnitate(const QString &text, const QString &unitate)
{
    if (unitate.isEmpty() || text.isEmpty() || text.endsWith(unitate, Qt::CaseInsensitive))
        return text;
    return text + QLatin1Char(' ') + unitate;
}

// A plain whole number (digits only, blanks around) of at most maxim; else
// empty, and motiv says why, naming the value in its unit ("mp": unitate).
std::optional<std::int64_t> NumarSimplu(const QString &text, std::int64_t maxim, const QString &unitate,
                                        QString &motiv)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        motiv = QStringLiteral("celula este goala");
        return std::nullopt;
    }
    const QString citat = TextCuUnitate(t, unitate);
    if (!NumaiCifre(t)) {
        const bool negativ = t.startsWith(QLatin1Char('-')) &&
                             NumarZecimal::DinText(QStringView(t).mid(1), QLatin1Char(',')).has_value();
        motiv = negativ
                    ? QStringLiteral("\"%1\" este negativ").arg(citat)
                    : QStringLiteral("\"%1\" nu este un numar intreg%2")
                          .arg(citat, unitate.isEmpty() ? QString() : QStringLiteral(" de metri patrati"));
        return std::nullopt;
    }
    const QStringView cifre = FaraZerouriInFata(t);
    const std::int64_t valoare = cifre.size() <= 18 ? cifre.toLongLong() : maxim + 1;
    if (valoare > maxim) {
        motiv =
            QStringLiteral("\"%1\" depaseste %2").arg(citat, TextCuUnitate(QString::number(maxim), unitate));
        return std::nullopt;
    }
    return valoare;
}

// The id of an area-use row of the working year by its code, a standard row first.
int IdModUtilizare(Transaction &tr, const QString &cod)
{
    Query q(tr);
    q.SetSQL(
        QStringLiteral("select ID_MOD_UTIL from CFG_SUPR_AGR where (AN = :AN) and (COD_RAND = :COD_RAND) "
                       "order by case when STANDARD = 'D' then 0 else 1 end, ID_MOD_UTIL"));
    q.ParamByName("AN").SetAsInteger(DM->AnulDeLucru);
    q.ParamByName("COD_RAND").SetAsString(cod);
    q.Open();
    if (q.Eof())
        throw Exception(
            QStringLiteral("Nu gasesc randul \"%1\" al modului de utilizare a suprafetei agricole in "
                           "configurarea anului %2. Importul nu s-a efectuat.")
                .arg(cod)
                .arg(DM->AnulDeLucru));
    return q.Fields(0).AsInteger();
}

// Where the importer's texts are written: the table, and for each text (in
// the order of TOpGeneric::Texte) its column; a text not written has none.
struct TDestinatieTexte
{
    const char *Tabela;
    std::vector<const char *> Coloane;
};

TDestinatieTexte DestinatieTexte(TImportatorExcel::TFel fel)
{
    switch (fel) {
    case TImportatorExcel::Membri:
        return {"COMPONENTA",
                {"NUME", "CNP", "COD_LEG_RUDENIE", "MENTIUNI", "AI_TIP", "AI_SERIE", "AI_NUMAR"}};
    case TImportatorExcel::Identificare:
        return {"DATE_DE_IDENTIFICARE",
                {"ADR_STR", "ADR_NR", "ADR_BL", "ADR_SC", "ADR_ET", "ADR_AP", "DS_JUDET", "DS_LOCALITATE",
                 "DS_STR", "DS_NR", "DS_BL", "DS_SC", "DS_ET", "DS_AP", "DS_SIRUTA"}};
    case TImportatorExcel::UtilizareSuprafete:
        return {"UTILIZARE_SUPR_AGR", {"MENTIUNI"}};
    }
    return {};
}

// The number of characters each text column of the table holds.
QHash<QString, int> LungimiColoane(Transaction &tr, const QString &tabela)
{
    Query q(tr);
    q.SetSQL(QStringLiteral("select trim(RF.RDB$FIELD_NAME) as \"COLOANA\", F.RDB$CHARACTER_LENGTH as "
                            "\"LUNGIME\" from RDB$RELATION_FIELDS RF join RDB$FIELDS F on "
                            "(F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE) where (RF.RDB$RELATION_NAME = :TABELA) "
                            "and (F.RDB$CHARACTER_LENGTH is not null)"));
    q.ParamByName("TABELA").SetAsString(tabela);
    QHash<QString, int> lungimi;
    for (q.Open(); !q.Eof(); q.Next())
        lungimi[q.FieldByName("COLOANA").AsString()] = q.FieldByName("LUNGIME").AsInteger();
    q.Close();
    return lungimi;
}

// "C = :C" for a text column C of lungimi, except that a blank value keeps the
// one stored.
QString PastreazaDacaLipseste(const QString &coloana, const QHash<QString, int> &lungimi)
{
    return QStringLiteral("%1 = coalesce(nullif(cast(:%1 as varchar(%2)), ''), %1)")
        .arg(coloana)
        .arg(std::max(lungimi.value(coloana), 1));
}

// The first twenty lines, then how many more there are.
QString PrimeleLinii(const QString &titlu, const QStringList &linii)
{
    constexpr int Afisate = 20;
    QString mesaj = titlu + linii.mid(0, Afisate).join(QLatin1Char('\n'));
    if (linii.size() > Afisate)
        mesaj += QStringLiteral("\nsi inca %1.").arg(linii.size() - Afisate);
    return mesaj;
}

} // namespace

QString MotivTextRefuzat(const QString &text, const QString &denumire, int lungime, bool cuRanduri)
{
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control &&
            !(cuRanduri && (c == QLatin1Char('\n') || c == QLatin1Char('\r'))))
            return MesajCaracterNereprezentabil(denumire, QString(c));
    try {
        VerificaTextDeStocat(text, denumire, lungime);
    } catch (const Exception &e) {
        return e.message();
    }
    return QString();
}

QString TexteRefuzate(const std::vector<TOpGeneric> &randuri, const std::vector<TColoanaText> &coloane)
{
    QStringList locuri;
    for (const TOpGeneric &r : randuri)
        for (int t = 0; t < r.Texte.size() && t < int(coloane.size()); ++t) {
            const TColoanaText &c = coloane[size_t(t)];
            const QString motiv = MotivTextRefuzat(r.Texte[t], c.Denumire, c.Lungime, c.CuRanduri);
            if (!motiv.isEmpty())
                locuri << QStringLiteral("linia %1: %2").arg(r.Nr).arg(motiv);
        }
    if (locuri.isEmpty())
        return QString();
    return PrimeleLinii(QStringLiteral("Unele texte nu se pot pastra in registru si nu se pot prelua. "
                                       "Corectati-le:\n"),
                        locuri);
}

QString RanduriFaraPozitie(const std::vector<const TOpGeneric *> &randuri, int an)
{
    if (randuri.empty())
        return QString();
    QStringList linii;
    for (const TOpGeneric *r : randuri)
        linii << QStringLiteral("linia %1: %2, %3, vol. %4, poz. %5")
                     .arg(r->Nr)
                     .arg(r->Localitate, r->TextTip())
                     .arg(r->Vol)
                     .arg(r->PozNr);
    return PrimeleLinii(
        QStringLiteral("Datele au fost preluate, in afara liniilor de mai jos: pozitia lor nu "
                       "exista in registrul agricol pe anul %1.\n")
            .arg(an),
        linii);
}

QString TOpGeneric::TextTip() const
{
    static const QString texte[] = {QStringLiteral("PF(L)"), QStringLiteral("PF(S)"), QStringLiteral("PJ(L)"),
                                    QStringLiteral("PJ(S)")};
    return TipValid() ? texte[TipPers - 1] : QStringLiteral("?(%1)").arg(TipPers);
}

void TOpGeneric::SeteazaNumar(int cerere, const QString &text)
{
    const bool suprafata = cerere >= CerereSuprafata;
    // the workbook gives areas in square metres
    const QString unitate = suprafata ? QStringLiteral("mp") : QString();
    QString motiv;
    std::int64_t valoare = 0;
    if (!suprafata || !text.trimmed().isEmpty())
        valoare =
            NumarSimplu(text, suprafata ? MaximMetriPatrati : MaximColoanaIntreg, unitate, motiv).value_or(0);
    if (motiv.isEmpty())
        Refuzate.erase(cerere);
    else
        Refuzate[cerere] = {TextCuUnitate(text.trimmed(), unitate), motiv};
    switch (cerere) {
    case CerereTip:
        TipPers = int(valoare);
        break;
    case CerereVol:
        Vol = int(valoare);
        break;
    case CererePoz:
        PozNr = int(valoare);
        break;
    default:
        Suprafete.at(size_t(cerere - CerereSuprafata)) = Currency(valoare) * CurrencyScale;
    }
}

QStringList TOpGeneric::Motive(const std::vector<QString> &denumiri) const
{
    const auto denumire = [&denumiri](int cerere) {
        return cerere < int(denumiri.size()) ? denumiri[size_t(cerere)] : QString();
    };
    QStringList motive;
    if (!LocalitateValida())
        motive << QStringLiteral("%1: \"%2\" nu este o localitate configurata").arg(denumire(0), Localitate);
    const int ultima = std::max(CerereSuprafata + 1, Refuzate.empty() ? 0 : Refuzate.rbegin()->first);
    for (int cerere = CerereTip; cerere <= ultima; ++cerere) {
        const auto refuzata = Refuzate.find(cerere);
        QString motiv;
        if (refuzata != Refuzate.end())
            motiv = refuzata->second.Motiv;
        else if (cerere == CerereTip && !TipValid())
            motiv = QStringLiteral("%1 nu este intre 1 si 4").arg(TipPers);
        else if ((cerere == CerereVol && Vol == 0) || (cerere == CererePoz && PozNr == 0))
            motiv = QStringLiteral("nu poate fi 0");
        if (!motiv.isEmpty())
            motive << denumire(cerere) + QStringLiteral(": ") + motiv;
    }
    return motive;
}

TImportatorExcel::TImportatorExcel(TFel fel) : fel_(fel)
{
    TransactionGuard garda(*gTr);
    // the characters of each text column the rows go to
    lungimi_ = LungimiColoane(*gTr, QLatin1String(DestinatieTexte(fel).Tabela));
    if (fel == Membri) {
        Query q(*gTr);
        q.SetSQL(
            QStringLiteral("select COD_LEG_RUDENIE, DENUMIRE from CFG_LEG_RUDENIE order by COD_LEG_RUDENIE"));
        for (q.Open(); !q.Eof(); q.Next())
            rudenii_[q.Fields(0).AsStringOrEmpty()] = q.Fields(1).AsStringOrEmpty();
    }
    solicitari_ = {{QStringLiteral("Localitatea"), QStringLiteral("Localitate")},
                   {QStringLiteral("Tip pers. (1, 2, 3 sau 4)"), QStringLiteral("TipPers")},
                   {QStringLiteral("Volum"), QStringLiteral("Vol")},
                   {QStringLiteral("Poz. nr."), QStringLiteral("PozNr")}};
    switch (fel) {
    case Membri:
        solicitari_.insert(
            solicitari_.end(),
            {{QStringLiteral("Nume si prenume"), QStringLiteral("NumeSiPrenume")},
             {QStringLiteral("CNP"), QStringLiteral("CNP")},
             {QStringLiteral("Cod legaturi rudenie (1, 2, 3, 4 sau 5)"), QStringLiteral("CodLegRudenie")},
             {QStringLiteral("Mentiuni"), QStringLiteral("Mentiuni")},
             {QStringLiteral("Tip document de identitate"), QStringLiteral("Tip")},
             {QStringLiteral("Serie document de identitate"), QStringLiteral("Serie")},
             {QStringLiteral("Numar"), QStringLiteral("Nr")}});
        break;
    case Identificare:
        solicitari_.insert(solicitari_.end(),
                           {{QStringLiteral("Strada"), QStringLiteral("AdrStr")},
                            {QStringLiteral("Nr. casa"), QStringLiteral("AdrNr")},
                            {QStringLiteral("Bloc"), QStringLiteral("AdrBl")},
                            {QStringLiteral("Scara"), QStringLiteral("AdrSc")},
                            {QStringLiteral("Etaj"), QStringLiteral("AdrEt")},
                            {QStringLiteral("Apartament"), QStringLiteral("AdrAp")},
                            {QStringLiteral("Domiciliu stabil: Judet"), QStringLiteral("DsJudet")},
                            {QStringLiteral("Domiciliu stabil: Localitate"), QStringLiteral("DsLoc")},
                            {QStringLiteral("Domiciliu stabil: Strada"), QStringLiteral("DsStr")},
                            {QStringLiteral("Domiciliu stabil: Numar"), QStringLiteral("DsNr")},
                            {QStringLiteral("Domiciliu stabil: Bloc"), QStringLiteral("DsBl")},
                            {QStringLiteral("Domiciliu stabil: Scara"), QStringLiteral("DsSc")},
                            {QStringLiteral("Domiciliu stabil: Etaj"), QStringLiteral("DsEt")},
                            {QStringLiteral("Domiciliu stabil: Apartament"), QStringLiteral("DsAp")},
                            {QStringLiteral("Domiciliu stabil: Siruta"), QStringLiteral("DsSiruta")}});
        break;
    case UtilizareSuprafete:
        solicitari_.insert(
            solicitari_.end(),
            {{QStringLiteral("Suprafata agricola in proprietate"), QStringLiteral("SuprAgrInProp")},
             {QStringLiteral("Suprafata agricola utilizata"), QStringLiteral("SuprAgrUtil")},
             {QStringLiteral("Mentiuni"), QStringLiteral("Mentiuni")}});
        break;
    }
}

void TImportatorExcel::AdaugaSolicitari(TContextImportExcel &context) const
{
    for (const auto &[denumire, cheie] : solicitari_)
        context.AdaugaColoana(denumire, cheie);
}

void TImportatorExcel::AdaugaRanduri(const TContextImportExcel &context)
{
    const TListaColoaneExcel &r = context.ColoaneRezultat;
    const int n = r.empty() ? 0 : int(r[0].Valori.size());
    for (int i = 0; i < n; ++i) {
        TOpGeneric rand;
        rand.Nr = int(Randuri.size()) + 1;
        rand.Localitate = r[0].Valori[i];
        rand.IdLocalitate = IdLocalitateDupaNume(rand.Localitate);
        for (int cerere : {CerereTip, CerereVol, CererePoz})
            rand.SeteazaNumar(cerere, r[size_t(cerere)].Valori[i]);
        for (size_t c = 4; c < r.size(); ++c)
            rand.Texte << r[c].Valori[i];
        if (fel_ == Membri)
            SeteazaRudenia(rand, rand.Texte.value(2));
        if (fel_ == UtilizareSuprafete) {
            for (int s = 0; s < 2; ++s)
                rand.SeteazaNumar(CerereSuprafata + s, rand.Texte.value(s));
            rand.Texte = QStringList{rand.Texte.value(2)};
        }
        Randuri.push_back(std::move(rand));
    }
}

void TImportatorExcel::SeteazaRudenia(TOpGeneric &rand, const QString &text) const
{
    const QString t = text.trimmed();
    // the codes are numbers written on two digits ("01"); the workbook's
    // column asks for "1, 2, 3, 4 sau 5", and a number cell reads as "1"
    QString cod = rudenii_.count(t) ? t : QString();
    if (cod.isEmpty() && NumaiCifre(t))
        for (const auto &rudenie : rudenii_)
            if (NumaiCifre(rudenie.first) && FaraZerouriInFata(rudenie.first) == FaraZerouriInFata(t))
                cod = rudenie.first;
    while (rand.Texte.size() < 3)
        rand.Texte << QString();
    if (cod.isEmpty()) {
        rand.Texte[2] = t;
        rand.Refuzate[CerereRudenie] = {
            t, t.isEmpty()
                   ? QStringLiteral("celula este goala")
                   : QStringLiteral("\"%1\" nu este un cod de legatura de rudenie configurat").arg(t)};
    } else {
        rand.Texte[2] = cod;
        rand.Refuzate.erase(CerereRudenie);
    }
}

QStringList TImportatorExcel::LocalitatiNecunoscute() const
{
    QStringList texte;
    for (const TOpGeneric &r : Randuri)
        if (!r.LocalitateValida() && !texte.contains(r.Localitate))
            texte << r.Localitate;
    return texte;
}

int TImportatorExcel::InlocuiesteLocalitatea(const QString &vechi, int idNou)
{
    QString nume;
    for (int i = 0; i < ListaLocalitati->Count(); ++i)
        if (ListaLocalitati->Localitate(i)->IdLocalitate == idNou)
            nume = ListaLocalitati->Localitate(i)->Denumire;
    int schimbate = 0;
    for (TOpGeneric &r : Randuri)
        if (r.Localitate == vechi) {
            r.IdLocalitate = idNou;
            r.Localitate = nume;
            ++schimbate;
        }
    return schimbate;
}

QString RanduriInvalide(const std::vector<TOpGeneric> &randuri, const std::vector<QString> &denumiri)
{
    QStringList linii;
    for (const TOpGeneric &r : randuri)
        for (const QString &motiv : r.Motive(denumiri))
            linii << QStringLiteral("linia %1, %2").arg(r.Nr).arg(motiv);
    if (linii.isEmpty())
        return QString();
    return PrimeleLinii(QStringLiteral("Liniile marcate cu rosu nu se pot prelua. Corectati-le:\n"), linii);
}

std::vector<QString> TImportatorExcel::Denumiri() const
{
    std::vector<QString> denumiri;
    for (const auto &s : solicitari_)
        denumiri.push_back(s.first);
    return denumiri;
}

std::vector<TColoanaText> TImportatorExcel::ColoaneTexte() const
{
    // the texts' requests follow the four of the position; area use reads
    // its two areas as texts first, then keeps its remarks alone
    const size_t prima = fel_ == UtilizareSuprafete ? 6 : 4;
    const TDestinatieTexte destinatie = DestinatieTexte(fel_);
    std::vector<TColoanaText> coloane;
    for (size_t i = prima; i < solicitari_.size(); ++i) {
        const size_t t = i - prima;
        coloane.push_back(
            {solicitari_[i].first,
             t < destinatie.Coloane.size() ? lungimi_.value(QLatin1String(destinatie.Coloane[t]), 0) : 0,
             solicitari_[i].second == QLatin1String("Mentiuni")});
    }
    return coloane;
}

bool TImportatorExcel::Scrie(const std::function<bool(int, int)> &progres)
{
    const QString invalide = RanduriInvalide(Randuri, Denumiri());
    if (!invalide.isEmpty()) {
        Intrebari().Mesaj(invalide);
        return false;
    }
    const TDestinatieTexte destinatie = DestinatieTexte(fel_);
    TransactionGuard garda(*gTr);
    {
        // Texts their columns cannot hold are named before anything is written.
        const QString refuzate = TexteRefuzate(Randuri, ColoaneTexte());
        if (!refuzate.isEmpty()) {
            garda.Rollback();
            Intrebari().Mesaj(refuzate);
            return false;
        }
    }
    const int an = DM->AnulDeLucru;
    int idProprietate = 0;
    int idUtilizata = 0;
    if (fel_ == UtilizareSuprafete) {
        idProprietate = IdModUtilizare(*gTr, QStringLiteral("01"));
        idUtilizata = IdModUtilizare(*gTr, QStringLiteral("17"));
    }
    // The positions of the year, read once: the first ID_R of each key, as a
    // lookup row by row would find it, and the positions created as they come.
    std::unordered_map<QString, int> pozitii;
    const auto cheie = [](int loc, int tip, int vol, int poz) {
        return QStringLiteral("%1|%2|%3|%4").arg(loc).arg(tip).arg(vol).arg(poz);
    };
    {
        Query q(*gTr);
        q.SetSQL(QStringLiteral(
            "select ID_R, ID_LOCALITATE, TIP, VOL, POZ_NR from DATE_DE_IDENTIFICARE where AN = "
            ":AN and ID_LOCALITATE is not null and TIP is not null and VOL is not null and "
            "POZ_NR is not null order by ID_R"));
        q.ParamByName("AN").SetAsInteger(an);
        for (q.Open(); !q.Eof(); q.Next())
            pozitii.try_emplace(cheie(q.Fields(1).AsInteger(), q.Fields(2).AsInteger(),
                                      q.Fields(3).AsInteger(), q.Fields(4).AsInteger()),
                                q.Fields(0).AsInteger());
    }
    // the identification's texts: their columns, and SIRUTA beside DS_SIRUTA,
    // as the household editor's one SIRUTA field of the domicile writes both
    QStringList coloaneTexte;
    for (const char *c : destinatie.Coloane)
        coloaneTexte << QLatin1String(c);
    const qsizetype siruta = coloaneTexte.indexOf(QStringLiteral("DS_SIRUTA"));
    if (siruta >= 0)
        coloaneTexte << QStringLiteral("SIRUTA");
    // a text column's place among a row's texts
    const auto sursa = [n = qsizetype(destinatie.Coloane.size()), siruta](qsizetype i) {
        return i < n ? i : siruta;
    };
    std::vector<qsizetype> toate(std::size_t(coloaneTexte.size()));
    std::iota(toate.begin(), toate.end(), 0);
    // a new position gets only the columns the workbook gives: one blank on
    // every row is not written (NULL), which also spares the server a
    // conversion of every empty text
    std::vector<qsizetype> date;
    for (const qsizetype i : toate)
        if (std::any_of(Randuri.begin(), Randuri.end(),
                        [&](const TOpGeneric &r) { return !r.Texte.value(sursa(i)).isEmpty(); }))
            date.push_back(i);
    const auto texte = [&](Query &q, const TOpGeneric &r, const std::vector<qsizetype> &coloane) {
        for (const qsizetype i : coloane)
            q.ParamByName(coloaneTexte[i]).SetAsString(r.Texte.value(sursa(i)));
    };

    Query scrie(*gTr);
    Query id(*gTr);
    Query actualizeaza(*gTr);
    switch (fel_) {
    case Membri:
        scrie.SetSQL(QStringLiteral("insert into COMPONENTA (AN, ID_R, NUME, COD_RAND, CNP, COD_SEX, "
                                    "COD_LEG_RUDENIE, MENTIUNI, AI_TIP, "
                                    "AI_SERIE, AI_NUMAR) values (:AN, :ID_R, :NUME, :COD_RAND, :CNP, "
                                    ":COD_SEX, :COD_LEG_RUDENIE, :MENTIUNI, "
                                    ":AI_TIP, :AI_SERIE, :AI_NUMAR)"));
        break;
    case Identificare: {
        // A household already in the register keeps its domicile where the
        // workbook gives none (a blank column or a blank typed value): the
        // domicile is not among the address fields every workbook has.
        QStringList atribuiri;
        for (const QString &c : coloaneTexte)
            atribuiri << (c.startsWith(QLatin1String("DS_")) || c == QLatin1String("SIRUTA")
                              ? PastreazaDacaLipseste(c, lungimi_)
                              : c + QStringLiteral(" = :") + c);
        actualizeaza.SetSQL(QStringLiteral("update DATE_DE_IDENTIFICARE set ") +
                            atribuiri.join(QStringLiteral(", ")) +
                            QStringLiteral(" where (AN = :AN) and (ID_R = :ID_R)"));
        id.SetSQL(QStringLiteral("select GEN_ID(G_ID_R, cast(:N as integer)) as \"ID\" from RDB$DATABASE"));
        QString coloane, valori;
        for (const qsizetype i : date) {
            coloane += QStringLiteral(", ") + coloaneTexte[i];
            valori += QStringLiteral(", :") + coloaneTexte[i];
        }
        scrie.SetSQL(QStringLiteral("insert into DATE_DE_IDENTIFICARE (AN, ID_R, TIP, VOL, POZ_NR, "
                                    "ID_LOCALITATE") +
                     coloane + QStringLiteral(") values (:AN, :ID_R, :TIP, :VOL, :POZ_NR, :ID_LOCALITATE") +
                     valori + QLatin1Char(')'));
        break;
    }
    case UtilizareSuprafete:
        // an area replaces the row the household holds (typed in the chapter,
        // or an earlier import); only where there is none is one added
        // the remarks stored stay where the workbook gives none
        actualizeaza.SetSQL(QStringLiteral("update UTILIZARE_SUPR_AGR set SUPR = :SUPR, ") +
                            PastreazaDacaLipseste(QStringLiteral("MENTIUNI"), lungimi_) +
                            QStringLiteral(" where (AN = :AN) and (ID_R = :ID_R) and "
                                           "(ID_MOD_UTIL = :ID_MOD_UTIL)"));
        scrie.SetSQL(
            QStringLiteral("insert into UTILIZARE_SUPR_AGR (AN, ID_R, ID_MOD_UTIL, SUPR, MENTIUNI) values "
                           "(:AN, :ID_R, :ID_MOD_UTIL, :SUPR, :MENTIUNI)"));
        break;
    }

    // the ids of the new positions, taken from the generator in one step
    int urmatorulId = 0;
    if (fel_ == Identificare) {
        QSet<QString> noi;
        for (const TOpGeneric &r : Randuri) {
            const QString k = cheie(r.IdLocalitate, r.TipPers, r.Vol, r.PozNr);
            if (!pozitii.count(k))
                noi.insert(k);
        }
        if (!noi.isEmpty()) {
            id.ParamByName("N").SetAsInteger(int(noi.size()));
            id.Open();
            urmatorulId = id.Fields(0).AsInteger() - int(noi.size()) + 1;
            id.Close();
        }
    }

    std::vector<const TOpGeneric *> faraPozitie; // members and areas go only to existing positions
    int adaugate = 0;
    int inlocuite = 0;
    const int total = int(Randuri.size());
    for (int i = 0; i < total; ++i) {
        if (progres && !progres(i, total))
            return false; // the guard rolls everything back
        const TOpGeneric &r = Randuri[size_t(i)];
        const QString k = cheie(r.IdLocalitate, r.TipPers, r.Vol, r.PozNr);
        const auto gasita = pozitii.find(k);
        const bool gasit = gasita != pozitii.end();
        const int idR = gasit ? gasita->second : 0;

        switch (fel_) {
        case Membri: {
            if (!gasit) {
                faraPozitie.push_back(&r);
                break;
            }
            ++adaugate;
            const QString cnp = r.Texte.value(1);
            scrie.ParamByName("AN").SetAsInteger(an);
            scrie.ParamByName("ID_R").SetAsInteger(idR);
            scrie.ParamByName("NUME").SetAsString(r.Texte.value(0));
            scrie.ParamByName("COD_RAND").SetAsString(QString());
            scrie.ParamByName("CNP").SetAsString(cnp);
            scrie.ParamByName("COD_SEX").SetAsString(CodSexDinCNP(cnp));
            scrie.ParamByName("COD_LEG_RUDENIE").SetAsString(r.Texte.value(2));
            scrie.ParamByName("MENTIUNI").SetAsString(r.Texte.value(3));
            scrie.ParamByName("AI_TIP").SetAsString(r.Texte.value(4));
            scrie.ParamByName("AI_SERIE").SetAsString(r.Texte.value(5));
            scrie.ParamByName("AI_NUMAR").SetAsString(r.Texte.value(6));
            scrie.ExecQuery();
            break;
        }
        case Identificare:
            if (gasit) {
                texte(actualizeaza, r, toate);
                actualizeaza.ParamByName("AN").SetAsInteger(an);
                actualizeaza.ParamByName("ID_R").SetAsInteger(idR);
                actualizeaza.ExecQuery();
                ++inlocuite;
            } else {
                const int nou = urmatorulId++;
                texte(scrie, r, date);
                scrie.ParamByName("AN").SetAsInteger(an);
                scrie.ParamByName("ID_R").SetAsInteger(nou);
                scrie.ParamByName("TIP").SetAsInteger(r.TipPers);
                scrie.ParamByName("VOL").SetAsInteger(r.Vol);
                scrie.ParamByName("POZ_NR").SetAsInteger(r.PozNr);
                scrie.ParamByName("ID_LOCALITATE").SetAsInteger(r.IdLocalitate);
                scrie.ExecQuery();
                pozitii.emplace(k, nou);
                ++adaugate;
            }
            break;
        case UtilizareSuprafete:
            if (!gasit) {
                faraPozitie.push_back(&r);
                break;
            }
            // a zero area is not written: it neither adds a row nor clears one
            for (int s = 0; s < 2; ++s) {
                if (r.Suprafete[size_t(s)] == 0)
                    continue;
                const int idModUtil = s == 0 ? idProprietate : idUtilizata;
                bool inlocuit = false;
                for (Query *q : {&actualizeaza, &scrie}) {
                    q->ParamByName("AN").SetAsInteger(an);
                    q->ParamByName("ID_R").SetAsInteger(idR);
                    q->ParamByName("ID_MOD_UTIL").SetAsInteger(idModUtil);
                    q->ParamByName("SUPR").SetAsCurrency(r.Suprafete[size_t(s)]);
                    q->ParamByName("MENTIUNI").SetAsString(r.Texte.value(0));
                    q->ExecQuery();
                    inlocuit = q == &actualizeaza && q->RowsAffected() > 0;
                    if (inlocuit)
                        break;
                }
                ++(inlocuit ? inlocuite : adaugate);
            }
            break;
        }
    }
    if (progres)
        progres(total, total);
    garda.Commit();
    // the table written (and the heads its members' trigger keeps)
    QStringList scrise{QString::fromLatin1(DestinatieTexte(fel_).Tabela)};
    if (fel_ == Membri)
        scrise << QStringLiteral("CAP_GOSPODARIE");
    RecomputeIndexStatistics(*gTr, scrise);
    QString mesaj;
    switch (fel_) {
    case Membri:
        mesaj =
            QStringLiteral("Componenta gospodariei pe anul %1: membri adaugati: %2.").arg(an).arg(adaugate);
        break;
    case Identificare:
        mesaj =
            QStringLiteral("Date de identificare pe anul %1: pozitii adaugate: %2, pozitii inlocuite: %3.")
                .arg(an)
                .arg(adaugate)
                .arg(inlocuite);
        break;
    case UtilizareSuprafete:
        mesaj = QStringLiteral("Modul de utilizare a suprafetei agricole pe anul %1: randuri adaugate: %2, "
                               "randuri inlocuite: %3.")
                    .arg(an)
                    .arg(adaugate)
                    .arg(inlocuite);
        break;
    }
    const QString lipsa = RanduriFaraPozitie(faraPozitie, an);
    if (!lipsa.isEmpty())
        mesaj += (mesaj.isEmpty() ? QString() : QStringLiteral("\n\n")) + lipsa;
    Intrebari().Mesaj(mesaj);
    return true;
}

} // namespace glebar
