#pragma once

// The remarks dialog of the chapter grids: one memo with the row's remarks,
// "Ok" keeps the text, "Renunt" leaves the remarks as they were. "Ok" refuses,
// with a message and the dialog left open, a text the remarks column cannot
// hold (a character outside code page 1250, or too long).

#include "foundation/controls/GlebarDialog.h"

class QPlainTextEdit;

namespace glebar {

class TEditorMentiuni : public TGlebarDialog
{
    Q_OBJECT

public:
    explicit TEditorMentiuni(QWidget *parent = nullptr);

    QPlainTextEdit *RzMemo1 = nullptr;
    // The characters the remarks column holds (0: no limit).
    int LungimeMaxima = 0;

    void RzBitBtn1Click();
};

// Opens the dialog (through Intrebari()) on a row's remarks, or on the text
// typed to open it; on "Ok" the memo's text becomes the remarks (remarks that
// were null stay null when nothing was written) and the result is true.
bool EditeazaMentiuni(QWidget *parinte, QString &mentiuni, int lungimeMaxima, const QString &textTastat = {});

} // namespace glebar
