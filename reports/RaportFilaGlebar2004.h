#pragma once

// The register totals ("EXTRAS DIN REGISTRUL AGRICOL"): for each chosen
// chapter, the rows of its nomenclature with the sums over a chosen set of
// households of the working year. The chapter totals are queued as band
// records (code, PARAM) in Cursor2; the report walks Cursor, which pulls them
// on demand, grouped into tables, measured and preceded by the page-keeping
// records that keep a table on one page.

#include "foundation/data/ZubMemDataSet.h"
#include "reports/RaportGenericGlebar.h"
#include "reports/ZubMemDataSetRaport.h"

#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace glebar {

namespace reporting {
class UserDataset;
}

class TRaportFilaGlebar2004 : public TRaportGenericGlebar
{
public:
    // The chapters of Tipareste's mask.
    enum : int {
        CapTerenuri = 2,
        CapUtilizare = 4,
        CapArabil = 8,
        CapPomi = 16,
        CapIrigat = 32,
        CapAnimale = 64,
        CapEvolutie = 128,
        CapUtilaje = 256,
        CapConstructii = 512,
        ToateCapitolele = CapTerenuri | CapUtilizare | CapArabil | CapPomi | CapIrigat | CapAnimale |
                          CapEvolutie | CapUtilaje | CapConstructii
    };
    // The masks of the choices of "Total registrul agricol" (CapitoleTotalRegistru): all, then each chapter.
    static constexpr std::array<int, 10> MastiMeniu = {
        ToateCapitolele, CapTerenuri, CapUtilizare, CapArabil,  CapPomi,
        CapIrigat,       CapAnimale,  CapEvolutie,  CapUtilaje, CapConstructii};

    // What one row band prints: its texts in the layout's order and, for the
    // totals, the exact sums behind them (areas in square metres).
    struct TObiectBanda
    {
        QStringList Texte;
        std::vector<std::int64_t> Sume;
        bool Ultim = false;
    };

    TRaportFilaGlebar2004();
    ~TRaportFilaGlebar2004() override;

    // selectie: a statement giving one column of household ids; capitole: the
    // mask above. An empty selection is told and nothing is shown.
    void Tipareste(const QString &selectie, int capitole);

    // The chapter builders alone (in the caller's transaction): the band
    // records they queue, and the row objects their PARAMs index.
    // Under Tipareste's wait form each chapter is a step; "Stop" ends the
    // building after the chapter in hand.
    void Construieste(const QString &selectie, int capitole);
    const std::vector<TObiectBanda> &Obiecte() const { return obiecte_; }

    // The title's lines and the page footer's text from the town hall's data
    // (DENUMIRE_PRIMARIE, LOCALITATE, JUDET, STRADA, NR, TELEFON, FAX of
    // CONFIGURARE, NULL as empty) and the working year: "Primăria: ...";
    // "Localitatea: ..., Judeţul: ..."; "Strada: ..., Numărul: ..., Telefon:
    // ..., Fax: ..."; "Primăria: ..., 2012". A blank value is left out with its
    // label, so no line ends in an empty "Fax:".
    struct TAntet
    {
        QString Primaria, LocalitateJudet, Adresa, Subsol;
    };
    static TAntet Antet(const QStringList &configurare, int an);

    // The height in millimetres of the band of a code; -1 for a code without one.
    static double InaltimeBanda(int cod);

    // A group of band records (code, PARAM) split into tables, each preceded
    // by its page-keeping record: (97, height of the first two tables) before
    // the first, (98, its height, 500 beyond 1000 mm) before each further one.
    // A code without a band raises "Nu stiu lungimea benzii cu codul %d".
    using TInregistrari = std::vector<std::pair<int, int>>;
    static TInregistrari InTabele(const TInregistrari &grup);

protected:
    QString BenziAdaugate() const override;
    QString NumeDocument() const override { return QStringLiteral("Extras din registrul agricol"); }

private:
    void CursorNextOnEof();
    void adauga(int cod, int param) { Cursor2.AdaugaInregistrare({cod, param}); }
    int obiect(TObiectBanda o);
    const TObiectBanda *obiectCurent() const;
    void pregatesteRaportul();

    TZubMemDataSet Cursor;
    TZubMemDataSet Cursor2;
    TZubMemDataSetRaport cursorRaport_;
    std::unique_ptr<reporting::UserDataset> banda_;
    // the run's band row objects; PARAM holds an index into it
    std::vector<TObiectBanda> obiecte_;
};

} // namespace glebar
