// Issuing certificates from the main window on a generated register: the
// "Adeverinte" menu built from the definitions beside the program, the
// message without a selected position, two certificates of one type numbered
// 1 and 2, the popup's "Documente emise" listing them, and the reprint from
// there giving the text of the first print.

#include "app/mainwindow/GlebarMain.h"
#include "devsupport/FirebirdFixtures.h"
#include "devsupport/GeneratorGospodarii.h"
#include "foundation/controls/ZubEditors.h"
#include "platform/database/Database.h"
#include "platform/reporting/Render.h"
#include "platform/reporting/Report.h"
#include "platform/ui/ApplicationHandler.h"
#include "register/DM.h"
#include "register/Intrebari.h"
#include "register/schema/Schema.h"
#include "reports/documents/CimpuriDocument.h"
#include "reports/documents/DatePentruDocumente.h"
#include "reports/documents/InfoDocument.h"
#include "tests/support/TestSupport.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

using namespace glebar;

namespace {

// Every prepared report the preview handler receives, in order: index 0 and 1 are the two issues,
// and index 2 is the reprint.
std::vector<reporting::PreparedPages> gPrevizualizari;

// Exports the pages to a PDF at cale, then returns its laid-out text as read from pdftotext's
// standard output, waiting at most 30 seconds; if the tool produces nothing, the result is empty.
QString TextPdf(const reporting::PreparedPages &pagini, const QString &cale)
{
    reporting::ExportPdf(pagini, cale);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), cale, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Entry texts in menu order, with separators shown as "-", so a whole menu can be compared in one
// QCOMPARE.
QStringList Titluri(const QMenu *meniu)
{
    QStringList t;
    for (const QAction *a : meniu->actions())
        t << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return t;
}

// Returns the sub-menu of the first direct entry titled titlu, or null; two nested calls walk from
// the type group to the type.
QMenu *SubMeniu(const QMenu *meniu, const QString &titlu)
{
    for (QAction *a : meniu->actions())
        if (a->text() == titlu)
            return a->menu();
    return nullptr;
}

} // namespace

