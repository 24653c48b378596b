/*
 * Builds a dialog of filter controls and a grid in which only volume and position numbers can be
 * edited, then lists the working year's positions through that grid. All positions are read once
 * per sort order into citite_, and each filter change only picks rows from that copy. Every
 * control signal goes through Reactioneaza, which drops it while umplere_ is set during list
 * filling. Changed rows are marked Modificata: a reload first offers to save them, and Ok saves
 * them and closes.
 */
#include "administration/yearly/AranjeazaPozNrVol.h"

#include "foundation/grid/ActualizareGrid.h"
#include "foundation/grid/ColoaneFixe.h"
#include "platform/core/ValoriText.h"
#include "platform/database/Database.h"
#include "platform/database/IndexStatistics.h"
#include "platform/database/Query.h"
#include "platform/ui/ApplicationHandler.h"
#include "register/DM.h"
#include "register/Intrebari.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace glebar {

namespace {

// Column indices shared by the coloane array, OnPotEdita and both cell callbacks, so all of them
// must keep this order; NumarColoane sizes the array.
enum { ColTip, ColVol, ColPozNr, ColLocalitate, ColAdresa, ColCap, NumarColoane };

// Always item 0 of the street combo: Filtru maps index 0 to an empty street rather than comparing
// this text.
const QString ToateStrazile = QStringLiteral(" -= Toate strazile =- ");

} // namespace

TAranjeazaPozNrVol::TAranjeazaPozNrVol(QWidget *parent) : TGlebarDialog(parent)
{
    setWindowTitle(QStringLiteral("Aranjeaza pozitii nr. / volum"));
    resize(840, 600);
    auto *cadru = new QVBoxLayout(ClientPanel);

    auto *filtre = new QGridLayout;
    RzComboBox1 = new QComboBox(ClientPanel);
    RzComboBox2 = new QComboBox(ClientPanel);
    RzEdit1 = new QLineEdit(ClientPanel);
    RzEdit2 = new QLineEdit(ClientPanel);
    RzEdit1->setMaximumWidth(60);
    RzEdit2->setMaximumWidth(60);
    filtre->addWidget(new QLabel(QStringLiteral("Localitate:"), ClientPanel), 0, 0);
    filtre->addWidget(RzComboBox1, 0, 1);
    filtre->addWidget(new QLabel(QStringLiteral("Strada"), ClientPanel), 1, 0);
    filtre->addWidget(RzComboBox2, 1, 1);
    auto *numere = new QHBoxLayout;
    numere->addWidget(new QLabel(QStringLiteral("de la:"), ClientPanel));
    numere->addWidget(RzEdit1);
    numere->addWidget(new QLabel(QStringLiteral("pana la "), ClientPanel));
    numere->addWidget(RzEdit2);
    numere->addStretch();
    filtre->addWidget(new QLabel(QStringLiteral("Nr. de casa:"), ClientPanel), 2, 0);
    filtre->addLayout(numere, 2, 1);
    filtre->setColumnStretch(1, 1);

    // Creates a titled group with two check boxes and stores them through the pointer references,
    // so the caller's members are set once the group exists.
    const auto grupTipuri = [this](const QString &titlu, QCheckBox *&pf, QCheckBox *&pj) {
        auto *g = new QGroupBox(titlu, ClientPanel);
        auto *v = new QVBoxLayout(g);
        pf = new QCheckBox(QStringLiteral("Persoane fizice"), g);
        pj = new QCheckBox(QStringLiteral("Persoane juridice"), g);
        v->addWidget(pf);
        v->addWidget(pj);
        return g;
    };
    auto *sortare = new QGroupBox(QStringLiteral(" Sortare "), ClientPanel);
    auto *vs = new QVBoxLayout(sortare);
    RzRadioButton1 = new QRadioButton(QStringLiteral("Vol | Poz. nr."), sortare);
    RzRadioButton2 = new QRadioButton(QStringLiteral("Localitate | Str. | Nr."), sortare);
    RzRadioButton3 = new QRadioButton(QStringLiteral("Localitate | Alfabetic"), sortare);
    // Sortare falls back to VolPoz when neither of the other two buttons is checked, so this
    // starts the dialog in that order.
    RzRadioButton1->setChecked(true);
    for (QRadioButton *b : {RzRadioButton1, RzRadioButton2, RzRadioButton3})
        vs->addWidget(b);

    auto *sus = new QHBoxLayout;
    sus->addLayout(filtre, 1);
    sus->addWidget(grupTipuri(QStringLiteral("Localnici"), RzCheckBox1, RzCheckBox2));
    sus->addWidget(grupTipuri(QStringLiteral("Strainasi"), RzCheckBox3, RzCheckBox4));
    sus->addWidget(sortare);
    cadru->addLayout(sus);

    // G stays null until CreeazaGrid runs, so this must come before G is added to the layout.
    CreeazaGrid();
    cadru->addWidget(G, 1);

    connect(RzComboBox1, &QComboBox::currentIndexChanged, this,
            [this] { Reactioneaza(&TAranjeazaPozNrVol::RzComboBox1Change); });
    connect(RzComboBox2, &QComboBox::currentIndexChanged, this,
            [this] { Reactioneaza(&TAranjeazaPozNrVol::IncarcaPozitii); });
    for (QCheckBox *c : {RzCheckBox1, RzCheckBox2, RzCheckBox3, RzCheckBox4})
        connect(c, &QCheckBox::clicked, this, [this] { Reactioneaza(&TAranjeazaPozNrVol::IncarcaPozitii); });
    for (QLineEdit *e : {RzEdit1, RzEdit2})
        connect(e, &QLineEdit::textChanged, this,
                [this] { Reactioneaza(&TAranjeazaPozNrVol::IncarcaPozitii); });
    for (QRadioButton *b : {RzRadioButton1, RzRadioButton2, RzRadioButton3})
        connect(b, &QRadioButton::clicked, this,
                [this] { Reactioneaza(&TAranjeazaPozNrVol::IncarcaPozitii); });
    // If the save throws, RzBitBtn1Click leaves before accept(), so the dialog stays open.
    connect(RzBitBtn1, &QPushButton::clicked, this,
            [this] { RuleazaCuHandler([this] { RzBitBtn1Click(); }); });

    // FormCreate sets the combos with umplere_ raised, so no reload runs and the grid starts empty
    // until a control changes.
    FormCreate();
}

