#pragma once
// A read-only view of the chapter definitions delivered with the program
// (cfg_cap.bin): every chapter with its years, symbol and title, and under
// it its rows with code, name and formula.

#include "foundation/controls/GlebarDialog.h"
#include "register/HelperCapitole.h"

class QTreeWidget;

namespace glebar {

class TEditorCfgGenCap : public TGlebarDialog
{
    Q_OBJECT
public:
    // Reads the definitions of the program's folder; raises their reading error.
    explicit TEditorCfgGenCap(const QString &directorProgram, QWidget *parent = nullptr);

    QTreeWidget *VT = nullptr;
    const TListaCapitole &Capitole() const { return capitole_; }

private:
    TListaCapitole capitole_;
};

} // namespace glebar
