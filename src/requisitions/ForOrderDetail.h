#pragma once

#include "database/procedures/RequisitionProcedures.h"
#include "platform/core/Decimal.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace requisitions {

// What the For Order detail of one item at one location shows, read and computed without a
// window: its withdrawals month by month and its For Order figures.

// The item's withdrawals at the location, one entry per month of the period in order (a month
// without withdrawals 0), and their total; no months and no total without a period.
struct ConsumptionChart {
    std::vector<database::MonthlyConsumption> months;
    std::optional<inv::Decimal> total;
};
ConsumptionChart loadConsumptionChart(db::Connection& connection, const QString& itemID,
                                      const QString& locationID, QDate start, QDate end);

// The figures grid, as the shared For Order computation gives them. The quantities count the
// item's own unit (the unit its stock, the order lines and the requisition lines count), which
// the grid calls pieces.
struct ForOrderDetailFigures {
    inv::Decimal packing;
    inv::Decimal onHand;
    inv::Decimal amc;
    bool manualCeiling = false;
    inv::Decimal ceiling;  // the manual ceiling when set by hand
    bool manualFloor = false;
    inv::Decimal floor;  // the manual floor when set by hand
    inv::Decimal inTransit;
    inv::Decimal need;      // what the target lacks, not rounded
    inv::Decimal forOrder;  // the For Order quantity: whole units, as every list shows it
};
// None when the location does not keep the item.
std::optional<ForOrderDetailFigures> loadForOrderFigures(db::Connection& connection, const QString& itemID,
                                                         const QString& locationID, QDate start, QDate end);

// A figure as the grid and the footnote show it: two decimals, no thousands separator.
QString figureText(const inv::Decimal& value);

}  // namespace requisitions
