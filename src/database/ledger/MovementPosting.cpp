/*
 * Posts stock movements and counts into tbInvent and tbInvStockCard inside an open transaction.
 * lock takes the ledger's locks through lockStock only for keys and items not yet held, and
 * records what it took, so later calls skip them. post writes a whole set of movements with one
 * UPDATE of the balance rows and one INSERT of the stock-card rows. When the database refuses the
 * set, the movements are rewritten one by one to find the one at fault. postCount locks one key,
 * reads everything it needs in a single query, then sets the balance row and writes an "AD" or
 * "CM" row.
 */
#include "database/ledger/MovementPosting.h"

#include "database/ledger/BalanceLock.h"
#include "database/ledger/BalanceRule.h"
#include "domain/SummaryCode.h"
#include "platform/core/Error.h"
#include "platform/db/BoundRows.h"
#include "platform/db/Connection.h"
#include "platform/db/Savepoint.h"

#include <QStringList>
#include <map>
#include <optional>

namespace database::ledger {

namespace {

const QString kSource = QStringLiteral("Stock Posting");

QVariant bound(const inv::Decimal& value) { return QVariant::fromValue(value); }

// An invalid date is bound as a typed NULL.
QVariant boundDate(const QDateTime& date) {
    return date.isValid() ? QVariant(date) : QVariant(QMetaType(QMetaType::QDateTime));
}

QVariant flag(bool value) { return value ? 1 : 0; }

// A failure that lies in the rows written (a value refused, a rule of the table), which one of
// the movements alone meets again; not a conflict with another workstation, a lost connection or
// a wrong statement.
bool liesInTheRows(const inv::Error& error) {
    // Only these kinds count as a fault in the written rows. post rethrows any other failure
    // unchanged, without the one-by-one retry.
    switch (error.kind()) {
    case inv::ErrorKind::General:
    case inv::ErrorKind::DuplicateKey:
    case inv::ErrorKind::TooLong:
    case inv::ErrorKind::Constraint:
    case inv::ErrorKind::Data:
        return true;
    default:
        return false;
    }
}

}  // namespace

MovementPosting::MovementPosting(db::Connection& connection, QDateTime date, QString userID)
    : connection_(connection), date_(std::move(date)), userID_(std::move(userID)) {
    // Posting is refused outside a transaction, since the locks and the savepoints only take
    // effect inside one.
    if (!connection_.inTransaction())
        throw inv::Error(-1, kSource, QStringLiteral("Stock is posted only inside a transaction."));
}

bool MovementPosting::holds(const StockKey& key) const {
    // An item in heldItems_ counts as held at every location.
    return heldItems_.contains(key.itemID) || heldKeys_.contains(key);
}

void MovementPosting::note(const std::vector<StockKey>& keys, const QStringList& items) {
    heldKeys_.insert(keys.begin(), keys.end());
    heldItems_.insert(items.begin(), items.end());
}

void MovementPosting::lock(std::vector<StockKey> keys, const QStringList& costedItems) {
    // Keys and costed items already held are dropped. When nothing remains there is no database
    // call, so repeated calls lock nothing twice.
    std::erase_if(keys, [&](const StockKey& key) { return holds(key); });
    QStringList items;
    for (const QString& item : costedItems)
        if (!heldItems_.contains(item))
            items << item;
    if (keys.empty() && items.isEmpty())
        return;
    lockStock(connection_, keys, items);
    // The keys are recorded only after lockStock returns, so a failed lock records nothing.
    note(keys, items);
}

void MovementPosting::post(const std::vector<Movement>& movements) {
    if (movements.empty())
        return;
    std::vector<StockKey> keys;
    for (const Movement& movement : movements)
        keys.push_back({movement.itemID, movement.locationID});
    // The locks are taken before the savepoint, so rolling back the savepoint leaves them held.
    lock(std::move(keys));
    // A set is a step of its own: when the database refuses it, the movements run again one by
    // one to find the one it refuses.
    std::optional<db::Savepoint> step;
    // A single movement gets no savepoint: if it fails, the failure is reported as index 0.
    if (movements.size() > 1)
        step.emplace(connection_);
    try {
        write(movements);
    } catch (const inv::Error& error) {
        if (!liesInTheRows(error))
            throw;
        if (!step)
            throw EntryFailure(0, error);
        // Rolling back undoes what the failed set wrote. The movements are then written alone in
        // order, and the first one refused gives the failure index.
        step->rollback();
        for (std::size_t i = 0; i < movements.size(); ++i) {
            try {
                write({movements[i]});
            } catch (const inv::Error& refused) {
                throw EntryFailure(i, refused);
            }
        }
        // When every movement passes alone, the original error is thrown again.
        throw;
    }
    if (step)
        step->release();
}

void MovementPosting::write(const std::vector<Movement>& movements) {
    // By key: what the movements add to OnHand and to ADSStock. By movement: what the movements
    // after it add to OnHand at its key, which its row's balance does not hold yet.
    struct Change {
        inv::Decimal onHand;
        inv::Decimal adsStock;
        bool movesOnHand = false;
        bool movesAdsStock = false;
    };
    std::map<StockKey, Change> changes;
    std::vector<inv::Decimal> later(movements.size());
    // The loop runs backwards, so later[i] holds the OnHand change of the movements after i at the
    // same key. For example, +5, -2, +3 at one key give later = [1, 3, 0] and a total of 6. ADS
    // movements do not enter later.
    for (std::size_t i = movements.size(); i-- > 0;) {
        const Movement& movement = movements[i];
        Change& change = changes[{movement.itemID, movement.locationID}];
        later[i] = change.onHand;
        const inv::Decimal moved = movement.quantity * inv::Decimal(domain::summarySign(movement.summaryCode));
        if (movement.stock == StockKind::ADSStock) {
            change.adsStock = change.adsStock + moved;
            change.movesAdsStock = true;
        } else {
            change.onHand = change.onHand + moved;
            change.movesOnHand = true;
        }
    }

    using db::JsonType;
    db::BoundRows balances({{QStringLiteral("LocationID"), JsonType::Text},
                            {QStringLiteral("ItemID"), JsonType::Text},
                            {QStringLiteral("OnHandChange"), JsonType::Number},
                            {QStringLiteral("MovesOnHand"), JsonType::Integer},
                            {QStringLiteral("ADSChange"), JsonType::Number},
                            {QStringLiteral("MovesADS"), JsonType::Integer}});
    for (const auto& [key, change] : changes)
        balances.add({key.locationID, key.itemID, bound(change.onHand), flag(change.movesOnHand),
                      bound(change.adsStock), flag(change.movesAdsStock)});
    // OnHand moves only when no count is dated after the posting date; ADS stock always moves. The
    // WHERE clause skips pairs where neither change applies. %1 appears twice, so the bound values
    // are date_, the table, and date_ again, in that order.
    const QString counted = QStringLiteral("(tbInvent.LastInventoryCount IS NULL OR tbInvent.LastInventoryCount <= ?)");
    connection_.execute(
        QStringLiteral("UPDATE tbInvent SET "
                       "OnHand = CASE WHEN c.MovesOnHand = 1 AND %1 THEN COALESCE(tbInvent.OnHand, 0) + c.OnHandChange "
                       "ELSE tbInvent.OnHand END, "
                       "ADSStock = CASE WHEN c.MovesADS = 1 THEN COALESCE(tbInvent.ADSStock, 0) + c.ADSChange "
                       "ELSE tbInvent.ADSStock END "
                       "FROM %2 WHERE tbInvent.LocationID = c.LocationID AND tbInvent.ItemID = c.ItemID "
                       "AND (c.MovesADS = 1 OR %1)")
            .arg(counted, balances.table(connection_.dialect(), QStringLiteral("c"))),
        {date_, balances.value(), date_});

    db::BoundRows rows({{QStringLiteral("Seq"), JsonType::Integer},
                        {QStringLiteral("LocationID"), JsonType::Text},
                        {QStringLiteral("ItemID"), JsonType::Text},
                        {QStringLiteral("TransDate"), JsonType::DateTime},
                        {QStringLiteral("Quantity"), JsonType::Number},
                        {QStringLiteral("RefNum"), JsonType::Text},
                        {QStringLiteral("SummaryCode"), JsonType::Text},
                        {QStringLiteral("NetCost"), JsonType::Number},
                        {QStringLiteral("Expiry"), JsonType::DateTime},
                        {QStringLiteral("UserID"), JsonType::Text},
                        {QStringLiteral("TargetLocationID"), JsonType::Text},
                        {QStringLiteral("WritesBalance"), JsonType::Integer},
                        {QStringLiteral("Later"), JsonType::Number},
                        {QStringLiteral("RRecordNumber"), JsonType::Integer},
                        {QStringLiteral("Amount"), JsonType::Number}});
    // Seq records the input order, which the INSERT keeps through ORDER BY m.Seq.
    for (std::size_t i = 0; i < movements.size(); ++i) {
        const Movement& m = movements[i];
        rows.add({qint64(i), m.locationID, m.itemID, date_, bound(m.quantity), m.refNum, m.summaryCode,
                  bound(m.netCost), boundDate(m.expiry), userID_, m.targetLocationID, flag(m.writesBalance),
                  bound(later[i]),
                  m.rRecordNumber ? QVariant(*m.rRecordNumber) : QVariant(QMetaType(QMetaType::LongLong)),
                  m.amount ? bound(*m.amount) : QVariant(QMetaType(QMetaType::Double))});
    }
    // OnHand already includes every movement, so subtracting Later gives the balance right after
    // each row. For example, OnHand 10 plus +5, -2, +3 becomes 16, and the rows get 15, 13 and 16.
    // Under a count dated after the row, Later is not subtracted, so the row stores OnHand. With
    // WritesBalance 0, the CASE has no ELSE and Balance is NULL.
    connection_.execute(
        QStringLiteral("INSERT INTO tbInvStockCard (LocationID, ItemID, TransDate, Quantity, RefNum, ItemType, "
                       "SummaryCode, NetCost, Consumption_Date, UserID, TargetLocationID, Balance, RRecordNumber, "
                       "Amount) "
                       "SELECT m.LocationID, m.ItemID, m.TransDate, m.Quantity, m.RefNum, 'P', m.SummaryCode, "
                       "m.NetCost, m.Expiry, m.UserID, m.TargetLocationID, "
                       "CASE WHEN m.WritesBalance = 1 THEN COALESCE(b.OnHand, 0) - CASE WHEN "
                       "b.LastInventoryCount IS NULL OR b.LastInventoryCount <= m.TransDate THEN m.Later ELSE 0 END "
                       "END, m.RRecordNumber, m.Amount "
                       "FROM %1 LEFT OUTER JOIN tbInvent b ON b.LocationID = m.LocationID AND b.ItemID = m.ItemID "
                       "ORDER BY m.Seq")
            .arg(rows.table(connection_.dialect(), QStringLiteral("m"))),
        {rows.value()});
}

CountOutcome MovementPosting::postCount(const Count& count) {
    const StockKey key{count.itemID, count.locationID};
    // The key is locked and recorded as held, and its balance is read under that lock.
    const LockedBalance locked = lockStock(connection_, {key}).front();
    note({key}, {});
    const db::Params where = {key.locationID, key.itemID, date_};
    const bool memo = count.kind == CountKind::CreditMemo;
    // This is true when a count dated after this one is already on record.
    const bool laterCountOnRecord = locked.lastInventoryCount.isValid() && locked.lastInventoryCount > date_;

    // One read of what the count needs: the master's average cost; for a memo its base, the
    // balance at its moment (the rows of the moment itself included); unless a later count is on
    // record, what the movements after the moment add.
    QStringList figures = {QStringLiteral("(SELECT AverageCost FROM tbInvMaster WHERE ItemID = ?) AS AverageCost")};
    db::Params params = {key.itemID};
    if (memo) {
        // A memo's base is the ledger balance over the rows up to and including the memo's moment,
        // rows at the same TransDate included.
        figures << QStringLiteral("(SELECT LedgerBalance FROM (%1) balances) AS Base")
                       .arg(ledgerBalancesSql(QStringLiteral("s.LocationID = ? AND s.ItemID = ? AND s.TransDate <= ?")));
        params += where;
    }
    if (!laterCountOnRecord) {
        // Only rows strictly after the moment count here, added by their signed quantities.
        figures << QStringLiteral("(SELECT SUM(%1) FROM tbInvStockCard s WHERE s.LocationID = ? AND s.ItemID = ? "
                                  "AND s.TransDate > ?) AS Later")
                       .arg(signedQuantitySql(QStringLiteral("s")));
        params += where;
    }
    const db::Recordset read = connection_.open(QStringLiteral("SELECT ") + figures.join(QStringLiteral(", ")), params);

    CountOutcome outcome;
    outcome.oldBalance = locked.onHand;
    // For example, a memo of -3 on a base of 10 gives 7, and a count of 8 gives 8.
    outcome.newBalance = memo ? read.decimal(QStringLiteral("Base")) + count.quantity : count.quantity;
    outcome.averageCost = read.value(QStringLiteral("AverageCost"));
    // Under a later count, only ExpiryDate changes; OnHand, ManualCount and LastInventoryCount are
    // left alone.
    if (laterCountOnRecord) {
        outcome.onHand = locked.onHand;
        connection_.execute(QStringLiteral("UPDATE tbInvent SET ExpiryDate = ? WHERE LocationID = ? AND ItemID = ?"),
                            {boundDate(count.expiry), key.locationID, key.itemID});
    } else {
        // For example, a new balance of 8 with later rows adding 2 makes OnHand 10.
        outcome.onHand = outcome.newBalance + read.decimal(QStringLiteral("Later"));
        connection_.execute(
            QStringLiteral("UPDATE tbInvent SET OnHand = ?, ManualCount = ?, LastInventoryCount = ?, ExpiryDate = ? "
                           "WHERE LocationID = ? AND ItemID = ?"),
            {bound(outcome.onHand), bound(outcome.newBalance), date_, boundDate(count.expiry), key.locationID,
             key.itemID});
    }

    // The row stores the quantity as given and the new balance. NetCost holds the master's average
    // cost only for a memo; for a count it is NULL.
    connection_.execute(
        QStringLiteral("INSERT INTO tbInvStockCard (LocationID, ItemID, TransDate, RefNum, SummaryCode, ItemType, "
                       "Quantity, Balance, UserID, Consumption_Date, NetCost) VALUES (?, ?, ?, ?, ?, 'P', ?, ?, ?, ?, ?)"),
        {key.locationID, key.itemID, date_, count.refNum, memo ? QStringLiteral("CM") : QStringLiteral("AD"),
         bound(count.quantity), bound(outcome.newBalance), userID_, boundDate(count.expiry),
         memo ? outcome.averageCost : QVariant(QMetaType(QMetaType::Double))});
    return outcome;
}

}  // namespace database::ledger
