#pragma once

// The one prompt of the household editor and its pages: message boxes and
// Yes/No questions go through it, so that a test can answer them.

#include <QString>
#include <QStringList>

#include <deque>

class QWidget;

namespace glebar {

class TIntrebari
{
public:
    virtual ~TIntrebari() = default;
    // An information box with "OK".
    virtual void Mesaj(const QString &text) = 0;
    // A Yes/No question; true for Yes.
    virtual bool Intrebare(const QString &text) = 0;
};

// The program's prompt: QMessageBox over the active window.
class TIntrebariQMessageBox : public TIntrebari
{
public:
    void Mesaj(const QString &text) override;
    bool Intrebare(const QString &text) override;
};

// A prompt that answers from a script and keeps every text it was shown.
// A question without a scripted answer is answered Raspuns (No by default).
class TIntrebariScriptate : public TIntrebari
{
public:
    void Mesaj(const QString &text) override;
    bool Intrebare(const QString &text) override;

    std::deque<bool> Raspunsuri; // the next questions' answers, in order
    bool Raspuns = false;        // when the script is used up
    QStringList Mesaje;          // every message shown
    QStringList IntrebariPuse;   // every question asked
};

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
