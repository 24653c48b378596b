/*
 * Keeps chapter I's household members as rows in a model and shows them in an editable grid.
 * TOpComponentaGospodariei is one member: it reads and binds its COMPONENTA columns and rebuilds
 * sex and birth date from a valid CNP. TModelComponentaGospodariei holds the rows in
 * TModelRanduriLibere, alongside the kinship nomenclature read by InitStructura; it stores typed
 * cells, runs the checks before saving and mirrors member names into DM->ComponentiGospodarie.
 * TPgeComponentaGospodariei builds the title and grid, routes cell reads, writes and choice lists
 * to the model, and writes only when the page was changed. Kinships can be stored or offered only
 * after InitStructura has filled the list, which starts empty.
 */
#include "register/editor/PgeComponentaGospodariei.h"

#include "foundation/grid/ZubVGridEditorLogica.h"
#include "foundation/text/WideTools.h"
#include "foundation/text/WinUtil.h"
#include "platform/database/Query.h"
#include "register/DM.h"
#include "register/Intrebari.h"
#include "register/editor/GridRanduriLibere.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace glebar {

namespace {

// In the order of TColoanaComponenta. The remarks are narrower and the
// identity document's type and series wider than the form had them, so that
// every column and caption shows on a 1366 x 768 screen; a long name or remark
// takes more lines.
const TColoanaFixa Coloane[NrColoaneComponenta] = {
    {"Numele si prenumele", atString, 256, taLeftJustify, "Registru agricol", "", 128},
    {"Cod rand", atString, 32, taCenter, "", "", 0},
    {"CNP", atString, 128, taLeftJustify, "", "", 32},
    {"M", atString, 16, taCenter, "", "", 0},
    {"F", atString, 16, taCenter, "", "", 0},
    {"Denumire", atString, 128, taLeftJustify, "Legaturi de rudenie", "", 0},
    {"Cod", atString, 32, taCenter, "Legaturi de rudenie", "", 0},
    {"Data nasterii", atString, 96, taCenter, "", "", 0},
    {"Mentiuni", atString, 384, taLeftJustify, "", "", 1024},
    {"Tip", atString, 48, taLeftJustify, "Alte informatii", "Act de identitate", 10},
    {"Seria", atString, 48, taLeftJustify, "Alte informatii", "Act de identitate", 16},
    {"Numar", atString, 64, taLeftJustify, "Alte informatii", "Act de identitate", 16},
};

// Pads the 1-based position on the left with zeros to two characters: 3 gives "03", 12 stays "12".
QString NumarRand(int numar)
{
    return CompleteazaLaStanga(QString::number(numar), 2, QLatin1Char('0'));
}

// The kinship code as the choice list's id, or -1 for a code that is not a number.
int IdRudenie(const QString &cod)
{
    bool numar = false;
    const int id = cod.trimmed().toInt(&numar);
    // Trims first, so " 7" gives 7, while "A" or "-1" gives -1 and that kinship is left out of the
    // choice list.
    return numar && id >= 0 ? id : -1;
}

} // namespace

int LungimeColoanaComponenta(int coloana)
{
    // A column outside the enum gives 0, so callers need not range-check first; the length is the
    // last field of each Coloane entry.
    return coloana >= 0 && coloana < NrColoaneComponenta ? Coloane[coloana].Lungime : 0;
}

// ---- Rows -------------------------------------------------------------------------------

void TOpComponentaGospodariei::CalculeazaDerivate()
{
    // Cleared first, so an invalid or emptied CNP leaves no stale sex or birth date behind.
    Masculin.clear();
    Feminin.clear();
    DataNasterii.clear();
    // Past this check, a sex code of "1" puts an X in the male column and any other code puts it
    // in the female column.
    if (!CNPValid(CNP))
        return;
    (CodSexDinCNP(CNP) == QLatin1String("1") ? Masculin : Feminin) = QStringLiteral("X");
    DataNasterii = DataNasteriiDinCNP(CNP);
}

