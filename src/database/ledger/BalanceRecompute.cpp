#include "database/ledger/BalanceRecompute.h"

#include "database/ledger/BalanceRule.h"
#include "platform/db/Connection.h"

namespace database::ledger {

namespace {

// Items named in one statement at most: each is a bound value.
constexpr int kItemsPerStatement = 500;

// The stock-card rows (or balance rows) a statement works on: those of a location, or of every
// location, or of some items at a location.
struct Rows {
    std::optional<QString> locationID;
    QStringList items;

    // "alias.LocationID = ? AND alias.ItemID IN (?, ...)" for the values of params().
    QString condition(const QString& alias) const {
        QStringList parts;
        if (locationID)
            parts << QStringLiteral("%1.LocationID = ?").arg(alias);
        if (!items.isEmpty()) {
            QStringList marks(items.size(), QStringLiteral("?"));
            parts << QStringLiteral("%1.ItemID IN (%2)").arg(alias, marks.join(QLatin1Char(',')));
        }
        return parts.isEmpty() ? QStringLiteral("1 = 1") : parts.join(QStringLiteral(" AND "));
    }
    db::Params params() const {
        db::Params values;
        if (locationID)
            values << *locationID;
        for (const QString& item : items)
            values << item;
        return values;
    }
};

// Every stock-card row of `rows` with its running balance (BalanceRule.h).
QString ledgerPass(const Rows& rows) { return runningBalancesSql(rows.condition(QStringLiteral("s"))); }

// The condition on a row of ledgerPass() whose stored balance differs from its running balance.
const QString kBalanceChanged = QStringLiteral("(OldBalance IS NULL OR OldBalance <> RunningBalance)");

// The balance rows of `rows` whose on-hand quantity is not the running balance of their item's
// last row in `card` (0 for an item without rows), with that balance (NewOnHand). Each item's
// last row and its balance row are brought together by grouping, not by a join, so the
// database reads both sides once whichever side is the smaller.
QString changedOnHandsQuery(const Rows& rows, const QString& card) {
    return QStringLiteral(
               "SELECT LocationID, ItemID, COALESCE(CardBalance, 0) AS NewOnHand FROM (SELECT LocationID, ItemID, "
               "MAX(Kept) AS Kept, MAX(CardBalance) AS CardBalance, MAX(OnHand) AS OnHand FROM ("
               "SELECT c.LocationID, c.ItemID, 0 AS Kept, c.RunningBalance AS CardBalance, "
               "CAST(NULL AS NUMERIC) AS OnHand FROM %1 c WHERE c.IsLast = 1 UNION ALL "
               "SELECT I.LocationID, I.ItemID, 1, CAST(NULL AS NUMERIC), I.OnHand FROM tbInvent I WHERE %2) sides "
               "GROUP BY LocationID, ItemID) items "
               "WHERE Kept = 1 AND (OnHand IS NULL OR OnHand <> COALESCE(CardBalance, 0))")
        .arg(card, rows.condition(QStringLiteral("I")));
}

// Writes the running balances of `rows` that differ. The rows written are named by the same
// condition as those computed, so that the database reads only them, not the whole stock card.
int writeRunningBalances(db::Connection& connection, const Rows& rows) {
    return connection.execute(
        QStringLiteral("UPDATE tbInvStockCard SET Balance = R.RunningBalance FROM (SELECT StockCardID, RunningBalance "
                       "FROM (%1) card WHERE %2) R WHERE tbInvStockCard.StockCardID = R.StockCardID AND %3")
            .arg(ledgerPass(rows), kBalanceChanged, rows.condition(QStringLiteral("tbInvStockCard"))),
        rows.params() + rows.params());
}

// Sets the on-hand quantities of `rows` that differ to the balance of their item's last row in
// ledger order (0 for an item without rows), found by one step along the stock card's index.
// Only once the running balances of the same rows are written (writeRunningBalances).
int writeOnHands(db::Connection& connection, const Rows& rows) {
    const QString lastBalance = QStringLiteral(
        "COALESCE((SELECT s.Balance FROM tbInvStockCard s WHERE s.LocationID = tbInvent.LocationID "
        "AND s.ItemID = tbInvent.ItemID ORDER BY s.TransDate DESC, s.StockCardID DESC LIMIT 1), 0)");
    return connection.execute(QStringLiteral("UPDATE tbInvent SET OnHand = %1 WHERE %2 AND (OnHand IS NULL OR "
                                             "OnHand <> %1)")
                                  .arg(lastBalance, rows.condition(QStringLiteral("tbInvent"))),
                              rows.params());
}

// Takes the locks of the items in the ledger's lock order (MovementPosting.h): their master
// rows, then their balance rows at the location, by item. A posting in flight is then either
// wholly in the figures or waits for them.
void lockItems(db::Connection& connection, const Rows& rows) {
    const QString lock = connection.dialect().forUpdate();
    if (lock.isEmpty())  // the transaction's write lock already keeps postings out
        return;
    const Rows masters{std::nullopt, rows.items};
    connection.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT M.ItemID FROM tbInvMaster M WHERE %1 "
                                     "ORDER BY M.ItemID%2) locked")
                          .arg(masters.condition(QStringLiteral("M")), lock),
                      masters.params());
    connection.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT I.ItemID FROM tbInvent I WHERE %1 "
                                     "ORDER BY I.ItemID%2) locked")
                          .arg(rows.condition(QStringLiteral("I")), lock),
                      rows.params());
}

