#pragma once

#include <QString>
#include <QVariantList>
#include <vector>

namespace database::ledger {

// An item at a location: the key of its balance row in tbInvent and of its stock card. Keys
// order by item, then location: the order in which balance rows are locked (MovementPosting.h).
struct StockKey {
    QString itemID;
    QString locationID;

    friend bool operator==(const StockKey&, const StockKey&) = default;
    friend bool operator<(const StockKey& a, const StockKey& b) {
        return a.itemID != b.itemID ? a.itemID < b.itemID : a.locationID < b.locationID;
    }
};

// The keys sorted by item, then location, each once.
std::vector<StockKey> sortedKeys(std::vector<StockKey> keys);

// "((alias.ItemID = ? AND alias.LocationID = ?) OR ...)" for `count` keys, and the values to
// bind with it, in the order of `keys`.
QString keysCondition(const QString& alias, std::size_t count);
QVariantList keysParams(const std::vector<StockKey>& keys);

}  // namespace database::ledger
