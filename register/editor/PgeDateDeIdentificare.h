#pragma once

// The identification header of the household editor: the record
// DATE_DE_IDENTIFICARE of one position for the working year (volume and
// position, locality, person type, address, the domicile of a person from
// elsewhere, the data of a legal person).
//
// TModelDateIdentificare holds the values as the clerk sees them and does the
// loading, checking and writing; TPgeDateDeIdentificare is the page on the
// editor, a stack of collapsible panels whose controls only mirror the model.

#include "register/editor/PaginaEditor.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace glebar {

class Query;
class Transaction;
class TIntrebari;
class TListaLocalitati;
class TZubHidePanel;
class TZubHidePanelPage;
class TZubParagraf;

// The panels of the page, in stacking order. Panels whose input would never
// be stored (a second address, the farm codes, the unique registration code)
// are not part of the page.
enum TPanouIdentificare : int {
    PanGenInfo,
    PanDateGen,
    PanDatePersFiz,
    PanDatePersJur,
    PanDateAdresaVar1,
    PanDateAdresaVar1AddOn,
    PanDateReprLegal,
    PanDateDomStabil,
    PanDateDomStabilAddOn,
    PanDatePersJurSubUnit,
    PanDatePersJurCod,
    NumarPanouriIdentificare
};

using TPanouriVizibile = std::array<bool, NumarPanouriIdentificare>;

// The text edits of the page, each stored in its column (ciSiruta in SIRUTA
// and in DS_SIRUTA).
enum TCampIdentificare : int {
    ciDenUnit,
    ciJudet,
    ciLocalitate,
    ciAdrStr,
    ciAdrNr,
    ciAdrBl,
    ciAdrSc,
    ciAdrEt,
    ciAdrAp,
    ciReprLegal,
    ciDsJudet,
    ciDsLocalitate,
    ciSiruta,
    ciDsStr,
    ciDsNr,
    ciDsBl,
    ciDsSc,
    ciDsEt,
    ciDsAp,
    ciDenSubunit,
    ciCodFiscal,
    ciCodSirues,
    NumarCampuriIdentificare
};

struct TDescriereCamp
{
    const char *Coloana; // the column written (ciSiruta: SIRUTA, also DS_SIRUTA)
    const char *Eticheta;
    int Lungime; // the column's length: the edit takes no more
    TPanouIdentificare Panou;
};

const TDescriereCamp &DescriereCamp(int camp);

// The person types of the type combo; TIP is the index + 1.
extern const QString TipuriPersoana[4];

// Which panels show: only the summary while it is shown, else the general
// data and the panels of the chosen person type for the year. With a type
// chosen, a year the program has no forms for (StructuraAnuluiCunoscuta)
// raises "Nu cunosc structura anului: " and a type index outside 0 to 3 "Nu
// cunosc tipul persoanei utilizate!".
TPanouriVizibile PanouriVizibile(bool rezumat, int indexTip, int an);

// The volume and position proposed for a new household after the remembered
// ones: the next position, or the next volume at position 001 after 999. A
// remembered volume outside 0..99 or position outside 0..999999999 counts as 0.
struct TVolumPozitie
{
    QString Volum;
    QString Pozitie;
};
TVolumPozitie PropunereVolumPozitie(int volum, int pozitie);

// The highest volume of the year's households of person type tip and the
// highest position in it (0 and 0 for none), read in q's active transaction.
std::pair<int, int> UltimulVolumSiPozitia(Query &q, int an, int tip);

// Each person type numbers on its own. A new household of type tip is
// proposed the position after this workstation's last saved one of the type
// (memorat) while no household of the year and type holds it, else the one
// after the year's highest of the type (01/001 for none).
TVolumPozitie VolumPozitiePropusa(Query &q, int an, int tip, std::optional<std::pair<int, int>> memorat);

// The volume and position this workstation saved last for person type tip
// (1 to 4), none when it saved none; and remembering them after a save.
std::optional<std::pair<int, int>> VolumPozitieMemorate(int tip);
void MemoreazaVolumPozitie(int tip, int volum, int pozitie);

