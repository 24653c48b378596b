#include "register/editor/PgeEvolutia.h"

namespace glebar {

TPgeEvolutia::TPgeEvolutia(QWidget *parent) : TPaginaCapitol(Descriptor(), parent) {}

const TDescriptorGrid &TPgeEvolutia::Descriptor()
{
    static const TDescriptorGrid d = [] {
        TDescriptorGrid d;
        d.SqlNomenclator =
            QStringLiteral("select AN, ID_EVOLUTIA, COD_RAND, DENUMIRE from CFG_EVOLUTIA where(AN = "
                           ":AN) order by COD_RAND_INT, COD_RAND");
        d.CuFormula = false;
        d.TabelDate = QStringLiteral("EVOLUTIA");
        d.ColoanaId = QStringLiteral("ID_EVOLUTIA");
        d.Campuri = {{QStringLiteral("CANT_S1"), TUnitateCamp::Intreg},
                     {QStringLiteral("CANT_S2"), TUnitateCamp::Intreg}};
        d.Structura = [](int) {
            TStructuraGrid s;
            s.Titlu = QStringLiteral("Evolutia efectivelor de animale in cursuri anului");
            s.Coloane = {{0, TParteCamp::Intreg, QStringLiteral("Sem I"), {}, 48},
                         {1, TParteCamp::Intreg, QStringLiteral("Sem II"), {}, 48}};
            return s;
        };
        d.CreeazaLinie = FabricaLinie<TLinieEvolutia>();
        return d;
    }();
    return d;
}

} // namespace glebar
