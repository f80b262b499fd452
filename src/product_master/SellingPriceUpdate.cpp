/*
 * Writes the user's marked review rows into the work table and runs the database procedures that
 * price them, all in one transaction. The order is fixed: check the right, lock stock, build a
 * private work table, fill it, recompute prices, record the history, then apply the prices.
 * Nothing is committed until every step has succeeded.
 */
#include "product_master/SellingPriceUpdate.h"

#include "database/ledger/BalanceLock.h"
#include "database/rights/RequiredRight.h"
#include "platform/db/BulkInsert.h"
#include "platform/db/Connection.h"
#include "platform/db/PrivateTable.h"

namespace product_master {

int applySellingPriceMarks(db::Connection& connection, database::PatientType type,
                           const database::SellingPriceBasis& basis, const std::vector<MarkedPrice>& marked,
                           const QString& employeeCode) {
    // An empty list returns before any transaction, right check or lock is taken.
    if (marked.empty())
        return 0;
    const QString workTable = QStringLiteral("tbInvUpdatePrice");
    db::Transaction transaction(connection);
    // The right is checked inside the transaction, before any lock or write. In-patient needs
    // UpdateInPatientPrice, and every other type needs UpdateOutPatientPrice.
    database::requireRight(connection, type == database::PatientType::In ? database::Right::UpdateInPatientPrice
                                                                       : database::Right::UpdateOutPatientPrice);
    // One stock key is made per marked row, built as item then location, and all of them are
    // locked together before the work table is touched.
    std::vector<database::ledger::StockKey> keys;
    keys.reserve(marked.size());
    for (const MarkedPrice& row : marked)
        keys.push_back({row.itemID, row.locationID});
    database::ledger::lockStock(connection, std::move(keys));
    db::makePrivateCopy(connection, workTable);
    // The private copy may still hold rows from earlier work, so it is emptied before the new
    // marks go in.
    connection.execute(QStringLiteral("DELETE FROM tbInvUpdatePrice"));
    db::BulkInsert rows(connection, workTable,
                        {QStringLiteral("LocationID"), QStringLiteral("ItemID"), QStringLiteral("UpdateType")});
    for (const MarkedPrice& row : marked)
        rows.add({row.locationID, row.itemID, row.mark});
    // The bulk insert is finished before the procedures run, so they see every marked row.
    rows.finish();
    database::recomputeMarkedPrices(connection, basis);
    database::recordPriceChanges(connection, type, employeeCode);
    database::applyPriceChanges(connection, type);
    transaction.commit();
    // The count includes the "D" rows as well as the "Y" rows.
    return int(marked.size());
}

}  // namespace product_master
