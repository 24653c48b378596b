#pragma once

// The small .xls workbooks of the import tests (written by
// scripts/make-import-workbooks.py).

#include "tests/support/TestSupport.h"

#include <QDir>
#include <QString>

namespace glebar::test {

inline QString RegistruXlsDeTest(const QString &nume)
{
    return QDir(sourceDir()).filePath(QStringLiteral("tests/administration/xls/") + nume);
}

} // namespace glebar::test
