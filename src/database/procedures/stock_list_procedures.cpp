#include "database/procedures/StockListProcedures.h"

#include "database/ledger/BalanceRule.h"
#include "database/procedures/ForOrderItems.h"
#include "platform/core/Decimal.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

#include <QDateTime>
#include <QHash>
#include <algorithm>

namespace database {

namespace {

using Order = ForOrderSelection::Order;

// The quantity to order up to a whole unit.
inv::Decimal forOrder(const ForOrderItem& item) { return inv::wholeUnits(item.figures.quantity); }

// The group of an item by generic: its GL code's caption.
QString genericOf(const ForOrderItem& item) {
    return item.caption.isEmpty() ? QStringLiteral("(NO GENERIC)") : item.caption;
}

// Calls `visit` for each active item of the location with its figures over the default period.
void forEachItem(db::Connection& connection, const QString& locationID, int mode, bool byGeneric,
                 const std::function<void(ForOrderItem&)>& visit) {
    forEachForOrderItem(connection,
                        {.locationID = locationID, .order = byGeneric ? Order::ByGeneric : Order::ByName},
                        defaultForOrderPeriod(connection.serverNow().date()), mode, visit);
}

}  // namespace

db::Recordset sp_Inv_ForOrderReport(db::Connection& connection, const QString& locationID, const QString& mode,
                                    bool byGeneric) {
    db::Recordset result({QStringLiteral("GenericName"), QStringLiteral("GLCode"), QStringLiteral("ItemID"),
                          QStringLiteral("ItemName"), QStringLiteral("UnitOfMeasure"), QStringLiteral("Packing"),
                          QStringLiteral("AMC"), QStringLiteral("OnHand"), QStringLiteral("InTransit"),
                          QStringLiteral("Floor"), QStringLiteral("Ceiling"), QStringLiteral("ForOrder"),
                          QStringLiteral("Packs"), QStringLiteral("ListCost"), QStringLiteral("Amount"), QStringLiteral("Target")});
    const bool upToCeiling = mode.trimmed() == QLatin1String("B");
    const QString target = upToCeiling ? QStringLiteral("Ordered up to the ceiling") : QStringLiteral("Ordered up to the floor");
    forEachItem(connection, locationID, upToCeiling ? inv::UpToCeiling : inv::UpToFloor, byGeneric, [&](const ForOrderItem& item) {
        const inv::Decimal quantity = forOrder(item);
        if (quantity.sign() <= 0)
            return;
        const inv::ForOrderInputs& in = item.inputs;
        result.addRow({genericOf(item), item.glCode, item.itemID, item.itemName, item.unit, item.packing,
                       in.amc.toDouble(), in.onHand.toDouble(), in.inTransit.toDouble(),
                       item.figures.floor.toDouble(), item.figures.ceiling.toDouble(), quantity.toDouble(),
                       inv::wholeUnits(quantity, item.packing).toDouble(), item.cost.toDouble(),
                       (quantity * item.cost).roundedHalfAwayFromZero(2).toDouble(), target});
    });
    return result;
}

db::Recordset sp_Inv_BelowMinimumStock(db::Connection& connection, const QString& locationID, bool byGeneric) {
    const QString location = locationID.trimmed();
    const QString name =
        connection.scalar(QStringLiteral("SELECT Location FROM tbInvLocation WHERE LocationID = ?"), {location})
            .toString();
    QHash<QString, double> warehouses;
    const db::Recordset stock = connection.open(
        QStringLiteral("SELECT I.ItemID, SUM(COALESCE(I.OnHand, 0)) FROM tbInvent I "
                       "INNER JOIN tbInvLocation L ON L.LocationID = I.LocationID "
                       "WHERE L.IsWareHouse = 0 AND (L.Status IS NULL OR L.Status <> 'I') AND I.LocationID <> ? "
                       "AND I.ItemID IN (SELECT ItemID FROM tbInvent WHERE LocationID = ?) GROUP BY I.ItemID"),
        {location, location});
    for (int row = 0; row < stock.recordCount(); ++row)
        warehouses.insert(stock.valueAt(row, 0).toString(), stock.valueAt(row, 1).toDouble());
    db::Recordset result({QStringLiteral("Location"), QStringLiteral("GenericName"), QStringLiteral("ItemID"),
                          QStringLiteral("ItemName"), QStringLiteral("UnitOfMeasure"), QStringLiteral("AMC"),
                          QStringLiteral("OnHand"), QStringLiteral("InTransit"), QStringLiteral("Floor"),
                          QStringLiteral("Ceiling"), QStringLiteral("BelowFloor"), QStringLiteral("ForOrder"),
                          QStringLiteral("WarehouseStock")});
    forEachItem(connection, location, forOrderMode(connection), byGeneric, [&](const ForOrderItem& item) {
        const inv::ForOrderInputs& in = item.inputs;
        if (in.onHand >= item.figures.floor)
            return;
        result.addRow({name, genericOf(item), item.itemID, item.itemName, item.unit, in.amc.toDouble(),
                       in.onHand.toDouble(), in.inTransit.toDouble(), item.figures.floor.toDouble(),
                       item.figures.ceiling.toDouble(), (item.figures.floor - in.onHand).toDouble(),
                       std::max(forOrder(item), inv::Decimal(0)).toDouble(), warehouses.value(item.itemID)});
    });
    return result;
}

db::Recordset sp_Inv_InventoryAsOf(db::Connection& connection, const QString& locationID, const QDate& day) {
    const QString location = locationID.trimmed();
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
