#include "database/procedures/ConsumptionPeriod.h"
#include "database/procedures/DateArgument.h"
#include "database/procedures/Procedures.h"
#include "database/procedures/RequisitionProcedures.h"
#include "platform/core/Decimal.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"

#include <QDate>
#include <QHash>
#include <QLocale>

namespace database {

namespace {

// (ItemID, LocationID, summary code, start date, end date): AverageConsumption, the quantity
// of the item's stock-card rows of that summary code at the location from the start date
// through the end date, per month of the period (a period shorter than a month counts as
// one month). No row without a period (a date missing or the end before the start).
db::Recordset averageConsumptionPerMonth(db::Connection& connection, const QVariantList& args) {
    const QString name = QStringLiteral("sp_Inv_AverageConsumptionPerMonth");
    const QDate start = dateArgument(args.value(3), name);
    const QDate end = dateArgument(args.value(4), name);
    db::Recordset result({QStringLiteral("AverageConsumption")});
    if (!start.isValid() || !end.isValid() || end < start)
        return result;
    const QVariant total = connection.scalar(
        QStringLiteral("SELECT SUM(Quantity) FROM tbInvStockCard WHERE ItemID = ? AND LocationID = ? "
                       "AND SummaryCode = ? AND TransDate >= ? AND TransDate < ?"),
        {args.value(0).toString(), args.value(1).toString(), args.value(2).toString(),
         QDateTime(start, QTime(0, 0)), QDateTime(end.addDays(1), QTime(0, 0))});
    const inv::Decimal quantity =
        total.isNull() ? inv::Decimal() : inv::Decimal::fromDouble(total.toDouble());
    result.addRow({averagePerMonth(quantity, start, end).toDouble()});
    return result;
}

// (ItemID, LocationID, summary code, start date, end date): one row per calendar month of the
// period, in order, from the start's month through the end's: Consumption, the quantity of the
// item's stock-card rows of that summary code at the location dated that month and within the
// period (so the first and last months count from the start and up to the end day), and
// Month, its label ("Aug 2023"). A month without such rows has 0. No row without a period (a
// date missing or the end before the start). The rows add up to what the average counts.
db::Recordset consumptionPerMonth(db::Connection& connection, const QVariantList& args) {
    const QString name = QStringLiteral("sp_Inv_ConsumptionPerMonth");
    const QDate start = dateArgument(args.value(3), name);
    const QDate end = dateArgument(args.value(4), name);
    db::Recordset result({QStringLiteral("Consumption"), QStringLiteral("Month")});
    if (!start.isValid() || !end.isValid() || end < start)
        return result;
    const db::Dialect& dialect = connection.dialect();
    const db::Recordset sums = connection.open(
        QStringLiteral("SELECT %1 AS TransYear, %2 AS TransMonth, %3 AS Consumption "
                       "FROM tbInvStockCard WHERE ItemID = ? AND LocationID = ? AND SummaryCode = ? "
                       "AND TransDate >= ? AND TransDate < ? GROUP BY %1, %2")
            .arg(dialect.yearOf(QStringLiteral("TransDate")), dialect.monthOf(QStringLiteral("TransDate")),
                 db::Dialect::roundedToScale(QStringLiteral("SUM(Quantity)"))),
        {args.value(0).toString().trimmed(), args.value(1).toString().trimmed(),
         args.value(2).toString(), QDateTime(start, QTime(0, 0)),
         QDateTime(end.addDays(1), QTime(0, 0))});
    QHash<int, inv::Decimal> byMonth;
    for (int row = 0; row < sums.recordCount(); ++row)
        byMonth.insert(sums.valueAt(row, 0).toInt() * 12 + sums.valueAt(row, 1).toInt() - 1,
                       db::field::decimal(sums.valueAt(row, 2)));
    const QLocale labels = QLocale::c();
    for (QDate month(start.year(), start.month(), 1); month <= end; month = month.addMonths(1))
        result.addRow({byMonth.value(month.year() * 12 + month.month() - 1).toDouble(),
                       labels.toString(month, QStringLiteral("MMM yyyy"))});
    return result;
}

// (ItemID, document number, LocationID, summary code): Quantity, the quantity of the item on
// the posted stock card under that document number ("PU" received, "RS" returned).
db::Recordset getFromStockItemPurchased(db::Connection& connection, const QVariantList& args) {
    return connection.open(
        QStringLiteral("SELECT COALESCE(SUM(Quantity), 0) AS Quantity FROM tbInvStockCard "
                       "WHERE ItemID = ? AND RefNum = ? AND LocationID = ? AND SummaryCode = ?"),
        {args.value(0).toString(), args.value(1).toString(), args.value(2).toString(),
         args.value(3).toString()});
}

// Quantity of the item received on the posted documents of that summary code that deliver the
// purchase order of that number at the location; with a sequence number, only its order line.
db::Recordset receivedAgainstOrder(db::Connection& connection, const QVariantList& args,
                                   bool byLine) {
    QString sql = QStringLiteral(
        "SELECT COALESCE(SUM(d.Quantity), 0) AS Quantity FROM tbInvRRDetails d "
        "JOIN tbInvRRHeader h ON h.RecordNumber = d.RecordNumber "
        "WHERE d.ItemID = ? AND h.PONumber = ? AND h.LocationID = ? AND h.SummaryCode = ? "
        "AND h.Status = 'P'");
    db::Params params{args.value(0).toString(), args.value(1).toString(),
                      args.value(2).toString(), args.value(3).toString()};
    if (byLine) {
        sql += QStringLiteral(" AND d.POSequenceNumber = ?");
        params.append(args.value(4).toInt());
    }
    return connection.open(sql, params);
}

// (ItemID, purchase-order number, LocationID, summary code): Quantity received against the order.
db::Recordset getFromStockItemPOed(db::Connection& connection, const QVariantList& args) {
    return receivedAgainstOrder(connection, args, false);
}

// (ItemID, purchase-order number, LocationID, summary code, sequence number): Quantity received
// against that line of the order.
db::Recordset getFromStockItemPOedMultiple(db::Connection& connection, const QVariantList& args) {
    return receivedAgainstOrder(connection, args, true);
}

}  // namespace

void registerPricingProcedures() {
    auto& registry = db::ProcedureRegistry::instance();
    registry.add(QStringLiteral("sp_Inv_AverageConsumptionPerMonth"), averageConsumptionPerMonth);
    registry.add(QStringLiteral("sp_Inv_ConsumptionPerMonth"), consumptionPerMonth);
    registry.add(QStringLiteral("sp_Inv_GetFromStockItemPurchased"), getFromStockItemPurchased);
    registry.add(QStringLiteral("sp_Inv_GetFromStockItemPOed"), getFromStockItemPOed);
    registry.add(QStringLiteral("sp_Inv_GetFromStockItemPOed_Multiple"), getFromStockItemPOedMultiple);
}

std::vector<MonthlyConsumption> sp_Inv_ConsumptionPerMonth_Two(db::Connection& connection, const QString& itemID,
                                                               const QString& locationID,
                                                               const QString& summaryCode, QDate start, QDate end) {
    const db::Recordset rows = consumptionPerMonth(connection, {itemID, locationID, summaryCode, start, end});
    std::vector<MonthlyConsumption> months;
    for (int row = 0; row < rows.recordCount(); ++row)
        months.push_back({rows.valueAt(row, 1).toString(), db::field::decimal(rows.valueAt(row, 0))});
    return months;
}

std::optional<inv::Decimal> Fn_Inventory_Item_Consumption(db::Connection& connection, const QString& itemID,
                                                          const QString& locationID, QDate start, QDate end) {
    const std::vector<MonthlyConsumption> months =
        sp_Inv_ConsumptionPerMonth_Two(connection, itemID, locationID, QStringLiteral("WD"), start, end);
    if (months.empty())
        return std::nullopt;
    inv::Decimal total;
    for (const MonthlyConsumption& month : months)
        total += month.consumption;
    return total;
}

}  // namespace database
