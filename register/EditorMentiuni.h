#pragma once

// The remarks dialog of the chapter grids: one memo with the row's remarks,
// "Ok" keeps the text, "Renunt" leaves the remarks as they were.

#include "foundation/GlebarDialog.h"

class QPlainTextEdit;

namespace glebar {

class TEditorMentiuni : public TGlebarDialog
{
    Q_OBJECT

public:
    explicit TEditorMentiuni(QWidget *parent = nullptr);

    QPlainTextEdit *RzMemo1 = nullptr;

    void RzBitBtn1Click();
};

} // namespace glebar
