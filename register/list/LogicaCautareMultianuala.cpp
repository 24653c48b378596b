#include "register/list/LogicaCautareMultianuala.h"

#include "platform/database/Database.h"
#include "platform/database/Query.h"
#include "register/list/CautareText.h"

#include <QStringList>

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
    QString sql = QStringLiteral(
        "SELECT COMPONENTA.NUME, COMPONENTA.CNP, CFG_LOCALITATI.DENUMIRE as \"LOCALITATEA\", "
        "DATE_DE_IDENTIFICARE.* FROM COMPONENTA, DATE_DE_IDENTIFICARE, CFG_LOCALITATI WHERE "
        "(COMPONENTA.ID_R = DATE_DE_IDENTIFICARE.ID_R) AND (COMPONENTA.AN = DATE_DE_IDENTIFICARE.AN) AND "
        "(CFG_LOCALITATI.ID_LOCALITATE = DATE_DE_IDENTIFICARE.ID_LOCALITATE)");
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
    TransactionGuard garda(tr);
    Query q(tr);
    q.SetSQL(SqlCautareMultianuala(int(cuvinte.size()), !cnpCautat.isEmpty()));
    for (int i = 0; i < cuvinte.size(); ++i)
        q.ParamByName(QStringLiteral("P%1").arg(i))
            .SetAsString(QLatin1Char('%') + cuvinte[i].toUpper() + QLatin1Char('%'));
    if (!cnpCautat.isEmpty())
        q.ParamByName("CNP").SetAsString(QLatin1Char('%') + cnpCautat + QLatin1Char('%'));
    q.Open();
    if (q.Eof()) {
        q.Close();
        rezultat.Rezultat = TRezultatCautareMultianuala::NimicGasit;
        return rezultat;
    }

    QStringList linii;
    bool primul = true;
    int anAnterior = 0;
    int pozitieAnterioara = 0;
    for (; !q.Eof() && rezultat.Randuri < MaximRanduriCautareMultianuala; q.Next(), ++rezultat.Randuri) {
        const int an = q.FieldByName("AN").AsInteger();
        const int idR = q.FieldByName("ID_R").AsInteger();
        const bool anNou = primul || an != anAnterior;
        if (anNou)
            linii << QStringLiteral("<h1>") + QString::number(an) + QStringLiteral("</h1>");
        if (anNou || idR != pozitieAnterioara)
            linii << QStringLiteral("<ind><h3><link><") + QString::number(IdLegaturaPozitie(idR, an)) +
                         QStringLiteral(">Pozitia numarul ") + TextPagina(q.FieldByName("POZ_NR")) +
                         QStringLiteral(", la adresa: ") +
                         AdresaInCautare(TextPagina(q.FieldByName("LOCALITATEA")),
                                         TextPagina(q.FieldByName("ADR_STR")),
                                         TextPagina(q.FieldByName("ADR_NR"))) +
                         QStringLiteral("</link></h3></ind>");
        linii << QStringLiteral("<ind><ind><p><b>") + TextPagina(q.FieldByName("NUME")) +
                     QStringLiteral(" (") + TextPagina(q.FieldByName("CNP")) +
                     QStringLiteral(")</b></p></ind></ind>");
        primul = false;
        anAnterior = an;
        pozitieAnterioara = idR;
    }
    q.Close();
    rezultat.Rezultat = TRezultatCautareMultianuala::Gasit;
    rezultat.Text = linii.join(QLatin1Char('\n'));
    return rezultat;
}

} // namespace glebar
