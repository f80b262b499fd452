#pragma once

// The business objects' procedures. How a procedure is added: Procedures.h.

#include "platform/db/Recordset.h"

#include <QString>

namespace db {
class Connection;
}

namespace database {

// The item's figures at the location, one row for clsItem's column map; no row when the
// location does not keep it. Besides the per-location row and the product master:
//   NewGLCode          the location's account code, else the product's;
//   POMonthsToDeliver  delivery time in months: the product's own down time, else its usual
//                      supplier's delivery time, else 0 (the windows then use the site's);
//   MinimumOrAverage, StartDate, EndDate
//                      the For Order choice (true: by minimum stock) and consumption period
//                      of the item's latest purchase-order line at the location, so that the
//                      next order starts from them; false and empty when it was never ordered;
//   "Last DDate", "Last Qty"
//                      date and quantity of the latest posted delivery ("PU") at the location;
//                      no date and 0 when none;
//   IsFloor/Floor, IsCeiling/Ceiling
//                      the manual floor and ceiling of the For Order computation;
//   IsADSStock/ADSStock, TransCode, WithVAT
//                      the ADS stock held apart from OnHand, the item it converts into, and
//                      whether prices at the location add VAT.
db::Recordset sp_Inv_SearchItem_In_Invent(db::Connection& connection, const QString& itemID,
                                          const QString& locationID);

// The header of a purchase order, one row for clsPurchaseOrder's column map and the order
// window: by its record number when one is given (not 0), else by its number (at the location,
// when one is given). Besides what the windows show, VAT, Accredited, Delivered and Discount, so
// that saving an edited order writes them back unchanged.
db::Recordset sp_Inv_SearchPOHeader(db::Connection& connection, qint64 recordNumber, const QString& poNumber,
                                    const QString& locationID);

}  // namespace database
