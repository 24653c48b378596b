// bench-search [--households N] [--database PATH]: the searches on a
// generated register (100,000 households over 2010 to 2014 unless told). The
// multi-year search by a member's name and by a member's CNP are each timed
// against the program's own statement fetched with the raw client API (as
// many rows as the search shows, the columns it reads), in alternating rounds
// of the same run ("search ratio", "cnp search ratio": what the search costs
// over its SQL), and against a statement written for the benchmark: the
// members whose name holds each word (CONTAINING: no folding at all), or
// whose CNP holds the digits (POSITION), with their positions and localities
// in the order an explicit plan gives (members, then positions and
// localities by their keys), fetched raw ("containing ratio", "cnp
// containing ratio").
// The simple search of the working year by the same name is timed too.

#include "devsupport/BenchComun.h"
#include "platform/core/Exceptions.h"
#include "platform/database/Database.h"
#include "platform/database/Query.h"
#include "register/list/CautareText.h"
#include "register/list/ListaPozitii.h"
#include "register/list/LogicaCautareMultianuala.h"
#include "register/list/LogicaCautareSimpla.h"

#include <QCoreApplication>

#include <cstdio>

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

// The program's own statement of a search with the raw client's "?" for its
// parameters, and their values, as the search binds them.
struct SqlPropriu
{
    QByteArray Sql;
    QVariantList Parametri;
};

SqlPropriu StatementPropriu(const QStringList &cuvinte, const QString &cnp)
{
    QString sql = SqlCautareMultianuala(int(cuvinte.size()), !cnp.isEmpty());
    SqlPropriu propriu;
    for (int i = 0; i < cuvinte.size(); ++i) {
        sql.replace(QStringLiteral(":P%1").arg(i), QStringLiteral("?"));
        propriu.Parametri << QLatin1Char('%') + cuvinte[i].toUpper() + QLatin1Char('%');
    }
    if (!cnp.isEmpty()) {
        sql.replace(QStringLiteral(":CNP"), QStringLiteral("?"));
        propriu.Parametri << QLatin1Char('%') + cnp + QLatin1Char('%');
    }
    propriu.Sql = sql.toUtf8();
    return propriu;
}

