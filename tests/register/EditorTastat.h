#pragma once

// What the register's window tests share: a laptop-sized offscreen screen,
// and a grid's cell editor worked as the clerk works it.

#include "foundation/grid/ZubVGridEditorForm.h"
#include "foundation/grid/ZubVirtualGrid.h"

#include <QByteArray>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QString>
#include <QTemporaryDir>

namespace glebar::test {

// Under the offscreen platform, the QApplication made next gets one screen of
// 1366 x 768 (the clerk's laptop), described in a file of dir, which must
// outlive the application.
inline void EcranLaptop(const QTemporaryDir &dir)
{
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen")
        return;
    QFile f(dir.filePath(QStringLiteral("ecran.json")));
    if (f.open(QIODevice::WriteOnly))
        f.write(R"({"screens": [{"name": "ecran", "x": 0, "y": 0, "width": 1366, "height": 768,
                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    f.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + f.fileName().toLocal8Bit());
}

// From now on the grid's cell editor takes *text as typed, filters its choice
// list and confirms, up to three times; *ramasDeschis (when given) tells
// whether it stayed open, refused. text and ramasDeschis must outlive the edits.
inline void TasteazaInEditor(TZubVirtualGrid &grid, const QString *text, bool *ramasDeschis = nullptr)
{
    grid.RulareEditor = [text, ramasDeschis](TZubVGridEditorForm &f) {
        f.show();
        f.Ed->setText(*text);
        f.Filtreaza();
        for (int i = 0; i < 3 && f.isVisible(); ++i)
            f.SpeedButton1Click();
        if (ramasDeschis)
            *ramasDeschis = f.isVisible();
        const int r = f.isVisible() ? int(QDialog::Rejected) : f.result();
        f.hide();
        return r;
    };
}

} // namespace glebar::test
