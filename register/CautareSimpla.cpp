/*
 * Filters household register lines by search criteria, lists the localities to choose from, and
 * builds the text of each result column. Every typed criterion is trimmed, and an empty one is
 * skipped. Locality must match exactly, while the other text criteria match anywhere in the field.
 * The name and CNP criteria are checked against COMPONENTA for the given year with one query per
 * line, so the transaction guard exists only when one of them is typed. Matching lines keep their
 * input order and stay owned by the caller.
 */
#include "register/CautareSimpla.h"

#include "platform/database/Database.h"
#include "platform/database/Query.h"
#include "register/CautareText.h"
#include "register/DM.h"
#include "register/ListaPozitii.h"

#include <QSet>

#include <algorithm>
#include <memory>

namespace glebar {

// Each locality appears once, then the list is sorted with the Romanian collator; lines in "Bran",
// "Arad", "Bran" give "Arad", "Bran".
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

} // namespace

std::vector<TInfoLinie *> CautaPozitii(Transaction &tr, int an, const std::vector<TInfoLinie *> &linii,
                                       const TCriteriiCautareSimpla &criterii)
{
    const QString pozNr = criterii.PozNr.trimmed();
    const QString strada = criterii.Strada.trimmed();
    const QString nrCasa = criterii.NrCasa.trimmed();
    const QString nume = criterii.Nume.trimmed();
    const QString cnp = criterii.Cnp.trimmed();

    std::unique_ptr<TransactionGuard> garda;
    std::unique_ptr<Query> membri;
    std::unique_ptr<Query> cnpuri;
    std::unique_ptr<TFiltruSimpluText> filtruNume;
    // The guard is needed only when a query will run; the checks held in memory touch no
    // transaction.
    if (!nume.isEmpty() || !cnp.isEmpty())
        garda = std::make_unique<TransactionGuard>(tr);
    if (!nume.isEmpty()) {
        filtruNume = std::make_unique<TFiltruSimpluText>(nume);
        membri = std::make_unique<Query>(tr);
        membri->SetSQL(QStringLiteral(
            "select UPPER(C.NUME) as \"NUME\"  from COMPONENTA C where (C.ID_R = :ID_R) and (C.AN = :AN)"));
        membri->ParamByName("AN").SetAsInteger(an);
    }
    if (!cnp.isEmpty()) {
        // the typed text is a parameter: nothing typed changes the statement
        cnpuri = std::make_unique<Query>(tr);
        cnpuri->SetSQL(QStringLiteral("select distinct(C.ID_R)from COMPONENTA C where (C.CNP like :CNP) and "
                                      "(C.ID_R = :ID_R) AND (C.AN = :AN)"));
        // The percent signs let the typed digits match anywhere in a CNP, so "123" matches a CNP
        // holding those digits at any position.
        cnpuri->ParamByName("CNP").SetAsString(QLatin1Char('%') + cnp + QLatin1Char('%'));
        cnpuri->ParamByName("AN").SetAsInteger(an);
    }

    // Walks the line's members until the first name the filter accepts; a NULL name never matches,
    // and the query is closed before the next line rebinds ID_R.
    const auto membruPotrivit = [&](int idR) {
        membri->ParamByName("ID_R").SetAsInteger(idR);
        bool gasit = false;
        for (membri->Open(); !gasit && !membri->Eof(); membri->Next()) {
            const Field &f = membri->FieldByName("NUME");
            gasit = !f.IsNull() && filtruNume->Potriveste(f.AsString());
        }
        membri->Close();
        return gasit;
    };
    const auto cnpPotrivit = [&](int idR) {
        cnpuri->ParamByName("ID_R").SetAsInteger(idR);
        cnpuri->Open();
        const bool gasit = !cnpuri->Eof();
        cnpuri->Close();
        return gasit;
    };

    std::vector<TInfoLinie *> rezultat;
    // The in-memory tests come first, so the per-line queries run only for lines that passed them.
    for (TInfoLinie *linie : linii) {
        if (criterii.Localitate && linie->Localitate != *criterii.Localitate)
            continue;
        // The position number is compared as text, so "1" matches 1, 10 and 21.
        if (!pozNr.isEmpty() && !QString::number(linie->PozNr).contains(pozNr))
            continue;
        if (!strada.isEmpty() && !ContineFaraMajuscule(linie->Strada, strada))
            continue;
        if (!nrCasa.isEmpty() && !ContineFaraMajuscule(linie->NrCasa, nrCasa))
            continue;
        if (membri && !membruPotrivit(linie->IdR))
            continue;
        if (cnpuri && !cnpPotrivit(linie->IdR))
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
