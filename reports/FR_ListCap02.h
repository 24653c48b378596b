#pragma once

// The chapter II list, layout "List0709Cap02": one line per household of the
// working year (head or a legal entity's unit name, address; by that name as
// Romanian sorts, households without one last) with its land surface in each
// category used that year, the categories heading the columns (CR01..,
// DC01..). The lines reach the layout through the dataset "ListaLiniiRap"
// whose rows the module supplies.

#include "platform/core/Currency.h"
#include "reports/ModulRaport.h"

#include <memory>
#include <optional>
#include <vector>

namespace glebar {

struct TInfoSupr
{
    int IdCatTeren = 0;
    QString CodRand;
    QString Denumire;
};
using TListaInfoSupr = std::vector<TInfoSupr>;

// The household's surface per category, in the order of the categories;
// empty where the household has no row.
using TListaDateSupr = std::vector<std::optional<Currency>>;

struct TLinieTeren
{
    int IdR = 0;
    QString CapGospodarie;
    QString Adresa;
    TListaDateSupr Suprafete;
};
using TListaLiniiTeren = std::vector<TLinieTeren>;

// The layout's text with the category columns (the cells named LcAVnn, LcBVnn,
// LcDVnn and LcTnn) cut to the first `coloane` (1 to 18), which share the
// width the 18 had.
QString ColoaneListaCap02(const QString &xml, int coloane);

class TFR_ListCap02 : public TModulRaport
{
    Q_OBJECT
public:
    // The columns of surfaces the dataset offers: "VC01" to "VC18" (the land
    // categories of chapter II since 2010).
    static constexpr int ColoaneSuprafete = 18;

    explicit TFR_ListCap02(QObject *owner = nullptr);
    ~TFR_ListCap02() override;

    void Tipareste();

    // The per-run lists (empty outside a run).
    const TListaInfoSupr &CategoriiTeren() const { return categorii_; }
    const TListaLiniiTeren &LiniiRaport() const { return linii_; }

    // The value of a field of the line: "CapGospodarie", "Adresa", "VC01" to
    // "VC18" (NULL past the categories or where the household has no row);
    // any other name raises "Nu cunosc ...".
    static reporting::Value ValoareCamp(const TLinieTeren &linie, const QString &camp);

private:
    void citesteCategorii();
    void seteazaCategorii();
    void citesteLinii();

    TListaInfoSupr categorii_;
    TListaLiniiTeren linii_;
    int pozitieCurenta_ = 0;
    std::unique_ptr<reporting::UserDataset> lista_;
};

} // namespace glebar
