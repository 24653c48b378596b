/*
 * Builds the land-in-property page by hand: a tab widget of three tabs in a splitter beside a
 * read-only centralizer. Tab a is a TPaginaCapitol over the visible land categories. Tab b is a
 * virtual grid of parcels backed by TModelParcele, and tab c one of forests backed by
 * TModelPaduri, both wired through grid callbacks. Parcel edits, takeovers and deletions call
 * RecalculeazaCentralizator, which sums the parcels' areas into the centralizer by category.
 * InitStructura must run before a household loads: it fills ListaCategFol from tab a's rows and
 * rebuilds the parcel columns for the working year.
 */
#include "register/editor/PgeTerenuriProp.h"

#include "foundation/controls/ButonMeniu.h"
#include "foundation/grid/ZubVirtualGrid.h"
#include "platform/database/Query.h"
#include "register/DM.h"
#include "register/HelperCapitole.h"
#include "register/PerioadeRegistru.h"
#include "register/editor/PaduriGospodarie.h"
#include "register/editor/ParceleGospodarie.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace glebar {

namespace {

// The land in property by the visible land categories.
TDescriptorGrid GridCategorii()
{
    return DescriptorGrid("TEREN_IN_PROP_FP", {.Conditie = "VIZIBIL = 'D'"});
}

// A bold, centred caption label of fixed height; pixeli is the font size in pixels.
QLabel *Panou(const QString &text, int inaltime, int pixeli, QWidget *parinte)
{
    auto *panou = new QLabel(text, parinte);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixeli);
    font.setBold(true);
    panou->setFont(font);
    panou->setAlignment(Qt::AlignCenter);
    panou->setFixedHeight(inaltime);
    return panou;
}

// A button of a tab's bottom band that opens its menu.
QMenu *ButonMeniu(QWidget &banda, QToolButton *&buton, const QString &text)
{
    // The button and its menu are parented to the band, and the button is appended to the band's
    // layout, which must already be set.
    buton = new QToolButton(&banda);
    buton->setText(text);
    PregatesteButonMeniu(*buton);
    buton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *meniu = new QMenu(buton);
    buton->setMenu(meniu);
    banda.layout()->addWidget(buton);
    return meniu;
}

} // namespace

std::array<bool, 3> TaburiTerenuri(int an)
{
    // Which of the three tabs a year has comes from its register period; a year without a period
    // goes to StructuraNecunoscuta.
    if (const TPerioadaRegistru *perioada = PerioadaAnului(an))
        return perioada->TaburiCapitolII;
    StructuraNecunoscuta(an);
}

void CentralizeazaParcele(TModelGridCapitol &centralizator, const std::vector<TSuprafataParcela> &parcele)
{
    // Every row is zeroed first, so a category whose parcels are gone shows nothing instead of an
    // old sum.
    for (int i = 0; i < centralizator.Count(); ++i)
        centralizator.Linie(i)->AnuleazaValori();
    for (const TSuprafataParcela &p : parcele) {
        // A parcel without a land category adds to no row.
        if (!p.IdCatTeren)
            continue;
        for (int i = 0; i < centralizator.Count(); ++i) {
            TLinieValori &linie = *centralizator.Linie(i);
            // Example: parcels whose inside plus outside areas are 0.5 and 1.25 in one category,
            // and 0.25 in another, give 1.75 and 0.25.
            if (linie.Id == *p.IdCatTeren)
                linie.SetSuprafata(0, linie.Suprafata(0) + p.Intravilan + p.Extravilan);
        }
    }
    // Recalculeaza is called once, after every parcel has been added.
    centralizator.Recalculeaza();
}

