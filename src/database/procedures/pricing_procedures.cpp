/*
 * Answers quantity questions used while ordering: average and month-by-month consumption from the
 * stock card, quantity posted against a reference number, and quantity received against a purchase
 * order. The period functions take inclusive dates and query the half-open range from the start's
 * midnight to the midnight after the end. Several entry points only forward to another one.
 * Fn_Inventory_Item_Consumption, for example, sums the monthly figures for the "WD" summary code.
 */
#include "database/procedures/RequisitionProcedures.h"
#include "database/procedures/ShellProcedures.h"
#include "domain/ConsumptionPeriod.h"
#include "platform/db/Connection.h"

#include <QHash>
#include <QLocale>

namespace database {

namespace {

// A same-day period is valid and covers one day.
bool isPeriod(QDate start, QDate end) { return start.isValid() && end.isValid() && end >= start; }

QDateTime midnight(QDate date) { return QDateTime(date, QTime(0, 0)); }

// Quantity of the item received on the posted documents of that summary code that deliver the
// purchase order of that number at the location; with a sequence number, only its order line.
inv::Decimal receivedAgainstOrder(db::Connection& connection, const QString& itemID, const QString& poNumber,
                                  const QString& locationID, const QString& summaryCode,
                                  std::optional<int> sequenceNumber) {
    // Only posted receipt headers count. COALESCE gives 0 when nothing matches.
    QString sql = QStringLiteral(
        "SELECT COALESCE(SUM(d.Quantity), 0) FROM tbInvRRDetails d "
        "JOIN tbInvRRHeader h ON h.RecordNumber = d.RecordNumber "
        "WHERE d.ItemID = ? AND h.PONumber = ? AND h.LocationID = ? AND h.SummaryCode = ? "
        "AND h.Status = 'P'");
    db::Params params{itemID, poNumber, locationID, summaryCode};
    // With a sequence number, the sum is narrowed to that one order line.
    if (sequenceNumber) {
        sql += QStringLiteral(" AND d.POSequenceNumber = ?");
        params.append(*sequenceNumber);
    }
    return db::field::decimal(connection.scalar(sql, params));
}

}  // namespace

std::optional<inv::Decimal> sp_Inv_AverageConsumptionPerMonth(db::Connection& connection, const QString& itemID,
                                                              const QString& locationID, const QString& summaryCode,
                                                              QDate start, QDate end) {
    // An invalid period gives nullopt, distinct from a zero consumption.
    if (!isPeriod(start, end))
        return std::nullopt;
    // The bound is exclusive at the day after the end, so the whole end day counts. For example, 1
    // to 31 March queries from 1 March 00:00 up to, not including, 1 April 00:00.
    const QVariant total = connection.scalar(
        QStringLiteral("SELECT SUM(Quantity) FROM tbInvStockCard WHERE ItemID = ? AND LocationID = ? "
                       "AND SummaryCode = ? AND TransDate >= ? AND TransDate < ?"),
        {itemID, locationID, summaryCode, midnight(start), midnight(end.addDays(1))});
    // SUM over no rows is null, which maps to a default Decimal. Otherwise the total passes
    // through a double.
    const inv::Decimal quantity = total.isNull() ? inv::Decimal() : inv::Decimal::fromDouble(total.toDouble());
    return domain::averagePerMonth(quantity, start, end);
}

std::vector<MonthlyConsumption> sp_Inv_ConsumptionPerMonth(db::Connection& connection, const QString& itemID,
                                                           const QString& locationID, const QString& summaryCode,
                                                           QDate start, QDate end) {
    std::vector<MonthlyConsumption> months;
    if (!isPeriod(start, end))
        return months;
    const db::Dialect& dialect = connection.dialect();
    // The dialect supplies backend-specific year and month expressions, and each month's sum is
    // rounded to the stored scale.
    const db::Recordset sums = connection.open(
        QStringLiteral("SELECT %1 AS TransYear, %2 AS TransMonth, %3 AS Consumption "
                       "FROM tbInvStockCard WHERE ItemID = ? AND LocationID = ? AND SummaryCode = ? "
                       "AND TransDate >= ? AND TransDate < ? GROUP BY %1, %2")
            .arg(dialect.yearOf(QStringLiteral("TransDate")), dialect.monthOf(QStringLiteral("TransDate")),
                 db::Dialect::roundedToScale(QStringLiteral("SUM(Quantity)"))),
        {itemID.trimmed(), locationID.trimmed(), summaryCode, midnight(start), midnight(end.addDays(1))});
    // The key is year*12 + month - 1; March 2024 gives 24288 + 2 = 24290.
    QHash<int, inv::Decimal> byMonth;
    for (int row = 0; row < sums.recordCount(); ++row)
        byMonth.insert(sums.valueAt(row, 0).toInt() * 12 + sums.valueAt(row, 1).toInt() - 1,
                       db::field::decimal(sums.valueAt(row, 2)));
    const QLocale labels = QLocale::c();
    // Every month from the start's month through the end's month is listed, and months with no
    // rows get a default Decimal. For example, 15 January to 3 March yields Jan, Feb and Mar. The
    // C locale keeps the labels English, e.g. "Mar 2024".
    for (QDate month(start.year(), start.month(), 1); month <= end; month = month.addMonths(1))
        months.push_back({labels.toString(month, QStringLiteral("MMM yyyy")),
                          byMonth.value(month.year() * 12 + month.month() - 1)});
    return months;
}

inv::Decimal sp_Inv_GetFromStockItemPurchased(db::Connection& connection, const QString& itemID,
                                              const QString& documentNumber, const QString& locationID,
                                              const QString& summaryCode) {
    // Unlike sp_Inv_ConsumptionPerMonth, these keys are bound untrimmed.
    return db::field::decimal(connection.scalar(
        QStringLiteral("SELECT COALESCE(SUM(Quantity), 0) FROM tbInvStockCard "
                       "WHERE ItemID = ? AND RefNum = ? AND LocationID = ? AND SummaryCode = ?"),
        {itemID, documentNumber, locationID, summaryCode}));
}

inv::Decimal sp_Inv_GetFromStockItemPOed(db::Connection& connection, const QString& itemID, const QString& poNumber,
                                         const QString& locationID, const QString& summaryCode) {
    return receivedAgainstOrder(connection, itemID, poNumber, locationID, summaryCode, std::nullopt);
}

inv::Decimal sp_Inv_GetFromStockItemPOed_Multiple(db::Connection& connection, const QString& itemID,
                                                  const QString& poNumber, const QString& locationID,
                                                  const QString& summaryCode, int sequenceNumber) {
    return receivedAgainstOrder(connection, itemID, poNumber, locationID, summaryCode, sequenceNumber);
}

std::vector<MonthlyConsumption> sp_Inv_ConsumptionPerMonth_Two(db::Connection& connection, const QString& itemID,
                                                               const QString& locationID,
                                                               const QString& summaryCode, QDate start, QDate end) {
    return sp_Inv_ConsumptionPerMonth(connection, itemID, locationID, summaryCode, start, end);
}

std::optional<inv::Decimal> Fn_Inventory_Item_Consumption(db::Connection& connection, const QString& itemID,
                                                          const QString& locationID, QDate start, QDate end) {
    const std::vector<MonthlyConsumption> months =
        sp_Inv_ConsumptionPerMonth_Two(connection, itemID, locationID, QStringLiteral("WD"), start, end);
    // A valid period always yields at least one month, so an empty list means only an invalid
    // period.
    if (months.empty())
        return std::nullopt;
    inv::Decimal total;
    for (const MonthlyConsumption& month : months)
        total += month.consumption;
    return total;
}

}  // namespace database
