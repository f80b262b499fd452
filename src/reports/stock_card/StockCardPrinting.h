#pragma once

#include "reports/stock_card/StockCardData.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>

namespace reports {

// A printed stock card: the report file of the layout and its four values in the file's order.
// The tabular layout (StockCardReport.rpt) takes location, item, first and last day; the other
// (rptStockCard.rpt) location, first and last day, item. Dates travel as dates.
struct StockCardPrint {
    QString file;
    QVariantList values;
};
StockCardPrint stockCardPrint(const StockCardRequest& request, bool tabular);

// The summary window's boxes by row: the quantity and cost of Transfer Out, Transfer In,
// Received from Supplier, Returned to Supplier, Inpatient Charge, Outpatient - Charge,
// Outpatient - Cash and Adjustments (the order of their box indexes), and the sales of the
// three sales rows.
struct SummaryBoxes {
    std::array<QString, 8> quantity;
    std::array<QString, 8> cost;
    std::array<QString, 3> sales;
};

// What the summary shows of the item: the heading values of its report, as the stock card
// showed them.
struct SummaryHeading {
    QString location;
    QString productCode;
    QString productName;
    QString reportPeriod;
    QString stockOnHand;
    QString packing;
    QString averageCost;
    QString listCost;
};

// The period as the summary's report prints it: the first day, "-", the day after the last.
QString summaryReportPeriod(const StockCardRequest& request);

// The 27 values of StockCardSummary.rpt in the file's order: the heading, quantities and costs
// of the movements and sales, the sales, then adjustments and returns. The file types them, so
// a product code of digits or the packing prints as shown and money with two decimals.
QVariantList summaryReportValues(const SummaryHeading& heading, const SummaryBoxes& boxes);

}  // namespace reports
