/*
 * Describes the chapter VII grid for the TPaginaCapitol base, built on the ANIMALE_DOMESTICE table
 * with lines of values; the per-year structure gives one quantity column when FormulareDin2010 is
 * false and two half-year columns when it is true.
 */
#include "register/editor/PgeAnimale.h"

#include "register/PerioadeRegistru.h"

namespace glebar {

TPgeAnimale::TPgeAnimale(QWidget *parent) : TPaginaCapitol(Descriptor(), parent) {}

const TDescriptorGrid &TPgeAnimale::Descriptor()
{
    // Built once on first use and kept for the program's life, so every page shares this
    // descriptor and the returned reference stays valid.
    static const TDescriptorGrid d = [] {
        TDescriptorGrid d = DescriptorGrid("ANIMALE_DOMESTICE");
        d.NumeColoanaDenumire = QStringLiteral("Denumire animal");
        d.Structura = [](int an) {
            TStructuraGrid s;
            // Checked before any columns are chosen, so a year with no known structure goes to
            // StructuraNecunoscuta first.
            if (!StructuraAnuluiCunoscuta(an))
                StructuraNecunoscuta(an);
            if (!FormulareDin2010(an)) {
                s.Titlu = QStringLiteral("Animale domestice - Situatia la începutul anului");
                s.Coloane = {{0, TParteCamp::Intreg, QStringLiteral("Cantitate"), QStringLiteral("1"), 48}};
            } else {
                s.Titlu =
                    QStringLiteral("Animale domestice si/sau animale salbatice crescute în captivitate, \n"
                                   "în condiţiile legii - Situaţia la începutul semestrului");
                // The taller title row makes room for the caption, which is split over two lines
                // by its line break.
                s.InaltimeTitlu = 50;
                // Field indexes 0 and 1 take the two half-year counts, captioned "1" and "2".
                s.Coloane = {{0, TParteCamp::Intreg, QStringLiteral("Sem.  I"), QStringLiteral("1"), 48},
                             {1, TParteCamp::Intreg, QStringLiteral("Sem. II"), QStringLiteral("2"), 48}};
            }
            return s;
        };
        d.CreeazaLinie = FabricaLinie<TLinieValori>();
        return d;
    }();
    return d;
}

} // namespace glebar
