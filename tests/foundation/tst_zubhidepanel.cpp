/*
 * Tests the stack of collapsible pages: AseazaStiva computes tops and the total height from each
 * page's visibility and height, and TZubHidePanel applies that to its pages and resizes itself to
 * the total. Hiding, toggling, deleting or resizing a page lays the stack out again, BeginUpdate
 * and EndUpdate defer that to the outermost EndUpdate, and a page accepts only a stack as its
 * parent.
 */
#include "foundation/controls/ZubHidePanel.h"
#include "platform/core/Exceptions.h"

#include <QLabel>
#include <QTest>

using namespace glebar;

class TstZubHidePanel : public QObject
{
    Q_OBJECT

private slots:
    void arithmetic()
    {
        // Visible heights add up: tops 0, 35 and 35 + 48 = 83, total 107.
        const AsezareStiva a = AseazaStiva({{true, 35}, {true, 48}, {true, 24}});
        QCOMPARE(a.Sus, (std::vector<int>{0, 35, 83}));
        QCOMPARE(a.Inaltime, 107);
        // With a start of 20, the hidden item gets -1 and no space, the next top is 20 + 35 = 55,
        // and the total of 79 includes the start.
        const AsezareStiva b = AseazaStiva({{true, 35}, {false, 48}, {true, 24}}, 20);
        QCOMPARE(b.Sus, (std::vector<int>{20, -1, 55}));
        QCOMPARE(b.Inaltime, 79);
        QCOMPARE(AseazaStiva({{false, 10}}).Inaltime, 0);
    }

    void stack()
    {
        TZubHidePanel stiva;
        stiva.resize(300, 10);
        TZubHidePanelPage *pagini[3];
        const int inaltimi[3] = {35, 48, 24};
        for (int i = 0; i < 3; ++i) {
            pagini[i] = new TZubHidePanelPage(&stiva);
            pagini[i]->resize(50, inaltimi[i]);
            stiva.Adauga(pagini[i]);
        }
        stiva.show();
        // Each page takes the stack's width of 300 and keeps its own height.
        QCOMPARE(pagini[1]->geometry(), QRect(0, 35, 300, 48));
        QCOMPARE(pagini[2]->y(), 83);
        QCOMPARE(stiva.height(), 107);

        pagini[1]->SetPanelVisible(false);
        QCOMPARE(pagini[2]->y(), 35);
        // With page 1 hidden: 35 + 24 = 59.
        QCOMPARE(stiva.height(), 59);
        QVERIFY(!pagini[1]->isVisible());

        // The toggle message; an index outside the items is ignored.
        stiva.ComutaPanou(1);
        QVERIFY(stiva.Item(1)->PanelVisible());
        QCOMPARE(stiva.height(), 107);
        stiva.ComutaPanou(3);
        stiva.ComutaPanou(-1);

        // A page that is destroyed reads as hidden and is skipped.
        delete pagini[0];
        // The item outlives its page, and its Panel() reads null.
        QVERIFY(!stiva.Item(0)->PanelVisible());
        QCOMPARE(stiva.Item(0)->Panel(), nullptr);
        QCOMPARE(pagini[1]->y(), 0);
        // 48 + 24 = 72, with page 1 now at the top.
        QCOMPARE(stiva.height(), 72);

        // A batch is laid out once, at its final EndUpdate.
        const int inainte = stiva.NumarAsezari();
        stiva.BeginUpdate();
        stiva.BeginUpdate();
        pagini[1]->SetPanelVisible(false);
        pagini[2]->SetPanelVisible(false);
        stiva.EndUpdate();
        QCOMPARE(stiva.NumarAsezari(), inainte);
        stiva.EndUpdate();
        QCOMPARE(stiva.NumarAsezari(), inainte + 1);
        QCOMPARE(stiva.height(), 0);
        // A further EndUpdate finds no open update and raises.
        try {
            stiva.EndUpdate();
            QFAIL("EndUpdate without BeginUpdate");
        } catch (const Exception &e) {
            QCOMPARE(e.message(), QStringLiteral("Ai dat EndUpdate fara sa dai BeginUpdate"));
        }
    }

    void resizedPageRelaysOut()
    {
        TZubHidePanel stiva;
        auto *a = new TZubHidePanelPage(&stiva);
        auto *b = new TZubHidePanelPage(&stiva);
        a->resize(10, 20);
        b->resize(10, 30);
        stiva.Adauga(a);
        stiva.Adauga(b);
        stiva.show();
        // Growing the first page from 20 to 40 moves the second without any explicit call: 40 + 30
        // = 70.
        a->resize(a->width(), 40);
        QCOMPARE(b->y(), 40);
        QCOMPARE(stiva.height(), 70);
    }

    void parentMustBeAStack()
    {
        TZubHidePanelPage pagina;
        QLabel eticheta;
        try {
            pagina.SetParentPanel(&eticheta);
            QFAIL("a label is not a stack");
        } catch (const Exception &e) {
            QCOMPARE(
                e.message(),
                QStringLiteral(
                    "TZubHidePanelPage.Parent must be TZubHidePanel - you're trying to place it on QLabel"));
        }
    }
};

QTEST_MAIN(TstZubHidePanel)
#include "tst_zubhidepanel.moc"
