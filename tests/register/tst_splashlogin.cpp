// The login splash: the window region of its picture, the panels it keeps
// usable over the picture, and what it remembers under the "Login" key; the
// window of a start-up waiting behind another workstation.

#include "foundation/controls/ErImage.h"
#include "platform/core/IesireProgram.h"
#include "platform/registry/Registry.h"
#include "register/startup/AsteptarePornire.h"
#include "register/startup/SplashLoginAgricol.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace glebar;

namespace {

QString Citeste(const QString &nume)
{
    Registry reg;
    if (!reg.OpenKey(QStringLiteral("Software\\Zub SOFT\\Glebar\\Login"), false) || !reg.ValueExists(nume))
        return QStringLiteral("<lipsa>");
    return reg.ReadString(nume);
}

// Every pixel of the region is opaque (alpha >= 5) and every opaque pixel is in it.
void VerificaRegiuneExacta(const QImage &imagine)
{
    const QRegion regiune = RegiuneDinAlfa(imagine);
    for (int y = 0; y < imagine.height(); ++y)
        for (int x = 0; x < imagine.width(); ++x)
            if (regiune.contains(QPoint(x, y)) != (qAlpha(imagine.pixel(x, y)) >= 5))
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
}

} // namespace

class TstSplashLogin : public QObject
{
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        TERImage::SetDirectorProgram(test::binDir());
        QVERIFY2(QFile::exists(QDir(test::binDir()).filePath("imagini.re")), "build glebar_imagini first");
    }

    void init()
    {
        QFile::remove(dir_.filePath("registry.ini"));
        Registry::SetSettingsFile(dir_.filePath("registry.ini"));
    }

    void regionWithoutAlpha()
    {
        QImage rgb(30, 20, QImage::Format_RGB32);
        rgb.fill(Qt::green);
        QCOMPARE(DreptunghiuriRegiuneAlfa(rgb), std::vector<QRect>{QRect(0, 0, 31, 21)});
        QImage transparenta(30, 20, QImage::Format_ARGB32);
        transparenta.fill(qRgba(0, 0, 0, 4));
        QCOMPARE(DreptunghiuriRegiuneAlfa(transparenta), std::vector<QRect>{QRect(0, 0, 31, 21)});
    }

    void regionFollowsAlpha()
    {
        QImage imagine(60, 40, QImage::Format_ARGB32);
        imagine.fill(Qt::transparent);
        QPainter p(&imagine);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::blue);
        p.drawEllipse(QRectF(2, 2, 40, 30)); // soft edges: alphas below and above 5
        p.fillRect(QRect(45, 5, 10, 3), Qt::red);
        p.fillRect(QRect(45, 10, 10, 3), QColor(0, 0, 0, 5));
        p.fillRect(QRect(45, 14, 10, 3), QColor(0, 0, 0, 4));
        p.end();
        VerificaRegiuneExacta(imagine);
        // The core and its sides take most of an ellipse: few rectangles.
        QVERIFY(DreptunghiuriRegiuneAlfa(imagine).size() < 80);
    }

    void splashPicture()
    {
        TSplashLoginAgricol splash;
        const QImage &imagine = splash.Image1->Picture();
        QVERIFY(!imagine.isNull());
        QVERIFY(imagine.hasAlphaChannel());
        QCOMPARE(splash.size(), imagine.size());
        VerificaRegiuneExacta(imagine);
        // The transparent corners are cut out; the panels stay in the window.
        for (const QPoint colt :
             {QPoint(0, 0), QPoint(imagine.width() - 1, 0), QPoint(0, imagine.height() - 1),
              QPoint(imagine.width() - 1, imagine.height() - 1)})
            QVERIFY(!splash.mask().contains(colt));
        QCOMPARE(splash.PanouriAscunse().size(), size_t(2));
        for (const auto &panou : splash.PanouriAscunse())
            QVERIFY(splash.mask().contains(panou.Panou->geometry()));
        QCOMPARE(splash.RzLabel1->text(), QStringLiteral("Ver 1.0.0.1"));

        splash.NumeLogin->setText(QStringLiteral("primar"));
        splash.ServerLogin->setText(QStringLiteral("localhost"));
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        const QImage poza = splash.grab().toImage();
        QVERIFY(poza.save(QDir::current().filePath("splash_login.png")));
        // The picture shows through the panel (no panel background of its own).
        const QPoint subPanou = splash.PanouriAscunse()[0].Panou->geometry().center();
        QCOMPARE(poza.pixelColor(subPanou).alpha() > 0, true);
    }

    void firstStart()
    {
        TSplashLoginAgricol splash;
        QVERIFY(splash.NumeLogin->text().isEmpty());
        QVERIFY(!splash.RzCheckBox1->isChecked());
        QVERIFY(!splash.RzCheckBox2->isChecked());
        splash.Timer1Timer(); // no countdown without "Login automat"
        QCOMPARE(splash.Timer1Tag, 3);
    }

    // "Memoreaza datele." remembers the user name, the server address and its
    // own state, never the password; one an earlier version kept in the
    // settings file is removed when the splash is next shown.
    void okRemembers_data()
    {
        QTest::addColumn<bool>("memoreaza");
        QTest::addColumn<QString>("parolaVeche"); // kept by an earlier version, null for none
        QTest::newRow("remember") << true << QString();
        QTest::newRow("forget") << false << QString();
        QTest::newRow("an earlier version's password") << true << QStringLiteral("veche");
    }
    void okRemembers()
    {
        QFETCH(bool, memoreaza);
        QFETCH(QString, parolaVeche);
        if (!parolaVeche.isNull()) {
            Registry reg;
            reg.OpenKey(QStringLiteral("Software\\Zub SOFT\\Glebar\\Login"), true);
            reg.WriteString(QStringLiteral("LastLoginpwd"), parolaVeche);
            reg.WriteString(QStringLiteral("MemPwd"), QStringLiteral("3F5A"));
        }
        {
            TSplashLoginAgricol splash;
            QCOMPARE(splash.ParolaLogin->text(), QString());
            QCOMPARE(splash.RzCheckBox1->isChecked(), !parolaVeche.isNull());
            QCOMPARE(Citeste("LastLoginpwd"), QStringLiteral("<lipsa>"));
            splash.NumeLogin->setText(QStringLiteral("primar"));
            splash.ParolaLogin->setText(QStringLiteral("secret"));
            splash.ServerLogin->setText(QStringLiteral("10.0.0.5"));
            splash.RzCheckBox1->setChecked(memoreaza);
            QTimer::singleShot(0, splash.RzBitBtn1, &QPushButton::click);
            QCOMPARE(splash.ShowModal(), int(QDialog::Accepted));
        }
        QCOMPARE(Citeste("LastLoginName"), QStringLiteral("primar"));
        QCOMPARE(Citeste("LastLoginServer"), QStringLiteral("10.0.0.5"));
        QCOMPARE(Citeste("LastLoginpwd"), QStringLiteral("<lipsa>"));
        QCOMPARE(Citeste("AutoLogOn"), QString());
        const QString memPwd = Citeste("MemPwd");
        if (memoreaza)
            QVERIFY(memPwd.size() == 4 && memPwd != QStringLiteral("D")); // the scrambled flag
        else
            QCOMPARE(memPwd, QStringLiteral("N"));
        QFile fisier(Registry::SettingsFile());
        QVERIFY(fisier.open(QIODevice::ReadOnly));
        QVERIFY(!fisier.readAll().contains("secret"));
        // The settings file is its owner's alone.
        const QFile::Permissions bitiAltii = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                             QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFile::permissions(Registry::SettingsFile()) & bitiAltii, QFile::Permissions());

        TSplashLoginAgricol urmator;
        QCOMPARE(urmator.NumeLogin->text(), QStringLiteral("primar"));
        QCOMPARE(urmator.ServerLogin->text(), QStringLiteral("10.0.0.5"));
        QCOMPARE(urmator.RzCheckBox1->isChecked(), memoreaza);
        QCOMPARE(urmator.ParolaLogin->text(), QString());
    }

    void cancel()
    {
        TSplashLoginAgricol splash;
        QTimer::singleShot(0, splash.RzBitBtn2, &QPushButton::click);
        QVERIFY(splash.ShowModal() != QDialog::Accepted);
        QCOMPARE(Citeste("LastLoginName"), QString()); // nothing stored but the key's defaults
    }

    void automaticLogOn()
    {
        {
            TSplashLoginAgricol splash;
            splash.RzCheckBox2->setChecked(true);
            QTimer::singleShot(0, splash.RzBitBtn1, &QPushButton::click);
            splash.ShowModal();
        }
        QVERIFY(!Citeste("AutoLogOn").isEmpty());

        // Remembered: the splash confirms itself after three ticks.
        TSplashLoginAgricol splash;
        QVERIFY(splash.RzCheckBox2->isChecked());
        QTimer::singleShot(8000, &splash, &QDialog::reject);
        QCOMPARE(splash.ShowModal(), int(QDialog::Accepted));
        QCOMPARE(splash.Timer1Tag, 0);
        QCOMPARE(splash.windowTitle(), QStringLiteral("Log-on automat in 0 secunde..."));

        // Unticking the box stops the countdown without resetting it.
        TSplashLoginAgricol oprit;
        oprit.Timer1Timer();
        oprit.RzCheckBox2->click();
        QVERIFY(!oprit.Timer1.isActive());
        QCOMPARE(oprit.Timer1Tag, 2);
        oprit.RzCheckBox2->click();
        QVERIFY(oprit.Timer1.isActive());
        QCOMPARE(oprit.Timer1Tag, 2);
    }

    // The wait window shows the reason while the wait lasts and goes at its
    // end; "Renunt" gives the wait up at the next try, not before. It stands
    // over the window that asked for it: the modal window on top, else the
    // active one, centred on it; none at start-up.
    void waitWindow()
    {
        const auto fereastra = [] {
            TFormaAsteptarePornire *gasita = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *f = qobject_cast<TFormaAsteptarePornire *>(w); f && f->isVisible())
                    gasita = f;
            return gasita;
        };
        ArataAsteptarePornire(QStringLiteral("Alt calculator lucreaza."));
        QVERIFY(fereastra());
        QCOMPARE(fereastra()->LbMotiv->text(), QStringLiteral("Alt calculator lucreaza."));
        ArataAsteptarePornire(QStringLiteral("Alt motiv."));
        QCOMPARE(fereastra()->LbMotiv->text(), QStringLiteral("Alt motiv."));
        ArataAsteptarePornire(QString());
        QVERIFY(!fereastra());

        ArataAsteptarePornire(QStringLiteral("Alt calculator lucreaza."));
        QCOMPARE(fereastra()->parentWidget(), nullptr);
        fereastra()->BtnRenunt->click();
        QVERIFY(fereastra());
        bool renuntat = false;
        try {
            ArataAsteptarePornire(QStringLiteral("Alt calculator lucreaza."));
        } catch (const EAsteptareAbandonata &) {
            renuntat = true;
        }
        QVERIFY(renuntat);
        QVERIFY(!fereastra());
        // a wait after it starts afresh
        ArataAsteptarePornire(QStringLiteral("Alt calculator lucreaza."));
        QVERIFY(fereastra());
        ArataAsteptarePornire(QString());

        // asked from a window, then from a modal one over it (on the screen
        // of the offscreen platform, 800 x 600)
        QWidget principala;
        principala.setGeometry(20, 20, 760, 540);
        principala.show();
        principala.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&principala));
        QDialog modala(&principala);
        modala.setGeometry(400, 300, 300, 200);
        for (QWidget *ceruta : {static_cast<QWidget *>(&principala), static_cast<QWidget *>(&modala)}) {
            if (ceruta == &modala) {
                modala.setModal(true);
                modala.show();
                QVERIFY(QTest::qWaitForWindowExposed(&modala));
            }
            ArataAsteptarePornire(QStringLiteral("Alt calculator lucreaza."));
            QVERIFY(fereastra());
            QCOMPARE(fereastra()->parentWidget(), ceruta);
            QVERIFY(fereastra()->isModal());
            QVERIFY(
                (fereastra()->frameGeometry().center() - ceruta->frameGeometry().center()).manhattanLength() <
                4);
            ArataAsteptarePornire(QString());
        }
    }
};

QTEST_MAIN(TstSplashLogin)
#include "tst_splashlogin.moc"
