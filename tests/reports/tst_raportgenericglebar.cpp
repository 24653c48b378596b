/*
 * Tests the generic report base in three ways: preparing its layout alone, preparing it with bands
 * a subclass adds, and previewing it through a temporary file. Captions written with "@" are also
 * checked. TRaportCuRanduri adds a variable and a band of rows; the tests change its row count and
 * whether the band names a variable that does not exist. initTestCase points TMPDIR at the test's
 * own temporary folder before anything else runs, so every file the preview writes can be listed
 * afterwards. The preview tests set Modal to a lambda that inspects VizualizareRaport while its
 * file exists, then accepts the viewer or throws.
 */
#include "foundation/text/WinUtil.h"
#include "platform/core/Exceptions.h"
#include "platform/preview/PageView.h"
#include "platform/reporting/Report.h"
#include "register/Intrebari.h"
#include "reports/RapoarteComune.h"
#include "reports/RaportGenericGlebar.h"
#include "reports/VizualizareRaport.h"
#include "tests/support/SamplePages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace glebar;
using namespace glebar::reporting;

namespace {

// Collects the text of every TextItem in page order and skips other item kinds, so a test can
// compare a page's printed strings as one ordered list.
QStringList Texte(const PreparedPage &p)
{
    QStringList texte;
    for (const PageItem &i : p.items)
        if (const auto *t = std::get_if<TextItem>(&i))
            texte << t->text;
    return texte;
}

// Returns the first text item whose text matches exactly, or nullptr when none does.
const TextItem *Text(const PreparedPage &p, const QString &text)
{
    for (const PageItem &i : p.items)
        if (const auto *t = std::get_if<TextItem>(&i); t && t->text == text)
            return t;
    return nullptr;
}

// A report of the kind the register totals derive: rows of its own between
// the title and the footer, or a band that cannot be printed.
class TRaportCuRanduri : public TRaportGenericGlebar
{
public:
    // Number of rows the band prints; the derivat test expects these rows, six units high each, to
    // run onto at least a second page.
    int Randuri = 80;
    // When true, the band names Necunoscuta, which VariabileAdaugate never declares, so preparing
    // fails with the message the eroare test expects.
    bool Gresit = false;

protected:
    // Declares Unitate with the value 'ha', which each row prints after its number, as in "Rand 1
    // ha".
    QString VariabileAdaugate() const override
    {
        return QStringLiteral("<variable name=\"Unitate\" value=\"'ha'\"/>");
    }
    QString BenziAdaugate() const override
    {
        // [LINE#] takes the row's number counted from 1, so 80 rows print "Rand 1 ha" through
        // "Rand 80 ha".
        return QStringLiteral("<masterdata name=\"Randuri\" rows=\"%1\" height=\"6\">"
                              "<text width=\"60\" text=\"Rand [LINE#] [%2]\"/></masterdata>")
            .arg(Randuri)
            .arg(Gresit ? QStringLiteral("Necunoscuta") : QStringLiteral("Unitate"));
    }
};

} // namespace

class TstRaportGenericGlebar : public QObject
{
    Q_OBJECT

    QTemporaryDir temp_;

    // Lists files and folders named Glebar_* in the test's temporary folder; an empty list means
    // no preview left anything behind.
    QStringList FisiereTemporare() const
    {
        return QDir(temp_.path()).entryList({QStringLiteral("Glebar_*")}, QDir::Files | QDir::Dirs);
    }

private slots:
    void initTestCase()
    {
        // the temporary folder is read once, on first use
        qputenv("TMPDIR", QFile::encodeName(temp_.path()));
        // Every later file check relies on DirectorTemporar returning this folder, so this must
        // pass before any preview runs.
        QCOMPARE(DirectorTemporar(), temp_.path());
    }