bool TOpComponentaGospodariei::EsteGoala() const
{
    // Row code, sex and birth date are not looked at, so a row holding only derived values counts
    // as empty.
    for (const QString *t : {&Nume, &CNP, &Mentiuni, &Rudenie, &CodLegRudenie, &AiTip, &AiSerie, &AiNumar})
        if (!t->trimmed().isEmpty())
            return false;
    return true;
}

void TOpComponentaGospodariei::Citeste(Query &q)
{
    Nume = q.FieldByName("NUME").AsStringOrEmpty();
    CNP = q.FieldByName("CNP").AsStringOrEmpty();
    CodLegRudenie = q.FieldByName("COD_LEG_RUDENIE").AsStringOrEmpty();
    // DENUMIRE comes from the left-joined nomenclature, so it reads empty when the member's code
    // has no nomenclature row.
    Rudenie = q.FieldByName("DENUMIRE").AsStringOrEmpty();
    Mentiuni = q.FieldByName("MENTIUNI").AsStringOrEmpty();
    AiTip = q.FieldByName("AI_TIP").AsStringOrEmpty();
    AiSerie = q.FieldByName("AI_SERIE").AsStringOrEmpty();
    AiNumar = q.FieldByName("AI_NUMAR").AsStringOrEmpty();
    // The stored COD_SEX and COD_RAND are not read; sex and birth date are rebuilt from the CNP
    // instead.
    CalculeazaDerivate();
}

void TOpComponentaGospodariei::Leaga(Query &q, int numar) const
{
    q.ParamByName("NUME").SetAsString(Nume);
    // The row code is built from the position the save passes in, not from the line's CodRand
    // field.
    q.ParamByName("COD_RAND").SetAsString(NumarRand(numar));
    q.ParamByName("CNP").SetAsString(CNP);
    // unknown without a valid CNP: neither male nor female
    q.ParamByName("COD_SEX").SetAsString(CodSexDinCNP(CNP));
    q.ParamByName("COD_LEG_RUDENIE").SetAsString(CodLegRudenie);
    q.ParamByName("MENTIUNI").SetAsString(Mentiuni);
    q.ParamByName("AI_TIP").SetAsString(AiTip);
    q.ParamByName("AI_SERIE").SetAsString(AiSerie);
    q.ParamByName("AI_NUMAR").SetAsString(AiNumar);
}

QString TOpComponentaGospodariei::Text(int coloana) const
{
    // Follows TColoanaComponenta order; a column added to the enum must get its pointer here as
    // well.
    const QString *texte[NrColoaneComponenta] = {&Nume,     &CodRand, &CNP,           &Masculin,
                                                 &Feminin,  &Rudenie, &CodLegRudenie, &DataNasterii,
                                                 &Mentiuni, &AiTip,   &AiSerie,       &AiNumar};
    if (coloana < 0 || coloana >= NrColoaneComponenta)
        throw Exception(QStringLiteral("Nu cunosc structura coloanei %1").arg(coloana));
    return *texte[coloana];
}

// ---- Model ------------------------------------------------------------------------------

