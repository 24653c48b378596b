/*
 * Qt Test suite for the print-report dialog TImprimareRaport and the free function
 * PaginiDeTiparit. PaginiDeTiparit is checked against tables of page count, displayed page and
 * TAlegereImprimare, with the expected pages given as zero-based indices. The dialog tests cover
 * the default layout and centring, loading printers with the PDF entry added, and enabling of the
 * interval edits. The OK tests run through scripted question objects that replace the modal loop
 * and record each message box, and a last test checks that the choices survive a second showing.
 */
#include "foundation/controls/ZUBEdit.h"
#include "register/Intrebari.h"
#include "reports/ImprimareRaport.h"
#include "tests/support/SamplePages.h"

#include <QCheckBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace glebar;

using Pagini = std::vector<int>;
// Registers std::vector<int> as a metatype so QTest::addColumn<Pagini> and QFETCH can carry the
// expected page lists.
Q_DECLARE_METATYPE(Pagini)

namespace {

// Builds a choice for pages prima..ultima, counted from 1 as the user types them; the 64-bit
// bounds let the table probe values far past any real document.
TAlegereImprimare Interval(std::int64_t prima, std::int64_t ultima,
                           TFiltruPagini filtru = TFiltruPagini::Toate)
{
    TAlegereImprimare a;
    a.Portiune = TPortiuneDocument::Interval;
    a.Prima = prima;
    a.Ultima = ultima;
    a.Filtru = filtru;
    return a;
}

// Builds a choice that needs no bounds, so Prima and Ultima keep the defaults of
// TAlegereImprimare.
TAlegereImprimare Portiune(TPortiuneDocument portiune, TFiltruPagini filtru = TFiltruPagini::Toate)
{
    TAlegereImprimare a;
    a.Portiune = portiune;
    a.Filtru = filtru;
    return a;
}

} // namespace

class TstImprimareRaport : public QObject
{
    Q_OBJECT

private slots:
    // numar is the page count, afisata the displayed page counted from 1, and pagini the
    // zero-based indices expected back. The filter applies to the page numbers counted from 1, so
    // "2..5 even" keeps pages 2 and 4, which are indices 1 and 3.
    void paginiDeTiparit_data()
    {
        QTest::addColumn<int>("numar");
        QTest::addColumn<int>("afisata");
        QTest::addColumn<TAlegereImprimare>("alegere");
        QTest::addColumn<Pagini>("pagini");
        using P = TPortiuneDocument;
        using F = TFiltruPagini;
        QTest::newRow("whole") << 5 << 1 << Portiune(P::Intreg) << Pagini{0, 1, 2, 3, 4};
        QTest::newRow("whole, odd") << 5 << 1 << Portiune(P::Intreg, F::Impare) << Pagini{0, 2, 4};
        QTest::newRow("whole, even") << 5 << 1 << Portiune(P::Intreg, F::Pare) << Pagini{1, 3};
        // A one-page document has only page 1, which is odd, so the even filter leaves nothing.
        QTest::newRow("whole of one page, even") << 1 << 1 << Portiune(P::Intreg, F::Pare) << Pagini{};
        QTest::newRow("no pages") << 0 << 0 << Portiune(P::Intreg) << Pagini{};
        QTest::newRow("current page 3") << 5 << 3 << Portiune(P::PaginaCurenta) << Pagini{2};
        // Page 3 is odd, so the even filter drops the current page and the result is empty.
        QTest::newRow("current page 3, even") << 5 << 3 << Portiune(P::PaginaCurenta, F::Pare) << Pagini{};
        QTest::newRow("current page of none") << 0 << 0 << Portiune(P::PaginaCurenta) << Pagini{};
        // The interval is clipped to the document: 3..10 of 5 keeps pages 3, 4 and 5, which are
        // indices 2, 3 and 4.
        QTest::newRow("3..10 of 5") << 5 << 1 << Interval(3, 10) << Pagini{2, 3, 4};
        QTest::newRow("6..9 of 5") << 5 << 1 << Interval(6, 9) << Pagini{};
        QTest::newRow("2..5 even") << 5 << 1 << Interval(2, 5, F::Pare) << Pagini{1, 3};
        QTest::newRow("2..5 odd") << 5 << 1 << Interval(2, 5, F::Impare) << Pagini{2, 4};
        QTest::newRow("4..4") << 5 << 1 << Interval(4, 4) << Pagini{3};
        // A reversed interval yields no pages rather than counting downwards.
        QTest::newRow("end before start") << 5 << 1 << Interval(4, 2) << Pagini{};
        // An upper bound of 2^40 must clip to the 3 real pages, without walking the whole range or
        // overflowing an int.
        QTest::newRow("huge interval") << 3 << 1 << Interval(1, std::int64_t(1) << 40) << Pagini{0, 1, 2};
    }
    void paginiDeTiparit()
    {
        QFETCH(int, numar);
        QFETCH(int, afisata);
        QFETCH(TAlegereImprimare, alegere);
        QFETCH(Pagini, pagini);
        QCOMPARE(PaginiDeTiparit(numar, afisata, alegere), pagini);
    }

