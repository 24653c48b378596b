#pragma once

// Chapter I: the members of the household for the working year (name, CNP
// with the sex and birth date it gives, kinship to the head of the household,
// remarks, identity document). The clerk adds and deletes the rows; the save
// replaces the household's members of the year as a whole (TModelRanduriLibere).
// The page keeps the members' names in DM->ComponentiGospodarie, where the
// land pages look for forest owners.
//
// A member whose kinship code has no row in the kinship nomenclature is shown
// with an empty kinship (and the code it has), so that it is neither lost nor
// saved without the clerk choosing a kinship. Kinship codes that are not
// numbers are not offered in the choice list.

#include "register/editor/ModelRanduriLibere.h"
#include "register/editor/PaginaCapitol.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;

namespace glebar {

class TListaLiniiDeDateFiltrareCautareLink;

// The grid's columns.
enum TColoanaComponenta {
    ccNume = 0,
    ccCodRand,
    ccCnp,
    ccMasculin,
    ccFeminin,
    ccRudenie,
    ccCodRudenie,
    ccDataNasterii,
    ccMentiuni,
    ccAiTip,
    ccAiSerie,
    ccAiNumar,
    NrColoaneComponenta
};

// The length of the column each typed text goes to (0: not typed).
int LungimeColoanaComponenta(int coloana);

class TOpComponentaGospodariei : public TLinieLibera
{
public:
    using TLinieLibera::TLinieLibera;

    QString Nume, CodRand, CNP, Masculin, Feminin, Rudenie, CodLegRudenie, DataNasterii, Mentiuni, AiTip,
        AiSerie, AiNumar;

    // Sex and birth date from a valid CNP; empty otherwise.
    void CalculeazaDerivate();
    // Nothing typed: no name, CNP, kinship, remarks or identity document.
    bool EsteGoala() const override;
    void Citeste(Query &q) override;
    void Leaga(Query &q, int numar) const override;
    // The text of a grid column.
    QString Text(int coloana) const;
};

struct TLegRudenie
{
    QString Cod, Denumire;
};
using TListaLegRudenie = std::vector<TLegRudenie>;

inline const QString MesajFaraRudenii = QStringLiteral(
    "Nu aveti legaturi de rudenie definite. Acestea se pot configura din meniul principal la sectiunea "
    "\"Configurare \\ Localitati\" a aplicatiei!");

// A kinship typed that is none of the nomenclature's.
inline const QString MesajRudenieDinLista = QStringLiteral("Alegeti legatura de rudenie din lista!");

// The page without its window: rows, kinships, edits, checks and the save.
class TModelComponentaGospodariei
{
public:
    explicit TModelComponentaGospodariei(TZubVirtualGridList &linii);

    static const TDescriptorRanduriLibere &Descriptor();

    TModelRanduriLibere &Randuri() { return randuri_; }
    int Count() const { return randuri_.Count(); }
    TOpComponentaGospodariei *Linie(int i) const;
    const TListaLegRudenie &Rudenii() const { return rudenii_; }

    // Reads the kinship nomenclature.
    void InitStructura();
    // One empty row "01"; no names.
    void Clear();
    // The household's members of the working year, head of the household first.
    void Load(int idR);
    void Save(int idR);

    // Appends an empty row numbered after the last.
    TOpComponentaGospodariei &AdaugaPersoana();
    // Asks, and on Yes deletes the row and renumbers the rows after it; true when deleted.
    bool StergePersoana(TOpComponentaGospodariei &linie);

    static bool PoateEdita(int coloana);
    // Stores a typed text (a kinship chosen from the list: idAles, the line's
    // id), refusing a text its column cannot hold, then the derived fields.
    void Stocheaza(TOpComponentaGospodariei &linie, int coloana, const QString &text, int idAles = -1);
    // Fills the kinship choice list (kinships whose code is a number).
    void VarianteRudenie(TListaLiniiDeDateFiltrareCautareLink &lista, QString &mesaj) const;
    // The checks before saving, with the messages and questions to the clerk.
    bool Valideaza() const;
    // Called with a row's index before a check tells or asks about it (the
    // page shows the row).
    std::function<void(int)> ArataRandul;

private:
    void Renumeroteaza();

    TModelRanduriLibere randuri_;
    TListaLegRudenie rudenii_;
};

class TPgeComponentaGospodariei : public TPaginaEditor
{
    Q_OBJECT

public:
    explicit TPgeComponentaGospodariei(QWidget *parent = nullptr);
    ~TPgeComponentaGospodariei() override;

    QLabel *Titlu = nullptr;
    TZubVirtualGrid *G = nullptr;
    QPushButton *RzBitBtn1 = nullptr; // "Adauga persoana"
    QPushButton *RzBitBtn2 = nullptr; // "Sterge persoana"
    TModelComponentaGospodariei &Model() { return *model_; }

    void InitStructura() override;
    void LoadPozitie(int IdR) override;
    void SavePozitie(int IdR) override;
    void InsertPozitie(int IdR) override;
    void ClearPozitie() override;
    bool ValidatePozitie(int IdR) override;
    void DupaCommit() override;
    void DupaRollback() override;

    // "Adauga persoana": an empty row after the last, current in the name
    // column, the keyboard on the grid.
    void RzBitBtn1Click();
    void RzBitBtn2Click();

private:
    std::unique_ptr<TModelComponentaGospodariei> model_;
};

} // namespace glebar