const TDescriptorRanduriLibere &TModelComponentaGospodariei::Descriptor()
{
    // Built once on first use and shared by every model.
    static const TDescriptorRanduriLibere d = [] {
        TDescriptorRanduriLibere d;
        d.TabelDate = QStringLiteral("COMPONENTA");
        // A member whose kinship is not in the nomenclature is read all the same.
        d.SqlIncarcare = QStringLiteral(
            "select C.RDB$RECORD_VERSION, C.NUME, C.CNP, C.COD_LEG_RUDENIE, C.MENTIUNI, CFG.DENUMIRE, "
            "C.AI_TIP, C.AI_SERIE, C.AI_NUMAR from COMPONENTA C left join CFG_LEG_RUDENIE CFG on "
            "(CFG.COD_LEG_RUDENIE = C.COD_LEG_RUDENIE) where (C.ID_R = :ID_R) and (C.AN = :AN) "
            "order by C.COD_LEG_RUDENIE nulls last, C.COD_RAND");
        d.SqlInserare = QStringLiteral(
            "insert into COMPONENTA (AN, ID_R, NUME, COD_RAND, CNP, COD_SEX, COD_LEG_RUDENIE, MENTIUNI, "
            "AI_TIP, AI_SERIE, AI_NUMAR) values (:AN, :ID_R, :NUME, :COD_RAND, :CNP, :COD_SEX, "
            ":COD_LEG_RUDENIE, :MENTIUNI, :AI_TIP, :AI_SERIE, :AI_NUMAR)");
        // The rows are created here as TOpComponentaGospodariei, which the static_cast in Linie
        // relies on.
        d.CreeazaLinie = [](TZubVirtualGridList &lista) -> std::unique_ptr<TLinieLibera> {
            return std::make_unique<TOpComponentaGospodariei>(lista);
        };
        return d;
    }();
    return d;
}

TModelComponentaGospodariei::TModelComponentaGospodariei(TZubVirtualGridList &linii)
    : randuri_(Descriptor(), linii)
{
}

TOpComponentaGospodariei *TModelComponentaGospodariei::Linie(int i) const
{
    return static_cast<TOpComponentaGospodariei *>(randuri_.Linie(i));
}

void TModelComponentaGospodariei::InitStructura()
{
    // Read into a local list and moved in only after the query ends, so a failing query leaves the
    // previous kinships in place.
    TListaLegRudenie rudenii;
    {
        TransactionGuard garda(*gTr, TransactionGuard::JoinActive);
        Query q(*gTr);
        q.SetSQL(QStringLiteral("select COD_LEG_RUDENIE, DENUMIRE from CFG_LEG_RUDENIE"));
        for (q.Open(); !q.Eof(); q.Next())
            rudenii.push_back({q.Fields(0).AsStringOrEmpty(), q.Fields(1).AsStringOrEmpty()});
    }
    rudenii_ = std::move(rudenii);
    // The rows are dropped, so the grid shows nothing until a Load or Clear.
    randuri_.Clear();
}

void TModelComponentaGospodariei::Clear()
{
    randuri_.Clear();
    // The shared name list is emptied too; after the add Count is 1, so the single blank row gets
    // "01".
    DM->ComponentiGospodarie.clear();
    AdaugaPersoana();
}

void TModelComponentaGospodariei::Load(int idR)
{
    DM->ComponentiGospodarie.clear();
    // Stored row codes are not read: rows are renumbered 01, 02, ... in load order, so gaps in the
    // stored COD_RAND close up.
    randuri_.Load(idR);
    for (int i = 0; i < Count(); ++i) {
        Linie(i)->CodRand = NumarRand(i + 1);
        // Names are appended as read, so two members with the same name are both listed.
        DM->ComponentiGospodarie.append(Linie(i)->Nume);
    }
}

void TModelComponentaGospodariei::Save(int idR)
{
    randuri_.Save(idR);
}

TOpComponentaGospodariei &TModelComponentaGospodariei::AdaugaPersoana()
{
    auto &linie = static_cast<TOpComponentaGospodariei &>(randuri_.AdaugaLinie());
    // Count already includes the new row, so a fourth row gets "04".
    linie.CodRand = NumarRand(Count());
    return linie;
}

bool TModelComponentaGospodariei::StergePersoana(TOpComponentaGospodariei &linie)
{
    if (!Intrebari().Intrebare(
            QStringLiteral("Doriti sa stergeti urmatorul component al gospodariei: %1?").arg(linie.Nume)))
        return false;
    // removeOne drops only one occurrence, so another member with the same name stays listed.
    DM->ComponentiGospodarie.removeOne(linie.Nume);
    randuri_.StergeLinie(linie);
    // Closes the gap: deleting "02" of three rows turns the old "03" into "02".
    Renumeroteaza();
    return true;
}

