/*
 * Sends the program's messages, Yes/No questions and modal windows through one replaceable
 * TIntrebari. Intrebari returns the object set by SeteazaIntrebari, or a static QMessageBox prompt
 * when none is set. The scripted variant records every text and answers from its queue, so a test
 * can drive the dialogs.
 */
#include "register/Intrebari.h"

#include "platform/ui/ApplicationHandler.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>

namespace glebar {

namespace {

// Not owned; nullptr means the default prompt is in use.
TIntrebari *gIntrebari = nullptr;

QWidget *Fereastra()
{
    return FereastraPentruMesaj();
}

} // namespace

void TIntrebariQMessageBox::Mesaj(const QString &text)
{
    QMessageBox::information(Fereastra(), QApplication::applicationDisplayName(), text);
}

bool TIntrebariQMessageBox::Intrebare(const QString &text)
{
    // No is the default: Enter pressed by mistake changes nothing.
    QMessageBox caseta(QMessageBox::Question, QApplication::applicationDisplayName(), text,
                       QMessageBox::NoButton, Fereastra());
    QPushButton *da = caseta.addButton(QStringLiteral("Da"), QMessageBox::YesRole);
    QPushButton *nu = caseta.addButton(QStringLiteral("Nu"), QMessageBox::NoRole);
    caseta.setDefaultButton(nu);
    caseta.setEscapeButton(nu);
    caseta.exec();
    // Escape answers through the No button, so only an explicit click on Da returns true.
    return caseta.clickedButton() == da;
}

int TIntrebariQMessageBox::ArataModal(QDialog &fereastra)
{
    return fereastra.exec();
}

void TIntrebariScriptate::Mesaj(const QString &text)
{
    Mesaje.append(text);
}

bool TIntrebariScriptate::Intrebare(const QString &text)
{
    IntrebariPuse.append(text);
    // Once the queue is empty, every further question gets the same fallback answer.
    if (Raspunsuri.empty())
        return Raspuns;
    const bool r = Raspunsuri.front();
    Raspunsuri.pop_front();
    return r;
}

int TIntrebariScriptate::ArataModal(QDialog &fereastra)
{
    FerestreModale.append(fereastra.windowTitle());
    // Without a handler the window's title is recorded, but the window is never shown.
    if (!Modal)
        return QDialog::Rejected;
    fereastra.show();
    const int rezultat = Modal(fereastra);
    fereastra.hide();
    // result() then matches what the handler returned, as it would after exec.
    fereastra.setResult(rezultat);
    return rezultat;
}

TIntrebari &Intrebari()
{
    // Built on first use and kept for the program's life.
    static TIntrebariQMessageBox implicit;
    return gIntrebari ? *gIntrebari : implicit;
}

TIntrebari *SeteazaIntrebari(TIntrebari *intrebari)
{
    TIntrebari *anterior = gIntrebari;
    gIntrebari = intrebari;
    return anterior;
}

} // namespace glebar
