#include "app/MainCommands.h"
#include "app/frmInvMain.h"
#include "platform/ui/Modal.h"
#include "product_master/SupplierChange.h"
#include "product_master/frmBuildProductSupplierOnly.h"
#include "purchase_orders/frmPODetails.h"
#include "purchase_orders/frmPOHeader.h"
#include "receiving/frmPurchaseRecording.h"
#include "requisitions/frmRIVHeader.h"
#include "receiving/frmRRHeader.h"
#include "session/Session.h"
#include "shell/SharedState.h"
#include "stock_movements/frmProcessRequest.h"
#include "stock_movements/frmReturnToSupplier.h"
#include "stock_movements/frmTransferInOut.h"
#include "stock_movements/frmTransferItem.h"
#include "stock_movements/frmWithdrawHeader.h"

namespace app {

namespace {

// Change Supplier of the order entry window: the product master's supplier change of items.
void changeSupplierOfItems() {
    product_master::frmBuildProductSupplierOnly window;
    window.setSupplierOnly(true);
    window.setActiveConnection(&session::SQLConnection());
    ui::showModal(&window);
}

// The requisition picker's move of another supplier's item to the order's supplier.
void changeSupplierOfItem(const QString& itemID, const QString& supplierID) {
    product_master::changeSupplier(session::SQLConnection(), itemID, supplierID);
}

}  // namespace

// Menu "Transaction Entry".
void addTransactionCommands(MainCommands& commands) {
    // The one requisition register of the run, inside the main window (menu entry and toolbar
    // key "RIV").
    commands.add(QStringLiteral("mnuPr"), [&commands] {
        commands.open<requisitions::frmRIVHeader>(
            {.shown = Shown::ModelessFocus, .inputs = {}, .controls = {}, .picture = 0,
             .positionTwips = QPoint(10, 10)});
    });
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
    // The receiving register and, beside it, its second instance for returns to suppliers.
    commands.add(QStringLiteral("mnuPurchase"), [&commands] {
        commands.instance<receiving::frmRRHeader>().setEntryWindow(receiving::showReceivingEntry);
        commands.open<receiving::frmRRHeader>(
            {.shown = Shown::ModelessFocus, .inputs = [](auto& w) { w.setSummaryCode("PU"); },
             .controls = {}, .picture = 1, .positionTwips = QPoint(30, 30)});
    });
    commands.add(QStringLiteral("mnuReturn"), [&commands] {
        commands.instance<receiving::frmRRHeader>(gReturnRegister).setEntryWindow(stock_movements::showReturnEntry);
        commands.open<receiving::frmRRHeader>(
            {.shown = Shown::ModelessFocus, .inputs = [](auto& w) { w.setSummaryCode("RS"); },
             .controls = {}, .picture = 3, .positionTwips = QPoint(200, 100)},
            gReturnRegister);
    });
    // The one transfer register of the run (menu entry and toolbar key "Withdraw").
    commands.add(QStringLiteral("mnuWithdraw"), [&commands] {
        auto& transfers = commands.instance<stock_movements::frmWithdrawHeader>();
        transfers.setEntryWindow(stock_movements::showTransferEntry);
        transfers.setRequestPicker(stock_movements::pickRequest);
        commands.open<stock_movements::frmWithdrawHeader>(
            {.shown = Shown::ModelessFocus, .inputs = {}, .controls = {}, .picture = 2,
             .positionTwips = QPoint(30, 30)});
    });
    commands.add(QStringLiteral("mnuItemWithdrawal"), [&commands] {
        commands.open<stock_movements::frmTransferItem>({.shown = Shown::Modeless, .positionTwips = QPoint(120, 120)});
    });
    // Closing the main window ends the run; its closing steps write the sign-off row.
    commands.add(QStringLiteral("mnuExit"), [&commands] { commands.mainWindow().close(); });
}

}  // namespace app
