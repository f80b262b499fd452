#include "database/procedures/DateArgument.h"
#include "database/procedures/ForOrderItems.h"
#include "database/procedures/PeriodText.h"
#include "database/procedures/Procedures.h"
#include "platform/core/Decimal.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"

#include <QHash>

namespace database {

namespace {

const QString kForOrderList = QStringLiteral("sp_Inv_ForOrderList");

QString periodDateText(QDate date) { return periodText(QDateTime(date, QTime(0, 0))).toString(); }

// A date argument, or the default For Order period's when the caller has none.
ForOrderPeriod chosenPeriod(db::Connection& connection, const QVariant& start, const QVariant& end,
                            const QString& procedure) {
    ForOrderPeriod period{dateArgument(start, procedure), dateArgument(end, procedure)};
    if (!period.start.isValid() || !period.end.isValid()) {
        const ForOrderPeriod fallback = defaultForOrderPeriod(connection.serverNow().date());
        period.start = period.start.isValid() ? period.start : fallback.start;
        period.end = period.end.isValid() ? period.end : fallback.end;
    }
    if (period.end < period.start)
        throw inv::Error(13, procedure, QStringLiteral("The For Order period is not valid."));
    return period;
}

// (LocationID, supplier code, start date, end date): the For Order list of a new order, one row
// per active item of the location supplied by that supplier (every supplier when the code is
// empty), by item name: Code, ItemName, "Avg. Cons." (AMC), "Min. Stock", OnHand, Packing,
// "For Order" (the For Order computation's quantity, zero and below included), Cost (of one
// unit), DownTime (the lead time in months), StartDate and EndDate ("MM/dd/yyyy") and
// MinimumOrAverage (the item's floor is its minimum stock level). Every quantity counts the
// item's own unit.
db::Recordset forOrderList(db::Connection& connection, const QVariantList& args) {
    const QDate start = dateArgument(args.value(2), kForOrderList);
    const QDate end = dateArgument(args.value(3), kForOrderList);
    if (!start.isValid() || !end.isValid() || end < start)
        throw inv::Error(13, kForOrderList, QStringLiteral("The For Order period is not valid."));
    const ForOrderPeriod period{start, end};
    db::Recordset result({QStringLiteral("Code"), QStringLiteral("ItemName"),
                          QStringLiteral("Avg. Cons."), QStringLiteral("Min. Stock"),
                          QStringLiteral("OnHand"), QStringLiteral("Packing"),
                          QStringLiteral("For Order"), QStringLiteral("Cost"),
                          QStringLiteral("DownTime"), QStringLiteral("StartDate"),
                          QStringLiteral("EndDate"), QStringLiteral("MinimumOrAverage")});
    const int mode = forOrderMode(connection);
    const QString startText = periodDateText(start);
    const QString endText = periodDateText(end);
    forEachForOrderItem(
        connection,
        {.locationID = args.value(0).toString(),
         .supplierID = args.value(1).toString(),
         .order = ForOrderSelection::Order::ByName},
        period, mode, [&](const ForOrderItem& item) {
        result.addRow({item.itemID, item.itemName, item.inputs.amc.toDouble(), item.minimumStock.toDouble(),
                       item.inputs.onHand.toDouble(), item.packing, item.figures.quantity.toDouble(),
                       item.cost.toDouble(), item.inputs.leadTime.toDouble(), startText, endText,
                       item.byMinimumStock});
        });
    return result;
}

struct LastRequisition {
    QString date;
    QString number;
    double quantity = 0;
};

// Each item's latest requisition line at the location.
QHash<QString, LastRequisition> lastRequisitions(db::Connection& connection, const QString& locationID) {
    QHash<QString, LastRequisition> last;
    db::Cursor rows = connection.stream(
        QStringLiteral("SELECT D.ItemID, H.RIVDate, H.RIVNumber, D.Qty FROM tbInvRIVDetails D "
                       "INNER JOIN tbInvRIVHeader H ON H.RecordNumber = D.RecordNumber "
                       "WHERE H.LocationID = ? AND COALESCE(D.Generic, 0) = 0 "
                       "ORDER BY H.RIVDate, H.RecordNumber, D.SequenceNumber"),
        {locationID.trimmed()});
    while (rows.next())
        last.insert(rows.text(QStringLiteral("ItemID")),
                    {periodText(rows.value(QStringLiteral("RIVDate"))).toString(),
                     rows.text(QStringLiteral("RIVNumber")), rows.number(QStringLiteral("Qty"))});
    return last;
}

// (LocationID[, supplier code]): the For Order chart's list over the default period, one row per
// active item of the location (of the supplier when a code is given), the items of one GL code
// together under their generic's caption (by caption, code and item name), then the items of no
// GL code by name. Every column holds a value: WithGLCode (1 or 0), GLCode, Description, "Item
// Name", ItemID, StartDate, EndDate ("MM/dd/yyyy"), Packing, AMC, BOH, IT, SSL (the safety stock:
// SSLMonths x AMC), LT, SSLMonths, IsFloor, IsCeiling, ManualFloor, ManualCeiling, ForOrder (the
// quantity to order, in the item's own unit), "PR Date", "PR #", "PR Qty" (the item's latest
// requisition at the location; "", "" and 0 without one).
db::Recordset listForOrderByGLCode(db::Connection& connection, const QString& locationID,
                                   const QString& supplierID) {
    const ForOrderPeriod period = defaultForOrderPeriod(connection.serverNow().date());
    const int mode = forOrderMode(connection);
    const QHash<QString, LastRequisition> requisitions = lastRequisitions(connection, locationID);
    db::Recordset result(
        {QStringLiteral("WithGLCode"), QStringLiteral("GLCode"), QStringLiteral("Description"),
         QStringLiteral("Item Name"), QStringLiteral("ItemID"), QStringLiteral("StartDate"),
         QStringLiteral("EndDate"), QStringLiteral("Packing"), QStringLiteral("AMC"), QStringLiteral("BOH"),
         QStringLiteral("IT"), QStringLiteral("SSL"), QStringLiteral("LT"), QStringLiteral("SSLMonths"),
         QStringLiteral("IsFloor"), QStringLiteral("IsCeiling"), QStringLiteral("ManualFloor"),
         QStringLiteral("ManualCeiling"), QStringLiteral("ForOrder"), QStringLiteral("PR Date"),
         QStringLiteral("PR #"), QStringLiteral("PR Qty")});
    const QString startText = periodDateText(period.start);
    const QString endText = periodDateText(period.end);
    forEachForOrderItem(
        connection,
        {.locationID = locationID, .supplierID = supplierID, .order = ForOrderSelection::Order::ByGeneric}, period,
        mode, [&](const ForOrderItem& item) {
            const inv::ForOrderInputs& in = item.inputs;
            const LastRequisition requisition = requisitions.value(item.itemID);
            result.addRow({item.glCode.isEmpty() ? 0 : 1, item.glCode, item.caption, item.itemName, item.itemID,
                           startText, endText, item.packing, in.amc.toDouble(), in.onHand.toDouble(),
                           in.inTransit.toDouble(), (in.safetyMonths * in.amc).toDouble(), in.leadTime.toDouble(),
                           in.safetyMonths.toDouble(), in.isFloor ? 1 : 0, in.isCeiling ? 1 : 0,
                           in.manualFloor.toDouble(), in.manualCeiling.toDouble(), item.figures.quantity.toDouble(),
                           requisition.date, requisition.number, requisition.quantity});
        });
    return result;
}

db::Recordset listForOrderAll(db::Connection& connection, const QVariantList& args) {
    return listForOrderByGLCode(connection, args.value(0).toString(), QString());
}

db::Recordset listForOrderPerSupplier(db::Connection& connection, const QVariantList& args) {
    return listForOrderByGLCode(connection, args.value(0).toString(), args.value(1).toString());
}

// (ItemID, LocationID, start date, end date): the item's For Order figures at the location over
// the period (the default For Order period for a date not given), one row when the location
// keeps the item: AMC, BOH, IsCeiling, ManualCeiling, Ceiling, IsFloor, ManualFloor, Floor, IT,
// Packing, SSL, LT, SSLMonths and ForOrder, every one a value.
db::Recordset itemForOrder(db::Connection& connection, const QVariantList& args) {
    const QString name = QStringLiteral("sp_Inv_Item_ForOrder");
    const ForOrderPeriod period = chosenPeriod(connection, args.value(2), args.value(3), name);
    const int mode = forOrderMode(connection);
    db::Recordset result({QStringLiteral("AMC"), QStringLiteral("BOH"), QStringLiteral("IsCeiling"),
                          QStringLiteral("ManualCeiling"), QStringLiteral("Ceiling"), QStringLiteral("IsFloor"),
                          QStringLiteral("ManualFloor"), QStringLiteral("Floor"), QStringLiteral("IT"),
                          QStringLiteral("Packing"), QStringLiteral("SSL"), QStringLiteral("LT"),
                          QStringLiteral("SSLMonths"), QStringLiteral("ForOrder")});
    const QString itemID = args.value(0).toString().trimmed();
    if (itemID.isEmpty())
        return result;
    forEachForOrderItem(connection, {.locationID = args.value(1).toString(), .itemID = itemID}, period, mode,
                        [&](const ForOrderItem& item) {
                            const inv::ForOrderInputs& in = item.inputs;
                            result.addRow({in.amc.toDouble(), in.onHand.toDouble(), in.isCeiling ? 1 : 0,
                                           in.manualCeiling.toDouble(), item.figures.ceiling.toDouble(),
                                           in.isFloor ? 1 : 0, in.manualFloor.toDouble(),
                                           item.figures.floor.toDouble(), in.inTransit.toDouble(), item.packing,
                                           (in.safetyMonths * in.amc).toDouble(), in.leadTime.toDouble(),
                                           in.safetyMonths.toDouble(), item.figures.quantity.toDouble()});
                        });
    return result;
}

// (ItemID, LocationID, summary code): AMC, the item's average monthly withdrawals at the location
// over the default For Order period; no row when the location does not keep the item.
db::Recordset itemAmc(db::Connection& connection, const QVariantList& args) {
    db::Recordset figures = itemForOrder(connection, {args.value(0), args.value(1), QVariant(), QVariant()});
    db::Recordset result({QStringLiteral("AMC")});
    if (!figures.isEmpty())
        result.addRow({figures.number(QStringLiteral("AMC"))});
    return result;
}

// (LocationID): stores the location's For Order data, each item's average monthly consumption
// over the default period (AveConsumption), in one statement.
db::Recordset recomputeGLCode(db::Connection& connection, const QVariantList& args) {
    const QString locationID = args.value(0).toString().trimmed();
    const ForOrderPeriod period = defaultForOrderPeriod(connection.serverNow().date());
    QVariantList params = forOrderAmcParams(locationID, period);
    params << locationID;
    db::Transaction transaction(connection);
    connection.execute(QStringLiteral("UPDATE tbInvent SET AveConsumption = F.AMC "
                                      "FROM (%1) F WHERE tbInvent.ItemID = F.ItemID AND tbInvent.LocationID = ?")
                           .arg(forOrderAmcSql()),
                       params);
    transaction.commit();
    return {};
}

}  // namespace

// (ItemID): the item's profile for the For Order detail: ItemID, "Item Name" (name and
// description), Generic (its generic's name, "" without one) and GLCode; no row for an unknown
// item.
db::Recordset forOrderItemInfo(db::Connection& connection, const QVariantList& args) {
    return connection.open(
        QStringLiteral("SELECT M.ItemID, TRIM(COALESCE(M.ItemName, '') || ' ' || COALESCE(M.ItemDesc, '')) AS \"Item Name\", "
                       "COALESCE(G.GenericName, '') AS Generic, COALESCE(M.GLCode, '') AS GLCode "
                       "FROM tbInvMaster M LEFT OUTER JOIN tbforGeneric G ON G.GenericID = M.GenericID "
                       "WHERE M.ItemID = ?"),
        {args.value(0).toString().trimmed()});
}

// (ItemID, 2): the item's latest delivery from a supplier at any location, DQty and DDate, with
// its unit (UOM, UOM_ID) and ListCost; DQty 0 and no DDate when it was never delivered. No row
// for a generic (an empty code) or an unknown item.
db::Recordset glCodeInfo(db::Connection& connection, const QVariantList& args) {
    return connection.open(
        QStringLiteral("SELECT COALESCE(L.Quantity, 0) AS DQty, L.TransDate AS DDate, "
                       "COALESCE(U.UnitOfMeasure, '') AS UOM, COALESCE(CAST(M.UnitOfMeasureID AS VARCHAR(20)), '') AS UOM_ID, "
                       "COALESCE(M.ListCost, 0) AS ListCost FROM tbInvMaster M "
                       "LEFT OUTER JOIN tbInvUnitOfMeasure U ON U.UnitOfMeasureID = M.UnitOfMeasureID "
                       "LEFT OUTER JOIN (SELECT ItemID, TransDate, Quantity FROM tbInvStockCard "
                       "WHERE ItemID = ? AND SummaryCode = 'PU' ORDER BY TransDate DESC, StockCardID DESC LIMIT 1) L "
                       "ON L.ItemID = M.ItemID WHERE M.ItemID = ?"),
        {args.value(0).toString().trimmed(), args.value(0).toString().trimmed()});
}

void registerForOrderProcedures() {
    auto& registry = db::ProcedureRegistry::instance();
    registry.add(kForOrderList, forOrderList);
    registry.add(QStringLiteral("sp_Inv_ListForOrder_By_GLCode"), listForOrderAll);
    registry.add(QStringLiteral("sp_Inv_ListForOrder_By_GLCodePerSupplier"), listForOrderPerSupplier);
    registry.add(QStringLiteral("sp_Inv_Item_ForOrder"), itemForOrder);
    registry.add(QStringLiteral("sp_Inv_AMC"), itemAmc);
    registry.add(QStringLiteral("sp_InvRecomputeGLCode"), recomputeGLCode);
    registry.add(QStringLiteral("sp_Inv_ForOrder_Item_Info"), forOrderItemInfo);
    registry.add(QStringLiteral("sp_Inv_GLCode_Info"), glCodeInfo);
}

}  // namespace database
