/*
 * Builds the remarks dialog and the function that opens it. EditeazaMentiuni fills the memo, shows
 * the dialog modally through Intrebari() and copies the text back only when the dialog is
 * accepted. The button's handler checks the text against LungimeMaxima before it accepts.
 */
#include "register/editor/EditorMentiuni.h"

#include "foundation/text/WideTools.h"
#include "platform/core/Exceptions.h"
#include "register/Intrebari.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>

namespace glebar {

TEditorMentiuni::TEditorMentiuni(QWidget *parent) : TGlebarDialog(parent)
{
    setWindowTitle(QStringLiteral("Editor mentiuni"));
    auto *asezare = new QVBoxLayout(ClientPanel);
    asezare->setContentsMargins(0, 0, 0, 0);
    RzMemo1 = new QPlainTextEdit(ClientPanel);
    RzMemo1->setObjectName(QStringLiteral("RzMemo1"));
    // Enter breaks the line; Tab goes on to "Ok", so the dialog can be ended by keyboard.
    RzMemo1->setTabChangesFocus(true);
    asezare->addWidget(RzMemo1);
    setFocusProxy(RzMemo1);
    RzMemo1->setFocus();
    connect(RzBitBtn1, &QPushButton::clicked, this, &TEditorMentiuni::RzBitBtn1Click);
}

void TEditorMentiuni::RzBitBtn1Click()
{
    try {
        // A text the check refuses makes it throw; the message is shown, the focus goes back to
        // the memo and the dialog stays open.
        VerificaTextDeStocat(RzMemo1->toPlainText(), QStringLiteral("Mentiuni"), LungimeMaxima);
    } catch (const Exception &e) {
        Intrebari().Mesaj(e.message());
        RzMemo1->setFocus();
        return;
    }
    accept();
}

bool EditeazaMentiuni(QWidget *parinte, QString &mentiuni, int lungimeMaxima, const QString &textTastat)
{
    TEditorMentiuni editor(parinte);
    editor.LungimeMaxima = lungimeMaxima;
    if (textTastat.isEmpty()) {
        editor.RzMemo1->setPlainText(mentiuni);
    } else {
        editor.RzMemo1->setPlainText(textTastat);
        // The typed text replaces the remarks, and the cursor goes to its end so that typing goes
        // on after it.
        editor.RzMemo1->moveCursor(QTextCursor::End);
    }
    if (Intrebari().ArataModal(editor) != QDialog::Accepted)
        return false;
    const QString text = editor.RzMemo1->toPlainText();
    // Null remarks with an empty memo are left null; remarks that were "" become "".
    if (!text.isEmpty() || !mentiuni.isNull())
        mentiuni = text;
    return true;
}

} // namespace glebar
