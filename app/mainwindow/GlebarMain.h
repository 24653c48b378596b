#pragma once

// The program's main window: the register positions of the working year with
// their person type, volume, position number, head of household and address,
// sorted in one of five orders and filtered by person type; the statistics of
// the positions by locality and person type; the working year, which blinks
// when it is not the current calendar year; and every menu command of the
// program. Closing it ends the program.

#include "register/list/ListaPozitii.h"

#include <QMainWindow>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QToolButton;
class QTreeView;

namespace glebar {

class TListaInfoDocument;
class TZubVirtualGrid;

class TGlebarMain : public QMainWindow
{
    Q_OBJECT

public:
    explicit TGlebarMain(QWidget *parent = nullptr);
    ~TGlebarMain() override;

    // ---- The list ----------------------------------------------------------------

    TModelPozitii &Model() { return model_; }
    TProxyPozitii &Proxy() { return proxy_; }
    QTreeView *VT = nullptr;

    // WM_REIMPROSPATARE: the reload runs once the pending messages have run.
    void PosteazaReimprospatare();
    // F5, "Reimprospatare pozitii": the reload, and before it the localities
    // and the nomenclatures the household editor offers are read again (the
    // editor's pages rebuild their structure when next shown), so that what
    // another workstation configured is offered here. The reload after the
    // configuration window closes does the same.
    void Reimprospateaza();
    // The reload itself, with the progress window. A request that comes while
    // a reload runs is served after it.
    void IncarcaPozitii();
    // True while a reload runs: the commands that use the shared transaction
    // are disabled meanwhile.
    bool Ocupat() const { return ocupat_; }

    // The selected row, or none.
    TInfoLinie *LinieSelectata() const;
    // Clears the selection, selects and focuses the node and scrolls it into
    // the middle of the list.
    void SelecteazaNod(const QModelIndex &nod);

    // ---- The statistics and the year ------------------------------------------------

    TZubVirtualGrid *G = nullptr;
    void ActualizeazaStatistica();
    // Puts the lines into the grid; each column widens to its longest text.
    void AfiseazaStatistica(std::vector<TOpStats> linii);

    QLabel *Anul = nullptr;
    // Shows the year in the label and ticks it in the year menu; the label blinks when it is
    // not the current calendar year.
    void AfiseazaAnul(int an);
    bool AnulClipeste() const { return clipire_.isActive(); }

    // ---- Tool bar --------------------------------------------------------------------

    QComboBox *RzComboBox1 = nullptr;     // sort order
    QToolButton *RzMenuButton1 = nullptr; // "Cautare"
    QCheckBox *RzCheckBox1 = nullptr;     // "Localnici" / "Persoane fizice"
    QCheckBox *RzCheckBox2 = nullptr;     // "Localnici" / "Persoane juridice"
    QCheckBox *RzCheckBox3 = nullptr;     // "Strainasi" / "Persoane fizice"
    QCheckBox *RzCheckBox4 = nullptr;     // "Strainasi" / "Persoane juridice"

    // ---- Commands ----------------------------------------------------------------------

    QAction *RzBitBtnAdauga = nullptr;   // "Adauga fisa"
    QAction *RzBitBtnModifica = nullptr; // "Editeaza fisa" (also a double click or Enter on a row)
    QAction *Editeazafisa1 = nullptr;    // the popup's "Editeaza fisa"
    QAction *RzBitBtnSterge = nullptr;   // "Sterge fisa"
    QAction *RzBitBtnExit = nullptr;     // "Exit"
    QAction *Cautare1 = nullptr;         // "Cautare" / "anul curent"
    QAction *multianuala1 = nullptr;     // "Cautare" / "multianuala"
    QAction *Reimprospatare1 = nullptr;  // "Administrare" / "Reimprospatare pozitii"
    QAction *Configurare1 = nullptr;     // "Configurare" / "Configurare"
    QAction *IstoricVersiune1 = nullptr; // "Ajutor" / "Istoric versiune"
    QAction *ChapViewer1 = nullptr;      // "Testing" / "Chap Viewer"

    // the yearly administration
    QAction *AranjeazaPozitii1 = nullptr;  // "Unelte" / "Generale" / "Aranjeaza pozitii nr. / volume"
    QAction *TransferDateAnual1 = nullptr; // "Administrare" / "Transfer date anual"
    QAction *StergeAn1 = nullptr;          // "Administrare" / "Sterge date inregistrate pt anul ..."

    QMenu *Anul1 = nullptr;           // "Ani inregistrati"
    QMenu *Adeverinte1 = nullptr;     // "Adeverinte"
    QMenu *MeniuGospodarie = nullptr; // the list's popup
    QMenu *Documenteemise1 = nullptr; // "Documente emise"
    QMenu *MeniuCautare = nullptr;

    // The action of a menu path such as "Administrare/Reimprospatare pozitii"
    // (the main menu's, then the popup's); none when there is no such item.
    QAction *Comanda(const QString &cale) const;

