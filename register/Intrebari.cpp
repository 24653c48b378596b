#include "register/Intrebari.h"

#include <QApplication>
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
    QMessageBox::information(Fereastra(), QApplication::applicationName(), text);
}

bool TIntrebariQMessageBox::Intrebare(const QString &text)
{
    return QMessageBox::question(Fereastra(), QApplication::applicationName(), text,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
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
