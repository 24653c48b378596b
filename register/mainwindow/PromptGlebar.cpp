/*
 * The default prompt asks and tells through message boxes titled with the application's display
 * name, and runs dialogs with exec. Prompt returns the prompt set through SetPrompt, or else a
 * static default built on first use.
 */
#include "register/mainwindow/PromptGlebar.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>

namespace glebar {

namespace {

TPromptGlebar &PromptImplicit()
{
    static TPromptGlebar prompt;
    return prompt;
}

TPromptGlebar *promptCurent = nullptr;

} // namespace

bool TPromptGlebar::Confirma(QWidget *parinte, const QString &intrebare)
{
    // No is the default button, so a bare Enter answers No.
    return QMessageBox::question(parinte, QApplication::applicationDisplayName(), intrebare,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

void TPromptGlebar::Informeaza(QWidget *parinte, const QString &mesaj)
{
    QMessageBox::information(parinte, QApplication::applicationDisplayName(), mesaj);
}

int TPromptGlebar::ArataModal(QDialog &fereastra)
{
    return fereastra.exec();
}

TPromptGlebar &Prompt()
{
    return promptCurent ? *promptCurent : PromptImplicit();
}

TPromptGlebar *SetPrompt(TPromptGlebar *prompt)
{
    // The previous prompt is returned so the caller can put it back; it is never freed here.
    TPromptGlebar *anterior = promptCurent;
    promptCurent = prompt;
    return anterior;
}

} // namespace glebar
