/*
 * Edits the buildings chapter as one page of tabs: a first tab with the annex grid, then one tab
 * per dwelling-house kind of the working year, built anew by InitStructura. Each house tab owns a
 * TModelCasaDeLocuit that holds the year's material list and a TModelRanduriLibere of
 * TLinieConstrCuExp rows keyed by the kind's id. The tab routes the grid's cell reads, writes and
 * choice lists to that model. The page passes load, save, clear, validate, commit and rollback
 * first to the annex page and then to each house model. A house model writes only when a
 * fingerprint of its non-empty rows differs from the one taken at load or at the last commit, and
 * it takes the new fingerprint over only at DupaCommit.
 */
#include "register/editor/PgeConstructii.h"

#include "foundation/grid/ZubVGridEditorLogica.h"
#include "foundation/text/WideTools.h"
#include "platform/database/Query.h"
#include "register/DM.h"
#include "register/Intrebari.h"
#include "register/editor/GridRanduriLibere.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace glebar {

namespace {

// In the order of TColoanaCasa.
const TColoanaFixa ColoaneCasa[NrColoaneCasa] = {
    {"Nr", atInteger, 64, taCenter, "", "", 0},
    {"Suprafata", atIntegerDouaZecimale, 64, taRightJustify, "", "", 0},
    {"Anul", atInteger, 48, taCenter, "", "", 0},
    {"Cod material", atString, 48, taCenter, "Materiale de constructie", "", 0},
    {"Material", atString, 128, taLeftJustify, "Materiale de constructie", "", 0},
    {"Observatii", atString, 256, taLeftJustify, "", "", LungimeObservatiiCasa},
};

// coloana indexes ColoaneCasa with no bounds check, so it must be a TColoanaCasa value below
// NrColoaneCasa; the name it gives is the one error messages quote.
QString NumeColoanaCasa(int coloana)
{
    return QString::fromLatin1(ColoaneCasa[coloana].Nume);
}

} // namespace

// ---- Rows -------------------------------------------------------------------------------

void TLinieConstrCuExp::AnuleazaValori()
{
    // These are the values EsteGoala counts as empty: 0 for the numbers and -1 for "no material".
    Nr = 0;
    Suprafata = 0;
    Anul = 0;
    IdMatConstr = -1;
    Mentiuni.clear();
    CodMaterial.clear();
    Material.clear();
}

bool TLinieConstrCuExp::EsteGoala() const
{
    // The observations are trimmed, so a row holding only spaces still counts as empty; the code
    // and name of the material are not checked because they follow IdMatConstr.
    return Nr == 0 && Suprafata == 0 && Anul == 0 && IdMatConstr == -1 && Mentiuni.trimmed().isEmpty();
}

void TLinieConstrCuExp::Citeste(Query &q)
{
    Nr = q.FieldByName("NR").AsIntegerOrZero();
    Mentiuni = q.FieldByName("MENTIUNI").AsStringOrEmpty();
    Field &suprafata = q.FieldByName("SUPRAFATA");
    // square metres (four decimals) to whole hundredths, truncated toward zero
    Suprafata = suprafata.IsNull() ? 0 : int(suprafata.AsCurrency() / 100);
    // A null material becomes -1, the same "no material" that AnuleazaValori sets. Through the
    // left join, a material missing from the year's list keeps its id here while its code and name
    // come back empty.
    Field &material = q.FieldByName("ID_MAT_CONSTR");
    IdMatConstr = material.IsNull() ? -1 : material.AsInteger();
    Anul = q.FieldByName("ANUL").AsIntegerOrZero();
    CodMaterial = q.FieldByName("COD_MAT_CONSTR").AsStringOrEmpty();
    Material = q.FieldByName("DEN_MAT_CONSTR").AsStringOrEmpty();
}

