// bench-search [--households N] [--database PATH]: the searches on a
// generated register (100,000 households over 2010 to 2014 unless told).
// The multi-year search by a member's name runs two statements (the members',
// then the legal entities' by their unit's name) and the search by a CNP the
// members' alone; each search is timed in alternating rounds of the same run
// against:
// - the program's own statements fetched with the raw client API, as many
//   rows of each as the search reads and the columns it reads ("search
//   ratio": both statements; "cnp search ratio": the members'): what the
//   search costs over its SQL;
// - statements written for the benchmark, fetched the same way: for the
//   name, the members whose name holds each word (CONTAINING: no folding of
//   diacritics) and the legal entities whose unit's name does ("containing
//   ratio"); for the CNP, the fastest in this run of a few ways to find the
//   members whose CNP holds the digits, each checked to give the program's
//   rows ("cnp reference ratio"). Each reads the members (or positions)
//   first, then the positions and localities by their keys, in an explicit
//   plan, and selects only the columns the search reads.
// The simple search of the working year by the same name is timed too.
// "--database PATH" names a register to use, only read (a copy is worked on;
// one on a server is read as it stands), or to make there and keep when it
// does not exist (BenchComun's RegistrulRularii).

#include "devsupport/BenchComun.h"
#include "platform/core/Exceptions.h"
#include "platform/database/Database.h"
#include "platform/database/Query.h"
#include "register/list/CautareText.h"
#include "register/list/ListaPozitii.h"
#include "register/list/LogicaCautareMultianuala.h"
#include "register/list/LogicaCautareSimpla.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <map>

using namespace glebar;

