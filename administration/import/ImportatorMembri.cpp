#include "administration/import/ImportatorMembri.h"

#include "foundation/text/WinUtil.h"
#include "platform/database/Database.h"
#include "platform/database/Query.h"
#include "register/DM.h"

namespace glebar {

void SeteazaRudenia(const std::map<QString, QString> &rudenii, TOpGeneric &rand, const QString &text)
{
    const QString t = text.trimmed();
    // the codes are numbers written on two digits ("01"); the workbook's
    // column asks for "1, 2, 3, 4 sau 5", and a number cell reads as "1"
    QString cod = rudenii.count(t) ? t : QString();
    if (cod.isEmpty() && NumaiCifre(t))
        for (const auto &rudenie : rudenii)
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

TImportatorMembri::TImportatorMembri()
    : TImportatorGeneric(
          "COMPONENTA", {"NUME", "CNP", "COD_LEG_RUDENIE", "MENTIUNI", "AI_TIP", "AI_SERIE", "AI_NUMAR"},
          {{QStringLiteral("Nume si prenume"), QStringLiteral("NumeSiPrenume")},
           {QStringLiteral("CNP"), QStringLiteral("CNP")},
           {QStringLiteral("Cod legaturi rudenie (1, 2, 3, 4 sau 5)"), QStringLiteral("CodLegRudenie")},
           {QStringLiteral("Mentiuni"), QStringLiteral("Mentiuni")},
           {QStringLiteral("Tip document de identitate"), QStringLiteral("Tip")},
           {QStringLiteral("Serie document de identitate"), QStringLiteral("Serie")},
           {QStringLiteral("Numar"), QStringLiteral("Nr")}})
{
    TransactionGuard garda(*gTr);
    Query q(*gTr);
    q.SetSQL(
        QStringLiteral("select COD_LEG_RUDENIE, DENUMIRE from CFG_LEG_RUDENIE order by COD_LEG_RUDENIE"));
    for (q.Open(); !q.Eof(); q.Next())
        rudenii_[q.Fields(0).AsStringOrEmpty()] = q.Fields(1).AsStringOrEmpty();
}

void TImportatorMembri::CompleteazaRand(TOpGeneric &rand) const
{
    SeteazaRudenia(rudenii_, rand, rand.Texte.value(2));
}

void TImportatorMembri::Pregateste(Transaction &tr, const std::vector<TOpGeneric> &, const TPozitii &)
{
    scrie_ = &Interogare(tr, QStringLiteral("insert into COMPONENTA (AN, ID_R, NUME, COD_RAND, CNP, COD_SEX, "
                                            "COD_LEG_RUDENIE, MENTIUNI, AI_TIP, "
                                            "AI_SERIE, AI_NUMAR) values (:AN, :ID_R, :NUME, :COD_RAND, :CNP, "
                                            ":COD_SEX, :COD_LEG_RUDENIE, :MENTIUNI, "
                                            ":AI_TIP, :AI_SERIE, :AI_NUMAR)"));
}

void TImportatorMembri::ScrieInPozitie(const TOpGeneric &r, int idR)
{
    NumaraAdaugat();
    Query &scrie = *scrie_;
    const QString cnp = r.Texte.value(1);
    scrie.ParamByName("AN").SetAsInteger(An());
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
}

QString TImportatorMembri::Rezumat() const
{
    return QStringLiteral("Componenta gospodariei pe anul %1: membri adaugati: %2.")
        .arg(An())
        .arg(Adaugate());
}

QStringList TImportatorMembri::TabeleScrise() const
{
    // and the heads its members' trigger keeps
    return TImportatorGeneric::TabeleScrise() << QStringLiteral("CAP_GOSPODARIE");
}

} // namespace glebar
