/*
 * Checks that a report's chosen pages reach a printer as PDF sheets: one sheet per chosen page, in
 * order, with the expected paper size and orientation. `PaginiDeProba` builds five pages whose
 * only text names the page. `PaginiDeTiparit` turns a `TAlegereImprimare` and the displayed page
 * into the list of pages, and `TiparestePagini` prints that list into a PDF-writing `QPrinter`.
 * The resulting file is read back through the `pdfinfo` and `pdftotext` command-line tools. The
 * preview test drives `TVizualizareRaport` and its print dialog through scripted modal runs,
 * checking the printer or file asked for and the messages shown.
 */
#include "foundation/controls/NicePopUpMain.h"
#include "foundation/controls/ZUBEdit.h"
#include "platform/preview/PageView.h"
#include "platform/reporting/Pages.h"
#include "register/Intrebari.h"
#include "reports/ImprimareRaport.h"
#include "reports/VizualizareRaport.h"

#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace glebar;
using namespace glebar::reporting;

namespace {

// Pages reading "Pagina de proba N" (N from 1).
PreparedPages PaginiDeProba(int numar, bool peLat)
{
    // Landscape swaps 210x297 mm to 297x210 mm, which is what makes pdfinfo report a width larger
    // than the height. The line is not text, so pdftotext finds only "Pagina de proba N" on each
    // sheet.
    PreparedPages pagini;
    for (int i = 1; i <= numar; ++i) {
        PreparedPage p;
        p.landscape = peLat;
        p.sizeMm = peLat ? QSizeF(297, 210) : QSizeF(210, 297);
        TextItem t;
        t.rectMm = QRectF(20, 20, 120, 10);
        t.text = QStringLiteral("Pagina de proba %1").arg(i);
        t.font.pointSize = 14;
        p.items.push_back(t);
        p.items.push_back(LineItem{QPointF(20, 32), QPointF(150, 32)});
        pagini.pages.push_back(p);
    }
    return pagini;
}

// Returns an empty string when the program cannot start, runs past 30 s or exits non-zero, so a
// missing tool makes the comparisons below fail instead of hanging the test.
QString Ruleaza(const QString &program, const QStringList &argumente)
{
    QProcess proces;
    proces.start(program, argumente);
    if (!proces.waitForFinished(30000) || proces.exitCode() != 0)
        return {};
    return QString::fromUtf8(proces.readAllStandardOutput());
}

// The value of a line of pdfinfo ("Pages:", "Page size:", "Title:").
QString InfoPdf(const QString &info, const QString &cheie)
{
    // pdfinfo pads values with spaces, e.g. "Pages:          5" gives "5". Only the first line
    // starting with the key counts, and empty output yields an empty string.
    for (const QString &linie : info.split(QLatin1Char('\n')))
        if (linie.startsWith(cheie))
            return linie.mid(cheie.size()).trimmed();
    return {};
}

} // namespace

class TstTiparireRaport : public QObject
{
    Q_OBJECT

private slots:
    // The chosen pages, each on a sheet of its own, nothing more.
    void tiparire_data()
    {
        QTest::addColumn<TAlegereImprimare>("alegere");
        // The displayed page, counted from 1, is only consulted by the current-page choice.
        QTest::addColumn<int>("afisata");
        QTest::addColumn<bool>("peLat");
        QTest::addColumn<QStringList>("pagini"); // the page numbers on the sheets, in order
        QTest::addColumn<QString>("format");     // in pdfinfo's page size
        TAlegereImprimare intreg;
        // A default-constructed choice is expected to print the whole document.
        QTest::newRow("whole") << intreg << 1 << false << QStringList{"1", "2", "3", "4", "5"} << "(A4)";
        TAlegereImprimare par;
        par.Portiune = TPortiuneDocument::Interval;
        par.Prima = 2;
        par.Ultima = 5;
        par.Filtru = TFiltruPagini::Pare;
        // Interval 2..5 with the even filter leaves 2 and 4.
        QTest::newRow("2..5 even") << par << 1 << false << QStringList{"2", "4"} << "(A4)";
        TAlegereImprimare curenta;
        curenta.Portiune = TPortiuneDocument::PaginaCurenta;
        // Prima and Ultima stay at their defaults here, and only the displayed page 3 is printed.
        QTest::newRow("current page 3") << curenta << 3 << false << QStringList{"3"} << "(A4)";
        TAlegereImprimare a3;
        a3.Portiune = TPortiuneDocument::Interval;
        a3.Prima = 3;
        a3.Ultima = 10;
        a3.A3 = true;
        // An interval running past the last page is expected to stop at page 5, giving 3, 4, 5.
        // The A3 flag goes to `TiparestePagini`, not to `PaginiDeTiparit`.
        QTest::newRow("3..10, A3") << a3 << 1 << false << QStringList{"3", "4", "5"} << "(A3)";
        // Reuses the current-page choice with page 2 shown. The paper stays A4, but the sheet is
        // wider than tall.
        QTest::newRow("landscape") << curenta << 2 << true << QStringList{"2"} << "(A4)";
    }
    void tiparire()
    {
        QFETCH(TAlegereImprimare, alegere);
        QFETCH(int, afisata);
        QFETCH(bool, peLat);
        QFETCH(QStringList, pagini);
        QFETCH(QString, format);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("raport.pdf"));
        QPrinter imprimanta(QPrinter::HighResolution);
        imprimanta.setOutputFormat(QPrinter::PdfFormat);
        imprimanta.setOutputFileName(pdf);
        const PreparedPages raport = PaginiDeProba(5, peLat);
        // The page list from `PaginiDeTiparit` alone decides which pages are printed and in what
        // order.
        TiparestePagini(imprimanta, raport, PaginiDeTiparit(raport.Count(), afisata, alegere), alegere.A3);