// The row number argument is not used; the key columns of the insert are bound by the row model,
// and this binds only the row's own columns.
void TLinieConstrCuExp::Leaga(Query &q, int) const
{
    q.ParamByName("NR").SetAsInteger(Nr);
    // The inverse of the division in Citeste, so a value read and written back unchanged keeps its
    // hundredths; digits past the second decimal were already dropped on reading.
    q.ParamByName("SUPRAFATA").SetAsCurrency(Currency(Suprafata) * 100);
    q.ParamByName("ID_MAT_CONSTR").SetAsInteger(IdMatConstr);
    q.ParamByName("ANUL").SetAsInteger(Anul);
    q.ParamByName("MENTIUNI").SetAsString(Mentiuni);
}

// Maps a grid column to a field. The area goes out as the integer count of hundredths, typed as an
// integer with two decimals to match the column's atIntegerDouaZecimale.
TZubValoareDate TLinieConstrCuExp::Valoare(int coloana) const
{
    TZubValoareDate v;
    switch (coloana) {
    case ccNr:
        v.SetAsInteger(Nr);
        break;
    case ccSuprafata:
        v.SetAsIntegerDouaZecimale(Suprafata);
        break;
    case ccAnul:
        v.SetAsInteger(Anul);
        break;
    case ccCodMaterial:
        v.SetAsString(CodMaterial);
        break;
    case ccMaterial:
        v.SetAsString(Material);
        break;
    case ccObservatii:
        v.SetAsString(Mentiuni);
        break;
    default:
        // A column outside TColoanaCasa is refused rather than shown as an empty value.
        throw Exception(QStringLiteral("Nu cunosc structura coloanei %1").arg(coloana));
    }
    return v;
}

// ---- One house kind -----------------------------------------------------------------------

const TDescriptorRanduriLibere &TModelCasaDeLocuit::Descriptor()
{
    // Built on the first call and shared by every house-kind model; only the key value, set in the
    // constructor, differs between kinds.
    static const TDescriptorRanduriLibere d = [] {
        // the table and its kind column (%1, %2) from the catalogue; the row binds its own columns
        const TTabelCapitol &t = CaseDeLocuit();
        // tabel fills %1 and id fills %2 in both statements, so the kind column is a parameter of
        // its own name.
        const QString tabel = QLatin1String(t.TabelDate), id = QLatin1String(t.ColoanaId);
        TDescriptorRanduriLibere d;
        d.TabelDate = tabel;
        // A building whose material is not in the year's list is read all the same.
        d.SqlIncarcare =
            QStringLiteral(
                "select CCE.RDB$RECORD_VERSION, CCE.NR, CCE.MENTIUNI, CCE.SUPRAFATA, CCE.ID_MAT_CONSTR, "
                "CCE.ANUL, CMC.COD_MAT_CONSTR, CMC.DEN_MAT_CONSTR from %1 CCE left join "
                "CFG_MATERIAL_CONSTR CMC on (CMC.ID_MAT_CONSTR = CCE.ID_MAT_CONSTR) and (CMC.AN = CCE.AN) "
                "where (CCE.AN = :AN) and (CCE.ID_R = :ID_R) and (CCE.%2 = :%2) order by CCE.NR")
                .arg(tabel, id);
        // The insert names AN, ID_R and the kind column; their values are bound by the row model,
        // not by TLinieConstrCuExp::Leaga.
        d.SqlInserare =
            QStringLiteral("insert into %1 (AN, ID_R, %2, NR, SUPRAFATA, ID_MAT_CONSTR, ANUL, MENTIUNI) "
                           "values (:AN, :ID_R, :%2, :NR, :SUPRAFATA, :ID_MAT_CONSTR, :ANUL, :MENTIUNI)")
                .arg(tabel, id);
        // Pairs with Chei in the constructor: the one key column receives the kind id.
        d.ColoaneCheie = {id};
        // The row model creates every row through this factory, which is why Linie,
        // AdaugaConstructie and the tab can static_cast rows to TLinieConstrCuExp.
        d.CreeazaLinie = [](TZubVirtualGridList &lista) -> std::unique_ptr<TLinieLibera> {
            return std::make_unique<TLinieConstrCuExp>(lista);
        };
        return d;
    }();
    return d;
}