void TAranjeazaPozNrVol::Reactioneaza(void (TAranjeazaPozNrVol::*handler)())
{
    // While umplere_ is true, clear(), addItem() and setCurrentIndex() emit signals that are
    // ignored here.
    if (!umplere_)
        RuleazaCuHandler([this, handler] { (this->*handler)(); });
}

void TAranjeazaPozNrVol::CreeazaGrid()
{
    static const TColoanaFixa coloane[NumarColoane] = {
        {"Tip", atString, 42, taLeftJustify, "", "", 0},
        {"Vol", atInteger, 33, taCenter, "", "", 0},
        {"Poz. nr.", atInteger, 33, taRightJustify, "", "", 0},
        {"Localitate", atString, 128, taLeftJustify, "", "", 0},
        {"Adresa", atString, 256, taLeftJustify, "", "", 0},
        {"Cap gospodarie", atString, 256, taLeftJustify, "", "", 0},
    };
    G = new TZubVirtualGrid(ClientPanel);
    ConstruiesteColoaneFixe(*G, coloane, NumarColoane, 48);
    G->OnPotEdita = [](TZubVirtualGridLine *, int coloana, bool &poate) {
        // Only Vol and Poz. nr. can be edited; OnSetCellValue ignores every other column as well.
        poate = coloana == ColVol || coloana == ColPozNr;
    };
    G->OnGetCellValue = [](TZubVirtualGridLine *obj, int coloana, TZubValoareDate &v) {
        const TPozitieAranjare &p = static_cast<TLiniePozitii *>(obj)->Pozitie;
        switch (coloana) {
        case ColTip:
            v.SetAsString(TipScurt(p.Tip));
            break;
        case ColVol:
            v.SetAsInteger(p.Vol);
            break;
        case ColPozNr:
            v.SetAsInteger(p.PozNr);
            break;
        case ColLocalitate:
            v.SetAsString(p.Localitate);
            break;
        case ColAdresa:
            v.SetAsString(TextDinParti(QStringLiteral(", "), {{QStringLiteral("Str. "), p.Strada},
                                                              {QStringLiteral("nr."), p.NrCasa}}));
            break;
        case ColCap:
            v.SetAsString(p.CapGospodarie);
            break;
        default:
            break;
        }
    };
    G->OnSetCellValue = [](TZubVirtualGridLine *obj, int coloana, TZubValoareDate &v) {
        TPozitieAranjare &p = static_cast<TLiniePozitii *>(obj)->Pozitie;
        // Points to the field for the edited column, or null for any other column, which leaves
        // the row untouched.
        int *camp = coloana == ColVol ? &p.Vol : coloana == ColPozNr ? &p.PozNr : nullptr;
        // Typing back the same number does not mark the row, so it does not trigger the save
        // question on a reload.
        if (camp && *camp != v.GetAsInteger()) {
            *camp = v.GetAsInteger();
            p.Modificata = true;
        }
    };
}

void TAranjeazaPozNrVol::FormCreate()
{
    umplere_ = true;
    RzComboBox1->clear();
    // Data -1 stands for all localities: RzComboBox1Change then adds no streets.
    RzComboBox1->addItem(QStringLiteral(" -= Toate localitatile =- "), -1);
    {
        TransactionGuard garda(DM->Tr);
        Query q(DM->Tr);
        q.SetSQL(QStringLiteral("select ID_LOCALITATE, DENUMIRE from CFG_LOCALITATI"));
        for (q.Open(); !q.Eof(); q.Next())
            RzComboBox1->addItem(q.Fields(1).AsStringOrEmpty(), q.Fields(0).AsInteger());
    }
    RzComboBox1->setCurrentIndex(0);
    RzComboBox2->clear();
    RzComboBox2->addItem(ToateStrazile);
    RzComboBox2->setCurrentIndex(0);
    umplere_ = false;
}

