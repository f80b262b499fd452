/*
 * Checks that each stock balance agrees with the stock card in three ways: the stored
 * tbInvent.OnHand, the SQL form of the balance rule, and domain::ledgerBalance applied to the card
 * rows. check loads all three into maps keyed by item and location, optionally limited to given
 * keys. It then reports every mismatch through gtest without stopping at the first. The two public
 * overloads choose between the whole table and a list of keys.
 */
#include "support/LedgerCheck.h"

#include "database/ledger/BalanceRule.h"
#include "domain/BalanceRule.h"
#include "platform/db/Connection.h"

#include <QString>
#include <gtest/gtest.h>
#include <map>

using database::ledger::StockKey;

namespace test_support {

namespace {

// Stored figures are NUMERIC(19,5): compare at that scale (SQLite adds in binary doubles).
inv::Decimal figure(const QVariant& value) {
    // Rounding at five places hides binary sums: 0.1 plus 0.2 as doubles is 0.30000000000000004,
    // which becomes 0.30000, the stored scale.
    return value.isNull() ? inv::Decimal()
                          : inv::Decimal::fromDouble(value.toDouble()).roundedHalfAwayFromZero(5);
}

StockKey keyAt(const db::Recordset& rs) {
    return {rs.text(QStringLiteral("ItemID")), rs.text(QStringLiteral("LocationID"))};
}

void check(db::Connection& connection, const std::vector<StockKey>* touched) {
    using namespace database::ledger;
    // One condition and one parameter list serve all three queries, so each query aliases its
    // table as s. With no keys the condition is empty and no WHERE is added.
    const QString condition =
        touched ? keysCondition(QStringLiteral("s"), touched->size()) : QString();
    const QVariantList params = touched ? keysParams(*touched) : QVariantList();

    std::map<StockKey, inv::Decimal> onHand;
    db::Recordset rs = connection.open(
        QStringLiteral("SELECT s.ItemID, s.LocationID, s.OnHand FROM tbInvent s%1")
            .arg(condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition),
        params);
    for (int row = 0; row < rs.recordCount(); ++row) {
        rs.moveTo(row);
        onHand[keyAt(rs)] = figure(rs.value(QStringLiteral("OnHand")));
    }

    std::map<StockKey, inv::Decimal> bySql;
    rs = connection.open(ledgerBalancesSql(condition), params);
    for (int row = 0; row < rs.recordCount(); ++row) {
        rs.moveTo(row);
        bySql[keyAt(rs)] = figure(rs.value(QStringLiteral("LedgerBalance")));
    }

    // Each row carries what the domain rule reads, including whether adsReceiptSql gives 1 for it,
    // which is taken as an ADS receipt.
    std::map<StockKey, std::vector<domain::LedgerRow>> rows;
    rs = connection.open(
        QStringLiteral("SELECT s.ItemID, s.LocationID, s.TransDate, s.StockCardID, s.SummaryCode, "
                       "s.Quantity, s.Balance, %1 AS AdsReceipt FROM tbInvStockCard s%2")
            .arg(adsReceiptSql(QStringLiteral("s")),
                 condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition),
        params);
    for (int row = 0; row < rs.recordCount(); ++row) {
        rs.moveTo(row);
        rows[keyAt(rs)].push_back({rs.dateTime(QStringLiteral("TransDate")),
                                        rs.integer(QStringLiteral("StockCardID")),
                                        rs.text(QStringLiteral("SummaryCode")),
                                        figure(rs.value(QStringLiteral("Quantity"))),
                                        figure(rs.value(QStringLiteral("Balance"))),
                                        rs.integer(QStringLiteral("AdsReceipt")) == 1});
    }

    for (const auto& [key, cardRows] : rows) {
        const auto where = QStringLiteral("item %1 at location %2").arg(key.itemID, key.locationID);
        // Card rows with no balance row are a failure of their own, and the comparisons are
        // skipped for that key.
        if (!onHand.contains(key)) {
            ADD_FAILURE() << "The stock-card rows of " << where.toStdString() << " have no balance row.";
            continue;
        }
        const inv::Decimal byFunction = domain::ledgerBalance(cardRows).roundedHalfAwayFromZero(5);
        // Both sides are rounded to five places and compared as text, so a failure prints both
        // values exactly.
        EXPECT_EQ(bySql[key].toString(), byFunction.toString())
            << "The two forms of the balance rule differ for " << where.toStdString();
        EXPECT_EQ(onHand[key].toString(), byFunction.toString())
            << "OnHand differs from the stock card for " << where.toStdString();
    }
    // A balance row with no card rows passes only when its OnHand is zero.
    for (const auto& [key, balance] : onHand)
        if (!rows.contains(key))
            EXPECT_TRUE(balance.isZero())
                << "OnHand of item " << key.itemID.toStdString() << " at location "
                << key.locationID.toStdString() << " is " << balance.toString().toStdString()
                << " without a stock-card row.";
}

}  // namespace

void expectLedgerMatchesBalances(db::Connection& connection) { check(connection, nullptr); }

void expectLedgerMatchesBalances(db::Connection& connection, const std::vector<StockKey>& touched) {
    // An empty list is reported as a failure instead of being turned into a query.
    if (touched.empty()) {
        ADD_FAILURE() << "No item and location to check was given.";
        return;
    }
    check(connection, &touched);
}

}  // namespace test_support
