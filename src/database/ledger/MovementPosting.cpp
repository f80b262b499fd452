#include "database/ledger/MovementPosting.h"

#include "database/ledger/BalanceLock.h"
#include "database/ledger/BalanceRule.h"
#include "database/ledger/SummaryCode.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <QStringList>

namespace database::ledger {

namespace {

const QString kSource = QStringLiteral("Stock Posting");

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

void MovementPosting::lock(std::vector<StockKey> keys, const QStringList& costedItems) {
    lockStock(connection_, std::move(keys), costedItems);
}

db::Statement& MovementPosting::statement(std::unique_ptr<db::Statement>& slot, const char* sql) {
    if (!slot)
        slot = std::make_unique<db::Statement>(connection_, QString::fromLatin1(sql));
    return *slot;
}

inv::Decimal MovementPosting::post(const Movement& movement) {
    const inv::Decimal change = movement.quantity * inv::Decimal(summarySign(movement.summaryCode));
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

CountOutcome MovementPosting::postCount(const Count& count) {
    const StockKey key{count.itemID, count.locationID};
    const LockedBalance locked = lockStock(connection_, {key}).front();
    const db::Params where = {key.locationID, key.itemID, date_};
    const bool memo = count.kind == CountKind::CreditMemo;
    const bool laterCountOnRecord = locked.lastInventoryCount.isValid() && locked.lastInventoryCount > date_;

    CountOutcome outcome;
    outcome.oldBalance = locked.onHand;
    // The memo's base: the balance at its moment, the rows of the moment itself included.
    outcome.newBalance =
        memo ? db::field::decimal(connection_.scalar(
                   QStringLiteral("SELECT LedgerBalance FROM (%1) balances")
                       .arg(ledgerBalancesSql(QStringLiteral("s.LocationID = ? AND s.ItemID = ? AND s.TransDate <= ?"))),
                   where)) + count.quantity
             : count.quantity;
    if (laterCountOnRecord) {
        outcome.onHand = locked.onHand;
        connection_.execute(QStringLiteral("UPDATE tbInvent SET ExpiryDate = ? WHERE LocationID = ? AND ItemID = ?"),
                            {boundDate(count.expiry), key.locationID, key.itemID});
    } else {
        const inv::Decimal later = db::field::decimal(connection_.scalar(
            QStringLiteral("SELECT SUM(%1) FROM tbInvStockCard s WHERE s.LocationID = ? AND s.ItemID = ? "
                           "AND s.TransDate > ?")
                .arg(signedQuantitySql(QStringLiteral("s"))),
            where));
        outcome.onHand = outcome.newBalance + later;
        connection_.execute(
            QStringLiteral("UPDATE tbInvent SET OnHand = ?, ManualCount = ?, LastInventoryCount = ?, ExpiryDate = ? "
                           "WHERE LocationID = ? AND ItemID = ?"),
            {bound(outcome.onHand), bound(outcome.newBalance), date_, boundDate(count.expiry), key.locationID,
             key.itemID});
    }

    outcome.averageCost =
        connection_.scalar(QStringLiteral("SELECT AverageCost FROM tbInvMaster WHERE ItemID = ?"), {key.itemID});
    connection_.execute(
        QStringLiteral("INSERT INTO tbInvStockCard (LocationID, ItemID, TransDate, RefNum, SummaryCode, ItemType, "
                       "Quantity, Balance, UserID, Consumption_Date, NetCost) VALUES (?, ?, ?, ?, ?, 'P', ?, ?, ?, ?, ?)"),
        {key.locationID, key.itemID, date_, count.refNum, memo ? QStringLiteral("CM") : QStringLiteral("AD"),
         bound(count.quantity), bound(outcome.newBalance), userID_, boundDate(count.expiry),
         memo ? outcome.averageCost : QVariant(QMetaType(QMetaType::Double))});
    return outcome;
}

}  // namespace database::ledger
