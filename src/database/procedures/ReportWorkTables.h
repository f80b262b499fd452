#pragma once

#include <QDate>
#include <QString>
#include <functional>

namespace db {
class Connection;
}

namespace database {

// The report work tables (tbInvRptMasterInvList, tbInvRptFormulary, tbInvRptIssuance,
// tbInvRptPriceList) hold one run's rows of one connection. A refill makes the connection's
// private copy of the table (db::makePrivateCopy), empties it and fills it in one transaction;
// the report then reads the copy on the same connection. So a workstation's run never shows or
// wipes another's, and a fill that fails leaves nothing half done: it throws, and the caller
// opens no report.
inline const QString kMasterInventoryList = QStringLiteral("tbInvRptMasterInvList");
inline const QString kFormularyList = QStringLiteral("tbInvRptFormulary");
inline const QString kIssuanceList = QStringLiteral("tbInvRptIssuance");
inline const QString kPriceList = QStringLiteral("tbInvRptPriceList");

void refillWorkTable(db::Connection& connection, const QString& table, const std::function<void()>& fill);

// What left each item's location in a period: a query of LocationID, ItemID and QuantityOut =
// sales ("PH", "CS") + withdrawals ("WD") - sales credit memos ("PC", "CC") of the stock-card
// rows whose location matches locationCondition (code-chosen SQL on LocationID with "?") and
// whose TransDate lies from the start up to, not including, the end. Binds the location values
// first, then start and end. Items without such rows have no row.
QString quantitiesOutSql(const QString& locationCondition);

// The formulary place of every generic: a table of Node_ID (the generic), Node_Key and
// ClassificationName (null for none), one row per generic. The part of the generic's node key
// before its first "." is its classification's key; of a key without "." its first character.
// Worked out over the small formulary tree before it is joined to the items, so that the
// lists never search the tree once per item.
QString formularyPlacesSql();

// The master inventory list of one location for a period (end: the first day after it): every
// active item kept there, with its names, generic and formulary classification, item
// classification, supplier, unit and packing, its quantity out of the period (null for none),
// its on hand now, its average cost and the value of its stock. Refills tbInvRptMasterInvList.
void sp_Inv_InsertMasterInventoryList(db::Connection& connection, const QString& locationID, const QDate& start,
                                      const QDate& end);

// The same list for the special areas together (active locations marked isSpecialArea): one row
// per item kept in any of them, its quantities out, on hands and stock values added up; no
// LocationID. Refills tbInvRptMasterInvList.
void sp_Inv_ConsolidateSpecialAreas(db::Connection& connection, const QDate& start, const QDate& end);

// The list of one location that the formulary reports arrange by formulary classification and
// generic (the same rows as sp_Inv_InsertMasterInventoryList). Refills tbInvRptMasterInvList.
void sp_Inv_MasterInventoryListFormulary(db::Connection& connection, const QDate& start, const QDate& end,
                                         const QString& locationID);

}  // namespace database
