/*
 * Imports household members into COMPONENTA, one insert per row into a position the year already
 * holds. The base PozitieNoua is kept, so rows for positions not in the register are only listed
 * after the write. The constructor reads the configured relationship codes, which SeteazaRudenia
 * uses to turn the code cell into a configured code or a refusal. VerificaRanduri warns on a bad
 * CNP and refuses a head of household where the register or an earlier line already gives one.
 * Pregateste finds each household's last member number, so that ScrieInPozitie numbers new members
 * after it.
 */
#include "administration/import/ImportatorMembri.h"

#include "foundation/text/WinUtil.h"
#include "platform/database/Database.h"
#include "platform/database/Query.h"
#include "register/CapGospodarie.h"
#include "register/DM.h"

#include <algorithm>

namespace glebar {

void SeteazaRudenia(const std::map<QString, QString> &rudenii, TOpGeneric &rand, const QString &text)
{
    const QString t = text.trimmed();
    // the codes are numbers written on two digits ("01"), and a number cell
    // reads as "1"
    QString cod = rudenii.count(t) ? t : QString();
    // An exact match wins; otherwise digit-only codes are compared by value, so "1" finds "01". If
    // several codes share a value, the last in the map's order is taken: for "001", with "01" and
    // "1" configured, that is "1".
    if (cod.isEmpty() && NumaiCifre(t))
        for (const auto &rudenie : rudenii)
            if (NumaiCifre(rudenie.first) && FaraZerouriInFata(rudenie.first) == FaraZerouriInFata(t))
                cod = rudenie.first;
    // Index 2 must exist before it is assigned, so a short row is padded with empty texts.
    while (rand.Texte.size() < 3)
        rand.Texte << QString();
    // An unrecognised text is kept at index 2 and refused. A recognised one replaces the cell with
    // the configured spelling and drops any earlier refusal, so repeated calls leave only the
    // latest result.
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

namespace {

// The member's CNP among the texts of a row.
constexpr int TextCnp = 1;

// Why a member is written without a sex: its CNP missing or not valid; empty
// for a valid CNP.
QString AvertismentCnp(const QString &cnp)
{
    // CNPValid decides. A blank or whitespace-only CNP gets the "lipseste" text, and any other
    // invalid one is quoted.
    if (CNPValid(cnp))
        return QString();
    return (cnp.trimmed().isEmpty()
                ? QStringLiteral("CNP: lipseste")
                : QStringLiteral("CNP: \"%1\" nu este un cod numeric personal corect").arg(cnp)) +
           QStringLiteral("; membrul se preia fara sex");
}

// The configured codes as the clerk reads them: "01 ... 10", "1 sau 2", "01";
// empty for none. Codes that are numbers go by their value.
QString CoduriConfigurate(const std::map<QString, QString> &rudenii)
{
    std::vector<QString> coduri;
    for (const auto &rudenie : rudenii)
        coduri.push_back(rudenie.first);
    // Codes made only of digits compare by value: fewer significant digits first, then digit by
    // digit, with ties such as "1" and "01" left to plain string order. For "10", "02" and "01"
    // this gives "01", "02", "10"; any other code uses plain string order.
    std::sort(coduri.begin(), coduri.end(), [](const QString &a, const QString &b) {
        if (NumaiCifre(a) && NumaiCifre(b)) {
            const QStringView x = FaraZerouriInFata(a), y = FaraZerouriInFata(b);
            if (x.size() != y.size())
                return x.size() < y.size();
            if (x != y)
                return x < y;
        }
        return a < b;
    });
    if (coduri.empty())
        return QString();
    if (coduri.size() == 1)
        return coduri.front();
    // Only the first and last codes are named: two codes give "1 sau 2", and three or more give
    // "01 ... 10".
    return coduri.front() + (coduri.size() == 2 ? QStringLiteral(" sau ") : QStringLiteral(" ... ")) +
           coduri.back();
}

} // namespace

TImportatorMembri::TImportatorMembri()
    : TImportatorGeneric("COMPONENTA",
                         {"NUME", "CNP", "COD_LEG_RUDENIE", "MENTIUNI", "AI_TIP", "AI_SERIE", "AI_NUMAR"},
                         {{QStringLiteral("Nume si prenume"), QStringLiteral("NumeSiPrenume")},
                          {QStringLiteral("CNP"), QStringLiteral("CNP")},
                          {QStringLiteral("Cod legaturi rudenie"), QStringLiteral("CodLegRudenie")},
                          {QStringLiteral("Mentiuni"), QStringLiteral("Mentiuni")},
                          {QStringLiteral("Tip document de identitate"), QStringLiteral("Tip")},
                          {QStringLiteral("Serie document de identitate"), QStringLiteral("Serie")},
                          {QStringLiteral("Numar"), QStringLiteral("Nr")}})
{
    TransactionGuard garda(*gTr);
    Query q(*gTr);
    q.SetSQL(
        QStringLiteral("select COD_LEG_RUDENIE, DENUMIRE from CFG_LEG_RUDENIE order by COD_LEG_RUDENIE"));
    // A NULL code or name reads as empty.
    for (q.Open(); !q.Eof(); q.Next())
        rudenii_[q.Fields(0).AsStringOrEmpty()] = q.Fields(1).AsStringOrEmpty();
    // the caption, and the refusals that name it, say which codes the register takes
    const QString coduri = CoduriConfigurate(rudenii_);
    // CerereRudenie serves as the request index, so the caption changed is the one asked of the
    // workbook and named in refusals.
    if (!coduri.isEmpty())
        RedenumesteSolicitarea(CerereRudenie, QStringLiteral("Cod legaturi rudenie (%1)").arg(coduri));
}

void TImportatorMembri::CompleteazaRand(TOpGeneric &rand) const
{
    SeteazaRudenia(rudenii_, rand, rand.Texte.value(2));
}

void TImportatorMembri::VerificaRanduri(std::vector<TOpGeneric> &randuri)
{
    // JoinActive makes the reads join the transaction Scrie has already opened, so they see what
    // the write will see.
    TransactionGuard garda(*gTr, TransactionGuard::JoinActive);
    Query q(*gTr);
    q.SetSQL(QStringLiteral("select ") + SqlCodCapGospodarie() + QStringLiteral(" from RDB$DATABASE"));
    q.Open();
    // A blank head code turns the head check off for every row below.
    const QString codCap = q.Fields(0).AsStringOrEmpty();
    q.Close();
    // the same code written otherwise ("1" for "01"), as an older import or
    // configuration may have stored it
    const auto esteCap = [&codCap](const QString &cod) {
        return cod == codCap ||
               (NumaiCifre(cod) && NumaiCifre(codCap) && FaraZerouriInFata(cod) == FaraZerouriInFata(codCap));
    };
    // the heads the households of the year have
    std::unordered_map<int, QString> capi;
    q.SetSQL(QStringLiteral("select ID_R, NUME, trim(COD_LEG_RUDENIE) from COMPONENTA where (AN = :AN) and "
                            "(COD_LEG_RUDENIE is not null) order by ID_R, COD_RAND"));
    q.ParamByName("AN").SetAsInteger(DM->AnulDeLucru);
    // Rows are ordered by ID_R and COD_RAND and try_emplace keeps the first, so a household with
    // more than one head maps to the name on its lowest row.
    for (q.Open(); !q.Eof(); q.Next())
        if (esteCap(q.Fields(2).AsStringOrEmpty()))
            capi.try_emplace(q.Fields(0).AsInteger(), q.Fields(1).AsStringOrEmpty().trimmed());
    q.Close();
    const TPozitii pozitii = CitestePozitii(*gTr, DM->AnulDeLucru);

    std::unordered_map<QString, int> capiImportati; // position -> the line that gives its head
    for (TOpGeneric &r : randuri) {
        // written all the same, without a sex
        if (const QString avertisment = AvertismentCnp(r.Texte.value(TextCnp)); avertisment.isEmpty())
            r.Avertismente.erase(TextCnp);
        else
            r.Avertismente[TextCnp] = avertisment;
        // This call also clears a second-head refusal left by an earlier call, before the check
        // below may set it again.
        SeteazaRudenia(rudenii_, r, r.Texte.value(2)); // the code's own refusal, or none
        // a row whose position is in doubt names no household yet
        const bool pozitieSigura = r.LocalitateValida() && r.TipValid() && r.Vol != 0 && r.PozNr != 0 &&
                                   !r.Refuzate.count(CerereTip) && !r.Refuzate.count(CerereVol) &&
                                   !r.Refuzate.count(CererePoz);
        // Rows with a refused or non-head code, an uncertain position, or no configured head code
        // are left unchanged.
        if (codCap.isEmpty() || !pozitieSigura || r.Refuzate.count(CerereRudenie) ||
            !esteCap(r.Texte.value(2)))
            continue;
        const QString cheie = CheiePozitie(r);
        QString motiv;
        const auto pozitie = pozitii.find(cheie);
        // A key missing from the year's positions has no stored head.
        const auto cap = pozitie == pozitii.end() ? capi.end() : capi.find(pozitie->second);
        if (cap != capi.end())
            motiv = QStringLiteral("gospodaria are deja cap de gospodarie (%1)").arg(cap->second);
        else if (const auto prima = capiImportati.find(cheie); prima != capiImportati.end())
            motiv = QStringLiteral("linia %1 da deja capul acestei gospodarii").arg(prima->second);
        else
            capiImportati.emplace(cheie, r.Nr);
        if (!motiv.isEmpty())
            r.Refuzate[CerereRudenie] = {r.Texte.value(2), motiv};
    }
}

void TImportatorMembri::Pregateste(Transaction &tr, const std::vector<TOpGeneric> &, const TPozitii &)
{
    // the members there keep their numbers, the head first: the new ones follow them
    ultimulRand_.clear();
    faraCnpValid_ = 0;
    {
        Query q(tr);
        q.SetSQL(QStringLiteral("select ID_R, COD_RAND from COMPONENTA where AN = :AN"));
        q.ParamByName("AN").SetAsInteger(An());
        std::unordered_map<int, int> membri;
        for (q.Open(); !q.Eof(); q.Next()) {
            const int idR = q.Fields(0).AsInteger();
            const QString cod = q.Fields(1).AsStringOrEmpty().trimmed();
            // A household's last number is the larger of its member count and its largest numeric
            // COD_RAND. Codes "01", "02" and "05" give 5, so the next member is "06".
            int &ultimul = ultimulRand_[idR];
            ultimul = std::max(ultimul, ++membri[idR]);
            // A limit of six significant digits keeps toInt within int range; any other code only
            // counts toward the member total.
            if (NumaiCifre(cod) && FaraZerouriInFata(cod).size() <= 6)
                ultimul = std::max(ultimul, FaraZerouriInFata(cod).toInt());
        }
    }
    scrie_ = &Interogare(tr, QStringLiteral("insert into COMPONENTA (AN, ID_R, NUME, COD_RAND, CNP, COD_SEX, "
                                            "COD_LEG_RUDENIE, MENTIUNI, AI_TIP, "
                                            "AI_SERIE, AI_NUMAR) values (:AN, :ID_R, :NUME, :COD_RAND, :CNP, "
                                            ":COD_SEX, :COD_LEG_RUDENIE, :MENTIUNI, "
                                            ":AI_TIP, :AI_SERIE, :AI_NUMAR)"));
}

void TImportatorMembri::ScrieInPozitie(const TOpGeneric &r, int idR)
{
    // The member is counted before the insert runs.
    NumaraAdaugat();
    Query &scrie = *scrie_;
    const QString cnp = r.Texte.value(TextCnp);
    // An empty sex code, from a missing or invalid CNP, is written as it is and counted for the
    // summary.
    const QString sex = CodSexDinCNP(cnp);
    if (sex.isEmpty())
        ++faraCnpValid_;
    scrie.ParamByName("AN").SetAsInteger(An());
    scrie.ParamByName("ID_R").SetAsInteger(idR);
    scrie.ParamByName("NUME").SetAsString(r.Texte.value(0));
    scrie.ParamByName("COD_RAND")
        .SetAsString(CompleteazaLaStanga(QString::number(++ultimulRand_[idR]), 2, QLatin1Char('0')));
    scrie.ParamByName("CNP").SetAsString(cnp);
    scrie.ParamByName("COD_SEX").SetAsString(sex);
    // Index 2 holds the configured spelling set by SeteazaRudenia, and indexes 3 to 6 follow the
    // order of the requests.
    scrie.ParamByName("COD_LEG_RUDENIE").SetAsString(r.Texte.value(2));
    scrie.ParamByName("MENTIUNI").SetAsString(r.Texte.value(3));
    scrie.ParamByName("AI_TIP").SetAsString(r.Texte.value(4));
    scrie.ParamByName("AI_SERIE").SetAsString(r.Texte.value(5));
    scrie.ParamByName("AI_NUMAR").SetAsString(r.Texte.value(6));
    scrie.ExecQuery();
}

QString TImportatorMembri::Rezumat() const
{
    QString rezumat =
        QStringLiteral("Componenta gospodariei pe anul %1: membri adaugati: %2").arg(An()).arg(Adaugate());
    // The clause about members written without a sex appears only when there is at least one.
    if (faraCnpValid_ > 0)
        rezumat += QStringLiteral(", dintre care cu CNP lipsa sau incorect, preluati fara sex: %1")
                       .arg(faraCnpValid_);
    return rezumat + QLatin1Char('.');
}

QStringList TImportatorMembri::TabeleScrise() const
{
    // and the heads its members' trigger keeps
    return TImportatorGeneric::TabeleScrise() << QStringLiteral("CAP_GOSPODARIE");
}

} // namespace glebar
