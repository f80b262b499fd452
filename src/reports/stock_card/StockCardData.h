#pragma once

#include "platform/core/Decimal.h"
#include "platform/db/Recordset.h"

#include <QDate>
#include <QString>
#include <array>

namespace db {
class Connection;
}

namespace reports {

// What the stock card was listed for: one item at one location over a period of whole days.
struct StockCardRequest {
    QString locationID;
    QString itemID;
    QDate start;
    QDate end;  // the last day, included
    bool ascending = false;

    bool operator==(const StockCardRequest&) const = default;
};

// The listing of sp_Inv_StockCardList (newest first) or sp_Inv_StockCardList_ASC: the item's
// rows at the location within the period, each with the balance after it by the balance rule,
// the balance before the period carried in. Fifteen columns (kStockCardColumns).
db::Recordset listStockCard(db::Connection& connection, const StockCardRequest& request);

// The listing's columns, in order, as the stock card names them.
inline constexpr std::array<const char*, 15> kStockCardColumns = {
    "TransDate", "AccountNumber", "EmployeeNumber", "IDNumber", "PatientName",
    "RefNum",    "Description",   "Quantity",       "Clerk",    "Balance",
    "UnitCost",  "TotalCost",     "SellingAmount",  "ExpiryDate", "UserID"};

// The period's totals by kind of movement (sp_Inv_StockCardSummary); a kind without rows is 0.
struct StockCardTotals {
    struct Figures {
        inv::Decimal quantity;
        inv::Decimal cost;
        inv::Decimal sales;  // the sales rows only
    };
    Figures transferOut, transferIn, receivedFromSupplier, returnedToSupplier, adjustments;
    Figures inpatientCharge, outpatientCharge, outpatientCash;
    bool found = false;  // the procedure gave its row
};
StockCardTotals readStockCardTotals(db::Connection& connection, const StockCardRequest& request);

// Rewrites the running balances of the item's stock card at the location by the balance rule
// (sp_Inv_UpdateBalance: one transaction, the item's stock locked as a posting locks it).
// Refused unless the user signed on over the connection holds the stock-card balance right
// (isUpdateStockCardBalance) at that moment.
void recomputeStockCardBalances(db::Connection& connection, const QString& itemID, const QString& locationID);

}  // namespace reports