    // The expected position centres 528x424 in the primary screen's available area; for a
    // 1920x1040 area at the origin that gives (696, 308).
    void creare()
    {
        TImprimareRaport dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Imprimare raport"));
        QCOMPARE(dialog.size(), QSize(528, 424));
        const QRect zona = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(dialog.pos(),
                 QPoint(zona.left() + (zona.width() - 528) / 2, zona.top() + (zona.height() - 424) / 2));
        QCOMPARE(dialog.LabelImprimante->text(),
                 QStringLiteral("Selectaţi imprimanta pe care doriţi să listaţi:"));
        QCOMPARE(dialog.LabelPortiune->text(),
                 QStringLiteral("Selectaţi porţiunea din document pe care doriţi să o listaţi"));
        QCOMPARE(dialog.LabelFiltru->text(),
                 QStringLiteral("Din secţiunea selectată, care pagini urmează să fie listate?"));
        QCOMPARE(dialog.BtnRenunt->text(), QStringLiteral("Renunţ"));
        QCOMPARE(dialog.ListView1->headerItem()->text(0), QStringLiteral("Denumirea imprimantei"));
        QCOMPARE(dialog.ListView1->columnWidth(0), 350);
        QVERIFY(dialog.BtnOk->isDefault());
        QVERIFY(dialog.RadioButton1->isChecked());
        QVERIFY(dialog.RadioButton4->isChecked());
        QVERIFY(!dialog.CheckBox1->isChecked());
        QCOMPARE(dialog.ZUBEdit1->text(), QStringLiteral("0"));
        QCOMPARE(dialog.ZUBEdit2->text(), QStringLiteral("0"));
        QCOMPARE(dialog.ZUBEdit1->Zecimale(), 0);

        // With "Etaj" as the default, the dialog must select it even though it is not the first
        // entry.
        dialog.IncarcaImprimante({QStringLiteral("Birou"), QStringLiteral("Etaj"), QStringLiteral("Arhiva")},
                                 QStringLiteral("Etaj"));
        // printing into a PDF file is offered last, whatever is installed
        QCOMPARE(dialog.ListView1->topLevelItemCount(), 4);
        QCOMPARE(dialog.ListView1->topLevelItem(2)->text(0), QStringLiteral("Arhiva"));
        QCOMPARE(dialog.ListView1->topLevelItem(3)->text(0), QStringLiteral("Print to File (PDF)"));
        QCOMPARE(dialog.ImprimantaAleasa(), QStringLiteral("Etaj"));
        // The no-printers notice stays hidden whenever at least one installed printer is listed.
        QVERIFY(dialog.LabelFaraImprimante->isHidden());
        // kept for looking at when GLEBAR_TEST_OUTPUT is set
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTemporaryDir dir;
        const QString cuImprimante = dir.filePath(QStringLiteral("imprimareraport.png"));
        dialog.grab().save(cuImprimante);
        test::KeepForLooking(cuImprimante);
        // With nothing installed and no default, the selection falls back to the PDF entry and the
        // notice becomes visible.
        dialog.IncarcaImprimante({}, {});
        QCOMPARE(dialog.ImprimantaAleasa(), QStringLiteral("Print to File (PDF)"));
        QVERIFY(!dialog.LabelFaraImprimante->isHidden());
        const QString faraImprimante = dir.filePath(QStringLiteral("imprimareraport-fara.png"));
        dialog.grab().save(faraImprimante);
        test::KeepForLooking(faraImprimante);
    }

