#pragma once

// The chapter centralisations of the main window's "Centralizator" menu: one
// module per chapter (layouts CentGen0709Cap02a to CentGen0709Cap10, each
// reading its queries as "FQ", chapter II as "FQa", chapter X as "FQ1" for the
// annexes and "FQ2" for the dwelling houses), and the dwelling houses by
// position of one person type and locality (CentPoz1014Cap11).

#include "reports/CentralizareCapitol.h"

namespace glebar {

// Chapter II, land in ownership (hectares).
class TFR_CentGenCap02 : public TFR_CentralizareCapitol
{
    Q_OBJECT
public:
    explicit TFR_CentGenCap02(QObject *owner = nullptr);
    // The land in ownership together with the parcels, and the identification
    // of the land on parcels: nothing is printed for them yet.
    void TiparesteCuParcele() {}
    void TiparesteIdentificareParcele() {}
    // The second layout (CentGen0709Cap02b, the parcels' surfaces by land
    // category, query Qb as "FQb"), kept with the module for those two.
    reporting::Report &R2() { return r2_; }

private:
    reporting::Report r2_;
};

// Chapter III, use of the agricultural land (hectares).
class TFR_CentGenCap03 : public TFR_CentralizareCapitol
{
    Q_OBJECT
public:
    explicit TFR_CentGenCap03(QObject *owner = nullptr);
};

// Chapter IV, arable land (square metres; the layout shows hectares and ares).
class TFR_CentGenCap04 : public TFR_CentralizareCapitol
{
    Q_OBJECT
public:
    explicit TFR_CentGenCap04(QObject *owner = nullptr);
};

// Chapter V, fruit trees bearing fruit.
class TFR_CentGenCap05 : public TFR_CentralizareCapitol
{
    Q_OBJECT
public:
    explicit TFR_CentGenCap05(QObject *owner = nullptr);
};

// Chapter VII, animals at the start of the year.
class TFR_CentGenCap07 : public TFR_CentralizareCapitol
{
    Q_OBJECT
public:
    explicit TFR_CentGenCap07(QObject *owner = nullptr);
};

// Chapter VIII, the evolution of the animals over the two half-years (no split
// by person type).
class TFR_CentGenCap08 : public TFR_CentralizareCapitol
{
    Q_OBJECT
public:
    explicit TFR_CentGenCap08(QObject *owner = nullptr);
};

// Chapter IX, machines and means of transport.
class TFR_CentGenCap09 : public TFR_CentralizareCapitol
{
    Q_OBJECT
public:
    explicit TFR_CentGenCap09(QObject *owner = nullptr);
};

// Chapter X, the buildings: annexes (Q1 as "FQ1") and dwelling houses (Q2 as
// "FQ2"), square metres.
class TFR_CentGenCap10 : public TFR_CentralizareCapitol
{
    Q_OBJECT
public:
    explicit TFR_CentGenCap10(QObject *owner = nullptr);
};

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
