#include "database/procedures/ForOrderItems.h"

#include "domain/ConsumptionPeriod.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

#include <QDateTime>
#include <algorithm>

namespace database {

namespace {

// The AMC as shown and stored: what the period's withdrawals give per month, to the stored scale
// (its months are counted once per period and bound). The For Order computation takes the
// withdrawals themselves and divides once, exactly.
const QString kAmc = db::Dialect::roundedToScale(QStringLiteral("COALESCE(C.Consumed, 0) * 1.0 / ?"));

// The withdrawals of the location in the period, per item (%1: narrowed to one item).
const QString kConsumption = QStringLiteral(
    "LEFT OUTER JOIN (SELECT ItemID, SUM(Quantity) AS Consumed FROM tbInvStockCard "
    "WHERE LocationID = ? AND SummaryCode = 'WD' AND TransDate >= ? AND TransDate < ? %1 "
    "GROUP BY ItemID) C ON C.ItemID = I.ItemID ");

// Per item: its AMC, its withdrawals, stock, what is on order and not yet received at the
// location, its unit, its lead time (the item's own delivery months, else its supplier's, else
// the site's), its safety months (its supplier's, else the site's), the floor and ceiling set by
// hand, and, when it has a minimum stock level, whether the location's latest order of it
// followed that level. One pass over the period's stock-card rows of the location, and one over
// its order lines for the latest order of each item, however many items. (The status tests name
// their columns bare, so that PostgreSQL estimates how many items pass and joins the consumption
// by hash, not once per item.)
const QString kItems = QStringLiteral(
    "SELECT M.ItemID, M.ItemName, %6 AS GLCode, %1 AS AMC, COALESCE(C.Consumed, 0) AS Consumed, "
    "COALESCE(I.OnHand, 0) AS BOH, COALESCE(T.InTransit, 0) AS IT, "
    "COALESCE(NULLIF(M.DownTime, 0), NULLIF(S.POMonthsToDeliver, 0), "
    "(SELECT MAX(POMonthsToDeliver) FROM tbHospitalInfo), 0) AS LT, "
    "COALESCE(NULLIF(S.SSL, 0), (SELECT MAX(SSL) FROM tbHospitalInfo), 0) AS SSLMonths, "
    "COALESCE(I.isFloor, 0) AS IsFloor, COALESCE(I.Floor, 0) AS ManualFloor, "
    "COALESCE(I.isCeiling, 0) AS IsCeiling, COALESCE(I.Ceiling, 0) AS ManualCeiling, "
    "COALESCE(I.MinStockLevel, 0) AS MinStock, "
    "CASE WHEN COALESCE(I.MinStockLevel, 0) > 0 THEN COALESCE(L.MinimumOrAverage, 0) ELSE 0 END AS ByMinimum, "
    "COALESCE(M.Packing, 0) AS Packing, COALESCE(M.ListCost, 0) AS Cost, %5 AS Caption, "
    "COALESCE(U.UnitOfMeasure, '') AS UOM, COALESCE(M.UnitOfMeasureID, 0) AS UOMID "
    "FROM tbInvent I "
    "INNER JOIN tbInvMaster M ON M.ItemID = I.ItemID "
    "LEFT OUTER JOIN tbInvSupplier S ON S.SupplierID = M.SupplierID "
    "LEFT OUTER JOIN tbInvUnitOfMeasure U ON U.UnitOfMeasureID = M.UnitOfMeasureID "
    "%2"
    "LEFT OUTER JOIN (SELECT D.ItemID, SUM(CASE WHEN COALESCE(D.Quantity, 0) > COALESCE(D.QuantityRecv, 0) "
    "THEN COALESCE(D.Quantity, 0) - COALESCE(D.QuantityRecv, 0) ELSE 0 END) AS InTransit "
    "FROM tbInvPODetails D INNER JOIN tbInvPOHeader H ON H.RecordNumber = D.RecordNumber "
    "WHERE H.LocationID = ? AND COALESCE(H.OrderStatus, 'U') IN ('U', 'B') "
    "AND COALESCE(D.OrderStatus, 'U') <> 'P' AND D.RePONumber IS NULL %3 "
    "GROUP BY D.ItemID) T ON T.ItemID = I.ItemID "
    "LEFT OUTER JOIN (SELECT P.ItemID, P.MinimumOrAverage, ROW_NUMBER() OVER (PARTITION BY P.ItemID "
    "ORDER BY H.OrderDate DESC, P.RecordNumber DESC, P.SequenceNumber DESC) AS Latest "
    "FROM tbInvPODetails P INNER JOIN tbInvPOHeader H ON H.RecordNumber = P.RecordNumber "
    "WHERE H.LocationID = ? %7) L ON L.ItemID = I.ItemID AND L.Latest = 1 "
    "WHERE I.LocationID = ? %4");

// The item's GL code at the location: its own there, else the master's.
const QString kGLCode = QStringLiteral("COALESCE(NULLIF(TRIM(I.GLCode), ''), TRIM(M.GLCode), '')");
// The caption of each GL code's group, for the order by generic.
const QString kCaptions = QStringLiteral(
    "LEFT OUTER JOIN (SELECT TRIM(M2.GLCode) AS GLCode, MIN(G2.GenericName) AS Caption FROM tbInvMaster M2 "
    "INNER JOIN tbforGeneric G2 ON G2.GenericID = M2.GenericID WHERE TRIM(COALESCE(M2.GLCode, '')) <> '' "
    "GROUP BY TRIM(M2.GLCode)) GD ON GD.GLCode = %1 ").arg(kGLCode);
const QString kCaption = QStringLiteral("COALESCE(GD.Caption, %1)").arg(kGLCode);
const QString kByGeneric = QStringLiteral(" ORDER BY CASE WHEN %1 <> '' THEN 0 ELSE 1 END, %2, %1, M.ItemName, M.ItemID")
                               .arg(kGLCode, kCaption);

const QString kActive = QStringLiteral(
    "AND (I.ItemStatus IS NULL OR I.ItemStatus = 0) AND (M.ItemStatus IS NULL OR M.ItemStatus = 0)");

QVariantList periodParams(const ForOrderPeriod& period) {
    return {QDateTime(period.start, QTime(0, 0)), QDateTime(period.end.addDays(1), QTime(0, 0))};
}

// The months the shown and stored AMC divides by; a period under a month counts as one.
QVariant boundMonths(const ForOrderPeriod& period) {
    return std::max(domain::monthsBetween(period.start, period.end), inv::Decimal(1)).toDouble();
}

}  // namespace

ForOrderPeriod defaultForOrderPeriod(QDate today) {
    const auto monthsBack = [&](int months) {
        const QDate first = QDate(today.year(), today.month(), 1).addMonths(-months);
        return QDate(first.year(), first.month(), std::min(today.day(), first.daysInMonth()));
    };
    return {monthsBack(7), monthsBack(1)};
}

int forOrderMode(db::Connection& connection) {
    const db::Recordset site =
        connection.open(QStringLiteral("SELECT COALESCE(MinimumOrAverage, 0) AS MinimumOrAverage FROM tbHospitalInfo LIMIT 1"));
    if (site.isEmpty())
        return domain::NoForOrder;
    return site.flag(QStringLiteral("MinimumOrAverage")) ? domain::UpToCeiling : domain::UpToFloor;
}

void forEachForOrderItem(db::Connection& connection, const ForOrderSelection& selection,
                         const ForOrderPeriod& period, int mode,
                         const std::function<void(ForOrderItem&)>& visit) {
    const QString location = selection.locationID.trimmed();
    const QString item = selection.itemID.trimmed();
    const QString supplier = selection.supplierID.trimmed();
    const bool oneItem = !item.isEmpty();
    const QString byItem = oneItem ? QStringLiteral("AND ItemID = ?") : QString();
    QString which = oneItem ? QStringLiteral("AND I.ItemID = ?") : kActive;
    if (!oneItem && !supplier.isEmpty())
        which += QStringLiteral(" AND M.SupplierID = ?");

    db::Params params{boundMonths(period), location};
    params << periodParams(period);
    if (oneItem)
        params << item;
    params << location;
    if (oneItem)
        params << item;
    params << location;
    if (oneItem)
        params << item;
    params << location;
    if (oneItem)
        params << item;
    else if (!supplier.isEmpty())
        params << supplier;

    using Order = ForOrderSelection::Order;
    const bool byGeneric = selection.order == Order::ByGeneric;
    if (selection.order == Order::ByName)
        which += QStringLiteral(" ORDER BY M.ItemName, M.ItemID");
    else if (byGeneric)
        which += kByGeneric;
    const QString sql = kItems.arg(kAmc, kConsumption.arg(byItem) + (byGeneric ? kCaptions : QString()),
                                   oneItem ? QStringLiteral("AND D.ItemID = ?") : QString(), which,
                                   byGeneric ? kCaption : QStringLiteral("''"), kGLCode,
                                   oneItem ? QStringLiteral("AND P.ItemID = ?") : QString());
    const domain::MonthFraction months = domain::averagingMonths(period.start, period.end);
    db::Cursor rows = connection.stream(sql, params);
    // The columns in the order the select lists them.
    enum Column { ItemID, ItemName, GLCode, AMC, Consumed, BOH, IT, LT, SSLMonths, IsFloor, ManualFloor, IsCeiling,
                  ManualCeiling, MinStock, ByMinimum, Packing, Cost, Caption, UOM, UOMID };
    const auto decimal = [&](Column column) { return db::field::decimal(rows.value(column)); };
    ForOrderItem found;
    while (rows.next()) {
        found.itemID = db::field::text(rows.value(ItemID));
        found.itemName = db::field::text(rows.value(ItemName));
        found.glCode = db::field::text(rows.value(GLCode));
        found.caption = db::field::text(rows.value(Caption));
        found.unit = db::field::text(rows.value(UOM));
        found.unitID = int(db::field::integer(rows.value(UOMID)));
        found.packing = int(db::field::integer(rows.value(Packing)));
        found.cost = decimal(Cost);
        found.minimumStock = decimal(MinStock);
        found.byMinimumStock = db::field::flag(rows.value(ByMinimum));
        found.amc = decimal(AMC);
        domain::ForOrderInputs& in = found.inputs;
        in.consumed = decimal(Consumed);
        in.months = months;
        in.onHand = decimal(BOH);
        in.inTransit = decimal(IT);
        in.leadTime = decimal(LT);
        in.safetyMonths = decimal(SSLMonths);
        in.isFloor = db::field::flag(rows.value(IsFloor));
        in.manualFloor = decimal(ManualFloor);
        in.isCeiling = db::field::flag(rows.value(IsCeiling));
        in.manualCeiling = decimal(ManualCeiling);
        // A minimum stock level that the location orders by is a floor set by hand.
        if (!in.isFloor && found.byMinimumStock) {
            in.isFloor = true;
            in.manualFloor = found.minimumStock * in.leadTime;
        }
        found.figures = domain::computeForOrder(in, mode);
        visit(found);
    }
}

QString forOrderAmcSql() {
    return QStringLiteral("SELECT I.ItemID, %1 AS AMC FROM tbInvent I %2WHERE I.LocationID = ?")
        .arg(kAmc, kConsumption.arg(QString()));
}

QVariantList forOrderAmcParams(const QString& locationID, const ForOrderPeriod& period) {
    QVariantList params{boundMonths(period), locationID.trimmed()};
    params << periodParams(period) << locationID.trimmed();
    return params;
}

}  // namespace database
