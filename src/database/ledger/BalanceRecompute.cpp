#include "database/ledger/BalanceRecompute.h"

#include "database/ledger/BalanceRule.h"
#include "database/ledger/SummaryCode.h"
#include "platform/db/Connection.h"

namespace database::ledger {

namespace {

// The stock-card rows (or balance rows) of one location that a statement works on: a run of
// items, or one item.
struct Rows {
    QString locationID;
    ItemRange range;
    std::optional<QString> item;

    // "alias.LocationID = ? AND ..." for the values of params().
    QString condition(const QString& alias) const {
        QString text = QStringLiteral("%1.LocationID = ?").arg(alias);
        if (item)
            text += QStringLiteral(" AND %1.ItemID = ?").arg(alias);
        if (range.after)
            text += QStringLiteral(" AND %1.ItemID > ?").arg(alias);
        if (range.upTo)
            text += QStringLiteral(" AND %1.ItemID <= ?").arg(alias);
        return text;
    }
    db::Params params() const {
        db::Params values = {locationID};
        for (const auto& value : {item, range.after, range.upTo})
            if (value)
                values << *value;
        return values;
    }
};

// Every stock-card row of `rows` with the running balance the rule gives it (RunningBalance),
// the balance stored (OldBalance) and whether it is its item's last row (IsLast). The rows of
// an item fall into runs, each starting at a count or credit memo (the first run may start
// without one); a run adds its rows' movements in ledger order, the count's movement being the
// balance it set. One window orders the item's rows and numbers the runs; the second sums each
// run, its rows already in order, so the stock card is read once, in the order of its index.
QString ledgerPass(const Rows& rows) {
    const QString isCount = QStringLiteral("CASE WHEN s.SummaryCode IN ('%1') THEN 1 ELSE 0 END")
                                .arg(resettingCodes().join(QStringLiteral("', '")));
    return QStringLiteral(
               "SELECT StockCardID, ItemID, OldBalance, IsLast, %1 AS RunningBalance FROM ("
               "SELECT s.StockCardID, s.ItemID, s.TransDate, s.Balance AS OldBalance, "
               "CASE WHEN %2 = 1 THEN COALESCE(s.Balance, 0) ELSE %3 END AS Movement, "
               "SUM(%2) OVER card AS Run, CASE WHEN LEAD(s.StockCardID) OVER card IS NULL THEN 1 ELSE 0 END AS IsLast "
               "FROM tbInvStockCard s WHERE %4 "
               "WINDOW card AS (PARTITION BY s.ItemID ORDER BY s.TransDate, s.StockCardID "
               "ROWS UNBOUNDED PRECEDING)) runs")
        .arg(db::Dialect::roundedToScale(QStringLiteral("SUM(Movement) OVER (PARTITION BY ItemID, Run ORDER BY "
                                                        "TransDate, StockCardID ROWS UNBOUNDED PRECEDING)")),
             isCount, signedQuantitySql(QStringLiteral("s")), rows.condition(QStringLiteral("s")));
}

// The condition on a row of ledgerPass() whose stored balance differs from its running balance.
const QString kBalanceChanged = QStringLiteral("(OldBalance IS NULL OR OldBalance <> RunningBalance)");

// The balance rows of `rows` whose on-hand quantity is not the running balance of their item's
// last row in `card` (0 for an item without rows), with that balance (NewOnHand). Each item's
// last row and its balance row are brought together by grouping, not by a join, so the
// database reads both sides once whichever side is the smaller.
QString changedOnHandsQuery(const Rows& rows, const QString& card) {
    return QStringLiteral(
               "SELECT ItemID, COALESCE(CardBalance, 0) AS NewOnHand FROM (SELECT ItemID, MAX(Kept) AS Kept, "
               "MAX(CardBalance) AS CardBalance, MAX(OnHand) AS OnHand FROM ("
               "SELECT c.ItemID, 0 AS Kept, c.RunningBalance AS CardBalance, CAST(NULL AS NUMERIC) AS OnHand "
               "FROM %1 c WHERE c.IsLast = 1 UNION ALL "
               "SELECT I.ItemID, 1, CAST(NULL AS NUMERIC), I.OnHand FROM tbInvent I WHERE %2) sides "
               "GROUP BY ItemID) items WHERE Kept = 1 AND (OnHand IS NULL OR OnHand <> COALESCE(CardBalance, 0))")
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

// Takes the locks of the block's items in the ledger's lock order (MovementPosting.h): their
// master rows, then their balance rows at the location, by item. A posting in flight is then
// either wholly in the figures or waits for them.
void lockBlock(db::Connection& connection, const Rows& rows) {
    const QString lock = connection.dialect().forUpdate();
    if (lock.isEmpty())  // the transaction's write lock already keeps postings out
        return;
    connection.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT M.ItemID FROM tbInvMaster M WHERE M.ItemID IN "
                                     "(SELECT I.ItemID FROM tbInvent I WHERE %1) ORDER BY M.ItemID%2) locked")
                          .arg(rows.condition(QStringLiteral("I")), lock),
                      rows.params());
    connection.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT I.ItemID FROM tbInvent I WHERE %1 "
                                     "ORDER BY I.ItemID%2) locked")
                          .arg(rows.condition(QStringLiteral("I")), lock),
                      rows.params());
}

