#include "stock_movements/AdjustmentSave.h"

#include "database/ledger/BalanceLock.h"
#include "database/ledger/BalanceRule.h"
#include "database/rights/RequiredRight.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "shell/DataHelpers.h"

#include <QTime>

namespace stock_movements {

namespace {

const QString kSource = QStringLiteral("Adjustment");

inv::Decimal decimalOf(const QVariant& value) { return db::field::decimal(value); }

QVariant bound(const inv::Decimal& value) { return QVariant::fromValue(value); }

QVariant expiryValue(const QDate& expiry) {
    return expiry.isValid() ? QVariant(QDateTime(expiry, QTime(0, 0))) : QVariant(QMetaType(QMetaType::QDateTime));
}

// The item's balance at the location as of `moment`, by the balance rule over the stock card's
// rows up to that moment (those of the moment itself included).
inv::Decimal balanceAt(db::Connection& connection, const QString& locationID, const QString& itemID,
                       const QDateTime& moment) {
    return decimalOf(connection.scalar(
        QStringLiteral("SELECT LedgerBalance FROM (%1) balances")
            .arg(database::ledger::ledgerBalancesSql(
                QStringLiteral("s.LocationID = ? AND s.ItemID = ? AND s.TransDate <= ?"))),
        {locationID, itemID, moment}));
}

// The signed sum of the item's movements at the location dated after `moment`.
inv::Decimal movementsAfter(db::Connection& connection, const QString& locationID, const QString& itemID,
                            const QDateTime& moment) {
    return decimalOf(connection.scalar(
        QStringLiteral("SELECT SUM(%1) FROM tbInvStockCard s WHERE s.LocationID = ? AND s.ItemID = ? "
                       "AND s.TransDate > ?")
            .arg(database::ledger::signedQuantitySql(QStringLiteral("s"))),
        {locationID, itemID, moment}));
}

QDateTime toTheSecond(const QDateTime& moment) {
    QDateTime second = moment;
    second.setTime(QTime(moment.time().hour(), moment.time().minute(), moment.time().second()));
    return second;
}

}  // namespace

AdjustmentResult saveAdjustment(db::Connection& connection, const Adjustment& a) {
    if (a.locationID.trimmed().isEmpty() || a.itemID.trimmed().isEmpty())
        throw inv::Error(-1, kSource, QStringLiteral("An adjustment needs an item and a location."));
    if (!a.transDate.isValid())
        throw inv::Error(-1, kSource, QStringLiteral("An adjustment needs its date."));
    const bool count = a.kind == AdjustmentKind::PhysicalCount;
    const QDateTime moment = toTheSecond(a.transDate);
    const db::Params key = {a.locationID, a.itemID};

    db::Transaction transaction(connection);
    // A credit memo has no entry of its own in the main window, so no right of its own.
    if (count)
        database::requireRight(connection, database::Right::PhysicalCount);
    if (connection.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvMaster WHERE ItemID = ?"), {a.itemID}).toInt() == 0)
        throw inv::Error(-1, kSource, QStringLiteral("Item %1 is not in the product master.").arg(a.itemID));
    const database::ledger::LockedBalance stored =
        database::ledger::lockBalances(connection, {{a.itemID, a.locationID}}).front();
    AdjustmentResult result;
    result.oldBalance = stored.onHand;
    const QDateTime& lastCount = stored.lastInventoryCount;
    const bool laterCountOnRecord = lastCount.isValid() && lastCount > moment;

    result.newBalance = count ? a.quantity : balanceAt(connection, a.locationID, a.itemID, moment) + a.quantity;
    result.onHand = laterCountOnRecord
                        ? result.oldBalance
                        : result.newBalance + movementsAfter(connection, a.locationID, a.itemID, moment);
    const QVariant averageCost =
        connection.scalar(QStringLiteral("SELECT AverageCost FROM tbInvMaster WHERE ItemID = ?"), {a.itemID});

    connection.execute(
        QStringLiteral("INSERT INTO tbInvAdjustment (LocationID, ItemID, TransNum, TransDate, OldBalance, "
                       "NewBalance, AverageCost, CorrectionDate, UserID, ExpiryDate) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, %1, ?, ?)")
            .arg(connection.dialect().now()),
        {a.locationID, a.itemID, a.documentNumber, moment, bound(result.oldBalance), bound(result.newBalance),
         averageCost, a.userID, expiryValue(a.expiry)});

    if (laterCountOnRecord)
        connection.execute(QStringLiteral("UPDATE tbInvent SET ExpiryDate = ? WHERE LocationID = ? AND ItemID = ?"),
                           db::Params{expiryValue(a.expiry)} + key);
    else
        connection.execute(
            QStringLiteral("UPDATE tbInvent SET OnHand = ?, ManualCount = ?, LastInventoryCount = ?, ExpiryDate = ? "
                           "WHERE LocationID = ? AND ItemID = ?"),
            db::Params{bound(result.onHand), bound(result.newBalance), moment, expiryValue(a.expiry)} +
                key);

    connection.execute(
        QStringLiteral("INSERT INTO tbInvStockCard (LocationID, ItemID, TransDate, RefNum, SummaryCode, "
                       "ItemType, Quantity, Balance, UserID, Consumption_Date, NetCost) "
                       "VALUES (?, ?, ?, ?, ?, 'P', ?, ?, ?, ?, ?)"),
        {a.locationID, a.itemID, moment, a.documentNumber,
         count ? QStringLiteral("AD") : QStringLiteral("CM"), bound(a.quantity), bound(result.newBalance), a.userID,
         expiryValue(a.expiry), count ? QVariant(QMetaType(QMetaType::Double)) : averageCost});

    if (!a.auditText.isEmpty())
        shell::SaveUserLog(connection, a.auditText);
    transaction.commit();
    return result;
}

}  // namespace stock_movements
