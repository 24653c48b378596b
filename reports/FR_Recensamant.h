#pragma once

// The census forms of one locality and person type: layout
// "Recensamant_L1" to "Recensamant_L4" by the person type, loaded at print
// time; dataset "FQ" with the households of the working year in the locality
// with that type, their head, the domicile whole, the agricultural surface
// (the land-use row of the year's forms) and the number of animals (each head
// once: register/RanduriAnimale), by street as Romanian sorts (TOrdineNume,
// households without a street last), then number. The completion date prints
// as the clerk gave it (ZIUA, LUNA, ANUL_COMPLETARII). The signatures
// ("Semnaturi", keepwithprevious) never stand alone on the last page: the
// last household and the total go there with them.

#include "reports/ModulRaport.h"

#include <QDate>

#include <memory>

namespace glebar {

class TFR_Recensamant : public TModulRaport
{
    Q_OBJECT
public:
    explicit TFR_Recensamant(QObject *owner = nullptr);
    ~TFR_Recensamant() override;

    void Tipareste(int idLocalitate, int tipPersoana, const QDate &dataCompletarii);

    // "Recensamant_L1" .. "Recensamant_L4"; raises "NU cunosc tipul persoanei".
    static QString LayoutPentruTip(int tipPersoana);
    // The land-use row of the census: "15" for 2004 to 2009, "17" for 2010 to
    // 2014; raises "NU cunosc cod rand pentru anul: <year>".
    static QString CodRandSuprafata(int an);
    // The name recorded in the signatures for the title "INTOCMIT" (on any
    // row, in any of the five places, in any letter case), or an empty text:
    // the form then prints "Întocmit:" over a line to write the name on.
    static QString NumeIntocmit(Transaction &tr);

private:
    // The households of :AN, :ID_LOCALITATE and :TIP in the server's order.
    static QString SqlGospodarii(int an);
    std::unique_ptr<reporting::MemoryDataset> gospodarii_;
};

} // namespace glebar
