/*
 * Runs each subsystem's procedure registration once per process, in a fixed order.
 */
#include "database/procedures/Procedures.h"

namespace database {

void registerProcedures() {
    // The static flag makes every later call return at once, so no subsystem registers twice; it
    // is set before the calls, so a call made during registration also returns.
    static bool done = false;
    if (done)
        return;
    done = true;
    // Each subsystem's procedures register here.
    registerShellProcedures();
    registerBusinessProcedures();
    registerLookupProcedures();
    registerPricingProcedures();
    registerMainWindowProcedures();
    registerReceivingProcedures();
    registerSettingsProcedures();
    registerReferenceTableProcedures();
    registerProductProcedures();
    registerPurchaseOrderProcedures();
    registerOrderEntryProcedures();
    registerTransferProcedures();
    registerReceivingEntryProcedures();
    registerForOrderProcedures();
    registerRequisitionOrderProcedures();
    registerTransferEntryProcedures();
    registerReceivingPickProcedures();
    registerStockMovementProcedures();
    registerStockCardProcedures();
}

}  // namespace database
