#include "app/MainCommands.h"
#include "app/frmInvMain.h"

namespace app {

// Menu "Transaction Entry".
void addTransactionCommands(MainCommands& commands) {
    // Closing the main window ends the run; its closing steps write the sign-off row.
    commands.add(QStringLiteral("mnuExit"), [&commands] { commands.mainWindow().close(); });
}

}  // namespace app