void TModelComponentaGospodariei::Renumeroteaza()
{
    for (int i = 0; i < Count(); ++i)
        Linie(i)->CodRand = NumarRand(i + 1);
}

bool TModelComponentaGospodariei::PoateEdita(int coloana)
{
    // The other columns are derived (row code, sex, kinship code, birth date) or are the remarks,
    // which the page edits through its own remarks cell.
    return coloana == ccNume || coloana == ccCnp || coloana == ccRudenie || coloana == ccAiTip ||
           coloana == ccAiSerie || coloana == ccAiNumar;
}

void TModelComponentaGospodariei::Stocheaza(TOpComponentaGospodariei &linie, int coloana, const QString &text,
                                            int idAles)
{
    // Identity document type and series are upper-cased before the length check, so "ab" is stored
    // as "AB".
    const QString valoare = coloana == ccAiTip || coloana == ccAiSerie ? text.toUpper() : text;
    // Coloane is indexed before the switch rejects unknown columns, so coloana must already be in
    // range here.
    VerificaTextDeStocat(valoare, QString::fromLatin1(Coloane[coloana].Nume),
                         LungimeColoanaComponenta(coloana));
    switch (coloana) {
    case ccNume:
        // The old name is taken out and the new one added only if absent, so renaming to another
        // member's name keeps it listed once.
        DM->ComponentiGospodarie.removeOne(linie.Nume);
        linie.Nume = valoare;
        if (!DM->ComponentiGospodarie.contains(valoare))
            DM->ComponentiGospodarie.append(valoare);
        break;
    case ccCnp:
        linie.CNP = valoare;
        break;
    case ccRudenie: {
        // The cell shows the kinship stored: the one chosen from the list, or
        // the one whose name was typed whole; any other text is refused.
        const TLegRudenie *aleasa = nullptr;
        // A choice from the list wins over typed text: this loop keeps the last nomenclature entry
        // whose numeric code equals idAles; the next runs only when nothing matched and keeps the
        // first whole-name match, ignoring case and surrounding spaces.
        for (const TLegRudenie &r : rudenii_)
            if (idAles >= 0 && IdRudenie(r.Cod) == idAles)
                aleasa = &r;
        for (const TLegRudenie &r : rudenii_)
            if (!aleasa && r.Denumire.trimmed().compare(valoare.trimmed(), Qt::CaseInsensitive) == 0)
                aleasa = &r;
        if (aleasa) {
            linie.Rudenie = aleasa->Denumire;
            linie.CodLegRudenie = aleasa->Cod;
        } else if (valoare.trimmed().isEmpty()) {
            linie.Rudenie.clear();
            linie.CodLegRudenie.clear();
        } else {
            throw Exception(MesajRudenieDinLista);
        }
        break;
    }
    case ccAiTip:
        linie.AiTip = valoare;
        break;
    case ccAiSerie:
        linie.AiSerie = valoare;
        break;
    case ccAiNumar:
        linie.AiNumar = valoare;
        break;
    default:
        throw Exception(QStringLiteral("Nu cunosc structura coloanei %1").arg(coloana));
    }
    // Runs after every stored edit, so a changed CNP refreshes sex and birth date at once.
    linie.CalculeazaDerivate();
}

void TModelComponentaGospodariei::VarianteRudenie(TListaLiniiDeDateFiltrareCautareLink &lista,
                                                  QString &mesaj) const
{
    // Always set; the list is limited to its own entries, so nothing else can be picked.
    mesaj = MesajFaraRudenii;
    lista.StabilesteNumeColoane({QStringLiteral("Denumire"), QStringLiteral("Cod")});
    lista.StabilesteDimensiuniColoane({128, 48});
    lista.SetDoarDinLista(true);
    for (const TLegRudenie &r : rudenii_) {
        // Only kinships whose code is a non-negative number can be offered, since a list line
        // needs an int id.
        const int id = IdRudenie(r.Cod);
        if (id >= 0)
            lista.AdaugaLinieDate(id, {r.Denumire, r.Cod});
    }
}

