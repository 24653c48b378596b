#pragma once

#include <QString>

#include <functional>

namespace glebar::test {

// Folder of the built installation (bin/ of the build folder).
QString binDir();
// Root of the source tree.
QString sourceDir();

// The message of the glebar::Exception the action raises; empty when it
// raises none.
QString messageOf(const std::function<void()> &action);

} // namespace glebar::test
