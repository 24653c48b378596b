#include "register/editor/PgeSuprIrigat.h"

namespace glebar {

TPgeSuprIrigat::TPgeSuprIrigat(QWidget *parent) : TPaginaCapitol(Descriptor(), parent) {}

const TDescriptorGrid &TPgeSuprIrigat::Descriptor()
{
    static const TDescriptorGrid d = [] {
        TDescriptorGrid d;
        d.SqlNomenclator = QStringLiteral("select AN, ID_SUPR_IRIGAT, COD_RAND, DENUMIRE, FORMULA from "
                                          "CFG_SUPR_IRIGAT where (AN = :AN) order by COD_RAND_INT, COD_RAND");
        d.TabelDate = QStringLiteral("SUPR_IRIGAT");
        d.ColoanaId = QStringLiteral("ID_SUPR_IRIGAT");
        d.Campuri = {{QStringLiteral("SUPR_TOTALA"), TUnitateCamp::Suprafata},
                     {QStringLiteral("SUPR_INTRAVILANA"), TUnitateCamp::Suprafata},
                     {QStringLiteral("SUPR_EXTRAVILANA"), TUnitateCamp::Suprafata}};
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
            linie.SetSuprafata(0, linie.Suprafata(1) + linie.Suprafata(2));
        };
        d.CreeazaLinie = FabricaLinie<TLinieSuprIrigat>();
        return d;
    }();
    return d;
}

} // namespace glebar