void TAranjeazaPozNrVol::RzComboBox1Change()
{
    umplere_ = true;
    RzComboBox2->clear();
    RzComboBox2->addItem(ToateStrazile);
    const int idLocalitate = RzComboBox1->currentData().toInt();
    if (idLocalitate != -1)
        RzComboBox2->addItems(StraziLocalitate(DM->Tr, idLocalitate));
    // Under umplere_ the street combo's own signal is ignored, so IncarcaPozitii is called
    // directly below.
    RzComboBox2->setCurrentIndex(0);
    umplere_ = false;
    IncarcaPozitii();
}

TFiltruPozitii TAranjeazaPozNrVol::Filtru() const
{
    TFiltruPozitii f;
    // The index is -1 only when the combo is empty; the -1 result then matches the "all
    // localities" item.
    f.IdLocalitate = RzComboBox1->currentIndex() < 0 ? -1 : RzComboBox1->currentData().toInt();
    // Index 0 is ToateStrazile, which gives an empty street; any other index passes the street's
    // text.
    f.Strada = RzComboBox2->currentIndex() <= 0 ? QString() : RzComboBox2->currentText();
    f.DeLa = RzEdit1->text();
    f.PanaLa = RzEdit2->text();
    // The Tipuri slots are not in box order: local persons go to 1, local companies to 3,
    // non-resident persons to 2 and non-resident companies to 4.
    f.Tipuri[1] = RzCheckBox1->isChecked();
    f.Tipuri[3] = RzCheckBox2->isChecked();
    f.Tipuri[2] = RzCheckBox3->isChecked();
    f.Tipuri[4] = RzCheckBox4->isChecked();
    return f;
}

TSortarePozitii TAranjeazaPozNrVol::Sortare() const
{
    if (RzRadioButton2->isChecked())
        return TSortarePozitii::LocalitateStrada;
    if (RzRadioButton3->isChecked())
        return TSortarePozitii::LocalitateAlfabetic;
    return TSortarePozitii::VolPoz;
}

std::vector<TPozitieAranjare *> TAranjeazaPozNrVol::Pozitii() const
{
    std::vector<TPozitieAranjare *> pozitii;
    // Each pointer points into a grid line's own copy and stays valid only until Reciteste clears
    // the lines.
    for (int i = 0; i < G->Linii().Count(); ++i)
        pozitii.push_back(&static_cast<TLiniePozitii *>(G->Linii()[i])->Pozitie);
    return pozitii;
}

void TAranjeazaPozNrVol::IncarcaPozitii()
{
    const std::vector<TPozitieAranjare *> pozitii = Pozitii();
    // The question comes only when a shown row was edited. Answering no loses the edits, because
    // Reciteste rebuilds the rows from citite_.
    if (std::any_of(pozitii.begin(), pozitii.end(),
                    [](const TPozitieAranjare *p) { return p->Modificata; }) &&
        Intrebari().Intrebare(
            QStringLiteral("Exista modificari ale numerelor de pozitie din selectia dv. Dorit "
                           "sa salvati modificarile?"))) {
        SalveazaSauReciteste();
        sortareCitita_.reset(); // the numbers read before are no longer those stored
    }
    Reciteste();
}

void TAranjeazaPozNrVol::Reciteste()
{
    G->BeginUpdate();
    G->Linii().Clear();
    G->EndUpdate();
    const TSortarePozitii sortare = Sortare();
    // Example: switching from VolPoz to LocalitateStrada reads everything again, while changing
    // only the locality or the house numbers reuses citite_.
    if (sortareCitita_ != sortare) {
        citite_.clear();
        sortareCitita_.reset();
        // Reads with an empty filter so all of the year's positions stay in memory, and fills
        // versiuni_ for the save to compare against.
        citite_ = CitestePozitiiAranjare(DM->Tr, DM->AnulDeLucru, sortare, TFiltruPozitii{}, &versiuni_);
        sortareCitita_ = sortare;
    }
    const TFiltruPozitii filtru = Filtru();
    TActualizareGrid actualizare(G);
    for (const TPozitieAranjare &p : citite_)
        if (filtru.Trece(p))
            G->Linii().Add(std::make_unique<TLiniePozitii>(G->Linii(), p));
}

void TAranjeazaPozNrVol::SalveazaSauReciteste()
{
    try {
        // Pozitii() covers only the rows the filter shows, so hidden rows are never written.
        SalveazaPozitiiModificate(DM->Tr, DM->AnulDeLucru, Pozitii(), versiuni_);
    } catch (const EPozitiiModificateDeAltPost &) {
        // Clearing the stored order forces Reciteste to read again, dropping the edits. The
        // rethrow stops the caller before accept() or its own reload.
        sortareCitita_.reset();
        Reciteste();
        throw;
    }
    // a renumbering changes many keys at once: the optimiser is told
    RecomputeIndexStatistics(DM->Tr, {QStringLiteral("DATE_DE_IDENTIFICARE")});
}

void TAranjeazaPozNrVol::RzBitBtn1Click()
{
    SalveazaSauReciteste();
    accept();
}

} // namespace glebar
