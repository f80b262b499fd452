#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace shell {

// The refills of the report work tables that the report windows run just before they open a
// report that reads them. Each refills the connection's own copy of its table in one
// transaction (database/procedures/ReportWorkTables.h) and throws inv::Error when it fails, so
// that the window shows the failure and opens no report. Periods run from the start up to, not
// including, the end.

// The master inventory list of one location (tbInvRptMasterInvList).
void BuildMasterInventoryList(db::Connection& connection, const QString& locationID, const QDate& start,
                              const QDate& end);

// One row per active item of each of the locations (tbInvRptMasterInvList): LocationID, ItemID,
// QuantityOut (sales and withdrawals less sales credit memos of the period; null for an item
// without any) and OnHand (0 for none).
void BuildMasterInventoryConsolidated(db::Connection& connection, const QStringList& locationIDs,
                                      const QDate& start, const QDate& end);

// Every withdrawal of the location in the period (tbInvRptIssuance), filed under the location
// that received it, with its unit cost, quantity, number and date.
void BuildIssuanceList(db::Connection& connection, const QString& locationID, const QDate& start,
                       const QDate& end);

// One row per active item of the location (tbInvRptFormulary) with its names, generic and
// formulary classification ("" where a link is missing), its on hand, its average cost to the cent,
// its in-patient and out-patient selling prices (PriceIn, PriceOut), list cost and packing (0, and
// a packing of 1, where missing). Every formulary list and the count sheet by formulary read it.
void BuildFormularyList(db::Connection& connection, const QString& locationID);

}  // namespace shell
