#pragma once

// The one prompt of the program: message boxes, Yes/No questions and the
// windows shown modally go through it, so that a test can answer them and
// play the clerk's part in a window.

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

class QDialog;

namespace glebar {

class TIntrebari
{
public:
    virtual ~TIntrebari() = default;
    // An information box with "OK".
    virtual void Mesaj(const QString &text) = 0;
    // A Yes/No question; true for Yes.
    virtual bool Intrebare(const QString &text) = 0;
    // Shows the window modally and returns its result (QDialog::Accepted, ...).
    virtual int ArataModal(QDialog &fereastra) = 0;
};

// The program's prompt: QMessageBox over the active window, QDialog::exec.
class TIntrebariQMessageBox : public TIntrebari
{
public:
    void Mesaj(const QString &text) override;
    bool Intrebare(const QString &text) override;
    int ArataModal(QDialog &fereastra) override;
};

// A prompt that answers from a script and keeps every text it was shown.
// A question without a scripted answer is answered Raspuns (No by default).
// A window shown modally is shown (not modally), handed to Modal, which does
// what the clerk would and returns the window's result, and hidden again;
// without Modal it is not shown and the result is QDialog::Rejected.
class TIntrebariScriptate : public TIntrebari
{
public:
    void Mesaj(const QString &text) override;
    bool Intrebare(const QString &text) override;
    int ArataModal(QDialog &fereastra) override;

    std::deque<bool> Raspunsuri; // the next questions' answers, in order
    bool Raspuns = false;        // when the script is used up
    std::function<int(QDialog &)> Modal;
    QStringList Mesaje;         // every message shown
    QStringList IntrebariPuse;  // every question asked
    QStringList FerestreModale; // the title of every window shown modally
};

// The question before a window closes over what the clerk typed and did not
// save (the household editor, the configuration window); No by default.
inline const QString MesajRenuntare = QStringLiteral("Renuntati la modificarile facute?");

// The prompt in use (the QMessageBox one unless replaced).
TIntrebari &Intrebari();
// Puts a prompt in use (not owned; nullptr restores the QMessageBox one) and
// returns the one it replaces.
TIntrebari *SeteazaIntrebari(TIntrebari *intrebari);

// Puts a prompt in use for the life of the object (tests).
class TIntrebariInlocuite
{
public:
    explicit TIntrebariInlocuite(TIntrebari &intrebari) : anterior_(SeteazaIntrebari(&intrebari)) {}
    ~TIntrebariInlocuite() { SeteazaIntrebari(anterior_); }
    TIntrebariInlocuite(const TIntrebariInlocuite &) = delete;
    TIntrebariInlocuite &operator=(const TIntrebariInlocuite &) = delete;

private:
    TIntrebari *anterior_;
};

} // namespace glebar
