/*
 * Describes Chapter IX's grid: every UTILAJE row, titled for equipment at the start of the year,
 * with one integer quantity column and plain value lines.
 */
#include "register/editor/PgeUtilaje.h"

namespace glebar {

TPgeUtilaje::TPgeUtilaje(QWidget *parent) : TPaginaCapitol(Descriptor(), parent) {}

const TDescriptorGrid &TPgeUtilaje::Descriptor()
{
    static const TDescriptorGrid d = [] {
        TDescriptorGrid d = DescriptorGrid("UTILAJE");
        // The argument is ignored, so every value of it gets the same structure.
        d.Structura = [](int) {
            TStructuraGrid s;
            s.Titlu = QStringLiteral(
                "Utilaje, instalatii agricole si mijloace de transport existente la inceputul anului");
            s.Coloane = {{0, TParteCamp::Intreg, QStringLiteral("Cantitate"), {}, 48}};
            return s;
        };
        d.CreeazaLinie = FabricaLinie<TLinieValori>();
        return d;
    }();
    return d;
}

} // namespace glebar
