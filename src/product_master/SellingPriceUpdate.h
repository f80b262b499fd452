#pragma once

#include "database/procedures/PriceUpdateProcedures.h"
#include "product_master/SellingPriceReview.h"

#include <QString>
#include <vector>

namespace db {
class Connection;
}

namespace product_master {

// Applies the marked rows of one patient type in one transaction: the user's right to update
// those prices, the rows' stock locks in the ledger's order, the connection's own work rows
// (tbInvUpdatePrice, never another workstation's or the other variant's), the new prices of the
// "Y" rows worked out again from the figures stored then (the list's proposal is only shown), the
// price-change history, those prices and the cleared review of the "Y" and "D" rows.
// Returns the number of rows written; with none marked nothing is done and 0 comes back. Any
// failure rolls all of it back and reaches the caller: prices and marks stay as they were.
int applySellingPriceMarks(db::Connection& connection, database::PatientType type,
                           const database::SellingPriceBasis& basis, const std::vector<MarkedPrice>& marked,
                           const QString& employeeCode);

}  // namespace product_master
