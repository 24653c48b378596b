#include "register/list/LogicaCautareSimpla.h"

#include "platform/database/Database.h"
#include "platform/database/Query.h"
#include "register/DM.h"
#include "register/list/CautareText.h"
#include "register/list/ListaPozitii.h"

#include <QSet>

#include <algorithm>

namespace glebar {

QStringList LocalitatiPentruCautare(const std::vector<TInfoLinie *> &linii)
{
    QSet<QString> vazute;
    QStringList nume;
    for (const TInfoLinie *linie : linii)
        if (!vazute.contains(linie->Localitate)) {
            vazute.insert(linie->Localitate);
            nume.append(linie->Localitate);
        }
    const QCollator collator = CollatorRomanesc();
    std::sort(nume.begin(), nume.end(), collator);
    return nume;
}

namespace {

bool ContineFaraMajuscule(const QString &text, const QString &cautat)
{
    return text.contains(cautat, Qt::CaseInsensitive);
}

// The households of the year with a member whose name the filter accepts,
// and the legal entities whose unit's name it accepts.
QSet<int> GospodariiDupaNume(Transaction &tr, int an, const TFiltruSimpluText &filtru)
{
    QSet<int> gasite;
    // The server keeps only the members whose folded name holds every word
    // (NUME_CAUTARE is folded as the words are; CONTAINING ignores case and
    // takes the word as plain text); the filter then decides as it always did.
    QString sql =
        QStringLiteral("select C.ID_R, UPPER(C.NUME) as \"NUME\" from COMPONENTA C where (C.AN = :AN)");
    const QStringList &cuvinte = filtru.Cuvinte();
    for (int i = 0; i < cuvinte.size(); ++i)
        sql += QStringLiteral(" and (C.NUME_CAUTARE containing :P%1)").arg(i);
    Query q(tr);
    q.SetSQL(sql);
    q.ParamByName("AN").SetAsInteger(an);
    for (int i = 0; i < cuvinte.size(); ++i)
        q.ParamByName(QStringLiteral("P%1").arg(i)).SetAsString(cuvinte[i]);
    const auto adauga = [&q, &filtru, &gasite] {
        for (q.Open(); !q.Eof(); q.Next()) {
            const Field &nume = q.FieldByName("NUME");
            if (!nume.IsNull() && filtru.Potriveste(nume.AsString()))
                gasite.insert(q.FieldByName("ID_R").AsInteger());
        }
        q.Close();
    };
    adauga();
    // A legal entity is known by its unit's name too; they are few, and the
    // filter folds their names as it folds the members'.
    q.SetSQL(QStringLiteral("select DI.ID_R, DI.DEN_UNIT as \"NUME\" from DATE_DE_IDENTIFICARE DI where "
                            "(DI.AN = :AN) and (DI.TIP in (3, 4))"));
    q.ParamByName("AN").SetAsInteger(an);
    adauga();
    return gasite;
}

// The households of the year with a member whose CNP contains the text.
QSet<int> GospodariiDupaCnp(Transaction &tr, int an, const QString &cnp)
{
    QSet<int> gasite;
    Query q(tr);
    // the typed text is a parameter: nothing typed changes the statement
    q.SetSQL(
        QStringLiteral("select distinct(C.ID_R) from COMPONENTA C where (C.CNP like :CNP) and (C.AN = :AN)"));
    q.ParamByName("CNP").SetAsString(QLatin1Char('%') + cnp + QLatin1Char('%'));
    q.ParamByName("AN").SetAsInteger(an);
    for (q.Open(); !q.Eof(); q.Next())
        gasite.insert(q.Fields(0).AsInteger());
    q.Close();
    return gasite;
}

} // namespace

std::vector<TInfoLinie *> CautaPozitii(Transaction &tr, int an, const std::vector<TInfoLinie *> &linii,
                                       const TCriteriiCautareSimpla &criterii)
{
    const QString pozNr = criterii.PozNr.trimmed();
    const QString strada = criterii.Strada.trimmed();
    const QString nrCasa = criterii.NrCasa.trimmed();
    const QString nume = criterii.Nume.trimmed();
    const QString cnp = criterii.Cnp.trimmed();

    // The member criteria are read once for the whole year, not once per row.
    std::optional<QSet<int>> dupaNume;
    std::optional<QSet<int>> dupaCnp;
    if (!nume.isEmpty() || !cnp.isEmpty()) {
        TransactionGuard garda(tr);
        if (!nume.isEmpty())
            dupaNume = GospodariiDupaNume(tr, an, TFiltruSimpluText(nume));
        if (!cnp.isEmpty())
            dupaCnp = GospodariiDupaCnp(tr, an, cnp);
    }

    std::vector<TInfoLinie *> rezultat;
    for (TInfoLinie *linie : linii) {
        if (criterii.Localitate && linie->Localitate != *criterii.Localitate)
            continue;
        if (!pozNr.isEmpty() && !QString::number(linie->PozNr).contains(pozNr))
            continue;
        if (!strada.isEmpty() && !ContineFaraMajuscule(linie->Strada, strada))
            continue;
        if (!nrCasa.isEmpty() && !ContineFaraMajuscule(linie->NrCasa, nrCasa))
            continue;
        if (dupaNume && !dupaNume->contains(linie->IdR))
            continue;
        if (dupaCnp && !dupaCnp->contains(linie->IdR))
            continue;
        rezultat.push_back(linie);
    }
    return rezultat;
}

QString TextRezultatCautare(const TInfoLinie &linie, int coloana)
{
    switch (coloana) {
    case 0:
        return EtichetaTipPersoana(linie.Tip) + QStringLiteral(" \\ ") + QString::number(linie.Vol) +
               QStringLiteral(" \\ ") + QString::number(linie.PozNr);
    case 1:
        return linie.Nume;
    case 2: {
        QString adresa = linie.Localitate;
        if (!linie.Strada.isEmpty())
            adresa += QStringLiteral(", str.: ") + linie.Strada;
        if (!linie.NrCasa.isEmpty())
            adresa += QStringLiteral(", nr.: ") + linie.NrCasa;
        return adresa;
    }
    default:
        return QString();
    }
}

} // namespace glebar
