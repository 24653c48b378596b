#include "tests/support/TestSupport.h"

#include <QProcessEnvironment>

namespace glebar::test {

QString binDir()
{
    return QProcessEnvironment::systemEnvironment().value(QStringLiteral("GLEBAR_BIN_DIR"));
}

QString sourceDir()
{
    return QProcessEnvironment::systemEnvironment().value(QStringLiteral("GLEBAR_SOURCE_DIR"));
}

} // namespace glebar::test
