#pragma once

// The print dialog of the report preview: the printer, the part of the
// document (whole, the page shown, an interval), odd or even pages only, and
// A3 paper. The pages a choice prints are worked out by PaginiDeTiparit,
// without a window; the dialog keeps the clerk's last choices for the run.

#include <QDialog>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace glebar {

class TZUBEdit;

enum class TPortiuneDocument { Intreg, PaginaCurenta, Interval };
enum class TFiltruPagini { Toate, Impare, Pare };

struct TAlegereImprimare
{
    TPortiuneDocument Portiune = TPortiuneDocument::Intreg;
    std::int64_t Prima = 0; // the interval as typed, pages counted from 1
    std::int64_t Ultima = 0;
    TFiltruPagini Filtru = TFiltruPagini::Toate;
    bool A3 = false;
};

// The pages to print, counted from 0, in order: the whole document, the page
// shown (counted from 1) alone, or the interval, its end lowered to the last
// page; then only the odd or even page numbers (counted from 1) when asked.
// Empty when the end lies before the start or no page passes the filter.
std::vector<int> PaginiDeTiparit(int numarPagini, int paginaAfisata, const TAlegereImprimare &alegere);

inline const QString MesajPrimaPaginaSub1 =
    QStringLiteral("Numarul pentru prima pagina nu poate fi mai mic de 1.");
inline const QString MesajUltimaSubPrima =
    QStringLiteral("Numarul ultimei pagini trebuie sa fie mai mare decat numarul primei pagini");
inline const QString MesajFaraImprimantaAleasa =
    QStringLiteral("Nu ati selectat imprimanta pe care doriti sa listati");
// No printer is installed: the report can go to a PDF file only.
QString MesajNicioImprimanta();
// The choice holds no page of the document (an interval past its end, a
// filter that leaves nothing).
QString MesajNicioPagina(int numarPagini);
// The entry of the printer list that prints into a PDF file, always offered.
inline const QString ImprimantaPdf = QStringLiteral("Print to File (PDF)");

// The message that refuses "OK", empty when the choice may be printed: the
// interval first, then the pages it holds, then the printer.
QString VerificaAlegerea(const TAlegereImprimare &alegere, int numarPagini, int paginaAfisata,
                         bool imprimantaAleasa);

class TImprimareRaport : public QDialog
{
    Q_OBJECT

public:
    // Lists the installed printers and places itself in the middle of the
    // primary screen's work area.
    explicit TImprimareRaport(QWidget *parent = nullptr);
    ~TImprimareRaport() override;

    // Fills the printer list (once, at creation; tests give their own list),
    // "Print to File (PDF)" last, and selects the default printer (the PDF
    // file when no printer is installed).
    void IncarcaImprimante(const QStringList &imprimante, const QString &implicita);
    // The document the dialog prints from: its pages and the page shown
    // (counted from 1), told before the dialog is shown.
    void SeteazaDocumentul(int numarPagini, int paginaAfisata);

    TAlegereImprimare Alegerea() const;
    // The name of the chosen printer, empty when none is chosen.
    QString ImprimantaAleasa() const;

    void BtnOkClick();

    QLabel *LabelImprimante = nullptr;
    QTreeWidget *ListView1 = nullptr;
    QLabel *LabelFaraImprimante = nullptr; // shown only when no printer is installed
    QLabel *LabelPortiune = nullptr;
    QRadioButton *RadioButton1 = nullptr; // whole document
    QRadioButton *RadioButton2 = nullptr; // the page shown
    QRadioButton *RadioButton3 = nullptr; // the interval
    QLabel *LabelDeLa = nullptr;
    TZUBEdit *ZUBEdit1 = nullptr;
    QLabel *LabelLa = nullptr;
    TZUBEdit *ZUBEdit2 = nullptr;
    QLabel *LabelFiltru = nullptr;
    QRadioButton *RadioButton4 = nullptr; // every page
    QRadioButton *RadioButton5 = nullptr; // odd
    QRadioButton *RadioButton6 = nullptr; // even
    QLabel *LabelA3 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QPushButton *BtnOk = nullptr;
    QPushButton *BtnRenunt = nullptr;

private:
    void ActualizeazaInterval();
    int numarPagini_ = 0;
    int paginaAfisata_ = 0;
};

// The dialog made at start-up (null until then).
extern TImprimareRaport *ImprimareRaport;

} // namespace glebar