// Runs `work` on the items a statement's worth at a time, in their order, so that locks are
// taken in item order; the sum of what it returns.
template <typename Work>
int inStatements(const QString& locationID, const QStringList& items, Work&& work) {
    int total = 0;
    for (qsizetype first = 0; first < items.size(); first += kItemsPerStatement)
        total += work(Rows{locationID, items.mid(first, kItemsPerStatement)});
    return total;
}

}  // namespace

std::map<QString, QStringList> itemsToRecompute(db::Connection& connection, RecomputeWork work,
                                                const std::optional<QString>& locationID) {
    const Rows rows{locationID, {}};
    // Of the pass only the rows that differ and every item's last row are kept.
    QString found = QStringLiteral("SELECT LocationID, ItemID FROM card WHERE %1").arg(kBalanceChanged);
    if (work == RecomputeWork::OnHand)
        found += QStringLiteral(" UNION SELECT LocationID, ItemID FROM (%1) items")
                     .arg(changedOnHandsQuery(rows, QStringLiteral("card")));
    db::Params params = rows.params();
    if (work == RecomputeWork::OnHand)
        params += rows.params();
    db::Recordset pending = connection.open(
        QStringLiteral("WITH card AS MATERIALIZED (SELECT * FROM (%1) pass WHERE %2 OR IsLast = 1) "
                       "SELECT DISTINCT LocationID, ItemID FROM (%3) found ORDER BY LocationID, ItemID")
            .arg(ledgerPass(rows), kBalanceChanged, found),
        params);
    std::map<QString, QStringList> items;
    for (pending.moveFirst(); !pending.eof(); pending.moveNext())
        items[pending.value(0).toString()] << pending.value(1).toString();
    return items;
}

BlockItems blockItems(db::Connection& connection, const QString& locationID, const ItemRange& range) {
    QString condition = QStringLiteral("I.LocationID = ?");
    db::Params params{locationID};
    if (range.after) {
        condition += QStringLiteral(" AND I.ItemID > ?");
        params << *range.after;
    }
    if (range.upTo) {
        condition += QStringLiteral(" AND I.ItemID <= ?");
        params << *range.upTo;
    }
    const db::Recordset block = connection.open(
        QStringLiteral("SELECT Items, (SELECT M.ItemName FROM tbInvMaster M WHERE M.ItemID = LastItem) FROM "
                       "(SELECT COUNT(*) AS Items, MAX(I.ItemID) AS LastItem FROM tbInvent I WHERE %1) block")
            .arg(condition),
        params);
    return {block.value(0).toLongLong(), block.value(1).toString()};
}

int updateRunningBalances(db::Connection& connection, const QString& locationID, const QStringList& items) {
    return inStatements(locationID, items, [&](const Rows& rows) {
        lockItems(connection, rows);
        return writeRunningBalances(connection, rows);
    });
}

int updateItemRunningBalances(db::Connection& connection, const QString& locationID, const QString& itemID) {
    // An item found right is not locked: the one pass that finds out is all it costs.
    const Rows rows{locationID, {itemID}};
    const qint64 changed =
        connection
            .scalar(QStringLiteral("SELECT COUNT(*) FROM (%1) card WHERE %2").arg(ledgerPass(rows), kBalanceChanged),
                    rows.params())
            .toLongLong();
    if (changed == 0)
        return 0;
    lockItems(connection, rows);
    return writeRunningBalances(connection, rows);
}

int recomputeOnHand(db::Connection& connection, const QString& locationID, const QStringList& items) {
    // Before anything is written the items are locked, in the order postings lock them, and the
    // figures are taken afresh after that: a posting that was in flight is then wholly in them,
    // and later ones wait for this transaction.
    return inStatements(locationID, items, [&](const Rows& rows) {
        lockItems(connection, rows);
        writeRunningBalances(connection, rows);
        return writeOnHands(connection, rows);
    });
}

int recomputeOnHand(db::Connection& connection, const QString& locationID) {
    const auto found = itemsToRecompute(connection, RecomputeWork::OnHand, locationID);
    const auto items = found.find(locationID);
    return items == found.end() ? 0 : recomputeOnHand(connection, locationID, items->second);
}

}  // namespace database::ledger