const TDescriptorGrid &TPgeTerenuriProp::DescriptorTeren()
{
    static const TDescriptorGrid d = [] {
        TDescriptorGrid d = GridCategorii();
        d.LatimeDenumire = 300;
        d.LatimeCod = 64;
        d.LatimeMentiuni = 200; // the whole grid fits beside the centralizer on a 1366 screen
        d.ColoaneFixe = 4;      // the total is not typed
        d.Structura = [](int) {
            TStructuraGrid s;
            s.Coloane = ColoaneSuprafete({{0, QStringLiteral("Total")},
                                          {1, QStringLiteral("Local")},
                                          {2, QStringLiteral("Alte localitati")}},
                                         QStringLiteral("ha"), QStringLiteral("ar"));
            return s;
        };
        // Example: 3.5 local and 1.25 in other localities give a total of 4.75.
        d.DupaEditare = [](TLinieValori &linie) {
            linie.SetSuprafata(0, linie.Suprafata(1) + linie.Suprafata(2));
        };
        d.CreeazaLinie = FabricaLinie<TLinieValori>();
        return d;
    }();
    return d;
}

const TDescriptorGrid &TPgeTerenuriProp::DescriptorCentralizator()
{
    static const TDescriptorGrid d = [] {
        // the parcels' areas by category: one area, computed and never stored
        TDescriptorGrid d = GridCategorii();
        d.TabelDate.clear();
        d.Campuri = {{QStringLiteral("SUPR"), TUnitateCamp::Suprafata}};
        d.CuMentiuni = false;
        d.LatimeDenumire = 129;
        d.LatimeCod = 33;
        d.ColoaneFixe = 4; // nothing is typed
        d.Structura = [](int) {
            TStructuraGrid s;
            // Both columns read field 0, SUPR, split into its Ha and Ar parts.
            s.Coloane = {{0, TParteCamp::Ha, QStringLiteral("Ha"), QStringLiteral("Suprafata"), 40},
                         {0, TParteCamp::Ar, QStringLiteral("Ari"), QStringLiteral("Suprafata"), 60}};
            return s;
        };
        d.CreeazaLinie = FabricaLinie<TLinieValori>();
        return d;
    }();
    return d;
}

TPgeTerenuriProp::TPgeTerenuriProp(QWidget *parent) : TPaginaEditor(parent)
{
    auto *asezare = new QVBoxLayout(this);
    asezare->setContentsMargins(0, 0, 0, 0);
    asezare->setSpacing(0);
    RzPanel10 = Panou(QStringLiteral("Terenuri in proprietate"), 25, 16, this);
    asezare->addWidget(RzPanel10);

    // Children cannot be collapsed, so neither the tabs nor the centralizer can be dragged to zero
    // width.
    Impartire = new QSplitter(Qt::Horizontal, this);
    Impartire->setChildrenCollapsible(false);
    asezare->addWidget(Impartire, 1);

    RzPageControl1 = new QTabWidget(Impartire);
    RzPageControl1->setObjectName(QStringLiteral("RzPageControl1"));
    RzPageControl1->setDocumentMode(true);
    // The captions of b) and c) are two lines.
    RzPageControl1->setStyleSheet(QStringLiteral("QTabBar::tab { min-height: 36px; padding: 0px 24px; }"));
    RzPageControl1->tabBar()->setElideMode(Qt::ElideNone); // a caption is never cut

    TabSheet2 = new QWidget;
    auto *asezareA = new QVBoxLayout(TabSheet2);
    asezareA->setContentsMargins(0, 0, 0, 0);
    // Tab a reuses TPaginaCapitol with its title hidden; Ga keeps its grid for the column styling
    // in InitStructura.
    paginaA_ = new TPaginaCapitol(DescriptorTeren(), TabSheet2);
    paginaA_->Titlu->hide();
    Ga = paginaA_->G;
    Ga->setObjectName(QStringLiteral("Ga"));
    asezareA->addWidget(paginaA_, 1);
    RzPageControl1->addTab(TabSheet2, QStringLiteral("a) Terenuri in proprietate"));

    RzPageControl1->addTab(ConstruiesteTabParcele(),
                           QStringLiteral("b) Identificarea pe parcele \naflate in proprietate"));
    RzPageControl1->addTab(
        ConstruiesteTabPaduri(),
        QStringLiteral("c) Identificarea pădurilor proprietate privată \nîn raport cu grup a funcţională şi "
                       "vârsta"));

    RzSizePanel1 = new QWidget(Impartire);
    auto *asezareDreapta = new QVBoxLayout(RzSizePanel1);
    asezareDreapta->setContentsMargins(0, 0, 0, 0);
    asezareDreapta->setSpacing(0);
    RzPanel4 = Panou(QStringLiteral("Centralizator parcele"), 25, 13, RzSizePanel1);
    asezareDreapta->addWidget(RzPanel4);
    centralizator_ = new TPaginaCapitol(DescriptorCentralizator(), RzSizePanel1);
    centralizator_->Titlu->hide();
    Gbt = centralizator_->G;
    Gbt->setObjectName(QStringLiteral("Gbt"));
    asezareDreapta->addWidget(centralizator_, 1);

    Impartire->addWidget(RzPageControl1);
    Impartire->addWidget(RzSizePanel1);
    Impartire->setStretchFactor(0, 1);
    Impartire->setStretchFactor(1, 0);
    // the centralizer shows all its columns: their widths, the grid lines,
    // the frame and the vertical scroll bar
    int latime = 2 * Gbt->frameWidth() + Gbt->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8;
    const TDescriptorGrid &c = DescriptorCentralizator();
    latime += c.LatimeDenumire + c.LatimeCod;
    // The centralizer's structure ignores the year, so any year would give the same width.
    for (const auto &coloana : c.Structura(UltimulAnRanduriStandard).Coloane)
        latime += coloana.Latime;
    RzSizePanel1->setMinimumWidth(latime);
    // The tabs get as much width as the splitter can give, and stretch factors 1 and 0 hand later
    // resizing to the tabs as well.
    Impartire->setSizes({1000, latime});
}

