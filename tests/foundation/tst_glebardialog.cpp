#include "foundation/GlebarDialog.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace glebar;

class TstGlebarDialog : public QObject
{
    Q_OBJECT

private slots:
    void frameAndButtons()
    {
        TGlebarDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Dialog registru agricol"));
        QCOMPARE(dialog.size(), QSize(553, 340));
        QCOMPARE(dialog.RzBitBtn1->text(), QStringLiteral("Ok"));
        QCOMPARE(dialog.RzBitBtn2->text(), QStringLiteral("Renunt"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.ZubCD_BottomPanel->height(), 24);
        QCOMPARE(dialog.ZubCD_LeftRepBar->width(), 24);
        // The client panel: 6 px from the left bar, the right and the top edge.
        QCOMPARE(dialog.ClientPanel->geometry().topLeft(), QPoint(24 + 6, 6));
        QCOMPARE(dialog.ClientPanel->geometry().right(), dialog.width() - 1 - 6);
        // "Ok" and "Renunt" stand at the right.
        QVERIFY(dialog.RzBitBtn2->geometry().right() > dialog.width() - 40);
        dialog.hide();

        QTimer::singleShot(0, dialog.RzBitBtn2, &QPushButton::click);
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(TstGlebarDialog)
#include "tst_glebardialog.moc"
