#include "database/ledger/BalanceLock.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"

#include <algorithm>

namespace database::ledger {

namespace {

std::vector<LockedBalance> readBalances(db::Connection& connection,
                                        const std::vector<StockKey>& keys, const QString& suffix) {
    const db::Recordset rs = connection.open(
        QStringLiteral("SELECT b.ItemID, b.LocationID, b.OnHand, b.ADSStock, b.LastInventoryCount "
                       "FROM tbInvent b WHERE %1 ORDER BY b.ItemID, b.LocationID%2")
            .arg(keysCondition(QStringLiteral("b"), keys.size()), suffix),
        keysParams(keys));
    std::vector<LockedBalance> rows;
    rows.reserve(std::size_t(rs.recordCount()));
    for (int row = 0; row < rs.recordCount(); ++row) {
        const auto decimal = [&](int column) {
            const QVariant value = rs.valueAt(row, column);
            return value.isNull() ? inv::Decimal() : inv::Decimal::fromDouble(value.toDouble());
        };
        rows.push_back({{rs.valueAt(row, 0).toString(), rs.valueAt(row, 1).toString()},
                        decimal(2),
                        decimal(3),
                        db::normalisedValue(rs.valueAt(row, 4)).toDateTime()});
    }
    return rows;
}

}  // namespace

std::vector<LockedBalance> lockBalances(db::Connection& connection, std::vector<StockKey> keys) {
    if (!connection.inTransaction())
        throw inv::Error(-1, QStringLiteral("Database"),
                         QStringLiteral("Balance rows can be locked only inside a transaction."));
    keys = sortedKeys(std::move(keys));
    if (keys.empty())
        return {};

    // Missing rows are created before any row is locked, in key order: a posting that waits
    // for another's new row then holds no lock the other could wait for.
    std::vector<LockedBalance> found = readBalances(connection, keys, QString());
    std::vector<StockKey> missing;
    for (const StockKey& key : keys)
        if (std::none_of(found.begin(), found.end(),
                         [&](const LockedBalance& row) { return row.key == key; }))
            missing.push_back(key);
    const QString create = connection.dialect().upsert(
        QStringLiteral("tbInvent"), {QStringLiteral("LocationID"), QStringLiteral("ItemID")}, {});
    for (const StockKey& key : missing)
        connection.execute(create, {key.locationID, key.itemID});

    const QString lock = connection.dialect().forUpdate();
    if (lock.isEmpty() && missing.empty())
        return found;
    return readBalances(connection, keys, lock);
}

}  // namespace database::ledger
