/*
 * Fills report work tables before a report reads them. Three builders hand refillWorkTable a key
 * naming their table and a lambda that inserts the rows. The master list for a single location is
 * left wholly to a stored procedure. Location codes bound into the statements here are trimmed
 * first.
 */
#include "shell/WorkTableBuilders.h"

#include "database/procedures/ReportWorkTables.h"
#include "platform/db/Connection.h"

namespace shell {

using database::refillWorkTable;

void BuildMasterInventoryList(db::Connection& connection, const QString& locationID, const QDate& start,
                              const QDate& end) {
    // The location code is passed to the procedure untrimmed.
    database::sp_Inv_InsertMasterInventoryList(connection, locationID, start, end);
}

void BuildMasterInventoryConsolidated(db::Connection& connection, const QStringList& locationIDs,
                                      const QDate& start, const QDate& end) {
    // The loop adds one ? and one trimmed key per location; two locations give LocationID IN (?,
    // ?) with keys L1, L2.
    QVariantList keys;
    QStringList marks;
    for (const QString& id : locationIDs) {
        keys << id.trimmed();
        marks << QStringLiteral("?");
    }
    // inList appears twice, first inside the quantities-out subquery and then in the outer WHERE.
    // The bound values therefore run keys, start, end, keys; for two locations that is L1, L2,
    // start, end, L1, L2.
    const QString inList = QStringLiteral("LocationID IN (%1)").arg(marks.join(QStringLiteral(", ")));
    refillWorkTable(connection, database::kMasterInventoryList, [&] {
        // With no locations no insert runs at all, which also avoids an empty IN () list.
        if (keys.isEmpty())
            return;
        // The left join keeps every active item of the chosen locations, with QuantityOut null
        // where nothing went out. A null OnHand counts as 0.
        connection.execute(QStringLiteral("INSERT INTO tbInvRptMasterInvList (LocationID, ItemID, QuantityOut, OnHand) "
                                          "SELECT A.LocationID, A.ItemID, C.QuantityOut, COALESCE(A.OnHand, 0) "
                                          "FROM tbInvent A LEFT OUTER JOIN (%1) C "
                                          "ON C.LocationID = A.LocationID AND C.ItemID = A.ItemID "
                                          "WHERE A.%2 AND (A.ItemStatus = 0 OR A.ItemStatus IS NULL)")
                               .arg(database::quantitiesOutSql(inList), inList),
                           keys + QVariantList{start, end} + keys);
    });
}

void BuildIssuanceList(db::Connection& connection, const QString& locationID, const QDate& start,
                       const QDate& end) {
    refillWorkTable(connection, database::kIssuanceList, [&] {
        // Copies stock-card rows of summary code WD from the given location, stored under their
        // target location. The end date is exclusive, so passing the first of the next month
        // covers a whole month.
        connection.execute(QStringLiteral("INSERT INTO tbInvRptIssuance "
                                          "(LocationID, ItemID, AverageCost, Quantity, TransNum, TransDate) "
                                          "SELECT TargetLocationID, ItemID, NetCost, Quantity, RefNum, TransDate "
                                          "FROM tbInvStockCard WHERE LocationID = ? AND TransDate >= ? "
                                          "AND TransDate < ? AND SummaryCode = 'WD'"),
                           {locationID.trimmed(), start, end});
    });
}

void BuildFormularyList(db::Connection& connection, const QString& locationID) {
    refillWorkTable(connection, database::kFormularyList, [&] {
        // Grouping by ItemID with MAX over each column gives one row per item even if the joins
        // return several. Missing names become empty text and costs 0, Packing defaults to 1, and
        // AverageCost is rounded to 2 places.
        connection.execute(
            QStringLiteral("INSERT INTO tbInvRptFormulary (ItemID, ItemName, ItemDesc, OnHand, AverageCost, "
                           "PriceIn, PriceOut, GenericName, ClassificationName, ListCost, Packing) "
                           "SELECT A.ItemID, MAX(COALESCE(B.ItemName, '')), MAX(COALESCE(B.ItemDesc, '')), "
                           "MAX(COALESCE(A.OnHand, 0)), MAX(ROUND(COALESCE(B.AverageCost, 0), 2)), "
                           "MAX(COALESCE(A.SellingPriceIn, 0)), MAX(COALESCE(A.SellingPriceOut, 0)), "
                           "MAX(COALESCE(C.GenericName, '')), MAX(COALESCE(D.ClassificationName, '')), "
                           "MAX(COALESCE(B.ListCost, 0)), MAX(COALESCE(B.Packing, 1)) "
                           "FROM tbInvent A "
                           "LEFT OUTER JOIN tbInvMaster B ON B.ItemID = A.ItemID "
                           "LEFT OUTER JOIN tbforGeneric C ON C.GenericID = B.GenericID "
                           "LEFT OUTER JOIN %1 D ON D.Node_ID = C.GenericID "
                           "WHERE A.LocationID = ? AND (A.ItemStatus = 0 OR A.ItemStatus IS NULL) "
                           "GROUP BY A.ItemID")
                .arg(database::formularyPlacesSql()),
            {locationID.trimmed()});
    });
}

}  // namespace shell
