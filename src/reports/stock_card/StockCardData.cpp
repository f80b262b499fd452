/*
 * Reads one item's stock card at one location through the stock card procedures: the listing, the
 * period's totals by kind of movement, and the recompute of running balances. Each reading takes
 * the same request, which cardPeriod turns into the procedures' period.
 */
#include "reports/stock_card/StockCardData.h"

#include "database/ledger/BalanceRecompute.h"
#include "database/procedures/StockCardProcedures.h"
#include "database/rights/RequiredRight.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"

namespace reports {

namespace {

database::StockCardPeriod cardPeriod(const StockCardRequest& request) {
    return {request.locationID, request.itemID, request.start, request.end};
}

// Each kind names three columns by prefix: "SoldIn" reads QtySoldIn, CostSoldIn and, with
// withSales, SalesSoldIn. Without withSales, sales stays a default Decimal.
StockCardTotals::Figures figures(const db::Recordset& row, const char* name, bool withSales = false) {
    const QString kind = QString::fromLatin1(name);
    return {row.decimal(QStringLiteral("Qty") + kind), row.decimal(QStringLiteral("Cost") + kind),
            withSales ? row.decimal(QStringLiteral("Sales") + kind) : inv::Decimal()};
}

}  // namespace

db::Recordset listStockCard(db::Connection& connection, const StockCardRequest& request) {
    // The order choice only picks the procedure; both take the same period.
    return request.ascending ? database::sp_Inv_StockCardList_ASC(connection, cardPeriod(request))
                             : database::sp_Inv_StockCardList(connection, cardPeriod(request));
}

StockCardTotals readStockCardTotals(db::Connection& connection, const StockCardRequest& request) {
    const db::Recordset row = database::sp_Inv_StockCardSummary(connection, cardPeriod(request));
    StockCardTotals totals;
    // No row leaves every figure at its default and found false.
    if (row.recordCount() == 0)
        return totals;
    totals.found = true;
    totals.transferOut = figures(row, "Withdrawn");
    totals.transferIn = figures(row, "InDept");
    totals.receivedFromSupplier = figures(row, "InSupplier");
    totals.returnedToSupplier = figures(row, "Returned");
    totals.adjustments = figures(row, "Adjust1");
    totals.inpatientCharge = figures(row, "SoldIn", true);
    totals.outpatientCharge = figures(row, "SoldOut", true);
    totals.outpatientCash = figures(row, "SoldCash", true);
    return totals;
}

void recomputeStockCardBalances(db::Connection& connection, const QString& itemID, const QString& locationID) {
    // The right is checked inside the transaction, and commit is reached only when both the check
    // and the update return. Both IDs are trimmed before the update.
    db::Transaction transaction(connection);
    database::requireRight(connection, database::Right::StockCardBalance);
    database::ledger::updateItemRunningBalances(connection, locationID.trimmed(), itemID.trimmed());
    transaction.commit();
}

}  // namespace reports
