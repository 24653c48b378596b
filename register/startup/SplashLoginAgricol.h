#pragma once

// The login splash, the last step of start-up: user name, password and
// server address, a box that remembers them, and an automatic log-on after a
// three-second countdown. Only its result matters (OK lets start-up finish)
// and what it remembers under the "Login" key; the database connection does
// not use what is typed.

#include "foundation/config/ZubQuickRegStuff.h"
#include "register/startup/GenericSplashForm.h"

#include <QTimer>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace glebar {

// The remembered entries of the login splash. The password is never kept:
// "Memoreaza datele." remembers the user name and the server address, and
// its own state in MemPwd (the scrambled "D" when checked, "N" when not). A
// password an earlier version kept (LastLoginpwd) is removed from the key
// whenever the object is loaded or saved.
class TAgrLoginRegStuff : public TZubRegistryClass
{
    Q_OBJECT
    Q_PROPERTY(QString LastLoginName MEMBER LastLoginName)
    Q_PROPERTY(QString MemPwd MEMBER MemPwd)
    Q_PROPERTY(QString LastLoginServer MEMBER LastLoginServer)
    Q_PROPERTY(QString AutoLogOn MEMBER AutoLogOn)
public:
    QString LastLoginName;
    QString MemPwd;
    QString LastLoginServer;
    QString AutoLogOn;

    // Whether "Memoreaza datele." was checked at the last "Ok".
    bool Memoreaza() const { return !MemPwd.isEmpty() && MemPwd != QLatin1String("N"); }
    // Removes the password an earlier version kept under the key.
    void StergeParolaVeche() const;

protected:
    TAgrLoginRegStuff() : TZubRegistryClass(QStringLiteral("Software\\Zub SOFT\\Glebar\\Login")) {}
};

class TSplashLoginAgricol : public TGenericSplashForm
{
    Q_OBJECT

public:
    explicit TSplashLoginAgricol(QWidget *parent = nullptr);

    QFrame *HidePanel_LoginPanel = nullptr;
    QLineEdit *NumeLogin = nullptr;
    QLineEdit *ParolaLogin = nullptr;
    QLineEdit *ServerLogin = nullptr;
    QPushButton *RzBitBtn1 = nullptr; // "Ok"
    QPushButton *RzBitBtn2 = nullptr; // "Renunt"
    QCheckBox *RzCheckBox1 = nullptr; // "Memoreaza datele."
    QCheckBox *RzCheckBox2 = nullptr; // "Login automat"
    QTimer Timer1;
    int Timer1Tag = 3; // seconds left of the automatic log-on

    void RzBitBtn1Click();
    void RzBitBtn2Click();
    void RzCheckBox2Click();
    void Timer1Timer();

private:
    void FormCreate();
};

// Shows the login splash modally; true when it closed with OK.
bool ArataLogin(QWidget *parent = nullptr);

} // namespace glebar