TPgeTerenuriProp::~TPgeTerenuriProp() = default;

QWidget *TPgeTerenuriProp::ConstruiesteTabParcele()
{
    TabSheet3 = new QWidget;
    auto *asezare = new QVBoxLayout(TabSheet3);
    asezare->setContentsMargins(0, 0, 0, 0);
    asezare->setSpacing(0);
    Gb = new TZubVirtualGrid(TabSheet3);
    Gb->setObjectName(QStringLiteral("Gb"));
    asezare->addWidget(Gb, 1);
    // The model is given the grid's line list and the category list filled in InitStructura.
    parcele_ = std::make_unique<TModelParcele>(Gb->Linii(), ListaCategFol);

    auto *banda = new QWidget(TabSheet3);
    auto *butoane = new QHBoxLayout(banda);
    butoane->setContentsMargins(4, 4, 4, 4);
    QMenu *adauga = ButonMeniu(*banda, RzMenuButtonAdauga, QStringLiteral("Adauga"));
    connect(adauga->addAction(QStringLiteral("Adauga parcela noua")), &QAction::triggered, this,
            &TPgeTerenuriProp::PopupMenuParceleAdaugaOnClick);
    AdaugaParcelaInstrainata = adauga->addMenu(QStringLiteral("Adauga parcela instrainata"));
    QMenu *sterge = ButonMeniu(*banda, RzMenuButtonSterge, QStringLiteral("Sterge"));
    // Either menu refreshes the list of alienated parcels each time it opens.
    for (QMenu *meniu : {adauga, sterge})
        connect(meniu, &QMenu::aboutToShow, this, &TPgeTerenuriProp::PopupMenuParceleAdaugaOnPopup);
    connect(sterge->addAction(QStringLiteral("Sterge parcela din evidenta omului (vandut / instrainat)")),
            &QAction::triggered, this,
            &TPgeTerenuriProp::StergeParcelaDinEvidentaOmuluiVandutInstrainatClick);
    connect(sterge->addAction(QStringLiteral("Sterge parcela definitiv (eroare de operare)")),
            &QAction::triggered, this, &TPgeTerenuriProp::StergeParcelaDefinitivEroareDeOperareClick);
    butoane->addStretch(1);
    asezare->addWidget(banda);

    // Every line of Gb is treated as a TLinieParcela. continut maps a grid column to its content
    // through coloaneParcele_, which InitStructura rebuilds together with the columns; at() throws
    // for a column outside it.
    auto linie = [](TZubVirtualGridLine *o) -> TLinieParcela & { return *static_cast<TLinieParcela *>(o); };
    auto continut = [this](int c) { return coloaneParcele_.at(std::size_t(c)); };
    Gb->OnGetCellValue = [linie, continut](TZubVirtualGridLine *o, int c, TZubValoareDate &v) {
        v = ValoareParcela(linie(o), continut(c));
    };
    Gb->OnPotEdita = [continut](TZubVirtualGridLine *, int c, bool &poate) {
        poate = TModelParcele::PoateEdita(continut(c));
    };
    Gb->OnVerificaValoare = [this, linie, continut](TZubVirtualGridLine *o, int c, const TZubValoareDate &v) {
        parcele_->VerificaValoare(linie(o), continut(c), v);
    };
    // After a value is stored, the centralizer is summed again, row heights are refitted because a
    // longer text may take more lines, and the grid is repainted.
    Gb->OnSetCellValue = [this, linie, continut](TZubVirtualGridLine *o, int c, TZubValoareDate &v) {
        parcele_->Stocheaza(linie(o), continut(c), v, Gb->IdVariantaAleasa);
        RecalculeazaCentralizator();
        Gb->PotrivesteInaltimileRandurilor();
        Gb->InvalidateGrid(QStringLiteral("SetCellValue"));
    };
    Gb->OnGetVarianteText =
        [this, linie, continut](TZubVirtualGridLine *o, int c, TListaLiniiDeDateFiltrareCautareLink &lista,
                                QString &mesaj) { parcele_->Variante(linie(o), continut(c), lista, mesaj); };
    // Columns the model will not let the clerk edit get the total colour.
    Gb->OnFormatCell = [continut](TZubVirtualGridLine *, int c, TColor &fundal, TZubFont &) {
        if (!TModelParcele::PoateEdita(continut(c)))
            fundal = CuloareTotal;
    };
    return TabSheet3;
}