namespace {

constexpr int An = 2014;
constexpr int Runde = 7;

// A member in the middle of the working year's households: the first two
// words of the name as stored, and the CNP.
struct Membru
{
    QStringList Cuvinte;
    QString Cnp;
};

Membru MembruCautat(Transaction &tr)
{
    TransactionGuard garda(tr);
    Query q(tr);
    q.SetSQL(
        QStringLiteral("select count(*) from COMPONENTA where AN = :AN and NUME is not null and CNP is not "
                       "null and char_length(CNP) = 13"));
    q.ParamByName("AN").SetAsInteger(An);
    q.Open();
    const int jumatate = q.Fields(0).AsInteger() / 2;
    q.Close();
    q.SetSQL(
        QStringLiteral("select first 1 skip :SARE NUME, CNP from COMPONENTA where AN = :AN and NUME is not "
                       "null and CNP is not null and char_length(CNP) = 13"));
    q.ParamByName("SARE").SetAsInteger(jumatate);
    q.ParamByName("AN").SetAsInteger(An);
    q.Open();
    if (q.Eof())
        return {};
    return {q.Fields(0).AsString().split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(0, 2),
            q.Fields(1).AsString()};
}

// The columns the search reads of each row it shows.
const QByteArrayList ColoaneCitite = {"AN",      "ID_R",   "POZ_NR", "LOCALITATEA",
                                      "ADR_STR", "ADR_NR", "NUME",   "CNP"};

// A statement with its named parameters (":P0", ":CNP") and their values.
struct Instructiune
{
    QString Sql;
    std::map<QString, QString> Valori;
};

// The parameters of a search as it binds them: "P<i>" for each word, "CNP"
// for the CNP; cuProcent puts each between "%" (for LIKE).
std::map<QString, QString> Parametri(const QStringList &cuvinte, const QString &cnp, bool cuProcent)
{
    const auto valoare = [cuProcent](const QString &text) {
        return cuProcent ? QLatin1Char('%') + text + QLatin1Char('%') : text;
    };
    std::map<QString, QString> valori;
    for (int i = 0; i < cuvinte.size(); ++i)
        valori[QStringLiteral("P%1").arg(i)] = valoare(cuvinte[i].toUpper());
    if (!cnp.isEmpty())
        valori[QStringLiteral("CNP")] = valoare(cnp);
    return valori;
}

// Every row of the statements fetched with the raw client API as the search
// reads them: at most as many of each as it shows, the columns it reads.
int FetchCaCautarea(Transaction &tr, const std::vector<Instructiune> &instructiuni)
{
    static const QRegularExpression nume(QStringLiteral(":([A-Z][A-Z0-9_]*)"));
    int randuri = 0;
    for (const Instructiune &i : instructiuni) {
        // the raw client's "?" in place of each name, the values in their order
        QVariantList valori;
        QString sql = i.Sql;
        for (QRegularExpressionMatch m = nume.match(sql); m.hasMatch();
             m = nume.match(sql, m.capturedStart())) {
            valori << i.Valori.at(m.captured(1));
            sql.replace(m.capturedStart(), m.capturedLength(), QStringLiteral("?"));
        }
        randuri += bench::FetchBrut(tr, sql.toUtf8(), valori, MaximRanduriCautareMultianuala, ColoaneCitite);
    }
    return randuri;
}

// The rows of the statements through the database layer, each as year,
// position id, name and CNP, sorted: to check that two ways find the same.
QStringList RanduriGasite(Transaction &tr, const std::vector<Instructiune> &instructiuni)
{
    TransactionGuard garda(tr);
    QStringList randuri;
    for (const Instructiune &i : instructiuni) {
        Query q(tr);
        q.SetSQL(i.Sql);
        for (const auto &[nume, valoare] : i.Valori)
            q.ParamByName(nume).SetAsString(valoare);
        for (q.Open(); !q.Eof(); q.Next()) {
            const Field *cnp = q.FindField(u"CNP");
            randuri << QStringList{q.FieldByName("AN").AsString(), q.FieldByName("ID_R").AsString(),
                                   q.FieldByName("NUME").AsStringOrEmpty(),
                                   cnp ? cnp->AsStringOrEmpty() : QString()}
                           .join(u'|');
        }
        q.Close();
    }
    randuri.sort();
    return randuri;
}

// The benchmark's own statement of the members (condition over COMPONENTA as
// C): members first, then each one's position and locality by their keys,
// in the search's order.
QString SqlMembri(const QString &conditie)
{
    return QStringLiteral(
               "SELECT C.AN, C.ID_R, DI.POZ_NR, L.DENUMIRE AS LOCALITATEA, DI.ADR_STR, DI.ADR_NR, C.NUME, "
               "C.CNP FROM COMPONENTA C, DATE_DE_IDENTIFICARE DI, CFG_LOCALITATI L WHERE DI.AN = C.AN AND "
               "DI.ID_R = C.ID_R AND L.ID_LOCALITATE = DI.ID_LOCALITATE AND %1 "
               "PLAN SORT (JOIN (C NATURAL, DI INDEX (PK_DATE_DE_IDENTIFICARE), "
               "L INDEX (PK_CFG_LOCALITATI))) "
               "ORDER BY C.AN DESCENDING, DI.POZ_NR ASCENDING, C.RDB$DB_KEY")
        .arg(conditie);
}

// The benchmark's statement of a search by name: the members whose name, and
// the legal entities whose unit's name, holds every word (CONTAINING).
std::vector<Instructiune> SqlContainingNume(const QStringList &cuvinte)
{
    QStringList membri, unitati;
    for (int i = 0; i < cuvinte.size(); ++i) {
        membri << QStringLiteral("C.NUME CONTAINING :P%1").arg(i);
        unitati << QStringLiteral(" AND DI.DEN_UNIT CONTAINING :P%1").arg(i);
    }
    const std::map<QString, QString> valori = Parametri(cuvinte, QString(), false);
    return {{SqlMembri(membri.join(QStringLiteral(" AND "))), valori},
            {QStringLiteral("SELECT DI.DEN_UNIT AS NUME, DI.AN, DI.ID_R, DI.POZ_NR, DI.ADR_STR, DI.ADR_NR, "
                            "L.DENUMIRE AS LOCALITATEA FROM DATE_DE_IDENTIFICARE DI, CFG_LOCALITATI L WHERE "
                            "L.ID_LOCALITATE = DI.ID_LOCALITATE AND DI.TIP IN (3, 4)%1 PLAN SORT (JOIN (DI "
                            "NATURAL, L INDEX (PK_CFG_LOCALITATI))) ORDER BY DI.AN DESCENDING, DI.POZ_NR "
                            "ASCENDING")
                 .arg(unitati.join(QString())),
             valori}};
}

// The ways to say that the CNP holds the digits; the fastest in this run is
// the reference. The parameter comes in the connection's character set; the
// last casts it to the column's, which may spare converting each CNP.
struct CaleCnp
{
    const char *Nume;
    const char *Conditie;
    bool CuProcent; // the value between "%"
};
const CaleCnp CaiCnp[] = {
    {"like", "C.CNP LIKE :CNP", true},
    {"containing", "C.CNP CONTAINING :CNP", false},
    {"position", "POSITION(:CNP IN C.CNP) > 0", false},
    {"like in the column's character set", "C.CNP LIKE CAST(:CNP AS VARCHAR(34) CHARACTER SET WIN1250)",
     true},
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    bench::OptiuniBaza optiuni;
    optiuni.Gospodarii = 100000;
    if (!bench::CitesteOptiuniBaza(app.arguments().mid(1), "bench-search [--households N] [--database PATH]",
                                   optiuni))
        return 2;
    const auto temporar = bench::DosarDeLucru();
    if (!temporar)
        return 1;
    try {
        Database db;
        db.SetDatabaseName(bench::RegistrulRularii(optiuni, *temporar, QStringLiteral("bench-search.fdb"),
                                                   bench::AccesRegistru::Citeste));
        db.Open();
        Transaction tr(db);

        const Membru membru = MembruCautat(tr);
        if (membru.Cuvinte.isEmpty()) {
            std::fprintf(stderr, "the database holds no member with a CNP in %d\n", An);
            return 1;
        }
        // as a clerk types it: lower case, no diacritics
        const QString nume = TextPentruCautare(membru.Cuvinte.join(QLatin1Char(' ')));
        const QStringList cuvinte = TFiltruSimpluText(nume).Cuvinte();

        // the program's own statements, as the search binds them
        const std::vector<Instructiune> propriuNume = {
            {SqlCautareMultianuala(int(cuvinte.size()), false), Parametri(cuvinte, QString(), true)},
            {SqlCautareUnitati(int(cuvinte.size())), Parametri(cuvinte, QString(), true)}};
        const std::vector<Instructiune> propriuCnp = {
            {SqlCautareMultianuala(0, true), Parametri({}, membru.Cnp, true)}};
        const std::vector<Instructiune> containing = SqlContainingNume(membru.Cuvinte);

        TListaLinii lista;
        IncarcaPozitii(tr, An, lista);
        std::vector<TInfoLinie *> linii;
        for (int i = 0; i < lista.Count(); ++i)
            linii.push_back(lista.Linie(i));
        TCriteriiCautareSimpla criterii;
        criterii.Nume = nume;

        // warm the page cache; every way must find the member, the
        // program's statements as many lines as the search shows
        const TRezultatCautareMultianuala gasit = CautaMultianual(tr, nume, QString());
        const TRezultatCautareMultianuala gasitCnp = CautaMultianual(tr, QString(), membru.Cnp);
        const std::size_t gasitSimplu = CautaPozitii(tr, An, linii, criterii).size();
        if (gasit.Rezultat != TRezultatCautareMultianuala::Gasit ||
            gasitCnp.Rezultat != TRezultatCautareMultianuala::Gasit || gasitSimplu == 0 ||
            FetchCaCautarea(tr, containing) == 0 ||
            std::min(FetchCaCautarea(tr, propriuNume), MaximRanduriCautareMultianuala) != gasit.Randuri ||
            FetchCaCautarea(tr, propriuCnp) != gasitCnp.Randuri) {
            std::fprintf(stderr, "\"%s\" (%s) was not found by every search\n", qPrintable(nume),
                         qPrintable(membru.Cnp));
            return 1;
        }

        // the ways to find the CNP, each giving the program's rows, timed in
        // turn round after round (so that a busy moment of the machine falls
        // on all of them); the fastest is kept
        const QStringList randuriCnp = RanduriGasite(tr, propriuCnp);
        std::vector<std::vector<Instructiune>> caiCnp;
        for (const CaleCnp &cale : CaiCnp) {
            caiCnp.push_back(
                {{SqlMembri(QString::fromLatin1(cale.Conditie)), Parametri({}, membru.Cnp, cale.CuProcent)}});
            if (RanduriGasite(tr, caiCnp.back()) != randuriCnp)
                throw Exception(QStringLiteral("the CNP reference \"%1\" finds other rows").arg(cale.Nume));
        }
        std::vector<std::vector<double>> msCai(caiCnp.size());
        for (int runda = 0; runda < Runde; ++runda)
            for (std::size_t k = 0; k < caiCnp.size(); ++k)
                msCai[k].push_back(bench::Cronometreaza([&] { FetchCaCautarea(tr, caiCnp[k]); }));
        std::size_t celMaiRapid = 0;
        for (std::size_t k = 0; k < caiCnp.size(); ++k) {
            std::printf("cnp statement %s: %.1f ms\n", CaiCnp[k].Nume, bench::Mediana(msCai[k]));
            if (bench::Mediana(msCai[k]) < bench::Mediana(msCai[celMaiRapid]))
                celMaiRapid = k;
        }
        const std::vector<Instructiune> &referintaCnp = caiCnp[celMaiRapid];

        const auto [msNume, msPropriuNume] = bench::MedianeAlternate(
            Runde, [&] { CautaMultianual(tr, nume, QString()); }, [&] { FetchCaCautarea(tr, propriuNume); });
        const auto [msCnp, msPropriuCnp] = bench::MedianeAlternate(
            Runde, [&] { CautaMultianual(tr, QString(), membru.Cnp); },
            [&] { FetchCaCautarea(tr, propriuCnp); });
        const auto [msCnpIar, msReferinta] = bench::MedianeAlternate(
            Runde, [&] { CautaMultianual(tr, QString(), membru.Cnp); },
            [&] { FetchCaCautarea(tr, referintaCnp); });
        const auto [msNumeIar, msContaining] = bench::MedianeAlternate(
            Runde, [&] { CautaMultianual(tr, nume, QString()); }, [&] { FetchCaCautarea(tr, containing); });
        std::vector<double> simplu;
        for (int runda = 0; runda < Runde; ++runda)
            simplu.push_back(bench::Cronometreaza([&] { CautaPozitii(tr, An, linii, criterii); }));

        std::printf("search households: %d\n", lista.Count());
        std::printf("search name: %s\n", qPrintable(nume));
        std::printf("multi-year search: %.1f ms\n", msNume);
        std::printf("own statements raw: %.1f ms\n", msPropriuNume);
        std::printf("search ratio: %.3f\n", msNume / msPropriuNume);
        std::printf("cnp search: %.1f ms\n", msCnp);
        std::printf("cnp own statement raw: %.1f ms\n", msPropriuCnp);
        std::printf("cnp search ratio: %.3f\n", msCnp / msPropriuCnp);
        std::printf("cnp reference: %s\n", CaiCnp[celMaiRapid].Nume);
        std::printf("raw cnp reference search: %.1f ms\n", msReferinta);
        std::printf("cnp reference ratio: %.3f\n", msCnpIar / msReferinta);
        std::printf("simple search: %.1f ms\n", bench::Mediana(simplu));
        std::printf("raw containing search: %.1f ms\n", msContaining);
        std::printf("containing ratio: %.3f\n", msNumeIar / msContaining);
    } catch (const Exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