    // The base report alone: one A4 page with the title band and the footer.
    void macheta()
    {
        TRaportGenericGlebar raport;
        raport.QuickRep1().Prepare();
        const PreparedPages &pagini = raport.QuickRep1().Pages();
        QCOMPARE(pagini.Count(), 1);
        const PreparedPage &p = pagini.pages.front();
        // A4 portrait, in millimetres.
        QCOMPARE(p.sizeMm, QSizeF(210, 297));
        QVERIFY(!p.landscape);
        // The title, the subtitle, the footer label and the page number, in this order and nothing
        // else.
        QCOMPARE(Texte(p), (QStringList{"TITLU", "SUBTITLU", "Pagina:", "1"}));
        const TextItem *titlu = Text(p, QStringLiteral("TITLU"));
        // texts are placed a little inside their objects
        QVERIFY(qAbs(titlu->rectMm.left() - 12.7) <= 0.5);
        // The top margin plus a 1 mm inset, within half a millimetre.
        QVERIFY(qAbs(titlu->rectMm.top() - (12.7 + 1)) <= 0.5);
        QVERIFY(titlu->alignment & Qt::AlignHCenter);
        QVERIFY(Text(p, QStringLiteral("SUBTITLU"))->alignment & Qt::AlignHCenter);
        const TextItem *pagina = Text(p, QStringLiteral("Pagina:"));
        // The footer ends on or above the bottom margin and less than 8 mm above it, so it sits at
        // the foot of the page.
        QVERIFY(pagina->rectMm.bottom() <= 297 - 12.7 + 1e-9);
        QVERIFY(pagina->rectMm.bottom() > 297 - 12.7 - 8);
    }

    // Captions in the "@" notation; the footer label on the right margin.
    void roCaption()
    {
        TRaportGenericGlebar raport;
        // "@t" becomes ţ, "@a" becomes ă and "@s" becomes ş, as the texts looked up below show.
        RoCaption(raport.QuickRep1(), QStringLiteral("RoQrLabel1"),
                  QStringLiteral("Situa@tia centralizat@a"));
        RoCaption(raport.QuickRep1(), QStringLiteral("RoQrLabel3"),
                  QStringLiteral("Jude@tul Ia@si, anul 2026"));
        // The apostrophe passes through unchanged.
        RoCaption(raport.QuickRep1(), QStringLiteral("RoQrLabel6"), QStringLiteral("Prim@aria 'Ungheni'"));
        raport.QuickRep1().Prepare();
        const PreparedPage &p = raport.QuickRep1().Pages().pages.front();
        QVERIFY(Text(p, QStringLiteral("Situaţia centralizată")));
        QVERIFY(Text(p, QStringLiteral("Judeţul Iaşi, anul 2026")));
        const TextItem *dreapta = Text(p, QStringLiteral("Primăria 'Ungheni'"));
        QVERIFY(dreapta);
        QVERIFY(dreapta->alignment & Qt::AlignRight);
        // The label's right edge lies on the right margin, 210 - 12.7 mm.
        QVERIFY(qAbs(dreapta->rectMm.right() - (210 - 12.7)) <= 0.5);
    }

    // A derived report: its rows run over several pages, each with the footer.
    void derivat()
    {
        TRaportCuRanduri raport;
        raport.QuickRep1().Prepare();
        const PreparedPages &pagini = raport.QuickRep1().Pages();
        QVERIFY(pagini.Count() >= 2);
        for (int i = 0; i < pagini.Count(); ++i) {
            const QStringList texte = Texte(pagini.pages[std::size_t(i)]);
            const qsizetype k = texte.indexOf(QStringLiteral("Pagina:"));
            QVERIFY(k >= 0);
            // The number after "Pagina:" is the page's index plus one on each page, which shows
            // that the footer repeats and counts correctly.
            QCOMPARE(texte.value(k + 1), QString::number(i + 1));
        }
        QVERIFY(Texte(pagini.pages.front()).contains(QStringLiteral("Rand 1 ha")));
        QVERIFY(Texte(pagini.pages.back()).contains(QStringLiteral("Rand 80 ha")));
        // The title band is printed only at the start, so the last page carries none.
        QCOMPARE(Texte(pagini.pages.back()).count(QStringLiteral("TITLU")), 0);
    }

