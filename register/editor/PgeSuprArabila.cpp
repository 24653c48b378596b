/*
 * Builds the arable-land page: three tabbed grids whose presence per year comes from the register
 * period, plus a "Vizibilitate" menu above grid a. Grid a loads only crops marked VIZIBIL = 'D'.
 * The menu is rebuilt from the working year's nomenclature in InitStructura, before the grids are
 * prepared. Clicking an item runs AscundeCultura or AratiCultura, which change the flag in a
 * committed transaction and then remove or append the row in grid a's model without reloading.
 * idR_ and idSalvat_ track the household, so that a crop shown again is filled for the household
 * actually on screen.
 */
#include "register/editor/PgeSuprArabila.h"

#include "foundation/controls/ButonMeniu.h"
#include "foundation/text/WinUtil.h"
#include "platform/core/Exceptions.h"
#include "platform/database/Query.h"
#include "platform/ui/ApplicationHandler.h"
#include "register/DM.h"
#include "register/Intrebari.h"
#include "register/PerioadeRegistru.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

namespace glebar {

namespace {

// Grids b and c: one decimal area column, in square metres, with no upper caption.
TDescriptorGrid GridMetriPatrati(const char *tabel)
{
    TDescriptorGrid d = DescriptorGrid(tabel);
    d.NumeColoanaDenumire = QStringLiteral("Denumirea culturii");
    d.Structura = [](int) {
        TStructuraGrid s;
        s.Coloane = {{0, TParteCamp::Zecimal, QStringLiteral("Suprafata (mp)"), QString(), 96}};
        return s;
    };
    d.CreeazaLinie = FabricaLinie<TLinieValori>();
    return d;
}

// The crops of grid a, whose visibility the menu sets.
const TTabelCapitol &Culturi()
{
    return TabelCapitol("SUPR_ARABILA");
}

// A statement over the crops: %1 the nomenclature, %2 its id column (parameter :ID),
// %3 the data table, %4 its area column.
QString SqlCulturi(const char *sql)
{
    // Each placeholder is replaced by the chapter table's names; %4 takes the first of its value
    // columns, so the table must list at least one.
    const TTabelCapitol &t = Culturi();
    return QString::fromLatin1(sql)
        .replace(QStringLiteral("%1"), QLatin1String(t.Nomenclator))
        .replace(QStringLiteral("%2"), QLatin1String(t.ColoanaId))
        .replace(QStringLiteral("%3"), QLatin1String(t.TabelDate))
        .replace(QStringLiteral("%4"), QLatin1String(t.Valori.front().Coloana));
}

const TDescriptorGrid &GridA()
{
    static const TDescriptorGrid d = [] {
        // Only the crops shown; the menu lists the hidden ones too.
        TDescriptorGrid d = DescriptorGrid(Culturi().TabelDate, {.Conditie = "VIZIBIL = 'D'"});
        d.NumeColoanaDenumire = QStringLiteral("Cultura");
        d.UmbrelaDenumire = QStringLiteral("A");
        d.UmbrelaCod = QStringLiteral("B");
        d.Structura = [](int) {
            TStructuraGrid s;
            s.Coloane = ColoaneSuprafata(0, QStringLiteral("1"), QStringLiteral("Suprafata"));
            return s;
        };
        d.CreeazaLinie = FabricaLinie<TLinieValori>();
        return d;
    }();
    return d;
}

const TDescriptorGrid &GridB()
{
    static const TDescriptorGrid d = GridMetriPatrati("SUPR_SERE_SOLARII");
    return d;
}

const TDescriptorGrid &GridC()
{
    static const TDescriptorGrid d = GridMetriPatrati("SUPR_GRADINI_FAM");
    return d;
}

// Shows or hides a crop of the working year's nomenclature, inside the transaction in use.
void SeteazaVizibil(int idSuprArabila, bool vizibil)
{
    // Runs in the caller's transaction gTr, so committing or rolling back is left to the caller.
    // The AN filter limits the change to the working year's nomenclature row.
    Query q(*gTr);
    QueryFolosit folosit(q, SqlCulturi("update %1 set VIZIBIL = :VIZIBIL where (%2 = :ID) and (AN = :AN)"));
    q.ParamByName("VIZIBIL").SetAsString(vizibil ? QStringLiteral("D") : QStringLiteral("N"));
    q.ParamByName("ID").SetAsInteger(idSuprArabila);
    q.ParamByName("AN").SetAsInteger(DM->AnulDeLucru);
    q.ExecQuery();
}

} // namespace

QString TitluCultura(const QString &codRand, const QString &denumire)
{
    // Example: code "7" and name "Grau" give "007 | Grau".
    return CompleteazaLaStanga(codRand, 3, QLatin1Char('0')) + QStringLiteral(" | ") + denumire;
}

TPgeSuprArabila::TPgeSuprArabila(QWidget *parent) : TPaginaGriduri(Descriptor(), parent)
{
    // A bar holding the menu button is inserted at the top of tab 0's layout, above grid a.
    auto *bara = new QHBoxLayout;
    bara->setContentsMargins(4, 2, 4, 0);
    RzMenuButton1 = new QToolButton(this);
    RzMenuButton1->setText(QStringLiteral("Vizibilitate"));
    PregatesteButonMeniu(*RzMenuButton1);
    RzMenuButton1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    PopupMenu1 = new QMenu(RzMenuButton1);
    RzMenuButton1->setMenu(PopupMenu1);
    bara->addWidget(RzMenuButton1);
    bara->addStretch(1);
    AsezareTab(0)->insertLayout(0, bara);
    // QMenu::triggered arrives after the menu has already flipped the item's check mark, which
    // OnClickCfgSuprAarabila undoes.
    connect(PopupMenu1, &QMenu::triggered, this, &TPgeSuprArabila::OnClickCfgSuprAarabila);
}

const TDescriptorPagina &TPgeSuprArabila::Descriptor()
{
    static const TDescriptorPagina d{
        QStringLiteral("Suprafata arabila"),
        {{QStringLiteral("a) Suprafata arabila situata \npe raza localitatii"), &GridA(),
          QStringLiteral("Ga")},
         {QStringLiteral("b) Suprafata cultivata in sere \nsi solarii pe raza localitatii"), &GridB(),
          QStringLiteral("Gb")},
         {QStringLiteral("c) Suprafata cultivata cu legume \nin gradinile familiale pe raza localitatii"),
          &GridC(), QStringLiteral("Gc")}},
        [](int an) -> std::vector<bool> {
            // Each register period lists which of the three sections exist. A year with no period
            // throws, so the page cannot be prepared for it.
            if (const TPerioadaRegistru *perioada = PerioadaAnului(an))
                return std::vector<bool>(perioada->SectiuniCapitolIV.begin(),
                                         perioada->SectiuniCapitolIV.end());
            throw Exception(QStringLiteral("Nu cunosc structura paginii pt anul: %1").arg(an));
        }};
    return d;
}

void TPgeSuprArabila::ConstruiesteMeniu()
{
    // Emptied first, so that items from an earlier preparation do not pile up.
    PopupMenu1->clear();
    TransactionGuard garda(*gTr, TransactionGuard::JoinActive);
    Query q(*gTr);
    QueryFolosit folosit(q, SqlCulturi("select %2, COD_RAND, DENUMIRE, FORMULA, VIZIBIL from %1 "
                                       "where (AN = :AN) order by COD_RAND_INT, COD_RAND"));
    q.ParamByName("AN").SetAsInteger(DM->AnulDeLucru);
    // Rows come in COD_RAND_INT order, then COD_RAND, so the items follow the nomenclature's row
    // order.
    for (q.Open(); !q.Eof(); q.Next()) {
        if (!q.FieldByName("FORMULA").AsStringOrEmpty().trimmed().isEmpty())
            continue; // totals are not hidden
        QAction *item = PopupMenu1->addAction(TitluCultura(q.FieldByName("COD_RAND").AsStringOrEmpty(),
                                                           q.FieldByName("DENUMIRE").AsStringOrEmpty()));
        // Field 0 is the id column (%2). ItemCultura and the click handlers find the crop by this
        // data.
        item->setData(q.Fields(0).AsInteger());
        item->setCheckable(true);
        // Only 'D' marks a crop as shown; any other value, empty included, leaves the item
        // unchecked.
        item->setChecked(q.FieldByName("VIZIBIL").AsStringOrEmpty() == QLatin1String("D"));
    }
}

void TPgeSuprArabila::InitStructura()
{
    // The menu is filled before the base class prepares the grids.
    ConstruiesteMeniu();
    TPaginaGriduri::InitStructura();
}

void TPgeSuprArabila::LoadPozitie(int IdR)
{
    TPaginaGriduri::LoadPozitie(IdR);
    // Remembered so that AratiCultura can fill a row for this household.
    idR_ = IdR;
}

void TPgeSuprArabila::SavePozitie(int IdR)
{
    // Not copied into idR_ yet, since the save may still be rolled back; DupaCommit takes it over.
    idSalvat_ = IdR;
    TPaginaGriduri::SavePozitie(IdR);
}

void TPgeSuprArabila::InsertPozitie(int IdR)
{
    // An insert gives the new household's id, which becomes idR_ only after the commit.
    idSalvat_ = IdR;
    TPaginaGriduri::InsertPozitie(IdR);
}

void TPgeSuprArabila::ClearPozitie()
{
    TPaginaGriduri::ClearPozitie();
    // -1 marks a household not yet stored.
    idR_ = -1;
}

void TPgeSuprArabila::DupaCommit()
{
    TPaginaGriduri::DupaCommit();
    // Example: a new household inserted as 42 makes idR_ 42 once committed, so a crop shown later
    // is filled with its stored values.
    idR_ = idSalvat_;
}

QAction *TPgeSuprArabila::ItemCultura(int idSuprArabila) const
{
    // Linear search over the menu's actions by their integer data; the first match is returned.
    for (QAction *a : PopupMenu1->actions())
        if (a->data().toInt() == idSuprArabila)
            return a;
    return nullptr;
}

void TPgeSuprArabila::OnClickCfgSuprAarabila(QAction *item)
{
    // A null action is ignored.
    if (!item)
        return;
    // The menu has toggled the mark already: put it back, the command decides.
    const bool aratata = !item->isChecked();
    // Example: clicking a shown crop's item turns its check mark off, so aratata is true. The mark
    // is set back to checked until AscundeCultura succeeds.
    item->setChecked(aratata);
    // Exceptions from the database work go to RuleazaCuHandler instead of leaving the slot; the
    // mark then stays as restored above.
    RuleazaCuHandler([&] {
        if (aratata)
            AscundeCultura(*item);
        else
            AratiCultura(*item);
    });
}

void TPgeSuprArabila::AscundeCultura(QAction &item)
{
    const int id = item.data().toInt();
    TModelGridCapitol &m = Model(0);
    // Null when grid a holds no row for the crop.
    TLinieValori *linie = m.LinieCuId(id);
    {
        // A transaction of its own, so the check and the flag change are committed together or not
        // at all.
        TransactionGuard garda(*gTr);
        bool areSuprafete = false;
        {
            Query q(*gTr);
            QueryFolosit folosit(
                q, SqlCulturi("select sum(%4) as SUMA from %3 where (AN = :AN) and (%2 = :ID)"));
            q.ParamByName("AN").SetAsInteger(DM->AnulDeLucru);
            q.ParamByName("ID").SetAsInteger(id);
            q.Open();
            Field &suma = q.FieldByName("SUMA");
            // A null sum, when there are no rows, or a zero sum counts as empty. Any nonzero total
            // for the year, from any household, blocks hiding.
            areSuprafete = !suma.IsNull() && suma.AsCurrency() != 0;
        }
        // What the clerk typed for the open household counts too: hiding the
        // row would drop it from the save.
        if (areSuprafete || (linie && linie->AreValori())) {
            // Nothing was written: the transaction is rolled back and the item keeps its checked
            // mark.
            garda.Rollback();
            Intrebari().Mesaj(QStringLiteral("Aceasta categorie contine suprafete"));
            return;
        }
        SeteazaVizibil(id, false);
        garda.Commit();
    }
    // The row leaves the model only after the commit has succeeded, so a failed commit leaves grid
    // a as it was.
    if (linie) {
        m.StergeLinie(*linie);
        Grid(0).G->InvalidateGrid(QStringLiteral("Vizibilitate"));
    }
    // The check mark is cleared only on success.
    item.setChecked(false);
}

void TPgeSuprArabila::AratiCultura(QAction &item)
{
    const int id = item.data().toInt();
    QString cod, denumire, formula;
    bool gasit = false;
    {
        TransactionGuard garda(*gTr);
        {
            Query q(*gTr);
            QueryFolosit folosit(
                q,
                SqlCulturi("select %2, COD_RAND, DENUMIRE, FORMULA from %1 where (%2 = :ID) and (AN = :AN)"));
            q.ParamByName("ID").SetAsInteger(id);
            q.ParamByName("AN").SetAsInteger(DM->AnulDeLucru);
            q.Open();
            // A crop absent from the working year's nomenclature leaves gasit false, so no row is
            // added to grid a.
            if (!q.Eof()) {
                gasit = true;
                cod = q.FieldByName("COD_RAND").AsStringOrEmpty();
                denumire = q.FieldByName("DENUMIRE").AsStringOrEmpty();
                formula = q.FieldByName("FORMULA").AsStringOrEmpty();
            }
        }
        SeteazaVizibil(id, true);
        garda.Commit();
    }
    // At the end of grid a until the page is prepared again, with what the
    // household has stored for the crop: a stored row is updated, not inserted twice.
    TModelGridCapitol &m = Model(0);
    if (gasit && !m.LinieCuId(id)) {
        // The row is built from idR_, which is -1 for a household not yet stored, together with
        // the crop's id, code, name and formula read above.
        m.AdaugaLinie(idR_, id, cod, denumire, formula);
        Grid(0).G->InvalidateGrid(QStringLiteral("Vizibilitate"));
    }
    item.setChecked(true);
}

} // namespace glebar
