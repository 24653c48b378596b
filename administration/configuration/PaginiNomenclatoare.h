#pragma once
// The pages of the nomenclature nodes of the configuration window, one entry
// per node: the window asks this table for the page of each such node.
#include "administration/configuration/GenericFrmConfigurareAgricol.h"

namespace glebar {

enum class TNodNomenclator {
    Rudenie,           // "Legaturi de rudenie"
    TerenProprietate,  // "a) Categorii de folosinta"
    Paduri,            // "c) Paduri"
    SuprafataAgricola, // "Categorii de utilizare"
    SuprafataArabila,  // "a) in suprafata arabila"
    PomiFructiferi,    // "Configurare pomi fructiferi"
    SuprafataDeIrigat, // "Configurare suprafata de irigat"
    Animale,           // "Configurare animale"
    Evolutia,          // "Configurare evolutia"
    Utilaje,           // "Configurare utilaje, instalatii si mijloace de transport"
    Constructie,       // "Configurare constructii"
    CaseLocuit,        // "Configurare case de locuit"
    MaterialConstr,    // "Configurare materiale de constructie."
};

// The page class of a nomenclature node.
FabricaPaginaConfigurare FabricaPaginaNomenclator(TNodNomenclator nod);

// A page that only says its table cannot be edited from this version yet.
class TFrmPaginaInLucru : public TGenericFrmConfigurareAgricol
{
    Q_OBJECT
public:
    TFrmPaginaInLucru(QWidget *owner, const QVariant &parametru);
};

// The placeholder page of a node whose page is not built yet (the parameter
// of the node is kept for the page; the caption names the table).
FabricaPaginaConfigurare FabricaPaginaInLucru(const QString &tabel);

} // namespace glebar