bool TModelComponentaGospodariei::Valideaza() const
{
    // Codes are padded to two digits, so "1" and "01" both count as head of household; the
    // several-heads question is asked only after every row passes.
    int capi = 0;
    for (int i = 0; i < Count(); ++i) {
        const TOpComponentaGospodariei &l = *Linie(i);
        if (CompleteazaLaStanga(l.CodLegRudenie.trimmed(), 2, QLatin1Char('0')) == QLatin1String("01"))
            ++capi;
        // Blank rows are skipped, so the blank row Clear adds does not block the save.
        if (l.EsteGoala())
            continue;
        // shows the row a message is about (true, so that it reads in a condition)
        const auto arata = [this, i] {
            if (ArataRandul)
                ArataRandul(i);
            return true;
        };
        if (l.Nume.trimmed().isEmpty()) {
            arata();
            Intrebari().Mesaj(QStringLiteral("La randul %1 nu ati introdus numele").arg(l.CodRand));
            return false;
        }
        if (l.Rudenie.trimmed().isEmpty()) {
            arata();
            Intrebari().Mesaj(QStringLiteral("La randul %1 nu ati introdus rudenia").arg(l.CodRand));
            return false;
        }
        // a CNP left blank is asked about as such: nothing typed is "not correct"
        const QString cnpGresit =
            l.CNP.trimmed().isEmpty()
                ? QStringLiteral("La randul %1 nu ati introdus codul numeric personal.\r\nIgnorati eroarea?")
                : QStringLiteral("Codul numeric personal introdus la randul %1 nu este corect.\r\n"
                                 "Ignorati eroarea?");
        // arata runs only when the CNP is invalid, because of short-circuiting; No stops at this
        // row, Yes goes on with the next.
        if (!CNPValid(l.CNP) && arata() && !Intrebari().Intrebare(cnpGresit.arg(l.CodRand)))
            return false;
    }
    // A No here refuses the save; a Yes lets several heads through.
    if (capi > 1)
        return Intrebari().Intrebare(
            QStringLiteral("S-au completat mai multe pozitii \"cap de gospodarie\" pe relatii rudenie.\r\n"
                           "Ignorati eroarea?"));
    return true;
}

// ---- Page -------------------------------------------------------------------------------

