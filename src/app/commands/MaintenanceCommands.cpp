#include "app/MainCommands.h"
#include "app/frmInvMain.h"

namespace app {

// Menu "Maintenance".
void addMaintenanceCommands(MainCommands& commands) {
    commands.add(QStringLiteral("mnuPageSetup"),
                 [&commands] { commands.mainWindow().showPrinterSetup(); });
}

}  // namespace app
