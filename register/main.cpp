/*
 * Builds the Qt application and names it, then creates the data module with a login callback. A
 * program-exit exception during creation ends the process with its code; otherwise an empty main
 * window is shown and the event loop runs.
 */
#include "foundation/CentrareForme.h"
#include "foundation/WideTools.h"
#include "platform/ui/ApplicationHandler.h"
#include "platform/ui/TerminationSignals.h"
#include "register/DM.h"
#include "register/SplashLoginAgricol.h"

#include <QApplication>
#include <QMainWindow>

using namespace glebar;

int main(int argc, char *argv[])
{
    AlegePlatformaGrafica();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Glebar"));
    QApplication::setOrganizationName(QStringLiteral("Zub SOFT"));
    InstaleazaSemnaleDeOprire();
    CodePage1250Disponibil();

    TDM dm;
    // Login runs inside DataModuleCreate, before any window exists, so the dialog has no parent.
    dm.Login = [] { return ArataLogin(nullptr); };
    try {
        dm.DataModuleCreate();
    } catch (const EIesireProgram &iesire) {
        // The exception's code becomes the exit status, and no window is shown.
        return iesire.Cod();
    }

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Registru agricol"));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
