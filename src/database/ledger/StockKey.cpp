#include "database/ledger/StockKey.h"

#include <QStringList>
#include <algorithm>

namespace database::ledger {

std::vector<StockKey> sortedKeys(std::vector<StockKey> keys) {
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

QString keysCondition(const QString& alias, std::size_t count) {
    const QStringList pairs(qsizetype(count), QStringLiteral("(?, ?)"));
    return QStringLiteral("(%1.ItemID, %1.LocationID) IN (VALUES %2)")
        .arg(alias, pairs.join(QStringLiteral(", ")));
}

QVariantList keysParams(const std::vector<StockKey>& keys) {
    QVariantList params;
    params.reserve(qsizetype(keys.size() * 2));
    for (const StockKey& key : keys)
        params << key.itemID << key.locationID;
    return params;
}

}  // namespace database::ledger
