// The version notes (their three grammars, the version date, the texts the
// build ships and the dialog over them) and the chapter configuration viewer,
// at 1366 x 768 (screenshots into GLEBAR_CAPTURI=folder).

#include "administration/configuration/EditorCfgGenCap.h"
#include "administration/configuration/InfoVer.h"
#include "foundation/text/WideTools.h"
#include "platform/crypto/ConfigSeal.h"
#include "tests/register/EditorTastat.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

using namespace glebar;

namespace {

const QString Prefix = QStringLiteral("La linia %1 am intampinat eroarea:\n\r");
const QString LipsaDelimitator = QStringLiteral("Nu gasesc \";\" - adica delimitatorul dintre proprietati");

QStringList Linii(const QString &text)
{
    return text.split(QLatin1Char('\n'));
}

// Seals a text into a file of the folder, as the build does.
void Sigileaza(const QTemporaryDir &dir, const QString &fisier, const QString &text)
{
    // The key comes from the source tree while the shipped texts come from the build folder. The
    // text is encoded to code page 1250 before sealing, and the sealed lines are joined with '\n'
    // and written as Latin-1.
    const auto cheie = crypto::ReadKeyFile(test::sourceDir() + QStringLiteral("/tools/seal/glebar-seal.key"));
    QFile f(dir.filePath(fisier));
    // If the open fails, QVERIFY marks the test failed and returns from this helper only. The
    // caller goes on and fails on its own later check.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(
        crypto::SealConfigText(EncodeCodePage(text, CodePage1250), cheie).join(QLatin1Char('\n')).toLatin1());
}

void Captura(QWidget &w, const QString &nume)
{
    // Screens are saved only when GLEBAR_CAPTURI is set and not empty. The folder it names is
    // expected to exist already.
    const QString capturi = qEnvironmentVariable("GLEBAR_CAPTURI");
    if (!capturi.isEmpty())
        w.grab().save(QStringLiteral("%1/%2.png").arg(capturi, nume));
}

} // namespace

class TestInfoVer : public QObject
{
    Q_OBJECT

private slots:
    void istoric()
    {
        // The input checks several things at once. Keywords match in any case, and surrounding
        // spaces are allowed. The "#" line and the blank line give no entry, and the unknown
        // keyword "alt" adds nothing. Text after the closing quote ("rest") is dropped. Each
        // description joins the latest version, so 2010.02.01 keeps an empty list.
        const TListaLiniiVersiuni v = CitesteIstoric(Linii(QStringLiteral(
            "# istoric\n\n  Versiune \"2009.01.03\"  \ndescriere \"unu\" rest\nalt \"x\"\n"
            "versiune \"2010.02.01\"\nversiune \"2011.03.04\"\nDESCRIERE \"doi\"\ndescriere \"trei\"")));
        QCOMPARE(v.size(), size_t(3));
        QCOMPARE(v[0].Versiune, QStringLiteral("2009.01.03"));
        QCOMPARE(v[0].Descrieri, QStringList{QStringLiteral("unu")});
        QVERIFY(v[1].Descrieri.isEmpty());
        QCOMPARE(v[2].Descrieri, (QStringList{QStringLiteral("doi"), QStringLiteral("trei")}));
    }

    void erori_data()
    {
        // The fisier column picks the parser that erori calls for each row.
        QTest::addColumn<int>("fisier"); // 0 istoric, 1 solutii, 2 cerinte
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("descriere inainte") << 0 << "# x\n\ndescriere \"a\"\nversiune \"2009.01.01\""
                                           << Prefix.arg(3) + "Am \"descriere\" fara sa am versiune.";
        QTest::newRow("fara ghilimele")
            << 0 << "versiune 2009.01.01" << Prefix.arg(1) + "Nu gasesc inceputul ghilimelelor";
        QTest::newRow("ghilimele deschise")
            << 0 << "versiune \"2009.01.01" << Prefix.arg(1) + "Nu gasesc sfarsitul ghilimelelor";
        // Each property, the last one included, must end with ';', so a missing second ';' is
        // reported.
        QTest::newRow("solutie fara al doilea ;")
            << 1 << "solutie DATA \"2009.01.01\"; DESCRIERE \"a\"" << Prefix.arg(1) + LipsaDelimitator;
        QTest::newRow("cerinta fara ;")
            << 2 << "\ncerinta DATA \"2009.01.01\"" << Prefix.arg(2) + LipsaDelimitator;
    }

