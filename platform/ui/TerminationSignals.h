#pragma once

// The Firebird client library takes over SIGINT and SIGTERM when it loads and
// then keeps the process alive after shutting its engine down. The program
// answers them itself: every window is closed and the event loop ends, as if
// the clerk had closed the main window.

namespace glebar {

// Installs the handlers; call once, after the QApplication exists.
void InstaleazaSemnaleDeOprire();

} // namespace glebar
