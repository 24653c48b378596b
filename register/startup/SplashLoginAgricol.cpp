/*
 * Builds the login splash over its picture, fills it from the remembered entries, runs an
 * automatic log-on countdown and saves the entries on "Ok". The constructor places the version and
 * login panels and then calls FormCreate. FormCreate lets the base shape the window, loads the
 * fields and starts a one-second timer. Each tick counts down only while "Login automat" is
 * checked, and clicks "Ok" at zero. "Ok" stops the timer, writes the entries back and accepts;
 * "Renunt" stops it and rejects.
 */
#include "register/startup/SplashLoginAgricol.h"

#include "foundation/config/ZubCodificare.h"
#include "platform/core/Exceptions.h"
#include "platform/registry/Registry.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace glebar {

namespace {

// Places of the panels on the picture: its blank card and its version strip.
const QRect LocPanouLogin(318, 138, 254, 184);
const QRect LocPanouVersiune(36, 328, 140, 20);

} // namespace

TSplashLoginAgricol::TSplashLoginAgricol(QWidget *parent)
    : TGenericSplashForm(QStringLiteral("imagini.re:login"), parent)
{
    setWindowTitle(QStringLiteral("Login"));
    HidePanel_VerBox->setGeometry(LocPanouVersiune);
    RzLabel1->setGeometry(4, 0, LocPanouVersiune.width() - 8, LocPanouVersiune.height());

    HidePanel_LoginPanel = new QFrame(this);
    // The base collects panels whose names begin with "HidePanel", so this name keeps the controls
    // usable over the picture.
    HidePanel_LoginPanel->setObjectName(QStringLiteral("HidePanel_LoginPanel"));
    HidePanel_LoginPanel->setGeometry(LocPanouLogin);
    const auto eticheta = [&](const QString &text, int y) {
        auto *l = new QLabel(text, HidePanel_LoginPanel);
        l->setGeometry(8, y, 90, 22);
        l->setStyleSheet(QStringLiteral("color: #1c2e1c;"));
    };
    const auto edit = [&](const QString &nume, int y) {
        auto *e = new QLineEdit(HidePanel_LoginPanel);
        e->setObjectName(nume);
        e->setGeometry(100, y, 144, 22);
        return e;
    };
    eticheta(QStringLiteral("Utilizator:"), 8);
    NumeLogin = edit(QStringLiteral("NumeLogin"), 8);
    eticheta(QStringLiteral("Parola:"), 38);
    ParolaLogin = edit(QStringLiteral("ParolaLogin"), 38);
    ParolaLogin->setEchoMode(QLineEdit::Password);
    eticheta(QStringLiteral("Adresa server:"), 68);
    ServerLogin = edit(QStringLiteral("ServerLogin"), 68);
    RzCheckBox1 = new QCheckBox(QStringLiteral("Memoreaza datele."), HidePanel_LoginPanel);
    RzCheckBox1->setObjectName(QStringLiteral("RzCheckBox1"));
    RzCheckBox1->setGeometry(8, 98, 236, 20);
    RzCheckBox2 = new QCheckBox(QStringLiteral("Login automat"), HidePanel_LoginPanel);
    RzCheckBox2->setObjectName(QStringLiteral("RzCheckBox2"));
    RzCheckBox2->setGeometry(8, 120, 236, 20);
    RzBitBtn1 = new QPushButton(QStringLiteral("Ok"), HidePanel_LoginPanel);
    RzBitBtn1->setObjectName(QStringLiteral("RzBitBtn1"));
    RzBitBtn1->setGeometry(88, 150, 76, 26);
    RzBitBtn1->setDefault(true);
    RzBitBtn2 = new QPushButton(QStringLiteral("Renunt"), HidePanel_LoginPanel);
    RzBitBtn2->setObjectName(QStringLiteral("RzBitBtn2"));
    RzBitBtn2->setGeometry(168, 150, 76, 26);

    connect(RzBitBtn1, &QPushButton::clicked, this, &TSplashLoginAgricol::RzBitBtn1Click);
    connect(RzBitBtn2, &QPushButton::clicked, this, &TSplashLoginAgricol::RzBitBtn2Click);
    connect(RzCheckBox2, &QCheckBox::clicked, this, &TSplashLoginAgricol::RzCheckBox2Click);
    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &TSplashLoginAgricol::Timer1Timer);

    // Called last, after every panel exists, so the base finds and shapes them all.
    FormCreate();
}

void TAgrLoginRegStuff::StergeParolaVeche() const
{
    try {
        Registry reg;
        // Opening with false leaves a missing key uncreated. Registry errors are only logged, so
        // loading or saving the entries goes on.
        if (reg.OpenKey(CheieRegistru(), false) && reg.ValueExists(QStringLiteral("LastLoginpwd")))
            reg.DeleteValue(QStringLiteral("LastLoginpwd"));
    } catch (const ERegistryException &e) {
        qWarning("%s", qPrintable(e.message()));
    }
}

void TSplashLoginAgricol::FormCreate()
{
    TGenericSplashForm::FormCreate(); // sizes and centres the form
    {
        TZubRegistryInstance<TAgrLoginRegStuff> login;
        login.StergeParolaVeche();
        // The password field is never filled, since no password is remembered.
        NumeLogin->setText(login.LastLoginName);
        ServerLogin->setText(login.LastLoginServer);
        RzCheckBox1->setChecked(login.Memoreaza());
        RzCheckBox2->setChecked(!login.AutoLogOn.isEmpty());
    }
    // The timer runs even when automatic log-on is off. Ticks then return at once. When on, the
    // title shows 2, 1 and 0, and then "Ok" is clicked about three seconds after opening.
    Timer1Tag = 3;
    Timer1.start();
}

void TSplashLoginAgricol::Timer1Timer()
{
    if (!RzCheckBox2->isChecked())
        return;
    --Timer1Tag;
    setWindowTitle(QStringLiteral("Log-on automat in %1 secunde...").arg(Timer1Tag));
    if (Timer1Tag <= 0) {
        // Stopping before the click prevents another tick while the "Ok" handler runs.
        Timer1.stop();
        RzBitBtn1->click();
    }
}

void TSplashLoginAgricol::RzCheckBox2Click()
{
    // Timer1Tag is not reset here, so re-checking the box resumes the countdown where it stopped.
    if (RzCheckBox2->isChecked())
        Timer1.start();
    else
        Timer1.stop();
}

void TSplashLoginAgricol::RzBitBtn1Click()
{
    Timer1.stop();
    {
        TZubRegistryInstance<TAgrLoginRegStuff> login;
        login.LastLoginName = NumeLogin->text();
        login.MemPwd = RzCheckBox1->isChecked() ? CodificaText(QStringLiteral("D")) : QStringLiteral("N");
        login.StergeParolaVeche();
        login.LastLoginServer = ServerLogin->text();
        // An empty value means off, which the next FormCreate reads as an unchecked box.
        login.AutoLogOn = RzCheckBox2->isChecked() ? CodificaText(QStringLiteral("D")) : QString();
    } // written here
    accept();
}

void TSplashLoginAgricol::RzBitBtn2Click()
{
    Timer1.stop();
    reject();
}

bool ArataLogin(QWidget *parent)
{
    TSplashLoginAgricol splash(parent);
    return splash.ShowModal() == QDialog::Accepted;
}

} // namespace glebar
