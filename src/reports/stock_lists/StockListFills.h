#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace reports {

// What the price lists and the below-minimum report read of the database besides their report
// files. Work tables are refilled just before their reports open, each run's rows its own
// (database/procedures/ReportWorkTables.h).

// The price list of one location (tbInvRptPriceList): every item kept there whose ItemStatus is
// 0 or null, with its names and item classification ("" without), its on hand and selling prices
// (0 without), its list cost, mark-ups and packing (null without).
void fillPriceList(db::Connection& connection, const QString& locationID);

// Whether the location is stocked from the warehouses (tbInvLocation.isWarehouseSupplied), so
// that its below-minimum report shows their stock beside its own.
bool isWarehouseSupplied(db::Connection& connection, const QString& locationID);

}  // namespace reports
