/*
 * Builds the single-grid chapter page for herd changes: two whole-number columns, one per
 * half-year, over the rows of EVOLUTIA. The constructor hands this descriptor to TPaginaCapitol,
 * which does the loading and editing.
 */
#include "register/editor/PgeEvolutia.h"

namespace glebar {

TPgeEvolutia::TPgeEvolutia(QWidget *parent) : TPaginaCapitol(Descriptor(), parent) {}

const TDescriptorGrid &TPgeEvolutia::Descriptor()
{
    // Built once, on the first call, by the immediately run lambda; every page then shares the
    // same descriptor.
    static const TDescriptorGrid d = [] {
        TDescriptorGrid d = DescriptorGrid("EVOLUTIA");
        d.Structura = [](int) {
            TStructuraGrid s;
            s.Titlu = QStringLiteral("Evolutia efectivelor de animale in cursuri anului");
            s.Coloane = {{0, TParteCamp::Intreg, QStringLiteral("Sem I"), {}, 48},
                         {1, TParteCamp::Intreg, QStringLiteral("Sem II"), {}, 48}};
            return s;
        };
        d.CreeazaLinie = FabricaLinie<TLinieValori>();
        return d;
    }();
    return d;
}

} // namespace glebar
