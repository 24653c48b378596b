#pragma once

// The household editor: the one window in which a position of the register
// is created or changed for the working year. The identification page stands
// above a page control with one tab per chapter, I to XI; every page is
// driven only through the operations of TPaginaEditor. All pages are read
// inside one read-only use of the shared transaction, and on OK validated and
// then written inside one write transaction.
//
// The main window keeps the single instance EditorPozitie and uses it so:
//
//     add:   EditorPozitie->PozitieNoua();            // an error: do not show
//            if (EditorPozitie->exec() == QDialog::Accepted)
//                ... the new position is EditorPozitie->IdR ...
//     open:  EditorPozitie->ReconfigureazaPagini();
//            EditorPozitie->IncarcaPozitie(idR);      // an error: do not show
//            if (EditorPozitie->exec() == QDialog::Accepted)
//                ... re-read the row of idR ...

#include "foundation/config/ZubQuickRegStuff.h"
#include "register/CatalogCapitole.h"
#include "register/editor/PaginaEditor.h"

#include <QDialog>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class QPushButton;
class QTabWidget;

namespace glebar {

class TPgeDateDeIdentificare;
class Transaction;

inline const QString IntrebareModificatDeAltPost =
    MesajModificatDeAltPost +
    QStringLiteral("\r\n\r\nDoriti sa redeschideti pozitia, ca sa vedeti datele ei asa cum sunt acum in "
                   "registru? Datele scrise aici se vor pierde.");

// A save refused while another workstation deletes or copies a year
// ("Sterge an complet", "Transfer date anual"): every year-bound table is
// held for it until it ends.
inline const QString MesajAnOcupatDeAltPost = QStringLiteral(
    "Alt calculator sterge sau copiaza chiar acum datele unui an din registru (\"Sterge an complet\" "
    "sau \"Transfer date anual\") si pana termina nu se poate salva nicio pozitie. Nu am salvat nimic: "
    "datele scrise de dumneavoastra au ramas in fereastra; salvati din nou peste cateva momente.");

// The chapter tab that was active when the editor was last closed.
class TRegInfoUltimulCapitolDeschis : public TZubRegistryClass
{
    Q_OBJECT
    Q_PROPERTY(int IndexCapitol MEMBER IndexCapitol)
public:
    int IndexCapitol = 0;

protected:
    TRegInfoUltimulCapitolDeschis()
        : TZubRegistryClass(QStringLiteral("Software\\Zub SOFT\\Glebar\\EditorPozitie"))
    {
    }
};

// OK on a new household where nothing was typed (%1 the volume and position proposed).
inline const QString IntrebarePozitieGoala = QStringLiteral(
    "Nu ati completat nimic pentru gospodaria noua %1.\r\nSalvati totusi o pozitie fara date?");

// slot 0 the identification, 1 to 11 the chapters of the catalogue
inline constexpr int NumarCapitoleEditor = NumarCapitoleRegistru;
inline constexpr int NumarSloturiEditor = NumarCapitoleEditor + 1;

// The tab to open on from the remembered one: the first tab when it is
// negative or not smaller than the number of tabs.
int CapitolInitial(int indexMemorat, int numarCapitole);

// Chapter X exists from 2010 on: before that the buildings' tab (chapter XI) is captioned chapter X.
inline constexpr int CapitolulX = 10;
inline constexpr int CapitolulConstructii = 11;
struct TStructuraTaburi
{
    bool CapXVizibil = true;
    QString TitluTabConstructii = QString::fromLatin1(TitluriCapitole[CapitolulConstructii - 1]);
};
TStructuraTaburi StructuraTaburi(int an);

// Makes the page of a chapter slot on the tab sheet given as parent.
using TFabricaPagina = std::function<TPaginaEditor *(QWidget *parinte)>;
using TFabricaPagini = std::array<TFabricaPagina, NumarSloturiEditor>;

// Why "Adauga fisa" adds no household in the year: the program has no
// chapter forms for it, or the register holds nothing of it (the year was
// deleted, here or from another workstation, and its chapter rows with it);
// empty when it can. Reads in the transaction (joins an active one).
QString MotivFaraPozitieNoua(Transaction &tr, int an);

// The chapter pages the program has (slot 0 is always the identification
// page); an empty slot gets a disabled tab.
TFabricaPagini FabricaPaginiImplicita();

struct TInfoPagina
{
    TFabricaPagina Clasa;            // none for slot 0 and for a chapter without a page
    TPaginaEditor *Pagina = nullptr; // owned by the window; none until created
    QWidget *Tab = nullptr;          // none for slot 0
    int AnPregatit = 0;              // the year the structure was built for; 0 never
    bool Incarcata = false;          // holds the data of the current position
};

class TEditorPozitie : public QDialog
{
    Q_OBJECT

public:
    explicit TEditorPozitie(QWidget *parent = nullptr, TFabricaPagini fabrica = FabricaPaginiImplicita());
    ~TEditorPozitie() override;

