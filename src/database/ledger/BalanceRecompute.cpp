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

// The rows of `rows` whose running balance differs from the one stored, with the balance they
// should have. The rows of an item fall into runs, each starting at a count or credit memo (the
// first run may start without one): a run starts from its count's balance (0 without one) and
// adds the signed quantities of its rows in ledger order. Rows that need no change are dropped
// here, before any join, so that a run over balances already right reads the stock card once.
QString changedBalancesQuery(const Rows& rows) {
    const QString isCount =
        QStringLiteral("CASE WHEN s.SummaryCode IN ('%1') THEN 1 ELSE 0 END").arg(resettingCodes().join("', '"));
    return QStringLiteral(
               "SELECT StockCardID, RunningBalance FROM (SELECT StockCardID, OldBalance, %4 AS RunningBalance "
               "FROM (SELECT StockCardID, ItemID, TransDate, SignedQuantity, Run, OldBalance, "
               "MAX(CASE WHEN IsCount = 1 THEN CountBalance END) OVER (PARTITION BY ItemID, Run) AS Base "
               "FROM (SELECT StockCardID, ItemID, TransDate, IsCount, CountBalance, SignedQuantity, OldBalance, "
               "SUM(IsCount) OVER (PARTITION BY ItemID ORDER BY TransDate, StockCardID "
               "ROWS UNBOUNDED PRECEDING) AS Run "
               "FROM (SELECT s.StockCardID, s.ItemID, s.TransDate, s.Balance AS OldBalance, %1 AS IsCount, "
               "COALESCE(s.Balance, 0) AS CountBalance, %2 AS SignedQuantity "
               "FROM tbInvStockCard s WHERE %3) card) runs) based) balances "
               "WHERE OldBalance IS NULL OR OldBalance <> RunningBalance")
        .arg(isCount, signedQuantitySql(QStringLiteral("s")), rows.condition(QStringLiteral("s")),
             db::Dialect::roundedToScale(QStringLiteral("COALESCE(Base, 0) + SUM(SignedQuantity) OVER (PARTITION BY "
                                                        "ItemID, Run ORDER BY TransDate, StockCardID ROWS UNBOUNDED "
                                                        "PRECEDING)")));
}

// Writes the running balances of `rows` that differ. The rows written are named by the same
// condition as those computed, so that the database reads only them, not the whole stock card.
int writeRunningBalances(db::Connection& connection, const Rows& rows) {
    return connection.execute(
        QStringLiteral("UPDATE tbInvStockCard SET Balance = R.RunningBalance FROM (%1) R "
                       "WHERE tbInvStockCard.StockCardID = R.StockCardID AND %2")
            .arg(changedBalancesQuery(rows), rows.condition(QStringLiteral("tbInvStockCard"))),
        rows.params() + rows.params());
}

}  // namespace

int updateRunningBalances(db::Connection& connection, const QString& locationID, const ItemRange& range) {
    return writeRunningBalances(connection, {locationID, range, std::nullopt});
}

int updateItemRunningBalances(db::Connection& connection, const QString& locationID, const QString& itemID) {
    return writeRunningBalances(connection, {locationID, {}, itemID});
}

int recomputeOnHand(db::Connection& connection, const QString& locationID, const ItemRange& range) {
    const Rows rows{locationID, range, std::nullopt};
    // The balance rows first, in item order as postings lock them, so that a posting in flight
    // is either wholly in the figures or waits for them.
    connection.open(QStringLiteral("SELECT I.ItemID FROM tbInvent I WHERE %1 ORDER BY I.ItemID%2")
                        .arg(rows.condition(QStringLiteral("I")), connection.dialect().forUpdate()),
                    rows.params());
    writeRunningBalances(connection, rows);
    // The balance after an item's last row in ledger order is its balance by the rule.
    return connection.execute(
        QStringLiteral("UPDATE tbInvent SET OnHand = N.NewOnHand FROM (SELECT I.ItemID, "
                       "COALESCE((SELECT S.Balance FROM tbInvStockCard S WHERE S.LocationID = I.LocationID "
                       "AND S.ItemID = I.ItemID ORDER BY S.TransDate DESC, S.StockCardID DESC LIMIT 1), 0) "
                       "AS NewOnHand FROM tbInvent I WHERE %1) N "
                       "WHERE %2 AND tbInvent.ItemID = N.ItemID AND "
                       "(tbInvent.OnHand IS NULL OR tbInvent.OnHand <> N.NewOnHand)")
            .arg(rows.condition(QStringLiteral("I")), rows.condition(QStringLiteral("tbInvent"))),
        rows.params() + rows.params());
}

}  // namespace database::ledger
