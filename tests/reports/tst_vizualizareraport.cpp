/*
 * Checks the report preview window `TVizualizareRaport`: its captions, page and zoom buttons and
 * keys, fit modes, exports, a button pressed during a running command, an unreadable file and the
 * window as painted. Most tests save a five-page file and call `AfiseazaFisier`, which shows the
 * preview modally through `intrebari.Modal`. The lambda assigned there acts on the open preview,
 * then closes it or returns a result. After `AfiseazaFisier` returns, the test checks what the
 * session left behind: files written, prompts and messages recorded, and the view and pages
 * released.
 */
#include "foundation/controls/NicePopUpMain.h"
#include "platform/core/Exceptions.h"
#include "platform/preview/PageView.h"
#include "platform/reporting/Pages.h"
#include "register/Intrebari.h"
#include "reports/VizualizareRaport.h"
#include "tests/support/SamplePages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace glebar;
using namespace glebar::reporting;

namespace {

void Apasa(TNiceButton *buton)
{
    // A real mouse click at the centre goes through the button's mouse handling, as a clerk's
    // click does.
    QTest::mouseClick(buton, Qt::LeftButton, {}, buton->rect().center());
}

// Five pages: the sample pages and three more of the first.
QString FisierCuCinciPagini(const QTemporaryDir &dir)
{
    // Copies of the first page are appended, so pages 3 to 5 look like page 1; the file lives in
    // `dir` and its path is returned.
    PreparedPages pagini = test::SamplePages();
    for (int i = 0; i < 3; ++i)
        pagini.pages.push_back(pagini.pages.front());
    const QString fisier = dir.filePath(QStringLiteral("Glebar_1.qrp"));
    pagini.SaveToFile(fisier);
    return fisier;
}

// A preview, a file of five pages for it, and the scripted prompt in use.
struct TFixtura
{
    // Member order matters: `fisier` is initialised from `dir`, and `inlocuite` takes `intrebari`,
    // so each must be declared after what it uses. Destruction runs in reverse, freeing `f` first
    // and the directory with the file last.
    QTemporaryDir dir;
    QString fisier = FisierCuCinciPagini(dir);
    TIntrebariScriptate intrebari;
    TIntrebariInlocuite inlocuite{intrebari};
    TVizualizareRaport f;
};

} // namespace

class TstVizualizareRaport : public QObject
{
    Q_OBJECT

private slots:
    void creare()
    {
        // A preview with no file loaded has no page view, so printing stays disabled.
        TVizualizareRaport f;
        QCOMPARE(f.windowTitle(), QStringLiteral("Vizualizare raport"));
        QCOMPARE(f.BtnTipareste->Caption(), QStringLiteral("Tipăreşte"));
        QCOMPARE(f.BtnPotrivirePagina->Caption(), QStringLiteral("Potrivire în pagină"));
        QCOMPARE(f.BtnPotrivireLatime->Caption(), QStringLiteral("Potrivire la lăţimea paginii"));
        QCOMPARE(f.BtnMareste->Caption(), QStringLiteral("Măreşte"));
        QCOMPARE(f.BtnMicsoreaza->Caption(), QStringLiteral("Micşorează"));
        QCOMPARE(f.BtnInchide->text(), QStringLiteral("Închide"));
        QVERIFY(!f.QRPreview1());
        QVERIFY(!f.BtnTipareste->isEnabled());
    }