    void ConstruiesteMeniuAni();
    // A year of "Ani inregistrati" becomes the working year and the list is
    // reloaded; a change given up in the wait behind another workstation
    // ("Renunt") or one that failed leaves the window in the year it was in.
    void OnClickAnul(int an);
    // The household editor (EditorPozitie) on a new position; after OK its
    // row joins the list. A year MotivFaraPozitieNoua refuses is refused with
    // its reason. The statistics are refreshed in every case.
    void RzBitBtnAdaugaClick();
    // The editor on the selected position; after OK its row is read again.
    // The statistics are refreshed in every case.
    void RzBitBtnModificaClick();
    // As RzBitBtnModificaClick, after the editor's pages are prepared again
    // for the working year, and without refreshing the statistics.
    void Editeazafisa1Click();
    void RzBitBtnStergeClick();
    void Cautare1Click();
    // Hides the main window, shows the configuration window modally and
    // shows the main window again.
    void Configurare1Click();
    // Ajutor / "Istoric versiune": the version notes beside the program.
    void IstoricVersiune1Click();
    // Testing / "Chap Viewer": the chapter definitions beside the program.
    void ChapViewer1Click();
    void multianuala1Click();
    // The lists over the register: "Repertoriu (OPIS)" (the positions the
    // selection wizard chooses), the census after the
    // filter, the two error lists (the CNP one after the filter, for its
    // date) and Testing / "Section under test", the chapter II list.
    void RepertoriuOPIS1Click();
    // "Fise registru agricol (selectie)": the sheets of the positions the
    // selection wizard chooses, with the chapters of masca.
    void FiseSelectie(int masca);
    void TotalRegistru(int masca);
    // Centralizator / Individual / "Constructii": the dwelling houses by
    // position of the filter's person type and locality.
    void CentralizatorIndividualConstructii();
    void Individual1Click();
    void ParceleCategFolFormula1Click();
    void ParceleCategFolMultiple1Click();
    void ComponentiFaraCNP1Click();
    void Sectionundertest1Click();

    // ---- Issued documents ----------------------------------------------------------------

    // The document definitions beside the program (none when they failed to load).
    TListaInfoDocument *Documente() const { return documente_.get(); }
    // "Adeverinte": one item per definition, sub-menus from the "\" of its name.
    void ConstruiesteMeniuAdeverinte();
    // The popup's "Documente emise" for the selected household: per definition
    // "Emite document" and the documents of that type issued for it (left
    // empty while the shared transaction is in use).
    void ConstruiesteDocumenteEmise();
    // The entry form of definition i for the selected household.
    void EmiteDocument(int definitie);
    void TiparesteDocument(int idDocument);
    // The household sheet of the selected position with the chapters of
    // masca ("Selectati o persoana..." when none is selected).
    void TiparesteFisaPozitie(int masca);
    // The household sheets of the positions sql returns.
    void TiparesteFise(const QString &sql, int masca);
    // Unelte / "Aranjeaza pozitii nr. / volume": the renumbering; the list is
    // reloaded after OK.
    void AranjeazaPozitii1Click();
    // Administrare / "Transfer date anual": after the question, the working
    // year is carried into the next one (unless stopped) and the program goes
    // on in the next year (in memory), also when that year held data already.
    void TransferDateAnual1Click();
    // Administrare / "Sterge date inregistrate pt anul ...": a year deleted
    // whole; the list is emptied and the year menu rebuilt after OK. When the
    // working year went, the window moves to the newest year left and says so
    // (MesajAnDeLucruMutat), or says that none is left (MesajNiciunAnRamas);
    // a move given up in the wait behind another workstation ("Renunt")
    // leaves it in the deleted year, with its empty list and statistics.
    void StergeAn1Click();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Enter on a row of the list edits it.
    bool eventFilter(QObject *obiect, QEvent *event) override;

private:
    void CreeazaInterfata();
    QWidget *CreeazaBaraButoane();
    QWidget *CreeazaBaraUnelte();
    QWidget *CreeazaStatistica();
    void PotrivesteLatimileStatisticii();
    void CreeazaMeniuri();
    void CreeazaMeniuGospodarie();
    void SetOcupat(bool ocupat);
    void RzComboBox1Change(int index);
    void OnSelectTipPersoana();
    void ArataMeniuGospodarie(const QPoint &pozitie);
    void Clipeste();
    void EditeazaLiniaSelectata();
    // The command of a chapter choice of the household sheet (by its index).
    std::function<void(int)> ComandaFisaPozitie();
    // Runs a command; an error is shown by the application's handler (false).
    bool Ruleaza(const std::function<void()> &comanda);

    TModelPozitii model_;
    TProxyPozitii proxy_;
    QActionGroup *grupAni_ = nullptr;
    // The commands that use the shared transaction.
    std::vector<QAction *> comenziTranzactie_;
    // The "Centralizator" menu's reports.
    std::vector<QAction *> comenziCentralizare_;
    // The household-sheet items (they use the shared transaction too).
    std::vector<QAction *> comenziFise_;
    QTimer clipire_;
    bool clipireAprinsa_ = false;
    bool ocupat_ = false;
    bool reincarcareCeruta_ = false;
    bool nomenclatoareCerute_ = false; // the next reload reads the localities and nomenclatures again
    bool inchidereCeruta_ = false;
    std::unique_ptr<TListaInfoDocument> documente_;
};

} // namespace glebar
