#pragma once

// The program's report preview: the pages of a prepared-pages file shown one
// at a time, with the commands every other preview offers, in their order and
// with their keys: print (through the print dialog), the PDF and workbook
// exports, the page moves, zoom and fit, and "Închide".

#include "platform/preview/PreviewWindow.h"
#include "platform/reporting/Pages.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QPrinter;
class QPushButton;

namespace glebar {

namespace reporting {
class PageView;
class PreparedPages;
} // namespace reporting

struct TAlegereImprimare;
class TNiceButton;

// Prints the chosen pages (counted from 0) on the printer: job "Raport
// Orvel", the orientation of the pages (the first page's), A3 or A4 paper,
// each page stretched over the printable area, a new sheet between two pages
// and none after the last. The job is ended also when drawing fails; a
// printer that cannot start raises an Exception with a Romanian message.
// progres is told after each page; when it stops, the job ends there.
void TiparestePagini(QPrinter &imprimanta, const reporting::PreparedPages &pagini,
                     const std::vector<int> &alese, bool a3, const reporting::PagesProgress &progres = {});

class TVizualizareRaport : public QDialog
{
    Q_OBJECT

public:
    explicit TVizualizareRaport(QWidget *parent = nullptr);
    ~TVizualizareRaport() override;

    // Loads the pages of the file into a page view made for it, shows page 1
    // and the window (maximised, modally); when the window closes the view and
    // the pages are freed. An error of loading reaches the caller. titlu names
    // the files the pages are saved to.
    void AfiseazaFisier(const QString &fisier, const QString &titlu = QStringLiteral("Raport"));

    // While a file is shown: its name, its view and its pages (empty and null
    // otherwise).
    const QString &FisierAfisat() const { return FFisier; }
    reporting::PageView *QRPreview1() const { return FVedere; }
    const reporting::PreparedPages *Pagini() const { return FPagini.get(); }

    // Print: the print dialog, then the chosen pages on the chosen printer or,
    // for "Print to File (PDF)", into the PDF file asked for.
    void TiparesteClick();
    // The exports every preview offers: the file asked for, then written.
    void ExportPdfClick();
    void ExportFoaieDeCalculClick();

    // Asks for the file of an export or of a print into a PDF file; unset: a
    // save-file dialog.
    reporting::FileChooser AlegeFisier;

    // Makes the printer of the given name; tests print to a PDF file. Unset:
    // the installed printer of that name.
    std::function<std::unique_ptr<QPrinter>(const QString &imprimanta)> CreeazaImprimanta;

    TNiceButton *BtnTipareste = nullptr;
    TNiceButton *BtnExportPdf = nullptr;
    TNiceButton *BtnExportFoaie = nullptr;
    TNiceButton *BtnInapoi = nullptr;
    TNiceButton *BtnInainte = nullptr;
    TNiceButton *BtnPotrivirePagina = nullptr;
    TNiceButton *BtnPotrivireLatime = nullptr;
    TNiceButton *BtnPrima = nullptr;
    TNiceButton *BtnUltima = nullptr;
    TNiceButton *BtnMareste = nullptr;
    TNiceButton *BtnMicsoreaza = nullptr;
    QPushButton *BtnInchide = nullptr; // "Închide"
    QLabel *LabelPagina = nullptr;     // "Pagina 1 din 5", the zoom

private:
    void ActualizeazaStarea();

    QWidget *FZona = nullptr; // where the page view of a file goes
    reporting::PageView *FVedere = nullptr;
    std::unique_ptr<reporting::PreparedPages> FPagini;
    QString FFisier;
    QString FTitlu;
    bool FComandaInCurs = false; // a button's command runs (its events let the others through)
};

// The preview made at start-up (null until then).
extern TVizualizareRaport *VizualizareRaport;

} // namespace glebar