// A record as read: the locality's name, the person type and every text
// column (NULL read as empty).
struct TInregistrareIdentificare
{
    int Tip = 0;
    QString DenumireLocalitate;
    QString AdrStr, AdrNr;
    QString DsJudet, DsLocalitate, DsStr, DsNr, DsSiruta;
    QString DenUnit, Judet, Localitate, DenSubunit, CodSirues, CodFiscal;
};

// The markup of the summary paragraph. Characters of the values that the
// markup would read as tags are shown as "‹" and "›".
QString RezumatIdentificare(const TInregistrareIdentificare &r);

// "007 / 042".
QString EtichetaVolumPozitie(int volum, int pozitie);

inline const QString MesajIdentificareDisparuta = QStringLiteral(
    "Datele de identificare ale pozitiei nu mai exista in baza de date (poate au fost sterse de pe alt "
    "calculator). Nu am salvat nimic.");
inline const QString MesajPozitieNegasita = QStringLiteral(
    "Pozitia aleasa nu mai exista in baza de date (poate a fost stearsa de pe alt calculator). "
    "Lista pozitiilor a fost reimprospatata.");

// The record as stored: each text column (none for NULL) with the text its
// edit showed, DS_SIRUTA, the numbers as the page holds them, and the record
// version.
struct TCitireIdentificare
{
    std::array<std::optional<QString>, NumarCampuriIdentificare> Coloane;
    std::optional<QString> DsSiruta;
    std::array<QString, NumarCampuriIdentificare> Afisate;
    int Volum = 0;
    int Pozitie = 0;
    int IndexTip = -1;
    int IdLocalitate = -1;
    std::int64_t Versiune = 0;
};

class TModelDateIdentificare
{
public:
    struct TLocalitateCombo
    {
        int Id = 0;
        QString Denumire;
    };

    // The locality combo's items, refilled from the list at every preparation.
    std::vector<TLocalitateCombo> Localitati;
    int IdLocalitate = -1; // the chosen locality, -1 none
    int IndexTip = -1;     // the chosen person type, -1 none
    QString Volum;         // the texts of the volume and position edits
    QString Pozitie;
    std::array<QString, NumarCampuriIdentificare> Campuri;
    bool Rezumat = false; // the summary is shown instead of the editable panels
    QString EtichetaVolPoz;
    QString TextRezumat;

    void ReumpleLocalitati(const TListaLocalitati &lista);
    // The position of the chosen locality among the items, -1 when none.
    int IndexLocalitate() const;

    int VolumIntreg() const;
    int PozitieIntreaga() const;

    // A new household: the first locality and person type, every edit empty,
    // the editable panels, the volume and position proposed.
    void Goleste(const TVolumPozitie &propunere);
    // A new household whose volume and position are still the ones proposed.
    bool VolumPozitiePropuse() const;
    // Another proposal, for the person type chosen.
    void Repropune(const TVolumPozitie &propunere);
    // A new household as Goleste left it: nothing typed or chosen.
    bool Neatinsa() const;
    // The record of household idR for the year; EPozitieDisparuta
    // (MesajPozitieNegasita) when there is none.
    void Incarca(Query &q, int an, int idR);
    // The checks before a save; the reason is given through the prompt. The
    // duplicate check reads in a transaction of its own, rolled back.
    bool Valideaza(Transaction &tr, Query &q, int an, int idR, TIntrebari &intrebari) const;
    // Valideaza in parts: the checks of the values, the duplicate check (in
    // the active transaction: another household of the year with the same
    // volume, position, person type and locality) and the question that lets
    // the clerk save a duplicate all the same.
    bool ValideazaCampurile(TIntrebari &intrebari) const;
    bool ExistaDuplicat(Query &q, int an, int idR) const;
    // The ID_R of those other households.
    std::vector<int> Duplicate(Query &q, int an, int idR) const;
    bool AcceptaDuplicat(TIntrebari &intrebari) const;
    // Whether the clerk changed the record since it was loaded (a record not
    // loaded counts as changed).
    bool Modificata() const;
    // Writes the record of an existing household when the clerk changed it,
    // over the record as loaded: each column whose edit still shows what it
    // showed keeps its stored value (NULL included). The record changed
    // meanwhile: EModificatDeAltPost; gone (also when unchanged here):
    // EPozitieDisparuta (MesajIdentificareDisparuta).
    void Actualizeaza(Query &q, int an, int idR);
    void Insereaza(Query &q, int an, int idR);
    // Whether household idR has its record in the year (read on q's transaction).
    static bool Exista(Query &q, int an, int idR);