    // The buttons move through the pages and zoom; page 1 at first, 100%. The
    // keys of the other previews do the same ("key ...").
    void butoane_data()
    {
        // Each entry is a key of the button map below or one of the "key ..." names.
        QTest::addColumn<QStringList>("apasate");
        QTest::addColumn<int>("pagina"); // counted from 1
        QTest::addColumn<int>("zoom");
        QTest::newRow("at first") << QStringList{} << 1 << 100;
        QTest::newRow("next twice") << QStringList{"inainte", "inainte"} << 3 << 100;
        QTest::newRow("next, previous") << QStringList{"inainte", "inapoi"} << 1 << 100;
        QTest::newRow("last") << QStringList{"ultima"} << 5 << 100;
        QTest::newRow("last, first") << QStringList{"ultima", "prima"} << 1 << 100;
        // Together the zoom rows imply steps of 25 points: 100 to 150 after two zoom-ins, 75 after
        // one zoom-out, and +,-,- goes 125, 100, 75.
        QTest::newRow("zoom in twice") << QStringList{"mareste", "mareste"} << 1 << 150;
        QTest::newRow("zoom out") << QStringList{"micsoreaza"} << 1 << 75;
        QTest::newRow("keys: PageDown twice, PageUp")
            << QStringList{"key PgDn", "key PgDn", "key PgUp"} << 2 << 100;
        QTest::newRow("keys: End") << QStringList{"key End"} << 5 << 100;
        QTest::newRow("keys: End, Home") << QStringList{"key End", "key Home"} << 1 << 100;
        QTest::newRow("keys: plus, minus, minus") << QStringList{"key +", "key -", "key -"} << 1 << 75;
        // PageUp on the first page must stay on page 1.
        QTest::newRow("keys: PageUp on the first page") << QStringList{"key PgUp"} << 1 << 100;
    }
    void butoane()
    {
        QFETCH(QStringList, apasate);
        QFETCH(int, pagina);
        QFETCH(int, zoom);
        TFixtura x;
        // The binding names the fixture's members in their declaration order.
        auto &[dir, fisier, intrebari, inlocuite, f] = x;
        const std::map<QString, TNiceButton *> butoane{
            {"inainte", f.BtnInainte}, {"inapoi", f.BtnInapoi},   {"prima", f.BtnPrima},
            {"ultima", f.BtnUltima},   {"mareste", f.BtnMareste}, {"micsoreaza", f.BtnMicsoreaza}};
        bool afisat = false;
        // Called while the preview is shown modally, with its file loaded.
        intrebari.Modal = [&](QDialog &) {
            afisat = true;
            // QVERIFY and QCOMPARE return from the enclosing function on failure. Inside this void
            // lambda a failure returns only from the lambda, so the preview is still closed and an
            // int returned.
            [&] {
                QVERIFY(f.isVisible());
                QVERIFY(f.windowState() & Qt::WindowMaximized);
                QCOMPARE(f.FisierAfisat(), fisier);
                QVERIFY(f.QRPreview1());
                QCOMPARE(f.QRPreview1()->PageCount(), 5);
                const std::map<QString, Qt::Key> taste{
                    {"key PgDn", Qt::Key_PageDown}, {"key PgUp", Qt::Key_PageUp}, {"key End", Qt::Key_End},
                    {"key Home", Qt::Key_Home},     {"key +", Qt::Key_Plus},      {"key -", Qt::Key_Minus}};
                for (const QString &b : apasate) {
                    if (!taste.count(b)) {
                        Apasa(butoane.at(b));
                        continue;
                    }
                    // The keys are sent to the window, so it must be active for the preview to
                    // receive them.
                    f.activateWindow();
                    QVERIFY(QTest::qWaitForWindowActive(&f));
                    QTest::keyClick(&f, taste.at(b));
                }
                // `CurrentPage` counts from 0.
                QCOMPARE(f.QRPreview1()->CurrentPage() + 1, pagina);
                QCOMPARE(f.QRPreview1()->Zoom(), zoom);
                QVERIFY(f.LabelPagina->text().startsWith(QStringLiteral("Pagina %1 din 5").arg(pagina)));
                // Forward is disabled on the last page and back on the first, so both are checked
                // against the expected page.
                QCOMPARE(f.BtnInainte->isEnabled(), pagina < 5);
                QCOMPARE(f.BtnInapoi->isEnabled(), pagina > 1);
            }();
            f.BtnInchide->click();
            return f.result();
        };
        f.AfiseazaFisier(fisier);
        QVERIFY(afisat);
        QCOMPARE(intrebari.FerestreModale, QStringList{"Vizualizare raport"});
        // After the modal run the preview hides and drops its view, pages and file name, ready for
        // another file.
        QVERIFY(!f.isVisible());
        // the view and the pages went with the preview
        QVERIFY(!f.QRPreview1());
        QVERIFY(!f.Pagini());
        QVERIFY(f.findChildren<PageView *>().isEmpty());
        QVERIFY(f.FisierAfisat().isEmpty());
    }