TModelCasaDeLocuit::TModelCasaDeLocuit(int idConstr, TZubVirtualGridList &linii)
    : randuri_(Descriptor(), linii)
{
    // The kind id is the sole key, and IdConstr reads it back from the front of Chei.
    randuri_.Chei = {idConstr};
}

TLinieConstrCuExp *TModelCasaDeLocuit::Linie(int i) const
{
    return static_cast<TLinieConstrCuExp *>(randuri_.Linie(i));
}

// Reads into a local list inside a guard that joins the active transaction, so a failing query
// throws before materiale_ is replaced. Clear then drops any rows, so no row keeps a material of
// another list.
void TModelCasaDeLocuit::IncarcaMateriale()
{
    TListaMatConstr materiale;
    {
        TransactionGuard garda(*gTr, TransactionGuard::JoinActive);
        Query q(*gTr);
        q.SetSQL(
            QStringLiteral("select ID_MAT_CONSTR, COD_MAT_CONSTR, DEN_MAT_CONSTR from CFG_MATERIAL_CONSTR "
                           "where (AN = :AN) order by ID_MAT_CONSTR"));
        q.ParamByName("AN").SetAsInteger(DM->AnulDeLucru);
        for (q.Open(); !q.Eof(); q.Next())
            materiale.push_back(
                {q.Fields(0).AsInteger(), q.Fields(1).AsStringOrEmpty(), q.Fields(2).AsStringOrEmpty()});
    }
    materiale_ = std::move(materiale);
    Clear();
}

void TModelCasaDeLocuit::Clear()
{
    randuri_.Clear();
    // With no rows the fingerprint is just "#", so a freshly cleared model reports no change.
    amprenta_ = Amprenta();
}

void TModelCasaDeLocuit::Load(int idR)
{
    randuri_.Load(idR);
    // Taken after the rows are read, so Modificat compares the clerk's edits with what the
    // database held.
    amprenta_ = Amprenta();
}

bool TModelCasaDeLocuit::Modificat() const
{
    return Amprenta() != amprenta_;
}

// A fingerprint left by an earlier save whose transaction never committed is discarded first. An
// unchanged kind then writes nothing. The new fingerprint waits in amprentaNoua_ until DupaCommit,
// so after a rollback the same rows still count as changed and are written again.
void TModelCasaDeLocuit::Save(int idR)
{
    DupaRollback();
    if (!Modificat())
        return;
    randuri_.Save(idR);
    amprentaNoua_ = Amprenta();
}

void TModelCasaDeLocuit::DupaCommit()
{
    // Amprenta never returns a null string, so null here means no save ran in this transaction.
    if (!amprentaNoua_.isNull())
        amprenta_ = amprentaNoua_;
    randuri_.DupaCommit();
    // Clears the pending fingerprint once it has been taken over.
    DupaRollback();
}

void TModelCasaDeLocuit::DupaRollback()
{
    amprentaNoua_ = QString();
    randuri_.DupaRollback();
}

// Rows are joined with the 0x1e character. For example, rows (1, area 1250, year 1990, material 7,
// no observations) and (2, empty) give "1|1250|1990|7|#". Only the number, area, year, material id
// and observations count, because the material's code and name follow its id.
QString TModelCasaDeLocuit::Amprenta() const
{
    QStringList randuri;
    for (int i = 0; i < Count(); ++i) {
        const TLinieConstrCuExp &l = *Linie(i);
        if (l.EsteGoala())
            continue; // an empty row is not stored
        randuri << QStringLiteral("%1|%2|%3|%4|").arg(l.Nr).arg(l.Suprafata).arg(l.Anul).arg(l.IdMatConstr) +
                       l.Mentiuni;
    }
    return randuri.join(QChar(0x1e)) + QStringLiteral("#"); // never null
}

