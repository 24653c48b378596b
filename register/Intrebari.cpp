#include "register/Intrebari.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>

namespace glebar {

namespace {

TIntrebari *gIntrebari = nullptr;

QWidget *Fereastra()
{
    return QApplication::activeWindow();
}

} // namespace

void TIntrebariQMessageBox::Mesaj(const QString &text)
{
    QMessageBox::information(Fereastra(), QApplication::applicationDisplayName(), text);
}

bool TIntrebariQMessageBox::Intrebare(const QString &text)
{
    // No is the default: Enter pressed by mistake changes nothing.
    return QMessageBox::question(Fereastra(), QApplication::applicationDisplayName(), text,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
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
    if (Raspunsuri.empty())
        return Raspuns;
    const bool r = Raspunsuri.front();
    Raspunsuri.pop_front();
    return r;
}

int TIntrebariScriptate::ArataModal(QDialog &fereastra)
{
    FerestreModale.append(fereastra.windowTitle());
    if (!Modal)
        return QDialog::Rejected;
    fereastra.show();
    const int rezultat = Modal(fereastra);
    fereastra.hide();
    fereastra.setResult(rezultat);
    return rezultat;
}

TIntrebari &Intrebari()
{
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
