/*
 * Fills the master inventory list work table, which the inventory reports read. refillWorkTable
 * wraps every fill in one transaction: it makes a private copy of the table, empties it, runs the
 * filler and commits. Each filler builds a per-item source of location, item, quantity out, on
 * hand and average cost. masterListInsert then adds item master, generic, classification, supplier
 * and unit details and the rounded total cost. quantitiesOutSql counts stock card movements from
 * the start date up to, but not including, the end date.
 */
#include "database/procedures/ReportWorkTables.h"

#include "platform/db/Connection.h"
#include "platform/db/PrivateTable.h"

namespace database {

namespace {

using db::Dialect;

// The list's rows from a source of LocationID, ItemID, QuantityOut, OnHand and AverageCost per
// item (alias X), with what the item master and its code tables tell of each item.
QString masterListInsert(const QString& source) {
    // Placeholders are filled as %1 formulary places, %2 the rounded OnHand × AverageCost, and %3
    // the source. Every join is a left outer join, so a source row whose item has no master record
    // is still inserted, with blank names.
    return QStringLiteral(
               "INSERT INTO tbInvRptMasterInvList (LocationID, ItemID, ItemName, ItemDesc, GenericName, "
               "ClassificationName, Node_Key, ItemClassificationName, SupplierID, SupplierName, UnitOfMeasure, "
               "Packing, QuantityOut, OnHand, AverageCost, ListCost, TotalCost) "
               "SELECT X.LocationID, X.ItemID, COALESCE(M.ItemName, ''), COALESCE(M.ItemDesc, ''), G.GenericName, "
               "N.ClassificationName, N.Node_Key, "
               "C.ItemClassificationName, M.SupplierID, S.SupplierName, U.UnitOfMeasure, M.Packing, "
               "X.QuantityOut, X.OnHand, X.AverageCost, M.ListCost, %2 "
               "FROM (%3) X "
               "LEFT OUTER JOIN tbInvMaster M ON M.ItemID = X.ItemID "
               "LEFT OUTER JOIN tbforGeneric G ON G.GenericID = M.GenericID "
               "LEFT OUTER JOIN %1 N ON N.Node_ID = M.GenericID "
               "LEFT OUTER JOIN tbInvClassification C ON C.ItemClassificationID = M.ItemClassificationID "
               "LEFT OUTER JOIN tbInvSupplier S ON S.SupplierID = M.SupplierID "
               "LEFT OUTER JOIN tbInvUnitOfMeasure U ON U.UnitOfMeasureID = M.UnitOfMeasureID")
        .arg(formularyPlacesSql(), Dialect::roundedToScale(QStringLiteral("X.OnHand * X.AverageCost")), source);
}

// An item whose status is NULL counts as active, the same as status 0.
const QString kActiveItem = QStringLiteral("(I.ItemStatus = 0 OR I.ItemStatus IS NULL)");

// The location is trimmed once and bound twice.
void fillLocationList(db::Connection& connection, const QString& locationID, const QDate& start, const QDate& end) {
    const QString location = locationID.trimmed();
    refillWorkTable(connection, kMasterInventoryList, [&] {
        // Parameters bind in text order: the location and dates go to the quantities-out subquery
        // (LocationID, TransDate >= start, TransDate < end), and the final location goes to
        // I.LocationID. Items with no movement get a NULL QuantityOut.
        connection.execute(
            masterListInsert(QStringLiteral("SELECT I.LocationID, I.ItemID, O.QuantityOut, "
                                            "COALESCE(I.OnHand, 0) AS OnHand, COALESCE(I.AverageCost, 0) AS AverageCost "
                                            "FROM tbInvent I LEFT OUTER JOIN (%1) O ON O.ItemID = I.ItemID "
                                            "WHERE I.LocationID = ? AND %2")
                                 .arg(quantitiesOutSql(QStringLiteral("LocationID = ?")), kActiveItem)),
            {location, start, end, location});
    });
}

}  // namespace

// The order is copy, delete, fill, commit. The commit is reached only if fill returns without
// throwing.
void refillWorkTable(db::Connection& connection, const QString& table, const std::function<void()>& fill) {
    db::Transaction transaction(connection);
    db::makePrivateCopy(connection, table);
    connection.execute(QStringLiteral("DELETE FROM %1").arg(table));
    fill();
    transaction.commit();
}

// Each placeholder in locationCondition binds before the two date parameters. PC and CC rows are
// subtracted; for example, PH 10 and CC 3 for one item give a QuantityOut of 7. Summary codes
// other than the five listed are ignored.
QString quantitiesOutSql(const QString& locationCondition) {
    return QStringLiteral(
               "SELECT LocationID, ItemID, "
               "%1 AS QuantityOut FROM tbInvStockCard "
               "WHERE %2 AND TransDate >= ? AND TransDate < ? AND SummaryCode IN ('PH', 'CS', 'WD', 'PC', 'CC') "
               "GROUP BY LocationID, ItemID")
        .arg(Dialect::roundedToScale(
                 QStringLiteral("SUM(CASE WHEN SummaryCode IN ('PC', 'CC') THEN -Quantity ELSE Quantity END)")),
             locationCondition);
}

// Gives each Node_Type 2 node the name of its top classification. A dotted key matches an undotted
// classification key followed by '.', so '12.3' matches '12'. An undotted key matches the
// classification keyed by its first character, so 'A5' matches 'A'. MAX keeps one name when
// several match.
QString formularyPlacesSql() {
    return QStringLiteral(
        "(SELECT P.Node_ID, P.Node_Key, MAX(K.ClassificationName) AS ClassificationName "
        "FROM tbForNodes P LEFT OUTER JOIN tbforClassification K "
        "ON ((P.Node_Key LIKE '%.%' AND K.Node_Key NOT LIKE '%.%' "
        "AND SUBSTR(P.Node_Key, 1, LENGTH(K.Node_Key) + 1) = K.Node_Key || '.') "
        "OR (P.Node_Key NOT LIKE '%.%' AND K.Node_Key = SUBSTR(P.Node_Key, 1, 1))) "
        "WHERE P.Node_Type = 2 GROUP BY P.Node_ID, P.Node_Key)");
}

// Uses the same single-location fill as sp_Inv_MasterInventoryListFormulary.
void sp_Inv_InsertMasterInventoryList(db::Connection& connection, const QString& locationID, const QDate& start,
                                      const QDate& end) {
    fillLocationList(connection, locationID, start, end);
}

// Produces one row per item across active special areas (isSpecialArea = 1 and a status other than
// 'I'), with a NULL LocationID. Quantities out and on hand are summed, and the highest average
// cost is kept. Only the two dates are bound, because the location condition has no placeholder.
void sp_Inv_ConsolidateSpecialAreas(db::Connection& connection, const QDate& start, const QDate& end) {
    refillWorkTable(connection, kMasterInventoryList, [&] {
        connection.execute(
            masterListInsert(
                QStringLiteral("SELECT NULL AS LocationID, I.ItemID, SUM(O.QuantityOut) AS QuantityOut, "
                               "SUM(COALESCE(I.OnHand, 0)) AS OnHand, MAX(COALESCE(I.AverageCost, 0)) AS AverageCost "
                               "FROM tbInvent I "
                               "INNER JOIN tbInvLocation L ON L.LocationID = I.LocationID "
                               "LEFT OUTER JOIN (%1) O ON O.LocationID = I.LocationID AND O.ItemID = I.ItemID "
                               "WHERE L.isSpecialArea = 1 AND (L.Status IS NULL OR L.Status <> 'I') AND %2 "
                               "GROUP BY I.ItemID")
                    .arg(quantitiesOutSql(QStringLiteral("LocationID IN (SELECT LocationID FROM tbInvLocation "
                                                         "WHERE isSpecialArea = 1)")),
                         kActiveItem)),
            {start, end});
    });
}

// The location comes last here, but the result matches sp_Inv_InsertMasterInventoryList.
void sp_Inv_MasterInventoryListFormulary(db::Connection& connection, const QDate& start, const QDate& end,
                                         const QString& locationID) {
    fillLocationList(connection, locationID, start, end);
}

}  // namespace database
