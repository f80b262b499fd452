#pragma once

#include "receiving/ReceivingLine.h"

#include <QString>
#include <vector>

namespace db {
class Connection;
}

namespace receiving {

// The lines a receiving report takes from every line of a purchase order still owed at the
// location (sp_Inv_ListPOItems), in the order's line order: the quantity still to receive, the
// deal it comes in, the order's list cost, discount and VAT, costed as a line taken from the
// order one at a time is, regular, naming its order line. Lot, expiry, mark-ups and prices are
// left for the user to complete line by line.
std::vector<ReceivingLine> orderLinesToReceive(db::Connection& connection, qint64 orderRecordNumber,
                                               const QString& locationID);

}  // namespace receiving