    // The pages go through a temporary file that lives only while shown; the
    // smallest free number names it.
    void previzualizare()
    {
        TIntrebariScriptate intrebari;
        TIntrebariInlocuite inlocuite(intrebari);
        QStringList afisate;
        int pagini = 0;
        // Runs while the viewer would be shown; it records the shown file's name and appends "
        // (missing)" if the file does not exist at that moment.
        intrebari.Modal = [&](QDialog &) {
            afisate << QFileInfo(VizualizareRaport->FisierAfisat()).fileName() +
                           (QFile::exists(VizualizareRaport->FisierAfisat()) ? "" : " (missing)");
            pagini = VizualizareRaport->QRPreview1()->PageCount();
            // A screenshot is saved only on the first showing.
            if (afisate.size() == 1) {
                const QString imagine = QDir(temp_.path()).filePath(QStringLiteral("raportgeneric.png"));
                VizualizareRaport->QRPreview1()->FitPage();
                VizualizareRaport->grab().save(imagine);
                test::KeepForLooking(imagine);
                QFile::remove(imagine);
            }
            VizualizareRaport->accept();
            return int(QDialog::Accepted);
        };
        TRaportCuRanduri raport;
        RoCaption(raport.QuickRep1(), QStringLiteral("RoQrLabel1"), QStringLiteral("Situa@tia terenurilor"));
        RoCaption(raport.QuickRep1(), QStringLiteral("RoQrLabel2"), QStringLiteral("Anul 2026"));
        RoCaption(raport.QuickRep1(), QStringLiteral("RoQrLabel3"), QStringLiteral("Jude@tul Ia@si"));
        RoCaption(raport.QuickRep1(), QStringLiteral("RoQrLabel6"), QStringLiteral("Prim@aria Ungheni"));
        // Both previews show Glebar_1.qrp, because the first file is gone once its window closes,
        // which leaves number 1 free again.
        raport.Previzualizeaza();
        raport.Previzualizeaza();
        QCOMPARE(afisate, (QStringList{"Glebar_1.qrp", "Glebar_1.qrp"}));
        QVERIFY(pagini >= 2);
        QVERIFY(FisiereTemporare().isEmpty());
        // the prepared pages are kept only in the file
        QCOMPARE(raport.QuickRep1().Pages().Count(), 0);

        // An empty file now holds number 1, so the next preview must take 2 and must not delete
        // the file it did not create.
        QFile strain(QDir(temp_.path()).filePath(QStringLiteral("Glebar_1.qrp")));
        QVERIFY(strain.open(QIODevice::WriteOnly));
        strain.close();
        raport.Previzualizeaza();
        QCOMPARE(afisate.last(), QStringLiteral("Glebar_2.qrp"));
        QCOMPARE(FisiereTemporare(), QStringList{"Glebar_1.qrp"});
        QVERIFY(strain.remove());
    }

    // An error of preparing or of the preview reaches the caller; no file is left.
    void eroare_data()
    {
        // When true, the band names an unknown variable and preparing throws; when false,
        // preparing succeeds and the Modal lambda throws instead.
        QTest::addColumn<bool>("laPregatire");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("preparing") << true << "Variabila Necunoscuta nu exista in macheta";
        QTest::newRow("showing") << false << "fereastra nu s-a deschis";
    }
    void eroare()
    {
        QFETCH(bool, laPregatire);
        QFETCH(QString, mesaj);
        TIntrebariScriptate intrebari;
        TIntrebariInlocuite inlocuite(intrebari);
        bool cuFisier = false;
        intrebari.Modal = [&](QDialog &) -> int {
            // Reached only when preparing succeeded; it records whether the file existed while the
            // window was being shown.
            cuFisier = QFile::exists(VizualizareRaport->FisierAfisat());
            throw Exception(QStringLiteral("fereastra nu s-a deschis"));
        };
        TRaportCuRanduri raport;
        raport.Gresit = laPregatire;
        QString prins;
        try {
            raport.Previzualizeaza();
        } catch (const Exception &e) {
            prins = e.message();
        }
        QVERIFY2(prins.contains(mesaj), qPrintable(prins));
        // The file existed exactly in the row where the failure came while showing.
        QCOMPARE(cuFisier, !laPregatire);
        QVERIFY(FisiereTemporare().isEmpty());
        // After a failure the viewer holds no preview widget.
        QVERIFY(!VizualizareRaport->QRPreview1());
        VizualizareRaport->hide();
    }
};

// QTEST_MAIN creates a full application object, which the preview's windows and grab need.
QTEST_MAIN(TstRaportGenericGlebar)
#include "tst_raportgenericglebar.moc"
