// bench-fetch [--database PATH] [--households N]: the cost of the database layer when the
// main window loads its list. The positions of one year, with their locality
// and their head of household, are read by the list's own loading (the layer's
// queries and NULL-aware readers) and by the same statement fetched with the
// raw Firebird client API, in alternating rounds of the same run; the medians
// and their ratio are printed.
//
// Without --database a register database is made in a temporary folder, filled
// with 20,000 households for 2014 (or the number given) and removed after. A
// plain path that does not exist is made and filled the same way, and kept
// there to be given again. A register given that exists is only read
// (BenchComun's RegistrulRularii): the run reads a copy of it, to which a
// number of households given is added first; one on a server is read as it
// stands, and refused with a number of households.

#include "devsupport/BenchComun.h"
#include "devsupport/GeneratorGospodarii.h"
#include "platform/core/Exceptions.h"
#include "platform/database/Database.h"
#include "platform/database/FbClient.h"
#include "register/list/ListaPozitii.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace glebar;

namespace {

constexpr int An = 2014;
constexpr int GospodariiImplicit = 20000;
constexpr int Runde = 15;

// Its columns, in order, and whether each is a number or a text.
enum Coloana { IdR, Vol, PozNr, Denumire, Strada, NrCasa, Tip, Rang, IdLocalitate, Nume, NumarColoane };
constexpr std::array<bool, NumarColoane> EsteText = {false, false, false, true,  true,
                                                     true,  false, false, false, true};

// The list's loading done by hand on the client API: the statement prepared,
// the year bound, every row fetched into one buffer and read from the offsets
// the server describes. NULL reads as 0 or an empty text, as in the list.
void IncarcaDirect(Transaction &tr, int an, TListaLinii &lista)
{
    TransactionGuard garda(tr);
    FbStatus status;
    Firebird::IStatement *statement = tr.DefaultDatabase().Attachment()->prepare(
        &status, tr.Handle(), 0, bench::SqlPozitiiBrut().constData(), 3,
        Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    status.Check();
    Firebird::IMessageMetadata *intrare = statement->getInputMetadata(&status);
    status.Check();
    Firebird::IMessageMetadata *iesire = statement->getOutputMetadata(&status);
    status.Check();

    std::vector<unsigned char> parametri(intrare->getMessageLength(&status));
    const unsigned tipAn = intrare->getType(&status, 0) & ~1u;
    status.Check();
    if (tipAn != SQL_LONG)
        throw Exception(QStringLiteral("the year parameter is not an integer"));
    std::memcpy(parametri.data() + intrare->getOffset(&status, 0), &an, sizeof an);
    std::memset(parametri.data() + intrare->getNullOffset(&status, 0), 0, sizeof(short));

    std::vector<unsigned char> rand(iesire->getMessageLength(&status));
    std::array<unsigned, NumarColoane> offset{}, offsetNull{};
    if (iesire->getCount(&status) != NumarColoane)
        throw Exception(QStringLiteral("the statement does not give %1 columns").arg(NumarColoane));
    for (unsigned i = 0; i < NumarColoane; ++i) {
        const unsigned tip = iesire->getType(&status, i) & ~1u;
        if (tip != (EsteText[i] ? SQL_VARYING : SQL_LONG) || iesire->getScale(&status, i) != 0)
            throw Exception(QStringLiteral("column %1 has an unexpected type %2").arg(i).arg(tip));
        offset[i] = iesire->getOffset(&status, i);
        offsetNull[i] = iesire->getNullOffset(&status, i);
    }
    status.Check();

    const unsigned char *b = rand.data();
    const auto esteNull = [&](int i) {
        short indicator;
        std::memcpy(&indicator, b + offsetNull[i], sizeof indicator);
        return indicator != 0;
    };
    const auto intreg = [&](int i) {
        int valoare = 0;
        if (!esteNull(i))
            std::memcpy(&valoare, b + offset[i], sizeof valoare);
        return valoare;
    };
    const auto text = [&](int i) {
        if (esteNull(i))
            return QString();
        std::uint16_t lungime;
        std::memcpy(&lungime, b + offset[i], sizeof lungime);
        return QString::fromUtf8(reinterpret_cast<const char *>(b + offset[i] + 2), lungime);
    };

    Firebird::IResultSet *cursor =
        statement->openCursor(&status, tr.Handle(), intrare, parametri.data(), iesire, 0);
    status.Check();
    while (cursor->fetchNext(&status, rand.data()) == Firebird::IStatus::RESULT_OK) {
        auto linie = std::make_unique<TInfoLinie>();
        linie->IdR = intreg(IdR);
        linie->Vol = intreg(Vol);
        linie->PozNr = intreg(PozNr);
        linie->Localitate = text(Denumire);
        linie->Strada = text(Strada);
        linie->NrCasa = text(NrCasa);
        linie->Tip = intreg(Tip);
        linie->Rang = intreg(Rang);
        linie->IdLocalitate = intreg(IdLocalitate);
        linie->Nume = text(Nume);
        lista.Add(std::move(linie));
    }
    status.Check();
    cursor->close(&status);
    status.Check();
    statement->free(&status);
    status.Check();
    intrare->release();
    iesire->release();
}

bool Aceleasi(const TListaLinii &a, const TListaLinii &b)
{
    if (a.Count() != b.Count())
        return false;
    for (int i = 0; i < a.Count(); ++i) {
        const TInfoLinie &x = *a.Linie(i);
        const TInfoLinie &y = *b.Linie(i);
        if (x.IdR != y.IdR || x.Vol != y.Vol || x.PozNr != y.PozNr || x.Localitate != y.Localitate ||
            x.Strada != y.Strada || x.NrCasa != y.NrCasa || x.Tip != y.Tip || x.Rang != y.Rang ||
            x.IdLocalitate != y.IdLocalitate || x.Nume != y.Nume)
            return false;
    }
    return true;
}

// Milliseconds taken by one loading into an empty list; the list is kept (and
// the previous one freed) outside the time measured.
template <typename F> double Cronometreaza(F &&incarca, TListaLinii &rezultat)
{
    TListaLinii lista;
    const double ms = bench::Cronometreaza([&] { incarca(lista); });
    rezultat.Clear();
    lista.MutaLa(rezultat);
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList argumente = app.arguments().mid(1);
    bench::OptiuniBaza baza;
    baza.Gospodarii = GospodariiImplicit;
    if (!bench::CitesteOptiuniBaza(argumente, "bench-fetch [--database PATH] [--households N]", baza))
        return 2;
    const bool cuNumar = argumente.contains(QStringLiteral("--households"));
    OptiuniGenerare optiuni;
    optiuni.AnDeLa = optiuni.AnPanaLa = An;
    optiuni.Gospodarii = baza.Gospodarii;

    const auto temporar = bench::DosarDeLucru();
    if (!temporar)
        return 1;
    try {
        // households given for a register that exists are added to the run's
        // copy of it
        bool facut = false;
        const QString cale = bench::RegistrulRularii(
            baza, *temporar, QStringLiteral("bench-fetch.fdb"),
            cuNumar ? bench::AccesRegistru::Scrie : bench::AccesRegistru::Citeste, [&](const QString &nou) {
                Database db;
                bench::RegistruUnuiAn(db, nou, An, optiuni.Gospodarii);
                facut = true;
            });
        Database db;
        db.SetDatabaseName(cale);
        db.Open();
        if (cuNumar && !facut && optiuni.Gospodarii > 0)
            GenereazaGospodarii(db, optiuni);

        Transaction tr(db);
        const auto prinStrat = [&](TListaLinii &lista) { IncarcaPozitii(tr, An, lista); };
        const auto direct = [&](TListaLinii &lista) { IncarcaDirect(tr, An, lista); };

        // One pass of each to warm the page cache and to check that both read the same rows.
        TListaLinii liniiStrat, liniiDirect;
        Cronometreaza(prinStrat, liniiStrat);
        Cronometreaza(direct, liniiDirect);
        if (!Aceleasi(liniiStrat, liniiDirect)) {
            std::fprintf(stderr, "the list and the raw reader disagree (%d and %d rows)\n",
                         liniiStrat.Count(), liniiDirect.Count());
            return 1;
        }
        if (liniiStrat.Count() == 0) {
            std::fprintf(stderr, "the database holds no positions of %d\n", An);
            return 1;
        }

        // Alternating which goes first, so that neither gains from the other's cache.
        std::vector<double> strat, brut;
        for (int runda = 0; runda < Runde; ++runda) {
            if (runda % 2 == 0) {
                strat.push_back(Cronometreaza(prinStrat, liniiStrat));
                brut.push_back(Cronometreaza(direct, liniiDirect));
            } else {
                brut.push_back(Cronometreaza(direct, liniiDirect));
                strat.push_back(Cronometreaza(prinStrat, liniiStrat));
            }
        }
        const double msStrat = bench::Mediana(strat);
        const double msBrut = bench::Mediana(brut);
        std::printf("fetch rows: %d rows\n", liniiStrat.Count());
        std::printf("fetch layer: %.2f ms\n", msStrat);
        std::printf("fetch raw: %.2f ms\n", msBrut);
        std::printf("fetch ratio layer/raw: %.3f\n", msStrat / msBrut);
        db.Close();
    } catch (const Exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
