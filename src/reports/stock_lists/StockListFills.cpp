/*
 * Fills one location's price list work table and reads one location flag. Both trim the location
 * code before binding it as a parameter, and the insert runs inside refillWorkTable's callback for
 * kPriceList.
 */
#include "reports/stock_lists/StockListFills.h"

#include "database/procedures/ReportWorkTables.h"
#include "platform/db/Connection.h"

namespace reports {

void fillPriceList(db::Connection& connection, const QString& locationID) {
    database::refillWorkTable(connection, database::kPriceList, [&] {
        // Starts from the location's tbInvent rows, so only items kept there appear. The left
        // joins keep an item with no master or classification row, its names falling back to ''.
        connection.execute(
            QStringLiteral("INSERT INTO tbInvRptPriceList (ItemID, ItemName, ItemDesc, OnHand, PriceOut, PriceIn, "
                           "ItemClassification, Listcost, MarkupIn, MarkupOut, Packing) "
                           "SELECT A.ItemID, COALESCE(B.ItemName, ''), COALESCE(B.ItemDesc, ''), "
                           "COALESCE(A.OnHand, 0), COALESCE(A.SellingPriceOut, 0), COALESCE(A.SellingPriceIn, 0), "
                           "COALESCE(C.ItemClassificationName, ''), B.ListCost, A.Markup_In, A.Markup_Out, B.Packing "
                           "FROM tbInvent A "
                           "LEFT OUTER JOIN tbInvMaster B ON B.ItemID = A.ItemID "
                           "LEFT OUTER JOIN tbInvClassification C ON C.ItemClassificationID = B.ItemClassificationID "
                           "WHERE A.LocationID = ? AND (A.ItemStatus = 0 OR A.ItemStatus IS NULL)"),
            {locationID.trimmed()});
    });
}

// A null flag reads 0 through COALESCE, and any value other than 1 counts as not supplied.
bool isWarehouseSupplied(db::Connection& connection, const QString& locationID) {
    return connection
               .scalar(QStringLiteral("SELECT COALESCE(isWarehouseSupplied, 0) FROM tbInvLocation WHERE LocationID = ?"),
                       {locationID.trimmed()})
               .toInt() == 1;
}

}  // namespace reports
