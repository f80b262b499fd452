#include "database/ledger/StockKey.h"

#include <QStringList>
#include <algorithm>

namespace database::ledger {

std::vector<StockKey> sortedKeys(std::vector<StockKey> keys) {
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

// Pairs of equalities, which both backends answer from the balance table's key; the row-value
// form "(ItemID, LocationID) IN (VALUES ...)" read the whole table on SQLite.
QString keysCondition(const QString& alias, std::size_t count) {
    const QStringList pairs(qsizetype(count),
                            QStringLiteral("(%1.ItemID = ? AND %1.LocationID = ?)").arg(alias));
    return QStringLiteral("(%1)").arg(pairs.join(QStringLiteral(" OR ")));
}

QVariantList keysParams(const std::vector<StockKey>& keys) {
    QVariantList params;
    params.reserve(qsizetype(keys.size() * 2));
    for (const StockKey& key : keys)
        params << key.itemID << key.locationID;
    return params;
}

}  // namespace database::ledger