TPgeComponentaGospodariei::TPgeComponentaGospodariei(QWidget *parent) : TPaginaEditor(parent)
{
    auto *asezare = new QVBoxLayout(this);
    asezare->setContentsMargins(0, 0, 0, 0);
    asezare->setSpacing(0);
    Titlu = AdaugaTitluPagina(*asezare, this, QStringLiteral("Componenta gospodariei"));
    auto linie = [](TZubVirtualGridLine &o) -> TOpComponentaGospodariei & {
        return static_cast<TOpComponentaGospodariei &>(o);
    };
    TCeluleRanduriLibere celule;
    // Every cell is read as text through Text, which raises for a column outside the enum.
    celule.Valoare = [linie](TZubVirtualGridLine &o, int c) {
        TZubValoareDate v;
        v.SetAsString(linie(o).Text(c));
        return v;
    };
    celule.Stocheaza = [this, linie](TZubVirtualGridLine &o, int c, TZubValoareDate &v, int idAles) {
        model_->Stocheaza(linie(o), c, v.GetAsString(), idAles);
        // Heights are refitted after each store, since a longer name may need more lines.
        G->PotrivesteInaltimileRandurilor();
    };
    celule.PoateEdita = &TModelComponentaGospodariei::PoateEdita;
    celule.ColoanaMentiuni = ccMentiuni;
    celule.LungimeMentiuni = LungimeColoanaComponenta(ccMentiuni);
    celule.Mentiuni = [linie](TZubVirtualGridLine &o) -> QString & { return linie(o).Mentiuni; };
    // Only the kinship column gets a choice list; for other columns lista and mesaj are left
    // untouched.
    celule.Variante = [this](int c, TListaLiniiDeDateFiltrareCautareLink &lista, QString &mesaj) {
        if (c == ccRudenie)
            model_->VarianteRudenie(lista, mesaj);
    };
    const TGridRanduriLibere grid = AdaugaGridRanduriLibere(
        *this, *asezare, Coloane, NrColoaneComponenta, QStringLiteral("Adauga persoana"),
        QStringLiteral("Sterge persoana"), std::move(celule));
    G = grid.G;
    RzBitBtn1 = grid.Adauga;
    RzBitBtn2 = grid.Sterge;
    // The model works on the grid's own line list, so the rows it adds or deletes are the grid's
    // rows; it can only be created once the grid exists.
    model_ = std::make_unique<TModelComponentaGospodariei>(G->Linii());
    // Lets Valideaza scroll the grid to the row it is about to complain about.
    model_->ArataRandul = [this](int index) { ArataRandulGridului(*G, index); };

    connect(RzBitBtn1, &QPushButton::clicked, this, &TPgeComponentaGospodariei::RzBitBtn1Click);
    connect(RzBitBtn2, &QPushButton::clicked, this, &TPgeComponentaGospodariei::RzBitBtn2Click);
}

TPgeComponentaGospodariei::~TPgeComponentaGospodariei() = default;

void TPgeComponentaGospodariei::InitStructura()
{
    model_->InitStructura();
    // Repaints because the model has just dropped every row.
    G->InvalidateGrid(QStringLiteral("InitStructura"));
}

void TPgeComponentaGospodariei::LoadPozitie(int IdR)
{
    model_->Load(IdR);
    // Loaded names and remarks may need more than one line.
    G->PotrivesteInaltimileRandurilor();
}

void TPgeComponentaGospodariei::SavePozitie(int IdR)
{
    // Members the clerk left as they were are not written again, so that
    // another workstation's change to them is kept and does not refuse this save.
    if (Modificata())
        model_->Save(IdR);
}

void TPgeComponentaGospodariei::InsertPozitie(int IdR)
{
    // A new household is saved the same way, so with no edit nothing is written.
    SavePozitie(IdR);
}

void TPgeComponentaGospodariei::ClearPozitie()
{
    model_->Clear();
    G->InvalidateGrid(QStringLiteral("ClearPozitie"));
}

bool TPgeComponentaGospodariei::ValidatePozitie(int)
{
    return model_->Valideaza();
}

void TPgeComponentaGospodariei::DupaCommit()
{
    model_->Randuri().DupaCommit();
    RetineValorile(); // what the page shows is now what is stored
}

void TPgeComponentaGospodariei::DupaRollback()
{
    // Unlike DupaCommit, the page's kept values are not refreshed here.
    model_->Randuri().DupaRollback();
}

void TPgeComponentaGospodariei::RzBitBtn1Click()
{
    model_->AdaugaPersoana();
    // The grid is refreshed before the keyboard goes to the new row, so that row already exists in
    // it.
    G->InvalidateGrid(QStringLiteral("Adauga persoana"));
    // the clerk types the new member's name at once
    DaTastaturaRanduluiNou(*G, ccNume);
}

void TPgeComponentaGospodariei::RzBitBtn2Click()
{
    // Nothing happens without a current row, and the grid repaints only when the delete was
    // confirmed.
    if (auto *linie = static_cast<TOpComponentaGospodariei *>(G->LiniaCurenta()))
        if (model_->StergePersoana(*linie))
            G->InvalidateGrid(QStringLiteral("Sterge persoana"));
}

} // namespace glebar