        const QString info = Ruleaza(QStringLiteral("pdfinfo"), {pdf});
        QCOMPARE(InfoPdf(info, QStringLiteral("Pages:")), QString::number(pagini.size()));
        // The document title is set by `TiparestePagini`; nothing in this test sets it.
        QCOMPARE(InfoPdf(info, QStringLiteral("Title:")), QStringLiteral("Raport Orvel"));
        const QString marime = InfoPdf(info, QStringLiteral("Page size:")); // "595.276 x 841.89 pts (A4)"
        QVERIFY2(marime.endsWith(format), qPrintable(marime));
        const QStringList laturi = marime.split(QLatin1Char(' '));
        // "595.276 x 841.89 pts (A4)" splits on spaces into "595.276", "x", "841.89", so entries 0
        // and 2 are width and height.
        QCOMPARE(laturi.value(0).toDouble() > laturi.value(2).toDouble(), peLat);
        // pdftotext ends every page with a form feed
        QStringList foi =
            Ruleaza(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).split(QLatin1Char('\f'));
        // The piece after the last form feed must be empty; taking it off leaves exactly one piece
        // per sheet.
        QCOMPARE(foi.takeLast().trimmed(), QString());
        QCOMPARE(foi.size(), pagini.size());
        for (int i = 0; i < foi.size(); ++i)
            QCOMPARE(foi[i].trimmed(), QStringLiteral("Pagina de proba ") + pagini[i]);
    }

    // From the preview: the print dialog, then the chosen pages on the chosen
    // printer (a PDF file here); nothing when the dialog is cancelled or no
    // page is chosen.
    void dinPrevizualizare_data()
    {
        QTest::addColumn<int>("afisata");
        // 1, 2 or 3 picks `RadioButton1`..`RadioButton3`; the rows imply 1 is whole, 2 current
        // page and 3 interval.
        QTest::addColumn<int>("portiune"); // the range button, 1 to 3
        QTest::addColumn<QString>("prima");
        QTest::addColumn<QString>("ultima");
        QTest::addColumn<bool>("pare");
        QTest::addColumn<bool>("renunta");
        QTest::addColumn<QStringList>("pagini"); // empty: no file written
        QTest::addColumn<bool>("inFisier");      // "Print to File (PDF)" chosen
        QTest::addColumn<QString>("mesaj");
        // The edit boxes get "0" when the range button does not read them.
        QTest::newRow("whole") << 1 << 1 << "0"
                               << "0" << false << false << QStringList{"1", "2", "3", "4", "5"} << false
                               << QString();
        // Cancelling the dialog must leave no file and create no printer.
        QTest::newRow("cancelled") << 1 << 1 << "0"
                                   << "0" << false << true << QStringList{} << false << QString();
        QTest::newRow("2..5 even") << 1 << 3 << "2"
                                   << "5" << true << false << QStringList{"2", "4"} << false << QString();
        QTest::newRow("current page 3") << 3 << 2 << "0"
                                        << "0" << false << false << QStringList{"3"} << false << QString();
        // refused in the dialog, which says why
        QTest::newRow("6..9 of 5") << 1 << 3 << "6"
                                   << "9" << false << false << QStringList{} << false
                                   << QStringLiteral("Porţiunea aleasă nu cuprinde nicio pagină de tipărit "
                                                     "(documentul se termină la pagina 5).");
        // Printing to file asks `AlegeFisier` for a path instead of creating a named printer.
        QTest::newRow("2..3 into a PDF file")
            << 1 << 3 << "2"
            << "3" << false << false << QStringList{"2", "3"} << true << QString();
    }
    void dinPrevizualizare()
    {
        QFETCH(int, afisata);
        QFETCH(int, portiune);
        QFETCH(QString, prima);
        QFETCH(QString, ultima);
        QFETCH(bool, pare);
        QFETCH(bool, renunta);
        QFETCH(QStringList, pagini);
        QFETCH(bool, inFisier);
        QFETCH(QString, mesaj);
        QTemporaryDir dir;
        // The preview opens reports only from saved files, so the five test pages are written to a
        // .qrp file first.
        const QString fisier = dir.filePath(QStringLiteral("Glebar_1.qrp"));
        PaginiDeProba(5, false).SaveToFile(fisier);
        const QString pdf = dir.filePath(QStringLiteral("raport.pdf"));

        TIntrebariScriptate intrebari;
        // `inlocuite` puts the scripted prompts in use, so each modal run of the preview and of
        // the print dialog comes to `intrebari.Modal` below.
        TIntrebariInlocuite inlocuite(intrebari);
        TVizualizareRaport vizualizare;
        QStringList imprimanteCerute;
        // Records the printer name asked for and hands back a printer writing to the same PDF
        // path, so printing to "Etaj" can be read back.
        vizualizare.CreeazaImprimanta = [&](const QString &nume) {
            imprimanteCerute << nume;
            auto imprimanta = std::make_unique<QPrinter>(QPrinter::HighResolution);
            imprimanta->setOutputFormat(QPrinter::PdfFormat);
            imprimanta->setOutputFileName(pdf);
            return imprimanta;
        };
        QStringList fisiereCerute;
        // Replaces the save-file prompt: keeps the suggested file name and always answers with the
        // PDF path.
        vizualizare.AlegeFisier = [&](const QString &, const QString &sugerat, const QString &) {
            fisiereCerute << QFileInfo(sugerat).fileName();
            return pdf;
        };
        // Runs twice, nested: first for the preview, then for the print dialog opened from within
        // the print button's handler.
        intrebari.Modal = [&](QDialog &fereastra) {
            if (&fereastra == &vizualizare) {
                // `SetCurrentPage` counts from 0 while `afisata` counts from 1.
                vizualizare.QRPreview1()->SetCurrentPage(afisata - 1);
                // The print command runs inside this emit, including the nested print dialog
                // handled by the branch below, before the preview is closed.
                emit vizualizare.BtnTipareste->OnClick();
                vizualizare.BtnInchide->click();
                return vizualizare.result();
            }
            // Any window other than the preview must be the print dialog; a dynamic_cast to a
            // reference throws std::bad_cast otherwise.
            auto &dialog = dynamic_cast<TImprimareRaport &>(fereastra);
            // Two printers are offered, and the current one is either "Etaj" or the print-to-file
            // entry.
            dialog.IncarcaImprimante({QStringLiteral("Birou"), QStringLiteral("Etaj")},
                                     inFisier ? QStringLiteral("Print to File (PDF)")
                                              : QStringLiteral("Etaj"));
            QRadioButton *portiuni[] = {dialog.RadioButton1, dialog.RadioButton2, dialog.RadioButton3};
            // `portiune` counts from 1, the array from 0.
            portiuni[portiune - 1]->setChecked(true);
            dialog.ZUBEdit1->setText(prima);
            dialog.ZUBEdit2->setText(ultima);
            (pare ? dialog.RadioButton6 : dialog.RadioButton4)->setChecked(true);
            (renunta ? dialog.BtnRenunt : dialog.BtnOk)->click();
            return dialog.result();
        };
        vizualizare.AfiseazaFisier(fisier, QStringLiteral("Extras din registrul agricol"));
        // Both windows open in every row, the print dialog even when it is cancelled or refuses
        // the range.
        QCOMPARE(intrebari.FerestreModale, (QStringList{"Vizualizare raport", "Imprimare raport"}));
        QCOMPARE(intrebari.Mesaje, mesaj.isEmpty() ? QStringList() : QStringList{mesaj});
        QCOMPARE(QFile::exists(pdf), !pagini.isEmpty());
        // A printer is requested only when pages are printed, and only by the name "Etaj".
        QCOMPARE(imprimanteCerute, pagini.isEmpty() || inFisier ? QStringList() : QStringList{"Etaj"});
        // The suggested file name is the report title plus ".pdf".
        QCOMPARE(fisiereCerute, inFisier ? QStringList{"Extras din registrul agricol.pdf"} : QStringList());
        if (pagini.isEmpty())
            return;
        QCOMPARE(InfoPdf(Ruleaza(QStringLiteral("pdfinfo"), {pdf}), QStringLiteral("Pages:")),
                 QString::number(pagini.size()));
        QStringList foi =
            Ruleaza(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).split(QLatin1Char('\f'));
        // Drops the empty piece after the last form feed, leaving one per sheet.
        foi.removeLast();
        for (int i = 0; i < foi.size(); ++i)
            QCOMPARE(foi[i].trimmed(), QStringLiteral("Pagina de proba ") + pagini[i]);
    }

    // Nothing chosen: no job is started, no file is written.
    void nimic()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("raport.pdf"));
        QPrinter imprimanta(QPrinter::HighResolution);
        imprimanta.setOutputFormat(QPrinter::PdfFormat);
        imprimanta.setOutputFileName(pdf);
        // With an empty page list the PDF must not appear, so nothing may start painting on
        // `imprimanta`.
        TiparestePagini(imprimanta, PaginiDeProba(5, false), {}, false);
        QVERIFY(!QFile::exists(pdf));
    }
};

QTEST_MAIN(TstTiparireRaport)
#include "tst_tiparireraport.moc"
