/*
 * Describes a page of two tabbed grids, each a static TDescriptorGrid built once on first use and
 * referenced from the page descriptor that TPaginaGriduri receives in the constructor. Grid a has
 * two decimal columns, area and quantity. Grid b has eight decimal columns, as four area/quantity
 * pairs, and its DupaEditare hook rewrites the first pair from the other three after each edit.
 */
#include "register/editor/PgeIngrasaminteChimice.h"

namespace glebar {

namespace {

// Shared base for both grids: the table's descriptor with plain value rows.
TDescriptorGrid GridComun(const char *tabel)
{
    TDescriptorGrid d = DescriptorGrid(tabel);
    d.CreeazaLinie = FabricaLinie<TLinieValori>();
    return d;
}

const TDescriptorGrid &GridA()
{
    static const TDescriptorGrid d = [] {
        TDescriptorGrid d = GridComun("APL_INGR_AMEND_PEST");
        d.Structura = [](int) {
            TStructuraGrid s;
            s.Coloane = {{0, TParteCamp::Zecimal, QStringLiteral("- hectare -"), QStringLiteral("1"), 96,
                          QStringLiteral("Suprafata")},
                         {1, TParteCamp::Zecimal, QStringLiteral("- kg -"), QStringLiteral("2"), 96,
                          QStringLiteral("Cantitatea")}};
            return s;
        };
        return d;
    }();
    return d;
}

const TDescriptorGrid &GridB()
{
    static const TDescriptorGrid d = [] {
        // areas in hectares with four decimals, quantities in kilograms with two:
        // the total, nitrogen, phosphate and potash fertilisers, in pairs
        TDescriptorGrid d = GridComun("UTIL_INGRASAMINTE_CH");
        d.ColoaneFixe = 4; // the totals are not typed
        d.InaltimeHeader = 64;
        d.Structura = [](int) {
            TStructuraGrid s;
            const QString suprafata = QStringLiteral("Suprafata - hectare -");
            const QString dinCare = QStringLiteral("din care:");
            // Each pair gives the upper header caption and the lower one. The loop numbers fields
            // in this order: 0-1 the total pair, 2-3 nitrogen, 4-5 phosphate and 6-7 potash.
            const std::pair<QString, QString> perechi[] = {{QStringLiteral("Total"), QString()},
                                                           {dinCare, QStringLiteral("azotoase")},
                                                           {dinCare, QStringLiteral("fosfatice")},
                                                           {dinCare, QStringLiteral("potasice")}};
            int camp = 0;
            for (const auto &[umbrela, umbrela2] : perechi) {
                // Only the potash pair's quantity caption carries a dot.
                const QString cant = umbrela2 == QLatin1String("potasice") ? QStringLiteral("Cant. - kg -")
                                                                           : QStringLiteral("Cant - kg -");
                s.Coloane.push_back({camp++, TParteCamp::Zecimal, suprafata, umbrela, 80, umbrela2});
                s.Coloane.push_back({camp++, TParteCamp::Zecimal, cant, umbrela, 80, umbrela2});
            }
            return s;
        };
        d.DupaEditare = [](TLinieValori &linie) {
            auto &v = linie.Valori;
            // Example: areas 1.5, 2.25 and 0.25 in fields 2, 4 and 6 give 4 in field 0. The
            // indices rely on the pair order built above.
            v[0].Zecimal = v[2].Zecimal + v[4].Zecimal + v[6].Zecimal;
            v[1].Zecimal = v[3].Zecimal + v[5].Zecimal + v[7].Zecimal;
        };
        return d;
    }();
    return d;
}

} // namespace

TPgeIngrasaminteChimice::TPgeIngrasaminteChimice(QWidget *parent) : TPaginaGriduri(Descriptor(), parent) {}

const TDescriptorPagina &TPgeIngrasaminteChimice::Descriptor()
{
    // Tab captions, grid descriptors and the object names Ga and Gb, in tab order. The last braces
    // are left empty here, while TPgeSuprArabila passes a per-year section function in that place.
    static const TDescriptorPagina d{
        QStringLiteral("Aplicare si utilizare ingrasaminte, amendamente, pesticide"),
        {{QStringLiteral("a) Aplicarea îngrăşămintelor, amendamentelor şi\n"
                         "pesticidelor pe suprafeţe situate pe raza localităţii"),
          &GridA(), QStringLiteral("Ga")},
         {QStringLiteral("b) Utilizarea îngrăşămintelor chimice \nla principalele culturi"), &GridB(),
          QStringLiteral("Gb")}},
        {}};
    return d;
}

} // namespace glebar
