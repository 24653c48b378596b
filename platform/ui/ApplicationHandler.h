#pragma once

// The application's handler: the one place where an exception that nothing
// else handled is shown to the clerk. Event handlers, start-up steps and
// commands catch at their boundary and pass the exception here.
// A message no receiver collects also goes to stderr after "Eroare: " (only there offscreen).

#include "platform/core/IesireProgram.h"

#include <QPointer>
#include <QString>

class QWidget;

#include <exception>
#include <functional>

namespace glebar {

// The message of any exception: the Romanian text of a glebar::Exception,
// what() of any other.
QString MesajExceptie(const std::exception &e);

// Shows the message (a message box with the program's caption) and writes it,
// after "Eroare: ", to the error output; without a screen (the offscreen or
// minimal platform) it is only written. Tests and tools replace the sink to
// collect the messages instead.
void ArataExceptie(const std::exception &e);
void ArataMesajEroare(const QString &mesaj);

// The window a message or a question is shown over: the window named by the
// innermost TMesajePeste alive (while it is shown), else the modal window in
// front, else the active window, else the program's main window (shown or
// hidden). A message with a parent never counts as the program's last window,
// so closing it cannot end the program.
QWidget *FereastraPentruMesaj();
// For its lifetime, messages and questions are shown over this window: one that
// stands over the modal window without being modal itself (a grid's cell
// editor), so that the message keeps it in front with it.
class TMesajePeste
{
public:
    explicit TMesajePeste(QWidget *fereastra);
    ~TMesajePeste();
    TMesajePeste(const TMesajePeste &) = delete;
    TMesajePeste &operator=(const TMesajePeste &) = delete;

private:
    QPointer<QWidget> anterioara_;
};
// Names the main window of the run (nullptr forgets it); kept until then or
// until the window is destroyed.
void SeteazaFereastraPrincipala(QWidget *fereastra);

using ReceptorErori = std::function<void(const QString &)>;
// Replaces the sink; returns the previous one. An empty sink restores the
// message box.
ReceptorErori SetReceptorErori(ReceptorErori receptor);

// Runs the action and shows any exception that leaves it; EIesireProgram passes on.
// Returns false when an error was shown.
bool RuleazaCuHandler(const std::function<void()> &actiune);

} // namespace glebar