void TPgeTerenuriProp::PopupMenuParceleAdaugaOnClick()
{
    parcele_->AdaugaParcela();
    Gb->InvalidateGrid(QStringLiteral("Adauga"));
}

void TPgeTerenuriProp::PopupMenuParceleAdaugaOnPopup()
{
    AdaugaParcelaInstrainata->clear();
    // The submenu is rebuilt from scratch at each opening, and each action captures its parcel's
    // id and title by value.
    for (const auto &[id, titlu] : TModelParcele::ParceleInstrainate())
        connect(AdaugaParcelaInstrainata->addAction(titlu), &QAction::triggered, this,
                [this, id = id, titlu = titlu] {
                    // Only a successful takeover leads to a new sum and a repaint.
                    if (parcele_->PreiaParcela(id, titlu)) {
                        RecalculeazaCentralizator();
                        Gb->InvalidateGrid(QStringLiteral("Preluare"));
                    }
                });
}

void TPgeTerenuriProp::StergeParcelaDinEvidentaOmuluiVandutInstrainatClick()
{
    // Nothing happens when there is no current line.
    if (auto *linie = static_cast<TLinieParcela *>(Gb->LiniaCurenta()))
        if (parcele_->InstraineazaParcela(*linie))
            Gb->InvalidateGrid(QStringLiteral("Instrainare"));
}

void TPgeTerenuriProp::StergeParcelaDefinitivEroareDeOperareClick()
{
    if (auto *linie = static_cast<TLinieParcela *>(Gb->LiniaCurenta())) {
        // The deletion runs between BeginUpdate and EndUpdate, and the centralizer is summed again
        // only when a parcel was actually removed.
        Gb->BeginUpdate();
        const bool sters = parcele_->StergeParcela(*linie);
        Gb->EndUpdate();
        if (sters)
            RecalculeazaCentralizator();
    }
}

