#include "database/ledger/BalanceLock.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"

#include <algorithm>
#include <optional>
#include <set>

namespace database::ledger {

namespace {

constexpr qsizetype kItemsPerStatement = 500;
constexpr std::size_t kRowsNamedPerStatement = 250;

// What a statement on the balance rows names: an item at one location, or at every location.
struct Named {
    QString itemID;
    std::optional<QString> locationID;
};

QString marks(qsizetype count) {
    QStringList list;
    list.fill(QStringLiteral("?"), count);
    return list.join(QStringLiteral(", "));
}

void lockMasterRows(db::Connection& connection, const QStringList& items, const QString& lock) {
    for (qsizetype first = 0; first < items.size(); first += kItemsPerStatement) {
        const QStringList chunk = items.mid(first, kItemsPerStatement);
        connection.open(QStringLiteral("SELECT ItemID FROM tbInvMaster WHERE ItemID IN (%1) ORDER BY ItemID%2")
                            .arg(marks(chunk.size()), lock),
                        QVariantList(chunk.begin(), chunk.end()));
    }
}

// The named rows in item and location order, in statements of a few hundred names each; with
// `lock`, each statement locks what it reads, so the rows are locked in that order too.
std::vector<LockedBalance> readBalances(db::Connection& connection, const std::vector<Named>& named,
                                        const QString& lock) {
    std::vector<LockedBalance> rows;
    for (std::size_t first = 0; first < named.size(); first += kRowsNamedPerStatement) {
        QStringList conditions;
        QVariantList params;
        for (std::size_t i = first; i < std::min(named.size(), first + kRowsNamedPerStatement); ++i) {
            params << named[i].itemID;
            if (named[i].locationID) {
                conditions << QStringLiteral("(b.ItemID = ? AND b.LocationID = ?)");
                params << *named[i].locationID;
            } else {
                conditions << QStringLiteral("b.ItemID = ?");
            }
        }
        const db::Recordset rs = connection.open(
            QStringLiteral("SELECT b.ItemID, b.LocationID, b.OnHand, b.ADSStock, b.LastInventoryCount "
                           "FROM tbInvent b WHERE %1 ORDER BY b.ItemID, b.LocationID%2")
                .arg(conditions.join(QStringLiteral(" OR ")), lock),
            params);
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
    }
    return rows;
}

// The names for `keys` (sorted) and `wholeItems` (sorted), by item: a whole item once, for all
// of its keys.
std::vector<Named> namesOf(const std::vector<StockKey>& keys, const QStringList& wholeItems) {
    std::vector<Named> named;
    for (const QString& item : wholeItems)
        named.push_back({item, std::nullopt});
    for (const StockKey& key : keys)
        if (!std::binary_search(wholeItems.begin(), wholeItems.end(), key.itemID))
            named.push_back({key.itemID, key.locationID});
    std::stable_sort(named.begin(), named.end(), [](const Named& a, const Named& b) {
        return a.itemID != b.itemID ? a.itemID < b.itemID : a.locationID < b.locationID;
    });
    return named;
}

std::vector<LockedBalance> rowsOfKeys(std::vector<LockedBalance> rows, const std::vector<StockKey>& keys) {
    const std::set<StockKey> wanted(keys.begin(), keys.end());
    std::erase_if(rows, [&](const LockedBalance& row) { return !wanted.contains(row.key); });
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
    QStringList items = wholeItems;
    for (const StockKey& key : keys)
        items << key.itemID;
    items.sort();
    items.removeDuplicates();
    if (items.isEmpty())
        return {};

    const QString lock = connection.dialect().forUpdate();
    if (!lock.isEmpty())
        lockMasterRows(connection, items, lock);

    const std::vector<Named> keysOnly = namesOf(keys, {});
    const std::vector<LockedBalance> found = readBalances(connection, keysOnly, QString());
    const QString create = connection.dialect().upsert(
        QStringLiteral("tbInvent"), {QStringLiteral("LocationID"), QStringLiteral("ItemID")}, {});
    bool created = false;
    for (const StockKey& key : keys)
        if (std::none_of(found.begin(), found.end(), [&](const LockedBalance& row) { return row.key == key; })) {
            connection.execute(create, {key.locationID, key.itemID});
            created = true;
        }

    // On SQLite the transaction's write lock already keeps every other writer out.
    if (lock.isEmpty())
        return created ? readBalances(connection, keysOnly, QString()) : found;
    return rowsOfKeys(readBalances(connection, namesOf(keys, wholeItems), lock), keys);
}

}  // namespace database::ledger
