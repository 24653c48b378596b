#include "administration/configuration/FrmCfgPaduri.h"
#include "app/mainwindow/GlebarMain.h"
#include "foundation/controls/CentrareForme.h"
#include "foundation/text/WideTools.h"
#include "platform/core/FormatSettings.h"
#include "platform/ui/ApplicationHandler.h"
#include "platform/ui/TerminationSignals.h"
#include "register/DM.h"
#include "register/editor/EditorPozitie.h"
#include "register/startup/AsteptarePornire.h"
#include "register/startup/SplashLoginAgricol.h"
#include "reports/FR_Paduri.h"
#include "reports/ImprimareRaport.h"
#include "reports/RapoarteComune.h"
#include "reports/VizualizareRaport.h"

#include <QApplication>

using namespace glebar;

int main(int argc, char *argv[])
{
    AlegePlatformaGrafica();
    QApplication app(argc, argv);
    SeteazaFormateleRomanesti();
    QApplication::setApplicationName(QStringLiteral("Glebar"));
    QApplication::setOrganizationName(QStringLiteral("Zub SOFT"));
    CodePage1250Disponibil();

    TDM dm;
    // a logout or shutdown: what is open is rolled back and the program leaves
    InstaleazaSemnaleDeOprire([&dm] { dm.Db.RollbackTransactions(); });
    dm.Login = [] { return ArataLogin(nullptr); };
    // a start-up behind another workstation's upgrade or standard rows says so
    dm.Asteapta = ArataAsteptarePornire;
    try {
        dm.DataModuleCreate();
    } catch (const EIesireProgram &iesire) {
        return iesire.Cod();
    }

    TGlebarMain glebarMain;
    // the household editor lives as long as the main window (EditorPozitie)
    new TEditorPozitie(&glebarMain);
    // the report preview and its print dialog, made once and kept for the run
    FormaUnica(VizualizareRaport);
    FormaUnica(ImprimareRaport);
    SeteazaTiparirePaduri([](QWidget *owner, int filtruLocalitate) {
        TFR_Paduri raport(owner);
        raport.Tipareste(filtruLocalitate);
    });
    glebarMain.show();
    return app.exec();
}
