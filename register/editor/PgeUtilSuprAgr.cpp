#include "register/editor/PgeUtilSuprAgr.h"

namespace glebar {

TPgeUtilSuprAgr::TPgeUtilSuprAgr(QWidget *parent) : TPaginaCapitol(Descriptor(), parent) {}

const TDescriptorGrid &TPgeUtilSuprAgr::Descriptor()
{
    static const TDescriptorGrid d = [] {
        TDescriptorGrid d;
        d.SqlNomenclator =
            QStringLiteral("select ID_MOD_UTIL, COD_RAND, DENUMIRE, FORMULA from CFG_SUPR_AGR where "
                           "(AN = :AN) and (VIZIBIL = 'D')order by COD_RAND_INT, COD_RAND");
        d.TabelDate = QStringLiteral("UTILIZARE_SUPR_AGR");
        d.ColoanaId = QStringLiteral("ID_MOD_UTIL");
        d.Campuri = {{QStringLiteral("SUPR"), TUnitateCamp::Suprafata}};
        d.Structura = [](int) {
            TStructuraGrid s;
            s.Titlu = QStringLiteral("Modul de utilizare a suprafetei agricole situata pe raza localitatii");
            s.Coloane = ColoaneSuprafata(0, QStringLiteral("Suprafata"));
            return s;
        };
        d.CreeazaLinie = FabricaLinie<TOpUtilSuprAgr>();
        return d;
    }();
    return d;
}

} // namespace glebar