QWidget *TPgeTerenuriProp::ConstruiesteTabPaduri()
{
    struct TColoana
    {
        const char *Nume, *Umbrela1, *Umbrela2;
        TZubTipDeDateColoana Tip;
        TZubAliniere Aliniere;
        int Latime;
    };
    // In the order of TColoanaPadure; narrower than the form had them, so that the
    // grid fits beside the centralizer on a 1366 screen (long texts take more lines).
    static const TColoana coloane[NrColoanePadure] = {
        {"Localitate", "", "", atString, taLeftJustify, 104},
        {"Proprietar", "", "", atString, taLeftJustify, 128},
        {"Cod rand", "", "", atString, taCenter, 40},
        {"Unitatea de producţie (U.P.)", "", "", atString, taLeftJustify, 88},
        {"Unitatea amenajistică (U.A.)", "", "", atString, taLeftJustify, 88},
        {"ha", "Suprafaţa", "Totală din care:", atInteger, taRightJustify, 48},
        {"ar", "Suprafaţa", "Totală din care:", atCurrency4Zecimale, taRightJustify, 64},
        {"ha", "Suprafaţa", "în gr. fcţ cu vârsta > 20 ani", atInteger, taRightJustify, 80},
        {"ar", "Suprafaţa", "în gr. fcţ cu vârsta > 20 ani", atCurrency4Zecimale, taRightJustify, 88},
        {"Gospodarie", "Mentiuni", "", atString, taLeftJustify, 104},
        {"Generale", "Mentiuni", "", atString, taLeftJustify, 104},
    };
    TabSheet4 = new QWidget;
    auto *asezare = new QVBoxLayout(TabSheet4);
    asezare->setContentsMargins(0, 0, 0, 0);
    asezare->setSpacing(0);
    Gc = new TZubVirtualGrid(TabSheet4);
    Gc->setObjectName(QStringLiteral("Gc"));
    asezare->addWidget(Gc, 1);
    Gc->BeginUpdate();
    // Column i takes row i of the table, so grid column numbers match TColoanaPadure in the
    // callbacks. The code column is the only string column that never wraps.
    for (int i = 0; i < NrColoanePadure; ++i) {
        const TColoana &d = coloane[i];
        TZubVirtualGridColumn *c = Gc->Coloane().Add();
        c->SetNumeColoana(QString::fromUtf8(d.Nume));
        c->SetUmbrela1(QString::fromUtf8(d.Umbrela1));
        c->SetUmbrela2(QString::fromUtf8(d.Umbrela2));
        c->SetTipDeDate(d.Tip);
        c->SetWidth(d.Latime);
        c->GetStil(1).SetAliniere(d.Aliniere);
        c->LungimeMaxima = TModelPaduri::LungimeColoana(i);
        c->AllowMultiLineGridPrint = d.Tip == atString && i != cpCodRand;
    }
    // The code column is shaded like totals, and OnFormatCell shades its cells the same way.
    Gc->Coloane()[cpCodRand]->GetStil(1).SetCuloareBackgroundNormal(CuloareTotal);
    Gc->SetNrColoaneFixe(0);
    Gc->SetHeaderHeight(64); // two group captions above the surfaces
    Gc->EndUpdate();
    // Created only after the columns exist, on the grid's line list.
    paduri_ = std::make_unique<TModelPaduri>(Gc->Linii());

    auto *banda = new QWidget(TabSheet4);
    auto *butoane = new QHBoxLayout(banda);
    butoane->setContentsMargins(4, 4, 4, 4);
    connect(
        ButonMeniu(*banda, RzMenuButton1, QStringLiteral("Adauga"))->addAction(QStringLiteral("Padure noua")),
        &QAction::triggered, this, &TPgeTerenuriProp::MenuItem1Click);
    connect(ButonMeniu(*banda, RzMenuButton2, QStringLiteral("Sterge"))
                ->addAction(QStringLiteral("Sterge padure definitiv (eroare de operare)")),
            &QAction::triggered, this, &TPgeTerenuriProp::MenuItem5Click);
    butoane->addStretch(1);
    asezare->addWidget(banda);

    auto linie = [](TZubVirtualGridLine *o) -> TLiniePadure & { return *static_cast<TLiniePadure *>(o); };
    Gc->OnGetCellValue = [linie](TZubVirtualGridLine *o, int c, TZubValoareDate &v) {
        v = linie(o).Valoare(c);
    };
    Gc->OnPotEdita = [](TZubVirtualGridLine *, int c, bool &poate) { poate = TModelPaduri::PoateEdita(c); };
    Gc->OnVerificaValoare = [this, linie](TZubVirtualGridLine *o, int c, const TZubValoareDate &v) {
        paduri_->VerificaValoare(linie(o), c, v);
    };
    // Unlike parcels, a forest edit leaves the centralizer untouched.
    Gc->OnSetCellValue = [this, linie](TZubVirtualGridLine *o, int c, TZubValoareDate &v) {
        paduri_->Stocheaza(linie(o), c, v, Gc->IdVariantaAleasa);
        Gc->PotrivesteInaltimileRandurilor();
    };
    // The choices depend only on the column, not on the line.
    Gc->OnGetVarianteText = [](TZubVirtualGridLine *, int c, TListaLiniiDeDateFiltrareCautareLink &lista,
                               QString &mesaj) { TModelPaduri::Variante(c, lista, mesaj); };
    Gc->OnFormatCell = [](TZubVirtualGridLine *, int c, TColor &fundal, TZubFont &) {
        if (c == cpCodRand)
            fundal = CuloareTotal;
    };
    return TabSheet4;
}

