/*
 * Turns each page of the position-selection wizard into a TPasSelectie. Ticked lists become IN
 * lists or OR-joined tests, and typed bounds are read as integers and written back as numbers. A
 * page whose choice is "all" yields a summary and no condition. Nothing ticked, blank or
 * non-integer bounds, or bounds out of order yield a refusal instead. ConditiiUrmatoare chains the
 * accepted conditions, TotalSql turns them into the appended text, and ValoareRezultat and
 * SeteazaRezultat keep the outcomes as name=value lines.
 */
#include "reports/SelectiePozitii.h"

#include "reports/ListeRegistru.h"
#include "reports/ModulRaport.h"

#include <algorithm>

namespace glebar {

namespace {

// The bounds of a range as integers, or the message that refuses them.
struct TInterval
{
    QString Refuz;
    qint64 Primul = 0;
    qint64 Ultimul = 0;
};

bool CitesteIntreg(const QString &text, qint64 *valoare)
{
    bool ok = false;
    // Reads an int and widens it, so a value beyond 32 bits fails rather than being kept;
    // surrounding blanks and a sign are accepted, a decimal point is not, and a failure stores 0.
    const int v = text.trimmed().toInt(&ok, 10); // the columns are 32-bit integers
    *valoare = v;
    return ok;
}

TInterval CitesteInterval(const QString &primul, const QString &ultimul)
{
    TInterval r;
    // The checks run in order, so only the first problem is reported; equal bounds such as 5 and 5
    // are refused, while 3 and 10 pass.
    if (primul.trimmed().isEmpty() || ultimul.trimmed().isEmpty())
        r.Refuz = MesajFaraValori;
    else if (!CitesteIntreg(primul, &r.Primul))
        r.Refuz = MesajNuEsteIntreg(primul);
    else if (!CitesteIntreg(ultimul, &r.Ultimul))
        r.Refuz = MesajNuEsteIntreg(ultimul);
    else if (r.Primul >= r.Ultimul)
        r.Refuz = MesajPrimulMaiMic;
    return r;
}

QString ConditieInterval(const TInterval &i, const QString &coloana)
{
    // For example, bounds 3 and 10 on VOL give ((3 <= VOL) and (VOL <= 10)); the integers read,
    // not the clerk's text, go into the SQL.
    return QStringLiteral("((%1 <= %2) and (%2 <= %3))").arg(i.Primul).arg(coloana).arg(i.Ultimul);
}

} // namespace

QString MesajNuEsteIntreg(const QString &text)
{
    return QStringLiteral("\"%1\" nu este un numar intreg.").arg(text.trimmed());
}

TPasSelectie PasTipPersoana(const std::array<bool, 4> &bifate)
{
    static const char *const rezumatPrimul[4] = {"   PF (loc.);", "   PF (str.)", "   PJ (loc.)",
                                                 "   PJ (str.)"};
    static const char *const rezumatUrmator[4] = {"   PF (loc.);", "   PF (str.);", "   PJ (loc.);",
                                                  "   PJ (str.);"};
    TPasSelectie pas;
    QString conditie;
    bool primul = true;
    // Tests are joined with or in type order, e.g. ticks on indexes 0 and 2 give "(  (TIP = 1)  or
    // (TIP = 3) )"; the first ticked type takes its summary from the first table and each later
    // one from the second.
    for (int i = 0; i < 4; ++i) {
        if (!bifate[size_t(i)])
            continue;
        conditie += (primul ? QStringLiteral("  (TIP = %1)") : QStringLiteral("  or (TIP = %1)")).arg(i + 1);
        pas.Rezumat += QString::fromLatin1(primul ? rezumatPrimul[i] : rezumatUrmator[i]);
        primul = false;
    }
    // Still true here means no box was ticked.
    if (primul)
        pas.Refuz = MesajFaraTipPersoana;
    else
        pas.Conditie = QLatin1Char('(') + conditie + QStringLiteral(" )");
    return pas;
}

QString RezumatLista(bool totul, const QString &toate, const std::vector<TElementBifat> &lista)
{
    if (totul)
        return toate;
    QStringList bifate;
    for (const TElementBifat &e : lista)
        if (e.Bifat)
            bifate << e.Text;
    return bifate.join(QStringLiteral(", "));
}

TPasSelectie PasLocalitati(bool toate, const std::vector<TElementBifat> &localitati)
{
    TPasSelectie pas;
    pas.Rezumat = RezumatLista(toate, QStringLiteral("Toate localităţile"), localitati);
    if (toate)
        return pas;
    QStringList iduri;
    for (const TElementBifat &l : localitati)
        if (l.Bifat)
            iduri << QString::number(l.Id);
    // The IN list holds only the entries' integer ids, e.g. ids 4 and 7 give (ID_LOCALITATE IN (4,
    // 7) ).
    if (iduri.isEmpty())
        pas.Refuz = MesajFaraLocalitati;
    else
        pas.Conditie = QStringLiteral("(ID_LOCALITATE IN (%1) )").arg(iduri.join(QStringLiteral(", ")));
    return pas;
}

std::vector<TStradaListata> ListaStrazi(std::vector<TStradaListata> intrari)
{
    const TOrdineNume ordine;
    // Stable, so equal texts keep their input order and the first of them is the entry kept; the
    // merge below looks only at the last kept entry, so it relies on the sort putting texts that
    // differ only in case next to each other.
    std::stable_sort(
        intrari.begin(), intrari.end(),
        [&ordine](const TStradaListata &a, const TStradaListata &b) { return ordine(a.Text, b.Text); });
    std::vector<TStradaListata> lista;
    for (TStradaListata &s : intrari) {
        if (!lista.empty() && QString::compare(lista.back().Text, s.Text, Qt::CaseInsensitive) == 0) {
            // Both the dropped entry's own street and any streets already merged into it move to
            // the kept entry, so a tick on the kept text selects all their households.
            lista.back().Aceleasi.push_back(s.Info);
            lista.back().Aceleasi.insert(lista.back().Aceleasi.end(), s.Aceleasi.begin(), s.Aceleasi.end());
        } else {
            lista.push_back(std::move(s));
        }
    }
    return lista;
}

TPasSelectie PasStrazi(bool toate, const std::vector<TStradaListata> &strazi)
{
    TPasSelectie pas;
    std::vector<TElementBifat> lista;
    QStringList bucati;
    for (const TStradaListata &s : strazi) {
        // Id stays 0 because RezumatLista reads only the text and the tick.
        lista.push_back({s.Text, 0, s.Bifat});
        if (!s.Bifat)
            continue;
        // A ticked entry adds one locality-and-street test for itself and one for each merged
        // street, e.g. an entry with one merged street adds two tests joined by OR.
        std::vector<TInfoStrada> toate = {s.Info};
        toate.insert(toate.end(), s.Aceleasi.begin(), s.Aceleasi.end());
        for (const TInfoStrada &i : toate)
            bucati << QStringLiteral("((ID_LOCALITATE = %1) AND (ADR_STR = %2))")
                          .arg(i.IdLocalitate)
                          .arg(IntreApostrofuri(i.Strada));
    }
    pas.Rezumat = RezumatLista(toate, QStringLiteral("Toate străzile"), lista);
    // The tests were built but are dropped when all streets are chosen.
    if (toate)
        return pas;
    if (bucati.isEmpty())
        pas.Refuz = MesajFaraStrazi;
    else
        pas.Conditie = QLatin1Char('(') + bucati.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    return pas;
}

namespace {

// "All", or a range over the column with its summary written from the integers read.
TPasSelectie PasInterval(bool toate, const QString &rezumatToate, const QString &primul,
                         const QString &ultimul, const QString &coloana, const QString &rezumat)
{
    TPasSelectie pas;
    if (toate) {
        pas.Rezumat = rezumatToate;
        return pas;
    }
    const TInterval i = CitesteInterval(primul, ultimul);
    // A refusal from the bounds is passed through; the condition and summary are written only when
    // the bounds are accepted.
    pas.Refuz = i.Refuz;
    if (pas.Acceptat()) {
        pas.Conditie = ConditieInterval(i, coloana);
        // The summary uses the integers read too, e.g. house numbers " 07" and "12" give "de la:7
        // pana la: 12".
        pas.Rezumat = rezumat.arg(i.Primul).arg(i.Ultimul);
    }
    return pas;
}

} // namespace

TPasSelectie PasNumere(bool toate, const QString &primul, const QString &ultimul)
{
    return PasInterval(toate, QStringLiteral("Toate numerele."), primul, ultimul,
                       QStringLiteral("ADR_NR_INT"), QStringLiteral("de la:%1 pana la: %2"));
}

TPasSelectie PasVolume(TAlegereVolume alegere, const QString &volum, const QString &primul,
                       const QString &ultimul)
{
    // Toate and Interval share the range path; only Volum reads the single field, where any
    // integer is accepted without an order check.
    if (alegere != TAlegereVolume::Volum)
        return PasInterval(alegere == TAlegereVolume::Toate, QStringLiteral("Toate volumele"), primul,
                           ultimul, QStringLiteral("VOL"),
                           QStringLiteral("de la volumul %1 până la volumul %2"));
    TPasSelectie pas;
    qint64 v = 0;
    if (volum.trimmed().isEmpty())
        pas.Refuz = MesajFaraValori;
    else if (!CitesteIntreg(volum, &v))
        pas.Refuz = MesajNuEsteIntreg(volum);
    else {
        pas.Conditie = QStringLiteral("(VOL = %1)").arg(v);
        pas.Rezumat = QStringLiteral("volumul %1").arg(v);
    }
    return pas;
}

TPasSelectie PasPozitii(bool toate, const QString &prima, const QString &ultima)
{
    return PasInterval(toate, QStringLiteral("Toate poziţiile"), prima, ultima, QStringLiteral("POZ_NR"),
                       QStringLiteral("de la poziţia %1 până la poziţia %2"));
}

TOrdineSelectie OrdineaDatelor(int alegere)
{
    // Any value other than 1 or 2 falls back to volume and position order.
    switch (alegere) {
    case 1:
        return {QStringLiteral("order by ID_LOCALITATE, ADR_NR_INT"),
                QStringLiteral("Dupa localitate, numar")};
    case 2:
        return {QStringLiteral("order by ID_LOCALITATE, ADR_STR, ADR_NR_INT"),
                QStringLiteral("Dupa localitate, strada si numar")};
    default:
        return {QStringLiteral("order by VOL, POZ_NR"), QStringLiteral("Dupa pozitie")};
    }
}

QStringList ConditiiUrmatoare(const QStringList &conditii, const QString &conditie)
{
    QStringList urmatoare = conditii;
    // An empty condition, from an "all" page, adds nothing, so the list never gains an " and "
    // with no condition after it.
    if (!conditie.isEmpty())
        urmatoare << QStringLiteral(" and ") << conditie;
    return urmatoare;
}

QString TotalSql(const QStringList &conditii)
{
    // The text starts with " and " even for an empty list; every line, the " and " markers
    // included, ends with its own CR LF.
    QString text = QStringLiteral(" and ");
    for (const QString &linie : conditii)
        text += linie + QStringLiteral("\r\n");
    return text;
}

QString ValoareRezultat(const QStringList &rezultate, const QString &nume)
{
    const QString prefix = nume + QLatin1Char('=');
    // The first line whose name matches without regard to case wins; a missing name gives an empty
    // string, the same as an empty value.
    for (const QString &linie : rezultate)
        if (linie.startsWith(prefix, Qt::CaseInsensitive))
            return linie.mid(prefix.size());
    return {};
}

void SeteazaRezultat(QStringList &rezultate, const QString &nume, const QString &valoare)
{
    const QString prefix = nume + QLatin1Char('=');
    for (QString &linie : rezultate)
        if (linie.startsWith(prefix, Qt::CaseInsensitive)) {
            // Only the value is replaced, and the name keeps the case it was first stored with; a
            // name not found is appended at the end.
            linie = linie.left(prefix.size()) + valoare; // the name as first written
            return;
        }
    rezultate << prefix + valoare;
}

} // namespace glebar