const TLinieMatConstr *TModelCasaDeLocuit::MaterialCuId(int id) const
{
    for (const TLinieMatConstr &m : materiale_)
        if (m.Id == id)
            return &m;
    return nullptr;
}

TLinieConstrCuExp &TModelCasaDeLocuit::AdaugaConstructie()
{
    // Numbers after the last row's number, not after the count: rows 1, 2, 5 give 6, and no rows
    // give 1.
    const int nr = Count() > 0 ? Linie(Count() - 1)->Nr + 1 : 1;
    auto &linie = static_cast<TLinieConstrCuExp &>(randuri_.AdaugaLinie());
    linie.AnuleazaValori();
    linie.Nr = nr;
    return linie;
}

bool TModelCasaDeLocuit::StergeConstructie(TLinieConstrCuExp &linie)
{
    // Asks with the row's details; a No leaves the rows untouched and returns false.
    if (!Intrebari().Intrebare(
            QStringLiteral("Doriti sa stergeti linia numarul: %1 denumita: %2 cu suprafata: "
                           "%3 din anul: %4 din material: %5?")
                .arg(linie.Nr)
                .arg(linie.Mentiuni, FormateazaDupaMod(2, linie.Suprafata))
                .arg(linie.Anul)
                .arg(linie.Material)))
        return false;
    randuri_.StergeLinie(linie);
    // Renumbers from 1 after the delete: deleting row 2 of rows 1, 2, 3 leaves 1, 2.
    for (int i = 0; i < Count(); ++i)
        Linie(i)->Nr = i + 1;
    return true;
}

void TModelCasaDeLocuit::Stocheaza(TLinieConstrCuExp &linie, int coloana, const TZubValoareDate &valoare,
                                   int idAles)
{
    // Throws with the row number and the column name for a negative value. Zero passes here;
    // Valideaza rejects a zero area at save.
    auto numar = [&](int n) {
        if (n < 0)
            throw Exception(
                QStringLiteral("La randul %1, coloana \"%2\": nu se pot introduce valori negative!")
                    .arg(linie.Nr)
                    .arg(NumeColoanaCasa(coloana)));
        return n;
    };
    switch (coloana) {
    case ccNr:
        linie.Nr = numar(valoare.GetAsInteger());
        break;
    case ccSuprafata:
        linie.Suprafata = numar(valoare.GetAsIntegerDouaZecimale());
        break;
    case ccAnul:
        linie.Anul = numar(valoare.GetAsInteger());
        break;
    // Both material columns take the choice by idAles and ignore the typed value. An id not in the
    // year's list, including the default -1, clears the material.
    case ccCodMaterial:
    case ccMaterial: {
        const TLinieMatConstr *m = MaterialCuId(idAles);
        linie.IdMatConstr = m ? m->Id : -1;
        linie.CodMaterial = m ? m->Cod : QString();
        linie.Material = m ? m->Denumire : QString();
        break;
    }
    case ccObservatii: {
        const QString text = valoare.GetAsString();
        // Throws before the assignment, so a refused text leaves the observations as they were.
        VerificaTextDeStocat(text, NumeColoanaCasa(coloana), LungimeObservatiiCasa);
        linie.Mentiuni = text;
        break;
    }
    default:
        throw Exception(QStringLiteral("Nu cunosc structura coloanei %1").arg(coloana));
    }
}

// mesaj is always set. The list accepts only its own entries, and each one carries the material's
// Id as its key.
void TModelCasaDeLocuit::VarianteMaterial(TListaLiniiDeDateFiltrareCautareLink &lista, QString &mesaj) const
{
    mesaj = MesajFaraMateriale;
    lista.StabilesteNumeColoane({QStringLiteral("Cod"), QStringLiteral("Denumire")});
    lista.StabilesteDimensiuniColoane({64, 256});
    lista.SetDoarDinLista(true);
    for (const TLinieMatConstr &m : materiale_)
        lista.AdaugaLinieDate(m.Id, {m.Cod, m.Denumire});
}

