#include "app/MainCommands.h"
#include "app/frmInvMain.h"
#include "product_master/frmBuildProduct.h"
#include "product_master/frmBuildProductDept.h"
#include "shell/SharedState.h"

namespace app {

// Menu "Maintenance".
void addMaintenanceCommands(MainCommands& commands) {
    commands.add(QStringLiteral("mnuProduct"), [&commands] {
        commands.open<product_master::frmBuildProduct>(
            {.shown = Shown::ModelessFocus,
             .inputs = [](auto& w) { w.setActiveConnection(&shell::SQLConnection()); },
             .positionTwips = QPoint(15, 15)});
    });
    commands.add(QStringLiteral("mnuDeptProductTable"), [&commands] {
        commands.open<product_master::frmBuildProductDept>(
            {.shown = Shown::ModelessFocus,
             .inputs = [](auto& w) { w.setActiveConnection(&shell::SQLConnection()); },
             .positionTwips = QPoint(15, 15)});
    });
    commands.add(QStringLiteral("mnuPageSetup"),
                 [&commands] { commands.mainWindow().showPrinterSetup(); });
}

}  // namespace app
