#pragma once

// The one way the main window and the windows it opens ask the clerk
// something, tell them something, or run a window modally. Tests put their
// own answers in its place.

#include <QString>

class QDialog;
class QWidget;

namespace glebar {

class TPromptGlebar
{
public:
    virtual ~TPromptGlebar() = default;

    // A Yes/No question; true for Yes.
    virtual bool Confirma(QWidget *parinte, const QString &intrebare);
    // A message with "OK".
    virtual void Informeaza(QWidget *parinte, const QString &mesaj);
    // Shows the window modally and returns its result.
    virtual int ArataModal(QDialog &fereastra);
};

// The prompt in use.
TPromptGlebar &Prompt();
// Puts a prompt in place (not owned); null restores the message boxes. Returns the previous one.
TPromptGlebar *SetPrompt(TPromptGlebar *prompt);

} // namespace glebar
