#include "reports/stock_card/StockCardData.h"

#include "database/rights/RequiredRight.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"

namespace reports {

namespace {

db::Params procedureArgs(const StockCardRequest& request) {
    return {request.locationID.trimmed(), request.itemID.trimmed(), request.start, request.end};
}

StockCardTotals::Figures figures(const db::Recordset& row, const char* name, bool withSales = false) {
    const QString kind = QString::fromLatin1(name);
    return {row.decimal(QStringLiteral("Qty") + kind), row.decimal(QStringLiteral("Cost") + kind),
            withSales ? row.decimal(QStringLiteral("Sales") + kind) : inv::Decimal()};
}

}  // namespace

db::Recordset listStockCard(db::Connection& connection, const StockCardRequest& request) {
    return connection.call(request.ascending ? QStringLiteral("sp_Inv_StockCardList_ASC")
                                             : QStringLiteral("sp_Inv_StockCardList"),
                           procedureArgs(request));
}

StockCardTotals readStockCardTotals(db::Connection& connection, const StockCardRequest& request) {
    const db::Recordset row = connection.call(QStringLiteral("sp_Inv_StockCardSummary"), procedureArgs(request));
    StockCardTotals totals;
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
    db::Transaction transaction(connection);
    database::requireRight(connection, database::Right::StockCardBalance);
    connection.call(QStringLiteral("sp_Inv_UpdateBalance"), {itemID.trimmed(), locationID.trimmed()});
    transaction.commit();
}

}  // namespace reports
