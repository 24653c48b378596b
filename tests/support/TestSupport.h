#pragma once

#include <QString>

namespace glebar::test {

// Folder of the built installation (bin/ of the build folder).
QString binDir();
// Root of the source tree.
QString sourceDir();

} // namespace glebar::test
