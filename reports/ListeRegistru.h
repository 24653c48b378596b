#pragma once

// What the lists over the register share: the household's identification and
// parcel queries of the per-household lists, and the "Loc. ..., str. ...,
// nr. ..." address of a line, and the order of names. The head of household:
// register/CapGospodarie.

#include <QCollator>
#include <QString>

namespace glebar {

class Query;
namespace reporting {
class MemoryDataset;
}

// The household's identification for :AN and :ID_R, with "ADRESA",
// "DS_ADRESA" and "CAP_GOSPODARIE" (SqlCapGospodarie; and "JUDET" for the household sheet);
// conditieTip narrows it by person type (e.g. "(DI.TIP in (1,2))"), empty for
// none.
QString SqlIdentificareGospodarie(const QString &conditieTip = QString(), bool cuJudet = false);
// The household's parcels for :AN and :ID_R: one row per surface recorded,
// with the parcel's locality, place and land category (CCT); conditie narrows
// the surfaces (e.g. on CCT.FORMULA), empty for none.
QString SqlParceleGospodarie(const QString &conditie = QString());

// The name a household is listed under (the column NUME next to
// SqlJoinCapGospodarie): SqlNumeGospodarie of the head joined.
QString SqlNumeListat();

// The order of the names in the lists: Romanian (a ă â b ... i î ... s ş t ţ
// ...) without regard to letter case, an empty name after every other.
class TOrdineNume
{
public:
    TOrdineNume();
    // Whether a comes strictly before b.
    bool operator()(const QString &a, const QString &b) const;

private:
    QCollator collator_;
};

// Reads every row of the query (opened here, closed after) into the
// dataset's fields, ordered by the texts of the field cheie as TOrdineNume
// orders names; rows of equal texts keep the query's order. Under a report's
// steps the reading hears "Stop" and the sort runs on the steps' thread.
void CitesteInOrdineaNumelor(Query &q, reporting::MemoryDataset &ds, const QString &cheie);

// Raised inside a run when a list has nothing to show: the module ends the
// run (nothing is previewed) and tells the clerk Mesaj.
struct ENimicDeAratat
{
    QString Mesaj;
};

// A nomenclature row's name without the formula written after it
// ("Bovine - total (02+08+13+26)" gives "Bovine - total").
QString DenumireFaraFormula(const QString &denumire);

// "Loc. <locality>[, str. <street>][, nr. <number>]"; an empty street or
// number is left out.
QString AdresaLinie(const QString &localitate, const QString &strada, const QString &numar);

} // namespace glebar
