#include "register/editor/PgeUtilaje.h"

namespace glebar {

TPgeUtilaje::TPgeUtilaje(QWidget *parent) : TPaginaCapitol(Descriptor(), parent) {}

const TDescriptorGrid &TPgeUtilaje::Descriptor()
{
    static const TDescriptorGrid d = [] {
        TDescriptorGrid d;
        d.SqlNomenclator =
            QStringLiteral("select AN, ID_UTILAJE, COD_RAND, DENUMIRE from CFG_UTILAJE where(AN = "
                           ":AN) order by COD_RAND_INT, COD_RAND");
        d.CuFormula = false;
        d.TabelDate = QStringLiteral("UTILAJE");
        d.ColoanaId = QStringLiteral("ID_UTILAJE");
        d.Campuri = {{QStringLiteral("CANT"), TUnitateCamp::Intreg}};
        d.Structura = [](int) {
            TStructuraGrid s;
            s.Titlu = QStringLiteral(
                "Utilaje, instalatii agricole si mijloace de transport existente la inceputul anului");
            s.Coloane = {{0, TParteCamp::Intreg, QStringLiteral("Cantitate"), {}, 48}};
            return s;
        };
        d.CreeazaLinie = FabricaLinie<TLinieUtilaje>();
        return d;
    }();
    return d;
}

} // namespace glebar