    // The volume and position written by the last save are to be remembered
    // once its transaction is committed (and forgotten when it is rolled
    // back); the record written becomes the one loaded.
    void DupaCommit();
    // Writes the volume and position to be remembered into the settings, once.
    void MemoreazaVolumSiPozitia();
    void DupaRollback()
    {
        volPozSalvate_.reset();
        scrisa_.reset();
    }

    TPanouriVizibile Panouri(int an) const { return PanouriVizibile(Rezumat, IndexTip, an); }

private:
    // The record as a save writes it.
    TCitireIdentificare DeScris() const;
    void LeagaValorile(Query &q, int an, int idR);

    // the person type, volume and position saved
    struct TVolPozSalvate
    {
        int Tip = 0, Volum = 0, Pozitie = 0;
    };
    std::optional<TVolPozSalvate> volPozSalvate_;
    std::optional<TVolPozSalvate> volPozDeMemorat_; // committed, not in the settings yet
    // A new household: the volume and position proposed, and the locality Goleste chose.
    std::optional<std::pair<int, int>> propuse_;
    int localitateGoala_ = -1;
    std::optional<TCitireIdentificare> citita_; // the household loaded
    std::optional<TCitireIdentificare> scrisa_; // written by the save, until its commit
};

class TPgeDateDeIdentificare : public TPaginaEditor
{
    Q_OBJECT

public:
    explicit TPgeDateDeIdentificare(QWidget *parent = nullptr);
    ~TPgeDateDeIdentificare() override;

    void InitStructura() override;
    void LoadPozitie(int IdR) override;
    void SavePozitie(int IdR) override;
    void InsertPozitie(int IdR) override;
    void ClearPozitie() override;
    bool ValidatePozitie(int IdR) override;
    void DupaCommit() override;
    void DupaRollback() override;
    // The volume and position of the last save reach the settings here, when
    // a new household is prepared and when the page goes, not at every save.
    void MemoreazaVolumSiPozitia() { model_.MemoreazaVolumSiPozitia(); }

    TModelDateIdentificare &Model() { return model_; }
    // Puts the model's values into the controls and lays the panels out.
    void AfiseazaModel();
    // Shows the panels of the model's state (RzComboBox2Change).
    void AseazaPanourile();
    // The switch buttons: summary or editable panels.
    void ComutaRezumat();

    bool PanouAfisat(TPanouIdentificare panou) const;
    QLineEdit *Edit(TCampIdentificare camp) const { return edituri_[size_t(camp)]; }

    QLabel *Label2 = nullptr;
    TZubParagraf *ZubParagraf1 = nullptr;
    QPushButton *RzBitBtn1 = nullptr;
    QPushButton *RzBitBtn2 = nullptr;
    QLineEdit *RzNumericEdit1 = nullptr;
    QLineEdit *RzNumericEdit2 = nullptr;
    QComboBox *RzComboBox1 = nullptr;
    QComboBox *RzComboBox2 = nullptr;

private:
    void ConstruiestePanourile();
    // The model's localities from the list as it stands now.
    void ReumpleLocalitati();
    // The combo's items from the model's localities.
    void UmpleLocalitatile();
    // The volume and position proposed for a new household of person type tip.
    TVolumPozitie Propunere(int tip);

    TModelDateIdentificare model_;
    TZubHidePanel *ZubHidePanel1 = nullptr;
    std::array<TZubHidePanelPage *, NumarPanouriIdentificare> panouri_{};
    std::array<QLineEdit *, NumarCampuriIdentificare> edituri_{};
};

} // namespace glebar
