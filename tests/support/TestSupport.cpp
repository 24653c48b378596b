#include "tests/support/TestSupport.h"

#include "platform/core/Exceptions.h"

namespace glebar::test {

QString binDir()
{
    return qEnvironmentVariable("GLEBAR_BIN_DIR");
}

QString sourceDir()
{
    return qEnvironmentVariable("GLEBAR_SOURCE_DIR");
}

QString messageOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Exception &e) {
        return e.message();
    }
    return QString();
}

} // namespace glebar::test
