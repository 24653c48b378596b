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

} // namespace glebar
