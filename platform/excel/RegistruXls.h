#pragma once

// A workbook in the .xls format: the worksheets' names and one worksheet's
// used range (from the cells that hold values) as texts, each written as the
// program shows a cell (CeluleXls). The workbook is never opened in this
// process: bin/glebar-xls-reader reads it, with a time and a memory limit, so
// that a damaged or hostile file that crashes or hangs the reader only costs
// the clerk a message.

#include "platform/excel/CeluleXls.h"

#include <QString>
#include <QStringList>

namespace glebar {

class RegistruXls
{
public:
    // Raises Exception with a Romanian message when the file cannot be read as a workbook.
    explicit RegistruXls(const QString &cale);
    RegistruXls(const RegistruXls &) = delete;
    RegistruXls &operator=(const RegistruXls &) = delete;

    const QStringList &Foi() const { return foi_; }
    // The used range of the worksheet (0-based index), at most maxRanduri rows read.
    TFoaieXls CitesteFoaia(int index, int maxRanduri) const;

    // The reader program and its limits: its running time and its address space.
    struct TCititor
    {
        QString Program; // empty: glebar-xls-reader beside the program, else in bin/ of the build folder
        int LimitaTimpMs = 30000;
        qint64 LimitaMemorie = qint64(1) << 30;
    };
    static const TCititor &Cititor();
    // Puts another reader or other limits in place (tests); returns the previous ones.
    static TCititor SeteazaCititor(TCititor cititor);

private:
    QString cale_;
    QStringList foi_;
};

} // namespace glebar
