#include "database/ledger/MovementPosting.h"

#include "database/ledger/BalanceLock.h"
#include "domain/SummaryCode.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <QStringList>

namespace database::ledger {

namespace {

const QString kSource = QStringLiteral("Stock Posting");
constexpr qsizetype kItemsPerStatement = 500;

QString marks(qsizetype count) {
    QStringList list;
    list.fill(QStringLiteral("?"), count);
    return list.join(QStringLiteral(", "));
}

QVariant bound(const inv::Decimal& value) { return QVariant::fromValue(value); }

QVariant boundDate(const QDateTime& date) {
    return date.isValid() ? QVariant(date) : QVariant(QMetaType(QMetaType::QDateTime));
}

}  // namespace

MovementPosting::MovementPosting(db::Connection& connection, QDateTime date, QString userID)
    : connection_(connection), date_(std::move(date)), userID_(std::move(userID)) {
    if (!connection_.inTransaction())
        throw inv::Error(-1, kSource, QStringLiteral("Stock is posted only inside a transaction."));
}

MovementPosting::~MovementPosting() = default;

void MovementPosting::lock(std::vector<StockKey> keys) {
    keys = sortedKeys(std::move(keys));
    QStringList items;
    for (const StockKey& key : keys)
        if (items.isEmpty() || items.last() != key.itemID)
            items << key.itemID;
    for (qsizetype first = 0; first < items.size(); first += kItemsPerStatement) {
        const QStringList chunk = items.mid(first, kItemsPerStatement);
        connection_.open(QStringLiteral("SELECT ItemID FROM tbInvMaster WHERE ItemID IN (%1) "
                                        "ORDER BY ItemID")
                                 .arg(marks(chunk.size())) +
                             connection_.dialect().forUpdate(),
                         QVariantList(chunk.begin(), chunk.end()));
    }
    lockBalances(connection_, std::move(keys));
}

db::Statement& MovementPosting::statement(std::unique_ptr<db::Statement>& slot, const char* sql) {
    if (!slot)
        slot = std::make_unique<db::Statement>(connection_, QString::fromLatin1(sql));
    return *slot;
}

inv::Decimal MovementPosting::post(const Movement& movement) {
    const inv::Decimal change = movement.quantity * inv::Decimal(domain::summarySign(movement.summaryCode));
    const QVariantList key = {movement.locationID, movement.itemID};
    if (movement.stock == StockKind::ADSStock)
        statement(addToADSStock_, "UPDATE tbInvent SET ADSStock = COALESCE(ADSStock, 0) + ? "
                                  "WHERE LocationID = ? AND ItemID = ?")
            .execute(QVariantList{bound(change)} + key);
    else
        statement(addToOnHand_, "UPDATE tbInvent SET OnHand = COALESCE(OnHand, 0) + ? "
                                "WHERE LocationID = ? AND ItemID = ? AND "
                                "(LastInventoryCount IS NULL OR LastInventoryCount <= ?)")
            .execute(QVariantList{bound(change)} + key + QVariantList{date_});
    const inv::Decimal onHand =
        statement(readOnHand_, "SELECT COALESCE(OnHand, 0) AS OnHand FROM tbInvent "
                               "WHERE LocationID = ? AND ItemID = ?")
            .open(key)
            .decimal(QStringLiteral("OnHand"));

    statement(insertRow_,
              "INSERT INTO tbInvStockCard (LocationID, ItemID, TransDate, Quantity, RefNum, ItemType, "
              "SummaryCode, NetCost, Consumption_Date, UserID, TargetLocationID, Balance, "
              "RRecordNumber, Amount) VALUES (?, ?, ?, ?, ?, 'P', ?, ?, ?, ?, ?, ?, ?, ?)")
        .execute({movement.locationID, movement.itemID, date_, bound(movement.quantity),
                  movement.refNum, movement.summaryCode, bound(movement.netCost),
                  boundDate(movement.expiry), userID_, movement.targetLocationID,
                  movement.writesBalance ? bound(onHand) : QVariant(QMetaType(QMetaType::Double)),
                  movement.rRecordNumber ? QVariant(*movement.rRecordNumber)
                                         : QVariant(QMetaType(QMetaType::LongLong)),
                  movement.amount ? bound(*movement.amount) : QVariant(QMetaType(QMetaType::Double))});
    return onHand;
}

}  // namespace database::ledger
