/*
 * A nomenclature page and its add/modify dialog, both laid out from one TDescriptorNomenclator.
 * The page fills VT from TNomenclator::Incarca, keeping linii_ in the same order as the tree rows,
 * so a row's index is also its index in linii_. The page's Adauga and Modifica buttons open the
 * dialog, empty or filled from the selected row. The dialog writes through TNomenclator::Salveaza
 * and closes with 1, and only then does the page reload. Sterge asks first, then deletes and
 * reloads.
 */
#include "administration/configuration/FrmNomenclator.h"

#include "administration/configuration/ButonPagina.h"
#include "platform/ui/ApplicationHandler.h"
#include "register/Intrebari.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace glebar {

namespace {

// Descriptor texts are UTF-8 C strings; this turns them into QString.
QString L(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

// ---- The dialog ------------------------------------------------------------------

TAdaugaCategorieNomenclator::TAdaugaCategorieNomenclator(QWidget *owner, const TDescriptorNomenclator &d)
    : TAdaugaCategorieGeneric(owner), nomenclator_(d)
{
    setObjectName(L(d.Dialog));
    setWindowTitle(L(d.TitluDialog));
    Label1->setText(L(d.EtichetaCod));
    // The code label and edit show only when the descriptor names a code column.
    Label1->setVisible(d.ColoanaCod != nullptr);
    RzEdit1->setVisible(d.ColoanaCod != nullptr);
    // A length of 0 or less leaves the edit's default maximum.
    if (d.LungimeCod > 0)
        RzEdit1->setMaxLength(d.LungimeCod);
    RzEdit2->setMaxLength(d.LungimeDenumire);
    // The formula edit shows only for a formula column that is also editable.
    const bool formula = d.ColoanaFormula && d.FormulaEditabila;
    lbFormula->setVisible(formula);
    edFormula->setVisible(formula);
    if (formula)
        edFormula->setMaxLength(d.LungimeFormula);
    // The box says something only where the table keeps the flag.
    RzCheckBox1->setEnabled(d.AreVizibil);
    if (d.EtichetaUnitate) {
        Label3 = new QLabel(L(d.EtichetaUnitate), this);
        AdaugaControl(Label3);
    }
    // The extra check box exists only for a descriptor with ColoanaBifa; its object name depends
    // on whether there is a unit label.
    if (d.ColoanaBifa) {
        RzCheckBoxBifa = new QCheckBox(L(d.EtichetaBifa), this);
        RzCheckBoxBifa->setObjectName(d.EtichetaUnitate ? QStringLiteral("RzCheckBoxMp")
                                                        : QStringLiteral("RzCheckBoxCuExplicitare"));
        AdaugaControl(RzCheckBoxBifa);
    }
    connect(RzBitBtn1, &QPushButton::clicked, this, [this] { RzBitBtn1Click(); });
    // Sizes the dialog to the descriptor's width after every optional control has been added.
    Potriveste(d.LatimeDialog);
}

void TAdaugaCategorieNomenclator::Modifica(const TLinieTabel &linie)
{
    const TDescriptorNomenclator &d = nomenclator_.Descriptor();
    IdLinie = linie.Id;
    VersiuneLinie = linie.Versiune;
    RzEdit1->setText(linie.CodRand);
    // The code is locked while modifying when the descriptor says so; adding leaves it editable.
    RzEdit1->setReadOnly(d.CodFixLaModificare);
    RzEdit2->setText(linie.Denumire);
    if (d.ColoanaFormula)
        edFormula->setText(linie.Formula);
    RzCheckBox1->setChecked(linie.Vizibil == QLatin1String("D"));
    // This overrides the enabling set in the constructor, so a modified row follows
    // ScrieVizibilLaModificare, not AreVizibil.
    RzCheckBox1->setEnabled(d.ScrieVizibilLaModificare);
    if (RzCheckBoxBifa)
        RzCheckBoxBifa->setChecked(!linie.Formula.isEmpty());
    setWindowTitle(L(d.TitluModificare));
}

TValoriNomenclator TAdaugaCategorieNomenclator::Valori() const
{
    TValoriNomenclator v;
    v.Cod = RzEdit1->text();
    v.Denumire = RzEdit2->text();
    // The formula is read even when its edit is hidden, so an existing formula filled in by
    // Modifica still reaches the save.
    v.Formula = edFormula->text();
    v.Vizibil = RzCheckBox1->isChecked();
    // Without the optional check box, Bifa is false.
    v.Bifa = RzCheckBoxBifa && RzCheckBoxBifa->isChecked();
    // Carries the version read by Modifica (0 when adding), so Salveaza can write over that
    // version only.
    v.Versiune = VersiuneLinie;
    return v;
}

void TAdaugaCategorieNomenclator::RzBitBtn1Click()
{
    RuleazaCuHandler([this] {
        const QString refuz = nomenclator_.Salveaza(IdLinie, Valori());
        // A non-empty text is a refusal: it is shown and the dialog stays open with what was
        // typed. An empty text means the row was written.
        if (!refuz.isEmpty()) {
            Intrebari().Mesaj(refuz);
            return;
        }
        done(1);
    });
}

// ---- The page --------------------------------------------------------------------

TFrmNomenclator::TFrmNomenclator(QWidget *owner, const QVariant &parametru, const TDescriptorNomenclator &d)
    : TGenericFrmConfigurareAgricol(owner, parametru), nomenclator_(d)
{
    setObjectName(L(d.Pagina));
    auto *asezare = new QVBoxLayout(this);
    asezare->setContentsMargins(0, 0, 0, 0);
    asezare->setSpacing(0);

    VT = new QTreeWidget(this);
    VT->setRootIsDecorated(false);
    VT->setUniformRowHeights(true);
    VT->setAllColumnsShowFocus(true);
    VT->setSelectionBehavior(QAbstractItemView::SelectRows);
    VT->setColumnCount(int(d.Coloane.size()));
    QStringList titluri;
    for (const TColoanaNomenclator &c : d.Coloane)
        titluri << L(c.Titlu);
    VT->setHeaderLabels(titluri);
    for (int i = 0; i < int(d.Coloane.size()); ++i) {
        // never narrower than its caption
        const int titlu = VT->header()->fontMetrics().horizontalAdvance(titluri[i]) + 16;
        VT->setColumnWidth(i, std::max(d.Coloane[size_t(i)].Latime, titlu));
        if (d.Coloane[size_t(i)].Centrata)
            VT->headerItem()->setTextAlignment(i, Qt::AlignCenter);
    }
    asezare->addWidget(VT, 1);
    // Opening a line takes the same path as the Modifica button.
    DeschideLinia(VT, [this] { RzBitBtn2Click(); });

    auto *RzPanel1 = new QWidget(this);
    auto *banda = new QHBoxLayout(RzPanel1);
    banda->setContentsMargins(6, 6, 6, 6);
    RzBitBtn1 = new QPushButton(ImagineButon(0), QStringLiteral("Adauga"), RzPanel1);
    RzBitBtn2 = new QPushButton(ImagineButon(1), QStringLiteral("Modifica"), RzPanel1);
    RzBitBtn3 = new QPushButton(ImagineButon(2), QStringLiteral("Sterge"), RzPanel1);
    for (QPushButton *b : {RzBitBtn1, RzBitBtn2, RzBitBtn3})
        banda->addWidget(b);
    connect(RzBitBtn1, &QPushButton::clicked, this, [this] { RzBitBtn1Click(); });
    connect(RzBitBtn2, &QPushButton::clicked, this, [this] { RzBitBtn2Click(); });
    connect(RzBitBtn3, &QPushButton::clicked, this, [this] { RzBitBtn3Click(); });
    banda->addStretch(1);
    asezare->addWidget(RzPanel1);

    // The first load also runs under the handler, like every later reload.
    RuleazaCuHandler([this] { Incarca(); });
}

TFrmNomenclator::~TFrmNomenclator() = default;

void TFrmNomenclator::Incarca()
{
    const TDescriptorNomenclator &d = nomenclator_.Descriptor();
    // The selected row's id is taken before the tree and list are cleared, so that same row can be
    // selected again after the reload.
    const int selectat = LinieSelectata() ? LinieSelectata()->Id : -1;
    VT->clear();
    linii_.clear();
    linii_ = nomenclator_.Incarca();

    const QIcon bifa = QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton);
    // Rows are added in linii_ order, which LinieSelectata relies on to map a tree index back to a
    // row.
    for (const auto &linie : linii_) {
        auto *nod = new QTreeWidgetItem(VT);
        for (int i = 0; i < int(d.Coloane.size()); ++i) {
            const TColoanaNomenclator &c = d.Coloane[size_t(i)];
            switch (c.Camp) {
            case TCampNomenclator::Cod:
                nod->setText(i, linie->CodRand);
                break;
            case TCampNomenclator::Denumire:
                nod->setText(i, linie->Denumire);
                break;
            case TCampNomenclator::Formula:
                nod->setText(i, linie->Formula);
                break;
            case TCampNomenclator::Vizibil:
                // The flag columns show a check icon for "D" and nothing otherwise, never text.
                if (linie->Vizibil == QLatin1String("D"))
                    nod->setIcon(i, bifa);
                break;
            case TCampNomenclator::Standard:
                if (linie->Standard == QLatin1String("D"))
                    nod->setIcon(i, bifa);
                break;
            }
            if (c.Centrata)
                nod->setTextAlignment(i, Qt::AlignCenter);
        }
        if (linie->Id == selectat)
            VT->setCurrentItem(nod);
    }
    // Names are shown whole: their column widens to the longest.
    for (int i = 0; i < int(d.Coloane.size()); ++i)
        if (d.Coloane[size_t(i)].Camp == TCampNomenclator::Denumire) {
            // The name column ends at the widest of its current width, its descriptor width and
            // its longest text, so it never shrinks on reload.
            const int latime = std::max(VT->columnWidth(i), d.Coloane[size_t(i)].Latime);
            VT->resizeColumnToContents(i);
            VT->setColumnWidth(i, std::max(latime, VT->columnWidth(i)));
        }
}

TLinieTabel *TFrmNomenclator::LinieSelectata() const
{
    const int i = VT->indexOfTopLevelItem(VT->currentItem());
    // A missing current item gives index -1. A current item that is not selected also counts as no
    // selection.
    if (i < 0 || i >= int(linii_.size()) || !VT->currentItem()->isSelected())
        return nullptr;
    return linii_[size_t(i)].get();
}

void TFrmNomenclator::Selecteaza(int index)
{
    // An index outside the rows gives a null item, which clears the current item.
    VT->setCurrentItem(VT->topLevelItem(index));
}

void TFrmNomenclator::ArataDialog(const TLinieTabel *linie)
{
    RuleazaCuHandler([this, linie] {
        TAdaugaCategorieNomenclator dialog(this, nomenclator_.Descriptor());
        if (linie)
            dialog.Modifica(*linie);
        // The page reloads only when the dialog closed with 1, that is, after a successful save.
        if (Intrebari().ArataModal(dialog) == 1)
            Incarca();
    });
}

void TFrmNomenclator::RzBitBtn1Click()
{
    ArataDialog(nullptr);
}

void TFrmNomenclator::RzBitBtn2Click()
{
    if (const TLinieTabel *linie = LinieSelectata())
        ArataDialog(linie);
}

void TFrmNomenclator::RzBitBtn3Click()
{
    const TLinieTabel *linie = LinieSelectata();
    if (!linie)
        return;
    // Nothing is deleted unless the user confirms the descriptor's question for this row.
    if (!Intrebari().Intrebare(nomenclator_.IntrebareStergere(*linie)))
        return;
    RuleazaCuHandler([this, linie] {
        // Sterge runs before Incarca because the reload replaces linii_ and frees the row that
        // linie points to.
        nomenclator_.Sterge(*linie);
        Incarca();
    });
}

FabricaPaginaConfigurare FabricaFrmNomenclator(const char *pagina)
{
    // The descriptor is looked up once, when the factory is made. Every call then builds a new
    // page from it.
    const TDescriptorNomenclator *d = &DescriptorNomenclator(QString::fromUtf8(pagina));
    return
        [d](QWidget *owner, const QVariant &parametru) { return new TFrmNomenclator(owner, parametru, *d); };
}

} // namespace glebar