// Empty rows are skipped. A zero area and a material not in the year's list stop the check with a
// message. A zero year asks, and the check goes on only if the clerk accepts. The first failure
// returns false, so later rows are not checked.
bool TModelCasaDeLocuit::Valideaza() const
{
    for (int i = 0; i < Count(); ++i) {
        const TLinieConstrCuExp &l = *Linie(i);
        if (l.EsteGoala())
            continue;
        // shows the row a message is about (true, so that it reads in a condition)
        const auto arata = [this, i] {
            if (ArataRandul)
                ArataRandul(i);
            return true;
        };
        if (l.Suprafata == 0) {
            arata();
            Intrebari().Mesaj(QStringLiteral("La randul %1 nu ati introdus suprafata").arg(l.Nr));
            return false;
        }
        // Because arata returns true, it runs only when the year is zero, and the row is shown
        // before the question.
        if (l.Anul == 0 && arata() &&
            !Intrebari().Intrebare(
                QStringLiteral("La randul %1 nu ati introdus anul construirii!\r\nIgnorati eroarea?")
                    .arg(l.Nr)))
            return false;
        // only a material of the year's list is stored
        if (!MaterialCuId(l.IdMatConstr)) {
            arata();
            Intrebari().Mesaj(
                QStringLiteral("La randul %1 codul materialului de constructie este eronat!").arg(l.Nr));
            return false;
        }
    }
    return true;
}

// ---- The tab of a house kind ---------------------------------------------------------------

TFrmTabCasaDeLocuit::TFrmTabCasaDeLocuit(int idConstr, QWidget *parent) : QWidget(parent)
{
    // Lays out the grid and its buttons through AdaugaGridRanduriLibere, then creates the model on
    // the grid's rows. The cell functions reach model_ only when called, so they need it to exist
    // before the grid asks for a cell.
    auto *asezare = new QVBoxLayout(this);
    asezare->setContentsMargins(0, 0, 0, 0);
    asezare->setSpacing(0);
    auto linie = [](TZubVirtualGridLine &o) -> TLinieConstrCuExp & {
        return static_cast<TLinieConstrCuExp &>(o);
    };
    TCeluleRanduriLibere celule;
    celule.Valoare = [linie](TZubVirtualGridLine &o, int c) { return linie(o).Valoare(c); };
    // If Stocheaza throws, the grid is not invalidated and the row keeps its previous value.
    celule.Stocheaza = [this, linie](TZubVirtualGridLine &o, int c, TZubValoareDate &v, int idAles) {
        model_->Stocheaza(linie(o), c, v, idAles);
        G->InvalidateGrid(QStringLiteral("GSetCellValue"));
    };
    // The observations column is not edited in place; its text reaches the row through the
    // Mentiuni accessor, under its length limit.
    celule.PoateEdita = [](int c) { return c != ccObservatii; };
    celule.ColoanaMentiuni = ccObservatii;
    celule.LungimeMentiuni = LungimeObservatiiCasa;
    celule.Mentiuni = [linie](TZubVirtualGridLine &o) -> QString & { return linie(o).Mentiuni; };
    celule.Variante = [this](int c, TListaLiniiDeDateFiltrareCautareLink &lista, QString &mesaj) {
        if (c == ccCodMaterial || c == ccMaterial)
            model_->VarianteMaterial(lista, mesaj);
    };
    const TGridRanduriLibere grid = AdaugaGridRanduriLibere(
        *this, *asezare, ColoaneCasa, NrColoaneCasa, QStringLiteral("Adauga constructie"),
        QStringLiteral("Sterge constructie"), std::move(celule));
    G = grid.G;
    RzBitBtnAdauga = grid.Adauga;
    RzBitBtnSterge = grid.Sterge;
    model_ = std::make_unique<TModelCasaDeLocuit>(idConstr, G->Linii());
    // Before a message about a row, this walks up the parents to the first QTabWidget, then brings
    // the row into view in this tab's grid.
    model_->ArataRandul = [this](int index) {
        // the kind's own tab first
        for (QWidget *w = parentWidget(); w; w = w->parentWidget())
            if (auto *taburi = qobject_cast<QTabWidget *>(w)) {
                taburi->setCurrentIndex(taburi->indexOf(this));
                break;
            }
        ArataRandulGridului(*G, index);
    };

    connect(RzBitBtnAdauga, &QPushButton::clicked, this, &TFrmTabCasaDeLocuit::RzBitBtnAdaugaClick);
    connect(RzBitBtnSterge, &QPushButton::clicked, this, &TFrmTabCasaDeLocuit::RzBitBtnStergeClick);
}