    // Prepares the window for household idR of the working year.
    void IncarcaPozitie(int idR);
    // Prepares the window for a new household (IdR -1).
    void PozitieNoua();
    // Rebuilds the structure of every loaded page prepared for another year.
    void ReconfigureazaPagini();
    // The pages rebuild their structure (nomenclature rows, the localities
    // offered) when next shown, whatever year they were prepared for.
    void UitaStructura();

    // The household edited; -1 for a new one until it is saved, then its new id.
    int IdR = -1;

    void ActiveazaPagina(int slot);
    void SalveazaPagini(int idR);
    void InsereazaPagini(int idR);
    // OK without closing: validates (the identification's values, the
    // duplicate volume and position, then the chapters; no transaction is
    // open while a check asks the clerk), writes in one transaction and
    // commits.
    // False when a page refused or the save failed (the error was shown and
    // everything rolled back; the clerk's entries stay for another try). When
    // another workstation changed the household since it was opened, the
    // clerk is told so and asked whether to open it again as it is now (the
    // entries are then lost; otherwise they stay). A household deleted
    // meanwhile (also with its year, while the save waited behind the
    // deletion) is refused with MesajIdentificareDisparuta; one behind a
    // deletion or copy of a year that still runs, with MesajAnOcupatDeAltPost.
    // Rows another workstation holds are waited for two seconds at most.
    bool SalveazaPozitia();
    // OK: saves and closes with Accepted, or stays open. On a new household
    // where nothing was typed it saves only when the clerk confirms
    // IntrebarePozitieGoala (No by default).
    void RzBitBtn1Click();
    // Whether a loaded page holds a value other than the one it was loaded with.
    bool Modificata() const;
    // "Renunt", Escape and the close box: with changes made, closes only when
    // the clerk confirms MesajRenuntare.
    void reject() override;
    // Closing lets go of the statements kept prepared for the household
    // and writes the volume and position remembered by the last save.
    void done(int rezultat) override;

    // The household was found deleted from another workstation while the
    // window was open (the main window then reads its list again).
    bool PozitieDisparuta() const { return pozitieDisparuta_; }

    TPgeDateDeIdentificare *DateIdentificare() const { return identificare_; }
    TInfoPagina &Slot(int slot) { return sloturi_[size_t(slot)]; }
    QTabWidget *RzPageControl1 = nullptr;
    QPushButton *RzBitBtn1 = nullptr; // "OK"
    QPushButton *RzBitBtn2 = nullptr; // "Renunt"

protected:
    // The keyboard starts in the first field: the volume of a new household,
    // the open chapter's grid of one read; never on OK.
    void showEvent(QShowEvent *event) override;

private:
    void AplicaStructuraTaburi();
    // The chapter pages' checks, in order, up to the first refusal.
    bool ValideazaCapitolele();
    // While a household is open the pages' statements stay prepared in a
    // keeper of the connection: every save runs the same ones.
    void PastreazaInterogarile(bool pastreaza);
    template <class F> void PentruPaginileIncarcate(F f);
    static bool PaginaModificata(const TInfoPagina &s);
    // A new household where the clerk typed or chose nothing.
    bool PozitieNouaNeatinsa() const;
    // Whether the household edited is still in the working year (true when
    // that cannot be read).
    bool PozitieExista();

    TPgeDateDeIdentificare *identificare_ = nullptr;
    std::array<TInfoPagina, NumarSloturiEditor> sloturi_;
    bool pozitieDisparuta_ = false;
    bool inVerificare_ = false;       // the pages' checks are running
    std::unique_ptr<Query> pastrate_; // the keeper while a household is open
};

extern TEditorPozitie *EditorPozitie;

} // namespace glebar
