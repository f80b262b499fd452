/*
 * Builds For Order figures: how much of each item a location should order over a period. Each list
 * walks the location's items through forEachForOrderItem and copies the computed ForOrderItem
 * fields into a recordset row. That call gets a selection, a period and the mode read by
 * forOrderMode. Periods come either from the caller or from defaultForOrderPeriod on the server's
 * current date. The chart list also merges in each item's latest requisition, which is gathered in
 * one pass beforehand. The same AMC SQL is reused to rewrite tbInvent.AveConsumption for a whole
 * location inside a transaction.
 */
#include "database/procedures/ForOrderItems.h"
#include "database/procedures/PeriodText.h"
#include "database/procedures/PurchaseOrderProcedures.h"
#include "database/procedures/RequisitionProcedures.h"
#include "platform/core/Decimal.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"

#include <QHash>

namespace database {

namespace {

// Formats a date at midnight with periodText, the same formatting the requisition dates get.
QString periodDateText(QDate date) { return periodText(QDateTime(date, QTime(0, 0))).toString(); }

// The period given, or the default For Order period's dates where the caller has none.
ForOrderPeriod chosenPeriod(db::Connection& connection, QDate start, QDate end, const QString& procedure) {
    // Only a missing end is replaced, so a valid date from the caller is kept even if the other
    // one falls back to the default period.
    ForOrderPeriod period{start, end};
    if (!period.start.isValid() || !period.end.isValid()) {
        const ForOrderPeriod fallback = defaultForOrderPeriod(connection.serverNow().date());
        period.start = period.start.isValid() ? period.start : fallback.start;
        period.end = period.end.isValid() ? period.end : fallback.end;
    }
    // The order check runs after filling in. For example, a caller start later than the default
    // end throws error 13, tagged with the calling procedure's name.
    if (period.end < period.start)
        throw inv::Error(13, procedure, QStringLiteral("The For Order period is not valid."));
    return period;
}

// Fallback values used when an item has no requisition: an empty date and number, and a quantity
// of 0.
struct LastRequisition {
    QString date;
    QString number;
    double quantity = 0;
};

// Each item's latest requisition line at the location.
QHash<QString, LastRequisition> lastRequisitions(db::Connection& connection, const QString& locationID) {
    // Rows arrive oldest first, by date, record and sequence. Each insert replaces the item's
    // earlier entry, so the one left is the latest. Generic lines are skipped.
    QHash<QString, LastRequisition> last;
    // Streams through a cursor instead of loading every requisition line of the location at once.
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

// The chart's list (RequisitionProcedures.h) of the location's items, of one supplier when a code is given.
db::Recordset listForOrderByGLCode(db::Connection& connection, const QString& locationID,
                                   const QString& supplierID) {
    // This list always uses the default period from the server date; the caller cannot choose one.
    const ForOrderPeriod period = defaultForOrderPeriod(connection.serverNow().date());
    const int mode = forOrderMode(connection);
    // The requisition map is built before the walk, so the callback only looks items up in it.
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
    // ByGeneric order is passed for this chart, while sp_Inv_ForOrderList asks for ByName.
    forEachForOrderItem(
        connection,
        {.locationID = locationID, .supplierID = supplierID, .order = ForOrderSelection::Order::ByGeneric}, period,
        mode, [&](const ForOrderItem& item) {
            const domain::ForOrderInputs& in = item.inputs;
            // An item without a requisition gets a default-constructed entry: an empty date and
            // number and a quantity of 0.
            const LastRequisition requisition = requisitions.value(item.itemID);
            // WithGLCode is 1 exactly when the GL code is non-empty. SSL is the safety months
            // times the AMC: 2 months at an AMC of 15 gives 30.
            result.addRow({item.glCode.isEmpty() ? 0 : 1, item.glCode, item.caption, item.itemName, item.itemID,
                           startText, endText, item.packing, item.amc.toDouble(), in.onHand.toDouble(),
                           in.inTransit.toDouble(), (in.safetyMonths * item.amc).toDouble(), in.leadTime.toDouble(),
                           in.safetyMonths.toDouble(), in.isFloor ? 1 : 0, in.isCeiling ? 1 : 0,
                           in.manualFloor.toDouble(), in.manualCeiling.toDouble(), item.figures.quantity.toDouble(),
                           requisition.date, requisition.number, requisition.quantity});
        });
    return result;
}

}  // namespace

// (LocationID, supplier code, start date, end date): the For Order list of a new order, one row
// per active item of the location supplied by that supplier (every supplier when the code is
// empty), by item name: Code, ItemName, "Avg. Cons." (AMC), "Min. Stock", OnHand, Packing,
// "For Order" (the For Order quantity in whole units, zero and below included), Cost (of one
// unit), DownTime (the lead time in months), StartDate and EndDate ("MM/dd/yyyy"),
// MinimumOrAverage (the item's floor is its minimum stock level), then the unit an order line
// buys it in, UOM and UOMID. Every quantity counts the item's own unit.
db::Recordset sp_Inv_ForOrderList(db::Connection& connection, const QString& locationID, const QString& supplierID,
                                  QDate start, QDate end) {
    // Unlike chosenPeriod, this procedure has no default: a missing date or a reversed range
    // always throws error 13.
    if (!start.isValid() || !end.isValid() || end < start)
        throw inv::Error(13, QStringLiteral("sp_Inv_ForOrderList"), QStringLiteral("The For Order period is not valid."));
    const ForOrderPeriod period{start, end};
    db::Recordset result({QStringLiteral("Code"), QStringLiteral("ItemName"),
                          QStringLiteral("Avg. Cons."), QStringLiteral("Min. Stock"),
                          QStringLiteral("OnHand"), QStringLiteral("Packing"),
                          QStringLiteral("For Order"), QStringLiteral("Cost"),
                          QStringLiteral("DownTime"), QStringLiteral("StartDate"),
                          QStringLiteral("EndDate"), QStringLiteral("MinimumOrAverage"), QStringLiteral("UOM"),
                          QStringLiteral("UOMID")});
    const int mode = forOrderMode(connection);
    // The period texts are formatted once and repeated on every row.
    const QString startText = periodDateText(start);
    const QString endText = periodDateText(end);
    forEachForOrderItem(
        connection,
        {.locationID = locationID,
         .supplierID = supplierID,
         .order = ForOrderSelection::Order::ByName},
        period, mode, [&](const ForOrderItem& item) {
        result.addRow({item.itemID, item.itemName, item.amc.toDouble(), item.minimumStock.toDouble(),
                       item.inputs.onHand.toDouble(), item.packing, item.figures.quantity.toDouble(),
                       item.cost.toDouble(), item.inputs.leadTime.toDouble(), startText, endText,
                       item.byMinimumStock, item.unit, item.unitID});
        });
    return result;
}

// The chart list for all suppliers, because an empty supplier code is passed.
db::Recordset sp_Inv_ListForOrder_By_GLCode(db::Connection& connection, const QString& locationID) {
    return listForOrderByGLCode(connection, locationID, QString());
}

// The same chart, limited to one supplier's items.
db::Recordset sp_Inv_ListForOrder_By_GLCodePerSupplier(db::Connection& connection, const QString& locationID,
                                                       const QString& supplierID) {
    return listForOrderByGLCode(connection, locationID, supplierID);
}

std::optional<ForOrderItem> sp_Inv_Item_ForOrder(db::Connection& connection, const QString& itemID,
                                                 const QString& locationID, QDate start, QDate end) {
    // The period is resolved, and can throw, before the empty-item check, so a bad period is
    // reported even with no item.
    const ForOrderPeriod period = chosenPeriod(connection, start, end, QStringLiteral("sp_Inv_Item_ForOrder"));
    if (itemID.trimmed().isEmpty())
        return std::nullopt;
    std::optional<ForOrderItem> found;
    // The callback moves each item into found. If the selection produces several items the last
    // one is kept, and if it produces none the result is nullopt.
    forEachForOrderItem(connection, {.locationID = locationID, .itemID = itemID}, period, forOrderMode(connection),
                        [&](ForOrderItem& item) { found = std::move(item); });
    return found;
}

std::optional<inv::Decimal> sp_Inv_AMC(db::Connection& connection, const QString& itemID, const QString& locationID,
                                       const QString& /*summaryCode*/) {
    // Invalid dates are passed on purpose, so chosenPeriod falls back to the default period. The
    // summary code is ignored.
    const std::optional<ForOrderItem> item = sp_Inv_Item_ForOrder(connection, itemID, locationID, {}, {});
    return item ? std::optional(item->amc) : std::nullopt;
}

void sp_InvRecomputeGLCode(db::Connection& connection, const QString& locationID) {
    const QString location = locationID.trimmed();
    const ForOrderPeriod period = defaultForOrderPeriod(connection.serverNow().date());
    // The AMC subquery's parameters come first and the location is appended after them. This
    // matches the placeholder order: the subquery text is spliced in before the outer
    // tbInvent.LocationID = ?.
    QVariantList params = forOrderAmcParams(location, period);
    params << location;
    // The location-wide update runs in a transaction and is committed only if execute returns
    // without throwing.
    db::Transaction transaction(connection);
    // Only AveConsumption changes. Items at the location that have no row in the AMC subquery keep
    // their old value.
    connection.execute(QStringLiteral("UPDATE tbInvent SET AveConsumption = F.AMC "
                                      "FROM (%1) F WHERE tbInvent.ItemID = F.ItemID AND tbInvent.LocationID = ?")
                           .arg(forOrderAmcSql()),
                       params);
    transaction.commit();
}

std::optional<ForOrderItemInfo> sp_Inv_ForOrder_Item_Info(db::Connection& connection, const QString& itemID) {
    // The name and description are joined with a space and then trimmed. For example, name
    // "Paracetamol" with a null description gives "Paracetamol".
    const db::Recordset info = connection.open(
        QStringLiteral("SELECT M.ItemID, TRIM(COALESCE(M.ItemName, '') || ' ' || COALESCE(M.ItemDesc, '')) AS ItemName, "
                       "COALESCE(G.GenericName, '') AS Generic, COALESCE(M.GLCode, '') AS GLCode "
                       "FROM tbInvMaster M LEFT OUTER JOIN tbforGeneric G ON G.GenericID = M.GenericID "
                       "WHERE M.ItemID = ?"),
        {itemID.trimmed()});
    if (info.isEmpty())
        return std::nullopt;
    return ForOrderItemInfo{info.text(QStringLiteral("ItemID")), info.text(QStringLiteral("ItemName")),
                            info.text(QStringLiteral("Generic")), info.text(QStringLiteral("GLCode"))};
}

std::optional<GLCodeInfo> sp_Inv_GLCode_Info(db::Connection& connection, const QString& itemID, int /*kind*/) {
    const QString item = itemID.trimmed();
    if (item.isEmpty())
        return std::nullopt;
    // The latest PU entry is taken across every location, with no quantity filter, unlike the
    // receipt lookup in business_procedures.cpp. The item ID is bound twice, once for the subquery
    // and once for the outer filter.
    const db::Recordset info = connection.open(
        QStringLiteral("SELECT COALESCE(L.Quantity, 0) AS DQty, L.TransDate AS DDate, "
                       "COALESCE(U.UnitOfMeasure, '') AS UOM, COALESCE(CAST(M.UnitOfMeasureID AS VARCHAR(20)), '') AS UOM_ID, "
                       "COALESCE(M.ListCost, 0) AS ListCost FROM tbInvMaster M "
                       "LEFT OUTER JOIN tbInvUnitOfMeasure U ON U.UnitOfMeasureID = M.UnitOfMeasureID "
                       "LEFT OUTER JOIN (SELECT ItemID, TransDate, Quantity FROM tbInvStockCard "
                       "WHERE ItemID = ? AND SummaryCode = 'PU' ORDER BY TransDate DESC, StockCardID DESC LIMIT 1) L "
                       "ON L.ItemID = M.ItemID WHERE M.ItemID = ?"),
        {item, item});
    // An item missing from tbInvMaster gives nullopt. A master item that was never received still
    // gets a row, with DQty 0 and a null DDate.
    if (info.isEmpty())
        return std::nullopt;
    return GLCodeInfo{info.decimal(QStringLiteral("DQty")), info.dateTime(QStringLiteral("DDate")),
                      info.text(QStringLiteral("UOM")), info.text(QStringLiteral("UOM_ID")),
                      info.decimal(QStringLiteral("ListCost"))};
}

}  // namespace database
