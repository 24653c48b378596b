#pragma once

// Chapter XI: the buildings of the household for the working year. The
// year's building nomenclature (CFG_CONSTR) holds kinds of annexes, recorded
// as one floor area per kind in CONSTRUCTII_ANEXE and shown in a nomenclature
// grid on the first tab, and kinds of dwelling houses (FORMULA "1"), recorded
// building by building in CONSTRUCTII_CU_EXP: every house kind has a tab of
// its own whose rows the clerk adds and deletes, saved as a whole for the
// kind (TModelRanduriLibere keyed by ID_CONSTR).
//
// A house whose material is missing from the year's material list is read
// all the same (with an empty material), so that it is neither lost nor saved
// without the clerk choosing a material from the list.

#include "register/editor/ModelRanduriLibere.h"
#include "register/editor/PaginaCapitol.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QTabWidget;

namespace glebar {

class TListaLiniiDeDateFiltrareCautareLink;

// The columns of a house grid.
enum TColoanaCasa { ccNr = 0, ccSuprafata, ccAnul, ccCodMaterial, ccMaterial, ccObservatii, NrColoaneCasa };

// The dwelling houses' table in the chapter catalogue (CONSTRUCTII_CU_EXP).
inline const TTabelCapitol &CaseDeLocuit()
{
    return TabelCapitol("CONSTRUCTII_CU_EXP");
}

// The length of its MENTIUNI.
inline const int LungimeObservatiiCasa = CaseDeLocuit().LungimeMentiuni;

struct TLinieMatConstr
{
    int Id = -1;
    QString Cod, Denumire;
};
using TListaMatConstr = std::vector<TLinieMatConstr>;

inline const QString MesajFaraMateriale = QStringLiteral(
    "Nu aveti materiale de constructie definite. Acestea se pot configura din meniul principal la sectiunea "
    "\"Configurare \\ Cap. 10\" a aplicatiei!");

// One building of a house kind. The floor area is kept in hundredths of a
// square metre (the stored square metres times 100, truncated toward zero).
class TLinieConstrCuExp : public TLinieLibera
{
public:
    using TLinieLibera::TLinieLibera;

    int Nr = 0;
    int Suprafata = 0; // hundredths of a square metre
    int Anul = 0;
    int IdMatConstr = -1; // -1: no material
    QString CodMaterial, Material;
    QString Mentiuni; // "Observatii"

    void AnuleazaValori();
    // No number, area, year, material or observations.
    bool EsteGoala() const override;
    void Citeste(Query &q) override;
    void Leaga(Query &q, int numar) const override;
    // The value of a grid column.
    TZubValoareDate Valoare(int coloana) const;
};

// One house kind without its window: its materials, rows, edits, checks and save.
class TModelCasaDeLocuit
{
public:
    TModelCasaDeLocuit(int idConstr, TZubVirtualGridList &linii);

    static const TDescriptorRanduriLibere &Descriptor();

    int IdConstr() const { return randuri_.Chei.front(); }
    TModelRanduriLibere &Randuri() { return randuri_; }
    int Count() const { return randuri_.Count(); }
    TLinieConstrCuExp *Linie(int i) const;
    const TListaMatConstr &Materiale() const { return materiale_; }

    // Reads the working year's building materials; no rows.
    void IncarcaMateriale();
    void Clear();
    void Load(int idR);
    // Writes the kind's rows only when the clerk changed them since they were
    // read or saved, so that another workstation's change to a kind left alone
    // is kept and does not refuse the save.
    void Save(int idR);
    void DupaCommit();
    void DupaRollback();
    // Whether the rows differ from those read or last saved.
    bool Modificat() const;

    // Appends an empty row numbered after the last.
    TLinieConstrCuExp &AdaugaConstructie();
    // Asks, and on Yes deletes the row and renumbers the rows; true when deleted.
    bool StergeConstructie(TLinieConstrCuExp &linie);
    // Stores a typed value (a material chosen from the list: idAles, its id),
    // refusing a negative number or a text its column cannot hold.
    void Stocheaza(TLinieConstrCuExp &linie, int coloana, const TZubValoareDate &valoare, int idAles = -1);
    // Fills the material choice list.
    void VarianteMaterial(TListaLiniiDeDateFiltrareCautareLink &lista, QString &mesaj) const;
    // The checks before saving, row by row, stopping at the first failure.
    bool Valideaza() const;
    // Called with a row's index before a check tells or asks about it (the
    // tab shows the row).
    std::function<void(int)> ArataRandul;

private:
    QString Amprenta() const;
    const TLinieMatConstr *MaterialCuId(int id) const;

    TModelRanduriLibere randuri_;
    TListaMatConstr materiale_;
    QString amprenta_;     // the rows as read or last saved
    QString amprentaNoua_; // what the last save wrote, taken over at DupaCommit
};

// The tab of one house kind: its grid and the buttons that add and delete buildings.
class TFrmTabCasaDeLocuit : public QWidget
{
    Q_OBJECT

public:
    TFrmTabCasaDeLocuit(int idConstr, QWidget *parent = nullptr);
    ~TFrmTabCasaDeLocuit() override;

    TZubVirtualGrid *G = nullptr;
    QPushButton *RzBitBtnAdauga = nullptr;
    QPushButton *RzBitBtnSterge = nullptr;
    TModelCasaDeLocuit &Model() { return *model_; }

    // "Adauga constructie": a row numbered after the last, current in the
    // area column, the keyboard on the grid.
    void RzBitBtnAdaugaClick();
    void RzBitBtnStergeClick();

private:
    std::unique_ptr<TModelCasaDeLocuit> model_;
};

class TPgeConstructii : public TPaginaEditor
{
    Q_OBJECT

public:
    explicit TPgeConstructii(QWidget *parent = nullptr);
    ~TPgeConstructii() override;

    static const TDescriptorGrid &DescriptorAnexe();

    QLabel *Titlu = nullptr;
    QTabWidget *RzPageControl1 = nullptr;
    QWidget *TabSheetAnexeGosp = nullptr;
    TPaginaCapitol *Anexe = nullptr; // the annex grid (its G)
    TModelGridCapitol &ModelAnexe() { return Anexe->Model(); }
    int NrCase() const { return int(case_.size()); }
    TFrmTabCasaDeLocuit &Casa(int i) const { return *case_.at(std::size_t(i)); }

    void InitStructura() override;
    void LoadPozitie(int IdR) override;
    void SavePozitie(int IdR) override;
    void InsertPozitie(int IdR) override;
    void ClearPozitie() override;
    bool ValidatePozitie(int IdR) override;
    void DupaCommit() override;
    void DupaRollback() override;

private:
    std::vector<TFrmTabCasaDeLocuit *> case_;
};

} // namespace glebar
