#pragma once

#include <initializer_list>
#include <set>

namespace db {
class Connection;
}

namespace database {

// The menu rights that guard saving, posting and deleting the stock and master-data documents:
// each is the right of the main window's entry that leads to the work.
enum class Right {
    PurchaseOrder,         // isPOTransaction
    DeletePurchaseOrder,   // isPODelete
    Requisition,           // isRIV
    DeleteRequisition,     // isRIVDelete
    PurchaseRecording,     // isPU
    WithdrawalPosting,     // isWD
    ReturnToSupplier,      // isRT
    PhysicalCount,         // isAD
    ProductTable,          // isMaster
    LocationProductTable,  // isLocation
    LocationTable,         // isLocationTable
    SupplierTable,         // isSupplierTable
    ClassificationTable,   // isProdClassTable
    TermsTable,            // isTermsTable
    UnitOfMeasureTable,    // isUOMTable
    StockCardBalance,      // isUpdateStockCardBalance
    RecomputeBalance,      // isRecomputeInvBalance
    SystemSettings,        // isSystemSettings
    UpdateInPatientPrice,  // isUpdateIPP
    UpdateOutPatientPrice, // isUpdateOPP
    // Figures with a right of their own: without it, a save keeps the stored figure.
    MasterMarkupIn,        // isMasterIPM
    MasterMarkupOut,       // isMasterOPM
    MasterListCost,        // isMasterLC
    MasterAverageCost,     // isMasterAC
    MasterPacking,         // isMasterPacking
    LocationMarkupIn,      // isLocationIPM
    LocationMarkupOut,     // isLocationOPM
    LocationPriceIn,       // isLocationIPP
    LocationPriceOut,      // isLocationOPP
};

// Refuses the work (inv::Error of kind NoRight) unless the user signed on over the connection
// holds the right now, as tbInvUserSettings has it: a right taken away in User Settings holds
// at once, and no road to the work (a menu entry, a toolbar key, a register button, a picker)
// passes without it. Call it inside the transaction of the save, posting or deletion, before
// anything is written.
void requireRight(db::Connection& connection, Right right);

// Which of the rights the user signed on over the connection holds now, read as requireRight
// reads them, in one query; refused in the same way when nobody signed on over the connection.
std::set<Right> heldRights(db::Connection& connection, std::initializer_list<Right> rights);

// Refuses the work in the same way unless the user signed on over the connection is an
// administrator (department "00" in the suite's password table): only they keep the users'
// rights, report rights, locations and purchase-order suffixes.
void requireAdministrator(db::Connection& connection);

}  // namespace database