// The benchmark's own statement of a multi-year search (parameters "?", the
// words and then the CNP): comma joins with the plan written out.
QByteArray SqlIndependent(qsizetype cuvinte, bool cuCnp)
{
    QByteArray sql = "SELECT COMPONENTA.NUME, COMPONENTA.CNP, CFG_LOCALITATI.DENUMIRE AS LOCALITATEA, "
                     "DATE_DE_IDENTIFICARE.* FROM COMPONENTA, DATE_DE_IDENTIFICARE, CFG_LOCALITATI WHERE "
                     "(COMPONENTA.ID_R = DATE_DE_IDENTIFICARE.ID_R) AND (COMPONENTA.AN = "
                     "DATE_DE_IDENTIFICARE.AN) AND (CFG_LOCALITATI.ID_LOCALITATE = "
                     "DATE_DE_IDENTIFICARE.ID_LOCALITATE)";
    for (qsizetype i = 0; i < cuvinte; ++i)
        sql += " AND (COMPONENTA.NUME CONTAINING ?)";
    // the digits anywhere in the CNP: the fastest of the ways to say it
    // (CONTAINING folds the case, LIKE matches a pattern)
    if (cuCnp)
        sql += " AND (POSITION(? IN COMPONENTA.CNP) > 0)";
    sql += " PLAN SORT (JOIN (COMPONENTA NATURAL, DATE_DE_IDENTIFICARE INDEX (PK_DATE_DE_IDENTIFICARE), "
           "CFG_LOCALITATI INDEX (PK_CFG_LOCALITATI)))"
           " ORDER BY COMPONENTA.AN DESCENDING, DATE_DE_IDENTIFICARE.POZ_NR ASCENDING";
    return sql;
}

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
        db.SetDatabaseName(bench::PregatesteBaza(optiuni, *temporar, QStringLiteral("bench-search.fdb")));
        db.Open();
        Transaction tr(db);

        const Membru membru = MembruCautat(tr);
        const QStringList &cuvinte = membru.Cuvinte;
        if (cuvinte.isEmpty()) {
            std::fprintf(stderr, "the database holds no member with a CNP in %d\n", An);
            return 1;
        }
        // as a clerk types it: lower case, no diacritics
        const QString nume = TextPentruCautare(cuvinte.join(QLatin1Char(' ')));

        const QByteArray sqlBrut = SqlIndependent(cuvinte.size(), false);
        QVariantList parametri;
        for (const QString &c : cuvinte)
            parametri << c;
        const QByteArray sqlCnpBrut = SqlIndependent(0, true);
        // as far as the search reads
        const auto brutCnp = [&] {
            return bench::FetchBrut(tr, sqlCnpBrut, {membru.Cnp}, MaximRanduriCautareMultianuala,
                                    ColoaneCitite);
        };

        // the program's own statements, their rows read as far as the search reads them
        const SqlPropriu propriuNume = StatementPropriu(TFiltruSimpluText(nume).Cuvinte(), QString());
        const SqlPropriu propriuCnp = StatementPropriu({}, membru.Cnp);
        const auto brutPropriu = [&](const SqlPropriu &p) {
            return bench::FetchBrut(tr, p.Sql, p.Parametri, MaximRanduriCautareMultianuala, ColoaneCitite);
        };

        TListaLinii lista;
        IncarcaPozitii(tr, An, lista);
        std::vector<TInfoLinie *> linii;
        for (int i = 0; i < lista.Count(); ++i)
            linii.push_back(lista.Linie(i));
        TCriteriiCautareSimpla criterii;
        criterii.Nume = nume;

        // warm the page cache; every way must find the member
        const TRezultatCautareMultianuala gasit = CautaMultianual(tr, nume, QString());
        const TRezultatCautareMultianuala gasitCnp = CautaMultianual(tr, QString(), membru.Cnp);
        const int randuriBrut = bench::FetchBrut(tr, sqlBrut, parametri);
        const std::size_t gasitSimplu = CautaPozitii(tr, An, linii, criterii).size();
        if (gasit.Rezultat != TRezultatCautareMultianuala::Gasit ||
            gasitCnp.Rezultat != TRezultatCautareMultianuala::Gasit || randuriBrut == 0 || gasitSimplu == 0 ||
            brutPropriu(propriuNume) != gasit.Randuri || brutPropriu(propriuCnp) != gasitCnp.Randuri ||
            brutCnp() != gasitCnp.Randuri) {
            std::fprintf(stderr, "\"%s\" (%s) was not found by every search\n", qPrintable(nume),
                         qPrintable(membru.Cnp));
            return 1;
        }

        const auto [msNume, msPropriuNume] = bench::MedianeAlternate(
            Runde, [&] { CautaMultianual(tr, nume, QString()); }, [&] { brutPropriu(propriuNume); });
        const auto [msCnp, msPropriuCnp] = bench::MedianeAlternate(
            Runde, [&] { CautaMultianual(tr, QString(), membru.Cnp); }, [&] { brutPropriu(propriuCnp); });
        const auto [msCnpIar, msCnpContaining] = bench::MedianeAlternate(
            Runde, [&] { CautaMultianual(tr, QString(), membru.Cnp); }, brutCnp);
        const auto [msNumeIar, msContaining] = bench::MedianeAlternate(
            Runde, [&] { CautaMultianual(tr, nume, QString()); },
            [&] { bench::FetchBrut(tr, sqlBrut, parametri); });
        std::vector<double> simplu;
        for (int runda = 0; runda < Runde; ++runda)
            simplu.push_back(bench::Cronometreaza([&] { CautaPozitii(tr, An, linii, criterii); }));

        std::printf("search households: %d\n", lista.Count());
        std::printf("search name: %s\n", qPrintable(nume));
        std::printf("multi-year search: %.1f ms\n", msNume);
        std::printf("own statement raw: %.1f ms\n", msPropriuNume);
        std::printf("search ratio: %.3f\n", msNume / msPropriuNume);
        std::printf("cnp search: %.1f ms\n", msCnp);
        std::printf("cnp own statement raw: %.1f ms\n", msPropriuCnp);
        std::printf("cnp search ratio: %.3f\n", msCnp / msPropriuCnp);
        std::printf("raw containing cnp search: %.1f ms\n", msCnpContaining);
        std::printf("cnp containing ratio: %.3f\n", msCnpIar / msCnpContaining);
        std::printf("simple search: %.1f ms\n", bench::Mediana(simplu));
        std::printf("raw containing search: %.1f ms\n", msContaining);
        std::printf("containing ratio: %.3f\n", msNumeIar / msContaining);
    } catch (const Exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
