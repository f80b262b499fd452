#include "database/procedures/ConsumptionPeriod.h"
#include "database/procedures/DateArgument.h"
#include "database/procedures/PeriodText.h"
#include "database/procedures/Procedures.h"
#include "platform/core/Decimal.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"

namespace database {

namespace {

const QString kForOrderList = QStringLiteral("sp_Inv_ForOrderList");

// Per item of the location: what it consumed by withdrawals in the period, its stock figures,
// its delivery months (the item's own, else its supplier's, else the site's) and, when it has a
// minimum stock level, whether its last order at the location followed it. One pass over the
// period's stock-card rows of the location, however many items. (The status tests name their
// columns bare, so that PostgreSQL estimates how many items pass and joins the consumption by
// hash, not once per item.)
const QString kItemFigures = QStringLiteral(
    "SELECT M.ItemID, M.ItemName, COALESCE(C.Consumed, 0) AS Consumed, "
    "COALESCE(I.MinStockLevel, 0) AS MinStock, COALESCE(I.OnHand, 0) AS OnHand, "
    "COALESCE(M.Packing, 0) AS Packing, COALESCE(M.ListCost, 0) AS Cost, "
    "M.UnitOfMeasureID, U.UnitOfMeasure, "
    "COALESCE(NULLIF(M.DownTime, 0), NULLIF(S.POMonthsToDeliver, 0), "
    "(SELECT MAX(POMonthsToDeliver) FROM tbHospitalInfo), 0) AS DownTime, "
    "CASE WHEN COALESCE(I.MinStockLevel, 0) > 0 THEN COALESCE((SELECT P.MinimumOrAverage "
    "FROM tbInvPODetails P INNER JOIN tbInvPOHeader H ON H.RecordNumber = P.RecordNumber "
    "WHERE P.ItemID = I.ItemID AND H.LocationID = ? "
    "ORDER BY H.OrderDate DESC, P.RecordNumber DESC, P.SequenceNumber DESC LIMIT 1), 0) "
    "ELSE 0 END AS ByMinimum "
    "FROM tbInvent I "
    "INNER JOIN tbInvMaster M ON M.ItemID = I.ItemID "
    "LEFT OUTER JOIN tbInvSupplier S ON S.SupplierID = M.SupplierID "
    "LEFT OUTER JOIN tbInvUnitOfMeasure U ON U.UnitOfMeasureID = M.UnitOfMeasureID "
    "LEFT OUTER JOIN (SELECT ItemID, SUM(Quantity) AS Consumed FROM tbInvStockCard "
    "WHERE LocationID = ? AND SummaryCode = 'WD' AND TransDate >= ? AND TransDate < ? "
    "GROUP BY ItemID) C ON C.ItemID = I.ItemID "
    "WHERE I.LocationID = ? AND (I.ItemStatus IS NULL OR I.ItemStatus = 0) "
    "AND (M.ItemStatus IS NULL OR M.ItemStatus = 0) %1 ORDER BY M.ItemName, M.ItemID");

// (LocationID, supplier code, start date, end date): what each active item of the location
// supplied by that supplier (every supplier when the code is empty) needs ordering to last its
// delivery months: Code, ItemName, "Avg. Cons." (withdrawals from the start through the end
// date per month), "Min. Stock", OnHand, Packing, "For Order" (minimum stock x months less the
// stock, none counted below 0, when the item is ordered by minimum stock; else the average
// consumption x months less the stock; below 0 when the stock covers more), Cost (of one
// unit), DownTime (months), StartDate and EndDate ("MM/dd/yyyy") and MinimumOrAverage, then the
// unit an order line buys it in, UOM and UOMID. Every quantity counts the item's own unit, the
// one its stock counts. By item name.
db::Recordset forOrderList(db::Connection& connection, const QVariantList& args) {
    const QString location = args.value(0).toString().trimmed();
    const QString supplier = args.value(1).toString().trimmed();
    const QDate start = dateArgument(args.value(2), kForOrderList);
    const QDate end = dateArgument(args.value(3), kForOrderList);
    db::Recordset result({QStringLiteral("Code"), QStringLiteral("ItemName"),
                          QStringLiteral("Avg. Cons."), QStringLiteral("Min. Stock"),
                          QStringLiteral("OnHand"), QStringLiteral("Packing"),
                          QStringLiteral("For Order"), QStringLiteral("Cost"),
                          QStringLiteral("DownTime"), QStringLiteral("StartDate"),
                          QStringLiteral("EndDate"), QStringLiteral("MinimumOrAverage"), QStringLiteral("UOM"),
                          QStringLiteral("UOMID")});
    if (!start.isValid() || !end.isValid() || end < start)
        throw inv::Error(13, kForOrderList, QStringLiteral("The For Order period is not valid."));

    db::Params params{location, location, QDateTime(start, QTime(0, 0)),
                      QDateTime(end.addDays(1), QTime(0, 0)), location};
    QString bySupplier;
    if (!supplier.isEmpty()) {
        bySupplier = QStringLiteral("AND M.SupplierID = ?");
        params << supplier;
    }
    const QString startText = periodText(QDateTime(start, QTime(0, 0))).toString();
    const QString endText = periodText(QDateTime(end, QTime(0, 0))).toString();
    db::Cursor items = connection.stream(kItemFigures.arg(bySupplier), params);
    while (items.next()) {
        const inv::Decimal average = averagePerMonth(items.decimal(QStringLiteral("Consumed")), start, end);
        const inv::Decimal minimum = items.decimal(QStringLiteral("MinStock"));
        const inv::Decimal onHand = items.decimal(QStringLiteral("OnHand"));
        const inv::Decimal months = items.decimal(QStringLiteral("DownTime"));
        const bool byMinimum = items.flag(QStringLiteral("ByMinimum"));
        result.addRow({items.text(QStringLiteral("ItemID")), items.text(QStringLiteral("ItemName")),
                       average.toDouble(), minimum.toDouble(), onHand.toDouble(),
                       items.integer(QStringLiteral("Packing")),
                       inv::quantityToOrder(average, minimum, months, onHand, byMinimum).toDouble(),
                       items.decimal(QStringLiteral("Cost")).toDouble(), months.toDouble(),
                       startText, endText, byMinimum, items.text(QStringLiteral("UnitOfMeasure")),
                       items.integer(QStringLiteral("UnitOfMeasureID"))});
    }
    return result;
}

}  // namespace

void registerForOrderProcedures() {
    db::ProcedureRegistry::instance().add(kForOrderList, forOrderList);
}

}  // namespace database