// Running balances are rewritten only where one differs: most runs find none, and then the one
// pass that finds out is all they cost.
int updateChangedRunningBalances(db::Connection& connection, const Rows& rows) {
    const qint64 changed =
        connection
            .scalar(QStringLiteral("SELECT COUNT(*) FROM (%1) card WHERE %2").arg(ledgerPass(rows), kBalanceChanged),
                    rows.params())
            .toLongLong();
    if (changed == 0)
        return 0;
    lockBlock(connection, rows);
    return writeRunningBalances(connection, rows);
}

}  // namespace

std::optional<QString> blockEnd(db::Connection& connection, const QString& locationID,
                                const std::optional<QString>& after, int maxRows, int maxItems) {
    const Rows rest{locationID, {after, std::nullopt}, std::nullopt};
    const db::Recordset end = connection.open(
        QStringLiteral(
            "WITH ends AS MATERIALIZED (SELECT "
            "(SELECT s.ItemID FROM tbInvStockCard s WHERE %1 ORDER BY s.ItemID LIMIT 1 OFFSET ?) AS ByRows, "
            "(SELECT I.ItemID FROM tbInvent I WHERE %2 ORDER BY I.ItemID LIMIT 1 OFFSET ?) AS ByItems), "
            "block AS MATERIALIZED (SELECT CASE WHEN ByItems IS NULL OR ByRows < ByItems THEN ByRows ELSE ByItems END "
            "AS BlockEnd FROM ends) "
            "SELECT BlockEnd, (SELECT MIN(I.ItemID) FROM tbInvent I WHERE I.LocationID = ? AND I.ItemID > BlockEnd), "
            "(SELECT MIN(s.ItemID) FROM tbInvStockCard s WHERE s.LocationID = ? AND s.ItemID > BlockEnd) FROM block")
            .arg(rest.condition(QStringLiteral("s")), rest.condition(QStringLiteral("I"))),
        rest.params() + db::Params{maxRows - 1} + rest.params() + db::Params{maxItems - 1, locationID, locationID});
    // A block that happens to end at the location's last item is its last block.
    if (end.value(1).isNull() && end.value(2).isNull())
        return std::nullopt;
    return end.value(0).toString();
}

BlockItems blockItems(db::Connection& connection, const QString& locationID, const ItemRange& range) {
    const Rows rows{locationID, range, std::nullopt};
    const db::Recordset block = connection.open(
        QStringLiteral("SELECT Items, (SELECT M.ItemName FROM tbInvMaster M WHERE M.ItemID = LastItem) FROM "
                       "(SELECT COUNT(*) AS Items, MAX(I.ItemID) AS LastItem FROM tbInvent I WHERE %1) block")
            .arg(rows.condition(QStringLiteral("I"))),
        rows.params());
    return {block.value(0).toLongLong(), block.value(1).toString()};
}

int updateRunningBalances(db::Connection& connection, const QString& locationID, const ItemRange& range) {
    return updateChangedRunningBalances(connection, {locationID, range, std::nullopt});
}

int updateItemRunningBalances(db::Connection& connection, const QString& locationID, const QString& itemID) {
    return updateChangedRunningBalances(connection, {locationID, {}, itemID});
}

int recomputeOnHand(db::Connection& connection, const QString& locationID, const ItemRange& range) {
    const Rows rows{locationID, range, std::nullopt};
    // One pass over the stock card finds what the running balances and what the balance rows
    // lack; of it only the rows that differ and every item's last row are kept. A block found
    // right is neither locked nor written.
    const db::Recordset found = connection.open(
        QStringLiteral("WITH card AS MATERIALIZED (SELECT * FROM (%1) pass WHERE %2 OR IsLast = 1) "
                       "SELECT (SELECT COUNT(*) FROM card WHERE %2), (SELECT COUNT(*) FROM (%3) items)")
            .arg(ledgerPass(rows), kBalanceChanged, changedOnHandsQuery(rows, QStringLiteral("card"))),
        rows.params() + rows.params());
    const bool balancesDiffer = found.value(0).toLongLong() > 0;
    const bool onHandsDiffer = found.value(1).toLongLong() > 0;
    if (!balancesDiffer && !onHandsDiffer)
        return 0;
    // Before anything is written the block's stock is locked, in the order postings lock it,
    // and the figures are taken afresh after that: a posting that was in flight is then wholly
    // in them, and later ones wait for this transaction. Postings that ended meanwhile kept the
    // rule themselves on what they touched.
    lockBlock(connection, rows);
    if (balancesDiffer)
        writeRunningBalances(connection, rows);
    if (!onHandsDiffer)
        return 0;
    return connection.execute(
        QStringLiteral("UPDATE tbInvent SET OnHand = N.NewOnHand FROM (%1) N WHERE tbInvent.LocationID = ? "
                       "AND tbInvent.ItemID = N.ItemID")
            .arg(changedOnHandsQuery(rows, QStringLiteral("(%1)").arg(ledgerPass(rows)))),
        rows.params() + rows.params() + db::Params{locationID});
}

}  // namespace database::ledger
