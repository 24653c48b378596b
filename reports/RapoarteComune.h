#pragma once

// What the program's reports share: labels written in the "@" notation, and
// the windows of the reports made once and kept for the run.
//
// A label of a layout shows the variable of its own name (the label
// RoQrLabel1 has the text "[RoQrLabel1]" and the layout declares the variable
// RoQrLabel1), so the program sets its caption through RoCaption.

#include <QCoreApplication>
#include <QPointer>
#include <QString>

namespace glebar {

namespace reporting {
class Report;
}

// Sets the caption of the label: the text with the "@" notation expanded.
void RoCaption(reporting::Report &raport, const QString &eticheta, const QString &text);

// The window the global names, made when there is none yet and set into the
// global (as the start-up makes it); a window made here lives until the
// application ends.
template <class T> T &FormaUnica(T *&globala)
{
    static QPointer<T> creata;
    if (!globala) {
        static const bool inregistrata = [] {
            qAddPostRoutine([] { delete creata.data(); });
            return true;
        }();
        Q_UNUSED(inregistrata);
        creata = new T();
        globala = creata.data();
    }
    return *globala;
}

} // namespace glebar