    // The interval edits and their labels are enabled with the interval only.
    void activareInterval_data()
    {
        // buton picks RadioButton1..3 counting from 1, matching the portions whole, current page
        // and interval.
        QTest::addColumn<int>("buton");
        QTest::addColumn<bool>("activ");
        QTest::newRow("whole") << 1 << false;
        QTest::newRow("current page") << 2 << false;
        QTest::newRow("interval") << 3 << true;
    }
    void activareInterval()
    {
        QFETCH(int, buton);
        QFETCH(bool, activ);
        TImprimareRaport dialog;
        dialog.RadioButton3->setChecked(true); // from the interval to the button
        QRadioButton *butoane[] = {dialog.RadioButton1, dialog.RadioButton2, dialog.RadioButton3};
        butoane[buton - 1]->setChecked(true);
        // All four widgets, the labels and both edits, must share the same enabled state.
        for (QWidget *w : std::initializer_list<QWidget *>{dialog.LabelDeLa, dialog.ZUBEdit1, dialog.LabelLa,
                                                           dialog.ZUBEdit2})
            QCOMPARE(w->isEnabled(), activ);
    }

    // "OK" refuses with one message and leaves the dialog open, or accepts.
    void ok_data()
    {
        // An empty implicita means no printer is selected, and an empty mesaj means OK is expected
        // to accept without any box.
        QTest::addColumn<QStringList>("imprimante");
        QTest::addColumn<QString>("implicita");
        QTest::addColumn<int>("buton");
        QTest::addColumn<QString>("prima");
        QTest::addColumn<QString>("ultima");
        QTest::addColumn<QString>("mesaj");
        const QStringList una{QStringLiteral("Birou")};
        const QString birou = QStringLiteral("Birou");
        QTest::newRow("whole") << una << birou << 1 << "0"
                               << "0" << QString();
        QTest::newRow("first 0") << una << birou << 3 << "0"
                                 << "4" << MesajPrimaPaginaSub1;
        QTest::newRow("first -2") << una << birou << 3 << "-2"
                                  << "4" << MesajPrimaPaginaSub1;
        // The edits are not checked unless the interval is chosen, so a first page of 0 passes
        // here.
        QTest::newRow("first 0 ignored without the interval") << una << birou << 2 << "0"
                                                              << "0" << QString();
        QTest::newRow("last below first") << una << birou << 3 << "5"
                                          << "4" << MesajUltimaSubPrima;
        QTest::newRow("4..4") << una << birou << 3 << "4"
                              << "4" << QString();
        QTest::newRow("no printer chosen") << una << QString() << 1 << "0"
                                           << "0" << MesajFaraImprimantaAleasa;
        // With no printer chosen and a bad first page, the page message wins, so the interval is
        // checked before the printer.
        QTest::newRow("interval before printer") << una << QString() << 3 << "0"
                                                 << "1" << MesajPrimaPaginaSub1;
        // the document has 5 pages
        QTest::newRow("6..9 of 5") << una << birou << 3 << "6"
                                   << "9"
                                   << QStringLiteral("Porţiunea aleasă nu cuprinde nicio pagină de "
                                                     "tipărit (documentul se termină la pagina 5).");
        // Same order: the empty-interval message for a 5-page document comes before the
        // missing-printer message.
        QTest::newRow("6..9 of 5 before printer") << una << QString() << 3 << "6"
                                                  << "9" << MesajNicioPagina(5);
        QTest::newRow("3..10 of 5") << una << birou << 3 << "3"
                                    << "10" << QString();
        // nothing installed: into a PDF file, the interval checked first
        QTest::newRow("none installed") << QStringList() << QString() << 1 << "0"
                                        << "0" << QString();
        // The PDF fallback satisfies the printer check, but the interval is still validated.
        QTest::newRow("none installed, first 0") << QStringList() << QString() << 3 << "0"
                                                 << "4" << MesajPrimaPaginaSub1;
    }
    void ok()
    {
        QFETCH(QStringList, imprimante);
        QFETCH(QString, implicita);
        QFETCH(int, buton);
        QFETCH(QString, prima);
        QFETCH(QString, ultima);
        QFETCH(QString, mesaj);
        // The test relies on Intrebari() reaching intrebari while inlocuite exists; that is how
        // Modal runs the dialog and how Mesaje collects the boxes.
        TIntrebariScriptate intrebari;
        TIntrebariInlocuite inlocuite(intrebari);
        TImprimareRaport dialog;
        dialog.IncarcaImprimante(imprimante, implicita);
        // Five pages with page 1 displayed, which is why the 6..9 rows report that the document
        // ends at page 5.
        dialog.SeteazaDocumentul(5, 1);
        QRadioButton *butoane[] = {dialog.RadioButton1, dialog.RadioButton2, dialog.RadioButton3};
        butoane[buton - 1]->setChecked(true);
        dialog.ZUBEdit1->setText(prima);
        dialog.ZUBEdit2->setText(ultima);
        QCOMPARE(dialog.LabelFaraImprimante->isHidden(), !imprimante.isEmpty());

        // Modal stands in for the modal loop. It presses OK once and reports Rejected if the
        // dialog stayed open, otherwise the result that OK set.
        intrebari.Modal = [&dialog](QDialog &) {
            dialog.BtnOk->click();
            // the clerk gives up after an error box
            return dialog.isVisible() ? int(QDialog::Rejected) : dialog.result();
        };
        const int rezultat = Intrebari().ArataModal(dialog);
        // Accepted is expected exactly when the row lists no message.
        QCOMPARE(rezultat, mesaj.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected));
        // A refusal must produce exactly one box, so a bad entry never stacks several messages.
        QCOMPARE(intrebari.Mesaje, mesaj.isEmpty() ? QStringList() : QStringList{mesaj});
    }

    // The choices stay for the next time the dialog is shown.
    void alegerilePastrate()
    {
        TIntrebariScriptate intrebari;
        TIntrebariInlocuite inlocuite(intrebari);
        TImprimareRaport dialog;
        dialog.IncarcaImprimante({QStringLiteral("Birou"), QStringLiteral("Etaj")}, QStringLiteral("Birou"));
        dialog.SeteazaDocumentul(5, 1);
        intrebari.Modal = [&dialog](QDialog &) {
            dialog.RadioButton3->setChecked(true);
            dialog.ZUBEdit1->setText(QStringLiteral("2"));
            dialog.ZUBEdit2->setText(QStringLiteral("5"));
            dialog.RadioButton6->setChecked(true);
            dialog.CheckBox1->setChecked(true);
            // Picks the second printer, "Etaj", in place of the default "Birou".
            dialog.ListView1->setCurrentItem(dialog.ListView1->topLevelItem(1));
            dialog.BtnOk->click();
            return dialog.result();
        };
        QCOMPARE(Intrebari().ArataModal(dialog), int(QDialog::Accepted));
        // The second showing only presses OK, so anything Alegerea reports afterwards must have
        // been kept from the first showing.
        intrebari.Modal = [&dialog](QDialog &) {
            dialog.BtnOk->click();
            return dialog.result();
        };
        QCOMPARE(Intrebari().ArataModal(dialog), int(QDialog::Accepted));
        const TAlegereImprimare a = dialog.Alegerea();
        QCOMPARE(a.Portiune, TPortiuneDocument::Interval);
        QCOMPARE(a.Prima, 2);
        QCOMPARE(a.Ultima, 5);
        // Per this test, RadioButton6 selects the even filter and CheckBox1 sets A3.
        QCOMPARE(a.Filtru, TFiltruPagini::Pare);
        QVERIFY(a.A3);
        QCOMPARE(dialog.ImprimantaAleasa(), QStringLiteral("Etaj"));
        // The edits stay enabled because the interval portion is still selected when the dialog
        // comes back.
        QVERIFY(dialog.ZUBEdit1->isEnabled());
    }
};

// QTEST_MAIN supplies main and the application object. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstImprimareRaport)
#include "tst_imprimareraport.moc"
