#include "foundation/controls/CentrareForme.h"
#include "foundation/controls/GlebarDialog.h"

#include <QDir>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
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

    // A derived dialog sizes itself after the base has been made; it is
    // centred with that size, and one larger than the work area (800 x 600 on
    // the offscreen screen) is kept on it.
    void centratCuMarimeaDerivata_data()
    {
        QTest::addColumn<QSize>("marime");
        QTest::addColumn<bool>("micsorat");
        QTest::newRow("larger than the base") << QSize(700, 500) << false;
        QTest::newRow("wider than the work area") << QSize(900, 650) << true;
    }
    void centratCuMarimeaDerivata()
    {
        QFETCH(QSize, marime);
        QFETCH(bool, micsorat);
        const QRect zona = QGuiApplication::primaryScreen()->availableGeometry();
        TGlebarDialog dialog;
        dialog.resize(marime);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QRect cadru = dialog.frameGeometry();
        QCOMPARE(dialog.size() != marime, micsorat);
        QCOMPARE(dialog.height(), marime.height());
        QVERIFY2(zona.contains(cadru), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                      .arg(cadru.x())
                                                      .arg(cadru.y())
                                                      .arg(cadru.width())
                                                      .arg(cadru.height())));
        QCOMPARE(cadru.topLeft(), PozitieCentrata(zona, cadru.size()));
        dialog.grab().save(QDir::temp().filePath(QStringLiteral("glebardialog.png")));
    }
};

QTEST_MAIN(TstGlebarDialog)
#include "tst_glebardialog.moc"