    void erori()
    {
        QFETCH(int, fisier);
        QFETCH(QString, text);
        QFETCH(QString, mesaj);
        // Each parser is called only for the failure it raises; its result is not used.
        QCOMPARE(test::messageOf([&] {
                     if (fisier == 0)
                         CitesteIstoric(Linii(text));
                     else if (fisier == 1)
                         CitesteSolutii(Linii(text));
                     else
                         CitesteCerinte(Linii(text));
                 }),
                 mesaj);
    }

    void solutiiSiCerinte()
    {
        // NrCrt numbers the rows from 1 in order. So the first row reads "1" + "2009.01.01" +
        // "prima". In the second row the keyword "SOLUTIE" is accepted but "data" is not, giving
        // "2" + "" + "a doua".
        const TListaLiniiSolutii s = CitesteSolutii(Linii(QStringLiteral(
            "solutie DATA \"2009.01.01\"; DESCRIERE \"prima\";\nSOLUTIE data \"x\"; DESCRIERE \"a doua\";")));
        QCOMPARE(s.size(), size_t(2));
        QCOMPARE(s[0].NrCrt + s[0].Data + s[0].Descriere, QStringLiteral("12009.01.01prima"));
        // property names only in capitals: the lower-case one stays empty
        QCOMPARE(s[1].NrCrt + s[1].Data + s[1].Descriere, QStringLiteral("2a doua"));
        const TListaLiniiCerinte c = CitesteCerinte(
            Linii(QStringLiteral("cerinta DATA \"2009.01.01\"; STARE \"Rezolvata\"; DESCRIERE \"x\";")));
        QCOMPARE(c.size(), size_t(1));
        QCOMPARE(c[0].Data + c[0].Stare + c[0].Descriere, QStringLiteral("2009.01.01Rezolvatax"));
    }

    void formateazaVersiune_data()
    {
        QTest::addColumn<QString>("versiune");
        QTest::addColumn<QString>("text");
        // A valid yyyy.mm.dd becomes the day without leading zero, a three-letter month and the
        // year, e.g. "2009.01.03" gives "3 ian 2009".
        QTest::newRow("ianuarie") << "2009.01.03"
                                  << "3 ian 2009";
        QTest::newRow("decembrie") << "2026.12.12"
                                   << "12 dec 2026";
        // Month 13, month 0, a month that is not a number, only two parts, or an empty string:
        // each comes back unchanged.
        QTest::newRow("luna 13") << "2009.13.03"
                                 << "2009.13.03";
        QTest::newRow("luna 0") << "2009.00.03"
                                << "2009.00.03";
        QTest::newRow("nu e numar") << "2009.ian.03"
                                    << "2009.ian.03";
        QTest::newRow("doua parti") << "2009.01"
                                    << "2009.01";
        QTest::newRow("gol") << ""
                             << "";
    }

    void formateazaVersiune()
    {
        QFETCH(QString, versiune);
        QFETCH(QString, text);
        QCOMPARE(FormateazaVersiune(versiune), text);
    }

    // The texts the build ships open and read; the dialog shows them all.
    void texteleProgramului()
    {
        // The dialog is built from the texts shipped in the build folder.
        TInfoVer d(test::binDir());
        QVERIFY(!d.Versiuni().empty());
        for (const TLinieVersiune &v : d.Versiuni()) {
            // Invalid dates come back unchanged (see formateazaVersiune), so a changed text proves
            // the date is valid.
            QVERIFY(FormateazaVersiune(v.Versiune) != v.Versiune); // a real date
            QVERIFY(!v.Descrieri.isEmpty());
        }
        QCOMPARE(d.PageControl->count(), 3);
        QCOMPARE(d.PageControl->tabText(0), QStringLiteral("(1) Istoric aplicatie"));
        QVERIFY(d.VT2->topLevelItemCount() > 0);
        QVERIFY(d.VT3->topLevelItemCount() > 0);
        // The solutions list numbers its first row "1", as NrCrt does.
        QCOMPARE(d.VT2->topLevelItem(0)->text(0), QStringLiteral("1"));
        // Each version gets its own TFrmIstoric inside the scroll area's widget, so the frame
        // count equals the version count.
        const auto frames = d.SB->widget()->findChildren<TFrmIstoric *>();
        QCOMPARE(frames.size(), qsizetype(d.Versiuni().size()));
        // The first line of the first frame is the first description, prefixed with "< 1> ".
        QCOMPARE(frames[0]->Descriere->toPlainText().section(QLatin1Char('\n'), 0, 0),
                 QStringLiteral("< 1> ") + d.Versiuni()[0].Descrieri[0]);

        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // The frame geometry includes the window decorations, so the whole window must fit a 1366
        // x 768 screen.
        QVERIFY(d.frameGeometry().width() <= 1366 && d.frameGeometry().height() <= 768);
        // every description line is shown whole, without scrolling
        QVERIFY(frames[0]->Descriere->verticalScrollBar()->maximum() == 0);
        Captura(d, QStringLiteral("TInfoVer-1"));
        for (int i = 1; i < 3; ++i) {
            // The short wait lets the newly chosen tab paint before it is grabbed. Tabs 2 and 3
            // are saved as TInfoVer-2 and TInfoVer-3.
            d.PageControl->setCurrentIndex(i);
            QTest::qWait(10);
            Captura(d, QStringLiteral("TInfoVer-%1").arg(i + 1));
        }
    }