    void potriviri()
    {
        TFixtura x;
        auto &[dir, fisier, intrebari, inlocuite, f] = x;
        intrebari.Modal = [&](QDialog &) {
            Apasa(f.BtnPotrivirePagina);
            const PageViewGeometry::Fit pagina = f.QRPreview1()->FitMode();
            Apasa(f.BtnPotrivireLatime);
            const PageViewGeometry::Fit latime = f.QRPreview1()->FitMode();
            // Reports through the dialog result whether the two buttons switched the view to page
            // fit and to width fit in turn; the test reads it back with `f.result()`.
            return pagina == PageViewGeometry::Fit::Page && latime == PageViewGeometry::Fit::Width
                       ? int(QDialog::Accepted)
                       : int(QDialog::Rejected);
        };
        f.AfiseazaFisier(fisier);
        QCOMPARE(f.result(), int(QDialog::Accepted));
    }

    // The exports every preview offers: the five pages into the file asked
    // for, named after the report; nothing when the clerk gives up.
    void exporturi_data()
    {
        QTest::addColumn<QString>("sufix");
        QTest::addColumn<bool>("renunta");
        QTest::newRow("pdf") << ".pdf" << false;
        QTest::newRow("workbook") << ".xlsx" << false;
        QTest::newRow("pdf given up") << ".pdf" << true;
    }
    void exporturi()
    {
        QFETCH(QString, sufix);
        QFETCH(bool, renunta);
        TFixtura x;
        auto &[dir, fisier, intrebari, inlocuite, f] = x;
        // The path has no extension; the test expects the preview to add ".pdf" or ".xlsx" to it.
        const QString tinta = dir.filePath(QStringLiteral("extras"));
        QStringList sugerate;
        // Only the suggested path is used; an empty answer means the clerk gave up.
        f.AlegeFisier = [&](const QString &, const QString &sugerat, const QString &) {
            sugerate << QFileInfo(sugerat).fileName();
            return renunta ? QString() : tinta;
        };
        intrebari.Modal = [&](QDialog &) {
            [&] {
                QVERIFY(f.BtnExportPdf->isEnabled() && f.BtnExportFoaie->isEnabled());
                QCOMPARE(f.BtnExportPdf->Caption(), QStringLiteral("Export PDF"));
                QCOMPARE(f.BtnExportFoaie->Caption(), QStringLiteral("Export foaie de calcul"));
            }();
            Apasa(sufix == QLatin1String(".pdf") ? f.BtnExportPdf : f.BtnExportFoaie);
            return int(QDialog::Accepted);
        };
        f.AfiseazaFisier(fisier, QStringLiteral("Extras din registrul agricol"));
        // Exactly one prompt, suggesting the report title with the export's extension.
        QCOMPARE(sugerate, QStringList{QStringLiteral("Extras din registrul agricol") + sufix});
        QCOMPARE(QFile::exists(tinta + sufix), !renunta);
        QVERIFY(intrebari.Mesaje.isEmpty());
        if (sufix == QLatin1String(".pdf") && !renunta) {
            QProcess info;
            info.start(QStringLiteral("pdfinfo"), {tinta + sufix});
            QVERIFY(info.waitForFinished(30000));
            // The exported PDF must hold all five pages.
            QVERIFY(QString::fromUtf8(info.readAllStandardOutput())
                        .contains(QRegularExpression(QStringLiteral("Pages:\\s+5\\n"))));
        }
    }