void TPgeTerenuriProp::MenuItem1Click()
{
    // Row heights are refitted so that the new row gets its own height.
    paduri_->AdaugaPadure();
    Gc->PotrivesteInaltimileRandurilor();
}

void TPgeTerenuriProp::MenuItem5Click()
{
    if (auto *linie = static_cast<TLiniePadure *>(Gc->LiniaCurenta()))
        if (paduri_->StergePadure(*linie))
            Gc->PotrivesteInaltimileRandurilor();
}

void TPgeTerenuriProp::InitStructura()
{
    // Emptied before tab a is prepared again, then refilled with the id, code and name of each of
    // its non-total rows.
    ListaCategFol.clear();
    paginaA_->InitStructura();
    // the total's columns look like the name and code: they are not typed
    for (int c = 2; c < 4; ++c)
        Ga->Coloane()[c]->GetStil(1).SetCuloareBackgroundNormal(CuloareTotal);
    centralizator_->InitStructura();
    const TModelGridCapitol &a = ModelTeren();
    for (int i = 0; i < a.Count(); ++i) {
        const TLinieValori &linie = *a.Linie(i);
        if (!linie.EsteTotal())
            ListaCategFol.push_back({linie.Id, linie.CodRand, linie.Denumire});
    }
    // Both the tab set and the parcel columns depend on DM->AnulDeLucru, so they are read again at
    // every preparation.
    const std::array<bool, 3> taburi = TaburiTerenuri(DM->AnulDeLucru);
    const TStructuraParcele parcele = StructuraParcele(DM->AnulDeLucru);
    Gb->BeginUpdate();
    // Rows, columns and the column map are all emptied before the new year's columns are added,
    // keeping coloaneParcele_ index for index with Gb's columns.
    parcele_->Clear();
    Gb->Coloane().Clear();
    coloaneParcele_.clear();
    for (const TColoanaParcela &c : parcele.Coloane) {
        TZubVirtualGridColumn *col = Gb->Coloane().Add();
        col->SetNumeColoana(c.Nume);
        col->SetTipDeDate(c.Tip);
        col->SetWidth(c.Latime);
        col->SetUmbrela1(c.Umbrela1);
        col->SetUmbrela2(c.Umbrela2);
        col->GetStil(1).SetAliniere(c.Aliniere);
        col->LungimeMaxima = LungimeTextParcela(c.Continut);
        // a text wider than its column takes more lines, never a cut
        col->AllowMultiLineGridPrint = c.Tip == atString && c.Continut != TContinutParcela::Instrainat &&
                                       c.Continut != TContinutParcela::CodRand;
        coloaneParcele_.push_back(c.Continut);
    }
    Gb->SetNrColoaneFixe(0);
    Gb->SetHeaderHeight(parcele.InaltimeHeader);
    Gb->EndUpdate();
    paduri_->Clear();
    Gc->InvalidateGrid(QStringLiteral("InitStructura"));
    // Tab i shows only if the year's period lists it, and the current tab goes back to a.
    for (int i = 0; i < 3; ++i)
        RzPageControl1->setTabVisible(i, taburi[std::size_t(i)]);
    RzPageControl1->setCurrentIndex(0);
}

