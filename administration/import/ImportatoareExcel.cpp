#include "administration/import/ImportatoareExcel.h"

#include "administration/import/ContextImportExcel.h"
#include "foundation/text/WinUtil.h"
#include "platform/core/Exceptions.h"
#include "platform/database/Database.h"
#include "platform/database/IndexStatistics.h"
#include "platform/database/Query.h"
#include "register/DM.h"
#include "register/Intrebari.h"

#include <QHash>
#include <QSet>

#include <unordered_map>

namespace glebar {

int IntregSau(const QString &text, int implicit)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : implicit;
}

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

QString CodSex(const QString &cnp)
{
    if (!CNPValid(cnp))
        return QString();
    const QChar c = cnp.at(0);
    if (c == QLatin1Char('1') || c == QLatin1Char('5'))
        return QStringLiteral("1");
    if (c == QLatin1Char('2') || c == QLatin1Char('6'))
        return QStringLiteral("2");
    return QString();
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
        return {"DATE_DE_IDENTIFICARE", {"ADR_STR", "ADR_NR", "ADR_BL", "ADR_SC", "ADR_ET", "ADR_AP"}};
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

QString TextePreaLungi(const std::vector<TOpGeneric> &randuri, const std::vector<QString> &denumiri,
                       const std::vector<int> &lungimi)
{
    QStringList locuri;
    for (const TOpGeneric &r : randuri)
        for (int t = 0; t < r.Texte.size() && t < int(lungimi.size()); ++t) {
            const int lungime = int(r.Texte[t].size());
            if (lungimi[size_t(t)] > 0 && lungime > lungimi[size_t(t)])
                locuri << QStringLiteral("linia %1, %2: %3 caractere (cel mult %4)")
                              .arg(r.Nr)
                              .arg(denumiri[size_t(t)])
                              .arg(lungime)
                              .arg(lungimi[size_t(t)]);
        }
    if (locuri.isEmpty())
        return QString();
    return PrimeleLinii(QStringLiteral("Unele texte sunt mai lungi decat incap in baza de date si nu se pot "
                                       "prelua. Scurtati-le:\n"),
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

TImportatorExcel::TImportatorExcel(TFel fel) : fel_(fel)
{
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
        rand.TipPers = IntregSau(r[1].Valori[i], 1);
        rand.Vol =
            fel_ == UtilizareSuprafete ? IntregSau(r[2].Valori[i], 1) : StrToInt(r[2].Valori[i].trimmed());
        rand.PozNr = IntregSau(r[3].Valori[i], 1);
        for (size_t c = 4; c < r.size(); ++c)
            rand.Texte << r[c].Valori[i];
        if (fel_ == UtilizareSuprafete) {
            for (int s = 0; s < 2; ++s)
                rand.Suprafete[size_t(s)] = Currency(IntregSau(rand.Texte[s], 0)) * CurrencyScale;
            rand.Texte = QStringList{rand.Texte.value(2)};
        }
        Randuri.push_back(std::move(rand));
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

QString RanduriInvalide(const std::vector<TOpGeneric> &randuri)
{
    QStringList numere;
    for (const TOpGeneric &r : randuri)
        if (!r.Valid())
            numere << QString::number(r.Nr);
    if (numere.isEmpty())
        return QString();
    return QStringLiteral(
               "Liniile marcate cu rosu (localitate necunoscuta, tip persoana in afara 1-4, volum sau "
               "pozitie 0) nu se pot prelua. Corectati liniile: ") +
           numere.join(QStringLiteral(", "));
}

bool TImportatorExcel::Scrie(const std::function<bool(int, int)> &progres)
{
    const QString invalide = RanduriInvalide(Randuri);
    if (!invalide.isEmpty()) {
        Intrebari().Mesaj(invalide);
        return false;
    }
    TransactionGuard garda(*gTr);
    {
        // Texts longer than their columns are named before anything is written.
        const TDestinatieTexte destinatie = DestinatieTexte(fel_);
        const auto coloane = LungimiColoane(*gTr, QLatin1String(destinatie.Tabela));
        // the texts' requests follow the four of the position; area use reads
        // its two areas as texts first, then keeps its remarks alone
        const size_t primaCerere = fel_ == UtilizareSuprafete ? 6 : 4;
        std::vector<QString> denumiri;
        std::vector<int> lungimi;
        for (size_t t = 0; t < destinatie.Coloane.size(); ++t) {
            denumiri.push_back(solicitari_.at(primaCerere + t).first);
            lungimi.push_back(coloane.value(QLatin1String(destinatie.Coloane[t]), 0));
        }
        const QString preaLungi = TextePreaLungi(Randuri, denumiri, lungimi);
        if (!preaLungi.isEmpty()) {
            garda.Rollback();
            Intrebari().Mesaj(preaLungi);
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
    case Identificare:
        actualizeaza.SetSQL(
            QStringLiteral("update DATE_DE_IDENTIFICARE set ADR_STR = :ADR_STR, ADR_NR = :ADR_NR, "
                           "ADR_BL = :ADR_BL, ADR_SC = :ADR_SC, ADR_ET = :ADR_ET, ADR_AP = :ADR_AP "
                           "where (AN = :AN) and (ID_R = :ID_R)"));
        id.SetSQL(QStringLiteral("select GEN_ID(G_ID_R, cast(:N as integer)) as \"ID\" from RDB$DATABASE"));
        scrie.SetSQL(QStringLiteral("insert into DATE_DE_IDENTIFICARE (AN, ID_R, TIP, VOL, POZ_NR, "
                                    "ID_LOCALITATE, ADR_STR, ADR_NR, ADR_BL, "
                                    "ADR_SC, ADR_ET, ADR_AP) values (:AN, :ID_R, :TIP, :VOL, :POZ_NR, "
                                    ":ID_LOCALITATE, :ADR_STR, :ADR_NR, "
                                    ":ADR_BL, :ADR_SC, :ADR_ET, :ADR_AP)"));
        break;
    case UtilizareSuprafete:
        scrie.SetSQL(
            QStringLiteral("insert into UTILIZARE_SUPR_AGR (AN, ID_R, ID_MOD_UTIL, SUPR, MENTIUNI) values "
                           "(:AN, :ID_R, :ID_MOD_UTIL, :SUPR, :MENTIUNI)"));
        break;
    }

    const auto adresa = [](Query &q, const TOpGeneric &r) {
        static const char *const nume[] = {"ADR_STR", "ADR_NR", "ADR_BL", "ADR_SC", "ADR_ET", "ADR_AP"};
        for (int i = 0; i < 6; ++i)
            q.ParamByName(nume[i]).SetAsString(r.Texte.value(i));
    };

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
            const QString cnp = r.Texte.value(1);
            scrie.ParamByName("AN").SetAsInteger(an);
            scrie.ParamByName("ID_R").SetAsInteger(idR);
            scrie.ParamByName("NUME").SetAsString(r.Texte.value(0));
            scrie.ParamByName("COD_RAND").SetAsString(QString());
            scrie.ParamByName("CNP").SetAsString(cnp);
            scrie.ParamByName("COD_SEX").SetAsString(CodSex(cnp));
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
                adresa(actualizeaza, r);
                actualizeaza.ParamByName("AN").SetAsInteger(an);
                actualizeaza.ParamByName("ID_R").SetAsInteger(idR);
                actualizeaza.ExecQuery();
            } else {
                const int nou = urmatorulId++;
                adresa(scrie, r);
                scrie.ParamByName("AN").SetAsInteger(an);
                scrie.ParamByName("ID_R").SetAsInteger(nou);
                scrie.ParamByName("TIP").SetAsInteger(r.TipPers);
                scrie.ParamByName("VOL").SetAsInteger(r.Vol);
                scrie.ParamByName("POZ_NR").SetAsInteger(r.PozNr);
                scrie.ParamByName("ID_LOCALITATE").SetAsInteger(r.IdLocalitate);
                scrie.ExecQuery();
                pozitii.emplace(k, nou);
            }
            break;
        case UtilizareSuprafete:
            if (!gasit) {
                faraPozitie.push_back(&r);
                break;
            }
            for (int s = 0; s < 2; ++s) {
                if (r.Suprafete[size_t(s)] == 0)
                    continue;
                scrie.ParamByName("AN").SetAsInteger(an);
                scrie.ParamByName("ID_R").SetAsInteger(idR);
                scrie.ParamByName("ID_MOD_UTIL").SetAsInteger(s == 0 ? idProprietate : idUtilizata);
                scrie.ParamByName("SUPR").SetAsCurrency(r.Suprafete[size_t(s)]);
                scrie.ParamByName("MENTIUNI").SetAsString(r.Texte.value(0));
                scrie.ExecQuery();
            }
            break;
        }
    }
    if (progres)
        progres(total, total);
    garda.Commit();
    RecomputeIndexStatistics(*gTr);
    const QString lipsa = RanduriFaraPozitie(faraPozitie, an);
    if (!lipsa.isEmpty())
        Intrebari().Mesaj(lipsa);
    return true;
}

} // namespace glebar
