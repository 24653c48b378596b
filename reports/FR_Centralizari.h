#pragma once

// The chapter centralisations of the main window's "Centralizator" menu: one
// module per chapter (layouts CentGen0709Cap02a to CentGen0709Cap10, each
// reading its query as "FQ", chapter II as "FQa", chapter X as "FQ1" for the
// annexes and "FQ2" for the dwelling houses; what each adds up is in
// FR_Centralizari.cpp), and the dwelling houses by position of one person type
// and locality (CentPoz1014Cap11).

#include "reports/CentralizareCapitol.h"

namespace glebar {

// The layout and queries of the centralisation of a chapter (2 to 10).
TModulCentralizare ModulCentralizare(int capitol);

template <int Capitol> class TFR_CentGenCap : public TFR_CentralizareCapitol
{
public:
    explicit TFR_CentGenCap(QObject *owner = nullptr)
        : TFR_CentralizareCapitol(ModulCentralizare(Capitol), owner)
    {
    }
};

// Chapter II, land in ownership (hectares).
class TFR_CentGenCap02 : public TFR_CentGenCap<2>
{
    Q_OBJECT
public:
    explicit TFR_CentGenCap02(QObject *owner = nullptr);
    ~TFR_CentGenCap02() override;
    // The identification of the land on parcels: the parcels' surfaces by land
    // category (layout CentGen0709Cap02b, "FQb": query Qb read with its total
    // rows computed from their formulas, since parcels hold only detail
    // categories).
    void TiparesteIdentificareParcele();
    // The land in ownership followed by that identification, in one preview.
    void TiparesteCuParcele();

private:
    // The layouts one after another, their pages in one preview.
    void tiparesteLayouturi(const QStringList &layouturi);
    void citesteParcele();

    reporting::MemoryDataset parcele_;
};

using TFR_CentGenCap03 = TFR_CentGenCap<3>;  // use of the agricultural land (hectares)
using TFR_CentGenCap04 = TFR_CentGenCap<4>;  // arable land (square metres, shown as hectares and ares)
using TFR_CentGenCap05 = TFR_CentGenCap<5>;  // fruit trees bearing fruit
using TFR_CentGenCap07 = TFR_CentGenCap<7>;  // animals at the start of the year
using TFR_CentGenCap08 = TFR_CentGenCap<8>;  // the animals' evolution, two half-years, no person types
using TFR_CentGenCap09 = TFR_CentGenCap<9>;  // machines and means of transport
using TFR_CentGenCap10 = TFR_CentGenCap<10>; // buildings: annexes, dwelling houses (square metres)

// The dwelling houses by position, for one person type and one locality: each
// household of the working year with its head, locality and the surface of its
// dwelling houses (empty when it has none).
class TFR_CentPozCap11 : public TModulRaport
{
    Q_OBJECT
public:
    explicit TFR_CentPozCap11(QObject *owner = nullptr);
    void Tipareste(int tipPersoana, int idLocalitate);
};

} // namespace glebar
