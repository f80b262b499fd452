#include "database/ledger/BalanceLock.h"

#include "platform/core/Error.h"
#include "platform/db/BoundRows.h"
#include "platform/db/Connection.h"

#include <algorithm>
#include <set>

namespace database::ledger {

namespace {

db::BoundRows itemsAndLocations() {
    return db::BoundRows({{QStringLiteral("ItemID"), db::JsonType::Text},
                          {QStringLiteral("LocationID"), db::JsonType::Text}});
}

// What the balance rows to lock are: each key, and each whole item once, for all of its
// locations (no location); a key of a whole item is named by its item.
db::BoundRows namesOf(const std::vector<StockKey>& keys, const QStringList& wholeItems) {
    db::BoundRows named = itemsAndLocations();
    for (const QString& item : wholeItems)
        named.add({item, QVariant(QMetaType(QMetaType::QString))});
    for (const StockKey& key : keys)
        if (!std::binary_search(wholeItems.begin(), wholeItems.end(), key.itemID))
            named.add({key.itemID, key.locationID});
    return named;
}

std::vector<LockedBalance> rowsOfKeys(const db::Recordset& rs, const std::vector<StockKey>& keys) {
    const std::set<StockKey> wanted(keys.begin(), keys.end());
    std::vector<LockedBalance> rows;
    for (int row = 0; row < rs.recordCount(); ++row) {
        const StockKey key{rs.valueAt(row, 0).toString(), rs.valueAt(row, 1).toString()};
        if (!wanted.contains(key))
            continue;
        const auto decimal = [&](int column) {
            const QVariant value = rs.valueAt(row, column);
            return value.isNull() ? inv::Decimal() : inv::Decimal::fromDouble(value.toDouble());
        };
        rows.push_back({key, decimal(2), decimal(3), db::normalisedValue(rs.valueAt(row, 4)).toDateTime()});
    }
    return rows;
}

}  // namespace

std::vector<LockedBalance> lockStock(db::Connection& connection, std::vector<StockKey> keys,
                                     QStringList wholeItems) {
    if (!connection.inTransaction())
        throw inv::Error(-1, QStringLiteral("Database"),
                         QStringLiteral("Stock can be locked only inside a transaction."));
    keys = sortedKeys(std::move(keys));
    wholeItems.sort();
    wholeItems.removeDuplicates();
    if (keys.empty() && wholeItems.isEmpty())
        return {};
    const db::Dialect& dialect = connection.dialect();
    // On SQLite the transaction's write lock already keeps every other writer out: only the
    // keys' rows are read.
    const bool locks = !dialect.forUpdate().isEmpty();
    const db::BoundRows named = namesOf(keys, locks ? wholeItems : QStringList());

    if (locks)
        connection.open(QStringLiteral("SELECT m.ItemID FROM tbInvMaster m WHERE m.ItemID IN "
                                       "(SELECT n.ItemID FROM %1) ORDER BY m.ItemID%2")
                            .arg(named.table(dialect, QStringLiteral("n")), dialect.forUpdate()),
                        {named.value()});

    if (!keys.empty()) {
        db::BoundRows missing = itemsAndLocations();
        for (const StockKey& key : keys)
            missing.add({key.itemID, key.locationID});
        connection.execute(
            dialect.insertMissing(QStringLiteral("tbInvent"), {QStringLiteral("LocationID"), QStringLiteral("ItemID")},
                                  {QStringLiteral("LocationID"), QStringLiteral("ItemID")},
                                  QStringLiteral("SELECT k.LocationID, k.ItemID FROM %1 WHERE NOT EXISTS "
                                                 "(SELECT 1 FROM tbInvent b WHERE b.LocationID = k.LocationID "
                                                 "AND b.ItemID = k.ItemID)")
                                      .arg(missing.table(dialect, QStringLiteral("k")))),
            {missing.value()});
    }

    // In item and location order, which the lock follows.
    const db::Recordset rows = connection.open(
        QStringLiteral("SELECT b.ItemID, b.LocationID, b.OnHand, b.ADSStock, b.LastInventoryCount FROM %1 "
                       "INNER JOIN tbInvent b ON b.ItemID = n.ItemID "
                       "AND (n.LocationID IS NULL OR b.LocationID = n.LocationID) "
                       "ORDER BY b.ItemID, b.LocationID%2")
            .arg(named.table(dialect, QStringLiteral("n")), dialect.forUpdate(QStringLiteral("b"))),
        {named.value()});
    return rowsOfKeys(rows, keys);
}

}  // namespace database::ledger
