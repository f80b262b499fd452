/*
 * Decides whether the user signed on over a connection may do a piece of work. rightColumn maps
 * each Right to its flag column in tbInvUserSettings and to the caption used in the refusal.
 * heldRights reads all the asked-for columns in one query, requireRight is heldRights with a
 * single right, and requireAdministrator asks signon::isAdministrator instead. Each check first
 * refuses when nobody is signed on, and every refusal is an inv::Error of kind NoRight from source
 * "Rights".
 */
#include "database/rights/RequiredRight.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/signon/UserAccounts.h"

#include <QStringList>

namespace database {

namespace {

// column is spliced into SQL text as it stands; entry fills the %1 of requireRight's refusal
// message.
struct RightColumn {
    const char* column;
    const char* entry;  // the caption of the menu entry it enables, or the work it allows
};

// UnitOfMeasureTable has no return inside the switch. It breaks out to the final return, which
// also answers any value that no case names, so every call gets a column.
RightColumn rightColumn(Right right) {
    switch (right) {
    case Right::PurchaseOrder:
        return {"isPOTransaction", "Purchase Order"};
    case Right::DeletePurchaseOrder:
        return {"isPODelete", "delete purchase orders"};
    case Right::Requisition:
        return {"isRIV", "Purchase Requisition"};
    case Right::DeleteRequisition:
        return {"isRIVDelete", "delete requisitions"};
    case Right::PurchaseRecording:
        return {"isPU", "Purchase Recording"};
    case Right::WithdrawalPosting:
        return {"isWD", "Withdrawal Posting"};
    case Right::ReturnToSupplier:
        return {"isRT", "Return to Supplier"};
    case Right::PhysicalCount:
        return {"isAD", "Adjust Physical Count"};
    case Right::ProductTable:
        return {"isMaster", "Product Table (Master File)"};
    case Right::LocationProductTable:
        return {"isLocation", "Update Product Table (Location)"};
    case Right::LocationTable:
        return {"isLocationTable", "Location Table"};
    case Right::SupplierTable:
        return {"isSupplierTable", "Supplier Table"};
    case Right::ClassificationTable:
        return {"isProdClassTable", "Product Classification Table"};
    case Right::TermsTable:
        return {"isTermsTable", "Terms of Payment Table"};
    case Right::StockCardBalance:
        return {"isUpdateStockCardBalance", "update stock card balances"};
    case Right::RecomputeBalance:
        return {"isRecomputeInvBalance", "Recompute Inventory Balance"};
    case Right::SystemSettings:
        return {"isSystemSettings", "System Setting"};
    case Right::UpdateInPatientPrice:
        return {"isUpdateIPP", "Update In-Patient Selling Price"};
    case Right::UpdateOutPatientPrice:
        return {"isUpdateOPP", "Update Out-Patient Selling Price"};
    case Right::MasterMarkupIn:
        return {"isMasterIPM", "change the in-patient mark-up in the Master File"};
    case Right::MasterMarkupOut:
        return {"isMasterOPM", "change the out-patient mark-up in the Master File"};
    case Right::MasterListCost:
        return {"isMasterLC", "change the list cost in the Master File"};
    case Right::MasterAverageCost:
        return {"isMasterAC", "change the average cost in the Master File"};
    case Right::MasterPacking:
        return {"isMasterPacking", "change the packing in the Master File"};
    case Right::LocationMarkupIn:
        return {"isLocationIPM", "change the in-patient mark-up in the Location Build File"};
    case Right::LocationMarkupOut:
        return {"isLocationOPM", "change the out-patient mark-up in the Location Build File"};
    case Right::LocationPriceIn:
        return {"isLocationIPP", "change the in-patient price in the Location Build File"};
    case Right::LocationPriceOut:
        return {"isLocationOPP", "change the out-patient price in the Location Build File"};
    case Right::UnitOfMeasureTable:
        break;
    }
    // Reached by UnitOfMeasureTable and by any value outside the named cases.
    return {"isUOMTable", "Unit of Measure Table"};
}

// [[noreturn]] lets signedOnUser call it on the empty path with no return after it.
[[noreturn]] void refuse(const QString& text) {
    throw inv::Error(-1, QStringLiteral("Rights"), text, inv::ErrorKind::NoRight);
}

// Returns a reference into the connection, valid as long as the connection is. An empty name is
// refused rather than looked up.
const QString& signedOnUser(const db::Connection& connection) {
    const QString& user = connection.signedOnUser();
    if (user.isEmpty())
        refuse(QStringLiteral("No user is signed on, so nothing was changed. Sign on and try again."));
    return user;
}

}  // namespace

// Goes through heldRights, so one query, one null rule and one sign-on check serve both functions.
void requireRight(db::Connection& connection, Right right) {
    if (!heldRights(connection, {right}).contains(right))
        refuse(QStringLiteral("You do not hold the right to %1, so nothing was changed. Ask your "
                              "administrator to grant it in User Settings.")
                   .arg(QLatin1String(rightColumn(right).entry)));
}

// Only names from rightColumn reach the SQL, so no caller text is spliced in. Values are read by
// position, with the counter following the list's order. With {PurchaseOrder,
// DeletePurchaseOrder}, the query selects isPOTransaction and isPODelete, and column 0 decides the
// first right. A repeated right repeats its column, and the set keeps it once.
std::set<Right> heldRights(db::Connection& connection, std::initializer_list<Right> rights) {
    const QString& user = signedOnUser(connection);
    QStringList columns;
    for (const Right right : rights)
        columns << QLatin1String(rightColumn(right).column);
    const db::Recordset row = connection.open(
        QStringLiteral("SELECT %1 FROM tbInvUserSettings WHERE UserID = ?").arg(columns.join(QStringLiteral(", "))),
        {user});
    std::set<Right> held;
    int column = 0;
    for (const Right right : rights) {
        // When the user has no row, every column reads as null, so nothing is held.
        const QVariant value = row.isEmpty() ? QVariant() : row.valueAt(0, column);
        // Null and 0 mean the right is not held; any other integer holds it, so 1 grants it and so
        // would 2.
        if (!value.isNull() && value.toInt() != 0)
            held.insert(right);
        ++column;
    }
    return held;
}

// signedOnUser runs first, so a missing sign-on gets its own message instead of the administrator
// one.
void requireAdministrator(db::Connection& connection) {
    if (!signon::isAdministrator(connection, signedOnUser(connection)))
        refuse(QStringLiteral("You do not hold the right to change User Settings, so nothing was changed. Only an "
                              "administrator may change them."));
}

}  // namespace database
