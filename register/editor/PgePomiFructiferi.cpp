/*
 * Describes a chapter page of four tabbed grids, each built once into a static descriptor on first
 * use. Grids b to d start from GridSuprafata, an area split into ha and ari. Grid b renames its
 * name column and appends a tree count, grid c takes the base as is, and grid d renames the code
 * column. Grid a picks its columns by the year asked for: one count before the 2010 forms, two
 * from them on.
 */
#include "register/editor/PgePomiFructiferi.h"

#include "register/PerioadeRegistru.h"

namespace glebar {

namespace {

// An area in "ha" and "ari" under the group "1" of the grids b to d.
TDescriptorGrid GridSuprafata(const char *tabel)
{
    TDescriptorGrid d = DescriptorGrid(tabel);
    d.NumeColoanaDenumire = QStringLiteral("Specia");
    d.NumeColoanaCod = QStringLiteral("Cod");
    d.Structura = [](int) {
        TStructuraGrid s;
        s.Coloane = ColoaneSuprafata(0, QStringLiteral("1"), {}, QStringLiteral("ha"), QStringLiteral("ari"));
        return s;
    };
    d.CreeazaLinie = FabricaLinie<TLinieValori>();
    return d;
}

const TDescriptorGrid &GridA()
{
    static const TDescriptorGrid d = [] {
        TDescriptorGrid d = DescriptorGrid("POMI_FRUCTIFERI");
        d.LatimeCod = 64;
        d.Structura = [](int an) {
            TStructuraGrid s;
            // A year that the register periods do not know is handed to StructuraNecunoscuta
            // before any columns are chosen.
            if (!StructuraAnuluiCunoscuta(an))
                StructuraNecunoscuta(an);
            // Example: a year before the 2010 forms gets only field 0, "Cantitate"; a later year
            // gets fields 0 and 1, the bearing and the young trees.
            if (!FormulareDin2010(an))
                s.Coloane = {{0, TParteCamp::Intreg, QStringLiteral("Cantitate"), QStringLiteral("1"), 48}};
            else
                s.Coloane = {{0, TParteCamp::Intreg, QStringLiteral("Pomi pe rod"), QStringLiteral("1"), 48},
                             {1, TParteCamp::Intreg, QStringLiteral("Pomi tineri"), QStringLiteral("2"), 48}};
            return s;
        };
        d.CreeazaLinie = FabricaLinie<TLinieValori>();
        return d;
    }();
    return d;
}

const TDescriptorGrid &GridB()
{
    static const TDescriptorGrid d = [] {
        // the area, then the number of trees
        TDescriptorGrid d = GridSuprafata("PLANTATII_POMICOLE");
        d.NumeColoanaDenumire = QStringLiteral("Denumire");
        d.Structura = [](int) {
            TStructuraGrid s;
            s.Coloane = ColoaneSuprafata(0, QStringLiteral("1"), QStringLiteral("Suprafata"),
                                         QStringLiteral("ha"), QStringLiteral("ari"));
            s.Coloane.push_back({1, TParteCamp::Intreg, QStringLiteral("- buc -"), QStringLiteral("2"), 64,
                                 QStringLiteral("Nr. pomi")});
            return s;
        };
        return d;
    }();
    return d;
}

const TDescriptorGrid &GridC()
{
    // Grid c needs nothing beyond the shared area grid.
    static const TDescriptorGrid d = GridSuprafata("PLANTATII_TEREN_AGR");
    return d;
}

const TDescriptorGrid &GridD()
{
    static const TDescriptorGrid d = [] {
        // Only the code column's caption differs from the shared area grid.
        TDescriptorGrid d = GridSuprafata("VII_PEP_VITICOLE_HAMEISTI");
        d.NumeColoanaCod = QStringLiteral("Cod rand");
        return d;
    }();
    return d;
}

} // namespace

TPgePomiFructiferi::TPgePomiFructiferi(QWidget *parent) : TPaginaGriduri(Descriptor(), parent) {}

const TDescriptorPagina &TPgePomiFructiferi::Descriptor()
{
    // Tab captions, grid descriptors and object names Ga to Gd, in tab order. The empty last
    // braces give no per-year section function, unlike the arable-land page.
    static const TDescriptorPagina d{
        QStringLiteral("Pomi fructiferi"),
        {{QStringLiteral("a) Numarul pomilor \nrazleti pe raza localitatii"), &GridA(), QStringLiteral("Ga")},
         {QStringLiteral("b) Suprafata plantatiilor pomicole si \n   numarul pomilor pe raza localitaii"),
          &GridB(), QStringLiteral("Gb")},
         {QStringLiteral("c) Alte plantatii pomicole \n   aflate in teren agricol, "), &GridC(),
          QStringLiteral("Gc")},
         {QStringLiteral("d) Vii, pepiniere viticole si hameisti \n   situate pe raza localitatii"), &GridD(),
          QStringLiteral("Gd")}},
        {}};
    return d;
}

} // namespace glebar
