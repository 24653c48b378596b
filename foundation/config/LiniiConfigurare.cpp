/*
 * Parses line-based configuration texts. The line reader skips blank and "#" lines, splits each
 * remaining line into a lower-case keyword and its rest, and adds the line number to any error.
 * The property helpers work on such a rest: UrmatoareaProprietate cuts one ";"-terminated property
 * off the front, ImparteProprietatea splits it into a name and a still-quoted value, and
 * ValoareIntreGhilimele unquotes that value.
 */
#include "foundation/config/LiniiConfigurare.h"

#include "platform/core/Exceptions.h"

namespace glebar {

void CitesteLiniiConfigurare(const QStringList &linii,
                             const std::function<void(const QString &cuvant, const QString &rest)> &citeste)
{
    // Forwards to the three-argument reader and drops the whole-line argument, so both overloads
    // skip, split and number lines the same way.
    CitesteLiniiConfigurare(
        linii, [&](const QString &cuvant, const QString &rest, const QString &) { citeste(cuvant, rest); });
}

void CitesteLiniiConfigurare(
    const QStringList &linii,
    const std::function<void(const QString &cuvant, const QString &rest, const QString &linie)> &citeste)
{
    // i indexes the list itself, so skipped blank and comment lines still count in the reported
    // number: the third entry is always "La linia 3".
    for (int i = 0; i < linii.size(); ++i) {
        const QString linie = linii[i].trimmed();
        if (linie.isEmpty() || linie.startsWith(QLatin1Char('#')))
            continue;
        try {
            // Only a space separates the keyword. A line with no space is all keyword and gets an
            // empty rest.
            const qsizetype blanc = linie.indexOf(QLatin1Char(' '));
            const QString cuvant = (blanc < 0 ? linie : linie.left(blanc)).toLower();
            const QString rest = blanc < 0 ? QString() : linie.mid(blanc + 1).trimmed();
            citeste(cuvant, rest, linie);
        } catch (const Exception &e) {
            // Only glebar::Exception is wrapped. Any other exception passes out unchanged and
            // without the line number.
            throw Exception(QStringLiteral("La linia %1 am intampinat eroarea:\n\r").arg(i + 1) +
                            e.message());
        }
    }
}

QString ValoareIntreGhilimele(const QString &valoare, bool cuSirul)
{
    if (!valoare.startsWith(QLatin1Char('"')))
        throw Exception(cuSirul ? QStringLiteral("Nu gasesc inceputul ghilimelelor in sirul: ") + valoare
                                : QStringLiteral("Nu gasesc inceputul ghilimelelor"));
    // The search starts after the opening quote, so the value cannot contain a quote and anything
    // after the closing one is ignored: "\"abc\" x" gives abc.
    const qsizetype sfarsit = valoare.indexOf(QLatin1Char('"'), 1);
    if (sfarsit < 0)
        throw Exception(QStringLiteral("Nu gasesc sfarsitul ghilimelelor"));
    return valoare.mid(1, sfarsit - 1);
}

TProprietateText ImparteProprietatea(const QString &proprietate)
{
    const qsizetype blanc = proprietate.indexOf(QLatin1Char(' '));
    if (blanc < 0)
        return {proprietate, QString()};
    return {proprietate.left(blanc), proprietate.mid(blanc + 1).trimmed()};
}

TProprietateText UrmatoareaProprietate(QString &rest, const QString &separatorMesaj, bool cuSirul)
{
    // rest is consumed in place. From "NUME \"x\"; TIP \"y\";" one call returns NUME with "\"x\""
    // and leaves TIP "y"; behind. A last property without ";" raises.
    const qsizetype punctVirgula = rest.indexOf(QLatin1Char(';'));
    if (punctVirgula < 0) {
        const QString mesaj = QStringLiteral("Nu gasesc \";\" - adica delimitatorul dintre proprietati");
        throw Exception(cuSirul ? mesaj + QStringLiteral(" in sirul") + separatorMesaj + rest : mesaj);
    }
    const QString proprietate = rest.left(punctVirgula).trimmed();
    rest = rest.mid(punctVirgula + 1).trimmed();
    return ImparteProprietatea(proprietate);
}

} // namespace glebar