class TestAdeverinteMain : public QObject
{
    Q_OBJECT

private slots:
    void emitereDinFereastraPrincipala()
    {
        QTemporaryDir dir;
        const QString cale = dir.filePath(QStringLiteral("generat.fdb"));
        // Creates a register for 2014, then generates 30 households on a connection that closes at
        // the end of the block, before dm opens the file.
        CreateRegisterDatabase(cale, 2014);
        {
            Database db;
            db.SetDatabaseName(cale);
            db.Open();
            OptiuniGenerare optiuni;
            optiuni.Gospodarii = 30;
            optiuni.AnDeLa = 2014;
            optiuni.AnPanaLa = 2014;
            optiuni.DirectorProgram = test::binDir();
            GenereazaGospodarii(db, optiuni);
        }
        TDM dm;
        dm.DirectorProgram = test::binDir();
        dm.Db.SetDatabaseName(cale);
        dm.Db.Open();
        dm.ActiveazaModul();
        dm.AnulDeLucru = 2014;
        LoadLocalities(*ListaLocalitati);
        TIntrebariScriptate prompt;
        TIntrebariInlocuite inlocuite(prompt);
        // Captures the prepared pages instead of showing a preview; the handler is reset at the
        // end.
        reporting::SetPreviewHandler([](const reporting::PreparedPages &pagini, const QString &) {
            gPrevizualizari.push_back(pagini);
        });

        TGlebarMain f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // The list loads asynchronously, hence QTRY: 30 rows match the 30 generated households.
        QTRY_COMPARE(f.Model().rowCount(), 30);
        QTRY_VERIFY(!f.Ocupat());
        QVERIFY(f.Adeverinte1->isEnabled());
        const QString cale1 =
            QStringLiteral("Rapoarte/Adeverinte/Adeverinte/Adeverinta de teren in proprietate");
        QAction *teren = f.Comanda(cale1);
        QVERIFY(teren);
        QVERIFY(f.Comanda(QStringLiteral("Rapoarte/Adeverinte/Certificate/Certificat de producator")));

        // no position selected
        f.VT->clearSelection();
        // With neither a selection nor a current index, the command only shows a message; it opens
        // no form and prints nothing.
        f.VT->setCurrentIndex(QModelIndex());
        teren->trigger();
        QCOMPARE(prompt.Mesaje,
                 QStringList{QStringLiteral(
                     "Pentru a putea emite o adeverinta, va rog selectati o pozitie din registrul "
                     "agricol!")});

        // Selects the proxy's first row; its IdR is later used to count that position's issued
        // documents.
        f.SelecteazaNod(f.Proxy().index(0, 0));
        const int idR = f.LinieSelectata()->IdR;
        QList<qint64> numere;
        // Each issue opens the data form. The hook records the proposed number, sets the date to 5
        // March 2014, fills the "Scop" field and presses the form's button.
        prompt.Modal = [&](QDialog &d) {
            auto &forma = static_cast<TDatePentruDocumente &>(d);
            numere << forma.ZubNumEdit1->FaraZecimale();
            forma.RzDateTimeEdit1->setDate(QDate(2014, 3, 5));
            // the purpose, which a certificate cannot do without
            for (TFrmCimpDatePentruDocument *e : forma.Editori())
                if (e->Camp->Nume == QLatin1String("Scop"))
                    static_cast<TFrmCimpDatePentruDocument_TextCombo *>(e)->Edit1->setText(
                        QStringLiteral("banca"));
            forma.RzBitBtn1->click();
            return forma.result();
        };
        teren->trigger();
        teren->trigger();
        // The numbers run 1 then 2, since the second issue follows the recorded first one.
        QCOMPARE(numere, (QList<qint64>{1, 2}));
        QCOMPARE(gPrevizualizari.size(), std::size_t(2));
        // Still only the earlier message, so neither issue produced one.
        QCOMPARE(prompt.Mesaje.size(), 1);

        // the popup lists both under their type, and reprints the first
        f.ConstruiesteDocumenteEmise();
        QMenu *tip = SubMeniu(SubMeniu(f.Documenteemise1, QStringLiteral("Adeverinte")),
                              QStringLiteral("Adeverinta de teren in proprietate"));
        QVERIFY(tip);
        QStringList titluri = Titluri(tip);
        // Sorts only the entries after "Emite document" and the separator, so the order in which
        // the issued entries are listed does not matter.
        std::sort(titluri.begin() + 2, titluri.end());
        QCOMPARE(titluri, (QStringList{"Emite document", "-", "Nr: 1 din data: 05.03.2014",
                                       "Nr: 2 din data: 05.03.2014"}));
        // Triggers the entry for number 1, which should produce a third captured report.
        for (QAction *a : tip->actions())
            if (a->text() == QLatin1String("Nr: 1 din data: 05.03.2014"))
                a->trigger();
        QCOMPARE(gPrevizualizari.size(), std::size_t(3));
        const QString primul = TextPdf(gPrevizualizari[0], dir.filePath(QStringLiteral("1.pdf")));
        QVERIFY(primul.contains(QLatin1String("Nr. 1 din 05.03.2014")));
        // The reprint's text must match the first print's text exactly.
        QCOMPARE(TextPdf(gPrevizualizari[2], dir.filePath(QStringLiteral("r.pdf"))), primul);
        QVERIFY(TextPdf(gPrevizualizari[1], dir.filePath(QStringLiteral("2.pdf")))
                    .contains(QLatin1String("Nr. 2 din")));
        // Only the two issues are recorded for the selected position; the reprint adds no row.
        QCOMPARE(test::RanduriSelect(
                     dm.Db, QStringLiteral("select count(*) from DOCUMENTE_EMISE where ID_R = %1").arg(idR)),
                 QStringList{QStringLiteral("2")});
        QCOMPARE(prompt.Mesaje.size(), 1);
        // While a reload (or a print of sheets) holds the shared transaction
        // the popup opens without reading: no error, nothing listed.
        QStringList erori;
        // Collects errors instead of sending them to the previous receiver, which is restored
        // afterwards.
        const ReceptorErori anterior = SetReceptorErori([&](const QString &m) { erori << m; });
        // Holds the shared transaction while the model reports a load in progress, then fires the
        // popup's aboutToShow.
        dm.Tr.StartTransaction();
        emit f.Model().IncarcareInCurs(true);
        emit f.MeniuGospodarie->aboutToShow();
        // Either nothing is listed or the sub-menu is disabled.
        QVERIFY(f.Documenteemise1->isEmpty() || !f.Documenteemise1->menuAction()->isEnabled());
        emit f.Model().IncarcareInCurs(false);
        // Opening the popup neither committed nor rolled back the held transaction.
        QVERIFY(dm.Tr.InTransaction());
        dm.Tr.Rollback();
        SetReceptorErori(anterior);
        QCOMPARE(erori, QStringList());
        // Clears the handler so no later report is pushed into gPrevizualizari.
        reporting::SetPreviewHandler({});
    }
};

QTEST_MAIN(TestAdeverinteMain)
#include "tst_adeverintemain.moc"