void TPgeTerenuriProp::ClearPozitie()
{
    paginaA_->ClearPozitie();
    parcele_->Clear();
    Gb->InvalidateGrid(QStringLiteral("ClearPozitie"));
    RecalculeazaCentralizator();
    paduri_->Clear();
    Gc->InvalidateGrid(QStringLiteral("ClearPozitie"));
    RzPageControl1->setCurrentIndex(0);
}

void TPgeTerenuriProp::LoadPozitie(int IdR)
{
    // Clearing first means that a part which loads nothing shows empty rather than the previous
    // household.
    ClearPozitie();
    paginaA_->LoadPozitie(IdR);
    parcele_->Load(IdR);
    Gb->PotrivesteInaltimileRandurilor();
    Gb->InvalidateGrid(QStringLiteral("LoadPozitie"));
    // The centralizer is summed from the freshly loaded parcels.
    RecalculeazaCentralizator();
    paduri_->Load(IdR);
    Gc->PotrivesteInaltimileRandurilor();
}

void TPgeTerenuriProp::SavePozitie(int IdR)
{
    paginaA_->SavePozitie(IdR);
    parcele_->Save(IdR);
    paduri_->Save(IdR);
}

bool TPgeTerenuriProp::TabVizibil(int tab) const
{
    // Reads the period again on each call; tab is 0 to 2.
    return TaburiTerenuri(DM->AnulDeLucru)[std::size_t(tab)];
}

bool TPgeTerenuriProp::ValidatePozitie(int)
{
    // A hidden tab is not validated, so a year without tab c validates only the parcels. If the
    // parcels fail, the forests are not checked.
    return (!TabVizibil(1) || parcele_->Valideaza()) && (!TabVizibil(2) || paduri_->Valideaza());
}

void TPgeTerenuriProp::InsertPozitie(int IdR)
{
    // An insert saves the same way as an update, using the new household's id.
    SavePozitie(IdR);
}

void TPgeTerenuriProp::DupaCommit()
{
    paginaA_->DupaCommit();
    parcele_->DupaCommit();
    paduri_->DupaCommit();
}

void TPgeTerenuriProp::DupaRollback()
{
    paginaA_->DupaRollback();
    parcele_->DupaRollback();
    paduri_->DupaRollback();
}

std::vector<TSuprafataParcela> TPgeTerenuriProp::Parcele() const
{
    std::vector<TSuprafataParcela> parcele;
    // One entry per grid line, in grid order; each line gives its category and areas through
    // PentruCentralizator.
    for (int i = 0; i < Gb->Linii().Count(); ++i)
        parcele.push_back(static_cast<TLinieParcela *>(Gb->Linii()[i])->PentruCentralizator());
    return parcele;
}

void TPgeTerenuriProp::RecalculeazaCentralizator()
{
    // Sums into the centralizer's model, then repaints its grid.
    CentralizeazaParcele(ModelCentralizator(), Parcele());
    Gbt->InvalidateGrid(QStringLiteral("Centralizator"));
}

} // namespace glebar
