// bench-search [--households N] [--database PATH]: the searches on a
// generated register (100,000 households over 2010 to 2014 unless told). The
// multi-year search by a member's name and the simple search of the working
// year by the same name are timed, and the multi-year search against the same
// statement with the name matched by CONTAINING (no folding at all) fetched
// with the raw client API, in alternating rounds of the same run ("search
// ratio"); and against the program's own statement fetched raw, as many rows
// as the search shows ("search overhead": what the search costs over its SQL).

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

// A name to look for: the first two words of a member in the middle of the
// working year's households, as stored.
QStringList CuvinteCautate(Transaction &tr)
{
    TransactionGuard garda(tr);
    Query q(tr);
    q.SetSQL(QStringLiteral("select count(*) from COMPONENTA where AN = :AN and NUME is not null"));
    q.ParamByName("AN").SetAsInteger(An);
    q.Open();
    const int jumatate = q.Fields(0).AsInteger() / 2;
    q.Close();
    q.SetSQL(
        QStringLiteral("select first 1 skip :SARE NUME from COMPONENTA where AN = :AN and NUME is not null"));
    q.ParamByName("SARE").SetAsInteger(jumatate);
    q.ParamByName("AN").SetAsInteger(An);
    q.Open();
    return q.Fields(0).AsString().split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(0, 2);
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

        const QStringList cuvinte = CuvinteCautate(tr);
        if (cuvinte.isEmpty()) {
            std::fprintf(stderr, "the database holds no member in %d\n", An);
            return 1;
        }
        // as a clerk types it: lower case, no diacritics
        const QString nume = TextPentruCautare(cuvinte.join(QLatin1Char(' ')));

        QByteArray sqlBrut =
            "SELECT COMPONENTA.NUME, COMPONENTA.CNP, CFG_LOCALITATI.DENUMIRE, DATE_DE_IDENTIFICARE.* FROM "
            "COMPONENTA, DATE_DE_IDENTIFICARE, CFG_LOCALITATI WHERE (COMPONENTA.ID_R = "
            "DATE_DE_IDENTIFICARE.ID_R) AND (COMPONENTA.AN = DATE_DE_IDENTIFICARE.AN) AND "
            "(CFG_LOCALITATI.ID_LOCALITATE = DATE_DE_IDENTIFICARE.ID_LOCALITATE)";
        QVariantList parametri;
        for (const QString &c : cuvinte) {
            sqlBrut += " AND (COMPONENTA.NUME CONTAINING ?)";
            parametri << c;
        }
        sqlBrut += " ORDER BY COMPONENTA.AN DESCENDING, DATE_DE_IDENTIFICARE.POZ_NR ASCENDING";

        // the program's own statement, its rows read as far as the search reads them
        const QStringList tastate = TFiltruSimpluText(nume).Cuvinte();
        QString sqlPropriu = SqlCautareMultianuala(int(tastate.size()), false);
        QVariantList parametriPropriu;
        for (int i = 0; i < tastate.size(); ++i) {
            sqlPropriu.replace(QStringLiteral(":P%1").arg(i), QStringLiteral("?"));
            parametriPropriu << QLatin1Char('%') + tastate[i].toUpper() + QLatin1Char('%');
        }
        const QByteArray sqlPropriuBrut = sqlPropriu.toUtf8();
        const auto propriuBrut = [&] {
            return bench::FetchBrut(tr, sqlPropriuBrut, parametriPropriu, MaximRanduriCautareMultianuala);
        };

        TListaLinii lista;
        IncarcaPozitii(tr, An, lista);
        std::vector<TInfoLinie *> linii;
        for (int i = 0; i < lista.Count(); ++i)
            linii.push_back(lista.Linie(i));
        TCriteriiCautareSimpla criterii;
        criterii.Nume = nume;

        // warm the page cache; every way must find the name
        const TRezultatCautareMultianuala gasit = CautaMultianual(tr, nume, QString());
        const int randuriBrut = bench::FetchBrut(tr, sqlBrut, parametri);
        const std::size_t gasitSimplu = CautaPozitii(tr, An, linii, criterii).size();
        if (gasit.Rezultat != TRezultatCautareMultianuala::Gasit || randuriBrut == 0 || gasitSimplu == 0 ||
            propriuBrut() != gasit.Randuri) {
            std::fprintf(stderr, "\"%s\" was not found by every search\n", qPrintable(nume));
            return 1;
        }

        std::vector<double> multianual, brut, simplu, propriu;
        for (int runda = 0; runda < Runde; ++runda) {
            const auto cautaMultianual = [&] { CautaMultianual(tr, nume, QString()); };
            const auto cautaBrut = [&] { bench::FetchBrut(tr, sqlBrut, parametri); };
            if (runda % 2 == 0) {
                multianual.push_back(bench::Cronometreaza(cautaMultianual));
                brut.push_back(bench::Cronometreaza(cautaBrut));
            } else {
                brut.push_back(bench::Cronometreaza(cautaBrut));
                multianual.push_back(bench::Cronometreaza(cautaMultianual));
            }
            simplu.push_back(bench::Cronometreaza([&] { CautaPozitii(tr, An, linii, criterii); }));
            propriu.push_back(bench::Cronometreaza(propriuBrut));
        }

        const double msMultianual = bench::Mediana(multianual);
        const double msBrut = bench::Mediana(brut);
        std::printf("search households: %d\n", lista.Count());
        std::printf("search name: %s\n", qPrintable(nume));
        std::printf("multi-year search: %.1f ms\n", msMultianual);
        std::printf("simple search: %.1f ms\n", bench::Mediana(simplu));
        std::printf("raw containing search: %.1f ms\n", msBrut);
        std::printf("search ratio: %.3f\n", msMultianual / msBrut);
        std::printf("own statement raw: %.1f ms\n", bench::Mediana(propriu));
        std::printf("search overhead: %.3f\n", msMultianual / bench::Mediana(propriu));
    } catch (const Exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
