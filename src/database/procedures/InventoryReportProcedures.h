#pragma once

// The inventory monitoring report's procedure: each item's balance at the start and at the end
// of a period by the balance rule, with what came in and went out between. How a procedure is
// added: Procedures.h.

#include "platform/db/Recordset.h"

#include <QDate>
#include <QString>

namespace db {
class Connection;
}

namespace database {

struct MonitoringPeriod {
    QString locationID;
    QDate start;
    QDate dayAfterEnd;  // the period runs up to, not including, this day
    // Leaves out the items without any stock-card row in the period.
    bool excludeIdle = false;
};

// One row per active item kept at the location, by item classification ("(NO CLASSIFICATION)"
// for none), item name and code: ItemClassificationName, ItemID, ItemName, UnitOfMeasure;
// Beginning and Ending, the balances the balance rule gives before the start and before the
// day after the end; QuantityIn and QuantityOut, what the period's rows added and took away
// (counts move nothing); Adjustment, what the period's counts and credit memos changed besides
// (Ending = Beginning + QuantityIn - QuantityOut + Adjustment); AverageCost and EndingValue
// (Ending at the average cost, to the cent).
db::Recordset sp_Inv_InventoryMonitoring(db::Connection& connection, const MonitoringPeriod& period);

}  // namespace database
