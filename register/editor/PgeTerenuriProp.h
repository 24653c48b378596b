#pragma once

// Chapter II: the land a household owns. Three tabs and a side panel:
// a) the land by use category (the nomenclature rows of CFG_CATEG_TEREN that
// are visible, stored in TEREN_IN_PROP_FP): total, in the town's own
// localities and in other localities, the total being the sum of the other
// two after every edit; b) the parcels; c) the private forests; and the
// parcel centralizer, the parcels' surfaces summed per use category. The
// surfaces of tab a are typed by the clerk; nothing compares them with the
// centralizer.
//
// The tabs the working year shows: 2004 to 2006 tab a only, 2007 to 2009 tabs
// a and b, 2010 to 2014 all three; another year is refused once the rows of
// tab a and of the centralizer are built.
//
// The parcels (tab b) and the forests (tab c) are edited, checked and saved
// after tab a; a tab the year hides is neither checked nor written.

#include "register/editor/PaginaCapitol.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QMenu;
class QSplitter;
class QTabWidget;
class QToolButton;

namespace glebar {

// A leaf land category of the working year (the parcels' category choice).
struct TCategFol
{
    std::int32_t ID_CAT_TEREN = 0;
    QString COD_RAND;
    QString DENUMIRE;
};
using TListaCategFol = std::vector<TCategFol>;

// What a parcel adds to the centralizer: its category (none when it has no
// surface row of a known category) and its two surfaces in square metres.
struct TSuprafataParcela
{
    std::optional<std::int32_t> IdCatTeren;
    Currency Intravilan = 0;
    Currency Extravilan = 0;
};

// Which of the tabs a), b), c) a register year shows; raises for a year
// without a known structure.
std::array<bool, 3> TaburiTerenuri(int an);

// The centralizer: every row emptied, then each parcel's surfaces (inside
// and outside the built-up area) added to the rows of its category, then the
// totals rows recomputed.
void CentralizeazaParcele(TModelGridCapitol &centralizator, const std::vector<TSuprafataParcela> &parcele);

enum class TContinutParcela; // ParceleGospodarie.h
class TModelPaduri;          // PaduriGospodarie.h
class TModelParcele;         // ParceleGospodarie.h

class TPgeTerenuriProp : public TPaginaEditor
{
    Q_OBJECT

public:
    explicit TPgeTerenuriProp(QWidget *parent = nullptr);
    ~TPgeTerenuriProp() override;

    static const TDescriptorGrid &DescriptorTeren();
    static const TDescriptorGrid &DescriptorCentralizator();

    QLabel *RzPanel10 = nullptr;
    QTabWidget *RzPageControl1 = nullptr;
    QWidget *TabSheet2 = nullptr, *TabSheet3 = nullptr, *TabSheet4 = nullptr;
    QSplitter *Impartire = nullptr;
    QWidget *RzSizePanel1 = nullptr;
    QLabel *RzPanel4 = nullptr;
    TZubVirtualGrid *Ga = nullptr, *Gb = nullptr, *Gc = nullptr, *Gbt = nullptr;

    TModelGridCapitol &ModelTeren() const { return paginaA_->Model(); }
    TModelGridCapitol &ModelCentralizator() const { return centralizator_->Model(); }
    // The parcels the centralizer sums: the lines of Gb.
    std::vector<TSuprafataParcela> Parcele() const;

    TListaCategFol ListaCategFol;

    // Tab b: the bottom band's menu buttons and the parcels without the window.
    QToolButton *RzMenuButtonAdauga = nullptr, *RzMenuButtonSterge = nullptr;
    QMenu *AdaugaParcelaInstrainata = nullptr;
    TModelParcele &ModelParcele() const { return *parcele_; }

    // Tab c: the bottom band's menu buttons and the forests without the window.
    QToolButton *RzMenuButton1 = nullptr, *RzMenuButton2 = nullptr; // "Adauga", "Sterge"
    TModelPaduri &Paduri() const { return *paduri_; }

    void InitStructura() override;
    void LoadPozitie(int IdR) override;
    void SavePozitie(int IdR) override;
    void InsertPozitie(int IdR) override;
    void ClearPozitie() override;
    bool ValidatePozitie(int IdR) override;
    void DupaCommit() override;
    void DupaRollback() override;

    // Sums the parcels into the centralizer again and repaints it.
    void RecalculeazaCentralizator();

    // "Padure noua" and "Sterge padure definitiv (eroare de operare)" (on the current line).
    void MenuItem1Click();
    void MenuItem5Click();
    // "Adauga parcela noua", "Sterge parcela din evidenta omului (vandut / instrainat)" and
    // "Sterge parcela definitiv (eroare de operare)" (on the current line).
    void PopupMenuParceleAdaugaOnClick();
    // Fills "Adauga parcela instrainata" with the parcels other households gave up.
    void PopupMenuParceleAdaugaOnPopup();
    void StergeParcelaDinEvidentaOmuluiVandutInstrainatClick();
    void StergeParcelaDefinitivEroareDeOperareClick();

private:
    TPaginaCapitol *paginaA_ = nullptr;
    TPaginaCapitol *centralizator_ = nullptr;
    std::vector<TContinutParcela> coloaneParcele_; // what each column of Gb shows
    std::unique_ptr<TModelPaduri> paduri_;
    std::unique_ptr<TModelParcele> parcele_;

    QWidget *ConstruiesteTabPaduri();
    QWidget *ConstruiesteTabParcele();
    bool TabVizibil(int tab) const;
};

} // namespace glebar
