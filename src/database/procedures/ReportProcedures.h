#pragma once

#include "platform/db/Recordset.h"

#include <QString>
#include <QVariantList>

namespace db {
class Connection;
}

namespace database {

// The data of a report file that names a procedure (reports/FORMAT.md): the procedures a report
// may name, with the file's arguments in the procedure's order (the stock card's: location, item,
// first day, last day; sp_Inv_InventoryMonitoring: location, start, day after the end, "Y" to
// leave out the items without movements). Any other name is refused.
db::Recordset reportProcedure(db::Connection& connection, const QString& name, const QVariantList& arguments);

}  // namespace database