TFrmTabCasaDeLocuit::~TFrmTabCasaDeLocuit() = default;

void TFrmTabCasaDeLocuit::RzBitBtnAdaugaClick()
{
    // The new row already has its number, so the keyboard goes straight to its area cell.
    model_->AdaugaConstructie();
    G->InvalidateGrid(QStringLiteral("Adauga constructie"));
    // numbered already: the clerk types its area at once
    DaTastaturaRanduluiNou(*G, ccSuprafata);
}

void TFrmTabCasaDeLocuit::RzBitBtnStergeClick()
{
    // With no current row nothing happens; the grid is repainted only after a confirmed delete.
    if (auto *linie = static_cast<TLinieConstrCuExp *>(G->LiniaCurenta()))
        if (model_->StergeConstructie(*linie))
            G->InvalidateGrid(QStringLiteral("Sterge constructie"));
}

// ---- Page ---------------------------------------------------------------------------------

const TDescriptorGrid &TPgeConstructii::DescriptorAnexe()
{
    // Built once. The condition uses coalesce, so a kind whose FORMULA is null or empty also
    // counts as an annex. Every annex kind gets the same single decimal column, whatever the
    // argument.
    static const TDescriptorGrid d = [] {
        // the kinds of annexes: every building kind that is not a dwelling house
        // (a kind whose FORMULA is empty too); square metres, typed with at most
        // two decimals
        TDescriptorGrid d = DescriptorGrid(
            "CONSTRUCTII_ANEXE", {.Conditie = "coalesce(trim(FORMULA), '') <> '1'", .Ordine = "ID_CONSTR"});
        d.LatimeCod = 96;
        d.Structura = [](int) {
            TStructuraGrid s;
            s.Coloane = {TColoanaValoare(0, TParteCamp::Zecimal, QStringLiteral("Suprafata"), {}, 96)};
            return s;
        };
        d.CreeazaLinie = FabricaLinie<TLinieValori>();
        return d;
    }();
    return d;
}

// The annex tab is created here and stays at index 0; the house tabs after it are created by
// InitStructura.
TPgeConstructii::TPgeConstructii(QWidget *parent) : TPaginaEditor(parent)
{
    auto *asezare = new QVBoxLayout(this);
    asezare->setContentsMargins(0, 0, 0, 0);
    asezare->setSpacing(0);
    Titlu = AdaugaTitluPagina(*asezare, this, QStringLiteral("Constructii pe raza localitatii"));
    RzPageControl1 = new QTabWidget(this);
    RzPageControl1->setObjectName(QStringLiteral("RzPageControl1"));
    RzPageControl1->setDocumentMode(true);
    asezare->addWidget(RzPageControl1, 1);
    TabSheetAnexeGosp = new QWidget;
    auto *asezareAnexe = new QVBoxLayout(TabSheetAnexeGosp);
    asezareAnexe->setContentsMargins(0, 0, 0, 0);
    Anexe = new TPaginaCapitol(DescriptorAnexe(), TabSheetAnexeGosp);
    Anexe->Titlu->hide();
    asezareAnexe->addWidget(Anexe, 1);
    RzPageControl1->addTab(TabSheetAnexeGosp, QStringLiteral("Anexe gospodaresti"));
}

