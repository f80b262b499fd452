/*
 * Changes one product's supplier after checking the item code, the user's right, the supplier's
 * status and the item's existence. Every refusal is an inv::Error thrown with a reason. The work
 * runs inside db::retryOnConflict, so the lambda may run twice; each run opens its own
 * transaction, which is committed only after the audit row is written.
 */
#include "product_master/SupplierChange.h"

#include "database/rights/RequiredRight.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Retry.h"
#include "shell/DataHelpers.h"

namespace product_master {

namespace {

[[noreturn]] void refuse(const QString& reason) {
    // Code -1 with "Change Supplier" as the caption, so every refusal from this file reaches the
    // caller the same way.
    throw inv::Error(-1, QStringLiteral("Change Supplier"), reason);
}

}  // namespace

void changeSupplier(db::Connection& connection, const QString& itemID, const QString& supplierID) {
    const QString item = itemID.trimmed();
    const QString supplier = supplierID.trimmed();
    // This check runs before the retry wrapper, so an empty or "New" code never opens a
    // transaction.
    if (item.isEmpty() || item == QLatin1String("New"))
        refuse(QStringLiteral("Choose an item from the list first."));
    // A save that met another workstation's work, or a table another session changed, runs once
    // more here: the window shows every failure of its save itself.
    db::retryOnConflict(connection, [&] {
        db::Transaction transaction(connection);
        // The right is checked inside the transaction, so a retry checks it again.
        database::requireRight(connection, database::Right::ProductTable);
        // An empty supplier code is refused before any query runs. A NULL Status counts as active,
        // and only 'I' is refused.
        if (supplier.isEmpty() ||
            connection
                .open(QStringLiteral("SELECT SupplierID FROM tbInvSupplier WHERE SupplierID = ? "
                                     "AND COALESCE(Status, 'A') <> 'I'"),
                      {supplier})
                .isEmpty())
            refuse(QStringLiteral("Invalid Supplier..."));
        const int changed = connection.execute(
            QStringLiteral("UPDATE tbInvMaster SET SupplierID = ? WHERE ItemID = ?"), {supplier, item});
        // Any count other than 1 is refused, which covers an item that has been removed. The throw
        // leaves the transaction uncommitted, so the update is not kept.
        if (changed != 1)
            refuse(QStringLiteral("Item %1 is no longer in the product file.").arg(item));
        // The audit row is written in the same transaction, so it is only kept when the supplier
        // change is kept.
        shell::SaveUserLog(connection, QStringLiteral("Change Supplier, Item:%1 Supplier:%2").arg(item, supplier));
        transaction.commit();
    });
}

}  // namespace product_master
