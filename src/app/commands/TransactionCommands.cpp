#include "app/MainCommands.h"
#include "app/frmInvMain.h"
#include "platform/ui/Modal.h"
#include "product_master/SupplierChange.h"
#include "product_master/frmBuildProductSupplierOnly.h"
#include "purchase_orders/frmPODetails.h"
#include "purchase_orders/frmPOHeader.h"
#include "shell/SharedState.h"

namespace app {

namespace {

// Change Supplier of the order entry window: the product master's supplier change of items.
void changeSupplierOfItems() {
    product_master::frmBuildProductSupplierOnly window;
    window.setSupplierOnly(true);
    window.setActiveConnection(&shell::SQLConnection());
    ui::showModal(&window);
}

// The requisition picker's move of another supplier's item to the order's supplier.
void changeSupplierOfItem(const QString& itemID, const QString& supplierID) {
    product_master::changeSupplier(shell::SQLConnection(), itemID, supplierID);
}

}  // namespace

// Menu "Transaction Entry".
void addTransactionCommands(MainCommands& commands) {
    // The one purchase-order register of the run, inside the main window.
    commands.add(QStringLiteral("mnuPO"), [&commands] {
        commands.instance<purchase_orders::frmPOHeader>().setEntryWindow(
            [](const purchase_orders::POEntryRequest& request) {
                purchase_orders::showOrderEntry(request, changeSupplierOfItems, changeSupplierOfItem);
            });
        commands.open<purchase_orders::frmPOHeader>(
            {.shown = Shown::ModelessFocus, .inputs = {}, .controls = {}, .picture = 0,
             .positionTwips = QPoint(10, 10)});
    });
    // Closing the main window ends the run; its closing steps write the sign-off row.
    commands.add(QStringLiteral("mnuExit"), [&commands] { commands.mainWindow().close(); });
}

}  // namespace app