    // A version without descriptions is a band alone; a missing text stops the dialog.
    void versiuneFaraDescrieri()
    {
        // An empty description list leaves the description box hidden, so only the version band
        // shows.
        TFrmIstoric f(nullptr, {QStringLiteral("2009.13.01"), {}});
        QCOMPARE(f.Versiune->text(), QStringLiteral("2009.13.01"));
        QVERIFY(f.Descriere->isHidden());
        QTemporaryDir dir;
        // Only istoric.bin is sealed. With solutii.bin and cerinte.bin both absent, the message
        // names solutii.bin.
        Sigileaza(dir, QStringLiteral("istoric.bin"), QStringLiteral("versiune \"2009.01.01\""));
        QVERIFY(test::messageOf([&] { TInfoVer d(dir.path()); }).contains(QStringLiteral("solutii.bin")));
    }

    // The chapter viewer shows every chapter (bold, expanded) over its rows; a chapter without rows has no
    // children.
    void vizualizatorCapitole()
    {
        QTemporaryDir dir;
        // The configuration holds two chapters: the first has two rows, the second none. ANI
        // "1014" appears as "2010 - 2014".
        Sigileaza(dir, QStringLiteral("cfg_cap.bin"),
                  QStringLiteral("capitol ANI \"1014\"; SIMBOL \"09\"; TITLU \"Utilaje\"\n"
                                 "camp COD_RAND \"01\"; DENUMIRE \"Tractoare\"; FORMULA \"\";\n"
                                 "camp COD_RAND \"02\"; DENUMIRE \"Total\"; FORMULA \"SUM(01:01)\";\n"
                                 "capitol ANI \"1519\"; SIMBOL \"10\"; TITLU \"Gol\""));
        TEditorCfgGenCap d(dir.path());
        QCOMPARE(d.VT->topLevelItemCount(), 2);
        QTreeWidgetItem *c = d.VT->topLevelItem(0);
        // In a chapter row, columns 1 and 2 show SIMBOL and TITLU, and column 3 stays empty.
        QCOMPARE(c->text(0) + "|" + c->text(1) + "|" + c->text(2) + "|" + c->text(3),
                 QStringLiteral("2010 - 2014|09|Utilaje|"));
        QVERIFY(c->font(2).bold());
        QVERIFY(c->isExpanded());
        QCOMPARE(c->childCount(), 2);
        QTreeWidgetItem *r = c->child(1);
        // In a field row, column 0 is empty and columns 1 to 3 show COD_RAND, DENUMIRE and
        // FORMULA.
        QCOMPARE(r->text(0) + "|" + r->text(1) + "|" + r->text(2) + "|" + r->text(3),
                 QStringLiteral("|02|Total|SUM(01:01)"));
        QVERIFY(!r->font(2).bold());
        QCOMPARE(d.VT->topLevelItem(1)->childCount(), 0);

        // the definitions the build ships, as the clerk sees them
        TEditorCfgGenCap livrat(test::binDir());
        // Each chapter of Capitole() gets exactly one top-level item.
        QCOMPARE(livrat.VT->topLevelItemCount(), livrat.Capitole().Count());
        livrat.show();
        QVERIFY(QTest::qWaitForWindowExposed(&livrat));
        QVERIFY(livrat.frameGeometry().width() <= 1366 && livrat.frameGeometry().height() <= 768);
        Captura(livrat, QStringLiteral("TEditorCfgGenCap"));

        // A folder that does not exist makes the constructor fail with a message naming
        // cfg_cap.bin.
        QVERIFY(test::messageOf([] {
                    TEditorCfgGenCap gol(QStringLiteral("/nu/exista"));
                }).contains(QStringLiteral("cfg_cap.bin")));
    }
};

int main(int argc, char **argv)
{
    // dir is declared before app, so it outlives the application. EcranLaptop receives it before
    // QApplication is built.
    QTemporaryDir dir;
    test::EcranLaptop(dir);
    QApplication app(argc, argv);
    TestInfoVer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_infover.moc"
