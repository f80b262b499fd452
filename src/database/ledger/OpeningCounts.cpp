/*
 * Gives an opening count to each balance row whose nonzero OnHand has no stock-card row behind it.
 * It first reads the affected items in item order. Then, for each block of items, it locks them,
 * moves the rows' last count on to the moment, and inserts one stock-card row per such balance
 * row.
 */
#include "database/ledger/OpeningCounts.h"

#include "database/ledger/BalanceLock.h"
#include "platform/db/Connection.h"

#include <QStringList>

namespace database::ledger {

namespace {

// Bounds the placeholders of one IN list: 1,200 items run as blocks of 500, 500 and 200.
constexpr qsizetype kItemsPerStatement = 500;

// The balance rows of `alias` whose OnHand has no stock-card row behind it.
QString unexplained(const QString& alias) {
    // COALESCE makes a null OnHand count as 0, so such rows are never picked up.
    return QStringLiteral("COALESCE(%1.OnHand, 0) <> 0 AND NOT EXISTS (SELECT 1 FROM tbInvStockCard s "
                          "WHERE s.LocationID = %1.LocationID AND s.ItemID = %1.ItemID)")
        .arg(alias);
}

}  // namespace

int writeOpeningCounts(db::Connection& connection, const QDateTime& moment, const QString& userID) {
    const db::Recordset found = connection.open(
        QStringLiteral("SELECT DISTINCT I.ItemID FROM tbInvent I WHERE %1 ORDER BY I.ItemID").arg(unexplained(QStringLiteral("I"))));
    QStringList items;
    for (int row = 0; row < found.recordCount(); ++row)
        items << found.valueAt(row, 0).toString();

    int written = 0;
    for (qsizetype first = 0; first < items.size(); first += kItemsPerStatement) {
        const QStringList chunk = items.mid(first, kItemsPerStatement);
        // The items were read sorted by ItemID, so successive blocks take their locks in item
        // order.
        lockStock(connection, {}, chunk);
        QStringList marks;
        marks.fill(QStringLiteral("?"), chunk.size());
        const QString inChunk = QStringLiteral("ItemID IN (%1)").arg(marks.join(QStringLiteral(", ")));
        const QVariantList chunkItems(chunk.begin(), chunk.end());
        // This must run before the insert. The insert dates its rows from LastInventoryCount, and
        // once the stock-card rows exist the condition no longer matches. A row already counted
        // after the moment is left alone, so its opening row carries that later date.
        connection.execute(QStringLiteral("UPDATE tbInvent SET ManualCount = OnHand, LastInventoryCount = ? WHERE %1 "
                                          "AND %2 AND (LastInventoryCount IS NULL OR LastInventoryCount < ?)")
                               .arg(inChunk, unexplained(QStringLiteral("tbInvent"))),
                           QVariantList{moment} + chunkItems + QVariantList{moment});
        // Adds the number of stock-card rows inserted for this block; these sums are what the
        // function returns.
        written += connection.execute(
            QStringLiteral("INSERT INTO tbInvStockCard (LocationID, ItemID, TransDate, Quantity, RefNum, ItemType, "
                           "SummaryCode, NetCost, UserID, Balance) "
                           "SELECT I.LocationID, I.ItemID, I.LastInventoryCount, I.OnHand, 'PC-OPENING', 'P', 'AD', "
                           "M.AverageCost, ?, I.OnHand FROM tbInvent I LEFT OUTER JOIN tbInvMaster M ON M.ItemID = I.ItemID "
                           "WHERE I.%1 AND %2")
                .arg(inChunk, unexplained(QStringLiteral("I"))),
            QVariantList{userID} + chunkItems);
    }
    return written;
}

}  // namespace database::ledger