    // One Return on an export button writes one file once: the save dialog
    // accepts on the key's press, and the release that comes back to the
    // button with the focus starts nothing.
    void exportCuEnter_data()
    {
        QTest::addColumn<QString>("sufix");
        QTest::newRow("pdf") << ".pdf";
        QTest::newRow("workbook") << ".xlsx";
    }
    void exportCuEnter()
    {
        QFETCH(QString, sufix);
        TFixtura x;
        auto &[dir, fisier, intrebari, inlocuite, f] = x;
        const QString tinta = dir.filePath(QStringLiteral("extras"));
        int intrebat = 0;
        // Opens a real modal save dialog, so the Return key is really consumed by another window.
        f.AlegeFisier = [&](const QString &titlu, const QString &, const QString &) {
            ++intrebat;
            // a save dialog whose default button takes the press of Return
            QDialog dialog(&f);
            dialog.setWindowTitle(titlu);
            auto *asezare = new QVBoxLayout(&dialog);
            auto *nume = new QLineEdit(tinta, &dialog);
            auto *salveaza = new QPushButton(QStringLiteral("Save"), &dialog);
            salveaza->setDefault(true);
            asezare->addWidget(nume);
            asezare->addWidget(salveaza);
            connect(salveaza, &QPushButton::clicked, &dialog, &QDialog::accept);
            // Runs once `exec` has started its event loop. It sends only the press of Return, so
            // the release is left for the preview to receive later.
            QTimer::singleShot(0, &dialog, [&dialog] {
                if (QTest::qWaitForWindowActive(&dialog))
                    QTest::keyPress(dialog.windowHandle(), Qt::Key_Return);
            });
            return dialog.exec() == QDialog::Accepted ? nume->text() : QString();
        };
        TNiceButton *buton = sufix == QLatin1String(".pdf") ? f.BtnExportPdf : f.BtnExportFoaie;
        intrebari.Modal = [&](QDialog &) {
            [&] {
                f.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&f));
                // With the focus on the export button, the press and release of Return start the
                // export, whose save dialog accepts on its own Return press.
                buton->setFocus();
                QTest::keyPress(f.windowHandle(), Qt::Key_Return);
                QTest::keyRelease(f.windowHandle(), Qt::Key_Return); // the dialog, the export
                QCOMPARE(intrebat, 1);
                QVERIFY(QFile::exists(tinta + sufix));
                // the dialog's Return is released over the preview again
                f.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&f));
                // Focus must be back on the export button so that the dialog's leftover release
                // reaches it; the checks after `AfiseazaFisier` require it to start no second
                // prompt.
                QCOMPARE(QApplication::focusWidget(), buton);
                QTest::keyRelease(f.windowHandle(), Qt::Key_Return);
            }();
            return int(QDialog::Accepted);
        };
        f.AfiseazaFisier(fisier, QStringLiteral("Extras"));
        QCOMPARE(intrebat, 1);
        QVERIFY(QFile::exists(tinta + sufix));
        QVERIFY(intrebari.Mesaje.isEmpty());
    }

    // A button pressed while a command of the preview still runs (the windows
    // repaint during an export) does nothing.
    void apasatInTimpulComenzii()
    {
        // While the first export is asking for a file, the export and last-page buttons are
        // pressed again; both presses must be ignored.
        TFixtura x;
        auto &[dir, fisier, intrebari, inlocuite, f] = x;
        int intrebat = 0;
        f.AlegeFisier = [&](const QString &, const QString &, const QString &) {
            // Only the first call presses buttons, so a second export would show as `intrebat`
            // equal to 2 rather than recurse without end.
            if (++intrebat == 1) {
                Apasa(f.BtnExportPdf);
                Apasa(f.BtnUltima);
            }
            return dir.filePath(QStringLiteral("extras"));
        };
        int pagina = -1;
        intrebari.Modal = [&](QDialog &) {
            Apasa(f.BtnExportPdf);
            // Read after the export has finished; page 0 means the nested press on the last-page
            // button was ignored.
            pagina = f.QRPreview1()->CurrentPage();
            return int(QDialog::Accepted);
        };
        f.AfiseazaFisier(fisier);
        QCOMPARE(intrebat, 1);
        QCOMPARE(pagina, 0);
    }

    // A file that cannot be read: the error reaches the caller, nothing is shown.
    void fisierDeteriorat()
    {
        QTemporaryDir dir;
        const QString fisier = dir.filePath(QStringLiteral("Glebar_1.qrp"));
        QFile f(fisier);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Arbitrary text that is not a saved set of pages.
        f.write("nu sunt pagini");
        f.close();
        TIntrebariScriptate intrebari;
        TIntrebariInlocuite inlocuite(intrebari);
        TVizualizareRaport v;
        // The load error surfaces as `Exception` thrown from `AfiseazaFisier`, before any window
        // is shown modally.
        QVERIFY_THROWS_EXCEPTION(Exception, v.AfiseazaFisier(fisier));
        QVERIFY(intrebari.FerestreModale.isEmpty());
        QVERIFY(!v.QRPreview1());
        QVERIFY(!v.Pagini());
    }

    // The preview as the clerk sees it on a 1366x768 laptop (ctest gives the
    // offscreen platform that screen): every button whole and apart, the page
    // painted. The picture is kept for looking at when GLEBAR_TEST_OUTPUT is set.
    void imagine()
    {
        TFixtura x;
        auto &[dir, fisier, intrebari, inlocuite, f] = x;
        bool vazut = false;
        intrebari.Modal = [&](QDialog &) {
            [&] {
                // Waits until the window is exposed so that the layout is final and `grab` paints
                // real content.
                QVERIFY(QTest::qWaitForWindowExposed(&f));
                const QString imagine = dir.filePath(QStringLiteral("vizualizareraport.png"));
                f.grab().save(imagine);
                test::KeepForLooking(imagine);
                // every button whole inside the window, none cut off or hidden
                const QRect fereastra = f.rect();
                const QList<QWidget *> butoane{
                    f.BtnTipareste, f.BtnPotrivirePagina, f.BtnPotrivireLatime, f.BtnMareste, f.BtnMicsoreaza,
                    f.BtnPrima,     f.BtnInapoi,          f.BtnInainte,         f.BtnUltima,  f.BtnInchide};
                QList<QRect> locuri;
                for (QWidget *b : butoane) {
                    QVERIFY(b->isVisible());
                    // Maps each button's origin into window coordinates so its place can be
                    // compared with the window's rect and with the other buttons.
                    const QRect loc(b->mapTo(&f, QPoint(0, 0)), b->size());
                    QVERIFY2(fereastra.contains(loc), qPrintable(b->objectName()));
                    // Each button is checked against every one placed before it, which covers each
                    // pair once.
                    for (const QRect &altul : locuri)
                        QVERIFY2(!altul.intersects(loc), qPrintable(b->objectName()));
                    locuri << loc;
                }
                QVERIFY(f.LabelPagina->isVisible());
                QVERIFY(f.LabelPagina->text().startsWith(QStringLiteral("Pagina 1 din 5")));
                // the page view takes most of the window and shows a painted page:
                // white paper and something written on it
                PageView *vedere = f.QRPreview1();
                QVERIFY(vedere && vedere->isVisible());
                // The view's area must exceed half the window's area.
                QVERIFY(vedere->width() * vedere->height() * 2 > fereastra.width() * fereastra.height());
                const QImage pagina = vedere->grab().toImage();
                int albi = 0;
                int scrisi = 0;
                // Samples every second pixel each way, about a quarter of all pixels.
                for (int y = 0; y < pagina.height(); y += 2)
                    for (int x = 0; x < pagina.width(); x += 2) {
                        const QRgb p = pagina.pixel(x, y);
                        if (p == qRgb(255, 255, 255))
                            ++albi;
                        else if (qGray(p) < 96)
                            ++scrisi;
                    }
                // White must cover more than 1/40 of the whole image, about a tenth of the
                // samples. For example, an 800x1000 view gives 200000 samples and needs more than
                // 20000 white ones.
                QVERIFY(albi > pagina.width() * pagina.height() / 40);
                QVERIFY(scrisi > 0);
                vazut = true;
            }();
            return int(QDialog::Accepted);
        };
        f.AfiseazaFisier(fisier);
        QVERIFY(vazut);
    }
};

QTEST_MAIN(TstVizualizareRaport)
#include "tst_vizualizareraport.moc"
