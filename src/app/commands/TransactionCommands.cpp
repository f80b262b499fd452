#include "app/MainCommands.h"
#include "app/frmInvMain.h"
#include "stock_movements/frmTransferItem.h"

namespace app {

// Menu "Transaction Entry".
void addTransactionCommands(MainCommands& commands) {
    commands.add(QStringLiteral("mnuItemWithdrawal"), [&commands] {
        commands.open<stock_movements::frmTransferItem>({.shown = Shown::Modeless, .positionTwips = QPoint(120, 120)});
    });
    // Closing the main window ends the run; its closing steps write the sign-off row.
    commands.add(QStringLiteral("mnuExit"), [&commands] { commands.mainWindow().close(); });
}

}  // namespace app
