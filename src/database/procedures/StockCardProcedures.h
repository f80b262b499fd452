#pragma once

// The stock card's procedures: an item's rows at a location over a period with their running
// balances, and the period's totals by kind of movement. The period runs from the first day
// through the last (half-open at the day after it). How a procedure is added: Procedures.h.

#include "platform/db/Recordset.h"

#include <QDate>
#include <QString>

namespace db {
class Connection;
}

namespace database {

struct StockCardPeriod {
    QString locationID;
    QString itemID;
    QDate first;
    QDate last;
};

// The fifteen columns of the listing, in the stock card window's order: TransDate, the sales
// columns (AccountNumber, EmployeeNumber, IDNumber, PatientName), RefNum, Description, Quantity,
// Clerk, then Balance (after the row, by the balance rule), UnitCost, TotalCost, SellingAmount,
// ExpiryDate and UserID; newest row first.
db::Recordset sp_Inv_StockCardList(db::Connection& connection, const StockCardPeriod& period);
// The same, oldest row first.
db::Recordset sp_Inv_StockCardList_ASC(db::Connection& connection, const StockCardPeriod& period);

// One row of the period's totals by kind of movement: Qty/Cost of Withdrawn, InDept, InSupplier,
// Returned and Adjust1, Qty/Cost/Sales of SoldIn, SoldOut and SoldCash; a null total means no row
// of that kind.
db::Recordset sp_Inv_StockCardSummary(db::Connection& connection, const StockCardPeriod& period);

}  // namespace database
