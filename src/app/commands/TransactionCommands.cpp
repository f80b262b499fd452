#include "app/MainCommands.h"
#include "app/frmInvMain.h"
#include "purchase_orders/frmPOHeader.h"
#include "stock_movements/frmTransferItem.h"

namespace app {

// Menu "Transaction Entry".
void addTransactionCommands(MainCommands& commands) {
    // The one purchase-order register of the run, inside the main window.
    commands.add(QStringLiteral("mnuPO"), [&commands] {
        commands.open<purchase_orders::frmPOHeader>(
            {.shown = Shown::ModelessFocus, .inputs = {}, .controls = {}, .picture = 0,
             .positionTwips = QPoint(10, 10)});
    });
    commands.add(QStringLiteral("mnuItemWithdrawal"), [&commands] {
        commands.open<stock_movements::frmTransferItem>({.shown = Shown::Modeless, .positionTwips = QPoint(120, 120)});
    });
    // Closing the main window ends the run; its closing steps write the sign-off row.
    commands.add(QStringLiteral("mnuExit"), [&commands] { commands.mainWindow().close(); });
}

}  // namespace app
