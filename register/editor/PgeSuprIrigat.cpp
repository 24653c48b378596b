/*
 * Describes the single-grid irrigation chapter: three area columns over SUPR_IRIGAT, built once
 * into a static descriptor that the constructor passes to TPaginaCapitol.
 */
#include "register/editor/PgeSuprIrigat.h"

namespace glebar {

TPgeSuprIrigat::TPgeSuprIrigat(QWidget *parent) : TPaginaCapitol(Descriptor(), parent) {}

const TDescriptorGrid &TPgeSuprIrigat::Descriptor()
{
    static const TDescriptorGrid d = [] {
        TDescriptorGrid d = DescriptorGrid("SUPR_IRIGAT");
        d.NumeColoanaDenumire = QStringLiteral("Categorii de teren");
        d.ColoaneFixe = 4; // the total area is not typed
        d.Structura = [](int) {
            TStructuraGrid s;
            s.Titlu = QStringLiteral("Suprafete amenajate pentru irigat");
            s.Coloane = ColoaneSuprafete({{0, QStringLiteral("Suprafata totala")},
                                          {1, QStringLiteral("Suprafata intravilana")},
                                          {2, QStringLiteral("Suprafata extravilana")}});
            return s;
        };
        d.DupaEditare = [](TLinieValori &linie) {
            // Example: 1.5 inside the built-up area and 2.25 outside it give a total of 3.75,
            // overwriting whatever field 0 held.
            linie.SetSuprafata(0, linie.Suprafata(1) + linie.Suprafata(2));
        };
        d.CreeazaLinie = FabricaLinie<TLinieValori>();
        return d;
    }();
    return d;
}

} // namespace glebar
