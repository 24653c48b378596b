#include "register/list/LogicaCautareMultianuala.h"

#include "platform/database/Database.h"
#include "platform/database/Query.h"
#include "register/list/CautareText.h"

#include <QStringList>

#include <algorithm>
#include <iterator>
#include <vector>

namespace glebar {

namespace {

// A text of the database for the page: the markup's "<" and ">" cannot occur in it.
QString TextPagina(const Field &f)
{
    QString text = f.AsStringOrEmpty();
    text.replace(QLatin1Char('<'), QLatin1Char('('));
    text.replace(QLatin1Char('>'), QLatin1Char(')'));
    return text;
}

// "VADU, strada MORII, nr. 12A": the parts of the address the position has.
QString AdresaInCautare(const QString &localitate, const QString &strada, const QString &numar)
{
    QStringList parti{localitate.toUpper()};
    if (!strada.trimmed().isEmpty())
        parti << QStringLiteral("strada ") + strada.trimmed().toUpper();
    if (!numar.trimmed().isEmpty())
        parti << QStringLiteral("nr. ") + numar.trimmed();
    return parti.join(QStringLiteral(", "));
}

} // namespace

QString SqlCautareMultianuala(int cuvinte, bool cuCnp)
{
    // The members are read first, then each one's position through its key
    // and the position's locality: left joins, which the engine keeps in
    // their order, so it never starts at the few localities and walks every
    // position of every year to their members. The rows are those of inner
    // joins: a member always has its position (a foreign key), and a
    // position without a locality, which has none to show, is left out.
    QString sql = QStringLiteral(
        "SELECT COMPONENTA.NUME, COMPONENTA.CNP, CFG_LOCALITATI.DENUMIRE as \"LOCALITATEA\", "
        "DATE_DE_IDENTIFICARE.* FROM COMPONENTA LEFT JOIN DATE_DE_IDENTIFICARE ON "
        "(DATE_DE_IDENTIFICARE.AN = COMPONENTA.AN) AND (DATE_DE_IDENTIFICARE.ID_R = COMPONENTA.ID_R) "
        "LEFT JOIN CFG_LOCALITATI ON (CFG_LOCALITATI.ID_LOCALITATE = DATE_DE_IDENTIFICARE.ID_LOCALITATE) "
        "WHERE (CFG_LOCALITATI.ID_LOCALITATE IS NOT NULL)");
    // NUME_CAUTARE holds the name folded as the typed words are.
    for (int i = 0; i < cuvinte; ++i)
        sql += QStringLiteral(" AND (COMPONENTA.NUME_CAUTARE LIKE :P%1)").arg(i);
    if (cuCnp)
        sql += QStringLiteral(" AND (COMPONENTA.CNP LIKE :CNP)");
    // The members of a position in the order they are stored.
    sql += QStringLiteral(" ORDER BY COMPONENTA.AN DESCENDING, DATE_DE_IDENTIFICARE.POZ_NR ASCENDING, "
                          "COMPONENTA.RDB$DB_KEY");
    return sql;
}

QString SqlCautareUnitati(int cuvinte)
{
    // the unit's name folded as NUME_CAUTARE folds a member's
    QString numeCautare = QStringLiteral("UPPER(DI.DEN_UNIT)");
    for (const char *litere : {"ĂA", "ăA", "ÂA", "âA", "ÎI", "îI", "ŞS", "şS", "ŢT", "ţT", "?T"}) {
        const QString l = QString::fromUtf8(litere);
        numeCautare = QStringLiteral("REPLACE(%1, '%2', '%3')").arg(numeCautare, l.left(1), l.mid(1));
    }
    QString sql = QStringLiteral(
        "SELECT DI.DEN_UNIT as \"NUME\", DI.AN, DI.ID_R, DI.POZ_NR, DI.ADR_STR, DI.ADR_NR, CFG.DENUMIRE as "
        "\"LOCALITATEA\" FROM DATE_DE_IDENTIFICARE DI JOIN CFG_LOCALITATI CFG on (CFG.ID_LOCALITATE = "
        "DI.ID_LOCALITATE) WHERE (DI.TIP in (3, 4))");
    for (int i = 0; i < cuvinte; ++i)
        sql += QStringLiteral(" AND (%1 LIKE :P%2)").arg(numeCautare).arg(i);
    sql += QStringLiteral(" ORDER BY DI.AN DESCENDING, DI.POZ_NR ASCENDING, DI.ID_R");
    return sql;
}

namespace {

// A line of the page: a member found, or a legal entity found by its unit's name.
struct TGasit
{
    int An = 0;
    int IdR = 0;
    QString PozNr, Localitate, Strada, NrCasa, Nume, Cnp;
    bool Unitate = false;
};

std::vector<TGasit> Gasite(Query &q, int maxim, bool unitati)
{
    std::vector<TGasit> gasite;
    for (q.Open(); !q.Eof() && int(gasite.size()) < maxim; q.Next()) {
        TGasit g;
        g.An = q.FieldByName("AN").AsInteger();
        g.IdR = q.FieldByName("ID_R").AsInteger();
        g.PozNr = TextPagina(q.FieldByName("POZ_NR"));
        g.Localitate = TextPagina(q.FieldByName("LOCALITATEA"));
        g.Strada = TextPagina(q.FieldByName("ADR_STR"));
        g.NrCasa = TextPagina(q.FieldByName("ADR_NR"));
        g.Nume = TextPagina(q.FieldByName("NUME"));
        if (!unitati)
            g.Cnp = TextPagina(q.FieldByName("CNP"));
        g.Unitate = unitati;
        gasite.push_back(std::move(g));
    }
    q.Close();
    return gasite;
}

} // namespace

TRezultatCautareMultianuala CautaMultianual(Transaction &tr, const QString &nume, const QString &cnp)
{
    TRezultatCautareMultianuala rezultat;
    const QStringList cuvinte = TFiltruSimpluText(nume).Cuvinte();
    const QString cnpCautat = cnp.trimmed();
    if (cuvinte.isEmpty() && cnpCautat.isEmpty()) {
        rezultat.Rezultat = TRezultatCautareMultianuala::NimicDeCautat;
        return rezultat;
    }

    // Every typed text is a parameter: an apostrophe is a letter like any
    // other and nothing typed changes the statement.
    const auto cuvinteCautate = [&cuvinte](Query &q) {
        for (int i = 0; i < cuvinte.size(); ++i)
            q.ParamByName(QStringLiteral("P%1").arg(i))
                .SetAsString(QLatin1Char('%') + cuvinte[i].toUpper() + QLatin1Char('%'));
    };
    TransactionGuard garda(tr);
    Query q(tr);
    q.SetSQL(SqlCautareMultianuala(int(cuvinte.size()), !cnpCautat.isEmpty()));
    cuvinteCautate(q);
    if (!cnpCautat.isEmpty())
        q.ParamByName("CNP").SetAsString(QLatin1Char('%') + cnpCautat + QLatin1Char('%'));
    const std::vector<TGasit> membri = Gasite(q, MaximRanduriCautareMultianuala, false);
    // A legal entity is found by its unit's name too (it has no CNP).
    std::vector<TGasit> unitati;
    if (!cuvinte.isEmpty() && cnpCautat.isEmpty()) {
        q.SetSQL(SqlCautareUnitati(int(cuvinte.size())));
        cuvinteCautate(q);
        unitati = Gasite(q, MaximRanduriCautareMultianuala, true);
    }
    if (membri.empty() && unitati.empty()) {
        rezultat.Rezultat = TRezultatCautareMultianuala::NimicGasit;
        return rezultat;
    }
    // newest year first, by position number; a unit before its members
    std::vector<TGasit> toate;
    std::merge(unitati.begin(), unitati.end(), membri.begin(), membri.end(), std::back_inserter(toate),
               [](const TGasit &a, const TGasit &b) {
                   if (a.An != b.An)
                       return a.An > b.An;
                   return a.PozNr.toInt() < b.PozNr.toInt();
               });
    if (toate.size() > std::size_t(MaximRanduriCautareMultianuala))
        toate.resize(std::size_t(MaximRanduriCautareMultianuala));

    QStringList linii;
    const TGasit *anterior = nullptr;
    for (const TGasit &g : toate) {
        const bool anNou = !anterior || g.An != anterior->An;
        if (anNou)
            linii << QStringLiteral("<h1>") + QString::number(g.An) + QStringLiteral("</h1>");
        if (anNou || g.IdR != anterior->IdR)
            linii << QStringLiteral("<ind><h3><link><") + QString::number(IdLegaturaPozitie(g.IdR, g.An)) +
                         QStringLiteral(">Pozitia numarul ") + g.PozNr + QStringLiteral(", la adresa: ") +
                         AdresaInCautare(g.Localitate, g.Strada, g.NrCasa) +
                         QStringLiteral("</link></h3></ind>");
        linii << QStringLiteral("<ind><ind><p><b>") + g.Nume +
                     (g.Unitate ? QString() : QStringLiteral(" (") + g.Cnp + QStringLiteral(")")) +
                     QStringLiteral("</b></p></ind></ind>");
        anterior = &g;
    }
    rezultat.Randuri = int(toate.size());
    rezultat.Rezultat = TRezultatCautareMultianuala::Gasit;
    rezultat.Text = linii.join(QLatin1Char('\n'));
    return rezultat;
}

} // namespace glebar
