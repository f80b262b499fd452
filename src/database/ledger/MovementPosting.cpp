#include "database/ledger/MovementPosting.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Numbering.h"

#include <algorithm>

namespace ledger {

namespace {

const QString kSource = QStringLiteral("Stock Posting");

int signOf(const QString& summaryCode) {
    static const QStringList adding = {"PU", "RT", "PC", "CC"};
    static const QStringList taking = {"WD", "RS", "PH", "CS"};
    if (adding.contains(summaryCode))
        return 1;
    if (taking.contains(summaryCode))
        return -1;
    return 0;
}

QVariant bound(const inv::Decimal& value) { return value.toDouble(); }

inv::Decimal readDecimal(const QVariant& value) {
    return inv::Decimal::fromDouble(value.toDouble()).roundedHalfEven(5);
}

QVariant boundDate(const QDateTime& date) {
    return date.isValid() ? QVariant(date) : QVariant(QMetaType(QMetaType::QDateTime));
}

}  // namespace

MovementPosting::MovementPosting(db::Connection& connection, QDateTime date, QString userID)
    : connection_(connection), date_(std::move(date)), userID_(std::move(userID)) {
    if (!connection_.inTransaction())
        throw inv::Error(-1, kSource, QStringLiteral("Stock is posted only inside a transaction."));
}

void MovementPosting::lockBalances(std::vector<BalanceRow> rows) {
    std::sort(rows.begin(), rows.end(), [](const BalanceRow& a, const BalanceRow& b) {
        return std::tie(a.second, a.first) < std::tie(b.second, b.first);
    });
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (const auto& [location, item] : rows) {
        const QString lock = QStringLiteral("SELECT OnHand FROM tbInvent WHERE LocationID = ? AND "
                                            "ItemID = ?") +
                             connection_.dialect().forUpdate();
        if (connection_.open(lock, {location, item}).isEmpty())
            connection_.execute(QStringLiteral("INSERT INTO tbInvent (LocationID, ItemID, OnHand) "
                                               "VALUES (?, ?, 0)"),
                                {location, item});
    }
}

void MovementPosting::lockItems(std::vector<QString> itemIDs) {
    std::sort(itemIDs.begin(), itemIDs.end());
    itemIDs.erase(std::unique(itemIDs.begin(), itemIDs.end()), itemIDs.end());
    const QString lock = QStringLiteral("SELECT ItemID FROM tbInvMaster WHERE ItemID = ?") +
                         connection_.dialect().forUpdate();
    for (const QString& item : itemIDs)
        connection_.open(lock, {item});
}

inv::Decimal MovementPosting::post(const Movement& movement) {
    const inv::Decimal change = movement.quantity * inv::Decimal(signOf(movement.summaryCode));
    const QVariantList key = {movement.locationID, movement.itemID};
    if (movement.stock == StockKind::ADSStock)
        connection_.execute(QStringLiteral("UPDATE tbInvent SET ADSStock = COALESCE(ADSStock, 0) + ? "
                                           "WHERE LocationID = ? AND ItemID = ?"),
                            QVariantList{bound(change)} + key);
    else
        connection_.execute(QStringLiteral("UPDATE tbInvent SET OnHand = COALESCE(OnHand, 0) + ? "
                                           "WHERE LocationID = ? AND ItemID = ? AND "
                                           "(LastInventoryCount IS NULL OR LastInventoryCount < ?)"),
                            QVariantList{bound(change)} + key + QVariantList{date_});
    const inv::Decimal onHand = readDecimal(connection_.scalar(
        QStringLiteral("SELECT COALESCE(OnHand, 0) FROM tbInvent WHERE LocationID = ? AND ItemID = ?"),
        key));

    const qint64 rowKey = db::nextNumber(connection_, QStringLiteral("tbInvStockCard"),
                                         QStringLiteral("StockCardID"));
    connection_.execute(
        QStringLiteral("INSERT INTO tbInvStockCard (StockCardID, LocationID, ItemID, TransDate, "
                       "Quantity, RefNum, ItemType, SummaryCode, NetCost, Consumption_Date, UserID, "
                       "TargetLocationID, Balance, RRecordNumber, Amount) "
                       "VALUES (?, ?, ?, ?, ?, ?, 'P', ?, ?, ?, ?, ?, ?, ?, ?)"),
        {rowKey, movement.locationID, movement.itemID, date_, bound(movement.quantity),
         movement.refNum, movement.summaryCode, bound(movement.netCost), boundDate(movement.expiry),
         userID_, movement.targetLocationID,
         movement.writesBalance ? bound(onHand) : QVariant(QMetaType(QMetaType::Double)),
         movement.rRecordNumber ? QVariant(*movement.rRecordNumber)
                                : QVariant(QMetaType(QMetaType::LongLong)),
         movement.amount ? bound(*movement.amount) : QVariant(QMetaType(QMetaType::Double))});
    return onHand;
}

}  // namespace ledger
