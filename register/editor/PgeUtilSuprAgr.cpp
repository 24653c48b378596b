/*
 * Describes Chapter III's grid: rows of UTILIZARE_SUPR_AGR with VIZIBIL = 'D', a single surface
 * column, and plain value lines.
 */
#include "register/editor/PgeUtilSuprAgr.h"

namespace glebar {

TPgeUtilSuprAgr::TPgeUtilSuprAgr(QWidget *parent) : TPaginaCapitol(Descriptor(), parent) {}

const TDescriptorGrid &TPgeUtilSuprAgr::Descriptor()
{
    // Built once, on the first call, and shared by every page; the returned reference stays valid
    // until the program ends.
    static const TDescriptorGrid d = [] {
        // only the uses shown
        TDescriptorGrid d = DescriptorGrid("UTILIZARE_SUPR_AGR", {.Conditie = "VIZIBIL = 'D'"});
        d.Structura = [](int) {
            TStructuraGrid s;
            s.Titlu = QStringLiteral("Modul de utilizare a suprafetei agricole situata pe raza localitatii");
            s.Coloane = ColoaneSuprafata(0, QStringLiteral("Suprafata"));
            return s;
        };
        d.CreeazaLinie = FabricaLinie<TLinieValori>();
        return d;
    }();
    return d;
}

} // namespace glebar
