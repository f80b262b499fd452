/*
 * Turns a listed stock card request into the report file and values that each printed layout
 * expects.
 */
#include "reports/stock_card/StockCardPrinting.h"

namespace reports {

StockCardPrint stockCardPrint(const StockCardRequest& request, bool tabular) {
    if (tabular)
        return {QStringLiteral("StockCardReport.rpt"), {request.locationID, request.itemID, request.start, request.end}};
    return {QStringLiteral("rptStockCard.rpt"), {request.locationID, request.start, request.end, request.itemID}};
}

QString summaryReportPeriod(const StockCardRequest& request) {
    const QString format = QStringLiteral("MM/dd/yyyy");
    // The second date is the day after the last: a period that ends on the last day of a month
    // prints the first of the next month.
    return request.start.toString(format) + QLatin1Char('-') + request.end.addDays(1).toString(format);
}

QVariantList summaryReportValues(const SummaryHeading& heading, const SummaryBoxes& boxes) {
    QVariantList values{heading.location,    heading.productCode, heading.productName, heading.reportPeriod,
                        heading.stockOnHand, heading.packing,     heading.averageCost, heading.listCost};
    // Transfer out, transfer in, received, then the three sales rows.
    constexpr int kMovements[] = {0, 1, 2, 4, 5, 6};
    for (const int box : kMovements)
        values << boxes.quantity[box];
    for (const int box : kMovements)
        values << boxes.cost[box];
    for (const QString& sales : boxes.sales)
        values << sales;
    // Box 7 is Adjustments and box 3 is Returned to Supplier, the two that kMovements skips.
    // Together with 8 heading values, 6 quantities, 6 costs and 3 sales they make 27.
    values << boxes.quantity[7] << boxes.cost[7] << boxes.quantity[3] << boxes.cost[3];
    return values;
}

}  // namespace reports
