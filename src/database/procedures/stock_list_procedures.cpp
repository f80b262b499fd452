/*
 * Builds one location's stock-list reports: items to order, items below their floor, and the
 * inventory as of a day. The first two share itemRows. It streams the for-order figures through
 * forEachForOrderItem and lets each report's visitor turn an item into a row or drop it. It then
 * puts the generic name from genericNames in front and can re-sort by generic name, giving an
 * in-memory Recordset. The as-of report is a single query that joins each item to its ledger
 * balance up to the end of the day.
 */
#include "database/procedures/StockListProcedures.h"

#include "database/ledger/BalanceRule.h"
#include "database/procedures/ForOrderItems.h"
#include "platform/core/Decimal.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

#include <QDateTime>
#include <QHash>
#include <algorithm>
#include <functional>
#include <vector>

namespace database {

namespace {

using Order = ForOrderSelection::Order;

// Each item's generic name, "(NO GENERIC)" for none.
QHash<QString, QString> genericNames(db::Connection& connection, const QString& locationID) {
    // Keyed by ItemID; a later row for the same item replaces the earlier one.
    QHash<QString, QString> names;
    const db::Recordset rows = connection.open(
        QStringLiteral("SELECT I.ItemID, COALESCE(NULLIF(G.GenericName, ''), '(NO GENERIC)') FROM tbInvent I "
                       "INNER JOIN tbInvMaster M ON M.ItemID = I.ItemID "
                       "LEFT OUTER JOIN tbforGeneric G ON G.GenericID = M.GenericID WHERE I.LocationID = ?"),
        {locationID});
    // The two columns are unnamed expressions, so they are read by position.
    for (int row = 0; row < rows.recordCount(); ++row)
        names.insert(rows.valueAt(row, 0).toString(), rows.valueAt(row, 1).toString());
    return names;
}

// The rows of the items of the location (each with its generic name first), by generic name when
// asked, else by item name; visit gives an item's row, or none to leave it out.
db::Recordset itemRows(db::Connection& connection, const QString& locationID, int mode, bool byGeneric,
                       QStringList columns, const std::function<QVariantList(const ForOrderItem&)>& visit) {
    const QHash<QString, QString> generics = genericNames(connection, locationID);
    // The generic is kept apart from the values so sorting does not have to dig it out of
    // values[0].
    struct Row {
        QString generic;
        QVariantList values;
    };
    std::vector<Row> rows;
    // Read first: the connection runs nothing else while the items stream.
    forEachForOrderItem(connection, {.locationID = locationID, .order = Order::ByName},
                        defaultForOrderPeriod(connection.serverNow().date()), mode, [&](const ForOrderItem& item) {
                            QVariantList values = visit(item);
                            // An empty list from the visitor drops the item from the report.
                            if (values.isEmpty())
                                return;
                            // An item that genericNames did not return also gets "(NO GENERIC)".
                            const QString generic = generics.value(item.itemID, QStringLiteral("(NO GENERIC)"));
                            values.prepend(generic);
                            rows.push_back({generic, std::move(values)});
                        });
    // Items arrive in name order. The stable sort keeps that order within each generic, and
    // without byGeneric the name order stands.
    if (byGeneric)
        std::stable_sort(rows.begin(), rows.end(),
                         [](const Row& a, const Row& b) { return a.generic < b.generic; });
    // This matches values.prepend above, so GenericName is column 0 in both the heading and every
    // row.
    columns.prepend(QStringLiteral("GenericName"));
    db::Recordset result(columns);
    for (const Row& row : rows)
        result.addRow(row.values);
    return result;
}

}  // namespace

db::Recordset sp_Inv_ForOrderReport(db::Connection& connection, const QString& locationID, const QString& mode,
                                    bool byGeneric) {
    // Only "B" (after trimming) orders up to the ceiling; any other mode, empty included, orders
    // up to the floor.
    const bool upToCeiling = mode.trimmed() == QLatin1String("B");
    return itemRows(
        connection, locationID.trimmed(), upToCeiling ? domain::UpToCeiling : domain::UpToFloor, byGeneric,
        {QStringLiteral("GLCode"), QStringLiteral("ItemID"), QStringLiteral("ItemName"), QStringLiteral("UnitOfMeasure"),
         QStringLiteral("Packing"), QStringLiteral("AMC"), QStringLiteral("OnHand"), QStringLiteral("InTransit"),
         QStringLiteral("Floor"), QStringLiteral("Ceiling"), QStringLiteral("ForOrder"), QStringLiteral("Packs"),
         QStringLiteral("ListCost"), QStringLiteral("Amount")},
        [&](const ForOrderItem& item) -> QVariantList {
            const inv::Decimal quantity = item.figures.quantity;
            // Items with nothing to order, a quantity of zero or less, are left out.
            if (quantity.sign() <= 0)
                return {};
            const domain::ForOrderInputs& in = item.inputs;
            // Amount is rounded half away from zero to 2 places: 3 at 12.345 gives 37.035, shown
            // as 37.04.
            return {item.glCode, item.itemID, item.itemName, item.unit, item.packing, item.amc.toDouble(),
                    in.onHand.toDouble(), in.inTransit.toDouble(), item.figures.floor.toDouble(),
                    item.figures.ceiling.toDouble(), quantity.toDouble(),
                    domain::forOrderPacks(quantity, item.packing).toDouble(), item.cost.toDouble(),
                    (quantity * item.cost).roundedHalfAwayFromZero(2).toDouble()};
        });
}

db::Recordset sp_Inv_BelowMinimumStock(db::Connection& connection, const QString& locationID, bool byGeneric) {
    const QString location = locationID.trimmed();
    // For each item the location stocks, the on-hand total at every other active location whose
    // IsWareHouse is 0.
    QHash<QString, double> warehouses;
    const db::Recordset stock = connection.open(
        QStringLiteral("SELECT I.ItemID, SUM(COALESCE(I.OnHand, 0)) FROM tbInvent I "
                       "INNER JOIN tbInvLocation L ON L.LocationID = I.LocationID "
                       "WHERE L.IsWareHouse = 0 AND (L.Status IS NULL OR L.Status <> 'I') AND I.LocationID <> ? "
                       "AND I.ItemID IN (SELECT ItemID FROM tbInvent WHERE LocationID = ?) GROUP BY I.ItemID"),
        {location, location});
    for (int row = 0; row < stock.recordCount(); ++row)
        warehouses.insert(stock.valueAt(row, 0).toString(), stock.valueAt(row, 1).toDouble());
    // The order mode comes from forOrderMode here, not from a caller's argument as in the
    // for-order report.
    return itemRows(
        connection, location, forOrderMode(connection), byGeneric,
        {QStringLiteral("ItemID"), QStringLiteral("ItemName"), QStringLiteral("UnitOfMeasure"), QStringLiteral("AMC"),
         QStringLiteral("OnHand"), QStringLiteral("InTransit"), QStringLiteral("Floor"), QStringLiteral("Ceiling"),
         QStringLiteral("BelowFloor"), QStringLiteral("ForOrder"), QStringLiteral("WarehouseStock")},
        [&](const ForOrderItem& item) -> QVariantList {
            const domain::ForOrderInputs& in = item.inputs;
            // Only items strictly below their floor are kept; on hand equal to the floor is left
            // out.
            if (in.onHand >= item.figures.floor)
                return {};
            // BelowFloor is floor less on hand (floor 20, on hand 5 gives 15). A negative order
            // quantity is shown as 0.
            return {item.itemID, item.itemName, item.unit, item.amc.toDouble(), in.onHand.toDouble(),
                    in.inTransit.toDouble(), item.figures.floor.toDouble(), item.figures.ceiling.toDouble(),
                    (item.figures.floor - in.onHand).toDouble(),
                    std::max(item.figures.quantity, inv::Decimal(0)).toDouble(), warehouses.value(item.itemID)};
        });
}

db::Recordset sp_Inv_InventoryAsOf(db::Connection& connection, const QString& locationID, const QDate& day) {
    // Rows before midnight of the next day are counted, so the whole of day is included. Items
    // with no ledger rows show 0 on hand. Only items whose ItemStatus is 0 or null appear.
    const QString location = locationID.trimmed();
    // The parameters follow the placeholders: location and cutoff for the balance subquery, then
    // location again for the outer WHERE.
    return connection.open(
        QStringLiteral("SELECT COALESCE(C.ItemClassificationName, '(NO CLASSIFICATION)') AS Classification, "
                       "I.ItemID, COALESCE(M.ItemName, '') AS ItemName, COALESCE(M.ItemDesc, '') AS ItemDesc, "
                       "COALESCE(U.UnitOfMeasure, '') AS UnitOfMeasure, COALESCE(B.LedgerBalance, 0) AS OnHand, "
                       "COALESCE(I.AverageCost, 0) AS AverageCost, %1 AS TotalCost "
                       "FROM tbInvent I "
                       "LEFT OUTER JOIN (%2) B ON B.ItemID = I.ItemID "
                       "LEFT OUTER JOIN tbInvMaster M ON M.ItemID = I.ItemID "
                       "LEFT OUTER JOIN tbInvClassification C ON C.ItemClassificationID = M.ItemClassificationID "
                       "LEFT OUTER JOIN tbInvUnitOfMeasure U ON U.UnitOfMeasureID = M.UnitOfMeasureID "
                       "WHERE I.LocationID = ? AND (I.ItemStatus = 0 OR I.ItemStatus IS NULL) "
                       "ORDER BY Classification, ItemName, ItemDesc, I.ItemID")
            .arg(db::Dialect::roundedToScale(
                     QStringLiteral("COALESCE(B.LedgerBalance, 0) * COALESCE(I.AverageCost, 0)")),
                 ledger::ledgerBalancesSql(QStringLiteral("s.LocationID = ? AND s.TransDate < ?"))),
        {location, QDateTime(day.addDays(1), QTime(0, 0)), location});
}

}  // namespace database
