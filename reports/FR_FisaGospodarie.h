#pragma once

// The household sheet: the printed register page of a household for the
// working year, for any set of households (an SQL text returning ID_R and AN,
// one row per sheet, in print order) and any set of chapters (bits 0 to 10 of
// a mask for the chapters I to XI). One run of the layout per household,
// appended to the pages, while a wait form shows the progress and offers
// "Stop"; the preview then shows every page prepared.
//
// The layout is chosen by the working year: FisaGosp0406, FisaGosp0709 or
// FisaGosp1014. Each chapter's components are named after its prefix
// ("Cap01" .. "Cap11"); the chapters not asked for are removed before the run.
// The signatures that close a sheet ("Semnaturi", keepwithprevious) never
// stand alone on its last page: the last row printed goes there with them.
// A line of the identification whose value is empty (the town hall's name or
// county, the head, the domicile, a legal entity's codes, subunit or
// representative) is left out with its label; the heading of a legal
// entity's codes names only the codes that follow it ("Cod fiscal / SIRUES",
// "Cod fiscal", "Cod SIRUES").

#include "register/CatalogCapitole.h"
#include "reports/ModulRaport.h"
#include "reports/VaRogAsteptati.h"

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace glebar {

// The layout of the working year; raises "Nu cunosc fisierul aferent anului "
// and the year for a year without one.
QString NumeLayoutFisaGospodarie(int an);

// The remaining time of a run that processed n of m households in elapsedMs:
// the time of day of the estimate (hours unpadded, a day or more wraps).
QString TextTimpRamas(qint64 elapsedMs, int n, int m);
// The pace of a long run over its last stretch (about the last thirty
// seconds): the remaining time follows how fast households go now, not the
// average since the start.
class TRitmRecent
{
public:
    static constexpr qint64 FereastraMs = 30000;
    // n households processed after ms milliseconds (both growing).
    void Adauga(qint64 ms, int n);
    // TextTimpRamas at the recent pace for m households in all.
    QString TimpRamas(int m) const;

private:
    std::deque<std::pair<qint64, int>> probe_;
};

// The status line of the wait form.
QString TextStareFise(int n, int m, const QString &timpRamas, int pagini);

// One chapter of the sheet: its bit (the chapter's number less one, as in
// MastiFisaCapitole), its layout prefix ("Cap" and the chapter's number on
// two digits) and its queries.
struct TCapitolFisa
{
    int Bit;
    const char *Prefix;
    std::vector<const char *> Queryuri;
};
// Every chapter of the register, I to XI, in order (tst_capitolemeniuri holds them to the chapters).
const std::array<TCapitolFisa, NumarCapitoleRegistru> &CapitoleFisaGospodarie();

class TSetDetaliu;

class TFR_FisaGospodarie : public TModulRaport
{
    Q_OBJECT
public:
    // Raises for a working year without a layout: the module is not made.
    explicit TFR_FisaGospodarie(QObject *owner = nullptr);
    ~TFR_FisaGospodarie() override;

    // Prints the sheets of the households that sql returns, with the chapters
    // of mask. Refused while another print of sheets runs.
    void Tipareste(const QString &sql, int masca);

    // Removes every layout component whose name begins (first five letters,
    // no regard to case) with prefix.
    void EliminaComponenteCapitol(const QString &prefix);

    Query &Cursor_IDR() const { return QueryDupaNume(QStringLiteral("Cursor_IDR")); }
    // The wait form, during a print only.
    TVaRogAsteptati *VaRogAsteptati() const { return asteptare_.get(); }
    // Called after each household, before the pending window messages run
    // (n: households processed so far).
    std::function<void(int n)> DupaGospodarie;

private:
    void bucla(int masca, int total);
    bool incarcaGospodaria(int masca, int an, int idR);

    std::vector<std::unique_ptr<TSetDetaliu>> seturi_;
    std::unique_ptr<TVaRogAsteptati> asteptare_;
    // the households of the last print processed before "Stop" (0: not stopped), and all of them
    int opritDupa_ = 0;
    int totalGospodarii_ = 0;
};

// What the clerk is told before the preview of a print of sheets stopped
// after the n-th of m households.
QString MesajFiseOprite(int n, int m);

} // namespace glebar