TPgeConstructii::~TPgeConstructii() = default;

void TPgeConstructii::InitStructura()
{
    // removeTab does not delete the page, so each page after the annex tab is deleted here,
    // together with its frame. case_ is cleared next so no pointer to a deleted frame is kept.
    while (RzPageControl1->count() > 1) {
        QWidget *tab = RzPageControl1->widget(1);
        RzPageControl1->removeTab(1);
        delete tab; // with its frame
    }
    case_.clear();
    Anexe->InitStructura();

    // The kinds are read inside the guard's scope, and the tabs are built only after it ends.
    std::vector<std::pair<int, QString>> felurile;
    {
        TransactionGuard garda(*gTr, TransactionGuard::JoinActive);
        Query q(*gTr);
        // the kinds of dwelling houses
        q.SetSQL(
            QStringLiteral(
                "select %1, DENUMIRE from %2 where (AN = :AN) and (trim(FORMULA) = '1') order by %1")
                .arg(QLatin1String(CaseDeLocuit().ColoanaId), QLatin1String(CaseDeLocuit().Nomenclator)));
        q.ParamByName("AN").SetAsInteger(DM->AnulDeLucru);
        for (q.Open(); !q.Eof(); q.Next())
            felurile.emplace_back(q.Fields(0).AsInteger(), q.Fields(1).AsStringOrEmpty());
    }
    for (const auto &[id, denumire] : felurile) {
        auto *tab = new QWidget;
        auto *asezare = new QVBoxLayout(tab);
        asezare->setContentsMargins(0, 0, 0, 0);
        auto *frame = new TFrmTabCasaDeLocuit(id, tab);
        asezare->addWidget(frame, 1);
        RzPageControl1->addTab(tab, denumire);
        // Each kind reads the year's material list on its own, and that call also leaves its rows
        // empty.
        frame->Model().IncarcaMateriale();
        case_.push_back(frame);
    }
}

void TPgeConstructii::LoadPozitie(int IdR)
{
    Anexe->LoadPozitie(IdR);
    for (TFrmTabCasaDeLocuit *c : case_) {
        c->Model().Load(IdR);
        c->G->InvalidateGrid(QStringLiteral("LoadPozitie"));
    }
}

// Annexes first, then each kind; a kind whose rows are unchanged writes nothing.
void TPgeConstructii::SavePozitie(int IdR)
{
    Anexe->SavePozitie(IdR);
    for (TFrmTabCasaDeLocuit *c : case_)
        c->Model().Save(IdR);
}

// Inserting a household writes the same rows as saving one, keyed by IdR.
void TPgeConstructii::InsertPozitie(int IdR)
{
    SavePozitie(IdR);
}

void TPgeConstructii::ClearPozitie()
{
    Anexe->ClearPozitie();
    for (TFrmTabCasaDeLocuit *c : case_) {
        c->Model().Clear();
        c->G->InvalidateGrid(QStringLiteral("ClearPozitie"));
    }
}

// Valideaza is called before the && test, so every kind is checked and shows its messages even
// after an earlier kind failed.
bool TPgeConstructii::ValidatePozitie(int)
{
    bool bun = true;
    for (TFrmTabCasaDeLocuit *c : case_)
        bun = c->Model().Valideaza() && bun; // every kind, whatever an earlier one gave
    return bun;
}

// Each house model takes over the fingerprint it wrote in this transaction.
void TPgeConstructii::DupaCommit()
{
    Anexe->DupaCommit();
    for (TFrmTabCasaDeLocuit *c : case_)
        c->Model().DupaCommit();
    RetineValorile();
}

void TPgeConstructii::DupaRollback()
{
    Anexe->DupaRollback();
    for (TFrmTabCasaDeLocuit *c : case_)
        c->Model().DupaRollback();
}

} // namespace glebar
